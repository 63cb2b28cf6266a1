/*
 * Applies a table of changes, one entry per slot, to a batch of articles within one transaction,
 * and loads and stores the calculation and threshold rules those changes use. SelectedArticles
 * turns a selection into article numbers; RunArticleQuickChange finds each with its quantity row
 * and first supplier row and passes them to ApplyArticleChanges. There the slots read old amounts
 * from snapshots and write to the live records, so the result of one slot does not feed the next.
 * The first article that fails rolls the whole run back, while a cancelled run commits what was
 * done.
 */
#include "KtAbf/article_quick_change.h"

#include <algorithm>
#include <set>

#include "KtAbf/article_dialog.h"
#include "KtAbf/article_record.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/module_instance.h"
#include "KtAbf/price_groups.h"
#include "KtAbf/quantities.h"
#include "KtAbf/queries.h"
#include "KtMain1/calculate.h"
#include "KtMain2/list_support.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;
using ktmain2::kOpenRead;
using ktmain2::kOpenReadWrite;

namespace ktabf {
namespace {

constexpr long kManyArticles = 5000;

// Where a slot's value lies: a field of the article or of its quantity row,
// with the element of a vector field (-1 for a plain field).
enum class Value { Money, Long, Text, SearchKey, None };
// The defaults describe a slot without a field of its own, which is what slotField returns for a
// number it does not know.
struct SlotField {
    WORD field = 0;
    int element = -1;
    bool quantities = false;
    Value value = Value::None;
};

// Translates a slot number into the field it changes. The first nine slots are three vectors of
// three elements, so slot 4 is element 1 of ArtVkRabatt. The threshold slots name the same
// ArtVkPreis elements as slots 0 to 2. Only the three slots from kSlotMinimum on lie in the
// quantity row.
SlotField slotField(int slot)
{
    auto money = [](WORD field, int element = -1, bool quantities = false) {
        return SlotField{field, element, quantities, Value::Money};
    };
    auto number = [](WORD field) { return SlotField{field, -1, false, Value::Long}; };
    auto text = [](WORD field) { return SlotField{field, -1, false, Value::Text}; };
    if (slot >= 0 && slot < 3) return money(k::ArtVkPreis, slot);
    if (slot >= 3 && slot < 6) return money(k::ArtVkRabatt, slot - 3);
    if (slot >= 6 && slot < 9) return money(k::ArtZeit, slot - 6);
    if (slot >= kSlotMetal1 && slot < kSlotMetal1 + 4) return money(k::ArtNENotierung, slot - kSlotMetal1);
    if (slot >= kSlotThreshold1 && slot < kSlotThreshold1 + 3) return money(k::ArtVkPreis, slot - kSlotThreshold1);
    switch (slot) {
    case kSlotSearchKey: return SlotField{k::ArtSuchCode, -1, false, Value::SearchKey};
    case kSlotGroup: return text(k::ArtGruppe);
    case kSlotRevenueGroup: return number(k::ArtErlGrp);
    case kSlotAveragePurchase: return money(k::ArtEkQuer);
    case kSlotValuation: return money(k::ArtBewertSatz);
    case kSlotMinimum: return money(k::ArtMinBestand, -1, true);
    case kSlotMinimum + 1: return money(k::ArtMeldeBestand, -1, true);
    case kSlotMinimum + 2: return money(k::ArtMaxBestand, -1, true);
    case kSlotTaxKey: return number(k::ArtUstSatz);
    case kSlotDecimals: return number(k::ArtNKS);
    case kSlotCommission: return number(k::ArtProvArt);
    case kSlotStorage: return number(k::ArtLagerort);
    case kSlotDiscountTier: return number(k::ArtRabattStaffel);
    case kSlotUnit: return text(k::ArtME);
    case kSlotAltUnit: return text(k::ArtAltME);
    case kSlotAltFactor: return money(k::ArtAltFaktor);
    case kSlotMatchcode: return text(k::ArtMatchcode);
    case kSlotPriceUnit: return number(k::ArtPE);
    case kSlotWaste: return money(k::ArtVerschnitt);
    default: return {};
    }
}

// A missing row reads as zero, so the callers need no check of their own.
Currency readMoney(const tagWUXRECORD* r, const SlotField& f)
{
    if (!r) return Currency();
    return f.element < 0 ? qvx::MoneyField(r, f.field) : MoneyElement(r, f.field, f.element);
}

// Both setters report success as nonzero; the result here is false when the field or element could
// not be written.
bool writeMoney(tagWUXRECORD* r, const SlotField& f, const Currency& v)
{
    return f.element < 0 ? SetFieldValue(r, f.field, &v.Cy()) != 0
                         : SetVectorFieldValue(r, f.field, f.element, &v.Cy()) != 0;
}

// The net price of the supplier row: its list price less the supplier's
// discount, less the rate of its discount group when that group exists.
Currency netSupplierPrice(HWND mainWindow, const tagWUXRECORD* supplier)
{
    Currency price = qvx::MoneyField(supplier, k::ArtLiefEKPreis);
    // The discounts are taken one after the other, not added: a list price of 100.00 with 10
    // percent gives 90.00, and a group rate of 5 percent then takes 4.50 off that, leaving 85.50.
    price -= price.GetPercent(qvx::MoneyField(supplier, k::ArtLiefRabatt), 1);
    const std::string group = qvx::TextField(supplier, k::ArtRabattGrp);
    if (group.empty()) return price;
    qvx::RecordPtr groups(dbCreateOpenRecord(mainWindow, nullptr, "*ABFRabat", kOpenRead));
    if (!groups) return price;
    // The discount group is looked up by supplier and group number together, so both key fields
    // must be set before dbFind. If the table does not open or has no such row, the price keeps
    // the first discount only.
    SetFieldValue(groups.get(), k::RGrLieferant, qvx::TextField(supplier, k::ArtLiefLiefNr).c_str());
    SetFieldValue(groups.get(), k::RGrNr, group.c_str());
    if (dbFind(groups.get(), k::RGrKeyNr)) price -= price.GetPercent(qvx::MoneyField(groups.get(), k::RGrSatz), 1);
    return price;
}

// Gives the value for an operand number of a formula. A missing row or article counts as zero, so
// an article without a supplier calculates with 0 for operands 11 and 12; nullopt is kept for
// numbers outside 1 to 12. Operand 9, for example, is element 1 of ArtZeit.
std::optional<Currency> operandValue(HWND mainWindow, int number, const tagWUXRECORD* article,
                                     const tagWUXRECORD* quantities, const tagWUXRECORD* supplier)
{
    auto element = [&](WORD field, int i) { return article ? MoneyElement(article, field, i) : Currency(); };
    auto plain = [](const tagWUXRECORD* r, WORD field) { return r ? qvx::MoneyField(r, field) : Currency(); };
    switch (number) {
    case 1:
    case 2:
    case 3: return element(k::ArtVkPreis, number - 1);
    case 4: return plain(article, k::ArtEkQuer);
    case 5: return plain(quantities, k::ArtMinBestand);
    case 6: return plain(quantities, k::ArtMeldeBestand);
    case 7: return plain(quantities, k::ArtMaxBestand);
    case 8:
    case 9:
    case 10: return element(k::ArtZeit, number - 8);
    case 11: return supplier ? netSupplierPrice(mainWindow, supplier) : Currency();
    case 12: return plain(supplier, k::ArtLiefEKPreis);
    default: return std::nullopt;
    }
}

// The new value of a rule slot: the rule's result, else what its handling
// of invalid results says; nullopt leaves the field.
std::optional<Currency> ruleValue(const QuickChangeRun& run, const CalcRule& rule, const SlotField& f,
                                  const tagWUXRECORD* articleSnap, const tagWUXRECORD* quantitySnap,
                                  const tagWUXRECORD* supplierSnap, tagWUXRECORD* article,
                                  tagWUXRECORD* quantities)
{
    if (auto value = EvaluateRule(run.mainWindow, rule, articleSnap, quantitySnap, supplierSnap)) return value;
    // The fixed value stands in for a formula that gave no result. It is taken as it is, without
    // the rule's rounding.
    if (rule.control == 1) return rule.fixed;
    if (rule.control == 2 && run.ask) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, run.mainWindow, a::sWertAusserhalb);
        tagWUXRECORD* live = f.quantities ? quantities : article;
        // The callback works on the live records, so the amount is read back from there and not
        // from the snapshot. Returning it lets applySlot treat it like a calculated one, including
        // the mark for a changed sales price.
        if (run.ask(article, quantities, f.field, f.element)) return readMoney(live, f);
    }
    return std::nullopt;
}

// The live records belong to the caller and are only pointed to; the snapshots are owned here and
// go with the struct.
struct Records {
    tagWUXRECORD* article;
    tagWUXRECORD* quantities;
    qvx::RecordPtr articleSnap, quantitySnap, supplierSnap;
};

// Writes one slot into the live records; false when a write failed.
bool applySlot(const QuickChangeRun& run, const std::optional<ThresholdRules>& thresholds, int slot,
               const ChangeEntry& e, Records& r, bool* priceChanged)
{
    const SlotField f = slotField(slot);
    tagWUXRECORD* live = f.quantities ? r.quantities : r.article;
    // Old amounts come from the snapshot, new ones go to the live record. Reading the live record
    // instead would make the result depend on which slots ran before.
    const tagWUXRECORD* snap = f.quantities ? r.quantitySnap.get() : r.articleSnap.get();
    std::optional<Currency> money;
    switch (e.kind) {
    case ChangeKind::Add:
    case ChangeKind::Percent:
    case ChangeKind::Set: money = ChangedAmount(e.kind, readMoney(snap, f), e.amount); break;
    case ChangeKind::Rule:
        // The clamp keeps a rule number outside 0 to kRules - 1 from indexing past the table; it
        // falls to the nearest rule.
        money = ruleValue(run, run.rules[size_t(std::clamp(e.rule, 0, kRules - 1))], f, r.articleSnap.get(),
                          r.quantitySnap.get(), r.supplierSnap.get(), r.article, r.quantities);
        break;
    case ChangeKind::Threshold: {
        // The threshold starts from the price before this run, even when another slot has already
        // written the same price element.
        const Currency old = readMoney(snap, f);
        if (!e.extended)
            money = StandardThreshold(old);
        else if (!thresholds)
            money = old;  // the table cannot be read: the price stays
        else
            money = ExtendedThreshold(*thresholds, old);
        if (money && *money <= Currency()) money.reset();  // never a price of 0 or less
        break;
    }
    // Numbers, texts and search keys replace the field outright, so they are written at once and
    // skip the money handling below.
    case ChangeKind::Number: return SetFieldValue(live, f.field, &e.number) != 0;
    case ChangeKind::Text: return SetFieldValue(live, f.field, e.text.c_str()) != 0;
    case ChangeKind::SearchKey: return SetFieldValue(live, f.field, &e.searchKey) != 0;
    default: return true;
    }
    // No amount means that the field stays as it is, which counts as success and does not stop the
    // article.
    if (!money) return true;
    if (!writeMoney(live, f, *money)) return false;
    // The element is the price group. It is only marked here, because the base price is updated
    // once after all slots have run.
    if (f.field == k::ArtVkPreis) priceChanged[f.element] = true;
    return true;
}

void applyOptions(const ChangeEntry& e, Records& r)
{
    // Each of the first three entries drives one bit: 1 sets it, 0 clears it and another value
    // keeps it. With 1, 0 and kOptionUnchanged, stock is set, discount cleared and commission left
    // alone. Bits of ArtOptionen outside these three are carried over from the snapshot.
    LONG options = qvx::LongField(r.articleSnap.get(), k::ArtOptionen);
    const LONG bits[] = {kOptionStock, kOptionDiscount, kOptionCommission};
    for (int i = 0; i < 3; ++i) {
        if (e.options[size_t(i)] == 1) options |= bits[i];
        if (e.options[size_t(i)] == 0) options &= ~bits[i];
    }
    qvx::SetLongField(r.article, k::ArtOptionen, options);
    // The fourth entry is no option bit but a field of its own, so it is written only when it was
    // chosen.
    if (e.options[3] != kOptionUnchanged) {
        const BOOL favourite = e.options[3] == 1;
        SetFieldValue(r.article, k::ArtFavorit, &favourite);
    }
}

// The purchase price rolled up from the article's bill of materials;
// nothing changes without a bill, a failed roll-up fails the article.
bool applyBill(HWND mainWindow, tagWUXRECORD* article)
{
    const std::string number = qvx::TextField(article, k::ArtNr);
    if (!HasBill(mainWindow, number)) return true;
    RollUp totals;
    bool stopped = false;
    // The rows are rolled up as they are stored in the bill; of the totals only the purchase sum
    // is used.
    if (!RollUpRows(mainWindow, mainWindow, StoredBillRows(mainWindow, number), false, {}, &totals, &stopped))
        return false;
    return SetFieldValue(article, k::ArtEkQuer, &totals.purchase.Cy()) != 0;
}

qvx::RecordPtr snapshot(HWND mainWindow, const tagWUXRECORD* live, const char* table)
{
    // Without a live row the snapshot is a new record of the given table. The result is empty when
    // no record could be created, so the caller has to check it.
    qvx::RecordPtr copy(live ? CreateDuplicateRecord(live) : CreateRecord(mainWindow, nullptr, table));
    if (copy && live) CopyRecordFields(copy.get(), live);
    return copy;
}

}  // namespace

// Puts the operand values into the formula text, has Calculate work out that text and rounds the
// result last. A failed substitution, an empty text, a calculation error or a failed rounding
// gives nullopt, and ruleValue then decides by the rule's control what happens to the field.
std::optional<Currency> EvaluateRule(HWND mainWindow, const CalcRule& rule, const tagWUXRECORD* article,
                                     const tagWUXRECORD* quantities, const tagWUXRECORD* supplier)
{
    const std::optional<std::string> text = SubstituteOperands(
        rule.formula, [&](int n) { return operandValue(mainWindow, n, article, quantities, supplier); });
    if (!text || text->empty()) return std::nullopt;
    tagCY result{};
    LONG position = 0;
    if (!Calculate(mainWindow, text->c_str(), "", &result, &position, FALSE, FALSE, nullptr, FALSE))
        return std::nullopt;
    Currency value(result);
    if (!RoundByChoice(value, rule.rounding)) return std::nullopt;
    return value;
}

// Changes one article that the caller has already found; quantities and supplier may be null. The
// order matters: snapshots, single-field slots, base prices, options, alternative number, bill,
// then the two writes. False can come after the article row was updated, so the caller must run
// this in a transaction and roll it back.
bool ApplyArticleChanges(const QuickChangeRun& run, const std::optional<ThresholdRules>& thresholds,
                         tagWUXRECORD* article, tagWUXRECORD* quantities, tagWUXRECORD* supplier)
{
    HWND w = run.mainWindow;
    const std::string number = qvx::TextField(article, k::ArtNr);
    // Remembered now because quantities is pointed at the new record below; at the end it decides
    // between updating and storing the row.
    const bool quantityExisted = quantities != nullptr;
    qvx::RecordPtr ownQuantities;
    // An article without a quantity row gets an empty one under its number, so that the slots for
    // minimum, reorder and maximum stock have somewhere to write. It reaches the table only at the
    // end.
    if (!quantities) {
        ownQuantities.reset(dbCreateOpenRecord(w, nullptr, "*ArtMenge", kOpenReadWrite));
        if (!ownQuantities) return false;
        ClearRecord(ownQuantities.get());
        SetFieldValue(ownQuantities.get(), k::ArtMengeNr, number.c_str());
        quantities = ownQuantities.get();
    }
    // The snapshots must be taken before the first slot writes. If slot 0 raises price 1 from
    // 10.00 to 12.00, a rule for price 2 that uses operand 1 still calculates with 10.00.
    Records r{article, quantities, snapshot(w, article, "*sArtikel"), snapshot(w, quantities, "*ArtMenge"),
              supplier ? snapshot(w, supplier, "*ArtLief") : qvx::RecordPtr()};
    if (!r.articleSnap || !r.quantitySnap || (supplier && !r.supplierSnap)) return false;

    bool priceChanged[3] = {false, false, false};
    // Slots from kSlotOptions on do not map to one plain field and are handled one by one below.
    for (int slot = 0; slot < kSlotOptions; ++slot) {
        const ChangeEntry& e = run.table[size_t(slot)];
        if (e.changed && !applySlot(run, thresholds, slot, e, r, priceChanged)) return false;
    }
    // Done after the loop, so that a price written by more than one slot updates its base price
    // once, from the final amount.
    for (int group = 0; group < 3; ++group)
        if (priceChanged[group]) UpdateBasePrice(w, article, group);
    if (run.table[kSlotOptions].changed) applyOptions(run.table[kSlotOptions], r);
    // The alternative number is either the article's own number or the order number in the
    // supplier row found for it; without a supplier row it is emptied.
    if (const ChangeEntry& e = run.table[kSlotAltNumber]; e.changed) {
        const std::string alt = e.number == kAltFromNumber ? number
                                : r.supplierSnap                ? qvx::TextField(r.supplierSnap.get(), k::ArtLiefBestellNr)
                                                                : std::string();
        if (!SetFieldValue(article, k::ArtAltArtNr, alt.c_str())) return false;
    }
    // The roll-up follows the slots, so for an article with a bill it replaces a purchase price
    // that a slot has just written.
    if (run.table[kSlotBillPurchase].changed && !applyBill(w, article)) return false;
    if (!dbUpdate(article, k::ArtNr)) return false;
    // Has to run before the row is written, so that what it works out from the changed quantities
    // is stored with them.
    ArtCalcVerfuegbar(quantities);
    return quantityExisted ? dbUpdate(quantities, k::ArtMengeNr) != 0 : dbStore(quantities, 0) != 0;
}

// ---------------------------------------------------------------- rules

CalcRules LoadCalcRules(HWND mainWindow)
{
    // Starts from default rules, so a table that does not open still gives a usable set.
    CalcRules rules;
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, Instance(), "$ArtAenderCalc", kOpenReadWrite));
    if (!row) return rules;
    for (LONG i = 0; i < kRules; ++i) {
        qvx::SetLongField(row.get(), a::ArtAenderCalcIndex, i);
        // An index without a row keeps its default rule, and the search goes on with the next one.
        if (!dbFind(row.get(), a::ArtAenderCalcIndex)) continue;
        CalcRule& rule = rules[size_t(i)];
        rule.formula = qvx::TextField(row.get(), a::ArtAenderCalcVorschrift);
        rule.operand = qvx::LongField(row.get(), a::ArtAenderCalcFelder);
        rule.control = qvx::LongField(row.get(), a::ArtAenderCalcKontrolle);
        rule.rounding = qvx::LongField(row.get(), a::ArtAenderCalcRundung);
        rule.fixed = qvx::MoneyField(row.get(), a::ArtAenderCalcFestWert);
    }
    return rules;
}

bool StoreCalcRules(HWND mainWindow, const CalcRules& rules)
{
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, Instance(), "$ArtAenderCalc", kOpenReadWrite));
    // The table is opened before the old rules are deleted; if it cannot be opened, they stay in
    // place.
    if (!row || !dbCommandSQL(mainWindow, sql::kRegelnLoeschen)) return false;
    for (LONG i = 0; i < kRules; ++i) {
        const CalcRule& rule = rules[size_t(i)];
        // The same record serves all the rules, so it is cleared to keep values of the previous
        // rule out of the next row.
        ClearRecord(row.get());
        qvx::SetLongField(row.get(), a::ArtAenderCalcIndex, i);
        SetFieldValue(row.get(), a::ArtAenderCalcVorschrift, rule.formula.c_str());
        qvx::SetLongField(row.get(), a::ArtAenderCalcFelder, rule.operand);
        qvx::SetLongField(row.get(), a::ArtAenderCalcKontrolle, rule.control);
        qvx::SetLongField(row.get(), a::ArtAenderCalcRundung, rule.rounding);
        qvx::SetMoneyField(row.get(), a::ArtAenderCalcFestWert, rule.fixed);
        if (!dbStore(row.get(), 0)) return false;
    }
    return true;
}

std::optional<ThresholdRules> LoadThresholdRules(HWND mainWindow)
{
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, Instance(), "$Preisschwellen", kOpenReadWrite));
    // Failing to open is told apart from an empty table: nullopt makes the extended threshold
    // leave prices alone, while an empty table gives rules that are all zero.
    if (!row) return std::nullopt;
    ThresholdRules rules{};
    if (!dbGetFirst(row.get(), a::SchwellenKey)) return rules;
    // One row holds the whole set in four parallel vector fields; element i of each together makes
    // rule i.
    for (int i = 0; i < int(rules.size()); ++i)
        rules[size_t(i)] = {MoneyElement(row.get(), a::SPrPreisBis, i), MoneyElement(row.get(), a::SPrRundungAb, i),
                            MoneyElement(row.get(), a::SPrRundung, i), MoneyElement(row.get(), a::SPrAbzug, i)};
    return rules;
}

bool StoreThresholdRules(HWND mainWindow, const ThresholdRules& rules)
{
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, Instance(), "$Preisschwellen", kOpenReadWrite));
    if (!row) return false;
    qvx::SetLongField(row.get(), a::SchwellenKey, 0);
    // The rules live in a single row under key 0. Whether it was found decides between an update
    // and a first store, so the search has to come before the fields are filled.
    const bool exists = dbFind(row.get(), a::SchwellenKey) != 0;
    for (int i = 0; i < int(rules.size()); ++i) {
        const ThresholdRule& rule = rules[size_t(i)];
        SetVectorFieldValue(row.get(), a::SPrPreisBis, i, &rule.upTo.Cy());
        SetVectorFieldValue(row.get(), a::SPrRundungAb, i, &rule.roundFrom.Cy());
        SetVectorFieldValue(row.get(), a::SPrRundung, i, &rule.roundTo.Cy());
        SetVectorFieldValue(row.get(), a::SPrAbzug, i, &rule.deduction.Cy());
    }
    // The key is set once more so that the row is written under 0, whatever the search left in the
    // record.
    qvx::SetLongField(row.get(), a::SchwellenKey, 0);
    return (exists ? dbUpdate(row.get(), a::SchwellenKey) : dbStore(row.get(), 0)) != 0;
}

// ------------------------------------------------------------ selection

std::optional<std::vector<std::string>> SelectedArticles(HWND mainWindow, const ArticleSelection& s)
{
    // Without a supplier this stays nullopt and filters nothing. A supplier that delivers no
    // article gives an empty set instead, which lets no article through.
    std::optional<std::set<std::string>> delivered;
    if (!s.supplier.empty()) {
        qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, nullptr, "*ArtLief", kOpenRead));
        if (!rows) return std::nullopt;
        delivered.emplace();
        if (!dbReadQuerySQL(rows.get(), sql::kArtikelDesLieferanten, {qvx::SqlValue(s.supplier)}, [&] {
                delivered->insert(qvx::TextField(rows.get(), k::ArtLiefArtNr));
                return true;
            }))
            return std::nullopt;
    }
    std::vector<std::string> numbers;
    auto take = [&](const std::string& number) { return !delivered || delivered->count(number) != 0; };
    // Picked numbers keep their order and are filtered by supplier only; whether they exist shows
    // later, when the run looks them up. A manual selection with nothing picked goes on to the
    // walk below.
    if (s.manual && !s.picked.empty()) {
        for (const std::string& number : s.picked)
            if (take(number)) numbers.push_back(number);
        return numbers;
    }
    qvx::RecordPtr articles(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", kOpenRead));
    if (!articles) return std::nullopt;
    // The range counts only when neither a manual selection nor all articles was asked for;
    // otherwise the walk takes every article the supplier filter lets through.
    const bool ranged = !s.manual && !s.allArticles;
    // The walk follows the article number key, so the numbers come out in that order.
    for (bool on = dbGetFirst(articles.get(), k::ArtNr); on; on = dbGetNext(articles.get(), k::ArtNr)) {
        const std::string number = qvx::TextField(articles.get(), k::ArtNr);
        if (take(number) && (!ranged || ArtBereichMatch(articles.get(), s.range))) numbers.push_back(number);
    }
    return numbers;
}

std::string RangeDescription(HWND mainWindow, const ArticleRange& r)
{
    std::vector<std::string> pieces;
    // Adds one range to the text. From 100 to 200 gives "Artikelnr. ab 100 bis 200"; with only the
    // upper end the short label is used, "Artikelnr bis 200". A range open at both ends adds
    // nothing.
    auto piece = [&](const char* from, const char* label, const std::string& low, const std::string& high) {
        if (low.empty() && high.empty()) return;
        std::string text = low.empty() ? std::string(label) : std::string(from) + low;
        if (!high.empty()) text += " bis " + high;
        pieces.push_back(text);
    };
    // A negative revenue group marks an open end, so it becomes an empty text; 0 is a real group
    // and is shown.
    auto revenue = [](LONG v) { return v < 0 ? std::string() : std::to_string(v); };
    auto path = [&](const std::optional<tagTREEVAL>& code) {
        return code ? SearchTreePath(mainWindow, *code) : std::string();
    };
    piece("Artikelnr. ab ", "Artikelnr", r.numberFrom, r.numberTo);
    piece("Name1 ab ", "Name1", r.nameFrom, r.nameTo);
    piece("Suchschlüssel ab ", "Suchschlüssel", path(r.searchFrom), path(r.searchTo));
    piece("Artikelgruppe ab ", "Artikelgruppe", r.groupFrom, r.groupTo);
    piece("Erlösgruppe ab ", "Erlösgruppe", revenue(r.revenueFrom), revenue(r.revenueTo));
    piece("Matchcode ab ", "Matchcode", r.matchFrom, r.matchTo);
    if (pieces.empty()) return Text(a::sKeineEinschraenkung);
    std::string text;
    // The comma goes before each piece but the first, so the text neither starts nor ends with
    // one.
    for (const std::string& p : pieces) text += (text.empty() ? "" : ", ") + p;
    return text;
}

std::string SelectionDescription(HWND mainWindow, const ArticleSelection& s)
{
    std::string text;
    if (!s.supplier.empty()) text = "Lieferant: " + s.supplier;
    // The range is named only when it takes part in the selection. A manual choice without a
    // supplier therefore gives an empty text.
    if (!s.manual && !s.allArticles)
        text += (text.empty() ? "Bereich: " : ", Bereich: ") + RangeDescription(mainWindow, s.range);
    return text;
}

// ------------------------------------------------------------------ run

namespace {

// The working records, the transaction and the progress window of a run.
class ChangeRunState {
public:
    explicit ChangeRunState(HWND mainWindow) : w_(mainWindow) {}
    // Covers a run that is left without end(): the window is closed and an open transaction rolled
    // back. After end() both members are reset and nothing happens here.
    ~ChangeRunState()
    {
        if (progress_) DlgCompClose(progress_);
        if (open_) dbAbortTrans(w_);
    }
    bool begin(long total)
    {
        // The three records are opened once and reused for each article, so the pointers that
        // find() hands out hold one article's rows only until the next call.
        articles_.reset(dbCreateOpenRecord(w_, nullptr, "*sArtikel", kOpenReadWrite));
        quantities_.reset(dbCreateOpenRecord(w_, nullptr, "*ArtMenge", kOpenReadWrite));
        suppliers_.reset(dbCreateOpenRecord(w_, nullptr, "*ArtLief", kOpenReadWrite));
        if (!articles_ || !quantities_ || !suppliers_) return false;
        // open_ is set from the result of dbBeginTrans; from here on a failure, such as the
        // progress window not opening, leaves a transaction that end(false) or the destructor has
        // to roll back.
        if (!(open_ = dbBeginTrans(w_) != 0)) return false;
        progress_ = DlgCompOpen(w_, 0, Text(a::sDatensaetzeAendern).c_str(), 0, total);
        if (!progress_) return false;
        DlgCompUpdateText(progress_, Text(a::sWerdenGeaendert).c_str());
        return true;
    }
    // Finds the article and its first rows; false when it does not exist.
    bool find(const std::string& number, tagWUXRECORD** quantities, tagWUXRECORD** supplier)
    {
        SetFieldValue(articles_.get(), k::ArtNr, number.c_str());
        // An empty number is turned down before the search and counts as an article that does not
        // exist.
        if (number.empty() || !dbFind(articles_.get(), k::ArtNr)) return false;
        SetFieldValue(quantities_.get(), k::ArtMengeNr, number.c_str());
        *quantities = dbFind(quantities_.get(), k::ArtMengeNr) ? quantities_.get() : nullptr;
        // An empty supplier number is the lowest key for this article, so the search lands on its
        // first supplier row. If article 100 has none, it lands on a row of a later article such
        // as 101, which is why the article number is compared afterwards.
        SetFieldValue(suppliers_.get(), k::ArtLiefArtNr, number.c_str());
        SetFieldValue(suppliers_.get(), k::ArtLiefLiefNr, "");
        *supplier = dbFindGreaterEq(suppliers_.get(), k::ArtLiefArtLief) &&
                            qvx::TextField(suppliers_.get(), k::ArtLiefArtNr) == number
                        ? suppliers_.get()
                        : nullptr;
        return true;
    }
    tagWUXRECORD* article() { return articles_.get(); }
    // False once the user has cancelled the progress window.
    bool advance(long done) { return DlgCompUpdate(progress_, done) != 0; }
    bool end(bool ok)
    {
        if (progress_) DlgCompClose(progress_);
        progress_ = nullptr;
        // Cleared before the commit or rollback, so that the destructor does not roll back a
        // second time.
        open_ = false;
        // A commit that fails is rolled back just like a run that went wrong, and both return
        // false.
        if (ok && dbEndTrans(w_)) return true;
        dbAbortTrans(w_);
        return false;
    }

private:
    HWND w_;
    qvx::RecordPtr articles_, quantities_, suppliers_;
    HDLGCOMP progress_ = nullptr;
    bool open_ = false;
};

}  // namespace

// Runs the changes over the given articles. The count stays 0 unless the transaction was
// committed, so a declined or failed run reports no changed article.
RunResult RunArticleQuickChange(const QuickChangeRun& run, const std::vector<std::string>& articles, LONG* count)
{
    *count = 0;
    if (articles.empty()) return RunResult::Done;
    // The question comes only above the limit: 5000 articles run at once, 5001 ask first. It is
    // asked before the transaction starts, so no transaction waits for the user's answer.
    if (long(articles.size()) > kManyArticles &&
        DLLMsgBox(Instance(), ktutils::kYesNoBox, run.mainWindow, a::sMehrAlsDatensaetze, int(kManyArticles)) != IDYES)
        return RunResult::Declined;
    // Read once for the whole run, so that all its articles are changed by the same thresholds.
    const std::optional<ThresholdRules> thresholds = LoadThresholdRules(run.mainWindow);
    ChangeRunState state(run.mainWindow);
    if (!state.begin(long(articles.size()))) return state.end(false), RunResult::Failed;
    bool ok = true;
    LONG done = 0;
    for (const std::string& number : articles) {
        tagWUXRECORD* quantities = nullptr;
        tagWUXRECORD* supplier = nullptr;
        // A number that is not found fails the run like a change that could not be written. If the
        // fifth of ten articles fails, the four before it are rolled back too.
        if (!state.find(number, &quantities, &supplier) ||
            !ApplyArticleChanges(run, thresholds, state.article(), quantities, supplier)) {
            ok = false;
            break;
        }
        ++done;
        if (!state.advance(done)) break;  // cancelled: what is changed so far stays
    }
    // A cancelled run arrives here with ok still true and is committed: stopped after the fourth
    // article, it returns Done with a count of 4.
    if (!state.end(ok)) return RunResult::Failed;
    *count = done;
    return RunResult::Done;
}

}  // namespace ktabf
