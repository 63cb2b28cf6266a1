// The Jet SQL translator: the text as a statement (with and without the
// rowid option) and as a condition. A text it cannot read fails with
// JetSqlError; any other exception escapes and is a fault.
#include <string_view>

#include "db/jet_sql.h"
#include "fuzz_target.h"

namespace qvx::fuzz {

int JetSql(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool rowid : {false, true}) {
        try {
            translateJetSql(text, nullptr, JetOptions{rowid});
        } catch (const JetSqlError&) {
        }
    }
    try {
        translateJetCondition(text);
    } catch (const JetSqlError&) {
    }
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::JetSql)
