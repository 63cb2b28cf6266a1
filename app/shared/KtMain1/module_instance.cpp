/*
 * Ties KtMain1's texts to its module instance, looked up at each call, and asks for the right to
 * edit master data.
 */
#include "KtMain1/module_instance.h"

#include "KtUtils/module_instance.h"
#include "win/module.h"
#include "wux/wux.h"

namespace ktmain1 {

HINSTANCE Instance() { return ModuleFind("KtMain1"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

bool MayEditMasterData(HWND mainWindow)
{
    constexpr DWORD kMasterDataRight = 8;
    return HasModuleRight(mainWindow, 0, kMasterDataRight) != 0;
}

}  // namespace ktmain1
