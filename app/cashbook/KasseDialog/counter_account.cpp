/*
 * Decides how a cash-book line gets its counter account and writes the result back into that line.
 * KabuGegenkontoDetail reads the voucher type's account and leads to a general-ledger split, an
 * account dialog or the open-item assignment. The account dialogs share KontoDialog, which runs a
 * KontoDlg and has it check input through GegenkontoFehler. The split and open-item branches load
 * the stored split into a payment object, let a dialog edit it, save it and then derive the line's
 * amount from it. Posted lines pass through the same dialogs, but nothing is written for them.
 */
#include "KasseDialog/counter_account.h"

#include <memory>

#include "KasseDialog/module_instance.h"
#include "utils/msgbox.h"
#include "KasseLib/lines.h"
#include "KasseLib/registers.h"
#include "KasseLib/voucher_types.h"
#include "KtFibu/open_items/op_assignment_dialog.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtMain2/account_lookup.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/gl_split.h"
#include "KtZvk/macros.h"
#include "KtZvk/payment_run.h"
#include "dlg/cdlg.h"
#include "ids/KasseDialog.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace f = ids::KasseDialog;
using kasse::KassenZeile;

namespace kabu {
namespace {

// Either wildcard makes the account a pattern to choose from: "S*" is one, "S4400" is a fixed
// account.
bool HatMuster(const std::string& konto) { return konto.find_first_of("*?") != std::string::npos; }

// A line changed after posting counts as posted too, so both states lock the account, the split
// and the open items.
bool Gebucht(const KassenZeile& z) { return z.verarb == kasse::kGebucht || z.verarb == kasse::kGeaendert; }

// The dialog of one account field: tests the account after every change,
// on the browse key and on OK, and shows its name in the status line.
class KontoDlg : public CDlg {
public:
    KontoDlg(HWND mainWindow, bool einnahme, bool person, WORD feld, WORD name)
        : mainWindow_(mainWindow), einnahme_(einnahme), person_(person), feld_(feld), name_(name)
    {
    }

    // The buffer takes at most 15 characters and the terminator; surrounding blanks are trimmed so
    // that the lookup gets the bare number.
    std::string konto()
    {
        char text[16] = "";
        GetItemValue(feld_, QVT_TEXT, text, sizeof text);
        return std::string(qvx::trim(text));
    }

    // On an error the message comes first and the focus then returns to the account field; the
    // name in the status line stays as it was. The name is read only for an account that passed
    // the check.
    bool pruefen()
    {
        const std::string k = konto();
        const UINT fehler = GegenkontoFehler(mainWindow_, k, einnahme_, person_);
        if (fehler) {
            Meldung(m_hWnd, ktutils::kInfoBox, fehler);
            DlgItemSetFocus(m_hWnd, feld_);
            return false;
        }
        std::string name;
        GetKontoInfo(mainWindow_, k.c_str(), 0, nullptr, &name, nullptr, nullptr, nullptr, nullptr, FALSE);
        SetItemValue(name_, QVT_TEXT, name.c_str());
        return true;
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        // Tests only after a real change, so that leaving an untouched, still empty field raises
        // no message.
        if (p->nItemID == feld_ && p->bChanged) pruefen();
        return 0;
    }

    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != feld_) return 0;
        char nummer[16] = "";
        const std::string k = konto();
        std::snprintf(nummer, sizeof nummer, "%s", k.c_str());
        // The browse list needs an account kind: for persons the first letter typed, so "K70"
        // lists under 'K' and an empty field under 'D'; otherwise 'S'.
        const char art = person_ ? (k.empty() ? 'D' : k[0]) : 'S';
        // nummer goes in as the current input and comes back as the choice. Setting it from code
        // is followed by an explicit check, which also refreshes the name.
        if (BrowseKtoEx(mainWindow_, art, nummer, 0)) {
            SetItemValue(feld_, QVT_TEXT, nummer);
            pruefen();
        }
        return 1;
    }

    int OnOk() override { return pruefen() ? 0 : 1; }

private:
    HWND mainWindow_;
    bool einnahme_, person_;
    WORD feld_, name_;
};

LONG KontoDialog(HWND mainWindow, std::string* konto, const KassenZeile& zeile, const std::string& belegartKonto,
                 bool person)
{
    if (!konto) return 0;
    KontoDlg dialog(mainWindow, zeile.isEinnahme, person, person ? f::tDKKontoNr : f::tSachKontoNr,
                    person ? f::itPersKontoName : f::itSachKontoName);
    if (!dialog.Open(mainWindow, Instance(), person ? "DLGDK" : "DLGSACH")) return 0;
    DlgSetCaption(dialog.GetSafeHwnd(), Text(zeile.isEinnahme ? f::sEinnahmeGegenkonto : f::sAusgabeGegenkonto).c_str());
    const WORD feld = person ? f::tDKKontoNr : f::tSachKontoNr;
    if (person && !belegartKonto.empty())
        dialog.SetItemFormat(feld, belegartKonto[0] == 'K' ? "$SU$FK$L[7]$C[K#]$PK$SB$FW" : "$SU$FK$L[7]$C[D#]$PD$SB$FW");
    // The line's own account wins over the voucher type's. A pattern is shown as an empty field,
    // since it is no account that could be accepted.
    const std::string start = !zeile.sachKto.empty() ? zeile.sachKto : belegartKonto;
    dialog.SetItemValue(feld, QVT_TEXT, HatMuster(start) ? "" : start.c_str());
    // Editable only if the line has a voucher type, that type's account is a pattern and the line
    // is not posted. With "S*" on an unposted line the user may choose; with "S4400" the dialog
    // opens for display, the field locked and Cancel hidden.
    const bool aenderbar = zeile.belegArt != 0 && HatMuster(belegartKonto) && !Gebucht(zeile);
    if (!aenderbar) {
        dialog.EnableItem(feld, FALSE);
        dialog.ShowItem(IDCANCEL, FALSE);
    }
    // After a cancel *konto is left untouched, and the result is still 1 if the line already had
    // an account, so callers can go on with the old one.
    if (dialog.Run() != IDOK) return zeile.sachKto.empty() ? 0 : 1;
    *konto = aenderbar ? dialog.konto() : start;
    return 1;
}

// The line's general-ledger split ("S DIV.").
LONG Aufteilen(HWND mainWindow, KassenZeile* z)
{
    kasse::KassenDaten kasse;
    GetKasseDaten(&kasse);
    // Preset in case GetBelegFields supplies nothing; further down any value other than '-' is
    // passed on as a blank.
    char stArt = '-';
    GetBelegFields(mainWindow, z->belegArt, nullptr, nullptr, nullptr, &stArt, nullptr, nullptr);
    auto zahlung = std::make_unique<ktzvk::ZvkEinzelZahlung>();
    // Without a stored split the payment starts empty and needs the register's currency.
    if (KabuReadSplit(mainWindow, z->splitId, zahlung.get()) == 0) zahlung->waehrung = kasse.waehrung;
    if (Gebucht(*z)) zahlung->SetStatus(1);
    zahlung->kabuMode = z->isEinnahme ? 1 : 2;
    zahlung->kabuKontenArten = z->isEinnahme ? "BEFST" : "ABFSW";
    zahlung->stArt = stArt == '-' ? '-' : ' ';
    zahlung->buchText = z->buchText;
    if (!ktzvk::DoSachListenDialog(mainWindow, zahlung.get(), z->belegDatum)) return 0;
    // A posted line gets this far so that its split can be looked at; leaving here keeps it from
    // being stored.
    if (Gebucht(*z)) return 0;
    // The split is saved before the line is touched, so a failed save leaves the line's text, side
    // and amounts as they were.
    if (!KabuWriteSplit(mainWindow, &z->splitId, zahlung.get())) return 0;
    z->buchText = zahlung->buchText;
    const Currency betrag = *zahlung->GetBuchungsBetrag();
    // The sign of the split's total decides the side, which may differ from the one the line had:
    // -50 becomes a payment of 50 with einnahme cleared, while 0 counts as a receipt.
    z->isEinnahme = !(betrag < Currency());
    if (z->isEinnahme) {
        z->einnahme = betrag;
        z->ausgabe = Currency();
    } else {
        z->ausgabe = -betrag;
        z->einnahme = Currency();
    }
    return 1;
}

// The open items a line of a person account settles.
LONG OffenePosten(HWND mainWindow, const std::string& konto, KassenZeile* z)
{
    auto zahlung = std::make_unique<ktzvk::ZvkEinzelZahlung>();
    zahlung->personKonto = konto;
    // A line without a stored split may still name an open item in its own fields; that item is
    // rebuilt from them so the dialog shows it as assigned.
    if (KabuReadSplit(mainWindow, z->splitId, zahlung.get()) == 0 && !z->opNr.empty()) {
        auto op = std::make_unique<ktfibu::CZOP>();
        op->konto = konto;
        op->nummer = z->opNr;
        op->brutto = z->betrag();
        op->skonto = z->opSkonto;
        op->refNr = z->opRefNr;
        zahlung->AddOP(std::move(op));
    }
    if (Gebucht(*z)) zahlung->SetStatus(1);
    if (!KaBuOPDialog(mainWindow, &z->belegDatum, zahlung.get()) || Gebucht(*z)) return 0;
    if (!KabuWriteSplit(mainWindow, &z->splitId, zahlung.get())) return 0;
    const auto& items = zahlung->Items();
    z->opKontoNr = konto;
    // The line has room for one item's number, discount and reference. With two items it gets "*",
    // a zero discount and an empty reference, and the details are found through splitId.
    z->opNr = items.size() == 1 ? items[0]->nummer : "*";
    z->opSkonto = items.size() == 1 ? items[0]->skonto : Currency();
    z->opRefNr = items.size() == 1 ? items[0]->refNr : "";
    z->opKontoNrAlt = z->opKontoNr;
    z->opNrAlt = z->opNr;
    const Currency betrag = *zahlung->GetBetrag();
    // Amounts count as positive for a receipt from a customer and a payment to a supplier; the
    // crossed cases are negated. A total of -30 for a 'K' account on a receipt line gives einnahme
    // 30.
    if (z->isEinnahme)
        z->einnahme = konto[0] == 'K' ? -betrag : betrag;
    else
        z->ausgabe = konto[0] == 'D' ? -betrag : betrag;
    std::string text;
    // Must follow the assignments above, because the macros are expanded with the new item number,
    // reference and amount. If expansion fails, the old text stays.
    if (ktzvk::ZVKExpandMacro(mainWindow, z->opNr, z->opRefNr, z->belegDatum, z->betrag(), std::nullopt, z->buchText,
                              &text, konto, 100))
        z->buchText = std::string(qvx::utf8Left(text, 62));
    return 1;
}

}  // namespace

// The kind found for the account is held against the side of the line: 'A' is refused for a
// receipt, 'E' for a payment, other kinds pass. person only selects which message an empty or
// unknown account gets.
UINT GegenkontoFehler(HWND mainWindow, const std::string& konto, bool einnahme, bool person)
{
    const UINT ungueltig = person ? f::sUngueltigesKonto : f::sUngueltigesSachkonto;
    if (konto.empty()) return ungueltig;
    char art = 0;
    if (!GetKontoInfo(mainWindow, konto.c_str(), 0, nullptr, nullptr, &art, nullptr, nullptr, nullptr, FALSE))
        return ungueltig;
    if (einnahme && art == 'A') return f::sKeinErtragskonto;
    if (!einnahme && art == 'E') return f::sKeinAufwandskonto;
    return 0;
}

}  // namespace kabu

using namespace kabu;

LONG KabuSachKontoDialog(HWND mainWindow, std::string* konto, const KassenZeile& zeile, const std::string& belegartKonto)
{
    return KontoDialog(mainWindow, konto, zeile, belegartKonto, false);
}

LONG KabuPersKontoDialog(HWND mainWindow, std::string* konto, const KassenZeile& zeile, const std::string& belegartKonto)
{
    return KontoDialog(mainWindow, konto, zeile, belegartKonto, true);
}

LONG KabuGegenkontoDetail(HWND mainWindow, const std::string& belegartKonto, KassenZeile* zeile, LONG immer)
{
    if (!zeile || belegartKonto.empty()) return 0;
    const char art = belegartKonto[0];
    // Tested before the pattern branch, as the split account also begins with 'S' and would
    // otherwise open the plain account dialog when immer is set.
    if (art == 'S' && belegartKonto == kasse::kDiverse) return Aufteilen(mainWindow, zeile);
    std::string konto = zeile->sachKto;
    if (art == 'S' && (HatMuster(belegartKonto) || immer)) {
        if (!KabuSachKontoDialog(mainWindow, &konto, *zeile, belegartKonto)) return 0;
        zeile->sachKto = konto;
        return 1;
    }
    if (art != 'D' && art != 'K') return 0;
    kasse::KassenDaten kasse;
    GetKasseDaten(&kasse);
    // A register that does not post into the ledger has no open items to settle, so choosing the
    // account is all that happens.
    if (!kasse.isAuto) {
        if (!HatMuster(belegartKonto) && !immer) return 0;
        if (!KabuPersKontoDialog(mainWindow, &konto, *zeile, belegartKonto)) return 0;
        zeile->sachKto = konto;
        return 1;
    }
    // A usable account on the line is kept, else the voucher type's fixed one is taken. With "D*"
    // and no account on the line konto stays empty, and only then does the dialog open.
    if (konto.empty() || HatMuster(konto)) konto = HatMuster(belegartKonto) ? "" : belegartKonto;
    if (konto.empty() && !KabuPersKontoDialog(mainWindow, &konto, *zeile, belegartKonto)) return 0;
    if (!OffenePosten(mainWindow, konto, zeile)) return 0;
    // Set only after the assignment went through, so a cancel there leaves the line with its
    // former account.
    zeile->sachKto = konto;
    return 1;
}
