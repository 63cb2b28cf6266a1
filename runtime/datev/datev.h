#pragma once
// The DATEV exchange files of a folder: a batch ("Vorlauf") of postings or
// account labels is written as a file of the DATEV-Format (datev/extf.h), and
// the files of a folder are read back batch by batch. The records are handed
// over with the texts the ledger's DATEV records use: amounts as signed cents,
// the contra field as correction key and contra account ("%s%05s", leading
// zeros removed), dates as day and month.
//
// Only the format's own file names are written into the folder:
// EXTF_Buchungsstapel_<year>_<settlement>_<medium>.csv, and for labels
// EXTF_Kontenbeschriftungen_… (general-ledger accounts, up to four digits)
// and EXTF_Debitoren_Kreditoren_… (person accounts, five digits). A file is
// replaced whole or not at all. Every call answers nonzero on success and
// otherwise sets *error (code and German text).
#include <memory>
#include <string>
#include <vector>

#include "datev/extf.h"

namespace qvx::datev {

enum ErrorCode : int {
    kErrNone = 0,
    kErrFolder = 1,         // the folder is no absolute, existing folder
    kErrWrite = 2,          // a file could not be written
    kErrRecord = 3,         // a record's value does not fit the format
    kErrRead = 4,           // a file could not be read
    kErrDamaged = 5,        // a file is not of the format (text names line and field)
    kErrHandle = 6,         // a null or finished handle
    kErrEndOfBatches = 12,  // no further batch
    kErrEndOfRecords = 13,  // no further record in the batch
};

struct Error {
    int code = kErrNone;
    std::string text;
};

// The values of a batch that its file header carries.
struct BatchHeader {
    int application = 11;  // 11 postings, 13 account labels
    std::string transferCode;
    long adviser = 0;
    std::string adviserName;
    long client = 0;
    long settlementNumber = 0;
    int settlementYear = 0;
    Ymd from, to;
    Ymd fiscalYearStart;
    std::string mediumNumber;
    std::string currency = "EUR";
    std::string fileName;  // set when reading
};

// One record in the ledger's texts.
struct Record {
    int kind = 1;             // 1 posting, 2 account label
    std::string amount;       // signed cents
    std::string contraField;  // correction key and contra account
    std::string document1, document2;
    std::string date;  // "ddMM", or "dMM" for a one-digit day
    std::string account;
    std::string discount;  // cents, empty for none
    std::string text;
    std::string euVatId;
    std::string euRate;  // hundredths, empty for none
    std::string currency;
    std::string year;  // "yyyy"
    std::string name;  // of an account label
};

struct Writer;
struct WriterBatch;
struct Reader;

// ---- writing

Writer* QVXDATEVBeginWrite(const std::string& folder, const std::string& protocolFile, Error* error);
WriterBatch* QVXDATEVBeginWriteVorlauf(Writer* file, const BatchHeader& header, Error* error);
int QVXDATEVWriteSatzFibuVollWKZ(WriterBatch* batch, const Record& record, Error* error);
int QVXDATEVWriteSatzFibuKurz(WriterBatch* batch, const std::string& account, const std::string& name, Error* error);
// Writes the batch's files when success is set; frees the batch.
int QVXDATEVEndWriteVorlauf(WriterBatch* batch, bool success, Error* error);
int QVXDATEVEndWrite(Writer* file, bool success, Error* error);

// ---- reading

// Reads every DATEV-Format file of the folder, in name order; a damaged one
// fails the whole reading with the file's name, line and field.
Reader* QVXDATEVBeginRead(const std::string& folder, const std::string& protocolFile, Error* error);
// The first / next batch of the folder; kErrEndOfBatches after the last.
int QVXDATEVReadFirstVorlauf(Reader* file, BatchHeader* header, Error* error);
int QVXDATEVReadNextVorlauf(Reader* file, BatchHeader* header, Error* error);
// The first / next record of the current batch; kErrEndOfRecords after the last.
int QVXDATEVReadFirstSatz(Reader* file, Record* record, Error* error);
int QVXDATEVReadNextSatz(Reader* file, Record* record, Error* error);
int QVXDATEVEndRead(Reader* file, Error* error);

// The text of an error ("" for none).
std::string QVXDATEVErrorText(const Error& error);

// The contra field split into correction key ("29"; "" for none) and the
// contra account, and joined back.
void SplitContraField(const std::string& field, std::string& key, std::string& contra);
std::string JoinContraField(const std::string& key, const std::string& contra);

}  // namespace qvx::datev
