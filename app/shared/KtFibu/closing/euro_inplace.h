#pragma once
// The euro conversion of a company's ledger in place: the postings keep
// their home-currency amounts and get their document-currency fields
// filled, open items and their movements are converted to the euro, the
// first euro year is created and books in euro, the last home-currency year
// is closed (its carry-forwards are converted by the closing), and the
// rounding differences of open items and person accounts are corrected.
// Also the year checks the conversion wizard and the closing dialogs ask
// before a conversion.
//
// The conversion runs in one transaction of the window: a failure, a
// refusal or a cancel leaves the company as it was and shows one message.
#include <functional>

#include "utils/date.h"
#include "utils/progress.h"
#include "win/types.h"

namespace ktfibu {

// What the conversion wizard hands to the ledger's conversion.
struct EuroInPlaceRun {
    LONG firstEuroYear = 0;  // Y; Y - 1 is the last home-currency year
    PERIODE firstEuroPeriod = 0;  // of the currency-difference postings; 0: period 1 of Y
    LONG homeCurrency = 0;
    LONG euroCurrency = 1;
    bool fromClosing = false;    // started inside a year-end or period closing
    bool newYear = true;         // not from a closing: create Y when it is missing
    bool inOpenCompany = false;  // no closing of Y - 1
    // Values of a year made by CreateBuchJahr.
    LONG taxation = 0, cashBasis = 0, postingCurrency = 1;
    // The period closing of MakePeriodenAbschluss.
    LONG balanceSheet = 0, closingPeriod = 12;
    // The calling closing wizard's own year creation, when there is one.
    std::function<bool()> closingWizardNewYear;
    HDLGCOMP progress = nullptr;  // the wizard's progress window, or null
    // Filled by the conversion for the wizard's protocol.
    PERIODE firstPostingPeriod = 0, lastPostingPeriod = 0, todayPeriod = 0;
    tagKDATE today{};
};

// 0 when converted, 1 when it failed or the user cancelled (nothing changed).
LONG ConvertFiBu2(HWND mainWindow, EuroInPlaceRun& run);

// Writes the header of year Y with the run's taxation, cash-basis flag and
// posting currency (a deleted header is reused): 1 when written; 0 after
// "Das Buchungsjahr %d existiert bereits" or "... kann nicht angelegt werden".
LONG CreateBuchJahr(HWND mainWindow, const EuroInPlaceRun& run);
// Closes the periods of Y - 1 up to the run's closing period: 1 when closed.
LONG MakePeriodenAbschluss(HWND mainWindow, const EuroInPlaceRun& run);

// Reasons of CheckWaehrungsKto.
inline constexpr LONG kKeinRundungskonto = 1;       // no fixed-accounts row names one
inline constexpr LONG kRundungskontoFehlt = 2;      // the named account does not exist
// 1 when a rounding-difference account is set up, else 0 with the reason.
LONG CheckWaehrungsKto(HWND mainWindow, LONG* reason);

}  // namespace ktfibu

// 1 when the year is closed through its final period: 12 when either flag
// is set, else 13 (12 in the product variants 5 and 7).
LONG CheckJahrAbschluss(HWND mainWindow, LONG year, BOOL fromClosing, BOOL newYear);
// 1 when the periods up to period may be closed: it lies after the year's
// last closed period (else, with show, "Die Perioden %d bis %d wurden
// bereits abgeschlossen") and the closing checks agree.
LONG CanPeriodenAbschluss(HWND mainWindow, LONG year, LONG period, BOOL show);
// 0 when the year is missing (or deleted, except in the variants 5 and 7)
// or closed through 12 (11 in the variant 7); else 1, also when the
// headers cannot be read.
LONG CheckVorJahrOffen(HWND mainWindow, LONG year);
