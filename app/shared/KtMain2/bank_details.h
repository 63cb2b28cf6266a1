#pragma once
// Bank details checked as a bank would: the bank code and account number
// of a connection by the company's country, and an IBAN by its length per
// country and its check digits (ISO 13616, mod 97).
#include <string>
#include <string_view>

#include "win/types.h"

namespace ktmain2 {

// An IBAN as stored and compared: blanks removed, letters upper case.
std::string CompactIban(std::string_view text);
// Whether an account number is written as an IBAN (two letters first).
bool LooksLikeIban(std::string_view account);

enum class IbanCheck { Ok, Format, CheckDigits };
// A compact IBAN: length of its country (15-34 for countries not in the
// table), letters and digits only, check digits 02-98 and the whole number
// mod 97 equal to 1.
IbanCheck CheckIban(std::string_view iban);

struct BankDetails {
    std::string code;     // bank code (clearing number in Switzerland)
    std::string name;     // name of the bank
    std::string account;  // account number or IBAN
};

// The first fault of the details: the message id (0 for none), the dialog
// item it belongs to and the texts it names. A missing value comes first
// (bank code outside Switzerland, name, account), then the forms.
struct BankDetailsFault {
    UINT message = 0;
    WORD item = 0;
    std::string first;
    std::string second;
    LONG limit = 0;
};
BankDetailsFault CheckBankDetails(LONG country, const BankDetails& details);

// The details as stored: texts trimmed, an IBAN in compact form, a missing
// bank code taken from a German or Austrian IBAN.
BankDetails NormalizedBankDetails(const BankDetails& details);

}  // namespace ktmain2
