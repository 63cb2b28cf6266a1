#pragma once
// The fixture of the closing tests: the posting fixture with only two
// fiscal years, 2000 closed through period 13 and 2001 closed through period 3 with
// its journal printed through period 5; carry-forward accounts in the fixed
// accounts; helpers that set balances directly (a closed year takes no
// postings) and take a fingerprint of every table a closing may write; the
// carry-forward accounts and year sums are shared with the year-maintenance
// fixture.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "KtFibu/tests/posting_support.h"

namespace ledger::test {

inline constexpr LONG kPreviousYear = 2000;
inline constexpr LONG kClosedThrough = 3;
inline constexpr LONG kJournalPrintedThrough = 5;

// Carry-forward accounts of customers, suppliers and general accounts, and
// the DATEV sum account.
inline constexpr char kSVCustomers[] = "S980000";
inline constexpr char kSVSuppliers[] = "S980100";
inline constexpr char kSVGeneral[] = "S980200";
inline constexpr char kDatevSums[] = "S980300";

// The tables a closing opens for writing or posting.
inline const char* const kClosingTables[] = {"$bBuchung", "$bBuchSub", "$bOpoMain", "$bOpoSub",  "*bSalden", "*bFibuHd",
                                             "$sFestKto", "$sStTab",   "*sPersKto", "*sSachKto", "*sSchlbez"};

// Every row of the table as bytes, memo fields by their text.
inline std::string TableFingerprint(HWND window, const char* table)
{
    HINSTANCE instance = table[0] == '$' ? ktfibu::Instance() : nullptr;
    qvx::RecordPtr r(dbCreateOpenRecord(window, instance, table, 3));
    EXPECT_TRUE(r) << table;
    if (!r) return "";
    std::string print;
    const auto& memos = r->def->memoOffsets();
    for (BOOL ok = dbGetFirst(r.get(), 0); ok; ok = dbGetNext(r.get(), 0)) {
        std::string row(reinterpret_cast<const char*>(r->row->bytes.data() + r->base), r->def->recordLength());
        for (std::uint16_t offset : memos) {
            std::uint32_t ref = 0;
            std::memcpy(&ref, row.data() + offset, sizeof ref);
            std::memset(row.data() + offset, 0, sizeof ref);
            row += qvx::MemoText(ref);
        }
        print += row;
        print += '\n';
    }
    return print;
}

inline std::map<std::string, std::string> ClosingTablesFingerprint(HWND window)
{
    std::map<std::string, std::string> prints;
    for (const char* table : kClosingTables) prints[table] = TableFingerprint(window, table);
    return prints;
}

// Writes the carry-forward accounts (and the DATEV sum account, when given)
// into the first fixed-accounts row.
inline void StoreCarryForwardAccounts(HWND window, const char* customers, const char* suppliers, const char* general,
                                      const char* datevSums = nullptr)
{
    namespace f = ids::KtFibu;
    qvx::RecordPtr r(dbCreateOpenRecord(window, ktfibu::Instance(), "$sFestKto", 1));
    ASSERT_TRUE(r);
    const LONG year = 0;
    SetFieldValue(r.get(), f::FestJahr, &year);
    ASSERT_TRUE(dbFind(r.get(), f::FestJahr));
    SetFieldValue(r.get(), f::FestSVDebitor, customers);
    SetFieldValue(r.get(), f::FestSVKreditor, suppliers);
    SetFieldValue(r.get(), f::FestSVSachkonten, general);
    if (datevSums) SetFieldValue(r.get(), f::FestDATEVSummen, datevSums);
    ASSERT_TRUE(dbUpdate(r.get(), f::FestJahr));
}

// The sum of a balance vector of the account's row for the year over the
// thirteen periods (zero without a row).
inline Currency BalanceYearSum(HWND window, const char* konto, LONG year, WORD vector)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*bSalden", 3));
    Currency sum;
    if (!r) return sum;
    SetFieldValue(r.get(), k::SaldenKonto, konto);
    SetFieldValue(r.get(), k::SaldenJahr, &year);
    if (!dbFind(r.get(), k::SaldenMainIndex)) return sum;
    for (int i = 0; i < 13; ++i) sum += MoneyElement(r.get(), vector, i);
    return sum;
}

// The company's database protocol, decoded, one line after the other.
inline std::string CompanyProtocol(const std::string& companyFile)
{
    std::ifstream in(std::filesystem::path(companyFile).replace_extension(".Log"), std::ios::binary);
    std::string text;
    for (std::string line; std::getline(in, line);) text += qvx::ProtoDecodeLine(line) + "\n";
    return text;
}

class ClosingTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // Only the two years: the fixture company's own year goes.
        qvx::RecordPtr headers(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
        ASSERT_TRUE(headers && dbReset(headers.get()));
        headers.reset();
        storeYear(kPreviousYear, 13, 13, 13);
        storeYear(kYear, kClosedThrough, kJournalPrintedThrough);
        for (const char* konto : {kSVCustomers, kSVSuppliers, kSVGeneral, kDatevSums})
            StoreAccount(window(), AccountRow{konto, "Saldovortrag", 'V'});
        storeCarryForwardAccounts();
    }

    void storeCarryForwardAccounts()
    {
        StoreCarryForwardAccounts(window(), kSVCustomers, kSVSuppliers, kSVGeneral, kDatevSums);
    }

    // Sets one element (period, 1-13) of a balance vector of the account's
    // row for the year, creating the row.
    void storeBalance(const char* konto, LONG year, WORD vector, int period, const Currency& amount)
    {
        namespace k = ids::KtrWin;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bSalden", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::SaldenKonto, konto);
        SetFieldValue(r.get(), k::SaldenJahr, &year);
        const bool exists = dbFind(r.get(), k::SaldenMainIndex) != FALSE;
        const tagCY value = amount.Cy();
        SetVectorFieldValue(r.get(), vector, period - 1, &value);
        if (exists) {
            ASSERT_TRUE(dbUpdate(r.get(), k::SaldenMainIndex));
        } else {
            ASSERT_TRUE(dbStore(r.get(), k::SaldenMainIndex));
        }
    }

    // The closing balance of the account in the year (its balances summed
    // over the thirteen periods), and its carry-forwards.
    Currency yearSum(const char* konto, LONG year, WORD vector)
    {
        return BalanceYearSum(window(), konto, year, vector);
    }

    LONG closedThrough(LONG year)
    {
        namespace k = ids::KtrWin;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 3));
        if (!r) return -1;
        SetFieldValue(r.get(), k::FKopfBuchJahr, &year);
        return dbFind(r.get(), k::FKopfBuchJahr) ? qvx::LongField(r.get(), k::FKopfAbgMonat) : -1;
    }
};

}  // namespace ledger::test
