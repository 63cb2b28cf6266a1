// Start-up and login: the command line of a direct start, the login dialog
// with its growing wait, the administrator password asked for while the
// built-in participant has none, and the password kept out of every log,
// title and box.
#include <gtest/gtest.h>

#include <filesystem>

#include "KtSys/command_line.h"
#include "KtSys/login.h"
#include "KtSys/module.h"
#include "KtSys/tests/test_support.h"
#include "KtUtils/first_start.h"
#include "db/db.h"
#include "host/module_exports.h"
#include "host/window_services.h"
#include "ids/KtMain2.h"
#include "ids/KtSys.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "qtui/dialog_view.h"
#include "testing/qt_app.h"
#include "utils/date.h"
#include "utils/password.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

using namespace qvx;
using ktsys::test::Messages;
using ktsys::test::PicturePath;

namespace k = ids::KtrWin;
namespace id = ids::KtSys;

namespace {

// A missing switch and an empty one differ: without /TL the name is the default QVX, while a /TL
// with nothing behind it gives an empty name. Password and company file are empty in both
// situations. Text before the first switch, such as a program name, is skipped, and so are several
// blanks before a value.
TEST(CommandLine, SwitchesAndValues)
{
    struct Case {
        const char* line;
        const char* name;
        const char* password;
        const char* company;
    };
    const Case cases[] = {
        {"/TL Anna /PW x /MA \"Firma A.ktr\"", "Anna", "x", "Firma A.ktr"},
        {"/TL Anna /PW x /MA Firma A.ktr", "Anna", "x", "Firma"},                   // unquoted: up to the first blank
        {"/MA \"/daten/Firma A.ktr\" /TL Anna", "Anna", "", "/daten/Firma A.ktr"},  // paths keep their slashes
        {"/MA /daten/b.ktr /PW y", "QVX", "y", "/daten/b.ktr"},
        {"/tl Anna /pw x /ma a.ktr", "QVX", "", ""},              // lower-case switches are ignored
        {"/TL Anna /PW x", "Anna", "x", ""},                      // no company: nobody logs in here
        {"wuxmain /XY /TL  Bert/MA b.ktr", "Bert", "", "b.ktr"},  // unknown switch, a name ended by a slash
        {"/X/TL Carl", "Carl", "", ""},                           // a short unknown switch hides nothing
        {"/MA \"Firma A.ktr", "QVX", "", "Firma A.ktr"},          // an open quote runs to the end
        {"/TL", "", "", ""},
        {"", "QVX", "", ""},
    };
    for (const Case& c : cases) {
        const ktsys::StartArguments a = ktsys::ParseStartArguments(c.line);
        EXPECT_EQ(a.name, c.name) << c.line;
        EXPECT_EQ(a.password, c.password) << c.line;
        EXPECT_EQ(a.companyFile, c.company) << c.line;
    }
    // Values longer than their fields are cut.
    const std::string longName(200, 'n');
    // Both values are longer than their limits. The password is expected to fill its field as
    // well, which shows that cutting the long name does not make the parser lose the switch that
    // follows it.
    const std::string longPassword(50, 'p');
    const auto a = ktsys::ParseStartArguments("/TL " + longName + " /PW " + longPassword);
    EXPECT_EQ(a.name.size(), ktsys::kMaxStartName);
    EXPECT_EQ(a.password.size(), ktsys::kMaxStartPassword);
}

TEST(LoginWait, GrowsFromTheThirdFailureUpToHalfAMinute)
{
    // The index is the number of failures so far. Up to two cost nothing, the third costs 2000 ms,
    // and each further one doubles that. The seventh would come to 32000 and is held at 30000.
    const int expected[] = {0, 0, 0, 2000, 4000, 8000, 16000, 30000, 30000};
    for (int failures = 0; failures < 9; ++failures)
        EXPECT_EQ(ktsys::LoginDelayMs(failures), expected[failures]) << failures;
}

class Start : public ktsys::test::SystemTest {
protected:
    void TearDown() override
    {
        // The wait function is shared by the whole process and may hold a test's local variables
        // by reference. It is emptied here so that no later test calls into variables that are
        // gone.
        ktsys::SetLoginWait({});
        SystemTest::TearDown();
    }
    // A participant with a hashed password.
    void addParticipant(LONG number, const std::string& name, const std::string& password)
    {
        RecordPtr r(dbCreateOpenRecord(company_->window(), nullptr, "sTln", 1));
        SetFieldValue(r.get(), k::TlnNr, &number);
        SetFieldValue(r.get(), k::TlnName, name.c_str());
        // Only the hash goes into the record, so a login with this participant passes through the
        // same comparison as a real one.
        SetFieldValue(r.get(), k::TlnPassword, HashPassword(password).c_str());
        SetFieldValue(r.get(), k::TlnMandantDatei, company_->companyFile().c_str());
        const DWORD all = 0xFFFFFFFF;
        // All 50 rights words get every bit, so that no test with this participant turns on a
        // missing right.
        for (int i = 0; i < 50; ++i) SetVectorFieldValue(r.get(), k::TlnRights, i, &all);
        ASSERT_TRUE(dbStore(r.get(), k::TlnNr));
    }
    // The company as a file with a blank in its name, as the command line names it.
    std::string companyWithBlank()
    {
        // The blank matters: without quotes the parser would end the file name at "Firma".
        const std::string path = company_->folder() + "/Firma A.ktr";
        EXPECT_TRUE(DatenSicherung(company_->window(), path.c_str()));  // a consistent copy of the open company
        return path;
    }
    // The host answers by filling the caller's buffer. The buffer starts out empty, so a message
    // that writes nothing gives an empty string and not leftover memory.
    std::string hostText(UINT message)
    {
        char text[HOST_TEXT_BUFFER] = "";
        SendMessage(GetTopLevelWindow(company_->window()), message, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
};

// The script for the dialog is registered before DirectStartup, because the dialog opens and ends
// inside that call. The failed attempt on the command line counts together with those typed in the
// dialog.
TEST_F(Start, AWrongPasswordOnTheCommandLineOpensTheLoginDialogAndLeavesNoTrace)
{
    HWND w = open();
    addParticipant(2, "Anna", "Richtig-2026");
    const std::string file = companyWithBlank();
    // The wrong passwords are unusual words, so finding one in the log or a title later cannot be
    // a coincidence.
    const std::string secret = "Falsch-x7Q";
    std::vector<int> waits;
    // The waits are recorded instead of spent, which keeps the test fast and lets it check the
    // exact times.
    ktsys::SetLoginWait([&](int ms) { waits.push_back(ms); });
    ScriptDialog("LoginDlg", [&](DlgDriver& d) {
        // The name is taken over from the command line, but the rejected password is not put into
        // the field.
        EXPECT_EQ(d.text(id::itLoginName), "Anna");
        EXPECT_EQ(d.text(id::itLoginKennwort), "");
        EXPECT_TRUE(d.enter(id::itLoginKennwort, "noch-falsch"));
        EXPECT_TRUE(d.ok());
        // A wrong password keeps the dialog open for another try; it neither ends the dialog nor
        // the start.
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.text(id::itLoginKennwort), "");  // cleared after each attempt
        EXPECT_EQ(d.text(id::itLoginHinweis), "Name oder Kennwort ist falsch.");
        EXPECT_TRUE(d.enter(id::itLoginKennwort, "wieder-falsch"));
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.enter(id::itLoginKennwort, "Richtig-2026"));
        std::string why;
        EXPECT_TRUE(RenderDialogToPng(d.window(), PicturePath("logindlg.png"), &why)) << why;
        EXPECT_TRUE(d.ok());
    });
    // The path is quoted because of its blank. The result 1 stands for a start that succeeded
    // after all, through the dialog.
    EXPECT_EQ(ktsys::DirectStartup(w, ("/TL Anna /PW " + secret + " /MA \"" + file + "\"").c_str()), 1)
        << ::testing::PrintToString(Messages());
    EXPECT_EQ(GetTeilnehmerNr(w), 2);
    EXPECT_EQ(hostText(HM_COMPANY_FILE), file);
    // The command line's failure, then two in the dialog: the third attempt waits.
    EXPECT_EQ(waits, (std::vector<int>{2000}));

    const std::string log = ktsys::test::ReadFile(log_);
    // The failure must be logged with the name. This also proves that the log was written and
    // read, without which the search for passwords below would pass on an empty text.
    EXPECT_NE(log.find("Anmeldung fehlgeschlagen: Anna"), std::string::npos) << log;
    // The passwords are looked for in the three places where a user or administrator could read
    // them: the log, the application title and the message boxes.
    for (const std::string& typed : {secret, std::string("noch-falsch"), std::string("Richtig-2026")}) {
        EXPECT_EQ(log.find(typed), std::string::npos) << typed;
        EXPECT_EQ(hostText(HM_APP_TITLE).find(typed), std::string::npos);
        for (const std::string& m : Messages()) EXPECT_EQ(m.find(typed), std::string::npos) << m;
    }
}

TEST_F(Start, CancelInTheLoginDialogEndsTheStartWithoutContext)
{
    HWND w = open();
    ScriptDialog("LoginDlg", [](DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    // The company path goes in without quotes, so this works only while the test folder has no
    // blank in its path. The password is wrong on purpose, to bring up the dialog.
    EXPECT_EQ(ktsys::DirectStartup(w, ("/TL Test /PW x /MA " + company_->companyFile()).c_str()), 0);
    // Without a context there is no participant to ask for, although the host still has its
    // company open.
    EXPECT_FALSE(GetTlnInfo(w, nullptr));
}

TEST_F(Start, TheRightPasswordLogsInWithoutDialogAndACommandLineWithoutCompanyStartsAsUsual)
{
    HWND w = open();
    addParticipant(2, "Anna", "Richtig-2026");
    // No company: the participant the host has logged in, as a normal start.
    EXPECT_EQ(ktsys::DirectStartup(w, "/TL Anna /PW Richtig-2026"), 1);
    // Name and password of participant 2 were right, yet participant 1 stays: without a company
    // the command line's login data are not used.
    EXPECT_EQ(GetTeilnehmerNr(w), 1);
    // The context is taken down so that the next starts begin from nothing and cannot pass on what
    // the first one left.
    KtStop(w, FALSE);
    // An empty command line starts nothing and answers 0, unlike one that has switches but no
    // company.
    EXPECT_EQ(ktsys::DirectStartup(w, ""), 0);
    EXPECT_EQ(ktsys::DirectStartup(w, ("/TL Anna /PW Richtig-2026 /MA " + company_->companyFile()).c_str()), 1);
    EXPECT_EQ(GetTeilnehmerNr(w), 2);
}

TEST_F(Start, ANormalStartLogsInThroughTheDialogWhenTheHostHasNobody)
{
    HWND w = open();
    addParticipant(2, "Anna", "Richtig-2026");
    // The first start runs the first-start wizard; given up, the start ends
    // without a context.
    EXPECT_EQ(ktsys::Startup(w, TRUE), 0);
    // Giving up the wizard must leave no half-made context, since the next start in this test
    // builds on that.
    EXPECT_FALSE(GetTlnInfo(w, nullptr));
    // The host has logged participant 1 in: no dialog.
    EXPECT_EQ(ktsys::Startup(w, FALSE), 1);
    EXPECT_EQ(GetTeilnehmerNr(w), 1);
    // Stopping alone is not enough: the host would still name participant 1 and the next start
    // would skip the dialog. Number 0 with an empty name tells it that nobody is logged in.
    KtStop(w, FALSE);
    SetTeilnehmer(w, 0, "");
    ScriptDialog("LoginDlg", [](DlgDriver& d) {
        // The name has to be typed here, because a normal start has no command line to take it
        // from.
        EXPECT_TRUE(d.enter(id::itLoginName, "Anna"));
        EXPECT_TRUE(d.enter(id::itLoginKennwort, "Richtig-2026"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(ktsys::Startup(w, FALSE), 1);
    EXPECT_EQ(GetTeilnehmerNr(w), 2);
    // The participant switch runs the start wizard; given up, the company
    // stays open.
    char title[HOST_TEXT_BUFFER] = "";
    // The start wizard carries the application's title as its dialog name, so the title is read
    // first to register the script under it.
    SendMessage(GetTopLevelWindow(w), HM_APP_TITLE, 0, reinterpret_cast<LPARAM>(title));
    ScriptDialog(title, [](DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    EXPECT_EQ(ktsys::ChangeTeilnehmer(1000), 1);
    // No script is left over, which proves that the wizard really opened. The result 1 alone would
    // not show it.
    EXPECT_EQ(PendingDialogScripts(), 0u);
    // Giving up the switch keeps both the open company and participant 2, who logged in above.
    EXPECT_EQ(hostText(HM_COMPANY_FILE), company_->companyFile());
    EXPECT_EQ(GetTeilnehmerNr(w), 2);
}

// Two dialogs come in a fixed order: first the one that sets the administrator password, then the
// login. Both scripts are registered before the start.
TEST_F(Start, TheBuiltInParticipantWithoutPasswordMustGetOneFirst)
{
    HWND w = open();
    // Only participant 1, with the empty password.
    RecordPtr r(dbCreateOpenRecord(w, nullptr, "sTln", 1));
    LONG one = 1;
    SetFieldValue(r.get(), k::TlnNr, &one);
    // The record is found first so that the update writes back the participant's other fields
    // unchanged along with the new password.
    ASSERT_TRUE(dbFind(r.get(), k::TlnNr));
    SetFieldValue(r.get(), k::TlnPassword, HashPassword("").c_str());
    ASSERT_TRUE(dbUpdate(r.get(), k::TlnNr));
    // This checks the starting condition. If the participant already counted as having a password,
    // the first dialog would not open and the test would prove nothing.
    ASSERT_TRUE(ktutils::AdministratorNeedsPassword(w));

    // The three attempts fail or pass for one reason each. "kurz" is typed the same twice but has
    // only 4 of the 8 characters needed. The next pair is long enough and differs in the last
    // character. The third pair is long enough and equal.
    ScriptDialog("AdminKennwort", [](DlgDriver& d) {
        EXPECT_TRUE(d.enter(id::itAdminKennwort, "kurz"));
        EXPECT_TRUE(d.enter(id::itAdminWiederholung, "kurz"));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(id::itAdminKennwort, "Lang-genug-1"));
        EXPECT_TRUE(d.enter(id::itAdminWiederholung, "Lang-genug-2"));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(id::itAdminKennwort, "Lang-genug-1"));
        EXPECT_TRUE(d.enter(id::itAdminWiederholung, "Lang-genug-1"));
        std::string why;
        EXPECT_TRUE(RenderDialogToPng(d.window(), PicturePath("adminkennwort.png"), &why)) << why;
        EXPECT_TRUE(d.ok());
    });
    // The empty password of the command line no longer logs in: the dialog asks.
    ScriptDialog("LoginDlg", [](DlgDriver& d) {
        // Only the password is typed, since the name Test came with the command line.
        EXPECT_TRUE(d.enter(id::itLoginKennwort, "Lang-genug-1"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(ktsys::DirectStartup(w, ("/TL Test /MA " + company_->companyFile()).c_str()), 1);
    // One message for each refused attempt, in order. The accepted password gives none, and
    // neither does the login after it.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Das Kennwort muss mindestens 8 Zeichen lang sein.",
                                                    "Die beiden Kennwörter stimmen nicht überein."}));
    EXPECT_FALSE(ktutils::AdministratorNeedsPassword(w));
    EXPECT_EQ(GetTeilnehmerNr(w), 1);
}

// "Passwort ändern" of the logged-in participant: the present password is
// checked, the new one must be long enough and typed the same twice; only
// then the stored one changes. Cancel changes nothing.
TEST_F(Start, TheLoggedInParticipantChangesHisPassword)
{
    HWND w = open();
    // With a password already set, the dialog for the administrator password stays away and the
    // command line can log in directly.
    ASSERT_TRUE(ktutils::SetAdministratorPassword(w, "Alt-Kennwort-1"));
    ASSERT_EQ(ktsys::DirectStartup(w, ("/TL Test /PW Alt-Kennwort-1 /MA " + company_->companyFile()).c_str()), 1);
    // The handler is fetched by its exported name, the way the host reaches the module, so a
    // missing export fails here too.
    auto setPassword = GetModuleProc<MODULEHANDLERPROC>("KtSys", "SetPasswort");
    ASSERT_NE(setPassword, nullptr);

    ScriptDialog("KennwortAendern", [](DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    // The handler answers 1 after a cancel and after a change alike. What happened can be seen
    // only by trying the passwords.
    EXPECT_EQ(setPassword(1041), 1);
    EXPECT_TRUE(KtCheckTln(w, "Test", "Alt-Kennwort-1", nullptr));

    ScriptDialog("KennwortAendern", [](DlgDriver& d) {
        const struct {
            const char* present;
            const char* password;
            const char* repeated;
        } refused[] = {
            {"Falsch-123", "Neu-Kennwort-2", "Neu-Kennwort-2"},
            {"Alt-Kennwort-1", "kurz", "kurz"},
            {"Alt-Kennwort-1", "Neu-Kennwort-2", "Neu-Kennwort-3"},
        };
        // Each row breaks one rule: the present password is wrong, the new one is too short, or
        // the repetition differs. All three fields are typed again each time, because a refusal
        // empties them.
        for (const auto& c : refused) {
            EXPECT_TRUE(d.enter(id::itKennwortAlt, c.present));
            EXPECT_TRUE(d.enter(id::itKennwortNeu, c.password));
            EXPECT_TRUE(d.enter(id::itKennwortWiederholung, c.repeated));
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended()) << c.present << " " << c.password << " " << c.repeated;
            EXPECT_EQ(d.text(id::itKennwortAlt), "") << "no password stays in the fields";
        }
        EXPECT_TRUE(d.enter(id::itKennwortAlt, "Alt-Kennwort-1"));
        EXPECT_TRUE(d.enter(id::itKennwortNeu, "Neu-Kennwort-2"));
        EXPECT_TRUE(d.enter(id::itKennwortWiederholung, "Neu-Kennwort-2"));
        std::string why;
        EXPECT_TRUE(RenderDialogToPng(d.window(), PicturePath("kennwortaendern.png"), &why)) << why;
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(setPassword(1041), 1);
    EXPECT_EQ(PendingDialogScripts(), 0u);
    // The three refusals appear in the order of the rows, followed by the confirmation. The
    // cancelled run before them left no message.
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Das bisherige Kennwort ist falsch.", "Das Kennwort muss mindestens 8 Zeichen lang sein.",
                              "Die beiden Kennwörter stimmen nicht überein.", "Das Kennwort wurde geändert."}));
    // Both directions are tested: a change that merely added the new password would still let the
    // old one in.
    EXPECT_FALSE(KtCheckTln(w, "Test", "Alt-Kennwort-1", nullptr));
    EXPECT_TRUE(KtCheckTln(w, "Test", "Neu-Kennwort-2", nullptr));
}

}  // namespace

namespace {

class StartShows : public ktsys::test::SystemTest {
protected:
    // A due entry of the company's to-do list.
    void addDueToDo(HWND w, LONG number, const char* name)
    {
        RecordPtr todo(dbCreateOpenRecord(w, nullptr, "*ToDo", 1));
        ASSERT_TRUE(todo);
        tagKDATE today{};
        // The to-do is dated today, so it is due whenever the test runs. A fixed date would not
        // tell whether today itself counts as due.
        GetCurDate(&today);
        const DWORD active = 1;
        SetFieldValue(todo.get(), k::ToDoNr, &number);
        SetFieldValue(todo.get(), k::ToDoName, name);
        SetFieldValue(todo.get(), k::ToDoNextDate, &today);
        SetFieldValue(todo.get(), k::ToDoAktiv, &active);
        ASSERT_TRUE(dbStore(todo.get(), k::ToDoNr));
    }
    // The system word of participant 1.
    void setSystemRights(HWND w, DWORD word)
    {
        RecordPtr r(dbCreateOpenRecord(w, nullptr, "sTln", 1));
        const LONG one = 1;
        SetFieldValue(r.get(), k::TlnNr, &one);
        // The participant is read before the update, so the other rights words and the password
        // stay as they are.
        ASSERT_TRUE(dbFind(r.get(), k::TlnNr));
        // Index 0 is the system word, matching RightsWordOf("KtSys"). The change goes to the
        // stored record, so it has to be made before the start that loads the rights.
        SetVectorFieldValue(r.get(), k::TlnRights, 0, &word);
        ASSERT_TRUE(dbUpdate(r.get(), k::TlnNr));
    }
};

// The settings are left at their defaults, so both dialogs are expected. Each has its script, and
// what they showed is compared only after the start has returned.
TEST_F(StartShows, TheTipOfTheDayAndTheDueToDosWhenTheSettingsSaySo)
{
    HWND w = open();
    addDueToDo(w, 1, "Umsatzsteuer melden");
    char date[16] = "";
    tagKDATE today{};
    GetCurDate(&today);
    // The date is formatted by the program's own routine, so that the expected row matches the
    // list whatever the date of the run.
    DateToStr(&today, date);

    int tips = 0;
    ScriptDialog("TipOfTheDay", [&](DlgDriver& d) {
        ++tips;
        EXPECT_TRUE(d.ok());
    });
    std::vector<std::string> listed;
    ScriptDialog("TODOLISTE", [&](DlgDriver& d) {
        // The rows are copied while the dialog is open, because the driver is of use only inside
        // the script.
        listed = d.entries(ids::KtMain2::itToDoZeilen);
        EXPECT_TRUE(d.cancel());
    });
    HeadlessMessages().reset();
    EXPECT_EQ(ktsys::Startup(w, FALSE), 1);
    EXPECT_EQ(tips, 1);
    // One row, its columns separated by tabs: a blank mark, the date, the name and two blank
    // columns, with a closing tab.
    EXPECT_EQ(listed, std::vector<std::string>{" \t" + std::string(date) + "\tUmsatzsteuer melden\t \t \t"});
    EXPECT_TRUE(Messages().empty());
}

TEST_F(StartShows, NothingWithTheTipsSwitchedOffAndWithoutTheToDoRight)
{
    HWND w = open();
    addDueToDo(w, 1, "Umsatzsteuer melden");
    const std::int32_t off = 0;
    ASSERT_TRUE(RegistrySetValue(w, "Profile", "Tips", &off, QVT_BOOL, 0));
    // Every right is given except 32, so the to-do list can stay away only because of that one
    // bit.
    setSystemRights(w, 0xFFFFFFFF & ~DWORD{32});
    HeadlessMessages().reset();
    ClearHeadlessDialogRuns();
    EXPECT_EQ(ktsys::Startup(w, FALSE), 1);
    // Confirms that the start loaded the changed word. Otherwise the missing list could have
    // another cause.
    EXPECT_FALSE(HasModuleRight(w, -1, 32));
    EXPECT_TRUE(Messages().empty());
    // Any dialog that opened during the start fails the test and is named in the report, which
    // says more than a comparison of counts.
    for (const HeadlessRun& run : HeadlessDialogRuns()) ADD_FAILURE() << run.name;

    // Asked for, the tip of the day shows all the same, with a tip.
    std::string tip;
    ScriptDialog("TipOfTheDay", [&tip](DlgDriver& d) {
        tip = d.text(ids::KtUtils::itTipText);
        EXPECT_TRUE(d.ok());
    });
    // This export takes two LONG values, unlike the other handlers fetched in these tests, so its
    // type is spelled out. The type given here must match the function, as the lookup goes by
    // name.
    const auto tipOfTheDay = GetModuleProc<LONG (*)(LONG, LONG)>("KtSys", "TipOfTheDay");
    ASSERT_NE(tipOfTheDay, nullptr);
    tipOfTheDay(0, 0);
    EXPECT_EQ(PendingDialogScripts(), 0u);
    EXPECT_FALSE(tip.empty());
}

// The main menu by the rights of the system word and the country: which
// items are there (checked off, an item that is gone answers no) and which
// are enabled.
class MainMenu : public ktsys::test::SystemTest {
protected:
    // Asking has a side effect: an item that exists loses its check mark.
    static bool present(HWND w, UINT id) { return MenuCheckItem(w, id, FALSE) != 0; }
    static void setRights(HWND w, DWORD systemWord)
    {
        // A test may set rights more than once. The context is started only the first time, and
        // later calls just replace the words.
        if (!GetTlnInfo(w, nullptr)) {
            ASSERT_TRUE(KtStart(w, FALSE, FALSE));
        }
        // Word 0 comes from the test and words 1 to 6 are full, so differences in the menu come
        // from the system word alone. The other 43 words are zero.
        const DWORD words[50] = {systemWord, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
        ASSERT_TRUE(SetModuleRights(GetTopLevelWindow(w), -1, words));
    }
};

// Country and rights act differently: the country decides whether an item is there, the rights
// whether it is enabled. Item 1046 shows both, being present throughout but disabled until 0x200
// is given.
TEST_F(MainMenu, GermanyByRights)
{
    HWND w = open();
    setRights(w, 8);  // master data only
    ktsys::SetUpMainMenu(w);
    EXPECT_FALSE(present(w, 1054));  // exchange rates only in Switzerland
    EXPECT_FALSE(present(w, 1049));  // extended retention only in Austria
    EXPECT_TRUE(present(w, 1046));   // DATEV in Germany
    EXPECT_FALSE(MenuIsItemEnabled(w, 1001));
    EXPECT_TRUE(MenuIsItemEnabled(w, 1027));
    EXPECT_TRUE(MenuIsItemEnabled(w, 1026));  // participants keep their state
    EXPECT_FALSE(MenuIsItemEnabled(w, 1043));
    EXPECT_FALSE(MenuIsItemEnabled(w, 1046));
    setRights(w, 2 | 0x200);
    // The menu does not follow the rights by itself, so it is set up again after each change. The
    // second pass must also undo the first: 1001 becomes enabled and 1027, which needed right 8,
    // is disabled.
    ktsys::SetUpMainMenu(w);
    EXPECT_TRUE(MenuIsItemEnabled(w, 1001));
    EXPECT_FALSE(MenuIsItemEnabled(w, 1027));
    EXPECT_TRUE(MenuIsItemEnabled(w, 1043));
    EXPECT_TRUE(MenuIsItemEnabled(w, 1046));
}

TEST_F(MainMenu, AustriaKeepsTheExtendedRetention)
{
    HWND w = open({.libraries = {}, .company = {.countryCode = 43}});
    // The same right 0x200 as in the German test, so the different items come from the country.
    setRights(w, 0x200);
    ktsys::SetUpMainMenu(w);
    EXPECT_TRUE(present(w, 1049));
    EXPECT_TRUE(MenuIsItemEnabled(w, 1049));
    EXPECT_FALSE(present(w, 1046));
    EXPECT_FALSE(present(w, 1054));
}

TEST_F(MainMenu, SwitzerlandKeepsTheExchangeRatesWithoutEuroConversion)
{
    HWND w = open({.libraries = {}, .company = {.countryCode = 41}});
    setRights(w, 0x200);
    ktsys::SetUpMainMenu(w);
    EXPECT_TRUE(present(w, 1054));
    // Item 1056 goes where 1054 stays. The items for Germany and Austria are missing as well,
    // although the rights would allow them.
    EXPECT_FALSE(present(w, 1056));
    EXPECT_FALSE(present(w, 1046));
    EXPECT_FALSE(present(w, 1049));
}

}  // namespace
