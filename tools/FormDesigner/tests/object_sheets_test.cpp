// The property sheets of form objects, driven as a user does: the pages
// show the element's record, the changes reach the block as one undo step
// and survive saving and loading; values out of range are refused with a
// message and change nothing; Cancel changes nothing.
#include "designer_support.h"

#include "FormDesigner/doc/band_editor.h"
#include "FormDesigner/doc/object_sheets.h"
#include "FormDesigner/window/band_view.h"
#include "FormDesigner/window/main_window.h"
#include "controls/memo.h"
#include "dlg/dlg_driver.h"
#include "forms/barcode.h"
#include "ids/FormDesigner.h"
#include "qtui/dialog_view.h"
#include "testing/qt_app.h"
#include "utils/files.h"

#include <QApplication>
#include <QMouseEvent>

namespace designer_test {
namespace {

using namespace qvx::forms;
using qvx::DlgDriver;
using qvx::ScriptDialog;
namespace ids = ::ids::FormDesigner;

// Draws the sheet into $KONTORA_TEST_TMP/pictures/<name>.png.
void Picture(const DlgDriver& d, const std::string& name)
{
    // getenv gives null for an unset variable, and a path must not be built from null, so an unset
    // and an empty variable both fall back to /tmp.
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    const fs::path dir = fs::path(tmp && *tmp ? tmp : "/tmp") / "pictures";
    fs::create_directories(dir);
    std::string why;
    // An EXPECT does not return, so a failed picture still lets the calling script go on and close
    // its sheet.
    EXPECT_TRUE(qvx::RenderDialogToPng(d.window(), (dir / (name + ".png")).string(), &why)) << why;
}

// Each test starts with the head block of its own library copy in doc. Sheets are driven by
// scripts queued beforehand, and TearDown checks that none is left over.
struct ObjectSheets : DocFixture {
    void SetUp() override
    {
        DocFixture::SetUp();
        // Queued scripts and file choices live outside the fixture; a leftover from an earlier
        // test would answer the wrong dialog here.
        qvx::ClearDialogScripts();
        qvx::HeadlessFiles().reset();
        // A copy, because saveAndReload() writes into the library.
        library = CopyOfDefaultLibrary();
        open(doc, library, kForm);
        doc.LoadBlock(Default, kHeadBlock, kHead, false);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // rely on a loaded head block.
        ASSERT_NE(doc.GetBlockHeader(kHead), nullptr);
    }
    void TearDown() override
    {
        // A script still pending means that a dialog the test expected did not open.
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
        DocFixture::TearDown();
    }

    // Gives the index, which EditObjectProperties takes, of the first text element with this
    // content. Without a match the test is marked as failed, but it goes on with index 0.
    std::size_t indexOf(const std::string& text)
    {
        const auto& list = doc.band(kHead).elements;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].kind() == kText && TextOf(list[i]) == text) return i;
        ADD_FAILURE() << text;
        return 0;
    }
    // Saves the head block and loads it into a fresh document.
    BandContent& saveAndReload()
    {
        // The second document has to get its values from the file, so a change that reached the
        // memory of doc but not the library shows up. The returned reference points into the
        // fixture's reloaded document.
        EXPECT_TRUE(doc.SaveBlock(kHead, Default, library));
        open(reloaded, library, kForm);
        reloaded.LoadBlock(Default, kHeadBlock, kHead, false);
        return reloaded.band(kHead);
    }

    std::string library;
    FormDoc doc;
    FormDoc reloaded;
};

TEST_F(ObjectSheets, TextSheetChangesContentBarcodeAndPositionAsOneUndoStep)
{
    BandEditor editor(doc.band(kHead), kHead, &doc);
    const std::size_t seite = indexOf("Seite");
    // The script is only queued here. It runs while EditObjectProperties below has the sheet open,
    // so it has to be registered before that call.
    ScriptDialog("Texteigenschaften", [](DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 3);
        EXPECT_EQ(d.page(), 1);  // "Inhalt" first
        EXPECT_EQ(d.text(ids::itInhalt), "Seite");
        // The bottom edge can be chosen only for multi-line text: the box is disabled here and
        // enabled after the click on the multi-line box.
        EXPECT_FALSE(d.enabled(ids::itUntererRand));
        EXPECT_TRUE(d.enter(ids::itInhalt, "Blatt Nr."));
        EXPECT_TRUE(d.click(ids::itMehrzeilig));
        EXPECT_TRUE(d.enabled(ids::itUntererRand));
        EXPECT_TRUE(d.click(ids::itUntererRand));
        EXPECT_EQ(d.entries(ids::itBarcode).front(), "Kein Barcode");
        EXPECT_TRUE(d.selectText(ids::itBarcode, "Code 128"));
        Picture(d, "designer_text_sheet");
        // The first page opens with the barcode's height.
        EXPECT_TRUE(d.selectPage(0));
        EXPECT_EQ(d.text(ids::itHoehe), "151");
        EXPECT_EQ(d.text(ids::itPosX), "1620");
        EXPECT_TRUE(d.enter(ids::itPosX, "1500"));
        EXPECT_TRUE(d.click(ids::itZentriert));
        Picture(d, "designer_text_sheet_general");
        EXPECT_TRUE(d.selectPage(2));
        EXPECT_EQ(d.text(ids::itSchriftMuster), "Hintergrundschrift");
        // While the text uses the background font, the font choice is disabled, yet bold can still
        // be set on its own.
        EXPECT_FALSE(d.enabled(ids::itSchriftartauswahl));
        EXPECT_TRUE(d.click(ids::itFett));
        Picture(d, "designer_text_sheet_font");
        EXPECT_TRUE(d.ok());
    });
    ASSERT_TRUE(EditObjectProperties(editor, seite, SheetOptions{}));
    EXPECT_EQ(editor.undoLabel(), ids::sUndoEigenschaften);
    // Seven controls on three pages were changed, but the single OK leaves a single undo step.
    EXPECT_EQ(doc.band(kHead).undo.size(), 1u);

    BandContent& band = saveAndReload();
    const FormElement* e = FindText(band, "Blatt Nr.");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Int(*e, open::X), 1500);
    // For a barcode the height is kept in the LineCount field. The 151 was shown by the sheet and
    // not typed in, so OK stores values that the sheet filled in itself too.
    EXPECT_EQ(Int(*e, open::LineCount), 151);
    EXPECT_EQ(Int(*e, open::TextBarcodeKind), kBarcodeCode128);
    // The flags are compared as a whole, so a stray extra flag fails as well; the font style below
    // is masked and may hold other bits.
    EXPECT_EQ(e->get(open::TextFlags), 1u + kFlagMultiLine + kFlagAlignBottom);
    EXPECT_EQ(e->get(open::TextFontStyle) & kStyleBold, kStyleBold);
}

TEST_F(ObjectSheets, ValuesOutOfRangeAreRefusedAndCancelChangesNothing)
{
    BandEditor editor(doc.band(kHead), kHead, &doc);
    const std::size_t nr = indexOf("Nr.");
    // A copy of the bytes, not a reference, so that it keeps the state from before the sheet.
    const Bytes before = doc.band(kHead).elements[nr].record;
    ScriptDialog("Texteigenschaften", [](DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(0));
        // One above the upper limit of 200.
        EXPECT_TRUE(d.enter(ids::itPosY, "201"));
        // Leaving the page and OK are both refused with the range.
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_EQ(d.page(), 0);
        // The result of ok() says nothing about acceptance: it is true here although the sheet
        // stays open, which ended() shows.
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        // Both edits from here on are valid and the page change is accepted, so it is Cancel alone
        // that discards them.
        EXPECT_TRUE(d.enter(ids::itPosY, "7"));
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_TRUE(d.enter(ids::itInhalt, "Nummer"));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_FALSE(EditObjectProperties(editor, nr, SheetOptions{}));
    // The same message twice: once for the page change, once for OK.
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>(2, "Der Wert von 'y' muss zwischen 0 und 200 liegen.")));
    EXPECT_EQ(doc.band(kHead).elements[nr].record, before);
    // A label of 0 means that there is nothing to undo.
    EXPECT_EQ(editor.undoLabel(), 0u);
}

TEST_F(ObjectSheets, EachObjectGetsItsPages)
{
    const auto& list = doc.band(kHead).elements;
    const FormElement* system = nullptr;
    for (const FormElement& e : list)
        if (e.kind() == kSystemField && !system) system = &e;
    ASSERT_NE(system, nullptr);
    // Changed on a copy, because system points into the loaded block.
    FormElement condition = *system;
    condition.set(open::FieldId, kConditionField);

    FormDoc fields;
    // The data field comes from the foot block of another block name, loaded into a document of
    // its own so that doc keeps its head block.
    open(fields, library, kForm);
    fields.LoadBlock(Default, "Kasse", kFoot, false);
    ASSERT_FALSE(fields.band(kFoot).elements.empty());
    const FormElement& data = fields.band(kFoot).elements.front();
    ASSERT_EQ(data.kind(), kDataField);

    // The AL mode adds a page to the data field, 3 becoming 4, while the condition field has a
    // single page even with it.
    struct Case {
        const char* what;
        FormElement element;
        bool al;
        unsigned caption;
        std::size_t pages;
    } cases[] = {
        {"text", list[indexOf("Seite")], false, ids::sTexteigenschaften, 3},
        {"system field", *system, false, ids::sTexteigenschaften, 3},
        {"condition field", condition, true, ids::sTexteigenschaften, 1},
        {"data field", data, false, ids::sFeldeigenschaften, 3},
        {"data field in AL mode", data, true, ids::sFeldeigenschaften, 4},
        {"rectangle", NewElement(Tool::Rectangle, 10, 10, 100), false, ids::sRechteckeigenschaften, 2},
        {"line", NewElement(Tool::HorizontalLine, 10, 10, 100), false, ids::sLinieneigenschaften, 2},
        {"picture", NewElement(Tool::Picture, 10, 10, 100), false, ids::sBildeigenschaften, 2},
    };
    for (const Case& c : cases) {
        const auto sheet = SheetFor(c.element, c.al);
        ASSERT_TRUE(sheet) << c.what;
        EXPECT_EQ(sheet->caption, c.caption) << c.what;
        EXPECT_EQ(sheet->pages.size(), c.pages) << c.what;
        // Page indexes count from 0: a sheet with several pages opens on its second page, a sheet
        // with one page has to open on page 0.
        EXPECT_EQ(sheet->firstPage, c.pages > 1 ? 1 : 0) << c.what;
    }
}

TEST_F(ObjectSheets, AConditionFieldSetsItsLinesAndSenseOnItsOnlyPage)
{
    FormElement condition;
    // There is no break, so this keeps a copy of the last system field; the block itself stays as
    // loaded.
    for (const FormElement& e : doc.band(kHead).elements)
        if (e.kind() == kSystemField) condition = e;
    ASSERT_EQ(condition.kind(), kSystemField);
    condition.set(open::FieldId, kConditionField);  // as the system field list places it
    ScriptDialog("Texteigenschaften", [](DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 1);
        // Controls that make no sense for a condition field are hidden, not just disabled.
        EXPECT_FALSE(d.visible(ids::itLinksbuendig));
        EXPECT_FALSE(d.visible(ids::itAttributeGruppe));
        EXPECT_TRUE(d.checked(ids::itWennNein));
        // 256 lines are refused on OK and the sheet stays open; 3 is then accepted by the same
        // sheet.
        EXPECT_TRUE(d.enter(ids::itBedingungZeilen, "256"));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(ids::itBedingungZeilen, "3"));
        EXPECT_TRUE(d.click(ids::itWennJa));
        EXPECT_TRUE(d.ok());
    });
    // Works without a band editor: the edited element comes back as the result, and no undo step
    // is involved.
    const auto result = RunObjectSheet(condition, SheetOptions{});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->record[rec::ConditionLines], 3);
    EXPECT_EQ(result->record[rec::ConditionSense], 1);
    // The displayed text is made from the stored values: sense 1 and 3 lines give "@+3".
    EXPECT_EQ(DisplayText(*result), "@+3");
}

TEST_F(ObjectSheets, RectangleFillAndPictureFileSurviveSaving)
{
    BandEditor editor(doc.band(kHead), kHead, &doc);
    auto& list = doc.band(kHead).elements;
    list.push_back(NewElement(Tool::Rectangle, 10, 10, 100));
    list.back().changed = false;
    list.push_back(NewElement(Tool::Picture, 10, 10, 100));
    list.back().changed = false;
    // The elements were pushed into the list directly and not through the editor, so it has to lay
    // out the band anew before the sheets are opened.
    editor.Layout();
    // The rectangle was added before the picture, so it is the last but one.
    const std::size_t rect = list.size() - 2, picture = list.size() - 1;

    ScriptDialog("Rechteckeigenschaften", [](DlgDriver& d) {
        EXPECT_EQ(d.page(), 1);
        EXPECT_EQ(d.entries(ids::itFuellmuster).size(), static_cast<std::size_t>(kFillItems));
        EXPECT_EQ(d.curIndex(ids::itFuellmuster), 7);  // a new rectangle is transparent
        EXPECT_TRUE(d.select(ids::itFuellmuster, 3));
        EXPECT_TRUE(d.select(ids::itLinientyp, 4));
        EXPECT_TRUE(d.click(ids::itBisNaechsterBlock));
        Picture(d, "designer_rectangle_sheet");
        EXPECT_TRUE(d.ok());
    });
    ASSERT_TRUE(EditObjectProperties(editor, rect, SheetOptions{}));

    // The answer to the file dialog must be waiting before the script clicks the button that opens
    // it.
    qvx::HeadlessFiles().pick("C:\\Bilder\\Logo.WMF");
    ScriptDialog("Bildeigenschaften", [](DlgDriver& d) {
        EXPECT_EQ(d.text(ids::itDateiname), "Keine Datei ausgewählt");
        EXPECT_FALSE(d.enabled(ids::itIndex));
        EXPECT_TRUE(d.click(ids::itDateiWaehlen));
        EXPECT_EQ(d.text(ids::itDateiname), "C:\\Bilder\\Logo.WMF");
        EXPECT_TRUE(d.ok());
    });
    ASSERT_TRUE(EditObjectProperties(editor, picture, SheetOptions{}));
    // at() throws if no file dialog was requested, so the test fails cleanly instead of reading
    // past the end.
    EXPECT_EQ(qvx::HeadlessFiles().requests().at(0).title, "Grafikdatei auswählen");

    BandContent& band = saveAndReload();
    const FormElement* r = nullptr;
    const FormElement* p = nullptr;
    for (const FormElement& e : band.elements) {
        if (e.kind() == kFrame) r = &e;
        if (e.kind() == kPicture) p = &e;
    }
    ASSERT_TRUE(r && p);
    // Entry 3 of the fill list is stored in two fields, fill style 2 and hatch 3;
    // FillItemsMapOntoFillStyleAndHatch below covers the other groups.
    EXPECT_EQ(Int(*r, rec::FrameFill), 2);
    EXPECT_EQ(Int(*r, rec::FrameHatch), 3);
    EXPECT_EQ(Int(*r, open::PenWidth), 4);
    EXPECT_EQ(Int(*r, open::FrameToNextBlock), 1);
    EXPECT_EQ(TextOf(*p), "C:\\Bilder\\Logo.WMF");
    EXPECT_EQ(Int(*p, open::PictureMode), 1);
    EXPECT_EQ(Int(*p, open::PictureNumber), 0);
}

TEST_F(ObjectSheets, ADoubleClickOnAnElementOpensItsSheet)
{
    MainWindow window(ParseCommandLine({library}), Libraries{}, DesignerProfile{});
    window.resize(1400, 1400);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(window.openLibrary(library));
    ASSERT_TRUE(window.chooseForm(kForm));
    ASSERT_TRUE(window.loadBlock(Default, kHeadBlock, false));
    BandView* view = window.bandView(kHead);
    const FormElement* seite = FindText(window.document().band(kHead), "Seite");
    ASSERT_NE(seite, nullptr);
    // The element's rectangle is used directly as view coordinates; its middle keeps the click
    // away from the edges.
    const QPoint at((seite->rect.left + seite->rect.right) / 2, (seite->rect.top + seite->rect.bottom) / 2);
    // sendEvent below is synchronous, so the sheet opens, runs this script and closes within the
    // loop.
    ScriptDialog("Texteigenschaften", [](DlgDriver& d) {
        EXPECT_TRUE(d.enter(ids::itInhalt, "Blatt"));
        EXPECT_TRUE(d.ok());
    });
    // Qt reports a double click as press, release, double click and release; events sent by hand
    // have to follow the same sequence.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // Qt's buttons() is the state after the event, so a release no longer includes the left
        // button.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
    EXPECT_NE(FindText(window.document().band(kHead), "Blatt"), nullptr);
    EXPECT_EQ(view->editor().undoLabel(), ids::sUndoEigenschaften);
}

// The type follows the file's ending without regard to case: WMF gives 1, DIB 4, bmp 2, and a name
// without an ending also 2. A placeholder gives type 1 whatever the ending, and keeps the file
// name beside its number.
TEST(ObjectProps, PictureTypeFollowsTheFileOrThePlaceholder)
{
    const struct {
        const char* file;
        bool placeholder;
        int number, type;
        const char* stored;
    } cases[] = {
        {"C:\\Logo.WMF", false, 0, 1, "C:\\Logo.WMF"},
        {"bild.DIB", false, 0, 4, "bild.DIB"},
        {"bild.bmp", false, 0, 2, "bild.bmp"},
        {"BILD", false, 0, 2, "BILD"},
        {"bild.bmp", true, 7, 1, "bild.bmp"},
    };
    for (const auto& c : cases) {
        FormElement e = NewElement(Tool::Picture, 0, 0, 100);
        SetPictureFile(e, c.file);
        StorePicture(e, c.placeholder, c.number);
        EXPECT_EQ(Int(e, open::PictureMode), c.type) << c.file;
        EXPECT_EQ(Int(e, open::PictureNumber), c.number) << c.file;
        EXPECT_EQ(TextOf(e), c.stored) << c.file;
    }
}

TEST(ObjectProps, FillItemsMapOntoFillStyleAndHatch)
{
    FormElement e = NewElement(Tool::Rectangle, 0, 0, 100);
    const struct {
        int item, fill, hatch, shownAgain;
    } cases[] = {
        {0, 2, 0, 0}, {4, 2, 4, 4}, {5, 0, 4, 5}, {6, 1, 4, 7}, {7, 1, 4, 7}, {8, 13, 4, 8}, {11, 10, 4, 11},
    };
    // The same element goes through all cases, so their order matters: entry 4 leaves hatch 4
    // behind, and the later entries do not touch it. Entries 6 and 7 are both stored as fill style
    // 1, so 6 is shown again as 7.
    for (const auto& c : cases) {
        StoreFillItem(e, c.item);
        EXPECT_EQ(Int(e, rec::FrameFill), c.fill) << c.item;
        EXPECT_EQ(Int(e, rec::FrameHatch), c.hatch) << c.item;
        EXPECT_EQ(FillItemOf(e), c.shownAgain) << c.item;
    }
}

}  // namespace
}  // namespace designer_test

namespace designer_test {
namespace {

// Draws one element on a page of its own and returns what was recorded. The element is taken by
// value, so clearing its selection does not reach the caller.
std::vector<RecordedItem> DrawnPicture(FormElement e, const std::string& library, int zoom = 100)
{
    TextMeasure measure;
    const LineTable lines = LayoutLines({}, measure, zoom);
    ViewGeometry g;
    // At 254 dpi a pixel is a tenth of a millimetre, so at 100 % the positions given below can be
    // compared with pixels directly.
    g.dpi = 254;
    g.zoom = zoom;
    DrawSettings settings;
    settings.libraryPath = library;
    RecordingPainter painter;
    painter.beginPage(0);
    e.selected = false;
    DrawElement(painter, e, lines, g, measure, settings);
    painter.endPage();
    // front() on an empty list is undefined, so no page counts as nothing drawn.
    return painter.pages.empty() ? std::vector<RecordedItem>{} : painter.pages.front().items;
}

TEST(PictureObject, ShowsItsFileThePlaceholderOrTheLogoBesideTheLibrary)
{
    const fs::path dir = qvx::testing::TestDir("designer-logo");
    const std::string library = (dir / "formular.frm").string();
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the logo is looked up.
    std::ofstream((dir / "formular.BMP").string()) << "BM";

    // A picture placed as its page "Allgemein" stores it.
    FormElement picture = NewElement(Tool::Picture, 10, 10, 100);
    picture.changed = false;
    WritePosition(picture, {100, 1, 300, 2});
    // Without file, number or logo: the placeholder over the whole rectangle.
    const auto empty = DrawnPicture(picture, library);
    ASSERT_EQ(empty.size(), 3u);
    EXPECT_EQ(empty[0].type, RecordedItem::Rect);
    EXPECT_EQ(empty[1].type, RecordedItem::Line);

    SetPictureFile(picture, (dir / "bild.bmp").string());
    StorePicture(picture, false, 0);
    auto drawn = DrawnPicture(picture, library);
    // The three placeholder items give way to a single one that carries the file's path.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, (dir / "bild.bmp").string());
    StorePicture(picture, true, 7);  // a placeholder, whatever file it still names
    EXPECT_EQ(PictureShown(picture, library).kind, ShownPicture::Placeholder);

    // The logo flag outranks the placeholder that was stored just before.
    picture.set(rec::PictureLogo, 1);
    const ShownPicture logo = PictureShown(picture, library);
    EXPECT_EQ(logo.kind, ShownPicture::File);
    // The logo has the library's path with another ending: formular.frm leads to formular.BMP. For
    // andere.frm there is no such file, and a path without a dot has no ending to replace, so
    // nothing is drawn.
    EXPECT_EQ(logo.file, (dir / "formular.BMP").string());
    EXPECT_EQ(PictureShown(picture, (dir / "andere.frm").string()).kind, ShownPicture::MissingLogo);
    EXPECT_EQ(PictureShown(picture, "/ohne/punkt").kind, ShownPicture::Nothing);
    EXPECT_TRUE(DrawnPicture(picture, "/ohne/punkt").empty());

    // The franking imprint shows the component's specimen inside its
    // rectangle, at twice the size at 200 %.
    FormElement stamp = NewElement(Tool::Stamp, 10, 10, 100);
    stamp.changed = false;
    WritePosition(stamp, {100, 1, 770, 6});
    // Gives the number of recorded items and the rightmost x among them.
    const auto extent = [&](int zoom) {
        const auto items = DrawnPicture(stamp, library, zoom);
        int right = 0;
        for (const RecordedItem& i : items) right = std::max({right, i.x1, i.x2});
        return std::pair{items.size(), right};
    };
    const auto [count, right] = extent(100);
    EXPECT_GT(count, 10u);
    EXPECT_GT(right, 100);
    // The rectangle starts at 100 and is 770 wide, so it ends at 870.
    EXPECT_LE(right, 870);
    // Rounded font sizes may differ by a pixel or two per text.
    EXPECT_NEAR(extent(200).second - 200, 2 * (right - 100), 2 * (right - 100) / 50);
}

}  // namespace
}  // namespace designer_test
