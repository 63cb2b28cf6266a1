/*
 * Turns a password into a self-describing text and checks a password against such a text. Hashing
 * draws a random salt, stretches the password with it and writes scheme, round count, salt and
 * hash into one string. Checking takes that string apart, repeats the derivation with the salt and
 * rounds found there and compares the results. Both directions share the derivation and the base64
 * helpers, so a change to either helper affects texts already stored.
 */
#include "utils/password.h"

#include <array>
#include <charconv>
#include <optional>
#include <vector>

#include "utils/crypto_library.h"

namespace qvx {
namespace {

constexpr std::string_view kScheme = "$pbkdf2-sha256$";
// Slow enough to make guessing costly, quick enough for a login (~50 ms).
constexpr int kIterations = 120000;
// Stored texts with fewer rounds are refused; more are accepted up to a bound
// so that a damaged row cannot stall a login.
constexpr int kMinIterations = 10000;
constexpr int kMaxIterations = 10000000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

// Encodes without the trailing "=" signs. The buffer has one byte more than the characters because
// EVP_EncodeBlock ends its output with a zero. For the 16-byte salt that is 24 characters, cut to
// 22; the 32-byte hash gives 44, cut to 43.
std::string Base64(const unsigned char* data, std::size_t size) {
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    const int n = Crypto().EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<std::size_t>(n));
    while (!out.empty() && out.back() == '=') out.pop_back();
    return out;
}

// Restores the padding that Base64 cut off, then takes the bytes it stands for off the count: 22
// characters become 24, decode to 18 bytes and are cut to 16.
std::optional<std::vector<unsigned char>> FromBase64(std::string_view text, std::size_t expected) {
    std::string padded(text);
    while (padded.size() % 4 != 0) padded.push_back('=');
    std::vector<unsigned char> out(3 * padded.size() / 4 + 1);
    const int n = Crypto().EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(padded.data()),
                                           static_cast<int>(padded.size()));
    // A length that needs three "=" signs cannot come from an encoder.
    if (n < 0 || padded.size() - text.size() > 2) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<std::size_t>(n) - (padded.size() - text.size()));
    // Encoding the bytes again admits just one spelling for each value; stray blanks or unused
    // bits set in the last character are refused.
    if (out.size() != expected || Base64(out.data(), out.size()) != text) return std::nullopt;
    return out;
}

bool Derive(std::string_view password, const unsigned char* salt, int iterations,
            std::array<unsigned char, kHashBytes>& hash) {
    const CryptoLibrary& c = Crypto();
    return c.PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, kSaltBytes, iterations,
                               c.EVP_sha256(), static_cast<int>(hash.size()), hash.data()) == 1;
}

}  // namespace

// An empty result means failure (library not usable, no random bytes or derivation failed) and
// must not be stored as a hash; VerifyPassword matches it with nothing.
std::string HashPassword(std::string_view password) {
    std::array<unsigned char, kSaltBytes> salt{};
    std::array<unsigned char, kHashBytes> hash{};
    if (!Crypto().error().empty()) return {};
    if (Crypto().RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return {};
    if (!Derive(password, salt.data(), kIterations, hash)) return {};
    return std::string(kScheme) + std::to_string(kIterations) + "$" + Base64(salt.data(), salt.size()) + "$" +
           Base64(hash.data(), hash.size());
}

bool VerifyPassword(std::string_view password, std::string_view stored) {
    if (!stored.starts_with(kScheme) || !Crypto().error().empty()) return false;
    stored.remove_prefix(kScheme.size());
    const std::size_t a = stored.find('$');
    const std::size_t b = a == std::string_view::npos ? a : stored.find('$', a + 1);
    if (b == std::string_view::npos) return false;
    int iterations = 0;
    // The whole field up to the "$" must be a number, so "120000x" or an empty field is refused.
    // The rounds come from the stored text, which keeps older rows valid when kIterations changes.
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + a, iterations);
    if (error != std::errc() || end != stored.data() + a || iterations < kMinIterations ||
        iterations > kMaxIterations) {
        return false;
    }
    const auto salt = FromBase64(stored.substr(a + 1, b - a - 1), kSaltBytes);
    const auto expected = FromBase64(stored.substr(b + 1), kHashBytes);
    std::array<unsigned char, kHashBytes> hash{};
    if (!salt || !expected || !Derive(password, salt->data(), iterations, hash)) return false;
    return Crypto().CRYPTO_memcmp(hash.data(), expected->data(), kHashBytes) == 0;
}

}  // namespace qvx
