#pragma once
// The text macros of payment purpose texts: "$" and a letter in a pattern
// stand for the open item ($O), reference ($R), date ($D), absolute amount
// ($B), discount percentage ($P, $%), absolute discount ($S), today ($A,
// $T, $M, $J), the customer number at the supplier or the account ($K) and
// the amount less the discount ($Z), each formatted as its type.
#include <optional>
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktzvk {

// 1 with the expanded pattern in out; 0 and an empty out when it is longer
// than maxLength characters. A discount without value leaves $P and $%
// empty and makes $Z the absolute amount.
int ZVKExpandMacro(HWND mainWindow, const std::string& opNumber, const std::string& reference, const tagKDATE& date,
                   const std::optional<Currency>& amount, const std::optional<Currency>& discount,
                   const std::string& pattern, std::string* out, const std::string& account, int maxLength);

// The same with the value of $K given (the caller has looked it up).
int ExpandMacroMitKunde(const std::string& opNumber, const std::string& reference, const tagKDATE& date,
                        const std::optional<Currency>& amount, const std::optional<Currency>& discount,
                        const std::string& pattern, std::string* out, const std::string& customer, int maxLength);
// The value of $K for the account: the customer number the supplier keeps
// for us when the person account exists, else the account key.
std::string MacroKundenNr(HWND mainWindow, const std::string& account);

}  // namespace ktzvk
