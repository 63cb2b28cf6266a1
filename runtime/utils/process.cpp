#include "utils/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "utils/msgbox.h"

extern char** environ;

namespace qvx {

int StartProgram(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<std::string> texts;
    texts.reserve(args.size() + 1);
    texts.push_back(program);
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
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

}  // namespace qvx
