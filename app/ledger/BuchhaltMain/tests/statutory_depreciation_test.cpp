// The statutory depreciation table: its root, the editor of a heading's
// entries, the tax authority's chapter and the right it needs.
#include <gtest/gtest.h>

#include <algorithm>

#include "BuchhaltMain/statutory_depreciation.h"
#include "BuchhaltMain/tests/statutory_support.h"
#include "KtFibu3/tests/asset_support.h"
#include "KtUtils/context.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "ids/BuchhaltMain.h"
#include "utils/msgbox.h"
#include "wux/record_ptr.h"
#include "KtUtils/tests/test_support.h"
#include "forms/output.h"
#include "host/host_dialogs.h"
#include "host/startup.h"
#include "qtui/browse_view.h"

namespace {

using namespace assets::test;
using namespace buchhaltmain;
namespace m = ids::BuchhaltMain;

// Checks the numbering, levels and rates of the statutory depreciation table as plain functions,
// then drives the list and its editor without a user. The fixture stores two chapters and one kind
// for the company's country. Its dialog tests register scripts for the browser, and inside it for
// the editor, before BrowseAfATabelle is called, because that call plays them. Afterwards they
// compare the stored entries, the messages shown or the printed text. Codes are written from the
// chapter downwards, so {2, 5} fills level 9 with 2 and level 8 with 5.
tagTREEVAL Code(std::initializer_list<WORD> fromChapter) { return buchhaltmain::test::StatutoryCode(fromChapter); }

TEST(StatutoryTable, NumbersAndLevels)
{
    // Proposed numbers are multiples of five that leave a gap: 9 gives 15 and not 10, which would
    // follow directly.
    EXPECT_EQ(NextStatutoryNumber(5), 10);
    EXPECT_EQ(NextStatutoryNumber(9), 15);
    EXPECT_EQ(NextStatutoryNumber(10), 15);
    // The child level is the highest free one. An empty code gives 9, two used levels leave 7, and
    // ten used levels leave no room, which is reported as -1.
    EXPECT_EQ(StatutoryChildLevel(Code({})), 9);
    EXPECT_EQ(StatutoryChildLevel(Code({2, 5})), 7);
    EXPECT_EQ(StatutoryChildLevel(Code({1, 1, 1, 1, 1, 1, 1, 1, 1, 1})), -1);
    // The rate is 100 divided by the life, kept to four decimals: 100 / 3 is 33.3300 after
    // rounding to two places. A life of 0 gives a zero rate instead of a division by zero.
    EXPECT_EQ(StatutoryRate(3), Currency(33, 3300));
    EXPECT_EQ(StatutoryRate(0), Currency());
}

class StatutoryList : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        country_ = KtGetLand(window());
        row(Code({1}), "Finanzamt");
        row(Code({2}), "Eigene Anlagen");
        // The rate of 40 differs on purpose from the 33.33 that a life of 3 would yield, so a test
        // can tell a kept rate from a recalculated one.
        row(Code({2, 5}), "Laptop", 3, Currency(40), 3);
        // Messages from the setup are dropped, so that ShownTexts later holds those of the test
        // itself.
        qvx::HeadlessMessages().reset();
    }

    // Stores under the current country_, so a test can write to another country's table by
    // changing that member first.
    void row(const tagTREEVAL& code, const char* name, LONG life = 0, Currency rate = Currency(), LONG group = 0)
    {
        ASSERT_TRUE(buchhaltmain::test::StoreStatutoryEntry(window(), country_, code, name, life, rate, group));
    }

    // "name life rate group" of the entries below the heading.
    std::vector<std::string> below(const tagTREEVAL& heading)
    {
        std::vector<std::string> out;
        // The rate is not taken from the StatutoryEntry but read from the stored record, which is
        // looked up by country and code.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "AfATabel", 3));
        for (const StatutoryEntry& e : StatutoryChildren(window(), country_, heading)) {
            tagTREEVAL code = heading;
            // The entry's number goes into the first free level below the heading: 5 under {2}
            // gives {2, 5}.
            code.level[StatutoryChildLevel(heading)] = static_cast<WORD>(e.number);
            qvx::SetLongField(r.get(), k::AfATabelleLand, country_);
            SetFieldValue(r.get(), k::AfATabelleCode, &code);
            EXPECT_TRUE(dbFind(r.get(), k::AfATabelleLandCode));
            out.push_back(std::to_string(e.number) + " " + e.name + " " + std::to_string(e.life) + " " +
                          qvx::MoneyField(r.get(), k::AfATabelleP).ToStr(2, 0) + " " + std::to_string(e.group));
        }
        return out;
    }

    LONG country_ = 0;
};

// The list of the company's country: the root is made on first use; the
// entries below a heading are edited with a proposed number and a rate from
// the useful life, a kind whose life stays keeps its rate.
TEST_F(StatutoryList, EditsTheEntriesBelowAHeading)
{
    qvx::ScriptBrowser("BrAfATabelle", [](qvx::BrowseDriver& l) {
        // Three rows were stored by the setup; the fourth is the root, which opening the list
        // creates at index 0.
        ASSERT_EQ(l.rowCount(), 4) << l.error();
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(l.window(), ktutils::test::PicturePath("afa_tabelle_liste.png", "assets"), &why))
            << why;
        EXPECT_EQ(l.rowTexts(0).at(0), "AfA-Tabellen");
        EXPECT_TRUE(l.select(2));
        EXPECT_EQ(l.rowTexts(2).at(0), "Eigene Anlagen");
        qvx::ScriptDialog("AfATabD", [](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(m::itAfAEbene), "Eigene Anlagen");
            ASSERT_EQ(d.rows(m::itAfAEintraege), 1);
            EXPECT_TRUE(d.enterCell(m::itAfAEintraege, 0, m::TmpTbsName, "Notebook")) << d.error();
            EXPECT_TRUE(d.newRow(m::itAfAEintraege)) << d.error();
            ASSERT_EQ(d.rows(m::itAfAEintraege), 2);
            // The proposal follows the highest entry, 5, and is shown with three digits.
            EXPECT_EQ(d.cellText(m::itAfAEintraege, 1, m::TmpTbsNr), "010");
            EXPECT_TRUE(d.enterCell(m::itAfAEintraege, 1, m::TmpTbsName, "Drucker")) << d.error();
            EXPECT_TRUE(d.enterCell(m::itAfAEintraege, 1, m::TmpTbsND, "4")) << d.error();  // no group yet
            EXPECT_TRUE(d.ok());
            // The refused confirmation must leave the dialog open, so that the group can still be
            // entered and the same session confirmed.
            EXPECT_FALSE(d.ended());  // a kind needs its group
            EXPECT_TRUE(d.enterCell(m::itAfAEintraege, 1, m::TmpTbsGr, "3")) << d.error();
            ktutils::test::Picture(d.window(), "afa_tabelle_bearbeiten.png", "assets");
            EXPECT_TRUE(d.ok()) << d.error();
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(l.command(BRCMD_EDIT)) << l.error();
        l.close();
    });
    EXPECT_EQ(BrowseAfATabelle(window(), nullptr, nullptr, 0), 0);
    // The renamed kind keeps its 40.00 because its life was not touched, while the new one gets
    // 100 / 4 = 25.00.
    EXPECT_EQ(below(Code({2})), (std::vector<std::string>{"5 Notebook 3 40,00 3", "10 Drucker 4 25,00 3"}));
    const std::string noGroup = "Feld ist leer! Bitte Wert eintragen oder andere Felder austragen!";
    EXPECT_EQ(qvx::fixture::ShownTexts(), (std::vector<std::string>{noGroup, noGroup}));
}

// The tax authority's chapter can be neither deleted nor extended; other
// entries go with their branch.
TEST_F(StatutoryList, TaxAuthorityChapterStays)
{
    qvx::HeadlessMessages().answer(IDYES);
    qvx::ScriptBrowser("BrAfATabelle", [](qvx::BrowseDriver& l) {
        EXPECT_TRUE(l.select(1));
        // The confirmation is answered with yes, so the refusal comes from the chapter's
        // protection and not from the answer.
        EXPECT_FALSE(l.deleteRow());
        qvx::ScriptDialog("AfATabD", [](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.newRow(m::itAfAEintraege));
            // The chapter has no stored entries, yet the grid shows one row; the count must not
            // grow after the refused insert.
            EXPECT_EQ(d.rows(m::itAfAEintraege), 1);
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_TRUE(l.command(BRCMD_EDIT)) << l.error();
        EXPECT_TRUE(l.select(2));
        qvx::HeadlessMessages().answer(IDYES);
        EXPECT_TRUE(l.deleteRow()) << l.error();
        // Deleting the second chapter takes the kind below it along, so four rows become two: the
        // root and the first chapter.
        EXPECT_EQ(l.rowCount(), 2);
        l.close();
    });
    BrowseAfATabelle(window(), nullptr, nullptr, 0);
    EXPECT_TRUE(below(Code({2})).empty());
    EXPECT_EQ(qvx::fixture::ShownTexts(),
              (std::vector<std::string>{"Wollen Sie die AfA-Tabelle wirklich löschen?",
                                        "Tabelleneinträge des Finanzamts können nicht gelöscht werden.",
                                        "Es können keine neuen Tabelleneinträge unter Finanzamt eingetragen werden.",
                                        "Wollen Sie die AfA-Tabelle wirklich löschen?"}));
}

// The table serves every company of the installation: without the ledger's
// closing right it can be looked at, not changed.
TEST_F(StatutoryList, WithoutTheClosingRightOnlyShows)
{
    // Clears one bit and keeps the module's other rights, so the missing commands can be put down
    // to this right.
    const DWORD noClosing = GetModuleRights(window(), 1) & ~DWORD{0x20};
    SetModuleRights(window(), 1, &noClosing);
    qvx::ScriptBrowser("BrAfATabelle", [](qvx::BrowseDriver& l) {
        const auto commands = l.commands();
        EXPECT_EQ(std::count(commands.begin(), commands.end(), BRCMD_EDIT), 0);
        EXPECT_EQ(std::count(commands.begin(), commands.end(), BRCMD_DELETE), 0);
        EXPECT_TRUE(l.select(2));
        // The command is also sent directly, since hiding it from the command list alone would not
        // prove that it is refused.
        EXPECT_FALSE(l.command(BRCMD_EDIT));
        EXPECT_FALSE(l.deleteRow());
        l.close();
    });
    BrowseAfATabelle(window(), nullptr, nullptr, 0);
    EXPECT_EQ(below(Code({2})), (std::vector<std::string>{"5 Laptop 3 40,00 3"}));
}

// The print shows the table of the company's country, in tree order.
TEST_F(StatutoryList, PrintsTheTableOfTheCountry)
{
    company().frame().global_forms = KONTORA_FORMS;
    qvx::InstallListPrint();
    const LONG own = country_;
    country_ = 43;  // a row of another country's table
    // Code {2, 7} lies in a chapter that the own country also has, so a print that ignored the
    // country would show this row too.
    row(Code({2, 7}), "Schneepflug", 8, Currency(12, 5000), 3);
    country_ = own;
    ktutils::test::PicturedPrint print("afa_tabelle", "assets");
    qvx::HeadlessHostDialogs().answerSelection({true, "", "", false});
    qvx::ScriptBrowser("BrAfATabelle", [](qvx::BrowseDriver& l) {
        EXPECT_TRUE(l.print()) << l.error();
        l.close();
    });
    BrowseAfATabelle(window(), nullptr, nullptr, 0);
    std::string printed;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
        for (const auto* item : page.texts())
            if (item->source.fieldName == "AfATabelleName") printed += item->text + "|";
    // Names are gathered over all pages in print order, so the comparison checks the order as well
    // as the absence of the other country's row.
    EXPECT_EQ(printed, "AfA-Tabellen|Finanzamt|Eigene Anlagen|Laptop|");
}

}  // namespace
