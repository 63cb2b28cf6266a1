// The company constants services on the fixture company: purpose lines,
// countries, the currency choice of a fiscal year and the document date.
#include <gtest/gtest.h>

#include <cstring>

#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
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

using Texts = std::vector<std::string>;

// Runs the services against an opened company whose window w is passed to nearly every call.
// Constants are written through setConstant and read back through the getters, so a test covers
// both the stored field and the rule applied on reading. Combo boxes are filled in a real dialog
// and inspected with DlgDriver. The modal date dialog is operated by a script that has to be
// registered before the call that opens it.
class CompanyServices : public ktutils::test::CompanyTest {
protected:
    void SetUp() override
    {
        // The base class prepares the company first; open() depends on it.
        CompanyTest::SetUp();
        w = open();
    }
    // Fetches the constants record for changing, sets one field and stores it, so calls can follow
    // one another directly. The value points to text or to a LONG, as the field requires. A failed
    // ASSERT leaves this helper but not the calling test.
    void setConstant(WORD field, const void* value)
    {
        tagWUXRECORD* konst = nullptr;
        ASSERT_TRUE(KtGetFKonst(w, &konst, TRUE));
        SetFieldValue(konst, field, value);
        ASSERT_TRUE(KtUpdate(w));
    }
    HWND w = nullptr;
};

TEST_F(CompanyServices, PurposeLinesAreCutToTheCapacity)
{
    setConstant(k::FKonstZVKVZKonst, "Rechnung 2026-0815");
    setConstant(k::FKonstMahnZVKVZVar, "Mahnung für März");
    const LONG bank = 3, kind = kZahlArtUeberweisung;
    setConstant(k::FKonstZVKHausbankNr, &bank);
    setConstant(k::FKonstMahnZVKZahlArt, &kind);
    EXPECT_EQ(KtGetHausbankNr(w), 3);
    // The bank for reminders was not set and reads as 0; it does not fall back to the general bank
    // 3.
    EXPECT_EQ(KtGetHausbankNrMahn(w), 0);
    EXPECT_EQ(KtGetZArtMahn(w), kZahlArtUeberweisung);

    char text[32];
    // The filler makes a write beyond the given capacity visible.
    std::memset(text, 'x', sizeof text);
    // The capacity includes the terminating zero: of 10 bytes, 9 are left for text, which is
    // "Rechnung " with its blank.
    EXPECT_EQ(KtGetVerwendungszweck1(w, text, 10), 1);
    EXPECT_STREQ(text, "Rechnung ");
    EXPECT_EQ(text[10], 'x');  // nothing written past the capacity
    // A character is never cut in two: "ü" takes two bytes.
    EXPECT_EQ(KtGetVerwendungszweck2Mahn(w, text, 11), 1);
    // "Mahnung f" takes 9 bytes and the terminator one, so a capacity of 11 leaves a single byte
    // for the two of "ü" and the letter is dropped. With 12 it fits.
    EXPECT_STREQ(text, "Mahnung f");
    EXPECT_EQ(KtGetVerwendungszweck2Mahn(w, text, 12), 1);
    EXPECT_STREQ(text, "Mahnung fü");
    // A purpose line that was not set counts as success and gives an empty text; only a null
    // buffer or a capacity of 0 returns 0.
    EXPECT_EQ(KtGetVerwendungszweck2(w, text, sizeof text), 1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(KtGetVerwendungszweck1(w, nullptr, 10), 0);
    EXPECT_EQ(KtGetVerwendungszweck1(w, text, 0), 0);
}

// The payment defaults of the order-processing constants pass to the company
// constants once, while the company's structure version is below 1.
TEST_F(CompanyServices, PaymentDefaultsAreTakenOverFromTheOrderConstantsOnce)
{
    tagWUXRECORD* abf = nullptr;
    ASSERT_TRUE(KtGetFKAbf(w, &abf, TRUE));
    const LONG bank = 2, kind = kZahlArtUeberweisung;
    SetFieldValue(abf, k::FKAbfHausbank, &bank);
    SetFieldValue(abf, k::FKAbfVerwZweck1, "Rechnung");
    SetFieldValue(abf, k::FKAbfVerwZweck2, "Kunde");
    SetFieldValue(abf, k::FKAbfFussZeile, &kind);
    ASSERT_TRUE(KtUpdateFKAbf(w));
    // Version 1 has to come first: it must copy nothing, which could no longer be seen once the
    // run with version 0 had filled the fields.
    for (const LONG version : {1, 0}) {
        setConstant(k::FKonstVersion, &version);
        ASSERT_TRUE(CopyABFKonst(w));
        char text[64] = "";
        KtGetVerwendungszweck1(w, text, sizeof text);
        EXPECT_EQ(KtGetHausbankNr(w), version < 1 ? 2 : 0) << version;
        EXPECT_STREQ(text, version < 1 ? "Rechnung" : "") << version;
    }
    char text[64] = "";
    EXPECT_EQ(KtGetVerwendungszweck2(w, text, sizeof text), 1);
    EXPECT_STREQ(text, "Kunde");
}

TEST_F(CompanyServices, CountriesInNameOrderAndTheirEuVatCode)
{
    RecordPtr land(dbCreateOpenRecord(w, nullptr, "sLand", 1));
    struct Country {
        LONG code;
        const char* name;
        const char* vat;
    };
    // Stored in a different order from the expected one. Sorting by bytes would put "Österreich"
    // after "Schweiz", so the result also shows that the umlaut is sorted as a letter.
    for (const Country& c :
         {Country{49, "Deutschland", "DE"}, Country{43, "Österreich", "AT"}, Country{41, "Schweiz", ""}}) {
        SetFieldValue(land.get(), k::LandCode, &c.code);
        SetFieldValue(land.get(), k::LandLand, c.name);
        SetFieldValue(land.get(), k::LandEGUstKz, c.vat);
        ASSERT_TRUE(dbStore(land.get(), k::LandCode));
    }
    char code[4] = "?";
    EXPECT_TRUE(GetEGUStKz(w, 43, code));
    EXPECT_STREQ(code, "AT");
    // The marker shows that an unknown country, here 33, leaves the caller's buffer untouched.
    strcpy(code, "?");
    EXPECT_FALSE(GetEGUStKz(w, 33, code));
    EXPECT_STREQ(code, "?");

    // The currency box of this dialog merely serves as a combo box to fill with countries.
    HWND dialog = DlgOpen(w, ktutils::Instance(), "BuJahrCreate", 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(FillComboLand(w, dialog, u::itBuJahrWaehrung), 0);
    DlgDriver d(dialog);
    EXPECT_EQ(d.entries(u::itBuJahrWaehrung), (Texts{"Deutschland", "Österreich", "Schweiz"}));
    // The item data carries the country code, so the choice does not depend on the displayed name.
    EXPECT_EQ(DlgListGetItemData(dialog, u::itBuJahrWaehrung, 2), 41);
    DlgClose(dialog);
}

TEST_F(CompanyServices, TheCurrencyChoiceOfAFiscalYear)
{
    RecordPtr header(dbCreateOpenRecord(w, nullptr, "*bFibuHd", 1));
    // This header makes 2001 a year that books in euro. The case for 2001 below and the call of
    // HandleEuroJahr for 2000 both build on it.
    const LONG year2001 = 2001, euro = 1;
    SetFieldValue(header.get(), k::FKopfBuchJahr, &year2001);
    SetFieldValue(header.get(), k::FKopfBuchWaehrung, &euro);
    ASSERT_TRUE(dbStore(header.get(), k::FKopfBuchJahr));

    struct Case {
        LONG country, year;
        bool preferNational;
        Texts entries;
        std::string selected;
        bool enabled;
    };
    // For Germany the box is locked in 2003, on EUR or, if the national currency is preferred, on
    // DM. In 2000 it is open with DM selected. The stored header overrides the preference in 2001.
    // Switzerland has no euro entry and stays open even in 2003.
    const Case cases[] = {
        {49, 2003, false, {"DM", "EUR"}, "EUR", false},
        {49, 2003, true, {"DM", "EUR"}, "DM", false},
        {49, 2000, true, {"DM", "EUR"}, "DM", true},
        {49, 2001, true, {"DM", "EUR"}, "EUR", false},  // the year books in euro
        {43, 2000, false, {"ATS", "EUR"}, "ATS", true},
        {41, 2003, false, {"SFR"}, "SFR", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.country) + " " + std::to_string(c.year));
        // A fresh dialog per case, so that neither entries nor the locked state carry over from
        // the previous one.
        HWND dialog = DlgOpen(w, ktutils::Instance(), "BuJahrCreate", 0);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(MyFillComboWaehrung(dialog, u::itBuJahrWaehrung, c.country, c.year, c.preferNational), 1);
        DlgDriver d(dialog);
        EXPECT_EQ(d.entries(u::itBuJahrWaehrung), c.entries);
        EXPECT_EQ(d.text(u::itBuJahrWaehrung), c.selected);
        EXPECT_EQ(d.enabled(u::itBuJahrWaehrung), c.enabled);
        DlgClose(dialog);
    }

    // The euro fixes the choice of the year before a year booking in euro.
    HWND dialog = DlgOpen(w, ktutils::Instance(), "BuJahrCreate", 0);
    MyFillComboWaehrung(dialog, u::itBuJahrWaehrung, 49, 2000, TRUE);
    // Filling alone leaves 2000 open with DM. This call finds 2001 booking in euro, selects EUR
    // and locks the box, so it has to follow the filling.
    EXPECT_EQ(HandleEuroJahr(w, dialog, u::itBuJahrWaehrung, 49, 2000), 1);
    DlgDriver d(dialog);
    EXPECT_EQ(d.text(u::itBuJahrWaehrung), "EUR");
    EXPECT_FALSE(d.enabled(u::itBuJahrWaehrung));
    DlgClose(dialog);
}

TEST_F(CompanyServices, TheDocumentDateDialogRefusesAnEmptyDate)
{
    // The global values live in the settings, which outlast a test.
    RegistryDeleteKey(w, "Globals\\Mandant", 1);
    tagKDATE today{13, 12, 2026};
    // The fixed date supplies the default of the dialog. It stays in force for both dialogs and
    // must be lifted at the end, or later tests in the same process would see it.
    setFixedNow(&today);
    ScriptDialog("BuchDate", [](DlgDriver& d) {
        EXPECT_EQ(d.text(u::itBelegdatum), "13.12.2026");
        EXPECT_EQ(d.checked(u::itBelegdatumSystem), 1);
        EXPECT_EQ(d.checked(u::itBelegdatumFragen), 1);
        std::string why;
        EXPECT_TRUE(RenderDialogToPng(d.window(), PicturePath("buchdate.png"), &why)) << why;
        // The empty date passes the field itself and is refused on OK, which leaves the dialog
        // open.
        EXPECT_TRUE(d.enter(u::itBelegdatum, ""));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        // A date the calendar lacks is refused as typed, not taken as empty.
        EXPECT_FALSE(d.enter(u::itBelegdatum, "31.02.2026"));
        EXPECT_EQ(d.text(u::itBelegdatum), "31.02.2026");
        EXPECT_FALSE(d.ok());  // the focus stays in the date, told once
        EXPECT_FALSE(d.ended());
        // The two-digit year is completed to 2027, as the stored date below confirms.
        EXPECT_TRUE(d.enter(u::itBelegdatum, "1.2.27"));
        EXPECT_TRUE(d.setCheck(u::itBelegdatumFragen, 0));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(KtChangeBuchDate(w), 1);
    // Two messages for three refusals: the empty date is reported on OK and the impossible one on
    // leaving the field, while the OK that follows adds nothing.
    EXPECT_EQ(Messages(), (Texts{"Bitte geben Sie ein Belegdatum an.",
                                 "\"31.02.2026\" ist kein gültiges Datum.\nBitte geben Sie das Datum als TT.MM.JJJJ, "
                                 "TT.MM.JJ, TTMMJJ oder TT.MM. ein."}));
    tagKDATE stored{};
    ASSERT_TRUE(GlobGetValue(w, 20004, QVT_DATE, nullptr, &stored));
    EXPECT_EQ(stored.day, 1);
    EXPECT_EQ(stored.month, 2);
    EXPECT_EQ(stored.year, 2027);
    // Starts at 1 so that the expected 0 must come from the stored value.
    DWORD ask = 1;
    ASSERT_TRUE(GlobGetValue(w, 20009, QVT_BOOL, nullptr, &ask));
    EXPECT_EQ(ask, 0u);

    // Cancelled, nothing changes.
    ScriptDialog("BuchDate", [](DlgDriver& d) {
        // The default is now the stored date, not the fixed current day.
        EXPECT_EQ(d.text(u::itBelegdatum), "01.02.2027");
        EXPECT_EQ(d.checked(u::itBelegdatumFragen), 0);
        EXPECT_TRUE(d.enter(u::itBelegdatum, "05.05.2027"));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(KtChangeBuchDate(w), 0);
    ASSERT_TRUE(GlobGetValue(w, 20004, QVT_DATE, nullptr, &stored));
    EXPECT_EQ(stored.month, 2);
    setFixedNow(nullptr);
}

}  // namespace
