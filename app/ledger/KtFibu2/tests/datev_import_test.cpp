// The DATEV import: a round trip through the file gives the same balances,
// a damaged file posts nothing, and a negative amount swaps the accounts.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "KtFibu/tests/tax_fixture.h"
#include "KtFibu2/tests/datev_support.h"
#include "datev/datev.h"
#include "utils/files.h"

namespace ledger::test {
namespace {

namespace f2 = ids::KtFibu2;

class DatevImportTest : public DatevTest {
protected:
    void emptyLedger()
    {
        for (const char* table : {"$bBuchung", "$bBuchSub", "$bOpoMain", "$bOpoSub"}) {
            qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), table, 1));
            ASSERT_TRUE(r && dbReset(r.get())) << table;
        }
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bSalden", 1));
        ASSERT_TRUE(r && dbReset(r.get()));
    }

    std::string balances()
    {
        std::string print;
        for (const char* konto :
             {kCustomer, kSupplier, kReceivables, kPayables, kRevenue, kExpense, kOutputTaxAccount, kInputTaxAccount}) {
            const BalanceRow b = ReadBalance(window(), konto, Period(3));
            print += std::string(konto) + " " + Text(b.soll) + " " + Text(b.haben) + " " + Text(b.saldo) + "\n";
        }
        return print;
    }

    std::vector<DWORD> postingNumbers()
    {
        std::vector<DWORD> numbers;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 3));
        for (BOOL ok = r && dbGetFirst(r.get(), ids::KtFibu::BuchMainIndex); ok;
             ok = dbGetNext(r.get(), ids::KtFibu::BuchMainIndex))
            numbers.push_back(ValueOf<DWORD>(r.get(), ids::KtFibu::BuchBuchungsNr));
        return numbers;
    }

    // The cash discount of the first open-item movement.
    Currency openItemDiscount()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoSub", 3));
        if (!r || !dbGetFirst(r.get(), ids::KtFibu::OpSubMainIndex)) return Currency();
        return MoneyOf(r.get(), ids::KtFibu::OpSubSkontoBetrag);
    }

    struct AmountCase {
        const char* amount;    // cents
        const char* discount;  // cents, "" for none
        const char* posted;    // the gross amount posted; null: refused
        const char* refused;   // the line and field named when refused
    };

    // Imports one posting of the amount and discount to a customer into an
    // empty ledger.
    void importAmount(const AmountCase& c)
    {
        SCOPED_TRACE(std::string(c.amount) + " " + c.discount);
        emptyLedger();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        qvx::datev::Record r = record(c.amount, "10001", "8400", "77", "Großauftrag");
        r.discount = c.discount;
        writeFile(r);
        prepareImport();
        qvx::HeadlessMessages().reset();
        const LONG imported = importBatch(false);
        if (!c.posted) {
            EXPECT_EQ(imported, 0);
            ASSERT_FALSE(Messages().empty());
            EXPECT_NE(Messages()[0].find(c.refused), std::string::npos) << Messages()[0];
            EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
            return;
        }
        ASSERT_EQ(imported, 1) << testing::PrintToString(Messages());
        ASSERT_EQ(postingNumbers().size(), 1u);
        EXPECT_EQ(Text(ReadHeader(window(), postingNumbers()[0]).brutto), c.posted);
        EXPECT_EQ(Abs(openItemDiscount()).Value(), std::atoll(c.discount) * 100);
    }

};

TEST_F(DatevImportTest, ExportedPostingsImportIntoAnEmptyLedgerWithTheSameBalances)
{
    postSamples();
    const std::string before = balances();
    ASSERT_EQ(exportBatch(false), 1);
    emptyLedger();
    ASSERT_EQ(CountRows(window(), "$bBuchung"), 0);
    prepareImport();
    // The list of the folder's batches.
    std::vector<std::string> lines;
    ASSERT_TRUE(ktfibu2::datev::ImportBatchLines(window(), basics_.get(), lines));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "1\t2001\t1\tBewegungen\t12345\t010101\t311201\t\tAB");
    // A trial run posts nothing.
    EXPECT_EQ(importBatch(true), 1);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
    EXPECT_EQ(importBatch(false), 1) << testing::PrintToString(Messages());
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 2);
    EXPECT_EQ(balances(), before);
    const std::vector<DWORD> numbers = postingNumbers();
    ASSERT_EQ(numbers.size(), 2u);
    const HeaderRow invoice = ReadHeader(window(), numbers[0]);
    EXPECT_EQ(invoice.flag, 11u);  // posted by the DATEV exchange
    EXPECT_EQ(Text(invoice.brutto), "119,00");
    EXPECT_EQ(invoice.belegNr, "1");
    EXPECT_EQ(ReadHeader(window(), numbers[1]).stArt, 'V');
}

TEST_F(DatevImportTest, ADamagedFileIsRefusedAndPostsNothing)
{
    postSamples();
    ASSERT_EQ(exportBatch(false), 1);
    std::string bytes = *qvx::ReadWholeFile(postingsFile().string());
    bytes.replace(bytes.find("119,00"), 6, "1l9,00");
    std::ofstream(postingsFile(), std::ios::binary | std::ios::trunc) << bytes;
    emptyLedger();
    prepareImport();
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(importBatch(false), 0);
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages()[0].find("Zeile 3, Feld 1 (Umsatz (ohne Soll/Haben-Kz)): ungültiger Betrag \"1l9,00\""),
              std::string::npos)
        << Messages()[0];
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
}

TEST_F(DatevImportTest, ANegativeAmountSwapsTheAccountsAndTheProtocolKeepsTheRecordsOrder)
{
    qvx::datev::Record r = record("-10000", "10001", "8400", "77", "Gutschrift");
    writeFile(r);
    prepareImport();
    ASSERT_EQ(importBatch(false), 1) << testing::PrintToString(Messages());
    ASSERT_EQ(postingNumbers().size(), 1u);
    const HeaderRow h = ReadHeader(window(), postingNumbers()[0]);
    EXPECT_EQ(h.konto, kCustomer);
    EXPECT_EQ(Text(h.brutto), "100,00");
    EXPECT_EQ(protocol(batchNr()), (std::vector<std::string>{"Ok|S840000|D000001|8400|10001|-10000|"}));
    // Unknown DATEV accounts and unsupported keys are protocolled, not posted.
    emptyLedger();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    r.amount = "5000";
    r.contraField = "9199999";  // key 91, an unknown supplier
    writeFile(r);
    prepareImport();
    EXPECT_EQ(importBatch(false), 0);
    qvx::RecordPtr stored(CreateRecord(window(), ktfibu2::Instance(), "$sVorlauf"));
    ASSERT_TRUE(ktfibu2::datev::LatestBatch(window(), stored.get(), false));
    EXPECT_EQ(protocol(qvx::LongField(stored.get(), f2::VorLfdNr)),
              (std::vector<std::string>{
                  "Fehler|S840000|K??????|8400|9199999|5000|Verweis auf DATEV-Schlüssel 91 nicht angelegt"}));
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
}

// Document field 1 becomes the voucher and item number: one of 20
// characters is posted whole, a longer one is refused, never cut.
TEST_F(DatevImportTest, ADocumentFieldLongerThanTheVoucherNumberIsRefused)
{
    const std::string twenty = "RE-2001-000000000001";
    writeFile(record("11900", "10001", "8400", twenty.c_str(), "Rechnung"));
    prepareImport();
    ASSERT_EQ(importBatch(false), 1) << testing::PrintToString(Messages());
    ASSERT_EQ(postingNumbers().size(), 1u);
    EXPECT_EQ(ReadHeader(window(), postingNumbers()[0]).belegNr, twenty);
    emptyLedger();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    writeFile(record("11900", "10001", "8400", (twenty + "2").c_str(), "Rechnung"));
    prepareImport();
    EXPECT_EQ(importBatch(false), 0);
    qvx::RecordPtr stored(CreateRecord(window(), ktfibu2::Instance(), "$sVorlauf"));
    ASSERT_TRUE(ktfibu2::datev::LatestBatch(window(), stored.get(), false));
    EXPECT_EQ(protocol(qvx::LongField(stored.get(), f2::VorLfdNr)),
              (std::vector<std::string>{"Fehler|S840000|D000001|8400|10001|11900|Belegfeld 1 länger als 20 Zeichen"}));
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
}

// A batch is posted whole or not at all: one record that cannot be posted
// keeps the others out too, and the protocol names every record with its
// state and the result says that nothing was posted.
TEST_F(DatevImportTest, ABatchWithARecordThatCannotBePostedPostsNothing)
{
    writeFile({record("11900", "10001", "8400", "1", "Rechnung"), record("5000", "9199999", "8400", "2", "Lieferant"),
               record("2500", "10001", "8400", "3", "Rechnung")});
    prepareImport();
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(importBatch(false), 0);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
    EXPECT_EQ(CountRows(window(), "$bOpoMain"), 0);
    qvx::RecordPtr stored(CreateRecord(window(), ktfibu2::Instance(), "$sVorlauf"));
    ASSERT_TRUE(ktfibu2::datev::LatestBatch(window(), stored.get(), false));
    EXPECT_EQ(protocol(qvx::LongField(stored.get(), f2::VorLfdNr)),
              (std::vector<std::string>{
                  "Ok|S840000|D000001|8400|10001|11900|",
                  "Fehler|S840000|K??????|8400|9199999|5000|Verweis auf DATEV-Schlüssel 91 nicht angelegt",
                  "Ok|S840000|D000001|8400|10001|2500|"}));
    ASSERT_EQ(Messages().size(), 1u) << testing::PrintToString(Messages());
    EXPECT_NE(Messages()[0].find("3 Sätze verarbeitet, 1 Warnungen oder Fehler."), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find("Es wurde nichts gebucht"), std::string::npos) << Messages()[0];
}

// Amounts and discounts are read exactly up to the largest amount the
// ledger's amount type holds; a larger one refuses the file, naming its line
// and field, and nothing is posted.
TEST_F(DatevImportTest, AmountsAreReadExactlyUpToTheLargestTheAmountTypeHolds)
{
    const AmountCase cases[] = {
        {"429496729600", "", "4294967296,00", nullptr},  // 2^32 units
        {"500000000000", "", "5000000000,00", nullptr},
        {"600000000000", "500000000000", "6000000000,00", nullptr},
        {"92233720368547759", "", nullptr,
         "Zeile 3, Feld 1 (Umsatz (ohne Soll/Haben-Kz)): Betrag \"922337203685477,59\" zu groß"},
        {"600000000000", "92233720368547759", nullptr,
         "Zeile 3, Feld 13 (Skonto): Betrag \"922337203685477,59\" zu groß"},
    };
    for (const AmountCase& c : cases) importAmount(c);
}

// The largest amount fills the receivables account: a company of its own.
TEST_F(DatevImportTest, TheLargestAmountIsPostedExactly)
{
    importAmount({"92233720368547758", "", "922337203685477,58", nullptr});
}

// An EU acquisition: DATEV key 19 on a supplier invoice maps to an input-tax
// key whose output-tax twin holds the output-tax account; a second posting
// moves the tax of key 9 (19 %) from the input-tax to the output-tax account.
TEST_F(DatevImportTest, AnEuAcquisitionIsRebookedBetweenTheTaxAccounts)
{
    constexpr LONG kEuKey = 20;
    for (char type : {ktfibu::kInputTax, ktfibu::kOutputTax}) {
        ktfibu::TaxKeyEntry e = Key(type, kEuKey, Date(1, 1, 1990), Currency(19),
                                    type == ktfibu::kInputTax ? kInputTaxAccount : kOutputTaxAccount);
        e.datevKey = type == ktfibu::kInputTax ? 19 : 0;
        StoreTaxKey(window(), e);
    }
    writeFile(record("10000", "1970001", "4200", "88", "Erwerb"));  // key 19, the supplier
    prepareImport();
    ASSERT_EQ(importBatch(false), 1) << testing::PrintToString(Messages());
    const std::vector<DWORD> numbers = postingNumbers();
    ASSERT_EQ(numbers.size(), 2u);
    const HeaderRow first = ReadHeader(window(), numbers[0]);
    EXPECT_EQ(first.stArt, 'V');
    const HeaderRow second = ReadHeader(window(), numbers[1]);
    EXPECT_EQ(second.konto, kInputTaxAccount);
    EXPECT_EQ(second.gegenKonto, kOutputTaxAccount);
    EXPECT_EQ(Text(second.brutto), "19,00");
    char text[40];
    std::snprintf(text, sizeof text, "EG-Steuerumbuchung zu %06lu", static_cast<unsigned long>(numbers[0]));
    EXPECT_EQ(second.text, text);
    const std::vector<std::string> rows = protocol(batchNr());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], "Ok|S157600|S177600|1576|1776|1900|");

    // Without an output-tax account the rebooking is refused, and with it the
    // batch: nothing is posted.
    emptyLedger();
    ktfibu::TaxKeyEntry noOutput = Key(ktfibu::kOutputTax, kEuKey, Date(1, 1, kYear), Currency(19), "");
    StoreTaxKey(window(), noOutput);
    prepareImport();
    qvx::SetLongField(batch_.get(), f2::VorAbrechnungsNr, 2);
    EXPECT_EQ(importBatch(false), 0);
    EXPECT_EQ(postingNumbers().size(), 0u);
    qvx::RecordPtr stored(CreateRecord(window(), ktfibu2::Instance(), "$sVorlauf"));
    ASSERT_TRUE(ktfibu2::datev::LatestBatch(window(), stored.get(), false));
    const std::vector<std::string> refused = protocol(qvx::LongField(stored.get(), f2::VorLfdNr));
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[1], "Fehler|S157600|S??????|1576|?????|1900|(Gegenkonto) Steuerkonto nicht angelegt");
}

// The folder's list names what each batch holds by its application and
// settlement number, marks a batch of another client, and refuses the
// folder whole when it holds data of another adviser.
TEST_F(DatevImportTest, TheFoldersListNamesContentClientAndAdviser)
{
    namespace dv = qvx::datev;
    struct Batch {
        long adviser, client;
        int application;
        long settlement;
        const char* medium;
    };
    const auto write = [&](const Batch& batch) {
        dv::Error e;
        dv::Writer* w = dv::QVXDATEVBeginWrite(folder_.string(), "", &e);
        dv::BatchHeader h;
        h.adviser = batch.adviser;
        h.client = batch.client;
        h.application = batch.application;
        h.settlementNumber = batch.settlement;
        h.settlementYear = kYear;
        h.mediumNumber = batch.medium;
        dv::WriterBatch* b = dv::QVXDATEVBeginWriteVorlauf(w, h, &e);
        ASSERT_TRUE(batch.application == 13
                        ? dv::QVXDATEVWriteSatzFibuKurz(b, "1200", "Bank", &e)
                        : dv::QVXDATEVWriteSatzFibuVollWKZ(b, record("100", "10001", "8400", "1", "Rechnung"), &e));
        ASSERT_TRUE(dv::QVXDATEVEndWriteVorlauf(b, true, &e)) << e.text;
        dv::QVXDATEVEndWrite(w, true, &e);
    };
    for (const Batch& b : {Batch{1234567, 12345, 11, 1, "001"}, Batch{1234567, 99, 11, 2, "002"},
                           Batch{1234567, 12345, 13, 99, "003"}, Batch{1234567, 12345, 13, 5, "004"}})
        write(b);
    std::vector<std::string> lines;
    ASSERT_TRUE(ktfibu2::datev::ImportBatchLines(window(), basics_.get(), lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"1\t2001\t1\tBewegungen\t12345\t150301\t150301\t\t", "(anderer Mandant)",
                                               "3\t2001\t5\t(unbekannt)\t12345\t000000\t000000\t\t",
                                               "4\t2001\t99\tBeschriftungen\t12345\t000000\t000000\t\t"}));
    write({7654321, 12345, 11, 3, "005"});
    qvx::HeadlessMessages().reset();
    EXPECT_FALSE(ktfibu2::datev::ImportBatchLines(window(), basics_.get(), lines));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Diese Diskette enthält Daten eines anderen Beraters!"}));
}

// Files as DATEV writes them: a person file of the whole layout of format
// version 5 and a labels file with the long label, in UTF-8 without a
// byte-order mark. The labels import renames the accounts with their
// letters intact and creates the person missing here; a name longer than
// the account's field is cut there, and the protocol says so.
TEST_F(DatevImportTest, DatevsOwnPersonAndLabelFilesImport)
{
    const std::string longName = "Mueller Sanitaer und Heizungstechnik Grosshandel",
                      longLabel = "Verbindlichkeiten aus Lieferungen und Leistungen gegenueber verbundenen Unternehmen";
    const std::string head =
        ";20260105101010000;;\"RE\";\"\";\"\";1234567;12345;20010101;4;;;\"\";\"\";;;;\"\";;\"\";;;\"03\";;;"
        "\"\";\"\"\r\n";
    const auto line = [](std::map<std::size_t, std::string> values) {
        std::string t;
        for (std::size_t c = 1; c <= 254; ++c) {
            if (c > 1) t += ';';
            if (values.count(c)) t += values[c];
        }
        return t + "\r\n";
    };
    std::ofstream(folder_ / "EXTF_Debitoren_Kreditoren.csv", std::ios::binary)
        << "\"EXTF\";700;16;\"Debitoren/Kreditoren\";5" + head + line({{1, "\"Konto\""}}) +
               line({{1, "10001"}, {2, "\"Müller Haustechnik GmbH\""}, {7, "2"}}) +
               line({{1, "10002"}, {4, "\"Schäfer\""}, {5, "\"Anna\""}, {7, "1"}}) +
               line({{1, "10003"}, {2, "\"" + longName + "\""}, {7, "2"}});
    std::ofstream(folder_ / "EXTF_Kontenbeschriftungen.csv", std::ios::binary)
        << "\"EXTF\";700;20;\"Kontenbeschriftungen\";3" + head +
               "\"Konto\";\"Kontenbeschriftung\";\"Sprach-ID\";\"Kontenbeschriftung lang\"\r\n"
               "1200;\"\";\"de-DE\";\"Bank Girokonto Süd\"\r\n"
               "8400;\"\";\"de-DE\";\"" +
               longLabel + "\"\r\n";
    qvx::SetLongField(basics_.get(), f2::GrundKontenAnlegen, 1);
    ClearRecord(batch_.get());
    qvx::SetLongField(batch_.get(), f2::VorUebergabeVon, ktfibu2::datev::kLabels);
    qvx::SetLongField(batch_.get(), f2::VorAbrechnungsNr, 99);
    qvx::SetLongField(batch_.get(), f2::VorAbrechnungsJahr, kYear);
    qvx::SetLongField(batch_.get(), f2::VorAnwendungsNr, 13);
    std::vector<std::string> lines;
    ASSERT_TRUE(ktfibu2::datev::ImportBatchLines(window(), basics_.get(), lines));
    ASSERT_EQ(lines.size(), 2u);
    for (int position : {1, 2}) ASSERT_EQ(importBatch(false, position), 1) << testing::PrintToString(Messages());
    const auto name = [&](const char* table, WORD key, WORD field, const char* number) {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, table, 3));
        SetFieldValue(r.get(), key, number);
        return r && dbFind(r.get(), key) ? qvx::TextField(r.get(), field) : std::string("(kein Konto)");
    };
    namespace k = ids::KtrWin;
    EXPECT_EQ(name("*sPersKto", k::PersKtoNummer, k::PersKtoKurzbez, kCustomer), "Müller Haustechnik GmbH");
    EXPECT_EQ(name("*sPersKto", k::PersKtoNummer, k::PersKtoKurzbez, "D100020"), "Anna Schäfer");
    EXPECT_EQ(name("*sSachKto", k::SachKtoNummer, k::SachKtoBezeichnung, kBank), "Bank Girokonto Süd");
    EXPECT_EQ(name("*sPersKto", k::PersKtoNummer, k::PersKtoKurzbez, "D100030"), longName.substr(0, 41));
    EXPECT_EQ(name("*sSachKto", k::SachKtoNummer, k::SachKtoBezeichnung, kRevenue), longLabel.substr(0, 41));
    std::vector<std::string> cut;
    qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu2::Instance(), "$sBeschr", 3));
    for (BOOL ok = r && dbGetFirst(r.get(), f2::BeschrSchluessel1); ok; ok = dbGetNext(r.get(), f2::BeschrSchluessel1))
        if (qvx::TextField(r.get(), f2::BeschrInfo).starts_with("Bezeichnung auf 41 Zeichen gekürzt"))
            cut.push_back(qvx::TextField(r.get(), f2::BeschrKTRKto));
    EXPECT_EQ(cut, (std::vector<std::string>{"D100030", kRevenue}));
}
}  // namespace
}  // namespace ledger::test
