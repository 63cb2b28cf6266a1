// The header pages of the document window: the rules of the
// pre-calculation as tables, then the dialog on documents made through the
// document interface of a company made from SKR 03.
#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/header_pages.h"
#include "KtAbf/surcharges.h"
#include "KtAbf2/document_records.h"
#include "KtUtils/context.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtUtils/tests/test_support.h"
#include "dlg/dlg_driver.h"
#include "host/host_dialogs.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "qtui/dialog_view.h"
#include "testing/qt_app.h"
#include "utils/msgbox.h"

namespace header_pages_test {
namespace {

namespace k = ids::KtrWin;
namespace h = ids::AuftragDialog;
using auftragdlg::CalcRow;
using auftragdlg::PreCalcBasis;
using auftragdlg::PreCalcFigures;
using auftragdlg::SurchargeDef;

// Two decimals with a decimal comma, so amounts compare as rounded text: a tax of 24,624 reads
// "24,62", and a loss keeps its minus sign as in "-3,00".
std::string S(const Currency& c) { return c.ToStr(2, 0); }

// The figures as one line: purchase/sales/profit of material, time, fixed
// and sum, then tax and end amount.
std::string Line(const PreCalcFigures& f)
{
    // One string per result lets a table row state the whole outcome, and a failure prints every
    // figure side by side. Text and tolerance are the same thing here: a deviation that rounds
    // away at two decimals is not noticed.
    std::string text;
    for (int r = 0; r < auftragdlg::kFigureRows; ++r)
        text += S(f.purchase[r]) + "/" + S(f.sales[r]) + "/" + S(f.profit[r]) + " ";
    return text + S(f.tax) + " " + S(f.endAmount);
}

// Three pieces at 8,00 purchase per piece, 19 % tax, on the document's
// price basis 4 (factor 1,5, time factor 2) with 10 minutes of time 1 each.
CalcRow Piece()
{
    // The base figures follow from these values: 3 x 8,00 gives a purchase of 24,00, and 3 x 10
    // minutes gives 30 minutes. The cases below change single fields of this row, so a change here
    // shifts nearly all the expected lines.
    CalcRow r;
    r.number = "1";
    r.group = "KAB";
    r.article = "KABEL-10";
    r.purchase = Currency(8);
    r.quantity = Currency(3);
    r.taxRate = Currency(19);
    // The second time differs from the first on purpose of the check: with time basis 1 the row
    // counts 30 minutes, while taking the second entry would give 60.
    r.times = {Currency(10), Currency(20), Currency()};
    return r;
}

PreCalcBasis Basis()
{
    // With a labour rate of 1 per minute, minutes and purchase amounts of time are the same
    // number, so 30 minutes appear as 30,00 in the expected text.
    PreCalcBasis b;
    b.priceBasis = 4;
    b.timeBasis = 1;
    b.labourRate = Currency(1);  // per minute
    // Stands in for the lookup of a price group. The second argument of Currency counts
    // ten-thousandths, so (1, 5000) is 1,5. For a group other than 4 it returns false and leaves
    // both outputs untouched; the calculation then has to value at 1 and 1, which the case with
    // basis 9 checks: 24,00/24,00 and 30,00/30,00.
    b.groupFactors = [](LONG group, Currency* price, Currency* time) {
        if (group != 4) return false;
        *price = Currency(1, 5000);
        *time = Currency(2);
        return true;
    };
    return b;
}

// Runs ComputePreCalcFigures on one row per case. A case names the single deviation from Piece()
// and Basis() and the complete line it must lead to, so side effects on the other figures show up
// as well.
TEST(HeaderPreCalculation, FiguresByPriceBasisMetalsSurchargesAndDiscount)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture anything; what
        // they need comes in through the two references.
        void (*change)(CalcRow&, PreCalcBasis&);
        const char* expected;
    };
    // Hidden surcharges are part of the taxed sales: 36 x 1,1 = 39,60 and 60 x 1,5 = 90,00 make
    // 129,60, and 19 % of that is 24,624, shown as 24,62. A row with its own price basis leaves
    // the material and time lines at zero and appears under fixed, with the same sums as before.
    const Case cases[] = {
        // ME 24, MV 24 x 1,5 = 36; T 30 min: ZE 30, ZV 60; tax 19 % of 96.
        {"document basis: material and time", [](CalcRow&, PreCalcBasis&) {},
         "24,00/36,00/12,00 30,00/60,00/30,00 0,00/0,00/0,00 54,00/96,00/42,00 18,24 114,24"},
        {"own price basis: fixed and sum only", [](CalcRow& r, PreCalcBasis&) { r.ownPriceBasis = 4; },
         "0,00/0,00/0,00 0,00/0,00/0,00 54,00/96,00/42,00 54,00/96,00/42,00 18,24 114,24"},
        {"a missing price group values at 1 and 1", [](CalcRow&, PreCalcBasis& b) { b.priceBasis = 9; },
         "24,00/24,00/0,00 30,00/30,00/0,00 0,00/0,00/0,00 54,00/54,00/0,00 10,26 64,26"},
        {"basis -1: the total, no time", [](CalcRow& r, PreCalcBasis& b) { b.priceBasis = -1, r.total = Currency(50); },
         "24,00/50,00/26,00 0,00/0,00/0,00 0,00/0,00/0,00 24,00/50,00/26,00 9,50 59,50"},
        {"flat price with tax taken out", [](CalcRow& r, PreCalcBasis& b) {
             // Basis 2 reads the second flat price, index 1, and the tax flag of the same index.
             // 11,90 / 1,19 = 10,00 net, times 3 gives 30,00; the tax is then added again as 5,70.
             // Time drops out, because a flat price covers it.
             b.priceBasis = 2;
             b.flatWithTax[1] = true;
             r.flatPrices[1] = Currency(11, 9000);
         },
         "24,00/30,00/6,00 0,00/0,00/0,00 0,00/0,00/0,00 24,00/30,00/6,00 5,70 35,70"},
        // Discount 10 %: MV 32,40, ZV 54; the visible surcharge 10 % adds
        // before it and carries no tax.
        {"discount", [](CalcRow& r, PreCalcBasis&) { r.discount = Currency(10); },
         "24,00/32,40/8,40 30,00/54,00/24,00 0,00/0,00/0,00 54,00/86,40/32,40 16,42 102,82"},
        {"visible surcharge without tax", [](CalcRow& r, PreCalcBasis&) { r.visible = Currency(10); },
         "24,00/39,60/15,60 30,00/66,00/36,00 0,00/0,00/0,00 54,00/105,60/51,60 19,38 124,98"},
        {"hidden surcharges on material and time",
         [](CalcRow& r, PreCalcBasis&) { r.hiddenMaterial = Currency(10), r.hiddenTime = Currency(50); },
         "24,00/39,60/15,60 30,00/90,00/60,00 0,00/0,00/0,00 54,00/129,60/75,60 24,62 154,22"},
        // Share 0,3 of copper: invoice rate 700 against 600 in the price
        // raises the purchase by 30, the offer rate 650 the sales by 15.
        {"metal at offer and invoice rate",
         [](CalcRow& r, PreCalcBasis& b) {
             // The share counts for the row as a whole: it is multiplied neither by the quantity
             // nor by the price factor. Purchase 24 + 0,3 x (700 - 600) = 54, sales 36 + 0,3 x
             // (650 - 600) = 51, which leaves a material profit of -3,00.
             b.metals = true;
             r.hasMetal = true;
             r.metalShares[0] = Currency(0, 3000);
             r.ratesInPrice[0] = Currency(600);
             b.offerRates[0] = Currency(650);
             b.invoiceRates[0] = Currency(700);
         },
         "54,00/51,00/-3,00 30,00/60,00/30,00 0,00/0,00/0,00 84,00/111,00/27,00 21,09 132,09"},
        {"metal difference shown: sales at the invoice rate",
         [](CalcRow& r, PreCalcBasis& b) {
             // Same rates as in the case before, but sales now use 700 instead of 650: 36 + 0,3 x
             // 100 = 66. The metal raises purchase and sales by the same 30, so the profit stays
             // at 12,00.
             b.metals = b.showDifference = true;
             r.hasMetal = true;
             r.metalShares[0] = Currency(0, 3000);
             r.ratesInPrice[0] = Currency(600);
             b.offerRates[0] = Currency(650);
             b.invoiceRates[0] = Currency(700);
         },
         "54,00/66,00/12,00 30,00/60,00/30,00 0,00/0,00/0,00 84,00/126,00/42,00 23,94 149,94"},
        {"a metal without document rate adds nothing",
         [](CalcRow& r, PreCalcBasis& b) {
             // Offer and invoice rates of the basis stay unset here. A missing rate must not be
             // taken as a rate of 0, or 0,3 x (0 - 600) would lower both amounts by 180.
             b.metals = true;
             r.hasMetal = true;
             r.metalShares[0] = Currency(0, 3000);
             r.ratesInPrice[0] = Currency(600);
         },
         "24,00/36,00/12,00 30,00/60,00/30,00 0,00/0,00/0,00 54,00/96,00/42,00 18,24 114,24"},
        {"a flat price has no metal",
         [](CalcRow& r, PreCalcBasis& b) {
             // Basis 1 reads flatPrices[0], so sales are 3 x 10 = 30. The metal fields are filled
             // although they must have no effect: the purchase stays at 24,00 as well.
             b.priceBasis = 1;
             b.metals = true;
             r.hasMetal = true;
             r.metalShares[0] = Currency(0, 3000);
             b.invoiceRates[0] = b.offerRates[0] = Currency(700);
             r.flatPrices[0] = Currency(10);
         },
         "24,00/30,00/6,00 0,00/0,00/0,00 0,00/0,00/0,00 24,00/30,00/6,00 5,70 35,70"},
    };
    // Row and basis are built anew for each case, so the change of one case cannot reach the next
    // and the order of the table does not matter.
    for (const Case& c : cases) {
        CalcRow row = Piece();
        PreCalcBasis basis = Basis();
        c.change(row, basis);
        EXPECT_EQ(Line(auftragdlg::ComputePreCalcFigures({row}, basis)), c.expected) << c.what;
    }
    // A document without rows gives zeros throughout, including tax and end amount.
    EXPECT_EQ(Line(auftragdlg::ComputePreCalcFigures({}, Basis())),
              "0,00/0,00/0,00 0,00/0,00/0,00 0,00/0,00/0,00 0,00/0,00/0,00 0,00 0,00");
}

// ApplySurcharge takes the definition before and after a change and works on rows that may already
// carry surcharges. The test follows one definition from being added to being raised, then adds a
// second, hidden one on top.
TEST(HeaderPreCalculation, SurchargesMoveOnlyTheirDifferenceOverTheRowsTheyCover)
{
    // The first row lies before the range starting at "2", while "2.1" and "3" lie inside it. The
    // last row also gets another article, so that the range by article further down can pick it
    // alone.
    std::vector<CalcRow> rows(3, Piece());
    rows[0].number = "1", rows[1].number = "2.1", rows[2].number = "3";
    rows[2].article = "SCHRAUBE";
    SurchargeDef five;
    // The end of the range is left empty, which leaves it open: the last row is covered too.
    five.from = "2";
    five.rate = Currency(5);
    five.flags = 6;  // visible
    // No former definition means the surcharge is new, so the full 5 is added.
    auftragdlg::ApplySurcharge(&rows, nullptr, &five);
    EXPECT_EQ(S(rows[0].visible) + " " + S(rows[1].visible) + " " + S(rows[2].visible), "0,00 5,00 5,00");
    SurchargeDef eight = five;
    eight.rate = Currency(8);
    // The rows already hold 5 from the former definition. Adding the new rate in full would give
    // 13; with the former one passed in, 8 - 5 = 3 is added and the result is 8.
    auftragdlg::ApplySurcharge(&rows, &five, &eight);
    EXPECT_EQ(S(rows[1].visible) + " " + S(rows[2].visible), "8,00 8,00") << "5 to 8 raises by 3, not by 8";

    SurchargeDef hidden;
    // This kind compares the range with the article instead of the row number. Start and end are
    // the same, so it covers the one row with SCHRAUBE, and the row with KABEL-10 stays at 0,00.
    hidden.kind = ktabf::kZuschlArtikel;
    hidden.from = hidden.to = "schraube";
    hidden.rate = Currency(4);
    hidden.flags = auftragdlg::kSurchargeHidden | auftragdlg::kSurchargeOnMaterial | auftragdlg::kSurchargeOnTime;
    auftragdlg::ApplySurcharge(&rows, nullptr, &hidden);
    EXPECT_EQ(S(rows[1].hiddenMaterial) + " " + S(rows[2].hiddenMaterial) + " " + S(rows[2].hiddenTime) + " " +
                  S(rows[2].visible),
              "0,00 4,00 4,00 8,00")
        << "an article range ignores case; a hidden surcharge stays out of the visible one";
    // The second discount applies to what the first leaves: 100 - 10 = 90, less 5 % = 85,50, so
    // 14,50 together and not 15. With one of them empty, the other stands unchanged.
    EXPECT_EQ(S(auftragdlg::CombinedDiscount(Currency(10), Currency(5))), "14,50");
    EXPECT_EQ(S(auftragdlg::CombinedDiscount(Currency(), Currency(5))), "5,00");
}

TEST(HeaderRules, ContactNamesWeeksAndRevenueLines)
{
    // The addition in brackets is dropped together with the blank before it. "[Fax]" has no such
    // blank and is kept as a name, whereas " [Fax]", the list entry without a name, becomes empty.
    const std::pair<const char*, const char*> contacts[] = {
        {"Meier [Telefon]", "Meier"}, {"Meier", "Meier"}, {"[Fax]", "[Fax]"}, {"", ""}, {" [Fax]", ""}};
    for (const auto& [shown, kept] : contacts) EXPECT_EQ(auftragdlg::ContactName(shown), kept) << shown;

    // Weeks at the turn of the year, where the year of the week and that of its Monday can differ:
    // week 1 of 2026 starts on 29.12.2025. 2020 has a week 53.
    const struct {
        unsigned week, year;
        tagKDATE monday;
    } weeks[] = {{1, 2026, {29, 12, 2025}}, {53, 2020, {28, 12, 2020}}, {10, 2027, {8, 3, 2027}}};
    for (const auto& w : weeks) {
        const tagKDATE d = auftragdlg::DateOfWeek(MakeKW(w.week, w.year));
        EXPECT_TRUE(d.day == w.monday.day && d.month == w.monday.month && d.year == w.monday.year)
            << w.week << "/" << w.year << " gave " << int(d.day) << "." << int(d.month) << "." << d.year;
        // The way back must give the week's own year: 29.12.2025 is 1/2026, not a week of 2025.
        EXPECT_EQ(DateToKW(&d), MakeKW(w.week, w.year));
    }
    // Week 0 stands for no week and gives a date with year 0 rather than some Monday.
    EXPECT_EQ(auftragdlg::DateOfWeek(0).year, 0);

    // The last amount is what remains of the first after the other two: 100 - 60 - 5 = 35. The
    // same line is passed twice to show that equal lines are listed separately and both enter the
    // sum.
    auftragdlg::RevenueLine line{"1", "KABEL-10", Currency(100), Currency(60), Currency(5), Currency(35)};
    EXPECT_EQ(auftragdlg::RevenueListLines({line, line}, "Summe: "),
              (std::vector<std::string>{"1\tKABEL-10\t100,00\t60,00\t5,00\t35,00",
                                        "1\tKABEL-10\t100,00\t60,00\t5,00\t35,00", "",
                                        "\tSumme: \t200,00\t120,00\t10,00\t70,00"}));
    // The blank line and the sum line are written even when there is nothing to list.
    EXPECT_EQ(auftragdlg::RevenueListLines({}, "Summe: "),
              (std::vector<std::string>{"", "\tSumme: \t0,00\t0,00\t0,00\t0,00"}));
}

// ------------------------------------------------------------ the dialog

using ktabf2::test::kCustomer;
using ktutils::test::Messages;
// The values of IDYES and IDNO in Win32, as a message box returns them.
constexpr int kYes = 6, kNo = 7;

// Fixture for the dialog tests. A test takes a document record, registers a script with
// qvx::ScriptDialog and then calls edit(), which opens the dialog and runs the script in it. The
// script therefore has to be registered first, and checks on the record belong after edit(), since
// the dialog writes to it on OK.
class HeaderDialog : public ktabf2::test::DocumentInterfaceTest {
protected:
    void SetUp() override
    {
        DocumentInterfaceTest::SetUp();
        // The page last shown outlives a single dialog. Without the reset a test would open on the
        // page where the preceding one stopped, and results would depend on the order of the
        // tests.
        auftragdlg::ResetHeaderPage();
    }
    // A new document of the kind for the customer, as the window starts it.
    qvx::RecordPtr newDocument(LONG kind)
    {
        // The document interface fills in the number, customer and defaults. The record is copied
        // before the document is aborted, so the test keeps the contents without a document being
        // stored.
        Doc d = records();
        // EXPECT instead of ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(create(d, kind, 0));
        qvx::RecordPtr doc(CreateDuplicateRecord(d.document.get()));
        CopyRecord(doc.get(), d.document.get());
        ABFDocAbort(d.handle);
        // The id decides whether the dialog treats the document as new: with 0 the customer may
        // still be changed, with the id of a stored document the field is locked.
        qvx::SetLongField(doc.get(), k::ABFDocId, 0);  // not stored yet, as in the window
        return doc;
    }
    // The positions of a stored document, kept by the test.
    auftragdlg::HeaderPositions storedPositions(LONG docId)
    {
        // The dialog reaches the positions through these two callbacks. They run after this
        // function has returned, so docId is captured by value, and the fixture must outlive the
        // returned object.
        auftragdlg::HeaderPositions p;
        p.rows = [this, docId] {
            std::vector<qvx::RecordPtr> rows;
            // Ids are tried upwards from 1 and the first one not found ends the list, so the
            // positions must be numbered without a gap. Each pass opens a record of its own, which
            // the vector takes over.
            for (LONG id = 1;; ++id) {
                qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFPos", 3));
                if (!ktabf2::FindPosition(r.get(), docId, id)) break;
                rows.push_back(std::move(r));
            }
            return rows;
        };
        // Notes the row and its second name and reports success without storing anything, so the
        // positions in the database stay as they were created.
        p.write = [this](int row, tagWUXRECORD* r) {
            written.push_back({row, qvx::TextField(r, k::ABFPosName2)});
            return true;
        };
        return p;
    }
    // Returns 1 after OK and 0 after Cancel. Without positions both callbacks are empty, which
    // suits the new documents that have no rows yet.
    LONG edit(tagWUXRECORD* doc, const auftragdlg::HeaderPositions& positions = {})
    {
        return auftragdlg::EditDocHeaderOn(window(), doc, positions);
    }
    // Needs a window that is still open, so it is called from inside a script with d.window(). The
    // text in why tells the reason when rendering fails.
    static void Picture(HWND frame, const std::string& name)
    {
        std::string why;
        EXPECT_TRUE(qvx::RenderDialogToPngAt(frame, 760, 620, ktutils::test::PicturePath(name, "auftragdialog"), &why))
            << why;
    }
    std::vector<std::pair<int, std::string>> written;
};

constexpr char kTitle[] = "Kopfdaten bearbeiten";

TEST_F(HeaderDialog, OpensOnANewOfferAndWritesTheRecordOnlyOnOk)
{
    // The same record goes through the dialog twice, first with Cancel and then with OK. The
    // second pass enters the name again because the first must have left nothing behind.
    qvx::RecordPtr doc = newDocument(ktabf2::doc_kind::kAngebot);
    qvx::ScriptDialog(kTitle, [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 5) << "the participant holds the calculation right";
        EXPECT_EQ(d.text(k::ABFDocKundenNr), kCustomer);
        EXPECT_EQ(d.text(k::ABFDocName1), "Elektro Huber");
        EXPECT_TRUE(d.enabled(k::ABFDocKundenNr)) << "a new offer may change its customer";
        EXPECT_FALSE(d.enabled(k::ABFDocErfNr));
        EXPECT_TRUE(d.enter(k::ABFDocName2, "Werkstatt"));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(edit(doc.get()), 0);
    EXPECT_EQ(qvx::TextField(doc.get(), k::ABFDocName2), "") << "Cancel keeps the document";

    qvx::ScriptDialog(kTitle, [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(k::ABFDocName2, "Werkstatt"));
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_TRUE(d.enter(k::ABFDocBetreff1, "Ihre Anfrage vom Montag"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(edit(doc.get()), 1);
    EXPECT_EQ(qvx::TextField(doc.get(), k::ABFDocName2), "Werkstatt");
    EXPECT_EQ(qvx::TextField(doc.get(), k::ABFDocBetreff1), "Ihre Anfrage vom Montag");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(HeaderDialog, RefusedInputsComeBackAndExclusiveFieldsClearEachOther)
{
    // Each refused entry must put back what the field held before: the customer returns to the
    // valid number, while project and representative return to empty.
    qvx::RecordPtr doc = newDocument(ktabf2::doc_kind::kAuftrag);
    // A new document has no rows, so its total is set by hand for the entries on the price page.
    qvx::SetMoneyField(doc.get(), k::ABFDocSumme, Currency(100));  // a document with a total
    qvx::ScriptDialog(kTitle, [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(k::ABFDocKundenNr, "D999999"));
        EXPECT_EQ(d.text(k::ABFDocKundenNr), kCustomer);
        // The answer is set before the project is entered, because the question comes up while the
        // field is being left. With No, the project is not created and the field is cleared.
        qvx::DlgDriver::answer(kNo);
        EXPECT_TRUE(d.enter(k::ABFDocProjektNr, "P77"));
        EXPECT_EQ(d.text(k::ABFDocProjektNr), "");
        EXPECT_TRUE(d.enter(k::ABFDocVertreter, "D000001"));
        EXPECT_EQ(d.text(k::ABFDocVertreter), "") << "a customer is no representative";
        EXPECT_TRUE(d.selectPage(2));
        // Discount rate and target sum exclude each other in both directions: entering 90 clears
        // the 5, and entering 3 then clears the 90. This happens without a message, so the list
        // after the dialog holds just the three refusals.
        EXPECT_TRUE(d.enter(k::ABFDocRabattSatz, "5"));
        EXPECT_TRUE(d.enter(k::ABFDocSummeVorgabe, "90"));
        EXPECT_EQ(d.text(k::ABFDocRabattSatz), "");
        EXPECT_TRUE(d.enter(k::ABFDocRabattSatz, "3"));
        EXPECT_EQ(d.text(k::ABFDocSummeVorgabe), "");
        EXPECT_FALSE(d.visible(k::ABFDocKredKte)) << "the invoice method has no card";
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(edit(doc.get()), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Kunde D999999 nicht vorhanden.",
                                                    "Projekt P77 nicht vorhanden. Anlegen?",
                                                    "Vertreter D000001 nicht vorhanden."}));
}

TEST_F(HeaderDialog, ContactsDeliveryWeekAndTexts)
{
    qvx::RecordPtr doc = newDocument(ktabf2::doc_kind::kAngebot);
    auto& editor = qvx::HeadlessHostDialogs();
    qvx::ScriptDialog(kTitle, [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(1));
        // The entries begin with a blank because the name in front of the bracket is empty.
        // Picking one without typing a name would therefore leave an empty contact, as
        // ContactName(" [Fax]") does.
        EXPECT_EQ(d.entries(k::ABFDocAnsprech), (std::vector<std::string>{" [Telefon]", " [Fax]"}))
            << "a customer without contacts: the phone and fax entries only";
        EXPECT_TRUE(d.enter(k::ABFDocAnsprech, "Frau Berger [Telefon]"));
        EXPECT_FALSE(d.text(k::ABFDocTerminKW).empty()) << "the week of the document date";
        // Entering a week sets the date to its Monday: week 10 of 2027 starts on 08.03.2027.
        EXPECT_TRUE(d.enter(k::ABFDocTerminKW, "10/2027"));
        EXPECT_EQ(d.text(k::ABFDocTermin), "08.03.2027");
        // The text must be waiting before the command opens the editor, which takes it as the
        // result of the edit. The check below looks for it inside the field and leaves open what
        // else is stored around it.
        editor.answerEdit("Wir bieten an:");
        EXPECT_TRUE(d.command(2285)) << d.error();
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(edit(doc.get()), 1);
    EXPECT_EQ(qvx::TextField(doc.get(), k::ABFDocAnsprech), "Frau Berger");
    EXPECT_NE(qvx::TextField(doc.get(), k::ABFDocKopf).find("Wir bieten an:"), std::string::npos);
}

// An order of three cables at a purchase price of 8,00 on the customer's
// price basis: the pre-calculation values them, the revenue overview lists
// them; the page is computed once and opens again next time.
TEST_F(HeaderDialog, PreCalculationAndRevenueOfAStoredDocument)
{
    {  // the mean purchase price, as the article dialog stores it
        qvx::RecordPtr article(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
        // The article number is set as the search key, then the record is found, and the price is
        // changed after that, so the update keeps the article's other fields.
        SetFieldValue(article.get(), k::ArtNr, ktabf2::test::kArticle);
        ASSERT_TRUE(dbFind(article.get(), k::ArtNr));
        qvx::SetMoneyField(article.get(), k::ArtEkQuer, Currency(8));
        ASSERT_TRUE(dbUpdate(article.get(), k::ArtNr));
    }
    Doc order = records();
    ASSERT_TRUE(create(order, ktabf2::doc_kind::kAuftrag, 0));
    tagCY three = Currency(3).Cy();
    ASSERT_TRUE(ABFDocAddPosition(order.handle, 0, ktabf2::pos_type::kNormal, nullptr, ktabf2::test::kArticle,
                                  nullptr, nullptr, &three, 0, nullptr));
    // For a subtotal the argument that carries the quantity of a normal position holds the
    // percentage: here 10 % off the rows above it.
    tagCY tenPercent = Currency(10).Cy();
    ASSERT_TRUE(ABFDocAddPosition(order.handle, 0, ktabf2::pos_type::kZwischensumme, nullptr, "Summe", nullptr,
                                  nullptr, &tenPercent, 0, nullptr));
    LONG id = 0;
    // An empty string from commit means that the document was not stored. The id it fills in is
    // needed to read the document back and to find its positions.
    ASSERT_NE(commit(order, &id), "");
    qvx::RecordPtr doc = document(id);
    const auftragdlg::HeaderPositions positions = storedPositions(id);
    qvx::ScriptDialog(kTitle, [&](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.enabled(k::ABFDocKundenNr)) << "a stored document keeps its customer";
        // Visits the pages once to take their pictures before any figure is checked, so the
        // pre-calculation has been left and entered again by then.
        for (int page = 0; page < 5; ++page) {
            EXPECT_TRUE(d.selectPage(page));
            Picture(d.window(), "kopfdaten-" + std::to_string(page + 1) + ".png");
        }
        EXPECT_TRUE(d.selectPage(3));
        // The customer's price group 1 is the first flat price: 3 x 12,50,
        // less the 10 % of the subtotal below it.
        auto figures = [&](int row) {
            return d.cellText(29824, row, h::DKFEK) + "/" + d.cellText(29824, row, h::DKFVK) + "/" +
                   d.cellText(29824, row, h::DKFRoherloes);
        };
        // Sales are 37,50 - 3,75 = 33,75 and the profit 33,75 - 24,00 = 9,75. The time row stays
        // at zero, as a flat price has no time part, and the sum row repeats the material.
        EXPECT_EQ(figures(0), "24,00/33,75/9,75");
        EXPECT_EQ(figures(1), "0,00/0,00/0,00");
        EXPECT_EQ(figures(3), "24,00/33,75/9,75");
        // 19 % of 33,75 is 6,4125, shown as 6,41; the end amount 40,1625 is shown as 40,16.
        EXPECT_EQ(d.text(3103) + " " + d.text(3104), "6,41 40,16");
        EXPECT_TRUE(d.selectPage(4));
        // The subtotal gets no line of its own; its 10 % is already contained in the 33,75 of the
        // article.
        EXPECT_EQ(d.entries(3102), (std::vector<std::string>{"1\tKABEL-10\t33,75\t24,00\t0,00\t9,75", "",
                                                               "\tSumme: \t33,75\t24,00\t0,00\t9,75"}));
        EXPECT_TRUE(d.selectPage(3));
        // Another price basis on the page is the document's.
        EXPECT_TRUE(d.select(3101, 1));
        const std::string basis = d.text(3101);
        EXPECT_NE(figures(0), "24,00/33,75/9,75");
        EXPECT_TRUE(d.ok());
        EXPECT_EQ(d.text(k::ABFDocPreis), basis);
    });
    EXPECT_EQ(edit(doc.get(), positions), 1);
    EXPECT_EQ(qvx::LongField(doc.get(), k::ABFDocPreis), 2);
    qvx::ScriptDialog(kTitle, [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.page(), 3) << "left on the pre-calculation, it opens there";
        EXPECT_TRUE(d.cancel());
    });
    // This pass also opens on page 3 and is cancelled there, so the reset that follows has a
    // remembered page to clear.
    EXPECT_EQ(edit(doc.get(), positions), 0);
    auftragdlg::ResetHeaderPage();
    qvx::ScriptDialog(kTitle, [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.page(), 0);
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(edit(doc.get(), positions), 0);
}

// With metal rates kept, an offer takes the offer rates of the newest
// quotation on or before the date typed; a date without one is refused.
TEST_F(HeaderDialog, OfferMetalRatesOfADate)
{
    // The metal settings are changed in the company record itself and must be in place before the
    // dialog opens, since the page takes the metal's name from there.
    tagWUXRECORD* abf = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &abf, FALSE));
    qvx::SetLongField(abf, k::FKAbfMitNeMetall, 1);
    SetFieldValue(abf, k::FKAbfNEMaterial1, "Kupfer");
    {  // a quotation as the list of metal rates stores it
        qvx::RecordPtr rate(dbCreateOpenRecord(window(), nullptr, "sNEKurs", 1));
        ASSERT_TRUE(rate);
        const tagKDATE date{1, 3, 2026};
        SetFieldValue(rate.get(), k::NEKursDatum, &date);
        qvx::SetMoneyField(rate.get(), k::NEKurs1, Currency(700));
        // The quotation is stored under the company's statistics currency.
        qvx::SetLongField(rate.get(), k::NEWaehrungIdx, qvx::LongField(abf, k::FKAbfStatistikIdx));
        ASSERT_TRUE(dbStore(rate.get(), 0));
    }
    qvx::RecordPtr doc = newDocument(ktabf2::doc_kind::kAngebot);
    qvx::ScriptDialog(kTitle, [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(3));
        EXPECT_EQ(d.text(3110), "Kupfer [100]");
        EXPECT_FALSE(d.visible(k::ABFDocNEDatum)) << "an offer has no invoice rates";
        // The quotation of 01.03.2026 is the newest one up to 15.03.2026, so the field shows that
        // date instead of the one typed, and the rate comes with it.
        EXPECT_TRUE(d.enter(k::ABFDocNEAngDatum, "15.03.2026"));
        EXPECT_EQ(d.text(k::ABFDocNEAngDatum), "01.03.2026");
        EXPECT_EQ(d.text(k::ABFDocNEAngKurs), "700,00");
        Picture(d.window(), "kopfdaten-4-ne-kurse.png");
        // This date lies before the only quotation. The message names the typed date, and the
        // field goes back to 01.03.2026.
        EXPECT_TRUE(d.enter(k::ABFDocNEAngDatum, "01.01.2020"));
        EXPECT_EQ(d.text(k::ABFDocNEAngDatum), "01.03.2026");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(edit(doc.get()), 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Zu diesem Datum ist kein Kurs registriert: 01.01.2020"}));
    tagCY first{};
    // The rates are a vector field with one entry per metal; index 0 belongs to the first metal,
    // named above.
    GetVectorFieldValue(doc.get(), k::ABFDocNEAngKurs, 0, &first);
    EXPECT_EQ(S(Currency(first)), "700,00");
}

// What the window does after the dialog follows from the header before and
// after it.
TEST_F(HeaderDialog, ChangesThatFindThePricesAnew)
{
    qvx::RecordPtr before = newDocument(ktabf2::doc_kind::kAngebot);
    // Shows which changes need new prices and which do not. Switching to prices with tax keeps the
    // prices and asks for conversion to gross instead, and a customer number that differs in case
    // alone is the same customer.
    const struct {
        const char* what;
        void (*change)(tagWUXRECORD*);
        bool findPrices, inclusive, toGross;
        // -1 means the currency is unchanged. 0 is no index but a mark that the currency before
        // the change is expected; the loop below replaces it with the real one.
        LONG previousCurrency;
    } cases[] = {
        {"nothing", [](tagWUXRECORD*) {}, false, false, false, -1},
        {"the subject only", [](tagWUXRECORD* d) { SetFieldValue(d, k::ABFDocBetreff1, "Neu"); }, false, false, false,
         -1},
        {"the customer in other case", [](tagWUXRECORD* d) { SetFieldValue(d, k::ABFDocKundenNr, "d000001"); }, false,
         false, false, -1},
        {"another customer", [](tagWUXRECORD* d) { SetFieldValue(d, k::ABFDocKundenNr, "D000002"); }, true, false,
         false, -1},
        {"the price group", [](tagWUXRECORD* d) { qvx::SetLongField(d, k::ABFDocPreis, 7); }, true, false, false, -1},
        {"an invoice metal rate",
         [](tagWUXRECORD* d) {
             // Set at index 2, so a comparison that looks at the first rate alone would miss it.
             const tagCY rate = Currency(640).Cy();
             SetVectorFieldValue(d, k::ABFDocNEKurs, 2, &rate);
         },
         true, false, false, -1},
        {"fixed discounts not shown", [](tagWUXRECORD* d) { qvx::SetLongField(d, k::ABFDocOptRabatteIntern, 1); },
         true, false, false, -1},
        {"the currency",
         [](tagWUXRECORD* d) {
             // Adding 1 guarantees a different index, whatever currency the new document starts
             // with.
             qvx::SetLongField(d, k::ABFDocWaehrungIdx, qvx::LongField(d, k::ABFDocWaehrungIdx) + 1);
         },
         true, false, false, 0},
        {"prices with tax", [](tagWUXRECORD* d) { qvx::SetLongField(d, k::ABFDocOptInclusive, 1); }, false, true, true,
         -1},
    };
    for (const auto& c : cases) {
        // A fresh copy per case, so that before and after differ in one field alone and the
        // original stays usable for the next comparison.
        qvx::RecordPtr after(CreateDuplicateRecord(before.get()));
        CopyRecord(after.get(), before.get());
        c.change(after.get());
        const auftragdlg::HeaderChange change = auftragdlg::CompareHeaders(before.get(), after.get());
        EXPECT_EQ(change.findPrices, c.findPrices) << c.what;
        EXPECT_EQ(change.inclusiveChanged, c.inclusive) << c.what;
        EXPECT_EQ(change.toGross, c.toGross) << c.what;
        const LONG previous = c.previousCurrency < 0 ? -1 : qvx::LongField(before.get(), k::ABFDocWaehrungIdx);
        EXPECT_EQ(change.previousCurrency, previous) << c.what;
    }
}

TEST_F(HeaderDialog, WithoutTheCalculationRightThreePages)
{
    // Clears the one bit of the calculation right and keeps the participant's other rights. It has
    // to happen before the dialog opens, because the number of pages depends on it: three instead
    // of five.
    DWORD rights = GetModuleRights(window(), 2) & ~DWORD(64);
    ASSERT_TRUE(SetModuleRights(window(), 2, &rights));
    qvx::RecordPtr doc = newDocument(ktabf2::doc_kind::kAngebot);
    qvx::ScriptDialog(kTitle, [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 3);
        EXPECT_FALSE(d.visible(k::ABFDocProvKz));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(edit(doc.get()), 0);
}

}  // namespace
}  // namespace header_pages_test
