#include "fuzz_target.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "utils/msgbox.h"

namespace qvx::fuzz {

namespace {

namespace fs = std::filesystem;

// The folder and its removal at the end of the process.
struct Scratch {
    std::string path;
    Scratch()
    {
        const char* base = std::getenv("KONTORA_TEST_TMP");
        if (!base || !*base) base = std::getenv("TMPDIR");
        if (!base || !*base) base = "/tmp";
        fs::create_directories(base);
        std::string pattern = std::string(base) + "/fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
        // The program log and the settings of a run stay in the folder.
        SetLogPath(path + "/kontora.log");
        ::setenv("KONTORA_CONFIG", (path + "/settings.ini").c_str(), 1);
    }
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

const std::string& ScratchFolder()
{
    static Scratch scratch;
    return scratch.path;
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes)
{
    std::string path = ScratchFolder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void EndRun()
{
    HeadlessMessages().reset();
    // The log of a long fuzzing run would grow without end.
    std::error_code ec;
    fs::resize_file(ScratchFolder() + "/kontora.log", 0, ec);
}

}  // namespace qvx::fuzz
