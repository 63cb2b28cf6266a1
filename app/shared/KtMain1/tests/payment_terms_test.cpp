// Payment terms on the fixture company: term 0, the drop-down, the list
// with its edit page, the refused deletion of term 0, the list print and
// the standard table file.
#include <filesystem>

#include "KtMain1/collection.h"
#include "KtMain1/payment_terms.h"
#include "KtMain1/tests/terms_support.h"
#include "ids/KtMain1.h"

namespace masterdata::test {
namespace {

// Writes terms and collection procedures straight into their tables, past the edit page, and reads
// back the flags stored with a term.
class PaymentTerms : public TermsTest {
protected:
    void addTerm(LONG number, const char* name, LONG net = 30)
    {
        // The record is cleared before it is filled, so fields not named here, such as the
        // discount days and the procedure, start out empty. The net days go into the third day
        // field, which GetZKD returns as days[2].
        auto r = table("$sZKD");
        ClearRecord(r.get());
        SetFieldValue(r.get(), m::ZkdNr, &number);
        SetFieldValue(r.get(), m::ZkdBez, name);
        SetFieldValue(r.get(), m::ZkdTage3, &net);
        ASSERT_TRUE(dbStore(r.get(), m::ZkdNr));
    }
    LONG addProcedure(const char* name, DWORD flags)
    {
        auto r = table("$sInkasso");
        ClearRecord(r.get());
        SetFieldValue(r.get(), m::InkassoName, name);
        SetFieldValue(r.get(), m::InkassoFlags, &flags);
        // EXPECT instead of ASSERT, because ASSERT can only be used in a function that returns
        // void; the same holds for storedFlags().
        EXPECT_TRUE(dbStore(r.get(), m::InkassoNr));
        LONG number = 0;
        // The number is not set by this helper. It is read back from the record after the store.
        GetFieldValue(r.get(), m::InkassoNr, &number);
        return number;
    }
    DWORD storedFlags(LONG term)
    {
        // Reads the table directly, since GetZKD has no output for the flags.
        auto r = table("$sZKD");
        SetFieldValue(r.get(), m::ZkdNr, &term);
        EXPECT_TRUE(dbFind(r.get(), m::ZkdNr));
        DWORD flags = 0;
        GetFieldValue(r.get(), m::ZkdInkassoFlags, &flags);
        return flags;
    }
};

TEST_F(PaymentTerms, TheFirstLookUpCreatesImmediatePayment)
{
    // The outputs start with values that differ from the expected zeros, so an output left
    // unwritten would fail the test.
    LONG days[3] = {-1, -1, -1};
    Currency rates[2] = {Currency(9), Currency(9)};
    char name[kZkdNameSize] = "";
    ASSERT_TRUE(GetZKD(window(), 0, days, rates, name));
    EXPECT_STREQ(name, "Sofortige Zahlung");
    EXPECT_EQ(days[0] + days[1] + days[2], 0);
    EXPECT_EQ(rates[0], Currency(0));
    EXPECT_EQ(rates[1], Currency(0));

    // A missing term leaves the outputs alone.
    days[0] = -1;
    // Term 5 was not stored. Only term 0 is created by looking it up.
    EXPECT_FALSE(GetZKD(window(), 5, days, nullptr, nullptr));
    EXPECT_EQ(days[0], -1);
    EXPECT_FALSE(GetZKDBezeichnung(window(), 5, name));
}

TEST_F(PaymentTerms, ComboLinesTakeTwoDigitsOnceATermReachesTen)
{
    for (LONG n = 1; n <= 9; ++n) addTerm(n, ("Ziel " + std::to_string(n)).c_str());
    HWND dialog = comboDialog();
    ASSERT_TRUE(dialog);
    FillComboZKDEx(window(), dialog, kCombo, FALSE, TRUE);
    auto lines = entries(dialog, kCombo);
    // Eleven lines: term 0, the nine terms added above and the manual line at the end.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], (Entry{"0 - Sofortige Zahlung", 0}));
    EXPECT_EQ(lines[9], (Entry{"9 - Ziel 9", 9}));
    EXPECT_EQ(lines[10], (Entry{"m - manuell", kZkdManuell}));

    addTerm(10, "Ziel 10");
    // With term 10 the numbers are padded to two digits, so 0 becomes "00". The first TRUE drops
    // the dash, and the "m" of the manual line is padded to the same width, hence the two blanks
    // after it.
    FillComboZKDEx(window(), dialog, kCombo, TRUE, TRUE);
    lines = entries(dialog, kCombo);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], (Entry{"00 Sofortige Zahlung", 0}));
    EXPECT_EQ(lines[10], (Entry{"10 Ziel 10", 10}));
    EXPECT_EQ(lines[11], (Entry{"m  manuell", kZkdManuell}));

    // This variant adds no manual line, so the last line is term 10.
    FillComboZKD(window(), dialog, kCombo, FALSE);
    EXPECT_EQ(entries(dialog, kCombo).back(), (Entry{"10 - Ziel 10", 10}));
    DlgClose(dialog);
}

// A new term gets the next number and a copy of its procedure's flags; the
// built-in procedure "Rechnung" gives dunning, payments and terms.
TEST_F(PaymentTerms, TheEditPageStoresATermWithItsProcedureFlags)
{
    // This procedure lacks the terms flag that "Rechnung" has, so the two stored terms must end up
    // with different flags.
    addProcedure("Lastschrift", INKASSO_MAHNWESEN | INKASSO_ZAHLUNGSVERKEHR);
    const auto enterTerm = [&](const char* name, const char* procedure, bool picture) {
        // The script is only queued here and runs once newRow() opens the page. It therefore
        // captures by value, as the parameters of enterTerm are gone by then.
        ScriptDialog("ZKD", [=](DlgDriver& d) {
            // The number field is locked; the term's number is not the user's to choose.
            EXPECT_FALSE(d.enabled(m::ZkdNr));
            EXPECT_TRUE(d.enter(m::ZkdBez, name));
            EXPECT_TRUE(d.selectText(m::ZkdInkassoIdx, procedure)) << d.error();
            EXPECT_TRUE(d.enter(m::ZkdTage1, "14"));
            EXPECT_TRUE(d.enter(m::ZkdSatz1, "2,5"));
            EXPECT_TRUE(d.enter(m::ZkdTage3, "30"));
            if (picture) Picture(d.window(), "zkd_dialog.png");
            EXPECT_TRUE(d.ok()) << d.error();
        });
    };
    // Runs inside BrowseZKD below. Capturing by reference is enough, because the list is closed
    // before the test function ends.
    ScriptBrowser("BrZkd", [&](BrowseDriver& list) {
        enterTerm("14 Tage 2,5 %, 30 Tage netto", "Lastschrift", true);
        EXPECT_TRUE(list.newRow()) << list.error();
        enterTerm("Rechnung 14/30", "Rechnung", false);
        EXPECT_TRUE(list.newRow()) << list.error();
        // Term 0 and the two new ones, so row 1 is term 1.
        EXPECT_EQ(list.rowCount(), 3);
        listPicture(list, "zkd_liste.png");
        EXPECT_TRUE(list.select(1));
        EXPECT_TRUE(list.choose());
    });
    LONG chosen = -1;
    ASSERT_TRUE(BrowseZKD(window(), &chosen));
    EXPECT_EQ(chosen, 1);

    LONG days[3] = {};
    Currency rates[2];
    char name[kZkdNameSize] = "";
    ASSERT_TRUE(GetZKD(window(), 1, days, rates, name));
    EXPECT_STREQ(name, "14 Tage 2,5 %, 30 Tage netto");
    EXPECT_EQ(days[0], 14);
    EXPECT_EQ(days[2], 30);
    // The "2,5" typed on the page, as 2 and 5000 ten-thousandths.
    EXPECT_EQ(rates[0], Currency(2, 5000));
    EXPECT_EQ(storedFlags(1), DWORD{INKASSO_MAHNWESEN | INKASSO_ZAHLUNGSVERKEHR});
    EXPECT_EQ(storedFlags(2), kInkassoRechnungFlags);
}

TEST_F(PaymentTerms, TermZeroCannotBeDeleted)
{
    addTerm(1, "30 Tage netto");
    ScriptBrowser("BrZkd", [&](BrowseDriver& list) {
        EXPECT_TRUE(list.select(0));
        // Answers are queued before the call that asks. TearDown fails on an unused answer, so the
        // question must come up for term 0 as well, before the deletion is refused.
        BrowseDriver::answer(IDYES);
        EXPECT_FALSE(list.deleteRow());
        EXPECT_TRUE(list.select(1));
        BrowseDriver::answer(IDYES);
        EXPECT_TRUE(list.deleteRow()) << list.error();
        EXPECT_EQ(list.rowCount(), 1);
        EXPECT_TRUE(list.close());
    });
    // Closing the list without choosing a row returns FALSE, and no output is needed for the
    // number.
    EXPECT_FALSE(BrowseZKD(window(), nullptr));
    const auto shown = Messages();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Die Standard-Zahlungskondition 0 kann nicht gelöscht werden."),
              shown.end());
    EXPECT_TRUE(GetZKDBezeichnung(window(), 0, nullptr));
    EXPECT_FALSE(GetZKDBezeichnung(window(), 1, nullptr));
}

TEST_F(PaymentTerms, TheListPrintsEveryTerm)
{
    addTerm(1, "30 Tage netto");
    PicturedPrint picture("zkd_druck");
    ScriptBrowser("BrZkd", [&](BrowseDriver& list) {
        // The print prompt opens within print(), so its answer has to be waiting.
        printAll();
        EXPECT_TRUE(list.print());
        EXPECT_TRUE(list.close());
    });
    BrowseZKD(window(), nullptr);
    const std::string text = printed();
    // "Rechnung" is not among the texts stored by this test: it is the name of the built-in
    // procedure.
    for (const char* expected : {"Zahlungskonditionen", "Sofortige Zahlung", "30 Tage netto", "Rechnung"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(PaymentTerms, TheStandardFileCarriesTheTermsOver)
{
    addTerm(1, "30 Tage netto", 30);
    char data[260] = "";
    ASSERT_TRUE(GetDataPath(window(), data, sizeof data));
    // The folder is made up front so that the export does not depend on its being there.
    std::filesystem::create_directories(std::filesystem::path(data) / "STAMM");
    // FALSE writes the file, TRUE reads it back.
    ASSERT_TRUE(ImExZKD(window(), FALSE));
    {
        // The table is emptied between export and import, so term 1 can only come back from the
        // file. The block closes the record before the import starts.
        auto r = table("$sZKD");
        ASSERT_TRUE(dbReset(r.get()));
    }
    ASSERT_TRUE(ImExZKD(window(), TRUE));
    LONG days[3] = {};
    char name[kZkdNameSize] = "";
    ASSERT_TRUE(GetZKD(window(), 1, days, nullptr, name));
    EXPECT_STREQ(name, "30 Tage netto");
    EXPECT_EQ(days[2], 30);
}

}  // namespace
}  // namespace masterdata::test
