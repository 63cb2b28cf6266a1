#pragma once
// The overview's settings, kept for the whole library: how many rows the
// "TOP" queries of the items return, how often the company files its VAT
// pre-return, and the highest period of a fiscal year (12 in the product
// variants 5 and 7, else 13). They live in the one-row company table
// *sClKonst (key 0), which ClReadKonst reads when the overview opens and
// ClWriteKonst writes when it closes; PromptClKonst lets the user edit the
// TOP count and the VAT period in the dialog "ClKonst".
//
// A missing table or row is no error: the defaults (TOP count 10, VAT
// period quarterly) and the ledger's last period apply, and the row is made
// by the next ClWriteKonst.
#include "utils/date.h"
#include "win/types.h"

namespace ktchef {

// VAT return periods (CKUStVaZeit).
enum VatPeriod : int { kVatMonthly = 0, kVatQuarterly = 1, kVatYearly = 2 };

inline constexpr int kDefaultTopCount = 10;
inline constexpr int kMaxTopCount = 20;

int TopCount();
int VatReturnPeriod();
int HighestPeriod();

}  // namespace ktchef

// Reads the row into the library's values and the period (a stored period
// number 0 becomes the ledger's last posting period); 1 when the row was
// found, 0 when the defaults were taken.
int ClReadKonst(HWND mainWindow, PERIODE* period);
// Writes the library's values and the period into the row (made when
// missing); the result of the store or update.
int ClWriteKonst(HWND mainWindow, const PERIODE* period);
// The dialog "ClKonst"; nonzero when confirmed (and stored with the period).
int PromptClKonst(HWND mainWindow, HWND overview, const PERIODE* period);
