/*
 * Looks up a year's posting currency in the ledger information and adds up the leading elements of
 * a balance vector.
 */
#include "KtFibu/closing/year_rules.h"

#include "KtUtils/context.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktfibu {

LONG YearCurrency(HWND mainWindow, LONG year)
{
    LONG currency = -1;
    return year && FibuGetInfo(mainWindow, year, ktutils::kInfoYearCurrency, &currency) ? currency : -1;
}

Currency SumOfPeriods(const tagWUXRECORD* record, WORD field, LONG count)
{
    Currency sum;
    // A count above 13 is cut to the vector's length; zero or less gives a zero sum.
    for (int i = 0; i < count && i < 13; ++i) {
        tagCY value{};
        GetVectorFieldValue(record, field, i, &value);
        sum += Currency(value);
    }
    return sum;
}

}  // namespace ktfibu
