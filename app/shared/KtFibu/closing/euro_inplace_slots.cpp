// The slots of the euro conversion wizard that the in-place conversion, the
// fixed assets' conversion, the reconciliation of open items and the year
// checks serve.
#include "KtFibu/closing/euro_assets.h"
#include "KtFibu/closing/euro_inplace.h"
#include "KtFibu/closing/op_reconciliation.h"
#include "KtUtils/euro_conversion.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktfibu {
namespace {

namespace k = ids::KtrWin;

// A euro year made by the conversion keeps the taxation kind and the
// cash-basis mark of the year before it.
void TakeYearValues(HWND mainWindow, LONG year, EuroInPlaceRun* run)
{
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
    if (!header) return;
    SetFieldValue(header.get(), k::FKopfBuchJahr, &year);
    if (!dbFind(header.get(), k::FKopfBuchJahr)) return;
    run->taxation = qvx::LongField(header.get(), k::FKopfIstVersteuerung);
    run->cashBasis = qvx::LongField(header.get(), k::FKopfEUR);
}

int ConvertInPlace(ktutils::EuroRun& wizard)
{
    EuroInPlaceRun run;
    run.firstEuroYear = wizard.euroYear;
    run.firstEuroPeriod = wizard.euroPeriod;
    run.fromClosing = wizard.fromClosing;
    run.newYear = wizard.newYear;
    run.inOpenCompany = wizard.inCompany;
    run.closingPeriod = wizard.periods < 13 ? wizard.periods : 12;
    run.progress = wizard.progress;
    if (wizard.fromPeriodClosing) {
        // The period closing decides the euro year's taxation and closes the
        // last national year with its own values.
        run.taxation = wizard.periodClosing.taxation;
        run.cashBasis = wizard.periodClosing.cashBasis;
        run.closingPeriod = wizard.periodClosing.period;
        run.balanceSheet = wizard.periodClosing.balanceSheet;
    } else {
        TakeYearValues(wizard.mainWindow, wizard.euroYear - 1, &run);
    }
    const LONG result = ConvertFiBu2(wizard.mainWindow, run);
    wizard.firstPostingPeriod = run.firstPostingPeriod;
    wizard.lastPostingPeriod = run.lastPostingPeriod;
    wizard.todayPeriod = run.todayPeriod;
    return static_cast<int>(result);
}

const bool kInPlaceSlotsRegistered = [] {
    ktutils::EuroLedgerSide& side = ktutils::EuroLedger();
    side.convertFiBu2 = ConvertInPlace;
    side.convertAnBu = ConvertAnBu;
    side.checkSaldenOPs = [](ktutils::EuroRun& run) {
        return static_cast<int>(
            CheckSaldenOPs(run.mainWindow, run.euroYear, run.rebuildBalances, run.checkOPs, run.progress));
    };
    side.checkWaehrungsKto = [](HWND mainWindow) {
        LONG reason = 0;
        return CheckWaehrungsKto(mainWindow, &reason) ? 0 : static_cast<int>(reason);
    };
    side.checkJahrAbschluss = [](HWND mainWindow, LONG euroYear, bool fromClosing, bool newYear) {
        return static_cast<int>(CheckJahrAbschluss(mainWindow, euroYear, fromClosing, newYear));
    };
    side.canPeriodenAbschluss = [](HWND mainWindow, LONG year, int period, int flag) {
        return CanPeriodenAbschluss(mainWindow, year, period, flag) != 0;
    };
    return true;
}();

}  // namespace
}  // namespace ktfibu
