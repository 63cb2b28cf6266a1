// How the letters leave the run: one job per customer, each drawn as a PDF
// of its own and sent as a mail with that PDF attached, the delivery
// attributes of the job. The payment forms of a final run are filled by the
// payments library and tested there (KtZvk/tests/dunning_slip_test.cpp).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KtFibu/tests/dunning_support.h"
#include "KtUtils/context.h"
#include "forms/attributes.h"
#include "forms/mail.h"
#include "qtui/print_options_dialog.h"
#include "qtui/print_output.h"

namespace ledger::test {
namespace {

namespace k = ids::KtrWin;

const tagKDATE kDelMarch = Date(1, 3, kDunningYear), kDelJune = Date(30, 6, kDunningYear);

std::string ReadTextFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every job as a PDF file of its own (its text through pdftotext), and as
// a mail written into a folder; the first page of the first job as a
// picture.
class DeliveredJobs : public qvx::forms::FormOutput {
public:
    explicit DeliveredJobs(std::string name) : name_(std::move(name))
    {
        qvx::InstallQtFormOutput();
        qvx::SetPrintOptionsDriver([](qvx::PrintOptionsDialog&) { return true; });
        qvx::forms::SetFormOutput(this);
        mail_.emlFolder = PicturePath(name_ + "_mail");
        mail_.from = "buchhaltung@muster.example";
        std::filesystem::remove_all(mail_.emlFolder);
        std::filesystem::create_directories(mail_.emlFolder);
    }
    ~DeliveredJobs() override
    {
        qvx::forms::SetFormOutput(nullptr);
        qvx::SetPrintOptionsDriver(nullptr);
        qvx::RemoveQtFormOutput();
    }
    int output(HFORM form, qvx::forms::OutputChannel channel) override
    {
        const std::string base = PicturePath(name_ + "_" + std::to_string(texts.size() + 1));
        qvx::QtPdfOutput writer;
        EXPECT_TRUE(writer.writePdf(form, base + ".pdf", 1));
        EXPECT_EQ(std::system(("pdftotext -layout '" + base + ".pdf' '" + base + ".txt'").c_str()), 0);
        if (texts.empty()) {
            EXPECT_EQ(std::system(("pdftoppm -png -r 70 -singlefile '" + base + ".pdf' '" + base + "'").c_str()), 0);
        }
        texts.push_back(ReadTextFile(base + ".txt"));
        mailTo.push_back(qvx::forms::AttributeValue(form, "EMAIL:To"));
        mailText.push_back(qvx::forms::AttributeValue(form, "EMAIL:Text"));
        franking.push_back(qvx::forms::AttributeValue(form, "FRANKIERCOM:City"));
        if (!mailTo.back().empty()) {
            qvx::forms::MailResult sent;
            EXPECT_EQ(qvx::forms::MailJob(form, mail_, 1, &sent), 1) << sent.error;
            mails.push_back(ReadTextFile(sent.emlPath));
        }
        return qvx::forms::DefaultRecordingOutput().output(form, channel);
    }

    std::vector<std::string> texts, mailTo, mailText, franking, mails;

private:
    std::string name_;
    qvx::forms::MailSettings mail_;
};

class DunningDeliveryTest : public DunningTest {
protected:
    void storeMailRow(const char* konto, const char* address, const char* contact)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sperskom", 1));
        ASSERT_TRUE(r);
        const LONG zero = 0, mailPrint = 5;
        SetFieldValue(r.get(), k::PersKommNummer, konto);
        SetFieldValue(r.get(), k::PersKommLfdNr, &zero);
        SetFieldValue(r.get(), k::PersKommName, "Mahnungen");
        SetFieldValue(r.get(), k::PersKommNr, address);
        SetFieldValue(r.get(), k::PersKommAnsprech, contact);
        SetFieldValue(r.get(), k::PersKommTyp, &mailPrint);
        ASSERT_TRUE(dbStore(r.get(), k::PersKommKey));
    }
};

TEST_F(DunningDeliveryTest, EachCustomerGetsAPdfAndAMailOfItsOwn)
{
    storeCustomer({kForeignCustomer, "Zwei GmbH", "Wien", 43, 1});
    qvx::RecordPtr land(dbCreateOpenRecord(window(), nullptr, "sLand", 1));
    const LONG austria = 43;
    SetFieldValue(land.get(), k::LandCode, &austria);
    SetFieldValue(land.get(), k::LandLand, "Österreich");
    ASSERT_TRUE(dbStore(land.get(), k::LandCode));
    invoice(kCustomer, "R1", kDelMarch, 119);
    invoice(kCustomer, "R2", kDelMarch, 238);
    invoice(kForeignCustomer, "W1", kDelMarch, 60);
    storeMailRow(kCustomer, "einkauf@kunde-eins.example", "Frau Berg");
    storeMailRow(kForeignCustomer, "office@zwei.example", "Herr Huber");
    setCompany(0, "Guten Tag $A,\nanbei $V zu Rechnung $N vom $D ($P).");
    DeliveredJobs jobs("mahnung_versand");
    ASSERT_EQ(run(ktfibu::kMahnDruck, kDelJune, kDelJune, false), 1);

    ASSERT_EQ(jobs.texts.size(), 2u);
    // Each PDF holds its own customer's letter and total only.
    EXPECT_NE(jobs.texts[0].find("Kunde Eins GmbH"), std::string::npos) << jobs.texts[0];
    EXPECT_NE(jobs.texts[0].find("362,00"), std::string::npos) << jobs.texts[0];
    EXPECT_EQ(jobs.texts[0].find("Zwei GmbH"), std::string::npos);
    EXPECT_NE(jobs.texts[1].find("Zwei GmbH"), std::string::npos) << jobs.texts[1];
    EXPECT_NE(jobs.texts[1].find("WIEN"), std::string::npos) << jobs.texts[1];
    EXPECT_NE(jobs.texts[1].find("ÖSTERREICH"), std::string::npos) << jobs.texts[1];
    EXPECT_NE(jobs.texts[1].find("65,00"), std::string::npos) << jobs.texts[1];
    EXPECT_EQ(jobs.texts[1].find("Kunde Eins"), std::string::npos);

    EXPECT_EQ(jobs.mailTo, (std::vector<std::string>{"einkauf@kunde-eins.example", "office@zwei.example"}));
    EXPECT_EQ(jobs.mailText[0], "Guten Tag Frau Berg,\nanbei Mahnung / Kontoauszug zu Rechnung R1 vom 01.03.2026 "
                                "(D000001).");
    // The franking imprint takes the address as stored.
    EXPECT_EQ(jobs.franking, (std::vector<std::string>{"Augsburg", "Wien"}));
    ASSERT_EQ(jobs.mails.size(), 2u);
    for (const std::string& mail : jobs.mails) {
        EXPECT_NE(mail.find("application/pdf"), std::string::npos);
        EXPECT_NE(mail.find("From: buchhaltung@muster.example"), std::string::npos) << mail.substr(0, 400);
    }
    EXPECT_NE(jobs.mails[0].find("To: einkauf@kunde-eins.example"), std::string::npos);
}

TEST_F(DunningDeliveryTest, AMissingHouseBankStopsTheFinalRunAndKeepsNothing)
{
    setCompany(1);
    invoice(kCustomer, "R1", kDelMarch, 119);
    DeliveredJobs jobs("ohne_hausbank");
    EXPECT_EQ(run(ktfibu::kMahnDruck, kDelJune, kDelJune, true), 0);
    EXPECT_TRUE(jobs.texts.empty());
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages()[0], "Die Hausbank für Zahlscheine in den Firmenkonstanten ist ungültig");
    EXPECT_EQ(level(kCustomer, "R1"), 0);
    EXPECT_FALSE(ReadItem(window(), kCustomer, "Mahnung").exists);
}

// A customer who pays in francs: the lines and the fee in the account
// currency (100.00 EUR at 0.9312, the fee 5.00 EUR). Its payment form is
// the payments library's (KtZvk/tests/dunning_slip_test.cpp).
TEST_F(DunningDeliveryTest, ACustomerInAForeignCurrencyIsDunnedInItsCurrency)
{
    setCompany(0);
    storeCustomer({kForeignCustomer, "Franken AG", "Basel", 49, 1, 1, qvx::fixture::kFranken});
    invoice(kForeignCustomer, "F1", kDelMarch, 100);
    DeliveredJobs jobs("franken");
    ASSERT_EQ(run(ktfibu::kMahnDruck, kDelJune, kDelJune, true), 1);
    ASSERT_EQ(jobs.texts.size(), 1u);
    for (const char* part : {"93,12", "4,66", "97,78"})
        EXPECT_NE(jobs.texts[0].find(part), std::string::npos) << part << "\n" << jobs.texts[0];
    // The fee item is posted in the customer's currency.
    qvx::RecordPtr fee = ktfibu::detail::FindOpoItem(window(), kForeignCustomer, "Mahnung");
    ASSERT_TRUE(fee);
    EXPECT_EQ(qvx::LongField(fee.get(), ids::KtFibu::OpMainWaehrung), qvx::fixture::kFranken);
    EXPECT_EQ(Text(MoneyOf(fee.get(), ids::KtFibu::OpMainWaehrungRest)), "4,66");
}

}  // namespace
}  // namespace ledger::test
