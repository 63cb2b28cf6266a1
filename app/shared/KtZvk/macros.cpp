// Expansion of the purpose-text macros.
#include "KtZvk/macros.h"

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

std::string money(const std::optional<Currency>& value)
{
    if (!value) return {};
    const tagCY cy{value->Value()};
    char text[64] = {};
    ValueToStr(QVT_CURRENCY, &cy, text);
    return text;
}

std::size_t characters(const std::string& text)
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
    return qvx::TextField(person.get(), ids::KtrWin::PersKtoEigeneKundenNr);
}

int ZVKExpandMacro(HWND mainWindow, const std::string& opNumber, const std::string& reference, const tagKDATE& date,
                   const std::optional<Currency>& amount, const std::optional<Currency>& discount,
                   const std::string& pattern, std::string* out, const std::string& account, int maxLength)
{
    const std::string customer = pattern.find("$K") != std::string::npos ? MacroKundenNr(mainWindow, account) : "";
    return ExpandMacroMitKunde(opNumber, reference, date, amount, discount, pattern, out, customer, maxLength);
}

int ExpandMacroMitKunde(const std::string& opNumber, const std::string& reference, const tagKDATE& date,
                        const std::optional<Currency>& amount, const std::optional<Currency>& discount,
                        const std::string& pattern, std::string* out, const std::string& customer, int maxLength)
{
    if (!out) return 0;
    out->clear();
    const std::optional<Currency> betrag = amount ? std::optional<Currency>(amount->Abs()) : std::nullopt;
    const std::optional<Currency> skonto = discount ? std::optional<Currency>(discount->Abs()) : std::nullopt;
    std::optional<Currency> prozent;
    if (betrag && skonto && betrag->Value() != 0) prozent = *skonto * Currency(100) / *betrag;
    std::optional<Currency> rest = betrag;
    if (betrag && skonto) rest = *betrag - *skonto;
    tagKDATE today{};
    GetCurDate(&today);

    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '$' || i + 1 >= pattern.size()) {
            text += pattern[i];
            continue;
        }
        const char letter = pattern[++i];
        switch (letter) {
        case 'O': text += opNumber; break;
        case 'R': text += reference; break;
        case 'D': text += DatumText(date); break;
        case 'B': text += money(betrag); break;
        case 'P':
        case '%': text += money(prozent); break;
        case 'S': text += money(skonto); break;
        case 'A': text += DatumText(today); break;
        case 'T': text += std::to_string(today.day); break;
        case 'M': text += std::to_string(today.month); break;
        case 'J': text += std::to_string(today.year); break;
        case 'K': text += customer; break;
        case 'Z': text += money(rest); break;
        default: text += '$', text += letter; break;
        }
    }
    if (characters(text) > static_cast<std::size_t>(std::max(maxLength, 0))) return 0;
    *out = text;
    return 1;
}

}  // namespace ktzvk
