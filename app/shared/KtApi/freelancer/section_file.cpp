/*
 * Reads an export file that consists of five lead bytes and a row of sections, each an eight-digit
 * length followed by that many bytes. CSectionFile opens one section at a time, either as a table
 * of fixed-length records or as a store of 256-byte text blocks linked by block numbers. Table
 * records come from the current stream position, so they must be read in sequence after
 * OpenTableSection, while text blocks are fetched by computed position in any order. Opening
 * another section closes the one before. The free functions at the end decode single fields from
 * the raw bytes of a record.
 */
#include "KtApi/freelancer/section_file.h"

#include <cctype>
#include <cstring>

#include "KtApi/import/importer.h"
#include "KtApi/module_instance.h"
#include "ids/KtApi.h"
#include "utils/codepage.h"
#include "utils/msgbox.h"
#include "wux/wux.h"

namespace ktapi::freelancer {

namespace {

constexpr std::size_t kLeadBytes = 5, kLengthDigits = 8;
constexpr std::size_t kTableHeader = 68, kTextHeader = 32, kBlockSize = 256;
constexpr std::uint32_t kTextMark = 3323;
constexpr UINT kInfoBox = 0x140;

// Stops at the first character that is no digit: "00001200" and "1200" followed by blanks both
// give 1200, a leading blank gives 0. Eight digits cannot overflow the result.
std::uint64_t lengthOf(const char (&digits)[kLengthDigits])
{
    std::uint64_t value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// Message 8459 with the file kind in place of %1.
void reportForeignFile(HWND owner, const char* kind)
{
    std::string text;
    ktapi::FormatImportMessage(ktapi::Text(ids::KtApi::sKeineAktuelleDatei), {kind}, text);
    DLLMsgBox(ktapi::Instance(), kInfoBox, owner, "%s", text.c_str());
}

// The text of a block from byte 9 up to its NUL.
std::string blockText(const std::uint8_t* block)
{
    return TextAt(block, 9, kBlockSize - 9);
}

}  // namespace

bool CSectionFile::readAt(std::uint64_t position, std::uint8_t* buffer, std::size_t size)
{
    // A read that ran past the end leaves the stream in a failed state, in which the seek would do
    // nothing; it has to be cleared first.
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(position));
    file_.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(file_.gcount()) == size;
}

// Sections count from 1. If section 1 has 1200 bytes, its digits are at 5-12 and its content at
// 13-1212; the digits of section 2 follow at 1213-1220, so sectionStart_ becomes 1221.
bool CSectionFile::findSection(const std::string& path, int section)
{
    Close();
    file_.open(path, std::ios::binary);
    if (!file_.is_open()) return false;
    char skip[kLeadBytes];
    char digits[kLengthDigits];
    std::uint64_t length = 0;
    file_.read(skip, kLeadBytes);
    for (int k = 1; k <= section; ++k) {
        if (k > 1) file_.seekg(static_cast<std::streamoff>(length), std::ios::cur);
        std::memset(digits, 0, sizeof digits);
        file_.read(digits, kLengthDigits);
        // A failed read, a field without digits and an empty section all end up as length 0 and
        // count as not found. The file is left open then; the callers close it.
        length = file_ ? lengthOf(digits) : 0;
        if (length == 0) return false;
    }
    sectionLength_ = length;
    sectionStart_ = static_cast<std::uint64_t>(file_.tellg());
    return true;
}

bool CSectionFile::OpenTableSection(const std::string& path, int section, const char* kind,
                                    std::uint32_t recordLength, bool report)
{
    Close();
    // The probe separates a file that cannot be opened, which gives false without a message, from
    // one with the wrong content, which is reported below.
    std::ifstream probe(path, std::ios::binary);
    if (!probe.is_open()) return false;
    probe.close();
    std::uint8_t header[kTableHeader];
    // The record length in the header must equal the caller's, because the decoders read at fixed
    // offsets. With report false a mismatch stays silent, so a caller can try another length.
    if (findSection(path, section) && readAt(sectionStart_, header, kTableHeader) && header[0] == 'I' &&
        U32At(header, 10) == recordLength) {
        recordLength_ = recordLength;
        headerLength_ = U32At(header, 22);
        // Leaves the stream at the first record, behind the 68 fixed bytes and the variable part
        // whose length stands at offset 22. ReadTableRecord continues from here.
        file_.seekg(static_cast<std::streamoff>(sectionStart_ + kTableHeader + headerLength_));
        return true;
    }
    Close();
    if (report) reportForeignFile(nullptr, kind);
    return false;
}

// One status byte stands before each record. Records with a status other than 'l' are read and
// passed over, so the buffer may change even when the result is false.
bool CSectionFile::ReadTableRecord(std::uint8_t* buffer, std::uint32_t length)
{
    if (!file_.is_open() || length != recordLength_) return false;
    for (;;) {
        char status = 0;
        file_.read(&status, 1);
        file_.read(reinterpret_cast<char*>(buffer), length);
        if (!file_ || static_cast<std::uint32_t>(file_.gcount()) != length) return false;
        // Bytes beyond the section's end belong to whatever follows it, so a record reaching past
        // the end is not delivered.
        if (static_cast<std::uint64_t>(file_.tellg()) > sectionStart_ + sectionLength_) return false;
        if (status == 'l') return true;
    }
}

// Leaves out the 68 fixed bytes and the status bytes, and counts skipped records too. A section of
// 10000 bytes with a 200-byte header part and 98-byte records gives 100, though at most 98 fit.
// The second test keeps the unsigned difference from wrapping.
long CSectionFile::RecordCountEstimate() const
{
    if (recordLength_ == 0 || sectionLength_ < headerLength_) return 0;
    return static_cast<long>((sectionLength_ - headerLength_) / recordLength_);
}

bool CSectionFile::OpenMemoSection(const std::string& path, int section, HWND mainWindow)
{
    Close();
    {
        std::ifstream probe(path, std::ios::binary);
        if (!probe.is_open()) return false;
    }
    headerLength_ = kTextHeader;
    recordLength_ = kBlockSize;
    // Reset before anything can fail, so that after a failed open ReadNextTextBlock finds no
    // block.
    firstHead_ = currentHead_ = 0;
    if (!findSection(path, section)) {
        Close();
        reportForeignFile(nullptr, "Textbaustein");
        return false;
    }
    std::uint8_t header[kTextHeader];
    if (!readAt(sectionStart_, header, kTextHeader) || U32At(header, 28) != kTextMark) {
        Close();
        reportForeignFile(mainWindow ? GetMainWindow(mainWindow) : nullptr, "Textbaustein");
        return false;
    }
    firstHead_ = currentHead_ = U32At(header, 4);
    return true;
}

// Walks the list of head blocks. A head holds the number of the next head at byte 1, its name at 9
// and the number of its first text block at 49. Numbers start at 1: block 3 lies 32 + 2 × 256 =
// 544 bytes after the section's start.
std::optional<std::string> CSectionFile::ReadNextTextBlock(std::string* name)
{
    if (currentHead_ == 0 || !file_.is_open()) return std::nullopt;
    std::uint8_t block[kBlockSize];
    if (!readAt(sectionStart_ + kTextHeader + std::uint64_t(currentHead_ - 1) * kBlockSize, block, kBlockSize) ||
        block[0] != 'h') {
        currentHead_ = 0;
        return std::nullopt;
    }
    // The list moves on before the text is read, so a block with a missing text does not stop the
    // next call.
    currentHead_ = U32At(block, 1);
    if (name) *name = TextAt(block, 9, 40);
    auto text = ReadMemoText(U32At(block, 49));
    // A head without readable text gives an empty text, because nullopt is kept for the end of the
    // list.
    return text ? text : std::optional<std::string>(std::string());
}

// Joins a chain of blocks. Number 0 or a block of a foreign kind gives nullopt, an unreadable
// first block an empty text, and an unreadable later block the text gathered so far.
std::optional<std::string> CSectionFile::ReadMemoText(std::uint32_t first)
{
    if (first == 0 || !file_.is_open()) return std::nullopt;
    std::uint8_t block[kBlockSize];
    auto blockAt = [this, &block](std::uint32_t n) {
        return readAt(sectionStart_ + kTextHeader + std::uint64_t(n - 1) * kBlockSize, block, kBlockSize);
    };
    if (!blockAt(first)) return std::string();
    std::string text;
    // A chain that comes back to a block it passed would never end.
    for (std::size_t steps = 0;; ++steps) {
        const std::uint8_t kind = block[0];
        if (kind != 'a' && kind != 'c' && kind != 'e' && kind != 's') return std::nullopt;
        text += blockText(block);
        const std::uint32_t next = U32At(block, 1);
        // Kinds 's' and 'e' end the chain even if they name a next block. The step limit is no
        // lower than the number of blocks the section can hold, so it cuts off only chains that go
        // round.
        if (next == 0 || kind == 's' || kind == 'e' || steps > sectionLength_ / kBlockSize) break;
        if (!blockAt(next)) break;
    }
    return text;
}

void CSectionFile::Close()
{
    if (file_.is_open()) file_.close();
    file_.clear();
}

// Two blanks in a row give an empty field between them, but a blank at the end adds none: "a  b "
// gives "a", "" and "b".
std::size_t SplitAtBlanks(const std::string& line, std::vector<std::string>& fields)
{
    fields.clear();
    if (line.empty()) return 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = line.find(' ', start);
        if (blank == std::string::npos) {
            fields.push_back(line.substr(start));
            break;
        }
        fields.push_back(line.substr(start, blank - start));
        start = blank + 1;
        if (start == line.size()) break;
    }
    return fields.size();
}

// The field ends at the first NUL or at its full width, so it needs no terminator. The width
// counts file bytes; the UTF-8 result can be longer.
std::string TextAt(const std::uint8_t* record, std::size_t offset, std::size_t width)
{
    const char* begin = reinterpret_cast<const char*>(record + offset);
    const void* nul = std::memchr(begin, 0, width);
    const std::size_t size = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - begin) : width;
    return qvx::cp1252ToUtf8(std::string_view(begin, size));
}

// Reads digits up to the first other character, so "12a4" gives 12 and a blank field 0. A long has
// 32 bits on Windows, where nine digits still fit.
long NumberAt(const std::uint8_t* record, std::size_t offset, std::size_t width)
{
    long value = 0;
    for (std::size_t i = 0; i < width && std::isdigit(record[offset + i]); ++i)
        value = value * 10 + (record[offset + i] - '0');
    return value;
}

long LeadingNumber(const std::string& text)
{
    return NumberAt(reinterpret_cast<const std::uint8_t*>(text.c_str()), 0, text.size());
}

// Takes day, month and a two-digit year from offsets 0, 3 and 6 and ignores the separators. Years
// below 50 fall in the 2000s: "31.12.98" is 1998, "01.03.05" is 2005.
tagKDATE DateAt(const std::uint8_t* record, std::size_t offset)
{
    tagKDATE date{};
    date.day = static_cast<BYTE>(NumberAt(record, offset, 2));
    date.month = static_cast<BYTE>(NumberAt(record, offset + 3, 2));
    const long year = NumberAt(record, offset + 6, 2);
    date.year = static_cast<WORD>(year < 50 ? 2000 + year : 1900 + year);
    return date;
}

// Builds the bits from the highest byte down, as the file stores the lowest first, and copies
// them, since a record offset need not be aligned for a double.
double DoubleAt(const std::uint8_t* record, std::size_t offset)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | record[offset + static_cast<std::size_t>(i)];
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint32_t U32At(const std::uint8_t* record, std::size_t offset)
{
    return std::uint32_t(record[offset]) | std::uint32_t(record[offset + 1]) << 8 |
           std::uint32_t(record[offset + 2]) << 16 | std::uint32_t(record[offset + 3]) << 24;
}

// The bytes are joined unsigned and only then made signed, so FF FF gives -1.
std::int16_t I16At(const std::uint8_t* record, std::size_t offset)
{
    return static_cast<std::int16_t>(std::uint16_t(record[offset]) | std::uint16_t(record[offset + 1]) << 8);
}

// Accepts a digit as a character or as a plain number: '7' and the byte 7 both give 7.
int DigitValue(std::uint8_t code)
{
    return code >= '0' ? code - '0' : code;
}

Currency Money(double value)
{
    return Currency(value);
}

Currency MoneyRounded(double value)
{
    Currency money(value);
    money.Round(2, 0);
    return money;
}

std::optional<std::vector<std::string>> ReadHeaderLines(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) return std::nullopt;
    char lead[kLeadBytes + kLengthDigits] = {};
    file.read(lead, sizeof lead);
    // A file shorter than lead and length gives an empty list; nullopt means only that it could
    // not be opened.
    if (!file) return std::vector<std::string>();
    char digits[kLengthDigits];
    std::memcpy(digits, lead + kLeadBytes, kLengthDigits);
    std::string section(lengthOf(digits), '\0');
    file.read(section.data(), static_cast<std::streamsize>(section.size()));
    // Cut to the bytes really read, so a file shorter than its stated length adds no NULs to the
    // last line.
    section.resize(static_cast<std::size_t>(file.gcount()));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < section.size()) {
        std::size_t end = section.find('\n', start);
        if (end == std::string::npos) end = section.size();
        std::string line = section.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Empty lines are kept, so that a line's index stays its place in the header.
        lines.push_back(qvx::cp1252ToUtf8(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace ktapi::freelancer
