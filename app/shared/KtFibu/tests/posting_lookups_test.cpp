// What a posting engine keeps of the master data it reads: an account that
// was missing is looked up again, and an engine on the caller's records
// reads the fiscal year for every posting, since the caller may close a
// period between two postings inside its transaction.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/tests/posting_support.h"
#include "db/db.h"

namespace ledger::test {
namespace {

constexpr char kLookupsLateAccount[] = "S840100";

using PostingLookupsTest = PostingTest;

TEST_F(PostingLookupsTest, AnAccountMissingEarlierInTheHandleIsFoundOnceCreated)
{
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
    ASSERT_TRUE(PostSampleInvoice(h, "R1", 3));
    EXPECT_EQ(BuchungExistsKonto(h, kLookupsLateAccount), 0);
    StoreAccount(window(), {kLookupsLateAccount, "Erlöse 19 % Ausland", 'E', false, 'U'});
    EXPECT_EQ(BuchungExistsKonto(h, kLookupsLateAccount), 1);
    ASSERT_EQ(BuchungBegin(h, Period(3), 0, kBank, "B1", Date(1, 3, kYear), "Bar", '-', '-', 1, 0, 0, 0), 1);
    ASSERT_EQ(BuchungAddBuchZeile(h, kBank, kLookupsLateAccount, Amount(50), Currency(), 0, Currency(), 1), 1);
    ASSERT_EQ(BuchungAddBuchZeile(h, kLookupsLateAccount, kBank, Currency(), Amount(50), 0, Currency(), 1), 1);
    EXPECT_NE(BuchungEnd(h, nullptr), 0u);
    EXPECT_EQ(BuchungClose(h, 1), 1);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 2);
}

TEST_F(PostingLookupsTest, OnTheCallersRecordsAPeriodClosedBetweenPostingsIsRefused)
{
    std::vector<qvx::RecordPtr> own;
    for (const char* name : {"*bFibuHd", "$bBuchung", "$bBuchSub", "$bOpoMain", "$bOpoSub", "*bSalden", "$sStTab",
                             "$sFestKto", "*sPersKto", "*sSachKto", "*sSchlbez"}) {
        own.emplace_back(dbCreateOpenRecord(window(), name[0] == '$' ? ktfibu::Instance() : nullptr, name, 1));
        ASSERT_TRUE(own.back()) << name;
    }
    ASSERT_TRUE(dbBeginTrans(window()));
    auto engine = std::make_unique<ktfibu::CBuchungsAutomat>();
    ASSERT_TRUE(engine->OpenOnExistingRecords(window(), ktfibu::kBuchAutoSteuer, own[0].get(), own[1].get(),
                                              own[2].get(), own[3].get(), own[4].get(), own[5].get(), own[6].get(),
                                              own[7].get(), own[8].get(), own[9].get(), own[10].get()));
    ASSERT_TRUE(PostSampleInvoice(engine.get(), "R1", 3));
    storeYear(kYear, 3);  // the caller closes periods 1 to 3
    EXPECT_FALSE(PostSampleInvoice(engine.get(), "R2", 3));
    EXPECT_EQ(engine->GetErrorCode(), ktfibu::kErrPeriodClosed);
    EXPECT_TRUE(PostSampleInvoice(engine.get(), "R3", 4));
    engine->Close(true);
    ASSERT_TRUE(dbEndTrans(window()));
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 2);
}

}  // namespace
}  // namespace ledger::test
