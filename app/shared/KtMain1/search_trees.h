#pragma once
// The search trees of text blocks (*TbsBaum) and articles (*ABFBaum): their
// browse lists with the level editor "Suchbaum", the root "Allgemein", the
// moving of filed rows to the root when a node goes, and the tree list.
#include <string>

#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain1 {

// What tells the two trees apart.
struct SearchTree {
    const char* table;  // the tree table
    WORD codeField;
    WORD nameField;
    const char* browse;     // the browse definition
    const char* dataTable;  // the rows filed in the tree
    WORD dataField;         // their search code
    int listBlocks[5];      // of the form "Suchbaum-Liste"
    // The library whose dictionary defines the two tables ($ names); null:
    // the suite's company tables.
    HINSTANCE (*library)() = nullptr;
};
inline HINSTANCE TreeLibrary(const SearchTree& tree) { return tree.library ? tree.library() : nullptr; }
const SearchTree& TextBlockTree();
const SearchTree& ArticleTree();

// Stores the root "Allgemein" when the tree lacks it; false when the table
// cannot be opened or the store fails.
bool EnsureTreeRoot(HWND window, const SearchTree& tree);
// The name of the node with that code ("" when there is none).
std::string TreeNodeName(HWND window, const SearchTree& tree, const tagTREEVAL& code);
bool TreeNodeExists(HWND window, const SearchTree& tree, const tagTREEVAL& code);
// Rows of the open data record filed exactly under the node.
bool HasRowsUnder(tagWUXRECORD* data, WORD field, const tagTREEVAL& node);
// Files every row exactly under the node at the root; false when an update
// fails.
bool MoveRowsToRoot(tagWUXRECORD* data, WORD field, const tagTREEVAL& node);
// The level editor for the children of the node; true when stored.
bool EditTreeLevel(HWND window, const SearchTree& tree, const tagTREEVAL& node);
// The tree list of the node's subtree; false when the print failed.
bool PrintTreeList(HWND window, const SearchTree& tree, const tagTREEVAL& node);
// The common body of the two browse exports.
int BrowseSearchTree(HWND window, const SearchTree& tree, tagWUXRECORD* treeRecord, tagWUXRECORD* dataRecord,
                     const tagTREEVAL* start);

}  // namespace ktmain1

// The tree browse lists; the data record (text block, article) may be
// null, the start code too.
int BrowseTBSBaum(HWND window, tagWUXRECORD* treeRecord, tagWUXRECORD* textBlock, const tagTREEVAL* start);
int BrowseArtSuchBaum(HWND window, tagWUXRECORD* treeRecord, tagWUXRECORD* article, const tagTREEVAL* start);
