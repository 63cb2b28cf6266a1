#pragma once
// Calculation formulas: named formulas of the global table sFormeln with a
// unit and variables, their browse list and edit page, the formula
// toolbar's insertion of operators and functions, the trial calculation and
// the evaluation of a formula call "Name(value1;value2;...)".
#include <cstddef>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/list.h"
#include "win/types.h"

namespace ktmain1 {

inline constexpr int kFormulaMaxLength = 250;
// The unit of a formula, terminator included.
inline constexpr std::size_t kFormulaUnitSize = 6;
// The toolbar TBFORMELN: commands 6800 .. 6818 insert their texts.
inline constexpr WORD kFirstFormulaCommand = 6800;
inline constexpr WORD kLastFormulaCommand = 6818;

// A formula call as typed: the name before the first '(' (trimmed, as
// typed) and, when the text is a call (a '(' and a final ')'), the values
// between the brackets; empty or unreadable values are skipped.
struct FormulaCall {
    std::string name;
    bool isCall = false;
    std::vector<tagCY> values;
};
FormulaCall ParseFormulaCall(const std::string& text);
// "Name(v1;v2)", each value as its money text without trailing zeros.
std::string FormulaCallText(const std::string& name, HLIST values);
// The look-up name of a formula: without blanks, tabs and end-of-file
// characters at either end, upper case.
std::string FormulaTrueName(const std::string& name);
// The text of command 6800 + n, and whether a function's "( " follows it.
std::string FormulaCommandText(WORD command);

}  // namespace ktmain1

// The formula browse list. With a result pointer the chosen formula is
// evaluated (the variable dialog prefilled) and its unit and call text
// given back; nonzero then when a formula was chosen and evaluated, else
// the browse list's result. unit: in (filter) and out, kFormulaUnitSize
// bytes; call: in and out, callSize bytes.
int BrowseFormeln(HWND window, const char* start, char* unit, tagCY* result, char* call, std::size_t callSize);
// Evaluates a formula call or, when it names no stored formula, a plain
// arithmetic text. Nonzero when evaluated or the variable dialog was
// cancelled; 0 with a message otherwise. The call text is rewritten as
// Name(values) after a stored formula's evaluation.
BOOL CalcFormelStr(HWND window, char* call, std::size_t callSize, tagCY* result, char* unit, std::size_t unitSize);
// The trial calculation of the formula in the dialog's item (unitItem 0:
// no unit). 0 when too long, empty or faulty; 1 otherwise.
int FormelTest(HWND window, HWND dialog, WORD formulaItem, WORD unitItem, BOOL checkFieldNames, HLIST values);
// Puts the text of the command into the edit item (at its end: the dialog
// model keeps no caret) and gives it the focus; 1.
int SetFuncInFormelEdit(HWND dialog, WORD item, WORD command, WORD firstCommand);
