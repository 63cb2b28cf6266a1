// The command OrderDownload: the window "Bestellungen aus dem Web-Shop"
// that fetches the web shop's orders, keeps and lists them, shows their
// items, edits their memo, deletes them and turns the selected ones into
// sales orders.
#include <optional>
#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/web_orders.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/context.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "host/text_services.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "rtf/rtftext.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace {

namespace k = ids::KtrWin;
namespace s = ids::AuftragDialog;
using namespace weborders;

// Runs a dialog on two open records, one for orders and one for their items, whose current
// position all handlers share. OrderDownload opens the records and OrderDownloadDialog passes them
// on to ItemsDialog. Order rows carry the running number as item data, so a handler goes from the
// selected row to the number and through findWebOrder to the stored order. A download runs from
// the source through WebOrderReader into StoreWebOrder, after which the list is rebuilt from the
// table.
constexpr char kMemoFilled[] = "$I9[85]&Memo...", kMemoEmpty[] = "$I9[88]&Memo...";

// The running numbers of the selected rows, first to last; each row is
// deselected as it is taken.
std::vector<LONG> takeSelectedOrders(HWND list)
{
    // The loop ends because each pass clears the selection it has just read. With rows 1 and 4
    // selected it takes row 1, then row 4, then gets a negative row and stops.
    std::vector<LONG> numbers;
    for (LONG row; (row = ListViewGetCurSel(list)) >= 0;) {
        numbers.push_back(static_cast<LONG>(ListViewGetItemData(list, static_cast<int>(row))));
        ListViewSetClearSel(list, static_cast<int>(row), FALSE);
    }
    return numbers;
}

// Searches by the running number and, when found, leaves the record on that order; callers read
// its other fields from there.
bool findWebOrder(tagWUXRECORD* orders, LONG number)
{
    SetFieldValue(orders, k::OrderDocLfdNr, &number);
    return dbFind(orders, k::OrderDocLfdNr) != 0;
}

// The items of one order: list, delete.
class ItemsDialog : public CDlg {
public:
    ItemsDialog(HWND mainWindow, tagWUXRECORD* orders, tagWUXRECORD* items, LONG number)
        : mainWindow_(mainWindow), orders_(orders), items_(items), number_(number)
    {
    }

    int OnInitDialog() override
    {
        const std::string orderNr = findWebOrder(orders_, number_) ? qvx::TextField(orders_, k::OrderDocOrderNr) : "";
        DlgSetCaption(m_hWnd, qvx::LoadFormatted(Instance(), s::sWoArtikelTitel, orderNr.c_str()).c_str());
        SetItemFormat(s::itWoPositionen, ItemListFormat().c_str());
        fill();
        EnableItem(s::itWoPosLoeschen, FALSE);
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p) return 0;
        if (p->nItemID == s::itWoPositionen) {
            EnableItem(s::itWoPosLoeschen, ListViewGetCurSel(list()) >= 0);
            return 1;
        }
        if (p->nItemID != s::itWoPosLoeschen) return 0;
        remove();
        return 1;
    }

private:
    HWND list() { return GetItem(s::itWoPositionen); }

    void fill()
    {
        ListViewClear(list());
        // Clearing the record first leaves no old item id in the key, so the search starts at the
        // order's first item. Keys run by order and then item: with (11,3), (12,1), (12,2),
        // (13,1), order 12 lists items 1 and 2 and stops at 13.
        ClearRecord(items_);
        SetFieldValue(items_, k::OrderPosOrderNr, &number_);
        for (bool on = dbFindGreaterEq(items_, k::OrderPosIdKey); on && qvx::LongField(items_, k::OrderPosOrderNr) == number_;
             on = dbGetNext(items_, k::OrderPosIdKey))
            ListViewInsertItem(list(), -1, ItemListLine(items_).c_str(), qvx::LongField(items_, k::OrderPosId));
    }

    void remove()
    {
        if (DLLMsgBox(Instance(), ktutils::kYesNoBox, m_hWnd, s::sWoArtikelLoeschenFrage) != IDYES) return;
        bool ok = dbBeginTrans(mainWindow_) != 0;
        // The first selected row is asked for anew in each pass, because deleting a row moves the
        // ones below it up.
        for (LONG row; ok && (row = ListViewGetCurSel(list())) >= 0;) {
            SetFieldValue(items_, k::OrderPosOrderNr, &number_);
            const LONG id = static_cast<LONG>(ListViewGetItemData(list(), static_cast<int>(row)));
            SetFieldValue(items_, k::OrderPosId, &id);
            ok = dbDelete(items_, k::OrderPosIdKey) != 0;
            if (ok) ListViewDeleteItem(list(), static_cast<int>(row));
        }
        if (ok) ok = dbEndTrans(mainWindow_) != 0;
        // Rows leave the list before the transaction is committed, so after a failure the restored
        // items are missing there until fill() reads them again.
        if (!ok) {
            dbAbortTrans(mainWindow_);
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, s::sWoArtikelNichtGeloescht);
            fill();
        }
        EnableItem(s::itWoPosLoeschen, FALSE);
    }

    HWND mainWindow_;
    tagWUXRECORD* orders_;
    tagWUXRECORD* items_;
    LONG number_;
};

// The number of one order to fetch again.
class DownloadOneDialog : public CDlg {
public:
    std::string number;

    int OnInitDialog() override
    {
        DlgItemSetFocus(m_hWnd, s::itWoNummer);
        return 0;
    }
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != IDOK) return 0;
        // Cuts the entry to 17 characters, the length of "000000-2147483648": seven before the
        // number and ten digits. An empty entry shows a message and returns 1, so the click ends
        // here and the caller gets IDOK only with a number.
        number = ktutils::ItemText(m_hWnd, s::itWoNummer).substr(0, 17);
        if (!number.empty()) return 0;
        DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, s::sWoEingabeUnvollstaendig);
        return 1;
    }
};

class OrderDownloadDialog : public CDlg {
public:
    // Keeps the source by reference and the records as plain pointers without owning them, so all
    // three must outlive the dialog.
    OrderDownloadDialog(HWND mainWindow, OrderSource& source, tagWUXRECORD* orders, tagWUXRECORD* items)
        : mainWindow_(mainWindow), source_(source), orders_(orders), items_(items)
    {
    }

    int OnInitDialog() override
    {
        SetItemFormat(s::itWoBestellungen, OrderListFormat().c_str());
        fillShops();
        fillOrders();
        enableButtons(false);
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p) return 0;
        switch (p->nItemID) {
        case s::itWoBestellungen: listClicked(); return 1;
        case s::itWoAbrufen: download(std::nullopt); return 1;
        case s::itWoEinzeln: downloadOne(); return 1;
        case s::itWoMemo: editMemo(); return 1;
        case s::itWoLoeschen: remove(); return 1;
        case s::itWoArtikel: showItems(); return 1;
        case s::itWoErzeugen: convert(); return 1;
        default: return 0;
        }
    }

private:
    HWND list() { return GetItem(s::itWoBestellungen); }
    int box(UINT id) { return DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, id); }

    void fillShops()
    {
        // Entries are numbered from 1, matching the index plus 1 that download() passes on.
        // Without shops a single disabled placeholder is selected, and download() then passes shop
        // 1.
        const std::vector<std::string> shops = source_.shops();
        for (std::size_t i = 0; i < shops.size(); ++i)
            ListAddString(s::itWoShops, shops[i].c_str(), static_cast<LONG>(i + 1));
        if (shops.empty()) {
            ListAddString(s::itWoShops, Text(s::sWoNichtVorhanden).c_str(), 1);
            EnableItem(s::itWoShops, FALSE);
        }
        DlgListSetCurIndex(m_hWnd, s::itWoShops, 0);
    }

    void fillOrders()
    {
        ListViewClear(list());
        // The right is asked for once and applies to all lines of this pass. The walk also moves
        // orders_ away from the order it stood on, so later handlers have to find theirs again.
        const bool paymentData = MayShowPaymentData(mainWindow_);
        for (bool on = dbGetFirst(orders_, k::OrderDocLfdNr); on; on = dbGetNext(orders_, k::OrderDocLfdNr))
            ListViewInsertItem(list(), -1, OrderListLine(orders_, paymentData).c_str(),
                               qvx::LongField(orders_, k::OrderDocLfdNr));
    }

    void enableButtons(bool selected)
    {
        for (WORD item : {s::itWoArtikel, s::itWoMemo, s::itWoLoeschen}) EnableItem(item, selected);
        EnableItem(s::itWoErzeugen, selected && HasModuleRight(mainWindow_, kOrderRights, kRightEdit));
    }

    // The order of the first selected row, found in the order record.
    std::optional<LONG> firstSelected()
    {
        // Besides the number, callers rely on the side effect that orders_ now stands on that
        // order. The result is empty both without a selection and when the row's order is no
        // longer in the table.
        const LONG row = ListViewGetCurSel(list());
        if (row < 0) return std::nullopt;
        const LONG number = static_cast<LONG>(ListViewGetItemData(list(), static_cast<int>(row)));
        if (!findWebOrder(orders_, number)) return std::nullopt;
        return number;
    }

    void showMemoMark()
    {
        // Reads the memo from orders_ as it stands, so the order must have been found before. RTF
        // can hold markup without visible text, so the string's length would not tell whether the
        // memo is empty.
        const bool filled = !IsRTFEmpty(mainWindow_, qvx::TextField(orders_, k::OrderDocComments).c_str());
        DlgSetItemValue(m_hWnd, s::itWoMemo, QVT_TEXT, filled ? kMemoFilled : kMemoEmpty);
    }

    void listClicked()
    {
        enableButtons(ListViewGetCurSel(list()) >= 0);
        if (firstSelected()) showMemoMark();
    }

    void download(const std::optional<std::string>& single)
    {
        const int shop = DlgListGetCurIndex(m_hWnd, s::itWoShops) + 1;
        tagWUXRECORD* constants = nullptr;
        LONG lastId = 0;
        if (KtGetFKAbf(mainWindow_, &constants, FALSE) && constants)
            lastId = qvx::LongField(constants, k::FkAbfLastOrderDownloadId);
        // A single order is asked for with its number as both ends of the range; otherwise the
        // range follows the last id, which stays 0 when the constants could not be read.
        const RequestRange range = single ? RequestRange{*single, *single} : RangeAfter(lastId);
        const DownloadAnswer answer = source_.download(m_hWnd, shop, range.first, range.last);
        if (answer.cancelled) return;
        if (!answer.made) {
            box(s::sWoUnbekannterFehler);
            return;
        }
        std::optional<LONG> last;
        // The receiver runs inside read(), so its references to locals stay valid. Orders are
        // stored only for code 0, yet answers with other codes are parsed too, and a broken one is
        // reported as such before its code is looked at.
        WebOrderReader reader(
            [&](const WebOrder& order) {
                if (const std::optional<LONG> number = RunningNumber(order.orderNr)) last = number;
                StoreWebOrder(mainWindow_, m_hWnd, orders_, items_, order);
            },
            answer.code == 0);
        // Leaving here keeps the stored last id, so the next download of new orders asks for the
        // same range again.
        if (reader.read(answer.text) != 0) {
            box(s::sWoParseFehler);
            return;
        }
        if (answer.code == 2) {
            const UINT message = KeywordMessage(answer.stateText);
            if (message)
                box(message);
            else
                DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, s::sWoAndererFehler, answer.stateText.c_str());
            return;
        }
        if (answer.code != 0) return;
        // Only a download of all new orders moves the last id, and only when
        // it read one: an empty answer keeps the place of the next request.
        if (!single && last && KtGetFKAbf(mainWindow_, &constants, TRUE) && constants) {
            // The constants were fetched a second time, now with TRUE, so the pointer from before
            // the download is not relied on. When KtUpdateFKAbf fails, KtUnlockFKAbf gives the
            // lock back.
            qvx::SetLongField(constants, k::FkAbfLastOrderDownloadId, *last);
            if (!KtUpdateFKAbf(mainWindow_)) KtUnlockFKAbf(mainWindow_);
        }
        fillOrders();
        enableButtons(false);
        box(s::sWoErfolg);
    }

    void downloadOne()
    {
        DownloadOneDialog one;
        // Any ending other than IDOK sends no request. Because the number is passed on, the stored
        // last id stays untouched.
        if (!one.Open(m_hWnd, Instance(), "DownloadOne") || one.Run() != IDOK) return;
        download(one.number);
    }

    void editMemo()
    {
        if (!firstSelected()) return;
        const std::string orderNr = qvx::TextField(orders_, k::OrderDocOrderNr);
        const std::string title = qvx::LoadFormatted(Instance(), s::sWoMemoTitel, orderNr.c_str());
        if (!MemoEdit(orders_, k::OrderDocComments, title.c_str())) return;
        // The mark changes only after the update has succeeded, so it does not announce a memo
        // that was not stored.
        if (dbKeyFind(orders_, k::OrderDocLfdNr) && dbUpdate(orders_, k::OrderDocLfdNr)) showMemoMark();
    }

    void remove()
    {
        if (DLLMsgBox(Instance(), ktutils::kYesNoBox, m_hWnd, s::sWoLoeschenFrage) != IDYES) return;
        // All selected orders go in one transaction: if the third of three fails, the first two
        // come back as well, and fillOrders() puts their rows back into the list.
        bool ok = dbBeginTrans(mainWindow_) != 0;
        for (LONG row; ok && (row = ListViewGetCurSel(list())) >= 0;) {
            ok = DeleteWebOrder(orders_, items_, static_cast<LONG>(ListViewGetItemData(list(), static_cast<int>(row))));
            if (ok) ListViewDeleteItem(list(), static_cast<int>(row));
        }
        if (ok) ok = dbEndTrans(mainWindow_) != 0;
        if (!ok) {
            dbAbortTrans(mainWindow_);
            box(s::sWoNichtGeloescht);
            fillOrders();
        }
        enableButtons(false);
    }

    void showItems()
    {
        const std::optional<LONG> number = firstSelected();
        if (!number) return;
        ItemsDialog items(mainWindow_, orders_, items_, *number);
        if (items.Open(m_hWnd, Instance(), "ArtikelDetails")) items.Run();
    }

    void convert()
    {
        // Taking the numbers also clears the selection, hence the disabled buttons at the end even
        // when nothing was converted.
        const std::vector<LONG> numbers = takeSelectedOrders(list());
        if (!numbers.empty() && ConvertWebOrders(m_hWnd, numbers) > 0) fillOrders();
        enableButtons(false);
    }

    HWND mainWindow_;
    OrderSource& source_;
    tagWUXRECORD* orders_;
    tagWUXRECORD* items_;
};

}  // namespace

LONG OrderDownload(UINT)
{
    if (!AskSaveChanges(true)) return 0;
    const HWND mainWindow = MainWnd();
    // The records are declared before the dialog and so destroyed after it, which keeps the
    // dialog's plain pointers valid.
    qvx::RecordPtr orders(dbCreateOpenRecord(mainWindow, nullptr, "*OrderDoc", ktutils::kOpenReadWrite));
    qvx::RecordPtr items(dbCreateOpenRecord(mainWindow, nullptr, "*OrderPos", ktutils::kOpenReadWrite));
    if (!orders || !items) return 1;
    OrderDownloadDialog dialog(mainWindow, CurrentOrderSource(), orders.get(), items.get());
    if (dialog.Open(mainWindow, Instance(), "OrderDownload")) dialog.Run();
    return 1;
}

}  // namespace auftragdlg
