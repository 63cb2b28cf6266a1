// Slip reference numbers, their grouped display, code lines and the reverse
// lookup of account and open item from a payment text.
#include "KtZvk/references.h"

#include <cctype>
#include <cstring>

#include "KtZvk/fields.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "dlg/dlg.h"
#include "ids/KtZvk.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace ktzvk {

namespace {

// Left-aligned in width places, filled with '0' on the right.
std::string leftZeros(std::string digits, std::size_t width)
{
    // Longer input is cut on the right as well: "4711" in nine places gives "471100000", "1234567"
    // in six gives "123456".
    digits.resize(width, '0');
    return digits;
}

std::string rightZeros(const std::string& digits, std::size_t width)
{
    // Too long a text keeps its last places: "12345" in three gives "345", while "42" in five
    // gives "00042".
    return digits.size() >= width ? digits.substr(digits.size() - width) : std::string(width - digits.size(), '0') + digits;
}

bool profileSwitch(HWND mainWindow, const char* name)
{
    LONG value = 1;
    // A setting that can't be read is written back as 1, so that it exists from the first use on;
    // the value is set again because the failed read had its address.
    if (!RegistryGetValue(mainWindow, "Profile", name, &value, QVT_BOOL, 0)) {
        value = 1;
        RegistrySetValue(mainWindow, "Profile", name, &value, QVT_BOOL, 0);
    }
    return value != 0;
}

// The amount's digits in cents; "" for a negative amount.
std::string centDigits(const Currency& amount)
{
    // Value() counts ten-thousandths, so 1234,50 is 12345000 and the division gives "123450".
    // Rounding to two places comes first, or the division would simply cut the rest off.
    Currency cents = amount;
    cents.Round(2, 0);
    if (cents.Value() < 0) return {};
    return std::to_string(cents.Value() / 100);
}

}  // namespace

int ZvkFillUeberwFussArt(HWND dialog, WORD item)
{
    DlgItemSetFormat(dialog, item, Text(ids::KtZvk::sFussArten).c_str());
    return 1;
}

// Puts together participant (11 places, 27-digit kind only), account (6), open item (9) and check
// digit, which makes 27 or 16 digits. Account "D000123" and item "R004711" give "000123",
// "004711000" and the check digit; OpDetektiv reads them back from these places, so the two must
// change together.
std::string GenOPRefNr(int kind, const std::string& account, const std::string& opNumber,
                       const std::string& participant, VesrAusrichtung align)
{
    if (kind == kFussUebwD) return account + opNumber;
    if (kind != kFussVesr16 && kind != kFussVesr27) return {};
    std::string out;
    if (kind == kFussVesr27) {
        const std::string digits = NurZiffern(participant, 11);
        // Participant "1234" becomes "00123400000" here; in eleven places it would be
        // "00000001234" right-aligned or "12340000000" left-aligned.
        if (digits.size() <= 6 && align.align6Right)
            out = rightZeros(digits, 6) + "00000";
        else
            out = align.align11Right ? rightZeros(digits, 11) : leftZeros(digits, 11);
    }
    out += leftZeros(NurZiffern(account, 6), 6);
    out += leftZeros(NurZiffern(opNumber, 9), 9);
    // The check digit covers everything before it, the participant included, so it has to be added
    // last.
    out += Mod10Gen(out.c_str());
    return out;
}

int ZvkGenOPRefNr(HWND mainWindow, std::string* out, const char* account, const char* opNumber, LONG houseBank,
                  int kind)
{
    if (!out) return 1;
    std::string participant;
    VesrAusrichtung align;
    if (kind == kFussVesr27) {
        // A house bank that can't be read leaves the participant empty, which turns into eleven
        // zeros in the reference.
        HausbankDaten bank;
        if (HausbankLesen(mainWindow, houseBank, &bank)) participant = bank.besrNr;
        align.align6Right = profileSwitch(mainWindow, "Align_6_Right");
        align.align11Right = profileSwitch(mainWindow, "Align_11_Right");
    }
    *out = GenOPRefNr(kind, account ? account : "", opNumber ? opNumber : "", participant, align);
    return 1;
}

int ZvkFormatOpRefNr(int kind, const char* reference, char* out, int outSize)
{
    const std::string digits = NurZiffern(reference ? reference : "");
    if (digits.empty() || !out) return 0;
    std::string text;
    if (kind == kFussVesr16 || kind == kFussVesr27) {
        // The remainder goes into the first group, so 16 digits are shown as 1+5+5+5 and 27 as
        // 2+5+5+5+5+5. Without a remainder the text is still empty at the first full group, which
        // then gets no leading blank.
        const std::size_t head = digits.size() % 5;
        text = digits.substr(0, head);
        for (std::size_t i = head; i < digits.size(); i += 5) text += (text.empty() ? "" : " ") + digits.substr(i, 5);
    } else {
        text = reference;
    }
    // The extra place is for the terminator; on failure out is left as it was.
    if (text.size() > 78 || static_cast<int>(text.size()) + 1 > outSize) return 0;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 1;
}

int GenUebwFussZeile(int kind, const std::optional<Currency>& amount, const char* reference, const char* bankCode,
                     const char* account, OcrZeichen symbols, char* out, int outSize)
{
    if (!out || outSize < 1) return 0;
    if (kind == kFussKeine) {
        *out = 0;
        return 1;
    }
    std::string line;
    if (kind == kFussUebwD) {
        if (outSize < 54) return 0;
        // The line starts as 53 blanks and the fields are set at fixed columns, so a missing
        // account, amount or bank code leaves its columns and its symbol blank without moving the
        // others.
        line.assign(53, ' ');
        const std::string konto = NurZiffern(account ? account : "", 10);
        if (!konto.empty()) {
            SchreibeGruppe(line, 15, -10, konto, '0');
            line[25] = symbols.stuhl;
        }
        if (amount) {
            SchreibeGruppe(line, 27, -11, centDigits(*amount), '0');
            line[38] = symbols.gabel;
        }
        if (bankCode && *bankCode) {
            SchreibeGruppe(line, 40, 8, std::string(bankCode).substr(0, 8), ' ');
            line[48] = symbols.haken;
        }
    } else if (kind == kFussVesr16 || kind == kFussVesr27) {
        const std::size_t r = kind == kFussVesr16 ? 16 : 27;
        // Without an amount the 16-digit line is "042>" (4), reference (16), "+ " (2), account (9)
        // and ">" (1), 32 in all. With one, the head is "01", ten digits, check digit and ">", 14
        // places and so ten more.
        const std::size_t length = (kind == kFussVesr16 ? 32 : 43) + (amount ? 10 : 0);
        if (static_cast<std::size_t>(outSize) < length + 1) return 0;
        if (amount) {
            const std::string cents = centDigits(*amount);
            // rightZeros would cut the leading digits of a longer amount and so print a smaller
            // one.
            if (cents.size() > 10) return 0;
            // 1234,50 gives "01" and "0000123450", then the check digit over these twelve digits.
            line = "01" + rightZeros(cents, 10);
            line += Mod10Gen(line.c_str());
            line += '>';
        } else {
            line = "042>";
        }
        // KtoPump works on the buffer itself, hence the copy; the zero fill keeps it terminated
        // when the account is cut at 31 characters.
        char pumped[32] = {};
        std::strncpy(pumped, account ? account : "", sizeof pumped - 1);
        KtoPump(pumped);
        line += rightZeros(NurZiffern(reference ? reference : ""), r) + "+ " + rightZeros(NurZiffern(pumped), 9) + ">";
    } else {
        return 0;
    }
    std::memcpy(out, line.c_str(), line.size() + 1);
    return 1;
}

int ZvkGenUebwFussZeile(HWND mainWindow, int kind, const tagCY* amount, const char* reference,
                        const char* bankCode, const char* account, char* out, int outSize)
{
    const OcrZeichen symbols{GetStuhl(mainWindow), GetHaken(mainWindow), GetGabel(mainWindow)};
    std::optional<Currency> value;
    // A null amount stays an empty optional, which is not the same as zero: the slip line is then
    // built without an amount.
    if (amount) value = Currency(*amount);
    return GenUebwFussZeile(kind, value, reference, bankCode, account, symbols, out, outSize);
}

// Reads the text as runs of other characters followed by runs of digits. The last non-blank
// character before the digits decides what a short number means, and a later match replaces an
// earlier one.
int OpDetektiv(const char* text, std::string* account, std::string* opNumber, std::string* participant)
{
    if (!text) return 0;
    std::string konto, op;
    const char* p = text;
    while (*p) {
        char prefix = 0;
        while (*p && !std::isdigit(static_cast<unsigned char>(*p))) {
            if (*p != ' ') prefix = *p;
            ++p;
        }
        std::string digits;
        // Blanks within the digits are skipped, so a reference printed in groups of five is read
        // as one number.
        while (*p && (std::isdigit(static_cast<unsigned char>(*p)) || *p == ' ')) {
            if (*p != ' ') digits += *p;
            ++p;
        }
        // A length of 16 or 27 with a valid check digit counts as a slip reference; it overrides
        // what letters gave before and ends the search.
        if ((digits.size() == 16 || digits.size() == 27) && Modulo10(digits.c_str())) {
            if (digits.size() == 27 && participant) *participant = digits.substr(0, 6);
            const std::string ref = digits.substr(digits.size() - 16);
            konto = "D" + ref.substr(0, 6);
            op = "R" + ref.substr(6, 6);
            break;
        }
        if (digits.empty() || digits.size() > 6) continue;
        if (prefix == 'R' || prefix == 'r')
            op = "R" + digits;
        else if (prefix == 'D' || prefix == 'd' || prefix == 'K' || prefix == 'k')
            konto = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(prefix)))) + digits;
    }
    auto widen = [](std::string& value) {
        // Zeros go in behind the letter up to seven characters: "R4711" becomes "R004711".
        if (value.size() >= 2 && value.size() < 7) value.insert(1, 7 - value.size(), '0');
    };
    widen(konto);
    widen(op);
    // A part that was not found leaves the caller's text unchanged.
    if (account && !konto.empty()) *account = konto;
    if (opNumber && !op.empty()) *opNumber = op;
    return konto.empty() && op.empty() ? 0 : 1;
}

}  // namespace ktzvk
