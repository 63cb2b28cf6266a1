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
// other kinds always carry theirs.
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
    kBarcodeCode39 = 8,
    kBarcodeEan8 = 10,
    kBarcodeEan13 = 13,
    kBarcodeGs1_128 = 16,
    kBarcodeCode128 = 20,
};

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
