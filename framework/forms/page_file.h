#pragma once
// The page file of a job: the pages as drawn, for the page-file printer
// and the fax programs that take pages instead of a PDF.
//
// Format (ours; little-endian):
//     u32 page count n, then for each page: u32 byte size s, s bytes page
// A page: i32 horizontal and vertical resolution (dots per inch), printable
// width and height (device pixels), u32 item count, then the items as the
// recording output keeps them (forms/recording.h), each:
//     u8 type (0 text, 1 line, 2 rectangle, 3 picture, 4 barcode),
//     i32 x1, y1, x2, y2, u32 colour, i32 number,
//     i32 pen style, pen width, u32 pen colour, u8 has pen,
//     i32 brush style, hatch, u32 brush colour,
//     i32 field x, field width, 60 bytes LOGFONT,
//     i32 block id, field kind, field id, str field name, str text
// where str is a u32 byte count followed by UTF-8 bytes. System fields are
// drawn with their texts at the time of writing, so the file stands alone.
#include <optional>
#include <string>
#include <vector>

#include "forms/recording.h"

namespace qvx::forms {

struct PageFile {
    int dpiX = 0, dpiY = 0, width = 0, height = 0;  // of the first page
    std::vector<RecordedPage> pages;
};

// Writes pages first..last (0-based; last < 0: the last spooled page) of
// the job, whole or not at all; false when a page cannot be replayed, the
// range holds no page or the file cannot be written.
bool WritePageFile(HFORM form, const std::string& path, int first, int last);

// Reads a page file; nothing when it is damaged.
std::optional<PageFile> ReadPageFile(const std::string& path);

// One page of a page file from its bytes (the s bytes behind its size);
// its resolution and size go to `geometry` when given. Nothing when the
// bytes are not a whole page.
struct PageGeometry {
    int dpiX = 0, dpiY = 0, width = 0, height = 0;
};
std::optional<RecordedPage> ParsePage(const Bytes& bytes, PageGeometry* geometry = nullptr);

// Draws the items of a recorded page onto a painter, in their order,
// between its beginPage and endPage. Pictures of the form's picture slots
// were recorded by number only and come out as such.
void PlayRecordedPage(const RecordedPage& page, FormPainter& painter);

}  // namespace qvx::forms
