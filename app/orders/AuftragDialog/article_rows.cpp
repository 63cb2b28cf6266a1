// The article rows of the position table: normal (kind 0), alternative
// (4) and manual (7) positions, and where said the components (5). How a
// row's cells are laid out, how an article comes into a row, how the row
// is recomputed when one of its cells changes, the figures of the status
// bar and the stock warning of a delivery note.
#include <algorithm>
#include <cctype>
#include <string>

#include "AuftragDialog/doc_store.h"
#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/module_window_p.h"
#include "KtAbf/article_browse.h"
#include "KtAbf/article_dialog.h"
#include "KtAbf/article_record.h"
#include "KtAbf/quantities.h"
#include "KtAbf/rounding.h"
#include "KtAbf2/article_position.h"
#include "KtAbf2/copy_conversion.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/position_pricing.h"
#include "KtMain1/order_combos.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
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
namespace ptype = ktabf2::pos_type;
namespace dflag = ktabf2::doc_flag;

namespace artrow {

// The right to change the master data: module 0, right 8.
constexpr int kMasterDataModule = 0;
constexpr DWORD kRightMasterData = 8;

HWND table() { return Win().posTable; }
HWND mainWindow() { return Win().mainWnd; }
// The pointer is only borrowed from the record held in Win(), so callers must not free it.
tagWUXRECORD* doc() { return Win().docRec.get(); }
LONG docFlags() { return qvx::LongField(doc(), ktr::ABFDocType); }

// The row is narrowed to WORD, so a negative row must be ruled out before this is called.
void cell(int row, WORD field, BYTE state) { DlgTableItemSetState(table(), 0, static_cast<WORD>(row), field, state); }

// The returned pointer owns the record and may be empty when the table cannot be opened, so
// callers test it before use.
qvx::RecordPtr openTable(const char* name)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow(), nullptr, name, ktutils::kOpenRead));
}

// Keeps the decimals within 0 to 4, because a currency value holds no more than four; a stored 7
// is used as 4.
int decimals(const tagWUXRECORD* r) { return std::clamp(int(qvx::LongField(r, ktr::ABFPosNKS)), 0, 4); }

// The quantity typed in the quantity text; false when it is not a number.
bool typedQuantity(const tagWUXRECORD* r, Currency* quantity)
{
    tagCY value{};
    // On failure the target is left untouched, so a caller that starts with an empty Currency goes
    // on with zero.
    if (!atocurr(qvx::TextField(r, ktr::ABFPosMengeStr).c_str(), &value, 0)) return false;
    *quantity = Currency(value);
    return true;
}

// A zero divisor means that no price unit applies: the amount is returned as it is, which also
// keeps the division from failing.
Currency divided(const Currency& amount, const Currency& divisor)
{
    return divisor == Currency() ? amount : amount / divisor;
}

Currency priceStep(Currency amount)
{
    // The rounding works in place on the by-value parameter, so the caller's amount stays
    // unchanged.
    ABFRoundSumme(mainWindow(), amount.CyPtr(), TRUE);
    return amount;
}

Currency cents(Currency amount)
{
    amount.Round(2, 0, 1);
    return amount;
}

// The discount cells follow the discount option, the alternative-unit
// cells whether the row has an alternative unit.
void discountAndUnitCells(int row, const tagWUXRECORD* r)
{
    // One bit of the row's article options decides for both discount cells, so the options must be
    // set in the record before this runs.
    const BYTE discount = (qvx::LongField(r, ktr::ABFPosArtOption) & ktabf::kOptionDiscount) ? kStateEdit : kStateHidden;
    cell(row, ktr::ABFPosRabattSatz, discount);
    cell(row, ktr::ABFPosRabatt, discount);
    const bool alternative = !qvx::TextField(r, ktr::ABFPosAltEinheit).empty();
    cell(row, ktr::ABFPosAltMengeStr, alternative ? kStateStop : kStateHidden);
    cell(row, ktr::ABFPosAltEinheit, alternative ? kStateShown : kStateHidden);
}

// The stock figures of an article kept in stock; an article without a row
// of figures has none in stock, as the article list shows it. False when
// the figures cannot be read.
bool readStock(const std::string& article, qvx::RecordPtr* stock)
{
    *stock = openTable("*ArtMenge");
    if (!*stock) return false;
    SetFieldValue(stock->get(), ktr::ArtMengeNr, article.c_str());
    if (!dbFind(stock->get(), ktr::ArtMengeNr)) {
        // Clearing the record after the failed search also wipes the key, so the article number is
        // put back before the available quantity is calculated.
        ClearRecord(stock->get());
        SetFieldValue(stock->get(), ktr::ArtMengeNr, article.c_str());
    }
    ArtCalcVerfuegbar(stock->get());
    return true;
}

bool keptInStock(const tagWUXRECORD* r) { return (qvx::LongField(r, ktr::ABFPosArtOption) & ktabf::kOptionStock) != 0; }

std::string quantityText(const Currency& quantity, int nks) { return quantity.ToStr(nks, 1); }

// The four figures of the status bar: offer: stock, available, reserved,
// stock; other documents: ordered, delivered and invoiced of the order
// position, and stock. Stock figures only for articles kept in stock.
struct ArticleFigures {
    Currency figure[4];
};

ArticleFigures articleFigures(const tagWUXRECORD* document, const tagWUXRECORD* r)
{
    ArticleFigures out;
    const bool offer = (qvx::LongField(document, ktr::ABFDocType) & dflag::kAngebot) != 0;
    qvx::RecordPtr stock;
    // Stock is read only for articles kept in stock, and the stock record may be used only when
    // readStock succeeded. Otherwise the stock figures keep their initial value.
    if (keptInStock(r) && readStock(qvx::TextField(r, ktr::ABFPosArtNr), &stock)) {
        if (offer) {
            out.figure[0] = qvx::MoneyField(stock.get(), ktr::ArtBestand);
            out.figure[1] = qvx::MoneyField(stock.get(), ktr::ArtVerfuegbar);
            out.figure[2] = qvx::MoneyField(stock.get(), ktr::ArtReserviert);
        }
        out.figure[3] = qvx::MoneyField(stock.get(), ktr::ArtBestand);
    }
    // An offer has no order position to look up, so its figures are complete here. Other documents
    // have only figure 3 so far and take the first three from the order statistics.
    if (offer) return out;
    qvx::RecordPtr stat = openTable("*ABFPStat");
    if (!stat) return out;
    // Both parts of the key, order and order position, have to be set before the search. If
    // nothing is found, the first three figures keep their initial value while the stock figure
    // already read is still returned.
    qvx::SetLongField(stat.get(), ktr::ABFPSAuftragId, qvx::LongField(document, ktr::ABFDocAuftragId));
    qvx::SetLongField(stat.get(), ktr::ABFPSPosId, qvx::LongField(r, ktr::ABFPosAuftrPosId));
    if (!dbFind(stat.get(), ktr::ABFPSlfdNrKey)) return out;
    out.figure[0] = qvx::MoneyField(stat.get(), ktr::ABFPSBestellt);
    out.figure[1] = qvx::MoneyField(stat.get(), ktr::ABFPSGeliefert);
    out.figure[2] = qvx::MoneyField(stat.get(), ktr::ABFPSBerechnet);
    return out;
}

// The unit-price cell: typed in a manual row; shown only in a component
// row or with a price basis of a price list; else editable.
void unitPriceCell(int row, const tagWUXRECORD* r)
{
    const LONG rowKind = qvx::LongField(r, ktr::ABFPosType);
    LONG basis = qvx::LongField(r, ktr::ABFPosPreisBasis);
    // A row without a basis of its own follows the document's. Only the local value changes; the
    // row keeps its 0.
    if (basis == 0) basis = qvx::LongField(doc(), ktr::ABFDocPreis);
    BYTE state = kStateEdit;
    // The manual kind is tested first, so it wins over the price basis. For other kinds a basis of
    // 150 locks the cell, while 500 is already outside the range and leaves it editable.
    if (rowKind == ptype::kManuell)
        state = kStateStop;
    else if (rowKind == ptype::kStueckliste || (basis >= 100 && basis < 500))
        state = kStateShown;
    cell(row, ktr::ABFPosEPreis, state);
}

// Deletes the component rows (kind 5) directly below the row; how many.
int deleteComponentsBelow(int row)
{
    int deleted = 0;
    // The index stays at row + 1 because each deletion moves the next row up into that place. A
    // refused deletion must end the loop, or the same row would be tried for ever.
    while (PosRowKind(row + 1) == ptype::kStueckliste) {
        if (!DlgTableDelIndex(table(), 0, row + 1)) break;
        ++deleted;
    }
    return deleted;
}

// The total of the row's unit price as the row rounds it: the price to
// the price steps (byPrice) or to cents, the total the other way.
Currency rowTotal(const tagWUXRECORD* r, const Currency& quantity, const Currency& divisor, bool byPrice)
{
    const Currency price = qvx::MoneyField(r, ktr::ABFPosEPreis);
    // The order of rounding matters. Without byPrice a price of 1.234 becomes 1.23 first, a
    // quantity of 10 gives 12.30, and only that sum goes to the price steps.
    const Currency sum = divided((byPrice ? priceStep(price) : cents(price)) * quantity, divisor);
    return byPrice ? cents(sum) : priceStep(sum);
}

// A price, total or discount typed as it stood before: the row already
// holds what the other cells say. A discount amount typed positive is
// stored negative even then.
bool typedAsBefore(tagWUXRECORD* r, WORD field, const Currency& quantity, const Currency& divisor, bool byPrice)
{
    const Currency total = qvx::MoneyField(r, ktr::ABFPosGPreis);
    const Currency rate = qvx::MoneyField(r, ktr::ABFPosRabattSatz);
    const Currency rateAmount = cents(-(total * rate / Currency(100)));
    switch (field) {
    case ktr::ABFPosEPreis:
    // Price and total share one test: if price times quantity still gives the stored total,
    // neither was really changed.
    case ktr::ABFPosGPreis: return rowTotal(r, quantity, divisor, byPrice) == total;
    case ktr::ABFPosRabattSatz: return rateAmount == qvx::MoneyField(r, ktr::ABFPosRabatt);
    case ktr::ABFPosRabatt: {
        // With a total of 200 and a rate of 10, a typed 20 becomes -20, matches the computed
        // amount and is stored with its sign. A zero total is never accepted here, so that
        // RecalcArticleRow gets to clear the amount.
        const Currency amount = -qvx::MoneyField(r, ktr::ABFPosRabatt).Abs();
        if (total == Currency() || amount != rateAmount) return false;
        qvx::SetMoneyField(r, ktr::ABFPosRabatt, amount);
        return true;
    }
    // Quantities and the purchase price have no such test, so editing them leads to a full
    // recomputation.
    default: return false;
    }
}

}  // namespace artrow

// -------------------------------------------------------------- set-up

bool IsArticleKind(LONG rowKind)
{
    return rowKind == ptype::kNormal || rowKind == ptype::kAlternativ || rowKind == ptype::kStueckliste || rowKind == ptype::kManuell;
}

// Prepares the cells for a row's kind and, for manual rows, sets defaults in the record. The
// record is not written to the table here, so the caller has to do that to keep them.
LONG SetupArticleRow(HWND, int row, tagWUXRECORD* r, LONG mayChange)
{
    if (row < 0 || !r) return 0;
    const LONG rowKind = qvx::LongField(r, ktr::ABFPosType);
    if (rowKind == ptype::kManuell) {
        // This replaces the whole option value instead of adding a bit, so a manual row loses the
        // stock option and is left out of the stock figures and the stock warning.
        qvx::SetLongField(r, ktr::ABFPosArtOption, ktabf::kOptionDiscount);
        qvx::SetLongField(r, ktr::ABFPosPreisBasis, -1);
        qvx::SetLongField(r, ktr::ABFPosNKS, 2);
    }
    artrow::cell(row, ktr::ABFPosNr, kStateEdit);
    artrow::cell(row, ktr::ABFPosArtNr, mayChange > 0 ? kStateStop : kStateShown);
    artrow::cell(row, ktr::ABFPosMengeStr, kStateStop);
    artrow::cell(row, ktr::ABFPosEinheit, rowKind == ptype::kManuell ? kStateEdit : kStateShown);
    // This is only the first state of the cell: EnterArticleRow sets it again from the price basis
    // through unitPriceCell.
    artrow::cell(row, ktr::ABFPosEPreis, rowKind == ptype::kManuell ? kStateStop : kStateEdit);
    for (WORD field : {ktr::ABFPosGPreis, ktr::ABFPosUStIdx, ktr::ABFPosName1, ktr::ABFPosErlGrp}) artrow::cell(row, field, kStateEdit);
    artrow::cell(row, ktr::ABFPosGPVorgabe, kStateHidden);
    artrow::discountAndUnitCells(row, r);
    DlgTableSetStyle(artrow::table(), 0, row, qvx::TRS_GREY, rowKind == ptype::kAlternativ);
    return 1;
}

// Adjusts formats, cell states and status bar to the row being entered. It reads the row from the
// table, so changes made to a record must be written with WritePosRow first or they are not seen
// here.
void EnterArticleRow(HWND dialog, int row)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return;
    const LONG rowKind = qvx::LongField(r.get(), ktr::ABFPosType);
    DlgItemSetNKS(dialog, ktr::ABFPosMengeStr, artrow::decimals(r.get()));
    artrow::unitPriceCell(row, r.get());
    // A component row shows the quantity it needs in place of the order and stock figures.
    if (rowKind == ptype::kStueckliste)
        ShowNeededQuantity(dialog, row);
    else
        ShowArticleStatus(dialog, row);
    DlgItemSetFormat(dialog, ktr::ABFPosMengeStr, "$SN$SR$SB");
    if (rowKind == ptype::kManuell) {
        DlgItemSetFormat(dialog, ktr::ABFPosArtNr, "$SN");
        artrow::cell(row, ktr::ABFPosEinheit, kStateEdit);
    } else {
        DlgItemSetFormat(dialog, ktr::ABFPosArtNr, "$SN$SB");
    }
}

// A row counts as empty without an article number, or when its quantity text is unreadable or
// zero. A negative quantity counts as filled.
LONG IsArticleRowEmpty(const tagWUXRECORD* r)
{
    if (qvx::TextField(r, ktr::ABFPosArtNr).empty()) return 1;
    Currency quantity;
    return !artrow::typedQuantity(r, &quantity) || quantity == Currency() ? 1 : 0;
}

// -------------------------------------------------------------- status

void ShowArticleStatus(HWND, int row)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return;
    const int nks = artrow::decimals(r.get());
    const LONG flags = artrow::docFlags();
    const artrow::ArticleFigures figures = artrow::articleFigures(artrow::doc(), r.get());
    // What the position currently accounts for: its own quantity plus what ABFPosMengeSonst
    // carries over from other rows of the same order position, less the ABFPosBerechnet amount.
    Currency quantity = qvx::MoneyField(r.get(), ktr::ABFPosMenge) + qvx::MoneyField(r.get(), adlg::ABFPosMengeSonst) -
                        qvx::MoneyField(r.get(), ktr::ABFPosBerechnet);
    Currency before = qvx::MoneyField(r.get(), adlg::ABFPosMengeAlt);
    std::string pane[4];
    if (flags & dflag::kAngebot) {
        pane[0] = Text(adlg::sTblAngeboten) + artrow::quantityText(quantity, nks);
    } else {
        // A cancellation counts the other way round. Swapping the two values lets the three lines
        // below serve both cases.
        if (flags & dflag::kStorno) std::swap(quantity, before);
        Currency ordered = figures.figure[0], delivered = figures.figure[1], invoiced = figures.figure[2];
        // The stored figure already contains the earlier quantity, so that is taken out before the
        // current one is added: 10 ordered with 4 before and 6 now shows 12. For a cancellation
        // the swap makes it 10 - 6 + 4 = 8.
        if (flags & dflag::kAuftrag) ordered = ordered - before + quantity;
        if (flags & dflag::kRechnung) invoiced = invoiced - before + quantity;
        if (flags & dflag::kLieferschein) delivered = delivered - before + quantity;
        pane[0] = Text(adlg::sTblAuftrag) + artrow::quantityText(ordered, nks);
        pane[1] = Text(adlg::sTblGeliefert) + artrow::quantityText(delivered, nks);
        pane[2] = Text(adlg::sTblBerechnet) + artrow::quantityText(invoiced, nks);
    }
    pane[3] = artrow::keptInStock(r.get()) ? Text(adlg::sTblLagerbestand) + artrow::quantityText(figures.figure[3], nks)
                                   : Text(adlg::sTblOhneLager);
    // All four panes are written even when a text is empty, so that nothing from the row shown
    // before remains. For an offer, panes 1 and 2 are empty.
    for (int i = 0; i < 4; ++i) StatusSetText(artrow::mainWindow(), i, pane[i].c_str());
}

// -------------------------------------------------------- article entry

LONG SetArticle(tagWUXRECORD* r, const tagWUXRECORD* article)
{
    // If the article cannot be taken over, the method leaves before the comparison fields below
    // are touched.
    if (!ABFPosSetArtikel(artrow::mainWindow(), artrow::doc(), r, article, 0)) return 0;
    SetFieldValue(r, adlg::ABFPosEinheit2, qvx::TextField(r, ktr::ABFPosEinheit).c_str());
    // ArticleNumberChanged compares the cell with this field, so it must follow the number;
    // otherwise the number just filled in would be taken for a new entry.
    SetFieldValue(r, adlg::ABFPosArtNrAlt, qvx::TextField(r, ktr::ABFPosArtNr).c_str());
    return 1;
}

LONG LoadArticleQuantities(const tagWUXRECORD* document, tagWUXRECORD* r)
{
    const artrow::ArticleFigures figures = artrow::articleFigures(document, r);
    // The order of the fields must match the order of the figures in ArticleFigures, as both are
    // walked with the same index.
    constexpr WORD kFields[4] = {adlg::ABFPosMenge1, adlg::ABFPosMenge2, adlg::ABFPosMenge3, adlg::ABFPosMenge4};
    for (int i = 0; i < 4; ++i) qvx::SetMoneyField(r, kFields[i], figures.figure[i]);
    return 1;
}

LONG CopyOrderPosition(tagWUXRECORD* r, LONG orderId, LONG orderPositionId)
{
    qvx::RecordPtr positions = artrow::openTable("*ABFPos");
    if (!positions) return 0;
    qvx::SetLongField(positions.get(), ktr::ABFPosDocId, orderId);
    qvx::SetLongField(positions.get(), ktr::ABFPosAuftrPosId, orderPositionId);
    // The position is found by order and order position together. Up to here the target record is
    // unchanged, so after a 0 the caller can still fill it from the article.
    if (!dbFind(positions.get(), ktr::ABFPosAuftrKey)) return 0;
    CopyRecordFields(r, positions.get());
    // Document and position id are cleared after the copy, because the row is a new position of
    // this document and must not pass for the stored one. The order position id is not reset, so
    // the link to the order remains.
    qvx::SetLongField(r, ktr::ABFPosDocId, 0);
    qvx::SetLongField(r, ktr::ABFPosId, 0);
    SetFieldValue(r, adlg::ABFPosEinheit2, qvx::TextField(r, ktr::ABFPosEinheit).c_str());
    SetFieldValue(r, adlg::ABFPosArtNrAlt, qvx::TextField(r, ktr::ABFPosArtNr).c_str());
    return 1;
}

// Fills a row with an article, either from a position of the document's order or from the article
// record. It then removes the old components and loads the new ones. The row must already hold the
// article number, since ChooseOrderPosition searches by it.
LONG SetArticleInRow(HWND dialog, int row, tagWUXRECORD* article)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return 0;
    const LONG orderId = qvx::LongField(artrow::doc(), ktr::ABFDocAuftragId);
    bool taken = false;
    if (orderId != 0) {
        LONG orderPosition = 0;
        // When the document is the order itself, positions already in the table are not offered
        // again.
        const bool isTheOrder = qvx::LongField(artrow::doc(), ktr::ABFDocId) == orderId;
        // Cancelling the choice empties the article number together with its comparison field, so
        // the emptied cell does not count as a further change.
        if (!ChooseOrderPosition(dialog, row, isTheOrder, orderId, &orderPosition)) {
            SetFieldValue(r.get(), ktr::ABFPosArtNr, "");
            SetFieldValue(r.get(), adlg::ABFPosArtNrAlt, "");
            WritePosRow(row, r.get());
            return 0;
        }
        // An order position of 0 means that there was nothing to choose or a new position was
        // wanted. That case, like a failed copy, falls through to the article record below.
        taken = orderPosition != 0 && CopyOrderPosition(r.get(), orderId, orderPosition);
    }
    if (!taken) {
        ReadPosRow(row, r.get());
        // The discount amount of the article that stood in the row before must not carry over to
        // the new one.
        qvx::SetMoneyField(r.get(), ktr::ABFPosRabatt, Currency());
        if (!SetArticle(r.get(), article)) return 0;
    }
    const LONG rowKind = qvx::LongField(r.get(), ktr::ABFPosType);
    if (rowKind == ptype::kManuell) {
        qvx::SetMoneyField(r.get(), ktr::ABFPosEkPreis, Currency());
        for (int i = 0; i < 4; ++i) SetVectorFieldValue(r.get(), ktr::ABFPosNEGewicht, i, &Currency().Cy());
        const LONG options = qvx::LongField(r.get(), ktr::ABFPosArtOption);
        // The other options of the article survive: only the stock bit is taken out and the
        // discount bit put in.
        qvx::SetLongField(r.get(), ktr::ABFPosArtOption, (options & ~ktabf::kOptionStock) | ktabf::kOptionDiscount);
        qvx::SetLongField(r.get(), ktr::ABFPosPreisBasis, -1);
    }
    // Alternative positions are left out here; RecalcArticleRow likewise gives them an empty
    // ABFPosSummeAlt.
    if (rowKind != ptype::kAlternativ)
        qvx::SetMoneyField(r.get(), adlg::ABFPosSummeAlt, qvx::MoneyField(r.get(), ktr::ABFPosGPreisEnd));
    artrow::discountAndUnitCells(row, r.get());
    LoadArticleQuantities(artrow::doc(), r.get());
    SetFieldValue(r.get(), adlg::ABFPosArtNrAlt, qvx::TextField(r.get(), ktr::ABFPosArtNr).c_str());
    SumSurchargeRows(r.get());
    // The row has to be in the table before EnterArticleRow, which reads it from there.
    WritePosRow(row, r.get());
    EnterArticleRow(dialog, row);
    // The components below still belong to the previous article, so they go before the new bill of
    // materials is loaded. If there were any, the row is written and shown once more.
    if (artrow::deleteComponentsBelow(row) > 0) {
        WritePosRow(row, r.get());
        EnterArticleRow(dialog, row);
    }
    return LoadBillOfMaterials(r.get(), article, row);
}

// Reacts to a new number in the article cell: a known article is loaded, an unknown one goes to a
// dialog, and otherwise the old number returns. The result is 1 in every case, so it does not tell
// the caller whether an article was taken.
LONG ArticleNumberChanged(HWND dialog, int row)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return 1;
    const std::string typed = qvx::TextField(r.get(), ktr::ABFPosArtNr);
    const std::string previous = qvx::TextField(r.get(), adlg::ABFPosArtNrAlt);
    if (typed == previous) return 1;
    // A new article starts without the marks for a price or discount set by hand, which belonged
    // to the old one.
    qvx::SetLongField(r.get(), ktr::ABFPosManuell, 0);
    // The comparison field is written before any dialog opens. A second call for the same row and
    // number meanwhile ends at the comparison above.
    SetFieldValue(r.get(), adlg::ABFPosArtNrAlt, typed.c_str());
    WritePosRow(row, r.get());

    qvx::RecordPtr article = artrow::openTable("*sArtikel");
    if (article && !typed.empty()) {
        SetFieldValue(article.get(), ktr::ArtNr, typed.c_str());
        if (dbFind(article.get(), ktr::ArtNr)) {
            // The result is not needed: if the user cancels the choice of an order position,
            // SetArticleInRow has already emptied the number.
            SetArticleInRow(dialog, row, article.get());
            CheckStockLevel(artrow::table(), row);
            return 1;
        }
    }
    if (article && HasModuleRight(artrow::mainWindow(), artrow::kMasterDataModule, artrow::kRightMasterData) &&
        ArticleNotFoundDlg(artrow::mainWindow(), r.get(), article.get(), row) == 1) {
        // After "Anlegen" the article record holds the new article. After "Manuell" the table row
        // already has kind 7, so SetArticleInRow reads that kind back and takes its manual branch.
        SetArticleInRow(dialog, row, article.get());
        return 1;
    }
    // Neither found nor created: both fields get the old number back, so the row counts as
    // unchanged, and the focus returns to the cell for another try.
    SetFieldValue(r.get(), ktr::ABFPosArtNr, previous.c_str());
    SetFieldValue(r.get(), adlg::ABFPosArtNrAlt, previous.c_str());
    WritePosRow(row, r.get());
    DlgTableItemSetFocus(artrow::table(), 0, row, ktr::ABFPosArtNr);
    return 1;
}

LONG PickArticles(HWND dialog, int row)
{
    if (row < 0) return 1;
    qvx::RecordPtr r = NewPosRecord();
    qvx::RecordPtr start(CreateRecord(artrow::mainWindow(), nullptr, "*sArtikel"));
    if (!r || !start || !ReadPosRow(row, r.get())) return 1;
    const std::string typed = qvx::TextField(r.get(), ktr::ABFPosArtNr);
    // With an empty cell the list opens by search code; with a number in the cell it opens by
    // article number, starting at that number.
    if (!BrowseArtikel(artrow::mainWindow(), start.get(), typed.empty() ? ktr::ArtSuchCode : ktr::ArtNr,
                       typed.empty() ? nullptr : typed.c_str(), FALSE, TRUE, FALSE))
        return 1;
    tagWUXRECORD* chosen = nullptr;
    for (int at = row; BrowseMultiArtikelNextRecord(&chosen) && chosen;) {
        // Further articles go into new rows below the previous one and its
        // components; a new row numbers itself after the row above.
        if (at != row && AddPosRow(at) < 0) break;
        if (!ReadPosRow(at, r.get())) break;
        qvx::SetLongField(r.get(), ktr::ABFPosManuell, 0);
        // The number is written to the table first because SetArticleInRow reads the row again and
        // uses its number to look for order positions.
        SetFieldValue(r.get(), ktr::ABFPosArtNr, qvx::TextField(chosen, ktr::ArtNr).c_str());
        WritePosRow(at, r.get());
        SetArticleInRow(dialog, at, chosen);
        CheckStockLevel(artrow::table(), at);
        MarkDocChanged();
        // The next article has to go below any components just loaded. If row 3 received two of
        // them, the index goes from 4 on to 6.
        ++at;
        while (PosRowKind(at) == ptype::kStueckliste) ++at;
    }
    // The selection is closed after the loop, so this is also reached when a row could not be
    // added or read.
    BrowseMultiArtikelClose();
    return 1;
}

namespace artrow {

// Compares article numbers as the article master does: without regard to
// case.
bool sameArticle(const std::string& a, const std::string& b)
{
    // The lengths are compared first because std::equal would otherwise read past the end of a
    // shorter second number. The cast is needed since tolower is undefined for negative char
    // values such as umlauts may have.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Whether a row of the table holds the stored position.
bool positionInTable(LONG positionId)
{
    // Looks through the rows as they stand in the table, so rows added or removed since the
    // document was stored are taken into account.
    qvx::RecordPtr r = NewPosRecord();
    for (int i = 0; r && i < PosRowCount(); ++i)
        if (ReadPosRow(i, r.get()) && qvx::LongField(r.get(), ktr::ABFPosId) == positionId) return true;
    return false;
}

// The lines of the order's positions of the article and kind: position
// number, name and quantity, each with its order position id.
void listOrderPositions(HWND list, LONG orderId, const std::string& article, LONG rowKind, bool skipPresent)
{
    qvx::RecordPtr stat = openTable("*ABFPStat");
    qvx::RecordPtr positions = openTable("*ABFPos");
    if (!stat || !positions) return;
    qvx::SetLongField(stat.get(), ktr::ABFPSAuftragId, orderId);
    SetFieldValue(stat.get(), ktr::ABFPSArtNr, article.c_str());
    // Starting from position id 0 places the search before the article's first position in this
    // order.
    qvx::SetLongField(stat.get(), ktr::ABFPSPosId, 0);
    for (bool on = dbFindGreaterEq(stat.get(), ktr::ABFPSArtKey); on; on = dbGetNext(stat.get(), ktr::ABFPSArtKey)) {
        // The records are walked in key order, so the first one of another order or article ends
        // the list. A record of another kind is only skipped, because matching ones may still
        // follow.
        if (qvx::LongField(stat.get(), ktr::ABFPSAuftragId) != orderId ||
            !sameArticle(qvx::TextField(stat.get(), ktr::ABFPSArtNr), article))
            break;
        if (qvx::LongField(stat.get(), ktr::ABFPSPosType) != rowKind) continue;
        const LONG orderPosition = qvx::LongField(stat.get(), ktr::ABFPSPosId);
        qvx::SetLongField(positions.get(), ktr::ABFPosDocId, orderId);
        qvx::SetLongField(positions.get(), ktr::ABFPosAuftrPosId, orderPosition);
        for (bool at = dbFindGreaterEq(positions.get(), ktr::ABFPosAuftrKey); at;
             at = dbGetNext(positions.get(), ktr::ABFPosAuftrKey)) {
            if (qvx::LongField(positions.get(), ktr::ABFPosDocId) != orderId ||
                qvx::LongField(positions.get(), ktr::ABFPosAuftrPosId) != orderPosition)
                break;
            // Only the single stored position is left out; further positions with the same order
            // position id are still listed.
            if (skipPresent && positionInTable(qvx::LongField(positions.get(), ktr::ABFPosId))) continue;
            const std::string line = qvx::TextField(positions.get(), ktr::ABFPosNr) + "\t" +
                                     qvx::TextField(positions.get(), ktr::ABFPosName1) + "\t" +
                                     qvx::TextField(positions.get(), ktr::ABFPosMengeStr) + " " +
                                     qvx::TextField(positions.get(), ktr::ABFPosEinheit);
            // The order position id travels as the data of the line, and ChooseOrderPosition reads
            // it back from the selected entry.
            DlgListAddString(list, 0, line.c_str(), orderPosition);
        }
    }
}

int newPositionClicked(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    // The dialog ends with the button's own id, which lets ChooseOrderPosition tell a new position
    // from OK and from cancelling.
    DlgEnd(p->hDlg, adlg::itPosListeNeu);
    return 1;
}

// What the dialog for an unknown article number works on.
struct NotFound {
    // The two record pointers are borrowed from the caller of ArticleNotFoundDlg, and the
    // structure lives on that function's stack. It is valid only while the dialog runs.
    tagWUXRECORD* row;
    tagWUXRECORD* article;
    int index;
    std::string number;
};

// "&Anlegen": the article is made in the article dialog under the number.
int createArticleClicked(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* nf = reinterpret_cast<NotFound*>(user);
    // The record still comes from the failed search, so it is emptied before the defaults for a
    // new article go in.
    ClearRecord(nf->article);
    SetFieldValue(nf->article, ktr::ArtNr, nf->number.c_str());
    qvx::SetLongField(nf->article, ktr::ArtUstSatz, 1);
    qvx::SetLongField(nf->article, ktr::ArtOptionen, ktabf::kOptionStock | ktabf::kOptionDiscount |
                                                         ktabf::kOptionCommission);
    // If editing is cancelled or the article cannot be put into the row, the dialog stays open and
    // the user can choose again. Only the record in memory is filled here; the table follows in
    // SetArticleInRow.
    if (EditArtikel(mainWindow(), nf->number.c_str(), nf->article) && SetArticle(nf->row, nf->article))
        DlgEnd(p->hDlg, IDOK);
    return 1;
}

// "&Manuell": the row keeps the number as a position without article.
int manualClicked(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* nf = reinterpret_cast<NotFound*>(user);
    ClearRecord(nf->article);
    SetFieldValue(nf->article, ktr::ArtNr, nf->number.c_str());
    qvx::SetLongField(nf->article, ktr::ArtNKS, 2);
    qvx::SetLongField(nf->article, ktr::ArtUstSatz, 1);
    SetArticle(nf->row, nf->article);
    qvx::SetLongField(nf->row, ktr::ABFPosFlag, 1);
    qvx::SetLongField(nf->row, ktr::ABFPosType, ptype::kManuell);
    qvx::SetLongField(nf->row, adlg::ABFPosTypeAlt, ptype::kManuell);
    // The new kind must reach the table before the dialog ends: EnterArticleRow on the next line
    // and later SetArticleInRow both read it from there.
    WritePosRow(nf->index, nf->row);
    EnterArticleRow(Win().mainDlg, nf->index);
    DlgEnd(p->hDlg, IDOK);
    return 1;
}

}  // namespace artrow

LONG ChooseOrderPosition(HWND, int row, bool skipPresent, LONG orderId, LONG* orderPositionId)
{
    qvx::RecordPtr r = NewPosRecord();
    // Except after OK or the button for a new position, the target is not written, so the caller
    // must start it at 0. A result of 1 with 0 in it means that no order position was chosen; a
    // result of 0 means that the user cancelled.
    if (!r || !ReadPosRow(row, r.get())) return 1;
    const std::string article = qvx::TextField(r.get(), ktr::ABFPosArtNr);
    HWND dialog = DlgOpen(artrow::mainWindow(), Instance(), "POSLIST", 0);
    if (!dialog) return 1;
    artrow::listOrderPositions(DlgGetItem(dialog, adlg::itPosListe), orderId, article,
                               qvx::LongField(r.get(), ktr::ABFPosType), skipPresent);
    // Without a matching position there is nothing to ask, and the dialog closes before it was
    // run.
    if (DlgListGetSize(dialog, adlg::itPosListe) == 0) {
        DlgClose(dialog);
        return 1;
    }
    DlgSetCaption(dialog, qvx::LoadFormatted(Instance(), adlg::sTblArtikelImAuftrag, article.c_str()).c_str());
    DlgListSetCurIndex(dialog, adlg::itPosListe, 0);
    DlgOnEvent(dialog, adlg::itPosListeNeu, DLGEVENT_CLICK, artrow::newPositionClicked);
    const int answer = DlgDo(dialog);
    // The selection has to be read before DlgClose, since the list goes with the dialog.
    const int chosen = DlgListGetCurIndex(dialog, adlg::itPosListe);
    const LONG id = chosen >= 0 ? DlgListGetItemData(dialog, adlg::itPosListe, chosen) : 0;
    DlgClose(dialog);
    if (answer == IDOK) {
        *orderPositionId = id;
        return 1;
    }
    if (answer == adlg::itPosListeNeu) {
        *orderPositionId = 0;
        return 1;
    }
    return 0;
}

LONG ArticleNotFoundDlg(HWND mainWindow, tagWUXRECORD* r, tagWUXRECORD* article, int row)
{
    // The number is copied out of the row at the start, as the click handlers clear and refill the
    // records.
    artrow::NotFound nf{r, article, row, qvx::TextField(r, ktr::ABFPosArtNr)};
    HWND dialog = DlgOpen(mainWindow, Instance(), "ARTIKELNICHTDA", reinterpret_cast<LPARAM>(&nf));
    if (!dialog) return 2;
    DlgSetItemValue(dialog, adlg::itNichtDaArtikel, QVT_TEXT, (Text(adlg::sTblArtikel) + nf.number).c_str());
    if (!HasModuleRight(mainWindow, artrow::kMasterDataModule, artrow::kRightMasterData))
        DlgItemShow(dialog, adlg::itNichtDaAnlegen, FALSE);
    DlgOnEvent(dialog, adlg::itNichtDaAnlegen, DLGEVENT_CLICK, artrow::createArticleClicked);
    DlgOnEvent(dialog, adlg::itNichtDaManuell, DLGEVENT_CLICK, artrow::manualClicked);
    const int answer = DlgDo(dialog);
    DlgClose(dialog);
    // Both handlers end the dialog with IDOK, so 1 covers a created as well as a manual article. A
    // 2 stands for cancelling and for a dialog that could not be opened.
    return answer == IDOK ? 1 : 2;
}

// -------------------------------------------------------- recomputation

LONG RecalcArticleRow(HWND, int row, WORD field)
{
    tagWUXRECORD* constants = nullptr;
    // The constants supply the price unit and the kind of rounding. Without them the row stays as
    // it is and the result is 0.
    if (!KtGetFKAbf(artrow::mainWindow(), &constants, FALSE) || !constants) return 0;
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get())) return 0;
    const bool quantityChanged = field == ktr::ABFPosMengeStr || field == ktr::ABFPosAltMengeStr;
    const int nks = artrow::decimals(r.get());

    Currency quantity;
    artrow::typedQuantity(r.get(), &quantity);
    if (field == ktr::ABFPosMengeStr) {
        // An unreadable quantity text arrives here as zero too. In both cases the row gets the
        // quantity 1, and its text is rewritten to match.
        if (quantity == Currency()) {
            quantity = Currency(1);
            SetFieldValue(r.get(), ktr::ABFPosMengeStr, quantity.ToStr(nks, 0).c_str());
        }
        qvx::SetMoneyField(r.get(), ktr::ABFPosMenge, quantity);
    }
    // When another cell was edited, 1 is used only for the calculation; the stored quantity and
    // its text stay as they are.
    if (quantity == Currency()) quantity = Currency(1);
    const Currency divisor = ktabf2::PriceUnitDivisor(constants, qvx::LongField(r.get(), ktr::ABFPosPreisEinheit));
    // Decides the order of rounding for the whole method: either the price goes to the price steps
    // and the total to cents, or the other way round.
    const bool byPrice = qvx::LongField(constants, ktr::FKAbfRundungArt) == 1;

    // Leaving here keeps an unchanged value from being marked as set by hand. The row is still
    // written, because typedAsBefore may have turned the sign of the discount amount.
    if (artrow::typedAsBefore(r.get(), field, quantity, divisor, byPrice)) {
        WritePosRow(row, r.get());
        return 1;
    }
    // Taken before the price is worked on, because this value is needed below as the total the
    // user typed.
    const Currency total = qvx::MoneyField(r.get(), ktr::ABFPosGPreis);
    if (field == ktr::ABFPosRabattSatz) {
        qvx::SetMoneyField(r.get(), ktr::ABFPosRabatt,
                           artrow::cents(-(total * qvx::MoneyField(r.get(), ktr::ABFPosRabattSatz) / Currency(100))));
    } else if (field == ktr::ABFPosRabatt) {
        Currency amount = -qvx::MoneyField(r.get(), ktr::ABFPosRabatt).Abs();
        if (total == Currency()) {
            amount = Currency();
        } else {
            // A discount cannot exceed the total: 100 typed on a total of 80 becomes -80 and a
            // rate of 100.
            if (amount.Abs() > total.Abs()) amount = -total.Abs();
            // The rate cut after the fourth decimal, not rounded.
            tagCY rate{};
            // Currency values are integers scaled by 10000, so percent at that scale needs the
            // factor 100 * 10000. For 20 of 30 this is 200000 * 1000000 / 300000 = 666666, or
            // 66.6666. The 128-bit product keeps large amounts from overflowing.
            rate.int64 = static_cast<std::int64_t>(static_cast<__int128>(amount.Abs().Value()) * 1000000 /
                                                   total.Abs().Value());
            qvx::SetMoneyField(r.get(), ktr::ABFPosRabattSatz, Currency(rate));
        }
        qvx::SetMoneyField(r.get(), ktr::ABFPosRabatt, amount);
    }

    // This has to run before the unit price is read below, so that the rounding and the total work
    // on the newly calculated price.
    if (field == ktr::ABFPosEkPreis || quantityChanged) ABFPosCalcEPreis(artrow::mainWindow(), artrow::doc(), r.get());
    if (!quantityChanged) {
        LONG manual = qvx::LongField(r.get(), ktr::ABFPosManuell);
        if (field == ktr::ABFPosEPreis || field == ktr::ABFPosGPreis) {
            // The marks add up: a price typed after a discount keeps the discount mark. A change
            // of quantity leaves them all as they are.
            manual |= ktabf2::pos_manual::kEPreis;
            qvx::SetLongField(r.get(), ktr::ABFPosPreisBasis, -1);
        } else if (field == ktr::ABFPosRabattSatz || field == ktr::ABFPosRabatt) {
            manual |= ktabf2::pos_manual::kRabatt;
        }
        qvx::SetLongField(r.get(), ktr::ABFPosManuell, manual);
    }

    Currency price = qvx::MoneyField(r.get(), ktr::ABFPosEPreis);
    // The price is rounded before it is multiplied, so the total matches the price that the row
    // shows.
    price = byPrice ? artrow::priceStep(price) : artrow::cents(price);
    qvx::SetMoneyField(r.get(), ktr::ABFPosEPreis, price);
    Currency sum = artrow::divided(price * quantity, divisor);
    if (field == ktr::ABFPosGPreis) {
        sum = byPrice ? total : artrow::priceStep(total);
        // Works back from the typed total to the price: 50 for a quantity of 200 with a price unit
        // of 100 gives 50 * 100 / 200 = 25.
        price = divisor == Currency() ? sum / quantity : sum * divisor / quantity;
        if (byPrice) {
            price = artrow::priceStep(price);
            // With byPrice the rounded price decides and the typed total may move: 100 for 3
            // pieces gives 33.3333, and if the price steps make that 33.35, the total becomes
            // 100.05. Without byPrice the total stays at 100 beside a price of 33.33.
            sum = artrow::divided(price * quantity, divisor);
        } else {
            price = artrow::cents(price);
        }
        qvx::SetMoneyField(r.get(), ktr::ABFPosEPreis, price);
        qvx::SetMoneyField(r.get(), ktr::ABFPosEPreisInt, price);
    }
    sum = byPrice ? artrow::cents(sum) : artrow::priceStep(sum);
    qvx::SetMoneyField(r.get(), ktr::ABFPosGPreis, sum);
    // The discount amount is stored negative, so adding it takes it off: 200 and -20 give 180
    // before the price steps.
    const Currency end = artrow::priceStep(sum + qvx::MoneyField(r.get(), ktr::ABFPosRabatt));
    qvx::SetMoneyField(r.get(), ktr::ABFPosGPreisEnd, end);
    if (qvx::LongField(r.get(), ktr::ABFPosManuell) & ktabf2::pos_manual::kEPreis) {
        Currency internal = price;
        if (qvx::LongField(artrow::doc(), ktr::ABFDocOptInclusive)) {
            const Currency rate = qvx::MoneyField(r.get(), ktr::ABFPosUStSatz);
            // The internal price is kept without tax. When the document's prices include it, 119
            // at 19 per cent becomes 100. This replaces the value set above for a typed total.
            internal = price - price * rate / (Currency(100) + rate);
        }
        qvx::SetMoneyField(r.get(), ktr::ABFPosEPreisInt, internal);
        qvx::SetMoneyField(r.get(), ktr::ABFPosRabattSatzInt, Currency());
    }
    const bool alternative = qvx::LongField(r.get(), ktr::ABFPosType) == ptype::kAlternativ;
    // An alternative position must not add to the sums, so its share is empty although the row
    // still shows its own end price.
    qvx::SetMoneyField(r.get(), adlg::ABFPosSummeAlt, alternative ? Currency() : end);
    // The quantity of the row before this edit (the stored one until the
    // row is first recomputed): the other rows of the same order position
    // carry only the change since then.
    Currency previous = qvx::MoneyField(r.get(), adlg::ABFPosMengeVorher);
    if (previous == Currency()) previous = qvx::MoneyField(r.get(), adlg::ABFPosMengeAlt);
    // Moves the reference on with each edit, after the old value was taken. From a stored 5 to 8
    // and then 7, the steps passed on are +3 and -1, not +3 and +2.
    qvx::SetMoneyField(r.get(), adlg::ABFPosMengeVorher, qvx::MoneyField(r.get(), ktr::ABFPosMenge));
    WritePosRow(row, r.get());

    const Currency now = qvx::MoneyField(r.get(), ktr::ABFPosMenge);
    if (!quantityChanged || now == qvx::MoneyField(r.get(), adlg::ABFPosMengeAlt)) return 1;
    CheckStockLevel(artrow::table(), row);
    const LONG orderPosition = qvx::LongField(r.get(), ktr::ABFPosAuftrPosId);
    // Rows without an order position have no others to adjust, and an unchanged quantity has
    // nothing to pass on.
    if (orderPosition == 0 || now == previous) return 1;
    qvx::RecordPtr other = NewPosRecord();
    for (int i = 0; other && i < PosRowCount(); ++i) {
        if (i == row || !ReadPosRow(i, other.get())) continue;
        if (qvx::LongField(other.get(), ktr::ABFPosAuftrPosId) != orderPosition) continue;
        // Only the difference is added, because the field may already hold shares of further rows.
        // ShowArticleStatus adds it to the quantity when one of these rows is entered.
        qvx::SetMoneyField(other.get(), adlg::ABFPosMengeSonst,
                           qvx::MoneyField(other.get(), adlg::ABFPosMengeSonst) + now - previous);
        WritePosRow(i, other.get());
    }
    return 1;
}

// --------------------------------------------------------- stock warning

LONG CheckStockLevel(HWND, int row)
{
    tagWUXRECORD* constants = nullptr;
    // The check is skipped only when the constants can be read and switch it off; if they cannot
    // be read, it still takes place. The result is 1 on every path, so the warning informs but
    // does not stop the entry.
    if (KtGetFKAbf(artrow::mainWindow(), &constants, FALSE) && constants && !qvx::LongField(constants, ktr::FKAbfOptMenge))
        return 1;
    const LONG flags = artrow::docFlags();
    // Only a delivery note takes goods out of stock here, and its cancellation does not, so other
    // documents give no warning.
    if (!(flags & dflag::kLieferschein) || (flags & dflag::kStorno)) return 1;
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadPosRow(row, r.get()) || !artrow::keptInStock(r.get())) return 1;
    const std::string article = qvx::TextField(r.get(), ktr::ABFPosArtNr);
    qvx::RecordPtr stock;
    if (!artrow::readStock(article, &stock)) return 1;
    const Currency onHand = qvx::MoneyField(stock.get(), ktr::ArtBestand);
    const Currency minimum = qvx::MoneyField(stock.get(), ktr::ArtMinBestand);
    Currency limit = qvx::MoneyField(stock.get(), ktr::ArtMeldeBestand);
    // An article without its own ArtMeldeBestand is measured against the minimum stock instead.
    if (limit == Currency()) limit = minimum;
    const Currency quantity = qvx::MoneyField(r.get(), ktr::ABFPosMenge);
    // With 20 on hand and a limit of 5, a quantity of 15 passes and 16 warns.
    if (!(onHand - limit < quantity)) return 1;
    // Going below the minimum takes precedence over the other message. With 20 on hand, a limit of
    // 5 and a minimum of 2, 16 gives the sTblMeldebestand text and 19 the sTblMindestbestand one.
    const UINT id = onHand - minimum < quantity ? adlg::sTblMindestbestand : adlg::sTblMeldebestand;
    // The text ends with what would be left after the delivery, which can be negative: 20 on hand
    // less 22 shows -2.
    const std::string text = qvx::LoadFormatted(Instance(), id, article.c_str()) +
                             artrow::quantityText(onHand - quantity, artrow::decimals(r.get())) + " " +
                             qvx::TextField(r.get(), ktr::ABFPosEinheit);
    // The text is passed as an argument to "%s", so a percent sign in an article number or unit is
    // not read as a format.
    DLLMsgBox(Instance(), ktutils::kInfoBox, artrow::mainWindow(), "%s", text.c_str());
    return 1;
}

}  // namespace auftragdlg
