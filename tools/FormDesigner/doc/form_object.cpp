/*
 * Lays out, edits and draws the elements of a form band in the designer. An element carries a
 * record, with its place in text lines and tenths of a millimetre, and a tracker rectangle in
 * pixels. LayoutLines first turns the elements' fonts into a table of line tops and heights;
 * SyncRect then carries a moved rectangle into the record and rebuilds the rectangle from it.
 * DrawElement runs SyncRect before it paints, so drawing can change an element. The Set functions
 * touch the record alone, and the next layout and drawing show the result.
 */
#include "FormDesigner/doc/form_object.h"

#include <cstring>
#include <filesystem>

#include "FormDesigner/doc/franking_imprint.h"
#include "forms/barcode.h"
#include "ids/FormDesigner.h"
#include "utils/codepage.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;
namespace open = forms::open;

// Data and system fields share one set of offsets; every other kind gets those of a text. For a
// line, frame or picture the result has no meaning, so callers check the kind first.
FontOffsets ElementFontOffsets(std::uint32_t kind)
{
    if (kind == forms::kDataField || kind == forms::kSystemField)
        return {open::DataFontIndex, open::DataTextFlags, open::DataFontStyle, open::DataFontSize,
                open::DataLogFont, open::DataTextColor, open::DataBarcodeKind};
    return {open::TextFontIndex, open::TextFlags, open::TextFontStyle, open::TextFontSize,
            open::TextLogFont, open::TextColor, open::TextBarcodeKind};
}

namespace {

bool isTextLike(std::uint32_t kind)
{
    return kind == forms::kText || kind == forms::kDataField || kind == forms::kSystemField;
}

FontOffsets fontOffsets(std::uint32_t kind) { return ElementFontOffsets(kind); }

// ElementFont and drawText both use this test to force standard font 0, so the layout and the
// drawing agree on the line height.
bool isMemo(const FormElement& e)
{
    return e.kind() == forms::kDataField && static_cast<int>(e.get(rec::DisplayKind)) == kMemoDisplayKind;
}

// Tenths of a point as tenths of a millimetre.
int pointTenthsToLogical(int tenths) { return tenths * 254 / 720; }

bool isFranking(const FormElement& e)
{
    return e.kind() == forms::kPicture && static_cast<int>(e.get(open::PictureNumber)) == forms::kFrankingPicture;
}

// A picture whose height is in tenths of a millimetre (it stands in one line).
bool pictureInLine(const FormElement& e) { return e.get(open::PictureInLine) != 0; }

// Lines and frames keep this flag at different offsets, so the kind has to be checked before the
// read. With the flag set, the stored line count no longer decides where the element ends.
bool toNextBlock(const FormElement& e)
{
    if (e.kind() == forms::kLine) return e.get(open::LineToNextBlock) != 0;
    if (e.kind() == forms::kFrame) return e.get(open::FrameToNextBlock) != 0;
    return false;
}

int penWidth(const FormElement& e) { return static_cast<int>(e.get(open::PenWidth)); }

// Record values are unsigned 32-bit words. The casts let negative numbers pass through unchanged,
// which the font index -1 for an own font depends on.
void setInt(FormElement& e, std::size_t offset, int value) { e.set(offset, static_cast<std::uint32_t>(value)); }
int getInt(const FormElement& e, std::size_t offset) { return static_cast<int>(e.get(offset)); }

// Record values from the tracker rectangle (pixels).
void recordFromRect(FormElement& e, const LineTable& lines, const ViewGeometry& g)
{
    // The margins are taken off a copy; e.rect itself stays as it is until rectFromRecord rebuilds
    // it.
    ElementRect r = e.rect;
    const std::uint32_t kind = e.kind();
    const bool barcode = IsBarcode(e);
    // This undoes the two pixel inset that rectFromRecord gives a text. The two must stay exact
    // opposites, or an element would creep with each move.
    if (isTextLike(kind) && !barcode) {
        r.top -= 2;
        r.bottom += 2;
    }
    // A vertical line has width 0, so its rectangle was widened to give the mouse something to
    // hit. With a pen width of 5 the margin is 2 + 5 / 2 = 4 pixels on either side.
    if (kind == forms::kLine && e.get(open::Width) == 0) {
        const int inset = 2 + penWidth(e) / 2;
        r.left += inset;
        r.right -= inset;
    }
    const int left = g.toLogical(r.left), right = g.toLogical(r.right);
    const int top = g.toLogical(r.top), bottom = g.toLogical(r.bottom);
    int x = g.unzoomed(left);
    int width = g.unzoomed(right - left);
    // The 2 extra units make up for pixel rounding. If a line starts at 35 and the way through
    // pixels gives back 34, then 36 still finds that line and not the one above.
    int line = lines.lineFromY(2 + top);
    int height = 1;
    bool snapHeight = false;
    switch (kind) {
    case forms::kLine:
        // The width still in the record tells a vertical line from a horizontal one, so it must be
        // read before the new width is stored.
        if (e.get(open::Width) == 0) {
            width = 0;
            height = toNextBlock(e) ? 1 : std::max(1, lines.lineFromY(bottom) - line);
        }
        break;
    case forms::kFrame: height = toNextBlock(e) ? 1 : std::max(1, lines.lineFromY(2 + bottom) - line); break;
    case forms::kPicture:
        // LineCount has two meanings. For a picture within one line, an OLE object or a barcode it
        // is a height in tenths of a millimetre, otherwise a number of text lines. Only the first
        // can be snapped to the grid.
        if (pictureInLine(e)) {
            height = g.unzoomed(bottom - top);
            snapHeight = true;
        } else {
            height = lines.lineFromY(2 + bottom) - line;
        }
        break;
    case forms::kOleObject:
        height = g.unzoomed(bottom - top);
        snapHeight = true;
        break;
    default:
        if (barcode) {
            height = g.unzoomed(bottom - top);
            snapHeight = true;
        } else {
            // A text goes to the line that holds the middle of its rectangle, so it changes line
            // once it has been dragged about half a line.
            line = lines.lineFromY((top + bottom) / 2);
        }
        break;
    }
    if (g.snap) {
        x = SnapToGrid(x, g.xGrid);
        width = SnapToGrid(width, g.xGrid);
        if (snapHeight) height = SnapToGrid(height, g.yGrid);
    }
    setInt(e, open::X, x);
    setInt(e, open::Width, width);
    setInt(e, open::FirstLine, line);
    setInt(e, open::LineCount, height);
}

// Bottom of the element in logical distance below the band's top.
int bottomOf(const FormElement& e, const LineTable& lines, const ViewGeometry& g)
{
    // RecordLine keeps the row within the band, which makes the index into the height table below
    // valid.
    const int row = RecordLine(e);
    const int height = getInt(e, open::LineCount);
    switch (e.kind()) {
    case forms::kLine:
    case forms::kFrame: return toNextBlock(e) ? lines.topOf(lines.count) : lines.topOf(row + height);
    case forms::kPicture:
        return pictureInLine(e) ? lines.topOf(row) + g.zoomed(height) : lines.topOf(row + height);
    case forms::kOleObject: return lines.topOf(row) + g.zoomed(height);
    default:
        return IsBarcode(e) ? lines.topOf(row) + g.zoomed(height) : lines.topOf(row) + lines.height[std::size_t(row)];
    }
}

std::uint8_t handleMask(const FormElement& e)
{
    // Bit i of the mask switches on handle i as HandleRect numbers them. A franking picture gets
    // none, because enforceLimits gives it a fixed size.
    switch (e.kind()) {
    case forms::kLine: return e.get(open::Width) == 0 ? kHandlesTopBottom : kHandlesLeftRight;
    case forms::kFrame:
    case forms::kOleObject: return kHandlesAll;
    case forms::kPicture: return isFranking(e) ? 0 : kHandlesAll;
    default: return IsBarcode(e) ? kHandlesAll : kHandlesLeftRight;
    }
}

// Record values every drawing enforces, whether or not the element moved.
void enforceLimits(FormElement& e, const ViewGeometry& g)
{
    if (e.kind() != forms::kPicture) return;
    // Pictures are snapped at each drawing, so one that was never moved also lands on the grid
    // once snapping is on.
    if (g.snap) {
        setInt(e, open::X, SnapToGrid(getInt(e, open::X), g.xGrid));
        setInt(e, open::Width, SnapToGrid(getInt(e, open::Width), g.xGrid));
        if (pictureInLine(e)) setInt(e, open::LineCount, SnapToGrid(getInt(e, open::LineCount), g.yGrid));
    }
    if (!pictureInLine(e)) setInt(e, open::LineCount, std::min(getInt(e, open::LineCount), 100));
    // This comes last so that the fixed size wins over the snapped one. The in-line flag is
    // cleared because the 6 counts text lines; with the flag set it would be read as 0.6 mm.
    if (isFranking(e)) {
        setInt(e, open::Width, 770);
        setInt(e, open::LineCount, 6);
        e.set(open::PictureInLine, 0);
    }
}

void rectFromRecord(FormElement& e, const LineTable& lines, const ViewGeometry& g)
{
    // The limits change the record, so they have to run before the values are read for the
    // rectangle.
    enforceLimits(e, g);
    const int x = getInt(e, open::X), width = getInt(e, open::Width);
    ElementRect r{g.toPixels(g.zoomed(x)), g.toPixels(lines.topOf(RecordLine(e))), g.toPixels(g.zoomed(x + width)),
                  g.toPixels(bottomOf(e, lines, g))};
    // A negative width or height in the record would turn the rectangle inside out, and HitTest
    // would then never find a point inside it. The swaps come before the margins, which assume
    // left and top are the smaller values.
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    if (isTextLike(e.kind()) && !IsBarcode(e)) {
        r.top += 2;
        r.bottom -= 2;
    }
    // recordFromRect takes off the same margin, so both formulas must be changed together.
    if (e.kind() == forms::kLine && width == 0) {
        const int grow = penWidth(e) / 2 + 2;
        r.left -= grow;
        r.right += grow;
    }
    e.rect = r;
    e.handles = handleMask(e);
}

// Fills a printf-style marker as plain text. Only the first occurrence is replaced, and a text
// without the marker, such as a differently worded resource string, stays as it is.
void replaceFirst(std::string& text, std::string_view what, const std::string& by)
{
    if (const auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), by);
}

}  // namespace

int LineTable::lineFromY(int distance) const
{
    // A line owns its top but not its bottom, so a distance on a boundary belongs to the lower
    // line. A distance above the band or below its last line gives 0, the same as a hit in the
    // first line.
    for (int i = 0; i < kBandLines; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (top[n] <= distance && distance < top[n] + height[n]) return i;
    }
    return 0;
}

LogFont TextMeasure::standardFont(int index, int zoom) const
{
    // Without a form: Arial 10 pt. A form's font the settings lack is the
    // one the print runtime prints it in, so the band shows what prints.
    StandardFont standard{"Arial", 100, 400, 0, 0};
    if (fonts && index >= 0 && index < static_cast<int>(fonts->size())) {
        standard = (*fonts)[static_cast<std::size_t>(index)];
        if (standard.cleared() || standard.height <= 0) standard = RuntimeDefaultFont();
    }
    LogFont font;
    // A negative height asks for the size of the characters without the extra leading, as in a
    // Windows LOGFONT. For 10 pt at zoom 100 this is 100 * 254 / 720 = 35, stored as -35; at zoom
    // 200 it is -70.
    font.height = -pointTenthsToLogical(standard.height * zoom / 100);
    font.weight = standard.weight > 0 ? standard.weight : 400;
    font.italic = standard.italic ? 1 : 0;
    font.underline = standard.underline ? 1 : 0;
    font.setFace(standard.face.empty() ? "Arial" : standard.face);
    return font;
}

LineMetrics TextMeasure::metrics(const LogFont& font) const
{
    const forms::FontMetrics m = forms::StandardMetrics::metrics(font);
    return {m.height(), m.ascent};
}

LogFont ElementFont(const FormElement& e, const TextMeasure& measure, int zoom)
{
    const FontOffsets o = fontOffsets(e.kind());
    int index = getInt(e, o.index);
    std::uint32_t style = e.get(o.style);
    // Index and style are overridden here as well as in drawText, because LayoutLines asks for the
    // font before the element has been drawn.
    if (isMemo(e)) index = 0, style = 0;
    // A negative index means that the element has its own font in the record. Its height comes
    // from the separate size field, not from the font bytes, and the style bits are not used,
    // since the font has its own weight, italic and underline. Bytes that cannot be read give a
    // default font.
    if (index < 0) {
        auto bytes = std::string_view(reinterpret_cast<const char*>(e.record.data() + o.logFont), LogFont::kSize);
        LogFont font = LogFont::fromBytes(bytes).value_or(LogFont{});
        font.height = -pointTenthsToLogical(getInt(e, o.size) * zoom / 100);
        return font;
    }
    // Indexes above 4 use font 4. The style bits can only add to the standard font: a font that is
    // already bold stays bold without the flag.
    LogFont font = measure.standardFont(std::min(index, 4), zoom);
    if (style & kStyleBold) font.weight = 700;
    if (style & kStyleItalic) font.italic = 1;
    if (style & kStyleUnderline) font.underline = 1;
    return font;
}

LineTable LayoutLines(const std::vector<FormElement>& elements, const TextMeasure& measure, int zoom)
{
    LineTable t;
    // Each line starts with the height of standard font 0, so empty lines take up room too and
    // larger fonts can only make a line grow.
    const LineMetrics base = measure.metrics(measure.standardFont(0, zoom));
    t.height.fill(base.height);
    t.ascent.fill(base.ascent);
    for (const FormElement& e : elements) {
        const int line = getInt(e, open::FirstLine);
        // Hidden elements and those outside the band must not reserve lines. The range check also
        // protects the index below.
        if (!IsPlaced(e) || line < 0 || line >= kBandLines) continue;
        const auto n = static_cast<std::size_t>(line);
        t.count = std::min(kBandLines, std::max(t.count, line + LineSpan(e)));
        if (isTextLike(e.kind()) && !IsBarcode(e)) {
            const LineMetrics m = measure.metrics(ElementFont(e, measure, zoom));
            // Height and ascent are raised separately, so the tallest font and the one with the
            // largest ascent may belong to different elements. Barcodes are left out, as they do
            // not stretch their line.
            t.height[n] = std::max(t.height[n], m.height);
            t.ascent[n] = std::max(t.ascent[n], m.ascent);
        }
    }
    // A running sum gives the tops, with one entry more than there are lines so that the end of
    // the last line is also known. It has to wait until all heights are final.
    for (std::size_t i = 0; i < kBandLines; ++i) t.top[i + 1] = t.top[i] + t.height[i];
    return t;
}

int SnapToGrid(int value, int spacingMm)
{
    // The grid is given in millimetres and values in tenths. With a spacing of 5 the step is 50:
    // 75 is exactly half way and goes down to 50, while 76 goes up to 100. Negative values are cut
    // towards zero, so -80 gives -50. A step of zero or less leaves the value alone and avoids a
    // division by zero.
    const int step = spacingMm * 10;
    if (step <= 0) return value;
    int result = value / step * step;
    if (value % step > step / 2) result += step;
    return result;
}

int RecordLine(const FormElement& e)
{
    const int line = getInt(e, open::FirstLine);
    return line >= kBandLines ? 1 : std::max(line, 0);
}

int LineSpan(const FormElement& e)
{
    switch (e.kind()) {
    case forms::kLine:
    case forms::kFrame: return std::max(1, getInt(e, open::LineCount));
    // An in-line picture counts as one line, because its LineCount is a height and would otherwise
    // inflate the band.
    case forms::kPicture: return pictureInLine(e) ? 1 : std::max(1, getInt(e, open::LineCount));
    default: return 1;
    }
}

bool IsPlaced(const FormElement& e) { return e.get(open::Visible) != 0; }

bool IsBarcode(const FormElement& e)
{
    // The kind is checked first because the barcode offset holds something else in records of
    // other kinds.
    return isTextLike(e.kind()) && e.get(fontOffsets(e.kind()).barcode) != 0;
}

void SyncRect(FormElement& e, const LineTable& lines, const ViewGeometry& g)
{
    // While the changed flag is set the rectangle rules, and X, Width, FirstLine and LineCount are
    // overwritten from it; otherwise the record rules. Code that sets these four values directly
    // must not leave the flag set, or they are lost.
    if (e.changed) {
        recordFromRect(e, lines, g);
        e.changed = false;
    }
    // The rectangle is rebuilt even after a move, so it jumps to the snapped line and grid
    // position. The line table is not updated here; a changed line number counts only after the
    // next LayoutLines.
    rectFromRecord(e, lines, g);
}

ElementRect HandleRect(const ElementRect& r, int handle)
{
    // Handles stand outside the rectangle, at its corners and edge middles.
    const int s = kHandleSize;
    const int midX = (r.left + r.right) / 2 - s / 2, midY = (r.top + r.bottom) / 2 - s / 2;
    const int l = r.left - s, t = r.top - s, rr = r.right, b = r.bottom;
    // 0 to 3 are the corners, clockwise from the top left; 4 to 7 are the top, right, bottom and
    // left edges. The masks, HitTest and DrawTracker depend on this order.
    switch (handle) {
    case 0: return {l, t, l + s, t + s};
    case 1: return {rr, t, rr + s, t + s};
    case 2: return {rr, b, rr + s, b + s};
    case 3: return {l, b, l + s, b + s};
    case 4: return {midX, t, midX + s, t + s};
    case 5: return {rr, midY, rr + s, midY + s};
    case 6: return {midX, b, midX + s, b + s};
    default: return {l, midY, l + s, midY + s};
    }
}

int HitTest(const ElementRect& r, std::uint8_t handles, int x, int y)
{
    auto inside = [&](const ElementRect& h) { return x >= h.left && x < h.right && y >= h.top && y < h.bottom; };
    // Returns the handle number, 8 for the body or -1 for a miss. Where the handles of a small
    // rectangle overlap, the lowest number wins, so corners come before edges.
    for (int i = 0; i < 8; ++i)
        if ((handles >> i) & 1 && inside(HandleRect(r, i))) return i;
    return inside(r) ? 8 : -1;
}

std::string DisplayText(const FormElement& e)
{
    std::string text;
    if (e.get(open::ExtraLength) != 0) {
        text = e.extraBytes();
        // The stored bytes may be padded after their terminator; the text ends at the first zero
        // byte, or at the full length if there is none.
        text.resize(strnlen(text.c_str(), text.size()));
        text = cp1252ToUtf8(text);
    } else if (e.kind() == forms::kSystemField) {
        const int number = getInt(e, open::FieldId);
        if (number == 13) {
            // "@%c%d": the condition's sense as a sign, then its line count.
            text = DesignerString(ids::sBedingung);
            replaceFirst(text, "%c", e.record[rec::ConditionSense] ? "+" : "-");
            replaceFirst(text, "%d", std::to_string(e.record[rec::ConditionLines]));
        } else {
            text = DesignerString(ids::sSystemfeld0 + static_cast<unsigned>(number));
        }
    }
    if (isTextLike(e.kind()) && (e.get(fontOffsets(e.kind()).style) & kStyleProportional)) {
        std::string spaced;
        for (char c : text) spaced += {c, ' '};
        text = spaced;
    }
    return text;
}

FormElement NewElement(Tool tool, int x, int y, int zoom)
{
    FormElement e;
    // Fields not set below rely on being zero; for example, a picture starts without a logo and a
    // font index of 0 means the first standard font.
    e.record.assign(forms::kOpenRecordSize, 0);
    e.set(open::RecordSize, forms::kOpenRecordSize);
    switch (tool) {
    case Tool::Rectangle:
        e.set(open::Kind, forms::kFrame);
        e.set(rec::FrameFill, 1);
        break;
    case Tool::HorizontalLine:
        e.set(open::Kind, forms::kLine);
        // The width is replaced by the first SyncRect, but it must not be zero: recordFromRect
        // would take the line for a vertical one and keep the width at 0.
        e.set(open::Width, 30);
        e.set(open::LineCount, 1);
        break;
    case Tool::VerticalLine:
        e.set(open::Kind, forms::kLine);
        e.set(open::LineCount, 1);
        break;
    case Tool::Picture: e.set(open::Kind, forms::kPicture); break;
    case Tool::Stamp:
        e.set(open::Kind, forms::kPicture);
        e.set(open::PictureNumber, forms::kFrankingPicture);
        break;
    case Tool::Text:
    case Tool::Select: e.set(open::Kind, forms::kText); break;
    }
    // Without this LayoutLines would skip the element, and it would reserve no line in the band.
    e.set(open::Visible, 1);
    // The position exists only as a rectangle so far, and the flag makes the first SyncRect write
    // it to the record.
    e.changed = true;
    e.rect = {x, y - 10, x + zoom, y + 10};
    e.handles = handleMask(e);
    return e;
}

void SetFontIndex(FormElement& e, int index)
{
    // Negative values are refused because they mark an own font, which SetFaceName and SetFont set
    // up together with its font bytes.
    if (isTextLike(e.kind()) && index >= 0) setInt(e, fontOffsets(e.kind()).index, index);
}

void SetFontSize(FormElement& e, int points)
{
    // Stored in tenths of a point, so 12 becomes 120. ElementFont reads this size only for an own
    // font; a standard font keeps the size from the settings.
    if (isTextLike(e.kind())) setInt(e, fontOffsets(e.kind()).size, points * 10);
}

void SetAlignment(FormElement& e, int alignment)
{
    if (!isTextLike(e.kind())) return;
    const std::size_t at = fontOffsets(e.kind()).flags;
    // Only the alignment bits are exchanged; the other flags in the same word, such as the one for
    // red negative values, must survive.
    e.set(at, (e.get(at) & ~kAlignMask) | (static_cast<std::uint32_t>(alignment) & kAlignMask));
}

void SetStyleFlag(FormElement& e, bool on, std::uint32_t flag)
{
    if (!isTextLike(e.kind())) return;
    const FontOffsets o = fontOffsets(e.kind());
    // With a standard font the style is a set of bits in the record. An own font takes the path
    // below, where a flag other than bold, italic or underline changes nothing.
    if (getInt(e, o.index) >= 0) {
        e.set(o.style, on ? e.get(o.style) | flag : e.get(o.style) & ~flag);
        return;
    }
    // An own font carries weight, italic and underline in its font record.
    LogFont font = LogFont::fromBytes(std::string_view(reinterpret_cast<const char*>(e.record.data() + o.logFont),
                                                       LogFont::kSize))
                       .value_or(LogFont{});
    if (flag == kStyleBold) font.weight = on ? 700 : 400;
    else if (flag == kStyleItalic) font.italic = on;
    else if (flag == kStyleUnderline) font.underline = on;
    else return;
    const auto bytes = font.toArray();
    std::memcpy(e.record.data() + o.logFont, bytes.data(), bytes.size());
}

void SetFaceName(FormElement& e, const std::string& face)
{
    if (!isTextLike(e.kind())) return;
    const FontOffsets o = fontOffsets(e.kind());
    // Choosing a face turns the element into one with an own font. The weight and slant already in
    // its font bytes are kept, while the style bits of the standard font are not carried over.
    setInt(e, o.index, -1);
    LogFont font = LogFont::fromBytes(std::string_view(reinterpret_cast<const char*>(e.record.data() + o.logFont),
                                                       LogFont::kSize))
                       .value_or(LogFont{});
    const std::string bytes = utf8ToCp1252(face);
    font.faceName.fill('\0');
    // The name is cleared first and cut to one byte less than the field, so a terminator remains.
    // In code page 1252 a character is one byte, so the cut cannot split one.
    std::memcpy(font.faceName.data(), bytes.data(), std::min(bytes.size(), font.faceName.size() - 1));
    const auto record = font.toArray();
    std::memcpy(e.record.data() + o.logFont, record.data(), record.size());
}

void SetFont(FormElement& e, const LogFont& own, int index, int sizeTenths, std::uint32_t color)
{
    if (!isTextLike(e.kind())) return;
    const FontOffsets o = fontOffsets(e.kind());
    // The font bytes are written only for an own font. With a standard index the old bytes stay in
    // the record, and SetFaceName would build on them later.
    if (index < 0) {
        const auto record = own.toArray();
        std::memcpy(e.record.data() + o.logFont, record.data(), record.size());
    }
    setInt(e, o.index, index);
    setInt(e, o.size, sizeTenths);
    e.set(o.color, color);
}

forms::Rgb ShadeColor(int fillStyle)
{
    switch (fillStyle) {
    case 10: return forms::rgb(255, 255, 0);
    case 11: return forms::rgb(255, 255, 128);
    case 12: return forms::rgb(0, 255, 255);
    default: return forms::rgb(128, 255, 255);
    }
}

namespace {

constexpr forms::Rgb kButtonFace = forms::rgb(212, 208, 200);
constexpr forms::Rgb kBlack = 0;

forms::Pen recordPen(const FormElement& e, const ViewGeometry& g)
{
    return {getInt(e, open::PenStyle), g.toPixels(penWidth(e)), e.get(open::PenColor)};
}

// Offsets (logical, upwards positive) of the strokes of a line style.
std::vector<int> strokeOffsets(int style, int gap)
{
    // At zoom 100 drawLine passes a gap of 5, so style 5 gives -5, -2, 2 and 5: four strokes, two
    // below and two above the middle. An unknown style gives no strokes and the line is not drawn.
    switch (style) {
    case 0: case 1: case 6: case 7: case 8: case 9: return {0};
    case 2: return {-gap, gap / 2, 0};
    case 3: return {-gap, -gap / 2, gap / 2};
    case 4: return {-gap, gap};
    case 5: return {-gap, -gap / 2, gap / 2, gap};
    default: return {};
    }
}

void drawLine(forms::FormPainter& p, const FormElement& e, const LineTable& lines, const ViewGeometry& g)
{
    const int row = RecordLine(e), height = getInt(e, open::LineCount);
    const int x1 = g.zoomed(getInt(e, open::X)), x2 = g.zoomed(getInt(e, open::X) + getInt(e, open::Width));
    int d1 = lines.topOf(row), d2 = lines.topOf(row + height);
    const int style = getInt(e, open::LineStyle);
    if (getInt(e, open::Width) == 0) {
        // A vertical line to the next block ends where the last used line of the band ends,
        // whatever its own count says.
        if (toNextBlock(e)) d2 = lines.topOf(lines.count);
    } else if (height == 1) {
        // A horizontal line one text line high runs along the top edge for styles 6 and 7, the
        // bottom edge for 8 and 9, and otherwise through the middle. With a larger height d1 and
        // d2 stay apart, and the line slopes down to the right.
        if (style == 6 || style == 7) d2 = d1;
        else if (style == 8 || style == 9) d1 = d2;
        else d1 = d2 = (d1 + d2) / 2;
    }
    const forms::Pen pen = recordPen(e, g);
    // Offsets point upwards; distances grow downwards.
    for (int d : strokeOffsets(style, g.zoom * 5 / 100))
        p.drawLine(g.toPixels(x1), g.toPixels(d1 - d), g.toPixels(x2), g.toPixels(d2 - d), pen);
}

void drawFrame(forms::FormPainter& p, const FormElement& e, const LineTable& lines, const ViewGeometry& g)
{
    const int row = RecordLine(e);
    const int x = getInt(e, open::X);
    const int bottom = toNextBlock(e) ? lines.topOf(lines.count) : lines.topOf(row + getInt(e, open::LineCount));
    const int fill = getInt(e, rec::FrameFill);
    // Fill values 1 and 2 pass through as brush styles, and the rest use style 0. For 10 to 13 the
    // colour comes from ShadeColor instead of the record.
    forms::Brush brush{fill == 1 ? 1 : fill == 2 ? 2 : 0, getInt(e, rec::FrameHatch), e.get(rec::FrameFillColor)};
    if (fill >= 10 && fill <= 13) brush.color = ShadeColor(fill);
    const forms::Pen pen = recordPen(e, g);
    p.drawRect(g.toPixels(g.zoomed(x)), g.toPixels(lines.topOf(row)), g.toPixels(g.zoomed(x + getInt(e, open::Width))),
               g.toPixels(bottom), pen.style == 5 ? nullptr : &pen, brush);
}

// The part of a text that stands inside its rectangle: a text shows as
// one line clipped at its edges (a right-aligned one keeps its end).
std::string clippedText(forms::FormPainter& p, const LogFont& font, std::string text, int width, bool keepEnd)
{
    auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    // Whole UTF-8 characters are dropped one at a time: continuation bytes go with their lead
    // byte, so the rest stays valid. If nothing fits, the result is empty and the loop still ends.
    while (!text.empty() && p.textWidth(font, text) > width) {
        if (keepEnd) {
            std::size_t n = 1;
            while (n < text.size() && isContinuation(text[n])) ++n;
            text.erase(0, n);
        } else {
            std::size_t n = text.size() - 1;
            while (n > 0 && isContinuation(text[n])) --n;
            text.erase(n);
        }
    }
    return text;
}

void drawText(forms::FormPainter& p, FormElement& e, const LineTable& lines, const ViewGeometry& g,
              const TextMeasure& measure, const DrawSettings& settings)
{
    const FontOffsets o = fontOffsets(e.kind());
    if (isMemo(e)) {
        // A memo field always shows in standard font 0 without styles.
        e.set(o.index, 0);
        e.set(o.style, 0);
    }
    const int row = RecordLine(e);
    const auto n = static_cast<std::size_t>(row);
    const int x = getInt(e, open::X);
    const int left = g.toPixels(g.zoomed(x)), right = g.toPixels(g.zoomed(x + getInt(e, open::Width)));
    const int top = g.toPixels(lines.topOf(row));
    if (IsBarcode(e)) {
        const int bottom = g.toPixels(lines.topOf(row) + g.zoomed(getInt(e, open::LineCount)));
        if (e.kind() == forms::kText) {
            const forms::BarcodeType type = forms::BarcodeTypeOf(getInt(e, o.barcode));
            // The item carries the size twice: as pixel edges, and as the unzoomed width and
            // height from the record.
            forms::BarcodeItem item{left, top, right, bottom, type.kind, getInt(e, o.barcode + 4) | type.option,
                                    getInt(e, open::Width), getInt(e, open::LineCount), DisplayText(e)};
            p.drawBarcode(item);
        } else {
            // The designer has no value for a field: a barcode picture stands for it.
            forms::PictureItem item;
            item.left = left, item.top = top, item.right = right, item.bottom = bottom, item.number = 144;
            p.drawPicture(item);
        }
        return;
    }
    const int bottom = g.toPixels(lines.topOf(row) + lines.height[n]);
    if (settings.textBackground) {
        if (e.kind() == forms::kText)
            p.drawLine(left, bottom - 1, right, bottom - 1, forms::Pen{0, 1, kButtonFace});
        else if (getInt(e, rec::DisplayKind) == 11 && e.record[rec::FieldMark])
            p.drawRect(left, top, right, bottom, nullptr, forms::Brush{2, 5, kButtonFace});
        else
            p.drawRect(left, top, right, bottom, nullptr, forms::Brush{0, 0, kButtonFace});
    }
    LogFont font = ElementFont(e, measure, g.zoom);
    // ElementFont returns logical units, but the painter works in pixels here. The sign is taken
    // off for the conversion and put back afterwards.
    font.height = -g.toPixels(std::abs(font.height));
    forms::TextItem item;
    item.text = DisplayText(e);
    item.font = font;
    item.color = (e.get(o.flags) & kFlagNegativeRed) ? forms::rgb(255, 0, 0) : kBlack;
    item.fieldX = left;
    item.fieldWidth = right - left;
    // The baseline uses the largest ascent of the line, not that of this font, so texts of
    // different sizes in one line stand on the same baseline.
    item.baseline = g.toPixels(lines.topOf(row) + lines.ascent[n]);
    const std::uint32_t align = e.get(o.flags) & kAlignMask;
    item.text = clippedText(p, font, item.text, right - left, align == 2);
    // Measured again after clipping, because right and centred texts are placed by the width that
    // is really shown.
    const int width = p.textWidth(font, item.text);
    switch (align) {
    case 2: item.x = right - width; break;
    case 1: item.x = (left + right) / 2 - width / 2; break;
    default: item.x = left; break;
    }
    item.source.kind = static_cast<int>(e.kind());
    p.drawText(item);
}

// A placeholder: the rectangle crossed by its diagonals, dashed for a
// missing logo; nothing for a rectangle without width or height.
void drawPlaceholder(forms::FormPainter& p, const ElementRect& r, bool missingLogo)
{
    if (r.left >= r.right || r.top >= r.bottom) return;
    const forms::Pen pen{missingLogo ? 1 : 0, 1, kBlack};
    p.drawRect(r.left, r.top, r.right, r.bottom, &pen, forms::Brush{1, 0, 0});
    p.drawLine(r.left, r.top, r.right, r.bottom, pen);
    p.drawLine(r.left, r.bottom, r.right, r.top, pen);
}

void drawPicture(forms::FormPainter& p, const FormElement& e, const ViewGeometry& g, const DrawSettings& settings)
{
    const ShownPicture shown = PictureShown(e, settings.libraryPath);
    // The picture is placed by the tracker rectangle and not by the record, so it is correct only
    // after SyncRect has run.
    forms::PictureItem item;
    item.left = e.rect.left, item.top = e.rect.top, item.right = e.rect.right, item.bottom = e.rect.bottom;
    switch (shown.kind) {
    case ShownPicture::Nothing: return;
    case ShownPicture::Placeholder:
    case ShownPicture::MissingLogo: drawPlaceholder(p, e.rect, shown.kind == ShownPicture::MissingLogo); return;
    case ShownPicture::Franking: DrawFrankingImprint(p, e.rect, g); return;
    case ShownPicture::File: item.fileName = shown.file; break;
    }
    p.drawPicture(item);
}

}  // namespace

ShownPicture PictureShown(const FormElement& e, const std::string& libraryPath)
{
    // The logo flag goes before the picture number and the file name, so both are ignored when it
    // is set.
    if (e.get(rec::PictureLogo) != 0) {
        // The logo is the bitmap named as the library with the extension "BMP".
        const std::size_t dot = libraryPath.rfind('.');
        if (dot == std::string::npos) return {};
        // The last dot decides: "forms.dat" becomes "forms.BMP" in the same folder.
        std::string file = libraryPath.substr(0, dot + 1) + "BMP";
        std::error_code ec;
        // The error code keeps the check from throwing; a path that cannot be examined counts as a
        // missing logo.
        if (!std::filesystem::is_regular_file(file, ec)) return {ShownPicture::MissingLogo, {}};
        return {ShownPicture::File, std::move(file)};
    }
    const int number = getInt(e, open::PictureNumber);
    if (number == forms::kFrankingPicture) return {ShownPicture::Franking, {}};
    std::string file = DisplayText(e);
    // The file name in the element's text counts only when the number is 0. Unlike the logo, the
    // file is not checked for existence here.
    if (number != 0 || file.empty()) return {ShownPicture::Placeholder, {}};
    return {ShownPicture::File, std::move(file)};
}

void DrawTracker(forms::FormPainter& painter, const ElementRect& r, std::uint8_t handles)
{
    const forms::Pen pen{0, 1, kBlack};
    painter.drawRect(r.left, r.top, r.right, r.bottom, &pen, forms::Brush{1, 0, 0});
    for (int i = 0; i < 8; ++i) {
        if (!((handles >> i) & 1)) continue;
        // The same HandleRect serves HitTest, so the mouse finds a handle exactly where it is
        // drawn.
        const ElementRect h = HandleRect(r, i);
        painter.drawRect(h.left, h.top, h.right, h.bottom, nullptr, forms::Brush{0, 0, kBlack});
    }
}

void DrawElement(forms::FormPainter& painter, FormElement& e, const LineTable& lines, const ViewGeometry& g,
                 const TextMeasure& measure, const DrawSettings& settings)
{
    // This must come first: it applies a pending move and sets the rectangle and handles that the
    // picture, the OLE outline and the tracker use.
    SyncRect(e, lines, g);
    switch (e.kind()) {
    case forms::kLine: drawLine(painter, e, lines, g); break;
    case forms::kFrame: drawFrame(painter, e, lines, g); break;
    case forms::kPicture: drawPicture(painter, e, g, settings); break;
    case forms::kOleObject: {
        const forms::Pen pen{2, 1, kBlack};
        painter.drawRect(e.rect.left, e.rect.top, e.rect.right, e.rect.bottom, &pen, forms::Brush{1, 0, 0});
        break;
    }
    default: drawText(painter, e, lines, g, measure, settings); break;
    }
    // Drawn last, so that the element does not cover its own handles.
    if (e.selected) DrawTracker(painter, e.rect, e.handles);
}

}  // namespace qvx::designer
