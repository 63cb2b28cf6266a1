/*
 * Chooses the browse option word by the right to edit master data and builds drop-down lines: 7
 * with two digits gives "07 - " before the name, compact "07 ".
 */
#include "KtMain1/terms_shared.h"

#include "KtMain1/module_instance.h"

#include <cstdio>

#include "wux/wux.h"

namespace ktmain1 {

DWORD MasterDataBrowseFlags(HWND mainWindow)
{
    return ktmain1::MayEditMasterData(mainWindow) ? kBrowseEditFlags : kBrowseViewFlags;
}

std::string NumberedLine(LONG number, bool twoDigits, bool compact, const std::string& name)
{
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, twoDigits ? "%02ld" : "%ld", static_cast<long>(number));
    return std::string(prefix) + (compact ? " " : " - ") + name;
}

}  // namespace ktmain1
