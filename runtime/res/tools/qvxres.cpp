// qvxres: shows the compiled resources of the libraries linked into it.
//
//   qvxres LIBRARY              lists the library's resources
//   qvxres LIBRARY TYPE NAME    prints one resource as hex, as the run time
//                               reads it (TYPE a number or a source kind
//                               such as "toolbar"; NAME a number or a name)
#include <cstdio>
#include <string>

#include "res/resource.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: qvxres LIBRARY\n"
                 "       qvxres LIBRARY TYPE NAME\n");
    return 2;
}

void printHex(const std::vector<std::uint8_t>& data)
{
    for (std::size_t row = 0; row < data.size(); row += 16) {
        std::printf("%08zx ", row);
        std::string ascii;
        for (std::size_t k = row; k < row + 16; ++k) {
            if (k % 8 == 0) std::printf(" ");
            if (k < data.size()) {
                std::printf("%02x ", data[k]);
                ascii += data[k] >= 0x20 && data[k] < 0x7F ? static_cast<char>(data[k]) : '.';
            } else {
                std::printf("   ");
            }
        }
        std::printf(" |%s|\n", ascii.c_str());
    }
    std::printf("%08zx\n", data.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) return usage();
    HINSTANCE inst = ModuleFind(argv[1]);
    if (!inst) {
        std::fprintf(stderr, "qvxres: no library \"%s\" is linked in\n", argv[1]);
        return 1;
    }
    if (argc == 2) {
        for (const auto& e : ModuleListResources(inst)) {
            const char* kind = e.type.isNumeric() ? qvx::ResourceKindName(e.type.num) : nullptr;
            const auto* bytes = FindResourceBytes(inst, e.type, e.name);
            std::printf("%-6s %-13s %-32s %6zu\n", e.type.toString().c_str(), kind ? kind : "-",
                        e.name.toString().c_str(), bytes ? bytes->size() : 0);
        }
        return 0;
    }
    std::uint16_t typeNum = qvx::ResourceTypeByName(argv[2]);
    ResId type = typeNum ? ResId(typeNum) : ResId(argv[2]);
    ResId name(argv[3]);
    const auto* bytes = FindResourceBytes(inst, type, name);
    if (!bytes) {
        std::fprintf(stderr, "qvxres: %s has no resource %s %s\n", ModuleName(inst).c_str(),
                     type.toString().c_str(), name.toString().c_str());
        return 1;
    }
    printHex(*bytes);
    return 0;
}
