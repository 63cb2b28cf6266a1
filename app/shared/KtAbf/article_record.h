#pragma once
// The article master (*sArtikel): the defaults of a new article, its
// deletion with everything that hangs on its number (quantities, suppliers,
// cross reference, bill of materials, statistics) and the base price.
//
// DeleteArtikel runs inside the caller's transaction and reports the first
// failure by 0; DeleteArtikelEx brackets it in a transaction of its own, so
// a failure leaves the article and all its rows as they were. The picture
// file of the article goes only once the rows are gone for good (after the
// commit), and only when its name is a plain picture name of the picture
// folder.
#include <string>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

// Writes the defaults of a new article into the (cleared) record:
// ArtAltFaktor 1, ArtOptionen 7 (stock keeping, discountable,
// commissionable), ArtUstSatz 1, ArtDimension 1 where the record has it.
// Always 1.
LONG ArtInitRecord(HWND mainWindow, tagWUXRECORD* article);

// Deletes the companion rows of the article in the record (with deleteMain
// also the article row first): its quantities, supplier rows, cross
// reference, own bill of materials (rows naming it as component stay) and
// statistics. 1 when all went, 0 at the first failure or when a record is
// missing.
LONG DeleteArtikel(tagWUXRECORD* article, tagWUXRECORD* quantities, tagWUXRECORD* suppliers,
                   tagWUXRECORD* reference, tagWUXRECORD* statistics, tagWUXRECORD* billOfMaterials,
                   BOOL deleteMain);
// DeleteArtikel with the article row, on tables it opens itself, in one
// transaction; then the picture file. 1 on success, 0 otherwise.
LONG DeleteArtikelEx(HWND mainWindow, tagWUXRECORD* article);

// amount = amount x factor rounded to the cent; null when either is null.
// Always 1.
LONG GetGrundPreis(tagCY* amount, Currency factor);

namespace ktabf {

// The bits of ArtOptionen.
inline constexpr LONG kOptionStock = 1;       // stock keeping
inline constexpr LONG kOptionDiscount = 2;    // discountable
inline constexpr LONG kOptionCommission = 4;  // commissionable

// Element i of a money vector of the record (the vector's own id would
// move all its elements at once).
Currency MoneyElement(const tagWUXRECORD* record, WORD vector, int i);

// Deletes the picture of an article (ArtAbbildung) from the picture folder:
// only a name of 36 letters, digits and dashes (a generated picture name)
// is taken, so no text from the database reaches another folder. False when
// nothing was deleted.
bool DeleteArticlePicture(HWND mainWindow, const std::string& name);

}  // namespace ktabf
