// The start's messages as a user meets them (offscreen): a data folder whose
// global database cannot be used, or that another instance uses, stops the
// start with a box that says why. Each box is kept as a picture.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "db/db.h"
#include "host/frame.h"
#include "host/startup.h"
#include "qtui/qtpresenters.h"
#include "testing/qt_app.h"
#include "testing/test_dir.h"

using namespace qvx;
namespace fs = std::filesystem;

namespace {

void sqliteShell(const fs::path& file, const std::string& sql)
{
    std::string command = "sqlite3 '" + file.string() + "' \"" + sql + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void suiteDatabase(const fs::path& file)
{
    sqliteShell(file, "PRAGMA application_id = 1263817281; CREATE TABLE sTln(Nr INTEGER, Name TEXT); "
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                      "INSERT INTO sTln SELECT i, printf('Teilnehmer %d mit einem langen Namen', i) FROM n;");
}

struct Shown {
    QString text;
    QStringList buttons;
};

// Answers every box the start shows with its default button, after keeping
// its text, its buttons and its picture. It looks for a box while an event
// loop runs, for as long as it lives: a start that is slow to show its box (a
// loaded machine) is still answered, and nothing looks once it is gone.
class BoxWatcher {
public:
    explicit BoxWatcher(std::string picture) : picture_(std::move(picture))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(20);
    }
    const std::vector<Shown>& shown() const { return shown_; }

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        Shown s{box->text(), {}};
        for (QAbstractButton* b : box->buttons()) s.buttons << b->text();
        std::string file = picture_ + (shown_.empty() ? "" : "-" + std::to_string(shown_.size() + 1)) + ".png";
        box->grab().save(QString::fromStdString(file), "PNG");
        shown_.push_back(s);
        QAbstractButton* button = box->defaultButton();
        if (!button) button = box->buttons().value(0);
        if (button) button->click();
    }

    std::string picture_;
    std::vector<Shown> shown_;
    QTimer timer_;
};

class StartMessages : public ::testing::Test {
protected:
    void SetUp() override { InstallQtPresenters(); }
    void TearDown() override { RemoveQtPresenters(); }
};

TEST_F(StartMessages, EachProblemOfTheDataFolderIsToldInABox)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> make;
        StartProblem problem;
        const char* says;
        QStringList buttons;
    };
    InstanceLock other;
    const std::vector<Case> cases = {
        {"keine-datenbank",
         [](const fs::path& f) { std::ofstream(f / "Global.qvx") << "Notizen, keine Datenbank"; },
         StartProblem::NotADatabase,
         "ist keine Datenbank von Kontora",
         {"OK"}},
        {"fremde-datenbank",
         [](const fs::path& f) { sqliteShell(f / "Global.qvx", "CREATE TABLE moz_places(id);"); },
         StartProblem::NotADatabase,
         "ist keine Datenbank von Kontora",
         {"OK"}},
        {"schreibgeschuetzt",
         [](const fs::path& f) {
             suiteDatabase(f / "Global.qvx");
             fs::permissions(f / "Global.qvx", fs::perms::owner_read | fs::perms::group_read);
         },
         StartProblem::ReadOnly,
         "ist schreibgeschützt",
         {"OK"}},
        {"beschaedigt",
         [](const fs::path& f) {
             suiteDatabase(f / "Global.qvx");
             std::fstream file(f / "Global.qvx", std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(4096);
             file << std::string(4096, '\xAB');
         },
         StartProblem::Damaged,
         "Soll die neueste Datensicherung eingespielt werden?",
         {"Ja", "Nein"}},
        {"laeuft-schon",
         [&](const fs::path& f) {
             fs::create_directories(f / "Temp");
             ASSERT_TRUE(other.acquire((f / "Temp").string()));
         },
         StartProblem::Running,
         "läuft auf diesem Arbeitsplatz bereits",
         {"OK"}},
    };
    const fs::path root = qvx::testing::TestDir("start-messages");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root / c.name;
        fs::create_directories(folder);
        c.make(folder);
        HostFrame frame(std::vector<HostApplication>{{"HostFixture", "HTEST", 0, "", {}, {}}});
        InstanceLock lock;
        BoxWatcher watcher((root / ("start-" + std::string(c.name))).string());
        DataFolderResult r = StartDataFolder(frame, folder.string(), lock);
        dbExit(frame.window());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.problem, c.problem);
        // One box, which names the cause (the path in it too); declining the
        // restore shows nothing more.
        ASSERT_EQ(watcher.shown().size(), 1u);
        const Shown& box = watcher.shown()[0];
        EXPECT_TRUE(box.text.contains(QString::fromUtf8(c.says))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QString::fromStdString(folder.string()))) << box.text.toStdString();
        EXPECT_EQ(box.buttons, c.buttons);
        EXPECT_TRUE(fs::exists(root / ("start-" + std::string(c.name) + ".png")));
        // Nothing is left beside a global database that was not used.
        EXPECT_FALSE(fs::exists(folder / "Global.qvx-wal"));
        EXPECT_FALSE(fs::exists(folder / "Global.qvx-shm"));
    }
}

}  // namespace
