#pragma once
// The records of a DATEV transfer as the export and import build them, and
// their protocol rows ($sBuch for postings, $sBeschr for labels).
#include <string>

#include "datev/datev.h"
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

// "Ok", "Warnung" or "Fehler".
std::string StatusText(Status status);

class ProtocolTable {
public:
    bool open(HWND main, bool labels);
    void close() { record_.reset(); }
    // Stores the row under the record number; false when it fails.
    bool store(const Record& record, unsigned number);
    bool store(const LabelRecord& record, unsigned number);

private:
    qvx::RecordPtr record_;
};

}  // namespace ktfibu2::datev
