#pragma once
// What the suite and the form designer program share: the designer's
// settings (below the suite's key), which the suite fills before it starts
// the designer and the designer reads at its start, and the command that
// starts it.
#include "win/types.h"

namespace ktutils {

inline constexpr char kFormDesignerSettings[] = "Shared Tools\\FormDesigner.exe\\Settings";

// The applications' command "Formulardesigner": starts the designer on the
// company's form library (KtStartFormDesigner); the command id is not read.
LONG StartFormDesignerCommand(HWND mainWindow, UINT commandId);

}  // namespace ktutils
