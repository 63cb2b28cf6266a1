/*
 * Hashes bytes with SHA-256 through the shared crypto library and spells the digest in hex; an
 * empty result means the library reported an error or the digest call failed.
 */
#include "utils/digest.h"

#include <array>

#include "utils/crypto_library.h"

namespace qvx {

std::string Sha256Hex(std::string_view bytes)
{
    const CryptoLibrary& c = Crypto();
    if (!c.error().empty()) return {};
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (c.EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, c.EVP_sha256(), nullptr) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first, so 0x3a becomes "3a".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace qvx
