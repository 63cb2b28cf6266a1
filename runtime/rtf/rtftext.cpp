#include "rtf/rtftext.h"

#include "rtf/memo.h"
#include "rtf/reader.h"
#include "rtf/writer.h"

std::string RtfToAnsi(std::string_view rtf)
{
    if (!qvx::isRtf(rtf)) return std::string(rtf);
    return qvx::readRtf(rtf).plainText("\r\n");
}

std::string AnsiToRtf(std::string_view text, const qvx::LogFont* font)
{
    qvx::RtfCharFormat format = font ? qvx::charFormatOfLogFont(*font) : qvx::memoDefaultFormat();
    return qvx::writeRtf(qvx::RtfDocument::fromPlainText(text, format));
}

BOOL IsRTFEmpty(HWND, const char* rtf)
{
    return rtf == nullptr || RtfToAnsi(rtf).empty() ? TRUE : FALSE;
}
