// The HTML view as a browser of the page folder: its history, the addresses
// it refuses (other schemes, paths and links leading out of the folder), and
// "qvx:" links, which go to the callback only from pages of the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/html_view.h"
#include "utils/msgbox.h"
#include "win/window.h"

using namespace qvx;
namespace fs = std::filesystem;

namespace {

// Parent folders are made first because an ofstream creates none. Opening truncates, so a second
// call replaces the file, and the temporary stream closes at the end of its statement, before the
// view can read the page.
void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Each test gets a fresh folder tree, window and control. SetUp leaves the view unbuilt; tests
// call create() when they need it.
class HtmlBrowser : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The message recorder is shared by the tests, so counts such as "one message shown" hold
        // only after a reset.
        HeadlessMessages().reset();
        const char* tmp = std::getenv("KONTORA_TEST_TMP");
        root = fs::path(tmp ? tmp : "/tmp") / "htmlbrowser";
        // Leftovers of an earlier test must go, because create_symlink throws if the link already
        // exists.
        fs::remove_all(root);
        pages = root / "html";
        writeFile(pages / "Start.html", "<p>Start <a href=\"sub/b.html\">B</a> <a href=\"qvx://KtSys:Info\">I</a></p>");
        writeFile(pages / "sub" / "b.html", "<p>B <a href=\"../Start.html\">zurück</a></p>");
        // This file exists beside the page folder, so refusing it shows that its place counts and
        // not that it is missing.
        writeFile(root / "aussen.html", "<p>fremd</p>");
        // By its name "link/aussen.html" lies inside the folder; only resolving the link shows
        // that it leads out.
        fs::create_symlink(root, pages / "link");
        control.SetPageFolder(pages.string());
    }
    void TearDown() override
    {
        // A test may already have destroyed the window itself.
        if (IsWindow(top)) DestroyWindow(top);
    }
    // Separate from SetUp so that a test can first set a filter or the tool bar, or try the
    // control without a view.
    void create()
    {
        ASSERT_EQ(control.CreateFromWnd(top, 1000, top,
                                        [this](const std::string& a, std::intptr_t data) {
                                            commands.push_back(a);
                                            lastData = data;
                                        },
                                        77),
                  HtmlViewResult::Ok);
    }
    // The file name of the first page on show, or an empty string when the view has none.
    std::string shownFile() const
    {
        const auto& list = HtmlViewPages(control.Window());
        return list.empty() ? "" : fs::path(list.front().address).filename().string();
    }
    // The index of the current history entry, counted from 0 for the oldest; -1 stays if the view
    // reports none.
    int place() const
    {
        int current = -1;
        HtmlViewHistory(control.Window(), &current);
        return current;
    }

    fs::path root, pages;
    HWND top = CreateWindowHandle(nullptr);
    HtmlView control;
    std::vector<std::string> commands;
    std::intptr_t lastData = 0;
};

TEST_F(HtmlBrowser, NothingWorksBeforeTheViewIsBuilt)
{
    // An empty address gives NotCreated here but InvalidArgument once the view exists, so the
    // check for the view comes first.
    EXPECT_EQ(control.Navigate(""), HtmlViewResult::NotCreated);
    EXPECT_EQ(control.GoBack(), HtmlViewResult::NotCreated);
    EXPECT_FALSE(control.Busy());
    EXPECT_EQ(control.CreateFromWnd(nullptr, 1, top, {}, 0), HtmlViewResult::InvalidArgument);
}

TEST_F(HtmlBrowser, LinksAndNavigationsMakeAHistory)
{
    create();
    EXPECT_EQ(control.Navigate(""), HtmlViewResult::InvalidArgument);
    ASSERT_EQ(control.Navigate("Start.html"), HtmlViewResult::Ok);
    EXPECT_EQ(shownFile(), "Start.html");
    // The base folder is compared in canonical form, which matters when the temporary folder is
    // itself reached through a link.
    EXPECT_EQ(HtmlViewPages(control.Window()).front().baseFolder, fs::canonical(pages).string());
    HtmlViewClickLink(control.Window(), "sub/b.html");
    EXPECT_EQ(shownFile(), "b.html");
    // Relative links start at the page's own folder.
    HtmlViewClickLink(control.Window(), "../Start.html#oben");
    EXPECT_EQ(shownFile(), "Start.html");
    // The history now holds Start, b, Start: a page visited twice has two entries.
    EXPECT_EQ(HtmlViewHistory(control.Window()).size(), 3u);

    EXPECT_EQ(control.GoBack(), HtmlViewResult::Ok);
    EXPECT_EQ(shownFile(), "b.html");
    EXPECT_EQ(control.GoBack(), HtmlViewResult::Ok);
    EXPECT_EQ(place(), 0);
    // At index 0 there is nothing to go back to, and the refusal leaves the place unchanged.
    EXPECT_EQ(control.GoBack(), HtmlViewResult::Refused);
    EXPECT_FALSE(HtmlViewCanGoBack(control.Window()));
    EXPECT_EQ(control.GoForward(), HtmlViewResult::Ok);
    EXPECT_EQ(shownFile(), "b.html");
    // A new page drops the pages ahead.
    ASSERT_EQ(control.Navigate("file://" + (pages / "Start.html").string()), HtmlViewResult::Ok);
    // From index 1 of three entries, the new page drops index 2 and takes its place, so the size
    // is 3 again and not 4.
    EXPECT_EQ(HtmlViewHistory(control.Window()).size(), 3u);
    EXPECT_FALSE(HtmlViewCanGoForward(control.Window()));
    // Going home is a navigation of its own and adds an entry, 3 to 4.
    EXPECT_EQ(control.GoHome(), HtmlViewResult::Ok);
    EXPECT_EQ(HtmlViewHistory(control.Window()).size(), 4u);

    // Refresh reads the file again.
    writeFile(pages / "Start.html", "<p>neu</p>");
    EXPECT_EQ(control.Refresh2(), HtmlViewResult::Ok);
    EXPECT_EQ(HtmlViewPages(control.Window()).front().html, "<p>neu</p>");
    EXPECT_FALSE(control.Busy());
    EXPECT_TRUE(HeadlessMessages().shown().empty());
}

TEST_F(HtmlBrowser, AddressesOutsideThePageFolderAreRefused)
{
    create();
    ASSERT_EQ(control.Navigate("Start.html"), HtmlViewResult::Ok);
    // The list mixes foreign schemes, ways out by "..", by full path and by symlink, a file
    // address with a server name, a missing file and a folder in place of a file.
    for (const std::string& address :
         {std::string("http://www.example.com/"), std::string("https://example.com/Start.html"),
          std::string("javascript:alert(1)"), std::string("about:blank"), std::string("../aussen.html"),
          (root / "aussen.html").string(), "file://" + (root / "aussen.html").string(),
          std::string("file://server/html/Start.html"), std::string("link/aussen.html"),
          std::string("sub/../../aussen.html"), std::string("fehlt.html"), std::string("sub")}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(control.Navigate(address), HtmlViewResult::Refused);
        EXPECT_EQ(shownFile(), "Start.html");
    }
    // A refused address leaves no trace in the history.
    EXPECT_EQ(HtmlViewHistory(control.Window()).size(), 1u);
    // A link of the page gets a message and leaves the page.
    HtmlViewClickLink(control.Window(), "http://www.example.com/");
    // Exactly one message also shows that the twelve refused Navigate calls above were silent:
    // they report by their result, a clicked link by a message.
    ASSERT_EQ(HeadlessMessages().shown().size(), 1u);
    EXPECT_NE(HeadlessMessages().shown()[0].plain.find("http://www.example.com/"), std::string::npos);
    EXPECT_EQ(shownFile(), "Start.html");
    // A page that was replaced by a link leading out is not shown again.
    ASSERT_EQ(control.Navigate("sub/b.html"), HtmlViewResult::Ok);
    // The history entry was valid when it was made, so the file has to be checked again on the way
    // back. The failed step keeps b.html on show.
    fs::remove(pages / "Start.html");
    fs::create_symlink(root / "aussen.html", pages / "Start.html");
    EXPECT_EQ(control.GoBack(), HtmlViewResult::Refused);
    EXPECT_EQ(shownFile(), "b.html");
}

TEST_F(HtmlBrowser, CommandLinksGoToTheCallbackOnlyFromPagesOfTheFolder)
{
    create();
    ASSERT_EQ(control.Navigate("Start.html"), HtmlViewResult::Ok);
    // The scheme matches in any case, and the callback gets the address as it was written.
    HtmlViewClickLink(control.Window(), "QVX://KtSys:Info");
    EXPECT_EQ(commands, std::vector<std::string>{"QVX://KtSys:Info"});
    EXPECT_EQ(lastData, 77);
    EXPECT_EQ(shownFile(), "Start.html");
    EXPECT_EQ(HtmlViewHistory(control.Window()).size(), 1u);

    // A page whose file lies outside the folder runs nothing.
    HtmlPage foreign;
    foreign.html = "<a href=\"qvx://KtSys:DatenSichern\">x</a>";
    foreign.address = (root / "aussen.html").string();
    // Setting the pages directly goes past Navigate and its checks, so the click itself has to
    // look at where the page lies.
    HtmlViewSetPages(control.Window(), {foreign});
    HtmlViewClickLink(control.Window(), "qvx://KtSys:DatenSichern");
    // Still only the one command from Start.html.
    EXPECT_EQ(commands.size(), 1u);
}

TEST_F(HtmlBrowser, TheFilterFillsEveryPageAndTheViewGoesWithItsParent)
{
    // The filter's result replaces the page text; putting the file name in front shows which path
    // it was given.
    control.SetPageFilter([](const std::string& path, std::string html) {
        return fs::path(path).filename().string() + ":" + html;
    });
    control.SetHasToolBar(false);
    create();
    EXPECT_FALSE(HtmlViewHasToolBar(control.Window()));
    EXPECT_EQ(HtmlViewCtrlId(control.Window()), 1000);
    ASSERT_EQ(control.Navigate("sub/b.html"), HtmlViewResult::Ok);
    // rfind with position 0 tests for a prefix: the name from the filter, then the file's own
    // text.
    EXPECT_EQ(HtmlViewPages(control.Window()).front().html.rfind("b.html:<p>B", 0), 0u);
    // Destroying the parent takes the view along, and the control has to notice: its window
    // becomes null and calls answer NotCreated again.
    DestroyWindow(top);
    EXPECT_EQ(control.Window(), nullptr);
    EXPECT_EQ(control.Navigate("Start.html"), HtmlViewResult::NotCreated);
}

}  // namespace
