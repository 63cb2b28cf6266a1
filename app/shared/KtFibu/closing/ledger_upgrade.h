#pragma once
// The upgrade of the ledger's master data written by earlier releases,
// step by step along the company's data version (FKonstVersion of the
// company constants): each step runs only below its target version and
// raises the version to its target once its work succeeded, so a step
// that succeeded never runs again.
//
//   4  StartDBUpdate  sort positions of the business transactions, the
//                     transaction tree and the standard transactions of the
//                     company template
//   5  KorrV35        carry-forward postings with open items of the first
//                     year whose lines were written the wrong way round
//   6  KorrV35RTM2    the standard transactions replaced from the template
//   7  KorrV35P2      tax kind and sides of transactions 2005 to 2008
//   8  KorrV4         missing tax proposals, the first maximum rate of
//                     declining-balance depreciation, the expert mask's
//                     transactions from the template
//   9  KorrV5         no dunning fees for variant 7 in Switzerland
//
// Every step returns 0 when the company constants are held by another part
// of the program (after message 6481); StartDBUpdate also when its upgrade
// failed. A correction whose work failed returns 1 and leaves the version.
#include "win/types.h"

LONG StartDBUpdate(HWND mainWindow);
LONG KorrV35(HWND mainWindow);
LONG KorrV35RTM2(HWND mainWindow);
LONG KorrV35P2(HWND mainWindow);
LONG KorrV4(HWND mainWindow);
LONG KorrV5(HWND mainWindow);

// The whole upgrade of the ledger tables, from the currency fields through
// KorrV5 with the fixed-asset module's step after the currency fields, run
// on a checked copy of the open company: the company is replaced by the
// copy only when every step returned nonzero, so a failure on the way
// leaves the company file as it was. 1 when upgraded (or already current),
// else 0. The first-start wizard runs it when it opens a company.
LONG KtFibuUpgradeLedger(HWND mainWindow);
