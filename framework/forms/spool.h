#pragma once
// The print spool of a job and the replay of its pages onto a painter.
//
// A job never draws directly: the band engine and the field renderer write
// every element of a page as one record into the job's spool, a private
// temporary file (created with mode 0600 in $TMPDIR or /tmp and unlinked at
// once, so nothing is left behind even when the process ends abruptly).
// Outputs replay the pages they need, in any order and as often as they
// like, through the page table.
//
// Spool format (ours; little-endian): a sequence of records
//     u16 kind, u32 payload length n, n payload bytes
// beginning with a start record; every page's records are followed by a
// new-page record, the last page's by the end record. i32 below is a
// signed 32-bit number, str a u32 byte count followed by UTF-8 bytes.
//   1 start, 2 end, 3 new page: no payload
//   4 line:    i32 x, y, dx, dy, line style, pen style, pen width, u32 colour
//   5 frame:   i32 left, top, right, bottom, pen style (5 = no border), pen
//              width, u32 pen colour, i32 brush style (10-13 = solid in the
//              job's frame colours 1-4), u32 brush colour, i32 hatch, the
//              frame's seventh word
//   7 text:    i32 x, y (top of the line), width, system-field reference
//              (0-17: draw that system field's text as it is at replay
//              time, -1: the stored text), fit flag (a text wider than its
//              field is drawn in a smaller size), layout flags, font
//              style, u32 colour, i32 baseline offset, font index (0-4 a
//              form font, else the own font), for an own font only: 60
//              bytes LOGFONT (height in printer pixels); i32 font size
//              (tenths of a point), u8
//              printer-escape flag, i32 block id, field kind, field id,
//              str field name, str text
//   8 short text: a text in the style of the text record (kind 7) before
//              it on the same page: i32 x, y, width, layout flags, block
//              id, field id, then the field name and the text, each as a
//              var byte count and the bytes (var: unsigned LEB128, 7 bits
//              a byte, the high bit set while more follow); every other
//              member is that record's. A page's first text and a text of
//              another style are written in full: a replay starts at a
//              page's first record.
//   10 bitmap, 11 metafile picture: i32 left, top, right, height, option,
//              number (1-19 slot, 169 franking imprint, 0 file), str file
//   12 barcode: i32 left, top, right, bottom, width and height in 0.1 mm,
//              kind, option, str text
//   15 block:  i32 block id, str block name: the block starts on this page
// Coordinates are printer pixels of the job; x includes the left margin,
// y is measured from the top margin and the replay adds TopOffset.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/form.h"
#include "forms/painter.h"

namespace qvx::forms {

enum SpoolKind : std::uint16_t {
    SPOOL_START = 1,
    SPOOL_END = 2,
    SPOOL_NEWPAGE = 3,
    SPOOL_LINE = 4,
    SPOOL_FRAME = 5,
    SPOOL_TEXT = 7,
    SPOOL_SHORT_TEXT = 8,
    SPOOL_BITMAP = 10,
    SPOOL_METAFILE = 11,
    SPOOL_BARCODE = 12,
    SPOOL_BLOCK = 15,
};

struct SpoolLine {
    int x = 0, y = 0, dx = 0, dy = 0;
    int lineStyle = 0, penStyle = 0, penWidth = 0;
    Rgb penColor = 0;
};

struct SpoolFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
    int penStyle = 0, penWidth = 0;
    Rgb penColor = 0;
    int brushStyle = 0;
    Rgb brushColor = 0;
    int hatch = 0;
    int word7 = 0;
};

struct SpoolText {
    int x = 0, y = 0, width = 0;
    int sysRef = -1;
    int shorten = 0;  // 1: a text wider than the field is drawn smaller to fit
    int textFlags = 0;
    int fontStyle = 0;
    Rgb color = 0;
    int baseline = 0;
    int fontIndex = 0;
    LogFont font;
    int fontSize = 0;
    bool escape = false;
    FieldSource source;
    std::string text;
};

struct SpoolPicture {
    bool metafile = false;
    int left = 0, top = 0, right = 0, height = 0;
    int option = 0;
    int number = 0;
    std::string fileName;
};

struct SpoolBarcode {
    int left = 0, top = 0, right = 0, bottom = 0;
    int widthMm10 = 0, heightMm10 = 0;
    int kind = 0, option = 0;
    std::string text;
};

// The bytes of the records not yet in the file. grow() hands out room for
// n more bytes without setting them: the spool writes every byte of a
// record it grows by, and a vector's resize would zero them first and
// cost a call per text record.
class SpoolBytes {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const std::uint8_t* data() const { return data_.get(); }
    std::uint8_t* data() { return data_.get(); }
    void clear() { size_ = 0; }
    void reserve(std::size_t n);
    // Inline: the spool grows its page for every text it writes.
    std::uint8_t* grow(std::size_t n)
    {
        if (n > capacity_ - size_) reserve(std::max(size_ + n, 2 * capacity_));
        std::uint8_t* at = data_.get() + size_;
        size_ += n;
        return at;
    }
    void append(const std::uint8_t* bytes, std::size_t n)
    {
        if (n > 0) std::memcpy(grow(n), bytes, n);
    }

private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_ = 0, capacity_ = 0;
};

struct Spool {
    std::FILE* file = nullptr;         // read through, written by position
    std::vector<std::uint64_t> pages;  // file position of each page's first record
    std::uint64_t written = 0;         // bytes in the file
    // The records not yet in the file: the page being built and the ended
    // pages before it. They go to the file in one write when ended pages
    // fill a chunk (kSpoolChunk), at the job's end and before a read.
    SpoolBytes page;
    // The style of the last text written in full on the page being built
    // (when styleKept): a text of the same style is written short.
    SpoolText style;
    bool styleKept = false;
    // A text record the layout fills for each text it writes: every member
    // but the field name and the text, which go to SpoolWriteText apart,
    // is set each time (the font for a text in its own font).
    SpoolText next;
    ~Spool();
};

// The size from which the ended pages are written: the kernel keeps a
// large write in large blocks of memory, and a job of many pages then
// costs it about half of writing page by page.
inline constexpr std::size_t kSpoolChunk = std::size_t{1} << 19;

// Writes the records not yet in the file to its end; false when the file
// cannot be written.
bool FlushSpool(Spool& s);

// Opens the job's spool and writes the start record; false (SpoolFailed
// set) when the file cannot be made.
bool OpenSpool(HFORM form);
BOOL CloseSpool(HFORM form);
// Number of spools open in the process.
int OpenSpoolCount();

bool WriteSpoolRecord(HFORM form, std::uint16_t kind, const Bytes& payload);
bool SpoolEnd(HFORM form);
bool SpoolNewPage(HFORM form);
bool SpoolWriteLine(HFORM form, const SpoolLine& r);
bool SpoolWriteFrame(HFORM form, const SpoolFrame& r);
// A text without characters and without system-field reference writes
// nothing and counts as written.
bool SpoolWriteText(HFORM form, const SpoolText& r);
// The same record with the field name and the text given apart (those of r
// are not read): the layout spools a text without copying it into r.
bool SpoolWriteText(HFORM form, const SpoolText& r, std::string_view fieldName, std::string_view text);
bool SpoolWritePicture(HFORM form, const SpoolPicture& r);
bool SpoolWriteBarcode(HFORM form, const SpoolBarcode& r);
bool SpoolWriteBlock(HFORM form, int id, std::string_view name);

// Number of pages in the spool.
int SpoolPageCount(HFORM form);
// Draws page `PageIndex` of the job onto the painter (beginPage ... endPage).
// 0 without spool, for a damaged spool or a page index outside the table.
BOOL ReplayPage(HFORM form, FormPainter& painter);
// The same with an overlay drawn onto the page after its records (such as
// the control texts of a fax program).
BOOL ReplayPage(HFORM form, FormPainter& painter, const std::function<void(FormPainter&)>& overlay);

// Printer-escape text: a backslash and two hexadecimal digits stand for one
// byte; every other character (a lone backslash too) stands for itself.
std::string DecodeEscapeText(const std::string& text);

// The font with a field's style bits (FS_BOLD, FS_ITALIC, FS_UNDERLINE,
// FS_STRIKEOUT) switched on; the layout and the replay draw with it.
LogFont StyledFont(LogFont font, int style);

}  // namespace qvx::forms
