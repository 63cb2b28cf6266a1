// The level editor "Suchbaum": the direct children of a node, numbered and
// named in a grid; OK stores new children and renames existing ones.
#include <cstdint>
#include <set>
#include <string>

#include "KtMain1/formula_tree_support.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/search_codes.h"
#include "KtMain1/search_trees.h"
#include "controls/grid_api.h"
#include "controls/grid_types.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain1.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace m = ids::KtMain1;

namespace ktmain1 {

namespace {

constexpr int kChildRecord = 5006;  // TmpTbsNr, TmpTbsName
constexpr WORD kFirstChild = 5;
constexpr WORD kGrid = m::TmpTbsNr;

// Handed to levelEvent as the dialog's user value. The row record is borrowed from EditTreeLevel
// and is the same scratch record that listing and storing use, so a grid read through it
// overwrites whatever it held.
struct LevelEdit {
    HWND window;
    tagWUXRECORD* row;  // a record of the grid's rows
};

// 0 stands for a row that cannot be read as well as for one without a number.
std::int16_t rowNumber(HWND dialog, tagWUXRECORD* row, int index)
{
    std::int16_t number = 0;
    if (DlgTableGetRecord(dialog, kGrid, row, index) >= 0) GetFieldValue(row, m::TmpTbsNr, &number);
    return number;
}

// The first row whose number another row above it holds already; -1 when
// every number is given once.
int duplicateRow(HWND dialog, tagWUXRECORD* row)
{
    std::set<std::int16_t> seen;
    for (int i = 0; i < DlgTableGetSize(dialog, kGrid); ++i) {
        const std::int16_t number = rowNumber(dialog, row, i);
        // Rows numbered 0 are passed over, so several unnumbered rows do not clash. With 5, 10, 5
        // the second insert of 5 fails and index 2 is returned.
        if (number && !seen.insert(number).second) return i;
    }
    return -1;
}

bool refuseDuplicate(LevelEdit& edit, HWND dialog)
{
    const int row = duplicateRow(dialog, edit.row);
    if (row < 0) return false;
    DLLMsgBox(Instance(), kWarningBox, edit.window, m::sSuchbaumNummerVergeben);
    // Posted rather than set at once, because this also runs inside the exit event of a field,
    // while the focus is still moving.
    DlgTableItemPostSetFocus(dialog, kGrid, static_cast<WORD>(row), m::TmpTbsNr);
    return true;
}

// A row after the current one, numbered with the next multiple of 5, when
// the current row is complete.
bool addRowAfter(LevelEdit& edit, HWND dialog, int current)
{
    if (current < 0 || DlgTableGetRecord(dialog, kGrid, edit.row, current) < 0) return false;
    std::int16_t number = 0;
    char name[30] = "";
    GetFieldValue(edit.row, m::TmpTbsNr, &number);
    GetFieldValue(edit.row, m::TmpTbsName, name);
    if (number <= 0 || !*name) return false;
    // The same record carries the new row, so number and name had to be read before this point.
    ClearRecord(edit.row);
    // After 12 comes 15. After 5 comes 10 even when a later row already holds 10; the duplicate
    // check on OK then refuses until one of them is changed.
    const std::int16_t next = static_cast<std::int16_t>(NextChildNumber(static_cast<WORD>(number)));
    SetFieldValue(edit.row, m::TmpTbsNr, &next);
    return DlgTableAddRecord(dialog, kGrid, edit.row, current + 1) >= 0;
}

int levelEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    LevelEdit& edit = *reinterpret_cast<LevelEdit*>(user);
    switch (event) {
    case DLGEVENT_EXIT:
        // Leaving the field only warns and sends the focus back; the event that holds the dialog
        // open is OK, which answers 1 on a duplicate.
        if (p->nItemID == m::TmpTbsNr && p->bChanged) refuseDuplicate(edit, p->hDlg);
        return 0;
    case DLGEVENT_TABLENEWROW: return addRowAfter(edit, p->hDlg, p->nRow) ? 0 : 1;
    case DLGEVENT_OK: return refuseDuplicate(edit, p->hDlg) ? 1 : 0;
    default: return 0;
    }
}

// The children of the node on the level, as grid rows; false without any.
bool listChildren(HWND dialog, tagWUXRECORD* tree, const SearchTree& desc, tagWUXRECORD* row, const tagTREEVAL& node,
                  int level)
{
    // Upper end of the scan: no direct child can have a higher number. For node 5 on the top level
    // the scan starts behind 5, takes 5/5, skips the grandchild 5/5/5, takes 5/10 and stops at 10.
    const tagTREEVAL last = ChildCode(node, level, kLastChildNumber);
    bool any = false;
    // The search starts from the node's own code and asks for greater ones, so the node itself is
    // not listed. This relies on the key order putting a node directly before its branch.
    SetFieldValue(tree, desc.codeField, &node);
    for (BOOL ok = dbFindGreater(tree, desc.codeField); ok; ok = dbGetNext(tree, desc.codeField)) {
        tagTREEVAL code{};
        GetFieldValue(tree, desc.codeField, &code);
        if (ValueCompare(&code, &last, QVT_SEARCHCODE) > 0) break;
        // Deeper descendants lie between the children in key order, so they are skipped and must
        // not end the loop.
        if (!IsDirectChild(code, level)) continue;
        char name[30] = "";
        GetFieldValue(tree, desc.nameField, name);
        ClearRecord(row);
        const std::int16_t number = static_cast<std::int16_t>(code.level[level]);
        SetFieldValue(row, m::TmpTbsNr, &number);
        SetFieldValue(row, m::TmpTbsName, name);
        DlgTableAddRecord(dialog, kGrid, row, -1);
        any = true;
    }
    return any;
}

// Stores the rows from the last to the first; the first failure stops.
bool storeChildren(HWND dialog, tagWUXRECORD* tree, const SearchTree& desc, tagWUXRECORD* row, const tagTREEVAL& node,
                   int level)
{
    // Rows stored before a failure stay stored, so false does not mean that the tree is unchanged.
    // Nodes are added or renamed here, never deleted.
    for (int i = DlgTableGetSize(dialog, kGrid) - 1; i >= 0; --i) {
        if (DlgTableGetRecord(dialog, kGrid, row, i) < 0) return false;
        std::int16_t number = 0;
        char name[30] = "";
        GetFieldValue(row, m::TmpTbsNr, &number);
        GetFieldValue(row, m::TmpTbsName, name);
        // A row without a positive number is left out and does not count as a failure; number 0
        // would give the parent's own code.
        if (number <= 0) continue;
        const tagTREEVAL code = ChildCode(node, level, static_cast<WORD>(number));
        SetFieldValue(tree, desc.codeField, &code);
        // The result decides between update and store, so it is kept before the record is changed.
        const bool exists = dbKeyFind(tree, desc.codeField) != 0;
        if (!exists) {
            // Removes what the previous pass left in the record, so that a new node does not
            // inherit its other fields. That clears the code too, hence the second setting.
            ClearRecord(tree);
            SetFieldValue(tree, desc.codeField, &code);
        }
        SetFieldValue(tree, desc.nameField, name);
        if (!(exists ? dbUpdate(tree, desc.codeField) : dbStore(tree, desc.codeField))) return false;
    }
    return true;
}

}  // namespace

// Fills the grid, runs the dialog and stores the rows on OK. False covers cancelling as well as a
// node on the deepest level, a record or dialog that could not be had, and a failed store.
bool EditTreeLevel(HWND window, const SearchTree& tree, const tagTREEVAL& node)
{
    const int level = ChildLevel(node);
    if (level < 0) return false;
    qvx::RecordPtr nodes(dbCreateOpenRecord(window, TreeLibrary(tree), tree.table, kOpenReadWrite));
    qvx::RecordPtr row(CreateRecord(window, Instance(), kChildRecord));
    if (!nodes || !row) return false;
    // Lives on this stack frame and is reached by address from the event handler, so it has to
    // outlast the dialog.
    LevelEdit edit{window, row.get()};
    HWND dialog = DlgOpen(window, Instance(), "Suchbaum", reinterpret_cast<LPARAM>(&edit));
    if (!dialog) return false;
    DlgOnEvent(dialog, 0, -1, levelEvent);
    DlgSetItemValue(dialog, m::itSuchbaumKnoten, QVT_TEXT, TreeNodeName(window, tree, node).c_str());
    DlgTableClear(dialog, kGrid);
    // Numbers of listed children stay; rows added later get editable ones.
    DlgTableItemSetState(dialog, kGrid, 0, m::TmpTbsNr, qvx::TCS_GREY | qvx::TCS_VISIBLE);
    // A node without children gets one unnamed row numbered 5, so there is a row to type the first
    // name into.
    if (!listChildren(dialog, nodes.get(), tree, row.get(), node, level)) {
        ClearRecord(row.get());
        const std::int16_t first = kFirstChild;
        SetFieldValue(row.get(), m::TmpTbsNr, &first);
        DlgTableAddRecord(dialog, kGrid, row.get(), -1);
    }
    // Has to follow the listing, because the row count is known only then: with three children the
    // index is 3, the first row behind them. The proposed row 5 counts as well, so its number
    // stays grey.
    DlgTableItemSetState(dialog, kGrid, static_cast<WORD>(DlgTableGetSize(dialog, kGrid)), m::TmpTbsNr,
                         qvx::TCS_EDITABLE | qvx::TCS_VISIBLE);
    DlgTableItemSetFocus(dialog, kGrid, 0, m::TmpTbsName);
    bool stored = false;
    if (DlgDo(dialog) == IDOK) {
        // Reads the rows out of the grid, so it must come before DlgClose.
        stored = storeChildren(dialog, nodes.get(), tree, row.get(), node, level);
        SetFieldValue(nodes.get(), tree.codeField, &node);
        dbFind(nodes.get(), tree.codeField);
    }
    DlgClose(dialog);
    return stored;
}

}  // namespace ktmain1
