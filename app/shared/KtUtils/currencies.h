#pragma once
// The company's currencies: the table $Waehrung loaded into the one
// currency list of the process, which every module addresses by index
// (0 the national currency, 1 the euro outside Switzerland). Loading hands
// codes and rates to the money class (Currency::SetCurrencies), which
// converts between them.
//
// The look-ups never show messages: an index outside the list gives "XXX"
// ("???" for the name) and 0; a negative index the empty text and 1.
#include <cstddef>
#include <string>

#include "KtUtils/module_instance.h"
#include "win/types.h"
#include "wux/record.h"

namespace ktutils {

// One currency: an entry of the list, a row of the table dialog.
struct CurrencyRow {
    std::string code;
    std::string name;
    double rate = 0.0;
    bool floating = false;
    std::string iso;
};

// Buffer sizes of the look-ups, terminator included.
inline constexpr std::size_t kWaehrungCodeSize = 5;
inline constexpr std::size_t kWaehrungNameSize = 41;

}  // namespace ktutils

// Loads the company's currency table (at most 20 rows in WhrgNr order) and
// hands it to the money class; 1 when a row was read, 0 when none was or
// the table could not be opened (the list is then empty and the money
// class keeps its previous table).
int KtInitWaehrung(HWND mainWindow);
// Hands the codes and rates of the list to the money class (after every
// load, and after the rates of the list changed).
void KtSetWaehrungsKurse();
// The number of currencies in the list.
int KtGetWaehrungCount();
// Index of the reference currency, and the second currency dialogs show
// beside it (1 when the reference is at 0 outside Switzerland, else 0).
int KtGetReferenzWaehrung();
int KtGetGegenWaehrung();

int KtGetWaehrungCode(int index, char* buffer, std::size_t size = ktutils::kWaehrungCodeSize);
int KtGetISOWaehrungCode(int index, char* buffer, std::size_t size = ktutils::kWaehrungCodeSize);
int KtGetWaehrungName(int index, char* buffer, std::size_t size = ktutils::kWaehrungNameSize);
// Whether the entry's rate floats (only such rates may be overridden).
bool KtGetWaehrungFloating(int index);
// The rate: 0.0 and 1 for a negative index, -1.0 and 0 beyond the list.
int KtGetWaehrungsKurs(int index, double* rate);
// The first index whose ISO code equals the text exactly: 1; 0 for an empty
// text or no match (the index is then left unchanged).
int KtGetWaehrungIndex(const char* iso, int* index);
// The currency of the sales statistics (order-processing constants): 1 with
// the index; 0 without window or constants (the index is then -1).
int KtGetAbfStatWaehrung(HWND mainWindow, int* index);
// The dialog's display currency, with the reference currency as second
// currency (the counter currency when the index is the reference).
int KtSetDlgWaehrung(HWND dialog, int index);
// Converts every real-currency amount of the record from one currency to
// another at the current rates; 0 for no record.
int RecordConvert(tagWUXRECORD* record, int from, int to);
// Writes the default rows for the country into $Waehrung of the company
// (or of the database file given): the national currency as row 0 and,
// outside Switzerland, the euro as reference at row 1. 1 when every row was
// stored.
int KtInitWaehrungsTabelle(HWND mainWindow, long country, const char* databaseFile = nullptr);
// The profile's euro symbol, else the euro sign; 1.
int KtGetEuroSymbol(HWND mainWindow, char* buffer, std::size_t size = 12);
// Outside Switzerland: stores the symbol as the euro's short code and loads
// the list again; 1 when done, 0 in Switzerland or on failure.
int KtSetEuroSymbol(HWND mainWindow, const char* symbol);
// The company's country from its constants (49 when it has none).
long KtFirmaLand(HWND mainWindow);
