// Deleting documents: an order deleted with its delivery note gives back
// stock, reservation, order statistics and movements; the order number
// comes back while an invoice number stays a gap; an invoice that is not
// the newest is refused; a purge keeps what is still within its retention;
// and an order is done once delivered and invoiced.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AuftragLib/document_deletion.h"
#include "AuftragLib/movement_data_purge.h"
#include "AuftragLib/order_completion.h"
#include "KtAbf/article_record.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/statistics.h"
#include "KtMain1/tests/master_data_test.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "host/host_dialogs.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace docdel_test {
namespace {

namespace k = ids::KtrWin;
namespace kind = ktabf2::doc_kind;
namespace flag = ktabf2::doc_flag;

constexpr LONG kOrder = flag::kAuftrag | flag::kMitMengen;
constexpr LONG kDelivery = flag::kLieferschein | flag::kMitMengen;
constexpr LONG kInvoice = flag::kRechnung | flag::kMitMengen;

struct Line {
    const char* article;
    int quantity;
    LONG orderPosition = 0;  // the order's line it delivers or invoices (0: its own)
};

class DocumentDeletion : public masterdata::test::MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        qvx::HeadlessHostDialogs().reset();
    }
    qvx::RecordPtr open(const char* table, int mode = 1)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, table, mode));
        EXPECT_TRUE(r) << table;
        return r;
    }
    void storeArticle(const char* number)
    {
        qvx::RecordPtr r = open("*sArtikel");
        ClearRecord(r.get());
        ArtInitRecord(window(), r.get());
        SetFieldValue(r.get(), k::ArtNr, number);
        SetFieldValue(r.get(), k::ArtName1, "Schraube");
        ASSERT_TRUE(dbStore(r.get(), k::ArtNr));
    }
    // Stores the document as a commit does: placeholder row, positions,
    // statistics and stock, then the row itself.
    LONG commit(LONG docKind, LONG flags, const char* number, LONG orderId, const std::vector<Line>& lines,
                tagKDATE date = {16, 12, 2026}, bool printed = false)
    {
        qvx::RecordPtr doc = open("*ABFDok");
        const LONG id = ++lastId_;
        ClearRecord(doc.get());
        qvx::SetLongField(doc.get(), k::ABFDocId, id);
        qvx::SetLongField(doc.get(), k::ABFDocType, flags);
        qvx::SetLongField(doc.get(), k::ABFDocVisType, docKind);
        qvx::SetLongField(doc.get(), k::ABFDocAuftragId, orderId ? orderId : id);
        SetFieldValue(doc.get(), k::ABFDocErfNr, "* TMP *");
        EXPECT_TRUE(dbStore(doc.get(), k::ABFDocId));
        SetFieldValue(doc.get(), k::ABFDocErfNr, number);
        SetFieldValue(doc.get(), k::ABFDocAuftragNr, orderId ? "A000001" : number);
        SetFieldValue(doc.get(), k::ABFDocKundenNr, "D100000");
        SetFieldValue(doc.get(), k::ABFDocDatum, &date);
        const BOOL on = printed;
        SetFieldValue(doc.get(), k::ABFDocOptGedruckt, &on);
        qvx::SetLongField(doc.get(), k::ABFDocPosCount, LONG(lines.size()));
        qvx::RecordPtr pos = open("*ABFPos");
        LONG n = 0;
        for (const Line& l : lines) {
            ClearRecord(pos.get());
            ++n;
            qvx::SetLongField(pos.get(), k::ABFPosDocId, id);
            qvx::SetLongField(pos.get(), k::ABFPosId, n);
            qvx::SetLongField(pos.get(), k::ABFPosSortId, n);
            qvx::SetLongField(pos.get(), k::ABFPosAuftragId, orderId ? orderId : id);
            qvx::SetLongField(pos.get(), k::ABFPosAuftrPosId, l.orderPosition ? l.orderPosition : n);
            SetFieldValue(pos.get(), k::ABFPosArtNr, l.article);
            SetFieldValue(pos.get(), k::ABFPosEinheit, "Stk");
            qvx::SetLongField(pos.get(), k::ABFPosArtOption, 7);
            qvx::SetMoneyField(pos.get(), k::ABFPosMenge, Currency(l.quantity));
            qvx::SetMoneyField(pos.get(), k::ABFPosBuchNetto, Currency(10 * l.quantity));
            EXPECT_TRUE(dbStore(pos.get(), k::ABFPosIdKey));
        }
        std::string error;
        EXPECT_TRUE(dbBeginTrans(window()));
        EXPECT_TRUE(ktabf2::UpdateDocumentStatistics(window(), doc.get(), true, {}, &error)) << error;
        EXPECT_TRUE(dbUpdate(doc.get(), k::ABFDocId));
        EXPECT_TRUE(dbEndTrans(window()));
        return id;
    }
    qvx::RecordPtr document(LONG id)
    {
        qvx::RecordPtr doc = open("*ABFDok");
        qvx::SetLongField(doc.get(), k::ABFDocId, id);
        EXPECT_TRUE(dbFind(doc.get(), k::ABFDocId)) << id;
        return doc;
    }
    LONG remove(LONG id, BOOL purge = FALSE) { return DeleteDocument(window(), document(id).get(), purge); }
    void setCounters(const char* order, const char* invoice)
    {
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
        SetFieldValue(constants, k::FKAbfNrAuftrag, order);
        SetFieldValue(constants, k::FKAbfNrRechnung, invoice);
        ASSERT_TRUE(KtUpdateFKAbf(window()));
    }
    std::string counter(WORD field)
    {
        tagWUXRECORD* constants = nullptr;
        EXPECT_TRUE(KtGetFKAbf(window(), &constants, FALSE));
        return qvx::TextField(constants, field);
    }
    long rows(const char* table)
    {
        qvx::RecordPtr r = open(table, 3);
        return dbGetRecordCount(r.get());
    }
    std::string quantities()
    {
        std::ostringstream out;
        qvx::RecordPtr r = open("*ArtMenge", 3);
        for (bool on = dbGetFirst(r.get(), k::ArtMengeNr); on; on = dbGetNext(r.get(), k::ArtMengeNr))
            out << qvx::TextField(r.get(), k::ArtMengeNr) << " Bestand " << qvx::TextField(r.get(), k::ArtBestandStr)
                << " disponiert " << qvx::TextField(r.get(), k::ArtReserviertStr) << "\n";
        return out.str();
    }
    std::string lastMessage()
    {
        const auto shown = qvx::HeadlessMessages().shown();
        return shown.empty() ? "" : shown.back().plain;
    }

    LONG lastId_ = 0;
};

TEST_F(DocumentDeletion, DeletingTheOrderRestoresQuantitiesStatisticsAndMovements)
{
    storeArticle("A");
    const LONG order = commit(kind::kAuftrag, kOrder, "A000001", 0, {{"A", 3}});
    commit(kind::kLieferschein, kDelivery, "L000001", order, {{"A", 5, 1}});
    ASSERT_EQ(quantities(), "A Bestand -5 disponiert 0\n");
    ASSERT_EQ(rows("*artbeweg"), 1);

    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(remove(order), 0) << "cancelled";
    EXPECT_EQ(lastMessage(), "Wollen Sie den Auftrag\nA000001 mit allen Vorgängen\nwirklich löschen?");
    EXPECT_EQ(rows("*ABFDok"), 2);

    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(remove(order), 1);
    EXPECT_EQ(quantities(), "A Bestand 0 disponiert 0\n");
    EXPECT_EQ(rows("*ABFPStat"), 0);
    EXPECT_EQ(rows("*artbeweg"), 0);
    EXPECT_EQ(rows("*ABFDok"), 0);
    EXPECT_EQ(rows("*ABFPos"), 0);
}

TEST_F(DocumentDeletion, DeletingTheDeliveryNoteAloneReservesTheOrderAgain)
{
    storeArticle("A");
    const LONG order = commit(kind::kAuftrag, kOrder, "A000001", 0, {{"A", 3}});
    const LONG note = commit(kind::kLieferschein, kDelivery, "L000001", order, {{"A", 5, 1}});
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(remove(note), 1);
    EXPECT_EQ(lastMessage(), "Wollen Sie den Vorgang\nL000001 zu Auftrag A000001\nwirklich löschen?");
    EXPECT_EQ(quantities(), "A Bestand 0 disponiert 3\n");
    EXPECT_EQ(rows("*ABFDok"), 1);
}

TEST_F(DocumentDeletion, OrderNumberComesBackInvoiceNumberStaysAGap)
{
    storeArticle("A");
    setCounters("A000002", "R000002");
    const LONG order = commit(kind::kAuftrag, kOrder, "A000001", 0, {{"A", 3}});
    const LONG older = commit(kind::kRechnung, kInvoice, "R000000", order, {{"A", 1, 1}}, {16, 12, 2026}, true);
    const LONG newest = commit(kind::kRechnung, kInvoice, "R000001", order, {{"A", 2, 1}}, {16, 12, 2026}, true);

    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(remove(older), 0);
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1].plain,
              "Vorgang R000000 ist nicht der neueste Vorgang im Rechnungsausgangsbuch\nund kann deshalb nicht "
              "gelöscht werden.");

    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(remove(newest), 1);
    EXPECT_EQ(counter(k::FKAbfNrRechnung), "R000002") << "an invoice number is never issued twice";

    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(remove(older), 1);
    EXPECT_EQ(counter(k::FKAbfNrRechnung), "R000002");
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(remove(order), 1);
    EXPECT_EQ(counter(k::FKAbfNrAuftrag), "A000001") << "the newest order's number comes back";
    EXPECT_EQ(quantities(), "A Bestand 0 disponiert 0\n");
}

TEST_F(DocumentDeletion, PurgeKeepsLedgerDocumentsWithinTheirRetention)
{
    storeArticle("A");
    tagKDATE today{};
    GetCurDate(&today);
    const tagKDATE expired{30, 6, WORD(today.year - 11)}, kept{2, 1, WORD(today.year - 10)};
    const LONG old = commit(kind::kAuftrag, kOrder, "A000001", 0, {{"A", 3}}, expired);
    commit(kind::kRechnung, kInvoice, "R000001", old, {{"A", 3, 1}}, expired, true);
    const LONG recent = commit(kind::kAuftrag, kOrder, "A000002", 0, {{"A", 1}}, kept);
    commit(kind::kRechnung, kInvoice, "R000002", recent, {{"A", 1, 1}}, kept, true);
    commit(kind::kAngebot, flag::kAngebot, "O000001", 0, {{"A", 1}}, kept);

    LONG keptCount = 0;
    EXPECT_EQ(DeleteAllDocuments(window(), nullptr, TRUE, FALSE, TRUE, today, &keptCount), 1);
    EXPECT_EQ(keptCount, 1) << "the invoice of the year ten years back";
    std::vector<std::string> left;
    qvx::RecordPtr r = open("*ABFDok", 3);
    for (bool on = dbGetFirst(r.get(), k::ABFDocId); on; on = dbGetNext(r.get(), k::ABFDocId))
        left.push_back(qvx::TextField(r.get(), k::ABFDocErfNr));
    EXPECT_EQ(left, std::vector<std::string>{"R000002"});

    qvx::HeadlessMessages().reset();
    EXPECT_EQ(remove(lastId_ - 1, TRUE), 0) << "a single purge is refused as well";
    EXPECT_NE(lastMessage().find("muss bis zum 31.12." + std::to_string(today.year) + " aufbewahrt werden"),
              std::string::npos)
        << lastMessage();
}

TEST_F(DocumentDeletion, AnOrderIsDoneWhenDeliveredAndInvoiced)
{
    storeArticle("A");
    const LONG order = commit(kind::kAuftrag, kOrder, "A000001", 0, {{"A", 3}});
    const LONG note = commit(kind::kLieferschein, kDelivery, "L000001", order, {{"A", 2, 1}});
    qvx::RecordPtr stats = open("*ABFPStat");
    qvx::RecordPtr quantity = open("*ArtMenge");
    EXPECT_EQ(IsAuftragReady(document(note).get(), stats.get()), -1) << "open, and not an outside invoice";
    EXPECT_EQ(quantities(), "A Bestand -2 disponiert 1\n");

    EXPECT_EQ(SetAuftragReady(document(note).get(), stats.get(), quantity.get(), FALSE, TRUE), 1);
    EXPECT_EQ(quantities(), "A Bestand -2 disponiert 0\n") << "what was still reserved is released";
    EXPECT_FALSE(FieldValueIsNull(document(order).get(), k::ABFDocFertigDatum));
    EXPECT_EQ(SetAuftragReady(document(note).get(), stats.get(), quantity.get(), FALSE, FALSE), 1);
    EXPECT_EQ(quantities(), "A Bestand -2 disponiert 1\n");
    EXPECT_TRUE(FieldValueIsNull(document(order).get(), k::ABFDocFertigDatum));

    commit(kind::kLieferschein, kDelivery, "L000002", order, {{"A", 1, 1}});
    const LONG invoice = commit(kind::kRechnung, kInvoice, "R000001", order, {{"A", 3, 1}});
    EXPECT_EQ(IsAuftragReady(document(invoice).get(), stats.get()), 1);
    EXPECT_EQ(SetAuftragReady(document(invoice).get(), stats.get(), quantity.get(), TRUE, TRUE), 1);
    EXPECT_FALSE(FieldValueIsNull(document(order).get(), k::ABFDocOptFertig));
    EXPECT_EQ(IsAuftragReady(document(invoice).get(), stats.get()), -1) << "done already";

    const LONG offer = commit(kind::kAngebot, flag::kAngebot, "O000001", 0, {{"A", 1}});
    EXPECT_EQ(SetAuftragReady(document(offer).get(), stats.get(), quantity.get(), TRUE, TRUE), 1)
        << "an offer has nothing to do";
}

}  // namespace
}  // namespace docdel_test

namespace docdel_test {
namespace {

namespace t = ids::AuftragLib;

TEST_F(DocumentDeletion, HousekeepingPurgesOffersBeforeTheKeyDateAndResetsRangesButInvoices)
{
    storeArticle("A");
    tagKDATE today{};
    GetCurDate(&today);
    commit(kind::kAngebot, flag::kAngebot, "O000001", 0, {{"A", 1}}, {28, 2, today.year});
    commit(kind::kAngebot, flag::kAngebot, "O000002", 0, {{"A", 1}}, {1, 3, today.year});
    setCounters("A000007", "R000042");
    const std::string keyDate = "01.03." + std::to_string(today.year);
    auto choose = [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.setCheck(t::itDelAngebote, 1));
        EXPECT_TRUE(d.enter(t::itDelVorgaengeDatum, keyDate));
        EXPECT_TRUE(d.setCheck(t::itDelNummernkreise, 1));
        EXPECT_TRUE(d.ok());
    };

    // The summary confirmed, the second question answered No: nothing goes.
    qvx::ScriptDialog("DelBew", choose);
    qvx::ScriptDialog("DelBewInfo", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(t::itDelSummeVorgaenge), "Angebote vor dem " + keyDate + "\n\n");
        EXPECT_EQ(d.text(t::itDelSummeDaten), "Alle Nummernkreise außer dem der Rechnungen zurücksetzen\n");
        EXPECT_TRUE(d.ok());
    });
    qvx::HeadlessMessages().answer(masterdata::test::kNo);
    EXPECT_EQ(DeleteABFDaten(window()), 0);
    EXPECT_EQ(rows("*ABFDok"), 2);

    qvx::ScriptDialog("DelBew", choose);
    qvx::ScriptDialog("DelBewInfo", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    qvx::HeadlessMessages().answer(masterdata::test::kYes);
    EXPECT_EQ(DeleteABFDaten(window()), 1);
    qvx::RecordPtr left = open("*ABFDok", 3);
    ASSERT_TRUE(dbGetFirst(left.get(), k::ABFDocId));
    EXPECT_EQ(qvx::TextField(left.get(), k::ABFDocErfNr), "O000002") << "the offer of the key date stays";
    EXPECT_EQ(rows("*ABFDok"), 1);
    EXPECT_EQ(counter(k::FKAbfNrAngebot), "O000001");
    EXPECT_EQ(counter(k::FKAbfNrAuftrag), "A000001");
    EXPECT_EQ(counter(k::FKAbfNrRechnung), "R000042") << "invoice numbers are never reset";

    // Nothing chosen: an empty summary confirmed changes nothing.
    qvx::ScriptDialog("DelBew", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    qvx::ScriptDialog("DelBewInfo", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    EXPECT_EQ(DeleteABFDaten(window()), 1);
    EXPECT_EQ(rows("*ABFDok"), 1);
}

TEST_F(DocumentDeletion, DoneOrdersBeforeTheKeyDateGoWithoutTheirFollowUpDocuments)
{
    storeArticle("A");
    const LONG order = commit(kind::kAuftrag, kOrder, "A000001", 0, {{"A", 3}});
    const LONG note = commit(kind::kLieferschein, kDelivery, "L000001", order, {{"A", 3, 1}});
    commit(kind::kAuftrag, kOrder, "A000002", 0, {{"A", 1}});
    qvx::RecordPtr stats = open("*ABFPStat");
    qvx::RecordPtr quantity = open("*ArtMenge");
    ASSERT_EQ(SetAuftragReady(document(note).get(), stats.get(), quantity.get(), FALSE, TRUE), 1);
    tagKDATE tomorrow{};
    GetCurDate(&tomorrow);
    JulianToDate(&tomorrow, DateToJulian(&tomorrow) + 1);
    char text[16] = "";
    DateToStr(&tomorrow, text);

    qvx::ScriptDialog("DelAuftrag", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(t::itDelStichtag, text));
        EXPECT_TRUE(d.ok());
    });
    qvx::HeadlessMessages().answer(masterdata::test::kYes);
    EXPECT_EQ(DeleteAuftrag(window()), 1);
    std::vector<std::string> left;
    qvx::RecordPtr r = open("*ABFDok", 3);
    for (bool on = dbGetFirst(r.get(), k::ABFDocId); on; on = dbGetNext(r.get(), k::ABFDocId))
        left.push_back(qvx::TextField(r.get(), k::ABFDocErfNr));
    EXPECT_EQ(left, (std::vector<std::string>{"L000001", "A000002"})) << "the open order and the delivery note stay";
}

}  // namespace
}  // namespace docdel_test

namespace docdel_test {
namespace {

TEST_F(DocumentDeletion, InvoiceNumberSkipsNumbersAlreadyCarried)
{
    storeArticle("A");
    setCounters("A000002", "R000005");
    const LONG order = commit(kind::kAuftrag, kOrder, "A000001", 0, {{"A", 3}});
    commit(kind::kRechnung, kInvoice, "R000005", order, {{"A", 1, 1}}, {16, 12, 2026}, true);
    const LONG fresh = commit(kind::kRechnung, kInvoice, "*neu*", order, {{"A", 2, 1}});
    qvx::RecordPtr invoice = document(fresh);
    EXPECT_EQ(GetRgNr(window(), invoice.get()), 1);
    EXPECT_EQ(qvx::TextField(invoice.get(), k::ABFDocErfNr), "R000006");
    EXPECT_EQ(qvx::TextField(document(fresh).get(), k::ABFDocErfNr), "R000006") << "stored";
    EXPECT_EQ(counter(k::FKAbfNrRechnung), "R000007");
    EXPECT_EQ(GetRgNr(window(), document(order).get()), 0) << "an order gets no invoice number";
}

}  // namespace
}  // namespace docdel_test
