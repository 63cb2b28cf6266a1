#pragma once
// A window that shows HTML pages: one page, or a sheet of pages with a tab
// each. It stands where the suite embedded a browser control; the module
// gives the pages' content as text and the view never follows a link by
// itself: every link the user clicks goes to the owner's link callback,
// which decides what happens (the view keeps no history and loads nothing).
//
// The view has no screen of its own: the Qt face (qtui/html_view.h) draws it
// when the host shows it as a module's main view, and tests click links
// through HtmlViewClickLink as the face does. Content is shown as HTML, so
// whoever builds it escapes outside text (HtmlEscape).
//
// The class HtmlView below makes the same window a small browser of the
// program's page folder: it loads page files, keeps a history and shows a
// tool strip; it still never loads anything from outside that folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"
#include "win/window.h"

namespace qvx {

// One page of the view.
struct HtmlPage {
    std::string caption;     // the tab's text (not shown for a single page)
    std::string html;        // the page's content
    std::string baseFolder;  // where the page's relative images lie; may be empty
    // An option shown below the page as a check box when the text is not
    // empty (the navigator's "show the help as well").
    std::string optionText;
    bool option = false;
    // The file the page was loaded from (full path); empty for a page the
    // owner built itself. A page from a file outside the page folder may
    // not run program functions (see HtmlView).
    std::string address;
};

// Called with the address of every link the user clicks.
using HtmlLinkProc = std::function<void(const std::string& address)>;

// Creates the view below parent. Messages other than the view's own go to
// owner (menu set-up, commands of the module's main view); WM_DESTROY reaches
// owner before the view frees its pages.
HWND HtmlViewCreate(HWND parent, HtmlLinkProc onLink, WNDPROC owner = {});
bool IsHtmlView(HWND window);

// Replaces the pages; the first becomes the current one.
bool HtmlViewSetPages(HWND view, std::vector<HtmlPage> pages);
// The pages; empty for a window that is no view.
const std::vector<HtmlPage>& HtmlViewPages(HWND view);
// The page shown (its index), and choosing another; -1 / false for a window
// that is no view or an index outside the pages.
int HtmlViewCurrentPage(HWND view);
bool HtmlViewSetCurrentPage(HWND view, int index);
// The option of a page, as the user set it.
bool HtmlViewSetOption(HWND view, int index, bool on);

// A click on a link of the view: hands the address to the link callback.
// False for a window that is no view.
bool HtmlViewClickLink(HWND view, const std::string& address);

// The text with &, <, >, " and ' written as entities, for outside values
// put into a page.
std::string HtmlEscape(std::string_view text);

// ------------------------------------------------------------ the browser

enum class HtmlViewResult {
    Ok,
    NotCreated,       // the view window does not exist (yet)
    InvalidArgument,  // empty address, no parent
    Refused,          // an address outside the page folder, or no readable page file
};

// Called with a "qvx:" link (the whole address) and the owner's data.
using HtmlViewLinkCallback = std::function<void(const std::string& address, std::intptr_t appData)>;
// Fills a page file's text before it is shown (the page's marks); gets the
// file's full path and its text.
using HtmlPageFilter = std::function<std::string(const std::string& path, std::string html)>;

// The view as a browser of the page folder. A Navigate or a link of a page
// loads a page file (a path, relative to the page folder or to the page
// shown, or a "file:" address) only when it lies inside the page folder once
// links are resolved; every other address (another scheme, "..", a link
// leading out) is refused. "qvx:" links are never followed: they go to the
// link callback, from a page of the page folder or of the owner only.
class HtmlView {
public:
    HtmlView() = default;
    HtmlView(const HtmlView&) = delete;
    HtmlView& operator=(const HtmlView&) = delete;

    // Settings read when the view is built.
    void SetHasToolBar(bool show) { hasToolBar_ = show; }
    bool HasToolBar() const { return hasToolBar_; }
    // The folder whose pages the view shows; without one CreateFromWnd takes
    // the application's page folder (GetPagePath of the main window).
    void SetPageFolder(std::string folder) { pageFolder_ = std::move(folder); }
    void SetPageFilter(HtmlPageFilter filter) { filter_ = std::move(filter); }
    // Gets the messages of the view window besides its own (HtmlViewCreate).
    void SetOwnerProc(WNDPROC owner) { owner_ = std::move(owner); }

    // Builds the view window below parent; InvalidArgument without parent.
    HtmlViewResult CreateFromWnd(HWND parent, long ctrlId, HWND mainWindow, HtmlViewLinkCallback callback,
                                 std::intptr_t appData);
    // The view window (null before CreateFromWnd and after its parent went).
    HWND Window() const;

    HtmlViewResult Navigate(std::string_view address);
    HtmlViewResult GoBack();
    HtmlViewResult GoForward();
    // The first page this view showed.
    HtmlViewResult GoHome();
    // Loads the page shown again from its file (the level is not used: a
    // page file has nothing cached).
    HtmlViewResult Refresh2(int level = 0);
    HtmlViewResult Stop();
    // True while a page loads.
    bool Busy() const;

private:
    HWND window_ = nullptr;
    std::shared_ptr<bool> alive_;  // false once the window is gone
    bool hasToolBar_ = true;
    std::string pageFolder_;
    HtmlPageFilter filter_;
    WNDPROC owner_;
};

// The same operations on the view window, for its face (tool strip).
bool HtmlViewIsBrowser(HWND view);
bool HtmlViewHasToolBar(HWND view);
long HtmlViewCtrlId(HWND view);
HtmlViewResult HtmlViewNavigate(HWND view, std::string_view address);
HtmlViewResult HtmlViewGoBack(HWND view);
HtmlViewResult HtmlViewGoForward(HWND view);
HtmlViewResult HtmlViewGoHome(HWND view);
HtmlViewResult HtmlViewRefresh(HWND view);
HtmlViewResult HtmlViewStop(HWND view);
bool HtmlViewBusy(HWND view);
bool HtmlViewCanGoBack(HWND view);
bool HtmlViewCanGoForward(HWND view);
// The history: the page files in order and the place of the page shown.
std::vector<std::string> HtmlViewHistory(HWND view, int* current = nullptr);
// Called after the view's page or state changed (the faces that show the
// view); the number given back removes it again.
int HtmlViewAddChangedProc(HWND view, std::function<void()> changed);
void HtmlViewRemoveChangedProc(HWND view, int number);

}  // namespace qvx
