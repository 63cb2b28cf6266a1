#include "utils/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "utils/msgbox.h"

extern char** environ;

namespace qvx {

namespace {

// Spawns the program with argv = program, args...; 0 or the error number.
int spawn(const std::string& program, const std::vector<std::string>& args, pid_t& pid)
{
    const std::string file = ProgramPath(program);
    if (file.empty()) return ENOENT;
    std::vector<std::string> texts;
    texts.reserve(args.size() + 1);
    texts.push_back(program);
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    return posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv.data(), environ);
}

}  // namespace

std::string ProgramPath(const std::string& program)
{
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    if (!path) return {};
    const std::string folders = path;
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        // An empty or relative entry would mean the current folder, where
        // anyone who can write there could plant a program of that name.
        if (folder.empty() || folder[0] != '/') continue;
        const std::string file = folder + "/" + program;
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0) return file;
    }
    return {};
}

int StartProgram(const std::string& program, const std::vector<std::string>& args)
{
    pid_t pid = 0;
    const int error = spawn(program, args, pid);
    if (error != 0) {
        LogMsg(-1, "Programmstart %s fehlgeschlagen: %s", program.c_str(), std::strerror(error));
        return error;
    }
    // Collects the program's end so that it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return 0;
}

int RunProgram(const std::string& program, const std::vector<std::string>& args)
{
    pid_t pid = 0;
    if (spawn(program, args, pid) != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qvx
