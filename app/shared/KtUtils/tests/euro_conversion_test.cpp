// The euro conversion run on a company that books in Deutsche Mark: master
// data converted in the copy (variant 1) or in place (variant 2), and every
// failure leaving the company as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KtUtils/company_setup.h"
#include "KtUtils/euro_conversion_run.h"
#include "KtUtils/tests/euro_support.h"
#include "KtUtils/tests/ktutils_fixture.h"
#include "KtUtils/tests/test_support.h"
#include "db/write_faults.h"

namespace ktutils::testing {
namespace {

namespace k = ids::KtrWin;
using ktutils::test::PutPerson;

// Runs RunEuroConversion on a small company with known DM amounts and checks the outcome through
// the stored rows and a text dump of the company's tables. SetUp writes the rows and fills run_;
// each test then changes the variant, the copy's name or the result of the ledger side, queues the
// answers to the message boxes and starts the run. The ledger slots are replaced by lambdas, so
// the ledger's own conversion takes no part. The reading helpers look at whichever company the
// window has open, so a test has to switch files before it can judge the other company.
class EuroRunTest : public KtUtilsTest {
protected:
    void SetUp() override
    {
        KtUtilsTest::SetUp();
        ktutils::test::MakeDmCompany(window());
        // 19558.30 DM = 10000 EUR, 9779.15 DM = 5000 EUR, 195.583 DM = 100 EUR.
        PutPerson(window(), "D100", Currency(19558, 3000), kNational);
        // Currency index 2 is neither of the two rows MakeDmCompany writes (0 and 1). The rows
        // carrying it are the counter-check: their amounts must come out of the run unchanged.
        PutPerson(window(), "D300", Currency(777), 2);
        PutPerson(window(), "K200", Currency(9779, 1500), kNational);
        PutPerson(window(), "K300", Currency(888), 2);
        // Both suppliers get the same price, and the price row itself carries no currency. Only
        // the currency of the supplier's account tells them apart, so K200 must end at 100 and
        // K300 stay at 195.583.
        ktutils::test::PutSupplierPrice(window(), "A1", "K200", Currency(195, 5830));
        ktutils::test::PutSupplierPrice(window(), "A1", "K300", Currency(195, 5830));
        ktutils::test::PutHouseBank(window(), 1, Currency(9779, 1500), kNational);
        ktutils::test::PutHouseBank(window(), 2, Currency(1000), 2);
        char path[260] = "";
        ASSERT_TRUE(GetMandantInfo(window(), 0, path, nullptr, sizeof path));
        source_ = path;
        run_.mainWindow = window();
        run_.companyFile = source_;
        run_.copyFile = (std::filesystem::path(source_).parent_path() / "EUROMUSTER.ktr").string();
        run_.copyName = "EUROMUSTER";
        run_.euroYear = 2027;
        run_.backup = run_.rebuildBalances = run_.checkOPs = false;
        // The lambdas read ledgerResult_ when they are called, not when they are set, so a test
        // can change the outcome between two runs without setting the slots again.
        EuroLedger().convertFiBu = [this](EuroRun&) { return ledgerResult_; };
        EuroLedger().convertFiBu2 = [this](EuroRun&) { return ledgerResult_; };
        EuroLedger().konvertMahnBetrag = nullptr;
        EuroLedger().convertAnBu = nullptr;
    }
    void TearDown() override
    {
        // Also reached when an ASSERT ends a test early, so a refusal still armed cannot hit the
        // base class teardown or the next test.
        qvx::db::RefuseWriteNumber(0);
        KtUtilsTest::TearDown();
    }

    // The rows of each table are sorted in the dump, so two dumps differ only when the data
    // differs, not when rows were merely stored in another order.
    std::string content() { return ktutils::test::CompanyContent(window(), picturePath("euro-content.txt")); }
    std::string openCompany()
    {
        char path[260] = "";
        GetMandantInfo(window(), 0, path, nullptr, sizeof path);
        return path;
    }
    // setKey must fill all fields that make up the key, since the row is looked up by them. A
    // missing row gives -1, which none of the expected amounts equals, so it fails the comparison
    // instead of passing as zero.
    Currency money(const char* table, WORD key, WORD field, auto setKey)
    {
        qvx::RecordPtr r = ktutils::test::FindRow(window(), table, key, setKey);
        return r ? qvx::MoneyField(r.get(), field) : Currency(-1);
    }
    Currency limit(const char* number)
    {
        return money("*sPersKto", k::PersKtoNummer, k::PersKtoKreditlimit,
                     [&](tagWUXRECORD* r) { SetFieldValue(r, k::PersKtoNummer, number); });
    }
    Currency supplierPrice(const char* supplier)
    {
        return money("*ArtLief", k::ArtLiefArtLief, k::ArtLiefEKPreis, [&](tagWUXRECORD* r) {
            SetFieldValue(r, k::ArtLiefArtNr, "A1");
            SetFieldValue(r, k::ArtLiefLiefNr, supplier);
        });
    }
    Currency dispo(LONG bank)
    {
        return money("*sHBank", k::hbNummer, k::HBDispo,
                     [&](tagWUXRECORD* r) { qvx::SetLongField(r, k::hbNummer, bank); });
    }
    LONG ledgerCurrency()
    {
        tagWUXRECORD* konst = nullptr;
        return KtGetFKonst(window(), &konst, FALSE) ? LongField(konst, k::FKonstFibuWaehrung) : -1;
    }
    // Reads the open company: the copy after variant 1, the original file after variant 2.
    void expectConverted()
    {
        EXPECT_EQ(limit("D100"), Currency(10000));
        EXPECT_EQ(limit("K200"), Currency(5000));
        EXPECT_EQ(limit("D300"), Currency(777)) << "an account in another currency keeps its limit";
        EXPECT_EQ(supplierPrice("K200"), Currency(100));
        EXPECT_EQ(supplierPrice("K300"), Currency(195, 5830)) << "a supplier in another currency keeps its prices";
        EXPECT_EQ(dispo(1), Currency(5000));
        EXPECT_EQ(dispo(2), Currency(1000));
        EXPECT_EQ(ledgerCurrency(), kEuro);
    }

    EuroRun run_;
    std::string source_;
    // What both ledger slots return: 0 lets the run succeed, 1 makes it fail.
    int ledgerResult_ = 0;
    // Constructed with the fixture, so it saves the slots before SetUp replaces them. Its
    // destructor puts them back, and no lambda holding this fixture's pointer stays behind.
    ktutils::test::KeptEuroLedger keptLedger_;
};

TEST_F(EuroRunTest, NewCompanyIsConvertedAndTheSourceStaysAsItWas)
{
    const std::string before = content();
    run_.variant = 1;
    // Answers are used in the order they are queued, so they must follow the order of the
    // questions.
    qvx::HeadlessMessages().answer(IDOK);   // the confirmation
    qvx::HeadlessMessages().answer(IDYES);  // go on with the new company
    ASSERT_TRUE(RunEuroConversion(run_, "Zusammenfassung"));
    EXPECT_EQ(openCompany(), run_.copyFile);
    expectConverted();
    tagWUXRECORD* konst = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &konst, FALSE));
    EXPECT_EQ(qvx::TextField(konst, k::FKonstKurzbez), "EUROMUSTER");
    // The run leaves the copy open. Without going back to the source file the dump would be
    // compared with the converted copy.
    ASSERT_TRUE(SetWindowMandantDatei(window(), source_.c_str()));
    EXPECT_EQ(content(), before);
    EXPECT_EQ(ledgerCurrency(), kNational);
}

TEST_F(EuroRunTest, InPlaceConversionKeepsTheSafetyCopy)
{
    run_.variant = 2;
    // In variant 2 the files swap roles: the original is converted and stays open, while copyFile
    // keeps the DM state.
    run_.copyFile = (std::filesystem::path(source_).parent_path() / "ORGMUSTER.ktr").string();
    run_.copyName = "ORGMUSTER";
    const std::string before = content();
    qvx::HeadlessMessages().answer(IDOK);
    ASSERT_TRUE(RunEuroConversion(run_, ""));
    EXPECT_EQ(openCompany(), source_);
    expectConverted();
    ASSERT_TRUE(SetWindowMandantDatei(window(), run_.copyFile.c_str()));
    tagWUXRECORD* konst = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &konst, FALSE));
    EXPECT_EQ(qvx::TextField(konst, k::FKonstKurzbez), "ORGMUSTER");
    EXPECT_EQ(ledgerCurrency(), kNational);
    EXPECT_EQ(limit("D100"), Currency(19558, 3000));
}

// Each way the run can fail leaves the company as it was, and variant 1
// leaves no copy behind.
TEST_F(EuroRunTest, FailureLeavesTheCompanyUnchanged)
{
    struct Case {
        const char* name;
        int variant;
        long refusedWrite;  // 0: the ledger side fails instead
        bool confirm;
    };
    const Case cases[] = {
        {"variant 1, write to a person account refused", 1, 2, true},
        {"variant 1, ledger fails", 1, 0, true},
        {"variant 2, write to a supplier price refused", 2, 4, true},
        {"variant 2, ledger fails", 2, 0, true},
        {"confirmation refused", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A variant 2 case leaves its safety copy on disk. Without this the last case, which
        // expects no copy, would find the one from the case before it.
        RemoveCompanyFile(run_.copyFile);
        const std::string before = content();
        run_.variant = c.variant;
        // When a write is to be refused the ledger side must succeed, so that each case has a
        // single cause of failure.
        ledgerResult_ = c.refusedWrite ? 0 : 1;
        qvx::HeadlessMessages().reset();
        qvx::HeadlessMessages().answer(c.confirm ? IDOK : IDCANCEL);
        if (c.refusedWrite) {
            qvx::HeadlessMessages().answer(IDYES);  // cancel after the failed write
            // Armed as the last step before the run and taken back right after it, so that the
            // dumps and checks around the run work without a refusal.
            qvx::db::RefuseWriteNumber(c.refusedWrite);
        }
        EXPECT_FALSE(RunEuroConversion(run_, ""));
        if (c.refusedWrite) {
            EXPECT_FALSE(qvx::db::RefusedWriteTable().empty());
        }
        qvx::db::RefuseWriteNumber(0);
        // An answer left over means that an expected question was never asked.
        EXPECT_EQ(qvx::HeadlessMessages().pending(), 0u);
        EXPECT_EQ(openCompany(), source_);
        EXPECT_EQ(content(), before);
        // Variant 1 deletes its copy; variant 2 keeps the safety copy.
        EXPECT_EQ(std::filesystem::exists(run_.copyFile), c.variant == 2 && c.confirm);
        if (c.variant == 1) {
            EXPECT_FALSE(std::filesystem::exists(run_.copyFile + ".lck"));
        }
        // Looks at the last message only, because a refused write brings up its own question
        // before the abort is reported.
        const auto shown = qvx::HeadlessMessages().shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_NE(shown.back().text.find("Konvertierung wurde abgebrochen"), std::string::npos) << shown.back().text;
    }
}

}  // namespace
}  // namespace ktutils::testing
