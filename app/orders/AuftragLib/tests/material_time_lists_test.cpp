// The lines of material and time lists: rows of one article combined
// without regard to case (or not), a bill of materials replacing its
// article, waste added and rounded up per row, times by the row's or the
// list's time basis; and the dialog that begins a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragLib/material_time_lists.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/document_test.h"
#include "dlg/dlg_driver.h"
#include "ids/AuftragLib.h"

namespace mat_zeit_test {
namespace {

namespace t = ids::AuftragLib;
namespace pos = ktabf2::pos_type;
using auftraglib::ListPosition;
using auftraglib::MatZeitList;

Currency Amount(const char* text) { return Currency(std::stod(text)); }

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
    for (const auto& l : list.lines())
        out.push_back(l.article + "=" + auftraglib::ListQuantityText(l.sum, l.decimals, list.timeList()));
    return out;
}

std::vector<std::string> Material(bool combine, const std::vector<ListPosition>& rows)
{
    MatZeitList list(false, combine, Currency(1), 0);
    for (const auto& r : rows) list.add(r);
    return Lines(list);
}

TEST(MaterialList, RowsOfOneArticleAreCombinedWithoutRegardToCaseOnlyWhenAsked)
{
    const std::vector<ListPosition> rows = {Row(pos::kNormal, "Kabel-10", "2"), Row(pos::kNormal, "SCHRAUBE", "5"),
                                            Row(pos::kNormal, "KABEL-10", "3")};
    EXPECT_EQ(Material(true, rows), (std::vector<std::string>{"Kabel-10=5", "SCHRAUBE=5"}));
    EXPECT_EQ(Material(false, rows), (std::vector<std::string>{"Kabel-10=2", "SCHRAUBE=5", "KABEL-10=3"}));
}

TEST(MaterialList, ABillOfMaterialsReplacesItsArticleByItsComponentsPerUnit)
{
    const std::vector<ListPosition> rows = {
        Row(pos::kNormal, "SCHRANK", "2"), Row(pos::kStueckliste, "BRETT", "4"),
        Row(pos::kStueckliste, "SCHRAUBE", "12"), Row(pos::kStueckliste, "TUER", "1"),
        Row(pos::kText, "Montage vor Ort", "0"),  // not material
    };
    EXPECT_EQ(Material(false, rows),
              (std::vector<std::string>{"SCHRANK=0", "BRETT=8", "SCHRAUBE=24", "TUER=2"}));
    // Combined, a component of an article listed before adds to that line.
    EXPECT_EQ(Material(true, {Row(pos::kNormal, "BRETT", "3"), Row(pos::kNormal, "REGAL", "2"),
                              Row(pos::kStueckliste, "BRETT", "5")}),
              (std::vector<std::string>{"BRETT=13", "REGAL=0"}));
}

TEST(MaterialList, WasteIsAddedToEveryRowAndRoundedUpToItsDecimals)
{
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
    ListPosition own = Row(pos::kNormal, "MONTAGE", "3");
    own.times[0] = Currency(10);
    own.times[1] = Currency(20);
    own.times[2] = Currency(30);
    ListPosition byList = own;
    byList.article = "WARTUNG";
    own.timeBasis = 3;
    ListPosition component = own;
    component.type = pos::kStueckliste;  // no time of its own

    MatZeitList list(true, false, Amount("1.5"), 2);
    for (const auto& r : {own, byList, component}) list.add(r);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"MONTAGE=135", "WARTUNG=90"}));

    MatZeitList byDefault(true, false, Currency(1), 0);  // no basis: the first time
    byDefault.add(byList);
    EXPECT_EQ(Lines(byDefault), std::vector<std::string>{"WARTUNG=30"});
}

TEST(ListQuantity, MaterialKeepsItsDecimalsTimesAreWhole)
{
    EXPECT_EQ(auftraglib::ListQuantityText(Amount("1234.5"), 2, false), "1.234,50");
    EXPECT_EQ(auftraglib::ListQuantityText(Amount("12.5"), 7, false), "12,5000");
    EXPECT_EQ(auftraglib::ListQuantityText(Amount("12.5"), 2, true), "13");
}

}  // namespace
}  // namespace mat_zeit_test
