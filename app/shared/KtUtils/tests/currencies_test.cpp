// The company's currency list: loaded from $Waehrung, looked up by index and
// ISO code, the default table per country, and records converted.
#include <gtest/gtest.h>

#include "KtUtils/currencies.h"
#include "KtUtils/tests/ktutils_fixture.h"
#include "db/db.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

using ktutils::testing::KtUtilsTest;
namespace id = ids::KtUtils;

// Returns the code the loaded list gives for an index. The result of KtGetWaehrungCode is ignored,
// so an index past the end comes back as "XXX" rather than as a failure.
std::string codeOf(int index)
{
    char text[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(index, text);
    return text;
}

class Currencies : public KtUtilsTest {
protected:
    // Clears the stored table only; the list in memory follows with the next KtInitWaehrung. The
    // helper returns void because ASSERT_TRUE needs it, and a failed assertion leaves just this
    // helper while the calling test goes on.
    void emptyTable()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ModuleFind("KtUtils"), "$Waehrung", 1));
        ASSERT_TRUE(r && dbReset(r.get()));
    }
};

TEST_F(Currencies, LoadingTheCompanyGivesTheFixtureList)
{
    // Taken before the load, so the comparison shows that reading the table reproduces the list
    // the fixture had already put into the money class.
    const qvx::CurrencyList installed = qvx::currencyList();
    ASSERT_EQ(KtInitWaehrung(window()), 1);
    const qvx::CurrencyList loaded = qvx::currencyList();
    EXPECT_EQ(loaded.codes, installed.codes);
    EXPECT_EQ(loaded.rates, installed.rates);
    EXPECT_EQ(loaded.reference, installed.reference);
    EXPECT_EQ(KtGetWaehrungCount(), 3);
    EXPECT_EQ(KtGetReferenzWaehrung(), qvx::fixture::kEuro);
    EXPECT_EQ(KtGetGegenWaehrung(), 1);  // reference at 0, outside Switzerland
}

TEST_F(Currencies, LookUpsInsideAndOutsideTheList)
{
    ASSERT_EQ(KtInitWaehrung(window()), 1);
    // Filled beforehand so that the empty text after index -1 must come from the call. Index -1
    // counts as success with an empty text; 3, one past the last of the three entries, fails but
    // still writes a placeholder.
    char text[ktutils::kWaehrungNameSize] = "alt";
    EXPECT_EQ(KtGetWaehrungCode(-1, text), 1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(KtGetWaehrungCode(3, text), 0);
    EXPECT_STREQ(text, "XXX");
    EXPECT_EQ(KtGetISOWaehrungCode(3, text), 0);
    EXPECT_STREQ(text, "XXX");
    EXPECT_EQ(KtGetWaehrungName(3, text), 0);
    EXPECT_STREQ(text, "???");
    EXPECT_EQ(KtGetWaehrungName(1, text), 1);
    EXPECT_STREQ(text, "Schweizer Franken");
    double rate = 0;
    EXPECT_EQ(KtGetWaehrungsKurs(2, &rate), 1);
    EXPECT_DOUBLE_EQ(rate, 1.0825);
    // The same rule holds for rates: -1 succeeds with 0.0, while an index past the end returns 0
    // and sets -1.0, a value no real rate has.
    EXPECT_EQ(KtGetWaehrungsKurs(-1, &rate), 1);
    EXPECT_DOUBLE_EQ(rate, 0.0);
    EXPECT_EQ(KtGetWaehrungsKurs(3, &rate), 0);
    EXPECT_DOUBLE_EQ(rate, -1.0);

    // 7 is no index of the list, so it shows that a failed search leaves the caller's variable as
    // it was.
    int index = 7;
    EXPECT_EQ(KtGetWaehrungIndex("", &index), 0);
    EXPECT_EQ(KtGetWaehrungIndex("usd", &index), 0);  // exact, with case
    EXPECT_EQ(index, 7);
    EXPECT_EQ(KtGetWaehrungIndex("USD", &index), 1);
    EXPECT_EQ(index, 2);
}

TEST_F(Currencies, AnEmptyTableLeavesTheMoneyClassAlone)
{
    emptyTable();
    // The failed load drops the module's own count to 0, while the money class keeps the codes it
    // had. After such a failure the two lists therefore differ.
    const qvx::CurrencyList before = qvx::currencyList();
    EXPECT_EQ(KtInitWaehrung(window()), 0);
    EXPECT_EQ(KtGetWaehrungCount(), 0);
    EXPECT_EQ(qvx::currencyList().codes, before.codes);
}

// The default table per country: the national currency at 0 and, outside
// Switzerland, the euro as reference at 1 with the fixed rates.
TEST_F(Currencies, TheSalesStatisticsCurrencyComesFromTheOrderConstants)
{
    // Unlike the search by code, a failed call here does overwrite the variable: 5 becomes -1.
    int index = 5;
    EXPECT_EQ(KtGetAbfStatWaehrung(nullptr, &index), 0);
    EXPECT_EQ(index, -1);
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
    // Index 2 is USD in the fixture list. The changed constants have to go through KtUpdateFKAbf
    // before the lookup is expected to return them.
    const std::int32_t usd = 2;
    SetFieldValue(constants, ids::KtrWin::FKAbfStatistikIdx, &usd);
    ASSERT_TRUE(KtUpdateFKAbf(window()));
    EXPECT_EQ(KtGetAbfStatWaehrung(window(), &index), 1);
    EXPECT_EQ(index, 2);
}

TEST_F(Currencies, DefaultTablePerCountry)
{
    // One country with the list expected for it. The reference and counter fields are indexes into
    // that list, not codes.
    struct Case {
        long country;
        std::vector<std::string> codes;
        std::vector<std::string> iso;
        double nationalRate;
        int reference;
        int counter;
    };
    // Codes and ISO codes differ on purpose, as with DM and DEM or SFR and CHF. Rates are national
    // units per euro, so 1.95583 DM make one euro. With a single Swiss entry, reference and
    // counter currency are both index 0.
    const Case cases[] = {
        {49, {"DM", "\xE2\x82\xAC"}, {"DEM", "EUR"}, 1.95583, 1, 0},
        {43, {"ATS", "\xE2\x82\xAC"}, {"ATS", "EUR"}, 13.7603, 1, 0},
        {41, {"SFR"}, {"CHF"}, 1.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        // Each pass starts from an empty table, so rows of the previous country cannot be counted
        // for this one. The default rows are then created and only after that loaded; the checks
        // below read the loaded list.
        emptyTable();
        setCountry(static_cast<std::int32_t>(c.country));
        ASSERT_EQ(KtInitWaehrungsTabelle(window(), c.country), 1);
        ASSERT_EQ(KtInitWaehrung(window()), 1);
        // An ASSERT, because the loop below relies on both lists having the same length.
        ASSERT_EQ(KtGetWaehrungCount(), static_cast<int>(c.codes.size()));
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            EXPECT_EQ(codeOf(static_cast<int>(i)), c.codes[i]);
            char iso[ktutils::kWaehrungCodeSize] = {};
            KtGetISOWaehrungCode(static_cast<int>(i), iso);
            EXPECT_EQ(iso, c.iso[i]);
        }
        double rate = 0;
        KtGetWaehrungsKurs(0, &rate);
        EXPECT_DOUBLE_EQ(rate, c.nationalRate);
        EXPECT_EQ(KtGetReferenzWaehrung(), c.reference);
        EXPECT_EQ(KtGetGegenWaehrung(), c.counter);
        EXPECT_EQ(qvx::currencyList().codes, c.codes);  // the money class has the list too
    }
}

TEST_F(Currencies, TheEuroSymbolFollowsTheProfileOutsideSwitzerland)
{
    emptyTable();
    // The profile value has to be there before the default table is created, since the euro row
    // takes its code from it. A later KtSetEuroSymbol changes the code in the module's list and in
    // the money class without a new load; for country 41 it returns 0 and changes nothing.
    ASSERT_TRUE(RegistrySetValue(window(), "Profile", "EuroSymbol", "EUR", QVT_TEXT, 0));
    ASSERT_EQ(KtInitWaehrungsTabelle(window(), 49), 1);
    ASSERT_EQ(KtInitWaehrung(window()), 1);
    EXPECT_EQ(codeOf(1), "EUR");
    EXPECT_EQ(KtSetEuroSymbol(window(), "Eur"), 1);
    EXPECT_EQ(codeOf(1), "Eur");
    EXPECT_EQ(qvx::currencyList().codes.at(1), "Eur");
    setCountry(41);
    EXPECT_EQ(KtSetEuroSymbol(window(), "E"), 0);
    EXPECT_EQ(codeOf(1), "Eur");
}

// DM amounts of a record become euro amounts: only fields whose mask is a
// real currency amount.
TEST_F(Currencies, RecordConvertChangesRealCurrencyAmountsOnly)
{
    emptyTable();
    ASSERT_EQ(KtInitWaehrungsTabelle(window(), 49), 1);
    ASSERT_EQ(KtInitWaehrung(window()), 1);
    qvx::RecordPtr r(CreateRecord(window(), ModuleFind("KtUtilsTest"), "$tUmsatz"));
    ASSERT_NE(r, nullptr);
    // tagCY counts ten-thousandths. 195583.00 divided by the rate 1.95583 gives 100000.00, which
    // is stored as 1000000000.
    const tagCY dm{1955830000};  // 195.583,00 DM
    SetFieldValue(r.get(), 21763, &dm);
    EXPECT_EQ(RecordConvert(nullptr, 0, 1), 0);
    // Converting from a currency to itself succeeds and leaves the amount alone, whereas a null
    // record gives 0.
    EXPECT_EQ(RecordConvert(r.get(), 0, 0), 1);
    tagCY amount{};
    GetFieldValue(r.get(), 21763, &amount);
    EXPECT_EQ(amount.int64, dm.int64);
    EXPECT_EQ(RecordConvert(r.get(), 0, 1), 1);
    GetFieldValue(r.get(), 21763, &amount);
    EXPECT_EQ(amount.int64, 1000000000);       // 100.000,00 EUR
    SetFieldFormat(r.get(), 21763, "$L[12]");  // no currency amount any more
    // Were the field still a currency amount, converting back from 1 to 0 would give 1955830000
    // again. It stays at 1000000000 and the call still returns 1: skipping a field is not an
    // error.
    EXPECT_EQ(RecordConvert(r.get(), 1, 0), 1);
    GetFieldValue(r.get(), 21763, &amount);
    EXPECT_EQ(amount.int64, 1000000000);
}

}  // namespace
