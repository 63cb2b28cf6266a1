#pragma once
// The fixture of the reconciliation and euro-conversion tests: the year
// fixture kept in Deutsche Mark (currency 0 of the list, 1.95583 to the
// euro at index 1), a second customer, and helpers that store open items
// with their movements and read back the currency-difference postings.
#include <string>
#include <vector>

#include "KtFibu/tests/open_items_support.h"
#include "KtFibu/tests/year_support.h"
#include "dlg/dlg_driver.h"

namespace ledger::test {

inline constexpr char kCustomer2[] = "D000002";
inline constexpr int kHome = 0;
inline constexpr int kEuroIdx = 1;

// One movement of an item: kind and amount (discount 0 unless given).
struct EuroMove {
    LONG opArt;
    const char* betrag;
    const char* skonto = "0";
};

class EuroLedgerTest : public YearTest {
protected:
    void SetUp() override
    {
        YearTest::SetUp();
        const double rates[] = {1.95583, 1.0};
        const char* const codes[] = {"DM", "EUR"};
        ASSERT_TRUE(Currency::SetCurrencies(2, rates, codes, 1, 1));
        storePerson(kCustomer2, 'D', 1);
    }

    // An item of the account with its movements in period 3 of 2001; the
    // gross amount is that of the first movement, the rest as given.
    void storeItemWith(const char* konto, const char* nummer, const char* brutto, const char* rest,
                       std::initializer_list<EuroMove> moves)
    {
        StoreItem(window(), {.konto = konto, .nummer = nummer, .rgDatum = Date(1, 3, 2001), .brutto = brutto,
                             .rest = rest, .waehrungBrutto = "0", .waehrungRest = "0"});
        LONG lfd = 0;
        for (const EuroMove& m : moves)
            StoreMovement(window(), {.konto = konto,
                                     .nummer = nummer,
                                     .lfdNr = ++lfd,
                                     .opArt = m.opArt,
                                     .periode = Period(3),
                                     .betrag = m.betrag,
                                     .skonto = m.skonto});
    }

    // The currency-difference postings in number order.
    std::vector<HeaderRow> currencyDifferencePostings()
    {
        namespace f = ids::KtFibu;
        std::vector<DWORD> numbers;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 3));
        for (BOOL ok = r && dbGetFirst(r.get(), f::BuchBuchungsNr); ok; ok = dbGetNext(r.get(), f::BuchBuchungsNr))
            if (qvx::TextField(r.get(), f::BuchBelegNr) == "Währungsdifferenz")
                numbers.push_back(ValueOf<DWORD>(r.get(), f::BuchBuchungsNr));
        std::vector<HeaderRow> rows;
        for (DWORD n : numbers) rows.push_back(ReadHeader(window(), n));
        return rows;
    }
};

}  // namespace ledger::test
