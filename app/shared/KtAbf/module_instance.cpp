#include "KtAbf/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace ktabf {

HINSTANCE Instance() { return ModuleFind("KtAbf"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace ktabf
