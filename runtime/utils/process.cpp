/*
 * Finds and runs other programs without a shell, in three ways: started and left alone, run to its
 * end, or run while its output lines are answered on its input. All three go through one spawn
 * helper, which looks the program up in PATH and passes the arguments on as they are. An installed
 * starter replaces just the first way; it is shared by the process and guarded by a mutex. A child
 * spawned here is also collected here, by a detached thread or by the waiting call.
 */
#include "utils/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "utils/msgbox.h"

extern char** environ;

namespace qvx {

namespace {

// Spawns the program with argv = program, args...; 0 or the error number.
int spawn(const std::string& program, const std::vector<std::string>& args, pid_t& pid,
          const posix_spawn_file_actions_t* actions = nullptr)
{
    const std::string file = ProgramPath(program);
    if (file.empty()) return ENOENT;
    std::vector<std::string> texts;
    texts.reserve(args.size() + 1);
    texts.push_back(program);
    texts.insert(texts.end(), args.begin(), args.end());
    // The pointers refer into texts, so they are taken after its last insertion; argv must end
    // with a null pointer.
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    // posix_spawn returns the error number itself instead of setting errno. The child gets the
    // resolved path as its file but the name as given as argv[0].
    return posix_spawn(&pid, file.c_str(), actions, nullptr, argv.data(), environ);
}

}  // namespace

// A name with a slash is returned unchecked, so a wrong one fails later in posix_spawn. Other
// names are searched in PATH order; with "/usr/bin::bin:/opt/x" just /usr/bin and /opt/x are
// tried. Empty when nothing is found.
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
        // With the error code, a folder that cannot be examined counts as no match instead of
        // throwing.
        if (std::filesystem::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0) return file;
    }
    return {};
}

namespace {

std::mutex starterMutex;
ProgramStarter starterInPlace;

}  // namespace

// An empty starter brings back the real start.
void SetProgramStarter(ProgramStarter starter)
{
    std::lock_guard lock(starterMutex);
    starterInPlace = std::move(starter);
}

int StartProgram(const std::string& program, const std::vector<std::string>& args)
{
    // Copied under the lock and called after its release, so a starter may itself call
    // SetProgramStarter without a deadlock.
    ProgramStarter starter;
    {
        std::lock_guard lock(starterMutex);
        starter = starterInPlace;
    }
    if (starter) return starter(program, args);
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

namespace {

// Exit status of the child, or -1 when it was ended by a signal or could not be waited for. A pid
// may be waited for once: afterwards the system can give the number to another process.
int WaitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

namespace {

// Ends a program the caller gave up on: asked to end, killed when it does not
// within two seconds; collected either way.
void EndProgram(pid_t pid)
{
    kill(pid, SIGTERM);
    // 20 rounds of 100 ms make up the two seconds.
    for (int waited = 0; waited < 20; ++waited) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

// Calls serve for each full line of the program's output and writes the result to its input, until
// the output ends. Returns the exit status; -1 stands for a failed start, an end by signal and a
// run given up through goOn alike. Without goOn it waits as long as the program takes.
int RunProgramServed(const std::string& program, const std::vector<std::string>& args,
                     const std::function<std::string(const std::string& line)>& serve,
                     const std::function<bool()>& goOn)
{
    int toChild[2], fromChild[2];
    // Close-on-exec keeps our pipe ends out of the child; holding the write end of its own input,
    // it would never see that input end. The copies made by adddup2 below do not carry the flag.
    if (pipe2(toChild, O_CLOEXEC) != 0) return -1;
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int error = spawn(program, args, pid, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends must be closed here too: while we hold the write end of its output, read
    // would never report the end.
    close(toChild[0]);
    close(fromChild[1]);
    if (error != 0) {
        close(toChild[1]);
        close(fromChild[0]);
        return -1;
    }
    // A program that ends without reading its answer must not end us.
    const auto oldPipe = signal(SIGPIPE, SIG_IGN);
    std::string pending;
    char buffer[4096];
    bool givenUp = false;
    for (;;) {
        if (goOn) {
            pollfd ready{fromChild[0], POLLIN, 0};
            const int polled = poll(&ready, 1, 100);
            if (polled < 0 && errno != EINTR) break;
            // Nothing arrived within 100 ms, or a signal interrupted the wait: this is when the
            // caller is asked whether to go on. While output keeps coming, goOn is not called.
            if (polled <= 0) {
                if (goOn()) continue;
                givenUp = true;
                break;
            }
        }
        const ssize_t n = read(fromChild[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        // One read may bring several lines or part of one. After "a\r\nb" serve gets "a", and "b"
        // stays in pending until its line break arrives; a last line without a break is not
        // served.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::string answer = serve(line);
            // Each line gets an answer ending in a line break, an empty one as a blank line, so a
            // program waiting for its reply is not left hanging.
            if (answer.empty() || answer.back() != '\n') answer += '\n';
            // write may take less than offered, so the rest is sent in further rounds.
            for (std::size_t done = 0; done < answer.size();) {
                const ssize_t w = write(toChild[1], answer.data() + done, answer.size() - done);
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) break;
                done += static_cast<std::size_t>(w);
            }
        }
    }
    // Closed before waiting, so that a program still reading its input sees the end of it and can
    // finish.
    close(toChild[1]);
    close(fromChild[0]);
    signal(SIGPIPE, oldPipe);
    // A program that closed its output may still run: the caller may give up
    // on it too.
    while (goOn && !givenUp) {
        int status = 0;
        // WNOHANG gives 0 while the program still runs. Once it gives the pid, the child is
        // collected, hence the return here without reaching WaitFor.
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (ended < 0 && errno != EINTR) return -1;
        if (!goOn()) givenUp = true;
        else std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (givenUp) {
        EndProgram(pid);
        return -1;
    }
    return WaitFor(pid);
}

// The child shares our standard input and output, and the call blocks until it ends. -1 also
// covers a program that could not be started.
int RunProgram(const std::string& program, const std::vector<std::string>& args)
{
    pid_t pid = 0;
    if (spawn(program, args, pid) != 0) return -1;
    return WaitFor(pid);
}

}  // namespace qvx
