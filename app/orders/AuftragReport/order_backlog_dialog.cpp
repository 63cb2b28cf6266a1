// The dialog "PrintAuftragbestand" of the order backlog: the sort, the
// ranges of customer, article, representative and delivery week or date,
// and the currency.
#include <cstdio>

#include "AuftragReport/date_groups.h"
#include "AuftragReport/journal_support.h"
#include "AuftragReport/order_backlog.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "dlg/cdlg.h"
#include "ids/AuftragReport.h"
#include "utils/msgbox.h"
#include "utils/values.h"

namespace {

namespace r = ids::AuftragReport;

// "12/2026" as the delivery week; none for an empty or unreadable text.
std::optional<KALWOCHE> Week(const std::string& text)
{
    unsigned week = 0, year = 0;
    if (std::sscanf(text.c_str(), "%u/%u", &week, &year) != 2 || week < 1 || week > 53) return std::nullopt;
    return MakeKW(week, year);
}

class BacklogDialog : public CDlg {
public:
    explicit BacklogDialog(HWND mainWindow) : mainWindow_(mainWindow) {}

    int OnInitDialog() override
    {
        for (UINT text : {r::sABestandSortAuftrag, r::sABestandSortKunden, r::sABestandSortLieferwoche,
                          r::sABestandSortLiefertermin, r::sABestandSortArtikel})
            ListAddString(r::itAbSortierung, auftragreport::Text(text).c_str(), 0);
        DlgListSetCurIndex(m_hWnd, r::itAbSortierung, 0);
        FillComboWaehrung(mainWindow_, m_hWnd, r::itTuWaehrung, auftragreport::PostingYearCurrency(mainWindow_),
                          FALSE, nullptr);
        DlgItemSetFocus(m_hWnd, r::itAbSortierung);
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != r::itDatumGrafik) return 0;
        End(r::itDatumGrafik);
        return 1;
    }

    auftragreport::BacklogSelection selection()
    {
        auftragreport::BacklogSelection s;
        s.sort = auftragreport::BacklogSort(std::max(0, ListGetCurIndex(r::itAbSortierung)));
        s.customerFrom = text(r::itAbKundeVon);
        s.customerTo = text(r::itAbKundeBis);
        s.articleFrom = text(r::itAbArtikelVon);
        s.articleTo = text(r::itAbArtikelBis);
        s.agentFrom = text(r::itAbVertreterVon);
        s.agentTo = text(r::itAbVertreterBis);
        s.weekFrom = Week(text(r::itAbWocheVon));
        s.weekTo = Week(text(r::itAbWocheBis));
        s.dateFrom = date(r::itAbTerminVon);
        s.dateTo = date(r::itAbTerminBis);
        s.currency = int(ktutils::SelectedData(m_hWnd, r::itTuWaehrung, -1));
        return s;
    }

private:
    std::string text(WORD item) const { return ktutils::ItemText(m_hWnd, item); }
    std::optional<tagKDATE> date(WORD item)
    {
        tagKDATE value{};
        if (text(item).empty() || !GetItemValue(item, QVT_DATE, &value)) return std::nullopt;
        return value;
    }

    HWND mainWindow_;
};

}  // namespace

LONG AuftragsBestandCommand(HWND mainWindow)
{
    LONG printed = 0;
    for (;;) {
        BacklogDialog dialog(mainWindow);
        if (!dialog.Open(mainWindow, auftragreport::Instance(), "PrintAuftragbestand")) return printed;
        const int end = dialog.Run();
        if (end != 1 && end != r::itDatumGrafik) return printed;
        const bool printing = end == 1;
        const int result = printing ? auftragreport::PrintBacklog(mainWindow, dialog.selection())
                                    : auftragreport::ShowBacklogChart(mainWindow, dialog.selection());
        if (result == 1) printed = 1;
        if (result == 0)
            DLLMsgBox(auftragreport::Instance(), ktutils::kInfoBox, mainWindow,
                      printing ? r::sJournalDruckFehler : r::sChartFehler);
        if (result == 3) DLLMsgBox(auftragreport::Instance(), ktutils::kInfoBox, mainWindow, r::sReportKeineDaten);
    }
}
