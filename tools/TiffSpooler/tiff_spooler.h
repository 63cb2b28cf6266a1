#pragma once
// The spool watcher: polls the mail spool folder, lets the splitter cut the
// next job into page files and find its target name, renders every page at
// one bit per pixel and writes the pages into one multi-page TIFF file
// (CCITT group 4) under that name. The pages are written to "<target>.000"
// first, which is renamed over the target when every page is in it.
//
// Settings (user settings, key "Shared Tools\QVXForm.dll\DocInfo"):
// "Datatype" is kept at "emf" and "TIFFResolution" (dots per inch, 0 or
// missing: 300) is the resolution of the TIFF pages.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SpoolSplit/spool_split.h"

namespace qvx::tiffspooler {

inline constexpr char kDocInfoKey[] = "Shared Tools\\QVXForm.dll\\DocInfo";
inline constexpr int kDefaultResolution = 300;
inline constexpr int kPollMilliseconds = 100;

// Brings the settings into shape as the program's start does and returns
// the resolution to use.
int LoadSpoolerSettings();

// A page at one bit per pixel: rows of (width + 7) / 8 bytes, the leftmost
// pixel in the highest bit, 1 for black.
struct Bitmap {
    int width = 0, height = 0, dpi = 0;
    std::vector<std::uint8_t> bits;
    int stride() const { return (width + 7) / 8; }
    bool black(int x, int y) const { return bits[std::size_t(y) * stride() + x / 8] & (0x80 >> (x % 8)); }
};

// Renders one page file (forms/page_file.h, one page) at a resolution;
// nothing when the file is no page.
class PageRasteriser {
public:
    virtual ~PageRasteriser() = default;
    virtual std::optional<Bitmap> rasterise(const std::string& pageFile, int dpi) = 0;
};

// Writes the page as a new TIFF file (append false) or as a further page of
// the file (append true; a missing file is created). The reason in German
// when it fails.
bool WriteTiffPage(const std::string& path, const Bitmap& page, bool append, std::string* error = nullptr);

// The pages of a TIFF file, for checks.
std::vector<Bitmap> ReadTiffPages(const std::string& path, std::uint16_t* compression = nullptr);

// Appends an error to the spool log: "TIFFSPOOLER - *** Fehler *** vom
// dd.mm.yyyy hh:mm:ss" and "nnnn: description"; failures are ignored.
void AddErrorLine(const std::string& log, int number, const std::string& description);

// Error numbers of the watcher's log lines.
enum SpoolError { kRenderFailed = 1, kTiffFailed = 2, kDeleteFailed = 3, kRenameFailed = 4, kBadTarget = 5 };

// A target a job may name: a full path of a ".tif" or ".tiff" file, so that
// a job file dropped into the spool folder cannot replace any other file.
bool TargetAllowed(const std::string& target);

class SpoolWatcher {
public:
    using Splitter = std::function<spoolsplit::SplitResult(const spoolsplit::SpoolPaths&)>;

    SpoolWatcher(spoolsplit::SpoolPaths paths, PageRasteriser& rasteriser, int resolution,
                 Splitter split = [](const spoolsplit::SpoolPaths& p) { return spoolsplit::ProcessPath(p); });

    // One poll: the timer is off while it runs; at most one job is turned
    // into its TIFF file. An error ends the work on that job: it is logged,
    // the pages not yet converted and the ".000" file stay. True when a job
    // was split.
    bool tick();
    bool timerEnabled() const { return timer_; }

private:
    bool convert(const spoolsplit::SplitResult& job);

    spoolsplit::SpoolPaths paths_;
    PageRasteriser& rasteriser_;
    int resolution_;
    Splitter split_;
    bool timer_ = true;
};

// One spool watcher per user: a lock on "tiffspooler.pid" in the spool's
// base folder, which holds the process id while it runs.
class InstanceLock {
public:
    explicit InstanceLock(const std::string& pidFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
std::string PidFileFor(const spoolsplit::SpoolPaths& paths);
// The process id of the running spool watcher, or 0 when none runs.
int RunningSpooler(const std::string& pidFile);

}  // namespace qvx::tiffspooler
