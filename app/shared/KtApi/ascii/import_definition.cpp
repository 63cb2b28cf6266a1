/*
 * Converts column assignments to and from fixed 80-byte records. A column's place comes from the
 * order of the records alone; the stored column number only tells on reading whether the record
 * counts as assigned. Writing collects all records in memory and hands them over in one piece,
 * while reading appends one assignment per record.
 */
#include "KtApi/ascii/import_definition.h"

#include <array>
#include <cstring>
#include <fstream>

#include "utils/codepage.h"
#include "utils/files.h"

namespace ktapi {

namespace {

constexpr std::uint32_t kColumnBase = 100;

void putU32(char* at, std::uint32_t value)
{
    // Shifting keeps the file independent of the machine's byte order: 300 is written as 2C 01 00
    // 00.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t getU32(const char* at)
{
    std::uint32_t value = 0;
    // Without the cast, a byte of 0x80 or more could be sign-extended and spoil the higher bytes.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(at[i]);
    return value;
}

}  // namespace

bool WriteImportDefinition(const std::string& path, const std::vector<AsciiColumnAssignment>& columns)
{
    std::string bytes;
    bytes.reserve(columns.size() * kImportDefinitionRecord);
    for (std::size_t k = 0; k < columns.size(); ++k) {
        std::array<char, kImportDefinitionRecord> record{};
        // The four bytes include the literal's terminating zero.
        std::memcpy(record.data(), "IM2", 4);
        putU32(record.data() + 4, static_cast<std::uint32_t>(k) + kColumnBase);
        const AsciiColumnAssignment& column = columns[k];
        if (column.key != 0) {
            putU32(record.data() + 8, column.key);
            std::string label = qvx::utf8ToCp1252(column.label);
            // The cut comes after the conversion, when each character is one byte, so none is
            // split. At most 51 bytes from offset 28 leave byte 79 zero as the terminator.
            if (label.size() > kImportDefinitionLabel) label.resize(kImportDefinitionLabel);
            std::memcpy(record.data() + 28, label.data(), label.size());
        }
        bytes.append(record.data(), record.size());
    }
    return qvx::WriteFileAtomically(path, bytes);
}

bool ReadImportDefinition(const std::string& path, std::vector<AsciiColumnAssignment>& columns)
{
    columns.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::array<char, kImportDefinitionRecord> record{};
    // An incomplete last record ends the loop without an error, and an empty file gives true with
    // no columns.
    while (in.read(record.data(), record.size()) && in.gcount() == static_cast<std::streamsize>(record.size())) {
        if (std::memcmp(record.data(), "IM2", 4) != 0 && std::memcmp(record.data(), "IMP", 4) != 0) return false;
        AsciiColumnAssignment column;
        // A number below 100 leaves the column unassigned, but it is still appended below so that
        // later columns do not move up.
        if (getU32(record.data() + 4) >= kColumnBase) {
            column.key = getU32(record.data() + 8);
            const char* label = record.data() + 28;
            // The bound of 52 ends at the record's last byte, so a label without a terminating
            // zero is not read beyond it.
            column.label = qvx::cp1252ToUtf8(std::string_view(label, strnlen(label, 52)));
            if (column.key == 0) column.label.clear();
        }
        columns.push_back(std::move(column));
    }
    return true;
}

}  // namespace ktapi
