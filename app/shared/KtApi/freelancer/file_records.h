#pragma once
// What the freelancer edition's export files hold, as plain values: the
// header of each file kind and the records of its tables, read from the
// bytes of CSectionFile (section_file.h), and the rules that turn them into
// the company's own numbers (account numbers, postcode and city, the yearly
// depreciation rows of an asset). Nothing here touches the company.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktapi::freelancer {

// The file tags (first header line) of the three kinds.
inline constexpr char kEurTag[] = "QVX_EUR";
inline constexpr char kLarTag[] = "QVX OV_RA LAR";
inline constexpr char kZvkTag[] = "QVX OV_RA ZVK";

// The six rows of a rate table: row 0 is 0, rows 1-5 the file's rates.
using RateTable = std::array<Currency, 6>;

// ------------------------------------------------------------ headers

struct EurHeader {
    std::vector<std::string> lines;  // line 1 (the tag) at index 0
    RateTable rates{};
    // Header line n (from 1); "" beyond the header.
    std::string line(std::size_t n) const { return n >= 1 && n <= lines.size() ? lines[n - 1] : std::string(); }
};
// nullopt when the file cannot be read or its tag is not "QVX_EUR".
std::optional<EurHeader> ReadEurHeader(const std::string& path);

struct LarHeader {
    RateTable rates{};
    std::string unit;
    // Price group g (0-9): the factors of the first, second, third price.
    std::array<std::array<Currency, 3>, 10> factors{};
};
std::optional<LarHeader> ReadLarHeader(const std::string& path);

struct ZvkBank {
    std::string code;     // at most 8 characters
    std::string account;  // at most 11
    std::string name;     // at most 30 (bank 2: 32)
};
struct ZvkHeader {
    ZvkBank bank1, bank2;
};
std::optional<ZvkHeader> ReadZvkHeader(const std::string& path);

// ----------------------------------------------------- account records

inline constexpr std::uint32_t kEurAccountLength = 98;
struct EurAccount {
    std::string digits;  // the four digits of the account number
    std::string name;
    char accountClass = 0;  // '0' income, '1' expense, '2' investment, '3' private
    char taxCode = 0;       // '0'-'5' a rate row, '9' none
    double privateWithDeductible = 0;
    double privateWithoutDeductible = 0;
};
EurAccount DecodeEurAccount(const std::uint8_t* record);

// The company's number of an account: right-aligned "S" + digits + "00";
// left-aligned the template with its characters 4 to 7 replaced by the
// digits (the template's first three characters stay).
std::string EurAccountNumber(const std::string& templateAccount, const std::string& digits, bool rightAligned);

// ------------------------------------------------------- asset records

inline constexpr std::uint32_t kEurAssetLength = 274;
inline constexpr int kAssetYears = 11;
struct EurAsset {
    long number = 0;
    std::string name;
    double cost = 0;
    tagKDATE acquired{};
    int life = 0;
    std::array<double, kAssetYears> depreciation{};
    long depreciationAccount = 0;
    bool lowValue = false;
    bool decliningBalance = false;
    double decliningRate = 0;
    int decliningYears = 0;
    std::array<double, kAssetYears> specialPercent{};
};
EurAsset DecodeEurAsset(const std::uint8_t* record);

// One year of an asset's depreciation as its evaluation row stores it.
struct AssetYear {
    int year = 0;
    int method = 0;  // 0 linear, 1 declining balance, 3 history
    Currency total, special, ordinary, residual, accumulated, accumulatedSpecial;
    bool written = false;  // the year of the end of life without depreciation is not
};
struct AssetPlan {
    std::vector<AssetYear> years;
    // The residual at the start of the first fiscal year, when the plan
    // reaches it (the asset's effective cost from then on).
    std::optional<Currency> costAtFirstYear;
};
// The years from the acquisition year on, at most the life and at most
// eleven, ending with the year the residual reaches 0.
AssetPlan PlanAssetYears(const EurAsset& asset, int firstFiscalYear);

// -------------------------------------------------- person records

inline constexpr std::uint32_t kLarCustomerLength = 352, kLarCustomerShortLength = 312;
inline constexpr std::uint32_t kZvkPayeeLength = 332, kZvkPayeeShortLength = 292;
struct FilePerson {
    std::string number;  // "D000042", "K000007"
    std::string name1, name2, street, postcode, city, shortName;
    std::string salutation, phone, fax, ownCustomerNumber;
    int taxKey = 0;
    std::string bankCode, bankAccount;
    int priceGroup = 0;  // customers only
    bool hasPriceGroup = false;
    Currency discount;
    int dunning = 0;
    bool hasDunning = false;
    tagKDATE lastTurnover{};
    std::uint32_t noteBlock = 0;
};
FilePerson DecodeLarCustomer(const std::uint8_t* record);
FilePerson DecodeZvkPayee(const std::uint8_t* record);

// Postcode and city from one text: "D-12345 Berlin" gives "D-12345" and
// "Berlin", "12345 Bad Homburg" gives "12345" and "Bad Homburg".
std::pair<std::string, std::string> SplitPostcodeCity(const std::string& text);

// The kind letter and number of an account number as typed: a leading
// letter is the kind, else 'D'; the number is the value of the rest.
std::pair<char, long> PersonNumberParts(const std::string& number);

// -------------------------------------------------- service records

inline constexpr std::uint32_t kLarServiceLength = 153;
struct LarService {
    std::string number, name1, name2;
    std::uint32_t memoBlock = 0;
    int rateRow = 0;
    double price = 0;
    int priceGroup = 0;
    int decimals = 0;
};
LarService DecodeLarService(const std::uint8_t* record);
// The three sales prices of a service: price × the factors of its group,
// rounded to cents; a group outside 0-9 takes the price itself.
std::array<Currency, 3> ServicePrices(const LarService& service, const LarHeader& header);

}  // namespace ktapi::freelancer
