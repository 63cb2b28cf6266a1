#pragma once
// The payment constants (the one row of $sZvkK) and the house-bank reads of
// the payment runs. Each function opens its record, does its work and
// closes it; none shows a text. A missing row leaves the caller's buffers
// as they were, except where a function says otherwise.
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktzvk {

// The stored constants into the caller's $sZvkK record: 1; 0 without a
// record, or when none is stored: the record then holds the defaults.
int ZvkReadKonst(HWND mainWindow, tagWUXRECORD* record);
// The constants of a company that has stored none into the record: the
// purpose-text patterns and the interim account, the first of the chart
// (accounts: an open *sSachKto record) named like it.
void ZvkDefaultKonst(tagWUXRECORD* record, tagWUXRECORD* accounts);
// Stores the caller's record as the one row (update or insert); its result.
int ZvkWriteKonst(HWND mainWindow, tagWUXRECORD* record);
// The variable purpose-text pattern of the stored row; "" and 0 when none
// is stored (no defaults here).
int ZvkReadVZVorschlag(HWND mainWindow, std::string* pattern);
// The interim account (default applied); 0 when the record cannot be made.
int ZvkGetKonten(HWND mainWindow, std::string* interimAccount);
int ZvkGetUpdateStatus(HWND mainWindow, LONG* status);
int ZvkSetUpdateStatus(HWND mainWindow, LONG status);
// Null pointers skip their field.
int ZvkGetKonstFlags(HWND mainWindow, LONG* noOldPayments, LONG* autoPropose);
int ZvkGetEdifactAPartner(HWND mainWindow, std::string* department, std::string* contact, std::string* telephone);

// What a payment run reads of its house bank.
struct HausbankDaten {
    // bankKonto: the account number, else the IBAN (the account the files name).
    std::string kurzbez, bankKonto, bankleitzahl, bankBezeichnung, edifactKennung, besrNr, iban, bic;
    std::string fibuKonto, geldtransitKonto, scheckKreditor;  // the ledger accounts its payments post to
    DWORD zahlungsarten = 0;  // bit (type - 1); 0: the country's defaults
    LONG waehrung = 0;
    Currency dispo;
};
// 1 and the house bank's data; 0 when it does not exist.
int HausbankLesen(HWND mainWindow, LONG houseBank, HausbankDaten* data);
// Null out parameters are skipped. 1 found, 0 not found.
int HausbankGetData(HWND mainWindow, LONG houseBank, std::string* shortName, std::string* bankCode,
                    std::string* account, std::string* bankName, int* currency);
int HausbankGetDispo(HWND mainWindow, LONG houseBank, Currency* limit);
// 1 when the house bank's agreed types hold any bit of typeBit.
int HausbankZArtSupported(HWND mainWindow, LONG houseBank, DWORD typeBit);

// The house banks in key order into a list control, the item data their
// number, the first one selected. Entry by mode: 0 short name, 1 "number -
// short name", 2 (list view) short name, tab, balance; 3 as 2 with a tab and
// the currency code. 0 when the table cannot be read or, in mode 2, when
// there is no house bank.
int FillComboHausbank(HWND window, HWND dialog, WORD control, int mode);
// The balance of the house bank's G/L account up to the period of the date,
// in the currency (-1: the house bank's own). 0 without G/L account or
// balance row.
int HausbankGetSaldo(HWND window, LONG houseBank, const tagKDATE& date, Currency* balance, int currency);
// The standard table exchange of the house banks (file SHBANK.STD).
int ImExHausbank(HWND window);

// The home-banking data of a house bank: 1 with the import path and the
// value date of the last statement import; 0 without a row.
int GetOnlineDaten(HWND window, LONG houseBank, std::string* importPath, tagKDATE* lastValueDate);
// Sets the last value date (null: today), storing a new row when needed; 1.
int SetOnlineDaten(HWND window, LONG houseBank, const tagKDATE* lastValueDate);

}  // namespace ktzvk
