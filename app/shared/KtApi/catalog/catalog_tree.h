#pragma once
// The tree of a web-shop catalogue: the root stands for the catalogue,
// below it lie categories up to ten levels deep, and categories hold
// articles of the article master. A category holds either categories or
// articles, never both; articles have no children.
//
// Tree code: ten 16-bit numbers. The root's code is all zeros; an item on
// level 1 has its sibling number in element 9, its child on level 2 keeps
// element 9 and has its own number in element 8, and so on down to level
// 10 in element 0. A new child takes the highest number its siblings have
// in that element, plus 1; an item keeps its code until it is deleted.
// Siblings are shown newest first.
#include <optional>
#include <string>
#include <vector>

#include "utils/date.h"

namespace ktapi::catalog {

inline constexpr int kLevels = 10;

// Element of the code that holds the number of a child of an item with
// this code; none when the item already lies on level 10.
std::optional<int> ChildElement(const tagTREEVAL& code);
// The code of the item's parent: the deepest non-zero element set to 0.
tagTREEVAL ParentCode(const tagTREEVAL& code);
bool SameCode(const tagTREEVAL& a, const tagTREEVAL& b);
bool IsEmptyCode(const tagTREEVAL& code);

// One item of the tree.
struct CatalogNode {
    bool isArticle = false;
    tagTREEVAL code{};
    std::string label;
    std::string description;
    std::string articleNr;  // articles only
};

// What the buttons of the editor may do with the selected item.
struct CatalogActions {
    bool newBranch = false;    // a category below it
    bool addArticles = false;  // articles below it
    bool deleteCatalog = false;
    bool deleteItem = false;
};

class CatalogTree {
public:
    using Id = int;  // an item's handle, never reused; -1 for none

    // Empties the tree.
    void clear();
    // Rebuilds the tree from stored rows (in code order): each row goes
    // first below the first item whose code is its parent code, to the top
    // level when there is none. The id of the last row; -1 for none.
    Id load(const std::vector<CatalogNode>& rows);
    // A root item labelled with the catalogue name.
    Id addRoot(const std::string& name);

    // A new category "Neue Kategorie" (or label) first below parent; none
    // when parent lies on level 10 (the caller says so) or may not hold one.
    std::optional<Id> addCategory(Id parent, const std::string& label);
    // An article first below parent; none when parent lies on level 10.
    std::optional<Id> addArticle(Id parent, const std::string& articleNr, const std::string& label,
                                 const std::string& description);
    // The item and everything below it.
    void remove(Id item);

    bool contains(Id item) const;
    const CatalogNode& node(Id item) const;
    CatalogNode& node(Id item);
    Id parent(Id item) const;  // -1 for a top-level item
    // Children and top-level items in the order shown.
    const std::vector<Id>& children(Id item) const;
    const std::vector<Id>& topLevel() const { return top_; }
    // Every item in pre-order.
    std::vector<Id> preOrder() const;
    // The root: the first top-level item with an empty code; -1 for none.
    Id root() const;
    bool empty() const { return top_.empty(); }

    CatalogActions actions(Id selected) const;

private:
    struct Item {
        CatalogNode node;
        Id parent = -1;
        std::vector<Id> children;
        bool alive = false;
    };
    Id insertFirst(Id parent, CatalogNode node);
    std::optional<tagTREEVAL> childCode(Id parent) const;
    std::vector<Id>& siblings(Id parent);
    void collect(Id item, std::vector<Id>& out) const;

    std::vector<Item> items_;
    std::vector<Id> top_;
};

}  // namespace ktapi::catalog
