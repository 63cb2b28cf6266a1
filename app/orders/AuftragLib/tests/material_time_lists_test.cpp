// The lines of material and time lists: rows of one article combined
// without regard to case (or not), a bill of materials replacing its
// article, waste added and rounded up per row, times by the row's or the
// list's time basis; and the dialog that begins a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragLib/material_time_lists.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtAbf2/tests/document_test.h"
#include "forms/output.h"
#include "forms/recording.h"
#include "dlg/dlg_driver.h"
#include "ids/AuftragLib.h"

namespace mat_zeit_test {
namespace {

namespace t = ids::AuftragLib;
namespace pos = ktabf2::pos_type;
using auftraglib::ListPosition;
using auftraglib::MatZeitList;

// Takes a decimal point, so "3.333" is written the C way although the expected texts use a comma.
// Text that does not begin with a number makes std::stod throw and fails the test.
Currency Amount(const char* text) { return Currency(std::stod(text)); }

// A list row with its quantity and its waste in percent. Times and time basis stay at their
// defaults; the time test sets them itself.
ListPosition Row(LONG type, const char* article, const char* quantity, LONG decimals = 0, const char* waste = "0")
{
    ListPosition p;
    p.type = type;
    p.article = article;
    p.name1 = std::string("Name ") + article;
    p.quantity = Amount(quantity);
    p.decimals = decimals;
    p.waste = Amount(waste);
    return p;
}

// "ARTICLE=sum" per line, sums with their decimals.
std::vector<std::string> Lines(const MatZeitList& list)
{
    std::vector<std::string> out;
    // The list's own kind picks the text format, so one helper serves both lists: material shows
    // the line's decimals, times come out whole.
    for (const auto& l : list.lines())
        out.push_back(l.article + "=" + auftraglib::ListQuantityText(l.sum, l.decimals, list.timeList()));
    return out;
}

std::vector<std::string> Material(bool combine, const std::vector<ListPosition>& rows)
{
    // Factor 1 and basis 0 are neutral values, as a material list is about quantities and not
    // times.
    MatZeitList list(false, combine, Currency(1), 0);
    for (const auto& r : rows) list.add(r);
    return Lines(list);
}

TEST(MaterialList, RowsOfOneArticleAreCombinedWithoutRegardToCaseOnlyWhenAsked)
{
    // The two spellings of the cable are kept apart by another article, so combining has to find
    // an earlier line and not just compare with the one before.
    const std::vector<ListPosition> rows = {Row(pos::kNormal, "Kabel-10", "2"), Row(pos::kNormal, "SCHRAUBE", "5"),
                                            Row(pos::kNormal, "KABEL-10", "3")};
    // The combined line keeps the place and the spelling of its first row: 2 + 3 = 5 under
    // "Kabel-10".
    EXPECT_EQ(Material(true, rows), (std::vector<std::string>{"Kabel-10=5", "SCHRAUBE=5"}));
    EXPECT_EQ(Material(false, rows), (std::vector<std::string>{"Kabel-10=2", "SCHRAUBE=5", "KABEL-10=3"}));
}

TEST(MaterialList, ABillOfMaterialsReplacesItsArticleByItsComponentsPerUnit)
{
    // The component rows belong to the article row they follow, and their quantities are per unit
    // of it, so the order of the rows matters.
    const std::vector<ListPosition> rows = {
        Row(pos::kNormal, "SCHRANK", "2"), Row(pos::kStueckliste, "BRETT", "4"),
        Row(pos::kStueckliste, "SCHRAUBE", "12"), Row(pos::kStueckliste, "TUER", "1"),
        Row(pos::kText, "Montage vor Ort", "0"),  // not material
    };
    // Two cabinets need 2 × 4 = 8 boards, 2 × 12 = 24 screws and 2 × 1 = 2 doors. The cabinet
    // keeps a line with the sum 0, since its components stand for it; the text row gives no line
    // at all.
    EXPECT_EQ(Material(false, rows),
              (std::vector<std::string>{"SCHRANK=0", "BRETT=8", "SCHRAUBE=24", "TUER=2"}));
    // Combined, a component of an article listed before adds to that line.
    EXPECT_EQ(Material(true, {Row(pos::kNormal, "BRETT", "3"), Row(pos::kNormal, "REGAL", "2"),
                              Row(pos::kStueckliste, "BRETT", "5")}),
              (std::vector<std::string>{"BRETT=13", "REGAL=0"}));
}

TEST(MaterialList, WasteIsAddedToEveryRowAndRoundedUpToItsDecimals)
{
    // Waste is a percentage on top of the quantity. The last two cases have none: a quantity that
    // already fits its decimals is not rounded up further, and 1.2 is only filled up to three
    // places.
    struct Case {
        const char* quantity;
        LONG decimals;
        const char* waste;
        const char* line;
    } cases[] = {
        {"10", 0, "5", "M=11"},       // 10,5 up to whole units
        {"3.333", 2, "10", "M=3,67"},  // 3,6663 up to cents
        {"4", 0, "0", "M=4"},
        {"1.2", 3, "0", "M=1,200"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Material(false, {Row(pos::kNormal, "M", c.quantity, c.decimals, c.waste)}),
                  std::vector<std::string>{c.line})
            << c.quantity << " + " << c.waste << "%";
    // Rounded per row, not on the sum: 2 × 10,5 up is 22, not 21.
    EXPECT_EQ(Material(true, {Row(pos::kNormal, "M", "10", 0, "5"), Row(pos::kNormal, "M", "10", 0, "5")}),
              std::vector<std::string>{"M=22"});
}

TEST(TimeList, TimesFollowTheRowsOrTheListsBasisTimesQuantityAndFactor)
{
    // The three times differ so that each result shows which one was used. The copies depend on
    // the order here: byList is taken before the basis is set and falls back to the list's, while
    // component is taken after it and carries the same times and basis as own.
    ListPosition own = Row(pos::kNormal, "MONTAGE", "3");
    own.times[0] = Currency(10);
    own.times[1] = Currency(20);
    own.times[2] = Currency(30);
    ListPosition byList = own;
    byList.article = "WARTUNG";
    own.timeBasis = 3;
    ListPosition component = own;
    component.type = pos::kStueckliste;  // no time of its own

    // The basis counts from 1. MONTAGE uses its own basis 3: 30 × 3 pieces × 1.5 = 135. WARTUNG
    // uses the list's basis 2: 20 × 3 × 1.5 = 90. Rows are not combined, so a component that
    // counted would show up as a third line.
    MatZeitList list(true, false, Amount("1.5"), 2);
    for (const auto& r : {own, byList, component}) list.add(r);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"MONTAGE=135", "WARTUNG=90"}));

    // The first time is 10, so 10 × 3 pieces × factor 1 = 30.
    MatZeitList byDefault(true, false, Currency(1), 0);  // no basis: the first time
    byDefault.add(byList);
    EXPECT_EQ(Lines(byDefault), std::vector<std::string>{"WARTUNG=30"});
}

TEST(ListQuantity, MaterialKeepsItsDecimalsTimesAreWhole)
{
    EXPECT_EQ(auftraglib::ListQuantityText(Amount("1234.5"), 2, false), "1.234,50");
    // Seven decimals are cut to four, the most a Currency holds.
    EXPECT_EQ(auftraglib::ListQuantityText(Amount("12.5"), 7, false), "12,5000");
    // The two decimals asked for are ignored for a time, and 12.5 is rounded to 13.
    EXPECT_EQ(auftraglib::ListQuantityText(Amount("12.5"), 2, true), "13");
}

class ListDialog : public ktabf2::test::DocumentTest {};

TEST_F(ListDialog, TheDialogOffersCombiningForMaterialAndTheFactorForTime)
{
    MatZeitListState* handle = nullptr;
    // The script has to be set before the call that opens the dialog, because MatZeitListBegin
    // returns only once the dialog is closed.
    qvx::ScriptDialog("PrintZeitList", [&](qvx::DlgDriver& dlg) {
        EXPECT_EQ(dlg.caption(), "Zeitvorgabeliste drucken");
        EXPECT_FALSE(dlg.visible(t::Zusammenfassen));
        EXPECT_EQ(dlg.text(t::ZeitFaktor), "1,50");
        EXPECT_TRUE(dlg.enter(t::ZeitFaktor, "2"));
        EXPECT_TRUE(dlg.ok());
    });
    const tagCY factor = Amount("1.5").Cy();
    ASSERT_EQ(MatZeitListBegin(window(), 1, &factor, 0, &handle), 1);
    ASSERT_NE(handle, nullptr);
    // Printing ends the life of the handle, so it must not be used after this call.
    EXPECT_EQ(MatZeitListPrint(nullptr, 1, handle), 1) << "nothing to print, the list is freed";

    qvx::ScriptDialog("PrintZeitList", [&](qvx::DlgDriver& dlg) {
        EXPECT_EQ(dlg.caption(), "Materialliste drucken");
        EXPECT_TRUE(dlg.visible(t::Zusammenfassen));
        EXPECT_FALSE(dlg.visible(t::ZeitFaktor));
        EXPECT_TRUE(dlg.cancel());
    });
    // The old handle points to a freed list. Cleared here, it lets the check below show that a
    // cancelled dialog hands out no list.
    handle = nullptr;
    EXPECT_EQ(MatZeitListBegin(window(), 0, &factor, 0, &handle), 0);
    EXPECT_EQ(handle, nullptr);
}


// A stored order of a cable and a cabinet whose bill of materials is two
// screws a unit, printed as material and as time list.
class ListPrint : public ktabf2::test::DocumentInterfaceTest {
protected:
    void SetUp() override
    {
        DocumentInterfaceTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // set-up would go on with a fixture that is not ready.
        if (HasFatalFailure()) return;
        company().frame().global_forms = KONTORA_FORMS;
        // The articles are stored before the order's positions name them. They get a number, a
        // name and a price but no times, which the time list test relies on.
        ktabf2::test::StoreArticle(window(), "SCHRANK", "Schaltschrank", Currency(300));
        ktabf2::test::StoreArticle(window(), "SCHRAUBE", "Schraube M6", Currency(1));
        Doc order = records();
        ASSERT_TRUE(create(order, ktabf2::doc_kind::kAuftrag, 0));
        const struct {
            LONG type;
            const char* article;
            int quantity;
        } lines[] = {{pos::kNormal, ktabf2::test::kArticle, 3}, {pos::kNormal, "SCHRANK", 2},
                     {pos::kStueckliste, "SCHRAUBE", 4}};
        for (const auto& l : lines) {
            tagCY quantity = Currency(l.quantity).Cy();
            ASSERT_TRUE(ABFDocAddPosition(order.handle, 0, l.type, nullptr, l.article, nullptr, nullptr, &quantity, 0,
                                          nullptr));
        }
        // A successful commit returns a text that is not empty and fills in the id under which the
        // tests load the order.
        ASSERT_FALSE(commit(order, &orderId_).empty());
    }
    // Prints the list of the stored order with the dialog confirmed; the
    // text of the job's pages.
    std::string print(LONG timeList)
    {
        qvx::ScriptDialog("PrintZeitList", [](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.ok()); });
        const tagCY one = Currency(1).Cy();
        // The recording output is shared, so pages of an earlier job would otherwise be taken for
        // this one's.
        qvx::forms::DefaultRecordingOutput().last.pages.clear();
        EXPECT_EQ(auftraglib::PrintStoredMatZeitList(window(), document(orderId_).get(), timeList, &one), 1);
        std::string text;
        for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) text += page.allText() + "\n";
        return text;
    }

    LONG orderId_ = 0;
};

TEST_F(ListPrint, TheMaterialListPrintsComponentsInPlaceOfTheirArticle)
{
    const std::string text = print(0);
    EXPECT_NE(text.find("Material-Liste"), std::string::npos) << text;
    // Each printed field is a line of its own in the page text, so this one search checks article,
    // name, quantity and unit side by side.
    EXPECT_NE(text.find(std::string(ktabf2::test::kArticle) + "\nKabel 10 m\n3\nStck\n"), std::string::npos) << text;
    EXPECT_NE(text.find("SCHRAUBE\nSchraube M6\n8\nStck\n"), std::string::npos)
        << "two cabinets of four screws: " << text;
    // The search minds case, so it looks for the article number and would not hit the name
    // "Schaltschrank". The line with the sum 0 is kept in the list but left out in print.
    EXPECT_EQ(text.find("SCHRANK"), std::string::npos) << "the cabinet's line is empty: " << text;
}

TEST_F(ListPrint, TheTimeListPrintsItsTotalRowEvenWithoutTimes)
{
    const std::string text = print(1);
    EXPECT_NE(text.find("Zeitvorgabe-Liste"), std::string::npos) << text;
    EXPECT_EQ(text.find(ktabf2::test::kArticle), std::string::npos) << "no time, no line: " << text;
    EXPECT_NE(text.find("Gesamtzeit"), std::string::npos) << text;
}

}  // namespace
}  // namespace mat_zeit_test
