#pragma once
// The physical inventory of stock-kept articles, in one of two ways:
// - the count list: InventurListe puts the selected articles on the
//   inventory list (*Inventur) with their stock as starting count and
//   prints it; the counts are stored against the list's rows
//   (StoreInventurZaehlung, what the purchasing window stores for an
//   inventory count);
// - count pages: InvSeiteListe prints numbered empty pages and records
//   each page (*SeitInv); the lines counted on a page are stored in
//   *SeitIPos by the purchasing window.
// DoInventur prints the inventory protocol of either way; a final print
// that the user confirms books the counts: the stock of each article
// becomes the counted quantity, a stock movement of kind "Inventur" carries
// the difference valued at the mean purchase price, and the article's date
// of last inventory is stamped.
//
// Every print can be a final print ("Druck...") or an info print
// ("Infodruck...", title "Infodruck"), which writes nothing. A final print
// holds no transaction while it prints or asks: it collects what it
// printed, and writes it in one short transaction once the job was output
// (and, for the protocol, confirmed). A row or stock figure that another
// workstation changed meanwhile refuses the run as a whole, and nothing of
// it is written.
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

// The count list: dialog "InvListe". 1 after a final print, else 0.
LONG InventurListe(HWND mainWindow);
// The empty count pages: dialog "InvSeite". 1 after a final print, else 0.
LONG InvSeiteListe(HWND mainWindow);
// The inventory protocol: dialog "InvProt"; pageMode nonzero for the count
// pages. 1 when a final protocol was printed and booked, else 0.
LONG DoInventur(HWND mainWindow, BOOL pageMode);

// The browse list of the inventory list ("Inventur", by article number,
// from the start article) on the caller's *Inventur record, and of the
// count pages ("SeiteInv") on a *SeitInv record: 1 when a row was taken
// (the record holds it), 0 when closed without.
LONG BrowseInventur(HWND mainWindow, tagWUXRECORD* inventory, const char* startArtNr);
LONG BrowseSeitenInventur(HWND mainWindow, tagWUXRECORD* pages);

namespace bestelllib {

// A count of one row of the inventory list.
struct InventoryCount {
    LONG invNr = 0;     // InvNr of the row
    Currency quantity;  // counted
};

// Stores the counts against the rows of the inventory list in one
// transaction: the counted quantity with its text, and the row marked
// "erfaßt". False (nothing stored) when a row is missing or a write fails.
bool StoreInventurZaehlung(HWND mainWindow, const std::vector<InventoryCount>& counts);

// Results of the print steps.
enum class InvResult { Error = 0, Printed = 1, Again = 2, NoData = 3 };

// The selection of the count list ("Von"/"Bis"); an empty bound is open,
// a storage location -1 is open (the upper one counts as 99, the lower one
// also takes articles stored without a storage location).
struct InvSelection {
    std::string artNrFrom, artNrTo, nameFrom, nameTo, groupFrom, groupTo;
    LONG storeFrom = -1, storeTo = -1;
    tagKDATE lastInventoryBefore{};
    int sort = 0;  // 0 number, 1 name, 2 article group
};

InvResult PrintInventurListe(HWND mainWindow, const InvSelection& selection, bool info);
InvResult PrintLeerInventurListe(HWND mainWindow, int pages, bool info);
// who: "Durchführender"; all: every row of the list, not only the counted.
InvResult PrintInventurProtokoll(HWND mainWindow, const tagKDATE& date, const std::string& who, bool all, bool info);
InvResult PrintSeitenProtokoll(HWND mainWindow, const tagKDATE& date, const std::string& who, bool info);

}  // namespace bestelllib
