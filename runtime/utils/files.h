#pragma once
// Files: existence, deletion, extensions, copying, replacing a file whole
// and the file dialog. Paths are Linux paths; a backslash that a caller uses
// as folder separator (as code written for Windows does) is read as "/".
#include <sys/types.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

// Nonzero when the path names an existing file (not a folder).
BOOL FileExist(const char* path);
// Nonzero when the path names an existing folder.
BOOL FolderExist(const char* path);
// Deletes the file; nonzero when it was deleted.
BOOL DosDelete(const char* path);

// Gives the file name of path the extension ext ("*.ktr", ".ktr" or "ktr";
// empty removes it). An existing extension is replaced when replace is
// nonzero and kept otherwise. 0 when the path names no file (empty, or
// ending with a folder separator), or the result does not fit the buffer.
BOOL SetExtension(std::string& path, const char* ext, int replace);
BOOL SetExtension(char* path, std::size_t size, const char* ext, int replace);
template <std::size_t N>
BOOL SetExtension(char (&path)[N], const char* ext, int replace) { return SetExtension(path, N, ext, replace); }

// Copies a file; the number of bytes copied, or -1 when the source cannot be
// opened, -2 when the target cannot be created, -3 when reading or writing
// fails. The copy is written beside the target and renamed over it when
// complete, so a failure leaves an existing target as it was.
long CopyFileEx(const char* from, const char* to);

// File dialog flags: a name to write; a folder instead of a file; several
// files (ChooseFiles).
enum : int { DOF_SAVE = 1, DOF_FOLDER = 2, DOF_MULTI = 4 };

// Lets the user choose a file: title, filter ("Mandanten (*.ktr)|*.ktr|" as
// description and pattern pairs, or one description with its pattern in
// brackets), the name in and out (start folder and name; the choice), flags
// (DOF_SAVE for a name to write). Nonzero when a file was chosen.
BOOL DlgOpenFile(HWND owner, const char* title, const char* filter, std::string& name, int flags);
BOOL DlgOpenFile(HWND owner, const char* title, const char* filter, char* name, std::size_t size, int flags);
template <std::size_t N>
BOOL DlgOpenFile(HWND owner, const char* title, const char* filter, char (&name)[N], int flags)
{
    return DlgOpenFile(owner, title, filter, name, N, flags);
}

// Lets the user choose an existing folder: title, the start folder in and
// the choice out. Nonzero when a folder was chosen.
BOOL DlgOpenDir(HWND owner, const char* title, std::string& folder);

namespace qvx {

// "C:\daten\x.ktr" style separators become "/".
std::string normalizePath(std::string_view path);

// A folder of the user's own after the XDG rules: $<xdgVariable>, else
// <home>/<underHome> with home from $HOME, else from the user database;
// empty when none is known. Callers append their own "kontora/...", so that
// without HOME nothing the suite keeps lands in the current folder.
std::string UserFolder(const char* xdgVariable, const char* underHome);

// Replaces the file at path whole or not at all; the files the program
// keeps are written through here. `write` fills a new file beside the
// target, under a name no other writer uses (tempPath, created empty in the
// same folder), and answers false when it fails. The new file is then synced
// to disk, renamed over the target (atomic, as both lie in one folder) and
// the folder synced, so that after a crash the path holds the old or the new
// content, never a part. A target that is a symbolic link stays one: the
// file it points to is replaced. The new file keeps the permissions of the
// file it replaces; a new one gets newFileMode less the umask.
//
// Result false, errno telling why, when a step fails: the target is then
// as it was and the temporary file is gone (also when `write` throws; the
// exception is passed on). One exception: when only the final sync of the
// folder fails, the new content is in place but may not survive a crash.
bool WriteFileAtomically(const std::string& path, const std::function<bool(const std::string& tempPath)>& write,
                         mode_t newFileMode = 0666);
// The same with the file's whole content at hand.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode = 0666);
// Creates an empty scratch file beside target under a name of the kind
// WriteFileAtomically uses for its new files (target + ".tmp-" + six
// letters, never taken by another writer) and gives its path; empty, errno
// set, when it cannot be made. The caller removes it.
std::string CreateFileBeside(const std::string& target, mode_t mode = 0600);

// The whole content of a file; nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Whether both files hold the same bytes, read piece by piece (files of
// different size are not read); false when either cannot be opened or read.
bool SameFileContent(const std::string& a, const std::string& b);

// A file's bytes in memory that is not filled before the file is read into
// it (a string is zeroed when it is sized): for large files read once.
class FileBytes {
public:
    std::string_view View() const { return {data_.get(), size_}; }
    std::size_t size() const { return size_; }
    char* data() { return data_.get(); }
    // n bytes: those kept keep their value, new ones are unset.
    void Resize(std::size_t n);

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0, capacity_ = 0;
};
// ReadWholeFile into FileBytes.
std::optional<FileBytes> ReadWholeFileBytes(const std::string& path);

// Writes all bytes to the descriptor, going on after partial writes and
// interruptions; false, errno set, when a write fails.
bool writeAll(int fd, std::string_view bytes);

struct FileFilter {
    std::string description;
    std::string pattern;  // "*.ktr" or "*.bmp;*.jpg"
};
std::vector<FileFilter> parseFileFilter(std::string_view filter);

struct FileDialogRequest {
    HWND owner = nullptr;
    std::string title;
    std::vector<FileFilter> filters;
    std::string name;  // the start name (normalised)
    int flags = 0;
};

class FileDialogPresenter {
public:
    virtual ~FileDialogPresenter() = default;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<std::string> choose(const FileDialogRequest& request) = 0;
    // Several files (DOF_MULTI): the chosen paths, or nothing when the user
    // cancelled. A presenter without it offers one file.
    virtual std::optional<std::vector<std::string>> chooseMany(const FileDialogRequest& request)
    {
        auto one = choose(request);
        return one ? std::optional<std::vector<std::string>>(std::vector<std::string>{*one}) : std::nullopt;
    }
};

void SetFileDialogPresenter(FileDialogPresenter* presenter);
// The dialog of the request through the presenter in force: one path, or
// the paths of a DOF_MULTI request; nothing when cancelled.
std::optional<std::vector<std::string>> ChooseFiles(const FileDialogRequest& request);

// Headless: answers with the paths a test scripted, in order; without one
// the dialog counts as cancelled. Records every request.
class ScriptedFiles : public FileDialogPresenter {
public:
    void pick(std::string path);    // queue a choice
    void pickMany(std::vector<std::string> paths);  // queue a choice of several
    void cancel();                  // queue a cancel
    void reset();
    std::vector<FileDialogRequest> requests() const;
    std::optional<std::string> choose(const FileDialogRequest& request) override;
    std::optional<std::vector<std::string>> chooseMany(const FileDialogRequest& request) override;

private:
    mutable std::mutex mutex_;
    std::deque<std::optional<std::vector<std::string>>> answers_;
    std::vector<FileDialogRequest> requests_;
};

ScriptedFiles& HeadlessFiles();

}  // namespace qvx
