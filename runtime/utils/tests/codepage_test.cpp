#include <gtest/gtest.h>

#include "utils/codepage.h"

using namespace qvx;

TEST(Codepage, UmlautsAndEuroRoundTrip)
{
    const std::string text = "äöüß€ÄÖÜ „Zitat“ – Preis";
    bool ok = false;
    std::string bytes = utf8ToCp1252(text, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bytes.substr(0, 5), std::string("\xE4\xF6\xFC\xDF\x80"));
    EXPECT_EQ(cp1252ToUtf8(bytes), text);
}

TEST(Codepage, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Codepage, UnmappableCharacterIsReported)
{
    bool ok = true;
    EXPECT_EQ(utf8ToCp1252("a\xE2\x82\xBD" "b", &ok), "a?b");  // rouble sign
    EXPECT_FALSE(ok);
}

// ASCII is copied by runs, many bytes at a time: a character at any place
// of a long text, across those steps, is converted where it stands.
TEST(Codepage, ACharacterAnywhereInALongTextStaysInItsPlace)
{
    for (std::size_t at = 0; at <= 70; ++at) {
        const std::string ascii(70, 'a');
        const std::string text = ascii.substr(0, at) + "ü" + ascii.substr(at);
        EXPECT_EQ(utf8ToCp1252(text), ascii.substr(0, at) + "\xFC" + ascii.substr(at)) << at;
    }
}
