/*
 * Finds the loaded module by its name and reads its texts through it.
 */
#include "BuchhaltDialog/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace buchhalt {

HINSTANCE Instance() { return ModuleFind("BuchhaltDialog"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace buchhalt
