#pragma once
// An opened form library: the whole compound file as a tree, guarded by a
// lock file beside it ("<library>.lock", which stays in place). Readers take
// a shared lock and writers an exclusive one, both without waiting: while a
// writer (the designer, an update) holds the library, opening fails and the
// callers retry. A change is written whole to a new file that is renamed over
// the library, so a failure never leaves half a library.
#include <memory>
#include <string>

#include "cfb/compound_file.h"

namespace qvx::forms {

class LibraryFile {
public:
    enum class Mode { Read, Write };

    LibraryFile() = default;
    ~LibraryFile();
    LibraryFile(const LibraryFile&) = delete;
    LibraryFile& operator=(const LibraryFile&) = delete;

    // Locks and reads an existing library. False (lock released) when the
    // lock cannot be had or the file cannot be read.
    bool open(const std::string& path, Mode mode, std::string* error = nullptr);
    // Locks a library that is to be written from scratch (create or replace);
    // the tree starts empty.
    bool create(const std::string& path, std::string* error = nullptr);
    // Writes the tree over the library (write mode only).
    bool save(std::string* error = nullptr);
    void close();

    // The tree of an existing library read under a shared lock, for reading
    // only. The tree of the last read of the same path is handed out again
    // while the file holds the same bytes: a form opened for every print
    // compares the file with them instead of decoding the compound file
    // again. Null (error set) when the lock cannot be had or the file
    // cannot be read.
    static std::shared_ptr<const cfb::Node> readShared(const std::string& path, std::string* error = nullptr);

    bool isOpen() const { return open_; }
    const std::string& path() const { return path_; }

    cfb::Node root;

private:
    bool lock(const std::string& path, bool exclusive, std::string* error);

    std::string path_;
    int lockFd_ = -1;
    bool open_ = false;
    bool writable_ = false;
};

// The lock file that guards a library.
std::string LibraryLockPath(const std::string& library);

}  // namespace qvx::forms
