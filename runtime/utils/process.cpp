#include "utils/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "utils/msgbox.h"

extern char** environ;

namespace qvx {

namespace {

// Spawns the program with argv = program, args...; 0 or the error number.
int spawn(const std::string& program, const std::vector<std::string>& args, bool searchPath, pid_t& pid)
{
    std::vector<std::string> texts;
    texts.reserve(args.size() + 1);
    texts.push_back(program);
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    return searchPath ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                      : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
}

}  // namespace

int StartProgram(const std::string& program, const std::vector<std::string>& args)
{
    pid_t pid = 0;
    const int error = spawn(program, args, false, pid);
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
    if (spawn(program, args, true, pid) != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qvx
