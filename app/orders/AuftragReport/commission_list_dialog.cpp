// The dialog "Provision" of the commission list: the level of detail, the
// ranges of fiscal periods ("3/2026"), representatives and customers (both
// looked up in their lists), the page break per representative and the
// currency.
#include <algorithm>
#include <cstdio>

#include "AuftragReport/commission_list.h"
#include "AuftragReport/report_frame.h"
#include "KtUtils/periods.h"
#include "dlg/dlg.h"
#include "ids/AuftragReport.h"
#include "utils/values.h"

namespace {

namespace r = ids::AuftragReport;
namespace item = auftragreport::item;

// An entry such as "3/2026" becomes period 3 of 2026. Empty text, text without both numbers and a
// period outside 1 to 13 (0 or 14, say) give no value, which the selection takes as open on that
// side.
std::optional<PERIODE> Period(const std::string& text)
{
    unsigned period = 0, year = 0;
    if (std::sscanf(text.c_str(), "%u/%u", &period, &year) != 2 || period < 1 || period > 13) return std::nullopt;
    return MakePeriode(period, year);
}

class CommissionDialog : public auftragreport::ReportDialog {
public:
    explicit CommissionDialog(HWND mainWindow) : ReportDialog(mainWindow, "Provision") {}

protected:
    void prepare() override
    {
        fillChoices(r::itProvDetail, r::sProvAufloesungen);
        tagKDATE today{};
        GetCurDate(&today);
        PERIODE period = 0;
        // Only the upper end is preset, with the period today falls in. When that period cannot be
        // determined, the item is left as the dialog has it.
        if (DateToPeriode(mainWindow(), &today, &period)) {
            const std::string text =
                std::to_string(PeriodeGetPeriode(period)) + "/" + std::to_string(PeriodeGetJahr(period));
            SetItemValue(r::itProvPeriodeBis, QVT_TEXT, text.c_str());
        }
        SetItemValue(item::kVertreterBis, QVT_TEXT, auftragreport::kLastRepresentative);
        SetItemValue(item::kKundeBis, QVT_TEXT, auftragreport::kLastCustomer);
        DlgItemSetFocus(m_hWnd, r::itProvDetail);
    }
    auftragreport::Result print() override
    {
        // The cast carries the number over unchanged, so the return codes of PrintCommissions and
        // the values of Result have to stay in step.
        return auftragreport::Result(auftragreport::PrintCommissions(mainWindow(), selection()));
    }

private:
    auftragreport::CommissionSelection selection()
    {
        auftragreport::CommissionSelection s;
        // The position in the list is the level itself, so the texts filled in by prepare must
        // keep the order of CommissionDetail. The clamp keeps the cast within the enum: -1 becomes
        // 0, Agent.
        s.detail = auftragreport::CommissionDetail(std::clamp(choice(r::itProvDetail), 0, 3));
        s.periodFrom = Period(text(r::itProvPeriodeVon));
        s.periodTo = Period(text(r::itProvPeriodeBis));
        s.agentFrom = text(item::kVertreterVon);
        s.agentTo = text(item::kVertreterBis);
        s.customerFrom = text(item::kKundeVon);
        s.customerTo = text(item::kKundeBis);
        s.pageBreakPerAgent = checked(r::itProvSeitenwechsel);
        s.currency = currency();
        return s;
    }
};

}  // namespace

LONG ProvisionslisteCommand(HWND mainWindow)
{
    CommissionDialog(mainWindow).run();
    return 1;
}
