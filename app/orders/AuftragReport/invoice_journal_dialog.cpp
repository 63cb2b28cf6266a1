// The dialog "RABuch" of the invoice-out journal: the next page number,
// the final print, the info print and the reset.
#include <cstdlib>

#include "AuftragReport/invoice_journal.h"
#include "AuftragReport/journal_support.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "dlg/cdlg.h"
#include "ids/AuftragReport.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace {

namespace r = ids::AuftragReport;

// OnClick ends the dialog with 3004 itself; the 1 comes from the base class's own ending, because
// OnClick returns 0 for that button.
constexpr int kFinalPrint = 1, kInfoPrint = 3004;

class JournalDialog : public CDlg {
public:
    explicit JournalDialog(HWND mainWindow) : mainWindow_(mainWindow) {}

    int OnInitDialog() override
    {
        showPage(auftragreport::NextJournalPage(mainWindow_));
        DlgItemSetFocus(m_hWnd, r::itRaSeite);
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p) return 0;
        if (p->nItemID == r::itRaInfodruck) {
            End(kInfoPrint);
            return 1;
        }
        if (p->nItemID != r::itRaZuruecksetzen) return 0;
        // After a reset the next page is 1, so it is shown without reading the constants again,
        // and the dialog stays open.
        if (auftragreport::ResetInvoiceJournal(mainWindow_)) showPage(1);
        return 1;
    }

    // Text that does not begin with a number gives 0, and "12a" gives 12.
    LONG page() const { return std::atol(ktutils::ItemText(m_hWnd, r::itRaSeite).c_str()); }

private:
    void showPage(LONG page) { SetItemValue(r::itRaSeite, QVT_LONG, &page); }

    HWND mainWindow_;
};

}  // namespace

LONG RABuchCommand(HWND mainWindow)
{
    if (!HasModuleRight(mainWindow, auftragreport::kOrderRights, auftragreport::kRightJournal)) {
        DLLMsgBox(auftragreport::Instance(), ktutils::kInfoBox, mainWindow, r::sRABuchKeinRecht);
        return 0;
    }
    // The dialog comes again after a run that can be retried.
    for (;;) {
        // A fresh object for each pass, so OnInitDialog reads the next page number again and a
        // number typed before the retry is dropped.
        JournalDialog dialog(mainWindow);
        if (!dialog.Open(mainWindow, auftragreport::Instance(), "RABuch")) return 0;
        const int end = dialog.Run();
        // Any other end value leaves with 0 and starts no run.
        if (end != kFinalPrint && end != kInfoPrint) return 0;
        const auftragreport::JournalRunResult run =
            auftragreport::RunInvoiceJournal(mainWindow, end == kFinalPrint, dialog.page());
        if (!run.again) return run.result;
    }
}
