/*
 * Looks up the module instance on each call and uses it to load the module's texts and show its
 * message boxes.
 */
#include "ZahlungDialog/module_instance.h"

#include "KtUtils/module_instance.h"
#include "utils/msgbox.h"
#include "win/module.h"

namespace zvkdlg {

HINSTANCE Instance() { return ModuleFind("ZahlungDialog"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

int Message(HWND mainWindow, UINT style, const std::string& text)
{
    // The text is passed as a value for "%s", so a percent sign in it is not taken as a format.
    return DLLMsgBox(Instance(), style, mainWindow, "%s", text.c_str());
}

}  // namespace zvkdlg
