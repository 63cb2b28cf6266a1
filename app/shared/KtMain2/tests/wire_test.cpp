// The purchase prices of a supplier's articles when its currency changes,
// on the fixture company: converted to the cent after the user agreed, kept
// when declined, and kept whole when a row cannot be written; the supplier's
// edit dialog keeps the old currency unless the prices were converted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/article_suppliers.h"
#include "KtMain2/fields.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtMain2/supplier_prices.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
using namespace ktmain2;
using Texts = std::vector<std::string>;

// Runs the currency change of a supplier once through the conversion function itself and once
// through the supplier's edit dialog. Both tests start from the three article rows stored in SetUp
// and compare the whole price table as text, so a row changed by mistake shows up as well. The
// answers to the questions are set before the step that asks them. Within a test the cases share
// the stored rows, so their order matters.
constexpr char kWireSupplier[] = "K000001";
// The same numbers serve as arguments of the conversion, as positions in the dialog's currency
// list and as the stored field value.
constexpr LONG kEur = 0, kChf = 1;
// The ledger page of a supplier in the list, with its currency.
constexpr int kLedgerPage = 6;

class SupplierPrices : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        storeRow(kWireSupplier, "A-100", Currency(19, 9900), Currency(17, 5000));
        storeRow(kWireSupplier, "A-200", Currency(10), Currency(0));
        // The row of another supplier for the same article must keep its prices in every case.
        storeRow("K000002", "A-100", Currency(19, 9900), Currency(0));
    }
    // The second argument of Currency counts ten-thousandths, so Currency(19, 9900) is 19,9900.
    // The row is stored under supplier and article together, which lets two suppliers carry the
    // same article.
    void storeRow(const char* supplier, const char* article, const Currency& price, const Currency& effective)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 1));
        ASSERT_TRUE(r);
        ArtLiefInitRow(r.get(), supplier);
        SetFieldValue(r.get(), k::ArtLiefArtNr, article);
        SetFieldValue(r.get(), k::ArtLiefEKPreis, &price.Cy());
        SetFieldValue(r.get(), k::ArtEKEffPreis, &effective.Cy());
        ASSERT_TRUE(dbStore(r.get(), k::ArtLiefLiefArt)) << article;
    }
    // Every row: "supplier article price effective price".
    Texts prices()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 3));
        Texts out;
        // Reads in the order of supplier and article, so the expected lists can be written in a
        // fixed order. The prices are printed with four decimals, which makes the rounding to the
        // cent visible.
        for (bool on = r && dbGetFirst(r.get(), k::ArtLiefLiefArt); on; on = dbGetNext(r.get(), k::ArtLiefLiefArt)) {
            tagCY price, effective;
            GetFieldValue(r.get(), k::ArtLiefEKPreis, &price);
            GetFieldValue(r.get(), k::ArtEKEffPreis, &effective);
            out.push_back(TextField(r.get(), k::ArtLiefLiefNr) + " " + TextField(r.get(), k::ArtLiefArtNr) + " " +
                          Currency(price).ToStr(4, 0) + " " + Currency(effective).ToStr(4, 0));
        }
        return out;
    }
};

TEST_F(SupplierPrices, AgreedConvertsEveryRowOfTheSupplierToTheCentDeclinedOrFailedKeepsThem)
{
    const Texts before{"K000001 A-100 19,9900 17,5000", "K000001 A-200 10,0000 0,0000", "K000002 A-100 19,9900 0,0000"};
    ASSERT_EQ(prices(), before);
    const std::string question = "Die Währung des Lieferanten K000001 wird geändert.\n"
                                 "Die EK-Preise seiner Artikel werden dazu in die neue Währung umgerechnet.\n"
                                 "Fortfahren?";
    // The agreed case has to come last, because it changes the rows that the other two expect
    // untouched. There 10,0000 becomes 9,3100, and an effective price of zero stays zero.
    const struct {
        const char* what;
        int answer;
        bool failing;
        LONG result, state;
        Texts after;
    } cases[] = {
        {"declined", kNo, false, 0, kPriceConversionDeclined, before},
        {"second row not written", kYes, true, 0, kPriceConversionFailed, before},
        {"agreed",
         kYes,
         false,
         1,
         kPriceConversionFailed,
         {"K000001 A-100 18,6100 16,3000", "K000001 A-200 9,3100 0,0000", "K000002 A-100 19,9900 0,0000"}},
    };
    for (const auto& c : cases) {
        // Another participant holds the supplier's second row.
        qvx::RecordPtr held(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 1));
        // Both parts of the key have to be set before the row can be found.
        SetFieldValue(held.get(), k::ArtLiefLiefNr, kWireSupplier);
        SetFieldValue(held.get(), k::ArtLiefArtNr, "A-200");
        ASSERT_TRUE(dbFind(held.get(), k::ArtLiefLiefArt));
        // The lock sits on the second row, so the first one could still be written. That both rows
        // keep their old prices shows that the conversion takes effect as a whole or not at all.
        if (c.failing) {
            ASSERT_TRUE(dbLock(held.get(), 1));
        }
        // Clears the messages of the case before, so that the comparison below expects exactly one
        // question.
        qvx::HeadlessMessages().reset();
        qvx::HeadlessMessages().answer(c.answer);
        LONG state = -1;
        EXPECT_EQ(ConvertSupplierPurchasePrices(window(), nullptr, kWireSupplier, kEur, kChf, &state), c.result)
            << c.what;
        EXPECT_EQ(state, c.state) << c.what;
        EXPECT_EQ(Messages(), Texts{question}) << c.what;
        EXPECT_EQ(prices(), c.after) << c.what;
        // The next case has to write this row, so the lock must be released first.
        if (c.failing) dbUnlock(held.get());
    }

    // Nothing to ask: the same currency, a supplier without articles.
    qvx::HeadlessMessages().reset();
    // The first supplier has rows but is given the same currency twice; the second is given two
    // different currencies but has no rows. Both count as success without a question.
    for (const char* supplier : {kWireSupplier, "K000003"}) {
        LONG state = -1;
        EXPECT_EQ(ConvertSupplierPurchasePrices(window(), nullptr, supplier, kChf,
                                                supplier == kWireSupplier ? kChf : kEur, &state),
                  1);
        EXPECT_EQ(state, kPriceConversionNothingToDo) << supplier;
    }
    EXPECT_TRUE(Messages().empty());
}

// The supplier's edit dialog: a new currency agreed converts the prices
// and is stored; declined, the account keeps its currency.
TEST_F(SupplierPrices, TheEditDialogStoresANewCurrencyOnlyWithItsConvertedPrices)
{
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        const char kind = kKindSupplier;
        SetFieldValue(r.get(), k::PersKtoNummer, kWireSupplier);
        SetFieldValue(r.get(), k::PersKtoArt, &kind);
        SetFieldValue(r.get(), k::PersKtoName1, "Lieferant");
        SetFieldValue(r.get(), k::PersKtoKurzbez, "Lieferant");
        ASSERT_TRUE(dbStore(r.get(), k::PersKtoNummer));
    }
    const Texts converted{"K000001 A-100 18,6100 16,3000", "K000001 A-200 9,3100 0,0000",
                          "K000002 A-100 19,9900 0,0000"};
    const struct {
        int answer;
        // The second case builds on the first: the account already holds the new currency, and
        // declining the way back must leave both the currency and the converted prices in place.
        LONG to, stored;
    } cases[] = {{kYes, kChf, kChf}, {kNo, kEur, kChf}};
    for (const auto& c : cases) {
        qvx::ScriptBrowser("BrLieferanten", [&](qvx::BrowseDriver& list) {
            EXPECT_TRUE(list.search(kWireSupplier));
            qvx::ScriptDialog("PersKtoAdresse", [&](qvx::DlgDriver& d) {
                EXPECT_TRUE(d.selectPage(kLedgerPage));
                // Choosing the currency asks about the credit limit at once, so this answer has to
                // be set before the selection. The answer about the prices follows separately,
                // since that question comes with OK.
                qvx::DlgDriver::answer(kNo);  // the credit limit stays
                EXPECT_TRUE(d.select(k::PersKtoDefWaehrungIdx, static_cast<int>(c.to)));
                qvx::DlgDriver::answer(c.answer);
                EXPECT_TRUE(d.ok());
                // The dialog closes in both cases; declining holds back the new currency, not the
                // closing.
                EXPECT_TRUE(d.ended());
            });
            EXPECT_TRUE(list.editRow());
            EXPECT_TRUE(list.close());
        });
        BrowsePersKto(window(), nullptr, nullptr, kKindSupplier);
        // Reads the stored value from the database, so the check does not depend on what the
        // dialog shows.
        EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT PersKtoDefWaehrungIdx FROM sPersKto WHERE PersKtoNummer = ?",
                                     {qvx::SqlValue(kWireSupplier)}),
                  c.stored);
        EXPECT_EQ(prices(), converted);
    }
}

}  // namespace
}  // namespace masterdata::test
