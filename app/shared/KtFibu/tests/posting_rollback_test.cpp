// A posting that fails at any one of its writes leaves the company's tables
// as they were: the write with the number n is refused, for n = 1, 2, ...
// until the posting goes through, and after each failure every table the
// engine writes has the content it had before.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/tests/posting_support.h"
#include "db/export_file.h"
#include "db/write_faults.h"
#include "utils/files.h"

namespace ledger::test {
namespace {

// The tables the engine opens for writing.
const char* const kEngineTables[] = {"*bFibuHd", "$bBuchung", "$bBuchSub", "$bOpoMain", "$bOpoSub", "*bSalden",
                                     "$sStTab",  "$sFestKto", "*sPersKto", "*sSachKto", "*sSchlbez"};

// Every row of the table as text lines (memo fields aside), sorted.
std::string RollbackTableContent(HWND window, const char* table, const std::string& scratch)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, table[0] == '$' ? ktfibu::Instance() : nullptr, table, 3));
    const std::string sql = std::string("SELECT * FROM ") + (table + 1);
    if (!r || !dbOpenQuerySQL(r.get(), 3, sql.c_str())) return std::string("unreadable ") + table;
    HEXPORT out = ExportInit(window, scratch.c_str(), r.get(), EXPORT_TEXT, EXPORT_WRITE, nullptr, EXPORTF_NOHEADER);
    if (!out) return std::string("no export ") + table;
    for (BOOL row = dbStepFirst(r.get()); row; row = dbStepNext(r.get())) ExportWrite(out, r.get());
    if (!ExportExit(out)) return std::string("no export ") + table;
    std::vector<std::string> lines;
    std::istringstream text(qvx::ReadWholeFile(scratch).value_or(""));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    std::string content = std::string(table) + "\n";
    for (const std::string& line : lines) content += line + "\n";
    return content;
}

class PostingRollback : public PostingTest {
protected:
    std::string content()
    {
        const std::string scratch = ktutils::test::PicturePath("rollback-content.txt", "ledger");
        std::string all;
        for (const char* table : kEngineTables) all += RollbackTableContent(window(), table, scratch);
        return all;
    }

    // Refuses the 1st, 2nd, ... write of the posting until it goes through;
    // each refused posting must leave the content as it was. The tables
    // whose write was refused.
    std::set<std::string> failEveryWrite(const std::function<bool()>& post)
    {
        std::set<std::string> refused;
        const std::string before = content();
        for (long n = 1; n < 500; ++n) {
            qvx::db::RefuseWriteNumber(n);
            const bool posted = post();
            const std::string table = qvx::db::RefusedWriteTable();
            qvx::db::RefuseWriteNumber(0);
            if (table.empty()) {
                EXPECT_TRUE(posted) << "no write refused, yet the posting failed";
                EXPECT_NE(content(), before) << "the posting wrote nothing";
                return refused;
            }
            refused.insert(table);
            EXPECT_FALSE(posted) << "write " << n << " to " << table << " refused, yet posted";
            const std::string after = content();
            EXPECT_EQ(after, before) << "write " << n << " to " << table << " refused";
            if (after != before) return refused;
        }
        ADD_FAILURE() << "the posting never went through";
        return refused;
    }
};

// An invoice through the flat interface (lines, automatic tax, a new item)
// and then its payment with discount through the engine (item update,
// discount and tax correction lines): each refused write takes the whole
// posting back, whichever table it was for.
TEST_F(PostingRollback, RefusedWriteAtAnyStepLeavesEveryTableAsItWas)
{
    std::set<std::string> refused = failEveryWrite([&] {
        BUCHHANDLE h = nullptr;
        if (!BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h)) return false;
        const bool ok = PostSampleInvoice(h, "RE-1", 3);
        // Closed with commit either way: the engine decides what survives.
        return BuchungClose(h, 1) && ok;
    });
    refused.merge(failEveryWrite([&] {
        ktfibu::CBuchungsAutomat e;
        if (!e.Open(window(), ktfibu::kBuchAutoSteuer)) return false;
        const Currency skonto = Amount(2, 38);
        const DWORD nr = e.BuchungsSatz(1, -1, Period(4), "Z-1", Date(10, 4, kYear), "Zahlung", nullptr, kBank,
                                        kCustomer, Amount(116, 62), '-', '-', 0, nullptr, 4, "RE-1", &skonto, nullptr,
                                        0, nullptr, nullptr, nullptr, 0);
        return e.Close(true) && nr != 0;
    }));
    for (const char* table : {"bBuchung", "bBuchSub", "bOpoMain", "bOpoSub", "bSalden"})
        EXPECT_TRUE(refused.count(table)) << table << " never refused; refused: " << ::testing::PrintToString(refused);
    EXPECT_EQ(ReadItem(window(), kCustomer, "RE-1").ausgleich, 1);
}

}  // namespace
}  // namespace ledger::test
