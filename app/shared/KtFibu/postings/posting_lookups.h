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
//
// The accounts found and the persons' collective accounts are kept after a
// handle's commit for the next handle (kept_across_handles.h), while the
// tables they come from (persons, general accounts, key descriptions) keep
// the stamps the handle saw at its first posting: a person's group changed
// meanwhile, on this connection or another one, is read again. Kept only by
// a handle whose transaction is the outermost level from its first posting
// to its commit.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "KtFibu/postings/kept_across_handles.h"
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

// The tables accounts and collective accounts are looked up in.
struct AccountTables {
    tagWUXRECORD* persons = nullptr;          // *sPersKto
    tagWUXRECORD* generalAccounts = nullptr;  // *sSachKto
    tagWUXRECORD* keyDescriptions = nullptr;  // *sSchlbez: the groups' collective accounts
};

// Hashes texts for containers looked up by std::string_view as well.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

class PostingLookups {
public:
    // Before each posting: forgets everything unless the engine works in
    // its own transaction (ownTransaction) and that holds the company's
    // write lock. The first posting of such a transaction takes over the
    // accounts the handle before kept, when the tables are as it left them.
    void beginPosting(HWND window, bool ownTransaction, const AccountTables& tables);
    void clear();
    // Just before the handle's transaction commits: what to keep for the
    // next handle, when the tables are still as at its first posting.
    void prepareKeeping(HWND window);
    // The commit of the handle's transaction ended: committed, what
    // prepareKeeping chose is kept; else it is dropped.
    void transactionEnded(bool committed);

    // The year from the headers (bFibuHd) and fixed accounts (sFestKto)
    // records; null when the year does not exist.
    const PostingYear* year(HWND window, tagWUXRECORD* bFibuHd, tagWUXRECORD* sFestKto, LONG number);
    // The tax key of the type and number valid at the date, from the $sStTab
    // record; null when there is none.
    const TaxKeyEntry* taxKey(tagWUXRECORD* sStTab, char type, LONG number, const tagKDATE& date);
    // The company's assignment mode of receivables (ledger constants).
    LONG assignmentMode(HWND window);

    // Accounts found to exist, and persons' collective accounts found.
    bool knownAccount(std::string_view account) const { return accounts_.found.contains(account); }
    void noteAccount(std::string_view account) { accounts_.found.emplace(account); }
    const std::string* collectiveAccount(const std::string& person) const;
    void noteCollectiveAccount(const std::string& person, const std::string& collective);
    // Collective accounts found of groups of persons, by kind and group:
    // every customer of a group shares its group's.
    const std::string* groupCollectiveAccount(LONG groupKind, LONG group) const;
    void noteGroupCollectiveAccount(LONG groupKind, LONG group, const std::string& collective);

    // What is kept for the next handle: the accounts found and the
    // collective accounts of persons and groups.
    struct Accounts {
        // Hashed: a posting looks up several accounts among all found.
        std::unordered_set<std::string, TextHash, std::equal_to<>> found;
        std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> collective;
        std::map<std::pair<LONG, LONG>, std::string> groupCollective;
    };

private:
    std::map<LONG, PostingYear> years_;
    std::map<std::tuple<char, LONG, LONG>, TaxKeyEntry> taxKeys_;  // type, number, date
    std::optional<LONG> assignmentMode_;
    Accounts accounts_;
    // Whether the handle's first posting began; the tables then and their
    // stamps (none: the handle keeps nothing).
    bool started_ = false;
    AccountTables tables_;
    std::optional<TableStamps> firstStamps_;
    std::optional<std::pair<Accounts, TableStamps>> toKeep_;
};

}  // namespace ktfibu
