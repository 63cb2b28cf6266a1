// The RTF reader, its plain text and the writer on what it read.
#include <string_view>

#include "fuzz_target.h"
#include "rtf/reader.h"
#include "rtf/rtftext.h"
#include "rtf/writer.h"

namespace qvx::fuzz {

int Rtf(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    RtfDocument doc = readRtf(text);
    // What the reader made must write and read again.
    readRtf(writeRtf(doc));
    rtfToPlain(text);
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::Rtf)
