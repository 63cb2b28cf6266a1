/*
 * Connects the library's control windows, known by HWND, to the Qt widgets that show them.
 * CreateControl() makes a window and then its widget through CreateControlWidget(), which looks up
 * the class of the window and calls the factory for it. The map behind widgets() and a property on
 * each widget lead from one side to the other, and WidgetBinding keeps both in step when either
 * side goes. InstallQtControls() must have run with a QApplication in place, so both creation
 * functions call it first. The remaining functions fill menus, convert fonts and colours, and
 * paint rules, marks and frames.
 */
#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QTimer>

#include <map>
#include <string>

#include "controls/button_control.h"
#include "controls/chart.h"
#include "controls/classes.h"
#include "controls/combo_control.h"
#include "controls/edit_control.h"
#include "controls/grid_api.h"
#include "controls/listbox.h"
#include "controls/listview.h"
#include "controls/memo.h"
#include "controls/mledit_control.h"
#include "controls/picture_control.h"
#include "controls/popuptext.h"
#include "controls/static_control.h"
#include "controls/dialog_control.h"
#include "controls/library.h"
#include "controls/library_classes.h"
#include "controls/services.h"
#include "controls/status_control.h"
#include "controls/textviewer.h"
#include "controls/toolbar_control.h"
#include "controls/treeview.h"
#include "qt/chart_view.h"
#include "qt/control_widgets.h"
#include "qt/grid_view.h"
#include "qt/listview_widgets.h"
#include "qt/widgets_internal.h"
#include "res/resource.h"
#include "utils/strings.h"

namespace qvx {

namespace {

// Name of the widget property holding the HWND as a quintptr. WidgetBinding and
// CreateControlWidget() write it, WidgetWindow() reads it back.
const char* const kWindowProperty = "qvxWindow";

// Window to widget, without owning either. An entry must go before its widget does, because
// WindowWidget() hands out the stored pointer unchecked; the binding's destructor,
// controlDestroyed() and the destroyed handler in CreateControlWidget() see to that.
std::map<HWND, QWidget*>& widgets()
{
    static std::map<HWND, QWidget*> m;
    return m;
}

// Orders names without regard to case, so two spellings that differ only in case are one key and
// the later registration replaces the earlier.
struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const { return compareNoCase(a, b) < 0; }
};

// The widget kind of every class of the class table that is shown on its
// own (the header and the memo's inner editor are drawn by their owners),
// named here so that no factory hangs on an initializer.
const std::map<const LibraryClass*, WidgetFactory>& factories()
{
    static const std::map<const LibraryClass*, WidgetFactory> m = {
        {&kEditClass, MakeEditWidget},
        {&kButtonClass, MakeButtonWidget},
        {&kComboClass, MakeComboWidget},
        {&kListBoxClass, MakeListBoxWidget},
        {&kStaticClass, MakeStaticWidget},
        {&kStatusClass, MakeStatusWidget},
        {&kProgressClass, MakeProgressWidget},
        {&kToolbarClass, MakeToolbarWidget},
        {&kMlEditClass, MakeMlEditWidget},
        {&kDialogClass, MakeDialogWidget},
        {&kTableClass, MakeGridWidget},
        {&kChartClass, MakeChartWidget},
        {&kPopupTextClass, MakePopupTextWidget},
        {&kTextViewerClass, MakeTextViewerWidget},
        {&kListViewClass, MakeListViewWidget},
        {&kTreeViewClass, MakeTreeViewWidget},
        {&kMemoClass, MakeMemoWidget},
        {&kPictureClass, MakePictureWidget},
    };
    return m;
}

// Widget kinds of other parts, by class name; they take precedence over the
// table.
std::map<std::string, WidgetFactory, NoCase>& registeredFactories()
{
    static std::map<std::string, WidgetFactory, NoCase> m;
    return m;
}

// Looks among the registered names first and then goes through the class table: name to
// LibraryClass, LibraryClass to factory. Null means that no widget kind is known for the class.
// The result points into a static map, whose nodes stay in place when others are added.
const WidgetFactory* factoryOf(const std::string& windowClass)
{
    if (auto it = registeredFactories().find(windowClass); it != registeredFactories().end()) return &it->second;
    const LibraryClass* cls = LibraryClassNamed(windowClass);
    auto it = cls ? factories().find(cls) : factories().end();
    return it == factories().end() ? nullptr : &it->second;
}

// The class name of a control window: the library's classes by their
// control object, others by the name they registered with.
std::map<HWND, std::string>& windowClasses()
{
    // Filled by CreateControl() alone; for any other window classOf() has to ask the control
    // object.
    static std::map<HWND, std::string> m;
    return m;
}

// The class of a control object the library made itself.
const LibraryClass* classOfControl(Control* c)
{
    // The first cast that succeeds decides, so a control type derived from another one in this
    // list must be tested before its base. A null control fails every cast and ends at the null
    // return.
    if (dynamic_cast<EditControl*>(c)) return &kEditClass;
    if (dynamic_cast<ButtonControl*>(c)) return &kButtonClass;
    if (dynamic_cast<ComboControl*>(c)) return &kComboClass;
    if (dynamic_cast<StaticControl*>(c)) return &kStaticClass;
    if (dynamic_cast<StatusControl*>(c)) return &kStatusClass;
    if (dynamic_cast<ProgressControl*>(c)) return &kProgressClass;
    if (dynamic_cast<ToolbarControl*>(c)) return &kToolbarClass;
    if (dynamic_cast<MlEditControl*>(c)) return &kMlEditClass;
    if (dynamic_cast<DialogBoxControl*>(c)) return &kDialogClass;
    if (dynamic_cast<TableControl*>(c)) return &kTableClass;
    if (dynamic_cast<GraphicControl*>(c)) return &kChartClass;
    if (dynamic_cast<ListBox*>(c)) return &kListBoxClass;
    if (dynamic_cast<ListView*>(c)) return &kListViewClass;
    if (dynamic_cast<TreeView*>(c)) return &kTreeViewClass;
    if (dynamic_cast<MemoControl*>(c)) return &kMemoClass;
    if (dynamic_cast<PopupText*>(c)) return &kPopupTextClass;
    if (dynamic_cast<TextViewer*>(c)) return &kTextViewerClass;
    if (dynamic_cast<PictureControl*>(c)) return &kPictureClass;
    return nullptr;
}

// The recorded name wins over the type of the control object. An empty result means that neither
// source knows the window.
std::string classOf(HWND hwnd)
{
    auto it = windowClasses().find(hwnd);
    if (it != windowClasses().end()) return it->second;
    // Windows the library made itself (embedded controls, progress
    // displays): by their control object, which also covers controls
    // without a class code (a button with an invalid format text).
    const LibraryClass* cls = classOfControl(ControlFromWindow(hwnd));
    return cls ? cls->name : std::string();
}

// Stays false while there is no QApplication, so an early call to InstallQtControls() can be
// repeated later.
bool installed = false;

// Copies the application palette into the library's colour table. It runs once, during
// installation, so the table holds the colours of that moment.
void fillSystemColors()
{
    const QPalette p = QApplication::palette();
    SetSystemColor(COLOR_WINDOW, ToColorRef(p.color(QPalette::Base)));
    SetSystemColor(COLOR_WINDOWTEXT, ToColorRef(p.color(QPalette::Text)));
    SetSystemColor(COLOR_BTNFACE, ToColorRef(p.color(QPalette::Button)));
    SetSystemColor(COLOR_BTNTEXT, ToColorRef(p.color(QPalette::ButtonText)));
    SetSystemColor(COLOR_BTNSHADOW, ToColorRef(p.color(QPalette::Mid)));
    SetSystemColor(COLOR_3DHILIGHT, ToColorRef(p.color(QPalette::Light)));
    SetSystemColor(COLOR_3DDKSHADOW, ToColorRef(p.color(QPalette::Shadow)));
    SetSystemColor(COLOR_HIGHLIGHT, ToColorRef(p.color(QPalette::Highlight)));
    SetSystemColor(COLOR_HIGHLIGHTTEXT, ToColorRef(p.color(QPalette::HighlightedText)));
    // Grey text has no palette role of its own; it is the ordinary text colour of the disabled
    // group.
    SetSystemColor(COLOR_GRAYTEXT, ToColorRef(p.color(QPalette::Disabled, QPalette::Text)));
    SetSystemColor(COLOR_INFOBK, ToColorRef(p.color(QPalette::ToolTipBase)));
}

}  // namespace

// Red goes into the low byte and blue into the third: red 255, green 128, blue 0 becomes 0x0080FF.
// The alpha of the colour is dropped.
DWORD ToColorRef(const QColor& c) { return static_cast<DWORD>(c.red() | (c.green() << 8) | (c.blue() << 16)); }

// Reverses ToColorRef(). Bits above the low 24 are ignored, and the colour is opaque.
QColor FromColorRef(DWORD v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

QFont LibraryFont(int role)
{
    QFont f = QApplication::font();
    switch (role) {
    case FONT_BOLD: f.setBold(true); break;
    case FONT_LARGE:
        f.setBold(true);
        // A font sized in pixels reports a point size of -1, so in that case the pixel size is
        // doubled instead.
        if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * 2);
        else f.setPixelSize(f.pixelSize() * 2);
        break;
    // Replaces the application font altogether, so its family and size do not carry over here.
    case FONT_FIXED: f = QFontDatabase::systemFont(QFontDatabase::FixedFont); break;
    default: break;
    }
    return f;
}

// The bytes are read as UTF-8. An "&" passes through unchanged, since Qt marks mnemonics the same
// way.
QString CaptionText(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void FillMenu(QMenu& menu, const std::vector<MenuItem>& items, HWND owner)
{
    for (const MenuItem& item : items) {
        if (item.isSeparator()) {
            menu.addSeparator();
        } else if (item.popup) {
            // The submenu belongs to the menu it is added to and is filled by recursion, with the
            // same owner, so entries at every depth post to one window.
            FillMenu(*menu.addMenu(CaptionText(item.text)), item.items, owner);
        } else {
            QAction* a = menu.addAction(CaptionText(item.text));
            a->setEnabled(!(item.flags & kMenuGrayed));
            // Only entries that start out checked become checkable; the others show no check mark.
            a->setCheckable(item.flags & kMenuChecked);
            a->setChecked(item.flags & kMenuChecked);
            // Copied out of the item because the handler runs later, when the item list may no
            // longer exist.
            const WORD id = item.id;
            QObject::connect(a, &QAction::triggered,
                             [owner, id] { PostControlMessage(owner, WM_COMMAND, MakeWParam(id, 0), 0); });
        }
    }
}

// Blocks until the menu closes. The choice is not returned; it reaches the owner as a posted
// WM_COMMAND, and closing the menu without a choice posts nothing.
void ExecPopupMenu(const Menu& menu, HWND owner, QWidget* parent)
{
    QMenu popup(parent);
    FillMenu(popup, menu.items, owner);
    popup.exec(QCursor::pos());
}

void InstallQtControls()
{
    // Fonts, palette and timers below need the application object, so without one nothing is
    // installed and the flag stays unset.
    if (installed || !qApp) return;
    installed = true;
    // The zero timer hands the dispatch to the event loop, so the code that posts a message
    // returns before the message is handled.
    SetPostedMessageHook([] { QTimer::singleShot(0, [] { DispatchPostedMessages(); }); });
    SetTextMeasurer([](std::string_view text, int role) {
        return QFontMetrics(LibraryFont(role)).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    });
    const QFontMetrics fm(LibraryFont(FONT_DIALOG));
    // Kept at 1 or more, so that the base unit cannot become zero with an unusual font.
    SetDialogBaseUnitX(std::max(1, fm.averageCharWidth()));
    // One text line plus 10 pixels: a font with height 16 and leading 1 gives 27.
    lStatusHeight = fm.height() + fm.leading() + 10;
    fillSystemColors();
    ClassesInitColor();
    // Maps only the top left corner to the screen and keeps the size. A toolbar without a widget
    // gets its rectangle back unchanged.
    SetToolbarScreenMapper([](HWND toolbar, const Rect& r) {
        QWidget* w = WindowWidget(toolbar);
        if (!w) return r;
        const QPoint p = w->mapToGlobal(QPoint(r.left, r.top));
        return Rect{p.x(), p.y(), p.x() + r.width(), p.y() + r.height()};
    });
    SetDragWindowLookup(
        [](int x, int y) -> HWND {
            // widgetAt() gives the innermost widget, which may be an inner part of a control
            // without a window of its own, so the search climbs to the nearest ancestor that has
            // one.
            for (QWidget* w = QApplication::widgetAt(x, y); w; w = w->parentWidget())
                if (HWND h = WidgetWindow(w)) return h;
            return nullptr;
        },
        [](HWND hwnd, int& x, int& y) {
            if (QWidget* w = WindowWidget(hwnd)) {
                const QPoint p = w->mapFromGlobal(QPoint(x, y));
                x = p.x();
                y = p.y();
            }
        });
    installQtChartDrawing();
    InstallViewWidgets();
}

// Enters the pair in both directions before the control learns of its view, so lookups already
// work if the control uses the view at once. A window without a control object is still
// registered.
WidgetBinding::WidgetBinding(QWidget* widget, HWND hwnd) : widget_(widget), hwnd_(hwnd)
{
    widgets()[hwnd] = widget;
    widget->setProperty(kWindowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(hwnd)));
    if (Control* c = control()) c->setView(this);
}

WidgetBinding::~WidgetBinding()
{
    // Already cleared when controlDestroyed() ran: the window is gone and there is nothing left to
    // undo.
    if (!hwnd_) return;
    // The view is detached and the handle cleared before DestroyWindow() below, so the dying
    // control does not call back into a binding that is itself being destroyed.
    if (Control* c = control()) c->setView(nullptr);
    widgets().erase(hwnd_);
    HWND h = hwnd_;
    hwnd_ = nullptr;
    // A borrowed window survives its widget and may get another one later.
    if (!owns_) return;
    windowClasses().erase(h);
    DestroyWindow(h);
}

void WidgetBinding::controlBeep() { QApplication::beep(); }

// The window went first. Clearing the handle makes the destructor return early, so an owned window
// is not destroyed a second time.
void WidgetBinding::controlDestroyed()
{
    widgets().erase(hwnd_);
    windowClasses().erase(hwnd_);
    hwnd_ = nullptr;
    // The window is gone (a progress display ended, a toolbar rebuilt):
    // the widget goes too, once the event loop comes back.
    widget_->hide();
    widget_->deleteLater();
}

void ApplyControlState(QWidget* w, const Control& c)
{
    const Rect& r = c.rect();
    // An empty rectangle leaves the widget's geometry as it is, while the enabled and visible
    // state are still applied.
    if (r.width() > 0 && r.height() > 0) w->setGeometry(r.left, r.top, r.width(), r.height());
    w->setEnabled(c.enabled());
    w->setVisible(c.visible());
}

void WidgetBinding::syncCommon()
{
    if (Control* c = control()) ApplyControlState(widget_, *c);
}

// Can be called repeatedly: a child that already has a widget is skipped. One for which no factory
// is found stays without a widget and is tried again on the next call.
void WidgetBinding::syncChildren()
{
    if (!hwnd_) return;
    for (HWND child : GetChildWindows(hwnd_))
        if (!WindowWidget(child)) CreateControlWidget(child, widget_);
}

// Tells only about the widget itself, not its ancestors. The property can outlast the window, as
// when a widget waits for deleteLater(), so the handle counts only while widgets() still lists it.
HWND WidgetWindow(const QWidget* widget)
{
    if (!widget) return nullptr;
    const QVariant v = widget->property(kWindowProperty);
    if (!v.isValid()) return nullptr;
    HWND h = reinterpret_cast<HWND>(v.value<quintptr>());
    return widgets().count(h) ? h : nullptr;
}

QWidget* WindowWidget(HWND hwnd)
{
    auto it = widgets().find(hwnd);
    return it == widgets().end() ? nullptr : it->second;
}

// Registering a name again replaces its factory; widgets already made are not touched.
void RegisterWidgetFactory(std::string_view windowClass, WidgetFactory factory)
{
    registeredFactories()[std::string(windowClass)] = std::move(factory);
}

// Returns null for a dead window, for a class without a factory, or when the factory itself gives
// null. The window is left as it was in these cases, so the caller decides what happens to it.
QWidget* CreateControlWidget(HWND hwnd, QWidget* parent)
{
    InstallQtControls();
    if (!IsWindow(hwnd)) return nullptr;
    const WidgetFactory* factory = factoryOf(classOf(hwnd));
    if (!factory) return nullptr;
    QWidget* w = (*factory)(hwnd, parent);
    // A widget with a WidgetBinding has entered itself during construction. Only one that did not
    // is entered here.
    if (w && !WindowWidget(hwnd)) {
        // A widget kind of another part: forget it when it goes.
        widgets()[hwnd] = w;
        w->setProperty(kWindowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(hwnd)));
        // The window may have been given a newer widget by now, so the entry goes only if it still
        // names the one being destroyed. The pointer is merely compared, as the widget part of the
        // object no longer exists when this signal arrives.
        QObject::connect(w, &QObject::destroyed, [hwnd](QObject* gone) {
            auto found = widgets().find(hwnd);
            if (found != widgets().end() && found->second == gone) widgets().erase(found);
        });
    }
    return w;
}

QWidget* CreateControl(const ControlSpec& spec, QWidget* parent)
{
    InstallQtControls();
    ControlCreate c;
    c.parent = WidgetWindow(parent);
    c.id = spec.id;
    c.style = spec.style;
    c.exStyle = spec.exStyle;
    c.text = spec.text;
    // Without an instance of its own the control takes that of the parent window, and null when
    // there is no parent window either.
    c.instance = spec.instance ? spec.instance : (c.parent ? GetWindowInstance(c.parent) : nullptr);
    HWND hwnd = CreateLibraryControl(spec.windowClass, c);
    if (!hwnd) return nullptr;
    // Recorded before the widget is made, because CreateControlWidget() finds the factory through
    // this name.
    windowClasses()[hwnd] = std::string(spec.windowClass);
    QWidget* w = CreateControlWidget(hwnd, parent);
    // Without a widget nobody would own the window, so both the name and the window are taken
    // back.
    if (!w) {
        windowClasses().erase(hwnd);
        DestroyWindow(hwnd);
        return nullptr;
    }
    // Control and widget were made together: the window goes with the widget.
    if (auto* binding = dynamic_cast<WidgetBinding*>(w)) binding->ownWindow();
    else if (auto* chart = dynamic_cast<ChartWidget*>(w)) chart->ownWindow();
    return w;
}

QWidget* CreateControl(std::string_view windowClass, std::string_view text, DWORD style, QWidget* parent, WORD id)
{
    ControlSpec spec;
    spec.windowClass = windowClass;
    spec.text = text;
    spec.style = style;
    spec.id = id;
    return CreateControl(spec, parent);
}

int DrawLine(QPainter& painter, const QRect& rect, int hFlags, int hPen, int vFlags, int vPen)
{
    // QRect's right and bottom are the last pixels inside, so a rectangle 100 wide starting at 0
    // gives 99 and the outer rules start within it.
    const Rect r{rect.left(), rect.top(), rect.right(), rect.bottom()};
    for (const RuleLine& l : RuleLines(r, hFlags, hPen, vFlags, vPen)) {
        // The pen is solid unless a case below changes it. It is set without saving the painter,
        // so the last one remains in force after the call.
        QPen pen(Qt::black, l.width);
        switch (l.penStyle) {
        case 1: pen.setStyle(Qt::DashLine); break;
        case 2: pen.setStyle(Qt::DotLine); break;
        case 3: pen.setStyle(Qt::DashDotLine); break;
        case 4: pen.setStyle(Qt::DashDotDotLine); break;
        case 5: pen.setStyle(Qt::NoPen); break;
        default: break;
        }
        painter.setPen(pen);
        painter.drawLine(l.x1, l.y1, l.x2, l.y2);
    }
    return 1;
}

void DrawMark(QPainter& painter, int x, int top, int bottom, int mark)
{
    // The marks of the symbol font, as the glyphs they show.
    static const char* const glyphs[9] = {"", "\u2610", "\u2612", "\u2611", "\u2022", "\u25CB", "", "\u2713", "\u2717"};
    // Marks index the glyph table directly. Mark 6 lies in the range but has no character, so it
    // ends here as well.
    if (mark < 1 || mark > 9 || !MarkCharacter(mark)) return;
    if (mark > 8) return;
    painter.save();
    const QFontMetrics fm(painter.font());
    // Two average characters wide, 14 pixels for an average of 7; whatever part of the glyph lies
    // beyond that or below the bottom is cut off.
    const QRect clip(x, top, 2 * fm.averageCharWidth(), bottom - top);
    painter.setClipRect(clip);
    painter.drawText(QRect(x, top + 1, clip.width(), clip.height()), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromUtf8(glyphs[mark]));
    painter.restore();
}

void DrawFrame(QPainter& painter, const QRect& r, int kind)
{
    const QPalette pal = QApplication::palette();
    const QColor light = pal.color(QPalette::Light), dark = pal.color(QPalette::Mid);
    // Draws the top and left sides in one colour, then the bottom and right sides in the other.
    // The second pair is drawn later and therefore owns the corners both pairs touch.
    auto edge = [&](const QColor& tl, const QColor& br, const QRect& rr) {
        painter.setPen(tl);
        painter.drawLine(rr.topLeft(), rr.topRight());
        painter.drawLine(rr.topLeft(), rr.bottomLeft());
        painter.setPen(br);
        painter.drawLine(rr.bottomLeft(), rr.bottomRight());
        painter.drawLine(rr.topRight(), rr.bottomRight());
    };
    painter.save();
    switch (kind) {
    case FRAME_RAISED: edge(light, dark, r); break;
    case FRAME_SUNKEN: edge(dark, light, r); break;
    // Two nested edges with the colours swapped, the inner one a pixel further in, look like a
    // groove; FRAME_BUMP swaps them the other way round and looks like a ridge.
    case FRAME_ETCHED:
        edge(dark, light, r);
        edge(light, dark, r.adjusted(1, 1, -1, -1));
        break;
    case FRAME_BUMP:
        edge(light, dark, r);
        edge(dark, light, r.adjusted(1, 1, -1, -1));
        break;
    case FRAME_RAISED_MONO: edge(Qt::white, Qt::black, r); break;
    case FRAME_WHITELINE:
        painter.setPen(Qt::white);
        painter.setBrush(Qt::NoBrush);
        // With a one pixel pen drawRect() reaches one pixel past the rectangle's width and height,
        // so both are reduced by one to stay inside.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    default: break;
    }
    painter.restore();
}

}  // namespace qvx
