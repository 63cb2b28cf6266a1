// The export for the extended retention: an Austrian company whose final
// journal copied its lines, the dialog's presets, the books' files and
// their ranges, and the failures that keep the dialog open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KtApi/export/archive_books.h"
#include "KtApi/export/exports.h"
#include "KtFibu/evaluation/journal.h"
#include "KtFibu/tests/posting_support.h"
#include "dlg/dlg_driver.h"
#include "ids/KtApi.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/registry.h"

namespace ktapi::test {
namespace {

namespace a = ids::KtApi;
namespace fs = std::filesystem;
using ledger::test::kYear;
using Texts = std::vector<std::string>;
using ledger::test::Messages;

std::vector<std::string> Lines(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const ArchiveBook& Book(WORD check)
{
    for (const ArchiveBook& book : ArchiveBooks())
        if (book.check == check) return book;
    throw std::logic_error("no such book");
}

class ArchiveExportTest : public ledger::test::PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure()) return;
        setCountry(43);
        // Two invoices in period 3, one in 5; the second one's text holds a
        // separator, quotes and umlauts.
        BUCHHANDLE h = nullptr;
        ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
        ASSERT_TRUE(ledger::test::PostSampleInvoice(h, "R1", 3));
        ASSERT_TRUE(postInvoice(h, "R2", 3, kOddText));
        ASSERT_TRUE(ledger::test::PostSampleInvoice(h, "R3", 5));
        ASSERT_EQ(BuchungClose(h, 1), 1);
        // The final journal of periods 3 to 5, as the year-end wizard prints
        // it: one row per posting and one per line.
        ASSERT_EQ(BuchungsJournalFromAblWiz(window(), kYear, 3, 5, FALSE, -1, FALSE, FALSE, TRUE), 1);
        qvx::HeadlessMessages().reset();
        qvx::HeadlessFiles().reset();
    }

    static bool postInvoice(BUCHHANDLE h, const std::string& number, unsigned period, const char* text)
    {
        using namespace ledger::test;
        const tagCY gross = Amount(119).Cy();
        const tagKDATE date{1, static_cast<BYTE>(period), static_cast<WORD>(kYear)};
        return BuchungBegin(h, Period(period), ktfibu::kOpArtRA, kCustomer, number.c_str(), date, text, 'U', 'H', 1,
                            0, 0, 0) &&
               BuchungAddBuchZeile(h, kCustomer, kRevenue, Amount(119), Currency(), 0, Currency(), 1) &&
               BuchungAddBuchZeile(h, kRevenue, kCustomer, Currency(), Amount(100), kKeyOutput19, Amount(19), 1) &&
               BuchungAddOp(h, 1, number.c_str(), nullptr, &gross, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr,
                            0, nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr) &&
               BuchungEnd(h, nullptr) != 0;
    }

    fs::path target(const std::string& name) { return fs::path(company().folder()) / name; }
    static long stored(unsigned period) { return static_cast<long>(ledger::test::Period(period)); }

    static constexpr char kOddText[] = "Miete \"Büro\"; Straße";
};

TEST_F(ArchiveExportTest, TheJournalIsWrittenWithItsCaptionsAndEveryLineOfTheRange)
{
    const ArchiveBook& journal = Book(a::itExpJournal);
    const fs::path file = target("journal.txt");
    ASSERT_EQ(ExportEABPBook(window(), window(), journal, stored(3), stored(5), file.string()), 1);
    const Texts lines = Lines(file);
    ASSERT_EQ(lines.size(), 13u) << "the head and twelve rows";
    EXPECT_EQ(lines[0],
              "Journal BuchungsNr.;Buchungsdatum;Periode;Pers.Konto;Beleg Nr.;Beleg Datum;Buchungstext;Belegbetrag;"
              "Belegwährung;DATEV-Verarb.Datum;Lfd.Sub.Nr.;Konto;Gegenkonto;Soll;Haben;St.Schl.;Beleg Soll;"
              "Beleg Haben;Beleg Steuer;Buchungsart");
    // The text with separator and quotes is quoted, its quotes doubled,
    // its umlauts kept.
    int odd = 0;
    for (const std::string& line : lines)
        if (line.find("\"Miete \"\"Büro\"\"; Straße\"") != std::string::npos) ++odd;
    EXPECT_GE(odd, 1) << lines[5];
    EXPECT_TRUE(Messages().empty());

    struct Case {
        unsigned from, to;
        std::size_t lines;  // the head included
    };
    for (const Case& c : {Case{3, 3, 9}, Case{5, 5, 5}, Case{1, 13, 13}}) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
        ASSERT_EQ(ExportEABPBook(window(), window(), journal, stored(c.from), stored(c.to), file.string()), 1);
        EXPECT_EQ(Lines(file).size(), c.lines);
    }
    // A range of the year before holds nothing.
    EXPECT_EQ(ExportEABPBook(window(), window(), journal, MakePeriode(1, kYear - 1), MakePeriode(13, kYear - 1),
                             file.string()),
              0);
    EXPECT_EQ(Messages(), Texts{"Kein Buchungsjournal zum Exportieren vorhanden."});
    EXPECT_EQ(Lines(file).size(), 13u) << "the earlier file stays";
}

TEST_F(ArchiveExportTest, AFileThatCannotBeWrittenIsToldAndLeavesNothing)
{
    std::ofstream(target("plain")) << "x";
    const fs::path file = target("plain") / "journal.txt";
    EXPECT_EQ(ExportEABPBook(window(), window(), Book(a::itExpJournal), stored(1), stored(13), file.string()), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Fehler beim Export"), std::string::npos) << Messages()[0];
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(ArchiveExportTest, ACancelledRunKeepsTheRowsWrittenSoFar)
{
    const fs::path file = target("journal.txt");
    qvx::HeadlessProgress().cancelAfter(5);
    EXPECT_EQ(ExportEABPBook(window(), window(), Book(a::itExpJournal), stored(1), stored(13), file.string()), 1);
    EXPECT_EQ(Lines(file).size(), 6u) << "the head and five rows";
    ASSERT_EQ(qvx::HeadlessProgress().shown().size(), 1u);
    EXPECT_EQ(qvx::HeadlessProgress().shown()[0].title, "Export Buchungsjournal");
}

TEST_F(ArchiveExportTest, TheDialogOffersTheBooksWithRowsAndExportsTheChecked)
{
    const fs::path file = target("BuchJour.txt");
    const fs::path sheets = target("Blaetter.txt");
    qvx::ScriptDialog("ExportEABP", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.checked(a::itExpJournal), 1);
        for (WORD empty : {a::itExpWEBuch, a::itExpRABuch, a::itExpKtoBlatt}) {
            EXPECT_EQ(d.checked(empty), 0) << empty;
            EXPECT_FALSE(d.enabled(static_cast<WORD>(empty + 6))) << "its file";
        }
        char data[260] = "";
        GetDataPath(window(), data, sizeof data);
        EXPECT_EQ(d.text(a::itExpJournalDatei), std::string(data) + "/BuchJour.txt");
        // Without a printed page the page ranges offer page 1 only; the
        // journal runs from the first period of the first year to the last
        // one printed.
        EXPECT_EQ(d.text(a::itExpWEVon), "1");
        EXPECT_EQ(d.text(a::itExpWEBis), "1");
        EXPECT_EQ(d.text(a::itExpJournalVon), "01/2001");
        EXPECT_EQ(d.text(a::itExpJournalBis), "05/2001");
        // Nothing checked: no "Ok".
        EXPECT_TRUE(d.click(a::itExpJournal));
        EXPECT_FALSE(d.enabled(IDOK));
        // The account sheets, checked by hand, have no rows: their message,
        // and the dialog stays open; their file chosen is kept.
        EXPECT_TRUE(d.click(a::itExpKtoBlatt));
        EXPECT_TRUE(d.enabled(IDOK));
        qvx::HeadlessFiles().pick(sheets.string());
        EXPECT_TRUE(d.lookup(a::itExpKtoBlattDatei));
        EXPECT_EQ(d.text(a::itExpKtoBlattDatei), sheets.string());
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.click(a::itExpKtoBlatt));
        EXPECT_TRUE(d.click(a::itExpJournal));
        EXPECT_TRUE(d.enter(a::itExpJournalDatei, file.string()));
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(KtErweiterteAufbewahrung(window()), 1);
    EXPECT_EQ(Messages(), (Texts{"Keine Kontenblätter zum Exportieren vorhanden.", "Export erfolgreich abgeschlossen."}));
    EXPECT_EQ(Lines(file).size(), 13u);
    EXPECT_FALSE(fs::exists(sheets));
    ASSERT_EQ(qvx::HeadlessFiles().requests().size(), 1u);
    EXPECT_EQ(qvx::HeadlessFiles().requests()[0].title, "Export-Datei Kontenblätter");

    // The next run offers the files of this one.
    qvx::ScriptDialog("ExportEABP", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(a::itExpKtoBlattDatei), sheets.string());
        EXPECT_EQ(d.text(a::itExpJournalDatei), file.string());
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(KtErweiterteAufbewahrung(window()), 0);
}

// The page ranges end at the page before the next one to print, at least 1.
TEST_F(ArchiveExportTest, ThePageRangeEndsBeforeTheNextPage)
{
    for (const auto& [next, last] : {std::pair{0, "1"}, {1, "1"}, {2, "1"}, {10, "9"}}) {
        SCOPED_TRACE(next);
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
        qvx::SetLongField(constants, ids::KtrWin::FKAbfSeiteWEBuch, next);
        ASSERT_TRUE(KtUpdateFKAbf(window()));
        qvx::ScriptDialog("ExportEABP", [last = std::string(last)](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(a::itExpWEVon), "1");
            EXPECT_EQ(d.text(a::itExpWEBis), last);
            EXPECT_EQ(d.text(a::itExpRABis), "1");
            EXPECT_TRUE(d.cancel());
        });
        KtErweiterteAufbewahrung(window());
    }
}

}  // namespace
}  // namespace ktapi::test
