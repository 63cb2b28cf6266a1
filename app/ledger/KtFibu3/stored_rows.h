#pragma once
// The stored depreciation rows of an asset (*sAusw) and the asset dialog's
// depreciation list. Records that cannot be created or opened answer 0;
// nothing is shown to the user. Storing a period map replaces the asset's
// rows after its last closed year in one transaction: a failure leaves the
// stored rows as they were.
#include <string>
#include <vector>

#include "KtFibu3/depreciation_rows.h"

// All stored rows of the asset into the map (emptied first).
int ReadAuswListe(HWND window, const tagWUXRECORD* asset, AuswertungMap* map);
// The map's rows after the asset's last closed year (AnlLastBuchJahr; all
// from its first fiscal year on while none is closed) in place of the
// stored ones.
int SaveAuswListe(HWND window, const tagWUXRECORD* asset, const AuswertungMap* map);
int DeleteAuswRecDB(HWND window, const tagWUXRECORD* asset);
int DeleteAuswRecDBAbBuchJahr(HWND window, const tagWUXRECORD* asset);
// The method stored for the end of the year before `year`; 0 (out value
// untouched) when there is no such row.
int GetAbschreibungsart(HWND window, LONG year, LONG* art, const tagWUXRECORD* asset);
// The history rows of the asset in the fiscal year, plus 1 when the asset
// was acquired in another year.
int CountHistRecInYear(HWND window, const tagWUXRECORD* asset, LONG year, LONG* count);
// Toggles Zoom of the map's row of the period and sets the months of its
// year to the same value; 0 when the map has no row for the period.
int zoom(HWND window, PERIODE periode, AuswertungMap* map);

namespace ktfibu3 {

// One line of the depreciation list: its text and its list key.
struct AuswListeZeile {
    std::string text;
    LONG key = 0;
};
// The lines of the depreciation list: the zoom year's rows (its first line
// marked with code 4), the year rows of the other years (code 5).
std::vector<AuswListeZeile> AuswListeZeilen(HWND window, const tagWUXRECORD* asset, const AuswertungMap& map,
                                            LONG zoomYear);

}  // namespace ktfibu3

// Adds the lines of AuswListeZeilen to the list with item id 0 of the
// dialog (the list control itself), after what it holds; the last line
// added is the current one. 1.
int FillAuswListe(HWND window, const tagWUXRECORD* asset, HWND dialog, const AuswertungMap* map, LONG zoomYear);
