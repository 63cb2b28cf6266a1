// The dialog "PrintAuftragbestand" of the order backlog: the sort, the
// ranges of customer, article, representative and delivery week or date
// (customers, articles and representatives looked up in their lists), and
// the currency. The delivery-date row is shown only for the sort by
// delivery date, the week row for every other sort.
#include <cstdio>

#include "AuftragReport/order_backlog.h"
#include "AuftragReport/report_frame.h"
#include "dlg/dlg.h"
#include "ids/AuftragReport.h"
#include "utils/values.h"

namespace {

namespace r = ids::AuftragReport;
namespace item = auftragreport::item;

// The delivery week's bounds.
constexpr WORD kWocheVon = 3022, kWocheBis = 3023;

// "12/2026" as the delivery week; none for an empty or unreadable text.
std::optional<KALWOCHE> Week(const std::string& text)
{
    unsigned week = 0, year = 0;
    if (std::sscanf(text.c_str(), "%u/%u", &week, &year) != 2 || week < 1 || week > 53) return std::nullopt;
    return MakeKW(week, year);
}

class BacklogDialog : public auftragreport::ReportDialog {
public:
    explicit BacklogDialog(HWND mainWindow) : ReportDialog(mainWindow, "PrintAuftragbestand") {}

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p && p->nItemID == item::kSortierung) showDateRow(sort() == auftragreport::BacklogSort::Date);
        return ReportDialog::OnClick(p);
    }

protected:
    void prepare() override
    {
        fillChoices(item::kSortierung, r::sABestandSortierungen);
        showDateRow(false);
        DlgItemSetFocus(m_hWnd, item::kSortierung);
    }
    auftragreport::Result print() override
    {
        return auftragreport::Result(auftragreport::PrintBacklog(mainWindow(), selection()));
    }
    auftragreport::Result chart() override
    {
        return auftragreport::Result(auftragreport::ShowBacklogChart(mainWindow(), selection()));
    }

private:
    auftragreport::BacklogSort sort() { return auftragreport::BacklogSort(choice(item::kSortierung)); }

    void showDateRow(bool date)
    {
        for (WORD week : {WORD(r::itAbWocheText), kWocheVon, kWocheBis}) ShowItem(week, !date);
        for (WORD day : {WORD(r::itAbTerminText), item::kDatumVon, item::kDatumBis}) ShowItem(day, date);
    }

    auftragreport::BacklogSelection selection()
    {
        auftragreport::BacklogSelection s;
        s.sort = sort();
        s.customerFrom = text(item::kKundeVon);
        s.customerTo = text(item::kKundeBis);
        s.articleFrom = text(item::kArtikelVon);
        s.articleTo = text(item::kArtikelBis);
        s.agentFrom = text(item::kVertreterVon);
        s.agentTo = text(item::kVertreterBis);
        s.weekFrom = Week(text(kWocheVon));
        s.weekTo = Week(text(kWocheBis));
        const auftragreport::DateRange dates = period();
        s.dateFrom = dates.from;
        s.dateTo = dates.to;
        s.currency = currency();
        return s;
    }
};

}  // namespace

LONG AuftragsBestandCommand(HWND mainWindow) { return BacklogDialog(mainWindow).run(); }
