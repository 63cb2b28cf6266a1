#pragma once
// Dunning levels ("Mahnstufen"): level 0 "Nicht gemahnt" and levels 1 to
// 99, each with a name, a fee (an amount, or a percentage of the dunned
// amount when MahnBerechArt is set), a new payment period and a reminder
// text per language country in ten slots (MahnText[i] with its country
// MahnTextLand[i]; country 0 marks a free slot). Texts may hold "$Z"
// (payment date) and "$S" (key date), which the dunning run replaces.
//
// Look-ups answer 0 when the table cannot be opened or the level does not
// exist; outputs keep their content then, except where said. Every output
// may be null.
#include <string>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktutils {
struct NewCompany;
}

// The dunning run's handle on the levels (MahnOpen ... MahnClose).
struct MahnHandle;
using HMAHN = MahnHandle*;

int BrowseMahn(HWND mainWindow);
// Lines "level - name" (compact: "level name"), two digits from level 10
// on; 1 when at least one level exists.
int FillComboMahn(HWND mainWindow, HWND dialog, WORD control, BOOL compact);
BOOL GetMahnGeb(HWND mainWindow, LONG level, Currency* fee);
// days is set to 0 first.
BOOL GetMahnFrist(HWND mainWindow, LONG level, LONG* days);
// The highest level (0 on an empty table); 0 when the table cannot be
// opened or level is null.
BOOL GetLastMahnStufe(HWND mainWindow, LONG* level);

BOOL MahnOpen(HWND mainWindow, HMAHN* handle);
BOOL MahnClose(HMAHN handle);
// The level's fee, text for the country (a run-time string, replaced; the
// text of slot 0 when the country has none), name (22 bytes) and whether the
// fee is a percentage. Country 0 stands for the company's country.
BOOL MahnFindEx(HMAHN handle, LONG level, LONG country, Currency* fee, char** text, char* name, BOOL* percent);
BOOL MahnFind(HMAHN handle, LONG level, LONG country, Currency* fee, char** text);
// Sets the run-time string to text; 1.
BOOL MahnGetText(void* unused, const char* text, char** string);

// Prints the levels (record: the caller's, or null); 1 when it printed.
int MahnList(HWND mainWindow, tagWUXRECORD* record, void* user);
int ImExMahn(HWND mainWindow, BOOL import);
// Converts the fees that are amounts to the other currency of the euro
// conversion, all levels in one transaction; 0 when the table cannot be
// opened or a row cannot be written (nothing is then changed).
BOOL KonvertMahnBetrag(HWND mainWindow);

namespace ktmain1 {

inline constexpr int kMahnTextSlots = 10;
inline constexpr std::size_t kMahnNameSize = 22;

// Makes sure level 0 "Nicht gemahnt" exists; when it was missing, levels 1
// to 3 "Mahnstufe n" are created too. False when the table cannot be
// written. StoreFirstMahnLevels does it on an open $sMahn record (no
// transaction of its own); EnsureMahnLevels on the open company, in one
// transaction; WriteFirstMahnLevels in a new company file, the step every
// company creation runs.
bool StoreFirstMahnLevels(tagWUXRECORD* levels);
bool EnsureMahnLevels(HWND mainWindow);
bool WriteFirstMahnLevels(HWND mainWindow, const std::string& file, const ktutils::NewCompany& company);

// The slot holding the country's text, -1 when none.
int MahnTextSlot(const tagWUXRECORD* row, LONG country);
// The country's text (rich text), or the text of slot 0 when it has none.
std::string MahnTextFor(const tagWUXRECORD* row, LONG country);
// Puts a text for the country into the row: into its slot, or else the
// first free one; a text without visible characters frees the country's
// slot. False (the row unchanged) when all ten slots are taken by other
// countries.
bool PutMahnText(tagWUXRECORD* row, LONG country, const std::string& rtf);
// Empties the slots that belong to no country.
void DropUnassignedMahnTexts(tagWUXRECORD* row);

}  // namespace ktmain1
