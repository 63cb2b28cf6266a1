// The list box: a list view over the control's entries, entries with
// columns drawn by the control, and the header strip above them.
#include <QAbstractListModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWheelEvent>

#include "controls/library.h"
#include "controls/classes.h"
#include "controls/listbox.h"
#include "qt/listview_widgets.h"
#include "qt/widgets_internal.h"

namespace qvx {

namespace {

// Shows a list box control as a Qt list view. The control holds the entries, selection, caret and
// scroll position; the model reads them on demand, and the delegate and header strip let the
// control decide what is drawn. Changes in the control reach the view through sync(), and the
// user's selection goes back through takeSelection(). One flag, set during both, keeps either
// direction from setting off the other. Keys, wheel and mouse presses are sent to the control's
// window as messages.
class ListBoxModel : public QAbstractListModel {
public:
    explicit ListBoxModel(HWND hwnd) : hwnd_(hwnd) {}
    // The list is flat, so a valid parent has no rows; a window that is no list box counts as
    // empty.
    int rowCount(const QModelIndex& parent) const override
    {
        auto* l = ControlAs<ListBox>(hwnd_);
        return l && !parent.isValid() ? l->count() : 0;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* l = ControlAs<ListBox>(hwnd_);
        const ListBoxEntry* e = l ? l->entry(index.row()) : nullptr;
        if (!e || role != Qt::DisplayRole) return {};
        return CaptionText(e->text).replace(QLatin1Char('\t'), QStringLiteral("    "));
    }
    // The reset makes the view forget its selection and current row, so sync() restores both
    // afterwards.
    void refresh()
    {
        beginResetModel();
        endResetModel();
    }

private:
    HWND hwnd_;
};

// Entries with columns or in the shared font: the control draws them.
class EntryDelegate : public QStyledItemDelegate {
public:
    EntryDelegate(HWND hwnd, QListView* view) : QStyledItemDelegate(view), hwnd_(hwnd), view_(view) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* l = ControlAs<ListBox>(hwnd_);
        if (!l || !l->ownerDrawn()) return QStyledItemDelegate::paint(painter, option, index);
        painter->fillRect(option.rect, FromColorRef(SystemColor(COLOR_WINDOW)));
        QtRowPainter rp(*painter, option.font);
        rp.keepAccents();
        DRAWITEMSTRUCT d;
        d.CtlType = ODT_LISTBOX;
        d.CtlID = l->id();
        d.itemID = index.row();
        d.hwndItem = hwnd_;
        d.hDC = &rp;
        // QRect::right() is the last pixel inside, while the control gets an exclusive edge: left
        // 0 and width 100 give right() 99 and are passed as 100.
        d.rcItem = Rect{option.rect.left(), option.rect.top(), option.rect.right() + 1, option.rect.bottom() + 1};
        d.itemState = (option.state & QStyle::State_Selected ? UINT{ODS_SELECTED} : 0u) |
                      (option.state & QStyle::State_HasFocus ? UINT{ODS_FOCUS} : 0u);
        d.itemAction = ODA_DRAWENTIRE;
        l->drawEntry(d);
    }

    // Owner-drawn rows may use the dialog font, which can be taller than the
    // list's own: the row must hold that font's letters, descenders and the
    // dots of umlauts included.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        auto* l = ControlAs<ListBox>(hwnd_);
        if (!l || !l->ownerDrawn()) return size;
        const QFontMetrics metrics(l->varFont() ? LibraryFont(FONT_DIALOG) : option.font);
        // The row only ever grows: accent ascent 14 and descent 4 need 20 pixels, so a default
        // height of 17 becomes 20 and one of 24 stays.
        size.setHeight(std::max(size.height(), AccentAscent(metrics) + metrics.descent() + 2));
        return size;
    }

private:
    HWND hwnd_;
    QListView* view_;
};

// The header strip: columns of the header text in the title colours.
class HeaderStrip : public QWidget {
public:
    HeaderStrip(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        auto* l = ControlAs<ListBox>(hwnd_);
        if (!l) return;
        QPainter p(this);
        p.fillRect(rect(), FromColorRef(GetQVXColor(QC_TITLE)));
        QtRowPainter rp(p, LibraryFont(FONT_DIALOG));
        const DWORD ink = GetQVXColor(QC_TITLETEXT);
        for (const ListColumnPaint& c : l->headerColumns(width(), height())) {
            if (c.mark) continue;
            // For a right-aligned column x is the right edge: x 100 with text 30 wide starts at
            // 70.
            const int x = c.right ? c.x - rp.textWidth(c.text) : c.x;
            rp.text(x, c.clip.top, c.clip, c.text, ink, false, 0);
        }
    }

private:
    HWND hwnd_;
};

class ListBoxWidget : public QListView, public WidgetBinding {
public:
    ListBoxWidget(HWND hwnd, QWidget* parent)
        : QListView(parent), WidgetBinding(this, hwnd), model_(hwnd), header_(new HeaderStrip(hwnd, this))
    {
        setModel(&model_);
        setItemDelegate(new EntryDelegate(hwnd, this));
        // The view then measures one row and uses its height for all.
        setUniformItemSizes(true);
        setFont(LibraryFont(FONT_DIALOG));
        // setModel() installs a new selection model, so this connection has to come after it.
        QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, [this] { takeSelection(); });
        QObject::connect(this, &QListView::doubleClicked, [this](const QModelIndex& i) {
            if (auto* l = as<ListBox>()) l->doubleClick(i.row());
        });
        // The control draws the columns by its own scroll position, so it needs the new value
        // before the header and rows are repainted.
        QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, [this](int v) {
            if (auto* l = as<ListBox>()) l->setScrollPos(v);
            header_->update();
            viewport()->update();
        });
        if (auto* l = as<ListBox>()) {
            l->setCharWidth(QFontMetrics(font()).averageCharWidth());
            // An empty list has no row to measure and sizeHintForRow() gives -1; the font height
            // plus 2 stands in, 18 for a font 16 high.
            l->setItemHeight(sizeHintForRow(0) > 0 ? sizeHintForRow(0) : QFontMetrics(font()).height() + 2);
            l->onWheel = [this](const WheelStep& s) { ScrollByWheel(verticalScrollBar(), s); };
        }
        sync();
    }

    // Notices that arrive while the view and control are being matched are dropped, as they would
    // only echo that work.
    void controlChanged() override
    {
        if (!syncing_) SyncLater(this, pending_, [this] { sync(); });
    }

    // Brings the view in line with the control. The order matters: the model reset clears
    // selection and current row, so both follow it, and the scroll position comes after them.
    void sync()
    {
        auto* l = as<ListBox>();
        if (!l) return;
        syncing_ = true;
        model_.refresh();
        // When both styles are set, multiple selection wins over extended.
        setSelectionMode((l->style() & LBS_MULTIPLESEL)   ? QAbstractItemView::MultiSelection
                         : (l->style() & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                                                          : QAbstractItemView::SingleSelection);
        QItemSelection selection;
        for (int i = 0; i < l->count(); ++i)
            if (l->entry(i)->selected) selection.select(model_.index(i), model_.index(i));
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        // NoUpdate moves the current row without touching the selection just restored.
        if (l->caret() >= 0) selectionModel()->setCurrentIndex(model_.index(l->caret()), QItemSelectionModel::NoUpdate);
        // Without a header the height is 0, which hides the strip and gives its room back to the
        // rows; a font 16 high makes it 24.
        const int headerHeight = l->header() ? QFontMetrics(font()).height() + 8 : 0;
        setViewportMargins(0, headerHeight, 0, 0);
        header_->setVisible(headerHeight > 0);
        header_->setGeometry(frameWidth() + 2, frameWidth() + 1, width() - 2 * frameWidth() - 4, headerHeight);
        setFrameShape(l->frame() ? QFrame::StyledPanel : QFrame::NoFrame);
        // An extent of 500 in a viewport 300 wide scrolls from 0 to 200. With no extent the range
        // is left to the list view.
        if (l->scrollExtent() > 0) {
            horizontalScrollBar()->setRange(0, std::max(0, l->scrollExtent() - viewport()->width()));
        }
        // Making a row current can scroll the view to it, so the control's top row is set only
        // now.
        scrollTo(model_.index(l->topIndex()), QAbstractItemView::PositionAtTop);
        syncCommon();
        header_->update();
        syncing_ = false;
    }

protected:
    // The control hears of a mapped key before the list view acts on it. Space goes to the control
    // alone, since the view would change the selection by itself.
    void keyPressEvent(QKeyEvent* e) override
    {
        const WPARAM key = keyOf(e->key());
        if (key) SendMessage(hwnd(), viewmsg::KeyDown, key, 0);
        if (e->key() != Qt::Key_Space) QListView::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        const WPARAM key = keyOf(e->key());
        // A held key repeats its KeyDown, but only the real release sends KeyUp.
        if (key && !e->isAutoRepeat()) SendMessage(hwnd(), viewmsg::KeyUp, key, 0);
        QListView::keyReleaseEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::RightButton) SendMessage(hwnd(), viewmsg::RButtonDown, MK_RBUTTON, 0);
        QListView::mousePressEvent(e);
        // A press selects at once; then the drag between controls may start.
        if (e->button() == Qt::LeftButton)
            ListDragMouse(this, hwnd(), viewmsg::LButtonDown, e->globalPosition().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // A move taken by the drag must not reach the view, which would otherwise go on selecting.
        if (ListDragMouse(this, hwnd(), viewmsg::MouseMove, e->globalPosition().toPoint())) return;
        QListView::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The result is ignored here, so the list view gets its release and can finish the press
        // it began.
        if (e->button() == Qt::LeftButton)
            ListDragMouse(this, hwnd(), viewmsg::LButtonUp, e->globalPosition().toPoint());
        QListView::mouseReleaseEvent(e);
    }
    // A left double click comes back through the doubleClicked signal connected in the
    // constructor.
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::RightButton) {
            SendMessage(hwnd(), viewmsg::RButtonDblClk, MK_RBUTTON, 0);
            return;
        }
        QListView::mouseDoubleClickEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override
    {
        // The signed delta travels in the high word as two's complement: -120 becomes 65416. The
        // view's own wheel handling is skipped; scrolling comes through the onWheel callback.
        SendMessage(hwnd(), viewmsg::MouseWheel, MakeWParam(0, static_cast<WORD>(e->angleDelta().y())), 0);
        e->accept();
    }
    void paintEvent(QPaintEvent* e) override
    {
        auto* l = as<ListBox>();
        // Entries are drawn inside the base call, so the control's begin and end calls enclose all
        // rows of one paint.
        if (l) l->paintBegin();
        QListView::paintEvent(e);
        if (l) l->paintEnd();
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QListView::resizeEvent(e);
        // Only the width follows a resize; the height depends on font and header and is set in
        // sync().
        header_->setGeometry(frameWidth() + 2, frameWidth() + 1, width() - 2 * frameWidth() - 4, header_->height());
    }

private:
    // Returns 0 for keys the control is not told about. Plus, minus and asterisk map to the keypad
    // codes wherever they are typed.
    static WPARAM keyOf(int key)
    {
        switch (key) {
        case Qt::Key_Insert: return vk::Insert;
        case Qt::Key_Delete: return vk::Delete;
        case Qt::Key_Asterisk: return vk::Multiply;
        case Qt::Key_Plus: return vk::Add;
        case Qt::Key_Minus: return vk::Subtract;
        case Qt::Key_Space: return vk::Space;
        default: return 0;
        }
    }
    // Hands over the complete selection, not the change, with the current row or -1 as caret. The
    // rows come in the selection model's order, which need not be ascending.
    void takeSelection()
    {
        auto* l = as<ListBox>();
        if (!l || syncing_) return;
        syncing_ = true;
        std::vector<int> selected;
        for (const QModelIndex& i : selectionModel()->selectedIndexes()) selected.push_back(i.row());
        l->userSelection(selected, currentIndex().isValid() ? currentIndex().row() : -1);
        syncing_ = false;
    }

    ListBoxModel model_;
    // Owned by this widget as its Qt parent.
    HeaderStrip* header_;
    // Set while either side is copied to the other; selection signals and control notices are
    // ignored meanwhile.
    bool syncing_ = false;
    bool pending_ = false;
};

}  // namespace

// Returns null when the window is not a list box.
QWidget* MakeListBoxWidget(HWND hwnd, QWidget* parent)
{
    return ControlAs<ListBox>(hwnd) ? new ListBoxWidget(hwnd, parent) : nullptr;
}

}  // namespace qvx
