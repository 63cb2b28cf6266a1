/*
 * Finds the loaded KtUtils module and reads string resources, with a missing string becoming empty
 * text.
 */
#include "KtUtils/library.h"

#include "utils/strings.h"
#include "win/module.h"

namespace ktutils {

HINSTANCE Library() { return ModuleFind("KtUtils"); }

std::string LoadText(UINT id, HINSTANCE instance)
{
    qvx::StringPtr text(StringLoad(nullptr, instance, id, FALSE));
    return text ? text.get() : "";
}

}  // namespace ktutils
