/*
 * Runs the modeless search and replace dialog over the lines of the cash-book window.
 * SuchenOeffnen keeps at most one SuchDlg in Offen(), and SuchenSchliessen takes it out again. The
 * dialog searches copies of the window's lines through Suchen and remembers where to go on, while
 * focus and changes go through KabuFenster. Whether a click continues or starts over depends on
 * neu_, letzte_ and stelle_ together.
 */
#include "KasseDialog/search.h"

#include <memory>
#include <string>
#include <vector>

#include "KasseDialog/cash_book_rules.h"
#include "KasseDialog/cash_book_window.h"
#include "KasseDialog/module_instance.h"
#include "KtUtils/module_instance.h"
#include "dlg/cdlg.h"
#include "host/window_services.h"
#include "ids/KasseDialog.h"
#include "utils/values.h"

namespace kabu {
namespace {

namespace f = ids::KasseDialog;

// The grid field of a searched field.
WORD GridFeld(int feld)
{
    // The order must follow the field numbers that Suchen returns. The index is not checked, so
    // feld has to be 0 to 4.
    constexpr WORD felder[] = {f::tDlgBelegNr, f::tDlgBelegDate, f::tDlgBuchText, f::tDlgEinnahme, f::tDlgAusgabe};
    return felder[feld];
}

// One class serves both dialogs; ersetzen_ picks the template. The replace dialog searches
// forwards only.
class SuchDlg : public CDlg {
public:
    SuchDlg(HWND mainWindow, KabuFenster* fenster, bool ersetzen)
        : mainWindow_(mainWindow), fenster_(fenster), ersetzen_(ersetzen)
    {
    }
    bool ersetzen() const { return ersetzen_; }

    bool oeffnen()
    {
        if (!Open(mainWindow_, Instance(), ersetzen_ ? "DLGREPLACE" : "DLGSEARCH")) return false;
        if (!ersetzen_) CheckButton(f::itVorwaerts, TRUE);
        SetModelessDialog(mainWindow_, m_hWnd);
        DlgItemSetFocus(m_hWnd, f::tSuchText);
        return true;
    }

    void schliessen()
    {
        // Without a window there is nothing to unregister or close.
        if (!m_hWnd) return;
        RemoveModelessDialog(mainWindow_, m_hWnd);
        Close();
    }

    int OnEvent(int event, tagDLGEVENTPARAMS* p) override
    {
        if (event == DLGEVENT_CHANGE && p->nItemID == f::tSuchText) {
            EnableItem(f::itWeiter, !text(f::tSuchText).empty());
            // A changed text invalidates the last hit, so the next click begins a new search and
            // replaces nothing first.
            neu_ = true;
        }
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        switch (p->nItemID) {
        case f::itWeiter: weiter(); return 1;
        case f::itErsetzen:
            if (!ersetzungDa()) return 1;
            // Only a hit of the current text is replaced. After an edit or a failed search,
            // Replace just looks for the next hit.
            if (!neu_ && treffer_) ersetzeTreffer();
            weiter();
            return 1;
        case f::itAlleErsetzen:
            if (ersetzungDa()) alleErsetzen();
            return 1;
        default: return 0;
        }
    }

    int OnCancel(tagDLGEVENTPARAMS*) override
    {
        // Goes through SuchenSchliessen so that Offen() is emptied too; otherwise the next opening
        // would try to focus a closed window.
        SuchenSchliessen();
        return 1;
    }

private:
    std::string text(WORD item)
    {
        char buffer[256] = "";
        GetItemValue(item, QVT_TEXT, buffer, sizeof buffer);
        return buffer;
    }
    bool gross()
    {
        LONG an = 0;
        GetItemValue(f::itGrossKlein, QVT_LONG, &an);
        return an != 0;
    }
    bool vorwaerts()
    {
        if (ersetzen_) return true;
        LONG an = 0;
        GetItemValue(f::itVorwaerts, QVT_LONG, &an);
        return an != 0;
    }
    bool ersetzungDa()
    {
        if (!text(f::itErsetzText).empty()) return true;
        Message(m_hWnd, ktutils::kInfoBox, Text(f::sErsetzenLeer));
        return false;
    }
    // Copies the lines, so a hit's row is an index into the window's list at this moment.
    std::vector<KassenZeile> zeilen() const
    {
        std::vector<KassenZeile> out;
        for (const FensterZeile& r : fenster_->zeilen()) out.push_back(r.z);
        return out;
    }

    void weiter()
    {
        const std::string such = text(f::tSuchText);
        if (such.empty()) return;
        const std::vector<KassenZeile> alle = zeilen();
        const bool vor = vorwaerts();
        const bool neueSuche = neu_ || such != letzte_;
        // A new search starts at the first row, or at the last one when going backwards.
        if (neueSuche) stelle_ = {vor ? 0 : static_cast<int>(alle.size()) - 1, 0};
        neu_ = false;
        letzte_ = such;
        auto fund = Suchen(alle, stelle_, such, gross(), vor);
        // Only a continued search wraps round: after a hit in row 7 with none below, it tries
        // again from row 0. A new search has already covered the whole list.
        if (!fund && !neueSuche) fund = Suchen(alle, {vor ? 0 : static_cast<int>(alle.size()) - 1, 0}, such, gross(), vor);
        treffer_ = fund.has_value();
        if (!fund) {
            Message(m_hWnd, ktutils::kInfoBox, Text(f::sNichtGefunden));
            neu_ = true;
            return;
        }
        gefunden_ = *fund;
        fenster_->fokus(fund->row, GridFeld(fund->feld));
        // Goes on behind the hit so that it is not found again. After the last field of row 3 the
        // search continues with row 4, or with row 2 when going backwards.
        stelle_ = {fund->row, fund->feld + 1};
        if (stelle_.feld >= kSuchFelder) stelle_ = {fund->row + (vor ? 1 : -1), 0};
    }

    void ersetzeTreffer()
    {
        const auto& alle = fenster_->zeilen();
        // The dialog is modeless, so the list may have become shorter since the hit was found.
        if (gefunden_.row < 0 || gefunden_.row >= static_cast<int>(alle.size())) return;
        const KassenZeile& z = alle[gefunden_.row].z;
        // A field that may not be replaced is left alone; the caller then moves on to the next
        // hit.
        if (!FeldErsetzbar(z, gefunden_.feld)) return;
        fenster_->zeileAendern(gefunden_.row,
                               FeldErsetzen(z, gefunden_.feld, text(f::tSuchText), text(f::itErsetzText), gross()));
    }

    void alleErsetzen()
    {
        const std::string such = text(f::tSuchText), durch = text(f::itErsetzText);
        if (such.empty()) return;
        Fundstelle ab{0, 0};
        // With a current hit the run begins at the start of its row and leaves the rows above
        // alone; otherwise it begins at the top.
        if (!neu_ && such == letzte_ && treffer_) ab = {gefunden_.row, 0};
        while (true) {
            // Copied in each round, so the search sees the changes already made.
            const std::vector<KassenZeile> alle = zeilen();
            const auto fund = Suchen(alle, ab, such, gross(), true);
            if (!fund) break;
            if (FeldErsetzbar(alle[fund->row], fund->feld))
                fenster_->zeileAendern(fund->row, FeldErsetzen(alle[fund->row], fund->feld, such, durch, gross()));
            // Continuing behind the field also ends the run when the replacement contains the
            // search text, such as "a" replaced by "aa".
            ab = {fund->row, fund->feld + 1};
            if (ab.feld >= kSuchFelder) ab = {fund->row + 1, 0};
        }
        // The replaced texts make the old position useless, so the next search starts over.
        neu_ = true;
    }

    HWND mainWindow_;
    KabuFenster* fenster_;
    bool ersetzen_;
    bool neu_ = true;
    bool treffer_ = false;
    std::string letzte_;
    Fundstelle stelle_, gefunden_;
};

// Holds the single open dialog, empty when there is none; the reference lets the callers replace
// it.
std::unique_ptr<SuchDlg>& Offen()
{
    static std::unique_ptr<SuchDlg> dialog;
    return dialog;
}

}  // namespace

// If the same kind is open it only gets the focus; the other kind is closed first. A dialog that
// fails to open is dropped, and Offen() stays empty.
void SuchenOeffnen(HWND mainWindow, KabuFenster* fenster, bool ersetzen)
{
    auto& offen = Offen();
    if (offen && offen->ersetzen() == ersetzen) {
        DlgItemSetFocus(offen->GetSafeHwnd(), f::tSuchText);
        return;
    }
    SuchenSchliessen();
    auto dialog = std::make_unique<SuchDlg>(mainWindow, fenster, ersetzen);
    if (dialog->oeffnen()) offen = std::move(dialog);
}

void SuchenSchliessen()
{
    auto& offen = Offen();
    if (!offen) return;
    // The dialog may be closing from its own event: its object stays until
    // the next dialog closes.
    static std::unique_ptr<SuchDlg> geschlossen;
    // Offen() is emptied before the window closes, so a call arriving meanwhile finds no open
    // dialog. The assignment destroys the dialog closed before this one.
    geschlossen = std::move(offen);
    geschlossen->schliessen();
}

HWND SuchDialog() { return Offen() ? Offen()->GetSafeHwnd() : nullptr; }

}  // namespace kabu
