// The spool watcher's step on jobs printed by the form runtime, split by
// the splitter and rendered through Qt into group 4 TIFF files.
#include <gtest/gtest.h>
#include <tiffio.h>
#include <unistd.h>

#include "SpoolSplit/tests/spool_fixture.h"
#include "TiffSpooler/qt_rasteriser.h"
#include "testing/qt_app.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace {

using namespace spoolfixture;
using namespace qvx::tiffspooler;
using qvx::spoolsplit::SpoolPaths;
using qvx::spoolsplit::SplitResult;

// Counts ink through the bitmap's own black(), so the tests compare pages without knowing how the
// bits are packed.
int blackPixels(const Bitmap& page)
{
    int n = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) n += page.black(x, y) ? 1 : 0;
    return n;
}

// Page n carries n lines of capitals besides "Seite n", so that the pages
// can be told apart by their ink; the marker (white) is on page 1.
std::vector<Bytes> inkedPages(int count, const std::string& target)
{
    std::map<int, std::vector<std::string>> extra;
    // Page 1 gets one line and page 3 gets three, so ink grows strictly with the page number.
    for (int n = 1; n <= count; ++n) extra[n] = std::vector<std::string>(n, "MMMMMMMMMMMMMMMMMMMM");
    extra[1].push_back("@@@/F:" + target);
    return PrintPages(count, extra);
}

// The splitter, then something done to the page files before the pages
// are converted.
SpoolWatcher::Splitter splitThen(std::function<void(const SpoolPaths&, const SplitResult&)> after)
{
    // The hook is captured by value because the returned function outlives this call. It runs
    // inside the watcher's split step, after the page files are written and before the first one
    // is converted.
    return [after](const SpoolPaths& paths) {
        SplitResult r = qvx::spoolsplit::ProcessPath(paths);
        if (r.job) after(paths, r);
        return r;
    };
}

// Follows one job of three pages through a single tick: the old target is replaced, the pages come
// out in order and no working files remain.
TEST(TiffSpooler, JobBecomesOneTiffWithItsPagesInOrder)
{
    const fs::path dir = qvx::testing::TestDir("tiffspooler/job");
    const SpoolPaths paths = MakeSpool(dir);
    const std::string target = (dir / "brief.tif").string();
    // An ordinary text file stands at the target, so the conversion has to remove it before the
    // finished file can take its name.
    WriteText(target, "eine alte Datei");  // replaced
    ASSERT_TRUE(qvx::spoolsplit::WriteSpoolJob(paths.folder + "/j.amf", inkedPages(3, target), "NT EMF 1.003",
                                               qvx::spoolsplit::StringLayout::Packed));
    QtPageRasteriser rasteriser;
    SpoolWatcher watcher(paths, rasteriser, 100);
    EXPECT_TRUE(watcher.tick());
    EXPECT_TRUE(watcher.timerEnabled());

    std::uint16_t compression = 0;
    const std::vector<Bitmap> pages = ReadTiffPages(target, &compression);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(compression, COMPRESSION_CCITTFAX4);
    EXPECT_EQ(pages[0].dpi, 100);
    // A4 is 210 by 297 mm: 210 / 25.4 * 100 = 826.8 and 297 / 25.4 * 100 = 1169.3, rounded to 827
    // and 1169.
    EXPECT_EQ(pages[0].width, 827);  // A4 at 100 dots per inch
    EXPECT_EQ(pages[0].height, 1169);
    EXPECT_LT(0, blackPixels(pages[0]));
    // Strictly growing ink shows that the pages are in printing order and that none appears twice.
    EXPECT_LT(blackPixels(pages[0]), blackPixels(pages[1]));
    EXPECT_LT(blackPixels(pages[1]), blackPixels(pages[2]));
    // Each page file is deleted once it is in the TIFF file, so the spool folder ends up empty.
    EXPECT_EQ(FilesIn(paths.folder), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(target + ".000"));
    EXPECT_FALSE(watcher.tick());  // nothing more to do
}

// A page file that has vanished is skipped without an error, and the remaining pages still make a
// complete file.
TEST(TiffSpooler, MissingPagesAreLeftOut)
{
    struct Case {
        int missing;
        std::vector<int> kept;  // pages in the file, by their ink
    };
    // Losing page 1 is the special case: page 2 is then the first one written, although it is
    // opened for appending, and has to create the file.
    const Case cases[] = {{2, {1, 3}}, {1, {2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        const fs::path dir = qvx::testing::TestDir("tiffspooler/missing");
        const SpoolPaths paths = MakeSpool(dir);
        const std::string target = (dir / "brief.tif").string();
        const std::vector<Bytes> printed = inkedPages(3, target);
        ASSERT_TRUE(qvx::spoolsplit::WriteSpoolJob(paths.folder + "/j.amf", printed, "EMF",
                                                   qvx::spoolsplit::StringLayout::Offsets));
        QtPageRasteriser rasteriser;
        SpoolWatcher watcher(paths, rasteriser, 50, splitThen([&](const SpoolPaths& p, const SplitResult& r) {
                                 // Deletes the page between splitting and converting, while the
                                 // job still reports three pages.
                                 fs::remove(qvx::spoolsplit::PageFileName(p.folder, r.number, c.missing));
                             }));
        EXPECT_TRUE(watcher.tick());
        const std::vector<Bitmap> pages = ReadTiffPages(target);
        ASSERT_EQ(pages.size(), c.kept.size());
        EXPECT_LT(blackPixels(pages[0]), blackPixels(pages[1]));
        EXPECT_FALSE(fs::exists(target + ".000"));
    }
}

// A page that cannot be read ends the job at that point: what was done stays in the ".000" file,
// the rest stays in the spool folder and the target is not created.
TEST(TiffSpooler, AnErrorStopsTheJobAndIsLogged)
{
    const fs::path dir = qvx::testing::TestDir("tiffspooler/error");
    const SpoolPaths paths = MakeSpool(dir);
    const std::string target = (dir / "brief.tif").string();
    ASSERT_TRUE(qvx::spoolsplit::WriteSpoolJob(paths.folder + "/j.amf", inkedPages(3, target), "EMF",
                                               qvx::spoolsplit::StringLayout::Packed));
    // The splitter gives the job its number, so the hook has to pass it out for the checks on file
    // names below.
    int number = 0;
    QtPageRasteriser rasteriser;
    SpoolWatcher watcher(paths, rasteriser, 50, splitThen([&](const SpoolPaths& p, const SplitResult& r) {
                             number = r.number;
                             // The text makes page 2 unreadable as a page file, while page 1
                             // before it is converted normally.
                             WriteText(qvx::spoolsplit::PageFileName(p.folder, r.number, 2), "keine Seite");
                         }));
    EXPECT_TRUE(watcher.tick());
    // A failed job must not stop the watcher: the timer is on again after the tick.
    EXPECT_TRUE(watcher.timerEnabled());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(ReadTiffPages(target + ".000").size(), 1u);  // page 1 was done
    // Page 1 was already written and so deleted; page 2 failed and page 3 was not reached, so both
    // are still there.
    EXPECT_FALSE(fs::exists(qvx::spoolsplit::PageFileName(paths.folder, number, 1)));
    EXPECT_TRUE(fs::exists(qvx::spoolsplit::PageFileName(paths.folder, number, 2)));
    EXPECT_TRUE(fs::exists(qvx::spoolsplit::PageFileName(paths.folder, number, 3)));
    const std::string log = ReadText(paths.log);
    // The check stops before the date and time, which differ from run to run.
    EXPECT_NE(log.find("TIFFSPOOLER - *** Fehler *** vom "), std::string::npos) << log;
    EXPECT_NE(log.find("\r\n0001: Die Seite " + qvx::spoolsplit::PageFileName(paths.folder, number, 2) +
                       " konnte nicht gelesen werden\r\n"),
              std::string::npos)
        << log;
}

TEST(TiffSpooler, OnlyTiffFilesWithAFullPathAreWritten)
{
    // The first has no full path, the second has no extension because a leading dot does not start
    // one, and the third ends in ".sh".
    for (const char* target : {"brief.tif", "/home/kunde/.profile", "/tmp/x.tif.sh"}) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(TargetAllowed(target));
    }
    EXPECT_TRUE(TargetAllowed("/tmp/Mail/Brief.TIF"));
    EXPECT_TRUE(TargetAllowed("/tmp/brief.tiff"));

    const fs::path dir = qvx::testing::TestDir("tiffspooler/target");
    const SpoolPaths paths = MakeSpool(dir);
    // The target comes from the printed text itself, so a job can name any file. The check must
    // come before the old target is deleted, or this file would be lost.
    const std::string victim = (dir / "wichtig.txt").string();
    WriteText(victim, "bleibt");
    ASSERT_TRUE(qvx::spoolsplit::WriteSpoolJob(paths.folder + "/j.amf", inkedPages(1, victim), "EMF",
                                               qvx::spoolsplit::StringLayout::Packed));
    QtPageRasteriser rasteriser;
    SpoolWatcher watcher(paths, rasteriser, 50);
    // The tick still returns true, since it reports that a job was found and not that it was
    // converted.
    EXPECT_TRUE(watcher.tick());
    EXPECT_EQ(ReadText(victim), "bleibt");
    EXPECT_NE(ReadText(paths.log).find("0005: Die Zieldatei " + victim + " ist keine TIFF-Datei mit vollem Pfad"),
              std::string::npos);
}

// Wrong or missing values are replaced both in the returned resolution and in the stored settings,
// which are therefore read back.
TEST(TiffSpooler, SettingsAreBroughtIntoShape)
{
    struct Case {
        const char* datatype;   // null: missing
        int resolution;         // -1: missing
        std::string datatypeAfter;
        int resolutionAfter;
    };
    // "EMF" differs from the default "emf" only in letter case and is kept as written; any other
    // text, a missing value or a resolution of 0 gives the defaults.
    const Case cases[] = {
        {"EMF", 200, "EMF", 200},
        {"NT EMF 1.008", 0, "emf", 300},
        {nullptr, -1, "emf", 300},
    };
    for (const Case& c : cases) {
        qvx::forms::testing::OwnSettings settings;
        if (c.datatype) RegistrySetValue(nullptr, kDocInfoKey, "Datatype", c.datatype, QVT_TEXT, 1);
        if (c.resolution >= 0) RegistrySetValue(nullptr, kDocInfoKey, "TIFFResolution", &c.resolution, QVT_LONG, 1);
        EXPECT_EQ(LoadSpoolerSettings(), c.resolutionAfter);
        char type[REGISTRY_TEXT_SIZE] = {};
        std::int32_t resolution = 0;
        RegistryGetValue(nullptr, kDocInfoKey, "Datatype", type, QVT_TEXT, 1);
        RegistryGetValue(nullptr, kDocInfoKey, "TIFFResolution", &resolution, QVT_LONG, 1);
        // The expected value is a std::string, so the texts are compared and not the addresses.
        EXPECT_EQ(type, c.datatypeAfter);
        EXPECT_EQ(resolution, c.resolutionAfter);
    }
}

// Two locks in one process are enough for this test, because flock belongs to each opening of the
// file and not to the process.
TEST(TiffSpooler, OnlyOneWatcherRuns)
{
    const fs::path dir = qvx::testing::TestDir("tiffspooler/instance");
    const std::string pidFile = (dir / "tiffspooler.pid").string();
    // No watcher has run yet, so the missing file counts as none running.
    EXPECT_EQ(RunningSpooler(pidFile), 0);
    {
        InstanceLock first(pidFile);
        ASSERT_TRUE(first.held());
        InstanceLock second(pidFile);
        EXPECT_FALSE(second.held());
        EXPECT_EQ(RunningSpooler(pidFile), ::getpid());
    }
    // Releasing the lock leaves the file and the id in it behind; without the lock that id no
    // longer counts.
    EXPECT_EQ(RunningSpooler(pidFile), 0);
}

}  // namespace
