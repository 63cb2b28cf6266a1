// Purchase orders from the order proposal: the dialog "BestVor" and the run
// over suppliers and their articles.
#include "BestellLib/order_proposal.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "BestellLib/module_instance.h"
#include "BestellLib/queries.h"
#include "BestellLib/report_dialogs.h"
#include "KtAbf/article_browse.h"
#include "KtAbf/article_record.h"
#include "KtAbf/key_selection.h"
#include "KtAbf/metal_rates.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::BestellLib;

namespace bestelllib {
namespace {

constexpr int kProposalRangeRecord = 5009;    // one row of the range table
constexpr int kOptionsRecord = 5026;  // basis and metal rates
// MakeBestellung appends the two rows of the range table in this order and readSelection fetches
// them by these numbers, so the "from" row has to stay the first one.
constexpr int kFromRow = 0;
constexpr int kToRow = 1;
constexpr LONG kSupplierGroups = 2;  // kind of the key descriptions
// Length of the three arrays below. They run in parallel: one index stands for the same metal in
// its rate field, its name field and its field in the constants.
constexpr int kMetals = 4;
// The choices of "Grundlage", in the order of ProposalBasis.
const UINT kBases[] = {s::sVorschlagMinimalbestand, s::sVorschlagMeldebestand, s::sVorschlagMaximalbestand,
                       s::sVorschlagAuftragsbestand};
const WORD kMetalRates[kMetals] = {s::BestVorNEKurs1, s::BestVorNEKurs2, s::BestVorNEKurs3, s::BestVorNEKurs4};
const WORD kMetalNames[kMetals] = {s::itBestVorNE1, s::itBestVorNE2, s::itBestVorNE3, s::itBestVorNE4};
const WORD kMetalConstants[kMetals] = {k::FKAbfNEMaterial1, k::FKAbfNEMaterial2, k::FKAbfNEMaterial3,
                                       k::FKAbfNEMaterial4};

// Reads a check box into a value that starts as FALSE, so a read that stores nothing counts as not
// checked.
bool boxChecked(HWND dialog, WORD item)
{
    BOOL value = FALSE;
    DlgGetItemValue(dialog, item, QVT_BOOL, &value);
    return value != 0;
}

// The rates of the metal-rate date shown, when there are some.
void showMetalRates(HWND mainWindow, HWND dialog)
{
    // The date comes from the dialog, not from the context, so the field has to be filled before
    // the call. MakeBestellung therefore sets the options record first.
    tagKDATE date{};
    DlgGetItemValue(dialog, s::BestVorNEDatum, QVT_DATE, &date);
    tagCY rates[kMetals] = {};
    LONG currency = -1;
    // Without rates for the date the four fields are left as they are.
    if (!NEKursGetKurs(mainWindow, rates, &date, &currency)) return;
    for (int i = 0; i < kMetals; ++i) DlgSetItemValue(dialog, kMetalRates[i], QVT_CURRENCY, &rates[i]);
}

// The check boxes that belong to the basis: the minimum and the ordered
// quantity only for the backlog, the reserved quantity only for bases 0
// and 1. A hidden box keeps its state.
void showBasisBoxes(HWND dialog)
{
    LONG basis = 0;
    DlgGetItemValue(dialog, s::BestVorBasis, QVT_LONG, &basis);
    // Basis 3 shows the minimum and the ordered quantity and hides the reserved one. Basis 0 or 1
    // does the reverse, and basis 2 hides all three.
    DlgItemShow(dialog, s::itBestVorMinimal, basis == 3);
    DlgItemShow(dialog, s::itBestVorBestell, basis == 3);
    DlgItemShow(dialog, s::itBestVorAuftrag, basis == 0 || basis == 1);
}

// A look-up in a range cell: the supplier or article list from the cell's
// text; the chosen number goes into the cell.
void lookUpRangeCell(ProposalContext* c, HWND dialog, int row, WORD field)
{
    char text[32] = "";
    DlgTableItemGetValue(dialog, s::BestVorBereich, row, field, QVT_TEXT, text);
    // Stays empty for a column other than these two and when the look-up returns no choice. The
    // cell then keeps its text.
    std::optional<std::string> chosen;
    if (field == s::BestVorLieferant) chosen = ChooseSupplier(c->mainWindow, text);
    if (field == s::BestVorArtNr) chosen = ChooseArticle(c->mainWindow, text);
    if (chosen) DlgTableItemSetValue(dialog, s::BestVorBereich, row, field, QVT_TEXT, chosen->c_str());
}

std::string rangeText(const tagWUXRECORD* r, WORD field) { return qvx::TextField(r, field); }

// Both rows go through the one range record, so the lower bounds must be copied out before the
// second row overwrites them. The dialog must still be open, since everything is read from its
// controls.
void readSelection(HWND dialog, tagWUXRECORD* range, tagWUXRECORD* options, ProposalSelection& sel)
{
    DlgTableGetRecord(dialog, s::BestVorBereich, range, kFromRow);
    sel.groupFrom = qvx::LongField(range, s::BestVorLiefGrp);
    sel.supplierFrom = rangeText(range, s::BestVorLieferant);
    sel.articleFrom = rangeText(range, s::BestVorArtNr);
    // The article group is the one bound that is trimmed. A cell holding only blanks thus becomes
    // an empty bound, which wantedArticles treats as open.
    sel.articleGroupFrom = qvx::trim(rangeText(range, s::BestVorArtGrp));
    DlgTableGetRecord(dialog, s::BestVorBereich, range, kToRow);
    sel.groupTo = qvx::LongField(range, s::BestVorLiefGrp);
    sel.supplierTo = rangeText(range, s::BestVorLieferant);
    sel.articleTo = rangeText(range, s::BestVorArtNr);
    sel.articleGroupTo = qvx::trim(rangeText(range, s::BestVorArtGrp));
    DlgGetRecord(dialog, options);
    // The cast relies on the list entries carrying the numbers 0 to 3 in the order of
    // ProposalBasis, as MakeBestellung adds them. A new basis has to be added to the enum, to
    // kBases and to showBasisBoxes together.
    sel.rule.basis = ProposalBasis(qvx::LongField(options, s::BestVorBasis));
    sel.rule.addReserved = boxChecked(dialog, s::itBestVorAuftrag);
    sel.rule.subtractOrdered = boxChecked(dialog, s::itBestVorBestell);
    sel.rule.topUpMinimum = boxChecked(dialog, s::itBestVorMinimal);
    sel.cheapest = boxChecked(dialog, s::itBestVorGuenstig);
    sel.metalDifferences = boxChecked(dialog, s::itBestVorNEDiff);
}

// An empty lower bound needs no test of its own, because no text sorts before the empty one. For
// an upper bound the opposite holds, so above has to ask for it.
bool below(const std::string& value, const std::string& bound) { return qvx::compareNoCase(value, bound) < 0; }
bool above(const std::string& value, const std::string& bound)
{
    return !bound.empty() && qvx::compareNoCase(value, bound) > 0;
}

// The stock figures of the context's quantity row.
StockFigures figuresOf(const tagWUXRECORD* q)
{
    // The values fill StockFigures by position. Their order must follow the struct: minimum,
    // reorder level, stock, reserved, ordered, maximum.
    return {qvx::MoneyField(q, k::ArtMinBestand), qvx::MoneyField(q, k::ArtMeldeBestand),
            qvx::MoneyField(q, k::ArtBestand),    qvx::MoneyField(q, k::ArtReserviert),
            qvx::MoneyField(q, k::ArtBestellt),   qvx::MoneyField(q, k::ArtMaxBestand)};
}

// The rate of the supplier's discount group of the supplier-article row.
Currency groupDiscount(ProposalContext* c, const tagWUXRECORD* supplierArticle)
{
    tagWUXRECORD* d = c->discounts.get();
    const std::string group = qvx::TextField(supplierArticle, k::ArtRabattGrp);
    // No group means a rate of 0, which leaves the cost in SupplierCost unchanged. A group without
    // a stored row below counts the same.
    if (group.empty()) return Currency();
    // The key is made of supplier and group, so the same group number can have another rate with
    // another supplier.
    SetFieldValue(d, k::RGrLieferant, qvx::TextField(supplierArticle, k::ArtLiefLiefNr).c_str());
    SetFieldValue(d, k::RGrNr, group.c_str());
    return dbFind(d, k::RGrKeyNr) ? qvx::MoneyField(d, k::RGrSatz) : Currency();
}

// What ordering the proposal from the supplier of the row costs, in the
// current supplier's currency.
Currency costOf(ProposalContext* c, const tagWUXRECORD* row)
{
    Currency price = qvx::MoneyField(row, k::ArtLiefEKPreis);
    const std::string supplier = qvx::TextField(row, k::ArtLiefLiefNr);
    // The current supplier's price is already in the currency wanted, so its account is not looked
    // up again.
    if (supplier != qvx::TextField(c->supplier.get(), k::PersKtoNummer)) {
        // A record of its own, because c->supplier is the cursor of the loop in
        // GenerateBestellungen. A search with that one would move the run to another supplier.
        tagWUXRECORD* account = c->otherAccounts.get();
        SetFieldValue(account, k::PersKtoNummer, supplier.c_str());
        const int currency = dbFind(account, k::PersKtoNummer) ? int(qvx::LongField(account, k::PersKtoDefWaehrungIdx))
                                                               : -1;
        // Every price is converted at the rate of the run date, so the offers are compared on the
        // same footing.
        if (currency != c->supplierCurrency) price.DoConvert(currency, c->supplierCurrency, &c->runDate);
    }
    // The supplier's minimum quantity can decide the comparison. For a proposal of 3, a price of
    // 10 with a minimum of 5 costs 50, while a price of 12 without a minimum costs 36 and wins,
    // before discounts.
    return SupplierCost(price, c->proposal, qvx::MoneyField(row, k::ArtBestellMinimum),
                        qvx::MoneyField(row, k::ArtLiefRabatt), groupDiscount(c, row));
}

// Whether no other supplier of the article offers it strictly cheaper.
bool cheapestSupplier(ProposalContext* c)
{
    // costOf multiplies by c->proposal, so CheckBestVorschlag has to set the proposal before it
    // calls this.
    const Currency own = costOf(c, c->supplierArticle.get());
    tagWUXRECORD* other = c->otherSuppliers.get();
    const std::string article = qvx::TextField(c->article.get(), k::ArtNr);
    // Clearing leaves the supplier part of the key empty, so the search starts at the first
    // supplier row of the article.
    ClearRecord(other);
    SetFieldValue(other, k::ArtLiefArtNr, article.c_str());
    // The walk ends at the first row of another article. The current supplier's own row comes up
    // too and passes, because it is not strictly cheaper than itself. Two suppliers with equal
    // cost both pass; for bases 0 to 2 the order of the first then lowers the proposal the second
    // one sees, as the ordered quantity has risen.
    for (bool on = dbFindGreaterEq(other, k::ArtLiefArtLief);
         on && qvx::compareNoCase(qvx::TextField(other, k::ArtLiefArtNr), article) == 0;
         on = dbGetNext(other, k::ArtLiefArtLief))
        if (costOf(c, other) < own) return false;
    return true;
}

// The supplier's articles that pass the selection, keep stock and fall
// short of the figure to reach, as their rows stand before the run orders
// any of them (read in one pass; CheckBestVorschlag looks again at each).
std::vector<std::string> wantedArticles(ProposalContext* c, const std::string& supplier)
{
    const ProposalSelection& sel = c->selection;
    std::vector<std::string> wanted;
    // Columns by position: 0 is the article, 1 its group, 2 its options, and 3 to 8 are the stock
    // figures in the order of StockFigures. A change to the query must keep this order.
    dbEachRowSQL(c->mainWindow, sql::kVorschlagArtikel, {qvx::SqlValue(supplier), qvx::SqlValue(sel.articleFrom)},
                 [&](const qvx::DbRow& r) {
                     const std::string article(r.text(0));
                     // Returning false ends the whole pass, while true goes on to the next row.
                     // Ending here requires the query to deliver the articles in ascending order.
                     if (above(article, sel.articleTo)) return false;
                     const std::string group(r.text(1));
                     // An article without a group passes only when the lower group bound is empty,
                     // since the empty text sorts before any bound.
                     if ((!sel.articleGroupFrom.empty() && below(group, sel.articleGroupFrom)) ||
                         above(group, sel.articleGroupTo) || !(r.integer(2) & ktabf::kOptionStock))
                         return true;
                     // The money columns arrive as the scaled integers of a tagCY with four
                     // implied decimals, so 25000 stands for 2.5. They are wrapped as they are,
                     // not converted as whole numbers.
                     const auto figure = [&r](int column) { return Currency(tagCY{r.integer(column)}); };
                     const StockFigures f{figure(3), figure(4), figure(5), figure(6), figure(7), figure(8)};
                     if (ProposalQuantity(f, sel.rule) > Currency()) wanted.push_back(article);
                     return true;
                 });
    return wanted;
}

// Loads the supplier-article row, the article and its quantities row of
// the supplier's article into the context.
bool loadArticle(ProposalContext* c, const std::string& supplier, const std::string& article)
{
    tagWUXRECORD* row = c->supplierArticle.get();
    SetFieldValue(row, k::ArtLiefArtNr, article.c_str());
    SetFieldValue(row, k::ArtLiefLiefNr, supplier.c_str());
    SetFieldValue(c->article.get(), k::ArtNr, article.c_str());
    SetFieldValue(c->quantities.get(), k::ArtMengeNr, article.c_str());
    // The searches stop at the first miss, so after a false result the three records may belong to
    // different articles. The caller must then skip the article and not use them.
    return dbFind(row, k::ArtLiefArtLief) && dbFind(c->article.get(), k::ArtNr) &&
           dbFind(c->quantities.get(), k::ArtMengeNr);
}

// False asks the caller to end the run. Without a progress window there is nothing to cancel, and
// the answer is true.
bool progressText(ProposalContext* c, const std::string& text)
{
    return !c->progress || DlgCompUpdateText(c->progress, text.c_str()) != 0;
}

// The orders of one supplier. False when the run is to end (a cancel or a
// failure); *failed tells a failure.
bool supplierOrders(ProposalContext* c, bool* failed)
{
    const std::string supplier = qvx::TextField(c->supplier.get(), k::PersKtoNummer);
    bool started = false, ok = true, goOn = true;
    for (const std::string& article : wantedArticles(c, supplier)) {
        // The figures are loaded and judged again, because an earlier supplier of this run may
        // have ordered the article. With a minimum of 10 and a stock of 4 the first supplier
        // orders 6; the second then gets 10 - 4 - 6 = 0 and is skipped. The check also sets the
        // proposal that the position is built from.
        if (!loadArticle(c, supplier, article) || !CheckBestVorschlag(c)) continue;
        if (!progressText(
                c, qvx::LoadFormatted(Instance(), s::sVorschlagLieferantArtikel, supplier.c_str(), article.c_str()))) {
            // A cancel leaves ok true, so the positions written so far are still finished as an
            // order below.
            goOn = false;
            break;
        }
        // The order is created at the first article that passes, so a supplier with nothing to
        // order gets no empty order.
        if (!started && !NewBestDok(c)) {
            ok = false;
            // started is still false here when it was the first article, so FinishBestDok is not
            // called for an order that was never begun.
            break;
        }
        started = true;
        if (!MakeBestPosVorschlag(c) || !StoreBestPos(c)) {
            ok = false;
            break;
        }
    }
    // Each order begun is finished here, whichever way the loop ended: 1 keeps it, 0 gives it up.
    // When finishing fails, the supplier counts as failed as well.
    if (started && !FinishBestDok(c, ok ? 1 : 0)) ok = false;
    *failed = !ok;
    return ok && goOn;
}

}  // namespace
}  // namespace bestelllib

using namespace bestelllib;

// Expects the article's records as loadArticle leaves them. The proposal is stored in the context
// before anything is decided, because both the cost comparison and MakeBestPosVorschlag read it
// from there.
LONG CheckBestVorschlag(ProposalContext* c)
{
    c->proposal = ProposalQuantity(figuresOf(c->quantities.get()), c->selection.rule);
    if (c->proposal <= Currency()) return 0;
    // The comparison reads a row for each supplier of the article, so it runs last and only when
    // the dialog asked for the cheapest.
    return !c->selection.cheapest || cheapestSupplier(c) ? 1 : 0;
}

// Builds the position from the context alone, so loadArticle and CheckBestVorschlag must have run
// for this article. It stores nothing; StoreBestPos follows in supplierOrders.
LONG MakeBestPosVorschlag(ProposalContext* c)
{
    tagWUXRECORD* pos = c->pos.get();
    const tagWUXRECORD* article = c->article.get();
    const tagWUXRECORD* row = c->supplierArticle.get();
    // The record is reused for every position, and without the clearing a field not set below
    // would keep the value of the previous article.
    ClearRecord(pos);
    qvx::SetLongField(pos, k::BestPosType, 0);
    SetFieldValue(pos, k::BestPosBestNr, qvx::TextField(row, k::ArtLiefBestellNr).c_str());
    SetFieldValue(pos, k::BestPosArtNr, qvx::TextField(article, k::ArtNr).c_str());
    SetFieldValue(pos, k::BestPosName1, qvx::TextField(article, k::ArtName1).c_str());
    SetFieldValue(pos, k::BestPosName2, qvx::TextField(article, k::ArtName2).c_str());
    SetFieldValue(pos, k::BestPosEinheit, qvx::TextField(article, k::ArtME).c_str());
    const LONG decimals = qvx::LongField(article, k::ArtNKS);
    qvx::SetLongField(pos, k::BestPosNKS, decimals);
    qvx::SetLongField(pos, k::BestPosPreisEinheit, qvx::LongField(article, k::ArtPE));
    // A proposal of 3 with a supplier minimum of 10 is ordered as 10. The comparison in costOf
    // uses the same rule, so the cost compared is that of the quantity ordered.
    const Currency quantity = OrderQuantity(c->proposal, qvx::MoneyField(row, k::ArtBestellMinimum));
    qvx::SetMoneyField(pos, k::BestPosMenge, quantity);
    // Nothing has been delivered yet, so the whole quantity is outstanding. Goods receipts lower
    // this figure later in UpdateBestellAusstand.
    qvx::SetMoneyField(pos, k::BestPosAusstand, quantity);
    SetFieldValue(pos, k::BestPosMengeStr, quantity.ToStr(int(decimals), 0).c_str());
    const Currency price = qvx::MoneyField(row, k::ArtLiefEKPreis);
    const Currency discount = qvx::MoneyField(row, k::ArtLiefRabatt);
    qvx::SetMoneyField(pos, k::BestPosEPreis, price);
    qvx::SetMoneyField(pos, k::BestPosRabattSatz, discount);
    // With a price of 40, a discount of 10 percent, a quantity of 250 and a price unit of 100 the
    // total is 36 x 250 / 100 = 90.
    qvx::SetMoneyField(
        pos, k::BestPosGPreis,
        PositionTotal(price, discount, quantity, PriceUnit(c->constants, qvx::LongField(article, k::ArtPE))));
    qvx::SetLongField(pos, k::BestPosErlGrp, qvx::LongField(article, k::ArtErlGrp));
    const LONG taxKind = qvx::LongField(article, k::ArtUstSatz);
    qvx::SetLongField(pos, k::BestPosUStArt, taxKind);
    // The options are copied into the position because DoPosStatEx takes the stock-keeping flag
    // from there and not from the article.
    qvx::SetLongField(pos, k::BestPosArtOption, qvx::LongField(article, k::ArtOptionen));
    // The key depends on both sides, the supplier's tax key and the article's tax kind. The rate
    // is then taken for the run date.
    const LONG key = PurchaseTaxKey(c->mainWindow, c->constants, qvx::LongField(c->supplier.get(), k::PersKtoStSchl),
                                    taxKind);
    qvx::SetLongField(pos, k::BestPosUStIdx, key);
    qvx::SetMoneyField(pos, k::BestPosUStSatz, PurchaseTaxRate(c->mainWindow, key, c->runDate));
    return 1;
}

LONG GenerateBestellungen(HWND mainWindow, ProposalContext* c)
{
    c->progress = DlgCompOpen(mainWindow, 0, Text(s::sVorschlagTitel).c_str(), 0, 0);
    // The window is opened first, so a failure of c->open has to close it again. The pointer is
    // reset in either case, as progressText tests it.
    if (!c->progress || !c->open(mainWindow)) {
        if (c->progress) DlgCompClose(c->progress);
        c->progress = nullptr;
        DLLErrBox(Instance(), __LINE__, "MakeBestellung", "BestellLib", ktutils::kWarningBox, mainWindow,
                  s::sVorschlagInitFehler);
        return 0;
    }
    // Second records on the same tables, so that the cost comparison can search freely while
    // supplierArticle and supplier keep their rows.
    c->otherSuppliers.reset(dbCreateOpenRecord(mainWindow, nullptr, "*ArtLief", ktutils::kOpenRead));
    c->otherAccounts.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    const ProposalSelection& sel = c->selection;
    tagWUXRECORD* account = c->supplier.get();
    ClearRecord(account);
    SetFieldValue(account, k::PersKtoNummer, sel.supplierFrom.c_str());
    bool failed = false;
    std::string failedSupplier;
    // The account record is the cursor of this loop and at the same time the current supplier for
    // everything called below. Nothing in the loop may load another account into it, or dbGetNext
    // would go on from the wrong place.
    for (bool on = dbFindGreaterEq(account, k::PersKtoNummer); on && !failed;
         on = dbGetNext(account, k::PersKtoNummer)) {
        const std::string number = qvx::TextField(account, k::PersKtoNummer);
        if (!progressText(c, qvx::LoadFormatted(Instance(), s::sVorschlagLieferant, number.c_str()))) break;
        if (below(number, sel.supplierFrom)) continue;
        // The accounts come in number order, so the first one beyond the upper bound or outside
        // the K numbers ends the run instead of being skipped.
        if (above(number, sel.supplierTo) || number.empty() || number[0] != 'K') break;
        const LONG group = qvx::LongField(account, k::PersKtoGruppe);
        // With both bounds at 0 no group from 0 upwards is left out. With 2 and 5 the groups 2 to
        // 5 pass.
        if (group < sel.groupFrom || (sel.groupTo > 0 && group > sel.groupTo)) continue;
        // Has to be set before supplierOrders, because costOf converts the other suppliers' prices
        // into this currency.
        c->supplierCurrency = int(qvx::LongField(account, k::PersKtoDefWaehrungIdx));
        if (!supplierOrders(c, &failed)) {
            // Only a failure records the supplier for the message below. A cancel ends the loop
            // without one.
            if (failed) failedSupplier = number;
            break;
        }
    }
    DlgCompClose(c->progress);
    c->progress = nullptr;
    c->otherSuppliers.reset();
    c->otherAccounts.reset();
    // Closing must leave orders and receiver as they are, since MakeBestellung reads both after
    // the run.
    c->close();
    // The order that failed was rolled back whole: the user is told, the
    // orders before it stay.
    if (failed)
        DLLMsgBox(Instance(), ktutils::kWarningBox, mainWindow, s::sVorschlagBestellungFehler, failedSupplier.c_str());
    else if (c->orders == 0)
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, s::sVorschlagKeineBestellung);
    return 1;
}

int BestVorDlgEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    // The pointer is the one given to DlgOpen. It points to a local variable of MakeBestellung,
    // which outlives the dialog.
    auto* c = reinterpret_cast<ProposalContext*>(user);
    // Leaving the field is handled as well as the click, so a basis chosen without the mouse also
    // switches the boxes.
    if (p->nItemID == s::BestVorBasis && (event == DLGEVENT_CLICK || event == DLGEVENT_EXIT))
        showBasisBoxes(p->hDlg);
    else if (p->nItemID == s::BestVorNEDatum && event == DLGEVENT_EXIT && p->bChanged)
        showMetalRates(c->mainWindow, p->hDlg);
    else if (event == DLGEVENT_LOOKUP && p->nRow >= 0)
        lookUpRangeCell(c, p->hDlg, p->nRow, p->nItemID);
    return 0;
}

LONG MakeBestellung(HWND mainWindow, tagWUXRECORD* doc, LONG* single)
{
    // Set before the first return, so the caller finds 0 also after a cancel or when the dialog
    // does not open.
    if (single) *single = 0;
    ProposalContext c;
    c.mainWindow = mainWindow;
    tagWUXRECORD* constants = nullptr;
    qvx::RecordPtr range(CreateRecord(mainWindow, Instance(), kProposalRangeRecord));
    qvx::RecordPtr options(CreateRecord(mainWindow, Instance(), kOptionsRecord));
    // The conditions are tested in order, and the dialog opens only when both records exist and
    // the constants are loaded. The metal names further down are read from those constants without
    // another test.
    HWND dialog = range && options && KtGetFKAbf(mainWindow, &constants, FALSE)
                      ? DlgOpen(mainWindow, Instance(), "BestVor", reinterpret_cast<LPARAM>(&c))
                      : nullptr;
    if (!dialog) return 1;
    // The preset range covers the supplier numbers from K000000 to K999999. The rows must be added
    // in the order of kFromRow and kToRow.
    const std::pair<UINT, const char*> rows[] = {{s::sVorschlagVon, "K000000"}, {s::sVorschlagBis, "K999999"}};
    for (const auto& [title, supplier] : rows) {
        ClearRecord(range.get());
        SetFieldValue(range.get(), s::BestVorBereich, Text(title).c_str());
        SetFieldValue(range.get(), s::BestVorLieferant, supplier);
        DlgTableAddRecord(dialog, s::BestVorBereich, range.get(), -1);
    }
    OfferArticleGroups(mainWindow, dialog, s::BestVorArtGrp);
    InitSelComboSchlbez(mainWindow, dialog, nullptr, s::BestVorLiefGrp, kSupplierGroups);
    // Each entry carries its basis as a number, and showBasisBoxes and readSelection work with
    // that number, not with the text.
    for (LONG basis = 0; basis < LONG(std::size(kBases)); ++basis)
        DlgListAddString(dialog, s::BestVorBasis, Text(kBases[basis]).c_str(), basis);
    // One date serves the whole run: it is the first metal-rate date shown, the date of the
    // currency conversions and the date of the tax rates.
    GetCurDate(&c.runDate);
    SetFieldValue(options.get(), s::BestVorNEDatum, &c.runDate);
    // Must come before showMetalRates, which reads the date back from the dialog.
    DlgSetRecord(dialog, options.get());
    showMetalRates(mainWindow, dialog);
    for (int i = 0; i < kMetals; ++i)
        DlgSetItemValue(dialog, kMetalNames[i], QVT_TEXT, qvx::TextField(constants, kMetalConstants[i]).c_str());
    DlgOnEvent(dialog, 0, -1, BestVorDlgEvent);
    // The handler only answers events, so the boxes are set once by hand for the basis the dialog
    // starts with.
    showBasisBoxes(dialog);
    DlgItemShow(dialog, s::itBestVorMinimal, FALSE);
    DlgItemSetFocus(dialog, s::BestVorBasis);
    const bool ok = DlgDo(dialog) == IDOK;
    // The choice has to be read before DlgClose, while the controls still exist.
    if (ok) readSelection(dialog, range.get(), options.get(), c.selection);
    DlgClose(dialog);
    if (!ok) return 1;
    // The result is not needed here: a failed start was already reported and leaves orders at 0,
    // so nothing below applies.
    GenerateBestellungen(mainWindow, &c);
    if (c.orders > 0) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, s::sVorschlagErzeugt, int(c.orders));
    // Only a single order has one header to hand back. With several, doc stays untouched and
    // *single stays 0.
    if (c.orders == 1 && doc && c.receiver) {
        CopyRecordFields(doc, c.receiver.get());
        if (single) *single = 1;
    }
    return 1;
}
