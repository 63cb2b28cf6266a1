// The fax, mail, Word export and franking routes of a job, on small jobs
// written straight into the spool.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "forms/attributes.h"
#include "forms/debug_log.h"
#include "forms/fax.h"
#include "forms/franking.h"
#include "forms/job_folder.h"
#include "forms/mail.h"
#include "forms/output.h"
#include "forms/page_file.h"
#include "forms/print_job.h"
#include "forms/printer.h"
#include "forms/qvxform.h"
#include "forms/recording.h"
#include "forms/spool.h"
#include "forms/tests/sample_job.h"
#include "forms/word_export.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/values.h"

using namespace qvx::forms;
using qvx::RunProgram;
namespace fs = std::filesystem;

namespace {

// A file that is missing or unreadable reads as an empty text, so a route that wrote nothing fails
// its test as a difference in content.
std::string readFile(const fs::path& p) { return qvx::ReadWholeFile(p.string()).value_or(""); }

// Makes a fresh folder under KONTORA_TEST_TMP, or under the system's temporary folder when that
// variable is unset or empty. The name "send" gives a folder "send-" plus six characters picked by
// mkdtemp. An empty path reports failure, and the caller removes the folder when done.
fs::path makeTempDir(const char* name)
{
    const char* base = std::getenv("KONTORA_TEST_TMP");
    fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(root);
    // mkdtemp writes the picked characters over the six X in place, so the pattern has to be a
    // string of its own that can be changed and that lives until the path is copied from it.
    std::string pattern = (root / (std::string(name) + "-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? fs::path(made) : fs::path();
}

// A PDF writer of the tests: a "%PDF-" file naming the pages it holds.
class TestPdf : public PdfOutput {
public:
    // Names every page of the spool as often as there are copies, page by page: two pages in two
    // copies give 1, 1, 2, 2. The mail test compares an attachment with this text byte for byte,
    // so a change of the format here has to be made there too.
    bool writePdf(HFORM form, const std::string& path, int copies) override
    {
        std::string pdf = "%PDF-1.4\n";
        for (int page = 0; page < SpoolPageCount(form); ++page)
            for (int c = 0; c < copies; ++c) pdf += "% page " + std::to_string(page + 1) + "\n";
        pdf += "%%EOF\n";
        return qvx::WriteFileAtomically(path, pdf);
    }
};

// Gives the tests one style to vary. The height comes from 12 * 300 / 72 = 50, and the Word export
// shows the same size as \fs24, which counts half points. Callers change single members of the
// returned text before they write it.
SpoolText textAt(int x, int y, const std::string& text, int weight = 400)
{
    SpoolText t;
    t.x = x, t.y = y, t.width = 1500;
    t.fontIndex = 5;  // own font
    t.font.height = -50;  // 12 pt at 300 dpi
    t.font.weight = weight;
    t.font.setFace("Arial");
    t.baseline = 40;
    t.text = text;
    return t;
}

// A job whose pages hold the texts given (one vector per page), a line, a
// frame and a filled area without border on the first page, and the page
// number as system field 0.
struct SpoolJob : ::testing::Test {
    // Owned by the fixture from SetUp to TearDown. A test that puts another job in its place must
    // end the old one first, since TearDown ends just the one that is here then.
    HFORM form = nullptr;
    // Registered by address with SetPdfOutput, so TearDown has to take it out again before the
    // fixture goes away.
    TestPdf pdf;
    fs::path dir;

    void SetUp() override
    {
        form = FormInit(nullptr, "Test");
        ASSERT_NE(form, nullptr);
        dir = makeTempDir("send");
        ASSERT_FALSE(dir.empty());
        // Settings of this process alone: test programs running beside it
        // neither write into its debug log nor see its folders.
        qvx::SetSettingsPath((dir / "settings.ini").string());
        SetPdfOutput(&pdf);
        // The recorded messages belong to the process and not to the job. Tests count them, so
        // each test has to start from none.
        qvx::HeadlessMessages().reset();
    }
    // Undoes SetUp. The writer is unregistered while it still exists, the job ends while the
    // settings still point into the folder, and the folder goes last, when no setting names a file
    // in it.
    void TearDown() override
    {
        SetPdfOutput(nullptr);
        FormExit(form);
        qvx::SetSettingsPath("");
        fs::remove_all(dir);
    }

    // Writes and ends the whole job, so it is called once for a job, after anything else the test
    // wants on the first page. It returns nothing because the ASSERT macros need that; a failed
    // one leaves this function but not the test that called it.
    void spool(const std::vector<std::vector<std::string>>& pages)
    {
        for (std::size_t p = 0; p < pages.size(); ++p) {
            if (p > 0) {
                ASSERT_TRUE(SpoolNewPage(form));
            }
            // Raised before each text is written: the first text of a page lies at 200, the second
            // at 300.
            int y = 100;
            for (const std::string& text : pages[p]) ASSERT_TRUE(SpoolWriteText(form, textAt(200, y += 100, text)));
            // The page number is written with an empty text and a reference to system field 0. The
            // replay puts in the value of the field, and because this is the last text of the
            // page, allText() ends with it.
            SpoolText number = textAt(1800, 100, "");
            number.sysRef = 0;
            ASSERT_TRUE(SpoolWriteText(form, number));
            // Just the first page carries shapes. With one text given it holds five items: the
            // text, the page number, the line and two frames. The tests of the page file and of
            // the Word export count on this.
            if (p == 0) {
                ASSERT_TRUE(SpoolWriteLine(form, SpoolLine{200, 900, 1000, 0, 0, 1, 2, 0}));
                ASSERT_TRUE(SpoolWriteFrame(form, SpoolFrame{200, 1000, 1200, 1200, 0, 3, 0, 1, 0, 0, 0}));
                ASSERT_TRUE(SpoolWriteFrame(form, SpoolFrame{200, 1300, 1200, 1400, 5, 0, 0, 0, 0xFF, 0, 0}));
            }
        }
        ASSERT_TRUE(SpoolEnd(form));
        // Counted from zero: three pages give 2.
        form->LastPageIndex = static_cast<int>(pages.size()) - 1;
        // Set after the pages are written, which is early enough because the field is looked up at
        // the replay. The value is the same on each page, so pages one and three both show "7".
        form->SysFields[0] = "7";
    }

    // The plain texts of the messages shown since the last reset, oldest first, so that back() is
    // the answer to the call just made.
    std::vector<std::string> messages()
    {
        std::vector<std::string> out;
        for (const auto& s : qvx::HeadlessMessages().shown()) out.push_back(s.plain);
        return out;
    }
};

// Puts several messages into one text, for the output of a failed check and for a search that does
// not depend on which message came last.
std::string joined(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts) out += t + "\n";
    return out;
}

// Points the debug log to a file for the lifetime of the object.
struct DebugLogTo {
    // The file name is kept as a setting, so the object must be made after the fixture has set the
    // path of the settings file. As a local of the test body it is also gone again before TearDown
    // changes that path.
    explicit DebugLogTo(const fs::path& file)
    {
        RegistrySetValue(nullptr, "Shared Tools\\QVXForm.dll\\Debug", "File", file.string().c_str(), QVT_TEXT, 1);
    }
    ~DebugLogTo() { RegistrySetValue(nullptr, "Shared Tools\\QVXForm.dll\\Debug", "File", nullptr, QVT_TEXT, 1); }
};

}  // namespace

// ------------------------------------------------------------------ spool

// A text in the style of the text before it on the page is spooled short:
// texts of the same style and texts whose every member but the escape flag
// changes, a form font between own fonts, a system field, and a page whose
// first text equals the last of the page before (a replay starts at its
// page, so that text is written whole again).
TEST_F(SpoolJob, TextsReplayWithEveryMemberAsWritten)
{
    // The form font has to be in place before the replay, which looks it up by its index. Index 2
    // stands for it in the texts below, index 5 for a font the text brings along.
    form->Fonts[2].logFont.height = -70;
    form->Fonts[2].logFont.setFace("Courier New");
    form->SysFields[0] = "7";
    SpoolText first = textAt(200, 100, "Konto");
    first.color = 0x112233, first.fontSize = 120;
    first.source = {3, kDataField, 17, "tJouKonto"};
    // Differs from the text before it in nothing but the words, the case in which a short record
    // has the least to say.
    SpoolText sameButText = first;
    sameButText.text = "Gegenkonto";
    // Changes number, sign and size of the members at once, so a member left out of the short
    // record would show up with the value of the text before. The large y still has to fit an int
    // after the replay has added the baseline and the top offset.
    SpoolText allDiffer{-5, 2000000000, 1400, -1, 1, TF_RIGHT, FS_ITALIC, 0xFFFFFFFF, -40, 2, {}, 90, false,
                        {-1, kText, -1, ""}, "Fest"};
    SpoolText otherFont = textAt(300, 100, "Fett", 700);
    otherFont.font.setFace("Times New Roman");
    // Keeps the style of the first text but has no words of its own; the replay must show "7" for
    // it.
    SpoolText systemField = first;
    systemField.sysRef = 0, systemField.text = "";
    // Follows allDiffer on the second page with the same form font, style and colour, while place,
    // width, flags, source and words are new.
    SpoolText sameStyle = allDiffer;  // in a form font
    sameStyle.x = 900, sameStyle.y = 300, sameStyle.width = 700, sameStyle.textFlags = 0;
    sameStyle.source = {4, kText, 12, "tJouText"};
    sameStyle.text = "Buchung";
    // Page one ends with the text that page two begins with. If the writer shortened that record
    // against the page before, a replay that starts at page two would have nothing to complete it
    // from.
    const std::vector<std::vector<SpoolText>> pages = {{first, sameButText, allDiffer, otherFont, first},
                                                       {first, systemField, allDiffer, sameStyle}};
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) {
            ASSERT_TRUE(SpoolNewPage(form));
        }
        for (const SpoolText& t : pages[p]) ASSERT_TRUE(SpoolWriteText(form, t));
    }
    ASSERT_TRUE(SpoolEnd(form));

    // The second page is replayed first, so it has to be read without anything remembered from
    // page one.
    for (int p : {1, 0}) {
        SCOPED_TRACE(p);
        form->PageIndex = p;
        RecordingPainter painter;
        ASSERT_TRUE(ReplayPage(form, painter));
        // Just the text items, in the order they were drawn, which lets them be compared one to
        // one with the texts written.
        const std::vector<const RecordedItem*> texts = painter.pages.back().texts();
        const std::vector<SpoolText>& written = pages[static_cast<std::size_t>(p)];
        ASSERT_EQ(texts.size(), written.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(i);
            const SpoolText& w = written[i];
            const RecordedItem& r = *texts[i];
            // The system field is the one text whose words come from the job and not from the
            // spool record.
            EXPECT_EQ(r.text, w.sysRef == 0 ? "7" : w.text);
            EXPECT_EQ(r.fieldX, w.x);
            EXPECT_EQ(r.fieldWidth, w.width);
            // y1 is the baseline on the page: a text written at y 100 with baseline 40 is expected
            // at 140 plus the top offset of the job.
            EXPECT_EQ(r.y1, w.y + w.baseline + form->TopOffset);
            EXPECT_EQ(r.color, w.color);
            // The expected font is built the way a replay has to find it: first the job's font for
            // index 2 or the text's own font, then the style flags on top. For allDiffer that is
            // Courier New made italic.
            EXPECT_EQ(r.font, StyledFont(w.fontIndex == 2 ? form->Fonts[2].logFont : w.font, w.fontStyle));
            EXPECT_EQ(r.source.blockId, w.source.blockId);
            EXPECT_EQ(r.source.kind, w.source.kind);
            EXPECT_EQ(r.source.fieldId, w.source.fieldId);
            EXPECT_EQ(r.source.fieldName, w.source.fieldName);
        }
    }
}

// A text in a form font keeps no font of its own in the spool: the replay
// takes the job's font, and the records after it still read whole.
TEST_F(SpoolJob, TextsInFormFontsAndOwnFontsReplayWithTheirFonts)
{
    form->Fonts[2].logFont.height = -70;
    form->Fonts[2].logFont.setFace("Courier New");
    SpoolText inForm = textAt(200, 100, "Formschrift");
    inForm.fontIndex = 2;
    inForm.font = qvx::LogFont{};  // not written, not read
    ASSERT_TRUE(SpoolWriteText(form, inForm));
    ASSERT_TRUE(SpoolWriteText(form, textAt(200, 200, "Eigene Schrift", 700)));
    ASSERT_TRUE(SpoolWriteText(form, inForm));
    ASSERT_TRUE(SpoolEnd(form));

    RecordingPainter painter;
    ASSERT_TRUE(ReplayPage(form, painter));
    const std::vector<const RecordedItem*> texts = painter.pages.back().texts();
    ASSERT_EQ(texts.size(), 3u);
    // The third text comes after one with its own font. It reads right only if the reader has
    // skipped exactly the bytes of that font, which the records in form fonts do not have.
    for (std::size_t i : {0u, 2u}) {
        EXPECT_EQ(texts[i]->text, "Formschrift");
        EXPECT_EQ(texts[i]->font, form->Fonts[2].logFont);
    }
    EXPECT_EQ(texts[1]->text, "Eigene Schrift");
    EXPECT_EQ(texts[1]->font.face(), "Arial");
    EXPECT_EQ(texts[1]->font.weight, 700);
}

// Ended pages go to the file in chunks: pages written before and after a
// chunk, and a replay while the job is still being written, read whole.
TEST_F(SpoolJob, PagesAcrossWriteChunksReplayInAnyOrder)
{
    // Each page takes a little more than 20000 bytes, so kSpoolChunk / 20000 of them fill about
    // one chunk. Were the chunk 1000000 bytes, this would be 3 * 50 + 7 = 157 pages: three full
    // chunks and a rest.
    const int pages = 3 * static_cast<int>(kSpoolChunk / 20000) + 7;
    auto pageText = [](int p) {
        // The letter changes from page to page, so bytes from a neighbouring page are noticed.
        // Pages 26 apart share the letter and are told apart by the number in front.
        return "Seite " + std::to_string(p) + std::string(20000, static_cast<char>('a' + p % 26));
    };
    // Reports a failed replay or a wrong count of texts as a text of its own. An ASSERT cannot be
    // used in a lambda that returns a value, and the text shows up in the comparison that fails.
    auto replayed = [&](int p) {
        form->PageIndex = p;
        RecordingPainter painter;
        if (!ReplayPage(form, painter)) return std::string("(nicht gelesen)");
        const std::vector<const RecordedItem*> texts = painter.pages.back().texts();
        return texts.size() == 1 ? texts[0]->text : std::string("(") + std::to_string(texts.size()) + " Texte)";
    };
    for (int p = 0; p < pages; ++p) {
        if (p > 0) {
            ASSERT_TRUE(SpoolNewPage(form));
        }
        ASSERT_TRUE(SpoolWriteText(form, textAt(200, 100, pageText(p))));
        // Reads a page from far back while the current page is still open. The pages written
        // afterwards must come out right too, so the read may not disturb the place where the
        // writer goes on.
        if (p == pages / 2) {
            EXPECT_EQ(replayed(1), pageText(1));
        }
    }
    ASSERT_TRUE(SpoolEnd(form));
    ASSERT_EQ(SpoolPageCount(form), pages);
    // Jumps between the end, the start and the pages around the replay in the middle, so no page
    // can lean on the one read before it.
    for (int p : {pages - 1, 0, pages / 2, pages / 2 + 1, 1, pages - 2}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(replayed(p), pageText(p));
    }
}

// ------------------------------------------------------------------ fax

TEST_F(SpoolJob, FaxRoutesAreSetDetectedAndCleared)
{
    // The columns follow the order in which FormSetFaxModuleEx takes them. A known F code or a B
    // code with its A code is taken; F and B together are refused, and so is 0x46.
    struct Case {
        int f, b, a, result;
    } cases[] = {{0x45, 0, 0, 1}, {0x49, 0, 0, 1}, {0, 0x48, 0x47, 1}, {0, kFaxPageFile, 0x4A, 1},
                 {0x4B, 0, 0, 1}, {0x44, 0, 0, 1}, {0x45, 0x48, 0, 0},  {0x46, 0, 0, 0}};
    for (const Case& c : cases) {
        // Puts both codes into one number for the output: the row with 0x45 and 0x48 shows as 69 *
        // 1000 + 72 = 69072.
        SCOPED_TRACE(c.f * 1000 + c.b);
        EXPECT_EQ(FormSetFaxModuleEx(form, 0, c.f, c.b, c.a), c.result);
        EXPECT_EQ(form->FaxEnabled, c.result);
        // The refused rows come after accepted ones, so a zero here shows that a refusal also
        // clears the route set before it, rather than leaving it in force.
        EXPECT_EQ(form->FaxCodeF, c.result ? c.f : 0);
    }
    EXPECT_EQ(FormSetFaxModule(form, 0, 0x49), 1);
    EXPECT_EQ(form->FaxCodeB, 0);

    // The route is found from the driver's name or from the port: here the driver decides, in the
    // next call the port "rfax" does although the driver is a plain one. Each call replaces the
    // route of the call before, and a printer that matches neither ends with no route.
    DetectFaxRoute(form, "WINFAX", "LPT1:");
    EXPECT_EQ(form->FaxCodeB, 0x48);
    EXPECT_EQ(form->FaxCodeA, 0x47);
    DetectFaxRoute(form, "Generic Laser", "rfax");
    EXPECT_EQ(form->FaxCodeF, 0x44);
    DetectFaxRoute(form, "Microsoft Fax Driver", "");
    EXPECT_TRUE(FaxUsesPageFile(form));
    DetectFaxRoute(form, "Generic Laser", "usb://laser");
    EXPECT_EQ(form->FaxEnabled, 0);
    EXPECT_FALSE(FaxUsesPageFile(form));
}

// Checks the words and places of the control texts for each F code, then how they are drawn. The
// fax attributes are set once and the route is changed around them.
TEST_F(SpoolJob, FaxControlTextsPerProgram)
{
    FormSetFaxAttributes(form, "0221 4711", "Müller GmbH");
    // A text that begins with "@@@" is taken as an extra line, without the three signs. Number and
    // recipient from the call before stay as they were, as the expected texts below show.
    FormSetFaxAttributes(form, "@@@Betreff: Angebot", nullptr);
    // Each control text is expected as its y and its words. The lines are stepped by 100 without
    // gaps: 0x49 and 0x4B have no line for the recipient, so the extra line moves up from 300 to
    // 200.
    struct Case {
        int f;
        std::string texts;
    } cases[] = {
        {0x44, "100 <tofaxnum:0221 4711>\n200 <toname:Müller GmbH>\n300 Betreff: Angebot\n"},
        {0x45, "100 @@NUMMER 0221 4711@@\n200 @@REFERENZ Müller GmbH@@\n300 Betreff: Angebot\n"},
        {0x49, "100 @FAXNR@0221 4711\n200 Betreff: Angebot\n"},
        {0x4B, "100 \"+FAX:0221 4711\"\n200 Betreff: Angebot\n"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(FormSetFaxModule(form, 0, c.f), 1);
        std::string got;
        for (const FaxControlText& t : FaxControlTexts(form)) got += std::to_string(t.y) + " " + t.text + "\n";
        EXPECT_EQ(got, c.texts) << c.f;
    }
    // FRITZ!fax without a number: only the extra line; a route without F
    // draws nothing.
    FormSetFaxModule(form, 0, 0x49);
    // The extra line is not touched by emptying number and recipient; it alone is left.
    FormSetFaxAttributes(form, "", "");
    EXPECT_EQ(FaxControlTexts(form).size(), 1u);
    FormSetFaxModuleEx(form, 0, 0, 0x48, 0x47);
    EXPECT_TRUE(FaxControlTexts(form).empty());

    // Drawn white, bottom-aligned at their y.
    FormSetFaxModule(form, 0, 0x49);
    FormSetFaxAttributes(form, "0221 4711", "");
    RecordingPainter rec;
    rec.beginPage(0);
    DrawFaxControlTexts(form, rec);
    rec.endPage();
    // The number and the extra line, which has been kept through all the changes of route above.
    ASSERT_EQ(rec.pages[0].items.size(), 2u);
    const RecordedItem& first = rec.pages[0].items[0];
    EXPECT_EQ(first.text, "@FAXNR@0221 4711");
    EXPECT_EQ(first.color, rgb(255, 255, 255));
    // y1 is the baseline, so the lower edge of the text is y1 plus the descent of its font. It has
    // to meet the 100 that FaxControlTexts gives the first line.
    EXPECT_EQ(first.y1 + rec.metrics(first.font).descent, 100);
}

// Sends one job twice and reads back what lies in the spool folder. The three files of a fax
// belong together by their name without extension, which SendFax also hands back through the
// FaxJob.
TEST_F(SpoolJob, FaxWritesPdfPageFileAndDescriptionIntoTheSpoolFolder)
{
    spool({{"Seite eins: Grüße"}, {"Seite zwei"}, {"Seite drei {Ende}"}});
    // The line break in the recipient must come out as a blank: the description has one
    // "key=value" a line, and a break kept as it is would start another line.
    FormSetFaxAttributes(form, "0221 4711", "Müller\nGmbH");
    FaxSettings settings{(dir / "ausgang").string()};
    fs::create_directories(settings.spoolFolder);
    FaxJob job;
    // The last page -1 stands for the end of the job: from 0 to -1 takes in all three pages here.
    ASSERT_EQ(SendFax(form, settings, 0, -1, &job), 1) << joined(messages());

    std::string pageFile = readFile(job.pageFile);
    ASSERT_GE(pageFile.size(), 4u);
    // The file begins with the count of pages in four bytes, lowest first: 3 is 03 00 00 00. The
    // length has to be given because a literal would otherwise end at its first zero byte.
    EXPECT_EQ(pageFile.substr(0, 4), std::string("\x03\x00\x00\x00", 4));
    std::optional<PageFile> pages = ReadPageFile(job.pageFile);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->pages.size(), 3u);
    EXPECT_EQ(pages->dpiX, RecordingPainter::kDpi);
    EXPECT_EQ(pages->pages[0].allText(), "Seite eins: Grüße\n7");  // the page number as printed
    EXPECT_EQ(pages->pages[2].allText(), "Seite drei {Ende}\n7");
    EXPECT_EQ(pages->pages[0].items.size(), 5u);  // two texts, the line, the frame and the fill

    EXPECT_EQ(readFile(job.pdf).substr(0, 5), "%PDF-");
    EXPECT_EQ(readFile(job.description), "Faxnummer=0221 4711\nEmpfaenger=Müller GmbH\n");
    // Only the job's three files remain: no working folder, no fixed names.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(settings.spoolFolder)) {
        ++files;
        // The entries come in no fixed order, so each is compared by its stem and not by its
        // place.
        EXPECT_EQ(entry.path().stem(), fs::path(job.pdf).stem());
    }
    EXPECT_EQ(files, 3);

    // A second fax of the same job gets names of its own; a range.
    FaxJob second;
    // Both ends of the range count, from zero: 1 to 1 is the second page alone.
    ASSERT_EQ(SendFax(form, settings, 1, 1, &second), 1);
    EXPECT_NE(second.pdf, job.pdf);
    EXPECT_EQ(ReadPageFile(second.pageFile)->pages.size(), 1u);
}

// Takes away one precondition of SendFax after the other and checks the message and that no file
// is left behind.
TEST_F(SpoolJob, FaxIsRefusedWithoutFolderOrPdfWriterAndLeavesNothing)
{
    spool({{"Text"}});
    EXPECT_EQ(SendFax(form, FaxSettings{}, 0, -1), 0);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("kein Faxausgang eingerichtet"), std::string::npos);

    SetPdfOutput(nullptr);
    EXPECT_EQ(SendFax(form, FaxSettings{dir.string()}, 0, -1), 0);
    EXPECT_NE(messages().back().find("PDF-Ausgabe"), std::string::npos);
    // The folder also holds the test's settings file once a setting is written. This check
    // therefore needs a test that has not written any setting up to here.
    EXPECT_TRUE(fs::is_empty(dir));

    // An empty range writes no page file.
    SetPdfOutput(&pdf);
    // The first page lies after the last, so there is nothing to send although folder and writer
    // are in order.
    EXPECT_EQ(SendFax(form, FaxSettings{dir.string()}, 3, 2), 0);
    EXPECT_TRUE(fs::is_empty(dir));
}

// Needs no job, so it works without the fixture and makes and removes its folder itself. Each case
// has to end in an empty result.
TEST(PageFile, DamagedFilesAreRefused)
{
    fs::path dir = makeTempDir("pagefile");
    // Three pages announced, one present; a page size beyond the file.
    for (std::string bytes : {std::string("\x03\x00\x00\x00\x14\x00\x00\x00", 8) + std::string(20, '\0'),
                              std::string("\x01\x00\x00\x00\xff\xff\xff\x7f", 8), std::string("\x01", 1)}) {
        // The case with one page has a size of 0x14 = 20 and exactly 20 bytes after it, so reading
        // fails at the second page and not before. The next case claims 2147483647 bytes in a file
        // of 8. The last is shorter than the four bytes of the page count.
        qvx::WriteFileAtomically((dir / "x.qdp").string(), bytes);
        EXPECT_FALSE(ReadPageFile((dir / "x.qdp").string()));
    }
    fs::remove_all(dir);
}

// ------------------------------------------------------------------ mail

namespace {

// Parses an .eml with Python's email package and prints what a mail
// program would show, one "key=value" a line.
const char* kParseEml = R"(
import email, sys
from email import policy
msg = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=policy.default)
out = []
out.append('subject=' + msg['subject'])
def addresses(name):
    return ','.join(a.addr_spec for a in msg[name].addresses) if msg[name] else ''
out.append('to=' + addresses('to'))
out.append('cc=' + addresses('cc'))
out.append('bcc=' + str(msg['bcc']))
out.append('defects=' + str(len(msg.defects)))
for part in msg.walk():
    if part.get_content_maintype() == 'multipart':
        continue
    if part.get_filename():
        data = part.get_payload(decode=True)
        out.append('attachment=' + part.get_filename() + ';' + part.get_content_type() + ';' + data[:5].decode())
        open(sys.argv[2] + '.bin', 'wb').write(data)
    else:
        out.append('text=' + part.get_content().replace('\r\n', '|').replace('\n', '|'))
open(sys.argv[2], 'w', encoding='utf-8').write('\n'.join(out) + '\n')
)";

}  // namespace

// Sets the mail up through job attributes, lets MailJob write the file and has Python's email
// package read it back, so that the check does not rest on the code that wrote it. The script
// takes the .eml and the name for its result, and puts the attachment beside that with ".bin"
// added.
TEST_F(SpoolJob, MailWithoutServerWritesAnEmlWithThePdf)
{
    if (RunProgram("python3", {"-c", "import email"}) != 0) GTEST_SKIP() << "python3 is not installed";
    spool({{"Rechnung"}, {"Seite 2"}});
    // The form's name becomes the name of the attachment, here with a blank and umlauts that have
    // to survive the encoding in the header.
    form->FormName = "Rechnung Größe";
    // Addresses are separated by semicolons and must arrive as two recipients.
    SetAttribute(form, "EMAIL:To", "anna@example.org; bob@example.org");
    SetAttribute(form, "EMAIL:Cc", "chef@example.org");
    SetAttribute(form, "EMAIL:Bcc", "archiv@example.org");
    SetAttribute(form, "EMAIL:Subject", "Ihre Rechnung über 1.234,56 € – Größe XL, sehr lang damit mehrere Wörter kodiert werden müssen");
    // The line with a lone dot has to stay as it is in the file. Doubling dots belongs to the talk
    // with an SMTP server, which does not take place here.
    SetAttribute(form, "EMAIL:Text", "Guten Tag,\nanbei die Rechnung.\n.\nGrüße");
    MailSettings settings;
    settings.emlFolder = (dir / "mails").string();
    MailResult result;
    ASSERT_EQ(MailJob(form, settings, 2, &result), 1) << result.error;
    ASSERT_FALSE(result.emlPath.empty());
    // The message may hold personal data, so other users of the machine must not be able to read
    // it.
    EXPECT_EQ(fs::status(result.emlPath).permissions() & fs::perms::others_read, fs::perms::none);

    fs::path parsed = dir / "parsed.txt";
    ASSERT_EQ(RunProgram("python3", {"-c", kParseEml, result.emlPath, parsed.string()}), 0);
    std::string p = readFile(parsed);
    EXPECT_NE(p.find("subject=Ihre Rechnung über 1.234,56 € – Größe XL, sehr lang damit mehrere Wörter kodiert "
                     "werden müssen\n"),
              std::string::npos)
        << p;
    EXPECT_NE(p.find("to=anna@example.org,bob@example.org\n"), std::string::npos) << p;
    EXPECT_NE(p.find("cc=chef@example.org\n"), std::string::npos) << p;
    EXPECT_NE(p.find("bcc=None\n"), std::string::npos) << p;  // never written into the message
    EXPECT_NE(p.find("defects=0\n"), std::string::npos) << p;
    EXPECT_NE(p.find("text=Guten Tag,|anbei die Rechnung.|.|Grüße"), std::string::npos) << p;
    EXPECT_NE(p.find("attachment=Rechnung Größe.pdf;application/pdf;%PDF-"), std::string::npos) << p;
    // The attachment arrives byte for byte: two copies of each page.
    EXPECT_EQ(readFile(parsed.string() + ".bin"), "%PDF-1.4\n% page 1\n% page 1\n% page 2\n% page 2\n%%EOF\n");
}

// Covers what has to stop a mail before anything is written: addresses that are not plain ones,
// and no PDF writer.
TEST_F(SpoolJob, MailRefusesBadAddressesAndMissingPdfWriter)
{
    spool({{"Text"}});
    MailSettings settings;
    settings.emlFolder = (dir / "mails").string();
    // A line break that would begin another header, a name without "@", an address in angle
    // brackets, and one each without the part before and after the "@".
    for (const char* bad : {"anna@example.org\r\nBcc: evil@example.org", "anna", "<anna@example.org>", "@example.org",
                            "anna@"}) {
        SetAttribute(form, "EMAIL:To", bad);
        MailResult r;
        EXPECT_EQ(MailJob(form, settings, 1, &r), 0) << bad;
        EXPECT_NE(r.error.find("ist ungültig"), std::string::npos) << bad;
    }
    // The folder may have been made by then, but it must not contain a message.
    EXPECT_FALSE(fs::exists(settings.emlFolder) && !fs::is_empty(settings.emlFolder));
    // A subject cannot add headers either.
    MailMessage m;
    m.from = "a@example.org";
    m.subject = "Hallo\r\nBcc: evil@example.org";
    std::string mime = BuildMimeMessage(m);
    // The words may remain in the subject; what must not come about is a new line that begins with
    // "Bcc:".
    EXPECT_EQ(mime.find("\r\nBcc:"), std::string::npos);

    // With a good address the missing writer is the one reason left for MailJob to refuse.
    SetAttribute(form, "EMAIL:To", "anna@example.org");
    SetPdfOutput(nullptr);
    MailResult r;
    EXPECT_EQ(MailJob(form, settings, 1, &r), 0);
    EXPECT_NE(messages().back().find("PDF-Ausgabe"), std::string::npos);
}

namespace {

// A one-connection SMTP server on loopback that records what it was sent;
// with a certificate and key it offers STARTTLS.
class FakeSmtp {
public:
    // Port 0 lets the system pick a free one, which getsockname then tells, so tests running side
    // by side do not collide. The socket already listens when the thread starts; a client that
    // connects at once waits in the queue until serve() accepts it.
    explicit FakeSmtp(std::string rcptReply = "250 OK", std::string cert = {}, std::string key = {})
        : rcptReply_(std::move(rcptReply)), cert_(std::move(cert)), key_(std::move(key))
    {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 1);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // Shutting the socket down ends an accept that is still waiting, so a test whose client never
    // connected can finish. Only then is the thread joined, since it uses the members of this
    // object.
    ~FakeSmtp()
    {
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        if (thread_.joinable()) thread_.join();
    }
    // Waits for the end of the session. After that the thread no longer writes commands, data and
    // tls, and they can be read without a lock. It needs a client that has connected, as accept
    // itself has no time limit.
    void wait()
    {
        if (thread_.joinable()) thread_.join();
    }

    int port = 0;
    bool tls = false;  // the session switched to TLS
    // The lines of the client in order, without their line ends. The lines of the message after
    // DATA go into data instead.
    std::vector<std::string> commands;
    // The message as it came over the line, with its line ends but without the closing lone dot.
    // Doubled dots are left doubled so that a test can see them.
    std::string data;

private:
    // Handles one session from greeting to QUIT on the thread of its own. The same loop serves
    // both plain and encrypted sessions, because say and line look at ssl each time.
    void serve()
    {
        int fd = ::accept(listen_, nullptr, nullptr);
        if (fd < 0) return;
        // A client that falls silent for ten seconds ends the session, and with it the wait for
        // the thread.
        timeval tv{10, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        SSL_CTX* ctx = nullptr;
        SSL* ssl = nullptr;
        // Goes through TLS as soon as ssl is set, so whatever must still be sent in plain text has
        // to be said before that.
        auto say = [&](const std::string& s) {
            std::string l = s + "\r\n";
            if (ssl) SSL_write(ssl, l.data(), static_cast<int>(l.size()));
            else qvx::writeAll(fd, l);
        };
        std::string buffer;
        // Hands out one line and keeps the rest in the buffer: if two commands arrive in one read,
        // the second is returned by the next call without reading again. It gives false when the
        // client has closed, an error occurs or the time is up.
        auto line = [&](std::string& out) {
            for (;;) {
                std::size_t end = buffer.find("\r\n");
                if (end != std::string::npos) {
                    out = buffer.substr(0, end);
                    buffer.erase(0, end + 2);
                    return true;
                }
                char chunk[4096];
                ssize_t n = ssl ? SSL_read(ssl, chunk, sizeof chunk) : ::recv(fd, chunk, sizeof chunk, 0);
                if (n <= 0) return false;
                buffer.append(chunk, static_cast<std::size_t>(n));
            }
        };
        say("220 fake ESMTP");
        std::string l;
        while (line(l)) {
            commands.push_back(l);
            if (l.rfind("EHLO", 0) == 0) {
                say("250-fake");
                // Offered before the switch to TLS and not again after it, when the client sends
                // its second EHLO.
                if (!cert_.empty() && !ssl) say("250-STARTTLS");
                say("250 AUTH PLAIN");
            } else if (l == "STARTTLS") {
                // The client begins the handshake after this answer, so it has to go out while ssl
                // is still null.
                say("220 Go ahead");
                ctx = SSL_CTX_new(TLS_server_method());
                SSL_CTX_use_certificate_file(ctx, cert_.c_str(), SSL_FILETYPE_PEM);
                SSL_CTX_use_PrivateKey_file(ctx, key_.c_str(), SSL_FILETYPE_PEM);
                ssl = SSL_new(ctx);
                SSL_set_fd(ssl, fd);
                // A handshake the client breaks off, for instance because it does not accept the
                // certificate, ends the session here with tls still false.
                if (SSL_accept(ssl) != 1) break;
                tls = true;
            } else if (l.rfind("AUTH PLAIN ", 0) == 0) {
                say("235 Accepted");
            } else if (l.rfind("RCPT", 0) == 0) {
                // The answer given to the constructor, the same for each recipient; "550 ..."
                // plays a server that knows none of them.
                say(rcptReply_);
            } else if (l == "DATA") {
                say("354 Go on");
                while (line(l) && l != ".") data += l + "\r\n";
                say("250 Queued");
            } else if (l == "QUIT") {
                say("221 Bye");
                break;
            } else {
                // Also answers MAIL FROM, which needs no handling of its own.
                say("250 OK");
            }
        }
        // The session is freed before its context. SSL_set_fd leaves the socket with the caller,
        // so it is closed separately below.
        if (ssl) SSL_free(ssl);
        if (ctx) SSL_CTX_free(ctx);
        ::close(fd);
    }

    std::string rcptReply_, cert_, key_;
    int listen_ = -1;
    std::thread thread_;
};

// One visible and one blind recipient, a subject with umlauts, and lines that begin with one and
// with two dots: the cases in which envelope and message, or text and transfer, differ.
MailMessage smallMessage(const fs::path& attachment)
{
    MailMessage m;
    m.from = "buchhaltung@example.org";
    m.to = {"anna@example.org"};
    m.bcc = {"archiv@example.org"};
    m.subject = "Grüße";
    m.text = ".Zeile mit Punkt\n..zwei";
    m.attachmentPath = attachment.string();
    return m;
}

// A folder with an attachment "a.pdf" and a password file "pw" of the mode.
fs::path smtpFolder(mode_t passwordMode)
{
    fs::path dir = makeTempDir("smtp");
    qvx::WriteFileAtomically((dir / "a.pdf").string(), std::string("%PDF-1.4\n"));
    // The file ends with a line break that is not part of the password: the login expected in the
    // test has "geheim" without it. The mode is set afterwards, since the tests need it exact
    // whatever the write has chosen.
    qvx::WriteFileAtomically((dir / "pw").string(), std::string("geheim\n"));
    ::chmod((dir / "pw").c_str(), passwordMode);
    return dir;
}

// Connects by address. The TLS test has to replace the host by "localhost", the name its
// certificate is made for, and adds the file of the authority itself.
MailSettings serverSettings(const FakeSmtp& server, const std::string& user = {}, const fs::path& password = {})
{
    MailSettings s;
    s.host = "127.0.0.1";
    s.port = server.port;
    s.user = user;
    s.passwordFile = password.string();
    return s;
}

}  // namespace

TEST(Smtp, SendsThroughTheServerWithLoginAndDotStuffing)
{
    fs::path dir = smtpFolder(0600);
    FakeSmtp server;
    MailResult r = SendMail(smallMessage(dir / "a.pdf"), serverSettings(server, "buchhaltung", dir / "pw"));
    // The commands and the data are complete only when the session has ended.
    server.wait();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.emlPath.empty());

    // AUTH PLAIN sends a zero byte, the user, a zero byte and the password: 1 + 11 + 1 + 6 = 19
    // bytes. The length is spelled out because the text begins with a zero byte.
    std::string token = Base64(std::string("\0buchhaltung\0geheim", 19), false);
    // The blind recipient is named to the server like the other one, while the check further down
    // makes sure that the message does not mention him.
    std::vector<std::string> expected = {"EHLO localhost", "AUTH PLAIN " + token,
                                         "MAIL FROM:<buchhaltung@example.org>", "RCPT TO:<anna@example.org>",
                                         "RCPT TO:<archiv@example.org>", "DATA", "QUIT"};
    EXPECT_EQ(server.commands, expected);
    // The server undoes nothing: lines of the message that begin with a dot
    // arrive doubled, and no line is a lone dot.
    EXPECT_EQ(server.data.find("\r\n.\r\n"), std::string::npos);
    EXPECT_NE(server.data.find("Subject: =?UTF-8?B?"), std::string::npos);
    EXPECT_EQ(server.data.find("Bcc"), std::string::npos);
    fs::remove_all(dir);
}

// Three reasons to fail, each in a block of its own so that a server is shut down before the next
// begins. The password file is readable for all from the start, which matters in the second block
// alone.
TEST(Smtp, RefusalsOfServerAndPasswordFile)
{
    fs::path dir = smtpFolder(0644);
    {
        FakeSmtp server("550 No such user");
        MailResult r = SendMail(smallMessage(dir / "a.pdf"), serverSettings(server));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("Empfänger"), std::string::npos) << r.error;
        // The server's own words have to reach the user beside the German explanation.
        EXPECT_NE(r.error.find("550 No such user"), std::string::npos) << r.error;
    }
    {
        // A password file others can read is not used.
        FakeSmtp server;
        MailResult r = SendMail(smallMessage(dir / "a.pdf"), serverSettings(server, "buchhaltung", dir / "pw"));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("chmod 600"), std::string::npos) << r.error;
        for (const std::string& c : server.commands) EXPECT_EQ(c.rfind("AUTH", 0), std::string::npos);
    }
    {
        // Nobody listening.
        MailSettings s;
        s.host = "127.0.0.1";
        // Port 1 stands for a port without a server; the connection itself has to fail.
        s.port = 1;
        MailResult r = SendMail(smallMessage(dir / "a.pdf"), s);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("Keine Verbindung"), std::string::npos) << r.error;
    }
    fs::remove_all(dir);
}

// ------------------------------------------------------------------ Word export

namespace {

// Leads the document folder into the test's own folder and catches the documents that would be
// opened, so an export neither touches the user's files nor starts a program.
struct WordExportJob : SpoolJob {
    std::vector<std::string> opened;
    fs::path docs;
    std::string savedDocs;

    void SetUp() override
    {
        // Comes first because it makes the folder the paths below are built from. The document
        // folder itself is not created here; a test that wants files in it does so.
        SpoolJob::SetUp();
        docs = dir / "Dokumente";
        if (const char* d = std::getenv("XDG_DOCUMENTS_DIR")) savedDocs = d;
        setenv("XDG_DOCUMENTS_DIR", docs.c_str(), 1);
        SetDocumentOpener([this](const std::string& path) {
            opened.push_back(path);
            return true;
        });
    }
    void TearDown() override
    {
        // The opener holds a pointer to this fixture and must be gone before it. The base class
        // comes last, as it removes the folder.
        SetDocumentOpener(nullptr);
        // An empty value and an unset variable are treated alike: both end as unset.
        if (savedDocs.empty()) unsetenv("XDG_DOCUMENTS_DIR");
        else setenv("XDG_DOCUMENTS_DIR", savedDocs.c_str(), 1);
        SpoolJob::TearDown();
    }
};

// Goes on one character after each hit, so hits that overlap count too: "aa" is found twice in
// "aaa".
std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

// Checks the RTF text first, without any other program, and then lets LibreOffice turn it into a
// PDF whose text is read back. Where a program is missing, the checks before that point have still
// been made.
TEST_F(WordExportJob, RtfOpensInLibreOfficeWithTheUmlauts)
{
    // Backslash and braces are control signs in RTF and have to be escaped; the Greek word goes
    // beyond the umlauts of a western code page.
    spool({{"Grüße aus Köln", "Pfad C:\\Daten\\{Mandant}"}, {"Straße 5 – Ωμέγα"}});
    SetAttribute(form, "Line:Name", "AL");
    std::string target = (dir / "export.rtf").string();
    SetAttribute(form, "RTF:FileName", target.c_str());
    ASSERT_EQ(ExportWord(form), 1) << joined(messages());
    std::string rtf = readFile(target);
    // A break stands between pages and not after the last: two pages need one.
    EXPECT_EQ(count(rtf, "\\page\\par"), 1u);
    EXPECT_EQ(count(rtf, "\\shp{"), 2u);  // the line and the frame; the fill without border is left out
    EXPECT_EQ(rtf.find("\\family"), std::string::npos);
    for (unsigned char c : rtf) ASSERT_LT(c, 0x80);  // everything escaped
    EXPECT_NE(rtf.find("Pfad C:\\\\Daten\\\\\\{Mandant\\}"), std::string::npos);

    if (RunProgram("soffice", {"--version"}) != 0) GTEST_SKIP() << "soffice is not installed";
    // The profile in the test's folder keeps this run apart from a LibreOffice the user has open,
    // and the time limit keeps one that hangs from holding up the tests.
    ASSERT_EQ(RunProgram("timeout", {"300", "soffice", "-env:UserInstallation=file://" + (dir / "profile").string(),
                                     "--headless", "--convert-to", "pdf", "--outdir", dir.string(), target}),
              0);
    fs::path pdfFile = dir / "export.pdf";
    ASSERT_TRUE(fs::exists(pdfFile));
    // Other exit codes than -1 do not matter here, since the call just has to show that the
    // program can be started.
    if (RunProgram("pdftotext", {"-v"}) == -1) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(RunProgram("pdftotext", {"-enc", "UTF-8", pdfFile.string(), (dir / "export.txt").string()}), 0);
    std::string text = readFile(dir / "export.txt");
    EXPECT_NE(text.find("Grüße aus Köln"), std::string::npos) << text;
    EXPECT_NE(text.find("Pfad C:\\Daten\\{Mandant}"), std::string::npos) << text;
    EXPECT_NE(text.find("Straße 5 – Ωμέγα"), std::string::npos) << text;
    // pdftotext ends each page with a form feed, the last one too.
    EXPECT_EQ(count(text, "\f"), 2u) << text;  // two pages
}

// Goes through the ways the target is chosen on one job. Attributes set for one case stay for the
// next, so the order of the cases matters.
TEST_F(WordExportJob, TargetsNamesAndRefusals)
{
    spool({{"Eine Seite"}});
    // The document folder: the first free name of the number.
    SetAttribute(form, "Line:Name", "NL");
    SetAttribute(form, "NL:DocNumber", "4711");
    fs::create_directories(docs);
    // With 4711.doc and 4711_001.doc taken, the next name tried is 4711_002.doc.
    for (const char* taken : {"4711.doc", "4711_001.doc"}) qvx::WriteFileAtomically((docs / taken).string(), "alt");
    std::string written;
    ASSERT_EQ(ExportWord(form, &written), 1);
    EXPECT_EQ(written, (docs / "4711_002.doc").string());
    // The finished document is handed to the opener once, under the name that was reported.
    EXPECT_EQ(opened, std::vector<std::string>{written});
    EXPECT_EQ(readFile(docs / "4711.doc"), "alt");
    EXPECT_EQ(readFile(written).find("\\page"), std::string::npos);  // one page, no page break

    // A number that is no plain file name, a line longer than two letters.
    for (const char* number : {"../4711", "a/b", ".."}) {
        SetAttribute(form, "NL:DocNumber", number);
        EXPECT_EQ(ExportWord(form), 0) << number;
        EXPECT_NE(messages().back().find("kein gültiger Dateiname"), std::string::npos);
    }
    SetAttribute(form, "Line:Name", "NLX");
    EXPECT_EQ(ExportWord(form), 0);

    // An existing file: overwritten only when the user says yes.
    SetAttribute(form, "Line:Name", "AL");
    std::string target = (dir / "vorhanden.rtf").string();
    SetAttribute(form, "RTF:FileName", target.c_str());
    qvx::WriteFileAtomically(target, "alt");
    // The answer is laid ready before the call, because the question is asked and answered inside
    // ExportWord.
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(ExportWord(form), 0);
    EXPECT_EQ(readFile(target), "alt");
    EXPECT_NE(messages().back().find("existiert bereits"), std::string::npos);
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(ExportWord(form), 1);
    EXPECT_EQ(readFile(target).substr(0, 6), "{\\rtf1");

    // A target that cannot be written keeps the old file and says so.
    SetAttribute(form, "RTF:FileName", (dir / "fehlt" / "x.rtf").c_str());
    EXPECT_EQ(ExportWord(form), 0);
    EXPECT_NE(messages().back().find("kann nicht geschrieben werden"), std::string::npos);

    // Suppressed output writes nothing and counts as done.
    form->SuppressOutput = 1;
    SetAttribute(form, "RTF:FileName", (dir / "nie.rtf").c_str());
    EXPECT_EQ(ExportWord(form), 1);
    EXPECT_FALSE(fs::exists(dir / "nie.rtf"));
}

TEST_F(WordExportJob, BoldOnlyFromWeight700AndMailedWhenAsked)
{
    // A weight of 600 is below the limit and gives no \b. The other text has weight 400 and
    // becomes bold through its style flag.
    SpoolText semi = textAt(100, 100, "Halbfett", 600);
    SpoolText bold = textAt(100, 300, "Fett", 400);
    bold.fontStyle = FS_BOLD;
    ASSERT_TRUE(SpoolWriteText(form, semi));
    ASSERT_TRUE(SpoolWriteText(form, bold));
    ASSERT_TRUE(SpoolEnd(form));
    std::string rtf = JobAsRtf(form);
    EXPECT_NE(rtf.find("\\fs24 Halbfett}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\fs24\\b Fett}"), std::string::npos) << rtf;

    // "RTF:EMAIL": the file goes into a mail as well.
    if (RunProgram("python3", {"-c", "import email"}) != 0) GTEST_SKIP() << "python3 is not installed";
    fs::path mails = dir / "mails";
    // With no server set up, this setting makes the mail a file the test can read.
    RegistrySetValue(nullptr, "Formular\\Mail", "EmlFolder", mails.c_str(), QVT_TEXT, 1);
    SetAttribute(form, "Line:Name", "AL");
    SetAttribute(form, "RTF:FileName", (dir / "brief.rtf").c_str());
    SetAttribute(form, "RTF:EMAIL", "true");
    SetAttribute(form, "EMAIL:To", "anna@example.org");
    EXPECT_EQ(ExportWord(form), 1);
    RegistrySetValue(nullptr, "Formular\\Mail", "EmlFolder", nullptr, QVT_TEXT, 1);
    ASSERT_TRUE(fs::exists(mails));
    // The folder is new and one mail was sent, so the first entry is that mail.
    fs::path eml = fs::directory_iterator(mails)->path();
    ASSERT_EQ(RunProgram("python3", {"-c", kParseEml, eml.string(), (dir / "parsed.txt").string()}), 0);
    // The script prints the first five bytes of the attachment, which are enough to tell RTF from
    // the PDF of an ordinary mail.
    EXPECT_NE(readFile(dir / "parsed.txt").find("attachment=brief.rtf;application/rtf;{\\rtf"), std::string::npos);
}

// ------------------------------------------------------------------ franking

namespace {

// A service without a network whose behaviour is set from outside. The state lies outside the
// object because the object is handed over to the code under test, while the test still has to
// change and read the state.
struct FakeFranking : FrankingService {
    struct State {
        // Reachable is what generate() returns and failed is asked for separately, so a test can
        // play a service that never answered as well as one that answered with a refusal.
        bool installed = true, templateRun = true, failed = false, reachable = true;
        int copies = 1, generated = 0;
        std::map<RecipientField, std::string> recipient;
        std::string product;
    };
    explicit FakeFranking(State* s) : s_(s) {}
    bool installed() const override { return s_->installed; }
    void setRecipient(RecipientField f, const std::string& text) override { s_->recipient[f] = text; }
    bool templateRun() const override { return s_->templateRun; }
    void setTemplateRun(bool on) override { s_->templateRun = on; }
    int copyCount() const override { return s_->copies; }
    void setCopyCount(int c) override { s_->copies = c; }
    bool failed() const override { return s_->failed; }
    void setPrice(float) override {}
    void setDate(double) override {}
    void setProductText(const std::string& t) override { s_->product = t; }
    // Counts the attempt before it gives the result, so a purchase that fails is counted as well.
    bool generate(int, float, double, bool) override { return ++s_->generated, s_->reachable; }
    bool draw(FormPainter&, int, int, int, int) override { return true; }
    // Not owned; it points to the member of the fixture, which outlives the service.
    State* s_;
};

struct FrankingJob : SpoolJob {
    FakeFranking::State state;
    // Counts how often the factory was called, which shows whether a service is kept or made anew.
    int created = 0;
    void SetUp() override
    {
        SpoolJob::SetUp();
        // The factory and the dialog stand in for the real service and its choice of a product.
        // Both are hooks of the process, so TearDown has to take them back; the factory also holds
        // a pointer to this fixture.
        SetFrankingFactory([this] {
            ++created;
            return std::make_unique<FakeFranking>(&state);
        });
        SetFrankingProductDialog([](HFORM) { return FrankingProduct{1, 0.95f, 46000, "Standardbrief"}; });
    }
    void TearDown() override
    {
        SetFrankingFactory(nullptr);
        SetFrankingProductDialog(nullptr);
        // Set by single tests and not by SetUp, but cleared here so that no test has to think of
        // it.
        SetPrinterDetailsLookup(nullptr);
        SpoolJob::TearDown();
    }
};

}  // namespace

// Each PrinterInfo keeps what it found out about the service. A change of the service is therefore
// tried with a new PrinterInfo, a change of the attribute with the old one.
TEST_F(FrankingJob, AvailabilityFollowsServiceAndDisableAttribute)
{
    PrinterInfo info(form);
    EXPECT_EQ(AttributeValue(form, "FRANKIERCOM:Disable"), "false");
    EXPECT_TRUE(info.frankingAvailable());
    EXPECT_TRUE(info.frankingAvailable());
    EXPECT_EQ(created, 1);  // once per job
    // The value counts in capitals too, and it takes effect on a service that has already been
    // found.
    SetAttribute(form, "FRANKIERCOM:Disable", "TRUE");
    EXPECT_FALSE(info.frankingAvailable());
    SetAttribute(form, "FRANKIERCOM:Disable", "false");
    EXPECT_FALSE(info.frankingAvailable());  // not created again
    EXPECT_EQ(created, 1);

    state.installed = false;
    PrinterInfo notInstalled(form);
    EXPECT_FALSE(notInstalled.frankingAvailable());
    SetFrankingFactory(nullptr);
    PrinterInfo none(form);
    EXPECT_FALSE(none.frankingAvailable());
}

TEST_F(FrankingJob, RecipientHandOverAndDisabledVariant)
{
    PrinterInfo info(form);
    SetAttribute(form, "FRANKIERCOM:Name1", "Müller GmbH");
    SetAttribute(form, "FRANKIERCOM:Street", "Hauptstraße 1");
    SetAttribute(form, "FRANKIERCOM:ZIP", "50667");
    // Four attributes are set and three arrive: the long city is left out altogether, not cut
    // short.
    SetAttribute(form, "FRANKIERCOM:City", std::string(300, 'x').c_str());  // too long: not set
    EXPECT_EQ(info.beforeOutput(), 1);
    EXPECT_EQ(state.recipient.size(), 3u);
    EXPECT_EQ(state.recipient[RecipientField::Street], "Hauptstraße 1");

    // Franking switched off: a normal variant prints without a word, one
    // with an imprint field is refused.
    SetAttribute(form, "FRANKIERCOM:Disable", "true");
    EXPECT_EQ(info.beforeOutput(), 1);
    EXPECT_TRUE(messages().empty());
    info.setFrankingVariant(true);
    EXPECT_EQ(info.beforeOutput(), 0);
    // Exactly one message also shows that the two calls before it were silent.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("Formularvariante mit FrankierComintegration"), std::string::npos);
}

// Walks through the order of a franked print: ask for one copy, choose the product, buy the
// imprint, leave the template mode, print, go back to it. A step that fails has to stop the print,
// which the counter shows.
TEST_F(FrankingJob, PrintAsksForOneCopyBuysTheImprintAndSwitchesTemplateMode)
{
    int prints = 0;
    bool templateDuringPrint = true;
    // Notes the template mode at the moment of printing, since it is switched back before
    // printWithFranking returns.
    auto print = [&] {
        ++prints;
        templateDuringPrint = state.templateRun;
        return 1;
    };
    PrinterInfo info(form);
    info.setFrankingMode(true);
    // The job and the service each have their own count of copies; both are raised so that the
    // question has to come.
    form->Copies = 3;
    state.copies = 3;
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(info.printWithFranking(print), 0);
    EXPECT_EQ(prints, 0);
    EXPECT_NE(messages().back().find("keine Kopien"), std::string::npos);

    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(info.printWithFranking(print), 1);
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(form->Copies, 1);
    EXPECT_EQ(state.generated, 1);
    EXPECT_EQ(state.product, "Standardbrief");
    EXPECT_FALSE(templateDuringPrint);
    EXPECT_TRUE(state.templateRun);

    // A refused purchase prints nothing, nor does one the service never
    // answered, nor a cancelled product dialog.
    state.copies = 1;
    state.reachable = false;
    EXPECT_EQ(info.printWithFranking(print), 0);
    state.reachable = true;
    state.failed = true;
    EXPECT_EQ(info.printWithFranking(print), 0);
    state.failed = false;
    SetFrankingProductDialog(nullptr);
    EXPECT_EQ(info.printWithFranking(print), 0);
    EXPECT_NE(messages().back().find("Produktauswahl des Frankierdienstes"), std::string::npos);
    EXPECT_EQ(prints, 1);

    // Without a franking service an imprint is refused, other jobs print.
    SetFrankingFactory(nullptr);
    PrinterInfo none(form);
    // Prints although there is no service, because this job has no imprint. It accounts for the
    // second print in the count at the end.
    EXPECT_EQ(none.printWithFranking(print), 1);
    none.setFrankingMode(true);
    EXPECT_EQ(none.printWithFranking(print), 0);
    EXPECT_NE(messages().back().find("kein Frankierdienst eingerichtet"), std::string::npos);
    EXPECT_EQ(prints, 2);
}

// Sets one PrinterInfo by name and lets another follow the job's printer, and reads in the debug
// log what each has found.
TEST_F(FrankingJob, PrinterInformationDetectsTheFaxRouteAndLogsIt)
{
    fs::path log = dir / "debug.log";
    DebugLogTo logging(log);
    // Names a fax program's driver in small letters, which must still be recognized, and answers
    // false for a printer it does not know.
    SetPrinterDetailsLookup([](const std::string& device, std::string& driver, std::string& port) {
        static const std::map<std::string, std::pair<std::string, std::string>> printers = {
            {"Fax", {"winfax", "FAX:"}}, {"Laser", {"HP LaserJet", "usb://hp"}}};
        auto it = printers.find(device);
        if (it == printers.end()) return false;
        driver = it->second.first, port = it->second.second;
        return true;
    });
    PrinterInfo named(form);
    named.setPrinterByName("Fax");
    EXPECT_EQ(named.driverName(), "winfax");
    EXPECT_EQ(form->FaxCodeB, 0x48);
    named.refresh("Laser");  // the job's printer changes: the named one stays
    EXPECT_EQ(named.deviceName(), "Fax");
    EXPECT_EQ(named.portName(), "FAX:");

    PrinterInfo followed(form);
    followed.refresh("Laser");
    EXPECT_EQ(followed.driverName(), "HP LaserJet");
    EXPECT_EQ(form->FaxEnabled, 0);
    // An unknown printer must not keep the driver of the one before.
    followed.refresh("Unbekannt");
    EXPECT_EQ(followed.driverName(), "");

    std::string text = readFile(log);
    EXPECT_NE(text.find("\n\nQVXForm::SetPrintInfo2 Driver:\"winfax\" Port:\"FAX:\""), std::string::npos) << text;
    // The log writes the codes F, B and A as decimal numbers: 0x48 is 72 and 0x47 is 71.
    EXPECT_NE(text.find("\n\nQVXForm::FormSetFaxModuleEx: 0;72;71"), std::string::npos) << text;
    EXPECT_EQ(fs::status(log).permissions() & fs::perms::group_read, fs::perms::none);
    DebugLogStep("01_DoPrint", form);
    DebugLogResult("DoPrint", true);
    text = readFile(log);
    EXPECT_NE(text.find("QVXForm::01_DoPrint(hForm="), std::string::npos);
    EXPECT_NE(text.find("QVXForm::DoPrint(...) = OK"), std::string::npos);
}

// The fixture's own job was started before the log was directed to this file, so the text has to
// begin with the job made here. Arguments that were null appear as empty texts.
TEST_F(SpoolJob, TheStartOfAJobAndItsPrinterAreLogged)
{
    fs::path log = dir / "start.log";
    DebugLogTo logging(log);
    HFORM job = FormInitExtra(nullptr, "Rechnungen", "/daten/formular.frm", nullptr, "Anna", "Muster GmbH", nullptr,
                              nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(job, nullptr);
    FormExit(job);
    const std::string text = readFile(log);
    // Searching backwards from position 0 finds the text only at the very start.
    EXPECT_EQ(text.rfind("\n\n*** ", 0), 0u) << text;
    EXPECT_NE(text.find(" ***\n\nQVXForm::FormInitExtra(hWndMain=0, Title=\"Rechnungen\", "
                        "GlobalPath=\"/daten/formular.frm\", MandantPath=\"\", User=\"Anna\", "
                        "MandantName=\"Muster GmbH\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n\nQVXForm::PrinterInit(hForm="), std::string::npos) << text;
}

// Runs the same sending twice against the same certificate, once with it named as authority and
// once without. The second run has to stop before the password is sent.
TEST(Smtp, StartTlsChecksTheCertificateBeforeTheLogin)
{
    fs::path dir = smtpFolder(0600);
    std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    // A certificate for "localhost" that signs itself and is valid for a day. The name also goes
    // into the alternative names, and the check of the host needs it to match the name the client
    // connects to.
    if (RunProgram("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                               "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost", "-days", "1",
                               "-keyout", key, "-out", cert}) != 0)
        GTEST_SKIP() << "openssl cannot make a certificate";
    {
        FakeSmtp server("250 OK", cert, key);
        MailSettings s = serverSettings(server, "buchhaltung", dir / "pw");
        s.host = "localhost";
        // The certificate is its own authority, so naming it here is enough for the check to
        // succeed.
        s.caFile = cert;
        MailResult r = SendMail(smallMessage(dir / "a.pdf"), s);
        server.wait();
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(server.tls);
        ASSERT_GE(server.commands.size(), 4u);
        EXPECT_EQ(server.commands[1], "STARTTLS");
        // EHLO, STARTTLS, EHLO again, and then the login: the client has to greet anew after the
        // switch, which puts the login at index 3.
        EXPECT_EQ(server.commands[3].rfind("AUTH PLAIN", 0), 0u);
        EXPECT_NE(server.data.find("Content-Type: application/pdf"), std::string::npos);
    }
    {
        // A certificate no authority of ours signed: no login, no mail.
        FakeSmtp server("250 OK", cert, key);
        MailSettings s = serverSettings(server, "buchhaltung", dir / "pw");
        // The name matches again, so the missing authority is the one thing wrong with this
        // connection.
        s.host = "localhost";
        MailResult r = SendMail(smallMessage(dir / "a.pdf"), s);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("verschlüsselte Verbindung"), std::string::npos) << r.error;
        // libcrypto's reason reaches the message.
        EXPECT_NE(r.error.find("certificate verify failed"), std::string::npos) << r.error;
        for (const std::string& c : server.commands) EXPECT_EQ(c.rfind("AUTH", 0), std::string::npos);
    }
    fs::remove_all(dir);
}

// ------------------------------------------------------------------ the print path

namespace {

// A printer that keeps the pages it was given.
struct KeptPages : PrintDevice {
    explicit KeptPages(RecordingPainter& into) : rec(into) {}
    // Belongs to the test, because the device is gone after the print while its pages are still to
    // be looked at.
    RecordingPainter& rec;
    bool startDoc(const std::string&) override { return true; }
    FormPainter* startPage(int) override { return &rec; }
    bool endPage() override { return true; }
    bool endDoc() override { return true; }
    void abortDoc() override {}
};

// The fax, mail and franking routes as DoPrint and FormPrint take them,
// with the printers "Laser", "Mail" (the mail printer's driver) and "Fax"
// (a fax program's driver) and the settings of the test's own.
struct PrintPath : FrankingJob {
    qvx::forms::testing::OwnSettings settings;
    RecordingPainter printed;
    // Counts the printers opened. A fax or a mail that leaves it unchanged has not gone to a
    // printer.
    int devices = 0;
    void SetUp() override
    {
        FrankingJob::SetUp();
        SetPrintDeviceFactory([this](HFORM, const std::string&) {
            ++devices;
            return std::make_unique<KeptPages>(printed);
        });
        // The ports do not name a fax, so the driver alone decides on the route of each printer.
        SetPrinterDetailsLookup([](const std::string& device, std::string& driver, std::string& port) {
            static const std::map<std::string, std::string> drivers = {
                {"Laser", "HP LaserJet"}, {"Mail", "TiffMail"}, {"Fax", "Tobit FaxWare"}};
            auto it = drivers.find(device);
            if (it == drivers.end()) return false;
            driver = it->second, port = "usb://" + device;
            return true;
        });
        // Written after the base class has set the path of the settings file, so that they go into
        // the test's own file.
        RegistrySetValue(nullptr, "Formular\\Fax", "SpoolFolder", (dir / "fax").string().c_str(), QVT_TEXT, 1);
        RegistrySetValue(nullptr, "Formular\\Mail", "EmlFolder", (dir / "mails").string().c_str(), QVT_TEXT, 1);
        fs::create_directories(dir / "fax");
        spool({{"Rechnung"}, {"Seite 2"}});
    }
    void TearDown() override
    {
        SetPrintDeviceFactory(nullptr);
        FrankingJob::TearDown();
    }
    // Changing the name alone would leave the driver and the fax route of the old printer in
    // force; PrinterChanged looks both up again.
    void usePrinter(const char* name)
    {
        form->Printer.Device = name;
        ASSERT_EQ(PrinterChanged(form), 1);
    }
    // The extensions of the files in a folder, sorted because a folder is read in no fixed order.
    // A folder that does not exist gives an empty list, the same as one without files.
    std::vector<std::string> filesIn(const fs::path& folder)
    {
        std::vector<std::string> out;
        if (fs::exists(folder))
            for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().extension().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace

// Prints one job on three printers in turn. The count of devices stays at 1 after the first, and
// the fax route must go away again when the printer is changed to the one for mail.
TEST_F(PrintPath, FaxAndMailPrintersSendThroughTheirRoutes)
{
    fs::path log = dir / "debug.log";
    DebugLogTo logging(log);

    usePrinter("Laser");
    ASSERT_EQ(DoPrint(form, 0, -1), 1);
    EXPECT_EQ(devices, 1);
    EXPECT_EQ(printed.pages.size(), 2u);
    std::string text = readFile(log);
    for (const char* entry : {"01_DoPrint(hForm=", "02_DoPrint(hForm=", "03_DoPrint(hForm=", "DoPrint(...) = OK"})
        EXPECT_NE(text.find(std::string("\n\nQVXForm::") + entry), std::string::npos) << entry << "\n" << text;

    // The fax printer: the job goes into the fax spool folder, not to a printer.
    usePrinter("Fax");
    EXPECT_EQ(form->FaxEnabled, 1);
    FormSetFaxAttributes(form, "0221 4711", "Müller");
    ASSERT_EQ(DoPrint(form, 0, -1), 1) << joined(messages());
    EXPECT_EQ(devices, 1);
    EXPECT_EQ(filesIn(dir / "fax"), (std::vector<std::string>{".fax", ".pdf", ".qdp"}));

    // The mail printer (its driver without regard to case): an .eml with the PDF.
    usePrinter("Mail");
    EXPECT_EQ(form->FaxEnabled, 0);
    SetAttribute(form, "EMAIL:To", "anna@example.org");
    ASSERT_EQ(DoPrint(form, 0, -1), 1) << joined(messages());
    EXPECT_EQ(devices, 1);
    EXPECT_EQ(filesIn(dir / "mails"), (std::vector<std::string>{".eml"}));

    // Without a fax spool folder the fax is refused and reported as failed.
    usePrinter("Fax");
    // An empty folder counts as none set up, even though the folder used before still exists.
    RegistrySetValue(nullptr, "Formular\\Fax", "SpoolFolder", "", QVT_TEXT, 1);
    EXPECT_EQ(DoPrint(form, 0, -1), 0);
    EXPECT_NE(joined(messages()).find("Es ist kein Faxausgang eingerichtet"), std::string::npos);
    EXPECT_NE(readFile(log).find("DoPrint(...) = Fehler"), std::string::npos);
}

// The control texts of the fax program go onto the first page of every
// copy, white, and onto no other page.
TEST_F(PrintPath, FaxControlTextsOnPageOneOfEachCopy)
{
    ASSERT_EQ(FormSetFaxModuleEx(form, 0, 0x45, 0, 0), 1);
    FormSetFaxAttributes(form, "0221 4711", "Müller");
    KeptPages device(printed);
    // Two copies of two pages make the four sheets expected below.
    ASSERT_TRUE(PrintSheets(form, device, PrintSequence(form, 0, -1, 2, true), nullptr));
    ASSERT_EQ(printed.pages.size(), 4u);
    for (std::size_t i = 0; i < printed.pages.size(); ++i) {
        const std::string all = printed.pages[i].allText();
        // Asks for the index of the page and not for its place among the sheets, so the check
        // holds in whatever order the copies are printed.
        const bool first = printed.pages[i].index == 0;
        EXPECT_EQ(all.find("@@NUMMER 0221 4711@@") != std::string::npos, first) << i << ": " << all;
        EXPECT_EQ(all.find("@@REFERENZ Müller@@") != std::string::npos, first) << i;
    }
    // The control texts are drawn after the page's own, so the last text on the sheet is one of
    // them.
    EXPECT_EQ(printed.pages[0].texts().back()->color, rgb(255, 255, 255));
}

// A page with a postage imprint is printed only through a franking
// service; without one FormPrint refuses with a message.
TEST_F(PrintPath, FrankingImprintNeedsTheService)
{
    // A new job (the fixture's has no imprint) whose page holds one.
    auto stampedJob = [this] {
        // Ends the fixture's job and puts a new one in its place, which TearDown then ends. The
        // picture has to be written before spool(), because that ends the job.
        FormExit(form);
        form = FormInit(nullptr, "Test");
        form->Preview = 0;
        SpoolPicture stamp;
        stamp.number = kFrankingPicture;
        stamp.right = 600, stamp.height = 200;
        ASSERT_TRUE(SpoolWritePicture(form, stamp));
        spool({{"Brief"}});
        usePrinter("Laser");
    };
    // The count belongs to the process and may have been raised before, so the test compares with
    // this value and not with zero.
    const int jobs = DefaultRecordingOutput().jobs;  // the output of the tests
    stampedJob();
    SetFrankingFactory(nullptr);
    EXPECT_EQ(_FormPrintEx(form), 0);
    EXPECT_EQ(DefaultRecordingOutput().jobs, jobs);
    EXPECT_NE(joined(messages()).find("kein Frankierdienst eingerichtet"), std::string::npos);

    // A new job for the second try, so that nothing found out without a service is carried over.
    stampedJob();
    SetFrankingFactory([this] { return std::make_unique<FakeFranking>(&state); });
    EXPECT_EQ(_FormPrintEx(form), 1);
    EXPECT_EQ(DefaultRecordingOutput().jobs, jobs + 1);
    EXPECT_EQ(DefaultRecordingOutput().lastChannel, OutputChannel::Print);
    EXPECT_EQ(state.generated, 1);
    EXPECT_TRUE(state.templateRun);  // back to the specimen after the print
}
