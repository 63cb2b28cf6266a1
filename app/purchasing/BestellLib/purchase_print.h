#pragma once
// The print protocol of purchasing documents: one job per document through
// the forms of "bestelllib.frf" ("Bestellung", "Preisanfrage",
// "Lagerbewegung", "Erfassungsprotokoll", "Seitenprotokoll"). Callers drive
// it in this order:
//   BestPrintDocOpen[Ex]; BestPrintDocHeader once; BestPrintDocPosition once
//   per position (the caller loads the position into its position record
//   first), in position order; BestPrintDocFooter once; BestPrintDocClose
//   once, also after any failure (then with print 0, which outputs nothing).
// A job keeps the tax buckets of its printed positions in the order their
// keys first occur, the running subtotal for page footers and following
// headers, and the mail, fax and franking attributes of the job.
// Every step answers 0 on failure (a cancelled job among them).
//
// The job's document number attribute ("NL:DocNumber"), which the Word
// export takes as a file name, keeps only letters, digits, blanks and
// "-_." of the title, without leading dots, and at most 64 characters.
#include <string>
#include <string_view>

#include "forms/form.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;
struct BestPrintState;

// Opens a job for the document record (*BestDok, read) with the position
// record (*BestPos layout, read at each position). info: an info print;
// reserved: 0; silent: no print dialog; callback/user: the caller's form
// event procedure, asked first for every event of the job. 1 and the job in
// *job, or 0 (*job null).
LONG BestPrintDocOpenEx(HWND mainWindow, BestPrintState** job, const char* title, tagWUXRECORD* document,
                        tagWUXRECORD* position, BOOL info, DWORD reserved, BOOL silent, FORMEVENTPROC callback,
                        void* user);
LONG BestPrintDocOpen(HWND mainWindow, BestPrintState** job, const char* title, tagWUXRECORD* document,
                      tagWUXRECORD* position, BOOL info, DWORD reserved, FORMEVENTPROC callback, void* user);
// The first header with company and document; starts the tax buckets.
LONG BestPrintDocHeader(BestPrintState* job);
// The position in the position record by its type; nonzero to go on.
LONG BestPrintDocPosition(BestPrintState* job);
// The footer with the sums (after the positions, or inside the last footer
// when the order-processing constants say so).
LONG BestPrintDocFooter(BestPrintState* job);
// Ends the job; with print set outputs it. The output result (0 when
// nothing was output); the job is freed in every case.
LONG BestPrintDocClose(BestPrintState* job, BOOL print);

// Gives the job the program fields of the print of a stored document
// (numbers, date, price unit, text blocks, tax-id captions, country), for a
// print of a document as it stands in a window. 0 when a table cannot be
// opened.
LONG BestPrintDocProgramFields(BestPrintState* job);

// Prints one stored document with its positions of *BestPos; a printed
// purchase order or price inquiry is recorded as correspondence of the
// supplier. Nonzero when the document was output.
LONG PrintBestellung(HWND mainWindow, tagWUXRECORD* document, BOOL info, BOOL silent);
// Prints nothing: opens and closes the posting context on the document
// table without posting. Always 0.
LONG PrintBatch(HWND mainWindow, tagWUXRECORD* document, LONG kind);

namespace bestelllib {

// The document number attribute of a print title (see above).
std::string DocNumberAttribute(std::string_view title);
// "sofort" for 0 days, else the due date as "dd.mm.yyyy" with blanks for
// leading zeros of day and month ("%2d.%2d.%2d").
std::string NetTermText(const tagKDATE& due, LONG days);

}  // namespace bestelllib
