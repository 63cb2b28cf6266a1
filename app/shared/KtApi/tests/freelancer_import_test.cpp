// The freelancer importers run into a company made from the shipped SKR03
// chart: what the company then holds and what the protocol says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "KtApi/freelancer/importers.h"
#include "KtApi/import/import_protocol.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtMain2/bank_connections.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tlninfo.h"
#include "KtApi/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "utils/values.h"
#include "fixture/made_file_cache.h"
#include "freelancer_files.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

using namespace ktapi::freelancer;
using namespace freelancer_test;
namespace k = ids::KtrWin;

namespace {

constexpr char kSkr03[] = "SKR03 für Personengesellschaften und Einzelunternehmen";

// Each test gets a fresh fixture and so its own company. Checks on a repeated import therefore
// have to stay within one test, as nothing stored by one test is there in the next. The helpers
// report by return value, and the tests decide what is fatal.
class FreelancerImport : public ledger::test::LedgerTest {
protected:
    void SetUp() override
    {
        // An ASSERT that fails in the base SetUp leaves just that function. Without the check
        // behind it this one would go on with a window and folder that may not be set up.
        ledger::test::LedgerTest::SetUp();
        if (HasFatalFailure()) return;
        const auto stamm = ledger::test::CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
        const std::string path = (stamm.parent_path() / "Frei.ktr").string();
        tagKDATE today{};
        GetCurDate(&today);
        year_ = today.year;
        // The chart is set up for the current year, so the year is part of the made file's name. A
        // company made for one year can then not stand in for that of another.
        ASSERT_TRUE(qvx::fixture::CopyMadeFile("freelancer-skr03-" + std::to_string(year_), path,
                                               [&](const std::filesystem::path& file) {
                                                   return ktutils::CreateCompanyFromChart(
                                                       window(), {file.string(), "FREI", "Frei GmbH", 49, kSkr03,
                                                                  static_cast<int>(year_)});
                                               }));
        CTlnInfo* info = nullptr;
        // Makes the new file the company of this window's session. The importers and the record
        // helpers below are given just the window and find the company through it.
        ASSERT_TRUE(GetTlnInfo(window(), &info) && info->SetMandantDatei(path.c_str()));
        folder_ = stamm.parent_path();
    }

    std::string file(const char* name) const { return (folder_ / name).string(); }

    // Runs the importer on the file with the options given, the protocol
    // lines into protocol_.
    bool run(CDatenImport& importer, const std::string& path, tagIMPORTOPTIONS options)
    {
        // The options are a copy, so the path written here stays out of the caller's struct, and
        // one set of options can serve several files. This path may differ from the one the
        // importer was made with.
        std::snprintf(options.ImpPfad, sizeof options.ImpPfad, "%s", path.c_str());
        CImportProtokoll protocol;
        const std::string protocolPath = file("protokoll.txt");
        // EXPECT instead of ASSERT, because ASSERT returns without a value and does not compile in
        // a function that returns bool.
        EXPECT_TRUE(protocol.Open(protocolPath));
        bool ok = false;
        {
            // The run objects get the protocol's address, so this inner block ends them before the
            // protocol is closed. Import has to run while they live.
            ktapi::ImportRunObjects objects(options, &protocol, nullptr);
            ok = importer.Import(&options);
        }
        protocol.Close();
        // The protocol is read back from disk after Close, so that its buffered lines are in the
        // file. The assignment replaces the text of the run before.
        std::ifstream in(protocolPath);
        std::stringstream text;
        text << in.rdbuf();
        protocol_ = text.str();
        return ok;
    }
    // Makes an importer as the wizard does, Init first and then SetOptions with the path. The
    // tests read rates and proposed settings straight after this, before any Import, so the file
    // has to be written before this is called.
    template <typename T>
    std::unique_ptr<T> importer(const std::string& path)
    {
        auto made = std::make_unique<T>();
        made->Init(window());
        tagIMPORTOPTIONS options{};
        std::snprintf(options.ImpPfad, sizeof options.ImpPfad, "%s", path.c_str());
        made->SetOptions(nullptr, &options);
        return made;
    }
    // The struct is zeroed before the importer fills in its defaults. The path is set later by
    // run(), and tests switch single steps off in between.
    static tagIMPORTOPTIONS defaults(CDatenImport& importer)
    {
        tagIMPORTOPTIONS options{};
        importer.GetDefaults(&options);
        return options;
    }
    // A record of the table positioned on the row with the key's text.
    qvx::RecordPtr find(const char* table, WORD key, const std::string& value)
    {
        // Read-only access to one row by exact key. The result is empty both when the table can't
        // be opened and when no row matches, so callers assert on it before reading fields.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, table, ktutils::kOpenRead));
        if (!r) return r;
        SetFieldValue(r.get(), key, value.c_str());
        if (!dbFind(r.get(), key)) r.reset();
        return r;
    }
    qvx::RecordPtr findNumber(const char* table, WORD key, LONG value)
    {
        // As find(), for keys held as a number instead of text, such as the asset number.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, table, ktutils::kOpenRead));
        if (!r) return r;
        qvx::SetLongField(r.get(), key, value);
        if (!dbFind(r.get(), key)) r.reset();
        return r;
    }
    long count(const char* table)
    {
        // Walks the table from first to last row in the order of key 0. A table that can't be
        // opened counts as 0 rows.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, table, ktutils::kOpenRead));
        long n = 0;
        for (BOOL ok = r ? dbGetFirst(r.get(), 0) : FALSE; ok; ok = dbGetNext(r.get(), 0)) ++n;
        return n;
    }

    // The folder of the copied Stamm, which also takes the company file, the import files and the
    // protocol.
    std::filesystem::path folder_;
    std::string protocol_;
    // The current year, which is also the year the company is set up for. Asset dates are built
    // relative to it so that the expected rows hold in any year.
    LONG year_ = 0;
};

// ---------------------------------------------------------------- files

Bytes eurAccount(const char* number, const char* name, char kind, char tax, double withDeductible = 0,
                 double without = 0)
{
    // Bytes not written stay zero, and a shorter text is thus followed by zeros up to its width.
    // The class and tax code are digit characters, not numbers: '0' leads to an income account,
    // '1' to an expense account.
    Bytes r(kEurAccountLength, '\0');
    putText(r, 0, number, 4);
    putText(r, 4, name, 60);
    r[64] = kind;
    r[65] = tax;
    // The private share goes into one of two places. A 30 at offset 90 is expected as a share of
    // 30 with Selbstbehalt 0, a 25 at offset 66 as Selbstbehalt 1.
    putDouble(r, 66, withDeductible);
    putDouble(r, 90, without);
    return r;
}

Bytes eurAsset(const char* number, const char* name, double cost, const char* date, int life,
               std::vector<double> depreciation, const char* account)
{
    // The fields from 64 on lie without gaps: cost in 8 bytes, date in 8, life in 2, then the
    // yearly amounts from 82.
    Bytes r(kEurAssetLength, '\0');
    putText(r, 0, number, 4);
    putText(r, 4, name, 30);
    putDouble(r, 64, cost);
    putText(r, 72, date, 8);
    putI16(r, 80, static_cast<std::int16_t>(life));
    // One amount per year, the year of purchase first. Between 82 and the account at 170 there is
    // room for 11 of them; a longer list would run into the account.
    for (std::size_t i = 0; i < depreciation.size(); ++i) putDouble(r, 82 + 8 * i, depreciation[i]);
    putText(r, 170, account, 4);
    r[174] = '1';  // low-value
    return r;
}

std::string twoDigits(LONG year)
{
    // The date field has 8 characters, "dd.mm.yy", which leaves two for the year. The leading zero
    // keeps that width: 2007 gives "07".
    char text[8];
    std::snprintf(text, sizeof text, "%02ld", static_cast<long>(year % 100));
    return text;
}

}  // namespace

// Runs a whole income-surplus import and follows each file record to the row it becomes. The
// settings take the place of the answers given on the wizard's pages. The second half repeats the
// import to check skipping and the remembered answers.
TEST_F(FreelancerImport, AnIncomeSurplusFileGivesConstantsAccountsAndAssets)
{
    // An asset group of the company, as its key-description page stores one.
    {
        qvx::RecordPtr group(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", ktutils::kOpenReadWrite));
        ASSERT_TRUE(group && SchlbezNextFreeNumber(window(), group.get(), 19));
        SetFieldValue(group.get(), k::SchlbezBez, "Büro");
        SetFieldValue(group.get(), k::SchlbezSammelKonto, "S042000");
        // This is the account the desk falls back to below, since the account 9999 in its record
        // does not lead to one in the chart.
        SetFieldValue(group.get(), k::SchlbezSammelKonto2, "S483000");
        ASSERT_TRUE(dbStore(group.get(), k::SchlbezTypNr));
    }
    const LONG group = ktmain2::FirstSchlbezNumber(window(), 19);

    std::vector<std::string> header{"QVX_EUR", "Büro Kern", "Inh. A. Kern", "Gartenweg 3", "10115 Berlin",
                                    "030 1234", "Finanzamt Mitte"};
    header.resize(15, "-");
    header.push_back("7 16 19 0 0");
    Table accounts(kEurAccountLength);
    accounts.add(eurAccount("4711", "Honorare", '0', '2'));
    accounts.add(eurAccount("4712", "Porto", '1', '2', 0, 30));
    accounts.add(eurAccount("4713", "Zinsen", '0', '9', 25));
    Table assets(kEurAssetLength);
    const std::string old = "15.03." + twoDigits(year_ - 2), recent = "15.03." + twoDigits(year_);
    // The amounts add up to the cost, 100 + 300 + 250 + 350 = 1000. Two of them fall before the
    // company's first year, which makes this the asset to be taken over; the printer is bought in
    // the first year itself.
    assets.add(eurAsset("0001", "Schreibtisch", 1000, old.c_str(), 5, {100, 300, 250, 350}, "9999"));
    assets.add(eurAsset("0002", "Drucker", 600, recent.c_str(), 3, {200, 200, 200}, "4830"));
    // An empty table that holds the third place, so that the accounts come fourth, where the
    // importer looks for them.
    Table unused(10);
    writeFile(file("kern.EUR"), {headerSection(header), assets.bytes(), unused.bytes(), accounts.bytes()});

    auto eur = importer<CEURImport>(file("kern.EUR"));
    EXPECT_EQ(eur->Rates()[0].Value(), 0) << "the first row of the rate table";
    // The file's five rates follow a fixed first row of 0, so 7, 16 and 19 land in rows 1, 2 and
    // 3. Values have four decimals: 19 is 190000.
    EXPECT_EQ(eur->Rates()[3].Value(), 190000);
    OvraSettings& s = eur->Settings();
    // Template accounts for new ones. The file's four digits replace the last four of the
    // template: 4711 on S840000 gives S844711, 4712 on S490000 gives S494712.
    s.income = "S840000";
    s.expense = "S490000";
    s.investment = "S042000";
    s.privat = "S180000";
    // The index is the tax code in the account record. Honorare and Porto both carry '2', but the
    // income account takes its key from outputKeys and the expense account from inputKeys, hence 3
    // and 9 below.
    s.outputKeys[2] = 3;
    s.inputKeys[2] = 9;
    s.assetGroup = group;
    ASSERT_TRUE(run(*eur, file("kern.EUR"), defaults(*eur))) << protocol_;

    // Company constants.
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &constants, FALSE));
    EXPECT_EQ(qvx::TextField(constants, k::FKonstKurzbez), "Büro Kern");
    EXPECT_EQ(qvx::TextField(constants, k::FKonstOrt), "10115 Berlin");
    EXPECT_EQ(qvx::TextField(constants, k::FKonstFinanzAnschrift), "Finanzamt Mitte");

    // Accounts: left-aligned numbers, the key of the rate row by class.
    auto income = find("*sSachKto", k::SachKtoNummer, "S844711");
    ASSERT_TRUE(income) << protocol_;
    EXPECT_EQ(qvx::TextField(income.get(), k::SachKtoBezeichnung), "Honorare");
    EXPECT_EQ(qvx::LongField(income.get(), k::SachKtoStSchl), 3);
    auto expense = find("*sSachKto", k::SachKtoNummer, "S494712");
    ASSERT_TRUE(expense);
    EXPECT_EQ(qvx::LongField(expense.get(), k::SachKtoStSchl), 9);
    EXPECT_EQ(qvx::MoneyField(expense.get(), k::SachKtoPrivatAnteil).Value(), 300000);
    EXPECT_EQ(qvx::LongField(expense.get(), k::SachKtoSelbstbehalt), 0);
    auto interest = find("*sSachKto", k::SachKtoNummer, "S844713");
    ASSERT_TRUE(interest);
    EXPECT_EQ(qvx::LongField(interest.get(), k::SachKtoStSchl), 0) << "code 9 clears the template's key";
    EXPECT_EQ(qvx::LongField(interest.get(), k::SachKtoSelbstbehalt), 1);

    // The asset bought before the first fiscal year is taken over.
    auto desk = findNumber("*sAnlagen", k::AnlNummer, 1);
    ASSERT_TRUE(desk) << protocol_;
    EXPECT_EQ(qvx::LongField(desk.get(), k::AnlAlt), 1);
    // What is left at the start of the first fiscal year: 1000 less the 100 and 300 of the two
    // years before, again with four decimals.
    EXPECT_EQ(qvx::MoneyField(desk.get(), k::AnlEffKosten).Value(), 600 * 10000);
    EXPECT_EQ(qvx::TextField(desk.get(), k::AnlKonto), "S042000");
    EXPECT_EQ(qvx::TextField(desk.get(), k::AnlAfAKto), "S483000") << "the file's account is missing";
    EXPECT_EQ(qvx::LongField(desk.get(), k::AnlGering), 1);
    auto printer = findNumber("*sAnlagen", k::AnlNummer, 2);
    ASSERT_TRUE(printer);
    EXPECT_EQ(qvx::LongField(printer.get(), k::AnlAlt), 0);
    // The year of purchase plus the life of 3.
    EXPECT_EQ(qvx::LongField(printer.get(), k::AnlJahrFertig), year_ + 3);
    EXPECT_EQ(qvx::TextField(printer.get(), k::AnlAfAKto), "S483000");
    // The desk's residual runs 900, 600, 350, 0 and gives four rows, the printer's 400, 200, 0 and
    // gives three.
    EXPECT_EQ(count("*sAusw"), 4 + 3) << "rows up to the year the residual reaches 0";
    EXPECT_EQ(count("*sAnlHist"), 3) << "two additions, one takeover";

    for (const char* line : {"Sachkonten werden importiert...", "Anlagen werden importiert...",
                             "Datensatz 'S844711/Honorare' geschrieben"})
        EXPECT_NE(protocol_.find(line), std::string::npos) << line << "\n" << protocol_;

    // A second run skips what exists; the next importer shows the answers.
    tagIMPORTOPTIONS skip = defaults(*eur);
    // With the constants and assets switched off, just the account step runs again. It meets the
    // accounts of the first run and still counts as a success.
    skip.ImpOverwrite = 1;
    skip.ImpGrundlagen = 0;
    skip.ImpAnlagen = 0;
    ASSERT_TRUE(run(*eur, file("kern.EUR"), skip));
    EXPECT_NE(protocol_.find("Datensatz 'S844711/Honorare' bereits vorhanden -> wird ignoriert"), std::string::npos)
        << protocol_;
    // A new object shares nothing with the first, so these values can match only if the run stored
    // them outside the importer.
    auto again = importer<CEURImport>(file("kern.EUR"));
    EXPECT_EQ(again->Settings().expense, "S490000");
    EXPECT_EQ(again->Settings().inputKeys[2], 9);
    EXPECT_EQ(again->Settings().assetGroup, group);
}

// Two ways for the account step to fail, then a file of the wrong kind. In each case Import
// returns false, and the protocol names the reason.
TEST_F(FreelancerImport, AnAccountOfUnknownClassOrMissingTemplateEndsTheStep)
{
    Table accounts(kEurAccountLength);
    // '7' is neither of the classes used for income and expense, which makes the record unreadable
    // for the importer.
    accounts.add(eurAccount("4711", "Honorare", '7', '0'));
    writeFile(file("bad.EUR"), {headerSection({"QVX_EUR"}), Table(10).bytes(), Table(10).bytes(), accounts.bytes()});
    auto eur = importer<CEURImport>(file("bad.EUR"));
    tagIMPORTOPTIONS options = defaults(*eur);
    // Leaves the account step alone to run, so the failure can't come from the constants or the
    // empty asset table.
    options.ImpGrundlagen = options.ImpAnlagen = 0;
    options.ImpStopOnError = 1;
    EXPECT_FALSE(run(*eur, file("bad.EUR"), options));
    EXPECT_NE(protocol_.find("Fehler beim Einlesen der EUR-Datei"), std::string::npos) << protocol_;

    Table second(kEurAccountLength);
    second.add(eurAccount("4711", "Honorare", '0', '0'));
    // Overwrites the first file under the same name. The importer object is kept, so the run has
    // to read the file anew.
    writeFile(file("bad.EUR"), {headerSection({"QVX_EUR"}), Table(10).bytes(), Table(10).bytes(), second.bytes()});
    eur->Settings().income = "S999999";
    EXPECT_FALSE(run(*eur, file("bad.EUR"), options));
    EXPECT_NE(protocol_.find("Vorgabekonto S999999 kann nicht gelesen werden"), std::string::npos) << protocol_;
    // S994711 is the number the account would have had with the template S999999, so its absence
    // shows that nothing was stored without a template.
    EXPECT_FALSE(find("*sSachKto", k::SachKtoNummer, "S994711"));

    // Another kind of file: nothing is read.
    writeFile(file("other.EUR"), {headerSection({"QVX OV_RA LAR"})});
    // The first header line decides the kind of file. This one is a valid container with the mark
    // of a service file, and all steps are on.
    EXPECT_FALSE(run(*eur, file("other.EUR"), defaults(*eur)));
    EXPECT_NE(protocol_.find("Datei ist keine aktuelle Tessaro Einnahmen-/Überschuß-Rechnung-Datei"),
              std::string::npos)
        << protocol_;
}

namespace {

Bytes larCustomer(long number, const char* name, const char* city, const char* bankCode, const char* account,
                  std::uint32_t note, std::uint32_t length = kLarCustomerLength, const char* lastTurnover = "01.02.24")
{
    // Used for the full and the shorter record length. Either has to be over 311, the highest
    // offset written here.
    Bytes r(length, '\0');
    putText(r, 0, std::to_string(number), 25);
    putText(r, 25, name, 30);
    putText(r, 85, "Hauptstr. 1", 30);
    // Postcode and place share one field. They are parted at the first blank: "D-10115 Berlin"
    // gives "D-10115" and "Berlin", while "12345 Bad Homburg" keeps "Bad Homburg" whole.
    putText(r, 115, city, 40);
    putText(r, 155, "Herrn", 40);
    r[235] = '1';
    putText(r, 236, bankCode, 15);
    putText(r, 251, account, 11);
    r[262] = '3';
    putDouble(r, 263, 2.5);
    putText(r, 271, lastTurnover, 8);
    // The number of the text block where the note starts, counted from 1; 0 means no note.
    putU32(r, 303, note);
    r[311] = '2';
    return r;
}

Bytes larService(const char* number, const char* name, int rateRow, double price, int group, std::uint32_t memo)
{
    Bytes r(kLarServiceLength, '\0');
    putText(r, 0, number, 14);
    putText(r, 14, name, 40);
    putU32(r, 94, memo);
    // Rate row and price group are raw byte values here, unlike the digit characters in the
    // customer record.
    r[102] = static_cast<char>(rateRow);
    putDouble(r, 103, price);
    r[111] = static_cast<char>(group);
    r[120] = 2;
    return r;
}

std::vector<std::string> larHeader()
{
    std::vector<std::string> lines{"QVX OV_RA LAR", "1", "", "", "", "Ja", "Std."};
    lines.resize(18, "-");
    lines.push_back("7 16 19 0 0");
    // Each line holds the factors for the three sales prices, with a decimal comma. Group 3 alone
    // differs, so an article priced with the wrong group's line shows up in the test.
    for (int g = 0; g < 10; ++g) lines.push_back(g == 3 ? "1 1,2 1,5" : "1 1 1");
    return lines;
}

}  // namespace

// The first run creates a text block, a customer with note and bank, and an article. The second
// changes the customer through a shorter record and checks which fields an update may touch.
TEST_F(FreelancerImport, AServiceFileGivesTextBlocksCustomersAndArticles)
{
    Texts texts;
    const auto greeting = texts.add('e', 0, "Mit freundlichen Grüßen");
    // The next block is given as a plain 4, so the rest of the note has to be the fourth text
    // added. The memo lies between the two halves, which shows that a text is followed by its
    // links and not by file order.
    const auto note = texts.add('a', 4, "Zahlt ");
    const auto memo = texts.add('s', 0, "Beratung vor Ort");
    texts.add('e', 0, "pünktlich.");
    // The head block comes last because it needs the number of the greeting's first block.
    texts.head = texts.addHead(0, "Gruß", greeting);
    Table customers(kLarCustomerLength);
    customers.add(larCustomer(42, "Müller", "D-10115 Berlin", "10010010", "123456", note));
    // A record without number is reported and left out, but the run as a whole still succeeds.
    customers.add(larCustomer(0, "Ohne Nummer", "Berlin", "", "", 0));
    Table services(kLarServiceLength);
    services.add(larService("BERATUNG", "Beratung", 2, 80, 3, memo));
    writeFile(file("kern.LAR"),
              {headerSection(larHeader()), texts.bytes(), customers.bytes(), Table(10).bytes(), services.bytes()});

    auto lar = importer<CLARImport>(file("kern.LAR"));
    // The service carries rate row 2, so this entry is what the article's ArtUstSatz is expected
    // to hold.
    lar->Settings().articleKeys[2] = 1;
    ASSERT_TRUE(run(*lar, file("kern.LAR"), defaults(*lar))) << protocol_;

    auto block = find("*Tbs", k::TbsName, "Gruß");
    ASSERT_TRUE(block) << protocol_;
    EXPECT_EQ(qvx::TextField(block.get(), k::TbsText), "Mit freundlichen Grüßen");

    auto customer = find("*sPersKto", k::PersKtoNummer, "D000042");
    ASSERT_TRUE(customer) << protocol_;
    EXPECT_EQ(qvx::TextField(customer.get(), k::PersKtoKurzbez), "Müller - Berlin");
    EXPECT_EQ(qvx::TextField(customer.get(), k::PersKtoLandPlz), "D-10115");
    EXPECT_EQ(qvx::TextField(customer.get(), k::PersKtoNotiz), "Zahlt pünktlich.");
    EXPECT_EQ(qvx::LongField(customer.get(), k::PersKtoPreisGruppe), 3);
    EXPECT_EQ(qvx::MoneyField(customer.get(), k::PersKtoRabatt).Value(), 25000);
    EXPECT_NE(qvx::LongField(customer.get(), k::PersKtoDefWaehrungIdx), -1) << "a new account has its defaults";
    const LONG activeBank = qvx::LongField(customer.get(), k::PersKtoBankVerbindung);
    ASSERT_EQ(ktmain2::PersonBankConnections(window(), "D000042", activeBank).size(), 1u);
    EXPECT_NE(protocol_.find("Fehler: Datensatz hat keine Nummer"), std::string::npos) << protocol_;

    auto article = find("*sArtikel", k::ArtNr, "BERATUNG");
    ASSERT_TRUE(article) << protocol_;
    // The price 80 times the factors 1, 1.2 and 1.5 of group 3 gives 80, 96 and 120, with four
    // decimals.
    const std::int64_t prices[] = {800000, 960000, 1200000};
    for (int i = 0; i < 3; ++i) {
        tagCY price{};
        GetVectorFieldValue(article.get(), k::ArtVkPreis, i, &price);
        EXPECT_EQ(price.int64, prices[i]) << i;
    }
    EXPECT_EQ(qvx::MoneyField(article.get(), k::ArtEkQuer).Value(), 800000);
    EXPECT_EQ(qvx::LongField(article.get(), k::ArtUstSatz), 1);
    EXPECT_EQ(qvx::TextField(article.get(), k::ArtME), "Std.");
    EXPECT_EQ(qvx::TextField(article.get(), k::ArtMemo), "Beratung vor Ort");
    EXPECT_TRUE(find("*ArtMenge", k::ArtMengeNr, "BERATUNG")) << "the new article's quantity row";

    // A second run over a changed customer: the file's fields change, the
    // rest (the last turnover, the DATEV number its defaults gave) and the
    // bank connection stay as they were.
    const std::string datev = qvx::TextField(customer.get(), k::PersKtoDATEVNr);
    EXPECT_FALSE(datev.empty());
    Table changed(kLarCustomerShortLength);
    changed.add(larCustomer(42, "Müller-Lüdenscheidt", "12345 Bad Homburg", "10010010", "123456", 0,
                            kLarCustomerShortLength, "05.06.25"));
    // This file ends after the customers. It has no services section, so the article step is
    // switched off for it.
    writeFile(file("neu.LAR"), {headerSection(larHeader()), texts.bytes(), changed.bytes()});
    tagIMPORTOPTIONS customersOnly = defaults(*lar);
    customersOnly.ImpArtikel = 0;
    // Clears the list of shown messages, so that the check after the run sees those of this run
    // alone.
    qvx::HeadlessMessages().reset();
    ASSERT_TRUE(run(*lar, file("neu.LAR"), customersOnly)) << protocol_;
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty()) << "the older record is read without a message";
    // The row has to be fetched again; the earlier record still holds the values from before the
    // second run.
    customer = find("*sPersKto", k::PersKtoNummer, "D000042");
    ASSERT_TRUE(customer);
    EXPECT_EQ(qvx::TextField(customer.get(), k::PersKtoKurzbez), "Müller-Lüdenscheidt - Bad Homburg");
    EXPECT_EQ(qvx::TextField(customer.get(), k::PersKtoDATEVNr), datev);
    const auto turnover = qvx::FieldValue<tagKDATE>(customer.get(), k::PersKtoLetzterUmsatz);
    EXPECT_EQ(turnover.year, 2024);
    EXPECT_EQ(turnover.month, 2);
    EXPECT_EQ(qvx::TextField(customer.get(), k::PersKtoNotiz), "Zahlt pünktlich.") << "no note in the file";
    EXPECT_EQ(ktmain2::PersonBankConnections(window(), "D000042", qvx::LongField(customer.get(),
                                                                                  k::PersKtoBankVerbindung))
                  .size(),
              1u)
        << "the same bank connection is stored once";
}

TEST_F(FreelancerImport, APaymentFileGivesHouseBanksAndSuppliers)
{
    // Writes up to offset 255, so the length has to be greater than that. The number has just 4
    // characters here, against 25 in the customer record.
    auto payee = [](long number, const char* name, std::uint32_t length) {
        Bytes r(length, '\0');
        putText(r, 0, std::to_string(number), 4);
        putText(r, 24, name, 30);
        putText(r, 114, "80331 München", 30);
        putText(r, 144, "KD-991", 40);
        putText(r, 224, "70020270", 8);
        putText(r, 232, "998877", 11);
        r[255] = '2';
        return r;
    };
    // The header names one bank by code, account and name. Nothing follows for a second one.
    std::vector<std::string> header{"QVX OV_RA ZVK", "1", "2", "3", "10010010", "123456789", "Postbank"};
    Table payees(kZvkPayeeShortLength);
    payees.add(payee(7, "Stadtwerke", kZvkPayeeShortLength));
    writeFile(file("kern.ZVK"), {headerSection(header), Table(10).bytes(), payees.bytes()});

    // The answer has to be waiting before the importer is made, since the question comes up while
    // the settings are proposed and not during Import.
    qvx::HeadlessMessages().answer(IDYES);  // the cheque creditor is created
    auto zvk = importer<CZVKImport>(file("kern.ZVK"));
    EXPECT_EQ(zvk->Settings().chequeCreditor, "K000000");
    EXPECT_EQ(zvk->Settings().bank1, "S120000") << "the chart's account named Bank";
    EXPECT_EQ(zvk->Settings().transit, "S136000");
    ASSERT_TRUE(run(*zvk, file("kern.ZVK"), defaults(*zvk))) << protocol_;

    EXPECT_EQ(count("*sHBank"), 2) << "a file without second bank still gives two";
    EXPECT_NE(protocol_.find("Hausbank Postbank gespeichert."), std::string::npos) << protocol_;
    qvx::RecordPtr bank(dbCreateOpenRecord(window(), nullptr, "*sHBank", ktutils::kOpenRead));
    // Taken in the order of hbNummer, the first row is the bank the header names.
    ASSERT_TRUE(bank && dbGetFirst(bank.get(), k::hbNummer));
    EXPECT_EQ(qvx::TextField(bank.get(), k::hbKurzbez), "Postbank");
    EXPECT_EQ(qvx::TextField(bank.get(), k::hbBankleitzahl), "10010010");
    EXPECT_EQ(qvx::TextField(bank.get(), k::hbFibuKto), "S120000");
    EXPECT_EQ(qvx::TextField(bank.get(), k::hbGeldtransitKto), "S136000");
    EXPECT_EQ(qvx::TextField(bank.get(), k::hbScheckKreditor), "K000000");
    auto supplier = find("*sPersKto", k::PersKtoNummer, "K000007");
    ASSERT_TRUE(supplier) << protocol_;
    EXPECT_EQ(qvx::TextField(supplier.get(), k::PersKtoKurzbez), "Stadtwerke - München");
    EXPECT_EQ(qvx::TextField(supplier.get(), k::PersKtoEigeneKundenNr), "KD-991");
    EXPECT_EQ(qvx::CharField(supplier.get(), k::PersKtoArt), 'K');
    EXPECT_EQ(qvx::LongField(supplier.get(), k::PersKtoStSchl), 2);
    EXPECT_EQ(qvx::LongField(supplier.get(), k::PersKtoPreisGruppe), 1) << "the file brings no price group";
    EXPECT_EQ(qvx::LongField(supplier.get(), k::PersKtoMahnkz), 1) << "nor a dunning code";

    ASSERT_TRUE(run(*zvk, file("kern.ZVK"), defaults(*zvk)));
    // Two banks from each of the two runs. Customers and suppliers are matched by number instead,
    // so a repeated import does not add to them in this way.
    EXPECT_EQ(count("*sHBank"), 4) << "house banks are always stored as new";

    writeFile(file("other.ZVK"), {headerSection({"QVX_EUR"})});
    EXPECT_FALSE(run(*zvk, file("other.ZVK"), defaults(*zvk)));
    EXPECT_EQ(count("*sHBank"), 4);
}

// Works the wizard pages without running an import, so a file with nothing but the header is
// enough.
TEST_F(FreelancerImport, ThePagesShowTheFileAndTakeTheAnswers)
{
    std::vector<std::string> header{"QVX_EUR", "Büro Kern"};
    header.resize(15, "-");
    header.push_back("7 16 19 0 0");
    writeFile(file("seiten.EUR"), {headerSection(header)});
    auto eur = std::make_unique<CEURImport>();
    eur->Init(window());
    // Declared after the importer and so destroyed before it: the importer outlives the pages it
    // added.
    CMultiDlg frame;
    ASSERT_TRUE(frame.Open(window(), ktapi::Instance(), "Datenübernahme-Assistent", DLGMULTI_WIZARD, nullptr, nullptr,
                           nullptr));
    // The pages are added between Init and SetOptions, so that SetOptions finds fields to fill
    // with the file's rates. This is why the importer<> helper is not used here.
    ASSERT_TRUE(eur->AddPagesTo(&frame, 0));
    tagIMPORTOPTIONS options = defaults(*eur);
    std::snprintf(options.ImpPfad, sizeof options.ImpPfad, "%s", file("seiten.EUR").c_str());
    eur->SetOptions(nullptr, &options);

    auto text = [&](int page, WORD item) {
        char value[64] = {};
        DlgGetItemValue(frame.GetPage(page), item, QVT_TEXT, value, sizeof value);
        return std::string(value);
    };
    EXPECT_EQ(text(1, 3070), "0,00 %") << "the first row shows 0";
    EXPECT_EQ(text(1, 3073), "19,00 %");

    // The accounts page: complete once the four accounts exist and an
    // alignment is chosen.
    EXPECT_FALSE(eur->IsPageComplete(0));
    const char* accounts[] = {"S840000", "S490000", "S180000", "S042000"};
    // The fields 3040 to 3043 take income, expense, private and investment account in this order.
    // The account's name, or the note that it is invalid, appears in the field ten higher.
    for (WORD i = 0; i < 4; ++i) DlgSetItemValue(frame.GetPage(0), WORD(3040 + i), QVT_TEXT, accounts[i]);
    EXPECT_FALSE(eur->IsPageComplete(0)) << "no alignment chosen";
    const LONG on = 1;
    DlgSetItemValue(frame.GetPage(0), 3061, QVT_LONG, &on);
    EXPECT_TRUE(eur->IsPageComplete(0));
    EXPECT_EQ(text(0, 3050), "Erlöse 19 % USt");
    EXPECT_EQ(eur->Settings().rightAligned, 1);
    // Completeness is judged anew on each call, so a page that was complete loses it when one
    // account turns invalid.
    DlgSetItemValue(frame.GetPage(0), 3041, QVT_TEXT, "S999999");
    EXPECT_FALSE(eur->IsPageComplete(0));
    EXPECT_EQ(text(0, 3051), "(ungültiges Konto)");

    // The keys page: every row needs a key of the company.
    EXPECT_FALSE(eur->IsPageComplete(1));
    // Six rows: the fixed 0 and the five rates of the header. List positions are not the keys
    // themselves; position 1 in the input list is key 9 below.
    for (WORD row = 0; row < 6; ++row) {
        DlgListSetCurIndex(frame.GetPage(1), WORD(3080 + row), 0);
        DlgListSetCurIndex(frame.GetPage(1), WORD(3090 + row), 1);
    }
    EXPECT_TRUE(eur->IsPageComplete(1));
    EXPECT_EQ(eur->Settings().outputKeys[2], 1);
    EXPECT_EQ(eur->Settings().inputKeys[2], 9);
    EXPECT_FALSE(eur->IsPageComplete(2)) << "no asset group chosen";
}

TEST_F(FreelancerImport, ThePaymentPageProposesTheChartsAccountsAndChecksWhatIsTyped)
{
    writeFile(file("seite.ZVK"), {headerSection({"QVX OV_RA ZVK", "1", "2", "3", "10010010", "1", "Postbank"})});
    qvx::HeadlessMessages().answer(IDYES);  // the cheque creditor is created
    CZVKImport zvk;
    zvk.Init(window());
    CMultiDlg frame;
    ASSERT_TRUE(frame.Open(window(), ktapi::Instance(), "Datenübernahme-Assistent", DLGMULTI_WIZARD, nullptr, nullptr,
                           nullptr));
    // The page gets number 4 in the wizard, yet is page 0 of this frame. Calls to the importer use
    // 4, calls to the frame use 0.
    ASSERT_TRUE(zvk.AddPagesTo(&frame, 4));
    tagIMPORTOPTIONS options = defaults(zvk);
    std::snprintf(options.ImpPfad, sizeof options.ImpPfad, "%s", file("seite.ZVK").c_str());
    zvk.SetOptions(nullptr, &options);
    HWND page = frame.GetPage(0);
    auto text = [&](WORD item) {
        char value[64] = {};
        DlgGetItemValue(page, item, QVT_TEXT, value, sizeof value);
        return std::string(value);
    };
    EXPECT_EQ(text(3044), "S120000");
    EXPECT_EQ(text(3046), "K000000");
    EXPECT_FALSE(zvk.IsPageComplete(4)) << "bank 2 is not given";
    DlgSetItemValue(page, 3045, QVT_TEXT, "S120000");
    // Reports the typed field to the importer as the dialog would. The account's name in 3055 is
    // checked after this event.
    tagDLGEVENTPARAMS left{};
    left.hDlg = page;
    left.nItemID = 3045;
    EXPECT_TRUE(zvk.OnPageEvent(8, &left));
    EXPECT_EQ(text(3055), "Bank");
    EXPECT_TRUE(zvk.IsPageComplete(4));
    // Numbers outside the importer's own range count as complete, so it does not hold up pages
    // that belong to others.
    EXPECT_TRUE(zvk.IsPageComplete(3)) << "a page of the wizard's own";
    EXPECT_EQ(zvk.Settings().bank2, "S120000");
}
