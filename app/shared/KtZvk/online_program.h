#pragma once
// The outside online-banking program. It is one configured command: the
// program ("Profile"/"ZVK_BTX") and its fixed arguments ("Profile"/
// "ZVK_BTX_Argumente", separated by tabs), to which the job name and the
// order file are added; it is started with that argument list, never
// through a shell. It leaves its result beside the order file, under the
// same name with the extension ".DON".
//
// Order and result files live in a private folder of the run (mode 0700,
// files 0600) that is removed with everything in it when the run ends; no
// PIN or TAN is ever written to a file or a log.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "win/types.h"

namespace qvx::forms {
class JobFolder;
}

namespace ktzvk {

class OnlineAuftrag {
public:
    OnlineAuftrag();
    ~OnlineAuftrag();
    OnlineAuftrag(const OnlineAuftrag&) = delete;
    OnlineAuftrag& operator=(const OnlineAuftrag&) = delete;

    // False when the private folder could not be made.
    bool ok() const;
    // The path of the order file of that name in the private folder.
    std::string Datei(const std::string& name) const;
    // Writes the order file (mode 0600); false when that fails.
    bool Schreiben(const std::string& name, std::string_view bytes) const;
    // Runs the program for the job with the order file; its exit code, -1
    // when it is not configured or could not be started.
    int Ausfuehren(HWND window, const std::string& job, const std::string& name) const;
    // The result file's content; nothing when the program left none.
    std::optional<std::string> Ergebnis(const std::string& name) const;

private:
    std::unique_ptr<qvx::forms::JobFolder> folder_;
};

}  // namespace ktzvk
