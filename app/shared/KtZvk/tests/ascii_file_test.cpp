// The ASCII payment file: header, one labelled line per payment, count and
// sum lines, exactly as written; the debit prefix; a sum never negative.
#include "KtZvk/ascii_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KtUtils/currencies.h"
#include "KtZvk/tests/bank_file_fixture.h"

namespace ktzvk::test {
namespace {

// Runs the ASCII payment file from payments to finished file and checks the text written. The
// fixture supplies house bank, target path and payments; a test picks the credit or debit run from
// CXASCII, prepares it with initRun and passes it to writeAscii, which answers the file dialog and
// drives the run.
class AsciiFile : public BankFileTest {
protected:
    static std::string euro()
    {
        // The currency code comes from the library, so the expected texts follow whatever code it
        // gives for the euro.
        char code[ktutils::kWaehrungCodeSize] = {};
        KtGetWaehrungCode(static_cast<int>(ktutils::kEuro), code);
        return code;
    }

    DWORD houseBankTypes() const override { return 0x1000000; }
    std::string targetName() const override { return "ASCII.TXT"; }

    int writeAscii(CZahlung& run, std::vector<ZvkEinzelZahlung>& payments)
    {
        const std::string file = target_.string();
        // The script has to be registered before the run starts, since the dialog comes up during
        // it. The path is captured by value and so doesn't depend on the local variable.
        qvx::ScriptDialog("ExecASCII", [file](qvx::DlgDriver& d) {
            d.enter(ids::KtZvk::ASCII_Datei, file);
            d.ok();
        });
        // A start that fails gives -1, so the tests' comparison with 1 fails and prints the run's
        // log.
        if (!run.InitExec()) return -1;
        for (auto& p : payments) run.Exec(&p);
        return run.EndExec();
    }
};

TEST_F(AsciiFile, WritesLabelledLines)
{
    CXASCII type;
    CZahlung* run = type.ZA();
    initRun(*run);
    ASSERT_EQ(run->SetExecDatum(tagKDATE{15, 1, 2027}), 1);
    auto payments = list(payment("K000001", "Müller & Söhne", "70020270", "123456", Currency(1234, 5000), "Rg. 1"),
                         payment("K000002", "Schmidt KG", "10020030", "9876543210", Currency(99, 9900), "Rg. 2"));
    auto item = std::make_unique<ktfibu::CZOP>();
    item->nummer = "R2";
    item->refNr = "RF4711";
    payments[1].AddOP(std::move(item));
    // Set after the open item is attached, so that the payment is 99,99 whatever the item brings
    // with it.
    payments[1].SetBetrag(Currency(99, 9900));
    ASSERT_EQ(writeAscii(*run, payments), 1) << run->GetLogFile();
    // The first payment has no open item and so an empty REFNR; the second takes it from its item.
    // The sum is 1234,50 + 99,99 = 1334,49.
    EXPECT_EQ(readFile(target_),
              "AUFTRAGGEBERNAME:Kontora Handel GmbH\r\n"
              "AUFTRAGGEBERKONTO:1234567890\r\n"
              "AUFTRAGGEBERBLZ:70050000\r\n"
              "DATUM:15.01.2027\r\n"
              "ÜBERWEISUNG:BLZ=70020270;KONTO=123456;NAME=Müller & Söhne;BETRAG=1234,50" +
                  euro() + ";VERWENDUNGSZWECK=Rg. 1;REFNR=\r\n" +
                  "ÜBERWEISUNG:BLZ=10020030;KONTO=9876543210;NAME=Schmidt KG;BETRAG=99,99" + euro() +
                  ";VERWENDUNGSZWECK=Rg. 2;REFNR=RF4711\r\n"
                  "ANZAHLDATENSÄTZE=2\r\n"
                  "SUMMEBETRÄGE=1334,49" +
                  euro() + "\r\n");
}

TEST_F(AsciiFile, DebitLinesAndASumNeverNegative)
{
    CXASCII type;
    CZahlung* run = type.ZE();
    initRun(*run);
    auto payments = list(payment("D000001", "Kunde", "70020270", "1", Currency(-5), "Gutschrift"));
    ASSERT_EQ(writeAscii(*run, payments), 1) << run->GetLogFile();
    const std::string file = readFile(target_);
    // The line keeps the minus sign of the payment while the sum below shows 5,00. The leading
    // line end ties the match to the start of a line.
    EXPECT_NE(file.find("\r\nLASTSCHRIFT:BLZ=70020270;KONTO=1;NAME=Kunde;BETRAG=-5,00"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\nSUMMEBETRÄGE=5,00" + euro() + "\r\n"), std::string::npos) << file;
}

// A payment in another currency is written in its own and counts in the
// house bank's currency in the sum.
TEST_F(AsciiFile, TheSumIsInTheHouseBanksCurrency)
{
    CXASCII type;
    CZahlung* run = type.ZA();
    initRun(*run);
    Currency other(100);
    Currency inEuro = other;
    // The expected sum uses the same conversion as the library, so the test holds no exchange rate
    // of its own.
    ASSERT_TRUE(inEuro.DoConvert(0, static_cast<int>(ktutils::kEuro)));
    auto foreign = payment("K000002", "Schmidt KG", "10020030", "1", other, "Rg. 2");
    // The payment is marked with the currency index converted from above; without it the 100 would
    // not count as foreign.
    foreign.waehrung = 0;
    auto payments = list(payment("K000001", "Müller", "70020270", "2", Currency(10), "Rg. 1"), std::move(foreign));
    ASSERT_EQ(writeAscii(*run, payments), 1) << run->GetLogFile();
    const std::string sum = DezimalText(Currency(10) + inEuro, 2);
    EXPECT_NE(readFile(target_).find("\r\nSUMMEBETRÄGE=" + sum + euro() + "\r\n"), std::string::npos)
        << readFile(target_);
}

}  // namespace
}  // namespace ktzvk::test
