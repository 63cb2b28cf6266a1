// The German data-carrier file: a run written byte for byte as the record
// layout has it (compared with a file built here field by field), sums and
// counts that start afresh with every file, payments whose data do not fit
// refused by name without a byte in the file, and a file that cannot be
// finished leaving neither a file nor an executed payment.
#include "KtZvk/dtaus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "KtUtils/module_instance.h"
#include "KtUtils/tests/test_support.h"
#include "KtZvk/tests/bank_file_fixture.h"
#include "forms/recording.h"
#include "ids/KtZvk.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;

// A run is fetched from a CDDTA, which keeps it, so the run pointer is good as long as that type
// object lives. The tests differ in how far they drive the run: most hand a list to writeFile, the
// refusal cases call InitExec, Exec and EndExec one by one, and the last test lets Do build and
// execute the payments from open items.
class Dtaus : public BankFileTest {
protected:
    DWORD houseBankTypes() const override { return 0x8; }  // the data-carrier file agreed
};

// These texts are exactly 27 characters long, the width of one purpose line, so that joined
// without a blank they break at the line ends. A change of length would shift the lines expected
// in the extension parts below.
const std::string kTeil1 = "Rechnung 1001 vom 01.12.26,";
const std::string kTeil2 = "Rechnung 1002 vom 02.12.26,";
const std::string kTeil3 = "Rechnung 1003 vom 03.12.26,";

// The fields add up to one segment of 128 bytes: 4 + 1 + 2 + 8 + 8 + 27 + 6 + 4 + 10 + 10 + 47 +
// 1. The kind must have two characters and lands at offset 5, where the debit test looks for it.
std::string aRecord(const std::string& kind)
{
    return "0128" "A" + kind + "70050000" "00000000" + pad(kFirma, 27) + "150127" + blanks(4) + "1234567890" +
           "0000004711" + blanks(47) + "1";
}

// The first segment and the fixed part of the second of a C record.
std::string cFixed(const std::string& length, const std::string& bankCode, const std::string& account,
                   const std::string& key, const std::string& cents, const std::string& name,
                   const std::string& purpose, const std::string& parts)
{
    // The fields up to the eight blanks after the name fill the first 128 bytes; the other 59
    // bring the fixed part to 187, where the extension parts begin. Later tests rely on the same
    // offsets: the key at 44, the amount at 79. The length counts the extension parts of 29 bytes
    // but not the blanks that fill up the last segment.
    return length + "C" + "70050000" + bankCode + zeros(account, 10) + zeros("", 13) + key + "000" + " " +
           zeros("", 11) + "70050000" + "1234567890" + zeros(cents, 11) + blanks(3) + pad(name, 27) + blanks(8) +
           pad(kFirma, 27) + pad(purpose, 27) + "1" + blanks(2) + parts;
}

TEST_F(Dtaus, WritesTheFileByteForByte)
{
    CDDTA type;
    auto* run = dynamic_cast<CDTAZahlung*>(type.ZA());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(type.ZA(), run) << "the type keeps its run";
    initRun(*run);
    std::vector<ZvkEinzelZahlung> payments;
    // The second argument of Currency counts ten-thousandths: 1234 and 5000 are 1234.50, written
    // as 123450 cents.
    payments.push_back(payment("K000001", "Müller & Söhne GmbH", "70020270", "123456", Currency(1234, 5000),
                               "Rg. 4711 vom 01.12.2026"));
    // The blanks in the bank code are deliberate: the record and the sum of the bank codes must
    // hold 10020030.
    payments.push_back(payment("K000002", "Schmidt KG", "100 200 30", "9876543210", Currency(99, 9900),
                               kTeil1 + kTeil2 + kTeil3 + "Gutschrift 77"));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();

    // An unused extension part still takes its 29 bytes, a type of two characters and 27 blanks.
    // The second segment has room for two parts and a further one for four, and the expected part
    // counts include the unused ones: 187 + 2 * 29 = 245 and 187 + 6 * 29 = 361.
    const std::string empty = "02" + blanks(27);
    std::string golden = aRecord("GK");
    // 23 characters of purpose: two empty extension parts, length 245.
    golden += cFixed("0245", "70020270", "123456", "51", "123450", "MUELLER & SOEHNE GMBH",
                     "RG. 4711 VOM 01.12.2026", "02") +
              empty + empty + blanks(11);
    // 94 characters: three lines after the first, so six parts and a third
    // segment, length 361.
    golden += cFixed("0361", "10020030", "9876543210", "51", "9999", "SCHMIDT KG", "RECHNUNG 1001 VOM 01.12.26,",
                     "06") +
              "02RECHNUNG 1002 VOM 02.12.26," + "02RECHNUNG 1003 VOM 03.12.26," + blanks(11) + "02" +
              pad("GUTSCHRIFT 77", 27) + empty + empty + empty + blanks(12);
    // The closing record repeats the number of payments and three plain sums: accounts 123456 +
    // 9876543210 = 9876666666, bank codes 70020270 + 10020030 = 80040300, cents 123450 + 9999 =
    // 133449.
    golden += "0128" "E" + blanks(5) + "0000002" + zeros("", 13) + zeros("9876666666", 17) +
              zeros("80040300", 17) + zeros("133449", 13) + blanks(51);
    const fs::path goldenFile = folder_ / "golden.dta";
    // The temporary stream closes at the end of this statement, so the golden file is complete
    // before it is read back. Binary mode keeps the bytes as they are on every platform.
    std::ofstream(goldenFile, std::ios::binary) << golden;

    EXPECT_EQ(readFile(target_), readFile(goldenFile));
    ASSERT_EQ(fs::file_size(target_), 128u + 256u + 384u + 128u);
    // The position is the byte offset of the payment's record: the opening record of 128 bytes and
    // the first payment's two segments lie before it.
    EXPECT_EQ(payments[1].dateiPosition, 128 + 256);
    EXPECT_EQ(run->DiskNr(), 1);
    // The two entries are the target and golden.dta, which this test put there itself.
    EXPECT_EQ(folderEntries(folder_).size(), 2u) << "no private file is left beside the target";

    // The same run object writes the next file: sums and counts start
    // afresh, the disk number goes on, empty parts without type on request.
    LONG on = 1;
    ASSERT_TRUE(RegistrySetValue(window(), "Profile", "DTA_ohne_00", &on, QVT_BOOL, 0));
    // The answer has to be queued before the run starts, because the target of the first run still
    // exists and the question comes up during the write.
    qvx::HeadlessMessages().answer(IDOK);  // overwrite the file
    auto second = list(payment("K000001", "Müller & Söhne GmbH", "70020270", "123456", Currency(1234, 5000),
                               "Rg. 4711 vom 01.12.2026"));
    ASSERT_EQ(writeFile(*run, second), 1) << run->GetLogFile();
    EXPECT_EQ(run->DiskNr(), 2);
    const std::string file = readFile(target_);
    ASSERT_EQ(file.size(), 128u + 256u + 128u);
    // Offset 187 of the first payment is its first extension part. With the setting on, the type
    // is two blanks instead of 02, while the part keeps its 29 bytes and the record its length.
    EXPECT_EQ(file.substr(128 + 187, 29), "  " + blanks(27));
    EXPECT_EQ(file.substr(128 + 256, 128),
              "0128" "E" + blanks(5) + "0000001" + zeros("", 13) + zeros("123456", 17) + zeros("70020270", 17) +
                  zeros("123450", 13) + blanks(51));
}

TEST_F(Dtaus, TheCoverSheetComesOutAsOriginalAndCopy)
{
    company().frame().global_forms = KONTORA_FORMS;
    // The last recorded job is cleared first, so that the page count below cannot come from an
    // earlier print.
    qvx::forms::DefaultRecordingOutput().last = {};
    ktutils::test::PicturedPrint print("dta_begleitzettel", "ktzvk");
    CDDTA type;
    auto* run = dynamic_cast<CDTAZahlung*>(type.ZA());
    initRun(*run);
    auto payments = list(payment("K000001", "Müller", "70020270", "123456", Currency(1234, 5000), "Rg. 1"),
                         payment("K000002", "Schmidt", "10020030", "9876543210", Currency(99, 9900), "Rg. 2"));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    EXPECT_EQ(run->GetLogFile().find("Begleitzettel"), std::string::npos) << run->GetLogFile();
    // One page is the original and one the copy. The sums looked for in the PDF are those of the
    // closing record: 1234.50 + 99.99 = 1334.49.
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().last.pages.size(), 2u);
    const std::string pdf = PdfText(ktutils::test::PicturePath("dta_begleitzettel.pdf", "ktzvk"));
    for (const char* part : {"Originalbeleg", "Kopie", "Sammel-Überweisungsauftrag", "Überweisung (Gutschrift)",
                             "DTAUS1", "4711", "1334,49", "9876666666", "80040300", "Kontora Handel GmbH"})
        EXPECT_NE(pdf.find(part), std::string::npos) << part << "\n" << pdf;
}

// A payment to a G/L account holds its item negated, as the payment list
// hands it over; the file carries what is paid.
TEST_F(Dtaus, APaymentToAGLAccountCarriesWhatIsPaid)
{
    CDDTA type;
    auto* run = dynamic_cast<CDTAZahlung*>(type.ZA());
    ASSERT_NE(run, nullptr);
    initRun(*run);
    // The payment starts with an amount of zero, so what the file shows for it can only come from
    // the item added below.
    ZvkEinzelZahlung rent = payment("K000001", "Hausverwaltung Berg", "70020270", "123456", Currency(), "Miete");
    auto item = std::make_unique<ktfibu::CZOP>();
    item->konto = "K000001";
    item->direktKonto = "S480000";
    item->brutto = -Currency(500);
    item->waehrung = rent.waehrung;
    ASSERT_TRUE(rent.AddOP(std::move(item)));
    auto payments = list(payment("K000002", "Schmidt KG", "70020270", "654321", Currency(100), "Rg. 1"),
                         std::move(rent));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    const std::string file = readFile(target_);
    ASSERT_EQ(file.size(), 128u + 2 * 256u + 128u);
    // The rent is the second payment, after the opening record and one record of two segments. The
    // item of -500.00 must appear as 50000 cents without a sign, and the closing record adds it to
    // the other 10000 cents.
    EXPECT_EQ(file.substr(128 + 256 + 79, 11), zeros("50000", 11)) << "the amount in cents";
    EXPECT_EQ(file.substr(128 + 512 + 64, 13), zeros("60000", 13)) << "the file's sum";
}

TEST_F(Dtaus, DebitsNameTheirProcedure)
{
    storePerson("D000001", "Kunde Abbuchung", "1111", "70020270");
    storePerson("D000002", "Kunde Einzug", "2222", "70020270");
    // The two customers differ in this field alone as far as the procedure goes: the value 2 gives
    // key 04, the untouched record of D000002 gives 05. The key therefore follows the stored
    // person, not an argument of the payment.
    masterdata::test::ChangePerson(window(), "D000001",
                                   [](tagWUXRECORD* r) { qvx::SetLongField(r, ids::KtrWin::PersKtoLastschrift, 2); });

    CDDTA type;
    auto* run = dynamic_cast<CDTAZahlung*>(type.ZE());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetZKlasse(), kKlasseLastschrift);
    initRun(*run);
    auto payments = list(payment("D000001", "Kunde Abbuchung", "70020270", "1111", Currency(10), "Beitrag"),
                         payment("D000002", "Kunde Einzug", "70020270", "2222", Currency(20), "Beitrag"));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    const std::string file = readFile(target_);
    EXPECT_EQ(file.substr(5, 2), "LK");
    EXPECT_EQ(file.substr(128 + 44, 2), "04") << "debit order";
    EXPECT_EQ(file.substr(128 + 256 + 44, 2), "05") << "direct debit";
}

TEST_F(Dtaus, RefusesPaymentsThatDoNotFitByName)
{
    // A case names the one value that breaks a limit; the others are acceptable, so the message
    // can be traced to that value.
    struct Case {
        const char* what;
        const char* bankCode;
        const char* account;
        Currency amount;
        std::string purpose;
        const char* message;
    };
    // The first bank code holds the letter O in place of a zero. The amount of 1000000000.00 makes
    // 100000000000 cents, twelve digits for a field of eleven, and 406 characters are one more
    // than fifteen lines of 27 can take.
    const std::vector<Case> cases{
        {"letter in the bank code", "7002O270", "123456", Currency(1), "x", "BLZ darf nur Ziffern enthalten"},
        {"letter in the account", "70020270", "12345X", Currency(1), "x", "Konto Nr. darf nur Ziffern enthalten"},
        {"eleven-digit account", "70020270", "12345678901", Currency(1), "x",
         "Konto Nr. ist zu lang (maximal 10 Stellen)"},
        {"nine-digit bank code", "700202701", "123456", Currency(1), "x", "BLZ ist zu lang (maximal 8 Stellen)"},
        {"amount of twelve digits", "70020270", "123456", Currency(1000000000), "x",
         "Betrag ist zu lang (maximal 11 Stellen)"},
        {"purpose beyond the record", "70020270", "123456", Currency(1), std::string(406, 'A'),
         "Der Verwendungszweck ist zu lang (maximal 405 Zeichen)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDDTA type;
        auto* run = dynamic_cast<CDTAZahlung*>(type.ZA());
        initRun(*run);
        auto payments = list(payment("K000009", "Meier Bau", c.bankCode, c.account, c.amount, c.purpose));
        scriptDialog(target_.string());
        // Opening the run succeeds even in these cases, since the payment is judged in Exec. As
        // the sole payment is refused, EndExec has nothing to finish and returns 0 too.
        ASSERT_EQ(run->InitExec(), 1) << run->GetLogFile();
        EXPECT_EQ(run->Exec(&payments[0]), 0);
        EXPECT_EQ(run->EndExec(), 0);
        EXPECT_NE(run->GetLogFile().find("Zahlung K000009 (Meier Bau): " + std::string(c.message)), std::string::npos)
            << run->GetLogFile();
        EXPECT_TRUE(folderEntries(folder_).empty()) << "nothing is written";
    }
    // A purpose of exactly 405 characters fits: fourteen parts.
    CDDTA type;
    auto* run = dynamic_cast<CDTAZahlung*>(type.ZA());
    initRun(*run);
    auto payments = list(payment("K000009", "Meier Bau", "70020270", "123456", Currency(1), std::string(405, 'A')));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    const std::string file = readFile(target_);
    // The first 27 characters stand in the fixed part, the other 378 fill fourteen parts: 187 + 14
    // * 29 = 593. Two parts fit the second segment and twelve need three more, hence five
    // segments.
    EXPECT_EQ(file.substr(128, 4), "0593");
    EXPECT_EQ(file.size(), 128u + 5 * 128u + 128u);
}

TEST_F(Dtaus, AFileThatCannotBeFinishedLeavesNoExecutedPayment)
{
    storePerson("K000001", "Müller & Co", "0123456789", "70050000");
    storePerson("K000002", "Schmidt KG", "9876543210", "70020270");
    // The target is a folder that holds a file: the finished file cannot
    // be renamed onto it.
    fs::create_directories(target_);
    std::ofstream(target_ / "keep") << "x";

    CDDTA type;
    // This test works through the base class and starts from open items, because the status of the
    // payments and the executed count are kept by the whole run, not by the file writer's single
    // steps.
    CZahlung* run = type.ZA();
    ASSERT_EQ(run->Init(window(), 1, 0), 1) << run->GetLogFile();
    for (const char* account : {"K000001", "K000002"}) {
        ZahlungsPosten p;
        p.konto = account;
        p.opNummer = "R1";
        p.belegWaehrung = p.zahlWaehrung = static_cast<int>(ktutils::kEuro);
        p.belegBrutto = p.zahlBetrag = Currency(50);
        ASSERT_EQ(run->AddOP(p), 1) << run->GetLogFile();
    }
    // Both answers are queued ahead of Do, which asks for the target and then whether to overwrite
    // it. The failure thus comes at the end, after the payments were written.
    scriptDialog(target_.string());
    qvx::HeadlessMessages().answer(IDOK);  // overwrite
    EXPECT_EQ(run->Do(), 0);
    EXPECT_EQ(run->GetAnzAusgefuehrt(), 0);
    // A failed finish must leave the payments ready for another run; a payment marked as executed
    // here would be lost, as no file carries it.
    for (const auto& zahlung : run->Zahlungen()) EXPECT_EQ(zahlung->status, kStatusBereit);
    EXPECT_NE(run->GetLogFile().find("konnte nicht fertig geschrieben werden"), std::string::npos)
        << run->GetLogFile();
    EXPECT_EQ(folderEntries(folder_), std::vector<std::string>{"DTAUS1"}) << "no half file beside the target";
    EXPECT_EQ(folderEntries(target_), std::vector<std::string>{"keep"});
}

}  // namespace
}  // namespace ktzvk::test
