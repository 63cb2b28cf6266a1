/*
 * Turns spooled pages into a page file and back, and draws the pages read onto a painter. Writing
 * replays each page into a recorder, serialises its items and puts the byte size in front; reading
 * cuts the file at those sizes and parses each piece by itself. putItem and getItem must name the
 * same fields in the same order and widths, because nothing in the bytes marks where a field
 * begins. Damage anywhere makes the whole read fail, so callers get no partial file.
 */
#include "forms/page_file.h"

#include "forms/payload.h"
#include "forms/spool.h"
#include "utils/files.h"

namespace qvx::forms {
namespace {

void putItem(PayloadWriter& w, const RecordedItem& item)
{
    w.u8(static_cast<std::uint8_t>(item.type));
    w.i32(item.x1), w.i32(item.y1), w.i32(item.x2), w.i32(item.y2);
    w.i32(item.color), w.i32(item.number);
    w.i32(item.pen.style), w.i32(item.pen.width), w.i32(item.pen.color), w.u8(item.hasPen ? 1 : 0);
    w.i32(item.brush.style), w.i32(item.brush.hatch), w.i32(item.brush.color);
    w.i32(item.fieldX), w.i32(item.fieldWidth);
    w.raw(item.font.toBytes());
    w.i32(item.source.blockId), w.i32(item.source.kind), w.i32(item.source.fieldId);
    w.str(item.source.fieldName);
    w.str(item.text);
}

// Mirror of putItem: a field added or moved there must change here too, or every later field is
// read from the wrong place. Read failures are not checked here; ParsePage tests the reader after
// each item.
RecordedItem getItem(PayloadReader& r)
{
    RecordedItem item;
    std::uint8_t type = r.u8();
    // A type byte above Barcode, say 9, becomes a text item, so the switch in PlayRecordedPage
    // only meets types it knows.
    item.type = type <= RecordedItem::Barcode ? static_cast<RecordedItem::Type>(type) : RecordedItem::Text;
    item.x1 = r.i32(), item.y1 = r.i32(), item.x2 = r.i32(), item.y2 = r.i32();
    item.color = r.u32(), item.number = r.i32();
    item.pen.style = r.i32(), item.pen.width = r.i32(), item.pen.color = r.u32(), item.hasPen = r.u8() != 0;
    item.brush.style = r.i32(), item.brush.hatch = r.i32(), item.brush.color = r.u32();
    item.fieldX = r.i32(), item.fieldWidth = r.i32();
    // The font bytes are consumed even when they give no font; the item then keeps its default
    // font and the reader stays in step.
    if (auto lf = LogFont::fromBytes(r.raw(LogFont::kSize))) item.font = *lf;
    item.source.blockId = r.i32(), item.source.kind = r.i32(), item.source.fieldId = r.i32();
    item.source.fieldName = r.str();
    item.text = r.str();
    return item;
}

// The geometry comes from the device passed in, not from the recorder that holds the items.
Bytes pageBytes(const FormPainter& device, const RecordedPage& page)
{
    PayloadWriter w;
    w.i32(device.dpiX()), w.i32(device.dpiY()), w.i32(device.pageWidth()), w.i32(device.pageHeight());
    w.i32(static_cast<std::int64_t>(page.items.size()));
    for (const RecordedItem& item : page.items) putItem(w, item);
    return w.bytes;
}

}  // namespace

bool WritePageFile(HFORM form, const std::string& path, int first, int last)
{
    if (!form) return false;
    int count = SpoolPageCount(form);
    // With 3 spooled pages, last = -1 or 7 becomes 2. With none it becomes -1, and the next test
    // refuses the range because first is greater.
    if (last < 0 || last >= count) last = count - 1;
    if (first < 0 || first > last) return false;

    RecordingPainter recorder;
    const FormPainter& device = form->Printer.device ? *form->Printer.device : recorder;
    PayloadWriter file;
    file.i32(last - first + 1);
    // Replay works on the form's current page, so the loop moves PageIndex. Failures leave the
    // loop by break rather than return, so that the old index is put back on every path.
    int saved = form->PageIndex;
    bool ok = true;
    for (int page = first; page <= last && ok; ++page) {
        // Drop the previous page, so that exactly one recorded page after the replay proves that
        // this page was drawn.
        recorder.pages.clear();
        form->PageIndex = page;
        ok = ReplayPage(form, recorder) && recorder.pages.size() == 1;
        if (!ok) break;
        Bytes bytes = pageBytes(device, recorder.pages.front());
        file.i32(static_cast<std::int64_t>(bytes.size()));
        file.bytes.insert(file.bytes.end(), bytes.begin(), bytes.end());
    }
    form->PageIndex = saved;
    if (!ok) return false;
    std::string_view data(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    return WriteFileAtomically(path, data, 0600);
}

std::optional<RecordedPage> ParsePage(const Bytes& bytes, PageGeometry* geometry)
{
    PayloadReader p(bytes);
    PageGeometry g;
    g.dpiX = p.i32(), g.dpiY = p.i32(), g.width = p.i32(), g.height = p.i32();
    RecordedPage page;
    std::uint32_t items = p.u32();
    // The count comes from the file and may be far too large; testing the reader each round ends
    // the loop at the first failed read instead of trusting the number.
    for (std::uint32_t k = 0; k < items && p.ok(); ++k) page.items.push_back(getItem(p));
    if (!p.ok()) return std::nullopt;
    if (geometry) *geometry = g;
    return page;
}

std::optional<PageFile> ReadPageFile(const std::string& path)
{
    std::optional<std::string> content = ReadWholeFile(path);
    if (!content) return std::nullopt;
    Bytes bytes(content->begin(), content->end());
    PayloadReader in(bytes);
    PageFile out;
    std::uint32_t count = in.u32();
    for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
        std::string raw = in.raw(in.u32());
        if (!in.ok()) break;
        // A page that does not parse within its own bytes rejects the file, even if the pages
        // around it are intact.
        PageGeometry g;
        std::optional<RecordedPage> page = ParsePage(Bytes(raw.begin(), raw.end()), &g);
        if (!page) return std::nullopt;
        if (i == 0) out.dpiX = g.dpiX, out.dpiY = g.dpiY, out.width = g.width, out.height = g.height;
        // The index is the place in the file, not in the job: job pages 3 to 5 come back as 0 to
        // 2.
        page->index = static_cast<int>(i);
        out.pages.push_back(std::move(*page));
    }
    // Fewer pages than announced means a truncated file. A count of 0 passes and gives a PageFile
    // without pages.
    if (!in.ok() || out.pages.size() != count) return std::nullopt;
    return out;
}

void PlayRecordedPage(const RecordedPage& page, FormPainter& painter)
{
    painter.beginPage(page.index);
    for (const RecordedItem& item : page.items) {
        switch (item.type) {
        case RecordedItem::Text: {
            TextItem t;
            // For text, x1 is the left edge and y1 the baseline, not a corner of a box; x2 and y2
            // are not used.
            t.x = item.x1, t.baseline = item.y1, t.fieldX = item.fieldX, t.fieldWidth = item.fieldWidth;
            t.text = item.text, t.font = item.font, t.color = item.color, t.source = item.source;
            painter.drawText(t);
            break;
        }
        case RecordedItem::Line: painter.drawLine(item.x1, item.y1, item.x2, item.y2, item.pen); break;
        case RecordedItem::Rect:
            painter.drawRect(item.x1, item.y1, item.x2, item.y2, item.hasPen ? &item.pen : nullptr, item.brush);
            break;
        case RecordedItem::Picture: {
            PictureItem p;
            p.left = item.x1, p.top = item.y1, p.right = item.x2, p.bottom = item.y2;
            // The number field is shared: here it is the picture number, for barcodes the kind.
            // Likewise the item's text serves as the file name here.
            p.number = item.number, p.fileName = item.text;
            painter.drawPicture(p);
            break;
        }
        case RecordedItem::Barcode: {
            BarcodeItem b;
            b.left = item.x1, b.top = item.y1, b.right = item.x2, b.bottom = item.y2;
            b.kind = item.number, b.text = item.text;
            painter.drawBarcode(b);
            break;
        }
        }
    }
    painter.endPage();
}

}  // namespace qvx::forms
