// Documents made from the one in the window: the order derived from a
// stored offer, the question that may stop it, the print queue that takes
// a document once however often it is queued, and the final print that
// goes out the way its print dialog chose.
#include <gtest/gtest.h>

#include <algorithm>

#include "AuftragDialog/tests/doc_store_support.h"
#include "KtAbf2/print_queue.h"
#include "br/br_driver.h"
#include "controls/grid.h"
#include "controls/grid_api.h"
#include "forms/output.h"
#include "forms/print_options.h"

namespace auftragdlg::test {
namespace {

namespace c = ids::Abf;
namespace flag = ktabf2::doc_flag;

class DocumentsTest : public StoreTest {
protected:
    // A stored offer of three cables in the window; its id.
    LONG storedOffer()
    {
        newOffer();
        addArticle(kCable, "3");
        EXPECT_EQ(DateiSpeichern(0), 1) << boxes();
        boxes();
        return qvx::LongField(doc(), k::ABFDocId);
    }
};

TEST_F(DocumentsTest, AnOrderDerivedFromAnOfferIsANewDocument)
{
    const LONG offer = storedOffer();
    ASSERT_NE(offer, 0);
    const std::string offerNumber = qvx::TextField(doc(), k::ABFDocErfNr);

    // Cancel at the question leaves the offer in the window.
    const std::string question = "Angebot " + offerNumber + "\nwird zu einer Vorgangsart \nAuftrag\nweiterverarbeitet.\n";
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(DateiAbleiten(c::cmdDateiAbleiten_Auftrag), 0);
    EXPECT_EQ(Win().docVisType, ktabf2::doc_kind::kAngebot);
    EXPECT_TRUE(Win().docStored);
    EXPECT_EQ(boxes(), question);

    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(DateiAbleiten(c::cmdDateiAbleiten_Auftrag), 1);
    EXPECT_EQ(boxes(), question);
    const DocWindow& w = Win();
    EXPECT_EQ(w.docVisType, ktabf2::doc_kind::kAuftrag);
    EXPECT_EQ(w.docTypeFlags, flag::kAuftrag | flag::kMitMengen);
    EXPECT_FALSE(w.docStored);
    EXPECT_EQ(qvx::LongField(doc(), k::ABFDocId), 0);
    EXPECT_EQ(header(k::ABFDocErfNr), "*neu*");
    EXPECT_EQ(PosRowCount(), 1);
    EXPECT_EQ(qvx::LongField(storedDocument(offer).get(), k::ABFDocAngErfolg), 1);

    EXPECT_EQ(DateiSpeichern(0), 1) << boxes();
    EXPECT_NE(qvx::LongField(doc(), k::ABFDocId), offer);
    EXPECT_NE(qvx::TextField(doc(), k::ABFDocErfNr), offerNumber);
    EXPECT_EQ(qvx::TextField(storedDocument(offer).get(), k::ABFDocErfNr), offerNumber);
}

// "Öffnen" loads the document chosen in the list of documents, which
// starts the next time with the kind and state it was narrowed to.
TEST_F(DocumentsTest, OpenLoadsTheChosenDocumentAndTheListKeepsItsFilters)
{
    const LONG offer = storedOffer();
    ASSERT_NE(offer, 0);
    const std::string offerNumber = qvx::TextField(doc(), k::ABFDocErfNr);
    EXPECT_EQ(DateiNeu(0), 1) << boxes();
    qvx::ScriptBrowser("DocLoad", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.command(2335) && list.command(2343)) << list.error();
        ASSERT_EQ(list.rowCount(), 1);
        EXPECT_EQ(list.cell(0, k::ABFDocErfNr), offerNumber);
        EXPECT_TRUE(list.select(0) && list.choose()) << list.error();
    });
    EXPECT_EQ(DateiLaden(c::cmdDateiLaden), 1) << boxes();
    EXPECT_EQ(qvx::LongField(doc(), k::ABFDocId), offer);
    EXPECT_TRUE(Win().docStored);
    EXPECT_EQ(Win().docVisType, ktabf2::doc_kind::kAngebot);

    qvx::ScriptBrowser("DocLoad", [](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.commandChecked(2335) && list.commandChecked(2343));
        EXPECT_FALSE(list.commandChecked(2334) || list.commandChecked(2341));
        EXPECT_TRUE(list.command(2334) && list.command(2341) && list.close());
    });
    EXPECT_EQ(DateiLaden(c::cmdDateiLaden), 1) << boxes();
    EXPECT_EQ(qvx::PendingBrowseScripts(), 0u);
}

TEST_F(DocumentsTest, QueuingTwiceKeepsOneRowOfTheDocument)
{
    newOrder();
    addArticle(kCable, "2");
    ASSERT_EQ(DateiSpeichern(0), 1) << boxes();
    boxes();
    const LONG id = qvx::LongField(doc(), k::ABFDocId);
    const std::string number = qvx::TextField(doc(), k::ABFDocErfNr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(DateiDrucken(c::cmdDateiDrucken_Stapel), 1);
        EXPECT_EQ(boxes(), "Das Dokument " + number + " wurde in den Druckstapel eingefügt.\n");
        // An order stays in the window.
        EXPECT_EQ(qvx::LongField(doc(), k::ABFDocId), id);
    }
    std::vector<LONG> queued;
    ASSERT_TRUE(ktabf2::QueuedDocuments(appWindow(), &queued));
    EXPECT_EQ(std::count(queued.begin(), queued.end(), id), 1);
}

// The print dialog answered as a user who prints at once: no preview.
class PrintWithoutPreview : public qvx::forms::PrintDialogPresenter {
public:
    PrintWithoutPreview() { qvx::forms::SetPrintDialogPresenter(this); }
    ~PrintWithoutPreview() override { qvx::forms::SetPrintDialogPresenter(nullptr); }
    bool run(HFORM, qvx::forms::PrintDialogState& state) override
    {
        ++shown;
        state.preview = false;
        return true;
    }
    int shown = 0;
};

// An invoice derived from an order and a new invoice that is its own
// delivery note (which the company's order constants print after it in the
// same job) both go to the printer the dialog chose, not into a preview.
TEST_F(DocumentsTest, AFinalPrintGoesOutAsItsPrintDialogChose)
{
    company().frame().global_forms = KONTORA_FORMS;
    const struct {
        const char* name;
        LONG kind;
        int documents;
    } cases[] = {{"Rechnung aus Auftrag", ktabf2::doc_kind::kRechnung, 1},
                 {"Rechnung+Lief.", ktabf2::doc_kind::kRechnungLief, 2}};
    auto& recording = qvx::forms::DefaultRecordingOutput();
    for (const auto& c : cases) {
        if (c.kind == ktabf2::doc_kind::kRechnung) {
            newOrder();
            addArticle(kService, "2");
            ASSERT_EQ(DateiSpeichern(0), 1) << boxes();
            boxes();
            // Order, delivery note, invoice: an invoice takes what was delivered.
            for (UINT derive : {c::cmdDateiAbleiten_Lieferschein, c::cmdDateiAbleiten_Rechnung}) {
                qvx::HeadlessMessages().answer(IDOK);
                qvx::HeadlessMessages().answer(IDOK);
                ASSERT_EQ(DateiAbleiten(derive), 1) << boxes();
                ASSERT_EQ(DateiSpeichern(0), 1) << boxes();
                boxes();
            }
        } else {
            chooseCustomer(ktabf2::test::kCustomer);
            ASSERT_EQ(command(c::cmdDateiNeu_Rechnung), 1);
            addArticle(kService, "2");
        }
        ASSERT_EQ(Win().docVisType, c.kind) << c.name;
        boxes();
        PrintWithoutPreview dialog;
        const int jobs = recording.jobs;
        recording.lastChannel = qvx::forms::OutputChannel::WordExport;
        qvx::HeadlessMessages().answer(IDNO);  // not posted yet
        EXPECT_EQ(DateiDrucken(c::cmdDateiDrucken_Richtig), 1) << c.name;
        EXPECT_EQ(dialog.shown, 1) << c.name;
        EXPECT_EQ(recording.jobs, jobs + 1) << c.name;
        EXPECT_EQ(recording.lastChannel, qvx::forms::OutputChannel::Print) << c.name;
        // First headers (with or without order number): one per document.
        int headers = 0;
        for (const auto& page : recording.last.pages) headers += page.hasBlock(1) || page.hasBlock(2);
        EXPECT_EQ(headers, c.documents) << c.name;
        boxes();
    }
}

// The totals strip shows the document's totals after a save and after a
// derive, as the rows and the printed document have them: one record, its
// discount, tax and total one under the other in the strip's one column.
TEST_F(DocumentsTest, TotalsShowTheDocumentAfterSaveAndDerive)
{
    namespace t = ids::AuftragDialog;
    auto shown = [this](WORD field) {
        char text[64] = {};
        DlgTableItemGetValue(dialog(), t::itTotals, 0, field, QVT_TEXT, text);
        return std::string(text);
    };
    ASSERT_NE(storedOffer(), 0);
    const qvx::TableGrid* strip = qvx::TableFromWindow(DlgGetItem(dialog(), t::itTotals));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->recordCount(), 1) << "the document is the strip's one column";
    EXPECT_TRUE(strip->flags() & qvx::TBL_TRANSPOSED) << "its fields are the strip's rows";
    EXPECT_EQ(shown(k::ABFDocSumme), "44,63");
    EXPECT_EQ(shown(k::ABFDocSteuer), "7,13");
    qvx::HeadlessMessages().answer(IDOK);
    ASSERT_EQ(DateiAbleiten(c::cmdDateiAbleiten_Auftrag), 1);
    boxes();
    EXPECT_EQ(shown(k::ABFDocSumme), "44,63");
    ASSERT_EQ(DateiSpeichern(0), 1) << boxes();
    EXPECT_EQ(shown(k::ABFDocSumme), "44,63");
}

// An article typed into a row keeps the unit the article gave it and the
// four figures of the status bar: in an offer the article's stock,
// available and reserved quantities, in a delivery note of an order the
// ordered, delivered and invoiced quantities of the order position chosen.
TEST_F(DocumentsTest, ATypedArticleKeepsItsUnitAndFigures)
{
    namespace t = ids::AuftragDialog;
    newOrder();
    addArticle(kCable, "3");
    ASSERT_EQ(DateiSpeichern(0), 1) << boxes();
    const LONG order = qvx::LongField(doc(), k::ABFDocId);
    const std::string orderNumber = qvx::TextField(doc(), k::ABFDocErfNr);
    auto typeCable = [this] {
        ASSERT_EQ(AddPosRow(-1), 0);
        qvx::DlgDriver d = driver();
        ASSERT_TRUE(d.enterCell(t::itPositions, 0, k::ABFPosArtNr, kCable)) << d.error();
    };
    auto figures = [this] {
        qvx::RecordPtr r = row(0);
        std::string out = qvx::TextField(r.get(), t::ABFPosEinheit2);
        for (WORD field : {t::ABFPosMenge1, t::ABFPosMenge2, t::ABFPosMenge3, t::ABFPosMenge4})
            out += " " + qvx::MoneyField(r.get(), field).ToStr(0, 1);
        return out;
    };

    newOffer();
    typeCable();
    EXPECT_EQ(figures(), "Stck 0 -3 3 0");

    newDocument(ktabf2::doc_kind::kLieferschein, flag::kAuftrag | flag::kLieferschein | flag::kMitMengen);
    qvx::SetLongField(doc(), k::ABFDocAuftragId, order);
    SetFieldValue(doc(), k::ABFDocAuftragNr, orderNumber.c_str());
    PushDocument();
    bool listed = false;
    qvx::ScriptDialog("POSLIST", [&listed](qvx::DlgDriver& d) {
        listed = true;
        EXPECT_TRUE(d.ok()) << d.error();
    });
    typeCable();
    EXPECT_TRUE(listed) << "the order's position is offered";
    EXPECT_NE(qvx::LongField(row(0).get(), k::ABFPosAuftrPosId), 0);
    EXPECT_EQ(figures(), "Stck 3 0 0 0");
}

}  // namespace
}  // namespace auftragdlg::test
