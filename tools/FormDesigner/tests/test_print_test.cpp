// The test print "Druckvorschau": the dialog lists the blocks of the open
// form as the library stores them, and the chosen blocks are printed by
// the print runtime with the fields' ids and fillers.
#include "designer_support.h"

#include <algorithm>

#include "FormDesigner/doc/test_print.h"
#include "dlg/dlg_driver.h"
#include "ids/FormDesigner.h"

namespace designer_test {
namespace {

using namespace qvx::forms;
using qvx::DlgDriver;
using qvx::ScriptDialog;
namespace ids = ::ids::FormDesigner;

struct TestPrint : DocFixture {
    void SetUp() override
    {
        DocFixture::SetUp();
        qvx::ClearDialogScripts();
        library = CopyOfDefaultLibrary();
    }
    void TearDown() override
    {
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
        DocFixture::TearDown();
    }

    // The texts of the last print, or nothing when no print was made since.
    std::vector<std::string> printRun(FormDoc& doc)
    {
        const int jobs = DefaultRecordingOutput().jobs;
        RunTestPrint(nullptr, doc);
        std::vector<std::string> texts;
        if (DefaultRecordingOutput().jobs == jobs) return texts;
        for (const RecordedPage& p : DefaultRecordingOutput().last.pages)
            for (const RecordedItem* t : p.texts()) texts.push_back(t->text);
        return texts;
    }
    std::string library;
};

TEST_F(TestPrint, PrintsTheChosenBlocksWithFieldIdsAndFillers)
{
    FormDoc doc;
    open(doc, library, kForm);
    ScriptDialog("TESTPRINT", [](DlgDriver& d) {
        EXPECT_EQ(d.entries(ids::itTestKopf), (std::vector<std::string>{"Kopf", "[Kein Block]"}));
        EXPECT_EQ(d.entries(ids::itTestFuss), (std::vector<std::string>{"Fuss", "[Kein Block]"}));
        EXPECT_EQ(d.entries(ids::itTestPosition1), (std::vector<std::string>{"Kasse", "[Kein Block]"}));
        EXPECT_EQ(d.text(ids::itTestAnzahl1), "1");
        EXPECT_TRUE(d.ok());
    });
    const auto texts = printRun(doc);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Seite"), texts.end());
    // Field 10 of the position block is the calling module's: its id and a filler.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("{10}", 0) == 0; }));
    EXPECT_EQ(FillerText(10, 0), "{10}" + std::string(100, '@'));
    EXPECT_EQ(FillerText(7, 2), "{7}" + std::string(100, 'x'));
}

TEST_F(TestPrint, RepeatsAPositionBlockAndRefusesABadCount)
{
    FormDoc doc;
    open(doc, library, "Protokoll");
    const auto satz = [&](const char* count) {
        ScriptDialog("TESTPRINT", [count](DlgDriver& d) {
            EXPECT_TRUE(d.selectText(ids::itTestKopf, "[Kein Block]"));
            EXPECT_TRUE(d.selectText(ids::itTestPosition1, "Zeile Kontenbeschriftungen"));
            EXPECT_TRUE(d.selectText(ids::itTestFuss, "[Kein Block]"));
            EXPECT_TRUE(d.enter(ids::itTestAnzahl1, count));
            EXPECT_TRUE(d.ok());
        });
        const auto texts = printRun(doc);
        return texts.size();
    };
    // The texts of a page with the block once, and with it three times.
    const auto once = satz("1");
    const auto thrice = satz("3");
    EXPECT_TRUE(ShownTexts().empty());

    // A count outside 1 to 1000 is refused and the dialog stays open.
    ScriptDialog("TESTPRINT", [](DlgDriver& d) {
        EXPECT_TRUE(d.selectText(ids::itTestPosition1, "Zeile Kontenbeschriftungen"));
        EXPECT_TRUE(d.enter(ids::itTestAnzahl1, "1001"));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_TRUE(printRun(doc).empty());
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Der Wert von 'Anzahl' muss zwischen 1 und 1000 liegen."}));

    // All on "[Kein Block]": the form opens and closes; only what the
    // runtime prints by itself on a page is there.
    ScriptDialog("TESTPRINT", [](DlgDriver& d) {
        for (WORD combo : {ids::itTestKopf, ids::itTestPosition1, ids::itTestFuss})
            EXPECT_TRUE(d.selectText(combo, "[Kein Block]"));
        EXPECT_TRUE(d.ok());
    });
    const auto none = printRun(doc).size();
    EXPECT_GT(once, none);
    EXPECT_EQ(thrice - none, 3 * (once - none));
}

TEST_F(TestPrint, AnUnreadableLibraryListsNothing)
{
    EXPECT_FALSE(ListBlocks(library + ".fehlt", kForm, kHead));
    EXPECT_FALSE(ListBlocks(library, "Kein Formular", kHead));
    const auto heads = ListBlocks(library, kForm, kHead);
    ASSERT_TRUE(heads);
    ASSERT_EQ(heads->size(), 1u);
    EXPECT_EQ(heads->front().name, "Kopf");
    EXPECT_EQ(heads->front().id, 1);
}

}  // namespace
}  // namespace designer_test
