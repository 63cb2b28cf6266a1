// The register list ("BRKASSEN"): the registers with the periods of the
// selected one; the register dialog ("KASSEN") creates, changes and copies
// registers. Taking a register makes it the current register with the
// chosen working period and locks it for this workstation.
#include "KasseLib/balances.h"
#include "KasseLib/master_lists.h"
#include "KasseLib/module_instance.h"
#include "KasseLib/register_choice.h"
#include "KasseLib/register_master.h"
#include "KasseLib/registers.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtMain2/account_lookup.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "dlg/cdlg.h"
#include "host/text_services.h"
#include "ids/KasseLib.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace s = ids::KasseLib;

namespace kasse {
namespace {

// The values index the caption table in KassenDlg::oeffnen, so their order and the order of that
// table must be changed together.
enum class Modus { neu, aendern, kopieren };

// The register dialog of one mode.
class KassenDlg : public CDlg {
public:
    KassenDlg(HWND mainWindow, Modus modus, KassenDaten daten) : mainWindow_(mainWindow), modus_(modus), d_(std::move(daten))
    {
    }

    // Loads d_ into the dialog's items once the window exists; false means the window could not be
    // opened and Run must not follow. lesen() is the way back from the items to d_.
    bool oeffnen()
    {
        if (!Open(mainWindow_, Instance(), "KASSEN")) return false;
        const UINT titel[] = {ByCountry(mainWindow_, s::sNeuKasse, s::sNeuKassa),
                              ByCountry(mainWindow_, s::sAendernKasse, s::sAendernKassa),
                              ByCountry(mainWindow_, s::sKopierenKasse, s::sKopierenKassa)};
        DlgSetCaption(m_hWnd, Text(titel[static_cast<int>(modus_)]).c_str());
        // New and copied registers both start with the ledger's currency, so a copy does not keep
        // the currency of its source. The value already in d_ is handed in as the starting value.
        if (modus_ != Modus::aendern) {
            LONG waehrung = d_.waehrung;
            FibuGetInfo(mainWindow_, 0, ktutils::kInfoLedgerCurrency, &waehrung);
            d_.waehrung = waehrung;
        }
        // Only a new register is given today's date; a copy shows the opening date of the register
        // it was made from.
        if (modus_ == Modus::neu) GetCurDate(&d_.eroeffDatum);
        FillComboWaehrung(mainWindow_, m_hWnd, s::itKasseWaehrung, d_.waehrung, FALSE, nullptr);
        SetItemValue(s::itKasseBez, QVT_TEXT, d_.name.c_str());
        SetItemValue(s::itKasseKonto, QVT_TEXT, d_.konto.c_str());
        SetItemValue(s::itKasseEroeffDatum, QVT_DATE, &d_.eroeffDatum);
        SetItemValue(s::itKasseEroeffBestand, QVT_CURRENCY, &d_.eroeffBestand.Cy());
        CheckButton(s::itKasseNegativ, d_.darfNegativ != 0);
        periode(s::itKasseGedrBis, d_.gedrBis);
        periode(s::itKasseLetzteBuchPer, d_.buchPer);
        // These four values are fixed once the register exists. AendereKasse does not write them
        // either, so enabling an item here would not be enough to make it changeable.
        if (modus_ == Modus::aendern)
            for (WORD item : {s::itKasseKonto, s::itKasseEroeffDatum, s::itKasseEroeffBestand, s::itKasseWaehrung})
                EnableItem(item, FALSE);
        status();
        return true;
    }
    const KassenDaten& daten() const { return d_; }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == s::itKasseKonto && p->bChanged) status();
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != s::itKasseMemo) return 0;
        // TextEdit gets the address of the pointer, so the text is worked on in a buffer of its
        // own and the pointer is read again afterwards, null counting as an empty note. The note
        // goes straight into d_, which is why lesen() does not fetch it.
        char* text = StringNew(d_.notiz.c_str());
        if (TextEdit(m_hWnd, &text, Text(s::sMemoBearbeiten).c_str())) d_.notiz = text ? text : "";
        StringFree(&text);
        return 1;
    }

    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != s::itKasseKonto) return 0;
        char nummer[16] = "";
        GetItemValue(s::itKasseKonto, QVT_TEXT, nummer, sizeof nummer);
        if (BrowseKtoEx(mainWindow_, 'S', nummer, 'F')) {
            SetItemValue(s::itKasseKonto, QVT_TEXT, nummer);
            std::string name;
            // The account's name is only a suggestion: it is filled in while the register has no
            // name and never replaces one the user typed.
            if (text(s::itKasseBez).empty() && GetKontoInfo(mainWindow_, nummer, 0, nullptr, &name, nullptr, nullptr,
                                                            nullptr, nullptr, FALSE))
                SetItemValue(s::itKasseBez, QVT_TEXT, name.c_str());
            status();
        }
        return 1;
    }

    // Returns 0 to let the dialog close and 1 to keep it open after a refusal. StoreNeueKasse
    // works on d_ itself, so the number it assigns can be read through daten() after the dialog
    // has ended.
    int OnOk() override
    {
        lesen();
        if (modus_ == Modus::aendern) return AendereKasse(mainWindow_, d_) ? 0 : 1;
        return StoreNeueKasse(mainWindow_, &d_) ? 0 : 1;
    }

private:
    std::string text(WORD item)
    {
        char buffer[64] = "";
        GetItemValue(item, QVT_TEXT, buffer, sizeof buffer);
        return buffer;
    }

    // A period the dialog shows and never lets change; empty when unset.
    void periode(WORD item, PERIODE wert)
    {
        char text[32] = "";
        if (wert != 0) ValueToStr(QVT_PERIODE, &wert, text);
        SetItemValue(item, QVT_TEXT, text);
    }

    // Copies the items into d_, disabled ones included. The number, the two displayed periods and
    // the note are not touched and keep what d_ already holds.
    void lesen()
    {
        d_.name = text(s::itKasseBez);
        d_.konto = text(s::itKasseKonto);
        GetItemValue(s::itKasseEroeffDatum, QVT_DATE, &d_.eroeffDatum);
        tagCY bestand{};
        GetItemValue(s::itKasseEroeffBestand, QVT_CURRENCY, &bestand);
        d_.eroeffBestand = Currency(bestand);
        const int index = DlgListGetCurIndex(m_hWnd, s::itKasseWaehrung);
        // With no currency selected the previous one stays, instead of being overwritten by an
        // invalid value.
        if (index >= 0) d_.waehrung = DlgListGetItemData(m_hWnd, s::itKasseWaehrung, index);
        LONG negativ = 0;
        GetItemValue(s::itKasseNegativ, QVT_LONG, &negativ);
        d_.darfNegativ = negativ ? 1 : 0;
    }

    // The cash account's name, or why it is none.
    void status()
    {
        const std::string konto = text(s::itKasseKonto);
        std::string name;
        char kind = 0;
        if (konto.empty()) {
            SetItemValue(s::itKasseStatus, QVT_TEXT, "");
            return;
        }
        // An account that exists but is of another kind than 'F' is reported just like an unknown
        // one. This is only a display; Pruefen makes the binding check when a new register is
        // stored.
        const bool ok = GetKontoInfo(mainWindow_, konto.c_str(), 0, nullptr, &name, &kind, nullptr, nullptr, nullptr,
                                     FALSE) &&
                        kind == 'F';
        SetItemValue(s::itKasseStatus, QVT_TEXT, ok ? name.c_str() : Text(s::sUngueltigesKassenkonto).c_str());
    }

    HWND mainWindow_;
    Modus modus_;
    KassenDaten d_;
};

// Runs the register list while no register is held by this workstation: oeffnen() gives up the one
// in use, and OnOk or OnCancel has to take a lock again before the dialog may close. gewaehlt_
// stays -1 until OnOk has succeeded.
class KassenListe : public CDlg {
public:
    KassenListe(HWND mainWindow, LONG inBenutzung) : mainWindow_(mainWindow), inBenutzung_(inBenutzung) {}

    bool oeffnen()
    {
        if (!Open(mainWindow_, Instance(), "BRKASSEN")) return false;
        if (KtGetLand(mainWindow_) == ktutils::kOesterreich) DlgSetCaption(m_hWnd, Text(s::sKassaTitel).c_str());
        // Done only after the window has opened, so a failed Open leaves the register in use
        // locked. UnlockKasse also lowers the in-use flag, which merely taking the lock of another
        // register would not do.
        UnlockKasse(mainWindow_, inBenutzung_);
        FillKassenListe(mainWindow_, m_hWnd, s::itRegisterListe, inBenutzung_);
        perioden();
        return true;
    }
    LONG gewaehlt() const { return gewaehlt_; }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        switch (p->nItemID) {
        case s::itRegisterListe: perioden(); return 0;
        case s::itKasseNeu: bearbeiten(Modus::neu); return 1;
        case s::itKasseAendern: bearbeiten(Modus::aendern); return 1;
        case s::itKasseKopieren: bearbeiten(Modus::kopieren); return 1;
        case s::itKasseDrucken: KassenListeDrucken(mainWindow_); return 1;
        case s::itKasseLoeschen:
            if (const LONG nummer = kasse(); nummer >= 0 && KasseLoeschen(mainWindow_, nummer)) {
                // The deleted number can no longer be preselected; -1 matches no row, so the first
                // remaining register is selected and its periods are loaded.
                FillKassenListe(mainWindow_, m_hWnd, s::itRegisterListe, -1);
                perioden();
            }
            return 1;
        default: return 0;
        }
    }

    int OnOk() override
    {
        const LONG nummer = kasse();
        const int index = DlgListGetCurIndex(m_hWnd, s::itPeriodenListe);
        if (nummer < 0 || index < 0 || index >= static_cast<int>(perioden_.size())) {
            Message(m_hWnd, ktutils::kInfoBox, Text(s::sKeinePeriode));
            return 1;
        }
        // The register has to become the current one before it is locked, because LockKasse
        // compares the current register's cash account with those of the other registers in use.
        // In the opposite order it would check the account of the previous register.
        if (!KasseAuswaehlen(mainWindow_, nummer, perioden_[index].periode)) return 1;
        if (LockKasse(mainWindow_, nummer) != 0) return 1;
        gewaehlt_ = nummer;
        return 0;
    }

    // A negative number, meaning no register was in use, makes LockKasse return 0 at once, so
    // cancelling then closes the list.
    int OnCancel(tagDLGEVENTPARAMS*) override
    {
        // The register in use before stays in use; when another workstation
        // took it meanwhile, the user has to choose another one.
        return LockKasse(mainWindow_, inBenutzung_) != 0 ? 1 : 0;
    }

private:
    LONG kasse()
    {
        const int index = DlgListGetCurIndex(m_hWnd, s::itRegisterListe);
        return index < 0 ? -1 : DlgListGetItemData(m_hWnd, s::itRegisterListe, index);
    }

    // Rebuilds the period list for the selected register. List rows and perioden_ are filled in
    // the same order, and OnOk uses the list index directly in perioden_, so both must be renewed
    // together whenever the selected register changes.
    void perioden()
    {
        DlgListClear(m_hWnd, s::itPeriodenListe);
        int vorwahl = -1;
        perioden_ = KassenPerioden(mainWindow_, kasse(), &vorwahl);
        for (std::size_t i = 0; i < perioden_.size(); ++i)
            DlgListAddString(m_hWnd, s::itPeriodenListe, perioden_[i].text.c_str(), static_cast<LONG>(i));
        // Without a preselected period the first row is taken: vorwahl 3 selects the fourth row,
        // -1 the first.
        if (!perioden_.empty()) DlgListSetCurIndex(m_hWnd, s::itPeriodenListe, vorwahl >= 0 ? vorwahl : 0);
    }

    // Changing and copying read the register anew from the database and do nothing if no row is
    // selected or the register is gone. Afterwards the list is refilled with the changed, new or
    // copied register selected.
    void bearbeiten(Modus modus)
    {
        KassenDaten d;
        const LONG nummer = kasse();
        if (modus != Modus::neu && (nummer < 0 || !GetKasseInfo(mainWindow_, nummer, &d))) return;
        // The copy must not carry the number of its source; StoreNeueKasse assigns its own.
        if (modus == Modus::kopieren) d.nummer = 0;
        KassenDlg dialog(mainWindow_, modus, d);
        if (!dialog.oeffnen() || dialog.Run() != IDOK) return;
        FillKassenListe(mainWindow_, m_hWnd, s::itRegisterListe, modus == Modus::aendern ? nummer : dialog.daten().nummer);
        perioden();
    }

    HWND mainWindow_;
    LONG inBenutzung_;
    LONG gewaehlt_ = -1;
    std::vector<KassenPeriode> perioden_;
};

}  // namespace
}  // namespace kasse

LONG BrowseKassen(HWND mainWindow, LONG* nummer)
{
    // *nummer is both input and output and is written only after a register was taken and locked,
    // so on any 0 result the caller still has its old number.
    if (!nummer) return 0;
    kasse::KassenListe liste(mainWindow, *nummer);
    if (!liste.oeffnen()) return 0;
    if (liste.Run() != IDOK || liste.gewaehlt() < 0) return 0;
    *nummer = liste.gewaehlt();
    return 1;
}
