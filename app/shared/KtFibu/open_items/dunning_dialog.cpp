// The dunning dialog: the choices of a run and its two buttons, the final
// run ("&Druck...") and the information run ("&Infodruck..."). The dialog
// stays open while a run finds nothing, so the user can change the range.
#include <string>

#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/dunning_run.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "dlg/cdlg.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/values.h"

namespace f = ids::KtFibu;

namespace ktfibu {
namespace {

// Entries of "Druckauswahl".
enum { kAuswahlAlle = 0, kAuswahlMahnung = 1, kAuswahlKontoauszug = 2 };
constexpr LONG kLastGroup = 999999;

class MahnungenDlg : public CDlg {
public:
    explicit MahnungenDlg(HWND window) : window_(window) {}

    int OnInitDialog() override
    {
        DlgListAddString(m_hWnd, f::itMahnAuswahl, Text(f::sMahnAuswahlAlle).c_str(), kAuswahlAlle);
        DlgListAddString(m_hWnd, f::itMahnAuswahl, Text(f::sMahnTitelMahnung).c_str(), kAuswahlMahnung);
        DlgListAddString(m_hWnd, f::itMahnAuswahl, Text(f::sMahnTitelKontoauszug).c_str(), kAuswahlKontoauszug);
        DlgListSetCurIndex(m_hWnd, f::itMahnAuswahl, kAuswahlAlle);
        tagKDATE today{};
        GetCurDate(&today);
        SetItemValue(f::itMahnStichtag, QVT_DATE, &today);
        SetItemValue(f::itMahnDruckdatum, QVT_DATE, &today);
        const LONG first = 0, last = kLastGroup;
        SetItemValue(f::itMahnGruppeVon, QVT_LONG, &first);
        SetItemValue(f::itMahnGruppeBis, QVT_LONG, &last);
        return 1;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == IDCANCEL) {
            End(0);
            return 1;
        }
        if (p->nItemID != f::itMahnInfodruck) return 0;
        run(kMahnInfodruck);
        return 1;
    }

    // "&Druck...": the final run; the dialog closes when it completed.
    int OnOk() override { return run(kMahnDruck) ? 0 : 1; }

    LONG result() const { return result_; }

private:
    bool run(LONG mode)
    {
        tagKDATE keyDate{}, printDate{}, deadline{};
        GetItemValue(f::itMahnStichtag, QVT_DATE, &keyDate);
        GetItemValue(f::itMahnDruckdatum, QVT_DATE, &printDate);
        GetItemValue(f::itMahnZahlungstermin, QVT_DATE, &deadline);
        if (!DateToJulian(&keyDate) || !DateToJulian(&printDate)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, window_, f::sMahnDatumFehlt);
            return false;
        }
        LONG firstGroup = 0, lastGroup = 0, fees = 0;
        GetItemValue(f::itMahnGruppeVon, QVT_LONG, &firstGroup);
        GetItemValue(f::itMahnGruppeBis, QVT_LONG, &lastGroup);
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
