// The text-block and article search trees: browse lists, root, moving of
// filed rows when a node goes, and the tree list.
#include "KtMain1/search_trees.h"

#include <string>

#include "KtMain1/formula_tree_support.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/search_codes.h"
#include "br/br.h"
#include "db/db.h"
#include "host/print_selection.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain1;

namespace ktmain1 {

namespace {

constexpr DWORD kTreeFlags = 0x244EC;

const SearchTree kTextBlockTree{"*TbsBaum", k::TbsBaumCode, k::TbsBaumName,  "BrTbsBaum",
                                "*Tbs",     k::TbsSuchCode, {2, 1, 5, 7, 0}, nullptr};
const SearchTree kArticleTree{"*ABFBaum",  k::ABFBaumCode, k::ABFBaumName,  "BrArtSuchBaum",
                              "*sArtikel", k::ArtSuchCode, {4, 3, 6, 7, 0}, nullptr};

// What the tree list's handler keeps while it runs.
struct TreeRun {
    HWND window;
    const SearchTree* tree;
    tagWUXRECORD* data;  // the rows filed in the tree
    // A caller's record is used as it is and is neither opened nor closed by the handler.
    bool ownsData;       // opened by the list (not the caller's)
    bool dataOpened = false;
    // Reset when a deletion begins and kept through its branch, so later nodes with filed rows
    // move them without asking again.
    bool asked = false;  // the move to "Allgemein" was confirmed
};

// A node is deleted: the root never; rows filed under it move to the root
// after one question per deletion.
int nodeDeleted(TreeRun& run, tagWUXRECORD* node)
{
    const tagTREEVAL code = CodeField(node, run.tree->codeField);
    if (IsRootCode(code)) return 0;
    // HasRowsUnder matches the exact code, so rows filed under deeper nodes do not count here;
    // they are dealt with when those nodes get their own delete event.
    if (!run.data || !HasRowsUnder(run.data, run.tree->dataField, code)) return 1;
    if (!run.asked) {
        if (DLLMsgBox(Instance(), kOkCancelBox, run.window, m::sSuchbaumVerschieben) == IDCANCEL) return 0;
        run.asked = true;
    }
    // The rows move before the node is given up. If a move fails the answer is 0 and the node
    // stays, so the rows left behind still have a node to belong to.
    return MoveRowsToRoot(run.data, run.tree->dataField, code) ? 1 : 0;
}

int treeEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    TreeRun& run = *reinterpret_cast<TreeRun*>(user);
    switch (event) {
    case BREVENT_PRINT: {
        tagWUXRECORD* current = BrowserGetRecord(p->hBrowser);
        // The current node sets the extent of the print: on the root the whole tree is listed,
        // elsewhere just that branch.
        PrintTreeList(run.window, *run.tree, CodeField(current, run.tree->codeField));
        return 1;
    }
    case BREVENT_COMMAND: {
        if (p->nID != BRCMD_EDIT) return 0;
        const tagTREEVAL node = CodeField(BrowserGetRecord(p->hBrowser), run.tree->codeField);
        // The list is refreshed only after a successful store; a cancelled or failed edit leaves
        // the display as it was.
        if (ChildLevel(node) >= 0 && EditTreeLevel(run.window, *run.tree, node)) BrowserTreeRefresh(p->hBrowser, &node);
        return 1;
    }
    case BREVENT_TREEDELETE: return nodeDeleted(run, p->pRecord);
    case BREVENT_DELETEBEGIN:
        // The root never goes; refused before any of its branch is asked.
        if (IsRootCode(CodeField(p->pRecord, run.tree->codeField))) return 0;
        run.asked = false;
        // The list's own data record is open just for the length of a deletion, from here to
        // BREVENT_DELETEEND. Without an open record the deletion is refused, since filed rows
        // could not be looked for.
        if (run.ownsData && !run.dataOpened) run.dataOpened = dbOpenRecord(run.data, kOpenReadWrite) != 0;
        if (!run.data || (run.ownsData && !run.dataOpened)) return 0;
        MouseWait();
        return 1;
    case BREVENT_DELETEEND:
        MouseNormal();
        // Closes only what BREVENT_DELETEBEGIN opened; clearing the flag lets the next deletion
        // open it again.
        if (run.ownsData && run.dataOpened) {
            dbCloseRecord(run.data);
            run.dataOpened = false;
        }
        return 1;
    default: return 0;
    }
}

int subtreeFilter(tagWUXRECORD* record, void* user)
{
    // The pointer arrives untyped, so this type must match the pair built in PrintTreeList
    // exactly; change both together.
    const auto* filter = static_cast<const std::pair<const SearchTree*, tagTREEVAL>*>(user);
    return InSubtree(CodeField(record, filter->first->codeField), filter->second) ? 1 : 2;
}

}  // namespace

const SearchTree& TextBlockTree() { return kTextBlockTree; }
const SearchTree& ArticleTree() { return kArticleTree; }

// False also when the table cannot be opened, so it is no proof that the node is missing.
bool TreeNodeExists(HWND window, const SearchTree& tree, const tagTREEVAL& code)
{
    qvx::RecordPtr node(dbCreateOpenRecord(window, TreeLibrary(tree), tree.table, kOpenRead));
    if (!node) return false;
    SetFieldValue(node.get(), tree.codeField, &code);
    return dbFind(node.get(), tree.codeField) != 0;
}

// An empty result can mean an unopened table, a missing node or a node without a name.
std::string TreeNodeName(HWND window, const SearchTree& tree, const tagTREEVAL& code)
{
    qvx::RecordPtr node(dbCreateOpenRecord(window, TreeLibrary(tree), tree.table, kOpenRead));
    if (!node) return "";
    SetFieldValue(node.get(), tree.codeField, &code);
    return dbFind(node.get(), tree.codeField) ? TextField(node.get(), tree.nameField) : "";
}

bool EnsureTreeRoot(HWND window, const SearchTree& tree)
{
    qvx::RecordPtr node(dbCreateOpenRecord(window, TreeLibrary(tree), tree.table, kOpenReadWrite));
    if (!node) return false;
    // Value-initialised, so all ten elements are 0, which is the root's code.
    const tagTREEVAL root{};
    SetFieldValue(node.get(), tree.codeField, &root);
    if (dbFind(node.get(), tree.codeField)) return true;
    // The failed find may have left values in the record; it is emptied and the code, cleared with
    // it, is set again before the store.
    ClearRecord(node.get());
    SetFieldValue(node.get(), tree.codeField, &root);
    SetFieldValue(node.get(), tree.nameField, Text(m::sSuchbaumAllgemein).c_str());
    return dbStore(node.get(), tree.codeField) != 0;
}

bool HasRowsUnder(tagWUXRECORD* data, WORD field, const tagTREEVAL& node)
{
    // Overwrites the search field and, on a hit, leaves the record on the row found.
    // MoveRowsToRoot depends on that: its update goes to this very row.
    SetFieldValue(data, field, &node);
    return dbFind(data, field) != 0;
}

bool MoveRowsToRoot(tagWUXRECORD* data, WORD field, const tagTREEVAL& node)
{
    const tagTREEVAL root{};
    // Each update files the row elsewhere, so the next find gives the next
    // row; the count bounds the loop should an update not take.
    for (long left = dbGetRecordCount(data); left >= 0 && HasRowsUnder(data, field, node); --left) {
        SetFieldValue(data, field, &root);
        if (!dbUpdate(data, field)) return false;
    }
    // Looks once more, because the loop may have ended by the count and not for lack of rows. Rows
    // moved before a failure stay at the root.
    return !HasRowsUnder(data, field, node);
}

bool PrintTreeList(HWND window, const SearchTree& tree, const tagTREEVAL& node)
{
    qvx::RecordPtr rows(dbCreateOpenRecord(window, TreeLibrary(tree), tree.table, kOpenRead));
    qvx::RecordPtr from(CreateRecord(window, TreeLibrary(tree), tree.table));
    qvx::RecordPtr to(CreateRecord(window, TreeLibrary(tree), tree.table));
    if (!rows || !from || !to) return false;
    SetFieldValue(from.get(), tree.codeField, &node);
    // Both limits carry the same node; subtreeFilter then judges each row it is given by whether
    // it lies in the branch.
    SetFieldValue(to.get(), tree.codeField, &node);
    const std::string subtitle = IsRootCode(node) ? "" : TreeNodeName(window, tree, node);
    // The print gets only the address, so the pair has to live until PrintSelection2 returns.
    std::pair<const SearchTree*, tagTREEVAL> filter{&tree, node};
    const int printed = PrintSelection2(window, rows.get(), from.get(), to.get(), tree.codeField,
                                        Text(m::sSuchbaumListe).c_str(), subtitle.empty() ? nullptr : subtitle.c_str(),
                                        "KtMain1", "Suchbaum-Liste", tree.listBlocks, subtreeFilter, &filter);
    // Only a negative result is a failure; 0 passes as printed.
    if (printed < 0) {
        DLLMsgBox(Instance(), kInfoBox, window, m::sSuchbaumDruckFehler);
        return false;
    }
    return true;
}

// Makes sure of the root, then runs the list with treeEvent handling print, edit and delete. A 0
// comes back when the set-up fails; otherwise it is the answer of BrowserDo.
int BrowseSearchTree(HWND window, const SearchTree& tree, tagWUXRECORD* treeRecord, tagWUXRECORD* dataRecord,
                     const tagTREEVAL* start)
{
    DWORD flags = kTreeFlags;
    // Without the right to edit master data the editing bits are taken out and the remaining
    // options stay.
    if (!ktmain1::MayEditMasterData(window)) flags &= ~kEditingBits;
    if (!EnsureTreeRoot(window, tree)) return 0;
    qvx::RecordPtr ownData;
    if (!dataRecord) {
        // Created but not yet opened; treeEvent opens it when a deletion begins. The pointer frees
        // it on leaving the function.
        ownData.reset(CreateRecord(window, TreeLibrary(tree), tree.dataTable));
        if (!ownData) return 0;
    }
    // Must stay alive until the list is closed, since the handler works on it through the address
    // passed to BrowserOpen.
    TreeRun run{window, &tree, dataRecord ? dataRecord : ownData.get(), !dataRecord};
    HBROWSER list = BrowserOpen(window, Instance(), tree.browse, treeRecord, flags, reinterpret_cast<LPARAM>(&run));
    if (!list) return 0;
    BrowserOnEvent(list, treeEvent);
    // Stays empty without a start code, so BrowserDo gets an empty text and not a null pointer.
    char startText[64] = "";
    if (start) treevaltoa(start, startText);
    const int answer = BrowserDo(list, tree.codeField, startText);
    BrowserClose(list);
    return answer;
}

}  // namespace ktmain1

int BrowseTBSBaum(HWND window, tagWUXRECORD* treeRecord, tagWUXRECORD* textBlock, const tagTREEVAL* start)
{
    // With a null textBlock the common body makes its own record of the tree's data table for
    // moving rows.
    return ktmain1::BrowseSearchTree(window, ktmain1::TextBlockTree(), treeRecord, textBlock, start);
}

int BrowseArtSuchBaum(HWND window, tagWUXRECORD* treeRecord, tagWUXRECORD* article, const tagTREEVAL* start)
{
    // Same path as the text blocks; the article tree's description alone switches tables, fields
    // and form blocks.
    return ktmain1::BrowseSearchTree(window, ktmain1::ArticleTree(), treeRecord, article, start);
}
