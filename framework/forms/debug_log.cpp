#include "forms/debug_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "utils/files.h"
#include "utils/registry.h"

namespace qvx::forms {

std::string DebugLogPath()
{
    std::string path;
    if (!RegistryGetString(nullptr, "Shared Tools\\QVXForm.dll\\Debug", "File", path, 1)) return {};
    return path;
}

void DebugLog(const std::string& entry)
{
    std::string path = DebugLogPath();
    if (path.empty()) return;
    // The log may hold names and addresses of a job: readable by its user only.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    writeAll(fd, "\n\nQVXForm::" + entry);
    ::close(fd);
}

std::string FormHandleText(HFORM form)
{
    char text[16];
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
