#include "KtMain2/list_support.h"

#include "wux/wux.h"

namespace ktmain2 {

namespace {
constexpr DWORD kMayEditMasterData = 8;
}

DWORD ListFlags(HWND mainWindow, DWORD editing, DWORD viewing)
{
    return HasModuleRight(mainWindow, 0, kMayEditMasterData) ? editing : viewing;
}

}  // namespace ktmain2
