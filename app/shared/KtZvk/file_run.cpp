// The file-writing payment runs and the fields of fixed-width records.
#include "KtZvk/file_run.h"

#include <cstdio>
#include <filesystem>

#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/fields.h"
#include "KtZvk/module_instance.h"
#include "ids/KtZvk.h"
#include "utils/msgbox.h"

namespace ktzvk {

namespace z = ids::KtZvk;

// Value() counts ten-thousandths, so half a cent is 50 and a cent is 100: 12.345 is 123450, and
// (123450 + 50) / 100 gives "1235". The sign is dropped first, so the rounding goes away from zero
// for debits too.
std::string CentZiffern(const Currency& amount)
{
    std::int64_t value = amount.Value();
    if (value < 0) value = -value;
    return std::to_string((value + 50) / 100);
}

std::string DezimalText(const Currency& amount, int decimals)
{
    std::int64_t value = amount.Value();
    if (value < 0) value = -value;
    // The scale is what remains between the wanted decimals and the four stored ones: 2 decimals
    // give 100, 3 give 10.
    std::int64_t scale = 1;
    for (int i = decimals; i < 4; ++i) scale *= 10;
    std::string text = std::to_string((value + scale / 2) / scale);
    const std::size_t d = static_cast<std::size_t>(decimals);
    // Small amounts need a digit before the comma: 0.05 with 2 decimals becomes "5", is padded to
    // "005" and ends as "0,05".
    if (text.size() <= d) text.insert(0, d + 1 - text.size(), '0');
    text.insert(text.size() - d, ",");
    return text;
}

std::string IsoWaehrung(int currency)
{
    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetISOWaehrungCode(currency, code);
    return code;
}

namespace {

std::string sechsZiffern(int a, int b, int c)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", a % 100, b % 100, c % 100);
    return text;
}

}  // namespace

std::string DatumTTMMJJ(const tagKDATE& date) { return sechsZiffern(date.day, date.month, date.year); }
std::string DatumJJMMTT(const tagKDATE& date) { return sechsZiffern(date.year, date.month, date.day); }

// An empty or all-blank value returns true with no digits, so a caller that needs a number has to
// test for that as Ziffernfeld does. After false, digits holds what came before the bad character.
bool NurZiffernOhneBlanks(const std::string& value, std::string* digits)
{
    digits->clear();
    for (char c : value) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') return false;
        *digits += c;
    }
    return true;
}

// Writes straight into the string's storage, so the record must already reach to pos - 1 + width.
void FeldText(std::string& record, std::size_t pos, int width, const std::string& value, bool expandUmlauts,
              int fieldKind, char fill)
{
    SetStr(record.data() + pos - 1, width, QVT_TEXT, value.c_str(), fill, nullptr, nullptr, false, fieldKind,
           expandUmlauts);
}

// With width 5, "42" becomes "00042" and "1234567" becomes "34567". Amounts go through Betragsfeld
// first because this cut is silent.
void FeldZahl(std::string& record, std::size_t pos, std::size_t width, const std::string& digits)
{
    const std::string kept = digits.size() > width ? digits.substr(digits.size() - width) : digits;
    record.replace(pos - 1, width, std::string(width - kept.size(), '0') + kept);
}

int CDateiZahlung::DateiOeffnen(const std::string& path)
{
    dateiName_ = path;
    // DateiFertig judges by this count whether a payment was written, so it must start at 0 for
    // each file.
    saetze_ = 0;
    if (datei_.Oeffnen(path)) return 1;
    LogBuch(Formatted(z::sDateiNichtOffen, path.c_str()));
    return 0;
}

int CDateiZahlung::DateiVorbereiten(const std::string& path)
{
    // The error code keeps exists() from throwing; a path that cannot be queried counts as absent
    // and goes on to DateiOeffnen, which logs a failure.
    std::error_code error;
    if (std::filesystem::exists(path, error) &&
        DLLMsgBox(Instance(), ktutils::kOkCancelBox, window_, z::sDateiUeberschreiben, path.c_str()) != IDOK)
        return 0;
    return DateiOeffnen(path);
}

int CDateiZahlung::DateiFertig(bool emptyAllowed)
{
    if (!datei_.Offen()) return 0;
    // A derived run that leaves saetze_ at 0 has its file discarded here unless it allows an empty
    // one.
    if (saetze_ == 0 && !emptyAllowed) {
        LogBuch(Text(z::sKeineZahlungGeschrieben));
        datei_.Verwerfen();
        return 0;
    }
    if (datei_.Abschliessen()) return 1;
    LogBuch(Formatted(z::sDateiVerworfen, dateiName_.c_str()));
    return 0;
}

// A failed write is logged but the file stays open, so the caller has to end the run on false.
bool CDateiZahlung::Schreiben(const std::string& bytes, UINT failureText)
{
    if (datei_.Schreiben(bytes)) return true;
    LogBuch(Text(failureText));
    return false;
}

bool CDateiZahlung::Ziffernfeld(const ZvkEinzelZahlung& zahlung, const char* label, const std::string& value,
                                int width, std::string* digits)
{
    if (!NurZiffernOhneBlanks(value, digits) || digits->empty()) {
        LogBuch(Formatted(z::sZahlungNurZiffern, zahlung.personKonto.c_str(), zahlung.name1.c_str(), label));
        return false;
    }
    // The length is tested after the blanks are gone: "1234 5678" fits a width of 8.
    if (digits->size() > static_cast<std::size_t>(width)) {
        LogBuch(Formatted(z::sZahlungZuLang, zahlung.personKonto.c_str(), zahlung.name1.c_str(), label, width));
        return false;
    }
    return true;
}

bool CDateiZahlung::Betragsfeld(const ZvkEinzelZahlung& zahlung, int width, std::string* cents)
{
    *cents = CentZiffern(ZahlBetrag(zahlung));
    // Width 5 holds at most 999,99; 1000,00 has six digits and is refused.
    if (cents->size() <= static_cast<std::size_t>(width)) return true;
    LogBuch(Formatted(z::sZahlungZuLang, zahlung.personKonto.c_str(), zahlung.name1.c_str(), "Betrag", width));
    return false;
}

bool CDateiZahlung::VZPruefen(const ZvkEinzelZahlung& zahlung, std::size_t maxLength)
{
    // Utf8Laenge is used because size() would count an umlaut as two bytes and refuse texts that
    // fit.
    if (Utf8Laenge(zahlung.verwendungszweck) <= maxLength) return true;
    LogBuch(Formatted(z::sZahlungVZZuLang, zahlung.personKonto.c_str(), zahlung.name1.c_str(),
                      static_cast<int>(maxLength)));
    return false;
}

}  // namespace ktzvk
