// The booking exchange file: export, import into a second company, damaged
// lines, the whole-file roll-back and the guard against a second import.
#include "KtFibu/postings/booking_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/tests/posting_support.h"
#include "utils/codepage.h"
#include "utils/files.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace {

std::string MoneyTextOf(const Currency& value) { return value.ToStr(2, 0); }

class BookingFile : public PostingTest {
protected:
    std::string path(const char* name) const { return ktutils::test::PicturePath(name, "ledger-exchange"); }

    // Invoice 119.00 (100.00 + 19 % tax) of the customer and, when paid, its
    // payment of 119.00 to the bank.
    void postInvoiceAndPayment(const char* nummer, bool paid)
    {
        BUCHHANDLE h = nullptr;
        ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
        ASSERT_TRUE(BuchungBegin(h, Period(3), ktfibu::kOpArtRA, kCustomer, nummer, Date(1, 3, kYear),
                                 "Rechnung; Lieferung", 'U', 'H', 1, 0, 0, 0));
        BuchungAddBuchZeile(h, kCustomer, kRevenue, Amount(119), Currency(), 0, Currency(), 1);
        BuchungAddBuchZeile(h, kRevenue, kCustomer, Currency(), Amount(100), kKeyOutput19, Amount(19), 1);
        const tagCY betrag = Amount(119).Cy();
        ASSERT_TRUE(BuchungAddOp(h, 1, nummer, nullptr, &betrag, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                 0, nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr));
        ASSERT_NE(BuchungEnd(h, nullptr), 0u);
        if (paid) {
            ASSERT_TRUE(BuchungBegin(h, Period(4), ktfibu::kOpArtZE, kCustomer, "Z1", Date(2, 4, kYear), "Zahlung",
                                     '-', '-', 1, 0, 0, 0));
            BuchungAddBuchZeile(h, kCustomer, kBank, Currency(), Amount(119), 0, Currency(), 1);
            BuchungAddBuchZeile(h, kBank, kCustomer, Amount(119), Currency(), 0, Currency(), 1);
            ASSERT_TRUE(BuchungAddOp(h, 0, nummer, nullptr, &betrag, nullptr, 0, 0, nullptr, nullptr, nullptr,
                                     nullptr, 0, nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr));
            ASSERT_NE(BuchungEnd(h, nullptr), 0u);
        }
        ASSERT_EQ(BuchungClose(h, 1), 1);
    }

    // The ledger's movement data gone, master data kept: an empty company.
    void emptyBooks()
    {
        for (const char* table : {"bBuchung", "bBuchSub", "bOpoMain", "bOpoSub", "bSalden"})
            ASSERT_TRUE(dbCommandSQL(window(), (std::string("DELETE FROM ") + table).c_str())) << table;
    }

    // Balances of every account touched, the rows of each ledger table and
    // the item.
    std::vector<std::string> state(const char* nummer)
    {
        std::vector<std::string> out;
        for (const char* konto : {kReceivables, kRevenue, kOutputTaxAccount, kBank})
            for (unsigned p : {3u, 4u}) {
                const BalanceRow b = ReadBalance(window(), konto, Period(p));
                out.push_back(std::string(konto) + "/" + std::to_string(p) + " " + Text(b.soll) + " " +
                              Text(b.haben));
            }
        const ItemState item = ReadItem(window(), kCustomer, nummer);
        for (const char* table : {"$bBuchung", "$bBuchSub", "$bOpoMain", "$bOpoSub", "*bSalden"})
            out.push_back(std::string(table) + " " + std::to_string(CountRows(window(), table)));
        out.push_back("OP " + Text(item.brutto) + " rest " + Text(item.rest) + " ausgl " +
                      std::to_string(item.ausgleich) + " mov " + std::to_string(item.anzNeben));
        return out;
    }

    static std::string FileText(const std::string& file)
    {
        return qvx::cp1252ToUtf8(qvx::ReadWholeFile(file).value_or(""));
    }

    static void WriteText(const std::string& file, const std::string& text)
    {
        ASSERT_TRUE(qvx::WriteFileAtomically(file, qvx::utf8ToCp1252(text)));
    }
};

// Export from the company, import into a second fixture company with empty
// books: the same balances and open item. The automatic tax line is not in
// the file and comes back from the engine; a ';' or a backslash inside a
// voucher number, item number or text survives the trip.
TEST_F(BookingFile, ExportAndImportIntoSecondCompanyReproduceBalancesAndItems)
{
    const char* const nummer = "R;1\\00";
    postInvoiceAndPayment(nummer, true);
    const std::vector<std::string> before = state(nummer);
    const std::string file = path("buchungen.txt");

    ASSERT_EQ(FibuExportBuchungen(window(), Period(1), Period(13), ktfibu::kExportOpAll, file.c_str()), 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Es wurden 2 Buchungssätze exportiert."});
    const std::string text = FileText(file);
    EXPECT_EQ(text.rfind("#§V;3.5\r\n#§D;", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nH;03/2001;3;D000001;R\\;1\\\\00;01.03.2001;Rechnung\\; Lieferung;U;H;N;N;"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\nO;R\\;1\\\\00;119,00;"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nN;S840000;S140000;0,00;100,00;1;19,00\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find(kOutputTaxAccount), std::string::npos) << "automatic tax line exported\n" << text;

    // The first company closes; the fixture builds a second one.
    PostingTest::TearDown();
    PostingTest::SetUp();
    ASSERT_EQ(CountRows(window(), "$bBuchung"), 0);
    ASSERT_EQ(CountRows(window(), "*bSalden"), 0);
    qvx::HeadlessMessages().answer(IDNO);
    ASSERT_EQ(FibuImportBuchungen(window(), file.c_str()), 1) << ::testing::PrintToString(Messages());
    EXPECT_EQ(state(nummer), before);
    bool found = false;
    for (DWORD number = 1; number <= 4; ++number) {
        const HeaderRow h = ReadHeader(window(), number);
        if (h.belegNr == nummer) found = h.text == "Rechnung; Lieferung" && h.flag == 10;
    }
    EXPECT_TRUE(found) << "voucher number and text with their ';' and the import flag";
    EXPECT_TRUE(FileExist(file.c_str()));
}

// The same file content again is posted only on Yes (the default is No);
// a file whose import failed counts as not imported.
TEST_F(BookingFile, SameFileTwiceOnlyWhenConfirmed)
{
    const std::string file = path("zweimal.txt");
    const std::string posting =
        "H;03/2001;0;S120000;B1;01.03.2001;Bar;-;-;N;N;0\r\n"
        "N;S120000;S840000;50,00;0,00;0;0,00\r\nN;S840000;S120000;0,00;50,00;0;0,00\r\nE\r\n";
    WriteText(file, "#§V;3.5\r\n#§D;01.01.2002\r\n" + posting + "X\r\n");
    EXPECT_EQ(FibuImportBuchungen(window(), file.c_str()), 0);
    WriteText(file, "#§V;3.5\r\n#§D;01.01.2002\r\n" + posting);
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDNO);
    ASSERT_EQ(FibuImportBuchungen(window(), file.c_str()), 1) << ::testing::PrintToString(Messages());
    ASSERT_EQ(Messages().size(), 1u) << "no question for a file that failed before";
    ASSERT_EQ(CountRows(window(), "$bBuchung"), 1);

    struct Case {
        int answer;  // 0: the default button
        int result;
        long postings;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{IDNO, 0, 1}, Case{IDYES, 1, 2}}) {
        SCOPED_TRACE(c.answer);
        qvx::HeadlessMessages().reset();
        if (c.answer) qvx::HeadlessMessages().answer(c.answer);
        if (c.result) qvx::HeadlessMessages().answer(IDNO);  // keep the file
        EXPECT_EQ(FibuImportBuchungen(window(), file.c_str()), c.result);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages()[0].rfind("Die Datei " + file + " wurde bereits am ", 0), 0u) << Messages()[0];
        EXPECT_NE(Messages()[0].find("(1 Buchungssätze)"), std::string::npos) << Messages()[0];
        EXPECT_EQ(CountRows(window(), "$bBuchung"), c.postings);
    }
}

// Damaged lines stop the import with the line (and field) named, and
// nothing of the file stays in the books.
TEST_F(BookingFile, DamagedLineRollsBackWholeFile)
{
    const std::string good =
        "H;03/2001;0;S120000;B1;01.03.2001;Bar;-;-;N;N;0\r\n"
        "N;S120000;S840000;50,00;0,00;0;0,00\r\nN;S840000;S120000;0,00;50,00;0;0,00\r\nE\r\n";
    const std::string invoice = "H;03/2001;3;D000001;R7;01.03.2001;Rechnung;U;H;N;N;0\r\n"
                                "N;D000001;S840000;119,00;0,00;0;0,00\r\nN;S840000;D000001;0,00;100,00;1;19,00\r\n";
    struct Case {
        std::string damaged;
        std::string reason;
        int line;
    };
    const std::vector<Case> cases = {
        {"H;03/2001;0;S120000;B2;31.02.x;Bar;-;-;N;N;0\r\n", "Feld 5 (BuchBelegDatum) ungültig: \"31.02.x\"", 51},
        {"H;03/2001;0;S120000;B2;01.03.2001;Bar;-;-;N;N;0\r\nN;S120000;S840000;5,x;0,00;0;0,00\r\n",
         "Feld 3 (BSubSollBetrag) ungültig: \"5,x\"", 52},
        {" E\r\n", "Fehler in Zeile 51", 51},
        {"H;03/2001;0;S120000;B2;01.03.2001;Bar;-;-;N;N;0\r\nN;S120000;S840000;50,00;0,00;0;0,00\r\nE\r\n",
         "Buchung Fehler Nr 5 Interner Fehler Soll<>Haben", 53},
        {"H;03/2001;0;S120000;B2;01.03.2001;Bar;-;-;N;N;0\r\n", "Fehler in Zeile 51", 51},  // no E line
        // Values that do not fit their field are refused, never cut or
        // wrapped into another meaning.
        {"H;03/2001;0;S120000;B2;01.03.2001;Bar;-;-;N;N;4294967296\r\n",
         "Feld 11 (BuchWaehrung) ungültig: \"4294967296\"", 51},
        {"H;03/2001;0;S120000;B2;01.03.2001;Bar;-;-;N;N;-1\r\n", "Feld 11 (BuchWaehrung) ungültig: \"-1\"", 51},
        {"H;03/2001;4294967299;S120000;B2;01.03.2001;Bar;-;-;N;N;0\r\n", "Feld 2 (BuchOpArt) ungültig: \"4294967299\"",
         51},
        {"H;03/2001;0;S120000;B2;31.02.2001;Bar;-;-;N;N;0\r\n", "Feld 5 (BuchBelegDatum) ungültig: \"31.02.2001\"", 51},
        {"H;03/2001;0;S120000;B2;01.03.2001;Bar;-;-;N;N;0\r\nN;S120000;S840000;50,00;0,00;4294967297;0,00\r\n",
         "Feld 5 (BSubStSchl) ungültig: \"4294967297\"", 52},
        {invoice + "O;R1234567890123456789X;119,00;0,00;0;14;2,00;30;0,00;30;;0,00;J;0\r\n",
         "Feld 1 (OpSubNummer) ungültig: \"R1234567890123456789X\"", 54},
        {invoice + "O;R7;119,00;0,00;0;2147483647;2,00;30;0,00;30;;0,00;J;0\r\n",
         "Feld 5 (OpMainZKDSktTage1) ungültig: \"2147483647\"", 54},
        {invoice + "O;R7;119,00;0,00;0;14;2,00;30;0,00;4294967326;;0,00;J;0\r\n",
         "Feld 9 (OpMainZKDSktTage3) ungültig: \"4294967326\"", 54},
        {invoice + "O;R7;119,00;0,00;4294967297;14;2,00;30;0,00;30;;0,00;J;0\r\n",
         "Feld 4 (OpMainMahnKz) ungültig: \"4294967297\"", 54},
        // Texts longer than their field are refused, never cut; a long one
        // is quoted by its beginning.
        {"H;03/2001;0;S120000;B2;01.03.2001;" + std::string(2 << 20, 'x') + ";-;-;N;N;0\r\n",
         "Feld 6 (BuchBuchungsText) ungültig: \"" + std::string(60, 'x') + "…\"", 51},
        {"H;03/2001;0;S120000;B123456789012345678901;01.03.2001;Bar;-;-;N;N;0\r\n",
         "Feld 4 (BuchBelegNr) ungültig: \"B123456789012345678901\"", 51},
        {"H;03/2001;0;S120000;B2;01.03.2001;Bar;-;-;N;N;0\r\nN;S120000;S84000000;50,00;0,00;0;0,00\r\n",
         "Feld 2 (BSubGegenKonto) ungültig: \"S84000000\"", 52},
        {invoice + "O;R7;119,00;0,00;0;14;2,00;30;0,00;30;V12345678;0,00;J;0\r\n",
         "Feld 10 (OpMainVertreter) ungültig: \"V12345678\"", 54},
    };
    const std::string file = path("defekt.txt");
    for (const Case& c : cases) {
        std::string text = "#§V;3.5\r\n#§D;01.01.2002\r\n";
        for (int i = 0; i < 12; ++i) text += good;  // more postings than ever committed in between
        WriteText(file, text + c.damaged);
        qvx::HeadlessMessages().reset();
        EXPECT_EQ(FibuImportBuchungen(window(), file.c_str()), 0) << c.damaged;
        const std::vector<std::string> shown = Messages();
        ASSERT_EQ(shown.size(), 1u) << c.damaged;
        EXPECT_EQ(shown[0], "Fehler beim Datenimport\n" + c.reason + "\nZeile " + std::to_string(c.line));
        EXPECT_EQ(CountRows(window(), "$bBuchung"), 0) << c.damaged;
        EXPECT_FALSE(ReadBalance(window(), kBank, Period(3)).exists) << c.damaged;
        // The check without a company refuses the same field; only what the
        // engine judges (the unbalanced posting) passes it.
        std::string reason;
        int line = 0;
        const bool engineJudges = c.reason.starts_with("Buchung");
        EXPECT_EQ(CheckBookingFile(text + c.damaged, reason, line), engineJudges) << c.damaged;
        if (!engineJudges) {
            EXPECT_EQ(reason, c.reason);
            EXPECT_EQ(line, c.line);
        }
    }
}

// Every amount the writer writes is read back exactly, up to the largest
// the amount type holds; the next cent and malformed amounts are refused
// with line and field, never read as another number.
TEST_F(BookingFile, AmountsReadExactlyUpToTheLargestTheBooksHold)
{
    // A bank deposit of 1.000.000.000.000,00 (more digits than the reader
    // once took) goes out and comes back into empty books.
    const Currency large(tagCY{1000000000000LL * 10000});
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window(), 0, &h), 1);
    ASSERT_TRUE(BuchungBegin(h, Period(3), 0, kBank, "B1", Date(1, 3, kYear), "Einlage", '-', '-', 1, 0, 0, 0));
    BuchungAddBuchZeile(h, kBank, kRevenue, large, Currency(), 0, Currency(), 1);
    BuchungAddBuchZeile(h, kRevenue, kBank, Currency(), large, 0, Currency(), 1);
    ASSERT_NE(BuchungEnd(h, nullptr), 0u);
    ASSERT_EQ(BuchungClose(h, 1), 1);
    const std::string file = path("gross.txt");
    ASSERT_EQ(FibuExportBuchungen(window(), Period(1), Period(13), ktfibu::kExportOpAll, file.c_str()), 1);
    EXPECT_NE(FileText(file).find(";1000000000000,00;"), std::string::npos) << FileText(file);
    emptyBooks();
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDNO);
    ASSERT_EQ(FibuImportBuchungen(window(), file.c_str()), 1) << ::testing::PrintToString(Messages());
    EXPECT_EQ(ReadBalance(window(), kBank, Period(3)).soll, large);

    const auto posting = [](const std::string& soll, const std::string& haben) {
        return "#§V;3.5\r\n#§D;01.01.2002\r\nH;03/2001;0;S120000;B1;01.03.2001;Bar;-;-;N;N;0\r\nN;S120000;S840000;" +
               soll + ";0,00;0;0,00\r\nN;S840000;S120000;0,00;" + haben + ";0;0,00\r\nE\r\n";
    };
    struct Case {
        std::string amount;
        const char* refused;  // null: read
    } const cases[] = {
        {"922337203685477,58", nullptr},
        {"922337203685477.5", nullptr},
        {"-922337203685477,58", nullptr},
        {"922337203685477,59", "Feld 3 (BSubSollBetrag) ungültig: \"922337203685477,59\""},
        {"99999999999999999999,00", "Feld 3 (BSubSollBetrag) ungültig: \"99999999999999999999,00\""},
        {"12a,5", "Feld 3 (BSubSollBetrag) ungültig: \"12a,5\""},
        {"1,234", "Feld 3 (BSubSollBetrag) ungültig: \"1,234\""},
        {"1,", "Feld 3 (BSubSollBetrag) ungültig: \"1,\""},
        {"+1,00", "Feld 3 (BSubSollBetrag) ungültig: \"+1,00\""},
    };
    for (const Case& c : cases) {
        std::string reason;
        int line = 0;
        EXPECT_EQ(CheckBookingFile(posting(c.amount, c.amount), reason, line), c.refused == nullptr) << c.amount;
        if (c.refused) {
            EXPECT_EQ(reason, c.refused);
            EXPECT_EQ(line, 4);
        }
    }
}

// A discount that overflows the posting arithmetic stops the import with
// the engine's message: the exception does not leave the posting interface,
// nothing of the file stays, and the next file posts normally.
TEST_F(BookingFile, AnOverflowInThePostingArithmeticRollsTheFileBack)
{
    const std::string invoice = "H;03/2001;3;D000001;R7;01.03.2001;Rechnung;U;H;N;N;0\r\n"
                                "N;D000001;S840000;1190,00;0,00;0;0,00\r\nN;S840000;D000001;0,00;1000,00;1;190,00\r\n"
                                "O;R7;1190,00;0,00;0;14;2,00;30;0,00;30;;0,00;J;0\r\nE\r\n";
    const std::string file = path("skonto.txt");
    WriteText(file, "#§V;3.5\r\n#§D;01.01.2002\r\n" + invoice +
                        "H;04/2001;4;D000001;Z1;02.04.2001;Zahlung;-;-;N;N;0\r\n"
                        "N;D000001;S120000;0,00;1190,00;0;0,00\r\nN;S120000;D000001;1190,00;0,00;0;0,00\r\n"
                        "O;R7;1190,00;-999999999999,99;0;0;0,00;0;0,00;0;;0,00;N;0\r\nE\r\n");
    EXPECT_EQ(FibuImportBuchungen(window(), file.c_str()), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Fehler beim Datenimport\nBuchung Fehler Nr 67 Die Buchung wurde "
                                                   "abgebrochen: Überlauf bei der Multiplikation\nZeile 11"});
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
    EXPECT_EQ(CountRows(window(), "$bOpoMain"), 0);

    WriteText(file, "#§V;3.5\r\n#§D;01.01.2002\r\n" + invoice);
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDNO);  // keep the file
    EXPECT_EQ(FibuImportBuchungen(window(), file.c_str()), 1) << ::testing::PrintToString(Messages());
    EXPECT_EQ(Text(ReadItem(window(), kCustomer, "R7").rest), "1190,00");
}

// A range without postings writes the two head lines; a file of version
// 3.4 imports O lines without the assignment fields; Yes deletes the file.
TEST_F(BookingFile, EmptyRangeAndOlderVersion)
{
    const std::string file = path("leer.txt");
    ASSERT_EQ(FibuExportBuchungen(window(), Period(1), Period(13), ktfibu::kExportOpAll, file.c_str()), 1);
    const std::string text = FileText(file);
    EXPECT_EQ(text.size(), std::string("#§V;3.5\r\n#§D;01.01.2001\r\n").size()) << text;
    EXPECT_EQ(Messages(), std::vector<std::string>{"Es wurden 0 Buchungssätze exportiert."});

    WriteText(file, "#§V;3.4\r\n#§D;01.01.2002\r\n"
                    "H;03/2001;3;D000001;R7;01.03.2001;Rechnung;U;H;N;N;0\r\n"
                    "N;D000001;S840000;119,00;0,00;0;0,00\r\nN;S840000;D000001;0,00;100,00;1;19,00\r\n"
                    "O;R7;119,00;0,00;0;14;2,00;30;0,00;30;;0,00;J\r\nE\r\n");
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDYES);
    ASSERT_EQ(FibuImportBuchungen(window(), file.c_str()), 1) << ::testing::PrintToString(Messages());
    const ItemState item = ReadItem(window(), kCustomer, "R7");
    EXPECT_TRUE(item.exists);
    EXPECT_EQ(Text(item.rest), "119,00");
    EXPECT_EQ(Text(ReadBalance(window(), kOutputTaxAccount, Period(3)).haben), "19,00");
    EXPECT_FALSE(FileExist(file.c_str()));
}

// One posting of the bank against revenue: opArt, flag, voucher currency,
// carry-forward, with 19 % tax on the revenue line.
DWORD PostSimple(HWND window, const char* beleg, int opArt, DWORD flag, int waehrung, int svBuchung)
{
    BUCHHANDLE h = nullptr;
    if (!BuchungOpen(window, ktfibu::kBuchAutoSteuer, &h)) return 0;
    BuchungBeginW(h, waehrung, Period(5), opArt, kBank, beleg, Date(3, 5, kYear), "Bar", 'U', 'H', flag, 0,
                  svBuchung, 0);
    const bool split = std::string(beleg) == "W2";
    BuchungAddBuchZeile(h, kBank, kRevenue, split ? Amount(226) : Amount(119), Currency(), 0, Currency(), 1);
    BuchungAddBuchZeile(h, kRevenue, kBank, Currency(), Amount(100), kKeyOutput19, Amount(19), 1);
    if (split)  // a second revenue line: several counter accounts
        BuchungAddBuchZeile(h, kRevenue7, kBank, Currency(), Amount(100), kKeyOutput7, Amount(7), 1);
    const DWORD number = BuchungEnd(h, nullptr);
    return BuchungClose(h, 1) ? number : 0;
}

// Selection by open-item kind mask and posting flag, the voucher currency
// in document-currency mode, and the carry-forward line written net.
TEST_F(BookingFile, SelectionCurrencyAndCarryForward)
{
    ASSERT_NE(PostSimple(window(), "A0", 0, 1, kLedgerCurrency, 0), 0u);
    ASSERT_NE(PostSimple(window(), "A9", 9, 7, kLedgerCurrency, 0), 0u);
    ASSERT_NE(PostSimple(window(), "W1", 0, 1, 1, 0), 0u);
    ASSERT_NE(PostSimple(window(), "SV", 0, 1, kLedgerCurrency, 1), 0u);
    ASSERT_NE(PostSimple(window(), "W2", 0, 1, 1, 0), 0u);
    const std::string file = path("auswahl.txt");
    auto exported = [&](int mask, DWORD flag, int document) {
        qvx::HeadlessMessages().reset();
        EXPECT_EQ(FibuExportBuchungenEx(window(), Period(5), Period(5), mask, file.c_str(), flag, document), 1);
        return FileText(file);
    };
    auto has = [](const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; };

    std::string text = exported(ktfibu::kExportOpOther, 0, 0);
    EXPECT_TRUE(has(text, ";A0;") && has(text, ";A9;") && has(text, ";W1;")) << text;
    text = exported(ktfibu::kExportOpAll & ~ktfibu::kExportOpOther, 0, 0);
    EXPECT_FALSE(has(text, "\r\nH;")) << text;
    text = exported(ktfibu::kExportOpAll, 7, 0);
    EXPECT_TRUE(has(text, ";A9;") && !has(text, ";A0;")) << text;

    // The foreign voucher amounts only in document-currency mode; a posting
    // in the posting currency stays in it.
    const LineRow foreign = ReadLines(window(), 3).at(0);
    const std::string home = ";" + MoneyTextOf(foreign.soll) + ";0,00;0;0,00";
    text = exported(ktfibu::kExportOpAll, 0, 0);
    EXPECT_TRUE(has(text, "Bar;U;H;N;N;0\r\nN;S120000;S840000" + home)) << text;
    text = exported(ktfibu::kExportOpAll, 0, 1);
    EXPECT_TRUE(has(text, ";W1;03.05.2001;Bar;U;H;N;N;1\r\nN;S120000;S840000;119,00;0,00;0;0,00\r\n"
                          "N;S840000;S120000;0,00;100,00;1;19,00\r\n"))
        << text;
    EXPECT_TRUE(has(text, ";A0;03.05.2001;Bar;U;H;N;N;0\r\n")) << text;
    EXPECT_TRUE(has(text, ";W2;03.05.2001;Bar;U;H;N;N;1\r\nN;S120000;S840000;226,00;0,00;0;0,00\r\n"
                          "N;S840000;S120000;0,00;100,00;1;19,00\r\nN;S830000;S120000;0,00;100,00;2;7,00\r\n"))
        << text;

    // The carry-forward stores the revenue line gross; the file has it net.
    EXPECT_TRUE(has(text, ";SV;03.05.2001;Bar;U;H;N;J;0\r\nN;S120000;S840000;119,00;0,00;0;0,00\r\n"
                          "N;S840000;S120000;0,00;100,00;1;19,00\r\nE")) << text;
}

// A file that cannot be read or written, and a cancelled import.
TEST_F(BookingFile, FileErrorsAndCancel)
{
    const std::string missing = path("fehlt/nicht/da.txt") + "/x";
    EXPECT_EQ(FibuImportBuchungen(window(), missing.c_str()), 0);
    EXPECT_EQ(FibuExportBuchungen(window(), Period(1), Period(13), ktfibu::kExportOpAll, missing.c_str()), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Die Datei " + missing + " kann nicht geöffnet werden.",
                                                    "Die Datei " + missing + " kann nicht geöffnet werden."}));

    ASSERT_NE(PostSimple(window(), "A0", 0, 1, kLedgerCurrency, 0), 0u);
    const std::string file = path("abbruch.txt");
    ASSERT_EQ(FibuExportBuchungen(window(), Period(1), Period(13), ktfibu::kExportOpAll, file.c_str()), 1);
    emptyBooks();
    qvx::HeadlessMessages().reset();
    qvx::HeadlessProgress().reset();
    qvx::HeadlessProgress().cancelAfter(0);
    EXPECT_EQ(FibuImportBuchungen(window(), file.c_str()), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Fehler beim Datenimport\nAbgebrochen\nZeile 3"});
    EXPECT_EQ(qvx::HeadlessProgress().shown().at(0).title, "Buchungsimport");
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
}

}  // namespace
}  // namespace ledger::test
