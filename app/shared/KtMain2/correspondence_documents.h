#pragma once
// The documents behind a person account's correspondence: a new document
// made for the account and recorded as a row, a file added to the
// correspondence, opening a row's file, the details of a row, the account's
// defaults of new documents, and recording the documents of a folder tree.
//
// Documents are OpenDocument files (office_documents.h). New documents with
// the defaults go to the account's folder below the company's document
// folder, named from the account number only when it is a plain file name
// (correspondence_files.h); opening hands the path to the desktop's opener
// as one argument.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KtMain2/correspondence.h"
#include "win/types.h"

struct tagWUXRECORD;

// A new document for the account (an *sPersKto record): with the defaults
// (the caller's, else the account's) made at once under the next default
// name, else through the dialog "KorresNeu". Recorded in the list when one
// is given (its new flag set: cancelling the edit removes the file), else
// stored as a row directly. 1 when made and recorded, else 0.
LONG KorrespondenzNeu(HWND mainWindow, HWND parent, tagWUXRECORD* person, CKorresListe* list, const char* account,
                      const char* project, ktmain2::KorresDefaults* defaults);

// Adds a file the user chooses: an OpenDocument file without the two
// properties gets them; the row is stored into row (the browse list's
// record) when given, else appended to the list. 1 when recorded, 0 when
// cancelled or refused.
LONG KorrespondenzHinzufuegen(HWND mainWindow, HWND parent, tagWUXRECORD* row, CKorresListe* list, const char* account,
                              const char* project);

// Opens the row's file (a stored row, or a list entry given by the list and
// the entry); a dunning letter or account statement shows the items it named
// ("KorresMahnView"). Other kinds of rows show nothing here. 0 when neither
// or both ways of naming the row are given, the file is missing or cannot be
// opened, or the dunning positions cannot be read; else 1.
LONG KorrespondenzOeffnen(HWND mainWindow, HWND parent, const tagWUXRECORD* row, CKorresListe* list,
                          CKorresListe::Entry* entry);

// Changes short name and project of a row ("KorresKurzbezeichnung"): a
// stored row is updated at once, a list entry marked modified. 1 when
// something changed, else 0.
LONG KorrespondenzDetails(HWND mainWindow, HWND parent, const tagWUXRECORD* row, CKorresListe* list,
                          CKorresListe::Entry* entry);

// The account's defaults of new documents ("KorresDefault"): written into
// the record (the caller stores it) and into defaults when given. 1 when
// confirmed, else 0.
LONG KorrespondenzDefault(HWND mainWindow, HWND parent, tagWUXRECORD* person, ktmain2::KorresDefaults* defaults);

// Asks for a folder (starting in the document folder) and records the
// documents below it that carry the company's and an account's properties
// and are not yet recorded for that account under that path; tells how many
// were new. 0 when the folder choice is cancelled, else 1.
int KtKorresAktualisieren(HWND mainWindow);

namespace ktmain2 {

// The scan of KtKorresAktualisieren without the questions: the number of
// new rows. Links are not followed, so a tree is walked once.
int RecordFolderDocuments(HWND mainWindow, const std::string& folder);

// Shows an order-processing or purchasing document of the correspondence
// (the row's source kind and foreign document number); false when the
// document is gone. Installed by the subsystem that owns those documents.
using CorrespondenceDocumentViewer = std::function<bool(HWND mainWindow, LONG source, LONG document)>;
void SetCorrespondenceDocumentViewer(CorrespondenceDocumentViewer viewer);
// Whether rows of the kind name such a document.
bool KorresNamesOrderDocument(LONG source);
// Shows what a row that names no file of its own stands for: the items of
// a dunning letter, or an order-processing or purchasing document (without
// a viewer or when the document is gone: "keine Informationen mehr").
// 0 for a down-payment request that cannot be shown or unreadable dunning
// positions, else 1; -1 for kinds that stand for a file or for nothing.
LONG ShowCorrespondenceDocument(HWND mainWindow, HWND owner, const KorresEintrag& entry);

// The library whose dictionary defines the dunning positions: the ledger's
// (kDunningLibrary); tests name their stand-in, an empty name restores it.
void SetDunningPositionsLibrary(std::string library);
// The lines of a dunning letter's list, in position order: item number,
// invoice date, due since, amount, currency code, dunning level and posting
// text, separated by tabs. Nothing when the company has no dunning positions
// or they cannot be read.
std::optional<std::vector<std::string>> DunningLetterLines(HWND mainWindow, LONG letter);
// Shows the lines of the letter in "KorresMahnView"; 0 when they cannot be
// read or the dialog cannot be opened, else 1.
LONG ShowDunningLetter(HWND mainWindow, LONG letter);

}  // namespace ktmain2
