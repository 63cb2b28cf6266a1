// Keeping the orders read from the shop service in *OrderDoc and *OrderPos,
// the lines of the order and item lists, and deleting an order.
#include <string>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/web_orders.h"
#include "KtMain2/person_editor.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "controls/memo.h"
#include "db/db.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "rtf/rtftext.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace auftragdlg::weborders {

namespace k = ids::KtrWin;
namespace s = ids::AuftragDialog;

namespace {

// Payments are executed under module 5, right 1 of the rights table.
constexpr int kPaymentModule = 5;
constexpr DWORD kRightPayments = 1;

// Runs parallel to kShippingFields and to the address arrays of WebOrder: the same index (kName,
// kZip and so on) must mean the same part of the address in all of them. A new part has to be
// inserted at the same place everywhere.
constexpr WORD kBillingFields[kAddressFields] = {
    k::OrderDocBillingName,    k::OrderDocBillingTitle,  k::OrderDocBillingCompany, k::OrderDocBillingStreet,
    k::OrderDocBillingStreet2, k::OrderDocBillingZIP,    k::OrderDocBillingState,   k::OrderDocBillingCity,
    k::OrderDocBillingCountry, k::OrderDocBillingPhone1, k::OrderDocBillingPhone2,  k::OrderDocBillingFax,
    k::OrderDocBillingEMail};
constexpr WORD kShippingFields[kAddressFields] = {
    k::OrderDocShippingName,    k::OrderDocShippingTitle,  k::OrderDocShippingCompany, k::OrderDocShippingStreet,
    k::OrderDocShippingStreet2, k::OrderDocShippingZIP,    k::OrderDocShippingState,   k::OrderDocShippingCity,
    k::OrderDocShippingCountry, k::OrderDocShippingPhone1, k::OrderDocShippingPhone2,  k::OrderDocShippingFax,
    k::OrderDocShippingEMail};
// The address columns of the lists, in their order.
constexpr int kListedAddress[] = {kName, kCompany, kStreet, kStreet2, kZip, kCity, kState, kCountry, kPhone1, kFax, kEMail};

void setText(tagWUXRECORD* r, WORD field, const std::string& text) { SetFieldValue(r, field, text.c_str()); }

// An account or card number as it is kept: its last four digits, without
// the blanks that group it.
std::string masked(std::string number)
{
    // The blanks go first, so that a grouping blank cannot take the place of a digit among the
    // last four: "34 56" counts as 3456.
    std::erase(number, ' ');
    return ktmain2::MaskedCardNumber(number);
}

// An empty text is written as amount 0, so the field has a value set even when the shop sent none.
void setMoney(tagWUXRECORD* r, WORD field, const std::string& text)
{
    tagCY value{};
    if (!text.empty()) InternalStrToValue(text.c_str(), QVT_CURRENCY, &value, 0);
    SetFieldValue(r, field, &value);
}

// Like setMoney, writes 0 for an empty text.
void setLong(tagWUXRECORD* r, WORD field, const std::string& text)
{
    LONG value = 0;
    if (!text.empty()) InternalStrToValue(text.c_str(), QVT_LONG, &value, 0);
    SetFieldValue(r, field, &value);
}

// Unlike the two helpers above, leaves the field untouched when the text is empty or is not a
// period, so a missing card date stays null after ClearRecord.
void setPeriod(tagWUXRECORD* r, WORD field, const std::string& text)
{
    PERIODE period = 0;
    if (!text.empty() && atoperiode(text.c_str(), &period)) SetFieldValue(r, field, &period);
}

// The comment as rich text in the user's memo font.
void setComment(HWND mainWindow, tagWUXRECORD* r, const std::string& text)
{
    // Without a comment the field stays cleared, and no rich text without content is stored.
    if (text.empty()) return;
    const std::string rtf = qvx::plainToRtf(text, qvx::ProfileMemoFormat(mainWindow));
    const char* value = rtf.c_str();
    // The memo field is given the address of a pointer to the text, where setText hands over the
    // characters themselves.
    SetFieldValue(r, k::OrderDocComments, &value);
}

// Writes the order record anew from what the shop sent, replacing any stored state completely. It
// expects the caller's transaction to be open, and a false makes the caller abort it.
bool writeOrder(HWND mainWindow, HWND owner, tagWUXRECORD* r, LONG number, const WebOrder& o)
{
    // Removes what StoreWebOrder's search loaded, so that a value the shop no longer sends does
    // not survive from the earlier download. The running number is cleared too and has to be set
    // again.
    ClearRecord(r);
    setText(r, k::OrderDocOrderNr, o.orderNr);
    SetFieldValue(r, k::OrderDocLfdNr, &number);
    setComment(mainWindow, r, o.comments);
    tagKDATE date{};
    // A date that cannot be read leaves the field null and does not stop the order; time, delivery
    // week and card periods are treated the same way.
    if (StrToDateEx(o.date.c_str(), &date, 2, '-')) SetFieldValue(r, k::OrderDocCreationDate, &date);
    tagKTIME time{};
    // Only the first eight characters count: "14:05:33.250" is read as 14:05:33. A shorter or
    // empty text is fine for substr from position 0.
    if (StrToTimeEx(o.time.substr(0, 8).c_str(), &time, ':')) SetFieldValue(r, k::OrderDocCreationTime, &time);
    int currency = 0;
    // An unknown currency refuses the order, since its amounts would have no meaning without one.
    if (!KtGetWaehrungIndex(o.currency.c_str(), &currency)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, s::sWoWaehrungUnbekannt, o.orderNr.c_str(), o.currency.c_str());
        return false;
    }
    // The lookup delivers an int, while the field is written from a LONG.
    const LONG index = currency;
    SetFieldValue(r, k::OrderDocCurrency, &index);
    const LONG net = o.netBilling ? 1 : 0;
    SetFieldValue(r, k::OrderDocNetBilling, &net);
    setText(r, k::OrderDocAffiliateID, o.affiliate);
    setLong(r, k::OrderDocCustomerNr, o.customerNr);
    setText(r, k::OrderDocCustomerRefNr, o.customerRefNr);
    setLong(r, k::OrderDocCustomerOrderNr, o.customerOrderNr);
    setText(r, k::OrderDocEUVatId, o.vatId);
    KALWOCHE week = 0;
    if (!o.week.empty() && atokw(o.week.c_str(), &week)) SetFieldValue(r, k::OrderDocWeekOfDelivery, &week);
    // One index serves all four arrays, which is why their order has to agree.
    for (int i = 0; i < kAddressFields; ++i) {
        setText(r, kBillingFields[i], o.billing[i]);
        setText(r, kShippingFields[i], o.shipping[i]);
    }
    setText(r, k::OrderDocShippingMethod, o.shippingMethod);
    setMoney(r, k::OrderDocShippingCost, o.shippingCost);
    setMoney(r, k::OrderDocShippingTaxRate, o.shippingTaxRate);
    setMoney(r, k::OrderDocShippingTax, o.shippingTax);
    setText(r, k::OrderDocShippingTaxClass, o.shippingTaxClass);
    SetFieldValue(r, k::OrderDocPaymentMethodId, &o.paymentKind);
    setText(r, k::OrderDocPaymentMethod, o.payment[kMethod]);
    setText(r, k::OrderDocBankCode, o.payment[kBankCode]);
    setText(r, k::OrderDocBankName, o.payment[kBankName]);
    setText(r, k::OrderDocAccountHolder, o.payment[kAccountHolder]);
    // Account and card numbers are kept as their last four digits.
    setText(r, k::OrderDocAccountNumber, masked(o.payment[kAccountNumber]));
    setText(r, k::OrderDocCardType, o.payment[kCardType]);
    setText(r, k::OrderDocCardNumber, masked(o.payment[kCardNumber]));
    setText(r, k::OrderDocCardHolder, o.payment[kCardHolder]);
    setPeriod(r, k::OrderDocCardExpDate, o.payment[kCardExpiry]);
    setPeriod(r, k::OrderDocCardIssueNr, o.payment[kCardIssue]);
    // Updates an order downloaded before and stores a new one. dbKeyFind is used because the
    // record already holds the new values, which a loading search such as dbFind would replace.
    return dbKeyFind(r, k::OrderDocLfdNr) ? dbUpdate(r, k::OrderDocLfdNr) : dbStore(r, k::OrderDocLfdNr);
}

bool writeItems(tagWUXRECORD* r, LONG number, const WebOrder& o)
{
    // Positions count from 0 in the order the shop sent them. After the loop, place equals the
    // number of items and so is the first position that no longer belongs to the order.
    LONG place = 0;
    for (const WebOrderItem& item : o.items) {
        ClearRecord(r);
        SetFieldValue(r, k::OrderPosOrderNr, &number);
        SetFieldValue(r, k::OrderPosId, &place);
        setText(r, k::OrderPosProdNr, item[kProdNr]);
        setText(r, k::OrderPosProdName, item[kProdName]);
        setMoney(r, k::OrderPosQuantity, item[kQuantity]);
        setText(r, k::OrderPosUnitOfQuantity, item[kUnit]);
        setLong(r, k::OrderPosDecimalPlaces, item[kDecimals]);
        setMoney(r, k::OrderPosSellingPrice, item[kPrice]);
        setMoney(r, k::OrderPosDiscountRate, item[kDiscount]);
        setMoney(r, k::OrderPosTaxRate, item[kTaxRate]);
        setText(r, k::OrderPosTaxClass, item[kTaxClass]);
        // Items are overwritten in place where the position exists already. The first failure ends
        // the writing, and the caller's abort takes back the items written so far.
        if (!(dbKeyFind(r, k::OrderPosIdKey) ? dbUpdate(r, k::OrderPosIdKey) : dbStore(r, k::OrderPosIdKey)))
            return false;
        ++place;
    }
    // Items an earlier download of the order had beyond these go: the
    // order is kept as the shop sent it last.
    for (;;) {
        // If an earlier download had five items and this one has three, positions 0 to 2 were
        // overwritten above, and this loop deletes 3 and 4. It searches afresh from place after
        // each deletion and ends when the next record belongs to another order or there is none.
        ClearRecord(r);
        SetFieldValue(r, k::OrderPosOrderNr, &number);
        SetFieldValue(r, k::OrderPosId, &place);
        if (!dbFindGreaterEq(r, k::OrderPosIdKey) || qvx::LongField(r, k::OrderPosOrderNr) != number) return true;
        if (!dbDeleteCurr(r, k::OrderPosIdKey)) return false;
    }
}

// Two decimals for each amount shown in the lists, quantities and rates included, whatever decimal
// places the item itself has.
std::string money(const tagWUXRECORD* r, WORD field) { return qvx::MoneyField(r, field).ToStr(2, 0); }

// A date, time or period field as the user reads it; empty when null.
std::string shown(const tagWUXRECORD* r, WORD field, int type)
{
    char value[16] = {};
    GetFieldValue(r, field, value);
    char text[32] = {};
    ValueToStr(type, value, text);
    return text;
}

}  // namespace

// The answer is meant for the paymentData argument of OrderListLine, which does not ask for the
// right itself.
bool MayShowPaymentData(HWND mainWindow) { return HasModuleRight(mainWindow, kPaymentModule, kRightPayments) != 0; }

// Keeps one downloaded order with its items, or nothing of it. The refusals for a missing running
// number and for an order already converted come before the transaction, so they need no abort.
// Every refusal or failure has told the user by the time false is returned.
bool StoreWebOrder(HWND mainWindow, HWND owner, tagWUXRECORD* orders, tagWUXRECORD* items, const WebOrder& o)
{
    const std::optional<LONG> number = RunningNumber(o.orderNr);
    if (!number) {
        // Without its running number the order would take the place of another.
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, s::sWoKeineLfdNr, o.orderNr.c_str());
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, s::sWoNichtGespeichert, o.orderNr.c_str());
        return false;
    }
    // An order already made into a sales order stays as it was converted:
    // replacing it would offer it for a second sales order.
    SetFieldValue(orders, k::OrderDocLfdNr, &*number);
    // dbFind loads the stored order, which makes its mark and the number of its sales order
    // available for the message.
    if (dbFind(orders, k::OrderDocLfdNr) && !FieldValueIsNull(orders, k::OrderDocToAbf)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, s::sWoBereitsUebernommen, o.orderNr.c_str(),
                  qvx::TextField(orders, k::OrderDocAuftragsNr).c_str());
        return false;
    }
    if (!dbBeginTrans(mainWindow)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, s::sWoNichtGespeichert, o.orderNr.c_str());
        return false;
    }
    // Items are written only after the order itself succeeded, and the commit is tried only if
    // both did. A failed commit goes the same way as a failed write.
    bool ok = writeOrder(mainWindow, owner, orders, *number, o) && writeItems(items, *number, o);
    if (ok) ok = dbEndTrans(mainWindow) != 0;
    // An order with an unknown currency brings two messages: writeOrder gives the reason, and this
    // one says that the order was not saved.
    if (!ok) {
        dbAbortTrans(mainWindow);
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, s::sWoNichtGespeichert, o.orderNr.c_str());
    }
    return ok;
}

// Builds one list line with tab-separated columns. Their number and order must match the format
// text from OrderListFormat, so a column added here needs its counterpart there.
std::string OrderListLine(const tagWUXRECORD* r, bool paymentData)
{
    std::string line;
    auto add = [&line](const std::string& text) {
        line += '\t';
        line += text;
    };
    // The first column is assigned directly because add() puts a tab before its text.
    line = qvx::TextField(r, k::OrderDocOrderNr);
    add(Text(FieldValueIsNull(r, k::OrderDocToAbf) ? s::sWoNein : s::sWoJa));
    add(qvx::TextField(r, k::OrderDocAuftragsNr));
    add(shown(r, k::OrderDocCreationDate, QVT_DATE));
    add(shown(r, k::OrderDocCreationTime, QVT_TIME));
    add(qvx::TextField(r, k::OrderDocCustomerRefNr));
    // Eleven columns for the billing address, then the same eleven for shipping. Title and second
    // telephone are stored but not listed.
    for (const WORD* fields : {kBillingFields, kShippingFields})
        for (int i : kListedAddress) add(qvx::TextField(r, fields[i]));
    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(static_cast<int>(qvx::LongField(r, k::OrderDocCurrency)), code, sizeof code);
    add(code);
    add(Text(FieldValueIsNull(r, k::OrderDocNetBilling) ? s::sWoBrutto : s::sWoNetto));
    add(qvx::TextField(r, k::OrderDocEUVatId));
    add(qvx::TextField(r, k::OrderDocShippingMethod));
    add(money(r, k::OrderDocShippingCost));
    add(money(r, k::OrderDocShippingTaxRate));
    add(money(r, k::OrderDocShippingTax));
    add(qvx::TextField(r, k::OrderDocShippingTaxClass));
    add(qvx::TextField(r, k::OrderDocPaymentMethod));
    // Without permission these columns stay in the line as empty texts, so the columns after them
    // do not shift. Bank name and account holder are withheld as well, while the payment method
    // above is shown to everyone.
    for (WORD field : {k::OrderDocBankCode, k::OrderDocBankName, k::OrderDocAccountHolder, k::OrderDocAccountNumber,
                       k::OrderDocCardType, k::OrderDocCardNumber, k::OrderDocCardHolder})
        add(paymentData ? qvx::TextField(r, field) : std::string());
    add(paymentData ? shown(r, k::OrderDocCardExpDate, QVT_PERIODE) : std::string());
    return line;
}

// The eight columns must stay in step with ItemListFormat, in the same way as the order line with
// its format.
std::string ItemListLine(const tagWUXRECORD* r)
{
    return qvx::TextField(r, k::OrderPosProdNr) + '\t' + qvx::TextField(r, k::OrderPosProdName) + '\t' +
           money(r, k::OrderPosQuantity) + '\t' + qvx::TextField(r, k::OrderPosUnitOfQuantity) + '\t' +
           money(r, k::OrderPosSellingPrice) + '\t' + money(r, k::OrderPosDiscountRate) + '\t' +
           money(r, k::OrderPosTaxRate) + '\t' + qvx::TextField(r, k::OrderPosTaxClass);
}

std::string OrderListFormat() { return Text(s::sWoListeFormat); }
std::string ItemListFormat() { return Text(s::sWoArtikelFormat); }

// Deletes the order first and then its items. An order record that no longer exists is not an
// error, so a repeated call still removes items left under the number. It opens no transaction
// itself.
bool DeleteWebOrder(tagWUXRECORD* orders, tagWUXRECORD* items, LONG number)
{
    SetFieldValue(orders, k::OrderDocLfdNr, &number);
    if (dbKeyFind(orders, k::OrderDocLfdNr) && !dbDeleteCurr(orders, k::OrderDocLfdNr)) return false;
    // Each round finds the order's first remaining item and deletes it, until the search meets
    // another order or the end of the table. An order without items is done in the first round.
    for (;;) {
        ClearRecord(items);
        SetFieldValue(items, k::OrderPosOrderNr, &number);
        if (!dbFindGreaterEq(items, k::OrderPosIdKey) || qvx::LongField(items, k::OrderPosOrderNr) != number)
            return true;
        if (!dbDeleteCurr(items, k::OrderPosIdKey)) return false;
    }
}

}  // namespace auftragdlg::weborders
