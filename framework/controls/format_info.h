#pragma once
// The parsed form of a display-format mask: one slot of the process-wide
// format table. Every field of a dialog, record and list describes how it
// shows, checks and reads its value by such a record.
#include <memory>
#include <optional>
#include <string>

#include "utils/currency.h"
#include "win/types.h"

// A default record is the zero-filled slot of the table; ResetFormat then
// sets the defaults of a fresh mask.
struct tagFORMATINFO {
    DWORD inUse = 0;         // 1 while the slot is taken
    WORD frameStyle = 0;     // 0 none, 1..7 as set by $B (5 also by $St[..] and $Sg)
    LONG xPair[2] = {0, 0};  // $X: line flags and pen style of horizontal rules
    LONG yPair[2] = {0, 0};  // $Y: the same for vertical rules
    DWORD style = 0;         // $S letters as bits; bits 24-27 the mask kind
    DWORD textColor = 0;     // RGB for $Sw
    DWORD backColor = 0;     // RGB for $St and $Sg
    WORD fieldLen = 0;       // $L; 0 = unlimited
    LONG minimum = 0;        // $W lower bound in hundredths (periods: year*14+period,
    LONG maximum = 0;        //   weeks: year*54+week), upper bound on the same scale
    LONG step = 0;           // $W step in hundredths
    LONG decimals = 0;       // $K or set by the mask type
    BYTE type = 0;           // bits 0-3 the mask type, bits 4-7 modifiers
    BYTE allowed = 0;        // allowed-character flags, 0xFF = every character
    char singles[10] = {};   // further admitted characters, 0-terminated when fewer
    char rangeStart[3] = {}; // first and last characters of up to three ranges
    char rangeEnd[3] = {};
    char fill = 0;           // $U, default "0"
    char prefix = 0;         // $P, $FK: letter in front of an account number
    std::optional<std::string> listText;  // items of $[...] separated by ";"
    // Picture of a picture mask, kept by the control that draws it. The
    // shared pointer's deleter releases an owned picture with the slot.
    std::shared_ptr<void> picture;
    LONG pictureKind = 0;   // -1 none, 3 metafile, else another picture object
    DWORD pictureOwned = 0;
    LONG iconId = 0;      // $GI
    LONG bitmapId = 0;    // $GB
    LONG cursorId = 0;    // $GC
    LONG metafileId = 0;  // $GM
    // Name of the mask's picture resource; never set by the parser, copied
    // by MergeFormat, read by the picture controls.
    std::string pictureName;
    DWORD realCurrency = 0;   // 1 for $F$: the amount is bound to a currency
    LONG fieldCurrency = 0;   // currency index of the field (-1 none), set by the edit
    LONG entryCurrency = 0;   // currency of amounts typed with a leading "*" (-1 none)
    Currency currency;        // the last amount the mask normalised
    LONG maxDecimals = 0;     // upper number of decimals of real numbers ($D)
};

namespace qvx {

// Mask types (bits 0-3 of the type byte).
enum : BYTE {
    FT_TEXT = 0,
    FT_INTEGER = 1,
    FT_REAL = 2,
    FT_FIXED2 = 3,
    FT_AMOUNT = 4,
    FT_DATE = 5,
    FT_TIME = 6,
    FT_RIGHTFILL = 7,
    FT_LEFTFILL = 8,
    FT_FILENAME = 9,
    FT_ACCOUNT = 10,
    FT_TREE = 11,
    FT_PERIOD = 12,
    FT_WEEK = 13,
    FT_PERIOD12 = 14,
    FT_TYPEMASK = 0x0F,
};

// Modifiers (bits 4-7 of the type byte). Bit 7 is also set by the types
// whose texts never carry a minus sign.
enum : BYTE {
    FM_ALWAYSRED = 0x10,
    FM_REDNEGATIVE = 0x20,
    FM_BLANKZERO = 0x40,
    FM_NONEGATIVE = 0x80,
};

// Allowed-character flags.
enum : BYTE {
    FA_DIGITS = 0x01,
    FA_LETTERS = 0x02,
    FA_DOT = 0x04,
    FA_COMMA = 0x08,
    FA_MINUS = 0x10,
    FA_PLUS = 0x20,
    FA_BLANK = 0x40,
    FA_WILDCARD = 0x80,
    FA_ALL = 0xFF,
};

// Style word bits ($S letters).
enum : DWORD {
    FS_RIGHT = 0x01,
    FS_CENTER = 0x02,
    FS_UPPER = 0x04,
    FS_LOWER = 0x08,
    FS_PASSWORD = 0x10,
    FS_READONLY = 0x20,
    FS_FIXEDFONT = 0x40,
    FS_VARFONT = 0x80,
    FS_SPIN = 0x100,
    FS_LOOKUP = 0x200,
    FS_NAVIGATE = 0x400,
    FS_BACKCOLOR = 0x1000,
    FS_STEPKEYS = 0x2000,
    FS_SEARCH = 0x4000,
    FS_NAVDELETE = 0x8000,
    FS_LARGEFONT = 0x10000,
    FS_MEMOTOOLBAR = 0x20000,
    FS_TEXTCOLOR = 0x40000,
    FS_KINDMASK = 0x0F000000,
    FS_KIND_STYLED = 0x01000000,
    FS_KIND_PICTURE = 0x02000000,
};

inline BYTE maskType(const tagFORMATINFO& f) { return f.type & FT_TYPEMASK; }

// True when c is one of the further admitted characters of the mask.
inline bool isSingleChar(const tagFORMATINFO& f, char32_t c)
{
    if (c == 0 || c > 0xFF) return false;
    for (char s : f.singles) {
        if (!s) break;
        if (static_cast<unsigned char>(s) == c) return true;
    }
    return false;
}

}  // namespace qvx
