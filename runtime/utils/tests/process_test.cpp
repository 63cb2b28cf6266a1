#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "testing/test_dir.h"
#include "testing/wait.h"
#include "utils/process.h"

using namespace qvx;

// Every argument reaches the program as it is: blanks, quotes and shell
// characters included.
TEST(StartProgram, ArgumentsAreNotInterpretedAndMissingProgramsFail)
{
    const auto dir = qvx::testing::TestDir("process");
    const std::string name = (dir / "a b \"c\"; touch x").string();
    ASSERT_EQ(StartProgram("/usr/bin/touch", {name}), 0);
    EXPECT_TRUE(qvx::testing::WaitUntil([&] { return std::filesystem::exists(name); }));
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));
    EXPECT_EQ(StartProgram((dir / "fehlt").string(), {}), ENOENT);
}

namespace {

// Writes an executable shell script that creates the file given as its
// first argument with the text `mark` in it.
void writeMarker(const std::filesystem::path& file, const std::string& mark)
{
    std::ofstream(file) << "#!/bin/sh\necho " << mark << " > \"$1\"\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

}  // namespace

// A bare program name is looked up in PATH's absolute folders only: an
// empty entry or "." never makes a program in the current folder run.
TEST(StartProgram, BareNamesComeFromPathNeverFromTheCurrentFolder)
{
    namespace fs = std::filesystem;
    const auto dir = qvx::testing::TestDir("process_path");
    fs::create_directories(dir / "cwd");
    fs::create_directories(dir / "bin");
    writeMarker(dir / "cwd" / "xdg-open", "planted");
    writeMarker(dir / "bin" / "xdg-open", "path");
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const fs::path oldCwd = fs::current_path();
    fs::current_path(dir / "cwd");

    struct Case {
        std::string path;
        const char* expected;  // the marker written, nullptr when nothing runs
    };
    const Case cases[] = {
        {":.:" + (dir / "bin").string(), "path"},
        {(dir / "bin").string() + "::.", "path"},
        {":.:cwd", nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        setenv("PATH", c.path.c_str(), 1);
        const std::string out = (dir / ("out" + std::to_string(n++))).string();
        if (!c.expected) {
            EXPECT_EQ(StartProgram("xdg-open", {out}), ENOENT);
            EXPECT_EQ(RunProgram("xdg-open", {out}), -1);
            EXPECT_FALSE(fs::exists(out));
            continue;
        }
        ASSERT_EQ(RunProgram("xdg-open", {out}), 0);
        std::string mark;
        std::ifstream(out) >> mark;
        EXPECT_EQ(mark, c.expected);
    }
    setenv("PATH", oldPath.c_str(), 1);
    fs::current_path(oldCwd);
}

TEST(Process, AServedProgramGetsAnAnswerToEachLine)
{
    // The program asks twice and ends with 3 when both answers came.
    std::vector<std::string> asked;
    const int code = RunProgramServed("/bin/sh", {"-c", "echo 'frage eins'; read -r a; echo 'frage zwei'; read -r b; "
                                                         "test \"$a\" = 'antwort 1' && test \"$b\" = 'antwort 2' && exit 3; exit 1"},
                                      [&](const std::string& line) {
                                          asked.push_back(line);
                                          return "antwort " + std::to_string(asked.size());
                                      });
    EXPECT_EQ(code, 3);
    EXPECT_EQ(asked, (std::vector<std::string>{"frage eins", "frage zwei"}));
    EXPECT_EQ(RunProgramServed("/nonexistent/program", {}, [](const std::string&) { return std::string(); }), -1);
    // A program that ends without reading its answers.
    EXPECT_EQ(RunProgramServed("/bin/sh", {"-c", "echo a; echo b; exit 0"}, [](const std::string&) { return "x"; }), 0);
}

// The caller gives up on a program that hangs, whether it still holds its
// output or has closed it, and on one that ignores the request to end.
TEST(Process, AServedProgramEndsWhenTheCallerGivesUp)
{
    const auto none = [](const std::string&) { return std::string(); };
    for (const char* script : {"exec sleep 30", "exec >/dev/null; exec sleep 30", "trap '' TERM; echo x; while :; do sleep 0.1; done"}) {
        int asked = 0;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RunProgramServed("/bin/sh", {"-c", script}, none, [&] { return ++asked < 3; }), -1) << script;
        EXPECT_GE(asked, 3) << script;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << script;
    }
    // Asked, but left to end by itself.
    EXPECT_EQ(RunProgramServed("/bin/sh", {"-c", "sleep 0.3; exit 4"}, none, [] { return true; }), 4);
}
