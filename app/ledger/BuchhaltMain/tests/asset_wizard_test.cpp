// The new-asset wizard: a new asset bought from a supplier with its
// purchase posting, a refused posting that leaves every asset table as it
// was, and the past depreciation of an asset taken over that must add up.
#include <gtest/gtest.h>

#include <functional>

#include "BuchhaltMain/asset_wizard_save.h"
#include "BuchhaltMain/statutory_depreciation.h"
#include "BuchhaltMain/tests/asset_lists_support.h"
#include "BuchhaltMain/tests/statutory_support.h"
#include "KtMain2/key_descriptions.h"
#include "controls/listview.h"
#include "controls/treeview.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "ids/BuchhaltMain.h"
#include "utils/msgbox.h"

namespace buchhaltmain::test {
namespace {

namespace m = ids::BuchhaltMain;
// Exercises the asset wizard by remote control and checks the database rows it leaves behind. A
// test first prepares ledger settings or key records, then queues a script under the wizard's
// caption, and the script runs only once AnlageWizard2 opens the dialog, so whatever the script
// depends on must be stored before that call. Inside the script the driver pages forward and back,
// fills fields and checks which page comes next; afterwards the test reads the return value, the
// messages shown and the stored records. The refused posting is tested without the dialog, by
// calling the completing, planning and saving functions directly. The tests share the fixture's
// asset group 1 and the helper that fills the first pages.
constexpr char kWizard[] = "Anlageerfassungsassistent";
// SetUp gives this account to asset group 1; a saved asset of that group must carry it in
// AnlAfAKto, which shows that the wizard copied it from the group.
constexpr char kDepreciationAccount[] = "S480000";

// Adds to the asset list fixture one asset group, the row counts that show what a save wrote, and
// the means to change ledger constants before the wizard opens.
class AssetWizardTest : public AssetListTest {
protected:
    void SetUp() override
    {
        AssetListTest::SetUp();
        qvx::RecordPtr g(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", 1));
        // Type and number together are the key the record is stored under. The scripts type this
        // number 1 as the asset's group, and the wizard then shows the name "Maschinen" for it.
        qvx::SetLongField(g.get(), k::SchlbezTyp, 19);
        qvx::SetLongField(g.get(), k::SchlbezNr, 1);
        SetFieldValue(g.get(), k::SchlbezBez, "Maschinen");
        SetFieldValue(g.get(), k::SchlbezSammelKonto, kAssetAccount);
        SetFieldValue(g.get(), k::SchlbezSammelKonto2, kDepreciationAccount);
        ASSERT_TRUE(dbStore(g.get(), k::SchlbezTypNr));
        // Drops messages left over from the setup, because several tests count the texts shown and
        // expect exactly one.
        qvx::HeadlessMessages().reset();
    }

    // The order of the counts is fixed, since tests address them by position: 0 assets, 1 history
    // rows, 2 depreciation plan rows, 3 ledger postings.
    std::vector<long> assetTables()
    {
        return {CountRows(window(), "*sAnlagen"), CountRows(window(), "*sAnlHist"), CountRows(window(), "*sAusw"),
                CountRows(window(), "$bBuchung")};
    }

    // The ledger books the depreciation month by month.
    void bookMonthlyAccruals()
    {
        // Has to run before AnlageWizard2, as the result page lists single months only for a
        // ledger set up this way.
        changeLedgerConstants([](tagWUXRECORD* r) { qvx::SetLongField(r, ids::KtFibu::FKAnbuAbgr, 1); });
    }

    // The ledger constants, changed as the constants dialog stores them.
    void changeLedgerConstants(const std::function<void(tagWUXRECORD*)>& change)
    {
        qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        ASSERT_TRUE(r);
        // The stored constants are read into the record first, so that writing it back alters just
        // the field the callback sets and keeps the others.
        ktfibu::ReadFibuKonst(window(), r.get());
        change(r.get());
        ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), r.get()));
    }

    // Pages 0 to 4 of a new asset: name, supplier, movable, cost and life.
    static void newAssetPages(qvx::DlgDriver& d, const char* supplier, const char* bought = "01.01.2001")
    {
        // A failed ASSERT in here leaves this helper but not the script that called it, so callers
        // check the page they have reached before they rely on it.
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_EQ(d.text(ids::KtrWin::AnlNummer), "1") << "an empty register proposes number 1";
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlBez1, "Drehbank")) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlLief, supplier)) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        ASSERT_TRUE(d.next()) << d.error();  // movable
        ktutils::test::Picture(d.window(), "anlagewizard-gwg.png", "buchhaltmain");
        // With no depreciation table stored, this step goes from page 3 straight to the cost page
        // 5; page 4 is passed over.
        ASSERT_TRUE(d.next()) << d.error();  // no low-value asset
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlDate, bought)) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlKosten, "10000")) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlDauer, "5")) << d.error();
        // Group 1 is the one stored in SetUp; the asset takes its two accounts from it.
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlGruppe, "1")) << d.error();
        EXPECT_TRUE(d.nextEnabled());
        ktutils::test::Picture(d.window(), "anlagewizard-angaben.png", "buchhaltmain");
        ASSERT_TRUE(d.next()) << d.error();
        // Where this step ends depends on the supplier: with one it is the posting page 7, without
        // one the result page 10.
        ASSERT_TRUE(d.next()) << d.error();  // linear
    }
};

TEST_F(AssetWizardTest, ANewAssetFromASupplierIsSavedWithItsPurchasePosting)
{
    // Counted before the wizard runs, so the checks below compare differences and do not depend on
    // what the base fixture has stored.
    const std::vector<long> before = assetTables();
    qvx::ScriptDialog(kWizard, [](qvx::DlgDriver& d) {
        newAssetPages(d, kSupplier);
        // The posting page: period 1/2001 proposed, voucher and text.
        EXPECT_EQ(d.text(ids::KtrWin::AnlBuchText), "Anlageeinkauf");
        // Period and text are proposed, so the voucher number is the one entry still holding the
        // page back; typing it enables Next.
        EXPECT_FALSE(d.nextEnabled()) << "no voucher number yet";
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlBelegNrEink, "ER-17")) << d.error();
        EXPECT_TRUE(d.nextEnabled());
        ktutils::test::Picture(d.window(), "anlagewizard-buchung.png", "buchhaltmain");
        ASSERT_TRUE(d.next()) << d.error();
        // The result page: the linear plan beside the declining comparison.
        EXPECT_EQ(d.page(), 10);
        ktutils::test::Picture(d.window(), "anlagewizard-ergebnis.png", "buchhaltmain");
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_EQ(AnlageWizard2(window()), 1);
    // Proves that the script was really used. Had the wizard not opened, none of the expectations
    // inside the script would have run, and they could not have failed either.
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    const std::vector<long> after = assetTables();
    EXPECT_EQ(after[0], before[0] + 1);
    EXPECT_EQ(after[1], before[1] + 1);
    EXPECT_GT(after[2], before[2]) << "the plan's rows";
    EXPECT_EQ(after[3], before[3] + 1) << "the purchase posting";
    qvx::RecordPtr asset(dbCreateOpenRecord(window(), nullptr, "*sAnlagen", 3));
    // The key field is set first and dbFind then looks the record up by it. Number 1 is the one
    // the wizard proposed for the empty register.
    qvx::SetLongField(asset.get(), k::AnlNummer, 1);
    ASSERT_TRUE(dbFind(asset.get(), k::AnlNummer));
    EXPECT_EQ(qvx::TextField(asset.get(), k::AnlKonto), kAssetAccount) << "the group's account";
    EXPECT_EQ(qvx::TextField(asset.get(), k::AnlAfAKto), kDepreciationAccount);
    EXPECT_EQ(qvx::TextField(asset.get(), k::AnlKurzBez), "Drehbank");
    // Five years from 01.01.2001 cover 2001, 2002, 2003, 2004 and 2005, so the last year is 2005.
    EXPECT_EQ(qvx::LongField(asset.get(), k::AnlJahrFertig), 2005);
    qvx::RecordPtr hist(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", 3));
    // The purchase is the only movement stored, so the first row in key order is the one to check.
    ASSERT_TRUE(dbGetFirst(hist.get(), k::HistIdDatumVor));
    EXPECT_NE(qvx::LongField(hist.get(), k::sHistBuchNr), 0) << "the history row carries its posting";
    EXPECT_EQ(qvx::TextField(hist.get(), k::sHistKonto), kSupplier);
}

// The input tax of the posting page is worked out from the cost; a cost
// changed after the tax key was chosen changes the tax with it, so the
// purchase never posts the tax of an earlier cost.
TEST_F(AssetWizardTest, ThePurchaseTaxFollowsACostChangedAfterTheTaxKey)
{
    // Gives the posting page a key with a real rate to find; the loop below fails the test if
    // there is none.
    masterdata::test::StoreKey(window(), {ktmain2::kSteuerSachkonten, ledger::test::kKeyInput19, "VSt 19 %"});
    qvx::ScriptDialog(kWizard, [](qvx::DlgDriver& d) {
        newAssetPages(d, kSupplier);
        ASSERT_EQ(d.page(), 7) << d.error();
        int chosen = -1;
        // Tries the entries from the top until one yields a tax amount; select fails past the end
        // and stops the search. The test of chosen comes first on purpose: after a hit no further
        // entry is selected, so the key found stays the current one.
        for (int i = 0; chosen < 0 && d.select(m::itWizVSt, i); ++i) {
            if (d.text(ids::KtrWin::sHistSteuer) != "0,00" && !d.text(ids::KtrWin::sHistSteuer).empty()) chosen = i;
        }
        ASSERT_GE(chosen, 0) << "no input-tax key with a rate";
        const std::string taxOnTenThousand = d.text(ids::KtrWin::sHistSteuer);
        ASSERT_TRUE(d.prev() && d.prev()) << d.error();  // method, then cost
        ASSERT_EQ(d.page(), 5);
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlKosten, "20000")) << d.error();
        ASSERT_TRUE(d.next() && d.next()) << d.error();
        ASSERT_EQ(d.page(), 7);
        // The key must survive the way back to the cost page and forward again, otherwise the two
        // amounts would belong to different rates.
        EXPECT_EQ(d.curIndex(m::itWizVSt), chosen);
        // Turns a German amount into whole cents by dropping the thousands points and the decimal
        // comma: "1.900,00" becomes 190000. Doubling that gives 380000, the same as "3.800,00", so
        // the comparison is exact and needs no floating point.
        auto cents = [](std::string text) {
            std::erase_if(text, [](char c) { return c == '.' || c == ','; });
            return std::stoll(text);
        };
        const std::string taxOnTwentyThousand = d.text(ids::KtrWin::sHistSteuer);
        EXPECT_EQ(cents(taxOnTwentyThousand), 2 * cents(taxOnTenThousand))
            << taxOnTenThousand << " / " << taxOnTwentyThousand;
        ASSERT_TRUE(d.cancel());
    });
    AnlageWizard2(window());
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
}

// The wizard's pages are dialogs of their own, so the list is looked up in the current page's
// dialog. Call it only while the result page is showing.
HWND resultList(const qvx::DlgDriver& d) { return DlgGetItem(DlgMultiGetDlg(d.window(), d.page()), m::itWizErgebnis); }

// The marker and period of each row of the result list ("5 13/2001").
std::vector<std::string> resultRows(const qvx::DlgDriver& d)
{
    std::vector<std::string> rows;
    const HWND list = resultList(d);
    for (int i = 0; i < static_cast<int>(ListViewGetItemCount(list)); ++i) {
        char text[256] = "";
        ListViewGetItemText(list, i, text, sizeof text);
        const std::string e = text;
        // The first character of a row is its marker: 5 stands on a closed year, 4 on the first
        // row of an opened one, and other rows get a dash. The second character is skipped and the
        // next seven are the period, such as "13/2001".
        const std::string marker = e.empty() ? "" : e[0] == '\x05' ? "5" : e[0] == '\x04' ? "4" : "-";
        rows.push_back(marker + " " + e.substr(2, 7));
    }
    return rows;
}

// A double-click on a row of the result list.
bool openRow(qvx::DlgDriver& d, int row)
{
    // The double-click names only the control, not a row, so the row has to be selected
    // beforehand.
    ListViewSetCurSel(resultList(d), row);
    return d.dblClick(m::itWizErgebnis);
}

// An asset bought in March for five years ends in February of its sixth
// year: the result page lists that final year too. With monthly accruals a
// double-click opens a year (its first row marked, the selection on it
// after the refill) and a second one closes it again.
TEST_F(AssetWizardTest, TheResultPageListsEveryYearAndOpensOne)
{
    bookMonthlyAccruals();
    qvx::ScriptDialog(kWizard, [](qvx::DlgDriver& d) {
        newAssetPages(d, "", "15.03.2001");
        // Pages on until the result page or the first refused step, so it cannot run forever; the
        // assertion after it then reports the driver's error.
        while (d.page() != 10 && d.next()) {
        }
        ASSERT_EQ(d.page(), 10) << d.error();
        // Period 13 stands for a whole year. Sixty months from March 2001 end in February 2006,
        // which makes six year rows and not five.
        const std::vector<std::string> years{"5 13/2001", "5 13/2002", "5 13/2003",
                                             "5 13/2004", "5 13/2005", "5 13/2006"};
        EXPECT_EQ(resultRows(d), years);
        ASSERT_TRUE(openRow(d, 1)) << d.error();
        std::vector<std::string> opened{"5 13/2001", "4 01/2002"};
        for (const char* month : {"02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13"})
            opened.push_back(std::string("- ") + month + "/2002");
        // Opening 2002 replaces its single row with thirteen, periods 01 to 13. The copy starts at
        // the third year because 2001 is already at the front and 2002 has just been written out:
        // 1 + 13 + 4 = 18 rows.
        opened.insert(opened.end(), years.begin() + 2, years.end());
        EXPECT_EQ(resultRows(d), opened);
        EXPECT_EQ(ListViewGetCurSel(resultList(d)), 1) << "the first row of the opened year";
        // Row 1 is now the marked row 01/2002, and a double-click on it closes the year again.
        ASSERT_TRUE(openRow(d, 1)) << d.error();
        EXPECT_EQ(resultRows(d), years);
        EXPECT_EQ(ListViewGetCurSel(resultList(d)), 1) << "the row of the year closed";
        // The year of acquisition starts in March: that row carries the mark.
        ASSERT_TRUE(openRow(d, 0)) << d.error();
        const std::vector<std::string> first = resultRows(d);
        // Guards the fixed positions below. March to December fill rows 0 to 9, the year row
        // 13/2001 is row 10, and the closed year 2002 follows as row 11.
        ASSERT_GE(first.size(), 12u);
        EXPECT_EQ(first[0], "4 03/2001");
        EXPECT_EQ(first[10], "- 13/2001");
        EXPECT_EQ(first[11], "5 13/2002");
        EXPECT_EQ(ListViewGetCurSel(resultList(d)), 0);
        ASSERT_TRUE(d.cancel());
    });
    AnlageWizard2(window());
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
}

// Fiscal years from July: an asset bought in February belongs to the fiscal
// year begun the July before, and a double-click on that year's row opens
// that year's months.
TEST_F(AssetWizardTest, AYearOpensByItsFiscalYearWhenTheYearStartsInJuly)
{
    // Both settings must be stored before the wizard opens, since it derives the periods of its
    // plan from them.
    startFiscalYearsInJuly();
    bookMonthlyAccruals();
    qvx::ScriptDialog(kWizard, [](qvx::DlgDriver& d) {
        newAssetPages(d, "", "15.02.2003");
        while (d.page() != 10 && d.next()) {
        }
        ASSERT_EQ(d.page(), 10) << d.error();
        const std::vector<std::string> years = resultRows(d);
        ASSERT_FALSE(years.empty());
        EXPECT_EQ(years[0], "5 13/2002");
        ASSERT_TRUE(openRow(d, 0)) << d.error();
        const std::vector<std::string> opened = resultRows(d);
        // Counting from July as period 1, February is period 8. Periods 08 to 12 take rows 0 to 4
        // and the year row is row 5, hence at least six rows.
        ASSERT_GE(opened.size(), 6u);
        EXPECT_EQ(opened[0], "4 08/2002") << "February is period 8 of the year begun in July 2002";
        EXPECT_EQ(opened[5], "- 13/2002");
        ASSERT_TRUE(d.cancel());
    });
    AnlageWizard2(window());
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
}

// Checks that a date too early for a new purchase blocks the page while a second wrong date brings
// no second message, and that a valid date releases it.
TEST_F(AssetWizardTest, AnAcquisitionBeforeTheOpenPeriodsIsToldOnceAndCannotGoOn)
{
    qvx::ScriptDialog(kWizard, [](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlBez1, "Drehbank")) << d.error();
        for (int page = 0; page < 3; ++page) ASSERT_TRUE(d.next()) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlKosten, "10000")) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlDauer, "5")) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlGruppe, "1")) << d.error();
        // Entered last, after cost, life and group, so that the date alone decides whether Next is
        // enabled.
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlDate, "01.12.2000")) << d.error();
        EXPECT_FALSE(d.nextEnabled());
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlDate, "02.12.2000")) << d.error();
        EXPECT_FALSE(d.nextEnabled());
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlDate, "01.02.2001")) << d.error();
        EXPECT_TRUE(d.nextEnabled());
        d.cancel();
    });
    // The cancelled wizard returns 0, where a saved asset gives 1.
    EXPECT_EQ(AnlageWizard2(window()), 0);
    const std::vector<std::string> shown = qvx::fixture::ShownTexts();
    ASSERT_EQ(shown.size(), 1u) << "once until corrected";
    EXPECT_NE(shown[0].find("nach der letzten abgeschlossenen Periode"), std::string::npos) << shown[0];
    EXPECT_EQ(CountRows(window(), "*sAnlagen"), 0);
}

// Calls the saving functions without the dialog, because a supplier that does not exist is needed
// at the moment of saving.
TEST_F(AssetWizardTest, ARefusedPurchasePostingLeavesEveryAssetTableUnchanged)
{
    const std::vector<long> before = assetTables();
    qvx::RecordPtr asset(CreateRecord(window(), nullptr, "*sAnlagen"));
    AssetData data;
    // The local record hides the fixture's function of the same name, so the call needs this->.
    // The sample's fields are copied into the new record and then adjusted.
    CopyRecordFields(asset.get(), this->asset(data).get());
    qvx::SetLongField(asset.get(), k::AnlGruppe, 1);
    SetFieldValue(asset.get(), k::AnlLief, "K999999");  // no such supplier
    qvx::SetLongField(asset.get(), k::AnlBuchPerEink, static_cast<LONG>(Period(1)));
    SetFieldValue(asset.get(), k::AnlBuchText, "Anlageeinkauf");
    SetFieldValue(asset.get(), k::AnlBelegNrEink, "ER-1");
    // The start period returned here is the input for the plan, so the asset must be completed
    // before AuswertungWiz runs.
    const PERIODE start = CompleteWizardAsset(window(), asset.get(), false, Day(1, 1, 2001));
    AuswertungMap plan;
    ASSERT_TRUE(AuswertungWiz(window(), asset.get(), start, &plan));
    // An empty plan would make the unchanged row counts below prove nothing about the plan table.
    ASSERT_FALSE(plan.empty());
    NewAsset save;
    // The request holds pointers to the record and the plan, not copies. Both must outlive it, and
    // a later change to the record is seen by the next save.
    save.asset = asset.get();
    save.plan = &plan;
    EXPECT_FALSE(SaveNewAsset(window(), save));
    EXPECT_EQ(assetTables(), before);
    EXPECT_FALSE(qvx::fixture::ShownTexts().empty()) << "the posting engine said why";
    // Without a supplier nothing is posted and the asset is saved.
    SetFieldValue(asset.get(), k::AnlLief, "");
    // The same request succeeds once the supplier is cleared, which shows that the posting alone
    // caused the refusal.
    EXPECT_TRUE(SaveNewAsset(window(), save));
    EXPECT_EQ(CountRows(window(), "*sAnlagen"), before[0] + 1);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), before[3]);
}

TEST_F(AssetWizardTest, PastDepreciationOfATakeoverMustAddUpToCostLessResidualValue)
{
    // Bought 1998 (before the company's first year 2001): 10000, residual
    // value 4000 at the takeover.
    qvx::ScriptDialog(kWizard, [](qvx::DlgDriver& d) {
        // Switches the wizard to a takeover. That path accepts a date before the company's first
        // year, skips the posting page 7 and asks for earlier movements on page 8 and past
        // depreciation on page 9.
        EXPECT_TRUE(d.click(m::itWizAlt)) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_FALSE(d.enabled(ids::KtrWin::AnlLief)) << "a takeover posts no purchase";
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlBez1, "Presse")) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlDate, "01.01.1998")) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlKosten, "10000")) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlEffKosten, "4000")) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlDauer, "10")) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlGruppe, "1")) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        ASSERT_TRUE(d.next()) << d.error();  // linear
        EXPECT_EQ(d.page(), 8) << "the earlier movements";
        EXPECT_EQ(d.rows(m::itWizHistorie), 2);
        // A row can be added between acquisition and takeover and deleted.
        EXPECT_TRUE(d.click(m::itWizNeueZeile)) << d.error();
        ASSERT_EQ(d.rows(m::itWizHistorie), 3);
        EXPECT_TRUE(d.selectRow(m::itWizHistorie, 1)) << d.error();
        EXPECT_TRUE(d.click(m::itWizZeileLoeschen)) << d.error();
        // Back to the acquisition and takeover rows, which are the two history rows expected in
        // the database at the end.
        EXPECT_EQ(d.rows(m::itWizHistorie), 2);
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_EQ(d.page(), 9);
        ASSERT_EQ(d.rows(m::itWizAfA), 3) << "1998 to 2000";
        EXPECT_TRUE(d.enterCell(m::itWizAfA, 0, m::tAuswAfAGes, "2000")) << d.error();
        EXPECT_TRUE(d.enterCell(m::itWizAfA, 1, m::tAuswAfAGes, "2000")) << d.error();
        EXPECT_TRUE(d.enterCell(m::itWizAfA, 2, m::tAuswAfAGes, "1000")) << d.error();
        // The result is ignored because a refusal is expected here: 2000 + 2000 + 1000 = 5000,
        // while 10000 - 4000 asks for 6000. The page number shows that the wizard stayed.
        d.next();
        EXPECT_EQ(d.page(), 9) << "5000 is not 10000 - 4000";
        EXPECT_TRUE(d.enterCell(m::itWizAfA, 2, m::tAuswAfAGes, "2000")) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_EQ(d.page(), 10);
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_EQ(AnlageWizard2(window()), 1);
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    const std::vector<std::string> shown = qvx::fixture::ShownTexts();
    // The one message comes from the refused step; the corrected sum of 6000 passes silently.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Summe der AfA-Werte"), std::string::npos) << shown[0];
    EXPECT_EQ(CountRows(window(), "*sAnlHist"), 2) << "acquisition and takeover";
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
    // The year before the takeover closes on the residual value.
    qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*sAusw", 3));
    qvx::SetLongField(row.get(), k::tAnlID, 1);
    // Plan rows are found by asset and period; YearRow gives the period value of the whole year
    // 2000. That row must show 6000 written off in total and 4000 left.
    qvx::SetLongField(row.get(), k::sAuswPer, static_cast<LONG>(ktfibu3::YearRow(2000)));
    ASSERT_TRUE(dbFind(row.get(), k::AuswIdPer));
    EXPECT_EQ(qvx::MoneyField(row.get(), k::sAuswRest), Currency(4000));
    EXPECT_EQ(qvx::MoneyField(row.get(), k::sAuswKAfA), Currency(6000));
}

// Fiscal years from July, the first open one begun in July 2001: an asset
// bought in February 2001 and taken over belongs to the fiscal year 2000,
// whose depreciation the takeover asks for and stores.
TEST_F(AssetWizardTest, PastDepreciationIsAskedByFiscalYearWhenTheYearStartsInJuly)
{
    startFiscalYearsInJuly();
    qvx::ScriptDialog(kWizard, [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.click(m::itWizAlt)) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlBez1, "Presse")) << d.error();
        for (int page = 1; page < 4; ++page) ASSERT_TRUE(d.next()) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlDate, "15.02.2001")) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlKosten, "10000")) << d.error();
        // Cost less residual value is 10000 - 8000 = 2000, and with a single past year that whole
        // amount belongs in its one row.
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlEffKosten, "8000")) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlDauer, "10")) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlGruppe, "1")) << d.error();
        while (d.page() != 9 && d.next()) {
        }
        ASSERT_EQ(d.page(), 9) << d.error();
        // February 2001 lies in the fiscal year from July 2000 to June 2001. Counting by calendar
        // year would label the row 2001 instead.
        ASSERT_EQ(d.rows(m::itWizAfA), 1) << "the fiscal year 2000";
        EXPECT_EQ(d.cellText(m::itWizAfA, 0, m::tAuswJahr), "2000");
        EXPECT_TRUE(d.enterCell(m::itWizAfA, 0, m::tAuswAfAGes, "2000")) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_EQ(AnlageWizard2(window()), 1);
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*sAusw", 3));
    qvx::SetLongField(row.get(), k::tAnlID, 1);
    qvx::SetLongField(row.get(), k::sAuswPer, static_cast<LONG>(ktfibu3::YearRow(2000)));
    ASSERT_TRUE(dbFind(row.get(), k::AuswIdPer)) << "the year of the acquisition";
    EXPECT_EQ(qvx::MoneyField(row.get(), k::sAuswRest), Currency(8000));
}

// The kinds of assets of the company's country, as a tree: a heading
// cannot be chosen, a kind gives the useful life and the asset group of
// the next page; another country's kinds are not offered.
TEST_F(AssetWizardTest, AKindOfAssetFromTheDepreciationTableGivesLifeAndGroup)
{
    const LONG country = KtGetLand(window());
    // Stores one table entry; the rate follows from the life, so 10 years show as 10,00 % and 3
    // years as 33,33 %. The chapter numbers place the entry in the tree: {1, 5, 5} hangs below {1,
    // 5}, which hangs below {1}. Headings are stored with life and group 0.
    const auto entry = [&](LONG land, std::initializer_list<WORD> fromChapter, const char* name, LONG life,
                           LONG group) {
        ASSERT_TRUE(
            StoreStatutoryEntry(window(), land, StatutoryCode(fromChapter), name, life, StatutoryRate(life), group));
    };
    entry(country, {}, "AfA-Tabellen", 0, 0);
    entry(country, {1}, "Allgemeine Anlagegüter", 0, 0);
    entry(country, {1, 5}, "Werkstatt", 0, 0);
    entry(country, {1, 5, 5}, "Drehbänke", 10, 1);
    // Group 2 has no description stored, so this label ends after the rate, while the lathe's
    // label adds the name of group 1 in brackets.
    entry(country, {1, 10}, "Laptops", 3, 2);
    entry(country, {2}, "Eigene Anlagen", 0, 0);
    // Uses the same chapter as "Werkstatt" but another country, so a tree that ignored the country
    // would show it.
    entry(country + 1, {1, 5}, "Fremdes Land", 7, 1);
    qvx::ScriptDialog(kWizard, [](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlBez1, "Drehbank")) << d.error();
        for (int page = 1; page < 4; ++page) ASSERT_TRUE(d.next()) << d.error();
        ASSERT_EQ(d.page(), 4) << "the depreciation table";
        const HWND tree = DlgGetItem(DlgMultiGetDlg(d.window(), 4), m::itWizAfABaum);
        std::vector<std::string> shown;
        // Walks the tree from top to bottom and notes each entry with its parent, a dash for the
        // top level, so that one comparison covers order, nesting and labels.
        for (HTREEITEM i = TreeViewGetFirstItem(tree); i; i = TreeViewGetNextItem(tree, i)) {
            char text[120] = "", parent[120] = "-";
            TreeViewGetItemText(tree, i, text, sizeof text);
            if (HTREEITEM up = TreeViewGetParentItem(tree, i)) TreeViewGetItemText(tree, up, parent, sizeof parent);
            shown.push_back(std::string(parent) + " > " + text);
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"- > AfA-Tabellen", "- > Allgemeine Anlagegüter",
                                                   "Allgemeine Anlagegüter > Werkstatt",
                                                   "Werkstatt > Drehbänke: 10 Jahre/10,00 % (Maschinen)",
                                                   "Allgemeine Anlagegüter > Laptops: 3 Jahre/33,33 %",
                                                   "- > Eigene Anlagen"}));
        EXPECT_FALSE(d.nextEnabled()) << "nothing chosen";
        TreeViewSetCurSel(tree, TreeViewFindItem(tree, "Werkstatt"));
        EXPECT_FALSE(d.nextEnabled()) << "a heading";
        // The search takes the whole label as displayed, including life, rate and group name.
        TreeViewSetCurSel(tree, TreeViewFindItem(tree, "Drehbänke: 10 Jahre/10,00 % (Maschinen)"));
        EXPECT_TRUE(d.nextEnabled());
        ktutils::test::Picture(d.window(), "anlagewizard-afatabelle.png", "buchhaltmain");
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_EQ(d.text(ids::KtrWin::AnlDauer), "10");
        EXPECT_EQ(d.text(ids::KtrWin::AnlGruppe), "1");
        EXPECT_EQ(d.text(m::itWizGruppeName), "Maschinen");
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlDate, "01.01.2001")) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlKosten, "10000")) << d.error();
        // A life below two years goes back to the table's with the message.
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlDauer, "1")) << d.error();
        // The refused value is replaced by the 10 years of the chosen kind, not left in the field,
        // so the asset is later saved with 10.
        EXPECT_EQ(d.text(ids::KtrWin::AnlDauer), "10");
        ASSERT_TRUE(d.next()) << d.error();
        ASSERT_TRUE(d.next()) << d.error();  // linear
        EXPECT_EQ(d.page(), 10);
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_EQ(AnlageWizard2(window()), 1);
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    const std::vector<std::string> shown = qvx::fixture::ShownTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("mindestens 2 Jahre"), std::string::npos) << shown[0];
    qvx::RecordPtr asset(dbCreateOpenRecord(window(), nullptr, "*sAnlagen", 3));
    qvx::SetLongField(asset.get(), k::AnlNummer, 1);
    ASSERT_TRUE(dbFind(asset.get(), k::AnlNummer));
    EXPECT_EQ(qvx::LongField(asset.get(), k::AnlDauer), 10);
    EXPECT_EQ(qvx::LongField(asset.get(), k::AnlGruppe), 1);
}

// Ticking GwG puts the asset into the group described "GwG" and locks the
// group and the life; unticking frees both.
TEST_F(AssetWizardTest, ALowValueAssetGoesToTheGwGGroup)
{
    qvx::RecordPtr g(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", 1));
    qvx::SetLongField(g.get(), k::SchlbezTyp, 19);
    // Number 7 differs from the fixture's group 1, so a 7 in the group field shows that the wizard
    // found this group by its description.
    qvx::SetLongField(g.get(), k::SchlbezNr, 7);
    SetFieldValue(g.get(), k::SchlbezBez, "GWG");
    ASSERT_TRUE(dbStore(g.get(), k::SchlbezTypNr));
    // The amount set here comes back as the proposed cost "250,00" on the cost page.
    changeLedgerConstants([](tagWUXRECORD* r) { qvx::SetMoneyField(r, ids::KtFibu::FKAnbuAb, Currency(250)); });
    qvx::ScriptDialog(kWizard, [](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_TRUE(d.enter(ids::KtrWin::AnlBez1, "Bohrmaschine")) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        ASSERT_TRUE(d.next()) << d.error();  // movable
        ASSERT_TRUE(d.click(ids::KtrWin::AnlGering)) << d.error();
        ASSERT_TRUE(d.next()) << d.error();  // the table page is passed over for a GwG
        EXPECT_EQ(d.text(ids::KtrWin::AnlGruppe), "7");
        EXPECT_EQ(d.text(m::itWizGruppeName), "GWG");
        EXPECT_FALSE(d.enabled(ids::KtrWin::AnlGruppe));
        // A low-value asset gets a life of one year from the wizard itself, although a typed life
        // below two years is refused for an ordinary kind of asset.
        EXPECT_EQ(d.text(ids::KtrWin::AnlDauer), "1");
        EXPECT_FALSE(d.enabled(ids::KtrWin::AnlDauer));
        EXPECT_EQ(d.text(ids::KtrWin::AnlKosten), "250,00") << "the recording threshold proposed as cost";
        ASSERT_TRUE(d.prev()) << d.error();
        ASSERT_TRUE(d.click(ids::KtrWin::AnlGering)) << d.error();
        ASSERT_TRUE(d.cancel());
    });
    AnlageWizard2(window());
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
}

}  // namespace
}  // namespace buchhaltmain::test
