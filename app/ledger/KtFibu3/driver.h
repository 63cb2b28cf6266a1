#pragma once
// The depreciation driver: the exported functions through which the fixed
// asset screens compute the plan of an asset into their period map. Each
// picks the method object of AnlAbschrArt (0 linear, 1 declining balance,
// 2 performance-based; any other method computes nothing and answers 1),
// runs it and destroys it. Nothing is shown to the user.
#include "KtFibu3/depreciation_method.h"

// Recomputes the plan from `from` on, with the entries of the asset
// dialog's history table (may be null).
int Auswertung(HWND window, tagWUXRECORD* asset, PERIODE from, const ktfibu3::HistoryTable* history,
               AuswertungMap* map);
// The plan of a new asset (no history, nothing removed).
int AuswertungWiz(HWND window, tagWUXRECORD* asset, PERIODE from, AuswertungMap* map);
// A comparison plan with the other method: linear for a declining or
// performance-based asset, declining for a linear movable one.
int AuswertungDummy(HWND window, tagWUXRECORD* asset, PERIODE from, AuswertungMap* map);
// Recomputes the plan after the fiscal year from the residual value, with
// the stored history.
int AuswertJahr(HWND window, tagWUXRECORD* asset, LONG year, Currency rest, AuswertungMap* map);
// Removes the unbroken run of rows from `from` on and the year row of the
// year in which the run ends.
int RemoveFrom(AuswertungMap* map, PERIODE from);
// The sum of the first `count` amounts (0 for a count of 0 or less).
int AddAusArray(const tagCY* values, int count, tagCY* total);
