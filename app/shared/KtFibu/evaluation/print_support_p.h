#pragma once
// Small helpers the ledger's report prints share: the short code of a
// currency, a posting origin's text, a money field, the ledger currency of
// a period's year and a tax key's rate.
#include <string>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/records_p.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "utils/currency.h"
#include "utils/strings.h"
#include "wux/wux.h"

namespace ktfibu::print {

// The short code of a currency index ("EUR"); empty for none (-1).
inline std::string CurrencyCode(LONG index)
{
    char code[ktutils::kWaehrungCodeSize] = "";
    if (index >= 0) KtGetWaehrungCode(static_cast<int>(index), code, sizeof code);
    return code;
}

// The origin text of a posting or line origin code; empty when it has none.
inline std::string OriginText(DWORD flag)
{
    std::string text;
    if (flag) GetBuchFlagText(static_cast<LONG>(flag), &text);
    return text;
}

using detail::SetMoney;

// The currency the fiscal year of the period is posted in; -1 when unknown.
inline LONG YearCurrency(HWND mainWindow, PERIODE periode)
{
    LONG currency = -1;
    if (!FibuGetInfo(mainWindow, static_cast<LONG>(PeriodeGetJahr(periode)), ktutils::kInfoYearCurrency, &currency))
        currency = -1;
    return currency;
}

// The rate of the output-tax (U) or input-tax (V) key valid at the date;
// zero when there is none.
inline Currency TaxRate(HWND mainWindow, char type, LONG key, const tagKDATE& date)
{
    Currency rate;
    const LONG found = type == kOutputTax ? GetUStSatz(mainWindow, key, &date, &rate)
                                          : GetVStSatz(mainWindow, key, &date, &rate);
    return found ? rate : Currency();
}

}  // namespace ktfibu::print
