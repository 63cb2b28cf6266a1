// The commands of the cash-book window: those the command map sends
// through the module's handler and those that reach the window directly
// (select all, import, export, reconciliation).
#include "KasseDialog/cash_book_window.h"
#include "KasseDialog/counter_account.h"
#include "KasseDialog/module_instance.h"
#include "utils/msgbox.h"
#include "KasseDialog/reconcile.h"
#include "KasseDialog/search.h"
#include "KasseLib/exchange.h"
#include "KasseLib/posting.h"
#include "KasseLib/renumbering.h"
#include "KasseLib/voucher_types.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtUtils/module_instance.h"
#include "host/text_services.h"
#include "host/window_services.h"
#include "ids/Kabu.h"
#include "ids/KasseDialog.h"
#include "utils/strings.h"

namespace kabu {

namespace c = ids::Kabu;
namespace f = ids::KasseDialog;

namespace {

// Accepts OK as well as Yes, because the callers use both kinds of box.
bool Frage(HWND mainWindow, UINT style, UINT text)
{
    const int answer = Message(mainWindow, style, Text(text));
    return answer == IDOK || answer == IDYES;
}

}  // namespace

// Runs one command. Loading comes before the check for a loaded register, because it is the
// command that selects one. A locked window then lets only storing and export through. Commands
// that work on stored lines save first and reload afterwards, so that window and database do not
// drift apart.
void KabuFenster::befehl(UINT id)
{
    if (!m_hWnd) return;
    if (id == c::cmdQVX_LoadKabu) {
        speichern();
        // An automatic register posts its open lines before the user leaves it. If the posting
        // fails, the window stays with the current register.
        if (kasseGeladen() && DarfBuchen(mainWindow_) && kasse_.isAuto && hatOffeneZeilen() &&
            !KabuBuchen(mainWindow_, 1, !(summen_.bestand() < Currency()), 1, 0))
            return;
        if (kasseWaehlen()) return;
        // No other register was chosen, so the current one is shown again as it is stored.
        if (kasseGeladen()) neuLaden();
        return;
    }
    // The other commands need a register the window may change.
    if (!kasseGeladen() || (fensterGesperrt_ && id != c::cmdQVX_StoreKabu && id != c::cmdKabuExport)) return;
    const int aktuell = DlgTableGetCurIndex(m_hWnd, f::itZeilen);
    switch (id) {
    case c::cmdQVX_KabuCut:
        if (!DarfLoeschen(mainWindow_) || periodeGesperrt_) return;
        if (!Frage(mainWindow_, ktutils::kOkCancelBox, f::sAusschneidenFrage)) return;
        // The result is -1 only for an empty selection, in which case there is nothing to save and
        // the menu stays as it is.
        if (ausschneidenKopieren(true) >= 0) {
            speichern();
            MenuEnableItem(mainWindow_, c::cmdQVX_KabuPaste, !clip_.empty() && !periodeGesperrt_);
        }
        return;
    case c::cmdQVX_KabuCopy:
        if (ausschneidenKopieren(false) >= 0)
            MenuEnableItem(mainWindow_, c::cmdQVX_KabuPaste, !clip_.empty() && !periodeGesperrt_);
        return;
    case c::cmdQVX_KabuPaste:
        if (!periodeGesperrt_) anfuegen();
        return;
    case c::cmdQVX_DelLine: {
        if (!DarfLoeschen(mainWindow_) || periodeGesperrt_) return;
        std::vector<int> rows = auswahl();
        // Without a selection the command applies to the current row.
        if (rows.empty() && aktuell >= 0) rows.push_back(aktuell);
        if (rows.empty() || !Frage(mainWindow_, ktutils::kOkCancelBox, f::sLoeschenFrage)) return;
        loeschen(rows);
        // The deletion is saved before the reload, which would otherwise bring the removed lines
        // back.
        speichern();
        neuLaden();
        return;
    }
    case c::cmdQVX_KabuSearch: SuchenOeffnen(mainWindow_, this, false); return;
    case c::cmdQVX_KabuReplace:
        SuchenOeffnen(mainWindow_, this, true);
        // The search window receives this window and may change its lines, so the window counts as
        // changed whether or not something was replaced.
        geaendert_ = true;
        return;
    case c::cmdQVX_KabuMemo: {
        if (aktuell < 0 || aktuell >= static_cast<int>(zeilen_.size())) {
            Message(mainWindow_, ktutils::kWarningBox, Text(f::sMemoFehler));
            return;
        }
        KassenZeile z = zeilen_[aktuell].z;
        std::string titel = Formatted(f::sNotizTitel, aktuell + 1);
        if (!z.belegNr.empty()) titel += " (" + z.belegNr + ")";
        // TextEdit gets the address of the pointer and may put another buffer there. The text is
        // therefore read through the pointer afterwards, and StringFree releases it after a
        // cancelled edit too.
        char* text = StringNew(z.memo.c_str());
        if (TextEdit(m_hWnd, &text, titel.c_str())) {
            z.memo = text ? text : "";
            // A new memo turns a posted line into a changed one; the other marks stay as they are.
            if (z.verarb == kasse::kGebucht) z.verarb = kasse::kGeaendert;
            zeileAendern(aktuell, z);
            MenuCheckItem(mainWindow_, c::cmdQVX_KabuMemo, !z.memo.empty());
        }
        StringFree(&text);
        return;
    }
    case c::cmdQVX_KabuDetail: {
        if (aktuell < 0 || aktuell >= static_cast<int>(zeilen_.size())) return;
        KassenZeile z = zeilen_[aktuell].z;
        std::string konto;
        if (!GetBelegFields(mainWindow_, z.belegArt, nullptr, &konto, nullptr, nullptr, nullptr, nullptr)) return;
        const std::string vorher = z.sachKto;
        // The last argument is 1 here, while the cell handlers pass 0. On failure the copy is
        // dropped and the stored line stays.
        if (!KabuGegenkontoDetail(mainWindow_, konto, &z, 1)) return;
        // The account name is looked up again only if the account is a different one.
        if (z.sachKto != vorher)
            GetKontoInfo(mainWindow_, z.sachKto.c_str(), 0, nullptr, &z.sachKtoBez, nullptr, nullptr, nullptr,
                         nullptr, FALSE);
        zeileAendern(aktuell, z);
        paneele(aktuell);
        return;
    }
    // Renumbering works on copies of the lines and returns the indexes it changed. Only those rows
    // are stored and marked, so the others are not flagged without need. The indexes fit because
    // the copies have the order of zeilen_.
    case c::cmdQVX_KabuRenumber: {
        std::vector<KassenZeile> alle;
        for (const FensterZeile& r : zeilen_) alle.push_back(r.z);
        std::vector<std::size_t> geaendert;
        if (!KabuRenumber(mainWindow_, &alle, &geaendert)) return;
        for (std::size_t i : geaendert) zeileAendern(static_cast<int>(i), alle[i]);
        return;
    }
    case c::cmdQVX_SortKabu:
        // The lines are saved before the question, so they are stored even if the user declines.
        // SortKabu is given only register and period, not the lines of the window.
        speichern();
        if (!Frage(mainWindow_, ktutils::kYesNoBox, f::sSortierenFrage)) return;
        SortKabu(mainWindow_, kasse_.nummer, kasse_.buchPer);
        neuLaden();
        return;
    case c::cmdQVX_StoreKabu:
        speichern();
        if (kasse_.isAuto && DarfBuchen(mainWindow_) &&
            KabuBuchen(mainWindow_, 0, !(summen_.bestand() < Currency()), 1, 0))
            neuLaden();
        // The register data are read again after the posting, so that the check below uses the
        // current printed period. If the printing reaches beyond the period of this book, the
        // window is locked.
        GetKasseDaten(&kasse_);
        if (PeriodeGetPeriode(kasse_.gedrBis) != 0 && kasse_.gedrBis > kasse_.buchPer) sperreFenster();
        return;
    case c::cmdKabuSelectAll: allesMarkieren(); return;
    case c::cmdKabuImport: {
        if (fensterGesperrt_) return;
        speichern();
        LONG anzahl = 0;
        KabuImport(mainWindow_, kasse_.nummer, kasse_.isAuto, &anzahl);
        // Without imported lines the window is already up to date.
        if (anzahl > 0) neuLaden();
        return;
    }
    case c::cmdKabuExport:
        speichern();
        KabuExportDialog(mainWindow_);
        return;
    case c::cmdKabuAbgleich:
        speichern();
        if (!AbgleichErlaubt(mainWindow_)) return;
        // Reloaded even when cancelled: the reconciliation takes order
        // processing's cash sales over before its dialog, and a window that
        // did not show them would drop them with its next save.
        KabuFibuAbgleich(mainWindow_, kasse_.konto);
        // The register is checked again because the reconciliation ran in between.
        if (kasseGeladen()) neuLaden();
        return;
    default: return;
    }
}

// Passes four buttons on to befehl, so they obey the same checks as the menu commands. The result
// is 1 for them even if befehl refuses the command.
int KabuFenster::OnClick(tagDLGEVENTPARAMS* p)
{
    switch (p->nItemID) {
    case c::cmdKabuSelectAll:
    case c::cmdKabuImport:
    case c::cmdKabuExport:
    case c::cmdKabuAbgleich: befehl(p->nItemID); return 1;
    default: return 0;
    }
}

}  // namespace kabu
