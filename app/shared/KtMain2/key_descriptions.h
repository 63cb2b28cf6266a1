#pragma once
// Key descriptions: the numbered code lists of a company (customer and
// supplier groups, tax descriptions, price groups, commission keys, asset
// groups, ...), all kinds in the company table *sSchlbez keyed by kind and
// number. Look-ups, combo and choice-list fillers, the next free number of a
// kind, the standard-file exchange, the list print and the browse list of a
// kind with its edit page.
//
// Every function takes the main window first. Results: 1 (or nonzero) for
// found / done, 0 for not found or failure; out values are described per
// function. Records passed in stay the caller's.
#include <string>
#include <vector>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

// The kinds of key descriptions.
enum SchlbezKind : LONG {
    kKundenGruppen = 1,
    kLieferantenGruppen = 2,
    kMitarbeiterGruppen = 3,
    kSteuerKunden = 4,
    kSteuerLieferanten = 5,
    kSteuerSachkonten = 6,
    kSteuerArtikel = 7,
    kVersandArten = 8,
    kErloesGruppen = 9,
    kPreisGruppen = 10,
    kMaZusatzZeilen = 11,
    kLagerorte = 12,
    kStbezUst = 13,
    kStbezVst = 14,
    kProvArtikel = 15,
    kProvVertreter = 16,
    kAnlagenGruppen = 19,
    kPreisListen = 20,
    kEurHauptkonten = 21,
};

// The numbers a kind may use, both ends included: price groups 1-99 (the
// groups are numbered from 1 and order processing keeps below 100), every
// other kind 0-300 as the number's display mask allows.
struct NumberRange {
    LONG first = 0;
    LONG last = 0;
};
NumberRange SchlbezNumberRange(LONG kind);

// The next free number of a kind whose numbers in use are `used` (any
// order): one above the highest in the range, else the lowest gap of the
// range; -1 when the range is full.
LONG NextFreeNumber(const std::vector<LONG>& used, NumberRange range);

// The entry text of a choice list or combo box: "3 - Inland", bare
// "3 Inland"; width 2 writes the number with two digits ("05").
std::string SchlbezEntryText(LONG number, const char* description, bool bare, int width);

// Whether the kind has a browse list and a list print (1-16, 19, 21).
bool SchlbezKindHasList(LONG kind);

// The lowest number of a kind in the company; -1 when the kind has none.
LONG FirstSchlbezNumber(HWND mainWindow, LONG kind);

}  // namespace ktmain2

LONG BrowseSchlBez(HWND mainWindow, tagWUXRECORD* record, LONG kind);
// Fills the combo or list item with the entries of a kind (item data: the
// number), after the first entry text when given (item data 32767); keeps
// the item's selected index. 0 when the table cannot be opened.
LONG FillComboSchlbez(HWND mainWindow, HWND dialog, WORD item, LONG kind, BOOL bare, const char* first);
// The same for the drop-down of a table's column (field id): its entries
// become those of the kind. 0 when the table or its column is missing.
LONG FillTableSchlbez(HWND mainWindow, HWND dialog, WORD table, WORD field, LONG kind, BOOL bare);
// "$[1 - A=1;2 - B=2]" into the run-time string *string (nonzero on entry);
// the record (or null) is not moved: the entries are read through a record
// of the function's own.
LONG FillStringSchlbez(HWND mainWindow, tagWUXRECORD* record, LONG kind, BOOL bare, char** string);
// The description (up to 22 bytes with the zero) into text; the buffer is
// untouched when not found.
LONG GetSchlBez(HWND mainWindow, LONG kind, LONG number, char* text);
// Material and time factor of a price group; both 1 when not found.
LONG GetSchlBezFaktor(HWND mainWindow, LONG kind, LONG number, Currency* material, Currency* time);
// The rate of a commission key (0 when not found).
LONG SchlbezGetSatz(HWND mainWindow, LONG kind, LONG number, Currency* rate);
// The number of the kind's entry with exactly that description (-1 when none).
LONG SchlbezGetIdFromName(HWND mainWindow, LONG kind, const char* text, LONG* number);
// The commission rate of a document line from the article's and the
// representative's commission key.
LONG GetProvSatz(HWND mainWindow, LONG articleKey, LONG representativeKey, Currency* rate);
// Sets SchlbezTyp and the next free SchlbezNr of the kind in the record,
// leaving its other fields and its position; 0 when the kind is full.
LONG SchlbezNextFreeNumber(HWND mainWindow, tagWUXRECORD* record, LONG kind);
// Standard-table exchange with STAMM/SSCHLBEZ.STD: import nonzero imports.
LONG ImExSchlBez(HWND mainWindow, BOOL import);
// The list "Schlüssel" of the kind at *kind; 1 when printed.
LONG SchlBezList(HWND mainWindow, tagWUXRECORD* record, const LONG* kind);
