/*
 * Finds the KasseReport module by name at each call and loads texts from it.
 */
#include "KasseReport/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace kassereport {

HINSTANCE Instance() { return ModuleFind("KasseReport"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace kassereport
