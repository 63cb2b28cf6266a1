#pragma once
// The designer program's start: its command line, its settings and the
// search for the form library of the installed products.
//
// Command line: the first plain parameter is the library to open; switches
// begin with "-" or "/" (a parameter with a further "/" is a path) and
// compare without regard to case:
//   REGISTRY  the form to edit comes from the settings ("Formular")
//   AL        libraries "*.frw" (names are kept as stored)
//   QVX       maintenance mode; global mode off
//   KTR       started by the suite: no installation search
//   U<name>   the user name
//   P<path>   a library path
#include <functional>
#include <string>
#include <vector>

namespace qvx::designer {

struct CommandLine {
    bool registry = false;
    bool al = false;
    bool qvx = false;
    bool ktr = false;
    std::string user;
    std::string libraryPath;  // -P<path>
    std::string file;         // the first plain parameter
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The program's settings key below the suite's key, and its values.
struct DesignerProfile {
    std::string globalLibrary;  // "GlobalLibrary"
    bool globalMode = true;     // "GlobalMode"
    std::string kontoraReg;     // "KontoraReg"
    bool showEsc = false;       // "ShowESC"
    std::string form;           // "Formular"
};
DesignerProfile ReadProfile();

// An installed product whose data folder holds a form library.
struct Installation {
    std::string name;      // its key
    std::string fullName;  // "Profile"/"FullName"
    std::string library;   // <DataDir>/formular.frm
};
// The installations registered below the suite's key, each under
// "<name>\<product code>\Directory" ("DataDir") and "...\Profile"
// ("FullName"); only those whose data folder holds "formular.frm".
std::vector<Installation> FindInstallations();

// The product code of the installation search.
inline constexpr char kProductCode[] = "KT";

// The libraries the designer works with.
struct Libraries {
    bool start = true;  // false: the start is cancelled
    bool globalMode = false;
    std::string globalLibrary;
    std::string formRegistryKey;
};
// Chooses one of several installations; the index, or -1 when cancelled.
using InstallationChooser = std::function<int(const std::vector<Installation>&)>;
Libraries FindLibraries(const CommandLine& line, const DesignerProfile& profile, const InstallationChooser& choose);

}  // namespace qvx::designer
