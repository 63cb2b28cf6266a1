#pragma once
// Deleting stored postings. A posting is deleted by undoing what writing it
// did: its open-item movements are taken back from their items (an item
// whose last movement goes is deleted, with the re-posting log lines that
// point at it), its lines are subtracted from the balances and deleted, the
// balance of a person header account is corrected from the header, and the
// header is deleted. Refused: postings in closed periods, postings printed
// finally (journal or account sheet), carry-forward postings of a closed
// year, and invoices whose item already has payments.
//
// Every entry point works inside one transaction: BuchungDelete and
// SVBuchungDelete begin and end their own (aborted on any failure, so no
// part of a refused or failed deletion remains); the batch functions and
// InternalBuchungDelete work inside the caller's, which the caller rolls
// back when one of them returns 0.
//
// The results are 1 (deleted, or no such posting) and 0 (refused or failed).
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

// The batch: opens the deletion state on records of its own. Each
// BuchungDelDo deletes one posting inside the caller's transaction (quiet:
// no question); BuchungDelEnd closes the state. ask: ask before each
// deletion. The check "invoice has payments" stays on: a caller that
// deletes an item with its payments deletes the payments first.
LONG BuchungDelBegin(HWND mainWindow, BOOL ask);
LONG BuchungDelDo(HWND mainWindow, DWORD buchungsNr, PERIODE periode, BOOL quiet);
LONG BuchungDelEnd();

// One posting in its own transaction. header: a record of the caller on
// $bBuchung (may be null: the posting is looked up). Refused with a notice
// when the posting's period is closed.
LONG BuchungDelete(HWND mainWindow, DWORD buchungsNr, PERIODE periode, BOOL ask, tagWUXRECORD* header);
// BuchungDelete for fixed-asset postings (origin code 13) only; 0 for any
// other posting or none.
LONG BuchungDelAnbu(HWND mainWindow, BOOL ask, DWORD buchungsNr, PERIODE periode);

// A carry-forward posting in its own transaction, without period, print or
// payment checks. With ask set nothing is deleted (0): carry-forward
// postings are deleted only without questions.
LONG SVBuchungDelete(HWND mainWindow, DWORD buchungsNr, PERIODE periode, BOOL ask, tagWUXRECORD* header);
// The same inside an open batch (BuchungDelBegin).
LONG BuchungDelDoSV(HWND mainWindow, DWORD buchungsNr, PERIODE periode);

// The posting engine's deletion on the engine's own records and inside its
// transaction: no notices; 0 for a missing or printed posting.
LONG InternalBuchungDelete(HWND mainWindow, DWORD buchungsNr, PERIODE periode, tagWUXRECORD* header,
                           tagWUXRECORD* lines, tagWUXRECORD* items, tagWUXRECORD* movements, tagWUXRECORD* balances);

// Takes back the movement that the movement record holds from its item
// (movements: $bOpoSub on the movement, items: $bOpoMain, header: $bBuchung
// of the caller). 0 when its posting does not exist or the undo fails.
LONG DeleteOpSub(HWND mainWindow, tagWUXRECORD* movements, tagWUXRECORD* items, tagWUXRECORD* header,
                 BOOL checkPayments);


// Deletes the re-posting log lines of items moved onto nummerNeu of the
// account (the item of that number is gone). 1 when done, 0 when the log
// cannot be opened or the delete fails.
LONG DelOpInUmbuchungsJournal(HWND mainWindow, const char* konto, const char* nummerNeu);
