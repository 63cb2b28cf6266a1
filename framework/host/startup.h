#pragma once
// The host's data folder: where the suite keeps the global database
// Global.qvx, the companies and its temporary files. The first start
// creates the folder and the global database with the participant table.
//
// A start that cannot use the folder says why, in German, for the user: the
// folder cannot be made, Global.qvx is no database of the suite, damaged or
// read-only, or another instance on this workstation uses the folder.
#include <string>

namespace qvx {

class HostFrame;

// The data folder when no --data option is given: $KONTORA_DATA, else
// $XDG_DATA_HOME/kontora, else ~/.local/share/kontora (the home folder from
// the user database when HOME is not set); empty when none is known.
std::string DefaultDataFolder();

// Why a start cannot go on.
enum class StartProblem { None, Folder, NotADatabase, Damaged, ReadOnly, Running, Open };

struct DataFolderResult {
    bool ok = false;
    bool firstStart = false;  // the global database was created now
    StartProblem problem = StartProblem::None;
    std::string error;        // German, for the user
};

// The lock of one instance of the host on a data folder, per workstation:
// a file "wuxmain-<host name>.lock" in the folder's Temp folder, locked
// (flock) for the life of the object. Other workstations share the folder
// as before; a second instance on the same workstation is refused.
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock in the folder (which must exist); false while another
    // process of this workstation holds it or the file cannot be made.
    bool acquire(const std::string& tempFolder);

private:
    int fd_ = -1;
};

// Creates the folder (and its "Temp" folder) when missing, takes the
// instance lock when one is given, looks at Global.qvx (dbCheckFile) before
// opening it, tells the frame its data and temporary folders, opens the
// global database for the frame window (creating Global.qvx), makes sure
// the participant table sTln of the main application's dictionary exists,
// and names the folder's form library formular.frm as the global one (made
// from the default library beside the program when missing, with that
// default beside it as the update file formular.frt).
DataFolderResult OpenDataFolder(HostFrame& frame, const std::string& folder, InstanceLock* lock = nullptr);

// OpenDataFolder as the host's start does it with the user: a problem is
// shown in a message box (through the message presenter in force); for a
// damaged global database the box offers to restore its newest backup
// (dbRestoreFileFromBackup), and on yes the folder is opened again.
DataFolderResult StartDataFolder(HostFrame& frame, const std::string& folder, InstanceLock& lock);

// Lets the list prints of PrintSelection2/PrintSelectionEx2 print through
// the form runtime (FormPrintList); part of the host's start.
void InstallListPrint();

}  // namespace qvx
