// The accrual of unpaid asset items at the year end: the list of the asset
// open items still open at the end of 2001, the two accrual postings made
// from its totals in one transaction, and their removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/tests/posting_support.h"
#include "KtFibu/tests/recorded_pages.h"
#include "KtFibu2/ledger_dialogs.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "ids/KtFibu.h"
#include "ids/KtFibu2.h"
#include "ids/KtrWin.h"
#include "utils/progress.h"
#include "wux/field_values.h"

namespace ledger::test {
namespace {

namespace d2 = ids::KtFibu2;
namespace f = ids::KtFibu;

constexpr char kAccrual[] = "S098000";
constexpr char kAcquisitions[] = "S098100";
constexpr char kDisposals[] = "S098200";
constexpr char kNoItems[] =
    "Es sind keine unbezahlten Anlagenzu- oder -abgänge vorhanden.\nEine Abgrenzungsbuchung ist nicht erforderlich.";

class AssetAccrualTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
        for (const char* account : {kAccrual, kAcquisitions, kDisposals})
            StoreAccount(window(), {account, "Abgrenzung", 'B'});
        setAccounts(kAcquisitions, kDisposals);
    }

    void setAccounts(const char* acquisitions, const char* disposals)
    {
        qvx::RecordPtr constants(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        ASSERT_TRUE(constants);
        ktfibu::ReadFibuKonst(window(), constants.get());
        SetFieldValue(constants.get(), f::AbgrKto, kAccrual);
        SetFieldValue(constants.get(), f::AbgrKtoAnlEK, acquisitions);
        SetFieldValue(constants.get(), f::AbgrKtoAnlVK, disposals);
        ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), constants.get()));
    }

    // An invoice of the customer (119.00, 19 % output tax) or of the
    // supplier (59.50, 19 % input tax), marked as an asset item and dated
    // as given.
    void assetInvoice(bool customer, const std::string& number, tagKDATE date, bool asset = true)
    {
        BUCHHANDLE h = nullptr;
        ASSERT_TRUE(BuchungOpen(window(), 0, &h));
        const bool posted = customer ? PostSampleInvoice(h, number, 12) : PostSampleSupplierInvoice(h, number, 12);
        ASSERT_TRUE(BuchungClose(h, posted ? 1 : 0) && posted);
        ASSERT_TRUE(dbCommandSQL(window(), "UPDATE bOpoMain SET OPMainFlags = ?, OpMainRgDatum = ? WHERE OpMainNummer = ?",
                                 {LONG{asset ? 1 : 0}, date, number}));
    }

    // A payment of the item in the first period of 2002: its movement and
    // the remaining amount it leaves.
    void paidNextYear(const char* account, const std::string& number, const Currency& amount)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoSub", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), f::OpSubKonto, account);
        SetFieldValue(r.get(), f::OpSubNummer, number.c_str());
        qvx::SetLongField(r.get(), f::OpSubLfdNr, 9);
        qvx::SetLongField(r.get(), f::OpSubOpArt, account[0] == 'D' ? 4 : 2);
        const PERIODE next = MakePeriode(1, kYear + 1);
        SetFieldValue(r.get(), f::OpSubPeriode, &next);
        qvx::SetMoneyField(r.get(), f::OpSubBetrag, amount);
        ASSERT_TRUE(dbStore(r.get(), 0));
        qvx::RecordPtr item(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoMain", 1));
        ASSERT_TRUE(dbOpenQuerySQL(item.get(), 1, "SELECT * FROM bOpoMain WHERE OpMainNummer = ?", {number}) &&
                    dbStepFirst(item.get()));
        qvx::SetMoneyField(item.get(), f::OpMainRestBetrag, qvx::MoneyField(item.get(), f::OpMainRestBetrag) - amount);
        ASSERT_TRUE(dbUpdate(item.get(), 0));
    }

    // The accrual postings of 2001: debit account, credit account and amount.
    std::vector<std::string> accrualPostings()
    {
        std::vector<std::string> out;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 3));
        const PERIODE closing = MakePeriode(13, kYear);
        if (!dbOpenQuerySQL(r.get(), 3, "SELECT * FROM bBuchung WHERE BuchBelegNr = 'Abgrenzung' AND BuchPeriode = ?"
                                        " ORDER BY BuchBuchungsNr", {closing}))
            return out;
        for (BOOL row = dbStepFirst(r.get()); row; row = dbStepNext(r.get())) {
            const HeaderRow h = ReadHeader(window(), static_cast<DWORD>(qvx::LongField(r.get(), f::BuchBuchungsNr)));
            out.push_back(h.konto + " " + h.gegenKonto + " " + Text(h.brutto) + " " + h.text);
        }
        return out;
    }

    LONG yearMark()
    {
        LONG mark = -1;
        ktfibu::LedgerInfo(window(), kYear, 33, &mark);
        return mark;
    }

    // A posting refused for a missing accrual account: one message, nothing
    // posted, the year unmarked.
    void expectPostingRefused()
    {
        qvx::ScriptDialog("Abgrenzung", [&](qvx::DlgDriver& d) {
            ASSERT_TRUE(d.click(d2::itAbgrDrucken)) << d.error();
            ASSERT_TRUE(d.click(d2::itAbgrBuchen)) << d.error();
            EXPECT_FALSE(d.ended());
            d.cancel();
        });
        ktfibu2::AnlagenAbgrenzung(window());
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].rfind("Ein oder mehrere Abgrenzungskonten", 0), 0u) << Messages()[0];
        EXPECT_TRUE(accrualPostings().empty());
        EXPECT_EQ(yearMark(), 0);
    }

    static std::string allPages()
    {
        std::string all;
        for (const std::string& page : RecordedPageTexts()) all += page;
        return all;
    }
};

constexpr tagKDATE Day(int day, int month, int year)
{
    return tagKDATE{static_cast<BYTE>(day), static_cast<BYTE>(month), static_cast<WORD>(year)};
}

// Customer items are disposals, supplier items acquisitions; an item of the
// last day of the year is listed, one of the next year or without the asset
// mark is not; an item paid in the next year is listed with what was open
// at the year end. The totals net of tax are posted as two postings and the
// year is marked; the reset removes both and clears the mark.
TEST_F(AssetAccrualTest, ListsPostsAndResetsTheAccruals)
{
    ASSERT_NO_FATAL_FAILURE(assetInvoice(true, "A1", Day(1, 12, kYear)));
    ASSERT_NO_FATAL_FAILURE(assetInvoice(true, "A2", Day(31, 12, kYear)));
    ASSERT_NO_FATAL_FAILURE(assetInvoice(true, "A3", Day(1, 1, kYear + 1)));
    ASSERT_NO_FATAL_FAILURE(assetInvoice(true, "N1", Day(1, 12, kYear), false));
    ASSERT_NO_FATAL_FAILURE(assetInvoice(false, "B1", Day(7, 12, kYear)));
    ASSERT_NO_FATAL_FAILURE(paidNextYear(kSupplier, "B1", Currency(59, 5000)));
    qvx::ScriptDialog("Abgrenzung", [&](qvx::DlgDriver& d) {
        Picture(d.window(), "ktfibu2_abgrenzung.png");
        EXPECT_EQ(d.text(d2::itAbgrJahr), "2001");
        EXPECT_TRUE(d.enabled(d2::itAbgrDrucken));
        EXPECT_FALSE(d.enabled(d2::itAbgrBuchen));
        EXPECT_FALSE(d.enabled(d2::itAbgrReset));
        ASSERT_TRUE(d.click(d2::itAbgrDrucken)) << d.error();
        EXPECT_TRUE(d.enabled(d2::itAbgrBuchen)) << testing::PrintToString(Messages());
        ASSERT_TRUE(d.click(d2::itAbgrBuchen)) << d.error();
        EXPECT_TRUE(d.ended());
        EXPECT_EQ(d.endCode(), 1);
    });
    EXPECT_EQ(ktfibu2::AnlagenAbgrenzung(window()), 1) << testing::PrintToString(Messages());
    const std::string list = allPages();
    EXPECT_TRUE(HoldsInOrder(list, {"Anlagenabgänge", "A1", "119,00", "19,00", "100,00", "A2", "Summe", "200,00",
                                    "Anlagenzugänge", "B1", "59,50", "9,50", "50,00", "Summe", "50,00"}))
        << list;
    EXPECT_EQ(list.find("A3"), std::string::npos) << list;
    EXPECT_EQ(list.find("N1"), std::string::npos) << list;
    EXPECT_EQ(accrualPostings(), (std::vector<std::string>{
                                     std::string(kAccrual) + " " + kDisposals + " 200,00 Abgrenzung für Anlagenzu- und -abgänge",
                                     std::string(kAcquisitions) + " " + kAccrual + " 50,00 Abgrenzung für Anlagenzu- und -abgänge"}));
    EXPECT_EQ(yearMark(), 1);

    qvx::ScriptDialog("Abgrenzung", [&](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.enabled(d2::itAbgrDrucken));
        EXPECT_TRUE(d.enabled(d2::itAbgrReset));
        ASSERT_TRUE(d.click(d2::itAbgrReset)) << d.error();
        EXPECT_TRUE(d.enabled(d2::itAbgrDrucken));
        EXPECT_FALSE(d.enabled(d2::itAbgrReset));
        d.cancel();
    });
    ktfibu2::AnlagenAbgrenzung(window());
    EXPECT_TRUE(accrualPostings().empty());
    EXPECT_EQ(yearMark(), 0);
}

// Nothing to accrue: the message and no posting offered. Only customer
// items: only the disposals posting, which needs only its own accounts.
// A missing account refuses the posting, leaves the ledger as it was and
// the year unmarked.
TEST_F(AssetAccrualTest, PostsOnlyWhatTheListHoldsAndNeedsItsAccounts)
{
    qvx::ScriptDialog("Abgrenzung", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.click(d2::itAbgrDrucken)) << d.error();
        EXPECT_FALSE(d.enabled(d2::itAbgrBuchen));
        d.cancel();
    });
    ktfibu2::AnlagenAbgrenzung(window());
    EXPECT_EQ(Messages(), std::vector<std::string>{kNoItems});

    ASSERT_NO_FATAL_FAILURE(assetInvoice(true, "A1", Day(1, 12, kYear)));
    ASSERT_NO_FATAL_FAILURE(setAccounts("", ""));
    qvx::HeadlessMessages().reset();
    ASSERT_NO_FATAL_FAILURE(expectPostingRefused());

    ASSERT_NO_FATAL_FAILURE(setAccounts("", kDisposals));
    qvx::ScriptDialog("Abgrenzung", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.click(d2::itAbgrDrucken)) << d.error();
        ASSERT_TRUE(d.click(d2::itAbgrBuchen)) << d.error();
        EXPECT_TRUE(d.ended());
    });
    ktfibu2::AnlagenAbgrenzung(window());
    EXPECT_EQ(accrualPostings().size(), 1u);
    EXPECT_EQ(yearMark(), 1);
}

// The acquisitions posting refused after the disposals posting was made:
// neither is saved and the year stays unmarked.
TEST_F(AssetAccrualTest, ARefusedSecondPostingTakesBackTheFirst)
{
    ASSERT_NO_FATAL_FAILURE(assetInvoice(true, "A1", Day(1, 12, kYear)));
    ASSERT_NO_FATAL_FAILURE(assetInvoice(false, "B1", Day(7, 12, kYear)));
    ASSERT_NO_FATAL_FAILURE(setAccounts("", kDisposals));
    ASSERT_NO_FATAL_FAILURE(expectPostingRefused());
}

// Cancelling the progress of the print prints nothing and offers no
// posting.
TEST_F(AssetAccrualTest, CancelledPrintOffersNoPosting)
{
    ASSERT_NO_FATAL_FAILURE(assetInvoice(false, "B1", Day(7, 12, kYear)));
    qvx::HeadlessProgress().cancelAfter(0);
    qvx::ScriptDialog("Abgrenzung", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.click(d2::itAbgrDrucken)) << d.error();
        EXPECT_FALSE(d.enabled(d2::itAbgrBuchen));
        d.cancel();
    });
    ktfibu2::AnlagenAbgrenzung(window());
    qvx::HeadlessProgress().reset();
    EXPECT_TRUE(accrualPostings().empty());
}

}  // namespace
}  // namespace ledger::test
