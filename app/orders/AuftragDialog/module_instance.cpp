// The module instance of AuftragDialog, its texts and the one window state.
#include "AuftragDialog/doc_window.h"
#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace auftragdlg {

DocWindow& Win()
{
    static DocWindow window;
    return window;
}

HINSTANCE Instance() { return ModuleFind("AuftragDialog"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace auftragdlg
