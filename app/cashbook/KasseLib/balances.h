#pragma once
// The figures of a cash book besides its lines: the cash balance carried
// into a period or a day, the sums per voucher type and the tax amounts per
// tax key, and the period functions the cash book uses (the ledger's when
// the ledger is installed, calendar months otherwise).
//
// Deleted lines (mark '*') count nowhere; lines taken over from order
// processing ('-') count in balances and voucher-type sums but not in the
// tax list, since their tax is in the ledger already. A line dated before
// the register's opening date never counts in a balance.
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace kasse {

// The amounts of one voucher type in one period.
struct BelegartWert {
    LONG belegArt = 0;
    PERIODE periode = 0;
    Currency betrag;
    Currency steuer;
};

// The tax of one tax key and kind in one period.
struct SteuerWert {
    LONG stSchl = 0;
    PERIODE periode = 0;
    char stArt = 0;
    Currency satz;
    Currency netto, steuer, brutto;
};

}  // namespace kasse

namespace kasse {
struct KassenZeile;
}

// The tax of the line from its kind, key and date: the rate into
// stProzSatz and the tax the amount of its side contains into stBetrag
// (both 0 without tax or when the key is unknown at that date).
void KabuSteuerBerechnen(HWND mainWindow, kasse::KassenZeile* zeile);
// The current register's balance at the start of the period; 1 (a sum that
// cannot be read counts as nothing).
LONG CalcSaldoKabu(HWND mainWindow, PERIODE periode, Currency* saldo);
// The current register's balance at the start of the day; 1.
LONG CalcSaldoKabuKSturz(HWND mainWindow, const tagKDATE* datum, Currency* saldo);
// Adds the amounts of the register's lines of the period whose voucher type
// lies within [von, bis] to the list, one element per voucher type and
// period. 0 for a null list or a period without lines; else 1 unless the
// database failed.
LONG GetBelegartenWerte(HWND mainWindow, LONG kasse, PERIODE periode, LONG von, LONG bis,
                        std::vector<kasse::BelegartWert>* liste);
// Adds the tax amounts of the register's lines of the period to the list,
// one element per tax key, kind and period (a new element goes before the
// first one of another period, of a key not below it with a kind not above
// it, or of a lower key with a lower kind). 0 for a null list or a failure.
LONG FillListStBetraege(HWND mainWindow, LONG kasse, PERIODE periode, std::vector<kasse::SteuerWert>* liste);

// 1 when the ledger is installed (the application flags name no program
// without it).
LONG FibuWasInstalled(HWND mainWindow);
LONG KabuGetFirstLastBuchPeriode(HWND mainWindow, PERIODE* first, PERIODE* last);
LONG KabuGetFirstLastJahr(HWND mainWindow, LONG* first, LONG* last);
// The fiscal period of the date with the ledger, its calendar month without.
LONG KabuDateToPeriode(HWND mainWindow, const tagKDATE* datum, PERIODE* periode);
// The first day of the period with the ledger; without it the date's month
// becomes the period (13 counts as 12) and its year the period's year, its
// day stays. 0 for a period above 13.
LONG KabuPeriodeToDate(HWND mainWindow, PERIODE periode, tagKDATE* datum);
// The period after (or before) the period, stepping over the closing period 13.
PERIODE KabuNextPeriode(PERIODE periode);
