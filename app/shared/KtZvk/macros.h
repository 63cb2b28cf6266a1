#pragma once
// The text macros of payment purpose texts: "$" and a letter in a pattern
// stand for the open item ($O), reference ($R), date ($D), absolute amount
// ($B), discount percentage ($P, $%), absolute discount ($S), today ($A,
// $T, $M, $J), the customer number at the supplier or the account ($K) and
// the amount less the discount ($Z), each formatted as its type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktzvk {

// The texts of dates and amounts as the macros write them, kept for the
// values met again: the items of a payment run share few dates and amounts.
class MakroTexte {
public:
    MakroTexte() = default;
    MakroTexte(const MakroTexte&) = delete;
    MakroTexte& operator=(const MakroTexte&) = delete;
    const std::string& Datum(const tagKDATE& date)
    {
        const std::uint32_t key = static_cast<std::uint32_t>(date.year) << 16 | date.month << 8 | date.day;
        return letztesDatumText_ && key == letztesDatum_ ? *letztesDatumText_ : neuesDatum(key, date);
    }
    // "" for no value.
    const std::string& Betrag(const std::optional<Currency>& value)
    {
        if (!value) return leer_;
        return letzterBetragText_ && value->Value() == letzterBetrag_ ? *letzterBetragText_ : neuerBetrag(*value);
    }

private:
    const std::string& neuesDatum(std::uint32_t key, const tagKDATE& date);
    const std::string& neuerBetrag(const Currency& value);

    std::unordered_map<std::uint32_t, std::string> daten_;
    std::unordered_map<std::int64_t, std::string> betraege_;
    std::string leer_;
    // The text asked for last of each kind: the items of a run mostly repeat
    // the date and amount before them (the map keeps the text in place).
    std::uint32_t letztesDatum_ = 0;
    const std::string* letztesDatumText_ = nullptr;
    std::int64_t letzterBetrag_ = 0;
    const std::string* letzterBetragText_ = nullptr;
};

// A pattern split once into its pieces: each a text taken as it stands
// (unknown macros and a trailing '$' included) and the letter of the macro
// after it (0 for none). Filling it for many items finds no '$' again.
class MakroVorlage {
public:
    explicit MakroVorlage(std::string pattern);
    const std::string& Text() const { return pattern_; }

private:
    friend class MakroWerte;
    struct Teil {
        std::size_t von, laenge;
        char makro;
    };
    std::string pattern_;
    std::vector<Teil> teile_;
};

// The values the macros of a pattern stand for, their texts taken from
// texte. The texts given are referred to, not copied: they must outlive the
// values.
class MakroWerte {
public:
    MakroWerte(const std::string& opNumber, const std::string& reference, const tagKDATE& date,
               const std::optional<Currency>& amount, const std::optional<Currency>& discount,
               const std::string& customer, MakroTexte& texte);

    // 1 with the expanded pattern in out; 0 and an empty out when it is
    // longer than maxLength characters. A discount without value leaves $P
    // and $% empty and makes $Z the absolute amount.
    int Expand(const std::string& pattern, std::string* out, int maxLength) const;
    // The expansion appended to text: 1; 0 with text as it was when the
    // expansion is longer than maxLength characters.
    int AppendTo(const std::string& pattern, std::string& text, int maxLength) const;
    int AppendTo(const MakroVorlage& vorlage, std::string& text, int maxLength) const;
    // Whether the expansion has at most maxLength characters, the text
    // built only when its bytes are more.
    bool Passt(const MakroVorlage& vorlage, int maxLength) const;

private:
    // The text of one macro (scratch holds what is made on the spot).
    std::string_view wert(char makro, std::string& scratch) const;
    // The macros computed from the values or today, apart from the common
    // ones taken as they are.
    std::string_view berechnet(char makro, std::string& scratch) const;

    const std::string& opNummer_;
    const std::string& referenz_;
    const std::string& kunde_;
    tagKDATE datum_;
    std::optional<Currency> betrag_, skonto_;  // absolute values
    MakroTexte& texte_;
    mutable std::optional<tagKDATE> heute_;  // read on the first macro of today
};

// The values given once: 1 with the expanded pattern in out; 0 and an empty
// out when it is longer than maxLength characters.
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
