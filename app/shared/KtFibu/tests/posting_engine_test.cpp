// The posting engine: opening and closing with its transaction, its errors,
// and the posting header and lines with their balances.
#include "KtFibu/postings/posting_engine.h"

#include <gtest/gtest.h>

#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/tests/posting_support.h"
#include "db/connection.h"
#include "utils/progress.h"

namespace {

using namespace ledger::test;
using ktfibu::CBuchungsAutomat;
namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

const tagKDATE kVoucherDate = Date(15, 3, kYear);

// The engine with its state open to the tests.
class Engine : public CBuchungsAutomat {
public:
    using CBuchungsAutomat::cashBasis_;
    using CBuchungsAutomat::cashBasisInput_;
    using CBuchungsAutomat::cashBasisOutput_;
    using CBuchungsAutomat::collectiveAccount_;
    using CBuchungsAutomat::counterAccount_;
    using CBuchungsAutomat::creditTotal_;
    using CBuchungsAutomat::debitTotal_;
    using CBuchungsAutomat::headerSideDebit_;
    using CBuchungsAutomat::netPots_;
    using CBuchungsAutomat::netTotal_;
    using CBuchungsAutomat::pendingBalances_;
    using CBuchungsAutomat::roundingAccount_;
    using CBuchungsAutomat::SetError;
    using CBuchungsAutomat::taxPots_;
    using CBuchungsAutomat::taxTotal_;
    using CBuchungsAutomat::voucherCreditTotal_;
    using CBuchungsAutomat::voucherDebitTotal_;
    using CBuchungsAutomat::voucherTaxPots_;
    using CBuchungsAutomat::WriteNebenSatz;
    using CBuchungsAutomat::writtenCreditTotal_;
    using CBuchungsAutomat::writtenDebitTotal_;

    tagWUXRECORD* header() const { return bBuchung_; }
    tagWUXRECORD* generalAccounts() const { return sSachKto_; }
    // What a successful end of the posting leaves: its header stored, no
    // posting open.
    void markEnded()
    {
        EXPECT_TRUE(dbStore(bBuchung_, f::BuchBuchungsNr));
        idle_ = true;
    }
};

class PostingEngineTest : public PostingTest {
protected:
    // Opens the engine and begins a posting in the given period.
    DWORD begin(Engine& e, const char* konto, char stArt = 'U', char stSeite = 'H', unsigned period = 3, int opArt = 0,
                int svBuchung = 0, int waehrung = -1)
    {
        if (!e.GetWindow()) {
            EXPECT_TRUE(e.Open(window(), ktfibu::kBuchAutoSteuer));
        }
        EXPECT_TRUE(e.BeginBuchung(Period(period), opArt, konto, "RE-1", kVoucherDate, "Rechnung Kunde", stArt, stSeite,
                                   1, waehrung, false, svBuchung, 77))
            << e.GetErrorText();
        DWORD number = 0;
        GetFieldValue(e.header(), f::BuchBuchungsNr, &number);
        return number;
    }
    // The invoice's lines: 119.00 to the customer, 100.00 revenue with 19.00
    // output tax.
    void invoiceLines(Engine& e)
    {
        EXPECT_TRUE(e.AddZeile(kCustomer, kRevenue, Amount(119), Currency(), 0, Currency(), 1)) << e.GetErrorText();
        EXPECT_TRUE(e.AddZeile(kRevenue, kCustomer, Currency(), Amount(100), kKeyOutput19, Amount(19), 1))
            << e.GetErrorText();
    }
};

// The fixture checks itself: what the postings below rely on is there.
TEST_F(PostingEngineTest, FixtureIsReadyToPost)
{
    char rounding[16] = "";
    EXPECT_GT(GetFestKto(window(), nullptr, ktfibu::kFestRundung, rounding, kYear), 0);
    EXPECT_STREQ(rounding, kRounding);
    std::string collective;
    EXPECT_EQ(GetPersSammelKonto(window(), nullptr, nullptr, kCustomer, &collective), 1);
    EXPECT_EQ(collective, kReceivables);
    EXPECT_EQ(GetPersSammelKonto(window(), nullptr, nullptr, kSupplier, &collective), 1);
    EXPECT_EQ(collective, kPayables);
    Currency rate;
    std::string tax;
    EXPECT_EQ(GetStTab(window(), ktfibu::kOutputTax, kKeyOutput19, &kVoucherDate, &rate, &tax, nullptr, nullptr,
                       nullptr, nullptr, 0),
              1);
    EXPECT_EQ(rate, Currency(19));
    EXPECT_EQ(tax, kOutputTaxAccount);
    EXPECT_FALSE(ReadBalance(window(), kBank, Period(1)).exists);
    EXPECT_EQ(ReadHeader(window(), 1).number, 0u);
    EXPECT_TRUE(ReadLines(window(), 1).empty());
    EXPECT_FALSE(ReadItem(window(), kCustomer, "RE1").exists);
    EXPECT_TRUE(ReadMovements(window(), kCustomer, "RE1").empty());
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
}

// The number is known from the start (the lines carry it); the header is
// stored whole when the posting ends, with what BeginBuchung set.
TEST_F(PostingEngineTest, BeginTakesTheNumberAndEndStoresTheHeader)
{
    Engine e;
    const DWORD number = begin(e, kCustomer, 'U', 'H', 3, 3);
    ASSERT_GT(number, 0u);
    EXPECT_EQ(e.collectiveAccount_, kReceivables);
    EXPECT_EQ(e.roundingAccount_, kRounding);
    EXPECT_TRUE(e.ExistsBuchung(number));
    invoiceLines(e);
    ASSERT_EQ(e.EndBuchung(), number) << e.GetErrorText();
    const HeaderRow h = ReadHeader(window(), number);
    EXPECT_EQ(h.number, number);
    EXPECT_EQ(h.period, Period(3));
    EXPECT_EQ(h.konto, kCustomer);
    EXPECT_EQ(h.opArt, 3);
    EXPECT_EQ(h.belegNr, "RE-1");
    EXPECT_EQ(h.text, "Rechnung Kunde");
    EXPECT_EQ(h.stArt, 'U');
    EXPECT_EQ(h.stSeite, 'H');
    EXPECT_EQ(h.flag, 1u);
    EXPECT_EQ(h.paramEx, 77u);
    EXPECT_EQ(h.belegWaehrung, kLedgerCurrency);
    EXPECT_EQ(h.waehrung, kLedgerCurrency);
    EXPECT_EQ(Text(h.brutto), "119,00");
    // The next posting takes the next number; it is never ended: committing
    // rolls back both.
    EXPECT_EQ(begin(e, kCustomer), number + 1);
    EXPECT_FALSE(e.Close(true));
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
}

// Which periods of the year may still be posted, and the text of a refusal.
TEST_F(PostingEngineTest, BeginRefusesClosedAndPrintedPeriods)
{
    struct Case {
        LONG closed, journal, sheets;
        unsigned period;
        int error;
    };
    for (const Case& c : {Case{2, 0, 0, 3, 0}, Case{3, 0, 0, 3, ktfibu::kErrPeriodClosed}, Case{0, 3, 0, 3, 0},
                          Case{0, 4, 0, 3, ktfibu::kErrJournalPrinted}, Case{0, 0, 3, 3, 0},
                          Case{0, 0, 4, 3, ktfibu::kErrSheetsPrinted}, Case{0, 0, 0, 13, 0}}) {
        SCOPED_TRACE(testing::Message() << c.closed << "/" << c.journal << "/" << c.sheets << " period " << c.period);
        storeYear(kYear, c.closed, c.journal, c.sheets);
        Engine e;
        ASSERT_TRUE(e.Open(window(), 0));
        EXPECT_EQ(e.BeginBuchung(Period(c.period), 0, kBank, "", kVoucherDate, "", '-', '-', 1, -1, false, 0, 0),
                  c.error == 0);
        EXPECT_EQ(e.GetErrorCode(), c.error);
        EXPECT_EQ(e.Close(true), c.error != 0);  // a refused posting writes nothing; an accepted one stays open
        EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
    }
    Engine e;
    ASSERT_TRUE(e.Open(window(), 0));
    EXPECT_FALSE(e.BeginBuchung(MakePeriode(1, 2002), 0, kBank, "", kVoucherDate, "", '-', '-', 1, -1, false, 0, 0));
    EXPECT_EQ(e.GetErrorCode(), ktfibu::kErrYearMissing);
    storeYear(kYear, 3);
    EXPECT_FALSE(e.BeginBuchung(Period(2), 0, kBank, "", kVoucherDate, "", '-', '-', 1, -1, false, 0, 0));
    EXPECT_EQ(e.GetErrorText(), "Buchung Fehler Nr 50\nDie zu bebuchende Periode ist bereits abgeschlossen");
}

TEST_F(PostingEngineTest, BeginNeedsTheAccountAndACollectiveAccount)
{
    storePerson("D000002", 'D', 7);  // group 7 has no key description
    masterdata::test::StoreKey(window(), {2, 8, "Ausland", 0, false, "S160099"});
    storePerson("K000008", 'K', 8);  // its group names a missing account
    struct Case {
        const char* konto;
        int error;
        const char* detail;
    };
    for (const Case& c :
         {Case{"S999999", ktfibu::kErrPersonAccountMissing, "S999999"},
          Case{"D999999", ktfibu::kErrPersonAccountMissing, "D999999"}, Case{"", ktfibu::kErrPersonAccountMissing, ""},
          Case{"D000002", ktfibu::kErrPersSammelKonto, ""}, Case{"K000008", ktfibu::kErrPersSammelKonto, "S160099"}}) {
        SCOPED_TRACE(c.konto);
        Engine e;
        ASSERT_TRUE(e.Open(window(), 0));
        EXPECT_FALSE(e.BeginBuchung(Period(3), 0, c.konto, "", kVoucherDate, "", '-', '-', 1, -1, false, 0, 0));
        EXPECT_EQ(e.GetErrorCode(), c.error);
        EXPECT_EQ(e.GetErrorDetail(), c.detail);
        EXPECT_TRUE(e.Close(true));  // nothing was begun
    }
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
}

// One handle posts for persons of several groups: each line of a person
// goes to its group's collective account, also where a customer's and a
// supplier's group have the same number and for the next person of a group
// the handle looked up already.
TEST_F(PostingEngineTest, PersonsPostToTheirGroupsCollectiveAccounts)
{
    masterdata::test::StoreKey(window(), {1, 5, "Ausland", 0, false, kPayables});
    storePerson("D000005", 'D', 5);
    storePerson("D000006", 'D', 1);
    Engine e;
    for (const auto& [konto, collective] : {std::pair{"D000005", kPayables},
                                            {kCustomer, kReceivables},
                                            {kSupplier, kPayables},
                                            {"D000006", kReceivables},
                                            {"D000005", kPayables}}) {
        SCOPED_TRACE(konto);
        const DWORD number = begin(e, konto);
        EXPECT_TRUE(e.AddZeile(konto, kRevenue, Amount(100), Currency(), 0, Currency(), 1)) << e.GetErrorText();
        EXPECT_TRUE(e.AddZeile(kRevenue, konto, Currency(), Amount(100), 0, Currency(), 1)) << e.GetErrorText();
        ASSERT_EQ(e.EndBuchung(), number) << e.GetErrorText();
        const std::vector<LineRow> lines = ReadLines(window(), number);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].konto, collective);
    }
    EXPECT_TRUE(e.Close(true));
}

// The accounts a handle found are kept for the next handle while the
// persons, general accounts and groups are as it left them: whatever
// changed in between, through the window's connection or another one, the
// next handle's lines go to the collective account the tables give then,
// and its errors are those of a first look-up. "level": the change is made
// in a level rolled back inside the handle before, ahead of its first
// posting, whose person went to the collective account of the change.
TEST_F(PostingEngineTest, NextHandleSeesPersonsAndGroupsChangedInBetween)
{
    masterdata::test::StoreKey(window(), {1, 5, "Ausland", 0, false, kPayables});
    storePerson("D000006", 'D', 1);
    const std::string person = " WHERE PersKtoNummer = 'D000006'";
    struct Case {
        const char* change;  // SQL between the handles, "" for none
        const char* where;   // "window", "other" (another connection) or "level"
        const char* collective;
        int error;
    };
    for (const Case& c : {
             Case{"", "window", kReceivables, 0},
             Case{"", "window", kReceivables, 0},
             Case{"UPDATE sPersKto SET PersKtoGruppe = 5", "window", kPayables, 0},
             Case{"UPDATE sPersKto SET PersKtoGruppe = 1", "other", kReceivables, 0},
             Case{"UPDATE sPersKto SET PersKtoGruppe = 5", "level", kReceivables, 0},
             Case{"UPDATE sPersKto SET PersKtoGruppe = 5", "other", kPayables, 0},
             Case{"UPDATE sSchlbez SET SchlbezSammelKonto = 'S999999' WHERE SchlbezTyp = 1 AND SchlbezNr = 5", "other",
                  "", ktfibu::kErrPersSammelKonto},
             Case{"DELETE FROM sPersKto", "window", "", ktfibu::kErrPersonAccountMissing},
         }) {
        std::string sql = c.change;
        if (sql.starts_with("UPDATE sPersKto") || sql.starts_with("DELETE FROM sPersKto")) sql += person;
        SCOPED_TRACE(testing::Message() << c.where << ": " << sql);
        const std::string where = c.where;
        if (!sql.empty() && where == "window") {
            ASSERT_TRUE(dbCommandSQL(window(), sql.c_str()));
        }
        if (!sql.empty() && where == "other") {
            const auto other = qvx::db::Connection::open(company().companyFile(), false);
            other->exec(sql);
            EXPECT_EQ(other->changes(), 1);
        }
        if (where == "level") {
            Engine before;
            ASSERT_TRUE(before.Open(window(), 0));
            ASSERT_TRUE(dbBeginTrans(window()));
            ASSERT_TRUE(dbCommandSQL(window(), sql.c_str()));
            const DWORD number = begin(before, "D000006");
            EXPECT_TRUE(before.AddZeile("D000006", kRevenue, Amount(1), Currency(), 0, Currency(), 1));
            EXPECT_TRUE(before.AddZeile(kRevenue, "D000006", Currency(), Amount(1), 0, Currency(), 1));
            ASSERT_EQ(before.EndBuchung(), number) << before.GetErrorText();
            EXPECT_EQ(ReadLines(window(), number).at(0).konto, kPayables);
            ASSERT_TRUE(dbAbortTrans(window()));
            EXPECT_TRUE(before.Close(true)) << before.GetErrorText();
        }
        Engine e;
        ASSERT_TRUE(e.Open(window(), 0));
        const bool begun =
            e.BeginBuchung(Period(3), 0, "D000006", "RE-1", kVoucherDate, "Rechnung", '-', '-', 1, -1, false, 0, 0);
        EXPECT_EQ(e.GetErrorCode(), c.error);
        if (begun) {
            EXPECT_TRUE(e.AddZeile("D000006", kRevenue, Amount(100), Currency(), 0, Currency(), 1));
            EXPECT_TRUE(e.AddZeile(kRevenue, "D000006", Currency(), Amount(100), 0, Currency(), 1));
            const DWORD number = e.EndBuchung();
            EXPECT_NE(number, 0u) << e.GetErrorText();
            EXPECT_EQ(ReadLines(window(), number).at(0).konto, c.collective);
        }
        EXPECT_EQ(begun, c.error == 0);
        EXPECT_TRUE(e.Close(true)) << e.GetErrorText();
    }
}

// An invoice's lines: the customer's line goes to the collective account,
// the totals and pots follow the tax side, the balances every line.
TEST_F(PostingEngineTest, LinesWriteSubLinesTotalsAndBalances)
{
    Engine e;
    const DWORD number = begin(e, kCustomer);
    invoiceLines(e);
    const std::vector<LineRow> lines = ReadLines(window(), number);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].lfdNr, 1);
    EXPECT_EQ(lines[0].konto, kReceivables);
    EXPECT_EQ(lines[0].gegenKonto, kRevenue);
    EXPECT_EQ(Text(lines[0].soll), "119,00");
    EXPECT_EQ(lines[0].flag, ktfibu::kSubFlagHeaderLine);
    EXPECT_EQ(lines[0].period, Period(3));
    EXPECT_EQ(lines[0].belegWaehrung, kLedgerCurrency);
    EXPECT_EQ(Text(lines[0].belegSoll), "119,00");
    EXPECT_EQ(lines[1].lfdNr, 2);
    EXPECT_EQ(lines[1].konto, kRevenue);
    EXPECT_EQ(lines[1].gegenKonto, kReceivables);  // the customer as counter account
    EXPECT_EQ(Text(lines[1].haben), "100,00");
    EXPECT_EQ(Text(lines[1].steuer), "19,00");
    EXPECT_EQ(lines[1].stSchl, kKeyOutput19);
    EXPECT_EQ(lines[1].flag, 1u);
    EXPECT_EQ(e.counterAccount_, kRevenue);
    EXPECT_EQ(e.headerSideDebit_, 1);
    EXPECT_EQ(Text(e.debitTotal_), "119,00");
    EXPECT_EQ(Text(e.creditTotal_), "119,00");
    EXPECT_EQ(Text(e.voucherDebitTotal_), "119,00");
    EXPECT_EQ(Text(e.voucherCreditTotal_), "119,00");
    EXPECT_EQ(Text(e.taxTotal_), "19,00");
    EXPECT_EQ(Text(e.taxPots_[kKeyOutput19]), "19,00");
    EXPECT_EQ(Text(e.voucherTaxPots_[kKeyOutput19]), "19,00");
    EXPECT_EQ(Text(e.netPots_[kKeyOutput19]), "100,00");
    EXPECT_EQ(Text(e.netTotal_), "100,00");
    EXPECT_EQ(Text(e.writtenDebitTotal_), "119,00");  // the tax line comes with the end
    EXPECT_EQ(Text(e.writtenCreditTotal_), "100,00");
    EXPECT_EQ(Text(BookedBalance(window(), e.pendingBalances_, kReceivables, Period(3)).soll), "119,00");
    EXPECT_EQ(Text(BookedBalance(window(), e.pendingBalances_, kRevenue, Period(3)).haben), "100,00");
    EXPECT_FALSE(
        BookedBalance(window(), e.pendingBalances_, kCustomer, Period(3)).exists);  // booked by the end of the posting
    e.markEnded();
    EXPECT_TRUE(e.Close(true));
    EXPECT_EQ(ReadLines(window(), number).size(), 2u);
}

TEST_F(PostingEngineTest, CounterAccountOfSeveralLinesIsDiverse)
{
    Engine e;
    begin(e, kBank, '-', '-');
    EXPECT_TRUE(e.AddZeile(kBank, nullptr, Amount(300), Currency(), 0, Currency(), 1));
    EXPECT_TRUE(e.AddZeile(kRevenue, kBank, Currency(), Amount(100), 0, Currency(), 1));
    EXPECT_EQ(e.counterAccount_, kRevenue);
    EXPECT_TRUE(e.AddZeile(kRevenue, kBank, Currency(), Amount(100), 0, Currency(), 1));
    EXPECT_EQ(e.counterAccount_, "S DIV");  // the same account twice
    EXPECT_TRUE(e.AddZeile(kRevenue7, kBank, Currency(), Amount(100), 0, Currency(), 1));
    EXPECT_EQ(e.counterAccount_, "S DIV");
    EXPECT_EQ(ReadLines(window(), ReadHeader(window(), 1).number)[0].gegenKonto, "S DIV");  // null counter account
    EXPECT_EQ(Text(e.netTotal_), "0,00");                                                   // no tax kind: no pots
}

// Lines the engine refuses; the first error of the posting is kept.
TEST_F(PostingEngineTest, RefusedLines)
{
    struct Case {
        const char* konto;
        char stSeite;
        int stSchl;
        int error;
        const char* detail;
    };
    for (const Case& c : {Case{kRevenue, 'S', kKeyOutput19, ktfibu::kErrTaxSide, ""},
                          Case{kRevenue, 'H', 100, ktfibu::kErrInvalidTaxKey, ""},
                          Case{kRevenue, 'H', -1, ktfibu::kErrInvalidTaxKey, ""},
                          Case{kSupplier, 'H', kKeyOutput19, ktfibu::kErrPersonSubLine, kSupplier},
                          Case{"S999999", 'H', kKeyOutput19, ktfibu::kErrAccountNotFound, "S999999"},
                          Case{"", 'H', kKeyOutput19, ktfibu::kErrNoAccount, ""}}) {
        SCOPED_TRACE(c.konto);
        Engine e;
        const DWORD number = begin(e, kCustomer, 'U', c.stSeite);
        EXPECT_TRUE(e.AddZeile(kCustomer, kRevenue, Amount(119), Currency(), 0, Currency(), 1));
        EXPECT_FALSE(e.AddZeile(c.konto, kCustomer, Currency(), Amount(100), c.stSchl, Amount(19), 1));
        EXPECT_EQ(e.GetErrorCode(), c.error);
        EXPECT_EQ(e.GetErrorDetail(), c.detail);
        if (c.error == ktfibu::kErrPersonSubLine || c.error == ktfibu::kErrAccountNotFound) {
            EXPECT_EQ(ReadLines(window(), number).size(), 1u);  // nothing written
        }
        e.SetError(ktfibu::kErrNotBalanced, "später");
        EXPECT_EQ(e.GetErrorCode(), c.error);
        EXPECT_EQ(e.GetErrorDetail(), c.detail);
        EXPECT_FALSE(e.Close(true));
    }
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
    EXPECT_EQ(CountRows(window(), "$bBuchSub"), 0);
    EXPECT_EQ(CountRows(window(), "*bSalden"), 0);
}

TEST_F(PostingEngineTest, LinesOutsideTheTotalsAndCarryForwards)
{
    Engine e;
    begin(e, kBank, 'U', 'H');
    EXPECT_TRUE(
        e.AddZeile(kRevenue, kBank, Currency(), Amount(50), kKeyOutput19, Amount(9, 50), ktfibu::kSubFlagNoTotal));
    EXPECT_EQ(e.creditTotal_, Currency());
    EXPECT_EQ(e.taxTotal_, Currency());
    EXPECT_EQ(Text(BookedBalance(window(), e.pendingBalances_, kRevenue, Period(3)).haben), "50,00");
    e.markEnded();

    // A carry-forward books the gross amount into the carry-forward slot.
    begin(e, kBank, 'U', 'H', 1, 0, 1);
    EXPECT_TRUE(e.AddZeile(kRevenue, kBank, Currency(), Amount(100), kKeyOutput19, Amount(19), 1));
    const BalanceRow b = BookedBalance(window(), e.pendingBalances_, kRevenue, Period(1));
    EXPECT_EQ(Text(b.vortrag), "-119,00");
    EXPECT_EQ(Text(b.haben), "0,00");
    EXPECT_EQ(Text(e.voucherCreditTotal_), "119,00");  // the tax counted once
}

// Tax due on payment: output tax with any cash-basis setting, input tax
// only with both, and both under income-surplus accounting. A customer's
// carry-forward then books the net amount.
TEST_F(PostingEngineTest, CashBasisOfTheYear)
{
    struct Case {
        LONG cashBasis, incomeSurplus;
        int output, input;
        const char* carriedForward;
    };
    for (const Case& c : {Case{0, 0, 0, 0, "-119,00"}, Case{1, 0, 1, 0, "-100,00"}, Case{2, 0, 1, 1, "-100,00"},
                          Case{0, 1, 1, 1, "-100,00"}}) {
        SCOPED_TRACE(testing::Message() << c.cashBasis << "/" << c.incomeSurplus);
        storeYear(kYear, 0, 0, 0, c.cashBasis, c.incomeSurplus);
        Engine e;
        begin(e, kCustomer, 'V', 'H', 1, 0, 1);
        EXPECT_EQ(e.cashBasisOutput_, c.output);
        EXPECT_EQ(e.cashBasisInput_, c.input);
        EXPECT_EQ(e.cashBasis_, c.input);  // the posting's tax kind is V
        EXPECT_TRUE(e.AddZeile(kRevenue, kCustomer, Currency(), Amount(100), kKeyOutput19, Amount(19), 1));
        EXPECT_EQ(Text(BookedBalance(window(), e.pendingBalances_, kRevenue, Period(1)).vortrag), c.carriedForward);
        EXPECT_FALSE(e.Close(false));
    }
}

TEST_F(PostingEngineTest, AmountsInAForeignVoucherCurrency)
{
    Engine e;
    const DWORD number = begin(e, kBank, '-', '-', 3, 0, 0, qvx::fixture::kFranken);
    EXPECT_TRUE(e.AddZeile(kBank, kRevenue, Amount(100, 0), Currency(), 0, Currency(), 1));
    Currency expected = Amount(100);
    ASSERT_TRUE(expected.Convert(qvx::fixture::kFranken, kLedgerCurrency));
    expected.Round(2, 0, 1);
    ASSERT_NE(expected, Amount(100));
    const std::vector<LineRow> lines = ReadLines(window(), number);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].belegWaehrung, qvx::fixture::kFranken);
    EXPECT_EQ(Text(lines[0].belegSoll), "100,00");
    EXPECT_EQ(Text(lines[0].soll), Text(expected));
    EXPECT_EQ(lines[0].waehrung, kLedgerCurrency);
    EXPECT_EQ(Text(e.voucherDebitTotal_), "100,00");
    EXPECT_EQ(Text(e.debitTotal_), Text(expected));
    EXPECT_EQ(qvx::LongField(e.header(), f::BuchBelegWaehrung), qvx::fixture::kFranken);
}

TEST_F(PostingEngineTest, WriteNebenSatzInBothForms)
{
    Engine e;
    const DWORD number = begin(e, kBank, '-', '-');
    EXPECT_TRUE(e.WriteNebenSatz(kRounding, kBank, Amount(1, 5), true, 0, Currency(), kLedgerCurrency,
                                 ktfibu::kSubFlagRounding, false));
    EXPECT_TRUE(e.WriteNebenSatz(kRounding, kBank, Amount(2), false, 0, Currency(), kLedgerCurrency,
                                 ktfibu::kSubFlagRounding, false));
    EXPECT_FALSE(e.WriteNebenSatz("D000001", kBank, Amount(2), false, 0, Currency(), kLedgerCurrency, 2, false));
    EXPECT_EQ(e.GetErrorCode(), ktfibu::kErrPersonSubLine);
    const std::vector<LineRow> lines = ReadLines(window(), number);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Text(lines[0].soll), "1,05");
    EXPECT_EQ(Text(lines[1].haben), "2,00");
    EXPECT_EQ(lines[1].belegWaehrung, -1);  // no voucher amounts
    EXPECT_EQ(Text(BookedBalance(window(), e.pendingBalances_, kRounding, Period(3)).saldo), "-0,95");
}

// Close commits only what no open posting touched; the destructor commits
// an engine that is idle and rolls back one that is not.
TEST_F(PostingEngineTest, ClosingCommitsOrRollsBackTheWhole)
{
    {
        Engine e;
        begin(e, kCustomer);
        invoiceLines(e);
        e.markEnded();
        begin(e, kCustomer);  // a second posting that is never ended
        invoiceLines(e);
        EXPECT_FALSE(e.Close(true));
    }
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
    EXPECT_EQ(CountRows(window(), "*bSalden"), 0);
    {
        Engine e;
        begin(e, kCustomer);
        invoiceLines(e);
        // Left open: the next posting must not make it durable.
        begin(e, kCustomer);
        invoiceLines(e);
        e.markEnded();
        EXPECT_FALSE(e.Close(true));
    }
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
    {
        Engine e;
        begin(e, kCustomer);
        invoiceLines(e);
        e.markEnded();
        EXPECT_FALSE(e.Close(false));  // rolled back on request
    }
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
    {
        Engine e;
        begin(e, kCustomer);
        invoiceLines(e);
        e.markEnded();
    }  // the destructor commits
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 1);
    EXPECT_EQ(Text(ReadBalance(window(), kReceivables, Period(3)).soll), "119,00");
    {
        Engine e;
        begin(e, kCustomer);
        invoiceLines(e);
    }  // the destructor rolls an open posting back
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 1);
    EXPECT_EQ(Text(ReadBalance(window(), kReceivables, Period(3)).soll), "119,00");
}

// A write the company refuses: a balance that would leave the money range.
// The posting fails with the step's error and closing rolls everything back.
TEST_F(PostingEngineTest, RefusedWritesLeaveTheCompanyUnchanged)
{
    Currency almostFull;
    almostFull.CyPtr()->int64 = INT64_MAX - 1;
    {
        qvx::RecordPtr balance(dbCreateOpenRecord(window(), nullptr, "*bSalden", 1));
        const LONG year = kYear;
        SetFieldValue(balance.get(), k::SaldenKonto, kReceivables);
        SetFieldValue(balance.get(), k::SaldenJahr, &year);
        SetVectorFieldValue(balance.get(), k::SaldenSoll, 2, &almostFull.Cy());
        ASSERT_TRUE(dbStore(balance.get(), k::SaldenMainIndex));
    }
    Engine full;
    begin(full, kCustomer);
    EXPECT_TRUE(full.AddZeile(kRevenue, kCustomer, Currency(), Amount(100), kKeyOutput19, Amount(19), 1));
    EXPECT_FALSE(full.AddZeile(kCustomer, kRevenue, Amount(119), Currency(), 0, Currency(), 1));
    EXPECT_EQ(full.GetErrorText(), "Buchung Fehler Nr 48\nSaldenaktualisierung S140000 fehlgeschlagen");
    EXPECT_FALSE(full.Close(true));
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
    EXPECT_EQ(CountRows(window(), "$bBuchSub"), 0);
    EXPECT_EQ(CountRows(window(), "*bSalden"), 1);
    EXPECT_EQ(ReadBalance(window(), kReceivables, Period(3)).soll, almostFull);
    EXPECT_FALSE(ReadBalance(window(), kRevenue, Period(3)).exists);
}

// Without a company no record opens: the engine says so and holds nothing.
TEST_F(PostingEngineTest, OpeningFailsWithAMessage)
{
    ASSERT_TRUE(dbOpenMandant(window(), ""));
    Engine e;
    EXPECT_FALSE(e.Open(window(), 0));
    ASSERT_TRUE(dbOpenMandant(window(), company().companyFile().c_str()));
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Kein Speicher frei (Datei Nr. 0)"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("Buchungserzeugung zur Zeit nicht möglich."), std::string::npos) << shown[0];
    EXPECT_EQ(e.header(), nullptr);
}

// A company another workstation keeps in its write transaction past the
// wait is named as such, not as a lack of memory.
TEST_F(PostingEngineTest, ACompanyHeldElsewhereIsSaidSo)
{
    // The other workstation: a window of its own on the company.
    HWND other = CreateWindowHandle(nullptr);
    SetWindowHost(other, GetWindowHost(window()));
    ASSERT_TRUE(dbInit(other));
    ASSERT_TRUE(dbOpenMandant(other, company().companyFile().c_str()));
    ASSERT_TRUE(dbBeginTrans(other));
    qvx::dbSetBusyWaitLimit(200);
    Engine e;
    EXPECT_FALSE(e.Open(window(), 0));
    qvx::dbSetBusyWaitLimit(0);
    ASSERT_TRUE(dbAbortTrans(other));
    dbExit(other);
    SetWindowHost(other, nullptr);
    DestroyWindow(other);
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Die Firma wird an einem anderen Arbeitsplatz bearbeitet"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[0].find("Speicher"), std::string::npos) << shown[0];
    EXPECT_EQ(e.header(), nullptr);
    EXPECT_TRUE(e.Open(window(), 0));
}

// A second engine opened while a posting is open nests in its transaction:
// its commit lasts only as long as the outer one does.
TEST_F(PostingEngineTest, AnInnerEngineLivesAndDiesWithTheOuter)
{
    Engine outer;
    begin(outer, kCustomer);
    invoiceLines(outer);
    {
        Engine inner;
        begin(inner, kBank, '-', '-');
        EXPECT_TRUE(inner.AddZeile(kBank, kRevenue, Amount(5), Currency(), 0, Currency(), 17));
        EXPECT_TRUE(inner.AddZeile(kRevenue, kBank, Currency(), Amount(5), 0, Currency(), 17));
        inner.markEnded();
        EXPECT_TRUE(inner.Close(true));
    }
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 1);  // the outer header comes with its end
    EXPECT_FALSE(outer.Close(false));
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
    EXPECT_EQ(CountRows(window(), "*bSalden"), 0);
}

TEST_F(PostingEngineTest, OnTheCallersRecordsInTheCallersTransaction)
{
    std::vector<qvx::RecordPtr> own;
    std::vector<tagWUXRECORD*> records;
    for (const char* name : {"*bFibuHd", "$bBuchung", "$bBuchSub", "$bOpoMain", "$bOpoSub", "*bSalden", "$sStTab",
                             "$sFestKto", "*sPersKto", "*sSachKto", "*sSchlbez"}) {
        own.emplace_back(dbCreateOpenRecord(window(), name[0] == '$' ? ktfibu::Instance() : nullptr, name, 1));
        ASSERT_TRUE(own.back()) << name;
        records.push_back(own.back().get());
    }
    auto open = [&](Engine& e, tagWUXRECORD* bSalden) {
        return e.OpenOnExistingRecords(window(), 0, records[0], records[1], records[2], records[3], records[4], bSalden,
                                       records[6], records[7], records[8], records[9], records[10]);
    };
    Engine refused;
    EXPECT_FALSE(open(refused, nullptr));
    EXPECT_EQ(refused.GetWindow(), nullptr);
    ASSERT_TRUE(refused.Open(window(), 0));
    tagWUXRECORD* const ownHeader = refused.header();
    EXPECT_FALSE(open(refused, nullptr));
    EXPECT_EQ(refused.header(), ownHeader);  // still on its own records
    refused.Close(false);

    ASSERT_TRUE(dbBeginTrans(window()));
    {
        Engine e;
        ASSERT_TRUE(open(e, records[5]));
        begin(e, kCustomer);
        invoiceLines(e);
        EXPECT_TRUE(e.Close(true));  // neither commits nor rolls back the caller's transaction
    }
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 1);
    EXPECT_EQ(dbGetRecordCount(records[1]), 1);  // the records are still the caller's, and open
    ASSERT_TRUE(dbAbortTrans(window()));
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
}

TEST_F(PostingEngineTest, ErrorTexts)
{
    Engine e;
    ASSERT_TRUE(e.Open(window(), 0));
    EXPECT_EQ(e.GetErrorText(), "Buchung Fehler Nr 0\nUnbekannter Buchungsfehler");
    e.SetError(ktfibu::kErrAccountNotFound, "S999999");
    EXPECT_EQ(e.GetErrorText(), "Buchung Fehler Nr 46\nSachkonto 'S999999' nicht gefunden");
    e.ShowError();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Buchung Fehler Nr 46\nSachkonto 'S999999' nicht gefunden"});
    Engine other;
    ASSERT_TRUE(other.Open(window(), 0));
    other.SetError(ktfibu::kErrNotBalanced, "ignoriert");
    EXPECT_EQ(other.GetErrorText(), "Buchung Fehler Nr 5\nInterner Fehler Soll<>Haben");
}

TEST_F(PostingEngineTest, CheckKontoDerivesAndCreatesAccounts)
{
    Engine e;
    begin(e, kBank, '-', '-');
    std::string account;
    // The revenue account of key U1 (S840000) is the template.
    EXPECT_FALSE(e.CheckKonto('U', kKeyOutput19, 7, 4, false, &account, "Erlöse 7", false));
    EXPECT_EQ(account, "S840700");
    EXPECT_EQ(e.GetErrorCode(), 0);
    EXPECT_TRUE(e.CheckKonto('U', kKeyOutput19, 7, 4, true, &account, "Erlöse 07", true));
    EXPECT_EQ(account, "S840070");
    EXPECT_TRUE(e.ExistsKonto("S840070"));
    EXPECT_TRUE(e.CheckKonto('U', kKeyOutput19, 40, 2, true, &account, "unbenutzt", false));  // S840000 itself
    EXPECT_EQ(account, "S840000");
    EXPECT_FALSE(e.CheckKonto('U', 55, 7, 4, false, &account, "", true));
    EXPECT_EQ(e.GetErrorCode(), ktfibu::kErrTaxKeyUndefined);
    e.markEnded();
    EXPECT_TRUE(e.Close(true));

    namespace t = ledger::test;
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSachKto", 3));
    SetFieldValue(r.get(), k::SachKtoNummer, "S840070");
    ASSERT_TRUE(dbFind(r.get(), k::SachKtoNummer));
    EXPECT_EQ(qvx::TextField(r.get(), k::SachKtoBezeichnung), "Erlöse 07");
    EXPECT_EQ(qvx::CharField(r.get(), k::SachKtoKontenArt), 'E');  // from the template
    tagKDATE today{};
    GetCurDate(&today);
    EXPECT_EQ(qvx::LongField(r.get(), k::SachKtoJahr), today.year);

    // Key U2's template S830000 is missing from the accounts.
    Engine missing;
    begin(missing, kBank, '-', '-');
    t::StoreTaxKey(window(), [] {
        ktfibu::TaxKeyEntry entry = Key('U', 3, Date(1, 1, 1990), Currency(10), kOutputTax7);
        entry.revenueAccount = "S810000";
        return entry;
    }());
    EXPECT_FALSE(missing.CheckKonto('U', 3, 1, 6, false, &account, "", true));
    EXPECT_EQ(missing.GetErrorCode(), ktfibu::kErrAccountCreate);
    EXPECT_EQ(missing.GetErrorDetail(), "S810000");
}

TEST_F(PostingEngineTest, ExistsKontoKeepsTheRecordsPlace)
{
    Engine e;
    begin(e, kBank, '-', '-');
    EXPECT_FALSE(e.ExistsKonto(""));
    EXPECT_FALSE(e.ExistsKonto(nullptr));
    EXPECT_TRUE(e.ExistsKonto(kCustomer));
    EXPECT_FALSE(e.ExistsKonto("K999999"));
    SetFieldValue(e.generalAccounts(), k::SachKtoNummer, kBank);
    ASSERT_TRUE(dbFind(e.generalAccounts(), k::SachKtoNummer));
    EXPECT_TRUE(e.ExistsKonto(kRevenue));
    EXPECT_FALSE(e.ExistsKonto("S999999"));
    EXPECT_EQ(qvx::TextField(e.generalAccounts(), k::SachKtoNummer), kBank);
    EXPECT_EQ(qvx::TextField(e.generalAccounts(), k::SachKtoBezeichnung), "Bank");
}

// The wait cursor shows from the first posting until the engine closes,
// however many postings it writes.
TEST_F(PostingEngineTest, WaitCursorWhilePosting)
{
    const int before = qvx::mouseWaitDepth();
    Engine e;
    begin(e, kBank, '-', '-');
    EXPECT_EQ(qvx::mouseWaitDepth(), before + 1);
    e.markEnded();
    begin(e, kBank, '-', '-');
    EXPECT_EQ(qvx::mouseWaitDepth(), before + 1);
    e.Close(false);
    EXPECT_EQ(qvx::mouseWaitDepth(), before);
    {
        Engine other;
        begin(other, kBank, '-', '-');
    }
    EXPECT_EQ(qvx::mouseWaitDepth(), before);
}

TEST_F(PostingEngineTest, MemoGoesIntoTheHeaderBuffer)
{
    Engine e;
    const DWORD number = begin(e, kBank, '-', '-');
    e.SetMemo("Zahlung per Lastschrift");
    EXPECT_EQ(qvx::TextField(e.header(), f::BuchBuchungsMemo), "Zahlung per Lastschrift");
    EXPECT_EQ(ReadHeader(window(), number).memo, "");  // stored with the end of the posting
}

}  // namespace
