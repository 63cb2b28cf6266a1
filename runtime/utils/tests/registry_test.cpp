/*
 * Exercises the settings store that keeps registry-like keys and typed values in a text file.
 * Scope 1 addresses a key directly below the common root, and scope 0 puts the participant's name,
 * taken from the window's host, in between. Company values and numbered global values build on the
 * same storage, so several tests write through one interface and read through another. The last
 * tests use child processes to show that the file, not memory, is what processes share and that
 * parallel writers do not undo each other.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "utils/currency.h"
#include "utils/date.h"
#include "utils/registry.h"
#include "testing/test_dir.h"
#include "utils/settingsfile.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"

namespace fs = std::filesystem;

namespace {

fs::path testDir(const std::string& name)
{
    return qvx::testing::TestDir("registry/" + name);
}

// A file that cannot be opened gives an empty string, so the searches in the tests fail instead of
// the helper.
std::string fileText(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs fn in a child process; true when it exited with 0.
template <typename Fn>
pid_t spawn(Fn fn)
{
    pid_t pid = fork();
    // The child leaves with _exit so that it runs neither the exit handlers nor the remaining
    // tests it inherited from the parent.
    if (pid == 0) _exit(fn() ? 0 : 1);
    return pid;
}

bool succeeded(pid_t pid)
{
    int status = 0;
    // Waits for this one child. Ending by a signal counts as failure just like a nonzero exit
    // code.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Gives each test its own settings file and a main window with a child window. The host is set on
// the main window alone, so calls made with the child have to find the participant through its
// parent. Tests change the host's fields while running, and the next call is expected to see the
// change.
class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = testDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        file = dir / "settings.ini";
        qvx::SetSettingsPath(file.string());
        host.participant = "Anna";
        main = CreateWindowHandle(nullptr);
        child = CreateWindowHandle(main);
        SetWindowHost(main, &host);
    }
    void TearDown() override
    {
        DestroyWindow(main);
        qvx::SetSettingsPath("");
    }

    fs::path dir, file;
    HeadlessHost host;
    HWND main = nullptr;
    HWND child = nullptr;
};

TEST_F(Registry, TypedValuesRoundTripAndReadableInTheFile)
{
    // The 2 is stored as a QVT_BOOL below and must come back as 2, not be reduced to 0 or 1.
    // Period 13 lies beyond the calendar months and has to survive as well.
    std::int32_t lng = -123456, yesno = 2, period = MakePeriode(13, 2024);
    std::int16_t shrt = -7;
    // Counts ten-thousandths, so -12345678 is written as -1234.5678.
    tagCY cy{-12345678};
    tagKDATE date{15, 3, 2024};
    // Includes a zero byte, a percent sign and a line feed, which a line of text could not carry
    // as they are; hex digits can.
    unsigned char blob[5] = {0, 0xFF, 0x10, '%', '\n'};
    const char* text = "Zeile 1\nMüller & Co. 100%";
    struct Case {
        const char* name;
        int type;
        const void* value;
        // Needed for raw blocks of type 0, whose type says nothing about their length; the typed
        // values pass 0.
        int size;
        // The expected line in the file. Line feed and percent sign become %0A and %25 in a text,
        // and an equals sign in a name becomes %3D because the first plain one ends the name.
        const char* line;
    } cases[] = {
        {"Long", QVT_LONG, &lng, 0, "Long=dword:-123456"},
        {"Short", QVT_SHORT, &shrt, 0, "Short=dword:-7"},
        {"Option", QVT_BOOL, &yesno, 0, "Option=dword:2"},
        {"Periode", QVT_PERIODE, &period, 0, "Periode=period:13/2024"},
        {"Betrag", QVT_CURRENCY, &cy, 0, "Betrag=cy:-1234.5678"},
        {"BuchDatum", QVT_DATE, &date, 0, "BuchDatum=date:2024-03-15"},
        {"Memofont LF", 0, blob, 5, "Memofont LF=hex:00FF10250A"},
        {"Text=mit;Zeichen", QVT_TEXT, text, 0, "Text%3Dmit;Zeichen=sz:Zeile 1%0AMüller & Co. 100%25"},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(RegistrySetValue(main, "Profile", c.name, c.value, c.type, 1, c.size)) << c.name;
    }
    std::string written = fileText(file);
    EXPECT_NE(written.find("[Software\\Velka\\QVX\\Profile]\n"), std::string::npos);
    for (auto& c : cases) {
        EXPECT_NE(written.find(std::string(c.line) + "\n"), std::string::npos) << c.line;
        unsigned char back[64] = {};
        // Written with the main window but read without one, which works because scope 1 needs no
        // participant.
        ASSERT_TRUE(RegistryGetValue(0, "Profile", c.name, back, c.type, 1, c.type == QVT_TEXT ? 64 : c.size))
            << c.name;
        // Text is compared with its terminator, a raw block over its given size and anything else
        // over the size of its type.
        std::size_t n = c.type == QVT_TEXT ? std::strlen(text) + 1 : c.type == 0 ? c.size : ValueGetSize(c.type);
        EXPECT_EQ(std::memcmp(back, c.value, n), 0) << c.name;
    }
}

TEST_F(Registry, ValuesOfAnotherKindOrSizeCountAsMissing)
{
    std::int32_t big = 70000;
    RegistrySetValue(0, nullptr, "Zahl", &big, QVT_LONG, 1);
    RegistrySetValue(0, nullptr, "Pfad", "/daten/beispiel.ktr", QVT_TEXT, 1);
    unsigned char blob[4] = {1, 2, 3, 4};
    RegistrySetValue(0, nullptr, "Blob", blob, 0, 1, 4);

    std::int32_t lng = 99;
    std::int16_t shrt = 5;
    // A failed read of a number leaves the caller's variable alone, so a default put there
    // beforehand stays in force.
    EXPECT_FALSE(RegistryGetValue(0, nullptr, "Pfad", &lng, QVT_LONG, 1));
    EXPECT_EQ(lng, 99);
    // 70000 is above 32767, the largest 16-bit value, and is refused instead of being cut.
    EXPECT_FALSE(RegistryGetValue(0, nullptr, "Zahl", &shrt, QVT_SHORT, 1));  // does not fit
    EXPECT_EQ(shrt, 5);
    EXPECT_TRUE(RegistryGetValue(0, nullptr, "Zahl", &lng, QVT_BOOL, 1));     // any integer kind
    EXPECT_EQ(lng, 70000);
    unsigned char wrong[8] = {};
    // The block was stored with 4 bytes; asking for 8 fails, as the size has to match.
    EXPECT_FALSE(RegistryGetValue(0, nullptr, "Blob", wrong, 0, 1, 8));
    EXPECT_FALSE(RegistryGetValue(0, nullptr, "Fehlt", &lng, QVT_LONG, 1));

    char small[8] = "alt";
    // The path needs 19 characters and a terminator but has 8 bytes. Unlike a number variable, the
    // text buffer does not keep its old content.
    EXPECT_FALSE(RegistryGetValue(0, nullptr, "Pfad", small, QVT_TEXT, 1, sizeof small));
    EXPECT_STREQ(small, "");  // never a cut path
    std::string whole;
    EXPECT_TRUE(RegistryGetString(0, nullptr, "Pfad", whole, 1));
    EXPECT_EQ(whole, "/daten/beispiel.ktr");

    // Key and value names ignore case; a null buffer removes the value.
    EXPECT_TRUE(RegistryGetValue(0, "", "ZAHL", &lng, QVT_LONG, 1));
    EXPECT_TRUE(RegistrySetValue(0, nullptr, "zahl", nullptr, QVT_LONG, 1));
    EXPECT_FALSE(RegistryGetValue(0, nullptr, "Zahl", &lng, QVT_LONG, 1));
}

TEST_F(Registry, ScopeZeroIsBelowTheLoggedInParticipant)
{
    ASSERT_TRUE(RegistrySetValue(child, "Profile\\Startmodule", "Module", "b", QVT_TEXT, 0));
    char buf[16] = {};
    // Reads the same value by its full path in scope 1, which proves that scope 0 only adds the
    // participant's name in front.
    EXPECT_TRUE(RegistryGetValue(0, "Anna\\Profile\\Startmodule", "Module", buf, QVT_TEXT, 1));
    EXPECT_STREQ(buf, "b");
    // Leading, doubled and trailing backslashes are dropped, so differently written paths lead to
    // one key.
    EXPECT_EQ(qvx::registryKey(child, "\\Profile\\\\Startmodule\\", 0),
              "Software\\Velka\\QVX\\Anna\\Profile\\Startmodule");
    EXPECT_FALSE(RegistryGetValue(0, "Profile\\Startmodule", "Module", buf, QVT_TEXT, 1));

    host.participant = "Bernd";
    EXPECT_FALSE(RegistryGetValue(main, "Profile\\Startmodule", "Module", buf, QVT_TEXT, 0));
    // A name with a backslash has to be refused because it would reach into another participant's
    // keys: "Anna\Profile" with the key Startmodule would give exactly the path written above.
    for (const char* who : {"", "Anna\\Profile"}) {
        host.participant = who;
        EXPECT_FALSE(RegistrySetValue(main, "Profile", "X", "1", QVT_TEXT, 0)) << who;
        EXPECT_FALSE(RegistryGetValue(main, "Startmodule", "Module", buf, QVT_TEXT, 0)) << who;
    }
    EXPECT_FALSE(RegistrySetValue(0, "Profile", "X", "1", QVT_TEXT, 0));  // no window, no participant
}

TEST_F(Registry, DeleteAndCopyKeysWithEverythingBelow)
{
    std::int32_t one = 1;
    RegistrySetValue(main, "Mandanten\\Kurz", "A", &one, QVT_LONG, 0);
    RegistrySetValue(main, "Mandanten\\Kurz\\Profile", "B", &one, QVT_LONG, 0);
    // Shares its first letters with the key deleted below but is no subkey of it; matching the
    // bare prefix would remove it too.
    RegistrySetValue(main, "Mandanten\\Kurzform", "C", &one, QVT_LONG, 0);

    // The subkey Profile has to come along, and the copy must stand by itself, since the source is
    // deleted before the copy is read.
    EXPECT_TRUE(RegistryCopyKey(main, "Mandanten\\Kurz", "Mandanten\\{UUID}", 0));
    EXPECT_TRUE(RegistryDeleteKey(main, "mandanten\\kurz", 0));
    std::int32_t v = 0;
    EXPECT_FALSE(RegistryGetValue(main, "Mandanten\\Kurz\\Profile", "B", &v, QVT_LONG, 0));
    EXPECT_TRUE(RegistryGetValue(main, "Mandanten\\{UUID}\\Profile", "B", &v, QVT_LONG, 0));
    EXPECT_TRUE(RegistryGetValue(main, "Mandanten\\{UUID}", "A", &v, QVT_LONG, 0));
    EXPECT_TRUE(RegistryGetValue(main, "Mandanten\\Kurzform", "C", &v, QVT_LONG, 0));  // a sibling stays
    // The key went with the first delete, so there is nothing left to remove and the call says so.
    EXPECT_FALSE(RegistryDeleteKey(main, "Mandanten\\Kurz", 0));
}

TEST_F(Registry, CompanyValuesFollowTheOpenCompany)
{
    // The host names no company yet, so there is no key to write below.
    EXPECT_FALSE(RegistryMandantSetValue(main, nullptr, "BeispielMandant", "1", QVT_TEXT));
    host.company_key = "{1234-ABCD}";
    ASSERT_TRUE(RegistryMandantSetValue(child, nullptr, "BeispielMandant", "1", QVT_TEXT));
    ASSERT_TRUE(RegistryMandantSetValue(child, "Profile", "Spalten", "60;65", QVT_TEXT));
    char buf[32] = {};
    // Shows where company values live: below the participant, then Mandanten, then the key of the
    // open company.
    EXPECT_TRUE(RegistryGetValue(0, "Anna\\Mandanten\\{1234-ABCD}", "BeispielMandant", buf, QVT_TEXT, 1));
    EXPECT_STREQ(buf, "1");
    EXPECT_TRUE(RegistryMandantGetValue(main, "Profile", "Spalten", buf, QVT_TEXT));
    EXPECT_STREQ(buf, "60;65");
    // Opening another company changes the key, and the value stored for the first one is out of
    // sight.
    host.company_key = "Andere";
    EXPECT_FALSE(RegistryMandantGetValue(main, nullptr, "BeispielMandant", buf, QVT_TEXT));
}

TEST_F(Registry, GlobalValuesByIdWithDefaults)
{
    tagKDATE date{9, 9, 1999};
    // The result tells whether a value was stored, not whether the buffer is usable: it is false
    // here although the default has been converted and filled in, with the two-digit year 80 read
    // as 1980.
    EXPECT_FALSE(GlobGetValue(main, 20004, QVT_DATE, "1.1.80", &date));
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.year, 1980);
    EXPECT_FALSE(GlobGetValue(main, 20004, QVT_DATE, "", &date));
    EXPECT_TRUE(ValueIsNull(&date, QVT_DATE));

    tagKDATE set{31, 12, 2023};
    ASSERT_TRUE(GlobSetValue(main, 20004, QVT_DATE, &set));
    EXPECT_TRUE(GlobGetValue(main, 20004, QVT_DATE, "1.1.80", &date));
    EXPECT_EQ(date.day, 31);
    // The number alone determines both section and value name; callers do not give either.
    EXPECT_NE(fileText(file).find("[Software\\Velka\\QVX\\Globals\\Mandant]\nBuchDatum=date:2023-12-31"),
              std::string::npos);
    char path[64];
    ASSERT_TRUE(GlobSetValue(0, 20002, QVT_TEXT, "/daten/firma.ktr"));
    EXPECT_TRUE(GlobGetValue(0, 20002, QVT_TEXT, nullptr, path, sizeof path));
    EXPECT_STREQ(path, "/daten/firma.ktr");

    // The application's own values need its definition: names and section from it.
    std::int32_t flag = 1;
    // Fails because the host has no application module yet from which the names for this number
    // could come.
    EXPECT_FALSE(GlobSetValue(main, 20201, QVT_BOOL, &flag));
    HINSTANCE zavi = ModuleRegister("RegistryTestZavi");
    // String 20200 supplies the section and 20201 the value name, so the flag ends up as
    // FibuBelegNrAuto in Globals\Zavi, where the direct read below finds it.
    ModuleAddString(zavi, 20200, "Zavi");
    ModuleAddString(zavi, 20201, "FibuBelegNrAuto");
    host.app_instance = zavi;
    ASSERT_TRUE(GlobSetValue(main, 20201, QVT_BOOL, &flag));
    std::int32_t back = 0;
    EXPECT_TRUE(RegistryGetValue(0, "Globals\\Zavi", "FibuBelegNrAuto", &back, QVT_BOOL, 1));
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(GlobGetValue(main, 20200, QVT_TEXT, "", path, sizeof path));  // a section, not a value
    EXPECT_FALSE(GlobGetValue(main, 19999, QVT_LONG, "0", &back));
}

TEST_F(Registry, LinesNotUnderstoodSurviveAWrite)
{
    {
        // The inner block closes the stream, so the text is in the file before the store reads it.
        std::ofstream out(file);
        out << "[Software\\Velka\\QVX\\Profile]\n; eine Notiz\nunverstanden\nAlt=dword:7\n";
    }
    std::int32_t v = 8;
    // Adding one value rewrites the file, so the note, the line without an equals sign and the
    // older value all have to be carried over.
    ASSERT_TRUE(RegistrySetValue(0, "Profile", "Neu", &v, QVT_LONG, 1));
    std::string text = fileText(file);
    for (const char* line : {"; eine Notiz\n", "unverstanden\n", "Alt=dword:7\n", "Neu=dword:8\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // Only the file and its lock file remain: the new file was renamed over the old.
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory entries come in no particular order, so they are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"settings.ini", "settings.ini.lock"}));
}

TEST_F(Registry, AnotherProcessReadsWhatOneWrote)
{
    std::int32_t v = 4711;
    ASSERT_TRUE(RegistrySetValue(0, "Globals", "Log-Level", &v, QVT_LONG, 1));
    pid_t reader = spawn([] {
        std::int32_t got = 0;
        return RegistryGetValue(0, "Globals", "Log-Level", &got, QVT_LONG, 1) && got == 4711;
    });
    EXPECT_TRUE(succeeded(reader));

    // The child's memory is separate from this process, so the value can arrive only through the
    // file. The read below must therefore not be answered from what this process knew before.
    pid_t writer = spawn([] { return RegistrySetValue(0, "Globals", "TermId", "von nebenan", QVT_TEXT, 1) != 0; });
    // Waiting here makes sure that the write is finished before the parent reads.
    ASSERT_TRUE(succeeded(writer));
    char buf[32] = {};
    EXPECT_TRUE(RegistryGetValue(0, "Globals", "TermId", buf, QVT_TEXT, 1, sizeof buf));
    EXPECT_STREQ(buf, "von nebenan");
}

TEST_F(Registry, ConcurrentWritersLoseNothing)
{
    // Four processes add 40 values each to one file. As a write replaces the whole file, one based
    // on an outdated reading would drop what the others had added meanwhile; reading, changing and
    // replacing have to happen as one step.
    constexpr int writers = 4, values = 40;
    std::vector<pid_t> pids;
    for (int w = 0; w < writers; ++w) {
        pids.push_back(spawn([w] {
            for (int i = 0; i < values; ++i) {
                // Ties the value to its writer and index, for example 2007 for writer 2 and index
                // 7, so that a mix-up shows as well as a loss.
                std::int32_t v = w * 1000 + i;
                std::string name = "W" + std::to_string(w) + "_" + std::to_string(i);
                if (!RegistrySetValue(0, "Parallel", name.c_str(), &v, QVT_LONG, 1)) return false;
            }
            return true;
        }));
    }
    // All writers must have ended before the values are counted.
    for (pid_t p : pids) EXPECT_TRUE(succeeded(p));
    int found = 0;
    for (int w = 0; w < writers; ++w)
        for (int i = 0; i < values; ++i) {
            std::int32_t v = -1;
            std::string name = "W" + std::to_string(w) + "_" + std::to_string(i);
            if (RegistryGetValue(0, "Parallel", name.c_str(), &v, QVT_LONG, 1) && v == w * 1000 + i) ++found;
        }
    // All 160 values have to be present with their own number.
    EXPECT_EQ(found, writers * values);
}
