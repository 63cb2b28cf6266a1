// The binary resource readers: the first byte picks the format, the rest is
// the resource's bytes.
#include <span>

#include "fuzz_target.h"
#include "res/appdef.h"
#include "res/browse.h"
#include "res/dialog.h"
#include "res/dictionary.h"
#include "res/menu.h"
#include "res/stringtable.h"
#include "res/toolbar.h"

namespace qvx::fuzz {

int Resources(const std::uint8_t* data, std::size_t size)
{
    // Without a first byte there is no format to pick, and size - 1 would wrap around.
    if (size == 0) return 0;
    std::span<const std::uint8_t> bytes(data + 1, size - 1);
    std::string error;
    // The remainder maps every byte to one of the eleven cases: 13 gives 2, the command map entry.
    // A further reader needs a higher divisor too, or its case is never reached. Results and error
    // texts are dropped, since only a fault counts.
    switch (data[0] % 11) {
    case 0: ReadMenu(bytes, &error); break;
    case 1: ReadAccelerators(bytes, &error); break;
    case 2: ReadCommandMapEntry(bytes, &error); break;
    case 3: ReadTaskTree(bytes, &error); break;
    case 4: ReadBrowseDef(bytes, &error); break;
    case 5: ReadDialogLayout(bytes, &error); break;
    case 6: ReadDialogTemplate(bytes, &error); break;
    case 7: ReadStringBlock(bytes, &error); break;
    case 8: ReadToolbar(bytes, &error); break;
    case 9: dict::ReadDefinition(bytes, &error); break;
    case 10: dict::ReadTableList(bytes, &error); break;
    }
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::Resources)
