#pragma once
// The outside online-banking program. It is one configured command: the
// program ("Profile"/"ZVK_BTX") and its fixed arguments ("Profile"/
// "ZVK_BTX_Argumente", separated by tabs), to which the job name and the
// order file are added; it is started with that argument list, never
// through a shell. It leaves its result beside the order file, under the
// same name with the extension ".DON".
//
// While it runs, the program asks for what it needs one line at a time on
// its standard output and reads the answer, one line, on its standard
// input (the channel reaches only the program started):
//   ZUGANG <job> <bank code> <account>   the access data of the account for
//       the job (UEB: a payment order, UMS: a statement query). Answer "OK"
//       and, separated by tabs: online account number, branch number,
//       signature codes 1 and 2, area name, PIN 1, PIN 2, "1" for an access
//       with two PINs else "0", currency ("EUR" or "DEM"), start date of the
//       statement and today (digits, day month year), the order number, and
//       for orders TAN 1 and TAN 2 (six digits, TAN 2 for two PINs only);
//       "FEHLER" when the account is not set up or the holder cancelled.
//   STATUS <text>   a status report, written to the trace log; answer "OK".
//
// Order and result files live in a private folder of the run (mode 0700,
// files 0600) that is removed with everything in it when the run ends; no
// PIN or TAN is ever written to a file or a log.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "win/types.h"

namespace qvx::forms {
class JobFolder;
}

namespace ktzvk {

// Whether the participant may hand payments to an outside banking program
// (online or home banking); tells him when not.
bool DarfOnlineZahlen(HWND window);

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
    // Runs the program for the job with the order file; its exit code,
    // kNichtGestartet when it is not configured or could not be started,
    // kAbgebrochen when the user stopped it in the window shown meanwhile.
    // serve answers the program's requests (null: it gets no answers).
    static constexpr int kNichtGestartet = -1, kAbgebrochen = -2;
    int Ausfuehren(HWND window, const std::string& job, const std::string& name,
                   const std::function<std::string(const std::string&)>& serve = nullptr) const;
    // The result file's content; nothing when the program left none.
    std::optional<std::string> Ergebnis(const std::string& name) const;

private:
    std::unique_ptr<qvx::forms::JobFolder> folder_;
};

}  // namespace ktzvk
