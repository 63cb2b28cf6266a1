#pragma once
// What the workspace and the execution share about payment classes and
// payment types: the names of the classes a list offers (0 deferred, 1
// transfer, 2 cheque, 3 debit), and the payment types a house bank agreed
// for a direction.
#include <string>
#include <vector>

#include "win/types.h"

namespace zahlung {

inline constexpr LONG kKlasseZurueckgestellt = 0;
inline constexpr LONG kKlasseZahlen = 1;
inline constexpr LONG kKlasseScheck = 2;
inline constexpr LONG kKlasseEinziehen = 3;

// List kinds of the proposal list (tDlgZahlLast) and the list types of the
// payment types (2 pay out, 1 collect).
inline constexpr int kZahlungsliste = 1;
inline constexpr int kLastschriftliste = 0;
inline int ListenTyp(int listKind) { return listKind ? 2 : 1; }

// The class's name ("Check" for the cheque in Switzerland).
std::string ZArtGetKlasse(HWND window, LONG klasse);
// The classes a list kind offers: 0, 1, 2 for payments, 0, 3 for debits.
std::vector<LONG> ListenKlassen(int listKind);
// The value-list mask of the classes of a list kind ("$[-- --=0;...]").
std::string KlassenMaske(HWND window, int listKind);

// The payment types the house bank agreed (its own set, else the country's
// defaults) that can run in the direction of the list type, by name, the
// item data the type number, into the list control; their number.
int FillComboZArt(HWND window, HWND dialog, WORD control, int listType, LONG houseBank);
// Whether the type writes a bank file (then a run takes one currency).
bool IsDTAZahlung(int type);

}  // namespace zahlung
