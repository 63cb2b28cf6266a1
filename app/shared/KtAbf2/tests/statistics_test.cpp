// Statistics, stock and reservations of stored documents, and their
// rebuild by the consistency check: an order of 3 and its delivery note of
// 5 move the quantities as storing them should, taking them out restores
// them, and the rebuild writes the same rows the stores wrote; a cancelled
// rebuild leaves everything as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "KtAbf/article_record.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/reorganisation.h"
#include "KtAbf2/statistics.h"
#include "KtMain1/tests/master_data_test.h"
#include "db/db.h"
#include "host/host_dialogs.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace docstat_test {
namespace {

namespace k = ids::KtrWin;

// An order fills the ordered columns through 2, its delivery note the delivered ones through 8;
// both carry 32.
constexpr LONG kOrderFlags = 2 + 32;
constexpr LONG kDeliveryFlags = 8 + 32;

// A position as the document interface stores it.
struct Line {
    // The tests use 0 for an article line, 1 for a text line and 5 for a component, whose quantity
    // counts per piece of the article line above it.
    LONG type = 0;
    const char* article = "";
    int quantity = 0;
    // The amount of the whole line, not of one piece: 3 pieces at 10 are given as 30.
    int net = 0;
    LONG orderPosition = 0;  // the order's line it delivers (0: its own)
};

// Documents are stored through commit, taken out again through remove, and the resulting rows are
// read back as text by stats, quantities and movements. The tests compare these texts, so a change
// of the print format must be carried into the expected strings. Document ids are expected to run
// from 1 in the order of the commits, and the strings rely on that.
class DocumentStatistics : public masterdata::test::MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        // Several tests expect exactly one text view, so views recorded by an earlier test must
        // not be counted.
        qvx::HeadlessHostDialogs().reset();
    }
    // The tests pass mode 3 where they just read rows and leave the default 1 where they store,
    // update or delete.
    qvx::RecordPtr open(const char* table, int mode = 1)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, table, mode));
        EXPECT_TRUE(r) << table;
        return r;
    }
    // An article through the defaults of a new article (stock keeping).
    void storeArticle(const char* number, LONG options = 7)
    {
        qvx::RecordPtr r = open("*sArtikel");
        ClearRecord(r.get());
        // The defaults go in before the fields below, otherwise they would overwrite the number,
        // the name and the options.
        ArtInitRecord(window(), r.get());
        SetFieldValue(r.get(), k::ArtNr, number);
        SetFieldValue(r.get(), k::ArtName1, "Schraube");
        qvx::SetLongField(r.get(), k::ArtOptionen, options);
        ASSERT_TRUE(dbStore(r.get(), k::ArtNr));
    }
    // Stores a document with its lines through the record services and
    // moves its statistics in, in the order of a commit: placeholder row,
    // positions, statistics, then the document row.
    LONG commit(LONG kind, LONG flags, const char* number, LONG orderId, const std::vector<Line>& lines,
                const char* project = "")
    {
        // Kind and flags are independent inputs: the kind goes into the visible type, the flags
        // decide which quantities move. An orderId of 0 makes the document its own order. The id
        // returned is the one the store gave the document.
        qvx::RecordPtr doc = ktabf2::OpenDocuments(window(), 1);
        ClearRecord(doc.get());
        qvx::SetLongField(doc.get(), k::ABFDocType, flags);
        qvx::SetLongField(doc.get(), k::ABFDocVisType, kind);
        qvx::SetLongField(doc.get(), k::ABFDocAuftragId, orderId);
        // The row is stored under a provisional number because the lines need the document's id,
        // which is read back right after the store. The real number reaches the table with the
        // final update in store.
        SetFieldValue(doc.get(), k::ABFDocErfNr, "* TMP *");
        EXPECT_TRUE(ktabf2::StoreNewDocument(window(), doc.get()));
        const LONG id = qvx::LongField(doc.get(), k::ABFDocId);
        SetFieldValue(doc.get(), k::ABFDocErfNr, number);
        // A document that delivers an order carries that order's number, fixed here because the
        // orders delivered in these tests are all A000001.
        SetFieldValue(doc.get(), k::ABFDocAuftragNr, orderId ? "A000001" : number);
        SetFieldValue(doc.get(), k::ABFDocKundenNr, "D100000");
        SetFieldValue(doc.get(), k::ABFDocKundeKurzbez, "Kunde");
        SetFieldValue(doc.get(), k::ABFDocProjektNr, project);
        // The members are day, month and year; the movements print this date as 16.12.2026.
        tagKDATE date{16, 12, 2026};
        SetFieldValue(doc.get(), k::ABFDocDatum, &date);
        qvx::SetLongField(doc.get(), k::ABFDocPosCount, LONG(lines.size()));
        qvx::RecordPtr pos = ktabf2::OpenPositions(window(), 1);
        Currency total;
        LONG n = 0;
        for (const Line& l : lines) {
            ClearRecord(pos.get());
            // Numbering starts at 1 and counts text lines too, so in an order of A, a text and B
            // the line of B is position 3.
            ++n;
            qvx::SetLongField(pos.get(), k::ABFPosDocId, id);
            qvx::SetLongField(pos.get(), k::ABFPosId, n);
            qvx::SetLongField(pos.get(), k::ABFPosSortId, n);
            // Order id and order position together name the statistics row that the line moves. A
            // delivery line {0, "A", 5, 50, 1} of order 1 therefore lands in row 1/1, beside what
            // was ordered, while a line without an order opens a row under its own document and
            // position.
            qvx::SetLongField(pos.get(), k::ABFPosAuftragId, orderId ? orderId : id);
            qvx::SetLongField(pos.get(), k::ABFPosAuftrPosId, l.orderPosition ? l.orderPosition : n);
            qvx::SetLongField(pos.get(), k::ABFPosType, l.type);
            SetFieldValue(pos.get(), k::ABFPosArtNr, l.article);
            SetFieldValue(pos.get(), k::ABFPosEinheit, "Stk");
            // The same 7 that storeArticle gives the article by default, so position and article
            // agree about stock keeping.
            qvx::SetLongField(pos.get(), k::ABFPosArtOption, 7);
            qvx::SetMoneyField(pos.get(), k::ABFPosMenge, Currency(l.quantity));
            // The three amounts below get the same net, so no discount can set the values in the
            // statistics apart from each other.
            qvx::SetMoneyField(pos.get(), k::ABFPosGPreis, Currency(l.net));
            qvx::SetMoneyField(pos.get(), k::ABFPosGPreisEnd, Currency(l.net));
            qvx::SetMoneyField(pos.get(), k::ABFPosBuchNetto, Currency(l.net));
            EXPECT_TRUE(ktabf2::StorePosition(pos.get()));
            total += Currency(l.net);
        }
        // The sum must be in the record before store is called, since that call works from this
        // record and writes it.
        qvx::SetMoneyField(doc.get(), k::ABFDocNetto, total);
        store(doc.get(), true);
        return id;
    }
    // Moves the document's statistics in (again) and stores its row.
    void store(tagWUXRECORD* doc, bool add)
    {
        std::string error;
        // Statistics and document row are written inside one transaction, so that the moved
        // quantities and the document they belong to are committed together.
        EXPECT_TRUE(dbBeginTrans(window()));
        EXPECT_TRUE(ktabf2::UpdateDocumentStatistics(window(), doc, add, {}, &error)) << error;
        EXPECT_EQ(ktabf2::UpdateDocument(window(), doc), ktabf2::DocWrite::kOk);
        EXPECT_TRUE(dbEndTrans(window()));
    }
    void remove(LONG id)
    {
        // Reads the stored document by its id and runs the statistics with add off, which takes
        // its quantities out. The document row and the positions are not deleted here, so a test
        // that wants them gone must do that itself.
        qvx::RecordPtr doc = open("*ABFDok");
        qvx::SetLongField(doc.get(), k::ABFDocId, id);
        ASSERT_TRUE(dbFind(doc.get(), k::ABFDocId));
        std::string error;
        EXPECT_TRUE(ktabf2::UpdateDocumentStatistics(window(), doc.get(), false, {}, &error)) << error;
    }

    // The rows the stores keep, one line each in key order.
    std::string stats()
    {
        // A line reads order id / position, order number, article and type, then nine amounts:
        // three quantities, three values and three values of the document currency fields. Walking
        // by the key gives a fixed order, so two dumps can be compared as strings.
        std::ostringstream out;
        qvx::RecordPtr r = open("*ABFPStat", 3);
        for (bool on = dbGetFirst(r.get(), k::ABFPSlfdNrKey); on; on = dbGetNext(r.get(), k::ABFPSlfdNrKey)) {
            out << qvx::LongField(r.get(), k::ABFPSAuftragId) << "/" << qvx::LongField(r.get(), k::ABFPSPosId) << " "
                << qvx::TextField(r.get(), k::ABFPSAuftragNr) << " " << qvx::TextField(r.get(), k::ABFPSArtNr)
                << " type " << qvx::LongField(r.get(), k::ABFPSPosType);
            // Within each group of three the order is ordered, delivered, invoiced. An order of 3
            // for 30 with 5 delivered for 50 prints 3,00 5,00 0,00 and then 30,00 50,00 0,00
            // twice.
            for (WORD f : {k::ABFPSBestellt, k::ABFPSGeliefert, k::ABFPSBerechnet, k::ABFPSWertBestellt,
                           k::ABFPSWertGeliefert, k::ABFPSWertBerechnet, k::ABFPSWertBestelltBeleg,
                           k::ABFPSWertGeliefertBeleg, k::ABFPSWertBerechnetBeleg})
                out << " " << qvx::MoneyField(r.get(), f).ToStr(2, 0);
            out << "\n";
        }
        return out.str();
    }
    std::string quantities()
    {
        // Stock, reserved and available are read from the text fields of the row, so they appear
        // with the article's decimals. The expected lines keep available equal to stock less
        // reserved, which goes below zero when more is ordered or delivered than there is.
        std::ostringstream out;
        qvx::RecordPtr r = open("*ArtMenge", 3);
        for (bool on = dbGetFirst(r.get(), k::ArtMengeNr); on; on = dbGetNext(r.get(), k::ArtMengeNr))
            out << qvx::TextField(r.get(), k::ArtMengeNr) << " Bestand " << qvx::TextField(r.get(), k::ArtBestandStr)
                << " disponiert " << qvx::TextField(r.get(), k::ArtReserviertStr) << " verfügbar "
                << qvx::TextField(r.get(), k::ArtVerfuegbarStr) << "\n";
        return out.str();
    }
    std::string movements()
    {
        // The document id and position printed here are those of the moving document itself,
        // unlike the statistics rows, which go by the order. A delivery prints a positive
        // quantity, a return a negative one.
        std::ostringstream out;
        qvx::RecordPtr r = open("*artbeweg", 3);
        for (bool on = dbGetFirst(r.get(), k::ArtBewegArtPosKey); on; on = dbGetNext(r.get(), k::ArtBewegArtPosKey)) {
            const tagKDATE d = qvx::FieldValue<tagKDATE>(r.get(), k::ArtBewegDatum);
            out << qvx::TextField(r.get(), k::ArtBewegArtNr) << " kind " << qvx::LongField(r.get(), k::ArtBewegTyp)
                << " " << int(d.day) << "." << int(d.month) << "." << d.year << " "
                << qvx::TextField(r.get(), k::ArtBewegPerson) << " " << qvx::TextField(r.get(), k::ArtBewegKurzbez)
                << " " << qvx::TextField(r.get(), k::ArtBewegDocNr) << " doc " << qvx::LongField(r.get(), k::ArtBewegDocId)
                << "/" << qvx::LongField(r.get(), k::ArtBewegPosId) << " " << qvx::TextField(r.get(), k::ArtBewegMengeStr)
                << " " << qvx::TextField(r.get(), k::ArtBewegME) << " " << qvx::MoneyField(r.get(), k::ArtBewegBetrag).ToStr(2, 0)
                << " " << qvx::MoneyField(r.get(), k::ArtBewegBetragBeleg).ToStr(2, 0) << "\n";
        }
        return out.str();
    }
    // The snapshot the rebuild tests compare before and after. It covers statistics, stock and
    // movements; document and position rows are not part of it.
    std::string all() { return stats() + quantities() + movements(); }

    // An order of 3 of A (and 2 of B, with a component C of 4 per piece),
    // its delivery note of 5 of A and 2 of B, and goods returned: 1 of A.
    void orderAndDelivery()
    {
        // The articles must exist before the documents that move them. The three commits then get
        // the ids 1, 2 and 3, which the expected texts of the tests name.
        storeArticle("A");
        storeArticle("B");
        storeArticle("C");
        order_ = commit(1, kOrderFlags, "A000001", 0,
                        {{0, "A", 3, 30}, {1, "", 0, 0}, {0, "B", 2, 40}, {5, "C", 4, 0}});
        // The last number of each line points to the order's position: A is 1, B is 3 because the
        // text line took 2, and C is 4. Stock afterwards is -5 for A and -2 for B, and C loses 2 x
        // 4 = 8.
        delivery_ = commit(2, kDeliveryFlags, "L000001", order_, {{0, "A", 5, 50, 1}, {0, "B", 2, 40, 3}, {5, "C", 4, 0, 4}});
        // The return names no order, so it leaves the order's statistics alone and just brings 1
        // of A back, which makes the stock of A -4.
        commit(4, 4 + 8 + 16 + 32, "*neu*", 0, {{0, "A", 1, 10}});
    }

    // Set by the first two commits; 0 until then.
    LONG order_ = 0, delivery_ = 0;
};

TEST_F(DocumentStatistics, OrderAndOverDeliveryMoveQuantitiesStockAndReservation)
{
    storeArticle("A");
    storeArticle("B");
    order_ = commit(1, kOrderFlags, "A000001", 0, {{0, "A", 3, 30}, {1, "", 0, 0}, {0, "B", 2, 40}});
    // The text line took position 2 and leaves no row, hence 1/1 and 1/3.
    EXPECT_EQ(stats(), "1/1 A000001 A type 0 3,00 0,00 0,00 30,00 0,00 0,00 30,00 0,00 0,00\n"
                       "1/3 A000001 B type 0 2,00 0,00 0,00 40,00 0,00 0,00 40,00 0,00 0,00\n");
    // Nothing has left the store yet, so the stock stays 0 and the reservation alone pushes the
    // available quantity down to -3 and -2.
    EXPECT_EQ(quantities(), "A Bestand 0 disponiert 3 verfügbar -3\nB Bestand 0 disponiert 2 verfügbar -2\n");
    EXPECT_EQ(movements(), "") << "an order moves no stock";

    delivery_ = commit(2, kDeliveryFlags, "L000001", order_, {{0, "A", 5, 50, 1}});
    // The delivery adds to the existing row 1/1 instead of opening one; its 5 pieces stand beside
    // the 3 ordered.
    EXPECT_EQ(stats(), "1/1 A000001 A type 0 3,00 5,00 0,00 30,00 50,00 0,00 30,00 50,00 0,00\n"
                       "1/3 A000001 B type 0 2,00 0,00 0,00 40,00 0,00 0,00 40,00 0,00 0,00\n");
    // Releasing 5 instead of 3 would leave a reservation of -2 for A and show -3 as available.
    EXPECT_EQ(quantities(), "A Bestand -5 disponiert 0 verfügbar -5\nB Bestand 0 disponiert 2 verfügbar -2\n")
        << "delivering 5 against 3 releases the 3 reserved, not 5";
    // Kind 2 is what MovementKind gives for 8 + 32. The movement names the delivery note as
    // document 2, position 1.
    EXPECT_EQ(movements(), "A kind 2 16.12.2026 D100000 Kunde L000001 doc 2/1 5 Stk 50,00 50,00\n");

    // Taken out again (a deleted delivery note): back to the order alone.
    remove(delivery_);
    // The reservation of 3 must come back in full, although 5 pieces were taken out of the
    // delivery.
    EXPECT_EQ(quantities(), "A Bestand 0 disponiert 3 verfügbar -3\nB Bestand 0 disponiert 2 verfügbar -2\n");
    EXPECT_EQ(movements(), "");
    // Statistics rows whose amounts have all returned to zero disappear, whereas the quantity rows
    // of the articles stay and show 0.
    remove(order_);
    EXPECT_EQ(stats(), "") << "emptied rows go";
    EXPECT_EQ(quantities(), "A Bestand 0 disponiert 0 verfügbar 0\nB Bestand 0 disponiert 0 verfügbar 0\n");
}

TEST_F(DocumentStatistics, RebuildWritesWhatTheStoresWrote)
{
    orderAndDelivery();
    // Taken before the damage below, as the state the rebuild has to reach from documents and
    // positions alone.
    const std::string stored = all();
    // A is -5 + 1 = -4, B is -2 and C is -(2 x 4) = -8. The reservations are 0 since the order is
    // fully delivered.
    EXPECT_EQ(quantities(), "A Bestand -4 disponiert 0 verfügbar -4\nB Bestand -2 disponiert 0 verfügbar -2\n"
                            "C Bestand -8 disponiert 0 verfügbar -8\n")
        << "components count per piece of their article line; the return comes back into stock";
    // The flags 4 + 8 + 16 + 32 give kind 4, and the sign of both quantity and amounts is turned.
    // A substring is searched because the dump also holds the movements of the delivery.
    EXPECT_NE(movements().find("A kind 4 16.12.2026 D100000 Kunde *neu* doc 3/1 -1 Stk -10,00 -10,00\n"),
              std::string::npos)
        << movements();
    // Lost and damaged rows the rebuild must put right.
    ASSERT_TRUE(dbCommandSQL(window(), "DELETE FROM ABFPStat"));
    // The row is found by its key first, so that the update below changes just the reservation of
    // B and keeps its stock.
    qvx::RecordPtr q = open("*ArtMenge");
    SetFieldValue(q.get(), k::ArtMengeNr, "B");
    ASSERT_TRUE(dbFind(q.get(), k::ArtMengeNr));
    // The true reservation of B is 0, so 99 shows whether the rebuild starts from zero: adding to
    // what is stored would leave 99.
    qvx::SetMoneyField(q.get(), k::ArtReserviert, Currency(99));
    ASSERT_TRUE(dbUpdate(q.get(), k::ArtMengeNr));

    // The answer has to be queued before the check runs, as it asks its question from inside the
    // call.
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(ReorgAbf(window(), ktabf2::kReorgDocuments), 1);
    // The deleted statistics rows and the wrong reservation are both covered by this one
    // comparison.
    EXPECT_EQ(all(), stored);
}

TEST_F(DocumentStatistics, CancelledRebuildLeavesEverythingAsItWas)
{
    orderAndDelivery();
    const std::string stored = all();
    // Cancelled in the middle of the statistics (the progress window counts
    // the rows of each step and its resets).
    qvx::HeadlessProgress().cancelAfter(27);
    // Two answers in the order of the boxes: yes to the question whether to run, then OK to the
    // message that follows the cancel.
    qvx::HeadlessMessages().answer(IDYES);
    qvx::HeadlessMessages().answer(IDOK);
    // A cancelled run returns 0, where a completed one returns 1.
    EXPECT_EQ(ReorgAbf(window(), ktabf2::kReorgDocuments), 0);
    // By the time of the cancel the rebuild has begun its resets, so equal dumps mean that those
    // were taken back too.
    EXPECT_EQ(all(), stored);
    const std::vector<qvx::TextViewRequest> views = qvx::HeadlessHostDialogs().views();
    // The report is shown after a cancel as well; the size is asserted because the next line reads
    // its first element.
    ASSERT_EQ(views.size(), 1u);
    EXPECT_NE(views[0].text.find("Statistik aktualisieren\nFehler bei der Prüfung aufgetreten\n"), std::string::npos)
        << "cancelled while the statistics were rebuilt:\n"
        << views[0].text;
}

// Answering no returns 1 like a completed run, so a caller cannot tell the two apart by the
// result. That no work was done is read from the progress window, which was not shown once.
TEST_F(DocumentStatistics, DeclinedCheckTouchesNothing)
{
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(ReorgAbf(window(), ktabf2::kReorgArticles | ktabf2::kReorgDocuments), 1);
    EXPECT_EQ(qvx::HeadlessProgress().shown().size(), 0u);
}

TEST_F(DocumentStatistics, ProjectSumsMoveOnceAndFinalNumbersReachTheMovements)
{
    storeArticle("A");
    // The project row has to exist before the documents that name it, since its sums are kept in
    // that row.
    qvx::RecordPtr p = open("*ABFProj");
    ClearRecord(p.get());
    SetFieldValue(p.get(), k::ABFProjNr, "P1");
    ASSERT_TRUE(dbStore(p.get(), k::ABFProjNr));
    // Opens the row anew at each call, so the sums come from the table and not from a record
    // filled earlier. The text is the ordered sum, then the delivered one.
    auto projectSums = [&] {
        qvx::RecordPtr r = open("*ABFProj", 3);
        SetFieldValue(r.get(), k::ABFProjNr, "P1");
        EXPECT_TRUE(dbFind(r.get(), k::ABFProjNr));
        return qvx::MoneyField(r.get(), k::ABFProjBestellt).ToStr(2, 0) + " " +
               qvx::MoneyField(r.get(), k::ABFProjGeliefert).ToStr(2, 0);
    };
    commit(0, 1, "N000001", 0, {{0, "A", 9, 90}}, "P1");
    // The flags contain the 2 that puts an order into the ordered sum, and still both sums stay at
    // 0,00.
    commit(7, 2 + 4 + 32, "P000001", 0, {{0, "A", 9, 90}}, "P1");
    EXPECT_EQ(projectSums(), "0,00 0,00") << "offers and pro-forma invoices leave the project alone";
    const LONG order = commit(1, kOrderFlags, "A000001", 0, {{0, "A", 3, 30}}, "P1");
    // Committed under a provisional number, which the movement row takes over; the end of the test
    // replaces it.
    const LONG delivery = commit(2, kDeliveryFlags, "*neu*", order, {{0, "A", 3, 30, 1}}, "P1");
    EXPECT_EQ(projectSums(), "30,00 30,00");
    qvx::RecordPtr doc = open("*ABFDok");
    qvx::SetLongField(doc.get(), k::ABFDocId, order);
    ASSERT_TRUE(dbFind(doc.get(), k::ABFDocId));
    // Adding the same order a second time must move the difference, which is zero. Counting it
    // again in full would give 60,00.
    store(doc.get(), true);
    EXPECT_EQ(projectSums(), "30,00 30,00") << "an unchanged order stored again";

    qvx::SetLongField(doc.get(), k::ABFDocId, delivery);
    ASSERT_TRUE(dbFind(doc.get(), k::ABFDocId));
    // The number is set in the record alone and the document is not stored. The call below takes
    // it from there and writes it to the movements of this document.
    SetFieldValue(doc.get(), k::ABFDocErfNr, "L000007");
    EXPECT_EQ(KtUpdateArtBeweg(window(), doc.get()), 1);
    // The delivery is the fourth document stored in this test, after offer, pro-forma invoice and
    // order, hence document 4.
    EXPECT_NE(movements().find(" L000007 doc 4/1 3 Stk"), std::string::npos) << movements();
}

// Positions left behind by a document or an order that is gone.
TEST_F(DocumentStatistics, PositionsOfGoneDocumentsGoAndThoseOfGoneOrdersBecomeTheirOwn)
{
    // Leaves order 1 with four lines, delivery note 2 with three and return 3 with one.
    orderAndDelivery();
    qvx::RecordPtr doc = open("*ABFDok");
    qvx::SetLongField(doc.get(), k::ABFDocId, order_);
    ASSERT_TRUE(dbFind(doc.get(), k::ABFDocId));
    ASSERT_TRUE(dbDeleteCurr(doc.get(), k::ABFDocId));  // the order row alone, its lines stay

    qvx::HeadlessMessages().answer(IDYES);
    // One message appears for each of the order's four lines. With the question before them that
    // makes the five boxes counted below, and boxes[1] is the first message.
    for (int line = 0; line < 4; ++line) qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(ReorgAbf(window(), ktabf2::kReorgDocuments), 1);
    const std::vector<qvx::ScriptedResponder::Shown> boxes = qvx::HeadlessMessages().shown();
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_NE(boxes[1].plain.find("Dokument '1' nicht gefunden."), std::string::npos) << boxes[1].plain;
    const std::vector<qvx::TextViewRequest> views = qvx::HeadlessHostDialogs().views();
    ASSERT_EQ(views.size(), 1u);
    // The count of 8 is 4 + 3 + 1 positions and includes the four that were deleted during the
    // step.
    EXPECT_NE(views[0].text.find("    Satz gelöscht: Dokument 1, Position 4\n  Datensätze: 8\n"), std::string::npos)
        << views[0].text;
    qvx::RecordPtr pos = open("*ABFPos", 3);
    // Looks up the delivery's first line, which pointed to position 1 of the order.
    qvx::SetLongField(pos.get(), k::ABFPosDocId, delivery_);
    qvx::SetLongField(pos.get(), k::ABFPosId, 1);
    ASSERT_TRUE(dbFind(pos.get(), k::ABFPosIdKey));
    // The order id changes from 1 to the delivery's own 2.
    EXPECT_EQ(qvx::LongField(pos.get(), k::ABFPosAuftragId), delivery_);
    EXPECT_EQ(qvx::LongField(pos.get(), k::ABFPosAuftrPosId), 1);
    // The second row shows the renumbering best: B pointed to position 3 of the order and now
    // stands under its own position 2. The ordered amounts are 0 because the order is gone, though
    // its number stays in the text. The component and the return have no row, as neither moves
    // order statistics.
    EXPECT_EQ(stats(), "2/1 A000001 A type 0 0,00 5,00 0,00 0,00 50,00 0,00 0,00 50,00 0,00\n"
                       "2/2 A000001 B type 0 0,00 2,00 0,00 0,00 40,00 0,00 0,00 40,00 0,00\n")
        << "the delivery keeps what it delivered, now under its own number";
}

// Rows left behind by articles and suppliers that are gone: stored as an
// older version or another program left them.
TEST_F(DocumentStatistics, ArticlePartRemovesRowsOfGoneArticlesAndMarksGoneComponents)
{
    // M is the one article that exists. X, Y, W and Z in the rows below are missing on purpose,
    // each testing one table or one side of a parts list.
    storeArticle("M");
    // Hides the fixture's store inside this test: it writes one row of the given table directly,
    // without the services that would keep such rows consistent.
    auto store = [&](const char* table, auto fill) {
        qvx::RecordPtr r = open(table);
        ClearRecord(r.get());
        fill(r.get());
        ASSERT_TRUE(dbStore(r.get(), 0)) << table;
    };
    store("*ArtMenge", [](tagWUXRECORD* r) { SetFieldValue(r, k::ArtMengeNr, "X"); });
    store("*ArtLief", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::ArtLiefArtNr, "Y");
        SetFieldValue(r, k::ArtLiefLiefNr, "K999999");
    });
    // The list belongs to the existing M and just its component W is missing, so the row has to
    // stay and its text is replaced.
    store("*StckList", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::StckListNr, "M");
        SetFieldValue(r, k::StckListArtNr, "W");
        SetFieldValue(r, k::StckListText, "Teil W");
    });
    // The opposite case: the component M exists but the article owning the list does not, so the
    // row is removed.
    store("*StckList", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::StckListNr, "Z");
        SetFieldValue(r, k::StckListArtNr, "M");
    });

    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(ReorgAbf(window(), ktabf2::kReorgArticles), 1);
    const std::vector<qvx::TextViewRequest> views = qvx::HeadlessHostDialogs().views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].title, "ABF-Konsistenzprüfung");
    // The numbers of records include rows deleted in the same step, which is why the parts lists
    // report 2 although one remains.
    EXPECT_EQ(views[0].text, "---- ABF-Konsistenzprüfung ----\n\nArtikeldaten reorganisieren\n"
                             "Artikellieferanten\n    Satz Y gelöscht\n  Datensätze: 1\n"
                             "Artikelmengen\n    Satz X gelöscht\n  Datensätze: 1\n"
                             "Artikelbewegungen\n  Datensätze: 0\n"
                             "Stücklisten\n    Satz Z gelöscht\n  Datensätze: 2\n\n");
    // Reading from the start of the key finds the row of M; the failing step to the next one
    // proves that the row of Z has gone.
    qvx::RecordPtr bill = open("*StckList", 3);
    ASSERT_TRUE(dbGetFirst(bill.get(), k::StckListKey));
    EXPECT_EQ(qvx::TextField(bill.get(), k::StckListText), "(Artikel gelöscht)");
    EXPECT_FALSE(dbGetNext(bill.get(), k::StckListKey));
}

}  // namespace
}  // namespace docstat_test
