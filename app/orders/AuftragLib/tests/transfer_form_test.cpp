// The transfer form of an invoice on a company made from the shipped SKR 03:
// the job title of the company's country, the amount left to the payer
// when a cash discount may be deducted, the amount split at the decimal
// separator of the number settings, and an invoice to a different
// recipient, whose address the form names while purposes and bank stay
// the customer's.
#include <gtest/gtest.h>

#include <string>

#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/module_instance.h"
#include "AuftragLib/tests/print_mode_fixture.h"
#include "KtUtils/tests/test_support.h"
#include "ids/AuftragLib.h"
#include "utils/intl.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace transfer_form_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;
namespace kind = ktabf2::doc_kind;

// The tests make a document with the helpers of PrintModeTest and then take one of two ways:
// fill() writes the transfer fields into a bare record, or PrintUeberweisung runs the whole print
// and printed() and titles() tell what came out.
class TransferForm : public printmode::test::PrintModeTest {
protected:
    // The transfer fields of the document in documents().
    qvx::RecordPtr fill()
    {
        // A new record for each call keeps the rounds of a loop apart: an amount that is left out
        // reads as empty and not as the one of the round before. The expected 1 also means that
        // the customer's account was found.
        qvx::RecordPtr fields(CreateRecord(window(), auftraglib::Instance(), 5017));
        EXPECT_TRUE(fields);
        EXPECT_EQ(auftraglib::FillUeberweisung(window(), documents(), fields.get()), 1);
        return fields;
    }
    static std::string total(tagWUXRECORD* document) { return qvx::MoneyField(document, k::ABFDocSumme).ToStr(2, 0); }
};

TEST_F(TransferForm, TheJobIsTitledByTheCompanysCountry)
{
    useTransferForms();
    const struct {
        LONG country;
        const char* title;
    } cases[] = {{49, "Überweisung"}, {41, "ESR-Vordruck"}};
    for (const auto& c : cases) {
        setCountry(c.country);
        makeDocument(kind::kRechnung);
        // Without the dialog and with printing to file allowed no form option is set. The
        // altVariant of 0 selects the form's own name, so the altKind of 1 has no effect.
        EXPECT_EQ(PrintUeberweisung(window(), documents(), 1, 0, 1, 0, 1, 0, 0, 0), 1) << c.country;
        ASSERT_FALSE(titles().empty());
        EXPECT_EQ(titles().back(), c.title);
        EXPECT_EQ(printed("UebwBankName"), "Stadtsparkasse München") << "the house bank is the payee";
        EXPECT_EQ(printed("UebwKtoNr"), "1234567890");
        EXPECT_EQ(printed("UebwBetrag"), total(documents()));
    }
}

TEST_F(TransferForm, WithACashDiscountTheAmountIsLeftToThePayerUnlessTheConstantsAskForIt)
{
    // Invoices of this customer carry a cash discount, those of the fixture's own customer do not,
    // which is why the third case shows the amount although the flag is off.
    storeCustomer("D000002", "Bauer GmbH", "K-4711", "2");
    const struct {
        const char* customer;
        bool fullAmount;
        bool amountShown;
    } cases[] = {
        {"D000002", false, false},
        {"D000002", true, true},
        {ktabf2::test::kCustomer, false, true},
    };
    for (const auto& c : cases) {
        // The flag is written in each round, also when it is false, because the constants outlast
        // the round that changed them.
        orderConstants([&](tagWUXRECORD* r) { setFlag(r, k::FKAbfOptBetragSkonto, c.fullAmount); });
        makeDocument(kind::kRechnung, c.customer);
        qvx::RecordPtr fields = fill();
        const std::string expected = c.amountShown ? total(documents()) : "";
        EXPECT_EQ(qvx::TextField(fields.get(), t::UebwBetrag), expected) << c.customer << " " << c.fullAmount;
        EXPECT_EQ(qvx::TextField(fields.get(), t::UebwBetragDM).empty(), !c.amountShown);
    }
}

TEST_F(TransferForm, TheAmountIsSplitAtTheDecimalSeparatorOfTheNumberSettings)
{
    makeDocument(kind::kRechnung);
    // 3 x 12,50 is 37,50, the tax on it 7,125, together 44,625 and rounded 44,63. The second
    // argument of Currency counts ten-thousandths, so 6300 stands for 63 cents.
    ASSERT_EQ(qvx::MoneyField(documents(), k::ABFDocSumme), Currency(44, 6300)) << "3 x 12,50 and 19 % tax";
    tagINTL swiss = *GetIntl();
    swiss.sDecimal = '.';
    swiss.sThousand = '\'';
    const struct {
        const tagINTL* settings;
        const char* amount;
    } cases[] = {{nullptr, "44,63"}, {&swiss, "44.63"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SetIntl(c.settings));
        qvx::RecordPtr fields = fill();
        EXPECT_EQ(qvx::TextField(fields.get(), t::UebwBetrag), c.amount);
        EXPECT_EQ(qvx::TextField(fields.get(), t::UebwBetragDM), "44");
        EXPECT_EQ(qvx::TextField(fields.get(), t::UebwBetragPf), "63");
    }
    // The settings outlast the loop, so the Swiss ones are taken back before the next test formats
    // an amount.
    SetIntl(nullptr);
}

TEST_F(TransferForm, ADifferentInvoiceRecipientIsAddressedWhilePurposesAndBankStayTheCustomers)
{
    useTransferForms();
    // The two accounts differ in customer reference, bank and account number, so each expectation
    // below shows which of them a field was taken from.
    storeCustomer("D000003", "Bauer Holding AG", "K-9000", "", "", "DE02120300000000202051", "12030000");
    storeCustomer("D000002", "Bauer Filiale Nord", "K-4711", "", "D000003", "DE89370400440532013000",
                  "37040044");
    makeDocument(kind::kRechnung, "D000002");
    // The invoice must have taken the recipient over from its customer, otherwise the form would
    // name the customer and the test would prove nothing.
    ASSERT_EQ(qvx::TextField(documents(), k::ABFDocAbwRgEmpf), "D000003");
    ktutils::test::PicturedPrint pdf("zahlungsvordruck", "auftraglib");
    EXPECT_EQ(PrintUeberweisung(window(), documents(), 1, 0, 1, 0, 1, 0, 0, 0), 1);
    EXPECT_EQ(printed("ABFDocName1"), "Bauer Holding AG");
    // The number changes in the page record only. The purposes are expanded from the document
    // itself, which still names D000002, and so give K-4711.
    EXPECT_EQ(printed("ABFDocKundenNr"), "D000003");
    EXPECT_EQ(printed("UebwZweck1"), "Rechnung " + qvx::TextField(documents(), k::ABFDocErfNr));
    EXPECT_EQ(printed("UebwZweck2"), "Kunde K-4711");
    EXPECT_EQ(printed("UebwKtoNrKunde"), "DE89370400440532013000");
    EXPECT_EQ(printed("UebwBankNameKunde"), "HypoVereinsbank");
}

}  // namespace
}  // namespace transfer_form_test
