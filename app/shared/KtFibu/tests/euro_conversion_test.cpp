// The euro conversion into a new company on a company that books in
// Deutsche Mark: master data divided by 1.95583, the ledger currency set to
// the euro, the copy's ledger with its euro carry-forwards and one collected
// open item per customer and supplier, and the source left as it was, also
// when a write of the conversion is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KtFibu/closing/euro_conversion.h"
#include "KtFibu/tests/closing_support.h"
#include "KtFibu/tests/posting_support.h"
#include "KtUtils/euro_conversion_run.h"
#include "KtUtils/tests/euro_support.h"
#include "db/write_faults.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

constexpr LONG kEuroYear = 2002;
constexpr char kUnknown[] = "S999999";

// Amounts that convert exactly: 1955.83 DM = 1000 EUR, 3911.66 DM = 2000 EUR.
Currency Dm1000() { return Currency(1955, 8300); }
Currency Dm2000() { return Currency(3911, 6600); }

class EuroNewCompanyTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        ktutils::test::MakeDmCompany(window());
        for (const char* account : {kSVCustomers, kSVSuppliers, kSVGeneral})
            StoreAccount(window(), {account, "Saldenvorträge", 'B'});
        // The collective accounts carry the person balances a second time:
        // as system accounts they take no carry-forward of their own.
        for (const char* account : {kReceivables, kPayables}) markSystemAccount(account);
        StoreCarryForwardAccounts(window(), kSVCustomers, kSVSuppliers, kSVGeneral);
        ktutils::test::PutPerson(window(), kCustomer, Currency(19558, 3000), ktutils::kNational);
        setNetDays(kCustomer, 30);
        postLedger();
        storeUnknownBalance();
        storeLedgerConstants();
        char path[260] = "";
        ASSERT_TRUE(GetMandantInfo(window(), 0, path, nullptr, sizeof path));
        run_.mainWindow = window();
        run_.variant = 1;
        run_.companyFile = path;
        run_.copyFile = (std::filesystem::path(path).parent_path() / "EUROMUSTER.ktr").string();
        run_.copyName = "EUROMUSTER";
        run_.euroYear = kEuroYear;
        run_.histYear = kYear;
        run_.backup = run_.rebuildBalances = run_.checkOPs = false;
    }
    void TearDown() override
    {
        qvx::db::RefuseWriteNumber(0);
        PostingTest::TearDown();
    }

    void markSystemAccount(const char* account)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSachKto", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::SachKtoNummer, account);
        ASSERT_TRUE(dbFind(r.get(), k::SachKtoNummer));
        qvx::SetLongField(r.get(), k::SachKtoSysKto, 1);
        ASSERT_TRUE(dbUpdate(r.get(), k::SachKtoNummer));
    }

    void setNetDays(const char* account, LONG days)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::PersKtoNummer, account);
        ASSERT_TRUE(dbFind(r.get(), k::PersKtoNummer));
        qvx::SetLongField(r.get(), k::PersKtoSktTage3, days);
        ASSERT_TRUE(dbUpdate(r.get(), k::PersKtoNummer));
    }

    // 2001: a customer invoice and a supplier invoice with their items, and
    // money in the bank against revenue.
    void postLedger()
    {
        BUCHHANDLE h = nullptr;
        ASSERT_TRUE(BuchungOpen(window(), 0, &h));
        const tagKDATE date{1, 3, static_cast<WORD>(kYear)};
        // A posting of the account against the other, with the account's
        // item when it is a person account.
        auto post = [&](unsigned period, LONG opArt, const char* account, const char* other, const char* voucher,
                        char stArt, char stSeite, const Currency& debit, const Currency& credit) {
            const tagCY item = (debit > credit ? debit : credit).Cy();
            return BuchungBegin(h, Period(period), opArt, account, voucher, date, voucher, stArt, stSeite, 1, 0, 0,
                                0) &&
                   BuchungAddBuchZeile(h, account, other, debit, credit, 0, Currency(), 1) &&
                   BuchungAddBuchZeile(h, other, account, credit, debit, 0, Currency(), 1) &&
                   (!opArt ||
                    BuchungAddOp(h, 1, voucher, nullptr, &item, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, 0,
                                 nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr)) &&
                   BuchungEnd(h, nullptr) != 0;
        };
        const bool ok = post(3, ktfibu::kOpArtRA, kCustomer, kRevenue, "R1", 'U', 'H', Dm1000(), Currency()) &&
                        post(4, ktfibu::kOpArtRE, kSupplier, kExpense, "E1", 'V', 'S', Currency(), Dm2000()) &&
                        post(5, 0, kBank, kRevenue, "B1", '-', '-', Dm1000(), Currency());
        std::string error;
        if (!ok) BuchungGetError(h, &error);
        ASSERT_TRUE(BuchungClose(h, ok)) << error;
    }

    void storeLedgerConstants()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sFibuK", 1));
        ASSERT_TRUE(r);
        qvx::SetLongField(r.get(), f::FKFibuMandantenNr, 1);
        qvx::SetMoneyField(r.get(), f::FKFibuKontrollSumme, Dm1000());
        if (dbKeyFind(r.get(), f::FKFibuMandantenNr)) {
            ASSERT_TRUE(dbUpdate(r.get(), f::FKFibuMandantenNr));
        } else {
            ASSERT_TRUE(dbStore(r.get(), f::FKFibuMandantenNr));
        }
    }

    // A balance of 2001 for an account the chart does not hold.
    void storeUnknownBalance()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bSalden", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::SaldenKonto, kUnknown);
        qvx::SetLongField(r.get(), k::SaldenJahr, kYear);
        const tagCY amount = Dm1000().Cy();
        SetVectorFieldValue(r.get(), k::SaldenSaldo, 2, &amount);
        ASSERT_TRUE(dbStore(r.get(), k::SaldenMainIndex));
    }

    std::string content()
    {
        return ktutils::test::CompanyContent(window(), ktutils::test::PicturePath("euro-content.txt", "ledger"));
    }

    ktutils::EuroRun run_;
};

TEST_F(EuroNewCompanyTest, NewCompanyStartsWithEuroCarryForwardsAndCollectedItems)
{
    const std::string before = content();
    qvx::HeadlessMessages().answer(IDOK);   // the confirmation
    qvx::HeadlessMessages().answer(IDOK);   // the unknown account is passed over
    qvx::HeadlessMessages().answer(IDYES);  // go on with the new company
    ASSERT_TRUE(ktutils::RunEuroConversion(run_, "Zusammenfassung"));
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[1].plain.find(kUnknown), std::string::npos) << shown[1].plain;

    tagWUXRECORD* konst = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &konst, FALSE));
    EXPECT_EQ(qvx::LongField(konst, k::FKonstFibuWaehrung), ktutils::kEuro);
    qvx::RecordPtr person = ktutils::test::FindRow(window(), "*sPersKto", k::PersKtoNummer, [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoNummer, kCustomer);
    });
    ASSERT_TRUE(person);
    EXPECT_EQ(Text(qvx::MoneyField(person.get(), k::PersKtoKreditlimit)), "10000,00");

    // One euro year; the balances of 2001 in euro.
    EXPECT_EQ(CountRows(window(), "*bFibuHd"), 1);
    EXPECT_EQ(Text(BalanceYearSum(window(), kCustomer, kYear, k::SaldenSaldo)), "1000,00");

    // Carry-forwards of the customer, the supplier and the bank; none of
    // the collective, revenue, expense or unknown accounts.
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 3);
    struct Expected {
        const char* account;
        Currency balance;
    };
    for (const Expected& e :
         {Expected{kCustomer, Currency(1000)}, Expected{kSupplier, Currency(-2000)}, Expected{kBank, Currency(1000)}}) {
        SCOPED_TRACE(e.account);
        EXPECT_EQ(Text(BalanceYearSum(window(), e.account, kEuroYear, k::SaldenSaldo)), Text(e.balance));
    }
    const ItemState customerItem = ReadItem(window(), kCustomer, "");
    ASSERT_TRUE(customerItem.exists);
    EXPECT_EQ(Text(customerItem.brutto), "1000,00");
    tagKDATE due{};
    JulianToDate(&due, DateToJulian(&run_.today) + 30);
    EXPECT_EQ(DateToJulian(&customerItem.faelligDatum), DateToJulian(&due)) << "today plus the net days";
    const ItemState supplierItem = ReadItem(window(), kSupplier, "");
    ASSERT_TRUE(supplierItem.exists);
    EXPECT_EQ(Text(supplierItem.brutto), "2000,00");
    EXPECT_EQ(CountRows(window(), "$bOpoMain"), 2);

    qvx::RecordPtr fibuK(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sFibuK", 3));
    ASSERT_TRUE(fibuK && dbGetFirst(fibuK.get(), f::FKFibuMandantenNr));
    EXPECT_EQ(Text(qvx::MoneyField(fibuK.get(), f::FKAnbuGwG)), "410,00");
    EXPECT_EQ(Text(qvx::MoneyField(fibuK.get(), f::FKFibuKontrollSumme)), "1000,00");

    ASSERT_TRUE(SetWindowMandantDatei(window(), run_.companyFile.c_str()));
    EXPECT_EQ(content(), before) << "the source company is only read";
}

// A write refused anywhere in the run leaves the source as it was and no
// copy behind.
TEST_F(EuroNewCompanyTest, RefusedWriteLeavesTheSourceUnchanged)
{
    const std::string before = content();
    for (long n : {3L, 12L, 25L, 40L}) {
        SCOPED_TRACE(n);
        qvx::HeadlessMessages().reset();
        qvx::HeadlessMessages().answer(IDOK);
        qvx::db::RefuseWriteNumber(n);
        const bool converted = ktutils::RunEuroConversion(run_, "");
        const std::string refused = qvx::db::RefusedWriteTable();
        qvx::db::RefuseWriteNumber(0);
        if (refused.empty()) break;
        EXPECT_FALSE(converted) << refused;
        char path[260] = "";
        GetMandantInfo(window(), 0, path, nullptr, sizeof path);
        EXPECT_EQ(std::string(path), run_.companyFile);
        EXPECT_FALSE(std::filesystem::exists(run_.copyFile));
        EXPECT_EQ(content(), before) << refused;
    }
    qvx::HeadlessMessages().reset();
}

TEST(EuroAssetLimits, AustriaAndOtherCountries)
{
    EXPECT_EQ(ktfibu::EuroAssetLimitsFor(ktutils::kOesterreich).gwg, Currency(363, 3600));
    EXPECT_EQ(ktfibu::EuroAssetLimitsFor(ktutils::kOesterreich).ab, Currency());
    EXPECT_EQ(ktfibu::EuroAssetLimitsFor(ktutils::kDeutschland).rem, Currency(0, 5000));
    EXPECT_EQ(ktfibu::EuroAssetLimitsFor(ktutils::kDeutschland).ab, Currency(50));
}

}  // namespace
}  // namespace ledger::test
