/*
 * Exercises message boxes from format string to answer: filling in arguments, turning layout codes
 * into aligned lines with font runs, reading buttons and icon from the style bits, and writing the
 * log. No window appears, because boxes go to a process-wide headless recorder that hands out
 * scripted answers and keeps what was shown. The recorder has to be reset before a test counts its
 * boxes. A recorded box carries both the joined text with its codes and the plain text after
 * layout, and many checks rest on the difference between the two.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "utils/files.h"
#include "utils/msgbox.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"

namespace fs = std::filesystem;
using namespace qvx;

namespace {

// Runs the two formatting steps of a message without showing it. The argument list is used up by
// formatPieces, so it can be ended before the pieces are joined.
std::string format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    auto pieces = formatPieces(fmt, args);
    va_end(args);
    return joinPieces(pieces);
}

// Expected alignment and plain text of one laid out line; fonts are checked separately at the end
// of the test.
struct LineSpec {
    MsgAlign align;
    const char* text;
};

}  // namespace

TEST(MessageLayout, CodesBecomeLinesAlignmentAndFonts)
{
    // The rows show when an alignment code breaks the line. At the start of a fresh line it just
    // sets the alignment, after text it starts a new line, and a second $c in a row leaves an
    // empty centred line between. A trailing $c adds no line. After a line feed the alignment
    // falls back to left. Codes work in either letter case, $$ gives one dollar sign, and a dollar
    // sign before anything that is no code stays as it is.
    struct Case {
        const char* text;
        std::vector<LineSpec> lines;
    } cases[] = {
        {"$c$fDer Ausdruck der\n$c$sSaldenliste\n$c$fist zur Zeit nicht möglich",
         {{MsgAlign::Center, "Der Ausdruck der"},
          {MsgAlign::Center, "Saldenliste"},
          {MsgAlign::Center, "ist zur Zeit nicht möglich"}}},
        {"Kann Mandantenvorlage$c/vorlagen/skr03.ktr$cnicht lesen",
         {{MsgAlign::Left, "Kann Mandantenvorlage"},
          {MsgAlign::Center, "/vorlagen/skr03.ktr"},
          {MsgAlign::Center, "nicht lesen"}}},
        {"aufgelöst werden ?$c$c$sDieser Vorgang ist nicht umkehrbar!",
         {{MsgAlign::Left, "aufgelöst werden ?"},
          {MsgAlign::Center, ""},
          {MsgAlign::Center, "Dieser Vorgang ist nicht umkehrbar!"}}},
        {"ACHTUNG\n\n$C$SSie haben$r rechts\nlinks",
         {{MsgAlign::Left, "ACHTUNG"},
          {MsgAlign::Left, ""},
          {MsgAlign::Center, "Sie haben"},
          {MsgAlign::Right, " rechts"},
          {MsgAlign::Left, "links"}}},
        {"$caus Ihrem Mandanten löschen wollen ?$s$sDiese Aktion!$c",
         {{MsgAlign::Center, "aus Ihrem Mandanten löschen wollen ?Diese Aktion!"}}},
        {"Preis 100 $ oder 5$$ und $x$", {{MsgAlign::Left, "Preis 100 $ oder 5$ und $x$"}}},
        // A carriage return alone ends a line as a line feed does; CR LF once.
        {"Statistik:\r\r2 Positionen\r\n\r\nfertig",
         {{MsgAlign::Left, "Statistik:"},
          {MsgAlign::Left, ""},
          {MsgAlign::Left, "2 Positionen"},
          {MsgAlign::Left, ""},
          {MsgAlign::Left, "fertig"}}},
    };
    for (auto& c : cases) {
        MsgLayout l = parseMessageLayout(c.text);
        // Must stop the test on a mismatch, since the loop below indexes both vectors by the
        // expected size.
        ASSERT_EQ(l.lines.size(), c.lines.size()) << c.text;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(l.lines[i].align, c.lines[i].align) << c.text << " line " << i;
            EXPECT_EQ(l.lines[i].plain(), c.lines[i].text) << c.text << " line " << i;
        }
    }
    // Font codes split a line into runs without breaking it: $s starts a Strong run, $f a Normal
    // one and $v a Variable one. The second line therefore has three runs, and %s is plain text at
    // this stage because no arguments are involved.
    MsgLayout fonts = parseMessageLayout("$fKein Speicher$c$sBuchung nicht möglich.$fBitte$v%s");
    ASSERT_EQ(fonts.lines.size(), 2u);
    ASSERT_EQ(fonts.lines[1].runs.size(), 3u);
    EXPECT_EQ(fonts.lines[1].runs[0].font, MsgFont::Strong);
    EXPECT_EQ(fonts.lines[1].runs[1].text, "Bitte");
    EXPECT_EQ(fonts.lines[1].runs[1].font, MsgFont::Normal);
    EXPECT_EQ(fonts.lines[1].runs[2].font, MsgFont::Variable);
}

TEST(MessageLayout, ArgumentsAreNeverReadAsCodes)
{
    HeadlessMessages().reset();
    DLLMsgBox(nullptr, 320, nullptr, "Die Datei$c%s$c$fist nicht vorhanden", "/daten/$cash$$.ktr");
    auto shown = HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    // The $c inside the path stays visible while the two of the format break the line. In the
    // joined text below both kinds look the same, so the layout has to be worked out while format
    // and arguments can still be told apart.
    EXPECT_EQ(shown[0].plain, "Die Datei\n/daten/$cash$$.ktr\nist nicht vorhanden");
    EXPECT_EQ(shown[0].text, "Die Datei$c/daten/$cash$$.ktr$c$fist nicht vorhanden");
}

TEST(MessageLayout, AFormatThatOnlyJoinsTextsLaysThemOut)
{
    // A message put together from module texts and handed over whole
    // through "%s" shows no layout code; a format with words of its own
    // keeps its arguments literal.
    const struct {
        const char* format;
        const char* first;
        const char* second;
        const char* plain;
    } cases[] = {
        {"%s", "$FDie Buchungszeile kann nicht abgeschlossen werden\n$S$CEs wurde kein gültiges Konto angegeben", "",
         "Die Buchungszeile kann nicht abgeschlossen werden\nEs wurde kein gültiges Konto angegeben"},
        {"%s\n%s", "$c$fEs ist keine Hausbank für diesen", "$c$fMandanten angegeben.",
         "Es ist keine Hausbank für diesen\nMandanten angegeben."},
        {"%s%s", "$FEs kann nicht gebucht werden\r\n\r\n$S$C", "Fehler", "Es kann nicht gebucht werden\n\nFehler"},
        {"Konto %s", "$cS1", "", "Konto $cS1"},
    };
    for (const auto& c : cases) {
        // Needed on each pass, as the check below expects exactly one recorded box.
        HeadlessMessages().reset();
        // Both texts are passed for every row; a format with a single %s leaves the second one
        // unread. In the "%s%s" row the codes at the end of the first text take effect on the
        // second, so "Fehler" starts on the line after the empty one.
        DLLMsgBox(nullptr, 320, nullptr, c.format, c.first, c.second);
        auto shown = HeadlessMessages().shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].plain, c.plain) << c.format;
    }
}

TEST(MessageLayout, TextsJoinedIntoTheFormatAreLaidOutArgumentsStayLiteral)
{
    // A module's legend with codes joins the format; the file name passed
    // as argument stays as written, and a percent sign of a text stays one.
    const std::string format = FormatWithTexts("Format %s, %s%%: %s %d", {"FFBP", "$cwobei 10 %$cF das Amt"});
    // The two texts fill the first two %s in order, while the third %s and the %d remain for the
    // message call. The percent sign in "10 %" is doubled so that the later formatting turns it
    // back into one instead of reading a directive.
    EXPECT_EQ(format, "Format FFBP, $cwobei 10 %%$cF das Amt%%: %s %d");
    HeadlessMessages().reset();
    DLLMsgBox(nullptr, 320, nullptr, format.c_str(), "$cDatei", 3);
    auto shown = HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    // The two $c that came in with the legend break the line, and the one in "$cDatei" is printed
    // because it arrived as an argument.
    EXPECT_EQ(shown[0].plain, "Format FFBP, \nwobei 10 %\nF das Amt%: $cDatei 3");
}

TEST(MessageFormat, DirectivesFormatLikePrintf)
{
    char expected[200];
    // The C library supplies the expected text from the same directives and arguments. Mixing int,
    // long, long long, double and pointer arguments with a * width shows that each directive takes
    // an argument of the right type, as a wrong one could shift those after it.
    std::snprintf(expected, sizeof expected, "%5.2f|%-4d|%x|%s|%c|%lld|%*d|%%|%.3s|%+i|%08.3f|%lu", 3.14159, 42, 255,
                  "Text", 'Z', 1234567890123LL, 6, 77, "abcdef", 5, -2.5, 99UL);
    EXPECT_EQ(format("%5.2f|%-4d|%x|%s|%c|%lld|%*d|%%|%.3s|%+i|%08.3f|%lu", 3.14159, 42, 255, "Text", 'Z',
                     1234567890123LL, 6, 77, "abcdef", 5, -2.5, 99UL),
              expected);
    int count = 7;
    EXPECT_EQ(format("ab%ncd", &count), "abcd");
    EXPECT_EQ(count, 7);  // %n never writes
    // Checked against a fixed text and not against snprintf, because a null pointer for %s is
    // undefined in standard C.
    EXPECT_EQ(format("%s fehlt", static_cast<const char*>(nullptr)), "(null) fehlt");
}

TEST(MessageStyles, ButtonsDefaultsAndIcons)
{
    // Styles are the Windows MB_ bits: the low four bits choose the buttons, the next four the
    // icon, and 0x100 or 0x200 make the second or third button the default. A default beyond the
    // last button falls on the last one: 561 is 0x231, so OK and Cancel with a warning icon and
    // the third button as default, which gives IDCANCEL. Likewise 320 is 0x140 and asks for a
    // second button, but OK is the sole one.
    struct Case {
        UINT style;
        std::vector<int> buttons;
        int def;
        MsgIcon icon;
    } cases[] = {
        {320, {IDOK}, IDOK, MsgIcon::Information},
        {560, {IDOK}, IDOK, MsgIcon::Warning},
        {36, {IDYES, IDNO}, IDYES, MsgIcon::Question},
        {35, {IDYES, IDNO, IDCANCEL}, IDYES, MsgIcon::Question},
        {33, {IDOK, IDCANCEL}, IDOK, MsgIcon::Question},
        {561, {IDOK, IDCANCEL}, IDCANCEL, MsgIcon::Warning},
        {1040, {IDOK}, IDOK, MsgIcon::Error},
        {0x104, {IDYES, IDNO}, IDNO, MsgIcon::None},
        {550, {IDYES, IDOK, IDNO, IDCANCEL}, IDNO, MsgIcon::Question},
    };
    for (auto& c : cases) {
        EXPECT_EQ(messageButtons(c.style), c.buttons) << c.style;
        EXPECT_EQ(messageDefaultButton(c.style), c.def) << c.style;
        EXPECT_EQ(messageIcon(c.style), c.icon) << c.style;
    }
}

// Gives each test a module with two message strings, an owner window whose host supplies the
// caption, and a log file of its own. The window gets the address of the host member, so TearDown
// destroys the window while the host still exists.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessMessages().reset();
        inst = ModuleRegister("MsgBoxTestModule");
        ModuleAddString(inst, 9334,
                        "Der gewählte Teilnehmer ist bereits aktiv.\nWollen Sie diesen Teilnehmer trotzdem benutzen?");
        // Holds layout codes as well as two %s, so a box made from it passes through string
        // lookup, formatting and layout.
        ModuleAddString(inst, 6464, "$c$fWar der Ausdruck %s\n$c$s%s\n$c$ferfolgreich?");
        main = CreateWindowHandle(nullptr);
        host.app_title = "Velka QVX Kontora Finanzbuchhaltung";
        SetWindowHost(main, &host);
        const char* base = std::getenv("KONTORA_TEST_TMP");
        log = fs::path(base ? base : fs::temp_directory_path().string()) / "msgbox" /
              (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log");
        // An earlier run may have left a log under the same test name, and LogLinesAndLastError
        // counts the lines of the whole file.
        fs::remove(log);
        SetLogPath(log.string());
    }
    void TearDown() override
    {
        DestroyWindow(main);
        SetLogPath("");
        HeadlessMessages().reset();
    }

    HINSTANCE inst = nullptr;
    HWND main = nullptr;
    HeadlessHost host;
    fs::path log;
};

TEST_F(MessageBoxes, ScriptedAnswersInOrderAndDefaultsWhenNoneLeft)
{
    // One answer is taken per box, in this order. The fourth does not fit its box: it is used up,
    // the box returns its default IDCANCEL and still counts as scripted. The fifth box finds
    // nothing left and returns its default IDYES as unscripted.
    HeadlessMessages().answer(IDYES);
    HeadlessMessages().answer(IDNO);
    HeadlessMessages().answer(IDCANCEL);
    HeadlessMessages().answer(IDYES);  // not a button of the OK/Cancel box below

    // The text argument is either a string number, looked up in the module given first, or the
    // text itself as in the calls further down.
    EXPECT_EQ(DLLMsgBox(inst, 36, main, 9334), IDYES);
    EXPECT_EQ(DLLMsgBox(inst, 36, main, 6464, "der", "Kontenblätter"), IDNO);
    EXPECT_EQ(DLLMsgBox(inst, 35, main, "Speichern?"), IDCANCEL);
    EXPECT_EQ(DLLMsgBox(inst, 561, main, "Auflösen?"), IDCANCEL);
    EXPECT_EQ(DLLMsgBox(inst, 36, nullptr, "Ohne Antwort"), IDYES);
    EXPECT_EQ(HeadlessMessages().pending(), 0u);

    auto shown = HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].plain,
              "Der gewählte Teilnehmer ist bereits aktiv.\nWollen Sie diesen Teilnehmer trotzdem benutzen?");
    EXPECT_EQ(shown[0].caption, "Velka QVX Kontora Finanzbuchhaltung");
    // The text field keeps the layout codes with the arguments filled in; plain is the same
    // message after layout.
    EXPECT_EQ(shown[1].text, "$c$fWar der Ausdruck der\n$c$sKontenblätter\n$c$ferfolgreich?");
    EXPECT_EQ(shown[1].plain, "War der Ausdruck der\nKontenblätter\nerfolgreich?");
    EXPECT_EQ(shown[2].style, 35u);
    EXPECT_TRUE(shown[3].scripted);
    EXPECT_EQ(shown[3].answer, IDCANCEL);
    EXPECT_FALSE(shown[4].scripted);
    EXPECT_EQ(shown[4].caption, "MsgBoxTestModule");  // no owner: the module's name
}

TEST_F(MessageBoxes, AnInstalledPresenterTakesOver)
{
    // Stands in for a real window. It keeps the last request it was given, so after two boxes the
    // Yes/No buttons of the second are what remains in seen.
    struct Presenter : MessagePresenter {
        MessageBoxRequest seen;
        int show(const MessageBoxRequest& r) override
        {
            seen = r;
            return 0;  // closed without a choice
        }
    } presenter;
    SetMessagePresenter(&presenter);
    // An answer of 0 has to be turned into one of the box's buttons: Cancel where the box has one,
    // otherwise the default button.
    EXPECT_EQ(DLLMsgBox(inst, 35, main, "Frage"), IDCANCEL);
    EXPECT_EQ(DLLMsgBox(inst, 36, main, "Frage"), IDYES);  // no Cancel: the default
    // The presenter is a local object, so it must be taken out before the test returns; a later
    // box would otherwise call an object that is gone.
    SetMessagePresenter(nullptr);
    EXPECT_EQ(presenter.seen.buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_TRUE(HeadlessMessages().shown().empty());
}

TEST_F(MessageBoxes, ErrorBoxNamesModuleFileAndLineAndLogsIt)
{
    ModuleAddString(inst, 9328, "Die Mandantendatei ist beschädigt oder enthält keine Mandantendaten.");
    // The module name in the box is the one passed in the call, not the registered name of inst,
    // and the folders are cut from the source path. These details follow the message after an
    // empty line.
    EXPECT_EQ(DLLErrBox(inst, 412, "/src/ktutils/TlnInfo.cpp", "KtUtils", 1040, main, 9328), IDOK);
    auto shown = HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].plain, "Die Mandantendatei ist beschädigt oder enthält keine Mandantendaten.\n\n"
                              "Modul: KtUtils\nDatei: TlnInfo.cpp\nZeile: 412");
    // A log that cannot be read counts as empty text, so the searches below fail normally instead
    // of reading a missing value.
    std::string logged = ReadWholeFile(log.string()).value_or("");
    EXPECT_NE(logged.find("Die Mandantendatei ist beschädigt"), std::string::npos);
    EXPECT_NE(logged.find("Zeile: 412"), std::string::npos);
}

TEST_F(MessageBoxes, MissingStringIsNamedNotShownEmpty)
{
    // The fixture registers no string 4242, so the box names the number and the module instead,
    // and the same sentence goes to the log.
    DLLMsgBox(inst, 320, main, 4242);
    auto shown = HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].plain, "Meldungstext 4242 von MsgBoxTestModule fehlt.");
    EXPECT_NE(ReadWholeFile(log.string()).value_or("").find("Meldungstext 4242 von MsgBoxTestModule fehlt"),
              std::string::npos);
}

TEST_F(MessageBoxes, LogLinesAndLastError)
{
    // A level of -1 leaves the level out of the line, while 2 is written as "(2)" behind the
    // bracketed prefix.
    LogMsg(-1, "GetRights: Unbekannter StartString! '%s'", "Zavi:Buchen");
    LogMsg(2, "Stufe %d", 2);
    // Set directly before the call because any library call in between could change errno.
    // LogLastError must put it back as well, so that the caller can still act on it; the 2 looked
    // for is the number of ENOENT.
    errno = ENOENT;
    std::string err = LogLastError();
    EXPECT_NE(err.find("2"), std::string::npos);
    EXPECT_EQ(errno, ENOENT);

    std::istringstream lines(ReadWholeFile(log.string()).value_or(""));
    std::vector<std::string> all;
    for (std::string l; std::getline(lines, l);) all.push_back(l);
    // One line per call, and the third has to contain the very text that LogLastError returned.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(all[0].find("] GetRights: Unbekannter StartString! 'Zavi:Buchen'"), std::string::npos);
    EXPECT_NE(all[1].find("] (2) Stufe 2"), std::string::npos);
    EXPECT_NE(all[2].find(err), std::string::npos);
}
