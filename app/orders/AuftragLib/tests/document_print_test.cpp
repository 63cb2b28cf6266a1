// The print run of documents made through the document interface on the
// SKR 03 company, driven as every document print drives it and drawn as a
// PDF whose text pdftotext reads: an invoice with two tax keys shows its
// number, positions, one tax line per key, totals, cash-discount steps and
// its mail; a delivery note goes to the delivery address without prices and
// a city abroad prints in capitals; a different invoice recipient is
// addressed with its own terms while the stored document keeps its own; a
// hidden surcharge is not printed; a final invoice prints its own sums once
// and each deduction; a page ending inside the positions carries its sum
// over; an invoice and its delivery note share one job.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AuftragLib/document_print.h"
#include "AuftragLib/invoice_number.h"
#include "KtAbf/article_record.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtAbf2/tests/printed_text.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/context.h"
#include "KtUtils/tests/test_support.h"
#include "db/db.h"
#include "forms/attributes.h"
#include "forms/output.h"
#include "ids/KtrWin.h"
#include "qtui/print_output.h"
#include "testing/pdf_text.h"
#include "testing/qt_app.h"
#include "utils/date.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace docprint_test {
namespace {

namespace k = ids::KtrWin;
namespace kind = ktabf2::doc_kind;
namespace pos = ktabf2::pos_type;

// Number of the article that SetUp stores; the tests order it next to the fixture's own article so
// that one document carries two tax keys.
constexpr char kBook[] = "BUCH-7";
constexpr LONG kReducedRate = 2;  // tax kind "Ermäßigt 7 %"


// Counts in Julian day numbers, so month and year ends need no handling of their own; 0 days gives
// the date itself as text.
std::string DateIn(const tagKDATE& from, LONG days)
{
    tagKDATE date{};
    JulianToDate(&date, DateToJulian(&from) + DWORD(days));
    char text[16] = "";
    DateToStr(&date, text);
    return text;
}

// Every printed job as a PDF (and the picture of its first page), with the
// mail attributes the job carries.
class JobOutput : public qvx::forms::FormOutput {
public:
    // The Qt output is installed first and this object registered after it, so that this object is
    // the form output set last and receives the finished job.
    explicit JobOutput(std::string name) : name_(std::move(name))
    {
        qvx::InstallQtFormOutput();
        qvx::forms::SetFormOutput(this);
    }
    // Takes itself out before the object dies, since a form output left registered would point to
    // a destroyed object; the Qt output goes afterwards, the reverse of the constructor.
    ~JobOutput() override
    {
        qvx::forms::SetFormOutput(nullptr);
        qvx::RemoveQtFormOutput();
    }
    // Each call overwrites the text, subject and mail, so after several jobs only the last one is
    // readable. The result comes from the default recording output, which still gets the form.
    int output(HFORM form, qvx::forms::OutputChannel channel) override
    {
        const std::string pdf = ktutils::test::PicturePath(name_ + ".pdf", "auftraglib");
        qvx::QtPdfOutput writer;
        EXPECT_TRUE(writer.writePdf(form, pdf, 1));
        const std::string picture = ktutils::test::PicturePath(name_, "auftraglib");
        // Needs pdftoppm on the path. With -singlefile only the first page is drawn and the file
        // name gets no page number; the quotes keep paths with spaces whole, but a name with a
        // single quote would break the command.
        EXPECT_EQ(std::system(("pdftoppm -png -r 70 -singlefile '" + pdf + "' '" + picture + "'").c_str()), 0);
        text = qvx::testing::PdfText(pdf);
        subject = qvx::forms::AttributeValue(form, "EMAIL:Subject");
        mail = qvx::forms::AttributeValue(form, "EMAIL:Text");
        return qvx::forms::DefaultRecordingOutput().output(form, channel);
    }

    // Empty until output() has run, so a run that never delivers a job shows up as an empty text.
    std::string text, subject, mail;

private:
    std::string name_;
};

// One position of an order: an article with its quantity, or a text
// (whose text the article names).
struct Line {
    // One of the pos_type values; for a text position the quantity is 0 and the article member
    // carries the words to print.
    LONG type;
    const char* article;
    int quantity;
};

// The helpers build on each other: orderOf stores an order, takeOver makes a document from its
// positions, documentOf does both, and addSurcharges, addInstalments and number change the stored
// document by its id before print runs it. Helpers that return a value check with EXPECT, because
// the ASSERT macros work only in functions returning void.
class DocumentPrint : public ktabf2::test::DocumentInterfaceTest {
protected:
    void SetUp() override
    {
        DocumentInterfaceTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here before the company is used.
        if (HasFatalFailure()) return;
        company().frame().global_forms = KONTORA_FORMS;
        // A book at the reduced rate, stored as the article list stores one.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
        ASSERT_TRUE(r);
        // Cleared before ArtInitRecord, so that nothing left in the buffer gets into the new
        // article.
        ClearRecord(r.get());
        ArtInitRecord(window(), r.get());
        SetFieldValue(r.get(), k::ArtNr, kBook);
        SetFieldValue(r.get(), k::ArtName1, "Fachbuch Elektrik");
        SetFieldValue(r.get(), k::ArtME, "Stck");
        qvx::SetLongField(r.get(), k::ArtUstSatz, kReducedRate);
        const tagCY price = Currency(30).Cy();
        // The price goes into element 0 of the price vector; the invoices show it as the unit
        // price 30,00.
        SetVectorFieldValue(r.get(), k::ArtVkPreis, 0, &price);
        ASSERT_TRUE(dbStore(r.get(), k::ArtNr));
    }

    // Two discount steps of days and percent, then the net days. For example 10, 2, 20, 1, 30
    // means 2 % within 10 days, 1 % within 20 and the full sum by day 30; all zeros print as
    // payable at once without deduction.
    static void Terms(tagWUXRECORD* r, LONG days1, int rate1, LONG days2, int rate2, LONG net)
    {
        qvx::SetLongField(r, k::PersKtoSktTage1, days1);
        qvx::SetMoneyField(r, k::PersKtoSktSatz1, Currency(rate1));
        qvx::SetLongField(r, k::PersKtoSktTage2, days2);
        qvx::SetMoneyField(r, k::PersKtoSktSatz2, Currency(rate2));
        qvx::SetLongField(r, k::PersKtoSktTage3, net);
    }

    // An order of the lines for the customer; its id.
    LONG orderOf(const char* customer, const std::vector<Line>& lines)
    {
        // The document and position records stay with the handle until the commit, as the
        // interface works on both of them.
        Doc order = records();
        EXPECT_TRUE(ABFDocCreate(window(), order.document.get(), order.position.get(), kind::kAuftrag, 0, customer,
                                 &today_, 1, &order.handle));
        for (const Line& l : lines) {
            tagCY quantity = Currency(l.quantity).Cy();
            LONG id = 0;
            EXPECT_TRUE(ABFDocAddPosition(order.handle, 0, l.type, nullptr, l.article, nullptr, nullptr, &quantity, 0,
                                          &id));
        }
        LONG orderId = 0;
        // An empty string from commit counts as failure; the id of the stored order comes back
        // through the second argument.
        EXPECT_FALSE(commit(order, &orderId).empty());
        return orderId;
    }

    // A document of the kind taking over order positions (number and
    // quantity); with deducted entry numbers it is the order's final
    // invoice deducting those invoices. Its id.
    LONG takeOver(const char* customer, LONG orderId, LONG documentKind,
                  const std::vector<std::pair<LONG, int>>& positions, const std::vector<std::string>& deducted = {})
    {
        Doc document = records();
        EXPECT_TRUE(ABFDocCreate(window(), document.document.get(), document.position.get(), documentKind, orderId,
                                 customer, &today_, 1, &document.handle));
        // Each pair names a position of the order by its number and the quantity this document
        // takes, which may be less than was ordered.
        for (auto [orderPosition, amount] : positions) {
            tagCY quantity = Currency(amount).Cy();
            LONG id = 0;
            // The interface wants an article text also where it takes an
            // order's position over, and takes the order's quantity.
            EXPECT_TRUE(ABFDocAddPosition(document.handle, orderPosition, pos::kNormal, nullptr, "-", nullptr,
                                          nullptr, &quantity, 0, &id));
            // Sets the wanted quantity after the add. When one of two ordered books is invoiced,
            // the add brings in 2 and this call lowers it to 1; without it a partial invoice would
            // bill the whole order position.
            EXPECT_TRUE(ABFDocUpdatePosition(document.handle, id, Currency(amount).Cy()));
        }
        tagWUXRECORD* d = document.document.get();
        for (const std::string& number : deducted) {
            // The deduction rows are filled field by field and stored directly instead of going
            // through ABFDocAddPosition; the earlier invoice's number stands in the name field.
            tagWUXRECORD* p = document.position.get();
            // Continues after the positions already counted: with two taken over, the deductions
            // get 3 and 4, which also serve as sort order and printed position number.
            const LONG id = qvx::LongField(d, k::ABFDocPosCount) + 1;
            ClearRecord(p);
            qvx::SetLongField(p, k::ABFPosDocId, qvx::LongField(d, k::ABFDocId));
            qvx::SetLongField(p, k::ABFPosId, id);
            qvx::SetLongField(p, k::ABFPosSortId, id);
            qvx::SetLongField(p, k::ABFPosAuftragId, orderId);
            qvx::SetLongField(p, k::ABFPosType, pos::kBerechnet);
            SetFieldValue(p, k::ABFPosNr, std::to_string(id).c_str());
            SetFieldValue(p, k::ABFPosName1, number.c_str());
            EXPECT_TRUE(ktabf2::StorePosition(p));
            // Raised after each stored row, so that the next one gets a new id and the commit
            // writes a count that includes the deductions.
            qvx::SetLongField(d, k::ABFDocPosCount, id);
        }
        // The document was created with the kind passed in; only the visible type turns it into a
        // final invoice, and it has to be set before the commit to be stored.
        if (!deducted.empty()) qvx::SetLongField(d, k::ABFDocVisType, kind::kSchlussrechnung);
        LONG id = 0;
        EXPECT_FALSE(commit(document, &id).empty());
        return id;
    }

    // An order of the lines and the document of the kind that takes over
    // all its positions; the document's id.
    LONG documentOf(const char* customer, LONG documentKind, const std::vector<Line>& lines)
    {
        const LONG orderId = orderOf(customer, lines);
        std::vector<std::pair<LONG, int>> positions;
        // Order positions are numbered from 1 in the order they were added, so index i becomes
        // position i + 1. Three lines with quantities 4, 2 and 0 give the pairs (1, 4), (2, 2) and
        // (3, 0).
        for (std::size_t i = 0; i < lines.size(); ++i) positions.emplace_back(LONG(i + 1), lines[i].quantity);
        return takeOver(customer, orderId, documentKind, positions);
    }

    // Surcharge rows appended to the stored document and the document
    // stored again, as the document window stores its rows: a percentage
    // of all positions of the order at the regular rate.
    struct Surcharge {
        const char* name;
        // Whole percent, stored in the quantity field of the position.
        int percent;
        bool hidden;
    };
    // Works on a document already stored: it is opened by its id, the rows are added behind the
    // existing ones, and the new count is committed.
    void addSurcharges(LONG id, const std::vector<Surcharge>& rows)
    {
        Doc d = records();
        qvx::SetLongField(d.document.get(), k::ABFDocId, id);
        ASSERT_TRUE(ABFDocOpen(window(), d.document.get(), d.position.get(), 1, &d.handle));
        // Kept in a local while rows are added and written back once before the commit; a count
        // left at the old value would not cover the new rows.
        LONG count = qvx::LongField(d.document.get(), k::ABFDocPosCount);
        const LONG orderId = qvx::LongField(d.document.get(), k::ABFDocAuftragId);
        for (const Surcharge& row : rows) {
            tagWUXRECORD* p = d.position.get();
            ClearRecord(p);
            ++count;
            qvx::SetLongField(p, k::ABFPosDocId, id);
            qvx::SetLongField(p, k::ABFPosId, count);
            qvx::SetLongField(p, k::ABFPosSortId, count);
            qvx::SetLongField(p, k::ABFPosAuftragId, orderId);
            qvx::SetLongField(p, k::ABFPosType, pos::kZuschlag);
            SetFieldValue(p, k::ABFPosNr, std::to_string(count).c_str());
            SetFieldValue(p, k::ABFPosName1, row.name);
            // A surcharge has no quantity of its own, so this field holds the percentage: 5 prints
            // as 5,00 % of the positions' 110,00, which makes 5,50.
            qvx::SetMoneyField(p, k::ABFPosMenge, Currency(row.percent));
            qvx::SetLongField(p, k::ABFPosFlag, row.hidden ? ktabf2::kPosFlagVerdeckt : 0);
            // The tax index and the percentage below describe the same rate and have to be changed
            // together.
            qvx::SetLongField(p, k::ABFPosUStIdx, 1);
            qvx::SetMoneyField(p, k::ABFPosUStSatz, Currency(19));
            ASSERT_TRUE(ktabf2::StorePosition(p));
        }
        qvx::SetLongField(d.document.get(), k::ABFDocPosCount, count);
        ASSERT_FALSE(commit(d).empty());
    }

    // An instalment plan as the document window's instalment dialog stores
    // it: the mark on the document and one row per due date.
    void addInstalments(LONG id, const std::vector<std::pair<int, Currency>>& daysAndAmounts)
    {
        // The id must be in the record before ABFDocOpen, which is told by it which document to
        // open.
        Doc d = records();
        qvx::SetLongField(d.document.get(), k::ABFDocId, id);
        ASSERT_TRUE(ABFDocOpen(window(), d.document.get(), d.position.get(), 1, &d.handle));
        const BOOL on = TRUE;
        // A BOOL field is set through the address of a BOOL, so the value needs a variable of its
        // own.
        SetFieldValue(d.document.get(), k::ABFDocTeilzahlung, &on);
        qvx::RecordPtr plan(dbCreateOpenRecord(window(), nullptr, "*ABFTZ", 1));
        ASSERT_TRUE(plan);
        // Due dates count from the document's own date; takeOver creates documents with today_,
        // which is why the test can work out the same dates from today_.
        const tagKDATE date = qvx::FieldValue<tagKDATE>(d.document.get(), k::ABFDocDatum);
        for (const auto& [days, amount] : daysAndAmounts) {
            tagKDATE due{};
            JulianToDate(&due, DateToJulian(&date) + days);
            // The same record serves every row, so it is cleared first to keep values of the
            // previous instalment out.
            ClearRecord(plan.get());
            qvx::SetLongField(plan.get(), k::ABFTZDocId, id);
            qvx::SetMoneyField(plan.get(), k::ABFTZBetrag, amount);
            SetFieldValue(plan.get(), k::ABFTZDatum, &due);
            ASSERT_TRUE(dbStore(plan.get(), k::ABFTZKey));
        }
        ASSERT_FALSE(commit(d).empty());
    }

    // The final number of a new invoice, as its final print gives it.
    void number(LONG id)
    {
        // Uses a record of its own, so only the stored document takes part; a record a test
        // already holds does not show the new number.
        qvx::RecordPtr d(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 1));
        qvx::SetLongField(d.get(), k::ABFDocId, id);
        ASSERT_TRUE(dbFind(d.get(), k::ABFDocId));
        // Numbers follow the order of the calls: in these tests the first invoice numbered gets
        // R000001 and the next R000002, and the expected texts rely on that.
        ASSERT_EQ(SetRechnungNr(window(), d.get()), 1);
    }

    // Prints the stored document through the whole run as <name>.pdf and
    // returns its text; `caller` receives the caller's document record;
    // with secondKind the document prints again as that kind in the job.
    std::string print(LONG id, const std::string& name, qvx::RecordPtr* caller = nullptr, int secondKind = -1)
    {
        qvx::RecordPtr d(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 3));
        qvx::RecordPtr p(dbCreateOpenRecord(window(), nullptr, "*ABFPos", 3));
        qvx::RecordPtr persons(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
        qvx::RecordPtr keys(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", 3));
        qvx::SetLongField(d.get(), k::ABFDocId, id);
        EXPECT_TRUE(dbFind(d.get(), k::ABFDocId));
        // Must be registered before the run opens and stay alive past its close, because the job
        // arrives in output() in between and its strings are read afterwards.
        JobOutput output(name);
        ABFPrintDocState* run = nullptr;
        EXPECT_EQ(ABFPrintDocOpen(window(), &run, "Vorgang", d.get(), p.get(), persons.get(), keys.get(), 0, 0, 1, 0, 0,
                                  0, 0, 1, nullptr, nullptr),
                  1);
        // Without a run there is nothing to feed or close; the empty text lets the caller's own
        // checks fail instead of a null run being used.
        if (!run) return "";
        // Hands every position to the run in sorted order by its id. A position the run refuses
        // turns the callback false, and the result of the visit decides whether the document goes
        // on.
        const auto feed = [&] {
            return ktabf2::VisitPositionsSorted(p.get(), id, [&](tagWUXRECORD* row) {
                return ABFPrintDocPosition(run, qvx::LongField(row, k::ABFPosId)) != 0;
            });
        };
        // The positions are fed three times: twice ahead of the header, each time closed by
        // ABFPrintDocNextPass, and once more between header and footer. The && chain keeps this
        // order and stops at the first step that fails.
        const auto document = [&] {
            return feed() && ABFPrintDocNextPass(run) && feed() && ABFPrintDocNextPass(run) &&
                   ABFPrintDocHeader(run) && feed() && ABFPrintDocFooter(run);
        };
        // A second kind follows in the same job, as the delivery note
        // after an invoice.
        const bool ok = document() && (secondKind < 0 || (ABFPrintDocChangeKind(run, secondKind) && document()));
        EXPECT_TRUE(ok);
        int printed = 0;
        // Called after a failure too, so the run is closed either way; ok tells it how the run
        // went, and the expected result is 1 for success and 0 for failure.
        EXPECT_EQ(ABFPrintDocClose(run, ok, &printed), ok ? 1 : 0);
        // Only after the close, since the run works on this record until then. The caller can see
        // what the run changed in it, and d is empty from here on.
        if (caller) *caller = std::move(d);
        // Copied out because output and its strings end with this function.
        subject_ = output.subject;
        mail_ = output.mail;
        return output.text;
    }

    // Subject and mail text of the latest print() call; the next call replaces them.
    std::string subject_, mail_;
};

// The only test that fills in both discount steps and the company's mail text, so it covers the
// attributes of the job as well as the drawn page.
TEST_F(DocumentPrint, InvoiceShowsNumberPositionsTaxLinesPerKeyTotalsAndDiscountSteps)
{
    masterdata::test::StoreNewPerson(window(), "D000010", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Elektro Huber GmbH");
        SetFieldValue(r, k::PersKtoStrasse, "Domplatz 3");
        SetFieldValue(r, k::PersKtoLandPlz, "93047");
        SetFieldValue(r, k::PersKtoOrt, "Regensburg");
        qvx::SetLongField(r, k::PersKtoLaendercode, 49);
        Terms(r, 10, 2, 20, 1, 30);
    });
    const LONG id = documentOf("D000010", kind::kRechnung,
                               {{pos::kNormal, ktabf2::test::kArticle, 4},
                                {pos::kNormal, kBook, 2},
                                {pos::kText, "Lieferung frei Haus", 0}});
    // Numbered before printing, because an invoice without a final number prints *neu* in its
    // place.
    number(id);
    // The company's mail text: its placeholders grow it by far more than
    // 512 characters, and none is lost.
    std::string mailText = "Guten Tag,\n";
    // Each repetition is 14 characters long and becomes at least 23 even without counting the
    // date, so 60 of them grow by more than 540.
    for (int i = 0; i < 60; ++i) mailText += "$V $N vom $D. ";
    mailText += "Ende";
    tagWUXRECORD* company = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &company, TRUE));
    const char* memo = mailText.c_str();
    // A memo field takes the address of a char pointer, unlike the text fields, which take the
    // characters themselves.
    SetFieldValue(company, k::FKonstAMailText, &memo);
    // The company record has to be written back before print(), which reads the mail text during
    // the run.
    ASSERT_TRUE(KtUpdate(window()));

    const std::string text = print(id, "rechnung");
    ASSERT_FALSE(text.empty());
    const std::string today = DateIn(today_, 0);
    EXPECT_EQ(subject_, "Rechnung R000001 vom " + today);
    std::string expanded = "Guten Tag,\n";
    for (int i = 0; i < 60; ++i) expanded += "Rechnung R000001 vom " + today + ". ";
    EXPECT_EQ(mail_, expanded + "Ende");
    // Each entry lists pieces expected together on one printed line. 4 x 12,50 = 50,00 with 19 %
    // tax is 9,50, 2 x 30,00 = 60,00 with 7 % is 4,20, and 110,00 + 9,50 + 4,20 = 123,70; the text
    // position adds nothing.
    const std::vector<std::vector<std::string>> lines = {
        {"Rechnung", "R000001"},
        {"Elektro Huber GmbH"},
        {"93047", "Regensburg"},
        {"Kunden-Nr.", "D000010"},
        {"Stck", "Kabel 10 m", "12,50", "50,00"},
        {"Stck", "Fachbuch Elektrik", "30,00", "60,00"},
        {"Lieferung frei Haus"},
        {"Nettobetrag", "110,00"},
        {"zuzüglich MwSt", "19,00", "%", "50,00", "9,50"},
        {"zuzüglich MwSt", "7,00", "%", "60,00", "4,20"},
        {"Gesamtbetrag", "123,70"},
    };
    for (const auto& parts : lines) EXPECT_TRUE(qvx::testing::HasLine(text, parts)) << parts.front() << "\n" << text;
    // Both cash-discount steps in one block, then the net days.
    const std::string step1 = DateIn(today_, 10), step2 = DateIn(today_, 20), net = DateIn(today_, 30);
    // Discounts are taken from the gross sum and rounded to cents: 2 % of 123,70 is 2,474, so 2,47
    // and 121,23 left; in the next step 1 % is 1,237, so 1,24 and 122,46 left.
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Bei Zahlung bis", step1, "2,00", "% Skonto", "2,47", "121,23"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Bei Zahlung bis", step2, "1,00", "% Skonto", "1,24", "122,46"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Zahlbar", "bis " + net, "ohne Abzug", "123,70"})) << text;
}

// One customer has both a postal and a house address with different streets and postal codes, so
// each print shows which of the two it used.
TEST_F(DocumentPrint, DeliveryNoteGoesToTheDeliveryAddressAndACityAbroadPrintsInCapitals)
{
    masterdata::test::StoreNewPerson(window(), "D000020", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Bergbau Gruber");
        SetFieldValue(r, k::PersKtoStrasse, "Postfach 12");
        SetFieldValue(r, k::PersKtoLandPlz, "1010");
        SetFieldValue(r, k::PersKtoOrt, "Wien");
        SetFieldValue(r, k::PersKtoHausStrasse, "Lagerweg 5");
        SetFieldValue(r, k::PersKtoHausLandPlz, "1100");
        SetFieldValue(r, k::PersKtoHausOrt, "Wien");
        // A country code other than the 49 of the other customers is what brings the city out in
        // capitals.
        qvx::SetLongField(r, k::PersKtoLaendercode, 43);
    });
    const std::vector<Line> lines = {{pos::kNormal, ktabf2::test::kArticle, 3}};
    const std::string delivery = print(documentOf("D000020", kind::kLieferschein, lines), "lieferschein");
    EXPECT_TRUE(qvx::testing::HasLine(delivery, {"Lieferschein"})) << delivery;
    EXPECT_TRUE(qvx::testing::HasLine(delivery, {"Bergbau Gruber"})) << delivery;
    EXPECT_TRUE(qvx::testing::HasLine(delivery, {"Lagerweg 5"})) << delivery;
    EXPECT_TRUE(qvx::testing::HasLine(delivery, {"1100", "WIEN"})) << delivery;
    EXPECT_FALSE(qvx::testing::HasLine(delivery, {"Postfach 12"})) << delivery;
    EXPECT_FALSE(qvx::testing::HasLine(delivery, {"12,50"})) << "a delivery note shows no prices\n" << delivery;

    // Receives the record the run worked on, to show that the capitals did not get into its city
    // field.
    qvx::RecordPtr caller;
    const std::string invoice = print(documentOf("D000020", kind::kRechnung, lines), "rechnung_ausland", &caller);
    EXPECT_TRUE(qvx::testing::HasLine(invoice, {"Postfach 12"})) << invoice;
    EXPECT_TRUE(qvx::testing::HasLine(invoice, {"1010", "WIEN"})) << invoice;
    EXPECT_EQ(qvx::TextField(caller.get(), k::ABFDocOrt), "Wien") << "the capitals are the print's only";
}

TEST_F(DocumentPrint, ADifferentInvoiceRecipientIsAddressedWithItsTermsWhileTheStoredDocumentKeepsItsOwn)
{
    // The recipient is stored first, so that the customer below refers to a person that exists.
    masterdata::test::StoreNewPerson(window(), "D000031", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Zentrale Einkauf AG");
        SetFieldValue(r, k::PersKtoStrasse, "Hafenstraße 1");
        SetFieldValue(r, k::PersKtoLandPlz, "20457");
        SetFieldValue(r, k::PersKtoOrt, "Hamburg");
        qvx::SetLongField(r, k::PersKtoLaendercode, 49);
        // No discount and no net days, which is what the print has to show instead of the
        // customer's 3 % and 30 days.
        Terms(r, 0, 0, 0, 0, 0);
    });
    masterdata::test::StoreNewPerson(window(), "D000030", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Filiale Süd");
        SetFieldValue(r, k::PersKtoOrt, "München");
        qvx::SetLongField(r, k::PersKtoLaendercode, 49);
        SetFieldValue(r, k::PersKtoAbwRgEmpf, "D000031");
        Terms(r, 8, 3, 0, 0, 30);
    });
    const LONG id = documentOf("D000030", kind::kRechnung, {{pos::kNormal, ktabf2::test::kArticle, 2}});
    qvx::RecordPtr caller;
    const std::string text = print(id, "rechnungsempfaenger", &caller);
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Zentrale Einkauf AG"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"20457", "Hamburg"})) << text;
    // 2 x 12,50 = 25,00 plus 19 % tax of 4,75 gives 29,75.
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Zahlbar", "sofort", "ohne Abzug", "29,75"})) << text;
    EXPECT_FALSE(qvx::testing::HasLine(text, {"Skonto"})) << text;
    EXPECT_EQ(qvx::LongField(caller.get(), k::ABFDocSktTage3), 0) << "the caller's record takes the terms";

    // Read anew from the store: the recipient's terms went only into the caller's record, and the
    // stored document still has 8 days, 3 % and 30 days net.
    const qvx::RecordPtr stored = document(id);
    EXPECT_EQ(qvx::LongField(stored.get(), k::ABFDocSktTage1), 8);
    EXPECT_EQ(qvx::MoneyField(stored.get(), k::ABFDocSktSatz1), Currency(3));
    EXPECT_EQ(qvx::LongField(stored.get(), k::ABFDocSktTage3), 30);
    EXPECT_EQ(qvx::TextField(stored.get(), k::ABFDocKundenNr), "D000030");
}

TEST_F(DocumentPrint, AHiddenSurchargeIsNotPrintedWhileAShownOneIs)
{
    const LONG id = documentOf(ktabf2::test::kCustomer, kind::kRechnung,
                               {{pos::kNormal, ktabf2::test::kArticle, 4}, {pos::kNormal, kBook, 2}});
    // The shown 5 % of 110,00 adds 5,50 and gives the net sum of 115,50; the hidden 3 % would be
    // 3,30 and appears neither as a line nor in that sum.
    addSurcharges(id, {{"Verpackung", 3, true}, {"Fracht", 5, false}});
    const std::string text = print(id, "zuschlag");
    EXPECT_TRUE(qvx::testing::HasLine(text, {"5,00", "%", "Fracht", "von", "110,00", "5,50"})) << text;
    EXPECT_EQ(text.find("Verpackung"), std::string::npos) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Nettobetrag", "115,50"})) << text;
}

TEST_F(DocumentPrint, AnInvoicePaidInInstalmentsListsThemInsteadOfTheDiscountTerms)
{
    const LONG id = documentOf(ktabf2::test::kCustomer, kind::kRechnung, {{pos::kNormal, ktabf2::test::kArticle, 4}});
    // The later instalment is stored first on purpose of the order check below: the print has to
    // list them by due date, not as they were stored.
    addInstalments(id, {{60, Currency(29.75)}, {30, Currency(30)}});
    const std::string text = print(id, "teilzahlung");
    const std::string first = DateIn(today_, 30), second = DateIn(today_, 60);
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Teilzahlung am", first, "30,00"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Teilzahlung am", second, "29,75"})) << text;
    // Compares where the two dates stand in the text, so the instalment due after 30 days must
    // come before the one after 60.
    EXPECT_LT(text.find(first), text.find(second)) << text;
    EXPECT_EQ(text.find("Skonto"), std::string::npos) << text;
}

TEST_F(DocumentPrint, AFinalInvoicePrintsItsOwnSummaryOnceThenEachDeductionAndWhatIsLeftToPay)
{
    const char* customer = ktabf2::test::kCustomer;
    // Position 1 is four of the 19 % article, position 2 two books at 7 %; the numbers in the
    // takeOver calls below refer to these.
    const LONG order = orderOf(customer, {{pos::kNormal, ktabf2::test::kArticle, 4},
                                          {pos::kNormal, kBook, 2}});
    const LONG first = takeOver(customer, order, kind::kRechnung, {{1, 4}});
    number(first);
    // Only one of the two books is invoiced here, which leaves exactly one for the final invoice
    // to charge.
    const LONG second = takeOver(customer, order, kind::kRechnung, {{2, 1}});
    number(second);
    // The closing document takes the full order again and names the earlier invoices by number, so
    // both must have been numbered before, in this order.
    const LONG closing = takeOver(customer, order, kind::kRechnung, {{1, 4}, {2, 2}}, {"R000001", "R000002"});
    const std::string text = print(closing, "schlussrechnung");

    // The final invoice's own sums, once.
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Schlußrechnung"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Nettobetrag", "110,00"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Gesamtbetrag", "123,70"})) << text;
    // First and last occurrence are the same, so the sum stands there once; the check above has
    // already shown that it occurs, as two failed searches would be equal too.
    EXPECT_EQ(text.find("123,70"), text.rfind("123,70")) << text;
    // Each earlier invoice with its tax, deducted.
    EXPECT_TRUE(qvx::testing::HasLine(text, {"abzüglich", "Rechnung", "R000001", "-50,00"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"19,00", "%", "-50,00", "-9,50"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"abzüglich", "Rechnung", "R000002", "-30,00"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"7,00", "%", "-30,00", "-2,10"})) << text;
    // What is left: one book at the reduced rate.
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Nettobetrag", "30,00"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"zuzüglich MwSt", "7,00", "%", "30,00", "2,10"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Gesamtbetrag", "32,10"})) << text;
}

TEST_F(DocumentPrint, APageThatEndsInThePositionsCarriesItsSumOverToTheNextPage)
{
    // Forty equal positions are more than one page holds; together they come to 500,00 net and
    // 595,00 with 19 % tax.
    const std::vector<Line> lines(40, Line{pos::kNormal, ktabf2::test::kArticle, 1});
    const std::string text = print(documentOf(ktabf2::test::kCustomer, kind::kRechnung, lines), "uebertrag");
    const std::size_t pageEnd = text.find('\f');
    ASSERT_NE(pageEnd, std::string::npos);
    // pdftotext ends every page with a form feed, the last one included, so a single one would
    // also be found in a one-page print.
    ASSERT_NE(text.find('\f', pageEnd + 1), std::string::npos) << "two pages";
    const std::string first = text.substr(0, pageEnd), second = text.substr(pageEnd + 1);
    // How many positions fit depends on the form's layout, so they are counted in the text instead
    // of being fixed here.
    int onFirst = 0;
    for (std::size_t at = first.find("Kabel 10 m"); at != std::string::npos; at = first.find("Kabel 10 m", at + 1))
        ++onFirst;
    ASSERT_GT(onFirst, 0);
    // Some positions must be left for the second page, or the break would not fall inside them.
    ASSERT_LT(onFirst, 40);
    // The first page's footer and the second page's carry-over both show
    // the positions of the first page.
    const std::string carried = (Currency(onFirst) * Currency(12, 5000)).ToStr(2, 1);
    EXPECT_TRUE(qvx::testing::HasLine(first, {"Übertrag", carried})) << carried << "\n" << first;
    EXPECT_TRUE(qvx::testing::HasLine(second, {"Übertrag", carried})) << carried << "\n" << second;
    EXPECT_TRUE(qvx::testing::HasLine(second, {"Gesamtbetrag", "595,00"})) << second;
}

TEST_F(DocumentPrint, AnInvoiceAndItsDeliveryNotePrintInOneJob)
{
    masterdata::test::StoreNewPerson(window(), "D000040", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Holzbau Maier");
        SetFieldValue(r, k::PersKtoStrasse, "Postfach 7");
        SetFieldValue(r, k::PersKtoOrt, "Passau");
        SetFieldValue(r, k::PersKtoHausStrasse, "Sägewerkstraße 2");
        SetFieldValue(r, k::PersKtoHausOrt, "Passau");
        qvx::SetLongField(r, k::PersKtoLaendercode, 49);
    });
    // Deliberately left without number(), so both documents show *neu* as their number.
    const LONG id = documentOf("D000040", kind::kRechnung, {{pos::kNormal, ktabf2::test::kArticle, 2}});
    const std::string text = print(id, "rechnung_lieferschein", nullptr, kind::kLieferschein);
    const std::size_t pageEnd = text.find('\f');
    ASSERT_NE(pageEnd, std::string::npos) << text;
    // The split takes the first page as the whole invoice. Should it ever need two pages, the
    // second would land in the delivery part and the check for a missing total there would fail.
    const std::string invoice = text.substr(0, pageEnd), delivery = text.substr(pageEnd + 1);
    EXPECT_TRUE(qvx::testing::HasLine(invoice, {"Rechnung", "*neu*"})) << invoice;
    EXPECT_TRUE(qvx::testing::HasLine(delivery, {"Lieferschein", "*neu*"})) << delivery;
    EXPECT_TRUE(qvx::testing::HasLine(invoice, {"Postfach 7"})) << invoice;
    EXPECT_TRUE(qvx::testing::HasLine(invoice, {"Gesamtbetrag", "29,75"})) << invoice;
    // The house address replaces the postal one after the change of kind, so the address is chosen
    // anew for the second document.
    EXPECT_TRUE(qvx::testing::HasLine(delivery, {"Sägewerkstraße 2"})) << delivery;
    EXPECT_TRUE(qvx::testing::HasLine(delivery, {"2 Stck", "Kabel 10 m"})) << delivery;
    EXPECT_FALSE(qvx::testing::HasLine(delivery, {"Gesamtbetrag"})) << delivery;
}

}  // namespace
}  // namespace docprint_test
