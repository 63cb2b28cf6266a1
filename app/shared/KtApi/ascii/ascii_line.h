#pragma once
// One line of a delimited text file split into its columns: fields divided
// by a separator character and optionally enclosed in a text qualifier, in
// which a doubled qualifier stands for one. The splitting works in place on
// the caller's line buffer (a doubled qualifier is closed up, no column is
// copied), and hands each column to a callback as it ends.
//
// A closing qualifier must be followed by the separator or the end of the
// line; anything else makes the line faulty and ends the splitting there.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ktapi {

// The white space stripped from the ends of lines and column values: blank,
// tab, CR, LF, vertical tab, form feed.
std::string_view TrimWhite(std::string_view text);

// A text of the file in UTF-8: code page 850 when dos is set, else as it is
// when it is valid UTF-8, else Windows-1252.
std::string AsciiTextToUtf8(std::string_view bytes, bool dos);

// Splits line (changed in place) and calls store(k, text) for column k:
// for every column ended by a separator while k < maxColumns, and for the
// last column when its text is not empty and k < maxColumns. Columns from
// maxColumns on are ignored. qualifier 0: none. Returns false for a faulty
// line (the columns before the fault have been stored).
bool SplitAsciiLine(std::string& line, char separator, char qualifier, std::size_t maxColumns,
                    const std::function<void(std::size_t, std::string_view)>& store);

// The preview of one line: its columns joined by tabs, a tab inside a
// column shown as a blank, the qualifiers gone; at most 1000 characters.
// columns gets the line's column count (1 + the separators outside quoted
// columns) and faulty whether a closing qualifier is followed by anything but
// the separator or the end of the line.
struct AsciiPreviewRow {
    std::string text;
    std::size_t columns = 0;
    bool faulty = false;
};
AsciiPreviewRow AsciiPreview(std::string_view line, char separator, char qualifier);

}  // namespace ktapi
