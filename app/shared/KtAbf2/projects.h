#pragma once
// Projects of order processing: the number a new project gets, setting a
// project finished, and what its history and its status show (the
// documents, orders and order lines filed under a project number).
#include <optional>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf2::projects {

// The currency all project figures are shown in: the statistics currency
// of order processing (the first currency when it cannot be read).
int StatisticsCurrency(HWND mainWindow);

// Project numbers have at most this many characters.
inline constexpr std::size_t kNummerLaenge = 6;

// A typed number in the stored form of project numbers: digits only (and
// the empty text) are formatted as the number field shows them, any other
// text is kept.
std::string StoredNumber(const std::string& typed);

// The number after `last` ("1" after none). "" when the next number no
// longer fits the field: the user then types the new project's number,
// rather than getting one that shortens to a number already given.
std::string NextNumber(const std::string& last);
// The number a new project gets, in its stored form: after the last one of
// the table.
std::string NextNumber(HWND mainWindow);

// Project times are kept in minutes; a man-day has 480 of them.
inline constexpr LONG kMinutenProTag = 480;
Currency ManDays(const Currency& minutes);
Currency MinutesOfManDays(const Currency& manDays);

// Whether the project of the record is finished (has an end date).
bool IsFinished(const tagWUXRECORD* project);

// Fills a new project as the project list starts it: the next number,
// today as start and the statistics currency of order processing.
void InitNewProject(HWND mainWindow, tagWUXRECORD* project, const tagKDATE& today);
// Stores a new project; a project without number gets the next one.
bool StoreNewProject(HWND mainWindow, tagWUXRECORD* project);

// Sets the project finished (end date today) or, when it is finished,
// open again; false when the project is missing or cannot be stored.
bool ToggleFinished(HWND mainWindow, const std::string& number, const tagKDATE& today, bool* finished = nullptr);

// The kinds of the history: 0 to 13 the document kinds, 14 measurements,
// 15 to 17 text, spreadsheet and presentation files.
inline constexpr LONG kKindWord = 15;
// The name of a kind of the history ("" beyond them).
std::string KindText(LONG kind);

// One line of a project's history; totals are in the statistics currency.
struct HistoryRow {
    LONG kind = 0;
    std::string number;
    tagKDATE date{};
    std::string customer, name;
    std::optional<Currency> total;  // none for files
    std::string orderNumber;
};
// The documents and correspondence files of the project, sorted by kind
// and number; false when the tables cannot be read.
bool CollectHistory(HWND mainWindow, const std::string& project, std::vector<HistoryRow>* rows);
// The list lines of the history: kind, number, date, customer, short name,
// total with two decimals, currency code and order number, tab-separated.
std::vector<std::string> HistoryLines(const std::vector<HistoryRow>& rows, int currency);

// value in per cent of the ordered value, two decimals; none when nothing
// was ordered (no share can be given of nothing).
std::optional<Currency> Percent(const Currency& ordered, const Currency& value);

// Ordered, delivered and invoiced values, with the shares of the ordered.
struct StatusValues {
    Currency ordered, delivered, invoiced;
    void add(const StatusValues& other);
    std::optional<Currency> deliveredPercent() const { return Percent(ordered, delivered); }
    std::optional<Currency> invoicedPercent() const { return Percent(ordered, invoiced); }
};
struct StatusLine {
    std::string article, name;
    Currency unitPrice;  // in the statistics currency
    Currency qtyOrdered, qtyDelivered, qtyInvoiced;
    StatusValues values;
};
struct StatusOrder {
    std::string number, customer;
    std::vector<StatusLine> lines;
    StatusValues sums;
};
struct ProjectStatus {
    std::string project;
    std::vector<StatusOrder> orders;
    StatusValues sums;
};
// Range bounds, inclusive; an empty lower bound is open, an empty upper
// bound also (the range then ends with the last number).
struct Range {
    std::string from, to;
    bool contains(const std::string& value) const;
};
// The orders of the projects in range whose customer is in range, with
// their order lines, by project. false when the tables cannot be read.
bool CollectStatus(HWND mainWindow, const Range& projects, const Range& customers, std::vector<ProjectStatus>* out);

// One document of the project overview. Invoices count with their total,
// reversing documents negated, every other document with 0; the order sum
// runs over consecutive documents of one order, the project sum over the
// project.
struct OverviewRow {
    HistoryRow document;
    bool isOrder = false;
    Currency counted, orderSum, projectSum;
};
struct ProjectOverview {
    std::string project;
    std::vector<OverviewRow> rows;
};
// The documents of the projects and customers in range (documents still
// being entered, numbered "*...", left out), by project.
bool CollectOverview(HWND mainWindow, const Range& projects, const Range& customers, std::vector<ProjectOverview>* out);

}  // namespace ktabf2::projects
