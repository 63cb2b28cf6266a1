#pragma once
// Re-reading master tables from a chart's company template: the evaluation
// texts (sBilzTxt), the business transactions (sBuchArt) and the VAT
// pre-return texts (sUstVor) the company took from its chart when it was
// made. The chosen tables are replaced in one transaction: a failure leaves
// all three as they were. Replacing evaluation texts or VAT texts asks
// first, since account assignments and printed forms depend on them.
#include "win/types.h"

// The dialog "ReRead": which tables, from which chart of the company's
// country (a company with VAT on payments received is offered only the
// charts made for it; its own chart is preselected). 1 after the dialog
// ran, 0 when it could not be opened.
LONG KtFibuReRead(HWND mainWindow);
// Replaces the chosen tables from the template of the chart (its id in the
// settings of the company's country) without the dialog; 1 when every
// chosen table was read and committed, else 0 (after the message saying
// why, none when nothing was chosen).
LONG KtFibuReReadEx(HWND mainWindow, BOOL evaluationTexts, BOOL bookingTypes, BOOL vatTexts, char chart);
