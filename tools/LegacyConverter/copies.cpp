// The copies of the source made before a run.
#include <filesystem>

#include "files.h"
#include "runs.h"
#include "utils/msgbox.h"

namespace legacy {
namespace {

namespace fs = std::filesystem;

// Makes the copy folder; an existing one is emptied of its files after the
// question (its subfolders stay).
bool MakeCopyFolder(HWND window, const fs::path& folder, const char* what)
{
    std::error_code ec;
    if (fs::exists(folder, ec)) {
        std::string question = std::string("Das Verzeichnis für die ") + what
                               + "\nexistiert bereits.\n\nSoll es überschrieben werden ?";
        // An answer other than Yes returns false before a file is touched, and the run does not
        // start.
        if (qvx::showMessageCaptioned(MB_YESNO | MB_ICONQUESTION, window, "Achtung", question) != IDYES)
            return false;
        // CopyOneFile replaces files of the same name, but one left over from an earlier copy
        // under another name would stay in the folder the run then reads. Emptying it first
        // prevents that mixture.
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file(ec))
                fs::remove(entry.path(), ec);
        return true;
    }
    if (!fs::create_directory(folder, ec)) {
        qvx::showMessageCaptioned(MB_OK | MB_ICONERROR, window, "Fehler",
                                  std::string("Das Verzeichnis für die ") + what + "\nkonnte nicht angelegt werden.");
        return false;
    }
    return true;
}

// Shows the error message itself, so callers just pass the false on. The copy keeps the spelling
// of the source's file name.
bool CopyInto(HWND window, RunView& view, const fs::path& from, const fs::path& folder)
{
    view.Status("kopiere " + from.filename().string());
    if (CopyOneFile(from.string(), (folder / from.filename()).string()))
        return true;
    qvx::showMessageCaptioned(MB_OK | MB_ICONERROR, window, "LegacyConverter", "Fehler beim Kopieren aufgetreten !");
    return false;
}

// A path ending in "/" has an empty file name: "/alt/01/" becomes "/alt/01". Otherwise CompanyCopy
// would build the name "Conv_" inside the source folder instead of "Conv_01" beside it.
fs::path WithoutTrailingSlash(const std::string& path)
{
    fs::path p(path);
    return p.has_filename() ? p : p.parent_path();
}

}  // namespace

// "/alt/01/" is copied to "/alt/Conv_01", and source becomes "/alt/Conv_01/" once all files are
// there. On false, source keeps its old value.
bool CompanyCopy(HWND window, RunView& view, std::string& source)
{
    fs::path from = WithoutTrailingSlash(source);
    fs::path copy = from.parent_path() / ("Conv_" + from.filename().string());
    if (!MakeCopyFolder(window, copy, "Mandantenkopie"))
        return false;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(from, ec))
        if (entry.is_regular_file(ec) && !CopyInto(window, view, entry.path(), copy))
            return false;
    source = copy.string() + "/";
    return true;
}

bool SharedDataCopy(HWND window, RunView& view, std::string& source, const std::string& oldProgram)
{
    fs::path from = WithoutTrailingSlash(source);
    fs::path copy = from / "Conv_Glb";
    if (!MakeCopyFolder(window, copy, "Datenkopie"))
        return false;
    bool ok = true;
    // After a failed copy the && skips the remaining files, so the user sees one message and not
    // one for each file.
    if (!oldProgram.empty())
        for (const auto& name : FilesMatching(oldProgram, "*.frf"))
            ok = ok && CopyInto(window, view, fs::path(oldProgram) / name, copy);
    for (const char* table : {"sPlz", "sBank", "sFormeln", "sNEKurse", "sLand", "sAnrede"}) {
        // A table needs both its data and its layout file. If either is missing the table is
        // passed over without a message, and that does not count as a failure.
        std::string data = FindInFolder(from.string(), std::string(table) + ".dat");
        std::string layout = FindInFolder(from.string(), std::string(table) + ".inf");
        if (ok && !data.empty() && !layout.empty())
            ok = CopyInto(window, view, data, copy) && CopyInto(window, view, layout, copy);
    }
    source = copy.string() + "/";
    return ok;
}

}  // namespace legacy
