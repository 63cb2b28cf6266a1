#pragma once
// The export of a list's range of rows to a text file: the run time's
// ExportSelection (the export-file layer of the suite), declared here as the
// master-data lists call it.
#include "win/types.h"

struct tagWUXRECORD;

using EXPORTFILTERPROC = int (*)(tagWUXRECORD* record, void* user);

// Exports the rows of the record's table in the order of key (a field)
// between the values in from and to (empty: open), each offered to the
// filter (1 takes it), with the columns (zero-terminated; null: every field
// but memos), to a file the user chooses (target -1). The number of rows
// exported, -1 on failure (shown), -2 when the user cancelled.
int ExportSelection(HWND mainWindow, tagWUXRECORD* record, tagWUXRECORD* from, tagWUXRECORD* to, WORD key,
                    const char* title, int target, const WORD* columns, EXPORTFILTERPROC filter, void* user);
