// The empty count pages of the inventory: the dialog "InvSeite" and the
// print of numbered pages, which a final print records in *SeitInv.
#include <string>

#include "BestellLib/inventory_p.h"
#include "BestellLib/queries.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "forms/qvxform.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelllib {

namespace k = ids::KtrWin;
namespace b = ids::BestellLib;
using namespace inventory;

namespace {

// Prints blank pages whose numbers continue those already recorded, and records the new numbers
// once the paper is out. The figure of existing pages is read before the print, sets the first
// number and is compared again inside the recording transaction, because no transaction is open
// while the user answers and the printer runs. An info print takes that figure as 0 and records
// nothing.
constexpr int kMaxPages = 200;

// Records pages first .. last, printed today, in one transaction; false
// (nothing written) when another print recorded pages meanwhile or a write
// fails.
bool RecordPages(HWND mainWindow, LONG existing, LONG first, LONG last)
{
    if (!dbBeginTrans(mainWindow)) return false;
    qvx::RecordPtr pages(dbCreateOpenRecord(mainWindow, Instance(), "*SeitInv", ktutils::kOpenReadWrite));
    // If 12 pages were there before the print and another run has added 2 since, the query gives
    // 14 and nothing is stored, as the numbers on the paper are already taken.
    bool ok = pages && dbGetNumberFromSQL(mainWindow, sql::kInventurSeiten) == existing;
    tagKDATE today{};
    GetCurDate(&today);
    // Both ends are included, and the first store that fails ends the loop and leads to the abort
    // below.
    for (LONG p = first; ok && p <= last; ++p) {
        ClearRecord(pages.get());
        qvx::SetLongField(pages.get(), b::SInvSeitNr, p);
        SetFieldValue(pages.get(), b::SInvDatum, &today);
        ok = dbStore(pages.get(), b::SInvSeitNr) != 0;
    }
    if (ok && dbEndTrans(mainWindow)) return true;
    dbAbortTrans(mainWindow);
    return false;
}

}  // namespace

InvResult PrintLeerInventurListe(HWND mainWindow, int count, bool info)
{
    if (!OpenInventoryTables(mainWindow)) return InvResult::Error;
    // The dialog checks the same range with a message; here a count outside 1 to 200 is turned
    // away silently for other callers.
    if (count < 1 || count > kMaxPages) return InvResult::Again;
    // An info print numbers from 1 and reads no pages.
    const LONG existing = info ? 0 : LONG(dbGetNumberFromSQL(mainWindow, sql::kInventurSeiten));
    if (existing > 0 && DLLMsgBox(Instance(), ktutils::kOkCancelBox, mainWindow, b::sInvSeitenErweitern) != IDOK)
        return InvResult::Again;
    InvPrintJob job(mainWindow, info);
    if (!job.open(Text(b::sLeerinventurliste).c_str(), "Leerinventurliste"))
        return job.noForm() ? InvResult::Again : InvResult::Error;
    job.bindFrame(1, 4);
    // Must be set before the header is printed. With 12 recorded pages the field gets "13".
    FormSetSysFieldStr(job.form(), 0, std::to_string(existing + 1).c_str());
    bool ok = job.header();
    InvProgress progress(mainWindow, b::sInventurliste, std::size_t(count));
    for (int p = 0; ok && p < count; ++p) {
        if (!progress.step(qvx::LoadFormatted(Instance(), b::sInvFortschrittSeite, int(existing) + p + 1))) {
            job.finish(false);
            return InvResult::Again;
        }
        ok = FormRepeatBlock(job.form(), 2, -1) != 0;
        // The feed goes between pages only: three pages get two feeds, so no page is fed after the
        // last one.
        if (ok && p + 1 < count) ok = FormPrintFormFeed(job.form()) != 0;
    }
    ok = ok && job.footer();
    // Finishing also closes the job after a failed page; pages are recorded only if the job was
    // really output.
    if (!job.finish(ok)) return ok ? InvResult::Again : InvResult::Error;
    if (info) return InvResult::Printed;
    // With 12 existing pages and a count of 3, pages 13 to 15 are recorded.
    return RecordPages(mainWindow, existing, existing + 1, existing + count) ? InvResult::Printed : InvResult::Error;
}

namespace {

class InvPagesDialog : public CDlg {
public:
    explicit InvPagesDialog(HWND mainWindow) : mainWindow_(mainWindow) {}

    int OnInitDialog() override
    {
        const LONG one = 1;
        SetItemValue(b::itInvSeitenAnzahl, QVT_LONG, &one);
        return 0;
    }
    int OnOk() override
    {
        run(false);
        return 1;
    }
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != b::itInvSeitenInfodruck) return 0;
        run(true);
        return 1;
    }

private:
    // Shared by the OK button and the info button; only a final print that was also recorded ends
    // the dialog.
    void run(bool info)
    {
        LONG count = 0;
        // Checked here as well because the print function answers a wrong count with Again, for
        // which no message appears.
        if (!GetItemValue(b::itInvSeitenAnzahl, QVT_LONG, &count) || count < 1 || count > kMaxPages) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sInvSeitenAnzahl);
            return;
        }
        const InvResult result = PrintLeerInventurListe(mainWindow_, int(count), info);
        if (result == InvResult::Error) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sInvDruckFehler);
        if (result == InvResult::Printed && !info) End(1);
    }

    HWND mainWindow_;
};

}  // namespace

}  // namespace bestelllib

// Gives 1 only after a recorded final print, and 0 when the dialog was left otherwise or could not
// be opened.
LONG InvSeiteListe(HWND mainWindow)
{
    bestelllib::InvPagesDialog dialog(mainWindow);
    if (!mainWindow || !dialog.Open(mainWindow, bestelllib::inventory::Instance(), "InvSeite")) return 0;
    return dialog.Run() == 1 ? 1 : 0;
}
