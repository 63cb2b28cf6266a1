#pragma once
// The postage imprint painter: draws the imprint of the franking service
// (DataMatrix symbol, provider lettering and icon, postage value, imprint
// number, date, and the recipient's address block) through a form painter.
//
// The imprint is laid out in hundredths of a millimetre, x to the right and
// y downward from its top-left corner; ImprintTarget maps these units onto
// the painter's pixels. The DataMatrix symbol is made by libdmtx (ECC 200,
// base-256 data, square): 57 code bytes give a 32 x 32 symbol of 0.5 mm
// modules, 16 mm wide, the size of the specimen's placeholder.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "forms/painter.h"
#include "rtf/logfont.h"

namespace qvx::stamp {

// A painter's page seen in imprint units (0.01 mm) from an origin pixel.
class ImprintTarget {
public:
    // origin: the imprint's top-left corner in the painter's pixels;
    // width, height: the imprint's rectangle in imprint units.
    ImprintTarget(forms::FormPainter& painter, int originX, int originY, int width = 0, int height = 0);

    int x(int units) const;
    int y(int units) const;
    int width() const { return width_; }
    int height() const { return height_; }
    forms::FormPainter& painter() { return painter_; }
    // The font with its height turned from imprint units into pixels.
    LogFont pixelFont(const LogFont& font) const;
    // Line height of a font, in imprint units.
    int lineHeight(const LogFont& font);

    enum class Align { Left, Right, Center };
    // A text whose reference point is the baseline (top false) or the top
    // of its cell (top true).
    void text(const LogFont& font, int x, int y, std::string_view text, forms::Rgb color, Align align, bool top);
    void fill(int left, int top, int right, int bottom, forms::Rgb color);

private:
    forms::FormPainter& painter_;
    int originX_, originY_, width_, height_;
};

// The grid of a DataMatrix symbol, row 0 at the top.
struct MatrixSymbol {
    int rows = 0, cols = 0;
    std::vector<bool> dark;  // rows * cols, row by row
    bool at(int row, int col) const { return dark[static_cast<std::size_t>(row) * cols + col]; }
};

// A picture of one bit per pixel (true: black), row 0 at the top: the
// placeholder of a specimen imprint.
using MonoBitmap = MatrixSymbol;

// The symbol could not be made.
class BS_Exception : public std::runtime_error {
public:
    BS_Exception(unsigned eventCode, int result, const char* source, int line);
    // The same with a message of its own (German) in place of the usual one.
    BS_Exception(unsigned eventCode, int result, const char* source, int line, const std::string& message);
    unsigned eventCode() const { return eventCode_; }
    int result() const { return result_; }
    const char* sourceFile() const { return source_; }
    int sourceLine() const { return line_; }

private:
    unsigned eventCode_;
    int result_;
    const char* source_;
    int line_;
};

// The ECC 200 symbol of the bytes; throws BS_Exception when libdmtx cannot
// encode them.
MatrixSymbol EncodeDataMatrix(const std::uint8_t* bytes, int length);

inline constexpr int kModuleSize = 50;         // one module, 0.5 mm
inline constexpr int kDefaultLineHeight = 375;

class BSStampPainter {
public:
    BSStampPainter();
    explicit BSStampPainter(const MonoBitmap* placeholder);
    // The defaults again, fonts made anew.
    void Init(const MonoBitmap* placeholder);

    void SetDummyBitmap(const MonoBitmap* placeholder) { placeholder_ = placeholder; }
    void SetAddress(std::string text) { address_ = std::move(text); }
    void SetProductInfo(std::string text) { productInfo_ = std::move(text); }
    void SetDate(std::string text) { date_ = std::move(text); }
    void SetID(std::string text) { id_ = std::move(text); }
    void SetPrice(float euros);
    void ShowAddress(bool on) { showAddress_ = on; }
    void DrawActivatedStyle(bool on) { drawActivated_ = on; }
    void DisableActivatedStyle(bool on) { suppressActivated_ = on; }
    // The font of the address block (height in imprint units); with a
    // target, its line height is measured there, else it stays as it was.
    void SetAddressFont(const LogFont& font, ImprintTarget* target);
    int GetAddressHeight(int lines) const { return lines * lineHeight_; }

    const std::string& price() const { return price_; }
    const std::string& date() const { return date_; }
    const std::string& id() const { return id_; }

    // The whole imprint; a null code text draws the specimen. codeLength:
    // the code bytes put into the symbol (at most 57).
    void Draw(ImprintTarget& target, const char* codeText, int codeLength);

    void DrawProviderText(ImprintTarget& t, int x, int y);
    void DrawProviderIcon(ImprintTarget& t, int x, int y);
    void DrawServiceWord(ImprintTarget& t, int x, int y);
    void DrawInfo(ImprintTarget& t, int x, int y);
    void DrawAddress(ImprintTarget& t, int x, int y);
    void DrawValue(ImprintTarget& t, int x, int y, bool sample);
    void DrawDate(ImprintTarget& t, int x, int y);
    void DrawID(ImprintTarget& t, int x, int y);
    void DrawDataMatrix(ImprintTarget& t, const std::uint8_t* code, int length);
    void DrawDataMatrixDummy(ImprintTarget& t);

    void CreateFonts();

    // The address cut into lines at CR, LF, CR LF and LF CR.
    static std::vector<std::string> AddressLines(std::string_view text);

private:
    enum FontUse { Sample, Lettering, Icon, Value, SampleValue, Small, Service, Product, FontCount };
    LogFont fonts_[FontCount];
    const MonoBitmap* placeholder_ = nullptr;
    std::string address_;
    LogFont addressFont_;
    bool hasAddressFont_ = false;
    int lineHeight_ = kDefaultLineHeight;
    bool showAddress_ = true, suppressActivated_ = true, drawActivated_ = false;
    std::string price_ = "0,00 EUR", date_ = "01.01.01", id_ = "1111111111", productInfo_;
};

}  // namespace qvx::stamp
