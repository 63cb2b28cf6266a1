/*
 * Decodes bytes of a given code page to UTF-8 and tests whether bytes already form UTF-8. A font's
 * character set number first becomes a page number, and decodeCodePage then takes page 1252
 * straight to the project's own table and tries iconv for the others. An unknown page ends up at
 * the 1252 table too, so the caller gets text in either case.
 */
#include "rtf/codepages.h"

#include <iconv.h>

#include <cerrno>
#include <string>

#include "utils/codepage.h"
#include "utils/strings.h"

namespace qvx {

std::string validUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t len = utf8Decode(text, i, cp);
        if (len == 0) {
            // Only this one byte is converted, so a valid sequence that starts at the next byte is
            // still recognised.
            out += cp1252ToUtf8(text.substr(i, 1));
            len = 1;
        } else {
            out.append(text, i, len);
        }
        i += len;
    }
    return out;
}

bool isNonAsciiUtf8(std::string_view bytes)
{
    bool nonAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        std::size_t len = utf8Decode(bytes, i, cp);
        if (len == 0) return false;
        nonAscii = nonAscii || len > 1;
        i += len;
    }
    return nonAscii;
}

int codePageOfCharset(int charset, int ansiCodePage)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return ansiCodePage;
    }
}

namespace {

std::string iconvName(int codePage)
{
    return codePage == 10000 ? "MACINTOSH" : "CP" + std::to_string(codePage);
}

// Appends the decoded bytes to out; false when iconv does not know the page.
bool decodeWithIconv(std::string_view bytes, int codePage, std::string& out)
{
    // A failed open returns before out is touched, which lets the caller fall back to another
    // decoder.
    iconv_t cd = iconv_open("UTF-8", iconvName(codePage).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string in(bytes);
    char* src = in.data();
    std::size_t srcLeft = in.size();
    char buf[1024];
    while (srcLeft > 0) {
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (rc != static_cast<std::size_t>(-1)) continue;
        // E2BIG only says that buf is full; src and srcLeft have already advanced, so the next
        // round goes on with an empty buffer.
        if (errno == E2BIG) continue;
        // EILSEQ or an incomplete sequence at the end: one replacement
        // character for the offending byte, then go on after it.
        appendUtf8(out, 0xFFFD);
        ++src;
        --srcLeft;
        // Puts the converter back into its initial state, so the skipped byte does not affect what
        // follows.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return true;
}

}  // namespace

std::string decodeCodePage(std::string_view bytes, int codePage)
{
    if (codePage != 1252) {
        std::string out;
        if (decodeWithIconv(bytes, codePage, out)) return out;
    }
    return cp1252ToUtf8(bytes);
}

int cp1252Byte(char32_t cp)
{
    // These ranges have the same numbers in Windows-1252 and Unicode. Characters such as U+20AC,
    // which is byte 0x80, need the table.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    std::string utf8;
    appendUtf8(utf8, cp);
    bool ok = false;
    std::string b = utf8ToCp1252(utf8, &ok);
    return ok && b.size() == 1 ? static_cast<unsigned char>(b[0]) : -1;
}

}  // namespace qvx
