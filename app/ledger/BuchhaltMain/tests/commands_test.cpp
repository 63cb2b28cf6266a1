// The ledger's command module on the ledger fixture: every command of the
// ledger's menu and task trees, sent as the host sends a user's click,
// opens its dialog, list or print, or says that its part of the suite is
// still to come; the handlers' ranges, the questions and notifications of
// the extras, and the journal printed from the menu as from its function.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BuchhaltMain/module_instance.h"
#include "BuchhaltMain/tests/invoices_support.h"
#include "KtFibu/evaluation/journal.h"
#include "KtFibu/postings/booking_file.h"
#include "KtFibu/tests/posting_support.h"
#include "KtMain2/tests/evaluation_fixture.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tests/test_support.h"
#include "br/br_driver.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "forms/output.h"
#include "host/frame.h"
#include "host/window_services.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtFibu.h"
#include "ids/Zavi.h"
#include "res/menu.h"
#include "res/resource.h"
#include "testing/qt_app.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "win/module.h"
#include "wux/wux.h"

namespace {

using namespace ledger::test;
namespace z = ids::Zavi;

// The commands of the ledger's menu and task trees that reach this module
// (module 11), each once: a menu command as the menu sends it, a command
// only the trees know as its node.
std::map<UINT, std::optional<qvx::TaskNode>> moduleCommands()
{
    HINSTANCE zavi = ModuleFind("Zavi");
    std::map<UINT, std::optional<qvx::TaskNode>> commands;
    auto menu = qvx::LoadMenuResource(zavi, ResId("MAINMENU"));
    EXPECT_TRUE(menu);
    std::vector<qvx::MenuItem> stack = menu ? menu->items : std::vector<qvx::MenuItem>{};
    while (!stack.empty()) {
        const qvx::MenuItem item = stack.back();
        stack.pop_back();
        for (const qvx::MenuItem& child : item.items) stack.push_back(child);
        if (item.popup || item.id == 0 || !FindResourceBytes(zavi, ResId(1001), ResId(item.id))) continue;
        auto entry = qvx::LoadCommandMapEntry(zavi, item.id);
        if (entry && entry->module == 11) commands[item.id];
    }
    for (const auto& r : ModuleListResources(zavi)) {
        if (!(r.type == ResId(1007))) continue;
        auto tree = qvx::LoadTaskTree(zavi, r.name);
        if (!tree) continue;
        std::vector<const qvx::TaskNode*> nodes;
        qvx::fixture::CollectTreeCommands(tree->nodes, nodes);
        for (const qvx::TaskNode* node : nodes)
            if (node->module == 11 && !commands.count(node->id)) commands[node->id] = *node;
    }
    return commands;
}

class LedgerCommands : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // The groups' collective accounts are closed to direct postings, as
        // the group lists require before they close.
        qvx::RecordPtr accounts(dbCreateOpenRecord(window(), nullptr, "*sSachKto", 1));
        for (const char* collective : {kReceivables, kPayables}) {
            SetFieldValue(accounts.get(), ids::KtrWin::SachKtoNummer, collective);
            ASSERT_TRUE(dbFind(accounts.get(), ids::KtrWin::SachKtoNummer));
            const LONG locked = 1;
            SetFieldValue(accounts.get(), ids::KtrWin::SachKtoBuchsperre, &locked);
            ASSERT_TRUE(dbUpdate(accounts.get(), ids::KtrWin::SachKtoNummer));
        }
        // The constants dialog checks the fixed accounts after OK.
        completeFixedAccounts();
        // An evaluation text with an account for the assignment list.
        masterdata::test::StoreEvaluationText(window(), {"B100", 0, "Technische Anlagen", ""});
        masterdata::test::StoreLedgerAccount(window(), {"S0420", "Technische Anlagen", "B100", ""});
        company().frame().global_forms = KONTORA_FORMS;
        ws_ = qvx::fixture::OpenApplication(company(), "Zavi");
        ASSERT_NE(ws_, nullptr);
        reset();
    }
    void TearDown() override
    {
        company().frame().closeAll();
        PostingTest::TearDown();
    }

    void reset()
    {
        qvx::HeadlessMessages().reset();
        qvx::ClearHeadlessDialogRuns();
        qvx::ClearHeadlessBrowseRuns();
        qvx::forms::DefaultRecordingOutput().jobs = 0;
    }

    // What the last command opened: its dialogs, lists, prints and
    // messages, in this order of kinds, "; " between them.
    std::string opened()
    {
        std::string what;
        auto add = [&what](const std::string& s) { what += (what.empty() ? "" : "; ") + s; };
        for (const auto& run : qvx::HeadlessDialogRuns()) add("Dialog " + run.name);
        for (const auto& run : qvx::HeadlessBrowseRuns()) add("Liste " + run.name);
        if (int jobs = qvx::forms::DefaultRecordingOutput().jobs) add("Druck " + std::to_string(jobs));
        for (const std::string& text : qvx::fixture::ShownTexts()) add("Meldung " + text);
        return what;
    }

    // The command sent as the host sends a user's click in the menu or on
    // the node of the task tree: the result and what it opened.
    std::string click(UINT commandId, const std::optional<qvx::TaskNode>& node = std::nullopt)
    {
        reset();
        const LONG result = node ? company().frame().taskCommand(ws_, *node)
                                 : company().frame().command(ws_, commandId, true);
        return std::to_string(result) + " " + opened();
    }

    // The handler called with the id; a question it asks gets the answer.
    LONG call(const char* handler, UINT commandId, int answer = 0)
    {
        reset();
        if (answer) qvx::HeadlessMessages().answer(answer);
        return qvx::fixture::Handler("BuchhaltMain", handler)(commandId);
    }

    qvx::Workspace* ws_ = nullptr;
};

std::string ownText(UINT id) { return ktutils::LoadText(id, buchhaltmain::Instance()); }

TEST_F(LedgerCommands, EveryCommandOfTheMenuAndTheTaskTreesOpensWhatItStandsFor)
{
    // What each command opens, with the handler's result; dialogs and
    // lists are left unanswered. The statutory depreciation table,
    // the closing wizards, re-reading the chart's tables and the form
    // designer come with later parts of the suite.
    const std::map<UINT, std::string> expected = {
        {z::cmdStamm_Fkonst, "1 Dialog Mandant bearbeiten - MUSTER"},
        {z::cmdStamm_FibuKonst, "1 Dialog FiBu-Konstanten"},
        {z::cmdStamm_StBezKunden, "1 Liste SteuerKunden"},
        {z::cmdStamm_StBezLieferanten, "1 Liste SteuerLieferanten"},
        {z::cmdStamm_StBezSachkonten, "1 Liste SteuerSachkonten"},
        {z::cmdStamm_StBezUst, "1 Liste StbezUst"},
        {z::cmdStamm_StBezVst, "1 Liste StbezVst"},
        {z::cmdStamm_SteuerTabUSt, "1 Liste BrStTabUst"},
        {z::cmdStamm_SteuerTabVSt, "1 Liste BrStTabVst"},
        {z::cmdStamm_UmsatzKto, "1 Liste EURMaske"},
        {z::cmdStamm_KundenGr, "1 Liste KundenGr"},
        {z::cmdStamm_LieferantenGr, "1 Liste LieferantenGr"},
        {z::cmdStamm_ZKD, "1 Liste BrZkd"},
        {z::cmdStamm_Inkasso, "1 Liste BrInkasso"},
        {z::cmdStamm_MahnStufen, "1 Liste BrMahn"},
        {z::cmdStamm_BilanzTxt, "1 Liste BrBilzNormal"},
        {z::cmdStamm_EditUStVor, "1 Liste BrUstVor"},
        {z::cmdStamm_Kunden, "1 Liste BrKunden"},
        {z::cmdStamm_Lieferanten, "1 Liste BrLieferanten"},
        {z::cmdStamm_PersKtoSA, "1 Dialog Personenkonten-Schnelländerung"},
        {z::cmdStamm_Sachkonten, "1 Liste BrSachkto"},
        {z::cmdStamm_Anlagen, "1 Liste BrAnl2"},
        {z::cmdStamm_AnlageGr, "1 Liste AnlGruppe"},
        {z::cmdStamm_AfATabelle, "1 Liste BrAfATabelle"},
        {z::cmdStamm_SAfATabellen, "1 Liste BrSAfA"},
        {z::cmdStamm_Buchungstexte, "1 Liste BrBuchTxt"},
        {z::cmdStamm_Gevo, "1 Liste BrGevo"},
        {z::cmdStamm_Gevobaum, "1 Liste BrGevoBaum"},
        {z::cmdReport_Buchungsprotokoll, "0 Dialog BUCHPROTO"},
        {z::cmdReport_Buchungsjournal, "0 Dialog BUCHJOU"},
        {z::cmdReport_Kontenblaetter, "0 Dialog KTOBLAT"},
        {z::cmdReport_SaldenListe, "1 Dialog SALDENLISTE"},
        {z::cmdReport_AnlagenListe, "0 Dialog ANLLISTE"},
        {z::cmdReport_IFBListe, "0 Dialog IFBLISTE"},
        {z::cmdReport_OPListe, "1 Dialog OPLISTEDRUCK"},
        {z::cmdReport_RechnungsJournal, "1 Dialog RECHNUNGSJOURNAL"},
        {z::cmdReport_OPSteuerJournal, "1 Dialog OPSTEUER"},
        {z::cmdReport_OPUmbuchJournal, "0 Dialog OPUMBUCHUNGSJOURNAL"},
        {z::cmdReport_MahnungsListe, "0 Dialog MAHNUNGEN"},
        {z::cmdReport_OPListe2, "1 Dialog OPLISTEDRUCK"},
        {z::cmdReport_UstVoranmeldung, "1 Dialog UVADRUCK"},
        {z::cmdReport_EGMeldung, "1 Dialog ZUSAMMMELDUNG"},
        {z::cmdReport_ZahlungsJournal, "1 Dialog STEUERJOURNAL"},
        {z::cmdReport_Abschlusslisten, "1 Dialog BILANZLISTE"},
        {z::cmdReport_PeriodenVergleich, "0 Dialog VERGLEICH"},
        {z::cmdReport_Kontenzuordnung, "1 Druck 1"},
        // The designer starts only where it is installed beside the program.
        {z::cmdExtras_StartFormDesigner, "1 "},
        {z::cmdExtras_Saldovortrag, "1 Dialog Saldovortrags-Assistent"},
        {z::cmdExtras_AbschlWizard2, "1 Dialog Abschlußarbeiten"},
        {z::cmdExtras_AbschlWizard, "1 Dialog Abschlußarbeiten"},
        {z::cmdExtras_PeriodenAbschluss, "1 Dialog PERIODENABSCHLUSS"},
        // The asset list, opened before, disables the asset accruals and the
        // investment-allowance allocation: the fixture has no assets.
        {z::cmdExtras_BuchenAbgrenzung, "0 "},
        // The fixture defines no private shares: the functions say so.
        {z::cmdExtras_BuchenPrivAnteil, "1 Meldung Sie haben keine Privatanteile festgelegt!"},
        {z::cmdExtras_ResetPrivAnteil,
         "1 Meldung Es ist kein Konto für die Privatanteile in den Festkonten angegeben!; Meldung Es sind Fehler "
         "aufgetreten"},
        {z::cmdIFBZuordnung, "0 "},
        {z::cmdExtras_DATEV, "1 Dialog DATEV-Assistent"},
        // The file choice, left unanswered, cancels the import.
        {z::cmdImport, "0 "},
        {z::cmdExport, "1 Dialog Buchungs-Export"},
        {z::cmdCheck, "1 Dialog Konsistenzprüfungsassistent"},
        {z::cmdExtras_ChangeBuchdate, "1 Dialog BUCHDATE"},
        {z::cmdReport_PrintAkonto, "1 Dialog PRINTAKONTO"},
        {z::cmdBrowseBuchJahr, "1 Dialog FIBUKOPF"},
        {z::cmdReBuildSalden, "1 Dialog SALDENREBUILD"},
        {z::cmdExtras_ReRead, "1 Dialog REREAD"},
        {z::cmdExtras_OpAbgleich, "1 Meldung " + ownText(ids::BuchhaltMain::sOpAbgleichFrage)},
    };
    std::size_t sent = 0;
    for (const auto& [id, node] : moduleCommands()) {
        ++sent;
        auto it = expected.find(id);
        EXPECT_EQ(click(id, node), it == expected.end() ? "(unbekannt)" : it->second) << id;
    }
    EXPECT_EQ(sent, expected.size());
}

}  // namespace

// Counts the custom events that reach the windows of the ledger's main
// window: a dialog opened there (never run) hears each one.
class Notifications {
public:
    explicit Notifications(HWND mainWindow)
        : dialog_(DlgOpen(mainWindow, ktfibu::Instance(), "BUCHJOU", reinterpret_cast<LPARAM>(&count_)))
    {
        EXPECT_NE(dialog_, nullptr);
        DlgOnEvent(dialog_, 0, DLGEVENT_CUSTOM, [](int, tagDLGEVENTPARAMS* p, LPARAM user) {
            if (p->lParam == 0) ++*reinterpret_cast<int*>(user);
            return 1;
        });
    }
    ~Notifications() { DlgClose(dialog_); }
    int count() const { return count_; }

private:
    int count_ = 0;
    HWND dialog_;
};

TEST_F(LedgerCommands, HandlersAnswerZeroForIdsTheyDoNotServe)
{
    const struct {
        const char* handler;
        UINT id;
    } others[] = {
        {"Stamm", z::mnuOpUebersicht},              // before the range
        {"Stamm", z::cmdReport_Buchungsprotokoll},  // after it
        {"Report", z::cmdExtras_StartFormDesigner},
        {"Extras", z::cmdExtras_OpAbgleich + 1},
        {"Extras", z::mnuOpUmbuchung},   // the posting mask's
        {"Extras", z::cmdIFBZuordnung},  // its own handler's
        {"Extras", z::cmdImport},
        {"Extras", z::mnuLetzteBuchung},
        {"Extras", z::cmdReBuildSalden},
    };
    for (const auto& c : others) {
        EXPECT_EQ(call(c.handler, c.id), 0) << c.handler << " " << c.id;
        EXPECT_EQ(opened(), "") << c.handler << " " << c.id;
    }
}

TEST_F(LedgerCommands, NotificationsFollowWhatTheListsAndDialogsReport)
{
    Notifications notified(ws_->window());
    // The constants dialog left with Cancel changed nothing; with OK it
    // reports the stored constants.
    EXPECT_EQ(call("Stamm", z::cmdStamm_FibuKonst), 1);
    EXPECT_EQ(notified.count(), 0);
    qvx::ScriptDialog("FiBu-Konstanten", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()) << d.error(); });
    EXPECT_EQ(call("Stamm", z::cmdStamm_FibuKonst), 1);
    EXPECT_EQ(notified.count(), 1);
    // The revenue accounts never notify, chosen or not.
    qvx::ScriptBrowser("EURMaske", [](qvx::BrowseDriver& list) { EXPECT_TRUE(list.close()) << list.error(); });
    EXPECT_EQ(call("Stamm", z::cmdStamm_UmsatzKto), 1);
    EXPECT_EQ(notified.count(), 1);
    // The tax table notifies when its list reports a change.
    qvx::ScriptBrowser("BrStTabUst",
                       [](qvx::BrowseDriver& list) { EXPECT_TRUE(list.select(0) && list.choose()) << list.error(); });
    EXPECT_EQ(call("Stamm", z::cmdStamm_SteuerTabUSt), 1);
    EXPECT_EQ(notified.count(), 2);
    // The fiscal years notify whatever their dialog did.
    EXPECT_EQ(call("BrowseBuchJahr", z::cmdBrowseBuchJahr), 1);
    EXPECT_EQ(notified.count(), 3);

    // The open-item reconciliation answered No: nothing runs, nothing is
    // notified; Yes runs it and notifies.
    EXPECT_EQ(call("Extras", z::cmdExtras_OpAbgleich, IDNO), 1);
    EXPECT_EQ(opened(), "Meldung " + ownText(ids::BuchhaltMain::sOpAbgleichFrage));
    EXPECT_EQ(notified.count(), 3);
    EXPECT_EQ(call("Extras", z::cmdExtras_OpAbgleich, IDYES), 1);
    EXPECT_EQ(notified.count(), 4);
}

TEST_F(LedgerCommands, ClosingCommandsNeedTheClosingRight)
{
    const DWORD noClosing = GetModuleRights(ws_->window(), 1) & ~DWORD{0x20};
    SetModuleRights(ws_->window(), 1, &noClosing);
    const std::string refused = "Meldung " + ownText(ids::BuchhaltMain::sKeinAbschlussRecht);
    for (UINT id : {z::cmdExtras_BuchenPrivAnteil, z::cmdExtras_ResetPrivAnteil, z::cmdExtras_OpAbgleich}) {
        EXPECT_EQ(call("Extras", id), 1) << id;
        EXPECT_EQ(opened(), refused) << id;
    }
}

TEST_F(LedgerCommands, AFailedPrivateSharePostingLeavesTheMenuAsItWas)
{
    HWND main = ws_->window();
    MenuEnableItem(main, z::cmdExtras_BuchenPrivAnteil, TRUE);
    MenuEnableItem(main, z::cmdExtras_ResetPrivAnteil, FALSE);
    EXPECT_EQ(call("Extras", z::cmdExtras_BuchenPrivAnteil), 1);
    EXPECT_NE(opened(), "");
    EXPECT_TRUE(MenuIsItemEnabled(main, z::cmdExtras_BuchenPrivAnteil));
    EXPECT_FALSE(MenuIsItemEnabled(main, z::cmdExtras_ResetPrivAnteil));
}

// The text of a PDF file, as pdftotext lays it out.
std::string PdfText(const std::string& pdf)
{
    std::string out;
    if (FILE* pipe = popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

TEST_F(LedgerCommands, TheJournalFromTheMenuIsTheJournalOfItsFunction)
{
    buchhaltmain::test::PostInvoices(window(), {{"R1", 1}, {"R2", 2}, {"R3", 3}, {"R4", 4}});
    auto periodsOneToThree = [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(ids::KtFibu::itBuchJouJahr, "2001")) << d.error();
        EXPECT_TRUE(d.enter(ids::KtFibu::itBuchJouVon, "1")) << d.error();
        EXPECT_TRUE(d.enter(ids::KtFibu::itBuchJouBis, "3")) << d.error();
        d.ok();
    };
    std::string texts[2];
    for (int direct : {0, 1}) {
        ktutils::test::PicturedPrint print(direct ? "journal-direkt" : "journal-menue", "buchhaltmain");
        qvx::ScriptDialog("BuchJou", periodsOneToThree);
        EXPECT_EQ(direct ? Buchungsjournal(window()) : click(z::cmdReport_Buchungsjournal).front() - '0', 1);
        texts[direct] = PdfText(
            ktutils::test::PicturePath(direct ? "journal-direkt.pdf" : "journal-menue.pdf", "buchhaltmain"));
    }
    EXPECT_NE(texts[0].find("Buchungsjournal"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[0].find("R4"), std::string::npos) << "period 4 lies outside the range";
    EXPECT_EQ(texts[0], texts[1]);
}

TEST_F(LedgerCommands, ImportPostsTheChosenBookingFile)
{
    buchhaltmain::test::PostInvoices(window(), {{"R1", 1}});
    // In the company's own folder: other test programs running beside this
    // one write a booking file of the same name.
    const std::string file = (std::filesystem::path(company().folder()) / "Buchung.ASC").string();
    ASSERT_EQ(FibuExportBuchungen(window(), Period(1), Period(13), ktfibu::kExportOpAll, file.c_str()), 1);

    // Cancelling the file choice imports nothing.
    qvx::HeadlessFiles().reset();
    EXPECT_EQ(call("Import", z::cmdImport), 0);
    ASSERT_EQ(qvx::HeadlessFiles().requests().size(), 1u);
    const qvx::FileDialogRequest asked = qvx::HeadlessFiles().requests()[0];
    EXPECT_EQ(asked.title, "Buchungs-Import");
    EXPECT_EQ(asked.flags, 0);
    EXPECT_NE(asked.name.find("Buchung.ASC"), std::string::npos) << asked.name;
    ASSERT_EQ(asked.filters.size(), 1u);
    EXPECT_EQ(asked.filters[0].pattern, "*.ASC");
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 1);

    // The chosen file is posted; the file is kept (No to its deletion).
    qvx::HeadlessFiles().pick(file);
    // What the import showed names the cause of a failure.
    EXPECT_EQ(call("Import", z::cmdImport, IDNO), 1) << opened();
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 2);
    qvx::HeadlessFiles().reset();
}
