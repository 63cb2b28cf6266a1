/*
 * Keeps the state of HTML views: a window property holds the pages, the link handler and, for
 * browsers, a page folder with its history. The free functions look that state up from the window
 * handle on each call and report failure when it is gone. A browser address passes through
 * navigate, which hands commands to the callback and resolves others to files inside the folder.
 * History moves through showEntry, which repeats the file check. Listeners, filters and callbacks
 * run in the middle of these steps and may change the view, so the state is looked up again after
 * a page has loaded.
 */
#include "host/html_view.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>

#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/wux.h"

namespace qvx {
namespace {

constexpr char kProperty[] = "HtmlView";

// What a view made by HtmlView::CreateFromWnd holds beyond its page.
struct Browser {
    // Left empty when no folder is known; insideFolder then rejects every file.
    std::filesystem::path folder;  // the page folder, canonical
    long ctrlId = 0;
    bool toolBar = true;
    HtmlViewLinkCallback callback;
    std::intptr_t appData = 0;
    HtmlPageFilter filter;
    std::vector<std::string> history;  // page files, canonical
    // Index into history, -1 until the first page has loaded.
    int current = -1;
    bool busy = false;
    // Outlives the Browser through the copy held by the HtmlView object. The destructor sets the
    // flag to false, which tells that object its window handle is stale.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // shared with the HtmlView object
    ~Browser() { *alive = false; }
};

struct View {
    HtmlLinkProc onLink;
    WNDPROC owner;
    std::vector<HtmlPage> pages;
    int current = 0;
    std::unique_ptr<Browser> browser;
    std::vector<std::pair<int, std::function<void()>>> changed;
    int lastListener = 0;
};

// Null for a dead window as well as for one without the property, so callers need just one check.
View* viewOf(HWND window) { return IsWindow(window) ? static_cast<View*>(GetProp(window, kProperty)) : nullptr; }

}  // namespace

HWND HtmlViewCreate(HWND parent, HtmlLinkProc onLink, WNDPROC owner)
{
    HWND window = CreateWindowHandle(parent);
    if (!window) return nullptr;
    auto view = std::make_unique<View>();
    view->onLink = std::move(onLink);
    view->owner = std::move(owner);
    // The window property takes over ownership here; the window procedure deletes the view on
    // WM_DESTROY.
    SetProp(window, kProperty, view.release());
    SetWindowProc(window, [](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        View* v = viewOf(h);
        if (!v) return 0;
        // The owner's handler may destroy nothing of ours: the view goes last.
        WNDPROC owner = v->owner;
        LRESULT result = owner ? owner(h, msg, w, l) : 0;
        if (msg == WM_DESTROY) delete static_cast<View*>(RemoveProp(h, kProperty));
        return result;
    });
    return window;
}

bool IsHtmlView(HWND window) { return viewOf(window) != nullptr; }

bool HtmlViewSetPages(HWND view, std::vector<HtmlPage> pages)
{
    View* v = viewOf(view);
    if (!v) return false;
    v->pages = std::move(pages);
    // The index goes back to 0 even for an empty list, so code that reads the current page has to
    // test for an empty list first.
    v->current = 0;
    return true;
}

const std::vector<HtmlPage>& HtmlViewPages(HWND view)
{
    // Static, because the function returns a reference that must stay valid after the call.
    static const std::vector<HtmlPage> kNone;
    View* v = viewOf(view);
    return v ? v->pages : kNone;
}

int HtmlViewCurrentPage(HWND view)
{
    View* v = viewOf(view);
    return v ? v->current : -1;
}

bool HtmlViewSetCurrentPage(HWND view, int index)
{
    View* v = viewOf(view);
    if (!v || index < 0 || index >= static_cast<int>(v->pages.size())) return false;
    v->current = index;
    return true;
}

bool HtmlViewSetOption(HWND view, int index, bool on)
{
    View* v = viewOf(view);
    if (!v || index < 0 || index >= static_cast<int>(v->pages.size())) return false;
    v->pages[static_cast<std::size_t>(index)].option = on;
    return true;
}

namespace {

Browser* browserOf(HWND view)
{
    View* v = viewOf(view);
    return v ? v->browser.get() : nullptr;
}

void notify(HWND view)
{
    View* v = viewOf(view);
    if (!v) return;
    // A copy: a listener may add or remove listeners.
    const auto listeners = v->changed;
    for (const auto& [number, changed] : listeners)
        if (changed) changed();
}

bool isCommandLink(std::string_view address) { return startsWithNoCase(address, "qvx:"); }

// The scheme of an address ("http" of "http://…"); empty for a path.
std::string_view schemeOf(std::string_view address)
{
    std::size_t i = 0;
    while (i < address.size() && (std::isalnum(static_cast<unsigned char>(address[i])) || address[i] == '+' ||
                                  address[i] == '-' || address[i] == '.'))
        ++i;
    return i > 0 && i < address.size() && address[i] == ':' && std::isalpha(static_cast<unsigned char>(address[0]))
               ? address.substr(0, i)
               : std::string_view();
}

// Whether the file lies inside the folder once links are resolved.
bool insideFolder(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, ec);
    if (ec || folder.empty()) return false;
    const auto [end, at] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
    return end == folder.end() && at != real.end();
}

// The page file an address names, canonical; nothing when it is no page
// file of the folder. Relative addresses start at base.
std::optional<std::filesystem::path> pageFile(const Browser& b, std::string_view address,
                                              const std::filesystem::path& base)
{
    // Query and fragment are cut off before the file lookup: "sub/a.html#top" becomes
    // "sub/a.html".
    std::string text(address.substr(0, address.find_first_of("#?")));
    const std::string_view scheme = schemeOf(text);
    if (!scheme.empty()) {
        if (compareNoCase(scheme, "file") != 0) return std::nullopt;
        text.erase(0, 5);
        // "file:///x", "file://localhost/x" and "file:/x" name the path /x.
        if (text.rfind("//", 0) == 0) {
            const std::size_t slash = text.find('/', 2);
            const std::string host = text.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
            if (!host.empty() && compareNoCase(host, "localhost") != 0) return std::nullopt;
            text = slash == std::string::npos ? std::string() : text.substr(slash);
        }
    }
    if (text.empty()) return std::nullopt;
    std::filesystem::path file(text);
    if (file.is_relative()) file = base / file;
    std::error_code ec;
    // The folder check resolves links and ".." parts first, so a relative address cannot climb out
    // of the folder.
    if (!insideFolder(b.folder, file) || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return std::filesystem::weakly_canonical(file, ec);
}

// Shows the page file as the view's page.
bool showFile(HWND view, Browser& b, const std::filesystem::path& file)
{
    // Listeners are told before the file is read, so they can show the busy state; the flag is off
    // again before the next notification.
    b.busy = true;
    notify(view);
    std::optional<std::string> html = ReadWholeFile(file.string());
    b.busy = false;
    View* v = viewOf(view);
    // The first notification may have destroyed the view, hence the new lookup. If reading failed,
    // the old page stays in place.
    if (!html || !v) {
        notify(view);
        return false;
    }
    HtmlPage page;
    page.address = file.string();
    page.baseFolder = file.parent_path().string();
    // The filter runs on each load, so going back or refreshing passes the file through it again.
    // The address stored is the file's path, which pageTrusted checks later.
    page.html = b.filter ? b.filter(page.address, std::move(*html)) : std::move(*html);
    v->pages = {std::move(page)};
    v->current = 0;
    notify(view);
    return true;
}

HtmlViewResult navigate(HWND view, std::string_view address, const std::filesystem::path& base)
{
    Browser* b = browserOf(view);
    if (!b) return HtmlViewResult::NotCreated;
    if (address.empty()) return HtmlViewResult::InvalidArgument;
    if (isCommandLink(address)) {
        // Copied because the callback may destroy the view that holds it; nothing of the Browser
        // is touched after the call. Commands do not enter the history.
        HtmlViewLinkCallback callback = b->callback;
        if (callback) callback(std::string(address), b->appData);
        return HtmlViewResult::Ok;
    }
    const auto file = pageFile(*b, address, base);
    if (!file || !showFile(view, *b, *file)) return HtmlViewResult::Refused;
    // The filter or a listener may have destroyed the view during loading. The page was shown, so
    // the result is still Ok.
    b = browserOf(view);
    if (!b) return HtmlViewResult::Ok;
    // Drops the entries ahead of the current one. With four entries and current 1, two remain, the
    // new page becomes the third and current is 2. On the first load current is -1, so the list is
    // cut to nothing and the page lands at index 0.
    b->history.resize(static_cast<std::size_t>(b->current + 1));
    b->history.push_back(file->string());
    b->current = static_cast<int>(b->history.size()) - 1;
    // showFile has already notified, but before the history changed; listeners that ask for back
    // and forward need this second call.
    notify(view);
    return HtmlViewResult::Ok;
}

// Shows the history's entry at the place given (again checked: the file
// may have gone or been replaced by a link leading out).
HtmlViewResult showEntry(HWND view, int place)
{
    Browser* b = browserOf(view);
    if (!b) return HtmlViewResult::NotCreated;
    // Stops going back from the first entry, going forward from the last, and refreshing while
    // current is still -1.
    if (place < 0 || place >= static_cast<int>(b->history.size())) return HtmlViewResult::Refused;
    const auto file = pageFile(*b, b->history[static_cast<std::size_t>(place)], b->folder);
    if (!file || !showFile(view, *b, *file)) return HtmlViewResult::Refused;
    // The position moves only after the page has loaded, so a refused move leaves it where it was.
    if ((b = browserOf(view))) b->current = place;
    notify(view);
    return HtmlViewResult::Ok;
}

// Whether the page shown may run program functions: the owner's own page,
// or a file of the page folder.
bool pageTrusted(HWND view)
{
    View* v = viewOf(view);
    if (!v || v->pages.empty()) return false;
    const HtmlPage& page = v->pages[static_cast<std::size_t>(v->current)];
    if (page.address.empty()) return true;
    Browser* b = v->browser.get();
    // Links are resolved anew at the moment of the click, so a page file since replaced by a link
    // leading out loses its right to run commands.
    return b && insideFolder(b->folder, page.address);
}

// A link of a browser's page: commands from trusted pages go to the
// callback, other addresses load a page file or are refused with a message.
void browserLink(HWND view, const std::string& address)
{
    View* v = viewOf(view);
    if (isCommandLink(address)) {
        if (!pageTrusted(view)) {
            LogMsg(-1, "HTML-Ansicht: Befehl %s einer fremden Seite abgewiesen", address.c_str());
            return;
        }
        navigate(view, address, {});
        return;
    }
    // A bare fragment points into the page already shown, so nothing is loaded.
    if (address.empty() || address[0] == '#') return;
    const HtmlPage& page = v->pages.empty() ? HtmlPage() : v->pages[static_cast<std::size_t>(v->current)];
    // Relative links start at the folder of the page's own file: "b.html" in sub/a.html means
    // sub/b.html. Pages without an address start at the page folder.
    const std::filesystem::path base = page.address.empty() ? v->browser->folder
                                                            : std::filesystem::path(page.address).parent_path();
    if (navigate(view, address, base) == HtmlViewResult::Refused)
        DLLMsgBox(nullptr, MB_OK | MB_ICONINFORMATION, view,
                  "Der Verweis \"%s\" kann nicht geöffnet werden:\nnur die Seiten des Programms und seine "
                  "Programmfunktionen (qvx://Modul:Befehl) sind erlaubt.",
                  address.c_str());
}

}  // namespace

bool HtmlViewClickLink(HWND view, const std::string& address)
{
    View* v = viewOf(view);
    if (!v) return false;
    if (v->browser) {
        browserLink(view, address);
        return true;
    }
    // A copy: the callback may replace the view's pages or the view itself.
    HtmlLinkProc onLink = v->onLink;
    if (onLink) onLink(address);
    return true;
}

std::string HtmlEscape(std::string_view text)
{
    // The copy supplies the terminating null that a string_view need not have. A null byte within
    // the text ends it early, as only the pointer is passed on.
    const std::string plain(text);
    StringPtr escaped(MakeXMLCompatible(plain.c_str()));
    return escaped ? std::string(escaped.get()) : std::string();
}

// ------------------------------------------------------------ the browser

HtmlViewResult HtmlView::CreateFromWnd(HWND parent, long ctrlId, HWND mainWindow, HtmlViewLinkCallback callback,
                                       std::intptr_t appData)
{
    if (!parent || !IsWindow(parent)) return HtmlViewResult::InvalidArgument;
    // A folder set on the object takes precedence; the main window is asked only when there is
    // none.
    std::string folder = pageFolder_;
    if (folder.empty()) {
        char path[1024] = "";
        if (GetPagePath(mainWindow, path, sizeof path)) folder = path;
    }
    HWND window = HtmlViewCreate(parent, {}, owner_);
    if (!window) return HtmlViewResult::NotCreated;
    auto b = std::make_unique<Browser>();
    std::error_code ec;
    // Without a page folder every page is refused.
    if (!folder.empty()) b->folder = std::filesystem::weakly_canonical(folder, ec);
    // A path that cannot be resolved counts as no folder, so page files are refused instead of
    // being checked against a doubtful path.
    if (ec) b->folder.clear();
    b->ctrlId = ctrlId;
    b->toolBar = hasToolBar_;
    b->callback = std::move(callback);
    b->appData = appData;
    b->filter = filter_;
    // Has to be taken before b is moved into the view, as b is empty afterwards.
    alive_ = b->alive;
    viewOf(window)->browser = std::move(b);
    window_ = window;
    return HtmlViewResult::Ok;
}

HWND HtmlView::Window() const
{
    // The window goes with its parent; a stale handle is never used.
    return alive_ && *alive_ ? window_ : nullptr;
}

HtmlViewResult HtmlView::Navigate(std::string_view address)
{
    HWND view = Window();
    if (!view) return HtmlViewResult::NotCreated;
    return HtmlViewNavigate(view, address);
}

HtmlViewResult HtmlView::GoBack() { return Window() ? HtmlViewGoBack(Window()) : HtmlViewResult::NotCreated; }
HtmlViewResult HtmlView::GoForward() { return Window() ? HtmlViewGoForward(Window()) : HtmlViewResult::NotCreated; }
HtmlViewResult HtmlView::GoHome() { return Window() ? HtmlViewGoHome(Window()) : HtmlViewResult::NotCreated; }
// The argument has no effect: the current file is read from disk again in any case.
HtmlViewResult HtmlView::Refresh2(int) { return Window() ? HtmlViewRefresh(Window()) : HtmlViewResult::NotCreated; }
HtmlViewResult HtmlView::Stop() { return Window() ? HtmlViewStop(Window()) : HtmlViewResult::NotCreated; }
// Needs no check of its own, since a null handle has no browser and so counts as not busy.
bool HtmlView::Busy() const { return HtmlViewBusy(Window()); }

bool HtmlViewIsBrowser(HWND view) { return browserOf(view) != nullptr; }

bool HtmlViewHasToolBar(HWND view)
{
    Browser* b = browserOf(view);
    return b && b->toolBar;
}

long HtmlViewCtrlId(HWND view)
{
    Browser* b = browserOf(view);
    return b ? b->ctrlId : 0;
}

HtmlViewResult HtmlViewNavigate(HWND view, std::string_view address)
{
    Browser* b = browserOf(view);
    // Relative addresses start at the page folder here, whatever page is shown, unlike those of
    // clicked links.
    return b ? navigate(view, address, b->folder) : HtmlViewResult::NotCreated;
}

HtmlViewResult HtmlViewGoBack(HWND view)
{
    Browser* b = browserOf(view);
    return b ? showEntry(view, b->current - 1) : HtmlViewResult::NotCreated;
}

HtmlViewResult HtmlViewGoForward(HWND view)
{
    Browser* b = browserOf(view);
    return b ? showEntry(view, b->current + 1) : HtmlViewResult::NotCreated;
}

HtmlViewResult HtmlViewGoHome(HWND view)
{
    Browser* b = browserOf(view);
    if (!b) return HtmlViewResult::NotCreated;
    if (b->history.empty()) return HtmlViewResult::Refused;
    // Home is the oldest history entry, and going there counts as a new navigation: a, b, c with c
    // shown becomes a, b, c, a. The string is copied because navigate changes the history that
    // holds it.
    return navigate(view, std::string(b->history.front()), b->folder);
}

HtmlViewResult HtmlViewRefresh(HWND view)
{
    Browser* b = browserOf(view);
    return b ? showEntry(view, b->current) : HtmlViewResult::NotCreated;
}

HtmlViewResult HtmlViewStop(HWND view)
{
    Browser* b = browserOf(view);
    if (!b) return HtmlViewResult::NotCreated;
    // Page files load at once; stopping only ends the busy indication.
    b->busy = false;
    notify(view);
    return HtmlViewResult::Ok;
}

bool HtmlViewBusy(HWND view)
{
    Browser* b = browserOf(view);
    return b && b->busy;
}

bool HtmlViewCanGoBack(HWND view)
{
    Browser* b = browserOf(view);
    return b && b->current > 0;
}

bool HtmlViewCanGoForward(HWND view)
{
    Browser* b = browserOf(view);
    // Also false before the first page: current -1 gives 0, which is not less than the empty
    // history's size.
    return b && b->current + 1 < static_cast<int>(b->history.size());
}

std::vector<std::string> HtmlViewHistory(HWND view, int* current)
{
    Browser* b = browserOf(view);
    // The caller gets -1 both for a window without a browser and for a browser that has loaded
    // nothing yet.
    if (current) *current = b ? b->current : -1;
    return b ? b->history : std::vector<std::string>();
}

int HtmlViewAddChangedProc(HWND view, std::function<void()> changed)
{
    View* v = viewOf(view);
    if (!v) return 0;
    // Numbers start at 1 and are not reused within a view, so 0 can stand for failure and an old
    // number cannot remove a newer listener.
    v->changed.emplace_back(++v->lastListener, std::move(changed));
    return v->lastListener;
}

void HtmlViewRemoveChangedProc(HWND view, int number)
{
    View* v = viewOf(view);
    if (!v) return;
    // An unknown number, 0 included, removes nothing.
    std::erase_if(v->changed, [number](const auto& entry) { return entry.first == number; });
}

}  // namespace qvx
