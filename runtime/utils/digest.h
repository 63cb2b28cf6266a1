#pragma once
// Fingerprints of content: the SHA-256 digest of a byte string as 64
// lower-case hex digits. Used where the same content must be recognised
// again (a file that was imported before), never for passwords
// (utils/password.h salts and stretches those).
#include <string>
#include <string_view>

namespace qvx {

std::string Sha256Hex(std::string_view bytes);

}  // namespace qvx
