/*
 * Finds KtZvk's module by name on each call and loads texts from it.
 */
#include "KtZvk/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace ktzvk {

HINSTANCE Instance() { return ModuleFind("KtZvk"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace ktzvk
