#pragma once
// The ledger's dialogs that start its closings and reports: each collects
// the user's choices, checks them with the German messages of this module
// and calls the ledger core once (closing, list print, dunning run,
// open-item rebooking). They run on the caller's thread and return when
// their dialog is closed; every dialog can be driven headless.
//
// Periods travel as PERIODE (low word period, high word fiscal year).
#include "win/types.h"

namespace ktfibu2 {

// ---- closings

// Closes the periods of a fiscal year up to a chosen period; showCorrection
// nonzero offers the carry-forward correction for balance-sheet accounts.
// 0 when the dialog cannot be opened, else 1 (also when cancelled).
LONG PeriodenAbschluss(HWND main, int showCorrection);

// Carries the balances of a fiscal year into the next one and can close it
// completely. showBalance/showPersons offer the carry-forward correction
// options; assetsClosed nonzero when the fixed-asset accounting of the year
// is complete. *outcome: 0 nothing done, 1 year closed, 2 year reset.
// 0 when the dialog cannot be opened or the user declined to create a
// following year, else 1.
LONG JahresAbschluss(HWND main, int showBalance, int showPersons, int assetsClosed, LONG* outcome);

// The year dialog reduced to the one closing the euro conversion of a
// company needs: the year before the first euro year, with balance
// carry-forward and complete; the options shown by their flags but fixed.
// skipNewYear nonzero leaves out the question for a following year before
// the dialog. 1 when the year was closed, else 0.
LONG ECnvWizJahresAbschluss(HWND main, int showBalance, int showPersons, int assetsClosed, LONG firstEuroYear,
                            int skipNewYear);

// Refuses (after a message to owner) a period range across fiscal years or
// running backwards; 1 when it is in order.
LONG CheckPeriode(HWND owner, PERIODE from, PERIODE to);
// Refuses (after a message) a range whose lower bound is above its upper
// one; 1 when from <= to.
LONG CheckRange(HWND owner, LONG from, LONG to);

// ---- ledger reports

// Balance list; the presets restrict the person accounts to customers
// (customers only) or suppliers (suppliers only).
LONG SaldenListe(HWND main, int customers, int suppliers);
// Balance sheet, profit and loss and the business evaluation.
LONG Abschlusslisten(HWND main);
// Advance VAT return with its cover sheet.
LONG USTVoranmeldung(HWND main);
// EU sales list with its cover sheet.
LONG EGMeldung(HWND main);
// Payment journal of output tax, input tax or both (as the flags allow).
LONG ZahlungsJournal(HWND main, int outputTax, int inputTax);
// Invoice journal by posting period or invoice date.
LONG RechnungsJournal(HWND main);

// ---- open items

// Open-item list of customers and/or suppliers; 0 when both flags are 0 or
// the company has no dunning levels.
LONG OPListe(HWND main, int customers, int suppliers);
// Open-item tax journal; 1.
LONG OPSteuerJournal(HWND main);
// Dunning run; 0.
LONG MahnungsListe(HWND main);
// ---- DATEV

// The DATEV exchange wizard: export of account labels and postings to the
// tax adviser and import of the adviser's postings and labels. The end code
// of the wizard, 0 when it cannot be built.
LONG DatevWizard(HWND main);
// Gives a range of customers or suppliers consecutive DATEV references, or
// deletes them; the dialog's result, 0 when it cannot be opened.
LONG DatevVerweiseBearbeiten(HWND main);
// Warns when no tax key of the tax table has a DATEV key yet; 1.
LONG CheckDATEVVerweise(HWND main);

// The accrual of the asset acquisitions and disposals still unpaid at a
// year end (income-surplus accounting): prints their list, posts the two
// accrual postings of the year or removes them. The dialog's end code (1
// after posting), 0 when it cannot be opened.
LONG AnlagenAbgrenzung(HWND main);

// The wizard that merges open items of one account into one item and logs
// each rebooking; the wizard's result, 0 when it cannot be opened.
int OPUmbuchungsWizard2(HWND main);

}  // namespace ktfibu2
