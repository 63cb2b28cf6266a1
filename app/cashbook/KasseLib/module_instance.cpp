/*
 * Looks up the module instance by name on each call, for loading its texts and showing its message
 * boxes.
 */
#include "KasseLib/module_instance.h"

#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "utils/msgbox.h"
#include "win/module.h"

namespace kasse {

HINSTANCE Instance() { return ModuleFind("KasseLib"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

int Message(HWND mainWindow, UINT style, const std::string& text)
{
    // The fixed format keeps percent signs in the text literal.
    return DLLMsgBox(Instance(), style, mainWindow, "%s", text.c_str());
}

UINT ByCountry(HWND mainWindow, UINT other, UINT austria)
{
    return KtGetLand(mainWindow) == ktutils::kOesterreich ? austria : other;
}

}  // namespace kasse
