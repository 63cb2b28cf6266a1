/*
 * Reads and writes single values in an element's raw record by offset, and decides which property
 * pages an element gets. The offsets of format flags, barcode and font differ by kind, so the
 * functions that touch them first ask ElementFontOffsets for the element's kind. The functions
 * change just the element they are given, so the caller decides whether that is a working copy or
 * the form's own element. Ranges are handed out here but not enforced by the writers: the caller
 * must check a value before storing it.
 */
#include "FormDesigner/doc/object_props.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "forms/barcode.h"
#include "ids/FormDesigner.h"
#include "utils/codepage.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;
namespace open = forms::open;

namespace {

// The stored word is read as signed, so 0xFFFFFFFF comes back as -1; the font index of an own font
// relies on this.
int recInt(const FormElement& e, std::size_t offset) { return static_cast<int>(e.get(offset)); }
void setRecInt(FormElement& e, std::size_t offset, int value) { e.set(offset, static_cast<std::uint32_t>(value)); }
// Other kinds answer -1, so a data field that happens to hold 12 or 13 at the same offset is not
// taken for the reference or condition field.
int systemField(const FormElement& e) { return e.kind() == forms::kSystemField ? recInt(e, open::FieldId) : -1; }

// Number format byte (data type) and the bytes after it.
constexpr std::size_t kDigits = open::NumberFormat + 1, kDecimals = open::NumberFormat + 2,
                      kOptions = open::NumberFormat + 6;
constexpr std::uint8_t kZeroSuppression = 1, kThousands = 2;

// Fill styles of a rectangle: hatched, solid, hollow, and the four shades.
constexpr int kFillSolid = 0, kFillHollow = 1, kFillHatched = 2;
constexpr int kShadeItem = 8;  // items 8 to 11 are the shades 13 down to 10

// Texts keep an ESC flag in the byte after their barcode check.
constexpr std::size_t kTextEsc = open::TextOption;

// A record's text ends in a zero, as the library stores it.
void setTrailingText(FormElement& e, std::string bytes)
{
    // The zero becomes part of the extra bytes, so code that reads them back as a name has to cut
    // it off again, as StorePicture does.
    bytes.push_back('\0');
    e.setExtraBytes(bytes);
}

}  // namespace

bool IsConditionField(const FormElement& e) { return systemField(e) == kConditionField; }
bool IsReferenceField(const FormElement& e) { return systemField(e) == kReferenceField; }
bool IsMemoField(const FormElement& e)
{
    return e.kind() == forms::kDataField && recInt(e, rec::DisplayKind) == kMemoDisplayKind;
}

std::optional<SheetLayout> SheetFor(const FormElement& e, bool alMode)
{
    switch (e.kind()) {
    case forms::kPicture: return SheetLayout{ids::sBildeigenschaften, {PropPage::GrphPage1, PropPage::GrphPage2}, 1};
    case forms::kLine: return SheetLayout{ids::sLinieneigenschaften, {PropPage::LinePage1, PropPage::LinePage2}, 1};
    case forms::kFrame:
        return SheetLayout{ids::sRechteckeigenschaften, {PropPage::RectPage1, PropPage::RectPage2}, 1};
    case forms::kText:
    case forms::kDataField:
    case forms::kSystemField: break;
    default: return std::nullopt;
    }
    SheetLayout s;
    // System fields share the caption of plain texts; just data fields are told apart into memo
    // and ordinary fields.
    s.caption = e.kind() != forms::kDataField ? ids::sTexteigenschaften
                : IsMemoField(e)              ? ids::sMemofeldeigenschaften
                                              : ids::sFeldeigenschaften;
    // A condition field ends up with TxtPage1 alone and therefore opens on page 0. A memo field
    // gets pages 1 and 2, and page 4 in AL mode; a reference field in AL mode gets all four and
    // opens on index 1.
    const bool condition = IsConditionField(e);
    s.pages.push_back(PropPage::TxtPage1);
    if (!condition) s.pages.push_back(PropPage::TxtPage2);
    if (!condition && !IsMemoField(e)) s.pages.push_back(PropPage::TxtPage3);
    if (alMode && (e.kind() == forms::kDataField || IsReferenceField(e))) s.pages.push_back(PropPage::TxtPage4);
    s.firstPage = s.pages.size() > 1 ? 1 : 0;
    return s;
}

// The braces hold x, line, width and height in that order. Text pages use the default case, whose
// height limit of 5000 leaves room for the 151 that BarcodeHeight proposes.
PositionRanges PositionRangesOf(PropPage page)
{
    switch (page) {
    case PropPage::GrphPage1: return {{0, 5000}, {0, 5000}, {10, 5000}, {1, 5000}};
    case PropPage::LinePage1: return {{0, 5000}, {0, 5000}, {0, 5000}, {1, 100}};
    case PropPage::RectPage1: return {{0, 5000}, {0, 5000}, {10, 5000}, {1, 200}};
    default: return {{0, 5000}, {0, 200}, {0, 5000}, {1, 5000}};
    }
}

Position ReadPosition(const FormElement& e)
{
    return {recInt(e, open::X), recInt(e, open::FirstLine), recInt(e, open::Width), recInt(e, open::LineCount)};
}

void WritePosition(FormElement& e, const Position& p)
{
    setRecInt(e, open::X, p.x);
    setRecInt(e, open::FirstLine, p.line);
    setRecInt(e, open::Width, p.width);
    setRecInt(e, open::LineCount, p.height);
}

std::uint32_t FormatFlags(const FormElement& e) { return e.get(ElementFontOffsets(e.kind()).flags); }
int Alignment(const FormElement& e) { return static_cast<int>(FormatFlags(e) & kAlignMask); }

void StoreAlignment(FormElement& e, int alignment, bool alignBottom, bool noLineGrowth)
{
    const std::size_t at = ElementFontOffsets(e.kind()).flags;
    if (IsMemoField(e)) {
        // For a memo the whole word is replaced, which also clears its alignment, multi-line and
        // red bits.
        e.set(at, (alignBottom ? kFlagAlignBottom : 0u) | (noLineGrowth ? kFlagNoLineGrowth : 0u));
        return;
    }
    // Here the two memo arguments are ignored; those bits stay as StoreContent last wrote them.
    e.set(at, (e.get(at) & ~kAlignMask) | (static_cast<std::uint32_t>(alignment) & kAlignMask));
}

bool ContentEditable(const FormElement& e)
{
    return e.kind() == forms::kText || IsReferenceField(e);
}

void StoreContent(FormElement& e, const ContentValues& v)
{
    const FontOffsets o = ElementFontOffsets(e.kind());
    // Other kinds may show a text in the content edit, but it is not theirs to store, so their
    // trailing bytes stay untouched.
    if (ContentEditable(e)) setTrailingText(e, utf8ToCp1252(v.text));
    const std::uint32_t options = (v.multiLine ? kFlagMultiLine : 0u) | (v.negativeRed ? kFlagNegativeRed : 0u) |
                                  (v.alignBottom ? kFlagAlignBottom : 0u) | (v.noLineGrowth ? kFlagNoLineGrowth : 0u);
    // The word is rebuilt from the alignment and the four options, and other bits are dropped. A
    // right-aligned text (2) with multi-line (4) and bottom alignment (16) gives 22.
    e.set(o.flags, (e.get(o.flags) & kAlignMask) | options);
    // The check is the 32-bit word directly after the barcode kind.
    e.set(o.barcode + 4, v.check ? 1 : 0);
    // An empty esc means the setting was off, and the byte keeps its old value.
    if (e.kind() == forms::kText && v.esc) e.record[kTextEsc] = *v.esc ? 1 : 0;
}

// The property sheet pairs this list by position with its own array of names, so a kind added or
// moved here needs the same change there.
const std::vector<int>& BarcodeKinds()
{
    static const std::vector<int> kinds{forms::kBarcodeInterleaved2of5, forms::kBarcodeCode39,
                                        forms::kBarcodeEan8,             forms::kBarcodeEan13,
                                        forms::kBarcodeGs1_128,          forms::kBarcodeCode128};
    return kinds;
}

std::optional<int> BarcodeHeight(int oldKind, int newKind)
{
    if (oldKind == newKind) return std::nullopt;
    // A change from one barcode to another also gives 151, not just the step from none (0) to a
    // barcode; going back to 0 gives 1.
    return newKind != 0 ? 151 : 1;
}

int BarcodeKind(const FormElement& e) { return recInt(e, ElementFontOffsets(e.kind()).barcode); }
void SetBarcodeKind(FormElement& e, int kind) { setRecInt(e, ElementFontOffsets(e.kind()).barcode, kind); }
bool BarcodeCheck(const FormElement& e) { return e.get(ElementFontOffsets(e.kind()).barcode + 4) != 0; }
bool EscFlag(const FormElement& e) { return e.kind() == forms::kText && e.record[kTextEsc] != 0; }

// Negative values are all raised to -1, so index + 1 is never below list entry 0, the own font.
int FontIndex(const FormElement& e) { return std::max(-1, recInt(e, ElementFontOffsets(e.kind()).index)); }
void SetFontIndexOf(FormElement& e, int index) { setRecInt(e, ElementFontOffsets(e.kind()).index, index); }
std::uint32_t StyleFlags(const FormElement& e) { return e.get(ElementFontOffsets(e.kind()).style); }
void SetStyleFlags(FormElement& e, std::uint32_t flags) { e.set(ElementFontOffsets(e.kind()).style, flags); }

LogFont OwnFont(const FormElement& e)
{
    const auto* p = reinterpret_cast<const char*>(e.record.data() + ElementFontOffsets(e.kind()).logFont);
    // Bytes that LogFont does not accept give a default font instead of an error.
    return LogFont::fromBytes(std::string_view(p, LogFont::kSize)).value_or(LogFont{});
}
int OwnFontSize(const FormElement& e) { return recInt(e, ElementFontOffsets(e.kind()).size); }
std::uint32_t OwnFontColor(const FormElement& e) { return e.get(ElementFontOffsets(e.kind()).color); }

void SetOwnFont(FormElement& e, const LogFont& font, int sizeTenths, std::uint32_t color)
{
    const FontOffsets o = ElementFontOffsets(e.kind());
    const std::string bytes = font.toBytes();
    // The copy is limited to kSize so that it cannot run into the record's values behind the font.
    std::memcpy(e.record.data() + o.logFont, bytes.data(), std::min(bytes.size(), LogFont::kSize));
    setRecInt(e, o.size, sizeTenths);
    e.set(o.color, color);
}

std::string FontCaptionText(int index, const std::string& face, int sizeTenths)
{
    // The standard font strings must have consecutive ids. An index above 4 gets the name of the
    // last one: 7 is shown like 4.
    if (index >= 0) return DesignerString(ids::sStandardschrift0 + static_cast<unsigned>(std::min(index, 4)));
    std::string text = DesignerString(ids::sSchriftMuster);
    const std::size_t s = text.find("%s");
    if (s != std::string::npos) text.replace(s, 2, face);
    const std::size_t d = text.find("%d");
    // Tenths are cut to whole points: 100 and 105 both show 10.
    if (d != std::string::npos) text.replace(d, 2, std::to_string(sizeTenths / 10));
    return text;
}

std::string FontCaption(const FormElement& e)
{
    return FontCaptionText(FontIndex(e), OwnFont(e).face(), OwnFontSize(e));
}

NumberFormat ReadNumberFormat(const FormElement& e)
{
    const std::uint8_t options = e.record[kOptions];
    return {e.record[open::NumberFormat], e.record[kDigits], e.record[kDecimals], (options & kZeroSuppression) != 0,
            (options & kThousands) != 0};
}

void WriteNumberFormat(FormElement& e, const NumberFormat& f)
{
    // The casts keep the low byte, so values must already lie in 0 to 255; the sheet checks the
    // digits against kDigitRange.
    e.record[open::NumberFormat] = static_cast<std::uint8_t>(f.dataType);
    e.record[kDigits] = static_cast<std::uint8_t>(f.digits);
    e.record[kDecimals] = static_cast<std::uint8_t>(f.decimals);
    e.record[kOptions] = static_cast<std::uint8_t>((f.zeroSuppression ? kZeroSuppression : 0) |
                                                   (f.thousands ? kThousands : 0));
}

bool IsLogo(const FormElement& e) { return e.get(rec::PictureLogo) != 0; }

// The order of the tests is the precedence: a logo hides a placeholder number, and a placeholder
// hides a file name that is still stored.
std::string PictureCaption(const FormElement& e)
{
    if (IsLogo(e)) return {};
    if (e.get(open::PictureNumber) != 0) return DesignerString(ids::sPlatzhalter);
    if (e.get(open::ExtraLength) != 0) return DisplayText(e);
    return DesignerString(ids::sKeineDatei);
}

void SetPictureFile(FormElement& e, const std::string& path) { setTrailingText(e, utf8ToCp1252(path)); }

void StorePicture(FormElement& e, bool placeholder, int number)
{
    if (placeholder) {
        // The number must not be 0, because 0 marks a picture taken from a file. A stored file
        // name is left in place.
        setRecInt(e, open::PictureNumber, number);
        setRecInt(e, open::PictureMode, 1);
        return;
    }
    setRecInt(e, open::PictureNumber, 0);
    // The type follows the extension, compared without case; the name is
    // kept as chosen, since file names may differ by case alone.
    std::string name = e.extraBytes();
    // Without this cut the terminating zero would count as a character, and "a.wmf" would yield
    // "mf" plus the zero as its last three.
    name.resize(strnlen(name.c_str(), name.size()));
    std::string ext = name.size() >= 3 ? name.substr(name.size() - 3) : name;
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    setRecInt(e, open::PictureMode, ext == "wmf" ? 1 : ext == "dib" ? 4 : 2);
}

int FillItemOf(const FormElement& e)
{
    const int fill = recInt(e, rec::FrameFill);
    switch (fill) {
    case kFillSolid: return 5;
    case kFillHollow: return 7;
    case 10:
    case 11:
    case 12:
    // Fill 12 gives 8 + 13 - 12 = 9, and StoreFillItem turns 9 back into 13 - (9 - 8) = 12.
    case 13: return kShadeItem + 13 - fill;
    default: {
        const int hatch = recInt(e, rec::FrameHatch);
        // Any other fill counts as hatched. A hatch outside 0 to 4 gives -1, no selection, which
        // the sheet then does not store.
        return hatch >= 0 && hatch <= 4 ? hatch : -1;
    }
    }
}

void StoreFillItem(FormElement& e, int item)
{
    if (item >= 0 && item <= 4) {
        setRecInt(e, rec::FrameFill, kFillHatched);
        setRecInt(e, rec::FrameHatch, item);
    } else if (item == 5) {
        setRecInt(e, rec::FrameFill, kFillSolid);
    } else if (item == 6 || item == 7) {
        // Both items mean hollow, and FillItemOf shows either as 7 afterwards.
        setRecInt(e, rec::FrameFill, kFillHollow);
    } else if (item >= kShadeItem && item < kFillItems) {
        setRecInt(e, rec::FrameFill, 13 - (item - kShadeItem));
    }
}

}  // namespace qvx::designer
