/*
 * Checks the file helpers on real files in a test folder: changing extensions, reading, comparing,
 * copying, scripted file dialogs and atomic writing. The fixture gives the tests a folder, clears
 * the dialog script and sends the log into that folder. Tests usually put files in place, call one
 * helper, then look at its result, the content and the list of names left behind. That list is
 * what exposes forgotten temporary files. Failure cases check above all that an existing target
 * keeps its old content.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "utils/files.h"
#include "testing/test_dir.h"
#include "utils/msgbox.h"

namespace fs = std::filesystem;
using namespace qvx;

namespace {

// Gives an empty string for a missing file as well as for an empty one, so tests that care about
// the difference ask the file system separately.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Overwrites in place, and the stream is closed on return, so the data can be read back at once.
void writeFile(const fs::path& p, const std::string& data)
{
    std::ofstream out(p, std::ios::binary);
    out << data;
}

// The names in a folder but the log: what a write leaves there, temporary
// files included.
std::set<std::string> names(const fs::path& dir)
{
    std::set<std::string> out;
    // Looks at one level only and includes folders by name. A set makes the comparison independent
    // of the order in which the directory is listed.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != "kontora.log") out.insert(e.path().filename().string());
    return out;
}

class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests compare the complete list of names in this folder, so files left from elsewhere
        // would make them fail.
        dir = qvx::testing::TestDir("files");
        // The dialog script is shared by the whole process. Without the reset, leftover answers or
        // recorded requests would shift the ones a test counts on.
        HeadlessFiles().reset();
        SetLogPath((dir / "kontora.log").string());  // copy failures are logged
    }
    void TearDown() override { SetLogPath(""); }
    std::string path(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

}  // namespace

TEST(SetExtensionTest, ReplacesOrAddsOnTheFileNameOnly)
{
    // The extension may come with a dot, without one, or as a pattern with "*". With replace 0 an
    // existing extension stays, even a different one, and the call still succeeds. A dot in a
    // folder name or at the start of a file name, as in ".profil", does not begin an extension.
    struct Case {
        const char* path;
        const char* ext;
        int replace;
        const char* result;
    } cases[] = {
        {"/daten/formular.frm", ".bak", 1, "/daten/formular.bak"},
        {"/daten/formular.frm", "*.tmp", 1, "/daten/formular.tmp"},
        {"firma", "*.ktr", 1, "firma.ktr"},
        {"/daten/firma.ktr", "*.ktr", 0, "/daten/firma.ktr"},
        {"/daten/firma.dat", "ktr", 0, "/daten/firma.dat"},
        {"/daten/firma", "ktr", 0, "/daten/firma.ktr"},
        {"/mein.ordner/datei", ".ktr", 1, "/mein.ordner/datei.ktr"},
        {"/home/anna/.profil", ".bak", 1, "/home/anna/.profil.bak"},
        {"C:\\daten\\buchung.txt", ".ASC", 1, "C:\\daten\\buchung.ASC"},
        {"/daten/alt.ktr", "", 1, "/daten/alt"},
    };
    for (auto& c : cases) {
        std::string p = c.path;
        EXPECT_TRUE(SetExtension(p, c.ext, c.replace)) << c.path;
        EXPECT_EQ(p, c.result) << c.path;
    }
    // A path that ends in a separator has no file name to extend.
    std::string folder = "/daten/";
    EXPECT_FALSE(SetExtension(folder, ".ktr", 1));
    char small[10] = "firma";
    EXPECT_FALSE(SetExtension(small, ".ktrx", 1));  // 10 characters and terminator do not fit
    EXPECT_STREQ(small, "firma");
    // "firma.ktr" has nine characters and fills the ten bytes exactly with its terminator.
    EXPECT_TRUE(SetExtension(small, ".ktr", 1));
    EXPECT_STREQ(small, "firma.ktr");
}

TEST_F(Files, ExistAndDeleteAcceptBackslashes)
{
    writeFile(dir / "a.txt", "x");
    std::string windowsStyle = path("a.txt");
    std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
    EXPECT_TRUE(FileExist(windowsStyle.c_str()));
    EXPECT_FALSE(FileExist(dir.c_str()));  // a folder is no file
    EXPECT_FALSE(FileExist(path("fehlt.txt").c_str()));
    EXPECT_FALSE(FileExist(""));
    EXPECT_TRUE(DosDelete(windowsStyle.c_str()));
    // Asked with the normal path, to prove that the backslash form reached the same file.
    EXPECT_FALSE(FileExist(path("a.txt").c_str()));
    EXPECT_FALSE(DosDelete(path("a.txt").c_str()));
}

TEST_F(Files, ReadWholeFileTakesEveryByteOrNothing)
{
    std::string big(100000, '\0');
    // The pattern runs through all 256 byte values, zeros and line ends included, so reading that
    // stops at a zero or translates line ends would be noticed.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    writeFile(dir / "leer", "");
    writeFile(dir / "gross", big);
    fs::create_directories(dir / "ordner");
    // Both readers: into a string, and into memory not filled first.
    using Reader = std::function<std::optional<std::string>(const std::string&)>;
    // Brings the second reader to the signature of the first. The view is copied into a string
    // while the bytes it points to still exist.
    const Reader bytes = [](const std::string& p) -> std::optional<std::string> {
        const std::optional<FileBytes> b = ReadWholeFileBytes(p);
        return b ? std::optional<std::string>(b->View()) : std::nullopt;
    };
    for (const Reader& read : {Reader(ReadWholeFile), bytes}) {
        // An empty file is a success with an empty string; a missing file and a folder give no
        // value at all. Callers can tell these apart only through the optional.
        EXPECT_EQ(read(path("leer")), std::string());
        EXPECT_EQ(read(path("gross")), big);
        EXPECT_EQ(read(path("fehlt")), std::nullopt);
        EXPECT_EQ(read(path("ordner")), std::nullopt);
        // A file that gives no size is read to its end, over several pieces.
        const std::optional<std::string> status = read("/proc/self/status");
        ASSERT_TRUE(status);
        EXPECT_NE(status->find("Pid:"), std::string::npos);
        const std::optional<std::string> maps = read("/proc/self/maps");
        ASSERT_TRUE(maps);
        EXPECT_GT(maps->size(), 4096u);
        // The listing ends in a line end, so a read cut off in the middle of a line shows here.
        EXPECT_EQ(maps->back(), '\n');
    }
}

TEST_F(Files, SameFileContentComparesEveryByte)
{
    // Longer than one piece of the comparison, so that a difference lies in
    // the second.
    std::string big(100000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    std::string lastDiffers = big;
    // Flips one bit of the last byte and keeps the length, so comparing sizes or only the
    // beginning would not find it.
    lastDiffers.back() ^= 1;
    writeFile(dir / "gross", big);
    writeFile(dir / "gleich", big);
    writeFile(dir / "letztes", lastDiffers);
    writeFile(dir / "kuerzer", big.substr(1));
    writeFile(dir / "leer", "");
    writeFile(dir / "auch-leer", "");
    fs::create_directories(dir / "ordner");
    // Equal names are not enough: a missing file or a folder does not even match itself, because
    // there is no content to compare.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"gross", "gleich", true},   {"gross", "letztes", false}, {"gross", "kuerzer", false},
        {"leer", "auch-leer", true}, {"leer", "gross", false},    {"gross", "fehlt", false},
        {"fehlt", "fehlt", false},   {"ordner", "ordner", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SameFileContent(path(c.a), path(c.b)), c.same) << c.a << " / " << c.b;
}

TEST_F(Files, CopyResultsAndTargetsLeftWhole)
{
    std::string big(100000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    writeFile(dir / "leer", "");
    writeFile(dir / "gross", big);
    writeFile(dir / "ziel", "alter Inhalt");
    fs::permissions(dir / "ziel", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_directories(dir / "ordner");

    // A result of 0 or more is the number of bytes copied, so 0 is success for an empty file.
    // Failures are told apart as -1 for a source that cannot be opened, -2 for a target that
    // cannot be made and -3 for a failed read.
    struct Case {
        std::string from, to;
        long result;
    } cases[] = {
        {path("leer"), path("leer.kopie"), 0},
        {path("gross"), path("ziel"), 100000},
        {path("fehlt"), path("ziel2"), -1},
        {path("gross"), path("kein/ordner/ziel"), -2},
        {path("ordner"), path("ziel3"), -3},  // a folder cannot be read
    };
    for (auto& c : cases) EXPECT_EQ(CopyFileEx(c.from.c_str(), c.to.c_str()), c.result) << c.from;

    EXPECT_TRUE(fs::exists(dir / "leer.kopie"));
    EXPECT_EQ(fs::file_size(dir / "leer.kopie"), 0u);
    EXPECT_EQ(readFile(dir / "ziel"), big);
    // Replacing the content must not change who may read the target; the mode set above differs
    // from what a new file would usually get.
    EXPECT_EQ(fs::status(dir / "ziel").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(fs::exists(dir / "ziel2"));
    EXPECT_FALSE(fs::exists(dir / "ziel3"));

    // A failed copy leaves the old target; no scratch file stays behind.
    writeFile(dir / "bleibt", "unverändert");
    EXPECT_EQ(CopyFileEx(path("ordner").c_str(), path("bleibt").c_str()), -3);
    EXPECT_EQ(readFile(dir / "bleibt"), "unverändert");
    EXPECT_EQ(names(dir), (std::set<std::string>{"bleibt", "gross", "leer", "leer.kopie", "ordner", "ziel"}));
    std::string log = readFile(dir / "kontora.log");
    EXPECT_NE(log.find("CopyFileEx: cannot open SrcFile"), std::string::npos);
    EXPECT_NE(log.find("CopyFileEx: cannot copy"), std::string::npos);
}

TEST_F(Files, FileDialogAnswersFromTheScript)
{
    // Answers are used up in order: the first dialog gets the path, the second is cancelled, and
    // the third finds nothing left.
    HeadlessFiles().pick("/daten/firma.ktr");
    HeadlessFiles().cancel();
    // The string is both input and output: the suggestion goes in, and the choice replaces it only
    // on success.
    std::string name = "*.ktr";
    EXPECT_TRUE(DlgOpenFile(nullptr, "Dateiauswahl", "Mandanten (*.ktr)|*.ktr|", name, 0));
    EXPECT_EQ(name, "/daten/firma.ktr");
    name = "Buchung.ASC";
    EXPECT_FALSE(DlgOpenFile(nullptr, "Buchungen Exportieren", "ASCII (*.ASC)", name, DOF_SAVE));
    EXPECT_EQ(name, "Buchung.ASC");
    EXPECT_FALSE(DlgOpenFile(nullptr, "Ohne Antwort", "", name, 0));  // nothing scripted: cancelled

    HeadlessFiles().pick("/ein/sehr/langer/pfad.txt");
    // The picked path has 25 characters and cannot fit in 12 bytes. The dialog then counts as
    // refused and leaves the buffer alone instead of cutting the path short.
    char small[12] = "x.txt";
    EXPECT_FALSE(DlgOpenFile(nullptr, "ASCII-Datei", "ASCII-Datei (*.TXT)|*.TXT|alle Dateien (*.*)|*.*", small, 0));
    EXPECT_STREQ(small, "x.txt");

    auto reqs = HeadlessFiles().requests();
    // Cancelled and refused dialogs are recorded too. The check stops the test here, since the
    // lines below index the list.
    ASSERT_EQ(reqs.size(), 4u);
    EXPECT_EQ(reqs[0].title, "Dateiauswahl");
    // Descriptions and patterns alternate between the bars; the closing bar must not produce a
    // second, empty filter.
    ASSERT_EQ(reqs[0].filters.size(), 1u);
    EXPECT_EQ(reqs[0].filters[0].pattern, "*.ktr");
    EXPECT_EQ(reqs[1].flags, DOF_SAVE);
    // Without a bar the pattern is taken from the parentheses of the description, here "*.ASC".
    ASSERT_EQ(reqs[1].filters.size(), 1u);
    EXPECT_EQ(reqs[1].filters[0].description, "ASCII (*.ASC)");
    EXPECT_EQ(reqs[1].filters[0].pattern, "*.ASC");
    EXPECT_TRUE(reqs[2].filters.empty());
    ASSERT_EQ(reqs[3].filters.size(), 2u);
    EXPECT_EQ(reqs[3].filters[1].description, "alle Dateien (*.*)");
    EXPECT_EQ(reqs[3].filters[1].pattern, "*.*");
}

TEST_F(Files, AtomicWriteReplacesTheFileWholeOrNotAtAll)
{
    // The writer callback can succeed, report failure or throw, and the last two must leave the
    // target alike.
    enum Writer { Writes, Fails, Throws };
    struct Case {
        const char* name;
        bool existing;
        Writer writer;
        bool result;
        const char* content;  // afterwards; null: no file
    } cases[] = {
        {"new file", false, Writes, true, "neu"},
        {"replaced", true, Writes, true, "neu"},
        {"writer fails", true, Fails, false, "alter, längerer Inhalt"},
        {"writer fails, no old file", false, Fails, false, nullptr},
        {"writer throws", true, Throws, false, "alter, längerer Inhalt"},
    };
    const fs::path target = dir / "ziel.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left, so that "existing" alone decides whether there is
        // an old file.
        fs::remove(target);
        if (c.existing) writeFile(target, "alter, längerer Inhalt");
        auto write = [&](const std::string& temp) {
            EXPECT_EQ(fs::path(temp).parent_path(), dir);  // beside the target, so the rename is atomic
            EXPECT_TRUE(fs::exists(temp));
            // Written before the failure or the throw, so an abandoned temporary file has content
            // that must not reach the target. The new text is shorter than the old, so overwriting
            // in place would leave a visible tail.
            writeFile(temp, "neu");
            if (c.writer == Throws) throw std::runtime_error("Platte voll");
            return c.writer == Writes;
        };
        // Stays false when the writer throws, as the call then returns nothing; the table expects
        // false for that case.
        bool result = false;
        if (c.writer == Throws)
            EXPECT_THROW(WriteFileAtomically(target.string(), write), std::runtime_error);
        else
            result = WriteFileAtomically(target.string(), write);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(ReadWholeFile(target.string()), c.content ? std::optional<std::string>(c.content) : std::nullopt);
        // The temporary file has to be gone in all cases, also when the exception passes through.
        EXPECT_EQ(names(dir), c.content ? std::set<std::string>{"ziel.txt"} : std::set<std::string>{});
    }
}

TEST_F(Files, AtomicWriteKeepsPermissionsAndLinks)
{
    writeFile(dir / "daten.txt", "alt");
    fs::permissions(dir / "daten.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The link holds a relative name, which is resolved from the folder of the link.
    fs::create_symlink("daten.txt", dir / "verweis");
    ASSERT_TRUE(WriteFileAtomically(path("verweis"), "über den Verweis"));
    // Renaming a temporary file onto the link's own name would replace the link with a plain file
    // and leave daten.txt with the old text. The write must therefore go to the file behind the
    // link.
    EXPECT_TRUE(fs::is_symlink(dir / "verweis"));
    EXPECT_EQ(readFile(dir / "daten.txt"), "über den Verweis");
    EXPECT_EQ(fs::status(dir / "daten.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ASSERT_TRUE(WriteFileAtomically(path("geheim"), "x", 0600));  // a new file gets the mode asked for
    EXPECT_EQ(fs::status(dir / "geheim").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Files, AtomicWriteFailsCleanlyWhereNoFileCanBeMade)
{
    writeFile(dir / "datei", "kein Ordner");
    bool called = false;
    // The assignment also yields the return value, so the callback records the call and reports
    // success at once.
    auto write = [&](const std::string&) { return called = true; };
    struct Case {
        fs::path target;
        int error;
    } cases[] = {
        {dir / "fehlt" / "ziel.txt", ENOENT},
        {dir / "datei" / "ziel.txt", ENOTDIR},
    };
    for (const auto& c : cases) {
        // Cleared first so that a code left by an earlier call cannot pass for the expected one.
        errno = 0;
        EXPECT_FALSE(WriteFileAtomically(c.target.string(), write)) << c.target;
        EXPECT_EQ(errno, c.error) << c.target;
    }
    // The failure has to come before the callback runs, as there is no temporary file to hand it.
    EXPECT_FALSE(called);

    if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
    fs::create_directories(dir / "gesperrt");
    writeFile(dir / "gesperrt" / "ziel.txt", "alt");
    // Without write permission on the folder nothing can be created beside the target, although
    // the old file itself stays writable. Writing must fail here and not fall back to changing the
    // file in place.
    fs::permissions(dir / "gesperrt", fs::perms::owner_read | fs::perms::owner_exec);
    errno = 0;
    EXPECT_FALSE(WriteFileAtomically((dir / "gesperrt" / "ziel.txt").string(), write));
    EXPECT_EQ(errno, EACCES);
    EXPECT_FALSE(called);
    // Permissions are given back so that the folder can be emptied later.
    fs::permissions(dir / "gesperrt", fs::perms::owner_all);
    EXPECT_EQ(readFile(dir / "gesperrt" / "ziel.txt"), "alt");
    EXPECT_EQ(names(dir / "gesperrt"), std::set<std::string>{"ziel.txt"});
}

TEST_F(Files, ParallelAtomicWritersNeverMix)
{
    // Each writer fills the whole file with its own letter; with a shared
    // temporary name their bytes would interleave or a rename would fail.
    const std::string target = path("gemeinsam.txt");
    std::vector<std::thread> writers;
    // One slot per thread, all made beforehand: each thread touches only its own element, so no
    // lock is needed.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            // The thread number is captured by value because the loop variable moves on while the
            // threads run. What is captured by reference lives until the joins below.
            const std::string content(32768, static_cast<char>('a' + t));
            for (int i = 0; i < 25; ++i) failures[t] += !WriteFileAtomically(target, content);
        });
    // The counts and the file may be looked at only when all writers have finished.
    for (auto& w : writers) w.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
    const std::string content = readFile(target);
    ASSERT_EQ(content.size(), 32768u);
    // Which writer comes last is left open. It is enough that all bytes equal the first, and the
    // size check above guarantees that there is one.
    EXPECT_EQ(content.find_first_not_of(content[0]), std::string::npos);
    EXPECT_EQ(names(dir), std::set<std::string>{"gemeinsam.txt"});
}
