#include "KtUtils/module_instance.h"

#include "utils/strings.h"
#include "win/module.h"
#include "wux/wux.h"

namespace ktutils {

HINSTANCE Instance() { return ModuleFind("KtUtils"); }

std::string LoadText(UINT id, HINSTANCE instance)
{
    qvx::StringPtr text(StringLoad(nullptr, instance, id, FALSE));
    return text.get() ? text.get() : "";
}

}  // namespace ktutils
