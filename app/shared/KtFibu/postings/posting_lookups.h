#pragma once
// The master data a posting engine reads for every posting: whether an
// account exists, a person's collective account, the marks of a fiscal year
// with its rounding account, the tax keys and the company's assignment mode.
//
// The engine keeps what it read only while nobody else can change it: for
// the whole transaction of a handle that opened its own records on a
// company file, whose write lock keeps every other workstation out until it
// ends; else for one posting: on a database server others may write while
// the transaction is open, and a caller that gives the engine its records
// may change master data between postings inside its transaction (the
// period closing closes a period between its carry-forward postings).
// Only what was found is kept: a missing account or tax key is looked up
// again, so that one created meanwhile (CheckKonto) is found.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "KtFibu/postings/tax_keys.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// The marks of a fiscal year that a posting checks and follows.
struct PostingYear {
    LONG closedUpTo = 0;          // FKopfAbgMonat: periods closed
    LONG journalPrintedUpTo = 0;  // FKopfJournalGedrBis
    LONG sheetsPrintedUpTo = 0;   // FKopfKontenblGedrBis
    int currency = 0;             // FKopfBuchWaehrung
    bool incomeSurplus = false;   // FKopfEUR
    LONG cashBasis = 0;           // FKopfIstVersteuerung
    std::string roundingAccount;  // the year's fixed rounding account, or ""
};

class PostingLookups {
public:
    // Before each posting: forgets everything unless the engine works in
    // its own transaction (ownTransaction) and that holds the company's
    // write lock.
    void beginPosting(HWND window, bool ownTransaction);
    void clear();

    // The year from the headers (bFibuHd) and fixed accounts (sFestKto)
    // records; null when the year does not exist.
    const PostingYear* year(HWND window, tagWUXRECORD* bFibuHd, tagWUXRECORD* sFestKto, LONG number);
    // The tax key of the type and number valid at the date, from the $sStTab
    // record; null when there is none.
    const TaxKeyEntry* taxKey(tagWUXRECORD* sStTab, char type, LONG number, const tagKDATE& date);
    // The company's assignment mode of receivables (ledger constants).
    LONG assignmentMode(HWND window);

    // Accounts found to exist, and persons' collective accounts found.
    bool knownAccount(const std::string& account) const { return accounts_.contains(account); }
    void noteAccount(const std::string& account) { accounts_.insert(account); }
    const std::string* collectiveAccount(const std::string& person) const;
    void noteCollectiveAccount(const std::string& person, const std::string& collective);
    // Collective accounts found of groups of persons, by kind and group:
    // every customer of a group shares its group's.
    const std::string* groupCollectiveAccount(LONG groupKind, LONG group) const;
    void noteGroupCollectiveAccount(LONG groupKind, LONG group, const std::string& collective);

private:
    std::map<LONG, PostingYear> years_;
    std::map<std::tuple<char, LONG, LONG>, TaxKeyEntry> taxKeys_;  // type, number, date
    std::optional<LONG> assignmentMode_;
    std::set<std::string> accounts_;
    std::map<std::string, std::string> collectiveAccounts_;
    std::map<std::pair<LONG, LONG>, std::string> groupCollectiveAccounts_;
};

}  // namespace ktfibu
