#pragma once
// Small helpers the ledger's report prints share: a library text filled
// with values, the short code of a currency, a posting origin's text, a
// money field.
#include <string>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtUtils/currencies.h"
#include "utils/currency.h"
#include "utils/strings.h"
#include "wux/wux.h"

namespace ktfibu::print {

// The library's string id used as printf format for the values.
template <typename... Values>
std::string Format(UINT id, Values... values)
{
    qvx::StringPtr text(StringLoadf(nullptr, Instance(), id, FALSE, values...));
    return text ? text.get() : "";
}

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

inline void SetMoney(tagWUXRECORD* record, WORD id, const Currency& value) { SetFieldValue(record, id, &value.Cy()); }

}  // namespace ktfibu::print
