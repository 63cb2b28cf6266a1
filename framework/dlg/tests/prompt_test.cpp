/*
 * Checks two services of the dialog engine: the prompt for a sort key with a from/to range, and
 * combo boxes that remember what was typed into them. The prompt returns only when it has ended,
 * so a script queued beforehand plays the user, and the results are then read from the two bound
 * records and the key. The combo box sits in a dialog that is merely opened and is driven
 * directly. The fixture gives each test a settings file of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dlg/dlg_driver.h"
#include "dlg/learning_combo.h"
#include "dlg/prompt.h"
#include "dlg_fixture.h"
#include "utils/msgbox.h"
#include "utils/settingsfile.h"
#include "utils/values.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

using namespace qvx;

namespace {

using dlgtest::fixture;

enum : WORD { ArtNr = 20736, ArtName, ArtGruppe };
// Label, From and To are the items of the first row. A further key field adds its row index, so
// the upper bound of the second field is To + 1 = 131.
enum : WORD { Sort = 101, Label = 110, From = 120, To = 130, Export = 3 };
constexpr WORD Einheit = 3007;

class DlgServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(fixture(), nullptr);
        const char* tmp = std::getenv("KONTORA_TEST_TMP");
        const std::string dir = std::string(tmp ? tmp : "/tmp") + "/dlg";
        std::filesystem::create_directories(dir);
        const std::string file = dir + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini";
        // Entries saved by an earlier run would spoil the expected lists. A file that does not
        // exist is no error here.
        std::filesystem::remove(file);
        SetSettingsPath(file);
        main_ = CreateWindowHandle(nullptr);
        HeadlessMessages().reset();
        ClearDialogScripts();
    }
    void TearDown() override
    {
        DestroyWindow(main_);
        SetSettingsPath("");
        EXPECT_EQ(PendingDialogScripts(), 0u);
        EXPECT_EQ(HeadlessMessages().pending(), 0u);
    }
    HWND main_ = nullptr;
};

// Owns the two bounds of a selection, both of the same record definition. As a local of the test
// body it releases them before TearDown destroys the main window.
struct Range {
    tagWUXRECORD* from;
    tagWUXRECORD* to;
    explicit Range(HWND main)
        : from(CreateRecord(main, fixture(), "sArtikel")), to(CreateRecord(main, fixture(), "sArtikel"))
    {
        const LONG low = 1, high = 9999;
        SetFieldValue(from, ArtNr, &low);
        SetFieldValue(to, ArtNr, &high);
    }
    ~Range()
    {
        DestroyRecord(from);
        DestroyRecord(to);
    }
};

// The look-up of a module: the article list chooses "Schraube".
int onLookup(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    // The prompt passes the id of the key field, not of its own box: a look-up on To + 1 arrives
    // as ArtName with nRow 1.
    if (event != DLGEVENT_LOOKUP || p->nItemID != ArtName) return 0;
    *reinterpret_cast<int*>(user) = p->nRow;
    DlgSetItemValue(p->hItem, 0, QVT_TEXT, "Schraube");
    return 1;
}

TEST_F(DlgServices, ASelectionPromptSetsSortKeyAndRange)
{
    Range range(main_);
    const auto& keys = RecordGetDef(range.from)->keys();
    ASSERT_EQ(keys.size(), 3u);
    WORD key = ArtNr;
    int lookupRow = -1;
    ScriptDialog("AUSWAHL", [](DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Artikelliste");
        EXPECT_EQ(d.entries(Sort), (std::vector<std::string>{"Artikelnummer", "Bezeichnung", "ArtGruppeName"}));
        EXPECT_EQ(d.text(Label), "Artikelnummer");
        EXPECT_EQ(d.text(From), "1");
        EXPECT_EQ(d.text(To), "9999");
        EXPECT_FALSE(d.visible(From + 1));
        EXPECT_TRUE(d.enter(To, "500"));

        // The group index shows its two fields; the module's look-up fills one.
        EXPECT_TRUE(d.select(Sort, 2));
        EXPECT_EQ(d.text(Label), "Gruppe");
        EXPECT_EQ(d.text(Label + 1), "Bezeichnung");
        EXPECT_FALSE(d.visible(From + 2));
        EXPECT_TRUE(d.enter(From, "3"));
        EXPECT_TRUE(d.lookup(To + 1));
        EXPECT_EQ(d.text(To + 1), "Schraube");
        EXPECT_TRUE(d.click(1));
    });
    EXPECT_EQ(PromptSelectionEx(main_, fixture(), "Artikelliste", range.from, range.to, &key, onLookup,
                                reinterpret_cast<LPARAM>(&lookupRow), 0),
              PROMPT_PRINT);
    // The sort box lists the keys in their own order, so choosing entry 2 gives keys[2].
    EXPECT_EQ(key, keys[2].id);
    EXPECT_EQ(lookupRow, 1);
    LONG high = 0, group = 0;
    char name[31];
    GetFieldValue(range.to, ArtNr, &high);
    GetFieldValue(range.from, ArtGruppe, &group);
    GetFieldValue(range.to, ArtName, name);
    EXPECT_EQ(high, 500);  // typed before the key changed
    EXPECT_EQ(group, 3);
    EXPECT_STREQ(name, "Schraube");
}

TEST_F(DlgServices, ExportAndCancelOfTheSelectionPrompt)
{
    Range range(main_);
    // The first element carries the sort key, which is why the prompt opens on "Bezeichnung".
    WORD block[6] = {ArtName, 0, 1, 1, 2, 3};
    ScriptDialog("AUSWAHL", [](DlgDriver& d) {
        EXPECT_EQ(d.text(Label), "Bezeichnung");
        EXPECT_TRUE(d.enter(From, "A"));
        EXPECT_TRUE(d.click(Export));
    });
    // Export stores the typed bounds too; the result tells the caller what to do with them.
    EXPECT_EQ(PromptSelection(main_, fixture(), "Liste", range.from, range.to, block, nullptr, 0, 0), PROMPT_EXPORT);
    char name[31];
    GetFieldValue(range.from, ArtName, name);
    EXPECT_STREQ(name, "A");

    ScriptDialog("AUSWAHL", [](DlgDriver& d) {
        EXPECT_TRUE(d.select(Sort, 0));
        // With the key changed, this box stands for ArtNr, whose old value 1 must survive the
        // cancel.
        EXPECT_TRUE(d.enter(From, "77"));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(PromptSelection(main_, fixture(), "Liste", range.from, range.to, block, nullptr, 0, 0), PROMPT_CANCEL);
    LONG low = 0;
    GetFieldValue(range.from, ArtNr, &low);
    EXPECT_EQ(low, 1);  // the records stay as they were
    EXPECT_EQ(block[0], ArtName);

    // A record of another definition cannot be a bound.
    tagWUXRECORD* other = CreateRecord(main_, fixture(), "$tPos");
    // The result is the same as for a user's cancel, so it alone does not tell the two apart.
    EXPECT_EQ(PromptSelection(main_, fixture(), "Liste", range.from, other, block, nullptr, 0, 0), PROMPT_CANCEL);
    DestroyRecord(other);
}

TEST_F(DlgServices, LearningCombosLearnWhatUsersEnter)
{
    HWND dlg = DlgOpen(main_, fixture(), "KUNDE", 0);
    ASSERT_NE(dlg, nullptr);
    CLearningCombo units;
    ASSERT_TRUE(units.Init(main_, fixture(), "ABFMe", 14080, 0x8400, 14081));
    // Type 1 takes at most 6 characters: "Stück" has 5 and is learned, "Kilogramm" has 9 and is
    // refused.
    units.SetType(1, 6);
    ASSERT_TRUE(units.Attach(DlgGetItem(dlg, Einheit)));
    EXPECT_FALSE(units.Attach(DlgGetItem(dlg, 3000)));  // no combo box
    ASSERT_TRUE(units.Attach(DlgGetItem(dlg, Einheit)));
    EXPECT_TRUE(units.Fill());
    EXPECT_EQ(DlgListGetSize(dlg, Einheit), 0);

    // This dialog is open but not run, so the driver is put on its window directly, without a
    // script.
    DlgDriver d(dlg);
    EXPECT_TRUE(d.enter(Einheit, "Stück"));
    EXPECT_TRUE(d.enter(Einheit, "kg"));
    EXPECT_TRUE(d.enter(Einheit, "STÜCK"));      // known, without regard to case
    EXPECT_TRUE(d.enter(Einheit, "Kilogramm"));  // too long: refused with a message
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].plain, "Der Eintrag ist zu lang: höchstens 6 Zeichen.");
    // The first spelling and the order of entry are kept.
    EXPECT_EQ(d.entries(Einheit), (std::vector<std::string>{"Stück", "kg"}));
    EXPECT_EQ(d.text(Einheit), "Kilogramm");  // the user's text stays for correction

    // Another combo of the same kind offers the learned entries.
    CLearningCombo again;
    again.Init(main_, fixture(), "ABFMe", 14080, 0x8400, 14081);
    again.SetType(1, 6);
    // No box is attached to this object; it finds the entries through the same Init arguments and
    // type number.
    EXPECT_EQ(again.Entries(), (std::vector<std::string>{"Stück", "kg"}));
    again.SetType(2, 4);
    EXPECT_TRUE(again.Entries().empty());

    // The editing list deletes an entry and chooses another.
    units.SetTitle(nullptr, "Einheiten");
    // The script's d drives the editing list and hides the outer d, which stays with the KUNDE
    // dialog.
    ScriptDialog("LERNLISTE", [](DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Einheiten");
        EXPECT_TRUE(d.select(100, 0));
        EXPECT_TRUE(d.click(101));
        EXPECT_EQ(d.entries(100), (std::vector<std::string>{"kg"}));
        // With "Stück" deleted, "kg" has moved from position 1 to 0; the double click chooses it
        // and ends the list.
        EXPECT_TRUE(d.dblClick(100, 0));
    });
    EXPECT_EQ(units.Choose(), 1);
    EXPECT_EQ(units.Entries(), (std::vector<std::string>{"kg"}));
    // Choose also puts the entry into the attached box, in place of the refused "Kilogramm".
    EXPECT_EQ(d.text(Einheit), "kg");
    DlgClose(dlg);
}

}  // namespace
