/*
 * Turns the documents of a period into chart points and shows them in the chart dialog, either as
 * turnover from invoices or as order intake. One pass over the query result gives each document a
 * sign, opens a new point whenever the day or month changes, and adds the document's net and gross
 * to the last point. Amounts are brought into the statistics currency before they are added. The
 * display function builds on these points and answers 3 without data, 0 on failure and 1 once the
 * chart was shown.
 */
#include "AuftragReport/turnover_chart.h"

#include "AuftragReport/journal_support.h"
#include "AuftragReport/order_intake.h"
#include "AuftragReport/queries.h"
#include "KtAbf2/document_kinds.h"
#include "KtUtils/chart_data.h"
#include "KtUtils/chart_dialog.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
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

// +1 a document the chart adds, -1 one it takes off, 0 one it passes over.
int ChartSign(const tagWUXRECORD* d, ChartVariant variant)
{
    namespace flag = ktabf2::doc_flag;
    const LONG type = qvx::LongField(d, k::ABFDocType);
    // The intake only ever adds: whatever is not an intake order is passed over, never subtracted.
    if (variant == ChartVariant::Intake) return IsIntakeOrder(type) ? 1 : 0;
    const std::string number = qvx::TextField(d, k::ABFDocErfNr);
    // rfind with position 0 looks at the first character only, so a number is passed over when it
    // starts with an asterisk, not when it merely contains one.
    if (!(type & flag::kRechnung) || number.rfind('*', 0) == 0) return 0;
    // Tested before the quantities flag, so a document carrying both flags is taken off instead of
    // added.
    if (type & flag::kStorno) return -1;
    return (type & flag::kMitMengen) ? 1 : 0;
}

std::string PointLabel(const tagKDATE& date, bool monthly)
{
    if (monthly) return DateGroupTitle(date, true);
    char text[16] = "";
    DateToStr(&date, text);
    return text;
}

}  // namespace

// If the record or the query cannot be opened, the result is empty, which callers cannot tell from
// a period without documents.
std::vector<ChartPoint> DateGroupChartPoints(HWND mainWindow, const DateGroupSelection& s, ChartVariant variant)
{
    std::vector<ChartPoint> points;
    // Stand in for a missing bound, so the query gets both its parameters in every case.
    const tagKDATE first{1, 1, 1}, last{31, 12, 9999};
    qvx::RecordPtr documents(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", ktutils::kOpenRead));
    if (!documents || !dbOpenQuerySQL(documents.get(), ktutils::kOpenRead, sql::kVorgaengeZeitraum,
                                      {s.from.value_or(first), s.to.value_or(last)}))
        return points;
    // Stays at -1 if the call sets nothing, and the amounts are then left in their own currencies.
    int statistics = -1;
    KtGetAbfStatWaehrung(mainWindow, &statistics);
    tagKDATE group{};
    for (BOOL on = dbStepFirst(documents.get()); on; on = dbStepNext(documents.get())) {
        tagWUXRECORD* d = documents.get();
        const int sign = ChartSign(d, variant);
        // Skipped before a point is opened, so a day with nothing but passed-over documents does
        // not appear in the chart.
        if (!sign) continue;
        tagKDATE date{};
        GetFieldValue(d, k::ABFDocDatum, &date);
        // Compares with the latest group only, so the query must deliver the documents in date
        // order; otherwise a day would get a second point. The first counted document opens a
        // point regardless of the still zeroed group date.
        if (points.empty() || !SameDateGroup(date, group, s.monthly)) {
            points.push_back({PointLabel(date, s.monthly), Currency(), Currency()});
            group = date;
        }
        Currency net, gross;
        // Net and tax are kept in ten parallel slots; the gross is the sum of both over all slots.
        for (int i = 0; i < 10; ++i) {
            tagCY n{}, t{};
            GetVectorFieldValue(d, k::ABFDocSummeNetto, i, &n);
            GetVectorFieldValue(d, k::ABFDocSummeSteuer, i, &t);
            net += Currency(n);
            gross += Currency(n) + Currency(t);
        }
        const int currency = int(qvx::LongField(d, k::ABFDocWaehrungIdx));
        // Converted per document, because documents of one group may differ in currency and could
        // not be added otherwise.
        if (statistics >= 0 && currency != statistics) {
            net.DoConvert(currency, statistics);
            gross.DoConvert(currency, statistics);
        }
        // An invoice of 25,00 and a cancellation of 25,00 on one day leave a point of 0,00; the
        // point itself remains.
        points.back().net += sign > 0 ? net : -net;
        points.back().gross += sign > 0 ? gross : -gross;
    }
    dbCloseRecord(documents.get());
    return points;
}

int ShowDateGroupChart(HWND mainWindow, const DateGroupSelection& s, ChartVariant variant)
{
    const std::vector<ChartPoint> points = DateGroupChartPoints(mainWindow, s, variant);
    if (points.empty()) return 3;
    char from[16] = "", to[16] = "", code[ktutils::kWaehrungCodeSize] = "";
    // An open bound leaves its text empty in the title.
    if (s.from) DateToStr(&*s.from, from);
    if (s.to) DateToStr(&*s.to, to);
    KtGetWaehrungCode(s.currency, code);
    const std::string title = Text(variant == ChartVariant::Intake ? r::sChartAuftragseingang : r::sChartTagesumsatz) +
                              qvx::LoadFormatted(Instance(), r::sVonBis, from) + to;
    const std::string axis = Text(r::sUmsatzAchse) + code + "]";
    int statistics = -1;
    KtGetAbfStatWaehrung(mainWindow, &statistics);
    HGRAPHDATA chart = nullptr;
    if (!GraphDataInit(mainWindow, &chart, 2, Text(r::sChartReihen).c_str(), title.c_str(),
                       Text(s.monthly ? r::sChartMonat : r::sChartDatum).c_str(), axis.c_str(), statistics,
                       s.currency, TRUE))
        return 0;
    bool ok = true;
    for (const ChartPoint& p : points) {
        // Gross comes before net, and this order has to match the series names given to
        // GraphDataInit.
        tagCY amounts[2] = {p.gross.Cy(), p.net.Cy()};
        // The first point that cannot be added ends the loop, and the dialog is then not shown.
        if (!(ok = GraphAddPoint(chart, amounts, p.label.c_str()) != 0)) break;
    }
    if (ok) ok = DoGrafikDlg(mainWindow, chart, nullptr, 0) != 0;
    // Reached after success and failure alike, so the chart data is released on every path once it
    // was initialised.
    GraphDataExit(chart);
    return ok ? 1 : 0;
}

}  // namespace auftragreport
