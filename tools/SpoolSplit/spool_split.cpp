/*
 * Cuts a print job file into single-page files, finds the TIFF path the job asks for, and also
 * builds such job files. ProcessPath picks a job by name and gives it to a Splitter, which checks
 * the header, takes a free job number, copies the pages and then scans the page files it has just
 * written. A job rejected at the header leaves no page file. The copying steps share one stream,
 * and each starts where the one before stopped. A failed split keeps the job file in place.
 */
#include "SpoolSplit/spool_split.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "forms/page_file.h"
#include "utils/codepage.h"
#include "utils/files.h"
#include "utils/registry.h"

namespace qvx::spoolsplit {
namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

SpoolPaths SpoolPathsIn(const std::string& base)
{
    return {base + "/temp/spoolsplit", base + "/spoolsplit.ini", base + "/spoolsplit.log"};
}

SpoolPaths DefaultSpoolPaths()
{
    std::string base;
    RegistryGetString(nullptr, "Formular\\TiffMail", "Folder", base, 1);
    if (base.empty()) {
        const std::string data = UserFolder("XDG_DATA_HOME", ".local/share");
        if (!data.empty()) base = data + "/kontora";
    }
    return SpoolPathsIn(base);
}

// The fixed width puts the job number in the first five characters, which allocateJobNumber
// compares. Job 42, page 3 gives 0004200003.qdp.
std::string PageFileName(const std::string& folder, int job, int page)
{
    char name[32];
    std::snprintf(name, sizeof name, "/%05d%05d.qdp", job, page);
    return folder + name;
}

namespace {

// Ends behind the last string field (64 plus 4 bytes), so it is also the lowest offset a string
// may have.
constexpr std::size_t kFixedPart = 68;
constexpr std::size_t kCopyChunk = 8192;
constexpr std::uint32_t kMetafileRecord = 1;
constexpr char kRecordsType[] = "NT EMF 1.003";
constexpr char kPlainType[] = "EMF";
// The string fields of the fixed part in packing order; the data type is the fourth.
constexpr std::size_t kStringFields[] = {8, 12, 16, 20, 24, 60, 64};

// The top byte is widened before its shift, because 0x80 or more moved 24 bits left does not fit
// an int.
std::uint32_t le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

// Overwrites in place or grows the buffer with zeros, so passing the current size as the position
// appends four bytes.
void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 4) b.resize(at + 4);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Serves a single job: run does not reset the counters. The paths are held by reference and must
// outlive the object.
class Splitter {
public:
    Splitter(const SpoolPaths& paths, const std::string& jobFile) : paths_(paths), jobFile_(jobFile) {}
    SplitResult run();

private:
    void log(int code, const char* text = nullptr) { CreateLogEntry(paths_, kError, code, text); }
    std::optional<std::string> dataType(const Bytes& header, std::uint32_t layout);
    int allocateJobNumber();
    // Reads exactly n bytes; 0 at the very end of the data, -1 when cut.
    int readExactly(void* out, std::size_t n);
    bool splitRecords();
    bool splitPlain();
    // Copies the page that starts at the current position into page n.
    bool copyPage(int n);
    bool skipUntilPage(bool& atEnd);
    std::optional<std::string> scanForMarker();

    const SpoolPaths& paths_;
    std::string jobFile_;
    File in_;
    int number_ = 0, pages_ = 0;
    Bytes buffer_;
};

// Leaves pos behind the terminator, ready for the next string. Without a terminator it returns
// what was read up to the end.
std::string utf16Packed(const Bytes& b, std::size_t& pos)
{
    std::string out;
    while (pos + 1 < b.size()) {
        const char32_t unit = b[pos] | (b[pos + 1] << 8);
        pos += 2;
        if (unit == 0) return out;
        appendUtf8(out, unit);  // surrogate halves of a name are not expected here
    }
    return out;
}

std::optional<std::string> Splitter::dataType(const Bytes& header, std::uint32_t layout)
{
    if (layout == static_cast<std::uint32_t>(StringLayout::Packed)) {
        std::size_t pos = kFixedPart;
        // A zero field means that string is absent and takes no bytes; each one present before the
        // data type must be read to get past it. With fields 8 and 20 set, the text at 68 belongs
        // to field 8 and the data type follows its terminator.
        for (std::size_t field : kStringFields) {
            if (le32(header.data() + field) == 0) continue;
            std::string s = utf16Packed(header, pos);
            if (field == 20) return s;
        }
        return std::nullopt;
    }
    if (layout == static_cast<std::uint32_t>(StringLayout::Offsets)) {
        const std::uint32_t at = le32(header.data() + 20);
        // Rejects offsets into the fixed part or past the header. The strnlen bound below stops at
        // the header's end if the terminator is missing.
        if (at < kFixedPart || at >= header.size()) return std::nullopt;
        const auto* start = reinterpret_cast<const char*>(header.data() + at);
        return cp1252ToUtf8(std::string_view(start, strnlen(start, header.size() - at)));
    }
    return std::nullopt;  // another layout leaves the strings unresolved
}

// A number is free when no name in the folder starts with its five digits, so page files left by a
// failed split keep theirs reserved. 0 means failure and is skipped in the search.
int Splitter::allocateJobNumber()
{
    std::vector<std::string> taken;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(paths_.folder, ec)) taken.push_back(entry.path().filename().string());
    const auto used = [&](int n) {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%05d", n);
        return std::any_of(taken.begin(), taken.end(), [&](const std::string& f) { return f.compare(0, 5, prefix) == 0; });
    };
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    // The starting point moves on every 50 ms and wraps: 7654321 ms gives 153086, so the search
    // starts at 53086.
    int n = static_cast<int>((ms / 50) % 100000);
    for (int tries = 0; tries < 100000; ++tries) {
        if (n == 0) n = 1;
        if (!used(n)) {
            CreateLogEntry(paths_, kEvent, 2003, nullptr, &n);
            return n;
        }
        n = (n + 1) % 100000;
    }
    log(910);
    return 0;
}

// copyPage treats both 0 and -1 as a cut file, while skipUntilPage takes 0 as the regular end.
int Splitter::readExactly(void* out, std::size_t n)
{
    const std::size_t got = std::fread(out, 1, n, in_.get());
    return got == n ? 1 : got == 0 ? 0 : -1;
}

// Expects the stream at the page's own 8-byte head and leaves it behind the last byte that head's
// size covers. The output is opened first, so a page that fails midway leaves its file in the
// folder.
bool Splitter::copyPage(int n)
{
    const std::string name = PageFileName(paths_.folder, number_, n);
    File out(std::fopen(name.c_str(), "wb"));
    if (!out) {
        log(304, name.c_str());
        return false;
    }
    std::uint8_t head[8];
    if (readExactly(head, 8) != 1) {
        log(301, jobFile_.c_str());
        return false;
    }
    if (std::fwrite(head, 1, 8, out.get()) != 8) {
        log(302, name.c_str());
        return false;
    }
    for (std::uint32_t left = le32(head + 4); left > 0;) {
        const std::size_t piece = std::min<std::size_t>(left, kCopyChunk);
        if (readExactly(buffer_.data(), piece) != 1) {
            log(301, jobFile_.c_str());
            return false;
        }
        if (std::fwrite(buffer_.data(), 1, piece, out.get()) != piece) {
            log(302, name.c_str());
            return false;
        }
        left -= static_cast<std::uint32_t>(piece);
    }
    // Closed by hand because buffered bytes may be written only now, and the deleter of File drops
    // the result of fclose.
    if (std::fclose(out.release()) != 0) {
        log(302, name.c_str());
        return false;
    }
    pages_ = n;
    return true;
}

// On success either atEnd is set or the stream stands behind a page record's head, where copyPage
// expects it. The length of a page record is not used, as copyPage goes by the page's own size.
bool Splitter::skipUntilPage(bool& atEnd)
{
    atEnd = false;
    for (;;) {
        const long start = std::ftell(in_.get());
        std::uint8_t head[8];
        const int r = readExactly(head, 8);
        if (r == 0) return atEnd = true;
        if (r < 0) {
            log(301, jobFile_.c_str());
            return false;
        }
        const std::uint32_t type = le32(head), length = le32(head + 4);
        if (type == kMetafileRecord) return true;
        // At offset 100, a type 16 record of length 16 leads to 116, and a type 3 record of length
        // 24 leads to 132. A length that does not move forward is refused, or the loop would read
        // the same record for ever.
        const long next = start + static_cast<long>(length) + (type == 2 || type == 3 ? 8 : 0);
        if (next <= start || std::fseek(in_.get(), next, SEEK_SET) != 0) {
            log(305, jobFile_.c_str());
            return false;
        }
    }
}

bool Splitter::splitRecords()
{
    bool atEnd = false;
    if (!skipUntilPage(atEnd)) return false;
    if (atEnd) {  // no page at all
        log(301, jobFile_.c_str());
        return false;
    }
    for (int page = 1;; ++page) {
        if (!copyPage(page) || !skipUntilPage(atEnd)) return false;
        if (atEnd) return true;
    }
}

bool Splitter::splitPlain()
{
    for (int page = 1;; ++page) {
        // Looks one byte ahead, because copyPage would create an output file before noticing the
        // end of the data.
        int c = std::fgetc(in_.get());
        if (c == EOF) return true;
        std::ungetc(c, in_.get());
        if (!copyPage(page)) return false;
    }
}

// Goes from page 1 until a marker with a path turns up or the next page file does not exist. An
// empty string means no marker, nullopt a page file that could not be read; run answers both with
// ok 0.
std::optional<std::string> Splitter::scanForMarker()
{
    for (int page = 1;; ++page) {
        const std::string name = PageFileName(paths_.folder, number_, page);
        if (!fs::exists(name)) return std::string();
        std::optional<forms::PageFile> file = forms::ReadPageFile(name);
        if (!file) {
            // A second open tells the two messages apart: 306 if the file opens but could not be
            // parsed, 300 if it does not open.
            File probe(std::fopen(name.c_str(), "rb"));
            log(probe ? 306 : 300, name.c_str());
            return std::nullopt;
        }
        std::string target;
        // A later marker on the page replaces an earlier one; if its path is empty, the scan goes
        // on to the next page.
        for (const forms::RecordedPage& p : file->pages)
            for (const forms::RecordedItem* text : p.texts())
                if (text->text.compare(0, std::strlen(kMarker), kMarker) == 0) target = text->text.substr(std::strlen(kMarker));
        if (!target.empty()) return target;
    }
}

SplitResult Splitter::run()
{
    SplitResult result;
    in_.reset(std::fopen(jobFile_.c_str(), "rb"));
    if (!in_) return result;
    Bytes header(kFixedPart);
    if (readExactly(header.data(), kFixedPart) != 1) {
        log(301, jobFile_.c_str());
        return result;
    }
    const std::uint32_t headerSize = le32(header.data());
    std::error_code ec;
    const auto fileSize = fs::file_size(jobFile_, ec);
    if (headerSize < kFixedPart) {
        log(400);
        return result;
    }
    // Must come before the resize, so that a damaged size field cannot request up to 4 GiB.
    if (ec || headerSize > fileSize) {
        log(301, jobFile_.c_str());
        return result;
    }
    header.resize(headerSize);
    if (headerSize > kFixedPart && readExactly(header.data() + kFixedPart, headerSize - kFixedPart) != 1) {
        log(301, jobFile_.c_str());
        return result;
    }
    const std::optional<std::string> type = dataType(header, le32(header.data() + 4));
    const bool records = type && *type == kRecordsType, plain = type && *type == kPlainType;
    if (!records && !plain) {
        log(308, jobFile_.c_str());
        return result;
    }
    // copyPage names its files by this number and reads through this buffer, so both are set
    // before the split.
    number_ = allocateJobNumber();
    buffer_.resize(kCopyChunk);
    const bool split = records ? splitRecords() : splitPlain();
    in_.reset();
    if (!split) return result;  // the job file stays for the next call

    std::optional<std::string> target = scanForMarker();
    // The job file goes whatever the scan found (the option "KeepTempFiles"
    // never kept it).
    fs::remove(jobFile_, ec);
    result.job = true;
    result.number = number_;
    result.pages = pages_;
    if (!target || target->empty()) return result;
    CreateLogEntry(paths_, kEvent, 2001, nullptr, &pages_);
    result.ok = 1;
    result.target = *target;
    return result;
}

}  // namespace

SplitResult ProcessPath(const SpoolPaths& paths)
{
    std::vector<std::string> jobs;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(paths.folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".amf") == 0 && entry.is_regular_file(ec))
            jobs.push_back(entry.path().string());
    }
    SplitResult none;
    none.ok = 1;
    if (jobs.empty()) return none;
    // Directory order is unspecified; sorting makes the choice repeatable, by path and not by age.
    std::sort(jobs.begin(), jobs.end());
    return Splitter(paths, jobs.front()).run();
}

bool WriteSpoolJob(const std::string& path, const std::vector<Bytes>& pages, std::string_view dataType,
                   StringLayout layout, const std::vector<int>& settingsBefore)
{
    Bytes job(kFixedPart, 0);
    put32(job, 4, static_cast<std::uint32_t>(layout));
    put32(job, 40, 0);
    if (layout == StringLayout::Packed) {
        // The 1 just marks the string as present, since the reader finds packed strings by order.
        // "EMF" takes 8 bytes with its terminator, so the header ends at 76.
        put32(job, 20, 1);
        for (char c : dataType) job.push_back(static_cast<std::uint8_t>(c)), job.push_back(0);
        job.push_back(0), job.push_back(0);
    } else {
        put32(job, 20, static_cast<std::uint32_t>(job.size()));
        job.insert(job.end(), dataType.begin(), dataType.end());
        job.push_back(0);
    }
    put32(job, 0, static_cast<std::uint32_t>(job.size()));
    const bool records = dataType == kRecordsType;
    if (records) {  // the spool header record leads, and is skipped
        put32(job, job.size(), 0x10);  // its length counts its head
        put32(job, job.size(), 16);
        job.resize(job.size() + 8, 0);
    }
    for (std::size_t n = 0; n < pages.size(); ++n) {
        if (records && std::find(settingsBefore.begin(), settingsBefore.end(), int(n)) != settingsBefore.end()) {
            put32(job, job.size(), 3);  // device settings: its length leaves out its head
            put32(job, job.size(), 24);
            job.resize(job.size() + 24, 0xDE);
        }
        Bytes page(8, 0);
        put32(page, 0, 1);
        put32(page, 4, static_cast<std::uint32_t>(pages[n].size()));
        page.insert(page.end(), pages[n].begin(), pages[n].end());
        if (records) {
            put32(job, job.size(), kMetafileRecord);
            // Counts the page's 8-byte head but not the record's own: 100 page bytes give 108.
            put32(job, job.size(), static_cast<std::uint32_t>(page.size()));
        }
        job.insert(job.end(), page.begin(), page.end());
    }
    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(job.data()), job.size()), 0600);
}

}  // namespace qvx::spoolsplit

// Exceptions must not cross the C boundary, so they become 0. With no job waiting it returns 1 and
// leaves the outputs untouched.
extern "C" int ProcessPath(char* target, int* job, int* pages)
{
    try {
        const auto paths = qvx::spoolsplit::DefaultSpoolPaths();
        qvx::spoolsplit::SplitResult r = qvx::spoolsplit::ProcessPath(paths);
        if (!r.ok || !r.job) return r.ok;
        // The longest path that fits has 255 bytes, as the terminator takes the 256th.
        if (!target || !job || !pages || r.target.size() >= 256) return 0;
        std::memcpy(target, r.target.c_str(), r.target.size() + 1);
        *job = r.number;
        *pages = r.pages;
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}
