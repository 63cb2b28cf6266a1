// The Swiss data-carrier files, each written byte for byte as its record
// layout has it (compared with a file built here field by field): the bank
// DTA file with its amounts "1234,50" and total "1234,500", the LSV debits,
// the Swiss Post SAD, BAD and EZAG files; refused payments leave nothing in
// the file, and a check digit that looks wrong is asked about.
#include "KtZvk/ch_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KtUtils/currencies.h"
#include "KtZvk/fields.h"
#include "KtUtils/tests/test_support.h"
#include "KtZvk/tests/bank_file_fixture.h"
#include "forms/recording.h"
#include "utils/date.h"

namespace ktzvk::test {
namespace {

// Writes payments and debits through the Swiss run classes and compares the files with text put
// together from the record layouts. Each test takes its run from a payment type object, completes
// it with initSwiss, sets target_ and hands its payments to writeFile, which scripts the dialog
// and goes through InitExec, Exec and EndExec. Refusals are looked up in the run's log or in the
// messages shown. The dialog's fixed entries, identification 4711 and date 15.01.2027, come back
// in the expected records as "4711" and "270115".
const std::string kTeilnehmer = "010001628";                      // postal account 01-162-8
// The length matters: the expected records append this constant without padding, so another length
// would shift the fields behind it.
const std::string kReferenz = "000000000000000000000123457";      // 27 digits, check digit 7

class ChFiles : public BankFileTest {
protected:
    // Payment type n is bit n - 1, as in the shift by kZArtBTX - 1 of the bank data tests: 0x8 is
    // type 4 and 0x400000 is type 23. A new type tested here needs its bit as well.
    DWORD houseBankTypes() const override { return 0x8 | 0x10000 | 0x20000 | 0x80000 | 0x100000 | 0x400000; }
    LONG companyCountry() const override { return ktutils::kSchweiz; }
    // The postal files write this account with its middle part filled to six digits: 01-162-8
    // becomes 01 000162 8, the value of kTeilnehmer. The bank files keep it as entered.
    const char* houseBankAccount() const override { return "01-162-8"; }
    const char* houseBankCode() const override { return "230"; }

    void initSwiss(CZahlung& run)
    {
        // initRun comes first because it calls Init and sets firma1; the address set afterwards is
        // then the one the expected records can rely on.
        initRun(run);
        run.firma2 = "";
        run.firmaStrasse = "Bahnhofstrasse 1";
        run.firmaLandPlz = "8001";
        run.firmaOrt = "Zürich";
    }

    // Builds a payment with a Swiss address. A reference does not go into the payment itself but
    // into an open item attached to it, and it is what turns a postal payment into one of the
    // reference record types, such as 826 instead of 827 in the DTA file.
    static ZvkEinzelZahlung swissPayment(const char* account, const char* name, const char* clearing,
                                         const char* bankAccount, Currency amount, const std::string& purpose,
                                         const std::string& reference = "")
    {
        ZvkEinzelZahlung p = payment(account, name, clearing, bankAccount, amount, purpose);
        p.strasse = "Seestrasse 5";
        p.plz = "8002";
        p.ort = "Zürich";
        if (!reference.empty()) {
            auto item = std::make_unique<ktfibu::CZOP>();
            item->nummer = "R1";
            item->refNr = reference;
            p.AddOP(std::move(item));
            // Set again after AddOP, so that the payment carries the amount passed in whatever the
            // item does to it.
            p.SetBetrag(amount);
        }
        return p;
    }

    // Gives the creation date as yymmdd, so 5 March 2027 is "270305". It has to be worked out at
    // run time because the files carry the real day beside the fixed processing date.
    static std::string today()
    {
        tagKDATE date{};
        GetCurDate(&date);
        char text[16];
        std::snprintf(text, sizeof text, "%02d%02d%02d", date.year % 100, date.month, date.day);
        return text;
    }

    static std::string iso(int currency)
    {
        char code[ktutils::kWaehrungCodeSize] = {};
        KtGetISOWaehrungCode(currency, code);
        return code;
    }
};

// Segment 1 up to position 53 of the bank files.
std::string bankHeader(const std::string& date, const std::string& clearing, const std::string& created,
                       const std::string& houseBank, const std::string& sequence, const std::string& type)
{
    // The widths add up to 2 + 6 + 12 + 5 + 6 + 7 + 5 + 5 + 3 + 2 = 53. Callers add 75 characters
    // to fill a segment of 128.
    return "01" + date + pad(clearing, 12) + "00000" + created + pad(houseBank, 7) + pad("4711", 5) + sequence +
           type + "00";
}

TEST_F(ChFiles, BankDtaByteForByte)
{
    CCDTA type;
    auto* run = dynamic_cast<CCDTAZAus*>(type.ZA());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetRunName(), "DTA");
    initSwiss(*run);
    // The ending is the start of the identification 4711, in line with the name that the run
    // proposes at the end of the test.
    target_ = folder_ / "DTALSV.471";
    // The second argument of Currency counts ten-thousandths, so (1234, 5000) is 1234,50. The
    // first payee has a clearing number, the second a postal account with a reference, which gives
    // one record of each type.
    auto payments = list(swissPayment("K000001", "Müller AG", "700", "CH12 3456", Currency(1234, 5000), "Rechnung 77"),
                         swissPayment("K000002", "Post Kunde", "", "01-162-8", Currency(100), "x", kReferenz));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    const std::string t = today();
    // Record 827 has four segments of 128 characters. Umlauts are spelled out in this format, so
    // Zürich appears as ZUERICH and takes one more place of its field.
    std::string golden = bankHeader("270115", "700", t, "230", "00001", "827") + pad("4711", 5) +
                         zeros("1", 11) + pad("01-162-8", 24) + blanks(6) + "CHF" + pad("1234,50", 12) + blanks(14);
    golden += "02" + pad("KONTORA HANDEL GMBH", 24) + blanks(24) + pad("BAHNHOFSTRASSE 1", 24) +
              pad("8001 ZUERICH", 24) + blanks(30);
    golden += "03/C/" + pad("CH12 3456", 27) + pad("MUELLER AG", 24) + blanks(24) + pad("SEESTRASSE 5", 24) +
              pad("8002 ZUERICH", 24);
    golden += "04" + pad("RECHNUNG 77", 112) + blanks(14);
    // Record 826 has three segments: the reference stands in segment 03, and the purpose "x" is
    // not written. Its name and address fields are 20 wide instead of 24.
    golden += bankHeader("270115", "", t, "230", "00002", "826") + pad("4711", 5) + zeros("2", 11) +
              pad("01-162-8", 24) + blanks(6) + "CHF" + pad("100,00", 12) + blanks(14);
    golden += "02" + pad("KONTORA HANDEL GMBH", 20) + blanks(20) + pad("BAHNHOFSTRASSE 1", 20) +
              pad("8001 ZUERICH", 20) + blanks(46);
    golden += "03/C/" + kTeilnehmer + pad("POST KUNDE", 20) + blanks(20) + pad("SEESTRASSE 5", 20) +
              pad("8002 ZUERICH", 20) + kReferenz + blanks(7);
    // The total record takes the next sequence number and has zeros for the processing date.
    // 1234,50 + 100,00 gives 1334,50, written with three decimals.
    golden += bankHeader("000000", "", t, "", "00003", "890") + pad("1334,500", 16) + blanks(59);
    const fs::path goldenFile = folder_ / "golden";
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // the file is read back.
    std::ofstream(goldenFile, std::ios::binary) << golden;
    EXPECT_EQ(readFile(target_), readFile(goldenFile));
    EXPECT_EQ(run->DateinameVorschlag(), "DTALSV.471");
}

TEST_F(ChFiles, LsvDebitsByteForByte)
{
    CLSV type;
    auto* run = dynamic_cast<CLSVZEin*>(type.ZE());
    ASSERT_NE(run, nullptr);
    initSwiss(*run);
    target_ = folder_ / "DTALSV.471";
    // The middle debit has no clearing number and is refused. It stands between two good ones to
    // show that the run goes on after it.
    auto payments = list(swissPayment("D000001", "Kunde Eins", "700", "12-34", Currency(20), "Beitrag"),
                         swissPayment("D000002", "Kunde Zwei", "", "5678", Currency(30), "Beitrag"),
                         swissPayment("D000003", "Kunde Drei", "700", "9", Currency(5), "Beitrag"));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    EXPECT_NE(run->GetLogFile().find("Die Bankverbindung der Lastschrift von D000002 besitzt kein Clearing-Nummer!"),
              std::string::npos);
    const std::string t = today();
    std::string golden;
    // The refused debit uses up no sequence number: D000003 gets 00002 and the total record 00003.
    // The number appears three times in segment 01 and ends the other segments, which is why it is
    // part of the tuple.
    for (const auto& [name, account, amount, n] :
         {std::tuple{"KUNDE EINS", "12-34", "20,00", "00001"}, std::tuple{"KUNDE DREI", "9", "5,00", "00002"}}) {
        golden += bankHeader("270115", "700", t, "230", n, "870") + pad("4711", 5) + zeros(n, 11) +
                  pad("01-162-8", 24) + blanks(6) + "CHF" + pad(amount, 15) + blanks(6) + n;
        golden += "02" + pad("KONTORA HANDEL GMBH", 24) + blanks(24) + pad("BAHNHOFSTRASSE 1", 24) +
                  pad("8001 ZUERICH", 24) + blanks(25) + n;
        golden += "03/C/" + pad(account, 21) + pad(name, 24) + blanks(24) + pad("SEESTRASSE 5", 24) +
                  pad("8002 ZUERICH", 24) + " " + n;
        golden += "04" + pad("BEITRAG", 105) + blanks(16) + n;
    }
    // 20,00 + 5,00 makes 25,000; the refused 30,00 is not in the total.
    golden += bankHeader("000000", "", t, "", "00003", "890") + pad("25,000", 16) + blanks(54) + "00003";
    EXPECT_EQ(readFile(target_), golden);
}

// The SAD header: date, the house bank's postal account twice, disk 01.
std::string postHeader(const std::string& type, const std::string& sequence)
{
    // These are 52 characters: 37 up to the type, then type 2, sequence 6 and seven zeros. Other
    // tests cut the file at these offsets, so a changed width here has to be followed there.
    return "01032" "270115" "000000" "01" "0001628" "010001628" "01" + type + sequence + "00" "0" "0000";
}

TEST_F(ChFiles, SadByteForByte)
{
    CSAD type;
    auto* run = dynamic_cast<CSADZAus*>(type.ZA());
    ASSERT_NE(run, nullptr);
    initSwiss(*run);
    target_ = folder_ / "PTTCRIA";
    auto payments =
        list(swissPayment("K000001", "Post Kunde", "", "01-162-8", Currency(12, 3400), "Rechnung 5"),
             swissPayment("K000002", "Bank Kunde", "230", "CH-998877", Currency(50), "Rechnung 6"),
             swissPayment("K000003", "ESR Kunde", "", "01-162-8", Currency(7), "", kReferenz));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    // The ordering party closes both four-segment records, so it is built once. The postcode is
    // filled with zeros to six places, 8001 to 800100, and the Ü of Zürich is a single byte in
    // this format.
    const std::string party = "06" + pad("KONTORA HANDEL GMBH", 30) + blanks(30) + pad("BAHNHOFSTRASSE 1", 30) +
                              "800100" + pad("Z\xF4RICH", 24) + blanks(6);
    std::string golden = postHeader("00", "000000") + blanks(76);
    golden += postHeader("05", "000001") + zeros("1234", 11) + kTeilnehmer + blanks(27) + blanks(29);
    golden += "02" + pad("POST KUNDE", 30) + blanks(30) + pad("SEESTRASSE 5", 30) + "800200" + pad("Z\xF4RICH", 24) +
              blanks(6);
    golden += "04" + blanks(8) + pad("RECHNUNG 5", 112) + blanks(6) + party;
    // The payee at a bank is addressed by 070023012, which contains the clearing number 230, and
    // the account follows in its own field exactly as entered, letters and hyphen included.
    golden += postHeader("05", "000002") + zeros("5000", 11) + "070023012" + pad("CH-998877", 27) + blanks(29);
    golden += "03" + pad("BANK KUNDE", 30) + blanks(30) + pad("SEESTRASSE 5", 30) + "800200" + pad("Z\xF4RICH", 24) +
              blanks(6);
    golden += "04" + blanks(8) + pad("RECHNUNG 6", 112) + blanks(6) + party;
    // A payment with a reference is one segment of 128 characters: 52 + 2 + 9 + 10 + 27 + 28. Its
    // amount has ten digits here, where type 05 has eleven.
    golden += postHeader("08", "000003") + "  " + kTeilnehmer + zeros("700", 10) + kReferenz + blanks(28);
    // The total record counts three payments and adds up cents: 1234 + 5000 + 700 = 6934.
    golden += postHeader("98", "000004") + "01" + "000003" + zeros("6934", 13) + zeros("", 42) + blanks(13);
    EXPECT_EQ(readFile(target_), golden);
}

TEST_F(ChFiles, BadDebitsAndTheirHeader)
{
    CBAD type;
    auto* run = dynamic_cast<CBADEin*>(type.ZE());
    ASSERT_NE(run, nullptr);
    initSwiss(*run);
    target_ = folder_ / "PTTCBAD";
    // The rule is the reverse of the LSV file: here the debit with a clearing number is refused
    // and the one with a postal account is written.
    auto payments = list(swissPayment("D000001", "Bank Kunde", "230", "4455", Currency(9), "x"),
                         swissPayment("D000002", "Post Kunde", "", "01-162-8", Currency(8), "Beitrag"));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    EXPECT_NE(run->GetLogFile().find("Die Bankverbindung der Lastschrift von D000001 besitzt ein Clearing-Nummer!"),
              std::string::npos);
    const std::string file = readFile(target_);
    // One header of 128 characters, one debit of four segments and one total record. The debit
    // therefore starts at 128 and the total at 640, the offsets used below.
    ASSERT_EQ(file.size(), 128u + 512u + 128u);
    const std::string header = "01032" "270115" "000000" "000000000" "000000000" "01";
    EXPECT_EQ(file.substr(0, 52), header + "00" "000000" "0000000") << "no BAD number: zeros";
    EXPECT_EQ(file.substr(128, 52), header + "48" "000001" "0000000");
    EXPECT_EQ(file.substr(128 + 52, 20), zeros("800", 11) + kTeilnehmer);
    EXPECT_EQ(file.substr(640, 52), header + "98" "000002" "0000000");
    // One debit with 800 cents: the refused 9,00 is missing from both the count and the sum.
    EXPECT_EQ(file.substr(640 + 52, 21), "01" "000001" + zeros("800", 13));
}

TEST_F(ChFiles, EzagByteForByte)
{
    CEZAG type;
    auto* run = dynamic_cast<CEZAGZAus*>(type.ZA());
    ASSERT_NE(run, nullptr);
    initSwiss(*run);
    target_ = folder_ / "EZAG";
    auto payments = list(swissPayment("K000001", "Post Kunde", "", "01-162-8", Currency(12, 3400), "Rechnung 5"),
                         swissPayment("K000002", "Bank Kunde", "230", "998877", Currency(50), "Rechnung 6"),
                         swissPayment("K000003", "ESR Kunde", "", "01-162-8", Currency(7), "Sendung 9", kReferenz));
    // The bank's name is set by hand because the payment helper leaves it empty; record 27 has a
    // field for it.
    payments[1].bankName = "Zürcher Bank";
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();

    // The code follows the currency that initRun gives the house bank, so it is looked up rather
    // than written out.
    const std::string ch = iso(static_cast<int>(ktutils::kEuro));
    auto header = [](const std::string& type, const std::string& sequence) {
        return "036" "270115" "00000" "1" + kTeilnehmer + kTeilnehmer + "01" + type + sequence + "00" "0" "0000";
    };
    // The 20 characters between header and body. 50 + 20 + 630 makes 700, which is why the three
    // bodies are checked for 630 before the files are compared.
    auto r1 = [&](const std::string& cents) { return ch + "000" + zeros(cents, 8) + " " + ch + "CH"; };
    std::string golden = header("00", "000000") + blanks(650);
    std::string body22 = kTeilnehmer + blanks(41) + pad("POST KUNDE", 35) + blanks(35) + pad("SEESTRASSE 5", 35) +
                         pad("8002", 10) + pad("Z\x9ARICH", 25) + blanks(140) + pad("RECHNUNG 5", 140) + blanks(160);
    golden += header("22", "000001") + r1("1234") + body22;
    // The account is filled with zeros to seven digits, 998877 to 0998877, unlike in the SAD file.
    // The payee's street is left out, while record 22 has it.
    std::string body27 = "070023012" + blanks(6) + zeros("998877", 7) + blanks(28) + pad("Z\x9ARCHER BANK", 35) +
                         blanks(105) + pad("BANK KUNDE", 35) + blanks(70) + pad("8002", 10) + pad("Z\x9ARICH", 25) +
                         pad("RECHNUNG 6", 140) + blanks(160);
    golden += header("27", "000002") + r1("5000") + body27;
    std::string body28 = "  " + kTeilnehmer + kReferenz + pad("SENDUNG 9", 35) + blanks(557);
    golden += header("28", "000003") + r1("700") + body28;
    // The sum is followed by 14 groups of 22 zeros, 308 characters; with 50 + 3 + 6 + 13 before
    // them and 320 blanks after them the record again has 700.
    golden += header("97", "000004") + iso(0) + "000003" + zeros("6934", 13) + std::string(14 * 22, '0') +
              blanks(320);
    ASSERT_EQ(body22.size(), 630u);
    ASSERT_EQ(body27.size(), 630u);
    ASSERT_EQ(body28.size(), 630u);
    EXPECT_EQ(readFile(target_), golden);
    EXPECT_EQ(readFile(target_).size() % 700, 0u) << "every record has 700 characters";
    for (const auto& shown : qvx::HeadlessMessages().shown())
        EXPECT_EQ(shown.plain.find("scheinbar falsch"), std::string::npos)
            << "a bank account has no postal check digit to ask about: " << shown.plain;
}

TEST_F(ChFiles, AWrongCheckDigitIsAskedAbout)
{
    CSAD type;
    auto* run = dynamic_cast<CSADZAus*>(type.ZA());
    initSwiss(*run);
    target_ = folder_ / "PTTCRIA";
    std::string wrong = kReferenz;
    // Changing the last digit from 7 to 8 leaves the length right, so the check digit is the one
    // thing to object to.
    wrong.back() = '8';
    auto payments = list(swissPayment("K000001", "ESR Kunde", "", "01-162-8", Currency(7), "", wrong),
                         swissPayment("K000002", "Post Kunde", "", "01-162-8", Currency(5), "x"));
    // "No" drops this payment but not the run: the second payment is still written and EndExec
    // answers 1.
    qvx::HeadlessMessages().answer(IDNO);
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown[0].plain.find("Die Referenznummer " + wrong + " von 'ESR Kunde' ist scheinbar falsch"),
              std::string::npos)
        << shown[0].plain;
    EXPECT_NE(run->GetLogFile().find("Zahlung K000001 (ESR Kunde): ESR-Referenz mit falscher Prüfziffer"),
              std::string::npos)
        << run->GetLogFile();
    const std::string file = readFile(target_);
    ASSERT_EQ(file.size(), 128u + 512u + 128u) << "only the second payment is written";
    // Type and sequence start at position 37 of the header. The remaining payment has type 05 and
    // number 000001, so the dropped one left no gap.
    EXPECT_EQ(file.substr(128 + 37, 8), "05000001");
}

TEST_F(ChFiles, CoverSheetsOnTheirOwnFormsWithTheirCopies)
{
    company().frame().global_forms = KONTORA_FORMS;
    // The IBAN is stored before the run is initialised, so that the sheet can show it among the
    // house bank's own fields.
    masterdata::test::ChangeHouseBank(
        window(), 1, [](tagWUXRECORD* bank) { SetFieldValue(bank, ids::KtrWin::hbIBAN, "CH9300762011623852957"); });
    struct Case {
        int type;
        const char* file;
        const char* picture;
        const char* form;
        std::size_t pages;
    };
    // The expected page counts are the original and one copy for the DTA order, and a second copy
    // on top for the SAD order.
    for (const Case& c : {Case{kZArtDTACH, "DTALSV.471", "dta_auftrag", "DTA-Auftrag", 2},
                          Case{kZArtSAD, "PTTCRIA", "sad_auftrag", "Auftrag SAD", 3}}) {
        // The recorded output outlasts a round of the loop; clearing it makes sure that the pages
        // counted belong to this sheet.
        qvx::forms::DefaultRecordingOutput().last = {};
        ktutils::test::PicturedPrint print(c.picture, "ktzvk");
        auto type = GetZahlungsart(c.type);
        auto* run = dynamic_cast<CDTAZahlung*>(type->ZA());
        ASSERT_NE(run, nullptr);
        initSwiss(*run);
        target_ = folder_ / c.file;
        auto payments = list(swissPayment("K000001", "Bank Kunde", "230", "CH-998877", Currency(12, 3400), "Rg. 5"),
                             swissPayment("K000002", "Bank Kunde", "230", "CH-998877", Currency(50), "Rg. 6"));
        ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
        EXPECT_EQ(run->GetLogFile().find("Begleitzettel"), std::string::npos) << run->GetLogFile();
        EXPECT_EQ(qvx::forms::DefaultRecordingOutput().last.pages.size(), c.pages) << c.form;
        const std::string pdf = PdfText(ktutils::test::PicturePath(std::string(c.picture) + ".pdf", "ktzvk"));
        // The house bank's own fields are on the sheet too.
        for (const char* part : {c.form, "Originalbeleg", "Kopie", "62,34", "Ausführungsdatum", "Bahnhofstrasse 1",
                                 "CH9300762011623852957"})
            EXPECT_NE(pdf.find(part), std::string::npos) << c.form << ": " << part << "\n" << pdf;
        EXPECT_EQ(pdf.find("zweite Kopie") != std::string::npos, c.pages == 3) << c.form;
        // Made today, to be executed on the processing date of the dialog.
        tagKDATE date{};
        GetCurDate(&date);
        char made[16];
        std::snprintf(made, sizeof made, "%02d.%02d.%04d", date.day, date.month, date.year);
        // Gives the ten characters after a label, skipping blanks and tabs; ten is the length of a
        // date such as 15.01.2027.
        auto after = [&pdf](const std::string& label) {
            const std::size_t at = pdf.find_first_not_of(" \t", pdf.find(label) + label.size());
            return at == std::string::npos ? std::string() : pdf.substr(at, 10);
        };
        EXPECT_EQ(after("Erstellungsdatum"), made) << c.form;
        EXPECT_EQ(after("Ausführungsdatum"), "15.01.2027") << c.form;
    }
}

// The bank DTA file has five characters for its identification: the
// dialog takes no more, and a longer one stored for the house bank's order
// (by the German DTA dialog, which takes ten) stops the run with the reason
// on screen and in the log, no file written.
TEST_F(ChFiles, TheDtaIdentificationFitsTheFile)
{
    CCDTA type;
    auto* run = dynamic_cast<CCDTAZAus*>(type.ZA());
    initSwiss(*run);
    target_ = folder_ / "DTALSV.ABC";
    qvx::ScriptDialog("ExecDDTA", [this](qvx::DlgDriver& d) {
        d.enter(ids::KtZvk::DTA_Datei, target_.string());
        // The sixth character makes enter fail, yet the first five stay in the item and become the
        // identification of the run.
        EXPECT_FALSE(d.enter(ids::KtZvk::DTA_ID, "ABCDEF"));
        EXPECT_EQ(d.text(ids::KtZvk::DTA_ID), "ABCDE");
        d.ok();
    });
    ASSERT_TRUE(run->InitExec()) << run->GetLogFile();
    EXPECT_EQ(run->DatentraegerId(), "ABCDE");
    run->EndExec();

    // The German dialog accepts ten characters and stores them for the same house bank. That is
    // the way an identification too long for the Swiss file gets into the next proposal.
    CDDTA german;
    CZahlung* germanRun = german.ZA();
    initRun(*germanRun);
    qvx::ScriptDialog("ExecDDTA", [this](qvx::DlgDriver& d) {
        d.enter(ids::KtZvk::DTA_Datei, (folder_ / "DTAUS1").string());
        EXPECT_TRUE(d.enter(ids::KtZvk::DTA_ID, "1234567890")) << d.error();
        d.ok();
    });
    // The German file refuses the postal account of this house bank; the
    // dialog's entries are kept for the order all the same.
    EXPECT_FALSE(germanRun->InitExec());

    CCDTA again;
    run = dynamic_cast<CCDTAZAus*>(again.ZA());
    initSwiss(*run);
    target_ = folder_ / "DTALSV.123";
    qvx::ScriptDialog("ExecDDTA", [this](qvx::DlgDriver& d) {
        // The run is a new object, so the long value can only come from the stored order. The
        // script leaves it unchanged, since typing it would cut it to five characters.
        EXPECT_EQ(d.text(ids::KtZvk::DTA_ID), "1234567890");
        d.enter(ids::KtZvk::DTA_Datei, target_.string());
        d.ok();
    });
    // Earlier messages are dropped so that exactly one, the reason for the stop, is expected
    // below.
    qvx::HeadlessMessages().reset();
    EXPECT_FALSE(run->InitExec());
    const auto shown = qvx::HeadlessMessages().shown();
    const std::string reason = "Die DTA-Identifikation „1234567890“ passt nicht in die Bankdatei: sie darf höchstens 5 "
                               "Zeichen haben. Es wurde keine Datei erstellt.";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].plain, reason);
    EXPECT_NE(run->GetLogFile().find(reason), std::string::npos) << run->GetLogFile();
    // The length is checked before the file is created, so a stopped run leaves no empty file
    // behind.
    EXPECT_FALSE(fs::exists(target_));
}

// The Swiss Post files pay from and to postal accounts of at most nine
// digits: a house bank whose account is an IBAN stops the file with a
// message naming it, and a payee account of ten digits is refused as too
// long, not as holding other characters.
TEST_F(ChFiles, PostalAccountsThatAreNoneAreNamed)
{
    CSAD type;
    auto* run = dynamic_cast<CSADZAus*>(type.ZA());
    initSwiss(*run);
    target_ = folder_ / "PTTCRIA";
    // The first account has ten digits, one more than a postal account may have. The good second
    // payment shows that a refused payee does not stop the file.
    auto payments = list(swissPayment("K000001", "Post Kunde", "", "0123456789", Currency(5), "Rg. 1"),
                         swissPayment("K000002", "Post Kunde", "", "01-162-8", Currency(7), "Rg. 2"));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    EXPECT_NE(run->GetLogFile().find("Zahlung K000001 (Post Kunde): Konto Nr. ist zu lang (maximal 9 Stellen)."),
              std::string::npos)
        << run->GetLogFile();
    EXPECT_EQ(readFile(target_).size(), 128u + 512u + 128u) << "the other payment is written";

    // Changed on the run itself after Init, so the next InitExec meets the IBAN without a change
    // to the stored house bank.
    run->hbBankKonto = "CH93 0076 2011 6238 5295 7";
    qvx::HeadlessMessages().answer(IDOK);  // overwrite
    // -1 comes from writeFile when InitExec refuses. A bad account of the house bank stops the
    // whole file, whereas a bad payee account costs one payment.
    EXPECT_EQ(writeFile(*run, payments), -1);
    EXPECT_NE(run->GetLogFile().find(
                  "Hausbank: Die Kontonummer CH93 0076 2011 6238 5295 7 ist kein Postkonto (höchstens neun Ziffern)."),
              std::string::npos)
        << run->GetLogFile();
}

}  // namespace
}  // namespace ktzvk::test
