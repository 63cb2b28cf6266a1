#pragma once
// Sample invoices posted on the ledger fixture for the command tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "KtFibu/tests/posting_support.h"

namespace buchhaltmain::test {

// One sample invoice per (voucher number, period) of the fixture year.
inline void PostInvoices(HWND window, std::initializer_list<std::pair<const char*, unsigned>> invoices)
{
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window, ktfibu::kBuchAutoSteuer, &h), 1);
    for (const auto& [number, period] : invoices)
        ASSERT_TRUE(ledger::test::PostSampleInvoice(h, number, period)) << number;
    ASSERT_EQ(BuchungClose(h, 1), 1);
}

}  // namespace buchhaltmain::test
