#pragma once
// The payment list $bZList of older companies: one row per open item taken
// into a payment or debit list, with the house bank it was executed with,
// its postings and the statement it was matched on. One list record and one
// error code per loaded library, shared by every window that uses them.
//
// Results are 1 for success and 0 for failure; a failure leaves its error
// code (ZListGetError) and, but for ZListOpen, shows nothing. Reads with
// refresh set derive the row's state from the postings that still exist in
// the ledger and write a changed state back. Positions are those of the
// database layer (dbGetPos), valid until the list is closed.
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace zahlung {

// Error codes.
inline constexpr int kZlFehlerSpeichern = 3, kZlFehlerNichtGefunden = 4, kZlFehlerLoeschen = 5, kZlFehlerLeeren = 6,
                     kZlFehlerErsteZeile = 7, kZlFehlerNaechsteZeile = 8, kZlFehlerErgebnis = 9,
                     kZlFehlerAendern = 10;
// Directions (zlZVKType).
inline constexpr LONG kZlEingang = 1, kZlAusgang = 2;
// States: open, executed (1-3), posted, statement posted, from a statement.
inline constexpr LONG kZlOffen = 0, kZlGebucht = 4, kZlAuszugGebucht = 5, kZlAbgleich = 6;

// Makes sure the payment constants row exists.
int ZvkInit(HWND window);
int ZvkExit(HWND window);

int ZListOpen(HWND window);
int ZListClose(HWND window, DWORD position);
// "Fehler Nr <code>\n" into *text.
int ZListGetError(HWND window, std::string* text);
int ZListLastError();
int ZListReadFirst(HWND window, tagWUXRECORD** record, DWORD* position, int refresh);
int ZListReadNext(HWND window, tagWUXRECORD** record, DWORD* position, int refresh);
int ZListFind(HWND window, const std::string& account, const std::string& item, tagWUXRECORD** record,
              DWORD* position, int refresh);
// The first row at or after account and item; no state derivation.
int ZListFindEx(const std::string& account, const std::string& item, tagWUXRECORD** record, DWORD* position);
int ZListRead(HWND window, DWORD position, tagWUXRECORD** record, int refresh);
int ZListRemove(HWND window, DWORD position);
// Deletes every row of the direction.
int ZListClear(HWND window, LONG direction);

struct ZListZeile {
    std::string konto, opNummer, referenz;
    tagKDATE opDatum{};
    Currency restBetrag, skontoSatz, skontoBetrag, betrag;
    LONG richtung = kZlAusgang, zahlArt = 0, vzNummer = 0;
};
// Overwrites the row at *position, or stores a new row whose position goes
// to *position.
int ZListWriteList(HWND window, const ZListZeile& line, DWORD* position);
// Writes every field of the caller's record (of the list's layout) into a
// row of the list: position null the current row; *position nonzero the
// row at that position; *position zero the current row, whose position
// then goes to *position. 0 when the record cannot be copied or the row
// not written.
int ZListWriteListEx(const tagWUXRECORD* record, DWORD* position);
// The row's execution: result codes 2, 3, 4 become states 1, 2, 3; any
// other code writes nothing (error 9). payeeOrPayer null: left as it is.
int ZListUpdateExec(HWND window, DWORD position, LONG houseBank, const std::string& houseBankName,
                    const std::string& postingText, const std::string& orderingParty, const std::string* payeeOrPayer,
                    const tagKDATE& date, int resultCode);
// The row back to open: execution and postings cleared.
int ZListClearExec(HWND window, DWORD position);
// Stores one reconciled statement line (state 6) as a new row or onto the
// row of account and item; a negative *amount is made positive (direction
// 2). 0 without house bank or amount.
int ZListZAbglSpeichern(HWND window, const std::string& account, const std::string& item,
                        const std::string& reference, const tagKDATE& date, const Currency& discount,
                        Currency* amount, LONG houseBank, const std::string& postingText,
                        const std::string& contraAccount, DWORD* position);

// Asks whether the proposal list of the kind (nonzero payments, zero
// debits) is to be deleted and deletes it; 0 unless deleted.
int ZListDelete(HWND window, int kind);

// Carries the open rows of the payment list into the proposal list (once,
// when an older company is first opened); 1 when the list could be read.
int ZListUebernehmen(HWND window);

// Takes the orders other modules left in the payment batch into the
// proposal list, in one transaction: each order becomes a line (a payment
// line for a supplier account) and leaves the batch; an order whose line
// cannot be stored (its item already stands in the list) is logged and
// stays in the batch. 1 done, also for an empty batch; 0 nothing changed.
int StapelUebernehmen(HWND window);

}  // namespace zahlung
