// The first open period and the closing and print checks on the fiscal-year
// headers.
#include "KtFibu/closing/closing_checks.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/private_share.h"
#include "KtFibu/postings/reversal.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace ktfibu {

namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

// A header field as a number.
LONG Field(const tagWUXRECORD* header, WORD id) { return qvx::LongField(header, id); }

// The returned pointer owns the record and is null when the table cannot be opened, so callers
// test it before they read a field.
qvx::RecordPtr OpenHeaders(HWND mainWindow)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
}

CheckResult Refused(std::string reason) { return CheckResult{false, std::move(reason)}; }

// Whether the headers have a row that counts (for the variants that honour
// deletion marks: one without mark).
bool AnyYear(HWND mainWindow, tagWUXRECORD* header)
{
    const bool honour = HonoursDeletedYears(mainWindow);
    // This moves the record's position. The walk that follows in WalkCheck is not affected,
    // because it starts again from the first year.
    for (BOOL ok = dbGetFirst(header, k::FKopfBuchJahr); ok; ok = dbGetNext(header, k::FKopfBuchJahr))
        if (!honour || !ktutils::YearIsDeleted(header)) return true;
    return false;
}

// How the open-year walk ended.
enum class WalkEnd { Decided, TableEnd, DeletedYear };

// Visits the years of the open-year walk until the visitor returns true.
WalkEnd WalkOpenYears(HWND mainWindow, tagWUXRECORD* header, const std::function<bool(tagWUXRECORD*)>& visit)
{
    // Deleted years at the start are skipped, but one found later ends the walk. With 2019
    // deleted, 2020 and 2021 valid, 2022 deleted and 2023 valid, only 2020 and 2021 are visited.
    // Years closed completely are visited too; passing over them is left to the visitor.
    const bool honour = HonoursDeletedYears(mainWindow);
    BOOL ok = dbGetFirst(header, k::FKopfBuchJahr);
    if (honour)
        while (ok && ktutils::YearIsDeleted(header)) ok = dbGetNext(header, k::FKopfBuchJahr);
    for (; ok; ok = dbGetNext(header, k::FKopfBuchJahr)) {
        if (honour && ktutils::YearIsDeleted(header)) return WalkEnd::DeletedYear;
        if (visit(header)) return WalkEnd::Decided;
    }
    return WalkEnd::TableEnd;
}

// Whether the query finds no unprinted row from the period to the end of its
// year; false when it fails.
bool NonePending(HWND mainWindow, const char* query, LONG period, LONG year)
{
    const auto y = static_cast<unsigned>(year);
    // KtoBlGedruckt passes period - 1, which is -1 for a year without a print mark. Unclamped, the
    // cast to unsigned would turn that into a huge period number.
    const PERIODE from = MakePeriode(static_cast<unsigned>(std::max(period, LONG{0})), y);
    // The upper end lies far above period 13, so rows in the last period are always inside the
    // range.
    const PERIODE to = MakePeriode(0xFFFF, y);
    std::int64_t pending = 0;
    return dbGetNumberFromSQLEx(mainWindow, query, {from, to}, &pending) && pending == 0;
}

// The frame of the period and journal checks: refused when no year counts;
// else the first year of the open-year walk for which decide returns true
// decides (with N periods a year), and a walk without one allows.
CheckResult WalkCheck(HWND mainWindow, LONG year,
                      const std::function<bool(tagWUXRECORD*, LONG, CheckResult*)>& decide)
{
    qvx::RecordPtr header = OpenHeaders(mainWindow);
    if (!header) return Refused("");
    if (!AnyYear(mainWindow, header.get())) return Refused(Formatted(f::sBuchJahrFehlt, year));
    const LONG n = static_cast<LONG>(PeriodsOfYear(mainWindow));
    CheckResult result;
    // How the walk ended does not matter here, since only `result` counts. A decide that returns
    // true without touching `result` has allowed the request.
    WalkOpenYears(mainWindow, header.get(), [&](tagWUXRECORD* h) { return decide(h, n, &result); });
    return result;
}

LONG Shown(HWND mainWindow, const CheckResult& result, BOOL show)
{
    // The reason goes in as an argument, not as the format, so a percent sign in it is not
    // interpreted.
    if (!result.allowed && show) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, "%s", result.reason.c_str());
    return result.allowed ? 1 : 0;
}

}  // namespace

bool HonoursDeletedYears(HWND mainWindow) { return PeriodsOfYear(mainWindow) == 13; }

// On success the record stands on the year, and the caller can read its marks from it directly.
// Any further call with the same record replaces those fields.
bool FindYearForVariant(HWND mainWindow, tagWUXRECORD* header, LONG year)
{
    SetFieldValue(header, k::FKopfBuchJahr, &year);
    if (!dbFind(header, k::FKopfBuchJahr)) return false;
    return !HonoursDeletedYears(mainWindow) || !ktutils::YearIsDeleted(header);
}

// Compares the request with the first year that is not closed through N. With 13 periods, 2022
// closed through 13 and 2023 through 5, period 5 of 2023 is refused as closed and period 6 is
// allowed. A request for 2022 or 2024 is refused with a text naming 2023. Only the lower bound is
// tested, so period 8 of 2023 passes as well.
CheckResult CheckPerAbschluss(HWND mainWindow, LONG year, LONG period)
{
    return WalkCheck(mainWindow, year, [&](tagWUXRECORD* h, LONG n, CheckResult* result) {
        const LONG closed = Field(h, k::FKopfAbgMonat);
        if (closed >= n) return false;
        const LONG found = Field(h, k::FKopfBuchJahr);
        if (found != year)
            *result = Refused(Formatted(n == 13 ? f::sErst13Abgeschlossen : f::sErst12Abgeschlossen, found));
        else if (period <= closed)
            *result = Refused(Formatted(f::sPeriodeAbgeschlossen, period));
        return true;
    });
}

// Works like CheckPerAbschluss but on the journal mark, and with a strict comparison, because the
// last printed period may be repeated. With the mark at 4, period 3 is refused while 4 and 5 are
// allowed.
CheckResult CheckJournalDruck(HWND mainWindow, LONG year, LONG period)
{
    return WalkCheck(mainWindow, year, [&](tagWUXRECORD* h, LONG n, CheckResult* result) {
        const LONG printed = Field(h, k::FKopfJournalGedrBis);
        const LONG found = Field(h, k::FKopfBuchJahr);
        // The last printed period of the requested year may be printed again.
        if (printed > n || (printed == n && found != year)) return false;
        if (found != year)
            *result = Refused(Formatted(n == 13 ? f::sErst13Gedruckt : f::sErst12Gedruckt, found));
        else if (period < printed)
            *result = Refused(Formatted(f::sPeriodeGedruckt, period));
        return true;
    });
}

// A missing year or one already closed returns at once, since the other tests would say nothing
// useful about it. After that the reasons are collected, so the user sees everything that is open
// in one message.
CheckResult CheckJahresabschluss(HWND mainWindow, LONG year, bool correction)
{
    qvx::RecordPtr header = OpenHeaders(mainWindow);
    if (!header) return Refused("");
    // This heading precedes the reasons and is handed out only when at least one was added.
    std::string text = Formatted(f::sJahresAbschlussNicht, year);
    bool refused = false;
    // The reasons after the closing state each start a new block.
    auto add = [&](const std::string& reason, bool block) {
        if (block) text += "$c";
        text += reason;
        refused = true;
    };
    if (!FindYearForVariant(mainWindow, header.get(), year)) {
        add(Formatted(f::sBuchJahrFehlt, year), false);
        return Refused(text);
    }
    const LONG closed = Field(header.get(), k::FKopfAbgMonat);
    if (closed > 12 && !correction) {
        add(Formatted(f::sBuchJahrSchonZu, year), false);
        return Refused(text);
    }
    const LONG n = static_cast<LONG>(PeriodsOfYear(mainWindow));
    // With 13 periods a year, the first 12 must already be closed. Period 13 itself may still be
    // open.
    if (n == 13 && closed < 12) add(Text(f::sNichtAllePerioden), false);
    // The marks are copied out now because the look-up of the following year below moves the same
    // record.
    const LONG journal = Field(header.get(), k::FKopfJournalGedrBis);
    const LONG sheets = Field(header.get(), k::FKopfKontenblGedrBis);
    const LONG privateDone = Field(header.get(), k::FKopfPrivatGebucht);
    // Two conditions must hold: the mark has reached N, and no posting from period N on is still
    // unprinted. The mark alone would miss a posting without a print, and the query alone does not
    // look at earlier periods.
    if (journal != n || !JournalGedruckt(mainWindow, year)) add(Text(f::sJournalNichtGedruckt), true);
    // The query starts one period below the mark, while GetLastKtoBlPeriode supplies the least of
    // the three sheet marks. One kind of sheet lagging behind is therefore enough to refuse.
    if (!KtoBlGedruckt(mainWindow, sheets, year) || GetLastKtoBlPeriode(mainWindow, year) != n)
        add(Text(f::sKontenblNichtGedruckt), true);
    LONG incomeSurplus = 0;
    // The private share counts only with income-surplus accounting and when such a share exists.
    // If FibuGetInfo fails, the condition is passed over.
    if (FibuGetInfo(mainWindow, 0, ktutils::kInfoIncomeSurplus, &incomeSurplus) && incomeSurplus &&
        DoExistPrivatanteil(mainWindow) && !privateDone)
        add(Text(f::sPrivatNichtGebucht), true);
    // A regular closing needs the header of the following year; a correction does not.
    if (!correction && !FindYearForVariant(mainWindow, header.get(), year + 1))
        add(Formatted(f::sBuchJahrFehlt, year + 1), true);
    return refused ? Refused(text) : CheckResult{};
}

}  // namespace ktfibu

using namespace ktfibu;

LONG FibuGetFirstLastBuchPeriode(HWND mainWindow, PERIODE* first, PERIODE* last)
{
    namespace k = ids::KtrWin;
    PERIODE firstOpen = 0, lastOpen = 0;
    qvx::RecordPtr header = OpenHeaders(mainWindow);
    WalkEnd end = WalkEnd::TableEnd;
    if (header) {
        const LONG n = static_cast<LONG>(PeriodsOfYear(mainWindow));
        end = WalkOpenYears(mainWindow, header.get(), [&](tagWUXRECORD* h) {
            const LONG closed = Field(h, k::FKopfAbgMonat);
            if (closed >= n) return false;
            // The later of the two marks wins: closed 3 and journal 6 give period 6, closed 5 and
            // journal 2 give period 6 as well.
            const LONG period = std::max(closed + 1, Field(h, k::FKopfJournalGedrBis));
            firstOpen = MakePeriode(static_cast<unsigned>(period), static_cast<unsigned>(Field(h, k::FKopfBuchJahr)));
            return true;
        });
        const bool honour = HonoursDeletedYears(mainWindow);
        // A walk that ran through every year leaves no open period at all.
        for (BOOL ok = end != WalkEnd::TableEnd ? dbGetLast(header.get(), k::FKopfBuchJahr) : FALSE; ok;
             ok = dbGetPrev(header.get(), k::FKopfBuchJahr)) {
            if (honour && ktutils::YearIsDeleted(header.get())) continue;
            lastOpen = MakePeriode(static_cast<unsigned>(n),
                                   static_cast<unsigned>(Field(header.get(), k::FKopfBuchJahr)));
            break;
        }
    }
    if (first) *first = firstOpen;
    if (last) *last = lastOpen;
    // The result speaks for the last period only, so a caller that needs the first one must test
    // it for 0 itself.
    return lastOpen ? 1 : 0;
}

LONG FibuGetBuchJahr(HWND mainWindow, LONG* year)
{
    PERIODE first = 0;
    FibuGetFirstLastBuchPeriode(mainWindow, &first, nullptr);
    if (year) *year = static_cast<LONG>(PeriodeGetJahr(first));
    return 1;
}

LONG FibuJahrIsDeleted(HWND mainWindow, LONG year)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr header = OpenHeaders(mainWindow);
    if (!header) return 0;
    SetFieldValue(header.get(), k::FKopfBuchJahr, &year);
    // A missing year gives 0 just like an unmarked one, so 0 does not prove that the year exists.
    return dbFind(header.get(), k::FKopfBuchJahr) && ktutils::YearIsDeleted(header.get()) ? 1 : 0;
}

LONG FibuCanPerAbschluss(HWND mainWindow, LONG year, LONG period, BOOL show)
{
    return Shown(mainWindow, CheckPerAbschluss(mainWindow, year, period), show);
}

LONG FibuCanJournalDruck(HWND mainWindow, LONG year, LONG period, BOOL show)
{
    return Shown(mainWindow, CheckJournalDruck(mainWindow, year, period), show);
}

LONG FibuCanJahresabschluss(HWND mainWindow, LONG year, BOOL show, BOOL correction)
{
    return Shown(mainWindow, CheckJahresabschluss(mainWindow, year, correction != 0), show);
}

LONG JournalGedruckt(HWND mainWindow, LONG year)
{
    const auto n = static_cast<LONG>(PeriodsOfYear(mainWindow));
    return NonePending(mainWindow, sql::kJournalNichtGedruckt, n, year) ? 1 : 0;
}

LONG KtoBlGedruckt(HWND mainWindow, LONG period, LONG year)
{
    // A mark of 13 makes the query start at period 12, so the period before the mark is looked at
    // again.
    return NonePending(mainWindow, sql::kKontenblattNichtGedruckt, period - 1, year) ? 1 : 0;
}

LONG GetLastDruckPeriode(HWND mainWindow, LONG kind, LONG* year, LONG* period)
{
    namespace k = ids::KtrWin;
    // Cleared before the first return, so the caller never reads an old value, even on failure.
    if (period) *period = 0;
    qvx::RecordPtr header = OpenHeaders(mainWindow);
    if (!header || !year) return 0;
    SetFieldValue(header.get(), k::FKopfBuchJahr, year);
    // Takes the next later year when the requested one is missing or skipped: a request for 2021,
    // marked deleted, ends at 2022 where marks are honoured. Callers must compare *year with what
    // they asked for.
    BOOL ok = dbFindGreaterEq(header.get(), k::FKopfBuchJahr);
    if (HonoursDeletedYears(mainWindow))
        while (ok && ktutils::YearIsDeleted(header.get())) ok = dbGetNext(header.get(), k::FKopfBuchJahr);
    if (!ok) return 1;
    if (period) *period = Field(header.get(), kind == 1 ? k::FKopfJournalGedrBis : k::FKopfKontenblGedrBis);
    *year = Field(header.get(), k::FKopfBuchJahr);
    return 1;
}

LONG GetLastKtoBlPeriode(HWND mainWindow, LONG year)
{
    qvx::RecordPtr header = OpenHeaders(mainWindow);
    if (!header || !ktutils::FindFiscalYear(header.get(), year)) return 0;
    return ktutils::LastSheetPrintPeriod(header.get(), ktutils::SheetKind::All);
}

PERIODE KontenblattGetLastPrintPeriode(HWND mainWindow, LONG year, const char* kind)
{
    qvx::RecordPtr header = OpenHeaders(mainWindow);
    if (!header || !ktutils::FindFiscalYear(header.get(), year)) return 0;
    LONG mark = 0;
    // Only the first letter counts, in either case. An unknown letter keeps mark 0 and returns
    // period 0 with the year set, which differs from the plain 0 for a missing year.
    switch (kind ? qvx::asciiUpper(kind[0]) : 0) {
    case 0: mark = ktutils::LastSheetPrintPeriod(header.get(), ktutils::SheetKind::All); break;
    case 'D': mark = ktutils::LastSheetPrintPeriod(header.get(), ktutils::SheetKind::Customers); break;
    case 'K': mark = ktutils::LastSheetPrintPeriod(header.get(), ktutils::SheetKind::Suppliers); break;
    case 'S': mark = ktutils::LastSheetPrintPeriod(header.get(), ktutils::SheetKind::GeneralLedger); break;
    default: break;
    }
    return MakePeriode(static_cast<unsigned>(mark), static_cast<unsigned>(year));
}

LONG TestFirstBJ(HWND mainWindow, LONG* year, LONG* closed, LONG* printed)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr header = OpenHeaders(mainWindow);
    // Only the very first header is looked at. If it is marked deleted, the result is 0 in every
    // variant, the search does not go on to the next year, and the pointers stay as they were.
    if (!header || !dbGetFirst(header.get(), k::FKopfBuchJahr) || ktutils::YearIsDeleted(header.get())) return 0;
    const LONG closedThrough = Field(header.get(), k::FKopfAbgMonat);
    const LONG printedThrough = Field(header.get(), k::FKopfJournalGedrBis);
    if (year && closed && printed) {
        *year = Field(header.get(), k::FKopfBuchJahr);
        *closed = closedThrough;
        *printed = printedThrough;
    }
    // The limit is 12 even with 13 periods a year. Closed 11 and printed 12 already gives 0.
    return closedThrough < 12 && printedThrough < 12 ? 1 : 0;
}
