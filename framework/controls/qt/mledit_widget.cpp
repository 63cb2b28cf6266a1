// The multi-line edit and the dialog window with its template.
#include <algorithm>

#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "controls/dialog_control.h"
#include "controls/library.h"
#include "controls/library_classes.h"
#include "controls/mledit_control.h"
#include "qt/control_widgets.h"
#include "qt/widgets_internal.h"
#include "res/resource.h"

namespace qvx {

namespace {

// Binds a multi-line edit and a dialog to their control objects, and builds a whole dialog from a
// template. State goes from control to widget through controlChanged(), while typing, selection,
// focus and activation go back through as<>() lookups that do nothing when the control is absent.
// In the edit, syncing_ keeps these two directions from feeding each other.
// CreateDialogFromTemplate() creates the dialog first, then its children in template order, and
// calls DialogLaidOut() once they are placed.
class MlEditWidget : public QPlainTextEdit, public WidgetBinding {
public:
    MlEditWidget(HWND hwnd, QWidget* parent) : QPlainTextEdit(parent), WidgetBinding(this, hwnd)
    {
        // setPlainText() emits textChanged before it returns, so without the guard the control's
        // own text would come back to it as user input.
        QObject::connect(this, &QPlainTextEdit::textChanged, [this] {
            if (syncing_) return;
            if (auto* m = as<MlEditControl>()) m->userText(toPlainText().toStdString());
        });
        // The selection is reported in ascending order, so its direction is lost: dragging from 9
        // back to 4 reports 4 and 9.
        QObject::connect(this, &QPlainTextEdit::cursorPositionChanged, [this] {
            if (syncing_) return;
            const QTextCursor c = textCursor();
            if (auto* m = as<MlEditControl>()) m->userSelection(c.selectionStart(), c.selectionEnd());
        });
        controlChanged();
    }

    void controlChanged() override
    {
        auto* m = as<MlEditControl>();
        if (!m) return;
        syncing_ = true;
        // toPlainText() gives one "\n" per line break. With "\r\n" left in, the comparison below
        // would differ on each call and reset the text.
        const QString t = CaptionText(m->text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // setPlainText() drops the caret position and the undo history, so it runs only when the
        // text differs.
        if (toPlainText() != t) setPlainText(t);
        if (m->takeSelectionRequest()) {
            QTextCursor c = textCursor();
            const int length = static_cast<int>(toPlainText().size());
            // Applied after the text, so the limits are those of the new text: a request for 5 to
            // 12 in 8 characters selects 5 to 8. The end is set with KeepAnchor and becomes the
            // caret, even when it lies before the start.
            c.setPosition(std::clamp(m->selStart(), 0, length));
            c.setPosition(std::clamp(m->selEnd(), 0, length), QTextCursor::KeepAnchor);
            setTextCursor(c);
        }
        setReadOnly(m->readOnly());
        setFont(LibraryFont(m->fontRole() == 3 ? FONT_FIXED : FONT_DIALOG));
        setTabChangesFocus(!m->tabInserts());
        setFrameShape((m->style() & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
        ApplyControlState(this, *m);
        syncing_ = false;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Only Shift is tested, so Ctrl+Shift+Insert pastes too.
        if (e->key() == Qt::Key_Insert && (e->modifiers() & Qt::ShiftModifier)) {
            paste();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusInEvent(e);
        if (auto* m = as<MlEditControl>()) m->focusIn();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusOutEvent(e);
        if (auto* m = as<MlEditControl>()) m->focusOut();
    }

private:
    bool syncing_ = false;
};

class DialogWidget : public QWidget, public WidgetBinding {
public:
    DialogWidget(HWND hwnd, QWidget* parent) : QWidget(parent), WidgetBinding(this, hwnd)
    {
        // A null child, or one without a widget, moves the focus to the next widget in tab order
        // instead.
        if (auto* d = as<DialogBoxControl>()) d->onFocus = [this](HWND child) {
            if (QWidget* w = child ? WindowWidget(child) : nullptr) w->setFocus(Qt::OtherFocusReason);
            else focusNextChild();
        };
        controlChanged();
    }
    void controlChanged() override
    {
        if (auto* d = as<DialogBoxControl>()) ApplyControlState(this, *d);
        syncChildren();
    }

protected:
    void changeEvent(QEvent* e) override
    {
        QWidget::changeEvent(e);
        // Qt sends ActivationChange on losing activation as well; isActiveWindow() lets only the
        // gain through.
        if (e->type() == QEvent::ActivationChange && isActiveWindow())
            if (auto* d = as<DialogBoxControl>()) d->activate();
    }
};

// Dialog units of the template's font to pixels.
QRect dialogRect(const void* dialog, int x, int y, int w, int h)
{
    (void)dialog;
    const QFontMetrics fm(LibraryFont(FONT_DIALOG));
    const int bx = std::max(1, fm.averageCharWidth()), by = std::max(1, fm.height());
    // Across, a unit is a quarter of the average character width; down, an eighth of the font
    // height. With 7 by 16 pixels, 50 by 14 units give 87 by 28. Multiplying first keeps the
    // fraction until the final division.
    return QRect(x * bx / 4, y * by / 8, w * bx / 4, h * by / 8);
}

}  // namespace

QWidget* MakeMlEditWidget(HWND hwnd, QWidget* parent)
{
    return ControlAs<MlEditControl>(hwnd) ? new MlEditWidget(hwnd, parent) : nullptr;
}

QWidget* MakeDialogWidget(HWND hwnd, QWidget* parent)
{
    return ControlAs<DialogBoxControl>(hwnd) ? new DialogWidget(hwnd, parent) : nullptr;
}

QWidget* CreateDialogFromTemplate(HINSTANCE instance, const ResId& name, QWidget* parent)
{
    InstallQtControls();
    const std::optional<DialogTemplate> tpl = LoadDialogTemplate(instance, name);
    if (!tpl) return nullptr;
    ControlSpec spec;
    spec.windowClass = kDialogClass.name;
    spec.text = tpl->caption;
    spec.style = tpl->style;
    spec.instance = instance;
    QWidget* dialog = CreateControl(spec, parent);
    if (!dialog) return nullptr;
    HWND dlg = WidgetWindow(dialog);
    SetWindowText(dlg, tpl->caption);
    dialog->setWindowTitle(CaptionText(tpl->caption));
    // resize() sets the size without the window frame, so the template's size is that of the area
    // holding the controls.
    const QRect outer = dialogRect(nullptr, 0, 0, tpl->width, tpl->height);
    dialog->resize(outer.size());
    for (const qvx::DialogControl& c : tpl->controls) {
        const QRect r = dialogRect(nullptr, c.x, c.y, c.width, c.height);
        ControlSpec cs;
        // A standard class ("Edit", "Button") the template names is the library's.
        const LibraryClass* cls = TemplateClass(c.windowClass);
        cs.windowClass = cls ? std::string_view(cls->name) : std::string_view(c.windowClass);
        cs.text = c.text;
        cs.style = c.style;
        cs.exStyle = c.exStyle;
        cs.id = c.id;
        cs.instance = instance;
        QWidget* w = CreateControl(cs, dialog);
        // A widget without a window handle goes through neither branch, but still gets its
        // geometry and name below.
        if (HWND h = WidgetWindow(w)) {
            // Widgets such as the edit above read their control in the constructor, before this
            // box is known, so controlChanged() runs again once it is set.
            if (Control* ctl = ControlFromWindow(h)) ctl->setRectXYWH(r.x(), r.y(), r.width(), r.height());
            if (auto* view = dynamic_cast<ControlView*>(w)) view->controlChanged();
        } else if (!w) {
            // A class without a widget here: keep its place visible.
            auto* frame = new QFrame(dialog);
            frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            frame->setObjectName(CaptionText(c.windowClass));
            w = frame;
        }
        w->setGeometry(r);
        w->setObjectName(QStringLiteral("%1:%2").arg(CaptionText(c.windowClass)).arg(c.id));
        // Qt shows children together with their parent unless they were hidden explicitly, so only
        // the invisible ones need a call.
        if (!(c.style & WS_VISIBLE)) w->hide();
    }
    DialogLaidOut(dlg);
    return dialog;
}

}  // namespace qvx
