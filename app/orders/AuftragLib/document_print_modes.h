#pragma once
// Printing a stored document by mode (final print, info print, copy) with
// what a final print means for the data, and the transfer form that follows
// an invoice.
#include "forms/form.h"
#include "win/types.h"

struct tagWUXRECORD;

// Prints the document in `document` (*ABFDok on the document). nonFinal 0:
// final print (numbers an invoice, asks for a cash sale's payment, marks the
// document printed, offers to post it, records the correspondence); 1 with
// copy 0: info print; 1 with copy 1: copy ("Abschrift"). withDialog shows
// the print dialog; dialogOption is the print dialog's option 0x40. 1 when
// printed and everything a final print does succeeded.
LONG PrintDocumentExEx(HWND mainWindow, tagWUXRECORD* document, int nonFinal, int withDialog, int copy,
                       int dialogOption);
LONG PrintDocumentEx(HWND mainWindow, tagWUXRECORD* document, int nonFinal, int withDialog, int copy);
LONG PrintDocument(HWND mainWindow, tagWUXRECORD* document, int nonFinal, int withDialog);

namespace auftraglib {

// The data of PrintDocFieldProc: the current rows of both records are read.
struct PrintDocFieldData {
    tagWUXRECORD* document = nullptr;
    tagWUXRECORD* positions = nullptr;  // null where a print has no positions
};
// The field procedure of document prints (memo texts, long and dimension
// texts of positions); `user` is a PrintDocFieldData. Nonzero when it
// filled the field, 0 to leave it to the print run's own fields.
int PrintDocFieldProc(unsigned long event, tagFORMEVENTPARAMS* params, void* user);

// Fills the transfer fields (Uebw...) of `target` for the document; 1 when
// the customer's bank could be read (the other fields are filled anyway).
LONG FillUeberweisung(HWND mainWindow, tagWUXRECORD* document, tagWUXRECORD* target);

}  // namespace auftraglib

// Prints the transfer form ("Zahlungsvordruck") of the document on its own;
// a different invoice recipient is addressed. 1 when the job was output, 0
// when it was not (cancelled, no form, no constants). The three trailing
// options are not used.
LONG PrintUeberweisung(HWND mainWindow, tagWUXRECORD* document, int nonFinal, int withDialog, int toFileAllowed,
                       int altVariant, int altKind, int unused1, int unused2, int unused3);
