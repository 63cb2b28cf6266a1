/*
 * Lists customers with their turnover in a period, on paper or as a chart. SelectCustomerSales
 * does the reading for both outputs: it first collects the turnover per customer number, then goes
 * through the accounts and keeps those found in that map, so a listed customer needs an entry in
 * both. PrintCustomerSales passes the sorted rows through one record to which the form's blocks
 * are bound, while ChartCustomerSales turns them into bars. The dialog builds the same selection
 * from its items for either output.
 */
#include "AuftragReport/customer_sales.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <strings.h>

#include "AuftragReport/queries.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/AuftragReport.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport {

namespace r = ids::AuftragReport;

namespace customer_list {

constexpr int kCustomerRecord = 5030;
constexpr char kForm[] = "Kundenumsatzliste";
constexpr LONG kCustomerKind = 'D';

// The blocks of a sort order: first header, header, line, footer, last footer.
struct Blocks {
    int firstHeader, header, line, footer, lastFooter;
};
// Turnover and postal code have header, line and last footer blocks of their own. Number and short
// name share the default set, and the plain footer is 12 except for postal code.
Blocks BlocksOf(CustomerSort sort)
{
    switch (sort) {
    case CustomerSort::kTurnover: return {3, 4, 8, 12, 11};
    case CustomerSort::kPostalCode: return {5, 6, 9, 15, 14};
    default: return {1, 2, 7, 12, 10};
    }
}

// Upper and lower case count as equal. Customers with the same short name follow by number, so
// their order is fixed.
bool ByShortName(const CustomerSales& a, const CustomerSales& b)
{
    const int c = strcasecmp(a.shortName.c_str(), b.shortName.c_str());
    return c != 0 ? c < 0 : a.number < b.number;
}

// The record is reused for each customer, so it is cleared first. That also wipes the running
// total, which the caller therefore has to set after this call.
void Fill(tagWUXRECORD* r, const CustomerSales& c)
{
    ClearRecord(r);
    SetFieldValue(r, r::UmsatzKdNummer, c.number.c_str());
    SetFieldValue(r, r::UmsatzKdBezeichnung, c.shortName.c_str());
    SetFieldValue(r, r::UmsatzKdPLZ, c.postalCode.c_str());
    SetFieldValue(r, r::UmsatzKdOrt, c.town.c_str());
    SetFieldValue(r, r::UmsatzKdBPLZ, c.letterPostalCode.c_str());
    SetFieldValue(r, r::UmsatzKdBOrt, c.letterTown.c_str());
    SetFieldValue(r, r::UmsatzKdVertreter, c.representative.c_str());
    SetFieldValue(r, r::UmsatzKdAbwRegEmpf, c.invoiceRecipient.c_str());
    qvx::SetMoneyField(r, r::UmsatzKdKreditlimit, c.creditLimit);
    qvx::SetLongField(r, r::UmsatzKdSteuerschl, c.taxKey);
    // A customer without a last sale has year 0; the field then stays as ClearRecord left it
    // instead of receiving a zero date.
    if (c.lastSale.year) SetFieldValue(r, r::UmsatzKdLetzterVerk, &c.lastSale);
    qvx::SetMoneyField(r, r::UmsatzKdUmsatz, c.turnover);
    qvx::SetLongField(r, r::UmsatzKdgruppe, c.group);
    qvx::SetLongField(r, r::UmsatzKdPrGruppe, c.priceGroup);
    qvx::SetMoneyField(r, r::UmsatzKdRabatt, c.discount);
}

}  // namespace customer_list

std::vector<CustomerSales> SelectCustomerSales(HWND mainWindow, const CustomerSalesSelection& s)
{
    using namespace customer_list;
    const std::string from = s.customers.from.empty() ? kFirstCustomer : s.customers.from;
    const std::string to = s.customers.to.empty() ? kLastCustomer : s.customers.to;
    std::map<std::string, Currency, std::less<>> turnover;
    dbEachRowSQL(mainWindow, sql::kKundenUmsaetze, {from, to, StatisticsDay(s.period.from, 0), StatisticsDay(s.period.to, INT32_MAX)},
                 [&](const qvx::DbRow& row) {
                     turnover[std::string(row.text(0))] = Money(row, 1);
                     return true;
                 });
    std::vector<CustomerSales> list;
    // Without turnover no account could be listed, so the second query is spared.
    if (turnover.empty()) return list;
    const int statistics = StatisticsCurrency(mainWindow);
    // The rows of this query set the initial order of the list. An account without an entry in the
    // map is skipped, and returning true goes on to the next row.
    dbEachRowSQL(mainWindow, sql::kKundenKonten, {kCustomerKind, from, to}, [&](const qvx::DbRow& row) {
        const auto sales = turnover.find(row.text(0));
        if (sales == turnover.end()) return true;
        CustomerSales c;
        c.number = sales->first;
        c.shortName = row.text(1);
        c.postalCode = row.text(2);
        c.town = row.text(3);
        c.letterPostalCode = row.text(4);
        c.letterTown = row.text(5);
        c.representative = row.text(6);
        c.invoiceRecipient = row.text(7);
        c.creditLimit = Money(row, 8);
        // Column 9 holds the currency of the credit limit. When the statistics currency is not
        // known (negative), the limit stays in its own currency.
        if (statistics >= 0) c.creditLimit.Convert(int(row.integer(9)), statistics);
        c.taxKey = LONG(row.integer(10));
        c.lastSale = row.date(11);
        c.group = LONG(row.integer(12));
        c.priceGroup = LONG(row.integer(13));
        c.discount = Money(row, 14);
        c.turnover = sales->second;
        list.push_back(std::move(c));
        return true;
    });
    // The stable sorts leave customers with equal keys in the order the query delivered them.
    // Sorting by number does nothing here and so relies on the ORDER of that query.
    switch (s.sort) {
    case CustomerSort::kShortName: std::stable_sort(list.begin(), list.end(), ByShortName); break;
    case CustomerSort::kTurnover:
        // Largest turnover first; a negative turnover comes after zero.
        std::stable_sort(list.begin(), list.end(),
                         [](const CustomerSales& a, const CustomerSales& b) { return a.turnover > b.turnover; });
        break;
    case CustomerSort::kPostalCode:
        std::stable_sort(list.begin(), list.end(), [](const CustomerSales& a, const CustomerSales& b) {
            // The key is the postal code of the letter address, not postalCode, and it is compared
            // as text: "10115" comes before "9020".
            return a.letterPostalCode < b.letterPostalCode;
        });
        break;
    case CustomerSort::kNumber: break;
    }
    return list;
}

Result PrintCustomerSales(HWND mainWindow, const CustomerSalesSelection& s)
{
    using namespace customer_list;
    ListPrint print(mainWindow, Text(r::sKdJob), kForm, s.currency);
    qvx::RecordPtr record(CreateRecord(mainWindow, Instance(), kCustomerRecord));
    if (!record) return Result::kFailed;
    const Blocks blocks = BlocksOf(s.sort);
    Currency total;
    for (const CustomerSales& c : SelectCustomerSales(mainWindow, s)) {
        // The form is opened with the first customer, so an empty selection opens none and goes
        // straight to finish. The blocks are bound before the header is printed, and all of them
        // to the same record, so whatever Fill writes there is what each of them shows.
        if (!print.opened()) {
            if (!print.open()) break;
            print.bind(SETFIRSTHEADER, blocks.firstHeader, record.get());
            print.bind(SETHEADER, blocks.header, record.get());
            print.bind(SETFOOTER, blocks.footer, record.get());
            print.bind(SETLASTFOOTER, blocks.lastFooter, record.get());
            print.bind(SETBLOCK, blocks.line, record.get());
            SetSysFieldZeitraum(mainWindow, print.form(), s.period);
            if (!print.header()) break;
        }
        Fill(record.get(), c);
        total += c.turnover;
        // The total includes the customer of this line: with turnovers of 100 and 250, the second
        // line carries 350. It must follow Fill, which clears the field.
        qvx::SetMoneyField(record.get(), r::UmsatzKdGesamtUmsatz, total);
        if (!print.block(blocks.line)) break;
    }
    // Reached after a break as well, even one before the first line. Setting the total here gives
    // the footer a value in that case too, namely zero.
    if (print.opened()) {
        qvx::SetMoneyField(record.get(), r::UmsatzKdGesamtUmsatz, total);
        print.footer();
    }
    // The outcome comes from the print object alone, whether the loop ran through, broke off or
    // had no customer.
    return print.finish();
}

Result ChartCustomerSales(HWND mainWindow, const CustomerSalesSelection& s)
{
    using namespace customer_list;
    Chart chart(mainWindow, s.currency);
    if (!chart.init(1, nullptr, AppendZeitraum(Text(r::sKdListe), s.period), r::sKunden, r::sUmsatzAchse))
        return Result::kFailed;
    // The caller's selection is constant, so a copy takes the changed order. Short name and postal
    // code fall back to number order because the bars are labelled with the customer number.
    CustomerSalesSelection inOrder = s;
    if (inOrder.sort != CustomerSort::kTurnover) inOrder.sort = CustomerSort::kNumber;
    for (const CustomerSales& c : SelectCustomerSales(mainWindow, inOrder))
        if (!chart.add({c.turnover}, c.number)) break;
    return chart.show();
}

namespace customer_list {

// Print and chart each read the items afresh through selection(), so both work with what the
// dialog shows at that moment.
class CustomerSalesDialog : public ReportDialog {
public:
    explicit CustomerSalesDialog(HWND mainWindow) : ReportDialog(mainWindow, "PrintUmsatzKd", kKdUmsatzGedruckt) {}

protected:
    void prepare() override
    {
        fillChoices(item::kSortierung, r::sKdSortierungen);
        DlgItemSetFocus(m_hWnd, item::kSortierung);
    }
    Result print() override { return PrintCustomerSales(mainWindow(), selection()); }
    Result chart() override { return ChartCustomerSales(mainWindow(), selection()); }

private:
    CustomerSalesSelection selection()
    {
        CustomerSalesSelection s;
        s.customers = range(item::kKundeVon, item::kKundeBis);
        s.period = period();
        // The position in the list is cast directly, so the texts of sKdSortierungen must keep the
        // order of CustomerSort: position 2 is turnover.
        s.sort = CustomerSort(choice(item::kSortierung));
        s.currency = currency();
        return s;
    }
};

}  // namespace customer_list

LONG KundenUmsatzListe(HWND mainWindow)
{
    using namespace customer_list;
    return CustomerSalesDialog(mainWindow).run();
}

}  // namespace auftragreport
