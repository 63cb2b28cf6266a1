#include "KtFibu3/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace ktfibu3 {

HINSTANCE Instance() { return ModuleFind("KtFibu3"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace ktfibu3
