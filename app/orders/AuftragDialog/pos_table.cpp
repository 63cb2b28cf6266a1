// The position table of the document window: one $ABFPosWork record per
// row. Adding, entering, converting and deleting rows, the row commands of
// the edit menu, the table's own events, the commands that depend on the
// kind of the current row, and which cells of a row are shown.
#include <algorithm>
#include <string>
#include <vector>

#include "AuftragDialog/doc_store.h"
#include "AuftragDialog/article_detail_rules.h"
#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/module_window_p.h"
#include "KtAbf/article_browse.h"
#include "KtAbf/article_record.h"
#include "KtAbf2/document_kinds.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain1/formulas.h"
#include "KtMain1/text_blocks.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "controls/toolbar_control.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/recdatalist.h"
#include "host/window_services.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace ktr = ids::KtrWin;
namespace adlg = ids::AuftragDialog;
namespace abfcmd = ids::Abf;
namespace ptype = ktabf2::pos_type;
namespace dflag = ktabf2::doc_flag;

namespace postbl {

// The totals whose titles show that they are stale.
constexpr WORD kTotals[] = {ktr::ABFDocRabatt, ktr::ABFDocSteuer, ktr::ABFDocSumme};

HWND table() { return Win().posTable; }
HWND mainWindow() { return Win().mainWnd; }
tagWUXRECORD* doc() { return Win().docRec.get(); }

// The row is narrowed to WORD, so callers have to pass an existing, non-negative row.
void cell(int row, WORD field, BYTE state) { DlgTableItemSetState(table(), 0, static_cast<WORD>(row), field, state); }

// An alternative row is edited like the other two, although PosRowChanged leaves it out of the
// running totals.
bool isArticleRow(LONG rowKind) { return rowKind == ptype::kNormal || rowKind == ptype::kAlternativ || rowKind == ptype::kManuell; }

void enableCommand(UINT id, bool enable)
{
    MenuEnableItem(mainWindow(), id, enable);
    // The toolbar is optional; the menu item is set in either case, so both agree where a toolbar
    // exists.
    if (HWND toolbar = ToolbarGetHandle(mainWindow())) ToolbarEnableItem(toolbar, static_cast<WORD>(id), enable);
}

bool isOffer() { return (Win().docTypeFlags & dflag::kAngebot) != 0; }

// Cutting, copying, deleting and selecting rows need rows, inserting one
// a customer.
void rowCommandStates()
{
    const bool rows = PosRowCount() > 0;
    enableCommand(abfcmd::cmdClipboard_Cut, rows);
    enableCommand(abfcmd::cmdClipboard_Copy, rows);
    enableCommand(abfcmd::cmdBearbeitenLoeschen, rows);
    enableCommand(abfcmd::cmdBearbeitenAllesMarkieren, rows);
    // The same condition under which AddPosRow accepts a new row.
    enableCommand(abfcmd::cmdBearbeitenEinfuegen, !qvx::TextField(doc(), ktr::ABFDocKundenNr).empty());
}

// Whether the article is in the article master.
bool articleExists(const std::string& number)
{
    // An empty number is answered without opening the database.
    if (number.empty()) return false;
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow(), nullptr, "*sArtikel", ktutils::kOpenRead));
    // A table that cannot be opened counts as article not found; BearbeitenAltNormPosEx then makes
    // the row a manual one.
    if (!r) return false;
    SetFieldValue(r.get(), ktr::ArtNr, number.c_str());
    return dbFind(r.get(), ktr::ArtNr) != 0;
}

// The notice that the rows of an invoice made from a delivery note no
// longer move stock, once per document, before its first article row is
// changed.
void stockNoticeOnce(int row)
{
    DocWindow& win = Win();
    if (!win.stockWarningPending || win.docVisType != ktabf2::doc_kind::kRechnung) return;
    const LONG rowKind = PosRowKind(row);
    // Other kinds leave the notice pending, so it still appears at the first article or component
    // row.
    if (rowKind != ptype::kNormal && rowKind != ptype::kStueckliste) return;
    // Cleared before the box opens: a modal box goes on dispatching messages, and a second change
    // arriving meanwhile would show the notice again.
    win.stockWarningPending = false;
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow(), "%s",
              (Text(adlg::sTblLagerHinweis1) + Text(adlg::sTblLagerHinweis2)).c_str());
}

// The titles of the three totals get a leading "*" while they are stale.
void markTotalsStale()
{
    char title[DLG_TEXT_SIZE] = {};
    for (WORD total : kTotals) {
        if (!DlgTableItemGetTitle(Win().mainDlg, adlg::itTotals, total, 0, title, sizeof title)) continue;
        // Rows change many times between two recalculations; without this test the title would
        // collect one star for each change.
        if (title[0] == '*') continue;
        DlgTableItemSetTitle(Win().mainDlg, adlg::itTotals, total, 0, (std::string("*") + title).c_str());
    }
}

// Deletes the component rows (kind 5) that follow the row at index `at`
// directly (the row at `at` itself when it is one).
void deleteComponentsFrom(int at)
{
    // The index stays the same because the next row moves up into it. Past the last row PosRowKind
    // gives -1 and ends the loop; a failed deletion has to break it, or it would run forever.
    while (PosRowKind(at) == ptype::kStueckliste)
        if (!DlgTableDelIndex(table(), 0, at)) break;
}

// The tax key and rate of an article row for the document's customer.
void setArticleTax(tagWUXRECORD* r)
{
    LONG taxKind = qvx::LongField(r, ktr::ABFPosUStArt);
    // A row without a tax kind gets kind 1, also in the record, so that the proposed key and the
    // stored kind match.
    if (taxKind == 0) {
        taxKind = 1;
        qvx::SetLongField(r, ktr::ABFPosUStArt, taxKind);
    }
    const LONG key = ktfibu::ProposedTaxKey(mainWindow(), ktfibu::kProposalCustomerArticle,
                                            qvx::LongField(doc(), ktr::ABFDocKdUstArt), taxKind);
    const tagKDATE date = qvx::FieldValue<tagKDATE>(doc(), ktr::ABFDocDatum);
    Currency rate;
    // Without a rate for the key at the document date the row is taxed at zero; the key itself is
    // kept.
    if (!GetUStSatz(mainWindow(), key, &date, &rate)) rate = Currency();
    qvx::SetLongField(r, ktr::ABFPosUStIdx, key);
    qvx::SetMoneyField(r, ktr::ABFPosUStSatz, rate);
}

// Writes a new row and sets its cells up by its kind (the set-ups of the
// special rows read the row from the table).
void setupRow(HWND dialog, int row, tagWUXRECORD* r)
{
    // Comes first because the set-ups of text, subtotal, component and surcharge rows get only the
    // row number and not the record.
    WritePosRow(row, r);
    switch (qvx::LongField(r, ktr::ABFPosType)) {
    case ptype::kNormal:
    case ptype::kAlternativ:
    case ptype::kManuell:
        SetupArticleRow(dialog, row, r, 1);
        // SetupArticleRow works on the record, so its results need this second write to reach the
        // table.
        WritePosRow(row, r);
        break;
    case ptype::kText: SetupTextRow(dialog, row); break;
    case ptype::kZwischensumme:
        SetupSubtotalRow(dialog, row);
        // The sums are computed once the row is in place, since the block is found from its
        // position among the other rows.
        ComputeSubtotal(dialog, row, false);
        break;
    case ptype::kSeitenwechsel: SetupPageBreakRow(dialog, row); break;
    case ptype::kStueckliste: SetupComponentRow(dialog, row, true); break;
    case ptype::kZuschlag: SetupSurchargeRow(dialog, row); break;
    default: break;
    }
}

// The row after the current edit of a cell: a changed value is carried
// into the running totals.
void bookChange(int row, const Currency& oldValue)
{
    qvx::RecordPtr r = NewPosRecord();
    // The row is read afresh because the recomputation has changed it in the table since the
    // caller looked.
    if (r && ReadPosRow(row, r.get())) PosRowChanged(r.get(), oldValue, row);
}

// ABFPosSummeAlt holds the value of the row that the running totals already contain. Callers read
// it before and after an edit and book the difference; an unreadable row counts as zero.
Currency bookedValue(int row)
{
    qvx::RecordPtr r = NewPosRecord();
    return r && ReadPosRow(row, r.get()) ? qvx::MoneyField(r.get(), adlg::ABFPosSummeAlt) : Currency();
}

// Limits the stored number of decimals to 0 to 4, so 7 becomes 4 and -1 becomes 0.
int decimals(const tagWUXRECORD* r) { return std::clamp(int(qvx::LongField(r, ktr::ABFPosNKS)), 0, 4); }

Currency typedMoney(const tagWUXRECORD* r, WORD field)
{
    tagCY value{};
    atocurr(qvx::TextField(r, field).c_str(), &value, 0);
    return Currency(value);
}

// The quantity and the quantity in the alternative unit follow each other.
void alternativeQuantities(int row, WORD changed)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return;
    const int nks = decimals(r.get());
    const Currency factor = qvx::MoneyField(r.get(), ktr::ABFPosAltFaktor);
    if (changed == ktr::ABFPosMengeStr) {
        // A row without an alternative unit has no second quantity to keep in step.
        if (qvx::TextField(r.get(), ktr::ABFPosAltEinheit).empty()) return;
        // Works from the typed text: 3 at a factor of 2.5 gives 7.5 in the alternative unit,
        // rounded to the decimals of the row.
        Currency alternative = typedMoney(r.get(), ktr::ABFPosMengeStr) * factor;
        alternative.Round(nks, 0);
        qvx::SetMoneyField(r.get(), ktr::ABFPosAltMenge, alternative);
        // Number and text are two fields and are set together, so that the cell shows what is
        // calculated with.
        SetFieldValue(r.get(), ktr::ABFPosAltMengeStr, alternative.ToStr(nks, 0).c_str());
    } else {
        // Without a factor there is no way back from the alternative quantity, and the quantity
        // stays as it was.
        if (factor == Currency()) return;
        const Currency alternative = typedMoney(r.get(), ktr::ABFPosAltMengeStr);
        qvx::SetMoneyField(r.get(), ktr::ABFPosAltMenge, alternative);
        const Currency quantity = QuantityOfAlternative(alternative, factor, nks);
        qvx::SetMoneyField(r.get(), ktr::ABFPosMenge, quantity);
        SetFieldValue(r.get(), ktr::ABFPosMengeStr, quantity.ToStr(nks, 0).c_str());
    }
    WritePosRow(row, r.get());
}

// A new tax key typed into a row: its rate at the document date.
void taxKeyChanged(int row)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return;
    LONG key = qvx::LongField(r.get(), ktr::ABFPosUStIdx);
    const tagKDATE date = qvx::FieldValue<tagKDATE>(doc(), ktr::ABFDocDatum);
    Currency rate;
    if (!GetUStSatz(mainWindow(), key, &date, &rate)) {
        // A key without a rate at this date is not kept: key and rate both go to zero.
        key = 0;
        rate = Currency();
    }
    qvx::SetLongField(r.get(), ktr::ABFPosUStIdx, key);
    // In a manual row the typed key also becomes its tax kind.
    if (qvx::LongField(r.get(), ktr::ABFPosType) == ptype::kManuell) qvx::SetLongField(r.get(), ktr::ABFPosUStArt, key);
    const bool changed = rate != qvx::MoneyField(r.get(), ktr::ABFPosUStSatz);
    if (changed) {
        qvx::SetMoneyField(r.get(), ktr::ABFPosUStSatz, rate);
        // The bit is added to those already set, so other values marked as set by hand stay
        // marked.
        qvx::SetLongField(r.get(), ktr::ABFPosManuell,
                          qvx::LongField(r.get(), ktr::ABFPosManuell) | ktabf2::pos_manual::kSteuer);
    }
    WritePosRow(row, r.get());
    // The booked value is passed as the old one, so the difference is zero and no amount is
    // carried; the call just marks the totals as stale.
    if (changed) PosRowChanged(r.get(), qvx::MoneyField(r.get(), adlg::ABFPosSummeAlt), row);
}

// A value cell of a row changed: the row is recomputed by its kind and a
// changed value booked.
void valueChanged(int row, WORD field)
{
    // Has to be read before anything is recomputed, as the steps below may replace the booked
    // value.
    const Currency before = bookedValue(row);
    if (field == ktr::ABFPosMengeStr) stockNoticeOnce(row);
    // The two quantities are matched first because the recalculation reads the row from the table
    // again.
    if (field == ktr::ABFPosMengeStr || field == ktr::ABFPosAltMengeStr) alternativeQuantities(row, field);
    const LONG rowKind = PosRowKind(row);
    if (isArticleRow(rowKind)) {
        RecalcArticleRow(Win().mainDlg, row, field);
        ShowArticleStatus(Win().mainDlg, row);
    } else if (rowKind == ptype::kZwischensumme) {
        ApplySubtotalDiscount(Win().mainDlg, row, field);
    } else if (rowKind == ptype::kStueckliste) {
        // The price of a component counts through its main position, so that row is the one
        // recomputed.
        RecalcMainFromComponents(Win().mainDlg, row);
    } else if (rowKind == ptype::kZuschlag) {
        qvx::RecordPtr r = NewPosRecord();
        if (r && ReadPosRow(row, r.get()))
            PosZuschlagChangeValue(mainWindow(), row, field, qvx::MoneyField(r.get(), ktr::ABFPosMenge));
    }
    // A recalculation that ends at the same value, such as 2 x 50 changed to 4 x 25, moves no
    // totals.
    if (bookedValue(row) != before) bookChange(row, before);
}

// Inserts a text block at the end of the row's long or dimension text.
void insertTextBlock(int row, WORD field)
{
    char* text = nullptr;
    if (!BrowseTbs(mainWindow(), &text, nullptr) || !text) return;
    // Takes over the text handed out by the browser, so it is released on each way out below.
    qvx::StringPtr block(text);
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return;
    const std::string joined = qvx::TextField(r.get(), field) + block.get();
    const char* value = joined.c_str();
    // This field takes the address of a text pointer, unlike the short fields that take the text
    // itself; joined has to live until the call is done.
    SetFieldValue(r.get(), field, &value);
    WritePosRow(row, r.get());
    MarkDocChanged();
}

// The quantity of an article row from the formula list.
void quantityFromFormula(int row)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return;
    char unit[ktmain1::kFormulaUnitSize] = {};
    char call[256] = {};
    tagCY result{};
    // When the list is left without a result the row stays untouched.
    if (!BrowseFormeln(mainWindow(), qvx::TextField(r.get(), ktr::ABFPosMengeStr).c_str(), unit, &result, call,
                       sizeof call))
        return;
    const int nks = decimals(r.get());
    Currency quantity(result);
    quantity.Round(nks, 0);
    qvx::SetMoneyField(r.get(), ktr::ABFPosMenge, quantity);
    SetFieldValue(r.get(), ktr::ABFPosMengeStr, quantity.ToStr(nks, 0).c_str());
    // Only fills a gap: a unit already in the row is not replaced by that of the formula.
    if (qvx::TextField(r.get(), ktr::ABFPosEinheit).empty()) SetFieldValue(r.get(), ktr::ABFPosEinheit, unit);
    WritePosRow(row, r.get());
    // Called after the write because it reads the row from the table. From here on the quantity is
    // treated as if it had been typed.
    valueChanged(row, ktr::ABFPosMengeStr);
    MarkDocChanged();
}

// The article number of an article row was typed or chosen.
void articleCellChanged(HWND dialog, int row)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return;
    // ABFPosArtNrAlt is compared to find out whether there is anything to do. Both the exit event
    // of the cell and PosCellChanged lead here, so an unchanged number has to end quietly.
    if (qvx::TextField(r.get(), ktr::ABFPosArtNr) == qvx::TextField(r.get(), adlg::ABFPosArtNrAlt)) return;
    // Kept from before the handlers run; the last line compares the new booked value with it.
    const Currency before = qvx::MoneyField(r.get(), adlg::ABFPosSummeAlt);
    const LONG rowKind = qvx::LongField(r.get(), ktr::ABFPosType);
    if (isArticleRow(rowKind)) {
        stockNoticeOnce(row);
        ArticleNumberChanged(dialog, row);
        // The new article may have brought component rows along, which makes the explode command
        // available.
        if (PosRowKind(row + 1) == ptype::kStueckliste) enableCommand(abfcmd::cmdStueckListeAufloesen, true);
    } else if (rowKind == ptype::kText || rowKind == ptype::kZwischensumme) {
        TextKeyChanged(dialog, row);
    } else if (rowKind == ptype::kStueckliste) {
        ComponentArticleChanged(dialog, row);
    } else if (rowKind == ptype::kZuschlag) {
        SurchargeNumberChanged(dialog, row);
    }
    MarkDocChanged();
    // Runs after the article handler so that the subtotal below sees the new row.
    if (isArticleRow(rowKind)) RecomputeNextSubtotal(row);
    DocWindow& win = Win();
    // The handlers changed the row in the table, while r still holds the state from before.
    if (!ReadPosRow(row, r.get())) return;
    if (win.docEmpty && !qvx::TextField(r.get(), ktr::ABFPosArtNr).empty()) {
        // Reset before the event is sent, so the dialog is told once, at the first article number
        // of the document.
        win.docEmpty = false;
        DlgCustomEvent(win.mainDlg, 0, 0);
    }
    if (qvx::MoneyField(r.get(), adlg::ABFPosSummeAlt) != before) PosRowChanged(r.get(), before, row);
}

}  // namespace postbl

// ------------------------------------------------------------ the rows

bool ReadPosRow(int row, tagWUXRECORD* record)
{
    // A negative result of the table call means failure, while 0 and above count as read.
    return row >= 0 && record && DlgTableGetRecord(postbl::table(), 0, record, row) >= 0;
}

bool WritePosRow(int row, tagWUXRECORD* record)
{
    return row >= 0 && record && DlgTableSetRecord(postbl::table(), 0, record, row);
}

LONG PosRowKind(int row)
{
    // A row outside gives -1, which is no kind. Callers can therefore ask for row - 1 or row + 1
    // without checking the ends of the table.
    if (row < 0 || row >= PosRowCount()) return -1;
    qvx::RecordPtr r = NewPosRecord();
    return r && ReadPosRow(row, r.get()) ? qvx::LongField(r.get(), ktr::ABFPosType) : -1;
}

// Returns the index of the new row, or -1 without a customer, without a record or when the table
// takes no row; nothing has been changed in these cases.
int AddPosRow(int at)
{
    DocWindow& win = Win();
    if (qvx::TextField(postbl::doc(), ktr::ABFDocKundenNr).empty()) return -1;
    qvx::RecordPtr r = NewPosRecord();
    if (!r) return -1;
    const int count = PosRowCount();
    // A position outside the table, such as the -1 passed by several callers, means append.
    if (at < 0 || at > count) at = count;
    // Documents with the external flag get text rows, all others normal ones.
    const LONG rowKind = (win.docTypeFlags & dflag::kExtern) ? ptype::kText : ptype::kNormal;
    // The number follows the row above that is no component and no page break.
    std::string number = "0";
    // For a new row below position 3 and its two components the search passes both components,
    // finds 3 and leads to 4.
    for (int i = at - 1; i >= 0; --i) {
        const LONG above = PosRowKind(i);
        if (above == ptype::kStueckliste || above == ptype::kSeitenwechsel) continue;
        if (ReadPosRow(i, r.get())) number = qvx::TextField(r.get(), ktr::ABFPosNr);
        break;
    }
    // With no numbered row above, "0" becomes "1".
    IncrementString(number, 1);
    // The record was used to read the row above; what is left of it must not get into the new row.
    ClearRecord(r.get());
    qvx::SetLongField(r.get(), ktr::ABFPosType, rowKind);
    // Kind and remembered kind start out equal, so that ChangePosKind does not take the new row
    // for a changed one.
    qvx::SetLongField(r.get(), adlg::ABFPosTypeAlt, rowKind);
    SetFieldValue(r.get(), ktr::ABFPosNr, number.c_str());
    qvx::SetMoneyField(r.get(), ktr::ABFPosMenge, Currency(1));
    SetFieldValue(r.get(), ktr::ABFPosMengeStr, Currency(1).ToStr(0, 0).c_str());
    if (postbl::isArticleRow(rowKind)) postbl::setArticleTax(r.get());
    // The table answers with the index actually used, and all later steps go by that one.
    const int row = DlgTableAddRecord(postbl::table(), 0, r.get(), at);
    if (row < 0) return -1;
    // The rows below moved down by one.
    if (win.curPosRow >= row) ++win.curPosRow;
    // Needs the row in the table already, since it writes to it and the special set-ups work by
    // row number.
    postbl::setupRow(win.mainDlg, row, r.get());
    if (win.docTypeFlags & dflag::kAngebot) postbl::enableCommand(abfcmd::cmdBearbeitenAltNormPos, true);
    MarkDocChanged();
    EnterPosRow(win.mainDlg);
    SetPosRowLayout(postbl::table(), row, rowKind);
    return row;
}

bool IsPosRowEmpty(int row)
{
    qvx::RecordPtr r = NewPosRecord();
    // An unreadable row counts as filled, which keeps EnterPosRow from deleting it.
    if (!r || !ReadPosRow(row, r.get())) return false;
    switch (qvx::LongField(r.get(), ktr::ABFPosType)) {
    case ptype::kNormal:
    case ptype::kAlternativ:
    case ptype::kManuell:
        // Components below keep an article row even when its own fields are blank; removing it
        // alone would leave them without a main position.
        if (PosRowKind(row + 1) == ptype::kStueckliste) return false;
        return IsArticleRowEmpty(r.get()) != 0;
    case ptype::kStueckliste: return IsArticleRowEmpty(r.get()) != 0;
    case ptype::kText: return IsTextRowEmpty(r.get());
    case ptype::kZuschlag: return qvx::TextField(r.get(), ktr::ABFPosMengeStr).empty();
    // Subtotals, page breaks and billed rows count as filled and so are not removed when the user
    // just moves on.
    default: return false;
    }
}

LONG DeletePosRow(int row)
{
    const LONG rowKind = PosRowKind(row);
    if (rowKind < 0) return 1;
    if (rowKind == ptype::kZwischensumme) {
        // A subtotal holds a discount on other rows rather than a value of its own, so it is taken
        // back by its own function.
        RemoveSubtotal(Win().mainDlg, row);
    } else {
        if (rowKind == ptype::kZuschlag) RemoveSurcharge(row);
        qvx::RecordPtr r = NewPosRecord();
        if (r && ReadPosRow(row, r.get())) {
            const Currency before = qvx::MoneyField(r.get(), adlg::ABFPosSummeAlt);
            // With the booked value set to zero, PosRowChanged sees the loss of the whole row: a
            // row of 50 gives 0 - 50 = -50. It has to happen while the row is still in the table.
            qvx::SetMoneyField(r.get(), adlg::ABFPosSummeAlt, Currency());
            PosRowChanged(r.get(), before, row);
        }
    }
    DlgTableDelIndex(postbl::table(), 0, row);
    // After the deletion the former components begin at the same index. They are removed without
    // booking, as PosRowChanged carries nothing for components.
    if (rowKind == ptype::kNormal || rowKind == ptype::kAlternativ) postbl::deleteComponentsFrom(row);
    MarkDocChanged();
    // Searching from the row above makes the row that moved up into the gap part of the search,
    // even if it is the subtotal itself.
    RecomputeNextSubtotal(row - 1);
    return 1;
}

LONG EnterPosRow(HWND dialog)
{
    DocWindow& win = Win();
    postbl::rowCommandStates();
    int current = DlgTableGetCurIndex(postbl::table(), 0);
    // Entering another cell of the same row ends here, so the row is set up only when the current
    // row changes.
    if (current == win.curPosRow && current >= 0) return 1;
    const int left = win.curPosRow;
    const int count = PosRowCount();
    if (left >= 0 && left < count) {
        // An empty row vanishes when it is left, unless it is the only one in the table.
        if (count > 1 && IsPosRowEmpty(left)) {
            DlgTableDelIndex(postbl::table(), 0, left);
            // The deletion moved the rows below up by one, so the index read before may be out of
            // date.
            current = DlgTableGetCurIndex(postbl::table(), 0);
        } else if (left != count - 1) {
            // The kind of a row is locked once it is left; the last row of the table stays open.
            postbl::cell(left, ktr::ABFPosType, kStateReadOnly);
        }
    }
    // Off by default; the article branch below switches it on where it applies.
    postbl::enableCommand(abfcmd::cmdBearbeitenAltNormPos, false);
    if (current < 0 || current >= PosRowCount()) {
        // Without a current row the remembered index is cleared, so the next entry has no row to
        // leave, and the text commands follow the mask of a page break.
        win.curPosRow = -1;
        EnablePosTextCommands(ptype::kSeitenwechsel);
        return 1;
    }
    const LONG rowKind = PosRowKind(current);
    // Set before the kind is handled, since other functions find the current row through this
    // field.
    win.curPosRow = current;
    switch (rowKind) {
    case ptype::kNormal:
    case ptype::kAlternativ:
    case ptype::kManuell:
        // An alternative can be turned back in any document, but a normal or manual row can become
        // one only in an offer.
        if (rowKind == ptype::kAlternativ || postbl::isOffer()) postbl::enableCommand(abfcmd::cmdBearbeitenAltNormPos, true);
        EnterArticleRow(dialog, current);
        break;
    case ptype::kStueckliste: EnterArticleRow(dialog, current); break;
    case ptype::kText: EnterTextRow(dialog); break;
    case ptype::kZwischensumme: EnterSubtotalRow(dialog, current); break;
    case ptype::kZuschlag: SetupSurchargeRow(dialog, current); break;
    case ptype::kBerechnet: ShowBilledRowStatus(current); break;
    default:
        // Clears what the row before had written into the status bar.
        for (int pane = 0; pane < 4; ++pane) StatusSetText(postbl::mainWindow(), pane, "");
        break;
    }
    EnableExplodeCommand(current);
    EnablePosTextCommands(rowKind);
    return 1;
}

void EnableExplodeCommand(int row)
{
    // True for a component and for a row with a component directly below. On the last row the
    // second look gives -1 and fails harmlessly.
    postbl::enableCommand(abfcmd::cmdStueckListeAufloesen,
                          PosRowKind(row) == ptype::kStueckliste || PosRowKind(row + 1) == ptype::kStueckliste);
}

void EnablePosTextCommands(LONG rowKind)
{
    // Bit 1 dimension text, 2 long text, 4 details, by kind 0 to 9.
    static constexpr int kMasks[ptype::kCount] = {7, 2, 2, 0, 7, 3, 6, 7, 0, 1};
    // The check protects the index: a kind outside the table, also the -1 of a missing row, uses
    // the mask of a page break.
    const int mask = ktabf2::IsPosType(rowKind) ? kMasks[rowKind] : kMasks[ptype::kSeitenwechsel];
    // Kind 6 has mask 6 = 4 + 2, so long text and details are offered and the dimension text is
    // not.
    postbl::enableCommand(abfcmd::cmdBearbeitenText_Dim, (mask & 1) != 0);
    postbl::enableCommand(abfcmd::cmdBearbeitenText_Lang, (mask & 2) != 0);
    postbl::enableCommand(abfcmd::cmdBearbeitenDetail, (mask & 4) != 0);
}

LONG ChangePosKind(HWND, int row)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return 1;
    const LONG chosen = qvx::LongField(r.get(), ktr::ABFPosType);
    // The cell already holds the new choice; the remembered field still has the kind the row was
    // set up for.
    const LONG previous = qvx::LongField(r.get(), adlg::ABFPosTypeAlt);
    const LONG above = PosRowKind(row - 1);
    // A billed row cannot be chosen by hand, and the first row can be neither a component nor a
    // subtotal, since both depend on rows above them.
    const bool refused = chosen == ptype::kBerechnet ||
                         (row == 0 && (chosen == ptype::kStueckliste || chosen == ptype::kZwischensumme)) ||
                         (chosen == ptype::kStueckliste &&
                          (row <= 1 || (above != ptype::kAlternativ && above != ptype::kStueckliste)));
    if (refused) {
        // Puts the remembered kind back into the cell, so the table does not show a kind that was
        // not accepted.
        qvx::SetLongField(r.get(), ktr::ABFPosType, previous);
        WritePosRow(row, r.get());
        return 1;
    }
    if (chosen == previous) return EnterPosRow(Win().mainDlg);
    // Between article kinds the contents of the row are kept; any other change starts from a
    // cleared record below.
    if (postbl::isArticleRow(chosen) && postbl::isArticleRow(previous)) return BearbeitenAltNormPosEx(chosen, previous);

    MarkDocChanged();
    // Id, number and booked value are saved because clearing wipes them. The id keeps the row tied
    // to its stored position, and the value is needed for booking the difference.
    const LONG id = qvx::LongField(r.get(), ktr::ABFPosId);
    const std::string number = qvx::TextField(r.get(), ktr::ABFPosNr);
    const Currency before = qvx::MoneyField(r.get(), adlg::ABFPosSummeAlt);
    ClearRecord(r.get());
    // Components belong to the old contents and are removed with them.
    postbl::deleteComponentsFrom(row + 1);
    qvx::SetLongField(r.get(), ktr::ABFPosType, chosen);
    qvx::SetLongField(r.get(), adlg::ABFPosTypeAlt, chosen);
    qvx::SetLongField(r.get(), ktr::ABFPosId, id);
    SetFieldValue(r.get(), ktr::ABFPosNr, number.c_str());
    postbl::enableCommand(abfcmd::cmdBearbeitenAltNormPos, false);
    // Clearing also removed the tax data, so kinds that carry a value get key and rate anew.
    if (postbl::isArticleRow(chosen) || chosen == ptype::kZuschlag) postbl::setArticleTax(r.get());
    if (postbl::isArticleRow(chosen)) {
        qvx::SetMoneyField(r.get(), ktr::ABFPosMenge, Currency(1));
        SetFieldValue(r.get(), ktr::ABFPosMengeStr, "1");
    }
    postbl::setupRow(Win().mainDlg, row, r.get());
    // Follows the set-up because it takes only the row number and needs the row in the table.
    if (chosen == ptype::kZuschlag) StartSurchargeRow(row);
    PosRowChanged(r.get(), before, row);
    EnablePosTextCommands(chosen);
    SetPosRowLayout(postbl::table(), row, chosen);
    return 1;
}

LONG PosRowChanged(tagWUXRECORD* r, const Currency& oldValue, int row)
{
    const LONG rowKind = qvx::LongField(r, ktr::ABFPosType);
    // Only these kinds move the running totals. Alternatives, texts and components just mark them
    // as stale.
    if (rowKind == ptype::kNormal || rowKind == ptype::kManuell || rowKind == ptype::kZuschlag) {
        // The difference between the value booked now and the old one: 120 after 100 carries 20.
        // The caller must have stored the new value in the record.
        const Currency change = qvx::MoneyField(r, adlg::ABFPosSummeAlt) - oldValue;
        const bool discountable = (qvx::LongField(r, ktr::ABFPosArtOption) & ktabf::kOptionDiscount) != 0;
        if (change != Currency()) CarryRowChange(row, change, qvx::MoneyField(r, ktr::ABFPosUStSatz), discountable);
    }
    // Marked even without a difference, because other data of the row, such as the tax rate, can
    // have changed.
    postbl::markTotalsStale();
    return 1;
}

void LoadIndicatorImages(HWND dialog)
{
    // The bitmaps: a ruler and a faint one, a note and a blank sheet.
    constexpr WORD kRuler = 500, kNoRuler = 501, kNote = 502, kNoNote = 503;
    auto& images = Win().indicatorImages;
    // Releases an earlier set first, so that loading twice does not lose handles.
    FreeIndicatorImages();
    // The numbers are consecutive: index 2 loads 502, the note. image() relies on the same order
    // when it subtracts the first number.
    for (std::size_t i = 0; i < images.size(); ++i) images[i] = DlgTableLoadBitmap(Instance(), WORD(kRuler + i));
    const auto image = [&](WORD id) { return images[id - kRuler]; };
    DlgTableSetItemBitmap(dialog, adlg::itPositions, kColLongMark, image(kNote), image(kNoNote));
    DlgTableSetItemBitmap(dialog, adlg::itPositions, kColDimMark, image(kRuler), image(kNoRuler));
    // Both states get the same blank picture, so the image does not change with the value of the
    // column.
    DlgTableSetItemBitmap(dialog, adlg::itPositions, ktr::ABFPosNKS, image(kNoNote), image(kNoNote));
    DlgTableSetItemBitmap(dialog, adlg::itPositions, ktr::ABFPosMenge, image(kNoRuler), image(kNoRuler));
}

void FreeIndicatorImages()
{
    DocWindow& w = Win();
    // The columns let go of the bitmaps before these are freed, or the table could draw with a
    // released handle.
    if (w.mainDlg)
        for (int column : {kColLongMark, kColDimMark, int(ktr::ABFPosNKS), int(ktr::ABFPosMenge)})
            DlgTableSetItemBitmap(w.mainDlg, adlg::itPositions, column, nullptr, nullptr);
    for (auto& image : w.indicatorImages) {
        DlgTableFreeBitmap(image);
        // A second call then finds no old handle to free again.
        image = nullptr;
    }
}

LONG SetPosRowLayout(HWND grid, int row, LONG rowKind)
{
    const DocWindow& win = Win();
    const auto state = [&](WORD column, BYTE value) {
        DlgTableItemSetState(grid, 0, static_cast<WORD>(row), column, value);
    };
    // Everything starts hidden; a kind shows a part only if it has it and the user has switched
    // that part on. A page break therefore shows none of them.
    bool secondLine = false, longText = false, dimText = false;
    switch (rowKind) {
    case ptype::kNormal:
    case ptype::kAlternativ:
    case ptype::kStueckliste:
    case ptype::kManuell:
        secondLine = win.showSecondLine;
        longText = win.showLongText;
        dimText = win.showDimText;
        break;
    case ptype::kText:
    case ptype::kZwischensumme:
        longText = win.showLongText;
        dimText = win.showDimText;
        break;
    // In a surcharge row ABFPosName2 holds the range of positions it covers, so the second line is
    // of use here as well.
    case ptype::kZuschlag: secondLine = win.showSecondLine; break;
    default: break;
    }
    // The second name can be edited in place, while the article group next to it is only
    // displayed.
    state(ktr::ABFPosName2, secondLine ? kStateEdit : kStateHidden);
    state(ktr::ABFPosArtGrp, secondLine ? kStateShown : kStateHidden);
    state(kColLongText, longText ? kStateShown : kStateHidden);
    // The mark column goes with its text column; both come from one setting so that neither shows
    // alone.
    state(kColLongMark, longText ? kStateImage : kStateHidden);
    state(kColDimText, dimText ? kStateShown : kStateHidden);
    state(kColDimMark, dimText ? kStateImage : kStateHidden);
    return 1;
}

// ------------------------------------------------------- the commands
// Each answers 1 when it took the command, also when the user cancelled or
// lacks the right (was told so) or nothing applied: the host offers a
// command answered 0 to the window's dialog once more.

LONG BearbeitenLoeschen(UINT)
{
    DocWindow& win = Win();
    if (!MayUse(kRightEdit)) return 1;
    postbl::stockNoticeOnce(win.curPosRow);
    // Without multiple selection the current row is the one selected.
    const LONG selected = DlgTableGetSelCount(postbl::table(), 0);
    // A negative count would become a huge size in the conversion, so it is raised to zero first.
    std::vector<LONG> rows(static_cast<std::size_t>(std::max(LONG(0), selected)));
    // The list is cut to the number of indexes actually delivered, with a negative answer taken as
    // none.
    if (!rows.empty())
        rows.resize(static_cast<std::size_t>(std::max(0, DlgTableGetSel(postbl::table(), 0, int(selected), rows.data()))));
    if (rows.empty()) return 1;
    if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, postbl::mainWindow(), UINT(adlg::sTblZeilenLoeschen)) != IDOK)
        return 1;
    std::sort(rows.begin(), rows.end());
    const bool external = (win.docTypeFlags & dflag::kExtern) != 0;
    // Goes from the bottom up so that the indexes still to come stay valid. For a main position 4
    // and its component 5 both selected, 5 goes first and 4 is still in its place.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const LONG rowKind = PosRowKind(int(*it));
        // In documents with the external flag only texts and page breaks can be deleted; other
        // selected rows are passed over.
        if (external && rowKind != ptype::kText && rowKind != ptype::kSeitenwechsel) continue;
        DeletePosRow(int(*it));
    }
    for (int i = 0; i < PosRowCount(); ++i) DlgTableSetSel(postbl::table(), 0, i, FALSE);
    // The remembered row may be gone or hold another position now; with -1 EnterPosRow sets up the
    // new current row and does not examine the old index.
    win.curPosRow = -1;
    // After sorting this is the topmost deleted row, where the next remaining one has moved up.
    int target = rows.empty() ? 0 : int(rows.front());
    // An emptied table gets a new first row, so the user has somewhere to type.
    if (PosRowCount() == 0) target = AddPosRow(-1);
    // If the end of the table was deleted, the target lies beyond it: index 7 with 5 rows left
    // becomes 4.
    target = std::min(target, PosRowCount() - 1);
    if (target >= 0) {
        DlgTableSetSel(postbl::table(), 0, target, TRUE);
        DlgTableItemSetFocus(postbl::table(), 0, target, ktr::ABFPosNr);
    }
    EnterPosRow(win.mainDlg);
    MarkDocChanged();
    return 1;
}

LONG BearbeitenAllesMarkieren(UINT)
{
    for (int i = 0; i < PosRowCount(); ++i) DlgTableSetSel(postbl::table(), 0, i, TRUE);
    return 1;
}

LONG BearbeitenEinfuegen(UINT)
{
    DocWindow& win = Win();
    if (!MayUse(kRightEdit)) return 1;
    int row = -1;
    if (PosRowCount() > 0) {
        // Falls back on the cursor of the table when no row has been entered yet.
        const int current = win.curPosRow >= 0 ? win.curPosRow : DlgTableGetCurIndex(postbl::table(), 0);
        // An empty current row already serves as the new one, so a second is not inserted.
        if (current < 0 || IsPosRowEmpty(current)) return 1;
        // Nothing is inserted directly below a billed row or anywhere in a collective invoice.
        if (PosRowKind(current - 1) == ptype::kBerechnet || win.docVisType == ktabf2::doc_kind::kSammelrechnung)
            return 1;
        row = AddPosRow(current);
    } else {
        row = AddPosRow(-1);
    }
    if (row < 0) return 1;
    // The kind is the first thing to choose in a new row, and its cell is still open at this
    // point.
    DlgTableItemSetFocus(postbl::table(), 0, row, ktr::ABFPosType);
    EnterPosRow(win.mainDlg);
    return 1;
}

LONG BearbeitenAltNormPos(UINT)
{
    if (!MayUse(kRightEdit)) return 1;
    const int row = Win().curPosRow;
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return 1;
    // Goes by the remembered kind, as the cell may already hold a choice that has not been taken
    // over.
    const LONG previous = qvx::LongField(r.get(), adlg::ABFPosTypeAlt);
    // Back from an alternative the row becomes normal if its article is in the master, otherwise
    // manual.
    if (previous == ptype::kAlternativ)
        return BearbeitenAltNormPosEx(postbl::articleExists(qvx::TextField(r.get(), ktr::ABFPosArtNr)) ? ptype::kNormal
                                                                                              : ptype::kManuell,
                                      previous);
    if ((previous == ptype::kNormal || previous == ptype::kManuell) && postbl::isOffer())
        return BearbeitenAltNormPosEx(ptype::kAlternativ, previous);
    return 1;
}

LONG BearbeitenAltNormPosEx(LONG newKind, LONG)
{
    DocWindow& win = Win();
    // Works on the remembered current row, not on one passed in, so that has to be the row meant.
    // ChangePosKind also comes through here.
    const int row = win.curPosRow;
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return 0;
    // Checked again because ChangePosKind hands over the user's choice unchecked: a normal row
    // needs an article of the master.
    if (newKind == ptype::kNormal && !postbl::articleExists(qvx::TextField(r.get(), ktr::ABFPosArtNr))) newKind = ptype::kManuell;
    const Currency before = qvx::MoneyField(r.get(), adlg::ABFPosSummeAlt);
    qvx::SetLongField(r.get(), ktr::ABFPosType, newKind);
    qvx::SetLongField(r.get(), adlg::ABFPosTypeAlt, newKind);
    SetupArticleRow(win.mainDlg, row, r.get(), 1);
    const bool alternative = newKind == ptype::kAlternativ;
    // An alternative does not count in the document and is booked as zero, other kinds with their
    // final price. Turned normal at 80, it goes from 0 to 80, and PosRowChanged carries the 80.
    qvx::SetMoneyField(r.get(), adlg::ABFPosSummeAlt,
                       alternative ? Currency() : qvx::MoneyField(r.get(), ktr::ABFPosGPreisEnd));
    WritePosRow(row, r.get());
    PosRowChanged(r.get(), before, row);
    // An alternative can be turned back in each document, so the command stays on for it;
    // otherwise an offer is required.
    postbl::enableCommand(abfcmd::cmdBearbeitenAltNormPos, alternative || postbl::isOffer());
    MarkDocChanged();
    SetPosRowLayout(postbl::table(), row, newKind);
    return 1;
}

// -------------------------------------------------- the postbl::table's handlers

int PosTableEvent(int event, tagTBLEVENTPARAMS* params, LPARAM user)
{
    // The user value is the list object attached to the table, which passes the events on to it.
    auto* list = reinterpret_cast<CRecDataList*>(user);
    if (event == qvx::TE_DETACHED) {
        // On detaching, list and record end here together with the table. This is handled before
        // anything else uses the list.
        delete list;
        if (params && params->rec) DestroyRecord(params->rec);
        return 1;
    }
    return list ? list->StdTableEvent(event, params) : 0;
}

int PosTableAppendRequest(int, tagDLGEVENTPARAMS*, LPARAM)
{
    const DocWindow& win = Win();
    // Without a customer, in external documents and in collective invoices moving past the last
    // row adds nothing.
    if (qvx::TextField(postbl::doc(), ktr::ABFDocKundenNr).empty() || (win.docTypeFlags & dflag::kExtern) ||
        win.docVisType == ktabf2::doc_kind::kSammelrechnung)
        return 0;
    const int count = PosRowCount();
    // An empty last row is used before another is added, so repeated requests do not pile up blank
    // rows.
    if (count > 0 && IsPosRowEmpty(count - 1)) return 0;
    const int row = AddPosRow(-1);
    // Documents with the external flag have been turned away above, so the row added is a normal
    // one.
    if (row >= 0) SetPosRowLayout(postbl::table(), row, ptype::kNormal);
    return 0;
}

int ArticleCellEvent(int event, tagDLGEVENTPARAMS* params, LPARAM)
{
    if (!params) return 0;
    HWND dialog = Win().mainDlg;
    switch (event) {
    case DLGEVENT_FOCUS: EnterPosRow(dialog); return 0;
    case DLGEVENT_EXIT:
        // Leaving the cell without a change costs no database look-up.
        if (params->bChanged) postbl::articleCellChanged(dialog, params->nRow);
        return 0;
    case DLGEVENT_LOOKUP: {
        const LONG rowKind = PosRowKind(params->nRow);
        // Read before the choice, as picking may rewrite the row and its booked value.
        const Currency before = postbl::bookedValue(params->nRow);
        if (rowKind == ptype::kNormal || rowKind == ptype::kAlternativ)
            PickArticles(dialog, params->nRow);
        else if (rowKind == ptype::kText || rowKind == ptype::kZwischensumme)
            PickTextBlock(dialog, params->nRow);
        else if (rowKind == ptype::kStueckliste)
            PickComponentArticle(dialog, params->nRow);
        else if (rowKind == ptype::kZuschlag)
            PickSurcharge(dialog, params->nRow);
        else
            return 1;
        MarkChanged();
        RecalcDocument(true, false);
        // Compared only after the recalculation, so a pick that ends at the same value books
        // nothing.
        if (postbl::bookedValue(params->nRow) != before) postbl::bookChange(params->nRow, before);
        return 1;
    }
    default: return 0;
    }
}

LONG PosCellChanged(WORD field, int row)
{
    if (row < 0 || row >= PosRowCount()) return 0;
    switch (field) {
    // Returns directly, like the kind below: both mark the document as changed themselves, and
    // only if something really did.
    case ktr::ABFPosArtNr: postbl::articleCellChanged(Win().mainDlg, row); return 1;
    case ktr::ABFPosType: return ChangePosKind(postbl::table(), row);
    case ktr::ABFPosEPreis:
    case ktr::ABFPosRabattSatz:
    case ktr::ABFPosGPreis:
    case ktr::ABFPosRabatt:
    case ktr::ABFPosMengeStr:
    case ktr::ABFPosAltMengeStr: postbl::valueChanged(row, field); break;
    case ktr::ABFPosUStIdx: postbl::taxKeyChanged(row); break;
    default: break;
    }
    // Reached by all other fields, also those without a handler such as plain texts, which have no
    // amounts to recompute.
    MarkDocChanged();
    return 1;
}

LONG PosCellLookup(WORD field, int row)
{
    if (row < 0 || row >= PosRowCount()) return 0;
    switch (field) {
    case ktr::ABFPosLangText:
    case ktr::ABFPosDimText: postbl::insertTextBlock(row, field); return 1;
    case ktr::ABFPosMengeStr:
        // Answers 0 for other kinds, as they have no quantity to take from a formula.
        if (!IsArticleKind(PosRowKind(row))) return 0;
        postbl::quantityFromFormula(row);
        return 1;
    default: return 0;
    }
}

// --------------------------------------------- the article look-up postbl::cell

namespace postbl {

// The quick article look-up of the article-number postbl::cell: only in a normal
// or alternative row; in other rows it does nothing and reports success.
class ArticleCellBrowser : public CMiniBrowserArtikel {
public:
    int Do(HWND edit, int mode) override
    {
        // The browser is not told its row and takes the one EnterPosRow remembered. With none
        // remembered the kind is -1 and no look-up opens.
        const LONG rowKind = PosRowKind(Win().curPosRow);
        if (rowKind != ptype::kNormal && rowKind != ptype::kAlternativ) return 1;
        return CMiniBrowserArtikel::Do(edit, mode);
    }
};

}  // namespace postbl

// Creates a new object on each call and hands it over; the caller has to release it.
CMiniBrowserRoot* NewArticleCellBrowser() { return new postbl::ArticleCellBrowser; }

}  // namespace auftragdlg
