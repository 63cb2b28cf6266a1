/*
 * Reads quantity, gross profit and turnover per article from the statistics and prints them as a
 * list or charts them. SelectArticleSales does the query, the commission deduction, the naming and
 * the sorting, so the list and the chart show the same figures in the same order.
 * PrintArticleSales opens the form only when the first article arrives and adds up the totals as
 * it prints. The dialog supplies the selection, reading its controls anew for each print or chart.
 */
#include "AuftragReport/article_sales.h"

#include <algorithm>

#include "AuftragReport/queries.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/AuftragReport.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport {

namespace r = ids::AuftragReport;

namespace article_list {

constexpr int kArticleRecord = 5033;
constexpr char kForm[] = "Artikelumsatzliste";
// Block numbers of the form: first header, following header, article line, total and footer.
enum { kErsterKopf = 1, kKopf = 2, kZeile = 3, kSumme = 4, kFuss = 5 };

}  // namespace article_list

std::vector<ArticleSales> SelectArticleSales(HWND mainWindow, const ArticleSalesSelection& s)
{
    using namespace article_list;
    std::vector<ArticleSales> list;
    // An empty upper article number stands for a range without an upper end. The query receives
    // this as a flag of its own, next to the two bounds.
    const bool openEnd = s.articles.to.empty();
    dbEachRowSQL(mainWindow, sql::kArtikelUmsaetze,
                 {s.articles.from, openEnd, s.articles.to, StatisticsDay(s.period.from, 0),
                  StatisticsDay(s.period.to, INT32_MAX)},
                 [&](const qvx::DbRow& row) {
                     ArticleSales a;
                     a.number = row.text(0);
                     a.quantity = Money(row, 1);
                     a.profit = Money(row, 2);
                     // The commission is a separate column, so it is deducted here and not in the
                     // query: a profit of 100 with a commission of 8 becomes 92. Turnover is
                     // unaffected.
                     if (s.commissionReduces) a.profit -= Money(row, 3);
                     a.turnover = Money(row, 4);
                     list.push_back(std::move(a));
                     return true;
                 });
    // Names are looked up once the query has finished, one lookup per article. An article without
    // a name record gets the replacement text.
    for (ArticleSales& a : list) a.name = ArticleName(mainWindow, a.number).value_or(Text(r::sArtikelFehlt));
    // For the number order nothing is sorted here; the list keeps the order in which the query
    // delivers it. By turnover, A1 with 500, B2 with 500 and C3 with 700 come out as C3, B2, A1.
    // The tie-break on the number makes the order of equal turnovers definite.
    if (s.sort == ArticleSort::kTurnover)
        std::sort(list.begin(), list.end(), [](const ArticleSales& a, const ArticleSales& b) {
            return a.turnover != b.turnover ? a.turnover > b.turnover : a.number > b.number;
        });
    return list;
}

Result PrintArticleSales(HWND mainWindow, const ArticleSalesSelection& s)
{
    using namespace article_list;
    const bool byTurnover = s.sort == ArticleSort::kTurnover;
    ListPrint print(mainWindow, Text(byTurnover ? r::sArtListe : r::sArtJob), kForm, s.currency);
    qvx::RecordPtr record(CreateRecord(mainWindow, Instance(), kArticleRecord));
    if (!record) return Result::kFailed;
    Currency profit, turnover;
    for (const ArticleSales& a : SelectArticleSales(mainWindow, s)) {
        // Opening on the first article means that an empty selection never opens the form. The
        // blocks, the title and the company field have to be set before header(), which prints
        // with them.
        if (!print.opened()) {
            if (!print.open()) break;
            print.bind(SETFIRSTHEADER, kErsterKopf, record.get());
            print.bind(SETHEADER, kKopf, record.get());
            print.bind(SETFOOTER, kFuss, record.get());
            print.bind(SETBLOCK, kZeile, record.get());
            print.bind(SETBLOCK, kSumme, record.get());
            const std::string text =
                PeriodText(s.period) + Text(r::sSortiertNach) + Text(byTurnover ? r::sUmsatz : r::sArtikelnummer);
            FormSetSysFieldStr(print.form(), kTitleField, text.c_str());
            SetSysFieldFirma(mainWindow, print.form());
            if (!print.header()) break;
        }
        tagWUXRECORD* rec = record.get();
        // Empties the record so that no value of the preceding article remains in it.
        ClearRecord(rec);
        SetFieldValue(rec, r::UmsatzArtNr, a.number.c_str());
        SetFieldValue(rec, r::UmsatzArtBez, a.name.c_str());
        qvx::SetMoneyField(rec, r::UmsatzArtMenge, a.quantity);
        qvx::SetMoneyField(rec, r::UmsatzArtRoherloes, a.profit);
        qvx::SetMoneyField(rec, r::UmsatzArtUmsatz, a.turnover);
        profit += a.profit;
        turnover += a.turnover;
        if (!print.block(kZeile)) break;
    }
    // The totals were gathered in the loop and are printed only if the form was opened. The footer
    // follows only when the total block succeeded.
    if (print.opened()) {
        qvx::SetMoneyField(record.get(), r::UmsatzArtGesErloes, profit);
        qvx::SetMoneyField(record.get(), r::UmsatzArtGesUmsatz, turnover);
        if (print.block(kSumme)) print.footer();
    }
    return print.finish();
}

Result ChartArticleSales(HWND mainWindow, const ArticleSalesSelection& s)
{
    using namespace article_list;
    Chart chart(mainWindow, s.currency);
    if (!chart.init(2, Text(r::sRoherloesUmsatz).c_str(), AppendZeitraum(Text(r::sArtListe), s.period), r::sArtikel,
                    r::sUmsatzAchse))
        return Result::kFailed;
    // One point per article with its two values, in the order chosen for the list, labelled with
    // the article number.
    for (const ArticleSales& a : SelectArticleSales(mainWindow, s))
        if (!chart.add({a.profit, a.turnover}, a.number)) break;
    return chart.show();
}

namespace article_list {

class ArticleSalesDialog : public ReportDialog {
public:
    explicit ArticleSalesDialog(HWND mainWindow) : ReportDialog(mainWindow, "PrintUmsatzArt", kArtUmsatzGedruckt) {}

protected:
    void prepare() override
    {
        // The entries must stand in the order of ArticleSort, number first and turnover second,
        // because selection() casts the chosen index straight to that enum.
        fillChoices(item::kSortierung, r::sArtSortierungen);
        CheckButton(item::kCheck1, TRUE);
        DlgItemSetFocus(m_hWnd, item::kSortierung);
    }
    Result print() override { return PrintArticleSales(mainWindow(), selection()); }
    Result chart() override { return ChartArticleSales(mainWindow(), selection()); }

private:
    ArticleSalesSelection selection()
    {
        ArticleSalesSelection s;
        s.articles = range(item::kArtikelVon, item::kArtikelBis);
        s.period = period();
        s.sort = ArticleSort(choice(item::kSortierung));
        s.commissionReduces = checked(item::kCheck1);
        s.currency = currency();
        return s;
    }
};

}  // namespace article_list

LONG ArtikelUmsatzListe(HWND mainWindow)
{
    using namespace article_list;
    return ArticleSalesDialog(mainWindow).run();
}

}  // namespace auftragreport
