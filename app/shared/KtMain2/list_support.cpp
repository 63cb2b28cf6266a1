#include "KtMain2/list_support.h"

#include "KtMain1/module_instance.h"

namespace ktmain2 {

DWORD ListFlags(HWND mainWindow, DWORD editing, DWORD viewing)
{
    return ktmain1::MayEditMasterData(mainWindow) ? editing : viewing;
}

}  // namespace ktmain2
