/*
 * Formats log entries and appends them to the configured file. The path is looked up again for
 * each write and the file is opened and closed around it, so no descriptor or other state is kept
 * between calls. The public functions build text and pass it down to append, which silently gives
 * up when there is no path.
 */
#include "forms/debug_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "utils/files.h"
#include "utils/registry.h"

namespace qvx::forms {

std::string DebugLogPath()
{
    std::string path;
    if (!RegistryGetString(nullptr, "Shared Tools\\QVXForm.dll\\Debug", "File", path, 1)) return {};
    return path;
}

namespace {

void append(const std::string& text)
{
    std::string path = DebugLogPath();
    if (path.empty()) return;
    // The log may hold names and addresses of a job: readable by its user only.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    writeAll(fd, text);
    ::close(fd);
}

}  // namespace

void DebugLog(const std::string& entry) { append("\n\nQVXForm::" + entry); }

void DebugLogStart(HWND mainWindow, const std::string& title, const std::string& globalPath,
                   const std::string& mandantPath, const std::string& user, const std::string& mandantName)
{
    // Returns early to avoid formatting a header that append would discard.
    if (DebugLogPath().empty()) return;
    char when[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(when, sizeof when, "%d.%m.%Y %H:%M:%S", std::localtime(&now));
    // The handle is narrowed to 32 bits, at most eight hex digits, so 16 bytes suffice.
    char window[16];
    std::snprintf(window, sizeof window, "%x", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(mainWindow)));
    // Goes through append directly, so the time line lacks the prefix of ordinary entries.
    append(std::string("\n\n*** ") + when + " ***");
    DebugLog(std::string("FormInitExtra(hWndMain=") + window + ", Title=\"" + title + "\", GlobalPath=\"" +
             globalPath + "\", MandantPath=\"" + mandantPath + "\", User=\"" + user + "\", MandantName=\"" +
             mandantName + "\"");
}

std::string FormHandleText(HFORM form)
{
    char text[16];
    // Only the low 32 bits are shown; two handles that differ only above them look the same in the
    // log.
    std::snprintf(text, sizeof text, "%08X",
                  static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(form) & 0xFFFFFFFFu));
    return text;
}

void DebugLogStep(const char* step, HFORM form)
{
    DebugLog(std::string(step) + "(hForm=" + FormHandleText(form) + ")");
}

void DebugLogResult(const char* function, bool ok)
{
    DebugLog(std::string(function) + "(...) = " + (ok ? "OK" : "Fehler"));
}

}  // namespace qvx::forms
