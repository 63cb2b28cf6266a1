// The suppliers of one article in a grid: one row per supplier with its
// order number, purchase price in the supplier's currency, price date,
// minimum quantity and discount. The grid is stored in one transaction when
// the user confirms; a row that cannot be stored keeps the dialog open on
// that row.
#include <string>
#include <vector>

#include "KtAbf/article_suppliers.h"
#include "KtAbf/module_instance.h"
#include "KtMain2/article_suppliers.h"
#include "KtMain2/list_support.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace ktabf {
namespace {

// The grid is addressed by the id of its supplier number column, so the same id serves as grid and
// as column in the calls below.
constexpr WORD kSupplierGrid = a::tArtLiefLiefNr;
constexpr WORD kEditSupplierRow = a::itArtLiefBearbeiten, kDeleteSupplierRow = a::itArtLiefZeileLoeschen;
constexpr int kSupplierRowRecord = 6083;
constexpr BYTE kSupplierCellReadOnly = 6, kSupplierCellDisplay = 4;

// The grid's columns and the fields of *ArtLief they show.
struct SupplierColumn {
    WORD grid;
    WORD stored;
};
// Drives the copying in both directions: stored row to grid in load and edit, grid to stored row
// in edit and store. A column missing here would be neither loaded nor saved by these loops.
constexpr SupplierColumn kSupplierColumns[] = {{a::tArtLiefLiefNr, k::ArtLiefLiefNr},       {a::tArtLiefBestellNr, k::ArtLiefBestellNr},
                               {a::tArtLiefEKPreis, k::ArtLiefEKPreis},     {a::tArtEKDatum, k::ArtEKDatum},
                               {a::tArtBestellMinStr, k::ArtBestellMinStr}, {a::tArtLiefRabatt, k::ArtLiefRabatt}};

// The state behind one open dialog, handed to the event handler as its user value. The suppliers
// record belongs to the caller; row and accounts are owned here. row is a single scratch record
// that nearly every method overwrites, so a value needed after another grid row is read must be
// copied out first.
struct SupplierGrid {
    HWND mainWindow = nullptr;
    tagWUXRECORD* suppliers = nullptr;
    std::string article;
    qvx::RecordPtr row, accounts;

    std::string text(WORD field) const { return std::string(qvx::trim(qvx::TextField(row.get(), field))); }
    // On success accounts is left on the account found, which showSupplier then reads. An empty
    // number is never found.
    bool findAccount(const std::string& number)
    {
        SetFieldValue(accounts.get(), k::PersKtoNummer, number.c_str());
        return !number.empty() && dbFind(accounts.get(), k::PersKtoNummer);
    }
    // Name and currency code of the row's supplier (empty when unknown).
    void showSupplier()
    {
        // Both display fields are written in either case, so an unknown supplier does not keep the
        // name and currency of the one before.
        const bool known = findAccount(text(a::tArtLiefLiefNr));
        SetFieldValue(row.get(), a::tmpLiefName, known ? qvx::TextField(accounts.get(), k::PersKtoName1).c_str() : "");
        SetFieldValue(row.get(), a::tmpWaehrung,
                      known ? CurrencyCode(qvx::LongField(accounts.get(), k::PersKtoDefWaehrungIdx)).c_str() : "");
    }
    void insertRow(HWND dialog, int at, bool stored)
    {
        const int r = DlgTableAddRecord(dialog, kSupplierGrid, row.get(), at);
        if (r < 0) return;
        for (WORD display : {a::tmpLiefName, a::tmpWaehrung}) DlgTableItemSetState(dialog, kSupplierGrid, r, display, kSupplierCellDisplay);
        // The supplier number is part of the stored row's key, so it is locked once stored.
        // Another supplier means another row.
        if (stored) DlgTableItemSetState(dialog, kSupplierGrid, r, a::tArtLiefLiefNr, kSupplierCellReadOnly);
    }
    // Only the price date gets a default, today; the row becomes a stored one when store finds a
    // supplier number in it.
    void addEmptyRow(HWND dialog, int at)
    {
        ClearRecord(row.get());
        tagKDATE today;
        GetCurDate(&today);
        SetFieldValue(row.get(), a::tArtEKDatum, &today);
        insertRow(dialog, at, false);
    }
    void load(HWND dialog)
    {
        SetFieldValue(suppliers, k::ArtLiefArtNr, article.c_str());
        // With an empty supplier number the search starts at the article's first row; the loop
        // ends at the first row of another article.
        SetFieldValue(suppliers, k::ArtLiefLiefNr, "");
        for (bool on = dbFindGreaterEq(suppliers, k::ArtLiefArtLief) &&
                       qvx::TextField(suppliers, k::ArtLiefArtNr) == article;
             on; on = dbGetNext(suppliers, k::ArtLiefArtLief) && qvx::TextField(suppliers, k::ArtLiefArtNr) == article) {
            ClearRecord(row.get());
            for (const SupplierColumn& c : kSupplierColumns) CopyField(row.get(), c.grid, suppliers, c.stored);
            showSupplier();
            insertRow(dialog, -1, true);
        }
        // An article without suppliers still gets one row to type into.
        if (DlgTableGetSize(dialog, kSupplierGrid) == 0) addEmptyRow(dialog, -1);
    }
    // A supplier typed into row r: known and not yet in another row.
    void supplierChanged(HWND dialog, int r)
    {
        if (DlgTableGetRecord(dialog, kSupplierGrid, row.get(), r) < 0) return;
        const std::string supplier = text(a::tArtLiefLiefNr);
        UINT refusal = 0;
        for (int other = 0; !supplier.empty() && other < DlgTableGetSize(dialog, kSupplierGrid); ++other) {
            // The other rows are read into a duplicate record, because row must keep the values of
            // row r until it is written back.
            qvx::RecordPtr line(CreateDuplicateRecord(row.get()));
            // Row r itself is skipped. Numbers are compared trimmed and without regard to case, so
            // "ab1" is refused when another row holds "AB1".
            if (other != r && line && DlgTableGetRecord(dialog, kSupplierGrid, line.get(), other) >= 0 &&
                qvx::compareNoCase(qvx::trim(qvx::TextField(line.get(), a::tArtLiefLiefNr)), supplier) == 0)
                refusal = a::sLieferantDoppelt;
        }
        // The account is looked up only when no duplicate was found, so a number gives one notice
        // at most. An emptied number is accepted and just clears name and currency.
        if (!refusal && !supplier.empty() && !findAccount(supplier)) refusal = a::sLieferantFehlt;
        if (refusal) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, refusal, supplier.c_str());
            SetFieldValue(row.get(), a::tArtLiefLiefNr, "");
        }
        // Runs after a refusal too: the number is empty by then, so name and currency are cleared
        // with it before the row goes back to the grid.
        showSupplier();
        DlgTableSetRecord(dialog, kSupplierGrid, row.get(), r);
        if (refusal) DlgTableItemSetFocus(dialog, kSupplierGrid, WORD(r), a::tArtLiefLiefNr);
    }
    void chooseSupplier(HWND dialog, int r)
    {
        if (DlgTableGetRecord(dialog, kSupplierGrid, row.get(), r) < 0) return;
        qvx::RecordPtr chosen(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktmain2::kOpenRead));
        // Any result other than 1 ends here and leaves the grid as it was.
        if (!chosen || BrowsePersKto(mainWindow, chosen.get(), text(a::tArtLiefLiefNr).c_str(), 'K') != 1) return;
        SetFieldValue(row.get(), a::tArtLiefLiefNr, qvx::TextField(chosen.get(), k::PersKtoNummer).c_str());
        supplierChanged(dialog, r);
    }
    // Takes the row out of the grid only. The stored row goes when store no longer finds its
    // supplier in the grid, so leaving the dialog without OK keeps it.
    void deleteRow(HWND dialog)
    {
        DlgTableDelIndex(dialog, kSupplierGrid, DlgTableGetCurIndex(dialog, kSupplierGrid));
        if (DlgTableGetSize(dialog, kSupplierGrid) == 0) addEmptyRow(dialog, -1);
    }
    // The order data of the current row, which must be stored already: the
    // row's values as the grid shows them, stored by the detail dialog and
    // shown again as stored.
    void edit(HWND dialog)
    {
        const int r = DlgTableGetCurIndex(dialog, kSupplierGrid);
        if (r < 0 || DlgTableGetRecord(dialog, kSupplierGrid, row.get(), r) < 0) return;
        const std::string supplier = text(a::tArtLiefLiefNr);
        SetFieldValue(suppliers, k::ArtLiefArtNr, article.c_str());
        SetFieldValue(suppliers, k::ArtLiefLiefNr, supplier.c_str());
        // The search also loads the stored row, so fields without a grid column keep their stored
        // values when the grid's values are laid over them.
        if (supplier.empty() || !dbFind(suppliers, k::ArtLiefArtLief)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, a::sErstSpeichern);
            return;
        }
        for (const SupplierColumn& c : kSupplierColumns) CopyField(suppliers, c.stored, row.get(), c.grid);
        // Written again after the copy, so that the key holds the trimmed number the row was found
        // by.
        SetFieldValue(suppliers, k::ArtLiefLiefNr, supplier.c_str());
        if (!ktmain2::EditOrderData(mainWindow, dialog, suppliers)) return;
        // Brings back what the detail dialog changed; otherwise a later store would write the old
        // grid values over it.
        for (const SupplierColumn& c : kSupplierColumns) CopyField(row.get(), c.grid, suppliers, c.stored);
        DlgTableSetRecord(dialog, kSupplierGrid, row.get(), r);
    }
    // The first row whose order number the supplier keeps for another
    // article (after the notice), or -1.
    int usedOrderNumber(HWND dialog)
    {
        qvx::RecordPtr check(CreateDuplicateRecord(suppliers));
        for (int r = 0; check && r < DlgTableGetSize(dialog, kSupplierGrid); ++r) {
            // Rows without a supplier are passed over, as store does not save them either.
            if (DlgTableGetRecord(dialog, kSupplierGrid, row.get(), r) < 0 || text(a::tArtLiefLiefNr).empty()) continue;
            // Cleared for each row, so that the check sees only the article, supplier and order
            // number set here.
            ClearRecord(check.get());
            SetFieldValue(check.get(), k::ArtLiefArtNr, article.c_str());
            SetFieldValue(check.get(), k::ArtLiefLiefNr, text(a::tArtLiefLiefNr).c_str());
            SetFieldValue(check.get(), k::ArtLiefBestellNr, text(a::tArtLiefBestellNr).c_str());
            if (ExistArtLiefBestNr(mainWindow, check.get(), FALSE)) return r;
        }
        return -1;
    }
    // Stores the grid: rows of suppliers no longer in it are deleted, the
    // others updated or added. The index of the row that failed, or -1.
    int store(HWND dialog)
    {
        std::vector<std::string> kept;
        // Empty numbers are collected too, because the second pass uses the index in kept as the
        // grid row.
        for (int r = 0; r < DlgTableGetSize(dialog, kSupplierGrid); ++r)
            if (DlgTableGetRecord(dialog, kSupplierGrid, row.get(), r) >= 0) kept.push_back(text(a::tArtLiefLiefNr));
        SetFieldValue(suppliers, k::ArtLiefArtNr, article.c_str());
        SetFieldValue(suppliers, k::ArtLiefLiefNr, "");
        for (bool on = dbFindGreaterEq(suppliers, k::ArtLiefArtLief); on;) {
            if (qvx::TextField(suppliers, k::ArtLiefArtNr) != article) break;
            bool inGrid = false;
            for (const std::string& s : kept)
                inGrid = inGrid || qvx::compareNoCase(s, qvx::TextField(suppliers, k::ArtLiefLiefNr)) == 0;
            if (inGrid) {
                on = dbGetNext(suppliers, k::ArtLiefArtLief);
            } else {
                // A deleted supplier has no grid row to point at, so the failure is reported as
                // row 0; any value from 0 up makes confirm abort.
                if (!dbDeleteCurr(suppliers, k::ArtLiefArtLief)) return 0;
                // The current row is gone, so the walk goes on by a new search instead of a step
                // from it.
                on = dbFindGreaterEq(suppliers, k::ArtLiefArtLief);
            }
        }
        for (int r = 0; r < int(kept.size()); ++r) {
            if (kept[size_t(r)].empty() || DlgTableGetRecord(dialog, kSupplierGrid, row.get(), r) < 0) continue;
            SetFieldValue(suppliers, k::ArtLiefArtNr, article.c_str());
            SetFieldValue(suppliers, k::ArtLiefLiefNr, kept[size_t(r)].c_str());
            // Decides between update and insert. When found, the record holds the whole stored
            // row, so the update keeps the fields the grid does not show.
            const bool exists = dbFind(suppliers, k::ArtLiefArtLief) != 0;
            if (!exists) {
                // Without this a new row would inherit values from the row handled before it. The
                // article number has to be set again, as it is not among the grid columns.
                ClearRecord(suppliers);
                SetFieldValue(suppliers, k::ArtLiefArtNr, article.c_str());
            }
            for (const SupplierColumn& c : kSupplierColumns) CopyField(suppliers, c.stored, row.get(), c.grid);
            // The copy above also wrote the number as typed; this puts the trimmed one back into
            // the key.
            SetFieldValue(suppliers, k::ArtLiefLiefNr, kept[size_t(r)].c_str());
            // The minimum quantity is stored twice, as the text typed and as a number. The number
            // is derived here so that the two agree.
            const tagCY minimum = ktmain2::MinQuantityValue(qvx::TextField(row.get(), a::tArtBestellMinStr));
            SetFieldValue(suppliers, k::ArtBestellMinimum, &minimum);
            const bool stored = exists ? dbUpdate(suppliers, k::ArtLiefArtLief) : dbStore(suppliers, k::ArtLiefArtLief);
            if (!stored) return r;
        }
        return -1;
    }
    // OK: the grid stored in one transaction; a row that cannot be stored
    // gets the focus and the dialog stays.
    bool confirm(HWND dialog)
    {
        // Checked before the transaction begins, so that none is open while the notice waits for
        // the user.
        int failed = usedOrderNumber(dialog);
        if (failed < 0 && dbBeginTrans(mainWindow)) {
            failed = store(dialog);
            if (failed < 0 && dbEndTrans(mainWindow)) return true;
            // Reached after a failed row as well as after a failed commit.
            dbAbortTrans(mainWindow);
        }
        // A negative index here means that the transaction itself failed, not a certain row; the
        // focus then goes to the first row.
        DlgTableItemSetFocus(dialog, kSupplierGrid, failed < 0 ? 0 : failed, a::tArtLiefLiefNr);
        return false;
    }
};

// Passes the dialog's events on to the grid object given as user value. Only events on the
// supplier number column with a valid row lead to a lookup or a check.
int supplierGridEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto& g = *reinterpret_cast<SupplierGrid*>(user);
    if (event == DLGEVENT_EXIT && p->nRow >= 0 && p->bChanged && p->nItemID == a::tArtLiefLiefNr) {
        g.supplierChanged(p->hDlg, p->nRow);
        return 0;
    }
    if (event == DLGEVENT_LOOKUP && p->nRow >= 0 && p->nItemID == a::tArtLiefLiefNr) {
        g.chooseSupplier(p->hDlg, p->nRow);
        return 1;
    }
    if (event == DLGEVENT_TABLENEWROW) {
        const int r = DlgTableGetCurIndex(p->hDlg, kSupplierGrid);
        // A new row is added only below a row that has a supplier, so empty rows do not pile up.
        // The event counts as handled either way.
        if (r >= 0 && DlgTableGetRecord(p->hDlg, kSupplierGrid, g.row.get(), r) >= 0 && !g.text(a::tArtLiefLiefNr).empty()) {
            g.addEmptyRow(p->hDlg, r + 1);
            DlgTableItemSetFocus(p->hDlg, kSupplierGrid, WORD(r + 1), a::tArtLiefLiefNr);
        }
        return 1;
    }
    // The result is turned round: 1 keeps the dialog open after a failed store, 0 lets OK go
    // through.
    if (event == DLGEVENT_OK) return g.confirm(p->hDlg) ? 0 : 1;
    if (event != DLGEVENT_CLICK) return 0;
    if (p->nItemID == kDeleteSupplierRow) g.deleteRow(p->hDlg);
    else if (p->nItemID == kEditSupplierRow) g.edit(p->hDlg);
    else return 0;
    return 1;
}

}  // namespace
}  // namespace ktabf

// Shows the grid for the article in the record and returns 1 only when an editable grid was stored
// by OK. Cancelling, a read-only call and a failure to open all give 0. The suppliers record
// serves as working record, so its contents change even when nothing is stored.
LONG PromptArtLieferanten(HWND mainWindow, tagWUXRECORD* suppliers, tagWUXRECORD* article, LONG editable)
{
    using namespace ktabf;
    if (!suppliers || !article) return 0;
    // Lives on the stack while the dialog holds its address, so the dialog must be closed before
    // this function returns.
    SupplierGrid g;
    g.mainWindow = mainWindow;
    g.suppliers = suppliers;
    g.article = qvx::TextField(article, k::ArtNr);
    g.row.reset(CreateRecord(mainWindow, Instance(), kSupplierRowRecord));
    g.accounts.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktmain2::kOpenRead));
    // The dialog opens only when both records exist, because the methods use them without
    // checking.
    HWND dialog =
        g.row && g.accounts ? DlgOpen(mainWindow, Instance(), "ArtLieferant", reinterpret_cast<LPARAM>(&g)) : nullptr;
    if (!dialog) return 0;
    if (!editable) {
        DlgItemShow(dialog, IDOK, FALSE);
        DlgItemShow(dialog, kDeleteSupplierRow, FALSE);
    }
    DlgSetCaption(dialog, (Text(a::sLieferantenTitel) + g.article).c_str());
    // The grid is filled before the event handler is attached, and load leaves at least one row
    // for the focus set next.
    g.load(dialog);
    DlgTableItemSetFocus(dialog, kSupplierGrid, 0, a::tArtLiefBestellNr);
    DlgOnEvent(dialog, 0,
               DLGEVENT_EXIT | DLGEVENT_LOOKUP | DLGEVENT_CLICK | DLGEVENT_TABLENEWROW | (editable ? DLGEVENT_OK : 0),
               supplierGridEvent);
    const LONG result = DlgDo(dialog);
    DlgClose(dialog);
    return result == IDOK && editable ? 1 : 0;
}
