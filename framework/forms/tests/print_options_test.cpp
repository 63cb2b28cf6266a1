/*
 * Follows a print job from its stored options to the finished sheets. A factory replaces the
 * printer by a recording device, so the DoPrint tests can check pages, paper sources and the way a
 * document ends. Other tests save options and load them into a new job, and drive the states
 * behind the print dialog and the preview without a window. The device factory and the headless
 * message, file and progress objects are shared by the process, so tests reset them around their
 * use.
 */
#include <gtest/gtest.h>

#include "forms/attributes.h"
#include "forms/preview_state.h"
#include "forms/print_job.h"
#include "forms/print_options.h"
#include "forms/qvxform.h"
#include "forms/recording.h"
#include "forms/tests/sample_job.h"
#include "utils/codepage.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"

using namespace qvx::forms;
using qvx::forms::testing::MakeSampleJob;

namespace {

// What a printer was asked to do; the devices outlive no job, the log does.
struct DeviceLog {
    std::vector<int> pages;    // page index of every sheet
    std::vector<int> sources;  // paper source of every sheet
    bool started = false, ended = false, aborted = false;
    // Set by a test, not by the device: while it is true, startPage returns no painter.
    bool failPage = false;
};

struct RecordingDevice : PrintDevice {
    // Each new device clears the log, so it describes the latest job only. failPage is carried
    // over, because a test sets it before DoPrint creates the device. Inside the body, log is the
    // parameter, which refers to the same object as the member.
    explicit RecordingDevice(DeviceLog& log) : log(log) { log = DeviceLog{{}, {}, false, false, false, log.failPage}; }
    DeviceLog& log;
    RecordingPainter painter;

    // Assigns and returns in one step: the flag is set and the call reports success.
    bool startDoc(const std::string&) override { return log.started = true; }
    FormPainter* startPage(int source) override
    {
        if (log.failPage) return nullptr;
        log.sources.push_back(source);
        return &painter;
    }
    bool endPage() override
    {
        // The page number comes from what was painted, not from what was asked for. The painter
        // must have begun a page by now, as back() needs an entry.
        log.pages.push_back(painter.pages.back().index);
        return true;
    }
    bool endDoc() override { return log.ended = true; }
    void abortDoc() override { log.aborted = true; }
};

// Writes each sheet as page, dot, copy and a space, with pages counted from 1. Two pages with two
// collated copies read "1.1 2.1 1.2 2.2 ", including the space at the end.
std::string sheets(const std::vector<PrintSheet>& list)
{
    std::string out;
    for (const PrintSheet& s : list) out += std::to_string(s.page + 1) + "." + std::to_string(s.copy) + " ";
    return out;
}

class PrintOptions : public ::testing::Test {
protected:
    // Lives as long as the test, so a job created later in the same test finds what an earlier one
    // saved.
    qvx::forms::testing::OwnSettings settings;
    std::string name = "Testformular Optionen";
};

}  // namespace

TEST(PrintSequence, CopiesAndRanges)
{
    auto job = MakeSampleJob(3);
    // Pages are given from 0, and a last page of -1 means up to the end. Without collating, the
    // copies of a page follow each other directly. A first page behind the last gives no sheets,
    // while 0 copies still gives one.
    struct Case {
        int first, last, copies;
        bool collate;
        const char* expected;
    } cases[] = {
        {0, 1, 3, false, "1.1 1.2 1.3 2.1 2.2 2.3 "},
        {0, 1, 2, true, "1.1 2.1 1.2 2.2 "},
        {0, -1, 1, false, "1.1 2.1 3.1 "},
        {1, 1, 1, false, "2.1 "},
        {2, 1, 1, false, ""},
        {0, 0, 0, false, "1.1 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheets(PrintSequence(job.get(), c.first, c.last, c.copies, c.collate)), c.expected)
            << c.first << ".." << c.last << " x" << c.copies;
}

TEST(DoPrint, SecondPageBinSuppressedOutputAndCancel)
{
    auto job = MakeSampleJob(3);
    DeviceLog log;
    int made = 0;
    // The lambda refers to locals of this test, so the factory must be taken out again before the
    // test returns.
    SetPrintDeviceFactory([&](HFORM, const std::string&) {
        ++made;
        return std::make_unique<RecordingDevice>(log);
    });
    job->Printer.SecondBinFlag = 1;
    job->Printer.SecondBin = 4;
    EXPECT_EQ(DoPrint(job.get(), 0, -1), 1);
    EXPECT_EQ(log.pages, (std::vector<int>{0, 1, 2}));
    // The second bin applies from the second sheet on; the first keeps -1.
    EXPECT_EQ(log.sources, (std::vector<int>{-1, 4, 4}));
    EXPECT_TRUE(log.ended);

    // A range that is empty still makes a document, without pages.
    EXPECT_EQ(DoPrint(job.get(), 2, 1), 1);
    // The log was cleared by the new device, so the empty page list belongs to this call and is
    // not left over from the three pages before.
    EXPECT_TRUE(log.started && log.ended && log.pages.empty());

    // The cancel button of the progress window drops the document.
    qvx::HeadlessProgress().cancelAfter(1);
    EXPECT_EQ(DoPrint(job.get(), 0, -1), 0);
    EXPECT_TRUE(log.aborted);
    // The count is left open on purpose: the job must stop before its last page, but the exact
    // point is not laid down.
    EXPECT_LT(log.pages.size(), 3u);
    // Without this the next job would be cancelled as well and the failing page would go untested.
    qvx::HeadlessProgress().reset();

    // A failing page ends the job as failed.
    log.failPage = true;
    EXPECT_EQ(DoPrint(job.get(), 0, -1), 0);
    EXPECT_TRUE(log.aborted);

    // Output suppressed by the open options: success, no device made.
    made = 0;
    job->SuppressOutput = 1;
    EXPECT_EQ(DoPrint(job.get(), 0, -1), 1);
    EXPECT_EQ(made, 0);
    SetPrintDeviceFactory(nullptr);
}

TEST(DoPrint, PrintToFileAsksForTheFileAndCancelPrintsNothing)
{
    auto job = MakeSampleJob(1);
    int made = 0;
    std::string path;
    DeviceLog log;
    SetPrintDeviceFactory([&](HFORM, const std::string& p) {
        ++made;
        path = p;
        return std::make_unique<RecordingDevice>(log);
    });
    job->PrintToFile = 1;
    qvx::HeadlessFiles().reset();
    // The user closes the file dialog: the job reports 0, and no device may have been made by
    // then.
    qvx::HeadlessFiles().cancel();
    EXPECT_EQ(DoPrint(job.get(), 0, -1), 0);
    EXPECT_EQ(made, 0);

    const std::string dir = std::string(std::getenv("KONTORA_TEST_TMP") ? std::getenv("KONTORA_TEST_TMP") : "/tmp");
    // Chosen without an extension, to see that one is added.
    qvx::HeadlessFiles().pick(dir + "/druckdatei");
    EXPECT_EQ(DoPrint(job.get(), 0, -1), 1);
    // Still 1 after two calls, as the cancelled one made no device.
    EXPECT_EQ(made, 1);
    // The device writes beside the chosen file; ".pdf" was added.
    EXPECT_EQ(path.rfind(dir + "/druckdatei.pdf.tmp-", 0), 0u) << path;
    // Both calls asked for a file, the cancelled one included.
    ASSERT_EQ(qvx::HeadlessFiles().requests().size(), 2u);
    EXPECT_EQ(qvx::HeadlessFiles().requests()[1].title, "Druckdatei");
    std::remove((dir + "/druckdatei.pdf").c_str());
    SetPrintDeviceFactory(nullptr);
}

TEST_F(PrintOptions, NeverPrintedFormHasTheDefaults)
{
    auto job = MakeSampleJob(1);
    // Nothing is stored under this name, and that counts as success: the job gets the defaults
    // instead of an error.
    EXPECT_EQ(OptionsLoadCommon(job.get(), name), 1);
    EXPECT_EQ(job->Preview, 1);
    EXPECT_EQ(job->PrintGraphics, 1);
    EXPECT_EQ(job->Copies, 1);
    EXPECT_EQ(job->Printer.SecondBinFlag, 0);
    EXPECT_EQ(job->Printer.Device, "");
}

TEST_F(PrintOptions, SavedOptionsAreFoundByTheNextJob)
{
    {
        // This job is gone before the second one is made, so what the second finds can only come
        // from the settings.
        auto job = MakeSampleJob(1);
        job->Copies = 3;
        job->Preview = 0;
        job->PrintToFile = 1;
        job->Printer.Device = "Buchhaltung";
        job->Printer.Orientation = 2;
        job->Printer.SecondBinFlag = 1;
        job->Printer.SecondBin = 2;
        FormOptionsSetRand(job.get(), 10, 20, 15, 5);
        ASSERT_EQ(FormOptionsSetFontStr(job.get(), 2, "Times New Roman;120;700;1;0"), 1);
        int right = 0;
        // A caller passes null for the margins it does not want.
        FormOptionsGetRand(job.get(), nullptr, nullptr, nullptr, &right);
        EXPECT_EQ(right, 5);
        ASSERT_EQ(SaveFormOptions(job.get(), name), 1);
    }
    auto job = MakeSampleJob(1);
    ASSERT_EQ(OptionsLoadCommon(job.get(), name), 1);
    EXPECT_EQ(job->Copies, 3);
    EXPECT_EQ(job->Preview, 0);
    EXPECT_EQ(job->PrintToFile, 1);
    EXPECT_EQ(job->Printer.Device, "Buchhaltung");
    EXPECT_EQ(job->Printer.Orientation, 2);
    EXPECT_EQ(job->Printer.SecondBin, 2);
    int m[4];
    FormOptionsGetRand(job.get(), &m[0], &m[1], &m[2], &m[3]);
    // The right margin was 5 in the job that set it but is 0 in the one that loaded the options;
    // the other three come back as saved.
    EXPECT_EQ(std::vector<int>(m, m + 4), (std::vector<int>{10, 20, 15, 0}));
    char font[80];
    ASSERT_EQ(FormOptionsGetFontStr(job.get(), 2, font, sizeof font), 1);
    EXPECT_STREQ(font, "Times New Roman;120;700;1;0");
}

TEST_F(PrintOptions, BadTextsAndSlotsAreRefused)
{
    auto job = MakeSampleJob(1);
    // Slot 5 is refused for its number alone, as the text is well formed. The next call has a
    // valid slot and a text without its separators.
    EXPECT_EQ(FormOptionsSetFontStr(job.get(), 5, "Arial;80;400;0;0"), 0);
    EXPECT_EQ(FormOptionsSetFontStr(job.get(), 1, "Arial 8"), 0);
    EXPECT_EQ(FormOptionsSetPrinterStr(job.get(), "Drucker;;;0|quer"), 0);
    // After the refused text a valid one is accepted, and it reads back exactly as it was set.
    ASSERT_EQ(FormOptionsSetPrinterStr(job.get(), "Lager;;;0|2;9;7"), 1);
    char text[80];
    ASSERT_EQ(FormOptionsGetPrinterStr(job.get(), text, sizeof text), 1);
    EXPECT_STREQ(text, "Lager;;;0|2;9;7");

    const std::string key = FormOptionsKey(name);
    // Written past the setter, which might not let such a text through. Unlike a missing entry, a
    // damaged one makes the load return 0.
    WriteSetting(job.get(), key.c_str(), "Ränder", "10;kaputt", 12, 1, 0);
    EXPECT_EQ(OptionsLoadCommon(job.get(), name), 0);
}

TEST(PrintDialogState, FileAndWordExcludeEachOther)
{
    auto job = MakeSampleJob(1);
    PrintDialogState s = PrintDialogStateOf(job.get(), FORMOPEN_WORDALLOWED);
    EXPECT_EQ(s.caption, "Probedruck drucken");
    // Choosing the file locks Word; choosing Word then takes the file choice back and locks that
    // in turn.
    s.setToFile(true);
    EXPECT_FALSE(s.wordEnabled());
    s.setWord(true);
    EXPECT_FALSE(s.toFile);
    EXPECT_FALSE(s.fileEnabled());
    s.franking = true;
    EXPECT_FALSE(s.wordEnabled());
    // Cleared again so that the Word choice made above counts when the state is applied.
    s.franking = false;
    // Applied as 1, since a job prints at least one copy.
    s.copies = 0;
    ApplyPrintDialogState(job.get(), s);
    EXPECT_EQ(job->WordExport, 1);
    EXPECT_EQ(job->PrintToFile, 0);
    EXPECT_EQ(job->Copies, 1);

    // Without Word allowed and with print to file forbidden neither sticks.
    PrintDialogState none = PrintDialogStateOf(job.get(), FORMOPEN_NOPRINTFILE);
    // Set directly, past the setters, so it is ApplyPrintDialogState itself that has to drop both
    // choices.
    none.word = none.toFile = true;
    ApplyPrintDialogState(job.get(), none);
    EXPECT_EQ(job->WordExport, 0);
    EXPECT_EQ(job->PrintToFile, 0);
}

TEST(Preview, NavigationZoomAndChecks)
{
    auto job = MakeSampleJob(3);
    PreviewNavigator nav(job.get());
    EXPECT_EQ(nav.statusText(), " Seite 1      1/3");
    EXPECT_FALSE(nav.previous());
    EXPECT_TRUE(nav.last());
    EXPECT_FALSE(nav.next());
    EXPECT_EQ(nav.page(), 2);
    EXPECT_FALSE(nav.goTo(4));
    // goTo counts from 1 like the status text, page() and PageIndex from 0; going to 2 therefore
    // leaves index 1.
    EXPECT_TRUE(nav.goTo(2));
    EXPECT_EQ(job->PageIndex, 1);

    EXPECT_EQ(nav.zoom(), 1);
    EXPECT_TRUE(nav.zoomIn());
    EXPECT_TRUE(nav.zoomIn());
    // Starting from level 1, two steps reach 3, the highest. toggleZoom goes from there to 0, the
    // whole page, and then to 1, not back to 3.
    EXPECT_FALSE(nav.zoomIn());
    nav.toggleZoom();
    EXPECT_EQ(nav.zoom(), 0);
    nav.toggleZoom();
    EXPECT_EQ(nav.zoom(), 1);

    EXPECT_EQ(GoToPageError(3, 3), "");
    EXPECT_EQ(GoToPageError(0, 3), "Der Wert für die Zielseite liegt\nnicht im zulässigen Bereich [1-3]!");
    EXPECT_EQ(PageRangeError(2, 2, 3), "");
    // Refused because the first page lies behind the last; the next range fails because page 4 of
    // 3 does not exist.
    EXPECT_NE(PageRangeError(3, 2, 3), "");
    EXPECT_NE(PageRangeError(1, 4, 3), "");

    // A4 in a 800 x 600 view: the whole page fits; enlarged levels grow.
    const PreviewSize whole = PreviewPageSize(0, 800, 600, 2100, 2970);
    EXPECT_LE(whole.height, 600);
    // Paper is measured in tenths of a millimetre. A width of 420 matches a height of 594, as 594
    // * 2100 / 2970 = 420; using all 600 would give 424.
    EXPECT_EQ(whole.width, 420);
    EXPECT_GT(PreviewPageSize(1, 800, 600, 2100, 2970).width, whole.width);
    EXPECT_GE(PreviewPageSize(3, 800, 600, 2100, 2970).width, PreviewPageSize(2, 800, 600, 2100, 2970).width);
}

TEST(Preview, PlacementRoundTripAndEmptyMeansMaximised)
{
    qvx::forms::testing::OwnSettings settings;
    auto job = MakeSampleJob(1);
    // An empty text is stored, which is not the same as a missing entry, and it must be read as
    // maximised.
    WriteSetting(job.get(), "Setup", "QVXPreview", "", 12, 1, 0);
    EXPECT_TRUE(LoadPreviewPlacement(job.get()).maximised);
    // The values are zoom, maximised, left, top, right and bottom.
    SavePreviewPlacement(job.get(), {2, false, 10, 20, 610, 420});
    const PreviewPlacement p = LoadPreviewPlacement(job.get());
    EXPECT_FALSE(p.maximised);
    EXPECT_EQ(p.right, 610);
    EXPECT_EQ(p.zoom, 2);
}

TEST(FormDesigner, StartsWithAnArgumentListAndReportsAMissingProgram)
{
    qvx::forms::testing::OwnSettings settings;
    auto job = MakeSampleJob(1);
    // Quotes, blanks and a semicolon show that the text stays one argument, joined to "-u", and is
    // not split or read by a shell. The second text becomes an argument of its own after "-KTR".
    job->DesignerText[0] = "Anna \"B\"; rm -rf ~";
    job->DesignerText[1] = "Vorgabe";
    const DesignerStart start = DesignerCommand(job.get());
    EXPECT_EQ(start.arguments, (std::vector<std::string>{"-registry", "-uAnna \"B\"; rm -rf ~", "-KTR", "Vorgabe"}));
    // Relies on no designer being installed where the tests run. The start then returns 0 and
    // tells the user once.
    EXPECT_FALSE(DesignerAvailable(job.get(), "Rechnung"));
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(StartFormDesigner(job.get(), "Rechnung"), 0);
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_NE(qvx::HeadlessMessages().shown()[0].plain.find("Formulargestalters"), std::string::npos);
}

TEST(PrintDialogState, VariantListOfTheLibraries)
{
    auto job = MakeSampleJob(1);
    job->GlobalPath = TEST_FORM_LIBRARY;
    job->FormName = "Brief";
    PrintDialogState s = PrintDialogStateOf(job.get(), 0);
    // The original form is always offered first, so "Export" is entry 1.
    ASSERT_EQ(s.variants.size(), 2u);
    EXPECT_EQ(s.variants[0].label, "(Originalformular)");
    EXPECT_EQ(s.variants[1].name, "Export");
    EXPECT_EQ(s.variant, 0);
    s.variant = 1;
    ApplyPrintDialogState(job.get(), s);
    EXPECT_EQ(job->VariantName, "Export");
    // Choosing an entry sets three fields together: the name, OrigVariant 0 because it is not the
    // original, and GlobVariant 1. The last check reads them back to the same entry.
    EXPECT_EQ(job->OrigVariant, 0);
    EXPECT_EQ(job->GlobVariant, 1);
    EXPECT_EQ(PrintDialogStateOf(job.get(), 0).variant, 1);
}

// A form whose page carries a postage imprint is printed, never filed or
// exported, and is refused when the caller switched franking off.
TEST(PrintDialogState, FrankingVariantAllowsNeitherFileNorWord)
{
    // The plain letter is the control: the same steps must leave it free to be filed, exported and
    // printed.
    for (const char* name : {"Brief", "Frankierbrief"}) {
        auto job = MakeSampleJob(1);
        job->GlobalPath = TEST_FORM_LIBRARY;
        ASSERT_EQ(FormOpen(job.get(), nullptr, name, 0), 1) << name;
        const bool franking = std::string(name) == "Frankierbrief";
        PrintDialogState s = PrintDialogStateOf(job.get(), FORMOPEN_WORDALLOWED);
        EXPECT_EQ(s.franking, franking) << name;
        EXPECT_EQ(s.fileEnabled(), !franking) << name;
        EXPECT_EQ(s.wordEnabled(), !franking) << name;

        qvx::HeadlessMessages().reset();
        // The attribute is set for both forms, but only the one with the imprint is refused, with
        // a single message.
        SetAttribute(job.get(), "FRANKIERCOM:Disable", "true");
        EXPECT_EQ(_FormPrintEx(job.get()), franking ? 0 : 1) << name;
        EXPECT_EQ(qvx::HeadlessMessages().shown().size(), franking ? 1u : 0u) << name;
    }
}

// The variant the user chose in the print dialog is the one the next
// opening of the form loads.
TEST_F(PrintOptions, StoredVariantIsLoadedWhenTheFormOpens)
{
    // Gives the greeting, the first field of block 4, converted to UTF-8 for comparison. A form
    // without that block gives an empty string.
    auto gruss = [](HFORM form) {
        const int index = FindBlockIndex(form, 4);
        return index < 0 ? std::string() : qvx::cp1252ToUtf8(BlockFields(form->Blocks[index])[0].extraRaw());
    };
    auto job = MakeSampleJob(1);
    job->GlobalPath = TEST_FORM_LIBRARY;
    ASSERT_EQ(FormOpen(job.get(), nullptr, "Brief", 0), 1);
    EXPECT_EQ(gruss(job.get()), "Mit freundlichen Grüßen");
    job->VariantName = "Export";
    job->OrigVariant = 0;
    // Saved under the form's own name, since FormOpen is expected to look the options up by it.
    ASSERT_EQ(SaveFormOptions(job.get(), "Brief"), 1);

    auto next = MakeSampleJob(1);
    next->GlobalPath = TEST_FORM_LIBRARY;
    // The new job names no variant. The stored one has to be read before the blocks are chosen, or
    // the greeting would still be that of the original form.
    ASSERT_EQ(FormOpen(next.get(), nullptr, "Brief", 0), 1);
    EXPECT_EQ(next->VariantName, "Export");
    EXPECT_EQ(gruss(next.get()), "Beste Grüße");
}
