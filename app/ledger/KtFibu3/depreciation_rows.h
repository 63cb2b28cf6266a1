#pragma once
// The depreciation result of one asset: one MonatsAuswertung row per fiscal
// period (1-12 a month, 13 the totals of the year), held in a period map
// keyed by PERIODE, and its stored form in *sAusw (one row per asset and
// period).
//
// Amounts are exact Currency values. Rows are plain values: copying copies
// every member. ApAfA, Zugang, Teilwert and Zoom are working values of one
// evaluation and are not stored.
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

    Currency GetAfA() const { return afa_; }
    void SetAfA(Currency v) { afa_ = v; }
    Currency GetAfAGes() const { return afaGes_; }
    void SetAfAGes(Currency v) { afaGes_ = v; }
    Currency GetRest() const { return rest_; }
    void SetRest(Currency v) { rest_ = v; }
    Currency GetKum() const { return kum_; }
    void SetKum(Currency v) { kum_ = v; }
    Currency GetSonder() const { return sonder_; }
    void SetSonder(Currency v) { sonder_ = v; }
    Currency GetSonderSumme() const { return sonderSumme_; }
    void SetSonderSumme(Currency v) { sonderSumme_ = v; }
    Currency GetGewinn() const { return gewinn_; }
    void SetGewinn(Currency v) { gewinn_ = v; }
    Currency GetApAfA() const { return apAfA_; }
    void SetApAfA(Currency v) { apAfA_ = v; }
    Currency GetZugang() const { return zugang_; }
    void SetZugang(Currency v) { zugang_ = v; }
    Currency GetTeilwert() const { return teilwert_; }
    void SetTeilwert(Currency v) { teilwert_ = v; }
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
    LONG anlNummer_ = 0;
    PERIODE periode_ = 0;
    tagAbschreibungsart abschrArt_ = AbschrLinear;
    Currency afa_, afaGes_, rest_, kum_;
    Currency ehGes_;  // expected total units (performance-based method)
    Currency sonder_, sonderSumme_, gewinn_, apAfA_, zugang_, teilwert_;
    int verkauf_ = 0;
    int verlust_ = 0;
    int zoom_ = 0;
};

// Period number + 100 x fiscal year (period 13 of 2003: 200313).
DWORD HashKey(const PERIODE& periode);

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
PERIODE NextPeriode(PERIODE p);
PERIODE PrevPeriode(PERIODE p);
inline PERIODE YearRow(unsigned year) { return MakePeriode(13, year); }

}  // namespace ktfibu3
