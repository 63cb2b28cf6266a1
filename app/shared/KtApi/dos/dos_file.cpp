// The DOS record file reader: header, layouts, field conversion.
#include "KtApi/dos/dos_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "KtApi/dos/dos_texts.h"
#include "utils/codepage.h"
#include "utils/date.h"
#include "utils/files.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace ktapi::dos {
namespace {

namespace fs = std::filesystem;

// Reads fixed-length DOS record files into table records. Run resolves the path and hands over to
// the table import; Open reads the header, picks the layout and derives the record length from it.
// First and Next then step through the records, pass over those marked as deleted, and send each
// field either to ConvertField or to the derived class's SetLocalField. Layout, length and buffer
// are set together in Open and must match, since field offsets are running sums of the same
// widths. The free functions turn raw bytes into texts and numbers and find files whatever the
// case of their names.
constexpr int kHeaderBytes = 20;
constexpr BYTE kCtrlZ = 26;

// Code page 850, bytes 0x80..0xFF.
constexpr char16_t kCp850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8,
    0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF,
    0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2,
    0x25A0, 0x00A0};

// Changes ASCII letters only and so doesn't depend on the locale; other bytes must match exactly
// in file names.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A '?' stands for exactly one character and there is no '*', so names of different length can't
// match.
bool matches(std::string_view name, std::string_view pattern)
{
    if (name.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (pattern[i] != '?' && lower(name[i]) != lower(pattern[i])) return false;
    return true;
}

}  // namespace

// Record length and field offsets are both summed from these widths, so a new type needs its width
// here before a layout may use it. For types 14 and 16 the layout gives the width; for 14 it
// includes the length byte, so a length of 21 holds 20 characters.
int DosFieldWidth(const DosField& field)
{
    switch (field.type) {
    case 1: case 2: case 5: case 13: return 1;
    case 3: case 4: return 2;
    case 6: case 8: case 15: return 4;
    case 7: return 6;
    case 9: case 12: return 8;
    case 10: return 10;
    case 14: case 16: return field.length;
    default: return 0;
    }
}

int DosLayoutLength(DosLayout layout)
{
    int length = 0;
    for (const DosField& f : layout) length += DosFieldWidth(f);
    return length;
}

// The count must not be negative, as it is converted to an unsigned size. 18 fields of type 9, for
// example, add 18 * 8 = 144 bytes to a record.
void AppendFields(std::vector<DosField>& layout, int count, DosField field)
{
    layout.insert(layout.end(), static_cast<std::size_t>(count), field);
}

// Bytes from 0x80 up are looked up at index b - 0x80 and may grow to several bytes; the reserved
// size is therefore only a starting point.
std::string OemToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else
            qvx::appendUtf8(out, kCp850[b - 0x80]);
    }
    return out;
}

std::string_view TrimDos(std::string_view text)
{
    return qvx::trim(text, std::string_view(" \t\x1a", 3));
}

// The first byte is the length. It is cut to the room in the field, so a damaged length of 200 in
// a 21-byte field reads 20 characters. Trimming comes before the conversion, and a field of blanks
// gives an empty text.
std::string DosText(std::span<const BYTE> field)
{
    if (field.empty()) return {};
    std::size_t n = std::min<std::size_t>(field[0], field.size() - 1);
    // A NUL among the first three characters ends the text there.
    for (std::size_t i = 0; i < 3 && i < n; ++i)
        if (field[1 + i] == 0) n = i;
    const std::string_view raw(reinterpret_cast<const char*>(field.data() + 1), n);
    return OemToUtf8(TrimDos(raw));
}

// Puts together up to four bytes, lowest first: 0x10 0x27 gives 0x2710 = 10000. Shorter fields are
// filled up with zeros, so the sign of a one- or two-byte number is not extended.
uint32_t DosUnsigned(std::span<const BYTE> field)
{
    uint32_t value = 0;
    for (std::size_t i = 0; i < field.size() && i < 4; ++i) value |= static_cast<uint32_t>(field[i]) << (8 * i);
    return value;
}

// The bytes are copied because a field can start at any offset in the buffer, where a double might
// not be aligned. A field that is too short gives 0.
double DosDouble(std::span<const BYTE> field)
{
    double d = 0;
    if (field.size() >= sizeof d) std::memcpy(&d, field.data(), sizeof d);
    return d;
}

double DosSingle(std::span<const BYTE> field)
{
    float f = 0;
    if (field.size() >= sizeof f) std::memcpy(&f, field.data(), sizeof f);
    return f;
}

void setText(tagWUXRECORD* record, WORD id, const std::string& text) { SetFieldValue(record, id, text.c_str()); }
void setLong(tagWUXRECORD* record, WORD id, LONG value) { SetFieldValue(record, id, &value); }
void setChar(tagWUXRECORD* record, WORD id, char c) { SetFieldValue(record, id, &c); }

// An empty path stays empty; a slash added to it would turn a relative path into one from the
// root.
std::string AppendSlash(std::string path)
{
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path;
}

// The order of directory entries is not defined, so the smallest name is taken when several match,
// for example names differing only in case. A folder that can't be opened gives an empty result.
std::string FindDosEntry(const std::string& folder, const std::string& pattern)
{
    std::error_code ec;
    std::string found;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (matches(name, pattern) && (found.empty() || name < found)) found = name;
    }
    return found;
}

// Only the last part is matched against the directory; the folder must already be spelled
// correctly. If nothing matches, the name is kept as given, so that Run can report the expected
// path as missing.
std::string ResolveDosPath(const std::string& folder, const std::string& name)
{
    const std::string dir = qvx::normalizePath(folder);
    const std::string found = FindDosEntry(dir, name);
    return AppendSlash(dir) + (found.empty() ? name : found);
}

// Index 7 gives "DAT007"; larger numbers simply get longer. The path is measured with strnlen
// because its array may be filled to the end without a terminator.
std::string DosCompanyFolder(const tagIMPORTOPTIONS& options)
{
    char dat[16];
    std::snprintf(dat, sizeof dat, "DAT%03d", static_cast<int>(options.ImpAuswahlIndex));
    const std::string pfad(options.ImpPfad, strnlen(options.ImpPfad, sizeof options.ImpPfad));
    return ResolveDosPath(pfad, dat);
}

}  // namespace ktapi::dos

using namespace ktapi::dos;

CDosDatei::CDosDatei() { mode_ = 2; }

// Close sets file_ to null, so the file is closed here only if Close was not reached.
CDosDatei::~CDosDatei()
{
    if (file_) std::fclose(file_);
}

void CDosDatei::SetTable(const char* table, WORD key, WORD name, const char* title)
{
    table_ = table;
    keyId_ = key;
    nameId_ = name;
    name_ = title;
}

std::string CDosDatei::BuildPath(const tagIMPORTOPTIONS& options)
{
    return ResolveDosPath(DosCompanyFolder(options), GetFileName());
}

// A missing file is reported but counts as success, so the caller can carry on with the next
// table. Without options, those already held in options_ are used. Open builds its path from the
// same member, which is why it is filled first.
bool CDosDatei::Run(HWND main, const tagIMPORTOPTIONS* options)
{
    if (options) options_ = *options;
    path_ = BuildPath(options_);
    if (!FileExist(path_.c_str())) {
        ImportMessage(this, kDateiFehlt, path_, Name());
        return true;
    }
    ImportMessage(this, kImportiere, Name());
    return CTabellenImport::Run(main, &options_);
}

// The header takes up the space of one whole record, though just 20 bytes of it are read. Its
// value at offset 12 goes to SelectLayout, so the record length, and with it the start of the
// data, is known only after that call.
bool CDosDatei::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    if (!CTabellenImport::Open(main, options)) {
        ImportMessage(this, kTabelleFehlt, table_);
        return false;
    }
    path_ = BuildPath(options_);
    file_ = std::fopen(qvx::normalizePath(path_).c_str(), "rb");
    if (!file_) {
        ImportMessage(this, kNichtGeoeffnet, path_);
        return false;
    }
    BYTE header[kHeaderBytes] = {};
    if (std::fread(header, 1, sizeof header, file_) != sizeof header) {
        ImportMessage(this, kKopfUnvollstaendig, path_);
        Close(false);
        return false;
    }
    const uint32_t deleted = DosUnsigned({header + 4, 4});
    const uint32_t total = DosUnsigned({header + 8, 4});
    layout_ = SelectLayout(DosUnsigned({header + 12, 4}));
    length_ = DosLayoutLength(layout_);
    // The header's counts serve the progress only; damaged counts give an
    // unknown number.
    count_ = total >= deleted && total - deleted < 0x7FFFFFFF ? static_cast<LONG>(total - deleted) : -1;
    if (length_ <= 0 || std::fseek(file_, length_, SEEK_SET) != 0) {
        Close(false);
        return false;
    }
    std::fseek(file_, 0, SEEK_END);
    // Looks for bytes behind the header's slot, independently of the header's own counts; Count
    // relies on this.
    moreThanHeader_ = std::ftell(file_) > length_;
    std::fseek(file_, length_, SEEK_SET);
    buffer_.assign(static_cast<std::size_t>(length_), 0);
    return true;
}

int CDosDatei::Count()
{
    // Never let a header that says 0 hide records that are there.
    if (count_ == 0 && moreThanHeader_) return -1;
    return count_;
}

// Goes back to the first record behind the header and reads it at once, so a caller must handle
// that record before calling Next.
bool CDosDatei::First()
{
    if (!file_ || std::fseek(file_, length_, SEEK_SET) != 0) return false;
    return Next();
}

// The first four bytes of a record are its mark: 0 is a record in use, other values are skipped.
// Layouts must therefore be at least four bytes long. A rest shorter than a record is reported and
// ends the reading; no bytes at all is the normal end.
bool CDosDatei::ReadRecord()
{
    if (!file_) return false;
    for (;;) {
        const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        if (got < buffer_.size()) {
            if (got > 0) ImportMessage(this, kSatzUnvollstaendig, path_, static_cast<LONG>(got));
            return false;
        }
        if (DosUnsigned({buffer_.data(), 4}) == 0) return true;
    }
}

// The table record is cleared before reading, so nothing of the previous record remains even at
// the end of the file. Fields are handled strictly in layout order, which lets SetLocalField build
// on fields already set. The bytes it is given lie in buffer_ and are overwritten by the next
// read.
bool CDosDatei::Next()
{
    if (record_) ClearRecord(record_);
    if (!ReadRecord()) return false;
    if (record_) InitRecord();
    std::size_t offset = 0;
    for (const DosField& f : layout_) {
        const auto width = static_cast<std::size_t>(DosFieldWidth(f));
        const std::span<const BYTE> bytes(buffer_.data() + offset, width);
        if (IsTargetField(f.target))
            ConvertField(f, bytes);
        else
            SetLocalField(f.target, bytes);
        offset += width;
    }
    return true;
}

// Integers are stored by the type of the table field, not that of the file: the two bytes 0xFFFF
// become -1 in a short, but 65535 in a long or a text. Reals are not converted here; a layout has
// to give them a local id and SetLocalField must store them.
void CDosDatei::ConvertField(const DosField& field, std::span<const BYTE> bytes)
{
    switch (field.type) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 13: {
        const uint32_t v = DosUnsigned(bytes);
        switch (GetFieldType(record_, field.target)) {
        case QVT_CHAR: {
            const char c = static_cast<char>(v);
            SetFieldValue(record_, field.target, &c);
            break;
        }
        case QVT_BYTE: {
            const BYTE b = static_cast<BYTE>(v);
            SetFieldValue(record_, field.target, &b);
            break;
        }
        case QVT_SHORT: {
            const auto s = static_cast<short>(v);
            SetFieldValue(record_, field.target, &s);
            break;
        }
        case QVT_TEXT: {
            const std::string text = std::to_string(v);
            SetFieldValue(record_, field.target, text.c_str());
            break;
        }
        default: {
            const auto l = static_cast<LONG>(v);
            SetFieldValue(record_, field.target, &l);
        }
        }
        break;
    }
    case 14: {
        const std::string text = DosText(bytes);
        // An empty text leaves the field as Next cleared it.
        if (!text.empty()) SetFieldValue(record_, field.target, text.c_str());
        break;
    }
    case 15: {
        const uint32_t day = DosUnsigned(bytes);
        tagKDATE date{};
        // Day numbers 0 and 0xFFFFFFFF count as no date; these, and days that JulianToDate
        // rejects, leave the field unset.
        if (day != 0 && day != 0xFFFFFFFFu && JulianToDate(&date, day)) SetFieldValue(record_, field.target, &date);
        break;
    }
    default:
        break;
    }
}

void CDosDatei::SetLocalField(WORD, std::span<const BYTE>) {}

// Clears file_ as well as the buffer, so that First and ReadRecord return false afterwards instead
// of reading into an empty buffer.
void CDosDatei::Close(bool ok)
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    buffer_.clear();
    buffer_.shrink_to_fit();
    CTabellenImport::Close(ok);
}
