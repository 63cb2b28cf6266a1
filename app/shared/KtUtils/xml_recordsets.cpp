/*
 * Answers a named request with a RECORDSET document built from a database query. XmlRecordSet()
 * picks a builder by name; the builder only fills a Query with the SQL, its parameters, the
 * document's opening, the columns and the chart. run() then does the work for every kind: it opens
 * the record, writes a RECORD element per row, collects the chart's values alongside and draws the
 * chart after the last row. A new record set therefore needs a builder and a name, not another
 * loop.
 */
#include "KtUtils/xml_recordsets.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "KtUtils/module_instance.h"
#include "KtUtils/queries.h"
#include "KtUtils/xml_request.h"
#include "controls/chart.h"
#include "db/db.h"
#include "ids/KtUtils.h"
#include "utils/currency.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktutils {

tagKDATE MonthsBefore(const tagKDATE& date, long months)
{
    // Whole years come off first, then the remaining months, with one more year borrowed when the
    // month falls below 1. From March 2024, 5 months back gives 3 - 5 = -2, which becomes month 10
    // of 2023. Expects months of zero or more.
    long year = date.year - months / 12;
    long month = date.month - months % 12;
    if (month < 1) {
        month += 12;
        --year;
    }
    // Stops at the first day of year 1, since a year of zero or less would not survive the cast to
    // the unsigned WORD.
    if (year < 1) return tagKDATE{1, 1, 1};
    tagKDATE moved{date.day, static_cast<BYTE>(month), static_cast<WORD>(year)};
    // A day beyond the month's end runs into the next month.
    tagKDATE normal{};
    // Going to a day number and back turns a date such as 31 February into a real one; if that
    // fails, the date is returned as it was calculated.
    return JulianToDate(&normal, DateToJulian(&moved)) ? normal : moved;
}

std::string XmlAmount(long long tenThousandths)
{
    char buffer[64];
    // 12345000 becomes "1234.50". to_chars() writes no terminator, so the string is made from the
    // range up to end.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(tenThousandths) * 0.0001,
                                         std::chars_format::fixed, 2);
    return ec == std::errc() ? std::string(buffer, end) : "0.00";
}

}  // namespace ktutils

namespace {

namespace id = ids::KtUtils;
namespace sql = ktutils::sql;

// Definitions of the query records.
constexpr int kKundenUmsRecord = 5013;
constexpr int kLiefUmsRecord = 5014;
constexpr int kArtUmsRecord = 5015;
constexpr int kOPFaelligRecord = 5016;
constexpr int kOPAnalyseRecord = 5017;

enum class Format { Text, Money, Whole, Days };

// One column of the document: its name, the field and how it is written.
struct Column {
    const char* name;
    WORD field;
    Format format;
};

struct Chart {
    const char* title = nullptr;  // null: no chart
    std::string file;
    WORD valueField = 0;
    Format valueFormat = Format::Money;
    // The label of a row: the first field, with " / " and the second when given.
    WORD labelField = 0;
    WORD labelSecond = 0;
};

// The header holds the opening tag and the schema and leaves RECORDSET open; run() adds the rows
// and the closing tag. The schema and the columns are separate lists that have to be kept in step
// by hand.
struct Query {
    int record;
    const char* sql;
    std::vector<qvx::SqlValue> params;
    std::string header;
    std::vector<Column> columns;
    Chart chart;
};

// The format decides the type of variable the field is read into. A field that cannot be read
// gives an empty string, so its column still appears, with an empty VALUE.
std::string fieldText(const tagWUXRECORD* r, WORD field, Format format)
{
    switch (format) {
    case Format::Text: {
        char text[256] = {};
        return GetFieldValue(r, field, text) ? std::string(text) : std::string();
    }
    case Format::Money: {
        tagCY amount;
        return GetFieldValue(r, field, &amount) ? ktutils::XmlAmount(amount.int64) : std::string();
    }
    case Format::Whole: {
        std::int32_t n = 0;
        return GetFieldValue(r, field, &n) ? std::to_string(n) : std::string();
    }
    case Format::Days: {
        double days = 0;
        // floor() rounds towards the earlier day, also below zero: 3.7 gives 3 and -0.5 gives -1,
        // where a plain cast would give 0.
        return GetFieldValue(r, field, &days) ? std::to_string(static_cast<long long>(std::floor(days)))
                                              : std::string();
    }
    }
    return {};
}

// A chart value of the row; the value of the row before when it cannot be read.
double chartValue(const tagWUXRECORD* r, const Chart& chart, double before)
{
    if (chart.valueFormat == Format::Money) {
        tagCY amount;
        return GetFieldValue(r, chart.valueField, &amount) ? static_cast<double>(amount.int64) * 0.0001 : before;
    }
    std::int32_t n = 0;
    return GetFieldValue(r, chart.valueField, &n) ? n : before;
}

std::string chartLabel(const tagWUXRECORD* r, const Chart& chart)
{
    std::string label = fieldText(r, chart.labelField, Format::Text);
    // With a second field the label reads like "A100 / 2023", which tells apart rows of one
    // article in different years.
    if (chart.labelSecond) label += " / " + fieldText(r, chart.labelSecond, Format::Whole);
    return label;
}

// The chart's file in the image folder; none while the pages' folder is unknown.
std::string chartFile(const std::string& images, const std::string& name)
{
    return images.empty() ? "" : images + name;
}

void drawChart(const Chart& chart, const std::vector<double>& values, const std::vector<std::string>& labels)
{
    // An empty file name means that no image folder is known, so nothing is drawn.
    if (chart.file.empty()) return;
    LONG handle = -1;
    if (!KtrGSStart(&handle, chart.title)) return;
    std::vector<const char*> texts;
    // The pointers refer to the strings in labels, which must stay unchanged until the chart is
    // finished.
    for (const std::string& l : labels) texts.push_back(l.c_str());
    const LONG count = static_cast<LONG>(values.size());
    KtrGSSetData(count, 1, values.data());
    KtrGSLabels(count, texts.data());
    KtrGSShow(4, 0, 0);
    std::error_code ignored;
    // A failure to create the folder is ignored here, and nothing about the chart reaches the
    // caller: the document is complete without the picture.
    std::filesystem::create_directories(std::filesystem::path(chart.file).parent_path(), ignored);
    KtrGSWriteJPEG(chart.file.c_str());
    // Ends what KtrGSStart() began, so no return may be added between the two.
    KtrGSEnd(handle);
}

bool run(HWND mainWindow, const Query& q, std::string& answer)
{
    qvx::RecordPtr r(CreateRecord(mainWindow, ktutils::Instance(), q.record));
    // The answer is first written after the query has opened, so a failure up to here leaves it as
    // the caller passed it.
    if (!r || !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, q.sql, q.params)) return false;
    answer = q.header;
    std::vector<double> values;
    std::vector<std::string> labels;
    for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get())) {
        answer += "<RECORD>";
        // Only the value is escaped; column names go out as they are and must stay free of markup
        // characters.
        for (const Column& c : q.columns)
            answer += std::string("<COLUMN NAME=\"") + c.name + "\" VALUE=\"" +
                      ktutils::XmlEscaped(fieldText(r.get(), c.field, c.format)) + "\"/>";
        answer += "</RECORD>";
        if (q.chart.title) {
            // Value and label are added together for each row, so both lists have the same length,
            // as drawChart() requires. An unreadable value repeats the one before, or 0 in the
            // first row.
            values.push_back(chartValue(r.get(), q.chart, values.empty() ? 0.0 : values.back()));
            labels.push_back(chartLabel(r.get(), q.chart));
        }
    }
    answer += "</RECORDSET>";
    if (q.chart.title) drawChart(q.chart, values, labels);
    return true;
}

std::string schema(const char* opening, std::initializer_list<std::pair<const char*, const char*>> fields)
{
    std::string text = std::string(opening) + "<SCHEMA>";
    for (const auto& [name, type] : fields) text += std::string("<FIELD NAME=\"") + name + "\" TYPE=\"" + type + "\"/>";
    return text + "</SCHEMA>";
}

constexpr char kVersionOpening[] = "<RECORDSET VERSION=\"1.0\">";

// This document opens with a TYPE attribute, where the other builders use the VERSION of
// kVersionOpening.
Query kundenUms(const std::string& images)
{
    return {
        kKundenUmsRecord,
        sql::kXmlKundenUms,
        {},
        schema("<RECORDSET TYPE=\"KundenUms\">", {{"Kundennummer", "BSTR"}, {"Kundenname", "BSTR"}, {"Summe", "BSTR"}}),
        {{"Kundennummer", id::KundenNr, Format::Text},
         {"Kundenname", id::KundenName, Format::Text},
         {"Summe", id::SumGes, Format::Money}},
        {"Kundenumsätze", chartFile(images, "KundenUms.jpg"), id::SumGes, Format::Money, id::KundenNr, 0}};
}

Query liefUms(const std::string& images)
{
    return {kLiefUmsRecord,
            sql::kXmlLiefUms,
            {},
            schema(kVersionOpening, {{"Lieferantennummer", "BSTR"}, {"Lieferantenname", "BSTR"}, {"Summe", "BSTR"}}),
            {{"Lieferantennummer", id::LiefNr, Format::Text},
             {"Lieferantenname", id::LiefName, Format::Text},
             {"Summe", id::LiefSumme, Format::Money}},
            {"Lieferantenumsätze", chartFile(images, "LiefUms.jpg"), id::LiefSumme, Format::Money, id::LiefNr, 0}};
}

Query artUms(const std::string& images)
{
    return {
        kArtUmsRecord,
        sql::kXmlArtUms,
        {},
        schema(kVersionOpening, {{"Artikelnummer", "BSTR"},
                                 {"Artikelname", "BSTR"},
                                 {"Jahr", "INT"},
                                 {"Plansumme", "BSTR"},
                                 {"Gesamtsumme", "BSTR"}}),
        {{"Artikelnummer", id::ArtNummer, Format::Text},
         {"Artikelname", id::ArtName, Format::Text},
         {"Jahr", id::ArtJahr, Format::Whole},
         {"Plansumme", id::ArtSumPlan, Format::Money},
         {"Gesamtsumme", id::ArtSumUms, Format::Money}},
        {"Artikelumsätze", chartFile(images, "ArtUms.jpg"), id::ArtSumUms, Format::Money, id::ArtNummer, id::ArtJahr}};
}

// Day numbers turn distances between dates into plain subtraction, as the bounds in opAnalyse()
// use them.
std::int64_t dayNumber(const tagKDATE& date) { return DateToJulian(&date); }

Query opFaellig(HWND mainWindow)
{
    tagKDATE today{};
    GetCurDate(&today);
    const std::int64_t day = dayNumber(today);
    // The window begins the configured number of months before today, counted by calendar months
    // and not by a fixed number of days.
    const std::int64_t start = dayNumber(ktutils::MonthsBefore(today, ktutils::MonateFaellig(mainWindow)));
    return {kOPFaelligRecord,
            sql::kXmlOPFaellig,
            {day, "K*", day, start},
            schema(kVersionOpening, {{"Personennummer", "BSTR"},
                                     {"OPNummer", "BSTR"},
                                     {"Bruttobetrag", "BSTR"},
                                     {"Restbetrag", "BSTR"},
                                     {"Faellig seit", "INT"}}),
            {{"Personennummer", id::OPListeKonto, Format::Text},
             {"OPNummer", id::OPListeNummer, Format::Text},
             {"Bruttobetrag", id::OPListeBruttoBetr, Format::Money},
             {"Restbetrag", id::OPListeRestBetr, Format::Money},
             {"Faellig seit", id::OPListeFaellig, Format::Days}},
            {}};
}

Query opAnalyse(const std::string& images, char kind)
{
    tagKDATE today{};
    GetCurDate(&today);
    const std::int64_t t = dayNumber(today);
    // The kind goes into both the search pattern and the file name: 'D' gives "D*" and
    // "OPAnalyseD.jpg", so the two analyses do not overwrite each other's picture.
    const std::string pattern = std::string(1, kind) + "*";
    return {kOPAnalyseRecord,
            sql::kXmlOPAnalyse,
            {pattern, t, t - 10, pattern, t - 11, t - 20, pattern, t - 21, t - 30, pattern, t - 30},
            schema(kVersionOpening, {{"Name", "BSTR"}, {"Anzahl", "INT"}}),
            {{"Name", id::AnalyseName, Format::Text}, {"Anzahl", id::AnalyseCount, Format::Whole}},
            {"OP-Analyse", chartFile(images, std::string("OPAnalyse") + kind + ".jpg"), id::AnalyseCount, Format::Whole,
             id::AnalyseName, 0}};
}

}  // namespace

namespace ktutils {

bool XmlRecordSet(HWND mainWindow, const std::string& imageFolder, std::string_view type, std::string& answer)
{
    // Cleared before the name is looked at, so an unknown type or a failed query leaves an empty
    // answer and not an earlier document.
    answer.clear();
    if (type == "KundenUms") return run(mainWindow, kundenUms(imageFolder), answer);
    if (type == "LiefUms") return run(mainWindow, liefUms(imageFolder), answer);
    if (type == "ArtUms") return run(mainWindow, artUms(imageFolder), answer);
    if (type == "OPFaellig") return run(mainWindow, opFaellig(mainWindow), answer);
    if (type == "OPAnalyseD") return run(mainWindow, opAnalyse(imageFolder, 'D'), answer);
    if (type == "OPAnalyseK") return run(mainWindow, opAnalyse(imageFolder, 'K'), answer);
    return false;
}

}  // namespace ktutils
