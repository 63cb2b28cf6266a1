/*
 * Keeps the catalogue tree in one vector of items whose index is the id, with parent and child ids
 * as links and top_ for items without a parent. Rows loaded from the store find their parent
 * through the tree code; new items get their code from childCode, and both ways end in
 * insertFirst. Deleted items stay in the vector marked as not alive, so the other ids remain
 * valid. The editor asks actions() what is allowed, since adding does not itself check that
 * categories and articles stay apart.
 */
#include "KtApi/catalog/catalog_tree.h"

#include <algorithm>
#include <stdexcept>

namespace ktapi::catalog {

// Searches from element 9 down for the first zero. The empty root code gives 9, a code with only
// element 9 set gives 8, and a code without a zero lies on level 10 and gives none.
std::optional<int> ChildElement(const tagTREEVAL& code)
{
    for (int k = kLevels - 1; k >= 0; --k)
        if (code.level[k] == 0) return k;
    return std::nullopt;
}

// Searches from element 0 up, so the first non-zero number is the deepest one. With 2 in element 9
// and 5 in element 8, the 5 is cleared and the 2 stays. An empty code comes back unchanged.
tagTREEVAL ParentCode(const tagTREEVAL& code)
{
    tagTREEVAL parent = code;
    for (int k = 0; k < kLevels; ++k)
        if (parent.level[k] != 0) {
            parent.level[k] = 0;
            break;
        }
    return parent;
}

bool SameCode(const tagTREEVAL& a, const tagTREEVAL& b) { return std::equal(a.level, a.level + kLevels, b.level); }

bool IsEmptyCode(const tagTREEVAL& code) { return SameCode(code, tagTREEVAL{}); }

// Ids start again at 0 after this, so an id held from before may then name a different item.
void CatalogTree::clear()
{
    items_.clear();
    top_.clear();
}

CatalogTree::Id CatalogTree::load(const std::vector<CatalogNode>& rows)
{
    clear();
    Id last = -1;
    for (const CatalogNode& row : rows) {
        Id parent = -1;
        // An empty code is its own parent code; without this check a second row with an empty code
        // would be hung below the first.
        if (!IsEmptyCode(row.code)) {
            const tagTREEVAL wanted = ParentCode(row.code);
            // The order is worked out anew for each row because a parent may have been added just
            // before. A row that comes ahead of its parent finds no match and stays on the top
            // level.
            for (Id candidate : preOrder())
                if (SameCode(items_[candidate].node.code, wanted)) {
                    parent = candidate;
                    break;
                }
        }
        last = insertFirst(parent, row);
    }
    return last;
}

CatalogTree::Id CatalogTree::addRoot(const std::string& name)
{
    CatalogNode root;
    root.label = name;
    return insertFirst(-1, std::move(root));
}

std::optional<tagTREEVAL> CatalogTree::childCode(Id parent) const
{
    const tagTREEVAL& code = items_.at(parent).node.code;
    const std::optional<int> element = ChildElement(code);
    if (!element) return std::nullopt;
    // Children numbered 1 and 3 give 4, so gaps are not filled. At 65535 there is no next number
    // and nothing can be added, even if lower numbers are free.
    WORD highest = 0;
    for (Id child : items_[parent].children) highest = std::max(highest, items_[child].node.code.level[*element]);
    if (highest == 0xFFFF) return std::nullopt;
    tagTREEVAL next = code;
    next.level[*element] = static_cast<WORD>(highest + 1);
    return next;
}

std::optional<CatalogTree::Id> CatalogTree::addCategory(Id parent, const std::string& label)
{
    if (!contains(parent) || items_[parent].node.isArticle) return std::nullopt;
    const std::optional<tagTREEVAL> code = childCode(parent);
    if (!code) return std::nullopt;
    CatalogNode category;
    category.code = *code;
    category.label = label;
    return insertFirst(parent, std::move(category));
}

std::optional<CatalogTree::Id> CatalogTree::addArticle(Id parent, const std::string& articleNr, const std::string& label,
                                                       const std::string& description)
{
    if (!contains(parent) || items_[parent].node.isArticle) return std::nullopt;
    const std::optional<tagTREEVAL> code = childCode(parent);
    if (!code) return std::nullopt;
    CatalogNode article;
    article.isArticle = true;
    article.code = *code;
    article.label = label;
    article.description = description;
    article.articleNr = articleNr;
    return insertFirst(parent, std::move(article));
}

void CatalogTree::remove(Id item)
{
    if (!contains(item)) return;
    // The ids below the item are collected first, because the links to them are cleared in the
    // loop that follows.
    std::vector<Id> gone;
    collect(item, gone);
    std::vector<Id>& list = siblings(items_[item].parent);
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    for (Id id : gone) {
        items_[id].alive = false;
        items_[id].children.clear();
    }
}

bool CatalogTree::contains(Id item) const
{
    return item >= 0 && item < static_cast<Id>(items_.size()) && items_[item].alive;
}

const CatalogNode& CatalogTree::node(Id item) const
{
    if (!contains(item)) throw std::out_of_range("catalogue item");
    return items_[item].node;
}

// The reference points into the items_ vector and can become invalid as soon as another item is
// added; fetch it again after an insert.
CatalogNode& CatalogTree::node(Id item)
{
    if (!contains(item)) throw std::out_of_range("catalogue item");
    return items_[item].node;
}

CatalogTree::Id CatalogTree::parent(Id item) const { return contains(item) ? items_[item].parent : -1; }

const std::vector<CatalogTree::Id>& CatalogTree::children(Id item) const
{
    static const std::vector<Id> none;
    // An unknown or deleted id gives this shared empty list, so callers can loop over the result
    // without checking the id first.
    return contains(item) ? items_[item].children : none;
}

std::vector<CatalogTree::Id> CatalogTree::preOrder() const
{
    std::vector<Id> out;
    for (Id id : top_) collect(id, out);
    return out;
}

CatalogTree::Id CatalogTree::root() const
{
    for (Id id : top_)
        if (IsEmptyCode(items_[id].node.code) && !items_[id].node.isArticle) return id;
    return -1;
}

// An empty category allows both kinds of children; the first child then settles which kind may
// follow. Level is not considered, so on level 10 a new branch is still offered and addCategory
// returns none.
CatalogActions CatalogTree::actions(Id selected) const
{
    CatalogActions a;
    if (!contains(selected)) return a;
    a.deleteItem = true;
    const Item& item = items_[selected];
    if (item.node.isArticle) return a;
    bool articles = false, categories = false;
    for (Id child : item.children) (items_[child].node.isArticle ? articles : categories) = true;
    a.newBranch = !articles;
    // The root returns before addArticles is set, so articles can only be offered below a
    // category.
    if (selected == root()) {
        a.deleteCatalog = true;
        return a;
    }
    a.addArticles = !categories;
    return a;
}

CatalogTree::Id CatalogTree::insertFirst(Id parent, CatalogNode node)
{
    const Id id = static_cast<Id>(items_.size());
    items_.push_back({std::move(node), parent, {}, true});
    // Fetched only after the push_back, which may move the items and would leave an earlier
    // reference to a child list dangling.
    std::vector<Id>& list = siblings(parent);
    list.insert(list.begin(), id);
    return id;
}

std::vector<CatalogTree::Id>& CatalogTree::siblings(Id parent) { return parent < 0 ? top_ : items_[parent].children; }

// Puts the item before its children, which gives preOrder() its order and remove() the whole
// branch. It does not check alive; that works because remove() takes a deleted branch out of its
// parent's list.
void CatalogTree::collect(Id item, std::vector<Id>& out) const
{
    out.push_back(item);
    for (Id child : items_[item].children) collect(child, out);
}

}  // namespace ktapi::catalog
