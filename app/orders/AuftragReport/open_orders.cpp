/*
 * Selects the orders still open, works out what remains to be delivered and invoiced, and turns
 * the result into a printed list or a chart. The dialog collects the ranges, sort and currency,
 * and both outputs get their rows from SelectOpenOrders, which converts the amounts and joins the
 * delivery statistics. Customer groups are found by comparing neighbouring rows, so both outputs
 * depend on the query returning the rows in customer order. The list works with net values, the
 * chart with totals.
 */
#include "AuftragReport/open_orders.h"

#include <cstdio>
#include <map>
#include <strings.h>

#include "AuftragReport/queries.h"
#include "KtAbf2/document_kinds.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/AuftragReport.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport {

namespace r = ids::AuftragReport;
namespace flag = ktabf2::doc_flag;

namespace open_order_list {

constexpr int kOrderRecord = 5031;
constexpr char kForm[] = "Offene Aufträge";
// Band numbers of the form: bind() and block() pass them on as they are, so they have to match the
// form.
enum {
    kKopfKunde = 1,
    kKopfNummer = 2,
    kZeileNummer = 3,
    kKundenKopf = 4,
    kZeileKunde = 5,
    kKundenSumme = 6,
    kFuss = 7,
    kLetzterFuss = 8
};

// Case is ignored, so neighbouring orders of "k100" and "K100" share one subtotal and one chart
// point.
bool SameCustomer(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// The three values of an order or a customer.
struct Values {
    Currency value, toDeliver, toInvoice;
    void add(const Values& v)
    {
        value += v.value;
        toDeliver += v.toDeliver;
        toInvoice += v.toInvoice;
    }
};
// With a value of 1000, 400 delivered and 100 invoiced this gives 1000, 600 and 900.
Values ValuesOf(const OpenOrder& o, const Currency& value) { return {value, o.toDeliver(value), o.toInvoice(value)}; }

void SetValues(tagWUXRECORD* r, const Values& v)
{
    qvx::SetMoneyField(r, r::OfAuftragswert, v.value);
    qvx::SetMoneyField(r, r::OfAuftragRwgeliefert, v.toDeliver);
    qvx::SetMoneyField(r, r::OfAuftragRwRechnung, v.toInvoice);
}

void Fill(tagWUXRECORD* r, const OpenOrder& o)
{
    SetFieldValue(r, r::OfAuftragNr, o.number.c_str());
    if (o.date.year) SetFieldValue(r, r::OfAuftragDatum, &o.date);
    SetFieldValue(r, r::OfAuftragKunde, o.customer.c_str());
    SetFieldValue(r, r::OfAuftragKurzbez, o.shortName.c_str());
    SetFieldValue(r, r::OfAuftragVertreter, o.representative.c_str());
    SetValues(r, ValuesOf(o, o.net));
}

}  // namespace open_order_list

Currency OpenOrder::toInvoice(const Currency& value) const
{
    using namespace open_order_list;
    Currency rest = value - invoiced;
    const Currency deliver = toDeliver(value);
    // Over-delivery makes deliver negative, and subtracting it adds the excess: a value of 1000
    // with 1200 delivered and 300 invoiced leaves 700 + 200 = 900 to invoice.
    if (deliver < Currency()) rest -= deliver;
    return rest;
}

std::vector<OpenOrder> SelectOpenOrders(HWND mainWindow, const OpenOrderSelection& s)
{
    using namespace open_order_list;
    struct Delivered {
        Currency delivered, invoiced;
    };
    // Read in full before the orders, so that an order below finds its sums by its id without a
    // query of its own.
    std::map<LONG, Delivered> statistics;
    dbEachRowSQL(mainWindow, sql::kAuftragsStatistik, {}, [&](const qvx::DbRow& row) {
        statistics[LONG(row.integer(0))] = {Money(row, 1), Money(row, 2)};
        return true;
    });
    const int currency = StatisticsCurrency(mainWindow);
    std::vector<OpenOrder> orders;
    const bool byCustomer = s.sort == OpenOrderSort::kCustomer;
    dbEachRowSQL(mainWindow, byCustomer ? sql::kOffeneAuftraegeNachKunde : sql::kOffeneAuftraegeNachNummer, {},
                 [&](const qvx::DbRow& row) {
                     const LONG type = LONG(row.integer(1));
                     // The type is a set of bits: a document that carries both the order and the
                     // invoice bit is passed over.
                     if (!(type & flag::kAuftrag) || (type & flag::kRechnung)) return true;
                     OpenOrder o;
                     o.customer = row.text(5);
                     o.representative = row.text(7);
                     if (!s.customers.contains(o.customer) || !s.representatives.contains(o.representative))
                         return true;
                     o.number = row.text(2);
                     if (o.number.empty()) o.number = row.text(3);
                     o.date = row.date(4);
                     o.shortName = row.text(6);
                     o.net = Money(row, 8);
                     o.total = Money(row, 9);
                     const int documentCurrency = int(row.integer(10));
                     // With a negative statistics currency the amounts stay in the document's
                     // currency.
                     if (currency >= 0) {
                         o.net.Convert(documentCurrency, currency);
                         o.total.Convert(documentCurrency, currency);
                     }
                     // An order without statistics keeps zero sums, so its whole value counts as
                     // still to be delivered and invoiced.
                     if (const auto it = statistics.find(LONG(row.integer(0))); it != statistics.end()) {
                         o.delivered = it->second.delivered;
                         o.invoiced = it->second.invoiced;
                     }
                     orders.push_back(std::move(o));
                     return true;
                 });
    return orders;
}

// The form is opened at the first order, so an empty selection leaves it unopened and finish()
// answers kNoData. One record serves the heads, lines and subtotals, another the footers; a band
// shows whatever was written to its record last.
Result PrintOpenOrders(HWND mainWindow, const OpenOrderSelection& s)
{
    using namespace open_order_list;
    ListPrint print(mainWindow, Text(r::sOffeneAuftraege), kForm, s.currency);
    qvx::RecordPtr row(CreateRecord(mainWindow, Instance(), kOrderRecord));
    qvx::RecordPtr totals(CreateRecord(mainWindow, Instance(), kOrderRecord));
    if (!row || !totals) return Result::kFailed;
    const bool byCustomer = s.sort == OpenOrderSort::kCustomer;
    Values customer, grand;
    std::string previous;
    bool customerHead = true;
    // Has to run before Fill() takes the next order: until then the record still holds the
    // customer that the subtotal belongs to. Clearing the sums here starts the next customer at
    // zero.
    const auto customerTotal = [&] {
        SetValues(row.get(), customer);
        customer = {};
        return print.block(kKundenSumme);
    };
    for (const OpenOrder& o : SelectOpenOrders(mainWindow, s)) {
        if (!print.opened()) {
            const std::string title = Text(byCustomer ? r::sKundennummer : r::sErfassungsnummer);
            if (!print.open(title.c_str())) break;
            const int head = byCustomer ? kKopfKunde : kKopfNummer;
            print.bind(SETFIRSTHEADER, head, row.get());
            print.bind(SETHEADER, head, row.get());
            if (byCustomer)
                for (int block : {kKundenKopf, kZeileKunde, kKundenSumme}) print.bind(SETBLOCK, block, row.get());
            else
                print.bind(SETBLOCK, kZeileNummer, row.get());
            print.bind(SETFOOTER, kFuss, totals.get());
            print.bind(SETLASTFOOTER, kLetzterFuss, totals.get());
            SetSysFieldFirma(mainWindow, print.form());
            if (!print.header()) break;
        }
        if (byCustomer && !SameCustomer(o.customer, previous)) {
            if (!previous.empty() && !customerTotal()) break;
            previous = o.customer;
            customerHead = true;
        }
        const Values v = ValuesOf(o, o.net);
        customer.add(v);
        grand.add(v);
        // Filled before the customer head, which is printed from the same record.
        Fill(row.get(), o);
        if (byCustomer && customerHead && !print.block(kKundenKopf)) break;
        customerHead = false;
        if (!print.block(byCustomer ? kZeileKunde : kZeileNummer)) break;
        // Written after the line is out, so a footer printed while the line is being output does
        // not yet count it.
        qvx::SetMoneyField(totals.get(), r::OfSumAuftragswert, grand.value);
        qvx::SetMoneyField(totals.get(), r::OfAuftrSumRwgeliefert, grand.toDeliver);
        qvx::SetMoneyField(totals.get(), r::OfAuftragSumRwRechnung, grand.toInvoice);
    }
    // A loop left early by a failed step comes here too; ListPrint keeps the failure, so the
    // closing bands cannot turn it into output.
    if (print.opened()) {
        if (byCustomer && !previous.empty()) customerTotal();
        print.footer();
    }
    return print.finish();
}

std::string OpenOrdersChartTitle(const OpenOrderSelection& s)
{
    using namespace open_order_list;
    // An open side is filled with the lowest or highest value, so a lower bound alone still reads
    // as a full range. The buffer holds the formatted lower part, cut at 63 characters; the upper
    // bound is appended outside it.
    const auto bounds = [](const TextRange& range, const char* first, const char* last) -> std::string {
        if (range.from.empty() && range.to.empty()) return {};
        char text[64];
        std::snprintf(text, sizeof text, Text(r::sVonBis).c_str(), range.from.empty() ? first : range.from.c_str());
        return text + (range.to.empty() ? std::string(last) : range.to);
    };
    std::string range = bounds(s.customers, kFirstCustomer, kLastCustomer);
    if (range.empty()) range = bounds(s.representatives, kFirstRepresentative, kLastRepresentative);
    return Text(r::sOffeneAuftraegeGrafik) + (range.empty() ? Text(r::sAlle) : range);
}

Result ChartOpenOrders(HWND mainWindow, const OpenOrderSelection& s)
{
    using namespace open_order_list;
    const bool byCustomer = s.sort == OpenOrderSort::kCustomer;
    Chart chart(mainWindow, s.currency);
    // Three series, in the order in which add() passes the values: order value, to deliver, to
    // invoice.
    if (!chart.init(3, Text(r::sOffeneReihen).c_str(), OpenOrdersChartTitle(s), byCustomer ? r::sKunden : r::sAuftrag,
                    r::sWertAchse))
        return Result::kFailed;
    Values sums;
    std::string previous;
    const auto add = [&](const Values& v, const std::string& label) {
        return chart.add({v.value, v.toDeliver, v.toInvoice}, label);
    };
    for (const OpenOrder& o : SelectOpenOrders(mainWindow, s)) {
        const Values v = ValuesOf(o, o.total);
        if (!byCustomer) {
            if (!add(v, o.number)) break;
            continue;
        }
        // The point of a customer is added when the next customer appears, and the last one after
        // the loop. Orders of 100 and 50 for one customer and 30 for another give points of 150
        // and 30.
        if (!previous.empty() && !SameCustomer(o.customer, previous)) {
            if (!add(sums, previous)) break;
            sums = {};
        }
        previous = o.customer;
        sums.add(v);
    }
    if (byCustomer && !previous.empty()) add(sums, previous);
    return chart.show();
}

namespace open_order_list {

class OpenOrdersDialog : public ReportDialog {
public:
    explicit OpenOrdersDialog(HWND mainWindow) : ReportDialog(mainWindow, "PrintOfAuftrag") {}

protected:
    void prepare() override
    {
        // The entries have to follow the numbering of OpenOrderSort, since selection() casts the
        // choice to it.
        fillChoices(item::kSortierung, r::sOfSortierungen);
        DlgItemSetFocus(m_hWnd, item::kSortierung);
    }
    Result print() override { return PrintOpenOrders(mainWindow(), selection()); }
    Result chart() override { return ChartOpenOrders(mainWindow(), selection()); }

private:
    OpenOrderSelection selection()
    {
        OpenOrderSelection s;
        s.customers = range(item::kKundeVon, item::kKundeBis);
        s.representatives = range(item::kVertreterVon, item::kVertreterBis);
        s.sort = OpenOrderSort(choice(item::kSortierung));
        s.currency = currency();
        return s;
    }
};

}  // namespace open_order_list

LONG OffeneAuftraege(HWND mainWindow)
{
    using namespace open_order_list;
    return OpenOrdersDialog(mainWindow).run();
}

}  // namespace auftragreport
