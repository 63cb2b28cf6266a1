// A purchase order from a sales order, and the supplier articles made on
// the way (dialog "CreateArtLief").
#include "BestellLib/order_from_sales.h"

#include <string>
#include <vector>

#include "BestellLib/module_instance.h"
#include "BestellLib/order_generation.h"
#include "BestellLib/order_proposal_rules.h"
#include "BestellLib/purchase_records.h"
#include "KtAbf/article_browse.h"
#include "KtAbf/article_record.h"
#include "KtAbf/article_suppliers.h"
#include "KtAbf/quantities.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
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

// Turns the stock-kept positions of a sales document into one purchase order for a supplier. A
// first pass walks the sales positions, finds or creates the supplier article for each, builds the
// purchase position in a shared BestVorContext and keeps a copy in memory; the questions and
// dialogs belong to this pass. A second pass writes the copies through NewBestDok, StoreBestPos
// and FinishBestDok. MakeBestPosAuftrag reads the context's supplier, article and supplier
// article, so these must be filled first. GetArtLief hands its state to the dialog handler in a
// CreateState.
constexpr LONG kSalesArticle = 0;    // ABFPosType: article position
constexpr LONG kSalesComponent = 5;  // a component per unit of the article above

// What the supplier-article dialog needs besides its record.
struct CreateState {
    HWND mainWindow = nullptr;
    // Index of the supplier's default currency, to which meanPriceFor converts; -1 when the
    // account was not found.
    int supplierCurrency = -1;
    tagWUXRECORD* row = nullptr;  // the supplier article shown
};

// With a record passed in, a successful search leaves that record on the article, and callers go
// on to read its price, decimals and options. Without one, a temporary record serves the test. An
// empty number counts as not found.
bool articleExists(HWND mainWindow, const std::string& number, tagWUXRECORD* article = nullptr)
{
    qvx::RecordPtr own;
    if (!article) {
        own.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktutils::kOpenRead));
        article = own.get();
    }
    if (!article || number.empty()) return false;
    SetFieldValue(article, k::ArtNr, number.c_str());
    return dbFind(article, k::ArtNr) != 0;
}

// The article's mean purchase price in the supplier's currency.
Currency meanPriceFor(HWND mainWindow, const tagWUXRECORD* article, int supplierCurrency)
{
    // The mean price is held in the statistics currency, so it is converted at today's date when
    // the supplier's currency differs.
    Currency price = qvx::MoneyField(article, k::ArtEkQuer);
    int statistics = -1;
    KtGetAbfStatWaehrung(mainWindow, &statistics);
    if (statistics != supplierCurrency) {
        tagKDATE today{};
        GetCurDate(&today);
        price.DoConvert(statistics, supplierCurrency, &today);
    }
    return price;
}

// The article's decimals on the minimum field; with a value, the minimum 1
// and the mean price as proposal.
void takeArticle(CreateState* st, HWND dialog, const tagWUXRECORD* article, bool propose)
{
    DlgItemSetNKS(dialog, k::ArtBestellMinStr, int(qvx::LongField(article, k::ArtNKS)));
    if (!propose) return;
    DlgSetItemValue(dialog, k::ArtLiefArtNr, QVT_TEXT, qvx::TextField(article, k::ArtNr).c_str());
    DlgSetItemValue(dialog, k::ArtBestellMinStr, QVT_TEXT, "1");
    const Currency price = meanPriceFor(st->mainWindow, article, st->supplierCurrency);
    DlgSetItemValue(dialog, k::ArtLiefEKPreis, QVT_CURRENCY, &price.Cy());
}

std::string itemText(HWND dialog, WORD item)
{
    char text[64] = "";
    DlgGetItemValue(dialog, item, QVT_TEXT, text, sizeof text);
    return text;
}

// The checks of OK: both numbers, an existing article, a number the
// supplier uses for no other article; then the row stored. True when
// stored; else the dialog stays.
bool storeSupplierArticle(CreateState* st, HWND dialog, tagWUXRECORD* row)
{
    // The dialog's fields reach the record only here, so this must come before the checks, which
    // read the record and not the dialog.
    DlgGetRecord(dialog, row);
    const std::string article = qvx::TextField(row, k::ArtLiefArtNr);
    if (article.empty() || qvx::TextField(row, k::ArtLiefBestellNr).empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, s::sLiefArtNummernFehlen);
        return false;
    }
    if (!articleExists(st->mainWindow, article)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, s::sLiefArtArtikelFehlt);
        return false;
    }
    // The minimum is typed as text and must be turned into the money field, since
    // MakeBestPosAuftrag compares quantities with ArtBestellMinimum. A typed "5" becomes the
    // amount 5.
    tagCY minimum{};
    atocurr(qvx::TextField(row, k::ArtBestellMinStr).c_str(), &minimum, 0);
    qvx::SetMoneyField(row, k::ArtBestellMinimum, Currency(minimum));
    if (ExistArtLiefBestNr(st->mainWindow, row, TRUE)) return false;
    // A separate record does the storing, so the dialog's record keeps the entered values for
    // another try or for GetArtLief to copy back.
    qvx::RecordPtr rows(dbCreateOpenRecord(st->mainWindow, nullptr, "*ArtLief", ktutils::kOpenReadWrite));
    if (!rows || !CopyRecord(rows.get(), row) || !dbStore(rows.get(), k::ArtLiefArtLief)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, s::sLiefArtSpeicherFehler);
        return false;
    }
    return true;
}

// A finished message box text of the module with its arguments.
template <typename... Values>
void inform(HWND mainWindow, UINT id, Values... values)
{
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, id, values...);
}

}  // namespace
}  // namespace bestelllib

using namespace bestelllib;

// A handled lookup returns 1. On OK a nonzero value keeps the dialog open, which is why a failed
// storeSupplierArticle is turned into 1.
int CreateArtLiefDlgEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* st = reinterpret_cast<CreateState*>(user);
    HWND dialog = p->hDlg;
    if (p->nItemID == k::ArtLiefArtNr && event == DLGEVENT_LOOKUP) {
        qvx::RecordPtr article(dbCreateOpenRecord(st->mainWindow, nullptr, "*sArtikel", ktutils::kOpenRead));
        const std::string typed = itemText(dialog, k::ArtLiefArtNr);
        // With nothing typed the articles are browsed by ArtSuchCode, else by article number with
        // the typed text. A cancelled choice leaves the field as it was.
        if (article &&
            BrowseArtikel(st->mainWindow, article.get(), typed.empty() ? WORD(k::ArtSuchCode) : WORD(k::ArtNr),
                          typed.c_str(), FALSE, FALSE, FALSE)) {
            DlgSetItemValue(dialog, k::ArtLiefArtNr, QVT_TEXT, qvx::TextField(article.get(), k::ArtNr).c_str());
            takeArticle(st, dialog, article.get(), false);
        }
        return 1;
    }
    // Runs only for a changed number, so merely passing through the field does not overwrite an
    // entered price or minimum. An unknown number is emptied, which OK then refuses.
    if (p->nItemID == k::ArtLiefArtNr && event == DLGEVENT_EXIT && p->bChanged) {
        qvx::RecordPtr article(dbCreateOpenRecord(st->mainWindow, nullptr, "*sArtikel", ktutils::kOpenRead));
        if (articleExists(st->mainWindow, itemText(dialog, k::ArtLiefArtNr), article.get())) {
            takeArticle(st, dialog, article.get(), true);
        } else {
            DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, s::sLiefArtArtikelFehlt);
            DlgSetItemValue(dialog, k::ArtLiefArtNr, QVT_TEXT, "");
        }
        return 0;
    }
    // OK stores the row; a refused one keeps the dialog open.
    if (event == DLGEVENT_OK) return storeSupplierArticle(st, dialog, st->row) ? 0 : 1;
    return 0;
}

// With an order number the supplier's row for it is wanted; without one the number held by article
// is used. If no row is found, the user may create it in the dialog. When the result is 0, row is
// left unchanged.
LONG GetArtLief(HWND mainWindow, tagWUXRECORD* row, tagWUXRECORD* article)
{
    const std::string supplier = qvx::TextField(row, k::ArtLiefLiefNr);
    if (supplier.empty()) return 0;
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, nullptr, "*ArtLief", ktutils::kOpenReadWrite));
    if (!rows) return 0;
    tagWUXRECORD* r = rows.get();
    const std::string orderNumber = qvx::TextField(row, k::ArtLiefBestellNr);
    std::string articleNumber = qvx::TextField(article, k::ArtNr);
    bool byOrderNumber = !orderNumber.empty();
    bool found = false;
    CopyRecord(r, row);
    if (byOrderNumber) {
        // A row whose article does not exist is not accepted as found: byOrderNumber stays true,
        // and the user is asked about creating one for the order number.
        if (dbFind(r, k::ArtLiefLiefBestNr)) {
            articleNumber = qvx::TextField(r, k::ArtLiefArtNr);
            found = articleExists(mainWindow, articleNumber);
        } else if (articleExists(mainWindow, orderNumber)) {
            // The order number is unknown for this supplier but is itself an article number, so
            // the search goes on by article. With order number "4711" and an existing article
            // "4711", that article's row is looked up, and the later question and dialog treat the
            // article as fixed.
            articleNumber = orderNumber;
            byOrderNumber = false;
            SetFieldValue(r, k::ArtLiefArtNr, articleNumber.c_str());
            found = dbFind(r, k::ArtLiefArtLief) != 0;
        }
    } else {
        SetFieldValue(r, k::ArtLiefArtNr, articleNumber.c_str());
        found = dbFind(r, k::ArtLiefLiefArt) != 0;
    }
    if (found) {
        CopyRecord(row, r);
        return 1;
    }
    const int answer = byOrderNumber ? DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, s::sLiefArtOhneArtikel,
                                                 orderNumber.c_str(), supplier.c_str())
                                     : DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, s::sLiefArtNichtZugeordnet,
                                                 articleNumber.c_str(), supplier.c_str());
    if (answer != IDYES) return 0;

    CreateState st;
    st.mainWindow = mainWindow;
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    SetFieldValue(account.get(), k::PersKtoNummer, supplier.c_str());
    st.supplierCurrency = account && dbFind(account.get(), k::PersKtoNummer)
                              ? int(qvx::LongField(account.get(), k::PersKtoDefWaehrungIdx))
                              : -1;
    ClearRecord(r);
    SetFieldValue(r, k::ArtLiefLiefNr, supplier.c_str());
    if (byOrderNumber)
        SetFieldValue(r, k::ArtLiefBestellNr, orderNumber.c_str());
    else
        SetFieldValue(r, k::ArtLiefArtNr, articleNumber.c_str());
    HWND dialog = DlgOpen(mainWindow, Instance(), "CreateArtLief", reinterpret_cast<LPARAM>(&st));
    if (!dialog) return 0;
    DlgSetCaption(dialog, (Text(s::sLiefArtTitel) + supplier).c_str());
    DlgOnEvent(dialog, 0, -1, CreateArtLiefDlgEvent);
    DlgSetRecord(dialog, r);
    // The known number is locked and the other left to the user. With the article number locked,
    // the handler's branch for a changed number is not reached, so the decimals and the mean price
    // are proposed here instead.
    if (byOrderNumber) {
        DlgItemEnable(dialog, k::ArtLiefBestellNr, FALSE);
    } else {
        DlgItemEnable(dialog, k::ArtLiefArtNr, FALSE);
        qvx::RecordPtr master(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktutils::kOpenRead));
        if (articleExists(mainWindow, articleNumber, master.get())) {
            DlgItemSetNKS(dialog, k::ArtBestellMinStr, int(qvx::LongField(master.get(), k::ArtNKS)));
            const Currency price = meanPriceFor(mainWindow, master.get(), st.supplierCurrency);
            DlgSetItemValue(dialog, k::ArtLiefEKPreis, QVT_CURRENCY, &price.Cy());
        }
    }
    char code[16] = "";
    KtGetWaehrungCode(st.supplierCurrency, code, sizeof code);
    DlgSetItemValue(dialog, s::itLiefArtPreisTitel, QVT_TEXT, (Text(s::sLiefArtPreis) + " [" + code + "]").c_str());
    DlgItemSetFormat(dialog, k::ArtEKDatum, "$FD$SR");
    st.row = r;
    // The handler stores the row before it lets OK close the dialog, so IDOK means the row is in
    // the table and may be copied back.
    const bool stored = DlgDo(dialog) == IDOK;
    DlgClose(dialog);
    if (stored) CopyRecord(row, r);
    return stored ? 1 : 0;
}

// Expects the context's supplier, article and supplierArticle on the matching rows. Position
// number, ids and document are left open and set by StoreBestPos, so the filled record can be kept
// until the order exists.
LONG MakeBestPosAuftrag(BestVorContext* c, tagWUXRECORD* sales)
{
    tagWUXRECORD* pos = c->pos.get();
    const tagWUXRECORD* row = c->supplierArticle.get();
    const tagWUXRECORD* article = c->article.get();
    const tagWUXRECORD* supplier = c->supplier.get();
    ClearRecord(pos);
    qvx::SetLongField(pos, k::BestPosType, pos_type::kNormal);
    SetFieldValue(pos, k::BestPosBestNr, qvx::TextField(row, k::ArtLiefBestellNr).c_str());
    const std::pair<WORD, WORD> texts[] = {{k::BestPosArtNr, k::ABFPosArtNr},
                                           {k::BestPosName1, k::ABFPosName1},
                                           {k::BestPosName2, k::ABFPosName2},
                                           {k::BestPosEinheit, k::ABFPosEinheit}};
    for (const auto& [to, from] : texts) SetFieldValue(pos, to, qvx::TextField(sales, from).c_str());
    const std::string longText = qvx::TextField(sales, k::ABFPosLangText);
    // The long text is passed as the address of a char pointer, so the string must stay in a named
    // variable during the call.
    const char* text = longText.c_str();
    SetFieldValue(pos, k::BestPosText, &text);
    const LONG decimals = qvx::LongField(sales, k::ABFPosNKS);
    qvx::SetLongField(pos, k::BestPosNKS, decimals);
    const LONG unit = qvx::LongField(sales, k::ABFPosPreisEinheit);
    qvx::SetLongField(pos, k::BestPosPreisEinheit, unit);
    qvx::SetLongField(pos, k::BestPosErlGrp, qvx::LongField(sales, k::ABFPosErlGrp));
    qvx::SetLongField(pos, k::BestPosArtOption, qvx::LongField(sales, k::ABFPosArtOption));
    const LONG taxKind = qvx::LongField(article, k::ArtUstSatz);
    qvx::SetLongField(pos, k::BestPosUStArt, taxKind);
    const Currency discount = qvx::MoneyField(row, k::ArtLiefRabatt);
    qvx::SetMoneyField(pos, k::BestPosRabattSatz, discount);

    Currency quantity = qvx::MoneyField(sales, k::ABFPosMenge);
    const Currency minimum = qvx::MoneyField(row, k::ArtBestellMinimum);
    // With a quantity of 3 and a minimum of 5, Yes orders 5 and No keeps 3. A quantity equal to
    // the minimum passes without a question.
    if (quantity < minimum) {
        const std::string name = qvx::TextField(sales, k::ABFPosArtNr) + " - " + qvx::TextField(sales, k::ABFPosName1);
        if (DLLMsgBox(Instance(), ktutils::kYesNoBox, c->mainWindow, s::sAuftragUnterMinimum,
                      quantity.ToStr(int(decimals), 0).c_str(), name.c_str(),
                      minimum.ToStr(int(decimals), 0).c_str()) == IDYES)
            quantity = minimum;
    }
    // Text, value and outstanding quantity must agree, so all three are written after the minimum
    // question has settled the quantity.
    SetFieldValue(pos, k::BestPosMengeStr, quantity.ToStr(int(decimals), 0).c_str());
    qvx::SetMoneyField(pos, k::BestPosMenge, quantity);
    qvx::SetMoneyField(pos, k::BestPosAusstand, quantity);

    const LONG key = PurchaseTaxKey(c->mainWindow, c->constants, qvx::LongField(supplier, k::PersKtoStSchl), taxKind);
    const Currency rate = PurchaseTaxRate(c->mainWindow, key, c->runDate);
    qvx::SetLongField(pos, k::BestPosUStIdx, key);
    qvx::SetMoneyField(pos, k::BestPosUStSatz, rate);
    // At a rate of 20, a purchase price of 100 becomes 120 for a supplier marked 'I' and stays 100
    // for others. The position total is built on this price.
    Currency price = qvx::MoneyField(row, k::ArtLiefEKPreis);
    // An order with prices including tax carries the purchase price with its tax.
    if (qvx::CharField(supplier, k::PersKtoStBerechnung) == 'I') price += price.GetPercent(rate, kPlainPercent);
    qvx::SetMoneyField(pos, k::BestPosEPreis, price);
    qvx::SetMoneyField(pos, k::BestPosGPreis, PositionTotal(price, discount, quantity, PriceUnit(c->constants, unit)));
    return 1;
}

LONG GenFromAuftrag(HWND mainWindow, tagWUXRECORD* doc, tagWUXRECORD* supplier, tagWUXRECORD* salesDocument)
{
    BestVorContext c;
    qvx::RecordPtr sales(dbCreateOpenRecord(mainWindow, nullptr, "*ABFPos", ktutils::kOpenRead));
    if (!supplier || !salesDocument || !sales || !c.open(mainWindow)) {
        DLLErrBox(Instance(), __LINE__, "GenFromAuftrag", "BestellLib", ktutils::kWarningBox, mainWindow,
                  s::sAuftragInitFehler);
        return 0;
    }
    CopyRecord(c.supplier.get(), supplier);
    const std::string supplierNumber = qvx::TextField(supplier, k::PersKtoNummer);
    // Every question first: the positions are made and kept, then stored.
    std::vector<qvx::RecordPtr> made;
    LONG notDeliverable = 0;
    Currency articleQuantity;
    const LONG docId = qvx::LongField(salesDocument, k::ABFDocId);
    tagWUXRECORD* p = sales.get();
    // Starts the search at the document's first sort position; the loop ends at the first position
    // of another document.
    qvx::SetLongField(p, k::ABFPosDocId, docId);
    qvx::SetLongField(p, k::ABFPosSortId, 0);
    for (bool on = dbFindGreaterEq(p, k::ABFPosSortKey); on && qvx::LongField(p, k::ABFPosDocId) == docId;
         on = dbGetNext(p, k::ABFPosSortKey)) {
        const LONG type = qvx::LongField(p, k::ABFPosType);
        if (type != kSalesArticle && type != kSalesComponent) continue;
        // Remembered before the stock check, so components under an article that is itself not
        // ordered still find their quantity.
        if (type == kSalesArticle) articleQuantity = qvx::MoneyField(p, k::ABFPosMenge);
        const std::string number = qvx::TextField(p, k::ABFPosArtNr);
        // Fills c.article as a side effect, which GetArtLief and MakeBestPosAuftrag rely on.
        // Positions without an existing stock-kept article are passed over and not counted as
        // undeliverable.
        if (!articleExists(mainWindow, number, c.article.get()) ||
            !(qvx::LongField(c.article.get(), k::ArtOptionen) & ktabf::kOptionStock))
            continue;
        tagWUXRECORD* row = c.supplierArticle.get();
        ClearRecord(row);
        SetFieldValue(row, k::ArtLiefArtNr, number.c_str());
        SetFieldValue(row, k::ArtLiefLiefNr, supplierNumber.c_str());
        if (!dbFind(row, k::ArtLiefArtLief)) {
            // The record must hold the supplier but no order number, so that GetArtLief searches
            // and asks by article number.
            ClearRecord(row);
            SetFieldValue(row, k::ArtLiefLiefNr, supplierNumber.c_str());
            if (!GetArtLief(mainWindow, row, c.article.get())) {
                ++notDeliverable;
                continue;
            }
        }
        // A component's quantity is per unit of the article above it.
        if (type == kSalesComponent)
            qvx::SetMoneyField(p, k::ABFPosMenge, qvx::MoneyField(p, k::ABFPosMenge) * articleQuantity);
        // For an article position of 4 and a component of 3 per unit, the quantity read here is
        // already 12, and the minimum is checked against that.
        MakeBestPosAuftrag(&c, p);
        // Each position needs its own record, as c.pos is cleared and refilled for the next one.
        made.emplace_back(CreateDuplicateRecord(c.pos.get()));
        CopyRecord(made.back().get(), c.pos.get());
    }
    LONG ok = 1;
    if (!made.empty()) {
        ok = NewBestDok(&c);
        for (const qvx::RecordPtr& position : made) {
            if (!ok) break;
            CopyRecord(c.pos.get(), position.get());
            ok = StoreBestPos(&c);
        }
        // Called even after a failure, to roll back. It can return 1 without an order, so its
        // result may lower ok but not raise it; c.orders tells whether an order was stored.
        if (!FinishBestDok(&c, ok)) ok = 0;
    }
    // The counters and the receiver outlast close, which the messages and the copy into doc below
    // depend on.
    c.close();
    if (!ok) return 0;
    if (c.orders == 0) {
        inform(mainWindow, s::sAuftragKeineBestellung, int(notDeliverable), supplierNumber.c_str());
        return 0;
    }
    if (notDeliverable == 0)
        inform(mainWindow, s::sAuftragAlleLieferbar, int(c.positions));
    else
        inform(mainWindow, s::sAuftragTeilsLieferbar, int(c.positions), int(notDeliverable), supplierNumber.c_str());
    if (doc && c.receiver) CopyRecordFields(doc, c.receiver.get());
    return 1;
}
