/*
 * Draws a postage imprint, either from a code's hexadecimal text or as a specimen from stored
 * texts. BSStampPainter lays everything out in imprint units and passes it to ImprintTarget, which
 * alone turns units into pixels and hands texts and rectangles to the form painter. For a code,
 * Draw parses the text, replaces the stored price, date and number, and has EncodeDataMatrix build
 * the symbol through libdmtx, which is loaded on first use. Failures there leave as BS_Exception,
 * after the texts have been drawn.
 */
#include "StampPaint/stamp_painter.h"

#include <dmtx.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "StampPaint/matrix_code.h"
#include "utils/shared_library.h"

namespace qvx::stamp {
namespace {

constexpr forms::Rgb kBlack = forms::rgb(0, 0, 0);
constexpr forms::Rgb kWhite = forms::rgb(255, 255, 255);
constexpr forms::Rgb kServiceGrey = forms::rgb(0x64, 0x64, 0x64);
constexpr forms::Rgb kHatchGrey = forms::rgb(0x80, 0x80, 0x80);

// Event codes of the symbol's failures.
constexpr unsigned kNoEncoder = 0xE0040583;

constexpr int kRightEdge = 7420;    // right end of value and date
constexpr int kAddressTop = 1900;
// Equals 32 modules of kModuleSize, 32 * 50, so the specimen's picture covers the same square as
// the symbol of a full code.
constexpr int kPlaceholderSize = 1600;

// Pixels from imprint units: 0.01 mm at the painter's resolution.
int toPixels(long long units, int dpi) { return static_cast<int>(std::llround(units * dpi / 2540.0)); }

LogFont makeFont(const char* face, int height, int weight, int charSet = 0)
{
    LogFont f;
    f.setFace(face);
    f.height = height;
    f.weight = weight;
    f.charSet = static_cast<std::uint8_t>(charSet);
    f.outPrecision = 8;  // outline
    f.quality = 4;       // antialiased
    return f;
}

// Glyphs drawn one by one on a baseline; each advance is added before its
// glyph is drawn.
void drawSpaced(ImprintTarget& t, const LogFont& font, int x, int baseline, std::string_view glyphs,
                const int* advances, int greyCount)
{
    // The advances array needs at least one entry for each glyph, as its length is not passed. A
    // glyph is one byte here, so multi-byte characters would be split.
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        x += advances[i];
        t.text(font, x, baseline, glyphs.substr(i, 1), static_cast<int>(i) < greyCount ? kServiceGrey : kBlack,
               ImprintTarget::Align::Left, false);
    }
}

// Dark cells of a grid drawn as filled runs per row into the rectangle.
void drawGrid(ImprintTarget& t, const MatrixSymbol& grid, int left, int top, int right, int bottom)
{
    // Each edge is computed from the whole width rather than by adding up a rounded cell size.
    // Neighbouring cells thus share the same edge, without gaps or overlaps, and rounding errors
    // do not pile up. The product is formed in long long so that it cannot overflow int.
    auto cx = [&](int col) { return left + static_cast<int>(static_cast<long long>(right - left) * col / grid.cols); };
    auto cy = [&](int row) { return top + static_cast<int>(static_cast<long long>(bottom - top) * row / grid.rows); };
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols;) {
            if (!grid.at(row, col)) {
                ++col;
                continue;
            }
            // The cell at col is known to be dark, so end moves at least one step and the loop
            // over the columns always advances.
            int end = col;
            while (end < grid.cols && grid.at(row, end)) ++end;
            t.fill(cx(col), cy(row), cx(end), cy(row + 1), kBlack);
            col = end;
        }
}

}  // namespace

// ------------------------------------------------------------------ target

ImprintTarget::ImprintTarget(forms::FormPainter& painter, int originX, int originY, int width, int height)
    : painter_(painter), originX_(originX), originY_(originY), width_(width), height_(height)
{
}

// The offset is rounded before the origin is added, so an imprint has the same pixel layout
// wherever it sits. At 300 dpi, 7420 units become 876 pixels.
int ImprintTarget::x(int units) const { return originX_ + toPixels(units, painter_.dpiX()); }
int ImprintTarget::y(int units) const { return originY_ + toPixels(units, painter_.dpiY()); }

LogFont ImprintTarget::pixelFont(const LogFont& font) const
{
    LogFont f = font;
    f.height = toPixels(font.height, painter_.dpiY());
    // A small font on a coarse device can round to zero; it is raised to one pixel, and the sign
    // of the height is kept.
    if (f.height == 0 && font.height != 0) f.height = font.height < 0 ? -1 : 1;
    return f;
}

int ImprintTarget::lineHeight(const LogFont& font)
{
    // Measures in pixels with the font as it will be drawn and converts back, so the result
    // carries the rounding of this target's resolution. A resolution of zero or less gives 0,
    // which SetAddressFont replaces by the default.
    const int pixels = painter_.metrics(pixelFont(font)).height();
    return painter_.dpiY() > 0 ? static_cast<int>(std::llround(pixels * 2540.0 / painter_.dpiY())) : 0;
}

void ImprintTarget::text(const LogFont& font, int ux, int uy, std::string_view text, forms::Rgb color, Align align,
                         bool top)
{
    if (text.empty()) return;
    const LogFont f = pixelFont(font);
    forms::TextItem item;
    item.x = x(ux);
    // The width is measured in pixels with the very font that is drawn, so right-aligned text ends
    // at the reference point without a second rounding.
    if (align != Align::Left) {
        const int width = painter_.textWidth(f, text);
        item.x -= align == Align::Right ? width : width / 2;
    }
    // The painter wants a baseline; a reference point at the top of the cell is moved down by the
    // font's ascent.
    item.baseline = y(uy) + (top ? painter_.metrics(f).ascent : 0);
    item.fieldX = item.x;
    item.text = std::string(text);
    item.font = f;
    item.color = color;
    painter_.drawText(item);
}

void ImprintTarget::fill(int left, int top, int right, int bottom, forms::Rgb color)
{
    painter_.drawRect(x(left), y(top), x(right), y(bottom), nullptr, forms::Brush{0, 0, color});
}

// ------------------------------------------------------------------ symbol

BS_Exception::BS_Exception(unsigned eventCode, int result, const char* source, int line)
    : BS_Exception(eventCode, result, source, line,
                   "Das DataMatrix-Symbol des Frankiervermerks konnte nicht erzeugt werden.")
{
}

// Only the pointer to the source name is kept, so it must outlive the exception; the __FILE__
// literals passed here do.
BS_Exception::BS_Exception(unsigned eventCode, int result, const char* source, int line, const std::string& message)
    : std::runtime_error(message), eventCode_(eventCode), result_(result), source_(source), line_(line)
{
}

namespace {

// libdmtx is loaded on the first imprint, not at every start of the suite.
#define KONTORA_DMTX_FUNCTIONS(X) \
    X(dmtxEncodeCreate)           \
    X(dmtxEncodeDataMatrix)       \
    X(dmtxEncodeDestroy)          \
    X(dmtxEncodeSetProp)          \
    X(dmtxGetSymbolAttribute)     \
    X(dmtxSymbolModuleStatus)

struct DmtxLibrary : qvx::SharedLibrary {
    KONTORA_DMTX_FUNCTIONS(KONTORA_SHARED_MEMBER)
    DmtxLibrary() : SharedLibrary("libdmtx.so.0") { KONTORA_DMTX_FUNCTIONS(KONTORA_SHARED_BIND) }
};

const DmtxLibrary& dmtx()
{
    // Constructed once, even when several threads arrive together. A failed load is kept as well:
    // later calls find the same error and throw again without another attempt.
    static const DmtxLibrary library;
    if (!library.error().empty()) throw BS_Exception(kNoEncoder, 0, __FILE__, __LINE__, library.failure());
    return library;
}

}  // namespace

MatrixSymbol EncodeDataMatrix(const std::uint8_t* bytes, int length)
{
    const DmtxLibrary& d = dmtx();
    // dmtxEncodeDestroy takes the address of the pointer and clears it; the lambda's parameter
    // gives it a copy to clear. Held by unique_ptr, the encoder is also released when a throw
    // below leaves the function.
    auto destroy = [&d](DmtxEncode* e) { d.dmtxEncodeDestroy(&e); };
    std::unique_ptr<DmtxEncode, decltype(destroy)> enc(d.dmtxEncodeCreate(), destroy);
    if (!enc) throw BS_Exception(kNoEncoder, 0, __FILE__, __LINE__);
    d.dmtxEncodeSetProp(enc.get(), DmtxPropScheme, DmtxSchemeBase256);
    d.dmtxEncodeSetProp(enc.get(), DmtxPropSizeRequest, DmtxSymbolSquareAuto);
    d.dmtxEncodeSetProp(enc.get(), DmtxPropModuleSize, 1);
    d.dmtxEncodeSetProp(enc.get(), DmtxPropMarginSize, 0);
    // libdmtx takes a non-const pointer, so it gets a copy of the caller's bytes.
    std::vector<unsigned char> data(bytes, bytes + length);
    // A length of 0 is refused before the library is asked and reported as result -1; a failed
    // encoding is reported as 1.
    if (length <= 0 || d.dmtxEncodeDataMatrix(enc.get(), length, data.data()) != DmtxPass)
        throw BS_Exception(0, length <= 0 ? -1 : 1, __FILE__, __LINE__);
    // The size was left to libdmtx, so rows and columns can be asked for only after encoding has
    // succeeded.
    const int sizeIdx = enc->region.sizeIdx;
    MatrixSymbol s;
    s.rows = d.dmtxGetSymbolAttribute(DmtxSymAttribSymbolRows, sizeIdx);
    s.cols = d.dmtxGetSymbolAttribute(DmtxSymAttribSymbolCols, sizeIdx);
    s.dark.resize(static_cast<std::size_t>(s.rows) * s.cols);
    // libdmtx counts symbol rows from the bottom.
    for (int row = 0; row < s.rows; ++row)
        for (int col = 0; col < s.cols; ++col)
            s.dark[static_cast<std::size_t>(row) * s.cols + col] =
                (d.dmtxSymbolModuleStatus(enc->message, sizeIdx, s.rows - 1 - row, col) & DmtxModuleOnRGB) != 0;
    return s;
}

// ------------------------------------------------------------------ painter

BSStampPainter::BSStampPainter() { Init(nullptr); }
BSStampPainter::BSStampPainter(const MonoBitmap* placeholder) { Init(placeholder); }

void BSStampPainter::Init(const MonoBitmap* placeholder)
{
    // The bitmap is not copied; the caller must keep it alive for as long as the painter may draw
    // a specimen.
    placeholder_ = placeholder;
    address_.clear();
    // addressFont_ keeps its old value, but with this flag cleared DrawAddress does not use it
    // until SetAddressFont is called again.
    hasAddressFont_ = false;
    lineHeight_ = kDefaultLineHeight;
    showAddress_ = true;
    suppressActivated_ = true;
    drawActivated_ = false;
    price_ = "0,00 EUR";
    date_ = "01.01.01";
    id_ = "1111111111";
    productInfo_.clear();
    CreateFonts();
}

// Heights are in imprint units; ImprintTarget scales them for each text drawn, so one painter can
// serve targets of different resolutions.
void BSStampPainter::CreateFonts()
{
    constexpr int kSymbolCharSet = 2;
    fonts_[Sample] = makeFont("Arial", 300, 700);
    fonts_[Lettering] = makeFont("FRANKIERCOM", 360, 0, kSymbolCharSet);
    fonts_[Icon] = makeFont("FRANKIERCOM", -1450, 0, kSymbolCharSet);
    fonts_[Value] = makeFont("Arial", -330, 700);
    fonts_[SampleValue] = makeFont("Arial", -330, 700);
    fonts_[SampleValue].strikeOut = 1;
    fonts_[Small] = makeFont("Arial", -250, 0);
    fonts_[Service] = makeFont("FRANKIERCOM", 550, 0, kSymbolCharSet);
    fonts_[Product] = makeFont("Arial", -310, 700);
    fonts_[Product].italic = 1;
}

// The float is widened and then rounded to whole cents: 0.55f is slightly more than 0.55 and still
// gives 0,55 EUR.
void BSStampPainter::SetPrice(float euros) { price_ = FormatPostage(euros); }

void BSStampPainter::SetAddressFont(const LogFont& font, ImprintTarget* target)
{
    addressFont_ = font;
    hasAddressFont_ = true;
    if (!target) return;
    const int h = target->lineHeight(font);
    lineHeight_ = h > 0 ? h : kDefaultLineHeight;
}

// Every break closes a line, even an empty one, and the text after the last break is always added.
// A text ending in a break therefore has an empty last line, while an empty text has no lines at
// all.
std::vector<std::string> BSStampPainter::AddressLines(std::string_view text)
{
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(std::move(line));
        // A moved-from string has an unspecified value; clearing it makes it fit for the next
        // line.
        line.clear();
        // CR LF and LF CR are one break.
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) ++i;
    }
    lines.push_back(std::move(line));
    return lines;
}

void BSStampPainter::Draw(ImprintTarget& t, const char* codeText, int codeLength)
{
    DrawProviderText(t, 0, 0);
    DrawProviderIcon(t, 0, 0);
    DrawServiceWord(t, 0, 0);
    DrawAddress(t, 0, 0);
    if (codeText) {
        BSMatrixCodeHelper code(codeText, BSMatrixCodeHelper::HexText);
        // The texts of the code replace the stored ones and stay after the call, so a specimen
        // drawn next shows them unless they are set again or Init is called.
        price_ = code.PrintablePrice();
        DrawValue(t, 0, 0, false);
        date_ = code.PrintableDate();
        DrawDate(t, 0, 0);
        id_ = code.PrintableID();
        DrawID(t, 0, 0);
        // The cap keeps the encoder from reading past the helper's 57-byte array.
        DrawDataMatrix(t, code.BinaryMatrixCode().data(), std::min(codeLength, kCodeBytes));
    } else {
        DrawValue(t, 0, 0, true);
        DrawDate(t, 0, 0);
        DrawID(t, 0, 0);
        DrawDataMatrixDummy(t);
    }
    // Comes last so that the hatching lies over the finished imprint. Suppression is on by
    // default, so both setters must be called to see it. The rectangle uses the target's width and
    // height, which default to 0.
    if (!suppressActivated_ && drawActivated_) {
        const forms::Pen white{0, 0, kWhite};
        t.painter().drawRect(t.x(0), t.y(0), t.x(t.width()), t.y(t.height()), &white, forms::Brush{2, 2, kHatchGrey});
    }
}

void BSStampPainter::DrawProviderText(ImprintTarget& t, int x, int y)
{
    static const int advances[] = {0, 245, 215, 205, 160, 165, 165, 200, 300, 180, 220, 160};
    drawSpaced(t, fonts_[Lettering], x + 1900, y + 550, "123456728954", advances, 0);
}

void BSStampPainter::DrawProviderIcon(ImprintTarget& t, int x, int y)
{
    t.text(fonts_[Icon], x + 4500, y + 930, "@", kBlack, ImprintTarget::Align::Left, false);
}

void BSStampPainter::DrawServiceWord(ImprintTarget& t, int x, int y)
{
    // The last three advances follow the widths of the letters before.
    static const int advances[] = {0, 315, 150, 365, 445, 290, 210, 290, 290, 330, 360};
    // The first five letters, FRANK, are grey and the other six black.
    drawSpaced(t, fonts_[Service], x + 1900, y + 1400, "FRANKIERCOM", advances, 5);
}

void BSStampPainter::DrawInfo(ImprintTarget& t, int x, int y)
{
    t.text(fonts_[Product], x + kRightEdge, y + kAddressTop, productInfo_, kBlack, ImprintTarget::Align::Right, true);
}

void BSStampPainter::DrawAddress(ImprintTarget& t, int x, int y)
{
    // Leaving here also skips the product information, although that has a font of its own. An
    // empty address, by contrast, yields no lines but still lets DrawInfo run.
    if (!showAddress_ || !hasAddressFont_) return;
    const std::vector<std::string> lines = AddressLines(address_);
    // Empty lines draw nothing but still count, so the lines after them keep their place. At the
    // default line height the third line starts at 1900 + 2 * 375 = 2650.
    for (std::size_t i = 0; i < lines.size(); ++i)
        t.text(addressFont_, x, y + kAddressTop + static_cast<int>(i) * lineHeight_, lines[i], kBlack,
               ImprintTarget::Align::Left, true);
    DrawInfo(t, x, y);
}

void BSStampPainter::DrawValue(ImprintTarget& t, int x, int y, bool sample)
{
    t.text(fonts_[sample ? SampleValue : Value], x + kRightEdge, y + 630, price_, kBlack, ImprintTarget::Align::Right,
           false);
}

void BSStampPainter::DrawDate(ImprintTarget& t, int x, int y)
{
    t.text(fonts_[Small], x + kRightEdge, y + 1450, date_, kBlack, ImprintTarget::Align::Right, false);
}

void BSStampPainter::DrawID(ImprintTarget& t, int x, int y)
{
    t.text(fonts_[Small], x + 4280, y + 1450, id_, kBlack, ImprintTarget::Align::Left, false);
}

void BSStampPainter::DrawDataMatrix(ImprintTarget& t, const std::uint8_t* code, int length)
{
    if (!code) return;
    const MatrixSymbol symbol = EncodeDataMatrix(code, length);
    // The drawn size follows the symbol, keeping modules at 0.5 mm: fewer bytes can give a smaller
    // square, not larger modules.
    drawGrid(t, symbol, 0, 0, symbol.cols * kModuleSize, symbol.rows * kModuleSize);
}

void BSStampPainter::DrawDataMatrixDummy(ImprintTarget& t)
{
    // Unlike the symbol, a placeholder of any grid size is stretched to the fixed square. Without
    // one, only the frame and its word are drawn.
    if (placeholder_ && placeholder_->rows > 0 && placeholder_->cols > 0)
        drawGrid(t, *placeholder_, 0, 0, kPlaceholderSize, kPlaceholderSize);
    forms::FormPainter& p = t.painter();
    const forms::Pen white{0, 0, kWhite};
    // The black shape must come before the white one, which is inset by 80 units on each side and
    // so leaves a black frame of 0.8 mm. The corner sizes are differences of two positions, so
    // that the origin cancels out and a plain length in pixels remains.
    p.drawRoundRect(t.x(100), t.y(400), t.x(1500), t.y(1150), t.x(300) - t.x(0), t.y(300) - t.y(0), &white,
                    forms::Brush{0, 0, kBlack});
    p.drawRoundRect(t.x(180), t.y(480), t.x(1420), t.y(1070), t.x(300) - t.x(0), t.y(300) - t.y(0), &white,
                    forms::Brush{0, 0, kWhite});
    t.text(fonts_[Sample], 800, 600, " MUSTER ", kBlack, ImprintTarget::Align::Center, true);
}

}  // namespace qvx::stamp
