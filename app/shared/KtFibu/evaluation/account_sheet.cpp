// The account-sheet run: the accounts of each kind on their number, per
// account the balance row's carried totals and one query of its lines,
// printed line by line (account_sheet_lines.cpp). A final print keeps what
// it would record in a SheetFinalRecord and writes it only after the user
// confirmed the pages (account_sheet_record.cpp).
#include "KtFibu/evaluation/account_sheet.h"

#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/evaluation/account_sheet_p.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/reversal.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {
namespace detail {

// The index chooses both the letter and the slot in the record's markFrom, so the order S, D, K
// must stay the same for both.
int SheetKindIndex(int kind) { return kind == kSheetSachkonten ? 0 : kind == kSheetKunden ? 1 : 2; }
char SheetKindLetter(int kind) { return "SDK"[SheetKindIndex(kind)]; }

namespace {

Currency Money(const tagWUXRECORD* record, WORD field, int element)
{
    tagCY value{};
    GetVectorFieldValue(record, field, element, &value);
    return Currency(value);
}

}  // namespace

// Customers and suppliers share one set of queries; only the account range handed to them tells
// the two apart.
KindTables TablesOf(int kind)
{
    if (kind == kSheetSachkonten)
        return {k::SachKtoNummer,
                k::SachKtoBezeichnung,
                &sql::kKtoBlSachKonten,
                &sql::kKtoBlSachKontenAnzahl,
                &sql::kKtoBlSachZeilenAnzahl,
                &sql::kKtoBlSachNichtJournalisiert};
    return {k::PersKtoNummer,
            k::PersKtoKurzbez,
            &sql::kKtoBlPersKonten,
            &sql::kKtoBlPersKontenAnzahl,
            &sql::kKtoBlPersZeilenAnzahl,
            &sql::kKtoBlPersNichtJournalisiert};
}

AccountSheetRun::AccountSheetRun(HWND mainWindow, const AccountSheetJob& job)
    : main_(mainWindow), job_(job), periods_(static_cast<LONG>(PeriodsOfYear(mainWindow)))
{
    // Set at once because a final run may be recorded even when no account was found.
    record_.year = job.year;
    record_.periodTo = job.periodTo;
}

AccountSheetRun::~AccountSheetRun()
{
    if (form_) FormExit(form_);
}

bool AccountSheetRun::open()
{
    qvx::RecordPtr header(dbCreateOpenRecord(main_, nullptr, "*bFibuHd", ktutils::kOpenRead));
    if (!header) return false;
    if (!FindYearForVariant(main_, header.get(), job_.year)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sBuchJahrFehlt, static_cast<int>(job_.year));
        return false;
    }
    yearCurrency_ = qvx::LongField(header.get(), k::FKopfBuchWaehrung);
    // These records are members that exist before open is called, so one test here covers them for
    // the whole run.
    if (!sach_ || !pers_ || !salden_ || !stTab_ || !sachZeile_ || !buchung_ || !sheet_ || !line_) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sKtoBlNichtMoeglich);
        return false;
    }
    // A run without printing has no form, and form_ stays null.
    if (!job_.withoutPrinting) {
        form_ = FormInit(main_, Text(f::sKtoBlTitel).c_str());
        if (!form_) return false;
    }
    austria_ = !job_.info && KtGetLand(main_) == ktutils::kOesterreich;
    if (austria_) {
        char code[ktutils::kWaehrungCodeSize] = "";
        KtGetWaehrungCode(job_.printCurrency, code, sizeof code);
        record_.currencyCode = code;
    }
    return true;
}

// Gives false only when error_ is set. A kind with nothing to print counts as success, so the
// caller goes on to the next one.
bool AccountSheetRun::printKind(int kind, const std::string& first, const std::string& last)
{
    if (error_) return false;
    kind_ = kind;
    tables_ = TablesOf(kind);
    master_ = kind == kSheetSachkonten ? sach_.get() : pers_.get();
    // Taken afresh for each kind, since startFinalKind may move it forward for the one before.
    from_ = job_.periodFrom;
    currentPeriod_ = 0;
    if (!job_.info && !startFinalKind()) return true;
    if (!countAccounts(first, last)) {
        // A kind without lines is still reported as processed, except in a final print that was
        // stopped by postings not yet journalled.
        if (job_.info || !kindNotJournalled_) processed(kind);
        return true;
    }
    if (!dbOpenQuerySQL(master_, ktutils::kOpenRead, *tables_.accounts, {first, last})) return true;
    for (BOOL on = dbStepFirst(master_); on && !error_; on = dbStepNext(master_)) printAccount();
    processed(kind);
    return !error_;
}

bool AccountSheetRun::finish()
{
    // finishInfo gives false in every case, so an information print never reaches the writing
    // below.
    const bool commit = job_.info ? finishInfo() : finishFinal();
    if (!commit) return false;
    if (detail::WriteSheetFinalRecord(main_, record_)) return true;
    DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sKtoBlNichtGespeichert);
    return false;
}

// Moves the start of the range behind what was already printed for this kind, or gives false when
// nothing is left. With a range of 1 to 6 and a last printed period of 3, from_ becomes 4 and is
// noted in markFrom; with a last printed period of 6 it would become 7, beyond the range.
bool AccountSheetRun::startFinalKind()
{
    const char letter[2] = {detail::SheetKindLetter(kind_), 0};
    const LONG last = static_cast<LONG>(PeriodeGetPeriode(KontenblattGetLastPrintPeriode(main_, job_.year, letter)));
    if (job_.periodTo <= last && KtoBlGedruckt(main_, job_.periodTo, job_.year)) return false;
    // A range that starts at the year's last period is not moved past it: with 12 periods, a start
    // of 12 and a last printed period of 12, from_ stays 12, so that period can be printed again
    // unless the check above refused.
    if (from_ <= last) from_ = from_ == periods_ ? last : last + 1;
    if (from_ > job_.periodTo) return false;
    record_.markFrom[detail::SheetKindIndex(kind_)] = from_;
    return true;
}

// Uses from_, so it must be called after startFinalKind has moved it. The order, accounts before
// periods, is the one the count queries expect.
std::vector<qvx::SqlValue> AccountSheetRun::rangeParams(const std::string& first, const std::string& last) const
{
    return {first, last, static_cast<LONG>(MakePeriode(from_, job_.year)),
            static_cast<LONG>(MakePeriode(job_.periodTo, job_.year))};
}

bool AccountSheetRun::countAccounts(const std::string& first, const std::string& last)
{
    kindNotJournalled_ = false;
    // Only ever set, never reset between kinds: the end of the run uses it to tell "no accounts"
    // from "no postings".
    if (dbGetNumberFromSQL(main_, *tables_.accountCount, {first, last}) > 0) accountsFound_ = true;
    std::vector<qvx::SqlValue> params = rangeParams(first, last);
    // A single posting in the range that is not journalled holds back the whole kind.
    // kindNotJournalled_ is reset for each kind, while notJournalled_ keeps the fact for
    // finishFinal.
    if (!job_.info && dbGetNumberFromSQL(main_, *tables_.notJournalled, params) > 0) {
        kindNotJournalled_ = notJournalled_ = true;
        return false;
    }
    // 0 for the information print, 1 for the final one, the same switch that queryLines passes, so
    // the count and the lines go by the same kind of run.
    params.emplace_back(LONG{job_.info ? 0 : 1});
    return dbGetNumberFromSQL(main_, *tables_.lineCount, params) > 0;
}

void AccountSheetRun::printAccount()
{
    // An account without a balance row for the year is passed over. The search must come first
    // because startTotals reads the row it finds.
    if (!findBalance()) return;
    startTotals();
    const bool collective = kind_ == kSheetSachkonten && Yes(master_, k::SachKtoSammelbuchung);
    tagWUXRECORD* rows = kind_ == kSheetSachkonten ? sachZeile_.get() : buchung_.get();
    if (!queryLines(rows)) return;
    bool periodJournalled = true;
    for (BOOL on = dbStepFirst(rows); on && !error_; on = dbStepNext(rows)) {
        const auto periode = ValueOf<PERIODE>(rows, kind_ == kSheetSachkonten ? f::BSubPeriode : f::BuchPeriode);
        // A collective account prints its summary when the period changes, before currentPeriod_
        // moves on: lines of periods 1, 1, 2 print period 1 on reaching the third line and period
        // 2 after the loop. seenRow_ is needed because startTotals presets currentPeriod_ from the
        // balance row, and that period has no lines gathered here.
        if (collective && periode != currentPeriod_ && currentPeriod_ != 0 && seenRow_) {
            printCollective(periodJournalled);
            periodJournalled = true;
        }
        lastPosting_ = ValueOf<DWORD>(rows, kind_ == kSheetSachkonten ? f::BSubBuchungsNr : f::BuchBuchungsNr);
        currentPeriod_ = periode;
        seenRow_ = true;
        bool printed;
        if (kind_ == kSheetSachkonten) {
            // One line whose journal is not printed makes the flag false for its whole period; the
            // reset above starts the next period anew.
            periodJournalled = periodJournalled && Yes(rows, f::BuchJouIsGedruckt);
            printed = printSachLine(rows, !collective);
        } else {
            printed = printPersLine(rows);
        }
        if (printed && sheetOpen_) setSheetTotals();
    }
    // A collective account's last period prints here, also when it is
    // the only one (its sheet opens with that line).
    if (!error_ && collective && seenRow_) printCollective(periodJournalled);
    // In a run without printing, having seen a line is enough for the account to be ended, even if
    // no sheet is open.
    if (!error_ && (sheetOpen_ || (job_.withoutPrinting && seenRow_))) endSheet();
    sheetOpen_ = false;
    seenRow_ = false;
}

bool AccountSheetRun::findBalance()
{
    const std::string konto = qvx::TextField(master_, tables_.number);
    ClearRecord(salden_.get());
    SetFieldValue(salden_.get(), k::SaldenKonto, konto.c_str());
    SetFieldValue(salden_.get(), k::SaldenJahr, &job_.year);
    return dbFind(salden_.get(), k::SaldenMainIndex) != 0;
}

Currency AccountSheetRun::carried(WORD vector, WORD printField) const
{
    // The final print starts from the totals stored for printing. The information print adds up
    // the periods before its start instead: from_ 4 sums elements 0 to 2, and from_ 1 gives zero.
    if (!job_.info) return MoneyOf(salden_.get(), printField);
    Currency sum;
    for (LONG p = 1; p < from_; ++p) sum += Money(salden_.get(), vector, static_cast<int>(p - 1));
    return sum;
}

void AccountSheetRun::startTotals()
{
    currentPeriod_ = ValueOf<PERIODE>(salden_.get(), k::SaldenLetztePeriode);
    v_ = carried(k::SaldenVortrag, k::SaldenDruckVortrag);
    s_ = carried(k::SaldenSoll, k::SaldenDruckSoll);
    h_ = carried(k::SaldenHaben, k::SaldenDruckHaben);
    // The opening balance is carry-forward plus debit minus credit: 100 + 50 - 30 gives 120.
    r_ = v_ + s_ - h_;
    clearCollective();
    lastPosting_ = 0;
}

bool AccountSheetRun::queryLines(tagWUXRECORD* rows)
{
    const bool byDate = job_.sort == kSheetNachBelegdatum;
    const qvx::SqlQuery& query = kind_ == kSheetSachkonten
                                     ? (byDate ? sql::kKtoBlSachZeilenNachDatum : sql::kKtoBlSachZeilenNachJournal)
                                     : (byDate ? sql::kKtoBlPersZeilenNachDatum : sql::kKtoBlPersZeilenNachJournal);
    const std::string konto = qvx::TextField(master_, tables_.number);
    return dbOpenQuerySQL(rows, ktutils::kOpenRead, query,
                          {konto, static_cast<LONG>(MakePeriode(from_, job_.year)),
                           static_cast<LONG>(MakePeriode(job_.periodTo, job_.year)), LONG{job_.info ? 0 : 1}}) != 0;
}

bool AccountSheetRun::finishInfo()
{
    // Tested first because an opened form has to be closed in either case, after an error as well
    // as after printing.
    if (formOpened_) {
        if (error_) {
            showPrintError();
        } else {
            FormPrint(form_);
        }
        FormClose(form_);
    } else if (cancelled_) {
        // The print dialog was cancelled: nothing to say.
    } else if (error_) {
        showPrintError();
    } else if (accountsFound_) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sKtoBlKeineBuchungen, "");
    } else {
        DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sKtoBlKeineKonten);
    }
    return false;
}

bool AccountSheetRun::finishFinal()
{
    // There are no pages to confirm, so only an error keeps the run from being recorded.
    if (job_.withoutPrinting) return !error_;
    if (formOpened_) {
        bool commit = false;
        if (error_) {
            showPrintError();
        } else {
            int output = 0;
            // output stays 0 when printing fails, and then the question is not asked and nothing
            // is recorded.
            if (FormPrint(form_)) FormGetInfo(form_, nullptr, nullptr, &output);
            commit = output != 0 && DLLMsgBox(Instance(), ktutils::kYesNoBox, main_, f::sKtoBlErfolgreich) == IDYES;
        }
        FormClose(form_);
        return commit;
    }
    if (cancelled_) return false;
    if (error_) {
        showPrintError();
        return false;
    }
    // Reached only when no form was opened. If another kind did print, its pages are confirmed
    // above and this message does not appear.
    if (notJournalled_) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sKtoBlJournalFehlt);
        return false;
    }
    if (accountsFound_) {
        const std::string mark = Text(f::sKtoBlAlsGedruckt);
        // With accounts but no postings the user may still have the periods recorded as printed;
        // any answer but Yes leaves everything as it was.
        return DLLMsgBox(Instance(), ktutils::kYesNoBox, main_, f::sKtoBlKeineBuchungen, mark.c_str()) == IDYES;
    }
    DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sKtoBlKeineKonten);
    // Without any account the run is recorded after the message, with no question.
    return true;
}

void AccountSheetRun::showPrintError() const
{
    DLLMsgBox(ktutils::Instance(), ktutils::kInfoBox, main_, ids::KtUtils::sProtDruckFehler);
}

qvx::RecordPtr AccountSheetRun::openRead(const char* table) const
{
    // A name starting with "$" is opened with this module's instance, any other with none.
    HINSTANCE instance = table[0] == '$' ? Instance() : nullptr;
    return qvx::RecordPtr(dbCreateOpenRecord(main_, instance, table, ktutils::kOpenRead));
}

qvx::RecordPtr AccountSheetRun::newRecord(int number) const
{
    return qvx::RecordPtr(CreateRecord(main_, Instance(), number));
}

}  // namespace detail

bool PrintAccountSheets(HWND mainWindow, const AccountSheetJob& job)
{
    // One run object serves all kinds, so their pages and marks are confirmed and recorded
    // together by a single finish.
    detail::AccountSheetRun run(mainWindow, job);
    if (!run.open()) return false;
    for (int kind : detail::kSheetKinds) {
        // An empty upper end stands for a single account: first is then used for both ends.
        const AccountSheetRange& range = kind == kSheetSachkonten ? job.sach
                                         : kind == kSheetKunden   ? job.kunden
                                                                  : job.lieferanten;
        if (!range.wanted) continue;
        // A failed kind ends the walk; the end still reports the failure.
        if (!run.printKind(kind, range.first, *range.last ? range.last : range.first)) break;
    }
    return run.finish();
}

}  // namespace ktfibu

LONG KontenBlaetterDruckFromAblWiz(HWND mainWindow, LONG year, LONG periodFrom, LONG periodTo, LONG printCurrency,
                                   LONG withSachkonten, LONG withKunden, LONG withLieferanten, LONG withoutPrinting)
{
    // The sort order keeps its default, so these sheets follow the journal.
    ktfibu::AccountSheetJob job;
    job.year = year;
    job.periodFrom = periodFrom;
    job.periodTo = periodTo;
    job.info = false;
    job.withoutPrinting = withoutPrinting != 0;
    job.printCurrency = static_cast<int>(printCurrency);
    job.sach = {withSachkonten != 0, "S000000", "S999999"};
    job.kunden = {withKunden != 0, "D000000", "D999999"};
    job.lieferanten = {withLieferanten != 0, "K000000", "K999999"};
    return ktfibu::PrintAccountSheets(mainWindow, job) ? 1 : 0;
}
