// Standard table files (the code tables in the folder STAMM): import into a
// record's table and export from it. The format is described in
// docs/architecture.md ("Database", "Standard table files").
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "db/binding.h"
#include "db/db.h"
#include "res/dictionary.h"
#include "utils/files.h"
#include "utils/strings.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
using qvx::SqlValue;
using qvx::db::Binding;
using qvx::db::Column;
using qvx::db::DbError;

namespace {

// The first two cells of the header line. exportFile writes both and importFile refuses a file in
// which either differs, so a change here makes files exported earlier unreadable.
constexpr const char* kMagic = "QVXSTD";
constexpr const char* kVersion = "1";

// Without a name, the folder argument is taken as the complete path of the file.
std::string filePath(const char* folder, const char* name)
{
    if (!folder || !*folder) throw DbError(DBERR_ARG, "Pfad der Tabellendatei fehlt");
    if (!name || !*name) return folder;
    return (fs::path(folder) / name).string();
}

// Succeeds only when the whole text is one number within 64 bits; "12a" leaves end on the "a" and
// fails. On failure v keeps its old value.
bool parseInteger(const std::string& s, std::int64_t& v)
{
    if (s.empty()) return false;
    // strtoll sets errno on overflow but does not clear it, so an error left by an earlier call
    // would refuse a good number.
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end) return false;
    v = n;
    return true;
}

// "-1234.5" as ten-thousandths; at most four decimals.
bool parseMoney(const std::string& s, std::int64_t& v)
{
    // Works in integers throughout, so nothing is rounded. "-1234.5" gives whole 1234 and frac 5
    // after one decimal; padding to four decimals makes frac 5000, and 1234 * 10000 + 5000,
    // negated, is -12345000.
    size_t i = 0;
    bool negative = !s.empty() && s[0] == '-';
    if (negative) ++i;
    std::int64_t whole = 0, frac = 0;
    int decimals = 0;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                // A fifth decimal is refused rather than cut off, even when it is a zero.
                if (++decimals > 4) return false;
                frac = frac * 10 + (c - '0');
            } else if (__builtin_mul_overflow(whole, 10, &whole) || __builtin_add_overflow(whole, c - '0', &whole)) {
                return false;
            }
        } else {
            return false;
        }
    }
    // Refuses the empty text, a lone "-" and a lone ".", while "5." and ".5" pass.
    if (!digits) return false;
    while (decimals++ < 4) frac *= 10;
    // v is built as a positive magnitude and checked for overflow first, so the negation below
    // cannot overflow.
    if (__builtin_mul_overflow(whole, 10000, &v) || __builtin_add_overflow(v, frac, &v)) return false;
    if (negative) v = -v;
    return true;
}

// Whether the value fits the record's field: a number its range, a text its
// length (the field keeps one byte for the terminating zero).
bool fitsField(const Column& c, const SqlValue& v)
{
    using namespace qvx::dict;
    auto within = [&](std::int64_t low, std::int64_t high) { return v.integer() >= low && v.integer() <= high; };
    switch (c.type) {
    // With a size of 31, a text of 30 bytes fits and one of 31 does not. The length counts bytes,
    // not characters.
    case ftText: return v.text().size() < c.size;
    case ftChar:
    case ftByte: return within(0, UINT8_MAX);
    case ftShort: return within(INT16_MIN, INT16_MAX);
    case ftLong:
    case ftChoice:
    case ftYesNo: return within(INT32_MIN, INT32_MAX);
    case ftSerial:
    case ftULong:
    case ftOptions:
    case ftPeriod:
    case ftWeek: return within(0, UINT32_MAX);
    // Types without a case here have no range check of their own; for dates, times and search
    // codes parseValue has already set the limits.
    default: return true;
    }
}

std::string formatMoney(std::int64_t v)
{
    char buf[40];
    // Negating the smallest 64-bit value directly would overflow, so one is added before the
    // negation and again after it, in unsigned arithmetic. For -5 this gives 4 + 1 = 5, written as
    // "-0.0005".
    std::uint64_t a = v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
    std::snprintf(buf, sizeof buf, "%s%" PRIu64 ".%04" PRIu64, v < 0 ? "-" : "", a / 10000, a % 10000);
    return buf;
}

// The counterpart of parseValue: whatever is written for a type here must be readable in the same
// case there, so change both together.
std::string formatValue(const Column& c, const SqlValue& v)
{
    using namespace qvx::dict;
    switch (c.type) {
    case ftText:
    // importFile splits lines at tabs, so a text must not bring its own into the file; parseValue
    // undoes the escaping.
    case ftMemo: return qvx::escapeTabValue(v.text());
    case ftMoney: return formatMoney(v.integer());
    case ftDouble: {
        char buf[40];
        // Seventeen significant digits are enough for a double to be read back as the same value.
        std::snprintf(buf, sizeof buf, "%.17g", v.real());
        return buf;
    }
    case ftDate: {
        tagKDATE d;
        // Zero, a negative day number or one that JulianToDate refuses becomes an empty cell,
        // which parseValue reads back as 0.
        if (v.integer() <= 0 || !JulianToDate(&d, static_cast<DWORD>(v.integer()))) return "";
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", d.year, d.month, d.day);
        return buf;
    }
    case ftTime: {
        // Times count hundredths of a second, 360000 to the hour and 6000 to the minute: 4530050
        // becomes "12:35:00.50". Zero, which is also midnight, becomes an empty cell.
        std::int64_t n = v.integer();
        if (n <= 0) return "";
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%02d", static_cast<int>(n / 360000), static_cast<int>(n / 6000 % 60),
                      static_cast<int>(n / 100 % 60), static_cast<int>(n % 100));
        return buf;
    }
    case ftSearchCode: {
        // Each pair of bytes is one level, high byte first, and at most ten levels are written.
        // The bytes 00 01 01 02 become "1.258". Zero levels at the end are written too.
        std::string b = v.text(), out;
        for (size_t i = 0; i + 1 < b.size() && i < 20; i += 2) {
            if (i) out += '.';
            out += std::to_string((static_cast<unsigned char>(b[i]) << 8) | static_cast<unsigned char>(b[i + 1]));
        }
        return out;
    }
    default: return std::to_string(v.integer());
    }
}

// Sets out only on success. An empty cell is a valid text, date, time or search code, but an error
// for money, doubles and the integer types.
bool parseValue(const Column& c, const std::string& text, SqlValue& out)
{
    using namespace qvx::dict;
    std::int64_t n = 0;
    switch (c.type) {
    case ftText:
    case ftMemo: {
        std::string s;
        if (!qvx::unescapeTabValue(text, s)) return false;
        out = SqlValue(s);
        return true;
    }
    case ftMoney:
        if (!parseMoney(text, n)) return false;
        out = SqlValue(n);
        return true;
    case ftDouble: {
        char* end = nullptr;
        double d = std::strtod(text.c_str(), &end);
        // An empty text needs its own test: strtod would stop at its terminating zero and the cell
        // would pass as 0.
        if (text.empty() || *end) return false;
        out = SqlValue(d);
        return true;
    }
    case ftDate: {
        if (text.empty()) return (out = SqlValue(0)), true;
        unsigned y, m, d;
        char tail;
        // The extra %c catches anything after the day: "2024-01-05" converts three items,
        // "2024-01-05x" four, and is refused.
        if (std::sscanf(text.c_str(), "%4u-%2u-%2u%c", &y, &m, &d, &tail) != 3) return false;
        tagKDATE date{static_cast<BYTE>(d), static_cast<BYTE>(m), static_cast<WORD>(y)};
        if (!DateIsValid(&date)) return false;
        out = SqlValue(static_cast<std::int64_t>(DateToJulian(&date)));
        return true;
    }
    case ftTime: {
        if (text.empty()) return (out = SqlValue(0)), true;
        unsigned h, m, s, hs = 0;
        // The hundredths are optional: "12:35:00" converts three items and hs stays 0.
        int k = std::sscanf(text.c_str(), "%2u:%2u:%2u.%2u", &h, &m, &s, &hs);
        if (k < 3 || h > 23 || m > 59 || s > 59 || hs > 99) return false;
        out = SqlValue(static_cast<std::int64_t>(((h * 60 + m) * 60 + s) * 100 + hs));
        return true;
    }
    case ftSearchCode: {
        // The blob is always 20 bytes long, so a code with fewer than ten levels is filled up with
        // zero levels.
        std::string b(20, '\0');
        std::vector<std::string> levels;
        size_t start = 0;
        for (size_t dot; (dot = text.find('.', start)) != std::string::npos; start = dot + 1) levels.push_back(text.substr(start, dot - start));
        levels.push_back(text.substr(start));
        // Splitting an empty text yields one empty level, which parseInteger would refuse; without
        // levels the code stays all zeros.
        if (text.empty()) levels.clear();
        if (levels.size() > 10) return false;
        for (size_t i = 0; i < levels.size(); ++i) {
            // A level must fit into its two bytes, so 65535 is the highest.
            if (!parseInteger(levels[i], n) || n < 0 || n > 65535) return false;
            b[2 * i] = static_cast<char>(n >> 8);
            b[2 * i + 1] = static_cast<char>(n & 0xFF);
        }
        out = SqlValue::blob(b);
        return true;
    }
    default:
        if (!parseInteger(text, n)) return false;
        out = SqlValue(n);
        return true;
    }
}

// dynamic_cast gives null both for a record without a binding and for one bound to something else.
// Callers can rely on a table name being set.
Binding& openBinding(tagWUXRECORD* rec)
{
    Binding* b = rec ? dynamic_cast<Binding*>(rec->binding.get()) : nullptr;
    if (!b || b->table.empty()) throw DbError(DBERR_OPEN, "Der Datensatz ist nicht auf eine Tabelle geöffnet");
    return *b;
}

// Reads the header line, the column names and then one row per line, all rows in one transaction:
// the first bad row undoes the whole import. Rows of the table that the file does not mention
// stay, as nothing here deletes them.
void importFile(tagWUXRECORD* rec, const std::string& path, WORD key)
{
    Binding& b = openBinding(rec);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DbError(DBERR_NOTFOUND, "Tabellendatei nicht gefunden: " + path);
    std::string line;
    int lineNo = 1;
    // Always throws, so the checks below need no return after calling it.
    auto fail = [&](const std::string& why) {
        throw DbError(DBERR_IO, path + ", Zeile " + std::to_string(lineNo) + ": " + why);
    };
    auto next = [&]() {
        if (!std::getline(in, line)) return false;
        // The file is opened in binary mode, so lines ending in CR LF still carry the CR, which
        // would otherwise stick to the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    if (!next()) fail("Datei ist leer");
    std::vector<std::string> head = qvx::split(line, '\t');
    if (head.size() < 2 || head[0] != kMagic || head[1] != kVersion) fail("keine Standard-Tabellendatei");
    // A file of another table would fill this one with values of other fields.
    if (head.size() < 3 || qvx::compareNoCase(head[2], b.table) != 0)
        fail("Tabellendatei der Tabelle \"" + (head.size() < 3 ? std::string() : head[2]) +
             "\" passt nicht zur Tabelle \"" + b.table + "\"");
    ++lineNo;
    if (!next()) fail("Spaltenzeile fehlt");
    std::vector<int> columnOf;  // file column -> record column, -1 ignored
    // Columns are matched by name without regard to case, so their order in the file is free.
    for (const std::string& name : qvx::split(line, '\t')) {
        int found = -1;
        for (size_t c = 0; c < b.cols.size(); ++c)
            if (qvx::compareNoCase(b.cols[c].name, name) == 0) found = static_cast<int>(c);
        columnOf.push_back(found);
    }
    HWND window = rec->mainWindow;
    // Stands before the try block, so that a transaction that never began is not aborted.
    if (!dbBeginTrans(window)) throw DbError(dbErrorState(window), "Transaktion für den Import nicht möglich");
    try {
        while (++lineNo, next()) {
            if (line.empty()) continue;
            std::vector<std::string> values = qvx::split(line, '\t');
            if (values.size() != columnOf.size()) fail("falsche Anzahl Werte");
            // Without this, columns missing from the file would carry values over from the
            // previous row.
            ClearRecord(rec);
            for (size_t i = 0; i < values.size(); ++i) {
                if (columnOf[i] < 0) continue;
                const Column& c = b.cols[static_cast<size_t>(columnOf[i])];
                SqlValue v;
                if (!parseValue(c, values[i], v)) fail("Wert von " + c.name + " nicht lesbar: " + values[i]);
                // A number can be readable and still too large, such as 300 for a byte field, so
                // this is checked before writeColumn puts it into the record.
                if (!fitsField(c, v)) fail("Wert von " + c.name + " passt nicht in das Feld: " + values[i]);
                qvx::db::writeColumn(rec, c, v);
            }
            // The key lookup uses the values just written to the record, so it must follow the
            // loop. With key 0 there is no lookup and each row is stored as new.
            bool ok = key && dbKeyFind(rec, key) ? dbUpdate(rec, key) : dbStore(rec, key);
            if (!ok) fail("Datensatz nicht gespeichert (Fehler " + std::to_string(dbErrorState(window)) + ")");
        }
        // Throws inside the try block, so a failed commit is also followed by dbAbortTrans.
        if (!dbEndTrans(window)) throw DbError(DBERR_TRANS, "Import nicht abgeschlossen: " + path);
    } catch (...) {
        dbAbortTrans(window);
        throw;
    }
}

void exportFile(tagWUXRECORD* rec, const std::string& path, WORD key)
{
    Binding& b = openBinding(rec);
    // Tells the two failure messages below apart: set once the file could be opened, so a later
    // failure counts as a write error.
    bool created = false;
    bool ok = qvx::WriteFileAtomically(path, [&](const std::string& part) {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        created = true;
        // The table name is the third cell, which importFile compares with the table of its own
        // record.
        out << kMagic << '\t' << kVersion << '\t' << b.table << '\n';
        for (size_t c = 0; c < b.cols.size(); ++c) out << (c ? "\t" : "") << b.cols[c].name;
        out << '\n';
        // A failed step is told from the end of the table by the error it
        // leaves; the caller's pending error is kept meanwhile.
        qvx::db::Workspace* ws = qvx::db::workspaceOf(rec->mainWindow);
        int pending = ws ? ws->errorCode : 0;
        if (ws) ws->errorCode = 0;
        for (BOOL more = dbGetFirst(rec, key); more; more = dbGetNext(rec, key)) {
            for (size_t c = 0; c < b.cols.size(); ++c)
                out << (c ? "\t" : "") << formatValue(b.cols[c], qvx::db::readColumn(rec, b.cols[c]));
            out << '\n';
        }
        int failed = ws ? ws->errorCode : 0;
        // The earlier error is put back only after a complete read; otherwise the new one stays
        // and is thrown below.
        if (ws && !failed) ws->errorCode = pending;
        if (failed) throw DbError(failed, "Lesen der Tabelle " + b.table + " fehlgeschlagen");
        // Buffered output may fail only when it is flushed, so the stream is tested after this.
        out.flush();
        return static_cast<bool>(out);
    });
    if (!ok) {
        const char* what = created ? "Tabellendatei nicht geschrieben: " : "Tabellendatei nicht anlegbar: ";
        throw DbError(DBERR_IO, what + path);
    }
}

// The null check and the body both run inside the lambda handed to guarded, so their DbErrors are
// thrown there. Without a record there is no window to find a workspace by, and ws is null.
template <typename Body>
BOOL fileCall(tagWUXRECORD* rec, const char* function, Body&& body)
{
    qvx::db::Workspace* ws = rec ? qvx::db::workspaceOf(rec->mainWindow) : nullptr;
    return qvx::db::guarded(ws, function, FALSE, [&] {
        if (!rec) throw DbError(DBERR_ARG, "Kein Datensatz");
        body();
        return TRUE;
    });
}

}  // namespace

// filePath is called within the lambda, so a missing folder is reported the same way as a failed
// import.
BOOL dbImport(const char* folder, const char* name, tagWUXRECORD* record, WORD key)
{
    return fileCall(record, "dbImport", [&] { importFile(record, filePath(folder, name), key); });
}

// The key sets the order of the exported rows, as it is passed on to dbGetFirst and dbGetNext.
BOOL dbExport(const char* folder, const char* name, tagWUXRECORD* record, WORD key)
{
    return fileCall(record, "dbExport", [&] { exportFile(record, filePath(folder, name), key); });
}
