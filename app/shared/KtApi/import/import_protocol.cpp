// The protocol file of an import.
#include "KtApi/import/import_protocol.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "KtApi/module_instance.h"
#include "utils/msgbox.h"

namespace {

constexpr UINT kFileErrorBox = 320;
constexpr std::size_t kErrorTextSize = 128;

}  // namespace

bool CImportProtokoll::fail(HWND owner, const std::string& text)
{
    error_ = text + " (" + std::strerror(errno) + ")";
    if (error_.size() > kErrorTextSize) error_.resize(kErrorTextSize);
    // The text goes in as an argument because a path in it may contain percent signs.
    DLLMsgBox(ktapi::Instance(), kFileErrorBox, owner, "%s", error_.c_str());
    return false;
}

bool CImportProtokoll::Open(HWND mainWindow)
{
    if (file_.Open(mainWindow, "qvx", 1)) return true;
    return fail(nullptr, "Die Protokolldatei des Imports konnte nicht angelegt werden.");
}

CImportProtokoll::~CImportProtokoll() { Close(); }

bool CImportProtokoll::Open(const std::string& path)
{
    // An earlier file is closed first, since at_ is about to be overwritten and its handle would
    // otherwise be lost.
    Close();
    at_path_ = path;
    at_ = std::fopen(path.c_str(), "w");
    if (at_) return true;
    return fail(nullptr, "Die Datei '" + path + "' konnte nicht angelegt werden.");
}

bool CImportProtokoll::WriteString(const std::string& text)
{
    if (at_) return std::fputs(text.c_str(), at_) >= 0 && std::fputc('\n', at_) != EOF;
    return file_.Write((text + "\n").c_str()) != FALSE;
}

void CImportProtokoll::Close()
{
    if (at_) std::fclose(at_);
    // The null makes Close repeatable: Open, Remove and the destructor call it, and a second
    // fclose on the same handle is undefined.
    at_ = nullptr;
    file_.Close();
}

bool CImportProtokoll::Remove(HWND owner)
{
    Close();
    const std::string path = Path();
    // An empty path means there is nothing to delete, and ENOENT that the file is already gone;
    // both count as success and show no box.
    if (path.empty() || std::remove(path.c_str()) == 0 || errno == ENOENT) return true;
    return fail(owner, "Die Datei '" + path + "' konnte nicht gelöscht werden.");
}
