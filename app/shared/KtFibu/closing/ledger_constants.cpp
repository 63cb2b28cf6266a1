// The ledger constants and the ledger information items.
#include "KtFibu/closing/ledger_constants.h"

#include <cstring>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/posting_browse.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktfibu {

namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

constexpr LONG kAccrualPeriods = 12;  // the accruals of periods 1 to 12 count

// Where an item's value comes from and how it is written.
enum class Source { Header, Constants };
// IsOne gives 1 for a stored 1 and 0 for any other value. IsZero inverts a flag, so a stored 0
// becomes 1 and anything else 0. Zero ignores the field.
enum class Kind { Number, Money, Account, IsOne, IsZero, Zero };

// field is a field number of the record that source names, so the two must be changed together.
struct ItemDef {
    int item;
    Source source;
    WORD field;
    Kind kind;
};

// The items read straight from one field; items 26, 31, 34, 37, 38 and 41
// have sources of their own, every item not listed gives 0.
constexpr ItemDef kItems[] = {
    {1, Source::Header, k::FKopfAbgMonat, Kind::Number},
    {2, Source::Header, k::FKopfKontenRahmen, Kind::Number},
    {3, Source::Constants, 0, Kind::Zero},
    {4, Source::Constants, f::FKFibuManInclExcl, Kind::IsOne},
    {5, Source::Constants, f::FKFibuGetLastBuch, Kind::Number},
    {6, Source::Constants, f::FKFibuMaxSkonto, Kind::Money},
    {7, Source::Constants, f::FKAnbuGwG, Kind::Money},
    {8, Source::Constants, f::FKAnbuRem, Kind::Money},
    {10, Source::Constants, f::FKAnbuAb, Kind::Money},
    {11, Source::Constants, f::FKAnbuAbgr, Kind::Number},
    {18, Source::Constants, f::AufwKto, Kind::Account},
    {19, Source::Constants, f::ErtrKto, Kind::Account},
    {20, Source::Constants, f::SAfAKto, Kind::Account},
    {21, Source::Constants, f::FKAnbuShowGwG, Kind::Number},
    {22, Source::Constants, f::FKAnbuShowOver, Kind::Number},
    {23, Source::Constants, f::AbgrKto, Kind::Account},
    {25, Source::Constants, f::FKAnbuStatistik, Kind::Number},
    {27, Source::Header, k::FKopfPrivatGebucht, Kind::Number},
    {28, Source::Header, k::FKopfEUR, Kind::Number},
    {29, Source::Constants, f::AbgrKtoAnlEK, Kind::Account},
    {30, Source::Constants, f::AbgrKtoAnlVK, Kind::Account},
    {32, Source::Header, k::FKopfIstVersteuerung, Kind::Number},
    {33, Source::Header, k::FKopfAbgrGebucht, Kind::Number},
    {35, Source::Constants, f::FKFibuManWaehrung, Kind::IsZero},
    {36, Source::Constants, f::FKFibuShowOp, Kind::IsZero},
    {39, Source::Constants, f::FKFibuKabuAbgleich, Kind::Number},
    {40, Source::Constants, f::FKZession, Kind::Number},
    {42, Source::Constants, f::ShowSteuerDlg, Kind::Number},
    {43, Source::Constants, f::ShowBuchDlg, Kind::Number},
};

// Eight characters and the terminating zero; callers of account items must supply at least this
// many bytes.
constexpr int kInfoAccountSize = 9;

// Null means that no single field answers the item; the caller must test for it before using the
// definition.
const ItemDef* FindItem(int item)
{
    for (const ItemDef& d : kItems)
        if (d.item == item) return &d;
    return nullptr;
}

// Copies bytes because the buffer is untyped and its alignment is unknown. The caller must provide
// room for a LONG.
void PutLong(void* buffer, LONG value) { std::memcpy(buffer, &value, sizeof value); }

// Writes the field of the record into the buffer as the item's kind.
void Put(const tagWUXRECORD* record, const ItemDef& d, void* buffer)
{
    switch (d.kind) {
    case Kind::Number: PutLong(buffer, qvx::LongField(record, d.field)); break;
    case Kind::IsOne: PutLong(buffer, qvx::LongField(record, d.field) == 1 ? 1 : 0); break;
    case Kind::IsZero: PutLong(buffer, qvx::LongField(record, d.field) == 0 ? 1 : 0); break;
    case Kind::Zero: PutLong(buffer, 0); break;
    // Money items write a whole tagCY, eight bytes, so a buffer sized for a LONG would be overrun.
    case Kind::Money: {
        const tagCY value = detail::MoneyOf(record, d.field).Cy();
        std::memcpy(buffer, &value, sizeof value);
        break;
    }
    case Kind::Account: {
        char account[kInfoAccountSize] = {};
        const std::string text = qvx::TextField(record, d.field);
        // Longer account texts are cut to eight characters. The zero-filled array supplies the
        // terminator that strncpy omits in that case, and all nine bytes are copied even for a
        // short account.
        std::strncpy(account, text.c_str(), kInfoAccountSize - 1);
        std::memcpy(buffer, account, kInfoAccountSize);
        break;
    }
    }
}

// Returns null unless a stored row was read. The defaults that ReadFibuKonst leaves in the record
// on a failed open are therefore dropped here and not reported as the company's values.
qvx::RecordPtr Constants(HWND mainWindow)
{
    qvx::RecordPtr record(CreateRecord(mainWindow, Instance(), "$sFibuK"));
    if (!record || !ReadFibuKonst(mainWindow, record.get())) return nullptr;
    return record;
}

qvx::RecordPtr Headers(HWND mainWindow)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
}

LONG CompanyLedgerCurrency(HWND mainWindow, void* buffer)
{
    tagWUXRECORD* konst = nullptr;
    if (!KtGetFKonst(mainWindow, &konst, FALSE) || !konst) return 0;
    PutLong(buffer, qvx::LongField(konst, k::FKonstFibuWaehrung));
    return 1;
}

// Answers the items that depend on the year. d may be null for the year currency and the posted
// depreciation; both return before Put dereferences it, and that order must stay.
LONG HeaderItem(HWND mainWindow, LONG year, int item, const ItemDef* d, void* buffer)
{
    qvx::RecordPtr header = Headers(mainWindow);
    const bool found = header && ktutils::FindFiscalYear(header.get(), year);
    if (item == ktutils::kInfoYearCurrency) {
        // A year without a header falls back to the company's ledger currency, whereas the other
        // header items fail with 0.
        if (!found) return CompanyLedgerCurrency(mainWindow, buffer);
        PutLong(buffer, qvx::LongField(header.get(), k::FKopfBuchWaehrung));
        return 1;
    }
    if (!found) return 0;
    if (item == kInfoDepreciationPosted) {
        // A year not marked as posted still counts as posted when it lies before the current
        // booking year. With 2003 current, an unmarked 2002 gives 1 and an unmarked 2003 gives 0.
        LONG posted = qvx::LongField(header.get(), k::FKopfAfAGebucht);
        LONG current = 0;
        if (!posted) {
            FibuGetBuchJahr(mainWindow, &current);
            posted = year < current ? 1 : 0;
        }
        PutLong(buffer, posted);
        return 1;
    }
    Put(header.get(), *d, buffer);
    return 1;
}

LONG LastYearIncomeSurplus(HWND mainWindow, void* buffer)
{
    qvx::RecordPtr header = Headers(mainWindow);
    if (!header) return 0;
    LONG last = 0;
    if (FibuGetFirstLastJahr(mainWindow, nullptr, &last) && ktutils::FindFiscalYear(header.get(), last))
        PutLong(buffer, qvx::LongField(header.get(), k::FKopfEUR));
    return 1;
}

// Sets only these fields; the rest stay as ClearRecord left them in ReadFibuKonst, so this must
// run after the clearing.
void PutDefaults(tagWUXRECORD* record)
{
    const LONG one = 1;
    for (WORD field : {f::FKFibuIsStatistikBuch, f::FKFibuManInclExcl, f::FKFibuShowOp})
        SetFieldValue(record, field, &one);
    const tagCY maxSkonto = Currency(3).Cy(), rem = Currency(1).Cy(), gwg = Currency(750).Cy();
    SetFieldValue(record, f::FKFibuMaxSkonto, &maxSkonto);
    SetFieldValue(record, f::FKAnbuRem, &rem);
    SetFieldValue(record, f::FKAnbuGwG, &gwg);
}

}  // namespace

// The record is cleared first, so values the caller had in it are lost even when reading fails.
// False with defaults in the record means that the table could not be opened, which FibuInit uses
// to write a first row.
bool ReadFibuKonst(HWND mainWindow, tagWUXRECORD* record)
{
    ClearRecord(record);
    qvx::RecordPtr table = detail::OpenForReading(mainWindow, "$sFibuK");
    if (!table) {
        PutDefaults(record);
        return false;
    }
    if (!dbGetFirst(table.get(), f::FKFibuMandantenNr)) return false;
    return CopyRecord(record, table.get()) != FALSE;
}

bool WriteFibuKonst(HWND mainWindow, tagWUXRECORD* record)
{
    qvx::RecordPtr table(dbCreateOpenRecord(mainWindow, Instance(), "$sFibuK", ktutils::kOpenReadWrite));
    if (!table) return false;
    // The lookup has to come before the copy, because it loads the stored row into the table's
    // record and would overwrite the new values. Its result also decides between updating that row
    // and storing a first one.
    const bool exists = dbGetFirst(table.get(), f::FKFibuMandantenNr) != FALSE;
    if (!CopyRecord(table.get(), record)) return false;
    return (exists ? dbUpdate(table.get(), f::FKFibuMandantenNr) : dbStore(table.get(), f::FKFibuMandantenNr)) != FALSE;
}

// Dispatches by item: first those with sources of their own, then the header fields of the given
// year, then the constants, for which year is ignored. The buffer's required size depends on the
// item: a LONG, a tagCY or nine account bytes.
LONG LedgerInfo(HWND mainWindow, LONG year, int item, void* buffer)
{
    if (!buffer) return 0;
    if (item == ktutils::kInfoLedgerCurrency) return CompanyLedgerCurrency(mainWindow, buffer);
    if (item == kInfoLastYearIncomeSurplus) return LastYearIncomeSurplus(mainWindow, buffer);
    if (item == kInfoStatisticsAccount) {
        char account[16] = {};
        if (GetFestKto(mainWindow, nullptr, kFestSammelUStStat, account, 0))
            std::memcpy(buffer, account, kInfoAccountSize);
        return 0;
    }
    const ItemDef* d = FindItem(item);
    // The two special items are compared by number because they may have no table entry, and d
    // alone would not lead them to the header.
    if (item == kInfoDepreciationPosted || item == ktutils::kInfoYearCurrency || (d && d->source == Source::Header))
        return HeaderItem(mainWindow, year, item, d, buffer);
    if (item < 1 || item > 43) return 0;
    qvx::RecordPtr constants = Constants(mainWindow);
    if (!constants) return 0;
    // This item has no table entry, so it must be answered before the test of d below. It yields
    // currency 0 with result 1 when the company's currency cannot be read, but still fails when
    // the constants are missing.
    if (item == 38) {
        if (!CompanyLedgerCurrency(mainWindow, buffer)) PutLong(buffer, 0);
        return 1;
    }
    if (!d) return 0;
    Put(constants.get(), *d, buffer);
    return 1;
}

// A rate of zero or less is treated like a missing one, so a caller that gets a value can rely on
// it being positive.
std::optional<Currency> MaxDiscountRate(HWND mainWindow)
{
    tagCY rate{};
    if (!LedgerInfo(mainWindow, 0, kInfoMaxDiscount, &rate) || Currency(rate) <= Currency()) return std::nullopt;
    return Currency(rate);
}

// Finds the lowest period whose accrual posting still exists. A stored number alone is not enough,
// since BuchungExist must confirm it for that period and year. The result 0 covers a missing row,
// a failed open and no surviving posting.
LONG FirstAccrualPostingPeriod(HWND mainWindow, LONG year)
{
    qvx::RecordPtr accruals(dbCreateOpenRecord(mainWindow, nullptr, "*AbgrBuch", ktutils::kOpenRead));
    if (!accruals) return 0;
    SetFieldValue(accruals.get(), k::AbgrBuchJahr, &year);
    if (!dbFind(accruals.get(), k::AbgrBuchJahr)) return 0;
    DWORD numbers[kAccrualPeriods + 1] = {};
    // The call passes no size, so the array must be large enough for the whole vector. Period 1 is
    // at index 0: with numbers 0, 0, 57 the first check is for posting 57 in period 3.
    GetFieldValue(accruals.get(), k::AbgrBuchNr, numbers);
    for (LONG period = 1; period <= kAccrualPeriods; ++period) {
        const DWORD number = numbers[period - 1];
        if (number && BuchungExist(mainWindow, number, MakePeriode(period, year))) return period;
    }
    return 0;
}

// A failed lookup and a stored 0 both give 0, so callers cannot tell them apart.
LONG ReceivablesAssignmentMode(HWND mainWindow)
{
    LONG mode = 0;
    return LedgerInfo(mainWindow, 0, ktutils::kInfoZession, &mode) ? mode : 0;
}

// Checks each part for itself and not the calendar: 31 February 2001 passes, day 0 or the year
// 1900 does not.
bool PlausiblePostingDate(const tagKDATE& date)
{
    return date.day >= 1 && date.day <= 31 && date.month >= 1 && date.month <= 12 && date.year >= 1901 &&
           date.year <= 2099;
}

// Compares the pattern with the start of the account, ignoring ASCII case. The pattern 1?3 matches
// 12345 but not 12, because ? still needs a character in its place. An empty pattern matches every
// account.
bool MatchesControlPattern(const std::string& account, const std::string& pattern)
{
    if (account.size() < pattern.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && qvx::asciiUpper(pattern[i]) != qvx::asciiUpper(account[i])) return false;
    return true;
}

bool YearInAssetLife(HWND mainWindow, const tagKDATE& acquired, LONG finishedYear, PERIODE finishedPeriod, LONG year)
{
    PERIODE start = 0;
    DateToPeriode(mainWindow, &acquired, &start);
    const auto lastYear = static_cast<LONG>(PeriodeGetJahr(finishedPeriod));
    // The earlier of the two end years counts, and a finishedYear of 0 means none is set. If
    // finishedPeriod lies in 2003, a finishedYear of 2001 ends the life in 2001, while 0 or 2005
    // leaves it at 2003. Both the first and the last year belong to the life.
    const LONG end = finishedYear && finishedYear <= lastYear ? finishedYear : lastYear;
    return static_cast<LONG>(PeriodeGetJahr(start)) <= year && year <= end;
}

}  // namespace ktfibu

using namespace ktfibu;

// Goes through three slots, skipping those with an invalid start date or one after date. A later
// slot overwrites an earlier one without comparing the rates: with starts in 2001, 2006 and 2009,
// a date in 2007 gets the second. Without a match, value stays untouched and the result is false.
bool ktfibu::HighestDecliningRate(const tagWUXRECORD* constants, const tagKDATE& date, tagCY* value)
{
    namespace f = ids::KtFibu;
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        tagKDATE from{};
        GetVectorFieldValue(constants, f::FKAnbuDegrPDate, i, &from);
        if (!DateIsValid(&from) || DateCmp(&from, &date) > 0) continue;
        GetVectorFieldValue(constants, f::FKAnbuDegrP, i, value);
        found = true;
    }
    return found;
}

LONG AnbuGetInfo(HWND mainWindow, LONG item, tagKDATE date, tagCY* value)
{
    if (item != 1 || !value) return 0;
    qvx::RecordPtr constants = Constants(mainWindow);
    if (!constants) return 0;
    ktfibu::HighestDecliningRate(constants.get(), date, value);
    return 1;
}

// The global posting date wins when it is plausible, otherwise today's date is used. The result is
// 1 even for a null pointer, so it says nothing about which source was taken.
LONG FibuGetBuchDatum(HWND mainWindow, tagKDATE* date)
{
    if (!date) return 1;
    tagKDATE global{};
    if (GlobGetValue(mainWindow, kGlobBuchDatum, QVT_DATE, nullptr, &global) && PlausiblePostingDate(global))
        *date = global;
    else
        GetCurDate(date);
    return 1;
}

LONG FibuGetBuchPeriode(HWND mainWindow, PERIODE* periode)
{
    if (!periode) return 1;
    PERIODE global = 0;
    if (GlobGetValue(mainWindow, kGlobBuchPeriode, QVT_PERIODE, nullptr, &global)) {
        const unsigned period = PeriodeGetPeriode(global), year = PeriodeGetJahr(global);
        // Period 13 is accepted as well as 1 to 12. A global value outside these bounds is
        // ignored, and the period is then derived from the posting date.
        if (period >= 1 && period <= 13 && year >= 1901 && year <= 2099) {
            *periode = global;
            return 1;
        }
    }
    tagKDATE date{};
    FibuGetBuchDatum(mainWindow, &date);
    // 0 marks a date for which no period could be determined; the function still returns 1, so
    // callers must test the period itself.
    if (!DateToPeriode(mainWindow, &date, periode)) *periode = 0;
    return 1;
}

LONG FibuGetLast(HWND mainWindow, DWORD* number, PERIODE* periode, std::string* belegNr, tagKDATE* belegDatum,
                 BOOL manualOnly)
{
    namespace f = ids::KtFibu;
    // The outputs are cleared before anything can fail, so after a result of 0 they hold zeros and
    // empty text. Each pointer may be null when the caller does not need that value.
    if (number) *number = 0;
    if (periode) *periode = 0;
    if (belegNr) belegNr->clear();
    if (belegDatum) *belegDatum = tagKDATE{};
    qvx::RecordPtr postings = detail::OpenForReading(mainWindow, "$bBuchung");
    if (!postings) return 0;
    const bool opened = manualOnly ? dbOpenQuerySQL(postings.get(), ktutils::kOpenRead, sql::kLetzteBuchungMitFlag,
                                                    {kBuchFlagManuell})
                                   : dbOpenQuerySQL(postings.get(), ktutils::kOpenRead, sql::kLetzteBuchung);
    if (!opened || !dbStepFirst(postings.get())) return 0;
    if (number) *number = detail::ValueOf<DWORD>(postings.get(), f::BuchBuchungsNr);
    if (periode) *periode = detail::ValueOf<DWORD>(postings.get(), f::BuchPeriode);
    if (belegNr) *belegNr = qvx::TextField(postings.get(), f::BuchBelegNr);
    if (belegDatum) GetFieldValue(postings.get(), f::BuchBelegDatum, belegDatum);
    return 1;
}

// amount goes in as the sum to add and comes back as the new total: 100.00 stored and 25.50 passed
// give 125.50. Without a readable constants row nothing is added and amount keeps its value.
LONG FibuUpdateKontrollSumme(HWND mainWindow, const char* account, tagCY* amount)
{
    namespace f = ids::KtFibu;
    if (!amount) return 0;
    qvx::RecordPtr constants(CreateRecord(mainWindow, Instance(), "$sFibuK"));
    // Read, add and write in one transaction, so that two workstations
    // adding at once lose neither amount.
    if (!constants || !dbBeginTrans(mainWindow)) return 0;
    LONG result = 0;
    if (ReadFibuKonst(mainWindow, constants.get())) {
        const Currency stored = detail::MoneyOf(constants.get(), f::FKFibuKontrollSumme);
        const std::string pattern = qvx::TextField(constants.get(), f::FKFibuKontrollSumKz);
        // An account outside the pattern adds nothing: the caller gets the stored total, result
        // stays 0 and the transaction is aborted. A null account or an empty pattern skips this
        // test, so the amount is added.
        if (account && !pattern.empty() && !MatchesControlPattern(account, pattern)) {
            *amount = stored.Cy();
        } else {
            const tagCY total = (stored + Currency(*amount)).Cy();
            SetFieldValue(constants.get(), f::FKFibuKontrollSumme, &total);
            if (WriteFibuKonst(mainWindow, constants.get())) {
                *amount = total;
                result = 1;
            }
        }
    }
    // The transaction has to be ended on both paths. Success is reported only when the commit
    // itself succeeds.
    if (result)
        result = dbEndTrans(mainWindow) ? 1 : 0;
    else
        dbAbortTrans(mainWindow);
    return result;
}

// A result of 1 with year 0 means that the query ran but found no such year; 0 means that the
// headers could not be opened or queried.
LONG GetFirstAfAJahr(HWND mainWindow, LONG* year)
{
    namespace k = ids::KtrWin;
    if (year) *year = 0;
    qvx::RecordPtr header = Headers(mainWindow);
    if (!header || !dbOpenQuerySQL(header.get(), ktutils::kOpenRead, sql::kErstesAfAJahr)) return 0;
    if (year && dbStepFirst(header.get())) *year = qvx::LongField(header.get(), k::FKopfBuchJahr);
    return 1;
}

LONG BuchJahrInAnlLife(HWND mainWindow, const tagWUXRECORD* asset, LONG year)
{
    namespace k = ids::KtrWin;
    if (!asset) return 0;
    return ktfibu::YearInAssetLife(mainWindow, qvx::FieldValue<tagKDATE>(asset, k::AnlDate),
                                   qvx::LongField(asset, k::AnlJahrFertig),
                                   static_cast<PERIODE>(qvx::LongField(asset, k::AnlPerFertig)), year)
               ? 1
               : 0;
}

// Looks for a year that is not deleted and, when there is none, asks whether to create one.
// Refusing returns 0 before the constants are touched.
LONG FibuInit(HWND mainWindow)
{
    namespace k = ids::KtrWin;
    namespace f = ids::KtFibu;
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenReadWrite));
    if (!header) return 0;
    bool open = false;
    for (BOOL ok = dbGetFirst(header.get(), k::FKopfBuchJahr); ok && !open;
         ok = dbGetNext(header.get(), k::FKopfBuchJahr))
        open = !ktutils::YearIsDeleted(header.get());
    // Closes the headers before the question is shown and KtEditMandant runs, so this function
    // holds no writable header record during either.
    header.reset();
    const bool create = !open;
    if (create && DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, f::sKeinBuchJahr) != IDYES) return 0;
    qvx::RecordPtr constants(CreateRecord(mainWindow, Instance(), "$sFibuK"));
    // Runs for existing companies too, so a missing constants row is added at start. A failed
    // write does not change the result.
    if (constants && !ReadFibuKonst(mainWindow, constants.get())) WriteFibuKonst(mainWindow, constants.get());
    return create ? KtEditMandant(mainWindow) : 1;
}

LONG FibuExit(HWND) { return 1; }
