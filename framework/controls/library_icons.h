#pragma once
// The icons of the pictures that resources name: toolbar image codes
// ("$I9[67,68,69]"), button images ("$I", "$P") and the edit fields' button
// symbols name bitmaps by module and number; this table gives each the
// icon the screen shows in its place. One row per picture (a range covers
// a picture's pressed and disabled variants, which show the same icon):
// a freedesktop icon-theme name, tried in the desktop's theme first, or a
// symbol of the suite's own. Every icon also exists as a bundled picture of
// that name, so the look does not depend on the desktop.
//
// Numbers below 154 are the library's own pictures (toolbars take them from
// the library whatever module the toolbar belongs to); the library's edit
// buttons and the memo toolbar use its numbers from 10000 on. A picture the
// table lacks is shown from its module's bitmap resource, else drawn.
#include <span>
#include <string_view>

#include "win/types.h"

namespace qvx {

// The library's pictures by number.
enum LibraryBitmap : DWORD {
    kBmpOpen = 1,           // 1, 2
    kBmpBack = 19,          // 19 to 21
    kBmpPrint = 37,         // 37 to 39
    kBmpEdit = 58,          // 58 to 60
    kBmpCancel = 64,        // 64, 65
    kBmpSave = 67,          // 67 to 69
    kBmpNote = 85,          // 85, 86: a note or memo exists
    kBmpNoteEmpty = 88,     // 88, 89: no note yet
    kBmpTextModules = 145,  // 145, 146
    kBmpDone = 148,         // 148 and 151
    kBmpLookup = 10015,     // the edit field's look-up button
    kBmpCalendar = 10016,
    kBmpFirst = 10018,
    kBmpPrevious = 10020,
    kBmpLast = 10022,
    kBmpNext = 10024,
    kBmpDelete = 10028,
    kBmpSearch = 10035,
    kBmpMemoOpen = 10050,  // the memo toolbar, 10050 to 10059
    kBmpMemoSaveAs = 10051,
    kBmpMemoTextModules = 10052,
    kBmpMemoBold = 10053,
    kBmpMemoItalic = 10054,
    kBmpMemoUnderline = 10055,
    kBmpMemoColor = 10056,
    kBmpMemoLeft = 10057,
    kBmpMemoRight = 10058,
    kBmpMemoCenter = 10059,
    kBmpNew = 10060,  // the browse lists' own commands
    kBmpCopy = 10061,
};

// Pictures of the suite's modules by number.
enum ModuleBitmap : DWORD {
    kBmpTipOfTheDay = 9504,  // KtUtils: the tip of the day
    kBmpChartCopy = 9505,    // KtUtils: the chart dialog's clipboard and step commands
    kBmpChartBack = 9506,
    kBmpChartForward = 9507,
    kBmpAddArticles = 9960,  // KtMain2: articles added to a supplier
};

// Toolbars take pictures below 154 from the library, whatever module the
// toolbar belongs to, and the others from the toolbar's module.
constexpr bool IsLibraryPicture(DWORD bitmapId) { return bitmapId < 154; }

struct PictureIcon {
    std::string_view module;  // the library name of the module whose numbers these are
    DWORD first = 0;          // the range of picture numbers
    DWORD last = 0;
    std::string_view name;  // icon name (and name of the bundled picture)
    bool themed = true;     // a freedesktop name; false: a symbol of the suite's own
};

// Every row of the table.
std::span<const PictureIcon> PictureIcons();

// The row of a picture; null when the table has none. module: the library
// name of the module the picture is taken from.
const PictureIcon* FindPictureIcon(std::string_view module, DWORD bitmapId);

}  // namespace qvx
