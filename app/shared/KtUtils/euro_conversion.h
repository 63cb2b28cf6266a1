#pragma once
// The euro conversion of a company held in a national currency (Deutsche
// Mark, Austrian schilling): the choices of the wizard (EuroRun), the run
// that converts master data and statistics, and the ledger side that the
// ledger library registers.
//
// Layering: this library lies below the ledger library, so the ledger's
// conversions are reached through the slots of EuroLedgerSide, which the
// ledger library fills at start-up. An empty slot means the function is not
// part of this build: the call shows a German message and fails, and the
// wizard offers no variant that needs it.
//
// Safety: the run converts a copy of the company. Variant 1 converts a new
// company file and leaves the source as it is; variant 2 first writes the
// safety copy and then converts the company inside one transaction, so that
// a failure rolls every change back. The company is converted only while it
// is opened exclusively. Paths and names are handed to the database layer as
// values, never written into SQL. The protocol is a private temporary file.
//
// Amounts are converted by the money class from the national currency
// (index 0) to the euro (index 1) at the rate of the company's currency
// list; the conversion adds no rounding of its own.
#include <functional>
#include <string>

#include "KtUtils/module_instance.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/progress.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktutils {

// What a period closing hands over when it starts the conversion: the
// taxation of the euro year it creates and the values of the period closing
// of the last national year (the parameters of the ledger's period closing
// after the year).
struct EuroPeriodClosing {
    LONG taxation = 0;      // taxation kind of the euro year (FKopfIstVersteuerung)
    LONG cashBasis = 0;     // income-surplus accounting of the euro year (FKopfEUR)
    LONG period = 12;       // the last national year is closed through this period
    LONG balanceSheet = 0;  // the carry-forward correction also for balance-sheet accounts
};

// The choices of one wizard run and the working values every side reads.
struct EuroRun {
    HWND mainWindow = nullptr;
    int variant = 2;          // 1 new company, 2 the existing company
    std::string companyFile;  // the company the wizard was started in
    std::string copyName;     // company name of the copy ("EURO…"/"ORG…")
    std::string copyFile;     // file of the copy
    LONG histYear = 0;        // variant 1: first year whose statistics are converted
    LONG euroYear = 0;        // first fiscal year in euro (Y); Y - 1 the last national year
    LONG euroMonth = 1;       // first month of the euro books (1 to 12)
    int opTerms = 1;          // collected items: 1 terms of the person account, 2 maxima of the items
    int opDunning = 1;        // 1 dunning mark 0, 2 highest mark of the items
    int opDue = 1;            // 1 today + net days, 2 latest due date of the items
    bool backup = true;       // data backup before converting
    bool rebuildBalances = true;
    bool checkOPs = true;     // reconcile open items with the person-account balances
    bool newYear = true;      // variant 2: create the euro year
    bool convPersons = true;  // person accounts and supplier prices
    bool convHouseBanks = true;
    bool convPrices = true;       // article sales prices and price lists
    bool fromClosing = false;     // started by a period or year-end closing
    bool inCompany = false;       // started for the open company only
    void* closingData = nullptr;  // what a year-end closing hands to the ledger side
    bool fromPeriodClosing = false;  // started by a period closing: periodClosing holds its values
    EuroPeriodClosing periodClosing;
    LONG appType = 0;             // product variant
    int periods = 13;             // periods per year of the closing checks
    tagKDATE today{};
    LONG todayJulian = 0;
    PERIODE euroPeriod = 0;       // the period of the first euro month
    HDLGCOMP progress = nullptr;  // the run's progress window (null: none)
    // Filled by the ledger conversion for the protocol (0: not known).
    PERIODE firstPostingPeriod = 0, lastPostingPeriod = 0, todayPeriod = 0;
};

// Slots of the ledger library. Results as the ledger library documents
// them: the conversions give 0 on success and nonzero on failure or cancel.
struct EuroLedgerSide {
    // Variant 1: the ledger of the new company starts afresh with euro
    // carry-forwards and one collected open item per person account.
    std::function<int(EuroRun&)> convertFiBu;
    // Variant 2: the ledger converted in place.
    std::function<int(EuroRun&)> convertFiBu2;
    // Fixed assets; empty when the build holds no fixed-asset ledger, and
    // then passed over by the run.
    std::function<int(EuroRun&)> convertAnBu;
    // Balance rebuild and open-item reconciliation before the run; nonzero:
    // go on.
    std::function<int(EuroRun&)> checkSaldenOPs;
    // Rounding-difference account of variant 2: 0 present, 1 no reference,
    // 2 no account.
    std::function<int(HWND)> checkWaehrungsKto;
    // Whether the final year-end closing of the year before the euro year
    // was done already: 0 not done (the page may be left).
    std::function<int(HWND, LONG euroYear, bool fromClosing, bool newYear)> checkJahrAbschluss;
    // Whether the periods of the year can be closed (product variant 7).
    std::function<bool(HWND, LONG year, int periods, int flag)> canPeriodenAbschluss;
    // Dunning fees of the dunning levels (a library above this one);
    // nonzero on success.
    std::function<BOOL(HWND)> konvertMahnBetrag;
};

// The process-wide slots; the ledger library fills them when it is loaded.
EuroLedgerSide& EuroLedger();

// Calls of the slots. An empty slot shows "… ist in dieser Version nicht
// verfügbar." and gives the failure value (1, 0 for checkSaldenOPs).
int EuroConvertFiBu(EuroRun& run);
int EuroConvertFiBu2(EuroRun& run);
int EuroConvertAnBu(EuroRun& run);
int EuroCheckSaldenOPs(EuroRun& run);

// ------------------------------------------------ shared by every table pass

// The status line of the progress window.
void EuroStatus(const EuroRun& run, const std::string& text);
// A new section of the progress window: the number of steps, position 0.
void EuroRange(const EuroRun& run, long count);
void EuroStep(const EuroRun& run, long position);
// After a failed row store: "Fehler beim Tabellen schreiben. Konvertierung
// abbrechen ?"; true when the user cancels.
bool EuroStoreFailedCancels(const EuroRun& run);
// After each row: when the cancel button was pressed, "Euro-Konvertierung
// abbrechen ?"; true when the user cancels.
bool EuroCancelRequested(const EuroRun& run);
// The pass every conversion makes over a table: opens it for writing (a
// table that cannot be opened is passed over: true), steps through its rows
// in key order, lets convert change each row and stores it. A failed store
// asks whether to cancel; after each row the cancel button is asked. False
// when convert failed or the user cancelled. instance: the library whose
// dictionary defines a '$' table.
bool EuroTablePass(EuroRun& run, const char* table, WORD key, const std::function<bool(tagWUXRECORD*)>& convert,
                   HINSTANCE instance = nullptr);
// The money field converted from the national currency to the euro (every
// element of a vector field); false when the field is not a money field of
// the record or the conversion fails.
bool EuroConvertField(tagWUXRECORD* record, WORD id);
// One amount converted; false when the currency list has no rate.
bool EuroConvert(Currency& amount);

}  // namespace ktutils
