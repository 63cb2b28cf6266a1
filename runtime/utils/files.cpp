#include "utils/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "utils/msgbox.h"
#include "utils/strings.h"

namespace fs = std::filesystem;

namespace qvx {
namespace {

std::atomic<FileDialogPresenter*> fileDialogPresenter{nullptr};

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

// Reads up to buf.size() bytes, going on after partial reads: the count
// (less only at the end of the file), or -1 when a read fails.
ssize_t readUpTo(int fd, std::vector<char>& buf)
{
    std::size_t have = 0;
    while (have < buf.size()) {
        const ssize_t got = ::read(fd, buf.data() + have, buf.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(have);
}

// Closes fd after work on it that ended with ok: false when either failed,
// errno telling the first failure.
bool closeAfter(int fd, bool ok)
{
    int err = errno;
    bool closed = ::close(fd) == 0;
    if (!ok) errno = err;
    return ok && closed;
}

// Opens the new file that WriteFileAtomically made for its writer and lets
// fill write to it.
bool fillFile(const std::string& temp, const std::function<bool(int fd)>& fill)
{
    int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    return closeAfter(fd, fill(fd));
}

// Creates the new file beside the target: the target's name with ".tmp-"
// and six random letters, made with O_EXCL so that writers running at the
// same time (threads or processes) never share one, as mkstemp does. The
// umask applies to mode.
int createBeside(const std::string& target, mode_t mode, std::string& temp)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + ".tmp-";
        for (int i = 0; i < 6; ++i) temp += kLetters[random() % (sizeof kLetters - 1)];
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Removes the new file after a failure; errno stays the failure's.
void discard(const std::string& temp)
{
    int err = errno;
    ::unlink(temp.c_str());
    errno = err;
}

// Gives the written file the permissions of the file it replaces and syncs
// it. It is opened anew by name: a writer may have replaced it with a file
// of its own (libgsf does).
bool syncWritten(const std::string& temp, const struct stat* replaced)
{
    int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Best effort, as for a copy made by hand: a file we own takes any mode.
    if (replaced) (void)::fchmod(fd, replaced->st_mode & 07777);
    return closeAfter(fd, ::fsync(fd) == 0);
}

// Syncs the folder so that a rename in it survives a crash. A folder that
// cannot be opened for reading (write and search rights only) is left alone.
bool syncFolder(const fs::path& file)
{
    fs::path folder = file.parent_path();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    return closeAfter(fd, ::fsync(fd) == 0);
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

std::string UserFolder(const char* xdgVariable, const char* underHome)
{
    if (const char* x = std::getenv(xdgVariable); x && *x) return x;
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else {
        passwd entry{};
        passwd* found = nullptr;
        std::vector<char> buffer(16384);
        if (getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
            *found->pw_dir)
            home = found->pw_dir;
    }
    return home.empty() ? std::string() : (std::filesystem::path(home) / underHome).string();
}

std::string normalizePath(std::string_view path)
{
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

namespace {

void resizeUnset(std::string& text, std::size_t n) { text.resize(n); }
void resizeUnset(FileBytes& bytes, std::size_t n) { bytes.Resize(n); }

// The whole content of the file at path in a Buffer (std::string or
// FileBytes), read straight into it at the file's size; a file that grows
// meanwhile, or has no size (a pipe), is read on to its end in pieces.
template <typename Buffer>
std::optional<Buffer> readWhole(const std::string& path)
{
    const int fd = ::open(normalizePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st{};
    Buffer text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        resizeUnset(text, static_cast<std::size_t>(st.st_size));
    std::size_t have = 0;
    std::vector<char> piece;
    for (;;) {
        ssize_t got = 0;
        if (have < text.size()) {
            got = ::read(fd, text.data() + have, text.size() - have);
            if (got < 0 && errno == EINTR) continue;
            if (got > 0) have += static_cast<std::size_t>(got);
        } else {
            piece.resize(4096);
            readFull(fd, piece, got);
            if (got > 0) {
                resizeUnset(text, have + static_cast<std::size_t>(got));
                std::memcpy(text.data() + have, piece.data(), static_cast<std::size_t>(got));
                have = text.size();
            }
        }
        if (got < 0) {
            closeAfter(fd, false);
            return std::nullopt;
        }
        if (got == 0) break;
    }
    ::close(fd);
    resizeUnset(text, have);
    return text;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) { return readWhole<std::string>(path); }

void FileBytes::Resize(std::size_t n)
{
    if (n > capacity_) {
        // Grown by half at least, so that a file read in pieces is copied
        // a few times only.
        const std::size_t capacity = std::max(n, capacity_ + capacity_ / 2);
        std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(capacity);
        if (size_) std::memcpy(grown.get(), data_.get(), size_);
        data_ = std::move(grown);
        capacity_ = capacity;
    }
    size_ = n;
}

std::optional<FileBytes> ReadWholeFileBytes(const std::string& path) { return readWhole<FileBytes>(path); }

bool SameFileContent(const std::string& a, const std::string& b)
{
    const int fa = ::open(normalizePath(a).c_str(), O_RDONLY | O_CLOEXEC);
    if (fa < 0) return false;
    const int fb = ::open(normalizePath(b).c_str(), O_RDONLY | O_CLOEXEC);
    if (fb < 0) {
        ::close(fa);
        return false;
    }
    struct stat sa {
    }, sb{};
    bool same = ::fstat(fa, &sa) == 0 && ::fstat(fb, &sb) == 0;
    if (same && S_ISREG(sa.st_mode) && S_ISREG(sb.st_mode) && sa.st_size != sb.st_size) same = false;
    constexpr std::size_t kPiece = 64 * 1024;
    std::vector<char> pa(same ? kPiece : 0), pb(same ? kPiece : 0);
    while (same) {
        const ssize_t na = readUpTo(fa, pa);
        const ssize_t nb = readUpTo(fb, pb);
        if (na < 0 || na != nb || std::memcmp(pa.data(), pb.data(), static_cast<std::size_t>(na)) != 0)
            same = false;
        else if (na == 0)
            break;
    }
    ::close(fa);
    ::close(fb);
    return same;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;  // no progress: give up rather than spin
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::function<bool(const std::string& tempPath)>& write,
                         mode_t newFileMode)
{
    fs::path target = normalizePath(path);
    std::error_code ec;
    // Replace the file a link points to, not the link.
    if (fs::is_symlink(target, ec)) {
        fs::path real = fs::canonical(target, ec);
        if (!ec) target = real;
    }
    struct stat replaced{};
    const bool replacing = ::stat(target.c_str(), &replaced) == 0;
    std::string temp;
    int fd = createBeside(target.string(), newFileMode, temp);
    if (fd < 0) return false;
    ::close(fd);
    bool written = false;
    try {
        written = write(temp);
    } catch (...) {
        discard(temp);
        throw;
    }
    if (!written || !syncWritten(temp, replacing ? &replaced : nullptr) ||
        ::rename(temp.c_str(), target.c_str()) != 0) {
        discard(temp);
        return false;
    }
    return syncFolder(target);
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode)
{
    return WriteFileAtomically(
        path, [&](const std::string& temp) { return fillFile(temp, [&](int fd) { return writeAll(fd, bytes); }); },
        newFileMode);
}

std::string CreateFileBeside(const std::string& target, mode_t mode)
{
    std::string temp;
    int fd = createBeside(normalizePath(target), mode, temp);
    if (fd < 0) return {};
    ::close(fd);
    return temp;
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

void SetFileDialogPresenter(FileDialogPresenter* p) { fileDialogPresenter.store(p); }

void ScriptedFiles::pick(std::string path)
{
    std::lock_guard lock(mutex_);
    answers_.push_back(std::vector<std::string>{std::move(path)});
}

void ScriptedFiles::pickMany(std::vector<std::string> paths)
{
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(paths));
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

std::optional<std::vector<std::string>> ScriptedFiles::chooseMany(const FileDialogRequest& request)
{
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    if (answers_.empty()) return std::nullopt;
    auto a = answers_.front();
    answers_.pop_front();
    return a;
}

std::optional<std::string> ScriptedFiles::choose(const FileDialogRequest& request)
{
    auto chosen = chooseMany(request);
    if (!chosen || chosen->empty()) return std::nullopt;
    return chosen->front();
}

std::optional<std::vector<std::string>> ChooseFiles(const FileDialogRequest& request)
{
    FileDialogPresenter* p = fileDialogPresenter.load();
    if (!p) p = &HeadlessFiles();
    if (request.flags & DOF_MULTI) return p->chooseMany(request);
    auto one = p->choose(request);
    if (!one) return std::nullopt;
    return std::vector<std::string>{*one};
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

BOOL FolderExist(const char* path)
{
    if (!path || !*path) return FALSE;
    struct stat st{};
    return ::stat(qvx::normalizePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? TRUE : FALSE;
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
    int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return qvx::copyFailed("CopyFileEx: cannot open SrcFile", -1, errno);
    long total = 0;
    bool created = false;  // the new file was made: what fails later is the copying
    bool ok = qvx::WriteFileAtomically(to, [&](const std::string& temp) {
        created = true;
        return qvx::fillFile(temp, [&](int out) {
            std::vector<char> buf(65536);
            for (;;) {
                ssize_t got = 0;
                if (!qvx::readFull(in, buf, got)) return false;
                if (got == 0) return true;
                if (!qvx::writeAll(out, std::string_view(buf.data(), static_cast<std::size_t>(got)))) return false;
                total += got;
            }
        });
    });
    int err = errno;
    ::close(in);
    if (!ok) {
        if (!created) return qvx::copyFailed("CopyFileEx: cannot open DstFile", -2, err);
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
    qvx::FileDialogPresenter* p = qvx::fileDialogPresenter.load();
    auto chosen = p ? p->choose(r) : qvx::HeadlessFiles().choose(r);
    if (!chosen || chosen->empty()) return FALSE;
    name = *chosen;
    return TRUE;
}

BOOL DlgOpenDir(HWND owner, const char* title, std::string& folder)
{
    return DlgOpenFile(owner, title, "", folder, DOF_FOLDER);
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
