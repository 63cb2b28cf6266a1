// Old form files, the copies before a run.
#include "LegacyConverter/old_forms.h"
#include "cfb/compound_file.h"
#include "converter_fixture.h"

using namespace convtest;

namespace {

// Copies bytes because many of the offsets are odd, where access through a pointer to a 16-bit
// value would be misaligned. The vector must already reach to at + 2.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::int16_t v) { std::memcpy(b.data() + at, &v, 2); }
std::int32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    std::int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// An old form file of version 112: one form of one block with one line
// field (kind 3) and one text field (kind 1) carrying 3 extra bytes.
void WriteOldFormFile(const std::string& path, const char* formName)
{
    // The parts follow each other without gaps: 32 bytes of file head, 95 for the form, 30 for the
    // block, 75 for each field. The counts stand in the last two bytes of the head, the form and
    // the block, and must match what is appended.
    std::vector<std::uint8_t> contents(32, 0);
    Put16(contents, 3, 112);
    std::memcpy(contents.data() + 5, "Alte Bibliothek", 15);
    Put16(contents, 30, 1);
    std::vector<std::uint8_t> form(95, 0);
    std::memcpy(form.data(), formName, std::strlen(formName));
    Put16(form, 57, 33);
    // One block follows this form.
    Put16(form, 93, 1);
    contents.insert(contents.end(), form.begin(), form.end());
    std::vector<std::uint8_t> block(30, 0);
    std::memcpy(block.data(), "Kopf", 4);
    Put16(block, 23, 4);
    // Two field records follow this block, the line and the text.
    Put16(block, 28, 2);
    contents.insert(contents.end(), block.begin(), block.end());
    std::vector<std::uint8_t> line(75, 0);
    line[2] = 3;
    Put16(line, 3, 20);  // x
    Put16(line, 7, 1);   // width 1: a vertical line
    Put16(line, 23, 9);
    contents.insert(contents.end(), line.begin(), line.end());
    std::vector<std::uint8_t> text(75, 0);
    text[2] = 1;
    Put16(text, 15, 2);
    // The number of extra bytes stands at the end of the 75-byte record, and the bytes themselves
    // come directly after it. With another number here the three bytes appended below must change
    // too.
    Put16(text, 73, 3);
    contents.insert(contents.end(), text.begin(), text.end());
    contents.insert(contents.end(), {'a', 'b', 0});
    qvx::cfb::Node root;
    root.storage = true;
    root.addStream("CONTENTS", contents);
    std::string error;
    ASSERT_TRUE(qvx::cfb::writeFile(path, root, error)) << error;
}

}  // namespace

// Covers names with a replacement of their own as well as the general rule. In "A/B\C" only the
// first separator becomes an underscore; the backslash after it stays.
TEST(OldForms, StorageNamesAreAdjusted)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"Mahnung/Kontoauszug", "Mahnung-Kontoauszug"}, {"inventur-protokoll", "Inv.prot.-Zählliste"},
                 {"A/B\\C", "A_B\\C"},  {"A\\B", "A_B"},  {"Scheck", "Scheck (D)"},  {"Rechnung", "Rechnung"}};
    for (const auto& c : cases)
        EXPECT_EQ(legacy::FormStorageName(c.in), c.out) << c.in;
}

TEST(OldForms, VerticalLineRecordIsPlacedOnItsLine)
{
    std::vector<std::uint8_t> old(75, 0);
    old[2] = 3;
    Put16(old, 3, 20);
    Put16(old, 7, 1);
    Put16(old, 23, 9);
    auto record = legacy::ConvertFieldRecord(old.data(), 0);
    // Fatal, because the reads below go up to byte 71 of the record and need its full length.
    ASSERT_EQ(record.size(), 216u);
    EXPECT_EQ(Get32(record, 0), 216);
    EXPECT_EQ(Get32(record, 4), 3);
    EXPECT_EQ(Get32(record, 68), 1);
    EXPECT_EQ(Get32(record, 16), 0);
    // Old positions are multiplied by 15, and the vertical line is moved by one more unit: 20 * 15
    // + 15 = 315.
    EXPECT_EQ(Get32(record, 8), 20 * 15 + 15);
}

// Follows one old file through both steps: ConvertOldFormFile rewrites it under its own name, then
// MergeFormFile takes the result into a library. At the end the version is altered to see a merge
// refused.
TEST_F(ConverterTest, OldFormFileIsConvertedInPlaceAndMergedIntoTheLibrary)
{
    std::string frf = source + "/RECHNUNG.FRF";
    WriteOldFormFile(frf, "Scheck");
    ASSERT_TRUE(legacy::ConvertOldFormFile(view, frf));
    qvx::cfb::Node root;
    std::string error;
    ASSERT_TRUE(qvx::cfb::readFile(frf, root, error));
    // The old single stream has to be gone; the converted file has the FormLib header and a
    // storage tree of form, variant and block instead.
    EXPECT_EQ(root.child("CONTENTS"), nullptr);
    const auto* header = root.child("FormLib");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->data.size(), 343u);
    EXPECT_EQ(Get32(header->data, 84), 1);
    const auto* block = root.child("Scheck (D)") ? root.child("Scheck (D)")->child("Default") : nullptr;
    ASSERT_TRUE(block && block->child("Kopf"));
    const auto* fields = block->child("Kopf")->child("BlockFields");
    ASSERT_TRUE(fields);
    // Two converted records of 216 bytes and the three extra bytes of the text field, 435 in all.
    ASSERT_EQ(fields->data.size(), 216u + 216u + 3u);
    // The second record starts at 216, and its length includes what follows it: 216 + 3 = 219.
    EXPECT_EQ(Get32(fields->data, 216), 219);               // the text's length with its extra bytes
    EXPECT_EQ(fields->data[216 + 216], 'a');
    EXPECT_EQ(Get32(block->child("Kopf")->child("BlockHeader")->data, 307), 4);

    // Merged into a library made for it; a converted file of another
    // version is not merged and the protocol names both numbers.
    std::string library = dir + "/Ziel/M1.frm";
    legacy::Protocol protocol;
    ASSERT_TRUE(protocol.Open(window, target));
    legacy::RunContext run{window, protocol, view, source + "/"};
    ASSERT_TRUE(legacy::MergeFormFile(run, library, frf, "Default"));
    qvx::cfb::Node merged;
    ASSERT_TRUE(qvx::cfb::readFile(library, merged, error));
    ASSERT_TRUE(merged.child("Scheck (D)") && merged.child("Scheck (D)")->child("Default"));
    ASSERT_TRUE(merged.child("FormLib"));
    EXPECT_EQ(merged.child("FormLib")->data.size(), 343u);

    // Byte 10 of the header holds the version. Lowering it from 203 to 202 makes the file unfit
    // for the merge.
    root.child("FormLib")->data[10] = 202;
    ASSERT_TRUE(qvx::cfb::writeFile(frf, root, error));
    EXPECT_FALSE(legacy::MergeFormFile(run, library, frf, "Default"));
    // Closed before the file is read, so that the lines are in it.
    protocol.Close();
    EXPECT_NE(ReadText(dir + "/Ziel/M1.cop").find("hat nicht die aktuelle Version (202!=203)"), std::string::npos);
}

// The path is input and output at once: after success it names the copy, with a slash at the end.
// The second call finds Conv_01 in place, and the answer No must leave both the path and the
// existing copy as they were.
TEST_F(ConverterTest, CompanyCopyGoesBesideTheSourceAndAsksBeforeReplacing)
{
    std::ofstream(source + "/ABFPos.DAT") << "daten";
    std::ofstream(source + "/ABFPos.inf") << "layout";
    std::string copied = source;
    ASSERT_TRUE(legacy::CompanyCopy(window, view, copied));
    EXPECT_EQ(copied, dir + "/ALT/DATEN/Conv_01/");
    EXPECT_EQ(ReadText(copied + "ABFPos.DAT"), "daten");
    EXPECT_EQ(view.statuses.size(), 2u);

    std::string again = source;
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_FALSE(legacy::CompanyCopy(window, view, again));
    EXPECT_EQ(again, source);
    EXPECT_TRUE(fs::exists(copied + "ABFPos.DAT"));
}
