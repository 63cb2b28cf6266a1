/*
 * One settings record serves the whole process, filled from GetIntl when either public function is
 * first called; its three colours keep their defaults, because fromIntl does not set them.
 */
#include "controls/format_locale.h"

#include "utils/intl.h"

namespace qvx {
namespace {

FormatLocale fromIntl()
{
    const tagINTL* intl = GetIntl();
    FormatLocale l;
    l.dateOrder = intl->iDate;
    l.currencyDecimals = intl->iCurrDigits;
    l.thousandsSep = intl->sThousand;
    l.decimalSep = intl->sDecimal;
    l.dateSep = intl->sDate;
    l.timeSep = intl->sTime;
    return l;
}

FormatLocale& current()
{
    static FormatLocale locale = fromIntl();
    return locale;
}

}  // namespace

const FormatLocale& formatLocale() { return current(); }

void setFormatLocale(const FormatLocale& locale) { current() = locale; }

}  // namespace qvx
