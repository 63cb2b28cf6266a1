/*
 * Keeps one settings record for the whole program, German until SetIntl replaces it; GetIntl
 * returns the address of that live record, so a pointer a caller keeps also shows later changes.
 */
#include "utils/intl.h"

#include <cctype>

namespace {

constexpr tagINTL kGerman = {49, "€", 1, 2, '.', ',', '.', ':', ';'};

tagINTL& currentIntl()
{
    static tagINTL intl = kGerman;
    return intl;
}

bool usableSeparator(char c)
{
    return c != 0 && !std::isdigit(static_cast<unsigned char>(c));
}

// A sign can not separate the digits of a number.
bool usableNumberSeparator(char c)
{
    return usableSeparator(c) && c != '-' && c != '+';
}

}  // namespace

const tagINTL* GetIntl()
{
    return &currentIntl();
}

int SetIntl(const tagINTL* intl)
{
    if (!intl) {
        currentIntl() = kGerman;
        return 1;
    }
    if (intl->iDate < 0 || intl->iDate > 2 || intl->iCurrDigits < 0 || intl->iCurrDigits > 4)
        return 0;
    // A thousands separator of 0 is accepted, and '-' may stand in dates and times but not in
    // numbers, where it would read as a sign.
    if (!usableNumberSeparator(intl->sDecimal) || !usableSeparator(intl->sDate) ||
        !usableSeparator(intl->sTime) || intl->sDecimal == intl->sThousand ||
        (intl->sThousand != 0 && !usableNumberSeparator(intl->sThousand)))
        return 0;
    currentIntl() = *intl;
    // Ends the symbol after at most seven bytes, even when the caller filled the whole array.
    currentIntl().sCurrency[sizeof(currentIntl().sCurrency) - 1] = 0;
    return 1;
}
