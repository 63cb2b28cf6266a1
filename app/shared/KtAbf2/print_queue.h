#pragma once
// The print queue (*ABFStapl): documents put aside to be printed later in
// one batch, one row per document id. The document window queues a
// document, the batch print takes out what it has printed and posted, and
// the editor "EditStapel" lets the user take documents out by hand (they are
// then not printed, the user prints them singly).
#include <string>
#include <vector>

#include "win/types.h"

namespace ktabf2 {

// Puts the document into the queue unless it is queued already; true when
// it is queued afterwards.
bool QueueDocument(HWND mainWindow, LONG documentId);
// Takes the document out of the queue; true when it is not queued
// afterwards. Runs inside the caller's transaction, if any.
bool DequeueDocument(HWND mainWindow, LONG documentId);
// The queued document ids in ascending order, documents that no longer
// exist included; false when the queue cannot be read.
bool QueuedDocuments(HWND mainWindow, std::vector<LONG>* ids);

// The name of a document kind (ABFDocVisType 0-13) as lists show it
// ("Angebot" ... "Rapport"); "" for another value.
std::string DocKindName(LONG kind);

}  // namespace ktabf2

// The dialog "EditStapel": lists the queued documents (kind, entry number,
// date, customer) and takes the selected ones out of the queue after a
// question. 0 when the dialog cannot be opened, else its end code (0).
LONG EditDruckstapel(HWND mainWindow);
