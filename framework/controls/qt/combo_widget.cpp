// Drop-down lists and drop-down combo boxes.
#include <QComboBox>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>

#include "controls/combo_control.h"
#include "controls/edit_control.h"
#include "controls/library.h"
#include "qt/widgets_internal.h"

namespace qvx {

namespace {

// Binds a Qt combo box to a ComboControl, which holds the entries, the selection and the text
// while the widget mirrors them. User input goes to the control through choose, typeText, keyF2
// and the focus calls; state comes back through controlChanged, which rewrites the widget from the
// control. Handlers look the control up anew through as<ComboControl>() and skip the call when
// that gives null. Tab, Return and Escape are offered to a surrounding grid before Qt handles
// them.
class ComboWidget : public QComboBox, public WidgetBinding {
public:
    ComboWidget(HWND hwnd, QWidget* parent) : QComboBox(parent), WidgetBinding(this, hwnd)
    {
        setMaxVisibleItems(10);
        setInsertPolicy(QComboBox::NoInsert);
        // activated is emitted for choices of the user only, so the setCurrentIndex in
        // controlChanged does not come back as a choice.
        QObject::connect(this, qOverload<int>(&QComboBox::activated), [this](int i) {
            if (auto* c = as<ComboControl>()) c->choose(i);
        });
        if (auto* c = as<ComboControl>()) c->onDropDown = [this] { showPopup(); };
        controlChanged();
    }

    void controlChanged() override
    {
        auto* c = as<ComboControl>();
        if (!c || syncing_) return;
        // Changes made below can lead back here; the nested call returns at once while this is
        // set.
        syncing_ = true;
        const bool edit = c->editable();
        if (isEditable() != edit) {
            setEditable(edit);
            // setEditable(true) creates a fresh line edit, so the connection is made again each
            // time the box becomes editable. textEdited ignores setText, so refreshes are not
            // reported as typing.
            if (edit)
                QObject::connect(lineEdit(), &QLineEdit::textEdited, [this](const QString& t) {
                    if (auto* cc = as<ComboControl>()) cc->typeText(t.toStdString());
                });
        }
        setFont(LibraryFont(FONT_DIALOG));
        // The list as the control holds it; a withheld entry keeps its place
        // but is neither shown in the list nor chosen by keys.
        bool same = count() == static_cast<int>(c->items().size());
        for (int i = 0; same && i < count(); ++i) same = itemText(i) == CaptionText(c->items()[i].text);
        if (!same) {
            clear();
            for (const ComboItem& item : c->items()) addItem(CaptionText(item.text), item.value);
        }
        auto* rows = qobject_cast<QStandardItemModel*>(model());
        auto* list = qobject_cast<QListView*>(view());
        for (int i = 0; rows && list && i < count(); ++i) {
            const bool offered = c->items()[static_cast<std::size_t>(i)].offered;
            if (QStandardItem* row = rows->item(i); row && row->isEnabled() != offered) row->setEnabled(offered);
            if (list->isRowHidden(i) == offered) list->setRowHidden(i, !offered);
        }
        // Must follow the refill, because clear and addItem move the current index. The text comes
        // after it, since changing the index also rewrites the line edit.
        setCurrentIndex(c->selection());
        if (edit) lineEdit()->setText(CaptionText(c->text()));
        ApplyControlState(this, *c);
        syncing_ = false;
    }

protected:
    bool event(QEvent* ev) override
    {
        // In a grid cell Tab moves the grid on.
        if (ev->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(ev)->key();
            const bool back = key == Qt::Key_Backtab || (static_cast<QKeyEvent*>(ev)->modifiers() & Qt::ShiftModifier);
            if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && ForwardKeyToGrid(hwnd(), 0x09, back)) return true;
        }
        return QComboBox::event(ev);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        // With the list open, Return and Escape belong to the list and are not offered to the
        // grid.
        if (!view()->isVisible()) {
            if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                ForwardKeyToGrid(hwnd(), 0x0D, e->modifiers() & Qt::ShiftModifier))
                return;
            if (e->key() == Qt::Key_Escape && ForwardKeyToGrid(hwnd(), 0x1B)) return;
        }
        if (e->key() == Qt::Key_F2 && !(e->modifiers() & Qt::ShiftModifier)) {
            if (auto* c = as<ComboControl>()) c->keyF2();
            return;
        }
        QComboBox::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QComboBox::focusInEvent(e);
        if (auto* c = as<ComboControl>()) c->focusIn();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QComboBox::focusOutEvent(e);
        // The drop-down list taking the focus is no loss of it.
        if (e->reason() == Qt::PopupFocusReason) return;
        if (auto* c = as<ComboControl>()) c->focusOut();
    }

private:
    bool syncing_ = false;
};

}  // namespace

// Gives null when the window's control is not a ComboControl.
QWidget* MakeComboWidget(HWND hwnd, QWidget* parent)
{
    return ControlAs<ComboControl>(hwnd) ? new ComboWidget(hwnd, parent) : nullptr;
}

}  // namespace qvx
