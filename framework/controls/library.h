#pragma once
// Creating the library's controls by window class name, as a dialog
// template or a toolbar names them, and the few screen measures the
// headless side needs (text widths, the dialog base unit), which the screen
// side provides.
#include <functional>
#include <string>
#include <string_view>

#include "controls/control.h"
#include "win/module.h"

namespace qvx {

// Creates a control of one of the library's window classes ("QVXEdit32",
// "QVXButton32", ..., the class table of controls/library_classes.h) by its
// name, not by an alias; null when the class is unknown here or the control
// refuses its creation (a format text that does not parse).
HWND CreateLibraryControl(std::string_view windowClass, const ControlCreate& create);

// Classes outside the class table register their constructors here; a
// registered name takes precedence over the table.
using ControlConstructor = std::function<HWND(const ControlCreate&)>;
void RegisterLibraryClass(std::string_view windowClass, ControlConstructor constructor);

// Font roles of the library: the dialog font (hAnsiVarFont), its bold form,
// the large font and the fixed font.
enum FontRole : int { FONT_DIALOG = 0, FONT_BOLD = 1, FONT_LARGE = 2, FONT_FIXED = 3 };

// Width of a text in a font role, in pixels; the screen side installs its
// measure (headless: 6 pixels a character).
int MeasureText(std::string_view text, int fontRole);
void SetTextMeasurer(std::function<int(std::string_view, int)> measurer);
// Horizontal dialog base unit (average character width) in pixels.
int DialogBaseUnitX();
void SetDialogBaseUnitX(int pixels);

// A string of the library's own resources (those of "QVXClass"); empty
// when it has none of that id.
inline std::string LibraryString(UINT id)
{
    const std::string* s = ModuleFindString(ModuleRegister("QVXClass"), id);
    return s ? *s : std::string();
}

}  // namespace qvx
