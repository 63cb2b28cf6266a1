#pragma once
// The checks of an asset's movements before the asset is saved: rows that
// make no sense, incomplete rows and movements entered twice. They read a
// plain picture of the history table and of the asset and change nothing;
// the first refusal names the message, the row (counted from 0) and the
// field whose cell takes the focus.
#include <optional>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace buchhaltmain {

// Kinds of movement (sHistVorgang).
enum HistoryKind : int {
    kSwitchLinear = 0,
    kUsefulLife = 1,
    kAddition = 2,
    kPartialDisposal = 3,
    kWriteUp = 4,
    kUnscheduled = 5,
    kFairValue = 6,
    kSale = 7,
    kLoss = 8,
    kTransfer = 9,
    kSpecial = 10,
    kTakeover = 11,
    kLaterCost = 12,
};

// One row of the history table; row 0 is the acquisition.
struct HistoryRow {
    int kind = kAddition;
    tagKDATE date{};         // empty: day 0
    PERIODE period = 0;      // the fiscal period of the date
    bool closedYear = false;  // the year's depreciation is posted, or the year lies before the posting year
    std::string account;
    Currency amount;
    LONG life = 0;
    std::string additionDate;  // "Zugang war am"
    tagKDATE additionDay{};    // its date, empty when it reads as none
};

// What the checks read of the asset and its dialog.
struct HistoryAsset {
    tagKDATE acquired{};
    PERIODE acquiredPeriod = 0;
    PERIODE lastPosted = 0;  // AnlLastBuchJahr; 0 while nothing was posted
    PERIODE endPeriod = 0;   // AnlPerFertig
    bool takenOver = false;
    int method = 0;          // AnlAbschrArt
    int methodAtStart = 0;   // the method in effect at the first row tested
    bool austria = false;
    LONG life = 0;           // AnlDauer
    std::string account;     // AnlKonto
    bool hasSupplier = false;
    bool specialTypeChosen = false;
};

struct HistoryRefusal {
    UINT message = 0;
    int row = 0;
    WORD field = 0;

    friend bool operator==(const HistoryRefusal&, const HistoryRefusal&) = default;
};

std::optional<HistoryRefusal> HistoryNonsense(const std::vector<HistoryRow>& rows, const HistoryAsset& asset);
std::optional<HistoryRefusal> HistoryIncomplete(const std::vector<HistoryRow>& rows, const HistoryAsset& asset);
std::optional<HistoryRefusal> HistoryTwice(const std::vector<HistoryRow>& rows, const HistoryAsset& asset);
// The three checks in this order; the first refusal.
std::optional<HistoryRefusal> CheckHistory(const std::vector<HistoryRow>& rows, const HistoryAsset& asset);

}  // namespace buchhaltmain
