#pragma once
// The state of the books as the fiscal-year headers (*bFibuHd) tell it: the
// first and last open posting period, and the checks a closing dialog or a
// final print asks before it starts (may the periods of a year be closed,
// may a period's journal be printed, may a year be closed), with the
// posting-level tests and print-mark queries they rely on.
//
// Years: N periods a year (12 in the product variants 5 and 7, else 13).
// The walks over the years start at the first year without deletion mark
// and end at the next deleted year; the variants 5 and 7 ignore deletion
// marks in walks and checks, the simple look-ups honour them always.
//
// Nothing here writes. Results are 1 (allowed, found) or 0; a check that
// refuses shows its reason in an information box only when asked to.
#include <string>

#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// Whether the walks and checks of the window's product variant honour
// deletion marks (every variant but 5 and 7).
bool HonoursDeletedYears(HWND mainWindow);

// The header of the year into *header (a record on *bFibuHd); false when it
// is missing, or marked deleted and the variant honours the mark.
bool FindYearForVariant(HWND mainWindow, tagWUXRECORD* header, LONG year);

// The reason a check refused, as it would be shown ("" when allowed).
struct CheckResult {
    bool allowed = true;
    std::string reason;
};
CheckResult CheckPerAbschluss(HWND mainWindow, LONG year, LONG period);
CheckResult CheckJournalDruck(HWND mainWindow, LONG year, LONG period);
CheckResult CheckJahresabschluss(HWND mainWindow, LONG year, bool correction);

}  // namespace ktfibu

// The first open period {max(closed + 1, journal printed), year} of the
// first year of the walk not closed through N, and the last period {N, last
// year}. 1 when the last was found; the first stays 0 when every year of
// the walk is closed.
LONG FibuGetFirstLastBuchPeriode(HWND mainWindow, PERIODE* first, PERIODE* last);
// The year of the first open period (0 when none): always 1.
LONG FibuGetBuchJahr(HWND mainWindow, LONG* year);
// 1 when the year exists and is marked deleted.
LONG FibuJahrIsDeleted(HWND mainWindow, LONG year);

LONG FibuCanPerAbschluss(HWND mainWindow, LONG year, LONG period, BOOL show);
LONG FibuCanJournalDruck(HWND mainWindow, LONG year, LONG period, BOOL show);
LONG FibuCanJahresabschluss(HWND mainWindow, LONG year, BOOL show, BOOL correction);

// 1 when every posting of the year from period N on is printed in the
// journal (also when there is none); 0 on a database failure.
LONG JournalGedruckt(HWND mainWindow, LONG year);
// 1 when every posting line of the year from period - 1 on is printed on
// its account sheet.
LONG KtoBlGedruckt(HWND mainWindow, LONG period, LONG year);
// The last period printed finally (kind 1 journal, else account sheets) of
// the first year from *year on; *year becomes that year. Without one: 1,
// period 0, year unchanged. 0 only when the headers cannot be read.
LONG GetLastDruckPeriode(HWND mainWindow, LONG kind, LONG* year, LONG* period);
// The least of the three account-sheet marks of the year; 0 when the year is
// missing or deleted.
LONG GetLastKtoBlPeriode(HWND mainWindow, LONG year);
// The account-sheet mark of the kind ("D", "K", "S"; null: all kinds) as
// {mark, year}; a missing or deleted year gives {0, 0}.
PERIODE KontenblattGetLastPrintPeriode(HWND mainWindow, LONG year, const char* kind);
// 1 while the first year is closed and printed below period 12 (it may still
// receive opening balances); its year and marks go to the three pointers
// when all are given.
LONG TestFirstBJ(HWND mainWindow, LONG* year, LONG* closed, LONG* printed);
