// Delimited text imported through its targets with the record writer's run:
// what the company then holds, the protocol lines, existing records, the
// article currency line and supplier layouts, and the lines that end a run.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KtAbf/tests/article_test.h"
#include "KtApi/ascii/ascii_targets.h"
#include "KtApi/import/import_protocol.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/context.h"
#include "KtUtils/account_display.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace k = ids::KtrWin;

namespace ktapi::test {
namespace {

// Imports small texts through the import targets into a test company and compares the stored
// records, the protocol and the targets' counters with what each text should give. Apart from the
// test of a path that does not exist, tests hand run() a target, the options, the text and the
// field ids in column order. run() leaves the protocol's lines in lines_, where logged() looks for
// one exact line, and find() then fetches the stored records by key. Each run() overwrites the
// same two files in folder_, so lines_ describes the latest run alone.
class AsciiRun : public articles::test::ArticleTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the folder is placed below the company's own.
        ArticleTest::SetUp();
        folder_ = std::filesystem::path(company().folder()) / "ascii";
        std::filesystem::create_directories(folder_);
    }
    std::string file(const std::string& text)
    {
        const std::string path = (folder_ / "daten.txt").string();
        // Binary mode keeps the line ends as the test wrote them. The temporary stream closes at
        // the end of the statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Runs the target on the text with the columns assigned in order; the
    // protocol's lines into lines_.
    bool run(CAsciiImportTable& target, tagIMPORTOPTIONS options, const std::string& text,
             const std::vector<std::uint32_t>& keys, AsciiLineFormat format = {})
    {
        // options is a copy, so the caller's path stays untouched. The last byte is left alone and
        // ends the string, because callers start from zeroed options.
        std::strncpy(options.ImpPfad, file(text).c_str(), sizeof options.ImpPfad - 1);
        std::vector<AsciiColumnAssignment> columns;
        // The position in keys is the column's position in the line. The labels stay empty because
        // the fields are found by key.
        for (std::uint32_t key : keys) columns.push_back({key, ""});
        qvx::RecordPtr fields(target.CreateFieldRecord(window()));
        EXPECT_TRUE(fields);
        target.SetFieldMap(BuildAsciiFieldMap(fields.get(), columns));
        target.SetFormat(format);
        const std::string protocolPath = (folder_ / "protokoll.txt").string();
        CImportProtokoll protocol;
        EXPECT_TRUE(protocol.Open(protocolPath));
        bool ok = false;
        {
            // The run objects were given the protocol's address, so this block ends them before
            // the protocol is closed and read back.
            ImportRunObjects objects(options, &protocol, nullptr);
            ok = target.Run(window(), &options);
        }
        protocol.Close();
        // Lines of an earlier run in the same test must go, or logged() could find a message the
        // current run did not write. Blank protocol lines are dropped, so an empty lines_ means
        // nothing was reported.
        lines_.clear();
        std::ifstream in(protocolPath);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines_.push_back(line);
        return ok;
    }
    // Compares whole lines, so a leading blank as in " 6 Datensätze werden importiert:" belongs to
    // the expected text.
    bool logged(const std::string& line) const
    {
        for (const std::string& l : lines_)
            if (l == line) return true;
        return false;
    }
    std::string lines() const
    {
        std::string all;
        for (const std::string& l : lines_) all += l + "\n";
        return all;
    }
    // Looks the record up by one key field and turns a failed search into a null pointer, which
    // lets tests use the result as a condition. The value must have the stored form, such as
    // "D000123" for a file's "123".
    qvx::RecordPtr find(const char* table, WORD key, const std::string& value)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, table, 3));
        SetFieldValue(r.get(), key, value.c_str());
        if (!dbFind(r.get(), key)) r.reset();
        return r;
    }

    std::filesystem::path folder_;
    std::vector<std::string> lines_;
};

// Everything not named here stays zero, among it ImpOverwrite, so a run with these options merges
// into existing accounts unless the test sets the mode.
tagIMPORTOPTIONS Kinds(bool customers, bool suppliers, bool employees, bool addresses)
{
    tagIMPORTOPTIONS o{};
    o.ImpKunden = customers;
    o.ImpLieferanten = suppliers;
    o.ImpMitarbeiter = employees;
    o.ImpAdressen = addresses;
    return o;
}

TEST_F(AsciiRun, PersonAccountsOfTheChosenKindsAreWrittenAndTheOthersSkipped)
{
    CAsciiPersKtoTable target;
    // A number without a letter becomes a customer's, and digits are filled up to six places:
    // "123" gives D000123 and "K12" gives K000012. M4 and A7 are well formed and stay out only
    // because their kinds are not chosen.
    const std::string text =
        "# Nummer;Kurzbez;Name\n"
        "123;Meier;\"Meier; Söhne\"\n"
        "K12;Schulz;Schulz GmbH\n"
        "M4;Mitarbeiter;nicht gewählt\n"
        "D0;Null;keine Nummer\n"
        "  \n"
        "A7;Adresse;nicht gewählt\n";
    ASSERT_TRUE(run(target, Kinds(true, true, false, false), text, {k::PersKtoNummer, k::PersKtoKurzbez, k::PersKtoName1}));
    qvx::RecordPtr customer = find("*sPersKto", k::PersKtoNummer, "D000123");
    ASSERT_TRUE(customer) << lines();
    // The semicolon inside the qualifiers is part of the name and does not start a new column.
    EXPECT_EQ(qvx::TextField(customer.get(), k::PersKtoName1), "Meier; Söhne");
    EXPECT_EQ(qvx::CharField(customer.get(), k::PersKtoArt), 'D');
    qvx::RecordPtr supplier = find("*sPersKto", k::PersKtoNummer, "K000012");
    ASSERT_TRUE(supplier);
    EXPECT_EQ(qvx::TextField(supplier.get(), k::PersKtoDATEVNr), ktutils::AccountDisplayNumber("K000012"))
        << "a supplier's DATEV number, not a customer's";
    EXPECT_FALSE(find("*sPersKto", k::PersKtoNummer, "M000004"));
    EXPECT_FALSE(find("*sPersKto", k::PersKtoNummer, "A000007"));
    // The announced number is the file's line count less one: seven lines give 6, with the
    // comment, the blank line and the kinds not chosen included.
    EXPECT_TRUE(logged(" 6 Datensätze werden importiert:")) << lines();
    EXPECT_TRUE(logged("Datensatz 'D000123/Meier' geschrieben")) << lines();
    EXPECT_TRUE(logged("Fehler: Datensatz hat keine Nummer")) << lines();
    // An invalid record is named with its number as the file has it, D0, not filled up to six
    // places.
    EXPECT_TRUE(logged("Datensatz 'D0/Null' nicht gültig")) << lines();
    // 123, K12 and D0 are counted as read, two of them new and one faulty. M4 and A7 do not enter
    // this count.
    EXPECT_EQ(target.ReadCount(), 3);
    EXPECT_EQ(target.NewCount(), 2);
    EXPECT_EQ(target.FaultyCount(), 1);
}

TEST_F(AsciiRun, ExistingAccountsAreSkippedOrMergedAsTheModeSays)
{
    // The town is stored here and assigned to no column below, which shows whether merging keeps
    // fields the file does not mention.
    masterdata::test::StoreNewPerson(window(), "D000005", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoKurzbez, "Alt");
        SetFieldValue(r, k::PersKtoName1, "Alter Name");
        SetFieldValue(r, k::PersKtoOrt, "Ulm");
    });
    tagIMPORTOPTIONS options = Kinds(true, false, false, false);
    // With 1 a stored account is left as it is; with 0, further down, the line is merged into it.
    options.ImpOverwrite = 1;
    {
        CAsciiPersKtoTable target;
        // The line appears twice because a file of a single line imports nothing. Both copies meet
        // the stored account, hence two skipped records.
        ASSERT_TRUE(run(target, options, "D5;Neu\nD5;Neu\n", {k::PersKtoNummer, k::PersKtoKurzbez}));
        EXPECT_TRUE(logged("Datensatz 'D000005/Neu' bereits vorhanden -> wird ignoriert")) << lines();
        EXPECT_EQ(target.SkippedCount(), 2);
        EXPECT_EQ(qvx::TextField(find("*sPersKto", k::PersKtoNummer, "D000005").get(), k::PersKtoKurzbez), "Alt");
    }
    options.ImpOverwrite = 0;
    CAsciiPersKtoTable target;
    ASSERT_TRUE(run(target, options, "D5;Neu\nD5;Neu\n", {k::PersKtoNummer, k::PersKtoKurzbez}));
    EXPECT_TRUE(logged("Datensatz 'D000005/Neu' aktualisiert")) << lines();
    qvx::RecordPtr stored = find("*sPersKto", k::PersKtoNummer, "D000005");
    EXPECT_EQ(qvx::TextField(stored.get(), k::PersKtoKurzbez), "Neu");
    EXPECT_EQ(qvx::TextField(stored.get(), k::PersKtoOrt), "Ulm") << "no column assigns the town";
}

TEST_F(AsciiRun, AFaultyLineEndsTheRunAndALongTextIsCutWithAProtocolLine)
{
    CAsciiPersKtoTable target;
    const std::string longName(60, 'x');
    // In the second line text follows the closing qualifier, which no column may have. run() still
    // returns true: such a line stops the reading but does not make the run fail.
    ASSERT_TRUE(run(target, Kinds(true, false, false, false),
                    "D1;Eins;" + longName + "\n\"D2\"x;Zwei\nD3;Drei\n",
                    {k::PersKtoNummer, k::PersKtoKurzbez, k::PersKtoName1}));
    EXPECT_TRUE(find("*sPersKto", k::PersKtoNummer, "D000001"));
    EXPECT_FALSE(find("*sPersKto", k::PersKtoNummer, "D000003")) << "the run ended at the faulty line";
    EXPECT_TRUE(logged("Feld 'PersKtoName1' gekürzt")) << lines();
    EXPECT_TRUE(logged("Import beendet")) << lines();
    // Of the 60 characters the field keeps the first 41, and the record is stored all the same.
    EXPECT_EQ(qvx::TextField(find("*sPersKto", k::PersKtoNummer, "D000001").get(), k::PersKtoName1),
              longName.substr(0, 41));
}

TEST_F(AsciiRun, AFileOfOneLineImportsNothingAndOneOfTwoImportsBoth)
{
    CAsciiPersKtoTable one;
    // One line gives a count of 0, so nothing is imported and not even a protocol line appears,
    // yet the run succeeds.
    ASSERT_TRUE(run(one, Kinds(true, false, false, false), "D1;Eins\n", {k::PersKtoNummer, k::PersKtoKurzbez}));
    EXPECT_FALSE(find("*sPersKto", k::PersKtoNummer, "D000001"));
    EXPECT_TRUE(lines_.empty()) << lines();
    CAsciiPersKtoTable two;
    ASSERT_TRUE(run(two, Kinds(true, false, false, false), "D1;Eins\nD2;Zwei", {k::PersKtoNummer, k::PersKtoKurzbez}));
    // The last line needs no line end. The protocol speaks of 1 record because the first line is
    // not counted, although both are imported.
    EXPECT_TRUE(logged(" 1 Datensatz wird importiert:")) << lines();
    EXPECT_TRUE(find("*sPersKto", k::PersKtoNummer, "D000001"));
    EXPECT_TRUE(find("*sPersKto", k::PersKtoNummer, "D000002"));
}

TEST_F(AsciiRun, AMissingFileIsReportedAndNothingRuns)
{
    // The run is put together by hand, since run() would create its input file first.
    CAsciiPersKtoTable target;
    tagIMPORTOPTIONS options = Kinds(true, false, false, false);
    std::strcpy(options.ImpPfad, (folder_ / "fehlt.txt").c_str());
    CImportProtokoll protocol;
    ASSERT_TRUE(protocol.Open((folder_ / "p.txt").string()));
    ImportRunObjects objects(options, &protocol, nullptr);
    EXPECT_FALSE(target.Run(window(), &options));
    // Closed before reading, so that the message is in the file.
    protocol.Close();
    std::ifstream in(folder_ / "p.txt");
    std::string line;
    std::getline(in, line);
    // Only the end of the message is compared, because the folder in front of the name differs
    // between companies.
    EXPECT_NE(line.find("fehlt.txt' wurde nicht gefunden"), std::string::npos) << line;
}

TEST_F(AsciiRun, ArticlesWithSupplierLayoutCurrencyLineUnitsAndStock)
{
    // The supplier has to exist before the run: an article whose supplier is not stored is
    // refused, as K99 shows below.
    masterdata::test::StoreNewPerson(window(), "K000010", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoKurzbez, "Lieferant");
        SetFieldValue(r, k::PersKtoName1, "Lieferant GmbH");
    });
    tagIMPORTOPTIONS options{};
    options.ImpArtikel = 1;
    CAsciiArtikelTable target;
    // This layout joins article and supplier number, so 4711 is stored as 4711-K000010. The
    // default supplier serves lines that bring none of their own.
    target.SetLayout(ArticleNumberLayout::ArticleSupplier);
    target.SetDefaultSupplier("K000010");
    // The "!!!!" line holds currencies in place of prices: its four ones stand under the three
    // sales prices and ArtEkQuer. Lines may have fewer columns than are assigned; just 4713
    // reaches the tenth, with its own supplier K99.
    const std::string text =
        "!!!!;;1;1;1;1;;;\n"
        "4711;Schraube;100;0;0;50;Stk;12,5;B-1\n"
        "4712;Mutter;10;0;0;5;Stk;3;\n"
        "4713;Fremd;10;0;0;5;Stk;0;;K99\n";
    ASSERT_TRUE(run(target, options, text,
                    {k::ArtNr, k::ArtName1, k::ArtVkPreis, k::ArtVkPreis + 1u, k::ArtVkPreis + 2u, k::ArtEkQuer, k::ArtME,
                     k::ArtBestand, k::ArtLiefBestellNr, k::ArtLiefLiefNr}));
    qvx::RecordPtr article = find("*sArtikel", k::ArtNr, "4711-K000010");
    ASSERT_TRUE(article) << lines();
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, FALSE));
    LONG priceCurrency = 0;
    GetVectorFieldValue(constants, k::FKAbfCurrencyIdx, 0, &priceCurrency);
    // If the company's prices were in currency 1 already, no conversion would take place and the
    // comparison below would prove nothing.
    ASSERT_NE(priceCurrency, 1);
    Currency expected(100);
    ASSERT_TRUE(expected.DoConvert(1, priceCurrency));
    tagCY prices[3] = {};
    GetFieldValue(article.get(), k::ArtVkPreis, prices);
    EXPECT_EQ(Currency(prices[0]), expected) << "the price of currency 1 in the file is converted";
    // Rules out a conversion that leaves 100 unchanged, with which the check above would pass even
    // for an unconverted price.
    EXPECT_NE(Currency(prices[0]), Currency(100));
    EXPECT_EQ(qvx::LongField(article.get(), k::ArtOptionen), 7) << "the defaults of a new article";

    // The stock of "12,5" goes to a table of its own under the joined article number, not into the
    // article.
    qvx::RecordPtr stock = find("*ArtMenge", k::ArtMengeNr, "4711-K000010");
    ASSERT_TRUE(stock);
    EXPECT_EQ(qvx::MoneyField(stock.get(), k::ArtBestand), articles::test::Amount("12.5"));
    EXPECT_EQ(count("*ArtLief", k::ArtLiefArtNr, "4711-K000010"), 1);
    EXPECT_EQ(count("*ArtLief", k::ArtLiefBestellNr, "B-1"), 1);
    EXPECT_EQ(count("*ArtLief", k::ArtLiefBestellNr, "4712-K000010"), 1) << "without an order number the article's";
    EXPECT_EQ(count("*ABFMe", k::ABFMeBezeichnung, "Stk"), 1) << "a unit of many articles is stored once";
    EXPECT_FALSE(find("*sArtikel", k::ArtNr, "4713-K000099"));
    // The supplier appears in its filled-up form K000099, the article as in the file, without the
    // supplier's part.
    EXPECT_TRUE(logged("Lieferant 'K000099' ist nicht im Lieferantenstamm -> Artikel '4713' kann nicht gespeichert werden"))
        << lines();
}

TEST_F(AsciiRun, LedgerAccountsPostalCodesBanksAndTextBlocksUseTheirTables)
{
    tagIMPORTOPTIONS options{};
    options.ImpKontenrahmen = 1;
    {
        // The options choose the target's class, and the cast checks the choice before the run
        // relies on it.
        std::unique_ptr<CAsciiImportTable> accounts = CreateAsciiTarget(options);
        ASSERT_TRUE(dynamic_cast<CAsciiSachKtoTable*>(accounts.get()));
        ASSERT_TRUE(run(*accounts, options, "S480000;Kasse;F;-;0\nS481000;Privat;B;-;100,01\n;Ohne Nummer;F;-;0\n",
                        {k::SachKtoNummer, k::SachKtoBezeichnung, k::SachKtoKontenArt, k::SachKtoStArt,
                         k::SachKtoPrivatAnteil}));
        EXPECT_TRUE(find("*sSachKto", k::SachKtoNummer, "S480000"));
        EXPECT_FALSE(find("*sSachKto", k::SachKtoNummer, "S481000")) << lines();
        // Without a number the protocol names the record by its text alone, with no slash in
        // front.
        EXPECT_TRUE(logged("Datensatz 'Ohne Nummer' nicht gültig")) << lines();
    }
    options = {};
    options.ImpBanken = 1;
    options.ImpTextbausteine = 1;
    std::unique_ptr<CAsciiImportTable> banks = CreateAsciiTarget(options);
    ASSERT_TRUE(dynamic_cast<CAsciiBankTable*>(banks.get())) << "banks come before text blocks";
    // The second bank ends at its separator, so its name stays empty and the record is refused.
    ASSERT_TRUE(run(*banks, options, "99999999;Testbank\n99999998;\n", {k::BankBankleitzahl, k::BankBezeichnung}));
    EXPECT_TRUE(find("sBank", k::BankBankleitzahl, "99999999"));
    EXPECT_FALSE(find("sBank", k::BankBankleitzahl, "99999998")) << "a bank without a name is not valid";
    options = {};
    options.ImpPlz = 1;
    CAsciiPlzTable codes;
    // The second Ulm line finds the record the first has just stored and updates it, so a repeated
    // code is no error.
    ASSERT_TRUE(run(codes, options, "D-89073;Ulm\nD-89073;Ulm\nD-53111;\n", {k::PlzLandPlz, k::PlzOrt}));
    qvx::RecordPtr ulm = find("sPlz", k::PlzLandPlz, "D-89073");
    ASSERT_TRUE(ulm) << lines();
    EXPECT_EQ(qvx::TextField(ulm.get(), k::PlzOrt), "Ulm");
    EXPECT_TRUE(logged("Datensatz 'D-89073' aktualisiert")) << lines();
    EXPECT_FALSE(find("sPlz", k::PlzLandPlz, "D-53111")) << "a code without a town is not valid";
    options = {};
    // With no kind chosen there is no target, and the caller gets a null pointer.
    EXPECT_FALSE(CreateAsciiTarget(options));
}

}  // namespace
}  // namespace ktapi::test
