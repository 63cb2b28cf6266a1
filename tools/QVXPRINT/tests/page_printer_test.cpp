// The page-file printer on page files written by the form runtime.
#include <gtest/gtest.h>

#include <QPrinter>
#include <fstream>

#include "QVXPRINT/page_printer.h"
#include "QVXPRINT/qt_page_device.h"
#include "forms/page_file.h"
#include "forms/recording.h"
#include "forms/tests/sample_job.h"
#include "testing/pdf_text.h"
#include "testing/qt_app.h"
#include "testing/test_dir.h"

namespace {

using namespace qvx::qvxprint;
using namespace qvx::forms;
namespace fs = std::filesystem;

// A printer that records: 1000 x 2000 pixels of printable area.
class RecordingDevice : public PrintDevice {
public:
    bool startDoc(const std::string& name) override
    {
        docs.push_back(name);
        return open = true;
    }
    // All pages go to the same recorder, so its page list grows in print order and can be compared
    // after the job.
    FormPainter* startPage(int) override { return &recorder; }
    bool endPage() override { return true; }
    bool endDoc() override
    {
        ended = true;
        return true;
    }
    void abortDoc() override { aborted = true; }

    // The sides differ on purpose: with unequal factors for the two directions, a mix-up of width
    // and height shows in the results.
    RecordingPainter recorder{1000, 2000};
    std::vector<std::string> docs;
    bool open = false, ended = false, aborted = false;
};

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// a caller opens it for reading.
void writeBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A page file of `pages` pages from the form runtime's fax route.
fs::path samplePageFile(const fs::path& dir, int pages)
{
    qvx::forms::testing::OwnSettings settings;
    qvx::forms::testing::Job job = qvx::forms::testing::MakeSampleJob(pages);
    const fs::path path = dir / "seiten.qdp";
    EXPECT_TRUE(WritePageFile(job.get(), path.string(), 0, -1));
    return path;
}

// Offset of page n's size word in a page file.
std::size_t pageOffset(const std::string& file, int n)
{
    // The first page follows the 4-byte page count. With pages of 100 and 50 bytes, page 0 is at
    // 4, page 1 at 108 and page 2 at 162; n counts from zero.
    std::size_t at = 4;
    for (int i = 0; i < n; ++i) {
        std::uint32_t size;
        // Copying avoids a misaligned read, as a size word can start at any offset. The value is
        // taken in the machine's byte order, which has to be little-endian to agree with readU32.
        std::memcpy(&size, file.data() + at, 4);
        at += 4 + size;
    }
    return at;
}

std::vector<std::string> pageTexts(const RecordingPainter& recorder)
{
    std::vector<std::string> texts;
    for (const RecordedPage& page : recorder.pages) texts.push_back(page.allText());
    return texts;
}

TEST(PageFilePrinter, OnlyThePrintToCommandLinePrints)
{
    struct Case {
        std::vector<std::string> args;
        bool printTo;
    };
    // The refused cases each break one condition: too few arguments, among them a print-to line
    // without its port, or a switch of the wrong length with the right number of arguments.
    const Case cases[] = {
        {{"/pt", "a.qdp", "Drucker", "Treiber", "LPT1:"}, true},
        {{"-PT", "a.qdp", "Drucker", "Treiber", "LPT1:"}, true},
        {{}, false},
        {{"a.qdp"}, false},
        {{"/p", "a.qdp"}, false},
        {{"/pt", "a.qdp", "Drucker", "Treiber"}, false},
        {{"/ptx", "a.qdp", "Drucker", "Treiber", "LPT1:"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        auto request = ParsePrintTo(c.args);
        // A mismatch ends the whole test here, so the cases after it are not tried.
        ASSERT_EQ(request.has_value(), c.printTo);
        if (request) {
            EXPECT_EQ(request->file, "a.qdp");
            EXPECT_EQ(request->printer, "Drucker");
            EXPECT_EQ(request->driver, "Treiber");
            EXPECT_EQ(request->port, "LPT1:");
        }
    }
}

TEST(PageFilePrinter, EveryPageIsStretchedOverThePrintableArea)
{
    const fs::path dir = qvx::testing::TestDir("qvxprint/stretch");
    const fs::path file = samplePageFile(dir, 3);
    auto written = ReadPageFile(file.string());
    // The file is read back as the reference for the expected positions, so the test cannot go on
    // without it.
    ASSERT_TRUE(written);
    // The second page is compared rather than the first, so the scaling is also checked after a
    // page change.
    const RecordedItem& original = *written->pages[1].texts().front();

    RecordingDevice device;
    PrintResult result = PrintPageFile(file.string(), device);
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.pages, 3);
    EXPECT_EQ(device.docs, std::vector<std::string>{"QVX PrintEngine"});
    EXPECT_TRUE(device.ended);
    EXPECT_EQ(pageTexts(device.recorder), (std::vector<std::string>{"Seite 1 Ä", "Seite 2 Ä", "Seite 3 Ä"}));

    // A4 at 300 dpi onto 1000 x 2000: each direction by its own factor.
    const RecordedItem& printed = *device.recorder.pages[1].texts().front();
    // For example, an x1 of 500 on a page 2500 wide would be expected at 200. Height and font
    // height use 2000 and the page height instead.
    EXPECT_EQ(printed.x1, std::lround(original.x1 * 1000.0 / written->width));
    EXPECT_EQ(printed.y1, std::lround(original.y1 * 2000.0 / written->height));
    EXPECT_EQ(printed.font.height, std::lround(original.font.height * 2000.0 / written->height));
}

TEST(PageFilePrinter, DamagedFilesPrintWhatCanBeRead)
{
    const fs::path dir = qvx::testing::TestDir("qvxprint/damaged");
    const std::string good = readBytes(samplePageFile(dir, 3));

    std::string garbled = good;  // page 2 claims more items than it holds
    // Index 1 is the second page; adding 4 skips its size word and 16 more leads to the item
    // count. Since the size word stays intact, the reader still finds page 3 at the right place.
    std::memset(garbled.data() + pageOffset(good, 1) + 4 + 16, 0x7F, 4);
    std::string noPages(4, '\0');

    struct Case {
        const char* name;
        std::string bytes;  // empty: no file at all
        std::vector<std::string> texts;
    };
    // An unreadable body still yields a page with empty text, while a cut file yields no entry for
    // the cut page. The cut keeps page 3's size word and 26 bytes of its body, so readPage sees a
    // size larger than the rest and stops after two pages.
    const Case cases[] = {
        {"no file", "", {}},
        {"page count 0", noPages, {}},
        {"cut inside page 3", good.substr(0, pageOffset(good, 2) + 30), {"Seite 1 Ä", "Seite 2 Ä"}},
        {"page 2 is no page", garbled, {"Seite 1 Ä", "", "Seite 3 Ä"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / "test.qdp";
        // All cases share one path, so the file of the case before, or of an earlier run, has to
        // go first; the "no file" case depends on it.
        fs::remove(path);
        if (!c.bytes.empty()) writeBytes(path, c.bytes);
        RecordingDevice device;
        PrintResult result = PrintPageFile(path.string(), device);
        EXPECT_TRUE(result.started);
        EXPECT_TRUE(device.ended);
        // Damage in the file must end the job through endDoc and never through abortDoc, even when
        // no page was printed.
        EXPECT_FALSE(device.aborted);
        EXPECT_EQ(result.pages, static_cast<int>(c.texts.size()));
        EXPECT_EQ(pageTexts(device.recorder), c.texts);
    }
}

TEST(PageFilePrinter, PrintsThroughQtOntoAPaperOfAnotherSize)
{
    const fs::path dir = qvx::testing::TestDir("qvxprint/qt");
    const fs::path file = samplePageFile(dir, 2);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir / "out.pdf").string()));
    printer.setPageSize(QPageSize(QPageSize::A5));
    QtPageDevice device(printer);
    // PrintPageFile ends the job before it returns, which closes the painter, so the PDF can be
    // read back below.
    EXPECT_EQ(PrintPageFile(file.string(), device).pages, 2);
    const std::string text = qvx::testing::PdfText((dir / "out.pdf").string());
    EXPECT_NE(text.find("Seite 1 Ä"), std::string::npos) << text;
    EXPECT_NE(text.find("Seite 2 Ä"), std::string::npos) << text;
    // The extracted text is expected to hold a form feed where one page ends, which shows that the
    // second page did not land on the first sheet.
    EXPECT_NE(text.find('\f'), std::string::npos);  // two pages
}

}  // namespace
