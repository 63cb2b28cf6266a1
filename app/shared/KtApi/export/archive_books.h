#pragma once
// The four books that the final prints of Austrian companies copy line by
// line for the extended retention of tax audits (goods-in book, invoice-out
// book, posting journal, account sheets), and the export of one book's rows
// of a range to a text file.
//
// A book is exported whole or not at all: the rows of the range are read at
// once, written through the run time's export file (format 1, semicolons
// with a head line of the captions), which writes the file only when it is
// complete. A cancel in the progress window keeps the rows written so far
// and still counts as an export. The export reads only.
#include <array>
#include <string>
#include <vector>

#include "db/queries.h"
#include "win/types.h"

namespace ktapi {

struct ArchiveBook {
    const char* record;             // the book's record of our dictionary
    WORD key;                       // its running number, not exported
    const qvx::SqlQuery* count;     // its rows, all of them
    const qvx::SqlQuery* rows;      // its rows of a range, in print order
    bool periods;                   // the range is one of periods, else of pages
    const char* registryValue;      // the remembered file under kArchiveRegistryKey
    const char* defaultFile;        // in the data folder
    UINT title, nothing, fileTitle; // progress title, "nothing there", file dialog
    WORD check, from, to, file;     // the book's row of the dialog
};

inline constexpr char kArchiveRegistryKey[] = "Globals\\EAufbewahrungDirs";

// The books in the order of the dialog and of an export run.
const std::array<ArchiveBook, 4>& ArchiveBooks();

// Every field of the book's record but its running number, in record order.
std::vector<WORD> ArchiveColumns(HWND mainWindow, const ArchiveBook& book);

// The number of the book's rows (0 also when its table cannot be read).
long ArchiveRowCount(HWND mainWindow, const ArchiveBook& book);

// Writes the rows of the book whose page or stored period lies in
// [from, to] to the file, with a progress window over the owner. Without
// rows the book's message is shown. 1 when the file was written.
int ExportEABPBook(HWND mainWindow, HWND owner, const ArchiveBook& book, long from, long to, const std::string& file);

// The file remembered for the book, else the default file in the data
// folder; and remembering one.
std::string ArchiveFile(HWND mainWindow, const ArchiveBook& book);
void RememberArchiveFile(HWND mainWindow, const ArchiveBook& book, const std::string& file);

}  // namespace ktapi
