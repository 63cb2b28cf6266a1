/*
 * Tests the kind, tax kind and private share of an imported ledger account against their permitted
 * values, without changing the record.
 */
#include "KtApi/ascii/ledger_account_import.h"

#include <string_view>

#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "wux/field_values.h"

namespace ktapi {

namespace k = ids::KtrWin;

bool SachKtoImportValid(const tagWUXRECORD* account)
{
    constexpr std::string_view kinds = "ABEFTVW", taxKinds = "-BUV";
    const char kind = qvx::CharField(account, k::SachKtoKontenArt);
    const char taxKind = qvx::CharField(account, k::SachKtoStArt);
    const Currency share = qvx::MoneyField(account, k::SachKtoPrivatAnteil);
    // A zero character is turned away before each search. The letters are case-sensitive, so 'a'
    // fails where 'A' passes, and shares of exactly 0 and 100 are accepted.
    return kind && kinds.find(kind) != std::string_view::npos && taxKind &&
           taxKinds.find(taxKind) != std::string_view::npos && share >= Currency(0) && share <= Currency(100);
}

}  // namespace ktapi
