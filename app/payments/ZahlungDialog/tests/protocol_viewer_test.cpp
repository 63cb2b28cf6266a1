// The protocol viewer: the text under its title with a status line, the
// toolbar buttons the caller keeps, printing, and saving a copy that asks
// before it overwrites a file.
#include "ZahlungDialog/protocol_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ZahlungDialog/tests/dialog_fixture.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "forms/recording.h"
#include "ids/ZahlungDialog.h"
#include "utils/files.h"
#include "utils/msgbox.h"

namespace zvkdlg::viewer_test {
namespace {

namespace d = ids::ZahlungDialog;
using zvkdlg::test::DialogTest;

// The toolbar's command ids. The tests compare them as a list, so the order of the buttons counts
// as well: close first, then save, then print, with the ones left out closing the gap.
constexpr WORD kSchliessen = 1, kSpeichern = 6803, kDrucken = 6804;
// Printing splits this at its line ends into separate text items, while saving is compared with
// the whole string, so the CR LF pairs and the "Ü" have to survive the way to the file.
const std::string kText = "Zeile 1\r\nZeile 2 mit Ü\r\n";

class ProtocolViewer : public DialogTest {
protected:
    // The base set-up comes first because company_ is used right after it. File picks and the last
    // printout are kept outside the test object, so both are emptied here, or a test could read
    // what an earlier one left.
    void SetUp() override
    {
        DialogTest::SetUp();
        qvx::HeadlessFiles().reset();
        company_->frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
    }
    // Flattens the last printout page by page into one list. Page borders are lost, so a caller
    // can look for a text but not for its page.
    std::vector<std::string> printed() const
    {
        std::vector<std::string> out;
        for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
            for (const auto* item : page.texts()) out.push_back(item->text);
        return out;
    }
};

TEST_F(ProtocolViewer, ShowsTheTextAndPrintsIt)
{
    // The script is registered before the call that opens the dialog and runs inside that call.
    qvx::ScriptDialog("ProtoDlg", [](qvx::DlgDriver& v) {
        EXPECT_EQ(v.caption(), "Protokoll des Einlesevorgangs");
        EXPECT_EQ(v.text(d::itProtoStatus), "2 Umsätze gelesen");
        EXPECT_EQ(v.toolbarCommands(), (std::vector<WORD>{kSchliessen, kSpeichern, kDrucken}));
        EXPECT_TRUE(v.command(kDrucken)) << v.error();
        EXPECT_TRUE(v.command(kSchliessen)) << v.error();
    });
    // Leaving through the close command gives 1. The next test never sends that command and gets
    // 0.
    EXPECT_EQ(ZeigeProtokoll(window(), kText, "Protokoll des Einlesevorgangs", "2 Umsätze gelesen"), 1);
    const std::vector<std::string> texts = printed();
    // The search matches whole items, so the longer caption cannot stand in for "Protokoll". That
    // heading and the closing line are not in kText; the printout adds them.
    for (const char* want : {"Protokoll", "Zeile 1", "Zeile 2 mit Ü", "Ende des Protokolls"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
}

TEST_F(ProtocolViewer, TheCallerLeavesOutSavingOrClosing)
{
    // The first flag drops saving and the second drops closing. With both set only saving goes and
    // the close button stays, as the second case shows.
    const struct {
        ProtokollKnoepfe knoepfe;
        std::vector<WORD> shown;
    } cases[] = {{{true, false}, {kSchliessen, kDrucken}},
                 {{true, true}, {kSchliessen, kDrucken}},
                 {{false, true}, {kSpeichern, kDrucken}}};
    for (const auto& c : cases) {
        qvx::ScriptDialog("ProtoDlg", [&c](qvx::DlgDriver& v) { EXPECT_EQ(v.toolbarCommands(), c.shown); });
        EXPECT_EQ(ZeigeProtokoll(window(), kText, "Protokoll", "", c.knoepfe), 0) << "closed by the window";
    }
}

TEST_F(ProtocolViewer, SavingOverAFileAsksFirst)
{
    const std::string file = (std::filesystem::path(company_->folder()) / "protokoll.txt").string();
    ASSERT_TRUE(qvx::WriteFileAtomically(file, std::string("alt")));
    // Each save command uses up one picked file and one answer, in the order queued: the first
    // save meets IDNO, the second IDYES.
    qvx::HeadlessFiles().pick(file);
    qvx::HeadlessFiles().pick(file);
    qvx::HeadlessMessages().answer(IDNO);
    qvx::HeadlessMessages().answer(IDYES);
    qvx::ScriptDialog("ProtoDlg", [&file](qvx::DlgDriver& v) {
        EXPECT_TRUE(v.command(kSpeichern)) << v.error();
        // This has to be read between the two saves; after the dialog the second one has already
        // replaced "alt".
        EXPECT_EQ(qvx::ReadWholeFile(file).value_or(""), "alt") << "kept after no";
        EXPECT_TRUE(v.command(kSpeichern)) << v.error();
        EXPECT_TRUE(v.command(kSchliessen)) << v.error();
    });
    EXPECT_EQ(ZeigeProtokoll(window(), kText, "Protokoll"), 1);
    const auto requests = qvx::HeadlessFiles().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].title, "Protokoll-Datei speichern");
    EXPECT_EQ(requests[0].name, "*.TXT");
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 2u);
    EXPECT_EQ(qvx::HeadlessMessages().shown()[0].plain, "Die Datei existiert bereits!\n Soll sie überschrieben werden?");
    EXPECT_EQ(qvx::ReadWholeFile(file).value_or(""), kText) << "replaced after yes";
}

}  // namespace
}  // namespace zvkdlg::viewer_test
