// The voucher-type list ("BELEGBROWSER") with its edit page ("BELEGE"): a
// new voucher type gets the next free number, the counter account is
// checked when it is left (its name shown, its tax taken over) and once
// more, with the completions of BelegartPruefen, before the row is stored.
#include "KasseLib/master_lists.h"
#include "KasseLib/module_instance.h"
#include "KasseLib/voucher_types.h"
#include "KtFibu/dialog_choices.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/terms_shared.h"
#include "KtMain2/account_lookup.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "dlg/dlg.h"
#include "db/db.h"
#include "ids/KasseLib.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace s = ids::KasseLib;

namespace kasse {
namespace {

// One object serves both the list and its edit page: OnEvent receives the events of both, and the
// helpers below read and write the page through frame_. open() has to succeed before Run() is
// called.
class BelegartenListe : public CBrowser {
public:
    explicit BelegartenListe(HWND mainWindow) : mainWindow_(mainWindow) {}

    // A null record opens the list just for looking or editing, with BRF_NORECORD and nothing
    // handed back. The right to edit master data decides between the edit and the view flags.
    bool open(tagWUXRECORD* record)
    {
        const DWORD flags =
            ktmain1::MayEditMasterData(mainWindow_) ? ktmain1::kBrowseEditFlags : ktmain1::kBrowseViewFlags;
        if (!Open(mainWindow_, Instance(), "BelegBrowser", record, record ? flags : flags | BRF_NORECORD)) return false;
        return AddEditDlg(Instance(), "Belege") >= 0;
    }

    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override
    {
        switch (event) {
        // The frame has to be kept before anything else, because page() and with it text() and
        // kontoVerlassen() reach the controls through it.
        case BREVENT_EDITOPEN:
            frame_ = p->hDlg;
            // The choices of side and tax kind, as the table defines them.
            for (WORD choice : {s::BelArtIsEinnahme, s::BelArtStArt})
                ktfibu::FillChoiceList(page(), p->pRecord, choice);
            return CBrowser::OnEvent(event, p);
        case BREVENT_NEWRECORD: naechsteNummer(p->pRecord); return 0;
        case BREVENT_CHANGED:
            if (p->nID == s::BelArtKonto) kontoVerlassen();
            return 0;
        case BREVENT_LOOKUP: return nachschlagen(p->nID);
        case BREVENT_PRINT: BelegartenListeDrucken(mainWindow_, p->pRecord); return 1;
        // A result of 1 refuses the row and keeps the page open, 0 lets it be stored.
        case BREVENT_CHECKSTORE: return pruefen(p->pRecord);
        default: return CBrowser::OnEvent(event, p);
        }
    }

private:
    HWND page() const { return DlgMultiGetDlg(frame_, 0); }
    std::string text(WORD item) const
    {
        char buffer[80] = "";
        DlgGetItemValue(page(), item, QVT_TEXT, buffer, sizeof buffer);
        return buffer;
    }

    // One more than the highest stored number, so gaps are not filled: after 1, 2 and 5 comes 6.
    // In an empty table hoechste stays 0 and the first voucher type gets 1.
    void naechsteNummer(tagWUXRECORD* row)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(mainWindow_, Instance(), "$sBelArt", ktutils::kOpenRead));
        LONG hoechste = 0;
        if (r && dbGetLast(r.get(), s::BelArtNummer)) hoechste = qvx::LongField(r.get(), s::BelArtNummer);
        qvx::SetLongField(row, s::BelArtNummer, hoechste + 1);
        // The choices count from 0 (VSt, USt, Keine), so 2 is the third.
        const LONG keine = 2;
        qvx::SetLongField(row, s::BelArtStArt, keine);
    }

    // The account just left: its name, and the side and tax it fixes.
    void kontoVerlassen()
    {
        Belegart art;
        art.konto = text(s::BelArtKonto);
        art.isEinnahme = 0;
        LONG einnahme = 0;
        DlgGetItemValue(page(), s::BelArtIsEinnahme, QVT_LONG, &einnahme);
        art.isEinnahme = einnahme;
        // An empty answer means accepted. The check also completes art, for instance "S*" to "S
        // DIV.", which is why account, side and tax are all written back to the page below.
        const std::string why = BelegartPruefen(mainWindow_, &art);
        if (!why.empty()) {
            Message(page(), ktutils::kInfoBox, why);
            // The refused account stays in its field for correction; only the name, which no
            // longer fits it, is cleared.
            DlgSetItemValue(page(), s::itBelegKontoName, QVT_TEXT, "");
            return;
        }
        DlgSetItemValue(page(), s::BelArtKonto, QVT_TEXT, art.konto.c_str());
        std::string name;
        // A pattern such as "D*" stands for no single account, so the name stays empty and clears
        // the field.
        if (!KontoIsMuster(art.konto))
            GetKontoInfo(mainWindow_, art.konto.c_str(), 0, nullptr, &name, nullptr, nullptr, nullptr, nullptr, FALSE);
        DlgSetItemValue(page(), s::itBelegKontoName, QVT_TEXT, name.c_str());
        DlgSetItemValue(page(), s::BelArtIsEinnahme, QVT_LONG, &art.isEinnahme);
        DlgSetItemValue(page(), s::BelArtStArt, QVT_LONG, &art.stArt);
        DlgSetItemValue(page(), s::BelArtStSchl, QVT_LONG, &art.stSchl);
    }

    int nachschlagen(WORD item)
    {
        if (item == s::BelArtKonto) {
            char nummer[16] = "";
            const std::string konto = text(item);
            std::snprintf(nummer, sizeof nummer, "%s", konto.c_str());
            // The first letter picks the list of accounts: "D*" opens that of D, while "S100000"
            // or an empty field falls to S.
            const char art = !konto.empty() && (konto[0] == 'D' || konto[0] == 'K') ? konto[0] : 'S';
            if (BrowseKtoEx(mainWindow_, art, nummer, 0)) {
                DlgSetItemValue(page(), item, QVT_TEXT, nummer);
                // Name, side and tax must follow the account just chosen, as if it had been typed.
                kontoVerlassen();
            }
            return 1;
        }
        if (item == s::BelArtBuchText) {
            std::string buchText = text(item);
            LONG nummer = 0;
            if (BrowseBuchTxt(mainWindow_, &buchText, &nummer, TRUE))
                DlgSetItemValue(page(), item, QVT_TEXT, buchText.c_str());
            return 1;
        }
        // 0 reports that this list has no lookup for the field.
        return 0;
    }

    int pruefen(tagWUXRECORD* row)
    {
        // The check works on a copy, so a refused row stays unchanged; its completions reach the
        // row only through BelegartSchreiben.
        Belegart art = BelegartLesen(row);
        const std::string why = BelegartPruefen(mainWindow_, &art);
        if (!why.empty()) {
            Message(page(), ktutils::kInfoBox, why);
            return 1;
        }
        BelegartSchreiben(row, art);
        return 0;
    }

    HWND mainWindow_;
    HWND frame_ = nullptr;
};

}  // namespace
}  // namespace kasse

// Returns 1 only if a row was chosen and record was given to receive it; a failed opening, a list
// left without choice and a null record all give 0.
LONG BrowseBelege(HWND mainWindow, tagWUXRECORD* record)
{
    kasse::BelegartenListe liste(mainWindow);
    if (!liste.open(record)) return 0;
    return liste.Run() > 0 && record ? 1 : 0;
}
