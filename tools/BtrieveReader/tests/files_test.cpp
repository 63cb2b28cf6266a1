// Data files, layout descriptions and memo files.
#include "reader_fixture.h"

using namespace btrvtest;

namespace {

qvx::dict::Definition ArticleDef(const char* nameCaption = "Name")
{
    return MakeDefinition(40, {{"ArtNr", qvx::dict::ftLong, 1, "Nummer"},
                               {"ArtName", qvx::dict::ftText, 20, nameCaption},
                               {"ArtMenge", qvx::dict::ftShort, 1, "Menge"}});
}

std::vector<std::uint8_t> ArticleRow(std::int32_t number, const char* name, std::int16_t amount)
{
    // 4 bytes of number, 20 of text and 2 of amount, without gaps, make 26.
    std::vector<std::uint8_t> row(26, 0);
    std::memcpy(row.data(), &number, 4);
    // Copies at most 19 characters, so the last byte of the text field stays zero as its end.
    std::strncpy(reinterpret_cast<char*>(row.data() + 4), name, 19);
    std::memcpy(row.data() + 24, &amount, 2);
    return row;
}


}  // namespace

TEST_F(ReaderTest, FileNamesFollowTheTableMark)
{
    EXPECT_EQ(btrv::DataFileName(owner, "*ABFPos", "/alt/01", false), "/alt/01/ABFPos.DAT");
    EXPECT_EQ(btrv::DataFileName(owner, "*SABFPOS", "/alt/01/", true), "/alt/01/SABFPOS$.DAT");
    // The base name has room for eight characters including the $: SPERSKTO loses its last letter,
    // while SABFPOS with seven keeps all of its own.
    EXPECT_EQ(btrv::DataFileName(owner, "*SPERSKTO", "/alt/01", true), "/alt/01/SPERSKT$.DAT");
    EXPECT_EQ(btrv::DataFileName(owner, "TBS", "/alt", true), "/alt/TBS$.DAT");
    EXPECT_EQ(btrv::DataFileName(owner, "*sPlz", nullptr, false), dir + "/sPlz.DAT");  // company file's folder
    EXPECT_EQ(btrv::DataFileName(owner, "sPlz", nullptr, false), dir + "/sPlz.DAT");   // data folder
    // A table marked # has no data file, which the empty name expresses.
    EXPECT_EQ(btrv::DataFileName(owner, "#Temp", "/alt", false), "");
    EXPECT_EQ(btrv::WithExtension("/alt/01/ABFPos.DAT", "inf"), "/alt/01/ABFPos.inf");
}

TEST(BtrieveLayout, DescriptionRoundTripsAndShortFilesAreInvalid)
{
    auto def = ArticleDef();
    def.indexes.push_back({});
    def.indexes[0].keyId = qvx::dict::kIndexIdBase;
    def.indexes[0].keyNumber = 0;
    def.indexes[0].name = "ArtKey";
    def.indexes[0].caption = "Nummer";
    // Length 4 comes first and type 3 third; both are looked up in the encoded bytes below.
    def.indexes[0].segments[0] = {4, 0, 3, 2};
    auto layout = btrv::DescribeDefinition(def);
    auto bytes = btrv::EncodeLayout(layout);
    // A 22-byte header, then 84 bytes for each of the three fields and the one index segment: 22 +
    // 336 = 358.
    ASSERT_EQ(bytes.size(), 22u + 84 * 4);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "ThL");
    EXPECT_EQ(bytes[22 + 84 + 46], qvx::dict::ftText);  // type of the second field
    EXPECT_EQ(bytes[22 + 84 + 44], 20);                 // its size
    // Index segments follow the fields as further entries of the same size, so the first one
    // starts at 22 + 3 * 84 = 274.
    EXPECT_EQ(bytes[22 + 84 * 3 + 44], 4);              // segment length
    EXPECT_EQ(bytes[22 + 84 * 3 + 46], 3);              // segment type after the length
    auto back = btrv::DecodeLayout(bytes);
    ASSERT_TRUE(back);
    // Encoding and decoding must lose nothing that the comparison looks at, or unchanged files
    // would be converted at their next open.
    EXPECT_FALSE(btrv::CompareLayouts(*back, layout).rewrite);
    EXPECT_FALSE(btrv::CompareLayouts(*back, layout).convert);

    // One byte less than a header with a single entry, 22 + 84 = 106.
    std::vector<std::uint8_t> empty(105, 0);
    empty[0] = 'T';
    EXPECT_FALSE(btrv::DecodeLayout(empty));  // 105 bytes are never valid
    // 357 bytes no longer hold a header and whole entries, so a truncated description is refused
    // instead of being partly used.
    bytes.resize(bytes.size() - 1);
    EXPECT_FALSE(btrv::DecodeLayout(bytes));
}

TEST(BtrieveLayout, ComparisonTellsRewriteFromConversion)
{
    auto current = btrv::DescribeDefinition(ArticleDef());
    auto captions = btrv::DescribeDefinition(ArticleDef("Bezeichnung"));
    auto change = btrv::CompareLayouts(captions, current);
    // A caption does not affect the bytes of a row, so renewing the description is enough.
    EXPECT_TRUE(change.rewrite);
    EXPECT_FALSE(change.convert);

    auto flags = current;
    flags.fields[0].flags = 0x200;  // outside the compared mask
    EXPECT_FALSE(btrv::CompareLayouts(flags, current).rewrite);
    // This bit is inside the compared mask, so the same field now forces the rows to be converted.
    flags.fields[0].flags = 0x2;
    EXPECT_TRUE(btrv::CompareLayouts(flags, current).convert);

    auto variant = current;
    variant.variant = 'H';
    // The variant letter counts as part of the layout even when the fields agree.
    EXPECT_TRUE(btrv::CompareLayouts(variant, current).convert);
}

TEST_F(ReaderTest, MissingDataFileIsCreatedEmptyWithItsDescription)
{
    Connect();
    tagWUXRECORD* r = Record("*Artikel", ArticleDef());
    ASSERT_EQ(dbBtrvMainOpen(owner, r, dir.c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(dir + "/Artikel.DAT"));
    auto layout = btrv::ReadLayoutFile(dir + "/Artikel.inf");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->fields.size(), 3u);
    EXPECT_EQ(dbBtrvGetRecordCount(owner, r), 0);
    // Stepping to the first row of an empty table reports no row, not an error box.
    EXPECT_EQ(dbBtrvStepRecord(owner, r, 10), 0);
    EXPECT_EQ(dbBtrvMainOpen(owner, r, dir.c_str()), 0);  // already open
    EXPECT_EQ(dbBtrvCloseRecord(owner, r), 1);
    // The first close ended the open state, so a second one has nothing to close and returns 0.
    EXPECT_EQ(dbBtrvCloseRecord(owner, r), 0);
}

TEST_F(ReaderTest, RowsAreReadInPhysicalOrderAndCounted)
{
    Connect();
    auto def = ArticleDef();
    WriteOldFile(dir + "/Artikel.DAT", def.recordLength, {ArticleRow(7, "Schraube", 3), ArticleRow(9, "Mutter", -1)});
    ASSERT_TRUE(btrv::WriteLayoutFile(dir + "/Artikel.inf", btrv::DescribeDefinition(def)));
    tagWUXRECORD* r = Record("*Artikel", def);
    ASSERT_EQ(dbBtrvMainOpen(owner, r, dir.c_str()), 1);
    EXPECT_EQ(dbBtrvGetRecordCount(owner, r), 2);
    std::vector<std::int32_t> numbers;
    // 10 fetches the first row and 11 each following one; the 0 returned past the last row ends
    // the loop.
    for (int d = 10; dbBtrvStepRecord(owner, r, d); d = 11) {
        std::int32_t n;
        std::memcpy(&n, qvx::RecordRowBytes(r).data(), 4);
        numbers.push_back(n);
    }
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{7, 9}));
    // Running off the end does not block the table: this step still finds a row.
    EXPECT_EQ(dbBtrvStepRecord(owner, r, 13), 1);
    // 9 and 14 lie outside the accepted step codes and are refused.
    EXPECT_EQ(dbBtrvStepRecord(owner, r, 9), 0);
    EXPECT_EQ(dbBtrvStepRecord(owner, r, 14), 0);
    EXPECT_EQ(dbBtrvCloseRecord(owner, r), 1);
}

TEST_F(ReaderTest, ExistingFileWithoutDescriptionIsNotOpenedNorTouched)
{
    Connect();
    auto def = ArticleDef();
    // Rows without an .inf file: nothing tells which layout they have, so opening must fail.
    WriteOldFile(dir + "/Artikel.DAT", def.recordLength, {ArticleRow(1, "A", 1)});
    auto before = FileBytes(dir + "/Artikel.DAT");
    tagWUXRECORD* r = Record("*Artikel", def);
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(dbBtrvMainOpen(owner, r, dir.c_str()), 0);
    auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].plain.find("Dateiinfo nicht gefunden"), std::string::npos);
    EXPECT_NE(shown[0].plain.find("*Artikel"), std::string::npos);
    // Compared byte for byte, as a refused open must not create or convert anything over existing
    // data.
    EXPECT_EQ(FileBytes(dir + "/Artikel.DAT"), before);
}

TEST_F(ReaderTest, CaptionChangeRewritesOnlyTheDescription)
{
    Connect();
    auto def = ArticleDef();
    WriteOldFile(dir + "/Artikel.DAT", def.recordLength, {ArticleRow(1, "A", 1)});
    // Differs from the current definition in the caption of the second field alone.
    ASSERT_TRUE(btrv::WriteLayoutFile(dir + "/Artikel.inf", btrv::DescribeDefinition(ArticleDef("Alt"))));
    auto before = FileBytes(dir + "/Artikel.DAT");
    tagWUXRECORD* r = Record("*Artikel", def);
    ASSERT_EQ(dbBtrvMainOpen(owner, r, dir.c_str()), 1);
    EXPECT_EQ(btrv::ReadLayoutFile(dir + "/Artikel.inf")->fields[1].caption, "Name");
    EXPECT_EQ(FileBytes(dir + "/Artikel.DAT"), before);
    dbBtrvCloseRecord(owner, r);
}

TEST_F(ReaderTest, MemoChainsAreJoinedAndABrokenChainGivesNothing)
{
    Connect();
    TestFile memo;
    memo.createBlock = btrv::MemoFileCreateBlock();
    // Three chains: 5, 8, 11 ends properly with next number 0; 20 points to the absent 21; 30 and
    // 31 point at each other.
    memo.records = {MemoPiece(5, 8, "Erster "), MemoPiece(8, 11, "zweiter "), MemoPiece(11, 0, "dritter"),
                    MemoPiece(20, 21, "kaputt"), MemoPiece(30, 31, "im "), MemoPiece(31, 30, "Kreis")};
    // The name matches what the last argument 1 of the open below asks for: the $ form of
    // SPERSKTO.
    ASSERT_TRUE(WriteTestFile(dir + "/SPERSKT$.DAT", memo));
    tagWUXRECORD* r = Record("*SPERSKTO", ArticleDef());
    BtrvMemoFile* file = dbBtrvMemoFileOpen(owner, r, dir.c_str(), 1);
    ASSERT_NE(file, nullptr);
    std::string text = "vorher";
    EXPECT_TRUE(dbBtrvMemoGetData(file, 5, text, false));
    // The flag false replaces the earlier text "vorher".
    EXPECT_EQ(text, "Erster zweiter dritter");
    // Starting inside a chain gives the rest from there, and the flag true appends it to the text
    // already present.
    EXPECT_TRUE(dbBtrvMemoGetData(file, 11, text, true));
    EXPECT_EQ(text, "Erster zweiter dritterdritter");
    EXPECT_FALSE(dbBtrvMemoGetData(file, 20, text, true));
    // A broken chain clears the text even when appending, so a partial memo cannot pass for a
    // complete one.
    EXPECT_EQ(text, "");
    // The circle must be recognised, since following next numbers alone would not end.
    EXPECT_FALSE(dbBtrvMemoGetData(file, 30, text, false));
    EXPECT_FALSE(dbBtrvMemoGetData(file, 0, text, false));
    EXPECT_FALSE(dbBtrvMemoGetData(file, -1, text, false));
    EXPECT_EQ(dbBtrvMemoFileClose(file), 1);
}
