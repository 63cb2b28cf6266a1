#pragma once
// The fixture of the posting-workspace tests: the posting fixture of the
// ledger (year 2001 with its accounts, tax keys, a customer and a
// supplier) with the posting period set to March 2001, and the ledger's
// workspace opened as the suite's menu opens it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuchhaltDialog/last_posting.h"
#include "BuchhaltDialog/ledger_settings.h"
#include "BuchhaltDialog/module_instance.h"
#include "BuchhaltDialog/posting_list.h"
#include "KtFibu/tests/posting_support.h"
#include "fixture/entry_support.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace buchhalt::test {

using namespace ledger::test;
// Money as text ("116,62"), before the library's own Text of a string id.
using ledger::test::Text;

// Rows of a table of this library's own dictionary ("$LastBuN").
inline long CountOwnRows(HWND window, const char* table)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, buchhalt::Instance(), table, 3));
    EXPECT_TRUE(r) << table;
    return r ? dbGetRecordCount(r.get()) : -1;
}

class EntryTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        const PERIODE march = Period(3);
        GlobSetValue(window(), kGlobBuchPeriode, QVT_PERIODE, &march);
        const tagKDATE date = Date(15, 3, static_cast<int>(kYear));
        GlobSetValue(window(), kGlobBuchDatum, QVT_DATE, &date);
    }
    void TearDown() override
    {
        company().frame().closeAll();
        PostingTest::TearDown();
    }

    // The ledger's workspace, opened with its modules.
    qvx::Workspace* openLedger() { return qvx::fixture::OpenApplication(company(), "Zavi"); }
};

}  // namespace buchhalt::test
