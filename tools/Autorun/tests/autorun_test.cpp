// The CD start program on settings files written by the tests.
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <fstream>

#include "Autorun/autorun_window.h"
#include "testing/qt_app.h"
#include "testing/test_dir.h"
#include "utils/msgbox.h"

namespace {

using namespace qvx::autorun;
using qvx::ProfileFile;

// A shell that records what the items asked for.
class FakeShell : public Shell {
public:
    // Puts the whole request into one text, such as "open /cd/setup/setup max [/q] [/cd]", so that
    // comparing calls checks file, window state, parameters and order at once.
    int open(const std::string& file, const std::vector<std::string>& parameters, bool maximised) override
    {
        std::string call = "open " + file + (maximised ? " max" : "");
        for (const std::string& p : parameters) call += " [" + p + "]";
        calls.push_back(call);
        // Results are used up one by one, and an empty list means success. A single kNoAssociation
        // thus makes the first open fail and the retry succeed.
        return openResults.empty() ? 0 : next(openResults);
    }
    int print(const std::string& file) override
    {
        calls.push_back("print " + file);
        return printResults.empty() ? 0 : next(printResults);
    }
    int explore(const std::string& path, bool explorer) override
    {
        calls.push_back((explorer ? "explorer " : "explore ") + path);
        return 0;
    }
    bool runAndWait(const std::string& program) override
    {
        calls.push_back("run " + program);
        return programEnds;
    }
    void information(const std::string& caption, const std::string& text) override
    {
        calls.push_back("info " + caption + ": " + text);
    }
    bool question(const std::string& caption, const std::string& text) override
    {
        calls.push_back("ask " + caption + ": " + text);
        return answer;
    }
    void minimise(bool minimised) override { calls.push_back(minimised ? "minimise" : "restore"); }
    // The user never closes the window here, so a retry depends on the alternative file or the
    // ended program alone.
    bool closeRequested() const override { return false; }

    // Takes the first result off the list. The list must not be empty, which both callers test
    // beforehand.
    static int next(std::vector<int>& results)
    {
        int r = results.front();
        results.erase(results.begin());
        return r;
    }

    std::vector<std::string> calls;
    std::vector<int> openResults, printResults;
    // By default questions are answered with yes and programs end normally; a case changes what it
    // needs.
    bool answer = true, programEnds = true;
};

std::vector<std::string> texts(const Menu& menu)
{
    std::vector<std::string> out;
    for (const Item& item : menu.items()) out.push_back(item.text);
    return out;
}

TEST(Autorun, ValuesOfTheSettingsFile)
{
    struct Colour {
        const char* text;
        Rgb rgb;
    };
    // 300 is out of range, so "0,300,0" is read as a number up to its first comma, giving 0 and
    // black. The plain numbers show the byte order: 255 is red, and 16711680, which is 255 *
    // 65536, is blue.
    for (const Colour& c : std::initializer_list<Colour>{{"0,128,255", {0, 128, 255}},
                                                         {"0,300,0", {0, 0, 0}},
                                                         {"16711680", {0, 0, 255}},
                                                         {"255", {255, 0, 0}}})
        EXPECT_EQ(ParseColour(c.text), c.rgb) << c.text;

    struct Path {
        const char* value;
        const char* resolved;
    };
    // One value for each branch: behind the folder with a slash added, behind it with the slash
    // already there, left alone for a leading dot, left alone as a network path, and empty.
    for (const Path& p : std::initializer_list<Path>{{"setup\\setup.exe", "/cd/setup/setup.exe"},
                                                     {"\\doku\\liesmich.pdf", "/cd/doku/liesmich.pdf"},
                                                     {"./start.sh", "./start.sh"},
                                                     {"\\\\server\\freigabe", "//server/freigabe"},
                                                     {"", ""}})
        EXPECT_EQ(ResolvePath(p.value, "/cd"), p.resolved) << p.value;

    struct Image {
        const char* value;
        Icon icon;
    };
    // 1 and 11 are the ends of the built-in range and 12 is the first number past it. The file
    // name keeps resource 128 beside the path as the fallback.
    for (const Image& i : std::initializer_list<Image>{{"1", {130, {}}},
                                                       {"11", {148, {}}},
                                                       {"12", {128, {}}},
                                                       {"", {128, {}}},
                                                       {"bilder\\cd.ico", {128, "/cd/bilder/cd.ico"}}})
        EXPECT_EQ(IconFor(i.value, "/cd"), i.icon) << i.value;

    // The placeholder is replaced both inside and outside quotes. The quotes disappear from the
    // result, and the backslash stays, because parameters are not resolved as paths.
    EXPECT_EQ(SplitParameters("/s \"<AutorunWorkingDir>\\daten\" -log=<AutorunWorkingDir>", "/cd"),
              (std::vector<std::string>{"/s", "/cd\\daten", "-log=/cd"}));
}

TEST(Autorun, LayoutFollowsTheSettings)
{
    // An empty file leaves each value at its default; with no root items the list gets the lower
    // height.
    const Layout defaults = ReadLayout(ProfileFile::parse(""), "/cd");
    EXPECT_EQ(defaults.title, "Autorun");
    EXPECT_EQ(defaults.back, (Rgb{255, 255, 255}));
    EXPECT_EQ(defaults.heightPage, 70);
    EXPECT_EQ(defaults.heightStatus, 28);

    // Negative heights are treated as not given, so 200 and 28 remain. Five root items raise the
    // page height to 140; the sections they name need not exist, since they are just counted.
    const Layout five = ReadLayout(ProfileFile::parse("[Autorun]\nHeightBitmap=-5\nHeightStatusText=-1\n"
                                                      "[PageRoot]\nItem1=a\nItem2=b\nItem3=c\nItem4=d\nItem5=e\n"),
                                   "/cd");
    EXPECT_EQ(five.heightBitmap, 200);
    EXPECT_EQ(five.heightPage, 140);
    EXPECT_EQ(five.heightStatus, 28);

    // The picture is wider than 400 and sets the width. It is lower than the area of 200, so it is
    // centred at (200 - 120) / 2 = 40.
    const Geometry wide = ComputeGeometry(defaults, 640, 120);
    EXPECT_EQ(wide.width, 640);
    EXPECT_EQ(wide.pictureLeft, 0);
    EXPECT_EQ(wide.pictureTop, 40);
    EXPECT_EQ(wide.height, 70 + 28 + 200 + 10);
    // The opposite case: the width stays 400 with the picture at (400 - 300) / 2 = 50, and its
    // height of 260 stretches the area, moving the status line to 330.
    const Geometry narrow = ComputeGeometry(defaults, 300, 260);
    EXPECT_EQ(narrow.width, 400);
    EXPECT_EQ(narrow.pictureLeft, 50);
    EXPECT_EQ(narrow.pictureArea, 260);
    EXPECT_EQ(narrow.statusTop, 260 + 70);
}

TEST(Autorun, PagesAndTheBackItem)
{
    // There is no PageBack section, so the back item must show its built-in texts and icon.
    Menu menu(ProfileFile::parse("[PageRoot]\nStatusText=Willkommen\nItem1=Programme\nItem3=Handbuch\n"
                                 "[Programme]\nText=Programme\nStatusText=Alle Programme\nItem1=Setup\n"
                                 "[Setup]\nText=Installieren\nImage=2\n"
                                 "[Handbuch]\nText=Handbuch\n"),
              "/cd");
    FakeShell shell;
    menu.openPage("PageRoot");
    EXPECT_EQ(texts(menu), std::vector<std::string>{"Programme"});  // the list ends where Item2 is missing
    EXPECT_EQ(menu.status(std::nullopt), "Willkommen");
    // The StatusText of a section serves twice: as the item's line on the parent page and as the
    // page's own line once it is open.
    EXPECT_EQ(menu.status(0), "Alle Programme");

    // Opening a page returns false, as the program goes on.
    EXPECT_FALSE(menu.activate(0, shell));
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"Zurück", "Installieren"}));
    EXPECT_EQ(menu.items()[0].statusText, "zurück zur vorherigen Seite");
    EXPECT_EQ(menu.items()[0].icon, (Icon{kBackIcon, {}}));
    // Image=2 takes the second built-in icon, 134.
    EXPECT_EQ(menu.items()[1].icon, (Icon{134, {}}));
    EXPECT_EQ(menu.depth(), 2u);

    // Index 0 is now the back item, which leads to the root page and not to a third level.
    EXPECT_FALSE(menu.activate(0, shell));
    EXPECT_EQ(texts(menu), std::vector<std::string>{"Programme"});
    EXPECT_EQ(menu.depth(), 1u);
    EXPECT_EQ(menu.pageStatus(), "Willkommen");
    // Moving between pages must not ask anything of the shell.
    EXPECT_TRUE(shell.calls.empty());
}

TEST(Autorun, ItemsRunTheirActions)
{
    struct Case {
        const char* name;
        const char* section;  // the item's section body
        // What open returns in turn; once used up, open succeeds.
        std::vector<int> openResults;
        bool answer;
        std::vector<std::string> calls;
        bool ends;
    };
    // The cases differ in what is tried after a first open without a program. An alternative or an
    // ended installer leads to a second open, whereas an information text or the answer no does
    // not. "restore" appears because CloseAutorun is missing in that case. An attempt that found
    // no program still counts as an action, so it doesn't end the menu by itself.
    const Case cases[] = {
        {"text only ends the program", "Text=Nichts\n", {}, true, {}, true},
        {"information, then the end", "Infobox=Bitte CD 2 einlegen\nCloseAutorun=ja\n", {}, true,
         {"info Kontora CD: Bitte CD 2 einlegen"}, true},
        {"open with parameters, maximised", "Open=setup\\setup\nParameters=/q <AutorunWorkingDir>\nShow=maximized\n", {},
         true, {"open /cd/setup/setup max [/q] [/cd]"}, false},
        {"no program: the alternative file", "Open=doku.pdf\nNoAssocAlternative=doku.txt\n", {Shell::kNoAssociation},
         true, {"open /cd/doku.pdf", "open /cd/doku.txt"}, false},
        {"no program: information only", "Open=doku.pdf\nNoAssocInfo=Kein Leseprogramm\nCloseAutorun=Y\n",
         {Shell::kNoAssociation}, true, {"open /cd/doku.pdf", "info Kontora CD: Kein Leseprogramm"}, true},
        {"no program: install one and try again",
         "Open=doku.pdf\nNoAssocQuestion=Leseprogramm installieren?\nNoAssocApp=reader\\install\n",
         {Shell::kNoAssociation}, true,
         {"open /cd/doku.pdf", "ask Kontora CD: Leseprogramm installieren?", "minimise", "run /cd/reader/install",
          "restore", "open /cd/doku.pdf"},
         false},
        {"no program: the answer is no",
         "Open=doku.pdf\nNoAssocQuestion=Leseprogramm installieren?\nNoAssocApp=reader\\install\n",
         {Shell::kNoAssociation}, false, {"open /cd/doku.pdf", "ask Kontora CD: Leseprogramm installieren?"}, false},
        {"print and open, no explore", "Open=a.txt\nPrint=b.txt\nExplore=daten\n", {}, true,
         {"open /cd/a.txt", "print /cd/b.txt"}, false},
        {"explore before explorer", "Explore=daten\nExplorer=andere\n", {}, true, {"explore /cd/daten"}, false},
        {"explorer", "Explorer=daten\n", {}, true, {"explorer /cd/daten"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's text continues the [Eintrag] section, the only item on the root page, which
        // is why index 0 is activated below. The title is expected as the caption of messages and
        // questions.
        Menu menu(ProfileFile::parse(std::string("[Autorun]\nTitle=Kontora CD\n[PageRoot]\nItem1=Eintrag\n[Eintrag]\n") +
                                     c.section),
                  "/cd");
        menu.openPage("PageRoot");
        FakeShell shell;
        shell.openResults = c.openResults;
        shell.answer = c.answer;
        EXPECT_EQ(menu.activate(0, shell), c.ends);
        EXPECT_EQ(shell.calls, c.calls);
    }
}

TEST(Autorun, WindowShowsThePagesAndThePicture)
{
    const auto dir = qvx::testing::TestDir("autorun/window");
    // Wider than the minimum of 400 and lower than the default area of 200, so the picture decides
    // the width but not the height.
    QImage picture(640, 120, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString((dir / "titel.bmp").string()), "BMP"));
    // It starts with "BM" but has 12 bytes, fewer than the 54 of the headers, so CheckBmp refuses
    // it.
    std::ofstream(dir / "kaputt.bmp") << "BM kein Bild";
    // Written with CR LF line ends, so the values must come out without a trailing CR.
    std::ofstream(dir / "Autorun.ini") << "[Autorun]\r\nTitle=Kontora CD\r\nBitmap=titel.bmp\r\nBackColor=0,0,128\r\n"
                                          "[PageRoot]\r\nStatusText=Willkommen\r\nItem1=Mehr\r\nItem2=Ende\r\n"
                                          "[Mehr]\r\nText=Mehr\r\nStatusText=Weitere Seite\r\nItem1=Ende\r\n"
                                          "[Ende]\r\nText=Beenden\r\n";
    ASSERT_EQ(FindAutorunIni(dir.string()), (dir / "Autorun.ini").string());
    FakeShell shell;
    // The recording shell is passed in, so activating items starts no real program.
    AutorunWindow window(Menu(*ProfileFile::load(FindAutorunIni(dir.string())), dir.string()), &shell);
    EXPECT_EQ(window.windowTitle(), "Kontora CD");
    EXPECT_EQ(window.width(), 640);  // the picture is wider than 400
    // Two root items keep the page height at 70, and the picture area stays 200.
    EXPECT_EQ(window.height(), 70 + 28 + 200 + 10);
    ASSERT_EQ(window.list()->count(), 2);
    EXPECT_EQ(window.list()->item(0)->text(), "Mehr");
    EXPECT_EQ(window.statusText(), "Willkommen");
    // Selecting a row changes just the status line; the page stays until the row is activated.
    window.list()->setCurrentRow(0);
    EXPECT_EQ(window.statusText(), "Weitere Seite");

    window.activateRow(0);
    // Both pages hold two entries, the second because of its back item. The count alone would not
    // show the change, so the list is refilled on account of the depth.
    ASSERT_EQ(window.list()->count(), 2);
    EXPECT_EQ(window.list()->item(0)->text(), "Zurück");
    EXPECT_EQ(window.list()->item(1)->text(), "Beenden");
    // The window must be visible first, or the check after the activation would hold without
    // anything having closed it.
    window.show();
    window.activateRow(1);  // an item without actions ends the program
    EXPECT_FALSE(window.isVisible());

    // Empties the record of message boxes, so the one counted below comes from the second window.
    qvx::HeadlessMessages().reset();
    // No title and no root page are given here. The window still opens, reports the picture once
    // and falls back to the width used without one.
    AutorunWindow broken(Menu(ProfileFile::parse("[Autorun]\nBitmap=kaputt.bmp\n"), dir.string()), &shell);
    const auto boxes = qvx::HeadlessMessages().shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].plain, "Read error");
    EXPECT_EQ(broken.width(), 400);
}

}  // namespace
