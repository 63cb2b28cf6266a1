// The consistency-check wizard driven as a user drives it on the closing
// fixture: the protocol of a check, the protocol choice, the balance pages
// and the parameter page with its chart templates.
#include <string>

#include "KtFibu/tests/closing_support.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu3/consistency_wizard.h"
#include "KtUtils/context.h"
#include "dlg/dlg_driver.h"
#include "host/host_dialogs.h"
#include "ids/KtFibu3.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"

namespace ledger::test {
namespace {

namespace w = ids::KtFibu3;

enum { kStartPage, kChoicePage, kMasterPage, kPostingsPage, kBalancesPage, kParametersPage, kYearPage, kItemsPage };

class ConsistencyWizardTest : public ClosingTest {
protected:
    void SetUp() override
    {
        ClosingTest::SetUp();
        qvx::HeadlessHostDialogs().reset();
    }

    // Chart templates of Germany: A (the default one, cash basis), B (not
    // for cash basis) and C (cash basis).
    void registerCharts()
    {
        const char* key = "Kontenrahmen\\49";
        auto text = [&](const char* name, const char* value) {
            ASSERT_TRUE(RegistrySetValue(window(), key, name, value, QVT_TEXT, 1));
        };
        auto number = [&](const char* name, LONG value) {
            ASSERT_TRUE(RegistrySetValue(window(), key, name, &value, QVT_LONG, 1));
        };
        text("Kontenrahmen", "ABC");
        text("Name A", "SKR03 für Personengesellschaften und Einzelunternehmen");
        text("Name B", "SKR04");
        text("Name C", "Kontenrahmen für Freiberufler");
        number("IstVersteuerung A", 1);
        number("IstVersteuerung B", 0);
        number("IstVersteuerung C", 1);
    }

    void setCompanyChart(const char* chart, LONG cashBasis)
    {
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &constants, TRUE));
        SetFieldValue(constants, ids::KtrWin::FKonstKontenrahmen, chart);
        qvx::SetLongField(constants, ids::KtrWin::FKonstIstVersteuerung, cashBasis);
        ASSERT_TRUE(KtUpdate(window()));
    }

    static std::vector<std::string> lines(const std::string& text)
    {
        std::vector<std::string> out;
        std::size_t from = 0;
        while (from < text.size()) {
            const std::size_t end = text.find('\n', from);
            out.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
            if (end == std::string::npos) break;
            from = end + 1;
        }
        return out;
    }
};

// A check with protocol: the protocol starts with the company file and ends
// with the outcome; the wizard returns to its choice. Without protocol the
// same check shows no viewer.
TEST_F(ConsistencyWizardTest, MasterDataCheckWritesItsProtocol)
{
    qvx::ScriptDialog("CheckWizStart", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.page(), kStartPage);
        EXPECT_FALSE(d.prevEnabled());
        EXPECT_FALSE(d.okEnabled());
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kChoicePage);
        Picture(d.window(), "konsistenz_auswahl.png");
        EXPECT_EQ(d.checked(w::itCheckStammdaten), 1);
        EXPECT_EQ(d.checked(w::itCheckProtokoll), 1);
        EXPECT_FALSE(d.okEnabled());
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kMasterPage);
        EXPECT_FALSE(d.nextEnabled());
        ASSERT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.page(), kChoicePage);
        // The posting check, this time without protocol.
        ASSERT_TRUE(d.click(w::itCheckBuchungen));
        ASSERT_TRUE(d.click(w::itCheckProtokoll));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kPostingsPage);
        ASSERT_TRUE(d.ok());
        EXPECT_EQ(d.page(), kChoicePage);
        ASSERT_TRUE(d.cancel());
    });
    KonsistenzPruefung(window());
    const auto views = qvx::HeadlessHostDialogs().views();
    ASSERT_EQ(views.size(), 1u) << "the check without protocol shows none";
    EXPECT_EQ(views[0].title, "Resultate");
    const std::vector<std::string> protocol = lines(views[0].text);
    ASSERT_GE(protocol.size(), 4u) << views[0].text;
    EXPECT_EQ(protocol[0].rfind("Mandantendatei: ", 0), 0u) << views[0].text;
    EXPECT_EQ(protocol[1].rfind("Beginn der Prüfung: ", 0), 0u) << views[0].text;
    EXPECT_EQ(protocol[2], "Stammdatenprüfung:");
    // The fixture's collective accounts are not locked and its accounts
    // lack evaluation codes: a check that found something does not end
    // successfully.
    EXPECT_EQ(protocol.back().rfind("Prüfung mit Befunden beendet (", 0), 0u) << views[0].text;
    EXPECT_EQ(views[0].text.find("Prüfung erfolgreich beendet"), std::string::npos) << views[0].text;
}

// The balance function clears and disables the protocol choice; its year
// page accepts only the open years and starts at the first one.
TEST_F(ConsistencyWizardTest, BalanceFunctionPagesAndYearRange)
{
    qvx::ScriptDialog("CheckWizStart", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.click(w::itCheckSalden));
        EXPECT_EQ(d.checked(w::itCheckProtokoll), 0);
        EXPECT_FALSE(d.enabled(w::itCheckProtokoll));
        ASSERT_TRUE(d.click(w::itCheckStammdaten));
        EXPECT_EQ(d.checked(w::itCheckProtokoll), 1);
        EXPECT_TRUE(d.enabled(w::itCheckProtokoll));
        ASSERT_TRUE(d.click(w::itCheckSalden));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kBalancesPage);
        EXPECT_EQ(d.checked(w::itCheckSaldenaufbau), 1);
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kYearPage);
        EXPECT_TRUE(d.okEnabled());
        EXPECT_EQ(d.text(w::tDlgBuchJahr), std::to_string(kYear));
        d.enter(w::tDlgBuchJahr, std::to_string(kYear + 1));
        EXPECT_EQ(d.text(w::tDlgBuchJahr), std::to_string(kYear)) << "beyond the last open year";
        ASSERT_TRUE(d.prev());
        EXPECT_EQ(d.page(), kBalancesPage);
        ASSERT_TRUE(d.click(w::itCheckOpAbgleich));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kItemsPage);
        qvx::DlgDriver::answer(IDNO);  // no comparison
        ASSERT_TRUE(d.ok());
        EXPECT_EQ(d.page(), kChoicePage);
        ASSERT_TRUE(d.cancel());
    });
    KonsistenzPruefung(window());
    EXPECT_TRUE(qvx::HeadlessHostDialogs().views().empty());
}

// A company whose chart has no template gets the country's default one and
// the notice; OK on the parameter page wants a parameter; a cash-basis
// company sees only the charts made for it.
TEST_F(ConsistencyWizardTest, ParameterPageOffersTheTemplates)
{
    ASSERT_NO_FATAL_FAILURE(registerCharts());
    ASSERT_NO_FATAL_FAILURE(setCompanyChart("Eigener Rahmen", 1));
    bool noticed = false;
    qvx::ScriptDialog("WarnNoSuppTemplate", [&](qvx::DlgDriver& d) {
        noticed = true;
        Picture(d.window(), "konsistenz_kontenrahmen_hinweis.png");
        EXPECT_TRUE(d.visible(w::itWarnSkr03));
        EXPECT_FALSE(d.visible(w::itWarnKmu));
        ASSERT_TRUE(d.ok());
    });
    qvx::ScriptDialog("CheckWizStart", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.click(w::itCheckParameter));
        EXPECT_TRUE(noticed);
        EXPECT_EQ(d.checked(w::itCheckProtokoll), 0);
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kParametersPage);
        Picture(d.window(), "konsistenz_parameter.png");
        EXPECT_EQ(d.entries(w::itCheckKontenrahmen),
                  (std::vector<std::string>{"SKR03 für Personengesellschaften und Einzelunternehmen",
                                            "Kontenrahmen für Freiberufler"}));
        EXPECT_EQ(d.curIndex(w::itCheckKontenrahmen), 0);
        EXPECT_FALSE(d.okEnabled()) << "no parameter chosen";
        ASSERT_TRUE(d.click(w::itCheckGevo));
        EXPECT_TRUE(d.okEnabled());
        ASSERT_TRUE(d.click(w::itCheckGevo));
        EXPECT_FALSE(d.okEnabled());
        ASSERT_TRUE(d.cancel());
    });
    KonsistenzPruefung(window());
}

// The chart chosen in the list on the parameter page is the one re-read:
// its template is what the re-read looks for.
TEST_F(ConsistencyWizardTest, ReReadTakesTheChartChosenOnThePage)
{
    ASSERT_NO_FATAL_FAILURE(registerCharts());
    for (const char* name : {"Datei A", "Datei C"})
        ASSERT_TRUE(RegistrySetValue(window(), "Kontenrahmen\\49", name, name[6] == 'A' ? "a.ktr" : "c.ktr",
                                     QVT_TEXT, 1));
    ASSERT_NO_FATAL_FAILURE(setCompanyChart("Eigener Rahmen", 1));
    qvx::ScriptDialog("WarnNoSuppTemplate", [](qvx::DlgDriver& d) { ASSERT_TRUE(d.ok()); });
    qvx::ScriptDialog("CheckWizStart", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.click(w::itCheckParameter));
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.click(w::itCheckGevo));
        ASSERT_TRUE(d.select(w::itCheckKontenrahmen, 1)) << d.error();  // "Kontenrahmen für Freiberufler"
        qvx::HeadlessMessages().reset();
        qvx::HeadlessMessages().answer(IDYES);
        ASSERT_TRUE(d.ok());
        EXPECT_EQ(d.page(), kChoicePage);
        ASSERT_TRUE(d.cancel());
    });
    KonsistenzPruefung(window());
    const std::vector<std::string> shown = Messages();
    ASSERT_GE(shown.size(), 2u) << ::testing::PrintToString(shown);
    EXPECT_NE(shown[1].find("c.ktr"), std::string::npos) << shown[1];
}

// A company using a registered chart has it chosen and no notice.
TEST_F(ConsistencyWizardTest, OwnChartIsChosen)
{
    ASSERT_NO_FATAL_FAILURE(registerCharts());
    ASSERT_NO_FATAL_FAILURE(setCompanyChart("skr04", 0));
    qvx::ScriptDialog("CheckWizStart", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.click(w::itCheckParameter));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.entries(w::itCheckKontenrahmen).size(), 3u);
        EXPECT_EQ(d.curIndex(w::itCheckKontenrahmen), 1);
        ASSERT_TRUE(d.cancel());
    });
    KonsistenzPruefung(window());
}

// Rebuilding balances changes the books: without the ledger's closing right
// it is refused before anything is asked, and the wizard stays.
TEST_F(ConsistencyWizardTest, RebuildNeedsTheClosingRight)
{
    const DWORD noClosing = GetModuleRights(window(), 1) & ~DWORD{0x20};
    SetModuleRights(window(), 1, &noClosing);
    qvx::ScriptDialog("CheckWizStart", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.click(w::itCheckSalden));
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kYearPage);
        ASSERT_TRUE(d.ok());
        EXPECT_EQ(d.page(), kChoicePage);
        ASSERT_TRUE(d.cancel());
    });
    KonsistenzPruefung(window());
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Sie haben keine Berechtigung für die Abschlussarbeiten der Finanzbuchhaltung."});
}

}  // namespace
}  // namespace ledger::test
