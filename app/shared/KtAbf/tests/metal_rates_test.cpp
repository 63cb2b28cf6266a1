// Metal rates: the rates valid on a date, the conversion, the printed list
// with the changes against the row before, and the currency change of a
// stored rate in the list's page.
#include <string>
#include <vector>

#include "KtAbf/metal_rates.h"
#include "KtAbf/tests/article_test.h"
#include "KtUtils/tests/test_support.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "forms/recording.h"

namespace k = ids::KtrWin;

namespace articles::test {
namespace {

using Texts = std::vector<std::string>;
using masterdata::test::kNo;
using masterdata::test::Messages;

class MetalRates : public ArticleTest {
protected:
    void storeRate(tagKDATE date, const char* first, LONG currency = 1)
    {
        store("sNEKurs", [&](tagWUXRECORD* r) {
            SetFieldValue(r, k::NEKursDatum, &date);
            qvx::SetMoneyField(r, k::NEKurs1, Amount(first));
            qvx::SetMoneyField(r, k::NEKurs2, Amount("50"));
            qvx::SetLongField(r, k::NEWaehrungIdx, currency);
        });
    }
    // The first rate of the list given another currency in its page, the
    // conversion question answered.
    void changeCurrency(int currency, int answer)
    {
        qvx::ScriptBrowser("BrNEKurs", [currency](qvx::BrowseDriver& list) {
            qvx::ScriptDialog("NEKurs", [currency](qvx::DlgDriver& d) {
                EXPECT_TRUE(d.select(k::NEWaehrungIdx, currency));
                EXPECT_TRUE(d.ok());
            });
            EXPECT_TRUE(list.editRow()) << list.error();
            EXPECT_TRUE(list.close());
        });
        qvx::HeadlessMessages().answer(answer);
        BrowseNEKurs(window(), nullptr, nullptr);
    }
};

TEST_F(MetalRates, TheRateOfADateIsTheNewestOnOrBeforeIt)
{
    storeRate({1, 3, 2026}, "100");
    storeRate({1, 5, 2026}, "105");
    struct Case {
        tagKDATE asked;
        LONG found;
        const char* rate;
        int day, month;
    };
    const Case cases[] = {
        {{15, 4, 2026}, 1, "100,0000", 1, 3}, {{1, 5, 2026}, 1, "105,0000", 1, 5}, {{28, 2, 2026}, 0, "0,0000", 0, 0}};
    for (const Case& c : cases) {
        tagKDATE date = c.asked;
        tagCY rates[4];
        LONG currency = -1;
        EXPECT_EQ(NEKursGetKurs(window(), rates, &date, &currency), c.found);
        EXPECT_EQ(S(Currency(rates[0])), c.rate);
        if (c.found) {
            EXPECT_EQ(date.day, c.day);
            EXPECT_EQ(date.month, c.month);
            EXPECT_EQ(currency, 1);
        }
        tagKDATE only = c.asked;
        EXPECT_EQ(NEKursGetDate(window(), &only), c.found);
    }
    tagCY same[4] = {Amount("7").Cy(), {}, {}, {}};
    EXPECT_EQ(ConvertNEKurs(same, 1, 1), 1);
    EXPECT_EQ(S(Currency(same[0])), "7,0000");
}

TEST_F(MetalRates, TheListPrintsTheChangeAgainstTheRowBefore)
{
    storeRate({1, 3, 2026}, "100");
    storeRate({1, 4, 2026}, "105");
    storeRate({1, 5, 2026}, "98");
    company().frame().global_forms = KONTORA_FORMS;
    qvx::forms::DefaultRecordingOutput().last = {};
    ktutils::test::PicturedPrint print("ne_kurse", "ktabf");
    EXPECT_EQ(ktabf::PrintMetalRates(window(), {1, 1, 2026}, {31, 12, 2026}), 1);
    Texts deltas;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
        for (const auto* item : page.texts())
            if (item->source.fieldName == "DeltaNE1") deltas.push_back(item->text);
    // The first row's change is 0, which the column leaves blank.
    EXPECT_EQ(deltas, (Texts{"5,00", "-7,00"}));
    EXPECT_EQ(ktabf::PrintMetalRates(window(), {1, 1, 2025}, {31, 12, 2025}), 0);
    EXPECT_EQ(Messages(), Texts{"Es sind keine Daten vorhanden!"});
}

TEST_F(MetalRates, DecliningTheConversionKeepsTheStoredCurrency)
{
    storeRate({1, 3, 2026}, "100", 1);
    changeCurrency(0, kNo);
    qvx::RecordPtr r = open("sNEKurs", 3);
    ASSERT_TRUE(dbGetFirst(r.get(), k::NEKursDatum));
    EXPECT_EQ(qvx::LongField(r.get(), k::NEWaehrungIdx), 1);
    EXPECT_EQ(S(qvx::MoneyField(r.get(), k::NEKurs1)), "100,0000");
    EXPECT_EQ(Messages(), Texts{"Soll der aktuelle NE-Kurs wirklich umgerechnet werden?"});
}

// A rate that cannot be converted leaves the stored rate in its currency
// with its rates as they were, and says so.
TEST_F(MetalRates, ARateTooLargeForTheOtherCurrencyKeepsTheStoredOne)
{
    storeRate({1, 3, 2026}, "900000000000000", 1);  // beyond what the other currency can hold
    changeCurrency(0, masterdata::test::kYes);
    qvx::RecordPtr r = open("sNEKurs", 3);
    ASSERT_TRUE(dbGetFirst(r.get(), k::NEKursDatum));
    EXPECT_EQ(qvx::LongField(r.get(), k::NEWaehrungIdx), 1);
    EXPECT_EQ(S(qvx::MoneyField(r.get(), k::NEKurs1)), "900000000000000,0000");
    EXPECT_EQ(S(qvx::MoneyField(r.get(), k::NEKurs2)), "50,0000") << "no rate converted alone";
    EXPECT_EQ(Messages(), (Texts{"Soll der aktuelle NE-Kurs wirklich umgerechnet werden?",
                                 "Fehler bei der Umrechnung der NE-Kurse!"}));
}

}  // namespace
}  // namespace articles::test
