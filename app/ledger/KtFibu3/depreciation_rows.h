#pragma once
// The depreciation result of one asset: one MonatsAuswertung row per fiscal
// period (1-12 a month, 13 the totals of the year), held in a period map
// keyed by PERIODE, and its stored form in *sAusw (one row per asset and
// period).
//
// Amounts are exact Currency values. Rows are plain values: copying copies
// every member. ApAfA, Zugang, Teilwert and Zoom are working values of one
// evaluation and are not stored.
#include <cstdint>
#include <unordered_map>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

// Depreciation methods, as stored in AnlAbschrArt and sAuswAbschrArt.
enum tagAbschreibungsart : int {
    AbschrLinear = 0,
    AbschrDegressiv = 1,
    AbschrLeistung = 2,
    AbschrHistorie = 3,
    AbschrGwG = 4,  // offered by the dictionary's choice list only
};

class MonatsAuswertung {
public:
    MonatsAuswertung() = default;

    // Prepares the row for a new evaluation of the asset (an *sAnlagen
    // record): amounts zero, number, method and expected units from the
    // asset; Periode and Zoom stay. 0 for a null record, nothing changed.
    int Init(const tagWUXRECORD* asset);
    // Everything back to the state after construction.
    void Reset() { *this = MonatsAuswertung(); }
    // The stored fields of an *sAusw record from the row (not sAuswPer).
    int WriteToRecord(tagWUXRECORD* ausw) const;
    // The stored fields back; Periode and the working values stay.
    int GetFromRecord(const tagWUXRECORD* ausw);

    Currency GetAfA() const { return Amount(afa_); }
    void SetAfA(Currency v) { afa_ = v.Value(); }
    Currency GetAfAGes() const { return Amount(afaGes_); }
    void SetAfAGes(Currency v) { afaGes_ = v.Value(); }
    Currency GetRest() const { return Amount(rest_); }
    void SetRest(Currency v) { rest_ = v.Value(); }
    Currency GetKum() const { return Amount(kum_); }
    void SetKum(Currency v) { kum_ = v.Value(); }
    Currency GetSonder() const { return Amount(sonder_); }
    void SetSonder(Currency v) { sonder_ = v.Value(); }
    Currency GetSonderSumme() const { return Amount(sonderSumme_); }
    void SetSonderSumme(Currency v) { sonderSumme_ = v.Value(); }
    Currency GetGewinn() const { return Amount(gewinn_); }
    void SetGewinn(Currency v) { gewinn_ = v.Value(); }
    Currency GetApAfA() const { return Amount(apAfA_); }
    void SetApAfA(Currency v) { apAfA_ = v.Value(); }
    Currency GetZugang() const { return Amount(zugang_); }
    void SetZugang(Currency v) { zugang_ = v.Value(); }
    Currency GetTeilwert() const { return Amount(teilwert_); }
    void SetTeilwert(Currency v) { teilwert_ = v.Value(); }
    PERIODE GetPeriode() const { return periode_; }
    void SetPeriode(PERIODE p) { periode_ = p; }
    tagAbschreibungsart GetAbschrArt() const { return abschrArt_; }
    void SetAbschrArt(tagAbschreibungsart a) { abschrArt_ = a; }
    int GetVerkauf() const { return verkauf_; }
    void SetVerkauf(int v) { verkauf_ = v; }
    int GetVerlust() const { return verlust_; }
    void SetVerlust(int v) { verlust_ = v; }
    int GetZoom() const { return zoom_; }
    void SetZoom(int v) { zoom_ = v; }

    friend bool operator==(const MonatsAuswertung&, const MonatsAuswertung&) = default;

private:
    // Amounts are kept as their bare ten-thousandths: a period map holds
    // many rows, and a Currency carries conversion state the rows never use.
    static Currency Amount(std::int64_t v) { return Currency(tagCY{v}); }

    LONG anlNummer_ = 0;
    PERIODE periode_ = 0;
    tagAbschreibungsart abschrArt_ = AbschrLinear;
    std::int64_t afa_ = 0, afaGes_ = 0, rest_ = 0, kum_ = 0;
    std::int64_t ehGes_ = 0;  // expected total units (performance-based method)
    std::int64_t sonder_ = 0, sonderSumme_ = 0, gewinn_ = 0, apAfA_ = 0, zugang_ = 0, teilwert_ = 0;
    int verkauf_ = 0;
    int verlust_ = 0;
    int zoom_ = 0;
};

// Period number + 100 x fiscal year (period 13 of 2003: 200313).
inline DWORD HashKey(const PERIODE& periode) { return PeriodeGetPeriode(periode) + 100 * PeriodeGetJahr(periode); }

struct PeriodeHash {
    std::size_t operator()(PERIODE p) const { return HashKey(p); }
};

// The rows of one asset by period; owned by the caller.
using AuswertungMap = std::unordered_map<PERIODE, MonatsAuswertung, PeriodeHash>;

// The display text of a method ("Linear", "Degressiv", "Leistung",
// "(Historie)") into buffer (at least 11 bytes); a method without a text
// leaves the buffer as it was. Always 1.
int GetAbschreibungsartText(tagAbschreibungsart art, char* buffer);

namespace ktfibu3 {

// The period step of the run time: 12 to 13, 13 to period 1 of the next
// year, and back.
inline PERIODE NextPeriode(PERIODE p)
{
    return PeriodeGetPeriode(p) >= 13 ? MakePeriode(1, PeriodeGetJahr(p) + 1) : p + 1;
}
inline PERIODE PrevPeriode(PERIODE p)
{
    return PeriodeGetPeriode(p) <= 1 ? MakePeriode(13, PeriodeGetJahr(p) - 1) : p - 1;
}
inline PERIODE YearRow(unsigned year) { return MakePeriode(13, year); }

}  // namespace ktfibu3
