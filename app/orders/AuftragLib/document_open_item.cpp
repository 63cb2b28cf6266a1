// The open item of a posted document and its immediate payment: the steps
// that the document posting runs on its own posting handle, before the
// posting begins (the number of the invoice's open item), after its lines
// (the open item, its instalments, or the credit of a credit note on the
// invoice's items) and after it ended (the web-shop direct debit, the cash
// and cheque payments of a document settled at once).
//
// A cash sale (flag "ohne OP") gets its open item like every invoice: the
// cash and cheque payments settle it in the same transaction, so nothing
// of it stays open, while a share paid by card stays open under the card
// collection procedure until the card company pays.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "AuftragLib/collection.h"
#include "AuftragLib/document_fields.h"
#include "AuftragLib/document_posting.h"
#include "AuftragLib/handover_tables.h"
#include "AuftragLib/instalments.h"
#include "AuftragLib/module_instance.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtMain1/collection.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

// The steps' helpers, in a namespace of their own: the library compiles its
// files in batches.
namespace auftraglib::open_item_steps {
namespace {

using namespace auftraglib::docfields;

constexpr DWORD kSourceDocuments = 5;  // posting source of order processing
constexpr int kOpArtPayment = 4;       // an incoming payment settles the item
constexpr int kModeBookOnto = 0, kModeWrite = 1;
constexpr char kSuffixCredit[] = ".S";

bool IsStorno(const tagWUXRECORD* d) { return (Long(d, k::ABFDocType) & flag::kStorno) != 0; }

bool FindItem(HWND window, const std::string& account, const std::string& number, ktfibu::OpoDetails* item)
{
    return GetOpo(window, account.c_str(), number.c_str(), item) != 0;
}

// The number of the open item a payment settles: the one the posting
// created for the document.
std::string ItemNumber(tagWUXRECORD* d, const auftraglib::OpChoice& choice)
{
    return choice.number.empty() ? auftraglib::DocumentOpenItemReference(d) : choice.number;
}

// The period the document posting books into: the document date's, or
// the first period still open when that lies later.
PERIODE PostingPeriod(const BuchDocContext& c)
{
    const tagKDATE date = DateField(c.document, k::ABFDocDatum);
    PERIODE period = 0;
    DateToPeriode(c.window, &date, &period);
    return c.firstPeriod > period ? c.firstPeriod : period;
}

// ------------------------------------------------ the dialog "OpVergabe"

class OpVergabeDialog : public CDlg {
public:
    OpVergabeDialog(HWND mainWindow, std::string account, std::string text, std::string preset)
        : mainWindow_(mainWindow), account_(std::move(account)), text_(std::move(text)), preset_(std::move(preset))
    {
    }

    int OnInitDialog() override
    {
        SetItemValue(t::itOpvText, QVT_TEXT, text_.c_str());
        SetItemValue(t::itOpvNummer, QVT_TEXT, preset_.c_str());
        const LONG on = 1;
        SetItemValue(t::itOpvAlt, QVT_LONG, &on);
        SetItemValue(t::itOpvKonditionen, QVT_LONG, &on);
        showChoice(false);
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p && (p->nItemID == t::itOpvNeu || p->nItemID == t::itOpvAlt)) showChoice(checked(t::itOpvNeu));
        return 0;
    }

    // A new number must be given and must not name another item of the
    // customer; the dialog then stays open with the number as typed.
    int OnOk() override
    {
        newItem_ = checked(t::itOpvNeu);
        changeTerms_ = checked(t::itOpvKonditionen);
        if (!newItem_) return 0;
        char buffer[64] = "";
        GetItemValue(t::itOpvNummer, QVT_TEXT, buffer, sizeof buffer);
        number_ = buffer;
        number_.erase(number_.find_last_not_of(' ') + 1);
        if (number_.empty()) {
            DLLMsgBox(auftraglib::Instance(), kInfo, m_hWnd, t::sOpNummerFehlt);
            return 1;
        }
        if (FindItem(mainWindow_, account_, number_, nullptr)) {
            DLLMsgBox(auftraglib::Instance(), kInfo, m_hWnd, t::sOpNummerVergeben, number_.c_str());
            return 1;
        }
        return 0;
    }

    bool newItem() const { return newItem_; }
    bool changeTerms() const { return changeTerms_; }
    const std::string& number() const { return number_; }

private:
    bool checked(WORD item)
    {
        LONG on = 0;
        GetItemValue(item, QVT_LONG, &on);
        return on != 0;
    }
    // A new item asks for its number; the terms are those of the item kept.
    void showChoice(bool newItem)
    {
        ShowItem(t::itOpvNummerText, newItem);
        ShowItem(t::itOpvNummer, newItem);
        ShowItem(t::itOpvKonditionen, !newItem);
    }

    HWND mainWindow_;
    std::string account_, text_, preset_;
    std::string number_;
    bool newItem_ = false, changeTerms_ = false;
};

// ------------------------------------------------ the open item's data

// What every open item of the document carries (the amounts negated for a
// credit note or cancellation).
struct ItemData {
    std::string reference;  // ABFDocOPRefNr
    Currency amount, commission;
    std::string representative;  // only with a commission
    LONG terms = 0;
    int days[3] = {};
    tagCY rates[2] = {};
    LONG collection = 0;
    DWORD flags = 0;
    std::string card;  // masked
    PERIODE validThru = 0;

    void clearTerms()
    {
        terms = 0;
        std::fill(std::begin(days), std::end(days), 0);
        std::fill(std::begin(rates), std::end(rates), tagCY{});
    }
};

// The collection procedure and its flags: a document settled at once is
// collected by card for the share paid by card, else not at all; any other
// document by its own procedure.
bool CollectionOf(const BuchDocContext& c, ItemData* data)
{
    tagWUXRECORD* d = c.document;
    CInkasso procedures(c.window);
    if (Flag(d, k::ABFDocOPAusgleich)) {
        if (!c.collection) {
            DLLMsgBox(auftraglib::Instance(), kInfo, c.window, t::sKeineInkassodaten);
            return false;
        }
        data->collection = 0;
        data->flags = 0;
        if (qvx::MoneyField(c.collection, t::abIKZKartenBetrag) != Currency()) {
            LONG card = 0;
            if (!procedures.GetIdFromName(auftraglib::Text(t::sInkassoKreditkarte).c_str(), &card)) card = 0;
            data->collection = card;
            data->flags = INKASSO_MAHNWESEN | INKASSO_REFERENZ;
        }
        return true;
    }
    data->collection = Long(d, k::ABFDocInkasso);
    if (!procedures.GetInfo(data->collection, nullptr, &data->flags)) {
        DLLMsgBox(auftraglib::Instance(), kInfo, c.window, t::sInkassoartFehlt, static_cast<int>(data->collection));
        return false;
    }
    return true;
}

bool ItemDataOf(const BuchDocContext& c, ItemData* data)
{
    tagWUXRECORD* d = c.document;
    const bool storno = IsStorno(d);
    data->reference = Str(d, k::ABFDocOPRefNr);
    data->amount = qvx::MoneyField(d, k::ABFDocBuchSumme);
    data->commission = qvx::MoneyField(d, k::ABFDocProvision);
    if (storno) {
        data->amount = -data->amount;
        data->commission = -data->commission;
    }
    if (data->commission != Currency()) data->representative = Str(d, k::ABFDocVertreter);
    data->terms = Long(d, k::ABFDocZKD);
    const WORD days[] = {k::ABFDocSktTage1, k::ABFDocSktTage2, k::ABFDocSktTage3};
    for (int i = 0; i < 3; ++i) data->days[i] = static_cast<int>(Long(d, days[i]));
    data->rates[0] = qvx::MoneyField(d, k::ABFDocSktSatz1).Cy();
    data->rates[1] = qvx::MoneyField(d, k::ABFDocSktSatz2).Cy();
    data->card = auftraglib::MaskCardNumber(Str(d, k::ABFDocKredKte));
    data->validThru = qvx::FieldValue<PERIODE>(d, k::ABFDocKredDat);
    return CollectionOf(c, data);
}

// One open-item movement of the posting on the customer account.
bool AddItem(const BuchDocContext& c, int mode, const std::string& number, const ItemData& data, bool withCommission)
{
    const tagCY amount = data.amount.Cy();
    const tagCY commission = data.commission.Cy();
    const char* representative = data.representative.empty() ? nullptr : data.representative.c_str();
    return BuchungAddOp(c.handle, mode, number.c_str(), data.reference.c_str(), &amount, nullptr, 0,
                        static_cast<int>(data.terms), data.days, data.rates, representative,
                        withCommission ? &commission : nullptr, static_cast<int>(data.collection), &data.flags,
                        data.card.c_str(), &data.validThru, 0, 0, 0, nullptr, nullptr, nullptr) != 0;
}

// Books the amount onto an existing item and leaves its data.
bool BookOnto(const BuchDocContext& c, const std::string& number, const Currency& amount)
{
    const tagCY value = amount.Cy();
    return BuchungAddOp(c.handle, kModeBookOnto, number.c_str(), nullptr, &value, nullptr, 0, 0, nullptr, nullptr,
                        nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr) != 0;
}

// An invoice books onto the item of its entry number only when the user
// kept it with its terms; otherwise it writes the item's data (a new item,
// or the kept one rewritten with the document's terms).
int InvoiceMode(const auftraglib::OpChoice& choice)
{
    return choice.existed && choice.bookExisting && !choice.changeTerms ? kModeBookOnto : kModeWrite;
}

// ------------------------------------------------ instalments

using auftraglib::Instalment;

std::vector<Instalment> InstalmentsOf(const BuchDocContext& c)
{
    return auftraglib::ReadInstalments(c.installments, Long(c.document, k::ABFDocId));
}

std::string InstalmentNumber(const std::string& number, int n)
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%02d", n);
    return number + suffix;
}

// Days from the document date to the due date; 0 for a due date before it.
int NetDays(const tagKDATE& from, const tagKDATE& due)
{
    const long days = static_cast<long>(DateToJulian(&due)) - static_cast<long>(DateToJulian(&from));
    return days > 0 ? static_cast<int>(days) : 0;
}

// One item per instalment, numbered ".01", ".02", ... in due-date order,
// each due the instalment's days after the document date, without
// discount rates and commission.
bool BookInvoiceInstalments(const BuchDocContext& c, const auftraglib::OpChoice& choice, ItemData data,
                            const std::vector<Instalment>& rows)
{
    const tagKDATE date = DateField(c.document, k::ABFDocDatum);
    const std::string number = ItemNumber(c.document, choice);
    data.rates[0] = data.rates[1] = tagCY{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string item = InstalmentNumber(number, static_cast<int>(i) + 1);
        data.amount = rows[i].amount;
        data.days[2] = NetDays(date, rows[i].due);
        // An instalment kept with its terms is booked onto only where it
        // exists; else it is written.
        int mode = InvoiceMode(choice);
        if (mode == kModeBookOnto && !FindItem(c.window, InvoiceAccount(c.document), item, nullptr)) mode = kModeWrite;
        if (!AddItem(c, mode, item, data, false)) return false;
    }
    return true;
}

// The instalment items of the invoice a credit note refers to, in number
// order: those whose number begins with the reference and ends with the
// next instalment counter.
std::vector<ktfibu::OpoItem> InstalmentItems(HWND window, const std::string& account, const std::string& reference)
{
    std::vector<ktfibu::OpoItem> items;
    HOPOREAD cursor = nullptr;
    if (!OpoReadOpen(window, account.c_str(), &cursor)) return items;
    ktfibu::OpoItem item;
    for (int ok = OpoReadFirst(cursor, &item); ok; ok = OpoReadNext(cursor, &item))
        if (item.nummer.compare(0, 7, reference) == 0 && item.nummer.find('.') != std::string::npos) items.push_back(item);
    OpoReadClose(cursor);
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.nummer < b.nummer; });
    std::vector<ktfibu::OpoItem> ordered;
    int counter = 1;
    for (const auto& i : items)
        if (std::atoi(i.nummer.c_str() + i.nummer.rfind('.') + 1) == counter) {
            ordered.push_back(i);
            ++counter;
        }
    return ordered;
}

// A credit note on an invoice paid in instalments lowers the unpaid
// instalments in order until the credit is used up. When one of them
// carries a payment, or the credit finds no instalment to lower (or more
// than they hold), the credit (or what is left of it) becomes an item of
// its own, "<invoice>.S", so that the open items always match the posting.
bool BookCreditOnInstalments(const BuchDocContext& c, ItemData data)
{
    const std::string reference = auftraglib::DocumentOpenItemReference(c.document);
    Currency left = -data.amount;
    std::vector<std::pair<std::string, Currency>> shares;
    for (const auto& item : InstalmentItems(c.window, InvoiceAccount(c.document), reference)) {
        if (item.brutto != item.rest) {
            shares.clear();
            left = -data.amount;
            break;
        }
        const Currency share = std::min(item.brutto, left);
        shares.emplace_back(item.nummer, share);
        left -= share;
        if (left == Currency()) break;
    }
    for (const auto& [number, share] : shares)
        if (!BookOnto(c, number, -share)) return false;
    if (left == Currency()) return true;
    data.amount = -left;
    return AddItem(c, kModeWrite, reference + kSuffixCredit, data, false);
}

// A credit note lowers the open item of its invoice while nothing is paid
// on it; on a paid or partly paid invoice it becomes an item of its own,
// "<invoice>.S", without terms.
bool BookCredit(const BuchDocContext& c, ItemData data)
{
    std::string number = auftraglib::DocumentOpenItemReference(c.document);
    ktfibu::OpoDetails invoice;
    if (FindItem(c.window, InvoiceAccount(c.document), number, &invoice)) {
        if (invoice.brutto == invoice.rest) return AddItem(c, kModeBookOnto, number, data, true);
        number += kSuffixCredit;
    }
    data.clearTerms();
    return AddItem(c, kModeWrite, number, data, true);
}

// ------------------------------------------------ payments

// The cash sale's hand-over row for the cash book of the cash account; a
// failure is only a warning: the posting stands.
void HandCashToCashBook(const BuchDocContext& c, DWORD posting, PERIODE period, const std::string& voucher,
                        const std::string& text, const Currency& amount, LONG currency)
{
    tagWUXRECORD* d = c.document;
    qvx::RecordPtr row = auftraglib::OpenCashHandover(c.window, kOpenReadWrite);
    bool stored = false;
    if (row) {
        tagWUXRECORD* r = row.get();
        ClearRecord(r);
        SetFieldValue(r, k::AbfKbBelegNr, voucher.c_str());
        const tagKDATE date = DateField(d, k::ABFDocDatum);
        SetFieldValue(r, k::AbfKbBelegDate, &date);
        SetFieldValue(r, k::AbfKbBuchText, text.c_str());
        qvx::SetMoneyField(r, k::AbfKbEinnahme, amount);
        SetFieldValue(r, k::AbfKbTmpSachKto, InvoiceAccount(d).c_str());
        SetFieldValue(r, k::AbfKbTmpSachKtoBez, Str(d, k::ABFDocKundeKurzbez).c_str());
        SetFieldValue(r, k::AbfKbTmpBuchNr, &posting);
        SetFieldValue(r, k::AbfKbTmpBuchPer, &period);
        qvx::SetLongField(r, k::AbfKbBelegWaehrung, currency);
        qvx::SetLongField(r, k::AbfKbBuchungGeloescht, 0);
        stored = dbStore(r, k::AbfKbSort) != 0;
    }
    if (!stored) DLLMsgBox(auftraglib::Instance(), kInfo, c.window, t::sKassenbuchNichtAktualisiert);
}

// The cash account of the currency: the euro's own where the constants
// name one, else the company's cash account.
std::string CashAccount(tagWUXRECORD* constants, int currency)
{
    char iso[ktutils::kWaehrungCodeSize] = "";
    KtGetISOWaehrungCode(currency, iso);
    const std::string euro = Str(constants, k::FKAbfKassenKontoEUR);
    if (std::string(iso) == "EUR" && !euro.empty()) return euro;
    return Str(constants, k::FKAbfKassenKonto);
}

// One payment posting from the cash or cheque account against the customer
// that settles the document's open item; its number, 0 on failure.
DWORD PostPayment(const BuchDocContext& c, PERIODE period, const std::string& voucher, const std::string& item,
                  const std::string& text, const std::string& account, const Currency& amount, int currency)
{
    DWORD number = 0;
    const tagKDATE date = DateField(c.document, k::ABFDocDatum);
    return BuchungWriteSingleSatz(c.handle, &number, kSourceDocuments, period, voucher.c_str(), date, text.c_str(),
                                  nullptr, account.c_str(), InvoiceAccount(c.document).c_str(), amount.Cy(), '-', '-',
                                  0, nullptr, kOpArtPayment, item.c_str(), nullptr, nullptr, 0, nullptr, nullptr,
                                  nullptr, 0, currency);
}

// The web-shop order's direct debit of the open item, for the payment run.
// A company without the table skips it.
bool StoreDirectDebit(const BuchDocContext& c, DWORD posting, const std::string& item)
{
    tagWUXRECORD* d = c.document;
    qvx::RecordPtr table(dbCreateOpenRecord(c.window, nullptr, "*WebShopBankeinzug", kOpenReadWrite));
    if (!table) return true;
    tagWUXRECORD* r = table.get();
    ClearRecord(r);
    SetFieldValue(r, k::WSBankKdNr, Str(d, k::ABFDocKundenNr).c_str());
    SetFieldValue(r, k::WSBankOpNr, item.c_str());
    const bool exists = dbKeyFind(r, k::WSBankKdOpNr) != 0;
    SetFieldValue(r, k::WSBankBLZ, Str(d, k::ABFDocBLZ).c_str());
    SetFieldValue(r, k::WSBankKtrNr, Str(d, k::ABFDocKtrNr).c_str());
    SetFieldValue(r, k::WSBankName, Str(d, k::ABFDocBankName).c_str());
    qvx::SetLongField(r, k::WSBankBuchNr, static_cast<LONG>(posting));
    return (exists ? dbUpdate(r, k::WSBankKdOpNr) : dbStore(r, k::WSBankKdOpNr)) != 0;
}

// Cash (what was given less the change, in the cash currency) and cheque
// of a document settled at once, each a posting of its own that settles
// the open item; the cash also goes to the cash book. A card share posts
// nothing: its open item stays for the card company's payment.
bool PostImmediatePayments(const BuchDocContext& c, const auftraglib::OpChoice& choice)
{
    tagWUXRECORD* d = c.document;
    tagWUXRECORD* paid = c.collection;
    if (!paid) {
        DLLMsgBox(auftraglib::Instance(), kInfo, c.window, t::sKeineInkassodaten);
        return false;
    }
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(c.window, &constants, FALSE) || !constants) {
        DLLMsgBox(auftraglib::Instance(), kInfo, c.window, t::sKonstantenFehlen);
        return false;
    }
    const PERIODE period = PostingPeriod(c);
    const std::string voucher = auftraglib::DocumentOpenItemReference(d);
    const std::string item = ItemNumber(d, choice);
    const int documentCurrency = static_cast<int>(Long(d, k::ABFDocWaehrungIdx));

    const int cashCurrency = static_cast<int>(Long(paid, t::abIKZBarWaehrung));
    Currency cash = qvx::MoneyField(paid, t::abIKZKassenBetrag);
    cash += auftraglib::CollectionConverted(qvx::MoneyField(paid, t::abIKZRestBetrag), documentCurrency, cashCurrency);
    if (cash != Currency()) {
        const std::string account = CashAccount(constants, cashCurrency);
        if (account.empty()) {
            DLLMsgBox(auftraglib::Instance(), kInfo, c.window, t::sKassenkontoFehlt);
            return false;
        }
        const std::string text = auftraglib::Text(t::sSofortigeZahlungBar);
        const DWORD number = PostPayment(c, period, voucher, item, text, account, cash, cashCurrency);
        if (!number) return false;
        qvx::SetLongField(d, k::ABFDocBuchNrBar, static_cast<LONG>(number));
        HandCashToCashBook(c, number, period, voucher, text, cash, cashCurrency);
    }

    const Currency cheque = qvx::MoneyField(paid, t::abIKZScheckBetrag);
    if (cheque != Currency()) {
        const std::string account = Str(constants, k::FKAbfScheckKonto);
        if (account.empty()) {
            DLLMsgBox(auftraglib::Instance(), kInfo, c.window, t::sScheckkontoFehlt);
            return false;
        }
        const DWORD number = PostPayment(c, period, voucher, item, auftraglib::Text(t::sSofortigeZahlungScheck),
                                         account, cheque, static_cast<int>(Long(paid, t::abIKZScheckWaehrung)));
        if (!number) return false;
        qvx::SetLongField(d, k::ABFDocBuchNrScheck, static_cast<LONG>(number));
    }
    return true;
}

}  // namespace
}  // namespace auftraglib::open_item_steps

namespace auftraglib {

std::string DocumentOpenItemReference(tagWUXRECORD* document)
{
    using namespace open_item_steps;
    using namespace docfields;
    if (IsStorno(document)) {
        const std::string invoice = Str(document, k::ABFDocRechnungNr);
        if (!invoice.empty()) return invoice;
    }
    return Str(document, k::ABFDocErfNr);
}

bool ChooseOpenItemNumber(const BuchDocContext& context, OpChoice* choice)
{
    using namespace open_item_steps;
    using namespace docfields;
    tagWUXRECORD* d = context.document;
    *choice = OpChoice{};
    choice->number = DocumentOpenItemReference(d);
    if (IsStorno(d)) return true;
    const std::string account = InvoiceAccount(d);
    ktfibu::OpoDetails existing;
    if (!FindItem(context.window, account, choice->number, &existing)) return true;
    choice->existed = true;
    choice->bookExisting = true;

    char due[16] = "", date[16] = "";
    DateToStr(&existing.faelligDatum, due);
    const tagKDATE documentDate = DateField(d, k::ABFDocDatum);
    DateToStr(&documentDate, date);
    const std::string shown(date);
    const std::string preset = choice->number + "." + (shown.size() >= 2 ? shown.substr(shown.size() - 2) : shown);
    const std::string text = ktutils::FormatText(Instance(), t::sOpExistiert, choice->number.c_str(), due);

    OpVergabeDialog dialog(context.window, account, text, preset);
    // Without the dialog the existing item is booked with its terms.
    if (!dialog.Open(context.window, Instance(), "OpVergabe")) return true;
    if (dialog.Run() != 1) return false;
    if (dialog.newItem()) {
        choice->number = dialog.number();
        choice->bookExisting = false;
    } else {
        choice->changeTerms = dialog.changeTerms();
    }
    return true;
}

bool BookDocumentOpenItem(const BuchDocContext& context, const OpChoice& choice)
{
    using namespace open_item_steps;
    using namespace docfields;
    ItemData data;
    if (!ItemDataOf(context, &data)) return false;
    tagWUXRECORD* d = context.document;
    const bool storno = IsStorno(d);
    if (Flag(d, k::ABFDocTeilzahlung)) {
        if (storno) return BookCreditOnInstalments(context, data);
        // An invoice flagged for instalments but without any keeps one item.
        const std::vector<Instalment> rows = InstalmentsOf(context);
        if (!rows.empty()) return BookInvoiceInstalments(context, choice, data, rows);
    }
    if (storno) return BookCredit(context, data);
    return AddItem(context, InvoiceMode(choice), ItemNumber(d, choice), data, true);
}

bool BookImmediatePayments(const BuchDocContext& context, DWORD postingNumber, const OpChoice& choice)
{
    using namespace open_item_steps;
    using namespace docfields;
    tagWUXRECORD* d = context.document;
    if (!Flag(d, k::ABFDocTeilzahlung) && Flag(d, k::ABFDocWebShop) && !Str(d, k::ABFDocBLZ).empty() &&
        !StoreDirectDebit(context, postingNumber, ItemNumber(d, choice)))
        return false;
    if (!Flag(d, k::ABFDocOPAusgleich)) return true;
    return PostImmediatePayments(context, choice);
}

}  // namespace auftraglib
