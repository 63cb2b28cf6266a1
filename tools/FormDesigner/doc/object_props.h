#pragma once
// What the property sheets of form objects read from and write into an
// element's record, without the dialogs: which pages an object gets, the
// ranges of the position values, and the rules by which a page stores its
// controls (alignment and format flags, content, picture file or
// placeholder, fill item, font and number format). A sheet works on a copy
// of the record; only its OK hands the copy to the element.
#include <optional>
#include <string>
#include <vector>

#include "FormDesigner/doc/form_object.h"

namespace qvx::designer {

enum class PropPage { GrphPage1, GrphPage2, LinePage1, LinePage2, RectPage1, RectPage2, TxtPage1, TxtPage2, TxtPage3, TxtPage4 };

// System field numbers with their own pages.
inline constexpr int kReferenceField = 12, kConditionField = 13;

bool IsConditionField(const FormElement& e);
bool IsReferenceField(const FormElement& e);
bool IsMemoField(const FormElement& e);

struct SheetLayout {
    unsigned caption = 0;  // string id
    std::vector<PropPage> pages;
    int firstPage = 0;     // the second page when there is one
};
// The sheet of the element (texts, fields and system fields get their
// pages by kind; the field-format page only in AL mode); nothing for an
// OLE object, which has no sheet.
std::optional<SheetLayout> SheetFor(const FormElement& e, bool alMode);

// Position values of the "Allgemein" pages and their ranges.
struct ValueRange {
    int low = 0, high = 0;
    bool holds(int v) const { return v >= low && v <= high; }
};
struct Position {
    int x = 0, line = 0, width = 0, height = 0;
};
struct PositionRanges {
    ValueRange x, line, width, height;
};
PositionRanges PositionRangesOf(PropPage page);
Position ReadPosition(const FormElement& e);
void WritePosition(FormElement& e, const Position& p);

// Text page "Allgemein": alignment 0 left, 1 centred, 2 right. A memo
// field keeps only "align others at the bottom" (16) and "does not size
// the line" (32); every other object keeps its other format bits.
void StoreAlignment(FormElement& e, int alignment, bool alignBottom, bool noLineGrowth);
int Alignment(const FormElement& e);
std::uint32_t FormatFlags(const FormElement& e);

// Text page "Inhalt".
inline constexpr std::uint32_t kFlagMultiLine = 4, kFlagAlignBottom = 16, kFlagNoLineGrowth = 32;
struct ContentValues {
    std::string text;  // UTF-8; taken for texts and the reference field
    bool multiLine = false, negativeRed = false, alignBottom = false, noLineGrowth = false;
    bool check = false;          // barcode check
    std::optional<bool> esc;     // texts, with the ESC setting on
};
// Whether the content edit shows the trailing text and takes a new one.
bool ContentEditable(const FormElement& e);
void StoreContent(FormElement& e, const ContentValues& v);
// The barcode kinds the print runtime draws, in list order.
const std::vector<int>& BarcodeKinds();
// A height the first page takes when a barcode is chosen (its default of
// 150 plus one) or given up (1); nothing when the kind stays.
std::optional<int> BarcodeHeight(int oldKind, int newKind);
void SetBarcodeKind(FormElement& e, int kind);
int BarcodeKind(const FormElement& e);
bool BarcodeCheck(const FormElement& e);
bool EscFlag(const FormElement& e);

// Text page "Schriftart": list entry i stands for font index i - 1 (the
// own font is -1).
int FontIndex(const FormElement& e);
void SetFontIndexOf(FormElement& e, int index);
std::uint32_t StyleFlags(const FormElement& e);
void SetStyleFlags(FormElement& e, std::uint32_t flags);
// The font's caption: "Arial, 10 Pt" for the own font, else the name of
// the standard font.
std::string FontCaption(const FormElement& e);
// The same for font index `index` (-1 the own font of that face and size).
std::string FontCaptionText(int index, const std::string& face, int sizeTenths);
LogFont OwnFont(const FormElement& e);
int OwnFontSize(const FormElement& e);   // tenths of a point
std::uint32_t OwnFontColor(const FormElement& e);
void SetOwnFont(FormElement& e, const LogFont& font, int sizeTenths, std::uint32_t color);

// Text page "Zusatzinfo" (fields): data type 0-5, digits, options (1 zero
// suppression, 2 thousands separator; the other bits are cleared).
struct NumberFormat {
    int dataType = 0, digits = 0, decimals = 0;
    bool zeroSuppression = false, thousands = false;
};
inline constexpr ValueRange kDigitRange{0, 255};
NumberFormat ReadNumberFormat(const FormElement& e);
void WriteNumberFormat(FormElement& e, const NumberFormat& f);

// Picture page "Inhalt".
inline constexpr ValueRange kPlaceholderRange{1, 100};
// "Platzhalter", the file name or "Keine Datei ausgewählt"; empty for a logo.
std::string PictureCaption(const FormElement& e);
bool IsLogo(const FormElement& e);
void SetPictureFile(FormElement& e, const std::string& path);
// Stores placeholder `number` (type metafile), or the file with the type
// of its extension (wmf 1, dib 4, else 2, in any case).
void StorePicture(FormElement& e, bool placeholder, int number);

// Line and rectangle page "Einstellungen".
inline constexpr int kLineStyles = 10, kPenStyles = 7, kPenWidths = 10, kFillItems = 12;
// The fill item that shows the rectangle's fill style and hatch.
int FillItemOf(const FormElement& e);
void StoreFillItem(FormElement& e, int item);

}  // namespace qvx::designer
