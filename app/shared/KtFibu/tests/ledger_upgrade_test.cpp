// The upgrade of a company of the oldest data version to today's, on a
// checked copy: the steps' results, and a failure half-way that leaves the
// company file as it was, byte for byte.
#include "KtFibu/closing/ledger_upgrade.h"
#include "KtFibu/closing/carry_forward.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/tests/closing_support.h"
#include "KtUtils/context.h"
#include "KtUtils/shipped_charts.h"
#include "KtUtils/tlninfo.h"
#include "db/write_faults.h"
#include "rtf/rtftext.h"
#include "utils/files.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

constexpr char kSkr03[] = "SKR03 für Personengesellschaften und Einzelunternehmen";

// The company's data version.
LONG DataVersion(HWND window)
{
    tagWUXRECORD* constants = nullptr;
    EXPECT_TRUE(KtGetFKonst(window, &constants, FALSE));
    return constants ? qvx::LongField(constants, k::FKonstVersion) : -1;
}

class LedgerUpgradeTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
        ktutils::RegisterShippedCharts(window());
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &constants, TRUE));
        qvx::SetLongField(constants, k::FKonstVersion, 0);
        SetFieldValue(constants, k::FKonstKontenrahmen, kSkr03);
        ASSERT_TRUE(KtUpdate(window()));
        // The master data as the first releases wrote it: transactions
        // without sort positions, one allowing V, no tree, a general
        // account with the retired deductible choice, one tax proposal.
        sql("DELETE FROM sBuchArt");
        sql("DELETE FROM GEVOBaum");
        for (int n : {1, 2, 3}) storeType(n, "DFS", "DFS");
        storeType(4, "DV", "S");
        sql("UPDATE sSachKto SET SachKtoSelbstbehalt = 2 WHERE SachKtoNummer = '" + std::string(kBank) + "'");
        sql("DELETE FROM sStVor");
        sql("INSERT INTO sStVor (StVorschlagTyp, StVorschlagGruppe, StVorschlagStSchl, StVorschlagVorschlag)"
            " VALUES (1, 1, 1, 7)");
    }

    void sql(const std::string& text) { ASSERT_TRUE(dbCommandSQL(window(), text.c_str())) << text; }

    void storeType(LONG number, const char* debit, const char* credit)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sBuchArt", ktutils::kOpenReadWrite));
        ASSERT_TRUE(r);
        qvx::SetLongField(r.get(), f::BuchArtNr, number);
        SetFieldValue(r.get(), f::BuchArtSollArten, debit);
        SetFieldValue(r.get(), f::BuchArtHabenArten, credit);
        ASSERT_TRUE(dbStore(r.get(), f::BuchArtNr));
    }

    LONG number(const std::string& query) { return dbGetNumberFromSQL(window(), query.c_str()); }

    // The order-processing constants as the company file holds them now.
    tagWUXRECORD* storedOrderConstants()
    {
        CTlnInfo* info = nullptr;
        return GetTlnInfo(window(), &info) && info ? info->GetFKAbf(FALSE, TRUE) : nullptr;
    }

    std::string companyFile()
    {
        CTlnInfo* info = nullptr;
        char path[260] = "";
        EXPECT_TRUE(GetTlnInfo(window(), &info) && info->GetMandantDatei(path, sizeof path));
        return path;
    }
};

TEST_F(LedgerUpgradeTest, OldestVersionReachesTodaysData)
{
    ASSERT_EQ(KtFibuUpgradeLedger(window()), 1) << ::testing::PrintToString(Messages());
    EXPECT_EQ(DataVersion(window()), 9);
    EXPECT_EQ(number("SELECT Count(*) FROM sBuchArt WHERE BuchArtNr = 4"), 0);
    for (int n : {1, 2, 3})
        EXPECT_EQ(number("SELECT BuchArtSortierung FROM sBuchArt WHERE BuchArtNr = " + std::to_string(n)), 5 * n);
    EXPECT_GT(number("SELECT Count(*) FROM GEVOBaum"), 1);
    EXPECT_GT(number("SELECT Count(*) FROM sBuchArt WHERE BuchArtNr >= 1000"), 10);
    EXPECT_EQ(number("SELECT BuchArtStArt FROM sBuchArt WHERE BuchArtNr = 2007"), 'U');
    EXPECT_EQ(number("SELECT BuchArtSeite FROM sBuchArt WHERE BuchArtNr = 2005"), 'H');
    EXPECT_EQ(number("SELECT SachKtoSelbstbehalt FROM sSachKto WHERE SachKtoNummer = '" + std::string(kBank) + "'"), 0);
    EXPECT_EQ(number("SELECT Count(*) FROM sStVor"), 840);
    EXPECT_EQ(number("SELECT StVorschlagVorschlag FROM sStVor WHERE StVorschlagTyp = 1 AND StVorschlagGruppe = 1"
                     " AND StVorschlagStSchl = 1"),
              7);
    EXPECT_EQ(number("SELECT StVorschlagVorschlag FROM sStVor WHERE StVorschlagTyp = 2 AND StVorschlagGruppe = 3"
                     " AND StVorschlagStSchl = 5"),
              5);
    tagWUXRECORD* order = storedOrderConstants();
    ASSERT_TRUE(order);
    EXPECT_EQ(qvx::TextField(order, k::FKAbfNrPreisanfrage), "F000001");
    // The company had no back-order note: it gets the standard one, printed.
    EXPECT_EQ(qvx::rtfToPlain(qvx::TextField(order, k::FKAbfNachLiefMemo)),
              "Der Artikel $A ist nicht vollständig lieferbar. Eine Nachlieferung über $M $E dieses Artikels erfolgt "
              "noch.");
    EXPECT_EQ(qvx::LongField(order, k::FKAbfOptNachLief), 1);
    // Today's company: every step has nothing left to do.
    EXPECT_EQ(KtFibuUpgradeLedger(window()), 1);
    EXPECT_EQ(DataVersion(window()), 9);
}

TEST_F(LedgerUpgradeTest, OwnBackOrderNoteStays)
{
    // Written as the order constants dialog stores it, print switched off.
    tagWUXRECORD* order = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &order, TRUE));
    const char* own = "Rest folgt.";
    SetFieldValue(order, k::FKAbfNachLiefMemo, &own);
    qvx::SetLongField(order, k::FKAbfOptNachLief, 0);
    ASSERT_TRUE(KtUpdateFKAbf(window()));
    ASSERT_EQ(KtFibuUpgradeLedger(window()), 1) << ::testing::PrintToString(Messages());
    order = storedOrderConstants();
    ASSERT_TRUE(order);
    EXPECT_EQ(qvx::TextField(order, k::FKAbfNachLiefMemo), "Rest folgt.");
    EXPECT_EQ(qvx::LongField(order, k::FKAbfOptNachLief), 0);
}

TEST_F(LedgerUpgradeTest, FailureHalfWayLeavesTheCompanyFileAsItWas)
{
    // Opened once more, as the upgrade opens it after the copy, so that the
    // file holds what opening a company writes.
    const std::string file = companyFile(), other = file + ".anderer";
    CTlnInfo* info = nullptr;
    ASSERT_TRUE(DatenSicherung(window(), other.c_str()));
    ASSERT_TRUE(GetTlnInfo(window(), &info) && info->SetMandantDatei(other.c_str()) &&
                info->SetMandantDatei(file.c_str()));
    const auto before = qvx::ReadWholeFile(file);
    ASSERT_TRUE(before);
    qvx::db::RefuseWriteNumber(3);
    EXPECT_EQ(KtFibuUpgradeLedger(window()), 0);
    EXPECT_EQ(qvx::db::RefusedWriteTable(), "sBuchArt");  // half-way: the sort positions
    EXPECT_EQ(number("SELECT Count(*) FROM sBuchArt"), 4);
    qvx::db::RefuseWriteNumber(0);
    EXPECT_TRUE(qvx::ReadWholeFile(file) == before) << "the company file changed";
    EXPECT_EQ(DataVersion(window()), 0);
    EXPECT_EQ(number("SELECT Count(*) FROM sBuchArt WHERE BuchArtNr = 4"), 1);
    EXPECT_FALSE(FileExist((file + ".update").c_str()));
}

// A carry-forward posting with an open item of the first year whose second
// line names another contra account than the first line's account.
class CarryForwardCorrectionTest : public ClosingTest {
protected:
    void SetUp() override
    {
        ClosingTest::SetUp();
        ASSERT_TRUE(dbCommandSQL(window(), "DELETE FROM bFibuHd WHERE FKopfBuchJahr = 2000"));
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &constants, TRUE));
        qvx::SetLongField(constants, k::FKonstVersion, 4);
        ASSERT_TRUE(KtUpdate(window()));
        const Currency amount(500), none;
        const LONG key = 0, datev = 0;
        ASSERT_TRUE(BuchSVneu(window(), Period(8), kCustomer, &amount, &none, &key, "SV-1", &datev));
        faulty_ = lastPosting();
        const std::string spoil = "UPDATE bBuchSub SET BSubGegenKonto = 'S999999' WHERE BSubLfdNr = 2 AND"
                                  " BSubBuchungsNr = " + std::to_string(faulty_);
        ASSERT_TRUE(dbCommandSQL(window(), spoil.c_str()));
    }

    DWORD lastPosting()
    {
        return static_cast<DWORD>(dbGetNumberFromSQL(window(), "SELECT Max(BuchBuchungsNr) FROM bBuchung"));
    }

    std::string protocolLine() const
    {
        return "Korrektur der Saldovorträge: Buchung " + std::to_string(faulty_) + " (Konto " + kCustomer +
               ", OP SV-1) gelöscht und neu gebucht";
    }

    DWORD faulty_ = 0;
};

TEST_F(CarryForwardCorrectionTest, FaultyPostingIsPostedAgainWithItsItem)
{
    EXPECT_EQ(KorrV35(window()), 1);
    EXPECT_EQ(DataVersion(window()), 5);
    EXPECT_EQ(ReadHeader(window(), faulty_).number, 0u);
    const HeaderRow again = ReadHeader(window(), lastPosting());
    EXPECT_NE(again.number, faulty_);
    EXPECT_EQ(again.konto, kCustomer);
    EXPECT_EQ(again.period, Period(8));
    EXPECT_EQ(again.svBuchung, 1);
    EXPECT_EQ(Text(again.opBetrag), "500,00");
    const std::vector<LineRow> lines = ReadLines(window(), again.number);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].konto, lines[1].gegenKonto);
    EXPECT_EQ(Text(lines[0].soll), "500,00");
    EXPECT_TRUE(ReadItem(window(), kCustomer, "SV-1").exists);
    EXPECT_NE(CompanyProtocol(company().companyFile()).find(protocolLine()), std::string::npos);
}

// Run by the upgrade, which works on a copy of the company: the re-post's
// protocol line ends in the company's protocol, none beside the copy.
TEST_F(CarryForwardCorrectionTest, TheUpgradeKeepsTheProtocolLineOfTheRepost)
{
    const std::string file = company().companyFile();
    EXPECT_EQ(KtFibuUpgradeLedger(window()), 1) << ::testing::PrintToString(Messages());
    EXPECT_EQ(ReadHeader(window(), faulty_).number, 0u);
    const std::string protocol = CompanyProtocol(file);
    EXPECT_NE(protocol.find(protocolLine()), std::string::npos) << protocol;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file + ".update").replace_extension(".Log")));
}

TEST_F(CarryForwardCorrectionTest, ClosedPeriodsRefuseAndChangeNothing)
{
    ASSERT_TRUE(dbCommandSQL(window(), "UPDATE bFibuHd SET FKopfAbgMonat = 9"));
    EXPECT_EQ(KorrV35(window()), 1);
    EXPECT_EQ(DataVersion(window()), 4);
    EXPECT_EQ(ReadHeader(window(), faulty_).number, faulty_);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("Korrektur der Saldovorträge kann nicht durchgeführt werden", 0), 0u);
}

}  // namespace
}  // namespace ledger::test
