/*
 * Binds this module's strings and message boxes to its own instance, which Instance looks up by
 * name on each call.
 */
#include "KasseDialog/module_instance.h"

#include "KtUtils/module_instance.h"
#include "utils/msgbox.h"
#include "win/module.h"

namespace kabu {

HINSTANCE Instance() { return ModuleFind("KasseDialog"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

int Message(HWND mainWindow, UINT style, const std::string& text)
{
    // Passing the text through "%s" keeps percent signs in it from being read as formats.
    return DLLMsgBox(Instance(), style, mainWindow, "%s", text.c_str());
}

}  // namespace kabu
