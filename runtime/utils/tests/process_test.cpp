#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "testing/test_dir.h"
#include "utils/process.h"

using namespace qvx;

// Every argument reaches the program as it is: blanks, quotes and shell
// characters included.
TEST(StartProgram, ArgumentsAreNotInterpretedAndMissingProgramsFail)
{
    const auto dir = qvx::testing::TestDir("process");
    const std::string name = (dir / "a b \"c\"; touch x").string();
    ASSERT_EQ(StartProgram("/usr/bin/touch", {name}), 0);
    for (int i = 0; i < 100 && !std::filesystem::exists(name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));
    EXPECT_EQ(StartProgram((dir / "fehlt").string(), {}), ENOENT);
}
