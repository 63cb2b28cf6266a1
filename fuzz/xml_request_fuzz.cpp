// The event parser of the XML requests of the HTML pages: any bytes end in
// an answer, never in a crash or a recursion without bound.
#include "KtUtils/xml_parser.h"
#include "fuzz_target.h"

namespace qvx::fuzz {

int XmlRequest(const std::uint8_t* data, std::size_t size)
{
    std::size_t events = 0;
    ktutils::XmlEventParser parser([&events](ktutils::XmlEvent, const ktutils::XmlEventData&) { ++events; });
    parser.parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::XmlRequest)
