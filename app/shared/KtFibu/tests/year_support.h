#pragma once
// The fixture of the year-maintenance tests: the posting fixture with the
// years 2000 (closed and printed through 13) and 2001, carry-forward
// accounts in the fixed accounts, the collective accounts as system
// accounts, and helpers that post through the engine and read back
// headers, balance rows and what a failed run must leave unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "KtFibu/tests/closing_support.h"
#include "utils/msgbox.h"
#include "utils/progress.h"

namespace ledger::test {

inline constexpr char kSvCustomers[] = "S965000";
inline constexpr char kSvSuppliers[] = "S966000";
inline constexpr char kSvGeneral[] = "S969000";

// The six closing and print marks of a year's header, in the order
// closed, journal, sheets, general-ledger, customer and supplier sheets.
struct YearMarks {
    bool exists = false;
    LONG deleted = 0;
    LONG marks[6] = {};
    bool operator==(const YearMarks& o) const
    {
        return exists == o.exists && deleted == o.deleted && std::equal(marks, marks + 6, o.marks);
    }
};

// The thirteen values of one field of a balance row (all empty when the
// row does not exist).
struct BalanceVector {
    bool exists = false;
    Currency values[13];
};

// What a failed run must leave unchanged: row counts and every balance.
struct BooksSnapshot {
    long postings = 0, lines = 0, balances = 0, items = 0, movements = 0;
    std::vector<std::string> balanceRows;  // account, year and the five vectors as text
    bool operator==(const BooksSnapshot& o) const
    {
        return postings == o.postings && lines == o.lines && balances == o.balances && items == o.items &&
               movements == o.movements && balanceRows == o.balanceRows;
    }
};

// Whether one of the texts contains the part.
inline bool AnyContains(const std::vector<std::string>& texts, const std::string& part)
{
    for (const std::string& t : texts)
        if (t.find(part) != std::string::npos) return true;
    return false;
}

class YearTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        dropLaterYears(2001);
        storeYear(2000, 13, 13, 13);
        for (const char* a : {kSvCustomers, kSvSuppliers, kSvGeneral}) StoreAccount(window(), {a, "Saldovortrag", 'V'});
        markSystem(kReceivables);
        markSystem(kPayables);
        StoreCarryForwardAccounts(window(), kSvCustomers, kSvSuppliers, kSvGeneral);
    }

    // The fixture company's own later years go: the tests choose theirs.
    void dropLaterYears(LONG last)
    {
        namespace k = ids::KtrWin;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
        ASSERT_TRUE(r);
        for (BOOL ok = dbGetLast(r.get(), k::FKopfBuchJahr); ok && qvx::LongField(r.get(), k::FKopfBuchJahr) > last;
             ok = dbGetLast(r.get(), k::FKopfBuchJahr))
            ASSERT_TRUE(dbDeleteCurr(r.get(), k::FKopfBuchJahr));
    }

    void markSystem(const char* konto) { setAccountMark(konto, ids::KtrWin::SachKtoSysKto); }

    // Sets a yes/no field of the general-ledger account.
    void setAccountMark(const char* konto, WORD field)
    {
        namespace k = ids::KtrWin;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSachKto", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::SachKtoNummer, konto);
        ASSERT_TRUE(dbFind(r.get(), k::SachKtoNummer));
        const LONG on = 1;
        SetFieldValue(r.get(), field, &on);
        ASSERT_TRUE(dbUpdate(r.get(), k::SachKtoNummer));
    }

    // One posting without tax: debit account against credit account.
    DWORD post(PERIODE periode, const char* soll, const char* haben, const Currency& amount, int svBuchung = 0)
    {
        ktfibu::CBuchungsAutomat engine;
        EXPECT_TRUE(engine.Open(window(), 0));
        DWORD number = 0;
        if (svBuchung) {
            // A carry-forward posting: header on the debit account.
            const bool ok = engine.BeginBuchung(periode, 0, soll, "SV", Date(1, 1, 2001), "Vortrag", '-', '-', 0, -1,
                                                false, 1, 0) &&
                            engine.AddZeile(soll, haben, amount, Currency(), 0, Currency(), 1) &&
                            engine.AddZeile(haben, soll, Currency(), amount, 0, Currency(), 1);
            number = ok ? engine.EndBuchung() : 0;
        } else {
            number = engine.BuchungsSatz(1, -1, periode, "B1", Date(15, 3, 2001), "Test", nullptr, soll, haben, amount,
                                         '-', '-', 0, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                         nullptr, 0);
        }
        EXPECT_NE(number, 0u) << engine.GetErrorText();
        EXPECT_TRUE(engine.Close(number != 0));
        return number;
    }

    // One element of a balance vector.
    struct BalanceValue {
        WORD field;
        int slot;
        Currency value;
    };
    // Writes the values into the account's balance row of the year, which
    // is created when missing.
    void setBalance(const char* konto, LONG year, std::initializer_list<BalanceValue> values)
    {
        namespace k = ids::KtrWin;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bSalden", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::SaldenKonto, konto);
        SetFieldValue(r.get(), k::SaldenJahr, &year);
        const bool exists = dbFind(r.get(), k::SaldenMainIndex);
        for (const BalanceValue& v : values) SetVectorFieldValue(r.get(), v.field, v.slot, &v.value.Cy());
        ASSERT_TRUE(exists ? dbUpdate(r.get(), k::SaldenMainIndex) : dbStore(r.get(), k::SaldenMainIndex));
    }

    // Sets header fields of the year: the field and its value in pairs.
    void setHeader(LONG year, std::initializer_list<std::pair<WORD, LONG>> values)
    {
        namespace k = ids::KtrWin;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::FKopfBuchJahr, &year);
        ASSERT_TRUE(dbFind(r.get(), k::FKopfBuchJahr));
        for (const auto& [field, value] : values) SetFieldValue(r.get(), field, &value);
        ASSERT_TRUE(dbUpdate(r.get(), k::FKopfBuchJahr));
    }

    YearMarks marks(LONG year)
    {
        namespace k = ids::KtrWin;
        YearMarks m;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 3));
        EXPECT_TRUE(r);
        SetFieldValue(r.get(), k::FKopfBuchJahr, &year);
        if (!r || !dbFind(r.get(), k::FKopfBuchJahr)) return m;
        m.exists = true;
        m.deleted = qvx::LongField(r.get(), k::FKopfIsDeleted);
        const WORD fields[6] = {k::FKopfAbgMonat,         k::FKopfJournalGedrBis,  k::FKopfKontenblGedrBis,
                                k::FKopfSachKtoBlGedrBis, k::FKopfDebKtoBlGedrBis, k::FKopfKredKtoBlGedrBis};
        for (int i = 0; i < 6; ++i) m.marks[i] = qvx::LongField(r.get(), fields[i]);
        return m;
    }

    BalanceVector balanceVector(const char* konto, LONG year, WORD field)
    {
        namespace k = ids::KtrWin;
        BalanceVector v;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bSalden", 3));
        EXPECT_TRUE(r);
        SetFieldValue(r.get(), k::SaldenKonto, konto);
        SetFieldValue(r.get(), k::SaldenJahr, &year);
        if (!r || !dbFind(r.get(), k::SaldenMainIndex)) return v;
        v.exists = true;
        for (int i = 0; i < 13; ++i) v.values[i] = MoneyElement(r.get(), field, i);
        return v;
    }

    // The sum of a balance field over the thirteen periods.
    Currency yearTotal(const char* konto, LONG year, WORD field)
    {
        return BalanceYearSum(window(), konto, year, field);
    }

    BooksSnapshot snapshot()
    {
        namespace k = ids::KtrWin;
        BooksSnapshot s;
        s.postings = CountRows(window(), "$bBuchung");
        s.lines = CountRows(window(), "$bBuchSub");
        s.balances = CountRows(window(), "*bSalden");
        s.items = CountRows(window(), "$bOpoMain");
        s.movements = CountRows(window(), "$bOpoSub");
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bSalden", 3));
        for (BOOL ok = r && dbGetFirst(r.get(), k::SaldenMainIndex); ok; ok = dbGetNext(r.get(), k::SaldenMainIndex)) {
            std::string row = qvx::TextField(r.get(), k::SaldenKonto) + "/" +
                              std::to_string(qvx::LongField(r.get(), k::SaldenJahr));
            for (WORD field : {k::SaldenVortrag, k::SaldenSoll, k::SaldenHaben, k::SaldenSaldo, k::SaldenBudget})
                for (int i = 0; i < 13; ++i) row += " " + Text(MoneyElement(r.get(), field, i));
            s.balanceRows.push_back(row);
        }
        return s;
    }

    // The texts of the message boxes shown so far.
    static std::vector<std::string> shownTexts()
    {
        std::vector<std::string> texts;
        for (const auto& shown : qvx::HeadlessMessages().shown()) texts.push_back(shown.plain);
        return texts;
    }
};

}  // namespace ledger::test
