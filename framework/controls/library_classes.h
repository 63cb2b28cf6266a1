#pragma once
// The window classes of the control library in one table: per class its
// window-class name, the name of the standard class that dialog templates
// may write instead, its class code and how the dialog engine holds an item
// of it. Creating a control by name (controls/library.h), the widget of a
// control on screen and the dialog engine's class codes all read this table.
// Names compare without regard to case; an unknown name or code finds null.
#include <array>
#include <span>
#include <string_view>

namespace qvx {

// Class codes answered to message 1289 and kept in "CtlClass".
enum ClassCode : int {
    CC_OTHER = 0,
    CC_PUSHBUTTON = 1,
    CC_CHECKBOX = 2,
    CC_RADIOBUTTON = 3,
    CC_GROUPBOX = 4,
    CC_EDIT = 5,
    CC_MLEDIT = 6,
    CC_STATIC = 7,
    CC_COMBO = 9,           // with edit part
    CC_DROPLIST = 10,
    CC_LISTBOX = 11,
    CC_LISTBOX_MULTI = 12,  // multiple selection
    CC_TOOLBAR = 14,
    CC_STATUSBAR = 16,
    CC_TABLE = 17,
    CC_DIALOG = 18,
    CC_PICTURE = 19,
    CC_CHART = 20,
    CC_POPUP = 21,
    CC_VIEWER = 22,
    CC_LISTVIEW = 26,
    CC_TREEVIEW = 27,
    CC_MEMO = 28,
    CC_IMAGE = 29,     // a picture shown from its pixels (QVXPicture32)
    CC_PROGRESS = 40,  // the dialog engine's code of progress bars; the control itself answers 0
};

// How the dialog engine holds an item of a class.
enum class DialogItemKind : unsigned char {
    None,    // not a class of dialog items: a template control of it is an item of no class
    Model,   // the engine keeps the item's value; a screen shows it by a control of the class
    Backed,  // the engine makes the library's control as the item's window, which keeps the contents
};

struct LibraryClass {
    const char* name;       // the window class, "QVXEdit32"
    const char* alias;      // the standard class templates may name instead ("Edit"), or null
    ClassCode code;         // CC_OTHER: the class has no code of its own
    std::array<ClassCode, 3> styleCodes;  // further codes a control's style selects (CC_OTHER ends)
    DialogItemKind dialog;
};

inline constexpr LibraryClass kDialogClass{"QVXDialog32", nullptr, CC_DIALOG, {}, DialogItemKind::None};
inline constexpr LibraryClass kEditClass{"QVXEdit32", "Edit", CC_EDIT, {}, DialogItemKind::Model};
inline constexpr LibraryClass kButtonClass{
    "QVXButton32", "Button", CC_PUSHBUTTON, {CC_CHECKBOX, CC_RADIOBUTTON, CC_GROUPBOX}, DialogItemKind::Model};
inline constexpr LibraryClass kComboClass{"QVXCombo32", "ComboBox", CC_COMBO, {CC_DROPLIST}, DialogItemKind::Model};
inline constexpr LibraryClass kListBoxClass{
    "QVXList32", "ListBox", CC_LISTBOX, {CC_LISTBOX_MULTI}, DialogItemKind::Model};
inline constexpr LibraryClass kMlEditClass{"QVXMlEdit32", nullptr, CC_MLEDIT, {}, DialogItemKind::Model};
inline constexpr LibraryClass kStaticClass{"QVXStatic32", "Static", CC_STATIC, {CC_PICTURE}, DialogItemKind::Model};
inline constexpr LibraryClass kToolbarClass{
    "QVXToolbar32", "ToolbarWindow32", CC_TOOLBAR, {}, DialogItemKind::Model};
inline constexpr LibraryClass kStatusClass{
    "QVXStatus32", "msctls_statusbar32", CC_STATUSBAR, {}, DialogItemKind::Model};
inline constexpr LibraryClass kTableClass{"QVXTable32", nullptr, CC_TABLE, {}, DialogItemKind::Backed};
inline constexpr LibraryClass kChartClass{"QVXGraphic32", nullptr, CC_CHART, {}, DialogItemKind::Backed};
inline constexpr LibraryClass kPopupTextClass{"QVXSPopup32", nullptr, CC_POPUP, {}, DialogItemKind::None};
inline constexpr LibraryClass kTextViewerClass{"QVXView32", nullptr, CC_VIEWER, {}, DialogItemKind::Backed};
inline constexpr LibraryClass kHeaderClass{"QVXHeader32", nullptr, CC_OTHER, {}, DialogItemKind::None};
inline constexpr LibraryClass kListViewClass{
    "QVXListView32", "SysListView32", CC_LISTVIEW, {}, DialogItemKind::Backed};
inline constexpr LibraryClass kTreeViewClass{
    "QVXTreeView32", "SysTreeView32", CC_TREEVIEW, {}, DialogItemKind::Backed};
inline constexpr LibraryClass kProgressClass{
    "QVXProgress32", "msctls_progress32", CC_PROGRESS, {}, DialogItemKind::Model};
// The memo's inner editor answers the memo's code; it has none of its own.
inline constexpr LibraryClass kMemoEditorClass{"QVXREIntern32", nullptr, CC_OTHER, {}, DialogItemKind::None};
inline constexpr LibraryClass kMemoClass{"QVXRichEdit32", "RICHEDIT", CC_MEMO, {}, DialogItemKind::Backed};
inline constexpr LibraryClass kPictureClass{"QVXPicture32", nullptr, CC_IMAGE, {}, DialogItemKind::Backed};

// Every class of the library, in the order the library registers them.
std::span<const LibraryClass* const> LibraryClasses();

// The class of a window-class name; null for other names (aliases included).
const LibraryClass* LibraryClassNamed(std::string_view name);
// The class a dialog template's window class names: its name or its alias.
const LibraryClass* TemplateClass(std::string_view name);
// The class whose code or style codes hold the code; null for CC_OTHER.
const LibraryClass* LibraryClassOfCode(int code);

}  // namespace qvx
