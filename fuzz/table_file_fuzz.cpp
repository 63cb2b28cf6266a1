// Import of standard table files (dbImport) into the table with a field of
// every type (AllTypesRecord). The table is emptied after every run so that
// each input starts alike.
#include <string_view>

#include "db/db.h"
#include "fuzz_target.h"
#include "wux/wux.h"

namespace qvx::fuzz {

constexpr WORD kKeyTextLong = 0x8400;

int TableFile(const std::uint8_t* data, std::size_t size)
{
    tagWUXRECORD* record = AllTypesRecord();
    WriteScratchFile("INPUT.STD", std::string_view(reinterpret_cast<const char*>(data), size));
    // With a key (rows found again are updated) and without.
    dbImport(ScratchFolder().c_str(), "INPUT.STD", record, size % 2 ? kKeyTextLong : 0);
    dbReset(record);
    EndRun();
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::TableFile)
