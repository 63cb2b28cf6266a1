/*
 * Draws a 24-bit BMP file from a source block. One pass over the block gathers the colours and the
 * rows, and a second one turns each character of a row into three bytes, so colour lines may also
 * stand after the rows that use them. The first row sets the width for the others. An error in the
 * rows ends the work with an empty result, while a bad colour line is reported and skipped.
 */
#include "res/bitmap.h"

#include <map>
#include <string>

#include "res/bytes.h"

namespace qvx {

namespace {

constexpr std::size_t kMaxSide = 256;

// The colour of a "colour" line as 0xRRGGBB; -1 when it is none.
long colourOf(const Node& n, Diagnostics& diag)
{
    if (n.args.size() != 2 || n.args[0].text.size() != 1) {
        diag.error(n, "\"colour\" needs one character and its colour rrggbb");
        return -1;
    }
    const std::string& hex = n.args[1].text;
    std::size_t used = 0;
    long value = -1;
    try {
        value = hex.size() == 6 ? std::stol(hex, &used, 16) : -1;
    } catch (const std::exception&) {
        value = -1;
    }
    // stol stops at the first character that is no digit: "12345g" leaves used at 5. Another
    // length than six leaves it at 0, and "-12345" is caught by its negative value.
    if (used != 6 || value < 0) {
        diag.error(n, "\"" + hex + "\" is no colour rrggbb");
        return -1;
    }
    return value;
}

}  // namespace

std::vector<std::uint8_t> CompileBitmap(const Block& b, Diagnostics& diag)
{
    std::map<char, long> colours;
    std::vector<const Node*> rows;
    for (const Node& n : b.children) {
        if (n.kind == "colour") {
            const long c = colourOf(n, diag);
            // A second line for the same character replaces its colour.
            if (c >= 0) colours[n.args[0].text[0]] = c;
        } else if (n.kind == "row") {
            rows.push_back(&n);
        } else {
            diag.error(n, "unknown bitmap line \"" + n.kind + "\"");
        }
    }
    if (rows.empty()) {
        diag.error(b, "\"bitmap\" needs at least one \"row\"");
        return {};
    }
    const std::string first = ArgText(*rows.front(), 0, diag);
    const std::size_t width = first.size(), height = rows.size();
    if (width == 0 || width > kMaxSide || height > kMaxSide) {
        diag.error(b, "a bitmap is 1 to 256 points wide and high");
        return {};
    }
    // Rows of 3 bytes a point, padded to 4 bytes, from the bottom up.
    const std::size_t stride = (width * 3 + 3) / 4 * 4;
    // Filled with zeros, so the padding needs no writing: 5 points take 15 bytes in a stride of
    // 16.
    std::vector<std::uint8_t> pixels(stride * height, 0);
    for (std::size_t y = 0; y < height; ++y) {
        const Node& n = *rows[y];
        const std::string text = ArgText(n, 0, diag);
        if (text.size() != width) {
            diag.error(n, "every row of a bitmap is " + std::to_string(width) + " points wide");
            return {};
        }
        // With 3 rows, row 0 starts at 2 * stride and row 2 at 0.
        std::uint8_t* out = &pixels[(height - 1 - y) * stride];
        for (char point : text) {
            // The bytes go out blue, green, red: 102030 becomes 30 20 10.
            const auto c = colours.find(point);
            if (c == colours.end()) {
                diag.error(n, std::string("no colour for \"") + point + "\"");
                return {};
            }
            *out++ = static_cast<std::uint8_t>(c->second & 0xFF);
            *out++ = static_cast<std::uint8_t>((c->second >> 8) & 0xFF);
            *out++ = static_cast<std::uint8_t>((c->second >> 16) & 0xFF);
        }
    }
    constexpr std::uint32_t kHeaders = 14 + 40;
    ByteWriter w;
    w.u8('B');
    w.u8('M');
    // The size of the whole file: one point has a stride of 4 and gives 54 + 4 = 58.
    w.u32(static_cast<std::uint32_t>(kHeaders + pixels.size()));
    w.u32(0);
    w.u32(kHeaders);
    w.u32(40);
    w.u32(static_cast<std::uint32_t>(width));
    w.u32(static_cast<std::uint32_t>(height));
    w.u16(1);   // planes
    w.u16(24);  // bits a point
    w.u32(0);   // not compressed
    w.u32(static_cast<std::uint32_t>(pixels.size()));
    // The unit is points per metre.
    w.u32(2835);  // 72 points an inch
    w.u32(2835);
    w.u32(0);
    w.u32(0);
    for (std::uint8_t byte : pixels) w.u8(byte);
    return w.take();
}

}  // namespace qvx
