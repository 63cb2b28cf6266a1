// The Austrian data-carrier file: a run written byte for byte as the record
// layout has it (compared with a file built here field by field), with T
// records for long purpose texts, the trailer totalling what was written and
// ending in "99", and records without line ends on request.
#include "KtZvk/at_dta.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KtUtils/tests/test_support.h"
#include "KtZvk/tests/bank_file_fixture.h"
#include "forms/output.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace ktzvk::test {
namespace {

// Writes Austrian payment files through the run classes of CADTA and checks them by bytes, record
// positions and the printed cover sheet. The fixture provides the house bank, the payments and
// writeFile; the overrides here set the bank's type, account and code, which come back in the
// expected records. A record has 120 characters, plus two for the line end unless that is switched
// off, and the offsets in the tests build on this.
class AtDta : public BankFileTest {
protected:
    DWORD houseBankTypes() const override { return 0x800; }
    const char* houseBankAccount() const override { return "12345678901"; }
    const char* houseBankCode() const override { return "20111"; }
};

const std::string kZeile1 = "Rechnung 1001 vom 01.12.2026 und Rechnung 1002 vom 02.12.";  // 57
const std::string kZeile2 = "Rechnung 1003 vom 03.12.2026 und Rechnung 1004 vom 04.12.";
// The purpose text appears in upper case in the file, so the expected lines are spelled out apart
// from the input.
const std::string kUpper1 = "RECHNUNG 1001 VOM 01.12.2026 UND RECHNUNG 1002 VOM 02.12.";
const std::string kUpper2 = "RECHNUNG 1003 VOM 03.12.2026 UND RECHNUNG 1004 VOM 04.12.";

TEST_F(AtDta, WritesTheFileByteForByte)
{
    CADTA type;
    auto* run = dynamic_cast<CADTAZahlung*>(type.ZA());
    ASSERT_NE(run, nullptr);
    initRun(*run);
    std::vector<ZvkEinzelZahlung> payments;
    payments.push_back(payment("K000001", "Hofer Söhne", "12000", "98765432", Currency(1234, 5000), "Rechnung 1001"));
    // The first 28 characters fill the purpose field of the payment record; the two lines of 57
    // and the 10 of "Restbetrag" are left for continuation.
    ZvkEinzelZahlung second = payment("K000002", "Wagner KG", "32000", "12345", Currency(10),
                                      "Gutschrift Nr. 9 vom 1.12.26" + kZeile1 + kZeile2 + "Restbetrag");
    auto item = std::make_unique<ktfibu::CZOP>();
    item->nummer = "R9";
    item->refNr = "RF4711";
    second.AddOP(std::move(item));
    second.SetBetrag(Currency(10));
    second.name2 = "Filiale Graz";
    payments.push_back(std::move(second));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();

    const std::string crlf = "\r\n";
    // Header and trailer share one layout. The header has zeros for the sums and the count and
    // ends in "00".
    std::string golden = "49" + zeros("", 14) + "00004711" + "0020111" + zeros("", 11) + "270115" + "000000" +
                         "0000000" + "12345678901" + pad(kFirma, 38) + "00000000" + "00" + crlf;
    // A purpose of 13 characters: no T record.
    golden += "43" "000" + zeros("123450", 11) + "0000000" + "12000" + zeros("98765432", 11) + "20111" +
              "12345678901" + blanks(7) + pad("RECHNUNG 1001", 28) + blanks(12) + "000000" + "0" + "1" + "000000" +
              "00" + "01" + crlf;
    // Umlauts stay, in the OEM code page.
    golden += "43" + pad("HOFER S\x99HNE", 30) + blanks(8) + blanks(30) + blanks(8) + "00" + pad(kFirma, 30) +
              blanks(8) + "02" + crlf;
    // 28 + 57 + 57 + 10 characters: three continuation lines in two T records.
    golden += "43" "000" + zeros("1000", 11) + "0000000" + "32000" + zeros("12345", 11) + "20111" + "12345678901" +
              blanks(7) + "GUTSCHRIFT NR. 9 VOM 1.12.26" + pad("RF4711", 12) + "000000" + "1" + "1" + "000000" +
              "03" + "01" + crlf;
    // The second name goes into the second block of 30, which stays blank for the first payment.
    // The last two digits number the records within a payment, here 02.
    golden += "43" + pad("WAGNER KG", 30) + blanks(8) + pad("FILIALE GRAZ", 30) + blanks(8) + "00" +
              pad(kFirma, 30) + blanks(8) + "02" + crlf;
    // A T record holds two continuation lines of 57, numbered on from 06; in the next one the
    // unused second place is "00" and blanks.
    golden += "06" + kUpper1 + "07" + kUpper2 + "03" + crlf;
    golden += "08" + pad("RESTBETRAG", 57) + "00" + blanks(57) + "04" + crlf;
    // The trailer adds up what was written: 1234,50 + 10,00 as 124450 cents, 2 payments, bank
    // codes 12000 + 32000 = 44000, accounts 98765432 + 12345 = 98777777, and 3 continuation lines.
    // A single 0x1A byte ends the file.
    golden += "49" + zeros("124450", 14) + "00004711" + "0020111" + zeros("", 11) + "270115" + "000002" +
              "0000000" + "12345678901" + zeros("44000", 14) + zeros("98777777", 14) + zeros("", 10) +
              "00000003" + "99" + crlf + "\x1A";
    const fs::path goldenFile = folder_ / "golden.dta";
    // The temporary stream closes at the end of the statement, so the expected file is complete
    // before it is read back.
    std::ofstream(goldenFile, std::ios::binary) << golden;
    EXPECT_EQ(readFile(target_), readFile(goldenFile));
    EXPECT_EQ(run->FolgezeilenGesamt(), 3);

    // Without line ends on request, read anew for every file of the run.
    for (LONG ohneCR : {1, 0}) {
        SCOPED_TRACE(ohneCR);
        ASSERT_TRUE(RegistrySetValue(window(), "Profile", "DTA_ohne_CR", &ohneCR, QVT_LONG, 0));
        // The target is still there from the run before, so the answer to the overwrite question
        // has to be ready before writing.
        qvx::HeadlessMessages().answer(IDOK);  // overwrite
        auto one = list(payment("K000001", "Hofer", "12000", "98765432", Currency(5), "x"));
        ASSERT_EQ(writeFile(*run, one), 1) << run->GetLogFile();
        const std::string file = readFile(target_);
        const std::size_t record = ohneCR ? 120 : 122;
        // Header, two records for the payment and trailer make four, as the purpose "x" needs no T
        // record; with the end byte that is 481 or 489 bytes.
        ASSERT_EQ(file.size(), 4 * record + 1);
        EXPECT_EQ(file.substr(3 * record + 118, 2), "99");
        // The payment count stands after 2+14+8+7+11+6 = 48 characters of the trailer. The earlier
        // file had two payments, so a count carried over would show here.
        EXPECT_EQ(file.substr(3 * record + 48, 6), "000001") << "counts start afresh with every file";
        EXPECT_EQ(file.back(), '\x1A');
    }
}

// The cover sheet of the Austrian file names the total of its trailer.
TEST_F(AtDta, TheCoverSheetNamesTheFilesTotal)
{
    company().frame().global_forms = KONTORA_FORMS;
    qvx::forms::DefaultRecordingOutput().last = {};
    // Created before the file is written, so that the cover sheet printed in the course of it ends
    // up in the PDF read below.
    ktutils::test::PicturedPrint print("at_dta_begleitzettel", "ktzvk");
    CADTA type;
    auto* run = dynamic_cast<CADTAZahlung*>(type.ZA());
    initRun(*run);
    auto payments = list(payment("K000001", "Hofer", "12000", "98765432", Currency(1234, 5000), "Rg. 1"),
                         payment("K000002", "Wagner", "32000", "12345", Currency(10), "Rg. 2"));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    const std::string pdf = PdfText(ktutils::test::PicturePath("at_dta_begleitzettel.pdf", "ktzvk"));
    const std::size_t euro = pdf.find("Summe Euro");
    ASSERT_NE(euro, std::string::npos) << pdf;
    // The label is ten characters long; the blanks after it are skipped because the gap depends on
    // the layout. The total is 1234,50 + 10,00.
    EXPECT_EQ(pdf.substr(pdf.find_first_not_of(" ", euro + 10), 7), "1244,50") << pdf;
}

TEST_F(AtDta, DebitsAndRefusedPayments)
{
    CADTA type;
    auto* run = dynamic_cast<CADTAZahlung*>(type.ZE());
    ASSERT_NE(run, nullptr);
    initRun(*run);
    // The second bank code ends in the letter O, not a zero, so this payment is refused while the
    // run still succeeds with the first.
    auto payments = list(payment("D000001", "Kunde", "12000", "98765432", Currency(5), "Beitrag"),
                         payment("D000002", "Kunde Zwei", "1200O", "98765432", Currency(7), "Beitrag"));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    EXPECT_NE(run->GetLogFile().find("Zahlung D000002 (Kunde Zwei): BLZ darf nur Ziffern enthalten"),
              std::string::npos);
    const std::string file = readFile(target_);
    ASSERT_EQ(file.size(), 4 * 122u + 1);
    // A debit file has "89" and "83" where the credit file has "49" and "43".
    EXPECT_EQ(file.substr(0, 2), "89");
    EXPECT_EQ(file.substr(122, 2), "83");
    // Offset 109 is the second of the two single digits behind the purpose, reference and six
    // zeros; a credit has '1' there.
    EXPECT_EQ(file[122 + 109], '2') << "order kind of a debit";
    // The 5,00 of the first payment is 500 cents; with the refused 7,00 it would be 1200.
    EXPECT_EQ(file.substr(3 * 122 + 2, 14), zeros("500", 14)) << "only the payment written is totalled";
}

}  // namespace
}  // namespace ktzvk::test
