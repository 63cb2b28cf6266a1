#pragma once
// Form objects on a band: how an element's record (x and width in tenths
// of a millimetre, vertical place by band line) and its tracker rectangle
// in view pixels are brought into line, how elements are hit, snapped,
// created by the tools and drawn. No Qt: a view draws through the print
// runtime's painter interface and hands mouse positions in pixels.
//
// Spaces: record values are tenths of a millimetre at 100 %; logical
// values are record values × zoom / 100; pixels are logical values ×
// dpi / 254. Vertical pixel and logical values here are distances below
// the band's top edge (the band grows downwards on screen).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "FormDesigner/doc/form_doc.h"
#include "forms/painter.h"

namespace qvx::designer {

inline constexpr int kBandLines = 150;

// Record offsets the designer uses beyond the runtime's named ones.
namespace rec {
inline constexpr std::size_t FrameFill = 68, FrameHatch = 72, FrameFillColor = 76;
inline constexpr std::size_t DisplayKind = 120, ConditionLines = 203, ConditionSense = 204, FieldScope = 205,
                             FieldMark = 207;
inline constexpr std::size_t PictureLogo = 72;
}  // namespace rec

// Format and style flags of texts and fields.
inline constexpr std::uint32_t kAlignMask = 3, kFlagNegativeRed = 8;
inline constexpr std::uint32_t kStyleBold = 1, kStyleItalic = 2, kStyleUnderline = 4, kStyleProportional = 8;
inline constexpr int kMemoDisplayKind = 18;

// Offsets of the font words, which differ between texts (kind 1) and
// fields (kinds 2 and 7); the barcode check follows the barcode kind.
struct FontOffsets {
    std::size_t index, flags, style, size, logFont, color, barcode;
};
FontOffsets ElementFontOffsets(std::uint32_t kind);

// The view's settings an element needs for its geometry.
struct ViewGeometry {
    int zoom = 100;   // percent
    int xGrid = 1;    // grid spacing in millimetres (1 to 10)
    int yGrid = 1;
    bool snap = false;
    int dpi = 96;     // view pixels per inch

    int toPixels(int logical) const { return static_cast<int>(std::int64_t(logical) * dpi / 254); }
    int toLogical(int pixels) const { return static_cast<int>(std::int64_t(pixels) * 254 / dpi); }
    int zoomed(int record) const { return record * zoom / 100; }
    int unzoomed(int logical) const { return logical * 100 / zoom; }
};

// The band's 150 lines at the current zoom: height, top (distance of the
// line's top below the band's top) and ascent, in logical units.
struct LineTable {
    std::array<int, kBandLines> height{};
    std::array<int, kBandLines + 1> top{};
    std::array<int, kBandLines> ascent{};
    int count = 1;  // lines in use, at least 1

    // The line whose range [top, top + height) holds the distance; 0 when none does.
    int lineFromY(int distance) const;
    int topOf(int line) const { return top[static_cast<std::size_t>(std::clamp(line, 0, kBandLines))]; }
};

// Font metrics of text elements at a zoom, in logical units.
struct LineMetrics {
    int height = 0;
    int ascent = 0;
};
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The form's standard fonts; a cleared one is the print runtime's
    // default font. While this is null: Arial 10 pt.
    const StandardFonts* fonts = nullptr;
    // The form's standard font `index` (0 to 4) at the zoom.
    virtual LogFont standardFont(int index, int zoom) const;
    virtual LineMetrics metrics(const LogFont& font) const;
};

// The element's font at the zoom (own font or standard font with styles),
// height in logical units (tenths of a millimetre).
LogFont ElementFont(const FormElement& e, const TextMeasure& measure, int zoom);

// Lays the band's lines out: every line as high as standard font 0, a line
// holding a text grows to its font; the count covers every placed element.
LineTable LayoutLines(const std::vector<FormElement>& elements, const TextMeasure& measure, int zoom);

// Record value snapped to a grid of `spacingMm` millimetres; exactly half
// a step rounds down.
int SnapToGrid(int value, int spacingMm);

// The element's start line; a stored 150 or more reads as line 1.
int RecordLine(const FormElement& e);
// Band lines the element occupies.
int LineSpan(const FormElement& e);
bool IsPlaced(const FormElement& e);
bool IsBarcode(const FormElement& e);

// Writes a moved or resized tracker rectangle into the record (when the
// element's changed flag is set), then recomputes the rectangle and the
// handle mask from the record.
void SyncRect(FormElement& e, const LineTable& lines, const ViewGeometry& g);

// Handle 0-7 under the point, 8 inside the rectangle, -1 nothing. Only the
// handles of the element's mask are hit.
inline constexpr int kHandleSize = 7;  // pixels
int HitTest(const ElementRect& r, std::uint8_t handles, int x, int y);
ElementRect HandleRect(const ElementRect& r, int handle);

// The text shown on the band: a text's or field's trailing text, else a
// system field's name; "proportional" puts a blank after every character.
std::string DisplayText(const FormElement& e);

// Tools that place an element.
enum class Tool { Select, Rectangle, HorizontalLine, VerticalLine, Picture, Text, Stamp };
// A new element of the tool, with its preset record values, placed and
// marked changed, its rectangle around the click (pixels).
FormElement NewElement(Tool tool, int x, int y, int zoom);

// Font operations on texts and fields (other kinds unchanged).
void SetFontIndex(FormElement& e, int index);
void SetFontSize(FormElement& e, int points);
void SetAlignment(FormElement& e, int alignment);
void SetStyleFlag(FormElement& e, bool on, std::uint32_t flag);
// The element's own font with that face name (its standard font index -1).
void SetFaceName(FormElement& e, const std::string& face);
// The font dialog's result: an own font replaces the element's (index -1),
// then the font index, the size in tenths of a point and the colour are set.
void SetFont(FormElement& e, const LogFont& own, int index, int sizeTenths, std::uint32_t color);

// Shade colours of fill styles 10 to 13.
forms::Rgb ShadeColor(int fillStyle);

// What a picture element shows: its file (the logo's bitmap beside the
// form library, or its own file), a placeholder (a numbered picture the
// print fills, or a picture without file), the missing-logo placeholder,
// the franking imprint, or nothing (a logo of a library path without ".").
struct ShownPicture {
    enum Kind { Nothing, File, Placeholder, MissingLogo, Franking } kind = Nothing;
    std::string file;
};
ShownPicture PictureShown(const FormElement& e, const std::string& libraryPath);

struct DrawSettings {
    bool textBackground = false;  // marks texts and fields
    bool lineGrid = false;        // a dotted line at the top of every band line
    bool verticalGrid = false;    // red dotted lines every xGrid millimetres
    bool horizontalGrid = false;  // and every yGrid millimetres
    std::string libraryPath;      // where a logo picture looks for its bitmap
};
// Draws the element (after SyncRect) onto a painter in view pixels, with
// the tracker when it is selected.
void DrawElement(forms::FormPainter& painter, FormElement& e, const LineTable& lines, const ViewGeometry& g,
                 const TextMeasure& measure, const DrawSettings& settings);
void DrawTracker(forms::FormPainter& painter, const ElementRect& r, std::uint8_t handles);

}  // namespace qvx::designer
