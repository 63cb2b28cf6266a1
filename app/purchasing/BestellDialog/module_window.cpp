// The module entry of the purchasing document window and its life cycle:
// opening the main dialog "MainDlg" as the host's main view, the save
// question before a document is given up, closing; the layout per document
// kind; and the menus and toolbar that follow the document and the user's
// rights.
#include <string>

#include "BestellDialog/doc_window.h"
#include "BestellLib/module_instance.h"
#include "BestellLib/purchase_records.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/currencies.h"
#include "KtUtils/entry.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "controls/toolbar_control.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/BestellDialog.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "ids/Zudi.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace bestelldlg {

namespace c = ids::Zudi;
namespace k = ids::KtrWin;
namespace l = ids::BestellLib;
namespace s = ids::BestellDialog;
namespace kind = bestelllib::doc_kind;

namespace {

// The columns of the position table in their order: the eleven shown, then
// the fields the window keeps with a row.
// The first eight make the row's first line under the titles, the next
// three its second line (name, quantity outstanding, discount) as the
// table's definition lays them out.
constexpr WORD kPosColumns[] = {k::BestPosType,      k::BestPosNr,          k::BestPosBestNr,    k::BestPosMengeStr,
                                k::BestPosEinheit,   k::BestPosEPreis,      k::BestPosGPreis,    k::BestPosUStIdx,
                                k::BestPosName1,     l::BestPosAusstandStr, l::BestPosTmpRabatt, k::BestPosArtNr,
                                k::BestPosMenge,     k::BestPosNKS,         k::BestPosUStSatz,   l::BestPosEinheit2,
                                l::BestPosSummeAlt,  l::BestPosMengeAlt,    l::BestPosBestNrAlt, l::BestPosUStIdxAlt,
                                l::BestPosRabattAlt, l::BestPosEPreisAlt};
// From this column on the fields are kept, not shown.
constexpr std::size_t kFirstHiddenColumn = 11;

// Code-table kind of the input-tax keys.
constexpr LONG kSchlTaxKeys = 14;

// Asks for a right in area 0, while HasRight asks the same function in the area kPurchaseRights;
// the same number means different rights in the two.
bool systemRight(DWORD right) { return HasModuleRight(MainWnd(), 0, right) != 0; }
HWND toolbar() { return ToolbarGetHandle(MainWnd()); }
void enable(UINT id, bool on) { MenuEnableItem(MainWnd(), id, on ? TRUE : FALSE); }
// Does nothing when the main window has no toolbar, so callers need not check for one. The toolbar
// takes 16-bit ids, hence the cast.
void enableTool(UINT id, bool on)
{
    if (HWND bar = toolbar()) ToolbarEnableItem(bar, static_cast<WORD>(id), on ? TRUE : FALSE);
}
// Only for commands whose menu entry and toolbar button share one id.
void enableBoth(UINT id, bool on)
{
    enable(id, on);
    enableTool(id, on);
}
// Deletes the entry instead of greying it, so a later enable call cannot bring it back.
void remove(UINT id) { MenuDeleteItem(MainWnd(), id); }

// Works on Win().mainDlg, as columnState does, so the dialog must be entered there before the
// first call; MainDlgInit does that at its start.
void headerState(WORD field, BYTE state) { DlgTableItemSetState(Win().mainDlg, kItemHeader, 0, field, state); }
void columnState(WORD field, BYTE state) { DlgTableItemSetState(Win().mainDlg, kItemPositions, 0, field, state); }

// MainDlgDetach needs mainDlg and the living dialog, so it runs before DlgClose. Clearing the
// pointers afterwards turns a second call into a no-op, which happens when CloseModule follows
// QueryEndModule.
void closeDialog()
{
    DocWindow& w = Win();
    if (!w.mainDlg) return;
    MainDlgDetach();
    DlgClose(w.mainDlg);
    w.mainDlg = nullptr;
    w.posTable = nullptr;
}

// Also serves a half-finished OpenModule, where some of the pointers are still empty. CloseModule
// reads docRec to learn whether the module was open, so it must do that before calling this.
void releaseRecords()
{
    DocWindow& w = Win();
    w.supplierArticles.reset();
    w.docRec.reset();
    w.posWorkRec.reset();
    w.inventoryRec.reset();
    w.pageLineRec.reset();
    w.pageRec.reset();
}

// Whether the table of the BestellLib dictionary has a first row.
bool hasRows(const char* table)
{
    // A table that cannot be created or opened counts as empty, so the callers then treat the
    // inventory kinds as unavailable.
    qvx::RecordPtr r(CreateRecord(MainWnd(), bestelllib::Instance(), table));
    if (!r || !dbOpenRecord(r.get(), 3)) return false;
    const bool any = dbGetFirst(r.get(), 0) != FALSE;
    dbCloseRecord(r.get());
    return any;
}

// The trimming of the menus by the user's rights, once per window.
void setUpMenuOnce()
{
    if (!systemRight(8))
        for (UINT id : {c::cmdStamm_ArtSuchbaum, c::cmdStamm_ArtAendern, c::cmdStamm_ArtLoeschen}) enable(id, false);
    ktutils::GreyPortalMenu(MainWnd(), GetModuleRights(MainWnd(), 0));
    // With none of these four rights the entries for new and stored documents are removed
    // altogether; with at least one of them the entries stay and those without their right are
    // only greyed.
    const bool any = HasRight(kRightInquiry) || HasRight(kRightOrder) || HasRight(kRightReceipt) ||
                     HasRight(kRightInventory);
    if (!any) {
        for (UINT id : {c::cmdDateiNeu_Preisanfrage, c::cmdDateiNeu_Bestellung, c::cmdDateiLaden_BestAusPreisAnfrage,
                        c::cmdDateiNeu_Lagerzugang, c::cmdDateiLaden_Lager})
            remove(id);
        enable(c::cmdDateiSpeichern, false);
        enable(c::cmdDateiLoeschen, false);
        for (UINT id : {c::cmdDateiNeu, c::cmdDateiLaden, c::cmdDateiSpeichern}) enableTool(id, false);
    } else {
        if (!HasRight(kRightInquiry)) enable(c::cmdDateiNeu_Preisanfrage, false);
        if (!HasRight(kRightOrder)) {
            enable(c::cmdDateiNeu_Bestellung, false);
            enable(c::cmdDateiLaden_BestAusPreisAnfrage, false);
        }
        if (!HasRight(kRightReceipt)) {
            enable(c::cmdDateiNeu_Lagerzugang, false);
            enable(c::cmdDateiLaden_Lager, false);
        }
    }
    if (!HasRight(kRightReports)) {
        for (UINT id : {c::cmdBestellungen, c::cmdBestellbestand, c::cmdBestellvorschlag, c::cmdLagerbestand,
                        c::cmdPrintLagerbewegung, c::cmdLiefUmsatz, c::cmdLiefArtikel}) {
            remove(id);
            // The toolbar button goes with the menu entry, because deleting the entry leaves the
            // button in place.
            if (HWND bar = toolbar()) ToolbarShowItem(bar, static_cast<WORD>(id), FALSE);
        }
    }
    // Either of the two inventory rights is enough to keep the inventory dialog reachable.
    if (!HasRight(kRightInventoryClose) && !HasRight(kRightInventory)) enable(c::cmdInventurMainDlg, false);
    if (!HasRight(kRightJournal)) enable(c::cmdWEBuch, false);
    if (!HasRight(kRightPurge)) remove(c::cmdDeleteBew);
    // Later calls of UpdateMenus skip this function until MainDlgInit sets the flag again for a
    // new window.
    Win().menuSetupPending = false;
}

}  // namespace

// ------------------------------------------------------------------ rights

bool HasRight(DWORD right) { return HasModuleRight(MainWnd(), kPurchaseRights, right) != 0; }

// The default covers the inventory count and the inventory page, which share one right; a kind not
// listed here would need the inventory right too.
DWORD RightForKind(LONG docKind)
{
    switch (docKind) {
    case kind::kBestellung: return kRightOrder;
    case kind::kPreisanfrage: return kRightInquiry;
    case kind::kWareneingang: return kRightReceipt;
    default: return kRightInventory;
    }
}

// The variant for commands the user has just called: it explains a refusal with a message, where
// HasRight answers silently.
bool MayUse(DWORD right)
{
    if (HasRight(right)) return true;
    DLLMsgBox(Instance(), ktutils::kInfoBox, MainWnd(), s::sKeinRecht);
    return false;
}

// -------------------------------------------------------------- life cycle

LONG OpenModule(HWND mainWindow)
{
    DocWindow& w = Win();
    // Starts from a fresh state, so flags, row and document kind of an earlier window do not carry
    // over.
    w = DocWindow{};
    w.mainWnd = mainWindow;
    // Each record is created only if the one before it succeeded, so the single test of pageRec
    // below covers all six. On failure releaseRecords frees those already made.
    w.supplierArticles.reset(CreateRecord(mainWindow, nullptr, "*ArtLief"));
    if (w.supplierArticles) w.docRec.reset(CreateRecord(mainWindow, nullptr, "*BestDok"));
    if (w.docRec) w.posWorkRec = bestelllib::CreatePositionWork(mainWindow);
    if (w.posWorkRec) w.inventoryRec.reset(CreateRecord(mainWindow, bestelllib::Instance(), "*Inventur"));
    if (w.inventoryRec) w.pageLineRec.reset(CreateRecord(mainWindow, bestelllib::Instance(), "*SeitIPos"));
    if (w.pageLineRec) w.pageRec.reset(CreateRecord(mainWindow, bestelllib::Instance(), "*SeitInv"));
    if (!w.pageRec) {
        releaseRecords();
        return 0;
    }
    HWND dialog = DlgOpen(mainWindow, Instance(), "MainDlg", 0);
    // FibuInit runs only if the dialog opened. The dialog is closed directly here because
    // w.mainDlg is not set yet and closeDialog would return without doing anything. No FibuExit is
    // due on this path.
    if (!dialog || !FibuInit(mainWindow)) {
        if (dialog) DlgClose(dialog);
        releaseRecords();
        return 0;
    }
    w.mainDlg = dialog;
    SetMainDialog(mainWindow, dialog, kItemStatus);
    // From here on a failure must also undo SetMainDialog and FibuInit: closeDialog takes the
    // dialog off the host through MainDlgDetach, and FibuExit balances the successful FibuInit.
    if (!MainDlgInit(dialog)) {
        closeDialog();
        releaseRecords();
        FibuExit(mainWindow);
        return 0;
    }
    DlgItemSetFocus(dialog, kItemPositions);
    // Without its clipboard the window still opens; paste then finds nothing.
    PosClipOpen();
    return 1;
}

LONG QueryEndModule(HWND)
{
    if (!Win().mainDlg) return 1;
    // Asks in the form without a cancel button, since the result is not used and the window closes
    // anyway.
    QuerySave(false);
    // The window closes whatever the answer; a failed save told the user.
    closeDialog();
    return 1;
}

LONG CloseModule(HWND mainWindow)
{
    DocWindow& w = Win();
    // docRec is the sign that OpenModule succeeded: mainDlg may already be null because
    // QueryEndModule closed the dialog, and a failed OpenModule has released its records. So
    // FibuExit runs once for each successful FibuInit, even if this is called twice.
    const bool wasOpen = w.docRec != nullptr;
    closeDialog();
    releaseRecords();
    PosClipClose();
    if (wasOpen) FibuExit(mainWindow);
    // Without a main window UpdateMenus returns at once, so a late call does not touch the host's
    // menus.
    w.mainWnd = nullptr;
    return 1;
}

// -------------------------------------------------------------- the dialog

LONG MainDlgInit(HWND dialog)
{
    DocWindow& w = Win();
    w.mainDlg = dialog;
    w.posTable = DlgGetItem(dialog, kItemPositions);
    // -1 means no current row; the order-number browser, for one, checks for a negative row before
    // it reads the row type.
    w.currentRow = -1;
    // A fresh position record serves only to describe the columns; the window's own posWorkRec
    // stays untouched.
    qvx::RecordPtr columns = bestelllib::CreatePositionWork(w.mainWnd);
    if (!columns || !DlgTableSetColumns(dialog, kItemPositions, columns.get(), kPosColumns, std::size(kPosColumns)))
        return 0;
    if (!AttachPosTable(dialog)) return 0;
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK | DLGEVENT_LOOKUP | DLGEVENT_CUSTOM | DLGEVENT_EXIT | DLGEVENT_TABLENEWROW,
               MainDlgEvent);

    // The basic states of the header and position columns. LayoutForKind later changes the
    // supplier and short-name fields by document kind, so a new default for these two must be set
    // there as well.
    headerState(k::BestDocType, kStateShown);
    headerState(k::BestDocErfNr, kStateShown);
    headerState(k::BestDocDatum, kStateEdit);
    headerState(k::BestDocLiefNr, kStateStop);
    headerState(k::BestDocKurzbez, kStateShortName);
    for (WORD field : {k::BestPosType, k::BestPosBestNr, k::BestPosMengeStr}) columnState(field, kStateStop);
    columnState(k::BestPosName1, kStateShown);
    columnState(k::BestPosEPreis, kStateStop);
    columnState(l::BestPosTmpRabatt, kStateEdit);
    columnState(k::BestPosGPreis, kStateReadOnly);
    columnState(k::BestPosUStIdx, kStateEdit);
    columnState(k::BestPosNr, kStateShown);
    columnState(l::BestPosAusstandStr, kStateShown);
    columnState(k::BestPosEinheit, kStateShown);
    // Runs over indexes 11 to 21, BestPosArtNr to BestPosEPreisAlt. A new visible column must go
    // before these, and kFirstHiddenColumn must rise with it, or the last visible column is
    // hidden.
    for (std::size_t i = kFirstHiddenColumn; i < std::size(kPosColumns); ++i) columnState(kPosColumns[i], kStateHidden);
    // The totals are display only: PushDocument fills them and PullDocument does not read them
    // back.
    DlgItemEnable(dialog, kItemTotals, FALSE);
    // Handed over to the header table and not deleted here; the account kind "K" limits the choice
    // to suppliers.
    auto* suppliers = new CMiniBrowserKonto;
    suppliers->SetKontoArt("K");
    DlgTableSetMiniBrowser(dialog, kItemHeader, k::BestDocLiefNr, suppliers);
    DlgTableSetMiniBrowser(dialog, kItemPositions, k::BestPosBestNr, NewOrderNumberBrowser());

    // Set before the first document is started, so that the next UpdateMenus trims the menus for
    // this window.
    w.menuSetupPending = true;
    // The first kind by the user's rights; without any the window stays shut.
    if (HasRight(kRightOrder))
        w.currentDocType = kind::kBestellung;
    else if (HasRight(kRightInquiry))
        w.currentDocType = kind::kPreisanfrage;
    else if (HasRight(kRightReceipt))
        w.currentDocType = kind::kWareneingang;
    else if (HasRight(kRightInventory) && hasRows("*Inventur"))
        w.currentDocType = kind::kInventur;
    else
        return 0;
    w.canPrint = false;
    DateiNeu(0);
    return 1;
}

// Leaves mainDlg set, since closeDialog still needs it to close the dialog. It undoes
// AttachPosTable and SetMainDialog.
void MainDlgDetach()
{
    DocWindow& w = Win();
    if (!w.mainDlg) return;
    DetachPosTable(w.mainDlg);
    RemoveMainDialog(w.mainWnd);
}

// The header, delivery note, number and totals items are four views of the one docRec, so they are
// refreshed together. Input not yet fetched with PullDocument is overwritten by the record's
// values.
void PushDocument()
{
    DocWindow& w = Win();
    if (!w.mainDlg || !w.docRec) return;
    DlgTableSetRecord(w.mainDlg, kItemHeader, w.docRec.get(), 0);
    DlgTableSetRecord(w.mainDlg, kItemDeliveryNote, w.docRec.get(), 0);
    DlgTableSetRecord(w.mainDlg, kItemOpNumber, w.docRec.get(), 0);
    DlgTableSetRecord(w.mainDlg, kItemTotals, w.docRec.get(), 0);
}

void PullDocument()
{
    DocWindow& w = Win();
    if (!w.mainDlg || !w.docRec) return;
    // An item without a row is skipped, so the record keeps the values it has for those fields.
    for (WORD item : {kItemHeader, kItemDeliveryNote, kItemOpNumber})
        if (DlgTableGetSize(w.mainDlg, item) > 0) DlgTableGetRecord(w.mainDlg, item, w.docRec.get(), 0);
}

// ---------------------------------------------------------- save question

LONG QuerySave(bool commandForm)
{
    // Returns 1 when the caller may go on and 0 when the user wants to stay; after a yes the
    // result of DateiSpeichern decides.
    DocWindow& w = Win();
    const int rows = RowCount();
    // No question if there is nothing to lose or the user may not save this kind. A single blank
    // row counts as an empty document; two rows count as content even if both are blank.
    if (w.isSaved || !HasRight(RightForKind(w.currentDocType)) || rows == 0 || (rows == 1 && IsRowEmpty(0))) return 1;
    // Only the command form offers cancel; that answer, like any other than yes or no, ends in the
    // default branch and returns 0.
    const UINT style = commandForm ? (MB_YESNOCANCEL | MB_ICONQUESTION) : ktutils::kYesNoBox;
    switch (DLLMsgBox(Instance(), style, w.mainWnd, s::sJetztSpeichern)) {
    case IDYES: return DateiSpeichern(0);
    case IDNO: return 1;
    default: return 0;
    }
}

void MarkChanged()
{
    DocWindow& w = Win();
    // Makes QuerySave ask again. The flag is cleared even without a record; the two option fields
    // are reset only where there is one, as they described the document before the change.
    w.isSaved = false;
    if (!w.docRec) return;
    qvx::SetLongField(w.docRec.get(), k::BestDocOptGedruckt, 0);
    qvx::SetLongField(w.docRec.get(), k::BestDocOptGebucht, 0);
}

void RaiseCustomEvent()
{
    // MainDlgInit registered MainDlgEvent for custom events, so the work is done there and not in
    // the caller.
    if (Win().mainDlg) DlgCustomEvent(Win().mainDlg, 0, 1);
}

// ------------------------------------------------------- layout and menus

LONG LayoutForKind(LONG docKind)
{
    DocWindow& w = Win();
    HWND d = w.mainDlg;
    if (!d) return 1;
    // Every switch first restores the common header layout and then applies the differences.
    // Without this the blank titles and the read-only supplier field of an inventory would remain
    // when an order follows it.
    headerState(k::BestDocLiefNr, kStateStop);
    headerState(k::BestDocKurzbez, kStateShortName);
    DlgItemShow(d, kItemDeliveryNote, FALSE);
    DlgItemShow(d, kItemOpNumber, FALSE);
    DlgTableItemSetTitle(d, kItemDeliveryNote, k::BestDocLSNr, 1, Text(s::sTitelLieferschein).c_str());
    DlgTableItemSetTitle(d, kItemHeader, k::BestDocErfNr, 1, Text(s::sTitelVorgang).c_str());
    DlgTableItemSetTitle(d, kItemHeader, k::BestDocKurzbez, 1, Text(s::sTitelKurzbez).c_str());
    DlgTableItemSetTitle(d, kItemHeader, k::BestDocLiefNr, 1, Text(s::sTitelLieferant).c_str());
    const bool ordering = docKind == kind::kBestellung || docKind == kind::kWareneingang;
    const bool inventory = docKind == kind::kInventur || docKind == kind::kInventurseite;
    // The inventory page borrows the delivery-note field for another entry; its title is replaced
    // further down, after the default set above.
    if (docKind == kind::kWareneingang || docKind == kind::kInventurseite) {
        DlgItemShow(d, kItemDeliveryNote, TRUE);
        DlgTableItemSetState(d, kItemDeliveryNote, 0, k::BestDocLSNr, kStateStop);
    }
    if (ordering) {
        // The line break gives the title two lines, matching the two lines of a row: quantity
        // above quantity outstanding, and likewise price above discount.
        DlgTableItemSetTitle(d, kItemPositions, k::BestPosMengeStr, 1, "Menge\r\nakt. Ausstand");
        DlgTableItemSetTitle(d, kItemPositions, k::BestPosEPreis, 1, "E-Preis\r\nRabatt");
        DlgTableItemSetTitle(d, kItemPositions, k::BestPosGPreis, 1, "Summe");
        DlgTableItemSetTitle(d, kItemPositions, k::BestPosUStIdx, 1, "VSt");
    } else if (inventory) {
        DlgTableItemSetTitle(d, kItemHeader, k::BestDocLiefNr, 1, "");
        headerState(k::BestDocLiefNr, kStateReadOnly);
        DlgTableItemSetTitle(d, kItemPositions, k::BestPosMengeStr, 1,
                             docKind == kind::kInventur ? "Menge neu\r\nMenge alt" : "Menge");
        // Price, sum and tax mean nothing in a count, so their titles are blanked; the columns
        // themselves stay in the table.
        for (WORD field : {k::BestPosEPreis, k::BestPosGPreis, k::BestPosUStIdx})
            DlgTableItemSetTitle(d, kItemPositions, field, 1, "");
        if (docKind == kind::kInventurseite) {
            DlgTableItemSetTitle(d, kItemHeader, k::BestDocErfNr, 1, Text(s::sTitelSeite).c_str());
            DlgTableItemSetTitle(d, kItemHeader, k::BestDocKurzbez, 1, "");
            DlgTableItemSetTitle(d, kItemDeliveryNote, k::BestDocLSNr, 1, Text(s::sTitelDurchfuehrender).c_str());
        }
    }
    // A price inquiry is neither ordering nor inventory, so it shows no totals either.
    DlgItemShow(d, kItemTotals, ordering ? TRUE : FALSE);
    return 1;
}

LONG ShowDocCurrency(HWND dialog, tagWUXRECORD* doc)
{
    if (!dialog || !doc) return 1;
    const int index = static_cast<int>(qvx::LongField(doc, k::BestDocWaehrungIdx));
    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(index, code, sizeof code);
    for (WORD field : {k::BestDocRabatt, k::BestDocSteuer, k::BestDocSumme}) {
        char title[260] = {};
        DlgTableItemGetTitle(dialog, kItemTotals, field, 0, title, sizeof title);
        std::string text = title;
        // Cuts off the code of the former currency before adding the new one: "Summe [EUR]"
        // becomes "Summe" and then "Summe [USD]". Without the cut each call would append another
        // code. A mark at the front of the title survives.
        const std::size_t open = text.find(" [");
        if (open != std::string::npos) text.erase(open);
        text += " [" + std::string(code) + "]";
        DlgTableItemSetTitle(dialog, kItemTotals, field, 0, text.c_str());
    }
    KtSetDlgWaehrung(dialog, index);
    return 1;
}

LONG ClearTotalsMark(HWND dialog, WORD totalsItem)
{
    char title[260] = {};
    if (!DlgTableItemGetTitle(dialog, kItemTotals, totalsItem, 0, title, sizeof title)) return 1;
    // Takes off one leading star, so "*Summe" becomes "Summe"; a title without it is left alone,
    // which makes repeated calls harmless.
    if (title[0] == '*') DlgTableItemSetTitle(dialog, kItemTotals, totalsItem, 0, title + 1);
    return 1;
}

LONG ShowNoteState(HWND window, UINT item, bool hasNote)
{
    // Both formats differ only in their pair of numbers; UpdateMenus chooses by whether
    // BestDocNotiz holds text.
    DlgItemSetFormat(window, static_cast<WORD>(item), hasNote ? "$A$I9[85,86]" : "$A$I9[88,89]");
    return 1;
}

LONG UpdateMenus()
{
    DocWindow& w = Win();
    if (!w.mainWnd) return 1;
    if (w.mainDlg) FillTableSchlbez(w.mainWnd, w.mainDlg, kItemPositions, k::BestPosUStIdx, kSchlTaxKeys, FALSE);
    // Inventory counts and pages start from the inventory dialog.
    remove(c::cmdDateiNeu_Inventur);
    remove(c::cmdDateiLaden_InvSeite);
    const LONG t = w.currentDocType;
    const bool documents = t == kind::kBestellung || t == kind::kWareneingang || t == kind::kPreisanfrage;
    // The row commands need a row with content; paste needs the clipboard's.
    const int rows = RowCount();
    // The same measure of an empty document as in QuerySave: one blank row is no content.
    const bool content = rows > 1 || (rows == 1 && !IsRowEmpty(0));
    // clipTable can be null, because the window also opens when its clipboard could not be.
    const bool clipboard = w.clipTable && dbGetRecordCount(w.clipTable.get()) > 0;
    enableBoth(c::cmdBearbeitenKopfdaten, documents);
    enable(c::cmdBearbeitenNotiz, documents);
    for (UINT id : {c::cmdBearbeitenText, c::cmdBearbeitenDetails}) enable(id, documents && content);
    for (UINT id : {c::cmdClipboard_Copy, c::cmdClipboard_Cut}) enableBoth(id, documents && content);
    enableBoth(c::cmdClipboard_Paste, documents && clipboard);
    // Unlike copy and cut, these depend on the rows alone and so also work in inventory counts and
    // pages.
    for (UINT id : {c::cmdBearbeitenLoeschen, c::cmdBearbeitenAllesMarkieren, c::cmdBearbeitenEinfuegen,
                    c::cmdBearbeitenNumerieren})
        enable(id, content);
    // Only for the two kinds for which LayoutForKind shows the totals.
    enableBoth(c::cmdBearbeitenDurchrechnen, t == kind::kBestellung || t == kind::kWareneingang);
    enable(c::cmdDateiLoeschen, w.canDelete);
    enable(c::cmdDateiDrucken_Info, w.canPrint);
    // Printing has separate ids for the menu and the toolbar, so enableBoth cannot be used and
    // both pairs must be kept in step.
    enable(c::cmdDateiDrucken_Richtig, w.canPrint);
    enableTool(c::cmdDateiDrucken_RichtigTb, w.canPrint);
    enableTool(c::cmdDateiDrucken_InfoTb, w.canPrint);
    if (w.docRec)
        ShowNoteState(w.mainDlg, c::cmdBearbeitenNotiz, !qvx::TextField(w.docRec.get(), k::BestDocNotiz).empty());
    if (w.menuSetupPending) setUpMenuOnce();
    MenuRedraw(w.mainWnd);
    // A count or page shown while nothing is left to count gives way.
    const bool mayCount = HasRight(kRightInventory);
    if (w.mainDlg) OnRowChanged(w.mainDlg);
    // The table is opened only if the right is there, thanks to the short circuit.
    if ((t == kind::kInventur && !(mayCount && hasRows("*Inventur"))) ||
        (t == kind::kInventurseite && !(mayCount && hasRows("*SeitInv")))) {
        w.canPrint = false;
        // The kind must change before DateiNeu: should that lead back into UpdateMenus, the
        // condition above no longer holds and the calls cannot go round in circles.
        w.currentDocType = kind::kBestellung;
        DateiNeu(0);
    }
    return 1;
}

}  // namespace bestelldlg
