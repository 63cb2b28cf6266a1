#pragma once
// Material and time lists of a document: from its article positions either
// how much of which article is needed (bills of materials resolved into
// their components, waste added) or how much working time the positions
// take, with a running total. A list is built in three steps:
//   MatZeitListBegin (the dialog "PrintZeitList"), MatZeitListAddPos for
//   each position, MatZeitListPrint (through the document print run in list
//   mode, forms "Material-Liste" and "Zeitvorgabe-Liste"), which frees the
//   list on every path.
#include <string>
#include <vector>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace auftraglib {

// What a list takes of a position row.
struct ListPosition {
    LONG type = 0;  // ABFPosType
    std::string article, name1, name2, unit;
    LONG decimals = 0;       // ABFPosNKS
    Currency quantity;       // ABFPosMenge
    Currency waste;          // ABFPosVerschnitt, per cent
    Currency times[3];       // ABFPosZeit
    LONG timeBasis = 0;      // ABFPosZeitBasis; 0: the list's default
};
ListPosition ReadListPosition(const tagWUXRECORD* positions);

// One printed line: an article with its summed quantity or time.
struct ListLine {
    std::string article, name1, name2, unit;
    Currency sum;
    LONG decimals = 0;
};

// The lines of a list as positions are added.
class MatZeitList {
public:
    // defaultBasis 0 counts as time basis 1.
    MatZeitList(bool timeList, bool combine, const Currency& factor, LONG defaultBasis);

    // Takes an article row (type 0) and, for a material list, a component
    // row (type 5) of the preceding article's bill of materials; others
    // are ignored. A component replaces its article: the article's line
    // gives back the article's amount once, and the component counts per
    // unit of the article.
    void add(const ListPosition& position);

    bool timeList() const { return timeList_; }
    const std::vector<ListLine>& lines() const { return lines_; }

private:
    ListLine& lineFor(const ListPosition& position);

    bool timeList_;
    bool combine_;
    Currency factor_;
    LONG defaultBasis_;
    std::vector<ListLine> lines_;
    Currency lastArticleAmount_;
    int lastArticleLine_ = -1;
};

// The quantity text of a printed line: the sum with its decimals (0 to 4)
// for a material list, whole units for a time list.
std::string ListQuantityText(const Currency& sum, LONG decimals, bool timeList);

// Prints the list of the stored positions of the document (the browse
// list's command): the dialog, every stored article row of the document in
// display order (and component rows for a material list), the print. The
// document's time basis is the default. 1 when printed or cancelled in the
// dialog.
LONG PrintStoredMatZeitList(HWND mainWindow, tagWUXRECORD* document, LONG timeList, const tagCY* factor);

}  // namespace auftraglib

// The list being built, from MatZeitListBegin to MatZeitListPrint.
struct MatZeitListState {
    HWND mainWindow = nullptr;
    auftraglib::MatZeitList list;
};

// Shows the dialog "PrintZeitList" (combine switch for a material list, time
// factor for a time list, starting with *factor); on Ok creates the list
// and writes it to *handle: 1. 0 on cancel (no list).
LONG MatZeitListBegin(HWND mainWindow, LONG timeList, const tagCY* factor, LONG defaultBasis,
                      MatZeitListState** handle);
// Adds the current row of the positions record; 1.
LONG MatZeitListAddPos(tagWUXRECORD* positions, MatZeitListState* handle);
// Prints the list for the document (nothing without a document or when
// `prepared` is 0) and frees it in every case; 1, or 0 when the print's
// records cannot be made.
LONG MatZeitListPrint(tagWUXRECORD* document, LONG prepared, MatZeitListState* handle);
