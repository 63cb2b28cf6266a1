#pragma once
// The frame every report of order processing runs in: the selection dialog
// (bounds, sort order, currency, "&Druck..." and "&Grafik", left open after
// each run until the user closes it), the outcome of a run and its message,
// the from-date each sales list remembers, one print job of a list of the
// form library "auftragreport.frf", one chart, and the texts and look-ups
// the reports share.
//
// A list prints amounts from the statistics currency; the form runtime
// converts them into the currency chosen in the dialog.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "dlg/cdlg.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;
struct tagFORMSTRUCT;
using HFORM = tagFORMSTRUCT*;
namespace ktutils {
struct GraphData;
}
namespace qvx {
class DbRow;
}

namespace auftragreport {

HINSTANCE Instance();
// A string of AuftragReport ("" when it has none).
std::string Text(UINT id);

// How a print or chart run ended.
enum class Result {
    kFailed = 0,  // a table, record, the form runtime or the chart data failed
    kDone = 1,    // the list was printed or the chart shown
    kNoForm = 2,  // the form could not be opened (the form runtime said so)
    kNoData = 3,  // nothing in the selection
};

// A pair of bounds; an empty bound is open on its side.
struct TextRange {
    std::string from, to;
    bool contains(std::string_view value) const;
};
struct DateRange {
    std::optional<tagKDATE> from, to;
    bool contains(const tagKDATE& date) const;
};

// The bounds a report fills in for empty customer and representative bounds.
inline constexpr char kFirstCustomer[] = "D000000";
inline constexpr char kLastCustomer[] = "D999999";
inline constexpr char kFirstRepresentative[] = "M000000";
inline constexpr char kLastRepresentative[] = "M999999";

// The registry values that keep the from-date of the last printed list.
inline constexpr char kKdUmsatzGedruckt[] = "KdUmsatzgedruckt";
inline constexpr char kVertreterUmsatzGedruckt[] = "VertreterUmsatzgedruckt";
inline constexpr char kArtUmsatzGedruckt[] = "ArtUmsatzgedruckt";
// The remembered from-date, else 1 January of this year.
tagKDATE DefaultFromDate(HWND mainWindow, const char* value);
void RememberFromDate(HWND mainWindow, const char* value, const tagKDATE& date);

// "Von : <from>  Bis :<to>" (an open bound stays empty).
std::string PeriodText(const DateRange& period);
// The title with " von <from> bis <to>" when both dates are given.
std::string AppendZeitraum(std::string title, const DateRange& period);
// The company's short name into system field 5.
void SetSysFieldFirma(HWND mainWindow, HFORM form);
// The period into system field 8, and the company.
void SetSysFieldZeitraum(HWND mainWindow, HFORM form, const DateRange& period);

// The name of an article of the article master: its first name; "" for the
// manual article "(Manuell)"; none when the article no longer exists.
std::optional<std::string> ArticleName(HWND mainWindow, const std::string& number);

// The statistics currency (order-processing constants); -1 without.
int StatisticsCurrency(HWND mainWindow);

// A date bound as the tables store dates (its Julian day); `open` for an
// open bound.
std::int64_t StatisticsDay(const std::optional<tagKDATE>& date, std::int64_t open);
// A money column of a query row.
Currency Money(const qvx::DbRow& row, int column);

// The system field of a list's period or sort text.
inline constexpr int kTitleField = 8;

// One print job of a form of "auftragreport.frf". The form opens at the
// first thing to print; the job ends in finish().
class ListPrint {
public:
    ListPrint(HWND mainWindow, UINT jobTitle, const char* formName, int currency);
    // A job titled with a text of another module (the purchasing lists).
    ListPrint(HWND mainWindow, std::string jobTitle, const char* formName, int currency);
    ~ListPrint();
    ListPrint(const ListPrint&) = delete;
    ListPrint& operator=(const ListPrint&) = delete;

    // Opens the form when not yet done, with the system fields of the frame
    // (title: 0 or a text); false when the job or the form failed.
    bool open(const char* title = nullptr);
    bool opened() const { return opened_; }
    HFORM form() const { return form_; }
    void bind(int role, int block, tagWUXRECORD* record);
    bool header();
    // Prints the block; a failure marks the job failed.
    bool block(int number);
    bool footer();
    void fail() { failed_ = true; }
    // The amounts come in this currency, not in the statistics currency.
    void convertFrom(int currency) { source_ = currency; }
    // The job holds nothing worth output: finish() drops it as no data.
    void discard() { discarded_ = true; }
    // Closes the job and outputs it when something was printed and nothing
    // failed: kDone, kNoData (nothing printed or discarded), kNoForm, kFailed.
    Result finish();

private:
    HWND mainWindow_;
    std::string jobTitle_;
    const char* formName_;
    int currency_;
    std::optional<int> source_;
    HFORM form_ = nullptr;
    bool opened_ = false, noForm_ = false, failed_ = false, waiting_ = false, discarded_ = false;
};

// One chart of a report: points with one amount per series in the
// statistics currency, shown in the chosen currency.
class Chart {
public:
    Chart(HWND mainWindow, int currency) : mainWindow_(mainWindow), currency_(currency) {}
    ~Chart();
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;

    // The y-axis title is the prefix, the chosen currency's code and "]";
    // legend: the series' names separated by "#", or none.
    bool init(int series, const char* legend, const std::string& title, UINT xTitle, UINT yPrefix);
    // false when the point could not be added (no further point is added).
    bool add(std::initializer_list<Currency> values, const std::string& label);
    // Shows the chart when a point was added and the last add succeeded:
    // kDone; kNoData without points; kFailed when init or the last add failed.
    Result show();

private:
    HWND mainWindow_;
    int currency_;
    ktutils::GraphData* data_ = nullptr;
    int points_ = 0;
    bool failed_ = false;
};

// Item ids the selection dialogs share.
namespace item {
inline constexpr WORD kDruck = 1;
inline constexpr WORD kGrafik = 3002;
inline constexpr WORD kCheck1 = 3003, kCheck2 = 3004, kCheck3 = 3005;
inline constexpr WORD kKundeVon = 3010, kKundeBis = 3011;
inline constexpr WORD kVertreterVon = 3012, kVertreterBis = 3013;
inline constexpr WORD kArtikelVon = 3014, kArtikelBis = 3015;
inline constexpr WORD kGruppeVon = 3016, kGruppeBis = 3017;
inline constexpr WORD kDatumVon = 3018, kDatumBis = 3019;
inline constexpr WORD kSortierung = 3020;
inline constexpr WORD kTyp = 3021;
inline constexpr WORD kWaehrung = 20224;
}  // namespace item

// The selection dialog of a report. "&Druck..." runs print(), "&Grafik"
// chart(); the outcome's message is shown and the dialog stays open until
// "Abbrechen". A customer, representative or article bound looks its
// number up in its browse list.
class ReportDialog : public CDlg {
public:
    // The dialog of the module's resources; registryValue names the
    // remembered from-date (null: none, and no date defaults).
    ReportDialog(HWND mainWindow, const char* dialog, const char* registryValue = nullptr);
    // Runs the dialog: 1 when a list was printed or a chart shown, else 0
    // (also when the dialog cannot be opened).
    LONG run();

    int OnInitDialog() override;
    int OnOk() override;
    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnLookup(tagDLGEVENTPARAMS* p) override;

protected:
    // What a report adds when the dialog opens (lists, check boxes).
    virtual void prepare() {}
    virtual Result print() = 0;
    virtual Result chart() { return Result::kFailed; }

    // The selection as the dialog holds it.
    std::string text(WORD item);
    TextRange range(WORD from, WORD to) { return {text(from), text(to)}; }
    DateRange period();
    bool checked(WORD item);
    int choice(WORD item);
    int currency();
    // Fills a list with the entries of the string (separated by ";") and
    // chooses the first.
    void fillChoices(WORD item, UINT entries);
    HWND mainWindow() const { return mainWindow_; }

private:
    void answer(Result result, bool chart);

    HWND mainWindow_;
    const char* dialog_;
    const char* registryValue_;
    bool any_ = false;
};

}  // namespace auftragreport
