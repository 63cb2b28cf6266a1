#pragma once
// The exports of the posting workspace beside ModuleOpen and ModuleClose.
#include "win/types.h"

namespace buchhalt {

// The toolbar commands of the Edit menu (memo, posting list, open-item and
// account information): 1 for those, 0 for any other id. While the expert
// mask is the main dialog every id goes to it.
LONG FibuToolbar(HWND window, UINT commandId);
// The command-map handler "QVX": FibuToolbar for the Edit commands.
LONG QVX(UINT commandId);
// Back to the standard mask: 0 when it is the main dialog already.
LONG GevoMode(UINT commandId);
// To the expert mask.
LONG ExpertMode(UINT commandId);

}  // namespace buchhalt
