// The reader of DATEV-Format files, and the writer on what it read.
#include <string>
#include <string_view>

#include "datev/extf.h"
#include "fuzz_target.h"

namespace qvx::fuzz {

int DatevFile(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    qvx::datev::Batch batch;
    std::string error;
    if (!qvx::datev::ReadBatch(bytes, batch, error)) return 0;
    // What the reader took must write and read again.
    std::string written;
    if (qvx::datev::WriteBatch(batch, written, error) && !qvx::datev::ReadBatch(written, batch, error)) __builtin_trap();
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::DatevFile)
