// The period closing with its carry-forward correction.
#include "KtFibu/closing/period_closing.h"

#include <algorithm>
#include <vector>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/closing/year_rules.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/reversal.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/queries.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace ktfibu {

namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

constexpr int kProgressKind = 3;

// The record pointer owns the handle and is null when opening failed, which the callers test.
// Names with "$" are opened with the module's instance, names with "*" with none.
qvx::RecordPtr Open(HWND mainWindow, HINSTANCE instance, const char* table, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, instance, table, mode));
}

// Sum of the vector's elements for periods 1 to n of the account's balance
// row of the year; zero when there is no row.
Currency YearSum(tagWUXRECORD* balances, const std::string& konto, LONG year, WORD vector, LONG n)
{
    // Account and year together form the search key, so both are set before the find. The call
    // moves the shared balance record; nothing may rely on its earlier position afterwards.
    SetFieldValue(balances, k::SaldenKonto, konto.c_str());
    SetFieldValue(balances, k::SaldenJahr, &year);
    return dbFind(balances, k::SaldenMainIndex) ? SumOfPeriods(balances, vector, n) : Currency();
}

// The keys of a table in key order, for the rows the filter keeps.
template <typename Keep>
std::vector<std::string> Accounts(tagWUXRECORD* table, WORD key, Keep keep)
{
    // The keys are copied out before anything is posted. The posting engine works on these same
    // account records, so posting during the walk could move the position that dbGetNext continues
    // from.
    std::vector<std::string> accounts;
    for (BOOL ok = dbGetFirst(table, key); ok; ok = dbGetNext(table, key))
        if (keep(table)) accounts.push_back(qvx::TextField(table, key));
    return accounts;
}

// The carry-forward account of an account by its first letter; "" for a
// letter that has none.
std::string CarryForwardAccount(const AbschlussKontext& context, const std::string& konto)
{
    // An empty account takes the default branch as well. An empty result makes SVBuchungSchreiben
    // fail, and with it the whole closing.
    switch (konto.empty() ? 0 : qvx::asciiUpper(konto[0])) {
    case 'D': return context.svDebitor;
    case 'K': return context.svKreditor;
    case 'S': return context.svSachkonten;
    default: return "";
    }
}

// The failure text and the progress window of one closing.
class ClosingRun {
public:
    explicit ClosingRun(HWND mainWindow) : mainWindow_(mainWindow) {}
    ~ClosingRun()
    {
        if (progress_) DlgCompClose(progress_);
    }
    ClosingRun(const ClosingRun&) = delete;
    ClosingRun& operator=(const ClosingRun&) = delete;

    bool openProgress()
    {
        progress_ = DlgCompOpen(mainWindow_, kProgressKind, Text(f::sPeriodenabschluss).c_str(), 0, 0);
        return progress_ != nullptr;
    }
    // Shows the text; false when the user cancelled.
    bool show(const std::string& text) { return DlgCompUpdateText(progress_, text.c_str()) != FALSE; }
    // Sets the failure text; always false.
    bool fail(std::string text)
    {
        // An empty text is allowed and means that the closing fails without a message. Returning
        // false lets callers write the failure and the return as one statement.
        failure_ = std::move(text);
        return false;
    }
    const std::string& failure() const { return failure_; }

private:
    HWND mainWindow_;
    HDLGCOMP progress_ = nullptr;
    std::string failure_;
};

// The questions asked before anything is opened; false when the user chose
// to stop.
bool ConfirmStart(HWND mainWindow, LONG year, LONG period)
{
    const PERIODE upTo = MakePeriode(static_cast<unsigned>(period), static_cast<unsigned>(year));
    // Without a cash book there is no table to count in: nothing is waiting.
    const long pending = dbGetNumberFromSQL(mainWindow, sql::kKassenbuchUngebucht, {upTo});
    if (pending > 0) {
        qvx::StringPtr question(StringLoadf(nullptr, Instance(), f::sKassenbuchOffen, FALSE, static_cast<int>(period),
                                            static_cast<int>(year), static_cast<int>(pending)));
        // Yes stops the closing here, while at the next question Yes continues it. Keep the two
        // senses apart when changing the texts.
        if (DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, "%s", question.get()) == IDYES) return false;
    }
    LONG firstYear = 0, closed = 0, printed = 0;
    // Closing period 12 of the first year makes OpeningBalanceStart refuse from then on, so
    // opening lines still waiting could no longer be posted through it. That is why the question
    // comes only with this period.
    if (period == 12 && TestFirstBJ(mainWindow, &firstYear, &closed, &printed) &&
        OpeningBalanceTemplatesWaiting(mainWindow))
        return DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, "%s", Text(f::sSVAssistOffen).c_str()) == IDYES;
    return true;
}

// The steps inside the transaction; false with the failure text set (or
// none when the engine or the database already failed silently).
bool CloseInsideTransaction(AbschlussKontext& context, ClosingRun& run, LONG year, LONG period, bool balanceSheet)
{
    HWND mainWindow = context.window;
    const LONG n = static_cast<LONG>(PeriodsOfYear(mainWindow));
    if (!run.openProgress()) return run.fail(Text(f::sAbschlussFehler));
    if (!run.show(Text(f::sSaldovortraege))) return run.fail(Text(f::sPerAbschlussAbbruch));
    tagWUXRECORD* header = context.bFibuHd.get();
    // The previous year is looked up first because each lookup moves the one shared header record.
    // The second lookup leaves it on the year being closed, from which the closed period and the
    // currency are read next.
    const bool previousExists = FindYearForVariant(mainWindow, header, year - 1);
    if (!FindYearForVariant(mainWindow, header, year)) return run.fail(Formatted(f::sBuchJahrFehlt, year));
    const LONG closed = qvx::LongField(header, k::FKopfAbgMonat);
    const LONG currency = qvx::LongField(header, k::FKopfBuchWaehrung);
    // With period 3 closed, a request for 3 or less is refused; a request for 5 closes 4 and 5 in
    // one step, as only the last closed period is stored.
    if (period <= closed) return run.fail(Text(f::sPeriodenSchonZu));
    // Without a previous year there are no closing balances to carry forward, so the correction is
    // left out.
    if (previousExists) {
        if (!run.show(Formatted(f::sSVKorrekturPeriode, closed + 1))) return run.fail(Text(f::sPerAbschlussAbbruch));
        if (!SVKorrekturBuchen(context, balanceSheet, true, year, period, n, currency))
            return run.fail(Text(f::sSVKorrekturFehler));
    }
    // The correction has moved the header to the previous year through GetBuchJahrWaehrung.
    // Without this new lookup the closed period could be written into the wrong year's row.
    if (!FindYearForVariant(mainWindow, header, year)) return run.fail("");
    SetFieldValue(header, k::FKopfAbgMonat, &period);
    if (!dbUpdate(header, k::FKopfBuchJahr)) return run.fail("");
    // In the variants with twelve periods, period 12 closes the year: the
    // next year's carry-forwards are corrected at once.
    if (period == 12 && n == 12) {
        // A missing next year fails the closing as a whole: the closed period stored just above is
        // taken back with the transaction.
        if (!FindYearForVariant(mainWindow, header, year + 1)) return run.fail(Formatted(f::sBuchJahrFehlt, year + 1));
        const LONG nextCurrency = qvx::LongField(header, k::FKopfBuchWaehrung);
        // The first period of the next year that still takes postings: one
        // whose journal is printed already would refuse them.
        const LONG nextOpen = std::max(qvx::LongField(header, k::FKopfAbgMonat) + 1,
                                       qvx::LongField(header, k::FKopfJournalGedrBis));
        if (!run.show(Text(f::sSVKorrektur))) return run.fail(Text(f::sJahresAbschlussAbbruch));
        // The same correction one year on: the year just closed now supplies the closing balances,
        // and the next year receives the differences in its own currency.
        if (!SVKorrekturBuchen(context, balanceSheet, true, year + 1, nextOpen, n, nextCurrency))
            return run.fail(Text(f::sSVKorrekturFehler));
    }
    return true;
}

}  // namespace

bool OpeningBalanceTemplatesWaiting(HWND mainWindow)
{
    // The assistant's work table; a company without it has no templates.
    qvx::RecordPtr templates = Open(mainWindow, nullptr, "*tSVAssist", ktutils::kOpenRead);
    return templates && dbGetRecordCount(templates.get()) > 0;
}

// Opens the records, lends them to the posting engine and fills in what all carry-forward postings
// share: accounts, voucher number, text and date. After success the caller must call
// AbschlussKontextSchliessen; after a failure the context has already been reset.
bool AbschlussKontextOeffnen(HWND mainWindow, AbschlussKontext* context, LONG year, bool periodClosing)
{
    const int rw = ktutils::kOpenReadWrite, ro = ktutils::kOpenRead;
    AbschlussKontext& c = *context;
    c.window = mainWindow;
    c.bBuchSub = Open(mainWindow, Instance(), "$bBuchSub", rw);
    c.bSalden = Open(mainWindow, nullptr, "*bSalden", rw);
    c.bOpoSub = Open(mainWindow, Instance(), "$bOpoSub", rw);
    c.bBuchung = Open(mainWindow, Instance(), "$bBuchung", rw);
    c.bOpoMain = Open(mainWindow, Instance(), "$bOpoMain", rw);
    c.bFibuHd = Open(mainWindow, nullptr, "*bFibuHd", rw);
    c.sStTab = Open(mainWindow, Instance(), "$sStTab", ro);
    c.sFestKto = Open(mainWindow, Instance(), "$sFestKto", ro);
    c.sPersKto = Open(mainWindow, nullptr, "*sPersKto", ro);
    c.sSachKto = Open(mainWindow, nullptr, "*sSachKto", ro);
    c.sSchlbez = Open(mainWindow, nullptr, "*sSchlbez", ro);
    c.engine = std::make_unique<CBuchungsAutomat>();
    // The && chain reaches the engine only when every record is open, so it is never handed a null
    // one.
    const bool opened = c.bBuchSub && c.bSalden && c.bOpoSub && c.bBuchung && c.bOpoMain && c.bFibuHd && c.sStTab &&
                        c.sFestKto && c.sPersKto && c.sSachKto && c.sSchlbez &&
                        c.engine->OpenOnExistingRecords(mainWindow, 0, c.bFibuHd.get(), c.bBuchung.get(),
                                                        c.bBuchSub.get(), c.bOpoMain.get(), c.bOpoSub.get(),
                                                        c.bSalden.get(), c.sStTab.get(), c.sFestKto.get(),
                                                        c.sPersKto.get(), c.sSachKto.get(), c.sSchlbez.get());
    // The three carry-forward accounts come from this row, so a table without rows counts as a
    // failure to open.
    if (!opened || !dbGetFirst(c.sFestKto.get(), f::FestJahr)) {
        AbschlussKontextSchliessen(context);
        return false;
    }
    c.svDebitor = qvx::TextField(c.sFestKto.get(), f::FestSVDebitor);
    c.svKreditor = qvx::TextField(c.sFestKto.get(), f::FestSVKreditor);
    c.svSachkonten = qvx::TextField(c.sFestKto.get(), f::FestSVSachkonten);
    c.belegNr = Text(f::sSaldovortrag);
    c.text = Text(f::sSaldovortragsbuchung);
    FibuGetBuchDatum(mainWindow, &c.datum);
    c.year = year;
    c.periodClosing = periodClosing;
    return true;
}

void AbschlussKontextSchliessen(AbschlussKontext* context)
{
    // The engine is closed while the records it borrowed still exist; the assignment that follows
    // releases them. The test covers a context that was never opened.
    if (context->engine) context->engine->Close(false);
    *context = AbschlussKontext{};
}

// Writes one posting that raises or lowers the account's carry-forward by the difference, with the
// carry-forward account as its counterpart. It opens no transaction of its own, so on false the
// caller has to abort the surrounding one.
bool SVBuchungSchreiben(AbschlussKontext& context, const std::string& konto, const Currency& difference, PERIODE target,
                        LONG currency)
{
    const std::string carry = CarryForwardAccount(context, konto);
    if (carry.empty()) return false;
    CBuchungsAutomat& engine = *context.engine;
    if (!engine.BeginBuchung(target, 0, konto.c_str(), context.belegNr.c_str(), context.datum, context.text.c_str(),
                             kNoTax, 0, 0, static_cast<int>(currency), false, 1, 0))
        return false;
    const Currency zero;
    // The sign picks the side and the amount itself is never negative. A difference of 100 debits
    // the account with 100 and credits the carry-forward account; -40 credits the account with 40
    // and debits the other. The two lines mirror each other, so the posting balances.
    const bool debit = difference > zero;
    const Currency amount = debit ? difference : -difference;
    const bool lines = engine.AddZeile(konto.c_str(), carry.c_str(), debit ? amount : zero, debit ? zero : amount, 0,
                                       zero, 1) &&
                       engine.AddZeile(carry.c_str(), konto.c_str(), debit ? zero : amount, debit ? amount : zero, 0,
                                       zero, 1);
    // The posting is ended even after a failed line, so that the engine is
    // idle again; the closing's transaction then takes it back.
    const bool ended = engine.EndBuchung() != 0;
    return lines && ended;
}

// Compares, account by account, the closing balance of the previous year with what this year
// already carries and posts only the difference. An account that already agrees gets no posting.
// The first failure ends the run; postings made before it remain until the caller aborts the
// transaction.
bool SVKorrekturBuchen(AbschlussKontext& context, bool balanceSheet, bool personal, LONG year, LONG period,
                       LONG periods, LONG currency)
{
    LONG previousCurrency = -1;
    // Passing the context's header avoids opening a second record but leaves that header on
    // another year, so callers must look up their year again.
    GetBuchJahrWaehrung(context.window, year - 1, &previousCurrency, context.bFibuHd.get());
    tagWUXRECORD* balances = context.bSalden.get();
    const PERIODE target = MakePeriode(static_cast<unsigned>(period), static_cast<unsigned>(year));
    auto correct = [&](const std::string& konto) {
        Currency closing = YearSum(balances, konto, year - 1, k::SaldenSaldo, periods);
        // The closing balance is converted before the subtraction, because the carry-forward it is
        // compared with is kept in this year's currency. A zero balance needs no conversion.
        if (previousCurrency != currency && closing != Currency())
            closing.DoConvert(static_cast<int>(previousCurrency), static_cast<int>(currency));
        // A closing balance of 500 against 450 already carried gives 50 to post; a balance that
        // fell to 0 gives -450, which takes the old carry-forward back.
        const Currency difference = closing - YearSum(balances, konto, year, k::SaldenVortrag, periods);
        return difference == Currency() || SVBuchungSchreiben(context, konto, difference, target, currency);
    };
    // Personal accounts are corrected whenever this flag is set, whatever balanceSheet says; the
    // latter adds only the general accounts.
    if (personal)
        for (const std::string& konto :
             Accounts(context.sPersKto.get(), k::PersKtoNummer, [](tagWUXRECORD*) { return true; }))
            if (!correct(konto)) return false;
    if (!balanceSheet) return true;
    auto isBalanceAccount = [&](tagWUXRECORD* account) {
        const std::string konto = qvx::TextField(account, k::SachKtoNummer);
        const char kind = qvx::CharField(account, k::SachKtoKontenArt);
        // The carry-forward accounts are the counterpart of these postings. Left in the list,
        // svSachkonten would be posted against itself, since its letter S leads back to it.
        return !qvx::LongField(account, k::SachKtoSysKto) && (kind == 'B' || kind == 'F') &&
               konto != context.svDebitor && konto != context.svKreditor && konto != context.svSachkonten;
    };
    for (const std::string& konto : Accounts(context.sSachKto.get(), k::SachKtoNummer, isBalanceAccount))
        if (!correct(konto)) return false;
    return true;
}

}  // namespace ktfibu

using namespace ktfibu;

LONG GetBuchJahrWaehrung(HWND mainWindow, LONG year, LONG* currency, tagWUXRECORD* header)
{
    namespace k = ids::KtrWin;
    // Holds the record opened here until the function returns; a header passed in stays the
    // caller's, but is moved to the year searched for.
    qvx::RecordPtr own;
    if (!header) {
        own.reset(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
        header = own.get();
    }
    LONG value = -1;
    bool found = false;
    if (header) {
        SetFieldValue(header, k::FKopfBuchJahr, &year);
        found = dbFind(header, k::FKopfBuchJahr) != FALSE;
        if (found) value = qvx::LongField(header, k::FKopfBuchWaehrung);
    }
    // A year that is not found, or a table that cannot be opened, gives currency -1 and the result
    // 0.
    if (currency) *currency = value;
    return found ? 1 : 0;
}

// The questions come before anything is opened, and the records are opened before the transaction
// begins, so each early return has nothing to take back. The last two parameters are not used.
LONG FibuPeriodenabschluss(HWND mainWindow, LONG year, LONG period, LONG balanceSheet, LONG, LONG)
{
    if (!ConfirmStart(mainWindow, year, period)) return 0;
    AbschlussKontext context;
    if (!AbschlussKontextOeffnen(mainWindow, &context, year, true)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, "%s", Text(ids::KtFibu::sAbschlussFehler).c_str());
        return 0;
    }
    MouseWait();
    LONG result = 0;
    // This text stands only when the transaction cannot begin. Otherwise the run's own text
    // replaces it, which is empty after success or a silent failure.
    std::string failure = Text(ids::KtFibu::sAbschlussFehler);
    if (dbBeginTrans(mainWindow)) {
        ClosingRun run(mainWindow);
        const bool closed = CloseInsideTransaction(context, run, year, period, balanceSheet != 0);
        failure = run.failure();
        if (closed)
            result = dbEndTrans(mainWindow) ? 1 : 0;
        else
            dbAbortTrans(mainWindow);
    }
    MouseNormal();
    AbschlussKontextSchliessen(&context);
    // The message waits until the transaction has ended and the records are released, so an
    // unanswered box holds neither.
    if (!result && !failure.empty()) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, "%s", failure.c_str());
    return result;
}
