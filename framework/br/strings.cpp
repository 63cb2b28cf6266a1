// The texts of the browse lists.
#include "br/strings.h"

#include "win/module.h"

namespace qvx::br {

HINSTANCE BrLibrary() { return ModuleFind("QVXBr"); }

std::string BrText(UINT id)
{
    const std::string* s = ModuleFindString(BrLibrary(), id);
    return s ? *s : std::string();
}

}  // namespace qvx::br
