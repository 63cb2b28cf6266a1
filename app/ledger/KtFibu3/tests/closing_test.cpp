// The depreciation accruals, the asset year-end closing and its reset, read
// back posting by posting; a closing that fails keeps nothing of its run.
#include "KtFibu/tests/books_check.h"
#include "KtFibu/tests/workstation_support.h"
#include "KtFibu3/asset_closing.h"
#include "KtFibu3/asset_closing_dialogs.h"
#include "KtFibu3/stored_rows.h"
#include "KtFibu3/tests/asset_support.h"
#include "dlg/dlg_driver.h"
#include "ids/KtFibu3.h"
#include "testing/qt_app.h"
#include "utils/msgbox.h"
#include "utils/progress.h"

#include <csignal>
#include <cstdlib>

namespace assets::test {
namespace {

constexpr char kAccrualAccount[] = "S098000";
constexpr char kOtherAssets[] = "S070000";
constexpr char kDepreciation[] = "S440000";
constexpr int kYes = 6, kNo = 7;

AssetData Bought2001(LONG number, const Currency& cost, LONG life = 5)
{
    AssetData a;
    a.number = number;
    a.cost = cost;
    a.life = life;
    return a;
}

struct ClosingLine {
    std::string konto, gegenKonto, soll, haben;
    bool operator==(const ClosingLine&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ClosingLine& l)
{
    return os << l.konto << "/" << l.gegenKonto << " S " << l.soll << " H " << l.haben;
}

class ClosingTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        for (const AccountRow& a : {AccountRow{kAccrualAccount, "AfA-Abgrenzung", 'B'},
                                    AccountRow{kOtherAssets, "Betriebsausstattung", 'B', false, 'V'},
                                    AccountRow{kDepreciation, "Abschreibungen", 'A'}})
            StoreAccount(window(), a);
        setAccruals(false);
        qvx::HeadlessMessages().reset();
    }

    void setAccruals(bool monthly)
    {
        namespace f = ids::KtFibu;
        qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        ktfibu::ReadFibuKonst(window(), r.get());
        SetFieldValue(r.get(), f::AbgrKto, kAccrualAccount);
        qvx::SetLongField(r.get(), f::FKAnbuAbgr, monthly ? 1 : 0);
        ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), r.get()));
    }

    // Stores the asset with its plan from the acquisition on.
    void storeAsset(const AssetData& s, const char* account, const char* expense = kDepreciation)
    {
        qvx::RecordPtr r = asset(s);
        SetFieldValue(r.get(), k::AnlKonto, account);
        SetFieldValue(r.get(), k::AnlAfAKto, expense);
        SetFieldValue(r.get(), k::AnlKurzBez, ("Anlage " + std::to_string(s.number)).c_str());
        ASSERT_TRUE(dbOpenRecord(r.get(), 1));
        ASSERT_TRUE(dbStore(r.get(), k::AnlNummer));
        AuswertungMap map = plan(s);
        ASSERT_EQ(SaveAuswListe(window(), r.get(), &map), 1);
    }

    qvx::RecordPtr storedAsset(LONG number)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sAnlagen", 1));
        qvx::SetLongField(r.get(), k::AnlNummer, number);
        EXPECT_TRUE(dbFind(r.get(), k::AnlNummer));
        return r;
    }

    std::vector<DWORD> accrualNumbers()
    {
        std::vector<DWORD> numbers(13);
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*AbgrBuch", 3));
        qvx::SetLongField(r.get(), k::AbgrBuchJahr, kYear);
        if (dbFind(r.get(), k::AbgrBuchJahr)) GetFieldValue(r.get(), k::AbgrBuchNr, numbers.data());
        return numbers;
    }

    DWORD yearPosting(LONG asset)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sAusw", 3));
        qvx::SetLongField(r.get(), k::tAnlID, asset);
        qvx::SetLongField(r.get(), k::sAuswPer, static_cast<LONG>(ktfibu3::YearRow(kYear)));
        EXPECT_TRUE(dbFind(r.get(), k::AuswIdPer));
        return static_cast<DWORD>(qvx::LongField(r.get(), k::sAuswBuchNr));
    }

    LONG depreciationPosted()
    {
        return dbGetNumberFromSQL(window(), "SELECT FKopfAfAGebucht FROM bFibuHd WHERE FKopfBuchJahr = 2001");
    }

    std::vector<ClosingLine> lines(DWORD number)
    {
        std::vector<ClosingLine> out;
        for (const LineRow& l : ReadLines(window(), number))
            out.push_back({l.konto, l.gegenKonto, Text(l.soll), Text(l.haben)});
        return out;
    }

    DWORD reversal()
    {
        return static_cast<DWORD>(
            dbGetNumberFromSQL(window(), "SELECT AbgrBuchNrStorno FROM AbgrBuch WHERE AbgrBuchJahr = 2001"));
    }

    long assetPostings() { return dbGetNumberFromSQL(window(), "SELECT Count(*) FROM bBuchung WHERE BuchFlag = 13"); }
};

TEST_F(ClosingTest, YearlyAccrualClosingAndReset)
{
    storeAsset(Bought2001(1, Currency(10000)), kAssetAccount);  // 2,000 a year
    storeAsset(Bought2001(2, Currency(5000)), kOtherAssets);    // 1,000 a year
    ASSERT_EQ(BuchenAfAAbgrenzung(window(), Period(1)), 1) << testing::PrintToString(Messages());
    const DWORD first = accrualNumbers()[12];
    ASSERT_NE(first, 0u);
    // A second run replaces the posting instead of adding one.
    ASSERT_EQ(BuchenAfAAbgrenzung(window(), Period(1)), 1);
    const DWORD accrual = accrualNumbers()[12];
    EXPECT_EQ(ReadHeader(window(), first).number, 0u);
    EXPECT_EQ(assetPostings(), 1);
    const HeaderRow header = ReadHeader(window(), accrual);
    EXPECT_EQ(header.period, Period(13));
    EXPECT_EQ(header.belegNr, "AfA 13/2001");
    EXPECT_EQ(lines(accrual), (std::vector<ClosingLine>{{kAccrualAccount, "S DIV", "3000,00", "0,00"},
                                                        {kAssetAccount, kAccrualAccount, "0,00", "2000,00"},
                                                        {kOtherAssets, kAccrualAccount, "0,00", "1000,00"}}));
    EXPECT_EQ(qvx::MoneyField(storedAsset(1).get(), k::CAfA), Currency(2000));
    EXPECT_EQ(AfABuchungenZurueckgesetzt(window(), kYear), 1);

    ASSERT_EQ(AnlJahresAbschluss(window(), kYear), 1) << testing::PrintToString(Messages());
    EXPECT_EQ(AfABuchungenZurueckgesetzt(window(), kYear), 0);
    // The reversal: the accrual's lines with their amounts negated.
    EXPECT_EQ(lines(reversal()), (std::vector<ClosingLine>{{kAccrualAccount, "S DIV", "-3000,00", "0,00"},
                                                           {kAssetAccount, kAccrualAccount, "0,00", "-2000,00"},
                                                           {kOtherAssets, kAccrualAccount, "0,00", "-1000,00"}}));
    const DWORD year = yearPosting(1);
    EXPECT_EQ(lines(year), (std::vector<ClosingLine>{{kAssetAccount, kDepreciation, "0,00", "2000,00"},
                                                     {kDepreciation, kAssetAccount, "2000,00", "0,00"}}));
    EXPECT_EQ(ReadHeader(window(), year).text, "Jahres-AfA Anlage 1");
    EXPECT_EQ(qvx::LongField(storedAsset(2).get(), k::AnlLastBuchJahr), static_cast<LONG>(Period(13)));
    EXPECT_TRUE(FieldValueIsNull(storedAsset(1).get(), k::CAfA));
    EXPECT_EQ(depreciationPosted(), 1);

    // The reset takes back the year postings and the reversal; the
    // accruals stay.
    ASSERT_EQ(AnbuRuecksetzenBJ(window(), kYear, 0), 1);
    EXPECT_EQ(ReadHeader(window(), year).number, 0u);
    EXPECT_EQ(yearPosting(1), 0u);
    EXPECT_EQ(qvx::LongField(storedAsset(1).get(), k::AnlLastBuchJahr), 0);
    EXPECT_EQ(depreciationPosted(), 0);
    EXPECT_EQ(AfABuchungenZurueckgesetzt(window(), kYear), 1);
    EXPECT_EQ(ReadHeader(window(), accrual).number, accrual);
    EXPECT_EQ(assetPostings(), 1);
}

// An asset whose depreciation cannot be posted stops the closing after the
// reversal of the accruals and the first asset's year posting were made:
// the books are as before the run, the accruals standing unreversed, and
// the run after the account was mended closes the year with one reversal.
TEST_F(ClosingTest, FailedClosingKeepsNothingOfTheRun)
{
    namespace f = ids::KtFibu;
    storeAsset(Bought2001(1, Currency(10000)), kAssetAccount);
    storeAsset(Bought2001(2, Currency(5000)), kOtherAssets);
    ASSERT_EQ(BuchenAfAAbgrenzung(window(), Period(1)), 1);
    // The second asset's year carries special depreciation, whose account
    // the chart lacks: the engine refuses its year posting after the first
    // asset's was made.
    qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*sAusw", 1));
    qvx::SetLongField(row.get(), k::tAnlID, 2);
    qvx::SetLongField(row.get(), k::sAuswPer, static_cast<LONG>(ktfibu3::YearRow(kYear)));
    ASSERT_TRUE(dbFind(row.get(), k::AuswIdPer));
    qvx::SetMoneyField(row.get(), k::sAuswSonder, Currency(500));
    qvx::SetMoneyField(row.get(), k::sAuswAfAGes, qvx::MoneyField(row.get(), k::sAuswAfA) + Currency(500));
    ASSERT_TRUE(dbUpdate(row.get(), k::AuswIdPer));
    const auto special = [this](const char* account) {
        qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        ktfibu::ReadFibuKonst(window(), r.get());
        SetFieldValue(r.get(), f::SAfAKto, account);
        ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), r.get()));
    };
    special("S999999");
    auto books = [this] {
        std::vector<std::string> out{std::to_string(CountRows(window(), "$bBuchung")),
                                     std::to_string(CountRows(window(), "$bBuchSub"))};
        for (const char* account : {kAccrualAccount, kAssetAccount, kOtherAssets, kDepreciation})
            out.push_back(Text(ReadBalance(window(), account, Period(13)).saldo));
        return out;
    };
    const std::vector<std::string> before = books();
    EXPECT_EQ(AnlJahresAbschluss(window(), kYear), 0);
    EXPECT_EQ(books(), before);
    EXPECT_EQ(reversal(), 0u);
    EXPECT_EQ(AfABuchungenZurueckgesetzt(window(), kYear), 1);
    const std::vector<std::string> shown = Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().rfind("Die AfA für die Anlage 2 konnte nicht gebucht werden", 0), 0u) << shown.back();
    EXPECT_EQ(yearPosting(1), 0u);
    EXPECT_EQ(qvx::LongField(storedAsset(1).get(), k::AnlLastBuchJahr), 0);
    EXPECT_EQ(depreciationPosted(), 0);

    special(kSpecialAccount);
    ASSERT_EQ(AnlJahresAbschluss(window(), kYear), 1) << testing::PrintToString(Messages());
    EXPECT_EQ(assetPostings(), 4);  // the accrual, its one reversal, two year postings
    EXPECT_NE(yearPosting(2), 0u);
}

constexpr char kKillFolder[] = "KTFIBU3_KILLED_CLOSING_FOLDER";
constexpr char kKillStep[] = "KTFIBU3_KILLED_CLOSING_STEP";

// The side of the killed workstation: runs only as the process the test
// below starts. Step n kills it before the n-th asset is closed, the
// reversal of the accruals and the assets before it already posted; a step
// past the last kills it when the window closes, every asset posted and the
// year not yet marked.
TEST(KilledClosingWorkstation, ClosesTheYearUntilKilled)
{
    const char* folder = std::getenv(kKillFolder);
    const char* step = std::getenv(kKillStep);
    if (!folder || !step)
        GTEST_SKIP() << "the killed workstation of ClosingTest.KilledClosingLeavesTheAccrualsStanding";
    WorkstationCompany company(folder);
    ASSERT_TRUE(company.started());
    KillAtStep kill(std::atol(step));
    qvx::SetProgressPresenter(&kill);
    AnlJahresAbschluss(company.window(), kYear);
    qvx::SetProgressPresenter(nullptr);
    ADD_FAILURE() << "the closing ended before its step " << step;
}

// A closing killed before each of its assets leaves the books as the
// accruals left them, and the run after it reverses them once and posts
// every asset's year.
TEST_F(ClosingTest, KilledClosingLeavesTheAccrualsStanding)
{
    constexpr LONG kAssets = 10;  // 200 a year for each 1,000 of cost
    for (LONG number = 1; number <= kAssets; ++number)
        storeAsset(Bought2001(number, Currency(1000 * number)), number % 2 ? kAssetAccount : kOtherAssets);
    ASSERT_EQ(BuchenAfAAbgrenzung(window(), Period(1)), 1);
    auto books = [this] {
        std::vector<std::string> out{std::to_string(CountRows(window(), "$bBuchung")),
                                     std::to_string(CountRows(window(), "$bBuchSub")), std::to_string(reversal()),
                                     std::to_string(depreciationPosted())};
        for (const char* account : {kAccrualAccount, kAssetAccount, kOtherAssets, kDepreciation})
            out.push_back(Text(ReadBalance(window(), account, Period(13)).saldo));
        for (LONG number = 1; number <= kAssets; ++number) {
            out.push_back(std::to_string(yearPosting(number)));
            out.push_back(std::to_string(qvx::LongField(storedAsset(number).get(), k::AnlLastBuchJahr)));
        }
        return out;
    };
    const std::vector<std::string> before = books();
    for (LONG step = 1; step <= kAssets + 1; ++step) {
        SCOPED_TRACE(step);
        const pid_t child = qvx::testing::StartTestProcess(
            "KilledClosingWorkstation.ClosesTheYearUntilKilled",
            {{kKillFolder, company().folder()}, {kKillStep, std::to_string(step)}});
        EXPECT_EQ(qvx::testing::WaitForTestProcess(child), -1);
        EXPECT_EQ(books(), before);
        ledger::test::ExpectBooksConsistent(window(), company().companyFile(), kYear);
        EXPECT_EQ(AfABuchungenZurueckgesetzt(window(), kYear), 1);
    }
    ASSERT_EQ(AnlJahresAbschluss(window(), kYear), 1) << testing::PrintToString(Messages());
    EXPECT_EQ(assetPostings(), 2 + kAssets);  // the accrual, its one reversal, the year postings
    EXPECT_EQ(Text(ReadBalance(window(), kAccrualAccount, Period(13)).saldo), "0,00");
    EXPECT_EQ(Text(ReadBalance(window(), kDepreciation, Period(13)).saldo), "11000,00");
    for (LONG number = 1; number <= kAssets; ++number) EXPECT_NE(yearPosting(number), 0u) << number;
}

// A run whose accounts are missing says which and where it is entered,
// posts nothing and reports failure: the accrual account of the ledger
// constants unset or not in the chart, an asset account not in the chart.
TEST_F(ClosingTest, MissingAccountsAreNamedBeforeAnythingIsPosted)
{
    namespace f = ids::KtFibu;
    storeAsset(Bought2001(1, Currency(10000)), kAssetAccount);
    struct Case {
        const char* accrual;
        const char* assetAccount;
        const char* message;
    } cases[] = {
        {"", kAssetAccount, "In den Zavi-Konstanten ist kein Abgrenzungskonto angegeben."},
        {"S097000", kAssetAccount, "Das Abgrenzungskonto der Zavi-Konstanten ist im Kontenplan nicht vorhanden."},
        {kAccrualAccount, "S071000", "Die Anlage 1 „Anlage 1“ hat kein Anlagenkonto des Kontenplans."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        qvx::RecordPtr constants(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        ktfibu::ReadFibuKonst(window(), constants.get());
        SetFieldValue(constants.get(), f::AbgrKto, c.accrual);
        ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), constants.get()));
        qvx::RecordPtr asset = storedAsset(1);
        SetFieldValue(asset.get(), k::AnlKonto, c.assetAccount);
        ASSERT_TRUE(dbUpdate(asset.get(), k::AnlNummer));
        for (const auto run : {+[](HWND w) { return BuchenAfAAbgrenzung(w, Period(1)); },
                               +[](HWND w) { return AnlJahresAbschluss(w, kYear); }}) {
            qvx::HeadlessMessages().reset();
            EXPECT_EQ(run(window()), 0);
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0].rfind("Die Abschreibungen können nicht gebucht werden: ", 0), 0u) << Messages()[0];
            EXPECT_NE(Messages()[0].find(c.message), std::string::npos) << Messages()[0];
            EXPECT_EQ(assetPostings(), 0);
        }
    }
}

// Monthly accruals from period 4 after what months 1 to 3 accrued changed:
// with the user's consent the differences go into period 4, without it
// they are left out and the question comes at each.
TEST_F(ClosingTest, MonthlyAccrualsCarryDifferencesOfClosedMonths)
{
    setAccruals(true);
    storeAsset(Bought2001(1, Currency(12000), 10), kAssetAccount);  // 100 a month
    ASSERT_EQ(BuchenAfAAbgrenzung(window(), Period(1)), 1);
    const std::vector<DWORD> before = accrualNumbers();
    for (int p = 0; p < 12; ++p) EXPECT_NE(before[static_cast<std::size_t>(p)], 0u) << p;
    EXPECT_EQ(before[12], 0u);
    EXPECT_EQ(lines(before[3]), (std::vector<ClosingLine>{{kAccrualAccount, kAssetAccount, "100,00", "0,00"},
                                                          {kAssetAccount, kAccrualAccount, "0,00", "100,00"}}));

    struct Case {
        int answer;
        std::size_t asked;
        const char* period4;
    };
    for (const Case c : {Case{kNo, 3, "100,00"}, Case{kYes, 1, "400,00"}}) {
        // Months 1 to 3 accrued nothing, as if the plan changed since.
        qvx::RecordPtr a = storedAsset(1);
        const tagCY zero{};
        for (int m = 0; m < 3; ++m) SetVectorFieldValue(a.get(), k::CAfA12, m, &zero);
        ASSERT_TRUE(dbUpdate(a.get(), k::AnlNummer));
        qvx::HeadlessMessages().reset();
        for (std::size_t i = 0; i < c.asked; ++i) qvx::HeadlessMessages().answer(c.answer);
        ASSERT_EQ(BuchenAfAAbgrenzung(window(), Period(4)), 1);
        EXPECT_EQ(Messages().size(), c.asked);
        const std::vector<DWORD> after = accrualNumbers();
        EXPECT_EQ(after[0], before[0]);  // closed months keep their postings
        EXPECT_EQ(lines(after[3]).front().soll, c.period4);
        EXPECT_EQ(assetPostings(), 12);
    }
}

// The depreciation list: raising the depreciation past the memo value
// stops at it, and the totals follow every edit; nothing is stored.
TEST_F(ClosingTest, DepreciationListLimitsEditsByTheMemoValue)
{
    namespace f3 = ids::KtFibu3;
    storeAsset(Bought2001(1, Currency(10000)), kAssetAccount);  // 2,000 in 2001, 8,000 left
    storeAsset(Bought2001(2, Currency(5000)), kOtherAssets);    // 1,000 in 2001
    qvx::ScriptDialog("AfAEdit", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Abschreibungsauflistung - Buchungsjahr 2001");
        ASSERT_EQ(d.rows(f3::AfAEditGrp), 2);
        EXPECT_EQ(d.cellText(f3::AfAEditGrp, 0, f3::AfAEditAfA), "2.000,00");
        EXPECT_EQ(d.cellText(f3::AfAEditSummeAfA, 0, f3::AfAEditSummeAfA), "3.000,00");
        ASSERT_TRUE(d.enterCell(f3::AfAEditGrp, 0, f3::AfAEditAfA, "9999,50"));
        ASSERT_TRUE(d.selectRow(f3::AfAEditGrp, 1));
        EXPECT_EQ(d.cellText(f3::AfAEditGrp, 0, f3::AfAEditAfA), "9.999,00");
        EXPECT_EQ(d.cellText(f3::AfAEditGrp, 0, f3::AfAEditGesamtAfA), "9.999,00");
        EXPECT_EQ(d.cellText(f3::AfAEditGrp, 0, f3::AfAEditRestwert), "1,00");
        EXPECT_EQ(d.cellText(f3::AfAEditSummeAfA, 0, f3::AfAEditSummeAfA), "10.999,00");
        EXPECT_EQ(d.cellText(f3::AfAEditSummeAfA, 0, f3::AfAEditSummeGesamtAfA), "10.999,00");
        ASSERT_TRUE(d.ok());
    });
    EXPECT_NE(EditAfA(window()), 0);
    const std::string stored = "SELECT sAuswAfA FROM sAusw WHERE tAnlID = 1 AND sAuswPer = " +
                               std::to_string(ktfibu3::YearRow(kYear));
    EXPECT_EQ(dbGetNumberFromSQL(window(), stored.c_str()), 2000 * 10000);  // ten-thousandths, as it was
}

}  // namespace
}  // namespace assets::test
