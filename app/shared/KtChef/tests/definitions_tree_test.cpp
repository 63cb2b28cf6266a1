// Definition strings, copies by class id, the items' child trees and
// drill-downs, stored values with quotes, and the overview's settings.
#include "KtChef/account_items.h"
#include "KtChef/balance_items.h"
#include "KtChef/constants.h"
#include "KtChef/op_item.h"
#include "KtChef/prompts.h"
#include "KtChef/tests/chef_support.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "ids/KtChef.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"

namespace ktchef::test {
namespace {

// Tests how overview items are saved and restored, how their child trees and drill-downs grow, and
// how the settings and the selection prompts behave. A definition string goes through
// DefinitionClassId, which yields the class id and the start of the fields, and then through
// CreateItemFromDefinition, which builds the item and reports where it stopped reading. Items in
// the tree are owned by it, and their drill-downs need calculated rows first. Prompts and free
// choices open a browser or dialog, so a script has to be set before the call that opens it.
class DefinitionsTreeTest : public ChefTest {};

// Reads every definition of the text one after the other.
std::vector<std::unique_ptr<CCLItem>> ReadAll(const ItemWindows& w, const std::string& text)
{
    // Each pass starts where the previous item stopped reading. Text without a class id ends the
    // loop; a class id that gives no item also ends it, but leaves a null entry at the back of the
    // list.
    std::vector<std::unique_ptr<CCLItem>> items;
    const char* pos = text.c_str();
    while (*pos) {
        auto id = DefinitionClassId(pos);
        if (!id) break;
        const char* end = nullptr;
        items.emplace_back(CreateItemFromDefinition(id->first, w, id->second, &end));
        if (!items.back()) break;
        pos = end;
    }
    return items;
}

// Five items are saved into one string, read back one by one and saved again. Equal text at the
// end shows that each reader stops exactly where the next definition begins.
TEST_F(DefinitionsTreeTest, DefinitionsRoundTripOneAfterTheOther)
{
    CCLOp op(window(), nullptr, nullptr, nullptr, nullptr);
    CCLBilanz bilanz(window(), nullptr, nullptr, nullptr, nullptr);
    CCLGuV guv(window(), nullptr, nullptr, nullptr, nullptr);
    CCLKonto konto(window(), nullptr, nullptr, nullptr, nullptr);
    konto.SetKonto("S");
    konto.SetTitle("Sachkonten");
    CCLUmsatzSteuerSchuld vat(window(), nullptr, nullptr, nullptr, nullptr);
    // Save appends, so this string grows with each item, and the checks below look for the newly
    // added part.
    std::string text;
    op.Save(text);
    // Literals are split where a hex digit follows "\x01", because the escape would otherwise take
    // in that digit. The star needs no split.
    EXPECT_EQ(text, "7\x01*\x01"
                    "0\x01"
                    "0\x01");
    bilanz.Save(text);
    EXPECT_EQ(text.substr(text.find("4\x01")), "4\x01"
                                               "B\x01"
                                               "Bilanz\x01"
                                               "1\x01");
    konto.Save(text);
    EXPECT_NE(text.find("3\x01S\x01Sachkonten\x01"
                        "0\x01"),
              std::string::npos);
    vat.Save(text);
    // The two last characters are the class id and its separator, so no field follows the id of
    // this item.
    EXPECT_EQ(text.substr(text.size() - 2), "6\x01");
    guv.Save(text);
    EXPECT_NE(text.find("11\x01G\x01"), std::string::npos);

    const auto items = ReadAll(windows_, text);
    // The count must be checked before the items are indexed; a reader that stopped too early or
    // too late would change it.
    ASSERT_EQ(items.size(), 5u);
    std::string again;
    for (const auto& item : items) item->Save(again);
    EXPECT_EQ(again, text);
    EXPECT_EQ(items[0]->GetId(), kClassOp);
    EXPECT_EQ(items[4]->GetId(), kClassGuV);

    // Unknown and unused class ids give no item; a copy of any class has
    // no result and no stored record yet.
    EXPECT_FALSE(CreateItemFromDefinition(9, windows_, "x\x01", nullptr));
    EXPECT_FALSE(CreateItemFromDefinition(14, windows_, "x\x01", nullptr));
    EXPECT_FALSE(DuplicateItem(nullptr));
    for (const auto& item : items) {
        // A number other than 0 is set first, so that the 0 expected of the copy shows that the
        // number was not taken over.
        item->SetUniqueId(5);
        std::unique_ptr<CCLItem> copy(DuplicateItem(item.get()));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetId(), item->GetId());
        EXPECT_EQ(copy->GetUniqueId(), 0);
        EXPECT_FALSE(copy->IsCalculated());
        // Two separate strings are needed because Save appends; with a shared one the second text
        // would contain the first.
        std::string a, b;
        EXPECT_EQ(copy->Save(a), item->Save(b));
    }

    // A one-month item restored from its definition (which holds no year)
    // asks for its month in the calculation year: November 2025 holds the
    // sample's invoices AR-2513 and AR-2512, the highest rest first.
    CCLOp november(window(), nullptr, nullptr, nullptr, nullptr);
    november.Load("D*\x01"
                  "11\x01"
                  "4\x01");
    // The period passed in is 13 of the sample year, yet only the rows of the item's own month 11
    // may come back: the year comes from the calculation, the month from the definition.
    calculate(november, period(13));
    ASSERT_EQ(november.Rows().size(), 2u);
    EXPECT_EQ(november.Rows()[0].at(0), "AR-2513");
    EXPECT_EQ(november.Rows()[1].at(0), "AR-2512");

    // Over-long stored fields are cut to the field's size; a field without
    // separator is not taken.
    CCLKonto cut(window(), nullptr, nullptr, nullptr, nullptr);
    // The account is cut from eleven characters to eight, "S1234567", and reading goes on behind
    // its separator. The final "1" has no separator, so the group stays 0 and end points at that
    // "1".
    const char* end = cut.Load("S1234567890\x01Titel\x01"
                               "1");
    EXPECT_EQ(cut.Account(), "S1234567");
    EXPECT_EQ(cut.Group(), 0);
    EXPECT_STREQ(end, "1");
}

// Patterns with single and double quotes must reach the queries as plain values. Each calculation
// has to succeed and simply match nothing, with and without the comparison.
TEST_F(DefinitionsTreeTest, AQuoteInAStoredPatternDoesNotBreakTheQueries)
{
    for (const char* pattern : {"D\"'x", "S'", "K\"*"}) {
        SCOPED_TRACE(pattern);
        CCLOp op(window(), windows_.chart, windows_.list, windows_.picture, windows_.tree);
        op.SetData(kOpByAccount, pattern, 0, 0);
        calculate(op, period(13));
        EXPECT_TRUE(op.Rows().empty());
        CCLKonto konto(window(), windows_.chart, windows_.list, windows_.picture, windows_.tree);
        konto.SetKonto(pattern);
        konto.ToBeCompared(1);
        calculate(konto, period(13));
        // Unlike the open items and the balance sheet, the account item gives one row even if no
        // account matches: the pattern itself with the amount 0,00.
        ASSERT_EQ(konto.Rows().size(), 1u);
        // Accounts are held with at most eight characters; the patterns here are shorter, so they
        // come back whole.
        EXPECT_EQ(konto.Rows()[0].at(0), std::string(pattern).substr(0, 8));
        EXPECT_EQ(konto.Rows()[0].at(1), "0,00");
        CCLBilanz bilanz(window(), windows_.chart, windows_.list, windows_.picture, windows_.tree);
        bilanz.SetBlzKz(pattern);
        for (int compare : {0, 1}) {
            bilanz.ToBeCompared(compare);
            calculate(bilanz, period(13));
            EXPECT_TRUE(bilanz.Rows().empty());
        }
        // Looks for views whose names begin with these prefixes in the company's database; the
        // calculations must leave none behind.
        EXPECT_TRUE(storedQueries("BL").empty());
        EXPECT_TRUE(storedQueries("KTO").empty());
    }
}

// Each balance sheet level lists the keys one step deeper, and a drill-down on a row returns the
// tree child with that row's key. A row without such a child gets one inserted on the first
// drill-down.
TEST_F(DefinitionsTreeTest, BalanceSheetTreeAndDrillDown)
{
    CCLBilanz* bilanz = placed(make<CCLBilanz>());
    EXPECT_EQ(childTexts(bilanz->GetTreeItem()), std::vector<std::string>{""});
    // The second call must not add the children again.
    bilanz->CreateChildren();
    bilanz->CreateChildren();
    // The keys one level deeper, text and amount positions, in key order.
    EXPECT_EQ(childTexts(bilanz->GetTreeItem()), (std::vector<std::string>{"Aktiva", "Passiva"}));
    calculate(*bilanz, period(13));
    EXPECT_EQ(bilanz->GetTitle(1), "Bilanz bis [13/2025]");
    ASSERT_TRUE(bilanz->GetDrillDownDirection().single);
    // Row 1 of the result is "Passiva", so its child carries the key BP.
    auto* passiva = static_cast<CCLBilanz*>(bilanz->GetDrillDownChild(0, 1));
    ASSERT_TRUE(passiva);
    EXPECT_EQ(passiva->BlzKz(), "BP");
    EXPECT_EQ(bilanz->GetDrillDownChild(0, 1), passiva);
    calculate(*passiva, period(13));
    // A sum position (kind 2: "Eigenkapital" BP1) has no tree child;
    // drilling it down inserts one at the top, once.
    std::size_t sumRow = passiva->Rows().size();
    for (std::size_t r = 0; r < passiva->Rows().size(); ++r)
        if (passiva->Rows()[r].at(1) == "BP1") sumRow = r;
    // The search starts with the number of rows as "not found", so this stops the test before a
    // missing BP1 would be used as an index.
    ASSERT_LT(sumRow, passiva->Rows().size());
    EXPECT_EQ(passiva->Rows()[sumRow].at(3), "2");
    // The children are created before counting, so that the later difference of one can only come
    // from the drill-down.
    passiva->CreateChildren();
    const std::size_t before = childTexts(passiva->GetTreeItem()).size();
    CCLItem* sum = passiva->GetDrillDownChild(0, static_cast<unsigned>(sumRow));
    ASSERT_TRUE(sum);
    // The inserted node stands before the regular children; the second drill-down below must
    // return it and leave the count at one more than before.
    EXPECT_EQ(childTexts(passiva->GetTreeItem()).front(), "Eigenkapital");
    EXPECT_EQ(passiva->GetDrillDownChild(0, static_cast<unsigned>(sumRow)), sum);
    EXPECT_EQ(childTexts(passiva->GetTreeItem()).size(), before + 1);
    // An amount position offers no drill-down.
    CCLBilanz amount(window(), nullptr, nullptr, nullptr, nullptr);
    amount.Load("BP32\x01Verbindlichkeiten aus Lieferungen\x01"
                "0\x01");
    EXPECT_FALSE(amount.GetDrillDownDirection().any());

    CCLGuV* guv = placed(make<CCLGuV>());
    EXPECT_EQ(guv->GetTitle(0), "GuV");
    guv->CreateChildren();
    // The profit and loss also shows its auxiliary position.
    EXPECT_EQ(childTexts(guv->GetTreeItem()), (std::vector<std::string>{"Ergebnis nach Steuern", "Sonstige Steuern"}));
}

// The general ledger accounts are opened digit by digit, from S to S8 to S84, before single
// accounts appear. Customers are not listed: their node offers "Neu" and the monthly breakdown.
TEST_F(DefinitionsTreeTest, AccountTreeWalksTheChartAndOpenItemsTreeTheAccountKinds)
{
    CCLKonto* sachkonten = placed(make<CCLKonto>());
    sachkonten->SetKonto("S");
    sachkonten->SetTitle("Sachkonten");
    sachkonten->CreateChildren();
    std::vector<std::string> expected{"Nach Monaten"};
    // With the monthly breakdown in front, this makes eleven children, "Kontenklasse 0" to
    // "Kontenklasse 9" after it.
    for (int k = 0; k <= 9; ++k) expected.push_back("Kontenklasse " + std::to_string(k));
    EXPECT_EQ(childTexts(sachkonten->GetTreeItem()), expected);
    // Kontenklasse 8 lists Kontenklasse 80 to 89; group S84 its accounts.
    CCLKonto* klasse8 = nullptr;
    // The class is found by its account prefix S8, so the search does not depend on the node's
    // text.
    for (HTREEITEM c = TreeViewGetChildItem(windows_.tree, sachkonten->GetTreeItem()); c;
         c = reinterpret_cast<HTREEITEM>(
             SendMessage(windows_.tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(c))))
        if (auto* k = dynamic_cast<CCLKonto*>(ItemOfNode(windows_.tree, c)); k && k->Account() == "S8") klasse8 = k;
    ASSERT_TRUE(klasse8);
    klasse8->CreateChildren();
    // Index 0 is the monthly breakdown here too, so the first subclass is at index 1.
    EXPECT_EQ(childTexts(klasse8->GetTreeItem()).at(1), "Kontenklasse 80");
    EXPECT_EQ(childTexts(klasse8->GetTreeItem()).back(), "Kontenklasse 89");
    CCLKonto* group = placed(make<CCLKonto>());
    group->SetKonto("S84");
    group->SetTitle("Erlöse");
    group->CreateChildren();
    EXPECT_EQ(childTexts(group->GetTreeItem()),
              (std::vector<std::string>{"Nach Monaten", "S840000 - Erlöse 19 % USt"}));

    CCLKonto* debitoren = placed(make<CCLKonto>());
    debitoren->SetKonto("D");
    debitoren->SetTitle("Debitoren");
    debitoren->CreateChildren();
    EXPECT_EQ(childTexts(debitoren->GetTreeItem()), (std::vector<std::string>{"Neu", "Nach Monaten"}));

    // By period: one row per period of the year, the closing period named.
    CCLKonto monate(*sachkonten);
    // Works on a copy, so the grouping of the item in the tree stays as it is.
    monate.SetGroup(kByPeriod);
    // Period 3 is passed, but the breakdown covers the whole year: 13 rows, twelve months and the
    // closing period, and a title that names only the year.
    calculate(monate, period(3));
    ASSERT_EQ(monate.Rows().size(), 13u);
    EXPECT_EQ(monate.Rows()[0].at(0), "Jan");
    EXPECT_EQ(monate.Rows()[12].at(0), "Abschluß");
    EXPECT_EQ(monate.GetTitle(1), "Nach Monaten [2025]");
}

// ClReadKonst returns 0 if nothing is stored and 1 if it read stored settings; the period is
// filled in both cases. TopCount and VatReturnPeriod are checked after that first read, when the
// defaults apply.
TEST_F(DefinitionsTreeTest, SettingsDefaultOnFirstStartAndAreStoredAtClose)
{
    PERIODE p = 0;
    EXPECT_EQ(ClReadKonst(window(), &p), 0);
    EXPECT_EQ(TopCount(), kDefaultTopCount);
    EXPECT_EQ(VatReturnPeriod(), kVatQuarterly);
    EXPECT_EQ(p, period(13));
    // Stored with period number 0: the ledger's last period is read.
    const PERIODE none = MakePeriode(0, 2025);
    ASSERT_TRUE(ClWriteKonst(window(), &none));
    EXPECT_EQ(ClReadKonst(window(), &p), 1);
    EXPECT_EQ(p, period(13));
    const PERIODE march = period(3);
    ASSERT_TRUE(ClWriteKonst(window(), &march));
    EXPECT_EQ(ClReadKonst(window(), &p), 1);
    EXPECT_EQ(p, march);
    // Two writes must leave a single row, so storing replaces the previous settings.
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT Count(*) FROM sClKonst"), 1);
}

}  // namespace
}  // namespace ktchef::test

namespace ktchef::test {
namespace {

// Tests the selection prompts by themselves: a script acts as the user while the prompt is open,
// and the test then compares the return value and the record or string that was filled.
class PromptsTest : public ChefTest {};

// Type 0 lists all documents, while another type must match exactly. The expected count comes from
// the table itself and is compared with the rows the browser shows.
TEST_F(PromptsTest, OrderListShowsAllDocumentsOrThoseOfTheTypeExactly)
{
    qvx::RecordPtr document(CreateRecord(window(), nullptr, "*ABFDok"));
    ASSERT_TRUE(document);
    const long all = dbGetNumberFromSQL(window(), "SELECT Count(*) FROM ABFDok");
    // With more than one document, a list that showed only a single row could not pass for the
    // complete one.
    ASSERT_GT(all, 1);
    for (LONG type : {LONG{0}, LONG{34}}) {
        SCOPED_TRACE(type);
        const long expected = type ? dbGetNumberFromSQL(window(), "SELECT Count(*) FROM ABFDok WHERE ABFDocType = ?",
                                                        {type})
                                   : all;
        long shown = -1;
        std::string chosen;
        // The script runs inside ClBrowseAuftrag and writes to the variables captured by
        // reference, so they can be read after the call. It notes the first cell before the double
        // click closes the list.
        qvx::ScriptBrowser("Auftrag", [&](qvx::BrowseDriver& b) {
            shown = b.rowCount();
            chosen = b.rowTexts(0).at(0);
            EXPECT_TRUE(b.doubleClick(0)) << b.error();
        });
        EXPECT_EQ(ClBrowseAuftrag(window(), document.get(), type), 1);
        EXPECT_EQ(shown, expected);
        // The chosen row must have been loaded into the caller's record; its number is compared
        // with the cell noted in the browser.
        EXPECT_EQ(qvx::TextField(document.get(), ids::KtrWin::ABFDocErfNr), chosen);
        if (type) {
            EXPECT_EQ(qvx::LongField(document.get(), ids::KtrWin::ABFDocType), type);
        }
    }
    // Closed without a choice.
    qvx::ScriptBrowser("Auftrag", [&](qvx::BrowseDriver&) {});
    EXPECT_EQ(ClBrowseAuftrag(window(), document.get(), 0), 0);
}

TEST_F(PromptsTest, ArticleGroupPromptCountsAnEmptyGroupAsCancelled)
{
    std::string group;
    qvx::ScriptDialog("AGR", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.type(ids::KtChef::itArtGruppe, "HW")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_NE(ClPromptArtGruppe(window(), &group), 0);
    EXPECT_EQ(group, "HW");
    // Confirms without typing. The string still holds "HW" from the first call, yet the prompt
    // must return 0, so the earlier value does not count as an entry.
    qvx::ScriptDialog("AGR", [&](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()) << d.error(); });
    EXPECT_EQ(ClPromptArtGruppe(window(), &group), 0);
}

}  // namespace
}  // namespace ktchef::test

namespace ktchef::test {
namespace {

// Covers the free choice on open items, from the calculated total over the customers' item down to
// one chosen account.
class FreeChoiceTest : public ChefTest {};

TEST_F(FreeChoiceTest, ACustomerChosenUnderNeuGetsOneChild)
{
    CCLOp* op = placed(make<CCLOp>());
    op->CreateChildren();
    // The drill-down below reads row 0 of the result, so the item must be calculated first.
    calculate(*op, period(13));
    ASSERT_EQ(op->Rows().at(0).at(0), "Debitoren");
    auto* customers = static_cast<CCLOp*>(op->GetDrillDownChild(0, 0));
    ASSERT_TRUE(customers);
    // Counted before the first choice: two rounds with the same customer may add one node in
    // total.
    const std::size_t before = childTexts(customers->GetTreeItem()).size();
    CCLItem* first = nullptr;
    for (int round = 0; round < 2; ++round) {
        qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver& b) { EXPECT_TRUE(b.doubleClick(0)) << b.error(); });
        CCLItem* child = customers->GetFreeChild();
        ASSERT_TRUE(child);
        if (!first) first = child;
        EXPECT_EQ(child, first);
    }
    const auto texts = childTexts(customers->GetTreeItem());
    EXPECT_EQ(texts.size(), before + 1);
    auto* account = static_cast<CCLOp*>(first);
    // The new account node goes to the front of the children and is labelled with its account
    // number of seven characters, such as D000001.
    EXPECT_EQ(texts.front(), account->Account());
    EXPECT_EQ(account->Account().size(), 7u);
    EXPECT_EQ(childTexts(account->GetTreeItem()), (std::vector<std::string>{"Nach Fälligkeit", "Nach OP-Nummern"}));
    // Cancelled: nothing.
    qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver&) {});
    EXPECT_FALSE(customers->GetFreeChild());
    EXPECT_EQ(childTexts(customers->GetTreeItem()).size(), before + 1);
}

}  // namespace
}  // namespace ktchef::test
