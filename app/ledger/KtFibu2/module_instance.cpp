/*
 * Finds the module by its name on each call and loads texts from it.
 */
#include "KtFibu2/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace ktfibu2 {

HINSTANCE Instance() { return ModuleFind("KtFibu2"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace ktfibu2
