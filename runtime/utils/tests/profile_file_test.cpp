// Settings files in the Windows profile layout, as outside programs write them.
#include <gtest/gtest.h>

#include "utils/profile_file.h"

namespace {

using qvx::ProfileFile;

TEST(ProfileFile, ReadsAsTheProfileFunctionsDo)
{
    const ProfileFile ini = ProfileFile::parse(
        "; Kommentar\r\nlose=vor jedem Abschnitt\r\n[Autorun]\r\n  Title =  \"Kontora CD\"  \r\nTitle=zweiter\r\n"
        "HeightPage=140px\r\nLeer=\r\n[ pageroot ]\r\nItem1=Setup\r\n;Item2=aus\r\n[Umlaute]\r\nText=Gr\xF6\xDF\x65\r\n");
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"AUTORUN", "title", "Kontora CD"},  // case, blanks, quotes; the first of two counts
        {"Autorun", "Leer", ""},
        {"PageRoot", "Item1", "Setup"},
        {"PageRoot", "Item2", std::nullopt},  // a comment
        {"Autorun", "lose", std::nullopt},    // before any section
        {"Umlaute", "Text", "Größe"},         // a file that is not UTF-8 is Windows-1252
        {"Fehlt", "Text", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ini.get(c.section, c.key), c.value) << c.section << "/" << c.key;
    EXPECT_EQ(ini.getInt("Autorun", "HeightPage", 70), 140);
    EXPECT_EQ(ini.getInt("Autorun", "Title", 70), 70);
    EXPECT_EQ(ini.getInt("Autorun", "Fehlt", -1), -1);
    EXPECT_TRUE(ini.hasSection("pageROOT"));
    EXPECT_FALSE(ProfileFile::load("/nicht/da/Autorun.ini"));
}

}  // namespace
