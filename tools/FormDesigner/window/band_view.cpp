#include "FormDesigner/window/band_view.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "forms/recording.h"
#include "qtui/form_painter_qt.h"

namespace qvx::designer {

BandView::BandView(FormDoc& doc, int kind, QWidget* parent) : QWidget(parent), doc_(doc), kind_(kind)
{
    setObjectName(QStringLiteral("bandView%1").arg(kind));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setAutoFillBackground(true);
    setMinimumHeight(120);
    reload();
}

BandView::~BandView() = default;

void BandView::reload()
{
    editor_ = std::make_unique<BandEditor>(doc_.band(kind_), kind_, &doc_);
    editor_->geometry.dpi = std::max(1, logicalDpiX());
    editor_->editable = blockHeader() != nullptr;
    editor_->Layout();
    update();
}

void BandView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    forms::RecordingPainter device(width(), height());
    QtFormPainter form(painter, device, true);
    editor_->Draw(form);
}

void BandView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    editor_->MousePress(p.x(), p.y(), event->modifiers() & Qt::ControlModifier,
                        event->modifiers() & Qt::ShiftModifier);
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

namespace {

// The designer's exchange format on the clipboard.
const QString kElementsFormat = QStringLiteral("application/x-qvx-varerizodivazozod-2.0");

}  // namespace

void BandView::copy()
{
    auto* data = new QMimeData;
    const Bytes bytes = editor_->CopySelection(pasteAtOriginalPosition);
    data->setData(kElementsFormat, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

void BandView::cut()
{
    if (editor_->selection().empty()) return;
    copy();
    editor_->Key(EditKey::Delete);
    update();
}

void BandView::paste()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QByteArray bytes = data ? data->data(kElementsFormat) : QByteArray();
    editor_->InsertElements(Bytes(bytes.begin(), bytes.end()));
    update();
}

void BandView::keyPressEvent(QKeyEvent* event)
{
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
    default: QWidget::keyPressEvent(event); return;
    }
    update();
}

void BandView::contextMenuEvent(QContextMenuEvent* event)
{
    editor_->SetContextPoint(event->pos().x(), event->pos().y());
}

}  // namespace qvx::designer
