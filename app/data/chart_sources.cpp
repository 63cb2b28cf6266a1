// The charts' text sources read and written as standard table files and
// the catalogue.
#include "data/chart_sources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "utils/files.h"
#include "utils/strings.h"

namespace fs = std::filesystem;

namespace chartdata {

namespace {

// Translates the text sources of the charts into tab-separated table files and a catalogue.
// ReadChartSources collects the settings of each chart folder; WriteStammFiles then takes every
// table through readTable, mergeTable where a chart names several texts, and fileText, which
// converts the cells. Cells stay as written until that last step, so merging compares source text
// and not stored values. The texts are complete in memory before the first file is written, so a
// faulty source leaves the target folder untouched.
constexpr char kRowSeparator = '|';
constexpr char kAccountMark = '*';
constexpr char kCharacterMark = '@';
constexpr std::size_t kAccountDigits = 6;
// The standard tables beside the charts: the key descriptions every company
// starts with (read again when a chart is removed) and the countries every
// data folder starts with.
constexpr std::pair<const char*, const char*> kStandardTables[] = {
    {"standard_schluessel.txt", "SSCHLBEZ.STD"},
    {"laender.txt", "SLAND.STD"},
};

[[noreturn]] void fail(const std::string& where, int line, const std::string& why)
{
    throw ChartSourceError(where + (line ? ":" + std::to_string(line) : std::string()) + ": " + why);
}

std::string readText(const std::string& path)
{
    std::optional<std::string> text = qvx::ReadWholeFile(path);
    if (!text) fail(path, 0, "nicht lesbar");
    return *text;
}

// The lines that are no comment, with their line numbers.
std::vector<std::pair<int, std::string>> contentLines(std::string_view text)
{
    std::vector<std::pair<int, std::string>> lines;
    // Counts comments and blank lines too, so that a fault names the line as an editor shows it.
    int number = 0;
    for (std::string line : qvx::split(text, '\n')) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string_view trimmed = qvx::trim(line);
        // A "#" starts a comment only as the first character that is not blank; further on in a
        // line it belongs to the value.
        if (trimmed.empty() || trimmed.front() == '#') continue;
        lines.emplace_back(number, std::string(trimmed));
    }
    return lines;
}

// There is no escape for the separator, so a value cannot contain "|".
std::vector<std::string> cells(std::string_view line)
{
    std::vector<std::string> values;
    for (const std::string& cell : qvx::split(line, kRowSeparator)) values.emplace_back(qvx::trim(cell));
    return values;
}

int wholeNumber(const std::string& text, const std::string& where)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        fail(where, 0, "keine Zahl: " + text);
    return std::stoi(text);
}

// Puts the values together as they are. A tab inside one would shift the columns, so row values
// must have gone through cellValue first.
std::string joinCells(const std::vector<std::string>& values)
{
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) line += (i ? "\t" : "") + values[i];
    return line;
}

// A value as the table file holds it: an account number stored, a
// character as its code, any other value escaped.
std::string cellValue(char mark, const std::string& value)
{
    if (mark == kAccountMark) return StoredAccount(value);
    if (mark != kCharacterMark) return qvx::escapeTabValue(value);
    if (value.empty()) return "0";
    if (value.size() != 1) throw ChartSourceError("kein einzelnes Zeichen: " + value);
    // "B" gives "66". The cast keeps codes above 127 from turning negative. The size test above
    // counts bytes, so a character that takes two bytes in UTF-8 is refused.
    return std::to_string(static_cast<unsigned char>(value[0]));
}

bool writeIfChanged(const fs::path& path, const std::string& text)
{
    // A file that is missing or cannot be read gives no value, which equals no text, not even an
    // empty one, and so is written.
    if (qvx::ReadWholeFile(path.string()) == text) return true;
    return qvx::WriteFileAtomically(path.string(), text);
}

}  // namespace

std::string ChartSource::tableFile(const ChartTableKind& kind) const
{
    std::string digits = std::to_string(number);
    if (digits.size() < 2) digits.insert(0, "0");
    return kind.prefix + digits + ".STD";
}

// Uses the chart's own entry for the table if there is one, else the usual file name. For the
// folder charts/skr04, "../skr03/konten.txt + kapital.txt" gives charts/skr03/konten.txt and
// charts/skr04/kapital.txt, in the order in which they are merged.
std::vector<std::string> ChartSource::tableSources(const ChartTableKind& kind) const
{
    auto it = sources.find(kind.key);
    std::vector<std::string> files;
    for (const std::string& name : qvx::split(it == sources.end() ? kind.source : it->second, '+'))
        files.push_back((fs::path(folder) / std::string(qvx::trim(name))).lexically_normal().string());
    return files;
}

// An empty number stays empty and means no account. "8400" becomes "S8400" and is filled with 7 -
// 5 = 2 zeros to "S840000"; the length check keeps that unsigned subtraction from wrapping. Since
// the zeros go on the right, "840" and "8400" are stored alike.
std::string StoredAccount(std::string_view chartNumber)
{
    if (chartNumber.empty()) return {};
    if (chartNumber.size() > kAccountDigits ||
        !std::all_of(chartNumber.begin(), chartNumber.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw ChartSourceError("keine Kontonummer: " + std::string(chartNumber));
    std::string stored = "S" + std::string(chartNumber);
    stored.append(kAccountDigits + 1 - stored.size(), '0');
    return stored;
}

ChartSource ReadChartSource(const std::string& folder)
{
    const std::string path = (fs::path(folder) / "rahmen.txt").string();
    std::map<std::string, std::string> values;
    for (const auto& [line, text] : contentLines(readText(path))) {
        // The first "=" divides the line, so a value may contain further ones. When a key is
        // repeated, the later line wins.
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos) fail(path, line, "Zeile ohne '='");
        values[std::string(qvx::trim(text.substr(0, equals)))] = std::string(qvx::trim(text.substr(equals + 1)));
    }
    auto required = [&](const char* key) {
        auto it = values.find(key);
        if (it == values.end() || it->second.empty()) fail(path, 0, std::string("Angabe fehlt: ") + key);
        return it->second;
    };
    ChartSource chart;
    chart.folder = folder;
    chart.number = wholeNumber(required("Nummer"), path);
    chart.name = required("Name");
    chart.country = wholeNumber(required("Land"), path);
    const std::string id = required("Kennung");
    if (id.size() != 1) fail(path, 0, "Kennung ist kein einzelnes Zeichen: " + id);
    chart.id = id[0];
    chart.templateFile = required("Vorlage");
    // operator[] yields an empty text for a missing key, so an absent setting counts as off, as
    // does any value other than "1".
    chart.cashBasis = values["IstVersteuerung"] == "1";
    chart.incomeSurplus = values["EÜR"] == "1";
    chart.legalForm = values["Rechtsform"];
    for (const ChartTableKind& kind : kChartTableKinds)
        if (auto it = values.find(kind.key); it != values.end()) chart.sources[kind.key] = it->second;
    return chart;
}

std::vector<ChartSource> ReadChartSources(const std::string& folder)
{
    std::vector<ChartSource> charts;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_directory() && fs::exists(entry.path() / "rahmen.txt"))
            charts.push_back(ReadChartSource(entry.path().string()));
    // Directory iteration has no fixed order; sorting makes the catalogue the same on every run.
    std::sort(charts.begin(), charts.end(),
              [](const ChartSource& a, const ChartSource& b) { return a.number < b.number; });
    std::set<int> numbers;
    std::set<std::pair<int, char>> ids;
    for (const ChartSource& c : charts) {
        // The number forms the names of the table files, so two charts with number 3 would both
        // write SK03.STD. The identifier has to be unique only within its country.
        if (!numbers.insert(c.number).second) fail(c.folder, 0, "Nummer doppelt: " + std::to_string(c.number));
        if (!ids.insert({c.country, c.id}).second) fail(c.folder, 0, std::string("Kennung doppelt: ") + c.id);
    }
    return charts;
}

namespace {

// A table text read but not yet translated: its name, its columns with
// their marks and its rows by line number.
struct SourceTable {
    std::string table;
    std::vector<std::string> columns;
    std::vector<char> marks;
    std::vector<std::pair<int, std::vector<std::string>>> rows;
};

SourceTable readTable(std::string_view source, const std::string& fileName)
{
    const std::vector<std::pair<int, std::string>> lines = contentLines(source);
    // The lines arrive trimmed, so a bare "Tabelle" lacks the blank that is compared here and is
    // refused as well. A table without rows is accepted.
    if (lines.size() < 2 || lines[0].second.rfind("Tabelle ", 0) != 0)
        fail(fileName, 0, "\"Tabelle <Name>\" und die Spaltenzeile fehlen");
    SourceTable t;
    t.table = std::string(qvx::trim(std::string_view(lines[0].second).substr(8)));
    t.columns = cells(lines[1].second);
    // Marks run parallel to the columns; 0, the value resize fills in, means an unmarked column.
    t.marks.resize(t.columns.size());
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        const char last = t.columns[i].empty() ? 0 : t.columns[i].back();
        if (last == kAccountMark || last == kCharacterMark) {
            t.marks[i] = last;
            t.columns[i].pop_back();
        }
    }
    for (std::size_t l = 2; l < lines.size(); ++l) {
        std::vector<std::string> row = cells(lines[l].second);
        // The exact count lets fileText use one index for cells and marks, and mergeTable take the
        // first cell unchecked. A row that removes another therefore still needs its separators.
        if (row.size() != t.columns.size())
            fail(fileName, lines[l].first,
                 std::to_string(row.size()) + " Werte statt " + std::to_string(t.columns.size()));
        t.rows.emplace_back(lines[l].first, std::move(row));
    }
    return t;
}

// The rows of a further text merged into the table: a row replaces the row
// of the same key (first value), a row with nothing after its key removes
// it, any other row is added.
void mergeTable(SourceTable& into, const SourceTable& further, const std::string& fileName)
{
    // The marks are compared separately because readTable has cut them off the column names.
    if (further.table != into.table || further.columns != into.columns || further.marks != into.marks)
        fail(fileName, 0, "Tabelle und Spalten weichen vom ersten Text ab");
    for (const auto& [line, cells] : further.rows) {
        const auto& row = cells;  // named apart: the lambdas below capture it, which clang 14 refuses for a binding
        // Keys are compared as written, and the first match counts. Rows already merged are
        // searched too, so a later row of the same text can replace an earlier one.
        auto same = std::find_if(into.rows.begin(), into.rows.end(),
                                 [&](const auto& r) { return r.second.front() == row.front(); });
        // In a table with a single column nothing follows the key, so every row of a further text
        // counts as a removal.
        const bool removes = std::all_of(row.begin() + 1, row.end(),
                                         [](const std::string& cell) { return cell.empty(); });
        if (removes && same == into.rows.end()) fail(fileName, line, "zu entfernende Zeile fehlt: " + row.front());
        if (removes)
            into.rows.erase(same);
        else if (same != into.rows.end())
            *same = {line, row};
        else
            into.rows.emplace_back(line, row);
    }
}

std::string fileText(const SourceTable& t, const std::string& fileName)
{
    std::string out = "QVXSTD\t1\t" + t.table + "\n" + joinCells(t.columns) + "\n";
    for (const auto& [line, cellsOfRow] : t.rows) {
        std::vector<std::string> row = cellsOfRow;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // cellValue knows neither file nor line, so its error is caught and thrown again with
            // the place in front.
            try {
                row[i] = cellValue(t.marks[i], row[i]);
            } catch (const ChartSourceError& e) {
                fail(fileName, line, e.what());
            }
        }
        out += joinCells(row) + "\n";
    }
    return out;
}

}  // namespace

std::string TableFileText(std::string_view source, const std::string& fileName)
{
    return fileText(readTable(source, fileName), fileName);
}

std::string TableFileText(const std::vector<std::string>& sourceFiles)
{
    if (sourceFiles.empty()) throw ChartSourceError("keine Quelle");
    SourceTable table = readTable(readText(sourceFiles.front()), sourceFiles.front());
    // Each text changes the result of those before it, so the order of the files matters.
    for (std::size_t i = 1; i < sourceFiles.size(); ++i)
        mergeTable(table, readTable(readText(sourceFiles[i]), sourceFiles[i]), sourceFiles[i]);
    // Faults of a row name the file it came from.
    return fileText(table, sourceFiles.size() == 1 ? sourceFiles.front() : sourceFiles.back());
}

std::string CatalogueText(const std::vector<ChartSource>& charts)
{
    std::string out = "; Die Kontenrahmen der Standardtabellen, aus app/data/charts erzeugt.\n[SKR]\n";
    bool hasDefault = false;
    for (const ChartSource& c : charts) {
        out += std::to_string(c.number) + "=" + c.name + "\n";
        hasDefault = hasDefault || c.number == 3;
    }
    // Has to come before the first chart section, as the entry belongs to [SKR].
    if (hasDefault) out += "Default=3\n";
    for (const ChartSource& c : charts) {
        out += "\n[" + std::to_string(c.number) + "]\n";
        for (const ChartTableKind& kind : kChartTableKinds)
            out += std::string(kind.key) + "=" + c.tableFile(kind) + "\n";
        out += "Land=" + std::to_string(c.country) + "\nKennung=" + std::string(1, c.id) +
               "\nVorlage=" + c.templateFile + "\nIstVersteuerung=" + (c.cashBasis ? "1" : "0") +
               "\nEÜR=" + (c.incomeSurplus ? "1" : "0") + "\n";
        if (!c.legalForm.empty()) out += "Rechtsform=" + c.legalForm + "\n";
    }
    return out;
}

void WriteStammFiles(const std::string& chartsFolder, const std::vector<ChartSource>& charts, const std::string& stamm)
{
    // Every text is made before the folder is created or a file touched, so a fault in the last
    // table still stops the first from being written.
    std::vector<std::pair<fs::path, std::string>> files;
    for (const ChartSource& c : charts) {
        for (const ChartTableKind& kind : kChartTableKinds)
            files.emplace_back(fs::path(stamm) / c.tableFile(kind), TableFileText(c.tableSources(kind)));
    }
    for (const auto& [source, file] : kStandardTables) {
        const fs::path standard = fs::path(chartsFolder) / source;
        files.emplace_back(fs::path(stamm) / file, TableFileText(readText(standard.string()), standard.string()));
    }
    for (const TemplateTable& table : kTemplateTables) {
        const fs::path source = fs::path(chartsFolder) / table.source;
        files.emplace_back(fs::path(stamm) / table.file, TableFileText(readText(source.string()), source.string()));
    }
    files.emplace_back(fs::path(stamm) / "SKR.INF", CatalogueText(charts));
    fs::create_directories(stamm);
    // Stops at the first file that cannot be written; those before it stay. Files of charts no
    // longer in the list are not removed here.
    for (const auto& [path, text] : files)
        if (!writeIfChanged(path, text)) fail(path.string(), 0, "nicht schreibbar");
}

}  // namespace chartdata
