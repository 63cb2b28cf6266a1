// Tip of the day: the tips that pass the audience, program and module
// tests in number order, one wrap, and the profile written on "Schließen".
#include <gtest/gtest.h>

#include "KtUtils/module_instance.h"
#include "KtUtils/tests/ktutils_fixture.h"
#include "KtUtils/tips.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "qtui/dialog_view.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

namespace id = ids::KtUtils;
namespace k = ids::KtrWin;
using ktutils::testing::KtUtilsTest;

// One row for the Tips table, reduced to the fields that decide whether a tip is shown.
struct Tip {
    std::int32_t nr;
    const char* title;
    bool program;
    // An empty name sets no condition; a tip that names a module which cannot be found is skipped.
    const char* module;
    // A bit mask, 0 for everybody. The company of the fixture sees tips with bit 2, so 2 | 4
    // passes and 4 alone does not.
    std::int32_t audience;
};

class TipOfTheDay : public KtUtilsTest {
protected:
    // Writes all tips through one reused record. A failed ASSERT leaves only this function, not
    // the calling test.
    void store(const std::vector<Tip>& tips)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "Tips", 1));
        ASSERT_NE(r, nullptr);
        for (const Tip& t : tips) {
            // Empties the record first, so that no field of the previous tip is carried into the
            // next one.
            ClearRecord(r.get());
            SetFieldValue(r.get(), k::TipNr, &t.nr);
            SetFieldValue(r.get(), k::TipTitel, t.title);
            const std::string text = std::string("Wussten Sie, dass ") + t.title + " ganz einfach ist?";
            // The memo field is set through the address of a char pointer, unlike the plain text
            // fields; text lives to the end of the pass and so outlasts dbStore.
            const char* memo = text.c_str();
            SetFieldValue(r.get(), k::TipInhalt, &memo);
            SetFieldValue(r.get(), k::TipQuelle, "Handbuch, Kapitel 3");
            // Widened from bool to 32 bits, because the field is given an address and a one-byte
            // bool would be too small to read a number from.
            const std::int32_t program = t.program;
            SetFieldValue(r.get(), k::TipIsPrg, &program);
            SetFieldValue(r.get(), k::TipModul, t.module);
            SetFieldValue(r.get(), k::TipShowFlag, &t.audience);
            ASSERT_TRUE(dbStore(r.get(), k::TipNr));
        }
    }
    // For a company that is not Swiss, 1, 3 and 5 pass; 2 fails on its audience and 4 on its
    // module.
    void storeSample()
    {
        // The counter steps by one, so the tips are numbered without gaps.
        store({{1, "Buchen mit Vorlagen", true, "", 0},
               {2, "Nur für Händler", true, "", 4},  // another audience
               {3, "Mahnwesen", false, "", 2},
               {4, "Ein fehlendes Modul", true, "GIBTESNICHT", 0},
               {5, "Kassenbuch", true, "", 2 | 4}});
    }
    // Reads one value of the tip profile; -1 remains if nothing was found, which differs from the
    // 0 of a switch turned off.
    std::int32_t profile(const char* name, int type)
    {
        std::int32_t value = -1;
        RegistryGetValue(window(), "Profile", name, &value, type, 0);
        return value;
    }
};

// The path is 1, 3, 5 and back to 1; with program tips only, the next step goes from 1 straight to
// 5. Closing with OK stores both switches and the number reached.
TEST_F(TipOfTheDay, StepsThroughThePassingTipsAndWrapsOnce)
{
    storeSample();
    qvx::ScriptDialog("TipOfTheDay", [this](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Tipp des Tages");
        EXPECT_EQ(d.text(id::itTipTitel), "Buchen mit Vorlagen");
        EXPECT_EQ(d.text(id::itTipText), "Wussten Sie, dass Buchen mit Vorlagen ganz einfach ist?");
        EXPECT_EQ(d.text(id::itTipQuelle), "Handbuch, Kapitel 3");
        EXPECT_TRUE(d.readOnly(id::itTipText));
        EXPECT_EQ(d.checked(id::itTipsAnzeigen), 1);
        std::string error;
        EXPECT_TRUE(qvx::RenderDialogToPng(d.window(), picturePath("tipoftheday.png"), &error)) << error;
        EXPECT_TRUE(d.click(id::itNaechsterTipp));
        EXPECT_EQ(d.text(id::itTipTitel), "Mahnwesen");
        EXPECT_TRUE(d.click(id::itNaechsterTipp));
        EXPECT_EQ(d.text(id::itTipTitel), "Kassenbuch");
        EXPECT_TRUE(d.click(id::itNaechsterTipp));  // past the last: from the first again
        EXPECT_EQ(d.text(id::itTipTitel), "Buchen mit Vorlagen");
        EXPECT_TRUE(d.setCheck(id::itNurProgrammtipps, 1));
        // From tip 1 the search passes over 2 for its audience, 3 for the switch just set and 4
        // for its module, and stops at 5.
        EXPECT_TRUE(d.click(id::itNaechsterTipp));  // "Mahnwesen" is no program tip
        EXPECT_EQ(d.text(id::itTipTitel), "Kassenbuch");
        EXPECT_TRUE(d.setCheck(id::itTipsAnzeigen, 0));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(ShowTips(window(), 0), 1);
    EXPECT_EQ(profile("Tips", QVT_BOOL), 0);
    // The counter is the number of the tip shown last, not the number of tips seen.
    EXPECT_EQ(profile("Nächster Tip", QVT_LONG), 5);
    EXPECT_EQ(profile("Nur Programmtips", QVT_BOOL), 1);

    // Switched off: nothing opens unless forced; the next start goes on
    // after the counter, and leaving without "Schließen" writes nothing.
    EXPECT_EQ(ShowTips(window(), 0), 1);
    qvx::ScriptDialog("TipOfTheDay", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.checked(id::itTipsAnzeigen), 0);
        EXPECT_EQ(d.checked(id::itNurProgrammtipps), 1);
        // The stored 5 is the last number, so the search for the next tip wraps round to 1.
        EXPECT_EQ(d.text(id::itTipTitel), "Buchen mit Vorlagen");
        EXPECT_TRUE(d.click(id::itNaechsterTipp));
        EXPECT_TRUE(d.cancel());
    });
    // The second argument 1 opens the dialog although the profile has switched the tips off; the 0
    // returned comes from cancel.
    EXPECT_EQ(ShowTips(window(), 1), 0);
    EXPECT_EQ(profile("Nächster Tip", QVT_LONG), 5);
}

TEST_F(TipOfTheDay, SwissCompaniesSeeEveryAudience)
{
    storeSample();
    setCountry(ktutils::kSchweiz);
    qvx::ScriptDialog("TipOfTheDay", [](qvx::DlgDriver& d) {
        // From tip 1 the next one is 2, which the audience test hides from the other companies.
        EXPECT_TRUE(d.click(id::itNaechsterTipp));
        EXPECT_EQ(d.text(id::itTipTitel), "Nur für Händler");
        // Resetting shows the first tip at once, and the counter written on OK is therefore 1 and
        // not the 2 reached before.
        EXPECT_TRUE(d.click(id::itTippsZuruecksetzen));
        EXPECT_EQ(d.text(id::itTipTitel), "Buchen mit Vorlagen");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(ShowTips(window(), 1), 1);
    EXPECT_EQ(profile("Nächster Tip", QVT_LONG), 1);
}

// No tips are stored first, so the table is empty when ShowTips runs, and that is what brings in
// the suite's own.
TEST_F(TipOfTheDay, ANewDataFolderShowsTheSuitesOwnTips)
{
    qvx::ScriptDialog("TipOfTheDay", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(id::itTipTitel), "Programme im Aufgabenbereich");
        EXPECT_NE(d.text(id::itTipText).find("Finanzbuchhaltung"), std::string::npos);
        EXPECT_EQ(d.text(id::itTipQuelle), "Kontora");
        EXPECT_TRUE(d.click(id::itNaechsterTipp));
        EXPECT_EQ(d.text(id::itTipTitel), "Datensicherung");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(ShowTips(window(), 1), 1);
    // Once written, the table is the user's: nothing is added again.
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "Tips", 3));
    // Counted after the first run and compared after the second: were the tips added at every
    // start, the number would grow.
    const LONG shipped = dbGetRecordCount(r.get());
    EXPECT_GT(shipped, 1);
    qvx::ScriptDialog("TipOfTheDay", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    EXPECT_EQ(ShowTips(window(), 1), 1);
    EXPECT_EQ(dbGetRecordCount(r.get()), shipped);
}

TEST_F(TipOfTheDay, WithoutPassingTipsTheSupportTextShows)
{
    // The only tip needs a missing module. As the table is not empty, the suite's own tips do not
    // step in either, and nothing is left to show.
    store({{1, "Ein fehlendes Modul", true, "GIBTESNICHT", 0}});
    qvx::ScriptDialog("TipOfTheDay", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(id::itTipTitel), "Weitere Tipps erhalten Sie bei unserem Support");
        EXPECT_EQ(d.text(id::itTipText), "");
        // With no tip that passes, the search has to end after its one wrap and leave the support
        // text in place.
        EXPECT_TRUE(d.click(id::itNaechsterTipp));
        EXPECT_EQ(d.text(id::itTipTitel), "Weitere Tipps erhalten Sie bei unserem Support");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(ShowTips(window(), 0), 1);
}

}  // namespace
