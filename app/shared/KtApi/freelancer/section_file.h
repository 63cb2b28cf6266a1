#pragma once
// The container of the freelancer edition's export files (*.EUR, *.LAR,
// *.ZVK): a 5-byte lead, then numbered sections, each preceded by its
// length as 8 ASCII digits. Section 1 is the text header; the others are
// tables of fixed-length records (status byte "l" = in use) or one section
// of chained 256-byte text blocks.
//
// CSectionFile opens one section and steps through it. The open calls
// return false for a file that cannot be opened (no message) and for a
// damaged or foreign section (message 8459 when asked to report); a failed
// open leaves nothing open. Texts come from Windows-1252 and are handed out
// as UTF-8.
//
// The field readers below take a record's bytes as the file lays them out:
// fixed-width texts up to their first NUL, decimal digits, 8-character
// dates (dd.mm.yy, years below 50 in the 2000s), little-endian integers and
// IEEE doubles.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktapi::freelancer {

class CSectionFile {
public:
    // Opens the table section `section` (from 1) of the file and checks that
    // its records are `recordLength` bytes long. `kind` ("EUR", "LAR",
    // "ZVK") names the file in message 8459, shown only when `report`.
    bool OpenTableSection(const std::string& path, int section, const char* kind, std::uint32_t recordLength,
                          bool report);
    // The next record in use into `buffer` (`length` bytes); false when the
    // length is not the section's, at the end of the section or the file.
    bool ReadTableRecord(std::uint8_t* buffer, std::uint32_t length);
    // The number of records the section can hold (drives a progress bar).
    long RecordCountEstimate() const;

    // Opens the text-block section `section`; a missing or damaged one
    // is reported with message 8459 ("Textbaustein"), owned by `mainWindow`
    // when the mark is wrong.
    bool OpenMemoSection(const std::string& path, int section, HWND mainWindow);
    // The next named text of the head chain, its name into `name`;
    // nullopt at the end of the chain.
    std::optional<std::string> ReadNextTextBlock(std::string* name);
    // The head chain from its first text again.
    void RewindTexts() { currentHead_ = firstHead_; }
    // The text that starts at block `first`; nullopt for block 0 or a
    // block that is no text block; "" when the block lies beyond the file.
    std::optional<std::string> ReadMemoText(std::uint32_t first);

    void Close();
    bool IsOpen() const { return file_.is_open(); }

private:
    bool findSection(const std::string& path, int section);
    bool readAt(std::uint64_t position, std::uint8_t* buffer, std::size_t size);

    std::ifstream file_;
    std::uint64_t sectionStart_ = 0;
    std::uint64_t sectionLength_ = 0;
    std::uint32_t headerLength_ = 32;
    std::uint32_t recordLength_ = 256;
    std::uint32_t firstHead_ = 0;
    std::uint32_t currentHead_ = 0;
};

// Splits a header line at every blank: two blanks in a row give an empty
// field, a blank at the very end no further field. The number of fields.
std::size_t SplitAtBlanks(const std::string& line, std::vector<std::string>& fields);

// Field readers over a record's bytes.
std::string TextAt(const std::uint8_t* record, std::size_t offset, std::size_t width);
// The decimal value of the leading digits (0 without any).
long NumberAt(const std::uint8_t* record, std::size_t offset, std::size_t width);
long LeadingNumber(const std::string& text);
tagKDATE DateAt(const std::uint8_t* record, std::size_t offset);
double DoubleAt(const std::uint8_t* record, std::size_t offset);
std::uint32_t U32At(const std::uint8_t* record, std::size_t offset);
std::int16_t I16At(const std::uint8_t* record, std::size_t offset);
// A code character's value: "0" to "9" give 0 to 9, a character below "0"
// its byte value.
int DigitValue(std::uint8_t code);
// A file amount as money: ten-thousandths, truncated toward zero.
Currency Money(double value);
// The same rounded to cents.
Currency MoneyRounded(double value);

// The header lines of section 1 (from byte 13), without line ends and
// converted to UTF-8; nullopt when the file cannot be read.
std::optional<std::vector<std::string>> ReadHeaderLines(const std::string& path);

}  // namespace ktapi::freelancer
