/*
 * Checks the ZIP builder and reader against each other and against the installed unzip and zip
 * programs. Sample members are built into an archive, read back and compared with the originals.
 * The later tests damage an archive or tighten the size limits and expect no result at all rather
 * than a partial one. Each test builds its own archive, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/test_dir.h"
#include "utils/files.h"
#include "utils/process.h"
#include "utils/zip.h"

namespace fs = std::filesystem;
using namespace qvx;

namespace {

// Order matters, because the tests pick members by index: 0 is the stored one, 1 the large
// deflated text, 2 the one in a subfolder, and 3 is empty.
std::vector<ZipMember> sampleMembers()
{
    std::string big;
    for (int i = 0; i < 5000; ++i) {
        big += "Zeile " + std::to_string(i) + " mit Umlauten äöü\n";
    }
    return {{"mimetype", "application/vnd.oasis.opendocument.text", false},
            {"content.xml", big, true},
            {"META-INF/manifest.xml", "<manifest/>", true},
            {"leer.txt", "", true}};
}

}  // namespace

TEST(Zip, RoundTripKeepsOrderNamesBytesAndMethod)
{
    const auto members = sampleMembers();
    const auto archive = ZipBuild(members);
    ASSERT_TRUE(archive);
    EXPECT_LT(archive->size(), members[1].data.size() / 4) << "deflated";
    // An OpenDocument reader finds the stored mimetype at offset 38.
    EXPECT_EQ(archive->substr(38, members[0].data.size()), members[0].data);

    const auto back = ZipReadAll(*archive);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ((*back)[i].name, members[i].name);
        EXPECT_EQ((*back)[i].data, members[i].data);
        // The empty member is flagged for deflating too, so the flag must survive even where there
        // is nothing to compress.
        EXPECT_EQ((*back)[i].deflate, members[i].deflate);
    }
    EXPECT_EQ(ZipReadMember(*archive, "META-INF/manifest.xml"), "<manifest/>");
    EXPECT_FALSE(ZipReadMember(*archive, "styles.xml"));
}

TEST(Zip, BuildRefusesEmptyOrRepeatedNames)
{
    EXPECT_FALSE(ZipBuild({{"", "x"}}));
    EXPECT_FALSE(ZipBuild({{"a.xml", "1"}, {"a.xml", "2"}}));
    // No members at all still gives a readable archive with zero entries, unlike the zero-length
    // input refused further down.
    const auto none = ZipBuild({});
    ASSERT_TRUE(none);
    EXPECT_EQ(ZipReadAll(*none)->size(), 0u);
}

// The system's unzip reads what we write, and we read what zip writes.
TEST(Zip, AgreesWithTheSystemZipTools)
{
    const fs::path dir = qvx::testing::TestDir("zip");
    const auto members = sampleMembers();
    const std::string ours = (dir / "ours.odt").string();
    ASSERT_TRUE(ZipWriteFile(ours, members));
    ASSERT_EQ(RunProgram("unzip", {"-q", "-t", ours}), 0);
    // -o overwrites without asking, so files left from an earlier run cannot stall the test at a
    // prompt.
    ASSERT_EQ(RunProgram("unzip", {"-q", "-o", ours, "-d", (dir / "out").string()}), 0);
    EXPECT_EQ(ReadWholeFile((dir / "out" / "content.xml").string()), members[1].data);
    EXPECT_EQ(ReadWholeFile((dir / "out" / "META-INF" / "manifest.xml").string()), members[2].data);

    ASSERT_TRUE(WriteFileAtomically((dir / "a.txt").string(), members[1].data));
    ASSERT_TRUE(WriteFileAtomically((dir / "b.txt").string(), std::string_view("kurz")));
    const std::string theirs = (dir / "theirs.zip").string();
    // -j drops the directory part, so the members are called a.txt and b.txt as the lookups below
    // expect.
    ASSERT_EQ(RunProgram("zip", {"-q", "-j", theirs, (dir / "a.txt").string(), (dir / "b.txt").string()}), 0);
    EXPECT_EQ(ZipReadFileMember(theirs, "a.txt"), members[1].data);
    EXPECT_EQ(ZipReadFileMember(theirs, "b.txt"), "kurz");
    EXPECT_FALSE(ZipReadFile((dir / "fehlt.zip").string()));
}

// A damaged archive is refused whole, never read in part or past its end.
TEST(Zip, DamagedArchivesAreRefused)
{
    const std::string good = *ZipBuild(sampleMembers());
    const std::size_t contentAt = good.find("content.xml") + 11;  // the deflated bytes of content.xml
    // The end record takes 22 bytes when the archive has no comment. Its member counts sit at
    // offsets 8 and 10, the directory offset at 16 to 19, lowest byte first.
    const std::size_t end = good.size() - 22;
    struct Case {
        const char* what;
        std::string bytes;
    };
    auto patched = [&](std::size_t at, char c) {
        std::string s = good;
        s[at] = c;
        return s;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"end record cut", good.substr(0, good.size() - 1)},
        {"not a zip", std::string(200, 'x')},
        {"payload byte changed (CRC)", patched(contentAt + 100, static_cast<char>(good[contentAt + 100] ^ 0x55))},
        {"directory offset past its end", patched(end + 19, '\x7f')},
        {"more members than the directory holds", [&] {
             std::string s = good;
             // Both counts now say 9 while the directory holds 4 entries.
             s[end + 8] = s[end + 10] = '\x09';
             return s;
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ZipReadAll(c.bytes)) << c.what;
    }
    // A member larger than the reader allows is refused before unpacking.
    EXPECT_FALSE(ZipReadAll(good, 1000));
}

// Members that together unpack to more than the reader allows are refused
// before anything is unpacked, and the reader says why; only what each
// member declares counts.
TEST(Zip, ArchivesLargerThanTheTotalLimitAreRefused)
{
    const std::string member(1000, 'a');
    const std::string archive = *ZipBuild({{"a", member}, {"b", member}, {"c", member}});
    struct Case {
        std::size_t maxMember, maxTotal;
        ZipProblem expected;
    };
    // Three members of 1000 bytes make exactly 3000, which still passes; one byte less in either
    // limit refuses the archive.
    for (const Case& c : {Case{1000, 3000, ZipProblem::None}, Case{1000, 2999, ZipProblem::TooLarge},
                          Case{999, 3000, ZipProblem::TooLarge}}) {
        // Starts from a value that no case expects, so the check below also proves that the reader
        // sets it on success.
        ZipProblem problem = ZipProblem::Unreadable;
        EXPECT_EQ(ZipReadAll(archive, c.maxMember, c.maxTotal, &problem).has_value(), c.expected == ZipProblem::None)
            << c.maxMember << " " << c.maxTotal;
        EXPECT_EQ(problem, c.expected) << c.maxMember << " " << c.maxTotal;
    }
    ZipProblem problem = ZipProblem::None;
    EXPECT_FALSE(ZipReadAll("kein Archiv", kZipMaxMemberSize, kZipMaxTotalSize, &problem));
    EXPECT_EQ(problem, ZipProblem::Unreadable);
}
