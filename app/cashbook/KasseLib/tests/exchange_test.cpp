// The exchange files: a round trip with split rows, the only-new flag, the
// split file's name, refused imports that store nothing, and the export
// dialog.
#include "KasseLib/exchange.h"

#include <filesystem>

#include "KasseLib/tests/cash_book_support.h"
#include "KasseLib/voucher_types.h"
#include "dlg/dlg_driver.h"
#include "testing/test_dir.h"
#include "utils/files.h"

namespace kasse::test {
namespace {

namespace fs = std::filesystem;

// Export and import share one path, file_, and both helpers queue it as the answer to the file
// chooser, so an import reads what the test's last export wrote there.
class Exchange : public CashBookTest {
protected:
    void SetUp() override
    {
        CashBookTest::SetUp();
        Belegart art;
        art.nummer = 1;
        art.konto = kDiverse;
        ASSERT_TRUE(StoreBelegart(window(), art));
        file_ = (fs::path(company().folder()) / "kasse.txt").string();
        // The chooser is shared by the whole process, so it is reset before and after each test; a
        // queued choice left over would answer the next test's chooser.
        qvx::HeadlessFiles().reset();
    }
    void TearDown() override
    {
        qvx::HeadlessFiles().reset();
        CashBookTest::TearDown();
    }
    LONG exportTo(PERIODE von, PERIODE bis, LONG onlyNew = 0)
    {
        qvx::HeadlessFiles().pick(file_);
        return KabuExport(window(), kRegister, von, bis, onlyNew);
    }
    LONG importInto(LONG kasse, LONG* count, LONG opErlaubt = 1)
    {
        qvx::HeadlessFiles().pick(file_);
        return KabuImport(window(), kasse, opErlaubt, count);
    }
    // A line with two split rows.
    KassenZeile splitLine(LONG lfdNr)
    {
        // The amount 30 is the sum of the two rows of 15 below, so the line and its split rows
        // agree.
        KassenZeile z = line(lfdNr, 30);
        ktzvk::ZvkEinzelZahlung zahlung;
        for (const char* konto : {ledger::test::kRevenue, ledger::test::kRevenue7}) {
            auto row = std::make_unique<ktfibu::CZOP>();
            row->direktKonto = konto;
            row->brutto = Amount(15);
            zahlung.AddOP(std::move(row));
        }
        // The id is handed back through z.splitId and ties the line to its rows. A fatal ASSERT
        // would not compile here, because the function returns a value.
        EXPECT_EQ(KabuWriteSplit(window(), &z.splitId, &zahlung), 1);
        return z;
    }
    std::string file_;
};

TEST_F(Exchange, SplitFileNameGoesBeforeTheFirstDotOfTheName)
{
    // This name has two dots. The suffix goes before the first, not before the extension.
    EXPECT_EQ(SplitDateiName("/daten/kasse.2001.txt"), "/daten/kasseSpl.2001.txt");
    EXPECT_EQ(SplitDateiName("/d/my.dir/k"), "/d/my.dir/kSpl") << "the folder's dot is not the name's";
}

TEST_F(Exchange, RoundTripWithSplitRowsGivesNewSplitIds)
{
    store(line(1, 20));
    store(splitLine(2));
    KassenZeile deleted = line(3, 99);
    deleted.verarb = kGeloescht;
    store(deleted);
    KassenZeile incomplete = line(4, 5);
    // An empty text makes the line incomplete, and the import below counts without it.
    incomplete.buchText.clear();
    store(incomplete);
    store(line(1, 10, true, 4));
    ASSERT_EQ(exportTo(Period(3), Period(4)), 1);
    ASSERT_TRUE(fs::exists(SplitDateiName(file_)));
    // Read only after the export, so that the flags it set are visible. Deleted lines are still
    // listed, which puts the deleted one at index 2.
    const std::vector<KassenZeile> before = lines();
    EXPECT_TRUE(before[0].exported);
    EXPECT_FALSE(before[2].exported) << "deleted lines are not written";

    // Existing split rows of another register: the imported ids lie above.
    storeRegister(2, "Laptop", "");
    KassenZeile other = splitLine(1);
    // The split rows are already written by now; only the line that refers to them moves to
    // register 2.
    other.kasseNr = 2;
    store(other);
    // Reading the messages also empties the list, so the check after the import sees only what the
    // import reported.
    shown();
    LONG count = -1;
    ASSERT_EQ(importInto(2, &count), 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(shown(), std::vector<std::string>{"Es wurden 3 Zeilen Importiert"});
    const std::vector<KassenZeile> imported = ReadZeilen(window(), 2, Period(3));
    ASSERT_EQ(imported.size(), 3u) << "the line already there and the two of period 3";
    const KassenZeile& a = imported[1];
    const KassenZeile& b = imported[2];
    EXPECT_EQ(a.belegNr, before[0].belegNr);
    EXPECT_EQ(a.einnahme, before[0].einnahme);
    EXPECT_EQ(a.sachKto, before[0].sachKto);
    EXPECT_EQ(a.lfdNr, 2) << "behind the register's own line";
    EXPECT_EQ(a.verarb, kNeu);
    EXPECT_EQ(b.belegNr, before[1].belegNr);
    EXPECT_GT(b.splitId, other.splitId);
    EXPECT_GT(b.splitId, before[1].splitId);
    ktzvk::ZvkEinzelZahlung original, copy;
    ASSERT_EQ(KabuReadSplit(window(), before[1].splitId, &original), 2);
    ASSERT_EQ(KabuReadSplit(window(), b.splitId, &copy), 2);
    // Only the ids may differ between the two sets of rows. The asserted counts of 2 above keep
    // these index accesses in range.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(copy.Items()[i]->direktKonto, original.Items()[i]->direktKonto);
        EXPECT_EQ(copy.Items()[i]->brutto, original.Items()[i]->brutto);
    }
    EXPECT_EQ(ReadZeilen(window(), 2, Period(4)).size(), 1u);
}

TEST_F(Exchange, OnlyNewWritesEachLineOnce)
{
    store(line(1, 20));
    ASSERT_EQ(exportTo(Period(3), Period(3), 1), 1);
    store(line(2, 30));
    ASSERT_EQ(exportTo(Period(3), Period(3), 1), 1);
    storeRegister(2, "Laptop", "");
    LONG count = 0;
    ASSERT_EQ(importInto(2, &count), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ReadZeilen(window(), 2, Period(3))[0].belegNr, "B2");
}

TEST_F(Exchange, RefusedImportsStoreNothing)
{
    store(line(1, 20));
    KassenZeile item = line(2, 20);
    item.opNr = "RE-1";
    store(item);
    ASSERT_EQ(exportTo(Period(3), Period(3)), 1);
    storeRegister(2, "Laptop", "");
    struct Case {
        const char* what;
        LONG opErlaubt;
        // This is a plain function pointer, so the lambdas in the table cannot capture; the window
        // reaches them as the argument.
        void (*prepare)(HWND);
        const char* message;
    };
    const Case cases[] = {
        {"open item without permission", 0, [](HWND) {},
         "Die Zeile 2 enthält eine Kreditor/Debitor Zahlung"},
        {"another currency", 1,
         [](HWND) {
             KassenDaten d;
             GetKasseDaten(&d);
             d.waehrung = qvx::fixture::kDollar;
             SetKasseDaten(d);
         },
         "Kasse und Importdaten haben in der Zeile 1\nunterschiedliche Währungen."},
    };
    // The cases share one file and one register, and a change made by prepare stays. The second
    // case permits open items so that only the currency can stop it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(window());
        shown();
        LONG count = -1;
        EXPECT_EQ(importInto(2, &count, c.opErlaubt), 0);
        // The count starts at -1, so this shows that a refused import sets it to 0 itself.
        EXPECT_EQ(count, 0);
        EXPECT_EQ(shown(), std::vector<std::string>{c.message});
        EXPECT_TRUE(ReadZeilen(window(), 2, Period(3)).empty());
    }
}

// Amounts are read exactly up to the largest the amount type holds; the
// next cent and a malformed amount refuse the file naming line and column,
// and nothing is stored.
TEST_F(Exchange, AmountsReadExactlyUpToTheLargestTheBooksHold)
{
    store(line(1, 20));
    ASSERT_EQ(exportTo(Period(3), Period(3)), 1);
    // An unreadable file becomes an empty text, which then fails the assertion on the position
    // below.
    const std::string exported = qvx::ReadWholeFile(file_).value_or("");
    // The search starts at the first line break, so the hit lies behind the file's first line.
    // Without a line break the inner result is npos and the outer search finds nothing either.
    const std::size_t at = exported.find("20,00", exported.find('\n'));
    ASSERT_NE(at, std::string::npos) << exported;
    struct Case {
        const char* amount;
        // A 64-bit integer ends at 9223372036854775807. The amount ending in ,58 becomes
        // 9223372036854775800 and fits; ,59 would become 9223372036854775900 and does not.
        std::int64_t read;  // ten-thousandths; 0: refused
    } const cases[] = {
        {"922337203685477,58", 922337203685477LL * 10000 + 5800},
        {"922337203685477,59", 0},
        {"12a,5", 0},
    };
    // Incremented before use, so the cases import into registers 3, 4 and 5, and the line stored
    // by the first cannot hide a wrong result in the others.
    LONG kasse = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Each case changes a new copy of the export, so the position and the length 5 of "20,00"
        // stay valid although the replacements are longer.
        std::string text = exported;
        ASSERT_TRUE(qvx::WriteFileAtomically(file_, text.replace(at, 5, c.amount)));
        storeRegister(++kasse, "Laptop", "");
        shown();
        LONG count = -1;
        EXPECT_EQ(importInto(kasse, &count), c.read ? 1 : 0);
        const std::vector<KassenZeile> read = ReadZeilen(window(), kasse, Period(3));
        if (c.read) {
            ASSERT_EQ(read.size(), 1u);
            // The expected value is built from the raw integer, so no floating-point rounding can
            // blur the last digits.
            EXPECT_EQ(read[0].einnahme, Currency(tagCY{c.read}));
            continue;
        }
        EXPECT_TRUE(read.empty());
        const std::vector<std::string> messages = shown();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(std::string("Zeile 2: der Wert \"") + c.amount + "\" passt nicht in das Feld"),
                  std::string::npos)
            << messages[0];
    }
}

TEST_F(Exchange, ImportRefusesPrintedPeriodsAndMissingSplitFile)
{
    store(splitLine(1));
    ASSERT_EQ(exportTo(Period(3), Period(3)), 1);
    // The export wrote this second file because the line has split rows. The main file stays, so
    // the import gets as far as missing its companion.
    fs::remove(SplitDateiName(file_));
    storeRegister(2, "Laptop", "");
    LONG count = 0;
    shown();
    EXPECT_EQ(importInto(2, &count), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Die Splitdatei '" + SplitDateiName(file_) +
                                                "' wurde nicht gefunden."});
    KassenDaten d;
    GetKasseDaten(&d);
    // Printed up to period 4 covers the line's period 3. The split file is still missing, yet only
    // the period is reported, so the period check has to come first.
    d.gedrBis = Period(4);
    SetKasseDaten(d);
    EXPECT_EQ(importInto(2, &count), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{
                           "Die Zeile 1 gehört zu einer Periode, die nicht mehr bebucht werden kann."});
    EXPECT_TRUE(ReadZeilen(window(), 2, Period(3)).empty());
}

TEST_F(Exchange, CancelledFileChoiceIsNoFailure)
{
    qvx::HeadlessFiles().cancel();
    // A cancelled choice returns 1 like a success. For the import only the count of 0 tells that
    // nothing was read.
    EXPECT_EQ(KabuExport(window(), kRegister, Period(3), Period(3), 0), 1);
    qvx::HeadlessFiles().cancel();
    LONG count = -1;
    EXPECT_EQ(KabuImport(window(), kRegister, 1, &count), 1);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(shown().empty());
}

TEST_F(Exchange, EmptyRangeFailsTheExport)
{
    // No line is stored in this test, so the range is empty. Unlike a cancelled choice, that
    // returns 0 and shows a message.
    EXPECT_EQ(exportTo(Period(7), Period(8)), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Beim Exportieren ist ein Fehler aufgetreten"});
}

TEST_F(Exchange, ExportDialogOffersTheOpeningPeriod)
{
    KassenDaten d;
    GetKasseDaten(&d);
    d.eroeffDatum = Date(5, 3, kYear);
    // Printed up to period 2 and opened on 5 March both lead to period 3, which the dialog is
    // expected to offer as start and end.
    d.gedrBis = Period(2);
    SetKasseDaten(d);
    store(line(1, 20));
    store(line(2, 20, true, 4));
    // The file choice and the dialog script are both queued beforehand, because KabuExportDialog
    // returns only when the dialog is done.
    qvx::HeadlessFiles().pick(file_);
    qvx::ScriptDialog("KassenExport", [](qvx::DlgDriver& dlg) {
        EXPECT_EQ(dlg.text(ids::KasseLib::KbExpVon), "3");
        EXPECT_EQ(dlg.text(ids::KasseLib::KbExpBis), "3");
        EXPECT_EQ(dlg.text(ids::KasseLib::KbExpJahr), "2001");
        // With the proposed end of 3 the line in period 4 would be left out and its flag below
        // would stay unset.
        EXPECT_TRUE(dlg.enter(ids::KasseLib::KbExpBis, "4")) << dlg.error();
        EXPECT_TRUE(dlg.click(3001)) << dlg.error();
    });
    EXPECT_EQ(KabuExportDialog(window()), 1);
    EXPECT_TRUE(lines(3)[0].exported);
    EXPECT_TRUE(lines(4)[0].exported);
}

}  // namespace
}  // namespace kasse::test
