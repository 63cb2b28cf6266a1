#pragma once
// The cash sales that order processing posts leave a row in the transfer
// table tKasTrans for the cash book of the register on the order-processing
// cash account; the cash book takes them over before every load and before
// its reconciliation with the ledger.
//
// STILL A STUB, waiting for order processing's documents: nothing writes
// tKasTrans yet. The order-processing constants name the cash accounts
// (FKAbfKassenKonto, FKAbfKassenKontoEUR) and the voucher type of cash sales
// (FKAbfBelegArt), which the take-over will use to
// find the register. Until the documents post, the take-over only counts the
// rows of the register's currency; takeover_test.cpp pins that state and is
// to be replaced by tests of the real take-over when the documents post cash
// sales.
#include "KasseLib/registers.h"
#include "win/types.h"

// The rows waiting for the register's currency into *wartend (may be null).
// 1 when nothing waits; 0 when rows wait, which cannot be taken over yet and
// stay in the table.
LONG InsertAbfBuchungen(HWND mainWindow, const kasse::KassenDaten* kasse, LONG* wartend = nullptr);
