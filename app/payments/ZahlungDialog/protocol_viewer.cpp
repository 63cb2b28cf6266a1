// The protocol viewer.
#include "ZahlungDialog/protocol_viewer.h"

#include "host/protokoll.h"

namespace zvkdlg {

namespace {

// The viewer offers saving a copy of the protocol.
constexpr int kKopieSpeichern = 8;

}  // namespace

LONG ZeigeProtokoll(HWND window, const std::string& text, const std::string& title)
{
    CProtokoll protokoll;
    if (!protokoll.Open(window, "LOG", 1) || !protokoll.Write(text.c_str())) return 0;
    protokoll.Close();
    return protokoll.Display(title.c_str(), kKopieSpeichern) ? 1 : 0;
}

}  // namespace zvkdlg
