/*
 * Finds the module handle by its name on each call and reads the texts through it.
 */
#include "KtApi/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace ktapi {

HINSTANCE Instance() { return ModuleFind("KtApi"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace ktapi
