#include "host/html_view.h"

#include <memory>

#include "utils/strings.h"

namespace qvx {
namespace {

constexpr char kProperty[] = "HtmlView";

struct View {
    HtmlLinkProc onLink;
    WNDPROC owner;
    std::vector<HtmlPage> pages;
    int current = 0;
};

View* viewOf(HWND window) { return IsWindow(window) ? static_cast<View*>(GetProp(window, kProperty)) : nullptr; }

}  // namespace

HWND HtmlViewCreate(HWND parent, HtmlLinkProc onLink, WNDPROC owner)
{
    HWND window = CreateWindowHandle(parent);
    if (!window) return nullptr;
    auto view = std::make_unique<View>();
    view->onLink = std::move(onLink);
    view->owner = std::move(owner);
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
    v->current = 0;
    return true;
}

const std::vector<HtmlPage>& HtmlViewPages(HWND view)
{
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

bool HtmlViewClickLink(HWND view, const std::string& address)
{
    View* v = viewOf(view);
    if (!v) return false;
    // A copy: the callback may replace the view's pages or the view itself.
    HtmlLinkProc onLink = v->onLink;
    if (onLink) onLink(address);
    return true;
}

std::string HtmlEscape(std::string_view text)
{
    const std::string plain(text);
    StringPtr escaped(MakeXMLCompatible(plain.c_str()));
    return escaped ? std::string(escaped.get()) : std::string();
}

}  // namespace qvx
