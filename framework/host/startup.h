#pragma once
// The host's data folder: where the suite keeps the global database
// Global.qvx, the companies and its temporary files. The first start
// creates the folder and the global database with the participant table.
#include <string>

namespace qvx {

class HostFrame;

// The data folder when no --data option is given: $KONTORA_DATA, else
// $XDG_DATA_HOME/kontora, else ~/.local/share/kontora.
std::string DefaultDataFolder();

struct DataFolderResult {
    bool ok = false;
    bool firstStart = false;  // the global database was created now
    std::string error;        // German, for the user
};

// Creates the folder (and its "Temp" folder) when missing, tells the frame
// its data and temporary folders, opens the global database for the frame
// window (creating Global.qvx) and makes sure the participant table sTln of
// the main application's dictionary exists.
DataFolderResult OpenDataFolder(HostFrame& frame, const std::string& folder);

// Lets the list prints of PrintSelection2/PrintSelectionEx2 print through
// the form runtime (FormPrintList); part of the host's start.
void InstallListPrint();

}  // namespace qvx
