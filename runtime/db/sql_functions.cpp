/*
 * Gives a SQLite connection the text collation and the jet_ functions that SQL written for Jet's
 * behaviour relies on. SQLite keeps such functions per connection, so registerSqlFunctions has to
 * run on each one before a statement names them. The callbacks take their arguments through
 * textArg, anyNull or dateOf and set one result; dates travel as whole day numbers. Only the
 * jet_first and jet_last aggregates keep state between calls, one PickState a group. jet_format
 * goes through jetFormat, which picks a named format, a date pattern or a number pattern and
 * writes numbers the German way.
 */
#include "db/sql_functions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "db/text.h"
#include "utils/date.h"
#include "utils/strings.h"

namespace {

std::string_view textArg(sqlite3_value* v)
{
    // The text is fetched before its length: sqlite3_value_text may convert the value to UTF-8,
    // and sqlite3_value_bytes then counts the converted form. The view borrows SQLite's buffer, so
    // it must not outlive the callback. A NULL gives an empty view.
    const unsigned char* t = sqlite3_value_text(v);
    return {reinterpret_cast<const char*>(t ? t : reinterpret_cast<const unsigned char*>("")),
            static_cast<size_t>(sqlite3_value_bytes(v))};
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

void resultText(sqlite3_context* ctx, const std::string& s)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; callers pass strings that are gone
    // when the callback returns.
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// An index built with this collation is stored in its order, so a change to how compareText orders
// texts would leave existing indexes out of order until they are rebuilt.
int collate(void*, int la, const void* a, int lb, const void* b)
{
    return qvx::compareText({static_cast<const char*>(a), static_cast<size_t>(la)},
                            {static_cast<const char*>(b), static_cast<size_t>(lb)});
}

void likeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, qvx::jetLikeMatch(textArg(argv[0]), textArg(argv[1])) ? 1 : 0);
}

// FIRST and LAST: the value of the first (last) row of the group.
struct PickState {
    sqlite3_value* value;
    // Kept apart from value so that a NULL in the first row counts as picked: FIRST over NULL, 5
    // gives NULL, not 5.
    bool seen;
};

template <bool kLast>
void pickStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // SQLite zeroes this memory on the group's first call, so value starts as null and seen as
    // false without a constructor.
    auto* st = static_cast<PickState*>(sqlite3_aggregate_context(ctx, sizeof(PickState)));
    if (!st) return sqlite3_result_error_nomem(ctx);
    if (st->seen && !kLast) return;
    sqlite3_value_free(st->value);
    // argv is valid only during this call, hence the copy. For LAST each row replaces the copy
    // before it, which is freed first; freeing null does nothing.
    st->value = sqlite3_value_dup(argv[0]);
    st->seen = true;
}

void pickFinal(sqlite3_context* ctx)
{
    // Size 0 asks for the state without creating it, so a group with no rows has none and gives
    // NULL.
    auto* st = static_cast<PickState*>(sqlite3_aggregate_context(ctx, 0));
    if (!st || !st->value) return sqlite3_result_null(ctx);
    sqlite3_result_value(ctx, st->value);
    // sqlite3_result_value has taken its own copy by now, so the duplicate can go.
    sqlite3_value_free(st->value);
    st->value = nullptr;
}

// Turns a day number into a date, dropping the fraction: 45000.75 counts as day 45000. False for
// NULL and for numbers that are no day.
bool dateOf(sqlite3_value* v, tagKDATE& date)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) return false;
    double d = sqlite3_value_double(v);
    // Tested before the cast, since converting a double outside DWORD's range is undefined.
    if (d < 1 || d > 4294967295.0) return false;
    return JulianToDate(&date, static_cast<DWORD>(std::floor(d)));
}

template <int kPart>
void datePartFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    tagKDATE date;
    if (!dateOf(argv[0], date)) return sqlite3_result_null(ctx);
    if (kPart == 0) return sqlite3_result_int(ctx, date.year);
    if (kPart == 1) return sqlite3_result_int(ctx, date.month);
    if (kPart == 2) return sqlite3_result_int(ctx, date.day);
    // Weekday as Jet counts: Sunday 1 ... Saturday 7 (day number % 7 is 0 on Mondays).
    sqlite3_result_int(ctx, static_cast<int>((DateToJulian(&date) % 7 + 1) % 7 + 1));
}

void todayFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    tagKDATE today;
    GetCurDate(&today);
    sqlite3_result_int64(ctx, DateToJulian(&today));
}

void dateSerialFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_int64 y = sqlite3_value_int64(argv[0]), m = sqlite3_value_int64(argv[1]), d = sqlite3_value_int64(argv[2]);
    // Months and days outside their range roll over, as in Jet.
    sqlite3_int64 m0 = m - 1;
    // C++ division truncates towards zero, so negative months need their own rounding down. Month
    // 0 of 2024 has m0 = -1: the year drops by 12 / 12 = 1 and the month becomes 11 + 1 = 12,
    // December 2023. Month 14 has m0 = 13 and gives February of the next year.
    y += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    m = ((m0 % 12) + 12) % 12 + 1;
    // The century is filled in after the months have rolled, so it is the resulting year that
    // decides.
    if (y >= 0 && y < 100) y = qvx::expandTwoDigitYear(static_cast<int>(y));
    tagKDATE first{1, static_cast<BYTE>(m), static_cast<WORD>(y)};
    // Only the first of the month is converted; the day is then added as an offset, so day 0 is
    // the last day of the month before. A year outside 1 to 9999 leaves 0, which gives NULL.
    DWORD j = (y >= 1 && y <= 9999) ? DateToJulian(&first) : 0;
    tagKDATE check;
    if (!j || !JulianToDate(&check, static_cast<DWORD>(j + d - 1))) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, j + d - 1);
}

void rightFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    std::string_view s = textArg(argv[0]);
    sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) return sqlite3_result_error(ctx, "Right: negative Länge", -1);
    // Counts characters, not bytes, from the end: each step goes back one byte and then over UTF-8
    // continuation bytes (10xxxxxx). For "aé" and 1, start goes from 3 to 2 to 1 and the result is
    // "é". A count beyond the text's length gives the whole text.
    size_t start = s.size();
    for (sqlite3_int64 k = 0; k < n && start > 0; ++k) {
        --start;
        while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    }
    resultText(ctx, std::string(s.substr(start)));
}

template <bool kUpper>
void caseFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, kUpper ? qvx::textToUpper(textArg(argv[0])) : qvx::textToLower(textArg(argv[0])));
}

// Val: the number at the start of a text, blanks ignored; 0 when none.
void valFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) return sqlite3_result_null(ctx);
    // Numbers pass through with their type unchanged; only texts are parsed.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[0]);
    std::string digits;
    bool point = false, exponent = false;
    for (char c : textArg(argv[0])) {
        if (c == ' ' || c == '\t') continue;
        // A sign counts only at the very start or right after the exponent's e, so "1-2" ends at
        // the minus and gives 1, while "1e-3" is read in full.
        bool sign = (c == '-' || c == '+') && (digits.empty() || digits.back() == 'e');
        if (std::isdigit(static_cast<unsigned char>(c)) || sign) digits += c;
        else if (c == '.' && !point && !exponent) point = true, digits += c;
        else if ((c == 'e' || c == 'E') && !exponent && !digits.empty()) exponent = true, digits += 'e';
        else break;
    }
    char* end = nullptr;
    double v = std::strtod(digits.c_str(), &end);
    // Whole numbers come back as integers while a double still holds each of them exactly, which
    // ends shortly above 9e15. A text without digits at its start gives the integer 0.
    if (!point && !exponent && std::fabs(v) < 9e15) return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
    sqlite3_result_double(ctx, v);
}

// Operands of \ and MOD are rounded to whole numbers (halves to even) first.
bool wholeArgs(sqlite3_context* ctx, sqlite3_value** argv, sqlite3_int64& a, sqlite3_int64& b)
{
    auto whole = [](sqlite3_value* v) {
        if (sqlite3_value_numeric_type(v) == SQLITE_INTEGER) return sqlite3_value_int64(v);
        return static_cast<sqlite3_int64>(std::nearbyint(sqlite3_value_double(v)));
    };
    a = whole(argv[0]);
    b = whole(argv[1]);
    // Tested after rounding, so a divisor of 0.4 is a division by zero too. The error is already
    // set when this returns false; the caller must not set a result over it.
    if (b == 0) {
        sqlite3_result_error(ctx, "Division durch Null", -1);
        return false;
    }
    return true;
}

void idivFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_int64 a, b;
    if (wholeArgs(ctx, argv, a, b)) sqlite3_result_int64(ctx, a / b);
}

void modFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_int64 a, b;
    // The result takes the sign of the dividend: -7 MOD 3 is -1.
    if (wholeArgs(ctx, argv, a, b)) sqlite3_result_int64(ctx, a % b);
}

void intFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    int type = sqlite3_value_numeric_type(argv[0]);
    if (type == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (type == SQLITE_INTEGER) return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    // Rounds down, not towards zero: -2.5 gives -3.
    sqlite3_result_double(ctx, std::floor(sqlite3_value_double(argv[0])));
}

void formatFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // A text that reads as a number is formatted as one; any other text is returned unchanged,
    // whatever the pattern.
    int type = sqlite3_value_numeric_type(argv[0]);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return resultText(ctx, std::string(textArg(argv[0])));
    resultText(ctx, qvx::db::jetFormat(sqlite3_value_double(argv[0]), type == SQLITE_INTEGER,
                                       std::string(textArg(argv[1]))));
}

std::string formatDate(double value, const std::string& pattern)
{
    tagKDATE date;
    if (value < 1 || !JulianToDate(&date, static_cast<DWORD>(value))) return {};
    // Letters are matched in the lowered copy, but literal text is taken from the original pattern
    // at the same position, which keeps its case.
    std::string out, p = qvx::asciiLower(pattern);
    char buf[16];
    for (size_t i = 0; i < p.size();) {
        // The length of a run of equal letters chooses the form: d or dd, m, mm, mmm (short name)
        // or mmmm (long name), and four or more y for the full year.
        size_t run = 1;
        while (i + run < p.size() && p[i + run] == p[i]) ++run;
        char c = p[i];
        if (c == 'y') {
            std::snprintf(buf, sizeof buf, run >= 4 ? "%04d" : "%02d", run >= 4 ? date.year : date.year % 100);
            out += buf;
        } else if (c == 'm') {
            if (run >= 3) {
                char name[MONTHNAME_TEXT_SIZE];
                if (run >= 4) GetLongMonName(date.month, name);
                else GetMonName(date.month, name);
                out += name;
            } else {
                std::snprintf(buf, sizeof buf, run == 2 ? "%02d" : "%d", date.month);
                out += buf;
            }
        } else if (c == 'd') {
            std::snprintf(buf, sizeof buf, run >= 2 ? "%02d" : "%d", date.day);
            out += buf;
        } else {
            out.append(pattern, i, run);
        }
        i += run;
    }
    return out;
}

std::string formatNumber(double value, const std::string& pattern)
{
    std::string section = pattern.substr(0, pattern.find(';'));
    size_t first = section.find_first_of("0#.,"), last = section.find_last_of("0#.,");
    if (first == std::string::npos) return {};
    // Whatever stands before the first and after the last placeholder is copied as literal text.
    std::string prefix = section.substr(0, first), suffix = section.substr(last + 1);
    std::string core = section.substr(first, last - first + 1);
    size_t point = core.find('.');
    std::string intPart = core.substr(0, point), fracPart = point == std::string::npos ? "" : core.substr(point + 1);
    bool grouping = intPart.find(',') != std::string::npos;
    int minInt = static_cast<int>(std::count(intPart.begin(), intPart.end(), '0'));
    int maxFrac = static_cast<int>(fracPart.size()), minFrac = static_cast<int>(std::count(fracPart.begin(), fracPart.end(), '0'));
    // Rounding once on the scaled whole number carries into the integer part: 9.996 with two
    // places becomes 1000 and then "10,00".
    double scaled = std::round(std::fabs(value) * std::pow(10.0, maxFrac));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", scaled);
    std::string digits = buf;
    // Pads so that at least one digit remains before the decimals: 0.05 with two places gives "5",
    // then "005", split into "0" and "05".
    if (static_cast<int>(digits.size()) <= maxFrac) digits.insert(0, maxFrac - digits.size() + 1, '0');
    std::string whole = digits.substr(0, digits.size() - maxFrac), frac = digits.substr(digits.size() - maxFrac);
    while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();
    while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
    // Without a 0 before the point the lone zero is dropped: 0.5 with "#.##" gives ",5".
    if (whole == "0" && minInt == 0) whole.clear();
    if (static_cast<int>(whole.size()) < minInt) whole.insert(0, minInt - whole.size(), '0');
    if (grouping)
        for (int k = static_cast<int>(whole.size()) - 3; k > 0; k -= 3) whole.insert(static_cast<size_t>(k), 1, '.');
    // A value that rounds to zero gets no minus sign.
    bool negative = value < 0 && (scaled != 0);
    std::string out = negative ? "-" : "";
    out += prefix;
    out += whole;
    if (!frac.empty()) out += "," + frac;
    return out + suffix;
}

}  // namespace

namespace qvx::db {

std::string jetFormat(double value, bool integral, const std::string& pattern)
{
    std::string p = qvx::asciiLower(pattern);
    if (p == "short date") return formatDate(value, "dd.mm.yyyy");
    if (p == "fixed") return formatNumber(value, "0.00");
    if (p == "standard") return formatNumber(value, "#,##0.00");
    if (p.empty() || p == "general number") {
        char buf[32];
        std::snprintf(buf, sizeof buf, integral ? "%.0f" : "%.15g", value);
        std::string s = buf;
        std::replace(s.begin(), s.end(), '.', ',');
        return s;
    }
    // A digit placeholder decides for a number even if the pattern also holds d, m or y.
    if (p.find_first_of("0#") == std::string::npos && p.find_first_of("dmy") != std::string::npos)
        return formatDate(value, pattern);
    return formatNumber(value, pattern);
}

bool registerSqlFunctions(sqlite3* db, std::string& error)
{
    const int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    // SQLite refuses a call with another number of arguments, so the callbacks index argv without
    // checking argc. SQLite may reuse the result of a deterministic function for equal arguments,
    // which would be wrong for jet_today.
    static const Fn kFns[] = {
        {"jet_like", 2, likeFn, true},           {"jet_year", 1, datePartFn<0>, true},
        {"jet_month", 1, datePartFn<1>, true},   {"jet_day", 1, datePartFn<2>, true},
        {"jet_weekday", 1, datePartFn<3>, true}, {"jet_today", 0, todayFn, false},
        {"jet_dateserial", 3, dateSerialFn, true}, {"jet_right", 2, rightFn, true},
        {"jet_ucase", 1, caseFn<true>, true},    {"jet_lcase", 1, caseFn<false>, true},
        {"jet_val", 1, valFn, true},             {"jet_idiv", 2, idivFn, true},
        {"jet_mod", 2, modFn, true},             {"jet_int", 1, intFn, true},
        {"jet_format", 2, formatFn, true},
    };
    int rc = sqlite3_create_collation_v2(db, qvx::kTextCollation, SQLITE_UTF8, nullptr, collate, nullptr);
    for (const Fn& f : kFns) {
        if (rc != SQLITE_OK) break;
        rc = sqlite3_create_function_v2(db, f.name, f.args, f.deterministic ? kFlags : SQLITE_UTF8, nullptr, f.fn,
                                        nullptr, nullptr, nullptr);
    }
    // An aggregate is registered with step and final callbacks in place of the plain function. Its
    // result depends on the order in which the query delivers the rows.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "jet_first", 1, SQLITE_UTF8, nullptr, nullptr, pickStep<false>, pickFinal,
                                        nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "jet_last", 1, SQLITE_UTF8, nullptr, nullptr, pickStep<true>, pickFinal,
                                        nullptr);
    // The steps above stop at the first failure, so the connection's message still belongs to it.
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    return rc == SQLITE_OK;
}

}  // namespace qvx::db
