#pragma once
// The balance rows of a fiscal year read by column position, without a
// record: the figures the rebuild compares with the postings and the
// balance list prints, in one pass over the year's rows.
#include <array>
#include <functional>
#include <string_view>

#include "KtMain2/balances.h"
#include "utils/currency.h"
#include "win/types.h"

namespace ktfibu {

// One balance row; the account's text lives until the next row.
struct StoredBalance {
    std::string_view konto;
    std::array<Currency, ktmain2::kPeriods> vortrag, soll, haben, saldo;
    Currency druckVortrag, druckSoll, druckHaben, druckSaldo;
    LONG posted = 0;  // the posted mark as stored
};

// Calls `row` with every balance row of the year, in account order, until
// it returns false. False when the rows cannot be read.
bool EachStoredBalance(HWND mainWindow, LONG year, const std::function<bool(const StoredBalance&)>& row);

}  // namespace ktfibu
