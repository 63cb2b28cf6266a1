/*
 * Builds the Qt widgets for an HTML view and keeps the two in step; the state itself lives behind
 * the HWND. A browser view gets one page under a tool strip and is redrawn by a change callback,
 * while another view gets pages filled once, in tabs unless there is exactly one. Link clicks,
 * option boxes, strip buttons and tab changes go back to the view through the HtmlView functions.
 * The PNG export builds the same widget off screen and grabs it.
 */
#include "qtui/html_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "host/html_view.h"
#include "qtui/qt_text_p.h"

namespace qvx {
namespace {

// A browser that hands every link to the view instead of following it. The
// address is taken as written in the page: "qvx://KtSys:DatenSichern" is no
// valid URL for QUrl (its "port" is a word), so the anchor text is read.
//
// The click reaches the view from the event loop, after the browser's own
// event ended: a link may close the application that shows the view (the
// navigator's backup asks to close every module), taking this widget with it.
void clickLater(HWND view, const QString& href)
{
    // The context object is qApp and not the browser, so the call still runs when the browser is
    // gone by then. The address is copied into the lambda for the same reason.
    QTimer::singleShot(0, qApp, [view, address = href.toStdString()] { HtmlViewClickLink(view, address); });
}

// A link arrives by two routes, the mouse release and the anchorClicked signal; clicking_ keeps
// one click from being delivered by both.
class PageBrowser : public QTextBrowser {
public:
    PageBrowser(HWND view, QWidget* parent) : QTextBrowser(parent), view_(view)
    {
        // With this off the browser stays on its page but still emits anchorClicked.
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setTextInteractionFlags(Qt::TextBrowserInteraction);
        // Links chosen with the keyboard arrive here; the cursor holds them.
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl&) {
            const QString href = textCursor().charFormat().anchorHref();
            // The base class emits anchorClicked inside its mouse release handler. That click is
            // posted by mouseReleaseEvent, so here it is dropped.
            if (!href.isEmpty() && !clicking_) clickLater(view_, href);
        });
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The anchor is looked up before the base class handles the release, while the page is
        // still as the user clicked it.
        const QString href = anchorAt(event->position().toPoint());
        clicking_ = true;
        QTextBrowser::mouseReleaseEvent(event);
        clicking_ = false;
        if (event->button() == Qt::LeftButton && !href.isEmpty()) clickLater(view_, href);
    }

private:
    HWND view_;
    bool clicking_ = false;
};

// Fills the page once and registers no change callback. The index goes into the object names and
// tells the view which page's option was toggled.
QWidget* pageWidget(HWND view, int index, const HtmlPage& page, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* browser = new PageBrowser(view, box);
    browser->setObjectName(QStringLiteral("page%1").arg(index));
    if (!page.baseFolder.empty()) browser->setSearchPaths({qs(page.baseFolder)});
    browser->setHtml(qs(page.html));
    layout->addWidget(browser);
    if (!page.optionText.empty()) {
        auto* option = new QCheckBox(qs(page.optionText), box);
        option->setObjectName(QStringLiteral("option%1").arg(index));
        // Set before the connection below, so the initial state is not reported to the view as a
        // user's change.
        option->setChecked(page.option);
        QObject::connect(option, &QCheckBox::toggled, box,
                         [view, index](bool on) { HtmlViewSetOption(view, index, on); });
        layout->addWidget(option);
    }
    return box;
}

// The tool strip's buttons: command, tooltip, status text, button text, icon.
struct StripButton {
    const char* name;
    const char* tip;
    const char* status;
    const char* text;
    QStyle::StandardPixmap icon;
    HtmlViewResult (*run)(HWND);
};

// The order matters: update() in browserWidget addresses the actions by position, 0 for back, 1
// for forward and 2 for stop. The fourth, refresh, stays enabled throughout.
constexpr StripButton kStrip[] = {
    {"zurueck", "Zurück", "Geht einen Schritt zurück.", "Zurück", QStyle::SP_ArrowBack, HtmlViewGoBack},
    {"vorwaerts", "Vorwärts", "Geht einen Schritt vorwärts.", "Vorwärts", QStyle::SP_ArrowForward,
     HtmlViewGoForward},
    {"stop", "Stop", "Stopt das Öffnen einer Datei.", "Abbrechen", QStyle::SP_BrowserStop, HtmlViewStop},
    {"aktualisieren", "Aktualisieren", "Aktualisiert den Inhalt der aktuellen Seite.", "Aktualisieren",
     QStyle::SP_BrowserReload, HtmlViewRefresh},
};

// The browser's face: the tool strip (busy indication first, then Back,
// Forward, Stop and Refresh) above the page; it follows the view's changes.
QWidget* browserWidget(HWND view, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* strip = new QToolBar(box);
    strip->setObjectName(QStringLiteral("werkzeugleiste"));
    strip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* busy = new QProgressBar(strip);
    busy->setObjectName(QStringLiteral("laden"));
    // An empty range makes QProgressBar show a running indication without a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(24, 12);
    busy->setVisible(false);
    strip->addWidget(busy);
    std::vector<QAction*> actions;
    for (const StripButton& button : kStrip) {
        QAction* action = strip->addAction(box->style()->standardIcon(button.icon), QString::fromUtf8(button.text));
        action->setObjectName(QString::fromUtf8(button.name));
        action->setToolTip(QString::fromUtf8(button.tip));
        action->setStatusTip(QString::fromUtf8(button.status));
        QObject::connect(action, &QAction::triggered, box, [view, run = button.run] { run(view); });
        actions.push_back(action);
    }
    strip->setVisible(HtmlViewHasToolBar(view));
    layout->addWidget(strip);
    auto* browser = new PageBrowser(view, box);
    browser->setObjectName(QStringLiteral("page0"));
    layout->addWidget(browser);

    // The callback below holds plain pointers to children of box. They live as long as box does,
    // so this one guard covers them all.
    QPointer<QWidget> guard(box);
    auto update = [view, guard, browser, busy, actions] {
        if (!guard) return;
        const std::vector<HtmlPage>& pages = HtmlViewPages(view);
        if (!pages.empty()) {
            // A negative current page is taken as the first page.
            const HtmlPage& page = pages[static_cast<std::size_t>(std::max(0, HtmlViewCurrentPage(view)))];
            // The folder must be set before setHtml, which looks up the images.
            browser->setSearchPaths(page.baseFolder.empty() ? QStringList() : QStringList{qs(page.baseFolder)});
            // The page is set again only when its address or text changed; otherwise a mere busy
            // notification would throw the reader back to the top. The zero character separates
            // the parts, so "a" with "bc" differs from "ab" with "c".
            if (browser->property("shown").toString() != qs(page.address) + QChar(0) + qs(page.html)) {
                browser->setHtml(qs(page.html));
                browser->setProperty("shown", qs(page.address) + QChar(0) + qs(page.html));
            }
        }
        busy->setVisible(HtmlViewBusy(view));
        actions[0]->setEnabled(HtmlViewCanGoBack(view));
        actions[1]->setEnabled(HtmlViewCanGoForward(view));
        actions[2]->setEnabled(HtmlViewBusy(view));
    };
    // Shows the present state once, since the callback only reports later changes.
    update();
    const int listener = HtmlViewAddChangedProc(view, update);
    QObject::connect(box, &QObject::destroyed, [view, listener] { HtmlViewRemoveChangedProc(view, listener); });
    return box;
}

}  // namespace

// A view that is no browser and has no pages yields an empty tab widget, not null.
QWidget* CreateHtmlViewWidget(HWND view, QWidget* parent)
{
    if (!IsHtmlView(view)) return nullptr;
    if (HtmlViewIsBrowser(view)) return browserWidget(view, parent);
    const std::vector<HtmlPage>& pages = HtmlViewPages(view);
    if (pages.size() == 1) return pageWidget(view, 0, pages.front(), parent);
    auto* tabs = new QTabWidget(parent);
    for (std::size_t i = 0; i < pages.size(); ++i)
        tabs->addTab(pageWidget(view, static_cast<int>(i), pages[i], tabs), qs(pages[i].caption));
    // Connected only after the tabs are in place: adding the first tab already emits
    // currentChanged with 0, which would overwrite the view's current page.
    tabs->setCurrentIndex(HtmlViewCurrentPage(view));
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs,
                     [view](int index) { HtmlViewSetCurrentPage(view, index); });
    return tabs;
}

bool RenderHtmlViewToPng(HWND view, const std::string& file, int width, int height, std::string* error)
{
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (!QApplication::instance()) return fail("keine QApplication");
    // Without a parent the widget belongs to this function. Its destruction also removes the
    // change callback of a browser view.
    std::unique_ptr<QWidget> widget(CreateHtmlViewWidget(view));
    if (!widget) return fail("keine HTML-Ansicht");
    widget->resize(width, height);
    // Must be set before show(), which then does the layout without a window appearing.
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->show();
    // Lets pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    const QPixmap picture = widget->grab();
    widget->hide();
    if (picture.isNull()) return fail("die Ansicht lässt sich nicht zeichnen");
    if (!picture.save(QString::fromStdString(file), "PNG")) return fail("die Datei lässt sich nicht schreiben");
    return true;
}

}  // namespace qvx
