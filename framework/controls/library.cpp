#include "controls/library.h"

#include <map>
#include <string>

#include "controls/button_control.h"
#include "controls/combo_control.h"
#include "controls/dialog_control.h"
#include "controls/edit_control.h"
#include "controls/mledit_control.h"
#include "controls/static_control.h"
#include "controls/status_control.h"
#include "controls/toolbar_control.h"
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

std::map<std::string, ControlConstructor, NoCase>& classes()
{
    static std::map<std::string, ControlConstructor, NoCase> map = {
        {"QVXDialog32", make<DialogBoxControl>()}, {"QVXEdit32", make<EditControl>()},
        {"QVXButton32", make<ButtonControl>()}, {"QVXCombo32", make<ComboControl>()},
        {"QVXMlEdit32", make<MlEditControl>()}, {"QVXStatic32", make<StaticControl>()},
        {"QVXToolbar32", make<ToolbarControl>()}, {"QVXStatus32", make<StatusControl>()},
        {"QVXProgress32", make<ProgressControl>()},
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
    std::size_t n = 0;
    char32_t cp;
    for (std::size_t i = 0; i < text.size(); i += utf8Next(text, i, cp)) ++n;
    return static_cast<int>(n) * 6;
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
