/*
 * Keeps the items of a tree view in a map from handle to node, with the order held in the
 * top-level list and in each node's child list. Callers come in through the free functions at the
 * end, which turn a window into its TreeView object, or through window messages handled in
 * message(). Methods look handles up in the map before use, so a handle whose item is gone gives a
 * null, zero or false result. Edits end in changed(), while selection, expansion, drag and label
 * edits reach the parent window as synchronous notifications. The drag flag and the wheel
 * accumulator are shared by all trees, but the drop target belongs to one tree.
 */
#include "controls/treeview.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "controls/control_messages.h"
#include "utils/strings.h"

namespace qvx {

namespace {

constexpr std::size_t kFindChars = 79;

int& wheelAccumulator()
{
    static int accumulator = 0;  // shared by all trees
    return accumulator;
}

bool& draggingFlag()
{
    static bool flag = false;  // shared by all trees
    return flag;
}

// Handles are unique in the process, so that an item of one tree never
// names an item of another.
HTREEITEM newHandle()
{
    static std::uintptr_t next = 0;
    do {
        // Zero means no item, and the range 0xFFFF0000 to 0xFFFF0003 holds the insert-after
        // markers, so the counter steps over both. A handle equal to TVI_SORT, for instance, would
        // be taken for a place and not an item.
        ++next;
    } while (next == 0 || (next >= 0xFFFF0000u && next <= 0xFFFF0003u));
    return reinterpret_cast<HTREEITEM>(next);
}

bool special(HTREEITEM after)
{
    return after == TVI_FIRST || after == TVI_LAST || after == TVI_SORT;
}

}  // namespace

// Scans for "$" and skips other characters. An error only clears ok, so options before and after
// it still count: "$SG$x$SE" gives pictures and editable with ok false. In "$$SG" the second "$"
// is consumed as a bad letter, so the "SG" after it is plain text and sets nothing.
TreeViewOptions ParseTreeViewOptions(std::string_view text)
{
    TreeViewOptions o;
    std::size_t i = 0;
    while (i < text.size()) {
        // The index has already moved past the "$" when the second test runs, so a lone "$" at the
        // end is ignored and is no error.
        if (text[i++] != '$' || i >= text.size()) continue;
        const char c = text[i];
        // The cast matters because isdigit and toupper are undefined for negative char values,
        // which UTF-8 bytes can be.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        } else if (c == '[') {
            while (i < text.size() && text[i] != '$' && text[i] != ']') ++i;
        } else if (std::toupper(static_cast<unsigned char>(c)) == 'S') {
            ++i;
            // A text that ends in "$S" stops here with ok unchanged.
            if (i >= text.size()) break;
            switch (std::toupper(static_cast<unsigned char>(text[i++]))) {
            case 'G': o.pictures = true; break;
            case 'E': o.editable = true; break;
            case 'D': o.ownsData = true; break;
            default: break;
            }
        } else {
            ++i;
            o.ok = false;
        }
    }
    return o;
}

TreeView::TreeView(const ControlCreate& create) : Control(create) {}

TreeView::~TreeView() = default;

bool TreeView::create(const ControlCreate& create)
{
    setClassCode(CC_TREEVIEW);
    // The window property holds a plain pointer to this object and does not own it.
    SetProp(window(), "CtlInfo", this);
    setStyle(create.style | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
    setOptions(create.text);
    // The creation text makes the tree own nothing (see the header).
    ownsData_ = false;
    // The creation text was an option string, so it is taken off the window once it has been
    // parsed.
    SetWindowText(window(), "");
    return true;
}

void TreeView::destroy()
{
    dropTarget_ = caret_ = nullptr;
    // The map holds items of every depth, so one flat pass reaches all owned objects without
    // recursion. The exchange zeroes the field before the delete runs, so no node still points at
    // a dying object. No notification is sent from here.
    if (ownsData_)
        for (auto& [item, n] : nodes_) releaseData(std::exchange(n.data, 0));
    nodes_.clear();
    roots_.clear();
}

// Options only add up: a later text without "$SE" or "$SD" leaves an earlier one in force. The
// options that were understood are applied even when the result is false.
bool TreeView::setOptions(std::string_view text)
{
    const TreeViewOptions o = ParseTreeViewOptions(text);
    if (o.pictures) pictures_ = true;
    if (o.editable) setStyle(style() | TVS_EDITLABELS);
    if (o.ownsData) ownsData_ = true;
    changed();
    return o.ok;
}

TreeView::Node* TreeView::node(HTREEITEM item)
{
    auto it = nodes_.find(item);
    return it == nodes_.end() ? nullptr : &it->second;
}

const TreeView::Node* TreeView::node(HTREEITEM item) const
{
    auto it = nodes_.find(item);
    return it == nodes_.end() ? nullptr : &it->second;
}

// The parent must be null or a known item, because the lookup result is dereferenced unchecked.
// The returned list is the live one, so changes to it change the tree.
std::vector<HTREEITEM>& TreeView::siblings(HTREEITEM parent)
{
    return parent ? node(parent)->children : roots_;
}

const std::vector<HTREEITEM>& TreeView::childrenOf(HTREEITEM item) const
{
    // An unknown item needs something that outlives the call, since the result is a reference.
    static const std::vector<HTREEITEM> none;
    if (!item) return roots_;
    const Node* n = node(item);
    return n ? n->children : none;
}

// Once the tree owns its data, every nonzero value is deleted as a TreeItemObject, including
// values stored before ownership was switched on. The value must therefore come from a
// TreeItemObject pointer to an object made with new.
void TreeView::releaseData(LPARAM data) const
{
    if (ownsData_ && data) delete reinterpret_cast<TreeItemObject*>(data);
}

// Returns null for a null text or an unknown parent. A null place counts as TVI_FIRST. TVI_LAST,
// and a handle that is not among the parent's children, both append at the end.
HTREEITEM TreeView::insert(HTREEITEM after, HTREEITEM parent, const char* text, LPARAM data, int image,
                           int selectedImage)
{
    if (!text || (parent && !contains(parent))) return nullptr;
    std::vector<HTREEITEM>& list = siblings(parent);
    std::size_t place = list.size();
    if (!after || after == TVI_FIRST) {
        place = 0;
    } else if (after == TVI_SORT) {
        // Walks past entries that compare less or equal, so a new item lands behind its equals.
        // With "alpha", "beta", "delta" in the list, "Beta" passes two entries and gets place 2.
        // The result is sorted only if the siblings already were.
        place = 0;
        while (place < list.size() && compareNoCase(nodes_.at(list[place]).text, text) <= 0) ++place;
    } else if (!special(after)) {
        auto it = std::find(list.begin(), list.end(), after);
        if (it != list.end()) place = static_cast<std::size_t>(it - list.begin()) + 1;
    }
    const HTREEITEM item = newHandle();
    Node n;
    n.text = text;
    n.data = data;
    n.image = image;
    n.selectedImage = selectedImage;
    n.parent = parent;
    // A std::map keeps references to its elements valid on insertion, so the list taken from the
    // parent node above is still good on the next line.
    nodes_.emplace(item, std::move(n));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), item);
    changed();
    return item;
}

// Deletes children before their parent and clears the selection, edit request and drop target
// where they name a deleted item. It does not take the item out of its parent's child list;
// remove() does that once for the top item, and the lists below vanish with their nodes.
void TreeView::removeSubtree(HTREEITEM item)
{
    Node* n = node(item);
    if (!n) return;
    for (HTREEITEM child : std::vector<HTREEITEM>(n->children)) removeSubtree(child);
    releaseData(n->data);
    if (caret_ == item) caret_ = nullptr;
    if (editRequest_ == item) editRequest_ = nullptr;
    if (dropTarget_ == item) dropTarget_ = nullptr;
    nodes_.erase(item);
}

bool TreeView::remove(HTREEITEM item)
{
    Node* n = node(item);
    if (!n) return false;
    // True when any item is selected, not just this one. Together with the empty caret after the
    // removal it shows that the selection lay somewhere in the deleted subtree.
    const bool wasSelected = caret_ != nullptr;
    std::vector<HTREEITEM>& list = siblings(n->parent);
    // The find always succeeds, because insert() puts each node into its parent's list. Unlinking
    // comes first, while the node and its parent field still exist.
    list.erase(std::find(list.begin(), list.end(), item));
    removeSubtree(item);
    if (wasSelected && !caret_) notify(TVN_SELCHANGED, nullptr, nullptr);
    changed();
    return true;
}

void TreeView::clear()
{
    // Runs over a copy because remove() erases from roots_. Going through remove() also means the
    // parent hears of a lost selection, unlike in destroy().
    for (HTREEITEM item : std::vector<HTREEITEM>(roots_)) remove(item);
}

std::string TreeView::text(HTREEITEM item) const
{
    const Node* n = node(item);
    return n ? n->text : std::string();
}

bool TreeView::setText(HTREEITEM item, std::string_view text)
{
    Node* n = node(item);
    if (!n) return false;
    n->text = text;
    changed();
    return true;
}

LPARAM TreeView::data(HTREEITEM item) const
{
    const Node* n = node(item);
    return n ? n->data : 0;
}

bool TreeView::setData(HTREEITEM item, LPARAM data)
{
    Node* n = node(item);
    if (!n) return false;
    // Storing the same value again must not release it, or the node would keep a pointer to a
    // deleted object. Otherwise the new value is in place before the old object is deleted.
    if (n->data != data) releaseData(std::exchange(n->data, data));
    return true;
}

bool TreeView::bold(HTREEITEM item) const
{
    const Node* n = node(item);
    return n && n->bold;
}

bool TreeView::setBold(HTREEITEM item, bool on)
{
    Node* n = node(item);
    if (!n) return false;
    n->bold = on;
    changed();
    return true;
}

bool TreeView::setImage(HTREEITEM item, int image, int selectedImage)
{
    Node* n = node(item);
    if (!n) return false;
    n->image = image;
    n->selectedImage = selectedImage;
    changed();
    return true;
}

int TreeView::image(HTREEITEM item, bool selected) const
{
    const Node* n = node(item);
    return n ? (selected ? n->selectedImage : n->image) : -1;
}

bool TreeView::expanded(HTREEITEM item) const
{
    const Node* n = node(item);
    return n && n->expanded;
}

void TreeView::setExpanded(HTREEITEM item, bool on)
{
    if (Node* n = node(item)) {
        n->expanded = on;
        changed();
    }
}

void TreeView::userExpand(HTREEITEM item)
{
    if (!contains(item)) return;
    // The parent may change the tree while it handles this. setExpanded() looks the item up again,
    // so an item deleted meanwhile is simply not opened.
    notifyExpanding(item);
    setExpanded(item, true);
}

void TreeView::notifyExpanding(HTREEITEM item)
{
    if (contains(item)) notify(TVN_ITEMEXPANDING, nullptr, item);
}

HTREEITEM TreeView::parentOf(HTREEITEM item) const
{
    const Node* n = node(item);
    return n ? n->parent : nullptr;
}

HTREEITEM TreeView::firstChild(HTREEITEM item) const
{
    const Node* n = node(item);
    return n && !n->children.empty() ? n->children.front() : nullptr;
}

HTREEITEM TreeView::nextSibling(HTREEITEM item) const
{
    const Node* n = node(item);
    if (!n) return nullptr;
    const std::vector<HTREEITEM>& list = childrenOf(n->parent);
    auto it = std::find(list.begin(), list.end(), item);
    return it != list.end() && it + 1 != list.end() ? *(it + 1) : nullptr;
}

HTREEITEM TreeView::previousSibling(HTREEITEM item) const
{
    const Node* n = node(item);
    if (!n) return nullptr;
    const std::vector<HTREEITEM>& list = childrenOf(n->parent);
    auto it = std::find(list.begin(), list.end(), item);
    return it != list.end() && it != list.begin() ? *(it - 1) : nullptr;
}

HTREEITEM TreeView::next(HTREEITEM item) const
{
    if (!contains(item)) return nullptr;
    if (HTREEITEM child = firstChild(item)) return child;
    // Starts with the item itself and climbs until some level has a next sibling. For A with
    // children B and C, followed by D, next(C) finds no sibling of C, climbs to A and returns D.
    for (HTREEITEM at = item; at; at = parentOf(at))
        if (HTREEITEM sibling = nextSibling(at)) return sibling;
    return nullptr;
}

// Only the item's text is cut to 79 characters, so a longer search text matches nothing. The
// comparison is exact, including case.
HTREEITEM TreeView::find(std::string_view text) const
{
    for (HTREEITEM at = roots_.empty() ? nullptr : roots_.front(); at; at = next(at))
        if (utf8Left(node(at)->text, kFindChars) == text) return at;
    return nullptr;
}

void TreeView::notify(int code, HTREEITEM oldItem, HTREEITEM newItem, std::string_view text)
{
    // The structure lives on the stack, so the receiver may use its address only until SendMessage
    // returns.
    TreeViewNotify n;
    n.hdr.hwndFrom = window();
    n.hdr.idFrom = id();
    n.hdr.code = code;
    n.itemOld = oldItem;
    n.itemNew = newItem;
    n.text = text;
    SendMessage(parent(), viewmsg::Notify, id(), reinterpret_cast<LPARAM>(&n));
}

void TreeView::select(HTREEITEM item)
{
    if (item && !contains(item)) return;
    // Selecting the current item again sends no notification, which also stops a handler that
    // reselects the same item from looping.
    if (item == caret_) return;
    // The caret changes before the parent is told, so a handler that asks for the selection gets
    // the new item.
    const HTREEITEM old = std::exchange(caret_, item);
    // The path to a selected item opens.
    for (HTREEITEM up = parentOf(item); up; up = parentOf(up)) node(up)->expanded = true;
    changed();
    notify(TVN_SELCHANGED, old, item);
}

// Builds its own notification because notify() drops the parent's answer, which decides here. The
// text is set through a fresh lookup, so the result is also false if the parent deleted the item
// while answering.
bool TreeView::endLabelEdit(HTREEITEM item, std::string_view text)
{
    if (!contains(item)) return false;
    TreeViewNotify n;
    n.hdr.hwndFrom = window();
    n.hdr.idFrom = id();
    n.hdr.code = TVN_ENDLABELEDIT;
    n.itemNew = item;
    n.text = text;
    if (!SendMessage(parent(), viewmsg::Notify, id(), reinterpret_cast<LPARAM>(&n))) return false;
    return setText(item, text);
}

// Does not edit by itself: it opens the ancestors and records the request, which the view picks up
// through labelEditRequest(). A second call before that replaces the first request.
void TreeView::beginLabelEdit(HTREEITEM item)
{
    if (!contains(item) || !editable()) return;
    for (HTREEITEM up = parentOf(item); up; up = parentOf(up)) node(up)->expanded = true;
    editRequest_ = item;
    changed();
}

bool TreeView::dragging()
{
    return draggingFlag();
}

LRESULT TreeView::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case QM_SETFORMAT:
        // This path, unlike creation, lets "$SD" turn on ownership of the item data.
        setOptions(lParam ? reinterpret_cast<const char*>(lParam) : "");
        return 1;
    case viewmsg::KeyDown:
        SendMessage(parent(), msg, wParam, lParam);
        return 0;
    // Only the start of a drag is taken from the incoming notification. It is sent on to the
    // parent under this tree's own window and id, with the dragged item as itemNew.
    case viewmsg::Notify: {
        const auto* h = reinterpret_cast<const NotifyHeader*>(lParam);
        if (!h || h->code != TVN_BEGINDRAG) return 0;
        const auto* n = reinterpret_cast<const TreeViewNotify*>(lParam);
        draggingFlag() = true;
        dropTarget_ = nullptr;
        notify(TVN_BEGINDRAG, nullptr, n->itemNew);
        return 0;
    }
    case viewmsg::MouseMove:
        // The flag is shared, so a drag begun in one tree marks a drop target in whichever tree
        // receives the move.
        if (draggingFlag() && hitTest) {
            // Each half of lParam is a signed 16-bit coordinate, and points left of or above the
            // client area are negative: 0xFFFB must become -5, not 65531.
            const HTREEITEM over = hitTest(static_cast<std::int16_t>(lParam & 0xFFFF),
                                           static_cast<std::int16_t>((lParam >> 16) & 0xFFFF));
            if (over != dropTarget_) {
                dropTarget_ = over;
                changed();
            }
        }
        return 0;
    case viewmsg::LButtonUp:
        if (draggingFlag()) {
            // The flag falls before the parent is called, so dragging() is already false in its
            // handler, while the drop target stays readable until the call returns.
            draggingFlag() = false;
            // The parent holds the mouse while dragging: it gets the
            // button-up and reads the drop target.
            SendMessage(parent(), msg, wParam, lParam);
            dropTarget_ = nullptr;
            changed();
        }
        return 0;
    case viewmsg::MouseWheel: {
        const WheelStep step = AccumulateWheel(wheelAccumulator(), static_cast<std::int16_t>(HiWord(wParam)));
        if (step.direction && onWheel) onWheel(step);
        return 1;
    }
    case TVM_GETNEXTITEM: {
        const auto item = reinterpret_cast<HTREEITEM>(lParam);
        HTREEITEM r = nullptr;
        // The root, drop target and caret queries ignore the item in lParam. The others give null
        // for an unknown item, as does an unlisted query code.
        switch (wParam) {
        case TVGN_ROOT: r = roots_.empty() ? nullptr : roots_.front(); break;
        case TVGN_NEXT: r = nextSibling(item); break;
        case TVGN_PREVIOUS: r = previousSibling(item); break;
        case TVGN_PARENT: r = parentOf(item); break;
        case TVGN_CHILD: r = firstChild(item); break;
        case TVGN_DROPHILITE: r = dropTarget_; break;
        case TVGN_CARET: r = caret_; break;
        default: break;
        }
        return reinterpret_cast<LRESULT>(r);
    }
    default: return Control::message(msg, wParam, lParam);
    }
}

HWND CreateTreeView(const ControlCreate& create)
{
    return BindControl(std::make_unique<TreeView>(create), create);
}

}  // namespace qvx

using qvx::TreeView;

namespace {

// The functions below test the result for null and then return their own failure value.
TreeView* treeView(HWND tree)
{
    return qvx::ControlAs<TreeView>(tree);
}

}  // namespace

HTREEITEM TreeViewInsertItemEx(HWND tree, HTREEITEM after, HTREEITEM parent, const char* text, LPARAM data,
                               int image, int selectedImage)
{
    TreeView* t = treeView(tree);
    return t ? t->insert(after, parent, text, data, image, selectedImage) : nullptr;
}

HTREEITEM TreeViewInsertItem(HWND tree, HTREEITEM after, HTREEITEM parent, const char* text, LPARAM data)
{
    return TreeViewInsertItemEx(tree, after, parent, text, data, 1, 0);
}

BOOL TreeViewDeleteItem(HWND tree, HTREEITEM item)
{
    TreeView* t = treeView(tree);
    return t && t->remove(item);
}

BOOL TreeViewClear(HWND tree)
{
    TreeView* t = treeView(tree);
    if (!t) return FALSE;
    t->clear();
    return TRUE;
}

LPARAM TreeViewGetItemData(HWND tree, HTREEITEM item)
{
    TreeView* t = treeView(tree);
    return t ? t->data(item) : 0;
}

BOOL TreeViewSetItemData(HWND tree, HTREEITEM item, LPARAM data)
{
    TreeView* t = treeView(tree);
    return t && t->setData(item, data);
}

BOOL TreeViewGetItemText(HWND tree, HTREEITEM item, char* buffer, int size)
{
    TreeView* t = treeView(tree);
    // With no usable buffer nothing is written. After this check the buffer is emptied first, so a
    // failure for an unknown tree or item still leaves a terminated string.
    if (!buffer || size <= 0) return FALSE;
    buffer[0] = '\0';
    if (!t || !t->contains(item)) return FALSE;
    qvx::copyText(buffer, static_cast<std::size_t>(size), t->text(item));
    return TRUE;
}

BOOL TreeViewSetItemText(HWND tree, HTREEITEM item, const char* text)
{
    TreeView* t = treeView(tree);
    return t && text && t->setText(item, text);
}

BOOL TreeViewSetItemBold(HWND tree, HTREEITEM item)
{
    TreeView* t = treeView(tree);
    return t && t->setBold(item, true);
}

BOOL TreeViewSetItemImage(HWND tree, HTREEITEM item, int image, int selectedImage)
{
    TreeView* t = treeView(tree);
    return t && t->setImage(item, image, selectedImage);
}

BOOL TreeViewSetCurSel(HWND tree, HTREEITEM item)
{
    // A null item clears the selection and an unknown one changes nothing; the answer is TRUE in
    // each case.
    if (TreeView* t = treeView(tree)) t->select(item);
    return TRUE;
}

HTREEITEM TreeViewGetCurSel(HWND tree)
{
    TreeView* t = treeView(tree);
    return t ? t->selected() : nullptr;
}

LONG TreeViewGetItemCount(HWND tree)
{
    TreeView* t = treeView(tree);
    return t ? t->count() : 0;
}

HTREEITEM TreeViewGetFirstItem(HWND tree)
{
    TreeView* t = treeView(tree);
    if (!t || t->childrenOf(nullptr).empty()) return nullptr;
    return t->childrenOf(nullptr).front();
}

HTREEITEM TreeViewGetNextItem(HWND tree, HTREEITEM item)
{
    TreeView* t = treeView(tree);
    return t ? t->next(item) : nullptr;
}

HTREEITEM TreeViewGetParentItem(HWND tree, HTREEITEM item)
{
    TreeView* t = treeView(tree);
    return t ? t->parentOf(item) : nullptr;
}

HTREEITEM TreeViewGetChildItem(HWND tree, HTREEITEM item)
{
    TreeView* t = treeView(tree);
    return t ? t->firstChild(item) : nullptr;
}

HTREEITEM TreeViewFindItem(HWND tree, const char* text)
{
    TreeView* t = treeView(tree);
    return t && text ? t->find(text) : nullptr;
}

BOOL TreeViewSetTextFont(HWND tree, HTREEITEM item, LONG value)
{
    TreeView* t = treeView(tree);
    return t && t->setBold(item, value != 0);
}

BOOL TreeViewEditLabel(HWND tree, HTREEITEM item)
{
    TreeView* t = treeView(tree);
    // beginLabelEdit() returns nothing, so its conditions are tested here too in order to report a
    // refusal.
    if (!t || !t->contains(item) || !t->editable()) return FALSE;
    t->beginLabelEdit(item);
    return TRUE;
}
