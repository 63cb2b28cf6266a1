/*
 * Looks the module up by name on each call and loads its texts.
 */
#include "AuftragLib/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace auftraglib {

HINSTANCE Instance() { return ModuleFind("AuftragLib"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace auftraglib
