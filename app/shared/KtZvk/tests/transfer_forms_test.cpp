// The printed transfer and debit forms: the purpose lines of the German and
// Austrian forms as tables, and a German transfer run and an Austrian debit
// run printed through the form runtime (read back from the recording and
// from the PDF), the second payment on a new page.
#include "KtZvk/transfer_forms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KtUtils/tests/test_support.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "forms/output.h"
#include "forms/recording.h"

namespace ktzvk::test {
namespace {

using Lines = std::vector<std::string>;

// Covers the splitting of the purpose text into form lines, then prints whole runs and reads the
// result back. The fixture prepares the forms folder, the bank and the recipients; a payment type
// supplies the run, which goes through Init, AddOP and Do. After Do, printedFields collects the
// recorded texts by field name, and the German test also searches the PDF. A form line without
// text holds a single blank, not an empty string.
TEST(TransferFormLines, GermanAndAustrianPurposeLines)
{
    const std::string t54(54, 'a');
    EXPECT_EQ(VZZeilenD(t54), (Lines{t54, " "}));
    EXPECT_EQ(VZZeilenD(t54 + "b"), (Lines{t54, "b"}));
    // Ü takes two bytes in UTF-8: these 54 characters are 55 bytes, and a split by bytes would
    // move the last x to the second line.
    EXPECT_EQ(VZZeilenD("Ü" + std::string(53, 'x') + "ä"), (Lines{"Ü" + std::string(53, 'x'), "ä"}))
        << "counted in characters";
    const std::string t30 = "AAAAAAAAAAABBBBBBBBBBBCCCCCCCC";
    // Austrian lines hold 11 characters, so 30 split into 11, 11 and 8, and the remaining three of
    // the six lines are blank.
    EXPECT_EQ(VZZeilenA(t30, 6), (Lines{"AAAAAAAAAAA", "BBBBBBBBBBB", "CCCCCCCC", " ", " ", " "}));
    EXPECT_EQ(VZZeilenA("", 8), Lines(8, " "));
}

// Reads the most recent print job, so it has to be called after Do. Texts of one field are listed
// in page order; with one form per page, index 0 belongs to the first payment and index 1 to the
// second.
std::map<std::string, Lines> printedFields(std::size_t* pages)
{
    std::map<std::string, Lines> fields;
    const auto& job = qvx::forms::DefaultRecordingOutput().last;
    *pages = job.pages.size();
    for (const auto& page : job.pages)
        for (const auto* item : page.texts()) fields[item->source.fieldName].push_back(item->text);
    return fields;
}

class TransferForms : public ZvkTest {
protected:
    void SetUp() override
    {
        ZvkTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        // The recording is shared by the whole process; emptying it keeps a job from an earlier
        // test from being read as this one's.
        qvx::forms::DefaultRecordingOutput().last = {};
        storeHouseBank(1, 0x1 | 0x4 | 0x100 | 0x400);
        storePerson("K000001", "Müller & Co", "DE89370400440532013000", "37040044", "Commerzbank Köln");
        storePerson("K000002", "Weber OHG", "9876543210", "70020270", "Postbank");
    }

    ZahlungsPosten item(const char* konto, const char* op, Currency amount)
    {
        ZahlungsPosten p;
        p.konto = konto;
        p.opNummer = op;
        // Document and payment currency are the same, so gross and amount to pay can be equal
        // without conversion.
        p.belegWaehrung = p.zahlWaehrung = 1;
        p.belegBrutto = p.zahlBetrag = amount;
        return p;
    }
};

TEST_F(TransferForms, GermanTransfersOneFormPerPayment)
{
    // Stays in scope while the run prints and the PDF is read; the file looked up below carries
    // the same name.
    ktutils::test::PicturedPrint print("ueberweisung_d", "ktzvk");
    auto type = GetZahlungsart(kZArtUeberweisungD);
    ASSERT_TRUE(type);
    // The run is a plain pointer obtained from the type and is not released here, so type has to
    // stay alive as long as run is used.
    CZahlung* run = type->ZA();
    ASSERT_EQ(run->GetRunName(), "Überweisung");
    ASSERT_EQ(run->Init(window(), 1, 0), 1) << run->GetLogFile();
    ASSERT_EQ(run->AddOP(item("K000001", "R1", Currency(1234, 5000))), 1);
    ASSERT_EQ(run->AddOP(item("K000002", "R2", Currency(80))), 1);
    ASSERT_EQ(run->Do(), 1) << run->GetLogFile();
    EXPECT_EQ(run->GetAnzAusgefuehrt(), 2);

    std::size_t pages = 0;
    auto fields = printedFields(&pages);
    EXPECT_EQ(pages, 2u) << "the second payment starts a new page";
    EXPECT_EQ(fields["fUDEmpfaenger"], (Lines{"Müller & Co", "Weber OHG"}));
    EXPECT_EQ(fields["fUDBetrag"], (Lines{"1234,50", "80,00"}));
    // The form carries the amount in two fields, which must agree on both pages.
    EXPECT_EQ(fields["fUDBetrag2"], fields["fUDBetrag"]);
    EXPECT_EQ(fields["fUDEmpfBlz"], (Lines{"37040044", "70020270"}));
    // The connection as entered in the person dialog, with its bank.
    EXPECT_EQ(fields["fUDEmpfKonto"], (Lines{"DE89370400440532013000", "9876543210"}));
    EXPECT_EQ(fields["fUDEmpfBank"], (Lines{"Commerzbank Köln", "Postbank"}));

    const std::string pdf = PdfText(ktutils::test::PicturePath("ueberweisung_d.pdf", "ktzvk"));
    ASSERT_FALSE(pdf.empty()) << "pdftotext";
    for (const char* part :
         {"Überweisungsauftrag", "Müller & Co", "1234,50", "Weber OHG", "80,00", "Verwendungszweck", "Auftraggeber"})
        EXPECT_NE(pdf.find(part), std::string::npos) << part << "\n" << pdf;
}

// A payment to a G/L account comes negated into the run, as the payment
// list hands it over; the form prints what is paid.
TEST_F(TransferForms, APaymentToAGLAccountPrintsWhatIsPaid)
{
    storePerson("A000001", "Hausverwaltung Berg", "9876543210", "70020270", "Postbank");
    auto type = GetZahlungsart(kZArtUeberweisungD);
    CZahlung* run = type->ZA();
    ASSERT_EQ(run->Init(window(), 1, 0), 1) << run->GetLogFile();
    // The minus goes into gross and amount to pay alike, and the sign must be gone on the form.
    ZahlungsPosten rent = item("A000001", "Miete", -Currency(500));
    rent.sachKonto = "S480000";
    ASSERT_EQ(run->AddOP(rent), 1) << run->GetLogFile();
    ASSERT_EQ(run->Do(), 1) << run->GetLogFile();
    std::size_t pages = 0;
    EXPECT_EQ(printedFields(&pages)["fUDBetrag"], (Lines{"500,00"}));
}

TEST_F(TransferForms, AustrianDebitsFillTheirLinesFromTheLast)
{
    // Switches the country before the type is fetched and its run is initialised.
    setCountry(43);
    ktutils::test::PicturedPrint print("lastschrift_au", "ktzvk");
    auto type = GetZahlungsart(kZArtLastschriftA);
    CZahlung* run = type->ZE();
    ASSERT_EQ(run->GetZKlasse(), kKlasseLastschrift);
    // Eight lines of 11 characters give the 88 that fit on the form.
    ASSERT_EQ(run->GetVZLaenge(), 88);
    ASSERT_EQ(run->Init(window(), 1, 0), 1) << run->GetLogFile();
    // Stored after Init but before AddOP, so Init cannot have relied on this person.
    storePerson("D000001", "Kunde Graz", "12345", "20111");
    ASSERT_EQ(run->AddOP(item("D000001", "R1", Currency(25))), 1) << run->GetLogFile();
    ASSERT_EQ(run->Do(), 1) << run->GetLogFile();
    std::size_t pages = 0;
    auto fields = printedFields(&pages);
    EXPECT_EQ(pages, 1u);
    EXPECT_EQ(fields["fLAZpf"], (Lines{"Kunde Graz"}));
    EXPECT_EQ(fields["fLABetrag"], (Lines{"25,00"}));
    // For a map, count is 0 or 1: this proves that the eighth line's field was printed, whatever
    // its text.
    EXPECT_EQ(fields.count("fLAVerwZweck8"), 1u);
}

}  // namespace
}  // namespace ktzvk::test
