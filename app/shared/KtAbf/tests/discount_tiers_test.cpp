// The print of the discount tiers: the range, the thresholds and rates on
// request, and the notice for an empty selection.
#include <filesystem>
#include <string>
#include <vector>

#include "KtAbf/discount_tiers.h"
#include "KtAbf/tests/article_test.h"
#include "KtUtils/tests/test_support.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "forms/recording.h"
#include "ids/KtAbf.h"

namespace k = ids::KtrWin;

namespace articles::test {
namespace {

using Texts = std::vector<std::string>;
using masterdata::test::Messages;

// The tests store three discount tiers with gaps between their numbers and print ranges of them,
// once through the list's print dialog and once by calling the print function. The printed texts
// are read from the recorded pages by field name. Since the recording outlives a single test, the
// set-up clears it, after the base class has built the company that the stores need.
class DiscountTierPrint : public ArticleTest {
protected:
    void SetUp() override
    {
        ArticleTest::SetUp();
        storeTier(2, "Klein", "5", "1");
        storeTier(5, "Mittel", "10", "2");
        storeTier(9, "Groß", "100", "7,5");
        company().frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
    }
    void storeTier(LONG number, const char* name, const char* threshold, const char* rate)
    {
        store("*PrsStaff", [&](tagWUXRECORD* r) {
            SetFieldValue(r, k::PrsStaffNr, &number);
            SetFieldValue(r, k::PrsStaffBez, name);
            // Amount returns a temporary that lasts until the end of the statement, so the pointer
            // is good for this call only. Slot 0 alone is filled.
            SetVectorFieldValue(r, k::PrsStaffMenge, 0, &Amount(threshold).Cy());
            SetVectorFieldValue(r, k::PrsStaffRabatt, 0, &Amount(rate).Cy());
        });
    }
    // The printed texts of the field, in print order.
    static Texts printed(const std::string& field)
    {
        Texts texts;
        for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
            for (const auto* item : page.texts())
                if (item->source.fieldName == field) texts.push_back(item->text);
        return texts;
    }
};

TEST_F(DiscountTierPrint, ThePrintShowsTheTiersInTheRangeWithTheirRates)
{
    ktutils::test::PicturedPrint print("rabattstaffeln", "ktabf");
    // Through the list's print command: from tier 3 on, the upper end open.
    qvx::ScriptBrowser("PrsStaffel", [](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("PrsStaffelPrint", [](qvx::DlgDriver& d) {
            EXPECT_EQ(d.checked(ids::KtAbf::itPrsStaffelRabatte), 1);
            // Starting at 3 drops tier 2 although no tier has the number 3; with no upper end, 5
            // and 9 remain.
            EXPECT_TRUE(d.enter(ids::KtAbf::itPrsStaffelVon, "3"));
            Picture(d.window(), "rabattstaffel_druck.png", 440, 160);
            EXPECT_TRUE(d.ok()) << d.error();
        });
        EXPECT_TRUE(list.print()) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowseRabattStaffeln(window(), nullptr);
    EXPECT_EQ(printed("PrsStaffBez"), (Texts{"Mittel", "Groß"}));
    EXPECT_EQ(printed("PrsStaffMenge#0"), (Texts{"10,0000", "100,0000"}));
    EXPECT_EQ(printed("PrsStaffRabatt#0"), (Texts{"2,00", "7,50"}));
    // Slot 9 was never filled, yet it appears once for each of the two tiers.
    EXPECT_EQ(printed("PrsStaffMenge#9").size(), 2u) << "every slot of a tier is printed";
    EXPECT_TRUE(std::filesystem::exists(ktutils::test::PicturePath("rabattstaffeln.pdf", "ktabf")));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DiscountTierPrint, WithoutRatesOnlyTheNamesAndAnEmptyRangeIsReported)
{
    qvx::forms::SetFormOutput(nullptr);
    // Both ends belong to the range, so 0 to 5 includes tier 5. The false leaves out thresholds
    // and rates.
    EXPECT_EQ(ktabf::PrintDiscountTiers(window(), {0, 5, false}), 1);
    EXPECT_EQ(printed("PrsStaffBez"), (Texts{"Klein", "Mittel"}));
    EXPECT_TRUE(printed("PrsStaffMenge#0").empty());

    // The range 6 to 8 falls into the gap between tiers 5 and 9, which gives the result 0 and the
    // notice.
    EXPECT_EQ(ktabf::PrintDiscountTiers(window(), {6, 8, true}), 0);
    EXPECT_EQ(Messages(), Texts{"Es sind keine Daten vorhanden!"});
}

}  // namespace
}  // namespace articles::test
