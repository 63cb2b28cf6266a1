/*
 * Both directions pass through RtfDocument: RTF is parsed and flattened with "\r\n", plain text is
 * built into paragraphs and written out. The exported functions answer null before a string_view
 * is made of it and copy the result with StringNew, as the std::string is a temporary.
 */
#include "rtf/rtftext.h"

#include "rtf/memo.h"
#include "rtf/reader.h"
#include "rtf/writer.h"
#include "utils/strings.h"

namespace qvx {

std::string rtfToPlain(std::string_view rtf)
{
    if (!isRtf(rtf)) return std::string(rtf);
    return readRtf(rtf).plainText("\r\n");
}

std::string plainToRtf(std::string_view text, const RtfCharFormat& format)
{
    return writeRtf(RtfDocument::fromPlainText(text, format));
}

}  // namespace qvx

char* RtfToAnsi(const char* rtf)
{
    if (rtf == nullptr) return nullptr;
    return StringNew(qvx::rtfToPlain(rtf).c_str());
}

char* AnsiToRtf(const char* text, const qvx::LogFont* font)
{
    if (text == nullptr) return nullptr;
    qvx::RtfCharFormat format = font ? qvx::charFormatOfLogFont(*font) : qvx::memoDefaultFormat();
    return StringNew(qvx::plainToRtf(text, format).c_str());
}

BOOL IsRTFEmpty(HWND, const char* rtf)
{
    return rtf == nullptr || qvx::rtfToPlain(rtf).empty() ? TRUE : FALSE;
}
