#pragma once
// Housekeeping of order processing: deleting old documents, evaluations and
// movement data as chosen in one dialog, and purging done orders before a
// key date. Both purge without backing out postings, stock or statistics;
// ledger documents and invoice-journal rows still within their retention
// stay, and the invoice range is never reset.
#include "win/types.h"

// 1 when every chosen step succeeded (also when nothing was chosen), 0 when
// a step failed or the user cancelled a dialog or a question.
LONG DeleteABFDaten(HWND mainWindow);
// 1 when every due order was deleted (or none was due), 0 on cancel, on an
// empty key date or when a deletion failed.
LONG DeleteAuftrag(HWND mainWindow);
