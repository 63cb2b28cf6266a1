/*
 * Checks the compound-file reader and writer against each other and against an independent Python
 * reader. The cases build the same small tree, write it into a scratch folder and look at what
 * comes back, so each can run alone and in any order. Refusals are covered as well: a name that is
 * too long, foreign bytes, an absent file and a truncated one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cfb/compound_file.h"

using namespace qvx::cfb;
namespace fs = std::filesystem;

namespace {

fs::path tempDir()
{
    // A set KONTORA_TEST_TMP takes the place of the system's temporary directory; files stay there
    // after the run and are overwritten by the next.
    const char* base = std::getenv("KONTORA_TEST_TMP");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "cfb";
    fs::create_directories(dir);
    return dir;
}

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

// The tree mixes the cases that are stored differently: an empty stream, short streams and one
// above the cut-off, nested three storages deep, with a non-ASCII name on the way.
Node sampleTree()
{
    Node root;
    root.storage = true;
    root.addStream("FormLib30", std::vector<std::uint8_t>(204, 0x11));
    // The reference points into root.children, so nothing may be appended to root while form is in
    // use: a growing vector would move the node away.
    Node& form = root.addStorage("Rechnung Übersicht");
    form.addStream("FormHeader30", bytes("kopf"));
    Node& variant = form.addStorage("Default");
    Node& block = variant.addStorage("Position");
    block.addStream("BlockHeader30", std::vector<std::uint8_t>(60, 7));
    block.addStream("BlockFields30", {});
    // A stream above the small-stream cut-off of 4096 bytes.
    std::vector<std::uint8_t> big(10000);
    // The cast keeps the low byte, so i = 37 gives 259, stored as 3.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    block.addStream("Objects", big);
    return root;
}

}  // namespace

TEST(CompoundFile, WrittenTreeReadsBackWhole)
{
    fs::path file = tempDir() / "tree.frm";
    std::string error;
    Node tree = sampleTree();
    ASSERT_TRUE(writeFile(file.string(), tree, error)) << error;
    EXPECT_TRUE(isCompoundFile(file.string()));

    Node back;
    ASSERT_TRUE(readFile(file.string(), back, error)) << error;
    ASSERT_NE(back.child("formlib30"), nullptr);  // names compare without case
    EXPECT_EQ(back.child("FormLib30")->data.size(), 204u);
    const Node* form = back.child("Rechnung Übersicht");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->storage);
    const Node* block = form->child("Default")->child("Position");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->child("BlockHeader30")->data, std::vector<std::uint8_t>(60, 7));
    EXPECT_TRUE(block->child("BlockFields30")->data.empty());
    EXPECT_EQ(block->child("Objects")->data, tree.child("Rechnung Übersicht")->child("Default")->child("Position")->child("Objects")->data);
}

TEST(CompoundFile, IndependentReaderSeesTheSameTree)
{
    // The import serves as a probe: without Python or olefile the command answers nonzero and the
    // test is skipped, not failed.
    if (std::system("/usr/bin/python3 -c 'import olefile' 2>/dev/null") != 0) GTEST_SKIP() << "olefile missing";
    fs::path file = tempDir() / "olefile.frm";
    std::string error;
    ASSERT_TRUE(writeFile(file.string(), sampleTree(), error)) << error;
    std::string cmd =
        "/usr/bin/python3 -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); "
        "assert o.get_size('FormLib30')==204; "
        "assert o.openstream(['Rechnung Übersicht','FormHeader30']).read()==b'kopf'; "
        "assert o.get_size(['Rechnung Übersicht','Default','Position','Objects'])==10000\" " +
        file.string();
    // A failed assert ends Python with a nonzero status, which is how a difference gets here.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(CompoundFile, RefusedWritesLeaveTheOldFile)
{
    fs::path file = tempDir() / "keep.frm";
    std::string error;
    ASSERT_TRUE(writeFile(file.string(), sampleTree(), error)) << error;
    auto before = fs::file_size(file);

    Node bad = sampleTree();
    // 32 units are one more than kMaxNameLength, the shortest name that must be refused.
    bad.addStream(std::string(32, 'x'), {});
    EXPECT_FALSE(writeFile(file.string(), bad, error));
    EXPECT_NE(error.find("31"), std::string::npos);
    EXPECT_EQ(fs::file_size(file), before);
    Node back;
    EXPECT_TRUE(readFile(file.string(), back, error)) << error;
}

TEST(CompoundFile, BrokenFilesAreRefused)
{
    fs::path file = tempDir() / "broken.frm";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // checks read it.
    std::ofstream(file, std::ios::binary) << "kein Verbundformat";
    Node back;
    std::string error;
    EXPECT_FALSE(isCompoundFile(file.string()));
    EXPECT_FALSE(readFile(file.string(), back, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(readFile((tempDir() / "fehlt.frm").string(), back, error));

    // A valid file cut in half is refused too.
    fs::path good = tempDir() / "cut.frm";
    ASSERT_TRUE(writeFile(good.string(), sampleTree(), error)) << error;
    std::ifstream in(good, std::ios::binary);
    std::vector<char> all((std::istreambuf_iterator<char>(in)), {});
    // Keeps the first third. The streams alone exceed 10,000 bytes, so the signature at the start
    // survives and the refusal has to come from what is missing behind it.
    std::vector<std::uint8_t> half(all.begin(), all.begin() + all.size() / 3);
    EXPECT_FALSE(readMemory(half, back, error));
}
