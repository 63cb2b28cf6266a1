// Checks of bank codes, account numbers and IBANs.
#include "KtMain2/bank_details.h"

#include <algorithm>
#include <cctype>

#include "KtUtils/module_instance.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

// These limits apply only to countries missing from kIbanLengths.
constexpr std::size_t kIbanMin = 15;
constexpr std::size_t kIbanMax = 34;
constexpr std::size_t kGermanCodeSize = 8;
// Limit for a typed Austrian code; the code taken from an Austrian IBAN is always five digits.
constexpr std::size_t kAustrianCodeMax = 10;
constexpr std::size_t kAustrianIbanCode = 5;  // places 5-9 of an Austrian IBAN
constexpr std::size_t kGermanAccountMax = 10;
constexpr std::size_t kAustrianAccountMax = 11;

struct IbanLength {
    const char* country;
    // The full length, with country letters and check digits.
    std::size_t length;
};

// The IBAN lengths of the countries our companies mostly pay into.
constexpr IbanLength kIbanLengths[] = {
    {"DE", 22}, {"AT", 20}, {"CH", 21}, {"LI", 21}, {"BE", 16}, {"DK", 18}, {"ES", 24}, {"FR", 27},
    {"GB", 22}, {"IT", 27}, {"LU", 20}, {"NL", 18}, {"PL", 28}, {"CZ", 24}, {"SE", 24},
};

bool allDigits(std::string_view text)
{
    // True for an empty text, so callers that need digits also check the size. The parameter is
    // unsigned char because isdigit is undefined for negative values, which umlauts can be as
    // plain char.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool allAlnum(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

bool lengthFits(std::string_view iban)
{
    const std::string_view country = iban.substr(0, 2);
    // A listed country needs its exact length: a German IBAN with 21 characters fails although it
    // lies between 15 and 34.
    for (const IbanLength& l : kIbanLengths)
        if (country == l.country) return iban.size() == l.length;
    return iban.size() >= kIbanMin && iban.size() <= kIbanMax;
}

// The IBAN with its first four characters moved to the end and letters
// read as 10-35, taken mod 97 digit by digit.
int ibanRemainder(std::string_view iban)
{
    // Needs at least four characters, otherwise substr throws; CheckIban makes sure of that.
    const std::string moved = std::string(iban.substr(4)) + std::string(iban.substr(0, 4));
    int remainder = 0;
    for (unsigned char c : moved) {
        const int value = std::isdigit(c) ? c - '0' : c - 'A' + 10;
        // A letter stands for two decimal digits, hence the factor 100: remainder 5 followed by
        // "D" (13) gives 513, and mod 97 leaves 28. Reducing at each step keeps the value below
        // 10000, whereas the whole number would fit no integer type.
        remainder = (value >= 10 ? remainder * 100 : remainder * 10) + value;
        remainder %= 97;
    }
    return remainder;
}

// A fault always has a nonzero message, as an empty BankDetailsFault means that all is well. Set
// limit only for messages that show a number.
BankDetailsFault fault(UINT message, WORD item, std::string first = {}, std::string second = {}, LONG limit = 0)
{
    return {message, item, std::move(first), std::move(second), limit};
}

// The country whose rules the bank code follows: a valid IBAN's own
// (Switzerland's, which has none, for a country other than Germany and
// Austria), else the company's. An Austrian IBAN paid from Germany carries
// a five-digit code.
LONG codeCountry(LONG country, const std::string& account)
{
    // Expects the account in normalized form. A wrong IBAN keeps the company's country here and is
    // reported later by checkAccount.
    if (!LooksLikeIban(account) || CheckIban(account) != IbanCheck::Ok) return country;
    if (account.compare(0, 2, "DE") == 0) return ktutils::kDeutschland;
    if (account.compare(0, 2, "AT") == 0) return ktutils::kOesterreich;
    return ktutils::kSchweiz;
}

BankDetailsFault checkCode(LONG country, const std::string& code)
{
    // A missing code is reported by CheckBankDetails before this, so an empty one is no fault
    // here.
    if (country == ktutils::kSchweiz || code.empty()) return {};
    if (country == ktutils::kOesterreich) {
        if (!allDigits(code) || code.size() > kAustrianCodeMax)
            return fault(m::sBankVbBlzZiffern, k::BVBLZ, {}, {}, LONG(kAustrianCodeMax));
        return {};
    }
    // All other countries follow the German rule of exactly eight digits.
    if (!allDigits(code) || code.size() != kGermanCodeSize) return fault(m::sBankVbBlzAchtStellen, k::BVBLZ);
    return {};
}

BankDetailsFault checkAccount(LONG country, const std::string& code, const std::string& account)
{
    // Two leading letters settle that the input is meant as an IBAN; the limits for plain account
    // numbers below then no longer apply.
    if (LooksLikeIban(account)) {
        const std::string iban = CompactIban(account);
        switch (CheckIban(iban)) {
        case IbanCheck::Format: return fault(m::sBankVbIbanFormat, k::BVBankKonto, iban);
        case IbanCheck::CheckDigits: return fault(m::sBankVbIbanPruefziffer, k::BVBankKonto, iban);
        case IbanCheck::Ok: break;
        }
        // A German IBAN carries the bank code in places 5-12.
        if (iban.compare(0, 2, "DE") == 0 && !code.empty() && country != ktutils::kSchweiz &&
            country != ktutils::kOesterreich && iban.compare(4, kGermanCodeSize, code) != 0)
            return fault(m::sBankVbIbanBlz, k::BVBLZ, code, iban);
        return {};
    }
    // Swiss account numbers are accepted in any form.
    if (country == ktutils::kSchweiz) return {};
    const std::size_t max = country == ktutils::kOesterreich ? kAustrianAccountMax : kGermanAccountMax;
    if (!allDigits(account) || account.size() > max)
        return fault(m::sBankVbKontoZiffern, k::BVBankKonto, {}, {}, LONG(max));
    return {};
}

}  // namespace

// Removes spaces only. Other separators such as hyphens stay, and CheckIban then refuses them as a
// format fault.
std::string CompactIban(std::string_view text)
{
    std::string out;
    for (unsigned char c : text)
        if (c != ' ') out += static_cast<char>(std::toupper(c));
    return out;
}

bool LooksLikeIban(std::string_view account)
{
    const std::string_view t = qvx::trim(account);
    // Deliberately loose: even "DE" alone counts, so that a mistyped IBAN gets an IBAN message and
    // not the one about digits.
    return t.size() >= 2 && std::isalpha(static_cast<unsigned char>(t[0])) &&
           std::isalpha(static_cast<unsigned char>(t[1]));
}

IbanCheck CheckIban(std::string_view iban)
{
    // The size test has to come first, as the later tests and the remainder take the first four
    // characters for granted.
    if (iban.size() < 4 || !allAlnum(iban) || !lengthFits(iban) || !allDigits(iban.substr(2, 2)))
        return IbanCheck::Format;
    for (unsigned char c : iban)
        if (std::isalpha(c) && !std::isupper(c)) return IbanCheck::Format;
    const int checkDigits = (iban[2] - '0') * 10 + (iban[3] - '0');
    // Check digits are 98 minus a remainder of 0 to 96, so 2 to 98. Without this test 00, 01 and
    // 99 could pass, as they equal 97, 98 and 02 mod 97.
    if (checkDigits < 2 || checkDigits > 98) return IbanCheck::CheckDigits;
    return ibanRemainder(iban) == 1 ? IbanCheck::Ok : IbanCheck::CheckDigits;
}

BankDetails NormalizedBankDetails(const BankDetails& details)
{
    BankDetails out{std::string(qvx::trim(details.code)), std::string(qvx::trim(details.name)),
                    std::string(qvx::trim(details.account))};
    // Must come before the check below, which refuses spaces and small letters.
    if (LooksLikeIban(out.account)) out.account = CompactIban(out.account);
    // A German or Austrian IBAN carries the bank code: it need not be typed
    // beside it.
    if (out.code.empty() && CheckIban(out.account) == IbanCheck::Ok) {
        // From "DE89370400440532013000" this takes "37040044". A typed code is kept, and
        // checkAccount compares it with the IBAN.
        if (out.account.compare(0, 2, "DE") == 0) out.code = out.account.substr(4, kGermanCodeSize);
        // From "AT611904300234573201" this takes "19043".
        if (out.account.compare(0, 2, "AT") == 0) out.code = out.account.substr(4, kAustrianIbanCode);
    }
    return out;
}

BankDetailsFault CheckBankDetails(LONG country, const BankDetails& details)
{
    // Checks the normalized copy, so that a code contained in the IBAN counts as given before the
    // test for a missing one.
    const BankDetails d = NormalizedBankDetails(details);
    if (d.code.empty() && country != ktutils::kSchweiz) return fault(m::sBankVbBlzFehlt, k::BVBLZ);
    if (d.name.empty()) return fault(m::sBankVbNameFehlt, k::BVBankName);
    if (d.account.empty()) return fault(m::sBankVbKontoFehlt, k::BVBankKonto);
    // The code follows the country of the IBAN: a German company may pay to an Austrian IBAN with
    // the code 19043, which the German rule of eight digits would refuse. The first fault found is
    // the one reported.
    if (BankDetailsFault f = checkCode(codeCountry(country, d.account), d.code); f.message) return f;
    return checkAccount(country, d.code, d.account);
}

}  // namespace ktmain2
