#pragma once
// Printing a stored document by mode (final print, info print, copy) with
// what a final print means for the data, and the transfer form that follows
// an invoice.
#include <functional>
#include <string>

#include "forms/form.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;
struct ABFPrintDocState;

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

// An invoice whose entry number is still provisional (a delivery note
// never is one).
bool NeedsInvoiceNumber(const tagWUXRECORD* document);
// Invoices, final invoices and down-payment requests carry a transfer form.
bool TakesTransferForm(LONG documentKind);
// Whether a print of the kind brings the transfer form: the company pays
// by transfer form (KtGetZArt) and its order constants want the form with
// invoices.
bool PrintsTransferForm(HWND mainWindow, LONG documentKind, const tagWUXRECORD* constants);
// Stands `persons` (*sPersKto) on the document's different invoice
// recipient; false when the document has none or it is not found.
bool FindInvoiceRecipient(tagWUXRECORD* persons, const tagWUXRECORD* document);
// Copies the address of the person account `persons` stands on into the
// document fields of `target` (number, names, street, postcode, city,
// contact; salutation and "zu Händen" too when withSalutation).
void CopyRecipientAddress(tagWUXRECORD* target, tagWUXRECORD* persons, bool withSalutation);
// The name of a document kind ("Angebot", "Rechnung" ...); empty for a
// number that is no kind.
std::string KindName(LONG documentKind);
// The form variant a kind prints in: its own name for the kinds with a
// layout of their own, "Rechnung" for the other invoice-like kinds.
std::string FormVariantName(LONG documentKind);
// The kind a document prints as: an invoice that is the delivery note and
// a collective invoice print as invoices.
LONG PrintKindOf(LONG documentKind);
// Whether the delivery note follows an invoice of the kind in the job of
// its final print: an invoice that is the delivery note, with the order
// constants' option to print the note always.
bool DeliveryNoteFollows(LONG documentKind, const tagWUXRECORD* constants);
// The document of the kind through the open run as its print kind
// (PrintKindOf) and, with deliveryNote, its delivery note after it in the
// same job. *textRows: those of the document's own print.
bool PrintDocumentKinds(ABFPrintDocState* run, LONG documentKind, LONG docId, tagWUXRECORD* positions,
                        bool deliveryNote, LONG* textRows);
// Records the document in the correspondence of its CorrespondenceAccount
// with the date and the source code; true when stored.
bool AddDocumentCorrespondence(HWND mainWindow, const tagWUXRECORD* document, const tagKDATE& date, LONG code);
// Text and page-break rows: printed, but nothing to post.
bool IsTextRow(LONG positionType);
// The text and page-break rows of the document's positions.
LONG TextRowCount(tagWUXRECORD* positions, LONG docId);
// Whether a printed document is to be posted: an invoice, credit note or
// cancellation with quantities (or a reversal) that has more than text and
// page-break rows (textRows of its ABFDocPosCount rows).
bool HasSomethingToPost(const tagWUXRECORD* document, LONG textRows);
// One document kind through the open run: the calculation passes over the
// positions in display order, the header, the printing pass and the
// footer (a down-payment request without positions). *textRows: the text
// and page-break rows of the printing pass.
bool PrintKind(ABFPrintDocState* run, LONG printKind, LONG docId, tagWUXRECORD* positions, LONG* textRows);
// The same over rows the caller feeds: `feed` hands every row to
// ABFPrintDocPosition (printing: the printing pass) and is false when one
// failed. The document print and the window's print of its unsaved rows
// share it.
bool PrintKindRows(ABFPrintDocState* run, LONG printKind, const std::function<bool(bool printing)>& feed);

}  // namespace auftraglib

// Prints the transfer form ("Zahlungsvordruck") of the document on its own;
// a different invoice recipient is addressed. 1 when the job was output, 0
// when it was not (cancelled, no form, no constants). The three trailing
// options are not used.
LONG PrintUeberweisung(HWND mainWindow, tagWUXRECORD* document, int nonFinal, int withDialog, int toFileAllowed,
                       int altVariant, int altKind, int unused1, int unused2, int unused3);
