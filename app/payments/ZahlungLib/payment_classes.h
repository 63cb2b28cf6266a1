#pragma once
// The payment classes of the proposal lines (0 deferred, 1 transfer, 2
// cheque, 3 debit) and the list kinds; their names and the payment types of
// a house bank come from the payment transactions (KtZvk/payment_types.h).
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

}  // namespace zahlung
