// Reading delimited text: splitting a line into columns, the preview row,
// the import definition file, the reading of the file's lines and the
// conversion of a column into its field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "KtApi/ascii/ascii_line.h"
#include "KtApi/ascii/ascii_reader.h"
#include "KtApi/ascii/field_map.h"
#include "KtApi/ascii/import_definition.h"
#include "KtApi/module_instance.h"
#include "KtMain1/tests/master_data_test.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktapi::test {
namespace {

using Columns = std::vector<std::pair<std::size_t, std::string>>;

// Follows delimited text from file to record: lines are read, a line is split into columns, a
// column's key is mapped to a field and its text converted into the field's type. The line tests
// work on strings alone, AsciiFiles gives each test a folder of its own, and AsciiFields uses
// article line records. Split() collects what SplitAsciiLine hands to its callback, with the
// columns delivered before a fault, and reports success through ok, which must not be null.
Columns Split(std::string line, char separator, char qualifier, std::size_t max, bool* ok)
{
    // Each text is copied into the list, because a view need not stay valid after the callback.
    Columns columns;
    *ok = SplitAsciiLine(line, separator, qualifier, max,
                         [&](std::size_t k, std::string_view text) { columns.emplace_back(k, std::string(text)); });
    return columns;
}

TEST(AsciiLine, SplitsColumnsAsTheQualifierAndSeparatorSay)
{
    // An empty column in the middle is delivered, an empty last one is not: a;;c gives three
    // columns, a;b; gives two. A qualifier counts only at the start of a column, and 0 switches it
    // off. Text after a closing qualifier is a fault, but columns before it have been delivered by
    // then, as in 1;"abc"x. Reaching max ends the split with success.
    struct Case {
        const char* line;
        char separator, qualifier;
        std::size_t max;
        Columns columns;
        bool ok;
    } cases[] = {
        {R"("a;b";12;"x""y")", ';', '"', 10, {{0, "a;b"}, {1, "12"}, {2, "x\"y"}}, true},
        {R"("abc"x;1)", ';', '"', 10, {}, false},
        {R"(1;"abc"x)", ';', '"', 10, {{0, "1"}}, false},
        {R"("a" ;b)", ';', '"', 10, {}, false},
        {"a;b;c;d", ';', '"', 2, {{0, "a"}, {1, "b"}}, true},
        {"a;;c", ';', '"', 10, {{0, "a"}, {1, ""}, {2, "c"}}, true},
        {"a;b;", ';', '"', 10, {{0, "a"}, {1, "b"}}, true},
        {R"(x;"")", ';', '"', 10, {{0, "x"}}, true},
        {R"("a;b)", ';', 0, 10, {{0, "\"a"}, {1, "b"}}, true},
        {R"(ab"c;d)", ';', '"', 10, {{0, "ab\"c"}, {1, "d"}}, true},
        {R"(x,"y,z")", ',', '"', 10, {{0, "x"}, {1, "y,z"}}, true},
        {"'it''s';2", ';', '\'', 10, {{0, "it's"}, {1, "2"}}, true},
        {"a\tb\t\tc", '\t', '"', 10, {{0, "a"}, {1, "b"}, {2, ""}, {3, "c"}}, true},
    };
    for (const Case& c : cases) {
        bool ok = false;
        // This call also sets ok, so it has to come before the check of ok.
        EXPECT_EQ(Split(c.line, c.separator, c.qualifier, c.max, &ok), c.columns) << c.line;
        EXPECT_EQ(ok, c.ok) << c.line;
    }
}

TEST(AsciiLine, PreviewShowsColumnsWithTabsAndCountsThem)
{
    // A tab inside a column turns into a blank, as tabs separate the columns of the row. The count
    // includes an empty last column: a;b; shows two texts but counts 3. A faulty line shows no
    // text and is still counted.
    struct Case {
        const char* line;
        std::string text;
        std::size_t columns;
        bool faulty;
    } cases[] = {
        {R"("a;b";1;"x""y")", "a;b\t1\tx\"y", 3, false},
        {"\"a\tb\";c", "a b\tc", 2, false},
        {"a;b;", "a\tb", 3, false},
        {R"("a"b;c)", "", 2, true},
    };
    for (const Case& c : cases) {
        const AsciiPreviewRow row = AsciiPreview(c.line, ';', '"');
        EXPECT_EQ(row.text, c.text) << c.line;
        EXPECT_EQ(row.columns, c.columns) << c.line;
        EXPECT_EQ(row.faulty, c.faulty) << c.line;
    }
    // A row's text ends after 1000 characters; the 500 beyond are dropped.
    EXPECT_EQ(AsciiPreview(std::string(1500, 'x'), ';', '"').text.size(), 1000u);
}

// White space goes at both ends, vertical tab and form feed included, while the blank between a
// and b stays.
TEST(AsciiLine, TrimsTheWhiteSpaceSet) { EXPECT_EQ(TrimWhite(" \t\v\f a b \r\n"), "a b"); }

class AsciiFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder can be set through the environment; without the variable getenv gives null
        // and /tmp is used.
        const char* tmp = std::getenv("KONTORA_TEST_TMP");
        // The test's name is part of the path, so tests of this class do not meet each other's
        // files.
        folder_ = std::filesystem::path(tmp ? tmp : "/tmp") / "ascii_import" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files of an earlier run are removed first. A folder that does not exist yet is no error
        // here.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Builds the 80 bytes a definition file holds for one column: the identifier at 0, the column
    // number at 4, the key at 8 and the label at 28, with zeros elsewhere. The identifier needs
    // three letters, as its closing zero is copied as the fourth byte.
    static std::string record(const char* id, std::uint32_t column, std::uint32_t key, const std::string& label)
    {
        std::string r(80, '\0');
        r.replace(0, 4, std::string(id, 4));
        for (int i = 0; i < 4; ++i) {
            // Lowest byte first on any machine: the key 0x2801 becomes 01 28 00 00.
            r[4 + i] = static_cast<char>((column >> (8 * i)) & 0xFF);
            r[8 + i] = static_cast<char>((key >> (8 * i)) & 0xFF);
        }
        // The label has 52 bytes up to the end of the record; a longer one would make the string
        // grow beyond 80.
        r.replace(28, label.size(), label);
        return r;
    }
    std::filesystem::path folder_;
};

TEST_F(AsciiFiles, DefinitionFileRoundTripsAndHoldsEightyBytesPerColumn)
{
    const std::string path = (folder_ / "kunden.Def").string();
    // Covers a column without a field, a plain field, the second element of a vector, whose key is
    // the vector's plus 1, and a label too long for its place.
    const std::vector<AsciiColumnAssignment> written = {
        {0, ""}, {0x2801, "PersKtoNummer"}, {0x3A0B + 1, "ArtVkPreis[2]"}, {7, std::string(60, 'L')}};
    ASSERT_TRUE(WriteImportDefinition(path, written));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Unassigned columns get a record too, otherwise later columns would move to other places when
    // read.
    ASSERT_EQ(bytes.size(), 4 * 80u);
    // Column numbers start at 100, so the second column is stored as 101.
    EXPECT_EQ(bytes.substr(80, 80), record("IM2", 101, 0x2801, "PersKtoNummer"));
    EXPECT_EQ(bytes.substr(0, 80), record("IM2", 100, 0, ""));

    std::vector<AsciiColumnAssignment> read;
    ASSERT_TRUE(ReadImportDefinition(path, read));
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[1].key, 0x2801u);
    EXPECT_EQ(read[2].label, "ArtVkPreis[2]");
    // 60 letters come back as 51: the label's 52 bytes, from 28 to 80, include the closing zero.
    EXPECT_EQ(read[3].label, std::string(51, 'L'));
    EXPECT_EQ(read[0].key, 0u);
}

TEST_F(AsciiFiles, DefinitionFileReadingAcceptsOldRecordsAndStopsAtFaults)
{
    // Old identifier, a label ending at its zero, a column number below 100,
    // and a short record at the end.
    std::string zeroInLabel = record("IMP", 100, 5, "Name");
    // The label Name fills bytes 28 to 31 and its zero is byte 32. The xyz starts behind that, at
    // 33, and must not appear in the label.
    zeroInLabel.replace(28 + 5, 3, "xyz");
    const std::string path = write("alt.def", zeroInLabel + record("IM2", 99, 9, "Nummer") + std::string(40, 'x'));
    std::vector<AsciiColumnAssignment> read;
    ASSERT_TRUE(ReadImportDefinition(path, read));
    // The 40 bytes at the end are half a record and are left out without an error.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].key, 5u);
    EXPECT_EQ(read[0].label, "Name");
    EXPECT_EQ(read[1].key, 0u) << "a column number of 99 is unassigned";

    // One unknown identifier makes the whole reading fail, even after a good record.
    EXPECT_FALSE(ReadImportDefinition(write("falsch.def", record("IM2", 100, 5, "A") + record("XYZ", 101, 6, "B")), read));
    EXPECT_FALSE(ReadImportDefinition((folder_ / "fehlt.def").string(), read));
    // An empty file is a readable definition with no columns.
    ASSERT_TRUE(ReadImportDefinition(write("leer.def", ""), read));
    EXPECT_TRUE(read.empty());
}

TEST_F(AsciiFiles, ReaderCountsEveryLineAfterTheFirstAndSkipsBlankAndCommentLines)
{
    // Mixes both kinds of line end, a blank line, a comment line and a last line without an end.
    // The tabs around the D1 line are trimmed, the one between its columns stays.
    const std::string path = write("daten.txt", "Nummer;Name\r\n  \r\n# Kommentar\n\tD1\tMeier\t\r\nK2;Schulz");
    AsciiFileReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(path, &error)) << error;
    // Five lines less the first give 4. The blank and the comment line count here although
    // nextLine() passes over them.
    EXPECT_EQ(reader.count(), 4);
    std::vector<std::string> lines;
    for (std::string line; reader.nextLine(line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"Nummer;Name", "D1\tMeier", "K2;Schulz"}));

    AsciiFileReader one;
    ASSERT_TRUE(one.open(write("eine.txt", "a;b\n"), &error));
    EXPECT_EQ(one.count(), 0);
    AsciiFileReader none;
    ASSERT_TRUE(none.open(write("leer.txt", ""), &error));
    // The count is the number of lines less one, so an empty file gives -1 and a caller must not
    // take the value for a size.
    EXPECT_EQ(none.count(), -1);
    // A reader already used can be opened again, and the error then names the file.
    EXPECT_FALSE(none.open((folder_ / "fehlt.txt").string(), &error));
    EXPECT_NE(error.find("fehlt.txt"), std::string::npos) << error;
    EXPECT_NE(error.find("nicht gefunden"), std::string::npos) << error;
}

TEST_F(AsciiFiles, PreviewTakesTheFirstLinesAsRead)
{
    std::string text;
    for (int i = 1; i <= 12; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
    std::string error;
    const std::vector<std::string> lines = ReadAsciiPreviewLines(write("lang.txt", text), 10, &error);
    // Ten of the twelve lines are taken, and neither part of the line end remains in the text.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Zeile 1");
    EXPECT_EQ(lines[9], "Zeile 10");
    EXPECT_TRUE(ReadAsciiPreviewLines((folder_ / "fehlt.txt").string(), 10, &error).empty());
    // The error text tells a file that could not be read from one that has no lines.
    EXPECT_FALSE(error.empty());
}

class AsciiFields : public masterdata::test::MasterDataTest {
protected:
    // Creates a new record at each call, owned by the returned pointer, so what one test stores
    // does not reach another.
    qvx::RecordPtr articleLine() { return qvx::RecordPtr(CreateRecord(window(), ktapi::Instance(), 6007)); }
};

TEST_F(AsciiFields, FieldMapFindsFieldsAndVectorElementsAndLeavesUnknownKeysEmpty)
{
    qvx::RecordPtr line = articleLine();
    ASSERT_TRUE(line);
    const std::vector<AsciiFieldMap> map = BuildAsciiFieldMap(
        line.get(), {{k::ArtNr, "ArtNr"}, {0, ""}, {k::PersKtoNummer, "PersKtoNummer"}, {k::ArtVkPreis + 2u, "ArtVkPreis[3]"}});
    // Every column keeps its entry, with or without a field, so that the index in the map is the
    // column's index.
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(map[0].fieldId, k::ArtNr);
    EXPECT_EQ(map[0].type, QVT_TEXT);
    EXPECT_EQ(map[0].byteSize, 22u);
    EXPECT_EQ(map[1].fieldId, 0u);
    EXPECT_EQ(map[2].fieldId, 0u) << "a field the target does not have";
    EXPECT_EQ(map[3].fieldId, k::ArtVkPreis);
    // Elements count from 0 in the key and from 1 in the label: the key of ArtVkPreis plus 2 is
    // ArtVkPreis[3].
    EXPECT_EQ(map[3].element, 2u);
    const qvx::dict::FieldDef* price = FindField(line.get(), k::ArtVkPreis);
    ASSERT_TRUE(price);
    // The third price lies two values behind the vector's start, 16 bytes with 8 bytes for each
    // tagCY.
    EXPECT_EQ(map[3].rowOffset, price->offset + 2u * sizeof(tagCY));
}

TEST_F(AsciiFields, ProgramFieldsOfferVectorsElementByElement)
{
    qvx::RecordPtr line = articleLine();
    ASSERT_TRUE(line);
    const std::vector<AsciiProgramField> fields = AsciiProgramFields(line.get());
    std::vector<std::string> prices;
    // Subtracting the vector's id leaves the element, so the list shows label and key side by
    // side, as in ArtVkPreis[2]=1.
    for (const AsciiProgramField& f : fields)
        if (f.label.rfind("ArtVkPreis", 0) == 0) prices.push_back(f.label + "=" + std::to_string(f.key - k::ArtVkPreis));
    EXPECT_EQ(prices, (std::vector<std::string>{"ArtVkPreis[1]=0", "ArtVkPreis[2]=1", "ArtVkPreis[3]=2"}));
    // A protected field must not be offered for assignment. The list is built again afterwards, as
    // the earlier one was made before the protection.
    FieldSetProtected(line.get(), k::ArtName2, TRUE);
    for (const AsciiProgramField& f : AsciiProgramFields(line.get())) EXPECT_NE(f.label, "ArtName2");
}

TEST_F(AsciiFields, ColumnsAreConvertedIntoTheirFieldsTypes)
{
    qvx::RecordPtr line = articleLine();
    ASSERT_TRUE(line);
    // The labels stay empty, since keys are enough to find the fields. The first price comes last,
    // to show that storing it leaves the second alone.
    const std::vector<AsciiFieldMap> map =
        BuildAsciiFieldMap(line.get(), {{k::ArtName1, ""}, {k::ArtVkPreis + 1u, ""}, {k::ArtEKDatum, ""},
                                        {k::ArtMemo, ""}, {k::ArtPE, ""}, {k::ArtME, ""}, {k::ArtVkPreis, ""}});
    std::vector<std::string> shortened;
    // Called with the field's name when a text does not fit, which is how the run learns what to
    // report as shortened.
    auto cut = [&](const std::string& name) { shortened.push_back(name); };
    // C3 BC is ü in UTF-8. The blanks around the name are dropped before it is stored.
    StoreAsciiColumn(line.get(), map[0], "  M\xC3\xBCller  ", false, cut);
    // The dot groups thousands and the comma starts the decimals, so the value is 1234.50.
    StoreAsciiColumn(line.get(), map[1], "1.234,50", false, cut);
    StoreAsciiColumn(line.get(), map[2], "31.12.2025", false, cut);
    StoreAsciiColumn(line.get(), map[3], "Zeile", false, cut);
    StoreAsciiColumn(line.get(), map[4], "100", false, cut);
    // Ten letters for a field that keeps six: Stueck is stored and ArtME reported as shortened.
    StoreAsciiColumn(line.get(), map[5], "Stueckzahl", false, cut);
    EXPECT_EQ(qvx::TextField(line.get(), k::ArtName1), "Müller");
    EXPECT_EQ(qvx::MoneyField(line.get(), k::ArtVkPreis + 1).ToStr(2, 0), "1234,50");
    // The vector's own id as key means its first element.
    StoreAsciiColumn(line.get(), map[6], "7", false, cut);
    tagCY prices[3] = {};
    // Fetches all three prices at once, so the array needs room for the whole vector.
    ASSERT_TRUE(GetFieldValue(line.get(), k::ArtVkPreis, prices));
    EXPECT_EQ(Currency(prices[0]).ToStr(2, 0), "7,00") << "element 1 by the vector's own id";
    EXPECT_EQ(Currency(prices[1]).ToStr(2, 0), "1234,50") << "the other elements stay";
    EXPECT_EQ(qvx::FieldValue<tagKDATE>(line.get(), k::ArtEKDatum).year, 2025);
    EXPECT_EQ(qvx::TextField(line.get(), k::ArtMemo), "Zeile");
    EXPECT_EQ(qvx::LongField(line.get(), k::ArtPE), 100);
    EXPECT_EQ(qvx::TextField(line.get(), k::ArtME), "Stueck");
    EXPECT_EQ(shortened, (std::vector<std::string>{"ArtME"}));

    // Code page 850 with the DOS flag, Windows-1252 for bytes that are no UTF-8.
    StoreAsciiColumn(line.get(), map[0], "Gr\x81n\x84", true, cut);
    // In code page 850 the byte 81 is ü and 84 is ä.
    EXPECT_EQ(qvx::TextField(line.get(), k::ArtName1), "Grünä");
    // FC cannot begin a character in UTF-8, so the text is read as Windows-1252, where it is ü.
    StoreAsciiColumn(line.get(), map[0], "Gr\xFCn", false, cut);
    EXPECT_EQ(qvx::TextField(line.get(), k::ArtName1), "Grün");
}

}  // namespace
}  // namespace ktapi::test
