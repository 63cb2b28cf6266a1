// The payments' extras: the reorganisation of the house banks' online
// settings and the bank-data update through a fake online-banking program.
#include "KtZvk/bank_data_tools.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "KtZvk/module_instance.h"
#include "KtZvk/online_banking.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "db/connection.h"
#include "host/host_dialogs.h"
#include "ids/KtZvk.h"
#include "utils/date.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/record_ptr.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;
namespace fs = std::filesystem;

class BankData : public ZvkTest {
protected:
    void SetUp() override
    {
        ZvkTest::SetUp();
        qvx::HeadlessHostDialogs().reset();
    }
    // The text of a column of house bank 1's online settings.
    std::string zbtx(WORD field)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), Instance(), "$ZBTX", ktutils::kOpenRead));
        LONG number = 1;
        SetFieldValue(r.get(), z::BTX_HBNr, &number);
        return r && dbFind(r.get(), z::BTX_HBNr) ? qvx::TextField(r.get(), field) : std::string("(fehlt)");
    }
    std::string setting(const char* name)
    {
        char text[REGISTRY_TEXT_SIZE] = "";
        RegistryGetValue(window(), "Profile", name, text, QVT_TEXT, 0, sizeof text);
        return text;
    }
};

// The online settings are made for the house bank's bank details; after the
// house bank's bank code and account changed, the reorganisation (after a
// yes) carries them over; a no changes nothing.
TEST_F(BankData, ReorganisationGivesTheOnlineSettingsTheirHouseBanksDetails)
{
    storeHouseBank(1, 1u << (kZArtBTX - 1));
    qvx::ScriptDialog("BTXKonstanten", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(z::itBtxKonto, "4711")) << d.error();
        EXPECT_TRUE(d.ok());
    });
    CDBTX settings;
    ASSERT_EQ(settings.HBInfo(window(), 1), 1);
    ASSERT_EQ(settings.SaveHBInfo(1), 1);
    masterdata::test::ChangeHouseBank(window(), 1, [](tagWUXRECORD* r) {
        SetFieldValue(r, ids::KtrWin::hbBankleitzahl, "10020030");
        SetFieldValue(r, ids::KtrWin::hbBankKonto, "5555");
    });
    ASSERT_EQ(zbtx(z::BTX_BLZ), "70050000");

    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(ReorgBankdaten(window()), 1);
    EXPECT_EQ(zbtx(z::BTX_BLZ), "70050000");

    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(ReorgBankdaten(window()), 1);
    EXPECT_EQ(zbtx(z::BTX_BLZ), "10020030");
    EXPECT_EQ(zbtx(z::BTX_KtoNr), "5555");
    EXPECT_EQ(zbtx(z::BTX_BtxKtoNr), "4711");
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].plain, "Die Reorganisation wurde erfolgreich abgeschlossen.");
}

// While another workstation writes, the reorganisation changes nothing and
// names the database's reason.
TEST_F(BankData, AReorganisationThatFailsSaysWhyAndChangesNothing)
{
    storeHouseBank(1, 1u << (kZArtBTX - 1));
    qvx::ScriptDialog("BTXKonstanten", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    CDBTX settings;
    ASSERT_EQ(settings.HBInfo(window(), 1), 1);
    ASSERT_EQ(settings.SaveHBInfo(1), 1);
    masterdata::test::ChangeHouseBank(window(), 1,
                                      [](tagWUXRECORD* r) { SetFieldValue(r, ids::KtrWin::hbBankleitzahl, "10020030"); });
    const auto other = qvx::db::Connection::open(company().companyFile(), false);
    qvx::dbSetBusyWaitLimit(300);
    other->exec("BEGIN IMMEDIATE");
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(ReorgBankdaten(window()), 1);
    other->exec("ROLLBACK");
    qvx::dbSetBusyWaitLimit(0);
    EXPECT_EQ(zbtx(z::BTX_BLZ), "70050000");
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].plain.starts_with("Die Reorganisation konnte nicht abgeschlossen werden; es wurde nichts "
                                           "geändert.\nDie Datenbank wird gerade von einem anderen Arbeitsplatz"))
        << shown[1].plain;
}

// The update runs the configured program with the update job, shows the
// protocol it leaves and notes the day; without a program it says so, shows
// no protocol and notes the day all the same. The dialog names the last
// update.
TEST_F(BankData, UpdateRunsTheProgramShowsItsProtocolAndNotesTheDay)
{
    const std::string program = (fs::path(company().folder()) / "fake-update.sh").string();
    std::ofstream(program) << "#!/bin/sh\necho 'STATUS Verbindung'\nread -r a\n"
                              "printf 'Auftrag %s, Antwort %s\\n' \"$1\" \"$a\" > \"$2\"\n";
    ::chmod(program.c_str(), 0700);
    RegistrySetValue(window(), "Profile", "ZVK_BTX", program.c_str(), QVT_TEXT, 0);

    qvx::ScriptDialog("BTXUpd", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(z::itBtxUpdLetztes), "Es wurde mit dieser Version noch kein Update durchgeführt.");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(BankdatenAktualisieren(window()), 1);
    auto views = qvx::HeadlessHostDialogs().views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].text, "Auftrag TLF,*272502000#, Antwort OK\n");
    tagKDATE heute{};
    GetCurDate(&heute);
    char text[DATE_TEXT_SIZE] = "";
    DateToStr(&heute, text);
    EXPECT_EQ(setting("BTX_UpdDatum"), text);

    // No program: the failure is said, there is no protocol, the day is noted.
    RegistrySetValue(window(), "Profile", "ZVK_BTX", "", QVT_TEXT, 0);
    RegistrySetValue(window(), "Profile", "BTX_UpdDatum", "01.02.2026", QVT_TEXT, 0);
    qvx::HeadlessHostDialogs().reset();
    qvx::HeadlessMessages().reset();
    qvx::ScriptDialog("BTXUpd", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(z::itBtxUpdLetztes), "Das letzte Update wurde am 01.02.2026 durchgeführt.");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(BankdatenAktualisieren(window()), 1);
    EXPECT_TRUE(qvx::HeadlessHostDialogs().views().empty());
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].plain, "BTX-Stammdaten konnten nicht aktualisiert werden!\n(Fehler -1)");
    EXPECT_EQ(setting("BTX_UpdDatum"), text);

    // "Nein" runs nothing.
    qvx::ScriptDialog("BTXUpd", [](qvx::DlgDriver& d) { d.cancel(); });
    RegistrySetValue(window(), "Profile", "BTX_UpdDatum", "01.02.2026", QVT_TEXT, 0);
    EXPECT_EQ(BankdatenAktualisieren(window()), 1);
    EXPECT_EQ(setting("BTX_UpdDatum"), "01.02.2026");
}

}  // namespace
}  // namespace ktzvk::test
