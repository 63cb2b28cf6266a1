/*
 * Opens libcrypto.so.3 and binds its functions once, even when several threads call first.
 */
#include "utils/crypto_library.h"

namespace qvx {

CryptoLibrary::CryptoLibrary() : SharedLibrary("libcrypto.so.3") { KONTORA_CRYPTO_FUNCTIONS(KONTORA_SHARED_BIND) }

const CryptoLibrary& Crypto()
{
    static const CryptoLibrary library;
    return library;
}

}  // namespace qvx
