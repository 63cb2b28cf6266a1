/*
 * Works out project numbers, switches projects between open and finished, and collects the rows
 * that the project dialogs and forms show. The three collectors clear their output, run a query
 * with a callback per row, and return false if a query fails, in which case the output may be
 * partly filled. Document totals and unit prices are converted to the statistics currency as they
 * are read. Status and overview group rows by comparing with the last project added, so they
 * depend on the query delivering each project's rows together.
 */
#include "KtAbf2/projects.h"

#include <algorithm>
#include <tuple>

#include "KtAbf2/document_kinds.h"
#include "KtAbf2/module_instance.h"
#include "KtAbf2/queries.h"
#include "KtAbf2/stock_movements.h"
#include "KtUtils/currencies.h"
#include "controls/format_table.h"
#include "controls/format_value.h"
#include "db/db.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KtAbf2;

namespace ktabf2::projects {

namespace {

constexpr int kOpenReadWrite = 1, kOpenRead = 3;

// The amount is the raw integer of a tagCY, counted in ten-thousandths: 125000 stands for 12.50.
Currency converted(std::int64_t amount, int from, int to)
{
    Currency value(tagCY{amount});
    ConvertAmount(value, from, to);
    return value;
}

}  // namespace

// A setting that cannot be read, or a negative one, becomes index 0, so callers get a usable index
// without checking.
int StatisticsCurrency(HWND mainWindow)
{
    int index = 0;
    if (!KtGetAbfStatWaehrung(mainWindow, &index) || index < 0) index = 0;
    return index;
}

// Brings a number into the form used as key. Only texts made entirely of digits are formatted:
// "P12" comes back unchanged. An empty text passes the digit test as well and goes through the
// formatter. Look-ups and new numbers both use this function, so that they agree on the key.
std::string StoredNumber(const std::string& typed)
{
    if (!std::all_of(typed.begin(), typed.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })) return typed;
    const DWORD format = FormatCreate("$F#$FL$L[6]");
    if (!format) return typed;
    char text[32] = "";
    FormatSetStr(format, QVT_TEXT, typed.c_str(), text);
    FormatDestroy(format);
    return text;
}

// Counts on from the last number, or from the start text if there is none; that text is itself
// incremented, so the first project gets its successor. Returns an empty text if it cannot be
// incremented or the result exceeds kNummerLaenge.
std::string NextNumber(const std::string& last)
{
    std::string next = last.empty() ? Text(s::sProjektStartNr) : last;
    if (!IncrementString(next, 1) || next.size() > kNummerLaenge) return "";
    return next;
}

// Proposes a number without reserving it: the table is opened for reading, and the number is taken
// only once StoreNewProject has stored the record. "Last" means last in the order of the number
// key, not most recently created.
std::string NextNumber(HWND mainWindow)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*ABFProj", kOpenRead));
    if (!r) return "";
    return StoredNumber(
        NextNumber(dbGetLast(r.get(), k::ABFProjNr) ? qvx::TextField(r.get(), k::ABFProjNr) : std::string()));
}

// This and MinutesOfManDays are inverses apart from rounding, so both must keep using the same
// constant.
Currency ManDays(const Currency& minutes) { return minutes / Currency(kMinutenProTag); }
Currency MinutesOfManDays(const Currency& manDays) { return manDays * Currency(kMinutenProTag); }

// An empty end date converts to day 0, and this is the only mark of an open project. Any other
// date counts as finished, even one in the future.
bool IsFinished(const tagWUXRECORD* project)
{
    const tagKDATE end = qvx::FieldValue<tagKDATE>(project, k::ABFProjEnde);
    return DateToJulian(&end) != 0;
}

void InitNewProject(HWND mainWindow, tagWUXRECORD* project, const tagKDATE& today)
{
    SetFieldValue(project, k::ABFProjStart, &today);
    qvx::SetLongField(project, k::ABFProjWaehrungIdx, LONG(StatisticsCurrency(mainWindow)));
    SetFieldValue(project, k::ABFProjNr, NextNumber(mainWindow).c_str());
}

// Keeps a number that is already entered and fills in the next one otherwise, in the caller's
// record, so the caller can read the number given.
bool StoreNewProject(HWND mainWindow, tagWUXRECORD* project)
{
    if (qvx::TextField(project, k::ABFProjNr).empty())
        SetFieldValue(project, k::ABFProjNr, NextNumber(mainWindow).c_str());
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*ABFProj", kOpenReadWrite));
    // The second test for an empty number is needed because NextNumber may have found none; a
    // project is not stored without a key.
    if (!r || qvx::TextField(project, k::ABFProjNr).empty()) return false;
    CopyRecord(r.get(), project);
    return dbStoreNew(r.get(), k::ABFProjNr) != 0;
}

// The new state follows from the stored record, not from what the caller last saw: with an end
// date it is reopened by writing an empty date, without one it ends today. `finished` may be null
// and is written only after the update succeeded.
bool ToggleFinished(HWND mainWindow, const std::string& number, const tagKDATE& today, bool* finished)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*ABFProj", kOpenReadWrite));
    if (!r) return false;
    SetFieldValue(r.get(), k::ABFProjNr, number.c_str());
    if (!dbFind(r.get(), k::ABFProjNr)) return false;
    const bool wasFinished = IsFinished(r.get());
    const tagKDATE end = wasFinished ? tagKDATE{} : today;
    SetFieldValue(r.get(), k::ABFProjEnde, &end);
    if (!dbUpdate(r.get(), k::ABFProjNr)) return false;
    if (finished) *finished = !wasFinished;
    return true;
}

std::string KindText(LONG kind)
{
    // The kind is an offset into consecutive text ids, so the texts must stay in the order of the
    // kinds. Anything outside 0 to kKindWord + 2 gives an empty text.
    if (kind < 0 || kind > kKindWord + 2) return "";
    return Text(UINT(s::sProjInfArtAngebot + kind));
}

bool CollectHistory(HWND mainWindow, const std::string& project, std::vector<HistoryRow>* rows)
{
    rows->clear();
    const int currency = StatisticsCurrency(mainWindow);
    const std::vector<qvx::SqlValue> key{qvx::SqlValue(project)};
    const bool documents = dbEachRowSQL(mainWindow, sql::kProjektVorgaenge, key, [&](const qvx::DbRow& r) {
        HistoryRow row;
        row.kind = LONG(r.integer(0));
        row.number = std::string(r.text(2));
        row.date = r.date(3);
        row.customer = std::string(r.text(4));
        row.name = std::string(r.text(5));
        Currency total = converted(r.integer(6), int(r.integer(7)), currency);
        // A cancellation enters with the opposite sign: a total of 80.00 is shown as -80.00.
        row.total = (r.integer(1) & doc_flag::kStorno) ? -total : total;
        row.orderNumber = std::string(r.text(8));
        rows->push_back(std::move(row));
        return true;
    });
    // Runs even if the first query failed; the result is false then, but the rows found are still
    // delivered.
    const bool files = dbEachRowSQL(mainWindow, sql::kProjektKorrespondenz, key, [&](const qvx::DbRow& r) {
        HistoryRow row;
        // Correspondence kinds follow the document kinds: a stored 1 becomes kKindWord and a 3
        // becomes kKindWord + 2, the last one KindText knows. Number and total stay unset for
        // these rows.
        row.kind = kKindWord - 1 + LONG(r.integer(0));
        row.customer = std::string(r.text(1));
        row.date = r.date(2);
        row.name = std::string(r.text(3));
        rows->push_back(std::move(row));
        return true;
    });
    // Correspondence rows have no number, so within a kind the stable sort leaves them in the
    // order of the query.
    std::stable_sort(rows->begin(), rows->end(), [](const HistoryRow& a, const HistoryRow& b) {
        return std::tie(a.kind, a.number) < std::tie(b.kind, b.number);
    });
    return documents && files;
}

std::vector<std::string> HistoryLines(const std::vector<HistoryRow>& rows, int currency)
{
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(currency, code, sizeof code);
    std::vector<std::string> lines;
    for (const HistoryRow& row : rows) {
        char date[16] = "";
        if (DateToJulian(&row.date)) DateToStr(&row.date, date);
        // Each line has eight columns separated by tabs, in the order the list shows them. Without
        // a total both the amount and the currency code stay empty, but their tabs remain so that
        // the order number keeps its column.
        lines.push_back(KindText(row.kind) + '\t' + row.number + '\t' + date + '\t' + row.customer + '\t' + row.name +
                        '\t' + (row.total ? row.total->ToStr(2, 0) : std::string()) + '\t' + (row.total ? code : "") +
                        '\t' + row.orderNumber);
    }
    return lines;
}

// Nothing ordered means no share, which also avoids dividing by zero. Ordered 300 and delivered
// 100 gives 100 * 100 / 300, rounded to 33.33.
std::optional<Currency> Percent(const Currency& ordered, const Currency& value)
{
    if (ordered == Currency()) return std::nullopt;
    Currency share = value * Currency(100) / ordered;
    share.Round(2, 0);
    return share;
}

void StatusValues::add(const StatusValues& other)
{
    ordered += other.ordered;
    delivered += other.delivered;
    invoiced += other.invoiced;
}

// Both bounds are included and an empty one is open. Values compare as text, character by
// character, so "10" lies below "9"; numeric ranges work only for numbers of equal length.
bool Range::contains(const std::string& value) const
{
    return (from.empty() || value >= from) && (to.empty() || value <= to);
}

bool CollectStatus(HWND mainWindow, const Range& projects, const Range& customers, std::vector<ProjectStatus>* out)
{
    out->clear();
    const int currency = StatisticsCurrency(mainWindow);
    struct Order {
        std::string project, customer, number;
        LONG id = 0;
        int currency = 0;
    };
    std::vector<Order> orders;
    // The query takes just the lower project bound; the upper bound, the customers and the order
    // flag are checked per row. Orders are gathered first, and their lines are queried after this
    // query has finished.
    const bool read = dbEachRowSQL(
        mainWindow, sql::kProjektBereichVorgaenge, {qvx::SqlValue(projects.from)}, [&](const qvx::DbRow& r) {
            Order o{std::string(r.text(0)), std::string(r.text(1)), std::string(r.text(3)), LONG(r.integer(2)),
                    int(r.integer(4))};
            if ((r.integer(5) & doc_flag::kAuftrag) && projects.contains(o.project) && customers.contains(o.customer))
                orders.push_back(std::move(o));
            return true;
        });
    if (!read) return false;
    for (const Order& o : orders) {
        // A change of number starts a new project. If the rows of a project were not adjacent, it
        // would appear twice with split sums.
        if (out->empty() || out->back().project != o.project) out->push_back(ProjectStatus{o.project, {}, {}});
        StatusOrder order{o.number, o.customer, {}, {}};
        const bool lines = dbEachRowSQL(mainWindow, sql::kProjektAuftragszeilen, {qvx::SqlValue(std::int64_t(o.id))},
                                        [&](const qvx::DbRow& r) {
                                            StatusLine line;
                                            line.article = std::string(r.text(0));
                                            line.name = std::string(r.text(1));
                                            line.unitPrice = converted(r.integer(2), o.currency, currency);
                                            line.qtyOrdered = Currency(tagCY{r.integer(3)});
                                            line.qtyDelivered = Currency(tagCY{r.integer(4)});
                                            line.qtyInvoiced = Currency(tagCY{r.integer(5)});
                                            line.values = {Currency(tagCY{r.integer(6)}), Currency(tagCY{r.integer(7)}),
                                                           Currency(tagCY{r.integer(8)})};
                                            // Added before the line is moved into the list, as
                                            // `line` must not be read afterwards. The same holds
                                            // for the order's sums below.
                                            order.sums.add(line.values);
                                            order.lines.push_back(std::move(line));
                                            return true;
                                        });
        if (!lines) return false;
        out->back().sums.add(order.sums);
        out->back().orders.push_back(std::move(order));
    }
    return true;
}

bool CollectOverview(HWND mainWindow, const Range& projects, const Range& customers, std::vector<ProjectOverview>* out)
{
    out->clear();
    const int currency = StatisticsCurrency(mainWindow);
    return dbEachRowSQL(
        mainWindow, sql::kProjektBereichVorgaenge, {qvx::SqlValue(projects.from)}, [&](const qvx::DbRow& r) {
            const std::string project(r.text(0)), customer(r.text(1)), number(r.text(3));
            // Rows out of range and numbers beginning with '*' are skipped; returning true goes on
            // to the next row. A project with nothing but such rows does not appear at all.
            if (!projects.contains(project) || !customers.contains(customer) || number.rfind('*', 0) == 0) return true;
            if (out->empty() || out->back().project != project) out->push_back(ProjectOverview{project, {}});
            std::vector<OverviewRow>& rows = out->back().rows;
            const std::int64_t flags = r.integer(5);
            OverviewRow row;
            // Filled by position, so the values must follow the member order of HistoryRow.
            row.document = {LONG(r.integer(6)),
                            number,
                            r.date(7),
                            customer,
                            std::string(r.text(8)),
                            converted(r.integer(9), int(r.integer(4)), currency),
                            std::string(r.text(10))};
            row.isOrder = (flags & doc_flag::kAuftrag) != 0;
            // Cancellation is tested first, so a document carrying both flags is subtracted.
            // Documents with neither flag leave `counted` at its initial value.
            if (flags & doc_flag::kStorno)
                row.counted = -*row.document.total;
            else if (flags & doc_flag::kRechnung)
                row.counted = *row.document.total;
            // Only the row directly before is compared. Documents without an order number never
            // join, so each starts a sum of its own.
            const bool sameOrder = !rows.empty() && !row.document.orderNumber.empty() &&
                                   rows.back().document.orderNumber == row.document.orderNumber;
            // Invoices of 100 and 50 for one order, then 30 for another, give order sums of 100,
            // 150 and 30 and project sums of 100, 150 and 180.
            row.orderSum = (sameOrder ? rows.back().orderSum : Currency()) + row.counted;
            row.projectSum = (rows.empty() ? Currency() : rows.back().projectSum) + row.counted;
            rows.push_back(std::move(row));
            return true;
        });
}

}  // namespace ktabf2::projects
