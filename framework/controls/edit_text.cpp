#include "controls/edit_text.h"
#include "utils/codepage.h"

#include "controls/format_locale.h"
#include "controls/format_table.h"
#include "controls/format_value.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace qvx {
namespace {

constexpr std::size_t kMaxCheckedChars = 255;  // the field's text as the checks see it
constexpr std::size_t kMaxValueChars = 30;     // the text read as a number, date, ...

int singleCount(const tagFORMATINFO& f)
{
    int n = 0;
    while (n < 10 && f.singles[n]) ++n;
    return n;
}

// The kind-letter rules of account fields: a kind letter only in front, and
// a full field takes no more unless the caret is in front or the text
// starts with the prefix (or with a kind letter when there are several).
bool prefixAdmits(const tagFORMATINFO& f, const EditState& s, char32_t c)
{
    if (!f.prefix || f.fieldLen == 0) return true;
    const std::size_t length = utf8Length(s.text);
    if (length < static_cast<std::size_t>(f.fieldLen - 1)) return !isSingleChar(f, c) || s.selStart == 0;
    if (s.selStart == 0) return true;
    const auto first = s.text.empty() ? 0 : static_cast<unsigned char>(s.text[0]);
    if (first == static_cast<unsigned char>(f.prefix)) return true;
    return singleCount(f) >= 2 && isSingleChar(f, first);
}

// Characters that can make a number, date, time, period or account text
// invalid go through the partial check; other admitted ones (letters of
// texts) go in directly.
bool needsPartialCheck(const tagFORMATINFO& f, char32_t c)
{
    const FormatLocale& loc = formatLocale();
    if (maskType(f) == FT_FILENAME || isSingleChar(f, c)) return true;
    if ((c >= '0' && c <= '9') || c == '-' || c == '+') return true;
    return c == static_cast<unsigned char>(loc.decimalSep) || c == static_cast<unsigned char>(loc.dateSep) ||
           c == static_cast<unsigned char>(loc.timeSep);
}

void selection(const EditState& s, std::size_t& from, std::size_t& to)
{
    const int a = s.selStart < s.selEnd ? s.selStart : s.selEnd;
    const int b = s.selStart < s.selEnd ? s.selEnd : s.selStart;
    from = utf8Offset(s.text, a < 0 ? 0 : static_cast<std::size_t>(a));
    to = utf8Offset(s.text, b < 0 ? 0 : static_cast<std::size_t>(b));
}

TypeResult backspace(EditState& s)
{
    std::size_t from, to;
    selection(s, from, to);
    if (from == to) {
        if (from == 0) return TypeResult::Swallowed;
        const int caret = (s.selStart < s.selEnd ? s.selStart : s.selEnd) - 1;
        from = utf8Offset(s.text, static_cast<std::size_t>(caret));
    }
    s.text.erase(from, to - from);
    s.selStart = s.selEnd = static_cast<int>(utf8Length(s.text.substr(0, from)));
    return TypeResult::Inserted;
}

// The text with the selection replaced by c, and the caret after it.
EditState inserted(const EditState& s, char32_t c)
{
    std::size_t from, to;
    selection(s, from, to);
    EditState next;
    next.text = s.text.substr(0, from);
    appendUtf8(next.text, c);
    next.selStart = next.selEnd = static_cast<int>(utf8Length(next.text));
    next.text += s.text.substr(to);
    return next;
}

bool withinLimit(const tagFORMATINFO& f, const EditState& s)
{
    return f.fieldLen == 0 || utf8Length(s.text) <= f.fieldLen;
}

// --- Stepping -------------------------------------------------------------------

int stepCount(int code)
{
    switch (code) {
    case STEP_UP: return 1;
    case STEP_DOWN: return -1;
    case STEP_TEN_UP: return 10;
    case STEP_TEN_DOWN: return -10;
    default: return 0;
    }
}

bool hasText(const char* text) { return text && *text; }

StepResult replaced(EditState& s, std::string text, bool beep)
{
    StepResult r;
    r.beep = beep;
    if (text != s.text) {
        s.text = std::move(text);
        r.changed = true;
    }
    return r;
}

StepResult stepCounter(EditState& s, int code)
{
    if (code != STEP_UP && code != STEP_DOWN) return {};
    std::string text = s.text.empty() ? "0" : s.text;
    if (!IncrementString(text, code == STEP_UP ? 1 : -1)) return {false, true};
    return replaced(s, std::move(text), false);
}

// The date group the caret stands in: 0 up to and including the position
// of the first separator, 1 up to the second, 2 beyond.
int dateGroupAt(const std::string& text, int caret)
{
    const char sep = formatLocale().dateSep;
    int group = 0;
    std::size_t i = 0;
    char32_t cp;
    for (int pos = 0; i < text.size() && pos < caret; ++pos) {
        i += utf8Next(text, i, cp);
        if (cp == static_cast<unsigned char>(sep)) ++group;
    }
    return group > 2 ? 2 : group;
}

StepResult stepDate(EditState& s, int code, const char* defaultText)
{
    tagKDATE date{};
    const std::string start = s.text.empty() && hasText(defaultText) ? defaultText : s.text;
    if (start.empty())
        GetCurDate(&date);
    else if (!StrToDate(start.c_str(), &date))
        return {false, true};
    const int n = code == STEP_UP ? 1 : (code == STEP_DOWN ? -1 : 0);
    // Which field the group holds depends on the date order.
    static const char fields[3][3] = {{'m', 'd', 'y'}, {'d', 'm', 'y'}, {'y', 'm', 'd'}};
    int order = formatLocale().dateOrder;
    if (order < 0 || order > 2) order = 1;
    switch (fields[order][dateGroupAt(s.text, s.selStart)]) {
    case 'd': date.day = static_cast<BYTE>(date.day + n); break;  // day 0 and 32 roll over
    case 'm': {
        int month = date.month + n;
        int year = date.year;
        if (month > 12) month = 1, ++year;
        if (month < 1) month = 12, --year;
        date.month = static_cast<BYTE>(month);
        date.year = static_cast<WORD>(year);
        break;
    }
    default: date.year = static_cast<WORD>(date.year + n); break;
    }
    tagKDATE canonical{};
    char buffer[DATE_TEXT_SIZE];
    if (!JulianToDate(&canonical, DateToJulian(&date)) || !DateToStr(&canonical, buffer)) return {false, true};
    return replaced(s, buffer, false);
}

// The last ISO week of a year: the week of 31 December when it is 52 or
// more, else 52.
unsigned lastWeek(unsigned year)
{
    const tagKDATE end{31, 12, static_cast<WORD>(year)};
    const unsigned w = KWGetWoche(DateToKW(&end));
    return w >= 52 ? w : 52;
}

// Periods and weeks: the number or the year, wrapping into the neighbouring
// year, bounded by the mask as year * m + number.
StepResult stepPeriodOrWeek(const tagFORMATINFO& f, EditState& s, int code, const char* defaultText)
{
    const bool week = maskType(f) == FT_WEEK;
    const long long m = week ? 54 : 14;
    tagKDATE today;
    GetCurDate(&today);
    const std::string start = s.text.empty() && hasText(defaultText) ? defaultText : s.text;
    unsigned number = 0, year = 0;
    if (!start.empty()) {
        DWORD v = 0;
        if (!(week ? atokw(start.c_str(), &v) : atoperiode(start.c_str(), &v))) return {false, true};
        number = v & 0xFFFF;
        year = v >> 16;
    }
    if (number == 0) number = week ? KWGetWoche(DateToKW(&today)) : today.month;
    if (year == 0) year = week ? KWGetJahr(DateToKW(&today)) : today.year;

    const auto highest = [&](unsigned y) -> long long {
        if (week) return lastWeek(y);
        return maskType(f) == FT_PERIOD12 ? 12 : 13;
    };
    long long n = number, y = year;
    const int count = stepCount(code);
    if (s.selStart > 2) {
        y += count;
    } else if (code == STEP_TO_MINIMUM) {
        n = highest(static_cast<unsigned>(y));
    } else if (code == STEP_TO_MAXIMUM) {
        n = 1;
    } else {
        n += count;
        while (n > highest(static_cast<unsigned>(y))) n -= highest(static_cast<unsigned>(y++));
        while (n < 1) n += highest(static_cast<unsigned>(--y));
    }
    if (y < 1 || y > 9999) return {false, true};
    long long v = y * m + n;
    bool beep = false;
    if (f.minimum != 0 && v < f.minimum) {
        v = f.minimum;
        beep = true;
    } else if (f.maximum != 0 && v > f.maximum) {
        v = f.maximum;
        beep = true;
    }
    const DWORD value = MakePeriode(static_cast<unsigned>(v % m), static_cast<unsigned>(v / m));
    char buffer[KW_TEXT_SIZE > PERIODE_TEXT_SIZE ? KW_TEXT_SIZE : PERIODE_TEXT_SIZE];
    if (!(week ? kwtoa(value, buffer) : periodetoa(value, buffer))) return {false, true};
    return replaced(s, buffer, beep);
}

// Other masks: the value in hundredths, stepped by the step of $W.
StepResult stepNumber(const tagFORMATINFO& f, EditState& s, int code)
{
    long long v = f.minimum;
    std::string lead;
    if (!s.text.empty()) {
        std::string_view text = s.text;
        const char c = text[0];
        if (!(c >= '0' && c <= '9') && c != '-') {
            lead = std::string(1, c);
            text.remove_prefix(1);
        }
        std::string german(text);
        const FormatLocale& loc = formatLocale();
        for (char& ch : german) {
            if (ch == loc.decimalSep)
                ch = ',';
            else if (ch == loc.thousandsSep)
                ch = '.';
        }
        tagCY cy;
        if (!atocurr(german.c_str(), &cy, 0)) return {false, true};
        v = cy.int64 / 100;
    }
    if (code == STEP_TO_MINIMUM)
        v = f.minimum;
    else if (code == STEP_TO_MAXIMUM)
        v = f.maximum;
    else
        v += static_cast<long long>(f.step) * stepCount(code);
    bool beep = false;
    if (f.maximum != 0 && v > f.maximum) {
        v = f.maximum;
        beep = true;
    } else if (v < f.minimum) {
        v = f.minimum;
        beep = true;
    }
    const long long a = v < 0 ? -v : v;
    std::string text = lead + (v < 0 ? "-" : "") + std::to_string(a / 100);
    if (a % 100) {
        text += formatLocale().decimalSep;
        text += static_cast<char>('0' + a % 100 / 10);
        text += static_cast<char>('0' + a % 10);
    }
    return replaced(s, std::move(text), beep);
}

}  // namespace

// A date mask with b, h or d would ask for a button kind (7) that no part of
// the field draws or handles, and the calendar would be lost; a date mask
// keeps its calendar button instead.
int editButtonKind(const tagFORMATINFO& f)
{
    if (maskType(f) == FT_DATE) return EB_CALENDAR;
    if (f.style & FS_LOOKUP) return EB_LOOKUP;
    if (f.style & FS_SPIN) return EB_SPIN;
    if (f.style & FS_NAVIGATE) return EB_NAVIGATE;
    if (f.style & FS_SEARCH) return EB_SEARCH;
    if (f.style & FS_NAVDELETE) return EB_NAVDELETE;
    return EB_NONE;
}

StepResult editStep(const tagFORMATINFO& f, EditState& s, int code, const char* defaultText)
{
    switch (maskType(f)) {
    case FT_TEXT:
    case FT_ACCOUNT:
    case FT_TREE: return stepCounter(s, code);
    case FT_DATE: return stepDate(s, code, defaultText);
    case FT_PERIOD:
    case FT_PERIOD12:
    case FT_WEEK: return stepPeriodOrWeek(f, s, code, defaultText);
    default: return stepNumber(f, s, code);
    }
}

TypeResult editTypeChar(const tagFORMATINFO& f, EditState& s, char32_t c, bool lookup)
{
    if (c < 32) {
        if (c == '\t') return TypeResult::Swallowed;
        if (c == '\b') return backspace(s);
        return TypeResult::Passed;  // Return, Escape, clipboard keys
    }
    if (!lookup) {
        if ((f.style & FS_STEPKEYS) && (c == '+' || c == '-')) return TypeResult::Swallowed;
        const FormatLocale& loc = formatLocale();
        if (maskType(f) == FT_DATE && c == static_cast<unsigned char>(loc.decimalSep))
            c = static_cast<unsigned char>(loc.dateSep);
        if (f.style & FS_UPPER) c = upperCase(c);
        if (f.style & FS_LOWER) c = foldCase(c);
        if (!prefixAdmits(f, s, c)) return TypeResult::Refused;
        // A date or amount keeps every character typed; its text is judged
        // when the field is left, so nothing the user typed goes missing.
        if (!IsCharAllowed(&f, &c, s.selStart, s.selEnd) && !JudgedMask(f)) return TypeResult::Refused;
    }
    EditState next = inserted(s, c);
    if (!withinLimit(f, next)) return TypeResult::Refused;
    if (!lookup && !JudgedMask(f) && needsPartialCheck(f, c) &&
        !CheckPartialInput(&f, std::string(utf8Left(next.text, kMaxCheckedChars)).c_str()))
        return TypeResult::Refused;
    s = std::move(next);
    return TypeResult::Inserted;
}

int editPaste(tagFORMATINFO& f, EditState& s, std::string_view clip)
{
    std::size_t i = 0;
    char32_t c;
    if ((f.type & 0x04) && clip.size() > 1 && clip[0] == ' ') i = 1;
    int taken = 0;
    for (std::size_t len; i < clip.size(); i += len) {
        len = utf8Next(clip, i, c);
        const TypeResult r = editTypeChar(f, s, c);
        if (r == TypeResult::Refused || r == TypeResult::Passed) break;
        if (r == TypeResult::Inserted) ++taken;
    }
    editNormalise(f, s, true);
    return taken;
}

bool editNormalise(tagFORMATINFO& f, EditState& s, bool typed)
{
    if (s.text.empty() || maskType(f) == FT_TEXT) return false;
    // A typed date or amount that would be refused stays as typed: rounding
    // its decimals or blanking its minus would change the value meant.
    if (typed && JudgedMask(f) && !RefusedInput(&f, s.text.c_str()).empty()) return false;
    std::string out;
    if (!NormaliseText(&f, std::string(utf8Left(s.text, kMaxCheckedChars)).c_str(), out, &f.currency)) return false;
    s.text = out;
    s.selStart = s.selEnd = static_cast<int>(utf8Length(out));
    return true;
}

int editTextFromValue(DWORD handle, int type, const void* value, std::string& text)
{
    FormatAccess f(handle);
    if (!value) return 0;
    if (type == QVT_OPTIONSET || type == QVT_CHOICE) {
        if (!f) {
            text.clear();
            return 0;
        }
        const LONG v = *static_cast<const LONG*>(value);
        return type == QVT_OPTIONSET ? listTextFromBits(*f.get(), static_cast<DWORD>(v), text)
                                     : listTextFromIndex(*f.get(), v, text);
    }
    if (type == QVT_MEMO) return 0;
    if (!f) return 1;
    if ((f->type & FM_BLANKZERO) && ValueIsNull(value, type)) {
        text.clear();
        return 1;
    }
    if (type == QVT_TEXT) {
        text = static_cast<const char*>(value);
        return 1;
    }
    char buffer[80];
    const int result = ValueToStr(type, value, buffer);
    if (result) text = buffer;
    return result;
}

int editValueFromText(DWORD handle, const std::string& text, int type, void* value, std::size_t textSize)
{
    if (!value || type == QVT_OPTIONSET || type == QVT_CHOICE || type == QVT_MEMO) return 0;
    if (type == QVT_TEXT) return StrToValue(text.c_str(), type, value, 0, textSize);
    if (type == QVT_CURRENCYREC) {
        FormatAccess f(handle);
        if (!f) return 1;
        *static_cast<Currency*>(value) = f->realCurrency ? f->currency : Currency();
        return static_cast<int>(f->realCurrency);
    }
    return StrToValue(std::string(utf8Left(text, kMaxValueChars)).c_str(), type, value, 0);
}

int listTextFromBits(const tagFORMATINFO& f, DWORD bits, std::string& text)
{
    text.clear();
    if (bits == 0) return 1;
    if (!f.listText) return 0;
    text = listItemsFromBits(*f.listText, bits);
    return 1;
}

int listTextFromIndex(const tagFORMATINFO& f, LONG index, std::string& text)
{
    text.clear();
    if (index < 0) return 1;
    if (!f.listText) return 0;
    listItem(*f.listText, index, text);
    return 1;
}

}  // namespace qvx
