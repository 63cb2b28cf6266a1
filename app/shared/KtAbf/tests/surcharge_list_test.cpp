// The list of the surcharges: a new surcharge's defaults, the rate kept in
// step in its two forms, the range shown by kind and the share check boxes
// kept in the flags.
#include <string>

#include "KtAbf/surcharges.h"
#include "KtAbf/tests/article_test.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "ids/KtAbf.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace articles::test {
namespace {

class SurchargeList : public ArticleTest {
protected:
    // Walks the rows by the kind key and compares the number, so a surcharge is found whatever
    // kind it has been moved to. The added failure does not stop the test, so callers must check
    // the returned pointer before they use it.
    qvx::RecordPtr stored(const char* number)
    {
        qvx::RecordPtr r = open("*Zuschlag", 3);
        for (bool on = dbGetFirst(r.get(), k::ZuschlTypKey); on; on = dbGetNext(r.get(), k::ZuschlTypKey))
            if (qvx::TextField(r.get(), k::ZuschlNr) == number) return r;
        ADD_FAILURE() << "no surcharge " << number;
        return nullptr;
    }
};

TEST_F(SurchargeList, ANewSurchargeOnArticleNumbers)
{
    // The scripts are nested: the one for the edit dialog is registered inside the list's script,
    // before newRow opens that dialog.
    qvx::ScriptBrowser("BrZuschlag", [](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("DlgZuschlag", [](qvx::DlgDriver& d) {
            // Factor 1, both shares, kind "Positionsnummer" without range.
            EXPECT_EQ(d.text(k::ZuschlFaktor), "1,000");
            EXPECT_EQ(d.checked(a::itZuschlMaterial), 1);
            EXPECT_EQ(d.checked(a::itZuschlArbeitszeit), 1);
            EXPECT_EQ(d.curIndex(k::ZuschlTyp), 0);
            EXPECT_FALSE(d.visible(k::ZuschlVon));
            EXPECT_FALSE(d.visible(a::itZuschlGrpVon));
            EXPECT_TRUE(d.enter(k::ZuschlNr, "Z1"));
            EXPECT_TRUE(d.enter(k::ZuschlProzent, "15"));
            // Rate and factor are two forms of one value, and entering either rewrites the other:
            // 1 + 15 / 100 = 1.150, and the other way (0.875 - 1) * 100 = -12.50.
            EXPECT_EQ(d.text(k::ZuschlFaktor), "1,150");
            EXPECT_TRUE(d.enter(k::ZuschlFaktor, "0,875"));
            EXPECT_EQ(d.text(k::ZuschlProzent), "-12,50");
            // Entry 2 is the kind for article numbers, stored as kZuschlArtikel. It shows the free
            // text range, while article groups have their own pair of fields.
            EXPECT_TRUE(d.select(k::ZuschlTyp, 2));
            EXPECT_TRUE(d.visible(k::ZuschlVon));
            EXPECT_FALSE(d.visible(a::itZuschlGrpVon));
            EXPECT_TRUE(d.enter(k::ZuschlVon, "A-1"));
            EXPECT_TRUE(d.enter(k::ZuschlBis, "B-9"));
            EXPECT_TRUE(d.setCheck(a::itZuschlMaterial, 0));
            Picture(d.window(), "zuschlag.png", 600, 440);
            EXPECT_TRUE(d.ok()) << d.error();
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowseZuschlag(window(), nullptr, nullptr, 0);
    qvx::RecordPtr r = stored("Z1");
    ASSERT_TRUE(r);
    EXPECT_EQ(qvx::LongField(r.get(), k::ZuschlTyp), ktabf::kZuschlArtikel);
    EXPECT_EQ(qvx::TextField(r.get(), k::ZuschlVon), "A-1");
    EXPECT_EQ(qvx::TextField(r.get(), k::ZuschlBis), "B-9");
    // The factor was entered last, so the stored rate is the one derived from 0.875 and not the 15
    // typed before.
    EXPECT_EQ(S(qvx::MoneyField(r.get(), k::ZuschlProzent)), S(Amount("-12.5")));
    // Each share has its own bit: 4 is working time and 2 is material, as the next test shows.
    // Material was unchecked above.
    EXPECT_EQ(qvx::LongField(r.get(), k::ZuschlFlags), 4) << "only working time";
}

TEST_F(SurchargeList, ArticleGroupsAreKeptInTheRangeAndAnotherKindClearsIt)
{
    // The range of groups lies in the same two record fields as a range of article numbers; the
    // kind decides which pair of dialog fields shows it.
    store("*Zuschlag", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::ZuschlNr, "Z2");
        qvx::SetLongField(r, k::ZuschlTyp, ktabf::kZuschlGruppe);
        SetFieldValue(r, k::ZuschlVon, "100");
        SetFieldValue(r, k::ZuschlBis, "200");
        qvx::SetLongField(r, k::ZuschlFlags, 2);
    });
    qvx::ScriptBrowser("BrZuschlag", [](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("DlgZuschlag", [](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.visible(a::itZuschlGrpVon));
            EXPECT_FALSE(d.visible(k::ZuschlVon));
            EXPECT_EQ(d.text(a::itZuschlGrpVon), "100");
            EXPECT_EQ(d.text(a::itZuschlGrpBis), "200");
            EXPECT_EQ(d.checked(a::itZuschlArbeitszeit), 0);
            EXPECT_TRUE(d.type(a::itZuschlGrpBis, "300"));
            Picture(d.window(), "zuschlag_gruppen.png", 600, 440);
            EXPECT_TRUE(d.ok()) << d.error();
        });
        EXPECT_TRUE(list.editRow()) << list.error();
        // A second script for the second editRow, which opens the dialog anew on the row just
        // saved.
        qvx::ScriptDialog("DlgZuschlag", [](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.select(k::ZuschlTyp, 0));
            EXPECT_FALSE(d.visible(a::itZuschlGrpVon));
            EXPECT_TRUE(d.ok()) << d.error();
        });
        EXPECT_TRUE(list.editRow()) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowseZuschlag(window(), nullptr, nullptr, 0);
    // Changing the kind re-files the row under its new kind; the range is
    // cleared with it.
    qvx::RecordPtr r = stored("Z2");
    ASSERT_TRUE(r);
    EXPECT_EQ(qvx::LongField(r.get(), k::ZuschlTyp), ktabf::kZuschlPosition);
    EXPECT_EQ(qvx::TextField(r.get(), k::ZuschlVon), "");
    EXPECT_EQ(qvx::TextField(r.get(), k::ZuschlBis), "");
    // The change of kind touches only the range; the share flags stay as they were stored.
    EXPECT_EQ(qvx::LongField(r.get(), k::ZuschlFlags), 2);
}

}  // namespace
}  // namespace articles::test
