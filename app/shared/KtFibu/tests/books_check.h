#pragma once
// What every run that may be cut short must leave behind, whole or absent:
// a sound file, postings whose lines balance, open items equal to their
// movements (the posting check of the consistency check) and balance rows
// equal to what rebuilding the year from its postings gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/closing/balance_rebuild.h"
#include "KtFibu/closing/consistency_check.h"
#include "db/connection.h"
#include "db/server_company.h"

namespace ledger::test {

class BooksCheckLines : public ConsistencyLog {
public:
    void WriteLine(const char* line) override { text += std::string(line) + "\n"; }
    std::string text;
};

// Adds a failure naming what is wrong; file is the company file, year the
// fiscal year whose balances are compared. A company on the server has no
// file of its own to check.
inline void ExpectBooksConsistent(HWND mainWindow, const std::string& file, LONG year)
{
    if (!qvx::db::isServerCompanyFile(file)) {
        const auto c = qvx::db::Connection::open(file, false);
        qvx::db::Stmt check = c->prepare("PRAGMA integrity_check");
        ASSERT_TRUE(check.step());
        EXPECT_EQ(check.column(0).text(), "ok");
    }
    BooksCheckLines log;
    EXPECT_EQ(FibuCheckLog(mainWindow, ktfibu::kCheckPostings, &log), 1);
    EXPECT_EQ(log.findings(), 0) << log.text;
    bool read = false;
    EXPECT_EQ(ktfibu::AccountsOffTheirPostings(mainWindow, year, &read), std::vector<std::string>{});
    EXPECT_TRUE(read);
}

}  // namespace ledger::test
