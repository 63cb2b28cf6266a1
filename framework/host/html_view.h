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
#include <functional>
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

}  // namespace qvx
