// The DATEV export of postings: a trial run protocols without changing
// anything, a real run writes a file that another program reads back to the
// same accounts, amounts, BU keys and dates, and stamps the postings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "KtFibu/tests/closing_support.h"
#include "KtFibu2/tests/datev_support.h"
#include "utils/files.h"
#include "utils/progress.h"

namespace ledger::test {
namespace {

// Reads a DATEV-Format file with Python's csv module and prints its header's
// first fields, the number of column titles, and per record account, contra
// account, BU key, amount, side, date, document field and text.
std::vector<std::string> ReadWithPython(const std::filesystem::path& file)
{
    const std::string script = qvx::testing::TestTmpPath("datev_read.py");
    std::ofstream(script) << "import csv, sys\n"
                             "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
                             "    rows = list(csv.reader(f, delimiter=';', quotechar='\"'))\n"
                             "print('|'.join(rows[0][:5]), len(rows[0]), len(rows[1]))\n"
                             "t = rows[1]\n"
                             "for r in rows[2:]:\n"
                             "    d = dict(zip(t, r))\n"
                             "    print('|'.join([d['Konto'], d['Gegenkonto (ohne BU-Schlüssel)'], d['BU-Schlüssel'],\n"
                             "        d['Umsatz (ohne Soll/Haben-Kz)'], d['Soll/Haben-Kennzeichen'], d['Belegdatum'],\n"
                             "        d['Belegfeld 1'], d['Buchungstext'], d['WKZ Umsatz']]))\n";
    std::vector<std::string> lines;
    const std::string command = "python3 " + script + " " + file.string();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return lines;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        lines.push_back(line);
    }
    EXPECT_EQ(pclose(pipe), 0);
    return lines;
}

tagKDATE TransferDate(HWND window, DWORD number)
{
    namespace f = ids::KtFibu;
    qvx::RecordPtr r(dbCreateOpenRecord(window, ktfibu::Instance(), "$bBuchung", 3));
    tagKDATE d{};
    SetFieldValue(r.get(), f::BuchBuchungsNr, &number);
    if (dbFind(r.get(), f::BuchBuchungsNr)) GetFieldValue(r.get(), f::BuchDATEVDatum, &d);
    return d;
}

class DatevExportTest : public DatevTest {};

TEST_F(DatevExportTest, TrialRunProtocolsAndChangesNothing)
{
    postSamples();
    const std::string before = TableFingerprint(window(), "$bBuchung");
    EXPECT_EQ(exportBatch(true), 1);
    EXPECT_EQ(Messages().back(), "Probelauf beendet:\n2 Sätze verarbeitet, 0 Warnung(en) oder Fehler.");
    EXPECT_EQ(TableFingerprint(window(), "$bBuchung"), before);
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
    EXPECT_EQ(protocol(batchNr()), (std::vector<std::string>{"Ok|D000001|S840000|10001|308400|11900|",
                                                             "Ok|K000001|S420000|70001|904200|-5950|"}));
}

TEST_F(DatevExportTest, RealRunWritesAFileOtherProgramsReadAndStampsThePostings)
{
    postSamples();
    EXPECT_EQ(exportBatch(false), 1) << testing::PrintToString(Messages());
    EXPECT_EQ(Messages().back(), "DATEV-Übergabe beendet:\n2 Sätze verarbeitet, 0 Warnung(en) oder Fehler.");
    ASSERT_TRUE(std::filesystem::exists(postingsFile()));
    const auto lines = ReadWithPython(postingsFile());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "EXTF|700|21|Buchungsstapel|13 31 125");
    EXPECT_EQ(lines[1], "10001|8400|3|119,00|S|0103|1|Rechnung|EUR");
    EXPECT_EQ(lines[2], "70001|4200|9|59,50|H|0703|2|Einkauf|EUR");
    for (DWORD number : {1u, 2u}) EXPECT_NE(TransferDate(window(), number).year, 0) << number;
    EXPECT_EQ(protocol(batchNr()).size(), 2u);

    // Suppressed doubles: the stamped postings are not written again.
    EXPECT_EQ(exportBatch(true), 1);
    const auto rows = protocol(batchNr());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("Warnung|D000001|S840000|10001|308400|11900|verarbeitet am "), std::string::npos) << rows[0];
}

// The run shows its progress; cancelled there, it stops and leaves the
// postings, the folder and the batch's counts as they were.
TEST_F(DatevExportTest, ACancelledProgressStopsTheRunWhole)
{
    postSamples();
    const std::string before = TableFingerprint(window(), "$bBuchung");
    qvx::HeadlessProgress().reset();
    qvx::HeadlessProgress().cancelAfter(1);
    EXPECT_EQ(exportBatch(false), 0);
    ASSERT_EQ(qvx::HeadlessProgress().shown().size(), 1u);
    const auto shown = qvx::HeadlessProgress().shown()[0];
    EXPECT_EQ(shown.title, "Übergabe Kontenbewegungen");
    EXPECT_EQ(shown.texts.front(), "Bitte warten ...");
    EXPECT_TRUE(shown.closed);
    EXPECT_NE(std::find(Messages().begin(), Messages().end(), "Verarbeitung abgebrochen."), Messages().end())
        << testing::PrintToString(Messages());
    EXPECT_EQ(TableFingerprint(window(), "$bBuchung"), before);
    EXPECT_FALSE(std::filesystem::exists(postingsFile()));
    // Not cancelled, the progress names the records.
    qvx::HeadlessProgress().reset();
    EXPECT_EQ(exportBatch(true), 1);
    ASSERT_EQ(qvx::HeadlessProgress().shown().size(), 1u);
    EXPECT_EQ(qvx::HeadlessProgress().shown()[0].title, "Probelauf Kontenbewegungen");
    EXPECT_EQ(qvx::HeadlessProgress().shown()[0].texts.back(), "Verarbeite Satz #00001, Buchung #000001");
}

TEST_F(DatevExportTest, ARepeatedRealTransferIsSentAgainFromItsProtocol)
{
    namespace f2 = ids::KtFibu2;
    postSamples();
    ASSERT_EQ(exportBatch(false), 1);
    const LONG first = batchNr();
    const auto rows = protocol(first);
    EXPECT_TRUE(ktfibu2::datev::DatevGleicheUebergabe(window(), batch_.get()));
    qvx::SetLongField(batch_.get(), f2::VorBereiche, ktfibu2::datev::kAreaCash);
    EXPECT_FALSE(ktfibu2::datev::DatevGleicheUebergabe(window(), batch_.get()));
    qvx::SetLongField(batch_.get(), f2::VorBereiche, ktfibu2::datev::kAllAreas);
    std::filesystem::remove(postingsFile());
    // The postings are stamped: regenerated they would be left out; sent
    // from the protocol they come again as they were.
    EXPECT_EQ(ktfibu2::datev::DatevExport(window(), basics_.get(), batch_.get(), false, {}, first), 1);
    EXPECT_NE(batchNr(), first);
    EXPECT_EQ(protocol(batchNr()), rows);
    EXPECT_EQ(ReadWithPython(postingsFile()).size(), 3u);
}

// More protocol rows than are stored at once: every one, in posting order,
// also the last ones of a run that ends between two groups.
TEST_F(DatevExportTest, ALongRunProtocolsEveryPostingInItsOrder)
{
    const unsigned count = 2 * qvx::DbCommand::kRowsAtOnce + 5;
    BUCHHANDLE h = nullptr;
    ASSERT_TRUE(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h));
    for (unsigned i = 1; i <= count; ++i) ASSERT_TRUE(PostSampleInvoice(h, "R" + std::to_string(i), 3)) << i;
    ASSERT_TRUE(BuchungClose(h, 1));
    for (bool trial : {true, false}) {
        ASSERT_EQ(exportBatch(trial), 1) << testing::PrintToString(Messages());
        const LONG batch = batchNr();
        EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT Count(*) FROM sBuch WHERE BuchVorlNr = ?", {batch}), count);
        for (unsigned n : {1u, 64u, 65u, 128u, 129u, count})
            EXPECT_EQ(
                dbGetNumberFromSQL(window(), "SELECT BuchBuchNr FROM sBuch WHERE BuchVorlNr = ? AND BuchSatzNr = ?",
                                   {batch, static_cast<LONG>(n)}),
                static_cast<long>(n))
                << n;
    }
    EXPECT_EQ(ReadWithPython(postingsFile()).size(), count + 1);
}

// A customer or supplier without DATEV number (made before they were
// given) gets its number on the export; a ledger account without one
// blocks its posting.
TEST_F(DatevExportTest, AccountsWithoutReferenceBlockTheirPosting)
{
    postSamples();
    setDatevNumber(kSupplier, "");
    setDatevNumber(kExpense, "");
    EXPECT_EQ(exportBatch(true), 1);
    EXPECT_EQ(protocol(batchNr()),
              (std::vector<std::string>{
                  "Ok|D000001|S840000|10001|308400|11900|",
                  "Fehler|K000001|S420000|70001|900000|-5950|(Gegenkonto) Kontoverweis nicht angelegt"}));
    EXPECT_EQ(Messages().back(), "Probelauf beendet:\n2 Sätze verarbeitet, 1 Warnung(en) oder Fehler.\n"
                                 "Neue DATEV-Kontonummern für Kunden und Lieferanten: 1.");
    setDatevNumber(kExpense, "4200");
    setDatevNumber(kSupplier, "7001");  // outside the suppliers' range
    EXPECT_EQ(exportBatch(true), 1) << testing::PrintToString(Messages());
    EXPECT_EQ(protocol(batchNr())[1],
              "Fehler|K000001|S420000|7001|904200|-5950|(Konto) ungültiges DATEV-Personenkonto");
}

// A real run that can transfer nothing writes no file and says why: the
// first record held back with its accounts and cause, or the periods
// without postings.
TEST_F(DatevExportTest, ARunThatTransfersNothingSaysWhy)
{
    EXPECT_EQ(exportBatch(false), 0);
    EXPECT_EQ(Messages().back(), "DATEV-Übergabe beendet:  kein Satz verarbeitet.\n"
                                 "In den Perioden 1 bis 13/2001 steht keine Buchung der gewählten Bereiche.");
    postSamples();
    setDatevNumber(kRevenue, "");
    setDatevNumber(kExpense, "");
    EXPECT_EQ(exportBatch(false), 0);
    EXPECT_EQ(Messages().back(),
              "DATEV-Übergabe beendet:  kein Satz verarbeitet.\n"
              "Keiner der 2 Sätze kann übergeben werden. Der erste: Buchung 000001, Konto D000001, Gegenkonto "
              "S840000: (Gegenkonto) Kontoverweis nicht angelegt.\nTragen Sie die DATEV-Kontonummer im Konto nach; "
              "Kunden und Lieferanten erhalten sie auch im DATEV-Assistenten unter \"Kontenverweise\".");
    EXPECT_FALSE(std::filesystem::exists(postingsFile()));
    // A trial run builds its records and protocols them: it reports the count.
    EXPECT_EQ(exportBatch(true), 1);
    EXPECT_EQ(Messages().back(), "Probelauf beendet:\n2 Sätze verarbeitet, 2 Warnung(en) oder Fehler.");
}

TEST_F(DatevExportTest, BalancesAndTurnoversOfThePeriods)
{
    namespace f2 = ids::KtFibu2;
    for (const char* konto : {kSVCustomers, kSVSuppliers, kSVGeneral, kDatevSums})
        StoreAccount(window(), AccountRow{konto, "Saldovortrag", 'V'});
    StoreCarryForwardAccounts(window(), kSVCustomers, kSVSuppliers, kSVGeneral, kDatevSums);
    setDatevNumber(kDatevSums, "9090");
    postSamples();
    qvx::SetLongField(batch_.get(), f2::VorUebergabeVon, ktfibu2::datev::kBalances);
    qvx::SetLongField(batch_.get(), f2::VorVonPeriode, 3);
    qvx::SetLongField(batch_.get(), f2::VorBisPeriode, 3);
    ASSERT_EQ(exportBatch(false), 1) << testing::PrintToString(Messages());
    const auto balances = protocol(batchNr());
    for (const char* row : {"Ok|D000001|S980300|10001|9090|11900|", "Ok|S980300|S840000|9090|8400|10000|",
                            "Warnung|S140000|S980300|1400|9090|11900|(Konto) Personensammelkonto"})
        EXPECT_NE(std::find(balances.begin(), balances.end(), row), balances.end()) << row << "\n"
                                                                                    << testing::PrintToString(balances);
    // While doubles are suppressed only what changed since is sent: nothing.
    exportBatch(true);
    for (const std::string& row : protocol(batchNr())) EXPECT_EQ(row.find("|D000001|"), std::string::npos) << row;

    qvx::SetLongField(batch_.get(), f2::VorUebergabeVon, ktfibu2::datev::kTurnovers);
    qvx::SetLongField(batch_.get(), f2::VorPruefen, 0);
    qvx::SetLongField(batch_.get(), f2::VorKumulieren, 1);
    qvx::SetLongField(batch_.get(), f2::VorVonPeriode, 1);
    ASSERT_EQ(exportBatch(true), 1);
    const auto turnovers = protocol(batchNr());
    for (const char* row : {"Ok|D000001|S980300|10001|9090|11900|", "Ok|S980300|K000001|9090|70001|5950|"})
        EXPECT_NE(std::find(turnovers.begin(), turnovers.end(), row), turnovers.end())
            << row << "\n"
            << testing::PrintToString(turnovers);
}

// Postings numbered across periods in turn: each period hands over its own
// in number order, each with its own lines, also where other periods'
// postings lie between them.
TEST_F(DatevExportTest, PostingsNumberedAcrossPeriodsKeepTheirOwnLines)
{
    namespace f2 = ids::KtFibu2;
    // Numbers 1 to 8: period and kind (customer or supplier invoice).
    const std::pair<unsigned, bool> postings[] = {{3, true}, {4, false}, {3, false}, {4, true},
                                                  {5, true}, {5, false}, {5, true},  {3, false}};
    BUCHHANDLE h = nullptr;
    ASSERT_TRUE(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h));
    unsigned number = 0;
    for (const auto& [period, customer] : postings) {
        const std::string document = "B" + std::to_string(++number);
        ASSERT_TRUE(customer ? PostSampleInvoice(h, document, period) : PostSampleSupplierInvoice(h, document, period));
    }
    ASSERT_TRUE(BuchungClose(h, 1));
    const std::string customerRow = "Ok|D000001|S840000|10001|308400|11900|";
    const std::string supplierRow = "Ok|K000001|S420000|70001|904200|-5950|";
    const struct {
        LONG from, to;
        std::vector<unsigned> numbers;  // in the order of the records
    } cases[] = {
        {3, 3, {1, 3, 8}},
        {3, 4, {1, 3, 8, 2, 4}},
        {4, 5, {2, 4, 5, 6, 7}},
        {5, 13, {5, 6, 7}},
    };
    for (const auto& c : cases) {
        qvx::SetLongField(batch_.get(), f2::VorVonPeriode, c.from);
        qvx::SetLongField(batch_.get(), f2::VorBisPeriode, c.to);
        ASSERT_EQ(exportBatch(true), 1) << testing::PrintToString(Messages());
        std::vector<std::string> expected, numbers;
        for (unsigned n : c.numbers) {
            expected.push_back(postings[n - 1].second ? customerRow : supplierRow);
            numbers.push_back(std::to_string(n));
        }
        EXPECT_EQ(protocol(batchNr()), expected) << c.from << "-" << c.to;
        std::vector<std::string> recorded;
        for (std::size_t i = 1; i <= c.numbers.size(); ++i)
            recorded.push_back(std::to_string(
                dbGetNumberFromSQL(window(), "SELECT BuchBuchNr FROM sBuch WHERE BuchVorlNr = ? AND BuchSatzNr = ?",
                                   {batchNr(), static_cast<LONG>(i)})));
        EXPECT_EQ(recorded, numbers) << c.from << "-" << c.to;
    }
}

// A record whose amount the protocol's column cannot hold is not sent:
// a batch sent again from its protocol would send another amount.
TEST_F(DatevExportTest, AnAmountBeyondTheProtocolsColumnIsNotSent)
{
    BUCHHANDLE h = nullptr;
    ASSERT_TRUE(BuchungOpen(window(), 0, &h));
    const tagKDATE date{1, 3, static_cast<WORD>(kYear)};
    for (auto [number, amount] : {std::pair{"G1", Amount(999999999)}, std::pair{"G2", Amount(1000000000)}})
        ASSERT_TRUE(BuchungBegin(h, Period(3), 0, kBank, number, date, "Einlage", '-', '-', 0, 0, 0, 0) &&
                    BuchungAddBuchZeile(h, kBank, kExpense, amount, Currency(), 0, Currency(), 1) &&
                    BuchungAddBuchZeile(h, kExpense, kBank, Currency(), amount, 0, Currency(), 1) &&
                    BuchungEnd(h, nullptr))
            << number;
    ASSERT_TRUE(BuchungClose(h, 1));
    EXPECT_EQ(exportBatch(true), 1);
    EXPECT_EQ(protocol(batchNr()),
              (std::vector<std::string>{"Ok|S120000|S420000|1200|4200|99999999900|",
                                        "Fehler|S120000|S420000|1200|4200|10000000000|Betrag zu groß (Protokoll: "
                                        "höchstens 11 Stellen)"}));
}
}  // namespace
}  // namespace ledger::test
