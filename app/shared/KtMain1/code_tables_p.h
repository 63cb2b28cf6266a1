#pragma once
// What the browse lists, list prints and look-ups of the code tables share
// inside the library.
#include <string>

#include "KtMain1/code_tables.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain1 {

// The participant may change the code tables (right 8 of the system module).
bool MayEditCodeTables(HWND mainWindow);
// Swiss companies (country 41) name the bank code "Clearing Nr.".
bool ClearingNummern(HWND mainWindow);
// A text field of a record ("" when it cannot be read).
std::string RecordText(const tagWUXRECORD* record, WORD id);

// List prints started from the browse lists (print or export of a range
// the user chooses); 1 when done or cancelled, 0 on failure (shown).
int PrintPlzList(HWND mainWindow, tagWUXRECORD* browserRecord);
int PrintBankList(HWND mainWindow, tagWUXRECORD* browserRecord);
int PrintLandList(HWND mainWindow, tagWUXRECORD* browserRecord);
int PrintRabattGrList(HWND mainWindow, tagWUXRECORD* browserRecord, const std::string& supplier);

// The rows of a salutation list: kind equal, and the country when one is
// given. The row filter of the browse list and the list print.
bool AnredeMatches(const tagWUXRECORD* row, const AnredeAuswahl& selection);

}  // namespace ktmain1
