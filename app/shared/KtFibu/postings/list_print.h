#pragma once
// The lists of the ledger's master tables, printed through the host's list
// print of a table range on the forms of the form library "KtFibu": head
// block 1 on every page, row block 2, closing block 3.
#include "forms/list_print.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

struct TableList {
    const char* table;       // the record name, for an own record
    WORD key;                // the order of the rows
    UINT title;              // string of the title
    const char* form;        // form of the library "KtFibu"
    PRINTFILTERPROC filter;  // may be null: every row
    PRINTEVENTPROC event;    // may be null
    void* user;
};

// Prints every row of the record's table (or of an own record) that passes
// the filter. 1 when printed; a failed print shows "Es ist ein Fehler beim
// Druck der Liste aufgetreten!" and gives 0, as does a cancelled selection.
LONG PrintTableList(HWND mainWindow, tagWUXRECORD* record, const TableList& list);

}  // namespace ktfibu
