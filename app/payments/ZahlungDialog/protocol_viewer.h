#pragma once
// The protocol viewer of the payment workspace (dialog "ProtoDlg"): a long
// protocol text (the statement reconciliation's) shown read-only under its
// title with a status line, and in its toolbar closing, saving a copy to a
// file of the user's choice (asking before it overwrites one) and printing
// the text. The text goes through a temporary file of the host's protocol
// (a fresh name of its own, removed when the viewer closes).
#include <string>

#include "win/types.h"

namespace zvkdlg {

// Which toolbar buttons the caller leaves out: saving (the second) or, when
// it is kept, closing (the first; the window's own close stays).
struct ProtokollKnoepfe {
    bool ohneSpeichern = false;
    bool ohneSchliessen = false;
};

// The viewer's end code (1 closed by its button); 0 when the text could not
// be written or the dialog not opened.
LONG ZeigeProtokoll(HWND window, const std::string& text, const std::string& title,
                    const std::string& status = {}, ProtokollKnoepfe knoepfe = {});

// Prints the text on the form "Protokollansicht" under the title, line by line;
// true when printed.
bool ProtokollTextDrucken(HWND window, const std::string& text, const std::string& title);

}  // namespace zvkdlg
