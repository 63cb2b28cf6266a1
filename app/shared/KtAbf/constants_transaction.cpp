/*
 * Locks the constants' row, opens a transaction, reads the row again and commits only when the
 * caller's change reports Done; the unlock comes after the commit or the abort.
 */
#include "KtAbf/constants_transaction.h"

#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/record_ptr.h"

namespace ktabf {

namespace k = ids::KtrWin;

MarkResult InConstantsTransaction(HWND mainWindow, const std::function<MarkResult(tagWUXRECORD*)>& change)
{
    qvx::RecordPtr constants(dbCreateOpenRecord(mainWindow, nullptr, "*sABFKons", ktutils::kOpenReadWrite));
    if (!constants || !dbGetFirst(constants.get(), k::FKAbfKey) || !dbLock(constants.get(), 300))
        return MarkResult::Failed;
    MarkResult result = MarkResult::Failed;
    if (dbBeginTrans(mainWindow)) {
        // Another workstation may have written the row before the lock was had, so the values of
        // the first read may be stale.
        result = dbGetFirst(constants.get(), k::FKAbfKey) ? change(constants.get()) : MarkResult::Failed;
        if (result == MarkResult::Done && !dbEndTrans(mainWindow)) result = MarkResult::Failed;
        if (result != MarkResult::Done) dbAbortTrans(mainWindow);
    }
    dbUnlock(constants.get());
    return result;
}

}  // namespace ktabf
