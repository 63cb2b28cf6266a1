// The commands of the purchasing document window (command ids of Zudi,
// module 13): new, load, save, delete and print a document, the editing
// commands, the clipboard and renumbering. Each checks the user's right
// itself; the menus only mirror the rights.
#include <algorithm>
#include <string>
#include <vector>

#include "BestellDialog/doc_window.h"
#include "BestellLib/consistency_check.h"
#include "BestellLib/document_deletion.h"
#include "BestellLib/inventory.h"
#include "BestellLib/movement_data_deletion.h"
#include "BestellLib/order_proposal.h"
#include "BestellLib/posting.h"
#include "BestellLib/purchase_browse.h"
#include "BestellLib/purchase_print.h"
#include "BestellLib/purchase_records.h"
#include "KtMain1/text_blocks.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/context.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "db/transaction_level.h"
#include "dlg/dlg.h"
#include "host/text_services.h"
#include "host/window_services.h"
#include "ids/BestellDialog.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "ids/Zudi.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace bestelldlg {

namespace c = ids::Zudi;
namespace k = ids::KtrWin;
namespace l = ids::BestellLib;
namespace s = ids::BestellDialog;
namespace kind = bestelllib::doc_kind;
namespace ptype = bestelllib::pos_type;
using qvx::LongField;
using qvx::MoneyField;
using qvx::SetLongField;
using qvx::SetMoneyField;
using qvx::TextField;

namespace {

HWND dialog() { return Win().mainDlg; }

void focusCell(WORD item, int row, WORD field)
{
    // Does nothing while the dialog handle is null, so callers can set the focus without checking
    // first.
    if (dialog()) DlgTableItemSetFocus(dialog(), item, row, field);
}

void focusLastRow()
{
    // Rows count from zero, so the last one is rows - 1. An empty table leaves the focus where it
    // is.
    const int rows = RowCount();
    if (rows > 0) focusCell(kItemPositions, rows - 1, k::BestPosNr);
}

// The kind a command of the "new" menu starts.
LONG kindOfNew(UINT id)
{
    // Ids without a case, the plain order command among them, start a purchase order. DateiNeu
    // first replaces 0 and cmdDateiNeu by the default command, so neither lands here as such.
    switch (id) {
    case c::cmdDateiNeu_Preisanfrage: return kind::kPreisanfrage;
    case c::cmdDateiNeu_Lagerzugang: return kind::kWareneingang;
    case c::cmdDateiNeu_Inventur: return kind::kInventur;
    default: return kind::kBestellung;
    }
}

// The command of the default kind of the order-processing constants.
UINT defaultNewCommand()
{
    tagWUXRECORD* constants = nullptr;
    // Starts at 1, which gives a purchase order, so the default still holds when the constants
    // cannot be read. 0 picks the price inquiry, 2 the goods receipt and every other value the
    // order.
    LONG standard = 1;
    if (KtGetFKAbf(MainWnd(), &constants, FALSE) && constants) standard = LongField(constants, k::FKAbfBestDefault);
    if (standard == 0) return c::cmdDateiNeu_Preisanfrage;
    if (standard == 2) return c::cmdDateiNeu_Lagerzugang;
    return c::cmdDateiNeu_Bestellung;
}

// The user chooses a supplier; 1 chosen, 0 cancelled, -1 the table cannot
// be opened (after the error box).
int chooseSupplier(qvx::RecordPtr* supplier)
{
    // The caller owns the opened record through the pointer it passes in. It is filled even when
    // the user cancels, so callers must go by the result and not by whether the pointer is set.
    supplier->reset(dbCreateOpenRecord(MainWnd(), nullptr, "*sPersKto", 3));
    if (!*supplier) {
        DLLErrBox(Instance(), 486, "MainDlg", "BestellDialog", kErrorBox, MainWnd(), s::sLieferantendatei);
        return -1;
    }
    return BrowsePersKto(MainWnd(), supplier->get(), "", 'K') ? 1 : 0;
}

// The kind's text as the document line shows it, and the number that
// names the document in the status line.
std::string kindText(LONG docKind)
{
    // Indexed directly by the document kind, so the order of the texts must follow the values of
    // the kind constants. A kind outside 0 to 4 gives an empty text.
    static const char* const kTexts[] = {"Bestellung", "Wareneingang", "Inventur", "Inventurseite", "Preisanfrage"};
    return docKind >= 0 && docKind < 5 ? kTexts[docKind] : "";
}
std::string numberText()
{
    // Orders and price inquiries are named by BestDocErfNr, the other kinds by BestDocLSNr.
    const LONG t = LongField(DocRec(), k::BestDocType);
    return TextField(DocRec(), t == kind::kBestellung || t == kind::kPreisanfrage ? k::BestDocErfNr : k::BestDocLSNr);
}

void status(UINT id)
{
    // The text behind the id is a format that takes the kind text first and the number second.
    // Both are read from the document record at this moment, so the header must already be the one
    // the message is about.
    StatusSetText(
        MainWnd(), 0,
        qvx::FormatText(Text(id).c_str(), kindText(LongField(DocRec(), k::BestDocType)).c_str(), numberText().c_str())
            .c_str());
}

// The text-module button of the text editor: the text-module list.
BOOL chooseTextBlock(HWND, char** insert, void*) { return BrowseTbs(MainWnd(), insert, nullptr) && *insert; }

bool tableEmpty()
{
    // A new document starts with one blank row, so a single empty row counts as no positions too.
    const int rows = RowCount();
    return rows == 0 || (rows == 1 && IsRowEmpty(0));
}

// The document after a failed load: a new one of the default kind.
LONG newAfterFailure()
{
    // DateiNeu(0) asks for neither a right nor a supplier, so this way out cannot be refused or
    // cancelled. The 1 tells the caller of TakeListedDocument that the command has been dealt
    // with.
    Win().canPrint = false;
    DateiNeu(0);
    return 1;
}

// The flags and layout once a document was loaded or derived.
void shownLoaded(LONG docKind, bool derived)
{
    DocWindow& w = Win();
    ShowDocCurrency(w.mainDlg, DocRec());
    w.canPrint = true;
    w.currentDocType = docKind;
    // A derived document exists only in the window: it cannot be deleted and counts as changed. A
    // loaded one is saved and can be deleted, except an order whose BestDocOptGeliefert is set.
    // With that flag at 1 an order gives canDelete false, while a goods receipt gives true.
    if (derived) {
        w.canDelete = false;
        MarkChanged();
    } else {
        w.isSaved = true;
        w.canDelete = docKind != kind::kBestellung || !LongField(DocRec(), k::BestDocOptGeliefert);
    }
    LayoutForKind(docKind);
    RaiseCustomEvent();
}

// A purchase order made and stored by a generation (from a sales order, from
// the order proposal), its header in the document record: shown as stored.
void showMadeOrder()
{
    DocWindow& w = Win();
    // The header goes into the window before the recalculation and the row change, so both work on
    // the new order and not on the document shown before.
    PushDocument();
    RecalcDoc(w.mainDlg, 0);
    // Clears the row index left from the previous document before OnRowChanged runs for the new
    // table.
    w.currentRow = -1;
    OnRowChanged(w.mainDlg);
    focusLastRow();
    // The order is already stored for its supplier, so the supplier number is locked here as it is
    // for a loaded document.
    DlgTableItemSetState(w.mainDlg, kItemHeader, 0, k::BestDocLiefNr, kStateReadOnly);
    ShowDocCurrency(w.mainDlg, DocRec());
    w.currentDocType = kind::kBestellung;
    w.canDelete = w.isSaved = w.canPrint = true;
    LayoutForKind(kind::kBestellung);
    RaiseCustomEvent();
    focusCell(kItemHeader, 0, k::BestDocDatum);
}

// An inventory page chosen from the list of count pages into the window,
// its lines as rows. 0 in every case (the command is done).
LONG loadInventoryPage()
{
    DocWindow& w = Win();
    tagWUXRECORD* pages = w.pageRec.get();
    tagWUXRECORD* lines = w.pageLineRec.get();
    // Missing records or a cancelled list end the command before anything in the window has
    // changed.
    if (!pages || !lines || !BrowseSeitenInventur(w.mainWnd, pages)) return 0;
    // Kept in the window state because StoreInvSeite is given this number later, when the page is
    // saved or finally printed.
    w.inventoryPageNo = LongField(pages, l::SInvSeitNr);
    if (!dbOpenRecord(lines, 3)) return 0;
    ShowDocCurrency(w.mainDlg, DocRec());
    w.canDelete = w.isSaved = w.canPrint = true;
    w.currentDocType = kind::kInventurseite;
    LayoutForKind(kind::kInventurseite);
    DlgTableClear(w.mainDlg, kItemPositions);
    qvx::RecordPtr work = NewPosRecord();
    ClearRecord(lines);
    SetLongField(lines, l::SPInvSeitNr, w.inventoryPageNo);
    for (BOOL on = dbFindGreaterEq(lines, l::Read); on && LongField(lines, l::SPInvSeitNr) == w.inventoryPageNo;
         on = dbGetNext(lines, l::Read)) {
        // One work record serves all lines, so it is emptied each time to keep values of the
        // previous line out of the next row.
        ClearRecord(work.get());
        PosFromInventoryPage(work.get(), lines);
        SetFieldValue(work.get(), k::BestPosNr, TextField(lines, l::SPInvNr).c_str());
        const int row = DlgTableAddRecord(w.mainDlg, kItemPositions, work.get(), -1);
        // A line the table does not accept is passed over, because the two calls below need a
        // valid row index.
        if (row < 0) continue;
        SetRowCellStates(w.mainDlg, row, work.get(), kind::kInventurseite, 1, 0);
        ShowRowFormats(w.mainDlg, row);
    }
    dbCloseRecord(lines);
    tagWUXRECORD* d = DocRec();
    // A count page has no purchase header of its own to load, so one is built from the page
    // record. The old header is cleared first so that no supplier or option of the previous
    // document stays.
    ClearRecord(d);
    SetLongField(d, k::BestDocID, w.inventoryPageNo);
    const tagKDATE date = qvx::FieldValue<tagKDATE>(pages, l::SInvDatum);
    SetFieldValue(d, k::BestDocDatum, &date);
    SetFieldValue(d, k::BestDocLSNr, TextField(pages, l::SInvDurch).c_str());
    SetFieldValue(d, k::BestDocErfNr, std::to_string(w.inventoryPageNo).c_str());
    SetLongField(d, k::BestDocType, kind::kInventurseite);
    PushDocument();
    focusCell(kItemHeader, 0, k::BestDocDatum);
    RaiseCustomEvent();
    return 0;
}

}  // namespace

LONG TakeListedDocument(tagWUXRECORD* chosen, LONG docKind, bool derive, bool fullList)
{
    DocWindow& w = Win();
    // True only for a document copied from the full list into a new order or inquiry. Such a copy
    // may go to another supplier. An order derived from an inquiry, or a receipt from an order,
    // comes with fullList false and keeps its supplier.
    const bool copy = derive && fullList && (docKind == kind::kBestellung || docKind == kind::kPreisanfrage);
    if (copy) {
        qvx::RecordPtr supplier;
        // Cancelling the supplier list, or failing to open it, returns before the window or the
        // document record is touched.
        if (chooseSupplier(&supplier) != 1) return 0;
        SetDocLieferant(chosen, supplier.get());
    }
    // The target kind replaces the stored one before loading, so an order taken as the base of a
    // goods receipt is already treated as a receipt.
    SetLongField(chosen, k::BestDocType, docKind);
    CopyRecord(DocRec(), chosen);
    if (!LoadDocPositions(w.mainDlg, chosen, docKind, derive)) return newAfterFailure();
    // Copied again after loading, so that whatever LoadDocPositions changed in the chosen header
    // also reaches the window.
    CopyRecord(DocRec(), chosen);
    PushDocument();
    // Only a copied order is priced anew for the chosen supplier; a copied inquiry keeps its
    // position prices. This must come before RecalcDoc, which would otherwise add up the old
    // prices.
    if (copy && docKind == kind::kBestellung) RepriceForSupplier(TextField(DocRec(), k::BestDocLiefNr).c_str(), 1);
    RecalcDoc(w.mainDlg, 0);
    w.currentRow = -1;
    OnRowChanged(w.mainDlg);
    // An order made from a price inquiry puts the cursor on the price of its first row. The other
    // cases go to the last row.
    if (derive && !fullList && docKind == kind::kBestellung && RowCount() > 0)
        focusCell(kItemPositions, 0, k::BestPosEPreis);
    else
        focusLastRow();
    // The supplier is locked for loaded documents and for goods receipts, derived ones included.
    // Derived orders and inquiries leave it open.
    if (!derive || docKind == kind::kWareneingang)
        DlgTableItemSetState(w.mainDlg, kItemHeader, 0, k::BestDocLiefNr, kStateReadOnly);
    shownLoaded(docKind, derive);
    return 1;
}

// ------------------------------------------------------------- documents

LONG DateiNeu(UINT id)
{
    DocWindow& w = Win();
    if (!w.mainDlg) return 0;
    // Must be taken before id is replaced below. An id of 0 marks a call from within the program,
    // which skips the right check and the supplier list and starts a blank document of the default
    // kind.
    const bool fromMenu = id != 0;
    if (id == 0 || id == c::cmdDateiNeu) id = defaultNewCommand();
    const LONG docKind = kindOfNew(id);
    if (fromMenu && !MayUse(RightForKind(docKind))) return 1;
    tagWUXRECORD* d = DocRec();
    if (docKind != kind::kInventur) {
        if (fromMenu) {
            qvx::RecordPtr supplier;
            const int chosen = chooseSupplier(&supplier);
            // A supplier table that cannot be opened returns 0 and a cancelled choice returns 1.
            // Both leave before ClearRecord, so the current document stays as it is.
            if (chosen < 0) return 0;
            if (chosen == 0) return 1;
            ClearRecord(d);
            SetDocLieferant(d, supplier.get());
        } else {
            ClearRecord(d);
            // Without a supplier there is nothing to take a currency from, so the ledger currency
            // is used. If it cannot be read, the field stays as cleared.
            LONG currency = 0;
            if (FibuGetInfo(w.mainWnd, 0, ktutils::kInfoLedgerCurrency, &currency))
                SetLongField(d, k::BestDocWaehrungIdx, currency);
        }
    } else {
        ClearRecord(d);
    }
    SetLongField(d, k::BestDocType, docKind);
    const tagKDATE date = DefaultDocDate();
    SetFieldValue(d, k::BestDocDatum, &date);
    // Orders and inquiries show the text for "new" in place of a number until they have one.
    if (docKind == kind::kBestellung || docKind == kind::kPreisanfrage)
        SetFieldValue(d, k::BestDocErfNr, Text(s::sNeu).c_str());
    // For receipts and inventories the document date is also the delivery date, and the calendar
    // week is worked out from that same date.
    if (docKind == kind::kWareneingang || docKind == kind::kInventur) {
        SetFieldValue(d, k::BestDocErfNr, "");
        SetFieldValue(d, k::BestDocLiefDatum, &date);
        KALWOCHE week = DateToKW(&date);
        SetFieldValue(d, k::BestDocLiefKW, &week);
    }
    SetFieldValue(d, k::BestDocAenderDatum, &date);
    tagWUXRECORD* constants = nullptr;
    if (KtGetFKAbf(w.mainWnd, &constants, FALSE) && constants)
        SetLongField(d, k::BestDocOptMitLangtext, LongField(constants, k::FKAbfOptBestLangtext));
    DlgTableClear(w.mainDlg, kItemPositions);
    for (int pane = 0; pane < 3; ++pane) StatusSetText(w.mainWnd, pane, "");
    if (docKind == kind::kInventur) {
        qvx::RecordPtr list(CreateRecord(w.mainWnd, nullptr, "*Inventur"));
        bool any = false;
        // The inventory table is opened only to see whether it holds at least one record, and is
        // closed again at once. A table that cannot be opened counts as holding none.
        if (w.inventoryRec && dbOpenRecord(w.inventoryRec.get(), 3)) {
            any = dbGetFirst(w.inventoryRec.get(), l::InvErfassung) != FALSE;
            dbCloseRecord(w.inventoryRec.get());
        }
        if (!any) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sKeineInventur);
            w.currentDocType = kind::kWareneingang;
            w.canPrint = false;
            // The nested call cannot come back to this branch, since the default command is an
            // inquiry, a receipt or an order and never an inventory.
            DateiNeu(0);
            return 0;
        }
        // An inventory has no supplier, so its number and short name are hidden, and the position
        // type cannot be changed.
        DlgTableItemSetState(w.mainDlg, kItemHeader, 0, k::BestDocLiefNr, kStateHidden);
        DlgTableItemSetState(w.mainDlg, kItemHeader, 0, k::BestDocKurzbez, kStateHidden);
        DlgTableItemSetState(w.mainDlg, kItemPositions, 0, k::BestPosType, kStateReadOnly);
    } else {
        // Swiss clients start with BestDocOptInclusive set. As this changes the header record, it
        // has to come before PushDocument.
        if (KtGetLand(w.mainWnd) == ktutils::kSchweiz) SetLongField(d, k::BestDocOptInclusive, 1);
        // The states are set explicitly because the previous document may have left them
        // different: an inventory hides these cells and a loaded document locks the supplier
        // number.
        DlgTableItemSetState(w.mainDlg, kItemHeader, 0, k::BestDocLiefNr, kStateStop);
        DlgTableItemSetState(w.mainDlg, kItemHeader, 0, k::BestDocKurzbez, kStateShortName);
        DlgTableItemSetState(w.mainDlg, kItemPositions, 0, k::BestPosType,
                             docKind == kind::kWareneingang ? kStateReadOnly : kStateStop);
    }
    PushDocument();
    ShowDocCurrency(w.mainDlg, d);
    w.canDelete = false;
    w.canPrint = false;
    w.currentDocType = docKind;
    MarkChanged();
    LayoutForKind(docKind);
    RaiseCustomEvent();
    w.currentRow = -1;
    const bool hasSupplier = !TextField(d, k::BestDocLiefNr).empty();
    // The cursor goes where input starts. An order or inquiry with a supplier gets its first row
    // at once; without one the supplier number has to be entered first, so no row is inserted.
    if (docKind == kind::kBestellung || docKind == kind::kPreisanfrage) {
        if (hasSupplier) {
            const int row = InsertPosition(-1);
            if (row >= 0) focusCell(kItemPositions, row, k::BestPosType);
        } else {
            focusCell(kItemHeader, 0, k::BestDocLiefNr);
        }
    } else if (docKind == kind::kWareneingang) {
        DlgItemEnable(w.mainDlg, kItemDeliveryNote, TRUE);
        if (TextField(d, k::BestDocLSNr).empty()) focusCell(kItemDeliveryNote, 0, k::BestDocLSNr);
    } else {
        const int row = InsertPosition(-1);
        if (row >= 0) focusCell(kItemPositions, row, k::BestPosMengeStr);
    }
    return 1;
}

LONG DateiLaden(UINT id)
{
    DocWindow& w = Win();
    if (!w.mainDlg) return 0;
    if (id == c::cmdDateiLaden_Auftrag) {
        // The right is checked before the question about saving, so a user without it is not asked
        // to save for nothing. The other branches keep the same order.
        if (!MayUse(kRightOrder) || !QuerySave(true)) return 0;
        if (!OrderFromSalesDlg(w.mainWnd, DocRec())) return 0;
        showMadeOrder();
        return 1;
    }
    if (id == c::cmdDateiLaden_Bestellvorschlag) {
        if (!MayUse(kRightOrder) || !QuerySave(true)) return 0;
        qvx::RecordPtr made(CreateRecord(w.mainWnd, nullptr, "*BestDok"));
        LONG single = 0;
        if (!made) return 0;
        MakeBestellung(w.mainWnd, made.get(), &single);
        // Only a result of exactly 1 leaves one order to show. With any other value the window
        // keeps its present document.
        if (single != 1) return 0;
        // The one order made is shown as stored.
        if (!LoadDocPositions(w.mainDlg, made.get(), kind::kBestellung, false)) {
            newAfterFailure();
            return 0;
        }
        CopyRecord(DocRec(), made.get());
        showMadeOrder();
        return 0;
    }
    if (id == c::cmdDateiLaden_InvSeite) {
        if (!MayUse(kRightInventory) || !QuerySave(true)) return 0;
        return loadInventoryPage();
    }
    // The document list: to load a document, to take an order as the base
    // of a goods receipt or a price inquiry as the base of an order.
    LONG docKind = kind::kBestellung;
    // The list runs in two modes. TRUE is the ordinary load, from which documents can also be
    // copied. FALSE is set by the two commands that look for a base document, and
    // TakeListedDocument uses the same value to tell a copy from a follow-on document.
    BOOL fullList = TRUE;
    if (id == c::cmdDateiLaden_BestAusPreisAnfrage) {
        if (!MayUse(kRightOrder)) return 0;
        fullList = FALSE;
    } else if (id == c::cmdDateiLaden_Lager) {
        if (!MayUse(kRightReceipt)) return 0;
        docKind = kind::kWareneingang;
        fullList = FALSE;
        DlgItemEnable(w.mainDlg, kItemDeliveryNote, TRUE);
    }
    if (!QuerySave(true)) return 0;
    qvx::RecordPtr chosen = bestelllib::OpenDocuments(w.mainWnd, 3);
    if (!chosen) return 1;
    LONG derive = 0;
    // docKind and derive go in by address and may come back changed, so from here on the kind
    // returned by the list counts and not the one the command started with.
    if (!BrowseBestellung(w.mainWnd, chosen.get(), nullptr, &docKind, &derive, fullList)) return 1;
    // The list checked the right of the kind it hands back; the window
    // checks it again for what it is about to do.
    if (!MayUse(RightForKind(docKind))) return 1;
    // For a follow-on document the header cell gets the new kind before loading. A receipt command
    // with derive 1 and fullList FALSE comes through here; an order copied from the full list does
    // not.
    if (derive && !(fullList && (docKind == kind::kBestellung || docKind == kind::kPreisanfrage)))
        DlgTableItemSetValue(w.mainDlg, kItemHeader, 0, k::BestDocType, QVT_LONG, &docKind);
    return TakeListedDocument(chosen.get(), docKind, derive != 0, fullList != FALSE) ? 1 : 0;
}

LONG DateiSpeichern(UINT)
{
    DocWindow& w = Win();
    if (!w.mainDlg || !w.docRec) return 0;
    if (!MayUse(RightForKind(w.currentDocType))) return 0;
    // A copy of the header as it was before storing. If StoreDoc fails it is put back and shown
    // again, so a half-finished store leaves no changed header values in the window.
    qvx::RecordPtr before(CreateRecord(w.mainWnd, nullptr, "*BestDok"));
    CopyRecord(before.get(), DocRec());
    const LONG t = w.currentDocType;
    // Inventories and count pages have their own store functions. Once stored, they make room for
    // a new default document, while other kinds stay in the window. If storing fails, the window
    // is left as it is.
    if (t == kind::kInventur || t == kind::kInventurseite) {
        const LONG ok = t == kind::kInventur ? StoreInventur() : StoreInvSeite(w.inventoryPageNo);
        if (!ok) return 0;
        w.canPrint = false;
        DateiNeu(0);
        return 1;
    }
    if (!StoreDoc()) {
        CopyRecord(DocRec(), before.get());
        PushDocument();
        return 0;
    }
    // Shows the header as StoreDoc left it in the record.
    PushDocument();
    w.canDelete = w.isSaved = w.canPrint = true;
    RaiseCustomEvent();
    focusLastRow();
    return 1;
}

LONG DateiLoeschen(UINT)
{
    DocWindow& w = Win();
    // An id of 0 means the document was not stored, so there is nothing to delete.
    if (!w.docRec || LongField(DocRec(), k::BestDocID) == 0) return 1;
    if (!MayUse(RightForKind(LongField(DocRec(), k::BestDocType)))) return 1;
    // The document is read again by its id into a record of its own, so the deletion works on what
    // is stored and not on unsaved input in the window.
    qvx::RecordPtr stored = bestelllib::OpenDocuments(w.mainWnd, 1);
    if (!stored || !bestelllib::FindDocument(stored.get(), LongField(DocRec(), k::BestDocID))) return 1;
    // Only a completed deletion empties the window; otherwise the document stays on show.
    if (bestelllib::DeleteDocument(w.mainWnd, stored.get())) {
        w.canPrint = false;
        DateiNeu(0);
    }
    return 1;
}

namespace {

// The final print of a stored purchase order, goods receipt or inquiry:
// stored, printed, marked printed and (a receipt) posted. The mark and the
// posting follow only when the output was produced; each is written whole
// or not at all.
LONG finalPrint(bool silent)
{
    DocWindow& w = Win();
    status(s::sStatusSpeichern);
    // Storing comes first, so the printout matches the stored document. If it fails, nothing is
    // printed.
    if (!StoreDoc()) {
        StatusSetText(w.mainWnd, 0, "");
        return 0;
    }
    PushDocument();
    w.canDelete = w.isSaved = w.canPrint = true;
    RaiseCustomEvent();
    status(s::sStatusDrucken);
    // Without output the document stays stored and in the window, so printing can simply be
    // started again.
    if (!PrintBestellung(w.mainWnd, DocRec(), FALSE, silent ? TRUE : FALSE)) {
        StatusSetText(w.mainWnd, 0, "");
        return 1;
    }
    // The printed mark and a receipt's posting are one write: a posting that
    // fails leaves the receipt stored, neither marked nor posted, to be
    // printed again.
    qvx::RecordPtr stored = bestelllib::OpenDocuments(w.mainWnd, 1);
    // Read before the transaction because it decides both the status text and whether the posting
    // step runs.
    const bool receipt = LongField(DocRec(), k::BestDocType) == kind::kWareneingang;
    if (receipt)
        StatusSetText(
            w.mainWnd, 0,
            qvx::FormatText(Text(s::sLieferscheinVerarbeitet).c_str(), "", TextField(DocRec(), k::BestDocLSNr).c_str())
                .c_str());
    // The steps run in order and a false from one of them makes the whole transaction fail. If the
    // record could not be opened, the transaction is not started at all.
    const bool done = stored && qvx::InTransactionLevel(w.mainWnd, [&] {
                          if (!bestelllib::FindDocument(stored.get(), LongField(DocRec(), k::BestDocID))) return false;
                          SetLongField(stored.get(), k::BestDocOptGedruckt, 1);
                          if (bestelllib::UpdateDocument(w.mainWnd, stored.get()) != bestelllib::DocWrite::kOk)
                              return false;
                          // Orders and inquiries are done once the mark is written, as !receipt is
                          // already true. A goods receipt also needs a nonzero result from its
                          // posting.
                          return !receipt || bestelllib::BuchSingleDoc(w.mainWnd, stored.get()) != 0;
                      });
    if (done) CopyRecord(DocRec(), stored.get());
    StatusSetText(w.mainWnd, 0, "");
    // On failure the document stays in the window. The result is still 1, because the document has
    // been stored and printed.
    if (!done) return 1;
    w.canPrint = false;
    DateiNeu(0);
    return 1;
}

}  // namespace

LONG DateiDrucken(UINT id)
{
    DocWindow& w = Win();
    if (!w.mainDlg) return 0;
    // The four ids combine two choices: information or final print, and with or without silent
    // mode. The ids ending in Tb are the silent ones.
    const bool silent = id == c::cmdDateiDrucken_RichtigTb || id == c::cmdDateiDrucken_InfoTb;
    const bool info = id == c::cmdDateiDrucken_Info || id == c::cmdDateiDrucken_InfoTb;
    const bool final = id == c::cmdDateiDrucken_Richtig || id == c::cmdDateiDrucken_RichtigTb;
    if (!info && !final) return 0;
    if (!MayUse(RightForKind(w.currentDocType))) return 1;
    const LONG t = w.currentDocType;
    // An information print stores nothing and sets no printed mark, so it works on the window
    // contents, unsaved input included. A table without positions is turned away first.
    if (info) {
        if (tableEmpty()) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sOhnePositionen);
            return 0;
        }
        // Brings the totals up to date before printing; the two inventory kinds are left out.
        if (t != kind::kInventur && t != kind::kInventurseite) RecalcDoc(w.mainDlg, 0);
        status(s::sStatusDrucken);
        PrintCurrentDoc(w.mainWnd, w.posTable, 1, silent ? 1 : 0);
        StatusSetText(w.mainWnd, 0, "");
        return 1;
    }
    // Here the order is the reverse of finalPrint: the list is printed from the window table and
    // then stored. After an inventory the next one is started, after a count page a document of
    // the default kind.
    if (t == kind::kInventur || t == kind::kInventurseite) {
        status(s::sStatusDrucken);
        PrintCurrentDoc(w.mainWnd, w.posTable, 0, silent ? 1 : 0);
        status(s::sStatusSpeichern);
        const LONG ok = t == kind::kInventur ? StoreInventur() : StoreInvSeite(w.inventoryPageNo);
        StatusSetText(w.mainWnd, 0, "");
        if (!ok) return 0;
        w.canPrint = false;
        DateiNeu(t == kind::kInventur ? c::cmdDateiNeu_Inventur : 0);
        return 1;
    }
    return finalPrint(silent);
}

// --------------------------------------------------------- editing commands

LONG BearbeitenEinfuegen(UINT)
{
    DocWindow& w = Win();
    if (!w.mainDlg || !MayUse(RightForKind(w.currentDocType))) return 1;
    const int current = DlgTableGetCurIndex(w.mainDlg, kItemPositions);
    // A new row is inserted only from a filled row, so repeating the command on a blank row does
    // not pile up empty ones.
    if (current < 0 || IsRowEmpty(current)) return 1;
    const int row = InsertPosition(current);
    if (row < 0) return 1;
    w.currentRow = row;
    // Orders and inquiries begin a row with its type. For the other kinds the cursor goes to the
    // row number.
    const bool typed = w.currentDocType == kind::kBestellung || w.currentDocType == kind::kPreisanfrage;
    focusCell(kItemPositions, row, typed ? k::BestPosType : k::BestPosNr);
    return 1;
}

LONG BearbeitenLoeschen(UINT)
{
    DocWindow& w = Win();
    if (!w.mainDlg || !MayUse(RightForKind(w.currentDocType))) return 0;
    const LONG selected = DlgTableGetSelCount(w.mainDlg, kItemPositions);
    if (selected <= 0) return 0;
    // Sized by the selection count and then cut to the number of rows really returned. The max
    // with 0 keeps a negative result from turning into a huge size.
    std::vector<LONG> rows(static_cast<std::size_t>(selected));
    rows.resize(static_cast<std::size_t>(
        std::max(0, DlgTableGetSel(w.mainDlg, kItemPositions, static_cast<int>(selected), rows.data()))));
    if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, w.mainWnd, s::sZeilenLoeschen) != IDOK) return 0;
    std::sort(rows.begin(), rows.end());
    int current = DlgTableGetCurIndex(w.mainDlg, kItemPositions);
    int above = 0;
    qvx::RecordPtr r = NewPosRecord();
    // Runs from the bottom up so the remaining indexes stay valid. With rows 1 and 3 selected, 3
    // goes first and 1 is still row 1; the other way round the old row 3 would have moved to 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int row = static_cast<int>(*it);
        if (w.currentDocType == kind::kBestellung && ReadRow(row, r.get())) {
            const LONG type = LongField(r.get(), k::BestPosType);
            // BestPosSummeAlt is the amount to take back out of the order totals: 50 is added as
            // -50. Only normal and manual rows are taken out here, and it must happen while the
            // row still exists, as AddToTotals is given its index.
            const Currency counted = MoneyField(r.get(), l::BestPosSummeAlt);
            if ((type == ptype::kNormal || type == ptype::kManuell) && counted != Currency())
                AddToTotals(w.mainDlg, w.posTable, row, Currency() - counted);
        }
        if (row < current) ++above;
        DlgTableDelIndex(w.mainDlg, kItemPositions, row);
        MarkChanged();
    }
    w.currentRow = -1;
    // Each deleted row above the cursor moves it up by one. With the cursor on 4 and rows 1 and 3
    // deleted, the target is 2, which is the same position. If the cursor row itself was deleted,
    // the row that moved into its place is taken.
    int target = std::max(0, current - above);
    // An emptied table gets a blank row to type in. The min below brings the target back to the
    // last row when the end of the table was deleted.
    if (RowCount() == 0) target = InsertPosition(-1);
    target = std::min(target, RowCount() - 1);
    if (target >= 0) {
        focusCell(kItemPositions, target, k::BestPosNr);
        DlgTableSetSel(w.mainDlg, kItemPositions, target, TRUE);
    }
    OnRowChanged(w.mainDlg);
    return 1;
}

LONG BearbeitenAllesMarkieren(UINT)
{
    for (int i = 0; i < RowCount(); ++i) DlgTableSetSel(dialog(), kItemPositions, i, TRUE);
    return 1;
}

LONG BearbeitenText(UINT)
{
    DocWindow& w = Win();
    const int row = DlgTableGetCurIndex(w.mainDlg, kItemPositions);
    if (!w.mainDlg || row < 0 || RowCount() == 0) return 0;
    if (!MayUse(RightForKind(w.currentDocType))) return 1;
    qvx::RecordPtr r = NewPosRecord();
    if (!ReadRow(row, r.get())) return 0;
    const std::string before = TextField(r.get(), k::BestPosText);
    const std::string title = Text(s::sTextZu) + TextField(r.get(), k::BestPosBestNr);
    // Closing the editor with an unchanged text does not mark the document as changed.
    if (MemoEditEx(r.get(), k::BestPosText, title.c_str(), "$I[13,14]", chooseTextBlock, nullptr) &&
        TextField(r.get(), k::BestPosText) != before) {
        WriteRow(row, r.get());
        MarkChanged();
    }
    return 1;
}

LONG BearbeitenDetails(UINT)
{
    DocWindow& w = Win();
    const int row = DlgTableGetCurIndex(w.mainDlg, kItemPositions);
    if (!w.mainDlg || row < 0 || RowCount() == 0) return 0;
    if (!MayUse(RightForKind(w.currentDocType))) return 1;
    qvx::RecordPtr r = NewPosRecord();
    if (!ReadRow(row, r.get()) || !PosDetailsDlg(w.mainWnd, r.get())) return 1;
    // Decimal places from 0 to 4 are used as they are; any other value counts as 0. With 2 the
    // quantity text gets two decimals, with 7 none.
    const LONG nks = LongField(r.get(), k::BestPosNKS);
    const int places = nks >= 0 && nks <= 4 ? static_cast<int>(nks) : 0;
    // The quantities exist both as numbers and as display texts. Both texts are rebuilt from the
    // numbers after the dialog, otherwise the row would go on showing the old ones.
    SetFieldValue(r.get(), k::BestPosMengeStr, MoneyField(r.get(), k::BestPosMenge).ToStr(places, 0).c_str());
    SetFieldValue(r.get(), l::BestPosAusstandStr, MoneyField(r.get(), k::BestPosAusstand).ToStr(places, 0).c_str());
    MarkChanged();
    WriteRow(row, r.get());
    ShowRowFormats(w.mainDlg, row);
    return 1;
}

LONG BearbeitenKopfdaten(UINT)
{
    DocWindow& w = Win();
    if (!w.mainDlg || !MayUse(RightForKind(w.currentDocType))) return 0;
    tagWUXRECORD* d = DocRec();
    // Brings what was typed into the header into the record, so the old values noted below and the
    // dialog start from what is on screen.
    PullDocument();
    // Noted before the dialog because it edits this same record; afterwards the old values could
    // no longer be compared.
    const std::string supplier = TextField(d, k::BestDocLiefNr);
    const LONG taxKey = LongField(d, k::BestDocUStArt);
    const LONG inclusive = LongField(d, k::BestDocOptInclusive);
    const LONG currency = LongField(d, k::BestDocWaehrungIdx);
    if (!EditDocKopf(w.mainWnd, d)) return 0;
    PushDocument();
    const std::string newSupplier = TextField(d, k::BestDocLiefNr);
    // These three can affect the prices. A supplier number that was emptied does not count, as
    // there would be no supplier to price for.
    if (taxKey != LongField(d, k::BestDocUStArt) || (newSupplier != supplier && !newSupplier.empty()) ||
        inclusive != LongField(d, k::BestDocOptInclusive)) {
        if (RowCount() == 0) {
            // With no rows yet, the first one is inserted instead of pricing. A goods receipt
            // waits for this until it has a delivery note number.
            if (w.currentDocType != kind::kWareneingang || !TextField(d, k::BestDocLSNr).empty()) InsertPosition(-1);
        } else {
            RepriceForSupplier(newSupplier.c_str(), 0);
        }
    }
    if (currency != LongField(d, k::BestDocWaehrungIdx)) ShowDocCurrency(w.mainDlg, d);
    // The previous currency is passed along because the record already holds the new one.
    RecalcDoc(w.mainDlg, 0, currency);
    MarkChanged();
    return 1;
}

LONG BearbeitenNotiz(UINT id)
{
    DocWindow& w = Win();
    if (!w.mainDlg || !MayUse(RightForKind(w.currentDocType))) return 1;
    tagWUXRECORD* d = DocRec();
    const std::string before = TextField(d, k::BestDocNotiz);
    const std::string title = Text(s::sNotizZu) + kindText(LongField(d, k::BestDocType)) + " " +
                              TextField(d, k::BestDocErfNr);
    if (MemoEdit(d, k::BestDocNotiz, title.c_str()) && TextField(d, k::BestDocNotiz) != before) MarkChanged();
    // Refreshed even when the note is unchanged or the editor was cancelled, so the display
    // follows the stored text.
    ShowNoteState(w.mainDlg, id, !TextField(d, k::BestDocNotiz).empty());
    return 1;
}

LONG BearbeitenDurchrechnen(UINT) { return RecalcDoc(dialog(), 0); }

std::string NextRowNumber(std::string& counter, const std::string& rowNumber)
{
    // The number of dots gives the level of the row, and only that is taken from its old number.
    // The counter is cut to this level or extended. Counter "2.1.4" with row "9.9" is cut to "2.1"
    // and becomes "2.2".
    int dots = static_cast<int>(std::count(rowNumber.begin(), rowNumber.end(), '.'));
    for (std::size_t i = 0; i < counter.size(); ++i) {
        if (counter[i] != '.') continue;
        if (dots == 0) {
            counter.erase(i);
            break;
        }
        --dots;
    }
    // The row lies deeper than the counter, so a new sublevel is opened at 0 and the step below
    // makes it 1: counter "2" with row "3.1" gives "2.0" and then "2.1".
    if (dots > 0) counter += ".0";
    // The last number of the counter goes up by one.
    const std::size_t last = counter.rfind('.');
    // Without a dot the whole counter is the last number and the part in front stays empty.
    std::string tail = last == std::string::npos ? counter : counter.substr(last + 1);
    IncrementString(tail, 1);
    counter = (last == std::string::npos ? std::string() : counter.substr(0, last + 1)) + tail;
    return counter;
}

LONG BearbeitenNumerieren(UINT)
{
    DocWindow& w = Win();
    if (!w.mainDlg || !MayUse(RightForKind(w.currentDocType))) return 1;
    // Starts at 0 because NextRowNumber counts up before it returns, so the first top-level row
    // gets 1. Rows "10", "20" and "20.5" become "1", "2" and "2.1".
    std::string counter = "0";
    qvx::RecordPtr r = NewPosRecord();
    for (int row = 0; row < RowCount(); ++row) {
        if (!ReadRow(row, r.get())) continue;
        // A page break carries no number and does not move the counter, so numbering runs on
        // across it. Other rows without a number are left untouched and do not count either.
        if (LongField(r.get(), k::BestPosType) == ptype::kSeitenwechsel) {
            SetFieldValue(r.get(), k::BestPosNr, "");
        } else {
            const std::string number = TextField(r.get(), k::BestPosNr);
            if (number.empty()) continue;
            SetFieldValue(r.get(), k::BestPosNr, NextRowNumber(counter, number).c_str());
        }
        WriteRow(row, r.get());
        MarkChanged();
    }
    return 1;
}

LONG Clipboard(UINT id)
{
    DocWindow& w = Win();
    if (!w.mainDlg) return 0;
    if (id != c::cmdClipboard_Cut && id != c::cmdClipboard_Copy && id != c::cmdClipboard_Paste) return 0;
    if (w.currentDocType == kind::kInventur || w.currentDocType == kind::kInventurseite) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sNichtBeiInventur);
        return 0;
    }
    // Copying changes nothing in the document, so it needs no right; cutting and pasting do.
    if (id != c::cmdClipboard_Copy && !MayUse(RightForKind(w.currentDocType))) return 0;
    if (id == c::cmdClipboard_Paste) {
        // A paste that brings nothing in changes neither the totals nor the changed state and only
        // shows the message.
        if (PosClipPaste(w.mainDlg)) {
            MarkChanged();
            RecalcDoc(w.mainDlg, 0);
        } else {
            DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sZwischenablageLeer);
        }
    } else {
        PosClipCopy(w.mainDlg, id == c::cmdClipboard_Cut);
        if (id == c::cmdClipboard_Cut) {
            MarkChanged();
            RecalcDoc(w.mainDlg, 0);
        }
    }
    w.canPrint = true;
    RaiseCustomEvent();
    return 0;
}

// ------------------------------------------------------------ maintenance

LONG DeleteBew(UINT)
{
    if (!MayUse(kRightPurge)) return 1;
    // The window is replaced further down, so unsaved work has to be settled before anything is
    // deleted.
    if (!QuerySave(true)) return 1;
    DeleteBewegung(MainWnd());
    // The deleted data may have held the document in the window.
    DateiNeu(0);
    return 1;
}

LONG CheckBest(UINT)
{
    // The check rebuilds ordered quantities: it needs the right to order.
    if (!MayUse(kRightOrder)) return 1;
    // If the question about saving is not passed, the check does not run, and the result is 1 all
    // the same. Unlike DeleteBew, the document stays in the window afterwards.
    if (QuerySave(true)) ReorgBest(MainWnd());
    return 1;
}

}  // namespace bestelldlg
