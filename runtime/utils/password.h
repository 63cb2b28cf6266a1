#pragma once
// The stored form of a participant's password: a salted, slow hash
// (PBKDF2-HMAC-SHA256), never the password itself, so that neither the
// database nor a print of it gives the password away.
//
// Stored text: "$pbkdf2-sha256$<iterations>$<salt>$<hash>", salt and hash in
// base64 without padding; it fits kPasswordHashSize bytes with its zero.
#include <cstddef>
#include <string>
#include <string_view>

namespace qvx {

inline constexpr std::size_t kPasswordHashSize = 100;

// The stored form of password with a fresh random salt; empty only when the
// system gives no random bytes.
std::string HashPassword(std::string_view password);

// True when stored is the stored form of password. Every other text (empty,
// damaged, of another scheme) matches no password. Compares in constant time.
bool VerifyPassword(std::string_view password, std::string_view stored);

}  // namespace qvx
