#pragma once
// Barcodes of form fields: the field's text encoded as the symbology of its
// barcode kind and drawn as filled bars through the painter, so every
// output (preview, printer, PDF) shows the same symbol.
//
// Kind codes of a field (its BarcodeKind; 0 is plain text):
//     3  Interleaved 2 of 5      digits; an odd count gets a leading 0
//     8  Code 39                 0-9 A-Z - . space $ / + %; lower case is
//                                taken as upper case
//     10 EAN-8                   7 digits (check digit added) or 8 (checked)
//     13 EAN-13                  12 digits (check digit added) or 13 (checked)
//     16 GS1-128                 Code 128 with FNC1 after the start
//     20 Code 128                ASCII 0-127, digit runs packed in set C
// The numbers follow the numbering the barcode components of form designers
// commonly use. The option (BarcodeOption) 1 adds the optional check
// character of Code 39 (modulo 43) and Interleaved 2 of 5 (modulo 10); the
// other kinds always carry theirs. Option 2 makes the wide elements of
// Interleaved 2 of 5 twice the narrow ones instead of three times (bar
// ratio 1:2:1:2, as parcel codes use).
//
// A form's text or field keeps the designer's barcode type id, which
// BarcodeTypeOf turns into the kind drawn: 1 EAN-8, 2 EAN-13, 3 GS1-128,
// 4 Interleaved 2 of 5, 5 Industrial 2 of 5 (not drawn), 6 Code 39, each
// also with 128 added; 16 the German parcel code (Interleaved 2 of 5 with
// option 2); 257 to 511 the kind id - 256.
//
// A text the kind cannot encode, an unknown kind or a rectangle narrower
// than one device pixel per module is not drawn: the encoder answers with
// the German reason and the drawing reports false.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/painter.h"

namespace qvx::forms {

enum BarcodeKindCode : int {
    kBarcodeInterleaved2of5 = 3,
    kBarcodeIndustrial2of5 = 7,  // known by number, not drawn
    kBarcodeCode39 = 8,
    kBarcodeEan8 = 10,
    kBarcodeEan13 = 13,
    kBarcodeGs1_128 = 16,
    kBarcodeCode128 = 20,
};

inline constexpr int kBarcodeCheckChar = 1, kBarcodeWideTwice = 2;

// What a stored barcode type id is drawn as: the kind (0: no barcode or an
// id without meaning), whether it is one of the older ids 1 to 6 and the
// option bits it adds.
struct BarcodeType {
    int kind = 0;
    bool legacy = false;
    int option = 0;
};
BarcodeType BarcodeTypeOf(int storedId);
// The size a new barcode of the type is given (0.1 mm): EAN-8 218 × 150,
// EAN-13 305 × 150, every other 100 × 100.
void DefaultBarcodeSize(int storedId, int& width, int& height);
// The choices of an element's barcode type: "Kein Barcode" (0), then each
// kind drawn with its id 256 + kind, the German parcel code (16) after
// Interleaved 2 of 5.
struct BarcodeChoice {
    int id;
    std::string name;
};
std::vector<BarcodeChoice> BarcodeTypeChoices();

struct BarcodeSymbol {
    // Widths in modules, alternately bar and space, a bar first.
    std::vector<int> widths;
    // The line printed below the bars (the data with its check digits).
    std::string text;
    int modules() const;
};

// The symbol of a text, or nothing with the reason in *error.
std::optional<BarcodeSymbol> EncodeBarcode(int kind, std::string_view text, int option, std::string* error = nullptr);

// Check digits of EAN (modulo 10, weights 3 and 1 from the right) and
// Code 39 (the character of the sum of values modulo 43).
int Modulo10CheckDigit(std::string_view digits);
char Code39CheckChar(std::string_view text);

// Draws the item's symbol into its rectangle with a quiet zone of ten
// modules on each side and, when the rectangle is tall enough, the text
// below the bars. False when nothing was drawn.
bool DrawBarcodeBars(FormPainter& painter, const BarcodeItem& item);

}  // namespace qvx::forms
