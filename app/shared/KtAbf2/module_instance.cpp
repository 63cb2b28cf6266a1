/*
 * Finds the module by name on each call and loads its texts from it.
 */
#include "KtAbf2/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace ktabf2 {

HINSTANCE Instance() { return ModuleFind("KtAbf2"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace ktabf2
