// Deleting postings: every table back at its state before the posting, the
// refusals (printed, closed period, invoice with payments, carry-forward of
// a closed year), the question before a deletion, and the engine's and the
// flat interface's deletion inside their transaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/open_items/op_repost.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_delete.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/tests/posting_support.h"
#include "fixture/company.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
using ktfibu::CBuchungsAutomat;

constexpr int kCancel = 2;
const char* const kTouchedAccounts[] = {kBank,      kReceivables,     kRevenue,          kOutputTaxAccount,
                                        kCustomer,  kDiscountGranted, kOutputTaxNotDue};

// Everything a posting can touch, as text: row counts of the four posting
// tables, every period's balance of the touched accounts and the item.
std::string LedgerState(HWND window, const char* opNummer)
{
    std::string s;
    for (const char* table : {"$bBuchung", "$bBuchSub", "$bOpoMain", "$bOpoSub"})
        s += std::string(table) + "=" + std::to_string(CountRows(window, table)) + " ";
    for (const char* konto : kTouchedAccounts) {
        s += "\n" + std::string(konto) + ":";
        for (unsigned p = 1; p <= 13; ++p) {
            const BalanceRow b = ReadBalance(window, konto, Period(p));
            if (b.soll != Currency() || b.haben != Currency() || b.saldo != Currency() || b.vortrag != Currency())
                s += " p" + std::to_string(p) + " " + Text(b.soll) + "/" + Text(b.haben) + "=" + Text(b.saldo);
        }
    }
    const ItemState item = ReadItem(window, kCustomer, opNummer);
    if (item.exists) {
        s += "\nitem " + Text(item.brutto) + " rest " + Text(item.rest) + "/" + Text(item.waehrungRest) + " skonto " +
             Text(item.skonto) + " summe " + Text(item.bruttoSumme) + " settled " + std::to_string(item.ausgleich) +
             " movements " + std::to_string(item.anzNeben) + " pots";
        for (int i = 0; i < 10; ++i)
            if (item.topfIdx[i] >= 0) s += " " + std::to_string(item.topfIdx[i]) + ":" + Text(item.bruttoTopf[i]);
        s += " paid tax";
        qvx::RecordPtr r(dbCreateOpenRecord(window, ktfibu::Instance(), "$bOpoMain", 3));
        SetFieldValue(r.get(), f::OpMainKonto, kCustomer);
        SetFieldValue(r.get(), f::OpMainNummer, opNummer);
        if (dbFind(r.get(), f::OpMainMainIndex))
            for (int i = 0; i < 10; ++i) s += " " + Text(MoneyElement(r.get(), f::OpMainIstSteuerTopf, i));
    }
    return s;
}

std::vector<std::string> ShownTexts()
{
    std::vector<std::string> texts;
    for (const auto& shown : qvx::HeadlessMessages().shown()) texts.push_back(shown.plain);
    return texts;
}

class DeletePostings : public PostingTest {
protected:
    void TearDown() override
    {
        engine_.Close(false);
        PostingTest::TearDown();
    }

    // Posts in a committed engine of its own: the invoice of 100.00 + 19.00
    // to the customer in period 3 with the item "RE-1", the payment of the
    // rest with a discount in period 4.
    DWORD postInvoice(const char* opNummer = "RE-1", Currency netto = Amount(100), Currency steuer = Amount(19))
    {
        return postCommitted([&](CBuchungsAutomat& e) {
            return e.BuchungsSatz(1, -1, Period(3), "RE-1", Date(15, 3, kYear), "Rechnung", nullptr, kCustomer,
                                  kRevenue, netto, 'U', 'H', kKeyOutput19, &steuer, 3, opNummer, nullptr, nullptr, 0,
                                  nullptr, nullptr, nullptr, 0);
        });
    }
    DWORD postPayment(Currency betrag, Currency skonto = Currency(), const char* opNummer = "RE-1")
    {
        return postCommitted([&](CBuchungsAutomat& e) {
            return e.BuchungsSatz(1, -1, Period(4), "Z-1", Date(10, 4, kYear), "Zahlung", nullptr, kBank, kCustomer,
                                  betrag, '-', '-', 0, nullptr, 4, opNummer, &skonto, nullptr, 0, nullptr, nullptr,
                                  nullptr, 0);
        });
    }

    template <typename Post>
    DWORD postCommitted(Post post)
    {
        CBuchungsAutomat e;
        EXPECT_TRUE(e.Open(window(), ktfibu::kBuchAutoSteuer));
        const DWORD nr = post(e);
        EXPECT_NE(nr, 0u) << e.GetErrorText();
        EXPECT_TRUE(e.Close(true));
        return nr;
    }

    // Sets a field of a stored header (print marks, origin, carry-forward).
    void setHeaderField(DWORD nr, PERIODE periode, WORD field, LONG value)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), f::BuchPeriode, &periode);
        SetFieldValue(r.get(), f::BuchBuchungsNr, &nr);
        ASSERT_TRUE(dbFind(r.get(), f::BuchMainIndex));
        SetFieldValue(r.get(), field, &value);
        ASSERT_TRUE(dbUpdate(r.get(), f::BuchMainIndex));
    }

    std::string state() { return LedgerState(window(), "RE-1"); }

    CBuchungsAutomat engine_;
};

// Deleting a payment, then its invoice, brings every table back to its
// state before that posting, whichever entry point deletes: the engine, the
// flat interface, the one-posting deletion and the batch.
TEST_F(DeletePostings, EveryEntryPointRestoresTheStateBeforeThePosting)
{
    enum Via { kEngine, kFlat, kDelete, kBatch };
    for (Via via : {kEngine, kFlat, kDelete, kBatch}) {
        SCOPED_TRACE(via);
        const std::string empty = state();
        const DWORD invoice = postInvoice();
        const std::string afterInvoice = state();
        const Currency discount = Amount(2, 38);
        const DWORD payment = postPayment(Amount(116, 62), discount);
        ASSERT_NE(state(), afterInvoice);
        ASSERT_EQ(ReadItem(window(), kCustomer, "RE-1").ausgleich, 1);

        auto remove = [&](DWORD nr, PERIODE periode) {
            switch (via) {
            case kEngine: {
                CBuchungsAutomat e;
                EXPECT_TRUE(e.Open(window(), ktfibu::kBuchAutoSteuer));
                EXPECT_TRUE(e.LoescheBuchung(nr, periode)) << e.GetErrorText();
                EXPECT_TRUE(e.Close(true));
                break;
            }
            case kFlat: {
                BUCHHANDLE handle = nullptr;
                ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &handle), 1);
                EXPECT_EQ(BuchungRemove(handle, nr, periode), 1);
                EXPECT_EQ(BuchungClose(handle, 1), 1);
                break;
            }
            case kDelete:
                EXPECT_EQ(BuchungDelete(window(), nr, periode, FALSE, nullptr), 1);
                break;
            case kBatch:
                ASSERT_EQ(BuchungDelBegin(window(), FALSE), 1);
                ASSERT_TRUE(dbBeginTrans(window()));
                EXPECT_EQ(BuchungDelDo(window(), nr, periode, TRUE), 1);
                EXPECT_TRUE(dbEndTrans(window()));
                EXPECT_EQ(BuchungDelEnd(), 1);
                break;
            }
        };
        remove(payment, Period(4));
        EXPECT_EQ(state(), afterInvoice);
        EXPECT_EQ(ReadItem(window(), kCustomer, "RE-1").ausgleich, 0);
        remove(invoice, Period(3));
        EXPECT_EQ(state(), empty);
        EXPECT_TRUE(ShownTexts().empty());
    }
}

// A part payment, a second invoice into the same item, and tax due on
// payment: the item's rest, gross, pots and the paid-tax share come back.
TEST_F(DeletePostings, ItemSharedByPostingsGetsItsAmountsBack)
{
    storeYear(kYear, 0, 0, 0, 1);
    postInvoice();
    const std::string oneInvoice = state();
    const DWORD second = postInvoice("RE-1", Amount(50), Amount(9, 50));
    const std::string twoInvoices = state();
    const DWORD payment = postPayment(Amount(100));
    ASSERT_EQ(Text(ReadItem(window(), kCustomer, "RE-1").rest), "78,50");

    EXPECT_EQ(BuchungDelete(window(), payment, Period(4), FALSE, nullptr), 1);
    EXPECT_EQ(state(), twoInvoices);
    EXPECT_EQ(BuchungDelete(window(), second, Period(3), FALSE, nullptr), 1);
    EXPECT_EQ(state(), oneInvoice);
}

// A discount movement (kind 5) settles like a payment; taking it back gives
// the item its rest again. DeleteOpSub takes back one movement alone.
TEST_F(DeletePostings, DiscountMovementAndSingleMovementAreTakenBack)
{
    postInvoice();
    const std::string before = state();
    const DWORD discount = postCommitted([&](CBuchungsAutomat& e) {
        return e.BuchungsSatz(1, -1, Period(4), "SK-1", Date(10, 4, kYear), "Skonto", nullptr, kDiscountGranted,
                              kCustomer, Amount(10), '-', '-', 0, nullptr, 5, "RE-1", nullptr, nullptr, 0, nullptr,
                              nullptr, nullptr, 0);
    });
    ASSERT_EQ(Text(ReadItem(window(), kCustomer, "RE-1").rest), "109,00");
    EXPECT_EQ(BuchungDelete(window(), discount, Period(4), FALSE, nullptr), 1);
    EXPECT_EQ(state(), before);

    const DWORD payment = postPayment(Amount(19));
    qvx::RecordPtr movement(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoSub", 1));
    qvx::RecordPtr item(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoMain", 1));
    qvx::RecordPtr header(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 1));
    const PERIODE period = Period(4);
    SetFieldValue(movement.get(), f::OpSubPeriode, &period);
    SetFieldValue(movement.get(), f::OpSubBuchungsNr, &payment);
    ASSERT_TRUE(dbFindGreaterEq(movement.get(), f::OpSubSuchIndex));
    EXPECT_EQ(DeleteOpSub(window(), movement.get(), item.get(), header.get(), TRUE), 1);
    const ItemState after = ReadItem(window(), kCustomer, "RE-1");
    EXPECT_EQ(Text(after.rest), "119,00");
    EXPECT_EQ(after.anzNeben, 1);
    EXPECT_EQ(ReadMovements(window(), kCustomer, "RE-1").size(), 1u);
}

// An invoice whose item has a payment stays, through every entry point, and
// nothing of it changes; the refusal names the reason.
TEST_F(DeletePostings, InvoiceWithPaymentIsRefused)
{
    const DWORD invoice = postInvoice();
    postPayment(Amount(50));
    const std::string before = state();

    EXPECT_EQ(BuchungDelete(window(), invoice, Period(3), FALSE, nullptr), 0);
    ASSERT_EQ(BuchungDelBegin(window(), FALSE), 1);
    ASSERT_TRUE(dbBeginTrans(window()));
    EXPECT_EQ(BuchungDelDo(window(), invoice, Period(3), TRUE), 0);
    EXPECT_TRUE(dbAbortTrans(window()));
    BuchungDelEnd();
    ASSERT_TRUE(engine_.Open(window(), 0));
    EXPECT_FALSE(engine_.LoescheBuchung(invoice, Period(3)));
    EXPECT_EQ(engine_.GetErrorCode(), ktfibu::kErrDeleteFailed);
    engine_.Close(true);

    EXPECT_EQ(state(), before);
    const std::vector<std::string> texts = ShownTexts();
    ASSERT_EQ(texts.size(), 4u);  // refusal and "not deleted", twice
    EXPECT_NE(texts[0].find("bereits eine Zahlung"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("konnte nicht gelöscht werden"), std::string::npos) << texts[1];
}

// Refusals before anything is touched: printed postings (journal or account
// sheet), a closed period, a carry-forward keyed into the first year, and
// a number that does not exist (nothing to do, 1).
TEST_F(DeletePostings, RefusalsLeaveEverythingInPlace)
{
    struct Case {
        const char* name;
        WORD field;  // set to 1 on the header; 0: none
        LONG closedThrough;
        LONG expected;
        const char* message;  // part of the one notice, or null for none
        int engineError;
    };
    const Case cases[] = {
        {"journal printed", f::BuchJouIsGedruckt, 0, 0, "endgültig gedruckt", ktfibu::kErrDeletePrinted},
        {"sheet printed", f::BuchKtoIsGedruckt, 0, 0, "endgültig gedruckt", ktfibu::kErrDeletePrinted},
        {"period closed", 0, 3, 0, "Periode schon abgeschlossen", 0},
        {"carry-forward into a closed year", f::BuchSvBuchung, 0, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeYear(kYear);
        const DWORD invoice = postInvoice(c.name);
        if (c.field) setHeaderField(invoice, Period(3), c.field, 1);
        storeYear(kYear, c.closedThrough);
        if (c.field == f::BuchSvBuchung) {  // keyed by hand (origin 0)
            setHeaderField(invoice, Period(3), f::BuchFlag, 0);
            storeYear(kYear - 1, 13);
        }
        qvx::HeadlessMessages().reset();
        const std::string before = LedgerState(window(), c.name);

        EXPECT_EQ(BuchungDelete(window(), invoice, Period(3), FALSE, nullptr), c.expected);
        EXPECT_EQ(LedgerState(window(), c.name), before);
        const std::vector<std::string> texts = ShownTexts();
        if (c.message) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_NE(texts[0].find(c.message), std::string::npos) << texts[0];
        } else {
            EXPECT_TRUE(texts.empty());
        }
        if (c.engineError) {
            CBuchungsAutomat e;
            ASSERT_TRUE(e.Open(window(), 0));
            EXPECT_FALSE(e.LoescheBuchung(invoice, Period(3)));
            EXPECT_EQ(e.GetErrorCode(), c.engineError);
            e.Close(true);
            EXPECT_EQ(LedgerState(window(), c.name), before);
        }
    }
    EXPECT_EQ(BuchungDelete(window(), 999, Period(3), FALSE, nullptr), 1);
    ASSERT_TRUE(engine_.Open(window(), 0));
    EXPECT_FALSE(engine_.LoescheBuchung(999, Period(3)));
    EXPECT_EQ(engine_.GetErrorCode(), ktfibu::kErrDeleteNotFound);
}

// With ask set the user confirms: Cancel keeps the posting, OK deletes it.
// The question names the voucher and the origin of an order-processing
// posting; an automatic re-posting gets a notice after its deletion.
TEST_F(DeletePostings, AskedDeletionFollowsTheAnswer)
{
    const DWORD invoice = postInvoice();
    setHeaderField(invoice, Period(3), f::BuchFlag, 5);
    const std::string before = state();

    qvx::HeadlessMessages().answer(kCancel);
    EXPECT_EQ(BuchungDelete(window(), invoice, Period(3), TRUE, nullptr), 0);
    EXPECT_EQ(state(), before);
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_NE(ShownTexts()[0].find("Auftragsbearbeitung"), std::string::npos) << ShownTexts()[0];
    EXPECT_NE(ShownTexts()[0].find("Beleg Nr. RE-1"), std::string::npos) << ShownTexts()[0];

    setHeaderField(invoice, Period(3), f::BuchFlag, 17);
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(1);
    EXPECT_EQ(BuchungDelete(window(), invoice, Period(3), TRUE, nullptr), 1);
    EXPECT_FALSE(ReadHeader(window(), invoice).number);
    const std::vector<std::string> texts = ShownTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[1].find("Autoumbuchung"), std::string::npos) << texts[1];
}

// Carry-forward postings: not with questions; without, also in the first
// year and under an invoice's payments.
TEST_F(DeletePostings, CarryForwardDeletion)
{
    const DWORD invoice = postInvoice();
    setHeaderField(invoice, Period(3), f::BuchSvBuchung, 1);
    const std::string before = state();
    EXPECT_EQ(SVBuchungDelete(window(), invoice, Period(3), TRUE, nullptr), 0);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(SVBuchungDelete(window(), invoice, Period(3), FALSE, nullptr), 1);
    EXPECT_FALSE(ReadHeader(window(), invoice).number);
    EXPECT_FALSE(ReadItem(window(), kCustomer, "RE-1").exists);
}

// The engine's deletion fails whole: an item that vanished under a payment
// stops it, and the same handle's later deletion still commits.
TEST_F(DeletePostings, FailedEngineDeletionLeavesNoPart)
{
    postInvoice();
    const DWORD payment = postPayment(Amount(50));
    qvx::RecordPtr item(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoMain", 1));
    SetFieldValue(item.get(), f::OpMainKonto, kCustomer);
    SetFieldValue(item.get(), f::OpMainNummer, "RE-1");
    ASSERT_TRUE(dbDelete(item.get(), f::OpMainMainIndex));
    const std::string before = state();
    const DWORD other = postInvoice("RE-2");

    BUCHHANDLE handle = nullptr;
    ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &handle), 1);
    EXPECT_EQ(BuchungRemove(handle, payment, Period(4)), 0);
    EXPECT_EQ(BuchungRemove(handle, other, Period(3)), 1);
    EXPECT_EQ(BuchungClose(handle, 1), 1);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(ReadMovements(window(), kCustomer, "RE-1").size(), 2u);
    EXPECT_EQ(ReadLines(window(), payment).size(), 2u);

    // Asked, the user may stop (nothing changes) or delete the posting all
    // the same, leaving the orphaned movement in place.
    qvx::HeadlessMessages().answer(kCancel);
    EXPECT_EQ(BuchungDelete(window(), payment, Period(4), FALSE, nullptr), 0);
    EXPECT_EQ(state(), before);
    ASSERT_EQ(ShownTexts().size(), 2u);  // the question, then "not deleted"
    EXPECT_NE(ShownTexts()[0].find("OpNr RE-1 nicht gefunden"), std::string::npos) << ShownTexts()[0];
    qvx::HeadlessMessages().answer(1);
    EXPECT_EQ(BuchungDelete(window(), payment, Period(4), FALSE, nullptr), 1);
    EXPECT_FALSE(ReadHeader(window(), payment).number);
    EXPECT_EQ(ReadMovements(window(), kCustomer, "RE-1").size(), 2u);
    EXPECT_EQ(ReadBalance(window(), kBank, Period(4)).soll, Currency());
}

// The re-posting log lines that moved items onto a number go when the item
// of that number goes, and only then; other numbers' lines stay.
TEST_F(DeletePostings, DeletedItemTakesItsRepostLogLines)
{
    const DWORD invoice = postInvoice();
    postInvoice("RE-2");
    ASSERT_NE(WriteOPUmBuchLine(window(), kCustomer, "RE-1", "RE-2", Amount(10), 0), 0);
    ASSERT_NE(WriteOPUmBuchLine(window(), kCustomer, "RE-2", "RE-1", Amount(20), 0), 0);
    ASSERT_EQ(CountRows(window(), "$OpProt"), 2);
    const DWORD payment = postPayment(Amount(50));

    EXPECT_EQ(BuchungDelete(window(), payment, Period(4), FALSE, nullptr), 1);
    EXPECT_EQ(CountRows(window(), "$OpProt"), 2) << "the item stays";
    EXPECT_EQ(BuchungDelete(window(), invoice, Period(3), FALSE, nullptr), 1);
    EXPECT_FALSE(ReadItem(window(), kCustomer, "RE-1").exists);
    ASSERT_EQ(CountRows(window(), "$OpProt"), 1);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT Count(*) FROM OpProt WHERE pNummerNeu = 'RE-2'"), 1);
}

}  // namespace
}  // namespace ledger::test
