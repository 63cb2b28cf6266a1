#pragma once
// A portal's key pair for tests: its public half is written where the
// setting "Ticket\SignatureKey" can name it, and it signs Ticket elements as
// the portal does (over the element's text without the signature
// attribute).
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Ticket/text_codec.h"

// The portal's key pair, made for the test; its public half is the pinned key.
class PortalKey {
public:
    explicit PortalKey(const std::filesystem::path& publicPem) : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"))
    {
        FILE* f = std::fopen(publicPem.c_str(), "wb");
        PEM_write_PUBKEY(f, key_);
        std::fclose(f);
    }
    ~PortalKey() { EVP_PKEY_free(key_); }

    std::string sign(const std::string& text) const
    {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key_);
        std::size_t size = 0;
        EVP_DigestSign(ctx, nullptr, &size, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        std::string sig(size, '\0');
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &size,
                       reinterpret_cast<const unsigned char*>(text.data()), text.size());
        EVP_MD_CTX_free(ctx);
        return ticket::Base64Encode(sig);
    }

    // A Ticket element signed over its text without the signature attribute.
    std::string ticket(const std::string& attributes, const std::string& content) const
    {
        const std::string head = "<Ticket version=\"2.0\"" + attributes + " ";
        const std::string tail = ">" + content + "</Ticket>";
        return head + "signature=\"" + sign(head + tail) + "\"" + tail;
    }

private:
    EVP_PKEY* key_;
};
