/*
 * Checks the memo control, a container window around a rich text editor, with a toolbar in the
 * tests that create it with $SY. Values and commands go in as messages to the container; results
 * are read back as plain text from the container or as formatting from the editor's document.
 * Tab-stop and colour dialogs, file selection and message boxes are scripted, so nothing waits for
 * a user. The settings path and the host are in place before a memo is created, because its font
 * comes from the profile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "controls/control_messages.h"
#include "controls/memo.h"
#include "controls/toolbar_control.h"
#include "rtf/reader.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/window.h"

using namespace qvx;
namespace fs = std::filesystem;

namespace {

// Gives the running test an empty directory of its own by deleting what an earlier run left. It
// needs a running test, as there is no current test info otherwise.
fs::path testDir()
{
    const char* base = std::getenv("KONTORA_TEST_TMP");
    fs::path dir = fs::path(base ? base : "/tmp") / "memo" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Binary mode keeps the line ends as they are in the file, so that \r\n can be compared. A missing
// file yields an empty string.
std::string fileText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Scripted dialogs: the tab-stop dialog runs a script on its model.
struct Dialogs : MemoDialogs {
    // Without a script the dialog counts as cancelled: the && returns false before the empty
    // function could be called.
    std::function<bool(MemoTabStopDialog&)> script;
    std::optional<DWORD> colour;
    bool tabStops(HWND, MemoTabStopDialog& d) override { return script && script(d); }
    std::optional<DWORD> color(HWND, DWORD) override { return colour; }
};

class MemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = testDir();
        SetSettingsPath((dir / "settings.ini").string());
        host.participant = "Anna";
        dialog = CreateWindowHandle(nullptr);
        SetWindowProc(dialog, [this](HWND, UINT msg, WPARAM wParam, LPARAM) -> LRESULT {
            // The whole wParam is kept, so tests can compare both a plain command id and a pair of
            // id and notification code.
            if (msg == WM_COMMAND) commands.push_back(wParam);
            return 0;
        });
        SetWindowHost(dialog, &host);
        // The memo code keeps a pointer to a member of this fixture; TearDown takes it back before
        // the member goes away.
        SetMemoDialogs(&dialogs);
        // These scripted services are shared by the tests, so picks, requests and messages of an
        // earlier test are cleared.
        HeadlessFiles().reset();
        HeadlessMessages().reset();
    }
    void TearDown() override
    {
        SetMemoDialogs(nullptr);
        DestroyWindow(dialog);
        SetSettingsPath("");
    }

    HWND memo(const char* mask, HWND parent = nullptr)
    {
        ControlCreate c;
        c.parent = parent ? parent : dialog;
        c.id = 400;
        c.text = mask;
        return CreateMemoControl(c);
    }
    // m must be the container, from which the inner editor is looked up. Document and selection
    // belong to the editor, toolbar and commands to the container.
    static MemoEditor& editor(HWND m) { return *ControlAs<MemoEditor>(RichEditGetControl(m)); }
    static MemoControl& container(HWND m) { return *ControlAs<MemoControl>(m); }
    // The high word of wParam passes the buffer size, so texts beyond 199 characters do not fit.
    // The zeroed buffer reads as an empty string if nothing is written.
    static std::string plain(HWND m)
    {
        char buf[200] = {};
        SendMessage(m, QM_GETVALUE, MakeWParam(QVT_TEXT, sizeof buf), reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    static RtfCharFormat formatAt(HWND m, std::size_t pos)
    {
        return FormatAt(editor(m).document(), pos, RtfCharFormat{});
    }

    fs::path dir;
    HeadlessHost host;
    HWND dialog = nullptr;
    Dialogs dialogs;
    std::vector<WPARAM> commands;
};

}  // namespace

TEST_F(MemoTest, MemoFontFromTheProfile)
{
    // The fields are name, size in tenths of a point, weight, italic and underline. A size of 100
    // is 10 points, hence 20 half points, and 700 is bold.
    ASSERT_TRUE(RegistrySetValue(dialog, "Profile", "Memofont", "Courier New;100;700;1;0", QVT_TEXT, 0));
    HWND m = memo("");
    EXPECT_EQ(SendMessage(m, QM_CLASSCODE, 0, 0), 28);
    EXPECT_EQ(SendMessage(RichEditGetControl(m), QM_CLASSCODE, 0, 0), 28);
    SendMessage(m, QM_PUTVALUE, QVT_TEXT, reinterpret_cast<LPARAM>("Hallo"));
    const RtfCharFormat f = formatAt(m, 1);
    EXPECT_EQ(f.fontName, "Courier New");
    EXPECT_EQ(f.halfPoints, 20);
    EXPECT_TRUE(f.bold);
    EXPECT_TRUE(f.italic);
    EXPECT_FALSE(f.underline);

    // Without semicolons the entry is not read as a font, and the memo falls back to Arial with 8
    // points, or 16 half points.
    ASSERT_TRUE(RegistrySetValue(dialog, "Profile", "Memofont", "Courier New 100 700", QVT_TEXT, 0));
    HWND plainFont = memo("");
    SendMessage(plainFont, QM_PUTVALUE, QVT_TEXT, reinterpret_cast<LPARAM>("Hallo"));
    EXPECT_EQ(formatAt(plainFont, 1).fontName, "Arial");
    EXPECT_EQ(formatAt(plainFont, 1).halfPoints, 16);
}

TEST_F(MemoTest, MemoValuesAsRtfAndTexts)
{
    HWND m = memo("");
    const char* rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Sehr {\\b gut}\\par zweite}";
    char* value = StringNew(rtf);
    EXPECT_EQ(SendMessage(m, QM_PUTVALUE, QVT_MEMO, reinterpret_cast<LPARAM>(&value)), 1);
    // The caller frees its string right after the call, so the control must not hold on to the
    // pointer.
    StringFree(&value);
    EXPECT_EQ(plain(m), "Sehr gut\r\nzweite");
    // "Sehr " takes positions 0 to 4, so position 6 lies inside the bold word.
    EXPECT_TRUE(formatAt(m, 6).bold);
    // Setting a value from outside does not count as an edit by the user.
    EXPECT_FALSE(editor(m).modifiedFlag());

    // Memo values are passed by the address of the string pointer. The call replaces "alt" with
    // RTF, which the caller then has to free.
    char* out = StringNew("alt");
    EXPECT_EQ(SendMessage(m, QM_GETVALUE, QVT_MEMO, reinterpret_cast<LPARAM>(&out)), 1);
    ASSERT_NE(out, nullptr);
    // The RTF is parsed again instead of being compared byte by byte, because the writer need not
    // repeat the input's wording.
    EXPECT_EQ(readRtf(out).plainText(), "Sehr gut\r\nzweite");
    StringFree(&out);

    // Five bytes leave room for four characters and the terminating null.
    char small[5];
    SendMessage(m, QM_GETVALUE, MakeWParam(QVT_TEXT, sizeof small), reinterpret_cast<LPARAM>(small));
    EXPECT_STREQ(small, "Sehr");
    EXPECT_EQ(SendMessage(m, QM_GETVALUE, QVT_TEXT, reinterpret_cast<LPARAM>(small)), 0);  // no buffer size
}

TEST_F(MemoTest, TabKeysInsideAndOutsideATableGrid)
{
    HWND m = memo("");
    HWND inner = RichEditGetControl(m);
    // Outside a grid the editor handles Tab itself, reports this with 1 and inserts the character.
    EXPECT_EQ(SendMessage(inner, viewmsg::KeyDown, vk::Tab, 0), 1);
    EXPECT_EQ(plain(m), "\t");

    std::vector<WPARAM> gridKeys;
    HWND grid = CreateWindowHandle(dialog);
    // A parent counts as a grid by the class code in its "CtlClass" property. The property holds a
    // pointer, hence the casts.
    SetProp(grid, "CtlClass", reinterpret_cast<void*>(static_cast<std::intptr_t>(CC_TABLE)));
    SetWindowProc(grid, [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> LRESULT {
        if (msg == viewmsg::KeyDown) gridKeys.push_back(wParam);
        return 0;
    });
    HWND cell = memo("", grid);
    HWND cellEditor = RichEditGetControl(cell);
    // Bit 2 is the dialog code with which a control claims the Tab key.
    EXPECT_EQ(SendMessage(cellEditor, viewmsg::GetDlgCode, 0, 0) & 2, 0);  // no Tab wanted
    SendMessage(cellEditor, viewmsg::KeyDown, vk::Tab, 0);
    DispatchPostedMessages();
    EXPECT_EQ(gridKeys, std::vector<WPARAM>{vk::Tab});  // the grid moves on
    EXPECT_EQ(plain(cell), "");
    // With the second modifier set, Tab is text again even inside a grid. The modifiers are
    // global, so they are reset at once for the keys that follow.
    SetKeyModifiers({false, true, false});
    SendMessage(cellEditor, viewmsg::KeyDown, vk::Tab, 0);
    SetKeyModifiers({});
    EXPECT_EQ(plain(cell), "\t");

    // Escape cancels the dialog outside a grid.
    SendMessage(inner, viewmsg::KeyDown, vk::Escape, 0);
    DispatchPostedMessages();
    EXPECT_EQ(commands, std::vector<WPARAM>{IDCANCEL});
}

TEST_F(MemoTest, TabStopDialogListsCentimetres)
{
    // Positions are in twips, about 567 to the centimetre: 1417 shows as 2,5 cm and 2835 as 5 cm.
    MemoTabStopDialog d({1417, 2835});
    EXPECT_EQ(d.list, (std::vector<std::string>{"2,5 cm", "5 cm"}));
    EXPECT_EQ(d.edit, "2,5 cm");
    d.edit = "1,25";
    // A valid entry is appended to the list, selected and cleared from the edit field. An entry
    // already listed is only selected.
    EXPECT_TRUE(d.set());
    EXPECT_EQ(d.list.back(), "1,25 cm");
    EXPECT_EQ(d.selected, 2);
    EXPECT_EQ(d.edit, "");
    d.edit = "5";
    EXPECT_TRUE(d.set());
    EXPECT_EQ(d.list.size(), 3u);  // already listed
    EXPECT_EQ(d.selected, 1);
    for (const char* bad : {"0", "-1", "abc", ""}) {
        d.edit = bad;
        EXPECT_FALSE(d.set()) << bad;
    }
    // Removes the selected entry, which is 5 cm after the last successful set. The result comes
    // out in ascending order, although 1,25 cm was added last; 1,25 * 567 rounds to 709.
    d.remove();
    EXPECT_EQ(d.result(), (std::vector<int>{709, 1417}));
    d.removeAll();
    EXPECT_TRUE(d.result().empty());

    // OK sets the positions of the selected paragraphs.
    HWND m = memo("$SY");
    SendMessage(m, QM_PUTVALUE, QVT_TEXT, reinterpret_cast<LPARAM>("a\r\nb\r\nc"));
    // The selection reaches into the second paragraph, so the first two get the stop at 3 * 567 =
    // 1701 and the third stays without.
    editor(m).setSelection(0, 3);
    dialogs.script = [](MemoTabStopDialog& dlg) {
        dlg.edit = "3";
        return dlg.set();
    };
    container(m).command(MEMO_CMD_TABSTOPS, 0, true);
    const RtfDocument& doc = editor(m).document();
    EXPECT_EQ(doc.paragraphs[0].tabStops, std::vector<int>{1701});
    EXPECT_EQ(doc.paragraphs[1].tabStops, std::vector<int>{1701});
    EXPECT_TRUE(doc.paragraphs[2].tabStops.empty());
}

TEST_F(MemoTest, ToolbarAndMenuFormatTheSelection)
{
    HWND m = memo("$SY");
    HWND tb = container(m).toolbarWindow();
    ASSERT_NE(tb, nullptr);
    auto* toolbar = ControlAs<ToolbarControl>(tb);
    EXPECT_TRUE(toolbar->button(MEMO_CMD_TEXTMODULES)->hidden);
    EXPECT_FALSE(toolbar->button(MEMO_CMD_SAVEAS)->hidden);
    SendMessage(m, QM_PUTVALUE, QVT_TEXT, reinterpret_cast<LPARAM>("eins zwei"));
    // Selects "zwei", so position 7 is inside the selection and position 2 outside.
    editor(m).selectionChanged(5, 9);

    toolbar->press(MEMO_CMD_BOLD);  // the toolbar checks it, then the command arrives
    DispatchPostedMessages();
    EXPECT_TRUE(formatAt(m, 7).bold);
    EXPECT_FALSE(formatAt(m, 2).bold);
    SendMessage(m, WM_COMMAND, MEMO_CMD_BOLD, 0);  // from the menu: the opposite
    EXPECT_FALSE(formatAt(m, 7).bold);
    // The toolbar button follows a command from the menu too, so both show the same state.
    EXPECT_FALSE(IsToolbarItemChecked(tb, MEMO_CMD_BOLD));

    SendMessage(m, WM_COMMAND, MEMO_CMD_CENTER, 0);
    EXPECT_EQ(editor(m).document().paragraphs[0].align, RtfAlign::Center);
    EXPECT_TRUE(IsToolbarItemChecked(tb, MEMO_CMD_CENTER));

    // Colours from the dialog have red in the lowest byte, so 0x0000FF is pure red.
    dialogs.colour = 0x0000FF;
    SendMessage(m, WM_COMMAND, MEMO_CMD_COLOR, 0);
    EXPECT_EQ(formatAt(m, 7).color, RtfColor::rgb(255, 0, 0));

    // The context menu: item 1 only beside an OK button, 5027 only with option 32.
    Menu shown;
    // The menu is copied, since it is examined after the handler has returned. The lambda below
    // reads this copy at each call and so sees the latest menu.
    container(m).onContextMenu = [&](const Menu& menu, MemoControl::Point) { shown = menu; };
    SendMessage(m, viewmsg::ContextMenu, 0, 0);
    auto has = [&](WORD id) {
        for (const MenuItem& i : shown.items)
            if (i.id == id) return true;
        return false;
    };
    EXPECT_TRUE(has(MEMO_CMD_TABSTOPS));
    EXPECT_FALSE(has(MEMO_CMD_ACCEPT));
    EXPECT_FALSE(has(MEMO_CMD_TEXTMODULES));
    SendMessage(m, QM_MEMOOPTIONS, 1, MEMO_OPT_TEXTMODULES);
    SendMessage(m, viewmsg::ContextMenu, 0, 0);
    EXPECT_TRUE(has(MEMO_CMD_TEXTMODULES));

    SendMessage(m, WM_COMMAND, MEMO_CMD_TEXTMODULES, 0);
    DispatchPostedMessages();
    // The request reaches the parent as a posted command with id 0 and QN_LOOKUP in the high word.
    EXPECT_EQ(commands.back(), MakeWParam(0, QN_LOOKUP));
}

TEST_F(MemoTest, SavingAsTextAndOpeningRtf)
{
    HWND m = memo("$SY");
    SendMessage(m, QM_PUTVALUE, QVT_TEXT, reinterpret_cast<LPARAM>("Zeile 1\r\nZeile 2"));
    editor(m).setSelection(0, 5);
    SendMessage(m, WM_COMMAND, MEMO_CMD_BOLD, 0);

    const fs::path txt = dir / "notiz.txt";
    // The file name is queued before the command that asks for it. Its extension decides the
    // format: .txt drops the bold set above.
    HeadlessFiles().pick(txt.string());
    SendMessage(m, WM_COMMAND, MEMO_CMD_SAVEAS, 0);
    EXPECT_EQ(fileText(txt), "Zeile 1\r\nZeile 2");
    std::string path;
    RegistryGetString(dialog, "Profile", "MemoSavePath", path, 0);
    // The folder is remembered together with the pattern of the type last saved.
    EXPECT_EQ(path, dir.string() + "/*.txt");

    // A name without an extension gets .rtf and is written as RTF.
    HeadlessFiles().pick((dir / "notiz").string());
    SendMessage(m, WM_COMMAND, MEMO_CMD_SAVEAS, 0);
    const std::string rtf = fileText(dir / "notiz.rtf");
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);

    // Emptied first, so that text and bold can only come from the file.
    SendMessage(m, QM_PUTVALUE, QVT_TEXT, reinterpret_cast<LPARAM>(""));
    HeadlessFiles().pick((dir / "notiz.rtf").string());
    SendMessage(m, WM_COMMAND, MEMO_CMD_OPEN, 0);
    EXPECT_EQ(plain(m), "Zeile 1\r\nZeile 2");
    EXPECT_TRUE(formatAt(m, 2).bold);  // the formatting came back
    EXPECT_EQ(HeadlessFiles().requests().back().title, "Datei öffnen");

    HeadlessFiles().pick((dir / "fehlt.rtf").string());
    SendMessage(m, WM_COMMAND, MEMO_CMD_OPEN, 0);
    // One message in all also shows that the saving and loading before it reported no error.
    ASSERT_EQ(HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(HeadlessMessages().shown()[0].plain, "Fehler beim Laden der Datei !");
    EXPECT_EQ(plain(m), "Zeile 1\r\nZeile 2");  // unchanged
}
