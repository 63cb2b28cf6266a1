#pragma once
// The formula calculator's engine: reads an arithmetic formula text with up
// to ten named variables, checks its syntax, builds the expression tree and
// evaluates it in double precision. No screen, no database: the exports of
// calculate.h show the errors and ask for variable values.
//
// Two passes read the same grammar. The first reads the upper-cased text,
// reports the first syntax error with its position and writes the
// compacted text (functions as one letter 'a'..'k', PI as 'P', each
// variable as its code 'F'..'O', blanks and unary plus dropped); the second
// reads the compacted text and builds the nodes.
//
//   expression: term { ('+' | '-') term }
//   term:       power { ('*' | '/') power }
//   power:      unary { '^' unary }            (so 2^3^2 is (2^3)^2)
//   unary:      '+' primary | '-' primary | primary   (so -2^2 is (-2)^2)
//   primary:    '(' expression ')' | function '(' expression ')' | PI
//               | number | variable
//
// Brackets and functions nest at most kMaxNesting deep and a formula has at
// most kMaxFormulaLength characters; beyond either the calculator answers
// error 0 (not enough memory) instead of running out of stack.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/currency.h"

namespace ktmain1::calc {

// Error codes; each has its text among the module's strings (5300 + code).
enum Error : int {
    kNoError = -1,
    kNoMemory = 0,
    kOpeningBracket = 1,
    kClosingBracket = 2,
    kUnexpectedEnd = 3,
    kOperandExpected = 4,
    kOperatorExpected = 5,
    kBadCharacter = 6,
    kNameTooLong = 7,
    kTooManyVariables = 8,
    kArithmetic = 9,
    kBadFieldName = 10,
};

inline constexpr int kMaxVariables = 10;
inline constexpr std::size_t kMaxNameLength = 20;
inline constexpr int kMaxNesting = 64;
inline constexpr std::size_t kMaxFormulaLength = 1000;

struct Node {
    char kind = 0;  // 0 constant, 'F'..'O' variable, 'V' negation, + - * / ^, 'a'..'k' function
    double value = 0;
    int left = -1;
    int right = -1;
};

struct Formula {
    int error = kNoError;
    // The character index of the error in the text read (the compacted text
    // for errors of the second pass); -1 without error.
    int position = -1;
    std::string errorName;               // the offending name of error 10
    std::vector<std::string> variables;  // by code: 'F' + index, in order of first appearance
    std::string compacted;
    std::vector<Node> nodes;
    int root = -1;
    bool ok() const { return error == kNoError; }
};

// Reads the formula (case does not matter). With checkFieldNames every
// variable must be one of the field placeholders "#01" .. "#12".
Formula ParseFormula(std::string_view text, bool checkFieldNames);
// The second pass alone: builds the nodes of a compacted text, allowing
// nodeCapacity nodes (as counted by the first pass).
Formula BuildCompacted(std::string_view compacted, int variableCount, std::size_t nodeCapacity);

// The value of the parsed formula with the variables' values by code
// (missing ones count 0); nullopt when an operation has no result.
std::optional<double> Evaluate(const Formula& formula, const std::vector<double>& values);

// The double as a money amount (truncated after four decimals); false when
// it is not finite or outside the range of a money amount.
bool ToMoney(double value, tagCY* out);
double FromMoney(const tagCY& value);

}  // namespace ktmain1::calc
