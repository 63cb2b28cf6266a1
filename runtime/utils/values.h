#pragma once
// Single values by type code. The codes are the field types of the data
// dictionary; a value travels as its type code and a pointer to it.
#include <cstddef>
#include <string>

#include "win/types.h"

struct tagCY;

enum QvxValueType : int {
    QVT_CHAR = 1,          // one character (a Windows-1252 byte)
    QVT_BYTE = 2,          // 8-bit number, 0-255
    QVT_LONG = 3,          // 32-bit signed number
    QVT_SHORT = 4,         // 16-bit signed number
    QVT_LFDNR = 5,         // running number assigned by the database, 32 bits
    QVT_ULONG = 6,         // 32-bit unsigned number
    QVT_DOUBLE = 7,        // double
    QVT_BOOL = 8,          // yes/no, 32 bits
    QVT_CURRENCY = 11,     // money amount: tagCY, ten-thousandths
    QVT_TEXT = 12,         // zero-terminated UTF-8 text
    QVT_DATE = 13,         // tagKDATE
    QVT_TIME = 14,         // tagKTIME
    QVT_OPTIONSET = 15,    // option set: one bit per entry of a choice list, 32 bits
    QVT_CHOICE = 16,       // choice: index into a choice list, 32 bits signed
    QVT_LISTVALUE = 17,    // four-byte value of a list entry
    QVT_MEMO = 18,         // memo: 32-bit reference to a text kept outside the row
    QVT_SEARCHCODE = 20,   // search code of a tree: tagTREEVAL
    QVT_PERIODE = 21,      // fiscal period: PERIODE
    QVT_KW = 22,           // calendar week: KALWOCHE
    QVT_CURRENCYREC = 24,  // a whole Currency object
};

// Bytes of one value of the type; 0 for text and unknown types.
UINT ValueGetSize(int type);

// Nonzero when the value is null: 0 for numbers, yes/no and money, the empty
// text, the all-zero date, time, period, week and tree value.
BOOL ValueIsNull(const void* value, int type);
// Makes the value null (text: the empty text); 0 for an unknown type.
BOOL ValueSetNull(void* value, int type);
// 1, 0 or -1 as a is greater, equal or smaller. Texts compare byte for byte,
// tree values from the top level down, null dates first.
int ValueCompare(const void* a, const void* b, int type);
// Raises the value by the type's step: numbers and money by one (one unit),
// a date by one day, a time by one second, a period to the next one (after
// period 12 and the closing period 13: period 1 of the next year), a week to
// the next one. 0, value unchanged, for a null date, period or week, an
// overflow, and the types without a step (text, option set, memo, tree).
BOOL ValueIncrement(void* value, int type);

// The value as the text a user reads: numbers in decimals, doubles and money
// with the decimal separator of the settings and without grouping, money
// with at least the currency decimals of the settings and up to four when
// the amount has them, dates, times, periods and weeks as in utils/date.h,
// yes/no as "1" or "0". Null dates, periods, weeks and tree values give the
// empty text. 0 and the empty text for an unknown type, a value the type
// cannot hold (31.02.) or a buffer of fewer than `size` bytes.
BOOL ValueToStr(int type, const void* value, char* out, size_t size);
template <size_t N>
BOOL ValueToStr(int type, const void* value, char (&out)[N]) { return ValueToStr(type, value, out, N); }
// The same text into a string, whatever its length; false (the string then
// undefined) when the value cannot be written.
bool ValueToText(int type, const void* value, std::string& out);
// An amount as ValueToText writes a QVT_CURRENCY value, its whole units
// grouped in threes by the thousands separator of the settings (none where
// they have none), without the lookup by type: for the writer of many
// amounts ("-1.234.567,80").
void GroupedMoneyToText(const tagCY& amount, std::string& out);

// Reads a value from text as ValueToStr writes it and as users type it:
// money and doubles with thousands separators in groups of three, dates in
// the forms of StrToDate. An empty or blank text gives the null value.
// flags: pass 0. A text value (type 12) needs its buffer size in textSize
// and fails when the text does not fit. Non-zero on success; on failure the
// value is left unchanged. A memo reference cannot be read from text.
BOOL StrToValue(const char* text, int type, void* out, int flags, size_t textSize = 0);

// The same for machine-read texts (XML, exchange files): point as decimal
// separator, no grouping, money with four decimals ("12.3400"), dates as
// "YYYY-MM-DD", times "HH:MM:SS".
BOOL InternalValueToStr(int type, const void* value, char* out, size_t size);
template <size_t N>
BOOL InternalValueToStr(int type, const void* value, char (&out)[N])
{
    return InternalValueToStr(type, value, out, N);
}
BOOL InternalStrToValue(const char* text, int type, void* out, int flags, size_t textSize = 0);
