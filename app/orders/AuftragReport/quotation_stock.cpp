#include "AuftragReport/quotation_stock.h"

#include <algorithm>
#include <strings.h>

#include "AuftragReport/queries.h"
#include "KtAbf2/document_kinds.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/AuftragReport.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport {

namespace r = ids::AuftragReport;
namespace k = ids::KtrWin;
namespace pos = ktabf2::pos_type;

namespace quotation_list {

constexpr int kLineRecord = 6019, kTotalsRecord = 5023;
constexpr char kForm[] = "Angebotsbestand";
constexpr int kTypeField = 9;
enum {
    kKopfNummer = 1,
    kKopfKunde = 2,
    kKopfArtikel = 3,
    kKopfVertreter = 4,
    kAngebotNummer = 5,
    kAngebotSumme = 6,
    kKundeKopf = 7,
    kAngebotKunde = 8,
    kKundeSumme = 9,
    kVertreterKopf = 10,
    kAngebotVertreter = 11,
    kVertreterSumme = 12,
    kArtikelKopf = 13,
    kArtikelZeile = 14,
    kArtikelSumme = 15,
    kPosition = 16,
    kGesamt = 17,
    kFuss = 18
};

// Compares without regard to case; an empty bound is open.
bool InArticleRange(const TextRange& range, const std::string& article)
{
    return (range.from.empty() || strcasecmp(article.c_str(), range.from.c_str()) >= 0) &&
           (range.to.empty() || strcasecmp(article.c_str(), range.to.c_str()) <= 0);
}

const qvx::SqlQuery& DocumentQuery(QuotationSort sort)
{
    switch (sort) {
    case QuotationSort::kCustomer: return sql::kAngeboteNachKunde;
    case QuotationSort::kRepresentative: return sql::kAngeboteNachVertreter;
    default: return sql::kAngeboteNachNummer;
    }
}

void FillQuotation(tagWUXRECORD* r, const Quotation& q)
{
    SetFieldValue(r, k::ABFDocErfNr, q.number.c_str());
    if (q.date.year) SetFieldValue(r, k::ABFDocDatum, &q.date);
    SetFieldValue(r, k::ABFDocKundenNr, q.customer.c_str());
    SetFieldValue(r, k::ABFDocKundeKurzbez, q.shortName.c_str());
    SetFieldValue(r, k::ABFDocVertreter, q.representative.c_str());
    SetFieldValue(r, k::ABFDocVertrName, q.representativeName.c_str());
}

void FillPosition(tagWUXRECORD* r, const QuotedPosition& p)
{
    SetFieldValue(r, k::ABFPosArtNr, p.article.c_str());
    SetFieldValue(r, k::ABFPosName1, p.name1.c_str());
    SetFieldValue(r, k::ABFPosName2, p.name2.c_str());
    SetFieldValue(r, k::ABFPosMengeStr, p.quantity.c_str());
    SetFieldValue(r, k::ABFPosEinheit, p.unit.c_str());
    qvx::SetMoneyField(r, r::AngBestPosEPreis, p.unitPrice);
    qvx::SetMoneyField(r, r::AngBestPosGPreis, p.total);
    SetFieldValue(r, r::AngBestPosHinweis, p.type == pos::kAlternativ ? Text(r::sAlternativ).c_str() : "");
}

UINT SortTitle(QuotationSort sort)
{
    switch (sort) {
    case QuotationSort::kCustomer: return r::sKundennummer;
    case QuotationSort::kRepresentative: return r::sVertreter;
    case QuotationSort::kArticle: return r::sArtikel;
    default: return r::sErfassungsnummer;
    }
}

UINT KindTitle(QuotationKind kind)
{
    switch (kind) {
    case QuotationKind::kOpen: return r::sOffeneAngebote;
    case QuotationKind::kSuccessful: return r::sErfolgreicheAngebote;
    default: return r::sAlleAngebote;
    }
}

// One print of the quotation stock with its two records.
class StockPrint {
public:
    StockPrint(HWND mainWindow, const QuotationSelection& s)
        : mainWindow_(mainWindow), s_(s), print_(mainWindow, Text(r::sAngJob), kForm, s.currency),
          line_(CreateRecord(mainWindow, Instance(), kLineRecord)),
          totals_(CreateRecord(mainWindow, Instance(), kTotalsRecord))
    {
        print_.convertFrom(s.currency);  // the prices are converted already
    }

    Result documents(const std::vector<Quotation>& quotations)
    {
        if (!line_ || !totals_) return Result::kFailed;
        const bool byCustomer = s_.sort == QuotationSort::kCustomer;
        const bool byRepresentative = s_.sort == QuotationSort::kRepresentative;
        Currency group, grand;
        std::string previous;
        bool anyPosition = false;
        for (const Quotation& q : quotations) {
            if (!print_.opened() && !open(byCustomer ? kKopfKunde : byRepresentative ? kKopfVertreter : kKopfNummer))
                break;
            const std::string key = byCustomer ? q.customer : q.representative;
            if ((byCustomer || byRepresentative) && (&q == &quotations.front() || key != previous)) {
                if (&q != &quotations.front() && !total(byCustomer ? r::AngBestSumKd : r::AngBestSumVert, &group,
                                                        byCustomer ? kKundeSumme : kVertreterSumme))
                    break;
                group = {};
                previous = key;
                FillQuotation(line_.get(), q);
                if (!print_.block(byCustomer ? kKundeKopf : kVertreterKopf)) break;
            }
            ClearRecord(line_.get());
            FillQuotation(line_.get(), q);
            if (!print_.block(byCustomer ? kAngebotKunde : byRepresentative ? kAngebotVertreter : kAngebotNummer))
                break;
            bool failed = false;
            for (const QuotedPosition& p : q.positions) {
                FillPosition(line_.get(), p);
                anyPosition = true;
                if (!print_.block(kPosition)) failed = true;
            }
            if (failed) break;
            Currency sum = q.total();
            group += sum;
            grand += sum;
            if (!total(r::AngBestSumAng, &sum, kAngebotSumme)) break;
        }
        if (print_.opened()) {
            if ((byCustomer || byRepresentative) &&
                !total(byCustomer ? r::AngBestSumKd : r::AngBestSumVert, &group,
                       byCustomer ? kKundeSumme : kVertreterSumme))
                return print_.finish();
            if (total(r::AngBestSumGes, &grand, kGesamt)) print_.footer();
            if (!anyPosition) print_.discard();
        }
        return print_.finish();
    }

    Result articles(const std::vector<Quotation>& quotations)
    {
        if (!line_ || !totals_) return Result::kFailed;
        struct Row {
            const Quotation* quotation;
            const QuotedPosition* position;
        };
        std::vector<Row> rows;
        for (const Quotation& q : quotations)
            for (const QuotedPosition& p : q.positions)
                if (p.type != pos::kAlternativ) rows.push_back({&q, &p});
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.position->article < b.position->article; });
        Currency article, grand;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            if (!print_.opened() && !open(kKopfArtikel)) break;
            if (i == 0 || row.position->article != rows[i - 1].position->article) {
                if (i > 0) {
                    grand += article;
                    if (!total(r::AngBestSumArt, &article, kArtikelSumme)) break;
                }
                article = {};
                ClearRecord(line_.get());
                FillPosition(line_.get(), *row.position);
                if (!print_.block(kArtikelKopf)) break;
            }
            ClearRecord(line_.get());
            FillQuotation(line_.get(), *row.quotation);
            FillPosition(line_.get(), *row.position);
            article += row.position->total;
            if (!print_.block(kArtikelZeile)) break;
        }
        if (print_.opened()) {
            grand += article;
            if (total(r::AngBestSumArt, &article, kArtikelSumme) && total(r::AngBestSumGes, &grand, kGesamt))
                print_.footer();
        }
        return print_.finish();
    }

private:
    bool open(int header)
    {
        if (!print_.open(Text(SortTitle(s_.sort)).c_str())) return false;
        FormSetSysFieldStr(print_.form(), kTypeField, Text(KindTitle(s_.kind)).c_str());
        SetSysFieldFirma(mainWindow_, print_.form());
        print_.bind(SETFIRSTHEADER, header, nullptr);
        print_.bind(SETHEADER, header, nullptr);
        print_.bind(SETFOOTER, kFuss, nullptr);
        for (int block : {kAngebotNummer, kKundeKopf, kAngebotKunde, kVertreterKopf, kAngebotVertreter, kPosition,
                          kArtikelKopf, kArtikelZeile})
            print_.bind(SETBLOCK, block, line_.get());
        for (int block : {kAngebotSumme, kKundeSumme, kVertreterSumme, kArtikelSumme, kGesamt})
            print_.bind(SETBLOCK, block, totals_.get());
        return print_.header();
    }
    bool total(WORD field, Currency* sum, int block)
    {
        qvx::SetMoneyField(totals_.get(), field, *sum);
        return print_.block(block);
    }

    HWND mainWindow_;
    const QuotationSelection& s_;
    ListPrint print_;
    qvx::RecordPtr line_, totals_;
};

}  // namespace quotation_list

Currency Quotation::total() const
{
    using namespace quotation_list;
    Currency sum;
    for (const QuotedPosition& p : positions)
        if (p.type != pos::kAlternativ) sum += p.total;
    return sum;
}

std::vector<Quotation> SelectQuotations(HWND mainWindow, const QuotationSelection& s)
{
    using namespace quotation_list;
    const std::string from = s.customers.from.empty() ? kFirstCustomer : s.customers.from;
    const std::string to = s.customers.to.empty() ? kLastCustomer : s.customers.to;
    const LONG kind = LONG(s.kind);
    std::vector<Quotation> quotations;
    std::vector<std::pair<LONG, int>> documents;  // id and currency of each quotation
    dbEachRowSQL(mainWindow, DocumentQuery(s.sort),
                 {ktabf2::doc_kind::kAngebot, from, to, StatisticsDay(s.period.from, 0),
                  StatisticsDay(s.period.to, INT32_MAX), s.representatives.from.empty(), s.representatives.from,
                  s.representatives.to.empty(), s.representatives.to, kind, kind, kind},
                 [&](const qvx::DbRow& row) {
                     Quotation q;
                     q.number = row.text(1);
                     q.date = row.date(2);
                     q.customer = row.text(3);
                     q.shortName = row.text(4);
                     q.representative = row.text(5);
                     q.representativeName = row.text(6);
                     documents.push_back({LONG(row.integer(0)), int(row.integer(7))});
                     quotations.push_back(std::move(q));
                     return true;
                 });
    for (std::size_t i = 0; i < quotations.size(); ++i) {
        const LONG id = documents[i].first;
        const int currency = documents[i].second;
        dbEachRowSQL(mainWindow, sql::kAngebotsPositionen, {id}, [&](const qvx::DbRow& row) {
            QuotedPosition p;
            p.type = LONG(row.integer(0));
            p.article = row.text(1);
            if ((p.type != pos::kNormal && p.type != pos::kAlternativ && p.type != pos::kManuell) ||
                !InArticleRange(s.articles, p.article))
                return true;
            p.name1 = row.text(2);
            p.name2 = row.text(3);
            p.quantity = row.text(4);
            p.unit = row.text(5);
            p.unitPrice = Money(row, 6);
            p.total = Money(row, 7);
            if (s.currency >= 0) {
                p.unitPrice.Convert(currency, s.currency);
                p.total.Convert(currency, s.currency);
            }
            quotations[i].positions.push_back(std::move(p));
            return true;
        });
    }
    return quotations;
}

Result PrintQuotationStock(HWND mainWindow, const QuotationSelection& s)
{
    using namespace quotation_list;
    const std::vector<Quotation> quotations = SelectQuotations(mainWindow, s);
    StockPrint print(mainWindow, s);
    return s.sort == QuotationSort::kArticle ? print.articles(quotations) : print.documents(quotations);
}

namespace quotation_list {

class QuotationStockDialog : public ReportDialog {
public:
    explicit QuotationStockDialog(HWND mainWindow) : ReportDialog(mainWindow, "PrintAngebotsbestand") {}

protected:
    void prepare() override
    {
        fillChoices(item::kSortierung, r::sAngSortierungen);
        fillChoices(item::kTyp, r::sAngTypen);
        DlgItemSetFocus(m_hWnd, item::kSortierung);
    }
    Result print() override
    {
        QuotationSelection s;
        s.customers = range(item::kKundeVon, item::kKundeBis);
        s.articles = range(item::kArtikelVon, item::kArtikelBis);
        s.representatives = range(item::kVertreterVon, item::kVertreterBis);
        s.period = period();
        s.sort = QuotationSort(choice(item::kSortierung));
        s.kind = QuotationKind(choice(item::kTyp));
        s.currency = currency();
        return PrintQuotationStock(mainWindow(), s);
    }
};

}  // namespace quotation_list

LONG AngebotsBestand(HWND mainWindow)
{
    using namespace quotation_list;
    return QuotationStockDialog(mainWindow).run();
}

}  // namespace auftragreport
