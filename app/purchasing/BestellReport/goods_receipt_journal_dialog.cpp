// The dialog "WEBuch" of the goods-receipt journal: the next page, the
// currency, the article positions, the final print, the info print and the
// reset.
#include <cstdlib>

#include "BestellLib/report_dialogs.h"
#include "BestellReport/goods_receipt_journal.h"
#include "BestellReport/report_support.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "dlg/cdlg.h"
#include "ids/BestellReport.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace {

namespace r = ids::BestellReport;

// Runs the goods-receipt journal from its dialog. WEBuch checks the user's right, shows the dialog
// and takes its end value as the choice between final and info print; any other end leaves with 0.
// The page, the article option and the currency are read from the controls after Run has returned,
// while the dialog object still exists.
constexpr int kFinalPrint = 1, kInfoPrint = 6;

class WEBuchDialog : public CDlg {
public:
    explicit WEBuchDialog(HWND mainWindow) : mainWindow_(mainWindow) {}

    int OnInitDialog() override
    {
        showPage(bestellreport::NextGoodsReceiptPage(mainWindow_));
        // The posting currency of the posting date's year.
        bestelllib::FillPostingYearCurrency(mainWindow_, m_hWnd, r::itWeWaehrung);
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        // Returns 1 for the two buttons handled here and 0 for other events.
        if (!p) return 0;
        if (p->nItemID == r::itWeInfodruck) {
            End(kInfoPrint);
            return 1;
        }
        if (p->nItemID != r::itWeZuruecksetzen) return 0;
        // A reset leaves the dialog open; the page changes to 1 only if the reset succeeded,
        // otherwise the shown number stays.
        if (bestellreport::ResetGoodsReceiptJournal(mainWindow_)) showPage(1);
        return 1;
    }

    // An empty field or text without a leading number gives page 0, because atol reports no error.
    LONG page() const { return std::atol(ktutils::ItemText(m_hWnd, r::itWeSeite).c_str()); }
    bool withArticles() const { return ktutils::IsChecked(m_hWnd, r::itWeArtikel); }
    int currency() const { return int(ktutils::SelectedData(m_hWnd, r::itWeWaehrung, -1)); }

private:
    void showPage(LONG page) { SetItemValue(r::itWeSeite, QVT_LONG, &page); }

    HWND mainWindow_;
};

}  // namespace

LONG WEBuch(HWND mainWindow)
{
    using namespace bestellreport;
    if (!HasModuleRight(mainWindow, kPurchaseRights, kRightJournal)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, r::sWEBuchKeinRecht);
        return 0;
    }
    // The dialog comes again after a run that can be retried.
    for (;;) {
        // A new dialog is built on each pass, so OnInitDialog fetches the page and fills the
        // currency again instead of keeping the earlier input.
        WEBuchDialog dialog(mainWindow);
        if (!dialog.Open(mainWindow, Instance(), "WEBuch")) return 0;
        const int end = dialog.Run();
        if (end != kFinalPrint && end != kInfoPrint) return 0;
        const JournalRun run = RunGoodsReceiptJournal(mainWindow, end == kFinalPrint, dialog.page(),
                                                      dialog.withArticles(), dialog.currency());
        if (!run.again) return run.result;
    }
}
