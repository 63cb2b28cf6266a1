/*
 * Turns open orders into lines, one per position whose ordered, delivered and invoiced quantities
 * differ, and prints them with group totals or charts them. SelectBacklog filters the orders by
 * their head fields, reads their positions, looks up the articles and sorts the lines. Printing
 * and charting both take a changed neighbour as the start of a new group, so they depend on that
 * sort. BacklogPrint writes lines and sums to one shared record, which makes the order of filling
 * and printing matter.
 */
#include "AuftragReport/order_backlog.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "AuftragReport/journal_support.h"
#include "AuftragReport/queries.h"
#include "KtAbf2/document_kinds.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/AuftragReport.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport {

namespace k = ids::KtrWin;
namespace r = ids::AuftragReport;

namespace {

// Built on less alone, so a value equal to a bound is inside, and an absent bound leaves its side
// open.
template <typename T, typename Less>
bool InRange(const T& value, const std::optional<T>& from, const std::optional<T>& to, Less less)
{
    return !(from && less(value, *from)) && !(to && less(*to, value));
}

bool DateLess(const tagKDATE& a, const tagKDATE& b) { return DateToJulian(&a) < DateToJulian(&b); }

// The order bit alone is not enough: a document that is also a quotation, invoice, delivery note
// or cancellation drops out, as does one with a finish date.
bool IsOpenOrder(const tagWUXRECORD* d)
{
    namespace flag = ktabf2::doc_flag;
    const LONG type = qvx::LongField(d, k::ABFDocType);
    const LONG excluded = flag::kAngebot | flag::kRechnung | flag::kLieferschein | flag::kStorno;
    return (type & flag::kAuftrag) && !(type & excluded) && FieldValueIsNull(d, k::ABFDocFertigDatum);
}

// The sort decides which schedule range applies: the date range for Date, the week range for the
// other sorts, even Article or Customer. The article range is tested later, per position.
bool OrderSelected(const tagWUXRECORD* d, const BacklogSelection& s)
{
    if (!InTextRange(qvx::TextField(d, k::ABFDocVertreter), s.agentFrom, s.agentTo) ||
        !InTextRange(qvx::TextField(d, k::ABFDocKundenNr), s.customerFrom, s.customerTo))
        return false;
    if (s.sort == BacklogSort::Date) {
        tagKDATE date{};
        GetFieldValue(d, k::ABFDocTermin, &date);
        return InRange(date, s.dateFrom, s.dateTo, DateLess);
    }
    KALWOCHE week = 0;
    GetFieldValue(d, k::ABFDocTerminKW, &week);
    return InRange(week, s.weekFrom, s.weekTo, std::less<KALWOCHE>());
}

BacklogLine OrderLine(const tagWUXRECORD* d)
{
    BacklogLine l;
    l.docId = qvx::LongField(d, k::ABFDocId);
    l.erfNr = qvx::TextField(d, k::ABFDocErfNr);
    l.orderNr = qvx::TextField(d, k::ABFDocAuftragNr);
    l.customer = qvx::TextField(d, k::ABFDocKundenNr);
    l.customerName = qvx::TextField(d, k::ABFDocKundeKurzbez);
    l.agent = qvx::TextField(d, k::ABFDocVertreter);
    l.agentName = qvx::TextField(d, k::ABFDocVertrName);
    GetFieldValue(d, k::ABFDocDatum, &l.date);
    GetFieldValue(d, k::ABFDocTermin, &l.deliveryDate);
    GetFieldValue(d, k::ABFDocTerminKW, &l.week);
    return l;
}

// The article's names, unit and decimals; "(Manuell)" and two decimals for
// an article that does not exist.
void TakeArticle(tagWUXRECORD* articles, BacklogLine* l)
{
    ClearRecord(articles);
    SetFieldValue(articles, k::ArtNr, l->article.c_str());
    if (!dbFind(articles, k::ArtNr)) {
        l->name1 = Text(r::sManuell);
        return;
    }
    l->name1 = qvx::TextField(articles, k::ArtName1);
    l->name2 = qvx::TextField(articles, k::ArtName2);
    l->unit = qvx::TextField(articles, k::ArtME);
    // Kept within 0 to 4: a stored 7 counts as 4, a stored -1 as 0.
    l->decimals = std::clamp<LONG>(qvx::LongField(articles, k::ArtNKS), 0, 4);
}

// The title of a sort: the list's system field 8 and the chart's axis.
UINT SortTitle(BacklogSort sort)
{
    // Indexed by the number of the sort, so a new BacklogSort value needs its entry at the same
    // place.
    const UINT titles[] = {r::sAuftrag, r::sKunden, r::sLieferwoche, r::sLiefertermin, r::sArtikel};
    return titles[int(sort)];
}

// The cases have to return the same tuple type, hence the empty strings and zeros in the slots a
// sort does not use. Document and position id come last and keep the lines of one order together:
// within a week, document 12 with positions 1 and 2 comes before document 15. Without them an
// order could be split into several groups, as the printer starts one at each change of document.
auto SortKey(const BacklogLine& l, BacklogSort sort)
{
    const DWORD date = DateToJulian(&l.deliveryDate);
    switch (sort) {
    case BacklogSort::Customer: return std::make_tuple(l.customer, std::string(l.orderNr), DWORD(0), l.docId, l.positionId);
    case BacklogSort::Week: return std::make_tuple(std::string(), std::string(), DWORD(l.week), l.docId, l.positionId);
    case BacklogSort::Date: return std::make_tuple(std::string(), std::string(), date, l.docId, l.positionId);
    case BacklogSort::Article: return std::make_tuple(l.article, std::string(), DWORD(0), l.docId, l.positionId);
    default: return std::make_tuple(l.erfNr, std::string(), DWORD(0), l.docId, l.positionId);
    }
}

}  // namespace

std::vector<BacklogLine> SelectBacklog(HWND mainWindow, const BacklogSelection& s)
{
    std::vector<BacklogLine> lines;
    qvx::RecordPtr documents(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", ktutils::kOpenRead));
    qvx::RecordPtr statistics(dbCreateOpenRecord(mainWindow, nullptr, "*ABFPStat", ktutils::kOpenRead));
    qvx::RecordPtr articles(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktutils::kOpenRead));
    if (!documents || !statistics || !articles) return lines;
    for (bool on = dbGetFirst(documents.get(), k::ABFDocId); on; on = dbGetNext(documents.get(), k::ABFDocId)) {
        if (!IsOpenOrder(documents.get()) || !OrderSelected(documents.get(), s)) continue;
        const BacklogLine order = OrderLine(documents.get());
        // Positions are found through the order id held in the document, not through the
        // document's own id.
        const LONG orderId = qvx::LongField(documents.get(), k::ABFDocAuftragId);
        if (!dbOpenQuerySQL(statistics.get(), ktutils::kOpenRead, sql::kAuftragsPositionen, {orderId})) continue;
        for (BOOL row = dbStepFirst(statistics.get()); row; row = dbStepNext(statistics.get())) {
            tagWUXRECORD* p = statistics.get();
            BacklogLine l = order;
            l.article = qvx::TextField(p, k::ABFPSArtNr);
            if (!InTextRange(l.article, s.articleFrom, s.articleTo)) continue;
            l.ordered = qvx::MoneyField(p, k::ABFPSBestellt);
            const Currency delivered = qvx::MoneyField(p, k::ABFPSGeliefert);
            const Currency invoiced = qvx::MoneyField(p, k::ABFPSBerechnet);
            // Skipped only when both quantities match the order exactly. With 10 ordered and 12
            // delivered and invoiced the line stays, with -2 left on both counts; with 10, 4 and 0
            // it shows 6 to deliver and 10 to invoice.
            if (l.ordered == delivered && l.ordered == invoiced) continue;
            l.positionId = qvx::LongField(p, k::ABFPSPosId);
            l.toDeliver = l.ordered - delivered;
            l.toInvoice = l.ordered - invoiced;
            l.value = qvx::MoneyField(p, k::ABFPSWertBestellt);
            l.valueToDeliver = l.value - qvx::MoneyField(p, k::ABFPSWertGeliefert);
            l.valueToInvoice = l.value - qvx::MoneyField(p, k::ABFPSWertBerechnet);
            TakeArticle(articles.get(), &l);
            lines.push_back(std::move(l));
        }
        // Closed here because the next order opens its query on the same record.
        dbCloseRecord(statistics.get());
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const BacklogLine& a, const BacklogLine& b) { return SortKey(a, s.sort) < SortKey(b, s.sort); });
    return lines;
}

namespace {

constexpr int kBacklogRecord = 5040;

// Kept at three levels: group, week and whole list. The quantities are printed just for article
// groups, where the lines belong to one article and can be added up.
struct BacklogSums {
    Currency value, toDeliver, toInvoice;
    Currency ordered, qtyToDeliver, qtyToInvoice;
    void add(const BacklogLine& l)
    {
        value += l.value;
        toDeliver += l.valueToDeliver;
        toInvoice += l.valueToInvoice;
        ordered += l.ordered;
        qtyToDeliver += l.toDeliver;
        qtyToInvoice += l.toInvoice;
    }
};

// Keeps a reference to the selection, which therefore has to outlive the object.
class BacklogPrint {
public:
    BacklogPrint(HWND mainWindow, const BacklogSelection& s)
        : main_(mainWindow), s_(s), print_(mainWindow, Text(r::sABestandTitel), "Auftragsbestand", s.currency)
    {
    }

    // Expects the lines sorted. previous points into the vector, and a null previous marks the
    // first line, for which groupChange opens a group without closing one.
    Result run(const std::vector<BacklogLine>& lines)
    {
        record_.reset(CreateRecord(main_, Instance(), kBacklogRecord));
        if (!record_) return Result::kFailed;
        if (!print_.open() || !start()) return print_.finish();
        const bool byArticle = s_.sort == BacklogSort::Article;
        const BacklogLine* previous = nullptr;
        for (const BacklogLine& l : lines) {
            // The group is an article in the article sort and an order in the others; the customer
            // and week sorts too are grouped by order.
            if (byArticle ? !previous || previous->article != l.article : !previous || previous->docId != l.docId)
                if (!groupChange(previous, l)) break;
            setLine(l);
            if (!print_.block(byArticle ? 9 : 14)) break;
            group_.add(l);
            week_.add(l);
            total_.add(l);
            previous = &l;
        }
        // Passing true also ends the last week. After a failed step the further steps answer
        // false, so the grand total is left out and finish() reports the failure.
        if (closeGroups(previous, true)) {
            setSums(r::ABestandGesSumBestWert, r::ABestandGesSumRestWert, r::ABestandGesSumRestWertBerechnet, total_);
            if (print_.block(11)) print_.footer();
        }
        return print_.finish();
    }

private:
    bool start()
    {
        FormSetSysFieldStr(print_.form(), kTitleField, Text(SortTitle(s_.sort)).c_str());
        const bool byDate = s_.sort == BacklogSort::Date, byArticle = s_.sort == BacklogSort::Article;
        // The first page has a header of its own except in the article sort, which uses 3
        // throughout; Date takes 4 then 5, the remaining sorts 1 then 2.
        const int firstHeader = byArticle ? 3 : byDate ? 4 : 1, header = byArticle ? 3 : byDate ? 5 : 2;
        print_.bind(SETFIRSTHEADER, firstHeader, record_.get());
        print_.bind(SETHEADER, header, record_.get());
        for (int block : {7, 8, 9, 10, 11, 12, 13, 14, 15}) print_.bind(SETBLOCK, block, record_.get());
        print_.bind(SETFOOTER, 16, nullptr);
        print_.bind(SETLASTFOOTER, 17, nullptr);
        return print_.header();
    }

    // Closes the groups the new line leaves and opens its own; a new delivery
    // week starts after its predecessor's totals with the header again.
    bool groupChange(const BacklogLine* previous, const BacklogLine& next)
    {
        bool ok = true;
        if (previous) {
            // From order 12 to order 15 in the same week, blocks 10 and 7 are printed; if the week
            // changes, it is 10, 12, the header and 7.
            const bool weekEnds = s_.sort == BacklogSort::Week && previous->week != next.week;
            ok = closeGroups(previous, weekEnds) && (!weekEnds || print_.header());
        }
        // Not earlier: the totals printed by closeGroups still go out with the fields of the line
        // that ended the group.
        setLine(next);
        if (s_.sort == BacklogSort::Article) return ok && print_.block(13);
        return ok && print_.block(s_.sort == BacklogSort::Date ? 8 : 7);
    }

    // Prints and clears the group sums and, in the week sort when weekEnds is set, the week sums;
    // without a last line there is nothing to close and it succeeds.
    bool closeGroups(const BacklogLine* last, bool weekEnds)
    {
        if (!last) return true;
        setSums(r::ABestandSumBestWert, r::ABestandSumRestWert, r::ABestandSumRestWertBerechnet, group_);
        bool ok = true;
        if (s_.sort == BacklogSort::Article) {
            // The group holds one article, so the decimals of its last line fit the sums.
            const LONG d = last->decimals;
            SetFieldValue(record_.get(), r::ABestandSumBestMengeStr, group_.ordered.ToStr(d, 1).c_str());
            SetFieldValue(record_.get(), r::ABestandSumRestMengeStr, group_.qtyToDeliver.ToStr(d, 1).c_str());
            SetFieldValue(record_.get(), r::ABestandSumRestMeBerechnetStr, group_.qtyToInvoice.ToStr(d, 1).c_str());
            ok = print_.block(15);
        } else {
            ok = print_.block(10);
        }
        group_ = {};
        if (s_.sort == BacklogSort::Week && weekEnds) {
            setSums(r::ABestandKWSumBestwert, r::ABestandKWSumRestWert, r::ABestandKWSumRestWertBerechnet, week_);
            ok = ok && print_.block(12);
            week_ = {};
        }
        return ok;
    }

    // The caller names the target fields, since group, week and grand totals have fields of their
    // own in the record.
    void setSums(WORD value, WORD toDeliver, WORD toInvoice, const BacklogSums& s)
    {
        qvx::SetMoneyField(record_.get(), value, s.value);
        qvx::SetMoneyField(record_.get(), toDeliver, s.toDeliver);
        qvx::SetMoneyField(record_.get(), toInvoice, s.toInvoice);
    }

    // Quantities are stored twice, as numbers and as text; the text follows the article's
    // decimals, so a quantity of 2.5 is written with three decimals for an article that has three.
    void setLine(const BacklogLine& l)
    {
        tagWUXRECORD* p = record_.get();
        qvx::SetLongField(p, r::ABestandDocId, l.docId);
        SetFieldValue(p, r::ABestandAuftrNr, l.orderNr.c_str());
        SetFieldValue(p, r::ABestandDatum, &l.date);
        SetFieldValue(p, r::ABestandKdNr, l.customer.c_str());
        SetFieldValue(p, r::ABestandKurzBez, l.customerName.c_str());
        SetFieldValue(p, r::ABestandVertreter, l.agent.c_str());
        SetFieldValue(p, r::ABestandVertreterName, l.agentName.c_str());
        SetFieldValue(p, r::ABestandTerminKW, &l.week);
        SetFieldValue(p, r::ABestandTermin, &l.deliveryDate);
        SetFieldValue(p, r::ABestandArtNr, l.article.c_str());
        SetFieldValue(p, r::ABestandArtBez, l.name1.c_str());
        SetFieldValue(p, r::ABestandArtBez2, l.name2.c_str());
        SetFieldValue(p, r::ABestandME, l.unit.c_str());
        qvx::SetMoneyField(p, r::ABestandBestMenge, l.ordered);
        qvx::SetMoneyField(p, r::ABestandRestMenge, l.toDeliver);
        qvx::SetMoneyField(p, r::ABestandRestMeBerechnet, l.toInvoice);
        SetFieldValue(p, r::ABestandBestMengeStr, l.ordered.ToStr(l.decimals, 1).c_str());
        SetFieldValue(p, r::ABestandRestMengeStr, l.toDeliver.ToStr(l.decimals, 1).c_str());
        SetFieldValue(p, r::ABestandRestMeBerechnetStr, l.toInvoice.ToStr(l.decimals, 1).c_str());
        qvx::SetMoneyField(p, r::ABestandBestWert, l.value);
        qvx::SetMoneyField(p, r::ABestandRestWert, l.valueToDeliver);
        qvx::SetMoneyField(p, r::ABestandRestWertBerechnet, l.valueToInvoice);
    }

    HWND main_;
    const BacklogSelection& s_;
    ListPrint print_;
    qvx::RecordPtr record_;
    BacklogSums group_, week_, total_;
};

}  // namespace

int PrintBacklog(HWND mainWindow, const BacklogSelection& selection)
{
    const std::vector<BacklogLine> lines = SelectBacklog(mainWindow, selection);
    // 3 is Result::kNoData, answered before a form is opened, so the user is not asked for a
    // printer in vain.
    if (lines.empty()) return 3;
    return int(BacklogPrint(mainWindow, selection).run(lines));
}

std::vector<BacklogPoint> BacklogChartPoints(HWND mainWindow, const BacklogSelection& s)
{
    std::vector<BacklogPoint> points;
    if (s.sort == BacklogSort::Date) return points;
    for (const BacklogLine& l : SelectBacklog(mainWindow, s)) {
        std::string label = l.orderNr;
        if (s.sort == BacklogSort::Article) label = l.article;
        if (s.sort == BacklogSort::Week)
            label = std::to_string(KWGetWoche(l.week)) + "/" + std::to_string(KWGetJahr(l.week));
        // Compares with the latest point alone, which is enough because the lines are sorted: A
        // 100, A 50, B 30 give A 150 and B 30. The customer sort is charted per order, as its
        // label stays the order number.
        if (points.empty() || points.back().label != label) points.push_back({label, {}, {}, {}});
        points.back().value += l.value;
        points.back().toDeliver += l.valueToDeliver;
        points.back().toInvoice += l.valueToInvoice;
    }
    return points;
}

// The first range with a bound names the chart, customers before agents before articles; later
// ranges are not mentioned even if they are set.
std::string BacklogChartTitle(const BacklogSelection& s)
{
    const struct {
        const std::string &from, &to;
        const char *lowest, *highest;
    } ranges[] = {{s.customerFrom, s.customerTo, kFirstCustomer, kLastCustomer},
                  {s.agentFrom, s.agentTo, kFirstRepresentative, kLastRepresentative},
                  {s.articleFrom, s.articleTo, "aaaaaaa", "zzzzzzz"}};
    std::string title = Text(r::sABestandGrafikTitel);
    for (const auto& range : ranges) {
        if (range.from.empty() && range.to.empty()) continue;
        return title + qvx::LoadFormatted(Instance(), r::sVonBis, range.from.empty() ? range.lowest : range.from.c_str()) +
               (range.to.empty() ? range.highest : range.to);
    }
    return title + Text(r::sAlle);
}

// Answers in the numbers of Result: 0 for the date sort, which has no chart, and 3 when there is
// nothing to show.
int ShowBacklogChart(HWND mainWindow, const BacklogSelection& s)
{
    if (s.sort == BacklogSort::Date) return 0;
    const std::vector<BacklogPoint> points = BacklogChartPoints(mainWindow, s);
    if (points.empty()) return 3;
    Chart chart(mainWindow, s.currency);
    if (!chart.init(3, Text(r::sABestandReihen).c_str(), BacklogChartTitle(s), SortTitle(s.sort), r::sWertAchse))
        return 0;
    for (const BacklogPoint& p : points)
        if (!chart.add({p.value, p.toDeliver, p.toInvoice}, p.label)) break;
    return int(chart.show());
}

}  // namespace auftragreport
