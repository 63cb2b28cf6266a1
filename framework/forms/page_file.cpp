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

RecordedItem getItem(PayloadReader& r)
{
    RecordedItem item;
    std::uint8_t type = r.u8();
    item.type = type <= RecordedItem::Barcode ? static_cast<RecordedItem::Type>(type) : RecordedItem::Text;
    item.x1 = r.i32(), item.y1 = r.i32(), item.x2 = r.i32(), item.y2 = r.i32();
    item.color = r.u32(), item.number = r.i32();
    item.pen.style = r.i32(), item.pen.width = r.i32(), item.pen.color = r.u32(), item.hasPen = r.u8() != 0;
    item.brush.style = r.i32(), item.brush.hatch = r.i32(), item.brush.color = r.u32();
    item.fieldX = r.i32(), item.fieldWidth = r.i32();
    if (auto lf = LogFont::fromBytes(r.raw(LogFont::kSize))) item.font = *lf;
    item.source.blockId = r.i32(), item.source.kind = r.i32(), item.source.fieldId = r.i32();
    item.source.fieldName = r.str();
    item.text = r.str();
    return item;
}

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
    if (last < 0 || last >= count) last = count - 1;
    if (first < 0 || first > last) return false;

    RecordingPainter recorder;
    const FormPainter& device = form->Printer.device ? *form->Printer.device : recorder;
    PayloadWriter file;
    file.i32(last - first + 1);
    int saved = form->PageIndex;
    bool ok = true;
    for (int page = first; page <= last && ok; ++page) {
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
        Bytes pageData(raw.begin(), raw.end());
        PayloadReader p(pageData);
        int dpiX = p.i32(), dpiY = p.i32(), width = p.i32(), height = p.i32();
        if (i == 0) out.dpiX = dpiX, out.dpiY = dpiY, out.width = width, out.height = height;
        RecordedPage page;
        page.index = static_cast<int>(i);
        std::uint32_t items = p.u32();
        for (std::uint32_t k = 0; k < items && p.ok(); ++k) page.items.push_back(getItem(p));
        if (!p.ok()) return std::nullopt;
        out.pages.push_back(std::move(page));
    }
    if (!in.ok() || out.pages.size() != count) return std::nullopt;
    return out;
}

}  // namespace qvx::forms
