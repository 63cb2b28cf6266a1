// The DATEV account rules, the numbers of the next batch, the reference run
// and the deletion of batches.
#include <gtest/gtest.h>

#include "KtFibu2/ledger_dialogs.h"
#include "KtFibu2/tests/datev_support.h"
#include "dlg/dlg_driver.h"
#include "testing/qt_app.h"
#include "utils/progress.h"

namespace ledger::test {
namespace {

namespace f2 = ids::KtFibu2;
namespace k = ids::KtrWin;
using namespace ktfibu2::datev;

// Adds two helpers to DatevTest: one builds the settings of a run, the other reads a stored
// reference back from the person accounts, so that results are checked in the table and not only
// in return values.
class DatevAccountsTest : public DatevTest {
protected:
    // Only the two rules and the trial mark vary between the tests; number 5 and the year are
    // fixed.
    Work work(LONG referenceRule, LONG digitRule, bool trial = false)
    {
        Work w;
        w.main = window();
        w.referenceRule = referenceRule;
        w.digitRule = digitRule;
        w.settlementNr = 5;
        w.settlementYear = kYear;
        w.trial = trial;
        return w;
    }

    // Three results are kept apart: the reference, an empty text for an account without one, and
    // "(none)" for an account that does not exist.
    std::string datevReference(const std::string& own)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
        SetFieldValue(r.get(), k::PersKtoNummer, own.c_str());
        return r && dbFind(r.get(), k::PersKtoNummer) ? qvx::TextField(r.get(), k::PersKtoDATEVNr) : "(none)";
    }
};

// Covers the way from own to DATEV numbers: a stored reference is used as it is, and the rules
// decide what happens without one.
TEST_F(DatevAccountsTest, OwnNumbersBecomeDatevNumbers)
{
    // A customer without a reference, as one made before the company used
    // DATEV: the person dialog now proposes one, the user emptied it.
    storePerson("D123456", 'D', 1);
    setDatevNumber("D123456", "");
    struct Case {
        LONG referenceRule, digitRule;
        const char* own;
        const char* datev;
    };
    for (const Case& c : {Case{1, 1, kRevenue, "8400"}, Case{1, 1, kCustomer, "10001"}, Case{1, 1, "D123456", "?????"},
                          Case{0, 1, "D123456", "12345"}, Case{0, 0, "D123456", "23456"},
                          Case{1, 1, "S999999", "?????"}, Case{1, 1, "", "?????"}}) {
        EXPECT_EQ(DatevNumber(window(), work(c.referenceRule, c.digitRule), c.own), c.datev)
            << c.own << " rule " << c.referenceRule << "/" << c.digitRule;
    }
    // A stored reference is returned unchanged, even one of zeros only.
    setDatevNumber(kSupplier, "00000");
    EXPECT_EQ(DatevNumber(window(), work(1, 1), kSupplier), "00000");
    // The range depends on the account letter: 70000 is outside the customers' range, and 99999 is
    // still inside the suppliers'. A general ledger account does not accept 10000.
    EXPECT_TRUE(DatevInRange('D', "10000"));
    EXPECT_FALSE(DatevInRange('D', "70000"));
    EXPECT_TRUE(DatevInRange('K', "99999"));
    EXPECT_FALSE(DatevInRange('S', "10000"));
}

// The opposite way, from DATEV to own numbers. The fourth argument of interest is whether accounts
// may be created, the trial mark in the settings whether they are stored.
TEST_F(DatevAccountsTest, ImportedLabelsCreateMissingAccountsByTheDigitRule)
{
    struct Case {
        LONG digitRule;
        const char* datev;
        const char* own;
    };
    // Digit rule 0 fills up in front (12345 to 012345), rule 1 at the end (12345 to 123450, 1300
    // to 130000). The letter follows from the DATEV number: four digits give S, 12345 gives D and
    // 71234 gives K.
    for (const Case& c : {Case{0, "12345", "D012345"}, Case{1, "12345", "D123450"}, Case{1, "1300", "S130000"},
                          Case{1, "71234", "K712340"}}) {
        OwnAccount own;
        std::string error;
        ASSERT_TRUE(OwnFromDatev(work(1, c.digitRule), c.datev, true, own, error)) << error;
        EXPECT_EQ(own.number, c.own) << c.datev;
        EXPECT_TRUE(own.created) << c.datev;
        // Otherwise the second case would find D012345 by its reference 12345 and create nothing.
        if (c.own == std::string("D012345")) setDatevNumber(c.own, "");  // the next case creates it anew
    }
    EXPECT_EQ(datevReference("D123450"), "12345");
    // Found by its reference now; a trial creates nothing.
    OwnAccount own;
    std::string error;
    // Digit rule 0 would lead to D012345, but D123450 holds the reference 12345, and a reference
    // goes before the rule.
    ASSERT_TRUE(OwnFromDatev(work(1, 0), "12345", true, own, error));
    EXPECT_EQ(own.number, "D123450");
    EXPECT_FALSE(own.created);
    // The trial reports the number it would create, 23456 with a zero appended, while the table
    // stays without the account.
    ASSERT_TRUE(OwnFromDatev(work(1, 1, true), "23456", true, own, error));
    EXPECT_EQ(own.number, "D234560");
    EXPECT_EQ(datevReference("D234560"), "(none)");
    // Movements create nothing; DATEV 0 is the undefined account.
    ASSERT_TRUE(OwnFromDatev(work(1, 1), "34567", false, own, error));
    EXPECT_EQ(own.number, "D??????");
    ASSERT_TRUE(OwnFromDatev(work(1, 1), "0", true, own, error));
    EXPECT_EQ(own.number, "S??????");
    // An existing account without reference gets it.
    storePerson("D456780", 'D', 1);
    setDatevNumber("D456780", "");
    // 45678 with a zero appended meets the existing D456780, which is given the reference and
    // reported as referenced.
    ASSERT_TRUE(OwnFromDatev(work(1, 1), "45678", true, own, error));
    EXPECT_TRUE(own.referenced);
    EXPECT_EQ(datevReference("D456780"), "45678");
}

// Checks the counting on its own first, then through stored batches, and last the posting kinds
// and the two-digit years.
TEST_F(DatevAccountsTest, SettlementNumbersAndDirections)
{
    // The numbers run from 1 to 69, go on from 1001 to 1069 and then start again at 1. 99 stands
    // outside this order and stays as it is.
    for (auto [last, next] : {std::pair{1, 2}, {68, 69}, {69, 1001}, {1068, 1069}, {1069, 1}, {99, 99}})
        EXPECT_EQ(NextSettlementNumber(last), next) << last;
    // The next export batch after a real one with 69, after a trial one.
    PrepareExportBatch(window(), batch_.get());
    EXPECT_EQ(qvx::TextField(batch_.get(), f2::VorDTNr), "001");
    EXPECT_EQ(qvx::LongField(batch_.get(), f2::VorAbrechnungsNr), 99);
    // Stored as the last number used, so that the next batch has to make the step from 69 to 1001.
    qvx::SetLongField(batch_.get(), f2::VorAbrechnungsNr, 69);
    Work w = work(1, 1);
    ASSERT_TRUE(StoreBatch(w, batch_.get(), basics_.get(), true));
    PrepareExportBatch(window(), batch_.get());
    EXPECT_EQ(qvx::LongField(batch_.get(), f2::VorAbrechnungsNr), 1001);
    EXPECT_EQ(qvx::TextField(batch_.get(), f2::VorDTNr), "002");
    // A trial batch uses up neither number, so the proposal after it is the same as before.
    w.trial = true;
    ASSERT_TRUE(StoreBatch(w, batch_.get(), basics_.get(), true));
    PrepareExportBatch(window(), batch_.get());
    EXPECT_EQ(qvx::LongField(batch_.get(), f2::VorAbrechnungsNr), 1001);
    EXPECT_EQ(qvx::TextField(batch_.get(), f2::VorDTNr), "002");

    LONG kind = -1;
    // The kinds listed fit 3 x first + second + 1 with S, D and K counted as 0, 1 and 2: D against
    // K is 3 + 2 + 1 = 6. An unknown letter gives kind 0, though the function still returns 1.
    for (auto [a, b, want] : {std::tuple{'S', 'S', 1}, {'S', 'D', 2}, {'D', 'K', 6}, {'K', 'K', 9}, {'X', 'S', 0}}) {
        EXPECT_EQ(GetBuchungsArt(a, b, &kind), 1);
        EXPECT_EQ(kind, want) << a << b;
    }
    // Two-digit years up to 80 fall into the 2000s, and from 81 into the 1900s.
    EXPECT_EQ(DatevJahrKorrektur(80), 2080);
    EXPECT_EQ(DatevJahrKorrektur(81), 1981);
}

// Runs over the same suppliers several times, each step building on the references the one before
// has left.
TEST_F(DatevAccountsTest, AReferenceRunPastTheRangeRollsBackWhole)
{
    // Two suppliers without references (see above).
    storePerson("K000002", 'K', 1);
    storePerson("K000003", 'K', 1);
    setDatevNumber("K000002", "");
    setDatevNumber("K000003", "");
    // From, to, first number, step and duplicate check. K000002 would get 99995, but the next
    // number is 100000 and past the range, so the result is 0 and K000002 is left empty again.
    EXPECT_EQ(CreateReferences(window(), {"K000001", "K999999", 99995, 5, false}), 0);
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0],
              "ACHTUNG:\nEnde der zulässigen DATEV-Personenkontonummern erreicht!\nDie Numerierung wird abgebrochen.");
    EXPECT_EQ(datevReference("K000002"), "");
    EXPECT_EQ(datevReference("K000001"), "70001");  // had one before
    // Within the range every account without reference gets the next number.
    EXPECT_EQ(CreateReferences(window(), {"K000001", "K999999", 70010, 10, false}), 1);
    EXPECT_EQ(datevReference("K000002"), "70010");
    EXPECT_EQ(datevReference("K000003"), "70020");
    // Both bounds are included: equal ones delete the reference of just this account.
    EXPECT_EQ(DeleteReferences(window(), "K000002", "K000002"), 1);
    EXPECT_EQ(datevReference("K000002"), "");
    EXPECT_EQ(datevReference("K000003"), "70020");
    // With the duplicate check a number another account has is asked
    // about: No takes the next one.
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDNO);
    // K000002 is without a reference again and would get 70020, which K000003 has. The No moves on
    // by the step of 1 to 70021, which is free, so only one question comes.
    EXPECT_EQ(CreateReferences(window(), {"K000001", "K999999", 70020, 1, true}), 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"K000002:\nein Verweis auf das DATEV-Personenkonto\n70020\n"
                                                    "existiert bereits !\nKontenverweis trotzdem anlegen ?"}));
    EXPECT_EQ(datevReference("K000002"), "70021");
}

// Uses both pages of the dialog in one run: a numbering that fails leaves it open, and the
// deletion on the second page ends it.
TEST_F(DatevAccountsTest, TheReferenceDialogProposesTheNextNumberAndDeletes)
{
    storePerson("K000002", 'K', 1);
    setDatevNumber("K000002", "");  // without a reference (see above)
    qvx::ScriptDialog("Fortlaufend", [&](qvx::DlgDriver& d) {
        Picture(d.window(), "datev_verweise.png");
        ASSERT_TRUE(d.enter(f2::FortVon, "K000001"));
        ASSERT_TRUE(d.enter(f2::FortBis, ""));
        // K000001 has 70001, so the proposal is one higher.
        EXPECT_EQ(d.text(f2::FortBeginn), "70002");  // behind the references given
        ASSERT_TRUE(d.enter(f2::FortBeginn, "99995"));
        ASSERT_TRUE(d.enter(f2::FortSchrittweite, "5"));
        // Cleared after the entries, so that the three messages counted belong to this OK.
        qvx::HeadlessMessages().reset();
        qvx::DlgDriver::answer(IDOK);
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(Messages().size(), 3u);
        EXPECT_EQ(Messages()[1].rfind("ACHTUNG:", 0), 0u);
        // The empty upper bound was filled with the highest supplier number when the run started.
        EXPECT_EQ(d.text(f2::FortBis), "K999999");
        ASSERT_TRUE(d.selectPage(1));
        ASSERT_TRUE(d.enter(f2::LoeschVon, "K000001"));
        ASSERT_TRUE(d.enter(f2::LoeschBis, "K000001"));
        qvx::DlgDriver::answer(IDOK);
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    ktfibu2::DatevVerweiseBearbeiten(window());
    // K000002 lies outside the deleted range, so its empty reference shows that the failed
    // numbering left nothing behind.
    EXPECT_EQ(datevReference("K000002"), "");
    EXPECT_EQ(datevReference("K000001"), "");
}

TEST_F(DatevAccountsTest, TheTaxTableWithoutDatevKeysIsWarnedAbout)
{
    tagWUXRECORD* t = nullptr;
    ASSERT_TRUE(OpenStTabDATEVEx(window(), &t));
    // Owns the opened record from here on and releases it at the end of the test; t is still used
    // to reach it.
    qvx::RecordPtr table(t);
    // The changes add up. Without the output tax reference the one for input tax is still enough
    // to avoid the warning; once that is cleared too, the warning comes.
    for (auto [kind, number, warned] :
         {std::tuple{ktfibu::kOutputTax, kKeyOutput19, false}, {ktfibu::kInputTax, kKeyInput19, true}}) {
        ASSERT_TRUE(StTabSetDATEVKto(t, kind, number, 0));
        qvx::HeadlessMessages().reset();
        EXPECT_EQ(ktfibu2::CheckDATEVVerweise(window()), 1);
        EXPECT_EQ(Messages().size(), warned ? 1u : 0u) << number;
    }
    // Still holds the warning of the second round, because the messages are cleared only at the
    // start of each round.
    EXPECT_EQ(Messages()[0],
              "ACHTUNG:\nEs sind noch keine Steuerschlüsselverweise\nin der USt-/VSt-Tabelle angelegt !");
}

// Deletes one real and one trial batch to compare the questions. Cancelling has to leave the
// protocol in place, and confirming has to remove it together with the batch line.
TEST_F(DatevAccountsTest, DeletingAnUnprintedRealBatchAsksFirst)
{
    postSamples();
    ASSERT_EQ(exportBatch(false), 1);
    // Kept because batchNr() is used again below for the trial batch.
    const LONG real = batchNr();
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(DeleteBatch(window(), real), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Protokoll zu Vorlauf " + std::to_string(real) + "-0001/01 noch nicht gedruckt.\nTrotzdem löschen ?");
    EXPECT_EQ(protocol(real).size(), 2u);
    qvx::HeadlessMessages().answer(IDOK);
    // Only the confirmed deletion is to be counted below, and it has to show one progress window
    // and close it again.
    qvx::HeadlessProgress().reset();
    EXPECT_EQ(DeleteBatch(window(), real), 1);
    ASSERT_EQ(qvx::HeadlessProgress().shown().size(), 1u);
    EXPECT_EQ(qvx::HeadlessProgress().shown()[0].title, "Verarbeitung läuft ...");
    EXPECT_TRUE(qvx::HeadlessProgress().shown()[0].closed);
    EXPECT_TRUE(protocol(real).empty());
    EXPECT_TRUE(BatchLines(window(), true).empty());
    // A trial batch asks the plain question.
    ClearRecord(batch_.get());
    // The cleared record is filled anew for the second export; its number 2 and year 2001 come
    // back in the list line and as "-0002/01" in the question.
    qvx::SetLongField(batch_.get(), f2::VorUebergabeVon, kMovements);
    qvx::SetLongField(batch_.get(), f2::VorAbrechnungsNr, 2);
    qvx::SetLongField(batch_.get(), f2::VorAbrechnungsJahr, kYear);
    qvx::SetLongField(batch_.get(), f2::VorVonPeriode, 1);
    qvx::SetLongField(batch_.get(), f2::VorBisPeriode, 13);
    ASSERT_EQ(exportBatch(true), 1);
    const auto lines = BatchLines(window(), true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.rfind(std::to_string(batchNr()) + "\tP\t2001\t2\t\t\tKontenbewegungen\t", 0), 0u)
        << lines[0].text;
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(DeleteBatch(window(), batchNr()), 1);
    EXPECT_EQ(Messages()[0], "Vorlauf " + std::to_string(batchNr()) + "-0002/01 wirklich löschen ?");
}

}  // namespace
}  // namespace ledger::test
