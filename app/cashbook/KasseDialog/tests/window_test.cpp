// The cash-book window driven headless: typing lines, the running balance,
// the refusals, posting, cutting, copying, appending and deleting.
#include "KasseDialog/tests/window_support.h"

#include "KasseDialog/module.h"
#include "KasseDialog/search.h"
#include "host/host_dialogs.h"
#include "host/window_services.h"
#include "KasseLib/posting.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/balances.h"
#include "KtFibu/postings/flat_posting.h"
#include "ids/KtFibu.h"
#include "ids/Kabu.h"
#include "utils/progress.h"

namespace kabu::test {
namespace {

namespace c = ids::Kabu;

TEST_F(WindowTest, TypedLinesNumberOnAndKeepTheRunningBalance)
{
    // Number 7 is typed over the proposed 1, so the next row's 8 shows that numbering follows the
    // row above and not the row count.
    qvx::DlgDriver d = driver();
    ASSERT_EQ(d.rows(f::itZeilen), 1);
    EXPECT_EQ(d.cellText(f::itZeilen, 0, f::tDlgBelegNr), "1") << "the first row of an empty cash book";
    typeLine(d, 0, kVerkauf, "250,00", "7");
    EXPECT_EQ(d.cellText(f::itZeilen, 0, f::tDlgBuchText), "Barverkauf") << "the voucher type's text";
    ASSERT_TRUE(nextRow(d)) << d.error();
    ASSERT_EQ(d.rows(f::itZeilen), 2);
    EXPECT_EQ(d.cellText(f::itZeilen, 1, f::tDlgBelegNr), "8");
    EXPECT_FALSE(d.cellText(f::itZeilen, 1, f::tDlgBelegDate).empty()) << "the ledger's posting date";
    typeLine(d, 1, kEinkauf, "40,5");
    EXPECT_EQ(kabu().summen().einnahmen, Amount(250));
    // 250,00 - 40,50 = 209,50, updated as each amount is entered and before anything is saved.
    EXPECT_EQ(kabu().summen().bestand(), Amount(250) - Currency(40, 5000));
    EXPECT_EQ(d.cellText(f::itSummen, 2, f::tDlgFussSumme), "209,50");

    // A payment beyond the balance is refused; the old amount stays.
    ASSERT_TRUE(nextRow(d)) << d.error();
    typeLine(d, 2, kEinkauf, "10,00");
    // Payments would be 40,50 + 500,00 = 540,50 against receipts of 250,00, hence the 290,50 in
    // the message. The driver reports the entry as done even so; the refusal shows only in the
    // message and in the amount put back.
    EXPECT_TRUE(d.enterCell(f::itZeilen, 2, f::tDlgAusgabe, "500,00")) << d.error();
    const auto texts = shown();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("im Minus"), std::string::npos) << texts.back();
    EXPECT_NE(texts.back().find("290,50"), std::string::npos) << texts.back();
    EXPECT_EQ(d.cellText(f::itZeilen, 2, f::tDlgAusgabe), "10,00");
    EXPECT_EQ(kabu().summen().bestand(), Currency(199, 5000));

    // An incomplete row keeps the next one from coming.
    ASSERT_TRUE(nextRow(d));
    ASSERT_EQ(d.rows(f::itZeilen), 4);
    // The driver's result alone does not decide here: what counts is that no fifth row appears
    // while the fourth has no voucher type.
    EXPECT_FALSE(nextRow(d) && d.rows(f::itZeilen) == 5);
    EXPECT_EQ(d.rows(f::itZeilen), 4);
    const auto refused = shown();
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(refused.back(), "Die Belegart muß vorhanden sein !");

    // Saving writes the three lines, the empty row stays out.
    ASSERT_TRUE(kabu().speichern());
    const auto lines = stored();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].belegNr, "7");
    // The counter account was never typed; it comes from the voucher type, as does the side of the
    // line.
    EXPECT_EQ(lines[0].sachKto, ledger::test::kRevenue);
    EXPECT_EQ(lines[1].ausgabe, Currency(40, 5000));
    EXPECT_FALSE(lines[1].isEinnahme);
}

TEST_F(WindowTest, PostingMarksTheLinesAndCuttingAPostedLineLeavesADeletedLine)
{
    // The receipt comes first, because a payment of 30,00 on an empty register would be refused.
    qvx::DlgDriver d = driver();
    typeLine(d, 0, kVerkauf, "100,00");
    ASSERT_TRUE(nextRow(d));
    typeLine(d, 1, kEinkauf, "30,00");
    EXPECT_EQ(postLines(), 1);
    auto lines = stored();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& z : lines) {
        // Posting writes its mark and the ledger's posting number back to the stored lines, and
        // that number later ties a line to its posting.
        EXPECT_EQ(z.verarb, kasse::kGebucht) << z.belegNr;
        EXPECT_NE(z.buchNr, 0u);
    }
    Currency saldo;
    GetSaldo(window(), nullptr, kasse::test::kKasse, periode(), &saldo);
    EXPECT_EQ(saldo, Amount(70)) << "the cash account in the ledger";
    EXPECT_EQ(d.cellText(f::itZeilen, 0, f::tDlgVerarb), "3");
    // A posted line is locked only in part: its amount is fixed, while its text may still change.
    EXPECT_FALSE(d.cellEditable(f::itZeilen, 0, f::tDlgEinnahme)) << "a posted amount";
    EXPECT_TRUE(d.cellEditable(f::itZeilen, 0, f::tDlgBuchText));

    // Cutting the posted payment: it leaves the grid, a deleted line stays.
    const DWORD posted = lines[1].buchNr;
    ASSERT_TRUE(DlgTableSetSel(kabu().dialog(), f::itZeilen, 1, TRUE));
    // Answers are queued before the command, since its question comes up while the command runs.
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(QVX(c::cmdQVX_KabuCut), 1);
    EXPECT_EQ(kabu().clipZeilen(), 1u);
    // The table still holds two lines: the cut one stays, marked deleted and with its posting
    // number, so that its ledger posting can still be found and removed. The window's balance no
    // longer counts it: 100 instead of 70.
    lines = stored();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].verarb, kasse::kGeloescht);
    EXPECT_EQ(lines[1].buchNr, posted);
    EXPECT_EQ(kabu().summen().bestand(), Amount(100));

    // Appended again, the line arrives unposted with the cut amount.
    EXPECT_EQ(QVX(c::cmdQVX_KabuPaste), 1);
    const auto& rows = kabu().zeilen();
    ASSERT_GE(rows.size(), 2u);
    // The pasted line drops the old posting number. Had it kept it, the new line and the deleted
    // one would both point to the same posting.
    EXPECT_EQ(rows[1].z.verarb, kasse::kNeu);
    EXPECT_EQ(rows[1].z.buchNr, 0u);
    EXPECT_EQ(kabu().summen().bestand(), Amount(70));

    // A receipt whose removal would take the balance below zero stays.
    ASSERT_TRUE(DlgTableSetSel(kabu().dialog(), f::itZeilen, 0, TRUE));
    qvx::HeadlessMessages().answer(IDOK);
    // Reading the shown messages also empties the list, so the texts below come from the deletion
    // alone: first its question, then the refusal.
    shown();
    QVX(c::cmdQVX_DelLine);
    EXPECT_EQ(kabu().summen().bestand(), Amount(70));
    const auto texts = shown();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_NE(texts[1].find("negativ"), std::string::npos) << texts[1];
}

// The result tells whether a command belongs to this handler, not whether it did anything: a
// cancelled selection or deletion still gives 1, a command handled elsewhere gives 0.
TEST_F(WindowTest, TheHandlerTakesOnlyTheWindowsCommands)
{
    // Adding 0u gives each entry the same unsigned type, which the braced list needs to be
    // deduced.
    for (UINT id : {c::cmdQVX_LoadKabu + 0u, c::cmdQVX_DelLine + 0u, c::cmdQVX_KabuSearch + 0u,
                    c::cmdQVX_SortKabu + 0u, c::cmdQVX_StoreKabu + 0u}) {
        if (id == c::cmdQVX_LoadKabu) {
            qvx::ScriptDialog("BRKASSEN", [](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.cancel()); });
        }
        // Commands that ask get a refusing answer, so the loop goes on without a change to the
        // book. Sorting gets two answers, cancel and then no.
        if (id == c::cmdQVX_DelLine || id == c::cmdQVX_SortKabu) qvx::HeadlessMessages().answer(IDCANCEL);
        if (id == c::cmdQVX_SortKabu) qvx::HeadlessMessages().answer(IDNO);
        EXPECT_EQ(QVX(id), 1) << id;
    }
    for (UINT id : {c::cmdKabuSelectAll + 0u, c::cmdStamm_Belege + 0u, c::cmdKassenBericht + 0u, 1696u, 1698u})
        EXPECT_EQ(QVX(id), 0) << id;
}


// Fixture with the ledger constant for reconciliation switched on. The base set-up must run first,
// because the constant is stored in the company that it opens.
class Reconciliation : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        AllowReconciliation(window());
    }
    // A posting made in the ledger on the cash account.
    DWORD postInLedger(int amount)
    {
        BUCHHANDLE h = nullptr;
        EXPECT_TRUE(BuchungOpen(window(), 0, &h));
        // Starts at 0 and is filled by the write call; the caller checks for a number other than
        // 0, which also catches a posting that was not written.
        DWORD nummer = 0;
        // The 20th of the working period, so the posting falls into the month the window has open.
        const tagKDATE datum{20, static_cast<BYTE>(PeriodeGetPeriode(periode())),
                             static_cast<WORD>(PeriodeGetJahr(periode()))};
        BuchungWriteSingleSatz(h, &nummer, 1, periode(), "L-1", datum, "Einlage", "", kasse::test::kKasse,
                               ledger::test::kRevenue, Amount(amount).Cy(), '-', 'H', 0, nullptr, 0, "", nullptr, "", 0,
                               nullptr, nullptr, nullptr, 0, 0);
        EXPECT_TRUE(BuchungClose(h, 1));
        return nummer;
    }
};

TEST_F(Reconciliation, TakesOverALedgerPostingAndResetsALineWhosePostingVanished)
{
    // A line posted once, whose posting is no longer in the ledger.
    kasse::KassenZeile gone = lineHere(1, 40);
    gone.verarb = kasse::kGebucht;
    // No posting has this number in the ledger, so the line claims one that cannot be found.
    gone.buchNr = 4242;
    store(gone);
    const DWORD foreign = postInLedger(30);
    ASSERT_NE(foreign, 0u);
    // The line was stored directly in the table, past the window, which must load again to know
    // it.
    kabu().neuLaden();

    // One posting is offered, the foreign one. Taking over and the deleted lines are already
    // ticked when the dialog opens; resetting is chosen by the click, and the message afterwards
    // counts it.
    qvx::ScriptDialog("FIBUFRAGE", [](qvx::DlgDriver& d) {
        EXPECT_NE(d.text(f::itAbglAnzahl).find("1 Buchungen"), std::string::npos) << d.text(f::itAbglAnzahl);
        EXPECT_EQ(d.checked(f::itAbglAufnehmen), 1);
        EXPECT_EQ(d.checked(f::itAbglGeloeschte), 1);
        EXPECT_TRUE(d.click(f::itAbglZuruecksetzen)) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
    });
    shown();
    kabu().befehl(ids::Kabu::cmdKabuAbgleich);
    const auto texts = shown();
    ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[0], "Es wurden 1 Buchungen in die Kasse Hauptkasse eingefügt und 1 Einträge zurückgesetzt.");

    const auto lines = stored();
    ASSERT_EQ(lines.size(), 2u);
    // Losing mark and number makes the line open for the next posting run, while its amount still
    // counts in the book.
    EXPECT_EQ(lines[0].verarb, kasse::kNeu) << "reset to not posted";
    EXPECT_EQ(lines[0].buchNr, 0u);
    EXPECT_EQ(lines[0].einnahme, Amount(40)) << "its amounts stay";
    EXPECT_EQ(lines[1].verarb, kasse::kUebernommen);
    // The line taken over carries the ledger's own posting number and is locked against edits, so
    // book and ledger keep telling the same.
    EXPECT_EQ(lines[1].buchNr, foreign);
    EXPECT_EQ(lines[1].einnahme, Amount(30));
    EXPECT_EQ(lines[1].sachKto, ledger::test::kRevenue);
    // The window shows both; the line taken over cannot be edited.
    qvx::DlgDriver d = driver();
    EXPECT_EQ(d.cellText(f::itZeilen, 1, f::tDlgVerarb), "-");
    EXPECT_FALSE(d.cellEditable(f::itZeilen, 1, f::tDlgBuchText));
    // 40 from the reset line and 30 from the one taken over.
    EXPECT_EQ(kabu().summen().bestand(), Amount(70));

    // Nothing new: the run says so.
    qvx::ScriptDialog("FIBUFRAGE", [](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.ok()) << dlg.error(); });
    kabu().befehl(ids::Kabu::cmdKabuAbgleich);
    EXPECT_EQ(shown(), std::vector<std::string>{"Es wurden keine Veränderungen vorgenommen"});
}


TEST_F(WindowTest, ACounterAccountMustFitTheLinesSide)
{
    // A receipt whose voucher type leaves the revenue account to the cashier.
    storeType(3, "Sonstige Einnahme", "S8*", true);
    qvx::DlgDriver d = driver();
    // Filled inside the dialog's script and compared after it has closed, so it lives outside the
    // script.
    std::vector<std::string> refused;
    shown();
    // The script is set before the voucher type is entered, because that entry opens the account
    // dialog and waits for it.
    qvx::ScriptDialog("DLGSACH", [&](qvx::DlgDriver& konto) {
        EXPECT_EQ(konto.caption(), "Einnahme - Gegenkonto");
        // Each wrong account is named when left; OK keeps the dialog open.
        EXPECT_TRUE(konto.enter(f::tSachKontoNr, ledger::test::kExpense)) << konto.error();
        konto.ok();
        EXPECT_TRUE(konto.valid()) << "an expense account taken for a receipt";
        // S899999 fits the pattern S8* but is no account in the chart, so it gets another message
        // than the expense account.
        EXPECT_TRUE(konto.enter(f::tSachKontoNr, "S899999")) << konto.error();
        // Read before the valid account goes in, so the list holds only refusals: two for the
        // expense account and one for the unknown one.
        refused = shown();
        EXPECT_TRUE(konto.enter(f::tSachKontoNr, ledger::test::kRevenue)) << konto.error();
        EXPECT_EQ(konto.text(f::itSachKontoName), "Erlöse 19 %");
        EXPECT_TRUE(konto.ok()) << konto.error();
    });
    shown();
    ASSERT_TRUE(d.enterCell(f::itZeilen, 0, f::tDlgBelegArt, "3")) << d.error();
    EXPECT_EQ(refused, (std::vector<std::string>{"Konto ist kein Ertragskonto", "Konto ist kein Ertragskonto",
                                                 "Ungültiges Sachkonto"}));
    EXPECT_EQ(kabu().zeilen()[0].z.sachKto, ledger::test::kRevenue);
}

TEST_F(WindowTest, LoadingSavingAndTheClipboardShowTheirProgress)
{
    qvx::DlgDriver d = driver();
    typeLines(d, {{kVerkauf, "10,00"}, {kVerkauf, "5,00"}});
    // Reset after typing, so the progress of opening the cash book is left out of the list.
    qvx::HeadlessProgress().reset();
    ASSERT_TRUE(DlgTableSetSel(kabu().dialog(), f::itZeilen, 0, TRUE));
    EXPECT_EQ(QVX(c::cmdQVX_KabuCopy), 1);
    EXPECT_EQ(QVX(c::cmdQVX_KabuPaste), 1);
    ASSERT_TRUE(kabu().speichern());
    kabu().neuLaden();
    std::vector<std::string> titles;
    for (const auto& p : qvx::HeadlessProgress().shown()) {
        titles.push_back(p.title);
        EXPECT_TRUE(p.closed) << p.title;
        if (p.title == "Kasse 'Hauptkasse' laden") {
            EXPECT_EQ(p.upper, static_cast<long>(stored().size())) << "one step per line";
            EXPECT_EQ(p.texts, std::vector<std::string>{"Lade Kassenbuchzeile 0"}) << "every 20th line named";
        }
    }
    // The order follows the calls above, and the title check fails if a step shows no progress or
    // an extra one.
    EXPECT_EQ(titles, (std::vector<std::string>{"Zeilen kopieren", "Zeilen einfügen", "Kassenbuch sichern",
                                                "Kasse 'Hauptkasse' laden"}));
}

TEST_F(WindowTest, SearchFindsAndReplaceAllChangesTheTexts)
{
    qvx::DlgDriver d = driver();
    typeLines(d, {{kVerkauf, "10,00"}, {kEinkauf, "5,00"}, {kVerkauf, "7,00"}});

    QVX(ids::Kabu::cmdQVX_KabuSearch);
    ASSERT_NE(SuchDialog(), nullptr);
    qvx::DlgDriver such(SuchDialog());
    EXPECT_FALSE(such.enabled(f::itWeiter)) << "nothing to search yet";
    ASSERT_TRUE(such.type(f::tSuchText, "barverkauf")) << such.error();
    EXPECT_TRUE(such.enabled(f::itWeiter));
    ASSERT_TRUE(such.click(f::itWeiter)) << such.error();
    // The text was typed in small letters and still finds "Barverkauf"; case is ignored unless
    // asked for.
    EXPECT_EQ(d.curRow(f::itZeilen), 0);
    ASSERT_TRUE(such.click(f::itWeiter)) << such.error();
    // The search goes on behind the last hit and passes over row 1, whose text is "Wareneinkauf".
    EXPECT_EQ(d.curRow(f::itZeilen), 2) << "the next match";
    ASSERT_TRUE(such.type(f::tSuchText, "Kasse 9")) << such.error();
    ASSERT_TRUE(such.click(f::itWeiter)) << such.error();
    EXPECT_EQ(shown(), std::vector<std::string>{"Zu suchender Text wurde nicht gefunden !"});

    // The replace dialog takes the search dialog's place.
    QVX(ids::Kabu::cmdQVX_KabuReplace);
    // A new driver on the dialog now open: the search dialog was closed, so the earlier driver no
    // longer has a window.
    qvx::DlgDriver ersetzen(SuchDialog());
    ASSERT_TRUE(ersetzen.type(f::tSuchText, "verkauf")) << ersetzen.error();
    ASSERT_TRUE(ersetzen.click(f::itAlleErsetzen)) << ersetzen.error();
    // Replacing by nothing is refused with a message, and the texts stay as they are.
    EXPECT_EQ(shown(), std::vector<std::string>{"Bitte geben Sie etwas im Feld 'Ersetzen durch:' ein !"});
    ASSERT_TRUE(ersetzen.type(f::itErsetzText, "einnahme")) << ersetzen.error();
    ASSERT_TRUE(ersetzen.click(f::itAlleErsetzen)) << ersetzen.error();
    // The match may lie inside a word: "Barverkauf" becomes "Bar" + "einnahme". "Wareneinkauf"
    // holds "einkauf", not "verkauf", and is left alone.
    EXPECT_EQ(kabu().zeilen()[0].z.buchText, "Bareinnahme");
    EXPECT_EQ(kabu().zeilen()[1].z.buchText, "Wareneinkauf");
    EXPECT_EQ(kabu().zeilen()[2].z.buchText, "Bareinnahme");
    EXPECT_EQ(d.cellText(f::itZeilen, 2, f::tDlgBuchText), "Bareinnahme");
    // The dialog is modeless and does not close by itself, so the test closes it before the window
    // goes.
    SuchenSchliessen();
}


TEST_F(WindowTest, LoadingAsksToRemoveThePostingsOfDeletedLines)
{
    qvx::DlgDriver d = driver();
    typeLines(d, {{kVerkauf, "100,00"}, {kVerkauf, "50,00"}, {kVerkauf, "20,00"}});
    postLines();
    ASSERT_EQ(stored().size(), 3u);
    // The number of the first line, which is not deleted; it proves at the end that only the other
    // two postings were removed.
    const DWORD kept = stored()[0].buchNr;
    // The last two posted lines deleted: they wait as deleted lines.
    for (int row : {1, 2}) ASSERT_TRUE(DlgTableSetSel(kabu().dialog(), f::itZeilen, row, TRUE));
    // The order matters: the first answer goes to the deletion's question, the second to the
    // question of the reload that follows it.
    qvx::HeadlessMessages().answer(IDOK);
    qvx::HeadlessMessages().answer(IDYES);
    // Removing the postings is a run of its own with a result dialog; it reports two deleted.
    qvx::ScriptDialog("DlgInfo", [](qvx::DlgDriver& info) {
        EXPECT_EQ(info.text(20610), "2") << "deleted";
        EXPECT_TRUE(info.ok());
    });
    shown();
    QVX(ids::Kabu::cmdQVX_DelLine);
    // The reload after the deletion asks: "Ja" takes only their postings out.
    const auto texts = shown();
    ASSERT_GE(texts.size(), 2u) << ::testing::PrintToString(texts);
    EXPECT_NE(texts[1].find("Sie haben 2 Kassenbuchzeilen"), std::string::npos) << texts[1];
    const auto lines = stored();
    // Unlike the cut line that stayed marked as deleted, these leave the table, since their
    // postings are gone and nothing has to be remembered.
    ASSERT_EQ(lines.size(), 1u) << "the deleted lines are gone with their postings";
    EXPECT_EQ(lines[0].buchNr, kept);
    EXPECT_EQ(ledger::test::ReadHeader(window(), kept).number, kept) << "the other posting stays";
}


TEST_F(WindowTest, ANoteChangesAPostedLineAndADateBeforeTheOpeningIsMovedToIt)
{
    qvx::DlgDriver d = driver();
    typeLine(d, 0, kVerkauf, "10,00", "A-1");
    postLines();
    ASSERT_EQ(kabu().zeilen()[0].z.verarb, kasse::kGebucht);

    ASSERT_TRUE(d.selectRow(f::itZeilen, 0)) << d.error();
    qvx::HeadlessHostDialogs().reset();
    qvx::HeadlessHostDialogs().answerEdit("Quittung im Ordner 3");
    QVX(ids::Kabu::cmdQVX_KabuMemo);
    ASSERT_EQ(qvx::HeadlessHostDialogs().edits().size(), 1u);
    EXPECT_EQ(qvx::HeadlessHostDialogs().edits()[0].request.title, "Notiz für Zeile 1 (A-1)");
    EXPECT_EQ(kabu().zeilen()[0].z.memo, "Quittung im Ordner 3");
    // The line keeps its posting but no longer matches it, so it is marked changed and not new.
    EXPECT_EQ(kabu().zeilen()[0].z.verarb, kasse::kGeaendert) << "the posting takes the note with the next run";

    // The register opened on 1 January 2001: an earlier date becomes it.
    const int row = d.rows(f::itZeilen) - 1;
    shown();
    ASSERT_TRUE(d.enterCell(f::itZeilen, row, f::tDlgBelegDate, "15.12.2000")) << d.error();
    const auto texts = shown();
    ASSERT_EQ(texts.size(), 1u);
    // Only the start of the message is compared, as more text may follow.
    EXPECT_EQ(texts[0].rfind("Das angegebene Buchungsdatum liegt vor dem Eröffnungsdatum der Kasse.", 0), 0u);
    EXPECT_EQ(d.cellText(f::itZeilen, row, f::tDlgBelegDate), "01.01.2001");
}


TEST_F(WindowTest, TakingPostingsBackNeedsThePostingRight)
{
    using UnBuch = LONG (*)(HWND);
    // The function is fetched by name from the module, the way another module would call it.
    const auto unBuch = qvx::GetModuleProc<UnBuch>("KasseDialog", "UnBuchKabu");
    ASSERT_NE(unBuch, nullptr);
    // Only the posting right is cleared; the other rights stay, so the refusal can come from
    // nothing else.
    const DWORD ohne = GetModuleRights(window(), kKabuRechte) & ~kRechtBuchen;
    SetModuleRights(window(), kKabuRechte, &ohne);
    shown();
    EXPECT_EQ(unBuch(window()), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{
                           "Sie haben keine Berechtigung, Kassenbuchungen in der Buchhaltung zu ändern."});
}


// What the cash reports tell the window: take over the edit before a run
// (5), the working period is now printed (2), the printed state was reset (3).
TEST_F(WindowTest, TheReportsEventsSaveLockAndUnlockTheWindow)
{
    qvx::DlgDriver d = driver();
    typeLine(d, 0, kVerkauf, "12,00");
    // Typing alone writes nothing to the table, so a report would miss the line without the first
    // event.
    EXPECT_TRUE(stored().empty());
    const HWND menu = kabu().hauptfenster();
    EXPECT_TRUE(MenuIsItemEnabled(menu, ids::Kabu::cmdQVX_KabuCut));
    EXPECT_EQ(KabuFensterHinweis(5), 1);
    ASSERT_EQ(stored().size(), 1u) << "saved before the report reads the table";
    EXPECT_EQ(d.rows(f::itZeilen), 2) << "and a new row to type on";

    EXPECT_EQ(KabuFensterHinweis(2), 1);
    EXPECT_TRUE(kabu().gesperrt());
    // One row is left, the typed line; a locked period takes no new ones.
    EXPECT_EQ(d.rows(f::itZeilen), 1) << "the empty last row goes";
    EXPECT_FALSE(d.cellEditable(f::itZeilen, 0, f::tDlgBuchText));
    EXPECT_FALSE(MenuIsItemEnabled(menu, ids::Kabu::cmdQVX_KabuCut));
    EXPECT_TRUE(MenuIsItemEnabled(menu, ids::Kabu::cmdKassenBericht)) << "reports stay";

    // Unlocking brings back the editable cells, the menu commands and the empty row to type on.
    EXPECT_EQ(KabuFensterHinweis(3), 1);
    EXPECT_FALSE(kabu().gesperrt());
    EXPECT_TRUE(d.cellEditable(f::itZeilen, 0, f::tDlgBuchText));
    EXPECT_EQ(d.rows(f::itZeilen), 2);
    EXPECT_TRUE(MenuIsItemEnabled(menu, ids::Kabu::cmdQVX_KabuCut));
}

}  // namespace
}  // namespace kabu::test
