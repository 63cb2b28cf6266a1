// The document window opened with order processing: the new empty document
// it starts with, its work rows under the ids of document positions, the
// position kinds a document offers, the state of menu and toolbar, and the
// question that protects unsaved changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "AuftragDialog/tests/window_support.h"
#include "KtAbf2/doc_calc.h"
#include "KtUtils/context.h"
#include "KtAbf2/document_kinds.h"
#include "controls/grid_api.h"
#include "controls/toolbar_control.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg::test {
namespace {

namespace c = ids::Abf;
namespace t = ids::AuftragDialog;
namespace k = ids::KtrWin;
namespace flag = ktabf2::doc_flag;
namespace kind = ktabf2::doc_kind;

std::string headerText(HWND dialog, WORD field)
{
    char text[64] = {};
    DlgTableItemGetValue(dialog, t::itHeader, 0, field, QVT_TEXT, text);
    return text;
}

TEST_F(WindowTest, OpensWithAnEmptyDocumentWhosePrintsAreOff)
{
    const DocWindow& w = Win();
    EXPECT_FALSE(w.docStored);
    EXPECT_FALSE(w.docClean);
    EXPECT_TRUE(w.docEmpty);
    EXPECT_FALSE(w.menuSetupPending);
    EXPECT_EQ(headerText(dialog(), k::ABFDocErfNr), "*neu*");
    EXPECT_EQ(qvx::LongField(w.docRec.get(), k::ABFDocVisType), w.docVisType);
    // The totals name the document's currency, once however often it is shown.
    ShowDocCurrency(dialog(), w.docRec.get());
    for (auto [field, title] : {std::pair{k::ABFDocRabatt, "End-Rabatt [€]"}, {k::ABFDocSteuer, "Steuer [€]"},
                                {k::ABFDocSumme, "Endbetrag [€]"}}) {
        char shown[64] = {};
        DlgTableItemGetTitle(dialog(), t::itTotals, field, 0, shown, sizeof shown);
        EXPECT_STREQ(shown, title);
    }
    for (UINT id : {c::cmdDateiDrucken_Info, c::cmdDateiDrucken_Richtig, c::cmdDateiDrucken_Stapel})
        EXPECT_FALSE(enabled(id)) << id;
    // The one-time set-up removed what this suite does not offer here.
    for (UINT id : {c::cmdDateiNeu_Nachtrag, c::cmdDateiAbleiten_Gutschrift, c::cmdDateiErzeugen_Angebot})
        EXPECT_FALSE(present(id)) << id;
    EXPECT_TRUE(present(c::cmdOrderDownload));
    EXPECT_TRUE(qvx::fixture::ShownTexts().empty());
}

// A work row holds a document position under the position's own field ids:
// the table takes it and gives it back, the double columns of the texts
// show the same text, and the document calculation prices it.
TEST_F(WindowTest, WorkRowsAreDocumentPositionsForTableAndCalculation)
{
    qvx::RecordPtr position(CreateRecord(window(), nullptr, "*ABFPos"));
    ASSERT_TRUE(position);
    const LONG normal = ktabf2::pos_type::kNormal;
    SetFieldValue(position.get(), k::ABFPosType, &normal);
    SetFieldValue(position.get(), k::ABFPosArtNr, "A-100");
    SetFieldValue(position.get(), k::ABFPosMengeStr, "3");
    const tagCY three = Currency(3).Cy(), price = Currency(12, 5000).Cy(), total = Currency(37, 5000).Cy();
    SetFieldValue(position.get(), k::ABFPosMenge, &three);
    SetFieldValue(position.get(), k::ABFPosEPreis, &price);
    SetFieldValue(position.get(), k::ABFPosGPreis, &total);
    const char* longText = "Lieferung frei Haus";
    SetFieldValue(position.get(), k::ABFPosLangText, &longText);

    tagWUXRECORD* work = Win().posWorkRec.get();
    ClearRecord(work);
    CopyRecordFields(work, position.get());
    EXPECT_EQ(qvx::TextField(work, k::ABFPosArtNr), "A-100");
    ASSERT_EQ(DlgTableAddRecord(dialog(), t::itPositions, work, -1), 0);
    char shown[64] = {};
    ASSERT_TRUE(DlgTableItemGetValue(dialog(), t::itPositions, 0, kColLongText, QVT_TEXT, shown));
    EXPECT_STREQ(shown, longText);

    qvx::RecordPtr back(CreateRecord(window(), nullptr, "*ABFPos"));
    ASSERT_EQ(DlgTableGetRecord(dialog(), t::itPositions, back.get(), 0), 0);
    EXPECT_EQ(qvx::TextField(back.get(), k::ABFPosArtNr), "A-100");
    EXPECT_EQ(qvx::TextField(back.get(), k::ABFPosLangText), longText);

    // The calculation takes the row's total into the document's.
    tagWUXRECORD* doc = Win().docRec.get();
    DocCalcState* calc = DocCalc_New(window(), doc);
    ASSERT_NE(calc, nullptr);
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(DocCalc_NextPosition(work, 1, calc), 1);
        DocCalc_NextPass(calc);
    }
    EXPECT_EQ(DocCalc_Finish(doc, calc), 1);
    DocCalc_Delete(calc);
    EXPECT_EQ(qvx::MoneyField(doc, k::ABFDocSumme) - qvx::MoneyField(doc, k::ABFDocSteuer), Currency(37, 5000));
}

TEST_F(WindowTest, KindListOffersAlternativesInOffersAndPaidRowsInExternalInvoices)
{
    struct Case {
        const char* what;
        LONG flags;
        std::vector<LONG> kinds;
    } cases[] = {
        {"offer", flag::kAngebot, {0, 4, 7, 6, 1, 2, 3, 5}},
        {"order", flag::kAuftrag | flag::kMitMengen, {0, 7, 6, 1, 2, 3, 5}},
        {"external invoice", flag::kRechnung | flag::kExtern | flag::kMitMengen, {0, 7, 6, 1, 2, 3, 5, 9}},
        {"external invoice of an order", flag::kRechnung | flag::kExtern | flag::kMitMengen | flag::kAuftrag,
         {0, 7, 6, 1, 2, 3, 5}},
    };
    for (const Case& each : cases) EXPECT_EQ(PosKindsOffered(each.flags), each.kinds) << each.what;
}

// The menu and the toolbar follow the document in the window; each case is
// the window's state after a document command.
TEST_F(WindowTest, MenuAndToolbarFollowTheDocument)
{
    struct Expect {
        UINT id;
        bool menu;
    };
    struct Case {
        const char* what;
        LONG kind;
        LONG flags;
        bool stored, empty;
        std::vector<Expect> menu;
        std::vector<Expect> toolbar;
    } cases[] = {
        {"new offer",
         kind::kAngebot,
         0x01,
         false,
         true,
         {{c::cmdDateiDrucken_Richtig, false},
          {c::cmdDateiAbleiten_Auftrag, false},
          {c::cmdDateiLoeschen, false},
          {c::cmdClipboard_Copy, false},
          {c::cmdBearbeitenEinfuegen, false}},
         {{c::cmdDateiDrucken_RichtigTb, false}}},
        {"offer with an article",
         kind::kAngebot,
         0x01,
         false,
         false,
         {{c::cmdDateiDrucken_Richtig, true}, {c::cmdDateiDrucken_Info, true}, {c::cmdDateiDrucken_Uebw, false}},
         {{c::cmdDateiDrucken_RichtigTb, true}}},
        {"stored offer",
         kind::kAngebot,
         0x01,
         true,
         false,
         {{c::cmdDateiAbleiten_Auftrag, true}, {c::cmdDateiAbleiten_Lieferschein, true}, {c::cmdDateiLoeschen, true}},
         {{c::cmdDateiAbleiten_Auftrag, true}}},
        {"stored order",
         kind::kAuftrag,
         0x22,
         true,
         false,
         {{c::cmdDateiAbleiten_Auftrag, false},
          {c::cmdDateiAbleiten_Lieferschein, true},
          {c::cmdDateiAbleiten_Rechnung, true},
          {c::cmdDateiAbleiten_Schlussrechnung, true}},
         {{c::cmdDateiAbleiten_RechnungLS, true}}},
        {"stored delivery note",
         kind::kLieferschein,
         0x2A,
         true,
         false,
         {{c::cmdDateiAbleiten_RechnungLS, false},
          {c::cmdDateiAbleiten_Rechnung, true},
          {c::cmdDateiAbleiten_Lieferschein, false},
          {c::cmdDateiDrucken_LS, false}},
         {{c::cmdDateiAbleiten_RechnungLS, true}, {c::cmdDateiAbleiten_Lieferschein, false}}},
        {"stored invoice with delivery",
         kind::kRechnungLief,
         0x2E,
         true,
         false,
         {{c::cmdDateiAbleiten_Rechnung, false}, {c::cmdDateiDrucken_LS, true}, {c::cmdDateiDrucken_Uebw, true}},
         {{c::cmdDateiAbleiten_RechnungLS, false}}},
        {"stored cash sale",
         kind::kBarverkauf,
         0x6E,
         true,
         false,
         {{c::cmdDateiDrucken_Uebw, false}},
         {}},
    };
    HWND bar = ToolbarGetHandle(appWindow());
    ASSERT_NE(bar, nullptr);
    for (const Case& each : cases) {
        DocWindow& w = Win();
        w.docVisType = each.kind;
        w.docTypeFlags = each.flags;
        w.docStored = each.stored;
        w.docEmpty = each.empty;
        UpdateMenuState();
        for (const Expect& e : each.menu) EXPECT_EQ(enabled(e.id), e.menu) << each.what << ": menu " << e.id;
        for (const Expect& e : each.toolbar)
            EXPECT_EQ(IsToolbarItemEnabled(bar, static_cast<WORD>(e.id)) != 0, e.menu)
                << each.what << ": toolbar " << e.id;
        // The kind column offers what the document allows, never the
        // delivery-note line the system writes itself.
        std::vector<std::string> kinds;
        for (const auto& entry : DlgTableComboItems(dialog(), t::itPositions, k::ABFPosType))
            kinds.push_back(entry.text);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "A - Alternativposition"), each.flags & flag::kAngebot ? 1 : 0)
            << each.what;
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "# - Lieferschein-Nr"), 0) << each.what;
        EXPECT_EQ(menuText(c::cmdBearbeitenAltNormPos),
                  each.flags & flag::kAngebot ? "Alternativ <-> &Normalposition\tStrg+N"
                                              : "Alternativ -> &Normalposition\tStrg+N")
            << each.what;
    }
    // A German company offers the transfer form, not the Swiss slip.
    EXPECT_TRUE(present(c::cmdDateiDrucken_Uebw));
    EXPECT_FALSE(present(c::cmdDateiDrucken_ESR));
}

// A Swiss company offers the payment slip with reference number instead
// of the transfer form.
TEST_F(SwissWindowTest, OffersTheSlipInsteadOfTheTransferForm)
{
    EXPECT_EQ(KtGetLand(Win().mainWnd), 41);
    EXPECT_TRUE(present(c::cmdDateiDrucken_ESR));
    EXPECT_FALSE(present(c::cmdDateiDrucken_Uebw));
}

// The save question: Yes saves (and goes on only when that succeeds), No
// goes on, Cancel stops; the form without cancel offers Yes and No.
TEST_F(WindowTest, SaveQuestionIsHonoured)
{
    tagWUXRECORD* work = Win().posWorkRec.get();
    ClearRecord(work);
    SetFieldValue(work, k::ABFPosArtNr, "A-100");
    ASSERT_GE(DlgTableAddRecord(dialog(), t::itPositions, work, -1), 0);
    ASSERT_GE(DlgTableAddRecord(dialog(), t::itPositions, work, -1), 0);
    Win().docClean = false;
    struct Case {
        bool withCancel;
        int answer;
        LONG result;
    } cases[] = {{true, IDCANCEL, 0}, {true, IDNO, 1}, {false, IDNO, 1}};
    for (const Case& each : cases) {
        qvx::HeadlessMessages().reset();
        qvx::HeadlessMessages().answer(each.answer);
        EXPECT_EQ(AskSaveChanges(each.withCancel), each.result) << each.answer;
        const auto shown = qvx::HeadlessMessages().shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].plain, "Der aktuelle Vorgang wurde geändert. Speichern?");
        EXPECT_EQ((shown[0].style & MB_TYPEMASK) == MB_YESNOCANCEL, each.withCancel);
    }
    // A clean document is given up without a question.
    qvx::HeadlessMessages().reset();
    Win().docClean = true;
    EXPECT_EQ(AskSaveChanges(true), 1);
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
}

// Closing order processing with unsaved rows asks with Yes and No only: a
// save that fails keeps the window, No lets it go.
TEST_F(WindowTest, ClosingAsksAndAFailedSaveKeepsTheWindow)
{
    tagWUXRECORD* work = Win().posWorkRec.get();
    ClearRecord(work);
    SetFieldValue(work, k::ABFPosArtNr, "A-100");
    SetFieldValue(work, k::ABFPosMengeStr, "1");
    qvx::SetMoneyField(work, k::ABFPosMenge, Currency(1));
    ASSERT_GE(DlgTableAddRecord(dialog(), t::itPositions, work, -1), 0);
    ASSERT_GE(DlgTableAddRecord(dialog(), t::itPositions, work, -1), 0);
    // A document without customer cannot be stored.
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(command(c::cmdArbeitsbereichSchliessen), 0);
    auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(shown[1].plain, "Der aktuelle Vorgang ist keinem Kunden zugeordnet!");
    EXPECT_NE(Win().mainDlg, nullptr);

    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(command(c::cmdArbeitsbereichSchliessen), 1);
    EXPECT_EQ(Win().mainDlg, nullptr);
    EXPECT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
}

}  // namespace
}  // namespace auftragdlg::test
