#include "KtFibu/open_items/dunning_rules.h"

#include <algorithm>
#include <cctype>

#include "win/text.h"

namespace ktfibu::dunning {

namespace {

constexpr std::size_t kPurposeLength = 108;
constexpr std::size_t kPurposeLine = 54;
constexpr std::size_t kEsr16 = 16, kEsr27 = 27;

std::string digitsOf(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits;
}

// Left-padded with zeros, or the last `width` digits when longer.
std::string padded(const std::string& digits, std::size_t width)
{
    if (digits.size() >= width) return digits.substr(digits.size() - width);
    return std::string(width - digits.size(), '0') + digits;
}

}  // namespace

bool IsDue(const DueFacts& item, const tagKDATE& lastDunning, const tagKDATE& printDate, const tagKDATE& keyDate)
{
    if (item.rest < Currency()) return true;
    if (item.rest == Currency()) return false;
    if (DateToJulian(&lastDunning) != 0) {
        const DWORD allowed = DateToJulian(&lastDunning) + static_cast<DWORD>(std::max<LONG>(item.periodDays, 0));
        if (DateToJulian(&printDate) < allowed) return false;
    }
    if (!item.hasPosting) return false;
    const tagKDATE reached = AddDays(item.due, item.periodDays);
    return DateToJulian(&reached) <= DateToJulian(&keyDate);
}

LONG RaisedLevel(LONG level, LONG highest) { return level < highest ? level + 1 : level; }

std::string DateText(const tagKDATE& date)
{
    char text[16] = "";
    DateToStr(&date, text);
    return text;
}

tagKDATE AddDays(const tagKDATE& date, LONG days)
{
    const DWORD julian = DateToJulian(&date);
    tagKDATE result{};
    if (julian == 0) return result;
    if (!JulianToDate(&result, static_cast<DWORD>(static_cast<LONG>(julian) + days))) return tagKDATE{};
    return result;
}

std::string ExpandPlaceholders(const std::string& text, const std::map<char, std::string>& values)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size()) break;
        const auto value = values.find(text[++i]);
        if (value != values.end()) out += value->second;
    }
    return out;
}

Currency LetterFee(const Currency& levelFee, bool percent, const Currency& total, int ledgerCurrency,
                   int accountCurrency)
{
    Currency fee;
    if (percent) {
        fee = total.GetPercent(levelFee, 1);
    } else {
        fee = levelFee;
        fee.Convert(ledgerCurrency, accountCurrency);
    }
    fee.Round(2, 0);
    return fee;
}

Purpose PaymentPurpose(const std::string& head, const std::vector<std::string>& lines)
{
    std::string text = head;
    for (const std::string& line : lines) {
        if (text.size() + line.size() + 1 >= kPurposeLength) {
            // The dots must stay inside the two printed lines.
            text = std::string(qvx::utf8Cut(text, kPurposeLength - 3)) + "...";
            break;
        }
        text += ' ';
        text += line;
    }
    Purpose p;
    p.line1 = text.substr(0, kPurposeLine);
    if (text.size() > kPurposeLine) p.line2 = text.substr(kPurposeLine, kPurposeLine);
    return p;
}

int EsrCheckDigit(const std::string& digits)
{
    static constexpr int kTable[] = {0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
    int carry = 0;
    for (char c : digits)
        if (std::isdigit(static_cast<unsigned char>(c))) carry = kTable[(carry + (c - '0')) % 10];
    return (10 - carry) % 10;
}

std::string PaymentReference(LONG kind, const std::string& account, const std::string& number,
                             const std::string& participant)
{
    if (kind == kZahlartUeberweisung) return account + number;
    if (kind != kZahlartVesr16 && kind != kZahlartVesr27) return {};
    const std::size_t length = kind == kZahlartVesr16 ? kEsr16 : kEsr27;
    std::string head = kind == kZahlartVesr27 ? digitsOf(participant) : std::string();
    const std::string own = digitsOf(account) + padded(digitsOf(number), 6);
    const std::size_t room = length - 1 - std::min(head.size(), length - 1);
    head = head.substr(0, length - 1 - room) + padded(own, room);
    return head + static_cast<char>('0' + EsrCheckDigit(head));
}

std::string PaymentCodeLine(LONG kind, const Currency& amount, const std::string& reference,
                            const std::string& participant)
{
    if (kind != kZahlartVesr16 && kind != kZahlartVesr27) return {};
    Currency cents = amount;
    cents.Round(2, 0);
    const std::string value = padded(std::to_string(std::max<std::int64_t>(cents.Value() / 100, 0)), 10);
    const std::string head = "01" + value;
    return head + static_cast<char>('0' + EsrCheckDigit(head)) + ">" + reference + "+ " + digitsOf(participant) + ">";
}

AmountText SplitAmount(const Currency& amount, char decimalSeparator)
{
    AmountText a;
    a.whole = amount.ToStr(2, 0);
    const std::size_t at = a.whole.rfind(decimalSeparator);
    a.units = a.whole.substr(0, at);
    if (at != std::string::npos) a.cents = a.whole.substr(at + 1);
    return a;
}

}  // namespace ktfibu::dunning
