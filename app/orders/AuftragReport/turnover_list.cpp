/*
 * Reads the TUBuch rows of a date range into memory, takes each row's amounts into the statistics
 * currency and prints them, with a new page at each change of day or month. Reading ends before
 * the print is created, so an empty range is answered with 3 without opening a form. The command
 * at the end passes the list and the chart as two callbacks to the shared date group command.
 */
#include "AuftragReport/turnover_list.h"

#include <string>
#include <vector>

#include "AuftragReport/journal_print.h"
#include "AuftragReport/journal_support.h"
#include "AuftragReport/queries.h"
#include "AuftragReport/turnover_chart.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/AuftragReport.h"
#include "utils/msgbox.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport {

namespace r = ids::AuftragReport;
using journal::JournalPrint;
using journal::JournalRow;
using journal::Kind;

namespace {

// The rows of the range in date order; false when the table cannot be read.
bool ReadTurnover(HWND mainWindow, const DateGroupSelection& s, std::vector<JournalRow>* rows)
{
    // An open end of the selection is filled with 1.1.1 or 31.12.9999, so one query serves bounded
    // and unbounded ranges.
    const tagKDATE first{1, 1, 1}, last{31, 12, 9999};
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, "*TUBuch", ktutils::kOpenRead));
    if (!record || !dbOpenQuerySQL(record.get(), ktutils::kOpenRead, sql::kTUBuchZeitraum,
                                   {s.from.value_or(first), s.to.value_or(last)}))
        return false;
    for (BOOL on = dbStepFirst(record.get()); on; on = dbStepNext(record.get()))
        rows->push_back(journal::ReadJournalRow(record.get(), Kind::Turnover));
    dbCloseRecord(record.get());
    return true;
}

// The row's amounts in the statistics currency, its buckets by key.
JournalRow InStatisticsCurrency(JournalRow row, int statistics)
{
    for (journal::Bucket& b : row.buckets) {
        // A negative statistics currency, the caller's preset, leaves the amounts in the currency
        // of the row.
        if (row.currency == statistics || statistics < 0) continue;
        b.net.DoConvert(row.currency, statistics);
        b.tax.DoConvert(row.currency, statistics);
    }
    journal::SortBuckets(row.buckets);
    return row;
}

}  // namespace

int PrintTurnoverList(HWND mainWindow, const DateGroupSelection& s)
{
    std::vector<JournalRow> rows;
    if (!ReadTurnover(mainWindow, s, &rows)) return 0;
    if (rows.empty()) return 3;
    std::unique_ptr<JournalPrint> print = JournalPrint::Create(mainWindow, false, s.currency);
    if (!print) return 0;
    // The list is always printed as its info variant.
    const int opened = print->openForm(true, Kind::Turnover);
    if (opened != 1) return opened;
    int statistics = -1;
    KtGetAbfStatWaehrung(mainWindow, &statistics);
    // The first row opens the first group. A page starts whenever the group changes, so the rows
    // must come in date order, or a group would be split over several pages.
    tagKDATE group = rows.front().datum;
    bool ok = print->start(DateGroupTitle(group, s.monthly), 1);
    for (std::size_t i = 0; ok && i < rows.size(); ++i) {
        const JournalRow row = InStatisticsCurrency(rows[i], statistics);
        if (!SameDateGroup(row.datum, group, s.monthly)) {
            group = row.datum;
            ok = print->newPage(DateGroupTitle(group, s.monthly), 1);
        }
        ok = ok && journal::PrintRowLines(*print, row);
    }
    ok = ok && print->end();
    // Called after a failed line or page too, so an opened print is finished either way.
    print->finish(ok);
    return ok ? 1 : 0;
}

}  // namespace auftragreport

LONG TUListeCommand(HWND mainWindow)
{
    return auftragreport::RunDateGroupCommand(
        mainWindow, "TagesUmsatz", ids::AuftragReport::sTUKeineUmsaetze, auftragreport::PrintTurnoverList,
        [](HWND w, const auftragreport::DateGroupSelection& s) {
            return auftragreport::ShowDateGroupChart(w, s, auftragreport::ChartVariant::Turnover);
        });
}
