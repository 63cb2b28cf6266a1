// The purchasing window as the rights leave it: it opens only for a user
// with one of the rights of entering documents, the menus lose what the
// user may not do, and every command checks its right itself when it is
// given all the same; the inventory entries never stay in the menu.
#include <gtest/gtest.h>

#include "BestellDialog/tests/window_support.h"

namespace bestelldlg::test {
namespace {

constexpr DWORD kAll = 0xFF;

TEST_F(WindowTest, OpensOnlyWithARightOfEnteringDocuments)
{
    grant(kRightReports | kRightJournal);
    EXPECT_FALSE(openApplication()) << "without a right of entering documents the window stays shut";
    company().frame().closeAll();

    grant(kRightReceipt);
    ASSERT_TRUE(openApplication());
    EXPECT_EQ(RowCount() <= 1, true);
    EXPECT_EQ(Win().isSaved, false);
}

TEST_F(WindowTest, MenusFollowTheRightsAndLoseTheInventoryEntries)
{
    grant(kRightOrder);
    ASSERT_TRUE(openApplication());
    EXPECT_FALSE(present(z::cmdDateiNeu_Inventur));
    EXPECT_FALSE(present(z::cmdDateiLaden_InvSeite));
    EXPECT_FALSE(present(z::cmdBestellungen)) << "the reports need right 32";
    EXPECT_FALSE(present(z::cmdDeleteBew)) << "deleting movement data needs right 128";
    EXPECT_FALSE(enabled(z::cmdDateiNeu_Preisanfrage));
    EXPECT_FALSE(enabled(z::cmdDateiNeu_Lagerzugang));
    EXPECT_TRUE(enabled(z::cmdDateiNeu_Bestellung));
    EXPECT_FALSE(enabled(z::cmdWEBuch));
    EXPECT_FALSE(enabled(z::cmdDateiLoeschen)) << "nothing stored yet";
    company().frame().closeAll();

    grant(kAll);
    ASSERT_TRUE(openApplication());
    EXPECT_FALSE(present(z::cmdDateiNeu_Inventur));
    EXPECT_TRUE(present(z::cmdBestellungen));
    EXPECT_TRUE(present(z::cmdDeleteBew));
}

// Commands reached by their id (a link, the toolbar) refuse without the
// right and change nothing.
TEST_F(WindowTest, CommandsRefuseWithoutTheirRight)
{
    grant(kAll);
    ASSERT_TRUE(openApplication());
    ASSERT_NO_FATAL_FAILURE(newOrder());
    putArticleRow(0, kArticle, 3, Currency(1, 5000));
    const DWORD withoutOrders = kAll & ~kRightOrder & ~kRightPurge;
    SetModuleRights(window(), kPurchaseRights, &withoutOrders);
    qvx::HeadlessMessages().reset();

    EXPECT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 0);
    EXPECT_EQ(DeleteBew(z::cmdDeleteBew), 1);
    chooseSupplier(kSupplier);
    EXPECT_EQ(DateiNeu(z::cmdDateiNeu_Bestellung), 1);
    qvx::ClearBrowseScripts();
    const auto shown = shownTexts();
    ASSERT_EQ(shown.size(), 3u) << ::testing::PrintToString(shown);
    for (const std::string& message : shown) EXPECT_EQ(message, text(ids::BestellDialog::sKeinRecht));
    EXPECT_EQ(ordered(), Currency()) << "nothing was stored";
    EXPECT_EQ(rowText(0, k::BestPosArtNr), kArticle) << "the order in the window stays";
}

TEST_F(WindowTest, EndingWithUnsavedChangesAsksOnceWithYesAndNoAndCloses)
{
    grant(kAll);
    ASSERT_TRUE(openApplication());
    ASSERT_NO_FATAL_FAILURE(newOrder());
    putArticleRow(0, kArticle, 3, Currency(1, 5000));
    MarkChanged();
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(QueryEndModule(Win().mainWnd), 1);
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].plain, text(ids::BestellDialog::sJetztSpeichern));
    EXPECT_EQ(Win().mainDlg, nullptr) << "closed whatever the answer";
    EXPECT_EQ(QueryEndModule(Win().mainWnd), 1) << "a closed window asks nothing";
    EXPECT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
}

// Choosing a supplier copies its address and terms; "I" as its tax mode
// makes the prices include tax. With the constants' note option off its
// note is not shown.
TEST_F(WindowTest, ASupplierCopiesItsTermsAndItsTaxMode)
{
    grant(kAll);
    ASSERT_TRUE(openApplication());
    for (const char* mode : {"I", "", "N"}) {
        qvx::RecordPtr supplier(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        SetFieldValue(supplier.get(), k::PersKtoNummer, kSupplier);
        ASSERT_TRUE(dbFind(supplier.get(), k::PersKtoNummer));
        const char taxMode = mode[0];
        SetFieldValue(supplier.get(), k::PersKtoStBerechnung, &taxMode);
        const char* note = "Nur vormittags liefern";
        SetFieldValue(supplier.get(), k::PersKtoNotiz, &note);
        qvx::SetMoneyField(supplier.get(), k::PersKtoRabatt, Currency(3));
        qvx::HeadlessMessages().reset();
        qvx::RecordPtr d(CreateRecord(window(), nullptr, "*BestDok"));
        qvx::SetLongField(d.get(), k::BestDocOptInclusive, 1);
        EXPECT_EQ(SetDocLieferant(d.get(), supplier.get()), 1);
        EXPECT_EQ(qvx::LongField(d.get(), k::BestDocOptInclusive), mode[0] == 'I' ? 1 : 0) << mode;
        EXPECT_EQ(qvx::TextField(d.get(), k::BestDocLiefNr), kSupplier);
        EXPECT_EQ(qvx::TextField(d.get(), k::BestDocName1), "Schrauben Maier");
        EXPECT_EQ(qvx::MoneyField(d.get(), k::BestDocRabattSatz), Currency(3));
        EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
    }
}

// Every entry of the module's command map reaches an export of its own
// (the entry's name up to "_").
TEST_F(WindowTest, EveryCommandOfTheWindowReachesAnExport)
{
    grant(kAll);
    ASSERT_TRUE(openApplication());
    for (const char* name :
         {"DateiNeu", "DateiLaden", "DateiSpeichern", "DateiDrucken", "DateiLoeschen", "Clipboard",
          "BearbeitenLoeschen", "BearbeitenAllesMarkieren", "BearbeitenEinfuegen", "BearbeitenKopfdaten",
          "BearbeitenNotiz", "BearbeitenText", "BearbeitenDetails", "BearbeitenDurchrechnen", "BearbeitenNumerieren",
          "InventurMainDlg", "DeleteBew", "CheckBest"})
        EXPECT_NE(qvx::fixture::Handler("BestellDialog", name), nullptr) << name;
}

}  // namespace
}  // namespace bestelldlg::test
