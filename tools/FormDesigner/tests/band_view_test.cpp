// The band view in the main window: a loaded block is drawn, a text is
// placed and moved with the mouse as a user does it, and the picture of the
// band is kept for looking at.
#include "designer_support.h"

#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QKeyEvent>
#include <QToolBar>
#include <QMouseEvent>

#include "FormDesigner/window/band_view.h"
#include "FormDesigner/window/main_window.h"
#include "ids/FormDesigner.h"
#include "testing/qt_app.h"

namespace designer_test {
namespace {

using namespace qvx::forms;

struct DesignerBandView : DocFixture {};

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, mods);
    QApplication::sendEvent(w, &event);
}

// Pixels of the image that are not white inside the rectangle.
int Ink(const QImage& image, const ElementRect& r)
{
    int ink = 0;
    for (int y = std::max(0, r.top); y < std::min(image.height(), r.bottom); ++y)
        for (int x = std::max(0, r.left); x < std::min(image.width(), r.right); ++x)
            if (image.pixelColor(x, y).lightness() < 200) ++ink;
    return ink;
}

TEST_F(DesignerBandView, DrawsTheBlockAndPlacesATextWithTheMouse)
{
    const std::string library = CopyOfDefaultLibrary("firma.frm");
    MainWindow window(ParseCommandLine({library}), Libraries{}, DesignerProfile{});
    window.resize(1400, 1400);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(window.openLibrary(library));
    ASSERT_TRUE(window.chooseForm(kForm));
    ASSERT_TRUE(window.loadBlock(Default, kHeadBlock, false));
    BandView* view = window.bandView(kHead);
    BandEditor& ed = view->editor();
    ASSERT_TRUE(ed.editable);
    EXPECT_FALSE(window.bandView(kFoot)->editor().editable);  // no block loaded there

    const FormElement* seite = FindText(window.document().band(kHead), "Seite");
    ASSERT_NE(seite, nullptr);
    QImage before = view->grab().toImage();
    EXPECT_GT(Ink(before, seite->rect), 10);  // the text is drawn where its rectangle says

    const std::size_t count = ed.elements().size();
    // The tool bar's "Text", then a click on the band.
    auto* tools = window.findChild<QToolBar*>(QStringLiteral("bar%1").arg(::ids::FormDesigner::cmdBarBearbeiten));
    ASSERT_NE(tools, nullptr);
    QAction* textTool = nullptr;
    for (QAction* a : tools->actions())
        if (a->text() == "Text") textTool = a;
    ASSERT_NE(textTool, nullptr);
    textTool->trigger();
    EXPECT_EQ(ed.tool, Tool::Text);
    ASSERT_GT(view->height(), 120);
    Mouse(view, QEvent::MouseButtonPress, {40, 100});
    Mouse(view, QEvent::MouseButtonRelease, {40, 100});
    ASSERT_EQ(ed.elements().size(), count + 1);
    EXPECT_EQ(ed.tool, Tool::Select);  // and the tool bar shows the selection tool again
    EXPECT_FALSE(textTool->isChecked());
    EXPECT_EQ(tools->actions().front()->text(), "Objektauswahl");
    EXPECT_TRUE(tools->actions().front()->isChecked());
    FormElement& placed = ed.elements().back();
    placed.setExtraBytes(std::string("Neuer Text\0", 11));
    const int lineBefore = static_cast<int>(placed.get(open::FirstLine));
    const QPoint middle((placed.rect.left + placed.rect.right) / 2, (placed.rect.top + placed.rect.bottom) / 2);
    Mouse(view, QEvent::MouseButtonPress, middle);
    Mouse(view, QEvent::MouseMove, middle + QPoint(30, 0));
    Mouse(view, QEvent::MouseButtonRelease, middle + QPoint(60, 0));
    EXPECT_EQ(static_cast<int>(placed.get(open::FirstLine)), lineBefore);
    EXPECT_NEAR(static_cast<int>(placed.get(open::X)), (40 + 60) * 254 / view->logicalDpiX(), 3);
    EXPECT_TRUE(window.document().IsModified());

    // Ctrl+C and Ctrl+V put a copy beside it, at the band's left edge and
    // first line, when copies are not to keep their places.
    window.frame().settings.insertOriginal = 0;
    for (const QKeyCombination key : {QKeyCombination(Qt::ControlModifier, Qt::Key_C),
                                      QKeyCombination(Qt::ControlModifier, Qt::Key_V)}) {
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
        QApplication::sendEvent(view, &press);
    }
    ASSERT_EQ(ed.elements().size(), count + 2);
    EXPECT_EQ(ed.elements().back().get(open::X), 0u);
    EXPECT_EQ(ed.elements().back().get(open::FirstLine), 0u);
    ed.UndoLast();
    ASSERT_EQ(ed.elements().size(), count + 1);

    // "Zeile einfügen" of the context menu on the text's line moves it down one line.
    const int line = static_cast<int>(ed.elements().back().get(open::FirstLine));
    const ElementRect r = ed.elements().back().rect;
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(r.left + 5, r.top + 2), QPointF(), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(view, &right);
    for (QAction* a : view->actions())
        if (a->text() == "Zeile einfügen") a->trigger();
    EXPECT_EQ(static_cast<int>(ed.elements().back().get(open::FirstLine)), line + 1);

    QImage after = view->grab().toImage();
    // Kept beside the test folders for looking at.
    if (const char* tmp = std::getenv("KONTORA_TEST_TMP")) after.save(QString(tmp) + "/designer-band-view.png");
    EXPECT_GT(Ink(after, ed.elements().back().rect), 10);  // the list the undo step put back
    window.document().SetModifiedFlag(false);
}

// A form of the library with a head and a position block in its base
// variant: the form and the two block names.
struct TwoBands {
    std::string form, head, position;
};
TwoBands FormWithTwoBands(const std::string& library)
{
    const qvx::cfb::Node root = ReadTree(library);
    for (const qvx::cfb::Node& f : root.children) {
        const qvx::cfb::Node* v = f.storage ? childStorage(f, Default) : nullptr;
        if (!v) continue;
        TwoBands found{f.name, {}, {}};
        for (const qvx::cfb::Node& b : v->children) {
            const auto h = b.storage ? ReadBlockHeader(b) : std::nullopt;
            if (h && h->bandType == kHead) found.head = b.name;
            if (h && h->bandType == kPosition) found.position = b.name;
        }
        if (!found.head.empty() && !found.position.empty()) return found;
    }
    return {};
}

TEST_F(DesignerBandView, EachViewAnswersForTheBlockOfItsOwnBand)
{
    const std::string library = CopyOfDefaultLibrary("firma.frm");
    const std::string global = CopyOfDefaultLibrary("global.frm");
    MainWindow window(ParseCommandLine({library}), Libraries{true, false, global, {}}, DesignerProfile{});
    BandView* head = window.bandView(kHead);
    BandView* position = window.bandView(kPosition);
    EXPECT_EQ(head->blockHeader(), nullptr);
    EXPECT_EQ(position->libraryPath(), "");
    EXPECT_EQ(position->variantName(), "");
    head->editor().tool = Tool::Text;
    Mouse(head, QEvent::MouseButtonPress, {40, 20});  // nothing is placed without a block
    EXPECT_TRUE(head->editor().elements().empty());

    const TwoBands form = FormWithTwoBands(global);
    ASSERT_FALSE(form.form.empty());
    ASSERT_TRUE(window.openLibrary(library));
    ASSERT_TRUE(window.chooseForm(form.form));
    ASSERT_TRUE(window.loadBlock(Default, form.head, false));
    ASSERT_TRUE(window.loadBlock(Default, form.position, true));
    ASSERT_NE(position->blockHeader(), nullptr);
    EXPECT_EQ(position->libraryPath(), global);
    EXPECT_EQ(head->libraryPath(), library);
    EXPECT_EQ(position->variantName(), "Default");
    EXPECT_TRUE(position->editor().editable);

    // The head's selection (an element that is no data field: a data field
    // is taken only by a block that defines it) dropped onto the position
    // band is copied there; dropped back onto the head it is refused.
    BandEditor& headEditor = head->editor();
    ASSERT_FALSE(headEditor.elements().empty());
    const auto selectedKind = [&headEditor] { return headEditor.elements()[headEditor.selection()[0]].record[4]; };
    headEditor.Key(EditKey::Tab);
    for (std::size_t i = 0; i < headEditor.elements().size() && selectedKind() == 2; ++i)
        headEditor.Key(EditKey::Tab);
    ASSERT_EQ(headEditor.selection().size(), 1u);
    ASSERT_NE(selectedKind(), 2);
    std::unique_ptr<QMimeData> data(head->dragData());
    const std::size_t headCount = headEditor.elements().size();
    const std::size_t positionCount = position->editor().elements().size();
    QDragEnterEvent back(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(head, &back);
    EXPECT_FALSE(back.isAccepted());
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(position, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(position, &drop);
    EXPECT_EQ(position->editor().elements().size(), positionCount + 1);
    EXPECT_EQ(position->editor().elements().back().record, headEditor.elements()[headEditor.selection()[0]].record);
    EXPECT_EQ(headEditor.elements().size(), headCount);
    window.document().SetModifiedFlag(false);
}

}  // namespace
}  // namespace designer_test
