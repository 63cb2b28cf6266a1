// The statement exports of the home-banking programs: each family's
// columns and rules, rows never taken twice, and files refused whole.
#include "KtZvk/homebanking_import.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "KtUtils/currencies.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "db/export_file.h"
#include "utils/values.h"

namespace ktzvk::test {
namespace {

using Cells = std::map<int, std::string>;

// One CSV line of the program's columns (1-based places as the program
// writes them).
std::string Row(HbProgramm program, const Cells& cells)
{
    // Places missing from the map become empty fields, so the line has the full number of columns;
    // {1, "a"}, {3, "c"} starts with a;;c. Places beyond HbSpalten are dropped silently, and
    // values are not quoted, so a semicolon inside one would shift the columns after it.
    std::string line;
    for (int i = 1; i <= HbSpalten(program); ++i) {
        if (i > 1) line += ';';
        auto it = cells.find(i);
        if (it != cells.end()) line += it->second;
    }
    return line + "\n";
}

Currency Geld(const char* text)
{
    Currency c;
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. After a
    // failed conversion the test goes on with whatever c holds.
    EXPECT_TRUE(StrToValue(text, QVT_CURRENCY, c.CyPtr(), 0)) << text;
    return c;
}

// Each test writes an export, reads it through read() and checks the resulting lines, balances and
// log. What one read takes in stays in the company for the next read of the same test, which the
// tests for repeated rows rely on.
class HomebankingTest : public ZvkTest {
protected:
    void SetUp() override
    {
        ZvkTest::SetUp();
        storeHouseBank(1);
        // A failure here keeps the test body from running, so euro_ is a valid index wherever a
        // test uses it.
        ASSERT_TRUE(KtGetWaehrungIndex("EUR", &euro_));
    }
    // Reads the file into a new reconciliation of the program.
    std::vector<ktfibu::CEinzelZahlung*> read(CImportAbgl& a, const std::string& text, int expected)
    {
        // The name is fixed, so each read overwrites the export of the one before.
        const std::string path = (std::filesystem::path(company().folder()) / "umsaetze.csv").string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // EinlesenDatei opens it. Binary mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << text;
        a.Init(window(), 1, &log_);
        EXPECT_EQ(a.EinlesenDatei(path, EXPORT_CSV), expected) << log_;
        // Runs after a refused file too, so a later read in the same test would show it if rows of
        // that file had been kept.
        TakeIn(window(), 1, a);
        // The pointers are borrowed from the reconciliation, so a must outlive the use of the
        // returned list.
        std::vector<ktfibu::CEinzelZahlung*> lines;
        for (auto* p = a.GetFirstUmsatz(); p; p = a.GetNextUmsatz()) lines.push_back(p);
        return lines;
    }
    // A StarMoney movement row.
    static std::string Sm(const char* name, const char* date, const char* amount, const char* balance,
                          const char* purpose1, const char* purpose2 = "", const char* storno = "Nein")
    {
        // Places 5 to 7, where the reference row has its account, bank code and bank name, stay
        // empty. The balance in place 12 is the one after the movement.
        return Row(HbProgramm::StarMoney, {{1, name}, {2, "998877"}, {3, "10020030"}, {9, date}, {10, amount},
                                           {11, "EUR"}, {12, balance}, {13, "EUR"}, {14, storno}, {15, purpose1},
                                           {16, purpose2}});
    }
    std::string log_;
    int euro_ = -1;
};

// These rows are built during static initialisation, before any SetUp runs, so Row and HbSpalten
// must work without a company.
const std::string kSmHead = Row(HbProgramm::StarMoney, {{1, "EmpfName"}, {10, "Betrag"}});
// Names the account and gives the balance before the first movement: 1000,00 on 1 March.
const std::string kSmReference = Row(HbProgramm::StarMoney, {{5, "1234567890"},
                                                             {6, "70050000"},
                                                             {7, "Stadtsparkasse"},
                                                             {9, "01.03.2027"},
                                                             {12, "1000,00"},
                                                             {13, "EUR"}});

// The balances form a chain that the checks below follow: 1000,00 + 250,00 = 1250,00, then 1250,00
// - 100,50 = 1149,50.
TEST_F(HomebankingTest, StarMoneyWithReferenceRowOpensAndClosesTheStatement)
{
    CImportAbgl a(HbProgramm::StarMoney);
    const auto lines = read(a,
                            kSmHead + kSmReference + Sm("Kunde Meier", "02.03.2027", "250,00", "1250,00", "RE 4711 ", "vom 1.3.") +
                                Sm("Lieferant Huber", "03.03.2027", "-100,50", "1149,50",
                                   "Rechnung 4711, 4712 und 4713 v", "om 1. und 2. Maerz, Kundennumm",
                                   "Ja"),
                            1);
    ASSERT_EQ(lines.size(), 2u);
    // An amount read as positive gives the D placeholder, a negative one the K placeholder.
    EXPECT_EQ(lines[0]->personKonto, "D??????");
    EXPECT_EQ(*lines[0]->GetBuchungsBetrag(), Geld("250,00"));
    EXPECT_EQ(lines[0]->memo, "RE 4711 vom 1.3.");
    EXPECT_EQ(lines[0]->waehrung, euro_);
    EXPECT_EQ(lines[0]->belegDatum->day, 2);
    EXPECT_FALSE(lines[0]->storno);
    // A reversed row: the placeholder follows the amount as read, the amount is negated.
    EXPECT_TRUE(lines[1]->storno);
    EXPECT_EQ(lines[1]->personKonto, "K??????");
    EXPECT_EQ(*lines[1]->GetBuchungsBetrag(), Geld("100,50"));
    // The two purpose fields are joined without a separator, which mends the word split into v and
    // om. Their 30 + 30 characters lose the last six.
    EXPECT_EQ(lines[1]->memo, "Rechnung 4711, 4712 und 4713 vom 1. und 2. Maerz, Kund") << "cut to 54 characters";
    Currency opening, closing;
    a.GetSalden(nullptr, &opening, &closing, euro_);
    EXPECT_EQ(opening, Geld("1000,00"));
    // The closing balance is the last row's balance column. It is not summed from the lines, where
    // the reversed row counts as +100,50.
    EXPECT_EQ(closing, Geld("1149,50"));
    // The statement starts on the date of the reference row and ends on that of the last movement.
    EXPECT_EQ(a.AnfangsDatum().day, 1);
    EXPECT_EQ(a.EndDatum().day, 3);
    EXPECT_NE(log_.find("Anfangssaldo vom 01.03.2027 in Höhe von 1000,00 EUR.\n"), std::string::npos) << log_;
    EXPECT_NE(log_.find("\nKunde Meier\n"), std::string::npos) << "the name line";
    EXPECT_NE(log_.find("UMSATZSTORNO! "), std::string::npos);
    EXPECT_NE(log_.find("\r\nEs wurden 2 Belege eingelesen.\r\n"), std::string::npos);

    // Chosen by the user; nothing chosen is said in the log.
    CImportAbgl cancelled(HbProgramm::StarMoney);
    // No file choice is prepared here, so Einlesen returns 0 and logs that no file was chosen.
    cancelled.Init(window(), 1, &log_);
    EXPECT_EQ(cancelled.Einlesen(), 0);
    EXPECT_NE(log_.find("Es wurde keine Import-Datei augewählt"), std::string::npos);

    // The same export again, and a later one that repeats a row: only new
    // rows, the statement opening with the balance after the last known one.
    CImportAbgl again(HbProgramm::StarMoney);
    // The log still holds the messages of the reads above, so it is emptied before the next check.
    log_.clear();
    EXPECT_TRUE(read(again, kSmHead + kSmReference + Sm("Kunde Meier", "02.03.2027", "250,00", "1250,00", "RE 4711 ",
                                                          "vom 1.3."),
                     0)
                    .empty());
    EXPECT_NE(log_.find("KEINE Auszüge ab dem letzten Einlesedatum"), std::string::npos) << log_;
    CImportAbgl later(HbProgramm::StarMoney);
    // The Meier row is already known, so only the Schulz row is new. The statement therefore opens
    // with Meier's balance of 1250,00 and not with the 1000,00 of the reference row, and 1250,00 +
    // 80,00 gives the 1330,00 of the new row.
    const auto more = read(later,
                           kSmHead + kSmReference +
                               Sm("Kunde Meier", "02.03.2027", "250,00", "1250,00", "RE 4711 ", "vom 1.3.") +
                               Sm("Kunde Schulz", "04.03.2027", "80,00", "1330,00", "RE 4712"),
                           1);
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0]->memo, "RE 4712");
    later.GetSalden(nullptr, &opening, nullptr, euro_);
    EXPECT_EQ(opening, Geld("1250,00"));
}

// Each block uses its own reconciliation, but all share one company, so rows taken in by an
// earlier block stay known to the later ones.
TEST_F(HomebankingTest, FamiliesReadTheirColumns)
{
    {
        // StarMoney without reference row: no account check, every row a line.
        CImportAbgl a(HbProgramm::StarMoney);
        EXPECT_EQ(read(a, kSmHead + Sm("A", "02.03.2027", "1,00", "1,00", "x") + Sm("B", "02.03.2027", "2,00", "3,00", "y"),
                       1)
                      .size(),
                  2u);
    }
    {
        // WISO: the reference row names another account.
        CImportAbgl a(HbProgramm::Buhl);
        log_.clear();
        // This export has no heading; its first row is the reference row. Because that row names
        // account 999, the movement after it is not taken either and the result is 0.
        EXPECT_TRUE(read(a,
                         Row(HbProgramm::Buhl, {{1, "999"}, {2, "70050000"}, {3, "Fremde Bank"}, {5, "01.03.2027"},
                                                {8, "0,00"}, {9, "EUR"}}) +
                             Row(HbProgramm::Buhl, {{5, "02.03.2027"}, {6, "5,00"}, {7, "EUR"}, {8, "5,00"}, {9, "EUR"}}),
                         0)
                        .empty());
        EXPECT_NE(log_.find("FEHLER: Auszug wird von Konto 999 bei Fremde Bank (BLZ 70050000) eingelesen.\n"),
                  std::string::npos)
            << log_;
    }
    {
        // ZV-Light: an empty reversal column is a reversal; an original
        // amount of zero gives the amount column.
        CImportAbgl a(HbProgramm::ZVLight);
        const std::string head = Row(HbProgramm::ZVLight, {{1, "Auftraggeber"}});
        // Place 3 is the amount, place 5 the original amount, place 8 the balance before the
        // movement, place 7 the one after it and place 12 the reversal mark. In the first row
        // 100,00 + 12,50 = 112,50, which is where the second row starts.
        const auto lines = read(a,
                                head + Row(HbProgramm::ZVLight, {{1, "Meier"}, {2, "70050000"}, {3, "12,50"},
                                                                  {4, "1234567890"}, {5, "0"}, {7, "112,50"},
                                                                  {8, "100,00"}, {9, "RE 1"}, {10, " 2"}, {11, "EUR"},
                                                                  {12, ""}, {13, "02.03.2027"}}) +
                                    Row(HbProgramm::ZVLight, {{1, "Huber"}, {2, "70050000"}, {3, "9,00"},
                                                              {4, "1234567890"}, {5, "10,00"}, {6, "USD"},
                                                              {7, "121,50"}, {8, "112,50"}, {11, "EUR"}, {12, "0"},
                                                              {13, "03.03.2027"}}),
                                1);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(lines[0]->storno);
        // The original amount of 0 makes the reader fall back to 12,50, and the empty reversal
        // column then negates it.
        EXPECT_EQ(*lines[0]->GetBuchungsBetrag(), -Geld("12,50"));
        EXPECT_EQ(lines[0]->memo, "RE 1 2");
        EXPECT_FALSE(lines[1]->storno);
        // Place 5 wins over the 9,00 in place 3 because it is not zero.
        EXPECT_EQ(*lines[1]->GetBuchungsBetrag(), Geld("10,00")) << "the Originalbetrag column";
        Currency opening;
        a.GetSalden(nullptr, &opening, nullptr, euro_);
        EXPECT_EQ(opening, Geld("100,00")) << "the first new row's start balance";
    }
    {
        // SFirm: no heading row, amounts with a decimal point.
        CImportAbgl a(HbProgramm::SFirm);
        // A single digit after the point means tenths: -1234.5 is read as -1234,50.
        const auto lines = read(a,
                                Row(HbProgramm::SFirm, {{1, "Meier"}, {2, "70050000"}, {3, "-1234.5"},
                                                        {4, "1234567890"}, {7, "0.00"}, {8, "0.00"}, {11, "EUR"},
                                                        {12, "0"}, {13, "02.03.2027"}}),
                                1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(*lines[0]->GetBuchungsBetrag(), -Geld("1234,50"));
        EXPECT_EQ(lines[0]->personKonto, "K??????");
    }
    {
        // StarMoney S-Edition: purpose lines joined with commas, trailing ones dropped;
        // a currency the company lacks keeps the previous row's index.
        CImportAbgl a(HbProgramm::StarMoneySE);
        const std::string head = Row(HbProgramm::StarMoneySE, {{1, "Saldo"}});
        // Fills purpose places 13 and 15 and leaves 14 empty. With C in place 15 the gap survives
        // as A,,C; without it nothing follows A and the commas are dropped.
        auto row = [](const char* currency, const char* purpose3) {
            return Row(HbProgramm::StarMoneySE, {{1, "10,00"}, {2, "EUR"}, {5, "Meier"}, {6, "0"}, {8, "10,00"},
                                                 {9, currency}, {13, "A"}, {15, purpose3}, {28, "02.03.2027"}});
        };
        const auto lines = read(a, head + row("EUR", "C") + row("XYZ", ""), 1);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]->memo, "A,,C");
        EXPECT_EQ(lines[1]->memo, "A");
        EXPECT_EQ(lines[1]->waehrung, euro_);
    }
}

// Amounts are read exactly up to the largest the amount type holds, with or
// without grouping; the next cent and malformed amounts refuse the file and
// never become another number.
TEST_F(HomebankingTest, AmountsReadExactlyUpToTheLargestTheBooksHold)
{
    // The amount type is a signed 64-bit count of ten-thousandths, which ends at
    // 922337203685477.5807. The last whole cent below that is ,58; ,59 would need 5900 and
    // overflow. The LL suffix makes the multiplication run in 64 bits.
    const Currency largest(tagCY{922337203685477LL * 10000 + 5800});
    // Besides the two amounts one cent too large, the refused ones hold a letter, a group of a
    // single digit and a second decimal comma.
    struct Case {
        const char* amount;
        std::optional<Currency> read;  // nullopt: refused
    } const cases[] = {
        {"922337203685477,58", largest},
        {"922.337.203.685.477,58", largest},
        {"-922337203685477,58", -largest},
        {"922337203685477,59", std::nullopt},
        {"-922337203685477,59", std::nullopt},
        {"12a,5", std::nullopt},
        {"1.2,50", std::nullopt},
        {"1,2,5", std::nullopt},
    };
    // Gives every case its own purpose text. The first two cases have the same date, amount and
    // balance, so without it the second would look like a row already taken in.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        CImportAbgl a(HbProgramm::StarMoney);
        log_.clear();
        const std::string purpose = "Fall " + std::to_string(++n);
        const auto lines = read(a, kSmHead + kSmReference + Sm("A", "02.03.2027", c.amount, "1,00", purpose.c_str()),
                                c.read ? 1 : 0);
        if (!c.read) {
            EXPECT_TRUE(lines.empty());
            // The heading is row 1 and the reference row is row 2, so the movement is reported as
            // row 3.
            EXPECT_NE(log_.find("Zeile 3, Feld Betrag: Der Betrag fehlt oder ist ungültig."), std::string::npos)
                << log_;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(*lines[0]->GetBuchungsBetrag(), *c.read);
    }
}

TEST_F(HomebankingTest, DamagedExportsAreRefusedWhole)
{
    // Each damage sits in row 3, after a good heading and reference row: too few fields, an amount
    // that is no number, and a purpose of 40 characters that does not fit its field. The text in
    // where must appear in the log.
    struct Case {
        HbProgramm program;
        std::string text;
        const char* where;
    } const cases[] = {
        {HbProgramm::StarMoney, kSmHead + kSmReference + "a;b;c\n", "Zeile 3: 3 Werte statt 30"},
        {HbProgramm::StarMoney, kSmHead + kSmReference + Sm("A", "02.03.2027", "zwölf", "1,00", "x"),
         "Zeile 3, Feld Betrag: Der Betrag fehlt oder ist ungültig."},
        {HbProgramm::StarMoney, kSmHead + kSmReference + Sm("A", "02.03.2027", "1,00", "1,00", std::string(40, 'x').c_str()),
         "Zeile 3: der Wert"},
    };
    for (const Case& c : cases) {
        CImportAbgl a(c.program);
        log_.clear();
        EXPECT_TRUE(read(a, c.text, 0).empty());
        EXPECT_NE(log_.find("Die Datei ist beschädigt und wurde nicht eingelesen.\n"), std::string::npos) << log_;
        EXPECT_NE(log_.find(c.where), std::string::npos) << log_;
    }
    // A value of 2 MB is named by its beginning; the log stays short.
    {
        CImportAbgl a(HbProgramm::StarMoney);
        log_.clear();
        // 2 << 20 is 2,097,152 characters, far beyond what the log may quote.
        const std::string huge(2 << 20, 'x');
        EXPECT_TRUE(read(a, kSmHead + kSmReference + Sm("A", "02.03.2027", "1,00", "1,00", huge.c_str()), 0).empty());
        // The log quotes the first 60 characters and an ellipsis, then names the field. On a
        // failure the test prints just the first 400 characters of the log.
        EXPECT_NE(log_.find("Zeile 3: der Wert \"" + std::string(60, 'x') + "…\" passt nicht in das Feld VWZ1"),
                  std::string::npos)
            << log_.substr(0, 400);
        EXPECT_LT(log_.size(), 2000u);
    }
    // Nothing was remembered: the good rows are new afterwards.
    CImportAbgl a(HbProgramm::StarMoney);
    // Uses the same heading and reference row as the refused files. The one line expected here
    // shows that those files left nothing behind that would block a correct export.
    EXPECT_EQ(read(a, kSmHead + kSmReference + Sm("A", "02.03.2027", "1,00", "1,00", "x"), 1).size(), 1u);
}

}  // namespace
}  // namespace ktzvk::test
