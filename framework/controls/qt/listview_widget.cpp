// The list view: a report view over the control's rows, owner-drawn rows
// through the control's drawing, and the widget registration of the list
// classes.
#include <QAbstractTableModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QWheelEvent>

#include <algorithm>

#include "controls/dialog_control.h"
#include "controls/library.h"
#include "controls/listbox.h"
#include "controls/listview.h"
#include "controls/memo.h"
#include "controls/popuptext.h"
#include "controls/textviewer.h"
#include "controls/treeview.h"
#include "qt/control_widgets.h"
#include "qt/listview_widgets.h"
#include "qt/widgets_internal.h"

namespace qvx {

// ----------------------------------------------------------------- painter

QtRowPainter::QtRowPainter(QPainter& painter, const QFont& font) : p_(painter), font_(font)
{
    // font_ and the painter's font change together, here and in useVarFont: widths are measured
    // with font_ while drawText uses the painter's own font, so changing one alone would put text
    // and background out of step.
    p_.setFont(font_);
}

int QtRowPainter::textWidth(std::string_view text)
{
    return QFontMetrics(font_).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtRowPainter::fill(const Rect& r, DWORD color)
{
    p_.fillRect(QRect(r.left, r.top, r.width(), r.height()), FromColorRef(color));
}

void QtRowPainter::text(int x, int y, const Rect& clip, std::string_view text, DWORD color, bool opaque,
                        DWORD background)
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics fm(font_);
    p_.save();
    // IntersectClip narrows the clip already in force instead of replacing it. It comes before the
    // background fill, so that is cut as well.
    p_.setClipRect(QRect(clip.left, clip.top, clip.width(), clip.height()), Qt::IntersectClip);
    if (opaque) p_.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), FromColorRef(background));
    p_.setPen(FromColorRef(color));
    // y is the top of the text but drawText expects the baseline, so the ascent is added: y 20
    // with an ascent of 12 draws at 32.
    p_.drawText(QPoint(x, y + (accents_ ? AccentAscent(fm) : fm.ascent())), s);
    p_.restore();
}

int AccentAscent(const QFontMetrics& metrics)
{
    // The tight rectangle is measured from the baseline, negative above it: an ascent of 12 and a
    // top of -14 give max(12, 14) = 14.
    return std::max(metrics.ascent(), -metrics.tightBoundingRect(QStringLiteral("ÄÖÜ")).top());
}

void QtRowPainter::mark(int x, int top, int bottom, int mark, DWORD color)
{
    p_.save();
    p_.setPen(FromColorRef(color));
    DrawMark(p_, x, top, bottom, mark);
    p_.restore();
}

void QtRowPainter::invert(const Rect& r)
{
    p_.save();
    // XOR with white flips the colour bits, so inverting the same rectangle twice brings the first
    // picture back.
    p_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p_.fillRect(QRect(r.left, r.top, r.width(), r.height()), Qt::white);
    p_.restore();
}

void QtRowPainter::frame(const Rect& r, DWORD color)
{
    p_.save();
    p_.setPen(FromColorRef(color));
    p_.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom lines just past the size passed in. For a width
    // of 10, QRect gets 9 and the side lines fall on pixels 0 and 9, inside r.
    p_.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
    p_.restore();
}

void QtRowPainter::focusRect(const Rect& r)
{
    p_.save();
    QPen pen(Qt::DotLine);
    // Read before the dotted pen is set, so the focus frame takes the colour of the pen in force
    // at the call.
    pen.setColor(p_.pen().color());
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
    p_.restore();
}

void QtRowPainter::useVarFont()
{
    font_ = LibraryFont(FONT_DIALOG);
    p_.setFont(font_);
}

bool ListDragMouse(QAbstractItemView* view, HWND hwnd, UINT msg, const QPoint& globalPos)
{
    if (!HasProp(hwnd, PROP_DRAGDROP_ID)) return false;
    const QModelIndex current = view->currentIndex();
    Rect item;
    // The current row can be unselected, for example after a Ctrl+click on it; the drag then gets
    // no item.
    const bool hasItem = current.isValid() && view->selectionModel()->isSelected(current);
    if (hasItem) {
        const QRect cell = view->visualRect(current);
        const QPoint topLeft = view->viewport()->mapToGlobal(QPoint(0, cell.top()));
        // In screen coordinates, like the mouse position. The rectangle spans the whole viewport
        // width, not just the current cell.
        item = Rect{topLeft.x(), topLeft.y(), topLeft.x() + view->viewport()->width(), topLeft.y() + cell.height()};
    }
    DragMouseEvent e;
    e.msg = msg;
    e.x = globalPos.x();
    e.y = globalPos.y();
    e.item = hasItem ? &item : nullptr;
    DragCursor cursor = DragCursor::Unchanged;
    const bool used = DragDropMouse(hwnd, e, &cursor);
    switch (cursor) {
    case DragCursor::CanDrop: view->viewport()->setCursor(Qt::DragMoveCursor); break;
    case DragCursor::NoDrop: view->viewport()->setCursor(Qt::ForbiddenCursor); break;
    case DragCursor::Arrow: view->viewport()->unsetCursor(); break;
    case DragCursor::Unchanged: break;
    }
    return used;
}

namespace {

// ----------------------------------------------------------------- list view

// The rows of the control as a table; reset whenever the control changed.
class ListViewModel : public QAbstractTableModel {
public:
    explicit ListViewModel(HWND hwnd) : hwnd_(hwnd) {}
    ListView* control() const { return ControlAs<ListView>(hwnd_); }

    int rowCount(const QModelIndex& parent) const override
    {
        ListView* v = control();
        // A valid parent is a row, and rows have no children; 0 keeps the list flat.
        return v && !parent.isValid() ? v->rowCount() : 0;
    }
    int columnCount(const QModelIndex& parent) const override
    {
        ListView* v = control();
        // One column is reported even when the control defines none, so data and headerData check
        // the section against columns() before indexing.
        return v && !parent.isValid() ? std::max<int>(1, static_cast<int>(v->columns().size())) : 0;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        ListView* v = control();
        if (!v || !index.isValid()) return {};
        if (role == Qt::DisplayRole) return CaptionText(v->cellText(index.row(), index.column()));
        if (role == Qt::TextAlignmentRole && index.column() < static_cast<int>(v->columns().size()) &&
            v->columns()[index.column()].right)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        ListView* v = control();
        if (!v || o != Qt::Horizontal || section >= static_cast<int>(v->columns().size())) return {};
        if (role == Qt::DisplayRole) return CaptionText(v->columns()[section].title);
        if (role == Qt::TextAlignmentRole && v->columns()[section].right)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    void refresh()
    {
        // The model holds no copy of the rows, so a reset makes the view read them again. It also
        // drops selection and current index, which sync then restores.
        beginResetModel();
        endResetModel();
    }

private:
    HWND hwnd_;
};

// Owner-drawn rows: the control draws them (ListViewOwnerDrawItem).
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(HWND hwnd, QTreeView* view) : QStyledItemDelegate(view), hwnd_(hwnd), view_(view) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ListView* v = ControlAs<ListView>(hwnd_);
        if (!v || !(v->style() & LVS_OWNERDRAWFIXED)) return QStyledItemDelegate::paint(painter, option, index);
        if (index.column() != 0) return;  // the whole row is drawn with its first cell
        // The row starts left of the viewport by the scrolled distance and ends at its right edge:
        // scrolled by 30 in a viewport of 200, left is -30 and the width 230.
        const QRect row(0 - view_->horizontalScrollBar()->value(), option.rect.top(),
                        view_->viewport()->width() + view_->horizontalScrollBar()->value(), option.rect.height());
        QtRowPainter rp(*painter, option.font);
        DRAWITEMSTRUCT d;
        d.CtlType = ODT_LISTVIEW;
        d.CtlID = v->id();
        d.itemID = index.row();
        d.hwndItem = hwnd_;
        // The row painter takes the place of a device context. It lives on this stack, so it is
        // valid for the duration of the draw call.
        d.hDC = &rp;
        // QRect::right() and bottom() name the last pixel, while Rect wants the edge after it: 199
        // becomes 200.
        d.rcItem = Rect{row.left(), row.top(), row.right() + 1, row.bottom() + 1};
        d.itemState = (option.state & QStyle::State_Selected ? UINT{ODS_SELECTED} : 0u) |
                      (option.state & QStyle::State_HasFocus ? UINT{ODS_FOCUS} : 0u);
        d.itemData = v->rowData(index.row());
        painter->save();
        painter->setClipRect(view_->viewport()->rect());
        ListViewOwnerDrawItem(hwnd_, &d);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A row is as high as the text "XXX".
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(QFontMetrics(option.font).boundingRect(QStringLiteral("XXX")).height() + 2);
        return s;
    }

private:
    HWND hwnd_;
    QTreeView* view_;
};

class ListViewWidget : public QTreeView, public WidgetBinding {
public:
    ListViewWidget(HWND hwnd, QWidget* parent) : QTreeView(parent), WidgetBinding(this, hwnd), model_(hwnd)
    {
        setModel(&model_);
        setItemDelegate(new OwnerDrawDelegate(hwnd, this));
        setRootIsDecorated(false);
        setUniformRowHeights(true);
        setAllColumnsShowFocus(true);
        setFont(LibraryFont(FONT_DIALOG));
        header()->setStretchLastSection(false);
        // sync sets widths too and fires this signal; syncing_ keeps those from being written back
        // as if the user had dragged them.
        QObject::connect(header(), &QHeaderView::sectionResized, [this](int section, int, int size) {
            if (auto* v = as<ListView>(); v && !syncing_) v->setColumnWidth(section, size);
        });
        QObject::connect(this, &QTreeView::doubleClicked,
                         [this](const QModelIndex&) { SendNotify(this->hwnd(), ControlId(this->hwnd()), NM_DBLCLK); });
        QObject::connect(this, &QTreeView::clicked,
                         [this](const QModelIndex&) { SendNotify(this->hwnd(), ControlId(this->hwnd()), NM_CLICK); });
        // setModel creates the selection model these connections attach to, so it has to run
        // first.
        connectSelection();
        if (auto* v = as<ListView>()) {
            v->onWheel = [this](const WheelStep& s) { ScrollByWheel(verticalScrollBar(), s); };
            v->onMakeVisible = [this](int row) { scrollTo(model_.index(row, 0), QAbstractItemView::EnsureVisible); };
        }
        sync();
    }

    void controlChanged() override
    {
        if (!syncing_) SyncLater(this, pending_, [this] { sync(); });
    }

    // Shows the control's rows, columns and selection now.
    void sync()
    {
        auto* v = as<ListView>();
        if (!v) return;
        // While this is set, signals fired below are ignored. Otherwise the select call would run
        // takeSelection before a current row exists, and that would clear LVIS_FOCUSED in the
        // control.
        syncing_ = true;
        model_.refresh();
        const DWORD style = v->style();
        header()->setVisible(!(style & LVS_NOCOLUMNHEADER));
        header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
        for (std::size_t c = 0; c < v->columns().size(); ++c) setColumnWidth(static_cast<int>(c), v->columns()[c].width);
        setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
        setEditTriggers((style & LVS_EDITLABELS) ? QAbstractItemView::EditKeyPressed : QAbstractItemView::NoEditTriggers);
        QItemSelection selection;
        int focused = -1;
        for (int r = 0; r < v->rowCount(); ++r) {
            // Covers the first to the last column, because isRowSelected in takeSelection accepts
            // a row only when its whole width is selected.
            if (v->rowState(r) & LVIS_SELECTED) selection.select(model_.index(r, 0), model_.index(r, model_.columnCount({}) - 1));
            if (v->rowState(r) & LVIS_FOCUSED) focused = r;
        }
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        // NoUpdate moves the focus without touching the selection just set. If several rows carry
        // LVIS_FOCUSED, the last one wins.
        if (focused >= 0) selectionModel()->setCurrentIndex(model_.index(focused, 0), QItemSelectionModel::NoUpdate);
        syncCommon();
        syncing_ = false;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // The modifiers are stored before any message goes out, so that the control's handlers see
        // the state of this key press.
        SetKeyModifiers({(e->modifiers() & Qt::ShiftModifier) != 0, (e->modifiers() & Qt::ControlModifier) != 0,
                         (e->modifiers() & Qt::AltModifier) != 0});
        if (e->key() == Qt::Key_Space) SendMessage(hwnd(), viewmsg::KeyDown, vk::Space, 0);
        if (e->matches(QKeySequence::Copy)) SendMessage(hwnd(), viewmsg::Char, 3, 0);
        QTreeView::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override
    {
        // The base handler is not called: scrolling is left to the onWheel hook set in the
        // constructor. The cast keeps the low 16 bits, so a delta of -120 travels as 65416.
        SendMessage(hwnd(), viewmsg::MouseWheel, MakeWParam(0, static_cast<WORD>(e->angleDelta().y())), 0);
        e->accept();
    }
    // A press selects at once; then the drag between controls may start.
    void mousePressEvent(QMouseEvent* e) override
    {
        // ListDragMouse reads the current row and its selection, so the base class must handle the
        // press first; otherwise the drag would get the previously chosen row.
        QTreeView::mousePressEvent(e);
        if (e->button() == Qt::LeftButton)
            ListDragMouse(this, hwnd(), viewmsg::LButtonDown, e->globalPosition().toPoint());
    }
    // The right button's press chose the row under the mouse; the dialog
    // hears the right click and may show its context menu.
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        SendNotify(hwnd(), ControlId(hwnd()), NM_RCLICK);
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // A move used by the drag stops here, since the base class would extend the selection
        // while the button is held.
        if (ListDragMouse(this, hwnd(), viewmsg::MouseMove, e->globalPosition().toPoint())) return;
        QTreeView::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            ListDragMouse(this, hwnd(), viewmsg::LButtonUp, e->globalPosition().toPoint());
        // Runs even when the drag used the release, so that the view leaves its pressed state.
        QTreeView::mouseReleaseEvent(e);
    }

private:
    void connectSelection()
    {
        QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, [this] { takeSelection(); });
        // The focus can move without the selection changing, so this signal is needed besides
        // selectionChanged.
        QObject::connect(selectionModel(), &QItemSelectionModel::currentChanged, [this] { takeSelection(); });
    }
    // The user's selection and focus into the control's row states.
    void takeSelection()
    {
        auto* v = as<ListView>();
        if (!v || syncing_) return;
        syncing_ = true;
        const int current = currentIndex().isValid() ? currentIndex().row() : -1;
        for (int r = 0; r < v->rowCount(); ++r) {
            UINT state = 0;
            if (selectionModel()->isRowSelected(r, {})) state |= LVIS_SELECTED;
            if (r == current) state |= LVIS_FOCUSED;
            // The mask limits the write to these two bits; other state bits of the row stay as
            // they are.
            v->setRowState(r, state, LVIS_SELECTED | LVIS_FOCUSED);
        }
        syncing_ = false;
    }

    ListViewModel model_;
    // Set while either side is being copied to the other, in sync and takeSelection, so that a
    // change does not echo back.
    bool syncing_ = false;
    // The queued SyncLater call holds a reference to this flag, so it has to live in the widget
    // that owns the timer call.
    bool pending_ = false;
};

bool viewWidgetsInstalled = false;

}  // namespace

QWidget* MakeListViewWidget(HWND hwnd, QWidget* parent)
{
    return ControlAs<ListView>(hwnd) ? new ListViewWidget(hwnd, parent) : nullptr;
}

void InstallViewWidgets()
{
    if (viewWidgetsInstalled || !qApp) return;
    // Set before InstallQtControls, which calls this function in turn; the flag ends that
    // recursion. Without an application the function returned earlier with the flag clear, so a
    // later call can still install.
    viewWidgetsInstalled = true;
    InstallQtControls();
    SetWheelScrollLines(QApplication::wheelScrollLines());
    InstallPopupScreen();
    InstallMemoServices();
}

void ScrollByWheel(QScrollBar* bar, const WheelStep& step)
{
    // A positive direction lowers the value: from 10, direction 1 with 3 lines gives 7. QScrollBar
    // keeps the result within its range.
    bar->setValue(bar->value() - step.direction * (step.page ? bar->pageStep() : step.lines));
}

void SyncLater(QObject* owner, bool& pending, std::function<void()> sync)
{
    if (pending) return;
    pending = true;
    QTimer::singleShot(0, owner, [&pending, sync = std::move(sync)] {
        // Cleared before sync runs, so a change made during sync can queue another round instead
        // of being lost.
        pending = false;
        sync();
    });
}

}  // namespace qvx
