/*
 * Checks that a stored password form verifies its exact password and nothing else, that hashing
 * the same password twice gives different forms, and that damaged or foreign stored text is
 * refused.
 */
#include "utils/password.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Password, StoredFormMatchesOnlyItsPassword) {
    const std::string stored = qvx::HashPassword("Geheim 1");
    ASSERT_FALSE(stored.empty());
    // Strictly less, so a buffer of that size also has room for a terminator.
    EXPECT_LT(stored.size(), qvx::kPasswordHashSize);
    EXPECT_EQ(stored.find("Geheim"), std::string::npos);
    EXPECT_TRUE(qvx::VerifyPassword("Geheim 1", stored));
    // Exact: letter case and trailing blanks count.
    for (const char* other : {"geheim 1", "Geheim 1 ", "Geheim", ""}) {
        EXPECT_FALSE(qvx::VerifyPassword(other, stored)) << other;
    }
}

TEST(Password, EachStoredFormHasItsOwnSaltAndTheEmptyPasswordWorks) {
    const std::string first = qvx::HashPassword("");
    const std::string second = qvx::HashPassword("");
    EXPECT_NE(first, second);
    EXPECT_TRUE(qvx::VerifyPassword("", first));
    EXPECT_TRUE(qvx::VerifyPassword("", second));
}

TEST(Password, DamagedOrForeignStoredTextsMatchNothing) {
    const std::string good = qvx::HashPassword("x");
    std::string flipped = good;
    // Picks a letter that differs from the present one, so the text is changed whatever the hash
    // ends in.
    flipped.back() = flipped.back() == 'A' ? 'B' : 'A';
    // The prefix "$pbkdf2-sha256$" takes 15 characters, so a search from 16 finds the dollar sign
    // that ends the iteration count. The rows below can then put another count or prefix before an
    // intact salt and hash.
    const std::string rest = good.substr(good.find('$', 16));
    for (const std::string& stored :
         {std::string(), std::string("x"), std::string("QVX"), flipped, good.substr(0, good.size() - 3),
          "$pbkdf2-sha256$1" + rest, "$pbkdf2-sha256$999999999" + rest, "$pbkdf2-sha256$12x" + rest,
          "$pbkdf2-sha1$120000" + rest, good + "$"}) {
        EXPECT_FALSE(qvx::VerifyPassword("x", stored)) << stored;
    }
}

}  // namespace
