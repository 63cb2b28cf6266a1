#pragma once
// The master-data export: person accounts of the kinds chosen, articles,
// postcodes or banks, written through the run time's export file to a file
// of the format the user chooses or to the clipboard.
//
// Person accounts carry their first two bank connections in their bank
// columns (as the person lists show them); an article export begins with a
// dummy article whose flat prices hold the currency indexes of the three
// flat prices and whose average purchase price holds that of the
// statistics, so that the receiving company can tell the currencies. The
// export reads only: neither preparation is stored.
//
// A cancelled or failed run writes nothing: no file, no clipboard text.
#include "win/types.h"

namespace ktapi {

enum class MasterKind { kNone, kPersons, kArticles, kPostcodes, kBanks };

// What the dialog shows as chosen.
struct MasterChoice {
    bool customers = false, suppliers = false, employees = false, addresses = false;
    bool articles = false, postcodes = false, banks = false;
};

// The kind of export the choice means, judged in the order person
// accounts (any of their four kinds), articles, postcodes, banks.
MasterKind JudgeMasterKind(const MasterChoice& choice);

// Exports what is chosen to a file (toFile) or the clipboard, with the
// messages over owner; 1 when every chosen record was written.
int ExportMasterData(HWND mainWindow, HWND owner, const MasterChoice& choice, bool toFile);

}  // namespace ktapi
