// The reorganisation of a form library: a backup copy, every top-level
// element copied into a fresh compound file with the scriptable dialogs'
// progress window showing each, and the fresh file put in place of the
// library only after the whole run. The library is held under its exclusive lock throughout,
// so no print or second designer reads or writes it meanwhile.
#include <cstdio>

#include "FormDesigner/doc/library_select.h"
#include "ScriptDialogs/progress_window.h"
#include "forms/library_file.h"
#include "ids/FormDesigner.h"
#include "utils/files.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;

namespace {

bool reorganising = false;

// The run's flag, set from the first step to the last.
struct RunningFlag {
    RunningFlag() { reorganising = true; }
    ~RunningFlag() { reorganising = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
};

// The scriptable dialogs' progress window with a title, one text line and
// a Cancel button; it closes with the run however the run ends.
struct ProgressWindow {
    scriptdialogs::Progress window;
    ProgressWindow(HWND owner, const std::string& title)
    {
        window.SethWndOwner(owner);
        window.SetType(scriptdialogs::ptcTitleText1Cancel);
        window.SetTitle(title);
        window.Show();
    }
    // Shows the text; false once the user has cancelled.
    bool show(const std::string& text)
    {
        window.SetText1(text);
        return window.Error().Code() == 0;
    }
};

std::string sideFile(std::string path, const char* extension)
{
    SetExtension(path, extension, 1);
    return path;
}

}  // namespace

bool ReorganisationRunning() { return reorganising; }

bool ReorganiseLibrary(HWND owner, const std::string& library)
{
    if (reorganising || library.empty()) return false;
    RunningFlag flag;
    ProgressWindow progress(owner, DesignerString(ids::sReorganisation));

    forms::LibraryFile file;
    std::string error;
    if (!file.open(library, forms::LibraryFile::Mode::Write, &error)) {
        DesignerMessage(owner, ids::sFehler, MB_OK | MB_ICONERROR, ids::sNichtReorganisiert, library.c_str(),
                        error.c_str());
        return false;
    }
    // The backup holds the library as it was before the run; without it
    // the run does not start.
    if (CopyFileEx(library.c_str(), sideFile(library, ".bak").c_str()) < 0) {
        DesignerMessage(owner, ids::sFehler, MB_OK | MB_ICONERROR, ids::sNichtReorganisiert, library.c_str(),
                        DesignerString(ids::sKeineSicherung).c_str());
        return false;
    }

    cfb::Node fresh;
    fresh.name = file.root.name;
    fresh.storage = true;
    for (const cfb::Node& element : file.root.children) {
        if (!progress.show(element.name)) {
            DesignerMessage(owner, ids::sTitel, MB_OK | MB_ICONINFORMATION, ids::sReorgAbgebrochen);
            return false;
        }
        fresh.children.push_back(element);
    }

    const std::string temp = sideFile(library, ".tmp");
    progress.show(DesignerString(ids::sKopiereDatei));
    bool done = cfb::writeFile(temp, fresh, error);
    if (done && CopyFileEx(temp.c_str(), library.c_str()) < 0) {
        done = false;
        error = DesignerString(ids::sNichtZurueckkopiert);
    }
    std::remove(temp.c_str());
    if (!done)
        DesignerMessage(owner, ids::sFehler, MB_OK | MB_ICONERROR, ids::sNichtReorganisiert, library.c_str(),
                        error.c_str());
    return done;
}

}  // namespace qvx::designer
