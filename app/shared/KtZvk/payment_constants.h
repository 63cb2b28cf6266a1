#pragma once
// The payment constants (the one row of $sZvkK) and the house-bank reads of
// the payment runs. Each function opens its record, does its work and
// closes it; none shows a text. A missing row leaves the caller's buffers
// as they were, except where a function says otherwise.
#include <string>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktzvk {

// The stored constants into the caller's $sZvkK record: 1; 0 without a
// record, or when none is stored: the record then holds the defaults.
int ZvkReadKonst(HWND mainWindow, tagWUXRECORD* record);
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
    std::string kurzbez, bankKonto, bankleitzahl, bankBezeichnung, edifactKennung, besrNr;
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

}  // namespace ktzvk
