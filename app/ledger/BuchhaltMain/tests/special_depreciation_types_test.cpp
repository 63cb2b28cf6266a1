// The special-depreciation types: the proposal of the rates, their checks,
// storing them by year and the next type number.
#include <gtest/gtest.h>

#include "BuchhaltMain/special_depreciation_types.h"
#include "KtFibu3/tests/asset_support.h"
#include "KtUtils/tests/test_support.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "forms/output.h"
#include "ids/BuchhaltMain.h"
#include "utils/msgbox.h"
#include "wux/record_ptr.h"

namespace {

using namespace buchhaltmain;
using assets::test::AssetTest;
namespace m = ids::BuchhaltMain;
namespace k = ids::KtrWin;

// Fills the rates from the front and leaves the others at their default. The list must not be
// longer than the row has rates, since the index is not checked. Rates(0, {}) stands for an
// untouched grid row.
SpecialRateRow Rates(LONG year, std::initializer_list<double> rates)
{
    SpecialRateRow row;
    row.year = year;
    std::size_t i = 0;
    for (double r : rates) row.rates[i++] = Currency(r);
    return row;
}

// At most 10 percent in total, spread over 3 years, for acquisition years 2000 to 2002.
const SpecialTypeLimits kTenOverThree{Currency(10), 3, 2000, 2002};

TEST(SpecialRates, ProposalSpreadsTheMaximalRateOverTheOpenYearsOfValidity)
{
    // The year passed is the first open one, so 2000 gets no row although it is valid. 10 / 3 is
    // cut to 3.33, and the sum of 9.99 stays within the limit.
    EXPECT_EQ(ProposeSpecialRates(kTenOverThree, 2001),
              (std::vector<SpecialRateRow>{Rates(2001, {3.33, 3.33, 3.33}), Rates(2002, {3.33, 3.33, 3.33})}));
    // The validity ended in 2002, before the first open year, which leaves nothing to propose.
    EXPECT_TRUE(ProposeSpecialRates(kTenOverThree, 2003).empty());
    // The first open year lies before the validity here, so the rows start at 2005; 20 / 10 gives
    // 2 for each year, up to the last rate.
    EXPECT_EQ(ProposeSpecialRates({Currency(20), 10, 2005, 2005}, 2001).at(0).rates.back(), Currency(2));
    // A duration of 0 gives no rows instead of a division by zero.
    EXPECT_TRUE(ProposeSpecialRates({Currency(10), 0, 2000, 2002}, 2001).empty());
}

TEST(SpecialRates, ChecksRefuseTheFirstRowThatBreaksARule)
{
    struct Case {
        const char* what;
        std::vector<SpecialRateRow> rows;
        std::optional<SpecialRefusal> expected;
    };
    // Each refused case breaks one rule: 12 exceeds the limit of 10, while four rates of 1 stay
    // far below it but run past the 3 years. Rates of 3 + 3 + 4 = 10 pass, as the limit itself is
    // allowed. The row for 1999 passes although 50 is too high and the year is outside the
    // validity, because closed years are skipped.
    const Case cases[] = {
        {"above the maximal rate", {Rates(2001, {12})}, SpecialRefusal{m::sSatzUeberschritten, 0, k::SAfAPJ1, 2001}},
        {"beyond the benefit period", {Rates(2001, {1, 1, 1, 1})},
         SpecialRefusal{m::sZeitraumUeberschritten, 0, 0, 2001}},
        {"no year", {Rates(0, {1})}, SpecialRefusal{m::sAnschaffungsjahrFehlt, 0, k::SJAfAJahr, 0}},
        {"an open row without rates", {Rates(2001, {}), Rates(2002, {1})},
         SpecialRefusal{m::sProzentwerteFehlen, 0, k::SJAfAJahr, 2001}},
        {"outside the validity", {Rates(2003, {1})},
         SpecialRefusal{m::sJahrAusserhalbGueltigkeit, 0, k::SJAfAJahr, 2003}},
        {"closed years are not checked", {Rates(1999, {50})}, std::nullopt},
        {"a trailing empty row is dropped", {Rates(2001, {3, 3, 4}), Rates(0, {})}, std::nullopt},
    };
    // The case is copied out of the const table, so that c.rows can be handed over as a modifiable
    // vector to a check that drops trailing empty rows.
    for (Case c : cases) EXPECT_EQ(CheckSpecialRates(c.rows, kTenOverThree, 2000), c.expected) << c.what;
}

// Adds the database fixture of the assets under a suite name of its own; the SpecialRates tests
// above need only plain values and run without it.
class SpecialTypes : public AssetTest {};

TEST_F(SpecialTypes, SavingKeepsClosedYearsAndRefusesANewRowOfAClosedYear)
{
    SpecialRefusal refusal;
    // The year passed here is the last closed one, unlike in ProposeSpecialRates, which takes the
    // first open one: with 2000 the row of 2001 can still be written. The row of 2003 has no rates
    // and is not stored.
    ASSERT_TRUE(SaveSpecialRates(window(), 4, {Rates(2001, {5}), Rates(2002, {2, 2}), Rates(2003, {})}, 2000, &refusal));
    EXPECT_EQ(LoadSpecialRates(window(), 4), (std::vector<SpecialRateRow>{Rates(2001, {5}), Rates(2002, {2, 2})}));

    // 2001 is closed now: its stored rates stay whatever the grid holds.
    ASSERT_TRUE(SaveSpecialRates(window(), 4, {Rates(2001, {9}), Rates(2002, {3})}, 2001, &refusal));
    // 2001 keeps its 5 against the 9 passed in. The open year 2002 is replaced as a whole: its
    // second rate is gone, not kept from the earlier save.
    EXPECT_EQ(LoadSpecialRates(window(), 4), (std::vector<SpecialRateRow>{Rates(2001, {5}), Rates(2002, {3})}));

    // A row typed for a closed year that has none stored: nothing changes.
    EXPECT_FALSE(SaveSpecialRates(window(), 4, {Rates(2000, {1}), Rates(2002, {7})}, 2001, &refusal));
    EXPECT_EQ(refusal, (SpecialRefusal{m::sJahrAbgeschlossen, 0, k::SJAfAJahr, 2000}));
    // A refusal covers the whole save: the 7 for the open year 2002 would be valid alone but is
    // not written either.
    EXPECT_EQ(LoadSpecialRates(window(), 4), (std::vector<SpecialRateRow>{Rates(2001, {5}), Rates(2002, {3})}));

    // Deleting takes no year and removes the closed 2001 as well.
    ASSERT_TRUE(DeleteSpecialRates(window(), 4));
    EXPECT_TRUE(LoadSpecialRates(window(), 4).empty());
}

TEST_F(SpecialTypes, NextTypeNumberIsTheHighestPlusOne)
{
    qvx::RecordPtr type(dbCreateOpenRecord(window(), nullptr, "*SAfATab", 1));
    ASSERT_TRUE(type);
    // The result only tells whether a type was found; the number itself is put into the record,
    // and an empty table gives 1.
    EXPECT_EQ(FindNextFreeSAfATyp(window(), type.get()), 0);
    EXPECT_EQ(qvx::LongField(type.get(), k::SAfATyp), 1);
    // The gap between 2 and 7 shows that free numbers in between are not reused: the next one is
    // 8, not 3.
    for (LONG n : {1, 2, 7}) {
        ClearRecord(type.get());
        qvx::SetLongField(type.get(), k::SAfATyp, n);
        ASSERT_TRUE(dbStore(type.get(), k::SAfATyp));
    }
    EXPECT_EQ(FindNextFreeSAfATyp(window(), type.get()), 1);
    EXPECT_EQ(qvx::LongField(type.get(), k::SAfATyp), 8);
}

// The list of types as the ledger's menu opens it: a new type gets the
// proposal from its basic values and stores its rates with it; rates above
// the maximal rate keep the dialog open.
TEST_F(SpecialTypes, ListProposesChecksAndStoresTheRatesOfANewType)
{
    LONG firstOpen = 0;
    ASSERT_TRUE(GetFirstAfAJahr(window(), &firstOpen));
    // The years expected in the grid below depend on this, so the test stops here if the fixture's
    // first open year changes.
    ASSERT_EQ(firstOpen, 2001);
    qvx::HeadlessMessages().reset();
    // The scripts nest like the windows: the list's script registers the one for the dialog before
    // newRow opens it.
    qvx::ScriptBrowser("BrSAfA", [](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("SAfADlg", [](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(k::SAfABez, "Sonderabschreibung KMU"));
            EXPECT_TRUE(d.enter(k::SAfAP, "10"));
            EXPECT_TRUE(d.enter(k::SAfADauer, "3"));
            EXPECT_TRUE(d.enter(k::SAfAVon, "2000"));
            EXPECT_TRUE(d.enter(k::SAfABis, "2002"));
            // Entering the grid brings up the proposal, so the basic values have to be typed
            // before the focus moves there.
            EXPECT_TRUE(d.focus(k::SJAfAJahr));
            // Valid are 2000 to 2002, but 2000 is closed, which leaves two rows.
            EXPECT_EQ(d.rows(k::SJAfAJahr), 2);
            EXPECT_EQ(d.cellText(k::SJAfAJahr, 0, k::SJAfAJahr), "2001");
            EXPECT_EQ(d.cellText(k::SJAfAJahr, 1, k::SAfAPJ3), "3,33");
            EXPECT_EQ(d.cellText(k::SJAfAJahr, 1, k::SAfAPJ4), "");
            ktutils::test::Picture(d.window(), "sonderafa_typ.png", "assets");
            // The cell accepts and formats the rate; the limit is checked only on OK, where 12 +
            // 3.33 + 3.33 = 18.66 exceeds 10.
            EXPECT_TRUE(d.enterCell(k::SJAfAJahr, 0, k::SAfAPJ1, "12"));
            EXPECT_EQ(d.cellText(k::SJAfAJahr, 0, k::SAfAPJ1), "12,00");
            // ok() is true even when the dialog refuses to close, so ended() has to be asked as
            // well.
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended());
            // 3.34 + 3.33 + 3.33 = 10.00 uses up the limit exactly and is accepted.
            EXPECT_TRUE(d.enterCell(k::SJAfAJahr, 0, k::SAfAPJ1, "3,34"));
            EXPECT_TRUE(d.ok()) << d.error();
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        EXPECT_EQ(list.rowCount(), 1);
        EXPECT_TRUE(list.close());
    });
    BrowseSAfATabelle(window(), nullptr, 0);
    EXPECT_EQ(qvx::fixture::ShownTexts(),
              (std::vector<std::string>{"Sie dürfen maximal 10,00% auf die Jahre verteilen.\nIm Anschaffungsjahr 2001 "
                                        "haben sie diese Grenze überschritten!"}));
    // The table held no types, so the new one was given number 1.
    EXPECT_EQ(LoadSpecialRates(window(), 1),
              (std::vector<SpecialRateRow>{Rates(2001, {3.34, 3.33, 3.33}), Rates(2002, {3.33, 3.33, 3.33})}));
}

// Copying gives the next number and an empty grid; deleting a type takes
// its rates with it.
TEST_F(SpecialTypes, CopyStartsEmptyAndDeletingATypeDeletesItsRates)
{
    qvx::RecordPtr type(dbCreateOpenRecord(window(), nullptr, "*SAfATab", 1));
    qvx::SetLongField(type.get(), k::SAfATyp, 3);
    SetFieldValue(type.get(), k::SAfABez, "Sonderabschreibung");
    ASSERT_TRUE(dbStore(type.get(), k::SAfATyp));
    SpecialRefusal refusal;
    ASSERT_TRUE(SaveSpecialRates(window(), 3, {Rates(2001, {5})}, 2000, &refusal));
    // Set before the list opens, because the scripted run cannot stop for a question.
    qvx::HeadlessMessages().answer(IDYES);
    // Proves that the dialog's script ran; if the copy opened no dialog, the checks inside it
    // would be skipped without a failure.
    bool copied = false;
    qvx::ScriptBrowser("BrSAfA", [&copied](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("SAfADlg", [&copied](qvx::DlgDriver& d) {
            copied = true;
            EXPECT_EQ(d.text(k::SAfABez), "Sonderabschreibung");
            // An empty grid still shows one blank row for typing.
            EXPECT_EQ(d.rows(k::SJAfAJahr), 1);
            EXPECT_EQ(d.cellText(k::SJAfAJahr, 0, k::SJAfAJahr), "");
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_FALSE(list.command(BRCMD_COPY));  // the copy is cancelled
        EXPECT_TRUE(list.command(BRCMD_DELETE)) << list.error();
        // Zero rows show both that type 3 is deleted and that the cancelled copy left no type
        // behind.
        EXPECT_EQ(list.rowCount(), 0);
        EXPECT_TRUE(list.close());
    });
    BrowseSAfATabelle(window(), nullptr, 0);
    EXPECT_TRUE(copied);
    EXPECT_TRUE(LoadSpecialRates(window(), 3).empty());
}

// The printed list of one acquisition year: the types of the range with
// rates for the year, each with its basic values and its rates; a range
// given the wrong way round keeps the selection open.
TEST_F(SpecialTypes, ListPrintsTheTypesWithRatesForTheYear)
{
    // The list is printed from a form, so the form directory has to be set before SonderAfAListe
    // runs.
    company().frame().global_forms = KONTORA_FORMS;
    qvx::RecordPtr type(dbCreateOpenRecord(window(), nullptr, "*SAfATab", 1));
    for (LONG n : {1, 2, 3}) {
        ClearRecord(type.get());
        qvx::SetLongField(type.get(), k::SAfATyp, n);
        SetFieldValue(type.get(), k::SAfABez, ("Typ " + std::to_string(n)).c_str());
        qvx::SetMoneyField(type.get(), k::SAfAP, Currency(20));
        qvx::SetLongField(type.get(), k::SAfADauer, 5);
        qvx::SetLongField(type.get(), k::SAfAVon, 2000);
        qvx::SetLongField(type.get(), k::SAfABis, 2005);
        ASSERT_TRUE(dbStore(type.get(), k::SAfATyp));
    }
    SpecialRefusal refusal;
    // The three types differ in why they are printed or not: type 1 has rates for 2001 and lies in
    // the range 1 to 2, type 2 has rates for 2002 only, and type 3 has rates for 2001 but falls
    // outside the range.
    ASSERT_TRUE(SaveSpecialRates(window(), 1, {Rates(2001, {12, 8})}, 2000, &refusal));
    ASSERT_TRUE(SaveSpecialRates(window(), 2, {Rates(2002, {20})}, 2000, &refusal));
    ASSERT_TRUE(SaveSpecialRates(window(), 3, {Rates(2001, {5, 5, 5, 5})}, 2000, &refusal));
    ktutils::test::PicturedPrint print("sonderafa_liste", "assets");
    qvx::ScriptDialog("SAfADr", [](qvx::DlgDriver& d) {
        // The range is preset with the lowest and the highest type number stored.
        EXPECT_EQ(d.text(m::itListeVon), "1");
        EXPECT_EQ(d.text(m::itListeBis), "3");
        EXPECT_TRUE(d.enter(m::itListeJahr, "2001"));
        EXPECT_TRUE(d.enter(m::itListeVon, "3"));
        EXPECT_TRUE(d.enter(m::itListeBis, "1"));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(m::itListeVon, "1"));
        EXPECT_TRUE(d.enter(m::itListeBis, "2"));
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_EQ(SonderAfAListe(window()), 1);
    const auto& job = qvx::forms::DefaultRecordingOutput().last;
    std::string printed;
    // Collects the texts of the fields whose name starts with "t", in page order. Each is followed
    // by a blank, hence the one at the end of the expected line.
    for (const auto& page : job.pages)
        for (const auto* item : page.texts())
            if (!item->source.fieldName.empty() && item->source.fieldName[0] == 't') printed += item->text + " ";
    EXPECT_EQ(printed, "1 Typ 1 20,00 5 2000 2005 2001 12,00 8,00 ");
    EXPECT_EQ(qvx::fixture::ShownTexts(),
              (std::vector<std::string>{"Die Auswahl ist falsch:\nDer Von-Wert ist größer als der Bis-Wert!"}));
}

}  // namespace
