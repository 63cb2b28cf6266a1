#pragma once
// A message box under a caption of the caller's, for a program with caption
// texts of its own (the form designer), shown through the presenter in force
// as every box of utils/msgbox.h is.
#include <string>
#include <vector>

#include "utils/msgbox.h"

namespace qvx {

int showMessage(std::string caption, UINT style, HWND owner, const std::vector<MsgPiece>& pieces);

}  // namespace qvx
