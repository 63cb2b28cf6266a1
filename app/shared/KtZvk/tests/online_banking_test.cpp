// The online-banking run against a fake online-banking program: access
// data asked for and handed over the program's private channel, order
// numbers and TANs, and the payments marked from the program's result copy.
#include "KtZvk/online_banking.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "KtUtils/module_instance.h"
#include "KtZvk/access_data.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "dlg/dlg_driver.h"
#include "ids/KtZvk.h"
#include "utils/files.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;
namespace fs = std::filesystem;

class OnlineRun : public ZvkTest {
protected:
    void SetUp() override
    {
        ZvkTest::SetUp();
        storeHouseBank(1, 1u << (kZArtBTX - 1));
        storePerson("K000001", "Müller & Co", "0123456789", "70020270");
        storePerson("K000002", "Schmidt KG", "9876543210", "10020030");
        // The account's online settings as the house bank's properties store them.
        qvx::ScriptDialog("BTXKonstanten", [](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(z::itBtxKonto, "4711")) << d.error();
            EXPECT_TRUE(d.enter(z::itBtxAuftragNr, "41")) << d.error();
            EXPECT_TRUE(d.ok());
        });
        CDBTX settings;
        ASSERT_EQ(settings.HBInfo(window(), 1), 1);
        ASSERT_EQ(settings.SaveHBInfo(1), 1);

        seen_ = (fs::path(company().folder()) / "seen.txt").string();
        // The fake online-banking program: two order requests, their answers
        // noted, then its copy of the order file with the markers it was
        // given (A record, first and second C record).
        program_ = (fs::path(company().folder()) / "fake-zka.sh").string();
        std::ofstream(program_) << "#!/bin/sh\n"
                                   "for i in 1 2; do echo \"ZUGANG UEB 70050000 1234567890\"; read -r a; "
                                   "echo \"$a\" >> '" + seen_ + "'; done\n"
                                   "don=\"${5%.TXT}.DON\"; cp \"$5\" \"$don\"\n"
                                   "echo 'Verbindung beendet' > \"${5%.TXT}.LOG\"\n"
                                   "[ -n \"$ZKA_LOG_ALT\" ] && touch -d '10 minutes ago' \"${5%.TXT}.LOG\"\n"
                                   "printf '%s' \"$1\" | dd of=\"$don\" bs=1 seek=80 conv=notrunc 2>/dev/null\n"
                                   "printf '%s' \"$2\" | dd of=\"$don\" bs=1 seek=248 conv=notrunc 2>/dev/null\n"
                                   "printf '%s' \"$3\" | dd of=\"$don\" bs=1 seek=504 conv=notrunc 2>/dev/null\n";
        ::chmod(program_.c_str(), 0700);
        RegistrySetValue(window(), "Profile", "ZVK_BTX", program_.c_str(), QVT_TEXT, 0);
    }

    // One run of both payments with the program's markers; the payments'
    // status and TAN.
    std::vector<std::pair<int, LONG>> run(const std::string& header, const std::string& first, const std::string& second)
    {
        const std::string args = header + "\t" + first + "\t" + second;
        RegistrySetValue(window(), "Profile", "ZVK_BTX_Argumente", args.c_str(), QVT_TEXT, 0);
        // The holder types PIN and TAN for the first order, a TAN for the second.
        qvx::ScriptDialog("Zugangsdaten", [](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.visible(z::itZugangTan1));
            EXPECT_TRUE(d.enter(z::itZugangPin1, "12345")) << d.error();
            EXPECT_TRUE(d.enter(z::itZugangTan1, "111111")) << d.error();
            EXPECT_TRUE(d.ok());
        });
        qvx::ScriptDialog("Zugangsdaten", [](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(z::itZugangPin1), "12345") << "kept for the session";
            EXPECT_TRUE(d.enter(z::itZugangTan1, "222222")) << d.error();
            EXPECT_TRUE(d.ok());
        });
        CDBTX type;
        CZahlung* r = pay(type);
        EXPECT_EQ(r->GetRunName(), "BTX/Überweisung");
        log_ = r->GetLogFile();
        std::vector<std::pair<int, LONG>> out;
        for (const auto& zahlung : r->Zahlungen()) out.emplace_back(zahlung->status, zahlung->tan);
        return out;
    }
    // Both persons paid 50,00 through the type's transfer run.
    CZahlung* pay(CDBTX& type)
    {
        CZahlung* r = type.ZA();
        EXPECT_EQ(r->Init(window(), 1, 0), 1) << r->GetLogFile();
        for (const char* account : {"K000001", "K000002"}) {
            ZahlungsPosten p;
            p.konto = account;
            p.opNummer = "R1";
            p.belegWaehrung = p.zahlWaehrung = static_cast<int>(ktutils::kEuro);
            p.belegBrutto = p.zahlBetrag = Currency(50);
            EXPECT_EQ(r->AddOP(p), 1) << r->GetLogFile();
        }
        EXPECT_EQ(r->Do(), 1) << r->GetLogFile();
        return r;
    }
    std::string program_, seen_, log_;
};

TEST_F(OnlineRun, TheProgramGetsTansAndOrderNumbersAndTheResultMarksThePayments)
{
    LONG level = 5;
    RegistrySetValue(window(), "Globals", "Log-Level", &level, QVT_LONG, 0);
    const auto marked = run("TEILWEISE", "OK654321", "FEHLER");
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked[0], std::make_pair(kStatusAusgefuehrt, LONG{654321}));
    EXPECT_EQ(marked[1].first, kStatusOnlineAbgelehnt);
    EXPECT_NE(log_.find("EINZELNE TRANSAKTIONEN WURDEN ZURÜCKGEWIESEN!"), std::string::npos) << log_;
    EXPECT_NE(log_.find("Position an K000002- Betrag: 50,00 wurde abgelehnt!"), std::string::npos) << log_;
    EXPECT_NE(log_.find("K000001:"), std::string::npos) << "level 5 names every payment";
    // The program's own log of the run, just written.
    EXPECT_NE(log_.find("DER BTX-DECODER WURDE NICHT ORDNUNGSGEMÄSS BEENDET!\n"), std::string::npos) << log_;
    EXPECT_NE(log_.find(":\n------------------ DTAUS0.LOG ---------------------\nVerbindung beendet\n"), std::string::npos)
        << log_;

    // Each request took the next order number and handed out another TAN.
    const std::string answers = qvx::ReadWholeFile(seen_).value_or("");
    const std::vector<std::string> lines = qvx::split(answers, '\n');
    ASSERT_GE(lines.size(), 2u) << answers;
    const std::vector<std::string> a = qvx::split(lines[0], '\t'), b = qvx::split(lines[1], '\t');
    // The shell drops the empty last field (TAN 2).
    ASSERT_GE(a.size(), 14u) << lines[0];
    ASSERT_GE(b.size(), 14u) << lines[1];
    EXPECT_EQ(a[0], "OK");
    EXPECT_EQ(a[1], "4711");
    EXPECT_EQ(a[6], "12345");
    EXPECT_EQ(a[12], "41");
    EXPECT_EQ(b[12], "42");
    EXPECT_EQ(a[13], "111111");
    EXPECT_EQ(b[13], "222222");

    // No PIN or TAN in the run log, the settings or the company's tables.
    for (const std::string& secret : {std::string("12345\t"), std::string("111111"), std::string("222222")})
        EXPECT_EQ(log_.find(secret), std::string::npos) << secret;
    const std::string settings = qvx::ReadWholeFile((fs::path(company().folder()) / "settings.ini").string()).value_or("");
    EXPECT_EQ(settings.find("111111"), std::string::npos);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT BTX_AuftragNr FROM ZBTX WHERE BTX_HBNr = 1"), 43);
}

TEST_F(OnlineRun, AResultWithoutFaultWinsAndAFailedTransmissionRejectsAll)
{
    auto marked = run("alles fehlerfrei", "OK654321", "FEHLER");
    EXPECT_EQ(marked[0].first, kStatusAusgefuehrt);
    EXPECT_EQ(marked[1].first, kStatusAusgefuehrt) << "fehlerfrei wins over the record's FEHLER";
    EXPECT_NE(log_.find("wurde abgelehnt!"), std::string::npos) << "the rejection is still logged";

    EXPECT_EQ(log_.find("DTAUS0.LOG"), std::string::npos) << "no log level set: the program's log is left out";
    LONG level = 0;
    ASSERT_TRUE(RegistryGetValue(window(), "Globals", "Log-Level", &level, QVT_LONG, 0));
    EXPECT_EQ(level, 2) << "stored by the check";

    ::setenv("ZKA_LOG_ALT", "1", 1);
    marked = run("#026", "OK654321", "OK765432");
    ::unsetenv("ZKA_LOG_ALT");
    EXPECT_EQ(log_.find("DTAUS0.LOG"), std::string::npos) << "a log ten minutes old is not this run's";
    EXPECT_EQ(marked[0].first, kStatusOnlineAbgelehnt);
    EXPECT_EQ(marked[1].first, kStatusOnlineAbgelehnt);
    EXPECT_NE(log_.find("TS-FEHLER #026: Btx Logon fehlgeschlagen"), std::string::npos) << log_;
    EXPECT_NE(log_.find("Alle BTX-Positionen wurden nicht übermittelt!"), std::string::npos) << log_;
}

TEST_F(OnlineRun, TheStatementQueryAsksForThePinOnly)
{
    const std::string statement = (fs::path(company().folder()) / "statement.fixture").string();
    std::ofstream(statement, std::ios::binary) << "70050000\n1234567890\n\n:20:X\n:28C:7/1\n:60F:C270301EUR10,00\n"
                                                  ":61:270302C5,00NTRF\n:86:999Gutschrift\n:62F:C270302EUR15,00\n";
    std::ofstream(program_) << "#!/bin/sh\n"
                               "echo \"ZUGANG UMS 70050000 1234567890\"; read -r a; echo \"$a\" >> '" + seen_ + "'\n"
                               "cp '" + statement + "' \"${2%.TXT}.DON\"\n";
    RegistrySetValue(window(), "Profile", "ZVK_BTX_Argumente", "", QVT_TEXT, 0);
    qvx::ScriptDialog("Zugangsdaten", [](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.visible(z::itZugangTan1));
        EXPECT_TRUE(d.enter(z::itZugangPin1, "12345")) << d.error();
        EXPECT_TRUE(d.ok());
    });
    CDBTX type;
    std::string log;
    type.Abgl()->Init(window(), 1, &log);
    ASSERT_EQ(type.Abgl()->Einlesen(), 1) << log;
    EXPECT_EQ(type.Abgl()->AnzahlUmsaetze(), 1) << log;
    const std::vector<std::string> answer = qvx::split(qvx::ReadWholeFile(seen_).value_or(""), '\t');
    ASSERT_GE(answer.size(), 13u);
    EXPECT_EQ(answer[6], "12345");
    // No statement date yet: the query starts 30 days back, and that is noted.
    tagKDATE start{};
    GetCurDate(&start);
    JulianToDate(&start, DateToJulian(&start) - 30);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d%02d%04d", start.day, start.month, start.year);
    EXPECT_EQ(answer[10], digits);
    char stored[32] = "";
    ASSERT_TRUE(RegistryGetValue(window(), "Profile", "MT940StartDatum", stored, QVT_TEXT, 0, sizeof stored));
    EXPECT_STREQ(stored, digits);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM ZBTX WHERE BTX_lAZDatum <> ''"), 1)
        << "the date of the last statement";
}

TEST_F(OnlineRun, TheAccountSettingsAreKeptWithoutPinOrTan)
{
    auto type = GetZahlungsart(kZArtBTX);
    ASSERT_TRUE(type);
    EXPECT_EQ(type->Bezeichnung(), "BTX");
    EXPECT_EQ(type->GetZTyp(), 7);
    qvx::ScriptDialog("BTXKonstanten", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(z::itBtxKonto), "4711");
        EXPECT_EQ(d.text(z::itBtxAuftragNr), "41");
        EXPECT_TRUE(d.enter(z::itBtxUnterschrift1, "U1")) << d.error();
        EXPECT_TRUE(d.setCheck(z::itBtxZweiPins, 1)) << d.error();
        EXPECT_TRUE(d.ok());
    });
    ASSERT_EQ(type->HBInfo(window(), 1), 1);
    ASSERT_EQ(type->SaveHBInfo(1), 1);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT BTX_ZweiPIN FROM ZBTX WHERE BTX_HBNr = 1"), 1);
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty()) << "the bank details are unchanged";

    // The house bank's bank code changed since: saving says so.
    ASSERT_TRUE(dbCommandSQL(window(), "UPDATE ZBTX SET BTX_BLZ = '10020030' WHERE BTX_HBNr = 1"));
    auto fresh = GetZahlungsart(kZArtBTX);
    qvx::ScriptDialog("BTXKonstanten", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(z::itBtxUnterschrift1), "U1");
        EXPECT_TRUE(d.ok());
    });
    ASSERT_EQ(fresh->HBInfo(window(), 1), 1);
    ASSERT_EQ(fresh->SaveHBInfo(1), 1);
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].plain.find("BTX-Zugangsdaten ungültig"), std::string::npos) << shown[0].plain;
    EXPECT_EQ(fresh->RemoveData(window(), 1), 1);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM ZBTX"), 0);
}

// The secrets typed in the access-data dialog reach the program over its
// channel only: after a run no file of the company, the settings, the log or
// the temporary folder holds them. The program's path has blanks and ";" in
// it and is started as one program, not through a shell.
TEST_F(OnlineRun, PinAndTanAreWrittenNowhereAndTheProgramRunsWithoutAShell)
{
    const fs::path companyFolder = company().folder();
    const fs::path temp = companyFolder / "tmp";
    fs::create_directories(temp);
    const char* oldTemp = std::getenv("TMPDIR");
    const std::string savedTemp = oldTemp ? oldTemp : "";
    ::setenv("TMPDIR", temp.c_str(), 1);
    // Secrets no other test uses; the fake program gets the expected ones
    // from its environment, so that no file of the test holds them either.
    const std::string pin = "90817", tan1 = "736251", tan2 = "518273";
    ::setenv("ZKA_TEST_PIN", pin.c_str(), 1);
    ::setenv("ZKA_TEST_TANS", (" " + tan1 + " " + tan2 + " ").c_str(), 1);
    // The log is shared by every test: only what this run adds counts.
    const char* logFile = std::getenv("KONTORA_LOG");
    std::error_code sizeError;
    const std::uintmax_t logStart = logFile && *logFile ? fs::file_size(logFile, sizeError) : 0;
    const fs::path canary = fs::current_path() / "p11-canary";
    fs::remove(canary);
    const fs::path folder = companyFolder / "Online Bank; touch p11-canary;";
    fs::create_directories(folder);
    const std::string program = (folder / "zka programm.sh").string();
    std::ofstream(program) << "#!/bin/sh\n"
                              "echo \"STATUS Verbindung aufgebaut\"; read -r s\n"
                              "for i in 1 2; do echo \"ZUGANG UEB 70050000 1234567890\"; read -r a\n"
                              "  p=$(printf '%s' \"$a\" | cut -f7); t=$(printf '%s' \"$a\" | cut -f14)\n"
                              "  [ \"$p\" = \"$ZKA_TEST_PIN\" ] && echo pin-ok >> '" + seen_ + "' || echo pin-falsch >> '" + seen_ + "'\n"
                              "  case \"$ZKA_TEST_TANS\" in *\" $t \"*) echo tan-ok >> '" + seen_ + "';; "
                              "*) echo tan-falsch >> '" + seen_ + "';; esac\n"
                              "done\n"
                              "don=\"${2%.TXT}.DON\"; cp \"$2\" \"$don\"\n"
                              "printf 'FEHLERFREI' | dd of=\"$don\" bs=1 seek=80 conv=notrunc 2>/dev/null\n";
    ::chmod(program.c_str(), 0700);
    RegistrySetValue(window(), "Profile", "ZVK_BTX", program.c_str(), QVT_TEXT, 0);
    RegistrySetValue(window(), "Profile", "ZVK_BTX_Argumente", "", QVT_TEXT, 0);
    qvx::ScriptDialog("Zugangsdaten", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(z::itZugangPin1, pin)) << d.error();
        EXPECT_TRUE(d.enter(z::itZugangTan1, tan1)) << d.error();
        EXPECT_TRUE(d.ok());
    });
    qvx::ScriptDialog("Zugangsdaten", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(z::itZugangTan1, tan2)) << d.error();
        EXPECT_TRUE(d.ok());
    });
    CDBTX type;
    CZahlung* r = pay(type);
    oldTemp ? ::setenv("TMPDIR", savedTemp.c_str(), 1) : ::unsetenv("TMPDIR");
    ::unsetenv("ZKA_TEST_PIN");
    ::unsetenv("ZKA_TEST_TANS");

    EXPECT_EQ(qvx::ReadWholeFile(seen_).value_or(""), "pin-ok\ntan-ok\npin-ok\ntan-ok\n");
    for (const auto& zahlung : r->Zahlungen()) EXPECT_EQ(zahlung->status, kStatusAusgefuehrt);
    EXPECT_FALSE(fs::exists(canary)) << "the path went through a shell";
    EXPECT_TRUE(fs::is_empty(temp)) << "the order folder goes with the run";

    // Every file the run could have written to: the company's folder (its
    // database, settings and backups), the temporary folder, the log.
    std::vector<fs::path> roots = {companyFolder, temp};
    if (const char* config = std::getenv("KONTORA_CONFIG"); config && *config) roots.emplace_back(config);
    if (logFile && *logFile) {
        const std::string log = qvx::ReadWholeFile(logFile).value_or("");
        const std::string added = !sizeError && logStart <= log.size() ? log.substr(logStart) : log;
        for (const std::string& secret : {pin, tan1, tan2}) EXPECT_EQ(added.find(secret), std::string::npos) << secret;
    }
    int files = 0;
    for (const fs::path& root : roots) {
        std::error_code error;
        std::vector<fs::path> paths;
        if (fs::is_regular_file(root, error)) paths.push_back(root);
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
             !error && it != end; it.increment(error))
            if (it->is_regular_file(error) && it->file_size(error) < (64u << 20)) paths.push_back(it->path());
        for (const fs::path& path : paths) {
            const std::string bytes = qvx::ReadWholeFile(path.string()).value_or("");
            ++files;
            for (const std::string& secret : {pin, tan1, tan2})
                EXPECT_EQ(bytes.find(secret), std::string::npos) << secret << " in " << path;
        }
    }
    EXPECT_GT(files, 2);
    EXPECT_EQ(r->GetLogFile().find(pin), std::string::npos);
}

// A program that hangs is stopped in the window shown while it runs; the
// orders count as not sent.
TEST_F(OnlineRun, TheUserStopsAProgramThatHangs)
{
    std::ofstream(program_) << "#!/bin/sh\nexec sleep 30\n";
    // The run's own windows (purpose texts, execution) go on; the program's is stopped.
    qvx::HeadlessProgress().cancelAfter(1000);
    qvx::HeadlessProgress().cancelAfter(1000);
    qvx::HeadlessProgress().cancelAfter(3);
    const auto start = std::chrono::steady_clock::now();
    CDBTX type;
    CZahlung* r = pay(type);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    for (const auto& zahlung : r->Zahlungen()) EXPECT_EQ(zahlung->status, kStatusOnlineAbgelehnt);
    const auto shown = qvx::HeadlessProgress().shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().title, "Die Verbindung zu T-Online ist aktiviert");
    EXPECT_TRUE(shown.back().cancelled);
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty()) << "stopped, not failed to start";
}

TEST_F(OnlineRun, TheAccessDataDialogChecksWhatIsTyped)
{
    // A statement query shows only the PINs.
    qvx::ScriptDialog("Zugangsdaten", [](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.visible(z::itZugangTan1));
        EXPECT_FALSE(d.visible(z::itZugangTan2));
        d.cancel();
    });
    std::string pin1 = "", pin2 = "";
    LONG tan1 = 7, tan2 = 8;
    EXPECT_EQ(GetZugangsdaten(window(), &pin1, &pin2, &tan1, &tan2, 0, 0), 0);
    EXPECT_EQ(tan1, 7) << "cancel leaves the places";

    // One TAN held: shown and fixed; PIN2 asks for a second TAN before OK.
    qvx::ScriptDialog("Zugangsdaten", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(z::itZugangTan1), "123456");
        EXPECT_FALSE(d.enabled(z::itZugangTan1));
        EXPECT_EQ(d.text(z::itZugangHinweis), "Es ist noch eine TAN gespeichert. Diese wird benutzt.");
        EXPECT_FALSE(d.enabled(z::itZugangTan2));
        EXPECT_TRUE(d.enter(z::itZugangPin1, "123"));  // reported, kept
        EXPECT_TRUE(d.enter(z::itZugangPin2, "54321"));
        EXPECT_TRUE(d.enabled(z::itZugangTan2));
        d.ok();
        EXPECT_FALSE(d.ended()) << "two PINs need two TANs";
        EXPECT_TRUE(d.enter(z::itZugangTan2, "654321"));
        EXPECT_TRUE(d.ok());
    });
    tan1 = 123456;
    tan2 = 0;
    ASSERT_NE(GetZugangsdaten(window(), &pin1, &pin2, &tan1, &tan2, 1, 1), 0);
    EXPECT_EQ(pin1, "123");
    EXPECT_EQ(pin2, "54321");
    EXPECT_EQ(tan2, 654321);
}

}  // namespace
}  // namespace ktzvk::test
