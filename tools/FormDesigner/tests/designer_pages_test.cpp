// The block and field pages, the options sheet and the font choice, driven
// as a user does: OK takes the values, a bad value is refused with its
// message, Cancel keeps everything.
#include "designer_support.h"

#include "FormDesigner/doc/designer_pages.h"
#include "dlg/dlg_driver.h"
#include "ids/FormDesigner.h"

namespace designer_test {
namespace {

using qvx::DlgDriver;
using qvx::ScriptDialog;
namespace ids = ::ids::FormDesigner;

// A test queues a script under a dialog's title, then calls the Run function that opens that
// dialog. The script plays the user's part, and the test checks the returned values and the
// message texts afterwards.
struct DesignerPages : ::testing::Test {
    void SetUp() override
    {
        // Messages and scripts are kept outside the fixture, so leftovers of an earlier test would
        // count here.
        qvx::HeadlessMessages().reset();
        qvx::ClearDialogScripts();
    }
    // A script still pending means that an expected dialog never opened, and its checks never ran.
    void TearDown() override { EXPECT_EQ(qvx::PendingDialogScripts(), 0u); }
};

TEST_F(DesignerPages, BlockPageRefusesALongNameAndHidesTheIdOutsideMaintenance)
{
    // The values are the read-only flag, the type index, the id and the name, so the page starts
    // at "Position".
    BlockValues block{false, 1, 7, "Zeile"};
    ScriptDialog("Blockeigenschaften", [](DlgDriver& d) {
        EXPECT_EQ(d.entries(ids::itTyp), (std::vector<std::string>{"Kopf", "Position", "Fuß"}));
        EXPECT_EQ(d.curIndex(ids::itTyp), 1);
        EXPECT_FALSE(d.visible(ids::itBlockId));
        // One character above the limit of 30. The entry itself succeeds; the length is refused at
        // OK.
        EXPECT_TRUE(d.enter(ids::itBlockName, std::string(31, 'a')));
        EXPECT_TRUE(d.ok());
        // ok() returns true for a refused OK as well, so ended() is what tells that the page
        // stayed open.
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(ids::itBlockName, "Summen"));
        EXPECT_TRUE(d.select(ids::itTyp, 2));
        EXPECT_TRUE(d.ok());
    });
    ASSERT_TRUE(RunBlockProperties(nullptr, block, false));
    EXPECT_EQ(block.name, "Summen");
    EXPECT_EQ(block.typeIndex, 2);
    EXPECT_EQ(block.id, 7);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Der Name darf höchstens 30 Zeichen lang sein."}));

    // Read-only: nothing can be changed; in maintenance mode the id shows.
    BlockValues readOnly{true, 0, 3, "Kopf"};
    ScriptDialog("Blockeigenschaften", [](DlgDriver& d) {
        EXPECT_TRUE(d.visible(ids::itBlockId));
        EXPECT_FALSE(d.enter(ids::itBlockName, "Neu"));
        // OK still ends a read-only page with success, so the caller can't take a true result as a
        // sign of a change.
        EXPECT_TRUE(d.ok());
    });
    ASSERT_TRUE(RunBlockProperties(nullptr, readOnly, true));
    EXPECT_EQ(readOnly.name, "Kopf");
}

TEST_F(DesignerPages, FieldPageChangesOnlyInMaintenanceMode)
{
    FieldValues field{1, 12, "Betrag", 8, 2};
    ScriptDialog("Feldeigenschaften", [](DlgDriver& d) {
        EXPECT_EQ(d.text(ids::itFeldName), "Betrag");
        // Outside maintenance the control refuses the input, so no message appears and the id
        // stays 12.
        EXPECT_FALSE(d.enter(ids::itFeldId, "13"));
        EXPECT_TRUE(d.ok());
    });
    ASSERT_TRUE(RunFieldProperties(nullptr, field, false));
    EXPECT_EQ(field.id, 12);

    ScriptDialog("Feldeigenschaften", [](DlgDriver& d) {
        // 0 lies just below the range and 8192 is its upper end, so the one expected message also
        // shows that 8192 passes.
        EXPECT_TRUE(d.enter(ids::itFeldId, "0"));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(ids::itFeldId, "8192"));
        EXPECT_TRUE(d.enter(ids::itNks, "3"));
        EXPECT_TRUE(d.ok());
    });
    ASSERT_TRUE(RunFieldProperties(nullptr, field, true));
    EXPECT_EQ(field.id, 8192);
    EXPECT_EQ(field.decimals, 3);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Der Wert von 'Id' muss zwischen 1 und 8192 liegen."}));
}

TEST_F(DesignerPages, OptionsSheetSetsZoomGridAndWritesTheChangeLogSwitchOnce)
{
    DesignerOptions options;
    options.zoom = 300;
    std::vector<std::string> log;
    // Both runs of the sheet append to the same log, which lets the size at the end show whether
    // the second run wrote anything.
    const auto protocol = [&](const std::string& line) { log.push_back(line); };
    ScriptDialog("Optionen", [](DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_EQ(d.entries(ids::itZoom).size(), 11u);
        // Zoom 300 is the last of the 11 entries; entry 0 stands for 50.
        EXPECT_EQ(d.curIndex(ids::itZoom), 10);
        EXPECT_TRUE(d.select(ids::itZoom, 0));
        EXPECT_TRUE(d.click(ids::itRasterV));
        EXPECT_TRUE(d.enter(ids::itRasterVSchritt, "11"));
        EXPECT_TRUE(d.selectPage(2));
        EXPECT_TRUE(d.click(ids::itProtokoll));
        EXPECT_TRUE(d.selectPage(0));
        EXPECT_TRUE(d.click(ids::itLeiste5));
        // OK is pressed on page 0 while the bad value is on page 1, so the sheet has to turn to
        // the page of the refused field.
        EXPECT_TRUE(d.ok());  // the grid step is refused
        EXPECT_EQ(d.page(), 1);
        EXPECT_TRUE(d.enter(ids::itRasterVSchritt, "5"));
        EXPECT_TRUE(d.ok());
    });
    ASSERT_TRUE(RunOptions(nullptr, options, protocol));
    EXPECT_EQ(options.zoom, 50);
    EXPECT_TRUE(options.verticalGrid);
    EXPECT_EQ(options.yGrid, 5);
    EXPECT_TRUE(options.changeLog);
    EXPECT_FALSE(options.bars[5]);
    // OK was pressed twice, yet there is one line: the refused OK reported nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"Protokoll (Formulare) eingeschaltet."}));

    ScriptDialog("Optionen", [](DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    ASSERT_TRUE(RunOptions(nullptr, options, protocol));
    EXPECT_EQ(log.size(), 1u);  // unchanged: no further line
}

TEST_F(DesignerPages, FontChoiceShowsStandardAndOwnFonts)
{
    FontChoice choice;
    // Slot 1 is a standard font. The own font is filled in as well, but shows only once list entry
    // 0 is selected, which gives slot -1.
    choice.slot = 1;
    choice.own.setFace("Arial");
    choice.pointTenths = 125;
    choice.color = 0xFF;
    ScriptDialog("FONTCHOICE", [](DlgDriver& d) {
        EXPECT_EQ(d.text(ids::itSchriftMuster), "Schrift 1");
        EXPECT_FALSE(d.enabled(ids::itSchriftartauswahl));
        EXPECT_TRUE(d.select(ids::itSchriftart, 0));
        EXPECT_TRUE(d.enabled(ids::itSchriftartauswahl));
        // 125 tenths are 12.5 points; the sample shows the whole points, 12.
        EXPECT_EQ(d.text(ids::itSchriftMuster), "Arial, 12 Pt");
        EXPECT_TRUE(d.ok());
    });
    ASSERT_TRUE(RunFontChoice(nullptr, choice));
    EXPECT_EQ(choice.slot, -1);
    EXPECT_EQ(choice.color, 0u);  // a standard font was shown on the way

    // The selection changes before Cancel, so an unchanged slot proves that the dialog doesn't
    // write to the choice early.
    ScriptDialog("FONTCHOICE", [](DlgDriver& d) {
        EXPECT_TRUE(d.select(ids::itSchriftart, 3));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_FALSE(RunFontChoice(nullptr, choice));
    EXPECT_EQ(choice.slot, -1);
}

}  // namespace
}  // namespace designer_test
