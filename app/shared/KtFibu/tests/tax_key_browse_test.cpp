// The browse lists of the tax keys with their edit page: columns and key
// descriptions, the checks of the account fields when left and before
// storing, the transfer-posting switches, the read-only list without the
// right to change ledger master data, and the printed list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/tests/tax_fixture.h"
#include "KtUtils/account_display.h"
#include "KtMain2/tests/accounts_support.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "ids/KtFibu.h"
#include "qtui/browse_view.h"
#include "testing/qt_app.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ledger::test {
namespace {

using namespace ktfibu;
namespace f = ids::KtFibu;
using Texts = std::vector<std::string>;
using masterdata::test::KeyRow;
using masterdata::test::StoreKey;

// The edit page looks up its accounts, and the lists their key texts, in what this set-up stores.
// Descriptions exist for keys 1 and 2 only, so key 0 shows an empty cell in the browse list and
// the placeholder text in print.
class TaxKeyLists : public TaxTest {
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        storeGermanKeys();
        // The last field is the account's kind, which the edit page checks: the tax account fields
        // take only kind B. S177100, the tax account of the 7 % key, is left out, and the data
        // check after storing reports it.
        for (const AccountRow& a :
             {AccountRow{"S177600", "Umsatzsteuer 19 %", 'B'}, AccountRow{"S176900", "Umsatzsteuer nicht fällig", 'B'},
              AccountRow{"S873600", "Gewährte Skonti 19 %", 'E'}, AccountRow{"S840000", "Erlöse 19 %", 'E'},
              AccountRow{"S480000", "Wareneingang", 'A'}})
            StoreAccount(window(), a);
        StoreKey(window(), KeyRow{13, 1, "Regelsatz"});
        StoreKey(window(), KeyRow{13, 2, "Ermäßigter Satz"});
    }
    // Returns one number for each dated entry, so a key with three periods appears three times.
    // The index sorts by number within a type, and the result can be compared as an ordered list.
    std::vector<LONG> storedNumbers(char type)
    {
        std::vector<LONG> numbers;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sStTab", 3));
        // The index runs over both tax types. Entries of the other type are therefore passed over
        // rather than ending the walk.
        for (BOOL more = dbGetFirst(r.get(), f::StTabTypNummerGueltigab); more;
             more = dbGetNext(r.get(), f::StTabTypNummerGueltigab))
            if (qvx::CharField(r.get(), f::StTabTyp) == type)
                numbers.push_back(qvx::LongField(r.get(), f::StTabNummer));
        return numbers;
    }
};

TEST_F(TaxKeyLists, TheOutputTaxListShowsItsKeysAndChecksANewKey)
{
    // The script is only set up here; it runs while BrowseStTab further down holds the list open.
    // The expectations inside are thus checked during that call.
    qvx::ScriptBrowser("BrStTabUst", [&](qvx::BrowseDriver& list) {
        // Key 0 has one entry, keys 1 and 2 have three each: 1 + 3 + 3 = 7.
        EXPECT_EQ(list.rowCount(), 7);
        const Texts titles = list.columnTitles();
        // Stops here if columns are missing, since titles[8] is read below.
        ASSERT_GE(titles.size(), 9u);
        EXPECT_EQ(Texts(titles.begin(), titles.begin() + 4),
                  (Texts{"Nummer", "Bezeichnung", "Gültig ab", "Steuersatz"}));
        EXPECT_EQ(titles[8], "Ertragskonto");
        EXPECT_EQ(list.cell(1, 1), "Regelsatz");
        EXPECT_EQ(list.cell(0, 1), "");
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("sttab_ust.png"), &why)) << why;
        // Must be set up before newRow() below, which opens the edit page and waits for it to end.
        qvx::ScriptDialog("StTabUst", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(f::itStTabSammelTitel), "Ertragskonto:");
            EXPECT_TRUE(d.enabled(f::StTabGueltigAb));
            // The transfer fields stay locked until the check box for automatic postings is set
            // further down.
            EXPECT_FALSE(d.enabled(f::StTabAutoFunktion));
            EXPECT_TRUE(d.enter(f::StTabNummer, "3"));
            EXPECT_TRUE(d.enter(f::StTabGueltigAb, "01.01.2024"));
            EXPECT_TRUE(d.enter(f::StTabSteuerSatz, "19"));
            // enter() returns true even for a refused account, because it reports the input and
            // not the verdict. The refusal shows as the first of the messages compared at the end.
            EXPECT_TRUE(d.enter(f::StTabSteuerKonto, "S840000"));  // a revenue account is no tax account
            EXPECT_TRUE(d.enter(f::StTabSteuerKonto, "S177600"));
            EXPECT_TRUE(d.enter(f::StTabSkontoKonto, "S873600"));
            // Leaving the discount account empty raises the second message. The account is then
            // entered again so that this field does not hold up storing.
            EXPECT_TRUE(d.enter(f::StTabSkontoKonto, ""));
            EXPECT_TRUE(d.enter(f::StTabSkontoKonto, "S873600"));
            for (WORD field : {WORD(f::StTabSammelKonto), WORD(f::StTabStatistikKonto)})
                EXPECT_TRUE(d.enter(field, "S840000"));
            EXPECT_TRUE(d.enter(f::StTabAkontoKonto, "S177600"));
            // ok() likewise only tells that the button could be pressed; ended() tells whether the
            // page accepted the entry and closed.
            EXPECT_TRUE(d.ok());  // the tax account not due is missing
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(f::StTabSteuerKontoIst, "S176900"));
            EXPECT_TRUE(d.setCheck(f::StTabAutoBuchung, 1));
            EXPECT_TRUE(d.enabled(f::StTabAutoFunktion));
            EXPECT_TRUE(d.enabled(f::StTabAutoKonto));
            EXPECT_TRUE(d.enter(f::StTabAutoKonto, "S480000"));
            // This kind of transfer has no account of its own, so choosing it locks the field and
            // clears the S480000 entered just before.
            EXPECT_TRUE(d.select(f::StTabAutoFunktion, 1)) << d.error();  // from the tax amount: to the tax account
            EXPECT_FALSE(d.enabled(f::StTabAutoKonto));
            EXPECT_EQ(d.text(f::StTabAutoKonto), "");
            Picture(d.window(), "sttab_ust_edit.png");
            EXPECT_TRUE(d.ok());  // the share is missing
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(f::StTabAutoAnteil, "100"));
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        // Opens the page, runs the script above and returns true because the key was stored. The
        // list then has 7 + 1 = 8 rows.
        EXPECT_TRUE(list.newRow());
        EXPECT_EQ(list.rowCount(), 8);
        EXPECT_TRUE(list.close());
    });
    // The result is 0 when the list is closed without a choice; choosing a row gives 1, as the
    // next test shows.
    EXPECT_EQ(BrowseStTab(window(), kOutputTax), 0);
    // The order matters: two messages come from leaving fields, two from refused attempts to
    // store, and the last from the check after storing.
    EXPECT_EQ(Messages(),
              (Texts{"Das Steuerkonto fällig ist nicht im Sachkontenstamm hinterlegt oder kein Bilanzkonto.",
                     "Das Feld Skontokonto darf nicht leer sein!",
                     "Das Steuerkonto nicht fällig ist nicht im Sachkontenstamm hinterlegt oder kein Bilanzkonto.",
                     "Bitte geben Sie für die Automatikumbuchung den Prozentanteil an!",
                     // The stored key is followed by the data check of the
                     // output tax, which names the table's first fault: the
                     // 7 % key's tax account is not in this company.
                     "USt-Steuerkonto S177100 Satz 2 nicht vorhanden"}));
    const tagKDATE day = Date(1, 2, 2024);
    // Starts at a value that is no transfer kind, so that the comparison below proves the look-up
    // wrote it.
    LONG kind = -1;
    EXPECT_EQ(StTabIstAutoBuchung(window(), kOutputTax, 3, &day, &kind), 1);
    EXPECT_EQ(kind, kTransferFromTax);
    EXPECT_EQ(storedNumbers(kOutputTax), (std::vector<LONG>{0, 1, 1, 1, 2, 2, 2, 3}));
}

TEST_F(TaxKeyLists, TheInputTaxListWithoutTheRightOnlyShows)
{
    const DWORD viewer = 0x4000;  // access without the right to change master data
    // The rights have to be set before the list opens, as it is the open list that refuses
    // newRow().
    ASSERT_TRUE(SetModuleRights(window(), 0, &viewer));
    qvx::ScriptBrowser("BrStTabVst", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 7);
        const Texts titles = list.columnTitles();
        EXPECT_EQ(titles[8], "Aufwandskonto");
        for (const std::string& title : titles) EXPECT_NE(title, "Privatanteile");  // no income-surplus accounting
        EXPECT_FALSE(list.newRow());
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("sttab_vst.png"), &why)) << why;
        // Choosing a row remains possible without the right to change; it ends the list, and
        // BrowseStTab returns 1.
        EXPECT_TRUE(list.select(2));
        EXPECT_TRUE(list.choose());
    });
    EXPECT_EQ(BrowseStTab(window(), kInputTax), 1);
    // An unknown type returns 0. No script is set up for this call, so no list is expected to
    // appear.
    EXPECT_EQ(BrowseStTab(window(), 'X'), 0);
}

TEST_F(TaxKeyLists, TheInputTaxPageNamesTheExpenseAccount)
{
    qvx::ScriptBrowser("BrStTabVst", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("StTabVst", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(f::itStTabSammelTitel), "Aufwandskonto:");
            // S999999 is not among the stored accounts, so leaving the field raises the first
            // message. The input also counts as a change, which makes cancelling ask its question.
            EXPECT_TRUE(d.enter(f::StTabStatistikKonto, "S999999"));
            Picture(d.window(), "sttab_vst_edit.png");
            // The answer has to be laid ready first, because cancel() raises the question and
            // needs it at once.
            qvx::DlgDriver::answer(IDYES);
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_FALSE(list.newRow());  // cancelled
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(BrowseStTab(window(), kInputTax), 0);
    EXPECT_EQ(Messages(), (Texts{"Das Statistikkonto ist nicht im Sachkontenstamm hinterlegt.",
                                 "Der Datensatz wurde geändert.\nSollen die Änderungen verworfen werden?"}));
}

TEST_F(TaxKeyLists, TheListPrintsTheKeysOfItsTypeWithTheirDescriptions)
{
    // Has to exist before StTabList is called, since it catches the print job whose pages are read
    // below.
    masterdata::test::RecordedListPrint print(company());
    const char type = kOutputTax;
    // The type travels as a pointer inside the LPARAM, so the variable must outlive the call.
    EXPECT_EQ(StTabList(window(), nullptr, reinterpret_cast<LPARAM>(&type)), 1);
    // Both assertions guard the access to the first page, which would be out of range without a
    // job or a page.
    ASSERT_EQ(print.jobs(), 1);
    ASSERT_FALSE(print.pages().empty());
    const std::string text = print.pages()[0].allText();
    EXPECT_NE(text.find("Steuertabelle Umsatzsteuer"), std::string::npos) << text;
    EXPECT_NE(text.find("Regelsatz"), std::string::npos) << text;
    EXPECT_NE(text.find("Keine Bezeichnung vorhanden"), std::string::npos) << text;
    EXPECT_NE(text.find(ktutils::AccountDisplayNumber("S177600")), std::string::npos) << text;
    EXPECT_EQ(text.find(ktutils::AccountDisplayNumber("S157600")), std::string::npos) << text;  // an input-tax account
}

}  // namespace
}  // namespace ledger::test
