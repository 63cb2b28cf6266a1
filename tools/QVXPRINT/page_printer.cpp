/*
 * Prints a page file by replaying its recorded pages at the size of the target page. PrintPageFile
 * reads a page count, then a size word and that many bytes per page; the bytes are parsed and
 * played through a StretchPainter onto the painter the device hands out. Reading stops at the
 * first page that cannot be read or started, and the job is then closed with endDoc.
 */
#include "QVXPRINT/page_printer.h"

#include <cmath>
#include <fstream>

#include "win/text.h"

namespace qvx::qvxprint {

using namespace qvx::forms;

std::optional<PrintTo> ParsePrintTo(const std::vector<std::string>& args)
{
    if (args.size() != 5) return std::nullopt;
    const std::string& flag = args[0];
    // The length test keeps substr(1) at exactly two letters, so "/PT" passes and "/ptx" does not.
    if (flag.size() != 3 || (flag[0] != '/' && flag[0] != '-') || !equalNoCaseAscii(flag.substr(1), "pt"))
        return std::nullopt;
    return PrintTo{args[1], args[2], args[3], args[4]};
}

StretchPainter::StretchPainter(FormPainter& target, int sourceWidth, int sourceHeight) : target_(target)
{
    // A source size of zero or less leaves the factor at 1. A source 2000 wide on a target 1000
    // wide gives 0.5, so x(300) is 150.
    if (sourceWidth > 0) sx_ = double(target.pageWidth()) / sourceWidth;
    if (sourceHeight > 0) sy_ = double(target.pageHeight()) / sourceHeight;
}

int StretchPainter::x(int v) const { return clampToInt(std::llround(v * sx_)); }
int StretchPainter::y(int v) const { return clampToInt(std::llround(v * sy_)); }

Pen StretchPainter::pen(const Pen& p) const
{
    Pen out = p;
    // A pen has one width for both directions, so it takes the mean factor: with 0.5 and 1.5 a
    // width of 4 stays 4.
    out.width = clampToInt(std::llround(p.width * (sx_ + sy_) / 2));
    return out;
}

void StretchPainter::drawText(const TextItem& item)
{
    TextItem t = item;
    t.x = x(item.x), t.baseline = y(item.baseline), t.fieldX = x(item.fieldX), t.fieldWidth = x(item.fieldWidth);
    t.font.height = y(item.font.height);
    t.font.width = x(item.font.width);
    target_.drawText(t);
}

void StretchPainter::drawLine(int x1, int y1, int x2, int y2, const Pen& p)
{
    target_.drawLine(x(x1), y(y1), x(x2), y(y2), pen(p));
}

void StretchPainter::drawRect(int left, int top, int right, int bottom, const Pen* p, const Brush& brush)
{
    Pen scaled = p ? pen(*p) : Pen{};
    target_.drawRect(x(left), y(top), x(right), y(bottom), p ? &scaled : nullptr, brush);
}

void StretchPainter::drawPicture(const PictureItem& item)
{
    PictureItem p = item;
    p.left = x(item.left), p.top = y(item.top), p.right = x(item.right), p.bottom = y(item.bottom);
    target_.drawPicture(p);
}

void StretchPainter::drawBarcode(const BarcodeItem& item)
{
    BarcodeItem b = item;
    b.left = x(item.left), b.top = y(item.top), b.right = x(item.right), b.bottom = y(item.bottom);
    target_.drawBarcode(b);
}

namespace {

bool readU32(std::istream& in, std::uint32_t& v)
{
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
    // The top byte is widened before the shift, because 0x80 << 24 does not fit a signed int.
    v = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
    return true;
}

// The bytes of the next page, or nothing when the file ends first. The
// size is checked against what is left before anything is allocated.
std::optional<Bytes> readPage(std::istream& in, std::uint64_t fileSize)
{
    std::uint32_t size = 0;
    if (!readU32(in, size)) return std::nullopt;
    const auto at = static_cast<std::uint64_t>(in.tellg());
    // Subtracting avoids an overflowing sum: in a file of 100 bytes with 8 read, a size of 93 is
    // refused.
    if (size > fileSize - at) return std::nullopt;
    Bytes bytes(size);
    if (size && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

}  // namespace

PrintResult PrintPageFile(const std::string& path, PrintDevice& device)
{
    PrintResult result;
    if (!device.startDoc(kJobName)) return result;
    result.started = true;
    // Opening at the end makes tellg return the file size, which readPage needs as its limit.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const auto fileSize = in ? static_cast<std::uint64_t>(in.tellg()) : 0;
    in.seekg(0);
    std::uint32_t count = 0;
    if (in && readU32(in, count)) {
        for (std::uint32_t n = 0; n < count; ++n) {
            std::optional<Bytes> bytes = readPage(in, fileSize);
            if (!bytes) break;
            FormPainter* painter = device.startPage(-1);
            if (!painter) break;
            PageGeometry geometry;
            std::optional<RecordedPage> page = ParsePage(*bytes, &geometry);
            if (!page) page.emplace();  // not a page: the sheet stays empty
            page->index = static_cast<int>(n);
            StretchPainter stretch(*painter, geometry.width, geometry.height);
            PlayRecordedPage(*page, stretch);
            // Counted before endPage, so a page whose endPage fails is still in the total.
            ++result.pages;
            if (!device.endPage()) break;
        }
    }
    device.endDoc();
    return result;
}

}  // namespace qvx::qvxprint
