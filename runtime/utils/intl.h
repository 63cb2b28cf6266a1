#pragma once
// International settings of the run time: date order, separators, currency
// decimals, country and currency symbol. The format engine and the text
// conversions of dates, numbers and money read them. The defaults are the
// German ones; a start-up that knows another regional setting (Austria,
// Switzerland) installs it with SetIntl.

struct tagINTL {
    int iCountry;          // telephone country code: 49, 43, 41
    char sCurrency[8];     // currency symbol, UTF-8 ("€")
    int iDate;             // date order: 0 month-day-year, 1 day-month-year, 2 year-month-day
    int iCurrDigits;       // decimals of money amounts
    char sThousand;        // thousands separator
    char sDecimal;         // decimal separator
    char sDate;            // date separator
    char sTime;            // time separator
    char sList;            // list separator
};

// The settings in force; never null.
const tagINTL* GetIntl();

// Installs other settings; null restores the German defaults. Settings with
// an unknown date order, equal decimal and thousands separators or a
// separator that is a digit are refused (result 0) and change nothing.
int SetIntl(const tagINTL* intl);
