// The choice lists of order processing: price kinds with the price groups
// of the key descriptions, flat-rate prices, working-time kinds, price units
// and the learning combo boxes of units and article groups.
#include <string>
#include <utility>
#include <vector>

#include "KtMain1/order_combos.h"
#include "KtMain1/tests/master_data_test.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtrWin.h"
#include "utils/intl.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace masterdata::test {
namespace {

using Entries = std::vector<std::pair<std::string, LONG>>;

// Keeps one dialog open for the whole test. The tests fill its list kList through the functions
// under test and read the lines back with entries(), each as the shown text and the number stored
// behind it.
class OrderCombos : public MasterDataTest {
protected:
    void SetUp() override
    {
        // Must come first: window() goes through the company, which the base set-up creates and
        // starts.
        MasterDataTest::SetUp();
        dialog_ = DlgOpen(window(), ModuleFind("DlgFixture"), "KUNDE", 0);
        ASSERT_TRUE(dialog_);
        tagWUXRECORD* abf = nullptr;
        ASSERT_TRUE(KtGetFKAbf(window(), &abf, FALSE));
        const char* names[] = {"Listenpreis", "Händlerpreis", "Sonderpreis", "Meister", "Geselle", "Azubi"};
        const WORD fields[] = {k::FKAbfPreisGrp1, k::FKAbfPreisGrp2, k::FKAbfPreisGrp3,
                               k::FKAbfZeitGrp1,  k::FKAbfZeitGrp2,  k::FKAbfZeitGrp3};
        // The names are set in the record that KtGetFKAbf hands out, with no update afterwards;
        // the fill functions are expected to show them all the same.
        for (int i = 0; i < 6; ++i) SetFieldValue(abf, fields[i], names[i]);
        // Key descriptions: price group 3 and two that are no price groups.
        for (auto [kind, number, text] :
             {std::tuple{20L, 3L, "Staffel drei"}, std::tuple{20L, 0L, "keine"}, std::tuple{19L, 1L, "andere Art"}}) {
            // Of these three rows, only kind 20 with number 3 may appear in a list. Number 0 of
            // kind 20 and number 1 of kind 19 are there to prove that they are filtered out.
            qvx::RecordPtr schlbez(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", 1));
            SetFieldValue(schlbez.get(), k::SchlbezTyp, &kind);
            SetFieldValue(schlbez.get(), k::SchlbezNr, &number);
            SetFieldValue(schlbez.get(), k::SchlbezBez, text);
            ASSERT_TRUE(dbStore(schlbez.get(), 0));
        }
    }
    void TearDown() override
    {
        // The dialog belongs to the company's window, so it is closed before the base class stops
        // the context and drops the company.
        DlgClose(dialog_);
        MasterDataTest::TearDown();
    }
    Entries entries() const
    {
        Entries list;
        for (int i = 0; i < DlgListGetSize(dialog_, kList); ++i) {
            char text[100] = "";
            DlgListGetString(dialog_, kList, i, text, sizeof text);
            list.emplace_back(text, DlgListGetItemData(dialog_, kList, i));
        }
        return list;
    }

    static constexpr WORD kList = 3005;
    HWND dialog_ = nullptr;
};

TEST_F(OrderCombos, PriceAndTimeKindsComeFromTheConstantsAndThePriceGroups)
{
    // The fourth argument picks the line format, 1 giving "1 Listenpreis" and 0 giving "1 -
    // Listenpreis"; TRUE at the end adds the standard line with value 0. Price group 3 comes back
    // as 503, that is 500 plus its number, so it cannot be confused with price kind 3, and its
    // line shows no number.
    EXPECT_EQ(FillComboPreisArt(window(), dialog_, kList, 1, TRUE), 1);
    EXPECT_EQ(entries(), (Entries{{"0 (Standard)", 0},
                                  {"1 Listenpreis", 1},
                                  {"2 Händlerpreis", 2},
                                  {"3 Sonderpreis", 3},
                                  {"  Staffel drei", 503}}));
    // The last FALSE of the Ex variant leaves the price groups out, so 503 is missing although its
    // row is still stored.
    EXPECT_EQ(FillComboPreisArtEx(window(), dialog_, kList, 0, FALSE, FALSE), 1);  // the list is cleared first
    EXPECT_EQ(entries(), (Entries{{"1 - Listenpreis", 1}, {"2 - Händlerpreis", 2}, {"3 - Sonderpreis", 3}}));
    EXPECT_EQ(FillComboPreisArt(window(), dialog_, kList, 0, FALSE), 1);
    EXPECT_EQ(entries().back(), (std::pair<std::string, LONG>{"  - Staffel drei", 503}));
    // Flat-rate prices offer just the three named kinds: no standard line and no price groups.
    EXPECT_EQ(FillComboPreisArtPauschal(window(), dialog_, kList), 1);
    EXPECT_EQ(entries(), (Entries{{"1 Listenpreis", 1}, {"2 Händlerpreis", 2}, {"3 Sonderpreis", 3}}));
    EXPECT_EQ(FillComboZeitArt(window(), dialog_, kList, 0, TRUE), 1);
    EXPECT_EQ(entries(), (Entries{{"0 - (Standard)", 0}, {"1 - Meister", 1}, {"2 - Geselle", 2}, {"3 - Azubi", 3}}));
}

// Only craft companies get their time kinds named; the others see the
// default names, not bare numbers.
TEST_F(OrderCombos, AnUnnamedKindShowsItsDefaultName)
{
    tagWUXRECORD* abf = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &abf, FALSE));
    // Only the middle name is emptied, which shows that the default name replaces a single kind
    // while its neighbours keep theirs.
    SetFieldValue(abf, k::FKAbfZeitGrp2, "");
    EXPECT_EQ(FillComboZeitArt(window(), dialog_, kList, 0, FALSE), 1);
    EXPECT_EQ(entries(), (Entries{{"1 - Meister", 1}, {"2 - Zeit 2", 2}, {"3 - Azubi", 3}}));
}

TEST_F(OrderCombos, PriceUnitsLeaveTrailingZerosAndEmptyUnitsOut)
{
    tagWUXRECORD* abf = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &abf, FALSE));
    const LONG units[] = {1, 10, 0, 100};
    // The value behind a line is the index in this vector, not the unit itself. The 0 at index 2
    // gives no line, and 100 still carries 3, so a stored index keeps its meaning when a unit is
    // empty.
    for (int i = 0; i < 4; ++i) SetVectorFieldValue(abf, k::FKAbfPreisEinheit, i, &units[i]);
    EXPECT_EQ(FillComboPreiseinheit(window(), dialog_, kList), 1);
    EXPECT_EQ(entries(), (Entries{{"1", 0}, {"10", 1}, {"100", 3}}));  // the empty third keeps its index
    struct Case {
        std::int64_t unit;
        const char* text;
    } cases[] = {{5000, "0,5"}, {10000, "1"}, {1000000, "100"}, {12500, "1,25"}};
    // A tagCY counts ten-thousandths: 12500 is 1.25 and is shown as "1,25", while 10000 loses its
    // decimals and is shown as "1".
    for (const Case& c : cases) EXPECT_EQ(ktmain1::PriceUnitText(tagCY{c.unit}), c.text) << c.unit;
}

TEST_F(OrderCombos, UnitsAndArticleGroupsAreLearnedApart)
{
    constexpr WORD kCombo = 3007;
    CMECombo units(window());
    ASSERT_TRUE(units.Attach(DlgGetItem(dialog_, kCombo)));
    qvx::DlgDriver d(dialog_);
    // Entering a text is what teaches it to the attached combo box; nothing else in this test adds
    // an entry.
    EXPECT_TRUE(d.enter(kCombo, "Stück"));
    EXPECT_TRUE(d.enter(kCombo, "Kilogramm"));  // longer than six characters
    // The overlong unit is answered with one message and is not learned, though enter() itself
    // succeeds.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(units.Entries(), (std::vector<std::string>{"Stück"}));
    CArtGrpCombo groups;
    EXPECT_TRUE(groups.Init(window()));
    EXPECT_TRUE(groups.Entries().empty());
    // A fresh object that was not attached to any control knows the unit too, so the learned list
    // outlives the combo box that learned it.
    EXPECT_EQ(CMECombo(window()).Entries(), (std::vector<std::string>{"Stück"}));
}

}  // namespace
}  // namespace masterdata::test
