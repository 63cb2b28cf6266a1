/*
 * Works out at the start which form library and which registry key the designer uses.
 * ParseCommandLine and ReadProfile collect the wishes of the caller and the settings, and
 * FindLibraries combines them, calling FindInstallations only if global mode is on and the KTR
 * switch is absent. The chooser is passed in as a function, which keeps this code free of any
 * dialog.
 */
#include "FormDesigner/doc/app_options.h"

#include <cstdint>
#include <filesystem>
#include <strings.h>

#include "KtUtils/form_designer.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/values.h"

namespace fs = std::filesystem;

namespace qvx::designer {
namespace {

constexpr int kSuite = 1;  // values below the suite's key

bool is(const std::string& name, const char* switchName) { return strcasecmp(name.c_str(), switchName) == 0; }

std::string text(const char* name)
{
    std::string value;
    RegistryGetString(nullptr, ktutils::kFormDesignerSettings, name, value, kSuite);
    return value;
}

// The fallback is loaded into the variable first and stands if the call writes nothing. Any value
// other than 0 counts as true.
bool flag(const char* name, bool fallback)
{
    std::int32_t value = fallback;
    RegistryGetValue(nullptr, ktutils::kFormDesignerSettings, name, &value, QVT_LONG, kSuite);
    return value != 0;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    for (const std::string& arg : args) {
        if (arg.empty()) continue;
        // "/" starts a switch only when no further "/" follows: "/daten/a.frm"
        // is a library, "/registry" a switch.
        const bool isSwitch = arg[0] == '-' || (arg[0] == '/' && arg.find('/', 1) == std::string::npos);
        if (!isSwitch) {
            if (line.file.empty()) line.file = arg;
            continue;
        }
        // The text after the prefix letter is the value: "-Umeier" gives the user "meier" and
        // "-P/daten" the path "/daten". "/P/daten" never gets here, as its second slash makes it a
        // plain parameter. A repeated U or P switch overwrites the earlier value, while the first
        // file stays.
        const std::string name = arg.substr(1);
        if (is(name, "REGISTRY"))
            line.registry = true;
        else if (is(name, "AL"))
            line.al = true;
        else if (is(name, "QVX"))
            line.qvx = true;
        else if (is(name, "KTR"))
            line.ktr = true;
        else if (!name.empty() && (name[0] == 'U' || name[0] == 'u'))
            line.user = name.substr(1);
        else if (!name.empty() && (name[0] == 'P' || name[0] == 'p'))
            line.libraryPath = name.substr(1);
    }
    return line;
}

DesignerProfile ReadProfile()
{
    DesignerProfile p;
    p.globalLibrary = text("GlobalLibrary");
    p.globalMode = flag("GlobalMode", true);
    p.kontoraReg = text("KontoraReg");
    p.showEsc = flag("ShowESC", false);
    p.form = text("Formular");
    return p;
}

std::vector<Installation> FindInstallations()
{
    const std::string root = std::string(REGISTRY_ROOT) + "\\";
    const std::string tail = std::string("\\") + kProductCode + "\\Directory";
    SettingsTree tree = readSettings();
    std::vector<Installation> found;
    // The size test comes first so that the name between root and tail has at least one character
    // and the tail's start cannot fall below zero.
    for (const SettingsKey& key : tree.keys) {
        // "<root><name>\<product>\Directory" names an installation.
        if (key.path.size() <= root.size() + tail.size() || key.path.compare(0, root.size(), root) != 0 ||
            key.path.compare(key.path.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        std::string name = key.path.substr(root.size(), key.path.size() - root.size() - tail.size());
        // A name that still holds a backslash belongs to a key nested deeper: "A\B" is passed
        // over, "A" is taken.
        if (name.find('\\') != std::string::npos) continue;
        std::string base = name + "\\" + kProductCode;
        std::string dataDir, fullName;
        RegistryGetString(nullptr, (base + "\\Directory").c_str(), "DataDir", dataDir, kSuite);
        if (dataDir.empty() || !fs::is_regular_file(fs::path(dataDir) / "formular.frm")) continue;
        RegistryGetString(nullptr, (base + "\\Profile").c_str(), "FullName", fullName, kSuite);
        // An installation without a full name would have no text in the choice list, so it is left
        // out.
        if (fullName.empty()) continue;
        found.push_back({name, fullName, (fs::path(dataDir) / "formular.frm").string()});
    }
    return found;
}

// The early returns rank the cases: QVX or the setting turns global mode off, KTR trusts the
// library from the profile, and only then are installations searched.
Libraries FindLibraries(const CommandLine& line, const DesignerProfile& profile, const InstallationChooser& choose)
{
    Libraries libs;
    libs.globalLibrary = profile.globalLibrary;
    libs.globalMode = profile.globalMode && !line.qvx;
    // This key from the profile holds for every early return; only a found installation replaces
    // it at the end.
    libs.formRegistryKey = profile.kontoraReg + "\\Formular";
    if (!libs.globalMode) return libs;
    if (line.ktr) {
        // Started by the suite, which names the library; without one there
        // is no global library to work with.
        libs.globalMode = !libs.globalLibrary.empty();
        return libs;
    }

    std::vector<Installation> found = FindInstallations();
    // A single installation is taken as index 0 without asking.
    int chosen = 0;
    if (found.empty()) {
        libs.globalMode = false;
        return libs;
    }
    if (found.size() > 1) {
        // An empty chooser cannot be called and counts as a cancelled choice. Cancelling stops the
        // start, whereas finding no installation only turns global mode off.
        chosen = choose ? choose(found) : -1;
        if (chosen < 0 || chosen >= static_cast<int>(found.size())) {
            libs.globalMode = false;
            libs.start = false;
            return libs;
        }
    }
    const Installation& inst = found[static_cast<std::size_t>(chosen)];
    libs.globalLibrary = inst.library;
    libs.formRegistryKey = std::string(REGISTRY_ROOT) + "\\" + inst.name + "\\" + kProductCode + "\\Formular";
    return libs;
}

}  // namespace qvx::designer
