#pragma once
// libcrypto, opened at the first hash, password or signature check instead of
// at every start of the suite. Callers test error() first and fail as they
// fail for an error of libcrypto itself (empty result or false).
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include "utils/shared_library.h"

// Only real exported functions: several names in the headers are macros over
// others (EVP_PKEY_base_id, EVP_MD_CTX_create, ...).
#define KONTORA_CRYPTO_FUNCTIONS(X) \
    X(CRYPTO_memcmp)                \
    X(ERR_error_string_n)           \
    X(ERR_get_error)                \
    X(EVP_DecodeBlock)              \
    X(EVP_Digest)                   \
    X(EVP_DigestVerify)             \
    X(EVP_DigestVerifyInit)         \
    X(EVP_EncodeBlock)              \
    X(EVP_MD_CTX_free)              \
    X(EVP_MD_CTX_new)               \
    X(EVP_PKEY_free)                \
    X(EVP_PKEY_get_base_id)         \
    X(EVP_md5)                      \
    X(EVP_sha256)                   \
    X(PEM_read_PUBKEY)              \
    X(PKCS5_PBKDF2_HMAC)            \
    X(RAND_bytes)

namespace qvx {

struct CryptoLibrary : SharedLibrary {
    KONTORA_CRYPTO_FUNCTIONS(KONTORA_SHARED_MEMBER)
    CryptoLibrary();
};

// The process's one libcrypto, opened on the first call.
const CryptoLibrary& Crypto();

}  // namespace qvx
