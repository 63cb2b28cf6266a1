// Projects: the numbering of new projects, setting a project finished, the
// history of a project with an offer, an order and an invoice made through
// the document interface and a text file filed as its correspondence, and
// the status of its order with the shares delivered and invoiced, printed
// as a PDF whose text pdftotext reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "KtAbf2/project_browse.h"
#include "KtAbf2/project_history.h"
#include "KtAbf2/project_minibrowser.h"
#include "KtAbf2/project_prints.h"
#include "KtAbf2/projects.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtMain2/correspondence.h"
#include "KtUtils/currencies.h"
#include "KtUtils/tests/test_support.h"
#include "br/br_driver.h"
#include "controls/listview.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "ids/KtAbf2.h"
#include "testing/pdf_text.h"
#include "testing/qt_app.h"
#include "utils/msgbox.h"

namespace projects_test {
namespace {

namespace k = ids::KtrWin;
namespace p = ktabf2::projects;
namespace kind = ktabf2::doc_kind;
using ktabf2::test::kArticle;
using ktabf2::test::kCustomer;
using qvx::testing::HasLine;

// The trailing digits are counted up and what stands before them is kept, so "P00099" gives
// "P00100". A result may grow to six characters ("99999" to "100000") but not beyond: where the
// count would overflow, the answer is an empty string instead of a wrapped or shortened number.
TEST(ProjectNumber, CountsOnAndStopsWhereTheFieldEnds)
{
    const struct {
        const char* last;
        const char* next;
    } cases[] = {
        {"", "1"},             // the first project
        {"000009", "000010"},  // width kept
        {"P00099", "P00100"},  // a prefix kept
        {"99999", "100000"},   // grows into the sixth character
        {"999999", ""},        // no seventh: the user types the number
        {"P99999", ""},        // never shortened to a number already given
    };
    for (const auto& c : cases) EXPECT_EQ(p::NextNumber(c.last), c.next) << c.last;
}

// The share is value / ordered * 100, compared here with two decimals: 1 of 3 gives 33,33. It is
// not limited to 0..100, so 6 of 4 gives 150,00 and a negative value gives a negative share. With
// nothing ordered there is no quotient, and the result is empty rather than zero.
TEST(ProjectStatusShare, OfTheOrderedValue)
{
    const struct {
        Currency ordered, value;
        std::optional<std::string> share;
    } cases[] = {
        {Currency(10), Currency(5), "50,00"},     {Currency(3), Currency(1), "33,33"},
        {Currency(4), Currency(6), "150,00"},     {Currency(10), Currency(-5), "-50,00"},
        {Currency(0), Currency(5), std::nullopt},  // nothing ordered: no share
    };
    for (const auto& c : cases) {
        const std::optional<Currency> share = p::Percent(c.ordered, c.value);
        // This has to be fatal: the comparison below dereferences the expected share, which holds
        // a value only if both sides agree that there is one.
        ASSERT_EQ(share.has_value(), c.share.has_value()) << c.value.ToStr(2, 0);
        if (share) {
            EXPECT_EQ(share->ToStr(2, 0), *c.share);
        }
    }
}

TEST(ProjectRange, BoundsInclusiveEmptyOpen)
{
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_TRUE((p::Range{"", ""}.contains("000001")));
    EXPECT_TRUE((p::Range{"000002", "000004"}.contains("000002")));
    EXPECT_TRUE((p::Range{"000002", "000004"}.contains("000004")));
    EXPECT_FALSE((p::Range{"000002", "000004"}.contains("000005")));
    // The two bounds are independent: with an empty upper bound the lower one still excludes
    // "000001".
    EXPECT_FALSE((p::Range{"000002", ""}.contains("000001")));
}

// The print job drawn as a PDF; its text as pdftotext reads it.
struct PdfJob {
    // The job is created before the print starts, and text() is called only once the print has
    // returned. The name and "ktabf2" given here must match the path that text() builds, or it
    // would look for a different file.
    explicit PdfJob(std::string n) : name(std::move(n)), print(name, "ktabf2") {}
    std::string text() const { return qvx::testing::PdfText(ktutils::test::PicturePath(name + ".pdf", "ktabf2")); }
    // Members are initialised in the order they are declared, and print is built from name, not
    // from the moved-from parameter. Declared after print, name would be read before it exists.
    std::string name;
    ktutils::test::PicturedPrint print;
};

// Fixture for the tests that need stored data. A test stores a project first and passes its number
// to document(), which writes it into every document it makes; the collecting and printing
// functions then find the documents by project.
class ProjectTest : public ktabf2::test::DocumentInterfaceTest {
protected:
    void SetUp() override
    {
        // Google Test calls only the most derived SetUp, so the base fixture has to be set up
        // explicitly, before its company is used.
        DocumentInterfaceTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
    }
    std::string storeProject(const char* name)
    {
        qvx::RecordPtr r(CreateRecord(window(), nullptr, "*ABFProj"));
        p::InitNewProject(window(), r.get(), today_);
        SetFieldValue(r.get(), k::ABFProjName, name);
        SetFieldValue(r.get(), k::ABFProjKundenNr, kCustomer);
        // Not fatal, because the fatal assertions return without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(p::StoreNewProject(window(), r.get()));
        return qvx::TextField(r.get(), k::ABFProjNr);
    }
    // A document of the project with `quantity` of the article, committed:
    // its entry number.
    std::string document(LONG docKind, LONG orderId, LONG orderPosition, int quantity, const std::string& project,
                         LONG* id = nullptr)
    {
        // With orderId 0 the document stands on its own; otherwise it is created from that order,
        // and orderPosition names the order's line to take over. Any step that fails returns an
        // empty string, which is why the callers compare the result with "".
        Doc d = records();
        if (!create(d, docKind, orderId)) return "";
        SetFieldValue(d.document.get(), k::ABFDocProjektNr, project.c_str());
        // A line of its own is added with its quantity; a line taken from the
        // order starts empty and gets the quantity of this document.
        tagCY added = orderPosition ? tagCY{} : Currency(quantity).Cy();
        LONG position = 0;
        // The order of the conditions matters: the quantity is updated only after the line was
        // added, since that call fills in position, and only for a line taken from an order. A
        // line of its own already received its quantity through added.
        if (!ABFDocAddPosition(d.handle, orderPosition, ktabf2::pos_type::kNormal, nullptr, kArticle, nullptr, nullptr,
                               &added, 0, &position) ||
            (orderPosition && !ABFDocUpdatePosition(d.handle, position, Currency(quantity).Cy())))
            return "";
        return commit(d, id);
    }
    // An order of 4 of the article, delivered 6 and invoiced 1.
    void orderDeliveredBeyondAndPartlyInvoiced(const std::string& project, std::string* order)
    {
        // Filled when the order is committed. The delivery note and the invoice refer to the order
        // by this id and to its line as position 1, so the order has to come first.
        LONG orderId = 0;
        *order = document(kind::kAuftrag, 0, 0, 4, project, &orderId);
        // A fatal failure leaves only this helper, not the test. Callers therefore wrap the call
        // in ASSERT_NO_FATAL_FAILURE, and the order number comes back through a parameter because
        // the function must return void.
        ASSERT_NE(*order, "");
        ASSERT_NE(document(kind::kLieferschein, orderId, 1, 6, project), "");
        ASSERT_NE(document(kind::kRechnung, orderId, 1, 1, project), "");
    }
    Currency storedTotal(LONG id)
    {
        // The qualified name is needed because this fixture's own document() hides the base
        // class's function of the same name, which fetches a stored document by its id.
        return qvx::MoneyField(ktabf2::test::DocumentInterfaceTest::document(id).get(), k::ABFDocSumme);
    }
};

TEST_F(ProjectTest, NewProjectsAreNumberedAndSetFinishedBackAndForth)
{
    const std::string first = storeProject("Neubau Halle"), second = storeProject("Umbau Büro");
    // The exact numbers rely on each test starting without projects.
    EXPECT_EQ(first, "000001");
    EXPECT_EQ(second, "000002");
    bool finished = false;
    // The call flips the stored state and reports the new one through finished. Setting a project
    // finished also stores the given day as its end date, which is read back below from a freshly
    // found record.
    ASSERT_TRUE(p::ToggleFinished(window(), second, today_, &finished));
    EXPECT_TRUE(finished);
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFProj", 3));
    SetFieldValue(r.get(), k::ABFProjNr, second.c_str());
    ASSERT_TRUE(dbFind(r.get(), k::ABFProjNr));
    const tagKDATE end = qvx::FieldValue<tagKDATE>(r.get(), k::ABFProjEnde);
    EXPECT_EQ(DateToJulian(&end), DateToJulian(&today_));
    ASSERT_TRUE(p::ToggleFinished(window(), second, today_, &finished));
    EXPECT_FALSE(finished);
    // An unknown project number is answered with false; the pointer for the new state may be left
    // out.
    EXPECT_FALSE(p::ToggleFinished(window(), "777", today_));
}

// The project list offers the open projects; over all projects "Fertig" opens a finished one again and
// "Details" shows its history.
TEST_F(ProjectTest, ListOffersOpenProjectsAndSetsThemFinished)
{
    const std::string first = storeProject("Neubau Halle"), second = storeProject("Umbau Büro");
    ASSERT_TRUE(p::ToggleFinished(window(), second, today_));
    qvx::RecordPtr r(CreateRecord(window(), nullptr, "*ABFProj"));
    // The script is only registered here. It runs when BrowseProjekt opens the list further down,
    // so it must be in place before that call. One row is expected because the second project is
    // already finished.
    qvx::ScriptBrowser("BRPROJEKT", [&](qvx::BrowseDriver& list) {
        ASSERT_EQ(list.rowCount(), 1);
        const std::vector<std::string> row = list.rowTexts(0);
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(row.front(), first);
        EXPECT_EQ(list.columnTitles().back(), "Währung");
        EXPECT_TRUE(list.choose());
    });
    // 1 reports that a project was chosen; the record passed in then holds that project.
    EXPECT_EQ(BrowseProjekt(window(), r.get(), 0, nullptr), 1);
    EXPECT_EQ(qvx::TextField(r.get(), k::ABFProjNr), first);

    // Cleared so that the count of one message below covers only what the second list brings up.
    qvx::HeadlessMessages().reset();
    qvx::ScriptBrowser("BRPROJEKT", [&](qvx::BrowseDriver& list) {
        // The last argument FALSE of BrowseProjektEx lifts the restriction to open projects, so
        // the finished one is listed too, as row 1.
        ASSERT_EQ(list.rowCount(), 2);
        EXPECT_TRUE(list.select(1));
        EXPECT_TRUE(list.command(1263)) << list.error();
        EXPECT_TRUE(list.command(1264)) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowseProjektEx(window(), r.get(), 0, nullptr, FALSE);
    qvx::RecordPtr stored(dbCreateOpenRecord(window(), nullptr, "*ABFProj", 3));
    SetFieldValue(stored.get(), k::ABFProjNr, second.c_str());
    ASSERT_TRUE(dbFind(stored.get(), k::ABFProjNr));
    EXPECT_FALSE(p::IsFinished(stored.get()));
    // The project has no documents, so asking for its history gives this message instead of a
    // dialog.
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(qvx::HeadlessMessages().shown()[0].plain, "Keine Vorgänge zu diesem Projekt vorhanden!");
}

// The quick look-up takes typed digits in the stored form of the numbers
// and lists only open projects.
TEST_F(ProjectTest, QuickLookupFormatsDigitsAndListsOpenProjectsOnly)
{
    // Input made up of digits only is filled with leading zeros to six characters, "12" becoming
    // "000012". A single letter anywhere leaves the input as typed, as with "P12" and "1a".
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"12", "000012"}, {"000012", "000012"}, {"P12", "P12"}, {"1a", "1a"}};
    for (const auto& c : cases) EXPECT_EQ(p::StoredNumber(c.typed), c.stored) << c.typed;

    const std::string number = storeProject("Neubau Halle");
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFProj", 3));
    SetFieldValue(r.get(), k::ABFProjNr, number.c_str());
    ASSERT_TRUE(dbFind(r.get(), k::ABFProjNr));
    CMiniBrowserProjekt lookup;
    EXPECT_EQ(lookup.OnFilter(window(), r.get()), 1);
    ASSERT_TRUE(p::ToggleFinished(window(), number, today_));
    // The record still holds the project as it was before the change. It has to be found again, or
    // the filter would judge the old state.
    ASSERT_TRUE(dbFind(r.get(), k::ABFProjNr));
    EXPECT_EQ(lookup.OnFilter(window(), r.get()), 0);
}

TEST_F(ProjectTest, HistoryListsDocumentsAndFilesOfTheProjectOnly)
{
    const std::string project = storeProject("Neubau Halle"), other = storeProject("Umbau Büro");
    LONG offerId = 0, orderId = 0, invoiceId = 0;
    ASSERT_NE(document(kind::kAngebot, 0, 0, 2, project, &offerId), "");
    const std::string order = document(kind::kAuftrag, 0, 0, 3, project, &orderId);
    ASSERT_NE(order, "");
    ASSERT_NE(document(kind::kRechnung, orderId, 1, 3, project, &invoiceId), "");
    // An order of another project, which must not appear among the four rows expected below.
    ASSERT_NE(document(kind::kAuftrag, 0, 0, 1, other), "");
    ASSERT_TRUE(
        AddKorrespondenz(window(), kCustomer, &today_, "Angebotsbrief", "/tmp/brief.docx", 0, project.c_str(), 1));

    std::vector<p::HistoryRow> rows;
    ASSERT_TRUE(p::CollectHistory(window(), project, &rows));
    // Fatal, since the rows are accessed by index from here on. The expected order is offer,
    // order, invoice, then the filed document.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(p::KindText(rows[0].kind), "Angebot");
    EXPECT_EQ(p::KindText(rows[1].kind), "Auftrag");
    EXPECT_EQ(rows[1].number, order);
    EXPECT_EQ(p::KindText(rows[2].kind), "Rechnung");
    // The invoice was made from the order and carries its number, which ties the two together in
    // the list.
    EXPECT_EQ(rows[2].orderNumber, order);
    ASSERT_TRUE(rows[2].total.has_value());
    EXPECT_EQ(*rows[2].total, storedTotal(invoiceId));
    // Rules out that the two totals compared above agree merely because both are zero.
    EXPECT_GT(*rows[2].total, Currency(0));
    EXPECT_EQ(p::KindText(rows[3].kind), "Word-Dokument");
    EXPECT_FALSE(rows[3].total.has_value());
    EXPECT_EQ(rows[3].customer, kCustomer);

    const int currency = p::StatisticsCurrency(window());
    const std::vector<std::string> lines = p::HistoryLines(rows, currency);
    char date[16] = "";
    DateToStr(&today_, date);
    // A line has eight fields separated by tabs: kind, number, date, customer, name, total,
    // currency code and order number.
    EXPECT_EQ(
        lines[2], "Rechnung\t" + rows[2].number + "\t" + date + "\t" + kCustomer + "\t" + rows[2].name + "\t" +
                      rows[2].total->ToStr(2, 0) + "\t" +
                      [&] {
                          char code[8] = "";
                          KtGetWaehrungCode(currency, code, sizeof code);
                          return std::string(code);
                      }() +
                      "\t" + order);
    // A file has no number, total or order. Its fields stay empty but their tabs remain, so the
    // columns keep their places; without a total the currency code is left out as well.
    EXPECT_EQ(lines[3], std::string("Word-Dokument\t\t") + date + "\t" + kCustomer + "\t" + rows[3].name + "\t\t\t");

    {
        // The list in its dialog, printed from there.
        PdfJob job("projekthistorie");
        qvx::ScriptDialog("PROJINFDLG", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.caption(), "Vorgänge zum Projekt " + project);
            HWND view = DlgGetItem(d.window(), ids::KtAbf2::itProjInfListe);
            std::vector<std::string> shown;
            for (int i = 0; i < ListViewGetItemCount(view); ++i) {
                char text[512] = "";
                ListViewGetItemText(view, i, text, sizeof text);
                shown.push_back(text);
            }
            // The dialog has to show exactly the lines that HistoryLines built, in the same order.
            EXPECT_EQ(shown, lines);
            // Printing leaves the dialog open, so the script has to close it itself.
            EXPECT_TRUE(d.click(ids::KtAbf2::itProjInfDrucken));
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_EQ(BrowseProjInfo(window(), project.c_str()), 1);
        const std::string t = job.text();
        EXPECT_TRUE(qvx::testing::HasLine(t, {"Projekthistorie"})) << t;
        EXPECT_TRUE(qvx::testing::HasLine(t, {"Projekt", project, "Neubau Halle"})) << t;
        EXPECT_TRUE(qvx::testing::HasLine(t, {"Rechnung", rows[2].number, date, kCustomer, rows[2].total->ToStr(2, 0), order})) << t;
        EXPECT_TRUE(qvx::testing::HasLine(t, {"Word-Dokument", date, kCustomer})) << t;
    }

    ASSERT_TRUE(p::CollectHistory(window(), "555", &rows));
    // The vector still held four rows from the first call, so this also shows that collecting
    // replaces the old content. Finding nothing counts as success, not as an error.
    EXPECT_TRUE(rows.empty());
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(BrowseProjInfo(window(), "555"), 1);
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(qvx::HeadlessMessages().shown()[0].plain, "Keine Vorgänge zu diesem Projekt vorhanden!");
}

TEST_F(ProjectTest, StatusSharesOfAnOrderDeliveredBeyondAndPartlyInvoiced)
{
    const std::string project = storeProject("Neubau Halle");
    std::string order;
    ASSERT_NO_FATAL_FAILURE(orderDeliveredBeyondAndPartlyInvoiced(project, &order));

    std::vector<p::ProjectStatus> status;
    ASSERT_TRUE(p::CollectStatus(window(), {"", ""}, {"", ""}, &status));
    ASSERT_EQ(status.size(), 1u);
    ASSERT_EQ(status[0].orders.size(), 1u);
    // This reference points into status and is valid only until the vector is filled again further
    // down.
    const p::StatusOrder& o = status[0].orders[0];
    EXPECT_EQ(o.number, order);
    ASSERT_EQ(o.lines.size(), 1u);
    EXPECT_EQ(o.lines[0].article, kArticle);
    EXPECT_EQ(o.lines[0].qtyOrdered, Currency(4));
    EXPECT_EQ(o.lines[0].qtyDelivered, Currency(6));
    EXPECT_EQ(o.lines[0].qtyInvoiced, Currency(1));
    EXPECT_EQ(o.sums.ordered, Currency(50));  // 4 x 12,50
    // Shares are taken from values: 6 x 12,50 = 75,00 delivered of 50,00 ordered is 150 percent,
    // and 1 x 12,50 invoiced is 25 percent. Dereferencing the result needs an ordered value other
    // than zero, which the check above establishes.
    EXPECT_EQ(o.sums.deliveredPercent()->ToStr(2, 0), "150,00");
    EXPECT_EQ(o.sums.invoicedPercent()->ToStr(2, 0), "25,00");
    EXPECT_EQ(status[0].sums.ordered, o.sums.ordered);

    // A range above every project, or a customer range without the customer.
    ASSERT_TRUE(p::CollectStatus(window(), {"999990", "999999"}, {"", ""}, &status));
    EXPECT_TRUE(status.empty());
    ASSERT_TRUE(p::CollectStatus(window(), {"", ""}, {"D900000", "D999999"}, &status));
    EXPECT_TRUE(status.empty());
    // Collecting an empty range succeeds, while printing it answers with a result of its own,
    // kNoData.
    EXPECT_EQ(p::PrintProjectStatus(window(), {"999990", "999999"}, {"", ""}, true), p::kNoData);
}

// The printed status: the project, its order, the line with quantities,
// values and shares, the order's and the project's sums; an order line
// with nothing ordered leaves its shares empty.
TEST_F(ProjectTest, StatusPrintShowsLinesSumsAndShares)
{
    const std::string project = storeProject("Neubau Halle");
    std::string order;
    ASSERT_NO_FATAL_FAILURE(orderDeliveredBeyondAndPartlyInvoiced(project, &order));
    // Quantity 0 makes an order whose ordered value is zero, the case in which no share can be
    // computed. It also adds nothing to the project's sums, which therefore equal those of the
    // first order.
    const std::string second = document(kind::kAuftrag, 0, 0, 0, project);
    ASSERT_NE(second, "");

    // Printed from its dialog: a range without projects is reported and the
    // dialog stays for the next print.
    PdfJob job("projektstatus");
    qvx::HeadlessMessages().reset();
    qvx::ScriptDialog("PRJSTATE", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(ids::KtAbf2::itPrjStatusBisNr), "999999");
        EXPECT_EQ(d.text(ids::KtAbf2::itPrjStatusBisKunde), "D999999");
        // Together with the preset upper bound 999999 this selects 999990 to 999999, where no
        // project lies.
        EXPECT_TRUE(d.enter(ids::KtAbf2::itPrjStatusVonNr, "999990"));
        d.ok();
        EXPECT_FALSE(d.ended());
        // An empty lower bound opens the range downwards, so the project is included in the second
        // attempt.
        EXPECT_TRUE(d.enter(ids::KtAbf2::itPrjStatusVonNr, ""));
        EXPECT_TRUE(d.setCheck(ids::KtAbf2::itPrjStatusDetails, 1));
        d.ok();
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(ProjStatus(window()), 1);
    // One message for two confirmations: the first came from the empty range, and the successful
    // print added none.
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(qvx::HeadlessMessages().shown()[0].plain, "Keine Daten im selektierten Bereich vorhanden.");
    const std::string t = job.text();
    EXPECT_TRUE(qvx::testing::HasLine(t, {"Projektstatus"})) << t;
    EXPECT_TRUE(qvx::testing::HasLine(t, {"Projekt", project, "Neubau Halle", kCustomer})) << t;
    EXPECT_TRUE(qvx::testing::HasLine(t, {order, kCustomer})) << t;
    // Quantities ordered, delivered and invoiced come first, then their values at 12,50 each (4, 6
    // and 1 pieces give 50,00, 75,00 and 12,50), then the delivered and invoiced shares of the
    // ordered value.
    EXPECT_TRUE(qvx::testing::HasLine(t, {kArticle, "4,00", "6,00", "1,00", "50,00", "75,00", "12,50", "150,00", "25,00"})) << t;
    EXPECT_TRUE(qvx::testing::HasLine(t, {"Summe Auftrag", "50,00", "75,00", "12,50", "150,00", "25,00"})) << t;
    EXPECT_TRUE(qvx::testing::HasLine(t, {"Summe Projekt", "50,00", "75,00", "12,50", "150,00", "25,00"})) << t;
    EXPECT_TRUE(qvx::testing::HasLine(t, {second, kCustomer})) << t;
}

// The overview lists the documents of the project by customer; offers and
// orders count with 0, and an invoice still being entered ("*neu*", its
// number comes with its final print) is left out.
TEST_F(ProjectTest, OverviewListsNumberedDocumentsOnly)
{
    const std::string project = storeProject("Neubau Halle");
    LONG orderId = 0;
    const std::string offer = document(kind::kAngebot, 0, 0, 2, project);
    const std::string order = document(kind::kAuftrag, 0, 0, 4, project, &orderId);
    ASSERT_NE(offer, "");
    ASSERT_NE(order, "");
    // The invoice is committed but has only the placeholder as its number. The check makes sure
    // the test really contains the case that the overview has to leave out; the history, by
    // contrast, lists such invoices.
    ASSERT_EQ(document(kind::kRechnung, orderId, 1, 3, project), "*neu*");

    std::vector<p::ProjectOverview> overview;
    ASSERT_TRUE(p::CollectOverview(window(), {"", ""}, {"", ""}, &overview));
    ASSERT_EQ(overview.size(), 1u);
    const std::vector<p::OverviewRow>& rows = overview[0].rows;
    // The offer and the order remain. Later checks rely on the offer being the first row, as its
    // total is taken from rows[0].
    ASSERT_EQ(rows.size(), 2u);
    for (const p::OverviewRow& row : rows) {
        EXPECT_EQ(row.counted, Currency()) << row.document.number;
        EXPECT_EQ(row.isOrder, row.document.number == order);
        EXPECT_EQ(row.projectSum, Currency());
    }

    PdfJob job("projektuebersicht");
    ASSERT_EQ(p::PrintProjectOverview(window(), {"", ""}, {"", ""}), p::kPrinted);
    const std::string t = job.text();
    EXPECT_TRUE(qvx::testing::HasLine(t, {"Projektübersicht"})) << t;
    EXPECT_TRUE(qvx::testing::HasLine(t, {"Projekt", project, "Neubau Halle"})) << t;
    EXPECT_TRUE(qvx::testing::HasLine(t, {"Kunde", kCustomer})) << t;
    EXPECT_TRUE(qvx::testing::HasLine(t, {"Angebot", offer, rows[0].document.total->ToStr(2, 0)})) << t;
    // The number is expected twice in the line, once as the document's own and once more as the
    // order it belongs to.
    EXPECT_TRUE(qvx::testing::HasLine(t, {"Auftrag", order, order})) << t;
    EXPECT_EQ(t.find("*neu*"), std::string::npos) << t;

    // Only the lower bound is set, so the range runs from 999990 upwards without an end and still
    // holds no project.
    EXPECT_EQ(p::PrintProjectOverview(window(), {"999990", ""}, {"", ""}), p::kNoData);
}

}  // namespace
}  // namespace projects_test
