// The installer's other functions: running programs, the spool watcher,
// the mail printer, the file dialog and settings keys.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "QVXDial/qvxdial.h"
#include "SpoolSplit/spool_split.h"
#include "TiffSpooler/tiff_spooler.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/process.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "win/module.h"
#include "win/text.h"

namespace qvx::qvxdial {
namespace fs = std::filesystem;
namespace {

std::function<void(int)>& waitFunction()
{
    static std::function<void(int)> wait = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    return wait;
}

AdminRunner& adminRunner()
{
    static AdminRunner runner = [](const std::string& program, const std::vector<std::string>& args) {
        return ProgramPath(program).empty() ? -1 : RunProgram(program, args);
    };
    return runner;
}

HINSTANCE testModule()
{
    static HINSTANCE module = ModuleFind("test") ? ModuleFind("test") : ModuleRegister("test");
    return module;
}

// The print system's backend folder, where a print processor's program goes.
std::string backendFolder() { return "/usr/lib/cups/backend"; }

// A processor's name is a plain file name of that folder, nothing else.
bool plainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// A printer description that makes the queue known as the mail printer.
std::string mailPrinterPpd()
{
    return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: German\n"
           "*LanguageEncoding: ISOLatin1\n*PCFileName: \"TIFFMAIL.PPD\"\n*Manufacturer: \"Kontora\"\n"
           "*Product: \"(TIFFMAIL)\"\n*ModelName: \"TIFFMAIL\"\n*ShortNickName: \"TIFFMAIL\"\n*NickName: \"TIFFMAIL\"\n"
           "*PSVersion: \"(3010.000) 0\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n"
           "*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
           "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize A4: \"\"\n*CloseUI: *PageSize\n"
           "*DefaultImageableArea: A4\n*ImageableArea A4: \"0 0 595 842\"\n"
           "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n";
}

}  // namespace

void SetWait(std::function<void(int)> wait)
{
    waitFunction() = wait ? std::move(wait) : [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

void SetAdminRunner(AdminRunner runner)
{
    if (runner)
        adminRunner() = std::move(runner);
    else
        adminRunner() = [](const std::string& program, const std::vector<std::string>& args) {
            return ProgramPath(program).empty() ? -1 : RunProgram(program, args);
        };
}

bool ProgramRunning(const std::string& name)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string pid = entry.path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) != 0 || st.st_uid != ::getuid()) continue;
        std::ifstream comm(entry.path() / "comm");
        std::string program;
        if (std::getline(comm, program) && program == name) return true;
    }
    return false;
}

}  // namespace qvx::qvxdial

using namespace qvx::qvxdial;

int FindFormDesigner() { return ProgramRunning("FormDesigner") ? 1 : 0; }

int FindKtr() { return ProgramRunning("wuxmain") ? 1 : 0; }

int StopTiffSpooler()
{
    using namespace qvx::tiffspooler;
    const std::string pidFile = PidFileFor(qvx::spoolsplit::DefaultSpoolPaths());
    int pid = RunningSpooler(pidFile);
    if (pid <= 0) return 0;
    ::kill(pid, SIGTERM);
    waitFunction()(2000);
    pid = RunningSpooler(pidFile);
    if (pid <= 0) return 0;
    ::kill(pid, SIGTERM);
    return 1;
}

int AddTiffMailer(int platform1, int platform2, int platform3, const char* processorFile, const char* processorName)
{
    try {
        const std::string name = processorName ? processorName : "";
        // The print processor: its program into the backend folder (the
        // result is not looked at, as a processor may be there already).
        if (processorFile && plainName(name)) {
            std::error_code ec;
            fs::copy_file(processorFile, backendFolder() + "/" + name, fs::copy_options::overwrite_existing, ec);
        }
        // The driver: the queue's description, whatever the platform.
        const std::string folder = qvx::UserFolder("XDG_CACHE_HOME", ".cache") + "/kontora";
        const std::string ppd = folder + "/tiffmail.ppd";
        std::error_code made;
        fs::create_directories(folder, made);
        if (!qvx::WriteFileAtomically(ppd, mailPrinterPpd(), 0600)) {
            DLLMsgBox(testModule(), MB_OK, nullptr, "AddPrinterDriver: Fehler: %d", errno);
            return 1;
        }
        const char* dataType = platform1 || platform2 ? "NT EMF 1.008" : platform3 ? "NT EMF 1.003" : "EMF";
        const int code = adminRunner()(
            "lpadmin", {"-p", kMailPrinter, "-E", "-v", name + ":/", "-P", ppd, "-D", "", "-o",
                        std::string("tiffmail-datatype=") + dataType, "-o", "job-priority=1", "-o",
                        "printer-is-shared=false"});
        std::error_code ec;
        fs::remove(ppd, ec);
        if (code != 0) DLLMsgBox(testModule(), MB_OK, nullptr, "AddPrinter:Fehler: %d, Datatype = %s", code, dataType);
        return 1;
    } catch (const std::exception&) {
        return 1;
    }
}

int RemoveTiffMailer(const char* printer, const char* processorName, const char*)
{
    try {
        if (!printer || adminRunner()("lpadmin", {"-x", printer}) != 0) return 0;
        // The driver went with the queue; the processor's program goes now.
        if (processorName && plainName(processorName)) {
            std::error_code ec;
            fs::remove(backendFolder() + "/" + processorName, ec);
        }
    } catch (const std::exception&) {
    }
    return 0;
}

int UninstInitialize()
{
    StopTiffSpooler();
    waitFunction()(1000);
    RemoveTiffMailer(kMailPrinter, "mailprint", kMailDriver);
    return 0;
}

int UninstUnInitialize() { return 0; }

int QVXOpenFile(HWND owner, const char* title, char* file, const char* filterDescription, const char* filterPattern)
{
    if (!file) return 0;
    try {
        const std::string filter = std::string(filterDescription ? filterDescription : "") + "|" +
                                   (filterPattern ? filterPattern : "*.*") + "|";
        std::string name = file;
        if (!DlgOpenFile(owner, title ? title : "", filter.c_str(), name, 0)) return 0;
        if (name.size() >= 260 || !FileExist(name.c_str())) return 0;
        std::snprintf(file, 260, "%s", name.c_str());
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

int CopyRegKey(const char* source, const char* target)
{
    if (!source || !target) return 1;
    try {
        const std::string from = source, to = target;
        qvx::updateSettings([&](qvx::SettingsTree& tree) { return tree.copyKey(from, to); });
    } catch (const std::exception&) {
    }
    return 1;
}
