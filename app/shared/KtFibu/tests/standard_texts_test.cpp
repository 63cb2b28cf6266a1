// Standard posting texts and tax proposals: the look-ups, where the text
// list starts, its edit page and print, and the proposals of a group with
// the designations that have none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/tests/booking_types_support.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/tests/accounts_support.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "ids/KtFibu.h"
#include "qtui/browse_view.h"

namespace ledger::test {
namespace {

using namespace ktfibu;
namespace f = ids::KtFibu;
using masterdata::test::StoreKey;

// Stores the texts 5, 12 and 20 before each test, then drives the look-ups, the list, its edit
// page, the print and the tax proposals through one window. Scripts for a list or a dialog are
// registered first and run inside the call that opens it, so their expectations are checked during
// that call. What a script or a call has stored is read back afterwards with a plain look-up. A
// proposal is addressed by its kind, group and designation.
class StandardTexts : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        StoreStandardText(window(), 5, "Büromaterial");
        StoreStandardText(window(), 12, "Miete");
        StoreStandardText(window(), 20, "Zahlung");
    }
};

TEST_F(StandardTexts, ATextIsFoundByItsNumber)
{
    std::string text = "unverändert";
    EXPECT_EQ(GetBuchTxt(window(), 12, &text), 1);
    EXPECT_EQ(text, "Miete");
    // 13 lies between the stored 12 and 20, so a look-up that slid to a neighbour would fail here.
    // A miss returns 0 and leaves the buffer with the text of the call before.
    EXPECT_EQ(GetBuchTxt(window(), 13, &text), 0);
    EXPECT_EQ(text, "Miete");
}

// A typed number starts the list at that number, letters or 0 at the text.
TEST_F(StandardTexts, TheListStartsAtTheTypedNumberOrText)
{
    const struct {
        const char* typed;
        LONG number;
        const char* text;
    } cases[] = {{"12", 12, "Miete"}, {"Za", 20, "Zahlung"}, {"0", 5, "Büromaterial"}, {"Bü", 5, "Büromaterial"}};
    for (const auto& c : cases) {
        // The script chooses the row the list opened on without moving, so the number and text
        // returned tell where it started: "Za" is a mere beginning of "Zahlung" and returns 20.
        qvx::ScriptBrowser("BrBuchTxt", [&](qvx::BrowseDriver& list) { EXPECT_TRUE(list.choose()) << list.error(); });
        std::string text = c.typed;
        LONG number = -1;
        EXPECT_EQ(BrowseBuchTxt(window(), &text, &number, TRUE), 1) << c.typed;
        EXPECT_EQ(number, c.number) << c.typed;
        EXPECT_EQ(text, c.text) << c.typed;
    }
}

TEST_F(StandardTexts, ANewTextIsKeyedOnItsPageAndTheListPrints)
{
    qvx::ScriptBrowser("BrBuchTxt", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 3);
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("standard_texts.png"), &why)) << why;
        // Registered inside the list's script because newRow() below opens this page; registered
        // after it, the page would find no script.
        qvx::ScriptDialog("BuchTxt", [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(f::BuchTxtNummer, "30"));
            EXPECT_TRUE(d.enter(f::BuchTxtText, "Porto"));
            Picture(d.window(), "standard_text_edit.png");
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.newRow());
        EXPECT_EQ(list.rowCount(), 4);
        EXPECT_TRUE(list.close());
    });
    BrowseBuchTxt(window(), nullptr, nullptr, FALSE);
    std::string text;
    EXPECT_EQ(GetBuchTxt(window(), 30, &text), 1);
    EXPECT_EQ(text, "Porto");

    // The recording has to exist before the print call. The page is then searched for the heading,
    // an old text and the one just added.
    masterdata::test::RecordedListPrint print(company());
    EXPECT_EQ(BuchTxtList(window(), nullptr), 1);
    ASSERT_EQ(print.jobs(), 1);
    ASSERT_FALSE(print.pages().empty());
    const std::string page = print.pages()[0].allText();
    for (const char* expected : {"Buchungstexte", "Büromaterial", "Porto", "30"})
        EXPECT_NE(page.find(expected), std::string::npos) << expected << "\n" << page;
}

// Designations without a stored row propose themselves; storing a group
// writes all its rows, and the look-ups find them.
TEST_F(StandardTexts, TheProposalsOfAGroup)
{
    using namespace ktmain2;
    for (LONG number : {1, 2, 3}) StoreKey(window(), {kSteuerSachkonten, number, "Bezeichnung"});
    EXPECT_EQ(ProposalKindsOf(5).caption, UINT(f::sStVorKundenArtikel));
    EXPECT_EQ(ProposalKindsOf(2).proposals, LONG(kStbezVst));

    LONG proposal = -1;
    // Without a stored row the look-up returns 0 and leaves the -1 in place. LoadProposals fills
    // the gap with the designation's own number, so row index 1 has designation 2 and proposal 2.
    EXPECT_EQ(GetStVorschlag(window(), 1, 2, kProposalCustomerAccount, &proposal), 0);
    EXPECT_EQ(proposal, -1);
    std::vector<TaxProposal> rows = LoadProposals(window(), kProposalCustomerAccount, 1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].designation, 2);
    EXPECT_EQ(rows[1].proposal, 2);

    rows[1].proposal = 7;
    EXPECT_TRUE(StoreProposals(window(), kProposalCustomerAccount, 1, rows));
    EXPECT_EQ(GetStVorschlag(window(), 1, 2, kProposalCustomerAccount, &proposal), 1);
    EXPECT_EQ(proposal, 7);
    EXPECT_EQ(GetStVorschlag(window(), 2, 2, kProposalCustomerAccount, &proposal), 0);  // another group
    EXPECT_EQ(LoadProposals(window(), kProposalCustomerAccount, 1)[1].proposal, 7);

    tagWUXRECORD* record = nullptr;
    ASSERT_EQ(OpenStVorschlagDATEV(window(), &record), 1);
    // Designation 1 was not changed, yet it is found with proposal 1: StoreProposals wrote its
    // default row along with the changed 7.
    EXPECT_EQ(GetStVorschlagDATEV(window(), record, 1, 1, kProposalCustomerAccount, &proposal), 1);
    EXPECT_EQ(proposal, 1);
    // Unlike GetStVorschlag, a miss here sets the proposal to 0.
    EXPECT_EQ(GetStVorschlagDATEV(window(), record, 1, 9, kProposalCustomerAccount, &proposal), 0);
    EXPECT_EQ(proposal, 0);
    EXPECT_EQ(GetStVorschlagDATEV(window(), nullptr, 1, 1, kProposalCustomerAccount, &proposal), 0);
    dbCloseDestroyRecord(record);
}

// The dialog stores a group's rows when another group is chosen; read-only
// it stores nothing.
TEST_F(StandardTexts, TheProposalDialogStoresAGroupWhenAnotherIsChosen)
{
    using namespace ktmain2;
    for (LONG number : {1, 2, 3})
        StoreKey(window(), {kSteuerSachkonten, number, "Regelsatz " + std::to_string(number)});
    StoreKey(window(), {kSteuerKunden, 1, "Inland"});
    StoreKey(window(), {kSteuerKunden, 2, "EU"});
    // Read-only has to come first: the writable pass leaves a 7 stored, and the default of 2 and
    // the look-up result of 0 expected of the read-only pass would then fail.
    for (BOOL readOnly : {TRUE, FALSE}) {
        qvx::ScriptDialog("StVor", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.caption(), "Steuervorschläge Kunden / Sachkonto");
            EXPECT_EQ(d.cellText(f::itStVorZeilen, 1, f::StVorZeileBez), "Regelsatz 2");
            EXPECT_EQ(d.cellText(f::itStVorZeilen, 1, f::StVorZeileVorschlag), "2");
            EXPECT_FALSE(d.cellEditable(f::itStVorZeilen, 1, f::StVorZeileStSchl));
            EXPECT_EQ(d.cellEditable(f::itStVorZeilen, 1, f::StVorZeileVorschlag), !readOnly);
            if (!readOnly) {
                EXPECT_TRUE(d.enterCell(f::itStVorZeilen, 1, f::StVorZeileVorschlag, "7")) << d.error();
                Picture(d.window(), "tax_proposals.png");
            }
            // Leaving the first group stores its rows, the typed 7 included. The second group then
            // shows its own default of 2, and the cancel that follows drops that group but not the
            // rows already stored.
            EXPECT_TRUE(d.select(f::itStVorGruppen, 1));
            EXPECT_EQ(d.cellText(f::itStVorZeilen, 1, f::StVorZeileVorschlag), "2");
            EXPECT_TRUE(d.cancel());
        });
        PromptStVorschlag(window(), kProposalCustomerAccount, readOnly);
        LONG proposal = 0;
        EXPECT_EQ(GetStVorschlag(window(), 1, 2, kProposalCustomerAccount, &proposal), readOnly ? 0 : 1) << readOnly;
        if (!readOnly) {
            EXPECT_EQ(proposal, 7);
        }
        EXPECT_EQ(GetStVorschlag(window(), 2, 2, kProposalCustomerAccount, &proposal), 0);  // cancelled
    }
}

}  // namespace
}  // namespace ledger::test
