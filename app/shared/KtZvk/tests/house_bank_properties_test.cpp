// The payment types' properties as the house-bank dialog edits them: the
// button serves an agreed type that keeps properties, what is confirmed is
// stored with the house bank, and deleting the bank removes it.
#include "KtZvk/house_bank_properties.h"

#include "KtMain2/house_banks.h"
#include "KtZvk/homebanking_types.h"
#include "KtZvk/online_banking.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "br/br_driver.h"
#include "KtUtils/module_instance.h"
#include "ids/KtMain2.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "utils/registry.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;
namespace m = ids::KtMain2;
namespace k = ids::KtrWin;

// House bank 1 starts with the online type agreed and no ZOnline row, so every row counted later
// comes from the dialog.
class HouseBankProperties : public ZvkTest {
protected:
    // The base class goes first, as it sets up the company the rows are stored in. The accounts
    // and the person follow, because the house bank then refers to them by number.
    void SetUp() override
    {
        ZvkTest::SetUp();
        storeAccount("S001200", "Bank", 'F');
        storeAccount("S001360", "Geldtransit", 'F');
        storePerson("K000001", "Scheckkreditor");
        storeHouseBank(1, 1u << (kZArtOnline - 1));
        setHouseBankAccounts(1, "S001200", "S001360", "K000001");
    }
    // Counts what is in the database, which lets a script look at the stored state while the
    // dialog is still open.
    long onlineRows() { return dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM ZOnline WHERE ZOhbNummer = 1"); }
};

TEST_F(HouseBankProperties, TheHouseBankDialogEditsStoresAndRemovesThem)
{
    // Tells which types keep properties: online does, DTA does not.
    EXPECT_EQ(ZvkHatHBInfo(kZArtOnline), 1);
    EXPECT_EQ(ZvkHatHBInfo(kZArtDTA), 0);
    // German list: Überweisung, DTA, Online, Lastschrift, Scheck, ASCII.
    constexpr int kUeberweisung = 0, kOnline = 2;
    // The scripts are nested like the windows: the list's script runs inside BrowseHausbank, the
    // dialog's inside editRow, the wizard's inside the click on the properties button. Each one
    // has to be laid ready before the action that opens its window.
    qvx::ScriptBrowser("BrHausBank", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("HausBank", [&](qvx::DlgDriver& d) {
            // A failed ASSERT leaves this lambda and not the whole test, so the steps after
            // BrowseHausbank still run.
            ASSERT_TRUE(d.selectPage(1));
            EXPECT_TRUE(d.select(m::itHBZArten, kUeberweisung)) << d.error();
            // The button follows the selected line: the bank's mask holds the online type alone,
            // so the transfer line leaves it disabled.
            EXPECT_FALSE(d.enabled(m::itHBEigenschaften)) << "not agreed";
            EXPECT_TRUE(d.select(m::itHBZArten, kOnline)) << d.error();
            EXPECT_TRUE(d.enabled(m::itHBEigenschaften));
            qvx::ScriptDialog("Online", [](qvx::DlgDriver& w) {
                EXPECT_TRUE(w.next()) << w.error();
                EXPECT_TRUE(w.click(z::itOnlAbgl5)) << w.error();
                EXPECT_TRUE(w.ok()) << w.error();
            });
            EXPECT_TRUE(d.click(m::itHBEigenschaften)) << d.error();
            // The wizard has already been confirmed here, yet the row is missing: the dialog holds
            // the properties back until its own OK.
            EXPECT_EQ(onlineRows(), 0) << "stored with the house bank, not before";
            EXPECT_TRUE(d.ok()) << d.error();
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.search("1"));
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    BrowseHausbank(window(), nullptr, nullptr);
    // No message means that the house bank was accepted as set up, without a complaint about its
    // accounts.
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
    ASSERT_EQ(onlineRows(), 1);
    auto type = GetOnlineZahlungsart(window(), 1);
    auto* sfirm = dynamic_cast<CHomebankingArt*>(type.get());
    ASSERT_NE(sfirm, nullptr);
    EXPECT_EQ(sfirm->Programm(), HbProgramm::SFirm);

    // Properties confirmed in a cancelled dialog are not stored.
    qvx::ScriptBrowser("BrHausBank", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("HausBank", [&](qvx::DlgDriver& d) {
            ASSERT_TRUE(d.selectPage(1));
            EXPECT_TRUE(d.select(m::itHBZArten, kOnline)) << d.error();
            qvx::ScriptDialog("Online", [](qvx::DlgDriver& w) {
                EXPECT_TRUE(w.next()) << w.error();
                // Program 1 differs from the stored 5, so a row written by mistake would show in
                // the query below.
                EXPECT_TRUE(w.click(z::itOnlAbgl1)) << w.error();
                EXPECT_TRUE(w.ok()) << w.error();
            });
            EXPECT_TRUE(d.click(m::itHBEigenschaften)) << d.error();
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_TRUE(list.search("1"));
        EXPECT_FALSE(list.editRow()) << "cancelled";
        EXPECT_TRUE(list.close());
    });
    BrowseHausbank(window(), nullptr, nullptr);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT ZOAbglZart FROM ZOnline WHERE ZOhbNummer = 1"), 5);

    // Deleting the house bank removes its properties.
    qvx::ScriptBrowser("BrHausBank", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("1"));
        // The answer has to be given beforehand, since deleteRow asks its question while it runs.
        qvx::BrowseDriver::answer(IDYES);
        EXPECT_TRUE(list.deleteRow());
        EXPECT_TRUE(list.close());
    });
    BrowseHausbank(window(), nullptr, nullptr);
    EXPECT_EQ(onlineRows(), 0);
}

// Online banking is agreed only by a house bank that has its bank code.
TEST_F(HouseBankProperties, OnlineBankingNeedsTheBankCodeFirst)
{
    LONG on = 1;
    // The switch must be on before the dialog opens: it puts BTX into the list at index 3, where
    // the list without it has Lastschrift.
    ASSERT_TRUE(RegistrySetValue(window(), "Profile", "ZvkMitBtx", &on, QVT_BOOL, ktutils::kProfileScope));
    // German list with online banking: Überweisung, DTA, Online, BTX, ...
    constexpr int kOnline = 2, kBtx = 3;
    qvx::ScriptBrowser("BrHausBank", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("HausBank", [&](qvx::DlgDriver& d) {
            // Bank code and account are emptied first, to bring about the refusal that is expected
            // on the types page.
            EXPECT_TRUE(d.enter(k::hbBankleitzahl, "")) << d.error();
            EXPECT_TRUE(d.enter(k::hbBankKonto, "")) << d.error();
            ASSERT_TRUE(d.selectPage(1));
            // SetUp agreed the online type, so this double click revokes it. Otherwise BTX would
            // be refused because of that type and not because of the missing bank code.
            EXPECT_TRUE(d.dblClick(m::itHBZArten, kOnline)) << d.error();  // BTX and Online exclude each other
            EXPECT_TRUE(d.dblClick(m::itHBZArten, kBtx)) << d.error();
            EXPECT_TRUE(d.select(m::itHBZArten, kBtx)) << d.error();
            EXPECT_FALSE(d.enabled(m::itHBEigenschaften)) << "refused: not agreed";
            ASSERT_TRUE(d.selectPage(0));
            EXPECT_TRUE(d.enter(k::hbBankleitzahl, "70050000")) << d.error();
            EXPECT_TRUE(d.enter(k::hbBankKonto, "1234567890")) << d.error();
            ASSERT_TRUE(d.selectPage(1));
            // The same double click as before now succeeds, because the bank code was entered on
            // the first page of the same open dialog; nothing had to be saved in between.
            EXPECT_TRUE(d.dblClick(m::itHBZArten, kBtx)) << d.error();
            EXPECT_TRUE(d.select(m::itHBZArten, kBtx)) << d.error();
            EXPECT_TRUE(d.enabled(m::itHBEigenschaften));
            EXPECT_TRUE(d.ok()) << d.error();
        });
        EXPECT_TRUE(list.search("1"));
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    BrowseHausbank(window(), nullptr, nullptr);
    const auto shown = qvx::HeadlessMessages().shown();
    // Exactly one message: the first attempt was refused, the second and the OK passed silently.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].plain, "Bitte geben Sie zunächst die Bankleitzahl ein.");
    // BTX is type 5, so the mask is 1 << 4 = 16. The equality also proves that the bit of the
    // revoked online type, 32, is gone.
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT HBZArten FROM sHBank WHERE hbNummer = 1"), 1 << (kZArtBTX - 1));
}

}  // namespace
}  // namespace ktzvk::test
