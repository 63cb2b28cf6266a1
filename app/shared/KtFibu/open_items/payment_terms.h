#pragma once
// Payment terms of open items: the due date, the terms that apply to an
// account, the one-line terms text of status lines and forms, and the
// payment proposal for one item at a date. Amounts are exact money;
// discounts are rounded to whole cents, halves away from zero.
#include <array>
#include <string>

#include "KtFibu/open_items/open_items.h"

// Payment-terms keys below this number are rows of $sZKD; this one and
// above stand for terms held with the account or the item itself.
inline constexpr LONG kZkdHeldWithAccount = 100;

// *due := invoice date plus the largest of the three day counts (signed).
// 0 with nothing written for a null date or output; 0 with *due = invoice
// date for null day counts; else 1.
int OpoCalcFaelligDatum(const tagKDATE* rgDatum, const std::array<LONG, 3>* days, tagKDATE* due);

// The terms of key zkd: a row of $sZKD below kZkdHeldWithAccount, else the
// terms stored with the person account. 0, terms unchanged, when neither
// exists.
int OpoGetZahlungsbedingung(HWND mainWindow, LONG zkd, const char* konto, ktfibu::OpoTerms* terms);
// The due date of an invoice of that date under the terms of zkd (see
// above); 0, due unchanged, when the terms do not exist.
int OpoGetFaelligDatum(HWND mainWindow, LONG zkd, const char* konto, const tagKDATE* rgDatum, tagKDATE* due);

// "100,00  fällig am 31.01.2025 Skto 2,0% = 98,00 bis 11.01.2025": the
// amount, its net due date and the first discount offered. 1 (0 for a null
// text).
int OpoMakeZahlInfoString(const Currency& amount, const tagKDATE& rgDatum, const ktfibu::OpoTerms& terms,
                          std::string* text);
// The same with the currency's code after the amount, discounted amounts
// rounded to cents, and the second offer after "; " when both are set.
int OpoMakeZahlInfoStringEx(int currency, const Currency& amount, const tagKDATE& rgDatum,
                            const ktfibu::OpoTerms& terms, std::string* text);

// What to pay on one item at payDate, in the item's currency (*itemCurrency):
// the rest less the discount the date earns (none with noDiscount); a part
// amount (given in `currency`, converted) earns its share of the discount.
// An amount of 0 proposes the whole rest, or only the discount when
// fullProposal is false. 0 when the item does not exist or the amount
// cannot be converted; payment and discount are 0 then.
int OpCalcZahlVorschlag(HWND mainWindow, const char* konto, const char* nummer, const tagKDATE* payDate, int currency,
                        Currency amount, bool noDiscount, int* itemCurrency, Currency* payment, Currency* discount,
                        bool fullProposal);
