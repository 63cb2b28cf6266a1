#pragma once
// Form library files: element names, the library, form and block headers of
// both generations (current streams end in "30"; the older ones store the
// records in the open-form layout) and the helpers that walk a library tree.
//
// Texts in the headers are Windows-1252 in the file and UTF-8 in the structs
// below. Every parser checks the stream length first and refuses a stream too
// short for what it reads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cfb/compound_file.h"
#include "forms/formlib_records.h"

namespace qvx::forms {

namespace element {
inline constexpr char FormLib30[] = "FormLib30";
inline constexpr char FormLib[] = "FormLib";
inline constexpr char FormHeader30[] = "FormHeader30";
inline constexpr char FormHeader[] = "FormHeader";
inline constexpr char GlobalFields[] = "GlobalFields";
inline constexpr char HeadGlobalFields[] = "HeadGlobalFields";
inline constexpr char PosGlobalFields[] = "PosGlobalFields";
inline constexpr char FootGlobalFields[] = "FootGlobalFields";
inline constexpr char Default[] = "Default";
inline constexpr char BlockHeader30[] = "BlockHeader30";
inline constexpr char BlockHeader[] = "BlockHeader";
inline constexpr char BlockFields30[] = "BlockFields30";
inline constexpr char BlockFields[] = "BlockFields";
inline constexpr char BlockFonts30[] = "BlockFonts30";
inline constexpr char Objects[] = "Objects";
}  // namespace element

// The four global-field lists in the order the loader reads them.
inline constexpr const char* kGlobalFieldStreams[4] = {element::GlobalFields, element::PosGlobalFields,
                                                       element::HeadGlobalFields, element::FootGlobalFields};

inline constexpr std::size_t kLibraryHeader30Size = 204;
inline constexpr std::size_t kLibraryHeader20Size = 343;
inline constexpr std::size_t kFormHeader30Size = 373;
inline constexpr std::size_t kFormHeader20Size = 419;
inline constexpr std::size_t kBlockHeader30Size = 60;
inline constexpr std::size_t kBlockHeader20Size = 323;

// Versions: the conversions write 300 (the highest this runtime reads); a
// new library of the designer carries 203, as every older header must.
inline constexpr std::uint16_t kCurrentVersion = 300;
inline constexpr std::uint16_t kLegacyVersion = 203;
inline constexpr char kSignature[] = "FRM32";

struct LibraryHeader {
    std::string signature;  // "FRM32" in a sound current header
    std::uint16_t version = kCurrentVersion;
    std::string name;
    std::string release;
};

struct FormHeader {
    std::string name;
    std::string subject;
    std::uint32_t id = 0;   // 16 bits in the current header
    Bytes rest;             // bytes 309..372 of a current header, carried unread
};

struct BlockHeader {
    std::string name;
    std::uint32_t id = 0;
    std::uint32_t bandType = 0;
    std::uint32_t fieldCount = 0;
};

std::optional<LibraryHeader> ParseLibraryHeader30(const Bytes& stream);
std::optional<LibraryHeader> ParseLibraryHeader20(const Bytes& stream);
Bytes BuildLibraryHeader30(const LibraryHeader& header);

std::optional<FormHeader> ParseFormHeader30(const Bytes& stream);
std::optional<FormHeader> ParseFormHeader20(const Bytes& stream);
Bytes BuildFormHeader30(const FormHeader& header);

std::optional<BlockHeader> ParseBlockHeader30(const Bytes& stream);
// Also reads the 323-byte header in front of a block buffer of the open form.
std::optional<BlockHeader> ParseBlockHeader20(const Bytes& stream);
Bytes BuildBlockHeader30(const BlockHeader& header);
// The 323-byte header of the older generation and of the open form's block
// buffers; the name is written as given (UTF-8 in memory, see form.h).
Bytes BuildBlockHeader20(const BlockHeader& header, bool utf8Name);

// Fixed-size text field: Windows-1252 bytes up to the first NUL (or the
// field's end) as UTF-8, and back, cut so that a NUL still fits.
std::string readText(const Bytes& b, std::size_t off, std::size_t width);
void writeText(Bytes& b, std::size_t off, std::size_t width, std::string_view utf8);

// The first `maxChars` characters of a UTF-8 text (element names count
// characters, not bytes).
std::string cutChars(std::string_view utf8, std::size_t maxChars);

// The name of an adapted copy of a variant: form, blank, variant, blank,
// "(angepaßt)", cut to the 31 characters an element name may have. An empty
// variant leaves the variant and its blank out.
std::string AdaptedVariantName(std::string_view form, std::string_view variant);

// One record of a stored (current) field stream, kept as its bytes. Reading
// a value past a short record gives zero.
struct StoredRecord {
    Bytes bytes;
    std::uint8_t kind() const { return bytes.size() > 4 ? bytes[4] : 0; }
    std::uint32_t get(std::size_t off, int width) const;
    // Grows a short record to its kind's fixed length before writing.
    void set(std::size_t off, int width, std::uint32_t value);
    // The field name of a data or system field (48 bytes at 18, raw bytes).
    std::string fieldName() const;
};

// Splits a stored field stream into `count` records; nullopt when a record
// length is impossible or the stream ends early.
std::optional<std::vector<StoredRecord>> SplitStoredRecords(const Bytes& stream, std::uint32_t count);
Bytes JoinStoredRecords(const std::vector<StoredRecord>& records);

// Checks open-form records (back to back, `count` of them) for sound sizes;
// the number of bytes they take, or nullopt.
std::optional<std::size_t> CheckOpenRecords(const std::uint8_t* data, std::size_t size, std::uint32_t count);

// Stored offsets of data and system fields used by the update merge.
namespace stored {
inline constexpr std::size_t Visible = 13, FieldId = 16, FieldName = 18, FontIndex = 66, DataType = 69;
}

// Tree helpers.
const cfb::Node* childStorage(const cfb::Node& parent, std::string_view name);
cfb::Node* childStorage(cfb::Node& parent, std::string_view name);
const cfb::Node* childStream(const cfb::Node& parent, std::string_view name);
cfb::Node* childStream(cfb::Node& parent, std::string_view name);
// Replaces the stream's bytes or appends a new stream.
cfb::Node& putStream(cfb::Node& parent, std::string_view name, Bytes bytes);
// Removes the child of that name (any kind); true when one was there.
bool removeChild(cfb::Node& parent, std::string_view name);
// Copies every element of source into target: a stream replaces the target's
// stream of that name, a storage is merged into the target's storage of
// that name. False when an element would meet one of the other kind.
bool mergeInto(cfb::Node& target, const cfb::Node& source);

// The library header of a tree, the older stream first. When only a current
// header exists it is returned as it stands (its version and signature
// unchanged); legacy tells which stream it came from.
std::optional<LibraryHeader> ReadLibraryHeader(const cfb::Node& root, bool* legacy = nullptr);
// The form header of a form storage, the older stream first.
std::optional<FormHeader> ReadFormHeader(const cfb::Node& form);

}  // namespace qvx::forms
