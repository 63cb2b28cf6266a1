/*
 * Converts bytes to text forms and back, and brings received documents into UTF-8. The functions
 * keep no state between calls; each result is a new string built from the view passed in. The
 * decoders report malformed input with nullopt, which differs from an empty result, while Md5Hex
 * reports failure with an empty string.
 */
#include "Ticket/text_codec.h"

#include <algorithm>
#include <array>

#include "utils/codepage.h"
#include "utils/crypto_library.h"
#include "utils/strings.h"

namespace ticket {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The position in the alphabet is the digit's value, so 'A' gives 0 and '/' gives 63. '=' is not
// in the alphabet and gives -1, which makes padding in the middle of a text an error.
int base64Value(char c)
{
    for (int i = 0; i < 64; ++i)
        if (kBase64[i] == c) return i;
    return -1;
}

void appendHex(std::string& out, unsigned char byte)
{
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
}

}  // namespace

std::string FormEncode(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // Through unsigned char, bytes from 0x80 up stay positive, so appendHex gets table indexes
        // from 0 to 15: the UTF-8 bytes of "é" become "%C3%A9".
        const auto b = static_cast<unsigned char>(c);
        const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '*';
        if (plain) {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            appendHex(out, b);
        }
    }
    return out;
}

std::string HexEncode(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) appendHex(out, static_cast<unsigned char>(c));
    return out;
}

std::optional<std::string> HexDecode(std::string_view text)
{
    if (text.size() % 2) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = hexValue(text[i]);
        const int lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

std::string Base64Encode(std::string_view bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned v = 0;
        // Missing bytes of the last group count as zero; n input bytes then give n + 1 digits and
        // the rest is '='. "M" (0x4D) makes v 0x4D0000, the digits 19 and 16, and so "TQ==".
        for (std::size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kBase64[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text)
{
    std::string clean;
    for (char c : text)
        if (!(c == ' ' || (c >= 7 && c <= 13))) clean += c;
    while (!clean.empty() && clean.back() == '=') clean.pop_back();
    // One digit left over carries 6 bits, too few for a byte. Two or three left over give one or
    // two bytes, so missing padding is accepted.
    if (clean.size() % 4 == 1) return std::nullopt;
    std::string out;
    unsigned v = 0;
    int bits = 0;
    for (char c : clean) {
        const int d = base64Value(c);
        if (d < 0) return std::nullopt;
        // At most 6 bits wait from earlier digits, so the mask drops only bits already written
        // out.
        v = (v << 6 | static_cast<unsigned>(d)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((v >> bits) & 0xFF);
        }
    }
    return out;
}

std::string Md5Hex(std::string_view bytes)
{
    const qvx::CryptoLibrary& c = qvx::Crypto();
    if (!c.error().empty()) return {};
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (!c.EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, c.EVP_md5(), nullptr)) return {};
    std::string out;
    for (unsigned i = 0; i < size; ++i) {
        out += "0123456789abcdef"[digest[i] >> 4];
        out += "0123456789abcdef"[digest[i] & 0xF];
    }
    return out;
}

namespace {

bool containsNoCase(std::string_view text, std::string_view what)
{
    for (std::size_t i = 0; i + what.size() <= text.size(); ++i)
        if (EqualsNoCase(text.substr(i, what.size()), what)) return true;
    return false;
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) { return qvx::compareNoCase(a, b) == 0; }

std::string DecodeDocument(std::string_view bytes)
{
    if (bytes.empty() || bytes[0] != '<') return std::string(bytes);
    if (qvx::startsWithNoCase(bytes, "<?xml")) {
        // Cuts out what lies between "<?xml" and the first '>': with '>' at 30 that is 25 bytes
        // from offset 5. Without any '>' the count stays huge and substr takes the rest. The cut
        // keeps an "8859" further down in the document from deciding the encoding.
        const std::string_view decl = bytes.substr(5, bytes.find('>') - std::min(bytes.find('>'), std::size_t{5}));
        if (containsNoCase(decl, "8859") || containsNoCase(decl, "1252")) return qvx::cp1252ToUtf8(bytes);
    }
    return qvx::invalidUtf8At(bytes) == std::string_view::npos ? std::string(bytes) : qvx::cp1252ToUtf8(bytes);
}

}  // namespace ticket
