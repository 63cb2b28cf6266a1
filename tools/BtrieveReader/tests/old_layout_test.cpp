// Rewriting data files of an older record layout.
#include "BtrieveReader/old_layout.h"
#include "reader_fixture.h"

using namespace btrvtest;

namespace {

// Tests the conversion in three stages: matching old fields to new ones, converting single values,
// and rewriting a whole file during open. The first two work on descriptions and byte arrays built
// in memory by F and L, without an engine. The last two tests place a data file with an outdated
// description on disk and open it with a newer definition, once successfully and once with an
// ordered failure that must leave the old files in place.
btrv::LayoutField F(const char* caption, std::uint16_t type, std::uint16_t size, std::uint16_t offset)
{
    // The structure holds size before type, while F takes type before size.
    return {caption, 0xFFFF, size, type, offset, 0};
}

btrv::LayoutDescription L(std::vector<btrv::LayoutField> fields)
{
    btrv::LayoutDescription l;
    l.fields = std::move(fields);
    std::uint16_t end = 0;
    // The record length is the furthest field end, so fields need not be listed by offset: one of
    // 2 bytes at 32 gives 34.
    for (const auto& f : l.fields)
        end = std::max<std::uint16_t>(end, static_cast<std::uint16_t>(f.offset + f.size));
    l.recordLength = end;
    return l;
}

std::vector<int> Targets(const std::vector<btrv::FieldMove>& moves)
{
    std::vector<int> t;
    for (const auto& m : moves)
        t.push_back(m.target);
    return t;
}

}  // namespace

TEST(OldLayout, FieldsAreMatchedPastExtraAndInsertedFields)
{
    // An old field too many in the middle is dropped; the rest match on.
    auto old = L({F("Nr", 3, 4, 0), F("Alt", 7, 8, 4), F("Name", 12, 20, 12), F("Menge", 4, 2, 32)});
    auto cur = L({F("Nr", 3, 4, 0), F("Name", 12, 20, 4), F("Menge", 4, 2, 24)});
    // One entry per old field: "Alt" has no counterpart and gets -1, and "Menge" moves from offset
    // 32 to 24 because those 8 bytes are gone.
    EXPECT_EQ(Targets(btrv::MatchFields(old, cur, "*Artikel")), (std::vector<int>{0, -1, 4, 24}));

    // A field inserted into the new layout stays empty.
    auto old2 = L({F("Nr", 3, 4, 0), F("Name", 12, 20, 4), F("Menge", 4, 2, 24)});
    auto cur2 = L({F("Nr", 3, 4, 0), F("Neu", 7, 8, 4), F("Name", 12, 20, 12), F("Menge", 4, 2, 32)});
    // The new field at offset 4 appears in no entry, so nothing is copied there.
    EXPECT_EQ(Targets(btrv::MatchFields(old2, cur2, "*Artikel")), (std::vector<int>{0, 12, 32}));

    // A short widened under the same caption takes the new size; a long
    // widened carries the sign mark.
    auto old3 = L({F("Werte", 4, 8, 0), F("Zahl", 3, 2, 8)});
    auto cur3 = L({F("Werte", 4, 16, 0), F("Zahl", 3, 4, 16)});
    auto moves = btrv::MatchFields(old3, cur3, "*X");
    // Positive 16 is the plain new size for the widened type 4 field; the type 3 field growing
    // from 2 to 4 bytes gets -4 to ask for its sign to be kept.
    EXPECT_EQ(moves[0].size, 16);
    EXPECT_EQ(moves[1].size, -4);
}

TEST(OldLayout, ValuesAreConvertedBySizeAndType)
{
    struct Case {
        const char* what;
        btrv::LayoutField old;
        // The size entry of FieldMove, negative for the cases with a sign.
        int size;
        std::vector<std::uint8_t> in;
        std::vector<std::uint8_t> out;
    } cases[] = {
        {"text shortened", F("T", 12, 5, 0), 4, {'a', 'b', 'c', 'd', 'e'}, {'a', 'b', 'c', 0}},
        {"week 10/95", F("W", 22, 2, 0), 4, {10, 95}, {10, 0, 0xCB, 0x07}},
        {"period 10/5", F("P", 21, 2, 0), 4, {10, 5}, {10, 0, 0xD5, 0x07}},
        {"empty week", F("W", 22, 2, 0), 4, {0, 0}, {0, 0, 0, 0}},
        {"shorts to longs", F("S", 4, 4, 0), 8, {0xFF, 0xFF, 0x00, 0x80}, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x80, 0, 0}},
        {"long with sign", F("L", 3, 2, 0), -4, {0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"long cut", F("L", 3, 8, 0), -4, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4}},
        {"size mismatch", F("L", 3, 2, 0), -8, {0xFF, 0xFF}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Zeroed first, so a conversion that writes nothing, as in the size mismatch case, shows
        // up as zeros.
        std::vector<std::uint8_t> row(c.out.size(), 0);
        // Weeks and periods turn two single bytes into two 16-bit values with a full year: 95
        // becomes 0x07CB = 1995 and 5 becomes 0x07D5 = 2005. An empty week stays zero and gets no
        // year. Text cut from 5 to 4 bytes gives up its fourth character for the ending zero.
        btrv::ConvertValue(c.old, {0, c.size}, c.in.data(), row.data());
        EXPECT_EQ(row, c.out) << c.what;
    }
}

TEST_F(ReaderTest, OutdatedFileIsRewrittenInTheCurrentLayout)
{
    Connect();
    // The old layout lacks the amount and has a shorter name.
    auto oldDef = MakeDefinition(40, {{"ArtNr", qvx::dict::ftLong, 1, "Nummer"},
                                      {"ArtName", qvx::dict::ftText, 8, "Name"}});
    // The amount is inserted before the name, so the name both moves and grows; copying rows as
    // one block would put it in the wrong place.
    auto newDef = MakeDefinition(40, {{"ArtNr", qvx::dict::ftLong, 1, "Nummer"},
                                      {"ArtMenge", qvx::dict::ftShort, 1, "Menge"},
                                      {"ArtName", qvx::dict::ftText, 20, "Name"}});
    // 4 bytes of number and 8 of name; the zeros after "Bolzen" end the text.
    std::vector<std::uint8_t> row(12, 0);
    row[0] = 42;
    std::memcpy(row.data() + 4, "Bolzen", 6);
    WriteOldFile(dir + "/Artikel.DAT", oldDef.recordLength, {row, row});
    ASSERT_TRUE(btrv::WriteLayoutFile(dir + "/Artikel.inf", btrv::DescribeDefinition(oldDef)));

    tagWUXRECORD* r = Record("*Artikel", newDef);
    ASSERT_EQ(dbBtrvMainOpen(owner, r, dir.c_str()), 1);
    // The temporary file has taken the place of the data file, so its own name is gone.
    EXPECT_FALSE(std::filesystem::exists(dir + "/Artikel.~at"));
    // The description must change together with the rows, or the next open would convert them
    // again.
    EXPECT_EQ(btrv::ReadLayoutFile(dir + "/Artikel.inf")->recordLength, newDef.recordLength);
    EXPECT_EQ(dbBtrvGetRecordCount(owner, r), 2);
    ASSERT_EQ(dbBtrvStepRecord(owner, r, 10), 1);
    long number = 0;
    char name[20] = {};
    // Starts at -1 so that the 0 expected below proves that the inserted field was read as empty.
    short amount = -1;
    ASSERT_TRUE(GetFieldSzValue(r, "ArtNr", &number));
    ASSERT_TRUE(GetFieldSzValue(r, "ArtName", name));
    ASSERT_TRUE(GetFieldSzValue(r, "ArtMenge", &amount));
    EXPECT_EQ(number, 42);
    EXPECT_STREQ(name, "Bolzen");
    EXPECT_EQ(amount, 0);
    dbBtrvCloseRecord(owner, r);
}

TEST_F(ReaderTest, FailedStatisticsLeaveTheFileUnchanged)
{
    Connect();
    auto oldDef = MakeDefinition(40, {{"ArtNr", qvx::dict::ftLong, 1, "Nummer"}});
    auto newDef = MakeDefinition(40, {{"ArtNr", qvx::dict::ftLong, 1, "Nummer"},
                                      {"ArtMenge", qvx::dict::ftShort, 1, "Menge"}});
    WriteOldFile(dir + "/Artikel.DAT", oldDef.recordLength, {{1, 0, 0, 0}});
    ASSERT_TRUE(btrv::WriteLayoutFile(dir + "/Artikel.inf", btrv::DescribeDefinition(oldDef)));
    auto before = FileBytes(dir + "/Artikel.DAT");
    // Fails the first statistics call with status 2, which stops the open while the file still has
    // its old layout.
    TestEngineFail(btrv::opStat, 2, 1);
    qvx::HeadlessMessages().answer(IDOK);  // the severe-error box of the failed call
    tagWUXRECORD* r = Record("*Artikel", newDef);
    EXPECT_EQ(dbBtrvMainOpen(owner, r, dir.c_str()), 0);
    EXPECT_EQ(FileBytes(dir + "/Artikel.DAT"), before);
    EXPECT_FALSE(std::filesystem::exists(dir + "/Artikel.~at"));
    // Old rows keep their old description, so the pair still matches and a later open can convert
    // it.
    EXPECT_EQ(btrv::ReadLayoutFile(dir + "/Artikel.inf")->recordLength, oldDef.recordLength);
}
