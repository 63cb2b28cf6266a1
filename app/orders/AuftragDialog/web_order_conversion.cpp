// Turning kept web-shop orders into customers and sales orders. Each order
// is first checked (its customer found, chosen or to be created, country,
// collection kind, shipping kind, articles and tax keys), with every
// question asked before its transaction; then, in one transaction, the new
// customer is stored, the sales order is built in the document window and
// stored by the window's own save (numbers, totals, statistics and stock as
// for a document typed in), and the order is marked transferred. An order
// that fails leaves nothing behind.
#include <optional>
#include <string>
#include <vector>

#include "AuftragDialog/doc_store.h"
#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/header_pages.h"
#include "AuftragDialog/module_window_p.h"
#include "AuftragDialog/web_orders.h"
#include "KtAbf2/article_position.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain1/collection.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtMain2/person_edit.h"
#include "KtMain2/person_editor.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/fields.h"
#include "db/db.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg::weborders {

namespace {

namespace k = ids::KtrWin;
namespace s = ids::AuftragDialog;
namespace pos = ktabf2::pos_type;
namespace manual = ktabf2::pos_manual;

constexpr LONG kShippingKinds = 8;  // code table of shipping kinds (sSchlbez)
constexpr LONG kGermany = 49;       // the country of an order without one
// The same flags go into the document record and into the window's own docTypeFlags at the end of
// fillHeader, so both places must keep using this one constant.
constexpr LONG kOrderFlags = ktabf2::doc_flag::kAuftrag | ktabf2::doc_flag::kMitMengen;

using qvx::LongField;
using qvx::MoneyField;
using qvx::TextField;

// How the order's customer was settled. The way also decides what an unknown country does in
// checkOrder: Create only tells the user, Chosen refuses the order, and Found goes on, because
// fillHeader writes the order's country for a chosen customer only.
enum class CustomerWay { Found, Chosen, Create };

// What the checks of one order found, for the writes that follow.
struct Plan {
    // The collection and shipping ids are valid only once checkOrder has returned true. Until then
    // a negative value there means that the name was not found, because 0 counts as a found id.
    CustomerWay way = CustomerWay::Found;
    LONG country = kGermany;
    // False only when the order names a country that the table does not have. An order with no
    // country counts as known, with code 49.
    bool countryKnown = true;
    LONG collection = 0;
    LONG shipping = 0;
};

// The records shared by all orders of one run. Each serves both as search key and as result, so a
// search replaces what the record held before. In particular, orders and persons must keep the
// current order and customer from the checks through to the last write.
struct Tables {
    qvx::RecordPtr orders, items, articles, persons, countries;
    // Persons and orders are opened for writing because a conversion stores new customers and
    // marks orders; the other tables are only looked up. True needs all five records, since
    // nothing later checks them for null.
    bool open(HWND mainWindow)
    {
        items.reset(dbCreateOpenRecord(mainWindow, nullptr, "*OrderPos", ktutils::kOpenRead));
        articles.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktutils::kOpenRead));
        persons.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenReadWrite));
        countries.reset(dbCreateOpenRecord(mainWindow, nullptr, "sLand", ktutils::kOpenRead));
        orders.reset(dbCreateOpenRecord(mainWindow, nullptr, "*OrderDoc", ktutils::kOpenReadWrite));
        return orders && items && articles && persons && countries;
    }
};

// Gives back the message box result, so that a refusal can be written as one statement: the comma
// in "return info(...), false" shows the message and then yields false.
int info(HWND owner, UINT id, const std::string& a, const std::string& b = {})
{
    return DLLMsgBox(Instance(), ktutils::kInfoBox, owner, id, a.c_str(), b.c_str());
}

std::string digits(std::string text)
{
    ktzvk::ClsZeichenRaus(&text);
    return text;
}

// The country code of a country name; 49 for none.
std::optional<LONG> countryCode(tagWUXRECORD* countries, const std::string& name)
{
    if (name.empty()) return kGermany;
    SetFieldValue(countries, k::LandLand, name.c_str());
    // An unknown name gives no value instead of 49, so that checkOrder can tell it from an order
    // without a country.
    if (!dbFind(countries, k::LandLand)) return std::nullopt;
    return LongField(countries, k::LandCode);
}

// The rate of a tax key on the date; 0 when the key has none.
Currency taxRate(HWND mainWindow, LONG key, const tagKDATE& date)
{
    Currency rate;
    // A failed lookup counts as rate 0. An order that states 0 for such a key therefore passes the
    // comparison in checkOrder, while one that states 19 is refused.
    if (!GetUStSatz(mainWindow, key, &date, &rate)) return Currency();
    return rate;
}

// The shop's tax class is the tax key written as text: "3" becomes key 3.
LONG taxKey(const std::string& taxClass)
{
    LONG key = 0;
    InternalStrToValue(taxClass.c_str(), QVT_LONG, &key, 0);
    return key;
}

// The items of an order in key order.
std::vector<qvx::RecordPtr> orderItems(tagWUXRECORD* items, LONG number)
{
    // The key starts with the order number. With the rest of the record cleared, the search lands
    // on the order's first item, and the walk ends at the first item of another order. A position
    // left over from an earlier search could make it start in the middle.
    std::vector<qvx::RecordPtr> found;
    ClearRecord(items);
    SetFieldValue(items, k::OrderPosOrderNr, &number);
    for (bool on = dbFindGreaterEq(items, k::OrderPosIdKey); on && LongField(items, k::OrderPosOrderNr) == number;
         on = dbGetNext(items, k::OrderPosIdKey)) {
        // The record moves on with each dbGetNext, so every item is copied to stay available for
        // the checks and for building the document.
        qvx::RecordPtr copy = CopyOfRecord(items);
        if (copy) found.push_back(std::move(copy));
    }
    return found;
}

// A price as the order sent it, net: a gross price loses the tax it holds.
Currency netPrice(const Currency& price, const Currency& rate, bool gross)
{
    return gross ? price - price.GetPercent(rate, 0) : price;
}

// Converts one order and is used for that order only. The order stays loaded in t_.orders for the
// whole run, the customer settled by the checks stays in t_.persons, and the Plan carries the
// codes found by the checks to the writes.
class Conversion {
public:
    Conversion(HWND owner, Tables& t) : owner_(owner), mainWindow_(MainWnd()), t_(t) {}

    // Converts the order in t_.orders; true when it became a sales order.
    bool run()
    {
        tagWUXRECORD* o = t_.orders.get();
        orderNr_ = TextField(o, k::OrderDocOrderNr);
        // The order's creation date is both the day for which the tax rates are checked and the
        // date of the sales order, so the rates agreed on are those of the document's own day.
        GetFieldValue(o, k::OrderDocCreationDate, &date_);
        // A null net-billing field means that the shop's prices include tax.
        gross_ = FieldValueIsNull(o, k::OrderDocNetBilling);
        // Items refer to their order by its running number, not by the shop's order number that
        // the messages show.
        items_ = orderItems(t_.items.get(), LongField(o, k::OrderDocLfdNr));
        Plan plan;
        // A refusal here returns before the transaction is begun and before the window's document
        // is replaced, so there is nothing to undo.
        if (!chooseCustomer(plan) || !checkOrder(plan)) return false;
        if (!dbBeginTrans(mainWindow_)) {
            info(owner_, s::sWoNichtGespeichert, orderNr_);
            return false;
        }
        // The order of the steps matters. The customer must be stored before the header is filled
        // from it, the document must be stored before markTransferred reads its number, and the
        // commit comes last. The first step that fails keeps the later ones from running, and a
        // failed commit is handled like any other failure.
        const bool ok = (plan.way != CustomerWay::Create || createCustomer(plan)) && buildDocument(plan) &&
                        StoreDocument(Win().mainDlg, true) && markTransferred() && dbEndTrans(mainWindow_);
        if (!ok) {
            // The abort takes back the database writes only. The window may still hold a partly
            // built document, so it is replaced by an empty one as well.
            dbAbortTrans(mainWindow_);
            startEmptyDocument();
        }
        return ok;
    }

    // Static because ConvertWebOrders also calls it after the last order, when no Conversion
    // exists any more.
    static void startEmptyDocument()
    {
        // The flag is set before DateiNeu so that the old document counts as unchanged when it is
        // replaced, and again afterwards so that the new empty one does too, whatever DateiNeu did
        // to the flag.
        Win().docClean = true;
        DateiNeu(0);
        Win().docClean = true;
    }

private:
    // The result refers to one shared buffer that the next call overwrites. Use it at once and at
    // most once in an expression; values needed together or for longer, such as name and city, are
    // read with TextField into strings of their own.
    const std::string& text(WORD field) const
    {
        cache_ = TextField(t_.orders.get(), field);
        return cache_;
    }

    // Steps 1 of the customer: found by the number the shop sent, chosen
    // from the list, or to be created.
    bool chooseCustomer(Plan& plan)
    {
        tagWUXRECORD* o = t_.orders.get();
        tagWUXRECORD* p = t_.persons.get();
        const std::string number = TextField(o, k::OrderDocCustomerRefNr);
        // A hit leaves the customer in t_.persons, where fillHeader takes it from.
        if (FindCustomer(p, number.c_str())) {
            plan.way = CustomerWay::Found;
            // Postcode and telephone must both match for the customer to be taken without a
            // question. Both sides pass through digits() first, so characters it removes make no
            // difference. If either differs, the user decides: Yes keeps the found customer, any
            // other answer leaves the order unconverted.
            const bool same = digits(TextField(o, k::OrderDocBillingZIP)) == digits(TextField(p, k::PersKtoLandPlz)) &&
                              digits(TextField(o, k::OrderDocBillingPhone1)) == digits(TextField(p, k::PersKtoTelefon));
            return same || DLLMsgBox(Instance(), ktutils::kYesNoBox, owner_, s::sWoKundeAbweichend, number.c_str(),
                                     orderNr_.c_str()) == IDYES;
        }
        const std::string name = TextField(o, k::OrderDocBillingName);
        // Yes creates a customer, No opens the customer list, and Cancel leaves this order out
        // while the remaining orders of the run go on. Leaving the list without a choice has the
        // same effect as Cancel.
        switch (DLLMsgBox(Instance(), MB_YESNOCANCEL | MB_ICONQUESTION, owner_, s::sWoKundeAnlegen, name.c_str(),
                          orderNr_.c_str())) {
        case IDYES: plan.way = CustomerWay::Create; return true;
        case IDNO: plan.way = CustomerWay::Chosen; return BrowsePersKto(mainWindow_, p, nullptr, ktmain2::kKindCustomer) != 0;
        default: return false;
        }
    }

    // The code tables and the master data the order names.
    bool checkOrder(Plan& plan)
    {
        tagWUXRECORD* o = t_.orders.get();
        const std::string country = TextField(o, k::OrderDocBillingCountry);
        const std::optional<LONG> code = countryCode(t_.countries.get(), country);
        // When the name is unknown, plan.country keeps its preset 49, so countryKnown has to be
        // asked before that value is used.
        plan.countryKnown = code.has_value();
        if (code) plan.country = *code;
        const std::string method = TextField(o, k::OrderDocPaymentMethod);
        const std::string shipping = TextField(o, k::OrderDocShippingMethod);
        CInkasso collections(mainWindow_);
        // Set to -1 first, so that a lookup which leaves the id alone is not mistaken for id 0.
        // The collection must pass both tests: a successful call and an id of at least 0.
        plan.collection = -1;
        const bool collectionKnown = collections.GetIdFromName(method.c_str(), &plan.collection) && plan.collection >= 0;
        plan.shipping = -1;
        // The return value is not used; an id still negative afterwards is what marks an unknown
        // shipping kind.
        SchlbezGetIdFromName(mainWindow_, kShippingKinds, shipping.c_str(), &plan.shipping);
        // A new customer needs the collection and shipping kinds for its own record, so these
        // refusals have messages of their own. An unknown country does not stop the creation: the
        // user is told, and createCustomer leaves the field empty.
        if (plan.way == CustomerWay::Create) {
            if (!code) info(owner_, s::sWoKundeLand, orderNr_, country);
            if (!collectionKnown) return info(owner_, s::sWoKundeInkasso, orderNr_, method), false;
            if (plan.shipping < 0) return info(owner_, s::sWoKundeVersand, orderNr_, shipping), false;
        }
        if (plan.way == CustomerWay::Chosen && !code) return info(owner_, s::sWoLand, orderNr_, country), false;
        // For a customer to be created both values have already passed above, so these two
        // refusals concern found and chosen customers.
        if (!collectionKnown) return info(owner_, s::sWoInkasso, orderNr_, method), false;
        if (plan.shipping < 0) return info(owner_, s::sWoVersand, orderNr_, shipping), false;
        for (const qvx::RecordPtr& item : items_) {
            const LONG key = taxKey(TextField(item.get(), k::OrderPosTaxClass));
            // The rate the shop charged must equal the rate of the key on the order's date. If an
            // item came with key 3 and 19 percent but the key stands at 16 on that day, the whole
            // order is refused, since the document would otherwise arrive at another tax than the
            // shop did.
            if (taxRate(mainWindow_, key, date_) != MoneyField(item.get(), k::OrderPosTaxRate)) {
                DLLMsgBox(Instance(), ktutils::kInfoBox, owner_, s::sWoSteuer, orderNr_.c_str(), static_cast<int>(key),
                          static_cast<int>(key));
                return false;
            }
            const std::string article = TextField(item.get(), k::OrderPosProdNr);
            SetFieldValue(t_.articles.get(), k::ArtNr, article.c_str());
            // An empty article number is refused without a search. The record found here is not
            // kept, because the next item replaces it; buildDocument looks each article up again.
            if (article.empty() || !dbFind(t_.articles.get(), k::ArtNr))
                return info(owner_, s::sWoArtikelFehlt, orderNr_, article), false;
        }
        // Checked even when shipping costs nothing, because buildDocument adds the shipping
        // position to every order.
        const LONG key = taxKey(TextField(o, k::OrderDocShippingTaxClass));
        if (taxRate(mainWindow_, key, date_) != MoneyField(o, k::OrderDocShippingTaxRate)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, owner_, s::sWoSteuerVersand, orderNr_.c_str(), static_cast<int>(key),
                      static_cast<int>(key));
            return false;
        }
        return true;
    }

    // A customer of the order's billing address, stored as the person
    // dialog stores a new one. The shop's bank data are kept masked and
    // name no direct-debit mandate: the account gets no bank connection
    // and no debit procedure from them.
    bool createCustomer(const Plan& plan)
    {
        tagWUXRECORD* o = t_.orders.get();
        tagWUXRECORD* p = t_.persons.get();
        // Clears what the search or an earlier order of the run left in the record, so that
        // nothing of another customer gets into the new one.
        ClearRecord(p);
        // The defaults must also supply the customer number. Without it there is no key for
        // dbStore at the end.
        if (!SetDefaultFields(mainWindow_, p, ktmain2::kKindCustomer) || TextField(p, k::PersKtoNummer).empty())
            return false;
        const std::string name = TextField(o, k::OrderDocBillingName), city = TextField(o, k::OrderDocBillingCity);
        SetFieldValue(p, k::PersKtoName1, name.c_str());
        SetFieldValue(p, k::PersKtoName2, text(k::OrderDocBillingCompany).c_str());
        SetFieldValue(p, k::PersKtoStrasse, text(k::OrderDocBillingStreet).c_str());
        // For an unknown country, plan.country still holds 49. Writing it would turn the customer
        // into a German one, so the field is emptied instead, including anything the defaults may
        // have put there.
        if (plan.countryKnown)
            SetFieldValue(p, k::PersKtoLaendercode, &plan.country);
        else
            ClearField(p, k::PersKtoLaendercode);
        SetFieldValue(p, k::PersKtoLandPlz, text(k::OrderDocBillingZIP).c_str());
        SetFieldValue(p, k::PersKtoOrt, city.c_str());
        SetFieldValue(p, k::PersKtoAnsprech, name.c_str());
        SetFieldValue(p, k::PersKtoKurzbez, ktmain2::ProposedShortName(name, city).c_str());
        SetFieldValue(p, k::PersKtoAnrede, text(k::OrderDocBillingTitle).c_str());
        SetFieldValue(p, k::PersKtoTelefon, text(k::OrderDocBillingPhone1).c_str());
        SetFieldValue(p, k::PersKtoTelefax, text(k::OrderDocBillingFax).c_str());
        SetFieldValue(p, k::PersKtoUstIdNr, text(k::OrderDocEUVatId).c_str());
        CopyField(p, k::PersKtoDefWaehrungIdx, o, k::OrderDocCurrency);
        SetFieldValue(p, k::PersKtoInkasso, &plan.collection);
        // Card data are taken over only for an order paid by card. The number is the one
        // writeOrder kept, already cut to its last digits.
        if (LongField(o, k::OrderDocPaymentMethodId) == kPayCard) {
            SetFieldValue(p, k::PersKtoKredKte, text(k::OrderDocCardNumber).c_str());
            CopyField(p, k::PersKtoKredDat, o, k::OrderDocCardExpDate);
        }
        qvx::SetLongField(p, k::PersKtoMahnkz, 1);
        qvx::SetLongField(p, k::PersKtoStSchl, 1);
        // Follows the order's prices: 'I' when they include tax, 'E' when they are net. The
        // document header gets the same choice through ABFDocOptInclusive.
        const char taxation = gross_ ? 'I' : 'E';
        SetFieldValue(p, k::PersKtoStBerechnung, &taxation);
        SetFieldValue(p, k::PersKtoVersand, &plan.shipping);
        // A result of 0 means no objection to the record. The completion must come before the
        // store because it still changes the record, and a false from any of the three makes run()
        // abort the transaction.
        return ktmain2::PersKtoStoreRefusal(p) == 0 &&
               ktmain2::PersKtoCompleteForStore(mainWindow_, p, ktmain2::kKindCustomer, true) &&
               dbStore(p, k::PersKtoNummer);
    }

    // For header fields where the customer's own value should survive: if the shop sent nothing,
    // what ABFDocSetKunde put there stays. Fields set without this helper, such as street and
    // town, take the order's value even when it is empty.
    void setIfGiven(tagWUXRECORD* doc, WORD docField, WORD orderField)
    {
        const std::string value = TextField(t_.orders.get(), orderField);
        if (!value.empty()) SetFieldValue(doc, docField, value.c_str());
    }

    // The header of the sales order in the window.
    void fillHeader(const Plan& plan)
    {
        DocWindow& w = Win();
        tagWUXRECORD* doc = w.docRec.get();
        tagWUXRECORD* o = t_.orders.get();
        // Must come first. It fills the header from the customer, and the lines below then lay the
        // order's own data over it; called later, it could replace them.
        ABFDocSetKunde(mainWindow_, doc, t_.persons.get());
        qvx::SetLongField(doc, k::ABFDocVisType, ktabf2::doc_kind::kAuftrag);
        qvx::SetLongField(doc, k::ABFDocType, kOrderFlags);
        qvx::SetLongField(doc, k::ABFDocWebShop, 1);
        if (plan.way == CustomerWay::Create) ClearField(doc, k::ABFDocKdGruppe);
        const std::string name = TextField(o, k::OrderDocBillingName), city = TextField(o, k::OrderDocBillingCity);
        SetFieldValue(doc, k::ABFDocName1, name.c_str());
        SetFieldValue(doc, k::ABFDocAnsprech, name.c_str());
        SetFieldValue(doc, k::ABFDocKundeKurzbez, ktmain2::ProposedShortName(name, city).c_str());
        SetFieldValue(doc, k::ABFDocStrasse, text(k::OrderDocBillingStreet).c_str());
        SetFieldValue(doc, k::ABFDocLandPlz, text(k::OrderDocBillingZIP).c_str());
        SetFieldValue(doc, k::ABFDocOrt, city.c_str());
        // Only a customer picked from the list gets the order's country. checkOrder has made sure
        // that the code is known in this case.
        if (plan.way == CustomerWay::Chosen) SetFieldValue(doc, k::ABFDocLaenderCode, &plan.country);
        setIfGiven(doc, k::ABFDocAnrede, k::OrderDocBillingTitle);
        setIfGiven(doc, k::ABFDocName2, k::OrderDocBillingCompany);
        setIfGiven(doc, k::ABFDocTelefon, k::OrderDocBillingPhone1);
        setIfGiven(doc, k::ABFDocTelefax, k::OrderDocBillingFax);
        setIfGiven(doc, k::ABFDocUstIdNr, k::OrderDocEUVatId);
        setIfGiven(doc, k::ABFDocLiefName1, k::OrderDocShippingName);
        setIfGiven(doc, k::ABFDocLiefName2, k::OrderDocShippingCompany);
        setIfGiven(doc, k::ABFDocLiefStrasse, k::OrderDocShippingStreet);
        setIfGiven(doc, k::ABFDocLiefLandPlz, k::OrderDocShippingZIP);
        setIfGiven(doc, k::ABFDocLiefOrt, k::OrderDocShippingCity);
        qvx::SetLongField(doc, k::ABFDocOptInclusive, gross_ ? 1 : 0);
        qvx::SetLongField(doc, k::ABFDocKdUstArt, 1);
        CopyField(doc, k::ABFDocWaehrungIdx, o, k::OrderDocCurrency);
        // Card and bank data go into the document only for the matching kind of payment. Unlike
        // the new customer's record, the document does receive the bank details of a debit order,
        // with the account number in its masked form.
        const LONG kind = LongField(o, k::OrderDocPaymentMethodId);
        if (kind == kPayCard) {
            CopyField(doc, k::ABFDocKredKte, o, k::OrderDocCardNumber);
            CopyField(doc, k::ABFDocKredDat, o, k::OrderDocCardExpDate);
        } else if (kind == kPayDebit) {
            CopyField(doc, k::ABFDocBLZ, o, k::OrderDocBankCode);
            CopyField(doc, k::ABFDocBankName, o, k::OrderDocBankName);
            CopyField(doc, k::ABFDocKtrNr, o, k::OrderDocAccountNumber);
        }
        SetFieldValue(doc, k::ABFDocInkasso, &plan.collection);
        // Long text, print kind and internal discounts came from the
        // constants with the new document.
        CopyField(doc, k::ABFDocNotiz, o, k::OrderDocComments);
        SetFieldValue(doc, k::ABFDocDatum, &date_);
        // The change date is today, while the document date above stays that of the shop order.
        tagKDATE today{};
        GetCurDate(&today);
        SetFieldValue(doc, k::ABFDocAenderDatum, &today);
        KALWOCHE week = 0;
        GetFieldValue(o, k::OrderDocWeekOfDelivery, &week);
        // Week 0 means that the order names no delivery week; both delivery fields are then left
        // as they are. Otherwise the week and its date are set together so that they agree.
        if (week != 0) {
            SetFieldValue(doc, k::ABFDocTerminKW, &week);
            const tagKDATE monday = DateOfWeek(week);
            SetFieldValue(doc, k::ABFDocTermin, &monday);
        }
        SetFieldValue(doc, k::ABFDocVersand, &plan.shipping);
        // The window keeps flags and kind beside the record, and both must say the same before the
        // document is saved.
        w.docTypeFlags = kOrderFlags;
        w.docVisType = ktabf2::doc_kind::kAuftrag;
    }

    // Appends the row to the window's position table. The caller fills the same record again for
    // the next position, so a row must be complete when it gets here.
    bool addRow(tagWUXRECORD* row)
    {
        DocWindow& w = Win();
        return AddPositionRow(w.mainDlg, w.posTable, -1, w.docRec.get(), row, row, false, true) != 0;
    }

    // One position per item, then the shipping position.
    bool buildDocument(const Plan& plan)
    {
        // The empty document has to come before fillHeader, which writes into the window's current
        // record, and so would lose its work if the document were replaced afterwards.
        startEmptyDocument();
        fillHeader(plan);
        PushDocument();
        DocWindow& w = Win();
        tagWUXRECORD* doc = w.docRec.get();
        qvx::RecordPtr row = NewPosRecord();
        if (!row) return false;
        // This k does not get in the way of the namespace alias k: before "::" the language looks
        // only for namespaces and types, so k::ABFPosType still means the alias.
        LONG k = 0;
        for (const qvx::RecordPtr& item : items_) {
            ++k;
            numberRow(row.get(), k);
            tagWUXRECORD* i = item.get();
            qvx::SetLongField(row.get(), k::ABFPosType, pos::kNormal);
            CopyField(row.get(), k::ABFPosName1, i, k::OrderPosProdName);
            const Currency quantity = MoneyField(i, k::OrderPosQuantity);
            const LONG decimals = LongField(i, k::OrderPosDecimalPlaces);
            qvx::SetMoneyField(row.get(), k::ABFPosMenge, quantity);
            // The quantity is kept twice, as a number and as text with the item's own count of
            // decimal places; both have to come from the same value.
            SetFieldValue(row.get(), k::ABFPosMengeStr, quantity.ToStr(static_cast<int>(decimals), 0).c_str());
            qvx::SetLongField(row.get(), k::ABFPosNKS, decimals);
            const Currency price = MoneyField(i, k::OrderPosSellingPrice);
            // In a gross order the two prices differ: this one stays as sent, and the internal one
            // is net. In a net order netPrice returns the price unchanged, and both are equal.
            qvx::SetMoneyField(row.get(), k::ABFPosEPreis, price);
            qvx::SetMoneyField(row.get(), k::ABFPosEPreisInt,
                               netPrice(price, MoneyField(i, k::OrderPosTaxRate), gross_));
            CopyField(row.get(), k::ABFPosRabattSatz, i, k::OrderPosDiscountRate);
            qvx::SetLongField(row.get(), k::ABFPosPreisBasis, -1);
            // Marks price and discount as entered by hand. This is set before ABFPosSetArtikel
            // brings in the article's data, so that the values agreed in the shop are already
            // marked when it runs.
            qvx::SetLongField(row.get(), k::ABFPosManuell, manual::kEPreis | manual::kRabatt);
            qvx::SetLongField(row.get(), k::ABFPosUStArt, taxKey(TextField(i, k::OrderPosTaxClass)));
            SetFieldValue(t_.articles.get(), k::ArtNr, TextField(i, k::OrderPosProdNr).c_str());
            // Any failure ends the build at once. The rows already added disappear when run()
            // aborts and empties the window.
            if (!dbFind(t_.articles.get(), k::ArtNr) ||
                !ABFPosSetArtikel(mainWindow_, doc, row.get(), t_.articles.get(), 1) || !addRow(row.get()))
                return false;
        }
        tagWUXRECORD* o = t_.orders.get();
        // The shipping position follows the last item: after three items it is number 4, and in an
        // order without items it is number 1. numberRow also clears the record, so the last item's
        // discount and article data do not carry over.
        numberRow(row.get(), k + 1);
        qvx::SetLongField(row.get(), k::ABFPosType, pos::kManuell);
        SetFieldValue(row.get(), k::ABFPosArtNr, Text(s::sWoVersandkosten).c_str());
        SetFieldValue(row.get(), k::ABFPosName1, (Text(s::sWoVersandart) + TextField(o, k::OrderDocShippingMethod)).c_str());
        // With quantity 1 the position's amount is the shipping cost itself.
        qvx::SetMoneyField(row.get(), k::ABFPosMenge, Currency(1));
        SetFieldValue(row.get(), k::ABFPosMengeStr, Currency(1).ToStr(0, 0).c_str());
        qvx::SetLongField(row.get(), k::ABFPosNKS, 0);
        // The shipping cost is priced like an item: as sent (gross in a
        // gross order, as the document shows its prices) and net inside.
        const Currency cost = MoneyField(o, k::OrderDocShippingCost);
        qvx::SetMoneyField(row.get(), k::ABFPosEPreis, cost);
        qvx::SetMoneyField(row.get(), k::ABFPosEPreisInt,
                           netPrice(cost, MoneyField(o, k::OrderDocShippingTaxRate), gross_));
        qvx::SetLongField(row.get(), k::ABFPosManuell, manual::kEPreis);
        qvx::SetLongField(row.get(), k::ABFPosPreisBasis, -1);
        const LONG key = taxKey(TextField(o, k::OrderDocShippingTaxClass));
        qvx::SetLongField(row.get(), k::ABFPosUStArt, key);
        // Without an article the key comes from the customer's proposal.
        qvx::SetLongField(row.get(), k::ABFPosUStIdx,
                          ktfibu::ProposedTaxKey(mainWindow_, ktfibu::kProposalCustomerArticle,
                                                 LongField(doc, k::ABFDocKdUstArt), key));
        // The save counts the positions it writes.
        if (!addRow(row.get())) return false;
        // startEmptyDocument left the document marked as unchanged; now that it has content, it
        // counts as changed before run() has it stored.
        MarkDocChanged();
        return true;
    }

    // Clears the record before numbering it, so it must be the first call for every position. For
    // k = 1 the sort id is 0, both ids are 1 and the printed number is "1".
    static void numberRow(tagWUXRECORD* row, LONG k)
    {
        ClearRecord(row);
        qvx::SetLongField(row, k::ABFPosSortId, k - 1);
        qvx::SetLongField(row, k::ABFPosId, k);
        qvx::SetLongField(row, k::ABFPosAuftrPosId, k);
        SetFieldValue(row, k::ABFPosNr, std::to_string(k).c_str());
    }

    // Runs after StoreDocument because it copies the sales order's number from the stored
    // document. Setting OrderDocToAbf ends the order's open state: ConvertWebOrders then skips it,
    // and StoreWebOrder refuses to replace it.
    bool markTransferred()
    {
        tagWUXRECORD* o = t_.orders.get();
        SetFieldValue(o, k::OrderDocAuftragsNr, TextField(Win().docRec.get(), k::ABFDocErfNr).c_str());
        qvx::SetLongField(o, k::OrderDocToAbf, 1);
        // The new values are already in the record, so the existing entry is located with
        // dbKeyFind and not with dbFind, which loads the stored fields.
        return dbKeyFind(o, k::OrderDocLfdNr) && dbUpdate(o, k::OrderDocLfdNr);
    }

    HWND owner_;
    HWND mainWindow_;
    Tables& t_;
    std::string orderNr_;
    tagKDATE date_{};
    bool gross_ = false;
    std::vector<qvx::RecordPtr> items_;
    mutable std::string cache_;
};

}  // namespace

// Returns how many orders became sales orders. It is 0 when the document window, one of the tables
// or the constants are not available, and no order is touched then.
int ConvertWebOrders(HWND owner, const std::vector<LONG>& runningNumbers)
{
    const HWND mainWindow = MainWnd();
    Tables t;
    tagWUXRECORD* constants = nullptr;
    if (!Win().mainDlg || !t.open(mainWindow) || !KtGetFKAbf(mainWindow, &constants, FALSE) || !constants)
        return 0;
    int converted = 0;
    for (LONG number : runningNumbers) {
        SetFieldValue(t.orders.get(), k::OrderDocLfdNr, &number);
        // Orders that are gone or already transferred are passed over without a message. A running
        // number that occurs twice is therefore converted once: by the second time, the order
        // carries its mark.
        if (!dbFind(t.orders.get(), k::OrderDocLfdNr) || !FieldValueIsNull(t.orders.get(), k::OrderDocToAbf)) continue;
        // Each order has its own transaction, so one that fails or is declined does not affect
        // those before or after it.
        if (Conversion(owner, t).run()) ++converted;
    }
    // One sales order stays in the window; of several, none is singled out.
    if (converted > 1) Conversion::startEmptyDocument();
    return converted;
}

}  // namespace auftragdlg::weborders
