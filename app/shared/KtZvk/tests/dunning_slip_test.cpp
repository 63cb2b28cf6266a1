// The payment forms of dunning letters, filled by this library's reference
// number, code line and slip account: a German transfer form as a job of
// its own, a Swiss slip in the letter's foot whose reference the VESR
// import reads back to the dunned item, and a form in the customer's
// currency.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "KtFibu/tests/dunning_support.h"
#include "KtZvk/vesr.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "ids/KtZvk.h"

namespace ktzvk::dunning_slip_test {
namespace {

using ledger::test::kCustomer;
using ledger::test::kDunningYear;
using ledger::test::kFeeAccount;
using ledger::test::kForeignCustomer;

const tagKDATE kMarch = ledger::test::Date(1, 3, kDunningYear), kJune = ledger::test::Date(30, 6, kDunningYear);

class DunningSlip : public ledger::test::DunningTest {
protected:
    // A final run on the print date kJune; the text of the last job.
    std::string finalRun()
    {
        const LONG done = run(ktfibu::kMahnDruck, kJune, kJune, true);
        EXPECT_EQ(done, 1) << (qvx::HeadlessMessages().shown().empty() ? std::string()
                                                                        : qvx::HeadlessMessages().shown()[0].plain);
        return printed();
    }
};

// A German transfer form: the house bank as payee, the reference of the
// letter's one item and the code line of the payee's account, the amount
// and the bank code; an information run prints none.
TEST_F(DunningSlip, AGermanTransferFormCarriesTheReferenceAndCodeLineOfThePayments)
{
    storeHouseBank();
    setCompany(1);
    setLedgerConstants(kFeeAccount, true);  // only Swiss slips go into the letter's foot
    invoice(kCustomer, "R1", kMarch, 119);
    const std::string form = finalRun();
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().jobs, 2) << "the letter, then its transfer form";
    for (const char* part : {"Stadtsparkasse München", "123456789", "70150000", "D000001R1", "Rg. R1", "124,00",
                             "0123456789#", "00000012400!", "70150000@"})
        EXPECT_NE(form.find(part), std::string::npos) << part << "\n" << form;
    const tagKDATE later = ledger::test::Date(15, 7, kDunningYear);
    EXPECT_EQ(run(ktfibu::kMahnInfodruck, later, later, false), 1);
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().jobs, 3);
}

// The Swiss slip in the letter's foot: the account of the house bank's VESR
// page, and a credit of the slip's reference read back by the VESR import
// to the dunned item.
TEST_F(DunningSlip, ASwissSlipsReferenceIsReadBackToTheDunnedItem)
{
    storeHouseBank();
    CVESR vesr;
    qvx::ScriptDialog("VESR", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(ids::KtZvk::itVesrKonto, "01-12345-6")) << d.error();
        d.ok();
    });
    ASSERT_EQ(vesr.HBInfo(window(), 1), 1);
    ASSERT_EQ(vesr.SaveHBInfo(1), 1);
    setCompany(3);
    setLedgerConstants(kFeeAccount, true);
    invoice(kCustomer, "R004711", kMarch, 119);
    const std::string letter = finalRun();
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().jobs, 1) << "the slip is part of the letter";
    // The participant 01-12345-6 right-aligned in eleven places, the
    // customer's digits, the item's digits in nine places and the check
    // digit; the code line with the letter's 124.00 and the VESR account in
    // nine digits.
    const std::string reference = "000011234560000010047110000";
    EXPECT_NE(letter.find("0100000124004>" + reference + "+ 010123456>"), std::string::npos) << letter;

    std::string credit = "002010123456" + reference + "0000012400" + std::string(10, '0') + "260701260701260702" +
                         "000000001" + "0" + std::string(9, '0') + "0000";
    credit += std::string(128 - credit.size(), ' ');
    std::string total = "999010123456" + std::string(27, '0') + "000000012400" + std::string(12, '0') + "260702";
    total += std::string(128 - total.size(), ' ');
    const std::string path = company().folder() + "/mahnung.v11";
    std::ofstream(path, std::ios::binary) << credit << total;
    CVESRAbgl import;
    std::string log;
    import.Init(window(), 1, &log);
    ASSERT_EQ(import.EinlesenDatei(path), 1) << log;
    ktfibu::CEinzelZahlung* line = import.GetFirstUmsatz();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->personKonto, kCustomer);
    ASSERT_EQ(line->Items().size(), 1u);
    EXPECT_EQ(line->Items()[0]->nummer, "R004711");
    EXPECT_TRUE(ledger::test::ReadItem(window(), kCustomer, "R004711").exists);
}

// A customer who pays in francs gets the form in francs, with the letter's
// total including the fee (100.00 EUR at 0.9312, the fee 5.00 EUR).
TEST_F(DunningSlip, AFormIsInTheCustomersCurrency)
{
    storeHouseBank();
    setCompany(1);
    storeCustomer({kForeignCustomer, "Franken AG", "Basel", 49, 1, 1, qvx::fixture::kFranken});
    invoice(kForeignCustomer, "F1", kMarch, 100);
    const std::string form = finalRun();
    EXPECT_NE(form.find("CHF"), std::string::npos) << form;
    EXPECT_NE(form.find("97,78"), std::string::npos) << form;
}

}  // namespace
}  // namespace ktzvk::dunning_slip_test
