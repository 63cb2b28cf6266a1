#pragma once
// Reading a QuickBooks IIF export: a tab-separated text file in the Windows
// character set, made of sections (a header line "!WORD" followed by data
// lines whose first field is "WORD"), with the file version in the "HDR"
// lines of the "!HDR" section.
//
// The reader holds the file's lines (converted to UTF-8) and a current
// line. Record steps take the current line's fields one by one from the
// left; the line that ends a section stays current, having lost its first
// field, so a section search starting there finds its header only after
// wrapping round to the start of the file. Nothing here writes data.
#include <cstddef>
#include <string>
#include <vector>

#include "win/types.h"

namespace ktapi::quickbooks {

// The next field of the line: every double quote is removed from the line,
// the text up to the first tab is the field and is cut off the line with the
// tab; without a tab the rest of the line is the field and the line becomes
// empty. A backslash followed by "n" in the field reads as one blank.
std::string NextField(std::string& line);

// The text unchanged when it has at most limit characters; otherwise its
// first limit - 3 characters cut back to their last blank (a text with no
// blank there keeps the limit - 3 characters) and "..." appended.
std::string ShortenText(const std::string& text, std::size_t limit);

// The whole number at the start of the text: blanks skipped, an optional
// sign, then the digits up to the first other character; 0 without digits.
LONG WholeNumber(const std::string& text);

// The file versions whose column layouts are known.
enum class IifVersion { V50G, V51G };

class IifReader {
public:
    // Reads the whole file; false when it cannot be read.
    bool open(const std::string& path);
    // Takes the lines of a text (tests and callers that hold the file).
    void openText(const std::string& bytes);

    bool atEnd() const { return pos_ >= lines_.size(); }
    // Makes the next line of the file the current one; false at the end.
    bool readLine();
    // The current line as far as it is not taken yet.
    std::string& current() { return current_; }
    // Takes the current line's fields 1 .. last (column 0 is taken already);
    // index i of the result is column i, index 0 empty.
    std::vector<std::string> takeColumns(int last);

    // Finds the header line of a section ("!TERMS", ...): from the current
    // line to the end of the file and once more from its start; "!INVITEM"
    // is searched from the start. The customer dictionaries "!CUSTNAMEDICT"
    // and "!CUSTITEMDICT" do not count as "!CUST". True with the line after
    // the header read next.
    bool findSection(const std::string& word);
    // Finds the item-group section: an "!INVITEM" header line directly
    // followed by the line "!ENDGRP"; true with the line after "!ENDGRP"
    // read next.
    bool findGroupSection();

    // The number of lines read in all (the progress of the run).
    std::size_t lineCount() const { return lines_.size(); }

private:
    bool matches(const std::string& word) const;
    // One step of a search: the next line, wrapping to the start of the file
    // at its end; false once it wrapped twice.
    bool advance(int& wraps);

    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
    std::string current_;
};

// The version an "HDR" line's version column names: "Version 5.0G" and
// "Version 5.1G"; false for any other text.
bool ParseIifVersion(const std::string& column, IifVersion* version);

}  // namespace ktapi::quickbooks
