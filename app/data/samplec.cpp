// samplec: builds the sample company "beispiel.ktr" that the first start
// offers as "Beispiel-Mandant öffnen": a small trading firm made from the
// shipped SKR 03 by the company set-up, with a year of postings through the
// posting engine and the company's business transactions: customers and
// suppliers, invoices, payments with discount, a dunning run on the items
// left overdue and the first half-year closed; then the order processing of
// December: articles, a quotation turned into an order, two orders delivered
// and invoiced through the document engine, the invoices numbered and posted
// to the ledger. Every date lies in one fixed fiscal year, and the work of
// each day is done with that day as today, so the content is the same on
// every build.
//
//   samplec PROGRAM WORK OUTPUT
//
// PROGRAM: the folder of the program (its STAMM folder holds the charts);
// WORK: a scratch data folder of the build; OUTPUT: the company file made.
// Exits 1 with the reason on standard error when a step fails.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "AuftragLib/document_posting.h"
#include "AuftragLib/invoice_number.h"
#include "KtAbf/article_record.h"
#include "KtAbf2/copy_conversion.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtFibu/closing/period_closing.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/dunning_run.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/booking_types.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain1/collection.h"
#include "KtMain1/dunning_levels.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "host/frame.h"
#include "host/startup.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/settingsfile.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
namespace k = ids::KtrWin;

namespace {

constexpr WORD kYear = 2025;
constexpr char kChart[] = "SKR03 für Personengesellschaften und Einzelunternehmen";
constexpr char kRevenue[] = "S840000";   // Erlöse 19 % USt
constexpr char kPurchase[] = "S340000";  // Wareneingang 19 % Vorsteuer
constexpr char kBank[] = "S120000";
// The business transactions of the company template.
constexpr LONG kPaymentIn = 2001, kPaymentOut = 2002, kPurchaseInvoice = 2005, kSalesInvoice = 2007;

struct Person {
    const char* number;
    char kind;
    const char* shortName;
    const char* name;
    const char* street;
    const char* postcode;
    const char* city;
};
constexpr Person kPersons[] = {
    {"D000001", 'D', "BAUER", "Bauer Haustechnik GmbH", "Lindenstraße 12", "80331", "München"},
    {"D000002", 'D', "KELLER", "Keller & Söhne OHG", "Am Markt 3", "90402", "Nürnberg"},
    {"D000003", 'D', "WAGNER", "Wagner Büroservice", "Bahnhofstraße 45", "86150", "Augsburg"},
    {"K000001", 'K', "GROSSHANDEL", "Süd-Großhandel AG", "Industriestraße 7", "85748", "Garching"},
    {"K000002", 'K', "LOGISTIK", "Spedition Huber KG", "Hafenweg 2", "93047", "Regensburg"},
};

// One invoice of the year and, unless it stays open, its payment with the
// discount of the terms (2 % within ten days).
struct Invoice {
    const char* person;
    const char* number;
    BYTE month;
    BYTE day;
    int net;        // in whole euros
    int paidAfter;  // days until the payment, 0: not paid
};
constexpr Invoice kInvoices[] = {
    {"K000001", "ER-2501", 1, 8, 4200, 7},   {"D000001", "AR-2501", 1, 15, 2350, 8},
    {"D000002", "AR-2502", 1, 27, 1180, 9},  {"K000002", "ER-2502", 2, 3, 380, 6},
    {"D000003", "AR-2503", 2, 12, 760, 5},   {"K000001", "ER-2503", 3, 5, 5100, 9},
    {"D000001", "AR-2504", 3, 18, 3420, 7},  {"D000002", "AR-2505", 4, 9, 1590, 10},
    {"K000001", "ER-2504", 5, 6, 3900, 8},   {"D000003", "AR-2506", 5, 21, 940, 6},
    {"D000001", "AR-2507", 6, 11, 2780, 9},  {"K000002", "ER-2505", 7, 2, 420, 5},
    {"D000002", "AR-2508", 7, 16, 2010, 8},  {"K000001", "ER-2506", 8, 7, 4600, 10},
    {"D000003", "AR-2509", 9, 10, 1230, 7},  {"D000001", "AR-2510", 10, 14, 3080, 9},
    {"K000001", "ER-2507", 10, 20, 2800, 6}, {"D000002", "AR-2511", 10, 28, 1470, 0},
    {"D000003", "AR-2512", 11, 4, 860, 0},   {"D000001", "AR-2513", 11, 25, 2240, 0},
};
// The dunning run on the items overdue at its key date.
constexpr tagKDATE kDunningDate{10, 12, kYear};
// The company file as the work folder holds it.
constexpr char kWorkFile[] = "Beispielmandant.ktr";
// The half-year closed.
constexpr LONG kClosedThrough = 6;

// The articles of December's orders: list price in cents, tax kind (1: the
// standard rate, 2: the reduced one).
struct Article {
    const char* number;
    const char* name;
    int cents;
    LONG taxKind;
};
constexpr Article kArticles[] = {
    {"HZ-VENTIL", "Heizkörperventil DN 15", 2490, 1},
    {"HZ-THERMO", "Thermostatkopf", 1850, 1},
    {"PF-22", "Pressfitting 22 mm", 320, 1},
    {"FB-SHK", "Fachbuch Sanitär und Heizung", 3980, 2},
};
// December's orders: one made from a quotation with a price granted in it,
// one ordered directly; each delivered, then invoiced.
constexpr char kQuotedCustomer[] = "D000001", kOrderingCustomer[] = "D000002";
constexpr tagKDATE kQuoted{17, 11, kYear}, kOrdered[2]{{1, 12, kYear}, {3, 12, kYear}},
    kDelivered[2]{{11, 12, kYear}, {12, 12, kYear}}, kInvoiced[2]{{15, 12, kYear}, {16, 12, kYear}};

// The step and the messages shown on the way, which tell why it failed.
[[noreturn]] void fail(const std::string& step)
{
    std::string text = step;
    for (const qvx::ScriptedResponder::Shown& box : qvx::HeadlessMessages().shown()) text += "\n  " + box.plain;
    throw std::runtime_error(text);
}

void require(bool ok, const std::string& step)
{
    if (!ok) fail(step + " fehlgeschlagen");
}

void storePerson(HWND window, const Person& p)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sPersKto", ktutils::kOpenReadWrite));
    require(r != nullptr, "Personenkonten");
    const LONG group = 1, country = 49, discountDays = 10, netDays = 30;
    const tagCY discountRate = Currency(2).Cy();
    SetFieldValue(r.get(), k::PersKtoNummer, p.number);
    SetFieldValue(r.get(), k::PersKtoArt, &p.kind);
    SetFieldValue(r.get(), k::PersKtoKurzbez, p.shortName);
    SetFieldValue(r.get(), k::PersKtoName1, p.name);
    SetFieldValue(r.get(), k::PersKtoStrasse, p.street);
    SetFieldValue(r.get(), k::PersKtoLaendercode, &country);
    SetFieldValue(r.get(), k::PersKtoLandPlz, p.postcode);
    SetFieldValue(r.get(), k::PersKtoOrt, p.city);
    SetFieldValue(r.get(), k::PersKtoGruppe, &group);
    SetFieldValue(r.get(), k::PersKtoSktTage1, &discountDays);
    SetFieldValue(r.get(), k::PersKtoSktSatz1, &discountRate);
    SetFieldValue(r.get(), k::PersKtoSktTage3, &netDays);
    // Documents for the person are kept in the company's currency, as the
    // person dialog proposes.
    LONG currency = 0;
    require(FibuGetInfo(window, 0, ktutils::kInfoLedgerCurrency, &currency) != 0, "Währung des Mandanten");
    SetFieldValue(r.get(), k::PersKtoDefWaehrungIdx, &currency);
    // Customers get dunning letters (mark 1) when their items are overdue.
    const LONG dunningMark = p.kind == 'D' ? 1 : 0;
    SetFieldValue(r.get(), k::PersKtoMahnkz, &dunningMark);
    require(dbStore(r.get(), k::PersKtoNummer) != 0, std::string("Personenkonto ") + p.number);
}

// What a posting takes from its business transaction.
struct Transaction {
    LONG opArt = 0;
    char taxKind = '-';
    char taxSide = '-';
};

Transaction transaction(HWND window, LONG number)
{
    Transaction t;
    require(GetBuchArt(window, number, &t.opArt, &t.taxKind, &t.taxSide, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr) == 1,
            "Geschäftsvorfall " + std::to_string(number));
    if (t.taxSide == 0) t.taxSide = '-';
    return t;
}

class Postings {
public:
    explicit Postings(HWND window) : window_(window)
    {
        require(BuchungOpen(window, ktfibu::kBuchAutoSteuer, &handle_) != 0, "Buchungsautomat");
    }
    ~Postings()
    {
        if (handle_) BuchungClose(handle_, 0);
    }

    void invoice(const Invoice& i)
    {
        const bool sale = i.person[0] == 'D';
        const Transaction t = transaction(window_, sale ? kSalesInvoice : kPurchaseInvoice);
        const char* account = sale ? kRevenue : kPurchase;
        LONG key = 0;
        require(GetKontoInfo(window_, account, kYear, nullptr, nullptr, nullptr, nullptr, &key, nullptr, TRUE) == 1,
                std::string("Steuerschlüssel von ") + account);
        const tagKDATE date{i.day, i.month, kYear};
        Currency rate;
        require((sale ? GetUStSatz : GetVStSatz)(window_, key, &date, &rate) == 1, "Steuersatz");
        const Currency net(i.net);
        Currency tax = net * rate / Currency(100);
        tax.Round(2, 0);
        post(sale ? i.person : account, sale ? account : i.person, net, t, key, &tax, i.number, nullptr, date,
             sale ? "Warenverkauf" : "Wareneinkauf", &kInkassoRechnungFlags);
    }

    void payment(const Invoice& i, const Currency& gross)
    {
        const bool sale = i.person[0] == 'D';
        const Transaction t = transaction(window_, sale ? kPaymentIn : kPaymentOut);
        const tagKDATE invoiced{i.day, i.month, kYear};
        tagKDATE date{};
        JulianToDate(&date, DateToJulian(&invoiced) + static_cast<DWORD>(i.paidAfter));
        Currency discount = gross * Currency(2) / Currency(100);
        discount.Round(2, 0);
        const std::string text = std::string("Zahlung ") + i.number;
        post(sale ? kBank : i.person, sale ? i.person : kBank, gross - discount, t, 0, nullptr, i.number, &discount,
             date, text.c_str(), nullptr);
    }

    void commit()
    {
        std::string error;
        BuchungGetError(handle_, &error);
        BUCHHANDLE h = handle_;
        handle_ = nullptr;
        require(BuchungClose(h, 1) != 0, "Buchungen speichern: " + error);
    }

private:
    void post(const char* debit, const char* credit, const Currency& amount, const Transaction& t, int key,
              const Currency* tax, const char* item, const Currency* discount, tagKDATE date, const char* text,
              const DWORD* collectionFlags)
    {
        DWORD number = 0;
        if (!BuchungWriteSingleSatz(handle_, &number, 1, MakePeriode(date.month, kYear), item, date, text, nullptr,
                                    debit, credit, amount.Cy(), t.taxKind, t.taxSide, key, tax ? &tax->Cy() : nullptr,
                                    t.opArt, item, discount ? &discount->Cy() : nullptr, nullptr, 0, collectionFlags,
                                    nullptr, nullptr, 0, -1)) {
            std::string error;
            BuchungGetError(handle_, &error);
            fail(std::string("Buchung ") + item + ": " + error);
        }
    }

    HWND window_;
    BUCHHANDLE handle_ = nullptr;
};

Currency cents(int c) { return Currency(c / 100, c % 100 * 100); }

void storeArticle(HWND window, const Article& a)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sArtikel", ktutils::kOpenReadWrite));
    require(r != nullptr, "Artikel");
    ClearRecord(r.get());
    ArtInitRecord(window, r.get());
    SetFieldValue(r.get(), k::ArtNr, a.number);
    SetFieldValue(r.get(), k::ArtName1, a.name);
    SetFieldValue(r.get(), k::ArtME, "Stck");
    qvx::SetLongField(r.get(), k::ArtUstSatz, a.taxKind);
    const tagCY price = cents(a.cents).Cy();
    SetVectorFieldValue(r.get(), k::ArtVkPreis, 0, &price);
    require(dbStore(r.get(), k::ArtNr) != 0, std::string("Artikel ") + a.number);
}

// An article line of a stored document: its position, article, quantity
// and unit price.
struct Line {
    LONG position = 0;
    std::string article;
    Currency quantity, price;
};

// A document made through the document interface on its own records, on
// its date as today.
class Document {
public:
    Document(HWND window, LONG kind, LONG orderId, const std::string& customer, const tagKDATE& date)
        : document_(CreateRecord(window, nullptr, "*ABFDok")), position_(CreateRecord(window, nullptr, "*ABFPos"))
    {
        qvx::setFixedNow(&date);
        require(document_ && position_ &&
                    ABFDocCreate(window, document_.get(), position_.get(), kind, orderId, customer.c_str(), &date, 1,
                                 &handle_) != 0,
                "Vorgang für " + customer);
    }
    // Reached with a handle only after a failure.
    ~Document() { ABFDocAbort(handle_); }

    LONG currency() const { return qvx::LongField(document_.get(), k::ABFDocWaehrungIdx); }
    // A new article position; with a price other than zero at that unit
    // price, else at the article's.
    void add(const std::string& article, const Currency& quantity, const Currency& price = Currency())
    {
        LONG id = 0;
        position(0, article, quantity, &id);
        if (price == Currency()) return;
        const tagCY unit = price.Cy();
        require(ABFDocUpdatePosition2(handle_, id, quantity.Cy(), 0, &unit, nullptr) != 0, "Preis " + article);
    }
    // The order's position taken over as it stands.
    void takeOver(const Line& line) { position(line.position, line.article, line.quantity, nullptr); }
    // Calculated, numbered and stored; its id.
    LONG commit()
    {
        ABFDocHandle* h = handle_;
        handle_ = nullptr;
        LONG id = 0;
        require(ABFDocCommitEx(h, nullptr, FALSE, &id, nullptr) != 0, "Vorgang speichern");
        return id;
    }

private:
    void position(LONG orderPosition, const std::string& article, const Currency& quantity, LONG* id)
    {
        tagCY q = quantity.Cy();
        require(ABFDocAddPosition(handle_, orderPosition, ktabf2::pos_type::kNormal, nullptr, article.c_str(), nullptr,
                                  nullptr, &q, 0, id) != 0,
                "Position " + article);
    }

    qvx::RecordPtr document_, position_;
    ABFDocHandle* handle_ = nullptr;
};

// The customer and article lines of a stored document in display order;
// with `to` (a currency index) the prices as ConvertCopy carries them into
// a document kept in that currency.
struct Stored {
    std::string customer;
    std::vector<Line> lines;
};
Stored readDocument(HWND window, LONG id, const LONG* to)
{
    qvx::RecordPtr document(CreateRecord(window, nullptr, "*ABFDok")),
        position(CreateRecord(window, nullptr, "*ABFPos"));
    require(document && position, "Vorgangstabellen");
    qvx::SetLongField(document.get(), k::ABFDocId, id);
    ABFDocHandle* h = nullptr;
    require(ABFDocOpen(window, document.get(), position.get(), 0, &h) != 0, "Vorgang " + std::to_string(id));
    Stored stored{qvx::TextField(document.get(), k::ABFDocKundenNr), {}};
    const LONG from = qvx::LongField(document.get(), k::ABFDocWaehrungIdx);
    bool converted = true;
    while (converted && ABFDocGetPosition(h)) {
        tagWUXRECORD* p = position.get();
        if (to) converted = ConvertCopy(p, from, *to) != 0;
        stored.lines.push_back({qvx::LongField(p, k::ABFPosId), qvx::TextField(p, k::ABFPosArtNr),
                                qvx::MoneyField(p, k::ABFPosMenge), qvx::MoneyField(p, k::ABFPosEPreis)});
    }
    ABFDocClose(h);
    require(converted, "Preise umrechnen");
    return stored;
}

// The quotation accepted: an order of its lines at the quoted prices.
LONG orderFromQuotation(HWND window, LONG quotation, const tagKDATE& date)
{
    Document order(window, ktabf2::doc_kind::kAuftrag, 0, kQuotedCustomer, date);
    const LONG currency = order.currency();
    const Stored quoted = readDocument(window, quotation, &currency);
    for (const Line& line : quoted.lines) order.add(line.article, line.quantity, line.price);
    return order.commit();
}

// A delivery note or invoice of every position of the order.
LONG fromOrder(HWND window, LONG kind, LONG orderId, const tagKDATE& date)
{
    const Stored order = readDocument(window, orderId, nullptr);
    Document d(window, kind, orderId, order.customer, date);
    for (const Line& line : order.lines) d.takeOver(line);
    return d.commit();
}

// The invoice numbered and posted to the ledger with its open item, as its
// final print does.
void postInvoice(HWND window, LONG id)
{
    qvx::RecordPtr d = ktabf2::OpenDocuments(window, ktutils::kOpenReadWrite);
    require(d && ktabf2::FindDocument(d.get(), id), "Rechnung " + std::to_string(id));
    require(SetRechnungNr(window, d.get()) == 1, "Rechnungsnummer");
    const std::string number = qvx::TextField(d.get(), k::ABFDocErfNr);
    require(BuchSingleDoc(window, d.get(), nullptr) == 1, "Rechnung " + number + " buchen");
    require(ktabf2::UpdateDocument(window, d.get()) == ktabf2::DocWrite::kOk, "Rechnung " + number + " speichern");
}

// December's order processing, each step on its day.
void orderProcessing(HWND window)
{
    for (const Article& a : kArticles) storeArticle(window, a);
    LONG orders[2] = {};
    {
        Document quotation(window, ktabf2::doc_kind::kAngebot, 0, kQuotedCustomer, kQuoted);
        quotation.add("HZ-VENTIL", Currency(10));
        quotation.add("HZ-THERMO", Currency(10), cents(1690));
        orders[0] = orderFromQuotation(window, quotation.commit(), kOrdered[0]);
    }
    {
        Document order(window, ktabf2::doc_kind::kAuftrag, 0, kOrderingCustomer, kOrdered[1]);
        order.add("PF-22", Currency(40));
        order.add("FB-SHK", Currency(2));
        orders[1] = order.commit();
    }
    for (int i = 0; i < 2; ++i) fromOrder(window, ktabf2::doc_kind::kLieferschein, orders[i], kDelivered[i]);
    for (int i = 0; i < 2; ++i)
        postInvoice(window, fromOrder(window, ktabf2::doc_kind::kRechnung, orders[i], kInvoiced[i]));
    qvx::setFixedNow(nullptr);
}

void fill(HWND window)
{
    for (const Person& p : kPersons) storePerson(window, p);
    Postings postings(window);
    for (const Invoice& i : kInvoices) {
        postings.invoice(i);
        if (i.paidAfter) postings.payment(i, Currency(i.net) * Currency(119) / Currency(100));
    }
    postings.commit();
    require(FibuPeriodenabschluss(window, kYear, kClosedThrough, 0, 0, 0) == 1, "Periodenabschluss");
    require(ktmain1::EnsureMahnLevels(window), "Mahnstufen");
    require(FibuMahnListe(window, ktfibu::kMahnDruck, TRUE, FALSE, "", "", 1, 1, kDunningDate, kDunningDate, FALSE,
                          nullptr) == 1,
            "Mahnlauf");
    orderProcessing(window);
}

void build(const fs::path& program, const fs::path& work, const fs::path& output)
{
    fs::remove_all(work);
    fs::create_directories(work);
    qvx::SetSettingsPath((work / "settings.ini").string());
    qvx::HostFrame frame;
    frame.app_folder = program.string();
    const qvx::DataFolderResult folder = qvx::OpenDataFolder(frame, work.string());
    if (!folder.ok) fail(folder.error);
    const HWND window = frame.window();
    try {
        require(KtStart(window, TRUE, FALSE) != 0, "Teilnehmerkontext");
        CTlnInfo* info = nullptr;
        require(GetTlnInfo(window, &info) && info->SetTlnNr(1), "Anmeldung");
        // Not under the output's name: the data folder got the sample company
        // of an earlier build from the program's folder.
        const fs::path file = work / kWorkFile;
        require(ktutils::CreateCompanyFromChart(
                    window, {file.string(), "BEISPIEL", "Beispielhandel Schmidt e.K.", 49, kChart, kYear}),
                "Mandant aus dem Kontenrahmen");
        require(info->SetMandantDatei(file.string().c_str()) != 0, "Mandant öffnen");
        fill(window);
        KtStop(window, FALSE);
    } catch (...) {
        frame.closeAll();
        dbExit(window);
        throw;
    }
    // Closing folds the company's journal into its file.
    frame.closeAll();
    dbExit(window);
    const std::optional<std::string> bytes = qvx::ReadWholeFile((work / kWorkFile).string());
    if (!bytes || !qvx::WriteFileAtomically(output.string(), *bytes)) fail(output.string() + " nicht schreibbar");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "Aufruf: samplec PROGRAMMVERZEICHNIS ARBEITSVERZEICHNIS AUSGABE\n");
        return 2;
    }
    try {
        build(argv[1], argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "samplec: %s\n", e.what());
        return 1;
    }
    return 0;
}
