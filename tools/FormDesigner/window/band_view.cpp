/*
 * Shows one band of a form document as a Qt widget and turns mouse, keyboard, menu and drag events
 * into calls on a BandEditor, followed by a repaint. The editor is built by reload() from the
 * document's band and replaced on each further call. Elements travel as one byte block in a
 * private MIME format, through the clipboard as well as in drags. Drags also carry the number of
 * the view they started from, by which a band refuses its own elements.
 */
#include "FormDesigner/window/band_view.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "forms/recording.h"
#include "ids/FormDesigner.h"
#include "qtui/form_painter_qt.h"

namespace qvx::designer {

namespace {

// The designer's exchange format on the clipboard and in drags.
const QString kElementsFormat = QStringLiteral("application/x-qvx-varerizodivazozod-2.0");

// Every band view has its own number as a drag source, also across
// designer windows of other processes (the process id leads).
std::uint32_t nextSourceId()
{
    // The low eight bits count the views. Process id 1000 gives 256000, so its first view gets
    // 256001, and 256 views fit before the numbers of process 1001 begin at 256257.
    static std::uint32_t next = static_cast<std::uint32_t>(QCoreApplication::applicationPid()) << 8;
    return ++next;
}

}  // namespace

// The bytes are copied, so the argument may be a temporary. The caller owns the result until it
// hands it to the clipboard or a QDrag, which take ownership.
QMimeData* ElementsMimeData(const Bytes& bytes)
{
    auto* data = new QMimeData;
    data->setData(kElementsFormat, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    return data;
}

// Null data and data without the designer's format both give empty bytes, which dropEvent refuses.
Bytes ElementsOf(const QMimeData* data)
{
    const QByteArray bytes = data ? data->data(kElementsFormat) : QByteArray();
    return Bytes(bytes.begin(), bytes.end());
}

BandView::BandView(FormDoc& doc, int kind, QWidget* parent)
    : QWidget(parent), doc_(doc), kind_(kind), sourceId_(nextSourceId())
{
    setAcceptDrops(true);
    setObjectName(QStringLiteral("bandView%1").arg(kind));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setAutoFillBackground(true);
    setMinimumHeight(120);
    // The context menu; a right click first marks the line it names.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    namespace ids = ::ids::FormDesigner;
    // The commands reach editor_ through this when they are triggered, so they act on the editor
    // of the latest reload().
    auto add = [this](unsigned text, auto run) {
        QAction* a = addAction(QString::fromStdString(DesignerString(text)));
        connect(a, &QAction::triggered, this, [this, run] {
            run();
            update();
        });
    };
    add(ids::sMenuAusschneiden, [this] { cut(); });
    add(ids::sMenuKopieren, [this] { copy(); });
    add(ids::sMenuEinfuegen, [this] { paste(); });
    add(ids::sMenuLoeschen, [this] { editor_->Key(EditKey::Delete); });
    add(ids::sMenuZeileEinfuegen, [this] { editor_->InsertLine(); });
    add(ids::sMenuZeileLoeschen, [this] { editor_->DeleteLine(); });
    reload();
}

BandView::~BandView() = default;

// Only the chosen tool is carried over; the first call, from the constructor, finds no editor and
// starts with Select. The old editor is destroyed, so references to it must not be kept across
// this call. Without a block header the band is still drawn but refuses drops.
void BandView::reload()
{
    const Tool tool = editor_ ? editor_->tool : Tool::Select;
    editor_ = std::make_unique<BandEditor>(doc_.band(kind_), kind_, &doc_);
    editor_->tool = tool;
    editor_->geometry.dpi = std::max(1, logicalDpiX());
    editor_->editable = blockHeader() != nullptr;
    editor_->Layout();
    update();
}

void BandView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    editor_->drawSettings.libraryPath = libraryPath();
    // Lives for this one paint and has the widget's size. It is declared before form, so it
    // outlasts the painter that uses it.
    forms::RecordingPainter device(width(), height());
    QtFormPainter form(painter, device, true);
    editor_->Draw(form);
}

void BandView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // A click that also brings the focus runs this here and again in mousePressEvent, so the
    // callback must bear repeated calls.
    if (activated) activated();
}

void BandView::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (activated) activated();
    if (event->button() == Qt::RightButton) editor_->SetContextPoint(p.x(), p.y());
    if (event->button() != Qt::LeftButton) return;
    if ((event->modifiers() & Qt::ShiftModifier) && editor_->tool == Tool::Select && editor_->HitsSelection(p.x(), p.y())) {
        // Shift on the selection drags a copy of it to another band; this
        // band keeps its elements whatever the target does.
        auto* drag = new QDrag(this);
        drag->setMimeData(dragData());
        // Blocks until the drag ends. The result is ignored, so even a move reported by the target
        // deletes nothing here.
        drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        update();
        return;
    }
    // Noted before MousePress, which can set the tool back to Select; toolReturned then reports
    // just that change, not ordinary clicks with Select.
    const bool placing = editor_->tool != Tool::Select;
    editor_->MousePress(p.x(), p.y(), event->modifiers() & Qt::ControlModifier,
                        event->modifiers() & Qt::ShiftModifier);
    if (placing && editor_->tool == Tool::Select && toolReturned) toolReturned();
    update();
}

void BandView::mouseMoveEvent(QMouseEvent* event)
{
    if (!editor_->dragging()) return;
    const QPoint p = event->position().toPoint();
    editor_->MouseMove(p.x(), p.y());
    update();
}

void BandView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    editor_->MouseRelease(p.x(), p.y());
    update();
}

void BandView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // The first click of the pair has already gone through mousePressEvent, so the selection
    // tested here is the one it left.
    if (event->button() == Qt::LeftButton && editor_->HitsSelection(p.x(), p.y())) editProperties();
}

bool BandView::editProperties()
{
    // The property sheet edits a single element; with none or several selected nothing opens.
    if (editor_->selection().size() != 1) return false;
    const bool changed = EditObjectProperties(*editor_, editor_->selection().front(), sheetOptions);
    update();
    return changed;
}

void BandView::copy()
{
    // Whether a paste keeps the original position is settled now, when the bytes are made, not at
    // paste time. Unlike a drag, no source number is passed, so a band can paste its own elements.
    QGuiApplication::clipboard()->setMimeData(ElementsMimeData(editor_->CopySelection(pasteAtOriginalPosition)));
}

QMimeData* BandView::dragData() const { return ElementsMimeData(editor_->CopySelection(true, sourceId_)); }

// Qt sends moves and the drop only after an accepted enter, so both events use the same test.
void BandView::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void BandView::dragMoveEvent(QDragMoveEvent* event)
{
    // A field of the field list is placed only on a band with a block.
    if (!fieldFormat.isEmpty() && event->mimeData()->hasFormat(fieldFormat)) {
        if (editor_->editable) event->acceptProposedAction();
        else event->ignore();
        return;
    }
    // Another band's elements are copied; this band's own are refused.
    if (editor_->AcceptsDrop(ElementsOf(event->mimeData()), sourceId_)) {
        // The source offers copy, move and link; the action is set to copy whatever the modifier
        // keys propose.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void BandView::dropEvent(QDropEvent* event)
{
    if (!fieldFormat.isEmpty() && event->mimeData()->hasFormat(fieldFormat)) {
        const QPoint p = event->position().toPoint();
        if (fieldDropped && fieldDropped(event->mimeData(), p.x(), p.y())) event->acceptProposedAction();
        update();
        return;
    }
    const Bytes bytes = ElementsOf(event->mimeData());
    // Tested again at the drop itself, before anything is inserted.
    if (!editor_->editable || bytes.empty()) return event->ignore();
    editor_->InsertElements(bytes, sourceId_);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    update();
}

void BandView::cut()
{
    // Stops before copy() would replace the clipboard with an empty selection.
    if (editor_->selection().empty()) return;
    copy();
    editor_->Key(EditKey::Delete);
    update();
}

void BandView::paste()
{
    editor_->InsertElements(ElementsOf(QGuiApplication::clipboard()->mimeData()));
    update();
}

void BandView::keyPressEvent(QKeyEvent* event)
{
    // These return before the update() below: cut() and paste() repaint themselves, and copying
    // changes nothing visible.
    if (event->matches(QKeySequence::Copy)) return copy();
    if (event->matches(QKeySequence::Cut)) return cut();
    if (event->matches(QKeySequence::Paste)) return paste();
    switch (event->key()) {
    case Qt::Key_Left: editor_->Key(EditKey::Left); break;
    case Qt::Key_Right: editor_->Key(EditKey::Right); break;
    case Qt::Key_Up: editor_->Key(EditKey::Up); break;
    case Qt::Key_Down: editor_->Key(EditKey::Down); break;
    case Qt::Key_Delete: editor_->Key(EditKey::Delete); break;
    case Qt::Key_Tab: editor_->Key(EditKey::Tab); break;
    // Unhandled keys go to the base class, which leaves them for the parent widget.
    default: QWidget::keyPressEvent(event); return;
    }
    update();
}


}  // namespace qvx::designer
