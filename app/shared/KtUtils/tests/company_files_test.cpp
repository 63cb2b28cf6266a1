// Company files and the company list on the fixture company: recognising a
// company file, the open dialog's refusals, the slots of the list and the
// removal of a company.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KtUtils/company_files.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "fixture/company.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

using namespace qvx;
using qvx::fixture::FixtureCompany;
namespace fs = std::filesystem;
namespace k = ids::KtrWin;

namespace {

// Works the company list through its stored form: the "Mandanten" settings hold the order as a
// string with one letter per slot, the most recently used first, and a "Datei" and a "Name" value
// per letter. SetUp gives the test its own settings file and starts the context, which puts the
// fixture company in slot a. The tests queue the user's picks and answers in HeadlessFiles and
// HeadlessMessages before the call that asks for them. Afterwards they compare the returned slot,
// name and path with what setting() reads back.
class CompanyFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessMessages().reset();
        HeadlessFiles().reset();
        // Must come before KtStart, because the start already enters the company in the list of
        // the settings file in force.
        SetSettingsPath(company_.folder() + "/settings.ini");  // this test's own company list
        ASSERT_TRUE(KtStart(window(), FALSE, FALSE));
    }
    void TearDown() override
    {
        // Stops while the settings path still points into the company's folder, so that anything
        // written on stopping stays out of the default settings. This also runs when the start in
        // SetUp has failed.
        KtStop(window(), FALSE);
        SetSettingsPath("");
        HeadlessMessages().reset();
        HeadlessFiles().reset();
    }
    HWND window() { return company_.window(); }
    std::string file(const std::string& name) { return company_.folder() + "/" + name; }
    // The result of the read is not checked and the text starts empty, so a comparison with ""
    // does not tell a deleted value from an empty one.
    std::string setting(const std::string& name)
    {
        std::string value;
        RegistryGetString(window(), "Mandanten", name.c_str(), value, 0);
        return value;
    }
    // A copy of the fixture company under another name, without unique id.
    std::string copyOfCompany(const std::string& name)
    {
        dbReOpenNormal(window());
        const std::string copy = file(name);
        // EXPECT instead of ASSERT here and below: a fatal assertion can only stand in a function
        // returning void, and this one returns the path.
        EXPECT_GT(CopyFileEx(company_.companyFile().c_str(), copy.c_str()), 0);
        RecordPtr r(CreateRecord(window(), nullptr, "*sFKonst"));
        EXPECT_TRUE(dbOpenRecordEx(r.get(), copy.c_str(), 1) && dbGetFirst(r.get(), k::FKonstID));
        // The copied file would otherwise carry the fixture company's id. With the field empty,
        // TestMandantFile has to assign a new one.
        SetFieldValue(r.get(), k::FKonstUUID, "");
        // This short name also names the settings key "Mandanten\\KOPIE", where the tests below
        // put settings of a company without an id.
        SetFieldValue(r.get(), k::FKonstKurzbez, "KOPIE");
        EXPECT_TRUE(dbUpdate(r.get(), k::FKonstID));
        return copy;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so its window and folder
    // are valid in both.
    FixtureCompany company_{{.libraries = {"KtUtils"}}};
};

TEST_F(CompanyFilesTest, RecognisesCompanyFiles)
{
    EXPECT_TRUE(TestMandantFile(window(), company_.companyFile().c_str(), TRUE));
    // An existing file that is no database is refused silently here; the missing file further down
    // is refused with a message that names it.
    std::ofstream(file("fremd.ktr")) << "keine Datenbank";
    EXPECT_FALSE(TestMandantFile(window(), file("fremd.ktr").c_str(), TRUE));
    EXPECT_TRUE(HeadlessMessages().shown().empty());
    EXPECT_FALSE(TestMandantFile(window(), file("fehlt.ktr").c_str(), TRUE));
    ASSERT_EQ(HeadlessMessages().shown().size(), 1u);
    EXPECT_NE(HeadlessMessages().shown()[0].plain.find("fehlt.ktr"), std::string::npos);
}

TEST_F(CompanyFilesTest, AFileWithoutUniqueIdGetsOneAndItsSettingsMove)
{
    const std::string copy = copyOfCompany("kopie.ktr");
    const int value = 7;
    // Stored under the short name before the file is tested, because the test of the file is what
    // moves the settings to the key of the new id.
    ASSERT_TRUE(RegistrySetValue(window(), "Mandanten\\KOPIE", "Wert", &value, 3, 0));
    RecordPtr fkonst(CreateRecord(window(), nullptr, "*sFKonst"));
    // The record passed in receives the constants of the file, including the id just assigned.
    ASSERT_TRUE(TestMandantFile(window(), copy.c_str(), FALSE, fkonst.get()));
    char uuid[51] = {};
    GetFieldValue(fkonst.get(), k::FKonstUUID, uuid);
    // 36 characters is the text form of a UUID: 32 hexadecimal digits and four hyphens.
    ASSERT_EQ(std::string(uuid).size(), 36u);
    int moved = 0;
    EXPECT_TRUE(RegistryGetValue(window(), (std::string("Mandanten\\") + uuid).c_str(), "Wert", &moved, 3, 0));
    EXPECT_EQ(moved, 7);
    // The old key must be gone: the settings are moved, not copied.
    EXPECT_FALSE(RegistryGetValue(window(), "Mandanten\\KOPIE", "Wert", &moved, 3, 0));
    // The id is stored in the file itself.
    RecordPtr again(CreateRecord(window(), nullptr, "*sFKonst"));
    ASSERT_TRUE(TestMandantFile(window(), copy.c_str(), FALSE, again.get()));
    char same[51] = {};
    GetFieldValue(again.get(), k::FKonstUUID, same);
    EXPECT_STREQ(same, uuid);
}

TEST_F(CompanyFilesTest, TheOpenDialogRefusesTheExampleAndForeignFiles)
{
    std::string example;
    ASSERT_TRUE(CompanyExamplePath(window(), example));
    std::ofstream(file("fremd.ktr")) << "keine Datenbank";
    const std::string copy = copyOfCompany("kopie.ktr");
    // The picks are used up in this order. A refused file brings a message and the dialog asks
    // again, so a single call of SelectMandant goes through all three.
    HeadlessFiles().pick(example);
    HeadlessFiles().pick(file("fremd.ktr"));
    HeadlessFiles().pick(file("kopie"));  // gets its extension
    std::string path, name;
    int slot = -1;
    ASSERT_TRUE(SelectMandant(window(), window(), &slot, path, name));
    EXPECT_EQ(path, copy);
    EXPECT_EQ(name, "KOPIE");
    const auto shown = HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].plain.find("Beispielmandant"), std::string::npos);
    EXPECT_NE(shown[1].plain.find("beschädigt"), std::string::npos);
    // Slot 1 is letter b, as a is taken by the fixture company. The new letter goes to the front,
    // which turns the order "a" into "ba".
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(setting("Reihenfolge"), "ba");
    EXPECT_EQ(setting("Nameb"), "KOPIE");

    HeadlessFiles().cancel();
    EXPECT_FALSE(SelectMandantFile(window(), window(), path));
}

TEST_F(CompanyFilesTest, ANewCompanyFileIsNamedInTheDataFolder)
{
    char data[260] = {};
    ASSERT_TRUE(GetDataPath(window(), data));
    // The path is still empty, so the dialog proposes "Neuer Mandant" in the data folder; the
    // picked name gets the extension .ktr.
    HeadlessFiles().pick(file("Firma"));
    std::string path;
    ASSERT_TRUE(NewMandantFile(window(), window(), path));
    EXPECT_EQ(path, file("Firma.ktr"));
    ASSERT_EQ(HeadlessFiles().requests().size(), 1u);
    EXPECT_EQ(HeadlessFiles().requests()[0].name, std::string(data) + "/Neuer Mandant");
    EXPECT_EQ(HeadlessFiles().requests()[0].title, "Mandant anlegen");
    EXPECT_EQ(HeadlessFiles().requests()[0].flags, DOF_SAVE);

    HeadlessFiles().cancel();
    // A path that is not empty becomes the proposal itself, and cancelling leaves it unchanged.
    path = "/tmp/alt.ktr";
    EXPECT_FALSE(NewMandantFile(window(), window(), path));
    // The requests accumulate, so index 1 is the second dialog.
    EXPECT_EQ(HeadlessFiles().requests()[1].name, "/tmp/alt.ktr");
    EXPECT_EQ(path, "/tmp/alt.ktr");
}

TEST_F(CompanyFilesTest, TheListReusesTheLeastRecentlyUsedSlot)
{
    // The fixture company holds slot a.
    for (char c = 'b'; c <= 'z'; ++c) {
        std::string name;
        int slot = -1;
        // None of these files exists: registering does not need the file, and an empty name comes
        // back as the file name.
        ASSERT_TRUE(RegisterMandant(window(), &slot, file(std::string(1, c) + ".ktr").c_str(), name));
        EXPECT_EQ(slot, c - 'a');
        EXPECT_EQ(name, std::string(1, c) + ".ktr");
    }
    EXPECT_EQ(setting("Reihenfolge"), "zyxwvutsrqponmlkjihgfedcba");
    // Known again: to the front, no new slot.
    std::string name;
    int slot = -1;
    ASSERT_TRUE(RegisterMandant(window(), &slot, company_.companyFile().c_str(), name));
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(name, "MUSTER");
    // Only a moves, from the last place to the front; the other letters keep their order, which
    // leaves b last.
    EXPECT_EQ(setting("Reihenfolge"), "azyxwvutsrqponmlkjihgfedcb");
    // A 27th company takes over slot b, the least recently used.
    name = "NEU";
    ASSERT_TRUE(RegisterMandant(window(), &slot, file("neu.ktr").c_str(), name));
    // The list ends at 26 slots, a to z. The new company gets slot 1, its letter moves to the
    // front and its path replaces the one stored for b.
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(setting("Reihenfolge"), "bazyxwvutsrqponmlkjihgfedc");
    EXPECT_EQ(setting("Dateib"), file("neu.ktr"));
}

TEST_F(CompanyFilesTest, RemovingACompanyKeepsToItsOwnSettingsAndPictures)
{
    const std::string copy = copyOfCompany("kopie.ktr");
    std::string name;
    // This first call assigns the id without handing back a record; the second one below reads it
    // from the file.
    ASSERT_TRUE(TestMandantFile(window(), copy.c_str(), FALSE, nullptr));
    RecordPtr fkonst(CreateRecord(window(), nullptr, "*sFKonst"));
    ASSERT_TRUE(TestMandantFile(window(), copy.c_str(), FALSE, fkonst.get()));
    char uuid[51] = {};
    GetFieldValue(fkonst.get(), k::FKonstUUID, uuid);
    ASSERT_TRUE(RegisterMandant(window(), nullptr, copy.c_str(), name));
    const int value = 1;
    ASSERT_TRUE(
        RegistrySetValue(window(), (std::string("Mandanten\\") + uuid + "\\Profile").c_str(), "X", &value, 3, 0));
    // Set after the id has been assigned, since testing a file without an id would have moved the
    // settings of this short name to the id's key.
    ASSERT_TRUE(RegistrySetValue(window(), "Mandanten\\KOPIE", "Y", &value, 3, 0));  // another company's

    char root[260] = {};
    ASSERT_TRUE(GetPicturePath(window(), root, 1));
    // The pictures of a company lie in a folder named after its file without the extension, here
    // "kopie" for kopie.ktr.
    fs::create_directories(fs::path(root) / "kopie" / "sub");
    std::ofstream(fs::path(root) / "kopie" / "bild.jpg") << "x";
    std::ofstream(fs::path(root) / "fremd.jpg") << "x";

    // The answer concerns the pictures alone: with No they stay, but the list entry and the
    // settings under the id go all the same.
    HeadlessMessages().answer(IDNO);
    ASSERT_TRUE(RemoveMandant(window(), copy.c_str()));
    EXPECT_TRUE(fs::exists(fs::path(root) / "kopie" / "bild.jpg"));
    EXPECT_EQ(setting("Reihenfolge"), "a");
    EXPECT_EQ(setting("Dateib"), "");
    int read = 0;
    EXPECT_FALSE(
        RegistryGetValue(window(), (std::string("Mandanten\\") + uuid + "\\Profile").c_str(), "X", &read, 3, 0));
    EXPECT_TRUE(RegistryGetValue(window(), "Mandanten\\KOPIE", "Y", &read, 3, 0));
    EXPECT_FALSE(RemoveMandant(window(), copy.c_str()));  // no longer listed

    ASSERT_TRUE(RegisterMandant(window(), nullptr, copy.c_str(), name));
    // With Yes the files directly in the company's folder are deleted, while its subfolder and the
    // pictures beside the folder remain.
    HeadlessMessages().answer(IDYES);
    ASSERT_TRUE(RemoveMandant(window(), copy.c_str()));
    EXPECT_FALSE(fs::exists(fs::path(root) / "kopie" / "bild.jpg"));
    EXPECT_TRUE(fs::exists(fs::path(root) / "kopie" / "sub"));
    EXPECT_TRUE(fs::exists(fs::path(root) / "fremd.jpg"));
}

// A list box of a sample dialog stands for the list of the company page.
TEST_F(CompanyFilesTest, TheListControlShowsTheSlotsAndCutsABadOrder)
{
    constexpr WORD kList = 3005;
    for (const char* name : {"b.ktr", "c.ktr"}) {
        std::string shortName;
        ASSERT_TRUE(RegisterMandant(window(), nullptr, file(name).c_str(), shortName));
    }
    // 7 is no slot letter, so the stored order is cut there to "ab". The list still shows three
    // lines, slot c included.
    ASSERT_TRUE(RegistrySetValue(window(), "Mandanten", "Reihenfolge", "ab7c", 12, 0));
    HWND dialog = DlgOpen(window(), ModuleFind("DlgFixture"), "KUNDE", 0);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(FillMandantList(window(), dialog, kList));
    ASSERT_EQ(DlgListGetSize(dialog, kList), 3);
    char text[300] = {};
    ASSERT_TRUE(DlgListGetString(dialog, kList, 0, text, sizeof text));
    EXPECT_EQ(std::string(text), "MUSTER\t" + company_.companyFile());
    // The item data is the slot number, which lets a line be traced back to its letter: 2 is c.
    EXPECT_EQ(DlgListGetItemData(dialog, kList, 2), 2);
    EXPECT_EQ(DlgListGetCurIndex(dialog, kList), 0);
    EXPECT_EQ(setting("Reihenfolge"), "ab");

    // With an empty order the call fails, and it also clears the lines left from the previous
    // filling.
    ASSERT_TRUE(RegistrySetValue(window(), "Mandanten", "Reihenfolge", "", 12, 0));
    EXPECT_FALSE(FillMandantList(window(), dialog, kList));
    EXPECT_EQ(DlgListGetSize(dialog, kList), 0);
    DlgClose(dialog);
}

TEST_F(CompanyFilesTest, FavouritesOfAParticipantGo)
{
    RecordPtr fav(dbCreateOpenRecord(window(), nullptr, "*Favoriten", 1));
    // The second name contains quotes and an OR. Read as part of a condition instead of as plain
    // text it would match every row, so the count of 2 after its deletion shows that just its own
    // row went.
    for (const char* who : {"Anna", "Anna\" OR \"1\"=\"1", "Bernd"}) {
        ClearRecord(fav.get());
        SetFieldValue(fav.get(), k::FavTln, who);
        ASSERT_TRUE(dbStore(fav.get(), k::FavID));
    }
    // An empty name is refused instead of being taken as a filter that matches something.
    EXPECT_FALSE(DeleteTlnFavoriten(window(), ""));
    ASSERT_TRUE(DeleteTlnFavoriten(window(), "Anna\" OR \"1\"=\"1"));
    EXPECT_EQ(dbGetRecordCount(fav.get()), 2);
    ASSERT_TRUE(DeleteTlnFavoriten(window(), "Anna"));
    EXPECT_EQ(dbGetRecordCount(fav.get()), 1);
}

}  // namespace
