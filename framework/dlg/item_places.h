#pragma once
// Places of dialog items the program sets, splitter bars the user drags,
// and the events of charts and tree views beyond clicks: the mouse over a
// chart's point, a tree's node opened and its text edited in place.
#include "dlg/dlg.h"

// Event codes beside those of dlg/dlg.h (DlgOnEvent masks take them too).
enum : int {
    DLGEVENT_HOVER = 0x100000,   // the mouse moved onto another point of a chart
                                 // (GrGetMousePos names it)
    DLGEVENT_EXPAND = 0x200000,  // the user opens a tree view's node (lParam the
                                 // node), before its children are shown
};
// DLGEVENT_CHANGE is also raised when a splitter bar was moved, and when
// the user edited a tree view's node text in place (lParam the node,
// lParam2 the new text as const char*): the text is taken when a handler
// answers nonzero, else the node keeps its text.

// The item's place on its page in pixels as it is now: the template's
// place fitted to the dialog's size by the automatic sizing, then moved by
// the program.
BOOL DlgGetItemPlace(HWND dialog, WORD item, int* x, int* y, int* width, int* height);
// Moves and sizes the item (pixels of its page); when the dialog grows or
// shrinks later, the item keeps the same distance from where the automatic
// sizing puts its template place.
BOOL DlgSetItemPlace(HWND dialog, WORD item, int x, int y, int width, int height);
// The size of the dialog's page in pixels as it is shown now.
BOOL DlgGetPageSize(HWND dialog, int* width, int* height);
// Makes the item a splitter bar the user drags with the mouse: vertical
// (nonzero) sideways, else up and down. The bar stays on the page; after
// each move the dialog hears DLGEVENT_CHANGE of the item and lays out the
// items beside it.
BOOL DlgSetSplitbar(HWND dialog, WORD item, int vertical);
