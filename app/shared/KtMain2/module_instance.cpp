/*
 * Looks up the KtMain2 module by name and loads texts from it.
 */
#include "KtMain2/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace ktmain2 {

HINSTANCE Instance() { return ModuleFind("KtMain2"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace ktmain2
