/*
 * Keeps what postings look up again and again, so that later postings in a transaction need not
 * read it from the database: fiscal years, tax keys, the assignment mode and collective accounts.
 * beginPosting decides whether earlier results may still be used. The accounts can also outlive
 * the handle: prepareKeeping sets them aside before the commit if the table stamps have not
 * changed, and transactionEnded passes them to a process-wide set, from which a later first
 * posting takes them.
 */
#include "KtFibu/postings/posting_lookups.h"

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtUtils/ledger_info.h"
#include "db/db.h"
#include "db/write_lock.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"

namespace ktfibu {

namespace k = ids::KtrWin;

namespace {

// The accounts the last handle that committed on a company file found:
// one set for the process.
KeptAcrossHandles<PostingLookups::Accounts>& keptAccounts()
{
    static KeptAcrossHandles<PostingLookups::Accounts> kept;
    return kept;
}

}  // namespace

// Results are held over only in the engine's own transaction under the company write lock; in
// other cases each posting starts empty, because rows may change in between. The second and later
// postings return early and go on using what was found.
void PostingLookups::beginPosting(HWND window, bool ownTransaction, const AccountTables& tables)
{
    if (!ownTransaction || !dbCompanyWriteLocked(window)) {
        clear();
        return;
    }
    if (started_) return;
    started_ = true;
    // Levels opened and rolled back before the handle's first posting might
    // have given a row what the stamps cannot tell: only the outermost.
    if (dbTransLevel(window) != 1) return;
    tables_ = tables;
    // Without stamps nothing is taken over here, and prepareKeeping later hands nothing on.
    firstStamps_ = StampsOf({tables.persons, tables.generalAccounts, tables.keyDescriptions});
    if (firstStamps_) accounts_ = keptAccounts().take({tables.persons, tables.generalAccounts, tables.keyDescriptions});
}

// Empties this handle's results only; the process-wide set stays. With started_ false, the next
// beginPosting can start afresh.
void PostingLookups::clear()
{
    years_.clear();
    taxKeys_.clear();
    assignmentMode_.reset();
    accounts_ = Accounts{};
    started_ = false;
    tables_ = AccountTables{};
    firstStamps_.reset();
    toKeep_.reset();
}

void PostingLookups::prepareKeeping(HWND window)
{
    toKeep_.reset();
    if (!firstStamps_ || dbTransLevel(window) != 1) return;
    std::optional<TableStamps> stamps = StampsOf({tables_.persons, tables_.generalAccounts, tables_.keyDescriptions});
    // Different stamps mean that one of the three tables changed during the transaction, so the
    // accounts found are not passed on.
    if (stamps != firstStamps_) return;
    // The accounts are moved out, so lookups after this point start from an empty set.
    toKeep_.emplace(std::move(accounts_), std::move(*stamps));
    accounts_ = Accounts{};
}

void PostingLookups::transactionEnded(bool committed)
{
    // A rollback drops the set, as it may rest on rows that were undone.
    if (committed && toKeep_) keptAccounts().keep(std::move(toKeep_->first), std::move(toKeep_->second));
    toKeep_.reset();
}

// The pointer leads into years_ and holds until clear(). A year not found is not remembered, so
// the next call searches again.
const PostingYear* PostingLookups::year(HWND window, tagWUXRECORD* bFibuHd, tagWUXRECORD* sFestKto, LONG number)
{
    if (auto it = years_.find(number); it != years_.end()) return &it->second;
    if (!ktutils::FindFiscalYear(bFibuHd, number)) return nullptr;
    PostingYear y;
    y.closedUpTo = qvx::LongField(bFibuHd, k::FKopfAbgMonat);
    y.journalPrintedUpTo = qvx::LongField(bFibuHd, k::FKopfJournalGedrBis);
    y.sheetsPrintedUpTo = qvx::LongField(bFibuHd, k::FKopfKontenblGedrBis);
    y.currency = static_cast<int>(qvx::LongField(bFibuHd, k::FKopfBuchWaehrung));
    y.incomeSurplus = qvx::LongField(bFibuHd, k::FKopfEUR) != 0;
    y.cashBasis = qvx::LongField(bFibuHd, k::FKopfIstVersteuerung);
    char rounding[16] = "";
    GetFestKto(window, sFestKto, kFestRundung, rounding, number);
    y.roundingAccount = rounding;
    return &years_.emplace(number, std::move(y)).first->second;
}

const TaxKeyEntry* PostingLookups::taxKey(tagWUXRECORD* sStTab, char type, LONG number, const tagKDATE& date)
{
    // Packs the date into one number: year 2001, month 3, day 5 gives 20010305. The day belongs to
    // the key because the tax key is searched by date.
    const LONG day = static_cast<LONG>(date.year) * 10000 + date.month * 100 + date.day;
    const auto key = std::make_tuple(type, number, day);
    if (auto it = taxKeys_.find(key); it != taxKeys_.end()) return &it->second;
    if (!FindTaxKey(sStTab, type, number, date)) return nullptr;
    return &taxKeys_.emplace(key, ReadTaxKey(sStTab)).first->second;
}

LONG PostingLookups::assignmentMode(HWND window)
{
    if (!assignmentMode_) {
        LONG mode = 0;
        // A failed query counts as mode 0, and that is kept too, so it is not repeated until
        // clear().
        if (!LedgerInfo(window, 0, ktutils::kInfoZession, &mode)) mode = 0;
        assignmentMode_ = mode;
    }
    return *assignmentMode_;
}

// Null means only that nothing has been noted for this person; the caller then has to search the
// database.
const std::string* PostingLookups::collectiveAccount(const std::string& person) const
{
    const auto it = accounts_.collective.find(person);
    return it == accounts_.collective.end() ? nullptr : &it->second;
}

void PostingLookups::noteCollectiveAccount(const std::string& person, const std::string& collective)
{
    accounts_.collective[person] = collective;
}

const std::string* PostingLookups::groupCollectiveAccount(LONG groupKind, LONG group) const
{
    const auto it = accounts_.groupCollective.find({groupKind, group});
    return it == accounts_.groupCollective.end() ? nullptr : &it->second;
}

void PostingLookups::noteGroupCollectiveAccount(LONG groupKind, LONG group, const std::string& collective)
{
    accounts_.groupCollective[{groupKind, group}] = collective;
}

}  // namespace ktfibu
