#pragma once
// Shared pieces of the control widgets: the view binding of a widget to its
// control object, fonts and colours of the library in Qt terms.
#include <QColor>
#include <QFont>
#include <QWidget>

#include "controls/control.h"
#include "res/menu.h"

class QMenu;

namespace qvx {

// The binding of one widget to its control: the control tells the view
// about changes, the window's destruction detaches the widget. A widget
// that owns its window (CreateControl made both) destroys the window (and
// the object) when it goes; a widget made for a window of someone else (a
// dialog engine's table, a toolbar's embedded control) leaves it alone.
class WidgetBinding : public ControlView {
public:
    WidgetBinding(QWidget* widget, HWND hwnd);
    ~WidgetBinding() override;
    WidgetBinding(const WidgetBinding&) = delete;
    WidgetBinding& operator=(const WidgetBinding&) = delete;

    HWND hwnd() const { return hwnd_; }
    Control* control() const { return ControlFromWindow(hwnd_); }
    template <class T>
    T* as() const
    {
        return dynamic_cast<T*>(control());
    }

    // The widget takes the window over: it is destroyed with the widget.
    void ownWindow() { owns_ = true; }

    void controlBeep() override;
    void controlDestroyed() override;
    // Shows the control's enabled, visible state and geometry.
    void syncCommon();
    // Creates widgets for child windows that have none (embedded controls)
    // and returns them.
    void syncChildren();

private:
    QWidget* widget_;
    HWND hwnd_;
    bool owns_ = false;
};

// Applies a control's rectangle, enabled and visible state to a widget.
void ApplyControlState(QWidget* widget, const Control& control);

QFont LibraryFont(int fontRole);
QColor FromColorRef(DWORD colorRef);
DWORD ToColorRef(const QColor& color);

// Text of a caption with "&" mnemonics as Qt writes them.
QString CaptionText(const std::string& text);
// The entries of a menu resource into a pop-up menu; the entry chosen is
// posted to owner as the command of its id.
void FillMenu(QMenu& menu, const std::vector<MenuItem>& items, HWND owner);

// Widget factories of this library.
QWidget* MakeEditWidget(HWND hwnd, QWidget* parent);
QWidget* MakeButtonWidget(HWND hwnd, QWidget* parent);
QWidget* MakeComboWidget(HWND hwnd, QWidget* parent);
QWidget* MakeStaticWidget(HWND hwnd, QWidget* parent);
QWidget* MakeStatusWidget(HWND hwnd, QWidget* parent);
QWidget* MakeProgressWidget(HWND hwnd, QWidget* parent);
QWidget* MakeToolbarWidget(HWND hwnd, QWidget* parent);
QWidget* MakeMlEditWidget(HWND hwnd, QWidget* parent);
QWidget* MakeDialogWidget(HWND hwnd, QWidget* parent);
QWidget* MakeChartWidget(HWND hwnd, QWidget* parent);
QWidget* MakePictureWidget(HWND hwnd, QWidget* parent);

}  // namespace qvx
