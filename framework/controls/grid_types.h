#pragma once
// Types, flags and message numbers of the table grid "QVXTable32" and its
// header "QVXHeader32": the blocks that the dialog engine and the modules
// pass (field descriptions, value blocks, the row-callback block) and the
// bits of cell states, row styles and grid flags.
#include <cstdint>
#include <optional>
#include <string>

#include "controls/control_types.h"
#include "controls/win_messages.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace qvx {

// A bitmap shown in cells with the bitmap state: a bitmap resource of a
// module, as DlgTableLoadBitmap (grid_api.h) hands it out; the caller keeps
// it while a grid shows it.
struct GridBitmapResource {
    HINSTANCE module = nullptr;
    WORD id = 0;
};
using GridBitmap = const GridBitmapResource*;

// Class code of the grid (answer to 1289, window property "CtlClass").
inline constexpr int TABLE_CLASS_CODE = CC_TABLE;
inline constexpr int HEADER_CHILD_ID = 1;
// Field numbers from this value on are field ids, below it field indexes.
inline constexpr int TABLE_FIELD_ID_BASE = 8192;

// Flags of the grid record.
enum : DWORD {
    TBL_TRANSPOSED = 0x0001,  // fields are rows, records are columns
    TBL_VARHEIGHT = 0x0002,   // some records have extra lines
    TBL_HSCROLL = 0x0004,
    TBL_VSCROLL = 0x0008,
    TBL_MULTISEL = 0x0010,    // multiple selection with a selection column
    TBL_EDITING = 0x0040,     // a cell control is shown and active
    TBL_REDRAW = 0x0400,      // the dirty range waits to be drawn
};

// Flags of a row or column (TableLineInfo).
enum : BYTE {
    TLF_SEPARATOR = 0x01,  // a separator line follows; closes a header group
    TLF_RIGHT = 0x02,      // title right-aligned
    TLF_CENTER = 0x04,     // title centred
    TLF_STRETCH = 0x08,    // takes up the remaining width of its line
    TLF_BREAK = 0x10,      // the next column begins a new line of the record
};

// Cell state byte.
enum : BYTE {
    TCS_EDITABLE = 0x01,   // can be activated (only together with TCS_VISIBLE)
    TCS_GREY = 0x02,
    TCS_VISIBLE = 0x04,
    TCS_LINEBREAK = 0x08,  // normal form: the cell starts a new line of its record
    TCS_ENTERSTOP = 0x10,
    TCS_TITLE = 0x20,      // title look
    TCS_BITMAP = 0x40,     // shows the field's bitmap for an empty or filled value
    TCS_WHOLEROW = 0x80,   // a new value repaints the whole record
};

// Row style word.
enum : WORD {
    TRS_GREY = 0x0001,
    TRS_GROUPEND = 0x0002,  // the last record of a group: a dark line below it
    TRS_NOBOTTOMLINE = 0x0004,
    TRS_SELECTED = 0x8000,
};

// Window styles the grid and its cell controls read, besides WS_VSCROLL,
// WS_DISABLED, WS_VISIBLE and ES_READONLY of controls/control_types.h.
enum : DWORD {
    TBS_NOTIFYROWCHANGE = 0x0010,     // grid: 0x800A on every change of record by Tab/Enter
    TBS_NOINTEGRALHEIGHT = 0x0100,    // LBS_NOINTEGRALHEIGHT
    TBS_EXTENDEDSEL = 0x0800,         // LBS_EXTENDEDSEL
    TBS_DISABLENOSCROLL = 0x1000,     // LBS_DISABLENOSCROLL
    TBS_HSCROLL = 0x00100000,         // WS_HSCROLL
    CTL_CBS_VALUEITEMS = 0x00080000,  // combo cell control: values are list values
};

// Notification codes (high word of a WM_COMMAND wParam).
enum : WORD {
    TN_RECORDCHANGED = 0x0001,
    TN_DOUBLECLICK = 0x8001,
    TN_PASTLAST = 0x800A,
    TN_SETFOCUS = 0x800C,
    TN_KILLFOCUS = 0x800D,
    TN_ESCAPE = 0x8011,
};

// Row-callback events.
enum : int {
    TE_LOAD_EDIT = 0,      // a record becomes current: fill the bound record
    TE_STORE_CURRENT = 1,  // the current record is left or flushed: store it
    TE_INSERT = 2,
    TE_DELETE = 3,
    TE_DELETE_ALL = 4,
    TE_LOAD = 5,           // read or write a record other than the edit buffer's
    TE_STORE = 6,          // a record other than the current one changed: store it
    TE_LOAD_DISPLAY = 7,   // a record is about to be drawn
    TE_DETACHED = 256,     // the callback has been removed
};

// Standard window messages the grid answers or sends, besides those of
// controls/win_messages.h and controls/control_types.h.
namespace gwm {
inline constexpr UINT ENABLE = 0x000A;
inline constexpr UINT SETCURSOR = 0x0020;
inline constexpr UINT SETFONT = 0x0030;
inline constexpr UINT GETFONT = 0x0031;
inline constexpr UINT GETDLGCODE = 0x0087;
inline constexpr UINT KEYUP = 0x0101;
inline constexpr UINT HSCROLL = 0x0114;
inline constexpr UINT VSCROLL = 0x0115;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_GETTOPINDEX = 0x018E;
inline constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
inline constexpr UINT PARENTNOTIFY = 0x0210;
}  // namespace gwm

// Private messages of the grid (and those it sends to its cell controls).
enum : UINT {
    TBM_SETDEFINITION = 1280,
    TBM_SETFORMATHANDLE = 1281,
    TBM_PUTVALUE = 1282,
    TBM_GETVALUE = 1283,
    TBM_INITONRECORD = 1284,
    TBM_INSERTRECORD = 1285,
    TBM_ALIGN = 1288,
    TBM_CLASSCODE = 1289,
    TBM_COMMITTEXT = 1292,
    TBM_READRECORD = 1295,
    TBM_SETCURRECORD = 1296,  // to a combo or list cell control: the list index of a value
    TBM_SETRECORD = 1298,
    TBM_SETSTATE = 1300,
    TBM_GETCONTROL = 1306,
    TBM_SETHCTRL = 1307,
    TBM_DELETERECORD = 1308,
    TBM_ENDEDIT = 1309,
    TBM_ACTIVATECURRENT = 1310,
    TBM_HASENTERSTOP = 1316,
    TBM_NEXTRETURNSTOP = 1317,
    TBM_GETSELCOUNT = 1318,
    TBM_GETSELITEMS = 1319,
    TBM_SETSEL = 1320,
    TBM_SETSTYLE = 1321,
    TBM_CHANGEDITSELF = 1322,
    TBM_SETTITLE = 1326,
    TBM_GIVEFOCUS = 1327,
    TBM_LOOKUP = 1343,
    TBM_CONVERTAMOUNTS = 1345,
    TBM_CURRENCYPAIR = 1346,
    TBM_TOOLTEXT = 1347,
    TBM_ADDTOOL = 1348,
    TBM_RELAYTOOL = 1349,
    TBM_GETTITLE = 1350,
    TBM_REMOVETOOL = 1351,
};

// Virtual keys and mouse-key flags the grid reads.
enum : UINT {
    VK_TAB_KEY = 0x09,
    VK_RETURN_KEY = 0x0D,
    VK_ESCAPE_KEY = 0x1B,
    MK_LBUTTON_KEY = 0x0001,
    MK_SHIFT_KEY = 0x0004,
    MK_CONTROL_KEY = 0x0008,
};

// Scroll codes.
enum : int {
    SB_LINEUP_CODE = 0,
    SB_LINEDOWN_CODE = 1,
    SB_PAGEUP_CODE = 2,
    SB_PAGEDOWN_CODE = 3,
    SB_THUMBPOSITION_CODE = 4,
    SB_THUMBTRACK_CODE = 5,
    SB_TOP_CODE = 6,
    SB_BOTTOM_CODE = 7,
};

struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend bool operator==(const GridRect&, const GridRect&) = default;
};

}  // namespace qvx

// One row or one column of a grid.
struct TableLineInfo {
    LONG size = 0;   // pixels: row height or column width
    BYTE flags = 0;  // TLF_*
    std::optional<std::string> title;
};

// Argument of TableInitOnRecord and message 1284.
struct TableInitInfo {
    DWORD orientation = 0;  // 0 normal (one record per row), else transposed
    DWORD fieldCount = 0;
    DWORD userBytes = 0;    // room for the values of one record
};

// One field of a grid (TableSetHCtrl, TableGetFieldInfo).
struct TableFieldInfo {
    DWORD fieldId = 0;
    HWND control = nullptr;     // cell control window, owned by the grid
    DWORD type = 0;             // value type; the low 16 bits are compared
    DWORD recordOffset = 0;     // offset of the value in the bound record's data
    DWORD size = 0;             // bytes of one value (text: the buffer with terminator)
    DWORD elements = 1;         // 2 or more: an array field, one element per record
    DWORD helpId = 0;
    DWORD gridOffset = 0;       // offset of the value in the grid's own record
    qvx::GridBitmap emptyBitmap = nullptr;
    qvx::GridBitmap filledBitmap = nullptr;
};

// lParam of messages 1282 and 1283.
struct TableValueBlock {
    char tag[4] = {'V', 'S', 'G', 'T'};
    LONG record = 0;
    WORD field = 0;   // field id (>= 8192) or index
    WORD type = 0;    // value type
    void* value = nullptr;
};

// The block passed to the row callback.
struct tagTBLEVENTPARAMS {
    HWND grid = nullptr;
    LONG record = -1;          // -1 for all records
    tagWUXRECORD* rec = nullptr;
    DWORD itemData = 0;        // in and out: stored back after the call
};
using TBLEVENTPARAMS = tagTBLEVENTPARAMS;

// The row callback: nonzero for success, 0 refuses the operation.
using TBLEVENTPROC = int (*)(int event, tagTBLEVENTPARAMS* params, LPARAM user);
