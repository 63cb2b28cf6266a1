/*
 * Finds the loaded KtChef module and reads its text resources by number.
 */
#include "KtChef/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace ktchef {

HINSTANCE Instance() { return ModuleFind("KtChef"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace ktchef
