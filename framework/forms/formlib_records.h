#pragma once
// Field records of form libraries: the stored (compact) layout of the current
// library generation and the open-form layout (216 bytes of 32-bit words plus
// extra bytes) in which the runtime and the older generation keep them.
#include <cstdint>
#include <string>
#include <vector>

namespace qvx::forms {

using Bytes = std::vector<std::uint8_t>;

// Field kinds.
enum FieldKind : std::uint8_t {
    kText = 1,
    kDataField = 2,
    kLine = 3,
    kFrame = 4,
    kPicture = 6,
    kSystemField = 7,
    kOleObject = 8,
};

constexpr std::size_t kOpenRecordSize = 216;
constexpr std::size_t kLogFontSize = 60;

// Offsets of the open-form record (every value a 32-bit word).
namespace open {
constexpr std::size_t RecordSize = 0, Kind = 4, X = 8, FirstLine = 12, Width = 16, LineCount = 20,
                      Visible = 24, Reserved28 = 28, ExtraLength = 212;
// Text
constexpr std::size_t TextFontIndex = 56, TextFlags = 60, TextFontStyle = 64, TextFontSize = 68,
                      TextLogFont = 72, TextColor = 132, TextBarcodeKind = 136,
                      TextBarcodeOption = 140, TextOption = 144;
// Data and system fields
constexpr std::size_t FieldId = 56, FieldName = 60, DataFontIndex = 108, DataTextFlags = 112,
                      DataFontStyle = 116, DataType = 120, DataFontSize = 124, DataLogFont = 128,
                      DataTextColor = 188, DataBarcodeKind = 192, DataBarcodeOption = 196,
                      NumberFormat = 200;
// Line, frame, picture, OLE object
constexpr std::size_t PenStyle = 56, PenWidth = 60, PenColor = 64, LineStyle = 68, LineToNextBlock = 72;
constexpr std::size_t FrameParams = 56, FrameToNextBlock = 84;
constexpr std::size_t PictureInLine = 56, PictureMode = 60, PictureNumber = 64, PictureOption = 68,
                      PictureFromFile = 72;
constexpr std::size_t ObjectIndex = 56, Object = 60;
}  // namespace open

// The last line of a block a field may start on. A block is printed line by
// line up to its last field, so the compiler refuses a later line and
// reading a library refuses a record that names one.
constexpr std::uint32_t kMaxFieldLine = 999;
// False, with a message in the log, when an open record's first line is
// past kMaxFieldLine.
bool FieldLineAllowed(std::uint32_t firstLine);

// Stored fixed length of a record of that kind (only the low byte counts).
std::uint32_t GetFieldSizeFromType(std::uint16_t kind);

// Font size in tenths of a point <-> the stored size byte.
std::uint8_t EncodeFontSize(std::int32_t tenths);
std::int32_t DecodeFontSize(std::uint8_t stored);

// A growing read position over a stream's bytes; every read is bounds-checked.
struct StreamReader {
    const Bytes& bytes;
    std::size_t pos = 0;
    bool read(void* out, std::size_t n);
    bool readU32(std::uint32_t& v);
    std::size_t remaining() const { return bytes.size() - pos; }
};

// Reads `count` stored records and appends each as an open-form record with
// its extra bytes to `out`. Own fonts are taken from `fonts` (a font stream,
// 60 bytes per font) when given. False when the stream ends early, a record
// length is impossible or a field starts past kMaxFieldLine; `out` then
// holds only the records read before.
bool ExpandFieldRecords(StreamReader& in, std::uint32_t count, const Bytes* fonts, Bytes& out);

// Writes `count` open-form records (back to back in `records`) in the stored
// layout to `fieldStream`; own fonts go to `fontStream` when given (equal
// fonts stored once), else the fields fall back to the form's font 0.
bool CompactFieldRecords(const Bytes& records, std::uint32_t count, Bytes& fieldStream,
                         Bytes* fontStream);

// Little-endian helpers on byte buffers.
std::uint32_t getU32(const Bytes& b, std::size_t off);
void putU32(Bytes& b, std::size_t off, std::uint32_t v);

}  // namespace qvx::forms
