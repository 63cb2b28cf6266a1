#pragma once
// Collection procedures ("Inkassoverfahren"): how an invoice is collected.
// Procedure 0 "Rechnung" is built in and never stored; the others live in
// the company table $sInkasso. Each carries four properties
// (tagInkassoFlags) that payment terms copy and open items act on.
//
// CInkasso maps numbers to names and flags and back, fills drop-downs and
// runs the browse list. Every method answers 0 when the table cannot be
// created or opened; outputs that are null are skipped.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

// Bits of InkassoFlags.
enum tagInkassoFlags : DWORD {
    INKASSO_MAHNWESEN = 0x1,        // takes part in dunning
    INKASSO_ZAHLUNGSVERKEHR = 0x2,  // proposed in payment transactions
    INKASSO_KONDITIONEN = 0x4,      // has payment terms
    INKASSO_REFERENZ = 0x8,         // open-item reference number (credit card)
};
// The built-in procedure 0: dunning, payment proposals and payment terms,
// but no credit-card reference.
inline constexpr DWORD kInkassoRechnungFlags = INKASSO_MAHNWESEN | INKASSO_ZAHLUNGSVERKEHR | INKASSO_KONDITIONEN;
// Size of a procedure's name, terminator included.
inline constexpr std::size_t kInkassoNameSize = 41;

class CInkasso {
public:
    explicit CInkasso(HWND mainWindow) : mainWindow_(mainWindow) {}
    ~CInkasso();
    CInkasso(const CInkasso&) = delete;
    CInkasso& operator=(const CInkasso&) = delete;

    // Name (kInkassoNameSize bytes) and flags of the procedure; nonzero when
    // it is known. Number 0 needs no database.
    BOOL GetInfo(LONG number, char* name, DWORD* flags);
    // The same for the procedure chosen in a drop-down (its item data); 0
    // when the control gives no value.
    BOOL GetInfo(HWND dialog, WORD control, char* name, DWORD* flags);
    // "Rechnung" (data 0), then the stored procedures by name (data: number);
    // 1, or 0 when the table cannot be opened.
    BOOL FillCombo(HWND dialog, WORD control);
    // The number of the procedure of that name; 1 when known. "Rechnung"
    // gives 0; an unknown name leaves -1 in number.
    BOOL GetIdFromName(const char* name, LONG* number);
    // The browse list; 1 when the user chose a procedure. Without number
    // the list opens for maintenance only.
    BOOL Browse(LONG* number, char* name, DWORD* flags);

private:
    bool openTable();

    HWND mainWindow_;
    tagWUXRECORD* record_ = nullptr;
    bool opened_ = false;
};

namespace ktmain1 {

// The collection-procedure list without a selection; its result.
int BrowseInkasso(HWND mainWindow);
// Prints the stored procedures with their properties; whether it printed.
bool PrintInkassoList(HWND mainWindow);

}  // namespace ktmain1
