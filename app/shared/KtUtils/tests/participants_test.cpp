// The participant list on the fixture company: new participants with their
// checks, the rights pages and their protections, the list seen by others
// than administrators, and the printed sheet and list.
#include <gtest/gtest.h>

#include "KtUtils/context.h"
#include "KtUtils/participants.h"
#include "KtUtils/tests/test_support.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "forms/output.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "qtui/browse_view.h"
#include "qtui/dialog_view.h"
#include "testing/qt_app.h"
#include "utils/password.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

using namespace qvx;
using ktutils::test::Messages;
using ktutils::test::PicturePath;
using qvx::fixture::FixtureCompany;

namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace {

using Texts = std::vector<std::string>;

// The suite itself with three system rights, the ledger with two rights and
// order processing without right names.
std::vector<HostApplication> applications()
{
    // The position in this list is what the tests rely on: entry 0 shows as "(Allgemein)" and uses
    // rights word 0, the ledger is entry 1 with word 1, order processing entry 2 with word 2.
    // Reordering the entries would break the row numbers and word indexes used below.
    return {
        {"KtrWin", "KTSYS", 0, "Kontora", {"Teilnehmer bearbeiten", "Sichern", "Mandant wählen"}, {}},
        {"KtrWin", "FIBU", 2, "Finanzbuchhaltung", {"Buchen", "Abschluss"}, {}},
        {"KtrWin", "ABF", 2, "Auftrag", {}, {}},
    };
}

// The values a test varies when it puts a participant straight into the table. Only rights word 0
// can be given here; a test that needs a password or other rights words sets them on the record
// itself.
struct Person {
    LONG number = 0;
    std::string name;
    DWORD system = 0;  // rights word 0
    std::string company;
};

// Stores the row directly, past the dialog and its checks, so a test may start from entries the
// dialog would refuse. A failing ASSERT_TRUE leaves only this helper; the calling test carries on.
void addParticipant(HWND w, const Person& p)
{
    RecordPtr r(dbCreateOpenRecord(w, nullptr, "sTln", 1));
    SetFieldValue(r.get(), k::TlnNr, &p.number);
    SetFieldValue(r.get(), k::TlnName, p.name.c_str());
    SetVectorFieldValue(r.get(), k::TlnRights, 0, &p.system);
    SetFieldValue(r.get(), k::TlnMandantDatei, p.company.c_str());
    ASSERT_TRUE(dbStore(r.get(), k::TlnNr));
}

// The participant's row, null when there is none.
RecordPtr participant(HWND w, LONG number)
{
    // Looks the number up in the table through a record of its own, so callers compare what was
    // really stored and not what a dialog still holds.
    RecordPtr r(dbCreateOpenRecord(w, nullptr, "sTln", 3));
    SetFieldValue(r.get(), k::TlnNr, &number);
    if (!dbFind(r.get(), k::TlnNr)) return nullptr;
    return r;
}

std::string text(const tagWUXRECORD* r, WORD id)
{
    // GetFieldValue is given no buffer size, so the array has to hold the longest text field read
    // through this helper. It starts empty, so that a call which writes nothing gives "".
    char buffer[260] = "";
    GetFieldValue(r, id, buffer);
    return buffer;
}

// The index chooses the module: 0 for the system rights, 1 for the ledger, 2 for order processing,
// as ordered in applications().
DWORD word(const tagWUXRECORD* r, int index)
{
    DWORD value = 0;
    GetVectorFieldValue(r, k::TlnRights, index, &value);
    return value;
}

// Queues the answer to the password confirmation, so it has to be called before the OK that brings
// the confirmation up. The script runs after this helper has returned, which is why the lambda
// captures by value: a reference to the typed text could be dangling by then.
void confirmPassword(const std::string& typed, bool ok = true)
{
    ScriptDialog("CheckPassword", [=](DlgDriver& d) {
        EXPECT_TRUE(d.enter(u::itKennwortBestaetigung, typed));
        EXPECT_TRUE(ok ? d.ok() : d.cancel());
    });
}

// Opens a company with the three modules of applications() for each test; every browser, dialog
// and table access then goes through the window w.
class Participants : public ktutils::test::CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        w = open({.libraries = {}, .applications = applications()});
    }
    HWND w = nullptr;
};

// Works on bare rights words and needs no company, hence a plain TEST without the fixture.
TEST(ParticipantRules, AccessRightsAndAdministrators)
{
    using namespace ktutils;
    struct Case {
        DWORD system;
        bool admin;
    };
    // The words accepted here contain all bits of 0x4FFF, and each refused one lacks some of them:
    // 0x4FFE has no bit 0, 0x0FFF has no access bit 0x4000, and 0x4000 has access but no rights.
    for (const Case& c : {Case{0x4FFF, true}, Case{0x7FFF, true}, Case{0xFFFFFFFF, true}, Case{0x4FFE, false},
                          Case{0x0FFF, false}, Case{0x4000, false}, Case{0, false}})
        EXPECT_EQ(IsAdministrator(c.system), c.admin) << std::hex << c.system;
    // Switching access on grants every right and makes an administrator.
    EXPECT_EQ(ToggleAccess(0), 0x7FFFu);
    EXPECT_TRUE(IsAdministrator(ToggleAccess(0)));
    // Switching access off must clear the rights too: 0x4003 is access with rights 0 and 1, and
    // nothing of it may remain.
    EXPECT_EQ(ToggleAccess(0x4003), 0u);
    // A right switched on brings access; the last one switched off takes it.
    EXPECT_EQ(ToggleRight(0, 2), 0x4004u);
    // 0x4005 is access with rights 0 and 2. Right 2 is still there after right 0 goes, so access
    // stays.
    EXPECT_EQ(ToggleRight(0x4005, 0), 0x4004u);
    // Taking right 2 out of 0x4004 would leave the bare access bit 0x4000, which is dropped as
    // well.
    EXPECT_EQ(ToggleRight(0x4004, 2), 0u);
    // Bit 14 is the access bit itself (1 << 14 is 0x4000) and not a right, so toggling it here
    // changes nothing.
    EXPECT_EQ(ToggleRight(0x4004, 14), 0x4004u);
}

// Nothing in the scripts runs until KtBrowseTln opens the list; newRow then opens the dialog whose
// script was queued just before it. Each refused OK has to leave the dialog open, so one dialog
// goes through all the checks in turn before the last OK stores the row.
TEST_F(Participants, ANewParticipantIsCheckedAndStoredWithAHashedPassword)
{
    // Number 7 leaves a gap after participant 1. The dialog must then propose 8, one above the
    // highest number, and not 2 or 3.
    addParticipant(w, {7, "Otto", 0, ""});
    const std::string file = company_->companyFile();
    ScriptBrowser("Teilnehmer", [&](BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 2);
        std::string why;
        EXPECT_TRUE(RenderBrowseToPng(list.window(), PicturePath("teilnehmer_liste.png"), &why)) << why;
        ScriptDialog("Teilnehmer1", [&](DlgDriver& d) {
            EXPECT_EQ(d.pageCount(), 2);
            EXPECT_EQ(d.text(k::TlnNr), "8");
            // ok() only tells that the button could be pressed; whether the dialog accepted the
            // input shows in ended().
            EXPECT_TRUE(d.ok());  // no name
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(k::TlnName, "Otto"));
            EXPECT_TRUE(d.ok());  // taken
            EXPECT_FALSE(d.ended());
            // The blanks around the name are deliberate: the stored name is compared with "Anna"
            // below, so they must be trimmed on the way.
            EXPECT_TRUE(d.enter(k::TlnName, " Anna "));
            EXPECT_TRUE(d.ok());  // no default company and no right to choose one
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(u::itTlnMandant, file));
            EXPECT_TRUE(d.enter(u::itTlnKennwort, "Geheim1"));
            confirmPassword("geheim1");  // differs in letter case
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended());
            // Cancelling the confirmation keeps the dialog open without a message, which is why
            // the list of messages below has the mismatch text only once.
            confirmPassword("Geheim1", false);  // matching, but cancelled
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(d.text(u::itTlnStartModul), "(ohne)");
            EXPECT_TRUE(RenderDialogToPng(d.window(), PicturePath("teilnehmer1.png"), &why)) << why;
            EXPECT_TRUE(d.selectPage(1));
            EXPECT_EQ(d.entries(u::itTlnModule), (Texts{"[  ] (Allgemein)", "[  ] Finanzbuchhaltung", "[  ] Auftrag"}));
            EXPECT_TRUE(d.select(u::itTlnModule, 1));
            EXPECT_EQ(d.entries(u::itTlnRechte), (Texts{"[  ] Buchen", "[  ] Abschluss"}));
            // A double click on a module without access behaves like ToggleAccess(0): all its
            // rights come on at once, and the ledger word is stored as 0x7FFF.
            EXPECT_TRUE(d.dblClick(u::itTlnModule, 1));
            EXPECT_EQ(d.entries(u::itTlnRechte), (Texts{"[X] Buchen", "[X] Abschluss"}));
            EXPECT_TRUE(RenderDialogToPng(d.window(), PicturePath("teilnehmer2.png"), &why)) << why;
            // The earlier confirmation was cancelled, so the password still has to be confirmed
            // before this OK can store the row.
            confirmPassword("Geheim1");
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.newRow());
        EXPECT_EQ(list.rowCount(), 3);
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(KtBrowseTln(w), 1);
    // The whole list is compared, in the order of the refused attempts, so an additional message
    // would fail the test as well as a lacking one.
    EXPECT_EQ(Messages(),
              (Texts{"Bitte geben Sie einen Teilnehmernamen ein", "Der Teilnehmer Otto existiert bereits",
                     "Diesem Teilnehmer wurde kein Startmandant zugeordnet\nund auch nicht die Berechtigung "
                     "gegeben,\neinen Mandanten zu wählen.\nBitte ordnen Sie dem Teilnehmer einen "
                     "Startmandant zu\noder geben Sie ihm das Recht, einen Mandanten zu wählen.",
                     "Die von Ihnen eingegebenen\nKennwörter waren nicht identisch."}))
        << Messages().size();
    RecordPtr anna = participant(w, 8);
    ASSERT_TRUE(anna);
    EXPECT_EQ(text(anna.get(), k::TlnName), "Anna");
    EXPECT_EQ(text(anna.get(), k::TlnMandantDatei), file);
    const std::string stored = text(anna.get(), k::TlnPassword);
    // The field must not contain the typed password anywhere, and verification has to respect
    // letter case: "geheim1" fails against the stored value.
    EXPECT_EQ(stored.find("Geheim1"), std::string::npos);
    EXPECT_TRUE(VerifyPassword("Geheim1", stored));
    EXPECT_FALSE(VerifyPassword("geheim1", stored));
    // Only the ledger was switched on, so its word is full while the system word stays 0.
    EXPECT_EQ(word(anna.get(), 1), 0x7FFFu);
    EXPECT_EQ(word(anna.get(), 0), 0u);
}

TEST_F(Participants, AccessOffResetsTheStartModuleAndAnEmptyPasswordKeepsTheStoredOne)
{
    // She has no start company, so she needs the right to choose one; without it the dialog would
    // refuse OK, as the test above shows.
    addParticipant(w, {2, "Anna", ktutils::kAccess | ktutils::kMayChooseCompany, ""});
    {
        // The password goes in as a hash, since the row is written past the dialog. The block
        // closes the record before the list is opened.
        RecordPtr r(dbCreateOpenRecord(w, nullptr, "sTln", 1));
        LONG two = 2;
        SetFieldValue(r.get(), k::TlnNr, &two);
        ASSERT_TRUE(dbFind(r.get(), k::TlnNr));
        SetFieldValue(r.get(), k::TlnPassword, HashPassword("alt").c_str());
        ASSERT_TRUE(dbUpdate(r.get(), k::TlnNr));
    }
    ScriptBrowser("Teilnehmer", [&](BrowseDriver& list) {
        EXPECT_TRUE(list.select(1));
        ScriptDialog("Teilnehmer1", [&](DlgDriver& d) {
            EXPECT_EQ(d.text(u::itTlnKennwort), "");  // never shown
            EXPECT_TRUE(d.selectPage(1));
            EXPECT_TRUE(d.dblClick(u::itTlnModule, 1));  // ledger on
            EXPECT_TRUE(d.dblClick(u::itTlnModule, 2));  // order processing on
            EXPECT_TRUE(d.selectPage(0));
            EXPECT_EQ(d.entries(u::itTlnStartModul), (Texts{"(ohne)", "Finanzbuchhaltung", "Auftrag"}));
            EXPECT_TRUE(d.selectText(u::itTlnStartModul, "Finanzbuchhaltung"));
            EXPECT_TRUE(d.selectPage(1));
            // The ledger is the chosen start module at this moment. Taking its access away must
            // bring the choice back to "(ohne)", or she would keep a start module she may not use.
            EXPECT_TRUE(d.dblClick(u::itTlnModule, 1));  // ledger off again
            EXPECT_TRUE(d.selectPage(0));
            EXPECT_EQ(d.text(u::itTlnStartModul), "(ohne)");
            EXPECT_TRUE(d.selectText(u::itTlnStartModul, "Auftrag"));
            // No confirmation is scripted here: with the password field left empty, OK must go
            // through without asking for one.
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    KtBrowseTln(w);
    EXPECT_TRUE(Messages().empty());
    RecordPtr anna = participant(w, 2);
    EXPECT_TRUE(VerifyPassword("alt", text(anna.get(), k::TlnPassword)));
    // The ledger was switched on and off again and ends at 0, with no right left over; order
    // processing was switched on once and has them all.
    EXPECT_EQ(word(anna.get(), 1), 0u);
    EXPECT_EQ(word(anna.get(), 2), 0x7FFFu);
    // The stored start module is 2, which is also the index of order processing in applications()
    // and of its rights word.
    LONG start = 0;
    GetFieldValue(anna.get(), k::TlnStartModule, &start);
    EXPECT_EQ(start, 2);
    // Order processing is the first module of her start-module list.
    char letter[4] = "";
    ASSERT_TRUE(RegistryGetValue(w, "Anna\\Profile\\Startmodule", "Module", letter, QVT_TEXT, 1, sizeof letter));
    EXPECT_STREQ(letter, "a");
}

// Two separate protections: participant 1 keeps his rights and cannot be deleted, and nobody
// changes the rights of the entry he is logged in with. The second half logs in as participant 2,
// so that the first rule cannot hide the second.
TEST_F(Participants, ParticipantOneAndOnesOwnRightsAreProtected)
{
    addParticipant(w, {2, "Anna", ktutils::kAccess | ktutils::kMayChooseCompany, ""});
    ScriptBrowser("Teilnehmer", [&](BrowseDriver& list) {
        // Participant 1, who is also the one logged in.
        ScriptDialog("Teilnehmer1", [&](DlgDriver& d) {
            EXPECT_TRUE(d.selectPage(1));
            // The double click itself works, but the row must still read "[X]" afterwards; the
            // refusal shows as a message.
            EXPECT_TRUE(d.dblClick(u::itTlnModule, 1));
            EXPECT_EQ(d.entries(u::itTlnModule)[1], "[X] Finanzbuchhaltung");
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_FALSE(list.editRow());
        // The yes has to be waiting before deleteRow asks. The deletion is then refused in spite
        // of it, and both rows remain.
        DlgDriver::answer(IDYES);
        EXPECT_FALSE(list.deleteRow());
        EXPECT_EQ(list.rowCount(), 2);
        EXPECT_TRUE(list.close());
    });
    KtBrowseTln(w);
    // Only the first and the last message are compared, so whatever is recorded between them does
    // not matter here.
    EXPECT_EQ(Messages()[0], "Die Zugriffsrechte dieses Benutzers können nicht geändert werden!");
    EXPECT_EQ(Messages().back(), "Der Standardteilnehmer kann nicht gelöscht werden!");
    ASSERT_TRUE(participant(w, 1));

    // An administrator logged in as Anna cannot change her own rights.
    const DWORD admin = ktutils::kFullAccess;
    // Changes who is logged in at this window and gives that login full system rights. Anna's
    // stored row keeps its small rights word, so the protection has to go by the login and not by
    // the row.
    SetTeilnehmer(w, 2, "Anna");
    SetModuleRights(w, 0, &admin);
    // Drops the messages of the first half; the comparison at the end expects exactly one.
    HeadlessMessages().reset();
    ScriptBrowser("Teilnehmer", [&](BrowseDriver& list) {
        EXPECT_TRUE(list.select(1));
        ScriptDialog("Teilnehmer1", [&](DlgDriver& d) {
            EXPECT_TRUE(d.selectPage(1));
            EXPECT_TRUE(d.dblClick(u::itTlnModule, 1));
            EXPECT_EQ(d.entries(u::itTlnModule)[1], "[  ] Finanzbuchhaltung");
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_FALSE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    KtBrowseTln(w);
    EXPECT_EQ(Messages(), (Texts{"Ihre eigenen Zugriffsrechte können Sie nicht ändern."}));
}

// Favourites and settings are kept by the participant's name, not his number. Both are created
// first, because their absence at the end would prove nothing otherwise.
TEST_F(Participants, DeletingAParticipantRemovesHisFavouritesAndSettings)
{
    addParticipant(w, {2, "Anna", 0, ""});
    {
        RecordPtr fav(dbCreateOpenRecord(w, nullptr, "*Favoriten", 1));
        // The second entry belongs to somebody else and must survive: of the two favourites
        // stored, one is expected after the deletion.
        for (const char* who : {"Anna", "Test"}) {
            // The record is used for both rows, so it is emptied to keep values of the first out
            // of the second.
            ClearRecord(fav.get());
            SetFieldValue(fav.get(), k::FavTln, who);
            SetFieldValue(fav.get(), k::FavItem, "Zavi:Buchen");
            ASSERT_TRUE(dbStore(fav.get(), 0));
        }
    }
    ASSERT_TRUE(RegistrySetValue(w, "Anna\\Profile\\Startmodule", "Module", "a", QVT_TEXT, 1));
    ScriptBrowser("Teilnehmer", [&](BrowseDriver& list) {
        EXPECT_TRUE(list.select(1));
        DlgDriver::answer(IDYES);
        EXPECT_TRUE(list.deleteRow());
        EXPECT_EQ(list.rowCount(), 1);
        EXPECT_TRUE(list.close());
    });
    KtBrowseTln(w);
    EXPECT_FALSE(participant(w, 2));
    RecordPtr fav(dbCreateOpenRecord(w, nullptr, "*Favoriten", 3));
    EXPECT_EQ(dbGetRecordCount(fav.get()), 1);
    char letter[4] = "";
    EXPECT_FALSE(RegistryGetValue(w, "Anna\\Profile\\Startmodule", "Module", letter, QVT_TEXT, 1, sizeof letter));
}

// The login stays participant 1, named Test, and only the rights at the window are lowered. His
// stored rights word is untouched by this, which the check after the password change depends on.
TEST_F(Participants, OthersThanAdministratorsSeeAndEditOnlyTheirOwnEntry)
{
    addParticipant(w, {2, "Anna", 0, ""});
    // Runs once with and once without the right to edit participants. The weaker word comes last
    // on purpose: it is still in force for the password change and the printing after the loop.
    for (const DWORD system : {ktutils::kAccess | ktutils::kMayEditParticipants, ktutils::kAccess}) {
        SCOPED_TRACE(system);
        SetModuleRights(w, 0, &system);
        const bool mayEdit = system & ktutils::kMayEditParticipants;
        ScriptBrowser("Teilnehmer", [&](BrowseDriver& list) {
            // Anna is in the table as well, so one row means that the list was narrowed to his own
            // entry.
            EXPECT_EQ(list.rowCount(), 1);
            EXPECT_EQ(list.rowTexts(0)[1], "Test");
            EXPECT_FALSE(list.newRow());
            ScriptDialog("Teilnehmer1", [&](DlgDriver& d) {
                EXPECT_EQ(d.pageCount(), 1);  // no rights page
                EXPECT_EQ(d.enabled(k::TlnName), mayEdit);
                EXPECT_EQ(d.enabled(u::itTlnMandant), mayEdit);
                EXPECT_EQ(d.enabled(u::itTlnStartModul), mayEdit);
                EXPECT_TRUE(d.enabled(u::itTlnKennwort));
                EXPECT_TRUE(d.cancel());
            });
            EXPECT_FALSE(list.editRow());
            EXPECT_TRUE(list.close());
        });
        KtBrowseTln(w);
    }
    // Without the right to edit participants only the own password changes;
    // the stored rights stay as they are.
    ScriptBrowser("Teilnehmer", [&](BrowseDriver& list) {
        ScriptDialog("Teilnehmer1", [&](DlgDriver& d) {
            // The name field is disabled without the right to edit, so the driver cannot type into
            // it and enter() gives false.
            EXPECT_FALSE(d.enter(k::TlnName, "Chef"));
            EXPECT_TRUE(d.enter(u::itTlnKennwort, "Neu1"));
            confirmPassword("Neu1");
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    KtBrowseTln(w);
    RecordPtr test = participant(w, 1);
    EXPECT_EQ(text(test.get(), k::TlnName), "Test");
    EXPECT_TRUE(VerifyPassword("Neu1", text(test.get(), k::TlnPassword)));
    // Storing the new password must not write the lowered rights of the login back into the row;
    // all bits are still set.
    EXPECT_EQ(word(test.get(), 0), 0xFFFFFFFFu);

    // Printing gives his own sheet, not the list of all participants.
    company_->frame().global_forms = KTUTILS_PARTICIPANT_FORMS;
    ScriptBrowser("Teilnehmer", [&](BrowseDriver& list) {
        EXPECT_TRUE(list.print());
        EXPECT_TRUE(list.close());
    });
    KtBrowseTln(w);
    const auto& pages = forms::DefaultRecordingOutput().last.pages;
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].allText().find("Test"), std::string::npos);
    EXPECT_EQ(pages[0].allText().find("Anna"), std::string::npos);
}

// The sheet is printed from the record handed over, while the list reads the participants itself.
// The values set below are never stored, so they can reach the sheet only through that record.
TEST_F(Participants, TheSheetPrintsRightsButNeverThePassword)
{
    company_->frame().global_forms = KTUTILS_PARTICIPANT_FORMS;
    // The company file does not exist, which makes the sheet print its text for an unreadable
    // company. Bit 0 is the first system right, "Teilnehmer bearbeiten".
    addParticipant(w, {2, "Anna", ktutils::kAccess | 0x1, "/nirgends/weg.ktr"});
    RecordPtr anna(dbCreateOpenRecord(w, nullptr, "sTln", 1));
    LONG two = 2;
    SetFieldValue(anna.get(), k::TlnNr, &two);
    ASSERT_TRUE(dbFind(anna.get(), k::TlnNr));
    SetFieldValue(anna.get(), k::TlnPassword, HashPassword("Geheim1").c_str());
    // Access 0x4000 with bit 1, the ledger's second right, "Abschluss".
    const DWORD ledger = 0x4002;
    SetVectorFieldValue(anna.get(), k::TlnRights, 1, &ledger);

    ASSERT_EQ(ktutils::PrintParticipantSheet(w, anna.get()), 1);
    const auto& pages = forms::DefaultRecordingOutput().last.pages;
    ASSERT_EQ(pages.size(), 1u);
    const std::string all = pages[0].allText();
    for (const char* expected : {"Anna", "(ohne)", "(Mandant gelöscht oder nicht lesbar)", "[Nein]", "(Allgemein)",
                                 "Teilnehmer bearbeiten", "Finanzbuchhaltung", "Abschluss", "Auftrag", "Ausführen"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
    // Searches for the hash as well as for the plain password, since neither may get onto paper.
    EXPECT_EQ(all.find("pbkdf2"), std::string::npos);
    EXPECT_EQ(all.find("Geheim1"), std::string::npos);
    EXPECT_TRUE(pages[0].hasBlock(4));
    EXPECT_TRUE(pages[0].hasBlock(5));

    // The list: one participant a page.
    ASSERT_EQ(ktutils::PrintParticipantList(w), 1);
    // Participant 1 and Anna give two pages.
    EXPECT_EQ(forms::DefaultRecordingOutput().last.pages.size(), 2u);

    // From the edit dialog's toolbar: the sheet with the values as typed.
    ScriptBrowser("Teilnehmer", [&](BrowseDriver& list) {
        EXPECT_TRUE(list.select(1));
        ScriptDialog("Teilnehmer1", [&](DlgDriver& d) {
            // The new name is typed and printed but never saved. The sheet must show "Anna Berg",
            // while the table still has "Anna" after the cancel.
            EXPECT_TRUE(d.enter(k::TlnName, "Anna Berg"));
            EXPECT_TRUE(d.command(u::cmdTlnDrucken));
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_FALSE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    KtBrowseTln(w);
    ASSERT_EQ(forms::DefaultRecordingOutput().last.pages.size(), 1u);
    EXPECT_NE(forms::DefaultRecordingOutput().last.pages[0].allText().find("Anna Berg"), std::string::npos);
    EXPECT_EQ(text(participant(w, 2).get(), k::TlnName), "Anna");
}

}  // namespace
