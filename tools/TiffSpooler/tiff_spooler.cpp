/*
 * Turns the jobs of a spool folder into multi-page TIFF files. On each tick the splitter takes a
 * job apart into page files; these are rendered one after another, appended to a temporary file
 * beside the target and deleted, and at the end the temporary file is renamed to the target.
 * Errors go to a log and end only the job at hand. The rest brings the settings into shape and
 * uses a locked file to keep a second watcher out and to find the running one.
 */
#include "TiffSpooler/tiff_spooler.h"

#include <fcntl.h>
#include <sys/file.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "utils/registry.h"
#include "utils/values.h"

namespace qvx::tiffspooler {
namespace fs = std::filesystem;

int LoadSpoolerSettings()
{
    // Both variables start empty or zero, so a missing setting is corrected like a wrong one.
    char type[REGISTRY_TEXT_SIZE] = {};
    RegistryGetValue(nullptr, kDocInfoKey, "Datatype", type, QVT_TEXT, 1);
    std::string upper = type;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper != "EMF") RegistrySetValue(nullptr, kDocInfoKey, "Datatype", "emf", QVT_TEXT, 1);
    std::int32_t resolution = 0;
    RegistryGetValue(nullptr, kDocInfoKey, "TIFFResolution", &resolution, QVT_LONG, 1);
    if (resolution <= 0) {
        resolution = kDefaultResolution;
        RegistrySetValue(nullptr, kDocInfoKey, "TIFFResolution", &resolution, QVT_LONG, 1);
    }
    return resolution;
}

namespace {

// The libtiff handler is handed no object of the caller, so its text is kept here until the
// failing function puts it into its own message.
thread_local std::string tiffError;

// A later message replaces an earlier one; text beyond 511 characters is cut off.
void keepTiffError(const char*, const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    tiffError = text;
}

struct TiffCloser {
    void operator()(TIFF* t) const { TIFFClose(t); }
};
using Tiff = std::unique_ptr<TIFF, TiffCloser>;

Tiff openTiff(const std::string& path, const char* mode)
{
    TIFFSetErrorHandler(keepTiffError);
    TIFFSetWarningHandler(nullptr);
    // Forgets messages of earlier files, so that a new failure is not explained by an old one.
    tiffError.clear();
    return Tiff(TIFFOpen(path.c_str(), mode));
}

}  // namespace

// Writes one page as one directory of the file and closes it again, so every call leaves a file
// that can be read. With append off, an existing file is overwritten.
bool WriteTiffPage(const std::string& path, const Bitmap& page, bool append, std::string* error)
{
    const auto fail = [&](const std::string& why) {
        if (error) *error = why + (tiffError.empty() ? "" : " (" + tiffError + ")");
        return false;
    };
    // The size test guarantees that the row copies below stay within the bits.
    if (page.width <= 0 || page.height <= 0 || page.bits.size() < std::size_t(page.stride()) * page.height)
        return fail("Die Seite hat kein Bild");
    Tiff tiff = openTiff(path, append ? "a" : "w");
    if (!tiff) return fail("Die Datei " + path + " konnte nicht geöffnet werden");
    TIFF* t = tiff.get();
    TIFFSetField(t, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, page.width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, page.height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    // A set bit means black and the leftmost pixel is the highest bit, which is how the Bitmap is
    // packed; other values here would invert or scramble the page.
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(t, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // The whole page forms a single strip.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, page.height);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, float(page.dpi));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, float(page.dpi));
    // libtiff wants a writable buffer, while the page is const, so each row is copied first.
    std::vector<std::uint8_t> row(page.stride());
    for (int y = 0; y < page.height; ++y) {
        std::copy_n(page.bits.begin() + std::size_t(y) * page.stride(), page.stride(), row.begin());
        if (TIFFWriteScanline(t, row.data(), y, 0) < 0) return fail("Die Seite konnte nicht geschrieben werden");
    }
    if (!TIFFWriteDirectory(t)) return fail("Die Seite konnte nicht geschrieben werden");
    // Ownership is given up first, so that the deleter does not close the file a second time.
    TIFF* raw = tiff.release();
    TIFFClose(raw);
    return true;
}

// The result is empty when the file does not open, and also when a single row cannot be read, even
// if earlier pages were good. The compression reported is that of the last page read.
std::vector<Bitmap> ReadTiffPages(const std::string& path, std::uint16_t* compression)
{
    std::vector<Bitmap> pages;
    Tiff tiff = openTiff(path, "r");
    if (!tiff) return pages;
    do {
        Bitmap page;
        std::uint32_t w = 0, h = 0;
        std::uint16_t c = 0;
        float dpi = 0;
        TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &w);
        TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &h);
        TIFFGetField(tiff.get(), TIFFTAG_COMPRESSION, &c);
        TIFFGetField(tiff.get(), TIFFTAG_XRESOLUTION, &dpi);
        if (compression) *compression = c;
        // The width must be set before the next line, because stride() depends on it. Adding 0.5
        // rounds the resolution to the nearest whole number.
        page.width = int(w), page.height = int(h), page.dpi = int(dpi + 0.5f);
        page.bits.resize(std::size_t(page.stride()) * h);
        for (std::uint32_t y = 0; y < h; ++y)
            if (TIFFReadScanline(tiff.get(), page.bits.data() + std::size_t(y) * page.stride(), y, 0) < 0) return {};
        pages.push_back(std::move(page));
    } while (TIFFReadDirectory(tiff.get()));
    return pages;
}

// An entry is two lines, the second with the number padded to four digits, such as "0005: ". If
// the log cannot be opened, the entry is dropped silently.
void AddErrorLine(const std::string& log, int number, const std::string& description)
{
    std::FILE* f = std::fopen(log.c_str(), "ab");
    if (!f) return;
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    std::fprintf(f, "TIFFSPOOLER - *** Fehler *** vom %.2d.%.2d.%.4d %.2d:%.2d:%.2d\r\n%04d: %s\r\n", t.tm_mday,
                 t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec, number, description.c_str());
    std::fclose(f);
}

SpoolWatcher::SpoolWatcher(spoolsplit::SpoolPaths paths, PageRasteriser& rasteriser, int resolution, Splitter split)
    : paths_(std::move(paths)), rasteriser_(rasteriser), resolution_(resolution), split_(std::move(split))
{
}

// The result tells whether a job was found, even if converting it failed. The timer flag is off
// during the work and on again afterwards in either case.
bool SpoolWatcher::tick()
{
    timer_ = false;
    const spoolsplit::SplitResult job = split_(paths_);
    if (job.ok && job.job) convert(job);
    timer_ = true;
    return job.job;
}

bool TargetAllowed(const std::string& target)
{
    const fs::path path(target);
    std::string extension = path.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return path.is_absolute() && path.has_parent_path() && (extension == ".tif" || extension == ".tiff");
}

// The target name appears only when every page has been handled. On an error the temporary file
// and the pages not yet done stay where they are.
bool SpoolWatcher::convert(const spoolsplit::SplitResult& job)
{
    const std::string& target = job.target;
    const std::string temp = target + ".000";
    std::error_code ec;
    if (!TargetAllowed(target)) {
        AddErrorLine(paths_.log, kBadTarget, "Die Zieldatei " + target + " ist keine TIFF-Datei mit vollem Pfad");
        return false;
    }
    // A leftover temporary file must go too: if page 1 is missing, page 2 is appended and would
    // otherwise land behind the pages of an older job.
    for (const std::string& old : {target, temp}) {
        if (fs::exists(old, ec) && !fs::remove(old, ec)) {
            AddErrorLine(paths_.log, kDeleteFailed, "Die Datei " + old + " konnte nicht gelöscht werden");
            return false;
        }
    }
    for (int n = 1; n <= job.pages; ++n) {
        const std::string page = spoolsplit::PageFileName(paths_.folder, job.number, n);
        if (!fs::exists(page, ec)) continue;
        std::optional<Bitmap> bitmap = rasteriser_.rasterise(page, resolution_);
        if (!bitmap) {
            AddErrorLine(paths_.log, kRenderFailed, "Die Seite " + page + " konnte nicht gelesen werden");
            return false;
        }
        std::string why;
        if (!WriteTiffPage(temp, *bitmap, n > 1, &why)) {
            AddErrorLine(paths_.log, kTiffFailed, why);
            return false;
        }
        // The page file goes only after its page is in the TIFF file, so a failed write loses
        // nothing.
        if (!fs::remove(page, ec)) {
            AddErrorLine(paths_.log, kDeleteFailed, "Die Datei " + page + " konnte nicht gelöscht werden");
            return false;
        }
    }
    // If no page file existed at all, there is no temporary file, and the job ends here with a
    // logged error.
    fs::rename(temp, target, ec);
    if (ec) {
        AddErrorLine(paths_.log, kRenameFailed,
                     "Die Datei " + temp + " konnte nicht in " + target + " umbenannt werden: " + ec.message());
        return false;
    }
    return true;
}

std::string PidFileFor(const spoolsplit::SpoolPaths& paths)
{
    return (fs::path(paths.log).parent_path() / "tiffspooler.pid").string();
}

// The lock lasts as long as the descriptor stays open, so the system also releases it when the
// process dies.
InstanceLock::InstanceLock(const std::string& pidFile)
{
    std::error_code ec;
    fs::create_directories(fs::path(pidFile).parent_path(), ec);
    // The file is not truncated on opening: a second start would otherwise wipe the running
    // watcher's id before noticing the lock.
    fd_ = ::open(pidFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, pid.data(), pid.size(), 0) != ssize_t(pid.size())) {
        // The lock alone keeps a second watcher out; the id only helps stopping it.
    }
}

InstanceLock::~InstanceLock()
{
    // Closing releases the lock; the file itself stays and is used again by the next start.
    if (fd_ >= 0) ::close(fd_);
}

// Tests for the lock with a shared, non-blocking request, so an id left behind by an ended watcher
// is not reported.
int RunningSpooler(const std::string& pidFile)
{
    const int fd = ::open(pidFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    int pid = 0;
    // The file is locked exactly while a watcher runs.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        char text[32] = {};
        // One byte less than the buffer is read, so the text keeps a closing zero for atoi.
        if (::pread(fd, text, sizeof text - 1, 0) > 0) pid = std::atoi(text);
    } else {
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return pid;
}

}  // namespace qvx::tiffspooler
