// The DATEV export of the sample company the program ships: a movements
// batch of its year writes every posting, and the file read back moves the
// customers, suppliers and the bank as the ledger moved them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "KtFibu/tests/posting_support.h"
#include "KtFibu2/datev_exchange.h"
#include "KtFibu2/module_instance.h"
#include "KtFibu2/queries.h"
#include "KtUtils/tlninfo.h"
#include "datev/extf.h"
#include "ids/KtFibu.h"
#include "ids/KtFibu2.h"
#include "testing/test_dir.h"
#include "utils/files.h"
#include "wux/field_values.h"

namespace datevsample {
namespace {

namespace fs = std::filesystem;
namespace f = ids::KtFibu;
namespace f2 = ids::KtFibu2;
using ledger::test::Messages;

// Exports a full year of the shipped sample company and compares the result from three sides: the
// postings in the books, the protocol rows of the batch, and the written file against the ledger's
// balances. The fixture switches the session to a fresh copy of the company, and the test then
// works on that copy. The later checks build on the export: the batch record supplies the number
// for the protocol query, and the protocol's row count is held against the lines of the file.
class DatevSampleCompanyTest : public ledger::test::LedgerTest {
protected:
    void SetUp() override
    {
        ledger::test::LedgerTest::SetUp();
        folder_ = qvx::testing::TestDir("datev_sample");
        // The export stamps postings and assigns account numbers, so it works on a copy and the
        // shipped file stays as it is.
        const fs::path copy = folder_ / "beispiel.ktr";
        // Also creates folder_ itself if needed, so it must come before the copy.
        fs::create_directories(folder_ / "out");
        // Overwriting replaces a copy left by an earlier run, whose postings would already be
        // stamped and whose accounts would already have numbers.
        fs::copy_file(KONTORA_SAMPLE_COMPANY, copy, fs::copy_options::overwrite_existing);
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info));
        ASSERT_TRUE(info->SetMandantDatei(copy.string().c_str())) << ::testing::PrintToString(Messages());
    }

    // Holds the company copy and, in "out", the exported file.
    fs::path folder_;
};

TEST_F(DatevSampleCompanyTest, AMovementsBatchOfTheYearWritesEveryPosting)
{
    qvx::RecordPtr basics(CreateRecord(window(), ktfibu2::Instance(), "$sGrundl"));
    qvx::RecordPtr batch(CreateRecord(window(), ktfibu2::Instance(), "$sVorlauf"));
    ASSERT_TRUE(basics && batch);
    const fs::path out = folder_ / "out";
    // The export writes to this folder, and the test later opens the file there.
    SetFieldValue(basics.get(), f2::GrundZPfad, out.string().c_str());
    SetFieldValue(basics.get(), f2::GrundBeraterName, "Kanzlei");
    SetFieldValue(basics.get(), f2::GrundBeraterNr, "12345");
    SetFieldValue(basics.get(), f2::GrundDFVKuerzel, "AB");
    SetFieldValue(basics.get(), f2::GrundDatevMandant, "123");
    qvx::SetLongField(basics.get(), f2::GrundVerweisRegel, 1);
    SetFieldValue(batch.get(), f2::VorDTNr, "001");
    // This number, the year 2025 and the settlement number 1 return in the name of the file read
    // below, EXTF_Buchungsstapel_2025_0001_001.csv. Periods 1 to 13 must match the range over
    // which the balances are added up at the end; with a shorter range here the file would move
    // less than the ledger.
    for (auto [field, value] :
         std::initializer_list<std::pair<WORD, LONG>>{{f2::VorAbrechnungsNr, 1},
                                                      {f2::VorAbrechnungsJahr, 2025},
                                                      {f2::VorVonPeriode, 1},
                                                      {f2::VorBisPeriode, 13},
                                                      {f2::VorUebergabeVon, ktfibu2::datev::kMovements},
                                                      {f2::VorAnwendungsNr, 11},
                                                      {f2::VorPruefen, 1},
                                                      {f2::VorBereiche, ktfibu2::datev::kAllAreas}})
        qvx::SetLongField(batch.get(), field, value);
    ASSERT_EQ(ktfibu2::datev::DatevExport(window(), basics.get(), batch.get(), false), 1)
        << ::testing::PrintToString(Messages());
    // The customers and suppliers of the sample, made without DATEV numbers,
    // got theirs on this first export.
    EXPECT_EQ(Messages().back(), "DATEV-Übergabe beendet:\n57 Sätze verarbeitet, 0 Warnung(en) oder Fehler.\n"
                                 "Neue DATEV-Kontonummern für Kunden und Lieferanten: 5.");

    // Every posting of the company is transferred and stamped.
    std::set<std::string> postings;
    qvx::RecordPtr p(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 3));
    ASSERT_TRUE(p);
    for (BOOL ok = dbGetFirst(p.get(), f::BuchMainIndex); ok; ok = dbGetNext(p.get(), f::BuchMainIndex)) {
        // Six digits with leading zeros, as the protocol stores the number as text: posting 7
        // becomes "000007". Without the padding the two sets could not be equal.
        char number[16];
        std::snprintf(number, sizeof number, "%06lu",
                      static_cast<unsigned long>(qvx::FieldValue<DWORD>(p.get(), f::BuchBuchungsNr)));
        postings.insert(number);
        // A year of 0 means the date was never set, so the posting was not stamped.
        EXPECT_NE(qvx::FieldValue<tagKDATE>(p.get(), f::BuchDATEVDatum).year, 0) << number;
    }
    // A loop that ended early or found nothing would otherwise leave a small set and check too few
    // stamps.
    EXPECT_EQ(postings.size(), 39u);
    // A set, because several protocol rows may name the same posting.
    std::set<std::string> protocolled;
    qvx::RecordPtr row(CreateRecord(window(), ktfibu2::Instance(), "$sBuch"));
    // The query is bound to the number the batch record carries after the export, so it has to run
    // after it.
    ASSERT_TRUE(
        row && dbOpenQuerySQL(row.get(), 3, ktfibu2::sql::kBuchProtokoll, {qvx::LongField(batch.get(), f2::VorLfdNr)}));
    // Counts every protocol row, repeated postings included, for the comparison with the file.
    int rows = 0;
    for (BOOL ok = dbStepFirst(row.get()); ok; ok = dbStepNext(row.get()), ++rows) {
        protocolled.insert(qvx::TextField(row.get(), f2::BuchBuchNr));
        EXPECT_EQ(qvx::TextField(row.get(), f2::BuchStatus), "Ok") << qvx::TextField(row.get(), f2::BuchInfo);
    }
    // Equal sets rule out both a posting without a row and a row naming a number that is no
    // posting.
    EXPECT_EQ(protocolled, postings);

    // The file, read back, moves each customer, supplier and the bank by
    // what the ledger moved them in the year.
    const auto bytes = qvx::ReadWholeFile((out / "EXTF_Buchungsstapel_2025_0001_001.csv").string());
    // The content is dereferenced below, so a missing file has to end the test here.
    ASSERT_TRUE(bytes);
    qvx::datev::Batch file;
    std::string error;
    ASSERT_TRUE(qvx::datev::ReadBatch(*bytes, file, error)) << error;
    // The file has one line per protocol row, not per posting, which is why rows is compared and
    // not the size of the set.
    EXPECT_EQ(file.postings.size(), static_cast<std::size_t>(rows));
    // Debit and credit in cents per DATEV account.
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> moved;
    // Each line moves two accounts by the same amount. With side 'S', account 10001, contra 8400
    // and 11900 cents, 10001 gains 11900 in debit and 8400 gains 11900 in credit; with another
    // side the two swap. An account seen for the first time starts at zero.
    for (const qvx::datev::Posting& line : file.postings) {
        const bool debit = line.side == 'S';
        (debit ? moved[line.account].first : moved[line.account].second) += line.cents;
        (debit ? moved[line.contra].second : moved[line.contra].first) += line.cents;
    }
    // Pairs the ledger's own account with the number it has in the file.
    for (auto [own, datev] : std::initializer_list<std::pair<const char*, const char*>>{{"D000001", "10001"},
                                                                                        {"D000002", "10002"},
                                                                                        {"D000003", "10003"},
                                                                                        {"K000001", "70001"},
                                                                                        {"K000002", "70002"},
                                                                                        {"S120000", "1200"}}) {
        Currency debit, credit;
        // The ledger keeps balances per period, so the year is the sum of all 13.
        for (LONG period = 1; period <= 13; ++period) {
            const auto b = ledger::test::ReadBalance(window(), own, MakePeriode(period, 2025));
            debit += b.soll;
            credit += b.haben;
        }
        // An account without movement would match a missing entry of the map, which also reads as
        // zero.
        EXPECT_NE(debit, Currency()) << own;
        // Value() counts hundredths of a cent, so dividing by 100 gives the cents of the file:
        // 119.00 is held as 1190000 and becomes 11900.
        EXPECT_EQ(moved[datev], std::make_pair(debit.Value() / 100, credit.Value() / 100)) << own;
    }
}

}  // namespace
}  // namespace datevsample
