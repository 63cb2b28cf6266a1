#pragma once
// Starting other programs: always with an argument list, never through a
// shell, so that no argument (a user or file name) can change the command.
#include <string>
#include <vector>

namespace qvx {

// Starts the program with the arguments (argv[0] is the program); the child
// runs on its own and is reaped when it ends. 0 when it started, else the
// error number.
int StartProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace qvx
