#pragma once
// Starting other programs: always with an argument list, never through a
// shell, so that no argument (a participant or file name, a path) can change
// what is run.
#include <functional>
#include <string>
#include <vector>

namespace qvx {

// The file to run for the program: a name with a folder as it is, a bare
// name looked up in the absolute folders of PATH (never the current folder);
// empty when none has it.
std::string ProgramPath(const std::string& program);

// Starts the program (looked up as ProgramPath does) with the arguments (without the program itself) and
// does not wait for it; its end is collected in the background. 0 when it
// started, else the error number (also written to the log).
int StartProgram(const std::string& program, const std::vector<std::string>& args);

// What StartProgram does in place of starting the program, for tests that
// send every command and must not leave programs with windows running: it
// gets the program and the arguments and answers as StartProgram does. An
// empty starter returns to starting programs.
using ProgramStarter = std::function<int(const std::string& program, const std::vector<std::string>& args)>;
void SetProgramStarter(ProgramStarter starter);

// Runs the program (looked up as ProgramPath does) with the
// arguments and waits for it: its exit code, or -1 when it could not be
// started or did not end normally.
int RunProgram(const std::string& program, const std::vector<std::string>& args);

// Runs the program as RunProgram does and serves it while it runs: every
// line it writes to its standard output goes to serve, whose answer (a line
// feed added when it lacks one) is written to the program's standard input.
// The two pipes are the program's only channel to the caller. Its exit code,
// or -1 as with RunProgram. While it runs, goOn (when given) is asked every
// tenth of a second; false ends the program (terminated, killed when it does
// not end within two seconds), and the answer is then -1.
int RunProgramServed(const std::string& program, const std::vector<std::string>& args,
                     const std::function<std::string(const std::string& line)>& serve,
                     const std::function<bool()>& goOn = nullptr);

}  // namespace qvx
