// The dialogs "BestBestand" (ordered stock) and "OffBest" (open purchase
// orders): sort, currency, supplier bounds and, for the ordered stock,
// article bounds. The dialog stays open after a list that could not be
// printed.
#include "BestellLib/report_dialogs.h"
#include "BestellReport/goods_receipt_journal.h"
#include "BestellReport/order_lists.h"
#include "BestellReport/report_support.h"
#include "KtAbf/article_browse.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtMain2/person_browse.h"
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

class OrderListDialog : public CDlg {
public:
    OrderListDialog(HWND mainWindow, bool orderedStock) : mainWindow_(mainWindow), orderedStock_(orderedStock) {}

    int OnInitDialog() override
    {
        LONG index = 0;
        for (UINT text :
             {r::sSortErfassungsnummer, r::sSortLieferantennummer, r::sSortLiefertermin, r::sSortArtikelnummer}) {
            if (!orderedStock_ && text == r::sSortArtikelnummer) break;
            ListAddString(r::itBbSortierung, bestellreport::Text(text).c_str(), index++);
        }
        ktutils::SelectData(m_hWnd, r::itBbSortierung, 0);
        bestelllib::FillPostingYearCurrency(mainWindow_, m_hWnd, r::itBbWaehrung);
        return 0;
    }
    int OnOk() override
    {
        bestellreport::OrderListSelection s;
        s.sort = int(ktutils::SelectedData(m_hWnd, r::itBbSortierung, 0));
        s.currency = int(ktutils::SelectedData(m_hWnd, r::itBbWaehrung, -1));
        s.supplierFrom = ktutils::ItemText(m_hWnd, r::itBbLieferantVon);
        s.supplierTo = ktutils::ItemText(m_hWnd, r::itBbLieferantBis);
        if (orderedStock_) {
            s.articleFrom = ktutils::ItemText(m_hWnd, r::itBbArtikelVon);
            s.articleTo = ktutils::ItemText(m_hWnd, r::itBbArtikelBis);
        }
        const LONG result = orderedStock_ ? bestellreport::PrintOrderedStock(mainWindow_, s)
                                          : bestellreport::PrintOpenOrders(mainWindow_, s);
        if (result == 0) DLLMsgBox(bestellreport::Instance(), ktutils::kInfoBox, mainWindow_, r::sKeinSpeicher);
        if (result == 3) DLLMsgBox(bestellreport::Instance(), ktutils::kInfoBox, mainWindow_, r::sKeineDaten);
        if (result == 1) End(1);
        return 1;
    }
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (!p) return 0;
        const WORD id = p->nItemID;
        const bool supplier = id == r::itBbLieferantVon || id == r::itBbLieferantBis;
        const bool article = id == r::itBbArtikelVon || id == r::itBbArtikelBis;
        if (!supplier && !article) return 0;
        if (supplier) bestelllib::LookUpSupplier(mainWindow_, m_hWnd, id);
        if (article) bestelllib::LookUpArticle(mainWindow_, m_hWnd, id);
        return 1;
    }

private:
    HWND mainWindow_;
    bool orderedStock_;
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
