// The cache of files the fixtures make once per build of a test program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "fixture/made_file_cache.h"
#include "testing/test_dir.h"

namespace made_file_cache_test {
namespace fs = std::filesystem;

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The entries of a key in the cache folder (lock file aside).
int entriesOf(const std::string& key)
{
    int n = 0;
    for (const auto& entry : fs::directory_iterator(qvx::fixture::MadeFileCacheFolder())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(key, 0) == 0 && name.find(".lock") == std::string::npos) ++n;
    }
    return n;
}

// The entries of a key, lock file included, are removed.
void removeEntriesOf(const std::string& key)
{
    for (const auto& entry : fs::directory_iterator(qvx::fixture::MadeFileCacheFolder()))
        if (entry.path().filename().string().rfind(key, 0) == 0) fs::remove_all(entry.path());
}

// The one entry of a key.
fs::path entryOf(const std::string& key)
{
    for (const auto& entry : fs::directory_iterator(qvx::fixture::MadeFileCacheFolder())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(key, 0) == 0 && name.find(".lock") == std::string::npos) return entry.path();
    }
    return {};
}

// A key of this process, so that parallel runs of the suite do not share it.
std::string keyOf(const char* name) { return std::string("cachetest-") + name + "-" + std::to_string(::getpid()); }

TEST(MadeFileCache, MakesOnceAndCopiesTheSameFileForEveryCaller)
{
    const fs::path folder = qvx::testing::TestDir("made-file-cache");
    const std::string key = keyOf("once");
    int makes = 0;
    const auto make = [&](const fs::path& file) {
        ++makes;
        EXPECT_EQ(file.filename(), "Firma.ktr");  // made under the target's own name
        std::ofstream(file) << "made " << makes;
        return true;
    };
    ASSERT_TRUE(qvx::fixture::CopyMadeFile(key, folder / "Firma.ktr", make));
    std::ofstream(folder / "b.ktr") << "changed by a test";
    ASSERT_TRUE(qvx::fixture::CopyMadeFile(key, folder / "b.ktr", make));
    EXPECT_EQ(makes, 1);
    EXPECT_EQ(contentOf(folder / "Firma.ktr"), "made 1");
    EXPECT_EQ(contentOf(folder / "b.ktr"), "made 1");
    EXPECT_EQ(entriesOf(key), 1);

    // An entry of an earlier build of the program (another identity) is
    // neither used nor kept.
    const fs::path entry = entryOf(key);
    const fs::path earlier = entry.string().substr(0, entry.string().rfind('.')) + ".1-2";
    fs::rename(entry, earlier);
    ASSERT_TRUE(qvx::fixture::CopyMadeFile(key, folder / "Firma.ktr", make));
    EXPECT_EQ(makes, 2);
    EXPECT_EQ(contentOf(folder / "Firma.ktr"), "made 2");
    EXPECT_FALSE(fs::exists(earlier));
    EXPECT_EQ(entriesOf(key), 1);
    removeEntriesOf(key);
}

TEST(MadeFileCache, AFailedMakeLeavesNoEntry)
{
    const fs::path folder = qvx::testing::TestDir("made-file-cache-failed");
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> make;
    };
    const Case cases[] = {
        {"refused",
         [](const fs::path& file) {
             std::ofstream(file) << "half";
             return false;
         }},
        {"nofile", [](const fs::path&) { return true; }},
        {"thrown",
         [](const fs::path& file) -> bool {
             std::ofstream(file) << "half";
             throw std::runtime_error("make failed");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = keyOf(c.name);
        if (std::string(c.name) == "thrown")
            EXPECT_THROW(qvx::fixture::CopyMadeFile(key, folder / "x.ktr", c.make), std::runtime_error);
        else
            EXPECT_FALSE(qvx::fixture::CopyMadeFile(key, folder / "x.ktr", c.make));
        EXPECT_EQ(entriesOf(key), 0);
        EXPECT_FALSE(fs::exists(folder / "x.ktr"));
        // The next call makes the file.
        EXPECT_TRUE(qvx::fixture::CopyMadeFile(key, folder / "x.ktr", [](const fs::path& file) {
            std::ofstream(file) << "whole";
            return true;
        }));
        EXPECT_EQ(contentOf(folder / "x.ktr"), "whole");
        fs::remove(folder / "x.ktr");
        removeEntriesOf(key);
    }
}

}  // namespace made_file_cache_test
