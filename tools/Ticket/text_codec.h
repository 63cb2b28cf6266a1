#pragma once
// Encodings of the online-services client: texts (UTF-8 in memory, as
// everywhere in the suite) into URLs, XML, hex and Base64 form and back, the
// MD5 digest, and the character-set rule for documents the portal sends.
#include <optional>
#include <string>
#include <string_view>

namespace ticket {

// Form encoding of URL parts: letters, digits and "-_.*" stay, a blank
// becomes "+", every other byte "%XX" with upper-case hex digits.
std::string FormEncode(std::string_view text);

// Each byte as two upper-case hex digits.
std::string HexEncode(std::string_view bytes);
// The bytes of a hex text (digits of either case); nothing for an odd
// count of digits or a pair that is no hex number.
std::optional<std::string> HexDecode(std::string_view text);

// Standard Base64 with "=" padding and no line breaks.
std::string Base64Encode(std::string_view bytes);
// Control characters 7 to 13 and blanks are dropped first; nothing when the
// rest is no Base64 text.
std::optional<std::string> Base64Decode(std::string_view text);

// Equal without regard to letter case (the run time's folding).
bool EqualsNoCase(std::string_view a, std::string_view b);

// The MD5 digest of bytes as 32 lower-case hex digits.
std::string Md5Hex(std::string_view bytes);

// The text of a document received or loaded, in UTF-8. A document that
// does not begin with "<" is taken unchanged; an XML declaration naming an
// ISO-8859 or Windows-1252 encoding marks Windows-1252 bytes; any other
// document is UTF-8, and one that is not valid UTF-8 is read as
// Windows-1252 so that no byte is lost.
std::string DecodeDocument(std::string_view bytes);

}  // namespace ticket
