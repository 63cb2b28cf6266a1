// The dialogs "LiefUmsatz" (supplier turnover), "LiefArtikel" (supplier
// articles) and "SDruck" (batch print).
#include "BestellLib/purchase_print.h"
#include "BestellLib/purchase_records.h"
#include "BestellLib/report_dialogs.h"
#include "BestellReport/goods_receipt_journal.h"
#include "BestellReport/report_support.h"
#include "BestellReport/supplier_lists.h"
#include "KtAbf/article_browse.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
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

// Runs the supplier lists and the batch print from their dialogs. One class serves both lists:
// turnover_ decides which controls are filled, which bounds OnOk reads and which print it calls.
// Because the turnover dialog can print several times before it is closed, success is kept in
// printed_ and RunSupplierList reads it after Run instead of using the dialog's own result. The
// batch print has its own small dialog and hands the opened documents to PrintBatch.
class SupplierListDialog : public CDlg {
public:
    SupplierListDialog(HWND mainWindow, bool turnover) : mainWindow_(mainWindow), turnover_(turnover) {}

    int OnInitDialog() override
    {
        bestelllib::FillPostingYearCurrency(mainWindow_, m_hWnd, r::itLuWaehrung);
        if (turnover_) {
            // The index becomes the data of the list entries, 0 for supplier number and 1 for
            // turnover, matching SupplierSelection::sort.
            LONG index = 0;
            for (UINT text : {r::sSortLieferantennummer, r::sSortUmsatz})
                ListAddString(r::itLuSortierung, bestellreport::Text(text).c_str(), index++);
            ktutils::SelectData(m_hWnd, r::itLuSortierung, 0);
            // Only the upper date is preset; the lower one starts empty, which leaves the period
            // open at the beginning.
            tagKDATE today{};
            GetCurDate(&today);
            SetItemValue(r::itLuDatumBis, QVT_DATE, &today);
        } else if (KtGetLand(mainWindow_) == ktutils::kSchweiz) {
            // The controls are hidden, not removed: OnOk still reads the currency from the list
            // filled above.
            for (WORD item : {r::itLaEinstellung, r::itLuWaehrung}) DlgItemShow(m_hWnd, item, FALSE);
        }
        return 0;
    }
    int OnOk() override
    {
        bestellreport::SupplierSelection s;
        // Both dialogs use the same items for the supplier bounds and the currency. The rest
        // depends on the list, so the turnover list runs with empty article bounds and the
        // articles list without a period.
        s.supplierFrom = ktutils::ItemText(m_hWnd, r::itLuLieferantVon);
        s.supplierTo = ktutils::ItemText(m_hWnd, r::itLuLieferantBis);
        s.currency = int(ktutils::SelectedData(m_hWnd, r::itLuWaehrung, -1));
        LONG result = 0;
        if (turnover_) {
            s.sort = int(ktutils::SelectedData(m_hWnd, r::itLuSortierung, 0));
            s.from = bestelllib::ItemDate(m_hWnd, r::itLuDatumVon);
            s.to = bestelllib::ItemDate(m_hWnd, r::itLuDatumBis);
            result = bestellreport::PrintSupplierTurnover(mainWindow_, s);
        } else {
            s.articleFrom = ktutils::ItemText(m_hWnd, r::itLaArtikelVon);
            s.articleTo = ktutils::ItemText(m_hWnd, r::itLaArtikelBis);
            result = bestellreport::PrintSupplierArticles(mainWindow_, s);
        }
        // Result 2, a form that could not be opened, gets no message here. After 3 both dialogs
        // stay open, so the bounds can be changed and the list tried again.
        if (result == 0) DLLMsgBox(bestellreport::Instance(), ktutils::kInfoBox, mainWindow_, r::sDruckFehler);
        if (result == 3) DLLMsgBox(bestellreport::Instance(), ktutils::kInfoBox, mainWindow_, r::sKeineDaten);
        // The flag is set and never taken back: a turnover list that printed once counts as
        // printed even if a later run finds nothing.
        if (result == 1) printed_ = true;
        // The turnover list stays open after a run; the articles list ends.
        if (!turnover_ && result != 3) End(1);
        return 1;
    }
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (!p) return 0;
        const WORD id = p->nItemID;
        const bool supplier = id == r::itLuLieferantVon || id == r::itLuLieferantBis;
        // Article bounds belong to the articles dialog, so their items are not handled in the
        // turnover dialog.
        const bool article = !turnover_ && (id == r::itLaArtikelVon || id == r::itLaArtikelBis);
        if (!supplier && !article) return 0;
        if (supplier) bestelllib::LookUpSupplier(mainWindow_, m_hWnd, id);
        if (article) bestelllib::LookUpArticle(mainWindow_, m_hWnd, id);
        return 1;
    }

    bool printed() const { return printed_; }

private:
    HWND mainWindow_;
    bool turnover_;
    bool printed_ = false;
};

LONG RunSupplierList(HWND mainWindow, bool turnover)
{
    using namespace bestellreport;
    if (!HasModuleRight(mainWindow, kPurchaseRights, kRightReports)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, r::sKeinRechtAuswertung);
        return 0;
    }
    SupplierListDialog dialog(mainWindow, turnover);
    if (!dialog.Open(mainWindow, Instance(), turnover ? "LiefUmsatz" : "LiefArtikel")) return 0;
    dialog.Run();
    return dialog.printed() ? 1 : 0;
}

// Has no handlers of its own, so OK and Cancel behave as CDlg defines them; it just makes the two
// check boxes readable.
class BatchDialog : public CDlg {
public:
    bool orders() const { return ktutils::IsChecked(m_hWnd, r::itSdBestellungen); }
    bool receipts() const { return ktutils::IsChecked(m_hWnd, r::itSdLagerbewegung); }
};

}  // namespace

LONG LiefUmsatz(HWND mainWindow) { return RunSupplierList(mainWindow, true); }

LONG LiefArtikel(HWND mainWindow) { return RunSupplierList(mainWindow, false); }

LONG Stapeldruck(HWND mainWindow)
{
    BatchDialog dialog;
    // A dialog that cannot be opened and one left without OK both give 0.
    if (!dialog.Open(mainWindow, bestellreport::Instance(), "SDruck") || dialog.Run() != 1) return 0;
    qvx::RecordPtr documents = bestelllib::OpenDocuments(mainWindow, ktutils::kOpenReadWrite);
    // OK alone decides the result, so it is 1 even when the documents cannot be opened.
    if (!documents) return 1;
    // The batch print outputs nothing (see PrintBatch).
    if (dialog.orders()) PrintBatch(mainWindow, documents.get(), bestelllib::doc_kind::kBestellung);
    // The two choices are independent: with both checked, orders come first and goods receipts
    // second, on the same document record.
    if (dialog.receipts()) PrintBatch(mainWindow, documents.get(), bestelllib::doc_kind::kWareneingang);
    return 1;
}
