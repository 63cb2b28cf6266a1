// The checks of an asset's movements: which row a table of movements is
// refused at, and with which message.
#include <gtest/gtest.h>

#include "BuchhaltMain/asset_history_checks.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"

namespace {

using namespace buchhaltmain;
namespace m = ids::BuchhaltMain;
namespace k = ids::KtrWin;

// Fiscal year = calendar year: the period of a date is its month.
HistoryRow Row(int kind, int day, int month, int year)
{
    HistoryRow row;
    row.kind = kind;
    row.date = tagKDATE{static_cast<BYTE>(day), static_cast<BYTE>(month), static_cast<WORD>(year)};
    row.period = MakePeriode(static_cast<unsigned>(month), static_cast<unsigned>(year));
    // An amount other than zero keeps the check for an empty amount quiet; a case about a missing
    // amount has to clear it.
    row.amount = Currency(100);
    return row;
}

// Works on its own copy of the row and adds the fields that changes of useful life (life) and
// transfers (account) are judged by.
HistoryRow With(HistoryRow row, LONG life, const char* account = "")
{
    row.life = life;
    row.account = account;
    return row;
}

// A linear machine bought on 2001-03-01 for five years.
HistoryAsset Machine()
{
    HistoryAsset a;
    a.acquired = tagKDATE{1, 3, 2001};
    a.acquiredPeriod = MakePeriode(3, 2001);
    // Five years are 60 periods, from March 2001 to February 2006 inclusive; 1 March 2006 is thus
    // the first day after the end of life.
    a.endPeriod = MakePeriode(2, 2006);
    a.life = 5;
    a.account = "S050000";
    return a;
}

// A partial disposal taking from the addition of that day.
HistoryRow Partial(int day, int month, int year, tagKDATE addition)
{
    HistoryRow row = Row(kPartialDisposal, day, month, year);
    // The text is the same in every case, so the differing results for partial disposals come from
    // the day set below and the other rows.
    row.additionDate = "genannt";
    row.additionDay = addition;
    return row;
}

// Puts the acquisition of 1 March 2001 in front, matching Machine(). The rows of a case therefore
// start at index 1, and the row numbers in the expected refusals count that way.
std::vector<HistoryRow> Rows(std::vector<HistoryRow> movements)
{
    movements.insert(movements.begin(), Row(kAddition, 1, 3, 2001));
    return movements;
}

TEST(AssetHistoryChecks, RefusalsNameTheRowAndTheMessage)
{
    struct Case {
        const char* what;
        std::vector<HistoryRow> rows;
        std::optional<HistoryRefusal> expected;
    };
    // An expected refusal holds the message, the row index and the field at fault; nullopt means
    // that the table passes. Cases come in pairs around a limit: on 1 March 2006 a write-up is
    // refused but a sale passes, and two write-ups pass in March and April 2002 but not both in
    // March.
    const Case cases[] = {
        {"a row after a sale", Rows({Row(kSale, 1, 6, 2002), Row(kWriteUp, 1, 7, 2002)}),
         HistoryRefusal{m::sDatumNichtZulaessig, 2, k::sHistDatum}},
        {"before the acquisition period", Rows({Row(kWriteUp, 1, 1, 2001)}),
         HistoryRefusal{m::sDatumNichtZulaessig, 1, k::sHistDatum}},
        {"after the end of life", Rows({Row(kWriteUp, 1, 3, 2006)}),
         HistoryRefusal{m::sDatumNichtZulaessig, 1, k::sHistDatum}},
        {"a sale after the end of life passes", Rows({Row(kSale, 1, 3, 2006)}), std::nullopt},
        {"switch to linear under linear", Rows({With(Row(kSwitchLinear, 1, 1, 2002), 0)}),
         HistoryRefusal{m::sTypNichtZulaessig, 1, k::sHistVorgang}},
        {"takeover of a new asset", Rows({Row(kTakeover, 1, 1, 2002)}),
         HistoryRefusal{m::sUebernahmeNichtSinnvoll, 1, k::sHistVorgang}},
        {"a sale without amount", Rows({[] { auto r = Row(kSale, 1, 6, 2002); r.amount = Currency(); return r; }()}),
         HistoryRefusal{m::sFeldLeer, 1, k::sHistWert}},
        {"a partial disposal from the acquisition passes", Rows({Partial(1, 6, 2002, {1, 3, 2001})}), std::nullopt},
        {"a partial disposal from an addition passes",
         Rows({Row(kAddition, 1, 4, 2002), Partial(1, 6, 2002, {1, 4, 2002})}), std::nullopt},
        {"a partial disposal from a day without addition", Rows({Partial(1, 6, 2002, {2, 3, 2001})}),
         HistoryRefusal{m::sZugangUnbekannt, 1, k::sHistDatumZu}},
        {"a partial disposal from a later addition",
         Rows({Partial(1, 6, 2002, {1, 7, 2002}), Row(kAddition, 1, 7, 2002)}),
         HistoryRefusal{m::sZugangUnbekannt, 1, k::sHistDatumZu}},
        {"useful life in the acquisition year", Rows({With(Row(kUsefulLife, 1, 9, 2001), 7)}),
         HistoryRefusal{m::sNichtImAnschaffungsjahr, 1, k::sHistVorgang}},
        {"useful life unchanged", Rows({With(Row(kUsefulLife, 1, 9, 2002), 5)}),
         HistoryRefusal{m::sNutzungsdauerStimmt, 1, k::sHistND}},
        {"transfer to the asset account", Rows({With(Row(kTransfer, 1, 9, 2002), 0, "s050000")}),
         HistoryRefusal{m::sAnlagekontoStimmt, 1, k::sHistKonto}},
        {"write-ups in two periods of a year pass",
         Rows({Row(kWriteUp, 1, 3, 2002), Row(kWriteUp, 1, 4, 2002), Row(kUnscheduled, 2, 4, 2002)}), std::nullopt},
        {"two write-ups in one period", Rows({Row(kWriteUp, 1, 3, 2002), Row(kWriteUp, 9, 3, 2002)}),
         HistoryRefusal{m::sBewegungDoppelt, 2, k::sHistVorgang}},
        {"a closed year is not tested",
         Rows({[] { auto r = Row(kWriteUp, 1, 1, 2001); r.closedYear = true; return r; }()}), std::nullopt},
    };
    // The expectation does not stop the loop, so all cases run and a failing one is named by its
    // text.
    for (const Case& c : cases) EXPECT_EQ(CheckHistory(c.rows, Machine()), c.expected) << c.what;
}

// Sales are compared by year, not by period as write-ups are: June and August 2002 clash at the
// later row, index 2, while June 2002 and August 2003 do not. HistoryTwice is called directly
// because it is only one part of what can refuse a row after a sale.
TEST(AssetHistoryChecks, SecondSaleOfAYearIsAMovementEnteredTwice)
{
    const auto rows = Rows({Row(kSale, 1, 6, 2002), Row(kSale, 1, 8, 2002)});
    EXPECT_EQ(HistoryTwice(rows, Machine()), (HistoryRefusal{m::sBewegungDoppelt, 2, k::sHistVorgang}));
    EXPECT_EQ(HistoryTwice(Rows({Row(kSale, 1, 6, 2002), Row(kSale, 1, 8, 2003)}), Machine()), std::nullopt);
}

TEST(AssetHistoryChecks, PostedYearsDecideWhichDatesAreAllowed)
{
    HistoryAsset a = Machine();
    // Period 13 lies behind the twelve months, so all of 2002 counts as posted: May 2002 is
    // refused and May 2003 allowed.
    a.lastPosted = MakePeriode(13, 2002);
    EXPECT_TRUE(HistoryNonsense(Rows({Row(kWriteUp, 1, 5, 2002)}), a));
    EXPECT_FALSE(HistoryNonsense(Rows({Row(kWriteUp, 1, 5, 2003)}), a));
    // Once the asset is posted up to its end of life, even a later sale is refused, which passes
    // in the table of cases above where nothing is set as posted.
    a.lastPosted = a.endPeriod;
    EXPECT_TRUE(HistoryNonsense(Rows({Row(kSale, 1, 5, 2007)}), a));
}

}  // namespace
