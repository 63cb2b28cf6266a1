#pragma once
// The ledger consistency check: the accounts of the tax table, the fixed
// accounts, the collective accounts of the customer and supplier groups,
// the fixed assets, the general accounts against the balance-sheet list
// definitions, and the postings and open items with the balances they give.
//
// With a log every finding is written as one line and the run goes to its
// end; nothing is changed. Without a log a finding is shown: a finding of
// the tax table, fixed accounts or groups stops the run, the others go on,
// and the reorganisation of postings and open items asks whether to repair.
// All repairs of one run are made in one transaction: Cancel, or a failed
// repair, leaves the company as it was before the run.
#include <set>
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

// The sink of a logged check, owned by the caller: one line per call.
// Findings go through WriteFinding, which counts them and writes each text
// once (rows that differ only in what the text does not name, such as the
// valid-from dates of one tax key, give one line).
class ConsistencyLog {
public:
    virtual ~ConsistencyLog() = default;
    virtual void WriteLine(const char* line) = 0;
    void WriteFinding(const std::string& text);
    int findings() const { return findings_; }

private:
    std::set<std::string> written_;
    int findings_ = 0;
};

namespace ktfibu {

// The sections of the check.
inline constexpr DWORD kCheckOutputTax = 1;
inline constexpr DWORD kCheckInputTax = 2;
inline constexpr DWORD kCheckFixedAccounts = 4;
inline constexpr DWORD kCheckSupplierGroups = 8;
inline constexpr DWORD kCheckCustomerGroups = 16;
inline constexpr DWORD kCheckPostings = 32;
inline constexpr DWORD kCheckAssetConstants = 64;
inline constexpr DWORD kCheckAssets = 128;
inline constexpr DWORD kCheckGeneralAccounts = 256;

// Where the findings of a section go: the log, else a message box each.
class Findings {
public:
    Findings(HWND mainWindow, ConsistencyLog* log) : mainWindow_(mainWindow), log_(log) {}
    bool logging() const { return log_ != nullptr; }
    HWND window() const { return mainWindow_; }
    // Writes the finding, or shows it; false when it is shown in a section
    // whose first finding stops the run.
    bool report(const std::string& text, bool stops);
    // The closing line of a section and the separator (log only).
    void close(UINT closingText);
    void line(const std::string& text);

private:
    HWND mainWindow_;
    ConsistencyLog* log_;
};

}  // namespace ktfibu

// The check of the sections named by the bits (above): 1 when it reached its
// end, 0 when it stopped at a finding shown or could not open what it reads.
LONG FibuCheckLog(HWND mainWindow, DWORD checks, ConsistencyLog* log);
// The same check for a dialog that has just stored master data: the first
// finding of the tax table, fixed accounts or groups is shown and gives 0.
// The master data, which stands below the ledger, reaches it through the
// module registry under "KtFibu" / "FibuCheck".
LONG FibuCheck(HWND mainWindow, DWORD checks);
// The reorganisation of postings and open items (section 32): 0 when a
// table could not be opened or a read or a repair failed, else 1 (also when
// the user cancelled: the run's repairs are then taken back).
LONG FibuReorg(HWND mainWindow, ConsistencyLog* log);
// The fixed-asset sections (64: the asset accounts of the ledger constants,
// 128: the assets and asset groups) with the caller's open *sSachKto record:
// 0 without a record, or when the first finding on the constants is shown.
LONG AnbuCheck(HWND mainWindow, DWORD checks, ConsistencyLog* log, tagWUXRECORD* accounts);
// The general accounts against the balance-sheet list definitions (256),
// with the caller's open *sSachKto record: 0 without a record or without
// the definitions.
LONG SachktoCheck(HWND mainWindow, DWORD checks, ConsistencyLog* log, tagWUXRECORD* accounts);
