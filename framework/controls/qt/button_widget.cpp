// Buttons, check boxes, radio buttons and group boxes.
#include <QCheckBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "controls/button_control.h"
#include "controls/control_messages.h"
#include "controls/library.h"
#include "controls/library_icons.h"
#include "qt/control_widgets.h"
#include "qt/widgets_internal.h"

namespace qvx {

namespace {

// Runs the menu modally: exec returns only after it has closed, so the QMenu can live on the
// stack. Without entries nothing opens.
void showMenu(QWidget* w, ButtonControl& b)
{
    const Menu* m = b.menu();
    if (!m || m->items.empty()) return;
    QMenu menu;
    FillMenu(menu, PopupItems(*m), b.menuOwner());
    menu.exec(w->mapToGlobal(QPoint(0, w->height() - 2)));
}

// Joins a Qt button class to a ButtonControl. The control holds the state; controlChanged copies
// it into the widget, and clicks, hover and focus go back to the control. The group box, which has
// no caption button to click, takes only the title, font and general state.
template <class Base>
class ButtonWidget : public Base, public WidgetBinding {
public:
    ButtonWidget(HWND hwnd, QWidget* parent) : Base(parent), WidgetBinding(this, hwnd)
    {
        if constexpr (!std::is_same_v<Base, QGroupBox>) {
            // Qt would otherwise uncheck sibling radio buttons by itself, although the checked
            // state belongs to the controls.
            this->setAutoExclusive(false);
            QObject::connect(this, &Base::clicked, [this] {
                if (auto* b = as<ButtonControl>()) {
                    // With a menu attached, a click asks for the menu by message instead of
                    // counting as a button click.
                    if (b->hasMenu() && b->menu()) SendMessage(this->hwnd(), QM_MENUBUTTON, 0, 0);
                    else b->click();
                }
                // Qt has already toggled a checkable button when clicked arrives, so this puts
                // back the state the control holds.
                controlChanged();
            });
        }
        if (auto* b = as<ButtonControl>()) b->onShowMenu = [this] {
            if (auto* bc = as<ButtonControl>()) showMenu(this, *bc);
        };
        controlChanged();
    }

    void controlChanged() override
    {
        auto* b = as<ButtonControl>();
        if (!b) return;
        const ButtonFormat* rec = b->record();
        this->setFont(LibraryFont(rec && rec->font == 1 ? FONT_FIXED : FONT_DIALOG));
        const QString caption = CaptionText(b->text());
        if constexpr (std::is_same_v<Base, QGroupBox>) {
            this->setTitle(caption);
        } else {
            // A palette bitmap ("$P") is shown by itself, without caption.
            this->setText(rec && rec->paletteFlag ? QString() : caption);
            this->setCheckable(b->isCheck() || b->isRadio());
            // Has an effect only on a checkable button, so setCheckable must come first.
            this->setChecked(b->checked() != 0);
            if (b->drawsImage() && rec) {
                const int size = 16;
                // "$I" takes the library's picture when it has one, "$P" the module's.
                const DWORD id = rec->imageId ? rec->imageId : rec->paletteId;
                // The palette number counts only when there is no image number, and is then looked
                // up in the window's own module, never in the library.
                const bool library = rec->imageId && FindPictureIcon("QVXClass", id);
                this->setIcon(LibraryIcon(library ? nullptr : GetWindowInstance(hwnd()), id, b->text()));
                this->setIconSize(QSize(size, size));
            } else {
                this->setIcon(QIcon());
            }
            if constexpr (std::is_same_v<Base, QPushButton>) {
                this->setDefault((b->style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
                // "$F", or the flat look of CreateCoolButton while not hot.
                this->setFlat((rec && rec->flat) || (b->coolLook() && !b->hot()) || (b->style() & BS_FLAT));
                // An arrow marks a menu button. It stands alone when there is neither caption nor
                // image, and otherwise follows the caption, except on a palette bitmap, whose
                // caption stays hidden.
                if (b->hasMenu() && caption.isEmpty() && !b->drawsImage()) this->setText(QStringLiteral("\u25BE"));
                else if (b->hasMenu() && !(rec && rec->paletteFlag)) this->setText(caption + QStringLiteral("  \u25BE"));
            }
        }
        ApplyControlState(this, *b);
    }

protected:
    void enterEvent(QEnterEvent* e) override
    {
        Base::enterEvent(e);
        if (auto* b = as<ButtonControl>()) b->setMouseOver(true);
    }
    void leaveEvent(QEvent* e) override
    {
        Base::leaveEvent(e);
        if (auto* b = as<ButtonControl>()) b->setMouseOver(false);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        Base::focusInEvent(e);
        if (auto* b = as<ButtonControl>()) b->setFocusInside(true);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        Base::focusOutEvent(e);
        if (auto* b = as<ButtonControl>()) b->setFocusInside(false);
    }
};

}  // namespace

// Null when the window is no button control. A class code not listed here becomes a push button.
QWidget* MakeButtonWidget(HWND hwnd, QWidget* parent)
{
    auto* b = ControlAs<ButtonControl>(hwnd);
    if (!b) return nullptr;
    switch (ButtonClassCode(b->style())) {
    case CC_CHECKBOX: return new ButtonWidget<QCheckBox>(hwnd, parent);
    case CC_RADIOBUTTON: return new ButtonWidget<QRadioButton>(hwnd, parent);
    case CC_GROUPBOX: return new ButtonWidget<QGroupBox>(hwnd, parent);
    default: return new ButtonWidget<QPushButton>(hwnd, parent);
    }
}

}  // namespace qvx
