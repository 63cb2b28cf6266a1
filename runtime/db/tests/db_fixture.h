#pragma once
// Shared set-up of the database tests: a main window whose host names a
// fresh data folder, a company file, and a second process for what other
// workstations see.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "db/connection.h"
#include "db/db.h"
#include "db/pg_connection.h"
#include "db/server_company.h"
#include "db/workspace.h"
#include "res/dictionary.h"
#include "res/source.h"
#include "testing/test_dir.h"
#include "testing/test_process.h"
#include "testing/wait.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"

namespace dbtest {

namespace fs = std::filesystem;

// Where a test's company lies: a file on this machine or a database on the
// test server (scripts/pg_cluster.sh; its socket folder in KONTORA_PG_SOCKET).
enum class Backend { File, Server };

inline const char* pgSocketFolder() { return std::getenv("KONTORA_PG_SOCKET"); }

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::File ? "File" : "Server";
}

// A fresh, empty database of the test server named after the test, and a
// company file at `path` that names it.
inline void makeServerCompany(const std::string& path, const std::string& test)
{
    std::string name = "c_";
    for (char c : test.substr(0, 40)) name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
    char hash[20];
    std::snprintf(hash, sizeof hash, "_%zx", std::hash<std::string>{}(test));
    name += hash;
    qvx::db::ServerDatabase admin{pgSocketFolder(), "", "kontora", "kontora"};
    auto c = qvx::db::PgConnection::open(admin);
    c->exec("DROP DATABASE IF EXISTS " + qvx::quoteIdent(name) + " WITH (FORCE)");
    c->exec("CREATE DATABASE " + qvx::quoteIdent(name));
    std::string error;
    qvx::db::ServerDatabase company = admin;
    company.database = name;
    ASSERT_TRUE(qvx::db::writeServerCompanyFile(path, company, &error)) << error;
}

// A library of the test program registered under the name, holding the
// dictionary compiled from the source.
inline HINSTANCE compileLibrary(const char* name, std::string_view source)
{
    HINSTANCE h = ModuleRegister(name);
    qvx::Diagnostics d;
    qvx::SourceSet set;
    set.blocks = qvx::ParseResourceSource(source, name, d);
    for (auto& r : qvx::dict::CompileDictionaries(set, d)) ModuleAddResource(h, r.type, r.name, std::move(r.data));
    EXPECT_TRUE(d.ok()) << (d.ok() ? "" : d.messages().front());
    return h;
}

inline fs::path freshFolder(const std::string& name)
{
    return qvx::testing::TestDir("db/" + name);
}

// Starts the child test of this program (ChildProcess.Run) in a new process
// with the given environment; waitChild gives its exit status (-1 when it
// did not end normally).
inline pid_t startChild(const std::string& mode, const std::string& file, const std::string& arg = "")
{
    return qvx::testing::StartTestProcess("ChildProcess.Run",
                                          {{"QVX_CHILD_MODE", mode}, {"QVX_CHILD_FILE", file}, {"QVX_CHILD_ARG", arg}});
}

inline int waitChild(pid_t pid) { return qvx::testing::WaitForTestProcess(pid); }

inline int runChild(const std::string& mode, const std::string& file, const std::string& arg = "")
{
    return waitChild(startChild(mode, file, arg));
}

// Child modes that a test file adds (those that need its dictionary): the
// function gets file and arg and returns the exit status.
using ChildMode = std::function<int(const std::string& file, const std::string& arg)>;
inline std::map<std::string, ChildMode>& childModes()
{
    static std::map<std::string, ChildMode> modes;
    return modes;
}

// A window of the child process with the company open; null on failure.
inline HWND openCompanyWindow(HeadlessHost& host, const std::string& company)
{
    host.data_folder = fs::path(company).parent_path().string();
    HWND win = CreateWindowHandle(nullptr);
    SetWindowHost(win, &host);
    return dbInit(win) && dbOpenMandant(win, company.c_str()) ? win : nullptr;
}

// Commits arg = "transactions|rows" transactions of that many rows into
// the table Posten(n, t). 0 when all were committed and the busy hook saw a
// wait, 1 when one failed, 2 when there was no wait.
inline int commitRows(const std::string& company, const std::string& arg)
{
    std::size_t bar = arg.find('|');
    int transactions = std::stoi(arg.substr(0, bar)), rows = std::stoi(arg.substr(bar + 1));
    HeadlessHost host;
    HWND win = openCompanyWindow(host, company);
    if (!win) return 1;
    bool waited = false;
    qvx::dbSetBusyHook([&](int) { waited = true; });
    for (int t = 0; t < transactions; ++t) {
        if (!dbBeginTrans(win)) return 1;
        for (int r = 0; r < rows; ++r)
            if (!dbCommandSQL(win, "INSERT INTO Posten VALUES (?, 'Zeile')", {qvx::SqlValue(r)})) return 1;
        if (!dbEndTrans(win)) return 1;
    }
    return waited ? 0 : 2;
}

// Backs the company up (arg: "limit|target", no target: the backup folder
// of the data folder that holds the company) with the file size limited to
// limit bytes: a write past it kills the process (SIGXFSZ) in the middle of
// the copy, as a crash or a killed program would. 0 when the backup ended.
inline int backupCutOff(const std::string& company, const std::string& arg)
{
    std::size_t bar = arg.find('|');
    std::string target = bar == std::string::npos ? "" : arg.substr(bar + 1);
    HeadlessHost host;
    HWND win = openCompanyWindow(host, company);
    if (!win) return 1;
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    rlimit size{std::stoul(arg.substr(0, bar)), RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &size);
    return DatenSicherung(win, target.empty() ? nullptr : target.c_str()) ? 0 : 2;
}

// The child's side: QVX_CHILD_MODE names what to do; the exit status is
// the answer. The test program defines CHILD_PROCESS_TEST in one of its
// files (database_test.cpp).
inline int childWork(const std::string& mode, const std::string& file, const std::string& arg)
{
    try {
        if (mode == "count" && qvx::db::isServerCompanyFile(file)) {
            auto c = qvx::db::PgConnection::open(*qvx::db::readServerCompanyFile(file, nullptr));
            qvx::db::PgStmt s = c->prepare("SELECT count(*) FROM \"" + arg + "\"");
            return s.step() ? static_cast<int>(s.columnInt(0)) : 200;
        }
        if (mode == "count") {  // rows of table arg as another workstation sees them
            auto c = qvx::db::Connection::open(file, false, false);
            qvx::db::Stmt s = c->prepare("SELECT count(*) FROM \"" + arg + "\"");
            return s.step() ? static_cast<int>(s.columnInt(0)) : 200;
        }
        if (mode == "open") {  // 0 when the company can be opened for shared use
            auto c = qvx::db::companyConnection(file, false);
            return 0;
        }
        if (mode == "insert") {  // 0 when a row could be written
            auto c = qvx::db::Connection::open(file, false, true);
            sqlite3_busy_timeout(c->handle(), 200);
            c->exec(arg);
            return 0;
        }
        if (mode == "backup") {  // backs the company up ("limit|target"), killed once it writes limit bytes
            return backupCutOff(file, arg);
        }
        if (mode == "commit") return commitRows(file, arg);
        if (mode == "hold") {  // keeps the company open while the file arg exists (made once it is open); 1 when it stays
            auto c = qvx::db::companyConnection(file, false);
            { std::ofstream(arg) << "offen"; }
            return qvx::testing::WaitUntil([&] { return !fs::exists(arg); }) ? 0 : 1;
        }
        if (auto added = childModes().find(mode); added != childModes().end()) return added->second(file, arg);
    } catch (const qvx::db::DbError& e) {
        return 100 + e.code();
    }
    return 250;
}

#define CHILD_PROCESS_TEST                                                                          \
    TEST(ChildProcess, Run)                                                                         \
    {                                                                                               \
        const char* mode = std::getenv("QVX_CHILD_MODE");                                           \
        if (!mode) GTEST_SKIP() << "runs only as the second process of another test";              \
        std::_Exit(dbtest::childWork(mode, std::getenv("QVX_CHILD_FILE"), std::getenv("QVX_CHILD_ARG"))); \
    }

// A main window with a host whose data folder is a fresh test folder.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = freshFolder(std::string(info->test_suite_name()) + "_" + info->name());
        host.data_folder = dir.string();
        host.participant = "Anna";
        win = CreateWindowHandle(nullptr);
        SetWindowHost(win, &host);
    }
    void TearDown() override
    {
        if (!win) return;  // skipped before the set-up
        dbExit(win);
        SetWindowHost(win, nullptr);
        DestroyWindow(win);
    }

    // A company file made with plain SQL (the record layer makes its own).
    std::string makeCompany(const std::string& name, const std::string& sql)
    {
        std::string path = (dir / name).string();
        auto c = qvx::db::Connection::open(path, true, false);
        c->exec(sql);
        return path;
    }

    // Opens an empty company "Firma.ktr" for the window (a file, or a
    // company file naming a fresh database of the test server); its path.
    std::string openEmptyCompany(Backend backend = Backend::File)
    {
        std::string path = (dir / "Firma.ktr").string();
        if (backend == Backend::Server) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            makeServerCompany(path, std::string(info->test_suite_name()) + "_" + info->name());
        } else {
            makeCompany("Firma.ktr", "CREATE TABLE Leer(x INTEGER)");
        }
        EXPECT_TRUE(dbInit(win));
        EXPECT_TRUE(dbOpenMandant(win, path.c_str()));
        return path;
    }

    // Rows of a table as the committed file holds them, read through a
    // connection of its own.
    long committedCount(const std::string& path, const std::string& table)
    {
        auto c = qvx::db::Connection::open(path, false, false);
        qvx::db::Stmt s = c->prepare("SELECT count(*) FROM \"" + table + "\"");
        return s.step() ? static_cast<long>(s.columnInt(0)) : -1;
    }

    HeadlessHost host;
    HWND win = nullptr;
    fs::path dir;
};

}  // namespace dbtest
