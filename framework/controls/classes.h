#pragma once
// Library-wide state of the control library: the colour scheme, the
// status-bar height and the lookup provider base of edit fields (its window
// classes: controls/library_classes.h).
//
// Colours stay inside the suite: the scheme and the system colours the
// controls draw with are a table of this library (filled by the screen side
// from its palette); changing them never changes the colours of other
// programs.
#include "controls/control.h"

// Height of a status bar in pixels (the screen side measures it from the
// font: text height + external leading + 10).
extern LONG lStatusHeight;

// (Re)reads the library colours from the settings ("colors") and derives
// the shadow colour. Returns 1.
int ClassesInitColor();
// The controls use the new look (client edges, flat toolbars): always.
int QVXIsNewShell();
// Binds a module to the library; does nothing.
void ClassesAccess();
// Display with large fonts: never on our screens.
int Is8514();

// The system colour for indexes below 128, the library colour for 128 to
// 133, 0 otherwise.
DWORD GetQVXColor(int index);
// Takes new colours: library colours (128-133) are stored in the settings
// under "colors"; system colours (below 128) change in the library's own
// table only. Then the scheme is rebuilt; returns 1.
int SetQVXColors(int count, const int* indexes, const DWORD* colors);

// Lookup provider of an edit field (account, article, project look-ups of
// the modules). The field owns the object it is given.
class CMiniBrowserRoot {
public:
    CMiniBrowserRoot() = default;
    virtual ~CMiniBrowserRoot() = default;
    virtual int IsRunning() = 0;
    // Shows the full selection list for the field (Shift+F2).
    virtual int List(HWND edit) = 0;
    // Searches for the field's text; above 0 when a record was taken.
    virtual int Search(HWND edit) = 0;
    virtual int WasCanceled() = 0;
};

namespace qvx {

// System colour indexes the library reads.
enum SysColor : int {
    COLOR_DESKTOP = 1,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_WINDOWTEXT = 8,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_3DHILIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_INFOBK = 24,
};

// Library colour indexes of the scheme.
enum SchemeColor : int {
    QC_DIALOGTEXT = 128,
    QC_DIALOG = 129,
    QC_BROWSER = 130,
    QC_BROWSERTEXT = 131,
    QC_TITLE = 132,
    QC_TITLETEXT = 133,
};

// The library's table of system colours (COLORREF 0x00BBGGRR); the screen
// side fills it from its palette before ClassesInitColor.
void SetSystemColor(int index, DWORD color);
DWORD SystemColor(int index);
// Shadow colour of the scheme: the button shadow, or grey when that is black
// or equals the face, or black when the face itself is grey.
DWORD SchemeShadowColor();
// A library colour (128-133) that the settings set (SetQVXColors), as
// against the scheme's default; the screen side draws with the desktop's
// palette where the settings set nothing.
bool SchemeColorSetting(int index, DWORD& color);
DWORD PopupBackColor();
bool SystemBeepOn();
bool RightTitle();

}  // namespace qvx
