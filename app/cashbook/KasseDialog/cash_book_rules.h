#pragma once
// The rules of the cash-book window that need no screen: the voucher number
// of a new row, the sums and the balance, what a row still lacks before the
// next one may follow, how a change marks a posted row, which cells a row's
// mark locks, the balance checks of an amount change, of deleting and of
// appending rows, and the text matching of search and replace.
//
// Amounts are exact (Currency); texts are UTF-8 and cut by characters.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "KasseLib/lines.h"
#include "utils/currency.h"

namespace kabu {

using kasse::KassenZeile;

// The voucher number of a new row: "1" below no number, else the number
// above counted on by one ("7" → "8", "A-09" → "A-10").
std::string NaechsteBelegNr(const std::string& darueber);

// The date a new row starts with: the date of the row above (year 0:
// none); else the ledger's posting date (year 0: no ledger) when it lies in
// the working period, else the first day of the working period; never
// before the register's opening date. Without row above and without ledger
// the row stays without date until the user types one.
struct NeuesDatum {
    tagKDATE darueber{};
    tagKDATE buchDatum{};
    bool buchDatumInPeriode = false;
    tagKDATE periodenBeginn{};
    tagKDATE eroeffnung{};
};
tagKDATE DatumNeueZeile(const NeuesDatum& d);

// Receipts and payments of the working period with the carry-forward; the
// balance is their difference.
struct Summen {
    Currency einnahmen, ausgaben;
    Currency bestand() const { return einnahmen - ausgaben; }
};
// The sums of the carry-forward alone: a positive (or zero) carry-forward
// counts as receipt, a negative one as payment of its absolute value.
Summen StartSummen(const Currency& uebertrag);
// The sums with the rows added.
Summen SummenMit(const Currency& uebertrag, const std::vector<KassenZeile>& zeilen);

// What a row lacks before the next row may follow.
enum class Fehlt { nichts, belegNr, datum, belegArt, text, betrag };
Fehlt ZeileFehlt(const KassenZeile& zeile);
// Nothing typed into the row yet (a voucher number alone does not count).
bool ZeileLeer(const KassenZeile& zeile);

// The mark of a row after its voucher number, date, text or note changed:
// a posted row becomes changed ('K'); a failed row changed when it was
// posted before, new otherwise; any other mark stays.
char MarkeNachAenderung(const KassenZeile& zeile);
// Voucher type, amounts and tax key of a posted, changed or failed posted
// row and of a row taken over cannot change.
bool BetragGesperrt(const KassenZeile& zeile);
// Nothing of a row taken over from the ledger or order processing changes.
bool ZeileGesperrt(const KassenZeile& zeile);

// An amount of a row changing from alt to neu on its side: the amount the
// refusal names when the balance would go below zero (the resulting
// balance for a receipt, the excess of payments for a payment), nothing
// when the change may be made.
std::optional<Currency> Unterschreitung(const Summen& summen, const Currency& alt, const Currency& neu,
                                        bool einnahme);
// Whether the balance stays not negative after each of the rows is
// appended in order.
bool AnfuegenErlaubt(const Currency& bestand, const std::vector<KassenZeile>& zeilen);
// Whether the balance stays not negative without the receipt.
bool EntfernenErlaubt(const Currency& bestand, const KassenZeile& zeile);

// Search: the text occurs in the field, with or without regard to case.
bool TextTrifft(const std::string& feld, const std::string& such, bool grossKlein);
// Every occurrence replaced; the result cut to laenge characters.
std::string TextErsetzen(const std::string& feld, const std::string& such, const std::string& durch,
                         bool grossKlein, std::size_t laenge);

// The fields search looks at, in their order in a row; the first three can
// be replaced.
enum SuchFeld { kSuchBelegNr, kSuchDatum, kSuchText, kSuchEinnahme, kSuchAusgabe, kSuchFelder };
// Whether the field of the row holds the text: texts contain it, a date or
// amount equals the text read as date or amount (a voucher type never
// matches).
bool FeldTrifft(const KassenZeile& zeile, int feld, const std::string& such, bool grossKlein);
// Whether search may replace in the field of the row (not in rows taken over).
bool FeldErsetzbar(const KassenZeile& zeile, int feld);
// The row with the field replaced: in a text every occurrence (the voucher
// number cut to 19 characters, the text to 61), a date by the replacement
// read as date; a posted row becomes changed. The row unchanged when the
// replacement cannot be read.
KassenZeile FeldErsetzen(const KassenZeile& zeile, int feld, const std::string& such, const std::string& durch,
                         bool grossKlein);
// A place in the rows.
struct Fundstelle {
    int row = 0;
    int feld = 0;
};
// The first match at or after the place (forward: later fields, then the
// following rows; backward: later fields, then the rows before); none at
// the end.
std::optional<Fundstelle> Suchen(const std::vector<KassenZeile>& zeilen, Fundstelle ab, const std::string& such,
                                 bool grossKlein, bool vorwaerts);

}  // namespace kabu
