// The column assignments of the delimited text importer's mapping page and
// what the importer tells the wizard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtApi/ascii/ascii_import.h"
#include "KtApi/ascii/mapping.h"
#include "KtApi/import/importer.h"

namespace ktapi::test {
namespace {

TEST(AsciiMapping, AFieldIsAssignedToOneColumnOnly)
{
    AsciiMapping mapping;
    mapping.reset(3);
    EXPECT_TRUE(mapping.assign(0, {100, "PersKtoNummer"}));
    EXPECT_FALSE(mapping.assign(2, {100, "PersKtoNummer"})) << "the second attempt changes nothing";
    EXPECT_EQ(mapping.rows()[2].key, 0u);
    EXPECT_FALSE(mapping.assign(3, {101, "PersKtoName1"}));
    mapping.remove(0);
    EXPECT_TRUE(mapping.assign(2, {100, "PersKtoNummer"}));
    const std::vector<AsciiColumnAssignment> columns = mapping.assignments();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].key, 0u);
    EXPECT_EQ(columns[2].key, 100u);
    EXPECT_EQ(columns[2].label, "PersKtoNummer");
}

TEST(AsciiMapping, ALoadedDefinitionFillsTheRowsItHasAndClearsTheOthers)
{
    AsciiMapping mapping;
    mapping.reset(5);
    mapping.assign(4, {7, "Alt"});
    // Saved with column 3 only assigned, for a file of six columns.
    mapping.apply({{0, ""}, {0, ""}, {12, "ArtName1"}, {0, ""}, {0, ""}, {0, ""}});
    for (std::size_t k : {0u, 1u, 3u, 4u}) EXPECT_EQ(mapping.rows()[k].key, 0u) << k;
    EXPECT_EQ(mapping.rows()[2].label, "ArtName1");
    // Saved for six, read for eight: the last two stay unassigned.
    mapping.reset(8);
    mapping.apply({{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}, {6, "f"}});
    EXPECT_EQ(mapping.rows()[5].key, 6u);
    EXPECT_EQ(mapping.rows()[6].key, 0u);
    EXPECT_EQ(mapping.rows()[7].key, 0u);
}

TEST(AsciiMapping, ThePreviewLineFillsTheImportedColumnAndTheColumnCountIsTheWidestLine)
{
    AsciiMapping mapping;
    mapping.reset(AsciiColumnCount({"a;b", "a;\"b;c\";d;e", "x"}, ';', '"'));
    ASSERT_EQ(mapping.rows().size(), 4u);
    mapping.showLine("1;\"Meier; Söhne\"", ';', '"');
    EXPECT_EQ(mapping.rows()[1].imported, "Meier; Söhne");
    EXPECT_EQ(mapping.rows()[3].imported, "");
    mapping.assign(1, {5, "PersKtoName1"});
    EXPECT_EQ(mapping.rowText(1), "2\tMeier; Söhne\tPersKtoName1");
    // Choosing the comma gives other columns and no assignments.
    mapping.reset(AsciiColumnCount({"a,b,c,d,e"}, ',', '"'));
    EXPECT_EQ(mapping.rows().size(), 5u);
    EXPECT_EQ(mapping.rows()[1].key, 0u);
}

TEST(AsciiImporter, OffersTheKindsItHasTargetsFor)
{
    // Wizard tests may register stand-ins under the class name; the walk
    // creates the importer by its name.
    auto importer = std::make_unique<CAsciiImport>();
    EXPECT_EQ(importer->GetName(), "Textdateien (.txt, .asc, ...)");
    EXPECT_EQ(importer->GetPageCount(), 2);
    tagIMPORTOPTIONS c{};
    c.ImpGrundlagen = 1;
    ASSERT_TRUE(importer->GetDefaults(&c));
    EXPECT_EQ(c.ImpGrundlagen, 0);
    for (BYTE flag : {c.ImpKunden, c.ImpLieferanten, c.ImpMitarbeiter, c.ImpAdressen, c.ImpPlz, c.ImpBanken,
                      c.ImpArtikel, c.ImpKontenrahmen, c.ImpExklusiv, c.ImpPfadAktiv})
        EXPECT_EQ(flag, 1);
    EXPECT_EQ(c.ImpTextbausteine, 0);
    EXPECT_EQ(c.ImpAuswahlNoetig, 0);
    EXPECT_FALSE(importer->Import(&c)) << "no pages prepared, no target";
}

}  // namespace
}  // namespace ktapi::test
