// The Qt face of the HTML view: links go to the view's callback as written
// in the page (also those QUrl cannot parse), after the click's own event;
// a callback that closes the view leaves nothing dangling; tabs and the
// option box follow the model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>

#include <filesystem>
#include <fstream>

#include <memory>
#include <string>
#include <vector>

#include "host/html_view.h"
#include "qtui/html_view.h"
#include "testing/qt_app.h"
#include "win/window.h"

using namespace qvx;

namespace {

// Fields other than caption and html keep their defaults, so a test that wants an option box sets
// optionText and option on the result afterwards.
HtmlPage page(const char* caption, const char* html)
{
    HtmlPage p;
    p.caption = caption;
    p.html = html;
    return p;
}

// Clicks the first occurrence of the text in the browser.
void clickText(QTextBrowser* browser, const QString& text)
{
    // find() searches forward from the cursor, so without this jump a second call on the same page
    // would miss text that lies before the last match.
    browser->moveCursor(QTextCursor::Start);
    // A failed ASSERT leaves only this helper; the calling test runs on without a click having
    // been sent.
    ASSERT_TRUE(browser->find(text));
    // After find() the cursor stands at the end of the match, so its rectangle marks the right
    // edge of the last letter. Four pixels to the left lies inside that letter and therefore
    // inside the link. The result is in viewport coordinates, which is why the events go to the
    // viewport and not to the browser.
    const QPoint at = browser->cursorRect(browser->textCursor()).center() - QPoint(4, 0);
    const QPointF local(at);
    const QPointF global(browser->viewport()->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent runs the handlers before it returns, while anything they queue waits for the next
    // processEvents(). The tests rely on that difference.
    QApplication::sendEvent(browser->viewport(), &press);
    QApplication::sendEvent(browser->viewport(), &release);
}

class HtmlViewFace : public ::testing::Test {
protected:
    // The widget goes before the windows it was made on. Both steps tolerate a test that has
    // already closed the widget or the window.
    void TearDown() override
    {
        widget_.reset();
        if (IsWindow(top_)) DestroyWindow(top_);
    }
    // Builds model first, then face: the pages are set before the widget is created. The fixture
    // owns the widget; the caller gets the view's handle to query the model.
    HWND make(std::vector<HtmlPage> pages, HtmlLinkProc onLink)
    {
        HWND view = HtmlViewCreate(top_, std::move(onLink));
        HtmlViewSetPages(view, std::move(pages));
        widget_.reset(CreateHtmlViewWidget(view));
        widget_->resize(500, 300);
        // Qt treats the widget as shown and lays it out, which clickText needs for its
        // coordinates, yet no window appears on the screen.
        widget_->setAttribute(Qt::WA_DontShowOnScreen);
        widget_->show();
        QCoreApplication::processEvents();
        return view;
    }
    // Finds a page's browser by object name, such as "page0" for index 0; the result is null if
    // there is none.
    QTextBrowser* browser(int index) const
    {
        return widget_->findChild<QTextBrowser*>(QStringLiteral("page%1").arg(index));
    }

    HWND top_ = CreateWindowHandle(nullptr);
    std::unique_ptr<QWidget> widget_;
};

TEST_F(HtmlViewFace, AClickHandsTheAddressAsWrittenAfterTheEvent)
{
    std::vector<std::string> clicked;
    // The first address has letters after the colon, where a URL expects a port number; the second
    // is a plain relative name. Both must arrive unchanged.
    make({page("", "<p><a href=\"qvx://KtSys:DatenSichern/\">Sichern</a> und <a href=\"abf.htm\">Auftrag</a></p>")},
         [&](const std::string& a) { clicked.push_back(a); });
    clickText(browser(0), "Sichern");
    EXPECT_TRUE(clicked.empty());  // not inside the browser's own event
    QCoreApplication::processEvents();
    clickText(browser(0), "Auftrag");
    QCoreApplication::processEvents();
    // Comparing the whole list checks order, the trailing slash and that each click reported just
    // once.
    EXPECT_EQ(clicked, (std::vector<std::string>{"qvx://KtSys:DatenSichern/", "abf.htm"}));
    // Nothing was followed: the page is still the same.
    EXPECT_TRUE(browser(0)->toPlainText().contains(QStringLiteral("Sichern und Auftrag")));
}

TEST_F(HtmlViewFace, ALinkThatClosesTheViewLeavesNothingDangling)
{
    // Declared ahead of the call because the callback captures it by reference and reads it only
    // at the click, when make() has already assigned the handle.
    HWND view = nullptr;
    view = make({page("", "<a href=\"qvx://KtSys:DatenSichern\">Sichern</a>")}, [&](const std::string&) {
        widget_.reset();
        DestroyWindow(view);
    });
    clickText(browser(0), "Sichern");
    QCoreApplication::processEvents();
    EXPECT_FALSE(widget_);
    EXPECT_FALSE(IsHtmlView(view));
}

TEST_F(HtmlViewFace, TabsAndTheOptionFollowTheModel)
{
    HtmlPage first = page("Eins", "<p>erste Seite</p>");
    HtmlPage info = page("Info", "<p>zweite Seite</p>");
    info.optionText = "Hilfe immer mitstarten";
    info.option = true;
    HWND view = make({first, info}, {});
    // With two pages the top widget itself is the tab control, so a cast is enough and no child
    // search is needed.
    auto* tabs = qobject_cast<QTabWidget*>(widget_.get());
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Info"));
    tabs->setCurrentIndex(1);
    EXPECT_EQ(HtmlViewCurrentPage(view), 1);
    auto* option = widget_->findChild<QCheckBox*>(QStringLiteral("option1"));
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->isChecked());
    // From here the change runs the other way: unticking the box must write false into the model's
    // page 1.
    option->setChecked(false);
    EXPECT_FALSE(HtmlViewPages(view)[1].option);
    // The first page has no optionText, so it gets no box at all.
    EXPECT_EQ(widget_->findChild<QCheckBox*>(QStringLiteral("option0")), nullptr);
}

// The browser's face: the tool strip with its German texts follows the
// history, a page link loads the page, and without the strip the page
// fills the view.
TEST_F(HtmlViewFace, TheBrowsersToolStripFollowsTheHistory)
{
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    const std::filesystem::path folder = std::filesystem::path(tmp ? tmp : "/tmp") / "htmlface";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the page is complete on disk
    // before Navigate reads it.
    std::ofstream(folder / "Start.html") << "<h2>Willkommen</h2><p><a href=\"zwei.html\">Weiter</a> zur zweiten Seite"
                                            " oder <a href=\"qvx://KtSys:Info\">Info</a>.</p>";
    std::ofstream(folder / "zwei.html") << "<h2>Zweite Seite</h2>";
    HtmlView control;
    control.SetPageFolder(folder.string());
    std::vector<std::string> commands;
    ASSERT_EQ(control.CreateFromWnd(top_, 1000, top_, [&](const std::string& a, std::intptr_t) { commands.push_back(a); },
                                    0),
              HtmlViewResult::Ok);
    ASSERT_EQ(control.Navigate("Start.html"), HtmlViewResult::Ok);
    widget_.reset(CreateHtmlViewWidget(control.Window()));
    widget_->resize(500, 300);
    widget_->setAttribute(Qt::WA_DontShowOnScreen);
    widget_->show();
    QCoreApplication::processEvents();
    auto* strip = widget_->findChild<QToolBar*>(QStringLiteral("werkzeugleiste"));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    auto* back = widget_->findChild<QAction*>(QStringLiteral("zurueck"));
    auto* forward = widget_->findChild<QAction*>(QStringLiteral("vorwaerts"));
    auto* refresh = widget_->findChild<QAction*>(QStringLiteral("aktualisieren"));
    ASSERT_TRUE(back && forward && refresh);
    EXPECT_EQ(back->text(), QStringLiteral("Zurück"));
    EXPECT_EQ(widget_->findChild<QAction*>(QStringLiteral("stop"))->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(refresh->statusTip(), QStringLiteral("Aktualisiert den Inhalt der aktuellen Seite."));
    // Only one page has been visited, so there is nothing to go back to.
    EXPECT_FALSE(back->isEnabled());

    clickText(browser(0), "Weiter");
    QCoreApplication::processEvents();
    EXPECT_TRUE(browser(0)->toPlainText().contains(QStringLiteral("Zweite Seite")));
    EXPECT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_TRUE(browser(0)->toPlainText().contains(QStringLiteral("Willkommen")));
    EXPECT_TRUE(forward->isEnabled());
    clickText(browser(0), "Info");
    QCoreApplication::processEvents();
    // The click on "Weiter" must not show up here: a page link is loaded by the view itself, and
    // only the command address reaches the callback.
    EXPECT_EQ(commands, std::vector<std::string>{"qvx://KtSys:Info"});

    const std::string picture = (folder / "browser.png").string();
    std::string why;
    EXPECT_TRUE(RenderHtmlViewToPng(control.Window(), picture, 500, 200, &why)) << why;

    HtmlView bare;
    bare.SetHasToolBar(false);
    bare.SetPageFolder(folder.string());
    ASSERT_EQ(bare.CreateFromWnd(top_, 3040, top_, {}, 0), HtmlViewResult::Ok);
    std::unique_ptr<QWidget> plain(CreateHtmlViewWidget(bare.Window()));
    // The strip exists but is hidden. isHidden() is the telling check because this widget was
    // never shown, so isVisible() would be false for its children in any case.
    EXPECT_TRUE(plain->findChild<QToolBar*>()->isHidden());
}

TEST(HtmlEscape, WritesMarkupAsText)
{
    // The ampersand of an entity must not be escaped again: "<" gives "&lt;", not "&amp;lt;".
    // Umlauts pass through unchanged.
    EXPECT_EQ(HtmlEscape("<b>Müller & Söhne</b> \"GmbH\""), "&lt;b&gt;Müller &amp; Söhne&lt;/b&gt; &quot;GmbH&quot;");
}

}  // namespace
