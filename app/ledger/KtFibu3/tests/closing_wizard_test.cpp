// The closing wizard driven as a user drives it, on the closing fixture
// (2000 closed for good, 2001 closed through period 3): what it offers, the
// summary, a new fiscal year and a period closing through OK.
#include "KtFibu3/closing_wizard.h"
#include "KtFibu/tests/closing_support.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu3/asset_closing_dialogs.h"
#include "KtUtils/currencies.h"
#include "dlg/dlg_driver.h"
#include "ids/KtFibu3.h"
#include "testing/qt_app.h"

namespace ledger::test {
namespace {

namespace w = ids::KtFibu3;

// The currency list of a German company: the national currency first, the
// euro second, the ledger and both years in euro.
class ClosingWizardTest : public ClosingTest {
protected:
    void SetUp() override
    {
        ClosingTest::SetUp();
        ASSERT_TRUE(KtInitWaehrungsTabelle(window(), 49));
        ASSERT_TRUE(KtInitWaehrung(window()));
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &constants, TRUE));
        qvx::SetLongField(constants, ids::KtrWin::FKonstFibuWaehrung, 1);
        ASSERT_TRUE(KtUpdate(window()));
        ASSERT_TRUE(dbCommandSQL(window(), "UPDATE bFibuHd SET FKopfBuchWaehrung = 1"));
    }

    LONG header(LONG year, WORD field)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 3));
        qvx::SetLongField(r.get(), ids::KtrWin::FKopfBuchJahr, year);
        return dbFind(r.get(), ids::KtrWin::FKopfBuchJahr) ? qvx::LongField(r.get(), field) : -1;
    }
};

TEST_F(ClosingWizardTest, OffersWhatTheYearsAllowAndCreatesTheNextYear)
{
    qvx::ScriptDialog("AbschlWizStart", [&](qvx::DlgDriver& d) {
        Picture(d.window(), "abschlusswizard_start.png");
        EXPECT_EQ(d.page(), 0);
        EXPECT_FALSE(d.nextEnabled());
        EXPECT_TRUE(d.enabled(w::itWizNeuesJahr));
        EXPECT_TRUE(d.enabled(w::itWizPerioden));
        EXPECT_FALSE(d.enabled(w::itWizAfA)) << "no fixed assets";
        ASSERT_TRUE(d.click(w::itWizNeuesJahr));
        EXPECT_TRUE(d.nextEnabled());
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 1);
        Picture(d.window(), "abschlusswizard_neues_jahr.png");
        EXPECT_EQ(d.text(w::tDlgBuchJahr), "2002");
        EXPECT_FALSE(d.enabled(w::tDlgBuchJahr)) << "the year after the last one";
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 15);
        const std::string summary = d.text(w::itWizZusammenfassung);
        EXPECT_NE(summary.find("1. Neues Buchungsjahr anlegen"), std::string::npos) << summary;
        EXPECT_NE(summary.find("2. Buchungsjahr   \t   : 2002"), std::string::npos) << summary;
        EXPECT_NE(summary.find("3. Buchungswährung : €"), std::string::npos) << summary;
        EXPECT_NE(summary.find("4. Versteuerungart : Sollversteuerung"), std::string::npos) << summary;
        Picture(d.window(), "abschlusswizard_zusammenfassung.png");
        // Back from the summary returns to the action's page.
        ASSERT_TRUE(d.prev());
        EXPECT_EQ(d.page(), 1);
        ASSERT_TRUE(d.next());
        qvx::DlgDriver::answer(IDNO);  // not "weiterarbeiten"
        ASSERT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(StartAbschlWiz(window()), 1) << testing::PrintToString(Messages());
    EXPECT_EQ(header(2002, ids::KtrWin::FKopfBuchJahr), 2002);
    EXPECT_EQ(header(2002, ids::KtrWin::FKopfAbgMonat), 0);
}

// A period closing through the wizard, then "weiterarbeiten": the start
// page comes back with the next periods offered.
TEST_F(ClosingWizardTest, ClosesPeriodsAndStartsOver)
{
    qvx::ScriptDialog("AbschlWizStart", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.click(w::itWizPerioden));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 4);
        EXPECT_EQ(d.text(w::tDlgBuchJahr), "2001");
        EXPECT_EQ(d.text(w::tDlgMonatVon), "4");
        ASSERT_TRUE(d.enter(w::tDlgMonatBis, "6"));
        ASSERT_TRUE(d.next());
        EXPECT_NE(d.text(w::itWizZusammenfassung).find("4. bis Periode    \t   : 6"), std::string::npos)
            << d.text(w::itWizZusammenfassung);
        qvx::DlgDriver::answer(IDYES);  // weiterarbeiten
        ASSERT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.page(), 0);
        ASSERT_TRUE(d.click(w::itWizPerioden));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.text(w::tDlgMonatVon), "7");
        ASSERT_TRUE(d.cancel());
    });
    StartAbschlWiz(window());
    EXPECT_EQ(header(2001, ids::KtrWin::FKopfAbgMonat), 6) << testing::PrintToString(Messages());
}

// The asset closing dialog: a year closed for depreciation offers only its
// reset, and nothing runs without the accrual account.
TEST_F(ClosingWizardTest, AssetClosingDialogWantsTheAccrualAccount)
{
    constexpr char kNoAccount[] =
        "Sie haben kein Abgrenzungskonto angegeben.\nEs können daher keine AfA-Buchungen generiert werden.";
    ASSERT_TRUE(dbCommandSQL(window(), "UPDATE bFibuHd SET FKopfAfAGebucht = 1 WHERE FKopfBuchJahr = 2000"));
    qvx::ScriptDialog("AnlBuchung", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "AfA-Abschluss Buchungsjahr 2001");
        EXPECT_FALSE(d.enabled(w::itAnlBuchungReset));
        EXPECT_FALSE(d.enabled(w::tAb13)) << "periods 4 to 12 are open";
        EXPECT_FALSE(d.enabled(IDOK)) << "no fixed assets";
        ASSERT_TRUE(d.type(w::tAbJahr, "2000"));
        ASSERT_TRUE(d.focus(IDCANCEL));
        EXPECT_TRUE(d.enabled(w::itAnlBuchungReset)) << "2000 is closed";
        EXPECT_FALSE(d.enabled(IDOK));
        qvx::HeadlessMessages().reset();
        ASSERT_TRUE(d.click(w::itAnlBuchungReset));
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(Messages(), std::vector<std::string>{kNoAccount});
        ASSERT_TRUE(d.cancel());
    });
    EXPECT_EQ(AnlagenBuchen(window()), 0);
}

// 2001 has its journal printed beyond its closed periods: the reset offers
// the journal (periods 1 to 5) and resets its print marks through OK.
TEST_F(ClosingWizardTest, ResetsTheJournalPrintsOfTheYear)
{
    qvx::ScriptDialog("AbschlWizStart", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.click(w::itWizZuruecksetzen));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 2);
        EXPECT_TRUE(d.enabled(w::itWizResetJournal));
        EXPECT_FALSE(d.enabled(w::itWizResetPerioden)) << "no closed period lies beyond the journal";
        EXPECT_FALSE(d.enabled(w::itWizResetKontenblaetter)) << "no sheets printed";
        ASSERT_TRUE(d.click(w::itWizResetJournal));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 12);
        EXPECT_EQ(d.text(w::tDlgBuchJahr), "2001");
        EXPECT_EQ(d.text(w::tDlgMonatVon), "1");
        EXPECT_EQ(d.text(w::tDlgMonatBis), "5");
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 15);
        qvx::DlgDriver::answer(IDNO);
        ASSERT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(StartAbschlWiz(window()), 1) << testing::PrintToString(Messages());
    EXPECT_EQ(header(kYear, ids::KtrWin::FKopfJournalGedrBis), 0);
    EXPECT_EQ(header(kYear, ids::KtrWin::FKopfAbgMonat), kClosedThrough) << "the closed periods stay";
}

// While the asset accruals of the year are posted, the resets are refused
// on the start page.
TEST_F(ClosingWizardTest, ResetWaitsForTheAssetAccruals)
{
    ASSERT_TRUE(dbCommandSQL(window(), "UPDATE bFibuHd SET FKopfAbgrGebucht = 1"));
    qvx::ScriptDialog("AbschlWizStart", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.click(w::itWizZuruecksetzen));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 0);
        ASSERT_TRUE(d.cancel());
    });
    StartAbschlWiz(window());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("Es sind noch Anlagen-OP-Abgrenzungen des Jahres", 0), 0u) << Messages()[0];
    EXPECT_EQ(header(kYear, ids::KtrWin::FKopfJournalGedrBis), kJournalPrintedThrough);
}

// Deleting the last year as a whole keeps its header with the deletion
// mark; the wizard goes on and "Neues Buchungsjahr" revives that header.
TEST_F(ClosingWizardTest, DeletesTheLastYearAndCreatesItAgain)
{
    storeYear(kYear + 1);
    qvx::ScriptDialog("AbschlWizStart", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.click(w::itWizJahrLoeschen));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 3);
        EXPECT_EQ(d.text(w::tDlgBuchJahr), "2002");
        ASSERT_TRUE(d.setCheck(w::DelBuchJahr, 1)) << d.error();
        ASSERT_TRUE(d.setCheck(w::DelSV, 0)) << d.error();
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 15);
        // Each box that is on (budget and movements by default), by its
        // caption on the page.
        EXPECT_EQ(d.text(w::itWizZusammenfassung),
                  "1. Buchungsjahr 2002 löschen\r\n\r\n2. Budgetwerte löschen\r\n\r\n3. Bewegungsdaten "
                  "löschen\r\n\r\n4. Gesamtes Buchungsjahr löschen\r\n\r\n");
        qvx::DlgDriver::answer(IDYES);  // weiterarbeiten
        ASSERT_TRUE(d.ok());
        EXPECT_FALSE(d.ended()) << testing::PrintToString(Messages());
        EXPECT_NE(header(kYear + 1, ids::KtrWin::FKopfIsDeleted), 0) << "deleted, header kept";
        ASSERT_TRUE(d.click(w::itWizNeuesJahr));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.text(w::tDlgBuchJahr), "2002");
        ASSERT_TRUE(d.next());
        qvx::DlgDriver::answer(IDNO);
        ASSERT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(StartAbschlWiz(window()), 1) << testing::PrintToString(Messages());
    EXPECT_EQ(header(kYear + 1, ids::KtrWin::FKopfBuchJahr), kYear + 1);
    EXPECT_EQ(header(kYear + 1, ids::KtrWin::FKopfIsDeleted), 0) << "revived";
}

}  // namespace
}  // namespace ledger::test
