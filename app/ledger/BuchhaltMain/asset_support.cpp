// Shared readings of the asset screens.
#include "BuchhaltMain/asset_support.h"

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu3/depreciation_rows.h"
#include "KtUtils/periods.h"
#include "wux/field_values.h"

namespace buchhaltmain {

namespace {
constexpr LONG kLegalRateItem = 1;
}

PERIODE PeriodOf(HWND mainWindow, const tagKDATE& date)
{
    PERIODE p = 0;
    DateToPeriode(mainWindow, &date, &p);
    return p;
}

tagKDATE DateField(const tagWUXRECORD* record, WORD id) { return qvx::FieldValue<tagKDATE>(record, id); }

bool DepreciationClosed(HWND mainWindow, LONG year, bool* exists)
{
    LONG closed = 0;
    const bool found = ktfibu::LedgerInfo(mainWindow, year, ktfibu::kInfoDepreciationPosted, &closed) != 0;
    if (exists) *exists = found;
    return found && closed;
}

Currency LedgerAmount(HWND mainWindow, int item)
{
    tagCY value{};
    ktfibu::LedgerInfo(mainWindow, 0, item, &value);
    return Currency(value);
}

Currency LegalDecliningRate(HWND mainWindow, const tagKDATE& date)
{
    tagCY rate{};
    AnbuGetInfo(mainWindow, kLegalRateItem, date, &rate);
    return Currency(rate);
}

PERIODE EndOfLife(PERIODE acquired, LONG life)
{
    PERIODE end = ktfibu3::PrevPeriode(
        MakePeriode(PeriodeGetPeriode(acquired), PeriodeGetJahr(acquired) + static_cast<unsigned>(life)));
    if (PeriodeGetPeriode(end) == 13) end = MakePeriode(12, PeriodeGetJahr(end));
    return end;
}

}  // namespace buchhaltmain
