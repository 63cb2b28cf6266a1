// Amounts with their currency code.
#include "KtZvk/currency_text.h"

#include "KtUtils/currencies.h"

namespace ktzvk {

std::string CurrencyToStr(const Currency& amount, int currency)
{
    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(currency, code);
    return amount.ToStr(2, 1) + " " + code;
}

}  // namespace ktzvk
