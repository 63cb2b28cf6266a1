// The dialog "Auftrag": the user names a sales order and a supplier; the
// order made for that supplier from the sales order's articles comes into
// the purchasing window.
#include <string>

#include "AuftragLib/document_browse.h"
#include "BestellDialog/doc_window.h"
#include "BestellLib/order_from_sales.h"
#include "BestellLib/purchase_records.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/module_instance.h"
#include "controls/edit_control.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/BestellDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelldlg {

namespace k = ids::KtrWin;
namespace s = ids::BestellDialog;

namespace {

// The first sales document with the number; false when none has it.
bool findSalesDocument(tagWUXRECORD* sales, const std::string& number)
{
    // An empty entry is refused before the search, which could otherwise stop at a document
    // without a number.
    if (number.empty()) return false;
    ClearRecord(sales);
    SetFieldValue(sales, k::ABFDocErfNr, number.c_str());
    // The search stops at the first key not below the entry, so the number must be compared
    // afterwards: if "100" is typed and only "101" exists, it lands on "101" and the result is
    // false. On success the record holds the document found.
    return dbFindGreaterEq(sales, k::ABFDocErfNrIdKey) && qvx::TextField(sales, k::ABFDocErfNr) == number;
}

constexpr LONG kSalesOrders = 2;  // the list of sales orders

// The caller keeps ownership of doc, which may be null. result_ stays 0 until take has brought an
// order into the window.
class OrderFromSales : public CDlg {
public:
    OrderFromSales(HWND mainWindow, tagWUXRECORD* doc) : main_(mainWindow), doc_(doc) {}

    LONG result() const { return result_; }

    // Needs the opened dialog, because it reaches its entry fields; it proposes the supplier of
    // the current document.
    void preset()
    {
        auto* accounts = new CMiniBrowserKonto;
        accounts->SetKontoArt("K");
        // The entry field takes over the browser only if the call succeeds; otherwise it must be
        // deleted here.
        if (!EditSetMiniBrowser(GetItem(s::BADLieferant), accounts)) delete accounts;
        const std::string supplier = doc_ ? qvx::TextField(doc_, k::BestDocLiefNr) : "";
        if (!supplier.empty()) SetItemValue(s::BADLieferant, QVT_TEXT, supplier.c_str());
    }

    // Returns 1 for the two fields it serves, even if the record could not be created, and 0 for
    // others; missing parameters count as item 0.
    int OnLookup(tagDLGEVENTPARAMS* params) override
    {
        const WORD item = params ? WORD(params->nItemID) : 0;
        if (item == s::BADAuftrag) {
            qvx::RecordPtr sales(CreateRecord(main_, nullptr, "*ABFDok"));
            if (!sales) return 1;
            LONG flags = kSalesOrders, derive = 0, followUp = 0;
            BrowseDocument(m_hWnd, sales.get(), nullptr, &flags, &derive, &followUp);
            // The entry shows what the list left in the record: a
            // cancelled list empties it.
            SetItemValue(s::BADAuftrag, QVT_TEXT, qvx::TextField(sales.get(), k::ABFDocErfNr).c_str());
            return 1;
        }
        if (item == s::BADLieferant) {
            qvx::RecordPtr supplier(CreateRecord(main_, nullptr, "*sPersKto"));
            if (!supplier) return 1;
            // The typed text goes along as the starting point of the list, and 'K' restricts it to
            // suppliers as in preset.
            BrowsePersKto(m_hWnd, supplier.get(), text(s::BADLieferant).c_str(), 'K');
            SetItemValue(s::BADLieferant, QVT_TEXT, qvx::TextField(supplier.get(), k::PersKtoNummer).c_str());
            return 1;
        }
        return 0;
    }

    int OnOk() override
    {
        qvx::RecordPtr supplier(dbCreateOpenRecord(main_, nullptr, "*sPersKto", ktutils::kOpenRead));
        qvx::RecordPtr sales(dbCreateOpenRecord(main_, nullptr, "*ABFDok", ktutils::kOpenRead));
        qvx::RecordPtr order = bestelllib::OpenDocuments(main_, ktutils::kOpenRead);
        if (!supplier || !sales || !order) return 0;
        const std::string number = text(s::BADAuftrag);
        // Checks the sales order before the supplier, so the user sees one message at a time. A
        // rejected entry returns 1, the other paths return 0.
        if (!findSalesDocument(sales.get(), number)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, s::sAuftragUngueltig);
            return 1;
        }
        const std::string supplierNumber = text(s::BADLieferant);
        SetFieldValue(supplier.get(), k::PersKtoNummer, supplierNumber.c_str());
        // Here an exact search is enough, with the empty number ruled out first.
        if (supplierNumber.empty() || !dbFind(supplier.get(), k::PersKtoNummer)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, s::sLieferantUngueltig);
            return 1;
        }
        ClearRecord(order.get());
        // If no order is made, take is skipped and result_ stays 0.
        if (GenFromAuftrag(m_hWnd, order.get(), supplier.get(), sales.get())) take(order.get());
        return 0;
    }

private:
    std::string text(WORD item)
    {
        // Holds up to 31 characters and the terminator; it starts zeroed, so a field that yields
        // nothing gives an empty string.
        char value[32] = {};
        GetItemValue(item, QVT_TEXT, value, sizeof value);
        return value;
    }

    // The order made comes into the window; when its positions cannot be
    // loaded the window starts a new document instead.
    void take(tagWUXRECORD* order)
    {
        const DocWindow& w = Win();
        if (!w.mainDlg || !LoadDocPositions(w.mainDlg, order, bestelllib::doc_kind::kBestellung, false)) {
            DateiNeu(0);
            return;
        }
        // The caller's record is overwritten only after the positions are loaded, so a failed load
        // leaves it as it was and result_ at 0.
        if (doc_) CopyRecord(doc_, order);
        result_ = 1;
    }

    HWND main_;
    tagWUXRECORD* doc_;
    LONG result_ = 0;
};

}  // namespace

// Returns 1 only if the new order is in the window. The fields exist only after Open, and the
// preset must be in place before Run hands control to the user.
LONG OrderFromSalesDlg(HWND mainWindow, tagWUXRECORD* doc)
{
    OrderFromSales dialog(mainWindow, doc);
    if (!dialog.Open(mainWindow, Instance(), "Auftrag")) return 0;
    dialog.preset();
    dialog.Run();
    return dialog.result();
}

}  // namespace bestelldlg
