#pragma once
// Open items ("offene Posten"): one head row per personal account and
// number in $bOpoMain and one movement row per posting that touched it in
// $bOpoSub. The posting engine writes them; everything here reads them.
//
// Amounts without "Waehrung" in their field name are in the ledger currency
// (FKonstFibuWaehrung of the company), the others in the item's currency
// (OpMainWaehrung) or, in a movement, in its posting's voucher currency.
// Every writer keeps: rest = gross minus the settling movements' amounts and
// discounts; a tax key in at most one of the ten pots (index -1: free); the
// movements numbered from 1.
//
// Read cursors are opaque handles made by an ...Open call and freed by its
// ...Close call. Every call answers 1 or 0; a null handle answers 0, and a
// null output is skipped. A read that fails or meets the end leaves its
// output as it was.
#include <array>
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// The open-item kind of a posting (BuchOpArt), copied into OpSubOpArt.
enum BuchOpArt : LONG {
    kOpArtRE = 1,        // incoming invoice
    kOpArtZA = 2,        // outgoing payment
    kOpArtRA = 3,        // outgoing invoice
    kOpArtZE = 4,        // incoming payment
    kOpArtSK = 5,        // cash discount
    kOpArtREA = 6,       // incoming down-payment invoice
    kOpArtRAA = 7,       // outgoing down-payment invoice
    kOpArtRechnung = 8,  // invoice-like, no label
    kOpArtZahlung = 9,   // payment-like, no label
};

// Whether a posting of the kind creates an item (the others settle one).
bool OpArtCreatesItem(LONG kind);
// The short label shown in lists ("RE" ... "RAA"); "" for 8, 9 and unknown kinds.
std::string OpArtLabel(LONG kind);

// Bit of OPMainFlags: the item is a down payment (kinds 6 and 7).
inline constexpr LONG kOpFlagAnzahlung = 0x1;
// Tax-key pots of an item; a pot whose key is kPotFree is unused.
inline constexpr int kOpPotCount = 10;
inline constexpr LONG kPotFree = -1;

// Payment terms of an item: discount periods 1 and 2 and the net days, and
// the two discount rates in per cent.
struct OpoTerms {
    std::array<LONG, 3> days{};
    std::array<Currency, 2> rates{};
};

// One item as the open-item cursor reads it (ledger currency).
struct OpoItem {
    std::string konto;
    std::string nummer;
    tagKDATE rgDatum{};
    tagKDATE faelligDatum{};
    Currency brutto;
    Currency rest;
    Currency skonto;
    OpoTerms terms;
    std::string refNr;
};

// Collection data of an item.
struct OpoInkasso {
    DWORD flags = 0;  // tagInkassoFlags
    std::string kredKart;
    PERIODE validThru = 0;
};

// Dunning mark and the item's own currency with its amounts.
struct OpoMahnWaehrung {
    LONG mahnKz = 0;
    Currency waehrungBrutto;
    Currency waehrungRest;
    LONG waehrung = 0;
};

// One movement of an item.
struct OpoMovement {
    LONG lfdNr = 0;
    LONG opArt = 0;
    PERIODE periode = 0;
    DWORD buchungsNr = 0;
    Currency betrag;
    Currency skonto;
};

// The head values of one item that the look-ups give: those of the cursor
// (ledger currency) and more.
struct OpoDetails : OpoItem {
    LONG mahnKz = 0;
    LONG zkd = 0;  // payment-terms key; 100 and above: terms held with the item
    std::string vertreter;
    Currency provision;
    DWORD inkassoFlags = 0;
    std::string kredKart;
    PERIODE validThru = 0;
    LONG inkassoIdx = 0;
    LONG waehrung = 0;
    Currency waehrungBrutto;  // the item's currency
    Currency waehrungRest;    // the item's currency
    BOOL ausgleich = FALSE;   // settled
    LONG flags = 0;           // OPMainFlags
    BOOL zediert = FALSE;
    tagKDATE zessionDate{};
    std::string zessionPart;
};

// One item as the payment cursor reads it: every read fills the same fields,
// the ledger-currency amounts and the item's currency with its amounts each
// in their own place.
struct OpoPaymentItem : OpoDetails {
    char stArt = 0;  // tax kind
};

// The item's values from a $bOpoMain row.
OpoItem ReadOpoItem(const tagWUXRECORD* head);
OpoTerms ReadOpoTerms(const tagWUXRECORD* head);
OpoDetails ReadOpoDetails(const tagWUXRECORD* head);

// Error numbers of the cursors: the first failed read, a failed later read.
inline constexpr int kOpoErrorFirstRead = 1;
inline constexpr int kOpoErrorNextRead = 3;

}  // namespace ktfibu

// ------------------------------------------------------------ open-item cursor

struct OpoReadCursor;
using HOPOREAD = OpoReadCursor*;

// filter: null or "" for every item, one letter ("D", "K") for the accounts
// of that kind, else one account. Items come per account by due date, then
// number; settled items included.
int OpoReadOpen(HWND mainWindow, const char* filter, HOPOREAD* handle);
int OpoReadFirst(HOPOREAD handle, ktfibu::OpoItem* item);
int OpoReadNext(HOPOREAD handle, ktfibu::OpoItem* item);
// The item of account and number, which becomes the cursor's current item.
int OpoFind(HOPOREAD handle, const char* konto, const char* nummer, ktfibu::OpoItem* item);
// Of the current item (the last one read or found).
int OpoGetInkasso(HOPOREAD handle, ktfibu::OpoInkasso* inkasso);
int OpoGetMKZAndWaehrung(HOPOREAD handle, ktfibu::OpoMahnWaehrung* values);
// 1 with "OpoRead Fehler Nr n" in *text when a read failed; 0 when there was
// no error (the end of the items is none). A null text is logged and 0.
int OpoReadGetError(HOPOREAD handle, std::string* text);
int OpoReadClose(HOPOREAD handle);

// ------------------------------------------------------------ movement cursor

struct OpoSubReadCursor;
using HOPOSUBREAD = OpoSubReadCursor*;

// The movements of one item by running number (account and number compared
// exactly).
int OpoSubReadOpen(HWND mainWindow, const char* konto, const char* nummer, HOPOSUBREAD* handle);
int OpoSubReadFirst(HOPOSUBREAD handle, ktfibu::OpoMovement* movement);
int OpoSubReadNext(HOPOSUBREAD handle, ktfibu::OpoMovement* movement);
int OpoSubReadClose(HOPOSUBREAD handle);

// ------------------------------------------------------------ payment cursor

struct OpoZahlungReadCursor;
using HOPOZAHLUNGREAD = OpoZahlungReadCursor*;

// The items with a rest other than zero of the accounts from..to (to empty:
// no upper bound) that carry every bit of *requiredFlags (null: any) and are
// due on the key date, or, withDiscount set, whose first or second discount
// deadline lies on or before it; by account and number. count (may be
// null) gets the number of items. 0 when the query fails.
int OpoZahlungReadOpen(HWND mainWindow, const char* fromKonto, const char* toKonto, HOPOZAHLUNGREAD* handle,
                       BOOL withDiscount, tagKDATE keyDate, const DWORD* requiredFlags, LONG* count);
int OpoZahlungReadFirst(HOPOZAHLUNGREAD handle, ktfibu::OpoPaymentItem* item);
int OpoZahlungReadNext(HOPOZAHLUNGREAD handle, ktfibu::OpoPaymentItem* item);
int OpoZahlungReadGetError(HOPOZAHLUNGREAD handle, std::string* text);
int OpoZahlungReadClose(HOPOZAHLUNGREAD handle);
