/*
 * Builds the turnover list and the chart of the sales representatives from the same prepared
 * statistics rows. StatisticsRows reads the period and names the articles,
 * SelectRepresentativeSales filters and sorts the rows, and the print and the chart each walk the
 * result once, watching for a change of code. Both walks depend on that sort order: they total
 * only neighbouring rows, so a representative scattered over the rows would get several totals.
 * The dialog turns its fields into a selection and hands it to either walk.
 */
#include "AuftragReport/representative_sales.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "AuftragReport/queries.h"
#include "KtAbf2/document_kinds.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/AuftragReport.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport {

namespace r = ids::AuftragReport;
namespace kind = ktabf2::doc_kind;

namespace representative_list {

constexpr int kLineRecord = 5032;
constexpr char kForm[] = "Vertreterumsatz";
enum { kKopf = 1, kZeile = 2, kGruppenSumme = 3, kKundenSumme = 4, kVertreterSumme = 5, kGesamt = 6, kFuss = 7 };

bool IsCredit(LONG visType) { return visType == kind::kGutschrift || visType == kind::kStornorechnung; }

// The order chains (by ABFDocAuftragId) whose first document is a credit
// note or cancellation invoice.
std::set<LONG> CreditChains(HWND mainWindow)
{
    std::set<LONG> credit, seen;
    dbEachRowSQL(mainWindow, sql::kAuftragsketten, {}, [&](const qvx::DbRow& row) {
        const LONG order = LONG(row.integer(0));
        // Only the first row met for an order decides, because insert reports true just once per
        // order, so the result depends on the row order of the query. Rows (7, invoice), (7,
        // credit note), (8, credit note) give {8}: order 7 contains a credit note but starts with
        // an invoice.
        if (seen.insert(order).second && IsCredit(LONG(row.integer(1)))) credit.insert(order);
        return true;
    });
    return credit;
}

// Empty for an empty number, without a query, and empty when no row matches.
std::string ShortName(HWND mainWindow, const std::string& number)
{
    std::string name;
    if (number.empty()) return name;
    dbEachRowSQL(mainWindow, sql::kKurzbezeichnung, {number}, [&](const qvx::DbRow& row) {
        name = row.text(0);
        return false;
    });
    return name;
}

// The gross profit and turnover of a group.
struct Sums {
    Currency profit, turnover;
    void add(const StatisticsLine& l)
    {
        profit += l.profit;
        turnover += l.turnover;
    }
};

}  // namespace representative_list

std::vector<StatisticsLine> StatisticsRows(HWND mainWindow, const DateRange& period, bool commissionReduces,
                                           const std::string& missing)
{
    using namespace representative_list;
    std::vector<StatisticsLine> rows;
    // Names by article number, so an article is looked up once however many rows it has; the text
    // for a missing article is kept the same way.
    std::map<std::string, std::string> names;
    // An open bound becomes 0 or INT32_MAX, so one statement with two day parameters serves
    // closed, half-open and unlimited periods.
    dbEachRowSQL(mainWindow, sql::kStatistikZeilen, {StatisticsDay(period.from, 0), StatisticsDay(period.to, INT32_MAX)},
                 [&](const qvx::DbRow& row) {
                     StatisticsLine l;
                     l.representative = row.text(0);
                     l.customer = row.text(1);
                     l.articleGroup = row.text(2);
                     l.article = row.text(3);
                     l.date = row.date(4);
                     l.order = row.text(5);
                     l.orderId = LONG(row.integer(6));
                     l.quantity = Money(row, 7);
                     l.turnover = Money(row, 8);
                     l.profit = Money(row, 9);
                     // A gross profit of 100,00 with a commission of 5,00 leaves 95,00 in the row,
                     // and the totals built on it are net of commission too.
                     if (commissionReduces) l.profit -= Money(row, 10);
                     rows.push_back(std::move(l));
                     return true;
                 });
    // The names are filled in after the query has ended, so no article look-up runs while its rows
    // are still being read.
    for (StatisticsLine& l : rows) {
        auto it = names.find(l.article);
        if (it == names.end())
            it = names.emplace(l.article, ArticleName(mainWindow, l.article).value_or(missing)).first;
        l.articleName = it->second;
    }
    return rows;
}

std::vector<StatisticsLine> SelectRepresentativeSales(HWND mainWindow, const RepresentativeSalesSelection& s)
{
    using namespace representative_list;
    std::vector<StatisticsLine> rows;
    // Rows without a representative need a test of their own, since open bounds would let the
    // empty code through.
    for (StatisticsLine& l : StatisticsRows(mainWindow, s.period, s.commissionReduces, Text(r::sArtikelFehlt)))
        if (!l.representative.empty() && s.representatives.contains(l.representative)) rows.push_back(std::move(l));
    std::stable_sort(rows.begin(), rows.end(), [](const StatisticsLine& a, const StatisticsLine& b) {
        // The days are held in named variables because std::tie binds references and takes no
        // temporaries.
        const DWORD da = DateToJulian(&a.date), db = DateToJulian(&b.date);
        return std::tie(a.representative, a.customer, a.articleGroup, da, a.article) <
               std::tie(b.representative, b.customer, b.articleGroup, db, b.article);
    });
    if (s.creditNotes) return rows;
    const std::set<LONG> credit = CreditChains(mainWindow);
    std::erase_if(rows, [&](const StatisticsLine& l) { return credit.count(l.orderId) != 0; });
    return rows;
}

Result PrintRepresentativeSales(HWND mainWindow, const RepresentativeSalesSelection& s)
{
    using namespace representative_list;
    ListPrint print(mainWindow, Text(r::sVertJob), kForm, s.currency);
    qvx::RecordPtr record(CreateRecord(mainWindow, Instance(), kLineRecord));
    if (!record) return Result::kFailed;
    tagWUXRECORD* rec = record.get();
    Sums group, customer, representative, grand;
    // Points into lines, which does not change during the loop, so the address stays valid; null
    // means that no line has been printed yet.
    const StatisticsLine* previous = nullptr;
    // A subtotal shows the code of the group it closes.
    const auto close = [&](WORD codeField, const std::string& code, Sums* sums, WORD profitField, WORD turnoverField,
                           int block) {
        // The line printed last may have left this field blank because its code repeated, so the
        // code is written again for the subtotal.
        SetFieldValue(rec, codeField, code.c_str());
        qvx::SetMoneyField(rec, profitField, sums->profit);
        qvx::SetMoneyField(rec, turnoverField, sums->turnover);
        *sums = {};
        return print.block(block);
    };
    const auto closeGroup = [&] {
        return close(r::UmsatzVertAGR, previous->articleGroup, &group, r::UmsatzVertArtGrSumErloes,
                     r::UmsatzVertArtGrSumUmsatz, kGruppenSumme);
    };
    const auto closeCustomer = [&] {
        return close(r::UmsatzVertKdNummer, previous->customer, &customer, r::UmsatzVertDebSumErloes,
                     r::UmsatzVertDebSumUmsatz, kKundenSumme);
    };
    const auto closeRepresentative = [&] {
        return close(r::UmsatzVertNummer, previous->representative, &representative, r::UmsatzVertSumErloes,
                     r::UmsatzVertSumUmsatz, kVertreterSumme);
    };
    const std::vector<StatisticsLine> lines = SelectRepresentativeSales(mainWindow, s);
    for (const StatisticsLine& l : lines) {
        // Opening waits for the first line, so an empty selection opens no form and finish()
        // reports kNoData. The blocks are bound before the header prints, as the header already
        // draws on the record.
        if (!print.opened()) {
            if (!print.open()) break;
            print.bind(SETFIRSTHEADER, kKopf, rec);
            print.bind(SETHEADER, kKopf, rec);
            print.bind(SETFOOTER, kFuss, rec);
            for (int block : {kZeile, kGruppenSumme, kKundenSumme, kVertreterSumme, kGesamt})
                print.bind(SETBLOCK, block, rec);
            SetSysFieldZeitraum(mainWindow, print.form(), s.period);
            if (!print.header()) break;
        }
        // A change of a level closes the levels below it as well.
        const bool newRepresentative = !previous || l.representative != previous->representative;
        // Each flag includes the one above it. If M000001 and M000002 both sold to D000005 in the
        // same article group, the customer and group codes do not change between their lines, yet
        // both subtotals must be closed there.
        const bool newCustomer = newRepresentative || l.customer != previous->customer;
        const bool newGroup = newCustomer || l.articleGroup != previous->articleGroup;
        if (previous) {
            // Closing runs from the inside out and before the new line is written or added, while
            // the sums still belong to the previous line.
            if (newGroup && !closeGroup()) break;
            if (newCustomer && !closeCustomer()) break;
            if (newRepresentative && !closeRepresentative()) break;
        }
        ClearRecord(rec);
        // A code appears only where it changes: a line that differs from the one before only in
        // its article group shows the group and leaves representative and customer blank.
        SetFieldValue(rec, r::UmsatzVertNummer, newRepresentative ? l.representative.c_str() : "");
        SetFieldValue(rec, r::UmsatzVertVertrKurzbez,
                      newRepresentative ? ShortName(mainWindow, l.representative).c_str() : "");
        SetFieldValue(rec, r::UmsatzVertKdNummer, newCustomer ? l.customer.c_str() : "");
        SetFieldValue(rec, r::UmsatzVertKdKurzbez, newCustomer ? ShortName(mainWindow, l.customer).c_str() : "");
        SetFieldValue(rec, r::UmsatzVertAGR, newGroup ? l.articleGroup.c_str() : "");
        SetFieldValue(rec, r::UmsatzVertArtNr, l.article.c_str());
        SetFieldValue(rec, r::UmsatzVertArtBez, l.articleName.c_str());
        SetFieldValue(rec, r::UmsatzVertRechNr, l.order.c_str());
        // A date with year 0 is not written; the field stays as ClearRecord left it.
        if (l.date.year) SetFieldValue(rec, r::UmsatzVertDatum, &l.date);
        qvx::SetMoneyField(rec, r::UmsatzVertMenge, l.quantity);
        qvx::SetMoneyField(rec, r::UmsatzVertRoherloes, l.profit);
        qvx::SetMoneyField(rec, r::UmsatzVertUmsatz, l.turnover);
        if (!print.block(kZeile)) break;
        // Each line goes into all four levels, since a subtotal resets only its own sums and grand
        // is not reset. Lines of 100,00 and 50,00 in two groups of one customer give two group
        // totals and a customer total of 150,00.
        for (Sums* sums : {&group, &customer, &representative, &grand}) sums->add(l);
        previous = &l;
    }
    // The loop closes a level only when the next line starts a new one, so the last group,
    // customer and representative are closed here.
    if (print.opened() && previous && closeGroup() && closeCustomer() && closeRepresentative()) {
        qvx::SetMoneyField(rec, r::UmsatzVertGesUmsErloes, grand.profit);
        qvx::SetMoneyField(rec, r::UmsatzVertGesUmsUmsatz, grand.turnover);
        print.block(kGesamt);
    }
    return print.finish();
}

Result ChartRepresentativeSales(HWND mainWindow, const RepresentativeSalesSelection& s)
{
    using namespace representative_list;
    Chart chart(mainWindow, s.currency);
    if (!chart.init(2, Text(r::sRoherloesUmsatz).c_str(), AppendZeitraum(Text(r::sVertListe), s.period),
                    r::sVertreterAchse, r::sUmsatzAchse))
        return Result::kFailed;
    Sums sums;
    std::string previous;
    bool any = false;
    for (const StatisticsLine& l : SelectRepresentativeSales(mainWindow, s)) {
        // A point is due when the representative changes; any keeps the first row from adding one
        // for the empty start value.
        if (any && l.representative != previous) {
            if (!chart.add({sums.profit, sums.turnover}, previous)) break;
            sums = {};
        }
        previous = l.representative;
        any = true;
        sums.add(l);
    }
    // The last representative has no successor to trigger its point.
    if (any) chart.add({sums.profit, sums.turnover}, previous);
    return chart.show();
}

namespace representative_list {

class RepresentativeSalesDialog : public ReportDialog {
public:
    explicit RepresentativeSalesDialog(HWND mainWindow)
        : ReportDialog(mainWindow, "PrintUmsatzVert", kVertreterUmsatzGedruckt)
    {
    }

protected:
    void prepare() override
    {
        CheckButton(item::kCheck1, TRUE);
        CheckButton(item::kCheck2, TRUE);
        DlgItemSetFocus(m_hWnd, item::kWaehrung);
    }
    Result print() override { return PrintRepresentativeSales(mainWindow(), selection()); }
    Result chart() override { return ChartRepresentativeSales(mainWindow(), selection()); }

private:
    // Reads the fields anew for each run, because the dialog stays open and the user may change
    // them between a print and a chart.
    RepresentativeSalesSelection selection()
    {
        RepresentativeSalesSelection s;
        s.representatives = range(item::kVertreterVon, item::kVertreterBis);
        s.period = period();
        s.commissionReduces = checked(item::kCheck1);
        s.creditNotes = checked(item::kCheck2);
        s.currency = currency();
        return s;
    }
};

}  // namespace representative_list

LONG VertreterUmsatzListe(HWND mainWindow)
{
    using namespace representative_list;
    return RepresentativeSalesDialog(mainWindow).run();
}

}  // namespace auftragreport
