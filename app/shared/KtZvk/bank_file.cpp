// The data-carrier file: a private file beside the target, renamed when whole.
#include "KtZvk/bank_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace ktzvk {

// After a successful Abschliessen file_ is null, so this finds nothing to remove and the finished
// target stays.
Datentraeger::~Datentraeger() { Verwerfen(); }

bool Datentraeger::Oeffnen(const std::string& target)
{
    // A second Oeffnen without Abschliessen drops the earlier private file instead of leaking it.
    Verwerfen();
    namespace fs = std::filesystem;
    const fs::path path(target);
    if (path.filename().empty()) return false;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    // mkstemp overwrites the six X in place, so it needs a writable, zero-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());  // mode 0600
    if (fd < 0) return false;
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        ::unlink(name.data());
        return false;
    }
    static constexpr std::size_t kPuffer = 1 << 16;
    std::setvbuf(file_, nullptr, _IOFBF, kPuffer);
    target_ = target;
    temp_ = name.data();
    written_ = 0;
    failed_ = false;
    return true;
}

bool Datentraeger::Schreiben(const char* data, std::size_t size)
{
    // One short write marks the whole file as failed: later writes are refused and Abschliessen
    // discards the file.
    if (!file_ || failed_) return false;
    if (std::fwrite(data, 1, size, file_) != size) {
        failed_ = true;
        return false;
    }
    written_ += static_cast<long>(size);
    return true;
}

bool Datentraeger::Abschliessen()
{
    if (!file_) return false;
    bool ok = !failed_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    // fclose stands left of && so that it runs even after a failed flush; otherwise the stream
    // would leak.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    // The private file is 0600; the finished file gets the usual mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The mode is set before the rename, so the target never appears with 0600. Both names lie in
    // one folder, which lets rename replace an existing target in one step.
    ok = ok && ::chmod(temp_.c_str(), 0666 & ~mask) == 0 && std::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!ok) ::unlink(temp_.c_str());
    temp_.clear();
    return ok;
}

bool Datentraeger::Verwerfen()
{
    if (!file_) return false;
    std::fclose(file_);
    file_ = nullptr;
    ::unlink(temp_.c_str());
    temp_.clear();
    return true;
}

}  // namespace ktzvk
