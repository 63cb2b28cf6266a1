// The dialogs "BestBestand" (ordered stock) and "OffBest" (open purchase
// orders): sort, currency and the from-to selection of suppliers and, for
// the ordered stock, articles. The dialog stays open after a list that
// could not be printed.
#include "BestellLib/report_dialogs.h"
#include "BestellReport/goods_receipt_journal.h"
#include "BestellReport/order_lists.h"
#include "BestellReport/report_support.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "dlg/cdlg.h"
#include "ids/BestellLib.h"
#include "ids/BestellReport.h"
#include "utils/msgbox.h"
#include "wux/wux.h"

namespace {

namespace r = ids::BestellReport;
namespace b = ids::BestellLib;

// Asks for sort, currency and bounds and starts one of the two order lists; a flag chooses between
// ordered stock and open orders. RunOrderList checks the right and runs the dialog, whose OK
// handler gathers the input and prints while the dialog is still open. The dialog ends with 1 once
// the list result has been accepted, and that becomes the command's result.
class OrderListDialog : public CDlg {
public:
    OrderListDialog(HWND mainWindow, bool orderedStock) : mainWindow_(mainWindow), orderedStock_(orderedStock)
    {
        selection_.mainWindow = mainWindow;
    }

    int OnInitDialog() override
    {
        // The index stored with each text comes back as the sort number in OnOk, so the order of
        // the texts must match the numbering in OrderListSelection.
        LONG index = 0;
        for (UINT text :
             {r::sSortErfassungsnummer, r::sSortLieferantennummer, r::sSortLiefertermin, r::sSortArtikelnummer}) {
            // Breaking off works because the article sort comes last; a text added after it would
            // be missing from the open orders too.
            if (!orderedStock_ && text == r::sSortArtikelnummer) break;
            ListAddString(r::itBbSortierung, bestellreport::Text(text).c_str(), index++);
        }
        ktutils::SelectData(m_hWnd, r::itBbSortierung, 0);
        const bool ok = orderedStock_ ? bestelllib::AddReportSelection(mainWindow_, m_hWnd, {b::BBLiefNr, b::BBArtNr})
                                      : bestelllib::AddReportSelection(mainWindow_, m_hWnd, {b::BBLiefNr});
        if (!ok) {
            // Ending with 0 makes RunOrderList return 0, as if the dialog had been cancelled.
            End(0);
            return 0;
        }
        return 0;
    }
    int OnOk() override
    {
        bestellreport::OrderListSelection s;
        s.sort = int(ktutils::SelectedData(m_hWnd, r::itBbSortierung, 0));
        s.currency = int(ktutils::SelectedData(m_hWnd, r::itBbWaehrung, -1));
        const bestelllib::ReportBounds bounds = bestelllib::ReadReportBounds(mainWindow_, m_hWnd);
        s.supplierFrom = bounds.supplier.from;
        s.supplierTo = bounds.supplier.to;
        // Open orders have no article row, and PrintOpenOrders does not use these two bounds.
        s.articleFrom = bounds.article.from;
        s.articleTo = bounds.article.to;
        const LONG result = orderedStock_ ? bestellreport::PrintOrderedStock(mainWindow_, s)
                                          : bestellreport::PrintOpenOrders(mainWindow_, s);
        if (bestellreport::AnswerListResult(mainWindow_, result)) End(1);
        return 1;
    }
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        // The address of the member is handed over, so the selection lives as long as the dialog.
        return BestRepSel(DLGEVENT_LOOKUP, p, reinterpret_cast<LPARAM>(&selection_));
    }

private:
    HWND mainWindow_;
    bool orderedStock_;
    bestelllib::ReportSelection selection_;
};

LONG RunOrderList(HWND mainWindow, bool orderedStock)
{
    using namespace bestellreport;
    if (!HasModuleRight(mainWindow, kPurchaseRights, kRightReports)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, r::sKeinRechtAuswertung);
        return 0;
    }
    OrderListDialog dialog(mainWindow, orderedStock);
    if (!dialog.Open(mainWindow, Instance(), orderedStock ? "BestBestand" : "OffBest")) return 0;
    return dialog.Run() == 1 ? 1 : 0;
}

}  // namespace

LONG Bestellbestand(HWND mainWindow) { return RunOrderList(mainWindow, true); }

LONG Bestellungen(HWND mainWindow) { return RunOrderList(mainWindow, false); }
