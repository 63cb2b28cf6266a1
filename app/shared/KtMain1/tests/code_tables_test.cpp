// The code tables: browse lists with their edit pages and list prints, the
// standard table files, the look-ups of postal codes and banks, and the
// discount groups of a supplier.
#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "KtMain1/code_tables.h"
#include "KtMain1/code_tables_p.h"
#include "KtMain1/discount_groups.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/tests/master_data_test.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "db/export_file.h"
#include "dlg/dlg.h"
#include "forms/list_print.h"
#include "forms/output.h"
#include "host/host_dialogs.h"
#include "host/print_selection.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "qtui/browse_view.h"
#include "testing/qt_app.h"
#include "utils/files.h"
#include "win/text.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain1;
namespace fs = std::filesystem;
using Texts = std::vector<std::string>;
using qvx::BrowseDriver;
using qvx::DlgDriver;
using qvx::RenderBrowseToPng;
using qvx::ScriptBrowser;
using qvx::ScriptDialog;

namespace masterdata::test {
namespace {

// The prompt of the print selection: item 1 prints, 3 exports.

using ktmain1::RecordText;

// Exercises the code tables of a company that the base class prepares, mostly through the same
// windows a user would open. A test queues a script under the name of a list or dialog, then makes
// the call that opens it, and the script runs inside that call; a page script therefore has to be
// queued before the list command that needs it. Where entry is not the subject, the helpers store
// rows directly. Prints and messages are collected aside and checked once the list has closed. The
// print hook and the headless answers outlive a single fixture object, so set-up and tear-down
// reset them.
class CodeTables : public MasterDataTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the lines below already use the company it provides.
        MasterDataTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        // Sends list prints to the form output, where printed() reads them back. With an empty
        // hook a print fails, which the bank test uses for its error case.
        qvx::SetListPrintHook(FormPrintList);
        // Drops answers and file picks that an earlier test queued but did not use up; otherwise
        // the next prompt here would take them.
        qvx::HeadlessHostDialogs().reset();
        qvx::HeadlessFiles().reset();
    }
    void TearDown() override
    {
        // Unhooks before the base class takes the company down, in the reverse order of SetUp.
        qvx::SetListPrintHook({});
        MasterDataTest::TearDown();
    }

    // Every call opens a record of its own, and the returned pointer owns it, so the helpers below
    // need no explicit close.
    qvx::RecordPtr open(const char* table) { return qvx::RecordPtr(dbCreateOpenRecord(window(), nullptr, table, 1)); }
    void plz(const char* code, const char* town, const char* area)
    {
        auto r = open("sPlz");
        SetFieldValue(r.get(), k::PlzLandPlz, code);
        SetFieldValue(r.get(), k::PlzOrt, town);
        SetFieldValue(r.get(), k::PlzVorwahl, area);
        // A failed ASSERT leaves only this helper, not the test that called it, and it compiles
        // only in a function returning void. The test would run on without the row and fail again
        // at a later check.
        ASSERT_TRUE(dbStore(r.get(), 0));
    }
    void land(LONG code, const char* name, const char* language)
    {
        auto r = open("sLand");
        // Numbers are handed over by address and texts as the pointer itself, so a number needs a
        // variable or parameter to point at.
        SetFieldValue(r.get(), k::LandCode, &code);
        SetFieldValue(r.get(), k::LandLand, name);
        SetFieldValue(r.get(), k::LandSprache, language);
        ASSERT_TRUE(dbStore(r.get(), 0));
    }
    // Kind 1 is a salutation and kind 0 an attention line; both live in one table and are told
    // apart by this field alone.
    void anrede(DWORD kind, LONG country, LONG number, const char* text)
    {
        auto r = open("sAnrede");
        SetFieldValue(r.get(), k::AnredeIsAnrede, &kind);
        SetFieldValue(r.get(), k::AnredeLaenderCode, &country);
        SetFieldValue(r.get(), k::AnredeNr, &number);
        SetFieldValue(r.get(), k::AnredeText, text);
        ASSERT_TRUE(dbStore(r.get(), 0));
    }
    // Sets just the supplier and the number, which is all the numbering test looks at.
    void rabatt(const char* supplier, const char* number)
    {
        auto r = open("*ABFRabat");
        SetFieldValue(r.get(), k::RGrLieferant, supplier);
        SetFieldValue(r.get(), k::RGrNr, number);
        ASSERT_TRUE(dbStore(r.get(), 0));
    }
    // The temporary record lives until the end of the full expression, so it is still open while
    // its rows are counted.
    long count(const char* table) { return dbGetRecordCount(open(table).get()); }
    // Reads only the last recorded output and joins its pages without a separator. Call it after
    // the print that is meant, before another one replaces it.
    static std::string printed()
    {
        std::string all;
        for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) all += page.allText();
        return all;
    }
    // The folder the standard table files are exported to and imported from.
    fs::path stamm() { return fs::path(company().folder()) / "STAMM"; }
};

TEST_F(CodeTables, PostalCodesAreEnteredListedAndPrinted)
{
    ScriptBrowser("BrPlz", [&](BrowseDriver& list) {
        EXPECT_EQ(list.title(), "Postleitzahlen");
        EXPECT_EQ(list.columnTitles(), (Texts{"Postleitzahl", "Ort", "Vorwahl"}));
        for (const Texts& row : {Texts{"70173", "Stuttgart", "0711"}, Texts{"a-80331", "München", "089"}}) {
            // The script holds row by reference. That works because newRow() below opens the page
            // and runs the script before the loop moves on.
            ScriptDialog("Plz", [&](DlgDriver& d) {
                EXPECT_TRUE(d.enter(k::PlzLandPlz, row[0]));
                EXPECT_TRUE(d.enter(k::PlzOrt, row[1]));
                EXPECT_TRUE(d.enter(k::PlzVorwahl, row[2]));
                if (row[0] == "70173") Picture(d.window(), "plz_bearbeiten.png");
                EXPECT_TRUE(d.ok());
            });
            EXPECT_TRUE(list.newRow()) << list.error();
        }
        EXPECT_EQ(list.rowCount(), 2);
        // Rows count from 0, and codes sort as text: "70173" comes before "A-80331", so the second
        // row is the one entered in lower case.
        EXPECT_EQ(list.rowTexts(1), (Texts{"A-80331", "München", "089"}));  // the mask's upper case
        std::string why;
        EXPECT_TRUE(RenderBrowseToPng(list.window(), PicturePath("plz_liste.png"), &why)) << why;

        // Print from 8 on: the prompt's range is the subtitle.
        ScriptDialog("Auswahl", [](DlgDriver& d) {
            EXPECT_EQ(d.caption(), "Auswahl Postleitzahlenstamm");
            EXPECT_TRUE(d.enter(kPromptFrom, "8"));
            EXPECT_TRUE(d.click(kPromptPrint));
        });
        qvx::HeadlessHostDialogs().answerSelection({false, "8", "", false});
        EXPECT_TRUE(list.print());

        // The same range exported to a file.
        ScriptDialog("Auswahl", [](DlgDriver& d) {
            EXPECT_TRUE(d.enter(kPromptFrom, "8"));
            EXPECT_TRUE(d.click(kPromptExport));
        });
        // The export asks for a file name instead of a print selection, so a file pick is queued
        // here and no selection answer.
        qvx::HeadlessFiles().pick((fs::path(company().folder()) / "plz.csv").string());
        EXPECT_TRUE(list.print());
        EXPECT_TRUE(list.close());
    });
    // Only now does the list open and the script above run. The result is 0 because the script
    // closes the list without choosing a row.
    EXPECT_EQ(BrowsePlz(window(), nullptr, "", k::PlzLandPlz), 0);
    // The file begins with the column titles. Of the two rows only "A-80331" is not below "8" when
    // compared as text, so "70173" is left out.
    EXPECT_EQ(qvx::ReadWholeFile((fs::path(company().folder()) / "plz.csv").string()),
              "Postleitzahl;Ort;Vorwahl\nA-80331;München;089\n");
    const std::string all = printed();
    EXPECT_NE(all.find("Postleitzahlen"), std::string::npos) << all;
    EXPECT_NE(all.find("von 8 bis Ende"), std::string::npos) << all;
    EXPECT_NE(all.find("München"), std::string::npos) << all;
    // The missing town shows that the range limited the rows and did not merely change the
    // subtitle.
    EXPECT_EQ(all.find("Stuttgart"), std::string::npos) << all;
    EXPECT_TRUE(Messages().empty());
}

// The edit pages as the host's --show-dialog draws them, with empty values.
TEST_F(CodeTables, EveryEditPageDrawsOnItsOwn)
{
    for (const char* name : {"Plz", "Bank", "Land", "Anrede", "RabattGr"}) {
        std::string why;
        // EXPECT rather than ASSERT, so that one page that fails to draw does not keep the
        // remaining ones from being tried; the name in the message tells which it was.
        EXPECT_TRUE(qvx::RenderLibraryDialogToPng(window(), ktmain1::Instance(), name,
                                                  PicturePath(std::string("leer_") + name + ".png"), &why))
            << name << ": " << why;
    }
}

TEST_F(CodeTables, ListsOfferEditingOnlyWithTheRight)
{
    land(49, "Deutschland", "Deutsch");
    // Clears the single bit with value 8 in the first word of rights and leaves the others alone:
    // 0x0F, for example, would become 0x07.
    DWORD noEdit = GetModuleRights(window(), 0) & ~DWORD{8};
    ASSERT_TRUE(SetModuleRights(window(), 0, &noEdit));
    for (const char* name : {"BrPlz", "BrBank", "BrLand", "BrABFRabatt"}) {
        // All four scripts are queued before any list opens, so the name is captured by value; the
        // loop variable is gone by the time a script runs.
        ScriptBrowser(name, [name](BrowseDriver& list) {
            const auto commands = list.commands();
            EXPECT_EQ(std::count(commands.begin(), commands.end(), BRCMD_NEW), 0) << name;
            EXPECT_EQ(std::count(commands.begin(), commands.end(), BRCMD_EDIT), 0) << name;
            EXPECT_TRUE(list.close());
        });
    }
    // These calls open the lists queued above, in the same order. The discount groups also need a
    // supplier, since their list shows one supplier at a time.
    BrowsePlz(window(), nullptr, nullptr, 0);
    BrowseBank(window(), nullptr, nullptr, 0);
    BrowseLand(window(), nullptr, 0, nullptr);
    BrowseRabattGr(window(), nullptr, "K10000");
}

TEST_F(CodeTables, SwissCompaniesCallTheBankCodeClearingNumber)
{
    tagWUXRECORD* konst = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &konst, FALSE));
    const LONG swiss = 41;
    // The country code is changed in the record handed out and not stored. The titles and labels
    // expected below therefore depend on the bank list reading the code from that same record.
    SetFieldValue(konst, k::FKonstLaendercode, &swiss);
    ScriptBrowser("BrBank", [&](BrowseDriver& list) {
        EXPECT_EQ(list.columnTitles(), (Texts{"Clearing Nr.", "Bezeichnung"}));
        ScriptDialog("Bank", [](DlgDriver& d) {
            // The label on the edit page has to follow the country as well as the column title of
            // the list.
            EXPECT_EQ(d.text(m::itBankBlzText), "Clearing Nr.:");
            EXPECT_TRUE(d.enter(k::BankBankleitzahl, "230"));
            EXPECT_TRUE(d.enter(k::BankBezeichnung, "Bank in Zürich"));
            Picture(d.window(), "bank_bearbeiten.png");
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.newRow());
        ScriptDialog("Auswahl", [](DlgDriver& d) {
            EXPECT_EQ(d.caption(), "Auswahl Bankenstamm");
            EXPECT_TRUE(d.click(kPromptPrint));
        });
        qvx::HeadlessHostDialogs().answerSelection({true, "", "", false});
        EXPECT_TRUE(list.print());
        // Choosing, unlike closing, makes BrowseBank below return 1 and leaves the chosen row in
        // the record passed to it.
        EXPECT_TRUE(list.choose());
    });
    auto bank = open("sBank");
    EXPECT_EQ(BrowseBank(window(), bank.get(), nullptr, k::BankBankleitzahl), 1);
    EXPECT_EQ(RecordText(bank.get(), k::BankBezeichnung), "Bank in Zürich");
    const std::string all = printed();
    EXPECT_NE(all.find("Bankenliste"), std::string::npos) << all;
    EXPECT_NE(all.find("Clearing Nr."), std::string::npos) << all;

    // Without a form output the print fails with the list's own message.
    qvx::SetListPrintHook({});
    ScriptDialog("Auswahl", [](DlgDriver& d) { EXPECT_TRUE(d.click(kPromptPrint)); });
    qvx::HeadlessHostDialogs().answerSelection({true, "", "", false});
    EXPECT_EQ(ktmain1::PrintBankList(window(), bank.get()), 0);
    // Comparing the whole list of messages also proves that the steps before the failed print
    // reported nothing.
    EXPECT_EQ(Messages(), (Texts{"Es ist ein Fehler beim Druck des Bankenstamms aufgetreten"}));
}

TEST_F(CodeTables, SalutationsAndAttentionLinesAreKeptApartByKindAndCountry)
{
    // The countries have to exist first: the lists show their names in place of the codes, and the
    // edit page offers them in its drop-down.
    land(49, "Deutschland", "Deutsch");
    land(43, "Österreich", "Deutsch (AT)");
    anrede(1, 49, 1, "Sehr geehrter Herr");
    anrede(1, 43, 2, "Sehr geehrte Frau");
    // Has the same country and number as the first salutation. Only the kind differs, so both rows
    // can be stored only if the kind belongs to the key.
    anrede(0, 49, 1, "z. H. Herrn");
    ScriptBrowser("BrAnrede", [](BrowseDriver& list) {
        EXPECT_EQ(list.columnTitles(), (Texts{"Nr", "Land", "Text"}));
        ASSERT_EQ(list.rowCount(), 2);
        EXPECT_EQ(list.rowTexts(0), (Texts{"1", "Deutschland", "Sehr geehrter Herr"}));
        EXPECT_EQ(list.rowTexts(1), (Texts{"2", "Österreich", "Sehr geehrte Frau"}));
        std::string why;
        EXPECT_TRUE(RenderBrowseToPng(list.window(), PicturePath("anrede_liste.png"), &why)) << why;
        EXPECT_TRUE(list.close());
    });
    // Country 0 lists the rows of all countries, and the last argument picks the kind; with 43
    // further down only the Austrian row is left.
    BrowseAnrede(window(), nullptr, 0, 1);
    ScriptBrowser("BrAnrede", [](BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 1);  // Austria only
        EXPECT_TRUE(list.close());
    });
    BrowseAnrede(window(), nullptr, 43, 1);

    // A new attention line starts in the company's country.
    ScriptBrowser("BrZuHaenden", [](BrowseDriver& list) {
        EXPECT_EQ(list.title(), "Zu Händen Texte");
        // One row, although the table holds three: the two salutations belong to the other list.
        EXPECT_EQ(list.rowCount(), 1);
        ScriptDialog("Anrede", [](DlgDriver& d) {
            EXPECT_EQ(d.entries(k::AnredeLaenderCode), (Texts{"Deutschland", "Österreich"}));
            EXPECT_EQ(d.text(k::AnredeLaenderCode), "Deutschland");
            EXPECT_TRUE(d.enter(k::AnredeNr, "2"));
            EXPECT_TRUE(d.enter(k::AnredeText, "z. H. Frau"));
            // The country is changed after number and text were entered, and the look-up by key
            // near the end checks that the row was stored under the newly selected one.
            EXPECT_TRUE(d.selectText(k::AnredeLaenderCode, "Österreich"));
            Picture(d.window(), "anrede_bearbeiten.png");
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        EXPECT_EQ(list.rowCount(), 2);
        ScriptDialog("Anrede", [](DlgDriver& d) {
            EXPECT_FALSE(d.enabled(k::AnredeLaenderCode));  // part of the key
            EXPECT_TRUE(d.cancel());
        });
        // The page was cancelled, so editRow() reports false; that is the expected outcome here
        // and not an error.
        EXPECT_FALSE(list.editRow());
        qvx::HeadlessHostDialogs().answerSelection({true, "", "", false});
        EXPECT_TRUE(list.print());
        EXPECT_TRUE(list.close());
    });
    BrowseAnrede(window(), nullptr, 0, 0);
    auto row = open("sAnrede");
    const DWORD attention = 0;
    const LONG austria = 43, two = 2;
    // All three key fields have to be filled before dbFind, as the row is identified by kind,
    // country and number together.
    SetFieldValue(row.get(), k::AnredeIsAnrede, &attention);
    SetFieldValue(row.get(), k::AnredeLaenderCode, &austria);
    SetFieldValue(row.get(), k::AnredeNr, &two);
    ASSERT_TRUE(dbFind(row.get(), k::AnredeMainIndex));
    EXPECT_EQ(RecordText(row.get(), k::AnredeText), "z. H. Frau");
    // The print: attention lines only, each with its country's name.
    const std::string all = printed();
    EXPECT_NE(all.find("Zu Händen Texte"), std::string::npos) << all;
    EXPECT_NE(all.find("Österreich"), std::string::npos) << all;
    EXPECT_NE(all.find("z. H. Herrn"), std::string::npos) << all;
    // Salutations share the table with the attention lines, so their absence shows that the print
    // filters by kind.
    EXPECT_EQ(all.find("Sehr geehrte"), std::string::npos) << all;
}

TEST_F(CodeTables, DiscountGroupsNumberPerSupplierAndCoupleRateAndFactor)
{
    struct Case {
        std::int64_t rate, factor;  // ten-thousandths
    } cases[] = {{125000, 8750}, {100000, 9000}, {0, 10000}, {1000000, 0}, {333300, 6667}};
    for (const Case& c : cases) {
        // The factor is 1 minus the rate divided by 100. At 12.5 percent the rate is held as
        // 125000 and the factor becomes 10000 - 125000 / 100 = 8750, that is 0.875; a rate of 100
        // percent gives 0.
        EXPECT_EQ(ktmain1::RabattFaktor(tagCY{c.rate}).int64, c.factor) << c.rate;
        if (c.rate != 333300) {  // 0.6667 is rounded
            EXPECT_EQ(ktmain1::RabattSatz(tagCY{c.factor}).int64, c.rate) << c.factor;
        }
    }
    // A supplier without groups starts at 1.
    EXPECT_EQ(ktmain1::NextRabattGrNr(window(), "K10000"), "1");
    // Nine groups bring the next number to two digits, where comparing as text and comparing as
    // numbers begin to differ.
    for (const char* n : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) rabatt("K10000", n);
    rabatt("K20000", "50");
    EXPECT_EQ(ktmain1::NextRabattGrNr(window(), "K10000"), "10");  // "9" is the highest, not "50" of another
    rabatt("K10000", "11");
    // As text "9" would still be the highest and 10 would come next. The result 12 shows that
    // numbers are compared, and that the free 10 is not filled in.
    EXPECT_EQ(ktmain1::NextRabattGrNr(window(), "K10000"), "12");
    EXPECT_EQ(ktmain1::NextRabattGrNr(window(), "K20000"), "51");

    // This supplier has no groups yet, so the two created here get the numbers 1 and 2 that are
    // looked up at the end.
    ScriptBrowser("BrABFRabatt", [](BrowseDriver& list) {
        EXPECT_EQ(list.title(), "Rabattgruppen K30000");
        EXPECT_EQ(list.rowCount(), 0);
        ScriptDialog("RabattGr", [](DlgDriver& d) {
            EXPECT_TRUE(d.enter(k::RGrName, "Schrauben"));
            // Rate and factor are entered alternately to check both directions: 0,9 sets the rate
            // to 10,00, then a rate of 12,5 sets the factor to 0,875. The last entry is the one
            // that gets stored.
            EXPECT_TRUE(d.enter(m::itRabattFaktor, "0,9"));
            EXPECT_EQ(d.text(k::RGrSatz), "10,00");
            EXPECT_TRUE(d.enter(k::RGrSatz, "12,5"));
            EXPECT_EQ(d.text(m::itRabattFaktor), "0,875");
            Picture(d.window(), "rabattgruppe_bearbeiten.png");
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        // Changing keeps the rate; a new group starts from none.
        for (auto [name, factor, command] :
             {std::tuple{"Schrauben", "0,875", BRCMD_EDIT}, std::tuple{"", "1", BRCMD_NEW}}) {
            ScriptDialog("RabattGr", [name = std::string(name), factor = std::string(factor)](DlgDriver& d) {
                EXPECT_EQ(d.text(k::RGrName), name);
                EXPECT_EQ(d.text(m::itRabattFaktor), factor);
                EXPECT_TRUE(d.enter(k::RGrName, name.empty() ? "Dübel" : "Muttern"));
                EXPECT_TRUE(d.ok());
            });
            EXPECT_TRUE(list.command(command)) << list.error();
        }
        EXPECT_EQ(list.rowCount(), 2);
        qvx::HeadlessHostDialogs().answerSelection({true, "", "", false});
        EXPECT_TRUE(list.print());
        EXPECT_TRUE(list.close());
    });
    BrowseRabattGr(window(), nullptr, "K30000");
    auto row = open("*ABFRabat");
    SetFieldValue(row.get(), k::RGrLieferant, "K30000");
    // No script entered a number, so finding the groups under "1" and "2" shows that the page
    // assigns them, and that renaming kept the first one.
    SetFieldValue(row.get(), k::RGrNr, "1");
    ASSERT_TRUE(dbFind(row.get(), k::RGrKeyNr));
    EXPECT_EQ(RecordText(row.get(), k::RGrName), "Muttern");
    tagCY rate{};
    GetFieldValue(row.get(), k::RGrSatz, &rate);
    // 12.5 percent in ten-thousandths: the rate survived an edit that changed only the name.
    EXPECT_EQ(rate.int64, 125000);
    // The supplier is still in the record from the first look-up, so only the number has to change
    // for the second.
    SetFieldValue(row.get(), k::RGrNr, "2");
    ASSERT_TRUE(dbFind(row.get(), k::RGrKeyNr));
    EXPECT_EQ(RecordText(row.get(), k::RGrName), "Dübel");
    const std::string all = printed();
    EXPECT_NE(all.find("Rabattgruppen für K30000"), std::string::npos) << all;
    EXPECT_NE(all.find("Muttern"), std::string::npos) << all;
}

TEST_F(CodeTables, PostalCodesExportImportAndExportToTheSameBytes)
{
    plz("70173", "Stuttgart", "0711");
    plz("A-1010", "Wien", "01");
    // The tab inside the town is deliberate: tabs separate the fields in the file, so this row
    // comes back whole only if the export writes it in a way the import can tell apart.
    plz("80331", "München\tMitte", "089");
    // FALSE exports and TRUE imports, here and for the other tables below.
    ASSERT_EQ(ImExPlz(window(), FALSE), 1) << ::testing::PrintToString(Messages());
    const auto first = qvx::ReadWholeFile((stamm() / "SPLZ.STD").string());
    ASSERT_TRUE(first);
    // The 17 characters are the first line with its line break, 14 in all, and the first three
    // letters of the column names.
    EXPECT_EQ(first->substr(0, 17), "QVXSTD\t1\tsPlz\nPlz");
    // Emptied first, so that the three rows counted after the import can only come from the file.
    ASSERT_TRUE(dbReset(open("sPlz").get()));
    ASSERT_EQ(ImExPlz(window(), TRUE), 1);
    EXPECT_EQ(count("sPlz"), 3);
    ASSERT_EQ(ImExPlz(window(), FALSE), 1);
    // Both sides are optional values, and first is known to be filled, so a missing second file
    // would fail the comparison too.
    EXPECT_EQ(qvx::ReadWholeFile((stamm() / "SPLZ.STD").string()), first);

    // The other tables through the same function.
    land(49, "Deutschland", "Deutsch");
    anrede(1, 49, 1, "Herr");
    // The functions share one signature, which allows them to be called from a list. No bank was
    // stored, so SBANK.STD also covers the export of an empty table.
    for (auto* imex : {ImExBank, ImExLand, ImExAnrede}) EXPECT_EQ(imex(window(), FALSE), 1);
    for (const char* name : {"SBANK.STD", "SLAND.STD", "SANREDE.STD"}) EXPECT_TRUE(fs::exists(stamm() / name)) << name;
    ASSERT_TRUE(dbReset(open("sAnrede").get()));
    EXPECT_EQ(ImExAnrede(window(), TRUE), 1);
    EXPECT_EQ(count("sAnrede"), 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CodeTables, ADamagedPostalCodeFileIsRefusedWholeNamingTheLine)
{
    plz("70173", "Stuttgart", "0711");
    // No export has run in this test, so the folder has to be made before the file can be written
    // by hand.
    fs::create_directories(stamm());
    ASSERT_TRUE(qvx::WriteFileAtomically((stamm() / "SPLZ.STD").string(),
                                         "QVXSTD\t1\tsPlz\nPlzLandPlz\tPlzOrt\tPlzVorwahl\n"
                                         "10115\tBerlin\t030\n"
                                         "20095\tHamburg\t040\tzuviel\n"));
    EXPECT_EQ(ImExPlz(window(), TRUE), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("SPLZ.STD konnte nicht eingelesen werden"), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find("Zeile 4"), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find("Es wurde nichts übernommen."), std::string::npos) << Messages()[0];
    // The one row left is Stuttgart from before the import, so a refused file neither adds its
    // good rows nor clears the table.
    EXPECT_EQ(count("sPlz"), 1);  // Berlin was not kept
}

TEST_F(CodeTables, PostalCodeLookUpCompletesTownCodeAndAreaCodes)
{
    plz("70173", "Stuttgart", "0711");
    plz("70174", "Stuttgart", "0711");
    plz("80331", "München", "089");
    // Each case gives the four texts before the call, the result, and the same four texts after
    // it.
    struct Case {
        const char *plz, *ort, *telefon, *telefax;
        LONG result;
        const char *plzAfter, *ortAfter, *telefonAfter, *telefaxAfter;
    } cases[] = {
        {"80331", "", "", "", 1, "80331", "München", "089", "089"},
        {"", "München", "089/12345", "", 1, "80331", "München", "089/12345", "089/"},
        {"", "Stuttgart", "0711 2345", "", 1, "70173", "Stuttgart", "0711 2345", "0711"},  // first of two towns
        {"80331", "München", "", "", 0, "80331", "München", "", ""},                       // both given
        {"99999", "", "", "", 0, "99999", "", "", ""},                                     // unknown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plz) + "/" + c.ort);
        // PlzFind writes its results into the buffers it is given, so each case gets fresh arrays,
        // and their sizes are passed along as the limits.
        char plzText[12], ortText[36], telefon[30], telefax[30];
        qvx::copyText(plzText, sizeof plzText, c.plz);
        qvx::copyText(ortText, sizeof ortText, c.ort);
        qvx::copyText(telefon, sizeof telefon, c.telefon);
        qvx::copyText(telefax, sizeof telefax, c.telefax);
        const PlzFindBuffers b{plzText, sizeof plzText, ortText, sizeof ortText,
                               telefon, sizeof telefon, telefax, sizeof telefax};
        // No list script is queued yet, so each of these cases has to be settled without opening
        // the list, even the town that has two codes.
        EXPECT_EQ(PlzFind(window(), b, FALSE), c.result);
        EXPECT_STREQ(plzText, c.plzAfter);
        EXPECT_STREQ(ortText, c.ortAfter);
        EXPECT_STREQ(telefon, c.telefonAfter);
        EXPECT_STREQ(telefax, c.telefaxAfter);
    }
    // A code that matches two rows opens the list at the code.
    ScriptBrowser("BrPlz", [](BrowseDriver& list) {
        EXPECT_EQ(list.rowTexts(list.current())[0], "70173");
        // Moves from 70173, where the list opened, to 70174, so that the result below proves the
        // choice was used and not just the first match.
        EXPECT_TRUE(list.select(list.current() + 1));
        EXPECT_TRUE(list.choose());
    });
    char plzText[12] = "7017*", ortText[36] = "";
    // The telephone and fax members are left out of the braces and so are zero; the look-up has to
    // work without them.
    EXPECT_EQ(PlzFind(window(), {plzText, sizeof plzText, ortText, sizeof ortText}, FALSE), 1);
    EXPECT_STREQ(plzText, "70174");
    EXPECT_STREQ(ortText, "Stuttgart");
}

// The company constants dialog looks the towns of its address blocks up
// through the postal codes.
TEST_F(CodeTables, TheCompanyDialogLooksTownsUpInThePostalCodes)
{
    plz("80331", "München", "089");
    ScriptDialog("Mandant bearbeiten - MUSTER", [](DlgDriver& d) {
        EXPECT_TRUE(d.enter(k::FKonstLandPlz, "80331"));
        // Town and telephone numbers are emptied first because the look-up only completes what is
        // missing; with code and town both given it does nothing.
        EXPECT_TRUE(d.enter(k::FKonstOrt, ""));
        EXPECT_TRUE(d.enter(k::FKonstTelefon, ""));
        EXPECT_TRUE(d.enter(k::FKonstTelefax, ""));
        EXPECT_TRUE(d.lookup(k::FKonstOrt));
        EXPECT_EQ(d.text(k::FKonstOrt), "München");
        EXPECT_EQ(d.text(k::FKonstTelefon), "089");
        EXPECT_EQ(d.text(k::FKonstTelefax), "089");
        EXPECT_TRUE(d.selectPage(ktutils::kPageFinanz));
        // The second address block is tried in the other direction: the town is given and the code
        // is looked up.
        EXPECT_TRUE(d.enter(k::FKonstFinanzPlz, ""));
        EXPECT_TRUE(d.enter(k::FKonstFinanzOrt, "München"));
        EXPECT_TRUE(d.lookup(k::FKonstFinanzOrt));
        EXPECT_EQ(d.text(k::FKonstFinanzPlz), "80331");
        EXPECT_TRUE(d.cancel());
    });
    // The result is 0 because the script cancels the dialog, which also keeps the looked-up values
    // from being stored.
    EXPECT_EQ(KtEditMandant(window()), 0);
}

TEST_F(CodeTables, CountryNamesAndLanguages)
{
    ScriptBrowser("BrLand", [](BrowseDriver& list) {
        ScriptDialog("Land", [](DlgDriver& d) {
            EXPECT_TRUE(d.enter(k::LandCode, "43"));
            EXPECT_TRUE(d.enter(k::LandLand, "Österreich"));
            EXPECT_TRUE(d.enter(k::LandSprache, "Deutsch (Österreich)"));
            EXPECT_TRUE(d.enter(k::LandEGUstKz, "at"));
            EXPECT_TRUE(d.enter(k::LandPlzPrefix, "a"));
            EXPECT_TRUE(d.enter(k::LandVorwahl, "0043"));
            Picture(d.window(), "land_bearbeiten.png");
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        // The prefix and the tax code were typed in lower case and come back in capitals. The list
        // puts its columns in a different order from the page.
        EXPECT_EQ(list.rowTexts(0), (Texts{"43", "A", "0043", "Österreich", "Deutsch (Österreich)", "AT"}));
        std::string why;
        EXPECT_TRUE(RenderBrowseToPng(list.window(), PicturePath("land_liste.png"), &why)) << why;
        EXPECT_TRUE(list.close());
    });
    BrowseLand(window(), nullptr, 0, nullptr);
    land(49, "Deutschland", "Deutsch");
    land(33, "Frankreich", "Französisch");
    // This language makes the two orders below differ: the country comes last by its name but
    // first by its language.
    land(41, "Schweiz", "Alemannisch");
    char name[36] = "x";
    EXPECT_EQ(GetLaendercodeName(window(), 33, name, sizeof name), 1);
    EXPECT_STREQ(name, "Frankreich");
    EXPECT_EQ(GetLaendercodeName(window(), 7, name, sizeof name), 0);
    // An unknown code also empties the buffer, so the name from the call before does not linger.
    EXPECT_STREQ(name, "");
    HWND dialog = DlgOpen(window(), ModuleFind("DlgFixture"), "KUNDE", 0);
    ASSERT_TRUE(dialog);
    constexpr WORD kList = 3005;
    // Collects the country codes behind the entries in the order shown, then clears the list so
    // that the next fill starts from nothing.
    auto codes = [&] {
        std::vector<LONG> data;
        for (int i = 0; i < DlgListGetSize(dialog, kList); ++i) data.push_back(DlgListGetItemData(dialog, kList, i));
        DlgListClear(dialog, kList);
        return data;
    };
    // Österreich is expected between Frankreich and Schweiz, so Ö sorts like O; by plain character
    // values it would come last.
    FillComboSprachen(window(), dialog, kList);  // Deutschland, Frankreich, Österreich, Schweiz
    EXPECT_EQ(codes(), (std::vector<LONG>{49, 33, 43, 41}));
    // Sorted by language this time, but the value behind each entry is still the country code.
    FillComboMahnsprache(window(), dialog, kList);  // Alemannisch, Deutsch, Deutsch (Österreich), Französisch
    EXPECT_EQ(codes(), (std::vector<LONG>{41, 49, 43, 33}));
    DlgClose(dialog);
}

}  // namespace
}  // namespace masterdata::test
