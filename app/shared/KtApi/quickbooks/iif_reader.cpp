/*
 * Splits an export into UTF-8 lines and walks them with a position and a current line. openText
 * fills the lines, readLine copies the next one into current_, and takeColumns eats its fields
 * from the left through NextField. The section searches move the same position and may wrap to the
 * start, so they also decide where later reads go on. WholeNumber, ShortenText and ParseIifVersion
 * keep no state.
 */
#include "KtApi/quickbooks/iif_reader.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "utils/codepage.h"
#include "utils/files.h"
#include "utils/strings.h"

namespace ktapi::quickbooks {

namespace {

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::string NextField(std::string& line)
{
    // The quotes go from the whole rest of the line, so a tab splits fields even when it stood
    // between quotes.
    line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
    std::string field;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
        field.swap(line);
    } else {
        field = line.substr(0, tab);
        line.erase(0, tab + 1);
    }
    for (std::size_t at = field.find("\\n"); at != std::string::npos; at = field.find("\\n", at + 1))
        field.replace(at, 2, " ");
    return field;
}

std::string ShortenText(const std::string& text, std::size_t limit)
{
    if (qvx::utf8Length(text) <= limit) return text;
    // With limit 41 at most 38 characters stay, which leaves room for the dots; a limit of 3 or
    // less gives just "...".
    const std::size_t keep = limit > 3 ? limit - 3 : 0;
    std::string cut(qvx::utf8Left(text, keep));
    const std::size_t blank = cut.rfind(' ');
    if (blank != std::string::npos) cut.erase(blank);
    return cut + "...";
}

LONG WholeNumber(const std::string& text)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    long long value = 0;
    // Capping after every digit keeps the product within long long, so 99999999999 ends as
    // LONG_MAX instead of wrapping round. "12.50" gives 12.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), LONG_MAX);
    return static_cast<LONG>(negative ? -value : value);
}

bool ParseIifVersion(const std::string& column, IifVersion* version)
{
    if (column == "Version 5.0G") *version = IifVersion::V50G;
    else if (column == "Version 5.1G") *version = IifVersion::V51G;
    else return false;
    return true;
}

bool IifReader::open(const std::string& path)
{
    const std::optional<std::string> bytes = qvx::ReadWholeFile(path);
    if (!bytes) return false;
    openText(*bytes);
    return true;
}

void IifReader::openText(const std::string& bytes)
{
    lines_.clear();
    pos_ = 0;
    current_.clear();
    // The file is in the Windows character set; the company stores UTF-8.
    const std::string text = qvx::cp1252ToUtf8(bytes);
    std::size_t start = 0;
    // A final line break adds no empty line, because start then equals the size: "A\r\nB\n" gives
    // "A" and "B".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(std::move(line));
        start = end + 1;
    }
}

bool IifReader::readLine()
{
    if (atEnd()) return false;
    // This is a copy, so eating fields leaves lines_ whole for a search that wraps.
    current_ = lines_[pos_++];
    return true;
}

std::vector<std::string> IifReader::takeColumns(int last)
{
    std::vector<std::string> columns(static_cast<std::size_t>(last) + 1);
    // On a line with too few fields the remaining columns come out empty, so callers can index up
    // to last without checking.
    for (int i = 1; i <= last; ++i) columns[static_cast<std::size_t>(i)] = NextField(current_);
    return columns;
}

bool IifReader::matches(const std::string& word) const
{
    return startsWith(current_, word.c_str()) && !startsWith(current_, "!CUSTITEMDICT") &&
           !startsWith(current_, "!CUSTNAMEDICT");
}

bool IifReader::advance(int& wraps)
{
    if (atEnd()) {
        pos_ = 0;
        if (++wraps >= 2) return false;
    }
    return readLine();
}

bool IifReader::findSection(const std::string& word)
{
    // The items come first among the "!INVITEM" sections of a file.
    if (word == "!INVITEM") pos_ = 0;
    int wraps = 0;
    while (!matches(word))
        if (!advance(wraps)) return false;
    return true;
}

bool IifReader::findGroupSection()
{
    int wraps = 0;
    for (;;) {
        // A line after the header that is not "!ENDGRP" is itself tested as a header on the next
        // round, so two headers in a row are handled.
        while (!matches("!INVITEM"))
            if (!advance(wraps)) return false;
        if (!advance(wraps)) return false;
        if (qvx::trim(current_, " \t\"") == "!ENDGRP") return true;
    }
}

}  // namespace ktapi::quickbooks
