#pragma once
// The formula calculator's exports: a formula text with up to ten variables
// evaluated to a money amount (formula_calculator.h has the grammar). A
// syntax or arithmetic error is shown with its text (strings 5300-5310) and
// its position reported; variable values come from the caller's value list,
// from a name list beside it, or from the variable dialog "FormelVars".
//
// Lists: the value list holds tagCY entries, the i-th for the i-th distinct
// variable of the formula; the name list holds char[kFormulaNameSize]
// entries. The calculator is not re-entrant (it runs on the UI thread).
#include "utils/currency.h"
#include "utils/list.h"
#include "win/types.h"

namespace ktmain1 {

inline constexpr std::size_t kFormulaNameSize = 21;
// Error positions beside a character index.
inline constexpr LONG kPositionParsed = -1;
inline constexpr LONG kPositionCancelled = -2;

}  // namespace ktmain1

// Nonzero on success, the result in *result. *errorPosition: -1 after a
// successful parse, the index of a syntax error, -2 when the variable
// dialog was cancelled (nothing shown, the result untouched). checkFieldNames
// allows only the placeholders "#01".."#12" as variables; showResult shows
// the result with the unit; ask always shows the variable dialog.
BOOL CalculateEx(HWND window, const char* formula, const char* unit, tagCY* result, LONG* errorPosition,
                 BOOL checkFieldNames, BOOL showResult, HLIST values, BOOL ask, HLIST names);
BOOL Calculate(HWND window, const char* formula, const char* unit, tagCY* result, LONG* errorPosition,
               BOOL checkFieldNames, BOOL showResult, HLIST values, BOOL ask);
// 1 when the formula parses (and passes the field-name test when asked);
// otherwise the error is shown and 0 returned with the position set.
BOOL MakeMathCheck(const char* formula, LONG* errorPosition, BOOL checkFieldNames);
