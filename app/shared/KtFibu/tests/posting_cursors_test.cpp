// The account cursor and the DATEV cursor over stored postings, on the
// posting fixture company.
#include "KtFibu/postings/posting_cursors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/tests/posting_support.h"
#include "ids/KasseLib.h"

namespace ledger::test {
namespace {

constexpr char kOtherCustomer[] = "D000002";

class PostingCursors : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        storePerson(kOtherCustomer, 'D', 1);
    }

    // An invoice of the customer (net 100.00 + 19.00 tax) in the period; its
    // posting number.
    DWORD postInvoice(const char* customer, const char* belegNr, unsigned period, const char* memo = nullptr)
    {
        BUCHHANDLE h = nullptr;
        EXPECT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
        EXPECT_TRUE(BuchungBegin(h, Period(period), 0, customer, belegNr, Date(5, period, kYear), belegNr, 'U', 'H', 1,
                                 0, 0, 7));
        BuchungAddBuchZeile(h, customer, kRevenue, Amount(119), Currency(), 0, Currency(), 1);
        BuchungAddBuchZeile(h, kRevenue, customer, Currency(), Amount(100), kKeyOutput19, Amount(19), 1);
        if (memo) BuchungSetMemo(h, memo);
        const DWORD number = BuchungEnd(h, nullptr);
        EXPECT_NE(number, 0u) << belegNr;
        EXPECT_EQ(BuchungClose(h, 1), 1);
        return number;
    }

    // The voucher numbers the account cursor gives for the account and period.
    std::vector<std::string> voucherNumbers(const char* konto, unsigned period)
    {
        std::vector<std::string> numbers;
        HBUCHUNGREAD cursor = nullptr;
        EXPECT_EQ(BuchungReadOpen(window(), Period(period), konto, &cursor), 1) << konto;
        ktfibu::PostingLineRead line;
        for (int ok = BuchungReadFirst(cursor, &line, nullptr); ok; ok = BuchungReadNext(cursor, &line, nullptr))
            numbers.push_back(line.belegNr);
        std::string text = "unverändert";
        EXPECT_EQ(BuchungReadGetError(cursor, &text), 0);
        EXPECT_EQ(text, "unverändert");
        BuchungReadClose(cursor);
        return numbers;
    }
};

using Numbers = std::vector<std::string>;

// A date as day, month and year for comparisons.
std::vector<int> CursorDate(tagKDATE d) { return {d.day, d.month, d.year}; }

// A customer's lines stand on the collective account shared with other
// customers: the cursor gives only this customer's, also after lines of
// another one, and stops at the period's end.
TEST_F(PostingCursors, AccountCursorSelectsByAccountAndPeriod)
{
    postInvoice(kCustomer, "R1", 3);
    postInvoice(kOtherCustomer, "R2", 3);
    postInvoice(kOtherCustomer, "R3", 3);
    postInvoice(kCustomer, "R4", 3);
    postInvoice(kCustomer, "R5", 4);

    EXPECT_EQ(voucherNumbers(kCustomer, 3), (Numbers{"R1", "R4"}));
    EXPECT_EQ(voucherNumbers(kOtherCustomer, 3), (Numbers{"R2", "R3"}));
    EXPECT_EQ(voucherNumbers(kReceivables, 3), (Numbers{"R1", "R2", "R3", "R4"}));
    EXPECT_EQ(voucherNumbers(kCustomer, 4), (Numbers{"R5"}));
    EXPECT_EQ(voucherNumbers(kRevenue, 4), (Numbers{"R5"}));
    // A period without lines ends at once, without error.
    EXPECT_EQ(voucherNumbers(kCustomer, 5), Numbers{});
}

// One line gives the values of its line and of its header.
TEST_F(PostingCursors, AccountCursorFillsLineAndHeader)
{
    const DWORD number = postInvoice(kCustomer, "R1", 3, "Notiz");
    HBUCHUNGREAD cursor = nullptr;
    ASSERT_EQ(BuchungReadOpen(window(), Period(3), kRevenue, &cursor), 1);
    ktfibu::PostingLineRead line;
    std::string memo;
    ASSERT_EQ(BuchungReadFirst(cursor, &line, &memo), 1);
    EXPECT_EQ(line.buchungsNr, number);
    EXPECT_EQ(line.gegenKonto, kReceivables);
    EXPECT_EQ(line.belegNr, "R1");
    EXPECT_EQ(line.text, "R1");
    EXPECT_EQ(CursorDate(line.belegDatum), CursorDate(Date(5, 3, kYear)));
    EXPECT_EQ(Text(line.soll), "0,00");
    EXPECT_EQ(Text(line.haben), "100,00");
    EXPECT_EQ(line.stSchl, kKeyOutput19);
    EXPECT_EQ(Text(line.stSumme), "19,00");
    EXPECT_EQ(line.stArt, 'U');
    EXPECT_EQ(line.flag, 1u);
    EXPECT_EQ(line.paramEx, 7u);
    EXPECT_FALSE(line.svBuchung);
    EXPECT_FALSE(line.gedruckt);
    EXPECT_EQ(memo, "Notiz");
    EXPECT_EQ(BuchungReadNext(cursor, &line, nullptr), 0);
    BuchungReadClose(cursor);
}

// Single postings by number and period, through a cursor and without one.
TEST_F(PostingCursors, ReadsOnePostingByNumber)
{
    const DWORD number = postInvoice(kCustomer, "R1", 3, "Notiz");
    HBUCHUNGREAD cursor = nullptr;
    ASSERT_EQ(BuchungReadOpen(window(), Period(3), kBank, &cursor), 1);
    EXPECT_EQ(BuchungExistsBuchung(cursor, number, Period(3)), 1);
    EXPECT_EQ(BuchungExistsBuchung(cursor, number, Period(4)), 0);
    EXPECT_EQ(BuchungExistsBuchung(cursor, number + 1, Period(3)), 0);

    ktfibu::PostingHeaderRead viaCursor, direct;
    std::string memo;
    ASSERT_EQ(BuchungReadBuchung(cursor, number, Period(3), &viaCursor, &memo), 1);
    EXPECT_EQ(memo, "Notiz");
    ASSERT_EQ(GetBuchung(window(), number, Period(3), &direct, nullptr), 1);
    for (const ktfibu::PostingHeaderRead& h : {viaCursor, direct}) {
        EXPECT_EQ(h.konto, kCustomer);
        EXPECT_EQ(h.belegNr, "R1");
        EXPECT_EQ(Text(h.soll), "119,00");
        EXPECT_EQ(Text(h.stSumme), "19,00");
    }
    EXPECT_EQ(GetBuchung(window(), number, Period(4), &direct, nullptr), 0);
    BuchungReadClose(cursor);
}

TEST_F(PostingCursors, AccountCursorRefusals)
{
    HBUCHUNGREAD cursor = nullptr;
    // A customer without collective account.
    EXPECT_EQ(BuchungReadOpen(window(), Period(3), "D999999", &cursor), 0);
    EXPECT_EQ(cursor, nullptr);
    ktfibu::PostingLineRead line;
    ktfibu::PostingHeaderRead header;
    std::string text;
    EXPECT_EQ(BuchungReadFirst(nullptr, &line, nullptr), 0);
    EXPECT_EQ(BuchungReadNext(nullptr, &line, nullptr), 0);
    EXPECT_EQ(BuchungExistsBuchung(nullptr, 1, Period(3)), 0);
    EXPECT_EQ(BuchungReadBuchung(nullptr, 1, Period(3), &header, nullptr), 0);
    EXPECT_EQ(BuchungReadGetError(nullptr, &text), 0);
    EXPECT_EQ(BuchungReadClose(nullptr), 0);
    ASSERT_EQ(BuchungReadOpen(window(), Period(3), kBank, &cursor), 1);
    EXPECT_EQ(BuchungReadGetError(cursor, nullptr), 0);
    BuchungReadClose(cursor);
}

// The DATEV cursor: the headers of one period, the lines of one posting and
// the transfer date written back.
TEST_F(PostingCursors, DatevCursorReadsPeriodAndStampsDate)
{
    const DWORD first = postInvoice(kCustomer, "R1", 3);
    const DWORD second = postInvoice(kOtherCustomer, "R2", 3);
    postInvoice(kCustomer, "R3", 4);

    std::string error = "alt";
    HDATEVREAD cursor = nullptr;
    ASSERT_EQ(BuchungReadOpenDATEV(window(), &error, &cursor), 1);
    EXPECT_EQ(error, "");

    std::vector<DWORD> headers;
    ktfibu::DatevHeader h;
    for (int ok = BuchungReadFirstHauptDATEV(cursor, Period(3), &h, &error); ok;
         ok = BuchungReadNextHauptDATEV(cursor, &h, &error))
        headers.push_back(h.buchungsNr);
    EXPECT_EQ(headers, (std::vector<DWORD>{first, second}));
    EXPECT_EQ(error, "");

    std::vector<std::string> accounts;
    ktfibu::DatevLine l;
    for (int ok = BuchungReadFirstNebenDATEV(cursor, second, &l, &error); ok;
         ok = BuchungReadNextNebenDATEV(cursor, &l, &error))
        accounts.push_back(l.konto);
    EXPECT_EQ(accounts, (std::vector<std::string>{kReceivables, kRevenue, kOutputTaxAccount}));

    // Stamp the first posting; the null date rewrites it unchanged.
    ASSERT_EQ(BuchungReadHauptDATEV(cursor, first, &h, &error), 1);
    EXPECT_EQ(h.konto, kCustomer);
    EXPECT_EQ(Text(h.brutto), "119,00");
    const tagKDATE stamp = Date(10, 5, kYear);
    EXPECT_EQ(UpdateHauptSatzDATEV(cursor, &stamp, &error), 1);
    EXPECT_EQ(UpdateHauptSatzDATEV(cursor, nullptr, &error), 1);
    EXPECT_EQ(error, "");
    ASSERT_EQ(BuchungReadHauptDATEV(cursor, first, &h, &error), 1);
    EXPECT_EQ(CursorDate(h.datevDatum), CursorDate(stamp));
    ASSERT_EQ(BuchungReadHauptDATEV(cursor, second, &h, &error), 1);
    EXPECT_EQ(CursorDate(h.datevDatum), CursorDate(tagKDATE{}));
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 3);

    // Nothing read: no header to write back.
    EXPECT_EQ(BuchungReadHauptDATEV(cursor, second + 100, &h, &error), 0);
    EXPECT_EQ(UpdateHauptSatzDATEV(cursor, &stamp, &error), 0);
    EXPECT_EQ(error, "Fehler beim Zugriff auf die Buchungshauptdatei !");
    BuchungReadCloseDATEV(cursor);

    EXPECT_EQ(BuchungReadFirstHauptDATEV(nullptr, Period(3), &h, &error), 0);
    EXPECT_EQ(error, "Speicherfehler, Zugriff nicht möglich !");
    EXPECT_EQ(BuchungReadCloseDATEV(nullptr), 0);
}

constexpr char kCash[] = "S100000";

// The cash-book view over postings of a cash account and one split posting.
class CashBookView : public PostingCursors {
protected:
    void SetUp() override
    {
        PostingCursors::SetUp();
        StoreAccount(window(), AccountRow{kCash, "Kasse", 'F'});
        // The cash book's lines, as its module creates them.
        ASSERT_TRUE(qvx::RecordPtr(dbCreateOpenRecord(window(), ModuleFind("KasseLib"), "$tKasBuch", 1)));
    }

    // A posting of one line pair: the header account's line and its contra
    // line; flag 1, svBuchung as given.
    DWORD postPair(const char* konto, const char* gegenKonto, int amount, const char* belegNr, int svBuchung = 0)
    {
        BUCHHANDLE h = nullptr;
        EXPECT_EQ(BuchungOpen(window(), 0, &h), 1);
        EXPECT_TRUE(BuchungBegin(h, Period(3), 0, konto, belegNr, Date(6, 3, kYear), belegNr, '-', '-', 1, 0,
                                 svBuchung, 0));
        BuchungAddBuchZeile(h, konto, gegenKonto, Amount(amount), Currency(), 0, Currency(), 1);
        BuchungAddBuchZeile(h, gegenKonto, konto, Currency(), Amount(amount), 0, Currency(), 1);
        const DWORD number = BuchungEnd(h, nullptr);
        EXPECT_NE(number, 0u) << belegNr;
        EXPECT_EQ(BuchungClose(h, 1), 1);
        return number;
    }

    // Payables paid 20.00 and 5.00 in cash and 30.00 from the bank: a split
    // posting with two lines on the cash account.
    DWORD postSplit()
    {
        BUCHHANDLE h = nullptr;
        EXPECT_EQ(BuchungOpen(window(), 0, &h), 1);
        EXPECT_TRUE(BuchungBegin(h, Period(3), 0, kPayables, "SPLIT", Date(7, 3, kYear), "Split", '-', '-', 1, 0, 0, 0));
        BuchungAddBuchZeile(h, kPayables, nullptr, Amount(55), Currency(), 0, Currency(), 1);
        BuchungAddBuchZeile(h, kCash, kPayables, Currency(), Amount(20), 0, Currency(), 1);
        BuchungAddBuchZeile(h, kBank, kPayables, Currency(), Amount(30), 0, Currency(), 1);
        BuchungAddBuchZeile(h, kCash, kPayables, Currency(), Amount(5), 0, Currency(), 1);
        const DWORD number = BuchungEnd(h, nullptr);
        EXPECT_NE(number, 0u);
        EXPECT_EQ(BuchungClose(h, 1), 1);
        return number;
    }

    // Posting number into the cash book of register nummer on the account.
    void takeOver(LONG kasse, const char* konto, DWORD buchungsNr)
    {
        namespace t = ids::KasseLib;
        qvx::RecordPtr reg(dbCreateOpenRecord(window(), nullptr, "*sKassen", 1));
        ASSERT_TRUE(reg);
        SetFieldValue(reg.get(), ids::KtrWin::KasseNummer, &kasse);
        SetFieldValue(reg.get(), ids::KtrWin::KasseKonto, konto);
        if (!dbKeyFind(reg.get(), ids::KtrWin::KasseNummer)) {
            ASSERT_TRUE(dbStore(reg.get(), ids::KtrWin::KasseNummer));
        }
        qvx::RecordPtr line(dbCreateOpenRecord(window(), ModuleFind("KasseLib"), "$tKasBuch", 1));
        ASSERT_TRUE(line);
        SetFieldValue(line.get(), t::KbTmpBuchNr, &buchungsNr);
        SetFieldValue(line.get(), t::KbTmpKasseNr, &kasse);
        qvx::SetLongField(line.get(), t::KbLfdNr, static_cast<LONG>(buchungsNr));
        ASSERT_TRUE(dbStore(line.get(), t::KbSchluessel1));
    }

    std::vector<ktfibu::CashBookPosting> view(LONG* count = nullptr)
    {
        std::vector<ktfibu::CashBookPosting> rows;
        HKABUBUCHUNG handle = nullptr;
        EXPECT_EQ(KabuBuchungOpen(window(), kCash, &handle), 1);
        if (count) {
            EXPECT_EQ(KabuBuchungCount(handle, count), 1);
        }
        ktfibu::CashBookPosting p;
        for (int ok = KabuBuchungReadFirst(handle, &p); ok; ok = KabuBuchungReadNext(handle, &p)) rows.push_back(p);
        KabuBuchungClose(handle);
        return rows;
    }
};

std::vector<std::string> CashVouchers(const std::vector<ktfibu::CashBookPosting>& rows)
{
    std::vector<std::string> numbers;
    for (const auto& r : rows) numbers.push_back(r.belegNr);
    return numbers;
}

// Postings on and against the cash account and a split posting with a cash
// line qualify once each; carry-forwards, postings elsewhere and those taken
// over into a cash book of the account do not.
TEST_F(CashBookView, ListsPostingsNotTakenOver)
{
    postPair(kCash, kRevenue, 10, "K1");
    postPair(kBank, kCash, 40, "K2");
    postPair(kBank, kRevenue, 70, "B1");
    postPair(kCash, kPayables, 15, "SV", 1);
    const DWORD split = postSplit();
    const DWORD taken = postPair(kExpense, kCash, 8, "K3");
    takeOver(1, kCash, taken);
    // Taken over into a register of another account: still listed.
    const DWORD other = postPair(kCash, kExpense, 9, "K4");
    takeOver(2, kBank, other);

    LONG count = -1;
    const auto rows = view(&count);
    EXPECT_EQ(CashVouchers(rows), (Numbers{"K1", "K2", "SPLIT", "K4"}));
    EXPECT_EQ(count, 4);

    // The split posting shows its first line on the cash account.
    ASSERT_EQ(rows.size(), 4u);
    const ktfibu::CashBookPosting& s = rows[2];
    EXPECT_EQ(s.buchungsNr, split);
    EXPECT_EQ(s.konto, kCash);
    EXPECT_EQ(s.gegenKonto, kPayables);
    EXPECT_EQ(Text(s.haben), "20,00");
    EXPECT_EQ(Text(s.soll), "0,00");
    // An ordinary posting shows its header.
    EXPECT_EQ(rows[0].konto, kCash);
    EXPECT_EQ(rows[0].gegenKonto, kRevenue);
    EXPECT_EQ(Text(rows[0].soll), "10,00");
    EXPECT_EQ(rows[0].periode, Period(3));
}

TEST_F(CashBookView, EmptyViewAndNullHandles)
{
    LONG count = -1;
    EXPECT_TRUE(view(&count).empty());
    EXPECT_EQ(count, 0);
    ktfibu::CashBookPosting p;
    EXPECT_EQ(KabuBuchungCount(nullptr, &count), 0);
    EXPECT_EQ(KabuBuchungReadFirst(nullptr, &p), 0);
    EXPECT_EQ(KabuBuchungReadNext(nullptr, &p), 0);
    EXPECT_EQ(KabuBuchungClose(nullptr), 0);
    HKABUBUCHUNG handle = nullptr;
    ASSERT_EQ(KabuBuchungOpen(window(), kCash, &handle), 1);
    EXPECT_EQ(KabuBuchungCount(handle, nullptr), 0);
    KabuBuchungClose(handle);
}

}  // namespace
}  // namespace ledger::test
