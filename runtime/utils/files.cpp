#include "utils/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "utils/msgbox.h"
#include "utils/strings.h"

namespace fs = std::filesystem;

namespace qvx {
namespace {

std::atomic<FileDialogPresenter*> presenter{nullptr};

// "*.ktr", ".ktr", "ktr" -> ".ktr"; "" -> "".
std::string extensionOf(const char* ext)
{
    std::string e = ext ? ext : "";
    if (!e.empty() && e[0] == '*') e.erase(0, 1);
    if (!e.empty() && e[0] != '.') e.insert(0, ".");
    return e == "." ? std::string() : e;
}

bool readFull(int fd, std::vector<char>& buf, ssize_t& got)
{
    for (;;) {
        got = ::read(fd, buf.data(), buf.size());
        if (got >= 0) return true;
        if (errno != EINTR) return false;
    }
}

bool writeFull(int fd, const char* data, std::size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Logs a copy failure with its cause and gives the result code.
long copyFailed(const char* what, int code, int err)
{
    LogMsg(-1, "%s", what);
    errno = err;
    LogLastError();
    return code;
}

}  // namespace

std::string normalizePath(std::string_view path)
{
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

std::vector<FileFilter> parseFileFilter(std::string_view filter)
{
    std::vector<FileFilter> out;
    if (filter.find('|') != std::string_view::npos) {
        std::vector<std::string> parts;
        std::size_t pos = 0;
        while (pos < filter.size()) {
            std::size_t bar = filter.find('|', pos);
            if (bar == std::string_view::npos) bar = filter.size();
            parts.emplace_back(trim(filter.substr(pos, bar - pos)));
            pos = bar + 1;
        }
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
            if (!parts[i].empty() || !parts[i + 1].empty())
                out.push_back({parts[i], parts[i + 1].empty() ? "*" : parts[i + 1]});
        return out;
    }
    std::string d(trim(filter));
    if (d.empty()) return out;
    std::size_t open = d.rfind('('), close = d.rfind(')');
    std::string pattern = "*";
    if (open != std::string::npos && close != std::string::npos && close > open + 1)
        pattern = trim(std::string_view(d).substr(open + 1, close - open - 1));
    out.push_back({d, pattern});
    return out;
}

void SetFileDialogPresenter(FileDialogPresenter* p) { presenter.store(p); }

void ScriptedFiles::pick(std::string path)
{
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(path));
}

void ScriptedFiles::cancel()
{
    std::lock_guard lock(mutex_);
    answers_.push_back(std::nullopt);
}

void ScriptedFiles::reset()
{
    std::lock_guard lock(mutex_);
    answers_.clear();
    requests_.clear();
}

std::vector<FileDialogRequest> ScriptedFiles::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

std::optional<std::string> ScriptedFiles::choose(const FileDialogRequest& request)
{
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    if (answers_.empty()) return std::nullopt;
    auto a = answers_.front();
    answers_.pop_front();
    return a;
}

ScriptedFiles& HeadlessFiles()
{
    static ScriptedFiles f;
    return f;
}

}  // namespace qvx

BOOL FileExist(const char* path)
{
    if (!path || !*path) return FALSE;
    struct stat st{};
    return ::stat(qvx::normalizePath(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

BOOL DosDelete(const char* path)
{
    if (!path || !*path) return FALSE;
    return ::unlink(qvx::normalizePath(path).c_str()) == 0 ? TRUE : FALSE;
}

BOOL SetExtension(std::string& path, const char* ext, int replace)
{
    std::size_t nameStart = path.find_last_of("/\\");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    if (nameStart >= path.size()) return FALSE;
    // A dot that begins the name (".profile") starts no extension.
    std::size_t dot = path.rfind('.');
    bool hasExt = dot != std::string::npos && dot > nameStart;
    if (hasExt && !replace) return TRUE;
    if (hasExt) path.erase(dot);
    path += qvx::extensionOf(ext);
    return TRUE;
}

BOOL SetExtension(char* path, std::size_t size, const char* ext, int replace)
{
    if (!path || size == 0) return FALSE;
    std::string p(path, strnlen(path, size));
    if (!SetExtension(p, ext, replace) || p.size() >= size) return FALSE;
    std::memcpy(path, p.c_str(), p.size() + 1);
    return TRUE;
}

long CopyFileEx(const char* from, const char* to)
{
    if (!from || !to) return -1;
    std::string src = qvx::normalizePath(from);
    fs::path target = qvx::normalizePath(to);
    int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return qvx::copyFailed("CopyFileEx: cannot open SrcFile", -1, errno);
    std::error_code ec;
    // Replace the file a link points to, not the link.
    if (fs::is_symlink(target, ec)) {
        fs::path real = fs::canonical(target, ec);
        if (!ec) target = real;
    }
    // The new file gets the old one's permissions, or the usual ones of a
    // new file (0666 less the umask, applied by open).
    struct stat st{};
    bool existed = ::stat(target.c_str(), &st) == 0;
    std::string tmp;
    int out = -1;
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
        tmp = target.string() + ".copy." + std::to_string(::getpid()) + "." + std::to_string(serial++);
        out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out < 0 && errno != EEXIST) break;
    }
    if (out < 0) {
        int err = errno;
        ::close(in);
        return qvx::copyFailed("CopyFileEx: cannot open DstFile", -2, err);
    }
    if (existed) ::fchmod(out, st.st_mode & 07777);
    std::vector<char> buf(65536);
    long total = 0;
    int err = 0;
    for (;;) {
        ssize_t got = 0;
        if (!qvx::readFull(in, buf, got)) {
            err = errno;
            break;
        }
        if (got == 0) break;
        if (!qvx::writeFull(out, buf.data(), static_cast<std::size_t>(got))) {
            err = errno;
            break;
        }
        total += got;
    }
    ::close(in);
    if (!err && ::fsync(out) != 0) err = errno;
    if (::close(out) != 0 && !err) err = errno;
    if (!err && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return qvx::copyFailed("CopyFileEx: cannot copy", -3, err);
    }
    return total;
}

BOOL DlgOpenFile(HWND owner, const char* title, const char* filter, std::string& name, int flags)
{
    qvx::FileDialogRequest r;
    r.owner = owner;
    r.title = title ? title : "";
    r.filters = qvx::parseFileFilter(filter ? filter : "");
    r.name = qvx::normalizePath(name);
    r.flags = flags;
    qvx::FileDialogPresenter* p = qvx::presenter.load();
    auto chosen = p ? p->choose(r) : qvx::HeadlessFiles().choose(r);
    if (!chosen || chosen->empty()) return FALSE;
    name = *chosen;
    return TRUE;
}

BOOL DlgOpenFile(HWND owner, const char* title, const char* filter, char* name, std::size_t size, int flags)
{
    if (!name || size == 0) return FALSE;
    std::string n(name, strnlen(name, size));
    if (!DlgOpenFile(owner, title, filter, n, flags)) return FALSE;
    // A path that does not fit is refused rather than cut.
    if (n.size() >= size) {
        LogMsg(-1, "DlgOpenFile: Pfad zu lang (%zu Zeichen): %s", n.size(), n.c_str());
        return FALSE;
    }
    std::memcpy(name, n.c_str(), n.size() + 1);
    return TRUE;
}
