// The dialog "LagerBewegung" of the stock-movement protocol: sort, the
// movements of order processing, currency, article, period, article-group
// and search-key bounds, the info print and the reset. Without "Infodruck" the selection is the final
// protocol's: every unprinted movement, in date order.
#include "BestellLib/report_dialogs.h"
#include "BestellReport/goods_receipt_journal.h"
#include "BestellReport/report_support.h"
#include "BestellReport/stock_movements.h"
#include "KtAbf/article_browse.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtMain1/search_trees.h"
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

constexpr WORD kSelectionItems[] = {r::itLbSortierung, r::itLbMitABF, r::itLbArtNrVon, r::itLbArtNrBis,
                                    r::itLbDatumVon,   r::itLbDatumBis, r::itLbAGRVon,  r::itLbAGRBis,
                                    r::itLbSuchVon,    r::itLbSuchBis};

// A search key typed or chosen ("01.02"); the lowest key when empty or
// unreadable.
tagTREEVAL SearchKey(HWND dialog, WORD item)
{
    tagTREEVAL key{};
    if (!atotreeval(ktutils::ItemText(dialog, item).c_str(), &key)) key = tagTREEVAL{};
    return key;
}

// The search tree opened at the item's key; the chosen node's key goes
// into the item.
void LookUpSearchKey(HWND mainWindow, HWND dialog, WORD item)
{
    qvx::RecordPtr node(dbCreateOpenRecord(mainWindow, nullptr, "*ABFBaum", ktutils::kOpenRead));
    const tagTREEVAL start = SearchKey(dialog, item);
    if (!node || BrowseArtSuchBaum(mainWindow, node.get(), nullptr, &start) != 1) return;
    tagTREEVAL chosen{};
    GetFieldValue(node.get(), k::ABFBaumCode, &chosen);
    char text[64] = "";
    treevaltoa(&chosen, text);
    DlgSetItemValue(dialog, item, QVT_TEXT, text);
}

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
        SetItemValue(r::itLbSuchBis, QVT_TEXT, bestellreport::Text(r::sSuchschluesselBis).c_str());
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
            for (WORD item : {r::itLbArtNrVon, r::itLbArtNrBis, r::itLbDatumVon, r::itLbDatumBis, r::itLbAGRVon,
                              r::itLbAGRBis, r::itLbSuchVon})
                SetItemValue(item, QVT_TEXT, "");
            SetItemValue(r::itLbSuchBis, QVT_TEXT, bestellreport::Text(r::sSuchschluesselBis).c_str());
        }
        for (WORD item : kSelectionItems) DlgItemEnable(m_hWnd, item, info);
        return 1;
    }
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (!p) return 0;
        if (p->nItemID == r::itLbSuchVon || p->nItemID == r::itLbSuchBis) {
            LookUpSearchKey(mainWindow_, m_hWnd, p->nItemID);
            return 1;
        }
        if (p->nItemID != r::itLbArtNrVon && p->nItemID != r::itLbArtNrBis) return 0;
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
        s.searchFrom = SearchKey(m_hWnd, r::itLbSuchVon);
        s.searchTo = SearchKey(m_hWnd, r::itLbSuchBis);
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
