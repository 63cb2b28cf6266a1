#include "forms/spool.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "forms/franking.h"
#include "forms/payload.h"
#include "utils/codepage.h"
#include "utils/strings.h"

namespace qvx::forms {
namespace {

int g_openSpools = 0;
constexpr std::size_t kSpoolBuffer = 1 << 16;

// Writes n bytes at the file position `at`, however the kernel splits them.
bool writeAt(int fd, const std::uint8_t* data, std::size_t n, std::uint64_t at)
{
    while (n > 0) {
        const ssize_t done = ::pwrite(fd, data, n, static_cast<off_t>(at));
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        n -= static_cast<std::size_t>(done);
        at += static_cast<std::uint64_t>(done);
    }
    return true;
}

// Reads a record head; false at the end of the file and for a length that
// runs past its end (a damaged spool), before anything is allocated for it.
bool readHead(std::FILE* f, long fileSize, std::uint16_t& kind, std::uint32_t& length)
{
    std::uint8_t h[6];
    if (std::fread(h, 1, 6, f) != 6) return false;
    kind = static_cast<std::uint16_t>(h[0] | (h[1] << 8));
    length = h[2] | (h[3] << 8) | (h[4] << 16) | (static_cast<std::uint32_t>(h[5]) << 24);
    long pos = std::ftell(f);
    return pos >= 0 && pos <= fileSize && length <= static_cast<std::uint64_t>(fileSize - pos);
}

std::string tempFolder()
{
    const char* t = std::getenv("TMPDIR");
    return t && *t ? t : "/tmp";
}

// The font of a text that is wider than its field, scaled down until the
// text fits: a value prints whole in a smaller size rather than cut.
// Nullopt when not even the smallest size fits (a field narrower than a
// character).
std::optional<LogFont> fontToFit(FormPainter& p, LogFont font, const std::string& text, int width, int maxWidth)
{
    const std::int64_t size = std::abs(std::int64_t{font.height});
    if (size == 0 || width <= 0 || maxWidth <= 0) return std::nullopt;
    const int sign = font.height < 0 ? -1 : 1;
    const std::int32_t ownWidth = font.width;
    for (std::int64_t scaled = size * maxWidth / width; scaled >= 1; --scaled) {
        font.height = static_cast<std::int32_t>(sign * scaled);
        font.width = static_cast<std::int32_t>(ownWidth * scaled / size);
        if (p.textWidth(font, text) <= maxWidth) return font;
    }
    return std::nullopt;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void drawLineRecord(const tagFORMSTRUCT* form, const SpoolLine& r, FormPainter& p)
{
    static const std::vector<int> offsets[] = {{0}, {0}, {-2, 0, 1}, {-2, -1, 1}, {-2, 2}, {-2, -1, 1, 2},
                                               {0}, {0}, {0},        {0}};
    if (r.lineStyle < 0 || r.lineStyle > 9) return;
    Pen pen{r.penStyle, r.penWidth, r.penColor};
    std::int64_t y = std::int64_t{r.y} + form->TopOffset;
    for (int o : offsets[r.lineStyle])
        p.drawLine(r.x, clampToInt(y + o), clampToInt(std::int64_t{r.x} + r.dx), clampToInt(y + r.dy + o), pen);
}

void drawFrameRecord(const tagFORMSTRUCT* form, const SpoolFrame& r, FormPainter& p)
{
    Brush brush{r.brushStyle, r.hatch, r.brushColor};
    if (r.brushStyle >= 10 && r.brushStyle <= 13) brush = Brush{0, 0, form->FrameColors[r.brushStyle - 10]};
    Pen pen{r.penStyle, r.penWidth, r.penColor};
    int top = clampToInt(std::int64_t{r.top} + form->TopOffset);
    int bottom = clampToInt(std::int64_t{r.bottom} + form->TopOffset);
    p.drawRect(r.left, top, r.right, bottom, r.penStyle == 5 ? nullptr : &pen, brush);
}

// A text drawn in one of the job's five form fonts, which the replay takes
// from the job: its record holds no font of its own.
bool isFormFont(int fontIndex) { return fontIndex >= 0 && fontIndex <= 4; }

void drawTextRecord(const tagFORMSTRUCT* form, const SpoolText& r, FormPainter& p)
{
    std::string text = r.sysRef >= 0 && r.sysRef < kSysFieldCount ? form->SysFields[r.sysRef] : r.text;
    if (r.escape) {
        if (p.isPrinter()) p.passThrough(DecodeEscapeText(utf8ToCp1252(text)));
        return;
    }
    if (text.empty()) return;
    LogFont base = isFormFont(r.fontIndex) ? form->Fonts[r.fontIndex].logFont : r.font;
    LogFont font = StyledFont(base, r.fontStyle);

    int align = r.textFlags & TF_ALIGNMASK;
    if (align == TF_RIGHT || align == TF_CENTER)
        while (!text.empty() && text.back() == ' ') text.pop_back();
    int width = p.textWidth(font, text);
    if (r.shorten && width > r.width) {
        if (std::optional<LogFont> smaller = fontToFit(p, font, text, width, r.width)) {
            font = *smaller;
        } else {
            text = "#";
        }
        width = p.textWidth(font, text);
    }
    TextItem item;
    const std::int64_t x = r.x;
    item.x = clampToInt(align == TF_RIGHT ? x + r.width - width : align == TF_CENTER ? x + r.width / 2 - width / 2 : x);
    item.baseline = clampToInt(std::int64_t{r.y} + r.baseline + form->TopOffset);
    item.fieldX = r.x;
    item.fieldWidth = r.width;
    item.text = std::move(text);
    item.font = font;
    item.color = r.color;
    item.source = r.source;
    p.drawText(item);
}

void drawPictureRecord(const tagFORMSTRUCT* form, const SpoolPicture& r, FormPainter& p)
{
    PictureItem item;
    item.left = r.left;
    item.top = clampToInt(std::int64_t{r.top} + form->TopOffset);
    item.right = r.right;
    item.bottom = clampToInt(std::int64_t{item.top} + r.height);
    item.number = r.number;
    item.metafile = r.metafile;
    item.fileName = r.fileName;
    item.option = r.option;
    if (r.number >= 1 && r.number < kPictureSlots) item.slot = form->Pictures[r.number].get();
    if (r.number == 0 && r.fileName.empty()) return;
    if (r.number >= 1 && r.number < kPictureSlots && !item.slot) return;
    // The postage imprint is drawn by the job's franking service when it
    // has one, else the output shows its stand-in picture.
    if (r.number == kFrankingPicture && form->Info &&
        form->Info->drawImprint(p, item.left, item.top, item.right, item.bottom))
        return;
    p.drawPicture(item);
}

}  // namespace

Spool::~Spool()
{
    if (file) {
        std::fclose(file);
        if (g_openSpools > 0) --g_openSpools;
    }
}

int OpenSpoolCount() { return g_openSpools; }

LogFont StyledFont(LogFont font, int style)
{
    if (style & FS_BOLD) font.weight = 700;
    if (style & FS_ITALIC) font.italic = 1;
    if (style & FS_UNDERLINE) font.underline = 1;
    if (style & FS_STRIKEOUT) font.strikeOut = 1;
    return font;
}

std::string DecodeEscapeText(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

bool OpenSpool(HFORM form)
{
    if (!form) return false;
    form->SpoolFailed = 0;
    form->SpoolData.reset();
    std::string pattern = tempFolder() + "/METAXXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        form->SpoolFailed = 1;
        return false;
    }
    ::unlink(pattern.c_str());
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    std::FILE* f = ::fdopen(fd, "w+b");
    if (!f) {
        ::close(fd);
        form->SpoolFailed = 1;
        return false;
    }
    auto spool = std::make_shared<Spool>();
    spool->file = f;
    // Room for a chunk and the page that fills it, taken once per job.
    spool->page.reserve(kSpoolChunk + kSpoolBuffer);
    // A replay reads many small records: a larger buffer than the default
    // (one block of the file system) saves most of the read calls.
    std::setvbuf(f, nullptr, _IOFBF, kSpoolBuffer);
    ++g_openSpools;
    form->SpoolData = std::move(spool);
    if (!WriteSpoolRecord(form, SPOOL_START, {})) {
        form->SpoolData.reset();
        form->SpoolFailed = 1;
        return false;
    }
    return true;
}

BOOL CloseSpool(HFORM form)
{
    if (!form) return 0;
    form->SpoolData.reset();
    return 1;
}

void SpoolBytes::reserve(std::size_t n)
{
    if (n <= capacity_) return;
    std::unique_ptr<std::uint8_t[]> more(new std::uint8_t[n]);
    if (size_ > 0) std::memcpy(more.get(), data_.get(), size_);
    data_ = std::move(more);
    capacity_ = n;
}

bool FlushSpool(Spool& s)
{
    if (s.page.empty()) return true;
    // Written by position, past the replay's reads through the stream.
    if (!writeAt(::fileno(s.file), s.page.data(), s.page.size(), s.written)) return false;
    s.written += s.page.size();
    s.page.clear();
    return true;
}

namespace {

// Appends a record to the page being built: its head, then the payload
// `fill` writes into the same memory. A start or new-page record notes
// where the next page begins and writes the ended pages once they fill a
// chunk; the end record writes all.
template <typename Fill>
bool appendRecord(HFORM form, std::uint16_t kind, Fill&& fill)
{
    if (!form || !form->SpoolData || !form->SpoolData->file) return false;
    Spool& s = *form->SpoolData;
    PayloadWriter w;
    fill(w);
    std::uint8_t* p = s.page.grow(6 + w.bytes.size());
    p[0] = static_cast<std::uint8_t>(kind);
    p[1] = static_cast<std::uint8_t>(kind >> 8);
    p = PayloadWriter::put32(p + 2, static_cast<std::int64_t>(w.bytes.size()));
    if (!w.bytes.empty()) std::memcpy(p, w.bytes.data(), w.bytes.size());
    if (kind != SPOOL_START && kind != SPOOL_NEWPAGE && kind != SPOOL_END) return true;
    if (kind == SPOOL_END) return FlushSpool(s);
    if (kind == SPOOL_START) s.pages.clear();
    s.pages.push_back(s.written + s.page.size());
    // A replay starts at a page's first record: its first text is written
    // in full.
    s.styleKept = false;
    return s.page.size() < kSpoolChunk || FlushSpool(s);
}

// Appends a record of n payload bytes that marks no page, in one growth of
// the page: `fill` writes exactly n bytes at the pointer it is given.
template <typename Fill>
bool appendSized(HFORM form, std::uint16_t kind, std::size_t n, Fill&& fill)
{
    if (!form || !form->SpoolData || !form->SpoolData->file) return false;
    SpoolBytes& page = form->SpoolData->page;
    std::uint8_t* p = page.grow(6 + n);
    p[0] = static_cast<std::uint8_t>(kind);
    p[1] = static_cast<std::uint8_t>(kind >> 8);
    fill(PayloadWriter::put32(p + 2, static_cast<std::int64_t>(n)));
    return true;
}

// Whether a text takes the style of the text record before it on the
// page: every member but its place, width, layout flags, block, field id,
// field name and text is the same. The font counts only for a text in its
// own font: the replay takes a form font from the job.
bool sameStyle(const SpoolText& a, const SpoolText& b)
{
    return a.sysRef == b.sysRef && a.shorten == b.shorten && a.fontStyle == b.fontStyle && a.color == b.color &&
           a.baseline == b.baseline && a.fontIndex == b.fontIndex && a.fontSize == b.fontSize &&
           a.escape == b.escape && a.source.kind == b.source.kind && (isFormFont(a.fontIndex) || a.font == b.font);
}

// Keeps the style of a text record written in full.
void keepStyle(SpoolText& kept, const SpoolText& r)
{
    kept.sysRef = r.sysRef, kept.shorten = r.shorten, kept.fontStyle = r.fontStyle, kept.color = r.color;
    kept.baseline = r.baseline, kept.fontIndex = r.fontIndex, kept.fontSize = r.fontSize, kept.escape = r.escape;
    kept.source.kind = r.source.kind;
    if (!isFormFont(r.fontIndex)) kept.font = r.font;
}

// The bytes a number takes as PayloadWriter::putVar writes it.
std::size_t varSize(std::size_t v)
{
    std::size_t n = 1;
    for (; v >= 0x80; v >>= 7) ++n;
    return n;
}

// A short text (kind 8) read over the members of r, the text record before
// it on the page; false for a damaged record.
bool readShortText(PayloadReader& in, SpoolText& r)
{
    r.x = in.i32(), r.y = in.i32(), r.width = in.i32(), r.textFlags = in.i32();
    r.source.blockId = in.i32(), r.source.fieldId = in.i32();
    in.varStr(r.source.fieldName);
    in.varStr(r.text);
    return in.ok();
}

// Writes a text record in full (kind 7).
bool writeFullText(HFORM form, const SpoolText& r, std::string_view fieldName, std::string_view text)
{
    // Fourteen numbers, the escape flag and the two text lengths; the font
    // only for a field's own font. One growth of the page per record.
    const bool ownFont = !isFormFont(r.fontIndex);
    const std::size_t fixed = 14 * 4 + 1 + 2 * 4 + (ownFont ? LogFont::kSize : 0);
    return appendSized(form, SPOOL_TEXT, fixed + fieldName.size() + text.size(), [&](std::uint8_t* p) {
        p = PayloadWriter::put32(p, r.x);
        p = PayloadWriter::put32(p, r.y);
        p = PayloadWriter::put32(p, r.width);
        p = PayloadWriter::put32(p, r.sysRef);
        p = PayloadWriter::put32(p, r.shorten);
        p = PayloadWriter::put32(p, r.textFlags);
        p = PayloadWriter::put32(p, r.fontStyle);
        p = PayloadWriter::put32(p, r.color);
        p = PayloadWriter::put32(p, r.baseline);
        p = PayloadWriter::put32(p, r.fontIndex);
        if (ownFont) {
            const std::array<std::uint8_t, LogFont::kSize> font = r.font.toArray();
            std::memcpy(p, font.data(), font.size());
            p += font.size();
        }
        p = PayloadWriter::put32(p, r.fontSize);
        *p++ = r.escape ? 1 : 0;
        p = PayloadWriter::put32(p, r.source.blockId);
        p = PayloadWriter::put32(p, r.source.kind);
        p = PayloadWriter::put32(p, r.source.fieldId);
        for (std::string_view t : {fieldName, text}) {
            p = PayloadWriter::put32(p, static_cast<std::int64_t>(t.size()));
            if (!t.empty()) std::memcpy(p, t.data(), t.size());
            p += t.size();
        }
    });
}

// A text as its var byte count and its bytes at p; the place after it
// comes back.
[[gnu::always_inline]] inline std::uint8_t* putVarText(std::uint8_t* p, std::string_view t)
{
    p = PayloadWriter::putVar(p, static_cast<std::uint32_t>(t.size()));
    const std::size_t n = t.size();
    // Most texts of a list are short: copied inline, the first and last
    // eight (or four) bytes overlapping, instead of a call per text.
    if (n >= 8 && n <= 16) {
        std::memcpy(p, t.data(), 8);
        std::memcpy(p + n - 8, t.data() + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(p, t.data(), 4);
        std::memcpy(p + n - 4, t.data() + n - 4, 4);
    } else if (n > 16) {
        std::memcpy(p, t.data(), n);
    } else {
        for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(t[i]);
    }
    return p + n;
}

// Writes a text in the style of the record before it (kind 8).
bool writeShortText(HFORM form, const SpoolText& r, std::string_view fieldName, std::string_view text)
{
    const std::size_t n = 6 * 4 + varSize(fieldName.size()) + fieldName.size() + varSize(text.size()) + text.size();
    return appendSized(form, SPOOL_SHORT_TEXT, n, [&](std::uint8_t* p) {
        p = PayloadWriter::put32(p, r.x);
        p = PayloadWriter::put32(p, r.y);
        p = PayloadWriter::put32(p, r.width);
        p = PayloadWriter::put32(p, r.textFlags);
        p = PayloadWriter::put32(p, r.source.blockId);
        p = PayloadWriter::put32(p, r.source.fieldId);
        p = putVarText(p, fieldName);
        putVarText(p, text);
    });
}

}  // namespace

bool WriteSpoolRecord(HFORM form, std::uint16_t kind, const Bytes& payload)
{
    // A text record written as bytes sets a style the writer does not
    // know: the next text is written in full.
    if ((kind == SPOOL_TEXT || kind == SPOOL_SHORT_TEXT) && form && form->SpoolData)
        form->SpoolData->styleKept = false;
    return appendRecord(form, kind, [&](PayloadWriter& w) { w.bytes.insert(w.bytes.end(), payload.begin(), payload.end()); });
}

bool SpoolEnd(HFORM form) { return WriteSpoolRecord(form, SPOOL_END, {}); }
bool SpoolNewPage(HFORM form) { return WriteSpoolRecord(form, SPOOL_NEWPAGE, {}); }

bool SpoolWriteLine(HFORM form, const SpoolLine& r)
{
    return appendRecord(form, SPOOL_LINE, [&](PayloadWriter& w) {
        for (int v : {r.x, r.y, r.dx, r.dy, r.lineStyle, r.penStyle, r.penWidth}) w.i32(v);
        w.i32(r.penColor);
    });
}

bool SpoolWriteFrame(HFORM form, const SpoolFrame& r)
{
    return appendRecord(form, SPOOL_FRAME, [&](PayloadWriter& w) {
        for (int v : {r.left, r.top, r.right, r.bottom, r.penStyle, r.penWidth}) w.i32(v);
        w.i32(r.penColor);
        w.i32(r.brushStyle);
        w.i32(r.brushColor);
        w.i32(r.hatch);
        w.i32(r.word7);
    });
}

bool SpoolWriteText(HFORM form, const SpoolText& r) { return SpoolWriteText(form, r, r.source.fieldName, r.text); }

namespace {

// A text written in full, its style kept for the texts after it; apart
// from the short texts' path, which most texts take.
[[gnu::noinline]] bool writeFullKept(HFORM form, const SpoolText& r, std::string_view fieldName,
                                     std::string_view text)
{
    if (!writeFullText(form, r, fieldName, text)) return false;
    Spool& s = *form->SpoolData;
    keepStyle(s.style, r);
    s.styleKept = true;
    return true;
}

}  // namespace

bool SpoolWriteText(HFORM form, const SpoolText& r, std::string_view fieldName, std::string_view text)
{
    if (text.empty() && r.sysRef < 0) return true;
    if (!form || !form->SpoolData || !form->SpoolData->file) return false;
    const Spool& s = *form->SpoolData;
    if (s.styleKept && sameStyle(r, s.style)) return writeShortText(form, r, fieldName, text);
    return writeFullKept(form, r, fieldName, text);
}

bool SpoolWritePicture(HFORM form, const SpoolPicture& r)
{
    // A postage imprint on a page makes the print buy it first.
    if (r.number == kFrankingPicture && form && form->Info) form->Info->setFrankingMode(true);
    PayloadWriter w;
    for (int v : {r.left, r.top, r.right, r.height, r.option, r.number}) w.i32(v);
    w.str(r.fileName);
    return WriteSpoolRecord(form, r.metafile ? SPOOL_METAFILE : SPOOL_BITMAP, w.bytes);
}

bool SpoolWriteBarcode(HFORM form, const SpoolBarcode& r)
{
    if (r.text.empty()) return true;
    PayloadWriter w;
    for (int v : {r.left, r.top, r.right, r.bottom, r.widthMm10, r.heightMm10, r.kind, r.option}) w.i32(v);
    w.str(r.text);
    return WriteSpoolRecord(form, SPOOL_BARCODE, w.bytes);
}

bool SpoolWriteBlock(HFORM form, int id, std::string_view name)
{
    return appendSized(form, SPOOL_BLOCK, 2 * 4 + name.size(), [&](std::uint8_t* p) {
        p = PayloadWriter::put32(p, id);
        p = PayloadWriter::put32(p, static_cast<std::int64_t>(name.size()));
        if (!name.empty()) std::memcpy(p, name.data(), name.size());
    });
}

int SpoolPageCount(HFORM form)
{
    return form && form->SpoolData ? static_cast<int>(form->SpoolData->pages.size()) : 0;
}

BOOL ReplayPage(HFORM form, FormPainter& painter) { return ReplayPage(form, painter, {}); }

BOOL ReplayPage(HFORM form, FormPainter& painter, const std::function<void(FormPainter&)>& overlay)
{
    if (!form || !form->SpoolData || !form->SpoolData->file) return 0;
    Spool& s = *form->SpoolData;
    std::FILE* f = s.file;
    if (!FlushSpool(s)) return 0;
    std::uint16_t kind = 0;
    std::uint32_t length = 0;
    if (std::fseek(f, 0, SEEK_END) != 0) return 0;
    const long size = std::ftell(f);
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0 || !readHead(f, size, kind, length) || kind != SPOOL_START)
        return 0;
    if (form->PageIndex < 0 || static_cast<std::size_t>(form->PageIndex) >= s.pages.size()) return 0;
    if (std::fseek(f, static_cast<long>(s.pages[form->PageIndex]), SEEK_SET) != 0) return 0;

    painter.beginPage(form->PageIndex);
    Bytes payload;
    BOOL result = 0;
    // The last text record of the page, whose style a short text takes.
    SpoolText style;
    bool styleRead = false;
    while (readHead(f, size, kind, length)) {
        payload.resize(length);
        if (length > 0 && std::fread(payload.data(), 1, length, f) != length) break;
        if (kind == SPOOL_NEWPAGE || kind == SPOOL_END) {
            result = 1;
            break;
        }
        PayloadReader in(payload);
        switch (kind) {
        case SPOOL_LINE: {
            SpoolLine r{in.i32(), in.i32(), in.i32(), in.i32(), in.i32(), in.i32(), in.i32(), in.u32()};
            if (in.ok()) drawLineRecord(form, r, painter);
            break;
        }
        case SPOOL_FRAME: {
            SpoolFrame r;
            r.left = in.i32(), r.top = in.i32(), r.right = in.i32(), r.bottom = in.i32();
            r.penStyle = in.i32(), r.penWidth = in.i32(), r.penColor = in.u32();
            r.brushStyle = in.i32(), r.brushColor = in.u32(), r.hatch = in.i32(), r.word7 = in.i32();
            if (in.ok()) drawFrameRecord(form, r, painter);
            break;
        }
        case SPOOL_TEXT: {
            SpoolText r;
            r.x = in.i32(), r.y = in.i32(), r.width = in.i32(), r.sysRef = in.i32(), r.shorten = in.i32();
            r.textFlags = in.i32(), r.fontStyle = in.i32(), r.color = in.u32(), r.baseline = in.i32();
            r.fontIndex = in.i32();
            if (!isFormFont(r.fontIndex))
                if (auto lf = LogFont::fromBytes(in.raw(LogFont::kSize))) r.font = *lf;
            r.fontSize = in.i32();
            r.escape = in.u8() != 0;
            r.source.blockId = in.i32(), r.source.kind = in.i32(), r.source.fieldId = in.i32();
            r.source.fieldName = in.str();
            r.text = in.str();
            styleRead = in.ok();
            if (!styleRead) break;
            drawTextRecord(form, r, painter);
            style = std::move(r);
            break;
        }
        case SPOOL_SHORT_TEXT:
            if (styleRead && readShortText(in, style)) drawTextRecord(form, style, painter);
            break;
        case SPOOL_BITMAP:
        case SPOOL_METAFILE: {
            SpoolPicture r;
            r.metafile = kind == SPOOL_METAFILE;
            r.left = in.i32(), r.top = in.i32(), r.right = in.i32(), r.height = in.i32();
            r.option = in.i32(), r.number = in.i32();
            r.fileName = in.str();
            if (in.ok()) drawPictureRecord(form, r, painter);
            break;
        }
        case SPOOL_BARCODE: {
            BarcodeItem b;
            b.left = in.i32(), b.top = in.i32(), b.right = in.i32(), b.bottom = in.i32();
            b.widthMm10 = in.i32(), b.heightMm10 = in.i32(), b.kind = in.i32(), b.option = in.i32();
            b.text = in.str();
            b.top = clampToInt(std::int64_t{b.top} + form->TopOffset);
            b.bottom = clampToInt(std::int64_t{b.bottom} + form->TopOffset);
            if (in.ok()) painter.drawBarcode(b);
            break;
        }
        case SPOOL_BLOCK: {
            int id = in.i32();
            std::string name = in.str();
            if (in.ok()) painter.blockMark(id, name);
            break;
        }
        default: break;  // records without a drawing
        }
    }
    if (overlay) overlay(painter);
    painter.endPage();
    return result;
}

}  // namespace qvx::forms
