// Evaluation texts, VAT-return lines and selection codes: the lists and
// their edit pages, the protection of amount positions that accounts with
// balances point at, and the list prints.
#include <gtest/gtest.h>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/balances.h"
#include "KtMain2/evaluation_texts.h"
#include "KtMain2/tests/evaluation_fixture.h"
#include "KtUtils/context.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "host/host_dialogs.h"
#include "host/print_selection.h"
#include "host/startup.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "qtui/browse_view.h"
#include "testing/qt_app.h"
#include "utils/values.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using qvx::BrowseDriver;
using qvx::DlgDriver;
using qvx::ScriptBrowser;
using qvx::ScriptDialog;

// The read call is given no buffer length, so the 300 bytes must hold the longest field read
// through this helper. The buffer starts zeroed, so a field that writes nothing comes back as "".
std::string textOf(const tagWUXRECORD* r, WORD field)
{
    char text[300] = "";
    GetFieldValue(r, field, text);
    return text;
}

// A failed rendering shows up as a test failure that carries the reason from why; the picture
// itself is not compared with anything.
void BrowsePicture(const BrowseDriver& list, const std::string& name)
{
    std::string why;
    EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath(name), &why)) << why;
}

// Shared base of the tests for evaluation texts, selection codes and, through VatLines, VAT-return
// lines. It adds the list print with a recording output and a few readers that open their own
// record, so a check sees what is stored and not what a dialog still holds.
class EvaluationTexts : public MasterDataTest {
protected:
    // The base class goes first, because window() and company() are used right after it. The job
    // counter of the recording output is set back to 0, since the output is reached through a
    // global function and one test expects that no job has run. The pages of the last job are not
    // cleared here.
    void SetUp() override
    {
        MasterDataTest::SetUp();
        year_ = ktmain2::CurrentFiscalYear(window());
        company().frame().global_forms = KONTORA_FORMS;
        qvx::InstallListPrint();
        qvx::forms::DefaultRecordingOutput().jobs = 0;
    }
    void TearDown() override
    {
        // The print hook is replaced by an empty one before the base class tears down, so that it
        // does not outlast this fixture.
        qvx::SetListPrintHook({});
        MasterDataTest::TearDown();
    }
    // An amount position that S0420 (code 1) and S0440 (code 2) point at;
    // only S0420 has a balance in the current fiscal year.
    void storeBalanceSheetLine(const std::string& text)
    {
        // The values are code, kind, text and the sum line the text belongs to. The kinds used in
        // these tests are 0 for an amount position, 1 for a text position and 2 for a sum
        // position.
        StoreEvaluationText(window(), {"B100", 0, text, "B1"});
        StoreLedgerAccount(window(), {"S0420", "Technische Anlagen", "B100", ""});
        StoreLedgerAccount(window(), {"S0440", "Maschinen", "", "B100"});
        StoreBalance(window(), {"S0420", year_, 4, 1500});
        // The balance of S0440 lies in the previous year. Both accounts point at B100, yet the
        // check must count one account, and the expected question "1 Sachkonto(en)" depends on
        // this.
        StoreBalance(window(), {"S0440", year_ - 1, 4, 900});
    }
    // Returns "(fehlt)" when the code is not found, so that a missing record and an empty field
    // give different failures. Records that are just read are opened with 3 in this file, those
    // that are stored or updated with 1.
    std::string storedText(const char* code, WORD field)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sBilzTxt", 3));
        SetFieldValue(r.get(), k::BilanzTxtKz, code);
        return dbFind(r.get(), k::BilanzTxtKz) ? textOf(r.get(), field) : "(fehlt)";
    }
    // The result starts at -1 because 0 is a valid kind, the amount position. A missing record
    // therefore cannot pass for one.
    LONG storedKind(const char* code)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sBilzTxt", 3));
        SetFieldValue(r.get(), k::BilanzTxtKz, code);
        LONG kind = -1;
        if (dbFind(r.get(), k::BilanzTxtKz)) GetFieldValue(r.get(), k::BilanzTxtPosArt, &kind);
        return kind;
    }
    // Joins the pages of the last print job. The next job replaces them, so a test that still
    // needs the text of an earlier list must keep a copy, as the assignment list below does.
    std::string printedText() const
    {
        std::string all;
        for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) all += page.allText();
        return all;
    }

    // Holds 0 until SetUp has read the current fiscal year. Balances are stored relative to it, as
    // year_ or year_ - 1, so the tests do not depend on the year the fixture company is in.
    LONG year_ = 0;
};

// Scripts are registered under the name of a window before the call that opens it, and they run
// while that call is still waiting. The first browse opens the grouped list, the command there
// replaces it with the plain list, and the row chosen in the plain list is the result of the same
// BrowseBilanzTxt call.
TEST_F(EvaluationTexts, ANewTextIsStoredAndChosenAndTheListsSwitch)
{
    // The sum line must exist first, because the new text names G200 as its sum further down.
    StoreEvaluationText(window(), {"G200", 2, "Summe Umsatzerlöse", ""});
    ScriptBrowser("BrBilzTxt", [](BrowseDriver& list) {
        EXPECT_TRUE(list.command(m::cmdBilzTxtListe));  // to the plain list
    });
    ScriptBrowser("BrBilzNormal", [](BrowseDriver& list) {
        ScriptDialog("BilzTxt", [](DlgDriver& d) {
            // Entered in small letters on purpose: the later search, the returned code and the
            // stored record all use "G210", so the input has to be turned into capitals.
            EXPECT_TRUE(d.enter(k::BilanzTxtKz, "g210"));
            EXPECT_TRUE(d.enter(k::BilanzTxtText, "Umsatzerlöse 19 %"));
            EXPECT_TRUE(d.enter(k::BilanzTxtSummenbezug, "G200"));
            EXPECT_TRUE(d.enter(k::BilanzTxtPosNummer, "1.1"));
            Picture(d.window(), "bilztxt_seite.png");
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.newRow());
        // Two rows are G200 from the start of the test and the new G210.
        EXPECT_EQ(list.rowCount(), 2);
        BrowsePicture(list, "bilztxt_liste.png");
        EXPECT_TRUE(list.search("G210"));
        EXPECT_TRUE(list.choose());
    });
    char code[9] = "";
    // The result is 1 after a row was chosen and 0 after the list was closed without a choice. The
    // last argument selects the list that opens first: 0 the grouped one, 1 the plain one.
    EXPECT_EQ(BrowseBilanzTxt(window(), code, 'G', 0), 1);
    EXPECT_STREQ(code, "G210");
    EXPECT_EQ(storedText("G210", k::BilanzTxtSummenbezug), "G200");

    // The list grouped by sum lines shows the lines of the chosen sum.
    ScriptBrowser("BrBilzTxt", [](BrowseDriver& list) {
        BrowsePicture(list, "bilztxt_baum.png");
        EXPECT_TRUE(list.close());
    });
    // The change to the plain list in the first call is not remembered: called with 0 again, the
    // browse opens the grouped list. A null code buffer is allowed when the caller does not need
    // the choice.
    EXPECT_EQ(BrowseBilanzTxt(window(), nullptr, 0, 0), 0);
}

TEST_F(EvaluationTexts, WithoutTheRightToEditMasterDataTheListsOnlyShow)
{
    StoreEvaluationText(window(), {"B100", 0, "Anlagevermögen", ""});
    // 0x4000 | 0x7 gives 0x4007, which has the bits 1, 2 and 4 set but not 8. The text above is
    // stored before the rights are lowered.
    const DWORD system = 0x4000 | 0x7;  // access, but not right 8
    SetModuleRights(window(), 0, &system);
    ScriptBrowser("BrBilzNormal", [](BrowseDriver& list) {
        // No dialog script is registered, since the refusal must come before the edit page would
        // open.
        EXPECT_FALSE(list.newRow());
        EXPECT_FALSE(list.deleteRow());
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(BrowseBilanzTxt(window(), nullptr, 0, 1), 0);
    ScriptBrowser("SelKzBaum", [](BrowseDriver& list) {
        EXPECT_FALSE(list.newRow());
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(BrowseSelKzBaum(window(), nullptr, ""), 0);
}

// The check depends on the new kind. Going from amount to sum position stores without a question,
// going from amount to text position asks as soon as an assigned account has a balance in the
// current year.
TEST_F(EvaluationTexts, AKindChangeAsksOnlyWhenAnAmountPositionLosesItsAmounts)
{
    storeBalanceSheetLine("Technische Anlagen und Maschinen");
    // The text has 32 characters and therefore stands in the question uncut. The comparison is
    // exact, including the blank before the first line break and the one at the end.
    const std::string question = "Es wurde(n) 1 Sachkonto(en) mit Salden zur \nBilanzposition 'Technische Anlagen und "
                                 "Maschinen' gefunden.\nSoll sie dennoch verändert werden ? ";
    ScriptBrowser("BrBilzNormal", [&](BrowseDriver& list) {
        // To a sum position: no question.
        ScriptDialog("BilzTxt", [](DlgDriver& d) {
            EXPECT_TRUE(d.select(k::BilanzTxtPosArt, 2)) << d.error() << d.entries(k::BilanzTxtPosArt).size();
            EXPECT_TRUE(d.ok());
        });
        // No search is needed before editing, because B100 is the sole row at this point.
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(storedKind("B100"), 2);
    });
    EXPECT_EQ(BrowseBilanzTxt(window(), nullptr, 0, 1), 0);

    // With B110 the second list has two rows, which is why the script below has to search for B100
    // before it edits.
    StoreEvaluationText(window(), {"B110", 0, "Betriebs- und Geschäftsausstattung", "B1"});
    // The first part stored B100 as a sum position. It is put back to kind 0 directly in the
    // table, which avoids the edit page and its question. The record must be found before
    // dbUpdate, so that the other fields keep their stored values.
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sBilzTxt", 1));
    SetFieldValue(r.get(), k::BilanzTxtKz, "B100");
    ASSERT_TRUE(dbFind(r.get(), k::BilanzTxtKz));
    const LONG amount = 0;
    SetFieldValue(r.get(), k::BilanzTxtPosArt, &amount);
    ASSERT_TRUE(dbUpdate(r.get(), k::BilanzTxtKz));

    ScriptBrowser("BrBilzNormal", [&](BrowseDriver& list) {
        // To a text position: asked; "No" puts the old kind back and keeps
        // the dialog open, "Yes" stores.
        ScriptDialog("BilzTxt", [&](DlgDriver& d) {
            EXPECT_TRUE(d.select(k::BilanzTxtPosArt, 1));
            // The answer has to be queued before ok(), because the question is asked while ok() is
            // still running.
            DlgDriver::answer(IDNO);
            d.ok();
            // Whether the dialog has closed is told by ended(). The result of ok() is left
            // unchecked above for that reason.
            EXPECT_FALSE(d.ended());
            // The size is asserted before the first message is read. Inside the lambda a failed
            // ASSERT leaves just the lambda, and the test goes on after it.
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0], question);
            EXPECT_EQ(d.curIndex(k::BilanzTxtPosArt), 0);
            // The kind must be selected again, because "No" has put the list box back to index 0.
            // Without this the second ok() would store an unchanged record and ask nothing.
            EXPECT_TRUE(d.select(k::BilanzTxtPosArt, 1));
            DlgDriver::answer(IDYES);
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.search("B100"));
        EXPECT_TRUE(list.editRow());
        EXPECT_EQ(storedKind("B100"), 1);
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(BrowseBilanzTxt(window(), nullptr, 0, 1), 0);
}

TEST_F(EvaluationTexts, DeletingAskedWithTheTextCutTo40Characters)
{
    // The text is cut after 40 characters, with the ä counted as one: "Andere Anlagen, Betriebs-
    // und " has 30 and "Geschäftsa" has 10. Three dots follow inside the quotation marks.
    storeBalanceSheetLine("Andere Anlagen, Betriebs- und Geschäftsausstattung");  // 50 characters
    ScriptBrowser("BrBilzNormal", [](BrowseDriver& list) {
        // Answers are used up in the order of the questions. "Yes" to the first and "No" to the
        // second must leave the row in the list.
        DlgDriver::answer(IDYES);  // "really delete?"
        DlgDriver::answer(IDNO);   // accounts with balances
        EXPECT_FALSE(list.deleteRow());
        EXPECT_EQ(list.rowCount(), 1);
        ASSERT_EQ(Messages().size(), 2u);
        EXPECT_NE(Messages()[1].find("'Andere Anlagen, Betriebs- und Geschäftsa...' gefunden.\nSoll sie dennoch "
                                     "gelöscht werden ? "),
                  std::string::npos)
            << Messages()[1];
        // The second attempt asks both questions again, so it needs two fresh answers.
        DlgDriver::answer(IDYES);
        DlgDriver::answer(IDYES);
        EXPECT_TRUE(list.deleteRow());
        EXPECT_EQ(list.rowCount(), 0);
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(BrowseBilanzTxt(window(), nullptr, 0, 1), 0);
}

// The check returns 1 when the change may go on and 0 when the user declines. It is called
// directly here, without a list or an edit page.
TEST_F(EvaluationTexts, OnlyBalancesOfTheCurrentFiscalYearCount)
{
    StoreEvaluationText(window(), {"B200", 0, "Vorräte", ""});
    StoreEvaluationText(window(), {"B300", 1, "Umlaufvermögen", ""});
    // The account points at B200 with its first code and at B300 with its second, so the loop
    // below covers both ways of assignment.
    StoreLedgerAccount(window(), {"S3980", "Bestand Waren", "B200", "B300"});
    StoreBalance(window(), {"S3980", year_ - 1, 0, 700});
    // A balance record for the current year exists from here on, but with a budget value and no
    // amounts. It must not count, just as the 700 of the previous year must not.
    StoreBalance(window(), {"S3980", year_, 0, 0, 0, 0, 0, 300});  // a budget only
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sBilzTxt", 3));
    for (const char* code : {"B200", "B300"}) {
        SetFieldValue(r.get(), k::BilanzTxtKz, code);
        ASSERT_TRUE(dbFind(r.get(), k::BilanzTxtKz));
        // No answer is queued, since neither code should lead to a question.
        EXPECT_EQ(ktmain2::BilzTxtSaldenCheck(window(), r.get(), true), 1) << code;
    }
    // A negative amount counts as well: -20 in the current year is enough to make the check ask.
    StoreBalance(window(), {"S3980", year_, 11, -20});
    // After the loop the record still holds B300, so B200 has to be set and found again before the
    // check.
    SetFieldValue(r.get(), k::BilanzTxtKz, "B200");
    ASSERT_TRUE(dbFind(r.get(), k::BilanzTxtKz));
    DlgDriver::answer(IDNO);
    EXPECT_EQ(ktmain2::BilzTxtSaldenCheck(window(), r.get(), true), 0);
}

TEST_F(EvaluationTexts, TheListsPrintTheTextsAndTheAssignedAccounts)
{
    // Without texts the print returns 0 and starts no job. The next line relies on SetUp having
    // set the counter to 0.
    EXPECT_EQ(KontenZuordnungDruck(window()), 0);  // no texts: nothing printed
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().jobs, 0);

    storeBalanceSheetLine("Technische Anlagen und Maschinen");
    // B200 has no account assigned and must still appear in the list.
    StoreEvaluationText(window(), {"B200", 0, "Vorräte", ""});
    EXPECT_EQ(KontenZuordnungDruck(window()), 1);
    // Copied at once, because the second list print below replaces the recorded pages.
    const std::string assignment = printedText();
    for (const char* part : {"Kontenzuordnung", "B100", "S0420", "Technische Anlagen", "S0440", "Maschinen", "B200"})
        EXPECT_NE(assignment.find(part), std::string::npos) << part;
    // The accounts of a text stand before the next text. A missing B200 would give npos, the
    // largest value, and pass this comparison; the loop above has already ruled that out.
    EXPECT_LT(assignment.find("S0440"), assignment.find("B200"));

    // BilanzList asks for a selection before it prints, so the answer must be ready before the
    // call. KontenZuordnungDruck above runs without one.
    qvx::HeadlessHostDialogs().answerSelection({true, "", "", false});
    EXPECT_EQ(BilanzList(window(), nullptr, 0), 1);
    EXPECT_NE(printedText().find("Auswertungstexte"), std::string::npos);
    EXPECT_NE(printedText().find("Vorräte"), std::string::npos);
}

// ------------------------------------------------------- VAT-return lines

struct VatLine {
    // Number of the line and key of the record; the browse returns it as text.
    LONG line;
    const char* text;
    // Codes of one character for the two rows of the table on the edit page. 'P' reads as
    // "Position" and 'X' means unused.
    char kind, taxKind;
    // The comparison account need not exist; the page then shows "(ungültig)" in place of its
    // name.
    const char* account;
};

// Stores a line directly, without the checks of the edit page, which is how a test can bring in a
// code the page does not know. Numbers and single characters are passed by address, texts as they
// are. A failed ASSERT ends this helper but not the calling test.
void StoreVatLine(HWND window, const VatLine& v)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sUstVor", 1));
    ASSERT_NE(r, nullptr);
    SetFieldValue(r.get(), k::UstVorZeile, &v.line);
    SetFieldValue(r.get(), k::UstVorText, v.text);
    SetFieldValue(r.get(), k::UstVorArt, &v.kind);
    SetFieldValue(r.get(), k::UstVorStArt, &v.taxKind);
    SetFieldValue(r.get(), k::UstVorNr, "81");
    SetFieldValue(r.get(), k::UstVorVergleichsKto, v.account);
    ASSERT_TRUE(dbStore(r.get(), k::UstVorZeile));
}

// Reads a code of one character from the stored line, either kind or tax kind depending on field.
// The result 0 stands for a missing line and differs from 'X', the code for unused.
char storedVatKind(HWND window, LONG line, WORD field)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sUstVor", 3));
    SetFieldValue(r.get(), k::UstVorZeile, &line);
    char kind = 0;
    if (dbFind(r.get(), k::UstVorZeile)) GetFieldValue(r.get(), field, &kind);
    return kind;
}

// Adds nothing to the fixture; it gives the VAT-return tests a suite name of their own.
class VatLines : public EvaluationTexts {};

TEST_F(VatLines, AGermanCompanyChangesOnlyTheComparisonAccount)
{
    StoreLedgerAccount(window(), {"S1776", "Umsatzsteuer 19 %", "", ""});
    // 'Q' is a tax kind the program does not know. The page must show it as unused, and storing
    // the page must replace it by 'X'.
    StoreVatLine(window(), {10, "Steuerpflichtige Umsätze 19 %", 'P', 'Q', "S1776"});
    // S9999 is not stored as an account, which leads to "(ungültig)" in the second dialog.
    StoreVatLine(window(), {20, "Summe", 'S', 'B', "S9999"});
    ScriptBrowser("BrUstVor", [](BrowseDriver& list) {
        EXPECT_FALSE(list.newRow());
        EXPECT_FALSE(list.deleteRow());
        ScriptDialog("UstVor", [](DlgDriver& d) {
            EXPECT_EQ(d.text(m::itUstVorKontoName), "Umsatzsteuer 19 %");
            EXPECT_FALSE(d.enabled(k::UstVorText));
            EXPECT_FALSE(d.enabled(k::UstVorBlockNr));
            EXPECT_TRUE(d.enabled(k::UstVorVergleichsKto));
            EXPECT_EQ(d.cellText(m::itUstVorZeilen, 0, m::UstZeilenTyp), "Position");
            EXPECT_EQ(d.cellText(m::itUstVorZeilen, 1, m::UstZeilenTyp), "(unbenutzt)");  // stored as "Q"
            EXPECT_FALSE(d.cellEditable(m::itUstVorZeilen, 0, m::UstZeilenNr));
            const auto blocks = d.entries(k::UstVorBlockNr);
            // The entries run from block 0 to block 20, which makes 21. From 10 on a letter stands
            // in front: a for 10, and ten letters further k for 20.
            ASSERT_EQ(blocks.size(), 21u);
            EXPECT_EQ(blocks[0], "0 (nicht drucken)");
            EXPECT_EQ(blocks[10], "a Formularblock 10");
            EXPECT_EQ(blocks[20], "k Formularblock 20");
            Picture(d.window(), "ustvor_seite.png");
            // The account is the one already stored. What matters is that ok() writes the line
            // back, because this turns the unknown 'Q' into 'X'.
            EXPECT_TRUE(d.enter(k::UstVorVergleichsKto, "S1776"));
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.editRow());
        ScriptDialog("UstVor", [](DlgDriver& d) {
            EXPECT_EQ(d.text(m::itUstVorKontoName), "(ungültig)");
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_TRUE(list.lineDown());
        list.editRow();  // cancelled
        BrowsePicture(list, "ustvor_liste.png");
        EXPECT_TRUE(list.choose());
    });
    char line[12] = "";
    EXPECT_EQ(BrowseUStVor(window(), line), 1);
    EXPECT_STREQ(line, "20");
    EXPECT_EQ(storedVatKind(window(), 10, k::UstVorStArt), 'X');  // an unknown kind is stored back as unused
    EXPECT_EQ(storedVatKind(window(), 10, k::UstVorArt), 'P');
}

TEST_F(VatLines, ElsewhereLinesAreAddedAndListedWithTheirKinds)
{
    LONG country = 43;
    // The country is changed in the record that KtGetFKonst hands out, and no store follows. With
    // 43 in place of the German company's setting the list accepts new lines.
    tagWUXRECORD* konst = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &konst, TRUE));
    SetFieldValue(konst, k::FKonstLaendercode, &country);
    StoreVatLine(window(), {10, "Vorsteuer", 'P', 'B', ""});
    ScriptBrowser("BrUstVor", [](BrowseDriver& list) {
        ScriptDialog("UstVor", [](DlgDriver& d) {
            EXPECT_TRUE(d.enter(k::UstVorZeile, "30"));
            EXPECT_TRUE(d.enter(k::UstVorText, "Zahllast"));
            // Row 1 of the table is the tax row; its number ends up in UstVorStNr, which is read
            // back below.
            EXPECT_TRUE(d.enterCell(m::itUstVorZeilen, 1, m::UstZeilenNr, "66"));
            // Index and block number agree, because the list of blocks starts with 0.
            EXPECT_TRUE(d.select(k::UstVorBlockNr, 3));
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.newRow());
        EXPECT_EQ(list.rowCount(), 2);
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(BrowseUStVor(window(), nullptr), 0);
    // No kind was selected for the new line, and it is stored as unused, not as an empty
    // character.
    EXPECT_EQ(storedVatKind(window(), 30, k::UstVorArt), 'X');
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sUstVor", 3));
    const LONG line = 30;
    SetFieldValue(r.get(), k::UstVorZeile, &line);
    ASSERT_TRUE(dbFind(r.get(), k::UstVorZeile));
    EXPECT_EQ(textOf(r.get(), k::UstVorStNr), "66");
    LONG block = 0;
    GetFieldValue(r.get(), k::UstVorBlockNr, &block);
    EXPECT_EQ(block, 3);

    // The list shows the kinds as words.
    qvx::HeadlessHostDialogs().answerSelection({true, "", "", false});
    EXPECT_EQ(UstVorList(window(), nullptr, 0), 1);
    for (const char* word : {"Position", "Berechnung", "Zahllast"})
        EXPECT_NE(printedText().find(word), std::string::npos) << word;
}

TEST_F(EvaluationTexts, SelectionCodesAreAddedAndChosen)
{
    ScriptBrowser("SelKzBaum", [](BrowseDriver& list) {
        ScriptDialog("sdSelKzBaum", [](DlgDriver& d) {
            EXPECT_TRUE(d.enter(k::SelKzBaumCode, "KFZ"));
            EXPECT_TRUE(d.enter(k::SelKzBaumName, "Fahrzeugkosten"));
            Picture(d.window(), "selkzbaum_seite.png");
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.newRow());
        BrowsePicture(list, "selkzbaum_liste.png");
        EXPECT_TRUE(list.choose());
    });
    // The record is passed in empty and the browse fills it with the chosen row, so the name can
    // be read afterwards without a dbFind.
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sKzBaum", 3));
    EXPECT_EQ(BrowseSelKzBaum(window(), r.get(), ""), 1);
    EXPECT_EQ(textOf(r.get(), k::SelKzBaumName), "Fahrzeugkosten");
}

}  // namespace
}  // namespace masterdata::test
