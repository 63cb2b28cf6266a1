// The dunning dialog: the choices of a run and its two buttons, the final
// run ("&Druck...") and the information run ("&Infodruck..."). The final
// run closes the dialog when it completed; while it finds nothing the
// dialog stays open, so the user can change the range. The information run
// always closes it.
#include <cstdio>
#include <string>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/dialog_choices.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/dunning_run.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "controls/edit_control.h"
#include "dlg/cdlg.h"
#include "ids/KtFibu.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace f = ids::KtFibu;

namespace ktfibu {
namespace {

// Entries of "Druckauswahl".
enum { kAuswahlAlle = 0, kAuswahlMahnung = 1, kAuswahlKontoauszug = 2 };
// The payment deadline offered: two weeks from today.
constexpr LONG kDeadlineDays = 14;

class MahnungenDlg : public CDlg {
public:
    explicit MahnungenDlg(HWND window) : window_(window) {}

    int OnInitDialog() override
    {
        DlgListAddString(m_hWnd, f::itMahnAuswahl, Text(f::sMahnAuswahlAlle).c_str(), kAuswahlAlle);
        DlgListAddString(m_hWnd, f::itMahnAuswahl, Text(f::sMahnTitelMahnung).c_str(), kAuswahlMahnung);
        DlgListAddString(m_hWnd, f::itMahnAuswahl, Text(f::sMahnTitelKontoauszug).c_str(), kAuswahlKontoauszug);
        DlgListSetCurIndex(m_hWnd, f::itMahnAuswahl, kAuswahlAlle);
        for (WORD item : {f::itMahnKundeVon, f::itMahnKundeBis}) {
            auto* completer = new CMiniBrowserKonto;
            completer->SetKontoArt("D");
            if (!EditSetMiniBrowser(DlgGetItem(m_hWnd, item), completer)) delete completer;
        }
        // The letters are dated on the posting date; the key date is today
        // and the customers are asked to pay within two weeks.
        tagKDATE today{}, printDate{}, deadline{};
        GetCurDate(&today);
        if (!GlobGetValue(window_, kGlobBuchDatum, QVT_DATE, nullptr, &printDate) || !DateIsValid(&printDate))
            printDate = today;
        JulianToDate(&deadline, DateToJulian(&today) + kDeadlineDays);
        SetItemValue(f::itMahnStichtag, QVT_DATE, &today);
        SetItemValue(f::itMahnDruckdatum, QVT_DATE, &printDate);
        SetItemValue(f::itMahnZahlungstermin, QVT_DATE, &deadline);
        for (WORD item : {f::itMahnGruppeVon, f::itMahnGruppeBis})
            FillComboSchlbez(window_, m_hWnd, item, ktmain2::kKundenGruppen, TRUE, nullptr);
        SelectWholeRange(m_hWnd, f::itMahnGruppeVon, f::itMahnGruppeBis);
        return 1;
    }

    // The customer cells list the customers, starting at what was typed.
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != f::itMahnKundeVon && p->nItemID != f::itMahnKundeBis) return 0;
        const std::string typed = ktutils::ItemText(m_hWnd, p->nItemID);
        char number[16] = "";
        std::snprintf(number, sizeof number, "%s", typed.empty() ? "D" : typed.c_str());
        if (BrowseKto(window_, 0, number) == 1) SetItemValue(p->nItemID, QVT_TEXT, number);
        return 1;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == IDCANCEL) {
            End(0);
            return 1;
        }
        if (p->nItemID != f::itMahnInfodruck) return 0;
        // Dates refused keep the dialog open; a run closes it.
        if (!datesGiven()) return 1;
        run(kMahnInfodruck);
        End(1);
        return 1;
    }

    // "&Druck...": the final run; the dialog closes when it completed.
    int OnOk() override { return datesGiven() && run(kMahnDruck) ? 0 : 1; }

    LONG result() const { return result_; }

private:
    // A run needs the key date and the print date; without them it says so.
    bool datesGiven()
    {
        tagKDATE keyDate{}, printDate{};
        GetItemValue(f::itMahnStichtag, QVT_DATE, &keyDate);
        GetItemValue(f::itMahnDruckdatum, QVT_DATE, &printDate);
        if (DateToJulian(&keyDate) && DateToJulian(&printDate)) return true;
        DLLMsgBox(Instance(), ktutils::kInfoBox, window_, f::sMahnDatumFehlt);
        return false;
    }

    bool run(LONG mode)
    {
        tagKDATE keyDate{}, printDate{}, deadline{};
        GetItemValue(f::itMahnStichtag, QVT_DATE, &keyDate);
        GetItemValue(f::itMahnDruckdatum, QVT_DATE, &printDate);
        GetItemValue(f::itMahnZahlungstermin, QVT_DATE, &deadline);
        const LONG firstGroup = ChosenData(m_hWnd, f::itMahnGruppeVon, 0);
        const LONG lastGroup = ChosenData(m_hWnd, f::itMahnGruppeBis, kAnyGroup);
        LONG fees = 0;
        GetItemValue(f::itMahnGebuehrOp, QVT_LONG, &fees);
        const LONG choice = DlgListGetItemData(m_hWnd, f::itMahnAuswahl, DlgListGetCurIndex(m_hWnd, f::itMahnAuswahl));
        const std::string first = ktutils::ItemText(m_hWnd, f::itMahnKundeVon);
        const std::string last = ktutils::ItemText(m_hWnd, f::itMahnKundeBis);
        result_ = FibuMahnListe(window_, mode, choice != kAuswahlKontoauszug, choice != kAuswahlMahnung, first.c_str(),
                                last.c_str(), firstGroup, lastGroup, printDate, keyDate, fees != 0,
                                DateToJulian(&deadline) ? &deadline : nullptr);
        return result_ != 0;
    }

    HWND window_;
    LONG result_ = 0;
};

}  // namespace
}  // namespace ktfibu

LONG MahnungenDialog(HWND mainWindow)
{
    ktfibu::MahnungenDlg dialog(mainWindow);
    if (!dialog.Open(mainWindow, ktfibu::Instance(), "MAHNUNGEN")) return 0;
    dialog.Run();
    return dialog.result();
}
