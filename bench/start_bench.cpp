// The start of the suite: `wuxmain --data DIR --screenshot FILE` (program
// loaded, data folder and form library checked, the modules registered, the
// main window drawn offscreen and saved as a PNG) against a bare Qt window of
// the same size saved the same way (bench_bare_window), each started as a
// program. The data folder is made by a first start before the runs, so every
// timed start is a regular one. Every run checks that both pictures exist.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "paired.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "start_bench: %s\n", what.c_str());
    std::exit(1);
}

// Runs the command with the offscreen platform; aborts when it fails or
// leaves no picture.
void Start(const std::string& command, const fs::path& picture)
{
    std::error_code ec;
    fs::remove(picture, ec);
    if (std::system(command.c_str()) != 0) Fail("\"" + command + "\" failed");
    if (fs::file_size(picture, ec) == 0) Fail("no picture " + picture.string());
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

}  // namespace

int main(int argc, char** argv)
{
    const fs::path programs = KONTORA_PROGRAM_DIR;
    const fs::path folder = kbench::FreshFolder("start_bench");
    const fs::path data = folder / "data";
    const fs::path suitePicture = folder / "suite.png";
    const fs::path barePicture = folder / "bare.png";
    const std::string suite = "QT_QPA_PLATFORM=offscreen " + Quoted(programs / "wuxmain") + " --data " +
                              Quoted(data) + " --screenshot " + Quoted(suitePicture) + " >/dev/null 2>&1";
    const std::string bare = "QT_QPA_PLATFORM=offscreen " + Quoted(programs / "bench_bare_window") + " " +
                             Quoted(barePicture) + " >/dev/null 2>&1";
    Start(suite, suitePicture);  // the first start makes the data folder

    kbench::Pair pair;
    pair.work = "Start";
    pair.rows = 1;
    pair.items = 1;
    pair.iterations = 5;
    pair.layer = [&](benchmark::State& state) {
        for (auto _ : state) Start(suite, suitePicture);
    };
    pair.plain = [&](benchmark::State& state) {
        for (auto _ : state) Start(bare, barePicture);
    };
    return kbench::RunPairs(argc, argv, {pair}, "suite start / bare Qt window");
}
