/*
 * Finds the BestellLib module by name at each call and loads its texts.
 */
#include "BestellLib/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace bestelllib {

HINSTANCE Instance() { return ModuleFind("BestellLib"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace bestelllib
