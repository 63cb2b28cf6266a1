#pragma once
// The bill of materials of an article (*StckList: one row per component
// with its quantity per one main article), the roll-up of its prices, times
// and metal weights, and the print "Stückliste" with the components' own
// lists indented below them.
//
// CStueckliste holds the rows of one article in memory. Save replaces the
// stored rows of the article in one transaction: the old rows go and the
// new ones come together, or the table stays as it was. Rows whose
// component no longer exists are left out.
//
// The roll-up walks the components' own lists to any depth; an article met
// again on the way down (A -> B -> A) stops it with a message naming the
// article and the component, as does a missing component below the first
// level. The print guards its descent the same way.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "win/types.h"
#include "wux/record_ptr.h"

struct tagWUXRECORD;

class CStueckliste {
public:
    CStueckliste() = default;
    ~CStueckliste() { Clear(); }
    CStueckliste(const CStueckliste&) = delete;
    CStueckliste& operator=(const CStueckliste&) = delete;

    // Remembers the window, creates the work record and switches to the
    // article (null: none). 1, or 0 when the record cannot be made.
    int Init(HWND mainWindow, const char* article);
    // Drops the rows in memory and switches to the article; always 1.
    int ReInit(const char* article);
    // Reads the article's rows once after Init/ReInit/Save (null keeps the
    // number); 1, 0 when the table cannot be read.
    int Load(const char* article);
    void Clear();
    // Appends a copy of the row; 1, 0 when it cannot be copied.
    int Add(const tagWUXRECORD* row);
    tagWUXRECORD* GetFirst();
    tagWUXRECORD* GetNext();
    int GetSize() const { return static_cast<int>(rows_.size()); }
    const std::string& Article() const { return article_; }
    // Stores the rows under the article number in one transaction (see
    // above); the list is empty afterwards and loads again. 1 or 0.
    int Save(const char* article);

private:
    HWND mainWindow_ = nullptr;
    std::vector<qvx::RecordPtr> rows_;
    qvx::RecordPtr record_;
    std::string article_;
    bool stored_ = false;
    bool needsLoad_ = true;
    int cursor_ = -1;
};

// Deletes the rows of the article's list from the open record; the result
// of the last deletion, 1 with nothing to delete, 0 without a record.
LONG DeleteStckList(tagWUXRECORD* bills, const char* article);

namespace ktabf {

// What a roll-up adds up per one piece of the main article.
struct RollUp {
    Currency purchase;                 // EK
    std::array<Currency, 3> sales{};   // VK1..VK3
    std::array<Currency, 3> times{};   // Z1..Z3
    std::array<Currency, 4> metals{};  // N1..N4
};
// One component row of a list: the article and its quantity.
struct BillRow {
    std::string article;
    Currency quantity;
    std::string quantityText;  // the quantity as entered (StckListMengeStr)
};

// What the options dialog "Stückliste berechnen" asks: whether components
// with lists of their own count by them, and which results are taken over.
struct RollUpOptions {
    bool tiered = false;
    bool purchase = true, sales = true, times = true, metals = true;
};
// Runs the dialog; false when cancelled or it cannot be opened.
bool AskRollUpOptions(HWND mainWindow, RollUpOptions* options);
// The dialog "Preise berechnen": the selected article (the first choice)
// or all articles. False when cancelled or it cannot be opened.
bool AskRollUpScope(HWND mainWindow, bool* all);

// Rolls up the rows (first level). tiered: a component with a list of its
// own counts by that list; below the first level lists are always rolled
// up. references are R1..R4 of the metal weights. stopped is set when the
// user was told why the run stopped (a question answered No, a cycle, a
// missing component below the first level). False on failure.
bool RollUpRows(HWND mainWindow, HWND owner, const std::vector<BillRow>& rows, bool tiered,
                const std::array<Currency, 4>& references, RollUp* totals, bool* stopped);
// The roll-up of every article with a stored list in number order, or of
// the one article given: the mean purchase price and the sales prices
// (times the price-unit factor) stored as the options say. 1 when done, 0
// when the run stopped (the user was told) or a row could not be written.
LONG RollUpBills(HWND mainWindow, HWND owner, const RollUpOptions& options, const std::string& only = {});
// The rows stored for the article, in list order.
std::vector<BillRow> StoredBillRows(HWND mainWindow, const std::string& article);
// Whether the article has a stored list.
bool HasBill(HWND mainWindow, const std::string& article);
// The price-unit factor of an article's ArtPE (1 when not set).
Currency PriceUnitFactor(HWND mainWindow, LONG priceUnit);
// The price unit of a position as the document prints show it: the factor
// of the index (index 0 when it lies outside 0 to 9) as the price-unit list
// writes it (ktmain1::PriceUnitText: "100", "0,5").
std::string PriceUnitPrintText(HWND mainWindow, LONG priceUnit);

// Prints "Stückliste" of the article with its rows (from the stored list)
// indented by 8 blanks per level of nesting; messages for no data and a
// failed print. 1 when printed or cancelled, 0 otherwise.
LONG PrintBill(HWND mainWindow, HWND owner, const std::string& article);

// The lines the print gives: component, name and quantity text, with the
// indentation of their level. Empty when the article is missing or has no
// rows; cycles end the descent.
struct PrintLine {
    int level = 0;
    std::string article, text, quantity;
};
std::vector<PrintLine> BillPrintLines(HWND mainWindow, const std::string& article);

}  // namespace ktabf
