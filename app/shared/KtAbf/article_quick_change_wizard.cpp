// The quick-change wizard on screen: twelve pages (selection, groups,
// prices and discounts, working times, base data, options, accounting,
// quantities, metal rates, other fields, thresholds, summary), the
// extended threshold dialog and the rule editor. The pages collect the
// selection and fill the change table group by group; the run itself is
// RunArticleQuickChange.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "KtAbf/article_browse.h"
#include "KtAbf/article_deletion.h"
#include "KtAbf/article_quick_change.h"
#include "KtAbf/article_record.h"
#include "KtAbf/module_instance.h"
#include "KtMain1/calculate.h"
#include "KtMain1/formulas.h"
#include "KtMain1/order_combos.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/list_support.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace ktabf::wizard {
namespace {

// The right asked for in ArtSAWizWizard before anything is built. A user who lacks it gets a
// message and no wizard.
constexpr int kMasterDataModule = 0;
constexpr DWORD kMasterDataRight = 8;
constexpr LONG kNone = 32767;  // the placeholder entry of a list
constexpr UINT kWarning = 560;

// The enumerators are the page indexes used for GetPage, SelectPage and the field calls, so they
// must follow the order in which build() adds the pages. Select, group and summary pages belong to
// no group. With the first two at the front and the summary last, a search for the next or
// previous shown page finds an end in both directions.
enum Page {
    kSelectPage, kGroupPage, kPricePage, kTimePage, kBasePage, kOptionPage, kAccountingPage, kQuantityPage,
    kMetalPage, kOtherPage, kThresholdPage, kSummaryPage
};
// Indexed by Page. The numbers in the template names don't follow the page order: index 3, the
// working times, uses ArtSchAenderWiz10, and index 11, the summary, uses ArtSchAenderWiz9. A new
// page needs its name at the same position as its enumerator.
constexpr const char* kPageNames[] = {"ArtSchAenderWiz1", "ArtSchAenderWiz2", "ArtSchAenderWiz3", "ArtSchAenderWiz10",
                                      "ArtSchAenderWiz4", "ArtSchAenderWiz11", "ArtSchAenderWiz5", "ArtSchAenderWiz6",
                                      "ArtSchAenderWiz7", "ArtSchAenderWiz8", "ArtSchAenderWiz12", "ArtSchAenderWiz9"};

// The groups of page 1 in their order, their boxes and summary headings.
enum Group { kPricing, kBase, kAccounting, kStock, kMetals, kOther, kThresholds, kGroups };
// Indexed by Group like kHeadings, groups_ and summaries_. A new group has to be entered at the
// same position in both tables and in groupOfPage, before kGroups, which serves as the count.
constexpr WORD kGroupBoxes[] = {a::itASPreisfindung, a::itASBasis,     a::itASBuchhaltung, a::itASLager,
                                a::itASMetalle,      a::itASSonstiges, a::itASSchwellen};
constexpr const char* kHeadings[] = {"Preisfindung:\r\n",   "Basisinformationen:\r\n",   "Buchhaltung:\r\n",
                                     "Bestandsmengen:\r\n", "NE-Basiskurse:\r\n",       "Sonstige Änderungen:\r\n",
                                     "Schwellenpreise:\r\n"};

// The group whose pages are these; -1 for the pages always shown.
int groupOfPage(int page)
{
    // Pricing and base data span two pages each, which are shown or skipped together. The second
    // page of such a pair is the one where complete() evaluates the whole group.
    switch (page) {
    case kPricePage:
    case kTimePage: return kPricing;
    case kBasePage:
    case kOptionPage: return kBase;
    case kAccountingPage: return kAccounting;
    case kQuantityPage: return kStock;
    case kMetalPage: return kMetals;
    case kOtherPage: return kOther;
    case kThresholdPage: return kThresholds;
    default: return -1;
    }
}

// How the value of a line changes, by its radio buttons.
enum class Way { Formula, Set, Absolute, Percent };
// The unit of a line's summary: money, percent, minutes or plain quantity.
enum class Unit { Money, Percent, Minutes, Plain };

// A line with a kind choice: its page, check box (0: none), list, radios,
// amount and formula fields, rule and unit.
struct KindLine {
    // A control id of 0 means the line has no such control, and code that walks the lines must
    // test for it before use. The rule is an index into the calculation rules and is -1 for a line
    // without a formula.
    int page;
    WORD box, list, formulaRadio, setRadio, absoluteRadio, percentRadio, amount, formula;
    int rule;
    Unit unit;
};
// Prices offer all four ways of changing and share rule 0 between the three sales prices and the
// average purchase price. Editing the formula for one of them therefore edits it for the others as
// well.
constexpr KindLine kPrices{kPricePage,         a::itASPreise,        a::itASPreisWahl,    a::itASPreisFormelArt,
                           a::itASPreisSetzen, a::itASPreisAbsolut, a::itASPreisProzent, a::itASPreisBetrag,
                           a::itASPreisFormel, 0,                    Unit::Money};
// There is no percent radio here. The absolute way adds to the discount itself, and only the
// summary text carries the percent unit: an entry of 5 becomes an Add of 5, not a scaling by 5
// percent.
constexpr KindLine kDiscounts{kPricePage,          a::itASRabatte,        a::itASRabattWahl, a::itASRabattFormelArt,
                              a::itASRabattSetzen, a::itASRabattAbsolut, 0,                 a::itASRabattBetrag,
                              a::itASRabattFormel, 1,                     Unit::Percent};
constexpr KindLine kTimes{kTimePage,         a::itASZeiten,      a::itASZeitWahl,    a::itASZeitFormelArt,
                          a::itASZeitSetzen, a::itASZeitAbsolut, a::itASZeitProzent, a::itASZeitBetrag,
                          a::itASZeitFormel, 2,                  Unit::Minutes};
// Box 0 means the line has no check box and is on whenever its page is shown. The group box on the
// group page is the only switch for it.
constexpr KindLine kQuantities{kQuantityPage,        0,                      a::itASMengeWahl,    a::itASMengeFormelArt,
                               a::itASMengeSetzen,  a::itASMengeAbsolut,    a::itASMengeProzent, a::itASMengeBetrag,
                               a::itASMengeFormel,  3,                      Unit::Plain};
// Without a list there is no chosen text to name the line, so kindEntry and editRule recognise it
// by rule 4 and supply the name themselves.
constexpr KindLine kValuation{kOtherPage,           a::itASBewert,        0, a::itASBewertFormelArt,
                              a::itASBewertSetzen, a::itASBewertAbsolut, 0, a::itASBewertBetrag,
                              a::itASBewertFormel, 4,                    Unit::Percent};
// Rule -1 must never be used as an index. The missing formula radio and formula field guard
// against that: way() can't return Formula for this line, and both the lookup and the filling of
// formula fields skip it.
constexpr KindLine kWaste{kOtherPage, a::itASVerschnitt, 0, 0, a::itASVerschnittSetzen, a::itASVerschnittAbsolut, 0,
                          a::itASVerschnittBetrag, 0, -1, Unit::Percent};
// Holds pointers rather than copies because showLines finds the price line by comparing addresses.
// A copied entry would lose the special handling of the bill of materials box.
constexpr const KindLine* kKindLines[] = {&kPrices, &kDiscounts, &kTimes, &kQuantities, &kValuation, &kWaste};

// The simple lines: a check box and the control it enables.
struct SimpleLine {
    // These lines need no more than an enabled input while their box is ticked. Their values are
    // read by the check function of their group, so a new line needs an entry in the table and a
    // branch there.
    int page;
    WORD box, input;
};
constexpr SimpleLine kSimpleLines[] = {
    {kPricePage, a::itASStaffel, a::itASStaffelWahl},   {kBasePage, a::itASAltNr, a::itASAltNrWahl},
    {kBasePage, a::itASGruppe, a::itASGruppeWahl},      {kBasePage, a::itASSuch, a::itASSuchWert},
    {kBasePage, a::itASMatchcode, a::itASMatchcodeWert}, {kBasePage, a::itASME, a::itASMEWahl},
    {kBasePage, a::itASAltME, a::itASAltMEWahl},        {kBasePage, a::itASFaktor, a::itASFaktorWert},
    {kBasePage, a::itASPE, a::itASPEWahl},              {kAccountingPage, a::itASErloes, a::itASErloesWahl},
    {kAccountingPage, a::itASUst, a::itASUstWahl},      {kMetalPage, a::itASNE1, a::itASNE1Wert},
    {kMetalPage, a::itASNE2, a::itASNE2Wert},           {kMetalPage, a::itASNE3, a::itASNE3Wert},
    {kMetalPage, a::itASNE4, a::itASNE4Wert},           {kOtherPage, a::itASNKS, a::itASNKSWert},
    {kOtherPage, a::itASProvision, a::itASProvisionWahl}};

// The four option boxes in the order of the option states, their texts
// for off, on and unchanged.
struct OptionBox {
    WORD box;
    UINT off, on, unchanged;
};
// The position in this table is the index into OptionStates, and checkBase pairs it with its own
// list of four names. Reordering one without the others would write a state to the wrong option or
// name it wrongly in the summary.
constexpr OptionBox kOptionBoxes[] = {
    {a::itASOptLager, a::sOptLagerAus, a::sOptLagerEin, a::sOptLagerNicht},
    {a::itASOptRabatt, a::sOptRabattAus, a::sOptRabattEin, a::sOptRabattNicht},
    {a::itASOptProvision, a::sOptProvisionAus, a::sOptProvisionEin, a::sOptProvisionNicht},
    {a::itASOptFavorit, a::sOptFavoritAus, a::sOptFavoritEin, a::sOptFavoritNicht}};

ChangeEntry entry(ChangeKind kind, const Currency& amount = Currency())
{
    // Starts from a default entry, so fields the kind doesn't use keep their neutral values, such
    // as the four unchanged option states.
    ChangeEntry e;
    e.changed = true;
    e.kind = kind;
    e.amount = amount;
    return e;
}

std::string format(UINT id, const std::string& x, const std::string& y = {})
{
    // The resource text is the format string and may hold at most two %s placeholders; a text with
    // one ignores the second argument. A result longer than 511 characters is cut to fit the
    // buffer.
    char line[512];
    std::snprintf(line, sizeof line, Text(id).c_str(), x.c_str(), y.c_str());
    return line;
}

// An amount typed with a decimal comma or point; nullopt when empty or no
// amount.
std::optional<Currency> typedAmount(const std::string& text)
{
    // The empty text is tested separately so that a blank field counts as missing and not as zero.
    // The check functions turn nullopt into an incomplete line, which keeps Next disabled.
    tagCY value{};
    if (text.empty() || !atocurr(text.c_str(), &value, 1)) return std::nullopt;
    return Currency(value);
}

// ------------------------------------------------- extended thresholds

// The table shows one rule per row in the record of its rows; its four
// columns in the order of ThresholdRule.
constexpr int kThresholdRow = 5039;
// OnInitDialog and OnOk both walk this list beside a list of the four rule members, so the columns
// and both member lists must stay in the same order.
constexpr WORD kThresholdColumns[] = {a::SchwellePreisBis, a::SchwelleRundungAb, a::SchwelleRundung,
                                      a::SchwelleAbzug};

class ThresholdDialog : public CDlg {
public:
    // The dialog edits a copy of the rules. A single record serves as the buffer for every row,
    // both when the table is filled and when it is read back.
    ThresholdDialog(HWND mainWindow, const ThresholdRules& rules)
        : row_(CreateRecord(mainWindow, Instance(), kThresholdRow)), rules_(rules)
    {
    }
    // Gives the rules passed in until OnOk has accepted the table, so callers should take them
    // only after the dialog ended with IDOK.
    const ThresholdRules& rules() const { return rules_; }
    int OnInitDialog() override
    {
        // Without the row record the table stays empty. OnOk then refuses as well, so an empty
        // table can't replace the stored rules.
        if (!row_) return 0;
        for (const ThresholdRule& rule : rules_) {
            // The record is reused for each row, so it is emptied first and nothing of the
            // previous rule can carry over.
            ClearRecord(row_.get());
            const Currency values[] = {rule.upTo, rule.roundFrom, rule.roundTo, rule.deduction};
            for (int c = 0; c < 4; ++c) qvx::SetMoneyField(row_.get(), kThresholdColumns[c], values[c]);
            DlgTableAddRecord(GetSafeHwnd(), a::itASSchwellenTabelle, row_.get(), -1);
        }
        return 0;
    }
    int OnOk() override
    {
        HWND d = GetSafeHwnd();
        if (!row_) return 1;
        // Collects the rows in a local table first. If a row can't be read or the check finds an
        // error, rules_ still holds its former state.
        ThresholdRules entered{};
        for (int r = 0; r < int(entered.size()); ++r) {
            if (DlgTableGetRecord(d, a::itASSchwellenTabelle, row_.get(), r) < 0) return 1;
            ThresholdRule& rule = entered[size_t(r)];
            Currency* values[] = {&rule.upTo, &rule.roundFrom, &rule.roundTo, &rule.deduction};
            for (int c = 0; c < 4; ++c) *values[c] = qvx::MoneyField(row_.get(), kThresholdColumns[c]);
        }
        // The check covers the table as a whole and reports the first row to correct. Its rounding
        // flag picks both the message and the column that gets the focus: the rounding value, or
        // else the upper price limit. Returning 1 leaves the dialog open for the correction.
        if (const auto error = CheckThresholdRules(entered)) {
            DLLMsgBox(Instance(), kWarning, d, error->rounding ? a::sRundungNull : a::sPreisNichtGroesser);
            DlgTableItemSetFocus(d, a::itASSchwellenTabelle, error->row,
                                 error->rounding ? a::SchwelleRundung : a::SchwellePreisBis);
            return 1;
        }
        rules_ = entered;
        return 0;
    }

private:
    qvx::RecordPtr row_;
    ThresholdRules rules_;
};

// ------------------------------------------------------------ rule editor

class RuleEditor : public CDlg {
public:
    // Works on its own copy of the rule. editRule takes the copy back only after IDOK, so a
    // cancelled edit leaves the rule of the run as it was. The operands come as "#NN", a tab and a
    // label, and their position in the vector is their list index.
    RuleEditor(HWND mainWindow, CalcRule rule, std::string field, std::vector<std::string> operands)
        : mainWindow_(mainWindow), rule_(std::move(rule)), field_(std::move(field)), operands_(std::move(operands))
    {
    }
    const CalcRule& rule() const { return rule_; }
    int OnInitDialog() override
    {
        HWND d = GetSafeHwnd();
        DlgSetItemValue(d, a::itASVorschriftTitel, QVT_TEXT, (Text(a::sVorschriftFuer) + field_).c_str());
        DlgSetItemValue(d, a::itASVorschrift, QVT_TEXT, rule_.formula.c_str());
        for (std::size_t i = 0; i < operands_.size(); ++i) DlgListAddString(d, a::itASFelder, operands_[i].c_str(), LONG(i));
        // The list positions are the stored values: 0 leaves the field, 1 takes the fixed value, 2
        // asks the user. The same holds for the rounding list below, with 0 for 0.01 up to 6 for
        // 100.00. Inserting an entry anywhere but at the end would change the meaning of stored
        // rules.
        for (const char* c : {"Feld nicht ändern", "Wert festlegen", "Wert erfragen"})
            DlgListAddString(d, a::itASKontrolle, c, DlgListGetSize(d, a::itASKontrolle));
        for (const char* c : {"0.01", "0.05", "0.10", "0.50", "1.00", "10.00", "100.00"})
            DlgListAddString(d, a::itASRundung, c, DlgListGetSize(d, a::itASRundung));
        // The selections can be set only after both lists are filled, as they are plain positions
        // in them.
        DlgListSetCurIndex(d, a::itASKontrolle, int(rule_.control));
        DlgListSetCurIndex(d, a::itASRundung, int(rule_.rounding));
        DlgSetItemValue(d, a::itASFesterWert, QVT_TEXT, rule_.fixed.ToStr(2, 0).c_str());
        DlgItemEnable(d, a::itASFesterWert, rule_.control == 1);
        return 0;
    }
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        HWND d = GetSafeHwnd();
        const WORD item = p->nItemID;
        if (item == a::itASKontrolle) {
            const bool fixed = DlgListGetCurIndex(d, a::itASKontrolle) == 1;
            // Leaving the fixed value choice resets the amount to zero. OnOk reads the field
            // whatever the choice is, so a leftover amount would otherwise be stored with a rule
            // that doesn't use it.
            if (!fixed) DlgSetItemValue(d, a::itASFesterWert, QVT_TEXT, Currency().ToStr(2, 0).c_str());
            DlgItemEnable(d, a::itASFesterWert, fixed);
            return 0;
        }
        if (item == a::itASFormelTesten) {
            FormelTest(mainWindow_, d, a::itASVorschrift, 0, FALSE, nullptr);
            return 1;
        }
        // Treats the nine operator buttons as one range and passes the first id as the base, so
        // their ids must stay consecutive.
        if (item >= a::itASOp0 && item <= a::itASOp8) {
            SetFuncInFormelEdit(d, a::itASVorschrift, item, a::itASOp0);
            return 1;
        }
        return 0;
    }
    int OnDblClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != a::itASFelder) return 0;
        HWND d = GetSafeHwnd();
        const std::string formula = ktutils::ItemText(d, a::itASVorschrift);
        // An operand code is three characters long. With "#01+#02" the length is 7 and position 4
        // holds the '#', so a further double click is refused. With "(#01)" the length is 5, the
        // last character is ')' and position 1 holds the '#', which is refused too. After "#01+"
        // neither test matches and the next code is appended.
        const std::size_t n = formula.size();
        // An operand code right at the end (also before a closing bracket)
        // takes no second one.
        if ((n >= 3 && formula[n - 3] == '#') || (n >= 4 && formula[n - 1] == ')' && formula[n - 4] == '#')) return 1;
        const int index = DlgListGetCurIndex(d, a::itASFelder);
        if (index < 0) return 1;
        // Takes the "#NN" in front of the tab. The fixed length of 3 relies on the two-digit
        // format used when fillPages builds the operands.
        const std::string code = operands_[size_t(index)].substr(0, 3);
        DlgSetItemValue(d, a::itASVorschrift, QVT_TEXT, (formula + code).c_str());
        DlgItemSetFocus(d, a::itASVorschrift);
        rule_.operand = index;
        return 0;
    }
    int OnOk() override
    {
        HWND d = GetSafeHwnd();
        const std::string formula = ktutils::ItemText(d, a::itASVorschrift);
        LONG position = 0;
        if (formula.empty()) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, d, a::sFormelFehlt);
            DlgItemSetFocus(d, a::itASVorschrift);
            return 1;
        }
        // A formula that fails the syntax check never gets into the rule. The focus goes back to
        // the formula and the dialog stays open.
        if (!MakeMathCheck(formula.c_str(), &position, TRUE)) {
            DlgItemSetFocus(d, a::itASVorschrift);
            return 1;
        }
        rule_.formula = formula;
        rule_.control = DlgListGetCurIndex(d, a::itASKontrolle);
        rule_.rounding = DlgListGetCurIndex(d, a::itASRundung);
        // An empty or unreadable amount becomes zero here instead of holding the dialog open,
        // unlike the amounts on the wizard pages.
        rule_.fixed = typedAmount(ktutils::ItemText(d, a::itASFesterWert)).value_or(Currency());
        return 0;
    }

private:
    HWND mainWindow_;
    CalcRule rule_;
    std::string field_;
    std::vector<std::string> operands_;
};

// ------------------------------------------------------------ value prompt

// One article shown read-only with the one field open whose rule result was
// refused: the average purchase price, the valuation rate, a minimum,
// reorder or maximum quantity, or one element of the sales prices, the
// discounts or the working times. Any other field opens nothing, so its
// value stays. Discounts and working times share their place: the
// discounts show while a discount is asked, else the working times.
class ValuePrompt : public CDlg {
public:
    // Keeps plain pointers to the caller's records and writes into them in OnOk. Both records must
    // outlive the dialog, and neither may be null; ArtAenderPromptDlg tests that before it creates
    // the prompt.
    ValuePrompt(HWND mainWindow, tagWUXRECORD* article, tagWUXRECORD* quantities, WORD field, int element)
        : mainWindow_(mainWindow), article_(article), quantities_(quantities), field_(field), element_(element)
    {
    }
    int OnInitDialog() override
    {
        HWND d = GetSafeHwnd();
        // The article's number of decimals is limited to 0 to 4 before it formats the quantities,
        // so an odd value in the record can't reach ToStr. All other values are shown with two
        // decimals.
        const int decimals = std::clamp(int(qvx::LongField(article_, k::ArtNKS)), 0, 4);
        auto show = [&](WORD item, const std::string& t) { DlgSetItemValue(d, item, QVT_TEXT, t.c_str()); };
        show(a::itAPArtNr, qvx::TextField(article_, k::ArtNr));
        show(a::itAPName1, qvx::TextField(article_, k::ArtName1));
        show(a::itAPName2, qvx::TextField(article_, k::ArtName2));
        tagWUXRECORD* constants = nullptr;
        // The price group names are only labels here. When the constants can't be read, the titles
        // stay as the dialog template has them and the value can still be entered.
        if (KtGetFKAbf(mainWindow_, &constants, FALSE) && constants) {
            const WORD titles[] = {a::itAPPreisTitel1, a::itAPPreisTitel2, a::itAPPreisTitel3};
            const WORD groups[] = {k::FKAbfPreisGrp1, k::FKAbfPreisGrp2, k::FKAbfPreisGrp3};
            for (int i = 0; i < 3; ++i) show(titles[i], qvx::TextField(constants, groups[i]));
        }
        const bool discounts = field_ == k::ArtVkRabatt;
        for (WORD item : {a::itAPRabattTitel, a::itAPRabatt1, a::itAPRabatt2, a::itAPRabatt3})
            DlgItemShow(d, item, discounts);
        for (WORD item : {a::itAPZeitTitel, a::itAPZeit1, a::itAPZeit2, a::itAPZeit3}) DlgItemShow(d, item, !discounts);
        for (const Cell& c : cells()) {
            show(c.item, read(c).ToStr(c.quantity ? decimals : 2, 0));
            // Field and element must both match, so at most one cell is open. For the discounts
            // with element 1 only the second discount is enabled. A vector field asked with
            // element -1 matches no cell, because its cells carry 0 to 2.
            const bool asked = c.field == field_ && c.element == element_;
            DlgItemEnable(d, c.item, asked);
            if (asked) DlgItemSetFocus(d, c.item);
        }
        return 0;
    }
    int OnOk() override
    {
        for (const Cell& c : cells())
            if (c.field == field_ && c.element == element_) {
                const std::optional<Currency> value = typedAmount(ktutils::ItemText(GetSafeHwnd(), c.item));
                // An empty or unreadable entry keeps the dialog open. The only other way out is to
                // cancel, which the caller takes as no value entered.
                if (!value) return 1;
                // Quantities live in their own record, the other fields in the article. The write
                // must pick the record by the same flag as read(), or the value would land in a
                // record that doesn't have the field.
                tagWUXRECORD* r = c.quantity ? quantities_ : article_;
                if (c.element < 0)
                    qvx::SetMoneyField(r, c.field, *value);
                else
                    SetVectorFieldValue(r, c.field, c.element, &value->Cy());
            }
        return 0;
    }

private:
    // Ties a dialog control to the place of its value. The quantity flag selects both the record
    // and the number of decimals shown.
    struct Cell {
        WORD item, field;
        int element;  // of a vector field; -1 for a plain one
        bool quantity;
    };
    Currency read(const Cell& c) const
    {
        if (c.element >= 0) return MoneyElement(article_, c.field, c.element);
        return qvx::MoneyField(c.quantity ? quantities_ : article_, c.field);
    }
    // The one list behind both showing and storing, so a field can be asked for only if it has a
    // cell here. The actual, reserved, ordered and available stock are listed for display beside
    // the three stock limits.
    static std::vector<Cell> cells()
    {
        return {{a::itAPEkQuer, k::ArtEkQuer, -1, false},     {a::itAPBewertSatz, k::ArtBewertSatz, -1, false},
                {a::itAPMinimal, k::ArtMinBestand, -1, true}, {a::itAPMelden, k::ArtMeldeBestand, -1, true},
                {a::itAPBestand, k::ArtBestand, -1, true},    {a::itAPDisponiert, k::ArtReserviert, -1, true},
                {a::itAPBestellt, k::ArtBestellt, -1, true},  {a::itAPVerfuegbar, k::ArtVerfuegbar, -1, true},
                {a::itAPMaximal, k::ArtMaxBestand, -1, true}, {a::itAPVk1, k::ArtVkPreis, 0, false},
                {a::itAPVk2, k::ArtVkPreis, 1, false},        {a::itAPVk3, k::ArtVkPreis, 2, false},
                {a::itAPRabatt1, k::ArtVkRabatt, 0, false},   {a::itAPRabatt2, k::ArtVkRabatt, 1, false},
                {a::itAPRabatt3, k::ArtVkRabatt, 2, false},   {a::itAPZeit1, k::ArtZeit, 0, false},
                {a::itAPZeit2, k::ArtZeit, 1, false},         {a::itAPZeit3, k::ArtZeit, 2, false}};
    }
    HWND mainWindow_;
    tagWUXRECORD* article_;
    tagWUXRECORD* quantities_;
    WORD field_;
    int element_;
};

// ------------------------------------------------------------------ wizard

class ArticleQuickChangeWizard : public CMultiDlg {
public:
    explicit ArticleQuickChangeWizard(HWND mainWindow) : mainWindow_(mainWindow)
    {
        run_.mainWindow = mainWindow;
        // The lambda captures the window handle alone and not the wizard, so copies of the run
        // stay usable on their own. Any end code but IDOK counts as no answer, including the 0 for
        // a missing record or a dialog that couldn't be opened.
        run_.ask = [mainWindow](tagWUXRECORD* article, tagWUXRECORD* quantities, WORD field, int element) {
            return ArtAenderPromptDlg(mainWindow, article, quantities, field, element) == IDOK;
        };
    }
    // The temporary table of the picked articles has its own closing call, so it must be closed
    // here before the record pointer is destroyed.
    ~ArticleQuickChangeWizard() override { closePicked(); }

    // The pages must all exist before fillPages runs, because it writes into controls of nearly
    // every page. Any failure makes the wizard unusable, and ArtSAWizWizard then returns 0 without
    // running it.
    bool build()
    {
        if (!Open(mainWindow_, Instance(), Text(a::sSchnellaenderung).c_str(), DLGMULTI_WIZARD, nullptr, nullptr,
                  nullptr))
            return false;
        for (const char* name : kPageNames)
            if (!AddPage(Instance(), name)) return false;
        return fillPages();
    }

    int OnSelPage(tagDLGEVENTPARAMS* p) override
    {
        const int now = p->nPage;
        const int group = groupOfPage(now);
        // Skips the pages of groups that aren't ticked, one page at a time in the direction of
        // travel. Coming from page 1 with only accounting ticked, pages 2 to 5 are passed over and
        // page 6 is shown. Coming back from page 6, the previous page is higher, so the steps go
        // down to page 1.
        if (group >= 0 && !groups_[size_t(group)]) {
            SelectPage(now < p->nPrevPage ? now - 1 : now + 1);
            return 1;
        }
        // The summary is built anew on each visit, since the user may have gone back and changed
        // something. It relies on the texts the check functions left when the earlier pages were
        // evaluated.
        if (now == kSummaryPage) {
            summaryReached_ = true;
            SetItemValue(a::itASZusammenfassung, QVT_TEXT, summary().c_str(), kSummaryPage);
        }
        updateButtons(now);
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        const WORD item = p->nItemID;
        const int page = GetCurrentPage();
        switch (item) {
        case a::itASBereich: chooseRangeMode(); break;
        case a::itASManuell: chooseManualMode(); break;
        case a::itASBereichAuswahl: chooseRange(); break;
        case a::itASManuellAuswahl: choosePicked(); break;
        case a::itASErweitert: editThresholds(); break;
        default:
            // Any other click may have changed a box, radio or list, so the enabled state of all
            // lines is worked out again. For an option box its caption has to follow the new state
            // too.
            for (const OptionBox& o : kOptionBoxes)
                if (o.box == item) showOption(o);
            showLines();
            break;
        }
        // This is more than a button update: complete() evaluates the page again and rewrites the
        // slots of its group. It runs after the click was handled, so that a changed rule,
        // threshold choice or selection is already taken into account.
        updateButtons(page);
        return 0;
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        // A typed supplier number is checked when the field is left. For the other fields, leaving
        // them just evaluates the page again, which is how typed amounts get into the change
        // table.
        if (p->nItemID == a::itASLieferant) takeSupplier();
        updateButtons(GetCurrentPage());
        return 0;
    }

    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        const WORD item = p->nItemID;
        if (item == a::itASLieferant) {
            lookupSupplier();
        } else if (item == a::itASSuchWert) {
            // Works on a copy, so a lookup that ends without a choice leaves the search key chosen
            // earlier in place.
            std::optional<tagTREEVAL> code = searchKey_;
            if (ChooseSearchCode(mainWindow_, GetPage(kBasePage), a::itASSuchWert, code)) searchKey_ = code;
        } else {
            for (const KindLine* line : kKindLines)
                if (line->formula == item && line->formula) editRule(*line);
        }
        updateButtons(GetCurrentPage());
        return 1;
    }

    int OnOk() override
    {
        // Blocks a run until the summary has been shown once, independently of whether the button
        // is enabled.
        if (!summaryReached_) return 1;
        if (DLLMsgBox(Instance(), ktutils::kYesNoBox, GetSafeHwnd(), a::sAenderungenDurchfuehren) != IDYES) return 0;
        // The edited rules are stored before the run, so they are offered again next time even
        // when the run is declined or rolled back.
        StoreCalcRules(mainWindow_, run_.rules);
        // The selection is resolved now and not taken from the summary, so the run works on the
        // articles as they stand at this moment. If they can't be read, the run counts as failed
        // without having started.
        const std::optional<std::vector<std::string>> articles = SelectedArticles(mainWindow_, selection());
        LONG count = 0;
        const RunResult result =
            articles ? RunArticleQuickChange(run_, *articles, &count) : RunResult::Failed;
        if (result == RunResult::Declined) return 1;
        if (result == RunResult::Failed) {
            // A missing hand-picked article rolls back without a word; a
            // failed change of a selected one is told.
            if (!selection().manual || selection().picked.empty())
                DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), a::sSchnellaenderungFehler);
            return 1;
        }
        if (count > 1)
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), a::sDatensaetzeGeaendert, long(count));
        else if (count == 1)
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), a::sEinDatensatzGeaendert);
        else
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), a::sKeineDatensaetzeGeaendert);
        return 0;
    }

private:
    // ------------------------------------------------------ helpers
    HWND page(int p) { return GetPage(p); }
    // Only state 1 counts as ticked. The three-state option boxes have to be read with state()
    // instead, where 2 means unchanged.
    bool checked(int p, WORD item)
    {
        LONG on = 0;
        GetItemValue(item, QVT_LONG, &on, p);
        return on == 1;
    }
    LONG state(int p, WORD item)
    {
        LONG on = 0;
        GetItemValue(item, QVT_LONG, &on, p);
        return on;
    }
    void setState(int p, WORD item, LONG value) { SetItemValue(item, QVT_LONG, &value, p); }
    std::string text(int p, WORD item) { return ktutils::ItemText(page(p), item); }
    void setText(int p, WORD item, const std::string& t) { SetItemValue(item, QVT_TEXT, t.c_str(), p); }
    LONG key(int p, WORD item) { return ktutils::SelectedData(page(p), item, kNone); }
    std::string chosenText(int p, WORD item)
    {
        char buffer[256] = "";
        const int index = DlgListGetCurIndex(page(p), item);
        if (index >= 0) DlgListGetString(page(p), item, index, buffer, sizeof buffer);
        return buffer;
    }
    void add(int p, WORD item, const std::string& t, LONG data) { DlgListAddString(page(p), item, t.c_str(), data); }
    // Selects by the entry's key and falls back to the first entry when the key isn't in the list,
    // so a filled list always ends up with a selection.
    void choose(int p, WORD item, LONG data)
    {
        const int index = DlgListFindIndex(page(p), item, data);
        DlgListSetCurIndex(page(p), item, index < 0 ? 0 : index);
    }
    void enable(int p, WORD item, bool on) { DlgItemEnable(page(p), item, on ? TRUE : FALSE); }

    // ------------------------------------------------------ filling
    bool fillPages()
    {
        // The rules come first because the formula fields are filled from them at the end. The
        // order after that is lists, then selections and radio states, then showLines, which reads
        // all of these to decide what is enabled. Returning false abandons the wizard.
        run_.rules = LoadCalcRules(mainWindow_);
        tagWUXRECORD* constants = nullptr;
        if (!KtGetFKAbf(mainWindow_, &constants, FALSE) || !constants) return false;
        metals_ = qvx::LongField(constants, k::FKAbfMitNeMetall) != 0;
        for (WORD f : {k::FKAbfNEMaterial1, k::FKAbfNEMaterial2, k::FKAbfNEMaterial3, k::FKAbfNEMaterial4})
            metalNames_.push_back(qvx::TextField(constants, f));
        const std::string groups[] = {qvx::TextField(constants, k::FKAbfPreisGrp1),
                                      qvx::TextField(constants, k::FKAbfPreisGrp2),
                                      qvx::TextField(constants, k::FKAbfPreisGrp3)};
        const std::string times[] = {qvx::TextField(constants, k::FKAbfZeitGrp1),
                                     qvx::TextField(constants, k::FKAbfZeitGrp2),
                                     qvx::TextField(constants, k::FKAbfZeitGrp3)};
        // The operands of the rules, "#NN\tlabel".
        const std::string labels[] = {groups[0], groups[1], groups[2], "mittl. EK", "Minimal(num)",
                                      "Melden bei(num)", "maximal(num)", times[0], times[1], times[2],
                                      Text(a::sLieferantenpreisNetto), Text(a::sLieferantenpreisListe)};
        // Builds operands such as "#01", a tab and the first price group's name, up to "#12" for
        // the supplier's list price. The number is what a formula stores, so the order of the
        // labels is part of the format of stored rules. New operands can only go at the end.
        for (int i = 0; i < 12; ++i) {
            char code[8];
            std::snprintf(code, sizeof code, "#%02d", i + 1);
            operands_.push_back(std::string(code) + "\t" + labels[i]);
        }

        // Page 0.
        setState(kSelectPage, a::itASBereich, 1);
        setText(kSelectPage, a::itASBereichText, Text(a::sKeineEinschraenkung));
        setText(kSelectPage, a::itASLieferantText, Text(a::sAlleLieferanten));
        showSelection();
        // Page 1.
        DlgItemShow(page(kGroupPage), a::itASMetalle, metals_);
        setText(kGroupPage, a::itASPreisfindungText, Text(a::sGruppePreisfindung));
        setText(kGroupPage, a::itASBasisText, Text(a::sGruppeBasis));
        setText(kGroupPage, a::itASLagerText, Text(a::sGruppeLager));
        setText(kGroupPage, a::itASSonstigesText, Text(a::sGruppeSonstiges));
        setText(kGroupPage, a::itASBuchhaltungText, Text(a::sGruppeBuchhaltung));
        // Page 2: prices, discounts, discount tables, currency codes.
        add(kPricePage, a::itASPreisWahl, Text(a::sAlleVkPreise), 0);
        // The list keys identify the target: 0 for all sales prices, 4 to 6 for a single one and
        // 13 for the average purchase price. checkPricing translates them into slots, and
        // showLines tests for 13.
        for (int i = 0; i < 3; ++i) add(kPricePage, a::itASPreisWahl, groups[i], 4 + i);
        add(kPricePage, a::itASPreisWahl, "mittl. EK", 13);
        add(kPricePage, a::itASRabattWahl, Text(a::sAlleRabatte), 1);
        for (int i = 0; i < 3; ++i) add(kPricePage, a::itASRabattWahl, "Rabatt " + std::to_string(i + 1), 7 + i);
        if (!fillTiers()) return false;
        const WORD currencies[] = {a::itASWaehrung1, a::itASWaehrung2, a::itASWaehrung3};
        for (int i = 0; i < 3; ++i) {
            LONG index = 0;
            GetVectorFieldValue(constants, k::FKAbfCurrencyIdx, i, &index);
            setText(kPricePage, currencies[i], CurrencyCode(index));
        }
        int statistics = 0;
        KtGetAbfStatWaehrung(mainWindow_, &statistics);
        setText(kPricePage, a::itASWaehrungMek, CurrencyCode(statistics));
        // Page 3.
        add(kTimePage, a::itASZeitWahl, Text(a::sAlleArbeitszeiten), 2);
        for (int i = 0; i < 3; ++i) add(kTimePage, a::itASZeitWahl, times[i], 10 + i);
        // Page 4.
        add(kBasePage, a::itASAltNrWahl, Text(a::sQuelleArtikelnummer), kAltFromNumber);
        add(kBasePage, a::itASAltNrWahl, Text(a::sQuelleBestellnummer), kAltFromOrderNumber);
        if (!fillCodes(2, a::itASGruppeWahl) || !fillCodes(1, a::itASMEWahl) || !fillCodes(1, a::itASAltMEWahl))
            return false;
        for (int i = 0; i < 10; ++i) {
            // The list ends at the first price unit that can't be read or is zero. The key of an
            // entry is its index in the constants, and that index, not the amount shown, is what
            // goes into the change table.
            tagCY unit{};
            if (!ktmain1::PriceUnitValue(constants, i, unit) || unit.int64 == 0) break;
            add(kBasePage, a::itASPEWahl, Currency(unit).ToStr(0, 0), i);
        }
        // Keeps the list from being empty. The placeholder key makes checkBase ignore a ticked
        // price unit line instead of writing a meaningless index.
        if (DlgListGetSize(page(kBasePage), a::itASPEWahl) == 0)
            add(kBasePage, a::itASPEWahl, Text(a::sKeineVorhanden), kNone);
        // Page 5.
        FillComboSchlbez(mainWindow_, page(kOptionPage), a::itASLagerort, ktmain2::kLagerorte, FALSE,
                         Text(a::sKeineAenderung).c_str());
        // All options start as unchanged, so a run touches none of them unless the user clicks
        // one. The caption is set from the state each time, as the box itself shows only the
        // generic three states.
        for (const OptionBox& o : kOptionBoxes) {
            setState(kOptionPage, o.box, kOptionUnchanged);
            showOption(o);
        }
        // Pages 6 and 9: key descriptions with their placeholder.
        fillKeys(kAccountingPage, a::itASErloesWahl, ktmain2::kErloesGruppen);
        fillKeys(kAccountingPage, a::itASUstWahl, ktmain2::kSteuerArtikel);
        fillKeys(kOtherPage, a::itASProvisionWahl, ktmain2::kProvArtikel);
        // Page 7.
        add(kQuantityPage, a::itASMengeWahl, Text(a::sAlleBestandsmengen), 21);
        add(kQuantityPage, a::itASMengeWahl, Text(a::sMinimalbestand), 18);
        add(kQuantityPage, a::itASMengeWahl, Text(a::sMeldebestand), 19);
        add(kQuantityPage, a::itASMengeWahl, Text(a::sMaximalbestand), 20);
        // Page 8.
        if (metals_) {
            const WORD boxes[] = {a::itASNE1, a::itASNE2, a::itASNE3, a::itASNE4};
            for (int i = 0; i < 4; ++i)
                setText(kMetalPage, boxes[i], "NE-Notierung " + std::to_string(i + 1) + " " + metalNames_[size_t(i)]);
        }
        // Page 9.
        setText(kOtherPage, a::itASNKSWert, "0");
        // Page 10.
        add(kThresholdPage, a::itASSchwellenWahl, Text(a::sAlleVkPreise), 3);
        for (int i = 0; i < 3; ++i) add(kThresholdPage, a::itASSchwellenWahl, groups[i], 22 + i);

        for (auto [p, item, data] : {std::tuple{kPricePage, WORD(a::itASPreisWahl), LONG(0)},
                                     {kPricePage, WORD(a::itASRabattWahl), LONG(1)},
                                     {kTimePage, WORD(a::itASZeitWahl), LONG(2)},
                                     {kBasePage, WORD(a::itASAltNrWahl), kAltFromNumber},
                                     {kQuantityPage, WORD(a::itASMengeWahl), LONG(21)},
                                     {kThresholdPage, WORD(a::itASSchwellenWahl), LONG(3)},
                                     {kOptionPage, WORD(a::itASLagerort), kNone}})
            choose(p, item, data);
        for (WORD item : {a::itASStaffelWahl, a::itASGruppeWahl, a::itASMEWahl, a::itASAltMEWahl, a::itASPEWahl})
            DlgListSetCurIndex(page(item == a::itASStaffelWahl ? kPricePage : kBasePage), item, 0);
        for (auto [p, item] : {std::pair{kAccountingPage, WORD(a::itASErloesWahl)},
                               {kAccountingPage, WORD(a::itASUstWahl)}, {kOtherPage, WORD(a::itASProvisionWahl)}})
            DlgListSetCurIndex(page(p), item, 0);
        // The default kinds; the rules' formulas.
        setState(kPricePage, a::itASPreisProzent, 1);
        setState(kPricePage, a::itASRabattAbsolut, 1);
        setState(kTimePage, a::itASZeitProzent, 1);
        setState(kQuantityPage, a::itASMengeProzent, 1);
        setState(kOtherPage, a::itASBewertAbsolut, 1);
        setState(kOtherPage, a::itASVerschnittAbsolut, 1);
        for (const KindLine* line : kKindLines)
            if (line->formula) setText(line->page, line->formula, run_.rules[size_t(line->rule)].formula);
        showLines();
        return true;
    }

    // The article groups (type 2) or units (type 1) of the learned codes.
    bool fillCodes(LONG type, WORD item)
    {
        // Reads the whole table and keeps the entries of one type. The list data is just a running
        // position; checkBase stores the chosen text in the change table, not this number.
        qvx::RecordPtr codes(dbCreateOpenRecord(mainWindow_, nullptr, "*ABFMe", ktmain2::kOpenRead));
        if (!codes) return false;
        LONG position = 0;
        for (bool on = dbGetFirst(codes.get(), 0); on; on = dbGetNext(codes.get(), 0))
            if (qvx::LongField(codes.get(), k::ABFMeType) == type)
                add(kBasePage, item, qvx::TextField(codes.get(), k::ABFMeBezeichnung), position++);
        return true;
    }
    bool fillTiers()
    {
        qvx::RecordPtr tiers(dbCreateOpenRecord(mainWindow_, nullptr, "*PrsStaff", ktmain2::kOpenRead));
        if (!tiers) return false;
        for (bool on = dbGetFirst(tiers.get(), k::PrsStaffNr); on; on = dbGetNext(tiers.get(), k::PrsStaffNr))
            add(kPricePage, a::itASStaffelWahl, qvx::TextField(tiers.get(), k::PrsStaffBez),
                qvx::LongField(tiers.get(), k::PrsStaffNr));
        // With no discount table stored, the placeholder lets checkPricing tell that there is
        // nothing to choose, and the ticked line makes no entry.
        if (DlgListGetSize(page(kPricePage), a::itASStaffelWahl) == 0)
            add(kPricePage, a::itASStaffelWahl, Text(a::sKeineVorhanden), kNone);
        return true;
    }
    void fillKeys(int p, WORD item, LONG kind) { FillComboSchlbezLeer(mainWindow_, page(p), item, kind); }

    // ------------------------------------------------------ page 0
    void showSelection()
    {
        const bool manual = selection_.manual;
        enable(kSelectPage, a::itASBereichAuswahl, !manual);
        enable(kSelectPage, a::itASManuellAuswahl, manual);
        DlgItemShow(page(kSelectPage), a::itASBereichText, !manual);
        DlgItemShow(page(kSelectPage), a::itASManuellText, manual);
    }
    void chooseRangeMode()
    {
        selection_.manual = false;
        showSelection();
    }
    void chooseManualMode()
    {
        selection_.allArticles = !picked_;
        selection_.manual = true;
        showSelection();
    }
    void chooseRange()
    {
        // Edits a copy, so a cancelled range dialog leaves both the range and its description as
        // they were.
        ArticleRange range = selection_.range;
        if (!EditArticleRange(mainWindow_, range)) return;
        selection_.range = range;
        selection_.manual = false;
        setText(kSelectPage, a::itASBereichText, RangeDescription(mainWindow_, range));
    }
    void closePicked()
    {
        // Takes the record out of the smart pointer first, so that ArtAuswahlCloseTmp is the only
        // one to close it. Calling this with nothing picked does nothing, which makes it usable
        // from both the destructor and choosePicked.
        tagWUXRECORD* table = picked_.release();
        if (table) ArtAuswahlCloseTmp(mainWindow_, &table);
    }
    void choosePicked()
    {
        // The former table is passed to the browse and so must stay open until that has ended;
        // only then is it closed and replaced. When the browse isn't confirmed, the earlier picks
        // stay in force.
        if (!BrowseLeistungOpenEx(mainWindow_, Text(a::sAuswahlTitel).c_str(), picked_.get(), FALSE)) return;
        closePicked();
        tagWUXRECORD* table = nullptr;
        LONG count = 0;
        ArtAuswahlFillTmpCount(mainWindow_, &table, &count);
        picked_.reset(table);
        BrowseLeistungClose();
        // The run works with these copied numbers. The table is kept for the next visit to the
        // browse and as the sign that something was picked.
        selection_.picked = picked_ ? SelectionNumbers(picked_.get()) : std::vector<std::string>{};
        selection_.allArticles = false;
        selection_.manual = true;
        setText(kSelectPage, a::itASManuellText, std::to_string(selection_.picked.size()) + " Artikel selektiert");
    }
    void showSupplier(const std::string& number, const std::string& name)
    {
        selection_.supplier = number;
        setText(kSelectPage, a::itASLieferantText, number.empty() ? Text(a::sAlleLieferanten) : name);
    }
    void takeSupplier()
    {
        // The number must belong to an account of kind 'K'. Everything else, including an empty
        // field, an unknown number or a failed open, clears the field and returns to all
        // suppliers, so the selection never holds a number that wasn't found.
        const std::string number = std::string(qvx::trim(text(kSelectPage, a::itASLieferant)));
        qvx::RecordPtr person(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktmain2::kOpenRead));
        if (!number.empty() && person) {
            SetFieldValue(person.get(), k::PersKtoNummer, number.c_str());
            if (dbFind(person.get(), k::PersKtoNummer) && qvx::CharField(person.get(), k::PersKtoArt) == 'K')
                return showSupplier(number, qvx::TextField(person.get(), k::PersKtoKurzbez));
        }
        setText(kSelectPage, a::itASLieferant, "");
        showSupplier("", "");
    }
    void lookupSupplier()
    {
        qvx::RecordPtr person(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktmain2::kOpenRead));
        if (!person || !BrowsePersKtoReadOnly(mainWindow_, person.get(), nullptr, 'K')) return;
        const std::string number = qvx::TextField(person.get(), k::PersKtoNummer);
        setText(kSelectPage, a::itASLieferant, number);
        showSupplier(number, qvx::TextField(person.get(), k::PersKtoKurzbez));
        // Choosing a supplier by lookup also switches back to the range mode. Both radio buttons
        // are set by hand because they are changed from code here and must agree with selection_.
        selection_.manual = false;
        setState(kSelectPage, a::itASBereich, 1);
        setState(kSelectPage, a::itASManuell, 0);
        showSelection();
    }
    ArticleSelection selection() { return selection_; }

    // ------------------------------------------------------ inputs
    Way way(const KindLine& l)
    {
        // The tests skip controls the line doesn't have. Absolute has no test of its own: it is
        // the result when none of the other radios is set, so it needs no check for a missing
        // radio.
        if (l.formulaRadio && checked(l.page, l.formulaRadio)) return Way::Formula;
        if (l.setRadio && checked(l.page, l.setRadio)) return Way::Set;
        if (l.percentRadio && checked(l.page, l.percentRadio)) return Way::Percent;
        return Way::Absolute;
    }
    void showLines()
    {
        for (const KindLine* line : kKindLines) {
            const KindLine& l = *line;
            bool on = !l.box || checked(l.page, l.box);
            // The bill of materials box makes sense only for the average purchase price, key 13,
            // so it is shown for that choice alone. While it is ticked, the radios and amount are
            // disabled, since the price is then worked out from the parts.
            const bool bill = &l == &kPrices && key(kPricePage, a::itASPreisWahl) == 13;
            if (&l == &kPrices) {
                DlgItemShow(page(kPricePage), a::itASStueckliste, bill);
                enable(kPricePage, a::itASStueckliste, on);
                if (bill && checked(kPricePage, a::itASStueckliste)) on = false;
                // Uses the line's own check box and not the reduced flag. Otherwise a ticked bill
                // of materials box would lock the list, and the user couldn't switch back to a
                // sales price.
                enable(kPricePage, a::itASPreisWahl, checked(kPricePage, a::itASPreise));
            } else if (l.list) {
                enable(l.page, l.list, on);
            }
            for (WORD radio : {l.formulaRadio, l.setRadio, l.absoluteRadio, l.percentRadio})
                if (radio) enable(l.page, radio, on);
            // Amount and formula exclude each other: the formula field is open only in the formula
            // way, the amount only in the other three.
            const bool formula = way(l) == Way::Formula;
            enable(l.page, l.amount, on && !formula);
            if (l.formula) enable(l.page, l.formula, on && formula);
        }
        for (const SimpleLine& s : kSimpleLines) enable(s.page, s.input, checked(s.page, s.box));
        enable(kOptionPage, a::itASLagerort, state(kOptionPage, a::itASOptLager) != 0);
    }
    void showOption(const OptionBox& o)
    {
        const LONG s = state(kOptionPage, o.box);
        setText(kOptionPage, o.box, Text(s == 0 ? o.off : s == 1 ? o.on : o.unchanged));
    }

    void editThresholds()
    {
        ThresholdDialog dialog(mainWindow_, LoadThresholdRules(mainWindow_).value_or(ThresholdRules{}));
        // The extended table applies only if this visit ends with OK and the rules could be
        // stored. Cancelling returns to the standard thresholds, even if the extended ones were in
        // force before.
        extended_ = false;
        if (!dialog.Open(mainWindow_, Instance(), "ArtSchAenderWiz12Ext")) return;
        if (dialog.Run() == IDOK) extended_ = StoreThresholdRules(mainWindow_, dialog.rules());
    }

    void editRule(const KindLine& l)
    {
        const std::string field =
            l.list ? chosenText(l.page, l.list) : std::string(l.rule == 4 ? "Bewertungssatz" : "");
        RuleEditor editor(mainWindow_, run_.rules[size_t(l.rule)], field, operands_);
        if (!editor.Open(mainWindow_, Instance(), "ArtVorSchrCalc") || editor.Run() != IDOK) return;
        // The rule belongs to the line and not to the chosen list entry, so it stays in force when
        // another price or quantity is selected afterwards.
        run_.rules[size_t(l.rule)] = editor.rule();
        setText(l.page, l.formula, editor.rule().formula);
    }

    // ------------------------------------------------------ evaluation
    ChangeEntry& slot(int s) { return run_.table[size_t(s)]; }
    // Resets to default entries, whose changed flag is off. A slot left over from an earlier
    // evaluation would otherwise stay in the table after its line was unticked.
    void clearSlots(std::initializer_list<int> slots)
    {
        for (int s : slots) slot(s) = ChangeEntry{};
    }
    // Marks the slots of a kind line; false when its value or rule is
    // missing.
    bool kindEntry(const KindLine& l, const std::vector<int>& slots, std::string& summary)
    {
        const std::string name = l.list ? chosenText(l.page, l.list) : Text(l.rule == 4 ? a::sNameBewertungssatz
                                                                                      : a::sNameVerschnittsatz);
        const Way w = way(l);
        ChangeEntry e;
        e.changed = true;
        if (w == Way::Formula) {
            const CalcRule& rule = run_.rules[size_t(l.rule)];
            if (rule.formula.empty()) return false;
            e.kind = ChangeKind::Rule;
            e.rule = l.rule;
            summary += format(a::sZeileFormel, name, rule.formula);
        } else {
            const std::string v = std::string(qvx::trim(text(l.page, l.amount)));
            const std::optional<Currency> amount = typedAmount(v);
            // Leaves before a slot or the summary is touched, so an incomplete line adds nothing
            // to either.
            if (!amount) return false;
            e.amount = *amount;
            // The sign is taken from the typed text, as the summary repeats that text. For "-5"
            // the plain wording shows the minus already, while "5" gets the wording for an
            // increase.
            const bool minus = !v.empty() && v[0] == '-';
            if (w == Way::Percent) {
                e.kind = ChangeKind::Percent;
                summary += format(minus ? a::sZeileProzent : a::sZeileProzentPlus, name, v);
            } else if (w == Way::Absolute) {
                e.kind = ChangeKind::Add;
                // These lists and the one for fixed values are indexed by Unit, so they must keep
                // the order money, percent, minutes, plain.
                const UINT plus[] = {a::sZeileBetragPlus, a::sZeileProzentPlus, a::sZeileMinutenPlus, a::sZeileMengePlus};
                const UINT sign[] = {a::sZeileBetrag, a::sZeileProzent, a::sZeileMinuten, a::sZeileMenge};
                summary += format(minus ? sign[int(l.unit)] : plus[int(l.unit)], name, v);
            } else {
                e.kind = ChangeKind::Set;
                const UINT set[] = {a::sZeileBetragSetzen, a::sZeileProzentSetzen, a::sZeileMinutenSetzen,
                                    a::sZeileSetzen};
                summary += format(set[int(l.unit)], name, v);
            }
        }
        // With an "all" entry the same change goes into each slot of the group. An increase of 3
        // percent on all sales prices fills slots 0, 1 and 2 with identical entries.
        for (int s : slots) slot(s) = e;
        return true;
    }
    // The slots a list key stands for: all three from `all`, else one.
    static std::vector<int> three(int first) { return {first, first + 1, first + 2}; }
    // Serves lines whose summary is just a name and a shown text. The value for the run goes
    // separately into number or text, because the shown text is often only the description of a
    // key.
    void textEntry(int s, ChangeKind kind, const std::string& name, const std::string& shown, std::string& summary,
                   LONG number = 0, const std::string& value = {})
    {
        ChangeEntry e;
        e.changed = true;
        e.kind = kind;
        e.number = number;
        e.text = value;
        if (kind == ChangeKind::SearchKey && searchKey_) e.searchKey = *searchKey_;
        slot(s) = e;
        summary += format(a::sZeileText, name, shown);
    }

    // Each check writes its group's slots and summary; 1 when at least one
    // entry was made, 0 when none or a ticked line lacks its value.
    bool checkPricing()
    {
        std::string& sum = summaries_[kPricing];
        // The checks run again after nearly every click and field exit, so each starts with a
        // fresh heading and cleared slots. Without that the summary would repeat its lines with
        // each evaluation.
        sum = kHeadings[kPricing];
        clearSlots({0, 1, 2, 3, 4, 5, 6, 7, 8, kSlotAveragePurchase, kSlotDiscountTier, kSlotBillPurchase});
        bool made = false;
        if (checked(kPricePage, a::itASPreise)) {
            const LONG k = key(kPricePage, a::itASPreisWahl);
            if (k == 13 && checked(kPricePage, a::itASStueckliste)) {
                slot(kSlotBillPurchase) = entry(ChangeKind::BillOfMaterials);
                sum += Text(a::sEkAusStueckliste);
            } else if (!kindEntry(kPrices, k == 0 ? three(0) : k == 13 ? std::vector<int>{13}
                                                                          : std::vector<int>{int(k - 4)},
                                  sum)) {
                return false;
            }
            made = true;
        }
        if (checked(kPricePage, a::itASRabatte)) {
            const LONG k = key(kPricePage, a::itASRabattWahl);
            // Key 1 stands for all three discounts, slots 3 to 5. Keys 7 to 9 name a single one,
            // so key 8 gives 8 - 7 + 3 = 4.
            if (!kindEntry(kDiscounts, k == 1 ? three(3) : std::vector<int>{int(k - 7 + 3)}, sum))
                return false;
            made = true;
        }
        if (checked(kTimePage, a::itASZeiten)) {
            const LONG k = key(kTimePage, a::itASZeitWahl);
            // Key 2 stands for all working times, slots 6 to 8. Keys 10 to 12 name a single one,
            // so key 12 gives 12 - 10 + 6 = 8.
            if (!kindEntry(kTimes, k == 2 ? three(6) : std::vector<int>{int(k - 10 + 6)}, sum)) return false;
            made = true;
        }
        if (checked(kPricePage, a::itASStaffel) && key(kPricePage, a::itASStaffelWahl) != kNone) {
            textEntry(kSlotDiscountTier, ChangeKind::Number, Text(a::sNameRabattstaffel),
                      chosenText(kPricePage, a::itASStaffelWahl), sum, key(kPricePage, a::itASStaffelWahl));
            made = true;
        }
        return made;
    }
    bool checkBase()
    {
        std::string& sum = summaries_[kBase];
        sum = kHeadings[kBase];
        clearSlots({kSlotAltNumber, kSlotGroup, kSlotSearchKey, kSlotMatchcode, kSlotUnit, kSlotAltUnit,
                    kSlotAltFactor, kSlotPriceUnit, kSlotOptions, kSlotStorage});
        bool made = false;
        // The chosen text is both shown in the summary and written as the new field value, so
        // these fields are stored as text and not as a list position.
        auto listText = [&](WORD box, WORD list, int s, UINT name) {
            if (!checked(kBasePage, box)) return;
            const std::string value = chosenText(kBasePage, list);
            textEntry(s, ChangeKind::Text, Text(name), value, sum, 0, value);
            made = true;
        };
        if (checked(kBasePage, a::itASAltNr)) {
            textEntry(kSlotAltNumber, ChangeKind::Copy, Text(a::sNameAltArtNr), chosenText(kBasePage, a::itASAltNrWahl),
                      sum, key(kBasePage, a::itASAltNrWahl));
            made = true;
        }
        listText(a::itASGruppe, a::itASGruppeWahl, kSlotGroup, a::sNameArtikelgruppe);
        if (checked(kBasePage, a::itASSuch)) {
            // Only a key chosen through the lookup counts. The text in the field is used just for
            // the summary, so a ticked line without a lookup is incomplete.
            if (!searchKey_) return false;
            textEntry(kSlotSearchKey, ChangeKind::SearchKey, Text(a::sNameSuchschluessel), text(kBasePage, a::itASSuchWert),
                      sum);
            made = true;
        }
        if (checked(kBasePage, a::itASMatchcode)) {
            const std::string value = text(kBasePage, a::itASMatchcodeWert);
            if (value.empty()) return false;
            textEntry(kSlotMatchcode, ChangeKind::Text, Text(a::sNameMatchcode), value, sum, 0, value);
            made = true;
        }
        listText(a::itASME, a::itASMEWahl, kSlotUnit, a::sNameMengeneinheit);
        listText(a::itASAltME, a::itASAltMEWahl, kSlotAltUnit, a::sNameAltMengeneinheit);
        if (checked(kBasePage, a::itASFaktor)) {
            const std::optional<Currency> factor = typedAmount(std::string(qvx::trim(text(kBasePage, a::itASFaktorWert))));
            if (!factor) return false;
            slot(kSlotAltFactor) = entry(ChangeKind::Set, *factor);
            sum += format(a::sZeileText, Text(a::sNameUmrechnungsfaktor), factor->ToStr(4, 0));
            made = true;
        }
        if (checked(kBasePage, a::itASPE) && key(kBasePage, a::itASPEWahl) != kNone) {
            textEntry(kSlotPriceUnit, ChangeKind::Number, Text(a::sNamePreiseinheit), chosenText(kBasePage, a::itASPEWahl),
                      sum, key(kBasePage, a::itASPEWahl));
            made = true;
        }
        OptionStates states{};
        for (std::size_t i = 0; i < 4; ++i) states[i] = state(kOptionPage, kOptionBoxes[i].box);
        // Four unchanged states are the starting position and make no entry. Otherwise one slot
        // carries all four states, and the summary names only those that were switched on or off.
        if (states != OptionStates{kOptionUnchanged, kOptionUnchanged, kOptionUnchanged, kOptionUnchanged}) {
            ChangeEntry e = entry(ChangeKind::Options);
            e.options = states;
            slot(kSlotOptions) = e;
            const UINT names[] = {a::sNameOptLager, a::sNameOptRabatt, a::sNameOptProvision, a::sNameOptFavoriten};
            for (std::size_t i = 0; i < 4; ++i)
                if (states[i] != kOptionUnchanged) sum += format(a::sZeileText, Text(names[i]), states[i] ? "ein" : "aus");
            made = true;
        }
        if (key(kOptionPage, a::itASLagerort) != kNone) {
            textEntry(kSlotStorage, ChangeKind::Number, Text(a::sNameLagerort), chosenText(kOptionPage, a::itASLagerort),
                      sum, key(kOptionPage, a::itASLagerort));
            made = true;
        }
        return made;
    }
    bool checkAccounting()
    {
        std::string& sum = summaries_[kAccounting];
        sum = kHeadings[kAccounting];
        clearSlots({kSlotTaxKey, kSlotRevenueGroup});
        bool made = false;
        auto keyLine = [&](WORD box, WORD list, int s, UINT name) {
            // A ticked line whose list holds only the placeholder is passed over and doesn't fail
            // the page. Next then stays disabled only if the other line makes no entry either.
            if (!checked(kAccountingPage, box) || key(kAccountingPage, list) == kNone) return;
            textEntry(s, ChangeKind::Number, Text(name), chosenText(kAccountingPage, list), sum,
                      key(kAccountingPage, list));
            made = true;
        };
        keyLine(a::itASUst, a::itASUstWahl, kSlotTaxKey, a::sNameUst);
        keyLine(a::itASErloes, a::itASErloesWahl, kSlotRevenueGroup, a::sNameErloesgruppe);
        return made;
    }
    bool checkStock()
    {
        std::string& sum = summaries_[kStock];
        sum = kHeadings[kStock];
        clearSlots({15, 16, 17});
        const LONG k = key(kQuantityPage, a::itASMengeWahl);
        // Key 21 stands for all three stock limits, slots 15 to 17. Keys 18 to 20 name one of
        // them, so key 19, the reorder quantity, gives slot 16. As the line has no box, the page
        // is complete as soon as its amount or formula is.
        return kindEntry(kQuantities, k == 21 ? three(15) : std::vector<int>{int(k - 18 + 15)}, sum);
    }
    bool checkMetals()
    {
        std::string& sum = summaries_[kMetals];
        sum = kHeadings[kMetals];
        clearSlots({29, 30, 31, 32});
        const WORD boxes[] = {a::itASNE1, a::itASNE2, a::itASNE3, a::itASNE4};
        const WORD values[] = {a::itASNE1Wert, a::itASNE2Wert, a::itASNE3Wert, a::itASNE4Wert};
        bool made = false;
        for (int i = 0; i < 4; ++i) {
            if (!checked(kMetalPage, boxes[i])) continue;
            const std::string v = std::string(qvx::trim(text(kMetalPage, values[i])));
            const std::optional<Currency> amount = typedAmount(v);
            // One ticked metal without a readable rate makes the whole page incomplete, even if
            // other metals are filled in.
            if (!amount) return false;
            slot(kSlotMetal1 + i) = entry(ChangeKind::Set, *amount);
            sum += format(a::sZeileBetragSetzen, metalNames_[size_t(i)], v);
            made = true;
        }
        return made;
    }
    bool checkOther()
    {
        std::string& sum = summaries_[kOther];
        sum = kHeadings[kOther];
        clearSlots({kSlotValuation, kSlotCommission, kSlotDecimals, kSlotWaste});
        bool made = false;
        if (checked(kOtherPage, a::itASBewert)) {
            if (!kindEntry(kValuation, {kSlotValuation}, sum)) return false;
            made = true;
        }
        if (checked(kOtherPage, a::itASProvision) && key(kOtherPage, a::itASProvisionWahl) != kNone) {
            textEntry(kSlotCommission, ChangeKind::Number, Text(a::sNameProvisionsgruppe),
                      chosenText(kOtherPage, a::itASProvisionWahl), sum, key(kOtherPage, a::itASProvisionWahl));
            made = true;
        }
        if (checked(kOtherPage, a::itASNKS)) {
            const std::string v = std::string(qvx::trim(text(kOtherPage, a::itASNKSWert)));
            // Accepts exactly one digit from 0 to 4, the same range the value prompt assumes for
            // the decimals of an article. "05" or an empty field is refused.
            if (v.size() != 1 || v[0] < '0' || v[0] > '4') return false;
            textEntry(kSlotDecimals, ChangeKind::Number, Text(a::sNameNachkommastellen), v, sum, v[0] - '0');
            made = true;
        }
        if (checked(kOtherPage, a::itASVerschnitt)) {
            if (!kindEntry(kWaste, {kSlotWaste}, sum)) return false;
            made = true;
        }
        return made;
    }
    bool checkThresholds()
    {
        std::string& sum = summaries_[kThresholds];
        sum = kHeadings[kThresholds];
        clearSlots({33, 34, 35});
        if (!checked(kThresholdPage, a::itASSchwellenBilden)) return false;
        const LONG k = key(kThresholdPage, a::itASSchwellenWahl);
        ChangeEntry e = entry(ChangeKind::Threshold);
        // Copies the flag as it stands now. editThresholds changes it later at most through a
        // click on this page, after which the page is evaluated again and the entry follows.
        e.extended = extended_;
        for (int s : k == 3 ? three(33) : std::vector<int>{int(k - 22 + 33)}) slot(s) = e;
        char line[256];
        std::snprintf(line, sizeof line, "\t%s:\tauf %s,\r\n", chosenText(kThresholdPage, a::itASSchwellenWahl).c_str(),
                      extended_ ? "Schwellenpreise mit erweiterten Optionen" : "Standardschwellenpreise");
        sum += line;
        return true;
    }

    // Answers whether the user may go on, and as a side effect fills the group's part of the
    // change table. The first page of a two-page group always lets the user pass; both pages are
    // evaluated on the second, so a gap on the price page shows up as a disabled Next on the
    // working times page.
    bool complete(int p)
    {
        switch (p) {
        case kGroupPage: {
            bool any = false;
            for (int g = 0; g < kGroups; ++g) {
                // The metals box is hidden when the constants have no metal rates, so its state
                // counts only if they do. These flags decide which pages OnSelPage shows and which
                // texts summary() includes.
                groups_[size_t(g)] = checked(kGroupPage, kGroupBoxes[g]) && (g != kMetals || metals_);
                any = any || groups_[size_t(g)];
            }
            return any;
        }
        case kTimePage: return checkPricing();
        case kOptionPage: return checkBase();
        case kAccountingPage: return checkAccounting();
        case kQuantityPage: return checkStock();
        case kMetalPage: return checkMetals();
        case kOtherPage: return checkOther();
        case kThresholdPage: return checkThresholds();
        case kSummaryPage: return false;
        default: return true;
        }
    }
    void updateButtons(int p)
    {
        EnableNext(complete(p));
        EnableOk(p == kSummaryPage);
    }

    std::string summary()
    {
        std::string text;
        if (selection_.manual) {
            // Without a hand-picked article the run takes every selected
            // article: the summary counts those.
            const auto articles = SelectedArticles(mainWindow_, selection_);
            char line[256];
            std::snprintf(line, sizeof line, Text(a::sAuswahlManuell).c_str(),
                          int(articles ? articles->size() : 0));
            text = line;
        } else {
            text = Text(a::sAuswahlBereich) + SelectionDescription(mainWindow_, selection_);
        }
        text += "\r\n\r\n" + Text(a::sFolgendeFelder);
        for (int g = 0; g < kGroups; ++g)
            if (groups_[size_t(g)]) text += summaries_[size_t(g)];
        // Summary lines end in a comma, carriage return and line feed, which puts the last comma
        // three characters from the end. For "a,\r\n" with its 4 characters that is index 1.
        // Replacing it with a full stop closes the list.
        if (text.size() >= 3 && text[text.size() - 3] == ',') text[text.size() - 3] = '.';
        return text;
    }

    // Parent for the dialogs and the handle for every database call; the wizard doesn't own it.
    HWND mainWindow_;
    QuickChangeRun run_;
    ArticleSelection selection_;
    // Temporary table behind the hand-picked numbers. It must go through closePicked, never
    // through a plain reset while it still holds a table.
    qvx::RecordPtr picked_;
    std::optional<tagTREEVAL> searchKey_;
    // Set while the group page is evaluated, and read when pages are skipped and when the summary
    // is put together.
    std::array<bool, kGroups> groups_{};
    std::array<std::string, kGroups> summaries_{};
    // Filled with four names even when metal rates aren't in use, so that an index from 0 to 3 is
    // valid.
    std::vector<std::string> metalNames_;
    std::vector<std::string> operands_;
    bool summaryReached_ = false;
    bool extended_ = false;
    bool metals_ = false;
};

}  // namespace
}  // namespace ktabf::wizard

LONG ArtAenderPromptDlg(HWND mainWindow, tagWUXRECORD* article, tagWUXRECORD* quantities, WORD field, int element)
{
    // Both records are needed whichever field is asked for, because the prompt shows values from
    // each of them. The 0 returned here can't be mistaken for IDOK, so the caller treats it as no
    // answer.
    if (!article || !quantities) return 0;
    ktabf::wizard::ValuePrompt prompt(mainWindow, article, quantities, field, element);
    if (!prompt.Open(mainWindow, ktabf::Instance(), "ArtAenderPrompt")) return 0;
    return prompt.Run();
}

LONG FillComboSchlbezLeer(HWND mainWindow, HWND dialog, WORD item, LONG kind)
{
    const LONG result = FillComboSchlbez(mainWindow, dialog, item, kind, TRUE, nullptr);
    // Lets callers recognise an empty kind by its key instead of testing for an empty list. The
    // check functions compare the selected key with kNone and then make no entry.
    if (DlgListGetSize(dialog, item) == 0)
        DlgListAddString(dialog, item, ktabf::Text(a::sKeineVorhanden).c_str(), ktabf::wizard::kNone);
    // Selects the first entry in both cases, so a list filled here has a selection from the start.
    DlgListSetCurIndex(dialog, item, 0);
    return result;
}

LONG ArtSAWizWizard(HWND mainWindow)
{
    using namespace ktabf::wizard;
    using ktabf::Instance;
    // The right is tested first, so a user without it causes no database access for the pages and
    // sees only the message.
    if (!HasModuleRight(mainWindow, kMasterDataModule, kMasterDataRight)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, a::sSchnellaenderungKeinRecht);
        return 0;
    }
    auto wizard = std::make_unique<ArticleQuickChangeWizard>(mainWindow);
    if (!wizard->build()) return 0;
    return wizard->Run();
}
