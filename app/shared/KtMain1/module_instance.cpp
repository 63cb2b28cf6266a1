#include "KtMain1/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace ktmain1 {

HINSTANCE Instance() { return ModuleFind("KtMain1"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace ktmain1
