// The ledger constants and the ledger information items.
#include <gtest/gtest.h>

#include <cstring>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/tests/closing_support.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

// Tests start without a constants record and call storeConstants when they need one, so the
// answers before and after it can be compared.
class LedgerConstantsTest : public ClosingTest {
protected:
    // Stores the constants record with a few settings.
    void storeConstants(const char* pattern = "")
    {
        // Filled from a new record and not from the stored one, so a setting not named here keeps
        // the value that CreateRecord gives it.
        qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        ASSERT_TRUE(r);
        const LONG one = 1, zero = 0;
        const tagCY maxSkonto = Currency(3).Cy(), sum = Currency(100).Cy();
        SetFieldValue(r.get(), f::FKFibuManInclExcl, &one);
        SetFieldValue(r.get(), f::FKFibuManWaehrung, &zero);
        SetFieldValue(r.get(), f::FKFibuShowOp, &one);
        SetFieldValue(r.get(), f::FKFibuMaxSkonto, &maxSkonto);
        SetFieldValue(r.get(), f::AufwKto, "S230000");
        SetFieldValue(r.get(), f::FKZession, &one);
        SetFieldValue(r.get(), f::FKFibuKontrollSumKz, pattern);
        SetFieldValue(r.get(), f::FKFibuKontrollSumme, &sum);
        ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), r.get()));
    }
    LONG number(LONG year, int item, LONG start = -7)
    {
        // The start value shows whether the item was answered: -7 left in place with result 0
        // means no answer, while 0 with result 1 is a genuine zero. Each call overwrites result_,
        // so check it before the next one.
        LONG value = start;
        result_ = ktfibu::LedgerInfo(window(), year, item, &value);
        return value;
    }
    LONG result_ = 0;
};

TEST_F(LedgerConstantsTest, ItemsFromHeaderConstantsAndCompany)
{
    EXPECT_EQ(number(kYear, 4), -7);  // no constants record yet
    EXPECT_EQ(result_, 0);
    storeConstants();
    struct Case {
        LONG year;
        int item;
        LONG value, result;
    } const cases[] = {
        {kYear, 1, kClosedThrough, 1},
        {1999, 1, -7, 0},
        {kYear, 4, 1, 1},
        {kYear, 9, -7, 0},
        {kYear, 12, -7, 0},
        {kYear, 24, -7, 0},
        {kYear, 35, 1, 1},
        {kYear, 36, 0, 1},
        {kYear, 40, 1, 1},
        {2000, 31, 1, 1},
        {kYear, 31, 0, 1},
        {kYear, 0, -7, 0},
        {kYear, 44, -7, 0},
        {1999, 34, kLedgerCurrency, 1},
        {kYear, 3, 0, 1},
    };
    // Some items depend on the year: item 1 has no answer for 1999 and item 31 changes from 1 in
    // 2000 to 0 in kYear. Item 34 is answered even for 1999.
    for (const Case& c : cases) {
        EXPECT_EQ(number(c.year, c.item), c.value) << c.item << " " << c.year;
        EXPECT_EQ(result_, c.result) << c.item << " " << c.year;
    }
    tagCY rate{};
    // LedgerInfo writes through an untyped pointer, so the caller must pass a variable that fits
    // the item: a LONG above, an amount here, a character buffer for the account below.
    EXPECT_EQ(ktfibu::LedgerInfo(window(), kYear, ktfibu::kInfoMaxDiscount, &rate), 1);
    EXPECT_EQ(Text(Currency(rate)), "3,00");
    char account[9] = {};
    EXPECT_EQ(ktfibu::LedgerInfo(window(), kYear, 18, account), 1);
    EXPECT_STREQ(account, "S230000");
    // Item 26 fills the buffer from the fixed accounts but answers 0.
    qvx::RecordPtr fixed(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sFestKto", 1));
    const LONG fromYear = 0;
    SetFieldValue(fixed.get(), f::FestJahr, &fromYear);
    // The key must be set before the search, and the row found before it is changed and updated.
    // The row of year 0 then supplies the account asked for under kYear.
    ASSERT_TRUE(dbFind(fixed.get(), f::FestJahr));
    SetFieldValue(fixed.get(), f::FestSammelUStStat, "S199000");
    ASSERT_TRUE(dbUpdate(fixed.get(), f::FestJahr));
    EXPECT_EQ(ktfibu::LedgerInfo(window(), kYear, ktfibu::kInfoStatisticsAccount, account), 0);
    EXPECT_STREQ(account, "S199000");
}

TEST_F(LedgerConstantsTest, DecliningRateByItsValidityDate)
{
    qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
    ASSERT_TRUE(r);
    const tagKDATE dates[] = {Date(1, 1, 1998), Date(1, 1, 2001)};
    const tagCY rates[] = {Currency(30).Cy(), Currency(20).Cy()};
    // Row i pairs a date with its rate: 30 from 1.1.1998 and 20 from 1.1.2001. On 15.3.2001 both
    // dates have passed and the later one wins, giving 20.
    for (int i = 0; i < 2; ++i) {
        SetVectorFieldValue(r.get(), f::FKAnbuDegrPDate, i, &dates[i]);
        SetVectorFieldValue(r.get(), f::FKAnbuDegrP, i, &rates[i]);
    }
    ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), r.get()));
    tagCY rate = Currency(99).Cy();
    EXPECT_EQ(AnbuGetInfo(window(), 1, Date(15, 3, 2001), &rate), 1);
    EXPECT_EQ(Text(Currency(rate)), "20,00");
    rate = Currency(99).Cy();
    // The day lies before the first date, so no rate applies. The call still answers 1 and leaves
    // the 99 alone, so a caller has to preset the rate.
    EXPECT_EQ(AnbuGetInfo(window(), 1, Date(31, 12, 1997), &rate), 1);
    EXPECT_EQ(Text(Currency(rate)), "99,00");
    EXPECT_EQ(AnbuGetInfo(window(), 2, Date(15, 3, 2001), &rate), 0);
}

TEST_F(LedgerConstantsTest, ControlSumAddsOnlyAccountsOfItsPattern)
{
    storeConstants("K");
    tagCY amount = Currency(5).Cy();
    // The amount goes in as the addend and comes back as the sum: 100 + 5 = 105.
    EXPECT_EQ(FibuUpdateKontrollSumme(window(), kSupplier, &amount), 1);
    EXPECT_EQ(Text(Currency(amount)), "105,00");
    amount = Currency(7).Cy();
    EXPECT_EQ(FibuUpdateKontrollSumme(window(), kCustomer, &amount), 0);
    // An account outside the pattern adds nothing, yet its 7 is still replaced by the current sum.
    EXPECT_EQ(Text(Currency(amount)), "105,00");
    // Case is ignored, "?" stands for one character and the pattern covers only the start: k, ?,
    // 0, 0 fit K, 0, 0, 0 and the rest is free. A pattern longer than the account does not match.
    EXPECT_TRUE(ktfibu::MatchesControlPattern("K000001", "k?00"));
    EXPECT_FALSE(ktfibu::MatchesControlPattern("K1", "K10"));
}

TEST_F(LedgerConstantsTest, LastPostingAndPostingDate)
{
    DWORD nr = 9;
    std::string beleg = "x";
    // Null is accepted for outputs that are not wanted. When nothing is found the others are
    // cleared, which the preset 9 and "x" make visible.
    EXPECT_EQ(FibuGetLast(window(), &nr, nullptr, &beleg, nullptr, FALSE), 0);
    EXPECT_EQ(nr, 0u);
    EXPECT_EQ(beleg, "");
    StorePosting(window(), 4, Period(6), kBank, "auto", "B4");
    // TRUE restricts the search to manual postings, so the one stored by "auto" is passed over;
    // with FALSE it is found.
    EXPECT_EQ(FibuGetLast(window(), &nr, nullptr, &beleg, nullptr, TRUE), 0);  // none manual
    PERIODE period = 0;
    EXPECT_EQ(FibuGetLast(window(), &nr, &period, &beleg, nullptr, FALSE), 1);
    EXPECT_EQ(nr, 4u);
    EXPECT_EQ(period, Period(6));
    EXPECT_EQ(beleg, "B4");

    tagKDATE today{}, date{};
    GetCurDate(&today);
    FibuGetBuchDatum(window(), &date);  // no global posting date: today
    EXPECT_EQ(DateCmp(&date, &today), 0);
    // Day, month and year are checked by range and not against the calendar, so 31 February
    // passes. Day 0, month 0 and the year 1900 do not.
    EXPECT_TRUE(ktfibu::PlausiblePostingDate(Date(31, 2, 2001)));
    for (const tagKDATE& wrong : {Date(1, 1, 1900), Date(1, 0, 2001), Date(0, 5, 2001), Date(1, 13, 2100)})
        EXPECT_FALSE(ktfibu::PlausiblePostingDate(wrong)) << int{wrong.day} << "." << int{wrong.month};
}

TEST_F(LedgerConstantsTest, StartAsksForAYearWhenNoneIsOpen)
{
    EXPECT_EQ(FibuInit(window()), 1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(CountRows(window(), "$sFibuK"), 1);  // created on the first start
    // Both years are marked as deleted so that no open one remains and FibuInit has to ask.
    // Answering No makes it return 0.
    for (LONG year : {kPreviousYear, kYear}) {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
        SetFieldValue(r.get(), k::FKopfBuchJahr, &year);
        ASSERT_TRUE(dbFind(r.get(), k::FKopfBuchJahr));
        const LONG mark = 1;
        SetFieldValue(r.get(), k::FKopfIsDeleted, &mark);
        ASSERT_TRUE(dbUpdate(r.get(), k::FKopfBuchJahr));
    }
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(FibuInit(window()), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Es ist kein offenes Buchungsjahr vorhanden."), std::string::npos);
}

}  // namespace
}  // namespace ledger::test
