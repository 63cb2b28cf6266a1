#pragma once
// Private-share postings: at the end of a fiscal year the private use of
// business expenses is posted for every expense account with a private-share
// percentage and the setting "Privatanteil": that percentage of the
// account's movements of the year, with input tax, debit the private
// collective account of the fixed accounts, credit the private-share account
// of the account's tax key. Every posting is listed in $bPrAntBuch, so that
// the run can be reset, and the year's header marks the shares as posted
// (FKopfPrivatGebucht).
//
// The shares of fixed assets come with the asset ledger: until its tables
// exist, a company with fixed assets is sent there first (no shares posted).
#include <string>

#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

// One run over a fiscal year: it posts in the last period of the year, on
// that period's date, under one voucher number.
struct PrivateShareRun {
    LONG year = 0;
    PERIODE periode = 0;
    tagKDATE datum{};
    std::string collectiveAccount;  // fixed account kind 8
    std::string belegNr;            // "PA13/<yy>"
};

// The run of the year; false (after a notice when the fixed accounts name
// no private collective account) when it cannot start.
bool PreparePrivateShareRun(HWND mainWindow, LONG year, PrivateShareRun* run);

// Posts the shares of the expense accounts in one transaction and lists each
// posting. 1 when posted (or none was to post); 0 after the engine's error
// in a notice, with nothing of the run left behind.
int PostAccountShares(HWND mainWindow, const PrivateShareRun& run);

}  // namespace ktfibu

// 1 when at least one expense account has a private share, else 0.
int DoExistPrivatanteil(HWND mainWindow);
// Sets the year's mark FKopfPrivatGebucht; 0 when the year does not exist.
int SetKopfPrivatGebucht(HWND mainWindow, int year, int value);

// Posts the private shares of the year after the last closed one. Refused
// with a notice (nothing posted): no private shares defined, fixed assets
// present, the year missing or closed, more than its last period open, or
// the final print confirmed away. 1 when posted and the year marked.
int PrivAnteilBuchen(HWND mainWindow);
// Deletes the listed private-share postings of that year (each with its
// list row, in one transaction) and clears the year's mark once none is
// left. Refused when the first open year's journal or account sheets were
// printed finally. 1 when every listed posting is gone and the mark cleared.
int PrivAnteilReset(HWND mainWindow);
