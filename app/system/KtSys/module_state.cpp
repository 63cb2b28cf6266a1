/*
 * Gives the module's other files its instance, strings, information box and open company path; the
 * instance is looked up by name at every call, so no handle is held here.
 */
#include "KtSys/module_state.h"

#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/module.h"
#include "wux/wux.h"

namespace ktsys {

HINSTANCE Instance() { return ModuleFind("KtSys"); }

std::string LoadText(UINT id)
{
    qvx::StringPtr text(StringLoad(nullptr, Instance(), id, FALSE));
    return text.get() ? text.get() : "";
}

int Inform(HWND owner, UINT id, const char* argument)
{
    return DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, owner, id, argument ? argument : "");
}

std::string OpenCompanyFile(HWND mainWindow)
{
    char path[260] = "";
    char name[260] = "";
    // Path stays empty if nothing is written to it.
    GetMandantInfo(mainWindow, 0, path, name, sizeof path, sizeof name);
    return path;
}

}  // namespace ktsys
