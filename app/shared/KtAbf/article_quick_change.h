#pragma once
// The article quick change: a change table of 40 slots, each naming one
// article field (or field element) and how its new value is made, applied
// to every article of a selection in one run.
//
// Every change of an article starts from the article as it was before the
// run (a snapshot), so the order of the slots decides only which of two
// slots writing the same field wins: the later (threshold prices replace a
// price change of the same price). After a sales price changed, the base
// price of its group follows.
//
// A run is one transaction: an article that cannot be found, changed or
// stored rolls every article of the run back. Cancelling the progress
// window ends the run early and commits the articles changed so far (each
// one whole, with its base prices and quantity row), and the count says how
// many. Selections take their values as bound parameters and in-code
// comparisons, never as SQL text.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KtAbf/article_deletion.h"
#include "KtAbf/quick_change_rules.h"
#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf {

inline constexpr int kChangeSlots = 40;
// Slots with a meaning of their own (the others: see the table in the .cpp).
inline constexpr int kSlotPrice1 = 0, kSlotDiscount1 = 3, kSlotTime1 = 6, kSlotSearchKey = 10, kSlotGroup = 11,
                     kSlotRevenueGroup = 12, kSlotAveragePurchase = 13, kSlotValuation = 14, kSlotMinimum = 15,
                     kSlotTaxKey = 18, kSlotDecimals = 19, kSlotCommission = 20, kSlotStorage = 21,
                     kSlotDiscountTier = 22, kSlotUnit = 23, kSlotAltUnit = 24, kSlotAltFactor = 25,
                     kSlotMatchcode = 26, kSlotPriceUnit = 27, kSlotWaste = 28, kSlotMetal1 = 29,
                     kSlotThreshold1 = 33, kSlotOptions = 36, kSlotBillPurchase = 37, kSlotAltNumber = 39;

// The option states of slot 36, in the order stock keeping, discountable,
// commissionable, favourite: 0 off, 1 on, 2 unchanged.
inline constexpr LONG kOptionUnchanged = 2;
using OptionStates = std::array<LONG, 4>;

// The source of the alternative article number (slot 39).
inline constexpr LONG kAltFromNumber = 17, kAltFromOrderNumber = 16;

struct ChangeEntry {
    bool changed = false;
    ChangeKind kind = ChangeKind::Set;
    Currency amount;       // Add, Percent, Set
    LONG number = 0;       // Number, Copy (its source)
    std::string text;      // Text
    tagTREEVAL searchKey{};  // SearchKey
    int rule = 0;          // Rule: the calculation rule 0..4
    OptionStates options{kOptionUnchanged, kOptionUnchanged, kOptionUnchanged, kOptionUnchanged};
    bool extended = false;  // Threshold: by the extended table
};
using ChangeTable = std::array<ChangeEntry, kChangeSlots>;

// A calculation rule: 0 prices and average purchase price, 1 discounts,
// 2 working times, 3 stock quantities, 4 valuation rate.
inline constexpr int kRules = 5;
struct CalcRule {
    std::string formula;
    LONG operand = 0;   // the operand chosen last in the editor
    LONG control = 0;   // invalid result: 0 unchanged, 1 fixed value, 2 ask
    LONG rounding = 0;  // 0..6, see RoundByChoice
    Currency fixed;
};
using CalcRules = std::array<CalcRule, kRules>;

// The rules stored by the last run (empty rules where none is stored).
CalcRules LoadCalcRules(HWND mainWindow);
// Replaces the stored rules; false when one could not be stored.
bool StoreCalcRules(HWND mainWindow, const CalcRules& rules);
// The extended threshold table as stored (all zeros when none); nullopt
// when the table cannot be read.
std::optional<ThresholdRules> LoadThresholdRules(HWND mainWindow);
bool StoreThresholdRules(HWND mainWindow, const ThresholdRules& rules);

// Which articles a run takes: the hand-picked numbers, or every article in
// the range (all when allArticles), restricted to one supplier's articles
// when a supplier is given.
struct ArticleSelection {
    bool manual = false;
    std::vector<std::string> picked;
    bool allArticles = false;
    ArticleRange range;
    std::string supplier;
};
// The numbers of the selected articles: hand-picked ones in their order,
// the others in number order. Nullopt when the articles cannot be read.
std::optional<std::vector<std::string>> SelectedArticles(HWND mainWindow, const ArticleSelection& selection);
// "Artikelnr. ab 1000 bis 1999, Name1 bis M"; "keine Einschränkung" without
// any bound.
std::string RangeDescription(HWND mainWindow, const ArticleRange& range);
// "Lieferant: K10010, Bereich: ..." for the summary.
std::string SelectionDescription(HWND mainWindow, const ArticleSelection& selection);

// Asks the user for the value of a field whose rule result was refused
// ("Wert erfragen"): the live article and quantity records, the field and
// its element (-1 for a plain field); true when the user entered one
// (already in the record).
using AskValue =
    std::function<bool(tagWUXRECORD* article, tagWUXRECORD* quantities, WORD field, int element)>;

struct QuickChangeRun {
    HWND mainWindow = nullptr;
    ChangeTable table;
    CalcRules rules;
    AskValue ask;  // none: a refused result leaves the field
};

// Applies the table to the article the record stands on (open for
// writing), with its quantity and supplier rows when the records stand on
// them (else null), and stores it. False when a change or a store failed.
bool ApplyArticleChanges(const QuickChangeRun& run, const std::optional<ThresholdRules>& thresholds,
                         tagWUXRECORD* article, tagWUXRECORD* quantities, tagWUXRECORD* supplier);

// Evaluates a rule on the snapshots (null records give 0 for their
// operands); nullopt when the formula cannot be substituted or evaluated.
std::optional<Currency> EvaluateRule(HWND mainWindow, const CalcRule& rule, const tagWUXRECORD* article,
                                     const tagWUXRECORD* quantities, const tagWUXRECORD* supplier);

enum class RunResult { Done, Failed, Declined };
// Runs the change over the articles in one transaction with a progress
// window; count gets the articles changed (0 after a rollback). More than
// 5000 articles are confirmed first (Declined when the user says no).
RunResult RunArticleQuickChange(const QuickChangeRun& run, const std::vector<std::string>& articles, LONG* count);

}  // namespace ktabf

// Shows the article read-only with the field open: the average purchase
// price, the valuation rate, the minimum, reorder or maximum quantity, or
// the element (0..2) of the sales prices, discounts or working times. On OK
// the value entered is in the record (storing it is the caller's). 0
// without records or when the dialog cannot be opened, else its end code.
LONG ArtAenderPromptDlg(HWND mainWindow, tagWUXRECORD* article, tagWUXRECORD* quantities, WORD field,
                        int element = -1);

// Fills the list from the key descriptions of the kind (FillComboSchlbez,
// without an empty first entry); a kind without entries gets the single
// selected entry "(keine vorhanden)" with the key 32767. The result of
// FillComboSchlbez.
LONG FillComboSchlbezLeer(HWND mainWindow, HWND dialog, WORD item, LONG kind);

// The quick-change wizard; the end code of the wizard (1 after a run), 0
// when it cannot be built or the user may not edit master data.
LONG ArtSAWizWizard(HWND mainWindow);
