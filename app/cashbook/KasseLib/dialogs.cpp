// The result dialog of a posting run and the question of a period whose
// journal is printed.
#include <string>

#include "KasseLib/module_instance.h"
#include "KasseLib/posting.h"
#include "dlg/cdlg.h"
#include "ids/KasseLib.h"
#include "utils/msgbox.h"
#include "utils/values.h"

namespace s = ids::KasseLib;

using namespace kasse;

namespace {

// Adds a caption setter that works on the dialog's own window, so SetCaption belongs after a
// successful Open.
class TitledDlg : public CDlg {
public:
    void SetCaption(const std::string& caption) { DlgSetCaption(m_hWnd, caption.c_str()); }
};

}  // namespace

LONG ShowBuchInfo(HWND mainWindow, LONG gebucht, LONG aktualisiert, LONG geloescht, LONG fehlerhaft)
{
    CDlg dialog;
    if (!dialog.Open(mainWindow, Instance(), "DlgInfo")) return 0;
    // The processed figure is the sum of the three successful counts and leaves the failed ones
    // out: 5 posted, 2 updated, 1 deleted and 3 failed show 8 processed.
    const std::pair<WORD, LONG> cells[] = {{s::itInfoGebucht, gebucht},
                                           {s::itInfoAktualisiert, aktualisiert},
                                           {s::itInfoGeloescht, geloescht},
                                           {s::itInfoVerarbeitet, gebucht + aktualisiert + geloescht},
                                           {s::itInfoFehlerhaft, fehlerhaft}};
    for (const auto& [item, value] : cells) dialog.SetItemValue(item, QVT_TEXT, std::to_string(value).c_str());
    dialog.Run();
    return 1;
}

LONG AskWhenBuchJournalPrint(HWND mainWindow, LONG* uebertragen)
{
    if (!uebertragen) return 0;
    TitledDlg dialog;
    if (!dialog.Open(mainWindow, Instance(), "ASKBUCH")) return 0;
    dialog.SetCaption(Text(ByCountry(mainWindow, s::sKassenbuchTitel, s::sKassabuchTitel)));
    dialog.SetItemValue(s::itAskText, QVT_TEXT, Text(s::sJournalGedrucktFrage).c_str());
    // The transfer option starts switched on, so confirming without a change yields 1.
    const LONG on = 1;
    dialog.SetItemValue(s::itAskUebertragen, QVT_LONG, &on);
    const int code = dialog.Run();
    // Any way out other than OK returns 0 and leaves the caller's *uebertragen untouched, so its
    // value counts only after a nonzero result. A dialog that cannot be opened ends the same way.
    if (code != IDOK) return 0;
    LONG moved = 0;
    dialog.GetItemValue(s::itAskUebertragen, QVT_LONG, &moved);
    *uebertragen = moved ? 1 : 0;
    return code;
}
