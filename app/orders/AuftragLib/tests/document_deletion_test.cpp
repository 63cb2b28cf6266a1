// Deleting documents made through the document interface on a company
// from the shipped SKR 03 chart: an order deleted with its delivery note
// gives back stock, reservation, order statistics and movements; the order
// number comes back while an invoice number stays a gap; an invoice that is
// not the newest is refused; a purge keeps what is still within its
// retention; and an order is done once delivered and invoiced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragLib/document_deletion.h"
#include "AuftragLib/invoice_number.h"
#include "AuftragLib/movement_data_purge.h"
#include "AuftragLib/order_completion.h"
#include "AuftragLib/sales_statistics.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/tests/document_interface_test.h"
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
using ktabf2::test::kArticle;
using ktabf2::test::kCustomer;

constexpr char kComponent[] = "KLEMME-4";

struct Line {
    const char* article;
    int quantity;
    LONG orderPosition = 0;  // the order's line it delivers or invoices (0: a free line)
    LONG type = ktabf2::pos_type::kNormal;
};

// Builds documents through the document interface and judges every deletion by what is stored
// afterwards. The readers open a new record on each call, so a check sees the table's rows and not
// a record an earlier step left behind.
class DocumentDeletion : public ktabf2::test::DocumentInterfaceTest {
protected:
    void SetUp() override
    {
        DocumentInterfaceTest::SetUp();
        qvx::HeadlessHostDialogs().reset();
    }
    // The caller owns the opened record through the returned pointer. A failed open is reported
    // with the table's name but does not stop the test. Tables that are only read are opened with
    // mode 3; the default is for records that get updated or are handed to a function of the
    // library.
    qvx::RecordPtr open(const char* table, int mode = 1)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, table, mode));
        EXPECT_TRUE(r) << table;
        return r;
    }
    // Creates and commits a document of the kind through the document
    // interface: free lines in an offer or order, the order's lines with
    // their quantity in a document of an order. Its id.
    LONG commit(LONG docKind, LONG orderId, const std::vector<Line>& lines, tagKDATE date = {})
    {
        // A date left out arrives with year 0 and stands for today.
        if (!date.year) date = today_;
        Doc d = records();
        EXPECT_TRUE(ABFDocCreate(window(), d.document.get(), d.position.get(), docKind, orderId, kCustomer, &date, 1,
                                 &d.handle));
        // Without a handle no row can be added. The failure is already reported, and the caller
        // gets id 0.
        if (!d.handle) return 0;
        for (const Line& l : lines) {
            // A row taken from an order is added with quantity 0 and gets its real quantity by the
            // update below; a free row carries its quantity straight away. So {kArticle, 5, 1} is
            // added as 0 and then set to 5.
            tagCY quantity = Currency(l.orderPosition ? 0 : l.quantity).Cy();
            LONG position = 0;
            EXPECT_TRUE(ABFDocAddPosition(d.handle, l.orderPosition, l.type, nullptr, l.article, nullptr, nullptr,
                                          &quantity, 0, &position))
                << l.article;
            if (l.orderPosition) {
                // The update needs the row's number within the new document, which the add call
                // returned in `position`; the order's line number would address the wrong row as
                // soon as the two differ.
                EXPECT_TRUE(ABFDocUpdatePosition(d.handle, position, Currency(l.quantity).Cy()));
            }
        }
        LONG id = 0;
        // The method of the same name in this class hides the base class's `commit`, hence the
        // qualified call. An empty result means the document was not stored.
        EXPECT_NE(DocumentInterfaceTest::commit(d, &id), "") << "kind " << docKind;
        return id;
    }
    // An invoice of the order, committed and given its final invoice number
    // as printing it does; marked printed unless asked otherwise.
    LONG invoice(LONG orderId, const std::vector<Line>& lines, tagKDATE date = {}, bool printed = true)
    {
        const LONG id = commit(kind::kRechnung, orderId, lines, date);
        // `documents()` is a record the fixture shares between steps, so it is emptied and then
        // loaded with this invoice before SetRechnungNr, which numbers whatever document the
        // record holds.
        ClearRecord(documents());
        EXPECT_TRUE(ktabf2::FindDocument(documents(), id));
        EXPECT_EQ(SetRechnungNr(window(), documents()), 1);
        // The flag is written through a record of its own, so `documents()` still holds the row as
        // it was before printing. Later steps have to read the invoice again.
        if (printed) markPrinted(id);
        return id;
    }
    // Printing an invoice is the one step no function of the product takes
    // yet: the flag is set on the stored row as the print run would.
    void markPrinted(LONG id)
    {
        qvx::RecordPtr doc = open("*ABFDok");
        qvx::SetLongField(doc.get(), k::ABFDocId, id);
        // The row is located by the id set just before and must be loaded before the update. A
        // failed ASSERT leaves only this helper, so the calling test carries on.
        ASSERT_TRUE(dbFind(doc.get(), k::ABFDocId));
        const BOOL on = TRUE;
        SetFieldValue(doc.get(), k::ABFDocOptGedruckt, &on);
        ASSERT_TRUE(dbUpdate(doc.get(), k::ABFDocId));
    }
    // Reads the stored row, so an invoice that was committed but not yet numbered gives "*neu*".
    std::string number(LONG id) { return qvx::TextField(document(id).get(), k::ABFDocErfNr); }
    // Gives 1 when the document was deleted and 0 when the user cancelled or the deletion was
    // refused. Answers to the questions have to be queued before the call, because the question is
    // shown inside it.
    LONG remove(LONG id, BOOL purge = FALSE) { return DeleteDocument(window(), document(id).get(), purge); }
    // A number range set as the constants dialog stores it.
    void setCounter(WORD field, const std::string& value)
    {
        // The record is borrowed from the context and not freed here. It is changed in place, and
        // KtUpdateFKAbf, which is not given the record, stores the change.
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
        SetFieldValue(constants, field, value.c_str());
        ASSERT_TRUE(KtUpdateFKAbf(window()));
    }
    long count(const char* table)
    {
        qvx::RecordPtr r = open(table, 3);
        return dbGetRecordCount(r.get());
    }
    // Stock and reservation of every article, a line each.
    std::string stock()
    {
        // Rows come in the order of the article number, so an expected text for several articles
        // must join its lines in that order, KABEL-10 before KLEMME-4. An empty table gives an
        // empty text.
        std::string out;
        qvx::RecordPtr r = open("*ArtMenge", 3);
        for (bool on = dbGetFirst(r.get(), k::ArtMengeNr); on; on = dbGetNext(r.get(), k::ArtMengeNr))
            out += qvx::TextField(r.get(), k::ArtMengeNr) + " Bestand " + qvx::TextField(r.get(), k::ArtBestandStr) +
                   " disponiert " + qvx::TextField(r.get(), k::ArtReserviertStr) + "\n";
        return out;
    }
    // Must build exactly the text that `stock` builds for a row, including the line break, since
    // the tests compare the two as whole strings. It covers whole quantities only.
    static std::string stockLine(const char* article, int stock, int reserved)
    {
        return std::string(article) + " Bestand " + std::to_string(stock) + " disponiert " +
               std::to_string(reserved) + "\n";
    }
    // The entry numbers of the stored documents in id order, with their
    // order id when asked.
    std::vector<std::string> stored(bool withOrder = false)
    {
        // Id order is the order in which the documents were created, whatever their kind. With the
        // order id an entry reads like "A000001 1", which shows that a document still belongs to
        // its order and not merely that it exists.
        std::vector<std::string> numbers;
        qvx::RecordPtr r = open("*ABFDok", 3);
        for (bool on = dbGetFirst(r.get(), k::ABFDocId); on; on = dbGetNext(r.get(), k::ABFDocId))
            numbers.push_back(qvx::TextField(r.get(), k::ABFDocErfNr) +
                              (withOrder ? " " + std::to_string(qvx::LongField(r.get(), k::ABFDocAuftragId)) : ""));
        return numbers;
    }
    std::string lastMessage()
    {
        // Only the last message is returned. A deletion that asks and then refuses shows two, so a
        // test that needs a certain one indexes the list itself.
        const auto shown = qvx::HeadlessMessages().shown();
        return shown.empty() ? "" : shown.back().plain;
    }
};

TEST_F(DocumentDeletion, DeletingTheOrderRestoresQuantitiesStatisticsAndMovements)
{
    const LONG order = commit(kind::kAuftrag, 0, {{kArticle, 3}});
    commit(kind::kLieferschein, order, {{kArticle, 5, 1}});
    // The note delivers 5 of 3 ordered: stock falls from 0 to -5, while the reservation of 3 ends
    // at 0 and does not go down to -2.
    ASSERT_EQ(stock(), stockLine(kArticle, -5, 0));
    ASSERT_EQ(count("*artbeweg"), 1);

    // First the refusal by the user: the result is 0 and both documents remain, so the second
    // attempt starts from the same state.
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(remove(order), 0) << "cancelled";
    EXPECT_EQ(lastMessage(), "Wollen Sie den Auftrag\nA000001 mit allen Vorgängen\nwirklich löschen?");
    EXPECT_EQ(count("*ABFDok"), 2);

    qvx::HeadlessMessages().answer(IDOK);
    // One confirmation covers the order and its delivery note. The 5 delivered come back, and no
    // reservation returns because the order that needed it is gone too.
    EXPECT_EQ(remove(order), 1);
    EXPECT_EQ(stock(), stockLine(kArticle, 0, 0));
    EXPECT_EQ(count("*ABFPStat"), 0);
    EXPECT_EQ(count("*artbeweg"), 0);
    EXPECT_EQ(count("*ABFDok"), 0);
    EXPECT_EQ(count("*ABFPos"), 0);
}

// The question names the document by its kind; a document that is its own
// order but also delivers or invoices goes alone.
TEST_F(DocumentDeletion, TheQuestionNamesTheDocument)
{
    // Each kind is committed without an order, so each document is its own. The supplier invoice
    // shows "*neu*" because committing alone gives it no number.
    struct Case {
        LONG kind;
        const char* question;
    } cases[] = {
        {kind::kAngebot, "Wollen Sie das Angebot\nO000001\nwirklich löschen?"},
        {kind::kLieferschein, "Wollen Sie den Vorgang\nL000001\nwirklich löschen?"},  // without an order
        {kind::kRechnungLief, "Wollen Sie den Vorgang\n*neu*\nwirklich löschen?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        const LONG id = commit(c.kind, 0, {{kArticle, 2}});
        // An unrelated order stands beside the document in each round, to show that only the
        // document asked about goes. It is deleted at the end of the round, so the next one starts
        // with empty tables and the count of 2 holds again.
        const LONG other = commit(kind::kAuftrag, 0, {{kArticle, 1}});
        qvx::HeadlessMessages().answer(IDCANCEL);
        EXPECT_EQ(remove(id), 0);
        EXPECT_EQ(lastMessage(), c.question);
        EXPECT_EQ(count("*ABFDok"), 2);
        qvx::HeadlessMessages().answer(IDOK);
        EXPECT_EQ(remove(id), 1);
        EXPECT_EQ(stored().size(), 1u) << "the other order stays";
        qvx::HeadlessMessages().answer(IDOK);
        EXPECT_EQ(remove(other), 1);
        EXPECT_EQ(stock(), stockLine(kArticle, 0, 0));
    }
}

TEST_F(DocumentDeletion, ComponentsComeBackAsTheStoreMovedThem)
{
    ktabf2::test::StoreArticle(window(), kComponent, "Klemme 4 mm", Currency(1));
    const LONG order =
        commit(kind::kAuftrag, 0, {{kArticle, 2}, {kComponent, 4, 0, ktabf2::pos_type::kStueckliste}});
    // The component's quantity counts per piece of the main article: 2 pieces with 4 each reserve
    // 2 x 4 = 8 of the component.
    ASSERT_EQ(stock(), stockLine(kArticle, 0, 2) + stockLine(kComponent, 0, 8));
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(remove(order), 1);
    EXPECT_EQ(stock(), stockLine(kArticle, 0, 0) + stockLine(kComponent, 0, 0))
        << "4 per piece of a stock-kept main article were reserved, and are released";
}

TEST_F(DocumentDeletion, DeletingTheDeliveryNoteAloneReservesTheOrderAgain)
{
    const LONG order = commit(kind::kAuftrag, 0, {{kArticle, 3}});
    // Delivering 5 against the 3 ordered takes stock to -5 and uses up the reservation.
    const LONG note = commit(kind::kLieferschein, order, {{kArticle, 5, 1}});
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(remove(note), 1);
    EXPECT_EQ(lastMessage(), "Wollen Sie den Vorgang\nL000001 zu Auftrag A000001\nwirklich löschen?");
    // Stock is back at 0 and the order reserves its own 3 again, not the 5 that the note had
    // delivered.
    EXPECT_EQ(stock(), stockLine(kArticle, 0, 3));
    EXPECT_EQ(count("*ABFDok"), 1);
}

TEST_F(DocumentDeletion, OrderNumberComesBackInvoiceNumberStaysAGap)
{
    const LONG order = commit(kind::kAuftrag, 0, {{kArticle, 3}});
    const LONG older = invoice(order, {{kArticle, 1, 1}});
    const LONG newest = invoice(order, {{kArticle, 2, 1}});
    const std::string olderNumber = number(older), next = counter(k::FKAbfNrRechnung);
    // The three numbers must follow each other without a gap, older, newest, then the counter;
    // otherwise the checks below could not tell a number handed back from one that stays used.
    ASSERT_EQ(number(newest), ktabf2::NextEntryCounter(olderNumber));
    ASSERT_EQ(next, ktabf2::NextEntryCounter(number(newest)));

    qvx::HeadlessMessages().answer(IDOK);
    // The user confirms, and still the result is 0: the refusal comes after the question. The
    // question is therefore message 0 and the refusal message 1.
    EXPECT_EQ(remove(older), 0);
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1].plain, "Vorgang " + olderNumber +
                                  " ist nicht der neueste Vorgang im Rechnungsausgangsbuch\nund kann deshalb nicht "
                                  "gelöscht werden.");

    qvx::HeadlessMessages().answer(IDOK);
    // With the newest gone, the older invoice becomes the newest in turn, which is why the same
    // deletion that was refused above succeeds next.
    EXPECT_EQ(remove(newest), 1);
    EXPECT_EQ(counter(k::FKAbfNrRechnung), next) << "an invoice number is never issued twice";

    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(remove(older), 1);
    EXPECT_EQ(counter(k::FKAbfNrRechnung), next);
    qvx::HeadlessMessages().answer(IDOK);
    // The order goes last, after both of its invoices. Its number range steps back to A000001,
    // unlike the invoice range, which stayed where it was through both deletions.
    EXPECT_EQ(remove(order), 1);
    EXPECT_EQ(counter(k::FKAbfNrAuftrag), "A000001") << "the newest order's number comes back";
    EXPECT_EQ(stock(), stockLine(kArticle, 0, 0));
}

TEST_F(DocumentDeletion, PurgeKeepsLedgerDocumentsWithinTheirRetention)
{
    // Retention runs to the end of the tenth calendar year after the document's, so the two dates
    // lie on either side of that limit. If today were in 2025, an invoice of 30.6.2014 would have
    // been free since the end of 2024, while one of 2.1.2015 must stay until 31.12.2025.
    const tagKDATE expired{30, 6, WORD(today_.year - 11)}, kept{2, 1, WORD(today_.year - 10)};
    const LONG old = commit(kind::kAuftrag, 0, {{kArticle, 3}}, expired);
    invoice(old, {{kArticle, 3, 1}}, expired);
    const LONG recent = commit(kind::kAuftrag, 0, {{kArticle, 1}}, kept);
    const LONG keptInvoice = invoice(recent, {{kArticle, 1, 1}}, kept);
    // An offer from within the same ten years. It is purged all the same, as is the order
    // `recent`, since neither is a ledger document.
    commit(kind::kAngebot, 0, {{kArticle, 1}}, kept);

    LONG keptCount = 0;
    // Five documents go in and one is left. The kept invoice remains although the order it belongs
    // to is purged.
    EXPECT_EQ(DeleteAllDocuments(window(), nullptr, TRUE, FALSE, TRUE, today_, &keptCount), 1);
    EXPECT_EQ(keptCount, 1) << "the invoice of the year ten years back";
    EXPECT_EQ(stored(), std::vector<std::string>{number(keptInvoice)});

    // Clears the log, so the last message below can only come from the single purge.
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(remove(keptInvoice, TRUE), 0) << "a single purge is refused as well";
    EXPECT_NE(lastMessage().find("muss bis zum 31.12." + std::to_string(today_.year) + " aufbewahrt werden"),
              std::string::npos)
        << lastMessage();
}

TEST_F(DocumentDeletion, DoneOrdersArePurgedWholeOrKeptWhole)
{
    const tagKDATE expired{30, 6, WORD(today_.year - 11)}, kept{2, 1, WORD(today_.year - 10)};
    qvx::RecordPtr stats = open("*ABFPStat");
    qvx::RecordPtr quantity = open("*ArtMenge");
    std::vector<std::string> keptWhole;
    // The expired order comes first and the kept one second. `keptWhole` is overwritten in each
    // round and so ends up describing the kept order.
    for (const tagKDATE& date : {expired, kept}) {
        const LONG order = commit(kind::kAuftrag, 0, {{kArticle, 1}}, date);
        const LONG note = commit(kind::kLieferschein, order, {{kArticle, 1, 1}}, date);
        const LONG bill = invoice(order, {{kArticle, 1, 1}}, date);
        // This purge takes orders that are done, so each order is marked done here, by way of its
        // invoice.
        ASSERT_EQ(SetAuftragReady(document(bill).get(), stats.get(), quantity.get(), TRUE, TRUE), 1);
        const std::string ofOrder = " " + std::to_string(order);
        keptWhole = {number(order) + ofOrder, number(note) + ofOrder, number(bill) + ofOrder};
    }
    LONG keptCount = 0;
    EXPECT_EQ(DeleteAllDocuments(window(), nullptr, FALSE, TRUE, FALSE, today_, &keptCount), 1);
    // The count is 1 although three documents stay: the order, its note and its invoice are held
    // back together.
    EXPECT_EQ(keptCount, 1);
    EXPECT_EQ(stored(true), keptWhole) << "the order with an invoice still kept stays whole";
    EXPECT_EQ(count("*ABFPStat"), 1) << "the purged order's statistics went with it";
}

// The functions are given a delivery note or an invoice, yet it is the order behind it that gets
// judged and stamped. Each call reads the document again, so that it works on the row as the
// previous step stored it.
TEST_F(DocumentDeletion, AnOrderIsDoneWhenDeliveredAndInvoiced)
{
    const LONG order = commit(kind::kAuftrag, 0, {{kArticle, 3}});
    const LONG note = commit(kind::kLieferschein, order, {{kArticle, 2, 1}});
    qvx::RecordPtr stats = open("*ABFPStat");
    qvx::RecordPtr quantity = open("*ArtMenge");
    EXPECT_EQ(IsAuftragReady(document(note).get(), stats.get()), -1) << "open, and not an outside invoice";
    // 3 ordered less 2 delivered leaves 1 reserved.
    EXPECT_EQ(stock(), stockLine(kArticle, -2, 1));

    EXPECT_EQ(SetAuftragReady(document(note).get(), stats.get(), quantity.get(), FALSE, TRUE), 1);
    EXPECT_EQ(stock(), stockLine(kArticle, -2, 0)) << "what was still reserved is released";
    EXPECT_FALSE(FieldValueIsNull(document(order).get(), k::ABFDocFertigDatum));
    // The last argument FALSE takes the mark back: the missing 3 - 2 = 1 is reserved again and the
    // date of completion is emptied.
    EXPECT_EQ(SetAuftragReady(document(note).get(), stats.get(), quantity.get(), FALSE, FALSE), 1);
    EXPECT_EQ(stock(), stockLine(kArticle, -2, 1));
    EXPECT_TRUE(FieldValueIsNull(document(order).get(), k::ABFDocFertigDatum));

    // The second note brings the delivered quantity to 2 + 1 = 3, and the invoice below covers all
    // 3. Only then does IsAuftragReady give 1, and it does so although that invoice is not marked
    // printed.
    commit(kind::kLieferschein, order, {{kArticle, 1, 1}});
    const LONG bill = invoice(order, {{kArticle, 3, 1}}, {}, false);
    EXPECT_EQ(IsAuftragReady(document(bill).get(), stats.get()), 1);
    EXPECT_EQ(SetAuftragReady(document(bill).get(), stats.get(), quantity.get(), TRUE, TRUE), 1);
    EXPECT_FALSE(FieldValueIsNull(document(order).get(), k::ABFDocOptFertig));
    // The result -1 stands both for an order still open and for one already done; 1 means that it
    // can be marked done now.
    EXPECT_EQ(IsAuftragReady(document(bill).get(), stats.get()), -1) << "done already";

    const LONG offer = commit(kind::kAngebot, 0, {{kArticle, 1}});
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
    // The two offers lie on the last possible side of the key date 1.3. and on the date itself, to
    // show that "before" leaves out the day named.
    const LONG first = commit(kind::kAngebot, 0, {{kArticle, 1}}, {28, 2, today_.year});
    const LONG second = commit(kind::kAngebot, 0, {{kArticle, 1}}, {1, 3, today_.year});
    const std::string offerNumber = number(first), keptOffer = number(second);
    // Both ranges are moved off their start, so that a reset of the one and the untouched state of
    // the other can be seen.
    setCounter(k::FKAbfNrAuftrag, "A000007");
    setCounter(k::FKAbfNrRechnung, "R000042");
    const std::string keyDate = "01.03." + std::to_string(today_.year);
    // Both runs fill in the dialog in the same way, so only the answer to the final question makes
    // the difference between them.
    auto choose = [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.setCheck(t::itDelAngebote, 1));
        EXPECT_TRUE(d.enter(t::itDelVorgaengeDatum, keyDate));
        EXPECT_TRUE(d.setCheck(t::itDelNummernkreise, 1));
        EXPECT_TRUE(d.ok());
    };

    // The summary confirmed, the second question answered No: nothing goes.
    qvx::ScriptDialog("DelBew", choose);
    // The scripts are queued before the call because DeleteABFDaten opens both dialogs itself,
    // first the choice and then the summary.
    qvx::ScriptDialog("DelBewInfo", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(t::itDelSummeVorgaenge), "Angebote vor dem " + keyDate + "\n\n");
        EXPECT_EQ(d.text(t::itDelSummeDaten), "Alle Nummernkreise außer dem der Rechnungen zurücksetzen\n");
        EXPECT_TRUE(d.ok());
    });
    qvx::HeadlessMessages().answer(masterdata::test::kNo);
    EXPECT_EQ(DeleteABFDaten(window()), 0);
    EXPECT_EQ(count("*ABFDok"), 2);

    qvx::ScriptDialog("DelBew", choose);
    qvx::ScriptDialog("DelBewInfo", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    qvx::HeadlessMessages().answer(masterdata::test::kYes);
    EXPECT_EQ(DeleteABFDaten(window()), 1);
    EXPECT_EQ(stored(), std::vector<std::string>{keptOffer}) << "the offer of the key date stays";
    // The offer range starts again at the first offer's number, which is free now, although the
    // kept offer carries the one after it.
    EXPECT_EQ(counter(k::FKAbfNrAngebot), offerNumber);
    EXPECT_EQ(counter(k::FKAbfNrAuftrag), "A000001");
    EXPECT_EQ(counter(k::FKAbfNrRechnung), "R000042") << "invoice numbers are never reset";

    // Nothing chosen: an empty summary confirmed changes nothing.
    qvx::ScriptDialog("DelBew", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    qvx::ScriptDialog("DelBewInfo", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    // No answer is queued for this run, and the result is 1 just as for a run that deleted
    // something.
    EXPECT_EQ(DeleteABFDaten(window()), 1);
    EXPECT_EQ(count("*ABFDok"), 1);
}

TEST_F(DocumentDeletion, HousekeepingDeletesStatisticsBeforeTheKeyDateAndResetsQuantities)
{
    const LONG order = commit(kind::kAuftrag, 0, {{kArticle, 5}});
    for (BYTE day : {28, 1}) {
        // Gives 28.2. and 1.3. of this year, the day before the key date's month begins in a
        // common year and the key date itself.
        const tagKDATE date{day, BYTE(day == 28 ? 2 : 3), today_.year};
        const LONG bill = commit(kind::kRechnung, order, {{kArticle, 1, 1}}, date);
        qvx::RecordPtr doc = document(bill);
        qvx::RecordPtr pos = open("*ABFPos");
        qvx::RecordPtr articleStats = open("*ArtStat"), salesStats = open("*AbfStat");
        // BuchPosStat books the row its record holds, so the invoice's only row is loaded first.
        // The statistics are booked directly here, without posting the invoice to the ledger.
        ASSERT_TRUE(ktabf2::FindPosition(pos.get(), bill, 1));
        ASSERT_EQ(BuchPosStat(doc.get(), pos.get(), articleStats.get(), salesStats.get(), auftraglib::kStatAdd), 1);
    }
    ASSERT_EQ(count("*AbfStat"), 2);
    // Two invoices of 1 each leave the reservation at 5, since only deliveries move stock and
    // reservation here.
    ASSERT_EQ(stock(), stockLine(kArticle, 0, 5));
    const std::string keyDate = "01.03." + std::to_string(today_.year);
    qvx::ScriptDialog("DelBew", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.setCheck(t::itDelStatistik, 1));
        EXPECT_TRUE(d.enter(t::itDelStatistikDatum, keyDate));
        EXPECT_TRUE(d.setCheck(t::itDelDisponiert, 1));
        EXPECT_TRUE(d.ok());
    });
    qvx::ScriptDialog("DelBewInfo", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(t::itDelSummeVorgaenge), "Umsatz-Statistik vor dem " + keyDate + "\n");
        EXPECT_EQ(d.text(t::itDelSummeDaten), "Disponierte Mengen zurücksetzen\n");
        EXPECT_TRUE(d.ok());
    });
    qvx::HeadlessMessages().answer(masterdata::test::kYes);
    EXPECT_EQ(DeleteABFDaten(window()), 1);
    qvx::RecordPtr left = open("*AbfStat", 3);
    ASSERT_TRUE(dbGetFirst(left.get(), 0));
    // With a single row left, its month tells which of the two survived: 3 for 1.3., the key date.
    EXPECT_EQ(qvx::FieldValue<tagKDATE>(left.get(), k::ABFStatDatum).month, 3) << "the row of the key date stays";
    EXPECT_EQ(count("*AbfStat"), 1);
    // The reservation is cleared although the order of 5 is still open; the reset does not work it
    // out again from open orders.
    EXPECT_EQ(stock(), stockLine(kArticle, 0, 0));
}

TEST_F(DocumentDeletion, DoneOrdersBeforeTheKeyDateGoWithoutTheirFollowUpDocuments)
{
    const LONG order = commit(kind::kAuftrag, 0, {{kArticle, 3}});
    const LONG note = commit(kind::kLieferschein, order, {{kArticle, 3, 1}});
    commit(kind::kAuftrag, 0, {{kArticle, 1}});
    qvx::RecordPtr stats = open("*ABFPStat");
    qvx::RecordPtr quantity = open("*ArtMenge");
    ASSERT_EQ(SetAuftragReady(document(note).get(), stats.get(), quantity.get(), FALSE, TRUE), 1);
    // The order is marked done today and the key date itself is left out, so the date must be
    // tomorrow for the order to count. Going through the day number keeps this right at the end of
    // a month or year, such as 31.12. to 1.1.
    tagKDATE tomorrow = today_;
    JulianToDate(&tomorrow, DateToJulian(&tomorrow) + 1);
    char text[16] = "";
    DateToStr(&tomorrow, text);

    qvx::ScriptDialog("DelAuftrag", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(t::itDelStichtag, text));
        EXPECT_TRUE(d.ok());
    });
    qvx::HeadlessMessages().answer(masterdata::test::kYes);
    EXPECT_EQ(DeleteAuftrag(window()), 1);
    // Only A000001 is gone. Unlike the deletion of a single order, which takes its delivery note
    // along, this run leaves L000001 behind without its order.
    EXPECT_EQ(stored(), (std::vector<std::string>{"L000001", "A000002"}))
        << "the open order and the delivery note stay";
}

}  // namespace
}  // namespace docdel_test

namespace docdel_test {
namespace {

TEST_F(DocumentDeletion, InvoiceNumberSkipsNumbersAlreadyCarried)
{
    const LONG order = commit(kind::kAuftrag, 0, {{kArticle, 3}});
    const LONG carried = invoice(order, {{kArticle, 1, 1}});
    const std::string taken = number(carried);
    setCounter(k::FKAbfNrRechnung, taken);  // the range set back in the constants
    // Uses `commit` and not `invoice`, because the document must still be without a number when
    // GetRgNr is called.
    const LONG fresh = commit(kind::kRechnung, order, {{kArticle, 2, 1}});
    qvx::RecordPtr bill = document(fresh);
    ASSERT_EQ(qvx::TextField(bill.get(), k::ABFDocErfNr), "*neu*");
    const std::string skipped = ktabf2::NextEntryCounter(taken);
    // The counter offers a number that is already in use, so the next one is taken. With R000001
    // carried, the new invoice gets R000002 and the counter moves on to R000003. The number is set
    // in the record passed in and in the stored row alike.
    EXPECT_EQ(GetRgNr(window(), bill.get()), 1);
    EXPECT_EQ(qvx::TextField(bill.get(), k::ABFDocErfNr), skipped);
    EXPECT_EQ(number(fresh), skipped) << "stored";
    EXPECT_EQ(counter(k::FKAbfNrRechnung), ktabf2::NextEntryCounter(skipped));
    EXPECT_EQ(GetRgNr(window(), document(order).get()), 0) << "an order gets no invoice number";
}

}  // namespace
}  // namespace docdel_test
