#pragma once
// The fixture of the expert-mask tests: the workspace fixture (the ledger
// core's posting fixture, March 2001 as working period)
// with the business transactions the expert mask finds, a second expense
// account, the accounts' tax keys and the tax-key descriptions of the
// mask's list, and helpers that drive the split mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuchhaltDialog/expert_accounts.h"
#include "BuchhaltDialog/split_posting.h"
#include "BuchhaltDialog/tests/entry_support.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/tests/booking_types_support.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/periods.h"
#include "dlg/dlg_driver.h"
#include "ids/BuchhaltDialog.h"
#include "ids/KtrWin.h"

namespace buchhalt::test {

inline constexpr char kExpense2[] = "S490000";      // further expenses, input tax 19 %
inline constexpr char kOtherAssets[] = "S100000";   // balance sheet, no tax
inline constexpr char kCarryForward[] = "S980000";  // carry-forward account
inline constexpr char kBlocked[] = "S470000";       // blocked expense account

// Business transactions of the expert mask 'E'.
inline constexpr LONG kGevoExpenseByBank = 1001;     // expense (A) against the bank (F), input tax
inline constexpr LONG kGevoSupplierInvoice = 1002;   // expense (A) against a supplier, input tax, invoice item
inline constexpr LONG kGevoCustomerInvoice = 1003;   // customer against revenue (E), output tax, invoice item
inline constexpr LONG kGevoBalanceOutputTax = 1004;  // balance (B) against balance with output tax
inline constexpr LONG kGevoBalanceTransfer = 1005;   // balance against financial account, no tax
// Business transactions of the income-surplus mask 'F'.
inline constexpr LONG kGevoEurIncome = 2001;   // bank (F) against revenue (E), output tax
inline constexpr LONG kGevoEurExpense = 2002;  // expense (A) against the bank (F), input tax

class ExpertTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        StoreAccount(window(), {kExpense2, "Sonstige Aufwendungen", 'A', false, 'V'});
        StoreAccount(window(), {kOtherAssets, "Sonstige Vermögensgegenstände", 'B'});
        StoreAccount(window(), {kCarryForward, "Saldovortrag", 'V'});
        StoreAccount(window(), {kBlocked, "Gesperrt", 'A', true, 'V'});
        for (const char* a : {kExpense, kExpense2, kBlocked}) setTaxKey(a, kKeyInput19);
        for (const char* a : {kRevenue, kOutputTaxAccount}) setTaxKey(a, kKeyOutput19);
        for (LONG key : {0, 1, 2, 9})
            masterdata::test::StoreKey(window(), {ktmain2::kSteuerSachkonten, key, "Steuer " + std::to_string(key)});
        storeGevo(kGevoExpenseByBank, "A", "F", 'V', 'S', 'H', 0);
        storeGevo(kGevoSupplierInvoice, "A", "K", 'V', 'S', 'H', ktfibu::kOpArtRE);
        storeGevo(kGevoCustomerInvoice, "D", "E", 'U', 'H', 'S', ktfibu::kOpArtRA);
        storeGevo(kGevoBalanceOutputTax, "B", "B", 'U', 'H', 'S', 0);
        storeGevo(kGevoBalanceTransfer, "B", "F", '-', 0, 'S', 0);
    }

    // The last fiscal year keeps income-surplus accounting; the bank is the
    // collective account of revenue key 1.
    void makeIncomeSurplus(bool withRevenueKey = true)
    {
        LONG lastYear = 0;
        ASSERT_TRUE(FibuGetFirstLastJahr(window(), nullptr, &lastYear));
        for (LONG year : {LONG{kYear}, lastYear}) storeYear(year, 0, 0, 0, 0, 1);
        if (withRevenueKey)
            masterdata::test::StoreKey(window(), {ktmain2::kEurHauptkonten, 1, "Bank", 0, false, kBank});
        ktfibu::BookingType income = Gevo(kGevoEurIncome, "Einnahme", "F", "E", 'U', 'S', ktfibu::kMaskExpertF);
        income.taxSide = 'H';
        StoreBookingType(window(), income);
        ktfibu::BookingType expense = Gevo(kGevoEurExpense, "Ausgabe", "A", "F", 'V', 'H', ktfibu::kMaskExpertF);
        expense.taxSide = 'S';
        StoreBookingType(window(), expense);
    }

    void setTaxKey(const char* account, LONG key)
    {
        namespace k = ids::KtrWin;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSachKto", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::SachKtoNummer, account);
        ASSERT_TRUE(dbFind(r.get(), k::SachKtoNummer)) << account;
        SetFieldValue(r.get(), k::SachKtoStSchl, &key);
        ASSERT_TRUE(dbUpdate(r.get(), k::SachKtoNummer)) << account;
    }

    void storeGevo(LONG number, const char* debit, const char* credit, char taxKind, char taxSide, char side,
                   LONG opArt)
    {
        ktfibu::BookingType t = Gevo(number, "Experte", debit, credit, taxKind, side, ktfibu::kMaskExpert);
        t.taxSide = taxSide;
        t.opArt = opArt;
        StoreBookingType(window(), t);
    }
};

// One row the split-mask script keys: account, amount ("" none).
struct SplitRowInput {
    std::string account;
    std::string amount;
};

// Keys the rows into the split mask's grid, chooses the tax mode and
// confirms (or cancels when ok is false).
inline void KeySplitRows(qvx::DlgDriver& d, const std::vector<SplitRowInput>& rows, int modeIndex, bool ok = true)
{
    namespace b = ids::BuchhaltDialog;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        EXPECT_TRUE(d.enterCell(b::itSplittZeilen, row, b::tSplittKto, rows[i].account)) << d.error();
        if (!rows[i].amount.empty()) {
            EXPECT_TRUE(d.enterCell(b::itSplittZeilen, row, b::tSplittBetrag, rows[i].amount)) << d.error();
        }
    }
    if (modeIndex >= 0) {
        EXPECT_TRUE(d.select(b::itSplittSteuerModus, modeIndex)) << d.error();
    }
    EXPECT_TRUE(ok ? d.ok() : d.cancel()) << d.error();
}

}  // namespace buchhalt::test
