// Reconciliation of open items with the balances of the person accounts.
#include "KtFibu/closing/op_reconciliation.h"

#include <cstdio>

#include "KtFibu/closing/balance_rebuild.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/queries.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktfibu {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace {

// VectorSum reads entries 0 to 12 of the period vector with this count.
constexpr int kPeriodSlots = 13;

// The currency code of the year's posting currency (the home currency for a
// year without header).
std::string YearCurrencyCode(HWND mainWindow, LONG year, LONG homeCurrency)
{
    LONG currency = homeCurrency;
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
    if (header && FindYearForVariant(mainWindow, header.get(), year))
        currency = qvx::LongField(header.get(), k::FKopfBuchWaehrung);
    // Zero-filled, so the code is an empty string if the call writes nothing.
    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(static_cast<int>(currency), code, sizeof code);
    return code;
}

Currency VectorSum(const tagWUXRECORD* record, WORD field, int count)
{
    Currency sum;
    for (int i = 0; i < count; ++i) {
        // Cleared for each entry, so one that yields no value adds zero instead of repeating the
        // entry before it.
        tagCY v{};
        GetVectorFieldValue(record, field, i, &v);
        sum += Currency(v);
    }
    return sum;
}

// The signed sum and the number of the movements of the account's items;
// false when they cannot be read.
bool AccountItems(HWND mainWindow, const std::string& konto, Currency* sum, LONG* count)
{
    // Opened anew for each account, because the query is bound to the account number. The results
    // are written only once the query is open.
    qvx::RecordPtr movements(CreateRecord(mainWindow, Instance(), "$bOpoSub"));
    if (!movements || !dbOpenQuerySQL(movements.get(), ktutils::kOpenRead, sql::kAbglOpBewegungenKonto, {konto}))
        return false;
    *sum = Currency();
    *count = 0;
    for (BOOL ok = dbStepFirst(movements.get()); ok; ok = dbStepNext(movements.get())) {
        *sum += OpMovementContribution(qvx::LongField(movements.get(), f::OpSubOpArt),
                                       qvx::MoneyField(movements.get(), f::OpSubBetrag),
                                       qvx::MoneyField(movements.get(), f::OpSubSkontoBetrag));
        // Movements of a kind that contributes nothing are counted too, and so still widen the
        // account's tolerance.
        ++*count;
    }
    return true;
}

// The currency-difference posting that brings the account's balance to its
// item sum: the difference against the rounding-difference account.
bool PostCurrencyDifference(CBuchungsAutomat& engine, PERIODE periode, const OpAccountDifference& d,
                            const std::string& rounding)
{
    const std::string text = Text(f::sWaehrungsdifferenz);
    tagKDATE today{};
    GetCurDate(&today);
    if (!engine.BeginBuchung(periode, 0, d.konto.c_str(), text.c_str(), today, text.c_str(), '-', 0, 0, -1, false, 1,
                             0)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, engine.GetWindow(), "%s", Text(f::sAbglBuchungFehler).c_str());
        return false;
    }
    // A positive difference (balance above the items) goes to the credit
    // side of the account, a negative one to its debit side; suppliers too,
    // because the item sum carries the sign of a balance for every account.
    const Currency zero;
    // Balance 100.00 against items 99.97 gives 0.03, credited to the account, which falls to
    // 99.97. Balance -50.00 against items -49.98 gives -0.02, debited, which raises it to -49.98.
    const bool credit = d.difference >= zero;
    const Currency amount = d.difference.Abs();
    const Currency soll = credit ? zero : amount, haben = credit ? amount : zero;
    // The second line mirrors the first: accounts and sides are swapped, so the posting balances.
    // It is not tried when the first line fails.
    bool ok = engine.AddZeile(d.konto.c_str(), rounding.c_str(), soll, haben, 0, zero, 1) &&
              engine.AddZeile(rounding.c_str(), d.konto.c_str(), haben, soll, 0, zero, 1);
    if (!ok) engine.ShowError();
    // Ended in every case, so that the engine is idle; the run's transaction
    // takes a failed posting back.
    const bool ended = engine.EndBuchung() != 0;
    // Reported only if the lines went in, so that one failed posting does not show two errors.
    if (ok && !ended) engine.ShowError();
    return ok && ended;
}

enum class AskAnswer { Post, Skip, Abort };

// The question for one account whose difference exceeds the tolerance.
AskAnswer AskForAccount(HWND mainWindow, const OpAccountDifference& d, const std::string& code)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "ECnvWizAbgl", 0);
    // A question that cannot be shown counts as a cancel, which takes back the whole run rather
    // than posting unasked.
    if (!dialog) return AskAnswer::Abort;
    char kontoText[160];
    // The text resource is the format itself, so it must take exactly one string. The result is
    // cut at 159 characters.
    std::snprintf(kontoText, sizeof kontoText, Text(f::sAbglKontoSaldo).c_str(), d.konto.c_str());
    const std::string saldo = code + " " + d.balance.ToStr(2, 1);
    const std::string items = code + " " + d.items.ToStr(2, 1);
    DlgSetItemValue(dialog, f::itAbglKontoText, QVT_TEXT, kontoText);
    DlgSetItemValue(dialog, f::itAbglKontoSaldo, QVT_TEXT, saldo.c_str());
    DlgSetItemValue(dialog, f::itAbglOpText, QVT_TEXT, Text(f::sAbglOpSumme).c_str());
    DlgSetItemValue(dialog, f::itAbglOpSumme, QVT_TEXT, items.c_str());
    // The No and cancel buttons end the dialog with 2 and 3; the tests after DlgDo rely on these
    // codes.
    DlgOnEvent(dialog, f::itAbglNein, DLGEVENT_CLICK, [](int, tagDLGEVENTPARAMS* p, LPARAM) {
        DlgEnd(p->hDlg, 2);
        return 1;
    });
    DlgOnEvent(dialog, f::itAbglAbbruch, DLGEVENT_CLICK, [](int, tagDLGEVENTPARAMS* p, LPARAM) {
        DlgEnd(p->hDlg, 3);
        return 1;
    });
    const int result = DlgDo(dialog);
    DlgClose(dialog);
    if (result == 1) return AskAnswer::Post;
    if (result == 3) return AskAnswer::Abort;
    // Every code other than 1 and 3 lands here, so an unexpected way out of the dialog never
    // posts.
    return AskAnswer::Skip;
}

// The list line of an account: account, items, balance, difference, code.
std::string ListLine(const OpAccountDifference& d, const std::string& code)
{
    return d.konto + "\t" + d.items.ToStr(2, 1) + "\t" + d.balance.ToStr(2, 1) + "\t" + d.difference.ToStr(2, 1) +
           "\t" + code;
}

}  // namespace

// ---- progress

EuroProgress::EuroProgress(HWND mainWindow, HDLGCOMP shared, const char* title) : window_(mainWindow), progress_(shared)
{
    if (!progress_) {
        progress_ = DlgCompOpen(mainWindow, 3, title, 0, 0);
        // Set even if the window could not be opened, which is why the destructor tests the handle
        // as well. A caller's window is never closed here.
        own_ = true;
    }
}

EuroProgress::~EuroProgress()
{
    if (own_ && progress_) DlgCompClose(progress_);
}

void EuroProgress::start(const std::string& status, long rows)
{
    // Only the position starts again. goOn_ is kept, so a No to the cancel question also holds for
    // the later steps of the same run.
    pos_ = 0;
    if (!progress_) return;
    DlgCompReset(progress_, nullptr, rows);
    DlgCompUpdateText(progress_, status.c_str());
}

bool EuroProgress::step()
{
    // The order matters: the update comes before goOn_, so the bar keeps moving after a No.
    // Without a window the run cannot be cancelled and always goes on.
    if (!progress_ || DlgCompUpdate(progress_, ++pos_) || goOn_) return true;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, window_, "%s", Text(f::sEuroAbbrechenFrage).c_str()) == IDYES)
        return false;
    goOn_ = true;
    return true;
}

// ---- the comparison

Currency OpMovementContribution(LONG opArt, const Currency& betrag, const Currency& skonto)
{
    // With amount 100 and discount 2, kinds 1 and 6 give -98, kinds 3 and 7 give 98, kind 2 gives
    // 102 and kind 4 gives -102. Other kinds add nothing. A changed sign here shifts the item sum
    // and with it the side on which the difference is posted.
    switch (opArt) {
    case 1:
    case 6:
        return skonto - betrag;
    case 2:
        return betrag + skonto;
    case 3:
    case 7:
        return betrag - skonto;
    case 4:
        return -(betrag + skonto);
    default:
        return Currency();
    }
}

Currency OpAccountDifference::tolerance() const { return Currency(0, 100) * Currency(static_cast<int>(movements)); }

// The limit itself is still within the tolerance: with three movements 0.03 passes and 0.04 does
// not.
bool OpAccountDifference::beyondTolerance() const { return difference.Abs() > tolerance(); }

bool OpAccountDifferences(HWND mainWindow, LONG year, bool carryForward, EuroProgress& progress,
                          std::vector<OpAccountDifference>* differences)
{
    // After a false return the list may hold the accounts handled so far, so callers must not use
    // it then.
    differences->clear();
    qvx::RecordPtr balances(CreateRecord(mainWindow, nullptr, "*bSalden"));
    if (!balances || !dbOpenQuerySQL(balances.get(), ktutils::kOpenRead, sql::kAbglSaldenJahr, {year})) return false;
    progress.start(Text(f::sStatusOpAbgleich), dbGetRecordCount(balances.get()));
    for (BOOL ok = dbStepFirst(balances.get()); ok; ok = dbStepNext(balances.get())) {
        OpAccountDifference d;
        d.konto = qvx::TextField(balances.get(), k::SaldenKonto);
        // Balance rows whose account starts with 'S' are left out, as are rows without an account.
        if (!d.konto.empty() && d.konto[0] != 'S') {
            if (!AccountItems(mainWindow, d.konto, &d.items, &d.movements)) return false;
            // An account without movements is passed over even if its balance is not zero.
            if (d.movements > 0) {
                d.balance = carryForward ? VectorSum(balances.get(), k::SaldenVortrag, 1)
                                         : VectorSum(balances.get(), k::SaldenSaldo, kPeriodSlots);
                d.difference = d.balance - d.items;
                // Differences within the tolerance are kept as well: the posting mode posts them
                // without asking, and the list mode filters them out itself.
                if (d.difference != Currency()) differences->push_back(d);
            }
        }
        // Called for skipped rows too, since start() was given the count of all balance rows.
        if (!progress.step()) return false;
    }
    return true;
}

namespace {

// The list of the accounts beyond their tolerance: 1 when there is none or
// the user continues.
LONG ListDifferences(HWND mainWindow, const std::vector<OpAccountDifference>& differences, const std::string& code,
                     bool reportOnly)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "ECWAbglKtos", 0);
    if (!dialog) return 0;
    int listed = 0;
    for (const OpAccountDifference& d : differences)
        if (d.beyondTolerance() && DlgListAddString(dialog, f::itAbglKtosListe, ListLine(d, code).c_str(), 0) >= 0)
            ++listed;
    // In a pure report there is nothing to decide, so the question and the cancel button are
    // hidden and one button remains.
    if (reportOnly) {
        DlgItemShow(dialog, f::itAbglKtosFrage, FALSE);
        DlgItemShow(dialog, f::itAbglKtosAbbrechen, FALSE);
        DlgSetItemValue(dialog, f::itAbglKtosWeiter, QVT_TEXT, "OK");
    }
    // With no line in the list the dialog is closed without having been shown, and the answer is
    // to continue.
    const int result = listed > 0 ? DlgDo(dialog) : 1;
    DlgClose(dialog);
    return result != 0 ? 1 : 0;
}

// The currency-difference postings of the differences (beyond the
// tolerance only after asking), committed together: 1 when committed.
LONG PostDifferences(HWND mainWindow, const std::vector<OpAccountDifference>& differences, const std::string& code,
                     LONG year, PERIODE periode)
{
    // Comes before the account look-up, so a year without differences needs no rounding account.
    if (differences.empty()) return 1;
    char rounding[16] = {};
    // Looked up before the engine opens, so a missing account ends the run with nothing to take
    // back.
    if (GetFestKto(mainWindow, nullptr, kFestRundung, rounding, year) == 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sAbglKeinRundungskonto, static_cast<int>(year));
        return 0;
    }
    CBuchungsAutomat engine;
    if (!engine.Open(mainWindow, 0)) return 0;
    for (const OpAccountDifference& d : differences) {
        const AskAnswer answer = d.beyondTolerance() ? AskForAccount(mainWindow, d, code) : AskAnswer::Post;
        // A skipped account keeps its difference, while the others are still posted.
        if (answer == AskAnswer::Skip) continue;
        if (answer == AskAnswer::Abort || !PostCurrencyDifference(engine, periode, d, rounding)) {
            // Close(false) discards what earlier rounds of the loop posted; only Close(true) after
            // the last account commits.
            engine.Close(false);
            return 0;
        }
    }
    return engine.Close(true) ? 1 : 0;
}

}  // namespace

LONG CheckOPs(HWND mainWindow, const OpCheckRequest& request)
{
    const std::string code = YearCurrencyCode(mainWindow, request.year, request.homeCurrency);
    EuroProgress progress(mainWindow, request.progress, Text(f::sOpAbgleichTitel).c_str());
    std::vector<OpAccountDifference> differences;
    // The mode also picks the balance: the list compares the sum of the period balances, the
    // posting mode the carry-forward into the year. A failed read or a cancel ends here, before
    // anything is listed or posted.
    if (!OpAccountDifferences(mainWindow, request.year, !request.interactive, progress, &differences)) return 0;
    if (request.interactive) return ListDifferences(mainWindow, differences, code, request.reportOnly);
    return PostDifferences(mainWindow, differences, code, request.year, request.postingPeriod);
}

LONG CheckSaldenOPs(HWND mainWindow, LONG firstEuroYear, bool rebuildBalances, bool compareItems, HDLGCOMP progress)
{
    if (rebuildBalances) {
        if (progress) DlgCompUpdateText(progress, Text(f::sStatusSaldenaufbau).c_str());
        FibuRebuildSaldenDlg(mainWindow);
        // Cancel stops here with 0, so the items are not compared and the caller should not go on.
        if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, mainWindow, "%s", Text(f::sAbglNachSaldenaufbau).c_str()) !=
            IDOK)
            return 0;
    }
    if (!compareItems) return 1;
    if (progress) DlgCompUpdateText(progress, Text(f::sStatusOpAbgleich).c_str());
    OpCheckRequest request;
    // For a first euro year of 2002 the year 2001 is compared. The other settings keep their
    // defaults, so this is the list with its question, and cancelling it returns 0.
    request.year = firstEuroYear - 1;
    request.progress = progress;
    return CheckOPs(mainWindow, request);
}

}  // namespace ktfibu

using namespace ktfibu;

LONG OPsAbgleich(HWND mainWindow)
{
    // Opened only to learn whether the movements can be read, then released before the period
    // query.
    qvx::RecordPtr movements(dbCreateOpenRecord(mainWindow, Instance(), "$bOpoSub", ktutils::kOpenRead));
    if (!movements) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, "%s", Text(f::sAbglOpsNichtLesbar).c_str());
        return 0;
    }
    movements.reset();
    LONG year = static_cast<LONG>(PeriodeGetJahr(
        static_cast<PERIODE>(dbGetNumberFromSQL(mainWindow, sql::kAbglLetzteOpPeriode, {}))));
    // A latest period without a year means there is none to go by, so the ledger supplies the
    // year.
    if (year == 0) FibuGetBuchJahr(mainWindow, &year);
    OpCheckRequest request;
    request.year = year;
    request.reportOnly = true;
    // The result is not passed on: cancelling the progress still makes the function return 1.
    CheckOPs(mainWindow, request);
    return 1;
}
