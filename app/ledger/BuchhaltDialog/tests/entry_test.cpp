// The module entry of the posting workspace on the fixture company: the
// host opens it with the ledger's workspace and the standard mask becomes
// the main dialog, the mode commands, the Edit commands of the toolbar, the
// menu commands the mask receives, and the ledger's menu by the company's
// bookkeeping.
#include "BuchhaltDialog/module.h"
#include "BuchhaltDialog/tests/standard_mask_support.h"
#include "KtUtils/periods.h"
#include "br/br_driver.h"
#include "controls/treeview.h"
#include "host/host_dialogs.h"
#include "host/window_services.h"
#include "ids/Zavi.h"
#include "utils/registry.h"
#include "win/window.h"

namespace buchhalt::test {
namespace {

namespace z = ids::Zavi;
using qvx::DlgDriver;

// The tests send commands through the host frame as a menu or toolbar would, then read the effect
// from the menu, the mask, the registry or the stored records. The base fixture has the ledger
// open before a test body starts. The helpers look the workspace up at each call instead of
// keeping a pointer, so they still work after a test has closed all workspaces and opened the
// ledger again.
class PostingWorkspaceEntry : public StandardMaskTest {
protected:
    qvx::Workspace* ledger()
    {
        // Null once the ledger is closed; the two helpers below dereference the result, so they
        // need an open workspace.
        for (qvx::Workspace* ws : company().frame().workspaces())
            if (ws->application().library == "Zavi") return ws;
        return nullptr;
    }
    // A command that was taken out of the menu yields null, which is how the tests below tell a
    // removed item from a disabled one.
    qvx::HostMenu* menuItem(UINT id) { return MenuGetHandle(ledger()->window())->findCommand(id); }
    bool expertModeStored()
    {
        BOOL on = FALSE;
        // Counts as stored only when the read succeeds and the value is non-zero; a missing value
        // therefore reads as standard mode.
        return RegistryGetValue(ledger()->window(), "Profile", "FibuExpertModus", &on, QVT_BOOL, 0) && on;
    }
};

TEST_F(PostingWorkspaceEntry, TheStandardMaskIsTheMainDialogAndStaysSo)
{
    ASSERT_NE(ledger(), nullptr);
    EXPECT_EQ(ledger()->mainDialog(), mask());
    EXPECT_EQ(GevoMode(z::cmdGevoMode), 0) << "the standard mask is active already";
    // Read after the switch that did nothing, so the marks also show that such a call leaves the
    // menu as it was.
    EXPECT_TRUE(menuItem(z::cmdGevoMode)->checked());
    EXPECT_FALSE(menuItem(z::cmdExpertMode)->checked());
}

TEST_F(PostingWorkspaceEntry, AStoredExpertModeWithoutExpertMaskOpensTheStandardMask)
{
    // Income-surplus accounting without revenue keys: the expert mask has
    // nothing to post against and does not open.
    LONG lastYear = 0;
    ASSERT_TRUE(FibuGetFirstLastJahr(window(), nullptr, &lastYear));
    // Both the fixture's year and the last year on file get income-surplus accounting (the final
    // 1), so the setting holds for either one; if they are the same year it is merely stored
    // twice.
    for (LONG year : {LONG{kYear}, lastYear}) storeYear(year, 0, 0, 0, 0, 1);
    const BOOL on = TRUE;
    // Must come before closeAll: the call needs the ledger's window, and the value takes effect at
    // the next opening.
    RegistrySetValue(ledger()->window(), "Profile", "FibuExpertModus", &on, QVT_BOOL, 0);
    company().frame().closeAll();
    ASSERT_NE(openLedger(), nullptr);
    EXPECT_EQ(ledger()->mainDialog(), mask());
    // Falling back to the standard mask also takes the stored mode back, so the next opening does
    // not start from the expert mode again.
    EXPECT_FALSE(expertModeStored());
    EXPECT_EQ(Messages().size(), 1u) << "no revenue keys of income-surplus accounting";
}

TEST_F(PostingWorkspaceEntry, TheEditCommandsOfTheToolbar)
{
    EXPECT_EQ(QVX(1999), 0) << "not an Edit command";
    // Account information needs a checked account.
    EXPECT_FALSE(MenuIsItemEnabled(ledger()->window(), z::cmdQVX_EditShowKtoAuskunft));
    // The host reports the command as handled (1) although its menu item is disabled and no
    // account is there to show.
    EXPECT_EQ(company().frame().command(ledger(), z::cmdQVX_EditShowKtoAuskunft), 1);
    DlgDriver d = driver();
    // Keying the account into the main row is enough to enable both items; no amount is entered
    // and nothing is posted.
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, kCustomer)) << d.error();
    EXPECT_TRUE(MenuIsItemEnabled(ledger()->window(), z::cmdQVX_EditShowKtoAuskunft));
    EXPECT_TRUE(MenuIsItemEnabled(ledger()->window(), z::cmdQVX_EditShowOpAuskunft)) << "a customer has items";
    EXPECT_EQ(TheStandardMask().focusedAccount(), kCustomer);

    bool listed = false;
    // The script has to be in place before the command, because the browser opens and closes
    // inside that call; the flag proves that it really came up.
    qvx::ScriptBrowser("BrBuchung", [&](qvx::BrowseDriver& b) {
        listed = true;
        EXPECT_TRUE(b.close()) << b.error();
    });
    EXPECT_EQ(company().frame().command(ledger(), z::cmdQVX_EditBuchBrowser), 1);
    EXPECT_TRUE(listed);
}

TEST_F(PostingWorkspaceEntry, TheMemoOfTheToolbarGoesWithTheNextPosting)
{
    // Queued first, since the memo's edit dialog is answered while the command runs.
    qvx::HeadlessHostDialogs().answerEdit("Lieferung laut Vertrag");
    EXPECT_EQ(company().frame().command(ledger(), z::cmdQVX_EditBuchMemo), 1);
    EXPECT_EQ(TheStandardMask().memo(), "Lieferung laut Vertrag");

    // With this switch on, the posting is not confirmed by a message first; the test queues no
    // answer for one.
    setLedgerSwitch(ids::KtFibu::ShowBuchDlg, TRUE);
    DlgDriver d = driver();
    keyHeader(d, "RE-30");
    keyMain(d, "119,00", 'I');
    keyContra(d, 0, kRevenue, nullptr, "1");
    // Prepares the answer to the open-item dialog, which the customer's invoice brings up during
    // the click below.
    confirmOpenItems();
    ASSERT_TRUE(d.click(bf::itBuchenOk)) << d.error();
    // Asserted before the index below is used: the list's entry is the posting number by which the
    // header is read back.
    ASSERT_EQ(PostingList().postings().size(), 1u);
    EXPECT_EQ(ReadHeader(window(), PostingList().postings()[0]).memo, "Lieferung laut Vertrag");
    EXPECT_EQ(TheStandardMask().memo(), "") << "the next posting starts without memo";
}

TEST_F(PostingWorkspaceEntry, MenuCommandsReachTheMask)
{
    EXPECT_FALSE(PostingList().isVisible());
    // One command both shows and hides the list, and the check mark has to follow the visibility
    // in each direction.
    EXPECT_EQ(company().frame().command(ledger(), z::mnuLetzteBuchung), 1);
    EXPECT_TRUE(PostingList().isVisible());
    EXPECT_TRUE(menuItem(z::mnuLetzteBuchung)->checked());
    EXPECT_EQ(company().frame().command(ledger(), z::mnuLetzteBuchung), 1);
    EXPECT_FALSE(PostingList().isVisible());
    EXPECT_FALSE(menuItem(z::mnuLetzteBuchung)->checked());

    EXPECT_TRUE(menuItem(z::mnuBelegNrAutomatik)->checked());
    EXPECT_EQ(company().frame().command(ledger(), z::mnuBelegNrAutomatik), 1);
    EXPECT_FALSE(menuItem(z::mnuBelegNrAutomatik)->checked());
    // Starts as TRUE so that a read which left the variable untouched would fail the check below.
    BOOL automatic = TRUE;
    ASSERT_TRUE(GlobGetValue(ledger()->window(), kGlobBelegNrAuto, QVT_BOOL, nullptr, &automatic));
    EXPECT_FALSE(automatic);

    // The open-item rebooking opens its wizard.
    bool rebooking = false;
    qvx::ScriptDialog("OP-Umbuchungsassistent", [&rebooking](qvx::DlgDriver& d) {
        rebooking = true;
        d.cancel();
    });
    // Drops messages of the commands above, so the empty list at the end speaks for the wizard
    // alone.
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(company().frame().command(ledger(), z::mnuOpUmbuchung), 1);
    EXPECT_TRUE(rebooking);
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
}

TEST_F(PostingWorkspaceEntry, TheTreeOfBusinessTransactionsChoosesByKey)
{
    // The same code is stored as the key of the tree node and as the tree code of the booking
    // type; this match is what hangs "Gutschrift" below "Verkauf".
    tagTREEVAL sales{};
    sales.level[9] = 1;  // a node of the top level
    qvx::RecordPtr node(dbCreateOpenRecord(window(), ktfibu::Instance(), "$GEVOBaum", 1));
    SetFieldValue(node.get(), ids::KtFibu::GEVOBaumCode, &sales);
    SetFieldValue(node.get(), ids::KtFibu::GEVOBaumName, "Verkauf");
    ASSERT_TRUE(dbStore(node.get(), ids::KtFibu::GEVOBaumCode));
    ktfibu::BookingType credit = Gevo(3, "Gutschrift", "E", "D", 'U', 'H');
    credit.treeCode = sales;
    StoreBookingType(window(), credit);
    company().frame().closeAll();
    ASSERT_NE(openLedger(), nullptr);  // the mask lists the types when it opens

    qvx::ScriptDialog("GEVOTREE", [&](DlgDriver& tree) {
        EXPECT_TRUE(tree.enabled(1)) << "the first item is chosen";
        HWND view = DlgGetItem(tree.window(), bf::itGevoBaum);
        // The first root is the node "Verkauf" and its first child the booking type; the node
        // itself would not be a booking type to choose.
        HTREEITEM gevo = TreeViewGetChildItem(view, TreeViewGetFirstItem(view));
        ASSERT_NE(gevo, nullptr);
        TreeViewSetCurSel(view, gevo);
        ktutils::test::Picture(tree.window(), "geschaeftsvorfaelle.png", "buchhalt");
        EXPECT_TRUE(tree.ok()) << tree.error();
    });
    // Alt+G: the accelerator's command reaches the mask through the host.
    EXPECT_EQ(company().frame().command(ledger(), bf::cmdGevoBaum), 1);
    EXPECT_EQ(driver().text(bf::itBuchungsArt), "Gutschrift");
}

TEST_F(PostingWorkspaceEntry, OrdinaryBookkeepingLosesTheIncomeSurplusCommands)
{
    // Ordinary bookkeeping removes these commands from the menu altogether, while the year-end
    // closing stays; the next test shows the reverse.
    for (UINT id : {z::mnuUmsatzkonten, z::mnuAbschlussAssistent, z::mnuAbgrenzungen, z::mnuPrivatanteileBuchen,
                    z::mnuPrivatanteileZurueck})
        EXPECT_EQ(menuItem(id), nullptr) << id;
    ASSERT_NE(menuItem(z::mnuJahresabschluss), nullptr);
}

TEST_F(PostingWorkspaceEntry, IncomeSurplusCompaniesGetTheirTitleAndModeText)
{
    company().frame().closeAll();
    // Stored between closing and opening, because the menu and its texts are settled when the
    // workspace opens.
    storeYear(company().company().fiscalYear, 0, 0, 0, 0, 1);
    ASSERT_NE(openLedger(), nullptr);
    EXPECT_EQ(menuItem(z::cmdExpertMode)->text, "Einnahme/Ausgabe-Modus");
    EXPECT_EQ(GetWindowText(ledger()->window()), "Finanzbuchhaltung");
    EXPECT_EQ(menuItem(z::mnuJahresabschluss), nullptr);
    EXPECT_NE(menuItem(z::mnuUmsatzkonten), nullptr);
}

// Puts a payment type and one unpaid invoice of 119,00 on file, then opens the ledger again so
// that the mask lists the new type. The invoice goes straight through the posting engine, not
// through the mask, which leaves the mask untouched for the test.
class OpenItemOverview : public PostingWorkspaceEntry {
protected:
    void SetUp() override
    {
        PostingWorkspaceEntry::SetUp();
        ktfibu::BookingType payment = Gevo(4, "Zahlungseingang", "F", "D", '-', 'H');
        payment.opArt = ktfibu::kOpArtZE;
        // The contra row that the test finds later takes its account from here.
        payment.contraAccount = kBank;
        StoreBookingType(window(), payment);
        BUCHHANDLE h = nullptr;
        ASSERT_TRUE(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h));
        ASSERT_TRUE(PostSampleInvoice(h, "RE-7", 3));
        ASSERT_TRUE(BuchungClose(h, 1));
        company().frame().closeAll();
        ASSERT_NE(openLedger(), nullptr);
    }
};

TEST_F(OpenItemOverview, ATakenItemBecomesThePaymentWithItsContraRow)
{
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.selectText(bf::itBuchungsArt, "Zahlungseingang")) << d.error();
    // The field is left before the type is asked for; 4 is the number SetUp gave the payment.
    ASSERT_TRUE(d.leave()) << d.error();
    ASSERT_EQ(TheStandardMask().bookingType(), 4);
    bool listed = false;
    qvx::ScriptBrowser("BrOpoKonto", [&](qvx::BrowseDriver& list) {
        listed = true;
        EXPECT_EQ(list.rowCount(), 1);
        EXPECT_TRUE(list.select(0)) << list.error();
        EXPECT_TRUE(list.choose()) << list.error();
    });
    EXPECT_EQ(company().frame().command(ledger(), z::mnuOpUebersicht), 1);  // F6
    EXPECT_TRUE(listed);
    // The chosen item fills both sides: 119,00 in credit for the customer, the side 'H' of the
    // payment type, and 119,00 in debit for the bank, so the rows balance without anything being
    // keyed.
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKonto), kCustomer);
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgHabenBetrag), "119,00");
    ASSERT_EQ(d.rows(bf::itGegenZeilen), 1);
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgGegenKonto), kBank);
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgSollBetrag), "119,00");
}

}  // namespace
}  // namespace buchhalt::test
