#pragma once
// Small services of the ledger that the posting engine, the ledger dialogs
// and other modules share: account information with the year balance, the
// collective account of a person account, the per-tax-key pots of postings
// and open items, the texts of the posting origin codes, short names of
// accounts, the memo button picture, the standard header of ledger forms and
// the lock that serialises the search for a free voucher number.
//
// The functions answer 1 (found, done) or 0; null outputs are skipped.
#include <string>
#include <vector>

#include "forms/form.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

inline constexpr int kPotSlots = 10;

// The voucher-number lock file of a company file: its path up to its last
// '.' followed by "FSucht.sem" (the bare name for a path without a dot).
std::string VoucherLockPath(const std::string& companyFile);

// An exclusive lock on a file, held across processes and workstations
// (an open file description lock): taken by tryLock, released by unlock or
// the destructor. The file is made when missing and left in place: deleting
// it would let a second holder lock a new file of the same name.
class FileLock {
public:
    FileLock() = default;
    ~FileLock() { unlock(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // 1 taken, 0 held by another holder, -1 failed (errno in *error).
    int tryLock(const std::string& path, int* error);
    void unlock();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The two steps of a person's collective account (GetPersSammelKonto),
// for callers that keep what they found. The kind of groups of a customer
// ("D…") or supplier ("K…") account, 0 for another account; the group of
// the person, read through a record of sPersKto that reads at least its
// number and group (false: no such person); and the collective account of
// a group of that kind, read through a record of sSchlbez.
LONG PersonGroupKind(const char* account);
bool FindPersonGroup(tagWUXRECORD* personAccount, const char* account, LONG* group);
bool FindGroupCollectiveAccount(tagWUXRECORD* keyDescription, LONG groupKind, LONG group, std::string* collective);

}  // namespace ktfibu

// Name, kind, tax calculation, tax key and currency of a person account
// ("D…", "K…") or general-ledger account ("S…"), and its balance of the
// year up to the last period. The outputs start as: balance null, name
// empty, currency -1. A general-ledger account locked for postings counts as
// missing unless allowLocked is nonzero.
LONG GetKontoInfo(HWND mainWindow, const char* account, LONG year, Currency* balance, std::string* name, char* kind,
                  char* taxCalculation, LONG* taxKey, LONG* currency, BOOL allowLocked);
// The collective account of the group of a customer or supplier (records
// may be null: the function opens its own).
LONG GetPersSammelKonto(HWND mainWindow, tagWUXRECORD* personAccount, tagWUXRECORD* keyDescription, const char* account,
                        std::string* collective);

// Pots: ten slots of (tax key, amount) in a key vector and an amount vector
// of one record; a negative key marks a free slot. SetTopfWert leaves the
// record alone for a null amount; SetTopfWertEx writes it into the key's
// slot (a free slot stays free). 0 when all ten slots hold other keys.
LONG SetTopfWert(tagWUXRECORD* record, WORD amountField, WORD keyField, LONG taxKey, const Currency& value);
LONG SetTopfWertEx(tagWUXRECORD* record, WORD amountField, WORD keyField, LONG taxKey, const Currency& value);
LONG GetTopfWert(const tagWUXRECORD* record, WORD amountField, WORD keyField, LONG taxKey, Currency* value);
// The tax keys below `below` that the record's pots hold, each once, in
// ascending order: the keys GetTopfWert finds, without asking for each.
std::vector<LONG> PotKeys(const tagWUXRECORD* record, WORD keyField, LONG below);

// The short text of a posting origin code (BuchFlag, BSubFlag); codes
// without a text leave *text unchanged. 0 for a null text.
LONG GetBuchFlagText(LONG code, std::string* text);
// The short name of a person account (isPersonal nonzero) or the name of a
// general-ledger account.
LONG FindKontoKurzBez(HWND mainWindow, BOOL isPersonal, const char* account, std::string* name);
// The memo button shows whether a memo text exists.
LONG SetMemoButton(HWND dialog, WORD item, BOOL hasMemo);

// The payment of an invoice posting: the first posting (in period and
// number order) other than the given one whose text holds the given
// posting's voucher number as a whole word ("RE-17" matches "Zahlung RE-17"
// but not "RE-170"). Its number, and its period into *periode; 0 when the
// posting does not exist, has no voucher number or no payment is found.
DWORD FindZahleingangZuBuchung(HWND mainWindow, DWORD buchungsNr, PERIODE* periode);
// The standard system fields of a ledger form: company, title (text, may be
// null), participant, posting date and the ledger currencies. 1.
LONG FillFormHeader(HWND mainWindow, HFORM form, const char* text);

// Brings the ledger tables of a company stored before currencies up to date
// once (company data version below 1): the currency amounts of open items,
// their movements, postings and posting lines from the ledger amounts, and
// the per-kind print marks of the fiscal years. All tables or none. 1 when
// nothing was to do or all went through, else 0 after a message.
LONG UpdateFibuTabellen(HWND mainWindow);

// Takes the voucher-number lock of the window's company; waits (one try a
// second, with a progress window the user may cancel) while another holder
// has it. 0 when cancelled or when the lock file cannot be made.
LONG SemWaitFibu(HWND mainWindow);
// Releases the lock; 1.
LONG SemFreeFibu(HWND mainWindow);
