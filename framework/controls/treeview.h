#pragma once
// The tree view "QVXTreeView32" (class code 27): items with a text, two
// picture numbers and item data, always with buttons and lines, options from
// an option text, dragging of items, and item data the tree may own.
//
// Option text: "$SG" the library's two-picture list, "$SE" texts editable
// in place, "$SD" the tree owns its item data; "$S" with another letter,
// "$" with digits and "$[...]" are read and not used; "$" with any other
// letter is an error (the parse fails, parsing goes on).
//
// Owned item data: a tree owns its item data only when "$SD" came with
// message 1280 after creation; an "$SD" in the creation text is read and not
// taken, because the dialogs whose layouts carry it delete their item data
// themselves. An owning tree holds pointers to TreeItemObject and deletes
// each object exactly once when its item goes: deleted, cleared, its data
// replaced, or the tree destroyed (every item of every subtree).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control.h"
#include "controls/listview_common.h"

inline constexpr const char* kTreeViewClassName = qvx::kTreeViewClass.name;

// An item handle; null is none. Handles of deleted items are refused.
struct TreeViewItemTag;
using HTREEITEM = TreeViewItemTag*;

// Insert-after places besides an item.
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(0xFFFF0001u));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(0xFFFF0002u));
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(0xFFFF0003u));

// Styles.
enum : DWORD {
    TVS_HASBUTTONS = 0x0001,
    TVS_HASLINES = 0x0002,
    TVS_LINESATROOT = 0x0004,
    TVS_EDITLABELS = 0x0008,
    TVS_SHOWSELALWAYS = 0x0020,
};

// The tree's answers to the list-view-style queries of modules.
enum : UINT {
    TVM_GETNEXTITEM = 0x110A,  // wParam TVGN_..., lParam item
};
enum : WPARAM {
    TVGN_ROOT = 0x0,
    TVGN_NEXT = 0x1,
    TVGN_PREVIOUS = 0x2,
    TVGN_PARENT = 0x3,
    TVGN_CHILD = 0x4,
    TVGN_DROPHILITE = 0x8,
    TVGN_CARET = 0x9,
};

// Item data owned by a tree ("$SD" by message 1280).
class TreeItemObject {
public:
    virtual ~TreeItemObject() = default;
};

HTREEITEM TreeViewInsertItemEx(HWND tree, HTREEITEM after, HTREEITEM parent, const char* text, LPARAM data,
                               int image, int selectedImage);
// Picture 1, selected picture 0.
HTREEITEM TreeViewInsertItem(HWND tree, HTREEITEM after, HTREEITEM parent, const char* text, LPARAM data);
BOOL TreeViewDeleteItem(HWND tree, HTREEITEM item);
BOOL TreeViewClear(HWND tree);
LPARAM TreeViewGetItemData(HWND tree, HTREEITEM item);
BOOL TreeViewSetItemData(HWND tree, HTREEITEM item, LPARAM data);
// The text into the buffer (UTF-8, never cut inside a character); 0 for an
// unknown item.
BOOL TreeViewGetItemText(HWND tree, HTREEITEM item, char* buffer, int size);
BOOL TreeViewSetItemText(HWND tree, HTREEITEM item, const char* text);
BOOL TreeViewSetItemBold(HWND tree, HTREEITEM item);
// Sets the item's picture and its picture while selected.
BOOL TreeViewSetItemImage(HWND tree, HTREEITEM item, int image, int selectedImage);
BOOL TreeViewSetCurSel(HWND tree, HTREEITEM item);
HTREEITEM TreeViewGetCurSel(HWND tree);
LONG TreeViewGetItemCount(HWND tree);
HTREEITEM TreeViewGetFirstItem(HWND tree);
// Pre-order: the first child, else the next sibling, else the next sibling
// of the nearest ancestor that has one; 0 at the end.
HTREEITEM TreeViewGetNextItem(HWND tree, HTREEITEM item);
HTREEITEM TreeViewGetParentItem(HWND tree, HTREEITEM item);
HTREEITEM TreeViewGetChildItem(HWND tree, HTREEITEM item);
// The first item in pre-order whose text (first 79 characters) equals the
// text exactly; 0 if none.
HTREEITEM TreeViewFindItem(HWND tree, const char* text);
// Sets the item's text font: a nonzero value bold, 0 regular.
BOOL TreeViewSetTextFont(HWND tree, HTREEITEM item, LONG value);
// Makes the item visible and starts editing its text in place (a tree with
// editable texts); the edit ends as the user's does (TVN_ENDLABELEDIT).
BOOL TreeViewEditLabel(HWND tree, HTREEITEM item);

namespace qvx {

struct TreeViewOptions {
    bool ok = true;
    bool pictures = false;  // $SG
    bool editable = false;  // $SE
    bool ownsData = false;  // $SD
};
TreeViewOptions ParseTreeViewOptions(std::string_view text);

// The notification of a node the user opens (before it opens).
inline constexpr int TVN_ITEMEXPANDING = -405;

// TVN_SELCHANGED, TVN_ITEMEXPANDING, TVN_BEGINDRAG, TVN_ENDLABELEDIT (lParam
// of WM_NOTIFY).
struct TreeViewNotify {
    NotifyHeader hdr;
    HTREEITEM itemOld = nullptr;
    HTREEITEM itemNew = nullptr;
    std::string text;  // the edited text (TVN_ENDLABELEDIT)
};

class TreeView : public Control {
public:
    explicit TreeView(const ControlCreate& create);
    ~TreeView() override;

    bool setOptions(std::string_view text);  // message 1280
    bool pictures() const { return pictures_; }
    bool editable() const { return (style() & TVS_EDITLABELS) != 0; }
    bool ownsData() const { return ownsData_; }

    HTREEITEM insert(HTREEITEM after, HTREEITEM parent, const char* text, LPARAM data, int image, int selectedImage);
    bool remove(HTREEITEM item);
    void clear();
    bool contains(HTREEITEM item) const { return nodes_.count(item) != 0; }

    std::string text(HTREEITEM item) const;
    bool setText(HTREEITEM item, std::string_view text);
    LPARAM data(HTREEITEM item) const;
    bool setData(HTREEITEM item, LPARAM data);
    bool bold(HTREEITEM item) const;
    bool setBold(HTREEITEM item, bool on);
    int image(HTREEITEM item, bool selected) const;
    bool setImage(HTREEITEM item, int image, int selectedImage);
    bool expanded(HTREEITEM item) const;
    void setExpanded(HTREEITEM item, bool on);
    // The user opens the item: the parent hears TVN_ITEMEXPANDING first
    // (and may add children), then the item opens.
    void userExpand(HTREEITEM item);
    void notifyExpanding(HTREEITEM item);

    HTREEITEM parentOf(HTREEITEM item) const;
    const std::vector<HTREEITEM>& childrenOf(HTREEITEM item) const;  // null: the top level
    HTREEITEM firstChild(HTREEITEM item) const;
    HTREEITEM nextSibling(HTREEITEM item) const;
    HTREEITEM previousSibling(HTREEITEM item) const;
    HTREEITEM next(HTREEITEM item) const;  // pre-order
    HTREEITEM find(std::string_view text) const;
    int count() const { return static_cast<int>(nodes_.size()); }

    HTREEITEM selected() const { return caret_; }
    // Selects the item (null: none); the parent hears TVN_SELCHANGED.
    void select(HTREEITEM item);

    // A label edited in place: the parent gets TVN_ENDLABELEDIT and the
    // text is taken when it answers nonzero.
    bool endLabelEdit(HTREEITEM item, std::string_view text);
    // The item whose text the program asked to edit (TreeViewEditLabel),
    // until the view starts the edit; null for none.
    void beginLabelEdit(HTREEITEM item);
    HTREEITEM labelEditRequest() const { return editRequest_; }
    void clearLabelEditRequest() { editRequest_ = nullptr; }

    // Dragging (all trees share the flag).
    static bool dragging();
    HTREEITEM dropTarget() const { return dropTarget_; }

    // Screen hooks: wheel steps, and the item at a client point.
    std::function<void(const WheelStep&)> onWheel;
    std::function<HTREEITEM(int x, int y)> hitTest;

    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    struct Node {
        std::string text;
        LPARAM data = 0;
        int image = 1;
        int selectedImage = 0;
        bool bold = false;
        bool expanded = false;
        HTREEITEM parent = nullptr;
        std::vector<HTREEITEM> children;
    };
    Node* node(HTREEITEM item);
    const Node* node(HTREEITEM item) const;
    std::vector<HTREEITEM>& siblings(HTREEITEM parent);
    void releaseData(LPARAM data) const;
    void removeSubtree(HTREEITEM item);
    void notify(int code, HTREEITEM oldItem, HTREEITEM newItem, std::string_view text = {});

    std::map<HTREEITEM, Node> nodes_;
    std::vector<HTREEITEM> roots_;
    HTREEITEM caret_ = nullptr;
    HTREEITEM dropTarget_ = nullptr;
    HTREEITEM editRequest_ = nullptr;
    bool pictures_ = false;
    bool ownsData_ = false;
};

HWND CreateTreeView(const ControlCreate& create);

}  // namespace qvx
