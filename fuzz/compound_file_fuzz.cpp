// The compound-file reader on bytes in memory, and on the same bytes as a
// file.
#include <vector>

#include "cfb/compound_file.h"
#include "fuzz_target.h"

namespace qvx::fuzz {

int CompoundFile(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    cfb::Node root;
    std::string error;
    cfb::readMemory(bytes, root, error);
    std::string path = WriteScratchFile("input.cfb", std::string_view(reinterpret_cast<const char*>(data), size));
    cfb::Node fromFile;
    cfb::readFile(path, fromFile, error);
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::CompoundFile)
