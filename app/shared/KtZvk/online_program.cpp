// The outside online-banking program and its private order folder.
#include "KtZvk/online_program.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "KtZvk/module_instance.h"
#include "forms/job_folder.h"
#include "ids/KtZvk.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/process.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace ktzvk {

// The refusal is announced here, so a caller that gets false only has to stop and should not
// report it a second time.
bool DarfOnlineZahlen(HWND window)
{
    constexpr int kZahlungsmodul = 5;
    constexpr DWORD kOnlineRecht = 4;
    if (HasModuleRight(window, kZahlungsmodul, kOnlineRecht)) return true;
    DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, window, ids::KtZvk::sKeinRechtOnlineZahlung);
    return false;
}

OnlineAuftrag::OnlineAuftrag() : folder_(std::make_unique<qvx::forms::JobFolder>()) {}
// Defined here and not in the header, because the unique_ptr can only delete JobFolder where that
// type is complete.
OnlineAuftrag::~OnlineAuftrag() = default;

bool OnlineAuftrag::ok() const { return folder_->ok(); }

std::string OnlineAuftrag::Datei(const std::string& name) const { return folder_->file(name); }

bool OnlineAuftrag::Schreiben(const std::string& name, std::string_view bytes) const
{
    if (!ok()) return false;
    // An earlier order of the same name is truncated. O_CLOEXEC keeps the descriptor from being
    // inherited by the program started later.
    const int fd = ::open(Datei(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = qvx::writeAll(fd, bytes);
    // The close comes first in the expression, so the descriptor is released even after a failed
    // write. An error reported by the close also counts as a failure.
    return ::close(fd) == 0 && written;
}

// The argument list is built as the configured arguments, then the job, then the full path of the
// order file. With "-a", two tabs and "-b" configured and the job UMS, the program gets -a, -b,
// UMS and the path.
int OnlineAuftrag::Ausfuehren(HWND window, const std::string& job, const std::string& name,
                              const std::function<std::string(const std::string&)>& serve) const
{
    char program[REGISTRY_TEXT_SIZE] = "";
    char arguments[REGISTRY_TEXT_SIZE] = "";
    if (!ok() || !RegistryGetValue(window, "Profile", "ZVK_BTX", program, QVT_TEXT, 0, sizeof program) || !*program)
        return -1;
    std::vector<std::string> args;
    if (RegistryGetValue(window, "Profile", "ZVK_BTX_Argumente", arguments, QVT_TEXT, 0, sizeof arguments) &&
        *arguments) {
        for (std::string& a : qvx::split(arguments, '\t'))
            if (!a.empty()) args.push_back(std::move(a));
    }
    args.push_back(job);
    args.push_back(Datei(name));
    // Without serve no window is opened, so such a run cannot end with kAbgebrochen.
    if (!serve) return qvx::RunProgram(program, args);
    // While the program runs, a window lets the user stop it.
    HDLGCOMP pause = DlgCompOpen(window, 3, "Die Verbindung zu T-Online ist aktiviert", 0, 0);
    bool stopped = false;
    // The callback is how the user's stop reaches the run: once the window no longer accepts the
    // update, it returns false. If the window could not be opened, stopped stays false and the run
    // goes on without a way to cancel it.
    const int code = qvx::RunProgramServed(program, args, serve, [&] {
        stopped = pause && !DlgCompUpdateText(pause, "");
        return !stopped;
    });
    if (pause) DlgCompClose(pause);
    if (stopped) LogMsg(1, "Online-Programm vom Anwender abgebrochen");
    return stopped ? kAbgebrochen : code;
}

std::optional<std::string> OnlineAuftrag::Ergebnis(const std::string& name) const
{
    std::string path = Datei(name);
    const std::size_t dot = path.rfind('.');
    // A dot counts as the start of an extension only when no slash follows it, so a dot in a
    // folder name is left alone: "/x.y/MT94000.TXT" becomes "/x.y/MT94000.DON", and "/x.y/MT94000"
    // gets the same result.
    if (dot != std::string::npos && path.find('/', dot) == std::string::npos) path.erase(dot);
    return qvx::ReadWholeFile(path + ".DON");
}

}  // namespace ktzvk
