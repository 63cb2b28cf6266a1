// The document commands of the window: a new document of each kind for a
// chosen customer, the rights every command checks itself, the display
// options, deleting the stored document and the collective invoice that
// honours a cancelled question.
#include <gtest/gtest.h>

#include "AuftragDialog/tests/window_support.h"
#include "KtAbf2/document_records.h"
#include "fixture/entry_support.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"

namespace auftragdlg::test {
namespace {

namespace c = ids::Abf;
namespace t = ids::AuftragDialog;
namespace k = ids::KtrWin;

constexpr char kNoRight[] = "Sie haben keine Berechtigung für diesen Befehl.";

// Two rows with content, so that the window has something to lose.
void typeTwoRows(HWND dialog)
{
    tagWUXRECORD* work = Win().posWorkRec.get();
    ClearRecord(work);
    SetFieldValue(work, k::ABFPosArtNr, ktabf2::test::kArticle);
    ASSERT_GE(DlgTableAddRecord(dialog, t::itPositions, work, -1), 0);
    ASSERT_GE(DlgTableAddRecord(dialog, t::itPositions, work, -1), 0);
    Win().docClean = false;
}

TEST_F(WindowTest, NewDocumentsTakeTheirKindAndTheChosenCustomer)
{
    struct Case {
        UINT command;
        LONG kind, flags;
        const char* orderNumber;
    } cases[] = {
        {c::cmdDateiNeu_Angebot, 0, 0x01, ""},        {c::cmdDateiNeu_Auftrag, 1, 0x22, "*neu*"},
        {c::cmdDateiNeu_Lieferschein, 2, 0x2A, ""},   {c::cmdDateiNeu_Rechnung, 5, 0x2E, ""},
        {c::cmdDateiNeu_Barrechnung, 8, 0x6E, ""},    {c::cmdDateiNeu_Proforma, 7, 0x06, ""},
    };
    for (const Case& each : cases) {
        chooseCustomer(ktabf2::test::kCustomer);
        EXPECT_EQ(command(each.command), 1) << each.command;
        const DocWindow& w = Win();
        EXPECT_EQ(w.docVisType, each.kind) << each.command;
        EXPECT_EQ(w.docTypeFlags, each.flags) << each.command;
        EXPECT_EQ(qvx::LongField(w.docRec.get(), k::ABFDocType), each.flags) << each.command;
        EXPECT_FALSE(w.docStored || w.docClean) << each.command;
        EXPECT_EQ(header(k::ABFDocKundenNr), ktabf2::test::kCustomer) << each.command;
        EXPECT_EQ(header(k::ABFDocKundeKurzbez), "Elektro Huber - Regensburg") << each.command;
        EXPECT_EQ(header(k::ABFDocErfNr), "*neu*") << each.command;
        EXPECT_EQ(header(k::ABFDocAuftragNr), each.orderNumber) << each.command;
    }
    EXPECT_EQ(qvx::PendingBrowseScripts(), 0u);
    EXPECT_TRUE(qvx::fixture::ShownTexts().empty());

    // A cancelled customer choice keeps the document in the window.
    chooseCustomer(nullptr);
    EXPECT_EQ(command(c::cmdDateiNeu_Angebot), 1);
    EXPECT_EQ(Win().docVisType, 7);
    EXPECT_EQ(header(k::ABFDocKundenNr), ktabf2::test::kCustomer);
}

// A customer number typed into the header makes the customer the
// document's; a number of nobody is told and the old one comes back.
TEST_F(WindowTest, CustomerTypedIntoTheHeader)
{
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.enterCell(t::itHeader, 0, k::ABFDocKundenNr, ktabf2::test::kCustomer)) << d.error();
    EXPECT_EQ(qvx::TextField(Win().docRec.get(), k::ABFDocKundenNr), ktabf2::test::kCustomer);
    EXPECT_EQ(header(k::ABFDocKundeKurzbez), "Elektro Huber - Regensburg");
    EXPECT_FALSE(Win().docClean);
    EXPECT_TRUE(qvx::fixture::ShownTexts().empty());

    ASSERT_TRUE(d.enterCell(t::itHeader, 0, k::ABFDocKundenNr, "D999999")) << d.error();
    EXPECT_EQ(header(k::ABFDocKundenNr), ktabf2::test::kCustomer);
    const auto shown = qvx::fixture::ShownTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, std::vector<std::string>{"Kunde D999999 nicht vorhanden."});
}

// Every command checks the user's right itself, whatever way it came:
// the command map reaches the handlers even where the menu greys them.
TEST_F(WindowTest, CommandsRefuseAUserWithoutTheirRight)
{
    struct Case {
        const char* handler;
        UINT command;
        DWORD right;
    } cases[] = {
        {"DateiNeu", c::cmdDateiNeu_Angebot, kRightEdit},
        {"DoSammelrechnung", c::cmdDoSammelrechnung, kRightEdit},
        {"DateiLoeschen", c::cmdDateiLoeschen, kRightDelete},
        {"Delete", c::cmdDelete_All, kRightPurge},
        {"CheckAbf", c::cmdCheckAbf, kRightEdit},
    };
    for (const Case& each : cases) {
        const DWORD all = 0xFFFFFFFF, without = all & ~each.right;
        ASSERT_TRUE(SetModuleRights(appWindow(), kOrderRights, &without));
        qvx::HeadlessMessages().reset();
        auto handler = qvx::fixture::Handler("AuftragDialog", each.handler);
        ASSERT_NE(handler, nullptr) << each.handler;
        handler(each.command);
        const auto shown = qvx::fixture::ShownTexts();
        ASSERT_FALSE(shown.empty()) << each.handler;
        EXPECT_EQ(shown.front(), kNoRight) << each.handler;
        SetModuleRights(appWindow(), kOrderRights, &all);
    }
    EXPECT_EQ(qvx::PendingBrowseScripts(), 0u);
}

// The display options are stored and checked in the menu; with an empty
// table nothing else changes.
TEST_F(WindowTest, DisplayOptionsAreStoredAndChecked)
{
    struct Case {
        UINT command;
        int globalId;
        bool DocWindow::*option;
    } cases[] = {{c::cmdErfOpt_Langtext, 20102, &DocWindow::showLongText},
                 {c::cmdErfOpt_Dimtext, 20103, &DocWindow::showDimText},
                 {c::cmdErfOpt_Name2, 20104, &DocWindow::showSecondLine}};
    for (const Case& each : cases) {
        const bool before = Win().*each.option;
        EXPECT_EQ(ErfOpt(each.command), 1);
        EXPECT_EQ(Win().*each.option, !before) << each.command;
        LONG stored = -1;
        ASSERT_TRUE(GlobGetValue(appWindow(), each.globalId, QVT_BOOL, nullptr, &stored));
        EXPECT_EQ(stored != 0, !before) << each.command;
        const qvx::HostMenu* item = workspace()->menu()->findCommand(each.command);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->checked(), !before) << each.command;
    }
}

// The collective invoice replaces the window's document: Cancel at the
// save question keeps the document and runs nothing.
TEST_F(WindowTest, CollectiveInvoiceHonoursACancelledQuestion)
{
    typeTwoRows(dialog());
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(DoSammelrechnung(c::cmdDoSammelrechnung), 0);
    const auto shown = qvx::fixture::ShownTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Der aktuelle Vorgang wurde geändert. Speichern?");
    EXPECT_EQ(DlgTableGetSize(dialog(), t::itPositions), 2);
}

// "Schlussrechnung Projekt" runs the final invoice over a project's
// documents: its project dialog opens once the window's document may go.
TEST_F(WindowTest, ProjectFinalInvoiceOpensItsProjectDialog)
{
    bool opened = false;
    qvx::ScriptDialog("SchlRgProj", [&](qvx::DlgDriver& d) {
        opened = true;
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(DateiNeu(c::cmdDateiNeu_SchlussrechnungProjekt), 1);
    EXPECT_TRUE(opened);
}

// Deleting the stored document in the window asks first; once it is gone
// a new document starts without asking to save the deleted one.
TEST_F(WindowTest, DeletingTheStoredDocumentStartsANewOne)
{
    Doc offer = records();
    ASSERT_TRUE(create(offer, ktabf2::doc_kind::kAngebot, 0));
    LONG id = 0;
    ASSERT_FALSE(commit(offer, &id).empty());
    DocWindow& w = Win();
    ASSERT_TRUE(CopyRecord(w.docRec.get(), document(id).get()));
    w.docStored = true;
    typeTwoRows(dialog());

    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(DateiLoeschen(c::cmdDateiLoeschen), 1);
    EXPECT_EQ(qvx::LongField(w.docRec.get(), k::ABFDocId), id);
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(DateiLoeschen(c::cmdDateiLoeschen), 1);
    EXPECT_EQ(qvx::fixture::ShownTexts().size(), 1u);
    qvx::RecordPtr gone(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 3));
    EXPECT_FALSE(ktabf2::FindDocument(gone.get(), id));
    EXPECT_EQ(qvx::LongField(w.docRec.get(), k::ABFDocId), 0);
    EXPECT_FALSE(w.docStored);
    EXPECT_EQ(DlgTableGetSize(dialog(), t::itPositions), 0);
}

// The titles of the totals name the document's currency by its code, once
// however often it changes; a currency the company does not keep shows
// no code at all.
TEST_F(WindowTest, TotalsTitlesNameTheDocumentCurrency)
{
    auto title = [this] {
        char text[64] = {};
        DlgTableItemGetTitle(dialog(), t::itTotals, k::ABFDocSumme, 0, text, sizeof text);
        return std::string(text);
    };
    tagWUXRECORD* doc = Win().docRec.get();
    EXPECT_EQ(title(), "Endbetrag [€]") << "the new document is in the ledger's currency";
    const LONG euro = qvx::LongField(doc, k::ABFDocWaehrungIdx);
    qvx::SetLongField(doc, k::ABFDocWaehrungIdx, 99);
    ShowDocCurrency(dialog(), doc);
    EXPECT_EQ(title(), "Endbetrag");
    qvx::SetLongField(doc, k::ABFDocWaehrungIdx, euro);
    ShowDocCurrency(dialog(), doc);
    ShowDocCurrency(dialog(), doc);
    EXPECT_EQ(title(), "Endbetrag [€]");
}

}  // namespace
}  // namespace auftragdlg::test
