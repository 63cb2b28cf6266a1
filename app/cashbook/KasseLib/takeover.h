#pragma once
// The cash sales that order processing posts leave a row in the transfer
// table tKasTrans for the cash book of the register on the order-processing
// cash account (FKAbfKassenKonto, or FKAbfKassenKontoEUR for the euro); a
// sale whose posting order processing deletes leaves a row marked deleted.
// The cash book takes the rows of the register's currency over before every
// load and before its reconciliation with the ledger: each sale becomes a
// receipt line marked as taken over ('-', already in the ledger) with the
// voucher type of cash sales (FKAbfBelegArt) and one split row paying the
// sale's open item; a deleted sale takes its line and split rows out again,
// or, when the sale still waits, its row: it never comes in.
// A row goes only together with what it did, in one transaction; a row that
// cannot be taken over (its period's cash report printed, dated before the
// register's opening, no fitting voucher type) says why and stays for the
// next load.
#include "KasseLib/registers.h"
#include "win/types.h"

// Takes over the waiting rows for the register. 1 when it ran (also with
// nothing to do or for a register on another account); 0 when the transfer
// table cannot be read or no register carries an order-processing cash
// account (the message says so).
LONG InsertAbfBuchungen(HWND mainWindow, const kasse::KassenDaten* kasse);
