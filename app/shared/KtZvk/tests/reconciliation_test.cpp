// The bank-statement base: walking, deleting under the cursor, the log and
// the balances in a currency.
#include "KtZvk/reconciliation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ktzvk::test {
namespace {

// Checks the statement base with hand-made lines that carry nothing but an account. The object
// takes ownership of the lines and keeps a cursor, which GetFirstUmsatz, GetNextUmsatz and
// DeleteUmsatz share. The second test covers the log string handed to Init and the balances set
// with their currency and date.
std::unique_ptr<ktfibu::CEinzelZahlung> line(const char* account)
{
    auto p = std::make_unique<ktfibu::CEinzelZahlung>();
    p->personKonto = account;
    return p;
}

std::vector<std::string> walk(CAbgleich& a)
{
    std::vector<std::string> out;
    // Runs until the null at the end, which leaves the cursor ready to start over.
    for (auto* p = a.GetFirstUmsatz(); p; p = a.GetNextUmsatz()) out.push_back(p->personKonto);
    return out;
}

TEST(Reconciliation, WalkDeleteAndRestart)
{
    CAbgleich a;
    EXPECT_EQ(a.GetFirstUmsatz(), nullptr);
    a.AddUmsatz(line("D1"));
    a.AddUmsatz(line("D2"));
    a.AddUmsatz(line("D3"));
    EXPECT_EQ(walk(a), (std::vector<std::string>{"D1", "D2", "D3"}));
    EXPECT_EQ(a.GetNextUmsatz()->personKonto, "D1") << "after the end the walk starts again";

    ASSERT_EQ(a.GetFirstUmsatz()->personKonto, "D1");
    ASSERT_EQ(a.GetNextUmsatz()->personKonto, "D2");
    EXPECT_EQ(a.DeleteUmsatz(), 1);
    EXPECT_EQ(a.GetNextUmsatz()->personKonto, "D3") << "the walk goes on after the deleted line";
    ASSERT_EQ(a.GetFirstUmsatz()->personKonto, "D1");
    // Deleting the first line leaves no predecessor to step back to; the next call must then
    // return the new first line. D2 is already gone, so that is D3.
    EXPECT_EQ(a.DeleteUmsatz(), 1);
    EXPECT_EQ(a.GetNextUmsatz()->personKonto, "D3") << "the first line deleted: on with the next";
    EXPECT_EQ(a.DeleteUmsatz(), 1);
    EXPECT_EQ(a.AnzahlUmsaetze(), 0);
    EXPECT_EQ(a.DeleteUmsatz(), 0);
}

TEST(Reconciliation, LogAndBalances)
{
    CAbgleich a;
    EXPECT_EQ(a.LogBuch("x"), 0) << "no log";
    std::string log;
    // The log is passed as a pointer and written directly, so the string must outlive its use by
    // the object.
    a.Init(nullptr, 1, &log);
    EXPECT_EQ(a.LogBuch("Auszug 1\r\n"), 1);
    EXPECT_EQ(log, "Auszug 1\r\n");
    a.SetKonto("1234567890");
    a.SetAnfangssaldo(Currency(100), 1, tagKDATE{1, 3, 2027});
    a.SetEndsaldo(Currency(250), 1, tagKDATE{31, 3, 2027});
    std::string account;
    Currency opening, closing;
    ASSERT_EQ(a.GetSalden(&account, &opening, &closing, 1), 1);
    EXPECT_EQ(account, "1234567890");
    EXPECT_EQ(opening, Currency(100));
    EXPECT_EQ(closing, Currency(250));
    // The closing date comes in with SetEndsaldo; GetSalden returns just the account and the two
    // amounts.
    const tagKDATE end = a.EndDatum();
    EXPECT_EQ(end.day, 31);
}

}  // namespace
}  // namespace ktzvk::test
