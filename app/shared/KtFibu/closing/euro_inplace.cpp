// The in-place euro conversion of the ledger and the year checks before it.
#include "KtFibu/closing/euro_inplace.h"

#include <cstdio>
#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/euro_conversion.h"
#include "KtFibu/closing/op_reconciliation.h"
#include "KtFibu/closing/period_closing.h"
#include "KtFibu/closing/year_end.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktfibu {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace {

// The number of entries of OpMainBuchBruttoTopf that ConvertItem converts.
constexpr int kTaxPots = 10;

// These two application types close by period in CloseLastHomeYear, and for them period 12 is the
// last one in CheckJahrAbschluss.
bool IsVariant5or7(LONG appType) { return appType == 5 || appType == 7; }

// Why a conversion stopped: the message shown once at its end (empty: the
// step showed its own, or the user cancelled).
struct RunFailure {
    // Filled by the failing step and read by ConvertFiBu2 once the transaction has been taken
    // back.
    std::string text;
    // Takes precedence over the text: the user then sees the cancel message instead of the failure
    // message.
    bool cancelled = false;
};

// An amount in euro, rounded to the cent as euro amounts are; the bare
// conversion keeps four decimals.
Currency ToEuro(Currency value, const EuroInPlaceRun& run)
{
    // Zero needs neither conversion nor rounding. Otherwise 100.00 at 1.95583 to the euro becomes
    // 51.1292 and is then rounded to 51.13. Each amount is rounded alone, so converted parts need
    // not add up to the converted whole: twice 50.00 gives 25.56 + 25.56 = 51.12.
    // CorrectItemRounding deals with such differences.
    if (value == Currency()) return value;
    value.DoConvert(static_cast<int>(run.homeCurrency), static_cast<int>(run.euroCurrency));
    value.Round(2, 0);
    return value;
}

// Replaces the field in place, so a second call on the same row would convert an amount that is
// already in euro. Copies of the home-currency amount must be taken before.
void ConvertMoney(tagWUXRECORD* record, WORD field, const EuroInPlaceRun& run)
{
    qvx::SetMoneyField(record, field, ToEuro(qvx::MoneyField(record, field), run));
}

// The count must match the length of the vector field; entries beyond it would stay in the home
// currency.
void ConvertVector(tagWUXRECORD* record, WORD field, int count, const EuroInPlaceRun& run)
{
    for (int i = 0; i < count; ++i) {
        tagCY v{};
        GetVectorFieldValue(record, field, i, &v);
        const Currency euro = ToEuro(Currency(v), run);
        SetVectorFieldValue(record, field, i, &euro.Cy());
    }
}

std::string TableText(UINT id, const char* table)
{
    // The text behind the id has to hold one %s for the table name; a result longer than the
    // buffer is cut off.
    char text[200];
    std::snprintf(text, sizeof text, Text(id).c_str(), table);
    return text;
}

// One pass over every row of the table in key order: change() adjusts the
// row, which is written back. False with the reason on a table that cannot
// be opened, a failed write or a cancel.
template <typename Change>
bool TablePass(HWND mainWindow, EuroProgress& progress, HINSTANCE instance, const char* table, WORD key,
               UINT status, RunFailure* failure, Change change)
{
    // The record closes with its owner on each way out of this function.
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, instance, table, ktutils::kOpenReadWrite));
    if (!r) {
        failure->text = TableText(f::sEuroTabelleFehlt, table);
        return false;
    }
    progress.start(Text(status), dbGetRecordCount(r.get()));
    for (BOOL ok = dbGetFirst(r.get(), key); ok; ok = dbGetNext(r.get(), key)) {
        // The walk continues from the current row, so a change must leave the fields of the key
        // alone.
        change(r.get());
        if (!dbUpdate(r.get(), key)) {
            failure->text = TableText(f::sEuroTabelleSchreiben, table);
            return false;
        }
        // The step is asked after the row is written. A cancel therefore leaves rows already
        // changed, which the rollback in ConvertFiBu2 takes back.
        if (!progress.step()) {
            failure->cancelled = true;
            return false;
        }
    }
    return true;
}

// The fixed ledger constants of a euro company: the asset limits as euro
// amounts and the control sum converted.
bool WriteEuroLedgerConstants(HWND mainWindow, const EuroInPlaceRun& run)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, Instance(), "$sFibuK", ktutils::kOpenReadWrite));
    if (!r || !dbGetFirst(r.get(), f::FKFibuMandantenNr)) return true;  // nothing to convert
    // The limits are replaced by the fixed euro values of the country, not converted, so whatever
    // the user had entered there is lost; only the control sum goes through ToEuro.
    const EuroAssetLimits limits = EuroAssetLimitsFor(KtGetLand(mainWindow));
    qvx::SetMoneyField(r.get(), f::FKAnbuGwG, limits.gwg);
    qvx::SetMoneyField(r.get(), f::FKAnbuRem, limits.rem);
    qvx::SetMoneyField(r.get(), f::FKAnbuAb, limits.ab);
    ConvertMoney(r.get(), f::FKFibuKontrollSumme, run);
    return dbUpdate(r.get(), f::FKFibuMandantenNr) != FALSE;
}

// Postings and lines keep their amounts; a row without document amounts
// gets them from its home-currency amounts.
void FillPostingDocumentFields(tagWUXRECORD* r, const EuroInPlaceRun& run)
{
    // A document amount that is already there wins, whatever its currency, and the row stays as it
    // was.
    if (qvx::MoneyField(r, f::BuchBelegBrutto) != Currency()) return;
    // The amounts are copied unconverted, so they must be labelled with the home currency; the
    // euro would give them another value.
    qvx::SetLongField(r, f::BuchBelegWaehrung, run.homeCurrency);
    qvx::SetMoneyField(r, f::BuchBelegBrutto, qvx::MoneyField(r, f::BuchBruttoBetrag));
    qvx::SetMoneyField(r, f::BuchBelegSteuer, qvx::MoneyField(r, f::BuchStSumme));
    qvx::SetLongField(r, f::BuchWaehrung, run.homeCurrency);
}

void FillLineDocumentFields(tagWUXRECORD* r, const EuroInPlaceRun& run)
{
    // A currency or either amount is enough to show that the line has its document fields; only a
    // line with none of the three is filled.
    if (qvx::LongField(r, f::BSubBelegWaehrung) != 0 || qvx::MoneyField(r, f::BSubBelegSoll) != Currency() ||
        qvx::MoneyField(r, f::BSubBelegHaben) != Currency())
        return;
    qvx::SetLongField(r, f::BSubBelegWaehrung, run.homeCurrency);
    qvx::SetMoneyField(r, f::BSubBelegSoll, qvx::MoneyField(r, f::BSubSollBetrag));
    qvx::SetMoneyField(r, f::BSubBelegHaben, qvx::MoneyField(r, f::BSubHabenBetrag));
    qvx::SetMoneyField(r, f::BSubBelegSteuer, qvx::MoneyField(r, f::BSubStBetrag));
    qvx::SetLongField(r, f::BSubWaehrung, run.homeCurrency);
}

// An item keeps its home-currency amounts as its document amounts (when it
// has none yet) and books in euro from now on.
void ConvertItem(tagWUXRECORD* r, const EuroInPlaceRun& run)
{
    // The copy has to come before the conversion below, or euro amounts would be stored under the
    // home currency. An item of 100.00 keeps 100.00 as its document amount and books 51.13 at
    // 1.95583.
    if (qvx::MoneyField(r, f::OpMainWaehrungBrutto) == Currency()) {
        qvx::SetMoneyField(r, f::OpMainWaehrungBrutto, qvx::MoneyField(r, f::OpMainBuchBruttoSumme));
        qvx::SetMoneyField(r, f::OpMainWaehrungRest, qvx::MoneyField(r, f::OpMainRestBetrag));
        qvx::SetLongField(r, f::OpMainWaehrung, run.homeCurrency);
    }
    for (WORD field : {f::OpMainBuchBruttoSumme, f::OpMainBruttoBetrag, f::OpMainRestBetrag, f::OpMainSkontoBetrag})
        ConvertMoney(r, field, run);
    ConvertVector(r, f::OpMainBuchBruttoTopf, kTaxPots, run);
}

// Like ConvertItem, keeps the home-currency amounts first and converts afterwards. The amount and
// the discount are each copied to two pairs of fields, in OpSubWaehrung and for the item itself.
// Only a movement with neither document amount is filled, so one that consists of a discount alone
// is not overwritten.
void ConvertMovement(tagWUXRECORD* r, const EuroInPlaceRun& run)
{
    if (qvx::MoneyField(r, f::OpSubWaehrungBetrag) == Currency() &&
        qvx::MoneyField(r, f::OpSubWaehrungSkontoBetrag) == Currency()) {
        const Currency betrag = qvx::MoneyField(r, f::OpSubBetrag), skonto = qvx::MoneyField(r, f::OpSubSkontoBetrag);
        qvx::SetLongField(r, f::OpSubWaehrung, run.homeCurrency);
        qvx::SetMoneyField(r, f::OpSubWaehrungBetrag, betrag);
        qvx::SetMoneyField(r, f::OpSubOPWaehrungBetrag, betrag);
        qvx::SetMoneyField(r, f::OpSubWaehrungSkontoBetrag, skonto);
        qvx::SetMoneyField(r, f::OpSubOPWaehrungSkontoBetrag, skonto);
    }
    ConvertMoney(r, f::OpSubBetrag, run);
    ConvertMoney(r, f::OpSubSkontoBetrag, run);
}

// Step 1: every header without a posting currency books in the home currency.
bool FillYearCurrencies(HWND mainWindow, EuroProgress& progress, const EuroInPlaceRun& run, RunFailure* failure)
{
    return TablePass(mainWindow, progress, nullptr, "*bFibuHd", k::FKopfBuchJahr, f::sStatusKonstanten, failure,
                     [&](tagWUXRECORD* r) {
                         // Must come before the switch of year Y, so that the older years name the
                         // home currency explicitly once both currencies stand side by side. A
                         // header that has a currency keeps it.
                         if (qvx::LongField(r, k::FKopfBuchWaehrung) == 0)
                             qvx::SetLongField(r, k::FKopfBuchWaehrung, run.homeCurrency);
                     });
}

// Step 7: year Y as the caller's start asks. Outside a closing an existing
// year Y is kept (it is switched to the euro below); a missing one is
// written here, because the year dialog refuses the change of currency
// that the euro year brings.
bool CreateFirstEuroYear(HWND mainWindow, const EuroInPlaceRun& run)
{
    // From a closing the caller's own way of creating the year is used if one is set, and
    // run.newYear is not looked at.
    if (run.fromClosing) return run.closingWizardNewYear ? run.closingWizardNewYear() : CreateBuchJahr(mainWindow, run);
    // Without the wish for a new year nothing is written here, and a year Y that does not exist is
    // no error in the next step either.
    if (!run.newYear) return true;
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
    // An existing year must be recognised before CreateBuchJahr is called, because that function
    // refuses a year that is already there and would fail the conversion.
    return (header && FindYearForVariant(mainWindow, header.get(), run.firstEuroYear)) ||
           CreateBuchJahr(mainWindow, run) != 0;
}

// Step 8: year Y books in euro. False when the headers cannot be written.
bool SetEuroYearCurrency(HWND mainWindow, const EuroInPlaceRun& run)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenReadWrite));
    if (!r) return false;
    SetFieldValue(r.get(), k::FKopfBuchJahr, &run.firstEuroYear);
    // A year Y that does not exist needs no currency and counts as success.
    if (!dbFind(r.get(), k::FKopfBuchJahr)) return true;
    qvx::SetLongField(r.get(), k::FKopfBuchWaehrung, run.euroCurrency);
    return dbUpdate(r.get(), k::FKopfBuchJahr) != FALSE;
}

// Step 9: closes Y - 1 and carries its balances, converted, into Y.
bool CloseLastHomeYear(HWND mainWindow, const EuroInPlaceRun& run)
{
    // This start closes no year, so the steps that follow work on the converted items alone.
    if (run.inOpenCompany) return true;
    if (IsVariant5or7(KtGetAppType(mainWindow))) return MakePeriodenAbschluss(mainWindow, run) != 0;
    const LONG last = run.firstEuroYear - 1;
    // Outside a closing, year Y - 1 is carried over only if it is already closed up to its final
    // period. Otherwise the step is skipped and still succeeds, so the conversion goes on.
    if (!run.fromClosing && !CheckJahrAbschluss(mainWindow, last, FALSE, run.newYear)) return true;
    return FibuJahresabschluss(mainWindow, last, TRUE, TRUE, TRUE, FALSE, TRUE) != 0;
}

// The invoice and payment sums of one item's movements.
struct ItemSums {
    Currency invoices, payments;
    int invoiceCount = 0, paymentCount = 0;
};

// Adds the movements of one item to the caller's sums, which therefore have to start at zero.
// False means that the query could not be opened, not that the item has no movements.
bool ReadItemSums(HWND mainWindow, const std::string& konto, const std::string& nummer, ItemSums* sums)
{
    qvx::RecordPtr m(CreateRecord(mainWindow, Instance(), "$bOpoSub"));
    if (!m || !dbOpenQuerySQL(m.get(), ktutils::kOpenRead, sql::kEuroOpBewegungen, {konto, nummer})) return false;
    for (BOOL ok = dbStepFirst(m.get()); ok; ok = dbStepNext(m.get())) {
        // The discount settles part of the item just as the payment does, so both count towards
        // the sum.
        const Currency amount = qvx::MoneyField(m.get(), f::OpSubBetrag) + qvx::MoneyField(m.get(), f::OpSubSkontoBetrag);
        switch (qvx::LongField(m.get(), f::OpSubOpArt)) {
        case 1:
        case 3:
            sums->invoices += amount;
            ++sums->invoiceCount;
            break;
        case 2:
        case 4:
        case 6:
        case 7:
            sums->payments += amount;
            ++sums->paymentCount;
            break;
        // Other kinds enter neither the sums nor the counts, and so do not widen the tolerance
        // either.
        default:
            break;
        }
    }
    return true;
}

// Step 10: an open item paid in several parts takes its gross and rest from
// the converted movements, when the differences stay within one cent per
// movement; beyond that it is shown and left as it is.
bool CorrectItemRounding(HWND mainWindow, EuroProgress& progress, RunFailure* failure)
{
    qvx::RecordPtr items(CreateRecord(mainWindow, Instance(), "$bOpoMain"));
    // A second record does the writing, so that finding and updating a row does not disturb the
    // position of the query in the first one.
    qvx::RecordPtr write(dbCreateOpenRecord(mainWindow, Instance(), "$bOpoMain", ktutils::kOpenReadWrite));
    if (!items || !write || !dbOpenQuerySQL(items.get(), ktutils::kOpenRead, sql::kEuroOffeneOps, {})) {
        failure->text = TableText(f::sEuroTabelleFehlt, "bOpoMain");
        return false;
    }
    progress.start(Text(f::sStatusOpRundung), dbGetRecordCount(items.get()));
    // The second argument counts ten-thousandths, so this is 0.01.
    const Currency cent(0, 100);
    for (BOOL ok = dbStepFirst(items.get()); ok; ok = dbStepNext(items.get())) {
        const std::string konto = qvx::TextField(items.get(), f::OpMainKonto);
        const std::string nummer = qvx::TextField(items.get(), f::OpMainNummer);
        ItemSums s;
        if (!ReadItemSums(mainWindow, konto, nummer, &s)) {
            failure->text = TableText(f::sEuroTabelleFehlt, "bOpoSub");
            return false;
        }
        const Currency gross = qvx::MoneyField(items.get(), f::OpMainBruttoBetrag);
        const Currency rest = qvx::MoneyField(items.get(), f::OpMainRestBetrag);
        const Currency invoiceDiff = (gross - s.invoices).Abs();
        // An item of 150.00 with two payments of 50.00 becomes, at 1.95583, gross 76.69, payments
        // 51.12 and rest 25.56. The difference is 0.01, and the rest is then written as 76.69 -
        // 51.12 = 25.57.
        const Currency paymentDiff = (gross - s.payments - rest).Abs();
        // Items with one payment or none keep the amounts that ConvertItem gave them.
        if (s.paymentCount > 1 && (invoiceDiff != Currency() || paymentDiff != Currency())) {
            if (invoiceDiff > cent * Currency(s.invoiceCount) && paymentDiff > cent * Currency(s.paymentCount)) {
                DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sEuroOpDifferenzZuGross, konto.c_str(),
                          nummer.c_str(), detail::AmountText(gross).c_str(), detail::AmountText(rest).c_str(),
                          detail::AmountText(s.invoices).c_str(), detail::AmountText(s.payments).c_str(),
                          static_cast<int>(qvx::LongField(items.get(), f::OpMainAusgleich)));
            } else {
                // The query row is only read; the row to change is found again by account and
                // number, which together form the main key.
                SetFieldValue(write.get(), f::OpMainKonto, konto.c_str());
                SetFieldValue(write.get(), f::OpMainNummer, nummer.c_str());
                if (!dbFind(write.get(), f::OpMainMainIndex)) {
                    failure->text = TableText(f::sEuroTabelleSchreiben, "bOpoMain");
                    return false;
                }
                qvx::SetMoneyField(write.get(), f::OpMainBruttoBetrag, s.invoices);
                // The rest is derived from the same sums as the gross, so that gross, payments and
                // rest agree to the cent.
                qvx::SetMoneyField(write.get(), f::OpMainRestBetrag, s.invoices - s.payments);
                if (!dbUpdate(write.get(), f::OpMainMainIndex)) {
                    failure->text = TableText(f::sEuroTabelleSchreiben, "bOpoMain");
                    return false;
                }
            }
        }
        if (!progress.step()) {
            failure->cancelled = true;
            return false;
        }
    }
    return true;
}

// All steps of the conversion, inside the caller's transaction.
bool ConvertSteps(HWND mainWindow, EuroInPlaceRun& run, EuroProgress& progress, RunFailure* failure)
{
    // The order matters: items and movements are converted before their rounding is compared, year
    // Y exists before it is switched to the euro and before Y - 1 is carried into it, and the
    // reconciliation of the accounts comes last, when all amounts are final. Each failure returns
    // at once and leaves the rollback to ConvertFiBu2.
    if (!FillYearCurrencies(mainWindow, progress, run, failure)) return false;
    if (!WriteEuroLedgerConstants(mainWindow, run)) {
        failure->text = TableText(f::sEuroTabelleSchreiben, "sFibuK");
        return false;
    }
    // The periods and today's date are stored in the run, which is why it is passed as changeable
    // here while the steps get it read-only.
    FibuGetFirstLastBuchPeriode(mainWindow, &run.firstPostingPeriod, &run.lastPostingPeriod);
    GetCurDate(&run.today);
    DateToPeriode(mainWindow, &run.today, &run.todayPeriod);

    if (!TablePass(mainWindow, progress, Instance(), "$bBuchung", f::BuchBuchungsNr, f::sStatusBuchungen, failure,
                   [&](tagWUXRECORD* r) { FillPostingDocumentFields(r, run); }) ||
        !TablePass(mainWindow, progress, Instance(), "$bBuchSub", f::BSubMainIndex, f::sStatusBuchungszeilen, failure,
                   [&](tagWUXRECORD* r) { FillLineDocumentFields(r, run); }) ||
        !TablePass(mainWindow, progress, Instance(), "$bOpoMain", f::OpMainMainIndex, f::sStatusOpHaupt, failure,
                   [&](tagWUXRECORD* r) { ConvertItem(r, run); }) ||
        !TablePass(mainWindow, progress, Instance(), "$bOpoSub", f::OpSubMainIndex, f::sStatusOpNeben, failure,
                   [&](tagWUXRECORD* r) { ConvertMovement(r, run); }))
        return false;

    // The steps below show their own messages.
    if (!CreateFirstEuroYear(mainWindow, run)) return false;
    progress.start(Text(f::sStatusNeueWaehrung), 0);
    if (!SetEuroYearCurrency(mainWindow, run)) {
        failure->text = TableText(f::sEuroTabelleSchreiben, "bFibuHd");
        return false;
    }
    if (!CloseLastHomeYear(mainWindow, run)) {
        char text[160];
        std::snprintf(text, sizeof text, Text(f::sEuroAbschlussFehler).c_str(),
                      static_cast<int>(run.firstEuroYear - 1));
        failure->text = text;
        return false;
    }
    if (!CorrectItemRounding(mainWindow, progress, failure)) return false;

    progress.start(Text(f::sStatusKontenRundung), 0);
    OpCheckRequest check;
    check.year = run.firstEuroYear;
    // The reconciliation runs inside the transaction and without questions to the user.
    check.interactive = false;
    // Without a given period it posts into the first period of year Y.
    check.postingPeriod = run.firstEuroPeriod ? run.firstEuroPeriod : MakePeriode(1, run.firstEuroYear);
    check.homeCurrency = run.homeCurrency;
    check.progress = progress.handle();
    if (!CheckOPs(mainWindow, check)) {
        failure->text = Text(f::sEuroAbgleichFehler);
        return false;
    }
    return true;
}

}  // namespace

// Wraps all steps in one transaction and returns 0 only after it has been committed; a failed
// commit is treated like a failed step.
LONG ConvertFiBu2(HWND mainWindow, EuroInPlaceRun& run)
{
    EuroProgress progress(mainWindow, run.progress, Text(f::sEuroTitel).c_str());
    if (!dbBeginTrans(mainWindow)) return 1;
    RunFailure failure;
    if (ConvertSteps(mainWindow, run, progress, &failure) && dbEndTrans(mainWindow)) return 0;
    // Rolls back before a message is shown, so that the transaction does not stay open while the
    // box waits for the user.
    dbAbortTrans(mainWindow);
    if (failure.cancelled) {
        // The text is passed as an argument, so a percent sign in it is not read as a format.
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, "%s", Text(f::sEuroAbgebrochen).c_str());
    } else {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sEuroFehlgeschlagen, failure.text.c_str());
    }
    return 1;
}

// Writes the header of year Y from the values in the run. Returns 1 when it is stored and 0 after
// a message, also when the year already exists and is not marked as deleted.
LONG CreateBuchJahr(HWND mainWindow, const EuroInPlaceRun& run)
{
    const int year = static_cast<int>(run.firstEuroYear);
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenReadWrite));
    if (!r) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sEuroJahrNichtAngelegt, year);
        return 0;
    }
    SetFieldValue(r.get(), k::FKopfBuchJahr, &run.firstEuroYear);
    const bool exists = dbFind(r.get(), k::FKopfBuchJahr) != FALSE;
    // A header marked as deleted still occupies its key. It is therefore reused and later updated,
    // since storing a second row for the same year would collide with it.
    if (exists && !qvx::LongField(r.get(), k::FKopfIsDeleted)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sEuroJahrExistiert, year);
        return 0;
    }
    ClearRecord(r.get());
    // Clearing the record also removed the year, so the key has to be set again before writing.
    SetFieldValue(r.get(), k::FKopfBuchJahr, &run.firstEuroYear);
    qvx::SetLongField(r.get(), k::FKopfIstVersteuerung, run.taxation);
    qvx::SetLongField(r.get(), k::FKopfEUR, run.cashBasis);
    qvx::SetLongField(r.get(), k::FKopfBuchWaehrung, run.postingCurrency);
    const BOOL written = exists ? dbUpdate(r.get(), k::FKopfBuchJahr) : dbStore(r.get(), k::FKopfBuchJahr);
    if (!written) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sEuroJahrNichtAngelegt, year);
        return 0;
    }
    return 1;
}

// Closes year Y - 1 up to the period given in the run. The check is called with its messages
// switched on, so a refusal has been explained to the user when 0 comes back.
LONG MakePeriodenAbschluss(HWND mainWindow, const EuroInPlaceRun& run)
{
    const LONG year = run.firstEuroYear - 1;
    if (!CanPeriodenAbschluss(mainWindow, year, run.closingPeriod, TRUE) ||
        !FibuPeriodenabschluss(mainWindow, year, run.closingPeriod, run.balanceSheet, 0, 0))
        return 0;
    DlgCustomEvent(mainWindow, 0, 0);
    return 1;
}

// Looks for the rounding account in two stages: its number in the fixed accounts, then its row
// among the general accounts. Returns 1 when both are found. Otherwise it returns 0, and the
// reason, if the caller wants one, tells which stage failed; on success the reason is not written.
LONG CheckWaehrungsKto(HWND mainWindow, LONG* reason)
{
    LONG found = kKeinRundungskonto;
    std::string konto;
    qvx::RecordPtr fixed(dbCreateOpenRecord(mainWindow, Instance(), "$sFestKto", ktutils::kOpenRead));
    // Takes the first number that is not empty in the order of the years; later years are not
    // read.
    for (BOOL ok = fixed ? dbGetFirst(fixed.get(), f::FestJahr) : FALSE; ok && konto.empty();
         ok = dbGetNext(fixed.get(), f::FestJahr))
        konto = qvx::TextField(fixed.get(), f::FestRundung);
    if (!konto.empty()) {
        qvx::RecordPtr accounts(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
        if (accounts) SetFieldValue(accounts.get(), k::SachKtoNummer, konto.c_str());
        if (accounts && dbKeyFind(accounts.get(), k::SachKtoNummer)) return 1;
        found = kRundungskontoFehlt;
    }
    if (reason) *reason = found;
    return 0;
}

}  // namespace ktfibu

using namespace ktfibu;

// Tells whether the last closed period of the year is exactly the final one. From a closing or for
// a new year that is 12, else 13 except for application types 5 and 7. A year closed up to 12 thus
// gives 1 with newYear set, but 0 for the other types without either flag.
LONG CheckJahrAbschluss(HWND mainWindow, LONG year, BOOL fromClosing, BOOL newYear)
{
    const LONG final = fromClosing || newYear ? 12 : (IsVariant5or7(KtGetAppType(mainWindow)) ? 12 : 13);
    PERIODE first = 0, last = 0;
    FibuGetFirstLastAbgPeriode(mainWindow, &year, &first, &last);
    // A last period of 0 means that nothing is closed yet.
    return last != 0 && static_cast<LONG>(PeriodeGetPeriode(last)) == final ? 1 : 0;
}

LONG CanPeriodenAbschluss(HWND mainWindow, LONG year, LONG period, BOOL show)
{
    PERIODE first = 0, last = 0;
    FibuGetFirstLastAbgPeriode(mainWindow, &year, &first, &last);
    const LONG closed = last != 0 ? static_cast<LONG>(PeriodeGetPeriode(last)) : 0;
    // With periods closed up to 6, a request for 6 is refused here and one for 7 goes on to
    // FibuCanPerAbschluss. When nothing is closed the limit is 0, so period 1 passes.
    if (period <= closed) {
        if (show)
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sEuroPeriodenAbgeschlossen,
                      static_cast<int>(PeriodeGetPeriode(first)), static_cast<int>(closed));
        return 0;
    }
    return FibuCanPerAbschluss(mainWindow, year, period, show);
}

// Returns 1 while the year still counts as open and 0 when it is closed or has no header. Headers
// that cannot be read count as open.
LONG CheckVorJahrOffen(HWND mainWindow, LONG year)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
    if (!r) return 1;
    if (!FindYearForVariant(mainWindow, r.get(), year)) return 0;
    const LONG full = KtGetAppType(mainWindow) == 7 ? 11 : 12;
    // The month is compared for equality: closed up to month 11, a year is complete for
    // application type 7 but still open for the others.
    return qvx::LongField(r.get(), k::FKopfAbgMonat) == full ? 0 : 1;
}
