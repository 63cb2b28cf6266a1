#include "KtMain1/terms_shared.h"

#include <cstdio>

#include "wux/wux.h"

namespace ktmain1 {

DWORD MasterDataBrowseFlags(HWND mainWindow)
{
    return HasModuleRight(mainWindow, 0, kMasterDataRight) ? kBrowseEditFlags : kBrowseViewFlags;
}

std::string NumberedLine(LONG number, bool twoDigits, bool compact, const std::string& name)
{
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, twoDigits ? "%02ld" : "%ld", static_cast<long>(number));
    return std::string(prefix) + (compact ? " " : " - ") + name;
}

}  // namespace ktmain1
