#pragma once
// Qt widgets of the control library's window classes. Each widget is the
// screen side of a control object (controls/control.h) bound to a run-time
// window: the object keeps the state and answers the messages (1280 format
// text, 1282/1283 values, 1289 class code ...), the widget shows it and
// feeds keys, clicks and focus in. A dialog engine creates the widgets of a
// dialog template by window class, text and style with CreateControl.
#include <functional>
#include <string_view>

#include "controls/control.h"
#include "win/module.h"

class QIcon;
class QPainter;
class QPixmap;
class QRect;
class QString;
class QWidget;

namespace qvx {

// Puts the Qt side in place (a QApplication must exist): posted messages
// are delivered from the event loop, texts are measured in the dialog font,
// the system colours of the library come from the application's palette.
// Called by every function below on first use.
void InstallQtControls();

// Creates a control of a library window class as a child widget of parent.
// The control's window is a child of the window shown by parent (the
// dialog), or a window of its own when parent shows none. Null when the
// class is unknown or the control refuses its format text.
struct ControlSpec {
    std::string_view windowClass;
    std::string text;  // the format text (owned: callers fill it from temporaries)
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    WORD id = 0;
    HINSTANCE instance = nullptr;
};
QWidget* CreateControl(const ControlSpec& spec, QWidget* parent);
QWidget* CreateControl(std::string_view windowClass, std::string_view text, DWORD style, QWidget* parent,
                       WORD id = 0);

// The widget for a control window that already exists (embedded controls
// of toolbars, the status bar's progress display); null when no widget
// kind is known for its control.
QWidget* CreateControlWidget(HWND hwnd, QWidget* parent);

// Widget kinds of classes outside the class table (controls/
// library_classes.h): window class -> widget for a control window of that
// class; a registered name takes precedence over the table.
using WidgetFactory = std::function<QWidget*(HWND, QWidget*)>;
void RegisterWidgetFactory(std::string_view windowClass, WidgetFactory factory);

// The run-time window a widget shows, and back.
HWND WidgetWindow(const QWidget* widget);
QWidget* WindowWidget(HWND hwnd);

// A dialog ("QVXDialog32") with the controls of the template of that name:
// positions in dialog units of the dialog font, every control created by
// its class, text, style and id. Classes without a widget kind show an
// empty sunken frame of their size, so that the dialog still opens. Null
// when the template is missing.
QWidget* CreateDialogFromTemplate(HINSTANCE instance, const ResId& name, QWidget* parent = nullptr);

// Shows the menu's entries as a context menu at the mouse and waits until
// it closes; the entry chosen is posted to owner as a menu's command.
struct Menu;
void ExecPopupMenu(const Menu& menu, HWND owner, QWidget* parent);

// Opens the month calendar below a date field and writes the chosen date
// back (the field's calendar button and F2 call it).
void ShowCalendarForEdit(DWORD format, HWND edit);

// The picture a module's number names (toolbar buttons, edit buttons, "$I"
// images of buttons, "$GB" pictures): the icon of the picture table
// (controls/library_icons.h; the desktop theme's, else the bundled one),
// else the module's bitmap resource, else the first letter of hint (a
// caption) drawn. A null module stands for the library.
QIcon LibraryIcon(HINSTANCE module, DWORD bitmapId, std::string_view hint = {});
// The same picture at size x size pixels.
QPixmap LibraryImage(HINSTANCE module, DWORD bitmapId, int size, std::string_view hint = {});
// The module's bitmap resource as it is drawn, light grey transparent; null
// when the module has none of that id.
QPixmap LibraryBitmap(HINSTANCE module, DWORD bitmapId);
// The bundled picture of an icon name of the table.
QIcon BundledIcon(std::string_view name);

// Image lists: pictures of one size cut from bitmaps, the mask colour
// transparent.
struct ImageList;
using HIMAGELIST = ImageList*;
HIMAGELIST ImageListCreate(int width, int height, UINT flags, int initial, int grow);
// Adds the bitmap's pictures (its width cut into picture widths); the
// index of the first, -1 on failure.
int ImageListAddMasked(HIMAGELIST list, const QPixmap& bitmap, DWORD maskColor);
void ImageListDestroy(HIMAGELIST list);
int ImageListCount(HIMAGELIST list);
// The picture at index; a null pixmap for an index out of range.
QPixmap ImageListPicture(HIMAGELIST list, int index);
// 24 x 22 pictures of the module's bitmaps first .. last - 1, light grey
// transparent.
HIMAGELIST ToolbarPictureList(HINSTANCE module, int first, int last);

// The word of a standard button by its id (IDOK "OK", IDCANCEL and IDABORT
// "Abbrechen", IDYES "Ja", ...): one word for each button in every dialog.
QString ButtonWord(int id);
// Gives the standard buttons of a dialog's button boxes (Qt's own dialogs
// included) these words.
void UseButtonWords(QWidget* dialog);

// Drawing routines of the library on a QPainter.
int DrawLine(QPainter& painter, const QRect& rect, int hFlags, int hPen, int vFlags, int vPen);
void DrawMark(QPainter& painter, int x, int top, int bottom, int mark);
void DrawFrame(QPainter& painter, const QRect& rect, int frameKind);

}  // namespace qvx
