// The data folder of the first and of later starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "db/db.h"
#include "host/frame.h"
#include "host/startup.h"
#include "win/window.h"

using namespace qvx;
namespace fs = std::filesystem;

namespace {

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
    for (bool first : {true, false}) {
        HostFrame frame;
        DataFolderResult r = OpenDataFolder(frame, (dir / "neu").string());
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.firstStart, first);
        EXPECT_TRUE(fs::exists(dir / "neu" / "Global.qvx"));
        EXPECT_TRUE(fs::is_directory(dir / "neu" / "Temp"));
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

TEST(DataFolder, AFolderThatCannotBeMadeIsReported)
{
    fs::path dir = scratch("blockiert");
    fs::create_directories(dir);
    std::ofstream(dir / "datei") << "x";
    HostFrame frame;
    DataFolderResult r = OpenDataFolder(frame, (dir / "datei").string());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("kann nicht angelegt werden"), std::string::npos);
    EXPECT_FALSE(OpenDataFolder(frame, "").ok);
}

}  // namespace
