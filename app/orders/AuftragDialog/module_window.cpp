// The module entry of the document window and its life cycle: opening the
// main dialog "MainDlg" as the host's main view, the save question before a
// document is given up, closing; the two maintenance commands of the order
// menu; and the state of menu and toolbar that follows the document in the
// window.
#include <algorithm>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/module_window_p.h"
#include "AuftragLib/movement_data_purge.h"
#include "KtAbf/order_constants.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/reorganisation.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/entry.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "controls/toolbar_control.h"
#include "dlg/dlg.h"
#include "host/recdatalist.h"
#include "host/window_services.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace c = ids::Abf;
namespace t = ids::AuftragDialog;
namespace k = ids::KtrWin;
namespace flag = ktabf2::doc_flag;
namespace kind = ktabf2::doc_kind;

namespace {

// The columns of the position table in their order; the dimension and long
// text fill two columns each (kColDimMark/kColLongMark, kColLongText/kColDimText).
constexpr WORD kPosColumns[] = {
    k::ABFPosType,       k::ABFPosNr,          k::ABFPosArtNr,      k::ABFPosMengeStr,   k::ABFPosEinheit,
    k::ABFPosEPreis,     k::ABFPosGPreis,      k::ABFPosUStIdx,     k::ABFPosDimText,    k::ABFPosLangText,
    k::ABFPosName1,      k::ABFPosAltMengeStr, k::ABFPosAltEinheit, k::ABFPosRabattSatz, k::ABFPosRabatt,
    k::ABFPosErlGrp,     k::ABFPosArtGrp,      k::ABFPosName2,      k::ABFPosVerschnitt, k::ABFPosNKS,
    k::ABFPosLangText,   k::ABFPosGPVorgabe,   k::ABFPosMenge,      k::ABFPosDimText,    k::ABFPosAltFaktor,
    k::ABFPosFlag,       t::ABFPosMengeAlt,    t::ABFPosAltMengeAlt, t::ABFPosMengeSonst, t::ABFPosSummeAlt,
    t::ABFPosArtNrAlt,   t::ABFPosMengeVorher, t::ABFPosTypeAlt,    t::ABFPosNettoAlt};
static_assert(std::size(kPosColumns) == 34);

// Code-table kinds of the tax-key and revenue-group columns.
constexpr LONG kSchlTaxKeys = 13, kSchlRevenueGroups = 9;

// Position kinds the kind list offers, in this order.
constexpr LONG kKindOrder[] = {0, 4, 7, 6, 1, 2, 3, 5, 9};

bool rights(DWORD right) { return HasModuleRight(MainWnd(), kOrderRights, right) != 0; }
bool systemRight(DWORD right) { return HasModuleRight(MainWnd(), 0, right) != 0; }
HWND toolbar() { return ToolbarGetHandle(MainWnd()); }
void enable(UINT id, bool on) { MenuEnableItem(MainWnd(), id, on ? TRUE : FALSE); }
void enableTool(UINT id, bool on)
{
    if (HWND bar = toolbar()) ToolbarEnableItem(bar, static_cast<WORD>(id), on ? TRUE : FALSE);
}
void enableBoth(UINT id, bool on)
{
    enable(id, on);
    enableTool(id, on);
}
void remove(UINT id) { MenuDeleteItem(MainWnd(), id); }

bool readYesNo(int id, bool fallback)
{
    LONG value = 0;
    if (!GlobGetValue(MainWnd(), id, QVT_BOOL, fallback ? "1" : "0", &value)) return fallback;
    return value != 0;
}

// The table record of a new row with the window-only fields empty.
bool tableHoldsNoContent()
{
    const int rows = DlgTableGetSize(Win().mainDlg, t::itPositions);
    return rows == 0 || (rows == 1 && IsPosRowEmpty(0));
}

void closeDialog()
{
    DocWindow& w = Win();
    if (!w.mainDlg) return;
    CloseMainDlg();
    DlgClose(w.mainDlg);
    w.mainDlg = nullptr;
    w.posTable = nullptr;
}

// Stage 2 of the menu state: removals and rights that stay for the session.
void setUpMenuOnce()
{
    DocWindow& w = Win();
    FibuInit(MainWnd());
    LONG revenueAccounts = 0;
    KtCheckABFErloesKonto(MainWnd(), &revenueAccounts);
    for (UINT id : {c::cmdDateiNeu_Nachtrag, c::cmdDateiAbleiten_Gutschrift, c::cmdDateiAbleiten_Storno,
                    c::cmdDateiNeu_Aconto, c::cmdDateiNeu_Schlussrechnung, c::cmdStamm_Artikel2,
                    c::cmdDateiDrucken_MatList, c::cmdDateiDrucken_ZeitList, c::cmdBearbeitenText_Dim,
                    c::cmdStamm_PreisGr, c::cmdStamm_Zuschlaege, c::cmdStamm_NeMetalle, c::cmdStamm_Formeln})
        remove(id);
    if (IsModuleInstalled(MainWnd(), "Zavi")) remove(c::cmdDoDATEVExport);
    if (!systemRight(8))
        for (UINT id : {c::cmdStamm_ArtSuchbaum, c::cmdStamm_ArtAendern, c::cmdStamm_ArtLoeschen}) enable(id, false);
    if (!systemRight(2)) enable(c::cmdStamm_Fkonst, false);
    ktutils::GreyPortalMenu(MainWnd(), GetModuleRights(MainWnd(), 0));
    if (!rights(kRightEdit)) {
        for (UINT id = c::cmdDateiNeu_Angebot; id <= c::cmdDateiNeu_Storno; ++id) remove(id);
        for (UINT id = c::cmdDateiAbleiten_Auftrag; id <= c::cmdDateiAbleiten_Storno; ++id) remove(id);
        enable(c::cmdDateiSpeichern, false);
        if (HWND bar = toolbar())
            for (UINT id : {c::cmdDateiNeu, c::cmdDateiLaden, c::cmdDateiSpeichern, c::cmdDateiAbleiten_Auftrag,
                            c::cmdDateiAbleiten_Lieferschein, c::cmdDateiAbleiten_RechnungLS})
                ToolbarShowItem(bar, static_cast<WORD>(id), FALSE);
    }
    if (!rights(kRightDelete)) enable(c::cmdDateiLoeschen, false);
    if (!rights(kRightReports))
        for (UINT id = c::cmdAuftragseingangsbuch; id <= c::cmdProvisionsliste; ++id) remove(id);
    if (!rights(kRightJournal)) enable(c::cmdRABuch, false);
    if (!rights(kRightPurge)) {
        remove(c::cmdDelete_Auftrag);
        remove(c::cmdDelete_All);
    }
    w.menuSetupPending = false;
}

// Stage 1, document part: what the stored document in the window allows.
void setDocumentCommands()
{
    DocWindow& w = Win();
    const LONG flags = w.docTypeFlags;
    for (UINT id : {c::cmdDateiAbleiten_Lieferschein, c::cmdDateiAbleiten_RechnungLS}) enableBoth(id, false);
    if (!w.docStored) {
        for (UINT id : {c::cmdDateiAbleiten_Rechnung, c::cmdDateiAbleiten_Gutschrift, c::cmdDateiAbleiten_Storno,
                        c::cmdDateiAbleiten_Schlussrechnung})
            enable(id, false);
        return;
    }
    enable(c::cmdDateiLoeschen, rights(kRightDelete));
    const bool deliveryNote = (flags & flag::kLieferschein) && !(flags & flag::kRechnung);
    if (w.docVisType == kind::kAngebot) {
        for (UINT id : {c::cmdDateiAbleiten_Auftrag, c::cmdDateiAbleiten_Lieferschein, c::cmdDateiAbleiten_RechnungLS})
            enableBoth(id, true);
        for (UINT id : {c::cmdDateiAbleiten_Rechnung, c::cmdDateiAbleiten_Gutschrift, c::cmdDateiAbleiten_Storno,
                        c::cmdDateiAbleiten_Schlussrechnung})
            enable(id, false);
    } else if (w.docVisType == kind::kAuftrag) {
        for (UINT id : {c::cmdDateiAbleiten_Lieferschein, c::cmdDateiAbleiten_RechnungLS}) enableBoth(id, true);
        for (UINT id : {c::cmdDateiAbleiten_Rechnung, c::cmdDateiAbleiten_Gutschrift, c::cmdDateiAbleiten_Storno,
                        c::cmdDateiAbleiten_Aconto, c::cmdDateiAbleiten_Schlussrechnung})
            enable(id, true);
    } else if (deliveryNote) {
        // The menu's "invoice with delivery" makes no sense for a delivery
        // note; the toolbar's button goes on to the invoice.
        enable(c::cmdDateiAbleiten_RechnungLS, false);
        enableTool(c::cmdDateiAbleiten_RechnungLS, true);
        enable(c::cmdDateiAbleiten_Rechnung, true);
        enable(c::cmdDateiAbleiten_Schlussrechnung, true);
        enable(c::cmdDateiAbleiten_Gutschrift, false);
        enable(c::cmdDateiAbleiten_Storno, false);
    } else {
        enable(c::cmdDateiAbleiten_Rechnung, false);
        enable(c::cmdDateiAbleiten_Schlussrechnung, false);
        char number[16] = {};
        DlgTableItemGetValue(w.mainDlg, t::itHeader, 0, k::ABFDocErfNr, QVT_TEXT, number);
        const bool reversible = !(flags & flag::kStorno) && number[0] != '*';
        enable(c::cmdDateiAbleiten_Gutschrift, reversible);
        enable(c::cmdDateiAbleiten_Storno, reversible);
    }
}

}  // namespace

bool MayUse(DWORD right)
{
    if (rights(right)) return true;
    DLLMsgBox(Instance(), ktutils::kInfoBox, MainWnd(), t::sNoRight);
    return false;
}

// ------------------------------------------------------------ life cycle

LONG OpenModule(HWND mainWindow)
{
    DocWindow& w = Win();
    w = DocWindow{};
    w.mainWnd = mainWindow;
    w.docRec.reset(CreateRecord(mainWindow, nullptr, "*ABFDok"));
    if (!w.docRec) return 0;
    w.posWorkRec.reset(CreateRecord(mainWindow, Instance(), "$ABFPosWork"));
    if (!w.posWorkRec) {
        w.docRec.reset();
        return 0;
    }
    HWND dialog = DlgOpen(mainWindow, Instance(), "MainDlg", 0);
    if (!dialog || !InitMainDlg(dialog)) {
        if (dialog) DlgClose(dialog);
        w.mainDlg = nullptr;
        w.posTable = nullptr;
        w.docRec.reset();
        w.posWorkRec.reset();
        return 0;
    }
    SetMainDialog(mainWindow, dialog, -1);
    DlgItemSetFocus(dialog, t::itPositions);
    // Without its clipboard the window still opens; paste stays off.
    OpenPosClipboard();
    return 1;
}

LONG QueryEndModule(HWND)
{
    if (!AskSaveChanges(false)) return 0;
    closeDialog();
    return 1;
}

LONG CloseModule(HWND mainWindow)
{
    DocWindow& w = Win();
    closeDialog();
    w.docRec.reset();
    w.posWorkRec.reset();
    ClosePosClipboard();
    FibuExit(mainWindow);
    w.mainWnd = nullptr;
    return 1;
}

LONG Delete(UINT id)
{
    if (id != c::cmdDelete_Auftrag && id != c::cmdDelete_All) return 1;
    if (!MayUse(kRightPurge)) return 1;
    if (AskSaveChanges(true)) {
        if (id == c::cmdDelete_Auftrag)
            DeleteAuftrag(MainWnd());
        else
            DeleteABFDaten(MainWnd());
    }
    // The purged data may have held the document in the window.
    DateiNeu(0);
    return 1;
}

LONG CheckAbf(UINT id)
{
    if (id != c::cmdCheckAbf) return 1;
    // The check rebuilds statistics and stock: it needs the right to edit.
    if (!MayUse(kRightEdit)) return 1;
    if (AskSaveChanges(true)) ReorgAbf(MainWnd(), 3);
    return 1;
}

// ----------------------------------------------------------- the dialog

LONG InitMainDlg(HWND dialog)
{
    DocWindow& w = Win();
    w.mainDlg = dialog;
    w.posTable = DlgGetItem(dialog, t::itPositions);
    qvx::RecordPtr row(CreateRecord(w.mainWnd, Instance(), "$ABFPosWork"));
    if (!row || !DlgTableSetColumns(dialog, t::itPositions, row.get(), kPosColumns, std::size(kPosColumns)))
        return 0;
    // The rows keep every field in a record list (the columns show only
    // some); the table releases list and record when it closes.
    tagWUXRECORD* tableRecord = CreateRecord(w.mainWnd, Instance(), "$ABFPosWork");
    if (!tableRecord) return 0;
    auto* rows = new CRecDataList(tableRecord);
    if (!DlgTableOnEvent(dialog, t::itPositions, PosTableEvent, tableRecord, reinterpret_cast<LPARAM>(rows))) {
        delete rows;
        DestroyRecord(tableRecord);
        return 0;
    }

    // The header strip: only the customer number is typed, date and kind
    // are shown, the numbers come from storing.
    // The header row and the totals row come with the first document; the
    // states set now are those of rows to come.
    for (WORD id : {k::ABFDocVisType, k::ABFDocErfNr, k::ABFDocAuftragNr})
        DlgTableItemSetState(dialog, t::itHeader, 0, id, kStateReadOnly);
    DlgTableItemSetState(dialog, t::itHeader, 0, k::ABFDocDatum, kStateEdit);
    DlgTableItemSetState(dialog, t::itHeader, 0, k::ABFDocKundenNr, kStateStop);
    // The totals are shown, never typed.
    DlgItemEnable(dialog, t::itTotals, FALSE);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK | DLGEVENT_LOOKUP | DLGEVENT_CUSTOM | DLGEVENT_EXIT | DLGEVENT_TABLENEWROW,
                MainDlgEvent);

    // Column states of the template row: what is typed, shown or kept.
    for (WORD id : {k::ABFPosType, k::ABFPosArtNr, k::ABFPosMengeStr})
        DlgTableItemSetState(dialog, t::itPositions, 0, id, kStateStop);
    DlgTableItemSetState(dialog, t::itPositions, 0, k::ABFPosEinheit, kStateShown);
    // By field id the texts address their indicator cells in the first lines.
    for (WORD id : {k::ABFPosUStIdx, k::ABFPosErlGrp, k::ABFPosName2})
        DlgTableItemSetState(dialog, t::itPositions, 0, id, kStateEdit);
    for (WORD id : {k::ABFPosLangText, k::ABFPosDimText})
        DlgTableItemSetState(dialog, t::itPositions, 0, id, kStateImage);
    for (WORD id : {k::ABFPosGPVorgabe, k::ABFPosFlag, k::ABFPosAltMengeStr, k::ABFPosAltEinheit, k::ABFPosArtGrp,
                    k::ABFPosNKS, k::ABFPosMenge, k::ABFPosAltFaktor, k::ABFPosVerschnitt})
        DlgTableItemSetState(dialog, t::itPositions, 0, id, kStateHidden);
    for (std::size_t i = 26; i < std::size(kPosColumns); ++i)
        DlgTableItemSetState(dialog, t::itPositions, 0, kPosColumns[i], kStateHidden);

    w.showLongText = readYesNo(kGlobLangtext, true);
    w.showDimText = readYesNo(kGlobDimtext, true);
    w.showSecondLine = readYesNo(kGlobZeile2, false);
    MenuCheckItem(w.mainWnd, c::cmdErfOpt_Langtext, w.showLongText);
    MenuCheckItem(w.mainWnd, c::cmdErfOpt_Dimtext, w.showDimText);
    MenuCheckItem(w.mainWnd, c::cmdErfOpt_Name2, w.showSecondLine);
    LoadIndicatorImages(dialog);
    SetPosRowLayout(w.posTable, 0, 0);
    DlgTableSetMiniBrowser(dialog, t::itPositions, k::ABFPosArtNr, NewArticleCellBrowser());
    // The customer number completes as typed, from the customers only.
    auto* customers = new CMiniBrowserKonto;
    customers->SetKontoArt("D");
    DlgTableSetMiniBrowser(dialog, t::itHeader, k::ABFDocKundenNr, customers);

    w.menuSetupPending = true;
    DateiNeu(0);
    return 1;
}

LONG CloseMainDlg()
{
    DocWindow& w = Win();
    if (!w.mainDlg) return 1;
    DlgTableOnEvent(w.mainDlg, t::itPositions, nullptr, nullptr, 0);
    FreeIndicatorImages();
    RemoveMainDialog(w.mainWnd);
    return 1;
}

void PushDocument()
{
    DocWindow& w = Win();
    if (!w.mainDlg || !w.docRec) return;
    DlgTableSetRecord(w.mainDlg, t::itHeader, w.docRec.get(), 0);
    DlgTableSetRecord(w.mainDlg, t::itTotals, w.docRec.get(), 0);
}

void PullDocument()
{
    DocWindow& w = Win();
    if (!w.mainDlg || !w.docRec || DlgTableGetSize(w.mainDlg, t::itHeader) == 0) return;
    DlgTableGetRecord(w.mainDlg, t::itHeader, w.docRec.get(), 0);
}

// ----------------------------------------------------- the save question

LONG AskSaveChanges(bool withCancel)
{
    DocWindow& w = Win();
    if (w.docClean || !rights(kRightEdit) || !w.mainDlg || tableHoldsNoContent()) return 1;
    const UINT style = withCancel ? (MB_YESNOCANCEL | MB_ICONQUESTION) : ktutils::kYesNoBox;
    switch (DLLMsgBox(Instance(), style, w.mainWnd, t::sSaveQuestion)) {
    case IDYES: return DateiSpeichern(0);
    case IDNO: return 1;
    default: return 0;
    }
}

LONG MarkDocChanged()
{
    Win().docClean = false;
    MarkChanged();
    return 1;
}

// ------------------------------------------------------ menu and toolbar

std::vector<LONG> PosKindsOffered(LONG flags)
{
    const LONG paidMask = flag::kRechnung | flag::kExtern | flag::kMitMengen;
    std::vector<LONG> kinds;
    for (LONG k : kKindOrder) {
        if (k == ktabf2::pos_type::kAlternativ && !(flags & flag::kAngebot)) continue;
        if (k == ktabf2::pos_type::kBerechnet && ((flags & paidMask) != paidMask || (flags & flag::kAuftrag)))
            continue;
        kinds.push_back(k);
    }
    return kinds;
}

LONG FillPosTypeList(HWND dialog, WORD item)
{
    // The kind column's drop-down; its cells keep the kinds they hold.
    if (!DlgTableComboClear(dialog, t::itPositions, item)) return 0;
    for (LONG k : PosKindsOffered(Win().docTypeFlags))
        DlgTableComboAdd(dialog, t::itPositions, item, Text(t::sPosKind0 + static_cast<UINT>(k)).c_str(),
                         static_cast<WORD>(k));
    return 1;
}

LONG UpdateMenuState()
{
    DocWindow& w = Win();
    if (!w.mainWnd) return 1;
    const LONG flags = w.docTypeFlags;
    if (w.mainDlg) {
        FillPosTypeList(w.mainDlg, k::ABFPosType);
        FillTableSchlbez(w.mainWnd, w.mainDlg, t::itPositions, k::ABFPosUStIdx, kSchlTaxKeys, FALSE);
        FillTableSchlbez(w.mainWnd, w.mainDlg, t::itPositions, k::ABFPosErlGrp, kSchlRevenueGroups, FALSE);
    }
    enable(c::cmdDateiLoeschen, false);
    MenuSetItemText(w.mainWnd, c::cmdBearbeitenAltNormPos,
                    Text(flags & flag::kAngebot ? t::sAltNormBoth : t::sAltNormOne).c_str());
    enableBoth(c::cmdDateiAbleiten_Auftrag, false);
    enable(c::cmdDateiAbleiten_Aconto, false);
    enable(c::cmdDateiAbleiten_Schlussrechnung, false);
    for (UINT id = c::cmdDateiDrucken_Info; id <= c::cmdDateiDrucken_ZeitList; ++id) enable(id, !w.docEmpty);
    for (UINT id : {c::cmdDateiDrucken_RichtigTb, c::cmdDateiDrucken_InfoTb}) enableTool(id, !w.docEmpty);
    for (UINT id : {c::cmdDateiErzeugen_Angebot, c::cmdDateiErzeugen_Auftrag, c::cmdDateiErzeugen_Lieferschein})
        remove(id);
    setDocumentCommands();
    const bool printable = !w.docEmpty && !(flags & flag::kStorno);
    enable(c::cmdDateiDrucken_LS, printable && (flags & flag::kLieferschein) && (flags & flag::kRechnung));
    const bool slip = printable && (flags & flag::kRechnung) && !(flags & flag::kOhneOP);
    enable(c::cmdDateiDrucken_Uebw, slip);
    enable(c::cmdDateiDrucken_ESR, slip);
    enable(c::cmdClipboard_Paste, PosClipboardHasData());
    // Cutting and copying, recalculating, renumbering and the price update
    // need a row (the table's own row commands follow its rows when a row
    // is entered).
    const bool rows = w.mainDlg && DlgTableGetSize(w.mainDlg, t::itPositions) > 0;
    for (UINT id : {c::cmdClipboard_Cut, c::cmdClipboard_Copy, c::cmdBearbeitenAktualisieren,
                    c::cmdBearbeitenDurchrechnen, c::cmdBearbeitenNumerieren})
        enable(id, rows);
    if (HWND bar = toolbar()) ToolbarEnableItem(bar, c::cmdBearbeitenText_Lang, rows);
    remove(KtGetLand(w.mainWnd) == ktutils::kSchweiz ? c::cmdDateiDrucken_Uebw : c::cmdDateiDrucken_ESR);
    if (!rights(kRightFinalPrint)) {
        enable(c::cmdDateiDrucken_Richtig, false);
        enableTool(c::cmdDateiDrucken_RichtigTb, false);
    }
    if (w.menuSetupPending) setUpMenuOnce();
    MenuRedraw(w.mainWnd);
    return 1;
}

}  // namespace auftragdlg
