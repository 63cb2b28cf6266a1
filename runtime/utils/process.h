#pragma once
// Starting another program of the suite. The program gets its arguments as
// a vector, never through a shell, so no text of an argument (a participant
// name, a path) can change what is run.
#include <string>
#include <vector>

namespace qvx {

// Starts the program with the arguments (without the program itself) and
// does not wait for it; its end is collected in the background. False with
// a logged reason when it could not be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace qvx
