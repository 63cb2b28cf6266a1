// The company constants dialog on the fixture company: its refusals keep
// it open on the page of the field, a save stores the constants; and the
// creation of a company file from the set-up's choices.
#include <gtest/gtest.h>

#include <filesystem>

#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/server_login.h"
#include "KtUtils/setup_wizard.h"
#include "KtUtils/tests/test_support.h"
#include "db/db.h"
#include "db/pg_connection.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "qtui/print_preview.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace u = ids::KtUtils;
using ktutils::test::Messages;
using qvx::DlgDriver;

namespace {

// Edits the fixture company through its constants dialog and creates further companies directly or
// through the set-up wizard. Scripts are registered first and run inside the call that opens their
// dialog; afterwards the tests read the stored record, the printed page or the new company file.
// KtEditMandant returns 1 after a save and 0 after a cancel. Messages are logged instead of
// displayed, and an answer to a question has to be queued before the step that asks it.
constexpr char kCaption[] = "Mandant bearbeiten - MUSTER";

// Searches all messages logged since the last reset, not just the newest. A test that must tell
// two occasions apart has to reset the log in between.
bool shown(const std::string& part)
{
    for (const std::string& m : Messages())
        if (m.find(part) != std::string::npos) return true;
    return false;
}

// Reads one constant from the company's record through KtGetFKonst, so the tests compare what was
// stored and not what a dialog displayed. If the record cannot be had, the result is an empty
// text.
std::string constantText(HWND w, WORD field)
{
    tagWUXRECORD* konst = nullptr;
    char text[128] = "";
    if (KtGetFKonst(w, &konst, FALSE)) GetFieldValue(konst, field, text);
    return text;
}

class CompanyDialog : public ktutils::test::CompanyTest {};

TEST_F(CompanyDialog, RefusalsKeepTheDialogOnTheirPageAndOkStores)
{
    HWND w = open();
    qvx::ScriptDialog(kCaption, [](DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(ktutils::kPageFinanz));
        EXPECT_TRUE(d.selectText(k::FKonstBundeslandD, "Bayern"));
        // The format FFFBBBUUUUP asks for 3 + 3 + 4 + 1 = 11 digits, and the number entered has
        // ten. Entering it brings up the explanation at once, yet the wrong number stays in the
        // field.
        EXPECT_TRUE(d.enter(k::FKonstSteuerNr, "1234567890"));
        // The legend's layout codes are laid out, not shown.
        EXPECT_TRUE(shown("Format ist FFFBBBUUUUP, \nwobei \nF die Finanzamtsnummer,\nB die Bezirksnummer,"))
            << ::testing::PrintToString(Messages());
        EXPECT_FALSE(shown("$c"));
        // Clears the explanation from the log, so that the message checked after OK cannot be one
        // from the time of entry.
        qvx::HeadlessMessages().reset();
        EXPECT_TRUE(d.selectPage(ktutils::kPageEdit));
        // OK is pressed from another page on purpose: the refusal has to lead back to the page
        // with the wrong field. The payment check further down does the same.
        d.ok();
        EXPECT_EQ(d.page(), ktutils::kPageFinanz);
        EXPECT_TRUE(shown("nicht gültig"));
        EXPECT_TRUE(d.enter(k::FKonstSteuerNr, "12345678901"));

        EXPECT_TRUE(d.selectPage(ktutils::kPageZvk));
        // This payment method needs a house bank, which the company does not have. OK is therefore
        // refused until the first entry is chosen again.
        EXPECT_TRUE(d.select(k::FKonstZVKZahlArt, 1));
        EXPECT_TRUE(d.selectPage(ktutils::kPageEdit));
        d.ok();
        EXPECT_EQ(d.page(), ktutils::kPageZvk);
        EXPECT_TRUE(shown("keine Hausbank"));
        EXPECT_TRUE(d.select(k::FKonstZVKZahlArt, 0));
        EXPECT_TRUE(d.select(u::itZvkVariable, 1));  // "$Z" into the first purpose line
        EXPECT_EQ(d.text(k::FKonstZVKVZKonst), "$Z");

        EXPECT_TRUE(d.selectPage(ktutils::kPageEdit));
        // The country code cannot be changed for an existing company.
        EXPECT_FALSE(d.enabled(k::FKonstLaendercode));
        EXPECT_TRUE(d.enter(k::FKonstName1, "Muster AG"));
        EXPECT_TRUE(d.ok());
    });
    // Runs the script above; the three constants read afterwards show that the refused attempts
    // did not hinder the final save.
    EXPECT_EQ(KtEditMandant(w), 1);
    EXPECT_EQ(constantText(w, k::FKonstName1), "Muster AG");
    EXPECT_EQ(constantText(w, k::FKonstSteuerNr), "12345678901");
    EXPECT_EQ(constantText(w, k::FKonstZVKVZKonst), "$Z");
}

TEST_F(CompanyDialog, ThePrintGivesTheSheetOfTheValuesAsShown)
{
    HWND w = open();
    // The print takes its layout from this form library. It is set before the dialog opens,
    // because the print command is given from inside it.
    company_->frame().global_forms = KTUTILS_COMPANY_FORMS;
    qvx::ScriptDialog(kCaption, [](DlgDriver& d) {
        // The new name is entered but never saved. The sheet must carry it while the stored record
        // keeps "Muster GmbH", which proves that the print reads the dialog's fields.
        EXPECT_TRUE(d.enter(k::FKonstName1, "Muster & Söhne GmbH"));
        EXPECT_TRUE(d.command(u::cmdFKonstDrucken));
        ktutils::test::Picture(d.window(), "fkonst_edit.png");
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(KtEditMandant(w), 0);
    const auto& pages = qvx::forms::DefaultRecordingOutput().last.pages;
    ASSERT_EQ(pages.size(), 1u);
    const std::string all = pages[0].allText();
    for (const char* expected : {"Firmenkonstanten", "MUSTER", "Muster & Söhne GmbH", "Hauptstraße 1", "80331",
                                 "München", "Deutschland", "Zahlungsart:", "Keine"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
    for (int block : {1, 2, 3}) EXPECT_TRUE(pages[0].hasBlock(block)) << block;
    // Printing stores nothing.
    EXPECT_EQ(constantText(w, k::FKonstName1), "Muster GmbH");

    // The sheet as it is drawn.
    struct Picture : qvx::forms::FormOutput {
        // Takes the place of the recording output and draws the first page into an image file. It
        // returns 1 when the image was saved and -1 when not, and a print that worked is expected
        // to give 1 below.
        int output(HFORM form, qvx::forms::OutputChannel) override
        {
            return qvx::RenderFormPage(form, 0, QSize(1240, 1754))
                           .save(QString::fromStdString(ktutils::test::PicturePath("fkonst_druck.png")))
                       ? 1
                       : -1;
        }
    } picture;
    // The output is a local object, so it must be taken out again with a null pointer before the
    // test ends; otherwise later prints would call an object that is gone.
    qvx::forms::SetFormOutput(&picture);
    tagWUXRECORD* current = nullptr;
    ASSERT_TRUE(KtGetFKonst(w, &current, FALSE));
    EXPECT_EQ(ktutils::PrintCompanyConstants(w, current), 1);
    qvx::forms::SetFormOutput(nullptr);

    // Without the form library the print fails and says nothing is printed.
    company_->frame().global_forms = company_->folder() + "/fehlt.frm";
    EXPECT_EQ(ktutils::PrintCompanyConstants(w, current), 0);
}

TEST_F(CompanyDialog, AClosedLastYearAsksForANewOneBeforeLeaving)
{
    HWND w = open();
    // A company booking in euro, its only year closed.
    EXPECT_TRUE(dbCommandSQL(w, "UPDATE sFKonst SET FKonstFibuWaehrung = 1"));
    // Month 13 marks the year as closed. The fixture has just this one year, so no open year is
    // left to post in.
    EXPECT_TRUE(dbCommandSQL(w, "UPDATE bFibuHd SET FKopfAbgMonat = 13, FKopfBuchWaehrung = 1"));
    EXPECT_TRUE(dbCommandSQL(w, "UPDATE sFKonst SET FKonstKontenrahmen = 'SKR 03'"));
    qvx::ScriptDialog(kCaption, [](DlgDriver& d) {
        // The first cancel does not close the dialog: it brings the message and turns to the page
        // of the fiscal years, where a new year can be created.
        d.cancel();
        EXPECT_TRUE(shown("neues Buchungsjahr"));
        EXPECT_EQ(d.page(), ktutils::kPageBuJahr);
        // The page names the company's chart beside its years.
        EXPECT_EQ(d.text(k::FKonstKontenrahmen), "SKR 03");
        // Registered inside the running script, before the click: the click opens the second
        // dialog and returns only when that one has been closed.
        qvx::ScriptDialog("BuJahrCreate", [](DlgDriver& y) { EXPECT_TRUE(y.ok()); });
        EXPECT_TRUE(d.click(u::itBuJahrNeu));
        EXPECT_EQ(d.entries(u::itBuJahrListe).size(), 15u);
        // With an open year available the same cancel now goes through.
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(KtEditMandant(w), 0);
}

TEST_F(CompanyDialog, SwitchingTheMailTextAsksAndNoDiscardsTheEdit)
{
    HWND w = open();
    qvx::ScriptDialog(kCaption, [](DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(ktutils::kPageMailText));
        // The variable chosen next is put behind the text already there, so the trailing blank is
        // kept in "Guten Tag $A".
        EXPECT_TRUE(d.enter(u::itMailText, "Guten Tag "));
        EXPECT_TRUE(d.select(u::itMailTextVariable, 0));  // "$A"
        EXPECT_EQ(d.text(u::itMailText), "Guten Tag $A");
        // The answer is queued first, as the question comes up within the selection of the other
        // text. No drops the edit but still changes to the other text.
        qvx::HeadlessMessages().answer(IDNO);
        EXPECT_TRUE(d.select(u::itMailTextArt, 1));
        EXPECT_TRUE(shown("Der Text wurde geändert"));
        EXPECT_EQ(d.text(u::itMailText), "");
        // Back at the first text the field is empty: the refused edit was not kept anywhere.
        EXPECT_TRUE(d.select(u::itMailTextArt, 0));
        EXPECT_EQ(d.text(u::itMailText), "");
        EXPECT_TRUE(d.enter(u::itMailText, "Hallo"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(KtEditMandant(w), 1);
    tagWUXRECORD* konst = nullptr;
    ASSERT_TRUE(KtGetFKonst(w, &konst, FALSE));
    const char* text = nullptr;
    // The mail text is fetched as a pointer instead of being copied into a buffer of fixed length.
    // A pointer that is still null is compared as an empty text.
    GetFieldValue(konst, k::FKonstFMailText, &text);
    EXPECT_STREQ(text ? text : "", "Hallo");
}

class CompanyFile : public ktutils::test::CompanyTest {
protected:
    // The smallest choice for a new company: a path and a first year, with neither a chart nor a
    // server. Tests add those where they need them.
    ktutils::NewCompany choice(const std::string& path)
    {
        ktutils::NewCompany c;
        c.path = path;
        c.firstYear = 2026;
        return c;
    }
    // A fresh constants record with just the short name set. The returned pointer owns it; where
    // it is used as a temporary in a call, the record lives until that call is done.
    qvx::RecordPtr constants(HWND w, const char* shortName)
    {
        qvx::RecordPtr r(CreateRecord(w, nullptr, "*sFKonst"));
        SetFieldValue(r.get(), k::FKonstKurzbez, shortName);
        return r;
    }
};

TEST_F(CompanyFile, AMissingTemplateLeavesNoFileAndAReplacedFileIsBackedUp)
{
    HWND w = open();
    const std::string path = company_->folder() + "/Zweite.ktr";
    ktutils::ChartOfAccounts chart{'1', "SKR 03", "fehlt.ktr"};
    ktutils::NewCompany c = choice(path);
    // The choice only points at the chart, so the local chart has to outlive the call. Its
    // template folder is never created, which makes the copy fail, and no half-made company may be
    // left at the path.
    c.chart = &chart;
    c.chartFolder = company_->folder() + "/Vorlagen";
    EXPECT_FALSE(ktutils::CreateCompanyFile(w, constants(w, "Zweite").get(), c, false));
    EXPECT_TRUE(shown("Kann Mandantenvorlage"));
    EXPECT_FALSE(fs::exists(path));

    // Without a chart no template is needed, so the same path works now and provides the file to
    // be replaced.
    ASSERT_TRUE(ktutils::CreateCompanyFile(w, constants(w, "Zweite").get(), choice(path), false));
    qvx::HeadlessMessages().answer(IDYES);
    // The path is taken this time, so the call asks before it overwrites; the queued Yes lets it
    // go on.
    ASSERT_TRUE(ktutils::CreateCompanyFile(w, constants(w, "Dritte").get(), choice(path), true));
    EXPECT_TRUE(shown("Überschreiben"));
    int backups = 0;
    for (const auto& e : fs::directory_iterator(fs::path(company_->folder()) / "Backup"))
        backups += e.path().filename().string().rfind("Zweite_", 0) == 0;
    EXPECT_EQ(backups, 1);
    qvx::RecordPtr konst(CreateRecord(w, nullptr, "*sFKonst"));
    ASSERT_TRUE(dbOpenRecordEx(konst.get(), path.c_str(), 3));
    ASSERT_TRUE(dbGetFirst(konst.get(), 0));
    char shortName[64] = "";
    GetFieldValue(konst.get(), k::FKonstKurzbez, shortName);
    // The file is still called Zweite.ktr but holds the company "Dritte": its contents were
    // replaced and not added to.
    EXPECT_STREQ(shortName, "Dritte");
}

}  // namespace

namespace {

// Charts of accounts configured for Germany: the taxation page offers both
// methods, the chart list follows them, and the chosen chart's template
// becomes the company file.
TEST_F(CompanyFile, TheWizardOffersTheChartsThatFitTaxationAndProfitMethod)
{
    HWND w = open();
    const std::string templates = company_->folder() + "/Vorlagen";
    fs::create_directories(templates);
    // The template is an empty file. That is enough here, because the wizard only has to find it
    // and write the new company's constants.
    ASSERT_TRUE(qvx::WriteFileAtomically(templates + "/skr03.ktr", std::string_view()));
    const char* key = "Kontenrahmen\\49";
    // Each character of this value is the identifier of one chart, and the chart's settings carry
    // it as a suffix: "Name 1" belongs to 1, "Name E" to E.
    RegistrySetValue(w, key, "Kontenrahmen", "1E", QVT_TEXT, 1);
    RegistrySetValue(w, key, "Directory", templates.c_str(), QVT_TEXT, 1);
    RegistrySetValue(w, key, "Name 1", "SKR 03", QVT_TEXT, 1);
    RegistrySetValue(w, key, "Datei 1", "skr03.ktr", QVT_TEXT, 1);
    RegistrySetValue(w, key, "Name E", "SKR 03 EÜR", QVT_TEXT, 1);
    // A variable is needed because the setting is passed by address. Only chart E gets the two
    // flags; chart 1 has neither and so counts as a chart for accrual taxation and a balance
    // sheet.
    const LONG on = 1;
    RegistrySetValue(w, key, "EÜR E", &on, QVT_LONG, 1);
    RegistrySetValue(w, key, "IstVersteuerung E", &on, QVT_LONG, 1);

    qvx::ScriptDialog("Mandant anlegen", [](DlgDriver& d) {
        ASSERT_TRUE(d.next());
        EXPECT_TRUE(d.enter(k::FKonstKurzbez, "Vierte"));
        EXPECT_TRUE(d.enter(u::itWizDatei, "Vierte"));
        // Four steps lead from the name page to the taxation page. The page check behind the loop
        // fails first if a page is added in between.
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(d.next());
        ASSERT_EQ(d.page(), ktutils::kWizTaxation);
        EXPECT_TRUE(d.visible(u::itWizIst));
        EXPECT_TRUE(d.click(u::itWizIst));
        EXPECT_TRUE(d.click(u::itWizEuer));
        ktutils::test::Picture(d.window(), "fkonstwiz_info1.png");
        ASSERT_TRUE(d.next());
        // Cash-basis taxation with income-surplus accounting leaves chart E alone in the list.
        // Being the only entry does not select it, so the wizard does not go on yet.
        EXPECT_EQ(d.entries(u::itWizKontenrahmen), std::vector<std::string>{"SKR 03 EÜR"});
        EXPECT_FALSE(d.nextEnabled());
        ASSERT_TRUE(d.prev());
        EXPECT_TRUE(d.click(u::itWizSoll));
        EXPECT_TRUE(d.click(u::itWizBilanz));
        ASSERT_TRUE(d.next());
        // Going back and choosing the other two methods rebuilds the list: now only chart 1 fits.
        EXPECT_EQ(d.entries(u::itWizKontenrahmen), std::vector<std::string>{"SKR 03"});
        // Space chooses the chart and stays; a double click moves on.
        EXPECT_TRUE(d.spaceOn(u::itWizKontenrahmen, 0));
        EXPECT_EQ(d.page(), ktutils::kWizChart);
        EXPECT_TRUE(d.nextEnabled());
        ktutils::test::Picture(d.window(), "fkonstwiz_skr_liste.png");
        EXPECT_TRUE(d.dblClick(u::itWizKontenrahmen, 0));
        EXPECT_EQ(d.page(), ktutils::kWizYear);
        ASSERT_TRUE(d.next());
        EXPECT_NE(d.text(u::itWizZusammenfassung).find("SKR 03 / "), std::string::npos);
        EXPECT_TRUE(d.ok());
    });
    std::string path;
    // The wizard returns the path of the created file; the name "Vierte" typed without an
    // extension has become Vierte.ktr.
    ASSERT_TRUE(ktutils::RunSetupWizard(w, path));
    EXPECT_EQ(fs::path(path).filename(), "Vierte.ktr");
    qvx::RecordPtr konst(CreateRecord(w, nullptr, "*sFKonst"));
    ASSERT_TRUE(dbOpenRecordEx(konst.get(), path.c_str(), 3));
    ASSERT_TRUE(dbGetFirst(konst.get(), 0));
    char chart[64] = "";
    GetFieldValue(konst.get(), k::FKonstKontenrahmen, chart);
    EXPECT_STREQ(chart, "SKR 03");
    // Made from a template: upgraded when it is first opened.
    LONG structure = -1;
    GetFieldValue(konst.get(), k::FKonstTabUpdMPlatz, &structure);
    EXPECT_EQ(structure, 0);
}

}  // namespace

namespace {

// The data of a new company on a database server: the wizard names the
// server database, the new company goes into it, and the company file only
// names it.
TEST_F(CompanyFile, TheWizardPutsTheDataOntoADatabaseServer)
{
    // Needs a running PostgreSQL server whose socket is named in the environment. Without it the
    // test is skipped and not failed.
    const char* socket = std::getenv("KONTORA_PG_SOCKET");
    if (!socket) GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server (scripts/pg_cluster.sh)";
    HWND w = open();
    const std::string database = "c_ktutils_wizard";
    // The connection goes to another database than the one under test, since PostgreSQL cannot
    // drop the database a session is connected to. It stays open for the clean-up at the end.
    auto admin = qvx::db::PgConnection::open({socket, "", "kontora", "kontora"});
    // Removes what an aborted run may have left. FORCE ends sessions still connected, which would
    // otherwise block the drop.
    admin->exec("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    admin->exec("CREATE DATABASE " + database);
    qvx::ScriptDialog("Mandant anlegen", [&](DlgDriver& d) {
        ASSERT_TRUE(d.next());
        EXPECT_TRUE(d.enter(k::FKonstKurzbez, "Server"));
        EXPECT_TRUE(d.enter(u::itWizDatei, "Server"));
        // The server fields are locked until the server is chosen as the place of the data. From
        // then on the wizard also demands a database name before it goes on.
        EXPECT_FALSE(d.enabled(u::itWizServerDatenbank));
        EXPECT_TRUE(d.click(u::itWizServer));
        EXPECT_TRUE(d.enabled(u::itWizServerDatenbank));
        EXPECT_FALSE(d.nextEnabled());  // no database named yet
        EXPECT_TRUE(d.enter(u::itWizServerHost, socket));
        EXPECT_TRUE(d.enter(u::itWizServerDatenbank, database));
        EXPECT_TRUE(d.enter(u::itWizServerBenutzer, "kontora"));
        EXPECT_TRUE(d.nextEnabled());
        ktutils::test::Picture(d.window(), "fkonstwiz_name_server.png");
        // Walks to the summary without relying on the exact number of pages; the limit of eight
        // steps keeps a wizard that never gets there from looping for ever.
        for (int i = 0; i < 8 && d.page() != ktutils::kWizSummary; ++i) ASSERT_TRUE(d.next());
        ASSERT_EQ(d.page(), ktutils::kWizSummary);
        EXPECT_NE(d.text(u::itWizZusammenfassung).find(" / " + database + " (kontora)"), std::string::npos);
        EXPECT_TRUE(d.ok());
    });
    std::string path;
    ASSERT_TRUE(ktutils::RunSetupWizard(w, path));
    // The file begins with a marker in place of the company's data. A file that cannot be read
    // counts as empty and fails the check.
    EXPECT_EQ(qvx::ReadWholeFile(path).value_or("").rfind("KONTORA-DATENBANKSERVER", 0), 0u);
    {
        // The record lives only in this block, so it is released before the second attempt and the
        // drop. It is opened through the company file's path, which shows that the file leads to
        // the data on the server.
        qvx::RecordPtr konst(CreateRecord(w, nullptr, "*sFKonst"));
        ASSERT_TRUE(dbOpenRecordEx(konst.get(), path.c_str(), 3));
        ASSERT_TRUE(dbGetFirst(konst.get(), 0));
        char shortName[64] = "";
        GetFieldValue(konst.get(), k::FKonstKurzbez, shortName);
        EXPECT_STREQ(shortName, "Server");
    }
    // The database holds a company now: a second one is not put into it.
    ktutils::NewCompany again = choice(company_->folder() + "/Nochmal.ktr");
    again.server = qvx::DbServerName{socket, "", database, "kontora"};
    // The same database is named for another company. The refusal must come before anything is
    // written, so no company file may appear either.
    EXPECT_FALSE(ktutils::CreateCompanyFile(w, constants(w, "Nochmal").get(), again, false));
    EXPECT_TRUE(shown("enthält schon Daten"));
    EXPECT_FALSE(fs::exists(company_->folder() + "/Nochmal.ktr"));
    admin->exec("DROP DATABASE " + database + " WITH (FORCE)");
}

// The server's password is typed into a field that shows no letters and
// keeps none once the dialog is closed; cancelling gives none.
TEST_F(CompanyFile, TheServerPasswordIsAskedForOneLogin)
{
    HWND w = open();
    const qvx::DbServerName server{"db.firma.local", "", "firma", "anna"};
    qvx::ScriptDialog("ServerKennwort", [](DlgDriver& d) {
        EXPECT_EQ(d.text(u::itServerAnmeldung), "Kennwort des Benutzers anna für die Datenbank firma auf db.firma.local:");
        EXPECT_TRUE(d.enter(u::itServerKennwort, "Geheim-42"));
        ktutils::test::Picture(d.window(), "serverkennwort.png");
        EXPECT_TRUE(d.ok());
    });
    // The optional result tells a password that was entered from a cancelled dialog, which gives
    // no value at all rather than an empty text.
    EXPECT_EQ(ktutils::AskServerPassword(w, server), std::optional<std::string>("Geheim-42"));
    qvx::ScriptDialog("ServerKennwort", [](DlgDriver& d) {
        EXPECT_TRUE(d.enter(u::itServerKennwort, "halb"));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(ktutils::AskServerPassword(w, server), std::nullopt);
}

}  // namespace
