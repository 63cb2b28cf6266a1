#pragma once
// The data-structure upgrade of a company file: when the company was last
// upgraded by another program version, every company table of the suite's
// table lists is opened once through a record of the current definition
// (the database layer adds what the stored table lacks and keeps its rows).
// A copy of the company file in the folder "Backup" of the data folder is
// taken first and put back when the upgrade cannot run; a protocol in a
// private temporary file lists the tables that failed and is shown at the
// end.
//
// Failures of single tables do not stop the run: they are listed in the
// protocol and the log, and the version is still written. Results below
// tell "nothing to do", "upgraded", "upgraded with listed failures" and
// every failure apart, so that a restored company never looks upgraded.
#include <cstdint>
#include <string>
#include <vector>

#include "win/types.h"

namespace ktutils {

enum UpgradeResult : int {
    kUpgradeRestored = -1,      // the upgrade failed; the company was restored from its copy
    kUpgradeNotRun = 0,         // file not readable, too little space, or the user declined
    kUpgradeCurrent = 1,        // the company already had the program's structure
    kUpgradeDone = 2,           // every table upgraded
    kUpgradeDoneWithErrors = 3  // upgraded; the tables that failed are in the protocol
};

// The version text of the program's data structure when the application
// definition gives none (its string 22).
inline constexpr char kStructureVersionText[] = "5.00.40";

// "5.00.40" gives 50040: the digits of the text read as one number (0 for
// a text without digits).
LONG VersionNumber(const std::string& text);
// The program's structure version: string 22 of the application
// definition, else kStructureVersionText.
LONG ProgramVersionNumber(HWND mainWindow);

// Whether the free space holds the company file once more and a quarter of
// it (the copy and the growth of the upgrade).
bool EnoughSpaceForUpgrade(std::uintmax_t companySize, std::uintmax_t freeSpace);

// Tables the upgrade never touches: "#" tables, system tables and the
// temporary work tables.
bool UpgradeSkipsTable(const std::string& name);

// A company table of a library's table list.
struct ListedTable {
    HINSTANCE library = nullptr;
    std::string name;
};
// The company tables ('*' and '$') of every library's table lists, each
// name once, without the tables the upgrade never touches; *anyList tells
// whether a table list was found at all.
std::vector<ListedTable> CompanyTables(bool* anyList = nullptr);

// Today's date and the time of now, one blank between: the time stamp of
// the upgrade's and the euro conversion's protocol lines.
std::string NowText();

// Upgrades the company open at the window, whose file is companyPath, when
// its constants carry another structure version; an UpgradeResult.
int RunDataUpgrade(HWND mainWindow, const char* companyPath);

}  // namespace ktutils

// The export the first-start wizard and the host call: an UpgradeResult
// (the flag is not used).
int DatenAktualisierung(HWND mainWindow, const char* companyPath, BOOL flag);
