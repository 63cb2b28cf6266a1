// The band editor: placing, moving, sizing, deleting and undoing as a user
// does it with the mouse and the keys, the selection, band lines, field
// bookkeeping, and a laid-out block printed by the print runtime.
#include "designer_support.h"

#include <cstring>
#include <functional>

#include "FormDesigner/doc/band_editor.h"
#include "forms/output.h"
#include "forms/qvxform.h"
#include "forms/recording.h"
#include "ids/FormDesigner.h"

namespace designer_test {
namespace {

using namespace qvx::forms;
namespace ids = ::ids::FormDesigner;

// One pixel is a tenth of a millimetre; every line is 35 high.
void UseLogicalPixels(BandEditor& ed)
{
    // At 254 dots per inch and full zoom, pixel coordinates equal the stored tenths of a
    // millimetre, so the tests compare mouse positions with open::X directly. Layout() comes after
    // the change because the line positions and element rectangles depend on the geometry.
    ed.geometry.dpi = 254;
    ed.Layout();
}

void Click(BandEditor& ed, int x, int y, bool ctrl = false)
{
    ed.MousePress(x, y, ctrl, false);
    ed.MouseRelease(x, y);
}

// Goes through a point halfway before the release, so the editor sees a real movement. The release
// carries the end point itself, and the results are measured from there.
void DragFrom(BandEditor& ed, int x, int y, int toX, int toY)
{
    ed.MousePress(x, y, false, false);
    ed.MouseMove((x + toX) / 2, (y + toY) / 2);
    ed.MouseRelease(toX, toY);
}

// Builds a text with its place written straight into the record: line counts from 0, x and width
// are tenths of a millimetre. It bypasses the editor, so no undo step arises.
FormElement TextAt(int line, int x, int width)
{
    FormElement e = NewElement(Tool::Text, 0, 0, 100);
    e.changed = false;
    e.set(open::FirstLine, static_cast<std::uint32_t>(line));
    e.set(open::X, static_cast<std::uint32_t>(x));
    e.set(open::Width, static_cast<std::uint32_t>(width));
    return e;
}

// The steps build on each other and share one band, so their order matters: the undo half walks
// back through exactly the states that the first half produced.
TEST(BandEditor, CreateMoveSizeDeleteAndUndoStepByStep)
{
    BandContent band;
    BandEditor ed(band, kHead);
    UseLogicalPixels(ed);
    struct Step {
        const char* what;
        std::function<void()> act;
        std::size_t count;
        int x, width, line;
        unsigned undoLabel;
    };
    const Step steps[] = {
        {"place a text", [&] { ed.tool = Tool::Text; Click(ed, 100, 50); }, 1, 100, 100, 1, ids::sUndoNeuesObjekt},
        {"drag it by its middle", [&] { DragFrom(ed, 150, 50, 250, 120); }, 1, 200, 100, 3, ids::sUndoBewegen},
        {"widen it by its right handle", [&] { DragFrom(ed, 303, 122, 403, 122); }, 1, 200, 200, 3,
         ids::sUndoBewegen},
        {"Right key moves one grid step", [&] { ed.Key(EditKey::Right); }, 1, 210, 200, 3, ids::sUndoBewegen},
        {"Down key moves one line", [&] { ed.Key(EditKey::Down); }, 1, 210, 200, 4, ids::sUndoBewegen},
        {"delete it", [&] { ed.Key(EditKey::Delete); }, 0, 0, 0, 0, ids::sUndoLoeschen},
        {"undo the delete", [&] { ed.UndoLast(); }, 1, 210, 200, 4, ids::sUndoBewegen},
        {"undo the key moves", [&] { ed.UndoLast(); ed.UndoLast(); }, 1, 200, 200, 3, ids::sUndoBewegen},
        {"undo the widening", [&] { ed.UndoLast(); }, 1, 200, 100, 3, ids::sUndoBewegen},
        {"undo the drag", [&] { ed.UndoLast(); }, 1, 100, 100, 1, ids::sUndoNeuesObjekt},
        {"undo the placing", [&] { ed.UndoLast(); }, 0, 0, 0, 0, 0},
        {"undo with nothing left", [&] { ed.UndoLast(); }, 0, 0, 0, 0, 0},
    };
    for (const Step& s : steps) {
        s.act();
        ASSERT_EQ(band.elements.size(), s.count) << s.what;
        EXPECT_EQ(ed.undoLabel(), s.undoLabel) << s.what;
        // With no element left there is nothing to index; the count and the label have already
        // been checked.
        if (s.count == 0) continue;
        const FormElement& e = band.elements[0];
        EXPECT_EQ(Int(e, open::X), s.x) << s.what;
        EXPECT_EQ(Int(e, open::Width), s.width) << s.what;
        EXPECT_EQ(Int(e, open::FirstLine), s.line) << s.what;
        EXPECT_EQ(Int(e, open::LineCount), 1) << s.what;
    }
    EXPECT_EQ(ed.tool, Tool::Select);  // back to selecting after a placement
}

TEST(BandEditor, ClicksCtrlClicksAndRubberBandsSelect)
{
    BandContent band;
    band.elements = {TextAt(0, 100, 100), TextAt(2, 100, 100), TextAt(4, 300, 100)};
    BandEditor ed(band, kHead);
    UseLogicalPixels(ed);
    using Sel = std::vector<std::size_t>;

    Click(ed, 150, 80);
    EXPECT_EQ(ed.selection(), Sel{1});
    Click(ed, 350, 150, true);  // Ctrl adds without a drag
    EXPECT_EQ(ed.selection(), (Sel{1, 2}));
    Click(ed, 150, 80, true);  // and removes a selected one
    EXPECT_EQ(ed.selection(), Sel{2});
    Click(ed, 600, 600, true);  // Ctrl on empty space changes nothing
    EXPECT_EQ(ed.selection(), Sel{2});

    // The press at x 50 lies left of all texts, which start at x 100 or later, so it opens a
    // rubber band instead of moving something. The second text reaches from y 70 to 105, past the
    // band's end at 90, and only wholly covered elements are selected.
    DragFrom(ed, 50, 0, 250, 90);  // covers the first text wholly, the second one partly
    EXPECT_EQ(ed.selection(), Sel{0});
    EXPECT_TRUE(band.elements[0].selected);
    EXPECT_FALSE(band.elements[2].selected);

    ed.Key(EditKey::Tab);
    EXPECT_EQ(ed.selection(), Sel{1});
    ed.Key(EditKey::Tab);
    ed.Key(EditKey::Tab);  // from the last one back to the first
    EXPECT_EQ(ed.selection(), Sel{0});
}

// Snapping is worked out once, for the first element, and the same movement is applied to the
// rest. Snapping each one separately could change the distances within the group.
TEST(BandEditor, AGroupMovesByTheSnappedMovementOfItsFirstElement)
{
    BandContent band;
    band.elements = {TextAt(0, 100, 100), TextAt(2, 300, 100), TextAt(3, 500, 50)};
    BandEditor ed(band, kHead);
    ed.geometry.snap = true;
    // The grid of 5 mm is 50 units.
    ed.geometry.xGrid = 5;
    UseLogicalPixels(ed);
    DragFrom(ed, 0, 0, 700, 200);
    ASSERT_EQ(ed.selection().size(), 3u);

    // The first element would land at 100 + 76 = 176, and the nearest grid position is 200, so the
    // whole group moves by 100. From y 15 to y 50 is 35 pixels, one line.
    DragFrom(ed, 150, 15, 226, 50);  // 76 right (snaps to 100), one line down
    EXPECT_EQ(Int(band.elements[0], open::X), 200);
    EXPECT_EQ(Int(band.elements[0], open::FirstLine), 1);
    EXPECT_EQ(Int(band.elements[1], open::X), 400);
    EXPECT_EQ(Int(band.elements[1], open::FirstLine), 3);
    EXPECT_EQ(Int(band.elements[2], open::X), 600);
    EXPECT_EQ(Int(band.elements[2], open::FirstLine), 4);
    EXPECT_EQ(Int(band.elements[2], open::Width), 50);

    // The true drops the group selection first, so the keys move this element alone.
    ed.SelectElement(0, true);
    ed.Key(EditKey::Up);
    ed.Key(EditKey::Up);  // never above line 0, a step all the same
    EXPECT_EQ(Int(band.elements[0], open::FirstLine), 0);
    // One step for the group drag and one for each Up key. The rubber band selection adds none.
    EXPECT_EQ(band.undo.size(), 3u);
}

// Eleven key steps of 10 units bring the text to x 110. Only the last ten can be undone, which
// leads back to 10 and not to 0. The editor is given the document here so that its edits set the
// modified flag.
TEST(BandEditor, KeepsTenUndoStepsAndMarksTheDocumentChanged)
{
    FormDoc doc;
    BandContent& band = doc.band(kPosition);
    band.elements = {TextAt(0, 0, 100)};
    BandEditor ed(band, kPosition, &doc);
    ed.SelectElement(0, true);
    for (int i = 0; i < 11; ++i) ed.Key(EditKey::Right);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(band.undo.size(), BandEditor::kUndoSteps);
    while (!band.undo.empty()) ed.UndoLast();
    EXPECT_EQ(Int(band.elements[0], open::X), 10);  // the first step is gone
}

FormElement Field(const char* name, int line)
{
    FormElement e = TextAt(line, 0, 100);
    e.set(open::Kind, kDataField);
    // The copied length includes the closing zero, which ends the name inside the fixed-size
    // record.
    std::memcpy(e.record.data() + open::FieldName, name, std::strlen(name) + 1);
    return e;
}

// "Preis" is used twice, so deleting one use really removes its element. "Menge" is used once, so
// its element stays in the list with Visible set to 0, because the record also holds the field's
// definition.
TEST(BandEditor, DeletingTheLastUseOfAFieldKeepsItsDefinition)
{
    BandContent band;
    band.elements = {Field("Menge", 0), Field("Preis", 1), Field("Preis", 2)};
    BandEditor ed(band, kPosition);
    UseLogicalPixels(ed);
    ed.SelectElement(0, true);
    // The false adds to the selection instead of replacing it, so both fields go with one Delete.
    ed.SelectElement(1, false);
    ed.Key(EditKey::Delete);
    ASSERT_EQ(band.elements.size(), 2u);
    EXPECT_EQ(band.elements[0].get(open::Visible), 0u);  // "Menge": unplaced, still defined
    EXPECT_EQ(Int(band.elements[1], open::FirstLine), 2);
    EXPECT_TRUE(ed.selection().empty());
    Click(ed, 50, 17);  // an unplaced field is not hit
    EXPECT_TRUE(ed.selection().empty());
}

TEST(BandEditor, InsertingAndDeletingBandLines)
{
    BandContent band;
    band.elements = {TextAt(0, 0, 100), TextAt(1, 0, 100), TextAt(3, 0, 100)};
    BandEditor ed(band, kHead);
    UseLogicalPixels(ed);
    // The line commands act on the line of the last context point; before one is set, they change
    // nothing and record no undo step.
    ed.InsertLine();  // no line known yet
    EXPECT_TRUE(band.undo.empty());

    ed.SetContextPoint(10, 40);
    ASSERT_EQ(ed.currentLine(), 1);
    ed.DeleteLine();
    ASSERT_EQ(band.elements.size(), 2u);
    EXPECT_EQ(Int(band.elements[1], open::FirstLine), 2);
    ed.SetContextPoint(10, 0);
    ed.InsertLine();
    EXPECT_EQ(Int(band.elements[0], open::FirstLine), 1);
    EXPECT_EQ(Int(band.elements[1], open::FirstLine), 3);
    EXPECT_EQ(ed.undoLabel(), ids::sUndoZeileEinfuegen);
}

// The elements are listed as text, line, frame but drawn in the reverse order, so the drawing
// order follows the kind of element and not the list.
TEST(BandEditor, DrawsTheGridsThenFramesLinesAndTexts)
{
    BandContent band;
    FormElement frame = NewElement(Tool::Rectangle, 0, 0, 100), line = NewElement(Tool::HorizontalLine, 0, 0, 100);
    frame.changed = line.changed = false;
    band.elements = {TextAt(0, 0, 100), line, frame};
    // The explicit length keeps the closing zero in the stored text.
    band.elements[0].setExtraBytes(std::string("Oben\0", 5));
    BandEditor ed(band, kHead);
    ed.geometry.zoom = 50;
    ed.geometry.xGrid = 10;
    ed.drawSettings.lineGrid = true;
    ed.drawSettings.verticalGrid = true;
    // Called after the zoom is set, so that the layout is computed with it.
    UseLogicalPixels(ed);
    RecordingPainter painter;
    ed.Draw(painter);
    ASSERT_EQ(painter.pages.size(), 1u);
    const auto& items = painter.pages[0].items;
    // The 150 band lines take items 0 to 149 and the verticals 150 to 249, which leaves 250 to 252
    // for the elements. The grid of 10 mm at half zoom is 50 pixels, hence 5000 / 50 = 100
    // verticals, the second of them at x 50.
    ASSERT_EQ(items.size(), 150u + 100u + 3u);  // 150 band lines, a vertical every 5 mm (at 50 %) of 5000
    EXPECT_EQ(items[1].y1, ed.lines().top[1]);
    EXPECT_EQ(items[151].x1, 50);
    EXPECT_EQ(items[250].type, RecordedItem::Rect);  // the rectangle lies lowest
    EXPECT_EQ(items[251].type, RecordedItem::Line);
    EXPECT_EQ(items[252].text, "Oben");
}

TEST(BandEditor, CopiedElementsArePastedAsOneStepAndSelected)
{
    BandContent from, to;
    from.elements = {TextAt(3, 400, 100), TextAt(5, 250, 100), Field("Unbekannt", 6)};
    to.elements = {TextAt(0, 0, 100)};
    from.elements[2].set(open::X, 300);
    BandEditor source(from, kHead), target(to, kPosition);
    for (std::size_t i : {0u, 1u, 2u}) source.SelectElement(i, false);
    target.SelectElement(0, true);

    struct Case {
        bool original;
        int x0, line0, x1, line1;
    };
    for (const Case c : {Case{false, 150, 0, 0, 2}, Case{true, 400, 3, 250, 5}}) {
        const Bytes data = source.CopySelection(c.original);
        ASSERT_TRUE(target.InsertElements(data));
        ASSERT_EQ(to.elements.size(), 3u) << c.original;  // the field the form does not know stays out
        EXPECT_EQ(Int(to.elements[1], open::X), c.x0);
        EXPECT_EQ(Int(to.elements[1], open::FirstLine), c.line0);
        EXPECT_EQ(Int(to.elements[2], open::X), c.x1);
        EXPECT_EQ(Int(to.elements[2], open::FirstLine), c.line1);
        EXPECT_EQ(target.selection(), (std::vector<std::size_t>{1, 2}));
        EXPECT_EQ(target.undoLabel(), ids::sUndoEinfuegen);
        // One undo takes back both pasted elements, so each case starts again from the single
        // text.
        target.UndoLast();
        ASSERT_EQ(to.elements.size(), 1u);
    }
    EXPECT_EQ(Int(from.elements[0], open::X), 400);  // the source keeps its places

    target.maintenance = true;  // maintenance mode takes any field
    EXPECT_TRUE(target.InsertElements(source.CopySelection(false)));
    EXPECT_EQ(to.elements.size(), 4u);

    // The 7 travels with the data as the mark of the band it came from. A drop is refused where
    // the marks are equal, and InsertElements with the same mark returns true but adds nothing.
    const Bytes dragged = source.CopySelection(true, 7);
    EXPECT_FALSE(source.AcceptsDrop(dragged, 7));  // not back onto its own band
    EXPECT_TRUE(target.AcceptsDrop(dragged, 9));
    EXPECT_TRUE(source.InsertElements(dragged, 7));
    EXPECT_EQ(from.elements.size(), 3u);

    Bytes damaged = source.CopySelection(false);
    // Eight bytes precede the first record, which is 216 bytes long, so the second record starts
    // here with its size.
    qvx::forms::putU32(damaged, 8 + 216, 100000);  // the second record's size is impossible
    EXPECT_TRUE(target.InsertElements(damaged));
    EXPECT_EQ(to.elements.size(), 5u);  // only the record before it
    // Too short to hold even the leading bytes, so this is refused as a whole, unlike the damaged
    // list above, whose readable part is taken.
    EXPECT_FALSE(target.InsertElements(Bytes{1, 2}));
    EXPECT_EQ(to.elements.size(), 5u);
}

struct BandEditorPrint : DocFixture {};

// A text placed in the head block lands in print where it was laid out.
TEST_F(BandEditorPrint, APlacedTextIsPrintedWhereItWasLaidOut)
{
    const std::string library = CopyOfDefaultLibrary();
    int placedX = 0, seiteX = 0;
    {
        // The document lives only in this block, so it is gone before the print runtime opens the
        // library.
        FormDoc doc;
        open(doc, library, kForm);
        doc.LoadBlock(Default, kHeadBlock, kHead, false);
        BandEditor ed(doc.band(kHead), kHead, &doc);
        ed.geometry.snap = true;
        ed.geometry.xGrid = 5;
        UseLogicalPixels(ed);
        ed.tool = Tool::Text;
        Click(ed, 1200, 10);
        // The reference points into the element list and holds only while no element is added or
        // removed; the drag below only moves the element.
        FormElement& placed = doc.band(kHead).elements.back();
        placed.setExtraBytes(std::string("Neu\0", 4));
        // 1200 + 77 = 1277 lies nearer to 1300 than to 1250 on the grid of 50 units.
        DragFrom(ed, 1250, 10, 1327, 10);
        placedX = Int(placed, open::X);
        seiteX = Int(*FindText(doc.band(kHead), "Seite"), open::X);
        EXPECT_EQ(placedX, 1300);
        EXPECT_TRUE(doc.OnSaveDocument());
    }
    std::vector<RecordedItem> keep;
    const std::vector<const RecordedItem*> printed = PrintedHead(library, kForm, keep);
    const RecordedItem* neu = Printed(printed, "Neu");
    const RecordedItem* seite = Printed(printed, "Seite");
    ASSERT_NE(neu, nullptr);
    ASSERT_NE(seite, nullptr);
    // Comparing the distance to "Seite" instead of the absolute place cancels out any offset that
    // applies to both texts. There are 254 tenths of a millimetre to an inch and 300 dots to an
    // inch; the tolerance of 2 dots allows for rounding.
    EXPECT_NEAR(neu->fieldX - seite->fieldX, (placedX - seiteX) * 300 / 254.0, 2);
    EXPECT_TRUE(ShownTexts().empty());
}

}  // namespace
}  // namespace designer_test
