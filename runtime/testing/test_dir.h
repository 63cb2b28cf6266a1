#pragma once
// A fresh folder for one test. CTest runs every test case as its own process
// and several at once, so the folder carries the test's name and the process
// id: parallel cases never clear each other's files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace qvx::testing {

// Removes the folders a test made once it has ended without failing (passed
// or skipped); a failed test keeps them to be looked at. A whole run of the
// suite would otherwise leave gigabytes of company files behind.
class TestDirCleaner : public ::testing::EmptyTestEventListener {
public:
    static void RemoveAfterPass(const std::filesystem::path& dir)
    {
        static TestDirCleaner* cleaner = [] {
            auto* c = new TestDirCleaner;
            ::testing::UnitTest::GetInstance()->listeners().Append(c);  // the list owns it
            return c;
        }();
        cleaner->m_dirs.push_back(dir);
    }

    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        if (!info.result()->Failed())
            for (const auto& dir : m_dirs) {
                std::error_code ignored;
                std::filesystem::remove_all(dir, ignored);
            }
        m_dirs.clear();
    }

private:
    std::vector<std::filesystem::path> m_dirs;
};

inline std::filesystem::path TestDir(const std::string& sub)
{
    namespace fs = std::filesystem;
    const char* base = std::getenv("KONTORA_TEST_TMP");
    std::string name = "global";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info) name = std::string(info->test_suite_name()) + "." + info->name();
    fs::path dir = fs::path(base && *base ? base : fs::temp_directory_path().string()) / sub /
                   (name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (info) TestDirCleaner::RemoveAfterPass(dir);
    return dir;
}

// A file name in the tests' scratch folder ($KONTORA_TEST_TMP, else the
// system's temporary folder), which is created when missing.
inline std::string TestTmpPath(const std::string& name)
{
    namespace fs = std::filesystem;
    const char* base = std::getenv("KONTORA_TEST_TMP");
    const fs::path dir = base && *base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(dir);
    return (dir / name).string();
}

}  // namespace qvx::testing
