// The payment list of older companies: reading opens a closed list, the
// state follows the postings that still exist, execution results, rows from
// a statement, a caller's record written into a row, deleting a proposal
// list, carrying open rows over and taking the payment batch's orders.
#include "ZahlungLib/payment_list.h"

#include <gtest/gtest.h>

#include "KtZvk/payment_batch.h"
#include "ZahlungLib/tests/payment_support.h"
#include "utils/msgbox.h"

namespace zahlung::test {
namespace {

namespace l = ids::ZahlungLib;
namespace z = ids::KtZvk;

// Tests of the payment list against the company PaymentTest sets up. Rows go in through write or
// the list's own calls and are then read back by position or by account and item, so that return
// codes, the last error and the stored fields are checked together.
class PaymentList : public PaymentTest {
protected:
    // The tests leave the list open, so it is closed here while the window of the base fixture
    // still exists; the base teardown has to come second.
    void TearDown() override
    {
        ZListClose(window(), 0);
        PaymentTest::TearDown();
    }
    // Stores an open item of 100,00, the amount later checks count on, and gives back the position
    // of its row. A failed write is only recorded, not fatal: the test then goes on with position
    // 0.
    DWORD write(const char* konto, const char* op, LONG richtung = kZlAusgang)
    {
        ZListZeile zeile;
        zeile.konto = konto;
        zeile.opNummer = op;
        zeile.betrag = Currency(100);
        zeile.richtung = richtung;
        DWORD position = 0;
        EXPECT_EQ(ZListWriteList(window(), zeile, &position), 1);
        return position;
    }
};

TEST_F(PaymentList, ReadingOpensTheListAndDerivesTheState)
{
    ASSERT_EQ(ZListOpen(window()), 1);
    const DWORD position = write(kSupplier, "RE-1");
    const tagKDATE date = Date(5, 3, kYear);
    // Result codes 2, 3 and 4 are states 1 to 3; any other writes nothing.
    EXPECT_EQ(ZListUpdateExec(window(), position, 1, "Hausbank", "Text", "Auftraggeber", nullptr, date, 3), 1);
    // Code 5 lies outside 2 to 4. The call must leave the row as it was, which the reads below
    // confirm: house bank still 1, not 2, and state still 2, from code 3.
    EXPECT_EQ(ZListUpdateExec(window(), position, 2, "Andere", "", "", nullptr, date, 5), 0);
    EXPECT_EQ(ZListLastError(), kZlFehlerErgebnis);
    // Closed on purpose, so that the next read meets a closed list.
    ZListClose(window(), 0);

    tagWUXRECORD* record = nullptr;
    DWORD at = 0;
    // With a last argument of 0 the state comes back as stored. With 1, as in the next read, it is
    // checked against the postings, and this row has none.
    ASSERT_EQ(ZListReadFirst(window(), &record, &at, 0), 1) << "a closed list opens itself";
    EXPECT_EQ(qvx::LongField(record, l::zlState), 2);
    EXPECT_EQ(qvx::LongField(record, l::zlHausBank), 1);
    ASSERT_EQ(ZListReadFirst(window(), &record, &at, 1), 1);
    EXPECT_EQ(qvx::LongField(record, l::zlState), kZlOffen) << "no posting exists: back to open";
    // Read with 0 again, so the open state seen here can only come from the row itself.
    ASSERT_EQ(ZListRead(window(), at, &record, 0), 1);
    EXPECT_EQ(qvx::LongField(record, l::zlState), kZlOffen) << "the derived state was stored";
}

TEST_F(PaymentList, StatementLinesAndDirections)
{
    ASSERT_EQ(ZListOpen(window()), 1);
    // Passed by pointer and changed by the call: -250 goes in, 250 comes back, and the direction
    // is kept in the row as outgoing.
    Currency amount(-250);
    DWORD position = 0;
    ASSERT_EQ(ZListZAbglSpeichern(window(), kSupplier, "RE-9", "", Date(5, 3, kYear), Currency(), &amount, 1, "Text",
                                  kBank, &position),
              1);
    EXPECT_EQ(amount.ToStr(2, 0), "250,00") << "the caller's amount is made positive";
    tagWUXRECORD* record = nullptr;
    ASSERT_EQ(ZListFind(window(), kSupplier, "RE-9", &record, nullptr, 0), 1);
    EXPECT_EQ(qvx::LongField(record, l::zlZVKType), kZlAusgang);
    EXPECT_EQ(qvx::LongField(record, l::zlState), kZlAbgleich);
    // A zero amount is refused with 0. The search after it shows that no row was left behind; it
    // passes null for record and position because only the existence matters.
    Currency none;
    DWORD other = 0;
    EXPECT_EQ(ZListZAbglSpeichern(window(), kSupplier, "RE-8", "", Date(5, 3, kYear), Currency(), &none, 1, "", "",
                                  &other),
              0)
        << "no amount, nothing written";
    EXPECT_EQ(ZListFind(window(), kSupplier, "RE-8", nullptr, nullptr, 0), 0);
    EXPECT_EQ(ZListLastError(), kZlFehlerNichtGefunden);

    // An incoming row as the counterpart: clearing the outgoing direction must remove RE-9 and
    // leave this one.
    write("D000001", "AR-1", kZlEingang);
    ASSERT_EQ(ZListClear(window(), kZlAusgang), 1);
    EXPECT_EQ(ZListFind(window(), kSupplier, "RE-9", nullptr, nullptr, 0), 0);
    EXPECT_EQ(ZListFind(window(), "D000001", "AR-1", nullptr, nullptr, 0), 1);
}

TEST_F(PaymentList, ACallersRecordIsWrittenIntoTheRowItNames)
{
    qvx::RecordPtr own(CreateRecord(window(), Instance(), "$bZList"));
    ASSERT_TRUE(own);
    // Unlike reading, writing a caller's record does not open a closed list.
    EXPECT_EQ(ZListWriteListEx(own.get(), nullptr), 0) << "the list is not open";
    ASSERT_EQ(ZListOpen(window()), 1);
    const DWORD first = write(kSupplier, "RE-1");
    const DWORD second = write(kSupplier, "RE-2");
    // Finding a row also makes it the current one, so the order of these calls decides which row a
    // later write without a position changes.
    const auto amountOf = [&](const char* op) {
        tagWUXRECORD* record = nullptr;
        if (!ZListFind(window(), kSupplier, op, &record, nullptr, 0)) return std::string("fehlt");
        return qvx::MoneyField(record, l::zlBetrag).ToStr(2, 0);
    };
    // Cleared first, so that nothing from the previous use of the shared record gets into the next
    // row.
    const auto fill = [&](const char* op, int amount) {
        ClearRecord(own.get());
        SetFieldValue(own.get(), l::zlKonto, kSupplier);
        SetFieldValue(own.get(), l::zlOpNr, op);
        qvx::SetMoneyField(own.get(), l::zlBetrag, Currency(amount));
    };

    fill("RE-1", 300);
    // RE-2 was written last and is current; the position must win over it, so RE-1 changes and
    // RE-2 keeps its 100,00.
    DWORD position = first;
    EXPECT_EQ(ZListWriteListEx(own.get(), &position), 1) << "the row at the position, while another is current";
    EXPECT_EQ(amountOf("RE-1"), "300,00");
    EXPECT_EQ(amountOf("RE-2"), "100,00");

    fill("RE-2", 50);  // RE-2 is the current row after the read above
    // Position 0 names no row: the current one is written and its position is returned in the
    // variable.
    position = 0;
    EXPECT_EQ(ZListWriteListEx(own.get(), &position), 1);
    tagWUXRECORD* record = nullptr;
    ASSERT_EQ(ZListRead(window(), position, &record, 0), 1) << "the current row's position is given back";
    EXPECT_EQ(qvx::TextField(record, l::zlOpNr), "RE-2");
    EXPECT_EQ(amountOf("RE-2"), "50,00");
    // A null position also means the current row, which is RE-2 again through the check just
    // above.
    fill("RE-2", 70);
    EXPECT_EQ(ZListWriteListEx(own.get(), nullptr), 1);
    EXPECT_EQ(amountOf("RE-2"), "70,00");
    EXPECT_EQ(amountOf("RE-1"), "300,00");

    // Larger than either position in use, so it matches neither of the two rows.
    position = first + second + 1000;
    EXPECT_EQ(ZListWriteListEx(own.get(), &position), 0) << "no row at that position: a failure, not a success";
    EXPECT_EQ(ZListLastError(), kZlFehlerAendern);
    qvx::RecordPtr other(CreateRecord(window(), ktzvk::Instance(), "$DlgDaten"));
    EXPECT_EQ(ZListWriteListEx(other.get(), nullptr), 0) << "a record of another layout";
    EXPECT_EQ(ZListLastError(), kZlFehlerSpeichern);
    EXPECT_EQ(amountOf("RE-1") + "/" + amountOf("RE-2"), "300,00/70,00");
}

TEST_F(PaymentList, DeletingAProposalListAsksFirst)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window(), ktzvk::Instance(), "$DlgDaten", ktutils::kOpenReadWrite));
    // One line of each kind: 1 for a payment out, 0 for one coming in.
    for (auto [konto, kind] : {std::pair{"K000001", 1}, {"D000001", 0}}) {
        ClearRecord(r.get());
        SetFieldValue(r.get(), z::tDlgKonto, konto);
        SetFieldValue(r.get(), z::tDlgOpNr, "1");
        qvx::SetLongField(r.get(), z::tDlgZahlLast, kind);
        ASSERT_TRUE(dbStore(r.get(), z::tDlgIndex));
    }
    // Answering no gives 0 and keeps both lines; the same call after a yes removes only the line
    // of kind 1.
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(ZListDelete(window(), 7), 0);
    EXPECT_EQ(rows("$DlgDaten", ktzvk::Instance()), 2);
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(ZListDelete(window(), 7), 1) << "any nonzero kind is the payment list";
    EXPECT_EQ(rows("$DlgDaten", ktzvk::Instance()), 1);
    ASSERT_TRUE(dbGetFirst(r.get(), z::tDlgIndex));
    EXPECT_EQ(qvx::TextField(r.get(), z::tDlgKonto), "D000001");
}

TEST_F(PaymentList, OpenRowsAreCarriedIntoTheProposalList)
{
    ASSERT_EQ(ZListOpen(window()), 1);
    write(kSupplier, "RE-1");
    write("D000001", "AR-1", kZlEingang);
    // The direction of a row becomes the kind of its line: outgoing gives 1, incoming 0.
    ASSERT_EQ(ZListUebernehmen(window()), 1);
    qvx::RecordPtr r(dbCreateOpenRecord(window(), ktzvk::Instance(), "$DlgDaten", ktutils::kOpenRead));
    SetFieldValue(r.get(), z::tDlgKonto, kSupplier);
    SetFieldValue(r.get(), z::tDlgOpNr, "RE-1");
    ASSERT_TRUE(dbFind(r.get(), z::tDlgIndex));
    EXPECT_EQ(qvx::LongField(r.get(), z::tDlgZahlLast), 1);
    EXPECT_EQ(qvx::MoneyField(r.get(), z::tDlgZahlBetrag).ToStr(2, 0), "100,00");
    SetFieldValue(r.get(), z::tDlgKonto, "D000001");
    SetFieldValue(r.get(), z::tDlgOpNr, "AR-1");
    ASSERT_TRUE(dbFind(r.get(), z::tDlgIndex));
    EXPECT_EQ(qvx::LongField(r.get(), z::tDlgZahlLast), 0);
}

TEST_F(PaymentList, BatchOrdersBecomeLinesAndAnOrderThatCannotStaysInTheBatch)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window(), ktzvk::Instance(), "$DlgDaten", ktutils::kOpenReadWrite));
    // A line without an amount that holds the key of the third order below, so that this order
    // cannot be stored.
    SetFieldValue(r.get(), z::tDlgKonto, kSupplier);
    SetFieldValue(r.get(), z::tDlgOpNr, "RE-1");
    ASSERT_TRUE(dbStore(r.get(), z::tDlgIndex));
    // The discount rate of the first order, expected as 2,00 in its line; an order without a rate
    // gives 0,00.
    const Currency two(2);
    ASSERT_TRUE(ktzvk::InsertZahlung(window(), nullptr, kSupplier, "RE-5", two, Currency(100), nullptr));
    ASSERT_TRUE(ktzvk::InsertZahlung(window(), "S004900", "D000002", "AR-7", std::nullopt, Currency(50), nullptr));
    ASSERT_TRUE(ktzvk::InsertZahlung(window(), kSupplier, kSupplier, "RE-1", std::nullopt, Currency(30), nullptr));

    // Succeeds although one of the three orders stays behind.
    ASSERT_EQ(StapelUebernehmen(window()), 1);
    struct Case {
        const char* konto;
        const char* op;
        const char* sachKonto;
        LONG zahlLast;
        const char* betrag;
        const char* skonto;
    };
    for (const Case& c :
         {Case{kSupplier, "RE-5", "", 1, "100,00", "2,00"}, Case{"D000002", "AR-7", "S004900", 0, "50,00", "0,00"}}) {
        // Account and item form the search key; dbFind then fills the same record with the line
        // found.
        SetFieldValue(r.get(), z::tDlgKonto, c.konto);
        SetFieldValue(r.get(), z::tDlgOpNr, c.op);
        ASSERT_TRUE(dbFind(r.get(), z::tDlgIndex)) << c.op;
        EXPECT_EQ(qvx::TextField(r.get(), z::tDlgTmpKonto), c.konto);
        EXPECT_EQ(qvx::TextField(r.get(), z::tDlgTmpOpNr), c.op);
        EXPECT_EQ(qvx::TextField(r.get(), z::tDlgSachKonto), c.sachKonto) << "only a G/L posting account";
        EXPECT_EQ(qvx::LongField(r.get(), z::tDlgZahlLast), c.zahlLast) << c.op;
        EXPECT_EQ(qvx::MoneyField(r.get(), z::tDlgZahlBetrag).ToStr(2, 0), c.betrag);
        EXPECT_EQ(qvx::MoneyField(r.get(), z::tDlgTmpZahlBetrag).ToStr(2, 0), c.betrag);
        EXPECT_EQ(qvx::MoneyField(r.get(), z::tDlgTmpSkontoSatz).ToStr(2, 0), c.skonto);
    }
    SetFieldValue(r.get(), z::tDlgKonto, kSupplier);
    SetFieldValue(r.get(), z::tDlgOpNr, "RE-1");
    ASSERT_TRUE(dbFind(r.get(), z::tDlgIndex));
    // 0,00 and not the 30,00 of the order: the existing line was not overwritten. One old line and
    // two new ones make the three counted next.
    EXPECT_EQ(qvx::MoneyField(r.get(), z::tDlgZahlBetrag).ToStr(2, 0), "0,00") << "the line in the list is kept";
    EXPECT_EQ(rows("$DlgDaten", ktzvk::Instance()), 3);

    ktzvk::ZahlungStapel stapel;
    ktzvk::StapelZahlung auftrag;
    ASSERT_TRUE(stapel.First(window(), &auftrag)) << "the order whose item stands in the list stays";
    EXPECT_EQ(auftrag.opNummer, "RE-1");
    EXPECT_EQ(auftrag.betrag.ToStr(2, 0), "30,00");
    EXPECT_FALSE(stapel.Next(&auftrag)) << "the orders taken over left the batch";
    // The remaining order meets the same line again, so the count stays at three.
    ASSERT_EQ(StapelUebernehmen(window()), 1) << "again: nothing taken twice";
    EXPECT_EQ(rows("$DlgDaten", ktzvk::Instance()), 3);
}

}  // namespace
}  // namespace zahlung::test
