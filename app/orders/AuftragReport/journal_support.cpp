#include "AuftragReport/journal_support.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace auftragreport {

HINSTANCE Instance() { return ModuleFind("AuftragReport"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace auftragreport
