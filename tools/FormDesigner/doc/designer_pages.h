#pragma once
// The designer's own property pages and its font choice: the block page
// and the field-definition page, the options sheet ("Symbolleisten",
// "Ansicht", "Einstellungen") and the dialog "Schriftart" that chooses a
// standard font or an own font for the selected elements. Each works on a
// plain set of values that the caller fills before and reads after OK;
// Cancel leaves them as they were.
#include <array>
#include <functional>
#include <string>

#include "FormDesigner/doc/form_object.h"
#include "win/types.h"

namespace qvx::designer {

// Block page: type index 0-2 (head, position, foot), id 0-255 (shown only
// in maintenance mode), name of at most 30 characters.
struct BlockValues {
    bool readOnly = false;
    int typeIndex = -1;
    int id = 0;
    std::string name;
};
inline constexpr std::size_t kBlockNameLength = 30;
bool RunBlockProperties(HWND owner, BlockValues& values, bool maintenance);

// Field-definition page: changeable only in maintenance mode.
struct FieldValues {
    int typeIndex = -1;  // 0-5
    int id = 0;          // 1-8192
    std::string name;
    int digits = 0;      // 0-255
    int decimals = 0;    // 0-255
};
bool RunFieldProperties(HWND owner, FieldValues& values, bool maintenance);

// The options the sheet shows and sets.
inline constexpr int kBars = 6;  // main, edit, format, variant tree, field list, status bar
struct DesignerOptions {
    std::array<bool, kBars> bars{true, true, true, true, true, true};
    int zoom = 100;  // 50 to 300 in steps of 25
    bool horizontalGrid = false, verticalGrid = false;
    int xGrid = 1, yGrid = 1;  // millimetres, 1 to 10
    bool snap = false, lineGrid = false, syncBlocks = false;
    bool textBackground = false, saveAlways = false, flatFormList = false, changeLog = false,
         pasteOriginal = false;
};
// The zoom list's entry of a zoom and back.
int ZoomEntry(int zoom);
int ZoomOfEntry(int entry);
// Runs the options sheet; on OK the options change, and switching the
// change log on or off writes one line through `protocol` (before the
// switch takes effect).
bool RunOptions(HWND owner, DesignerOptions& options, const std::function<void(const std::string&)>& protocol);

// Font choice: slot -1 the own font (with its size in tenths of a point and
// colour), 0-4 a standard font of the form.
struct FontChoice {
    int slot = 0;
    int pointTenths = 100;
    std::uint32_t color = 0;
    LogFont own;
};
// The preview text: "Arial, 10 Pt" for an own font, else the font's name.
std::string FontChoiceCaption(const FontChoice& choice);
bool RunFontChoice(HWND owner, FontChoice& choice);

}  // namespace qvx::designer
