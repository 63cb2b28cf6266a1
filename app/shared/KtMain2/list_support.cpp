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

std::string TextField(const tagWUXRECORD* record, WORD field)
{
    char text[260] = "";
    GetFieldValue(record, field, text);
    return text;
}

}  // namespace ktmain2
