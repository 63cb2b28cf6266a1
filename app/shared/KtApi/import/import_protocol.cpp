// The protocol file of an import.
#include "KtApi/import/import_protocol.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "KtApi/module_instance.h"
#include "utils/msgbox.h"

namespace {

constexpr UINT kFileErrorBox = 320;

std::string TempFolder()
{
    const char* dir = std::getenv("TMPDIR");
    std::string folder = dir && *dir ? dir : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder;
}

// The file error as the user reads it (at most 128 characters).
std::string FileErrorText(const std::string& path, int error)
{
    std::string text = "Die Datei '" + path + "' konnte nicht angelegt werden (" + std::strerror(error) + ").";
    if (text.size() > 128) text.resize(128);
    return text;
}

}  // namespace

CImportProtokoll::~CImportProtokoll() { Close(); }

bool CImportProtokoll::Open(const std::string& path)
{
    Close();
    path_ = path;
    file_ = std::fopen(path.c_str(), "w");
    if (file_) return true;
    error_ = FileErrorText(path, errno);
    DLLMsgBox(ktapi::Instance(), kFileErrorBox, nullptr, "%s", error_.c_str());
    return false;
}

bool CImportProtokoll::OpenTemporary()
{
    Close();
    // A new file that only this user can read: the protocol names the
    // company's records.
    std::string name = TempFolder() + "qvxXXXXXX.log";
    const int fd = mkstemps(name.data(), 4);
    if (fd >= 0) file_ = fdopen(fd, "w");
    if (file_) {
        path_ = name;
        return true;
    }
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
        std::remove(name.c_str());
    }
    path_.clear();
    error_ = FileErrorText(TempFolder() + "qvx*.log", error);
    DLLMsgBox(ktapi::Instance(), kFileErrorBox, nullptr, "%s", error_.c_str());
    return false;
}

bool CImportProtokoll::WriteString(const std::string& text)
{
    if (!file_) return false;
    return std::fputs(text.c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF;
}

void CImportProtokoll::Close()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
}
