/*
 * Looks up the KtFibu module on each call and loads texts from it.
 */
#include "KtFibu/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace ktfibu {

HINSTANCE Instance() { return ModuleFind("KtFibu"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace ktfibu
