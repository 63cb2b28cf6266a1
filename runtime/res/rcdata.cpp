/*
 * Compiles the value lines of a raw data block into bytes, in source order and with no padding or
 * lengths between them. The kind of a line decides how each of its arguments is written; mistakes
 * go to diag and compiling goes on.
 */
#include "res/rcdata.h"

#include "res/bytes.h"

namespace qvx {

namespace {

// The value of a hex digit in either case, or -1 for any other character, which the caller tests
// before it computes the byte.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<std::uint8_t> CompileRcData(const Block& b, Diagnostics& diag)
{
    ByteWriter w;
    for (const Node& n : b.children) {
        if (n.args.empty()) diag.error(n, "\"" + n.kind + "\" needs a value");
        for (std::size_t i = 0; i < n.args.size(); ++i) {
            if (n.kind == "u8") w.u8(static_cast<std::uint8_t>(ArgInt(n, i, 0, 0xFF, diag)));
            else if (n.kind == "u16") w.u16(static_cast<std::uint16_t>(ArgInt(n, i, 0, 0xFFFF, diag)));
            else if (n.kind == "u32") w.u32(static_cast<std::uint32_t>(ArgInt(n, i, 0, 0xFFFFFFFFLL, diag)));
            else if (n.kind == "text") w.bytes(ToCp1252(n, n.args[i].text, diag));
            else if (n.kind == "cstr") w.cstr(ToCp1252(n, n.args[i].text, diag));
            else if (n.kind == "bytes") {
                const std::string& h = n.args[i].text;
                // The size is tested first, so h[0] and h[1] exist. "52" gives 5 * 16 + 2 = 82.
                if (h.size() != 2 || hexDigit(h[0]) < 0 || hexDigit(h[1]) < 0) {
                    diag.error(n, "\"" + h + "\" is no pair of hex digits");
                    continue;
                }
                w.u8(static_cast<std::uint8_t>(hexDigit(h[0]) * 16 + hexDigit(h[1])));
            } else {
                diag.error(n, "unknown data line \"" + n.kind + "\"");
                // The kind is the same for every argument, so one report for the line is enough.
                break;
            }
        }
    }
    return w.take();
}

}  // namespace qvx
