// The module instance of BestellDialog, its texts and the one window state.
#include "KtUtils/module_instance.h"
#include "BestellDialog/doc_window.h"
#include "win/module.h"

namespace bestelldlg {

DocWindow& Win()
{
    static DocWindow window;
    return window;
}

HINSTANCE Instance() { return ModuleFind("BestellDialog"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

}  // namespace bestelldlg
