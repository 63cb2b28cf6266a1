// The dialog "Provision" of the commission list: the level of detail, the
// ranges of fiscal periods ("3/2026"), representatives and customers, the
// page break per representative and the currency.
#include <algorithm>
#include <cstdio>

#include "AuftragReport/commission_list.h"
#include "AuftragReport/date_groups.h"
#include "AuftragReport/journal_support.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "dlg/cdlg.h"
#include "ids/AuftragReport.h"
#include "utils/msgbox.h"
#include "utils/values.h"

namespace {

namespace r = ids::AuftragReport;

std::optional<PERIODE> Period(const std::string& text)
{
    unsigned period = 0, year = 0;
    if (std::sscanf(text.c_str(), "%u/%u", &period, &year) != 2 || period < 1 || period > 13) return std::nullopt;
    return MakePeriode(period, year);
}

class CommissionDialog : public CDlg {
public:
    explicit CommissionDialog(HWND mainWindow) : mainWindow_(mainWindow) {}

    int OnInitDialog() override
    {
        for (UINT text : {r::sProvDetailVertreter, r::sProvDetailKunde, r::sProvDetailRechnung, r::sProvDetailArtikel})
            ListAddString(r::itProvDetail, auftragreport::Text(text).c_str(), 0);
        DlgListSetCurIndex(m_hWnd, r::itProvDetail, 0);
        tagKDATE today{};
        GetCurDate(&today);
        PERIODE period = 0;
        if (DateToPeriode(mainWindow_, &today, &period)) {
            const std::string text =
                std::to_string(PeriodeGetPeriode(period)) + "/" + std::to_string(PeriodeGetJahr(period));
            SetItemValue(r::itProvPeriodeBis, QVT_TEXT, text.c_str());
        }
        SetItemValue(r::itProvVertreterBis, QVT_TEXT, "M999999");
        SetItemValue(r::itProvKundeBis, QVT_TEXT, "D999999");
        FillComboWaehrung(mainWindow_, m_hWnd, r::itTuWaehrung, auftragreport::PostingYearCurrency(mainWindow_),
                          FALSE, nullptr);
        DlgItemSetFocus(m_hWnd, r::itProvDetail);
        return 0;
    }

    auftragreport::CommissionSelection selection()
    {
        auftragreport::CommissionSelection s;
        s.detail = auftragreport::CommissionDetail(std::clamp(ListGetCurIndex(r::itProvDetail), 0, 3));
        s.periodFrom = Period(text(r::itProvPeriodeVon));
        s.periodTo = Period(text(r::itProvPeriodeBis));
        s.agentFrom = text(r::itProvVertreterVon);
        s.agentTo = text(r::itProvVertreterBis);
        s.customerFrom = text(r::itProvKundeVon);
        s.customerTo = text(r::itProvKundeBis);
        BOOL on = FALSE;
        GetItemValue(r::itProvSeitenwechsel, QVT_BOOL, &on);
        s.pageBreakPerAgent = on != FALSE;
        s.currency = int(ktutils::SelectedData(m_hWnd, r::itTuWaehrung, -1));
        return s;
    }

private:
    std::string text(WORD item) const { return ktutils::ItemText(m_hWnd, item); }

    HWND mainWindow_;
};

}  // namespace

LONG ProvisionslisteCommand(HWND mainWindow)
{
    for (;;) {
        CommissionDialog dialog(mainWindow);
        if (!dialog.Open(mainWindow, auftragreport::Instance(), "Provision") || dialog.Run() != 1) return 1;
        const int result = auftragreport::PrintCommissions(mainWindow, dialog.selection());
        if (result == 0) DLLMsgBox(auftragreport::Instance(), ktutils::kInfoBox, mainWindow, r::sJournalDruckFehler);
        if (result == 3) DLLMsgBox(auftragreport::Instance(), ktutils::kInfoBox, mainWindow, r::sReportKeineDaten);
    }
}
