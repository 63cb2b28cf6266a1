#pragma once
// What payment terms, collection procedures and dunning levels share: the
// option word of their browse lists by the participant's right to edit
// master data, the numbered lines of their drop-downs, and the form file
// their list prints name.
#include <string>

#include "win/types.h"

namespace ktmain1 {

// Option words of the master-data browse lists: with the right to edit
// master data (new, change, copy, delete, choose, search, print), without
// it (choose, search, print only).
inline constexpr DWORD kBrowseEditFlags = 0x248FC;
inline constexpr DWORD kBrowseViewFlags = 0x240E0;
DWORD MasterDataBrowseFlags(HWND mainWindow);

// The form file that the list prints name; the forms themselves come from
// the form libraries.
inline constexpr char kFormFile[] = "ktmain1.frf";

// A line of a numbered drop-down: the number with two digits (leading zero)
// when any number of the list reaches 10, else as it is, then " " (compact)
// or " - ", then the name.
std::string NumberedLine(LONG number, bool twoDigits, bool compact, const std::string& name);

}  // namespace ktmain1
