#pragma once
// The fixture of the open-item list, deletion and details tests: the
// posting fixture with helpers that post invoices and payments to a
// customer's items in committed engines of their own.
#include <gtest/gtest.h>

#include <string>

#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/tests/posting_support.h"

namespace ledger::test {

class OpoPostingTest : public PostingTest {
protected:
    // An invoice of netto + 19 % to the customer in period 3 on the item.
    DWORD postOpoInvoice(const char* opNummer, Currency netto, Currency steuer)
    {
        return postOpoCommitted([&](ktfibu::CBuchungsAutomat& e) {
            return e.BuchungsSatz(1, -1, Period(3), opNummer, Date(15, 3, kYear), "Rechnung", nullptr, kCustomer,
                                  kRevenue, netto, 'U', 'H', kKeyOutput19, &steuer, 3, opNummer, nullptr, nullptr, 0,
                                  nullptr, nullptr, nullptr, 0);
        });
    }
    // A payment of the customer on the item in period 4.
    DWORD postOpoPayment(const char* opNummer, Currency betrag)
    {
        Currency skonto;
        return postOpoCommitted([&](ktfibu::CBuchungsAutomat& e) {
            return e.BuchungsSatz(1, -1, Period(4), "Z-1", Date(10, 4, kYear), "Zahlung", nullptr, kBank, kCustomer,
                                  betrag, '-', '-', 0, nullptr, 4, opNummer, &skonto, nullptr, 0, nullptr, nullptr,
                                  nullptr, 0);
        });
    }

    template <typename Post>
    DWORD postOpoCommitted(Post post)
    {
        ktfibu::CBuchungsAutomat e;
        EXPECT_TRUE(e.Open(window(), ktfibu::kBuchAutoSteuer));
        const DWORD nr = post(e);
        EXPECT_NE(nr, 0u) << e.GetErrorText();
        EXPECT_TRUE(e.Close(true));
        return nr;
    }

    // Row counts of the posting tables and every period's balance of the
    // accounts the postings touch, as text.
    std::string opoLedgerState()
    {
        std::string s;
        for (const char* table : {"$bBuchung", "$bBuchSub", "$bOpoMain", "$bOpoSub"})
            s += std::string(table) + "=" + std::to_string(CountRows(window(), table)) + " ";
        for (const char* konto : {kBank, kReceivables, kRevenue, kOutputTaxAccount, kCustomer}) {
            s += "\n" + std::string(konto) + ":";
            for (unsigned p = 1; p <= 13; ++p) {
                const BalanceRow b = ReadBalance(window(), konto, Period(p));
                if (b.soll != Currency() || b.haben != Currency())
                    s += " p" + std::to_string(p) + " " + Text(b.soll) + "/" + Text(b.haben);
            }
        }
        return s;
    }
};

}  // namespace ledger::test
