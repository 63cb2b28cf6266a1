/*
 * Exercises the state that belongs to a top-level window: rights, participant, company,
 * application flags and folders, plus GUID creation. The fixture hangs a nested window under the
 * main one and attaches a headless host, so a test can write through one handle and read through
 * the other. Participant and company set by a module also reach the host, whose answers and
 * settings keys must then follow. Tests change the host's fields directly and expect the next call
 * to see it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "testing/test_dir.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/window.h"
#include "wux/wux.h"

namespace {

class WindowState : public ::testing::Test {
protected:
    void SetUp() override
    {
        main_ = CreateWindowHandle(nullptr);
        // Nested two levels deep (main_, an unnamed window, child_), so looking only at the direct
        // parent would not reach main_.
        child_ = CreateWindowHandle(CreateWindowHandle(main_));
        // Ends with a separator while app_folder does not; the folder getters must return both
        // without one.
        host_.data_folder = "/srv/kontora/daten/";
        host_.app_folder = "/opt/kontora";
        host_.temp_folder = "/tmp/k";
        host_.installed = {"Abf"};
        // The host is passed by address, so later edits to host_ show in the answers.
        SetWindowHost(main_, &host_);
    }
    // Runs before the fixture's members are destroyed, so host_ still exists while the window goes
    // away.
    void TearDown() override { DestroyWindow(main_); }

    HeadlessHost host_;
    HWND main_ = nullptr;
    HWND child_ = nullptr;
};

}  // namespace

TEST_F(WindowState, RightsAreKeptPerTopLevelWindow)
{
    DWORD words[50] = {};
    words[0] = 0x4FFF;
    words[2] = 0x4000 | 4;
    words[49] = 1;
    // Index -1 reads 50 words, so the array must be full length.
    ASSERT_TRUE(SetModuleRights(child_, -1, words));
    EXPECT_EQ(GetModuleRights(main_, 0), 0x4FFFu);
    EXPECT_EQ(GetModuleRights(main_, -1), 0x4FFFu);  // -1 names the system module
    EXPECT_EQ(GetModuleRights(main_, 49), 1u);
    EXPECT_EQ(GetModuleRights(main_, 50), 0u);
    // Word 2 is 0x4004: bit 4 is set, bit 2 is not.
    EXPECT_TRUE(HasModuleRight(child_, 2, 4));
    EXPECT_FALSE(HasModuleRight(child_, 2, 2));
    DWORD one = 0x7FFF;
    // A single index reads one word, so the address of one DWORD is enough.
    ASSERT_TRUE(SetModuleRights(main_, 3, &one));
    EXPECT_EQ(GetModuleRights(main_, 3), 0x7FFFu);
    EXPECT_FALSE(SetModuleRights(main_, 50, &one));
    EXPECT_FALSE(SetModuleRights(main_, -1, nullptr));

    HWND other = CreateWindowHandle(nullptr);
    // A new top-level window starts without rights; those of main_ do not carry over.
    EXPECT_EQ(GetModuleRights(other, 0), 0u);
    DestroyWindow(other);
    EXPECT_EQ(GetModuleRights(nullptr, 0), 0u);
}

TEST_F(WindowState, ParticipantAndCompany)
{
    char path[260], name[260];
    EXPECT_FALSE(GetMandantInfo(main_, 0, path, name));
    EXPECT_STREQ(path, "");

    // The host's answers count while no company was set here.
    host_.company_file = "/srv/kontora/daten/host.ktr";
    host_.company_name = "Vom Host";
    EXPECT_TRUE(GetMandantInfo(main_, 0, path, name));
    EXPECT_STREQ(name, "Vom Host");

    ASSERT_TRUE(SetMandant(child_, 1, "/srv/kontora/daten/Müller.ktr", "Müller KG", "AB-12"));
    EXPECT_TRUE(GetMandantInfo(main_, 0, path, name));
    EXPECT_STREQ(path, "/srv/kontora/daten/Müller.ktr");
    EXPECT_STREQ(name, "Müller KG");
    EXPECT_TRUE(GetMandantInfo(main_, 0, nullptr, name));
    // The path takes 30 bytes plus the terminator. A text that does not fit gives 0 and an empty
    // buffer, not a cut path.
    char small[8];
    EXPECT_FALSE(GetMandantInfo(main_, 0, small, nullptr, sizeof small));
    EXPECT_STREQ(small, "");
    EXPECT_TRUE(GetMandantName(main_, name));
    EXPECT_STREQ(name, "Müller KG");

    ASSERT_TRUE(SetTeilnehmer(main_, 7, "Anna"));
    EXPECT_EQ(GetTeilnehmerNr(child_), 7);
    EXPECT_TRUE(GetTeilnehmerName(child_, name));
    EXPECT_STREQ(name, "Anna");
    // Number 0 logs out, so the name passed with it is dropped.
    SetTeilnehmer(main_, 0, "Anna");
    EXPECT_EQ(GetTeilnehmerNr(main_), 0);
    EXPECT_TRUE(GetTeilnehmerName(main_, name));
    EXPECT_STREQ(name, "");

    qvx::SetAppFlags(main_, 0x20);
    EXPECT_EQ(GetAppFlags(child_), 0x20u);
    // The host lists "Abf"; module names match regardless of case.
    EXPECT_TRUE(IsModuleInstalled(child_, "ABF"));
    EXPECT_FALSE(IsModuleInstalled(child_, "Zvk"));
    EXPECT_EQ(GetMainWindow(child_), main_);
}

// What a module sets is what the host answers, and the participant's and
// company's settings are keyed by it.
TEST_F(WindowState, TheHostAnswersWithWhatModulesSet)
{
    // Must come before the first settings write, so that the values land in the test's own file.
    qvx::SetSettingsPath((qvx::testing::TestDir("wuxstate") / "settings.ini").string());
    auto answer = [&](UINT msg) {
        // Zeroed, so a message that writes nothing reads as an empty text.
        char buffer[HOST_TEXT_BUFFER] = {};
        SendMessage(GetMainWindow(child_), msg, 0, reinterpret_cast<LPARAM>(buffer));
        return std::string(buffer);
    };
    host_.participant = "Vom Host";
    ASSERT_TRUE(SetTeilnehmer(child_, 7, "Anna"));
    EXPECT_EQ(answer(HM_PARTICIPANT_NAME), "Anna");
    EXPECT_EQ(qvx::registryKey(main_, "Profile", 0), std::string(REGISTRY_ROOT) + "\\Anna\\Profile");
    LONG width = 640;
    ASSERT_TRUE(RegistrySetValue(main_, "Profile", "Breite", &width, QVT_LONG, 0));

    ASSERT_TRUE(SetMandant(child_, 1, "/srv/kontora/daten/Müller.ktr", "Müller KG", "AB-12"));
    EXPECT_EQ(answer(HM_COMPANY_FILE), "/srv/kontora/daten/Müller.ktr");
    EXPECT_EQ(answer(HM_COMPANY_NAME), "Müller KG");
    LONG year = 2024;
    ASSERT_TRUE(RegistryMandantSetValue(main_, "Buchhaltung", "Jahr", &year, QVT_LONG));
    LONG read = 0;
    // Reading by the full key shows where the company value went: under the unique id AB-12, not
    // the short name.
    EXPECT_TRUE(RegistryGetValue(main_, "Mandanten\\AB-12\\Buchhaltung", "Jahr", &read, QVT_LONG, 0));
    EXPECT_EQ(read, 2024);
    // Without a unique id the short name keys the company's settings.
    ASSERT_TRUE(SetMandant(main_, 1, "/srv/kontora/daten/Firma.ktr", "Firma", nullptr));
    EXPECT_EQ(host_.companyKey(), "Firma");

    // Another participant has settings of its own; logging out leaves none.
    ASSERT_TRUE(SetTeilnehmer(main_, 8, "Bert"));
    read = 0;
    EXPECT_FALSE(RegistryGetValue(main_, "Profile", "Breite", &read, QVT_LONG, 0));
    ASSERT_TRUE(SetTeilnehmer(main_, 7, "Anna"));
    EXPECT_TRUE(RegistryGetValue(main_, "Profile", "Breite", &read, QVT_LONG, 0));
    EXPECT_EQ(read, 640);
    ASSERT_TRUE(SetTeilnehmer(main_, 0, "Anna"));
    EXPECT_EQ(answer(HM_PARTICIPANT_NAME), "");
    EXPECT_FALSE(RegistryGetValue(main_, "Profile", "Breite", &read, QVT_LONG, 0));

    // Closing the company closes it for the host as well.
    ASSERT_TRUE(SetMandant(main_, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(answer(HM_COMPANY_FILE), "");
    EXPECT_EQ(answer(HM_COMPANY_NAME), "");
    EXPECT_EQ(host_.companyKey(), "");
    char name[260];
    // Fails without a company, whereas GetTeilnehmerName succeeds with an empty name when nobody
    // is logged in.
    EXPECT_FALSE(GetMandantName(main_, name));
    qvx::SetSettingsPath("");
}

TEST_F(WindowState, FoldersWithAndWithoutSeparator)
{
    char buffer[260];
    ASSERT_TRUE(GetDataPath(child_, buffer));
    EXPECT_STREQ(buffer, "/srv/kontora/daten");
    ASSERT_TRUE(GetAppPath(child_, buffer));
    EXPECT_STREQ(buffer, "/opt/kontora");
    ASSERT_TRUE(GetTemporyPath(child_, buffer));
    EXPECT_STREQ(buffer, "/tmp/k");
    ASSERT_TRUE(GetPagePath(child_, buffer));
    EXPECT_STREQ(buffer, "/opt/kontora/html/");

    ASSERT_TRUE(GetPicturePath(child_, buffer));
    EXPECT_STREQ(buffer, "/srv/kontora/daten/Bilder");
    SetMandant(main_, 1, "/srv/kontora/daten/Firma.ktr", "Firma", "");
    // Flag 0 appends the open company's short name to the picture root; flag 1 ignores the
    // company.
    ASSERT_TRUE(GetPicturePath(child_, buffer, 0));
    EXPECT_STREQ(buffer, "/srv/kontora/daten/Bilder/Firma");
    ASSERT_TRUE(GetPicturePath(child_, buffer, 1));
    EXPECT_STREQ(buffer, "/srv/kontora/daten/Bilder");

    // The data path needs 18 characters plus the terminator.
    char tiny[5];
    EXPECT_FALSE(GetDataPath(main_, tiny, sizeof tiny));
    EXPECT_STREQ(tiny, "");
    host_.temp_folder.clear();
    EXPECT_FALSE(GetTemporyPath(main_, buffer));
    // This window has no host, so there is no folder to report.
    HWND lonely = CreateWindowHandle(nullptr);
    EXPECT_FALSE(GetDataPath(lonely, buffer));
    DestroyWindow(lonely);
}

TEST(Guid, FormAndUniqueness)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        char g[37];
        ASSERT_TRUE(CreateGUID(g));
        ASSERT_EQ(std::strlen(g), 36u);
        // Groups of 8-4-4-4-12 digits put the hyphens at 8, 13, 18 and 23.
        for (int k : {8, 13, 18, 23})
            EXPECT_EQ(g[k], '-');
        // The first digit of the third group is the UUID version; 4 means randomly generated.
        EXPECT_EQ(g[14], '4');
        seen.insert(g);
    }
    // The set drops duplicates, so a repeated GUID would lower the count.
    EXPECT_EQ(seen.size(), 200u);
    // One byte short: 36 characters leave no room for the terminator.
    char small[36];
    EXPECT_FALSE(CreateGUID(small, sizeof small));
}
