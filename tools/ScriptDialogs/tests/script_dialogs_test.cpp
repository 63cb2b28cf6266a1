// The script dialogs headless: file and folder choices scripted through the
// run time's file dialog (one file, several, cancelled), colour bytes and
// the colour and font dialogs, the message box's prompt parts, buttons and
// captions by language, and the progress window's steps, percentages
// (counted from the lower limit) and cancel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScriptDialogs/message_box.h"
#include "ScriptDialogs/progress_window.h"
#include "ScriptDialogs/script_dialogs.h"
#include "controls/memo.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "win/window.h"

using namespace scriptdialogs;

namespace {

// Sets the user's language for one test.
class Language {
public:
    // UserLanguage looks at LC_ALL and LC_MESSAGES before LANG, so both must be gone for the given
    // language to count. The destructor restores LANG alone.
    explicit Language(const char* lang)
    {
        for (const char* name : {"LC_ALL", "LC_MESSAGES"}) unsetenv(name);
        const char* old = std::getenv("LANG");
        // An unset LANG is remembered as empty, which UserLanguage treats the same as unset.
        old_ = old ? old : "";
        setenv("LANG", lang, 1);
    }
    ~Language() { setenv("LANG", old_.c_str(), 1); }

private:
    std::string old_;
};

// The headless file, message and progress doubles are shared by the whole process, so each test
// starts by resetting them; otherwise answers and records of an earlier test would leak in.
class ScriptDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvx::HeadlessFiles().reset();
        qvx::HeadlessMessages().reset();
        qvx::HeadlessProgress().reset();
    }
    void TearDown() override { DestroyWindow(owner); }
    // The caption matters: the message box and progress tests expect it as the title when none was
    // given. The member is initialised before SetUp runs, and each test gets its own fixture and
    // window.
    HWND owner = CreateWindowHandle(nullptr, nullptr, "Kontora - Muster GmbH");
};

TEST_F(ScriptDialogs, FilesChosenCancelledAndSeveral)
{
    Language de("de_DE.UTF-8");
    OpenFile open;
    open.Filter = "Mandanten|*.ktr|Alle Dateien|*.*";
    open.DefaultFileName = "muster.ktr";
    open.InitialDir = "/daten";
    // The answer has to be scripted before Show, which asks for it and returns at once.
    qvx::HeadlessFiles().pick("/daten/firmen/muster.ktr");
    EXPECT_TRUE(open.Show());
    EXPECT_EQ(open.Error().Code(), 0);
    ASSERT_EQ(open.Files().Count(), 1);
    EXPECT_EQ(open.Files().Item(1)->Name(), "/daten/firmen/muster.ktr");
    EXPECT_EQ(open.Files().Item(1)->Path(), "/daten/firmen/");
    // Copied, since later dialogs add to the recorded requests.
    const qvx::FileDialogRequest asked = qvx::HeadlessFiles().requests().back();
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(asked.filters[1].pattern, "*.*");
    // InitialDir and the relative DefaultFileName are joined with one slash.
    EXPECT_EQ(asked.name, "/daten/muster.ktr");

    // A cancel empties the files and reports the cancel in German.
    qvx::HeadlessFiles().cancel();
    EXPECT_FALSE(open.Show());
    EXPECT_EQ(open.Files().Count(), 0);
    EXPECT_EQ(open.Error().Code(), -1);
    EXPECT_EQ(open.Error().Message(), "Die Schaltfläche  \"Abbrechen\"  wurde  gedrückt.");

    open.Multiselect = true;
    // 260 is the shortest length that is dropped; 259 characters would still be passed on. With
    // the name gone, the request holds just the initial folder and its slash.
    open.DefaultFileName = std::string(260, 'x');  // too long for a name: left out
    qvx::HeadlessFiles().pickMany({"/daten/a.txt", "/daten/b.txt"});
    EXPECT_TRUE(open.Show());
    EXPECT_EQ(qvx::HeadlessFiles().requests().back().name, "/daten/");
    EXPECT_TRUE(qvx::HeadlessFiles().requests().back().flags & DOF_MULTI);
    ASSERT_EQ(open.Files().Count(), 2);
    EXPECT_EQ(open.Files().Item(2)->ShortName(), "b.txt");
    // Places count from 1, so with two files place 3 is the first one past the end and gives null.
    EXPECT_EQ(open.Files().Item(3), nullptr);

    SaveFile save;
    save.DefaultExt = "csv";
    qvx::HeadlessFiles().pick("/export/liste");
    EXPECT_TRUE(save.Show());
    EXPECT_TRUE(qvx::HeadlessFiles().requests().back().flags & DOF_SAVE);
    // The picked name has no dot, so DefaultExt is added to it.
    EXPECT_EQ(save.Files().Item(1)->Name(), "/export/liste.csv");

    BrowseFolder folder;
    folder.Folder = "/daten";
    qvx::HeadlessFiles().pick("/daten/export");
    EXPECT_TRUE(folder.Show());
    EXPECT_EQ(folder.Folder, "/daten/export/");
    // The folder picked before must survive the cancel, with the slash that Show added to it.
    qvx::HeadlessFiles().cancel();
    EXPECT_FALSE(folder.Show());
    EXPECT_EQ(folder.Folder, "/daten/export/");
}

// The colour and font dialogs a test answers.
class AnsweringDialogs : public qvx::MemoDialogs {
public:
    bool tabStops(HWND, qvx::MemoTabStopDialog&) override { return false; }
    std::optional<DWORD> color(HWND, DWORD initial) override
    {
        // Recorded so that the test can check that the object's present value reaches the dialog
        // as its start value.
        started = initial;
        return colour;
    }
    std::optional<qvx::MemoFontChoice> font(HWND, const qvx::MemoFontChoice& initial, int, int) override
    {
        startFont = initial;
        return chosenFont;
    }
    DWORD started = 0;
    // Left empty, this and chosenFont stand for a cancelled dialog; a test assigns a value to play
    // a choice.
    std::optional<DWORD> colour;
    qvx::MemoFontChoice startFont;
    std::optional<qvx::MemoFontChoice> chosenFont;
};

TEST_F(ScriptDialogs, ColourBytesAndTheColourAndFontDialogs)
{
    Language en("en_US.UTF-8");
    ChooseColor colour;
    colour.Color = 0x01020304;  // the top byte is no colour
    // 300 is 0x12C, and its low byte 0x2C is 44. Green 0x03 and blue 0x02 stay, while the top byte
    // 0x01 is cleared.
    colour.SetRed(300);
    EXPECT_EQ(colour.Red(), 44);
    EXPECT_EQ(colour.Color, 0x0002032Cu);
    colour.SetBlue(0xFF);
    EXPECT_EQ(colour.Blue(), 0xFF);
    EXPECT_EQ(colour.Green(), 3);

    AnsweringDialogs dialogs;
    qvx::SetMemoDialogs(&dialogs);
    // No colour has been assigned to the double yet, so the first Show is a cancel and must leave
    // Color as it was.
    EXPECT_FALSE(colour.Show());
    EXPECT_EQ(colour.Error().Message(), "\"Cancel\"  Button was pushed.");
    EXPECT_EQ(dialogs.started, colour.Color);
    dialogs.colour = 0x00123456;
    EXPECT_TRUE(colour.Show());
    EXPECT_EQ(colour.Color, 0x00123456u);
    EXPECT_EQ(colour.Error().Code(), 0);

    ChooseFont font;
    font.Font.strikethrough = true;
    font.EnableUnderline = false;
    // The last two values are italic and underline. Both come back true, yet only italic may be
    // taken over, because EnableUnderline is off.
    dialogs.chosenFont = qvx::MemoFontChoice{"Courier", 120, 700, true, true};
    EXPECT_TRUE(font.Show());
    EXPECT_EQ(dialogs.startFont.face, "Arial");
    EXPECT_EQ(font.Font.name, "Courier");
    EXPECT_EQ(font.Font.sizeTenths, 120);
    EXPECT_TRUE(font.Font.italic);
    EXPECT_FALSE(font.Font.underline);  // the dialog's underline was not offered
    EXPECT_TRUE(font.Font.strikethrough);
    // The double is a local object, so its pointer has to be withdrawn before it goes out of
    // scope.
    qvx::SetMemoDialogs(nullptr);
}

TEST(ScriptMessageBox, PromptParts)
{
    // One row for each splitting rule: three parts, a doubled sign that does not split, a missing
    // last part, a fourth part that is dropped, and an empty prompt.
    struct Case {
        const char* prompt;
        bool threePart;
        const char *heading, *text1, *text2;
    } cases[] = {
        {"Achtung@Der Block fehlt.@Weiter?", true, "Achtung", "Der Block fehlt.", "Weiter?"},
        {"a@@b", false, "", "a@b", ""},
        {"Kopf@Text", true, "Kopf", "Text", ""},
        {"1@2@3@4", true, "1", "2", "3"},
        {"", false, "", "", ""},
    };
    for (const Case& c : cases) {
        // Names the prompt in a failure message, as all rows share the same checks.
        SCOPED_TRACE(c.prompt);
        const PromptParts parts = SplitPrompt(c.prompt);
        EXPECT_EQ(parts.threePart, c.threePart);
        EXPECT_EQ(parts.heading, c.heading);
        EXPECT_EQ(parts.text1, c.text1);
        EXPECT_EQ(parts.text2, c.text2);
    }
}

TEST_F(ScriptDialogs, MessageBoxButtonsByLanguage)
{
    AccessMessageBox box;
    {
        Language de("de_AT.UTF-8");
        qvx::HeadlessMessages().answer(IDNO);
        // 36 is 32 + 4: the question icon with the Yes/No buttons. The prompt ends in a single
        // "@", so its third part is empty.
        box.Show(owner, "Speichern?@Die Änderungen gehen sonst verloren.@", 36);
        EXPECT_EQ(box.ButtonValue(), 7);
        const auto shown = qvx::HeadlessMessages().shown().back();
        EXPECT_EQ(shown.buttonTexts, (std::vector<std::string>{"&Ja", "&Nein"}));
        EXPECT_EQ(shown.style, 36u);
        // An empty title takes the owner's caption.
        EXPECT_EQ(shown.caption, "Kontora - Muster GmbH");
        // The empty third part adds no line: just the heading, in the strong font, and the first
        // text remain.
        ASSERT_EQ(shown.layout.lines.size(), 2u);
        EXPECT_EQ(shown.layout.lines[0].runs[0].font, qvx::MsgFont::Strong);
        EXPECT_EQ(shown.plain, "Speichern?\nDie Änderungen gehen sonst verloren.");
    }
    // The German setting ended with the block above; "C" does not begin with "de", so the captions
    // are English from here on.
    Language en("C");
    qvx::HeadlessMessages().answer(IDRETRY);
    // Style 2 is Abort/Retry/Ignore, and 0x100 makes the second button the default. The title
    // given here is the one the next box keeps.
    box.Show(owner, "x", 2 | 0x100, std::string("Bibliothek"));
    EXPECT_EQ(box.ButtonValue(), 4);
    auto shown = qvx::HeadlessMessages().shown().back();
    EXPECT_EQ(shown.buttonTexts, (std::vector<std::string>{"Abort", "&Retry", "&Ignore"}));
    EXPECT_EQ(shown.caption, "Bibliothek");
    // A style above 5 is a single OK without icon; the title is kept.
    box.Show(owner, "y", 6 | 0x40);
    shown = qvx::HeadlessMessages().shown().back();
    // 6 counts as 0 and the 0x40 for the information icon is dropped with it, so nothing of the
    // style remains.
    EXPECT_EQ(shown.style, 0u);
    EXPECT_EQ(shown.buttonTexts, std::vector<std::string>{"OK"});
    EXPECT_EQ(shown.caption, "Bibliothek");
    EXPECT_EQ(box.ButtonValue(), 1);
}

TEST_F(ScriptDialogs, ProgressStepsAndPercentages)
{
    Progress progress;
    // 0 and 13 lie just outside the valid 1 … 12, so the initial type 1 stays.
    progress.SetType(0);
    progress.SetType(13);
    EXPECT_EQ(progress.Type(), 1);
    progress.SetType(ptcTitleText1Progress);
    progress.SetMaxRange(-5);
    EXPECT_EQ(progress.MaxRange(), 100);
    progress.SetMaxRange(200);
    progress.SetStep(50);
    progress.SethWndOwner(owner);
    EXPECT_TRUE(progress.Show());
    // Three steps of 50 reach 150 of 200, which is 75 %.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(progress.DoStep());
    EXPECT_EQ(progress.Percent1(), "75 %");
    EXPECT_EQ(progress.Position(), 150);
    // No title was set, so the first refresh took the owner's caption and stored it.
    EXPECT_EQ(progress.Title(), "Kontora - Muster GmbH");
    auto window = qvx::HeadlessProgress().shown().back();
    EXPECT_EQ(window.upper, 200);
    EXPECT_EQ(window.lastPos, 150);

    // The percentage counts from the lower limit.
    Progress ranged;
    ranged.SetType(ptcTitleProgress);
    ranged.SetMinRange(100);
    ranged.SetMaxRange(300);
    ranged.Show();
    // (150 - 100) * 100 / 200 gives 25. At Show the position was still 0, below the lower limit,
    // which left the text at "0 %".
    ranged.SetPosition(150);
    EXPECT_EQ(ranged.Percent1(), "25 %");

    Progress two;
    two.SetType(ptcTitleText1Progress1Text2Progress2);
    two.SetStep(50);
    two.SetStep2(10);
    // There is no window yet, so the texts are merely stored and appear with the layout in Show.
    two.SetText1("Block");
    two.SetText2("Bibliothek");
    two.Show();
    two.DoStep();
    // Bar 1 stands at 50 % after one step; bar 2 waits until it reads 100 %.
    EXPECT_EQ(two.Position2(), 0);
    two.DoStep();
    EXPECT_EQ(two.Percent1(), "100 %");
    EXPECT_EQ(two.Position2(), 10);
    EXPECT_EQ(two.Percent2(), "10 %");
    window = qvx::HeadlessProgress().shown().back();
    // The percentage on the last line belongs to bar 2; bar 1 is drawn by the window itself.
    EXPECT_EQ(window.texts.back(), "Block\nBibliothek\n10 %");

    EXPECT_TRUE(two.Hide());
    // The window still exists but is hidden already, so the second call reports false.
    EXPECT_FALSE(two.Hide());
    EXPECT_TRUE(two.Show());
    EXPECT_TRUE(two.Shown());
}

TEST_F(ScriptDialogs, ACancelledProgressCallsItsHandlersAndCloses)
{
    Language de("de_CH.UTF-8");
    // Scripted before Show, so that it is in place when the window is made.
    qvx::HeadlessProgress().cancelAfter(2);
    Progress progress;
    int cancels = 0;
    progress.OnCancel([&] { ++cancels; });
    progress.SetType(ptcTitleText1ProgressCancel);
    progress.Show();
    // The bound of 10 ends the loop even if the cancel is not noticed; the check after it then
    // fails instead of the test hanging.
    int steps = 0;
    while (progress.DoStep() && steps < 10) ++steps;
    EXPECT_LT(steps, 10);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(progress.Error().Code(), -1);
    EXPECT_EQ(progress.Error().Message(), "Fortschrittsanzeige wurde abgebrochen");
    EXPECT_FALSE(progress.HasWindow());
    // The window is gone and the error is still -1, so stepping on keeps answering false.
    EXPECT_FALSE(progress.DoStep());
    // A new Show opens a new window.
    const std::size_t windows = qvx::HeadlessProgress().shown().size();
    EXPECT_TRUE(progress.Show());
    EXPECT_EQ(progress.Error().Code(), 0);
    // One more recorded window proves that Show made a new one.
    EXPECT_EQ(qvx::HeadlessProgress().shown().size(), windows + 1);
    EXPECT_TRUE(progress.HasWindow());
}

}  // namespace
