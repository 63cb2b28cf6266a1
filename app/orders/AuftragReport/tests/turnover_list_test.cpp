// The daily turnover list of posted invoices: by day every day is a group
// on a page of its own, titled with the day; by month one group; a range
// without turnover says so and the dialog comes again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragReport/tests/journal_test.h"
#include "AuftragReport/turnover_chart.h"
#include "AuftragReport/turnover_list.h"
#include "dlg/dlg_driver.h"
#include "ids/AuftragReport.h"

namespace ordrep_turnover_list {
namespace {

namespace r = ids::AuftragReport;

class TurnoverList : public auftragreport::test::JournalTest {};

TEST_F(TurnoverList, GroupsByDayOrByMonth)
{
    // One invoice on the first day and two on the second: the second day has to merge two
    // documents into one group.
    postedInvoice(1, day(1));
    postedInvoice(2, day(2));
    postedInvoice(3, day(2));
    const std::string month = auftragreport::DateGroupTitle(day(1), true);
    // First and last space coincide, so the month title has at most one. A leading day number such
    // as "1. " would bring a second.
    EXPECT_EQ(month.find(' '), month.rfind(' ')) << month;

    // The selection holds the first day, the last day, the monthly switch and the currency, in
    // that order.
    EXPECT_EQ(auftragreport::PrintTurnoverList(window(), {day(1), day(2), false, -1}), 1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"1. " + month, "2. " + month}));
    EXPECT_TRUE(printedPages()[1].hasBlock(7)) << "each group closes with its totals";

    // The same range by month gives one title, since both days lie in the same month.
    EXPECT_EQ(auftragreport::PrintTurnoverList(window(), {day(1), day(2), true, -1}), 1);
    EXPECT_EQ(titles(), std::vector<std::string>{month});
    // Both bounds are the second day, so this finds turnover only if the upper bound is inclusive.
    EXPECT_EQ(auftragreport::PrintTurnoverList(window(), {day(2), day(2), true, -1}), 1) << "the last day counts";

    // 3 is the answer for a range without turnover, distinct from the 1 of a print.
    EXPECT_EQ(auftragreport::PrintTurnoverList(window(), {day(3), day(3), false, -1}), 3);
}

TEST_F(TurnoverList, ARangeWithoutTurnoverKeepsTheDialog)
{
    postedInvoice(1, day(2));
    int runs = 0;
    // Queues the script for one showing of the dialog. The arguments are captured by value because
    // the script runs after this lambda has returned; runs is captured by reference to count
    // across all showings.
    const auto range = [&](const char* from, const char* to, bool print) {
        qvx::ScriptDialog("TagesUmsatz", [=, &runs](qvx::DlgDriver& dlg) {
            ++runs;
            EXPECT_TRUE(dlg.enter(r::itTuVon, from) && dlg.enter(r::itTuBis, to)) << dlg.error();
            EXPECT_TRUE(print ? dlg.ok() : dlg.cancel());
        });
    };
    range("01.01.1991", "31.12.1991", true);
    // The lower bound lies after the upper one. Such a range is treated like one without turnover,
    // with the same message.
    range("31.12.2099", "01.01.1991", true);
    // The third showing cancels, which ends the repetition and makes the command answer 0.
    range("", "", false);
    EXPECT_EQ(TUListeCommand(window()), 0);
    EXPECT_EQ(runs, 3);
    // One message for each of the two confirmed ranges, none for the cancelled showing.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Keine Umsätze im angegebenen Zeitraum",
                                                 "Keine Umsätze im angegebenen Zeitraum"}));
}

// The chart's points: the invoices' net and gross per day (the turnover)
// or the orders' per month (the intake); a range without documents shows
// no chart.
TEST_F(TurnoverList, ChartPointsPerDayOrMonth)
{
    postedInvoice(1, day(1));
    postedInvoice(2, day(2));
    postedInvoice(3, day(2));
    using auftragreport::ChartVariant;
    // Flattens each point to "label net gross", so that whole series compare as plain strings.
    const auto text = [&](const auftragreport::DateGroupSelection& s, ChartVariant v) {
        std::vector<std::string> out;
        for (const auto& p : auftragreport::DateGroupChartPoints(window(), s, v))
            out.push_back(p.label + " " + p.net.ToStr(2, 0) + " " + p.gross.ToStr(2, 0));
        return out;
    };
    char first[16] = "", second[16] = "";
    const tagKDATE one = day(1), two = day(2);
    DateToStr(&one, first);
    DateToStr(&two, second);
    // 62,50 is the net of both invoices of the second day, merged into one point.
    EXPECT_EQ(text({day(1), day(2), false, -1}, ChartVariant::Turnover),
              (std::vector<std::string>{std::string(first) + " 12,50 14,88", std::string(second) + " 62,50 74,38"}));
    const std::string month = auftragreport::DateGroupTitle(day(1), true);
    // The gross 89,26 is 14,88 + 74,38: amounts already rounded are added, tax is not worked out
    // again on the 75,00.
    EXPECT_EQ(text({day(1), day(2), true, -1}, ChartVariant::Intake),
              std::vector<std::string>{month + " 75,00 89,26"});

    // One script is enough, because the second call finds no points and returns 3 before it opens
    // a dialog.
    qvx::ScriptDialog("GrafikDlg", [](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.cancel()); });
    EXPECT_EQ(auftragreport::ShowDateGroupChart(window(), {day(1), day(2), false, -1}, ChartVariant::Turnover), 1);
    EXPECT_EQ(auftragreport::ShowDateGroupChart(window(), {day(3), day(3), false, -1}, ChartVariant::Intake), 3);
}

}  // namespace
}  // namespace ordrep_turnover_list
