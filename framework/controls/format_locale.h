#pragma once
// The international settings and colours that the format engine reads. They
// are taken from the run time's settings (GetIntl) on first use and can be
// replaced as a whole (the library's start-up with its colours, tests).
#include "win/types.h"

namespace qvx {

struct FormatLocale {
    int dateOrder = 1;         // 0 month-day-year, 1 day-month-year, 2 year-month-day
    int currencyDecimals = 2;
    char thousandsSep = '.';
    char decimalSep = ',';
    char dateSep = '.';
    char timeSep = ':';
    // Colours of the library's start-up that $St and $Sw, $Sg fall back to.
    DWORD titleColor = 0xFFFF80;
    DWORD buttonFaceColor = 0xF0F0F0;
    DWORD windowTextColor = 0x000000;
};

const FormatLocale& formatLocale();
void setFormatLocale(const FormatLocale& locale);

}  // namespace qvx
