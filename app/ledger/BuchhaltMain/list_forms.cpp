// What the asset lists share.
#include "BuchhaltMain/list_forms.h"

#include "BuchhaltMain/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu2/dialog_support.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace buchhaltmain {

std::string ModuleText(UINT id) { return ktutils::LoadText(id, Instance()); }

HFORM OpenListForm(HWND mainWindow, const std::string& title, const char* form, int printCurrency, int headerBand,
                   const std::function<void(HFORM)>& beforeHeader)
{
    HFORM job = FormInit(mainWindow, title.c_str());
    if (!job) return nullptr;
    // The job exists from FormInit on, so a form that cannot be opened has to end it with FormExit
    // before null is returned; otherwise the job would stay open, since the caller gets no handle
    // to it.
    if (!FormOpen(job, "BuchhaltMain", form, 6)) {
        FormExit(job);
        return nullptr;
    }
    LONG ledgerCurrency = 0;
    FibuGetInfo(mainWindow, 0, ktutils::kInfoLedgerCurrency, &ledgerCurrency);
    FormSetSysFields(mainWindow, job, static_cast<const char*>(nullptr), static_cast<int>(ledgerCurrency),
                     printCurrency, TRUE, -1);
    FormSetRecord(job, SETFIRSTHEADER, headerBand, nullptr);
    FormSetRecord(job, SETHEADER, headerBand, nullptr);
    const LONG page = 1;
    FormSetSysFieldValue(job, 0, QVT_LONG, &page);
    FillFormHeader(mainWindow, job, title.c_str());
    // Bindings for the header have to be in place before FormPrintHeader prints it. The default
    // argument is an empty function, and calling that would throw, hence the test.
    if (beforeHeader) beforeHeader(job);
    FormPrintHeader(job);
    return job;
}

void FinishListForm(HFORM form)
{
    // FormExit comes last because it ends the job the other two calls work on; the handle must not
    // be used afterwards.
    FormClose(form);
    FormPrint(form);
    FormExit(form);
}

void PresetAssetNumberRange(HWND mainWindow, HWND dialog, WORD from, WORD to)
{
    // Without the table, or with no asset in it, the two items keep what they show. One record
    // serves both ends, so the first number is copied to its item before dbGetLast moves the
    // record on.
    qvx::RecordPtr assets(dbCreateOpenRecord(mainWindow, nullptr, "*sAnlagen", ktutils::kOpenRead));
    if (!assets) return;
    if (dbGetFirst(assets.get(), ids::KtrWin::AnlNummer))
        ktfibu2::SetItemLong(dialog, from, qvx::LongField(assets.get(), ids::KtrWin::AnlNummer));
    if (dbGetLast(assets.get(), ids::KtrWin::AnlNummer))
        ktfibu2::SetItemLong(dialog, to, qvx::LongField(assets.get(), ids::KtrWin::AnlNummer));
}

}  // namespace buchhaltmain
