// Fixed accounts: the look-up by year, the change of one account, the
// check of all entries and their list.
#include "KtFibu/postings/fixed_accounts.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/list_print.h"
#include "KtFibu/queries.h"
#include "KtMain1/module_instance.h"
#include "KtUtils/account_display.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

// An account number is at most 8 characters here, plus the terminating zero; longer field text is
// cut to fit.
constexpr std::size_t kAccountSize = 9;

// The entry of the latest year not after the year; false when none.
bool findEntry(tagWUXRECORD* record, LONG year)
{
    // The year field of the record itself is the search key, so the look-up overwrites what a
    // caller's record held there. With entries for 0 and 2020, the year 2019 finds entry 0 and
    // 2020 finds its own.
    SetFieldValue(record, f::FestJahr, &year);
    return dbFindLessEq(record, f::FestJahr);
}

// The caller's record, or an own one opened in the mode.
struct Table {
    Table(HWND mainWindow, tagWUXRECORD* given, int mode)
    {
        // Only a record opened here goes into own and is released with the Table; a caller's
        // record stays the caller's, and the mode has no effect on it. When opening fails, record
        // stays null, which users of Table test before any look-up.
        if (!given) own.reset(dbCreateOpenRecord(mainWindow, ktfibu::Instance(), "$sFestKto", mode));
        record = given ? given : own.get();
    }
    qvx::RecordPtr own;
    tagWUXRECORD* record = nullptr;
};

void copyAccount(const tagWUXRECORD* record, WORD field, char* out)
{
    // A null output is skipped, so a caller of GetAllFestKto can ask for some of the four accounts
    // only.
    if (!out) return;
    const std::string text = qvx::TextField(record, field);
    std::strncpy(out, text.c_str(), kAccountSize - 1);
    // strncpy writes no terminator when the text has 8 or more characters, so the last byte is set
    // by hand.
    out[kAccountSize - 1] = '\0';
}

bool accountExists(HWND mainWindow, const std::string& account)
{
    return dbGetNumberFromSQL(mainWindow, sql::kSachKtoVorhanden, {account}) > 0;
}

}  // namespace

WORD FixedAccountField(LONG kind)
{
    // The result 0 means "no such kind"; callers test it before they use it as a field.
    switch (kind) {
    case kFestSammelUStStat: return f::FestSammelUStStat;
    case kFestSVDebitor: return f::FestSVDebitor;
    case kFestSVKreditor: return f::FestSVKreditor;
    case kFestSVSachkonten: return f::FestSVSachkonten;
    case kFestSVMitarbeiter: return f::FestSVMitarbeiter;
    case kFestIstVerst: return f::FestIstVerst;
    case kFestInterZvk: return f::FestInterZvk;
    case kFestPrivatAnteil: return f::FestPrivatAnteil;
    case kFestNAbzAnteil: return f::FestNAbzAnteil;
    case kFestRundung: return f::FestRundung;
    case kFestDATEVSummen: return f::FestDATEVSummen;
    default: return 0;
    }
}

}  // namespace ktfibu

using namespace ktfibu;

LONG GetFestKto(HWND mainWindow, tagWUXRECORD* record, LONG kind, char* account, LONG year)
{
    const WORD field = FixedAccountField(kind);
    // The kind is tested before the table is opened, so an unknown kind costs no database access.
    if (!field) return 0;
    Table table(mainWindow, record, ktutils::kOpenRead);
    if (!table.record || !findEntry(table.record, year)) return 0;
    const std::string text = qvx::TextField(table.record, field);
    copyAccount(table.record, field, account);
    // The length is that of the copied text: a field of 12 characters gives 8. An entry with an
    // empty account also answers 0, but then a given buffer holds an empty string.
    return static_cast<LONG>(std::min(text.size(), kAccountSize - 1));
}

LONG GetAllFestKto(HWND mainWindow, tagWUXRECORD* record, LONG, char* customers, char* suppliers, char* ledger,
                   char* datevSums, LONG year)
{
    Table table(mainWindow, record, ktutils::kOpenRead);
    if (!table.record || !findEntry(table.record, year)) return 0;
    copyAccount(table.record, f::FestSVDebitor, customers);
    copyAccount(table.record, f::FestSVKreditor, suppliers);
    copyAccount(table.record, f::FestSVSachkonten, ledger);
    copyAccount(table.record, f::FestDATEVSummen, datevSums);
    return 1;
}

LONG SetFestKto(HWND mainWindow, LONG kind, const char* account, LONG year)
{
    // Kinds 1 and 11 are refused although FixedAccountField knows them. The range also ensures a
    // valid field further down, and the null test must come before the account becomes a
    // std::string.
    if (kind < kFestSVDebitor || kind > kFestRundung || !account) return 0;
    if (!ktmain1::MayEditMasterData(mainWindow) || !accountExists(mainWindow, account)) return 0;
    Table table(mainWindow, nullptr, ktutils::kOpenReadWrite);
    // The entry must be found before the new account is set, because the update writes back the
    // record the look-up stands on. That entry may be older than the year asked for: with entries
    // 0 and 2020, a change for 2023 alters the 2020 entry and so every year it serves.
    if (!table.record || !findEntry(table.record, year)) return 0;
    SetFieldValue(table.record, FixedAccountField(kind), account);
    return dbUpdate(table.record, f::FestJahr) ? 1 : 0;
}

namespace {

// Computed field n of the list: the fixed account of kind n as the printed
// lists show accounts.
int onFixedAccountsEvent(unsigned long event, tagFORMEVENTPARAMS* p, void*)
{
    if (event != FORMEVENT_VALUE || !p->hRecord) return 0;
    // The number of the computed field doubles as the kind, so the list's form must number these
    // fields like FixedAccountKind.
    const WORD field = FixedAccountField(p->iField);
    if (!field) return 0;
    p->hValue = StringSet(p->hValue, ktutils::AccountDisplayNumber(qvx::TextField(p->hRecord, field)).c_str());
    return 1;
}

}  // namespace

LONG FestKtoList(HWND mainWindow, tagWUXRECORD* record)
{
    return PrintTableList(mainWindow, record,
                          {"$sFestKto", f::FestJahr, f::sFestKtoTitel, "Festkonten", nullptr, onFixedAccountsEvent,
                           nullptr});
}
