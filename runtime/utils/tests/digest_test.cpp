// Content fingerprints against the published SHA-256 test vectors.
#include "utils/digest.h"

#include <gtest/gtest.h>

#include <string>

TEST(Sha256Hex, PublishedVectors)
{
    EXPECT_EQ(qvx::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(qvx::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Bytes after a zero count.
    EXPECT_NE(qvx::Sha256Hex(std::string("a\0b", 3)), qvx::Sha256Hex("a"));
}
