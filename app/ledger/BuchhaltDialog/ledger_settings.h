#pragma once
// The ledger settings the posting masks read (ktfibu::LedgerInfo items).
#include "utils/date.h"
#include "win/types.h"

namespace buchhalt {

enum LedgerSettingItem : int {
    kSettingManualInclExcl = 4,        // 1: the tax mode does not follow a person account
    kSettingTakeLastPosting = 5,       // propose the lines of the last posting
    kSettingPrivateSharesPosted = 27,  // of a year
    kSettingIncomeSurplus = 28,        // of a year
    kSettingYearCurrency = 34,         // the posting currency of a year
    kSettingCurrencyFromAccount = 35,  // a person account's currency becomes the voucher currency
    kSettingShowSettledItems = 36,
    kSettingNoTaxDialog = 42,     // set: no "NoSteuer" dialog
    kSettingNoConfirmation = 43,  // set: no confirmation before posting
};

// Global values of the host the posting masks read and write.
enum HostGlobalValue : int {
    kGlobBuchDatum = 20004,    // the posting date the user works with
    kGlobBuchPeriode = 20005,  // the posting period of the last posting
    kGlobBelegNrAuto = 20201,  // automatic voucher numbers
    kGlobLastGevo = 20209,     // the business transaction last in force
};

// The posting date: global value BuchDatum, else today.
tagKDATE PostingDate(HWND mainWindow);

// The setting of the year (0: not year-bound) as a number; fallback when
// it cannot be read.
LONG LedgerSetting(HWND mainWindow, LONG year, LedgerSettingItem item, LONG fallback = 0);

}  // namespace buchhalt
