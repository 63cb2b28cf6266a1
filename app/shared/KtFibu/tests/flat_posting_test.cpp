// The flat posting interface: handles, whole postings through it, errors
// and closing with and without commit, on the posting fixture company.
#include "KtFibu/postings/flat_posting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KtFibu/open_items/open_items.h"
#include "KtFibu/tests/posting_support.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace {

constexpr char kClosedPeriodError[] = "Buchung Fehler Nr 50\nDie zu bebuchende Periode ist bereits abgeschlossen";

// Holds the one handle a test works with. A test opens it, posts through it and closes it with or
// without commit; postings become lasting only through the commit.
class FlatPosting : public PostingTest {
protected:
    void TearDown() override
    {
        // Reached with a handle when a test ended early or never closed it. It is closed without
        // commit, and before the base fixture takes down what the handle works on.
        if (handle_) BuchungClose(handle_, 0);
        PostingTest::TearDown();
    }

    void open(DWORD flags = ktfibu::kBuchAutoSteuer) { ASSERT_EQ(BuchungOpen(window(), flags, &handle_), 1); }

    int close(int commit)
    {
        const int result = BuchungClose(handle_, commit);
        // Cleared whatever the result, because a handle is finished even when its commit was
        // refused; otherwise TearDown would close it a second time.
        handle_ = nullptr;
        return result;
    }

    // An invoice of the customer (100.00 + 19.00 tax) with its open item;
    // the result of BuchungEnd.
    DWORD postInvoice(const char* nummer, unsigned period = 3)
    {
        // A refused start returns 0, the same value as a failed end, so callers need only one
        // check.
        if (!BuchungBegin(handle_, Period(period), ktfibu::kOpArtRA, kCustomer, nummer, Date(1, period, kYear),
                          "Rechnung", 'U', 'H', 1, 0, 0, 0))
            return 0;
        // The customer is debited with the gross amount and the revenue account credited with net
        // plus tax: 119 = 100 + 19. BuchungEnd refuses a posting whose two sides differ.
        BuchungAddBuchZeile(handle_, kCustomer, kRevenue, Amount(119), Currency(), 0, Currency(), 1);
        BuchungAddBuchZeile(handle_, kRevenue, kCustomer, Currency(), Amount(100), kKeyOutput19, Amount(19), 1);
        // The open item takes the gross amount, which is what the customer owes and what a later
        // payment and its discount have to cover.
        const tagCY betrag = Amount(119).Cy();
        BuchungAddOp(handle_, 1, nummer, nullptr, &betrag, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, 0,
                     nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr);
        BuchungSetMemo(handle_, "Memo der Rechnung");
        return BuchungEnd(handle_, nullptr);
    }

    BUCHHANDLE handle_ = nullptr;
};

// Every function answers 0 for a null handle.
TEST_F(FlatPosting, NullHandleAnswersZero)
{
    const BUCHHANDLE h = nullptr;
    const tagCY zero{};
    // An arbitrary non-zero start value, so that an output set to 0 by a call would be noticed at
    // the end.
    DWORD number = 5;
    std::string text;
    tagWUXRECORD* record = nullptr;
    // Wrapping each call in a function with a common result type lets one loop check them all and
    // name the one that fails.
    const std::vector<std::pair<const char*, std::function<long()>>> calls = {
        {"Close", [&] { return BuchungClose(h, 1); }},
        {"GetError", [&] { return BuchungGetError(h, &text); }},
        {"Begin",
         [&] { return BuchungBegin(h, Period(3), 0, kBank, "", Date(1, 3, kYear), "", '-', '-', 1, 0, 0, 0); }},
        {"BeginW",
         [&] { return BuchungBeginW(h, 0, Period(3), 0, kBank, "", Date(1, 3, kYear), "", '-', '-', 1, 0, 0, 0); }},
        {"AddBuchZeile",
         [&] { return BuchungAddBuchZeile(h, kBank, kRevenue, Amount(1), Currency(), 0, Currency(), 1); }},
        {"AddOp",
         [&] {
             return BuchungAddOp(h, 1, "X", nullptr, &zero, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, 0,
                                 nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr);
         }},
        {"SetMemo", [&] { return BuchungSetMemo(h, "x"); }},
        {"End", [&] { return static_cast<long>(BuchungEnd(h, &number)); }},
        {"WriteSingleSatz",
         [&] {
             return static_cast<long>(BuchungWriteSingleSatz(
                 h, &number, 1, Period(3), "", Date(1, 3, kYear), "", nullptr, kBank, kRevenue, zero, '-', '-', 0,
                 nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, -1));
         }},
        {"WriteSingleSatzDATEV",
         [&] {
             return static_cast<long>(BuchungWriteSingleSatzDATEV(h, Period(3), "", Date(1, 3, kYear), "", kBank,
                                                                  kRevenue, zero, zero, zero, '-', '-', 0, 0, 0, 0,
                                                                  nullptr, &number, -1));
         }},
        {"CheckKonto", [&] { return BuchungCheckKonto(h, 'U', 1, 1, 1, 0, &text, "", 0); }},
        {"GetStTab",
         [&] {
             return BuchungGetStTab(h, 'U', 1, Date(1, 3, kYear), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
         }},
        {"Change", [&] { return BuchungChange(h, 1, Period(3), "", Date(1, 3, kYear), "", nullptr, 0); }},
        {"DoesExist", [&] { return BuchungDoesExist(h, 1, Period(3)); }},
        {"GetRecord", [&] { return BuchungGetRecord(h, "$bBuchung", &record); }},
        {"ExistsKonto", [&] { return BuchungExistsKonto(h, kBank); }},
    };
    for (const auto& [name, call] : calls) EXPECT_EQ(call(), 0) << name;
    EXPECT_EQ(number, 5u);  // outputs untouched
    // The refusal is silent as well: not even BuchungGetError brings up a message box without a
    // handle.
    EXPECT_TRUE(Messages().empty());
}

// A posting with lines, open item and memo, ended without a number
// pointer and committed; then a one-call posting of the payment.
TEST_F(FlatPosting, PostingsThroughTheHandle)
{
    open();
    const DWORD invoice = postInvoice("RE-7");
    ASSERT_NE(invoice, 0u);
    DWORD payment = 0;
    // The discount is 2 % of 119.00. Together with the payment it clears the invoice exactly:
    // 116.62 + 2.38 = 119.00.
    const tagCY discount = Amount(2, 38).Cy();
    const DWORD result = BuchungWriteSingleSatz(handle_, &payment, 1, Period(4), "Z-7", Date(10, 4, kYear), "Zahlung",
                                                nullptr, kBank, kCustomer, Amount(116, 62).Cy(), '-', '-', 0, nullptr,
                                                ktfibu::kOpArtZE, "RE-7", &discount, nullptr, 0, nullptr, nullptr,
                                                nullptr, 0, -1);
    // The error text is fetched before the assertion so that a failed payment reports its reason.
    std::string error;
    BuchungGetError(handle_, &error);
    ASSERT_NE(result, 0u) << error;
    EXPECT_EQ(result, payment);
    // Asked before the close, so the handle must already see its own posting while it is still
    // uncommitted.
    EXPECT_EQ(BuchungDoesExist(handle_, invoice, Period(3)), 1);
    EXPECT_EQ(BuchungExistsKonto(handle_, kBank), 1);
    EXPECT_EQ(BuchungExistsKonto(handle_, "S999999"), 0);
    EXPECT_EQ(close(1), 1);

    const HeaderRow h = ReadHeader(window(), invoice);
    EXPECT_EQ(h.memo, "Memo der Rechnung");
    EXPECT_EQ(Text(h.opBetrag), "119,00");
    const ItemState item = ReadItem(window(), kCustomer, "RE-7");
    EXPECT_EQ(Text(item.rest), "0,00");
    EXPECT_EQ(Text(item.skonto), "2,38");
    EXPECT_EQ(item.ausgleich, 1);
    // One movement for the invoice and one for the payment; the discount belongs to the payment
    // and adds no third.
    EXPECT_EQ(ReadMovements(window(), kCustomer, "RE-7").size(), 2u);
}

// The engine's records by name; an unknown name gives null.
TEST_F(FlatPosting, RecordsByName)
{
    open();
    tagWUXRECORD* record = nullptr;
    // The name is written in capitals here although the table is *sPersKto elsewhere, so the
    // lookup must ignore case.
    EXPECT_EQ(BuchungGetRecord(handle_, "*SPERSKTO", &record), 1);
    EXPECT_NE(record, nullptr);
    EXPECT_EQ(BuchungGetRecord(handle_, "$bNichts", &record), 0);
    // The pointer was set by the call before, so a failed lookup has to reset it rather than leave
    // the old record in place.
    EXPECT_EQ(record, nullptr);
}

// The error of a posting into a closed period: into a text, or shown in a
// message box when no text is asked for.
TEST_F(FlatPosting, ErrorTextOfAClosedPeriod)
{
    // Closes the year's periods up to 3, so that BuchungBegin already refuses the posting, before
    // any line is added.
    storeYear(kYear, 3);
    open();
    EXPECT_EQ(BuchungBegin(handle_, Period(3), 0, kBank, "B-1", Date(1, 3, kYear), "Test", '-', '-', 1, 0, 0, 0), 0);
    std::string text;
    EXPECT_EQ(BuchungGetError(handle_, &text), 1);
    EXPECT_EQ(text, kClosedPeriodError);
    // Reading the error does not clear it: the second call still finds it and shows it. Exactly
    // one message in the list also proves that the first call, which was given a text, showed
    // none.
    EXPECT_EQ(BuchungGetError(handle_, nullptr), 1);
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Buchung Fehler Nr 50"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("Die zu bebuchende Periode ist bereits abgeschlossen"), std::string::npos) << shown[0];
}

// A posting whose end failed keeps the handle from committing: closing
// with commit answers 0 and nothing of the handle's postings remains, the
// earlier successful one included.
TEST_F(FlatPosting, CloseAfterAFailedEndRollsEverythingBack)
{
    open();
    // This posting is complete and correct. It is there to show that the later failure takes it
    // along.
    ASSERT_NE(postInvoice("RE-1"), 0u);
    ASSERT_EQ(BuchungBegin(handle_, Period(3), ktfibu::kOpArtRA, kCustomer, "RE-2", Date(1, 3, kYear), "Rechnung", 'U',
                           'H', 1, 0, 0, 0),
              1);
    BuchungAddBuchZeile(handle_, kCustomer, kRevenue, Amount(119), Currency(), 0, Currency(), 1);
    // The net amount is 10 short, giving 90 + 19 = 109 against 119. The amounts are compared only
    // in BuchungEnd, so adding the open item still succeeds.
    BuchungAddBuchZeile(handle_, kRevenue, kCustomer, Currency(), Amount(90), kKeyOutput19, Amount(19), 1);
    const tagCY betrag = Amount(119).Cy();
    ASSERT_EQ(BuchungAddOp(handle_, 1, "RE-2", nullptr, &betrag, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, 0,
                           nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr),
              1);
    // Starts at a value that is no result here, so the check for 0 proves that a failed end writes
    // the number.
    DWORD number = 99;
    EXPECT_EQ(BuchungEnd(handle_, &number), 0u);  // 119 against 109: not balanced
    EXPECT_EQ(number, 0u);
    EXPECT_EQ(close(1), 0);
    // The tables start without rows in this fixture, so a count of 0 means that the first posting,
    // its open item and its balances are gone too.
    for (const char* table : {"$bBuchung", "$bBuchSub", "$bOpoMain", "$bOpoSub", "*bSalden"})
        EXPECT_EQ(CountRows(window(), table), 0) << table;
}

// An engine on the caller's records posts inside the caller's transaction;
// one null record refuses the handle and leaves it as it was.
TEST_F(FlatPosting, ReOpenOnTheCallersRecords)
{
    struct Table {
        const char* name;
        HINSTANCE library;
    };
    // The order is that of the record parameters of BuchungReOpen, to which the helper below
    // passes them by position. Moving a line here would hand the engine the wrong table.
    const Table tables[] = {{"*bFibuHd", nullptr},
                            {"$bBuchung", ktfibu::Instance()},
                            {"$bBuchSub", ktfibu::Instance()},
                            {"$bOpoMain", ktfibu::Instance()},
                            {"$bOpoSub", ktfibu::Instance()},
                            {"*bSalden", nullptr},
                            {"$sStTab", ktfibu::Instance()},
                            {"$sFestKto", ktfibu::Instance()},
                            {"*sPersKto", nullptr},
                            {"*sSachKto", nullptr},
                            {"*sSchlbez", nullptr}};
    // The records belong to this vector and the engine gets only plain pointers, so the vector has
    // to outlive the work done through the handle.
    std::vector<qvx::RecordPtr> records;
    for (const Table& t : tables) {
        records.emplace_back(dbCreateOpenRecord(window(), t.library, t.name, 1));
        ASSERT_TRUE(records.back()) << t.name;
    }
    // Leaves out the record at the given position; -1 matches no position and passes all eleven.
    auto reOpen = [&](BUCHHANDLE* h, int missing) {
        tagWUXRECORD* r[11];
        for (int i = 0; i < 11; ++i) r[i] = i == missing ? nullptr : records[i].get();
        return BuchungReOpen(window(), ktfibu::kBuchAutoSteuer, h, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8],
                             r[9], r[10]);
    };
    // Only its address is used, as a non-null value that a refused call must leave in the handle.
    ktfibu::CBuchungsAutomat other;
    const BUCHHANDLE untouched = &other;
    for (int missing = 0; missing < 11; ++missing) {
        BUCHHANDLE h = untouched;
        EXPECT_EQ(reOpen(&h, missing), 0) << tables[missing].name;
        EXPECT_EQ(h, untouched) << tables[missing].name;
    }

    // The transaction is the caller's and has to be open before the engine posts in it. Closing
    // with commit reports success but does not end it, which is why the abort below can still
    // remove the posting.
    ASSERT_TRUE(dbBeginTrans(window()));
    ASSERT_EQ(reOpen(&handle_, -1), 1);
    ASSERT_NE(postInvoice("RE-9"), 0u);
    EXPECT_EQ(close(1), 1);
    // Read inside the open transaction, so the item is visible now and must be gone after the
    // abort.
    EXPECT_TRUE(ReadItem(window(), kCustomer, "RE-9").exists);
    ASSERT_TRUE(dbAbortTrans(window()));  // the caller's roll-back takes the posting with it
    EXPECT_FALSE(ReadItem(window(), kCustomer, "RE-9").exists);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
}

}  // namespace
}  // namespace ledger::test
