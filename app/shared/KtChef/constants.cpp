/*
 * Keeps the evaluation settings in memory and moves them between there, one table row and a
 * dialog. The getters read memory only, so they return the defaults until ClReadKonst has run.
 * PromptClKonst changes the memory first and then calls ClWriteKonst, which writes from it. The
 * period is not kept here but passes through the callers' pointers.
 */
#include "KtChef/constants.h"

#include <algorithm>

#include "KtChef/module_instance.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtChef.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtChef;

namespace ktchef {

namespace {

constexpr char kTable[] = "*sClKonst";
constexpr char kDialog[] = "ClKonst";
// Reading and writing use this same key, so the settings occupy a single row.
constexpr LONG kKey = 0;
// The composites of the dialog's two grids.
constexpr int kTopRecord = 6042;
constexpr int kVatRecord = 6043;

struct Settings {
    int top = kDefaultTopCount;
    int vatPeriod = kVatQuarterly;
    int highestPeriod = 13;
};

// One set serves the whole module, whichever main window is passed in.
Settings& settings()
{
    static Settings values;
    return values;
}

// The ledger's last posting period: the closing period of the newest year.
PERIODE lastPostingPeriod(HWND mainWindow)
{
    PERIODE last = 0;
    FibuGetFirstLastBuchPeriode(mainWindow, &last, &last);
    return last;
}

}  // namespace

int TopCount() { return settings().top; }
int VatReturnPeriod() { return settings().vatPeriod; }
int HighestPeriod() { return settings().highestPeriod; }

}  // namespace ktchef

using namespace ktchef;

int ClReadKonst(HWND mainWindow, PERIODE* period)
{
    const LONG variant = KtGetAppType(mainWindow);
    // Set before the table is opened, so it holds even when no row is found: 12 for variants 5 and
    // 7, otherwise 13.
    settings().highestPeriod = variant == 5 || variant == 7 ? 12 : 13;
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, Instance(), kTable, ktutils::kOpenRead));
    if (r) {
        SetFieldValue(r.get(), f::CKSCHL, &kKey);
        if (dbFind(r.get(), f::CKSCHL)) {
            // A stored 0 becomes 1, and a value above kMaxTopCount becomes that limit.
            settings().top = std::clamp(static_cast<int>(qvx::LongField(r.get(), f::CKNumberTop)), 1, kMaxTopCount);
            settings().vatPeriod = static_cast<int>(qvx::LongField(r.get(), f::CKUStVaZeit));
            PERIODE stored = 0;
            GetFieldValue(r.get(), f::CKPERIODE, &stored);
            // A stored value whose period part is 0 counts as not set and is replaced by the last
            // posting period.
            if (period) *period = PeriodeGetPeriode(stored) ? stored : lastPostingPeriod(mainWindow);
            return 1;
        }
    }
    // Without a row the defaults are set again, so values from an earlier read do not linger. The
    // return value 0 tells the caller that they are defaults.
    settings().vatPeriod = kVatQuarterly;
    settings().top = kDefaultTopCount;
    if (period) *period = lastPostingPeriod(mainWindow);
    return 0;
}

int ClWriteKonst(HWND mainWindow, const PERIODE* period)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, Instance(), kTable, ktutils::kOpenReadWrite));
    if (!r) return 0;
    const LONG top = settings().top;
    const LONG vat = settings().vatPeriod;
    // A null pointer writes 0 as the period.
    const PERIODE p = period ? *period : 0;
    SetFieldValue(r.get(), f::CKSCHL, &kKey);
    SetFieldValue(r.get(), f::CKNumberTop, &top);
    SetFieldValue(r.get(), f::CKUStVaZeit, &vat);
    SetFieldValue(r.get(), f::CKPERIODE, &p);
    // Updates the row when the key exists, else inserts it.
    return dbKeyFind(r.get(), f::CKSCHL) ? dbUpdate(r.get(), f::CKSCHL) : dbStore(r.get(), f::CKSCHL);
}

int PromptClKonst(HWND mainWindow, HWND, const PERIODE* period)
{
    qvx::RecordPtr r(CreateRecord(mainWindow, Instance(), kTable));
    if (!r) return 0;
    const LONG top = settings().top;
    const LONG vat = settings().vatPeriod;
    SetFieldValue(r.get(), f::CKNumberTop, &top);
    SetFieldValue(r.get(), f::CKUStVaZeit, &vat);
    HWND dialog = DlgOpen(mainWindow, Instance(), kDialog, 0);
    if (!dialog) return 0;
    // Each grid shows one row of its composite over the table.
    const std::pair<WORD, int> grids[] = {{f::itTopAnzahl, kTopRecord}, {f::itUStVaZeit, kVatRecord}};
    for (auto [item, definition] : grids) {
        qvx::RecordPtr row(CreateRecord(mainWindow, Instance(), definition));
        // A grid without a record is left out; its setting then keeps the value already in the
        // table record.
        if (!row) continue;
        CopyRecordFields(row.get(), r.get());
        DlgTableSetRecord(dialog, item, row.get(), 0);
    }
    DlgItemSetFocus(dialog, f::itTopAnzahl);
    DlgSetRecord(dialog, r.get());
    const int end = DlgDo(dialog);
    if (end) {
        for (auto [item, definition] : grids) {
            qvx::RecordPtr row(CreateRecord(mainWindow, Instance(), definition));
            // Only rows that were read back are copied, so a failed grid leaves the earlier value.
            if (row && DlgTableGetRecord(dialog, item, row.get(), 0) >= 0) CopyRecordFields(r.get(), row.get());
        }
        // The memory must be set before the write, since ClWriteKonst takes both values from
        // there. An entry of 0 becomes 1.
        settings().top = std::clamp(static_cast<int>(qvx::LongField(r.get(), f::CKNumberTop)), 1, kMaxTopCount);
        settings().vatPeriod = static_cast<int>(qvx::LongField(r.get(), f::CKUStVaZeit));
        ClWriteKonst(mainWindow, period);
    }
    DlgClose(dialog);
    return end;
}
