#pragma once
// The protocol viewer of the payment workspace: a long protocol text (the
// statement reconciliation's) shown read-only under its title, with saving
// a copy offered. The text goes through a temporary file of the host's
// protocol (a fresh name of its own, removed when the viewer closes).
#include <string>

#include "win/types.h"

namespace zvkdlg {

// 1 when shown, 0 when the text could not be written or shown.
LONG ZeigeProtokoll(HWND window, const std::string& text, const std::string& title);

}  // namespace zvkdlg
