/*
 * Turns the header lines and fixed-layout binary records of three kinds of export file into typed
 * values, and derives from them account numbers, yearly asset rows and article prices. The header
 * readers return nothing unless the first line equals the expected tag. The record decoders read
 * at fixed byte offsets and get no length, so the caller must pass a complete record.
 * PlanAssetYears works on the result of DecodeEurAsset, and ServicePrices joins a decoded service
 * with the factors from ReadLarHeader. Nothing is kept between calls.
 */
#include "KtApi/freelancer/file_records.h"

#include <cctype>
#include <cmath>
#include <tuple>
#include <cstdio>

#include "KtApi/freelancer/section_file.h"

namespace ktapi::freelancer {

namespace {

// A header amount with comma or point as decimal separator; 0 when the
// field is no amount.
Currency headerAmount(const std::string& text)
{
    tagCY value{};
    return atocurr(text.c_str(), &value, 1) ? Currency(value) : Currency();
}

// Rows 1-5 of a rate table from the first five fields of a header line.
RateTable ratesOf(const std::string& line)
{
    RateTable rates{};
    std::vector<std::string> fields;
    SplitAtBlanks(line, fields);
    // Slot 0 keeps its default and the first field goes to slot 1: "0 7 19" fills slots 1 to 3 and
    // leaves 4 and 5 at zero.
    for (std::size_t i = 0; i < 5 && i < fields.size(); ++i) rates[i + 1] = headerAmount(fields[i]);
    return rates;
}

// The header lines of a file whose first line is the tag.
std::optional<std::vector<std::string>> taggedHeader(const std::string& path, const char* tag)
{
    auto lines = ReadHeaderLines(path);
    if (!lines || lines->empty() || (*lines)[0] != tag) return std::nullopt;
    return lines;
}

// `n` counts from 1. A line beyond the end reads as empty, so a short file yields empty fields
// instead of failing.
std::string lineAt(const std::vector<std::string>& lines, std::size_t n)
{
    return n >= 1 && n <= lines.size() ? lines[n - 1] : std::string();
}

// Six digits are a minimum width: 'D' and 42 give "D000042", while a longer number is written in
// full.
std::string formatNumber(char letter, long number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%c%06ld", letter, number);
    return text;
}

}  // namespace

std::optional<EurHeader> ReadEurHeader(const std::string& path)
{
    auto lines = taggedHeader(path, kEurTag);
    if (!lines) return std::nullopt;
    EurHeader header;
    header.lines = std::move(*lines);
    // Read through the header because `*lines` has been moved from by now.
    header.rates = ratesOf(header.line(16));
    return header;
}

std::optional<LarHeader> ReadLarHeader(const std::string& path)
{
    auto lines = taggedHeader(path, kLarTag);
    if (!lines) return std::nullopt;
    LarHeader header;
    header.unit = lineAt(*lines, 7);
    header.rates = ratesOf(lineAt(*lines, 19));
    std::vector<std::string> fields;
    for (std::size_t group = 0; group < 10; ++group) {
        SplitAtBlanks(lineAt(*lines, 20 + group), fields);
        for (std::size_t k = 0; k < 3 && k < fields.size(); ++k) header.factors[group][k] = headerAmount(fields[k]);
    }
    return header;
}

std::optional<ZvkHeader> ReadZvkHeader(const std::string& path)
{
    auto lines = taggedHeader(path, kZvkTag);
    if (!lines) return std::nullopt;
    auto bankAt = [&](std::size_t first, std::size_t nameWidth) {
        return ZvkBank{lineAt(*lines, first).substr(0, 8), lineAt(*lines, first + 1).substr(0, 11),
                       lineAt(*lines, first + 2).substr(0, nameWidth)};
    };
    return ZvkHeader{bankAt(5, 30), bankAt(15, 32)};
}

EurAccount DecodeEurAccount(const std::uint8_t* record)
{
    EurAccount account;
    account.digits = TextAt(record, 0, 4);
    account.name = TextAt(record, 4, 60);
    account.accountClass = static_cast<char>(record[64]);
    account.taxCode = static_cast<char>(record[65]);
    account.privateWithDeductible = DoubleAt(record, 66);
    account.privateWithoutDeductible = DoubleAt(record, 90);
    return account;
}

// Right-aligned, "8400" becomes "S840000" and the template is ignored. Otherwise the digits
// overwrite the template from its fourth character and the rest of it stays: "S00120000" becomes
// "S00840000". A template that is too short is first padded with blanks, since replace needs
// position 3 to exist.
std::string EurAccountNumber(const std::string& templateAccount, const std::string& digits, bool rightAligned)
{
    if (rightAligned) return "S" + digits + "00";
    std::string number = templateAccount;
    if (number.size() < 3 + digits.size()) number.resize(3 + digits.size(), ' ');
    number.replace(3, digits.size(), digits);
    return number;
}

EurAsset DecodeEurAsset(const std::uint8_t* record)
{
    EurAsset asset;
    asset.number = NumberAt(record, 0, 4);
    asset.name = TextAt(record, 4, 30);
    asset.cost = DoubleAt(record, 64);
    asset.acquired = DateAt(record, 72);
    asset.life = I16At(record, 80);
    // The yearly amounts start at byte 82 and the account number at 170, which leaves room for
    // eleven values of eight bytes. A larger kAssetYears would read into the fields behind them.
    for (int i = 0; i < kAssetYears; ++i) {
        asset.depreciation[i] = DoubleAt(record, 82 + 8 * static_cast<std::size_t>(i));
        asset.specialPercent[i] = DoubleAt(record, 186 + 8 * static_cast<std::size_t>(i));
    }
    asset.depreciationAccount = NumberAt(record, 170, 4);
    asset.lowValue = record[174] == '1';
    asset.decliningBalance = record[175] == '1';
    asset.decliningRate = DoubleAt(record, 176);
    asset.decliningYears = I16At(record, 184);
    return asset;
}

// Walks from the year of acquisition, carrying the residual value and the special depreciation
// forward. In each row `accumulated` plus `residual` equals the cost as Money gives it.
AssetPlan PlanAssetYears(const EurAsset& asset, int firstFiscalYear)
{
    AssetPlan plan;
    const Currency costAsRead = Money(asset.cost);
    const int method = asset.decliningBalance ? 1 : 0;
    Currency residual = MoneyRounded(asset.cost);
    Currency accumulatedSpecial;
    int year = asset.acquired.year;
    // Runs one year past the life, so a life of 3 from 2000 can give rows for 2000 to 2003;
    // kAssetYears caps it to the years the record holds.
    for (int i = 0; i <= asset.life && i < kAssetYears; ++i, ++year) {
        AssetYear row;
        row.year = year;
        // Years before the first fiscal year get method 3 whatever the file says. `decliningYears`
        // counts from acquisition: acquired 1998, first fiscal year 2000, four declining years
        // give 3, 3, 1, 1, then 0.
        row.method = year < firstFiscalYear ? 3 : (i < asset.decliningYears ? method : 0);
        // Must come before this year's depreciation is subtracted, as it is the value at the start
        // of the year. It stays at its default when the loop never reaches that year.
        if (year == firstFiscalYear) plan.costAtFirstYear = residual;
        row.total = MoneyRounded(std::fabs(asset.depreciation[i]));
        // The special part is a percentage of the cost and is contained in the total, not added to
        // it. Cost 1000, total 300 and 20 percent give special 200, ordinary 100 and residual 700.
        if (asset.specialPercent[i] != 0) row.special = MoneyRounded(asset.specialPercent[i] * asset.cost / 100);
        residual -= row.total;
        accumulatedSpecial += row.special;
        row.ordinary = row.total - row.special;
        row.residual = residual;
        row.accumulatedSpecial = accumulatedSpecial;
        row.accumulated = costAsRead - residual;
        // The extra year after the life counts only if the file has depreciation for it.
        row.written = i < asset.life || row.total > Currency();
        plan.years.push_back(row);
        // Checked after the row is added, so the year that uses up the value is still in the plan.
        if (residual <= Currency()) break;
    }
    return plan;
}

// The cut falls at the first blank after the first word: "D-12345 Berlin" gives "D-12345" and
// "Berlin". Leading blanks stay in the first part, and a text of one word leaves the second empty.
std::pair<std::string, std::string> SplitPostcodeCity(const std::string& text)
{
    auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    while (at < text.size() && !isDigit(text[at]) && text[at] != ' ') ++at;
    while (at < text.size() && isDigit(text[at])) ++at;
    while (at < text.size() && text[at] != ' ') ++at;
    std::size_t rest = at;
    while (rest < text.size() && text[rest] == ' ') ++rest;
    return {text.substr(0, at), text.substr(rest)};
}

// Any first character that is no digit is taken as the kind, even a blank. "K000123" gives 'K' and
// the number from "000123"; a bare or empty number counts as 'D'.
std::pair<char, long> PersonNumberParts(const std::string& number)
{
    if (!number.empty() && !std::isdigit(static_cast<unsigned char>(number[0])))
        return {number[0], LeadingNumber(number.substr(1))};
    return {'D', LeadingNumber(number)};
}

FilePerson DecodeLarCustomer(const std::uint8_t* record)
{
    FilePerson person;
    person.number = formatNumber('D', NumberAt(record, 0, 25));
    person.name1 = TextAt(record, 25, 30);
    person.name2 = TextAt(record, 55, 30);
    person.street = TextAt(record, 85, 30);
    std::tie(person.postcode, person.city) = SplitPostcodeCity(TextAt(record, 115, 40));
    person.salutation = TextAt(record, 155, 40);
    person.phone = TextAt(record, 195, 20);
    person.fax = TextAt(record, 215, 20);
    person.taxKey = DigitValue(record[235]);
    person.bankCode = TextAt(record, 236, 15);
    person.bankAccount = TextAt(record, 251, 11);
    person.priceGroup = DigitValue(record[262]);
    // Marks the price group as brought by the file; DecodeZvkPayee leaves this flag and
    // `hasDunning` alone because its record has neither field.
    person.hasPriceGroup = true;
    person.discount = Money(DoubleAt(record, 263));
    person.lastTurnover = DateAt(record, 271);
    person.noteBlock = U32At(record, 303);
    person.dunning = DigitValue(record[311]);
    person.hasDunning = true;
    return person;
}

FilePerson DecodeZvkPayee(const std::uint8_t* record)
{
    FilePerson person;
    person.number = formatNumber('K', NumberAt(record, 0, 4));
    person.salutation = TextAt(record, 4, 20);
    person.name1 = TextAt(record, 24, 30);
    person.name2 = TextAt(record, 54, 30);
    person.street = TextAt(record, 84, 30);
    std::tie(person.postcode, person.city) = SplitPostcodeCity(TextAt(record, 114, 30));
    person.ownCustomerNumber = TextAt(record, 144, 40);
    person.phone = TextAt(record, 184, 20);
    person.fax = TextAt(record, 204, 20);
    person.bankCode = TextAt(record, 224, 8);
    person.bankAccount = TextAt(record, 232, 11);
    person.lastTurnover = DateAt(record, 243);
    person.taxKey = DigitValue(record[255]);
    return person;
}

LarService DecodeLarService(const std::uint8_t* record)
{
    LarService service;
    service.number = TextAt(record, 0, 14);
    service.name1 = TextAt(record, 14, 40);
    service.name2 = TextAt(record, 54, 40);
    service.memoBlock = U32At(record, 94);
    // Rate row, price group and decimals are the byte values themselves, unlike the customer's
    // price group, which is a digit character.
    service.rateRow = record[102];
    service.price = DoubleAt(record, 103);
    service.priceGroup = record[111];
    service.decimals = record[120];
    return service;
}

// Each price starts again from the base price, so rounding does not carry over. Price 80 with
// factors 1, 1.5 and 2 gives 80, 120 and 160; a group outside 0 to 9 gives the rounded base price
// three times.
std::array<Currency, 3> ServicePrices(const LarService& service, const LarHeader& header)
{
    std::array<Currency, 3> prices{};
    for (std::size_t k = 0; k < 3; ++k) {
        Currency price = Money(service.price);
        if (service.priceGroup >= 0 && service.priceGroup < 10)
            price *= header.factors[static_cast<std::size_t>(service.priceGroup)][k];
        price.Round(2, 0);
        prices[k] = price;
    }
    return prices;
}

}  // namespace ktapi::freelancer
