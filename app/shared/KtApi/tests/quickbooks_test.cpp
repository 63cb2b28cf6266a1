// The QuickBooks IIF importer: the reading of fields, sections and address
// lines as tables of cases, and import runs on the master-data fixture
// company that check what the product then shows (accounts, articles with
// their quantities, suppliers and bills of materials, payment terms, text
// blocks, to-dos), the protocol, the overwrite question and the roll-back
// of a cancelled run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "KtAbf/bill_of_materials.h"
#include "KtMain1/code_tables.h"
#include "KtMain2/bank_connections.h"
#include "KtApi/import/import_protocol.h"
#include "KtApi/import/importer.h"
#include "KtApi/quickbooks/iif_reader.h"
#include "KtApi/quickbooks/person_rules.h"
#include "KtApi/quickbooks/quickbooks_run.h"
#include "KtMain1/tests/master_data_test.h"
#include "db/db.h"
#include "ids/KtApi.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "utils/codepage.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "win/module.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktapi::quickbooks {
namespace {

namespace k = ids::KtrWin;
namespace m1 = ids::KtMain1;
namespace s = ids::KtApi;
using qvx::LongField;
using qvx::TextField;

// ------------------------------------------------------------ reading

TEST(IifFields, NextFieldTakesFieldsFromTheLeft)
{
    // The expected fields are taken in turn from one line. The empty field at the end of a row
    // shows that a used-up line goes on giving empty fields. Quotation marks vanish, doubled ones
    // too, and a written backslash with n becomes a blank.
    struct Case {
        const char* line;
        std::vector<std::string> fields;
    } cases[] = {
        {"VEND\tMeier\t10\t", {"VEND", "Meier", "10", ""}},
        {"\"VEND\"\t\"Meier \"\"GmbH\"\"\"\t", {"VEND", "Meier GmbH", ""}},
        {"MEMO\tZeile 1\\nZeile 2\t", {"MEMO", "Zeile 1 Zeile 2", ""}},
        // The last field without a tab behind it is read, not lost.
        {"HDR\tQuickBooks\tVersion 5.1G", {"HDR", "QuickBooks", "Version 5.1G", ""}},
        {"", {"", ""}},
    };
    for (const Case& c : cases) {
        // NextField cuts the field it returns off the string, so it needs a copy it may change;
        // the message still prints the untouched line.
        std::string line = c.line;
        for (const std::string& expected : c.fields) EXPECT_EQ(NextField(line), expected) << c.line;
    }
}

TEST(IifFields, ShortenTextAndWholeNumbers)
{
    // A text of exactly the limit is the boundary: it stays whole, without dots.
    const std::string forty2(42, 'x');
    const std::string fifty = "Alpha Beta Gamma Delta Epsilon Zeta Eta Theta Iota";  // 50
    ASSERT_EQ(fifty.size(), 50u);
    EXPECT_EQ(ShortenText(forty2, 42), forty2);
    // The dots take 3 of the 42 characters, leaving 39, which here end with "Eta". The cut goes
    // back to the last blank within them, after "Zeta", so the result has 38 characters.
    EXPECT_EQ(ShortenText(fifty, 42), "Alpha Beta Gamma Delta Epsilon Zeta...");
    // Without a blank to go back to, the cut is made inside the word: 39 characters and three dots
    // fill the 42 exactly.
    EXPECT_EQ(ShortenText(std::string(50, 'y'), 42), std::string(39, 'y') + "...");
    // Characters, not bytes: umlauts count once.
    EXPECT_EQ(ShortenText("Müller Ölwerke", 14), "Müller Ölwerke");

    // Leading blanks and a sign are accepted and reading stops at the first other character, so
    // "12.5" gives 12, not a rounded 13. A text without leading digits gives 0, which cannot be
    // told from a real zero.
    const std::pair<const char*, LONG> numbers[] = {{"  42abc", 42}, {"-7", -7}, {"+3x", 3}, {"abc", 0}, {"", 0},
                                                    {"12.5", 12}};
    for (const auto& [text, value] : numbers) EXPECT_EQ(WholeNumber(text), value) << text;
}

TEST(IifAddresses, ResolveAddressByThePostalCodeLine)
{
    // The line with a five-digit code and a city anchors the result: the line directly before it
    // is the street, the first is the name and the second the addition if it is not already the
    // street. Of four lines before the code the third is dropped, and lines after it are ignored.
    // A single line before the code is not used, so only code and city are filled.
    struct Case {
        std::array<std::string, 5> lines;
        // An expectation written as empty braces means that every field stays empty, which is how
        // an address without a usable postal code line shows.
        ResolvedAddress expected;
    } cases[] = {
        {{"Meier GmbH", "Vertrieb", "Hauptstr. 5", "80331 München", ""},
         {"Meier GmbH", "Vertrieb", "Hauptstr. 5", "80331", "München"}},
        {{"Meier GmbH", "Vertrieb", "zu Händen Frau Kurz", "Hauptstr. 5", "80331  München"},
         {"Meier GmbH", "Vertrieb", "Hauptstr. 5", "80331", "München"}},
        {{"Meier GmbH", "Hauptstr. 5", "80331 München", "", ""}, {"Meier GmbH", "", "Hauptstr. 5", "80331", "München"}},
        {{"Meier GmbH", "80331 München", "", "", ""}, {"", "", "", "80331", "München"}},
        // A four-digit code is not taken; a line of digits only is a number.
        {{"Huber", "Ring 1", "1010 Wien", "", ""}, {}},
        {{"Huber", "Ring 1", "0891234567", "", ""}, {}},
        {{"Huber", "Ring 1", "80331 München", "0891234567", ""}, {"Huber", "", "Ring 1", "80331", "München"}},
    };
    for (const Case& c : cases) {
        // Compared field by field, so that a failure names the part that went wrong; the first
        // line of the address identifies the case.
        const ResolvedAddress a = ResolveAddress(c.lines);
        EXPECT_EQ(a.name1, c.expected.name1) << c.lines[0] << "|" << c.lines[2];
        EXPECT_EQ(a.name2, c.expected.name2) << c.lines[0];
        EXPECT_EQ(a.street, c.expected.street) << c.lines[0];
        EXPECT_EQ(a.postalCode, c.expected.postalCode) << c.lines[0];
        EXPECT_EQ(a.city, c.expected.city) << c.lines[0];
    }
}

TEST(IifAddresses, ShortNamesTaxKeysAndCurrencyFlags)
{
    // The short name fills the field's 41 characters at most.
    const std::string name30(30, 'n');
    // 30 characters, 3 for the separator and 8 for the city make exactly 41, so the city still
    // fits.
    EXPECT_EQ(PersonShortName(name30, "Augsburg"), name30 + " - Augsburg");
    // One letter more in the city would make 42. The city is then left out whole, together with
    // its separator, rather than cut.
    EXPECT_EQ(PersonShortName(name30, "Stuttgart"), name30);
    // An empty city keeps the separator, trailing blank included.
    EXPECT_EQ(PersonShortName("Meier", ""), "Meier - ");
    // Here the name alone has 46 characters. It is shortened as ShortenText does: 38 remain beside
    // the dots, and the last blank among them stands after the 20 letters.
    EXPECT_EQ(PersonShortName(std::string(20, 'a') + " " + std::string(25, 'b'), ""), std::string(20, 'a') + "...");

    // The key is 1 when the VAT id's prefix belongs to the company's country, DE with 49 or AT
    // with 43, and 2 when it is the other of these two. A different prefix or country gives 0, and
    // a text beginning with digits gives its number.
    struct Tax {
        const char* vatId;
        LONG country;
        bool set;
        LONG key;
    } taxes[] = {{"DE123456789", 49, true, 1}, {"DE123456789", 43, true, 2}, {"ATU12345678", 43, true, 1},
                 {"ATU12345678", 49, true, 2}, {"DE123456789", 41, true, 0}, {"FR12345", 49, true, 0},
                 {"123abc", 49, true, 123},     {"", 49, false, -1}};
    for (const Tax& c : taxes) {
        // The starting value -1 is no result of the function, so the case of an empty id can prove
        // that the key was left untouched.
        LONG key = -1;
        EXPECT_EQ(TaxKeyOfVatId(c.vatId, c.country, &key), c.set) << c.vatId << " " << c.country;
        EXPECT_EQ(key, c.key) << c.vatId << " " << c.country;
    }
    // "Y" and "N" decide by themselves; only an empty column falls back to the second argument,
    // here 5 so that it differs from both.
    EXPECT_EQ(CurrencyFlag("Y", 5), 1);
    EXPECT_EQ(CurrencyFlag("N", 5), 0);
    EXPECT_EQ(CurrencyFlag("", 5), 5);
}


TEST(IifSections, SearchFromTheCurrentLineWrapsOnceToTheStart)
{
    IifReader r;
    // "!CUSTNAMEDICT" begins with the text of "!CUST" and stands before it, so a search by
    // beginning would stop at the wrong header. The first field has to match as a whole.
    r.openText("!HDR\tPROD\r\n!CUSTNAMEDICT\tx\r\n!CUST\tNAME\r\nCUST\tKunde\r\n!VEND\tNAME\r\nVEND\tLieferant\r\n");
    ASSERT_TRUE(r.findSection("!VEND"));
    // A found section leaves the reader on its header; the first record comes with the next read.
    ASSERT_TRUE(r.readLine());
    EXPECT_EQ(r.current(), "VEND\tLieferant");
    // The customer section stands before the current line: found after the
    // wrap, past the dictionary header.
    ASSERT_TRUE(r.findSection("!CUST"));
    ASSERT_TRUE(r.readLine());
    EXPECT_EQ(r.current(), "CUST\tKunde");
    // The search ends after one turn through the text, so a section that does not exist gives
    // false instead of an endless loop.
    EXPECT_FALSE(r.findSection("!TODO"));

    IifReader empty;
    // Without any line there is nothing to wrap to, and the search still has to end.
    empty.openText("");
    EXPECT_FALSE(empty.findSection("!HDR"));
}

TEST(IifSections, ItemGroupsAreTheInvitemSectionWithEndgrp)
{
    IifReader r;
    // Two sections share the header "!INVITEM"; only the "!ENDGRP" line after the first marks it
    // as the one with the groups.
    r.openText("!INVITEM\tNAME\n!ENDGRP\nINVITEM\tREGAL\tx\tx\tGRP\n!INVITEM\tNAME\nINVITEM\tBRETT\n");
    // The items start at the first "!INVITEM", here the groups' header.
    ASSERT_TRUE(r.findSection("!INVITEM"));
    ASSERT_TRUE(r.readLine());
    EXPECT_EQ(NextField(r.current()), "!ENDGRP");
    // The reader then stands on the "!ENDGRP" line and not on the header before it, so the next
    // read gives the first group record.
    ASSERT_TRUE(r.findGroupSection());
    ASSERT_TRUE(r.readLine());
    // NextField works on the reader's own current line, so the two calls take the record's first
    // and second field.
    EXPECT_EQ(NextField(r.current()), "INVITEM");
    EXPECT_EQ(NextField(r.current()), "REGAL");

    // An item section without "!ENDGRP" must not be taken for groups, or plain articles would be
    // read as bills of materials.
    IifReader none;
    none.openText("!INVITEM\tNAME\nINVITEM\tBRETT\n");
    EXPECT_FALSE(none.findGroupSection());
}

// ------------------------------------------------------------ import runs

// One IIF line: the values at their columns, a tab after every column up to
// the last.
std::string Row(const std::map<int, std::string>& values, int last)
{
    // Columns without a value are left empty but keep their tab: {0, "TERMS"} and {2, "x"} with
    // last 3 give "TERMS", two tabs, "x", two tabs and the line end. A value at a column beyond
    // last is silently left out, so last must cover the highest column used.
    std::string line;
    for (int i = 0; i <= last; ++i) {
        const auto it = values.find(i);
        if (it != values.end()) line += it->second;
        line += '\t';
    }
    return line + "\r\n";
}

// The first line only names the columns; the version is read from column 2 of the record after it.
std::string Header(const char* version) { return "!HDR\tPROD\tVER\tREL\r\n" + Row({{0, "HDR"}, {1, "QuickBooks Pro"}, {2, version}}, 5); }

// Longer than a to-do's name may be, with an umlaut before the place of the cut. The name must be
// shortened at a blank while the memo keeps the whole text.
const std::string kSeventy = "Inventur im Lager vorbereiten und alle Zählerlisten drucken lassen bitte";

// A file with a record or two of every section (version 5.1G).
std::string FullFile()
{
    // Good records stand beside ones the import must refuse or take only in part, so a single run
    // shows both that the fault is reported and that the records after it still arrive. The
    // sections refer to each other by name: accounts to terms, articles to suppliers, groups to
    // articles.
    std::string f = Header("Version 5.1G");
    f += "!TERMS\tNAME\r\n";
    // Column 4 becomes the last period of 30 days, 6 the discount and 7 its 10 days. The discount
    // is read as a whole number, so "2.5%" arrives as 2.
    f += Row({{0, "TERMS"}, {1, "30 Tage 2% Skonto"}, {4, "30"}, {6, "2.5%"}, {7, "10"}, {8, "0"}}, 9);
    // The kind in column 8 is "1" here and "0" above; this kind is not imported.
    f += Row({{0, "TERMS"}, {1, "Stichtag"}, {8, "1"}}, 9);
    f += "!VEND\tNAME\r\n";
    // The number in column 2 becomes account K000010. No bank has the code in column 22, and the
    // payment term in column 19 is only the beginning of the stored term's name.
    f += Row({{0, "VEND"}, {1, "Holzhandel Berg"}, {2, "10"}, {5, "Holzhandel Berg GmbH"}, {6, "Einkauf"},
              {7, "Sägewerkstr. 3"}, {8, "83022 Rosenheim"}, {10, "Holz"}, {11, "Herr Berg"}, {13, "08031 12345"},
              {17, "DE123456789"}, {18, "5000.75"}, {19, "30 Tage"}, {21, "1234567"}, {22, "99999999"},
              {24, "Liefert dienstags"}, {46, "Y"}},
             48);
    // The address has a name but no line with a postal code, so the account is refused as a whole.
    f += Row({{0, "VEND"}, {1, "Ohne Adresse"}, {2, "11"}, {5, "Nur ein Name"}}, 48);
    f += Row({{0, "VEND"}, {1, "O'Brien"}, {2, "12"}, {5, "O'Brien Holz"}, {6, "Weg 1"}, {7, "80331 München"}}, 48);
    f += "!INVITEM\tNAME\r\n";
    // Column 20 holds a decoy: the other layout reads the supplier there, this one reads it in
    // column 22. Columns 10 and 23 are the stock and its minimum.
    f += Row({{0, "INVITEM"}, {1, "BRETT-1"}, {4, "INVENTORY"}, {5, "Fichtenbrett"}, {10, "25"}, {12, "12.50"},
              {13, "7.25"}, {20, "falsche Spalte"}, {22, "Holzhandel Berg GmbH"}, {23, "5"}},
             34);
    // A service carries a quantity and a known supplier on purpose: the import must take neither.
    f += Row({{0, "INVITEM"}, {1, "MONTAGE"}, {4, "SERV"}, {5, "Montage der Regale beim Kunden vor Ort je Std."},
              {10, "3"}, {12, "55"}, {22, "Holzhandel Berg GmbH"}},
             34);
    f += Row({{0, "INVITEM"}, {1, "XGRP"}, {4, "GRP"}, {5, "Gruppe"}}, 34);
    // An unknown supplier costs only the link; the article itself is stored.
    f += Row({{0, "INVITEM"}, {1, "SCHRAUBE"}, {4, "INVENTORY"}, {5, "Schraube"}, {22, "Unbekannt AG"}}, 34);
    f += Row({{0, "INVITEM"}, {1, "LATTE"}, {4, "INVENTORY"}, {5, "Latte"}, {22, "O'Brien Holz"}}, 34);
    // The second "!INVITEM" with "!ENDGRP" behind it opens the groups. A row of type GRP starts a
    // bill, and the rows after it are its components with the quantity in column 8.
    f += "!INVITEM\tNAME\r\n!ENDGRP\r\n";
    f += Row({{0, "INVITEM"}, {1, "REGAL"}, {4, "GRP"}, {5, "Regal komplett"}}, 15);
    f += Row({{0, "INVITEM"}, {1, "BRETT-1"}, {4, "INVENTORY"}, {8, "4"}}, 15);
    f += Row({{0, "INVITEM"}, {1, "FEHLT"}, {4, "INVENTORY"}, {8, "1"}}, 15);
    f += "ENDGRP\r\n";
    // No new group has begun since REGAL, so this row still belongs to it although "ENDGRP" came
    // before.
    f += Row({{0, "INVITEM"}, {1, "SCHRAUBE"}, {4, "INVENTORY"}, {8, "16"}}, 15);
    f += "!CUSTNAMEDICT\tINDEX\r\n!CUST\tNAME\r\n";
    // The customer layout differs from the supplier's: the address starts at column 4, the ship-to
    // address at column 9 and the currency flag stands in column 59.
    f += Row({{0, "CUST"}, {1, "Schreinerei Holz"}, {2, "7"}, {4, "Schreinerei Holz"}, {5, "Werkstraße 1"},
              {6, "86150 Augsburg"}, {9, "Lager Holz"}, {10, "Lagerweg 2"}, {11, "86153 Augsburg"}, {20, "Holz"},
              {21, "30 Tage"}, {24, "ATU12345678"}, {59, "N"}},
             60);
    f += "!EMP\tNAME\r\n";
    f += Row({{0, "EMP"}, {1, "Anna Kurz"}, {2, "3"}, {5, "Anna Kurz"}, {6, "Am Bach 4"}, {7, "80331 München"},
              {10, "089 1234"}},
             40);
    f += "!OTHERNAME\tNAME\r\n";
    f += Row({{0, "OTHERNAME"}, {1, "Steuerbüro"}, {2, "5"}, {4, "Steuerbüro Klar"}, {5, "Platz 1"},
              {6, "80333 München"}},
             26);
    f += "!INVMEMO\tMEMO\r\n";
    f += Row({{0, "INVMEMO"}, {1, "Vielen Dank für Ihren Auftrag."}, {2, "DANKE"}}, 4);
    f += Row({{0, "INVMEMO"}, {1, "Zu lang"}, {2, "Ein Name mit mehr als zwanzig Zeichen"}}, 4);
    f += "!TODO\tTODO\r\n";
    // The active flag is column 2; the second to-do leaves it out to test the default.
    f += Row({{0, "TODO"}, {2, "N"}, {3, "12/24/2026"}, {4, "Inventur vorbereiten"}}, 5);
    f += Row({{0, "TODO"}, {3, "01/15/2027"}, {4, kSeventy}}, 5);
    return f;
}

// A test hands its file text to run, which writes it and passes the path to runPath. That performs
// the import and reads the protocol back, and afterwards said looks for messages while the other
// helpers read the stored tables. The company is kept between the runs of one test, which the
// overwrite and cancel tests build on.
class QuickBooksImportTest : public masterdata::test::MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        // The country decides the tax keys: with 49 a German VAT id gives 1 and an Austrian one 2.
        setCountry(49);
    }

    // Imports the text (UTF-8 here, written in the Windows character set).
    bool run(const std::string& text, LONG mode = 2)
    {
        const std::string path = company().folder() + "/import.iif";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the import opens it. Binary mode keeps the line ends exactly as the test wrote them.
        std::ofstream(path, std::ios::binary) << qvx::utf8ToCp1252(text);
        return runPath(path, mode);
    }
    // Mode 2 asks for each existing record, 1 keeps it and 0 replaces it without a question. A
    // test that stays with the default has to queue answers as soon as its file meets stored
    // records.
    bool runPath(const std::string& path, LONG mode = 2)
    {
        CImportProtokoll file;
        EXPECT_TRUE(file.Open(company().folder() + "/protokoll.txt"));
        CProgressDlg progress;
        progress.Create();
        RunSetup setup;
        setup.mainWindow = window();
        setup.path = path;
        setup.overwriteMode = mode;
        // The setup only points to the protocol and the progress window; both live in this
        // function, and the run is over before they go out of scope.
        setup.protocol = &file;
        setup.progress = &progress;
        const bool ok = QuickBooksRun(std::move(setup)).Run();
        readProtocol(file);
        return ok;
    }
    void readProtocol(CImportProtokoll& file)
    {
        // Closed before it is read, so that all its lines are in the file. The old lines are
        // cleared, so protocol describes the latest run only.
        file.Close();
        protocol.clear();
        std::ifstream in(file.Path());
        for (std::string line; std::getline(in, line);) protocol.push_back(line);
    }
    bool said(UINT id, const std::vector<std::string>& inserts = {}) const
    {
        // Builds the line from the same message text and inserts as the import does and compares
        // it whole. The inserts must therefore be complete and in the message's order.
        const std::string line = QbText(id, inserts);
        return std::find(protocol.begin(), protocol.end(), line) != protocol.end();
    }

    qvx::RecordPtr find(const char* table, WORD key, const std::string& value, HINSTANCE instance = nullptr)
    {
        // The caller owns the returned record, which stands on the row found. A table that cannot
        // be opened fails the test, while a missing row only gives an empty pointer, so tests may
        // expect the absence of a record.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), instance, table, 3));
        EXPECT_TRUE(r) << table;
        if (!r) return r;
        // dbFind takes the value searched for from the record's own key field, so the field must
        // be filled first.
        SetFieldValue(r.get(), key, value.c_str());
        if (!dbFind(r.get(), key)) r.reset();
        return r;
    }
    // The supplier numbers of the article's supplier links.
    std::vector<std::string> suppliersOf(const std::string& article)
    {
        // Walks all links in index order and compares the article in code. An article without
        // links and an unopened table both give an empty list.
        std::vector<std::string> numbers;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 3));
        for (BOOL on = r && dbGetFirst(r.get(), k::ArtLiefArtLief); on; on = dbGetNext(r.get(), k::ArtLiefArtLief))
            if (TextField(r.get(), k::ArtLiefArtNr) == article) numbers.push_back(TextField(r.get(), k::ArtLiefLiefNr));
        return numbers;
    }
    qvx::RecordPtr account(const std::string& number) { return find("*sPersKto", k::PersKtoNummer, number); }
    // The payment term of the name, its number (-1 when there is none).
    LONG termNumber(const std::string& name)
    {
        // This table is opened with the instance of the KtMain1 module, unlike the others here,
        // which pass none.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ModuleFind("KtMain1"), "$sZKD", 3));
        for (BOOL on = r && dbGetFirst(r.get(), m1::ZkdNr); on; on = dbGetNext(r.get(), m1::ZkdNr))
            if (TextField(r.get(), m1::ZkdBez) == name) return LongField(r.get(), m1::ZkdNr);
        return -1;
    }
    struct ToDo {
        std::string name, memo;
        LONG active = 0;
    };
    std::vector<ToDo> toDos()
    {
        // Read in the order of their numbers, so the first entry is the first one imported.
        std::vector<ToDo> entries;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ToDo", 3));
        for (BOOL on = r && dbGetFirst(r.get(), k::ToDoNr); on; on = dbGetNext(r.get(), k::ToDoNr))
            entries.push_back({TextField(r.get(), k::ToDoName), TextField(r.get(), k::ToDoMemo),
                               LongField(r.get(), k::ToDoAktiv)});
        return entries;
    }

    std::vector<std::string> protocol;
};

// Amounts are compared as text with two decimals, so a failure prints a readable value such as
// "12,50".
std::string S(const Currency& c) { return c.ToStr(2, 0); }

TEST_F(QuickBooksImportTest, AFullFileBecomesAccountsArticlesTermsTextsAndToDos)
{
    ASSERT_TRUE(run(FullFile()));

    // Payment terms, one refused by its kind.
    const LONG term = termNumber("30 Tage 2% Skonto");
    // Asserted because the supplier and the customer below are compared with this number; -1 would
    // make those checks meaningless.
    ASSERT_GT(term, 0);
    EXPECT_EQ(termNumber("Stichtag"), -1);
    EXPECT_TRUE(said(s::sQbZkdArt, {"Stichtag"}));

    // The supplier with its resolved address, look-ups and 5.1G currency.
    qvx::RecordPtr supplier = account("K000010");
    ASSERT_TRUE(supplier);
    // The raw pointer is valid only as long as supplier holds the record.
    tagWUXRECORD* v = supplier.get();
    EXPECT_EQ(qvx::CharField(v, k::PersKtoArt), 'K');
    EXPECT_EQ(TextField(v, k::PersKtoName1), "Holzhandel Berg GmbH");
    EXPECT_EQ(TextField(v, k::PersKtoName2), "Einkauf");
    EXPECT_EQ(TextField(v, k::PersKtoStrasse), "Sägewerkstr. 3");
    EXPECT_EQ(TextField(v, k::PersKtoLandPlz), "83022");
    EXPECT_EQ(TextField(v, k::PersKtoOrt), "Rosenheim");
    // Made from the name in column 1 and the resolved city, not from the company name of the
    // address.
    EXPECT_EQ(TextField(v, k::PersKtoKurzbez), "Holzhandel Berg - Rosenheim");
    EXPECT_EQ(TextField(v, k::PersKtoAnsprech), "Herr Berg");
    EXPECT_EQ(TextField(v, k::PersKtoTelefon), "08031 12345");
    EXPECT_EQ(TextField(v, k::PersKtoNotiz), "Liefert dienstags");
    EXPECT_EQ(LongField(v, k::PersKtoStSchl), 1);
    // Only the whole part of "5000.75" is taken.
    EXPECT_EQ(S(qvx::MoneyField(v, k::PersKtoKreditlimit)), S(Currency(5000)));
    EXPECT_EQ(LongField(v, k::PersKtoZKD), term);
    // The discount periods are copied from the payment term into the account, besides the
    // reference to it.
    EXPECT_EQ(LongField(v, k::PersKtoSktTage1), 10);
    EXPECT_EQ(LongField(v, k::PersKtoSktTage3), 30);
    EXPECT_EQ(S(qvx::MoneyField(v, k::PersKtoSktSatz1)), S(Currency(2)));
    EXPECT_EQ(LongField(v, k::PersKtoDefWaehrungIdx), 1);
    // The code is made by the import, so the test does not fix its value. It follows the code to
    // the tree entry "Holz" and later expects the customer to have the same one.
    const std::string code = TextField(v, k::PersKtoSelmerkmal);
    EXPECT_FALSE(code.empty());
    qvx::RecordPtr node = find("*sKzBaum", k::SelKzBaumCode, code);
    ASSERT_TRUE(node);
    EXPECT_EQ(TextField(node.get(), k::SelKzBaumName), "Holz");
    // An unknown bank code is reported with the account number, but the account is still stored.
    EXPECT_TRUE(said(s::sQbBlzFehlt, {"99999999", "K000010"}));
    EXPECT_FALSE(account("K000011"));
    EXPECT_TRUE(said(s::sQbAdresseFehler, {"Ohne Adresse"}));

    // A stock item with its quantities and supplier (5.1G column 22), a
    // service with a long text, an unsupported type, an unknown supplier.
    qvx::RecordPtr board = find("*sArtikel", k::ArtNr, "BRETT-1");
    ASSERT_TRUE(board);
    EXPECT_EQ(TextField(board.get(), k::ArtName1), "Fichtenbrett");
    // The file has one sales price; it has to fill all three price levels.
    for (int level = 0; level < 3; ++level) {
        tagCY price{};
        GetVectorFieldValue(board.get(), k::ArtVkPreis, level, &price);
        EXPECT_EQ(S(Currency(price)), "12,50") << level;
    }
    EXPECT_EQ(S(qvx::MoneyField(board.get(), k::ArtEkQuer)), "7,25");
    EXPECT_EQ(LongField(board.get(), k::ArtOptionen), 1);
    // Stock quantities are stored in a table of their own, so the absence of a row there shows
    // that a service has none.
    qvx::RecordPtr stock = find("*ArtMenge", k::ArtMengeNr, "BRETT-1");
    ASSERT_TRUE(stock);
    EXPECT_EQ(S(qvx::MoneyField(stock.get(), k::ArtBestand)), S(Currency(25)));
    EXPECT_EQ(S(qvx::MoneyField(stock.get(), k::ArtMinBestand)), S(Currency(5)));
    EXPECT_EQ(suppliersOf("BRETT-1"), std::vector<std::string>{"K000010"});

    qvx::RecordPtr service = find("*sArtikel", k::ArtNr, "MONTAGE");
    ASSERT_TRUE(service);
    EXPECT_EQ(TextField(service.get(), k::ArtLangText), "Montage der Regale beim Kunden vor Ort je Std.");
    // The text has 46 characters: the long text keeps them all, the name ends at the blank after
    // "Ort" and has 41 with its dots.
    EXPECT_EQ(TextField(service.get(), k::ArtName1), "Montage der Regale beim Kunden vor Ort...");
    EXPECT_EQ(LongField(service.get(), k::ArtOptionen), 0);
    EXPECT_FALSE(find("*ArtMenge", k::ArtMengeNr, "MONTAGE"));
    EXPECT_TRUE(suppliersOf("MONTAGE").empty());
    EXPECT_FALSE(find("*sArtikel", k::ArtNr, "XGRP"));
    EXPECT_TRUE(said(s::sQbArtikeltyp, {"XGRP"}));
    EXPECT_TRUE(find("*sArtikel", k::ArtNr, "SCHRAUBE"));
    EXPECT_TRUE(suppliersOf("SCHRAUBE").empty());
    EXPECT_TRUE(said(s::sQbLieferantFehlt, {"SCHRAUBE", "Unbekannt AG"}));
    // A name with an apostrophe is a value, not part of the query.
    EXPECT_EQ(suppliersOf("LATTE"), std::vector<std::string>{"K000012"});

    // The group as an article with its bill; a component after "ENDGRP"
    // joins it, a missing one is reported.
    qvx::RecordPtr shelf = find("*sArtikel", k::ArtNr, "REGAL");
    ASSERT_TRUE(shelf);
    EXPECT_EQ(LongField(shelf.get(), k::ArtStckListMenge), 1);
    const std::vector<ktabf::BillRow> bill = ktabf::StoredBillRows(window(), "REGAL");
    // Two rows, because the missing component leaves no gap and does not stop the one after it.
    ASSERT_EQ(bill.size(), 2u);
    EXPECT_EQ(bill[0].article, "BRETT-1");
    EXPECT_EQ(bill[0].quantityText, "4");
    EXPECT_EQ(bill[1].article, "SCHRAUBE");
    EXPECT_EQ(S(bill[1].quantity), S(Currency(16)));
    EXPECT_TRUE(said(s::sQbUnterartikelFehlt, {"FEHLT", "REGAL"}));

    // The customer past the name dictionary, with its ship-to address, the
    // same selection code and an Austrian VAT id in a German company.
    qvx::RecordPtr customer = account("D000007");
    ASSERT_TRUE(customer);
    EXPECT_EQ(TextField(customer.get(), k::PersKtoKurzbez), "Schreinerei Holz - Augsburg");
    EXPECT_EQ(TextField(customer.get(), k::PersKtoHausStrasse), "Lagerweg 2");
    EXPECT_EQ(TextField(customer.get(), k::PersKtoHausLandPlz), "86153");
    EXPECT_EQ(TextField(customer.get(), k::PersKtoSelmerkmal), code);
    EXPECT_EQ(LongField(customer.get(), k::PersKtoStSchl), 2);
    EXPECT_EQ(LongField(customer.get(), k::PersKtoZKD), term);
    EXPECT_EQ(LongField(customer.get(), k::PersKtoDefWaehrungIdx), 0);

    qvx::RecordPtr employee = account("M000003");
    ASSERT_TRUE(employee);
    EXPECT_EQ(qvx::CharField(employee.get(), k::PersKtoArt), 'M');
    EXPECT_EQ(TextField(employee.get(), k::PersKtoTelefon), "089 1234");
    qvx::RecordPtr address = account("A000005");
    ASSERT_TRUE(address);
    // The letter of the number and the kind differ for addresses: A000005 is stored with kind 'R'.
    EXPECT_EQ(qvx::CharField(address.get(), k::PersKtoArt), 'R');
    EXPECT_EQ(TextField(address.get(), k::PersKtoOrt), "München");

    qvx::RecordPtr block = find("*Tbs", k::TbsName, "DANKE");
    ASSERT_TRUE(block);
    EXPECT_EQ(TextField(block.get(), k::TbsText), "Vielen Dank für Ihren Auftrag.");
    // A name the key field cannot hold is refused, not cut.
    EXPECT_FALSE(find("*Tbs", k::TbsName, "Ein Name mit mehr als"));
    EXPECT_TRUE(said(s::sQbSchluesselZuLang, {"Ein Name mit mehr als zwanzig Zeichen"}));

    // To-dos: "N" imports inactive, an empty column active; a long text
    // is the memo whole and the name shortened.
    const std::vector<ToDo> todos = toDos();
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[0].name, "Inventur vorbereiten");
    EXPECT_EQ(todos[0].active, 0);
    EXPECT_EQ(todos[1].name, "Inventur im Lager vorbereiten und alle Zählerlisten...");
    EXPECT_EQ(todos[1].memo, kSeventy);
    EXPECT_NE(todos[1].active, 0);

    // The loop counts through the message ids, so the ones for missing sections have to stay
    // consecutive, from the payment terms to the to-dos.
    for (UINT missing = s::sQbKeineZkd; missing <= s::sQbKeineAufgaben; ++missing) EXPECT_FALSE(said(missing));

    // The progress window named each section and showed its records.
    const auto windows = qvx::HeadlessProgress().shown();
    ASSERT_FALSE(windows.empty());
    // The to-dos are the last section, so the last window has to be theirs.
    EXPECT_EQ(windows.back().title, "Importiere Aufgaben");
    const std::vector<std::string>& texts = windows.back().texts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Holzhandel Berg - Rosenheim"), texts.end());
}


TEST_F(QuickBooksImportTest, TheVersionDecidesTheLayoutOrEndsTheRun)
{
    // The item names a different supplier in each of the two columns. The link that results
    // therefore shows which layout was used: column 20 gives K000001, column 22 K000002.
    const std::string item = "!INVITEM\tNAME\r\n" + Row({{0, "INVITEM"}, {1, "BRETT-1"}, {4, "INVENTORY"}, {5, "Brett"},
                                                        {20, "Holz 5.0"}, {22, "Holz 5.1"}},
                                                       34);
    const std::string suppliers = "!VEND\tNAME\r\n" +
                                  Row({{0, "VEND"}, {1, "A"}, {2, "1"}, {5, "Holz 5.0"}, {6, "Weg 1"}, {7, "80331 München"}}, 47) +
                                  Row({{0, "VEND"}, {1, "B"}, {2, "2"}, {5, "Holz 5.1"}, {6, "Weg 2"}, {7, "80331 München"}}, 47);
    // A file without any header or with another version is refused. A header line without its
    // record is accepted and read in the 5.0G layout.
    struct Case {
        const char* what;
        std::string header;
        bool ok;
        const char* supplier;  // the link of the item, null: nothing imported
    } cases[] = {
        {"no header", "", false, nullptr},
        {"other version", Header("Version 6.0"), false, nullptr},
        {"5.1G", Header("Version 5.1G"), true, "K000002"},
        {"5.0G", Header("Version 5.0G"), true, "K000001"},
        {"no HDR line", "!HDR\tPROD\r\n", true, "K000001"},
    };
    // The refused cases must come first: they expect that supplier K000001 does not exist, which
    // is true only until a case has imported it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(run(c.header + suppliers + item, 0), c.ok);
        if (!c.supplier) {
            EXPECT_TRUE(said(s::sQbVersionFehler));
            EXPECT_FALSE(account("K000001"));
            continue;
        }
        EXPECT_EQ(suppliersOf("BRETT-1"), std::vector<std::string>{c.supplier});
        // The company stays the same for all cases, so the link is deleted after each one.
        // Otherwise the next case would find the old supplier beside the new one. Both parts of
        // the key are set, as the article alone does not name one link.
        qvx::RecordPtr rows(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 1));
        ASSERT_TRUE(rows);
        SetFieldValue(rows.get(), k::ArtLiefArtNr, "BRETT-1");
        SetFieldValue(rows.get(), k::ArtLiefLiefNr, c.supplier);
        ASSERT_TRUE(dbFind(rows.get(), k::ArtLiefArtLief));
        ASSERT_TRUE(dbDelete(rows.get(), k::ArtLiefArtLief));
    }
}

TEST_F(QuickBooksImportTest, MissingFileAndEmptySectionsAreReported)
{
    EXPECT_FALSE(runPath(company().folder() + "/fehlt.iif"));
    EXPECT_EQ(protocol, (std::vector<std::string>{QbText(s::sQbDateiFehler, {}), QbText(s::sQbTrennlinie, {})}));

    ASSERT_TRUE(run(Header("Version 5.0G")));
    // The expectation is built from the importer's own list of sections, in its order, with a
    // separator line after each message. A run that finds no section still succeeds.
    std::vector<std::string> expected;
    for (const SectionStep& section : QuickBooksSections()) {
        expected.push_back(QbText(section.missing, {}));
        expected.push_back(QbText(s::sQbTrennlinie, {}));
    }
    EXPECT_EQ(protocol, expected);
}

TEST_F(QuickBooksImportTest, ExistingRecordsAreAskedForAndKeptOrReplaced)
{
    ASSERT_TRUE(run(FullFile()));
    // Kept to show at the end that replacing a term does not give it a new number, as the accounts
    // refer to it.
    const LONG term = termNumber("30 Tage 2% Skonto");

    // Changed in the file: the supplier's city and the board's price.
    std::string changed = FullFile();
    // Both replacements have the length of the original, and each hits the first occurrence. The
    // text must be present in FullFile, since replace throws at a position that was not found.
    changed.replace(changed.find("83022 Rosenheim"), 15, "83024 Rosenheim");
    changed.replace(changed.find("12.50"), 5, "13.00");

    // Keep mode: nothing is asked and nothing changes.
    ASSERT_TRUE(run(changed, 1));
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
    EXPECT_EQ(TextField(account("K000010").get(), k::PersKtoLandPlz), "83022");

    // Ask: no for the term, yes for the supplier, no for every later one.
    auto& answers = qvx::HeadlessMessages();
    // The answers are used up in the order of the questions. Terms are imported before suppliers,
    // so the first "no" meets the term and the "yes" the supplier.
    answers.answer(kAnswerNo);
    answers.answer(kAnswerYes);
    // More answers than there are duplicates; what is left over is removed by the reset below.
    for (int i = 0; i < 40; ++i) answers.answer(kAnswerNo);
    ASSERT_TRUE(run(changed));
    const auto boxes = answers.shown();
    ASSERT_GE(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].plain, "Datensatz 30 Tage 2% Skonto ist bereits vorhanden. Überschreiben ?");
    EXPECT_EQ(boxes[1].plain, "Datensatz Holzhandel Berg - Rosenheim ist bereits vorhanden. Überschreiben ?");
    // Drops the unused answers and the recorded boxes. A leftover "no" would otherwise be used
    // before the "all" of the next run.
    answers.reset();
    EXPECT_EQ(TextField(account("K000010").get(), k::PersKtoLandPlz), "83024");
    EXPECT_EQ(termNumber("30 Tage 2% Skonto"), term);
    tagCY price{};
    GetVectorFieldValue(find("*sArtikel", k::ArtNr, "BRETT-1").get(), k::ArtVkPreis, 0, &price);
    // The article was answered with "no", so its price is still the old one while the supplier
    // already has the new postal code.
    EXPECT_EQ(S(Currency(price)), "12,50");

    // "All" at the first question: every later duplicate of the run is
    // overwritten without a question; the group's bill is replaced, not
    // doubled; the to-dos keep their numbers.
    answers.answer(kAnswerAll);
    ASSERT_TRUE(run(changed));
    // One box for the whole run, although terms, accounts, articles and to-dos all exist already.
    EXPECT_EQ(answers.shown().size(), 1u);
    GetVectorFieldValue(find("*sArtikel", k::ArtNr, "BRETT-1").get(), k::ArtVkPreis, 0, &price);
    EXPECT_EQ(S(Currency(price)), "13,00");
    EXPECT_EQ(ktabf::StoredBillRows(window(), "REGAL").size(), 2u);
    EXPECT_EQ(toDos().size(), 2u);
    EXPECT_EQ(termNumber("30 Tage 2% Skonto"), term);
}

TEST_F(QuickBooksImportTest, ACancelRollsTheWholeRunBack)
{
    // This supplier has the number of the one in FullFile but no second name line. An empty second
    // name after the cancelled run proves that "Einkauf" was not written.
    const std::string one = Header("Version 5.1G") + "!VEND\tNAME\r\n" +
                            Row({{0, "VEND"}, {1, "Holzhandel Berg"}, {2, "10"}, {5, "Holzhandel Berg GmbH"},
                                 {6, "Sägewerkstr. 3"}, {7, "83022 Rosenheim"}},
                                48);
    ASSERT_TRUE(run(one, 0));

    // The terms are new, the supplier is asked for and the question
    // cancelled: the terms stored before go again.
    qvx::HeadlessMessages().answer(kAnswerCancel);
    EXPECT_FALSE(run(FullFile()));
    // Both lines are expected: that the run was cancelled and that its changes were taken back.
    EXPECT_TRUE(said(s::sQbAbgebrochen));
    EXPECT_TRUE(said(s::sQbZurueckgenommen));
    EXPECT_EQ(termNumber("30 Tage 2% Skonto"), -1);
    EXPECT_EQ(TextField(account("K000010").get(), k::PersKtoName2), "");
    EXPECT_FALSE(find("*sArtikel", k::ArtNr, "BRETT-1"));

    // A cancel in the progress window after the first records: the same.
    qvx::HeadlessProgress().cancelAfter(10);
    // Mode 0 asks nothing, so here only the progress window can end the run, although the supplier
    // already exists.
    EXPECT_FALSE(run(FullFile(), 0));
    EXPECT_TRUE(said(s::sQbAbgebrochen));
    EXPECT_EQ(termNumber("30 Tage 2% Skonto"), -1);
}


TEST_F(QuickBooksImportTest, TheWizardCreatesTheImporterByItsClassName)
{
    // The importer is found by the text of its class name, so renaming it on one side only would
    // leave the pointer empty.
    std::unique_ptr<CDatenImport> importer = ktapi::CreateImporter("CQuickBooksImport");
    ASSERT_TRUE(importer);
    ASSERT_TRUE(importer->Init(window()));
    EXPECT_EQ(importer->GetName(), "QuickBooks Import");
    EXPECT_EQ(importer->GetPageCount(), 0);
    tagIMPORTOPTIONS capabilities;
    ASSERT_TRUE(importer->GetDefaults(&capabilities));
    EXPECT_EQ(capabilities.ImpPfadAktiv, 1);

    // A run asks for existing records whatever the stored options say.
    const std::string path = company().folder() + "/wizard.iif";
    std::ofstream(path, std::ios::binary) << qvx::utf8ToCp1252(FullFile());
    tagIMPORTOPTIONS options{};
    // In a direct run 0 would replace silently; the question counted at the end shows that the
    // importer does not pass it on.
    options.ImpOverwrite = 0;
    // The path goes into an array of fixed size; the size given keeps it within bounds and ends it
    // with a zero.
    std::snprintf(options.ImpPfad, sizeof options.ImpPfad, "%s", path.c_str());
    // The first pass fills the empty company and needs no answer. The second meets the same
    // records, and its first question is cancelled.
    for (int pass = 0; pass < 2; ++pass) {
        CImportProtokoll file;
        ASSERT_TRUE(file.Open(company().folder() + "/protokoll.txt"));
        CProgressDlg progress;
        progress.Create();
        // Import takes only the options, so this object supplies the protocol and the progress
        // window for them. It must exist during the call, and being declared last it goes before
        // the two objects it refers to.
        ktapi::ImportRunObjects objects(options, &file, &progress);
        if (pass == 1) qvx::HeadlessMessages().answer(kAnswerCancel);
        EXPECT_EQ(importer->Import(&options), pass == 0);
        readProtocol(file);
    }
    // The account comes from the first pass; taking back the second run must not remove what an
    // earlier one stored.
    EXPECT_TRUE(account("K000010"));
    EXPECT_TRUE(said(s::sQbAbgebrochen));
    const auto boxes = qvx::HeadlessMessages().shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].plain, "Datensatz 30 Tage 2% Skonto ist bereits vorhanden. Überschreiben ?");
}

TEST_F(QuickBooksImportTest, BankCodesAndSalutationsComeFromTheCompanysCodeTables)
{
    // The bank codes and salutations as the code tables' file import brings
    // them into the company.
    char data[260] = "";
    ASSERT_TRUE(GetDataPath(window(), data));
    const std::filesystem::path stamm = std::filesystem::path(data) / "STAMM";
    std::filesystem::create_directories(stamm);
    // The first line names the table, the second its columns, and then the rows follow, separated
    // by tabs. The file must be closed before the table import reads it, which the temporary
    // stream ensures.
    std::ofstream(stamm / "SBANK.STD") << "QVXSTD\t1\tsBank\nBankBankleitzahl\tBankBezeichnung\n"
                                          "70020270\tStadtbank München\n";
    std::ofstream(stamm / "SANREDE.STD")
        << "QVXSTD\t1\tsAnrede\nAnredeNr\tAnredeLaenderCode\tAnredeIsAnrede\tAnredeText\n"
           "1\t49\t1\tSehr geehrte Frau\n2\t49\t1\tSehr geehrter Herr\n";
    // Both tables have to be in the company before the first run, since the importer looks up bank
    // names and salutations there.
    ASSERT_TRUE(ImExBank(window(), TRUE));
    ASSERT_TRUE(ImExAnrede(window(), TRUE));

    // Only the supplier's account number varies, so any difference between the runs comes from it.
    // The columns are those of the 5.0G layout, in different places for supplier and customer.
    const auto file = [](const char* bankAccount) {
        return Header("Version 5.0G") + "!VEND\tNAME\r\n" +
               Row({{0, "VEND"}, {1, "Berg"}, {2, "10"}, {5, "Holzhandel Berg"}, {6, "Weg 1"}, {7, "83022 Rosenheim"},
                    {21, bankAccount}, {22, "70020270"}, {25, "Sehr geehrter Herr Berg"}},
                   47) +
               "!CUST\tNAME\r\n" +
               Row({{0, "CUST"}, {1, "Holz"}, {2, "7"}, {4, "Schreinerei Holz"}, {5, "Weg 2"}, {6, "86150 Augsburg"},
                    {29, "555"}, {30, "70020270"}, {33, "Liebe Frau Holz"}},
                   59);
    };
    ASSERT_TRUE(run(file("1234567"), 0));
    // The same file a second time must not double the bank connection.
    ASSERT_TRUE(run(file("1234567"), 0));
    const auto accounts = [this](const char* number) {
        std::vector<std::string> out;
        for (const ktmain2::BankDetails& b : ktmain2::PersonBankConnections(window(), number, 0))
            out.push_back(b.code + "/" + b.account + "/" + b.name);
        return out;
    };
    EXPECT_EQ(accounts("K000010"), std::vector<std::string>{"70020270/1234567/Stadtbank München"});
    // A new account number at the same bank is added as a second connection and does not replace
    // the first.
    ASSERT_TRUE(run(file("7654321"), 0));
    EXPECT_EQ(accounts("K000010").size(), 2u);
    // A supplier's account becomes a bank connection, a customer's goes into a field of the
    // account itself, so the list stays empty here.
    EXPECT_TRUE(accounts("D000007").empty());
    EXPECT_EQ(TextField(account("D000007").get(), k::PersKtoBankKto1), "555");

    // The name after the salutation is dropped. "Liebe Frau Holz" is not in the table at all and
    // still gets its entry for "Frau", so the texts need not match from the beginning.
    EXPECT_EQ(TextField(account("K000010").get(), k::PersKtoAnrede), "Sehr geehrter Herr");
    EXPECT_EQ(TextField(account("D000007").get(), k::PersKtoAnrede), "Sehr geehrte Frau");
}
}  // namespace
}  // namespace ktapi::quickbooks
