/*
 * Writes a run's messages to a uniquely named temporary file and shows that file in the text
 * viewer. Open creates the file, both Write forms end in append, and Close gives up only the
 * descriptor. The path outlives Close, so Display still works afterwards; the file goes with the
 * next fresh Open or the destructor.
 */
#include "host/protokoll.h"

#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "host/text_services.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/wux.h"

namespace {

// The name becomes part of a path, so separators and dots must not pass: "check_1" is accepted,
// "a/b" is refused.
bool validProtocolName(const char* name)
{
    if (!name || !*name) return false;
    for (const char* p = name; *p; ++p) {
        char c = *p;
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string tempFolder(HWND window)
{
    char path[260] = {};
    if (GetTemporyPath(window, path, sizeof path) && path[0]) return path;
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec).string();
}

}  // namespace

CProtokoll::~CProtokoll()
{
    Close();
    if (!m_path.empty()) ::unlink(m_path.c_str());
}

BOOL CProtokoll::Open(HWND mainWindow, const char* name, int mode)
{
    if (!validProtocolName(name)) {
        LogMsg(-1, "Protokoll: ungültiger Name");
        return FALSE;
    }
    // Continuing needs a file that is still open; the new name and window are then ignored. After
    // Close, mode 0 starts a fresh file just as mode 1 does.
    if (IsOpen() && mode == 0) return TRUE;
    Close();
    if (!m_path.empty()) ::unlink(m_path.c_str());
    m_path.clear();
    m_window = mainWindow;
    // A fresh file of our own (mkstemp), never a fixed name another user could
    // have prepared.
    std::string tmpl = tempFolder(mainWindow) + "/" + name + "-XXXXXX";
    // mkstemp replaces the X characters in place, so tmpl holds the real file name afterwards.
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        LogMsg(-1, "Protokoll %s kann nicht angelegt werden: %s", name, LogLastError().c_str());
        return FALSE;
    }
    m_fd = fd;
    m_path = tmpl;
    return TRUE;
}

bool CProtokoll::append(const std::string& text)
{
    if (!IsOpen()) return false;
    if (qvx::writeAll(m_fd, text)) return true;
    LogMsg(-1, "Protokoll %s: Schreibfehler", m_path.c_str());
    return false;
}

BOOL CProtokoll::Write(HINSTANCE instance, UINT stringId, ...)
{
    qvx::StringPtr format(LoadStringData(instance, stringId));
    if (!format) {
        LogMsg(-1, "Protokoll: Text %u fehlt", stringId);
        return FALSE;
    }
    va_list args;
    va_start(args, stringId);
    std::string text = qvx::joinPieces(qvx::formatPieces(format.get(), args));
    va_end(args);
    return append(text) ? TRUE : FALSE;
}

BOOL CProtokoll::Write(const char* text)
{
    return text && append(text) ? TRUE : FALSE;
}

BOOL CProtokoll::Display(const char* title, int flags)
{
    if (m_path.empty()) return FALSE;
    // The descriptor stays open, so more lines can be written after the viewer was shown.
    if (IsOpen()) ::fsync(m_fd);
    return TextViewFile(m_window, m_path.c_str(), title, flags);
}

BOOL CProtokoll::Close()
{
    if (!IsOpen()) return FALSE;
    ::close(m_fd);
    // Resetting to -1 keeps a second Close from closing a descriptor number that has since been
    // reused.
    m_fd = -1;
    return TRUE;
}
