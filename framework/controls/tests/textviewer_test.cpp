/*
 * Drives text viewers through window messages and checks line counts, scroll ranges, positions and
 * painted lines. Each test writes its own files, names them in a "$F" format text and gives the
 * viewer a fixed client size, so the expected numbers can be worked out by hand. The indexed file
 * and the scroll state are then read straight from the control object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "controls/control_messages.h"
#include "controls/textviewer.h"
#include "win/window.h"

using namespace qvx;
namespace fs = std::filesystem;

namespace {

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = std::getenv("KONTORA_TEST_TMP");
        dir = fs::path(base ? base : "/tmp") / "textviewer" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run go first; TearDown() leaves the directory in place, so they
        // can be looked at after a failure.
        fs::remove_all(dir);
        fs::create_directories(dir);
        parent = CreateWindowHandle(nullptr);
    }
    void TearDown() override { DestroyWindow(parent); }

    std::string file(const char* name, const std::string& bytes)
    {
        const fs::path p = dir / name;
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a viewer opens the file. Binary mode keeps "\r\n" and single high bytes as given.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    HWND viewer(const std::string& text)
    {
        ControlCreate c;
        c.parent = parent;
        c.text = text;
        HWND h = CreateTextViewer(c);
        SendMessage(h, viewmsg::Size, 0, (160 << 16) | 400);  // 50 columns, 10 lines of 8 x 16
        return h;
    }
    static TextViewer& view(HWND h) { return *ControlAs<TextViewer>(h); }

    fs::path dir;
    HWND parent = nullptr;
};

}  // namespace

TEST_F(ViewerTest, EmptyShortAndLongFiles)
{
    HWND empty = viewer("$SV$F" + file("leer.txt", ""));
    ASSERT_TRUE(view(empty).hasState());
    EXPECT_EQ(SendMessage(empty, QM_CLASSCODE, 0, 0), 22);
    EXPECT_EQ(view(empty).file().lineCount(), 0);
    EXPECT_EQ(view(empty).hRange(), 0);
    EXPECT_EQ(view(empty).vRange(), 0);
    EXPECT_TRUE(view(empty).visibleLines().empty());

    // The bracket ends the name, so "$Bs" after it is read as a code of its own.
    HWND fits = viewer("$F[" + file("kurz.txt", "Zeile 1\r\n\tZeile 2\r\nZeile 3") + "]$Bs");
    EXPECT_EQ(view(fits).frame(), 5);
    EXPECT_EQ(view(fits).file().lineCount(), 3);
    EXPECT_EQ(view(fits).file().longestLine(), 15);  // the tab to column 8
    EXPECT_EQ(view(fits).hRange(), 0);
    EXPECT_EQ(view(fits).file().line(1), "        Zeile 2");

    HWND wide = viewer("$F" + file("lang.txt", std::string(1500, 'x') + "\nende\n"));
    // The "\n" after "ende" closes the second line and does not start a third.
    EXPECT_EQ(view(wide).file().lineCount(), 2);
    EXPECT_EQ(view(wide).file().line(0).size(), 1024u);  // cut as the line buffer holds
    // 984: the capped width less 50 visible columns, plus 10 spare ones.
    EXPECT_EQ(view(wide).hRange(), 1024 - 50 + 10);
    EXPECT_EQ(view(wide).file().line(1), "ende");
}

TEST_F(ViewerTest, EncodingsAndInvalidTexts)
{
    // The literal is split because "\x9F" would otherwise take the following "e" as another hex
    // digit.
    HWND utf8 = viewer("$F" + file("utf8.txt", "Gr\xC3\xBC\xC3\x9F" "e\n"));
    EXPECT_EQ(view(utf8).file().line(0), "Grüße");
    EXPECT_EQ(view(utf8).file().longestLine(), 5);
    HWND ansi = viewer("$F" + file("ansi.txt", "Gr\xFC\xDF" "e 5\x80\n"));
    // 0xFC cannot start a UTF-8 sequence, which turns the whole file to Windows-1252.
    EXPECT_FALSE(view(ansi).file().utf8());
    EXPECT_EQ(view(ansi).file().line(0), "Grüße 5€");

    HWND missing = viewer("$F" + (dir / "fehlt.txt").string());
    EXPECT_FALSE(view(missing).hasState());
    EXPECT_TRUE(view(missing).visibleLines().empty());
    HWND unknown = viewer("$Q");
    EXPECT_FALSE(view(unknown).hasState());
    // An empty file name is valid: the viewer has its state but no open file.
    HWND nothing = viewer("$SV$F");
    EXPECT_TRUE(view(nothing).hasState());
    EXPECT_FALSE(view(nothing).file().isOpen());
}

TEST_F(ViewerTest, BigFileIsIndexedAndReadLineByLine)
{
    std::string text;
    const int lines = 200000;
    text.reserve(lines * 24);
    for (int i = 0; i < lines; ++i) text += "Buchung " + std::to_string(i) + "\tBetrag\r\n";
    HWND h = viewer("$F" + file("gross.log", text));
    ASSERT_EQ(view(h).file().lineCount(), lines);
    // 199991, one more than needed to bring the last line into view.
    EXPECT_EQ(view(h).vRange(), lines - 10 + 1);

    SendMessage(h, viewmsg::VScroll, SB_BOTTOM, 0);
    EXPECT_EQ(view(h).vPos(), lines - 9);
    auto shown = view(h).visibleLines();
    ASSERT_EQ(shown.size(), 9u);  // only the lines that exist
    // "Buchung 199999" has 14 characters, so the tab fills two columns up to 16.
    EXPECT_EQ(shown.back().text, "Buchung 199999  Betrag");
    EXPECT_EQ(shown.back().y, 16 * 8 + 1);

    int dy = 0;
    view(h).onScroll = [&](int, int y) { dy = y; };
    SendMessage(h, viewmsg::KeyDown, vk::Prior, 0);
    EXPECT_EQ(view(h).vPos(), lines - 19);
    // Ten lines back move the contents down, hence the positive distance.
    EXPECT_EQ(dy, 10 * 16);
    SendMessage(h, viewmsg::VScroll, MakeWParam(SB_THUMBTRACK, 5), 0);  // not followed
    EXPECT_EQ(view(h).vPos(), lines - 19);
    SendMessage(h, viewmsg::VScroll, MakeWParam(SB_THUMBPOSITION, 1234), 0);
    EXPECT_EQ(view(h).visibleLines().front().text, "Buchung 1234    Betrag");
    SendMessage(h, viewmsg::VScroll, SB_LINEUP, 0);
    SendMessage(h, viewmsg::HScroll, SB_LINEDOWN, 0);
    EXPECT_EQ(view(h).hPos(), 0);  // the lines fit the width

    // Naming a second file closes the first and starts at the top.
    SendMessage(h, QM_SETFORMAT, 0, reinterpret_cast<LPARAM>(("$F" + file("zwei.txt", "a\nb\n")).c_str()));
    EXPECT_EQ(view(h).file().lineCount(), 2);
    EXPECT_EQ(view(h).vPos(), 0);
    EXPECT_EQ(view(h).vRange(), 0);
}
