#pragma once
// The DATEV exchange of the ledger: the basics of the connection, the
// batches of every transfer with their protocol rows, the rules that turn
// the ledger's account numbers into DATEV numbers and back, the export of
// account labels and postings and the import of DATEV postings and labels.
// The files are the DATEV-Format files of datev/datev.h.
//
// A transfer runs on a work context loaded from the basics record ($sGrundl)
// and the batch record ($sVorlauf). A trial run builds, checks and protocols
// everything but writes no file and changes no account or posting.
#include <cstdint>
#include <string>
#include <vector>

#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu2::datev {

// Transfer kinds.
enum Kind : LONG { kLabels = 0, kMovements = 1, kTurnovers = 2, kBalances = 3 };
// Label bits and posting areas.
enum : LONG { kLedgerLabels = 1, kCustomerLabels = 2, kSupplierLabels = 4 };
enum : LONG {
    kAreaOrders = 1,
    kAreaPayments = 2,
    kAreaCash = 4,
    kAreaCarryForward = 8,
    kAreaOthers = 16,
    kAllAreas = 31
};

// The work context of one transfer.
struct Work {
    HWND main = nullptr;
    LONG batchNr = 0;
    std::string folder, medium, adviserName, adviserNr, transferCode, client;
    LONG journalPage = 0;
    bool obe = false;
    LONG settlementNr = 0;
    LONG settlementYear = 1996, fromPeriod = 1, toPeriod = 13;
    tagKDATE fromDate{}, toDate{};
    LONG application = 0;
    LONG digitRule = 1, kind = kBalances, referenceRule = 1;
    bool onlyJournal = false, selected = false, reversal = false, suppressDouble = false, cumulate = false;
    LONG areas = 0, labelBits = 0;
    PERIODE postingPeriod = 0;
    bool collective = false, logZero = false, createAccounts = false, trial = false;
    std::vector<DWORD> chosen;  // postings chosen in the selection list
    LONG resendFrom = 0;        // a real batch whose protocol is sent again
    // counters of the run
    unsigned records = 0, problems = 0;
    std::int64_t sum = 0;
    std::string reason;        // why nothing could be transferred, for the result
    int referencesGiven = 0;   // customers and suppliers given a DATEV number before the run
    std::string protocolFile;  // the company file with ".datev"
};

// Loads the context from the basics and batch records (the batch record's
// collective-account flag is set from the basics).
void LoadWork(Work& work, HWND main, const tagWUXRECORD* basics, tagWUXRECORD* batch);

// ---- account numbers

// The DATEV number of an own account (export direction): "?????" when there
// is none, "00000" for a null reference, else without leading zeros.
std::string DatevNumber(HWND main, const Work& work, const std::string& own);
// Customers and suppliers without a DATEV number get the one a new account
// of their kind gets (the number the lists show, else the next free of the
// range), all in one transaction: the number of accounts given one, -1
// after a database error or with a range used up (then none is given).
int GiveMissingReferences(HWND main);
// Whether the DATEV number lies in the range of the own account's letter.
bool DatevInRange(char letter, const std::string& datev);

// An own account found for a DATEV number (import direction).
struct OwnAccount {
    std::string number;  // "S??????" etc. when none
    char kind = '-';     // SachKtoKontenArt / PersKtoArt
    bool locked = false;
    char taxKind = '-';
    LONG taxKey = 0;
    bool automatic = false;
    bool created = false, referenced = false;
};
// The own account of a DATEV number; with creation (labels import with
// GrundKontenAnlegen) a missing account or reference is made (trial: only
// reported). false with the German message after a database error.
bool OwnFromDatev(const Work& work, const std::string& datev, bool create, OwnAccount& out, std::string& error);

// The posting direction of two account letters: S-S 1 … K-K 9, else 0.
LONG GetBuchungsArt(char account, char contra, LONG* kind);
// The settlement number after a real batch: +1, 70 becomes 1001, 1070
// becomes 1; 99 (labels) stays.
LONG NextSettlementNumber(LONG number);
// A two-digit year widened: below 81 → 20xx, 81-99 → 19xx.
LONG DatevJahrKorrektur(LONG year);

// Consecutive DATEV references for the person accounts from..to (one
// letter), from start by step. 1 when done; 0 when stopped (6753 at the
// end of the number range, a cancelled question, a database error): then
// nothing is changed.
struct ReferenceRun {
    std::string from, to;
    LONG start = 0, step = 1;
    bool duplicateCheck = true;
};
LONG CreateReferences(HWND main, const ReferenceRun& run);
LONG DeleteReferences(HWND main, const std::string& from, const std::string& to);

// ---- basics and batches

bool ReadBasics(HWND main, tagWUXRECORD* basics);
bool StoreBasics(HWND main, tagWUXRECORD* basics);
// The newest batch of a direction into the record; false (record cleared)
// when there is none.
bool LatestBatch(HWND main, tagWUXRECORD* batch, bool exportDirection);
// Prepares the batch record of the next export from the newest one.
void PrepareExportBatch(HWND main, tagWUXRECORD* batch);
// Stores the batch record of a run (a trial row of the same key and
// direction is overwritten); the context gets its number.
bool StoreBatch(Work& work, tagWUXRECORD* batch, tagWUXRECORD* basics, bool exportDirection);
// Stores the run's counts of records and of warnings and errors in its
// batch row, and the row into the batch record; false after a database
// error.
bool StoreBatchCounts(const Work& work, tagWUXRECORD* batch);
// Deletes the protocol rows of a batch; false after a database error.
bool DeleteProtocolRows(HWND main, LONG batchNr, LONG kind);
// Deletes a stored batch and its protocol after asking (6668 for an
// unprinted real batch, 6669 otherwise; nothing asked without protocol
// rows). 1 when deleted.
LONG DeleteBatch(HWND main, LONG batchNr);
// The lines of the result list of a direction, newest first, each keyed by
// its batch number.
struct BatchLine {
    LONG batchNr = 0;
    std::string text;
};
std::vector<BatchLine> BatchLines(HWND main, bool exportDirection);

// ---- transfers

// Exports the batch of the records; with the batch's selected-postings flag
// only the postings chosen. Shows the result; 1 on success.
// resendFrom: a stored real batch whose "Ok" protocol rows are written
// again as they stand (the question 6644 answered yes).
LONG DatevExport(HWND main, tagWUXRECORD* basics, tagWUXRECORD* batch, bool trial,
                 const std::vector<DWORD>& chosen = {}, LONG resendFrom = 0);
// Whether the batch record repeats a real transfer stored under its number
// with the same values.
bool DatevGleicheUebergabe(HWND main, const tagWUXRECORD* batch);
// The postings a movements batch may take (its periods of its year, its
// areas, journalised only when asked, transferred ones left out while
// doubles are suppressed) as lines of the selection list: period, number,
// document number and date, text, origin, account, contra account, gross
// amount, tab-separated. false after a cursor error (shown).
struct PostingLine {
    DWORD buchungsNr = 0;
    std::string text;
};
bool SelectionLines(HWND main, tagWUXRECORD* batch, std::vector<PostingLine>& lines);
// The batches of the import folder as list lines
// ("nr\tyear\tsettlement\tcontent\tclient\tfrom\tto\tpage\tcode"; the content
// "Bewegungen", "Beschriftungen" or "(unbekannt)"; a batch of another client
// "(anderer Mandant)"); false with the message shown when the folder cannot
// be read or holds data of another adviser than the basics name.
bool ImportBatchLines(HWND main, const tagWUXRECORD* basics, std::vector<std::string>& lines);
// Imports the batch at the position (from 1) of the import folder into the
// batch record's posting period. 1 on success; a failed real run posts
// nothing.
LONG DatevImport(HWND main, tagWUXRECORD* basics, tagWUXRECORD* batch, int position, bool trial);

// ---- protocols

// The master-data commands of the protocol list: the ledger accounts,
// customers, suppliers, output-tax and input-tax keys, fixed accounts.
enum : UINT { kCmdMasterFirst = 1200, kCmdMasterLast = 1205 };
// Opens the master data of a command of kCmdMasterFirst..kCmdMasterLast;
// other ids do nothing. Always 0.
LONG DatevStammBearbeiten(HWND main, UINT commandId);

// A stored batch as its protocol list and print show it.
struct ProtocolView {
    HWND main = nullptr;
    LONG batchNr = 0, kind = kMovements;
    LONG settlementYear = 0, settlementNr = 0;
    bool trial = false, printed = false, exportDirection = true;
};
// The view of the stored batch; false when there is none.
bool ReadProtocolView(HWND main, LONG batchNr, ProtocolView& view);
// Shows the protocol rows of the stored batch; a print confirmed there
// marks the batch printed. false when the batch or its protocol cannot be
// read.
bool ShowProtocol(HWND main, LONG batchNr);
// Prints the protocol of the view; after an output of an unprinted batch
// asks 6612 whether the print is in order, and Yes sets view.printed.
void PrintProtocol(HWND main, ProtocolView& view);
// Prints the list of the batches of a direction.
void PrintBatchList(HWND main, bool exportDirection);

// The protocol file of the company: its file name with ".datev".
std::string ProtocolFile(HWND main);

}  // namespace ktfibu2::datev
