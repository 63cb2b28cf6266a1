#pragma once
// The records of a DATEV transfer as the export and import build them, and
// their protocol rows ($sBuch for postings, $sBeschr for labels).
#include <memory>
#include <string>
#include <vector>

#include "datev/datev.h"
#include "db/db.h"
#include "utils/progress.h"
#include "win/types.h"
#include "wux/record_ptr.h"

namespace ktfibu2::datev {

enum class Status { Ok, Warnung, Fehler };

// A posting record: the file's values and the protocol's own ones.
struct Record {
    LONG batchNr = 0;
    std::string postingNr;  // "%06lu"
    std::string amount;     // signed cents
    std::string ownAccount, ownContra;
    std::string datevAccount, datevContraField;
    Status status = Status::Ok;
    std::string info;
    bool transferable = false;
    qvx::datev::Record file;  // as written to or read from the file
};

struct LabelRecord {
    LONG batchNr = 0;
    std::string own, datev, name;
    Status status = Status::Ok;
    std::string info;
};

// The progress text of a record: "Verarbeite Satz #00012, 000034".
std::string ProgressText(unsigned record, const std::string& what);

// Whether the amount text (signed cents) fits the protocol's amount column
// of 11 characters, and the protocol's message when it does not.
inline constexpr std::size_t kProtocolAmountLength = 11;
inline bool FitsProtocol(const std::string& amount) { return amount.size() <= kProtocolAmountLength; }
std::string ProtocolAmountText();

// "Ok", "Warnung" or "Fehler".
std::string StatusText(Status status);

// The progress window of a transfer, titled by its kind, direction and
// trial flag.
class RunProgress {
public:
    ~RunProgress() { close(); }
    bool open(HWND main, LONG kind, bool trial, bool exportDirection);
    // Every tenth call shows the text made by makeText; false once the user
    // cancelled (the cancel message shown, the window closed).
    template <class MakeText>
    bool step(MakeText makeText)
    {
        return !handle_ || calls_++ % 10 != 0 || show(makeText());
    }
    bool show(const std::string& text);
    void close();

private:
    HWND main_ = nullptr;
    HDLGCOMP handle_ = nullptr;
    unsigned calls_ = 0;
};

// The protocol rows of a run, stored many at a time: flush() stores the
// rest before the run's transaction ends; close() drops what was not stored.
class ProtocolTable {
public:
    bool open(HWND main, bool labels);
    void close();
    // Adds the row under the record number; false when storing fails.
    bool store(const Record& record, unsigned number);
    bool store(const LabelRecord& record, unsigned number);
    bool flush();

private:
    template <typename... Values>
    bool added(const Values&... row);

    qvx::RecordPtr record_;  // open: the table exists
    std::unique_ptr<qvx::DbCommand> insert_;
    std::vector<qvx::SqlValue> values_;  // of the rows not yet stored
    int rows_ = 0;
};

}  // namespace ktfibu2::datev
