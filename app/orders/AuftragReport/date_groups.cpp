/*
 * Asks for a date range to be grouped by day or month and runs a report on it, leaving the report
 * itself to two functions the caller passes in. RunDateGroupCommand loops over AskDateGroups,
 * which shows a new dialog on each pass and turns the way it ended into a choice. The remaining
 * functions let a report title its groups, detect where a new one begins and recognise a reversed
 * range.
 */
#include "AuftragReport/date_groups.h"

#include "AuftragReport/journal_support.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "dlg/cdlg.h"
#include "ids/AuftragReport.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "KtUtils/module_instance.h"
#include "utils/values.h"

namespace auftragreport {

namespace r = ids::AuftragReport;

std::string DateGroupTitle(const tagKDATE& date, bool monthly)
{
    char month[40] = "";
    GetLongMonName(date.month, month);
    return monthly ? qvx::LoadFormatted(Instance(), r::sJournalMonatTitel, month, int(date.year))
                   : qvx::LoadFormatted(Instance(), r::sJournalTagTitel, int(date.day), month, int(date.year));
}

// The year counts in both groupings, so December 2025 and December 2026 are different groups even
// by month.
bool SameDateGroup(const tagKDATE& a, const tagKDATE& b, bool monthly)
{
    return a.year == b.year && a.month == b.month && (monthly || a.day == b.day);
}

// A range open on either side is never reversed, and neither is one of a single day, since equal
// dates pass.
bool ReversedRange(const DateGroupSelection& s)
{
    return s.from && s.to && DateToJulian(&*s.from) > DateToJulian(&*s.to);
}

int PostingYearCurrency(HWND mainWindow)
{
    tagKDATE date{};
    LONG currency = -1;
    // The second call needs the year of the date read by the first, hence the order. If either
    // fails the result is -1, the same value a selection has without a currency.
    if (!FibuGetBuchDatum(mainWindow, &date) ||
        !FibuGetInfo(mainWindow, LONG(date.year), ktutils::kInfoYearCurrency, &currency))
        return -1;
    return int(currency);
}

namespace {

class DateGroupDialog : public CDlg {
public:
    explicit DateGroupDialog(HWND mainWindow) : mainWindow_(mainWindow) {}

    int OnInitDialog() override
    {
        const tagKDATE from{1, 1, 1990};
        tagKDATE today{};
        GetCurDate(&today);
        SetItemValue(r::itTuVon, QVT_DATE, &from);
        SetItemValue(r::itTuBis, QVT_DATE, &today);
        // selection() tells the grouping by position, so "periodenweise" has to remain the second
        // entry.
        ListAddString(r::itTuUmbruch, "tagesweise", 0);
        ListAddString(r::itTuUmbruch, "periodenweise", 1);
        DlgListSetCurIndex(m_hWnd, r::itTuUmbruch, 0);
        FillComboWaehrung(mainWindow_, m_hWnd, r::itTuWaehrung, PostingYearCurrency(mainWindow_), FALSE, nullptr);
        DlgItemSetFocus(m_hWnd, r::itTuUmbruch);
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        // The chart button's item number doubles as the dialog's end code, so
        // DateGroupChoice::Chart must equal it. Other clicks are answered with 0 and do not end
        // the dialog here.
        if (!p || p->nItemID != WORD(DateGroupChoice::Chart)) return 0;
        End(int(DateGroupChoice::Chart));
        return 1;
    }

    DateGroupSelection selection()
    {
        DateGroupSelection s;
        s.from = date(r::itTuVon);
        s.to = date(r::itTuBis);
        s.monthly = ListGetCurIndex(r::itTuUmbruch) == 1;
        s.currency = int(ktutils::SelectedData(m_hWnd, r::itTuWaehrung, -1));
        return s;
    }

private:
    std::optional<tagKDATE> date(WORD item)
    {
        tagKDATE value{};
        // An empty item means an open side and is tested before the value is read. A date that
        // cannot be read counts as open too.
        if (ktutils::ItemText(m_hWnd, item).empty() || !GetItemValue(item, QVT_DATE, &value)) return std::nullopt;
        return value;
    }

    HWND mainWindow_;
};

}  // namespace

DateGroupChoice AskDateGroups(HWND mainWindow, const char* dialog, DateGroupSelection* selection)
{
    DateGroupDialog d(mainWindow);
    if (!d.Open(mainWindow, Instance(), dialog)) return DateGroupChoice::Leave;
    const int end = d.Run();
    // With any other end the caller's selection stays untouched.
    if (end != int(DateGroupChoice::Print) && end != int(DateGroupChoice::Chart)) return DateGroupChoice::Leave;
    *selection = d.selection();
    return DateGroupChoice(end);
}

LONG RunDateGroupCommand(HWND mainWindow, const char* dialog, UINT noData,
                         int (*printer)(HWND, const DateGroupSelection&),
                         int (*chart)(HWND, const DateGroupSelection&))
{
    LONG done = 0;
    DateGroupSelection s;
    // The dialog starts from its presets each time; s only carries the entries out and is not
    // shown again.
    for (DateGroupChoice c; (c = AskDateGroups(mainWindow, dialog, &s)) != DateGroupChoice::Leave;) {
        const bool printing = c == DateGroupChoice::Print;
        // A reversed range is reported as having no data, without calling the printer or the
        // chart.
        const int result = ReversedRange(s) ? 3 : printing ? printer(mainWindow, s) : chart(mainWindow, s);
        // One success is enough: a later failure or empty range does not take it back. Result 2
        // brings no message here.
        if (result == 1) done = 1;
        if (result == 0)
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, printing ? r::sDruckFehler : r::sGrafikFehler);
        if (result == 3) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, noData);
    }
    return done;
}

}  // namespace auftragreport
