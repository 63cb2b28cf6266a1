#pragma once
// Evaluation texts (*sBilzTxt: the lines of the balance sheet and of the
// profit-and-loss statement), VAT-return positions (*sUstVor) and selection
// codes (*sKzBaum): their browse lists with edit pages, the protection of
// evaluation texts that ledger accounts with balances point at, and their
// list prints. Results as the exports of the master data: 1 done or chosen,
// 0 not.
#include "win/types.h"

struct tagWUXRECORD;
struct tagBROWSEREVENTPARAMS;

// Chooses or edits an evaluation text; the chosen code goes into code (at
// least 9 bytes) when given. listView opens the plain list instead of the
// list grouped by sum lines; the filter character reaches the list only as
// its parameter.
int BrowseBilanzTxt(HWND mainWindow, char* code, char filter, int listView);
// The list "Auswertungstexte" of the record's table (null: all texts).
int BilanzList(HWND mainWindow, tagWUXRECORD* record, LPARAM user);
// Every evaluation text with the ledger accounts assigned to it by their
// system codes; 1 when at least one text was printed.
int KontenZuordnungDruck(HWND mainWindow);

// Chooses or edits a VAT-return line; the chosen line number in decimal
// goes into line (at least 12 bytes) when given. The browse result.
int BrowseUStVor(HWND mainWindow, char* line);
// The list "USt-Texte" of the record's table (null: all lines).
int UstVorList(HWND mainWindow, tagWUXRECORD* record, LPARAM user);
// Greys everything of the VAT edit page but the comparison account. 1.
int GrayUStVorFields(tagBROWSEREVENTPARAMS* params);
// The form-block list of a VAT page: "(nicht drucken)" and blocks 1-20.
void FillComboUstVorBlock(HWND dialog, WORD item);

// Chooses or edits a selection code; the chosen one is loaded into the
// record. The browse result.
int BrowseSelKzBaum(HWND mainWindow, tagWUXRECORD* record, const char* search);

namespace ktmain2 {

// Whether an evaluation text may be deleted or its kind changed: texts that
// are no amount position pass; otherwise the user is asked when ledger
// accounts with balances in the current fiscal year point at it by a system
// code. 1 passes, 0 refuses (also when the accounts cannot be read).
int BilzTxtSaldenCheck(HWND owner, const tagWUXRECORD* text, bool deleting);

// The kinds of a VAT-return line as stored ("XSZPFTB" by list index) and
// their list index; an unknown character is index 0.
char UstKindCode(LONG index);
LONG UstKindIndex(char code);

}  // namespace ktmain2
