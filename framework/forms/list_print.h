#pragma once
// The list print of a table: the rows of a record's table, read in the order
// of a key and inside a range of one field, each offered to a row filter and
// printed through a form of the form libraries. The host's print selection
// (PrintSelection2, PrintSelectionEx2) fills the job after the user chose
// the range and the output.
//
// The five block numbers are the form's bands: first-page header, page
// header, row block, page footer and last footer (0: none). The record is
// bound to all of them, so headers and footers print the fields of the row
// printed last. System field 8 carries the title, 9 the subtitle.
#include <array>
#include <string>

#include "forms/form.h"
#include "win/types.h"

struct tagWUXRECORD;

// Row filter of a list print, called with the row in the record and the
// user data: 1 prints the row, any other answer leaves it out.
using PRINTFILTERPROC = int (*)(tagWUXRECORD* record, void* user);
// The form's event procedure during the print (computed fields ...).
using PRINTEVENTPROC = FORMEVENTPROC;

namespace qvx {

struct ListPrintJob {
    HWND mainWindow = nullptr;
    tagWUXRECORD* record = nullptr;  // open on its table; moved through the rows, restored afterwards
    tagWUXRECORD* from = nullptr;    // range bounds, as the user left them
    tagWUXRECORD* to = nullptr;
    WORD key = 0;                    // sort order: key field id or index id (0: order of storing)
    WORD rangeField = 0;             // field the range applies to (0: none)
    std::string title, subtitle, formLibrary, formName;
    std::array<int, 5> blocks{};
    PRINTFILTERPROC filter = nullptr;
    PRINTEVENTPROC event = nullptr;
    void* user = nullptr;            // for the filter and the event procedure
    bool all = false;                // every row, the bounds ignored
    bool preview = true;             // preview first, else straight to the printer
};

}  // namespace qvx

// Prints the job. The range: rows whose range field lies between the bounds
// (both included); an empty bound leaves that end open, and the upper bound
// of a search code covers the subtree below its node. Results: 1 printed;
// 0 no row to print (the user is told, nothing is output); -1 on failure
// (record not open on a table, unknown key, form or block missing, reading
// or output failed), logged.
int FormPrintList(const qvx::ListPrintJob& job);
