// The toolbar: flat buttons with images and tooltips, separators, and the
// embedded controls on their placeholders; the right-hand group sits at the
// right edge.
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QMenu>
#include <QToolButton>

#include "controls/library.h"
#include "controls/toolbar_control.h"
#include "qt/control_widgets.h"
#include "qt/widgets_internal.h"

namespace qvx {

namespace {

// Builds a row of Qt widgets from a ToolbarControl's button list and sets them side by side with
// the controls embedded in the toolbar. controlChanged throws the row's own widgets away and makes
// them anew, then layoutItems gives them their places; a resize or layout request repeats just the
// layout. items_ runs parallel to the control's buttons, with null where the toolbar makes no
// widget itself, so an index means the same item in both. Clicks and menu choices both end in the
// control's press.
class ToolbarWidget : public QWidget, public WidgetBinding {
public:
    ToolbarWidget(HWND hwnd, QWidget* parent) : QWidget(parent), WidgetBinding(this, hwnd)
    {
        setAutoFillBackground(true);
        if (auto* t = as<ToolbarControl>()) t->onCommandMenu = [this](int x, int y) { showCommandMenu(x, y); };
        controlChanged();
    }

    void controlChanged() override
    {
        auto* t = as<ToolbarControl>();
        if (!t) return;
        ApplyControlState(this, *t);
        syncChildren();
        rebuild(*t);
        // Must follow rebuild, as the new widgets have no geometry yet.
        layoutItems();
    }

    // All items side by side at their natural widths.
    QSize sizeHint() const override
    {
        // The 4 pixels are the margins of 2 that layoutItems keeps at the left and right. Three
        // small buttons and a separator give 4 + 3 * 24 + 8 = 84 wide and 24 + 6 = 30 high.
        int width = 4;
        if (auto* t = as<ToolbarControl>())
            for (int w : itemWidths(*t)) width += w;
        return QSize(width, buttonSize() + 6);
    }

protected:
    void resizeEvent(QResizeEvent*) override { layoutItems(); }
    bool event(QEvent* e) override
    {
        // An embedded control's size hint changed (a list got its entries).
        if (e->type() == QEvent::LayoutRequest) {
            layoutItems();
            // The own size hint is made from the embedded controls' hints, so a parent layout has
            // to ask for it again.
            updateGeometry();
        }
        return QWidget::event(e);
    }

private:
    int buttonSize() const
    {
        auto* t = as<ToolbarControl>();
        // Leaves 4 pixels around the icon on each side: 40 for icons of 32, 24 for icons of 16.
        return t && t->big() ? 40 : 24;
    }

    void rebuild(ToolbarControl& t)
    {
        qDeleteAll(items_);
        items_.clear();
        for (const ToolButton& b : t.buttons()) {
            QWidget* w = nullptr;
            if (b.style == ToolButtonStyle::Button || b.style == ToolButtonStyle::Check ||
                b.style == ToolButtonStyle::CheckGroup) {
                auto* tb = new QToolButton(this);
                tb->setAutoRaise(true);
                const int size = t.big() ? 32 : 16;
                // An image number outside the picture list leaves the button without an icon. The
                // tooltip goes along as the caption, whose letter LibraryIcon shows when it finds
                // no picture.
                if (b.image >= 0 && b.image < static_cast<int>(t.images().size())) {
                    const ToolImage& img = t.images()[b.image];
                    tb->setIcon(LibraryIcon(img.module, img.bitmapId, b.tooltip));
                    tb->setIconSize(QSize(size, size));
                }
                tb->setToolTip(CaptionText(b.tooltip));
                // Checkable comes first, since setChecked does nothing on a button that isn't
                // checkable.
                tb->setCheckable(b.style != ToolButtonStyle::Button);
                tb->setChecked(b.checked);
                tb->setEnabled(b.enabled);
                // Copied, because the click comes long after this loop and the button list may
                // have changed by then.
                const WORD command = b.command;
                QObject::connect(tb, &QToolButton::clicked, [this, command] {
                    if (auto* tc = as<ToolbarControl>()) tc->press(command);
                });
                w = tb;
            } else if (b.style == ToolButtonStyle::Placeholder) {
                // A list's size hint follows its entries (see naturalWidth).
                if (auto* combo = qobject_cast<QComboBox*>(WindowWidget(b.control)))
                    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            } else if (b.style == ToolButtonStyle::Separator && b.command != kToolbarSpacerId) {
                auto* line = new QFrame(this);
                line->setFrameShape(QFrame::VLine);
                line->setFrameShadow(QFrame::Sunken);
                w = line;
            }
            // Children added to a parent that is already shown stay hidden until they are made
            // visible, so this is needed for visible items too.
            if (w) w->setVisible(!b.hidden);
            // Placeholders and the spacer are entered as null. That keeps the indexes in step with
            // the buttons, and it keeps embedded controls out of the deletion at the next rebuild.
            items_.push_back(w);
        }
    }

    // An embedded label or combo box is at least as wide as it needs to show
    // its text: a label its caption, a combo box its longest entry (up to 60
    // characters), plus the placeholder's inset.
    static int naturalWidth(HWND control)
    {
        QWidget* w = WindowWidget(control);
        if (!w) return 0;
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // With an average character of 7 pixels the cap is 420: a hint of 500 gives 422, a
            // hint of 150 gives 152. The 2 pixels are those layoutItems takes off again when it
            // places the control.
            const int cap = 60 * combo->fontMetrics().averageCharWidth();
            return std::min(combo->sizeHint().width(), cap) + 2;
        }
        // 0 makes no demand, so other kinds of control keep the placeholder's own width.
        return GetClassType(control) == CC_STATIC ? w->sizeHint().width() + 2 : 0;
    }

    // The width of every item (0 for hidden ones and the spacer).
    std::vector<int> itemWidths(const ToolbarControl& t) const
    {
        const std::vector<ToolButton>& buttons = t.buttons();
        std::vector<int> widths(buttons.size(), 0);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const ToolButton& b = buttons[i];
            if (b.hidden || (b.style == ToolButtonStyle::Separator && b.command == kToolbarSpacerId)) continue;
            if (b.style == ToolButtonStyle::Separator)
                widths[i] = 8;
            else if (b.style == ToolButtonStyle::Placeholder)
                widths[i] = std::max(b.width, naturalWidth(b.control));
            else
                widths[i] = buttonSize();
        }
        return widths;
    }

    void layoutItems()
    {
        auto* t = as<ToolbarControl>();
        if (!t) return;
        const int size = buttonSize();
        std::vector<ToolButton>& buttons = t->buttons();
        const std::vector<int> widths = itemWidths(*t);
        // One past the end stands for no spacer: the right-hand group is then empty and no index
        // matches in the loop below. With several visible spacers the last one counts.
        std::size_t spacer = buttons.size();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (!buttons[i].hidden && buttons[i].style == ToolButtonStyle::Separator &&
                buttons[i].command == kToolbarSpacerId)
                spacer = i;
        int rightWidth = 0;
        for (std::size_t i = spacer + 1; i < buttons.size(); ++i) rightWidth += widths[i];
        int x = 2;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (i == spacer) {
                // In a toolbar 560 wide, a right-hand group of 72 starts at 486 and ends 2 pixels
                // before the edge. When the left items already reach further, the group follows
                // them and runs past the edge instead of covering them.
                x = std::max(x, width() - rightWidth - 2);
                continue;
            }
            ToolButton& b = buttons[i];
            const QRect r(x, 3, widths[i], size);
            // Right and bottom are exclusive here, unlike QRect::right(), which is one less: a
            // button of 24 at x 2 gets 2 to 26.
            b.rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
            // A layout can run while items_ doesn't yet match the button list, so the index is
            // checked first.
            if (QWidget* w = items_.size() > i ? items_[i] : nullptr) w->setGeometry(r);
            if (b.control)
                if (QWidget* c = WindowWidget(b.control)) {
                    // Inset 1 pixel (labels 4), 8 more with big buttons.
                    const bool label = GetClassType(b.control) == CC_STATIC;
                    const int inset = (label ? 4 : 1) + (t->big() ? 8 : 0);
                    // The extra inset makes up for the taller row, so both button sizes give the
                    // same heights: a list gets 24 - 2 or 40 - 18 = 22, a label 24 - 8 or 40 - 24
                    // = 16.
                    const int h = std::max(0, size - 2 * inset);
                    c->setGeometry(r.left() + 1, r.top() + inset, std::max(0, r.width() - 2), h);
                    c->setVisible(!b.hidden);
                }
            x += widths[i];
        }
    }

    void showCommandMenu(int x, int y)
    {
        auto* t = as<ToolbarControl>();
        if (!t) return;
        QMenu menu;
        for (const ToolbarControl::MenuEntry& e : t->commandMenu()) {
            // Command 0 marks a separator.
            if (!e.command) {
                menu.addSeparator();
                continue;
            }
            QAction* a = menu.addAction(CaptionText(e.text));
            a->setEnabled(!e.grayed);
            // Only checked entries are made checkable, so the others show no empty box.
            a->setCheckable(e.checked);
            a->setChecked(e.checked);
            const WORD command = e.command;
            QObject::connect(a, &QAction::triggered, [this, command] {
                if (auto* tc = as<ToolbarControl>()) tc->press(command);
            });
        }
        // Takes screen coordinates and returns once the menu is closed; the menu on the stack
        // therefore outlives the choice made in it.
        menu.exec(QPoint(x, y));
    }

    std::vector<QWidget*> items_;
};

}  // namespace

QWidget* MakeToolbarWidget(HWND hwnd, QWidget* parent)
{
    // Null tells the caller that the window's control isn't a toolbar.
    return ControlAs<ToolbarControl>(hwnd) ? new ToolbarWidget(hwnd, parent) : nullptr;
}

}  // namespace qvx
