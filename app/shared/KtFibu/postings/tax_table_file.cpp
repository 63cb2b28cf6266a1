/*
 * Turns the raw bytes of a tax-table file into a list of dated rates, all or nothing.
 * ReadTaxTableFile checks the length first, then walks the fixed-size records, and small helpers
 * decode each field from its byte offset. Helpers report unreadable digits as nullopt or an empty
 * account, and the reader turns these into one Invalid status with the record's number. Nothing is
 * shared between calls.
 */
#include "KtFibu/postings/tax_table_file.h"

#include <cstdint>
#include <optional>

namespace ktfibu {

namespace {

// Offsets in a record.
constexpr std::size_t kState = 6, kRateClass = 7, kDay = 15, kMonth = 17, kYear = 19, kPercent = 22, kHundredths = 25,
                      kOutputAccount = 28, kInputAccount = 36, kTableAccountWidth = 8;
constexpr int kYearBase = 1980;
constexpr std::size_t kAccountDigits = 6;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Two ASCII digits (a leading blank counts as 0).
std::optional<int> twoDigits(std::string_view record, std::size_t at)
{
    // Only the first place may be blank: " 7" gives 7, but "7 " gives nullopt.
    const char high = record[at] == ' ' ? '0' : record[at], low = record[at + 1];
    if (!isDigit(high) || !isDigit(low)) return std::nullopt;
    return (high - '0') * 10 + (low - '0');
}

std::uint32_t littleEndian32(std::string_view record, std::size_t at)
{
    std::uint32_t value = 0;
    // Goes from the highest byte down, so 10 00 00 00 (hex) gives 16 on any host. The unsigned
    // cast keeps bytes from 80 hex up from sign-extending into the value.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(record[at + i]);
    return value;
}

LONG keyOfRateClass(std::uint32_t rateClass)
{
    switch (rateClass) {
    case 2: return 1;
    case 4: return 2;
    case 16: return 3;
    default: return 0;
    }
}

std::string_view zeroEnded(std::string_view record, std::size_t at)
{
    const std::string_view field = record.substr(at, kTableAccountWidth);
    // Without a NUL, find returns npos and the full eight characters remain.
    return field.substr(0, field.find('\0'));
}

// The rate of a record; nothing when it is no rate from 0 to 100 %.
std::optional<Currency> rateOf(std::string_view record)
{
    // A NUL in the first percent place means the default Currency; the hundredths are then not
    // looked at.
    if (record[kPercent] == '\0') return Currency();
    const auto percent = twoDigits(record, kPercent), hundredths = twoDigits(record, kHundredths);
    if (!percent || !hundredths) return std::nullopt;
    // "16" and "50" become Currency(16, 5000).
    return Currency(*percent, *hundredths * 100);
}

}  // namespace

std::string TaxFileAccount(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && !isDigit(text[first])) ++first;
    const std::string_view digits = text.substr(first);
    if (digits.size() > kAccountDigits) return {};
    for (char c : digits)
        if (!isDigit(c)) return {};
    std::string account = "S" + std::string(digits);
    // "1776" becomes "S1776" and gets two zeros: "S177600". The length check above keeps this
    // subtraction from going below zero.
    account.append(kAccountDigits + 1 - account.size(), '0');
    return account;
}

TaxFileContents ReadTaxTableFile(std::string_view bytes)
{
    TaxFileContents contents;
    if (bytes.size() < kTaxFileHeaderSize) {
        contents.status = TaxFileContents::Status::Truncated;
        return contents;
    }
    const std::string_view body = bytes.substr(kTaxFileHeaderSize);
    const std::size_t count = body.size() / kTaxFileRecordSize;
    if (body.size() % kTaxFileRecordSize != 0) {
        contents.status = TaxFileContents::Status::Truncated;
        // With 150 bytes after the header, two records are whole and 14 bytes remain, so record 3
        // is reported. A file shorter than the header leaves badRecord at 0.
        contents.badRecord = static_cast<int>(count) + 1;
        return contents;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view record = body.substr(i * kTaxFileRecordSize, kTaxFileRecordSize);
        const auto state = static_cast<unsigned char>(record[kState]);
        const LONG key = keyOfRateClass(littleEndian32(record, kRateClass));
        // Skipped before the field checks, so unreadable dates or accounts in such a record do not
        // invalidate the file.
        if (state <= 1 || key == 0) continue;
        const auto day = twoDigits(record, kDay), month = twoDigits(record, kMonth), year = twoDigits(record, kYear);
        const auto rate = rateOf(record);
        TaxFileRate taken;
        taken.key = key;
        // If any part is unreadable, validFrom stays zeroed and goes to DateIsValid like that.
        if (day && month && year) {
            taken.validFrom.day = static_cast<BYTE>(*day);
            taken.validFrom.month = static_cast<BYTE>(*month);
            taken.validFrom.year = static_cast<WORD>(kYearBase + *year);
        }
        taken.outputAccount = TaxFileAccount(zeroEnded(record, kOutputAccount));
        taken.inputAccount = TaxFileAccount(zeroEnded(record, kInputAccount));
        // The test of !rate must precede *rate, which may not be read when empty.
        if (!DateIsValid(&taken.validFrom) || !rate || *rate > Currency(100) || taken.outputAccount.empty() ||
            taken.inputAccount.empty()) {
            contents.status = TaxFileContents::Status::Invalid;
            contents.badRecord = static_cast<int>(i) + 1;
            // Drops the rates already taken, so callers never get a partial table.
            contents.rates.clear();
            return contents;
        }
        taken.rate = *rate;
        contents.rates.push_back(taken);
    }
    return contents;
}

}  // namespace ktfibu
