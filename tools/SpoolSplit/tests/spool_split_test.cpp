// The spool job splitter and its log, on jobs printed by the form runtime.
#include <gtest/gtest.h>

#include "SpoolSplit/tests/spool_fixture.h"
#include "utils/msgbox.h"

namespace {

using namespace spoolfixture;
using namespace qvx::spoolsplit;

// The placeholder covers both an unreadable file and one without exactly one page; it cannot match
// the "Seite <n>" that the tests look for.
std::string pageText(const std::string& path)
{
    auto file = ReadPageFile(path);
    return file && file->pages.size() == 1 ? file->pages[0].allText() : "<keine Seite>";
}

// With no job, ProcessPath returns before a Splitter exists, so not even an event reaches the log.
TEST(SpoolSplit, EmptySpoolFolderIsNoFailure)
{
    const SpoolPaths paths = MakeSpool(qvx::testing::TestDir("spool/empty"));
    SplitResult r = ProcessPath(paths);
    EXPECT_EQ(r.ok, 1);
    EXPECT_FALSE(r.job);
    EXPECT_FALSE(fs::exists(paths.log));
}

TEST(SpoolSplit, JobsOfEitherDataTypeSplitIntoPages)
{
    const std::string target = "/tmp/kunde/brief.tif";
    std::vector<Bytes> five = PrintPages(5, {{3, {"@@@/F:" + target}}});
    five[3] = Bytes(five[3].size(), 0xEE);  // page 4 is never looked at: the marker came before
    const std::vector<Bytes> markedFirst = PrintPages(3, {{1, {"@@@/F:/tmp/erst.tif", "@@@/F:" + target}}});
    // The 20000 characters on page 1 push it past the 8192-byte copy buffer, so copyPage has to
    // loop; the assertion below guards that premise.
    const std::vector<Bytes> big = PrintPages(2, {{2, {"@@@/F:" + target}}}, 20000);
    ASSERT_GT(big[0].size(), 8192u);

    // Holds the pages by reference, so the vectors above must outlive the table.
    struct Case {
        const char* name;
        const std::vector<Bytes>& pages;
        const char* type;
        StringLayout layout;
        std::vector<int> settingsBefore;
    };
    // Between them the rows cover both data types and both string layouts. The settings index is
    // 0-based, so 2 puts the extra record in front of page 3.
    const Case cases[] = {
        {"records, marker on page 3 of 5", five, "NT EMF 1.003", StringLayout::Packed, {}},
        {"plain metafiles, offsets", markedFirst, "EMF", StringLayout::Offsets, {}},
        {"device settings between pages 2 and 3", markedFirst, "NT EMF 1.003", StringLayout::Offsets, {2}},
        {"a page longer than the copy buffer", big, "NT EMF 1.003", StringLayout::Packed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpoolPaths paths = MakeSpool(qvx::testing::TestDir("spool/split"));
        ASSERT_TRUE(WriteSpoolJob(paths.folder + "/job1.amf", c.pages, c.type, c.layout, c.settingsBefore));
        SplitResult r = ProcessPath(paths);
        EXPECT_EQ(r.ok, 1);
        EXPECT_EQ(r.target, target);  // of two markers on a page the later wins
        EXPECT_EQ(r.pages, static_cast<int>(c.pages.size()));
        // 0 is what a failed number search gives.
        EXPECT_GT(r.number, 0);
        EXPECT_FALSE(fs::exists(paths.folder + "/job1.amf"));
        for (int n = 1; n <= r.pages; ++n) {
            const std::string name = PageFileName(paths.folder, r.number, n);
            // Each page file is the page exactly as printed.
            std::string bytes = ReadText(name);
            // A page file is the 8-byte head plus the page, while PrintPages returns pages without
            // that head.
            ASSERT_EQ(bytes.size(), 8 + c.pages[n - 1].size()) << n;
            EXPECT_EQ(bytes.substr(8), std::string(c.pages[n - 1].begin(), c.pages[n - 1].end())) << n;
            // The overwritten page 4 cannot be parsed, so its bytes are compared but its text is
            // not.
            if (c.pages[n - 1][0] != 0xEE) {
                EXPECT_EQ(pageText(name).substr(0, 7), "Seite " + std::to_string(n));
            }
        }
        const std::string log = ReadText(paths.log);
        EXPECT_NE(log.find("2003: >>>Neuer Job mit Jobnummer: " + std::to_string(r.number) + "\r\n"), std::string::npos);
        EXPECT_NE(log.find("2001: >>>Verarbeitung Job mit " + std::to_string(r.pages) + " Seiten begonnen\r\n"),
                  std::string::npos);
        EXPECT_NE(log.find("SPOOLSPLIT - *** Ereignis *** vom "), std::string::npos);
    }
}

// Both calls may fall into the same 50 ms step and start their search at the same number. The
// second then has to see the first job's page file and move on.
TEST(SpoolSplit, JobNumbersAreNotReused)
{
    const SpoolPaths paths = MakeSpool(qvx::testing::TestDir("spool/numbers"));
    const std::vector<Bytes> pages = PrintPages(1, {{1, {"@@@/F:/tmp/a.tif"}}});
    ASSERT_TRUE(WriteSpoolJob(paths.folder + "/a.amf", pages, "EMF", StringLayout::Packed));
    ASSERT_TRUE(WriteSpoolJob(paths.folder + "/b.amf", pages, "EMF", StringLayout::Packed));
    // The first call is complete before the second starts, and name order gives it a.amf.
    SplitResult first = ProcessPath(paths), second = ProcessPath(paths);
    EXPECT_EQ(first.ok + second.ok, 2);
    EXPECT_NE(first.number, second.number);
    EXPECT_TRUE(fs::exists(PageFileName(paths.folder, first.number, 1)));
    EXPECT_TRUE(fs::exists(PageFileName(paths.folder, second.number, 1)));
}

// Each row builds one job file and states what must remain after the call. All rows expect ok 0,
// including the last, where the split succeeds but no marker is found.
TEST(SpoolSplit, FailuresLogAndKeepWhatTheTableSays)
{
    const std::vector<Bytes> pages = PrintPages(2, {{2, {"@@@/F:/tmp/x.tif"}}});
    const std::vector<Bytes> unmarked = PrintPages(2);

    struct Case {
        const char* name;
        std::function<void(const std::string& job)> make;
        const char* message;  // expected in the log, empty: none
        bool jobStays;
        int pagesLeft;        // page files left in the spool folder
    };
    const Case cases[] = {
        {"data type of another driver",
         [&](const std::string& job) { WriteSpoolJob(job, pages, "NT EMF 1.008", StringLayout::Packed); },
         "308: >>>Ungültiger Datentyp in Archiv Meta File ", true, 0},
        {"string layout unknown",
         [&](const std::string& job) {
             WriteSpoolJob(job, pages, "EMF", StringLayout::Packed);
             std::string b = ReadText(job);
             // Changes the low byte of the layout field from 0x28 to 0x30, which is neither known
             // layout, so the data type stays unresolved.
             b[4] = 0x30;
             WriteText(job, b);
         },
         "308: ", true, 0},
        {"fixed part cut short", [&](const std::string& job) { WriteText(job, std::string(40, '\0')); },
         "301: >>>Datei ", true, 0},
        {"header size below the fixed part",
         [&](const std::string& job) {
             // 80 bytes let the fixed part be read in full, so the test gets as far as the size
             // check, where 20 is below 68.
             std::string b(80, '\0');
             b[0] = 20;
             WriteText(job, b);
         },
         "400: >>>Fehler beim reservieren von Hauptspeicher", true, 0},
        {"data cut inside page 2",
         [&](const std::string& job) {
             WriteSpoolJob(job, pages, "NT EMF 1.003", StringLayout::Packed);
             std::string b = ReadText(job);
             // The missing 30 bytes belong to page 2, the last one. Its output file is already
             // open when the read fails, which is why two page files are expected.
             WriteText(job, b.substr(0, b.size() - 30));
         },
         "301: >>>Datei ", true, 2},
        {"no marker on any page",
         [&](const std::string& job) { WriteSpoolJob(job, unmarked, "EMF", StringLayout::Packed); }, "", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpoolPaths paths = MakeSpool(qvx::testing::TestDir("spool/fail"));
        const std::string job = paths.folder + "/job.amf";
        c.make(job);
        SplitResult r = ProcessPath(paths);
        EXPECT_EQ(r.ok, 0);
        EXPECT_EQ(fs::exists(job), c.jobStays);
        // The log and the settings lie in the base folder, outside the spool folder, so just the
        // job file has to be subtracted.
        EXPECT_EQ(static_cast<int>(FilesIn(paths.folder).size()) - (c.jobStays ? 1 : 0), c.pagesLeft);
        const std::string log = fs::exists(paths.log) ? ReadText(paths.log) : "";
        if (*c.message) {
            EXPECT_NE(log.find(c.message), std::string::npos) << log;
            EXPECT_NE(log.find("SPOOLSPLIT - *** Fehler *** vom "), std::string::npos);
        } else {
            // The log itself may exist, since taking a job number writes an event; only error
            // entries must be absent.
            EXPECT_EQ(log.find("*** Fehler ***"), std::string::npos) << log;
        }
    }
}

TEST(SpoolSplitLog, TheOptionChoosesWhatIsWritten)
{
    qvx::HeadlessMessages().reset();
    struct Case {
        const char* logging;
        bool errorWritten, warningWritten, eventWritten, errorBox;
    };
    // "no" and "Warning" also show that case does not matter, and "ALLES" stands for an unknown
    // value, which lets every level through.
    const Case cases[] = {
        {"no", false, false, false, true},
        {"ERROR", true, false, false, false},
        {"Warning", true, true, false, false},
        {"EVENT", true, true, true, false},
        {"ALLES", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logging);
        // Clears the boxes of the row before, so that the count below belongs to this row.
        qvx::HeadlessMessages().reset();
        const SpoolPaths paths = MakeSpool(qvx::testing::TestDir("spool/log"), c.logging);
        const int pages = 4;
        EXPECT_EQ(CreateLogEntry(paths, kError, 300, "/x/seite.qdp"), 1);
        // 4711 has no text in the catalogue and gets the fallback entry. The call returns 1 even
        // in the rows that filter it out.
        EXPECT_EQ(CreateLogEntry(paths, kWarning, 4711, nullptr), 1);
        EXPECT_EQ(CreateLogEntry(paths, kEvent, 2001, nullptr, &pages), 1);
        const std::string log = fs::exists(paths.log) ? ReadText(paths.log) : "";
        EXPECT_EQ(log.find("300: >>>Datei /x/seite.qdp konnte nicht geöffnet werden\r\n") != std::string::npos,
                  c.errorWritten);
        EXPECT_EQ(log.find("4711: undefinierter Log-Eintrag\r\n") != std::string::npos, c.warningWritten);
        EXPECT_EQ(log.find("2001: >>>Verarbeitung Job mit 4 Seiten begonnen\r\n") != std::string::npos, c.eventWritten);
        const auto boxes = qvx::HeadlessMessages().shown();
        ASSERT_EQ(boxes.size(), c.errorBox ? 1u : 0u);
        if (c.errorBox) {
            EXPECT_EQ(boxes[0].caption, "SPOOLSPLIT");
            EXPECT_EQ(boxes[0].plain, "300: >>>Datei /x/seite.qdp konnte nicht geöffnet werden");
        }
    }
}

TEST(SpoolSplitLog, AFullLogKeepsItsNewerHalf)
{
    const SpoolPaths paths = MakeSpool(qvx::testing::TestDir("spool/full"));
    std::string old;
    // Numbered lines make each stretch of the text unique, so the position check below can match
    // at one place only. The loop stops with the first line that passes 1 MiB.
    for (int n = 0; old.size() <= 1048576; ++n) old += "Zeile " + std::to_string(n) + "\r\n";
    WriteText(paths.log, old);
    ASSERT_GT(old.size(), 1048576u);
    EXPECT_EQ(CreateLogEntry(paths, kError, 301, "job.amf"), 1);
    const std::string log = ReadText(paths.log);
    // The 400 bytes leave room for the new entry and the note about the cut.
    EXPECT_LT(log.size(), old.size() / 2 + 400);
    EXPECT_EQ(log.rfind("Zeile ", 0), 0u);  // starts at a whole line
    // Everything before the first new entry must be the exact tail of the old log: if 500 bytes
    // were kept, they must be found 500 bytes before its end.
    EXPECT_EQ(old.find(log.substr(0, log.find("SPOOLSPLIT"))), old.size() - log.find("SPOOLSPLIT"));
    const std::size_t entry = log.find("301: >>>Datei job.amf konnte nicht gelesen werden");
    const std::size_t cut = log.find("2002: >>>Maximale Größe der Log-Datei wurde erreicht. Alte Einträge wurden gelöscht.");
    ASSERT_NE(entry, std::string::npos);
    ASSERT_NE(cut, std::string::npos);
    // The note about the cut comes after the entry that caused it.
    EXPECT_LT(entry, cut);
    EXPECT_FALSE(fs::exists(paths.log.substr(0, paths.log.size() - 4) + ".lot"));
}

TEST(SpoolSplitLog, UnwritableLogGivesZero)
{
    const SpoolPaths paths = MakeSpool(qvx::testing::TestDir("spool/nolog"));
    // A directory at that path makes opening the log fail whatever rights the test runs with.
    fs::create_directory(paths.log);  // a folder where the log should be
    EXPECT_EQ(CreateLogEntry(paths, kError, 301, "job.amf"), 0);
}

}  // namespace
