// Reading the shop service's answer into orders, the id range a download
// asks for, the service's keywords and the source the answer comes from.
#include "AuftragDialog/web_orders.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <unordered_map>

#include "AuftragDialog/doc_window.h"
#include "KtUtils/xml_parser.h"
#include "ids/AuftragDialog.h"
#include "utils/codepage.h"
#include "utils/files.h"

namespace auftragdlg::weborders {

namespace s = ids::AuftragDialog;

namespace {

// Feeds the XML answer through an event parser and assembles one order at a time. Tags keep a
// stack of open elements, text goes to the field that target() picks for the innermost one, a
// closing ITEM adds the collected item to the order, and a closing ORDER hands the order to the
// receiver. The answer comes from CurrentOrderSource, which gives an installed source or else one
// that reads a file chosen by the user.
constexpr char kAddressNames[kAddressFields][10] = {"NAME", "TITLE",  "COMPANY", "STREET", "STREET2", "ZIP",  "STATE",
                                                    "CITY", "COUNTRY", "PHONE1", "PHONE2",  "FAX",    "EMAIL"};
// The position of a word is the index into WebOrder::payment, so the sequence has to match
// PaymentDetail. The second bound must hold the longest word and its terminator: 24 characters and
// one more fit into 26.
constexpr char kPaymentWords[kPaymentDetails][26] = {"PAYMENT_METHOD", "BANK_CODE",   "BANK_NAME",   "ACCOUNT_HOLDER",
                                                     "ACCOUNT_NUMBER", "CARD_TYPE",   "CARD_NUMBER", "CARD_HOLDER",
                                                     "CARD_EXPIRATION_DATE", "CARD_ISSUE_OR_START_DATE"};
constexpr char kKindWords[4][13] = {"INVOICE", "COD", "CREDIT_CARD", "DIRECT_DEBIT"};
constexpr char kItemNames[kItemFields][17] = {"PRODUCT_NR",    "PRODUCT_NAME", "QUANTITY",
                                              "UNIT_OF_QUANTITY", "DECIMAL_PLACES", "SELLING_PRICE",
                                              "DISCOUNT_RATE", "TAX_RATE",     "TAX_CLASS"};

template <std::size_t N, std::size_t M>
int indexOf(const char (&names)[N][M], std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<LONG> RunningNumber(std::string_view orderNr)
{
    if (orderNr.size() <= 7) return std::nullopt;
    std::int64_t value = 0;
    for (char c : orderNr.substr(7)) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit value from overflowing however long the text
        // is, as it is at most 2147483647 before the next digit. "000000-42" gives 42,
        // "000000-2147483648" gives nothing.
        if (value > INT32_MAX) return std::nullopt;
    }
    return static_cast<LONG>(value);
}

// ------------------------------------------------------------- reading

WebOrderReader::WebOrderReader(Receiver receiver, bool storing) : receiver_(std::move(receiver)), storing_(storing) {}

int WebOrderReader::read(std::string_view answer)
{
    // An answer of exactly kMaxAnswerSize bytes still passes. The parser gets Windows-1252 bytes,
    // so attribute values and text are turned back into UTF-8 before they are compared or kept.
    if (answer.size() > kMaxAnswerSize) return 1;
    const std::string bytes = qvx::utf8ToCp1252(answer);
    ktutils::XmlEventParser parser([this](ktutils::XmlEvent event, const ktutils::XmlEventData& d) {
        switch (event) {
        case ktutils::XmlEvent::StartTag: startElement(d.name); break;
        case ktutils::XmlEvent::EndElement: endElement(); break;
        case ktutils::XmlEvent::Attribute: attribute(qvx::cp1252ToUtf8(d.text)); break;
        case ktutils::XmlEvent::CharData: text(qvx::cp1252ToUtf8(d.text)); break;
        // An entity the reader does not know stands for its own name.
        case ktutils::XmlEvent::Reference: text(qvx::cp1252ToUtf8(d.text.empty() ? d.name : d.text)); break;
        default: break;
        }
    });
    return parser.parse(bytes);
}

void WebOrderReader::startElement(std::string_view name)
{
    elements_.emplace_back(name);
    // The closing tag does not reset the kind, so a NAME after a closed BILLING_ADDRESS still goes
    // to the billing side until a SHIPPING_ADDRESS opens.
    if (name == "BILLING_ADDRESS") address_ = Address::Billing;
    if (name == "SHIPPING_ADDRESS") address_ = Address::Shipping;
}

void WebOrderReader::attribute(std::string_view value)
{
    // Payment kinds are tried first and leave detail_ alone. Any other value sets detail_:
    // CARD_NUMBER makes it 6, and an unknown word makes it -1, so a following PAYMENT_VALUE is
    // dropped.
    if (const int kind = indexOf(kKindWords, value); kind >= 0) {
        paymentKind_ = kind;
        return;
    }
    detail_ = indexOf(kPaymentWords, value);
}

// Returns the string inside order_ or item_ that the text is appended to, or null for an element
// whose text is ignored. An address field seen before any address element is ignored too.
std::string* WebOrderReader::target(const std::string& e)
{
    static const std::unordered_map<std::string, std::string WebOrder::*> orderTexts = {
        {"ORDER_NUMBER", &WebOrder::orderNr},
        {"COMMENTS", &WebOrder::comments},
        {"CREATION_DATE", &WebOrder::date},
        {"CREATION_TIME", &WebOrder::time},
        {"CURRENCY", &WebOrder::currency},
        {"AFFILIATE_ID", &WebOrder::affiliate},
        {"SHIPPING_METHOD", &WebOrder::shippingMethod},
        {"SHIPPING_COST", &WebOrder::shippingCost},
        {"SHIPPING_TAX_RATE", &WebOrder::shippingTaxRate},
        {"SHIPPING_TAX", &WebOrder::shippingTax},
        {"SHIPPING_TAX_CLASS", &WebOrder::shippingTaxClass},
        {"CUSTOMER_NUMBER", &WebOrder::customerNr},
        {"CUSTOMER_ORDER_NUMBER", &WebOrder::customerOrderNr},
        {"CUSTOMER_REF_NUMBER", &WebOrder::customerRefNr},
        {"EU_VAT_ID", &WebOrder::vatId},
        {"WEEK_OF_DELIVERY", &WebOrder::week},
    };
    if (auto it = orderTexts.find(e); it != orderTexts.end()) return &(order_.*(it->second));
    if (const int a = indexOf(kAddressNames, e); a >= 0) {
        if (address_ == Address::None) return nullptr;
        return &(address_ == Address::Billing ? order_.billing : order_.shipping)[a];
    }
    if (const int i = indexOf(kItemNames, e); i >= 0) return &item_[i];
    if (e == "PAYMENT_VALUE") return detail_ >= 0 ? &order_.payment[detail_] : nullptr;
    return nullptr;
}

void WebOrderReader::text(std::string_view piece)
{
    const std::string& element = elements_.empty() ? std::string() : elements_.back();
    if (element == "NET_BILLING") {
        netBilling_ = piece != "0";
        return;
    }
    // Text is appended because a reference splits it: A &amp; B arrives as several pieces that
    // must end up in one field.
    if (std::string* t = target(element)) t->append(piece);
}

void WebOrderReader::endElement()
{
    const std::string name = elements_.empty() ? std::string() : elements_.back();
    if (!elements_.empty()) elements_.pop_back();
    if (name == "ITEM") {
        order_.items.push_back(item_);
        // Starting from an empty item keeps fields that the next ITEM leaves out from showing this
        // one's values.
        item_ = {};
    } else if (name == "ORDER") {
        order_.paymentKind = paymentKind_;
        order_.netBilling = netBilling_;
        if (storing_ && receiver_) receiver_(order_);
        order_ = {};
    }
}

RequestRange RangeAfter(LONG lastId)
{
    // After 41 the range starts at "000000-42".
    const LONG next = lastId > 0 ? lastId + 1 : 0;
    return {"000000-" + std::to_string(next), "000000-2147483648"};
}

UINT KeywordMessage(std::string_view keyword)
{
    static const std::pair<const char*, UINT> kMessages[] = {
        {"noPendingOrders", s::sWoKeineNeuen},
        {"deactivatedSXDownload", s::sWoNichtBerechtigt},
        {"invalidBeginWithOrderID", s::sWoErsteFalsch},
        {"invalidEndWithOrderID", s::sWoLetzteFalsch},
        {"invalidSXAppID", s::sWoVersionFalsch},
    };
    for (const auto& [word, message] : kMessages)
        if (equalNoCase(keyword, word)) return message;
    return 0;
}

// ------------------------------------------------------------- source

namespace {

// The answer of the shop service saved as a file, chosen by the user.
class AnswerFileSource : public OrderSource {
public:
    std::vector<std::string> shops() override { return {}; }
    // Shop and range are not used: the whole file is taken as the answer, and code stays 0, so its
    // orders are stored.
    DownloadAnswer download(HWND owner, int, const std::string&, const std::string&) override
    {
        DownloadAnswer answer;
        std::string path;
        if (!DlgOpenFile(owner, Text(s::sWoDateiTitel).c_str(), Text(s::sWoDateiFilter).c_str(), path, 0)) {
            answer.cancelled = true;
            return answer;
        }
        std::ifstream in(path, std::ios::binary);
        // Here made and cancelled both stay false, which the window reports as an unknown error,
        // whereas a cancelled file choice ends without a message.
        if (!in) return answer;
        // One byte over the limit is enough for the reader to refuse it.
        answer.text.resize(kMaxAnswerSize + 1);
        in.read(answer.text.data(), static_cast<std::streamsize>(answer.text.size()));
        // A file shorter than the buffer ends the read with eof and fail set, which is normal;
        // gcount gives the true length and only bad() means a read error.
        answer.text.resize(static_cast<std::size_t>(in.gcount()));
        answer.made = !in.bad();
        return answer;
    }
};

std::unique_ptr<OrderSource>& installed()
{
    static std::unique_ptr<OrderSource> source;
    return source;
}

}  // namespace

OrderSource& CurrentOrderSource()
{
    static AnswerFileSource file;
    return installed() ? *installed() : file;
}

// Replacing the source destroys the former one, so a reference from CurrentOrderSource to it must
// not be in use across this call.
void SetOrderSource(std::unique_ptr<OrderSource> source) { installed() = std::move(source); }

}  // namespace auftragdlg::weborders
