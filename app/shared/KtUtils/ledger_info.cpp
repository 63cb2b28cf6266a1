/*
 * Reads single settings from the fiscal-year headers and the company constants. FibuGetInfo
 * chooses the source by item: the ledger currency comes from the constants, the two year items
 * from a header that FindFiscalYear or findLastYear positions first. Both searches test the
 * deleted mark, but the first then fails while the second moves on to an earlier year.
 */
#include "KtUtils/ledger_info.h"

#include <algorithm>

#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktutils {

namespace {

// The last header not marked deleted.
bool findLastYear(tagWUXRECORD* header)
{
    for (BOOL ok = dbGetLast(header, k::FKopfBuchJahr); ok; ok = dbGetPrev(header, k::FKopfBuchJahr))
        if (!YearIsDeleted(header)) return true;
    return false;
}

}  // namespace

bool YearIsDeleted(const tagWUXRECORD* header) { return LongField(header, k::FKopfIsDeleted) != 0; }

bool FindFiscalYear(tagWUXRECORD* header, LONG year)
{
    // The year field of the record serves as the search key, so its former value is lost even when
    // the search fails.
    SetFieldValue(header, k::FKopfBuchJahr, &year);
    return dbFind(header, k::FKopfBuchJahr) && !YearIsDeleted(header);
}

LONG LastSheetPrintPeriod(tagWUXRECORD* header, SheetKind kind)
{
    const LONG ledger = LongField(header, k::FKopfSachKtoBlGedrBis);
    const LONG customers = LongField(header, k::FKopfDebKtoBlGedrBis);
    const LONG suppliers = LongField(header, k::FKopfKredKtoBlGedrBis);
    switch (kind) {
    case SheetKind::GeneralLedger: return ledger;
    case SheetKind::Customers: return customers;
    case SheetKind::Suppliers: return suppliers;
    case SheetKind::All: break;
    }
    // Periods 12, 9 and 11 give 9, the last one that all three kinds have reached.
    return std::min({ledger, customers, suppliers});
}

}  // namespace ktutils

BOOL FibuGetInfo(HWND mainWindow, LONG year, int item, LONG* value)
{
    if (!value) return FALSE;
    // This item belongs to the company, so the year is ignored.
    if (item == ktutils::kInfoLedgerCurrency) {
        tagWUXRECORD* konst = nullptr;
        if (!KtGetFKonst(mainWindow, &konst, FALSE)) return FALSE;
        *value = ktutils::LongField(konst, k::FKonstFibuWaehrung);
        return TRUE;
    }
    const WORD field = item == ktutils::kInfoIncomeSurplus  ? k::FKopfEUR
                       : item == ktutils::kInfoYearCurrency ? k::FKopfBuchWaehrung
                                                            : 0;
    // An unknown item ends here, before any table is opened.
    if (!field) return FALSE;
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", 3));
    if (!header) return FALSE;
    const bool found = year ? ktutils::FindFiscalYear(header.get(), year) : ktutils::findLastYear(header.get());
    if (!found) return FALSE;
    *value = ktutils::LongField(header.get(), field);
    return TRUE;
}
