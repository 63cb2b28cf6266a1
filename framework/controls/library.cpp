/*
 * Creates controls from a window class name and holds the text measuring settings they share.
 * CreateLibraryControl looks first among the classes added by RegisterLibraryClass, then in the
 * fixed table, and calls the constructor it finds. The registry and the measurer live in
 * function-local statics, built on first use, so they can be set even while other static objects
 * are being initialised.
 */
#include "controls/library.h"

#include <map>
#include <string>

#include "controls/button_control.h"
#include "controls/chart.h"
#include "controls/combo_control.h"
#include "controls/dialog_control.h"
#include "controls/edit_control.h"
#include "controls/grid_api.h"
#include "controls/header_control.h"
#include "controls/library_classes.h"
#include "controls/listbox.h"
#include "controls/listview.h"
#include "controls/memo.h"
#include "controls/mledit_control.h"
#include "controls/picture_control.h"
#include "controls/popuptext.h"
#include "controls/static_control.h"
#include "controls/status_control.h"
#include "controls/textviewer.h"
#include "controls/toolbar_control.h"
#include "controls/treeview.h"
#include "utils/strings.h"

namespace qvx {

namespace {

// Names differing only in case count as one key, so a lookup or a second registration in other
// letters finds the same entry.
struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const { return compareNoCase(a, b) < 0; }
};

// Adapts a control class to the constructor signature: T is built from the creation data and
// handed over to BindControl, which gets the same data again.
template <class T>
ControlConstructor make()
{
    return [](const ControlCreate& c) { return BindControl(std::make_unique<T>(c), c); };
}

// The constructor of every class of the class table, named here so that a
// static link keeps each one (no registration from an initializer that a
// linker could drop with its object file).
const std::map<const LibraryClass*, ControlConstructor>& constructors()
{
    // Keyed by the address of the class record, so a lookup needs the very object that is named
    // here, not an equal copy. Classes with special creation steps use their own function instead
    // of make.
    static const std::map<const LibraryClass*, ControlConstructor> map = {
        {&kDialogClass, make<DialogBoxControl>()},
        {&kEditClass, make<EditControl>()},
        {&kButtonClass, make<ButtonControl>()},
        {&kComboClass, make<ComboControl>()},
        {&kListBoxClass, CreateListBox},
        {&kMlEditClass, make<MlEditControl>()},
        {&kStaticClass, make<StaticControl>()},
        {&kToolbarClass, make<ToolbarControl>()},
        {&kStatusClass, make<StatusControl>()},
        {&kTableClass, [](const ControlCreate& c) { return CreateTableControl(c, c.x, c.y, c.width, c.height); }},
        {&kChartClass, CreateGraphicControl},
        {&kPopupTextClass, CreatePopupText},
        {&kTextViewerClass, CreateTextViewer},
        {&kHeaderClass, [](const ControlCreate& c) { return HeaderCreate(c.parent, c.instance, c.text.c_str()); }},
        {&kListViewClass, CreateListView},
        {&kTreeViewClass, CreateTreeView},
        {&kProgressClass, make<ProgressControl>()},
        {&kMemoEditorClass, make<MemoEditor>()},
        {&kMemoClass, CreateMemoControl},
        {&kPictureClass, CreatePictureControl},
    };
    return map;
}

// Classes of other parts, by name; they take precedence over the table.
std::map<std::string, ControlConstructor, NoCase>& registered()
{
    static std::map<std::string, ControlConstructor, NoCase> map;
    return map;
}

// Empty until SetTextMeasurer is called, which MeasureText tests before each use.
std::function<int(std::string_view, int)>& measurer()
{
    static std::function<int(std::string_view, int)> m;
    return m;
}

int baseUnitX = 6;

}  // namespace

// Null for a name found in neither place, and also for a class record without an entry in the
// constructor map.
HWND CreateLibraryControl(std::string_view windowClass, const ControlCreate& create)
{
    if (auto it = registered().find(std::string(windowClass)); it != registered().end()) return it->second(create);
    const LibraryClass* cls = LibraryClassNamed(windowClass);
    if (!cls) return nullptr;
    auto it = constructors().find(cls);
    return it == constructors().end() ? nullptr : it->second(create);
}

void RegisterLibraryClass(std::string_view windowClass, ControlConstructor constructor)
{
    // Registering a name again replaces its constructor; controls already created are not
    // affected.
    registered()[std::string(windowClass)] = std::move(constructor);
}

int MeasureText(std::string_view text, int fontRole)
{
    if (measurer()) return measurer()(text, fontRole);
    // Estimate without a measurer: six pixels per character whatever the font role, so the seven
    // letters of Währung give 42. It does not follow SetDialogBaseUnitX, although that unit also
    // starts at 6.
    return static_cast<int>(utf8Length(text)) * 6;
}

// An empty function brings the estimate back. Widths already computed, such as those of header
// items, are not measured again.
void SetTextMeasurer(std::function<int(std::string_view, int)> m)
{
    measurer() = std::move(m);
}

int DialogBaseUnitX() { return baseUnitX; }
void SetDialogBaseUnitX(int pixels)
{
    // Zero and negative values are ignored, so the unit stays positive.
    if (pixels > 0) baseUnitX = pixels;
}

}  // namespace qvx
