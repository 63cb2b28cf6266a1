// The data folder of the first and of later starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <unistd.h>

#include "db/db.h"
#include "host/frame.h"
#include "host/startup.h"
#include "utils/msgbox.h"
#include "utils/settingsfile.h"
#include "win/window.h"

using namespace qvx;
namespace fs = std::filesystem;

namespace {

// Builds a path from the name and the process id, so runs side by side do not meet: "daten" in
// process 4711 becomes /tmp/daten-4711 unless KONTORA_TEST_TMP names another base. Whatever lies
// there is deleted, but the folder itself is not made; a test creates it or leaves that to
// OpenDataFolder. Two tests of one process must not share a name, as the second call would wipe
// the first one's files.
fs::path scratch(const char* name)
{
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    fs::path p = fs::path(tmp ? tmp : "/tmp") / (std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    return p;
}

TEST(DataFolder, TheFirstStartCreatesTheGlobalDatabaseWithTheParticipantTable)
{
    fs::path dir = scratch("daten");
    // The first pass meets no folder and must report a first start; the second opens what the
    // first left on disk and must not. A new frame per pass leaves the disk as the link between
    // them.
    for (bool first : {true, false}) {
        HostFrame frame;
        // Neither "neu" nor its parent exists on the first pass, so the call has to create both
        // levels.
        DataFolderResult r = OpenDataFolder(frame, (dir / "neu").string());
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.firstStart, first);
        EXPECT_TRUE(fs::exists(dir / "neu" / "Global.qvx"));
        EXPECT_TRUE(fs::is_directory(dir / "neu" / "Temp"));
        // The message carries no length, so the buffer must have the agreed size HOST_TEXT_BUFFER.
        char buffer[HOST_TEXT_BUFFER] = {};
        SendMessage(frame.window(), HM_DATA_FOLDER, 0, reinterpret_cast<LPARAM>(buffer));
        EXPECT_EQ(fs::path(buffer), dir / "neu");
        // The table is there, read only and empty.
        tagWUXRECORD* tln = dbCreateOpenRecord(frame.window(), frame.applicationInstance(), "sTln", 3);
        ASSERT_NE(tln, nullptr);
        EXPECT_EQ(dbGetRecordCount(tln), 0);
        dbCloseDestroyRecord(tln);
        dbExit(frame.window());
    }
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a missing file
// shows up as a failed comparison with the expected text.
std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DataFolder, TheFormLibraryComesFromTheProgramAndAUsersLibraryStays)
{
    fs::path dir = scratch("formulare");
    fs::create_directories(dir / "programm");
    // The stream is a temporary: it is closed and flushed at the end of the statement, before the
    // start reads the file.
    std::ofstream(dir / "programm" / "formular.frm") << "Release 1";
    {
        HostFrame frame;
        frame.app_folder = (dir / "programm").string();
        ASSERT_TRUE(OpenDataFolder(frame, (dir / "daten").string()).ok);
        char buffer[HOST_TEXT_BUFFER] = {};
        SendMessage(frame.window(), HM_GLOBAL_FORMS, 0, reinterpret_cast<LPARAM>(buffer));
        EXPECT_EQ(fs::path(buffer), dir / "daten" / "formular.frm");
        EXPECT_EQ(fileText(dir / "daten" / "formular.frm"), "Release 1");
        EXPECT_EQ(fileText(dir / "daten" / "formular.frt"), "Release 1");
        dbExit(frame.window());
    }
    // The user's own forms stay; the new release lies beside them as the update.
    std::ofstream(dir / "daten" / "formular.frm") << "Eigene Formulare";
    // The three texts now differ, so each expectation below also tells which file the content came
    // from.
    std::ofstream(dir / "programm" / "formular.frm") << "Release 2";
    HostFrame frame;
    frame.app_folder = (dir / "programm").string();
    ASSERT_TRUE(OpenDataFolder(frame, (dir / "daten").string()).ok);
    EXPECT_EQ(fileText(dir / "daten" / "formular.frm"), "Eigene Formulare");
    EXPECT_EQ(fileText(dir / "daten" / "formular.frt"), "Release 2");
    dbExit(frame.window());
}

// The standard tables beside the program (charts of accounts and their
// templates) reach a data folder's STAMM, and the sample company the data
// folder; files the folder has stay.
TEST(DataFolder, TheStandardTablesComeFromTheProgramAndTheFoldersOwnStay)
{
    fs::path dir = scratch("stamm");
    fs::create_directories(dir / "programm" / "STAMM");
    std::ofstream(dir / "programm" / "STAMM" / "SKR.INF") << "[SKR]\n3=SKR03\n";
    std::ofstream(dir / "programm" / "STAMM" / "SPLZ.STD") << "Release";
    std::ofstream(dir / "programm" / "beispiel.ktr") << "Beispiel";
    // The folder holds its own SPLZ.STD before the first start, while SKR.INF and beispiel.ktr are
    // still absent. One start thus covers both the kept and the copied file.
    fs::create_directories(dir / "daten" / "STAMM");
    std::ofstream(dir / "daten" / "STAMM" / "SPLZ.STD") << "Eigene Postleitzahlen";
    HostFrame frame;
    frame.app_folder = (dir / "programm").string();
    ASSERT_TRUE(OpenDataFolder(frame, (dir / "daten").string()).ok);
    EXPECT_EQ(fileText(dir / "daten" / "STAMM" / "SKR.INF"), "[SKR]\n3=SKR03\n");
    EXPECT_EQ(fileText(dir / "daten" / "STAMM" / "SPLZ.STD"), "Eigene Postleitzahlen");
    EXPECT_EQ(fileText(dir / "daten" / "beispiel.ktr"), "Beispiel");
    dbExit(frame.window());

    // A sample company the user has worked in is not replaced.
    std::ofstream(dir / "daten" / "beispiel.ktr") << "Geändert";
    HostFrame again;
    again.app_folder = (dir / "programm").string();
    ASSERT_TRUE(OpenDataFolder(again, (dir / "daten").string()).ok);
    EXPECT_EQ(fileText(dir / "daten" / "beispiel.ktr"), "Geändert");
    dbExit(again.window());
}

TEST(DataFolder, AFolderThatCannotBeMadeIsReported)
{
    fs::path dir = scratch("blockiert");
    fs::create_directories(dir);
    // A plain file occupies the path, so no folder can be made there whatever rights the test runs
    // with.
    std::ofstream(dir / "datei") << "x";
    HostFrame frame;
    DataFolderResult r = OpenDataFolder(frame, (dir / "datei").string());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("kann nicht angelegt werden"), std::string::npos);
    EXPECT_FALSE(OpenDataFolder(frame, "").ok);
}

// Sets or removes environment variables for the life of the object.
class EnvironmentChange {
public:
    // A null value removes the variable, which is not the same as setting it to empty. Name each
    // variable only once: restoring runs in list order, so a second entry would put back the value
    // the first one had set.
    explicit EnvironmentChange(std::vector<std::pair<std::string, const char*>> changes)
    {
        for (auto& [name, value] : changes) {
            const char* old = std::getenv(name.c_str());
            // The old value is copied before the change because the pointer from getenv may no
            // longer hold after setenv or unsetenv.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
        }
    }
    // Runs on an early return from a failed ASSERT too, so later tests in the process get their
    // environment back.
    ~EnvironmentChange()
    {
        for (auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    // No value means the variable was not set before and has to be removed again.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DataFolder, WithoutHomeAndXdgVariablesNothingLandsInTheCurrentFolder)
{
    EnvironmentChange env({{"HOME", nullptr},
                           {"XDG_DATA_HOME", nullptr},
                           {"XDG_STATE_HOME", nullptr},
                           {"XDG_CONFIG_HOME", nullptr},
                           {"KONTORA_DATA", nullptr},
                           {"KONTORA_LOG", nullptr},
                           {"KONTORA_CONFIG", nullptr}});
    // The home folder then comes from the user database; a path is absolute
    // or, with no folder of the user known at all, empty (nothing is kept).
    for (const auto& [what, path] :
         {std::pair{"data", DefaultDataFolder()}, std::pair{"log", logPath()}, std::pair{"settings", settingsPath()}}) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(path.empty() || fs::path(path).is_absolute()) << path;
    }
    // Stricter than the loop: an empty path has an empty file name, so this passes only if a data
    // folder was found.
    EXPECT_EQ(fs::path(DefaultDataFolder()).filename(), "kontora");
    HostFrame frame;
    DataFolderResult none = OpenDataFolder(frame, "");
    EXPECT_EQ(none.problem, StartProblem::Folder);
    EXPECT_NE(none.error.find("--data"), std::string::npos) << none.error;
}

TEST(DataFolder, ASecondInstanceOnTheFolderIsRefusedUntilTheFirstEnds)
{
    fs::path dir = scratch("zweimal");
    // Held by pointer so that the lock can be given up in the middle of the test.
    auto first = std::make_unique<InstanceLock>();
    HostFrame frame;
    ASSERT_TRUE(OpenDataFolder(frame, dir.string(), first.get()).ok);
    // Closes the database but keeps the lock, so the refusal below comes from the lock and not
    // from an open database.
    dbExit(frame.window());
    InstanceLock second;
    HostFrame other;
    DataFolderResult r = OpenDataFolder(other, dir.string(), &second);
    EXPECT_EQ(r.problem, StartProblem::Running);
    EXPECT_NE(r.error.find(dir.string()), std::string::npos) << r.error;
    // Destroying the lock stands for the end of the first instance; the refused lock object is
    // then used again.
    first.reset();
    EXPECT_TRUE(OpenDataFolder(other, dir.string(), &second).ok);
    dbExit(other.window());
}

// A damaged global database: the start offers its newest whole backup; yes
// restores it and the start goes on, without a backup it says so.
TEST(DataFolder, ADamagedGlobalDatabaseIsReplacedByItsBackupWhenTheUserAgrees)
{
    fs::path dir = scratch("beschaedigt");
    {
        HostFrame frame;
        ASSERT_TRUE(OpenDataFolder(frame, dir.string()).ok);
        dbExit(frame.window());
    }
    const fs::path global = dir / "Global.qvx";
    fs::create_directories(dir / "Backup");
    const std::string backup = (dir / "Backup" / "Global_20261201-120000.qvx").string();
    // Closed, the database is one whole file: its copy is a whole backup.
    ASSERT_FALSE(fs::exists(global.string() + "-wal"));
    fs::copy_file(global, backup);
    {
        std::fstream f(global, std::ios::in | std::ios::out | std::ios::binary);
        // Opening for reading and writing keeps the rest of the file. The first 4096 bytes stay
        // intact and bytes 4096 to 12287 are overwritten, so the damage lies behind the start of
        // the file.
        f.seekp(4096);
        f << std::string(8192, '\xAB');
    }
    ScriptedResponder& boxes = HeadlessMessages();
    struct Case {
        const char* name;
        std::string backup;  // kept in the backup folder, or none
        bool started;
        std::vector<std::string> says;  // one text per box shown
    };
    const std::vector<Case> cases = {
        {"no backup", "", false, {"ist beschädigt", "keine vollständige Datensicherung"}},
        {"backup", backup, true, {"ist beschädigt"}},
    };
    const std::string aside = backup + ".aside";
    // Moved out of the backup folder so that the first case finds none; the second case copies it
    // back under its old name.
    fs::rename(backup, aside);
    // The order matters: the case without a backup leaves the database damaged for the next one,
    // which repairs it. Reversed, the second case would meet a usable database and show no box.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.backup.empty()) fs::copy_file(aside, c.backup);
        boxes.reset();
        boxes.answer(IDYES);
        HostFrame frame;
        InstanceLock lock;
        DataFolderResult r = StartDataFolder(frame, dir.string(), lock);
        EXPECT_EQ(r.ok, c.started) << r.error;
        auto shown = boxes.shown();
        // Must stop the test on a mismatch, since the loop and the check of the first box index
        // both lists.
        ASSERT_EQ(shown.size(), c.says.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_NE(shown[i].plain.find(c.says[i]), std::string::npos) << shown[i].plain;
        EXPECT_NE(shown[0].plain.find(global.string()), std::string::npos);
        dbExit(frame.window());
    }
    // Checks the file on disk after the last case, beyond what the start itself reported.
    EXPECT_EQ(dbCheckFile(global.string(), "sTln"), DbFileState::Usable);
    // The responder is shared by the process, so recorded boxes and leftover answers must not
    // reach the next test.
    boxes.reset();
}

}  // namespace
