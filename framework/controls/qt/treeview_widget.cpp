// The tree view: a QTreeWidget that mirrors the control's items.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

#include <map>

#include "controls/library.h"
#include "controls/treeview.h"
#include "qt/listview_widgets.h"
#include "qt/widgets_internal.h"

namespace qvx {

namespace {

// Mirrors a TreeView control in a QTreeWidget and reports the user's actions back to it. Each tree
// item carries its node's handle as a number, which handleOf reads back (null for no item), while
// items_ leads from handle to item. A change in the control reaches controlChanged, which asks
// SyncLater for a sync that rebuilds the whole tree; selecting, expanding, editing, keys and drags
// go the other way. syncing_ is set while either side is being updated, and changedMeanwhile_
// notes changes that arrive during the user's action.
HTREEITEM handleOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<HTREEITEM>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// The library's two pictures: 0 the open, 1 the closed folder.
QIcon picture(int number)
{
    QStyle* s = QApplication::style();
    if (number == 0) return s->standardIcon(QStyle::SP_DirOpenIcon);
    if (number == 1) return s->standardIcon(QStyle::SP_DirClosedIcon);
    return {};
}

// Tree items live only until the next sync, which deletes them all. Anything that has to last
// longer must be kept as a handle and looked up again with find.
class TreeViewWidget : public QTreeWidget, public WidgetBinding {
public:
    TreeViewWidget(HWND hwnd, QWidget* parent) : QTreeWidget(parent), WidgetBinding(this, hwnd)
    {
        setHeaderHidden(true);
        setColumnCount(1);
        setFont(LibraryFont(FONT_DIALOG));
        setSelectionMode(QAbstractItemView::SingleSelection);
        QObject::connect(this, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem* item) {
            if (auto* t = as<TreeView>(); t && !syncing_) {
                // The program may change the tree from within select. With syncing_ set,
                // controlChanged just takes a note, so the item whose signal is still running
                // isn't deleted under Qt.
                syncing_ = true;
                changedMeanwhile_ = false;
                t->select(handleOf(item));
                syncing_ = false;
                // What the program did on the selection (nodes added or
                // selected, perhaps from a window of its own) is shown.
                if (changedMeanwhile_) SyncLater(this, pending_, [this] { sync(); });
            }
        });
        QObject::connect(this, &QTreeWidget::itemExpanded, [this](QTreeWidgetItem* i) { expand(i, true); });
        QObject::connect(this, &QTreeWidget::itemCollapsed, [this](QTreeWidgetItem* i) { expand(i, false); });
        QObject::connect(this, &QTreeWidget::itemChanged, [this](QTreeWidgetItem* item, int) {
            auto* t = as<TreeView>();
            // Qt sends itemChanged for new fonts, icons and backgrounds as well as for typed text;
            // the flag lets only changes from outside an update through as edits.
            if (!t || syncing_) return;
            syncing_ = true;
            const bool taken = t->endLabelEdit(handleOf(item), item->text(0).toStdString());
            // A refused text is replaced by the control's own. This sets off itemChanged again,
            // which the flag stops.
            if (!taken) item->setText(0, CaptionText(t->text(handleOf(item))));
            syncing_ = false;
        });
        if (auto* t = as<TreeView>()) {
            t->onWheel = [this](const WheelStep& s) { ScrollByWheel(verticalScrollBar(), s); };
            t->hitTest = [this](int x, int y) { return handleOf(itemAt(x, y)); };
        }
        // Called directly, so the tree is already filled when the constructor returns.
        sync();
    }

    void controlChanged() override
    {
        if (!syncing_)
            SyncLater(this, pending_, [this] { sync(); });
        else
            changedMeanwhile_ = true;
    }

    void sync()
    {
        auto* t = as<TreeView>();
        if (!t) return;
        syncing_ = true;
        // Clearing the tree loses the scroll position. It is put back after the items and the
        // selection are in place, because the range must exist again and setCurrentItem may
        // scroll; a tree that became shorter clamps it.
        const int scroll = verticalScrollBar()->value();
        clear();
        items_.clear();
        for (HTREEITEM item : t->childrenOf(nullptr)) addItem(*t, item, nullptr);
        if (QTreeWidgetItem* sel = find(t->selected())) setCurrentItem(sel);
        if (QTreeWidgetItem* drop = find(t->dropTarget())) drop->setBackground(0, palette().highlight());
        verticalScrollBar()->setValue(scroll);
        syncCommon();
        syncing_ = false;
        // The program asked to edit a node's text in place.
        if (QTreeWidgetItem* edit = find(t->labelEditRequest())) {
            // Cleared before the editor opens, or the next sync would open it again.
            t->clearLabelEditRequest();
            scrollToItem(edit);
            editItem(edit);
        }
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Set before the message goes out, so that its handler sees the modifiers of this key
        // press.
        SetKeyModifiers({(e->modifiers() & Qt::ShiftModifier) != 0, (e->modifiers() & Qt::ControlModifier) != 0,
                         (e->modifiers() & Qt::AltModifier) != 0});
        SendMessage(hwnd(), viewmsg::KeyDown, static_cast<WPARAM>(virtualKey(e->key())), 0);
        // Qt handles the key as well: an arrow key moves the current item, and currentItemChanged
        // then passes the selection on to the control.
        QTreeWidget::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override
    {
        // The wheel distance sits in the high word as a signed 16-bit number, so -120 is sent as
        // 65416. The base class is left out, since the control scrolls through onWheel and the
        // tree would otherwise move twice.
        SendMessage(hwnd(), viewmsg::MouseWheel, MakeWParam(0, static_cast<WORD>(e->angleDelta().y())), 0);
        e->accept();
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        pressAt_ = e->position().toPoint();
        QTreeWidget::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        // A drag starts once the pointer is far enough from where the button went down. With a
        // start distance of 10, moving from (20, 30) to (26, 34) is 6 + 4 = 10 and is enough.
        if (!TreeView::dragging() && (e->buttons() & Qt::LeftButton) &&
            (p - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
            // The node under the press is dragged, not the one the pointer has reached by now. A
            // press on empty space starts nothing.
            if (HTREEITEM item = handleOf(itemAt(pressAt_))) {
                TreeViewNotify begin;
                begin.hdr.hwndFrom = hwnd();
                begin.hdr.code = TVN_BEGINDRAG;
                begin.itemNew = item;
                // SendMessage returns after the message is handled, so the notification may live
                // on the stack.
                SendMessage(hwnd(), viewmsg::Notify, 0, reinterpret_cast<LPARAM>(&begin));
                setCursor(Qt::DragMoveCursor);
            }
        }
        // Asked again, because the notification above may have started the drag; this same move
        // then already counts as part of it.
        if (TreeView::dragging()) {
            // The mask keeps each coordinate in its 16 bits, also when the pointer is left of or
            // above the view: -5 becomes 65531.
            SendMessage(hwnd(), viewmsg::MouseMove, 0, (static_cast<LPARAM>(p.y() & 0xFFFF) << 16) | (p.x() & 0xFFFF));
            return;
        }
        QTreeWidget::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (TreeView::dragging()) {
            const QPoint p = e->position().toPoint();
            unsetCursor();
            SendMessage(hwnd(), viewmsg::LButtonUp, 0, (static_cast<LPARAM>(p.y() & 0xFFFF) << 16) | (p.x() & 0xFFFF));
            return;
        }
        QTreeWidget::mouseReleaseEvent(e);
    }

private:
    static int virtualKey(int key)
    {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return static_cast<int>(vk::Return);
        case Qt::Key_Escape: return static_cast<int>(vk::Escape);
        case Qt::Key_Delete: return static_cast<int>(vk::Delete);
        case Qt::Key_Insert: return static_cast<int>(vk::Insert);
        case Qt::Key_Up: return static_cast<int>(vk::Up);
        case Qt::Key_Down: return static_cast<int>(vk::Down);
        case Qt::Key_Left: return static_cast<int>(vk::Left);
        case Qt::Key_Right: return static_cast<int>(vk::Right);
        case Qt::Key_Space: return static_cast<int>(vk::Space);
        case Qt::Key_F2: return static_cast<int>(vk::F2);
        // Qt's codes for A to Z are the capital letters' ASCII codes, as are the virtual key
        // codes, so they pass unchanged. Other keys, digits among them, give 0.
        default: return key >= Qt::Key_A && key <= Qt::Key_Z ? key : 0;
        }
    }
    // Adds a node and, by recursion, everything below it, in the control's order. The items belong
    // to the tree from the start, so these calls send signals; syncing_ must be set by the caller.
    void addItem(TreeView& t, HTREEITEM item, QTreeWidgetItem* parent)
    {
        auto* w = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        w->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
        w->setText(0, CaptionText(t.text(item)));
        if (t.bold(item)) {
            QFont f = font();
            f.setBold(true);
            w->setFont(0, f);
        }
        // The control is told whether the node is selected, as its picture may depend on that.
        if (t.pictures()) w->setIcon(0, picture(t.image(item, item == t.selected())));
        if (t.editable()) w->setFlags(w->flags() | Qt::ItemIsEditable);
        items_[item] = w;
        for (HTREEITEM child : t.childrenOf(item)) addItem(t, child, w);
        w->setExpanded(t.expanded(item));
    }
    QTreeWidgetItem* find(HTREEITEM item) const
    {
        // A handle without an item, such as null when nothing is selected, gives null, which
        // callers test for.
        auto it = items_.find(item);
        return it == items_.end() ? nullptr : it->second;
    }
    void expand(QTreeWidgetItem* item, bool on)
    {
        auto* t = as<TreeView>();
        if (!t || syncing_) return;
        syncing_ = true;
        changedMeanwhile_ = false;
        // Opening asks the program first, which may add the node's children:
        // then the tree is shown anew.
        if (on) t->notifyExpanding(handleOf(item));
        // Read before setExpanded, so that a change reported for the expanding itself, which the
        // widget already shows, doesn't cause a rebuild.
        const bool added = changedMeanwhile_;
        t->setExpanded(handleOf(item), on);
        syncing_ = false;
        if (added) SyncLater(this, pending_, [this] { sync(); });
    }

    // The tree owns the items; the map just points to them and has to be emptied whenever the tree
    // is cleared.
    std::map<HTREEITEM, QTreeWidgetItem*> items_;
    QPoint pressAt_;
    bool syncing_ = false;
    bool changedMeanwhile_ = false;
    bool pending_ = false;
};

}  // namespace

QWidget* MakeTreeViewWidget(HWND hwnd, QWidget* parent)
{
    // Null tells the caller that the window's control isn't a tree view.
    return ControlAs<TreeView>(hwnd) ? new TreeViewWidget(hwnd, parent) : nullptr;
}

}  // namespace qvx
