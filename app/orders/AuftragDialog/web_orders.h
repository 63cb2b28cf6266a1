#pragma once
// Orders of the firm's web shop: the shop service answers a download with
// an XML document of orders; each complete order is kept in the company
// tables *OrderDoc and *OrderPos until the user deletes it, and can be
// turned into a customer and a sales order.
//
// Reading: the answer is read by the suite's XML reader (KtUtils/
// xml_parser.h: no entity is expanded beyond the five predefined ones,
// nesting is bounded) after its size was checked against kMaxAnswerSize;
// its text is UTF-8 and read as Windows-1252. Element names are compared
// with exact case; attribute names are not looked at, attribute values
// choose the payment kind and the payment detail that the next
// PAYMENT_VALUE fills. Address kind, chosen detail, payment kind and the
// net flag carry over from one order to the next, as the shop writes them
// once per download.
//
// Keeping: bank account and card numbers are kept masked (their last four
// digits), and the lists show bank and card data only to users with the
// right to execute payments. An order already turned into a sales order is
// never replaced by a later download of the same number.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

struct tagWUXRECORD;

namespace auftragdlg::weborders {

// The largest answer that is read (bytes).
inline constexpr std::size_t kMaxAnswerSize = 16u << 20;

// Address fields in table order: NAME TITLE COMPANY STREET STREET2 ZIP
// STATE CITY COUNTRY PHONE1 PHONE2 FAX EMAIL.
enum AddressField : int { kName, kTitle, kCompany, kStreet, kStreet2, kZip, kState, kCity, kCountry, kPhone1, kPhone2, kFax, kEMail };
inline constexpr int kAddressFields = 13;
// Payment details in the order of their attribute words (PAYMENT_METHOD ...
// CARD_ISSUE_OR_START_DATE).
enum PaymentDetail : int { kMethod, kBankCode, kBankName, kAccountHolder, kAccountNumber, kCardType, kCardNumber, kCardHolder, kCardExpiry, kCardIssue };
inline constexpr int kPaymentDetails = 10;
// Payment kinds (INVOICE, COD, CREDIT_CARD, DIRECT_DEBIT).
inline constexpr LONG kPayInvoice = 0, kPayCod = 1, kPayCard = 2, kPayDebit = 3;
// Item texts: PRODUCT_NR PRODUCT_NAME QUANTITY UNIT_OF_QUANTITY
// DECIMAL_PLACES SELLING_PRICE DISCOUNT_RATE TAX_RATE TAX_CLASS.
enum ItemField : int { kProdNr, kProdName, kQuantity, kUnit, kDecimals, kPrice, kDiscount, kTaxRate, kTaxClass };
inline constexpr int kItemFields = 9;

using WebOrderItem = std::array<std::string, kItemFields>;

// One order as the shop sent it: texts as read (UTF-8), not yet converted.
struct WebOrder {
    std::string orderNr, comments, date, time, currency, affiliate;
    std::string customerNr, customerRefNr, customerOrderNr, vatId, week;
    std::array<std::string, kAddressFields> billing, shipping;
    std::string shippingMethod, shippingCost, shippingTaxRate, shippingTax, shippingTaxClass;
    std::array<std::string, kPaymentDetails> payment;
    LONG paymentKind = kPayInvoice;
    bool netBilling = false;
    std::vector<WebOrderItem> items;
};

// The running number of an order number: the decimal digits after its
// first seven characters; none when there are none, others follow or the
// number leaves the 32-bit range.
std::optional<LONG> RunningNumber(std::string_view orderNr);

// Reads an answer of the shop service and hands each complete order to the
// receiver (only while `storing`; else the orders are read and dropped).
class WebOrderReader {
public:
    using Receiver = std::function<void(const WebOrder&)>;
    WebOrderReader(Receiver receiver, bool storing);
    // 0 when the whole answer was read; nonzero for an answer over the size
    // limit or one that breaks the XML grammar (the orders completed before
    // the error were handed on).
    int read(std::string_view answer);

private:
    void startElement(std::string_view name);
    void endElement();
    void attribute(std::string_view value);
    void text(std::string_view utf8);
    std::string* target(const std::string& element);

    Receiver receiver_;
    bool storing_;
    std::vector<std::string> elements_;
    enum class Address { None, Billing, Shipping } address_ = Address::None;
    int detail_ = -1;
    LONG paymentKind_ = kPayInvoice;
    bool netBilling_ = false;
    WebOrder order_;
    WebOrderItem item_;
};

// The ids a download asks for: after the last order read (L), from
// "000000-" and L + 1 (0 while L is 0 or below) to "000000-2147483648".
struct RequestRange {
    std::string first, last;
};
RequestRange RangeAfter(LONG lastId);

// The message (string id of AuftragDialog) for the keyword a shop service
// answers instead of orders, compared without regard to case; 0 for any
// other text (shown with the general message).
UINT KeywordMessage(std::string_view keyword);

// --------------------------------------------------------- the source

// What a download gave: made (the request was made), cancelled (the user
// gave the request up: nothing to report), the answer text, the state code
// (0 success, 2 the service's keyword in stateText).
struct DownloadAnswer {
    bool made = false;
    bool cancelled = false;
    std::string text;
    LONG code = 0;
    std::string stateText;
};

// Where orders come from: the shops offered and the download of a range of
// order ids from one of them (counted from 1).
class OrderSource {
public:
    virtual ~OrderSource() = default;
    virtual std::vector<std::string> shops() = 0;
    virtual DownloadAnswer download(HWND owner, int shop, const std::string& first, const std::string& last) = 0;
};

// The source of the download window: the one a test installed, else an
// answer file the user chooses (the shop service's own client is not part
// of this suite yet).
OrderSource& CurrentOrderSource();
// Installs a source (null: back to the answer file).
void SetOrderSource(std::unique_ptr<OrderSource> source);

// --------------------------------------------------------- stored orders

// The user may see bank and card data of orders (the payment right).
bool MayShowPaymentData(HWND mainWindow);

// Stores one order in the order and item tables (records open read-write
// on *OrderDoc and *OrderPos) in one transaction; messages go to owner.
// False (after its message and the general one) when it could not be kept.
bool StoreWebOrder(HWND mainWindow, HWND owner, tagWUXRECORD* orders, tagWUXRECORD* items, const WebOrder& order);

// The line of the order list, tab-separated (the order record positioned);
// bank and card columns empty without the payment right.
std::string OrderListLine(const tagWUXRECORD* order, bool paymentData);
// The line of one item in the item list.
std::string ItemListLine(const tagWUXRECORD* item);
// The list layouts (mask with its columns).
std::string OrderListFormat();
std::string ItemListFormat();

// Deletes the order and its items; false when a delete failed (the
// caller's transaction then goes back).
bool DeleteWebOrder(tagWUXRECORD* orders, tagWUXRECORD* items, LONG runningNumber);

// Turns the orders of the running numbers into customers and sales orders
// in the document window; the count of orders converted.
int ConvertWebOrders(HWND owner, const std::vector<LONG>& runningNumbers);

}  // namespace auftragdlg::weborders
