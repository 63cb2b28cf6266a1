// Creating fiscal years on the fixture company: the euro rules, the first
// year of a company, the taxation method, and the list of the years.
#include <gtest/gtest.h>

#include "KtUtils/context.h"
#include "KtUtils/fiscal_years.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tests/test_support.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "qtui/dialog_view.h"
#include "testing/qt_app.h"
#include "utils/currency.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

using namespace qvx;
using ktutils::test::Messages;
using ktutils::test::PicturePath;
using qvx::fixture::FixtureCompany;

namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace {

struct Header {
    LONG year = 0;
    LONG taxation = 0;
    LONG currency = 0;
    bool deleted = false;
};

void setHeader(HWND window, const Header& h)
{
    RecordPtr r(dbCreateOpenRecord(window, nullptr, "*bFibuHd", 1));
    SetFieldValue(r.get(), k::FKopfBuchJahr, &h.year);
    const bool exists = dbFind(r.get(), k::FKopfBuchJahr);
    const DWORD deleted = h.deleted;
    SetFieldValue(r.get(), k::FKopfIstVersteuerung, &h.taxation);
    SetFieldValue(r.get(), k::FKopfBuchWaehrung, &h.currency);
    SetFieldValue(r.get(), k::FKopfIsDeleted, &deleted);
    ASSERT_TRUE(exists ? dbUpdate(r.get(), k::FKopfBuchJahr) : dbStore(r.get(), k::FKopfBuchJahr));
}

// The header of the year, or none.
std::optional<Header> header(HWND window, LONG year)
{
    RecordPtr r(dbCreateOpenRecord(window, nullptr, "*bFibuHd", 3));
    SetFieldValue(r.get(), k::FKopfBuchJahr, &year);
    if (!dbFind(r.get(), k::FKopfBuchJahr)) return std::nullopt;
    Header h{year};
    DWORD deleted = 0;
    GetFieldValue(r.get(), k::FKopfIstVersteuerung, &h.taxation);
    GetFieldValue(r.get(), k::FKopfBuchWaehrung, &h.currency);
    GetFieldValue(r.get(), k::FKopfIsDeleted, &deleted);
    h.deleted = deleted;
    return h;
}

// The income-surplus flag of the year's header.
LONG incomeSurplus(HWND window, LONG year)
{
    RecordPtr r(dbCreateOpenRecord(window, nullptr, "*bFibuHd", 3));
    SetFieldValue(r.get(), k::FKopfBuchJahr, &year);
    LONG flag = -1;
    if (dbFind(r.get(), k::FKopfBuchJahr)) GetFieldValue(r.get(), k::FKopfEUR, &flag);
    return flag;
}

long headerCount(HWND window)
{
    RecordPtr r(dbCreateOpenRecord(window, nullptr, "*bFibuHd", 3));
    return dbGetRecordCount(r.get());
}

void setConstants(HWND window, LONG startMonth, LONG ledgerCurrency)
{
    RecordPtr konst(dbCreateOpenRecord(window, nullptr, "*sFKonst", 1));
    ASSERT_TRUE(dbGetFirst(konst.get(), 0));
    tagKDATE start{1, static_cast<BYTE>(startMonth), 2000};
    SetFieldValue(konst.get(), k::FKonstAnfBuchJahr, &start);
    SetFieldValue(konst.get(), k::FKonstFibuWaehrung, &ledgerCurrency);
    ASSERT_TRUE(dbUpdate(konst.get(), 0));
}

class FiscalYears : public ktutils::test::CompanyTest {
protected:
    HWND open(fixture::Company c = {}) { return CompanyTest::open({.libraries = {}, .company = c}); }
};

TEST_F(FiscalYears, ANationalCompanyCannotCreateAYearAfterTheEuroDate)
{
    HWND w = open();
    ScriptDialog("BuJahrCreate", [](DlgDriver& d) {
        EXPECT_EQ(d.text(u::itBuJahr), "2027");
        // After 2001 only the euro is offered, and the choice is fixed.
        EXPECT_EQ(d.entries(u::itBuJahrWaehrung), (std::vector<std::string>{"EUR"}));
        EXPECT_FALSE(d.enabled(u::itBuJahrWaehrung));
        // Accrual taxation cannot change to cash basis.
        EXPECT_EQ(d.checked(u::itBuJahrSoll), 1);
        EXPECT_FALSE(d.enabled(u::itBuJahrIst));
        std::string why;
        EXPECT_TRUE(RenderDialogToPng(d.window(), PicturePath("bujahrcreate.png"), &why)) << why;
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(CreateNeuesBuchJahr(w), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("Um den Mandanten für das neue Buchungsjahr zu konvertieren", 0), 0u)
        << Messages()[0];
    EXPECT_FALSE(header(w, 2027));
    EXPECT_EQ(headerCount(w), 1);
}

TEST_F(FiscalYears, AEuroCompanyCreatesTheNextYearInEuro)
{
    HWND w = open();
    setConstants(w, 1, 1);
    setHeader(w, {2026, ktutils::kCashOutputTax, 1});
    ScriptDialog("BuJahrCreate", [](DlgDriver& d) {
        EXPECT_EQ(d.checked(u::itBuJahrIst), 1);
        EXPECT_TRUE(d.enabled(u::itBuJahrSoll));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_NE(CreateNeuesBuchJahr(w), 0);
    EXPECT_TRUE(Messages().empty());
    const auto created = header(w, 2027);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->currency, 1);
    EXPECT_EQ(created->taxation, ktutils::kCashOutputTax);
}

TEST_F(FiscalYears, CancellingOrChangingTheMethodUnconfirmedCreatesNothing)
{
    HWND w = open();
    setConstants(w, 1, 1);
    setHeader(w, {2026, ktutils::kCashOutputTax, 1});
    ScriptDialog("BuJahrCreate", [](DlgDriver& d) {
        // Back to accrual: the note, then the question; cancelled, the
        // dialog stays, and is cancelled itself.
        EXPECT_TRUE(d.setCheck(u::itBuJahrSoll, 1));
        DlgDriver::answer(IDOK);
        DlgDriver::answer(IDCANCEL);
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(CreateNeuesBuchJahr(w), 0);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_FALSE(header(w, 2027));
}

TEST_F(FiscalYears, AYearOf2001OffJanuaryMustBookInEuro)
{
    HWND w = open({.fiscalYear = 2000});
    setConstants(w, 7, 0);
    EXPECT_EQ(CreateNeuesBuchJahr(w), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("muss in der Buchwährung Euro anlegt werden."), std::string::npos);
    EXPECT_NE(Messages()[0].find("Konvertierungsassistenten"), std::string::npos);
    EXPECT_FALSE(header(w, 2001));
}

TEST_F(FiscalYears, TheFirstYearOfASwissCompanyWithCashBasis)
{
    HWND w = open({.countryCode = 41});
    setHeader(w, {2026, 0, 0, true});
    setHeader(w, {2025, 0, 0, true});
    tagKDATE today{15, 3, 2031};
    setFixedNow(&today);
    ScriptDialog("BuJahrMand", [](DlgDriver& d) {
        EXPECT_EQ(d.text(u::itBuJahr), "2031");
        EXPECT_EQ(d.entries(u::itBuJahrWaehrung), (std::vector<std::string>{"SFR"}));
        EXPECT_EQ(d.entries(u::itBuJahrMonat).size(), 12u);
        EXPECT_TRUE(d.enabled(u::itBuJahrIst));
        EXPECT_TRUE(d.enter(u::itBuJahr, "2030"));
        EXPECT_TRUE(d.select(u::itBuJahrMonat, 3));
        EXPECT_TRUE(d.setCheck(u::itBuJahrIst, 1));
        std::string why;
        EXPECT_TRUE(RenderDialogToPng(d.window(), PicturePath("bujahrmand.png"), &why)) << why;
        DlgDriver::answer(IDOK);  // change the taxation method
        // A year starting in April is confirmed on its page: "Zurück"
        // stays in the dialog, "Ja" goes on.
        ScriptDialog("FKonstWizAbwBuJahr", [](DlgDriver& q) {
            EXPECT_EQ(q.text(u::itAbwBuJahrText),
                      "Das Wirtschaftsjahr beginnt im April, nicht im Januar.\nIst das abweichende Wirtschaftsjahr "
                      "richtig?");
            std::string why;
            EXPECT_TRUE(RenderDialogToPng(q.window(), PicturePath("abweichendes_jahr.png"), &why)) << why;
            EXPECT_TRUE(q.cancel());
        });
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        ScriptDialog("FKonstWizAbwBuJahr", [](DlgDriver& q) { EXPECT_TRUE(q.ok()); });
        DlgDriver::answer(IDOK);  // the taxation method once more
        EXPECT_TRUE(d.ok());
    });
    EXPECT_NE(CreateNeuesBuchJahr(w), 0);
    setFixedNow(nullptr);
    EXPECT_EQ(headerCount(w), 1);
    const auto created = header(w, 2030);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->taxation, ktutils::kCashAllTax);
    EXPECT_EQ(created->currency, 0);
    EXPECT_EQ(incomeSurplus(w, 2030), 0);  // Switzerland offers none
    RecordPtr konst(dbCreateOpenRecord(w, nullptr, "*sFKonst", 3));
    ASSERT_TRUE(dbGetFirst(konst.get(), 0));
    tagKDATE start{};
    GetFieldValue(konst.get(), k::FKonstAnfBuchJahr, &start);
    EXPECT_EQ(start.day, 1);
    EXPECT_EQ(start.month, 4);
    EXPECT_EQ(start.year, 2030);
}

TEST_F(FiscalYears, TheFirstYearOfAGermanCompanyBeforeTheEuro)
{
    HWND w = open();
    setHeader(w, {2026, 0, 0, true});
    tagKDATE today{15, 3, 2031};
    setFixedNow(&today);
    ScriptDialog("BuJahrMand", [](DlgDriver& d) {
        EXPECT_EQ(d.entries(u::itBuJahrWaehrung), (std::vector<std::string>{"EUR"}));
        // A year before 2002 offers the mark again.
        EXPECT_TRUE(d.enter(u::itBuJahr, "2000"));
        EXPECT_EQ(d.entries(u::itBuJahrWaehrung), (std::vector<std::string>{"DM", "EUR"}));
        EXPECT_TRUE(d.enabled(u::itBuJahrWaehrung));
        EXPECT_TRUE(d.selectText(u::itBuJahrWaehrung, "DM"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_NE(CreateNeuesBuchJahr(w), 0);
    setFixedNow(nullptr);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(headerCount(w), 1);
    const auto created = header(w, 2000);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->currency, 0);
    EXPECT_EQ(incomeSurplus(w, 2000), 0);  // the flag of the last (deleted) header
}

// A company without any header: the first year is kept by income-surplus
// accounting where the country offers a chart for it, as Germany does.
TEST_F(FiscalYears, TheVeryFirstYearTakesTheCountrysIncomeSurplusOffer)
{
    HWND w = open();
    const LONG one = 1;
    RegistrySetValue(w, "Kontenrahmen\\49", "Kontenrahmen", "E", QVT_TEXT, 1);
    RegistrySetValue(w, "Kontenrahmen\\49", "Name E", "SKR 03 EÜR", QVT_TEXT, 1);
    RegistrySetValue(w, "Kontenrahmen\\49", "EÜR E", &one, QVT_LONG, 1);
    RecordPtr r(dbCreateOpenRecord(w, nullptr, "*bFibuHd", 1));
    while (dbGetFirst(r.get(), k::FKopfBuchJahr)) ASSERT_TRUE(dbDeleteCurr(r.get(), k::FKopfBuchJahr));
    r.reset();
    ScriptDialog("BuJahrMand", [](DlgDriver& d) {
        EXPECT_TRUE(d.enter(u::itBuJahr, "2000"));
        EXPECT_TRUE(d.selectText(u::itBuJahrWaehrung, "DM"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_NE(CreateNeuesBuchJahr(w), 0);
    EXPECT_EQ(incomeSurplus(w, 2000), 1);
}

TEST_F(FiscalYears, TheNextYearReusesTheDeletedHeaderOfThatYear)
{
    HWND w = open();
    setConstants(w, 1, 1);
    setHeader(w, {2026, 0, 1});
    setHeader(w, {2027, 0, 1});
    setHeader(w, {2028, 0, 1, true});
    // The last year not deleted is 2027: 2028 is proposed and reuses the
    // deleted header of that year.
    ScriptDialog("BuJahrCreate", [](DlgDriver& d) {
        EXPECT_EQ(d.text(u::itBuJahr), "2028");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_NE(CreateNeuesBuchJahr(w), 0);
    EXPECT_EQ(headerCount(w), 3);
    EXPECT_FALSE(header(w, 2028)->deleted);
}

TEST_F(FiscalYears, TheListExpandsAYearAndShowsANewOneExpanded)
{
    HWND w = open();
    setConstants(w, 1, 1);
    setHeader(w, {2025, 0, 1});
    setHeader(w, {2026, 0, 1});
    HWND frame = DlgMultiOpen(w, ktutils::Instance(), "Firmenkonstanten", DLGMULTI_PAGES, nullptr, nullptr, nullptr);
    HWND page = DlgMultiSubOpen(frame, ktutils::Instance(), "FKonstBuJahr");
    ASSERT_NE(page, nullptr);
    ktutils::FiscalYearList list(w, page, u::itBuJahrListe);
    ASSERT_TRUE(list.fill());
    EXPECT_EQ(DlgListGetSize(page, u::itBuJahrListe), 2);
    list.toggle(0);
    EXPECT_EQ(list.expandedYear(), 2025);
    EXPECT_EQ(DlgListGetSize(page, u::itBuJahrListe), 15);
    list.toggle(3);  // a period row of 2025 collapses its year
    EXPECT_EQ(list.expandedYear(), 0);
    EXPECT_EQ(DlgListGetSize(page, u::itBuJahrListe), 2);

    DlgListSetCurIndex(page, u::itBuJahrListe, 1);
    ScriptDialog("BuJahrCreate", [](DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    EXPECT_TRUE(list.createNext());
    EXPECT_EQ(list.expandedYear(), 2027);
    EXPECT_EQ(DlgListGetSize(page, u::itBuJahrListe), 16);
    const int current = DlgListGetCurIndex(page, u::itBuJahrListe);
    EXPECT_EQ(ktutils::FiscalYearOfRow(DlgListGetItemData(page, u::itBuJahrListe, current)), 2027);
    std::string why;
    EXPECT_TRUE(RenderDialogToPng(frame, PicturePath("fkonstbujahr.png"), &why)) << why;
    DlgMultiClose(frame);
}

TEST(FiscalYearRules, CashBasisMethodByCountry)
{
    EXPECT_EQ(ktutils::CashBasisMethod(41), ktutils::kCashAllTax);
    EXPECT_EQ(ktutils::CashBasisMethod(412), ktutils::kCashAllTax);
    EXPECT_EQ(ktutils::CashBasisMethod(49), ktutils::kCashOutputTax);
    EXPECT_EQ(ktutils::CashBasisMethod(43), ktutils::kCashOutputTax);
}

TEST_F(FiscalYears, TheListShowsTheYearsAndThePeriodsOfTheExpandedOne)
{
    HWND w = open();
    setConstants(w, 7, 0);
    setHeader(w, {2025, ktutils::kCashAllTax, 0});
    setHeader(w, {2024, 0, 0, true});
    RecordPtr r(dbCreateOpenRecord(w, nullptr, "*bFibuHd", 1));
    LONG year = 2025, thirteen = 13, three = 3;
    SetFieldValue(r.get(), k::FKopfBuchJahr, &year);
    ASSERT_TRUE(dbFind(r.get(), k::FKopfBuchJahr));
    SetFieldValue(r.get(), k::FKopfJournalGedrBis, &thirteen);
    SetFieldValue(r.get(), k::FKopfAbgMonat, &three);
    SetFieldValue(r.get(), k::FKopfSachKtoBlGedrBis, &thirteen);
    SetFieldValue(r.get(), k::FKopfDebKtoBlGedrBis, &three);
    ASSERT_TRUE(dbUpdate(r.get(), k::FKopfBuchJahr));

    const auto collapsed = ktutils::FiscalYearRows(w, 0);
    ASSERT_EQ(collapsed.size(), 2u);
    EXPECT_EQ(collapsed[0].text, "+\t2025\tIstversteuerung (USt und VSt)\t\t\u2713\t \t \t \tDM");
    EXPECT_EQ(collapsed[1].text, "+\t2026\tSollversteuerung\t\t \t \t \t \tDM");

    const auto rows = ktutils::FiscalYearRows(w, 2025);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0].text.rfind("\u2212\t2025\t", 0), 0u);
    for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(ktutils::FiscalYearOfRow(rows[i].data), 2025) << i;
    // The year's row carries the data of its first period.
    EXPECT_EQ(rows[0].data, (2025 - 1900) * 16 + 1);
    EXPECT_EQ(rows[1].data, rows[0].data);
    // Period 1 is July; account sheets: ledger through 13, customers through 3.
    EXPECT_EQ(rows[1].text, "\t\t01/2025\tJuli\t\u2713\tSD \t\u2713");
    EXPECT_EQ(rows[4].text, "\t\t04/2025\tOktober\t\u2713\tS  \t ");
    EXPECT_EQ(rows[13].text, "\t\t13/2025\tAbschluß\t\u2713\tS  \t ");
    EXPECT_EQ(ktutils::FiscalYearOfRow(rows[14].data), 2026);

    // The variants without a closing period show twelve periods.
    company_->frame().variant_code = "f";
    const auto twelve = ktutils::FiscalYearRows(w, 2025);
    ASSERT_EQ(twelve.size(), 14u);
    EXPECT_EQ(twelve[12].text.rfind("\t\t12/2025\tJuni\t", 0), 0u);
    EXPECT_EQ(ktutils::FiscalYearOfRow(twelve[13].data), 2026);
}

}  // namespace
