#pragma once
// The depreciation result of one asset: one MonatsAuswertung row per fiscal
// period (1-12 a month, 13 the totals of the year), held in a period map
// keyed by PERIODE, and its stored form in *sAusw (one row per asset and
// period).
//
// Amounts are exact Currency values. Rows are plain values: copying copies
// every member. ApAfA, Zugang, Teilwert and Zoom are working values of one
// evaluation and are not stored.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>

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

#if defined(__SANITIZE_ADDRESS__)
#define KTFIBU3_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KTFIBU3_ADDRESS_SANITIZER 1
#endif
#endif

namespace ktfibu3 {

// Blocks of one size that the thread gave back, kept for its next requests
// (up to a limit). A plan adds and removes a row node for every period of
// an asset's life, and for nodes of this size the general heap costs more
// than the plan's arithmetic.
template <std::size_t Size>
class FreeBlocks {
public:
    static void* take()
    {
        List& l = list();
        if (!l.head) return ::operator new(Size);
        Block* b = l.head;
        l.head = b->next;
        --l.count;
        return b;
    }
    static void give(void* p)
    {
        List& l = list();
        if (l.count >= kKept) {
            ::operator delete(p);
            return;
        }
        l.head = ::new (p) Block{l.head};
        ++l.count;
    }

private:
#ifdef KTFIBU3_ADDRESS_SANITIZER
    static constexpr std::size_t kKept = 0;  // the sanitizer sees every node's life
#else
    static constexpr std::size_t kKept = 4096;
#endif
    struct Block {
        Block* next;
    };
    static_assert(Size >= sizeof(Block));
    struct List {
        Block* head = nullptr;
        std::size_t count = 0;
        ~List()
        {
            while (head) {
                Block* next = head->next;
                ::operator delete(head);
                head = next;
            }
            count = kKept;  // a node given back after this goes to the heap
        }
    };
    static List& list()
    {
        thread_local List l;
        return l;
    }
};

// The allocator of the period map: single nodes come from FreeBlocks, the
// bucket arrays from the general heap.
template <typename T>
struct RowAllocator {
    using value_type = T;
    RowAllocator() = default;
    template <typename U>
    RowAllocator(const RowAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n)
    {
        if (n == 1) return static_cast<T*>(Blocks::take());
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n == 1)
            Blocks::give(p);
        else
            std::allocator<T>().deallocate(p, n);
    }
    friend bool operator==(const RowAllocator&, const RowAllocator&) { return true; }

private:
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    using Blocks = FreeBlocks<(sizeof(T) > sizeof(void*) ? sizeof(T) : sizeof(void*))>;
};

}  // namespace ktfibu3

// The rows of one asset by period; owned by the caller.
using AuswertungMap = std::unordered_map<PERIODE, MonatsAuswertung, PeriodeHash, std::equal_to<PERIODE>,
                                         ktfibu3::RowAllocator<std::pair<const PERIODE, MonatsAuswertung>>>;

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
