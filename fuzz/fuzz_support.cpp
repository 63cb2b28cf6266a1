/*
 * Gives the fuzz targets a scratch folder, files in it, and an open company with one record.
 * Folder and company are function-local statics, built on first use and kept for the whole
 * process. Building the company asks for the folder, so the folder is finished first and, as
 * statics are destroyed in reverse order, removed last. EndRun clears messages and log between
 * runs but leaves folder and company standing.
 */
#include "fuzz_target.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "db/db.h"
#include "res/dictionary.h"
#include "res/source.h"
#include "utils/msgbox.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

namespace qvx::fuzz {

namespace {

namespace fs = std::filesystem;

// The folder and its removal at the end of the process.
struct Scratch {
    std::string path;
    Scratch()
    {
        const char* base = std::getenv("KONTORA_TEST_TMP");
        // A variable that is set but empty counts as unset and falls through to the next choice.
        if (!base || !*base) base = std::getenv("TMPDIR");
        if (!base || !*base) base = "/tmp";
        fs::create_directories(base);
        std::string pattern = std::string(base) + "/fuzz-XXXXXX";
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern then
        // holds the real folder name.
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
        // The program log and the settings of a run stay in the folder.
        SetLogPath(path + "/kontora.log");
        ::setenv("KONTORA_CONFIG", (path + "/settings.ini").c_str(), 1);
    }
    ~Scratch()
    {
        // The error code keeps a failed removal from throwing out of a destructor, which would end
        // the process.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A company of the scratch folder, made once per process, with a table
// that has a field of every type.
constexpr std::string_view kDictionary = R"(
dictionary part=9 {
    table *Alles 160 {
        field ANr serial key=0 keyflags=2
        field AText text[12]
        field AZeichen char
        field AByte byte
        field AKurz short
        field ALang long
        field AOhne ulong
        field ADouble double
        field AJaNein yesno
        field ABetrag currency[2]
        field ADatum date
        field AZeit time
        field AOption options
        field AWahl choice
        field ANotiz memo
        field ASuch searchcode
        field APeriode period
        field AWoche week
        index AIndex key=1 AText ALang
    }
}
)";

struct Company {
    HeadlessHost host;
    HWND window = nullptr;
    tagWUXRECORD* record = nullptr;

    Company()
    {
        HINSTANCE library = ModuleRegister("FuzzTableFile");
        Diagnostics diag;
        SourceSet set;
        // The dictionary is compiled from text and attached to the module, which is how the open
        // call below can find *Alles there.
        set.blocks = ParseResourceSource(kDictionary, "FuzzTableFile", diag);
        for (auto& r : dict::CompileDictionaries(set, diag))
            ModuleAddResource(library, r.type, r.name, std::move(r.data));
        host.data_folder = ScratchFolder();
        host.participant = "Fuzz";
        window = CreateWindowHandle(nullptr);
        SetWindowHost(window, &host);
        std::string company = ScratchFolder() + "/Fuzz.ktr";
        // The steps depend on each other and stop at the first failure. A throw leaves the static
        // in scratchCompany unbuilt.
        if (!diag.ok() || !dbInit(window) || !dbCreateMandant(window, company.c_str()) ||
            !dbOpenMandant(window, company.c_str()))
            throw std::runtime_error("no company for the fuzz targets");
        record = dbCreateOpenRecord(window, library, "*Alles", 1);
        if (!record) throw std::runtime_error("no record for the fuzz targets");
    }
};

Company& scratchCompany()
{
    static Company company;
    return company;
}

}  // namespace

HWND ScratchWindow() { return scratchCompany().window; }

tagWUXRECORD* AllTypesRecord() { return scratchCompany().record; }

const std::string& ScratchFolder()
{
    static Scratch scratch;
    return scratch.path;
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes)
{
    std::string path = ScratchFolder() + "/" + name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before its path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void EndRun()
{
    HeadlessMessages().reset();
    // The log of a long fuzzing run would grow without end.
    std::error_code ec;
    // A log that does not exist yet only sets ec.
    fs::resize_file(ScratchFolder() + "/kontora.log", 0, ec);
}

}  // namespace qvx::fuzz
