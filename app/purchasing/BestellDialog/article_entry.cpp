// The article of a purchasing position: filling the work record from the
// article and its supplier article, the quantity proposal, tax and total,
// and the window's side of it (a typed or looked-up number in the
// order-number cell, row totals into the window's totals, repricing for a
// new supplier, cell states, formats and stock figures of a row).
#include "BestellDialog/article_entry.h"

#include <string>

#include "BestellDialog/doc_window.h"
#include "BestellLib/inventory.h"
#include "BestellLib/order_from_sales.h"
#include "BestellLib/order_generation.h"
#include "BestellLib/purchase_records.h"
#include "KtAbf/article_browse.h"
#include "KtAbf/article_suppliers.h"
#include "KtAbf/rounding.h"
#include "KtAbf2/article_position.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/BestellDialog.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelldlg {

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

// Gives an empty pointer when the table cannot be opened, so callers test the result before use.
// The record is released with the pointer. This overload takes the document window's main window,
// the next one the window it is given.
qvx::RecordPtr openRead(const char* table)
{
    return qvx::RecordPtr(dbCreateOpenRecord(MainWnd(), nullptr, table, ktutils::kOpenRead));
}
qvx::RecordPtr openRead(HWND mainWindow, const char* table)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, table, ktutils::kOpenRead));
}

// The value travels as text. The temporary string lives until the end of the statement, which is
// long enough for the call.
void copyText(tagWUXRECORD* to, WORD toField, const tagWUXRECORD* from, WORD fromField)
{
    SetFieldValue(to, toField, TextField(from, fromField).c_str());
}

// A position holds its quantity twice, as a number for calculation and as text for the cell, and
// both must change together. The decimals come from BestPosNKS, which therefore has to be set
// first: with two decimals, 12.5 is stored as the text "12,50".
void setQuantity(tagWUXRECORD* work, const Currency& quantity)
{
    SetMoneyField(work, k::BestPosMenge, quantity);
    const int decimals = int(QuantityDecimals(LongField(work, k::BestPosNKS)));
    SetFieldValue(work, k::BestPosMengeStr, quantity.ToStr(decimals, 0).c_str());
}

tagWUXRECORD* constantsOf(HWND mainWindow)
{
    tagWUXRECORD* constants = nullptr;
    return KtGetFKAbf(mainWindow, &constants, FALSE) ? constants : nullptr;
}

// The currency of the supplier's prices; -1 when the supplier is unknown.
int supplierCurrency(HWND mainWindow, const std::string& supplier)
{
    // The -1 for an unknown or empty supplier is understood by InDocumentCurrency, which then
    // leaves the price as it is.
    qvx::RecordPtr r = openRead(mainWindow, "*sPersKto");
    if (!r || supplier.empty()) return -1;
    SetFieldValue(r.get(), k::PersKtoNummer, supplier.c_str());
    return dbFind(r.get(), k::PersKtoNummer) ? int(LongField(r.get(), k::PersKtoDefWaehrungIdx)) : -1;
}

// The line total: unit price times quantity less the discount, divided by
// the price unit's divisor and rounded as the company rounds amounts.
Currency rowTotal(HWND mainWindow, const Currency& price, const Currency& discount, const Currency& quantity,
                  LONG priceUnit)
{
    // Rounding comes last, so that discount and division work on the full precision. Price 250 for
    // a unit of 100, quantity 40 and 10 % discount: 250 × 40 = 10000, less 10 % = 9000, divided by
    // 100 = 90.
    tagCY net{};
    CurrSubPercent(&net, (price * quantity).Cy(), discount.Cy(), 1);
    Currency total(net);
    const Currency divisor = bestelllib::PriceUnit(constantsOf(mainWindow), PriceUnitIndex(priceUnit));
    // A zero divisor means that the price is not divided; the test also keeps the division from
    // failing.
    if (divisor != Currency()) total = total / divisor;
    tagCY rounded = total.Cy();
    ABFRoundSumme(mainWindow, &rounded, FALSE);
    return Currency(rounded);
}

// Asks the grid for the cell's text instead of reading the row's record. The buffer starts zeroed,
// so a cell that delivers nothing gives an empty string.
std::string cellText(HWND dialog, int row, WORD field)
{
    char text[64] = {};
    DlgTableItemGetValue(dialog, kItemPositions, row, field, QVT_TEXT, text);
    return text;
}

}  // namespace

// ------------------------------------------------------------ records

Currency InDocumentCurrency(Currency price, int from, int documentCurrency)
{
    // A negative source currency stands for an unknown one and leaves the amount unchanged. Equal
    // currencies return early, so no conversion can alter the amount.
    if (from < 0 || from == documentCurrency) return price;
    tagKDATE today{};
    GetCurDate(&today);
    // The conversion is made for today's date, not for the date of the document.
    price.DoConvert(from, documentCurrency, &today);
    return price;
}

// The supplier article's own rate is the fallback: it is returned alone when the group table
// cannot be opened or has no row for this supplier and group.
Currency SupplierDiscount(HWND mainWindow, const tagWUXRECORD* supplierArticle)
{
    const Currency discount = MoneyField(supplierArticle, k::ArtLiefRabatt);
    qvx::RecordPtr groups = openRead(mainWindow, "*ABFRabat");
    if (!groups) return discount;
    // Group numbers are looked up per supplier, so both parts of the key have to be set before
    // dbFind.
    SetFieldValue(groups.get(), k::RGrLieferant, TextField(supplierArticle, k::ArtLiefLiefNr).c_str());
    SetFieldValue(groups.get(), k::RGrNr, TextField(supplierArticle, k::ArtRabattGrp).c_str());
    if (!dbFind(groups.get(), k::RGrKeyNr)) return discount;
    return ktabf2::CombinedDiscountRate(discount, MoneyField(groups.get(), k::RGrSatz));
}

LONG LoadPosStock(tagWUXRECORD* work, tagWUXRECORD* quantities)
{
    for (WORD field : {l::BestPosBestand, l::BestPosMinBestand, l::BestPosMeldeBestand})
        SetMoneyField(work, field, Currency());
    // Declared outside the condition so that a record opened here stays open until the function
    // returns. A caller that goes through many rows can pass its own open record and save the
    // opening for each one.
    qvx::RecordPtr own;
    if (!quantities) {
        own = openRead("*ArtMenge");
        quantities = own.get();
    }
    if (!quantities) return 0;
    std::string article = TextField(work, k::BestPosArtNr);
    // Rows taken from the inventory list carry their article number in the order-number field,
    // because PosFromInventory does not set BestPosArtNr. Without this fallback they would find no
    // stock.
    if (article.empty()) article = TextField(work, k::BestPosBestNr);
    SetFieldValue(quantities, k::ArtMengeNr, article.c_str());
    if (article.empty() || !dbFind(quantities, k::ArtMengeNr)) return 0;
    SetMoneyField(work, l::BestPosBestand, MoneyField(quantities, k::ArtBestand));
    SetMoneyField(work, l::BestPosMinBestand, MoneyField(quantities, k::ArtMinBestand));
    SetMoneyField(work, l::BestPosMeldeBestand, MoneyField(quantities, k::ArtMeldeBestand));
    SetMoneyField(work, l::BestPosMaxBestand, MoneyField(quantities, k::ArtMaxBestand));
    return 1;
}

// Besides proposing a quantity, this leaves the stock figures in the work record, from which
// ShowRowStock later fills the status line. BestPosBestMin, BestPosArtNr and BestPosNKS have to be
// set before the call: the first two feed the proposal, the third the quantity's text.
LONG ProposeQuantity(HWND mainWindow, tagWUXRECORD* work, LONG docKind)
{
    for (WORD field : {l::BestPosBestand, l::BestPosMinBestand, l::BestPosMeldeBestand, l::BestPosMaxBestand})
        SetMoneyField(work, field, Currency());
    bestelllib::StockFigures figures;
    // Three cases are kept apart: the table could not be opened, it has no row for the article, or
    // the figures were found. All-zero figures alone would not tell ProposedQuantity which of them
    // applies.
    StockSource source = StockSource::kTableClosed;
    qvx::RecordPtr q = openRead(mainWindow, "*ArtMenge");
    if (q) {
        source = StockSource::kNoRow;
        SetFieldValue(q.get(), k::ArtMengeNr, TextField(work, k::BestPosArtNr).c_str());
        if (dbFind(q.get(), k::ArtMengeNr)) {
            source = StockSource::kFound;
            figures.stock = MoneyField(q.get(), k::ArtBestand);
            figures.minimum = MoneyField(q.get(), k::ArtMinBestand);
            figures.reorder = MoneyField(q.get(), k::ArtMeldeBestand);
            figures.maximum = MoneyField(q.get(), k::ArtMaxBestand);
            figures.ordered = MoneyField(q.get(), k::ArtBestellt);
            figures.reserved = MoneyField(q.get(), k::ArtReserviert);
            SetMoneyField(work, l::BestPosBestand, figures.stock);
            SetMoneyField(work, l::BestPosMinBestand, figures.minimum);
            SetMoneyField(work, l::BestPosMeldeBestand, figures.reorder);
            SetMoneyField(work, l::BestPosMaxBestand, figures.maximum);
        }
    }
    // Reached in all three cases, so the quantity is set even when there are no stock figures.
    setQuantity(work, ProposedQuantity(docKind, source, figures, MoneyField(work, l::BestPosBestMin)));
    return 1;
}

// Expects price, discount, quantity, price unit and tax kind in the work record, and the price
// without tax. In a tax-inclusive document the tax is added to the stored price, so a second call
// on the same record would add it again: at 19 %, 100 becomes 119 and then 141,61. Callers set a
// fresh net price first.
LONG CalcPosTaxAndTotal(HWND mainWindow, const tagWUXRECORD* doc, tagWUXRECORD* work)
{
    const LONG key = bestelllib::PurchaseTaxKey(mainWindow, constantsOf(mainWindow), LongField(doc, k::BestDocUStArt),
                                                LongField(work, k::BestPosUStArt));
    SetLongField(work, k::BestPosUStIdx, key);
    // The rate is looked up for the date of the document, unlike the currency conversion, which
    // uses today's.
    const tagKDATE date = qvx::FieldValue<tagKDATE>(doc, k::BestDocDatum);
    const Currency rate = bestelllib::PurchaseTaxRate(mainWindow, key, date);
    SetMoneyField(work, k::BestPosUStSatz, rate);
    tagCY price = MoneyField(work, k::BestPosEPreis).Cy();
    if (LongField(doc, k::BestDocOptInclusive) && key != 0) {
        CurrAddPercent(&price, rate.Cy(), 1);
        SetMoneyField(work, k::BestPosEPreis, Currency(price));
    }
    // In a tax-inclusive document this total contains the tax, since the price was raised just
    // above. AddToTotals relies on that and takes the tax out again.
    SetMoneyField(work, k::BestPosGPreis,
                  rowTotal(mainWindow, Currency(price), MoneyField(work, k::BestPosRabattSatz),
                           MoneyField(work, k::BestPosMenge), LongField(work, k::BestPosPreisEinheit)));
    SetLongField(work, l::BestPosUStIdxAlt, key);
    SetMoneyField(work, l::BestPosRabattAlt, MoneyField(work, l::BestPosTmpRabatt));
    return 1;
}

// Fills the whole position in an order that matters: decimals and order minimum before the
// quantity, price, discount and quantity before tax and total. It touches only the work record, so
// the caller still has to write the row and bring the new total into the document.
LONG PricePosFromArticle(HWND mainWindow, const tagWUXRECORD* doc, tagWUXRECORD* work, const tagWUXRECORD* article,
                         const tagWUXRECORD* supplierArticle, LONG docKind)
{
    const int documentCurrency = int(LongField(doc, k::BestDocWaehrungIdx));
    const std::string number = TextField(article, k::ArtNr);
    SetFieldValue(work, k::BestPosArtNr, number.c_str());
    copyText(work, k::BestPosName1, article, k::ArtName1);
    copyText(work, k::BestPosName2, article, k::ArtName2);
    const std::string longText = TextField(article, k::ArtLangText);
    const char* text = longText.c_str();
    // The long text is handed over as the address of a pointer, not as the characters themselves
    // as with the other text fields. The named string keeps the characters alive during the call.
    SetFieldValue(work, k::BestPosText, &text);
    copyText(work, k::BestPosEinheit, article, k::ArtME);
    if (docKind != kind::kInventurseite) copyText(work, l::BestPosEinheit2, article, k::ArtME);
    SetLongField(work, k::BestPosNKS, QuantityDecimals(LongField(article, k::ArtNKS)));
    SetLongField(work, k::BestPosArtOption, LongField(article, k::ArtOptionen));
    const LONG priceUnit = LongField(article, k::ArtPE);
    // Price units above 9 are stored as 0: 9 stays 9, 12 becomes 0.
    SetLongField(work, k::BestPosPreisEinheit, priceUnit > 9 ? 0 : priceUnit);
    SetLongField(work, k::BestPosUStArt, LongField(article, k::ArtUstSatz));

    const std::string orderNumber = TextField(supplierArticle, k::ArtLiefBestellNr);
    Currency price;
    Currency discount;
    // Both must be missing before the mean price is taken. A supplier article with only a price or
    // only an order number still counts as carried. A record in which just the article number is
    // set, as EnterPosArticle passes it without a supplier, ends up here.
    if (orderNumber.empty() && MoneyField(supplierArticle, k::ArtLiefEKPreis) == Currency()) {
        // The supplier does not carry the article: its mean purchase price,
        // kept in the statistics currency.
        SetFieldValue(work, k::BestPosBestNr, number.c_str());
        int statistics = -1;
        KtGetAbfStatWaehrung(mainWindow, &statistics);
        price = InDocumentCurrency(MoneyField(article, k::ArtEkQuer), statistics, documentCurrency);
    } else {
        // When the supplier has a price but no order number, the article number fills the cell, so
        // it is not left empty.
        SetFieldValue(work, k::BestPosBestNr, orderNumber.empty() ? number.c_str() : orderNumber.c_str());
        const int from = supplierCurrency(mainWindow, TextField(supplierArticle, k::ArtLiefLiefNr));
        price = InDocumentCurrency(MoneyField(supplierArticle, k::ArtLiefEKPreis), from, documentCurrency);
        discount = SupplierDiscount(mainWindow, supplierArticle);
        // Must be set before ProposeQuantity below, which reads the minimum from the work record.
        SetMoneyField(work, l::BestPosBestMin, MoneyField(supplierArticle, k::ArtBestellMinimum));
    }
    SetMoneyField(work, k::BestPosEPreis, price);
    SetMoneyField(work, k::BestPosRabattSatz, discount);
    // The discount is kept in two fields: CalcPosTaxAndTotal calculates with BestPosRabattSatz,
    // RecalcRow with BestPosTmpRabatt. If they differed here, the first recalculation of the row
    // would change its total.
    SetMoneyField(work, l::BestPosTmpRabatt, discount);
    // The quantity has to exist first, because the total is calculated from it.
    ProposeQuantity(mainWindow, work, docKind);
    CalcPosTaxAndTotal(mainWindow, doc, work);
    // The cell may now show another number than the one typed, such as the supplier's order
    // number. Remembering it makes EnterPosArticle see an unchanged cell instead of looking the
    // article up again.
    SetFieldValue(work, l::BestPosBestNrAlt, TextField(work, k::BestPosBestNr).c_str());
    return 1;
}

// ----------------------------------------------------------- the window

LONG AddToTotals(HWND dialog, HWND, int row, const Currency& amount)
{
    // Price enquiries keep no totals, so there is nothing to add to. The amount is a change, not a
    // row's whole total, and may be negative. The row is read for its tax rate, so callers write
    // it before calling and delete it only afterwards.
    if (Win().currentDocType == kind::kPreisanfrage) return 1;
    tagWUXRECORD* d = DocRec();
    qvx::RecordPtr r = NewPosRecord();
    if (!d || !r || !ReadRow(row, r.get())) return 1;
    const Currency rate = MoneyField(r.get(), k::BestPosUStSatz);
    // Row totals of a tax-inclusive document contain the tax, while the sums below are built up
    // from the net amount.
    Currency net = amount;
    if (LongField(d, k::BestDocOptInclusive)) {
        tagCY plain{};
        CurrSubPercent(&plain, amount.Cy(), rate.Cy(), 0);
        net = Currency(plain);
    }
    SetMoneyField(d, k::BestDocNetto, MoneyField(d, k::BestDocNetto) + net);
    // The document discount comes off before the tax is taken. For a net change of 100, 10 %
    // discount and 19 % tax: net +100, discount +10, tax on the remaining 90 +17,10, and the sum
    // grows by 107,10.
    const Currency discount = net.GetPercent(MoneyField(d, k::BestDocRabattSatz), 1);
    SetMoneyField(d, k::BestDocRabatt, MoneyField(d, k::BestDocRabatt) + discount);
    net -= discount;
    const Currency tax = net.GetPercent(rate, 1);
    SetMoneyField(d, k::BestDocSteuer, MoneyField(d, k::BestDocSteuer) + tax);
    SetMoneyField(d, k::BestDocSumme, MoneyField(d, k::BestDocSumme) + net + tax);
    DlgTableSetRecord(dialog, kItemTotals, d, 0);
    // The figures are provisional until the document is recalculated.
    for (WORD field : {k::BestDocRabatt, k::BestDocSteuer, k::BestDocSumme}) {
        // The asterisk is set once: a title that already starts with one is skipped, otherwise
        // each further change would add another. A title that cannot be read is left alone.
        char title[260] = {};
        if (!DlgTableItemGetTitle(dialog, kItemTotals, field, 0, title, sizeof title) || title[0] == '*') continue;
        DlgTableItemSetTitle(dialog, kItemTotals, field, 0, (std::string("*") + title).c_str());
    }
    return 1;
}

// Calculates the row's total anew and passes only the difference to the document's totals. It
// works from the stored row, so a caller has to write its changes first. The changed field decides
// whether the order checks run at all; ask set to 0 suppresses the question about the minimum.
LONG RecalcRow(HWND dialog, int row, WORD changedField, LONG ask)
{
    const LONG docKind = Win().currentDocType;
    if (docKind == kind::kPreisanfrage) return 1;
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadRow(row, r.get())) return 1;
    tagWUXRECORD* w = r.get();
    Currency quantity = MoneyField(w, k::BestPosMenge);
    const Currency minimum = MoneyField(w, l::BestPosBestMin);
    const bool quantityChanged = changedField == k::BestPosMenge || changedField == k::BestPosMengeStr;
    if (docKind == kind::kBestellung && quantityChanged) {
        // With a minimum of 10 and an entry of 4, Yes raises the quantity to 10 and No keeps the
        // 4. The conditions stand in this order so that the box appears only when it is wanted and
        // the minimum really is missed.
        if (ask && minimum > quantity &&
            DLLMsgBox(Instance(), ktutils::kYesNoBox, MainWnd(), s::sUnterBestellminimum) == IDYES) {
            quantity = minimum;
            setQuantity(w, quantity);
            SetMoneyField(w, l::BestPosMengeAlt, quantity);
        }
        qvx::RecordPtr q = openRead("*ArtMenge");
        if (q) {
            SetFieldValue(q.get(), k::ArtMengeNr, TextField(w, k::BestPosArtNr).c_str());
            if (dbFind(q.get(), k::ArtMengeNr)) {
                // A maximum of zero means that none is set. With maximum 100, stock 80 and
                // quantity 30 the message appears, since 110 exceeds 100; at quantity 20 it does
                // not. It only informs, the quantity stays.
                const Currency maximum = MoneyField(q.get(), k::ArtMaxBestand);
                if (maximum != Currency() && maximum < MoneyField(q.get(), k::ArtBestand) + quantity)
                    DLLMsgBox(Instance(), ktutils::kInfoBox, MainWnd(), s::sBestandsmaximum);
            }
        }
    }
    const Currency total = rowTotal(MainWnd(), MoneyField(w, k::BestPosEPreis), MoneyField(w, l::BestPosTmpRabatt),
                                    quantity, LongField(w, k::BestPosPreisEinheit));
    SetMoneyField(w, k::BestPosGPreis, total);
    // BestPosSummeAlt holds what this row has already contributed to the totals. If it was 50 and
    // the new total is 80, the document gets 30. The field must be renewed with every change, or
    // the next difference would be taken from the wrong base.
    const Currency before = MoneyField(w, l::BestPosSummeAlt);
    SetMoneyField(w, l::BestPosSummeAlt, total);
    // Written before AddToTotals, which reads the row again from the grid.
    WriteRow(row, w);
    if (total != before) AddToTotals(dialog, Win().posTable, row, total - before);
    return 1;
}

// Both records have to stand on the chosen article already; nothing is looked up here. A row that
// cannot be read is left as it is, and the result is still 1.
LONG FillPosFromArticle(HWND dialog, int row, tagWUXRECORD* article, tagWUXRECORD* supplierArticle, LONG docKind)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadRow(row, r.get())) return 1;
    PricePosFromArticle(MainWnd(), DocRec(), r.get(), article, supplierArticle, docKind);
    // What the row counted before is taken out again with the new total.
    const Currency before = MoneyField(r.get(), l::BestPosSummeAlt);
    const Currency total = MoneyField(r.get(), k::BestPosGPreis);
    // From now on the row counts with its new total, so a following RecalcRow without a change
    // finds no difference and adds nothing.
    SetMoneyField(r.get(), l::BestPosSummeAlt, total);
    SetMoneyField(r.get(), l::BestPosMengeAlt, MoneyField(r.get(), k::BestPosMenge));
    SetMoneyField(r.get(), l::BestPosEPreisAlt, MoneyField(r.get(), k::BestPosEPreis));
    WriteRow(row, r.get());
    // Both calls read the row again, so they have to follow WriteRow.
    ShowRowFormats(dialog, row);
    ShowRowStock(dialog, row);
    if (total != before) AddToTotals(dialog, Win().posTable, row, total - before);
    return 1;
}

namespace {

// The inventory row of the article number into the position; 0 when the
// list has none.
bool takeInventoryArticle(tagWUXRECORD* work, const std::string& article)
{
    // The list record belongs to the window and is only opened and closed here, not released. A
    // missing list and one that cannot be opened both count as not found.
    tagWUXRECORD* list = Win().inventoryRec.get();
    if (!list || !dbOpenRecord(list, ktutils::kOpenRead)) return false;
    bool found = false;
    // The list is run through by its number and compared by article number without regard to case.
    // The position has to be filled inside the loop: the loop step moves the list on to the next
    // row even after a match.
    for (BOOL ok = dbGetFirst(list, l::InvNr); ok && !found; ok = dbGetNext(list, l::InvNr))
        if (qvx::compareNoCase(TextField(list, l::InvArtNr), article) == 0) {
            PosFromInventory(work, list);
            found = true;
        }
    dbCloseRecord(list);
    return found;
}

}  // namespace

// Three results: 1 for the order number, 0 for the article number, -1 when the dialog cannot be
// opened or is cancelled. Callers must test for the negative value first.
int ChooseOrderOrArticleNumber(HWND mainWindow)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "BestOrArtNr", 0);
    if (!dialog) return -1;
    ktutils::SetChecked(dialog, s::itNachBestellnummer, true);
    const bool ok = DlgDo(dialog) == IDOK;
    // The choice has to be read while the dialog still exists, that is before DlgClose.
    const bool byOrderNumber = ktutils::IsChecked(dialog, s::itNachBestellnummer);
    DlgClose(dialog);
    return ok ? (byOrderNumber ? 1 : 0) : -1;
}

LONG EnterPosArticle(HWND dialog, int row, LONG docKind)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadRow(row, r.get())) return 1;
    tagWUXRECORD* w = r.get();
    const std::string typed = TextField(w, k::BestPosBestNr);
    const std::string before = TextField(w, l::BestPosBestNrAlt);
    // Leaving the cell without a change must not look the article up again, since that would
    // overwrite a price or quantity edited in the row. A change of case alone counts as no change.
    if (qvx::compareNoCase(typed, before) == 0) return 1;
    // The typed text is remembered and written at once, so every way out below leaves a row whose
    // number counts as handled. Only the unknown article at the end puts the former number back.
    SetFieldValue(w, l::BestPosBestNrAlt, typed.c_str());
    WriteRow(row, w);
    if (typed.empty()) return 0;
    if (docKind == kind::kInventur) {
        if (takeInventoryArticle(w, typed)) {
            WriteRow(row, w);
            return 1;
        }
        DLLMsgBox(Instance(), ktutils::kInfoBox, MainWnd(), s::sNichtInInventurliste, typed.c_str());
        return 0;
    }
    qvx::RecordPtr article = openRead("*sArtikel");
    qvx::RecordPtr supplierArticle(CreateRecord(MainWnd(), nullptr, "*ArtLief"));
    if (!article || !supplierArticle) return 1;
    const std::string supplier = TextField(DocRec(), k::BestDocLiefNr);
    bool found = false;
    // Without a supplier in the document, the typed text can only be an article number. With one,
    // it goes into the order-number field, GetArtLief determines the supplier article, and the
    // article is then read by the number found there.
    if (supplier.empty()) {
        SetFieldValue(article.get(), k::ArtNr, typed.c_str());
        found = dbFind(article.get(), k::ArtNr) != 0;
        SetFieldValue(supplierArticle.get(), k::ArtLiefArtNr, typed.c_str());
    } else {
        SetFieldValue(supplierArticle.get(), k::ArtLiefLiefNr, supplier.c_str());
        SetFieldValue(supplierArticle.get(), k::ArtLiefBestellNr, typed.c_str());
        if (GetArtLief(MainWnd(), supplierArticle.get(), article.get())) {
            SetFieldValue(article.get(), k::ArtNr, TextField(supplierArticle.get(), k::ArtLiefArtNr).c_str());
            found = dbFind(article.get(), k::ArtNr) != 0;
        }
    }
    if (found) return FillPosFromArticle(dialog, row, article.get(), supplierArticle.get(), docKind);
    DLLMsgBox(Instance(), ktutils::kInfoBox, MainWnd(), s::sArtikelFehlt);
    // The cell and the remembered number are both put back. With only the cell restored, the
    // former number would look like a new entry and be looked up on the next pass. The focus then
    // returns to the cell for another try.
    SetFieldValue(w, k::BestPosBestNr, before.c_str());
    SetFieldValue(w, l::BestPosBestNrAlt, before.c_str());
    WriteRow(row, w);
    DlgTableItemSetFocus(dialog, kItemPositions, row, k::BestPosBestNr);
    return 1;
}

// The look-up counterpart of EnterPosArticle. It returns 0 when the user cancels or no matching
// record is found, and the row is then still unwritten.
LONG BrowsePosArticle(HWND dialog, int row, LONG docKind)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadRow(row, r.get())) return 0;
    const std::string cell = cellText(dialog, row, k::BestPosBestNr);
    if (docKind == kind::kInventur) {
        // Counts are taken against the inventory list: its look-up, at the
        // cell's text.
        tagWUXRECORD* list = Win().inventoryRec.get();
        if (!list || !BrowseInventur(MainWnd(), list, cell.c_str())) return 0;
        PosFromInventory(r.get(), list);
        // The chosen number is remembered as handled, so leaving the cell does not start
        // EnterPosArticle's search for it.
        SetFieldValue(r.get(), l::BestPosBestNrAlt, TextField(r.get(), k::BestPosBestNr).c_str());
        return WriteRow(row, r.get()) ? 1 : 0;
    }
    qvx::RecordPtr article = openRead("*sArtikel");
    qvx::RecordPtr supplierArticle = openRead("*ArtLief");
    if (!article || !supplierArticle) return 0;
    const std::string supplier = TextField(DocRec(), k::BestDocLiefNr);
    // Order numbers are searched within one supplier, so without a supplier the question is not
    // asked and the look-up goes by article.
    bool byOrderNumber = false;
    if (!supplier.empty()) {
        const int choice = ChooseOrderOrArticleNumber(MainWnd());
        if (choice < 0) return 0;
        byOrderNumber = choice == 1;
    }
    ClearRecord(supplierArticle.get());
    if (byOrderNumber) {
        SetFieldValue(supplierArticle.get(), k::ArtLiefLiefNr, supplier.c_str());
        // The look-up uses the key of supplier and order number and starts at the cell's text. The
        // article is then fetched through the article number of the row chosen.
        if (!BrowseBestellNr(MainWnd(), supplierArticle.get(), k::ArtLiefLiefBestNr, cell.c_str(), 0)) return 0;
        SetFieldValue(article.get(), k::ArtNr, TextField(supplierArticle.get(), k::ArtLiefArtNr).c_str());
        if (!dbFind(article.get(), k::ArtNr)) return 0;
    } else {
        // The look-up starts at the row's article number, or else at the cell's text. With
        // neither, it opens in the order of the search code instead of the article number.
        std::string start = TextField(r.get(), k::BestPosArtNr);
        if (start.empty()) start = cell;
        const WORD key = start.empty() ? WORD(k::ArtSuchCode) : WORD(k::ArtNr);
        const LONG chosen = docKind == kind::kInventurseite
                                ? BrowseArtikelMitLF(MainWnd(), article.get(), key, start.c_str(), TRUE)
                                : BrowseArtikel(MainWnd(), article.get(), key, start.c_str(), TRUE, FALSE, FALSE);
        if (!chosen) return 0;
        // A purchase order, or any document with a supplier, needs the supplier article and gives
        // up without it. Otherwise the record stays cleared, and PricePosFromArticle falls back to
        // the mean purchase price.
        if (docKind == kind::kBestellung || !supplier.empty()) {
            SetFieldValue(supplierArticle.get(), k::ArtLiefLiefNr, supplier.c_str());
            if (!GetArtLief(MainWnd(), supplierArticle.get(), article.get())) return 0;
        }
    }
    return FillPosFromArticle(dialog, row, article.get(), supplierArticle.get(), docKind);
}

// Goes through the rows after the document's supplier has changed and sets order number, price,
// discount and minimum anew. A null supplier is treated as an empty one, for which no currency is
// known and prices are not converted. The quantity is proposed again only if propose is set.
LONG RepriceForSupplier(const char* supplier, LONG propose)
{
    DocWindow& win = Win();
    const int from = supplierCurrency(MainWnd(), supplier ? supplier : "");
    const int documentCurrency = int(LongField(DocRec(), k::BestDocWaehrungIdx));
    qvx::RecordPtr r = NewPosRecord();
    qvx::RecordPtr article = openRead("*sArtikel");
    qvx::RecordPtr supplierArticle(CreateRecord(MainWnd(), nullptr, "*ArtLief"));
    if (!r || !article || !supplierArticle) return 1;
    // The loop has no step of its own because a deleted row makes the next one move up: after row
    // 1 is deleted, the former row 2 is row 1 and has to be handled at the same index.
    for (int row = 0; row < RowCount();) {
        if (!ReadRow(row, r.get())) break;
        tagWUXRECORD* w = r.get();
        // Rows of other types and rows without an order number have no supplier price to renew and
        // keep their values.
        if (LongField(w, k::BestPosType) != ptype::kNormal || TextField(w, k::BestPosBestNr).empty()) {
            ++row;
            continue;
        }
        // The same record serves every row, so what the previous row left in it must be cleared
        // before the next search.
        ClearRecord(supplierArticle.get());
        SetFieldValue(supplierArticle.get(), k::ArtLiefLiefNr, supplier ? supplier : "");
        SetFieldValue(article.get(), k::ArtNr, TextField(w, k::BestPosArtNr).c_str());
        if (!GetArtLief(MainWnd(), supplierArticle.get(), article.get())) {
            // The new supplier does not carry the article: the row goes.
            const Currency counted = MoneyField(w, l::BestPosSummeAlt);
            // The row's contribution is subtracted while the row still exists, because AddToTotals
            // takes the tax rate from it.
            if (counted != Currency()) AddToTotals(win.mainDlg, win.posTable, row, Currency() - counted);
            DlgTableDelIndex(win.mainDlg, kItemPositions, row);
            continue;
        }
        SetFieldValue(w, k::BestPosBestNr, TextField(supplierArticle.get(), k::ArtLiefBestellNr).c_str());
        SetFieldValue(w, l::BestPosBestNrAlt, TextField(w, k::BestPosBestNr).c_str());
        SetMoneyField(w, k::BestPosEPreis,
                      InDocumentCurrency(MoneyField(supplierArticle.get(), k::ArtLiefEKPreis), from, documentCurrency));
        const Currency discount = SupplierDiscount(MainWnd(), supplierArticle.get());
        SetMoneyField(w, k::BestPosRabattSatz, discount);
        SetMoneyField(w, l::BestPosTmpRabatt, discount);
        SetMoneyField(w, l::BestPosBestMin, MoneyField(supplierArticle.get(), k::ArtBestellMinimum));
        if (propose) ProposeQuantity(MainWnd(), w, win.currentDocType);
        // The price was set fresh and without tax above, so a tax-inclusive document gets the tax
        // added exactly once.
        CalcPosTaxAndTotal(MainWnd(), DocRec(), w);
        WriteRow(row, w);
        // Needs the row just written and brings the difference from its former total into the
        // document. With ask at 0 the user is not questioned about the minimum for each row; in an
        // order, the message about the stock maximum can still appear.
        RecalcRow(win.mainDlg, row, k::BestPosMengeStr, 0);
        ++row;
    }
    return 1;
}

// The work record may be null, in which case only the cell states are set. The states come from
// RowCellStates as pairs of field and state for the kind of document.
LONG SetRowCellStates(HWND dialog, int row, tagWUXRECORD* work, LONG docKind, LONG editable, LONG derivedOrder)
{
    for (const auto& [field, state] : RowCellStates(docKind, editable != 0, derivedOrder != 0))
        DlgTableItemSetState(dialog, kItemPositions, static_cast<WORD>(row), field, state);
    // A row of an order or enquiry that has no article yet gets starting values: two decimals, tax
    // kind 1 and tax key 1. Once an article number is present, its own values stay untouched.
    if ((docKind == kind::kBestellung || docKind == kind::kPreisanfrage) && work &&
        TextField(work, k::BestPosArtNr).empty()) {
        SetLongField(work, k::BestPosNKS, 2);
        SetLongField(work, k::BestPosUStArt, 1);
        SetLongField(work, k::BestPosUStIdx, 1);
        WriteRow(row, work);
    }
    return 1;
}

// Formats are set for the field without a row, so they hold for the column as a whole, while
// states belong to one cell. The formats therefore follow the row for which this was called last.
LONG ShowRowFormats(HWND dialog, int row)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadRow(row, r.get())) return 1;
    const std::string format = QuantityFormat(LongField(r.get(), k::BestPosNKS), Win().currentDocType);
    DlgItemSetFormat(dialog, k::BestPosMengeStr, format.c_str());
    DlgItemSetFormat(dialog, l::BestPosAusstandStr, format.c_str());
    const auto state = [&](WORD field, BYTE value) {
        DlgTableItemSetState(dialog, kItemPositions, static_cast<WORD>(row), field, value);
    };
    // Manual positions describe goods without an article, so unit, name and tax key can be typed.
    if (LongField(r.get(), k::BestPosType) == ptype::kManuell) {
        DlgItemSetFormat(dialog, k::BestPosBestNr, "$SN");
        DlgItemSetFormat(dialog, k::BestPosName1, "$SN");
        for (WORD field : {k::BestPosEinheit, k::BestPosName1, k::BestPosUStIdx}) state(field, kStateEdit);
    } else {
        DlgItemSetFormat(dialog, k::BestPosBestNr, "$SN$SB");
        state(k::BestPosEinheit, kStateShown);
    }
    return 1;
}

LONG ShowRowStock(HWND, int row)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadRow(row, r.get())) return 1;
    HWND main = MainWnd();
    // Stock is shown only for articles whose options include stock keeping. For others the first
    // field says so, and the remaining two are emptied so that they do not keep the figures of
    // another row.
    if (!(LongField(r.get(), k::BestPosArtOption) & bestelllib::kMitLagerfuehrung)) {
        StatusSetText(main, 0, Text(s::sOhneLagerfuehrung).c_str());
        StatusSetText(main, 1, "");
        StatusSetText(main, 2, "");
        return 1;
    }
    const int decimals = int(QuantityDecimals(LongField(r.get(), k::BestPosNKS)));
    // The figures come from the row itself, where ProposeQuantity stored them, so no table is
    // opened and they show the stock as of that time. They are formatted with the row's own
    // decimals.
    const auto figure = [&](WORD field) { return MoneyField(r.get(), field).ToStr(decimals, 0); };
    StatusSetText(main, 0, (Text(s::sBestand) + figure(l::BestPosBestand)).c_str());
    if (Win().currentDocType != kind::kInventurseite) {
        StatusSetText(main, 1, (Text(s::sMinimal) + figure(l::BestPosMinBestand)).c_str());
        StatusSetText(main, 2, (Text(s::sMaximal) + figure(l::BestPosMaxBestand)).c_str());
    }
    return 1;
}

// The inventory number is kept in BestPosDocId, and the article number goes into the order-number
// field, which is the cell the user types in. BestPosBestNrAlt is left to the caller:
// EnterPosArticle has set it before, BrowsePosArticle sets it afterwards. The result is the list
// row's InvErfasst value.
LONG PosFromInventory(tagWUXRECORD* work, tagWUXRECORD* inventory)
{
    SetLongField(work, k::BestPosDocId, LongField(inventory, l::InvNr));
    copyText(work, k::BestPosBestNr, inventory, l::InvArtNr);
    copyText(work, k::BestPosName1, inventory, l::InvArtBez);
    copyText(work, k::BestPosEinheit, inventory, l::InvME);
    copyText(work, l::BestPosEinheit2, inventory, l::InvME);
    // Text and number of the count are copied separately, so the text appears as it was stored and
    // is not formatted again.
    copyText(work, k::BestPosMengeStr, inventory, l::InvMengeNeuStr);
    SetMoneyField(work, k::BestPosMenge, MoneyField(inventory, l::InvMengeNeu));
    SetMoneyField(work, l::BestPosMengeAlt, MoneyField(inventory, l::InvMengeNeu));
    // The outstanding-quantity column has no other use in a count and carries the old quantity
    // here, beside the new one.
    copyText(work, l::BestPosAusstandStr, inventory, l::InvMengeAltStr);
    SetLongField(work, k::BestPosNKS, LongField(inventory, l::InvNKS));
    return LongField(inventory, l::InvErfasst);
}

// The counterpart for a line of an inventory page. Here the remembered number is set as well, so
// callers need not do it, and the line number of the page goes into BestPosDocId. Old quantity and
// second unit are not filled.
LONG PosFromInventoryPage(tagWUXRECORD* work, tagWUXRECORD* line)
{
    SetLongField(work, k::BestPosDocId, LongField(line, l::SPInvSeitNr));
    copyText(work, k::BestPosBestNr, line, l::SPInvArtNr);
    copyText(work, l::BestPosBestNrAlt, line, l::SPInvArtNr);
    copyText(work, k::BestPosName1, line, l::SPInvArtBez);
    copyText(work, k::BestPosEinheit, line, l::SPInvME);
    copyText(work, k::BestPosMengeStr, line, l::SPInvMengeNeuStr);
    SetMoneyField(work, k::BestPosMenge, MoneyField(line, l::SPInvMengeNeu));
    SetMoneyField(work, l::BestPosMengeAlt, MoneyField(line, l::SPInvMengeNeu));
    SetLongField(work, k::BestPosNKS, LongField(line, l::SPInvNKS));
    return 1;
}

}  // namespace bestelldlg
