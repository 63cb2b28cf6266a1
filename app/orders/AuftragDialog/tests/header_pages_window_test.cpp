// The header commands of the document window: the header dialog on the
// window's document, and the right they need.
#include <gtest/gtest.h>

#include "AuftragDialog/tests/doc_store_support.h"
#include "AuftragDialog/tests/window_support.h"
#include "KtMain2/tests/dialog_store.h"
#include "host/host_dialogs.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace auftragdlg::test {
namespace {

namespace k = ids::KtrWin;

using HeaderWindow = WindowTest;

TEST_F(HeaderWindow, TheDialogsCustomerReachesTheWindowOnlyOnOk)
{
    masterdata::test::StoreNewPerson(window(), "D000002", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Elektro Huber");
        SetFieldValue(r, k::PersKtoOrt, "Regensburg");
    });
    // Cancelled, the command is still taken: the dialog opens once.
    int opened = 0;
    qvx::ScriptDialog("Kopfdaten bearbeiten", [&](qvx::DlgDriver& d) {
        ++opened;
        EXPECT_TRUE(d.enter(k::ABFDocKundenNr, "D000002"));
        EXPECT_EQ(d.text(k::ABFDocName1), "Elektro Huber");
        EXPECT_TRUE(d.cancel());
    });
    command(ids::Abf::cmdBearbeitenKopfdaten);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(qvx::TextField(Win().docRec.get(), k::ABFDocKundenNr), "");

    qvx::ScriptDialog("Kopfdaten bearbeiten", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(k::ABFDocKundenNr, "D000002"));
        EXPECT_TRUE(d.ok());
    });
    command(ids::Abf::cmdBearbeitenKopfdaten);
    EXPECT_EQ(qvx::TextField(Win().docRec.get(), k::ABFDocName1), "Elektro Huber");
    EXPECT_FALSE(Win().docClean);
}

TEST_F(HeaderWindow, WithoutTheEditRightNoDialogOpens)
{
    DWORD rights = GetModuleRights(window(), kOrderRights) & ~kRightEdit;
    ASSERT_TRUE(SetModuleRights(window(), kOrderRights, &rights));
    command(ids::Abf::cmdBearbeitenKopfdaten);
    command(ids::Abf::cmdBearbeitenKopfText_Notiz);
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 2u);
    EXPECT_EQ(qvx::HeadlessMessages().shown()[0].plain, "Sie haben keine Berechtigung für diesen Befehl.");
}

// The note of the window's document in the text editor.
TEST_F(HeaderWindow, TheNoteIsEditedOnTheWindowsDocument)
{
    qvx::HeadlessHostDialogs().answerEdit("Rückruf am Montag");
    command(ids::Abf::cmdBearbeitenKopfText_Notiz);
    EXPECT_NE(qvx::TextField(Win().docRec.get(), k::ABFDocNotiz).find("Rückruf am Montag"), std::string::npos);
    EXPECT_FALSE(Win().docClean);
}

// On the window's rows: the pre-calculation values them, and "Positionen
// incl. USt." turns their prices gross.
using HeaderWindowRows = StoreTest;

TEST_F(HeaderWindowRows, ThePricesTurnGrossAndThePreCalculationReadsTheRows)
{
    newOrder();
    addArticle(kCable, "3");
    ASSERT_TRUE(RecalcDocument(true, true));
    const Currency net = rowMoney(0, k::ABFPosGPreis);
    EXPECT_EQ(net.ToStr(2, 0), "37,50");
    qvx::ScriptDialog("Kopfdaten bearbeiten", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(3));
        EXPECT_EQ(d.cellText(ids::AuftragDialog::itKalkZahlen, 3, ids::AuftragDialog::DKFVK), "37,50");
        EXPECT_TRUE(d.selectPage(2));
        EXPECT_TRUE(d.setCheck(k::ABFDocOptInclusive, 1));
        EXPECT_TRUE(d.ok());
    });
    command(ids::Abf::cmdBearbeitenKopfdaten);
    EXPECT_EQ(qvx::LongField(doc(), k::ABFDocOptInclusive), 1);
    // 12,50 with 19 % tax is 14,88 a piece.
    EXPECT_EQ(rowMoney(0, k::ABFPosEPreis).ToStr(2, 0), "14,88");
    EXPECT_EQ(rowMoney(0, k::ABFPosGPreis).ToStr(2, 0), "44,64");
}

}  // namespace
}  // namespace auftragdlg::test
