/*
 * Holds the live windows in one table and answers questions about them by handle. A handle is the
 * address of its Window, but it is looked up in the table before it is used, so a stale one is
 * noticed without touching freed memory. The mutex guards the table and the fields of the windows.
 * Message handlers are copied under the lock and called after it is released, so they may use
 * these functions themselves; DestroyWindow therefore looks its window up again after each such
 * call.
 */
#include "win/window.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "win/text.h"

// Parent and children refer to each other by handle and own nothing; the table owns every Window.
// Property values are plain pointers that are never freed here, so whoever sets one keeps charge
// of what it points to.
struct Window {
    HWND parent = nullptr;
    std::vector<HWND> children;
    HINSTANCE instance = nullptr;
    std::string text;
    std::map<UINT, void*> props;
    std::map<std::string, void*> namedProps;  // keys upper-cased
    WNDPROC proc;
    std::uint64_t serial = 0;  // creation order
};

namespace {

struct WindowTable {
    std::recursive_mutex mutex;
    std::unordered_map<HWND, std::unique_ptr<Window>> live;
    std::uint64_t nextSerial = 1;
    std::atomic<std::uint64_t> destroyed{0};
};

WindowTable& table()
{
    static WindowTable t;
    return t;
}

// The window object of a live handle, or null. Callers hold the mutex.
Window* find(HWND hwnd)
{
    auto& t = table();
    auto it = t.live.find(hwnd);
    return it == t.live.end() ? nullptr : it->second.get();
}

void sortByCreation(std::vector<HWND>& v)
{
    // Needs live handles and the mutex held, since the result of find is used unchecked. The
    // serial decides, as neither the hash table nor an address tells the age of a window.
    std::sort(v.begin(), v.end(), [](HWND a, HWND b) { return find(a)->serial < find(b)->serial; });
}

}  // namespace

HWND CreateWindowHandle(HWND parent, HINSTANCE instance, std::string_view text)
{
    auto& t = table();
    std::lock_guard lock(t.mutex);
    Window* p = nullptr;
    if (parent) {
        p = find(parent);
        // A stale parent makes the call fail instead of giving a top-level window.
        if (!p) return nullptr;
    }
    auto w = std::make_unique<Window>();
    w->parent = parent;
    w->instance = instance;
    w->text = std::string(text);
    w->serial = t.nextSerial++;
    HWND h = w.get();
    t.live.emplace(h, std::move(w));
    // Appending keeps the children in the order of creation, which GetChildWindows and
    // DestroyWindow rely on.
    if (p) p->children.push_back(h);
    return h;
}

// Works in three steps: call the handler, destroy the children, free the window. With b below a,
// WM_DESTROY reaches a first, but b is freed first.
BOOL DestroyWindow(HWND hwnd)
{
    auto& t = table();
    WNDPROC proc;
    {
        std::lock_guard lock(t.mutex);
        Window* w = find(hwnd);
        if (!w) return FALSE;
        proc = w->proc;
    }
    // The handler runs while the window and its children still exist, so it
    // can read its properties and release what they point to.
    if (proc) proc(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        std::lock_guard lock(t.mutex);
        Window* w = find(hwnd);
        if (!w) return TRUE;  // the handler destroyed it already
        // A copy, because each child takes itself out of the parent's list while the loop below
        // runs.
        children = w->children;
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyWindow(*it);
    std::lock_guard lock(t.mutex);
    Window* w = find(hwnd);
    if (!w) return TRUE;
    // A top-level window has a null parent, which is never in the table, so this step is skipped
    // for it.
    if (Window* p = find(w->parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
    }
    t.live.erase(hwnd);
    // Counted under the mutex that CreateWindowHandle holds when it allocates, so a freed address
    // cannot return as a new window before the count has risen.
    ++t.destroyed;
    return TRUE;
}

// The counter is atomic, so it can be read often without taking the mutex.
std::uint64_t WindowsDestroyed() { return table().destroyed.load(std::memory_order_acquire); }

BOOL IsWindow(HWND hwnd)
{
    std::lock_guard lock(table().mutex);
    return find(hwnd) != nullptr;
}

HWND GetParent(HWND hwnd)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    return w ? w->parent : nullptr;
}

HWND GetTopLevelWindow(HWND hwnd)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    if (!w) return nullptr;
    while (w->parent) {
        hwnd = w->parent;
        // Not checked for null: the walk counts on a parent staying in the table as long as its
        // children, which is why DestroyWindow frees them first.
        w = find(hwnd);
    }
    return hwnd;
}

std::vector<HWND> GetTopLevelWindows()
{
    auto& t = table();
    std::lock_guard lock(t.mutex);
    std::vector<HWND> out;
    for (auto& [h, w] : t.live)
        if (!w->parent) out.push_back(h);
    // The hash table yields its entries in no useful order.
    sortByCreation(out);
    return out;
}

std::vector<HWND> GetChildWindows(HWND hwnd)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    return w ? w->children : std::vector<HWND>{};
}

HINSTANCE GetWindowInstance(HWND hwnd)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    return w ? w->instance : nullptr;
}

std::string GetWindowText(HWND hwnd)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    // Returns a copy, so the text stays usable after the lock is released and the window is gone.
    return w ? w->text : std::string();
}

BOOL SetWindowText(HWND hwnd, std::string_view text)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    if (!w) return FALSE;
    w->text = std::string(text);
    return TRUE;
}

BOOL SetProp(HWND hwnd, UINT id, void* value)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    if (!w) return FALSE;
    w->props[id] = value;
    return TRUE;
}

void* GetProp(HWND hwnd, UINT id)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    if (!w) return nullptr;
    auto it = w->props.find(id);
    // Null can also be a stored value; HasProp tells that apart from a property that is not set.
    return it == w->props.end() ? nullptr : it->second;
}

void* RemoveProp(HWND hwnd, UINT id)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    if (!w) return nullptr;
    auto it = w->props.find(id);
    if (it == w->props.end()) return nullptr;
    void* v = it->second;
    w->props.erase(it);
    return v;
}

BOOL HasProp(HWND hwnd, UINT id)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    return w && w->props.count(id) ? TRUE : FALSE;
}

BOOL SetProp(HWND hwnd, std::string_view name, void* value)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    if (!w) return FALSE;
    // Upper-cased here and in the look-ups, so "CtlClass" and "CTLCLASS" share one entry. Numbered
    // properties are kept in a map of their own.
    w->namedProps[qvx::asciiUpper(name)] = value;
    return TRUE;
}

void* GetProp(HWND hwnd, std::string_view name)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    if (!w) return nullptr;
    auto it = w->namedProps.find(qvx::asciiUpper(name));
    return it == w->namedProps.end() ? nullptr : it->second;
}

void* RemoveProp(HWND hwnd, std::string_view name)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    if (!w) return nullptr;
    auto it = w->namedProps.find(qvx::asciiUpper(name));
    if (it == w->namedProps.end()) return nullptr;
    void* v = it->second;
    w->namedProps.erase(it);
    return v;
}

BOOL SetWindowProc(HWND hwnd, WNDPROC proc)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    if (!w) return FALSE;
    w->proc = std::move(proc);
    return TRUE;
}

WNDPROC GetWindowProc(HWND hwnd)
{
    std::lock_guard lock(table().mutex);
    Window* w = find(hwnd);
    // A copy that the caller can keep and call from a handler it installs in its place.
    return w ? w->proc : WNDPROC();
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC proc;
    {
        std::lock_guard lock(table().mutex);
        Window* w = find(hwnd);
        // The result 0 is also one a handler may give, so it does not prove that the window is
        // gone.
        if (!w || !w->proc) return 0;
        proc = w->proc;  // a copy, so the handler may replace or destroy it
    }
    // Runs without the lock, so a slow handler does not hold up other threads that use windows.
    return proc(hwnd, msg, wParam, lParam);
}
