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
#include "controls/listbox.h"
#include "controls/listview.h"
#include "controls/memo.h"
#include "controls/mledit_control.h"
#include "controls/popuptext.h"
#include "controls/static_control.h"
#include "controls/status_control.h"
#include "controls/textviewer.h"
#include "controls/toolbar_control.h"
#include "controls/treeview.h"
#include "utils/strings.h"

namespace qvx {

namespace {

struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const { return compareNoCase(a, b) < 0; }
};

template <class T>
ControlConstructor make()
{
    return [](const ControlCreate& c) { return BindControl(std::make_unique<T>(c), c); };
}

// Every window class of the library, named here so that a static link
// keeps each constructor (no registration from an initializer that a linker
// could drop with its object file).
std::map<std::string, ControlConstructor, NoCase>& classes()
{
    static std::map<std::string, ControlConstructor, NoCase> map = {
        {"QVXDialog32", make<DialogBoxControl>()},
        {"QVXEdit32", make<EditControl>()},
        {"QVXButton32", make<ButtonControl>()},
        {"QVXCombo32", make<ComboControl>()},
        {kListBoxClassName, CreateListBox},
        {"QVXMlEdit32", make<MlEditControl>()},
        {"QVXStatic32", make<StaticControl>()},
        {"QVXToolbar32", make<ToolbarControl>()},
        {"QVXStatus32", make<StatusControl>()},
        {"QVXTable32", [](const ControlCreate& c) { return CreateTableControl(c, c.x, c.y, c.width, c.height); }},
        {kChartClassName, CreateGraphicControl},
        {kPopupTextClassName, CreatePopupText},
        {kTextViewerClassName, CreateTextViewer},
        {"QVXHeader32", [](const ControlCreate& c) { return HeaderCreate(c.parent, c.instance, c.text.c_str()); }},
        {kListViewClassName, CreateListView},
        {kTreeViewClassName, CreateTreeView},
        {"QVXProgress32", make<ProgressControl>()},
        {kMemoEditorClassName, make<MemoEditor>()},
        {kMemoClassName, CreateMemoControl},
    };
    return map;
}

std::function<int(std::string_view, int)>& measurer()
{
    static std::function<int(std::string_view, int)> m;
    return m;
}

int baseUnitX = 6;

}  // namespace

HWND CreateLibraryControl(std::string_view windowClass, const ControlCreate& create)
{
    auto it = classes().find(std::string(windowClass));
    return it == classes().end() ? nullptr : it->second(create);
}

void RegisterLibraryClass(std::string_view windowClass, ControlConstructor constructor)
{
    classes()[std::string(windowClass)] = std::move(constructor);
}

int MeasureText(std::string_view text, int fontRole)
{
    if (measurer()) return measurer()(text, fontRole);
    return static_cast<int>(utf8Length(text)) * 6;
}

void SetTextMeasurer(std::function<int(std::string_view, int)> m)
{
    measurer() = std::move(m);
}

int DialogBaseUnitX() { return baseUnitX; }
void SetDialogBaseUnitX(int pixels)
{
    if (pixels > 0) baseUnitX = pixels;
}

}  // namespace qvx
