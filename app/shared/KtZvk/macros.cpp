// Expansion of the purpose-text macros.
#include "KtZvk/macros.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "KtUtils/module_instance.h"
#include "KtZvk/record_text.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace {

// Copies the raw value into a tagCY, the form ValueToStr is given for QVT_CURRENCY. The zeroed
// buffer reads as an empty text if nothing is written to it.
std::string money(const Currency& value)
{
    const tagCY cy{value.Value()};
    char text[64] = {};
    ValueToStr(QVT_CURRENCY, &cy, text);
    return text;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "ü" is the two bytes C3 BC
// and counts once.
std::size_t characters(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace

std::string MacroKundenNr(HWND mainWindow, const std::string& account)
{
    if (account.empty()) return {};
    qvx::RecordPtr person(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!person) return account;
    SetFieldValue(person.get(), ids::KtrWin::PersKtoNummer, account.c_str());
    if (!dbFind(person.get(), ids::KtrWin::PersKtoNummer)) return account;
    // Once the person account is found its field is returned as it stands, even when empty; the
    // account key stands in only when the record cannot be opened or found.
    return qvx::TextField(person.get(), ids::KtrWin::PersKtoEigeneKundenNr);
}

int ZVKExpandMacro(HWND mainWindow, const std::string& opNumber, const std::string& reference, const tagKDATE& date,
                   const std::optional<Currency>& amount, const std::optional<Currency>& discount,
                   const std::string& pattern, std::string* out, const std::string& account, int maxLength)
{
    // The database is asked only when "$K" occurs. This plain search may match more than the split
    // does: "$$K" causes a lookup, yet stays text.
    const std::string customer = pattern.find("$K") != std::string::npos ? MacroKundenNr(mainWindow, account) : "";
    return ExpandMacroMitKunde(opNumber, reference, date, amount, discount, pattern, out, customer, maxLength);
}

// Reached from Datum when the date is not the last one asked for. The key packs the date, so 5
// March 2024 is 0x07E80305. Pointers to values of an unordered_map survive a rehash, so the
// remembered text stays valid as the map grows.
const std::string& MakroTexte::neuesDatum(std::uint32_t key, const tagKDATE& date)
{
    auto [found, added] = daten_.try_emplace(key);
    if (added) found->second = DatumText(date);
    letztesDatum_ = key;
    letztesDatumText_ = &found->second;
    return found->second;
}

const std::string& MakroTexte::neuerBetrag(const Currency& value)
{
    // Keyed by the raw number, so equal amounts share one text without being formatted again.
    auto [found, added] = betraege_.try_emplace(value.Value());
    if (added) found->second = money(value);
    letzterBetrag_ = value.Value();
    letzterBetragText_ = &found->second;
    return found->second;
}

MakroWerte::MakroWerte(const std::string& opNumber, const std::string& reference, const tagKDATE& date,
                       const std::optional<Currency>& amount, const std::optional<Currency>& discount,
                       const std::string& customer, MakroTexte& texte)
    : opNummer_(opNumber), referenz_(reference), kunde_(customer), datum_(date), texte_(texte)
{
    if (amount) betrag_ = amount->Abs();
    if (discount) skonto_ = discount->Abs();
}

int MakroWerte::Expand(const std::string& pattern, std::string* out, int maxLength) const
{
    if (!out) return 0;
    // Built aside, so out may be the pattern itself or one of the texts referred to.
    std::string text;
    const int result = AppendTo(pattern, text, maxLength);
    *out = std::move(text);
    return result;
}

MakroVorlage::MakroVorlage(std::string pattern) : pattern_(std::move(pattern))
{
    // Must agree with the cases in wert and berechnet: a letter listed only here expands to
    // nothing, one handled only there stays text.
    static constexpr std::string_view kMakros = "ORDBP%SATMJKZ";
    std::size_t von = 0;
    for (std::size_t i = 0;;) {
        // A '$' with a letter after it; an unknown letter stays text.
        const std::size_t dollar = pattern_.find('$', i);
        if (dollar == std::string::npos || dollar + 1 >= pattern_.size()) break;
        const char letter = pattern_[dollar + 1];
        i = dollar + 2;
        // Only i moves on, not von, so the unknown macro joins the next piece: "$X$R" gives one
        // piece, the text "$X" followed by R.
        if (kMakros.find(letter) == std::string_view::npos) continue;
        // "Re $R/$D" gives {0, 3, 'R'} and {5, 1, 'D'}, with no tail.
        teile_.push_back({von, dollar - von, letter});
        von = i;
    }
    if (von < pattern_.size()) teile_.push_back({von, pattern_.size() - von, 0});
}

// The view may point into scratch, so it must be used up before the next call with the same
// scratch.
std::string_view MakroWerte::wert(char makro, std::string& scratch) const
{
    switch (makro) {
    case 'O': return opNummer_;
    case 'R': return referenz_;
    case 'D': return texte_.Datum(datum_);
    case 'B': return texte_.Betrag(betrag_);
    case 'S': return texte_.Betrag(skonto_);
    case 'K': return kunde_;
    default: return berechnet(makro, scratch);
    }
}

std::string_view MakroWerte::berechnet(char makro, std::string& scratch) const
{
    const auto today = [this]() -> const tagKDATE& {
        // Read once per object, so the macros of today agree even when midnight passes between
        // them.
        if (!heute_) GetCurDate(&heute_.emplace());
        return *heute_;
    };
    switch (makro) {
    case 'P':
    case '%':
        // A discount of 3 on 150 gives 3 * 100 / 150 = 2. A zero amount gives no text instead of a
        // division by zero.
        if (betrag_ && skonto_ && betrag_->Value() != 0) return texte_.Betrag(*skonto_ * Currency(100) / *betrag_);
        return {};
    case 'A': return texte_.Datum(today());
    case 'T': return scratch = std::to_string(today().day);
    case 'M': return scratch = std::to_string(today().month);
    case 'J': return scratch = std::to_string(today().year);
    // Both values are absolute: -100 with a discount of -2 gives 98. Without an amount the text is
    // empty.
    case 'Z': return texte_.Betrag(betrag_ && skonto_ ? std::optional<Currency>(*betrag_ - *skonto_) : betrag_);
    default: return {};
    }
}

int MakroWerte::AppendTo(const std::string& pattern, std::string& text, int maxLength) const
{
    return AppendTo(MakroVorlage(pattern), text, maxLength);
}

int MakroWerte::AppendTo(const MakroVorlage& vorlage, std::string& text, int maxLength) const
{
    // Only what is appended from here on counts towards the limit, and a failure cuts text back to
    // this length.
    const std::size_t start = text.size();
    std::string scratch;
    for (const MakroVorlage::Teil& teil : vorlage.teile_) {
        text.append(vorlage.pattern_, teil.von, teil.laenge);
        if (teil.makro) text += wert(teil.makro, scratch);
    }
    // A text has no more characters than bytes: only a long one is counted.
    const std::size_t limit = static_cast<std::size_t>(std::max(maxLength, 0));
    // "Müller" has 7 bytes but 6 characters, so it passes a limit of 6 on the second test. A
    // negative maxLength counts as 0.
    if (text.size() - start <= limit || characters(std::string_view(text).substr(start)) <= limit) return 1;
    text.resize(start);
    return 0;
}

bool MakroWerte::Passt(const MakroVorlage& vorlage, int maxLength) const
{
    std::size_t bytes = 0;
    std::string scratch;
    // Only the sizes are used, so overwriting scratch at the next macro does no harm.
    for (const MakroVorlage::Teil& teil : vorlage.teile_)
        bytes += teil.laenge + (teil.makro ? wert(teil.makro, scratch).size() : 0);
    if (bytes <= static_cast<std::size_t>(std::max(maxLength, 0))) return true;
    std::string text;
    return AppendTo(vorlage, text, maxLength) != 0;
}

int ExpandMacroMitKunde(const std::string& opNumber, const std::string& reference, const tagKDATE& date,
                        const std::optional<Currency>& amount, const std::optional<Currency>& discount,
                        const std::string& pattern, std::string* out, const std::string& customer, int maxLength)
{
    MakroTexte texte;
    // The temporary refers to texte and the caller's strings, which outlive this expression. Its
    // cached texts last for this one call.
    return MakroWerte(opNumber, reference, date, amount, discount, customer, texte).Expand(pattern, out, maxLength);
}

}  // namespace ktzvk
