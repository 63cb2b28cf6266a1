// The dialog "LagerBewegung" of the stock-movement protocol: sort, the
// movements of order processing, currency, article and period bounds, the
// info print and the reset. Without "Infodruck" the selection is the final
// protocol's: every unprinted movement, in date order.
#include "BestellLib/report_dialogs.h"
#include "BestellReport/goods_receipt_journal.h"
#include "BestellReport/report_support.h"
#include "BestellReport/stock_movements.h"
#include "KtAbf/article_browse.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/BestellReport.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

namespace r = ids::BestellReport;
namespace k = ids::KtrWin;

constexpr WORD kSelectionItems[] = {r::itLbSortierung, r::itLbMitABF,   r::itLbArtNrVon, r::itLbArtNrBis,
                                    r::itLbDatumVon,   r::itLbDatumBis, r::itLbAGRVon,   r::itLbAGRBis};

class MovementDialog : public CDlg {
public:
    explicit MovementDialog(HWND mainWindow) : mainWindow_(mainWindow) {}

    int OnInitDialog() override
    {
        LONG index = 0;
        for (UINT text : {r::sSortChronologisch, r::sSortNachArtikel})
            ListAddString(r::itLbSortierung, bestellreport::Text(text).c_str(), index++);
        ktutils::SelectData(m_hWnd, r::itLbSortierung, 0);
        bestelllib::FillPostingYearCurrency(mainWindow_, m_hWnd, r::itLbWaehrung);
        const BOOL yes = TRUE;
        SetItemValue(r::itLbMitABF, QVT_BOOL, &yes);
        SetItemValue(r::itLbInfodruck, QVT_BOOL, &yes);
        DlgItemSetFocus(m_hWnd, r::itLbSortierung);
        return 0;
    }
    int OnOk() override
    {
        if (bestellreport::PrintStockMovements(mainWindow_, selection()) == 1) End(1);
        return 1;
    }
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p) return 0;
        if (p->nItemID == r::itLbZuruecksetzen) {
            bestellreport::ResetStockMovements(mainWindow_);
            return 1;
        }
        if (p->nItemID != r::itLbInfodruck) return 0;
        const bool info = ktutils::IsChecked(m_hWnd, r::itLbInfodruck);
        if (!info) {
            // The final protocol: every unprinted movement in date order.
            ktutils::SelectData(m_hWnd, r::itLbSortierung, 0);
            const BOOL yes = TRUE;
            SetItemValue(r::itLbMitABF, QVT_BOOL, &yes);
            for (WORD item :
                 {r::itLbArtNrVon, r::itLbArtNrBis, r::itLbDatumVon, r::itLbDatumBis, r::itLbAGRVon, r::itLbAGRBis})
                SetItemValue(item, QVT_TEXT, "");
        }
        for (WORD item : kSelectionItems) DlgItemEnable(m_hWnd, item, info);
        return 1;
    }
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (!p || (p->nItemID != r::itLbArtNrVon && p->nItemID != r::itLbArtNrBis)) return 0;
        bestelllib::LookUpArticle(mainWindow_, m_hWnd, p->nItemID);
        return 1;
    }

private:
    bestellreport::MovementSelection selection()
    {
        bestellreport::MovementSelection s;
        s.info = ktutils::IsChecked(m_hWnd, r::itLbInfodruck);
        s.currency = int(ktutils::SelectedData(m_hWnd, r::itLbWaehrung, -1));
        if (!s.info) return s;
        s.sort = int(ktutils::SelectedData(m_hWnd, r::itLbSortierung, 0));
        s.withOrders = ktutils::IsChecked(m_hWnd, r::itLbMitABF);
        s.artNrFrom = ktutils::ItemText(m_hWnd, r::itLbArtNrVon);
        s.artNrTo = ktutils::ItemText(m_hWnd, r::itLbArtNrBis);
        s.groupFrom = ktutils::ItemText(m_hWnd, r::itLbAGRVon);
        s.groupTo = ktutils::ItemText(m_hWnd, r::itLbAGRBis);
        s.from = bestelllib::ItemDate(m_hWnd, r::itLbDatumVon);
        s.to = bestelllib::ItemDate(m_hWnd, r::itLbDatumBis);
        return s;
    }

    HWND mainWindow_;
};

}  // namespace

LONG PrintLagerbewegung(HWND mainWindow)
{
    using namespace bestellreport;
    if (!HasModuleRight(mainWindow, kPurchaseRights, kRightReports)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, r::sKeinRechtAuswertung);
        return 0;
    }
    MovementDialog dialog(mainWindow);
    if (!dialog.Open(mainWindow, Instance(), "LagerBewegung")) return 0;
    return dialog.Run() == 1 ? 1 : 0;
}
