/*
 * Carries a fiscal year's closing balances, and on request its budget, into the following year
 * within one database transaction. FibuJahresabschluss opens that transaction, lets a
 * YearEndClosing run its steps and commits or aborts on the flag it returns. The year checks come
 * first because they also yield the target period the carry-forward postings need; marking the
 * year closed and carrying the budget follow. The steps share one header record, which is moved
 * from year to year, so each step looks up the year it needs. The first step that fails leaves its
 * text in a Failure, shown after the rollback.
 */
#include "KtFibu/closing/year_end.h"

#include <algorithm>
#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/period_closing.h"
#include "KtFibu/postings/reversal.h"
#include "KtFibu/closing/year_rules.h"
#include "KtFibu/module_instance.h"
#include "KtUtils/module_instance.h"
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

constexpr int kBudgetPeriods = 12;

// The failure of a step: the text to show (0: none) with its year.
struct Failure {
    UINT text = 0;
    LONG year = 0;
};

class YearEndClosing {
public:
    YearEndClosing(HWND mainWindow, LONG year)
        : main_(mainWindow), year_(year), periods_(static_cast<LONG>(PeriodsOfYear(mainWindow)))
    {
    }
    ~YearEndClosing()
    {
        // Null when run gave up before the window was opened.
        if (progress_) DlgCompClose(progress_);
    }
    YearEndClosing(const YearEndClosing&) = delete;
    YearEndClosing& operator=(const YearEndClosing&) = delete;

    bool run(bool balanceSheet, bool persons, bool budget, bool balanceAsBudget, bool complete);
    const Failure& failure() const { return failure_; }

private:
    // The result is false in every case, so a caller can write "condition || fail(...)" and return
    // the whole expression.
    bool fail(UINT text, LONG year = 0)
    {
        failure_ = {text, year};
        return false;
    }
    // A zero result of DlgCompUpdateText is taken as the user's cancel. It is asked for only here,
    // so a cancel takes effect at the start of the next step, not in the middle of one.
    bool step(UINT text)
    {
        return DlgCompUpdateText(progress_, Text(text).c_str()) || fail(f::sJahresAbschlussAbbruch);
    }
    bool checkYears(bool complete, LONG* targetPeriod);
    bool postCarryForwards(bool balanceSheet, bool persons, LONG targetPeriod, bool complete);
    bool markClosed();

    HWND main_;
    LONG year_;
    LONG periods_;
    HDLGCOMP progress_ = nullptr;
    // Preset so that failures without a text of their own (opening the record or the window, the
    // budget carry, the commit) still show a message.
    Failure failure_{f::sAbschlussNichtMoeglich, 0};
    qvx::RecordPtr header_;
};

bool YearEndClosing::checkYears(bool complete, LONG* targetPeriod)
{
    // A missing previous year is no obstacle, so the oldest year can be closed. If it exists, it
    // must be closed through its last period: with 12 periods, a value of 11 refuses. A correction
    // run skips this check.
    if (complete && FindYearForVariant(main_, header_.get(), year_ - 1) &&
        qvx::LongField(header_.get(), k::FKopfAbgMonat) != periods_)
        return fail(f::sVorjahrNichtAbgeschlossen, year_ - 1);
    if (!FindYearForVariant(main_, header_.get(), year_ + 1)) return fail(f::sBuchJahrFehlt, year_ + 1);
    const LONG closedNext = qvx::LongField(header_.get(), k::FKopfAbgMonat);
    // Below this line closedNext + 1 is at most periods_. With 12 periods, a next year closed
    // through 3 gives 4; if its FKopfJournalGedrBis is 5, the larger value 5 becomes the target
    // period.
    if (closedNext >= periods_) return fail(f::sBuchJahrSchonZu, year_ + 1);
    // The first open period of the next year.
    *targetPeriod = std::max(closedNext + 1, qvx::LongField(header_.get(), k::FKopfJournalGedrBis));
    if (!FindYearForVariant(main_, header_.get(), year_)) return fail(f::sBuchJahrFehlt, year_);
    return true;
}

bool YearEndClosing::postCarryForwards(bool balanceSheet, bool persons, LONG targetPeriod, bool complete)
{
    if (!step(complete ? f::sSaldovortragsbuchungen : f::sSVKorrektur)) return false;
    const UINT failed = complete ? f::sSaldovortraegeNichtGebucht : f::sSVKorrekturFehler;
    // The closing's engine works inside this run's transaction, which
    // takes everything back when a posting fails.
    AbschlussKontext context;
    if (!AbschlussKontextOeffnen(main_, &context, year_, false)) return fail(failed);
    const LONG target = year_ + 1;
    const bool posted =
        SVKorrekturBuchen(context, balanceSheet, persons, target, targetPeriod, periods_, YearCurrency(main_, target));
    // The engine's own text goes to the log only, and is fetched while the context is still open;
    // the user sees the general text of the step.
    if (!posted) LogMsg(1, "Jahresabschluss %ld: %s", static_cast<long>(year_), context.engine->GetErrorText().c_str());
    AbschlussKontextSchliessen(&context);
    return posted || fail(failed);
}

bool YearEndClosing::markClosed()
{
    if (!FindYearForVariant(main_, header_.get(), year_)) return fail(f::sBuchJahrFehlt, year_);
    // All six fields receive the number of periods, for example 12. When the following year is
    // closed later, checkYears compares FKopfAbgMonat with just this value.
    for (WORD field : {k::FKopfAbgMonat, k::FKopfJournalGedrBis, k::FKopfKontenblGedrBis, k::FKopfSachKtoBlGedrBis,
                       k::FKopfDebKtoBlGedrBis, k::FKopfKredKtoBlGedrBis})
        SetFieldValue(header_.get(), field, &periods_);
    return dbUpdate(header_.get(), k::FKopfBuchJahr) || fail(f::sJahresAbschlussNicht, year_);
}

bool YearEndClosing::run(bool balanceSheet, bool persons, bool budget, bool balanceAsBudget, bool complete)
{
    header_.reset(dbCreateOpenRecord(main_, nullptr, "*bFibuHd", ktutils::kOpenReadWrite));
    if (!header_) return false;
    progress_ = DlgCompOpen(main_, 3, Text(f::sJahresAbschlussTitel).c_str(), 0, 0);
    if (!progress_) return false;
    LONG targetPeriod = 0;
    if (!step(f::sSaldovortraege) || !checkYears(complete, &targetPeriod) ||
        !postCarryForwards(balanceSheet, persons, targetPeriod, complete))
        return false;
    // The year is marked only after its carry-forwards were posted; a correction run leaves the
    // header as it is.
    if (complete && !markClosed()) return false;
    // Either flag starts the carry. When both are set the balances win, because CarryBudgetForward
    // chooses its source field by balanceAsBudget alone.
    if (budget || balanceAsBudget) {
        if (!step(f::sBudgetvortrag)) return false;
        if (!CarryBudgetForward(main_, year_, balanceAsBudget)) return false;
    }
    return true;
}

// Sets the budget of periods 1 to 12 of the account's row of the year,
// creating the row when it is missing.
bool storeBudget(tagWUXRECORD* target, const std::string& konto, LONG year, const Currency* values)
{
    SetFieldValue(target, k::SaldenKonto, konto.c_str());
    SetFieldValue(target, k::SaldenJahr, &year);
    const bool exists = dbFind(target, k::SaldenMainIndex) != 0;
    if (!exists) {
        // The record is reused for one account after another, so values of an earlier row must not
        // slip into a new one. Clearing also wipes the search key, which is why both key fields
        // are set again.
        ClearRecord(target);
        SetFieldValue(target, k::SaldenKonto, konto.c_str());
        SetFieldValue(target, k::SaldenJahr, &year);
    }
    for (int i = 0; i < kBudgetPeriods; ++i) SetVectorFieldValue(target, k::SaldenBudget, i, &values[i].Cy());
    return exists ? dbUpdate(target, k::SaldenMainIndex) != 0 : dbStore(target, k::SaldenMainIndex) != 0;
}

}  // namespace

bool CarryBudgetForward(HWND mainWindow, LONG year, bool balanceAsBudget)
{
    const LONG from = YearCurrency(mainWindow, year);
    const LONG to = YearCurrency(mainWindow, year + 1);
    qvx::RecordPtr source(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenRead));
    // Two records on the same table: the source walks its query while the target is searched and
    // written, so storing a row does not move the walk.
    qvx::RecordPtr target(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenReadWrite));
    if (!source || !target) return false;
    // With everything cleared but the year, the record serves as the filter of the query.
    ClearRecord(source.get());
    SetFieldValue(source.get(), k::SaldenJahr, &year);
    if (!dbOpenQueryFilter(source.get(), ktutils::kOpenRead, k::SaldenSuchIndex)) return false;
    const WORD field = balanceAsBudget ? k::SaldenSaldo : k::SaldenBudget;
    for (BOOL ok = dbStepFirst(source.get()); ok; ok = dbStepNext(source.get())) {
        Currency values[kBudgetPeriods];
        bool any = false;
        for (int i = 0; i < kBudgetPeriods; ++i) {
            tagCY value{};
            GetVectorFieldValue(source.get(), field, i, &value);
            values[i] = Currency(value);
            // An unknown currency (-1) on either side leaves the amount unconverted, as do equal
            // currencies.
            if (from >= 0 && to >= 0 && from != to) values[i].Convert(from, to);
            any = any || values[i] != Currency();
        }
        // Tested after the conversion. The next year's row is then not touched at all, so a budget
        // already entered there stays instead of being overwritten with zeros.
        if (!any) continue;
        if (!storeBudget(target.get(), qvx::TextField(source.get(), k::SaldenKonto), year + 1, values)) return false;
    }
    return true;
}

}  // namespace ktfibu

LONG FibuJahresabschluss(HWND mainWindow, LONG year, BOOL balanceSheet, BOOL persons, BOOL budget,
                         BOOL balanceAsBudget, BOOL complete)
{
    using namespace ktfibu;
    if (!dbBeginTrans(mainWindow)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sAbschlussNichtMoeglich);
        return 0;
    }
    Failure failure;
    bool done = false;
    {
        // The block ends the closing object, and with it the progress window and the header
        // record, before the transaction is ended and a message appears. The failure is therefore
        // copied out first.
        YearEndClosing closing(mainWindow, year);
        done = closing.run(balanceSheet, persons, budget, balanceAsBudget, complete);
        failure = closing.failure();
    }
    // The comma expression aborts and yields false. If the commit itself fails, no step has
    // replaced the preset failure, so its general text is shown.
    done = done ? dbEndTrans(mainWindow) != 0 : (dbAbortTrans(mainWindow), false);
    if (!done && failure.text) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, failure.text, static_cast<int>(failure.year));
    return done ? 1 : 0;
}
