#pragma once
// What the tax-key and fixed-account tests store on the fixture company:
// general-ledger accounts and tax-key entries, and German dates.
#include <gtest/gtest.h>

#include <string>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtMain2/tests/accounts_support.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ledger::test {

using masterdata::test::AccountRow;
using masterdata::test::StoreAccount;

// A percentage or amount written with two decimals: Rate(19) is 19 %,
// Amount(116, 62) is 116.62; negative amounts by unary minus.
inline Currency Amount(int units, int cents = 0) { return Currency(units, cents * 100); }

inline ktfibu::TaxKeyEntry Key(char type, LONG number, tagKDATE from, Currency rate, std::string taxAccount)
{
    ktfibu::TaxKeyEntry e;
    e.type = type;
    e.number = number;
    e.validFrom = from;
    e.rate = rate;
    e.taxAccount = std::move(taxAccount);
    return e;
}

inline void StoreTaxKey(HWND window, const ktfibu::TaxKeyEntry& entry)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, ktfibu::Instance(), "$sStTab", 1));
    ASSERT_TRUE(r);
    ktfibu::WriteTaxKey(r.get(), entry);
    ASSERT_TRUE(dbStore(r.get(), ids::KtFibu::StTabTypNummerGueltigab));
}

// The German keys: 19 % and 7 %, lowered to 16 % and 5 % from 1 July to
// 31 December 2020, and key 0 without tax.
class TaxTest : public LedgerTest {
protected:
    void storeGermanKeys()
    {
        using ktfibu::kInputTax;
        using ktfibu::kOutputTax;
        for (const auto& [type, account, reduced] :
             {std::tuple{kOutputTax, "S177600", "S177100"}, std::tuple{kInputTax, "S157600", "S157100"}}) {
            StoreTaxKey(window(),
                        Key(type, 0, Date(1, 1, 1990), Currency(0), type == kOutputTax ? "S179000" : "S158000"));
            StoreTaxKey(window(), Key(type, 1, Date(1, 1, 2007), Currency(19), account));
            StoreTaxKey(window(), Key(type, 1, Date(1, 7, 2020), Currency(16), account));
            StoreTaxKey(window(), Key(type, 1, Date(1, 1, 2021), Currency(19), account));
            StoreTaxKey(window(), Key(type, 2, Date(1, 1, 1983), Currency(7), reduced));
            StoreTaxKey(window(), Key(type, 2, Date(1, 7, 2020), Currency(5), reduced));
            StoreTaxKey(window(), Key(type, 2, Date(1, 1, 2021), Currency(7), reduced));
        }
    }
};

}  // namespace ledger::test
