#pragma once
// The print run of an order-processing document: one document through the
// form runtime into a printed form. Every document print drives it in the
// same order:
//   ABFPrintDocOpen;
//   ABFPrintDocNextPass, and positions 1..n through ABFPrintDocPosition (in
//   ABFPosSortKey order) for passes 1 and 2 (only the calculation is fed);
//   ABFPrintDocHeader; ABFPrintDocNextPass and pass 3, which prints;
//   ABFPrintDocFooter (sums, taxes, payment terms);
//   ABFPrintDocClose, which outputs the job when asked.
// A down-payment request has no positions: two passes, then one
// ABFPrintDocPosition with id 0. In list mode (no person-account record)
// the material and time lists feed their lines after two passes.
// Results are 1 for success and 0 for failure; after a failure the caller
// closes the run with print flag 0, so nothing is output. One run at a time.
#include "forms/form.h"
#include "win/types.h"

struct tagWUXRECORD;
struct ABFPrintDocState;

// Opens the run for the document in `document`: `positions` (*ABFPos, read)
// is read at each ABFPrintDocPosition; a null `personAccounts` (*sPersKto)
// selects list mode. nonFinal: info print or copy (with `copy`); withDialog:
// the print dialog; toFileAllowed 0 hides printing to file;
// altVariant/altKind: open the variant of another document kind;
// dialogOption: print-dialog option 0x40; frankingOff: no postage franking;
// fieldProc/fieldProcData: the caller's procedure, asked first for program
// fields (in list mode a nonzero fieldProcData selects the time list).
LONG ABFPrintDocOpen(HWND mainWindow, ABFPrintDocState** handle, const char* title, tagWUXRECORD* document,
                     tagWUXRECORD* positions, tagWUXRECORD* personAccounts, tagWUXRECORD* keyDescriptions,
                     int nonFinal, int withDialog, int toFileAllowed, int altVariant, int altKind, int copy,
                     int dialogOption, int frankingOff, FORMEVENTPROC fieldProc, void* fieldProcData);
// The next calculation pass; 0 after the third.
LONG ABFPrintDocNextPass(ABFPrintDocState* handle);
// Binds the header records and prints the first header.
LONG ABFPrintDocHeader(ABFPrintDocState* handle);
// Feeds the current row of the positions record (position number `id`) to
// the calculation, and in pass 3 prints it by its type.
LONG ABFPrintDocPosition(ABFPrintDocState* handle, LONG id);
// The footer with the summary (sums, end discount, tax lines, deductions,
// payment terms).
LONG ABFPrintDocFooter(ABFPrintDocState* handle);
// Ends the form, outputs the job when `print` is nonzero and frees the run;
// *printed (may be null) receives whether the job was output.
LONG ABFPrintDocClose(ABFPrintDocState* handle, int print, int* printed);
// The document kind (0-13) that drives the layout.
LONG ABFPrintDocSetVisType(ABFPrintDocState* handle, int kind);
// Puts the open run back to pass 1 for another kind in the same job (the
// delivery note after an invoice).
LONG ABFPrintDocChangeKind(ABFPrintDocState* handle, int kind);
