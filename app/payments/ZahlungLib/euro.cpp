// The euro in place of the old national currency.
#include "ZahlungLib/euro.h"

#include <cstring>

#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "utils/date.h"

namespace zahlung {

namespace {

constexpr int kErstesEuroJahr = 2002;

}  // namespace

bool AlteWaehrungInEuro(HWND window)
{
    tagKDATE heute{};
    GetCurDate(&heute);
    if (heute.year < kErstesEuroJahr || KtGetLand(window) == ktutils::kSchweiz) return false;
    // Only where the company's list has the euro in its place after the
    // national currency.
    char iso[ktutils::kWaehrungCodeSize] = {};
    KtGetISOWaehrungCode(kEuro, iso);
    return std::strcmp(iso, "EUR") == 0;
}

Currency InEuro(Currency betrag, int waehrung)
{
    if (waehrung == kEuro) return betrag;
    betrag.Convert(waehrung, kEuro);
    betrag.Round(2, 0);
    return betrag;
}

}  // namespace zahlung
