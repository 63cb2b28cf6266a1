/*
 * Sums the sales statistics per article group and prints them as a list with group, customer and
 * grand totals, or charts one point per group. Both outputs take the same path: RowsInRange
 * filters the rows by group and customer, SumUp drops those outside the period and merges the rest
 * into sorted lines, and a single pass over the lines detects where a group or customer ends. That
 * pass depends on the sort order of SumUp, because a group is closed as soon as the next line
 * differs. The dialog at the end turns its controls into the selection that both outputs receive.
 */
#include "AuftragReport/article_group_sales.h"

#include <map>
#include <memory>
#include <tuple>

#include "AuftragReport/queries.h"
#include "AuftragReport/representative_sales.h"
#include "KtMain1/order_combos.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/AuftragReport.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport {

namespace r = ids::AuftragReport;

namespace group_list {

constexpr int kLineRecord = 5032;
constexpr char kForm[] = "AGRUmsatzliste";
// Block numbers of the form, bound in PrintArticleGroupSales. Headers and the group total exist in
// two variants, with and without article lines. kKundenSumme also serves as the grand total when
// the list is not split by customer.
enum {
    kKopfArtikel = 1,
    kFolgekopfArtikel = 2,
    kKopfGruppen = 3,
    kFolgekopfGruppen = 4,
    kKundenKopf = 5,
    kArtikel = 6,
    kGruppeMitArtikeln = 7,
    kKundenSumme = 8,
    kGesamtMitKunden = 9,
    kGruppe = 10,
    kFuss = 11
};

struct Sums {
    Currency profit, turnover;
    void add(const ArticleGroupLine& l)
    {
        profit += l.profit;
        turnover += l.turnover;
    }
};

// The rows inside the group range (and, with the customer reference, the
// customer range), whatever their date.
std::vector<StatisticsLine> RowsInRange(HWND mainWindow, const ArticleGroupSalesSelection& s, bool customers)
{
    std::vector<StatisticsLine> rows;
    for (StatisticsLine& l : StatisticsRows(mainWindow, {}, s.commissionReduces, ""))
        if (s.groups.contains(l.articleGroup) && (!customers || s.customers.contains(l.customer)))
            rows.push_back(std::move(l));
    return rows;
}

// The map key of customer, group and article both merges the rows and fixes the output order.
// Without byCustomer the customer part stays empty, so sales of 50 and 30 of one article to two
// customers become one line of 80; with it they remain two lines.
std::vector<ArticleGroupLine> SumUp(const std::vector<StatisticsLine>& rows, const DateRange& period, bool byCustomer)
{
    std::map<std::tuple<std::string, std::string, std::string>, ArticleGroupLine> sums;
    for (const StatisticsLine& l : rows) {
        if (!period.contains(l.date)) continue;
        const std::string customer = byCustomer ? l.customer : std::string();
        ArticleGroupLine& line = sums[{customer, l.articleGroup, l.article}];
        line.customer = customer;
        line.group = l.articleGroup;
        line.article = l.article;
        line.articleName = l.articleName;
        line.quantity += l.quantity;
        line.profit += l.profit;
        line.turnover += l.turnover;
    }
    std::vector<ArticleGroupLine> lines;
    for (auto& [key, line] : sums) lines.push_back(std::move(line));
    return lines;
}

// Joins the first two columns of the first row found with a comma; returning false from the
// callback ends the query there. Without a row the name stays empty.
std::string CustomerName(HWND mainWindow, const std::string& number)
{
    std::string name;
    dbEachRowSQL(mainWindow, sql::kKundenName, {number}, [&](const qvx::DbRow& row) {
        name = std::string(row.text(0)) + ", " + std::string(row.text(1));
        return false;
    });
    return name;
}

}  // namespace group_list

std::vector<ArticleGroupLine> SelectArticleGroupSales(HWND mainWindow, const ArticleGroupSalesSelection& s)
{
    using namespace group_list;
    return SumUp(RowsInRange(mainWindow, s, s.customerReference), s.period, s.customerReference);
}

Result PrintArticleGroupSales(HWND mainWindow, const ArticleGroupSalesSelection& s)
{
    using namespace group_list;
    ListPrint print(mainWindow, Text(r::sAgrJob), kForm, s.currency);
    qvx::RecordPtr record(CreateRecord(mainWindow, Instance(), kLineRecord));
    if (!record) return Result::kFailed;
    const std::vector<StatisticsLine> rows = RowsInRange(mainWindow, s, s.customerReference);
    // This tests the rows before the period is applied. If there are rows in range but none of
    // them falls in the period, the form is still opened and shows its headers and the grand
    // total.
    if (rows.empty()) return print.finish();
    tagWUXRECORD* rec = record.get();
    if (!print.open()) return print.finish();
    print.bind(SETFIRSTHEADER, s.articleLines ? kKopfArtikel : kKopfGruppen, rec);
    print.bind(SETHEADER, s.articleLines ? kFolgekopfArtikel : kFolgekopfGruppen, rec);
    print.bind(SETFOOTER, kFuss, rec);
    for (int block : {kKundenKopf, kArtikel, kGruppeMitArtikeln, kKundenSumme, kGesamtMitKunden, kGruppe})
        print.bind(SETBLOCK, block, rec);
    SetSysFieldZeitraum(mainWindow, print.form(), s.period);
    if (!print.header()) return print.finish();

    Sums group, customer, grand;
    // Points into lines, which is not changed during the loop, so the pointer stays valid until
    // the last group is closed.
    const ArticleGroupLine* previous = nullptr;
    // Prints one total and resets its sums, so the next group or customer starts afresh. The
    // result is that of the block, which lets the callers stop when printing fails.
    const auto totals = [&](Sums* sums, WORD profitField, WORD turnoverField, int block) {
        qvx::SetMoneyField(rec, profitField, sums->profit);
        qvx::SetMoneyField(rec, turnoverField, sums->turnover);
        *sums = {};
        return print.block(block);
    };
    // Runs when the next line has already been reached, so the group name comes from previous, not
    // from the current line.
    const auto closeGroup = [&] {
        SetFieldValue(rec, r::UmsatzVertAGR, previous->group.c_str());
        return totals(&group, r::UmsatzVertArtGrSumErloes, r::UmsatzVertArtGrSumUmsatz,
                      s.articleLines ? kGruppeMitArtikeln : kGruppe);
    };
    // Without the customer reference there is nothing to print and the result is true, so the
    // callers carry on as after a printed total.
    const auto closeCustomer = [&] {
        return !s.customerReference ||
               totals(&customer, r::UmsatzVertGesUmsErloes, r::UmsatzVertGesUmsUmsatz, kKundenSumme);
    };
    const std::vector<ArticleGroupLine> lines = SumUp(rows, s.period, s.customerReference);
    for (const ArticleGroupLine& l : lines) {
        // A new customer forces a new group. If customer 1 ends with group 10 and customer 2
        // begins with group 10, the group total is still printed between them. Groups are closed
        // before customers, so the inner total comes first.
        const bool newCustomer = !previous || l.customer != previous->customer;
        const bool newGroup = newCustomer || l.group != previous->group;
        if (previous && newGroup && !closeGroup()) break;
        if (previous && newCustomer && !closeCustomer()) break;
        if (newCustomer && s.customerReference) {
            SetFieldValue(rec, r::UmsatzVertKdNummer, l.customer.c_str());
            SetFieldValue(rec, r::UmsatzVertKdName, CustomerName(mainWindow, l.customer).c_str());
            if (!print.block(kKundenKopf)) break;
        }
        SetFieldValue(rec, r::UmsatzVertAGR, l.group.c_str());
        // Without article lines nothing is printed here; the line only enters the sums, and the
        // group appears once through closeGroup.
        if (s.articleLines) {
            SetFieldValue(rec, r::UmsatzVertArtNr, l.article.c_str());
            SetFieldValue(rec, r::UmsatzVertArtBez, l.articleName.c_str());
            qvx::SetMoneyField(rec, r::UmsatzVertMenge, l.quantity);
            qvx::SetMoneyField(rec, r::UmsatzVertRoherloes, l.profit);
            qvx::SetMoneyField(rec, r::UmsatzVertUmsatz, l.turnover);
            if (!print.block(kArtikel)) break;
        }
        group.add(l);
        customer.add(l);
        grand.add(l);
        previous = &l;
    }
    // The last group and customer have no following line to close them, so it happens here. The
    // grand total uses the same record fields as the customer total, which is why it must come
    // after closeCustomer; only the block number tells them apart.
    if (!previous || (closeGroup() && closeCustomer()))
        totals(&grand, r::UmsatzVertGesUmsErloes, r::UmsatzVertGesUmsUmsatz,
               s.customerReference ? kGesamtMitKunden : kKundenSumme);
    return print.finish();
}

Result ChartArticleGroupSales(HWND mainWindow, const ArticleGroupSalesSelection& s)
{
    using namespace group_list;
    Chart chart(mainWindow, s.currency);
    if (!chart.init(2, Text(r::sRoherloesUmsatz).c_str(), AppendZeitraum(Text(r::sAgrGrafik), s.period),
                    r::sArtikelgruppen, r::sUmsatzAchse))
        return Result::kFailed;
    Sums sums;
    const ArticleGroupLine* previous = nullptr;
    // Passing false twice ignores the customer range and merges the customers, whatever the
    // selection says about the customer reference.
    const std::vector<ArticleGroupLine> lines = SumUp(RowsInRange(mainWindow, s, false), s.period, false);
    for (const ArticleGroupLine& l : lines) {
        // Adds up neighbouring article lines until the group changes. Turnovers of 5 and 7 in
        // group 10 followed by 3 in group 20 give the points 12 and 3; the last one is added after
        // the loop.
        if (previous && l.group != previous->group) {
            if (!chart.add({sums.profit, sums.turnover}, previous->group)) break;
            sums = {};
        }
        sums.add(l);
        previous = &l;
    }
    if (previous) chart.add({sums.profit, sums.turnover}, previous->group);
    return chart.show();
}

namespace group_list {

class ArticleGroupSalesDialog : public ReportDialog {
public:
    explicit ArticleGroupSalesDialog(HWND mainWindow) : ReportDialog(mainWindow, "PrintUmsatzAGR")
    {
        for (auto& combo : groups_) combo.Init(mainWindow);
    }

protected:
    void prepare() override
    {
        tagKDATE from{}, today{};
        GetCurDate(&today);
        // The period is preset from 1 January of the current year to today.
        from = {1, 1, today.year};
        SetItemValue(item::kDatumVon, QVT_DATE, &from);
        SetItemValue(item::kDatumBis, QVT_DATE, &today);
        for (int i = 0; i < 2; ++i) {
            groups_[i].Attach(GetItem(i == 0 ? item::kGruppeVon : item::kGruppeBis));
            groups_[i].Fill();
        }
        // The first two boxes, commission deduction and article lines, start ticked, matching the
        // defaults of the selection struct. The third, the customer reference, is not set here.
        CheckButton(item::kCheck1, TRUE);
        CheckButton(item::kCheck2, TRUE);
        DlgItemSetFocus(m_hWnd, item::kWaehrung);
    }
    Result print() override { return PrintArticleGroupSales(mainWindow(), selection()); }
    Result chart() override { return ChartArticleGroupSales(mainWindow(), selection()); }

private:
    ArticleGroupSalesSelection selection()
    {
        ArticleGroupSalesSelection s;
        s.groups = range(item::kGruppeVon, item::kGruppeBis);
        s.customers = range(item::kKundeVon, item::kKundeBis);
        s.period = period();
        s.commissionReduces = checked(item::kCheck1);
        s.articleLines = checked(item::kCheck2);
        s.customerReference = checked(item::kCheck3);
        s.currency = currency();
        return s;
    }

    // The lower and upper bound of the group range. They are initialised in the constructor but
    // attached and filled only in prepare(), which has the dialog's controls at hand.
    CArtGrpCombo groups_[2];
};

}  // namespace group_list

LONG AGRUmsatzliste(HWND mainWindow)
{
    using namespace group_list;
    return ArticleGroupSalesDialog(mainWindow).run();
}

}  // namespace auftragreport
