// The expert posting mask driven headless from the keyboard: a debit split
// over two expense accounts posted against the bank, a customer invoice with
// its open item, the refusals while keying, and the mask's picture.
#include <gtest/gtest.h>

#include "BuchhaltDialog/expert_mask.h"
#include "BuchhaltDialog/standard_mask.h"
#include "BuchhaltDialog/tests/expert_support.h"
#include "KtUtils/module_instance.h"
#include "br/br_driver.h"
#include "host/host_dialogs.h"
#include "ids/Zavi.h"
#include "testing/qt_app.h"
#include "utils/msgbox.h"
#include "utils/registry.h"

namespace buchhalt::test {
namespace {

namespace b = ids::BuchhaltDialog;

class ExpertMaskTest : public ExpertTest {
protected:
    void TearDown() override
    {
        if (ledger_) CloseExpertMask(ledger_->window());
        ExpertTest::TearDown();
    }

    // A key of the mask's accelerators, as the host hands it on: through
    // the workspace to its main dialog.
    void key(UINT command)
    {
        ASSERT_TRUE(ledger_);
        company().frame().command(ledger_, command, true);
    }

    qvx::DlgDriver open()
    {
        // The stored expert mode: the workspace opens with the expert mask.
        const BOOL on = TRUE;
        RegistrySetValue(window(), "Profile", "FibuExpertModus", &on, QVT_BOOL, 0);
        ledger_ = openLedger();
        EXPECT_TRUE(ledger_);
        EXPECT_NE(ExpertMaskDialog(), nullptr);
        return qvx::DlgDriver(ExpertMaskDialog());
    }

    qvx::Workspace* ledger_ = nullptr;
};

TEST_F(ExpertMaskTest, PostsADebitSplitOverTwoExpenseAccountsAgainstTheBank)
{
    const LONG manualNumbers = 0;
    RegistrySetValue(window(), "Globals\\Zavi", "FibuBelegNrAuto", &manualNumbers, QVT_LONG, 1);
    qvx::DlgDriver d = open();
    ASSERT_TRUE(d.valid());
    EXPECT_FALSE(d.enabled(b::itExpOk));
    ASSERT_TRUE(d.enter(b::tDlgBelegNr, "ER-1")) << d.error();
    // The split word in lower case opens the split mask.
    qvx::ScriptDialog("SplittMask", [&](qvx::DlgDriver& s) {
        KeySplitRows(s, {{kExpense, "119,00"}, {kExpense2, "59,50"}}, -1, true);
    });
    ASSERT_TRUE(d.enter(b::tExpSKto, "sdiv")) << d.error();
    EXPECT_EQ(d.text(b::tExpSKto), "SDIV");
    EXPECT_FALSE(d.enabled(b::tExpSKto)) << "a confirmed split locks its field";
    EXPECT_FALSE(d.enabled(b::itHabenSplitt));
    EXPECT_EQ(d.text(b::itSollName), "Splittbuchung");
    ASSERT_TRUE(d.enter(b::tExpHKto, kBank)) << d.error();
    EXPECT_EQ(d.text(b::itHabenName), "Bank");
    EXPECT_EQ(d.text(b::itExpSteuerArt), "Vorsteuer");
    EXPECT_EQ(d.text(b::tExpBetrag), "178,50");
    EXPECT_EQ(d.text(b::tExpSteuerBetrag), "28,50");
    EXPECT_TRUE(d.enabled(b::itExpOk));
    EXPECT_EQ(d.text(b::tDlgBuchungstext), "Buchungstext bitte hier eingeben");
    ASSERT_TRUE(d.enter(b::tDlgBuchungstext, "Wareneinkauf %B")) << d.error();
    Picture(d.window(), "expert_mask.png");
    // ShowBuchDlg is not set: the posting is confirmed first.
    qvx::HeadlessMessages().answer(IDOK);
    key(6800);
    EXPECT_EQ(Messages().size(), 1u);

    const HeaderRow h = ReadHeader(window(), 1);
    ASSERT_EQ(h.number, 1u);
    EXPECT_EQ(h.konto, kBank);
    EXPECT_EQ(h.belegNr, "ER-1");
    EXPECT_EQ(h.text, "Wareneinkauf ER-1");
    EXPECT_EQ(h.period, Period(3));
    EXPECT_EQ(h.stArt, 'V');
    EXPECT_EQ(h.flag, 1u);
    EXPECT_EQ(Text(h.brutto), "178,50");
    const std::vector<LineRow> lines = ReadLines(window(), 1);
    struct Expected {
        const char* konto;
        const char* soll;
        const char* haben;
    };
    const Expected expected[] = {{kBank, "0,00", "178,50"},
                                 {kExpense, "100,00", "0,00"},
                                 {kExpense2, "50,00", "0,00"},
                                 {kInputTaxAccount, "28,50", "0,00"}};
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].konto, expected[i].konto) << i;
        EXPECT_EQ(Text(lines[i].soll), expected[i].soll) << i;
        EXPECT_EQ(Text(lines[i].haben), expected[i].haben) << i;
    }
    EXPECT_EQ(Text(ReadBalance(window(), kBank, Period(3)).haben), "178,50");
    EXPECT_EQ(Text(ReadBalance(window(), kExpense, Period(3)).soll), "100,00");
    EXPECT_EQ(Text(ReadBalance(window(), kExpense2, Period(3)).soll), "50,00");
    EXPECT_EQ(Text(ReadBalance(window(), kInputTaxAccount, Period(3)).soll), "28,50");

    // The mask is empty again for the next posting, the split undone; the
    // voucher number stays without automatic numbers.
    EXPECT_EQ(d.text(b::tDlgBelegNr), "ER-1");
    EXPECT_EQ(d.text(b::tExpSKto), "");
    EXPECT_TRUE(d.enabled(b::tExpSKto));
    EXPECT_TRUE(d.enabled(b::itHabenSplitt));
    EXPECT_FALSE(d.enabled(b::itExpOk));
    // The bank's balance through March beside its name.
    ASSERT_TRUE(d.enter(b::tExpSKto, kBank)) << d.error();
    EXPECT_EQ(d.text(b::itSollSaldo), "-178,50");
}

TEST_F(ExpertMaskTest, ACustomerInvoiceSplitOverTwoRevenueAccountsWithAltH)
{
    setTaxKey(kRevenue7, kKeyOutput7);
    qvx::DlgDriver d = open();
    ASSERT_TRUE(d.enter(b::tDlgBelegNr, "AR-5")) << d.error();
    ASSERT_TRUE(d.enter(b::tExpSKto, kCustomer)) << d.error();
    EXPECT_EQ(d.text(b::itSollName), "KUNDE");
    qvx::ScriptDialog("SplittMask", [&](qvx::DlgDriver& s) {
        KeySplitRows(s, {{kRevenue, "119,00"}, {kRevenue7, "107,00"}}, -1, true);
    });
    key(b::cmdHabenSplitt);
    EXPECT_EQ(d.text(b::tExpHKto), "SDIV");
    EXPECT_FALSE(d.enabled(b::itSollSplitt));
    EXPECT_EQ(d.text(b::itExpSteuerArt), "Umsatzsteuer");
    EXPECT_EQ(d.text(b::tExpBetrag), "226,00");
    EXPECT_EQ(d.text(b::tExpSteuerBetrag), "26,00");
    ASSERT_TRUE(d.enter(b::tDlgBuchungstext, "Rechnung %O")) << d.error();
    qvx::ScriptDialog("OpRechnung", [](qvx::DlgDriver& op) { EXPECT_TRUE(op.click(3005)) << op.error(); });
    qvx::HeadlessMessages().answer(IDOK);
    key(b::cmdExpBuchen);

    const HeaderRow h = ReadHeader(window(), 1);
    ASSERT_EQ(h.number, 1u) << ::testing::PrintToString(Messages());
    EXPECT_EQ(h.konto, kCustomer);
    EXPECT_EQ(h.gegenKonto, "S DIV") << "the engine names several contra accounts so";
    EXPECT_EQ(h.text, "Rechnung AR-5");
    EXPECT_EQ(Text(h.stSumme), "26,00");
    EXPECT_EQ(Text(ReadBalance(window(), kRevenue, Period(3)).haben), "100,00");
    EXPECT_EQ(Text(ReadBalance(window(), kRevenue7, Period(3)).haben), "100,00");
    EXPECT_EQ(Text(ReadBalance(window(), kOutputTaxAccount, Period(3)).haben), "19,00");
    EXPECT_EQ(Text(ReadBalance(window(), kOutputTax7, Period(3)).haben), "7,00");
    const ItemState item = ReadItem(window(), kCustomer, "AR-5");
    ASSERT_TRUE(item.exists);
    EXPECT_EQ(Text(item.brutto), "226,00");
}

TEST_F(ExpertMaskTest, RefusalsWhileKeyingTheAccounts)
{
    qvx::DlgDriver d = open();
    // The mask starts in the voucher number, which must not stay empty.
    EXPECT_EQ(d.focused(), b::tDlgBelegNr);
    ASSERT_TRUE(d.enter(b::tExpSKto, kExpense)) << d.error();
    EXPECT_EQ(d.text(b::itSollName), "Wareneingang 19 %");
    // The same account on both sides is refused.
    ASSERT_TRUE(d.enter(b::tExpHKto, kExpense)) << d.error();
    EXPECT_EQ(d.text(b::tExpHKto), "");
    // A pair no business transaction fits: the ledger's notice, the credit
    // field emptied and no posting possible.
    ASSERT_TRUE(d.enter(b::tExpHKto, kRevenue)) << d.error();
    EXPECT_EQ(d.text(b::tExpHKto), "");
    EXPECT_FALSE(d.enabled(b::itExpOk));
    // A carry-forward account is refused by the display.
    ASSERT_TRUE(d.enter(b::tExpSKto, kCarryForward)) << d.error();
    EXPECT_EQ(d.text(b::itSollName), "--------");
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 4u) << ::testing::PrintToString(shown);
    EXPECT_NE(shown[0].find("keine Belegnummer"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("gleiche Konten"), std::string::npos) << shown[1];
    EXPECT_NE(shown[3].find("Saldovortragskonto"), std::string::npos) << shown[3];

    // A new debit account handles the credit field again: the business
    // transaction follows the new pair, with the tax of its key.
    ASSERT_TRUE(d.enter(b::tExpSKto, kExpense)) << d.error();
    ASSERT_TRUE(d.enter(b::tExpHKto, kBank)) << d.error();
    ASSERT_TRUE(d.enter(b::tExpBetrag, "119,00")) << d.error();
    EXPECT_EQ(d.text(b::tExpSteuerBetrag), "19,00");
    ASSERT_TRUE(d.enter(b::tExpSKto, kOtherAssets)) << d.error();
    EXPECT_EQ(d.text(b::itExpSteuerArt), "keine Steuerart");
    EXPECT_EQ(d.text(b::tExpSteuerBetrag), "0,00") << "no tax of the pair before stays";
}

// The account fields take the chart's number and the stored one alike; a
// number no account has is named, and the field keeps the text and the
// focus instead of showing "--------" or blaming the business transaction.
TEST_F(ExpertMaskTest, AccountsAsTheChartWritesThemOrNamedAsMissing)
{
    qvx::DlgDriver d = open();
    ASSERT_TRUE(d.enter(b::tDlgBelegNr, "K-1")) << d.error();
    struct Case {
        const char* typed;
        const char* shown;    // the field's text afterwards
        const char* name;     // the name shown ("" when refused)
        const char* message;  // "" when taken
    };
    const Case cases[] = {
        {"4200", kExpense, "Wareneingang 19 %", ""},
        {"s42", kExpense, "Wareneingang 19 %", ""},
        {"D1", kCustomer, "KUNDE", ""},
        {"d000001", kCustomer, "KUNDE", ""},
        {"4711", "4711", "", "Das Konto 4711 ist nicht vorhanden."},
        {"S4711", "S4711", "", "Das Konto S4711 ist nicht vorhanden."},
        {"D99", "D99", "", "Das Konto D99 ist nicht vorhanden."},
        {"1234567", "1234567", "", "Das Konto 1234567 ist nicht vorhanden."},
    };
    for (const Case& c : cases) {
        const std::size_t before = Messages().size();
        ASSERT_TRUE(d.enter(b::tExpSKto, c.typed)) << d.error();
        EXPECT_EQ(d.text(b::tExpSKto), c.shown) << c.typed;
        const auto shown = Messages();
        if (*c.message) {
            ASSERT_EQ(shown.size(), before + 1) << c.typed;
            EXPECT_EQ(shown.back(), c.message);
            EXPECT_EQ(d.focused(), b::tExpSKto) << c.typed;
        } else {
            EXPECT_EQ(shown.size(), before) << c.typed << ": " << (shown.empty() ? "" : shown.back());
            EXPECT_EQ(d.text(b::itSollName), c.name) << c.typed;
        }
    }
    // A customer against "8400": the business transaction of the pair.
    ASSERT_TRUE(d.enter(b::tExpSKto, "D1")) << d.error();
    ASSERT_TRUE(d.enter(b::tExpHKto, "8400")) << d.error();
    EXPECT_EQ(d.text(b::tExpHKto), kRevenue);
    EXPECT_TRUE(d.enabled(b::itExpOk));
}

TEST_F(ExpertMaskTest, TheLookUpKeyBrowsesFromTheTypedAccount)
{
    qvx::DlgDriver d = open();
    ASSERT_TRUE(d.enter(b::tDlgBelegNr, "L-1")) << d.error();
    ASSERT_TRUE(d.type(b::tExpSKto, "S480000")) << d.error();
    qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.cell(list.current(), ids::KtrWin::SachKtoNummer), kExpense2) << "the list starts at S48";
        EXPECT_TRUE(list.choose()) << list.error();
    });
    ASSERT_TRUE(d.lookup(b::tExpSKto)) << d.error();
    EXPECT_EQ(d.text(b::tExpSKto), kExpense2);
    EXPECT_EQ(d.text(b::itSollName), "Sonstige Aufwendungen");
}

TEST_F(ExpertMaskTest, ACancelledSplitLeavesTheSideEmptyAndDiscardAsks)
{
    qvx::DlgDriver d = open();
    ASSERT_TRUE(d.enter(b::tDlgBelegNr, "S-1")) << d.error();
    // The credit side needs the debit account first.
    ASSERT_TRUE(d.focus(b::tExpHKto)) << d.error();
    EXPECT_EQ(d.focused(), b::tExpSKto);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("zuerst das Sollkonto"), std::string::npos) << Messages()[0];
    qvx::ScriptDialog("SplittMask", [&](qvx::DlgDriver& s) { EXPECT_TRUE(s.cancel()); });
    key(b::cmdSollSplitt);
    EXPECT_EQ(d.text(b::tExpSKto), "");
    EXPECT_TRUE(d.enabled(b::tExpSKto));
    EXPECT_TRUE(d.enabled(b::itHabenSplitt));

    ASSERT_TRUE(d.enter(b::tExpSKto, kExpense)) << d.error();
    qvx::HeadlessMessages().answer(IDNO);
    ASSERT_TRUE(d.click(2)) << d.error();
    EXPECT_EQ(d.text(b::tExpSKto), kExpense);
    qvx::HeadlessMessages().answer(IDYES);
    ASSERT_TRUE(d.click(2)) << d.error();
    EXPECT_EQ(d.text(b::tExpSKto), "");
}

TEST_F(ExpertMaskTest, TheModeCommandsSwitchMasksAndTheModeOutlivesTheWorkspace)
{
    auto expertStored = [&] {
        BOOL on = FALSE;
        RegistryGetValue(window(), "Profile", "FibuExpertModus", &on, QVT_BOOL, 0);
        return on != 0;
    };
    ledger_ = openLedger();
    ASSERT_TRUE(ledger_);
    EXPECT_TRUE(TheStandardMask().isOpen());
    EXPECT_EQ(ExpertMaskDialog(), nullptr);
    key(ids::Zavi::cmdExpertMode);
    ASSERT_NE(ExpertMaskDialog(), nullptr);
    EXPECT_FALSE(TheStandardMask().isOpen());
    EXPECT_EQ(ledger_->mainDialog(), ExpertMaskDialog());
    EXPECT_TRUE(expertStored());

    // Closed and opened again, the workspace starts with the expert mask.
    ASSERT_TRUE(company().frame().close(ledger_));
    EXPECT_EQ(ExpertMaskDialog(), nullptr);
    ledger_ = openLedger();
    ASSERT_TRUE(ledger_);
    ASSERT_NE(ExpertMaskDialog(), nullptr);
    EXPECT_EQ(ledger_->mainDialog(), ExpertMaskDialog());
    EXPECT_FALSE(TheStandardMask().isOpen());

    key(ids::Zavi::cmdGevoMode);
    EXPECT_EQ(ExpertMaskDialog(), nullptr);
    EXPECT_TRUE(TheStandardMask().isOpen());
    EXPECT_FALSE(expertStored());
}

TEST_F(ExpertMaskTest, StartsWithTheNextVoucherNumberAndCountsOnWhenAutomatic)
{
    // A posting by hand before: its voucher number, one up, starts the mask.
    BUCHHANDLE h = nullptr;
    ASSERT_TRUE(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h));
    ASSERT_TRUE(PostSampleInvoice(h, "R-41", 3));
    ASSERT_TRUE(BuchungClose(h, 1));
    // "FibuBelegNrAuto", a global value of the ledger application.
    const LONG automatic = 1;
    RegistrySetValue(window(), "Globals\\Zavi", "FibuBelegNrAuto", &automatic, QVT_LONG, 1);
    qvx::DlgDriver d = open();
    EXPECT_EQ(d.text(b::tDlgBelegNr), "R-42");
    ASSERT_TRUE(d.enter(b::tExpSKto, kExpense)) << d.error();
    ASSERT_TRUE(d.enter(b::tExpHKto, kBank)) << d.error();
    ASSERT_TRUE(d.enter(b::tExpBetrag, "11,90")) << d.error();
    ASSERT_TRUE(d.enter(b::tDlgBuchungstext, "Porto")) << d.error();
    // The toolbar's Edit commands reach the expert mask: the memo goes with
    // the posting, the posting list opens.
    qvx::HeadlessHostDialogs().answerEdit("Briefmarken");
    key(ids::Zavi::cmdQVX_EditBuchMemo);
    bool listed = false;
    qvx::ScriptBrowser("BrBuchung", [&](qvx::BrowseDriver& list) {
        listed = true;
        EXPECT_TRUE(list.close()) << list.error();
    });
    key(ids::Zavi::cmdQVX_EditBuchBrowser);
    EXPECT_TRUE(listed);
    qvx::HeadlessMessages().answer(IDOK);
    ASSERT_TRUE(d.click(b::itExpOk)) << d.error();
    const HeaderRow posted = ReadHeader(window(), 2);
    EXPECT_EQ(posted.belegNr, "R-42");
    EXPECT_EQ(posted.memo, "Briefmarken");
    EXPECT_EQ(Text(posted.brutto), "11,90");
    EXPECT_EQ(d.text(b::tDlgBelegNr), "R-43");
    EXPECT_EQ(ledger_->mainDialog(), ExpertMaskDialog());
    // The last-posting memory holds the posting with its two lines.
    std::string remembered;
    ASSERT_TRUE(LastBuchGetKopf(nullptr, nullptr, &remembered, nullptr, nullptr));
    EXPECT_EQ(remembered, "R-42");
    std::string account;
    Currency debit;
    ASSERT_TRUE(LastBuchGetZeile(nullptr, 1, &account, &debit, nullptr, nullptr, nullptr));
    EXPECT_EQ(account, kExpense);
    EXPECT_EQ(Text(debit), "10,00");
}

TEST_F(ExpertMaskTest, InSwitzerlandTheVoucherCurrencyIsFixed)
{
    setCountry(ktutils::kSchweiz);
    qvx::DlgDriver d = open();
    EXPECT_FALSE(d.enabled(b::tDlgBelegWaehrung));
}

TEST_F(ExpertMaskTest, ADateInAClosedPeriodIsReportedOnce)
{
    storeYear(kYear, 2);  // periods 1 and 2 closed
    const BOOL ask = TRUE;
    RegistrySetValue(window(), "Profile", "FrageNachPeriodenWechsel", &ask, QVT_BOOL, 0);
    qvx::DlgDriver d = open();
    ASSERT_TRUE(d.enter(b::tDlgBelegNr, "K-1")) << d.error();
    ASSERT_TRUE(d.enter(b::tDlgBelegDatum, "20.01.2001")) << d.error();
    ASSERT_TRUE(d.focus(b::tDlgBelegDatum)) << d.error();
    ASSERT_TRUE(d.leave()) << d.error();
    auto shown = Messages();
    ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
    EXPECT_NE(shown[0].find("Periode nicht bebuchbar"), std::string::npos);
    // A date of an open period asks whether the period follows it.
    qvx::HeadlessMessages().answer(IDYES);
    ASSERT_TRUE(d.enter(b::tDlgBelegDatum, "05.04.2001")) << d.error();
    EXPECT_EQ(d.text(b::tDlgBuchPeriode), "04/2001");
}

// Without the question the period follows the date; a closed period typed
// into the period field is refused with words, not moved into the range.
TEST_F(ExpertMaskTest, ThePeriodFollowsTheDateAndAClosedOneIsRefused)
{
    storeYear(kYear, 2);  // periods 1 and 2 closed
    qvx::DlgDriver d = open();
    ASSERT_TRUE(d.enter(b::tDlgBelegNr, "K-2")) << d.error();
    ASSERT_TRUE(d.enter(b::tDlgBuchPeriode, "12/2001")) << d.error();
    ASSERT_TRUE(d.enter(b::tDlgBelegDatum, "05.04.2001")) << d.error();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(d.text(b::tDlgBuchPeriode), "04/2001");
    ASSERT_TRUE(d.enter(b::tDlgBuchPeriode, "01/2001")) << d.error();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("Die Periode Januar 2001 ist abgeschlossen", 0), 0u) << Messages()[0];
    EXPECT_EQ(d.text(b::tDlgBuchPeriode), "04/2001");
}

TEST_F(ExpertMaskTest, IncomeSurplusTakesTheRevenueKeyAndRefusesSplits)
{
    makeIncomeSurplus();
    qvx::DlgDriver d = open();
    EXPECT_FALSE(d.visible(b::tExpSKto));
    EXPECT_FALSE(d.visible(b::itSollSplitt));
    EXPECT_EQ(d.text(b::tExpSKto), kBank) << "the revenue key's collective account";
    EXPECT_EQ(d.text(b::itHabenkontoText), "Konto");
    EXPECT_EQ(d.entries(b::tEUREinAusgabe), (std::vector<std::string>{"Einnahme", "Ausgabe"}));
    ASSERT_TRUE(d.enter(b::tDlgBelegNr, "E-1")) << d.error();
    ASSERT_TRUE(d.enter(b::tExpHKto, "sdiv")) << d.error();
    EXPECT_EQ(d.text(b::tExpHKto), "") << "no split mask in this mode";
    ASSERT_TRUE(d.enter(b::tExpHKto, kRevenue)) << d.error();
    EXPECT_EQ(d.text(b::itExpSteuerArt), "Umsatzsteuer");
    EXPECT_TRUE(d.enabled(b::itExpOk));
    Picture(d.window(), "expert_mask_eur.png");
}

TEST_F(ExpertMaskTest, WithoutRevenueKeysTheIncomeSurplusMaskDoesNotOpen)
{
    makeIncomeSurplus(false);
    ledger_ = openLedger();
    ASSERT_TRUE(ledger_);
    EXPECT_FALSE(OpenExpertMask(ledger_->window()));
    EXPECT_EQ(ExpertMaskDialog(), nullptr);
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("keine EUR-Umsatzkonten"), std::string::npos) << shown[0];
}

}  // namespace
}  // namespace buchhalt::test
