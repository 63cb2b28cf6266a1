#include "host/startup.h"

#include <cstdlib>
#include <filesystem>

#include "db/db.h"
#include "forms/list_print.h"
#include "host/frame.h"
#include "host/print_selection.h"
#include "utils/msgbox.h"

namespace fs = std::filesystem;

namespace qvx {

std::string DefaultDataFolder()
{
    if (const char* env = std::getenv("KONTORA_DATA"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "kontora").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local/share/kontora").string();
    return "kontora-daten";
}

DataFolderResult OpenDataFolder(HostFrame& frame, const std::string& folder)
{
    DataFolderResult r;
    std::error_code ec;
    fs::path dir = fs::absolute(folder, ec);
    if (ec || folder.empty()) {
        r.error = "Das Datenverzeichnis \"" + folder + "\" ist ungültig.";
        return r;
    }
    fs::path temp = dir / "Temp";
    fs::create_directories(temp, ec);
    if (ec || !fs::is_directory(dir)) {
        r.error = "Das Datenverzeichnis \"" + dir.string() + "\" kann nicht angelegt werden: " + ec.message();
        return r;
    }
    fs::permissions(temp, fs::perms::owner_all, fs::perm_options::replace, ec);
    frame.data_folder = dir.string();
    frame.temp_folder = temp.string();

    r.firstStart = !fs::exists(dir / "Global.qvx");
    if (!dbInit(frame.window())) {
        r.error = "Die globale Datenbank in \"" + dir.string() + "\" kann nicht geöffnet werden.";
        return r;
    }
    // Opening the table creates it from the dictionary when it is missing.
    tagWUXRECORD* tln = dbCreateOpenRecord(frame.window(), frame.applicationInstance(), "sTln", 1);
    if (!tln) {
        r.error = "Die Teilnehmertabelle der globalen Datenbank kann nicht angelegt werden.";
        return r;
    }
    dbCloseDestroyRecord(tln);
    if (r.firstStart) LogMsg(-1, "Datenverzeichnis %s eingerichtet", dir.c_str());
    r.ok = true;
    return r;
}

void InstallListPrint() { SetListPrintHook(FormPrintList); }

}  // namespace qvx
