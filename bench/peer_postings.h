#pragma once
// The transactions of the peer benchmark: invoices over 1,000 customers
// (100.00 + 19 % tax each, over the twelve periods), every other one paid,
// a fifth of the payments less 2 % discount, each payment settling its
// invoice's open item. Posted through the flat posting interface, 1,000
// invoices and their payments per handle.
#include <cstdio>
#include <string>

#include "ledger_company.h"

namespace kbench {

inline constexpr int kPeerCustomers = 1000;

// One invoice and, for every other one, its payment.
struct PeerInvoice {
    long number = 0;
    std::string customer;
    unsigned period = 0;
    bool paid = false, discount = false;
};

inline PeerInvoice PeerInvoiceOf(long number)
{
    char customer[16];
    std::snprintf(customer, sizeof customer, "D%06ld", number % kPeerCustomers + 1);
    return {number, customer, static_cast<unsigned>(number % 12) + 1, number % 2 == 0, number % 10 == 0};
}

inline tagKDATE PeerDateOf(const PeerInvoice& i)
{
    return {static_cast<BYTE>(i.number % 28 + 1), static_cast<BYTE>(i.period), kYear};
}

// The ledger company with the 1,000 customers.
class PeerCompany : public LedgerBenchCompany {
public:
    PeerCompany()
    {
        for (int c = 2; c <= kPeerCustomers; ++c) {
            char konto[16];
            std::snprintf(konto, sizeof konto, "D%06d", c);
            storePerson(konto, 'D', 1);
        }
    }
};

inline void CheckPosted(bool ok, BUCHHANDLE h, const std::string& what)
{
    if (ok) return;
    std::string error;
    BuchungGetError(h, &error);
    Fail(what + ": " + error);
}

// Posts invoices 1 .. invoices and the payments of the paid ones.
inline void PostPeerTransactions(HWND window, long invoices)
{
    for (long n = 1; n <= invoices;) {
        BUCHHANDLE h = nullptr;
        if (!BuchungOpen(window, ktfibu::kBuchAutoSteuer, &h)) Fail("BuchungOpen");
        for (int k = 0; k < kBatch && n <= invoices; ++k, ++n) {
            const PeerInvoice i = PeerInvoiceOf(n);
            const std::string nummer = "R" + std::to_string(n);
            const tagCY betrag = Amount(119).Cy();
            CheckPosted(BuchungBegin(h, Period(i.period), ktfibu::kOpArtRA, i.customer.c_str(), nummer.c_str(),
                                     PeerDateOf(i), "Rechnung", 'U', 'H', 1, 0, 0, 0) &&
                            BuchungAddBuchZeile(h, i.customer.c_str(), kRevenue, Amount(119), Currency(), 0,
                                                Currency(), 1) &&
                            BuchungAddBuchZeile(h, kRevenue, i.customer.c_str(), Currency(), Amount(100),
                                                kKeyOutput19, Amount(19), 1) &&
                            BuchungAddOp(h, 1, nummer.c_str(), nullptr, &betrag, nullptr, 0, 0, nullptr, nullptr,
                                         nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr,
                                         nullptr) &&
                            BuchungEnd(h, nullptr) != 0,
                        h, "invoice " + nummer);
            if (!i.paid) continue;
            const tagCY skonto = Currency(2, 3800).Cy();
            const tagCY netto = (i.discount ? Currency(116, 6200) : Amount(119)).Cy();
            DWORD number = 0;
            CheckPosted(BuchungWriteSingleSatz(h, &number, 1, Period(i.period), ("Z" + std::to_string(n)).c_str(),
                                               PeerDateOf(i), "Zahlung", nullptr, kBank, i.customer.c_str(), netto,
                                               '-', '-', 0, nullptr, 4, nummer.c_str(),
                                               i.discount ? &skonto : nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                                               0, -1) != 0,
                        h, "payment " + nummer);
        }
        if (!BuchungClose(h, 1)) Fail("BuchungClose");
    }
}

}  // namespace kbench
