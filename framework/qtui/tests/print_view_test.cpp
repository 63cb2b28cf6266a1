/*
 * Drives form printing through its Qt output: sample jobs go to PDF files, a preview window or
 * option dialogs, and the results are read back with command-line PDF tools or from the job's
 * fields. The fixture installs that output before a test and takes it and the drivers away
 * afterwards. A driver is a callback that gets the open preview or dialog and acts in the user's
 * place; for the dialogs its bool says whether the user confirmed. File names that printing asks
 * for come from HeadlessFiles, so a test picks them before it prints, and messages collect in
 * HeadlessMessages until the test reads them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "forms/barcode.h"
#include "forms/print_job.h"
#include "forms/print_options.h"
#include "forms/spool.h"
#include "forms/tests/sample_job.h"
#include "qtui/print_options_dialog.h"
#include "qtui/print_output.h"
#include "qtui/print_preview.h"
#include "testing/qt_app.h"
#include "testing/test_dir.h"
#include "utils/files.h"
#include "utils/msgbox.h"

using namespace qvx;
using forms::testing::MakeSampleJob;

namespace {

// Returns what the command writes to standard output. The exit status is dropped, and a pipe that
// cannot be opened gives the same empty string as a command that prints nothing, so callers judge
// by the text alone.
std::string run(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        // A line longer than the buffer arrives in several pieces of up to 511 characters, which
        // the appending joins again.
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        pclose(p);
    }
    return out;
}

// The page number printed on each page of a PDF ("Seite <n> Ä"), in order.
std::string pagesOf(const std::string& pdf)
{
    const std::string info = run("pdfinfo '" + pdf + "'");
    const std::size_t at = info.find("Pages:");
    // Without a readable PDF pdfinfo prints no page count. The plain text makes the caller's
    // comparison fail legibly, where std::stoi would throw.
    if (at == std::string::npos) return "no pdf";
    const int count = std::stoi(info.substr(at + 6));
    std::string out;
    for (int i = 1; i <= count; ++i) {
        // One pdftotext call per page keeps each number tied to its sheet; the closing "-" sends
        // the text to standard output instead of a file.
        const std::string text = run("pdftotext -f " + std::to_string(i) + " -l " + std::to_string(i) + " '" + pdf +
                                     "' -");
        const std::size_t s = text.find("Seite ");
        // For "Seite 12 Ä" at s = 0 the end mark is found at 8, so 8 - 0 - 6 = 2 characters are
        // taken: "12". A page without the mark gives "?" and keeps its place in the list. If the
        // umlaut got lost in the PDF, the rest of the page's text is taken and the comparison
        // fails.
        out += s == std::string::npos ? std::string("?") : text.substr(s + 6, text.find(" Ä", s) - s - 6);
        out += i < count ? "," : "";
    }
    return out;
}

class PrintView : public ::testing::Test {
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so it covers the saving
    // and loading of options within a test.
    forms::testing::OwnSettings settings;
    const std::filesystem::path dir = qvx::testing::TestDir("print");
    // A file in the test's own folder (pictures and PDFs stay for a look).
    std::string tmpPath(const std::string& name) const { return (dir / name).string(); }
    // The headless stores are reached through functions and outlive a test. They are emptied here
    // so that picks left over, or messages shown earlier, cannot upset checks such as the exact
    // number of messages.
    void SetUp() override
    {
        InstallQtFormOutput();
        HeadlessFiles().reset();
        HeadlessMessages().reset();
    }
    // Most drivers are lambdas that hold references to a test's local variables. They are cleared
    // here, also after a failed ASSERT, because a later call would reach variables that are gone.
    void TearDown() override
    {
        SetPrintPreviewDriver(nullptr);
        SetPrintOptionsDriver(nullptr);
        SetPageSetupDriver(nullptr);
        SetFontDialogDriver(nullptr);
        RemoveQtFormOutput();
    }
};

}  // namespace

TEST_F(PrintView, CopiesPrintedToPdfComeInPageOrder)
{
    // Without collating, the copies of a page follow each other, so 3 copies of 2 pages are
    // 1,1,1,2,2,2. With collating the whole job repeats: 2 copies are 1,2,1,2.
    struct Case {
        int copies;
        bool collate;
        const char* pages;
    } cases[] = {{3, false, "1,1,1,2,2,2"}, {2, true, "1,2,1,2"}, {1, false, "1,2"}};
    for (const Case& c : cases) {
        // A new job for each case, so that copies and collating come from the case alone.
        auto job = MakeSampleJob(2);
        job->Copies = c.copies;
        job->Printer.Collate = c.collate;
        job->PrintToFile = 1;
        const std::string pdf = tmpPath("kopien.pdf");
        // The pick must come before DoPrint, which takes the file name from it. The cases share
        // one file name, so the pages are checked before the next pass writes it again.
        HeadlessFiles().pick(pdf);
        // Page index 0 to -1 stands for the whole job, as the expected page lists show.
        ASSERT_EQ(forms::DoPrint(job.get(), 0, -1), 1);
        EXPECT_EQ(pagesOf(pdf), c.pages) << c.copies << (c.collate ? " collated" : "");
    }
}

TEST_F(PrintView, PdfOutputOfTheFaxAndMailRoutes)
{
    auto job = MakeSampleJob(2);
    const std::string pdf = tmpPath("anhang.pdf");
    // The last argument is the number of copies: 2 copies of 2 pages make four sheets, with the
    // copies of a page together.
    ASSERT_TRUE(forms::CurrentPdfOutput()->writePdf(job.get(), pdf, 2));
    EXPECT_EQ(pagesOf(pdf), "1,1,2,2");
    // A folder that does not exist: false and no file.
    EXPECT_FALSE(forms::CurrentPdfOutput()->writePdf(job.get(), tmpPath("fehlt") + "/x.pdf", 1));
}

// No printer in CI: the printer route is checked on a QPrinter that writes
// its pages into a file, and with a printer that does not exist.
TEST_F(PrintView, PrinterDeviceAndMissingPrinter)
{
    auto job = MakeSampleJob(2);
    const std::string pdf = tmpPath("drucker.pdf");
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Giving a QPrinter an output file name makes it write a PDF, so no real printer is needed for
    // this route.
    printer->setOutputFileName(QString::fromStdString(pdf));
    // Full page puts the origin at the corner of the paper rather than at the corner of the
    // printable area.
    printer->setFullPage(true);
    // The device takes the printer over; the local pointer is null from here on.
    auto device = MakePagedDevice(job.get(), std::move(printer));
    ASSERT_TRUE(forms::PrintSheets(job.get(), *device, forms::PrintSequence(job.get(), 0, -1, 2, false), nullptr));
    // The device goes before the file is read, because a PDF is complete only when printing into
    // it has ended.
    device.reset();
    EXPECT_EQ(pagesOf(pdf), "1,1,2,2");

    // From here on the same job names a printer that the system does not know: MakeJobPrinter
    // gives null, DoPrint returns 0 and the user gets a message.
    job->Printer.Device = "Kein solcher Drucker";
    job->Printer.Orientation = 2;
    EXPECT_EQ(MakeJobPrinter(job.get()), nullptr);
    EXPECT_EQ(forms::DoPrint(job.get(), 0, -1), 0);
    // An ASSERT, since back() on an empty list would be undefined.
    ASSERT_FALSE(HeadlessMessages().shown().empty());
    EXPECT_EQ(HeadlessMessages().shown().back().plain, "Der Drucker kann nicht angesprochen werden.");
}

// The page chosen in the options is the PDF's page: landscape A4, A5.
TEST_F(PrintView, PdfPageFollowsOrientationAndPaperSize)
{
    // In the printer string the first two numbers after the bar are orientation and paper size.
    // 2;9 is landscape A4: 297 mm / 25.4 * 72 = 842 points wide and 595 high. 1;11 is upright A5,
    // 148 x 210 mm or 420 x 595 points. The blank before each expected size keeps it from matching
    // the tail of a longer number.
    struct Case {
        const char* printer;
        const char* size;
        const char* picture;
    } cases[] = {{";;;1|2;9;0", " 842 x 595 pts (A4)", "vorschau-quer.png"},
                 {";;;1|1;11;0", " 420 x 595 pts (A5)", "vorschau-a5.png"}};
    for (const Case& c : cases) {
        auto job = MakeSampleJob(1);
        ASSERT_EQ(FormOptionsSetPrinterStr(job.get(), c.printer), 1);
        // Set anew in each pass, because the lambda refers to the loop's current case.
        SetPrintPreviewDriver([&](PrintPreview& view) {
            view.resize(900, 700);
            view.toggleZoom();  // the whole page
            // Lets Qt carry out the resize and the zoom before the picture is taken.
            QApplication::processEvents();
            view.grab().save(QString::fromStdString(tmpPath(c.picture)), "PNG");
            // Closes the preview, so that RunPrintPreview returns and the test goes on to the PDF.
            view.reject();
        });
        RunPrintPreview(job.get());
        const std::string pdf = tmpPath("seite.pdf");
        ASSERT_TRUE(forms::CurrentPdfOutput()->writePdf(job.get(), pdf, 1));
        // The second pdfinfo call runs only when the check fails, as gtest evaluates the streamed
        // text only then.
        EXPECT_NE(run("pdfinfo '" + pdf + "'").find(c.size), std::string::npos) << run("pdfinfo '" + pdf + "'");
    }
}

// Every barcode kind of the forms printed into a PDF, rendered and read
// back by zbarimg, an independent decoder.
TEST_F(PrintView, BarcodesInThePdfDecode)
{
    // The shell's "command -v" prints the program's path or nothing, so an empty answer means that
    // the decoder is missing and the test is skipped instead of failed.
    if (run("command -v zbarimg").empty()) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    // The decoded text holds the check character that printing added. For 400638133393 the digits
    // weighted 1 and 3 in turn sum to 89, so 1 completes it to 90. The Code 39 values of
    // KONTORA-39 sum to 205, and 205 mod 43 = 33 is X. For 1234567 the weighted sum is 60, so the
    // check digit is 0, which also makes the even number of digits that Interleaved 2 of 5 needs.
    struct Code {
        int kind, option;
        const char* text;
        const char* decoded;
    } codes[] = {
        {forms::kBarcodeEan13, 0, "400638133393", "EAN-13:4006381333931"},
        {forms::kBarcodeEan8, 0, "9638507", "EAN-8:96385074"},
        {forms::kBarcodeCode39, 1, "Kontora-39", "CODE-39:KONTORA-39X"},
        {forms::kBarcodeCode128, 0, "Rechnung 2024-000815", "CODE-128:Rechnung 2024-000815"},
        {forms::kBarcodeInterleaved2of5, 1, "1234567", "I2/5:12345670"},
    };
    auto job = MakeSampleJob(1);
    // The sample job brings one page and the barcodes go onto a second. That is why the rendering
    // below takes page 2 and the preview moves one page on.
    forms::SpoolNewPage(job.get());
    int y = 150;
    for (const Code& c : codes) {
        forms::SpoolBarcode b;
        b.left = 200, b.right = 2200, b.top = y, b.bottom = y + 300;
        b.kind = c.kind, b.option = c.option, b.text = c.text;
        ASSERT_TRUE(forms::SpoolWriteBarcode(job.get(), b));
        // Each code is 300 high and the next starts 500 further down, which leaves 200 blank
        // between them for the decoder to tell them apart.
        y += 500;
    }
    // The spool is ended before the job is written or previewed.
    forms::SpoolEnd(job.get());
    const std::string pdf = tmpPath("barcodes.pdf"), png = tmpPath("barcodes");
    ASSERT_TRUE(forms::CurrentPdfOutput()->writePdf(job.get(), pdf, 1));
    // With -singlefile the picture's name gets no page number, and pdftoppm adds ".png" itself;
    // hence the name without an extension here and with one in the next call.
    run("pdftoppm -f 2 -l 2 -r 150 -png -singlefile '" + pdf + "' '" + png + "'");
    std::string decoded = run("zbarimg -q '" + png + ".png'");
    // zbarimg prints one "kind:text" line per symbol, in an order the test does not rely on. The
    // line break in the search makes sure that the text ends there, so a longer decoded text does
    // not pass.
    for (const Code& c : codes)
        EXPECT_NE(decoded.find(std::string(c.decoded) + "\n"), std::string::npos) << c.decoded << "\n" << decoded;
    // The preview shows the same bars.
    SetPrintPreviewDriver([&](PrintPreview& view) {
        view.resize(900, 700);
        view.nextPage();
        view.toggleZoom();  // the whole page
        QApplication::processEvents();
        view.grab().save(QString::fromStdString(tmpPath("vorschau-barcodes.png")), "PNG");
        view.reject();
    });
    // 0 stands for a preview closed without printing.
    EXPECT_EQ(RunPrintPreview(job.get()), 0);
}

TEST_F(PrintView, PreviewPagesZoomsAndPrintsFromThePreview)
{
    auto job = MakeSampleJob(3, "Rechnung");
    job->Preview = 1;
    job->PrintToFile = 1;
    const std::string range = tmpPath("seite2.pdf"), all = tmpPath("alle.pdf");
    // Picks are used up in the order given: the page selection prints first and gets this file,
    // printing everything gets the next.
    HeadlessFiles().pick(range);
    HeadlessFiles().pick(all);
    // The checks inside the driver count for nothing if it never runs, so the flag is tested after
    // the print.
    bool driven = false;
    SetPrintPreviewDriver([&](PrintPreview& view) {
        driven = true;
        view.resize(900, 700);
        EXPECT_EQ(view.windowTitle(), QStringLiteral("Rechnung (Seitenansicht) - Kontora"));
        // page() counts from 0, while goToPage() and printRange() take page numbers from 1:
        // goToPage(2) leads to page() 1.
        EXPECT_EQ(view.page(), 0);
        view.previousPage();
        EXPECT_EQ(view.page(), 0);
        view.nextPage();
        view.nextPage();
        // One step more than the job has pages: from index 0 three steps end at 2, the last page,
        // without wrapping round.
        view.nextPage();
        EXPECT_EQ(view.page(), 2);
        EXPECT_EQ(view.statusText(), QStringLiteral(" Seite 3      3/3"));
        view.firstPage();
        EXPECT_EQ(view.page(), 0);
        // Page 4 of 3 is refused with a message, the first of the two counted at the end, and
        // leaves the preview usable.
        EXPECT_FALSE(view.goToPage(4));
        EXPECT_TRUE(view.goToPage(2));
        EXPECT_EQ(view.page(), 1);

        // The zoom steps run from 0, the whole page, to 3, and the preview opens at 1. From 0
        // three steps in succeed and a fourth is refused; one step out then gives 2.
        EXPECT_EQ(view.zoom(), 1);
        const QSize normal = view.pageSize();
        view.toggleZoom();
        EXPECT_EQ(view.zoom(), 0);
        EXPECT_LT(view.pageSize().height(), normal.height());
        // The window was made 700 high, so a page shown whole cannot be higher.
        EXPECT_LE(view.pageSize().height(), 700);
        QApplication::processEvents();
        view.grab().save(QString::fromStdString(tmpPath("vorschau.png")), "PNG");
        EXPECT_TRUE(view.zoomIn() && view.zoomIn() && view.zoomIn());
        EXPECT_FALSE(view.zoomIn());
        EXPECT_GT(view.pageSize().width(), normal.width());
        EXPECT_TRUE(view.zoomOut());
        EXPECT_EQ(view.zoom(), 2);

        // Page selection 2 to 2 prints page 2 only; the preview stays.
        EXPECT_FALSE(view.printRange(3, 2));
        EXPECT_TRUE(view.printRange(2, 2));
        EXPECT_EQ(view.page(), 1);
        EXPECT_TRUE(view.isVisible());
        // The driver ends with this print and without reject(); the 1 that FormPrint returns
        // reports the job as printed.
        view.printAll();
    });
    EXPECT_EQ(FormPrint(job.get()), 1);
    EXPECT_TRUE(driven);
    EXPECT_EQ(pagesOf(range), "2");
    EXPECT_EQ(pagesOf(all), "1,2,3");
    const auto shown = HeadlessMessages().shown();
    // Only the two refused calls show a message; the two successful prints show none. The ASSERT
    // guards the indexing below.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].plain.find("Zielseite"), std::string::npos);
    EXPECT_NE(shown[1].plain.find("Startseite"), std::string::npos);
}

// With a single page, next and last have nowhere to go and stay at index 0.
TEST_F(PrintView, PreviewOfAOnePageJobAndClosingWithoutPrint)
{
    auto job = MakeSampleJob(1);
    SetPrintPreviewDriver([](PrintPreview& view) {
        view.nextPage();
        view.lastPage();
        EXPECT_EQ(view.page(), 0);
        view.reject();
    });
    EXPECT_EQ(RunPrintPreview(job.get()), 0);
}

TEST_F(PrintView, PrintDialogEditsAndSavesTheOptions)
{
    const std::string formName = "Druckdialog Test";
    {
        auto job = MakeSampleJob(1, "Lieferschein");
        SetPrintOptionsDriver([&](PrintOptionsDialog& dialog) {
            dialog.resize(dialog.sizeHint());
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Lieferschein drucken"));
            EXPECT_TRUE(dialog.word->isEnabled());
            // Printing to a file and exporting to Word exclude each other: checking one disables
            // the other, and unchecking frees it again.
            dialog.toFile->setChecked(true);
            EXPECT_FALSE(dialog.word->isEnabled());
            dialog.toFile->setChecked(false);
            dialog.word->setChecked(true);
            EXPECT_FALSE(dialog.toFile->isEnabled());
            dialog.copies->setValue(3);
            dialog.preview->setChecked(false);
            dialog.secondBin->setChecked(true);
            // This is a position in the list, not the bin's own code; the saved options hold the
            // code, QPrinter::Lower. The orientation works alike: position 1 is saved as 2,
            // landscape.
            dialog.bin->setCurrentIndex(3);
            dialog.margins[0]->setValue(12);
            dialog.orientation->setCurrentIndex(1);
            dialog.show();
            dialog.grab().save(QString::fromStdString(tmpPath("druckoptionen.png")), "PNG");
            dialog.accept();
            return true;
        });
        // The driver expects the Word box to be enabled, so the call passes FORMOPEN_WORDALLOWED
        // beside the flag for the dialog.
        ASSERT_EQ(forms::GetFormPrintOptions(job.get(), formName, DWORD(FORMOPEN_PRINTDIALOG) | FORMOPEN_WORDALLOWED), 1);
        EXPECT_EQ(job->Copies, 3);
        EXPECT_EQ(job->WordExport, 1);
    }
    // The next job of the form (as after a restart) finds the answers.
    auto job = MakeSampleJob(1);
    // The first job is gone and this one has not seen the dialog, so the values below can only
    // come from what was saved under the form's name.
    ASSERT_EQ(forms::OptionsLoadCommon(job.get(), formName), 1);
    EXPECT_EQ(job->Copies, 3);
    EXPECT_EQ(job->Preview, 0);
    EXPECT_EQ(job->WordExport, 1);
    EXPECT_EQ(job->Printer.SecondBinFlag, 1);
    EXPECT_EQ(job->Printer.SecondBin, int(QPrinter::Lower));
    EXPECT_EQ(job->Printer.Orientation, 2);
    EXPECT_EQ(job->Margins[0], 12);

    // Cancel keeps the form's options.
    SetPrintOptionsDriver([](PrintOptionsDialog& dialog) {
        dialog.copies->setValue(7);
        // False means cancelled: the call returns 0, and the 7 typed into the dialog does not
        // reach the job.
        return false;
    });
    EXPECT_EQ(forms::GetFormPrintOptions(job.get(), formName, FORMOPEN_PRINTDIALOG), 0);
    EXPECT_EQ(job->Copies, 3);
}

// The two small dialogs of the preview, answered as a user would.
TEST_F(PrintView, GoToAndPageSelectionDialogs)
{
    auto job = MakeSampleJob(3);
    job->PrintToFile = 1;
    const std::string pdf = tmpPath("auswahl.pdf");
    HeadlessFiles().pick(pdf);
    PrintPreview view(job.get());
    view.show();
    // Prepares the answer to a dialog that is not open yet. It must be called before the action is
    // triggered, since trigger() comes back only when the modal dialog has closed.
    auto answer = [this](const char* picture, std::vector<int> values) {
        // The timer fires in the event loop of the modal dialog, after this lambda has returned;
        // picture and values are therefore captured by copy.
        QTimer::singleShot(0, [=, this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            const auto boxes = dialog->findChildren<QSpinBox*>();
            // The values go to the spin boxes in the order in which they are found, so their
            // number has to match.
            ASSERT_EQ(boxes.size(), qsizetype(values.size()));
            for (std::size_t i = 0; i < values.size(); ++i) boxes[i]->setValue(values[i]);
            dialog->grab().save(QString::fromStdString(tmpPath(picture)), "PNG");
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("OK")) b->click();
        });
    };
    // Finds a toolbar action by its tool tip, or gives null when none has it.
    auto action = [&](const QString& tip) {
        for (QAction* a : view.toolBar()->actions())
            if (a->toolTip() == tip) return a;
        return static_cast<QAction*>(nullptr);
    };
    // A page outside the job: the message, and the dialog stays open.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* box = dialog->findChild<QSpinBox*>();
        auto ok = [dialog] {
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("OK")) b->click();
        };
        // 9 lies outside the three pages, so OK shows a message and leaves the dialog open. The 2
        // entered next is accepted, closes it and ends the trigger() call below.
        box->setValue(9);
        ok();
        EXPECT_TRUE(dialog->isVisible());
        box->setValue(2);
        ok();
    });
    action(QStringLiteral("Gehe zu"))->trigger();
    EXPECT_EQ(view.page(), 1);
    ASSERT_EQ(HeadlessMessages().shown().size(), 1u);
    EXPECT_NE(HeadlessMessages().shown()[0].plain.find("[1-3]"), std::string::npos);
    answer("gehezu.png", {3});
    action(QStringLiteral("Gehe zu"))->trigger();
    EXPECT_EQ(view.page(), 2);
    // First and last page of the selection: pages 2 and 3 go into the file picked at the start,
    // while the preview stays on the page it showed.
    answer("seitenauswahl.png", {2, 3});
    action(QStringLiteral("Seitenauswahl"))->trigger();
    EXPECT_EQ(pagesOf(pdf), "2,3");
    EXPECT_EQ(view.page(), 2);
    EXPECT_EQ(action(QStringLiteral("Drucken"))->toolTip(), QStringLiteral("Drucken"));
}

TEST_F(PrintView, ShadingColoursDialogChangesAndResetsTheColours)
{
    auto job = MakeSampleJob(1);
    forms::PrintDialogState state = forms::PrintDialogStateOf(job.get(), 0);
    ShadingColorsDialog dialog(state.colors);
    EXPECT_EQ(dialog.color(0), forms::kDefaultFrameColors[0]);
    dialog.setColor(2, forms::rgb(10, 20, 30));
    dialog.show();
    dialog.grab().save(QString::fromStdString(tmpPath("farbauswahl.png")), "PNG");
    // The colour takes two steps to the job: from the dialog into the state, and with
    // ApplyPrintDialogState from the state into the job. Going back to the defaults afterwards is
    // checked on the dialog alone.
    state.colors[2] = dialog.color(2);
    forms::ApplyPrintDialogState(job.get(), state);
    EXPECT_EQ(job->FrameColors[2], forms::rgb(10, 20, 30));
    dialog.setDefaults();
    EXPECT_EQ(dialog.color(2), forms::kDefaultFrameColors[2]);
}

TEST_F(PrintView, FontSlotsDialogSetsTheFormFonts)
{
    auto job = MakeSampleJob(1);
    forms::PrintDialogState state = forms::PrintDialogStateOf(job.get(), 0);
    FontSlotsDialog dialog(state.fonts);
    EXPECT_EQ(dialog.fontText(0), forms::kDefaultFontText);
    // A font text starts with the face, the size in tenths of a point and the weight: 120 is 12 pt
    // and 700 is bold.
    dialog.setFontText(0, "DejaVu Serif;120;700;1;0");
    dialog.show();
    dialog.grab().save(QString::fromStdString(tmpPath("schriftarten.png")), "PNG");
    for (int i = 0; i < 5; ++i) state.fonts[i] = dialog.fontText(i);
    forms::ApplyPrintDialogState(job.get(), state);
    EXPECT_EQ(job->Fonts[0].logFont.face(), "DejaVu Serif");
    EXPECT_EQ(job->Fonts[0].size, 120);
    // A tenth of a point is 1/720 inch, so 12 pt at 300 dpi is 300 * 120 / 720 = 50 dots. The
    // minus sign marks the height of the characters rather than of the cell, as in a Windows
    // LOGFONT.
    EXPECT_EQ(job->Fonts[0].logFont.height, -(300 * 120 / 720));
    EXPECT_EQ(forms::FontText(job->Fonts[1]), forms::kDefaultFontText);
}

TEST_F(PrintView, PrintDialogOffersTheVariants)
{
    auto job = MakeSampleJob(1);
    forms::PrintDialogState state = forms::PrintDialogStateOf(job.get(), 0);
    // Two entries carry the same label, so the choice goes by position and not by text.
    state.variants = {{"(Originalformular)", "", true}, {"Export", "Export", true},
                      {"(Originalformular)", "", false}, {"Mahnung rot", "Mahnung rot", false}};
    state.variant = 0;
    PrintOptionsDialog dialog(state);
    dialog.variant->setCurrentIndex(3);
    dialog.show();
    dialog.grab().save(QString::fromStdString(tmpPath("druckoptionen-varianten.png")), "PNG");
    // accept() writes the choice back into the state given to the constructor; before it the state
    // still holds variant 0.
    dialog.accept();
    forms::ApplyPrintDialogState(job.get(), state);
    EXPECT_EQ(job->VariantName, "Mahnung rot");
    EXPECT_EQ(job->GlobVariant, 0);
    EXPECT_EQ(job->OrigVariant, 0);
}

namespace {

// Picks the entry of a list by its code.
void choose(QComboBox* box, int code)
{
    // A failed ASSERT leaves only this function, and the calling driver goes on. The check comes
    // first because findData gives -1 for an unknown code, and setting that index would clear the
    // selection.
    ASSERT_GE(box->findData(code), 0) << code;
    box->setCurrentIndex(box->findData(code));
}

}  // namespace

// The page set-up and the printer set-up as calls of their own: what the
// user chose is the job's page (the layout follows it) and is saved.
TEST_F(PrintView, PageSetupAndPrinterSetupOnTheirOwn)
{
    const std::string formName = "Seiteneinrichtung Test";
    {
        auto job = MakeSampleJob(1);
        // The answers are saved under this name, and the job at the end of the test loads them by
        // it.
        job->FormName = formName;
        SetPageSetupDriver([&](PageSetupDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Seiteneinrichtung"));
            // The two set-ups share one dialog class, and a part that does not apply is null: here
            // the printer, in the printer set-up below the margins.
            EXPECT_EQ(dialog.printer, nullptr);
            choose(dialog.paper, 11);
            choose(dialog.orientation, 2);
            dialog.margins[0]->setValue(10);
            dialog.margins[1]->setValue(20);
            dialog.margins[2]->setValue(15);
            dialog.show();
            dialog.grab().save(QString::fromStdString(tmpPath("seiteneinrichtung.png")), "PNG");
            dialog.accept();
            return true;
        });
        // The driver sets only the first three margins. The 5 left in the fourth must not survive
        // the set-up; it ends up as 0.
        job->Margins[3] = 5;
        ASSERT_EQ(FormEditOptions(job.get(), nullptr), 1);
        EXPECT_EQ(job->Printer.PaperSize, 11);
        // 210 mm / 25.4 * 300 = 2480 dots wide and 148 mm gives 1748 high.
        EXPECT_EQ(job->Printer.Width, 2480);  // A5 landscape at 300 dpi
        EXPECT_EQ(job->Printer.Height, 1748);
        EXPECT_EQ(job->Margins[3], 0);

        SetPageSetupDriver([&](PageSetupDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Druckereinrichtung"));
            EXPECT_EQ(dialog.margins[0], nullptr);
            dialog.copies->setValue(3);
            // Only the paper is chosen here. The orientation stays as the page set-up left it, so
            // the width is the long side of A4: 297 mm / 25.4 * 300 = 3508.
            choose(dialog.paper, 9);
            dialog.show();
            dialog.grab().save(QString::fromStdString(tmpPath("druckereinrichtung.png")), "PNG");
            dialog.accept();
            return true;
        });
        ASSERT_EQ(FormOptionsSelectPrinter(nullptr, job.get()), 1);
        EXPECT_EQ(job->Copies, 3);
        EXPECT_EQ(job->Printer.Width, 3508);  // A4, still landscape

        // Cancel changes nothing.
        SetPageSetupDriver([](PageSetupDialog& dialog) {
            dialog.copies->setValue(9);
            return false;
        });
        EXPECT_EQ(FormOptionsSelectPrinter(nullptr, job.get()), 0);
        EXPECT_EQ(job->Copies, 3);
    }
    auto job = MakeSampleJob(1);
    ASSERT_EQ(forms::OptionsLoadCommon(job.get(), formName), 1);
    EXPECT_EQ(job->Copies, 3);
    EXPECT_EQ(job->Printer.Orientation, 2);
    EXPECT_EQ(std::vector<int>(job->Margins, job->Margins + 4), (std::vector<int>{10, 20, 15, 0}));
}

TEST_F(PrintView, FontOfASlotChosenOrReset)
{
    auto job = MakeSampleJob(1);
    job->FormName = "Schrift Test";
    SetFontDialogDriver([&](QFontDialog& dialog) {
        QFont font(QStringLiteral("DejaVu Serif"));
        // 12 pt and bold come back as 120 and 700 in the slot's text below.
        font.setPointSizeF(12);
        font.setBold(true);
        dialog.setCurrentFont(font);
        dialog.show();
        dialog.grab().save(QString::fromStdString(tmpPath("schriftart.png")), "PNG");
        return true;
    });
    char text[80];
    ASSERT_EQ(FormOptionsSelectFont(nullptr, job.get(), 2, 0), 1);
    ASSERT_EQ(FormOptionsGetFontStr(job.get(), 2, text, sizeof text), 1);
    EXPECT_STREQ(text, "DejaVu Serif;120;700;0;0");
    EXPECT_EQ(job->Fonts[2].logFont.height, -50);  // 12 pt at 300 dpi

    // With 1 as the last argument the slot returns to the default font, although the driver in
    // place would still answer with DejaVu Serif.
    ASSERT_EQ(FormOptionsSelectFont(nullptr, job.get(), 2, 1), 1);
    ASSERT_EQ(FormOptionsGetFontStr(job.get(), 2, text, sizeof text), 1);
    EXPECT_STREQ(text, forms::kDefaultFontText);

    // The slots are numbered 0 to 4, so 5 is refused even for a reset.
    EXPECT_EQ(FormOptionsSelectFont(nullptr, job.get(), 5, 1), 0);
    SetFontDialogDriver([](QFontDialog&) { return false; });
    EXPECT_EQ(FormOptionsSelectFont(nullptr, job.get(), 1, 0), 0);
}

// "&Eigenschaften" edits the printer's paper, "&Seite ..." the page with
// its margins; both go back into the print dialog.
TEST_F(PrintView, PrintDialogOpensPrinterPropertiesAndPageSetup)
{
    auto job = MakeSampleJob(1, "Mahnung");
    SetPrintOptionsDriver([&](PrintOptionsDialog& dialog) {
        // The driver for the inner dialog is set while the print dialog is open. click() returns
        // only when the inner dialog has been answered, so the next driver can replace this one
        // right after it.
        SetPageSetupDriver([&](PageSetupDialog& page) {
            EXPECT_EQ(page.margins[0], nullptr);
            EXPECT_TRUE(page.windowTitle().startsWith(QStringLiteral("Eigenschaften von ")));
            choose(page.paper, 5);
            choose(page.source, int(QPrinter::Manual));
            page.show();
            page.grab().save(QString::fromStdString(tmpPath("eigenschaften.png")), "PNG");
            page.accept();
            return true;
        });
        dialog.properties->click();
        SetPageSetupDriver([&](PageSetupDialog& page) {
            EXPECT_EQ(page.windowTitle(), QStringLiteral("Seiteneinrichtung"));
            // The paper chosen in the properties has to reach the page set-up by way of the print
            // dialog, hence the order of the two clicks.
            EXPECT_EQ(page.paper->currentData().toInt(), 5);
            page.margins[0]->setValue(25);
            choose(page.orientation, 2);
            page.accept();
            return true;
        });
        dialog.pageSetup->click();
        EXPECT_EQ(dialog.margins[0]->value(), 25);
        EXPECT_EQ(dialog.orientation->currentData().toInt(), 2);
        dialog.accept();
        return true;
    });
    ASSERT_EQ(forms::GetFormPrintOptions(job.get(), "Eigenschaften Test", FORMOPEN_PRINTDIALOG), 1);
    EXPECT_EQ(job->Printer.PaperSize, 5);
    EXPECT_EQ(job->Printer.Source, int(QPrinter::Manual));
    EXPECT_EQ(job->Margins[0], 25);
    EXPECT_EQ(job->Printer.Width, 4200);  // Legal landscape: 14 in at 300 dpi
}

// Cancelling the print dialog keeps what its page set-up confirmed, and
// only that: the copies typed stay as they were.
TEST_F(PrintView, CancelKeepsThePageSetUpOfThePrintDialog)
{
    auto job = MakeSampleJob(1, "Mahnung");
    // Kept for the comparison at the end, so the test does not depend on the sample's number of
    // copies.
    const int copies = job->Copies;
    SetPrintOptionsDriver([&](PrintOptionsDialog& dialog) {
        dialog.copies->setValue(copies + 2);
        SetPageSetupDriver([&](PageSetupDialog& page) {
            page.margins[0]->setValue(30);
            choose(page.orientation, 2);
            page.accept();
            return true;
        });
        // The confirmed page set-up outlasts the reject() that follows, while the number of copies
        // typed above is dropped with the dialog.
        dialog.pageSetup->click();
        dialog.reject();
        return false;
    });
    EXPECT_EQ(forms::GetFormPrintOptions(job.get(), "Abbruch Test", FORMOPEN_PRINTDIALOG), 0);
    EXPECT_EQ(job->Margins[0], 30);
    EXPECT_EQ(job->Printer.Orientation, 2);
    EXPECT_EQ(job->Copies, copies);
}
