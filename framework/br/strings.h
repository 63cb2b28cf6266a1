#pragma once
// The texts of the browse lists: strings of the library "QVXBr"
// (res/qvxbr.rsc). Internal to framework/br.
#include <string>

#include "win/types.h"

namespace qvx::br {

enum : UINT {
    kStrChoose = 1,
    kStrClose = 2,
    kStrNew = 3,
    kStrEdit = 4,
    kStrCopy = 5,
    kStrDelete = 6,
    kStrPrint = 7,
    kStrSearch = 8,
    kStrAskDelete = 10,
    kStrAskDeleteRow = 11,
    kStrStoreFailed = 12,
    kStrDuplicate = 13,
    kStrDeleteFailed = 14,
    kStrLocked = 15,
    kStrCaptionChange = 16,
    kStrCaptionNew = 17,
    kStrCaptionCopy = 18,
    kStrRecord = 19,
    kStrDialogFailed = 20,
    kStrRowGone = 21,
    kStrAllNodes = 22,
    kStrQuickTitle = 23,
};

HINSTANCE BrLibrary();
std::string BrText(UINT id);

}  // namespace qvx::br
