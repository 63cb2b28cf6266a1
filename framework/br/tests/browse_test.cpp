// Browse lists over the sample tables: columns and titles from the
// definition, filters, search and choice, the edit dialog with its checks,
// deletion with its refusals, trees, marks, the class CBrowser.
#include <cstring>
#include <string>
#include <vector>

#include "br_fixture.h"
#include "dlg/dlg.h"
#include "utils/date.h"

using namespace brtest;
using qvx::BrowseDriver;
using qvx::DlgDriver;
using qvx::SqlValue;
using Texts = std::vector<std::string>;

namespace {

// The event handlers below append each event they get here, in order of arrival; a test clears it
// right before the step whose sequence it compares.
std::vector<int> g_events;
// Number of the customer that BREVENT_DELETED reported; it stays empty as long as every deletion
// was refused.
std::string g_deleted;

// A text field's value. GetFieldValue is given no size, so this fits only fields whose text with
// its terminator stays within 64 bytes.
std::string text(const tagWUXRECORD* r, WORD field)
{
    char buffer[64] = "";
    GetFieldValue(r, field, buffer);
    return buffer;
}

// How often column texts are requested depends on which rows get formatted, so they are taken out
// before a sequence is compared. The vector comes by value: g_events itself keeps all events.
std::vector<int> withoutColumnTexts(std::vector<int> events)
{
    std::erase(events, BREVENT_COLUMNTEXT);
    return events;
}

// Three customers, stored out of key order on purpose. By KdNr they stand at 0 (D10001), 1
// (D10002) and 2 (K20001), and the tests below rely on these positions.
class Lists : public BrowseFixture {
protected:
    void SetUp() override
    {
        BrowseFixture::SetUp();
        g_events.clear();
        g_deleted.clear();
        // Amounts are cents: 123456 becomes 12345600 in the currency's ten-thousandths and shows
        // as "1.234,56".
        addCustomer("D10002", "Müller", "Köln", 123456);
        addCustomer("D10001", "Meier", "Berlin", -500);
        addCustomer("K20001", "Schulz", "Hamburg", 0, 'K');
    }
};

// ------------------------------------------------------------ showing

int nameLength(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    // Answers 0 for whatever is not column 1, which leaves the other columns to the list. The
    // length counts bytes, so "Müller" gives 7, its ü taking two in UTF-8.
    if (event != BREVENT_COLUMNTEXT || p->nID != 1) return 0;
    EXPECT_EQ(user, 7);
    std::snprintf(p->pszText, p->nTextSize, "%zu", text(p->pRecord, KdName).size());
    return 1;
}

TEST_F(Lists, ShowTheDefinitionsColumnsAndTheModulesTexts)
{
    HBROWSER b = BrowserOpen(win, fixture(), "BrKunden", nullptr, BRF_CHOOSE | BRF_SEARCH | BRF_PRINT, 7);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(GetParent(b), win);
    BrowserOnEvent(b, nameLength);
    // Column 1 has no field behind it: the list asks the handler set above for its texts. An id
    // that is no column of the list, such as 4711, is refused.
    EXPECT_TRUE(BrowserSetFieldTitle(b, 1, "Länge", 5));
    EXPECT_FALSE(BrowserSetFieldTitle(b, 4711, "x", 5));
    // The script must be registered before BrowserDo, which plays it. Its name is matched without
    // regard to case; one that never ran would fail the pending check in TearDown.
    qvx::ScriptBrowser("brkunden", [](BrowseDriver& d) {
        EXPECT_EQ(d.title(), "Kunden");
        EXPECT_EQ(d.searchCaption(), "Nummer:");
        EXPECT_EQ(d.columnTitles(), (Texts{"Nummer", "Name", "Ort", "Umsatz", "Länge"}));
        ASSERT_EQ(d.rowCount(), 3);
        // The row a search makes current gets its texts from the list's
        // record, which holds it then; the others are read for showing.
        EXPECT_TRUE(d.search("D10002"));
        EXPECT_EQ(d.rowTexts(1), (Texts{"D10002", "Müller", "Köln", "1.234,56", "7"}));
        EXPECT_EQ(d.rowTexts(0), (Texts{"D10001", "Meier", "Berlin", "-5,00", "5"}));
        // A partial key goes to the first row at or after it, here D10001 at 0, although the
        // current row D10002 starts with "D" as well.
        EXPECT_TRUE(d.search("D"));
        EXPECT_EQ(d.current(), 0);
        // The list's own commands by the options, then the definition's toolbar.
        EXPECT_EQ(d.commands(), (std::vector<WORD>{BRCMD_PRINT, BRCMD_CHOOSE, BRCMD_CLOSE, 1346, 1347}));
        EXPECT_EQ(d.commandText(1346), "S&alden...");
        // BRF_NEW and BRF_DELETE are missing from the options, so the driver cannot run these
        // commands either.
        EXPECT_FALSE(d.newRow());
        EXPECT_FALSE(d.deleteRow());
        EXPECT_TRUE(d.close());
    });
    EXPECT_EQ(BrowserDo(b, 0, nullptr), 0);
    // Hiding a column; an unknown list definition opens nothing.
    EXPECT_TRUE(BrowserSetFieldTitle(b, KdOrt, nullptr, -1));
    // The null title with width -1 took "Ort" out; the remaining columns keep their order.
    EXPECT_EQ(BrowseDriver(b).columnTitles(), (Texts{"Nummer", "Name", "Umsatz", "Länge"}));
    EXPECT_TRUE(BrowserClose(b));
    // The handle is gone after the first close; a second one is answered with FALSE instead of
    // failing.
    EXPECT_FALSE(BrowserClose(b));
    EXPECT_EQ(BrowserOpen(win, fixture(), "BrFehlt", nullptr, 0, 0), nullptr);
}

// ------------------------------------------------------------ filters

int onlyKind(tagWUXRECORD* r, LPARAM user)
{
    // The user value is the last argument of BrowserOpen, so one callback serves both kinds: 'D'
    // there shows only customers of kind D.
    char art = 0;
    GetFieldValue(r, KdArt, &art);
    return art == static_cast<char>(user) ? BRFILTER_SHOW : BRFILTER_SKIP;
}

TEST_F(Lists, FiltersNarrowTheRows)
{
    addCustomer("D10003", "Neumann", "Köln", 0, 'D', true);
    addCustomer("K20002", "Schmidt", "Köln", 0, 'K', true);
    HBROWSER b = BrowserOpen(win, fixture(), "BrKunden", nullptr, BRF_SEARCH, 'D');
    ASSERT_NE(b, nullptr);
    BrowseDriver d(b);
    EXPECT_EQ(d.rowCount(), 5);
    // A filter callback sees only the fields named here, so KdArt has to be announced for onlyKind
    // to read it.
    ASSERT_TRUE(BrowserSetFilterFields(b, 1, KdArt));
    ASSERT_TRUE(BrowserSetFilter(b, onlyKind));
    // D10001, D10002 and D10003 pass; the two customers of kind K drop out.
    EXPECT_EQ(d.rowCount(), 3);

    // The SQL filter binds its values and compares as the column does.
    ASSERT_TRUE(BrowserSetSQLFilter(b, "KdOrt = ?", {SqlValue("KÖLN")}));
    // Three customers live in Köln, but K20002 still fails the callback: SQL filter and callback
    // apply together. "KÖLN" finds "Köln" because the column compares without case.
    EXPECT_EQ(d.rowCount(), 2);
    EXPECT_EQ(d.rowTexts(1)[0], "D10003");
    // The quotes stay part of the bound value, so the whole text is compared as one town name and
    // no row fits.
    ASSERT_TRUE(BrowserSetSQLFilter(b, "KdOrt = ?", {SqlValue("Köln' OR 'x'='x")}));
    EXPECT_EQ(d.rowCount(), 0);
    // A condition on another column or table is refused; the list stays.
    EXPECT_FALSE(BrowserSetSQLFilter(b, "Passwort = ?", {SqlValue("x")}));
    EXPECT_FALSE(BrowserSetSQLFilter(b, "KdOrt = ? OR 1 = 1; DELETE FROM sKunde", {SqlValue("x")}));
    // Still 0 from the last accepted condition: a refused filter does not replace the one in
    // force.
    EXPECT_EQ(d.rowCount(), 0);
    // Null removes the SQL condition only; the callback stays, which gives the three rows of kind
    // D again.
    ASSERT_TRUE(BrowserSetSQLFilter(b, nullptr));
    EXPECT_EQ(d.rowCount(), 3);

    ASSERT_TRUE(BrowserSetFilter(b, nullptr));
    // The selection field compares KdArt with a fixed value and needs no callback: K20001 and
    // K20002 remain.
    ASSERT_TRUE(BrowserSetSelectionField(b, KdArt, "K"));
    EXPECT_EQ(d.rowCount(), 2);
    ASSERT_TRUE(BrowserSetFavoritField(b, KdFavorit));
    ASSERT_TRUE(BrowserShowFavorites(b, TRUE));
    // Favourites narrow the selection further: of the two K rows only K20002 is marked as one.
    EXPECT_EQ(d.rowCount(), 1);
    ASSERT_TRUE(BrowserSetSelectionField(b, KdArt, nullptr));
    // Without the selection the favourites of both kinds show: D10003 and K20002.
    EXPECT_EQ(d.rowCount(), 2);
    EXPECT_FALSE(BrowserSetFavoritField(b, KdName));  // no yes/no field
    BrowserClose(b);
}

// ------------------------------------------------------------ choosing

TEST_F(Lists, AChosenRowIsInTheCallersRecord)
{
    // The list works on this record, so a chosen row can be read from it once BrowserDo returns.
    tagWUXRECORD* rec = dbCreateOpenRecord(win, fixture(), "*sKunde", 3);
    HBROWSER b = BrowserOpen(win, fixture(), "BrKunden", rec, BRF_CHOOSE | BRF_SEARCH, 0);
    ASSERT_NE(b, nullptr);
    qvx::ScriptBrowser("BrKunden", [](BrowseDriver& d) {
        EXPECT_EQ(d.current(), 2);  // the start text "K*"
        // The search ignores case and takes a partial key: "d1000" stops at D10001, the first row
        // that starts with it.
        EXPECT_TRUE(d.search("d1000"));
        EXPECT_EQ(d.current(), 0);
        EXPECT_TRUE(d.search("D10002"));
        EXPECT_EQ(d.current(), 1);
        EXPECT_TRUE(d.search("Z"));  // past the last key: the last row
        EXPECT_EQ(d.current(), 2);
        // Positions run from 0 to 2; one past the end is refused and the current row stays.
        EXPECT_FALSE(d.select(3));
        // A double click on a row makes it current and chooses it, which ends the run with 1.
        EXPECT_TRUE(d.doubleClick(1));
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(BrowserDo(b, 0, "K*"), 1);
    EXPECT_EQ(text(rec, KdNr), "D10002");
    EXPECT_EQ(text(rec, KdName), "Müller");
    // The caller's record stands on the row: stepping goes on from it.
    ASSERT_TRUE(dbGetNext(rec, KdNr));
    EXPECT_EQ(text(rec, KdNr), "K20001");

    // Closing without a choice leaves the record as it was.
    qvx::ScriptBrowser("BrKunden", [](BrowseDriver& d) { EXPECT_TRUE(d.close()); });
    EXPECT_EQ(BrowserDo(b, 0, nullptr), 0);
    EXPECT_EQ(text(rec, KdNr), "K20001");
    // A run its script leaves open is closed with 0 and reported.
    qvx::ClearHeadlessBrowseRuns();
    // No script is registered for this run, so nothing ends it. KdNameNr puts the list on the name
    // index instead of the number.
    EXPECT_EQ(BrowserDo(b, KdNameNr, nullptr), 0);
    ASSERT_EQ(qvx::HeadlessBrowseRuns().size(), 1u);
    EXPECT_TRUE(qvx::HeadlessBrowseRuns()[0].leftRunning);
    // On the name index the list runs in name order.
    EXPECT_EQ(BrowseDriver(b).rowTexts(0)[1], "Meier");
    // The list was opened on rec, so it is closed before the record is destroyed.
    BrowserClose(b);
    dbCloseDestroyRecord(rec);
}

// ------------------------------------------------------------ editing

int editEvents(int event, tagBROWSEREVENTPARAMS* p, LPARAM)
{
    // The answer 1 means different things: for BREVENT_EDITOPEN it goes with the dialog opening,
    // for BREVENT_CHECKSTORE it refuses the row and keeps the dialog open.
    g_events.push_back(event);
    if (event == BREVENT_EDITOPEN) return 1;
    if (event == BREVENT_CHECKSTORE && text(p->pRecord, KdName).empty()) {
        DLLMsgBox(fixture(), 320, p->hDlg, "Bitte geben Sie einen Namen ein!");
        return 1;
    }
    return 0;
}

TEST_F(Lists, TheEditDialogStoresChecksAndRefuses)
{
    HBROWSER b = BrowserOpen(win, fixture(), "BrKunden", nullptr, BRF_NEW | BRF_EDIT | BRF_COPY | BRF_SEARCH, 0);
    ASSERT_NE(b, nullptr);
    BrowserOnEvent(b, editEvents);
    // Success is 0 here, not TRUE, so the result must not be tested like the BOOL calls around it.
    ASSERT_EQ(BrowserAddEditDlg(b, fixture(), "Kunde1"), 0);
    // The list itself writes the current date into this field when it stores a row; the end of the
    // test reads it back.
    ASSERT_TRUE(BrowserSetChangeDateField(b, KdGeaendert));
    qvx::ScriptBrowser("BrKunden", [&](BrowseDriver& d) {
        // New: refused while the name is empty, stored once it is given.
        qvx::ScriptDialog("Kunde1", [](DlgDriver& dlg) {
            EXPECT_EQ(dlg.caption(), "Kunden neu anlegen");
            EXPECT_TRUE(dlg.enter(KdNr, "D10003"));
            EXPECT_TRUE(dlg.ok());
            // The refused check leaves the dialog open with its entries, so the script can go on
            // and supply the name.
            EXPECT_FALSE(dlg.ended());
            EXPECT_TRUE(dlg.enter(KdName, "Neumann"));
            EXPECT_TRUE(dlg.ok());
            EXPECT_TRUE(dlg.ended());
        });
        g_events.clear();
        EXPECT_TRUE(d.newRow());
        // The group changed, read, check appears twice: once for the number alone, which is
        // refused, and once after the name was entered. Only the second is followed by
        // BREVENT_STORED.
        EXPECT_EQ(withoutColumnTexts(g_events),
                  (std::vector<int>{BREVENT_COMMAND, BREVENT_EDITOPEN, BREVENT_NEWRECORD, BREVENT_PAGE,
                                    BREVENT_CHANGED, BREVENT_READDIALOG, BREVENT_CHECKSTORE, BREVENT_CHANGED,
                                    BREVENT_READDIALOG, BREVENT_CHECKSTORE, BREVENT_STORED, BREVENT_SELCHANGE}));
        EXPECT_EQ(d.rowCount(), 4);
        // The new row becomes current at its place in key order: D10003 falls between D10002 and
        // K20001.
        EXPECT_EQ(d.current(), 2);
        EXPECT_EQ(d.rowTexts(2)[1], "Neumann");

        // Change: the row's values in the dialog, the change stored.
        qvx::ScriptDialog("Kunde1", [](DlgDriver& dlg) {
            EXPECT_EQ(dlg.caption(), "Kunden bearbeiten");
            EXPECT_EQ(dlg.text(KdName), "Neumann");
            EXPECT_TRUE(dlg.enter(KdOrt, "Bonn"));
            EXPECT_TRUE(dlg.ok());
        });
        EXPECT_TRUE(d.editRow());
        EXPECT_EQ(d.rowTexts(2)[2], "Bonn");

        // Copy: the key is empty; a key that exists is refused with a message.
        qvx::ScriptDialog("Kunde1", [](DlgDriver& dlg) {
            // A copy takes over the other fields but not the key, which has to be unique and so
            // must be entered anew.
            EXPECT_EQ(dlg.text(KdNr), "");
            EXPECT_EQ(dlg.text(KdOrt), "Bonn");
            EXPECT_TRUE(dlg.enter(KdNr, "D10001"));
            EXPECT_TRUE(dlg.ok());
            // The duplicate key is found when storing; the dialog stays open for another number.
            EXPECT_FALSE(dlg.ended());
            EXPECT_TRUE(dlg.enter(KdNr, "D10004"));
            EXPECT_TRUE(dlg.ok());
        });
        EXPECT_TRUE(d.copyRow());
        EXPECT_EQ(d.rowCount(), 5);
        EXPECT_EQ(d.current(), 3);
        // The last text is empty because editEvents gives no answer for column 1.
        EXPECT_EQ(d.rowTexts(3), (Texts{"D10004", "Neumann", "Bonn", "0,00", ""}));

        // Cancel stores nothing and tells the module; a changed row goes
        // only after the user agreed.
        g_events.clear();
        qvx::ScriptDialog("Kunde1", [](DlgDriver& dlg) {
            EXPECT_TRUE(dlg.enter(KdNr, "D10009"));
            // Answers are queued before the step that raises the question. With No the dialog
            // stays open, with Yes the changes are dropped.
            DlgDriver::answer(IDNO);
            EXPECT_TRUE(dlg.cancel());
            EXPECT_FALSE(dlg.ended());
            DlgDriver::answer(IDYES);
            EXPECT_TRUE(dlg.cancel());
            EXPECT_TRUE(dlg.ended());
        });
        EXPECT_FALSE(d.newRow());
        // Cancelling ends the sequence without a BREVENT_STORED, so a module can undo what it
        // prepared when the dialog opened.
        EXPECT_EQ(g_events.back(), BREVENT_EDITCANCEL);
        EXPECT_EQ(d.rowCount(), 5);
        EXPECT_TRUE(d.close());
    });
    BrowserDo(b, 0, nullptr);
    const std::string discard = "Der Datensatz wurde geändert.\nSollen die Änderungen verworfen werden?";
    // One refused check, one duplicate key and the discard question twice, for No and for Yes.
    // Storing and changing a row show no message.
    EXPECT_EQ(messages(), (Texts{"Bitte geben Sie einen Namen ein!",
                                 "Ein Datensatz mit diesem Schlüssel ist bereits vorhanden.", discard, discard}));
    // A record of its own reads the row from the table, so the check does not depend on what the
    // list holds.
    tagWUXRECORD* r = dbCreateOpenRecord(win, fixture(), "*sKunde", 3);
    SetFieldValue(r, KdNr, "D10004");
    ASSERT_TRUE(dbFind(r, KdNr));
    tagKDATE changed{}, today{};
    GetFieldValue(r, KdGeaendert, &changed);
    GetCurDate(&today);
    EXPECT_EQ(DateToJulian(&changed), DateToJulian(&today));
    dbCloseDestroyRecord(r);
    BrowserClose(b);
}

// ------------------------------------------------------------ deleting

int deleteEvents(int event, tagBROWSEREVENTPARAMS* p, LPARAM)
{
    g_events.push_back(event);
    // Here 1 refuses the deletion and 0 lets it go on.
    if (event == BREVENT_CHECKDELETE) return text(p->pRecord, KdNr) == "D10001" ? 1 : 0;
    // The record still holds the deleted row's values when this event comes, so the module can
    // clean up after it.
    if (event == BREVENT_DELETED) g_deleted = text(p->pRecord, KdNr);
    return 0;
}

TEST_F(Lists, DeletingAsksAndTheModuleMayRefuse)
{
    HBROWSER b = BrowserOpen(win, fixture(), "BrKunden", nullptr, BRF_DELETE, 0);
    ASSERT_NE(b, nullptr);
    BrowserOnEvent(b, deleteEvents);
    BrowseDriver d(b);
    ASSERT_TRUE(d.select(0));
    BrowseDriver::answer(IDYES);
    // The user is asked before the module is: the question counts among the three messages at the
    // end although the answer Yes led to nothing.
    EXPECT_FALSE(d.deleteRow());  // event 21 refuses D10001
    ASSERT_TRUE(d.select(1));
    BrowseDriver::answer(IDNO);
    EXPECT_FALSE(d.deleteRow());  // the user says no
    EXPECT_EQ(customerCount(), 3);
    EXPECT_TRUE(g_deleted.empty());

    BrowseDriver::answer(IDYES);
    EXPECT_TRUE(d.deleteRow());
    EXPECT_EQ(g_deleted, "D10002");
    EXPECT_EQ(customerCount(), 2);
    EXPECT_EQ(d.rowCount(), 2);
    // D10002 stood at 1; K20001 moves up into that position and becomes current.
    EXPECT_EQ(d.current(), 1);  // the row after the deleted one
    EXPECT_EQ(d.rowTexts(1)[0], "K20001");
    EXPECT_EQ(messages(), (Texts{"Wollen Sie den Kunden wirklich löschen?", "Wollen Sie den Kunden wirklich löschen?",
                                 "Wollen Sie den Kunden wirklich löschen?"}));
    BrowserClose(b);
}

// ------------------------------------------------------------ trees

tagTREEVAL code(std::initializer_list<WORD> levels)
{
    // Builds a tree code. The top level sits at index 9 and deeper ones go down from there: {1, 2}
    // sets level[9] = 1 and level[8] = 2, the rest stays 0. No levels at all is the root; more
    // than ten do not fit.
    tagTREEVAL c{};
    int i = 9;
    for (WORD l : levels) c.level[i--] = l;
    return c;
}

void addGroup(HWND win, const tagTREEVAL& c, const char* name, LONG land)
{
    tagWUXRECORD* r = dbCreateOpenRecord(win, fixture(), "*sGruppe", 1);
    SetFieldValue(r, GrCode, &c);
    SetFieldValue(r, GrName, name);
    SetFieldValue(r, GrLand, &land);
    EXPECT_TRUE(dbStore(r, GrCode));
    dbCloseDestroyRecord(r);
}

int sameCountry(tagWUXRECORD* node, LPARAM land)
{
    // The user value of BrowserOpen is the country to keep; a node of another country gives 0 and
    // is hidden.
    LONG l = 0;
    GetFieldValue(node, GrLand, &l);
    return l == land;
}

int treeEvents(int event, tagBROWSEREVENTPARAMS* p, LPARAM)
{
    g_events.push_back(event);
    // For a node 1 lets it go and 0 keeps it, the reverse of BREVENT_CHECKDELETE, where the 0
    // returned below raises no objection.
    if (event == BREVENT_TREEDELETE) return text(p->pRecord, GrName) != "Fest";
    return event == BREVENT_DELETEBEGIN ? 1 : 0;
}

// Five groups, in code order Alle (0), Inland (1), Fest (2), Ausland (3) and Sonstige (4). Only
// Ausland has another country, so the tree filter hides just that node.
class Trees : public Lists {
protected:
    void SetUp() override
    {
        Lists::SetUp();
        addGroup(win, code({}), "Alle", 49);
        addGroup(win, code({1}), "Inland", 49);
        addGroup(win, code({1, 1}), "Fest", 49);
        addGroup(win, code({1, 2}), "Ausland", 43);
        addGroup(win, code({2}), "Sonstige", 49);
    }
    long groupCount()
    {
        // Counts the table through a fresh record, so nodes that a filter hides in the list are
        // counted too.
        tagWUXRECORD* r = dbCreateOpenRecord(win, fixture(), "*sGruppe", 3);
        long n = dbGetRecordCount(r);
        dbCloseDestroyRecord(r);
        return n;
    }
};

TEST_F(Trees, ATreeListDeletesWholeBranchesOrNothing)
{
    HBROWSER b = BrowserOpen(win, fixture(), "BrGruppen", nullptr, BRF_DELETE, 49);
    ASSERT_NE(b, nullptr);
    BrowserOnEvent(b, treeEvents);
    BrowseDriver d(b);
    ASSERT_EQ(d.rowCount(), 5);
    std::vector<int> levels;
    for (long i = 0; i < d.rowCount(); ++i) levels.push_back(d.rowLevel(i));
    // A row's level is the number of levels set in its code: none for Alle, two for Fest and
    // Ausland.
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 2, 1}));
    ASSERT_TRUE(BrowserSetTreeFilter(b, sameCountry));
    EXPECT_EQ(d.rowCount(), 4);

    // Branch "Inland" holds "Fest", which the module keeps: nothing goes.
    ASSERT_TRUE(d.select(1));
    g_events.clear();
    BrowseDriver::answer(IDYES);
    EXPECT_FALSE(d.deleteRow());
    // Ausland agreed to go before Fest refused, yet it is still there: one refusal keeps the whole
    // branch. Ausland is asked although the filter hides it.
    EXPECT_EQ(groupCount(), 5);
    // "Ausland" is asked first (the last and deepest node first), then "Fest".
    EXPECT_EQ(g_events, (std::vector<int>{BREVENT_COMMAND, BREVENT_CHECKDELETE, BREVENT_DELETEBEGIN,
                                          BREVENT_TREEDELETE, BREVENT_TREEDELETE, BREVENT_DELETEEND}));

    // A leaf goes alone: check, begin, the node, deleted, end.
    ASSERT_TRUE(d.select(3));
    // Sonstige is at 3, not 4, because the hidden Ausland takes no position.
    EXPECT_EQ(d.rowTexts(3)[1], "Sonstige");
    g_events.clear();
    BrowseDriver::answer(IDYES);
    EXPECT_TRUE(d.deleteRow());
    EXPECT_EQ(g_events, (std::vector<int>{BREVENT_COMMAND, BREVENT_CHECKDELETE, BREVENT_DELETEBEGIN, BREVENT_TREEDELETE,
                                          BREVENT_DELETED, BREVENT_DELETEEND, BREVENT_SELCHANGE}));
    EXPECT_EQ(groupCount(), 4);
    BrowserClose(b);
}

void setGroup(HWND win, const char* nr, const tagTREEVAL& c)
{
    tagWUXRECORD* r = dbCreateOpenRecord(win, fixture(), "*sKunde", 1);
    SetFieldValue(r, KdNr, nr);
    // The row is found first, so that the update changes the group of an existing customer and
    // keeps its other fields.
    ASSERT_TRUE(dbFind(r, KdNr));
    SetFieldValue(r, KdGruppe, &c);
    ASSERT_TRUE(dbUpdate(r, KdNr));
    dbCloseDestroyRecord(r);
}

std::string g_node;

int nodeOfCommand(int event, tagBROWSEREVENTPARAMS* p, LPARAM)
{
    if (event != BREVENT_COMMAND) return 0;
    // The tree record is null when no node is chosen.
    g_node = p->pTreeRecord ? text(p->pTreeRecord, GrName) : "(keiner)";
    // Reports the command as handled; the test sends the close command only to hear which node
    // goes with it.
    return 1;
}

TEST_F(Trees, ANodeOfTheTreeBesideAListShowsItsBranch)
{
    setGroup(win, "D10001", code({1, 1}));
    setGroup(win, "D10002", code({2}));
    setGroup(win, "K20001", code({1}));
    HBROWSER b = BrowserOpen(win, fixture(), "BrKdGruppe", nullptr, 0, 49);
    ASSERT_NE(b, nullptr);
    BrowseDriver d(b);
    // The driver indents each node by two spaces per level.
    EXPECT_EQ(d.treeNodes(), (Texts{"Alle", "  Inland", "    Fest", "    Ausland", "  Sonstige"}));
    ASSERT_TRUE(BrowserSetTreeFilter(b, sameCountry));
    EXPECT_EQ(d.treeNodes(), (Texts{"Alle", "  Inland", "    Fest", "  Sonstige"}));
    // Filtering the nodes leaves the customer rows alone: all three still show.
    EXPECT_EQ(d.rowCount(), 3);
    ASSERT_TRUE(d.selectNode(1));  // "Inland" with "Fest" below it
    // A node stands for its whole branch: K20001 belongs to Inland itself, D10001 to Fest below
    // it, and D10002 with code {2} is outside.
    ASSERT_EQ(d.rowCount(), 2);
    EXPECT_EQ(d.rowTexts(0)[0], "D10001");
    EXPECT_EQ(d.rowTexts(1)[0], "K20001");
    // The module hears which node is chosen.
    BrowserOnEvent(b, nodeOfCommand);
    EXPECT_TRUE(d.close());
    EXPECT_EQ(g_node, "Inland");
    ASSERT_TRUE(d.selectNode(3));
    EXPECT_EQ(d.rowCount(), 1);
    EXPECT_TRUE(d.close());
    EXPECT_EQ(g_node, "Sonstige");
    EXPECT_FALSE(d.selectNode(9));
    // The module refreshes the tree at a code of its own.
    HBROWSER tree = BrowserOpen(win, fixture(), "BrGruppen", nullptr, 0, 0);
    const tagTREEVAL sonstige = code({2});
    ASSERT_TRUE(BrowserTreeRefresh(tree, &sonstige));
    // This list has no tree filter, so Ausland counts and Sonstige stands at 4.
    EXPECT_EQ(BrowseDriver(tree).current(), 4);
    BrowserClose(tree);
    // Position -1 takes the choice of a node back and shows the rows of all branches.
    ASSERT_TRUE(d.selectNode(-1));
    EXPECT_EQ(d.rowCount(), 3);
    BrowserClose(b);
}

// ------------------------------------------------------------ marks

TEST_F(Lists, MarkedRowsAreChosenTogether)
{
    HBROWSER b = BrowserOpen(win, fixture(), "BrKunden", nullptr, BRF_CHOOSE | BRF_MULTISELECT, 0);
    ASSERT_NE(b, nullptr);
    qvx::ScriptBrowser("BrKunden", [](BrowseDriver& d) {
        EXPECT_TRUE(d.mark(2));
        EXPECT_TRUE(d.mark(0));
        EXPECT_TRUE(d.mark(1));
        EXPECT_TRUE(d.mark(1));  // marked again: unmarked
        // Marks keep the order in which they were set, not the order of the rows.
        EXPECT_EQ(d.marked(), (std::vector<long>{2, 0}));
        EXPECT_TRUE(d.choose());
    });
    ASSERT_EQ(BrowserDo(b, 0, nullptr), 1);
    ASSERT_EQ(BrowserGetSelCount(b), 2);
    // The chosen rows come in marking order, so the first is K20001 from position 2. They are read
    // before the list is closed.
    EXPECT_EQ(text(BrowserGetSel(b, 0), KdNr), "K20001");
    EXPECT_EQ(text(BrowserGetSel(b, 1), KdNr), "D10001");
    EXPECT_EQ(BrowserGetSel(b, 2), nullptr);
    BrowserClose(b);
}

int markKind(tagWUXRECORD* r, LPARAM user)
{
    char art = 0;
    GetFieldValue(r, KdArt, &art);
    // BRFILTER_MARK shows the row and marks it as well; the other kind is shown unmarked.
    return art == static_cast<char>(user) ? BRFILTER_MARK : BRFILTER_SHOW;
}

// Rows the filter answers with "mark" start marked; one the user unmarks
// stays unmarked when the rows are read again.
TEST_F(Lists, AFilterMarksRowsOnce)
{
    HBROWSER b = BrowserOpen(win, fixture(), "BrKunden", nullptr, BRF_CHOOSE | BRF_MULTISELECT, 'K');
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(BrowserSetFilterFields(b, 1, KdArt));
    ASSERT_TRUE(BrowserSetFilter(b, markKind));
    qvx::ScriptBrowser("BrKunden", [b](BrowseDriver& d) {
        EXPECT_EQ(d.rowCount(), 3) << "marked rows are shown too";
        ASSERT_EQ(d.marked(), (std::vector<long>{2}));
        EXPECT_EQ(d.rowTexts(2)[0], "K20001");
        EXPECT_TRUE(d.mark(2));
        EXPECT_TRUE(d.mark(0));
        // Reading again runs the filter once more, and it still answers "mark" for K20001. The
        // user's own changes win: row 2 stays unmarked and row 0 marked.
        EXPECT_TRUE(BrowserFill(b));
        EXPECT_EQ(d.marked(), (std::vector<long>{0}));
        EXPECT_TRUE(d.choose());
    });
    ASSERT_EQ(BrowserDo(b, 0, nullptr), 1);
    ASSERT_EQ(BrowserGetSelCount(b), 1);
    BrowserClose(b);

    // A list with one row chosen at a time shows them unmarked.
    b = BrowserOpen(win, fixture(), "BrKunden", nullptr, BRF_CHOOSE, 'K');
    ASSERT_TRUE(BrowserSetFilter(b, markKind));
    BrowseDriver d(b);
    EXPECT_EQ(d.rowCount(), 3);
    // Without BRF_MULTISELECT the answer "mark" counts as "show" only.
    EXPECT_TRUE(d.marked().empty());
    BrowserClose(b);
}

// ------------------------------------------------------------ CBrowser

class OwnRowsOnly : public CBrowser {
public:
    // The name whose row OnFilter lets through; it is set before the list reads its rows.
    std::string own;
    int commands = 0;
    int OnFilter(tagWUXRECORD* r) override { return text(r, KdName) == own ? BRFILTER_SHOW : BRFILTER_SKIP; }
    int OnCommand(WORD id, tagBROWSEREVENTPARAMS*) override
    {
        // Counts each command that arrives, also those passed on with 0 to the list's own
        // handling, such as editing.
        ++commands;
        if (id != 1346) return 0;
        // Ends the run with this value as its result, which Run then returns.
        End(1346);
        return 1;
    }
};

TEST_F(Lists, AClassBasedListFiltersAndTakesCommands)
{
    OwnRowsOnly list;
    list.own = "Schulz";
    ASSERT_TRUE(list.Open(win, fixture(), "BrKunden", nullptr, BRF_EDIT, 0));
    ASSERT_TRUE(list.AddEditDlg(fixture(), "Kunde1") == 0);
    const WORD fields[] = {KdName};
    // Turns OnFilter on and names the one field it reads.
    ASSERT_TRUE(list.UseFilter(1, fields));
    qvx::ScriptBrowser("BrKunden", [](BrowseDriver& d) {
        EXPECT_EQ(d.rowCount(), 1);
        // Without a handler of its own the class lets the edit dialog open.
        qvx::ScriptDialog("Kunde1", [](DlgDriver& dlg) {
            EXPECT_EQ(dlg.text(KdName), "Schulz");
            EXPECT_TRUE(dlg.cancel());
        });
        EXPECT_FALSE(d.editRow());  // cancelled
        EXPECT_TRUE(d.command(1346));
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(list.Run(), 1346);
    // The edit command and 1346 each passed through OnCommand once.
    EXPECT_EQ(list.commands, 2);
}

// ------------------------------------------------------------ commands, second search

// "Salden..." only for customers of kind D, as a handler of the current row sets it.
int balancesForCustomers(int event, tagBROWSEREVENTPARAMS* p, LPARAM)
{
    if (event != BREVENT_SELCHANGE) return 0;
    // Stays 0 when the list has no current row, which switches the command off.
    char art = 0;
    if (p->pRecord) GetFieldValue(p->pRecord, KdArt, &art);
    BrowserEnableCommand(p->hBrowser, 1346, art == 'D');
    return 1;
}

TEST_F(Lists, TheModuleSwitchesCommandsAndASecondSearchFindsByName)
{
    HBROWSER b = BrowserOpen(win, fixture(), "BrKunden", nullptr, BRF_SEARCH, 0);
    ASSERT_NE(b, nullptr);
    BrowserOnEvent(b, balancesForCustomers);
    ASSERT_TRUE(BrowserShowCommand(b, 1347, FALSE));
    EXPECT_FALSE(BrowserShowCommand(b, 4711, FALSE));
    ASSERT_TRUE(BrowserSetAlpha(b, KdName));
    BrowseDriver d(b);
    // The hidden 1347 is missing, and there is no choose command because BRF_CHOOSE was not given.
    EXPECT_EQ(d.commands(), (std::vector<WORD>{BRCMD_CLOSE, 1346}));
    EXPECT_FALSE(d.command(1347));
    // The second argument sends the text to the second search, over the names: "mü" finds Müller
    // at 1, a customer of kind D, so the command is on.
    ASSERT_TRUE(d.search("mü", true));
    EXPECT_EQ(d.current(), 1);
    EXPECT_TRUE(d.commandEnabled(1346));
    ASSERT_TRUE(d.search("sch", true));
    EXPECT_EQ(d.current(), 2);
    // Schulz is of kind K; the change of the current row alone switched the command off.
    EXPECT_FALSE(d.commandEnabled(1346));
    EXPECT_FALSE(d.command(1346));
    // The second search fails when no name begins with the text, unlike the key search, which then
    // goes to the last row.
    EXPECT_FALSE(d.search("xyz", true));
    BrowserClose(b);
}

// ------------------------------------------------------------ refresh, memo

TEST_F(Lists, OpenListsReadTheirRowsAgainOnRequest)
{
    HBROWSER b = BrowserOpen(win, fixture(), "BrKunden", nullptr, 0, 0);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(BrowserSetMemoField(b, KdNotiz));
    // Only a memo field is accepted; a plain text field such as the name is refused.
    EXPECT_FALSE(BrowserSetMemoField(b, KdName));
    BrowseDriver d(b);
    EXPECT_EQ(d.rowCount(), 3);
    // Stored through a record of its own, past the open list. The number sorts before all others,
    // so the row will stand at 0.
    addCustomer("A00001", "Adler", "Ulm", 0, 'R', false, "{\\rtf1\\ansi Erste Zeile\\par Zweite}");
    EXPECT_EQ(d.rowCount(), 3);  // read before the change
    // Asks the open lists under the main window to read their rows again; only then does the count
    // rise to 4.
    EXPECT_GE(DlgCustomEvent(win, 0, 0), 0);
    EXPECT_EQ(d.rowCount(), 4);
    ASSERT_TRUE(d.select(0));
    // The memo is shown as plain text: the RTF control words are gone and \par has become a line
    // break.
    EXPECT_EQ(d.memo(), "Erste Zeile\r\nZweite");
    BrowserClose(b);
}

}  // namespace
