// The VESR credit file: lines with the account found from the reference,
// reversals, fees, rejects, damaged files and the house bank's VESR account.
#include "KtZvk/vesr.h"

#include <filesystem>
#include <fstream>

#include "KtZvk/references.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "dlg/dlg_driver.h"
#include "ids/KtZvk.h"
#include "utils/files.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;

// A credit record of 128 bytes.
std::string Credit(const std::string& code, const std::string& reference, const std::string& amount,
                   const std::string& fee = "0000", char reject = '0')
{
    // Offsets follow from the widths: code at 0, participant at 3, reference at 12, amount at 39,
    // the three dates at 59, 65 and 71, reject at 86 and fee at 96. The tests below cut and patch
    // records at these positions, so changing a width here shifts them.
    std::string r = code + "010012345" + reference + amount + std::string(10, '0') + "270301" + "270302" + "270303" +
                    "MF1234567" + reject + std::string(9, '0') + fee;
    // The fields fill 100 bytes and blanks the rest. A record longer than 128 would make the
    // unsigned difference wrap, and the string constructor would throw.
    return r + std::string(128 - r.size(), ' ');
}

std::string Total(const std::string& code = "999")
{
    // The total amount of twelve digits starts at 39 and the date at 63. The amount is fixed, so
    // it does not match the credits in some tests, and such files are still read.
    std::string r = code + "010012345" + std::string(27, '0') + "000000015000" + "000000000001" + "270304";
    return r + std::string(128 - r.size(), ' ');
}

class VesrTest : public ZvkTest {
protected:
    void SetUp() override
    {
        ZvkTest::SetUp();
        setCountry(ktutils::kSchweiz);
        storeHouseBank(1, 0, "01-162-8", "762");
        // Generated by the program's own routine with the participant number the records carry, so
        // finding D000123 and R004711 again tests both directions.
        reference_ = GenOPRefNr(kFussVesr27, "D000123", "R004711", "010012345", {});
    }
    int read(CVESRAbgl& a, const std::string& bytes)
    {
        const std::string path = (std::filesystem::path(company().folder()) / "GUTSCHR.V11").string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before it is read. Binary mode keeps line ends from being altered.
        std::ofstream(path, std::ios::binary) << bytes;
        a.Init(window(), 1, &log_);
        return a.EinlesenDatei(path);
    }
    std::string reference_;
    std::string log_;
};

TEST_F(VesrTest, CreditAndTotalGiveOneLineWithTheAccountOfTheReference)
{
    // Checked first because a reference of another length would shift the fields behind it.
    ASSERT_EQ(reference_.size(), 27u);
    CVESRAbgl a;
    // The amount counts hundredths: 0000015000 is 150,00.
    ASSERT_EQ(read(a, Credit("002", reference_, "0000015000") + Total()), 1) << log_;
    ASSERT_EQ(a.AnzahlUmsaetze(), 1);
    ktfibu::CEinzelZahlung* line = a.GetFirstUmsatz();
    EXPECT_EQ(line->personKonto, "D000123");
    EXPECT_EQ(line->memo, reference_);
    ASSERT_EQ(line->Items().size(), 1u);
    EXPECT_EQ(line->Items()[0]->nummer, "R004711");
    EXPECT_EQ(line->Items()[0]->brutto, Currency(150));
    EXPECT_EQ(*line->GetBuchungsBetrag(), Currency(150));
    EXPECT_EQ(line->waehrung, 0);
    EXPECT_EQ(line->belegDatum->day, 3) << "the credit date is the value date";
    EXPECT_EQ(a.WaehrungText(), "SFr.");
    // Opening and closing date both come from the total record's 270304, not from the dates of the
    // credit.
    EXPECT_EQ(a.AnfangsDatum().day, 4);
    EXPECT_EQ(a.EndDatum().day, 4);
    EXPECT_EQ(a.AuszugNr(), "GUTSCHR.V11");
    EXPECT_NE(log_.find("Op-Detektiv erkannte: Konto D000123 und OP-Nummer R004711 für:\r\n ESR  Gutschrift    Betrag: 150,00 Fr."),
              std::string::npos)
        << log_;
    EXPECT_NE(log_.find("VESR-Teilnehmernummer: 01-1234-5\r\n"), std::string::npos) << log_;
    const std::string end = "\r\n\r\nEs wurden 1 Belege eingelesen.\r\n";
    // Compares the end of the log, so nothing may be written after the count.
    EXPECT_EQ(log_.substr(log_.size() - end.size()), end);
}

TEST_F(VesrTest, ReversalsRejectsFeesAndUnknownReferences)
{
    const std::string unknown = "123456789012345678901234560";
    CVESRAbgl a;
    // Code 105 reverses a credit, so 0000000150 becomes -1,50. The second record is marked as
    // rejected and has a fee of 0050, which is 0,50.
    ASSERT_EQ(read(a, Credit("105", reference_, "0000000150") + Credit("002", unknown, "0000000000", "0050", '1') +
                          Total("995") + "trailing bytes after the total are not read"),
              1)
        << log_;
    ASSERT_EQ(a.AnzahlUmsaetze(), 2);
    ktfibu::CEinzelZahlung* reversal = a.GetFirstUmsatz();
    EXPECT_EQ(*reversal->GetBuchungsBetrag(), -Currency(1, 5000));
    EXPECT_FALSE(reversal->storno) << "the sign carries the reversal";
    ktfibu::CEinzelZahlung* other = a.GetNextUmsatz();
    // A reference that leads to no account still gives a line, with question marks for the account
    // and no item, so the credit is not lost.
    EXPECT_EQ(other->personKonto, "D??????");
    EXPECT_TRUE(other->Items().empty());
    EXPECT_EQ(*other->GetBuchungsBetrag(), Currency(0));
    EXPECT_NE(log_.find("ESR+ storniert    Betrag: -1,50 Fr.  \r\n"), std::string::npos) << "no fee line for zeros";
    EXPECT_NE(log_.find("Reject! ESR  Gutschrift    Betrag: 0,00 Fr.  Einzahl.-Taxen:0,50 Fr.\r\n"),
              std::string::npos)
        << log_;
    EXPECT_NE(log_.find(" TOTAL-negativ"), std::string::npos);
}

// The fixed fields hold at most ten digits of amount, twelve of total and
// four of fee; each is read exactly at its largest.
TEST_F(VesrTest, TheLargestAmountsOfTheFieldsAreReadExactly)
{
    std::string total = Total();
    // Offset 39 is 3 + 9 + 27, just behind code, participant and zeros; replacing 12 characters by
    // 12 keeps the record length.
    total.replace(39, 12, "999999999999");
    const VesrDatei d = LeseVESR(Credit("002", reference_, "9999999999", "9999") + total);
    ASSERT_TRUE(d.fehler.empty()) << d.fehler;
    ASSERT_EQ(d.gutschriften.size(), 1u);
    // The file counts hundredths and tagCY ten-thousandths, hence the factor 100: ten nines stand
    // for 99.999.999,99. The LL suffix keeps the product in 64 bits.
    EXPECT_EQ(d.gutschriften[0].betrag, Currency(tagCY{9999999999LL * 100}));
    EXPECT_EQ(d.gutschriften[0].taxe, Currency(tagCY{9999LL * 100}));
    EXPECT_EQ(d.total, Currency(tagCY{999999999999LL * 100}));
}

TEST_F(VesrTest, DamagedFilesAreRefusedWhole)
{
    const std::string good = Credit("002", reference_, "0000015000");
    struct Case {
        std::string bytes;
        const char* where;
    } const cases[] = {
        {good, "Zeile 2, Feld Totalsatz: Die Datei endet ohne Totalsatz."},
        {good + good.substr(0, 100), "Zeile 2, Feld Datensatz: Der Datensatz ist unvollständig."},
        {good + Credit("003", reference_, "1") + Total(), "Zeile 2, Feld Transaktionsart"},
        {good + Credit("002", reference_, "00000150x0") + Total(), "Zeile 2, Feld Betrag: Das Feld enthält nicht nur"},
        {Credit("002", "12345678901234567890123456X", "0000015000") + Total(), "Zeile 1, Feld Referenznummer"},
        {good + good.substr(0, 71) + "271399" + good.substr(77) + Total(), "Zeile 2, Feld Gutschriftsdatum"},
        {good + Total().substr(0, 100), "Zeile 2, Feld Totalsatz: Der Datensatz ist unvollständig."},
    };
    for (const Case& c : cases) {
        const VesrDatei d = LeseVESR(c.bytes);
        EXPECT_NE(d.fehler.find(c.where), std::string::npos) << c.where << " gave: " << d.fehler;
        // Where a valid record comes before the damaged one, it is dropped as well; a file is
        // taken whole or not at all.
        EXPECT_TRUE(d.gutschriften.empty());
    }
    CVESRAbgl a;
    EXPECT_EQ(read(a, cases[0].bytes), 0);
    EXPECT_EQ(a.AnzahlUmsaetze(), 0);
    EXPECT_NE(log_.find("wurde nicht eingelesen"), std::string::npos);
    // A total record that ends after its code and participant: read, no dates.
    CVESRAbgl shortTotal;
    // The log still holds the refusal from the read before.
    log_.clear();
    // Cut at 39, the total record ends exactly before its amount and is accepted, whereas the cut
    // at 100 above is refused as incomplete.
    EXPECT_EQ(read(shortTotal, Credit("002", "123456789012345678901234560", "0000000100") + Total().substr(0, 39)), 1)
        << log_;
    EXPECT_EQ(shortTotal.AnzahlUmsaetze(), 1);
    // The unset date is taken from a fresh object instead of being assumed to have a certain
    // value. Both are named variables because DateToJulian takes an address.
    tagKDATE unset = CVESRAbgl().AnfangsDatum(), opening = shortTotal.AnfangsDatum();
    EXPECT_EQ(DateToJulian(&opening), DateToJulian(&unset)) << "no creation date: the dates stay unset";
    const std::string counted = "\r\nEs wurden 1 Belege eingelesen.\r\n";
    EXPECT_EQ(log_.substr(log_.size() - counted.size()), counted);
    // Records on lines of their own, as banks also deliver them.
    EXPECT_EQ(LeseVESR(good + "\r\n" + Total() + "\r\n").gutschriften.size(), 1u);
}

TEST_F(VesrTest, AFileReadAgainGivesNoLine)
{
    const std::string file = Credit("002", reference_, "0000015000") + Total();
    CVESRAbgl first, again;
    // Chosen by the user.
    const std::string path = (std::filesystem::path(company().folder()) / "GUTSCHR.V11").string();
    std::ofstream(path, std::ios::binary) << file;
    qvx::HeadlessFiles().pick(path);
    first.Init(window(), 1, &log_);
    ASSERT_EQ(first.Einlesen(), 1) << log_;
    // The first reading is taken in before the same bytes are read again; the second reading is
    // then expected to find the file known.
    TakeIn(window(), 1, first);
    EXPECT_EQ(qvx::HeadlessFiles().requests().back().title, "VESR-Dateiauswahl");
    // Clears the picked path, so the next choice yields no file and Einlesen returns 0 as for a
    // cancelled dialog.
    qvx::HeadlessFiles().reset();
    CVESRAbgl cancelled;
    cancelled.Init(window(), 1, &log_);
    EXPECT_EQ(cancelled.Einlesen(), 0) << "the choice cancelled";
    EXPECT_EQ(first.AnzahlUmsaetze(), 1);
    // A file read before still returns 1, unlike a refused one; what shows the difference is the
    // missing line and the log entry.
    ASSERT_EQ(read(again, file), 1);
    EXPECT_EQ(again.AnzahlUmsaetze(), 0);
    EXPECT_NE(log_.find("Bereits eingelesen"), std::string::npos);
}

TEST_F(VesrTest, TheHouseBanksVesrAccount)
{
    auto type = GetZahlungsart(kZArtVESR);
    ASSERT_TRUE(type);
    EXPECT_EQ(type->Bezeichnung(), "VESR");
    EXPECT_EQ(type->GetZTyp(), 4) << "reconciles only";
    // Repeated calls return the same object, so what it has read stays available through the type.
    EXPECT_EQ(type->Abgl(), type->Abgl());
    EXPECT_EQ(type->Abgl()->SucheAusgefuehrte(), 0);

    std::string account;
    ASSERT_EQ(GetVESRKonto(window(), 1, &account), 1);
    EXPECT_EQ(account, "01-162-8") << "without a row: the bank account";
    EXPECT_EQ(GetVESRKonto(window(), 9, &account), 0);

    // The script has to be registered before HBInfo opens the dialog it answers.
    qvx::ScriptDialog("VESR", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(z::itVesrKonto), "");
        EXPECT_TRUE(d.enter(z::itVesrKonto, "01-12345-6")) << d.error();
        EXPECT_TRUE(d.ok());
    });
    ASSERT_EQ(type->HBInfo(window(), 1), 1);
    qvx::ScriptDialog("VESR", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(z::itVesrKonto), "01-12345-6") << "kept until saved";
        d.cancel();
    });
    // Cancelling returns 0 but does not discard the number confirmed in the first dialog:
    // SaveHBInfo stores that one next.
    EXPECT_EQ(type->HBInfo(window(), 1), 0);
    ASSERT_EQ(type->SaveHBInfo(1), 1);
    ASSERT_EQ(GetVESRKonto(window(), 1, &account), 1);
    EXPECT_EQ(account, "01-12345-6");
    // Removes the saved row, after which the lookup falls back to the house bank's own account
    // number.
    EXPECT_EQ(type->RemoveData(window(), 1), 1);
    ASSERT_EQ(GetVESRKonto(window(), 1, &account), 1);
    EXPECT_EQ(account, "01-162-8");
    EXPECT_EQ(InitVesrDaten(window()), 1);
}

}  // namespace
}  // namespace ktzvk::test
