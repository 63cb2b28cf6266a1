// The main dialog headless: start without an engine, the source lists from
// the old products' settings files, a fixed target, one run per start.
#include "LegacyConverter/main_dialog.h"
#include "converter_fixture.h"
#include "dlg/dlg_driver.h"
#include "utils/values.h"

using namespace convtest;

// Prepares an old installation that the dialog can find through its settings, and leaves the
// database connection to the dialog. Each test queues a script that operates the dialog when it
// opens; such a script runs inside RunConverterDialog, so messages are looked at after that call.
class MainDialogTest : public ConverterTest {
protected:
    void SetUp() override
    {
        ConverterTest::SetUp();
        // The connection of the fixture is the dialog's to make.
        dbBtrvExit(window);
        // Taken down in the reverse order of the start in the base fixture, the engine connection
        // before the database layer.
        dbExit(window);
        qvx::ClearDialogScripts();
        qvx::ClearHeadlessDialogRuns();
        std::string settings = dir + "/windows";
        fs::create_directories(settings);
        // The dialog gets its source folders from this file: BaseDir is the parent of the company
        // folder "01" made by the base fixture. The registry value below names the folder where
        // the file is looked for.
        std::ofstream(settings + "/QVXPLUS.INI") << "[Path]\nExecDir=" << dir << "/ALT/PROG\nBaseDir=" << dir
                                                 << "/ALT/DATEN\n";
        fs::create_directories(dir + "/ALT/PROG");
        std::ofstream(dir + "/ALT/PROG/qvxclass.dll") << "x";
        RegistrySetValue(window, "LegacyConverter", "Einstellungsverzeichnis", settings.c_str(), 12, 1);
        start.moduleDir = dir + "/Programm";
        fs::create_directories(start.moduleDir + "/Daten");
    }
    void TearDown() override
    {
        // A script left over means that an expected dialog did not open, and its expectations were
        // not checked.
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
        ConverterTest::TearDown();
    }
    legacy::ConverterStart start;
};

// Takes away the engine setting of the base fixture. The start must fail with one message that
// names the reason, before a dialog is opened.
TEST_F(MainDialogTest, WithoutAnEngineTheConverterSaysSoAndEnds)
{
    RegistrySetValue(window, btrv::kEngineKey, btrv::kEngineValue, nullptr, 12, 1);
    EXPECT_FALSE(legacy::RunConverterDialog(window, host, start));
    auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].plain.find("Btrieve Datenbank kann nicht gestartet werden !"), std::string::npos);
    EXPECT_NE(shown[0].plain.find("kein Btrieve-Client eingerichtet"), std::string::npos);
    EXPECT_TRUE(qvx::HeadlessDialogRuns().empty());
}

// Without forms and shared data the list has one entry, already selected, so the start button can
// be used at once. The dialog stays open after the run but does not allow a second one.
TEST_F(MainDialogTest, CompanyOfTheListIsConvertedIntoItsFixedTargetOncePerStart)
{
    WriteSeq("sFKonst.seq", {{"FKonstID", Short(1)}, {"FKonstKurzbez", Text("Alte Firma")}});
    start.formsAvailable = !legacy::NoFormsSwitch({"/noforms"});
    ASSERT_FALSE(start.formsAvailable);
    std::string fixedTarget = start.moduleDir + "/Daten/Mandant.ktr";
    // The script refers to local variables, which is possible because the dialog runs and ends
    // within this test.
    qvx::ScriptDialog("CONVERTER", [&](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.visible(1010));
        EXPECT_FALSE(d.visible(1005));
        // The entry shows the target relative to the program folder, while field 1001 shows the
        // full path.
        EXPECT_EQ(d.text(1000), source + "->Daten/Mandant.ktr");
        EXPECT_EQ(d.text(1001), fixedTarget);
        EXPECT_FALSE(d.enabled(1001));
        EXPECT_FALSE(d.enabled(1007));
        EXPECT_EQ(d.checked(1002), 1);
        EXPECT_FALSE(d.enabled(1003));
        // Fatal, because the rest of the script depends on the start being possible.
        ASSERT_TRUE(d.enabled(1));
        EXPECT_TRUE(d.ok());
        // OK carries out the run and keeps the dialog open; it is closed by cancel below.
        EXPECT_FALSE(d.ended());
        EXPECT_FALSE(d.enabled(1));
        EXPECT_TRUE(d.enabled(1003));
        EXPECT_EQ(d.text(1006), "Konvertierung beendet");
        d.cancel();
    });
    EXPECT_TRUE(legacy::RunConverterDialog(window, host, start));
    EXPECT_TRUE(fs::exists(fixedTarget));
    std::string protocol = ReadText(start.moduleDir + "/Daten/Mandant.cop");
    // The run reads from the copy: the protocol names Conv_01 as the source and not the folder
    // chosen in the list.
    EXPECT_NE(protocol.find("Ausgangsmandant:\n\t" + dir + "/ALT/DATEN/Conv_01/"), std::string::npos);
    EXPECT_NE(protocol.find("sFKonst.seq\n\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir + "/ALT/DATEN/Conv_01/sFKonst.seq"));
}

// Two wrong targets, one after the other. "global2.qvx" fails because of its name; "global.QVX"
// passes that check despite the capitals but does not exist. Neither starts a run, so the start
// button stays enabled.
TEST_F(MainDialogTest, SharedDataTargetMustBeAnExistingGlobalDatabase)
{
    std::ofstream(dir + "/ALT/DATEN/stln.seq") << "x";
    qvx::ScriptDialog("CONVERTER", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.visible(1010));
        ASSERT_TRUE(d.click(1008));
        EXPECT_EQ(d.text(1000), dir + "/ALT/DATEN");
        EXPECT_EQ(d.text(1001), "data/global.qvx");
        EXPECT_TRUE(d.enabled(1005));  // forms are checked at start
        ASSERT_TRUE(d.enter(1001, dir + "/Ziel/global2.qvx"));
        EXPECT_TRUE(d.ok());
        ASSERT_TRUE(d.enter(1001, dir + "/Ziel/global.QVX"));
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.enabled(1));  // nothing ran
        d.cancel();
    });
    EXPECT_TRUE(legacy::RunConverterDialog(window, host, start));
    auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].plain, "Die Zieldatei (\"Global.qvx\") wurde nicht korrekt angegeben !");
    EXPECT_EQ(shown[1].plain, "Die Zieldatei \"Global.qvx\" existiert nicht !\nBitte geben Sie einen anderen Dateinamen an!");
}

// With this value set, the shared-data choice and the forms option are hidden.
TEST_F(MainDialogTest, ProductLineInstallationOffersOnlyTheCompanyRunWithoutForms)
{
    DWORD productLine = 1;
    RegistrySetValue(window, "LegacyConverter", "Fachzweig", &productLine, QVT_LONG, 1);
    qvx::ScriptDialog("CONVERTER", [&](qvx::DlgDriver& d) {
        for (WORD item : {1008, 1009, 1010, 1005})
            EXPECT_FALSE(d.visible(item)) << item;
        // Hiding is not enough: the forms box must also be unchecked, or its state would still ask
        // for forms.
        EXPECT_EQ(d.checked(1010), 0);
        d.cancel();
    });
    EXPECT_TRUE(legacy::RunConverterDialog(window, host, start));
}

// The switch is accepted with a dash or a slash and in capitals or small letters, but not without
// such a sign and not shortened. A folder that does not exist is no valid source.
TEST(ConverterSources, SwitchAndValidity)
{
    EXPECT_TRUE(legacy::NoFormsSwitch({"-NOFORMS"}));
    EXPECT_FALSE(legacy::NoFormsSwitch({"NoForms", "/NoForm"}));
    EXPECT_FALSE(legacy::SourceValid("/gibt/es/nicht", false));
}
