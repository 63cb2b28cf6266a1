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

void PostingLookups::beginPosting(HWND window, bool ownTransaction)
{
    if (!ownTransaction || !dbCompanyWriteLocked(window)) clear();
}

void PostingLookups::clear()
{
    years_.clear();
    taxKeys_.clear();
    assignmentMode_.reset();
    accounts_.clear();
    collectiveAccounts_.clear();
    groupCollectiveAccounts_.clear();
}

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
        if (!LedgerInfo(window, 0, ktutils::kInfoZession, &mode)) mode = 0;
        assignmentMode_ = mode;
    }
    return *assignmentMode_;
}

const std::string* PostingLookups::collectiveAccount(const std::string& person) const
{
    const auto it = collectiveAccounts_.find(person);
    return it == collectiveAccounts_.end() ? nullptr : &it->second;
}

void PostingLookups::noteCollectiveAccount(const std::string& person, const std::string& collective)
{
    collectiveAccounts_[person] = collective;
}

const std::string* PostingLookups::groupCollectiveAccount(LONG groupKind, LONG group) const
{
    const auto it = groupCollectiveAccounts_.find({groupKind, group});
    return it == groupCollectiveAccounts_.end() ? nullptr : &it->second;
}

void PostingLookups::noteGroupCollectiveAccount(LONG groupKind, LONG group, const std::string& collective)
{
    groupCollectiveAccounts_[{groupKind, group}] = collective;
}

}  // namespace ktfibu
