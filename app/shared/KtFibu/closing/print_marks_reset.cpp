/*
 * Takes back the print marks and the closed periods of a fiscal year. The exported functions check
 * the period range where they take one, then call a driver (journalReset, accountSheetReset or
 * reopen) that holds one MarkReset on its stack. Its begin() opens the header record and the
 * transaction and finds the year, the work step changes the header and the rows that depend on it,
 * commit() ends the transaction, and the protocol line follows. The destructor aborts a
 * transaction that is still open, so a return before commit() undoes the work.
 */
#include "KtFibu/closing/print_marks_reset.h"

#include <cstdio>
#include <vector>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

using detail::ValueOf;

// The periods a reset covers, 1 to 13 for a whole year.
struct ResetRange {
    LONG year = 0;
    LONG first = 1, last = 13;
    // Not the same as first 1 and last 13: a period reset over 1 to 13 leaves the postings of
    // period 0 alone and passes different guards.
    bool wholeYear = true;

    // The whole-period bounds of the postings; a whole year includes its
    // period 0.
    std::vector<qvx::SqlValue> bounds() const
    {
        // A whole year binds period 0 to period 13 of the year; a reset of 4 to 6 binds exactly
        // those two as its lower and upper bound.
        return {qvx::SqlValue(static_cast<LONG>(MakePeriode(wholeYear ? 0 : first, year))),
                qvx::SqlValue(static_cast<LONG>(MakePeriode(last, year)))};
    }
};

// One reset: the year's header read-write inside one transaction, the
// waiting pointer while it runs. A refusal shows its text with the year.
class MarkReset {
public:
    explicit MarkReset(HWND mainWindow) : main_(mainWindow) { MouseWait(); }
    ~MarkReset()
    {
        if (open_) dbAbortTrans(main_);
        MouseNormal();
    }
    // A copy would abort the same transaction a second time.
    MarkReset(const MarkReset&) = delete;
    MarkReset& operator=(const MarkReset&) = delete;

    // Opens the headers and the transaction and finds the year; false
    // (with the text shown) when the year is missing.
    bool begin(LONG year, UINT missingText)
    {
        year_ = year;
        header_.reset(dbCreateOpenRecord(main_, nullptr, "*bFibuHd", ktutils::kOpenReadWrite));
        if (!header_ || !dbBeginTrans(main_)) return false;
        // Set before the year is looked up, so that a missing year also leaves through the abort
        // in the destructor.
        open_ = true;
        return FindYearForVariant(main_, header_.get(), year) || refuse(missingText);
    }
    // The result is false in every case, so a work step can show its text and stop with one return
    // statement.
    bool refuse(UINT text)
    {
        DLLMsgBox(Instance(), ktutils::kInfoBox, main_, text, static_cast<int>(year_));
        return false;
    }
    // Commits; false when the commit failed.
    bool commit()
    {
        // Cleared first, so the destructor does not abort after dbEndTrans has run.
        open_ = false;
        return dbEndTrans(main_) != 0;
    }
    // The text is the format string. Year and period are both passed each time; a text that names
    // only the year ignores the surplus argument.
    void protocol(UINT text, LONG period = 0) const
    {
        char line[256] = "";
        std::snprintf(line, sizeof line, Text(text).c_str(), static_cast<int>(year_), static_cast<int>(period));
        ProtoWriteString(main_, line);
    }
    LONG headerLong(WORD field) const { return qvx::LongField(header_.get(), field); }
    tagWUXRECORD* header() const { return header_.get(); }
    HWND window() const { return main_; }

private:
    HWND main_;
    LONG year_ = 0;
    qvx::RecordPtr header_;
    bool open_ = false;
};

bool updateHeader(MarkReset& reset) { return dbUpdate(reset.header(), k::FKopfBuchJahr) != 0; }

// Period p lives in element p - 1, so periods 1 to 13 use elements 0 to 12. Period 0 has no
// element, and range.first must be at least 1.
void clearElements(tagWUXRECORD* record, WORD field, const ResetRange& range)
{
    const DWORD zero = 0;
    for (LONG p = range.first; p <= range.last; ++p) SetVectorFieldValue(record, field, p - 1, &zero);
}

// Deletes the rows an Austrian company's final print left for the range;
// other companies have none. The run tables are those of the final journal
// and account-sheet prints.
bool deleteAustrianRunRows(HWND mainWindow, const char* query, const ResetRange& range)
{
    if (KtGetLand(mainWindow) != ktutils::kOesterreich) return true;
    return dbCommandSQL(mainWindow, query, range.bounds()) != 0;
}

// Checks everything that can refuse before the first field is changed. The steps after that are
// chained, so the first failure skips the rest and the caller returns without a commit.
bool resetJournal(MarkReset& reset, const ResetRange& range)
{
    tagWUXRECORD* header = reset.header();
    // The last period whose account sheets are printed, 0 for none. With sheets printed through 6,
    // a reset from period 4 is refused and one from period 7 goes ahead.
    const LONG sheets = reset.headerLong(k::FKopfKontenblGedrBis);
    if (sheets != 0 && (range.wholeYear || sheets >= range.first))
        return reset.refuse(f::sJournalResetKontenblaetter);
    if (range.wholeYear && reset.headerLong(k::FKopfAbgMonat) != 0) return reset.refuse(f::sJournalResetAbgeschlossen);
    qvx::SetLongField(header, k::FKopfJournalGedrBis, range.first - 1);
    clearElements(header, k::FKopfJournalNr, range);
    clearElements(header, k::FKopfJournalSeite, range);
    return updateHeader(reset) && dbCommandSQL(reset.window(), sql::kJournalMarkenLoeschen, range.bounds()) &&
           deleteAustrianRunRows(reset.window(), sql::kJournalLaufLoeschen, range);
}

// Clears the print state of every balance row of the year: the print
// amounts only when the range starts with period 1.
bool resetBalancePrintState(HWND mainWindow, const ResetRange& range)
{
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenReadWrite));
    if (!rows) return false;
    ClearRecord(rows.get());
    // The year is the only field set after the clearing, so the filter selects the balance rows of
    // the whole year.
    SetFieldValue(rows.get(), k::SaldenJahr, &range.year);
    if (!dbOpenQueryFilter(rows.get(), ktutils::kOpenReadWrite, k::SaldenSuchIndex)) return false;
    const tagCY zero{};
    const PERIODE noPeriod = 0;
    for (BOOL ok = dbStepFirst(rows.get()); ok; ok = dbStepNext(rows.get())) {
        // These four amounts exist once per row and not per period, so a reset that starts later
        // has no part of them it could clear.
        if (range.first == 1)
            for (WORD field : {k::SaldenDruckVortrag, k::SaldenDruckSoll, k::SaldenDruckHaben, k::SaldenDruckSaldo})
                SetFieldValue(rows.get(), field, &zero);
        clearElements(rows.get(), k::SaldenLetzteSeitenNr, range);
        clearElements(rows.get(), k::SaldenLetzteBuchNr, range);
        SetFieldValue(rows.get(), k::SaldenLetztePeriode, &noPeriod);
        if (!dbUpdate(rows.get(), k::SaldenMainIndex)) return false;
    }
    return true;
}

bool resetAccountSheets(MarkReset& reset, const ResetRange& range)
{
    if (range.wholeYear && reset.headerLong(k::FKopfAbgMonat) != 0) return reset.refuse(f::sJahrTeilweiseAbgeschlossen);
    // Each kind of sheet has its own mark. All four drop to the period before the range: 3 for a
    // reset from period 4, 0 for a whole year.
    for (WORD field : {k::FKopfKontenblGedrBis, k::FKopfSachKtoBlGedrBis, k::FKopfDebKtoBlGedrBis,
                       k::FKopfKredKtoBlGedrBis})
        qvx::SetLongField(reset.header(), field, range.first - 1);
    // The line statement takes the year as a third value after the two bounds; the order must
    // match its placeholders.
    std::vector<qvx::SqlValue> lines = range.bounds();
    lines.emplace_back(range.year);
    HWND main = reset.window();
    return updateHeader(reset) && dbCommandSQL(main, sql::kKontoblattMarkenLoeschen, range.bounds()) &&
           dbCommandSQL(main, sql::kKontoblattZeilenLoeschen, lines) && resetBalancePrintState(main, range) &&
           deleteAustrianRunRows(main, sql::kKontoblattLaufLoeschen, range);
}

// Keeps period 0 out, which would make clearElements write to element -1.
bool validRange(LONG first, LONG last) { return first >= 1 && first <= last && last <= 13; }

LONG journalReset(HWND mainWindow, const ResetRange& range)
{
    MarkReset reset(mainWindow);
    if (!reset.begin(range.year, f::sJournalResetJahrFehlt) || !resetJournal(reset, range) || !reset.commit()) return 0;
    reset.protocol(f::sProtJournalReset);
    return 1;
}

LONG accountSheetReset(HWND mainWindow, const ResetRange& range)
{
    MarkReset reset(mainWindow);
    if (!reset.begin(range.year, f::sBuchJahrFehlt) || !resetAccountSheets(reset, range) || !reset.commit()) return 0;
    reset.protocol(f::sProtKontenblaetterReset);
    return 1;
}

// The header holds the last closed period, so reopening from period 5 leaves 4 there, and
// reopening from 1 leaves 0, which means none is closed.
LONG reopen(HWND mainWindow, LONG year, LONG first)
{
    MarkReset reset(mainWindow);
    if (!reset.begin(year, f::sBuchJahrFehlt)) return 0;
    qvx::SetLongField(reset.header(), k::FKopfAbgMonat, first - 1);
    if (!updateHeader(reset) || !reset.commit()) return 0;
    reset.protocol(f::sProtBuchJahrReset, first);
    return 1;
}

}  // namespace

}  // namespace ktfibu

LONG BuchJournalReset(HWND mainWindow, LONG year) { return ktfibu::journalReset(mainWindow, {year, 1, 13, true}); }

LONG BuchJournalResetPeriode(HWND mainWindow, LONG year, LONG first, LONG last)
{
    if (!ktfibu::validRange(first, last)) return 0;
    return ktfibu::journalReset(mainWindow, {year, first, last, false});
}

LONG KontenBlaetterReset(HWND mainWindow, LONG year)
{
    return ktfibu::accountSheetReset(mainWindow, {year, 1, 13, true});
}

LONG KontenBlaetterResetPeriode(HWND mainWindow, LONG year, LONG first, LONG last)
{
    if (!ktfibu::validRange(first, last)) return 0;
    return ktfibu::accountSheetReset(mainWindow, {year, first, last, false});
}

LONG BuchJahrReset(HWND mainWindow, LONG year) { return ktfibu::reopen(mainWindow, year, 1); }

LONG BuchJahrResetPeriode(HWND mainWindow, LONG year, LONG first)
{
    // With 13 as the fixed end, this accepts a first period from 1 to 13.
    if (!ktfibu::validRange(first, 13)) return 0;
    return ktfibu::reopen(mainWindow, year, first);
}
