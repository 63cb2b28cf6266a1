#pragma once
// The one drawing interface of the form runtime. A print job measures its
// layout against the painter of its printer and every output (recording for
// tests, preview, printer, PDF) replays the spooled pages onto a painter.
// Coordinates are device pixels from the page's top-left corner; fonts are
// LOGFONT records whose height is in device pixels (negative: character
// height). Pure C++: the Qt painters live in the view code.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "forms/formlib_records.h"
#include "rtf/logfont.h"

namespace qvx::forms {

using Rgb = std::uint32_t;  // 0x00BBGGRR, as form files store colours

constexpr Rgb rgb(int r, int g, int b)
{
    return static_cast<Rgb>(r & 0xFF) | (static_cast<Rgb>(g & 0xFF) << 8) | (static_cast<Rgb>(b & 0xFF) << 16);
}

// A place or size computed in 64 bits, clamped to what a painter takes: a
// damaged form or spool may hold any number.
inline int clampToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    int height() const { return ascent + descent; }
};

struct Pen {
    int style = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    int width = 0;  // pixels; 0 = thinnest
    Rgb color = 0;
};

struct Brush {
    int style = 0;  // 0 solid, 1 none, 2 hatched
    int hatch = 0;  // 0 horizontal, 1 vertical, 2 forward, 3 backward, 4 cross, 5 diagonal cross
    Rgb color = 0;
};

// What a text belongs to, for outputs that keep it (recording, export).
struct FieldSource {
    int blockId = -1;
    int kind = 0;        // field kind, 0 when unknown
    int fieldId = -1;    // data-field id or system-field number
    std::string fieldName;
};

struct TextItem {
    int x = 0;           // left edge of the text as drawn
    int baseline = 0;    // y of the baseline
    int fieldX = 0;      // the field's box (before alignment)
    int fieldWidth = 0;
    std::string text;    // UTF-8, tabs still in it
    LogFont font;        // style bits already applied
    Rgb color = 0;
    FieldSource source;
};

struct Picture;  // form.h

// Picture number of the franking imprint.
inline constexpr int kFrankingPicture = 169;

struct PictureItem {
    int left = 0, top = 0, right = 0, bottom = 0;
    int number = 0;             // picture slot 1-19, 169 the franking imprint, 0 a file
    bool metafile = false;      // drawing kind of the form; outputs may load any format
    std::string fileName;       // picture file (UTF-8), empty for slots
    const Picture* slot = nullptr;  // the job's picture of the slot, or null
    int option = 0;
};

struct BarcodeItem {
    int left = 0, top = 0, right = 0, bottom = 0;
    int kind = 0;
    int option = 0;
    int widthMm10 = 0;   // field width and height in 0.1 mm
    int heightMm10 = 0;
    std::string text;
};

class FormPainter {
public:
    virtual ~FormPainter() = default;

    // Device: resolution and printable area in pixels, and the physical
    // printing offset of a printer.
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual int offsetX() const { return 0; }
    virtual int offsetY() const { return 0; }
    // A printer takes raw escape data; other devices drop it.
    virtual bool isPrinter() const { return false; }

    // Metrics of a font; the width of a text with tabs expanded to the
    // default stops (every eight average character widths).
    virtual FontMetrics metrics(const LogFont& font) = 0;
    virtual int textWidth(const LogFont& font, std::string_view text) = 0;

    // Drawing of one replayed page.
    virtual void beginPage(int pageIndex) = 0;
    virtual void endPage() = 0;
    virtual void drawText(const TextItem& item) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2, const Pen& pen) = 0;
    // pen null: fill only.
    virtual void drawRect(int left, int top, int right, int bottom, const Pen* pen, const Brush& brush) = 0;
    // A rectangle with rounded corners (the corners' ellipse width and
    // height); devices without them draw the plain rectangle.
    virtual void drawRoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH, const Pen* pen,
                               const Brush& brush)
    {
        (void)cornerW, (void)cornerH;
        drawRect(left, top, right, bottom, pen, brush);
    }
    virtual void drawPicture(const PictureItem& item) = 0;
    virtual void drawBarcode(const BarcodeItem& item) = 0;
    virtual void passThrough(std::string_view bytes) { (void)bytes; }
    // A block of the form starts on the page (recording and export keep it).
    virtual void blockMark(int blockId, std::string_view name) { (void)blockId, (void)name; }
};

// Metrics of a font by a fixed rule, the same on every machine: character
// height |lfHeight| (the em), ascent four fifths of it, every character half
// an em wide (bold ones three fifths). The recording output and the job's
// printer when no other printer is installed measure with it.
class StandardMetrics {
public:
    static FontMetrics metrics(const LogFont& font);
    static int textWidth(const LogFont& font, std::string_view text);
    static int charWidth(const LogFont& font);
};

}  // namespace qvx::forms
