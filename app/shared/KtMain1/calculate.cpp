// The calculator's exports and its variable dialog.
#include "KtMain1/calculate.h"

#include <string>
#include <vector>

#include "KtMain1/formula_calculator.h"
#include "KtMain1/formula_tree_support.h"
#include "KtMain1/module_instance.h"
#include "controls/grid_api.h"
#include "controls/grid_types.h"
#include "dlg/dlg.h"
#include "ids/KtMain1.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace m = ids::KtMain1;

namespace ktmain1 {

namespace {

// Turns a formula text into a money amount and reports errors and their position. CalculateEx
// parses the text once, collects one number per distinct variable in the parser's order,
// evaluates, and converts to tagCY last. The numbers come from the value list, from a name list
// beside it, or from the dialog, which writes its answers back into the value list. Every exit
// sets the error position before returning, and the result is written only on success or set to
// null on an error.
constexpr int kFormelVarsRecord = 5004;  // FormelVarsTitle, FormelVarsValue
constexpr WORD kErrorTexts[] = {m::sCalcErr0, m::sCalcErr1, m::sCalcErr2, m::sCalcErr3, m::sCalcErr4, m::sCalcErr5,
                                m::sCalcErr6, m::sCalcErr7, m::sCalcErr8, m::sCalcErr9, m::sCalcErr10};

void showError(HWND owner, int error, const std::string& name)
{
    // The code indexes kErrorTexts further down, so one outside this range returns without a
    // message instead of reading beyond the table.
    if (error < calc::kNoMemory || error > calc::kBadFieldName) return;
    // Only this error passes the offending name along for its text; the other errors are shown
    // without an argument.
    if (error == calc::kBadFieldName)
        DLLErrBox(Instance(), kFormulaErrorNumber, "Calc", "KtMain1", kErrorBox, owner, kErrorTexts[error],
                  name.c_str());
    else
        DLLErrBox(Instance(), kFormulaErrorNumber, "Calc", "KtMain1", kErrorBox, owner, kErrorTexts[error]);
}

// Copies the money entries out as doubles in list order. A null list gives an empty vector, so
// callers need no check of their own.
std::vector<double> listValues(HLIST values)
{
    std::vector<double> out;
    for (int i = 0; values && i < ListGetCount(values); ++i) {
        tagCY v{};
        ListGet(values, i, &v);
        out.push_back(calc::FromMoney(v));
    }
    return out;
}

// Deletes from the end, so the entries that stay keep their index: with 5 entries and a count of
// 3, indexes 4 and 3 go. A null list is left alone.
void cutList(HLIST list, std::size_t count)
{
    while (list && static_cast<std::size_t>(ListGetCount(list)) > count) ListDelete(list, ListGetCount(list) - 1);
}

int nameIndex(HLIST names, const std::string& name)
{
    // The comparison is exact, case included, and the first of several equal names wins.
    for (int i = 0; i < ListGetCount(names); ++i) {
        char entry[kFormulaNameSize] = "";
        ListGet(names, i, entry);
        // Forces an end after 20 characters, so a filled entry still compares as a string and a
        // longer variable name finds no match.
        entry[kFormulaNameSize - 1] = '\0';
        if (name == entry) return i;
    }
    return -1;
}

// The variable dialog: one row per variable, prefilled from the list.
// False when the user cancelled.
bool askValues(HWND window, const calc::Formula& f, HLIST values, std::vector<double>& out)
{
    // Entries beyond the variables have no row in the dialog, so they go before the prefill values
    // are read.
    cutList(values, f.variables.size());
    std::vector<double> known = listValues(values);
    HWND dialog = DlgOpen(window, Instance(), "FormelVars", 0);
    qvx::RecordPtr row(CreateRecord(window, Instance(), kFormelVarsRecord));
    // A dialog or record that cannot be created counts as a cancel for the caller; a dialog that
    // did open is closed first.
    if (!dialog || !row) {
        if (dialog) DlgClose(dialog);
        return false;
    }
    for (std::size_t i = 0; i < f.variables.size(); ++i) {
        // One record serves all rows. Without clearing, a row with no known value would inherit
        // the previous one: with A and B and only 5 known, B would show 5 too.
        ClearRecord(row.get());
        SetFieldValue(row.get(), m::FormelVarsTitle, f.variables[i].c_str());
        if (i < known.size()) {
            tagCY v{};
            calc::ToMoney(known[i], &v);
            SetFieldValue(row.get(), m::FormelVarsValue, &v);
        }
        DlgTableAddRecord(dialog, m::FormelVarsTitle, row.get(), -1);
        DlgTableItemSetState(dialog, m::FormelVarsTitle, static_cast<WORD>(i), m::FormelVarsTitle, qvx::TCS_VISIBLE);
    }
    const bool ok = DlgDo(dialog) == IDOK;
    if (ok) {
        out.clear();
        // The list is emptied only after OK, so a cancel keeps the entries that prefilled the
        // rows.
        if (values) ListResetContent(values);
        for (std::size_t i = 0; i < f.variables.size(); ++i) {
            // A row that cannot be read counts as zero but is still appended, which keeps entry i
            // belonging to variable i.
            tagCY v{};
            if (DlgTableGetRecord(dialog, m::FormelVarsTitle, row.get(), static_cast<int>(i)) >= 0)
                GetFieldValue(row.get(), m::FormelVarsValue, &v);
            if (values) ListAppend(values, &v);
            out.push_back(calc::FromMoney(v));
        }
    }
    DlgClose(dialog);
    return ok;
}

// Cancelled ends the calculation without a further message and with the result untouched; Failed
// goes on to the error path, which sets the result to null.
enum class Values { Ok, Cancelled, Failed };

// The variables' values by code (step 5 of the calculation).
Values variableValues(HWND window, const calc::Formula& f, HLIST values, BOOL ask, HLIST names,
                      std::vector<double>& out)
{
    // A formula of plain numbers never opens the dialog, even with ask set, and it empties the
    // value list.
    if (f.variables.empty()) {
        if (values) ListResetContent(values);
        return Values::Ok;
    }
    if (names) {
        // The value list runs beside the name list, so it keeps its length.
        const std::vector<double> all = listValues(values);
        // Pairs by name instead of position: names A, B, C with values 10, 20, 30 and a formula
        // using C and A give 30, 10. A name without a value at its index fails.
        for (const std::string& name : f.variables) {
            const int i = nameIndex(names, name);
            if (i < 0 || static_cast<std::size_t>(i) >= all.size()) {
                showError(window, calc::kBadFieldName, name);
                return Values::Failed;
            }
            out.push_back(all[static_cast<std::size_t>(i)]);
        }
        return Values::Ok;
    }
    // Too few entries open the dialog even without ask: 3 variables and 2 entries show three rows,
    // two of them prefilled.
    if (ask || (values && static_cast<std::size_t>(ListGetCount(values)) < f.variables.size()))
        return askValues(window, f, values, out) ? Values::Ok : Values::Cancelled;
    // With no list and no permission to ask there is no source for the values, so this ends like a
    // cancelled dialog.
    if (!values) return Values::Cancelled;
    cutList(values, f.variables.size());
    out = listValues(values);
    return Values::Ok;
}

void showResultNotice(HWND window, const tagCY& value, const char* unit)
{
    char text[64] = "";
    ValueToStr(QVT_CURRENCY, &value, text);
    DLLMsgBox(Instance(), kInfoBox, window, m::sCalcErgebnis, text, unit ? unit : "");
}

}  // namespace

}  // namespace ktmain1

using namespace ktmain1;

BOOL CalculateEx(HWND window, const char* formula, const char* unit, tagCY* result, LONG* errorPosition,
                 BOOL checkFieldNames, BOOL showResult, HLIST values, BOOL ask, HLIST names)
{
    LONG position = 0;
    const calc::Formula f = calc::ParseFormula(formula ? formula : "", checkFieldNames != FALSE);
    int error = f.error;
    std::vector<double> known;
    tagCY money{};
    if (f.ok()) {
        position = kPositionParsed;
        switch (variableValues(window, f, values, ask, names, known)) {
        case Values::Cancelled:
            if (errorPosition) *errorPosition = kPositionCancelled;
            return FALSE;
        case Values::Failed: error = calc::kArithmetic; break;
        case Values::Ok: {
            const std::optional<double> value = calc::Evaluate(f, known);
            // A formula that parsed can still fail here, without a value or with one ToMoney does
            // not accept. The position then stays at kPositionParsed, as the text itself was in
            // order.
            if (!value || !calc::ToMoney(*value, &money)) error = calc::kArithmetic;
            break;
        }
        }
    } else {
        position = f.position;
    }
    if (errorPosition) *errorPosition = position;
    if (error != calc::kNoError) {
        if (result) ValueSetNull(result, QVT_CURRENCY);
        showError(window, error, f.errorName);
        return FALSE;
    }
    if (result) *result = money;
    if (showResult) showResultNotice(window, money, unit);
    return TRUE;
}

// Without a name list, the variables take their values by position in the value list.
BOOL Calculate(HWND window, const char* formula, const char* unit, tagCY* result, LONG* errorPosition,
               BOOL checkFieldNames, BOOL showResult, HLIST values, BOOL ask)
{
    return CalculateEx(window, formula, unit, result, errorPosition, checkFieldNames, showResult, values, ask, nullptr);
}

BOOL MakeMathCheck(const char* formula, LONG* errorPosition, BOOL checkFieldNames)
{
    // Only the parser runs here: no values are fetched and nothing is evaluated. A null formula is
    // parsed as an empty text.
    const calc::Formula f = calc::ParseFormula(formula ? formula : "", checkFieldNames != FALSE);
    if (errorPosition) *errorPosition = f.ok() ? kPositionParsed : f.position;
    if (f.ok()) return TRUE;
    showError(nullptr, f.error, f.errorName);
    return FALSE;
}
