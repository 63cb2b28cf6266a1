/*
 * Brings a company file to the program's structure version, working from a copy that can be put
 * back. RunDataUpgrade compares the stored version with the program's, checks the space, takes the
 * copy and hands over to TableUpgrade, which opens and closes each table from CompanyTables. The
 * version is written after the last table, so a run broken off midway still counts as outstanding
 * at the next call. Failures of single tables only gather in TableUpgrade and change the result
 * code; a false from its run is what leads to the restore.
 */
#include "KtUtils/upgrade.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "KtUtils/company_setup.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "host/protokoll.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "res/dictionary.h"
#include "utils/date.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace ktutils {

namespace {

// Level of the log lines that only help debugging.
constexpr int kDebugLog = 9;

// String of the application definition that holds the program version.
constexpr UINT kVersionString = 22;

struct CompanyVersion {
    LONG updated = 0;
    LONG version = 0;
};

// Without the table or its row both fields stay 0, and a version of 0 differs from every nonzero
// program version, so such a company goes on to the upgrade instead of returning kUpgradeCurrent.
CompanyVersion readVersion(HWND mainWindow)
{
    CompanyVersion v;
    qvx::RecordPtr konst(dbCreateOpenRecord(mainWindow, nullptr, "*sFKonst", kOpenRead));
    if (konst && dbGetFirst(konst.get(), 0)) {
        v.updated = LongField(konst.get(), k::FKonstUpdate);
        v.version = LongField(konst.get(), k::FKonstTabUpdMPlatz);
    }
    return v;
}

// Reads the row before setting the two fields, so that dbUpdate works on the existing row with its
// other constants loaded. Returns false when there is no row; none is created here.
bool writeVersion(HWND mainWindow, LONG version)
{
    qvx::RecordPtr konst(dbCreateOpenRecord(mainWindow, nullptr, "*sFKonst", kOpenReadWrite));
    if (!konst || !dbGetFirst(konst.get(), 0)) return false;
    const LONG one = 1;
    SetFieldValue(konst.get(), k::FKonstUpdate, &one);
    SetFieldValue(konst.get(), k::FKonstTabUpdMPlatz, &version);
    return dbUpdate(konst.get(), 0);
}

// A string of the module with one text put in.
std::string upgradeText(UINT id, const std::string& value)
{
    qvx::StringPtr text(StringLoadf(nullptr, Instance(), id, FALSE, value.c_str()));
    return text ? text.get() : std::string();
}

// Opens one table through a record of its current definition; the error
// text of the protocol, empty when it succeeded.
std::string upgradeTable(HWND mainWindow, const ListedTable& table)
{
    qvx::RecordPtr record(CreateRecord(mainWindow, table.library, table.name.c_str()));
    // A table the lists name before the dictionary defines it has nothing
    // to upgrade.
    if (!record) {
        LogMsg(kDebugLog, "Datenaktualisierung: %s ist nicht definiert, übergangen", table.name.c_str());
        return {};
    }
    // Opening for writing is the whole step for a table: no row is read here, and the immediate
    // close keeps the run from holding more than one of these tables open.
    if (!dbOpenRecord(record.get(), kOpenReadWrite)) return upgradeText(u::sUpdRecordNichtAngelegt, table.name);
    dbCloseRecord(record.get());
    return {};
}

// Meant for one run per object: the notes and the error count start empty and are not reset by
// run.
class TableUpgrade {
public:
    explicit TableUpgrade(HWND mainWindow) : mainWindow_(mainWindow) {}
    // False when the run could not begin (nothing of the company changed).
    bool run(LONG version);
    int errors() const { return errors_; }

private:
    void note(const std::string& text);

    HWND mainWindow_;
    CProtokoll protocol_;
    std::vector<std::string> notes_;
    int errors_ = 0;
};

// Logs at once but only collects the text for the protocol, which run writes after the loop. Each
// call counts as one error, a failed version write included.
void TableUpgrade::note(const std::string& text)
{
    LogMsg(-1, "Datenaktualisierung: %s", text.c_str());
    notes_.push_back(text);
    ++errors_;
}

bool TableUpgrade::run(LONG version)
{
    // Both exits with false lie before the first table is opened. After them run returns true
    // whatever fails, and errors() tells the rest.
    if (!protocol_.Open(mainWindow_, "qvx", 1)) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, mainWindow_, u::sUpdProtokollFehlt, "qvx");
        return false;
    }
    protocol_.Write(Instance(), u::sUpdProtokollKopf, NowText().c_str());
    bool anyList = false;
    const std::vector<ListedTable> tables = CompanyTables(&anyList);
    // Tests for a missing list, not for an empty result: with a list whose tables are all skipped,
    // the loop runs zero times and the version is still written.
    if (!anyList) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, mainWindow_, u::sUpdTabellenlisteFehlt);
        return false;
    }
    HDLGCOMP progress = DlgCompOpen(mainWindow_, 0, LoadText(u::sUpdTitel).c_str(), 0,
                                    static_cast<long>(tables.size()));
    DlgCompUpdateText(progress, LoadText(u::sUpdFortschritt).c_str());
    long done = 0;
    for (const ListedTable& table : tables) {
        DlgCompUpdateText(progress, upgradeText(u::sUpdTabelle, table.name).c_str());
        const std::string error = upgradeTable(mainWindow_, table);
        if (!error.empty()) note(error);
        DlgCompUpdate(progress, ++done);
    }
    DlgCompClose(progress);
    // Has to come before the notes are written out, so that a failure here still reaches the
    // protocol and holds back the success line.
    if (!writeVersion(mainWindow_, version)) note(LoadText(u::sUpdVersionNichtGeschrieben));
    for (const std::string& text : notes_) protocol_.Write((text + "\n").c_str());
    if (errors_ == 0) protocol_.Write(Instance(), u::sUpdErfolgreich);
    protocol_.Write(Instance(), u::sUpdEnde, NowText().c_str());
    protocol_.Close();
    protocol_.Display(LoadText(u::sUpdProtokollTitel).c_str(), 11);
    return true;
}

// Keeps only the file name: "x/firma.dat" becomes "Backup/firma.dat" under the data path. An
// existing folder is no error; an empty result makes the caller ask whether to go on without a
// copy.
std::string backupPathFor(HWND mainWindow, const char* companyPath)
{
    char data[260] = "";
    if (!GetDataPath(mainWindow, data, sizeof data) || !data[0]) return {};
    const fs::path folder = fs::path(data) / "Backup";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return {};
    return (folder / fs::path(companyPath).filename()).string();
}

}  // namespace

std::string NowText()
{
    tagKDATE date{};
    tagKTIME time{};
    GetCurDate(&date);
    GetCurTime(&time);
    char d[32] = "", t[32] = "";
    DateToStr(&date, d);
    TimeToStr(&time, t);
    return std::string(d) + " " + t;
}

// Skips everything but digits, so the dots carry no weight: "5.00.40" runs through 5, 50, 500,
// 5004 and 50040.
LONG VersionNumber(const std::string& text)
{
    LONG number = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
    return number;
}

LONG ProgramVersionNumber(HWND mainWindow)
{
    // The application definition of the window's host: the suite's KtrWin.
    (void)mainWindow;
    const HINSTANCE definition = ModuleFind("KtrWin");
    const std::string* text = definition ? ModuleFindString(definition, kVersionString) : nullptr;
    // A missing module, a missing string and an empty string all end at the built-in version text.
    return VersionNumber(text && !text->empty() ? *text : kStructureVersionText);
}

// The quarter is rounded down and an exact fit is enough: 1000 bytes need 1250 free, 1003 need
// 1253.
bool EnoughSpaceForUpgrade(std::uintmax_t companySize, std::uintmax_t freeSpace)
{
    return companySize + companySize / 4 <= freeSpace;
}

bool UpgradeSkipsTable(const std::string& name)
{
    static const char* const kWorkTables[] = {"$Pr2",       "$Pr3",       "$Pr7",      "$KdUmsatz", "$VrUmsatz",
                                              "$ArUmsatz",  "$OfAuftr",   "$ABestand", "$ProvTmp",  "$LiefUmsatz",
                                              "$TmpArtNr",  "$TmpMemo",   "$bSaldenT", "$Waehrung", "$RpWork",
                                              "$tDlgFuss1", "$tDlgFuss2", "$Abgleich"};
    // The empty name is caught first, before name[0] is looked at. "MSys" counts anywhere in the
    // name and in this spelling only, while the work tables below must match as a whole, in any
    // case.
    if (name.empty() || name[0] == '#' || name.find("MSys") != std::string::npos) return true;
    return std::any_of(std::begin(kWorkTables), std::end(kWorkTables),
                       [&](const char* t) { return qvx::compareNoCase(name, t) == 0; });
}

std::vector<ListedTable> CompanyTables(bool* anyList)
{
    std::vector<ListedTable> tables;
    std::set<std::string> seen;
    if (anyList) *anyList = false;
    for (HINSTANCE library : ModuleList()) {
        for (const ResEntry& entry : ModuleListResources(library)) {
            if (!entry.type.isNumeric() || entry.type.num != qvx::dict::kTableListType) continue;
            const auto* bytes = ModuleFindResource(library, entry.type, entry.name);
            auto list = bytes ? qvx::dict::ReadTableList(*bytes) : std::nullopt;
            // A list that cannot be read is passed over and does not count as found for *anyList.
            if (!list) continue;
            if (anyList) *anyList = true;
            for (const std::string& name : list->names) {
                const char mark = qvx::dict::TableMark(name);
                // Global tables belong to no company.
                if ((mark != '*' && mark != '$') || UpgradeSkipsTable(name)) continue;
                // The first library in ModuleList order that names a table wins, and its
                // definition is the one upgradeTable builds the record from. Names differing only
                // in case count as two.
                if (seen.insert(name).second) tables.push_back({library, name});
            }
        }
    }
    return tables;
}

int RunDataUpgrade(HWND mainWindow, const char* companyPath)
{
    const LONG program = ProgramVersionNumber(mainWindow);
    // Tests for equality, not for older: a company with a higher number is run through the upgrade
    // as well.
    if (readVersion(mainWindow).version == program) return kUpgradeCurrent;

    MouseWait();
    // Its destructor runs on every return below, early ones included, so the database mode and the
    // mouse pointer are set back on each path.
    struct Restore {
        HWND w;
        ~Restore()
        {
            dbReOpenExclusive(w);
            MouseNormal();
        }
    } restore{mainWindow};
    dbReOpenNormal(mainWindow);

    std::error_code ec;
    const std::uintmax_t size = companyPath ? fs::file_size(companyPath, ec) : 0;
    if (!companyPath || ec) return kUpgradeNotRun;
    char data[260] = "";
    GetDataPath(mainWindow, data, sizeof data);
    const fs::space_info space = fs::space(data[0] ? data : ".", ec);
    // If the free space cannot be determined, ec is set and the check is passed over; only a known
    // shortage stops the upgrade.
    if (!ec && !EnoughSpaceForUpgrade(size, space.available)) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, mainWindow, u::sUpdKeinPlatz, data);
        return kUpgradeNotRun;
    }

    const std::string backup = backupPathFor(mainWindow, companyPath);
    bool haveBackup = false;
    if (!backup.empty()) {
        // An old copy is removed first, so that a leftover cannot satisfy the FileExist test after
        // a failed copy.
        DosDelete(backup.c_str());
        haveBackup = CopyFileEx(companyPath, backup.c_str()) >= 0 && FileExist(backup.c_str());
    }
    if (!haveBackup && DLLMsgBox(Instance(), MB_YESNO | MB_ICONQUESTION, mainWindow, u::sUpdOhneSicherung) != IDYES)
        return kUpgradeNotRun;

    TableUpgrade upgrade(mainWindow);
    if (!upgrade.run(program)) {
        // Without a copy there is nothing to put back, and the result must not claim a restore.
        if (!haveBackup) return kUpgradeNotRun;
        // Needed before dbRestoreMandant; the destructor of restore would come too late, after the
        // return.
        dbReOpenExclusive(mainWindow);
        dbRestoreMandant(mainWindow, companyPath, backup.c_str());
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, mainWindow, u::sUpdWiederhergestellt);
        return kUpgradeRestored;
    }
    if (haveBackup) DosDelete(backup.c_str());
    return upgrade.errors() ? kUpgradeDoneWithErrors : kUpgradeDone;
}

}  // namespace ktutils

int DatenAktualisierung(HWND mainWindow, const char* companyPath, BOOL)
{
    return ktutils::RunDataUpgrade(mainWindow, companyPath);
}
