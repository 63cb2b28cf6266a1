/*
 * Cuts one delimited line into columns, for the import as for the preview. SplitAsciiLine makes a
 * single pass over the caller's buffer with a read and a write position; AsciiPreview runs it on a
 * copy, joins the columns it hands out and counts the separators itself. TrimWhite and
 * AsciiTextToUtf8 are helpers for the ends of a text and its encoding.
 */
#include "KtApi/ascii/ascii_line.h"

#include <limits>

#include "utils/codepage.h"
#include "utils/strings.h"

namespace ktapi {

namespace {

constexpr std::string_view kWhite = " \t\r\n\v\f";
constexpr std::size_t kPreviewLength = 1000;

}  // namespace

std::string_view TrimWhite(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kWhite);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kWhite);
    return text.substr(first, last - first + 1);
}

std::string AsciiTextToUtf8(std::string_view bytes, bool dos)
{
    if (dos) return qvx::cp850ToUtf8(bytes);
    // Plain ASCII is valid UTF-8 too and passes unchanged; a single invalid sequence makes the
    // whole text count as Windows-1252.
    return qvx::invalidUtf8At(bytes) == std::string_view::npos ? std::string(bytes) : qvx::cp1252ToUtf8(bytes);
}

// The write position never passes the read position, so closing up a doubled qualifier cannot
// overwrite unread text. Separators are not written, so the columns abut: "a""b";c gives a"b at 0
// to 2, and c starts at 3. The views handed to store point into line and hold only as long as it
// is unchanged.
bool SplitAsciiLine(std::string& line, char separator, char qualifier, std::size_t maxColumns,
                    const std::function<void(std::size_t, std::string_view)>& store)
{
    const std::size_t n = line.size();
    std::size_t read = 0, write = 0, start = 0, column = 0;
    bool quoted = false;
    // A column opens: a qualifier there starts a quoted text.
    auto open = [&] {
        if (qualifier && read < n && line[read] == qualifier) {
            quoted = true;
            ++read;
        }
        start = write;
    };
    open();
    while (read < n) {
        const char c = line[read];
        if (quoted) {
            if (c != qualifier) {
                line[write++] = c;
                ++read;
            } else if (read + 1 < n && line[read + 1] == qualifier) {
                line[write++] = qualifier;
                read += 2;
            } else {
                quoted = false;
                ++read;
                if (read < n && line[read] != separator) return false;
            }
            continue;
        }
        ++read;
        if (c != separator) {
            line[write++] = c;
            continue;
        }
        store(column, std::string_view(line).substr(start, write - start));
        // With maxColumns 2, a;b;c returns here after b, so the rest of the line is not checked
        // for faults.
        if (++column >= maxColumns) return true;
        open();
    }
    if (write > start && column < maxColumns) store(column, std::string_view(line).substr(start, write - start));
    return true;
}

AsciiPreviewRow AsciiPreview(std::string_view line, char separator, char qualifier)
{
    AsciiPreviewRow row;
    std::string buffer(line);
    row.faulty = !SplitAsciiLine(buffer, separator, qualifier, std::numeric_limits<std::size_t>::max(),
                                 [&](std::size_t k, std::string_view text) {
                                     if (k > 0) row.text += '\t';
                                     for (char c : text) row.text += c == '\t' ? ' ' : c;
                                 });
    // The column count: a last column left empty counts too.
    std::size_t separators = 0;
    bool quoted = false;
    bool atStart = true;
    // Follows the quoting anew because the split does not report an empty last column: a; stores
    // one column but has one separator, so columns becomes 2.
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (atStart && qualifier && c == qualifier) {
            quoted = true;
            atStart = false;
            continue;
        }
        atStart = false;
        if (quoted) {
            if (c == qualifier) {
                if (i + 1 < line.size() && line[i + 1] == qualifier)
                    ++i;
                else
                    quoted = false;
            }
        } else if (c == separator) {
            ++separators;
            atStart = true;
        }
    }
    row.columns = separators + 1;
    if (row.text.size() > kPreviewLength) row.text.resize(kPreviewLength);
    return row;
}

}  // namespace ktapi
