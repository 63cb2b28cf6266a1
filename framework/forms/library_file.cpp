/*
 * Opens, creates and saves compound files under an flock on a separate lock file. open and create
 * take the lock first and keep its descriptor in the object until close, so save runs under the
 * lock taken at the start. readShared needs no lasting object: it holds a shared lock during the
 * call and answers from a small process-wide table while the file's bytes are unchanged.
 */
#include "forms/library_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "utils/files.h"

namespace qvx::forms {
namespace {

// The bytes and tree of the last shared read of each library path, for a
// few paths (the global library and a company's): a process that opens more
// starts over.
constexpr std::size_t kKeptLibraries = 4;

struct KeptLibrary {
    std::string bytes;
    std::shared_ptr<const cfb::Node> tree;
};

// Guards the map and its entries; the trees handed out are const and live on through their
// shared_ptr.
std::mutex g_keptMutex;
std::map<std::string, KeptLibrary>& keptLibraries()
{
    static std::map<std::string, KeptLibrary> kept;
    return kept;
}

}  // namespace

std::string LibraryLockPath(const std::string& library) { return library + ".lock"; }

LibraryFile::~LibraryFile() { close(); }

bool LibraryFile::lock(const std::string& path, bool exclusive, std::string* error)
{
    std::string lockPath = LibraryLockPath(path);
    // The lock sits on its own file because a save renames a new file over the library: a lock on
    // the replaced file would no longer keep others out.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && !exclusive) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A reader of a library in a folder it may not write to has nothing
        // to coordinate with: writers could not change the library either.
        if (!exclusive) return true;
        if (error) *error = "Die Sperrdatei \"" + lockPath + "\" kann nicht angelegt werden.";
        return false;
    }
    // LOCK_NB makes a conflicting lock fail at once instead of blocking; any flock error ends in
    // the same message.
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(fd);
        if (error) *error = "Die Formulardatei \"" + path + "\" wird gerade von einem anderen Programm bearbeitet.";
        return false;
    }
    lockFd_ = fd;
    return true;
}

bool LibraryFile::open(const std::string& path, Mode mode, std::string* error)
{
    // Gives up the former lock and tree first, since lock() overwrites lockFd_ without closing it.
    close();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = "Die Formulardatei \"" + path + "\" ist nicht vorhanden.";
        return false;
    }
    if (!lock(path, mode == Mode::Write, error)) return false;
    std::string readError;
    if (!cfb::readFile(path, root, readError)) {
        if (error) *error = readError;
        // Also clears whatever the failed read left in root.
        close();
        return false;
    }
    path_ = path;
    writable_ = mode == Mode::Write;
    open_ = true;
    return true;
}

std::shared_ptr<const cfb::Node> LibraryFile::readShared(const std::string& path, std::string* error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = "Die Formulardatei \"" + path + "\" ist nicht vorhanden.";
        return nullptr;
    }
    LibraryFile locked;  // the shared lock while the bytes are read
    if (!locked.lock(path, false, error)) return nullptr;
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        if (error) *error = "Die Datei \"" + path + "\" kann nicht gelesen werden.";
        return nullptr;
    }
    const std::lock_guard<std::mutex> guard(g_keptMutex);
    std::map<std::string, KeptLibrary>& libraries = keptLibraries();
    // With four paths kept, a fifth empties the map; a path already in it does not.
    if (libraries.size() >= kKeptLibraries && !libraries.count(path)) libraries.clear();
    KeptLibrary& kept = libraries[path];
    if (kept.tree && kept.bytes == *bytes) return kept.tree;
    auto tree = std::make_shared<cfb::Node>();
    std::string readError;
    if (!cfb::readMemory(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), *tree, readError)) {
        if (error) *error = readError;
        return nullptr;
    }
    // Stored only after a successful decode, so bytes and tree stay a matching pair.
    kept.bytes = std::move(*bytes);
    kept.tree = tree;
    return tree;
}

// Needs no existing library and writes none; the library appears or changes only at save.
bool LibraryFile::create(const std::string& path, std::string* error)
{
    close();
    if (!lock(path, true, error)) return false;
    root = cfb::Node{};
    root.storage = true;
    path_ = path;
    writable_ = true;
    open_ = true;
    return true;
}

bool LibraryFile::save(std::string* error)
{
    if (!open_ || !writable_) {
        if (error) *error = "Die Formulardatei ist nicht zum Schreiben geöffnet.";
        return false;
    }
    std::string writeError;
    if (!cfb::writeFile(path_, root, writeError)) {
        if (error) *error = writeError;
        return false;
    }
    return true;
}

void LibraryFile::close()
{
    // -1 means no lock is held, which makes a repeated close harmless; it is also the state after
    // a read that went on without a lock file.
    if (lockFd_ >= 0) {
        ::flock(lockFd_, LOCK_UN);
        ::close(lockFd_);
        lockFd_ = -1;
    }
    open_ = false;
    writable_ = false;
    root = cfb::Node{};
    path_.clear();
}

}  // namespace qvx::forms
