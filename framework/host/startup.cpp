#include "host/startup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "db/db.h"
#include "forms/list_print.h"
#include "host/frame.h"
#include "host/print_selection.h"
#include "utils/files.h"
#include "utils/msgbox.h"

namespace fs = std::filesystem;

namespace qvx {

namespace {

constexpr const char* kGlobalFile = "Global.qvx";
constexpr const char* kFormLibrary = "formular.frm";
// The sample company the program brings, which the first start offers.
constexpr const char* kSampleCompany = "beispiel.ktr";
constexpr const char* kFormUpdate = "formular.frt";
constexpr const char* kParticipantTable = "sTln";

DataFolderResult failed(StartProblem problem, std::string error)
{
    DataFolderResult r;
    r.problem = problem;
    r.error = std::move(error);
    return r;
}

// The start's answer for a global database that cannot be used as it is.
DataFolderResult globalProblem(DbFileState state, const std::string& file)
{
    const std::string quoted = "\"" + file + "\"";
    switch (state) {
    case DbFileState::NotADatabase:
    case DbFileState::Foreign:
        return failed(StartProblem::NotADatabase,
                      "Die Datei " + quoted +
                          " ist keine Datenbank von Kontora. Bitte ein anderes "
                          "Datenverzeichnis wählen (--data) oder die Datei aus dem Verzeichnis entfernen.");
    case DbFileState::Damaged:
        return failed(StartProblem::Damaged, "Die globale Datenbank " + quoted + " ist beschädigt.");
    case DbFileState::ReadOnly:
        return failed(StartProblem::ReadOnly, "Die globale Datenbank " + quoted +
                                                  " ist schreibgeschützt. Kontora braucht "
                                                  "Schreibrechte für die Datei und ihr Verzeichnis.");
    default: {
        DataFolderResult usable;
        usable.ok = true;
        return usable;
    }
    }
}

std::string hostName()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || !name[0]) return "localhost";
    return name;
}

// Offers to restore the newest backup of the damaged global database; true
// when it was restored.
bool offerRestore(HostFrame& frame, const DataFolderResult& damaged)
{
    if (DLLMsgBox(nullptr, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, frame.window(),
                  "%s\n\nSoll die neueste Datensicherung eingespielt werden? Die beschädigte Datei bleibt "
                  "daneben erhalten.",
                  damaged.error.c_str()) != IDYES)
        return false;
    const std::string file = (fs::path(frame.data_folder) / kGlobalFile).string();
    if (dbRestoreFileFromBackup(frame.window(), file.c_str())) return true;
    if (dbError(frame.window()) == DBERR_NOTFOUND)
        DLLMsgBox(nullptr, MB_OK | MB_ICONERROR, frame.window(),
                  "Im Ordner \"%s\" gibt es keine vollständige Datensicherung der globalen Datenbank.",
                  (fs::path(frame.data_folder) / "Backup").c_str());
    else
        DLLMsgBox(nullptr, MB_OK | MB_ICONERROR, frame.window(),
                  "Die Datensicherung kann nicht eingespielt werden; Einzelheiten stehen im Protokoll.");
    return false;
}

// The global form library of the data folder. The program's default
// library (beside the program) makes it on the first start and lies beside
// it as the update file, so that the forms of a new release reach a library
// the user has changed: the form runtime synchronises the two when it opens
// a form. A library the user has is never overwritten.
void installFormLibrary(HostFrame& frame, const fs::path& dir)
{
    const fs::path library = dir / kFormLibrary;
    frame.global_forms = library.string();
    if (frame.app_folder.empty()) return;
    const std::string shippedPath = (fs::path(frame.app_folder) / kFormLibrary).string();
    const fs::path update = dir / kFormUpdate;
    std::error_code ec;
    // The usual start finds both in place: the update file is compared
    // piece by piece, and the library of some megabytes is read only when
    // something is to be written.
    const bool makeLibrary = !fs::exists(library, ec);
    const bool makeUpdate = !SameFileContent(update.string(), shippedPath);
    if (!makeLibrary && !makeUpdate) return;
    const std::optional<std::string> shipped = ReadWholeFile(shippedPath);
    if (!shipped) return;
    if (makeLibrary && !WriteFileAtomically(library.string(), *shipped))
        LogMsg(-1, "Die Formulardatei %s kann nicht angelegt werden", library.c_str());
    if (makeUpdate && !WriteFileAtomically(update.string(), *shipped))
        LogMsg(-1, "Die Formular-Aktualisierung %s kann nicht geschrieben werden", update.c_str());
}

// The standard tables beside the program (STAMM: the charts of accounts,
// their catalogue and company templates) copied into the data folder's
// STAMM. Only files the folder lacks are copied: the user's own exports and
// changes stay.
void installStandardTables(const HostFrame& frame, const fs::path& dir)
{
    std::error_code ec;
    const fs::path shipped = fs::path(frame.app_folder) / "STAMM";
    if (frame.app_folder.empty() || !fs::is_directory(shipped, ec)) return;
    const fs::path stamm = dir / "STAMM";
    fs::create_directories(stamm, ec);
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped, ec)) {
        const fs::path target = stamm / entry.path().filename();
        if (!entry.is_regular_file() || fs::exists(target, ec)) continue;
        if (!fs::copy_file(entry.path(), target, ec))
            LogMsg(-1, "Die Standardtabelle %s kann nicht angelegt werden", target.c_str());
    }
}

// The sample company beside the program copied into a data folder that has
// none: the user's copy, with whatever was done in it, stays.
void installSampleCompany(const HostFrame& frame, const fs::path& dir)
{
    std::error_code ec;
    const fs::path shipped = fs::path(frame.app_folder) / kSampleCompany;
    const fs::path target = dir / kSampleCompany;
    if (frame.app_folder.empty() || !fs::is_regular_file(shipped, ec) || fs::exists(target, ec)) return;
    if (!fs::copy_file(shipped, target, ec))
        LogMsg(-1, "Der Beispielmandant %s kann nicht angelegt werden", target.c_str());
}

}  // namespace

std::string DefaultDataFolder()
{
    if (const char* env = std::getenv("KONTORA_DATA"); env && *env) return env;
    std::string folder = UserFolder("XDG_DATA_HOME", ".local/share");
    return folder.empty() ? std::string() : (fs::path(folder) / "kontora").string();
}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0) ::close(fd_);
}

bool InstanceLock::acquire(const std::string& tempFolder)
{
    if (fd_ >= 0) return true;
    std::string file = (fs::path(tempFolder) / ("wuxmain-" + hostName() + ".lock")).string();
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

DataFolderResult OpenDataFolder(HostFrame& frame, const std::string& folder, InstanceLock* lock)
{
    std::error_code ec;
    fs::path dir = fs::absolute(folder, ec);
    if (ec || folder.empty())
        return failed(StartProblem::Folder,
                      folder.empty() ? "Es ist kein Datenverzeichnis bekannt: bitte --data VERZEICHNIS angeben "
                                       "oder KONTORA_DATA setzen."
                                     : "Das Datenverzeichnis \"" + folder + "\" ist ungültig.");
    fs::path temp = dir / "Temp";
    fs::create_directories(temp, ec);
    if (ec || !fs::is_directory(dir))
        return failed(StartProblem::Folder,
                      "Das Datenverzeichnis \"" + dir.string() + "\" kann nicht angelegt werden: " + ec.message());
    fs::permissions(temp, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (lock && !lock->acquire(temp.string()))
        return failed(StartProblem::Running, "Kontora läuft auf diesem Arbeitsplatz bereits mit dem "
                                             "Datenverzeichnis \"" +
                                                 dir.string() + "\". Bitte das geöffnete Fenster verwenden.");
    frame.data_folder = dir.string();
    frame.temp_folder = temp.string();

    const fs::path global = dir / kGlobalFile;
    DataFolderResult r = globalProblem(dbCheckFile(global.string(), kParticipantTable), global.string());
    if (!r.ok) return r;
    r.ok = false;
    r.firstStart = !fs::exists(global);
    if (!dbInit(frame.window()))
        return failed(StartProblem::Open,
                      "Die globale Datenbank in \"" + dir.string() + "\" kann nicht geöffnet werden.");
    // Opening the table creates it from the dictionary when it is missing.
    tagWUXRECORD* tln = dbCreateOpenRecord(frame.window(), frame.applicationInstance(), kParticipantTable, 1);
    if (!tln)
        return failed(StartProblem::Open, "Die Teilnehmertabelle der globalen Datenbank kann nicht angelegt werden.");
    dbCloseDestroyRecord(tln);
    if (r.firstStart) LogMsg(-1, "Datenverzeichnis %s eingerichtet", dir.c_str());
    installFormLibrary(frame, dir);
    installStandardTables(frame, dir);
    installSampleCompany(frame, dir);
    r.ok = true;
    return r;
}

DataFolderResult StartDataFolder(HostFrame& frame, const std::string& folder, InstanceLock& lock)
{
    DataFolderResult r = OpenDataFolder(frame, folder, &lock);
    if (r.problem == StartProblem::Damaged) {
        if (!offerRestore(frame, r)) return r;
        r = OpenDataFolder(frame, folder, &lock);
    }
    if (!r.ok) DLLMsgBox(nullptr, MB_OK | MB_ICONERROR, frame.window(), "%s", r.error.c_str());
    return r;
}

void InstallListPrint() { SetListPrintHook(FormPrintList); }

}  // namespace qvx
