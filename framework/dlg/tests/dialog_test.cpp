#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/grid_api.h"
#include "controls/treeview.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "dlg/model.h"
#include "dlg_fixture.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

using namespace qvx;

namespace {

using namespace dlgtest;

enum : WORD { Pruefen = 3001, Privat = 3002, Firma = 3003, Behoerde = 3004, Liste = 3005, Gruppe = 3006 };

struct Record {
    tagWUXRECORD* r;
    explicit Record(tagWUXRECORD* rec) : r(rec) {}
    ~Record() { DestroyRecord(r); }
    operator tagWUXRECORD*() const { return r; }
};

class DlgDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(fixture(), nullptr);
        main_ = CreateWindowHandle(nullptr);
        HeadlessMessages().reset();
        ClearDialogScripts();
        ClearHeadlessDialogRuns();
    }
    void TearDown() override
    {
        DestroyWindow(main_);
        EXPECT_EQ(HeadlessMessages().pending(), 0u) << "answers left unused";
        EXPECT_EQ(PendingDialogScripts(), 0u) << "scripts left unused";
    }
    HWND open() { return DlgOpen(main_, fixture(), "KUNDE", 0); }

    HWND main_ = nullptr;
};

// ------------------------------------------- a module's customer editor

// What the handler of the module saw, for the test to check.
struct EditorLog {
    std::vector<std::string> exits;  // "id:changed"
};

int onKunde(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* log = reinterpret_cast<EditorLog*>(user);
    HWND dlg = p->hDlg;
    switch (event) {
    case DLGEVENT_CLICK:
        if (p->nItemID != Pruefen) return 0;
        {
            char name[31];
            DlgGetItemValue(dlg, KdName, QVT_TEXT, name, sizeof name);
            if (!*name) DLLMsgBox(fixture(), 560, dlg, 100u);
        }
        return 1;
    case DLGEVENT_EXIT:
        log->exits.push_back(std::to_string(p->nItemID) + ":" + std::to_string(p->bChanged));
        if (p->nItemID == KdPlz && p->bChanged) {
            char plz[6];
            DlgGetItemValue(dlg, KdPlz, QVT_TEXT, plz, sizeof plz);
            if (std::strcmp(plz, "80331") == 0) DlgSetItemValue(dlg, KdOrt, QVT_TEXT, "München");
        }
        return 0;
    case DLGEVENT_LOOKUP:
        if (p->nItemID != KdPlz) return 0;
        DlgSetItemValue(dlg, KdPlz, QVT_TEXT, "10115");
        DlgSetItemValue(dlg, KdOrt, QVT_TEXT, "Berlin");
        return 1;
    case DLGEVENT_OK: {
        tagCY amount;
        DlgGetItemValue(dlg, KdUmsatz, QVT_CURRENCY, &amount);
        return amount.int64 < 0 && DLLMsgBox(fixture(), 36, dlg, 101u) != IDYES;
    }
    default: return 0;
    }
}

// Opens the editor on the record and stores the dialog's values in it on OK.
int editKunde(HWND mainWindow, tagWUXRECORD* record, EditorLog& log)
{
    HWND dlg = DlgOpen(mainWindow, fixture(), "KUNDE", reinterpret_cast<LPARAM>(&log));
    if (!dlg) return 0;
    DlgListAddString(dlg, KdArt, "Privat", 1);
    DlgListAddString(dlg, KdArt, "Firma", 2);
    DlgListAddString(dlg, KdArt, "Behörde", 3);
    DlgSetRecord(dlg, record);
    DlgOnEvent(dlg, 0, DLGEVENT_CLICK | DLGEVENT_EXIT | DLGEVENT_LOOKUP | DLGEVENT_OK, onKunde);
    const int result = DlgDo(dlg);
    if (result == 1) DlgGetRecord(dlg, record);
    DlgClose(dlg);
    return result;
}

TEST_F(DlgDialogs, AUserFillsTheEditorAndTheRecordTakesTheValues)
{
    Record kunde(CreateRecord(main_, fixture(), "$tKunde"));
    ASSERT_NE(kunde.r, nullptr);
    const LONG nr = 4711, art = 1;
    SetFieldValue(kunde, KdNr, &nr);
    SetFieldValue(kunde, KdName, "Meier");
    SetFieldValue(kunde, KdArt, &art);
    const tagKDATE seit{1, 3, 2021};
    SetFieldValue(kunde, KdDatum, &seit);

    ScriptDialog("kunde", [](DlgDriver& d) {
        // The record is shown through the fields' masks.
        EXPECT_EQ(d.caption(), "Kunde bearbeiten");
        EXPECT_EQ(d.text(KdNr), "4711");
        EXPECT_EQ(d.text(KdName), "Meier");
        EXPECT_EQ(d.text(KdDatum), "01.03.2021");
        EXPECT_EQ(d.text(KdArt), "Privat");

        // The check button complains about an empty name.
        EXPECT_TRUE(d.enter(KdName, ""));
        EXPECT_TRUE(d.click(Pruefen));
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].plain, "Bitte geben Sie einen Namen ein.");
        EXPECT_TRUE(d.enter(KdName, "Huber"));

        // A number field refuses letters; what was typed before them stays.
        EXPECT_FALSE(d.type(KdNr, "12a"));
        EXPECT_EQ(d.text(KdNr), "12");
        EXPECT_TRUE(d.enter(KdNr, "815"));

        // Leaving the postal code fills the town; the look-up overrides both.
        EXPECT_TRUE(d.enter(KdPlz, "80331"));
        EXPECT_EQ(d.text(KdOrt), "München");
        EXPECT_TRUE(d.lookup(KdPlz));
        EXPECT_EQ(d.text(KdPlz), "10115");
        EXPECT_EQ(d.text(KdOrt), "Berlin");

        EXPECT_TRUE(d.selectText(KdArt, "firma"));
        EXPECT_TRUE(d.click(KdAktiv));
        EXPECT_TRUE(d.enter(KdUmsatz, "-1234,5"));
        EXPECT_EQ(d.text(KdUmsatz), "-1.234,50");

        // A negative amount asks; No keeps the dialog open, Yes saves.
        d.answer(IDNO);
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        d.answer(IDYES);
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
        EXPECT_EQ(d.messages().size(), 3u);
    });
    EditorLog log;
    ASSERT_EQ(editKunde(main_, kunde, log), 1);

    LONG gotNr = 0, gotArt = 0, aktiv = 0;
    char name[31], plz[6], ort[31];
    tagCY umsatz;
    tagKDATE datum;
    GetFieldValue(kunde, KdNr, &gotNr);
    GetFieldValue(kunde, KdName, name);
    GetFieldValue(kunde, KdPlz, plz);
    GetFieldValue(kunde, KdOrt, ort);
    GetFieldValue(kunde, KdArt, &gotArt);
    GetFieldValue(kunde, KdAktiv, &aktiv);
    GetFieldValue(kunde, KdUmsatz, &umsatz);
    GetFieldValue(kunde, KdDatum, &datum);
    EXPECT_EQ(gotNr, 815);
    EXPECT_STREQ(name, "Huber");
    EXPECT_STREQ(plz, "10115");
    EXPECT_STREQ(ort, "Berlin");
    EXPECT_EQ(gotArt, 2);
    EXPECT_EQ(aktiv, 1);
    EXPECT_EQ(umsatz.int64, -12345000);
    EXPECT_EQ(datum.year, 2021);

    // Exit events tell whether the user changed the value.
    ASSERT_GE(log.exits.size(), 3u);
    EXPECT_EQ(log.exits[0], std::to_string(KdName) + ":1");
    EXPECT_EQ(HeadlessDialogRuns().size(), 1u);
    EXPECT_TRUE(HeadlessDialogRuns()[0].scripted);
}

TEST_F(DlgDialogs, CancelAndUnscriptedRunsLeaveTheRecordAlone)
{
    Record kunde(CreateRecord(main_, fixture(), "$tKunde"));
    SetFieldValue(kunde, KdName, "Meier");
    ScriptDialog("KUNDE", [](DlgDriver& d) {
        EXPECT_TRUE(d.enter(KdName, "Huber"));
        EXPECT_TRUE(d.cancel());
    });
    EditorLog log;
    EXPECT_EQ(editKunde(main_, kunde, log), 0);
    EXPECT_EQ(editKunde(main_, kunde, log), 0);  // nobody scripted it: cancelled
    char name[31];
    GetFieldValue(kunde, KdName, name);
    EXPECT_STREQ(name, "Meier");
    const auto runs = HeadlessDialogRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[0].leftOpen);
    EXPECT_TRUE(runs[1].leftOpen);
    EXPECT_FALSE(runs[1].scripted);
}

// ------------------------------------------------------------ item values

TEST_F(DlgDialogs, ButtonsCarryNumbersChoicesAndOptionSets)
{
    HWND dlg = open();
    ASSERT_NE(dlg, nullptr);
    DlgDriver d(dlg);
    // A choice marks the button at that place of the group.
    const LONG two = 2;
    EXPECT_TRUE(DlgSetItemValue(dlg, Privat, QVT_CHOICE, &two));
    EXPECT_EQ(d.checked(Privat), 0);
    EXPECT_EQ(d.checked(Firma), 0);
    EXPECT_EQ(d.checked(Behoerde), 1);
    LONG choice = -1;
    EXPECT_TRUE(DlgGetItemValue(dlg, Privat, QVT_CHOICE, &choice));
    EXPECT_EQ(choice, 2);
    // Counted from the button asked, round the group.
    EXPECT_TRUE(DlgGetItemValue(dlg, Firma, QVT_CHOICE, &choice));
    EXPECT_EQ(choice, 1);
    const LONG bits = 5;
    EXPECT_TRUE(DlgSetItemValue(dlg, Privat, QVT_OPTIONSET, &bits));
    EXPECT_EQ(d.checked(Privat) + 2 * d.checked(Firma) + 4 * d.checked(Behoerde), 5);

    // A check box for a two-byte yes/no field reads -1 when marked.
    const LONG on = 1;
    EXPECT_TRUE(DlgSetItemValue(dlg, KdAktiv, QVT_LONG, &on));
    std::int16_t yes = 0;
    EXPECT_TRUE(DlgGetItemValue(dlg, KdAktiv, QVT_SHORT, &yes));
    EXPECT_EQ(yes, -1);
    EXPECT_FALSE(DlgSetItemValue(dlg, KdAktiv, QVT_TEXT, "x"));

    // Clicking a radio button clears its neighbours, not the group of the list.
    EXPECT_TRUE(d.click(Firma));
    EXPECT_EQ(d.checked(Privat) + d.checked(Firma) + d.checked(Behoerde), 1);
    EXPECT_FALSE(d.setCheck(Firma, 0));
    DlgClose(dlg);
}

TEST_F(DlgDialogs, ListsKeepDataWordsAndTheirOrder)
{
    HWND dlg = open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(DlgListAddString(dlg, Liste, "Zeta", 26), 0);
    EXPECT_EQ(DlgListAddString(dlg, Liste, "Alpha", 1), 1);
    EXPECT_EQ(DlgListInsertString(dlg, Liste, 0, "Mitte", 13), 0);
    EXPECT_EQ(DlgListGetSize(dlg, Liste), 3);
    EXPECT_EQ(DlgListFindIndex(dlg, Liste, 1), 2);
    EXPECT_EQ(DlgListGetSortId(dlg, Liste, 0), 2);  // added third

    // Numbers select by data word, texts by their beginning.
    const LONG data = 26;
    EXPECT_TRUE(DlgSetItemValue(dlg, Liste, QVT_LISTVALUE, &data));
    EXPECT_EQ(DlgListGetCurIndex(dlg, Liste), 1);
    EXPECT_TRUE(DlgSetItemValue(dlg, Liste, QVT_TEXT, "al"));
    char text[16];
    EXPECT_TRUE(DlgGetItemValue(dlg, Liste, QVT_TEXT, text, sizeof text));
    EXPECT_STREQ(text, "Alpha");
    EXPECT_TRUE(DlgListChangeString(dlg, Liste, "Alphabet", 2));
    EXPECT_FALSE(DlgListGetString(dlg, Liste, 2, text, 5));  // does not fit: nothing
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(DlgListGetString(dlg, Liste, 2, text, sizeof text));
    EXPECT_STREQ(text, "Alphabet");

    // Deleting before the current entry keeps it current.
    EXPECT_TRUE(DlgListDelIndex(dlg, Liste, 0));
    EXPECT_EQ(DlgListGetCurIndex(dlg, Liste), 1);
    // In a list of single selection the current entry is the selected one.
    EXPECT_TRUE(DlgListIsSelected(dlg, Liste, 1));
    EXPECT_FALSE(DlgListIsSelected(dlg, Liste, 0));
    EXPECT_FALSE(DlgListIsSelected(dlg, Liste, 5));
    EXPECT_FALSE(DlgListDelIndex(dlg, Liste, 5));
    LONG value = 0;
    EXPECT_TRUE(DlgGetItemValue(dlg, Liste, QVT_LONG, &value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(DlgListClear(dlg, Liste));
    EXPECT_TRUE(DlgGetItemValue(dlg, Liste, QVT_LONG, &value));
    EXPECT_EQ(value, -1);

    // A drop-down list: option set by the highest bit, nothing chosen reads -1.
    DlgListAddString(dlg, KdArt, "keine", 0);
    DlgListAddString(dlg, KdArt, "eins", 1);
    DlgListAddString(dlg, KdArt, "drei", 3);
    const DWORD four = 4;
    EXPECT_TRUE(DlgSetItemValue(dlg, KdArt, QVT_OPTIONSET, &four));
    EXPECT_EQ(DlgListGetCurIndex(dlg, KdArt), 2);
    DWORD set = 0;
    EXPECT_TRUE(DlgGetItemValue(dlg, KdArt, QVT_OPTIONSET, &set));
    EXPECT_EQ(set, 4u);
    EXPECT_TRUE(DlgListSetCurIndex(dlg, KdArt, -1));
    std::uint8_t byte = 0;
    EXPECT_TRUE(DlgGetItemValue(dlg, KdArt, QVT_BYTE, &byte));
    EXPECT_EQ(byte, 0xFF);
    DlgClose(dlg);
}

TEST_F(DlgDialogs, EditsShowValuesThroughTheirMasks)
{
    HWND dlg = open();
    ASSERT_NE(dlg, nullptr);
    DlgDriver d(dlg);
    // An amount mask with blank-when-zero shows nothing for zero.
    EXPECT_TRUE(DlgItemSetFormat(dlg, KdUmsatz, "$Fzc"));
    const tagCY zero{0}, amount{123456789};
    EXPECT_TRUE(DlgSetItemValue(dlg, KdUmsatz, QVT_CURRENCY, &zero));
    EXPECT_EQ(d.text(KdUmsatz), "");
    EXPECT_TRUE(DlgSetItemValue(dlg, KdUmsatz, QVT_CURRENCY, &amount));
    EXPECT_EQ(d.text(KdUmsatz), "12.345,68");

    // A text read into a buffer too small fails and leaves the empty text.
    EXPECT_TRUE(DlgSetItemValue(dlg, KdName, QVT_TEXT, "Mustermann"));
    char small[5] = "xxx";
    EXPECT_FALSE(DlgGetItemValue(dlg, KdName, QVT_TEXT, small, sizeof small));
    EXPECT_STREQ(small, "");

    // Option sets and choices over the mask's list text.
    EXPECT_TRUE(DlgItemSetFormat(dlg, KdName, "$[Mo;Di;Mi]"));
    const LONG days = 5, third = 3;
    EXPECT_TRUE(DlgSetItemValue(dlg, KdName, QVT_OPTIONSET, &days));
    EXPECT_EQ(d.text(KdName), "Mo;Mi");
    DlgSetItemValue(dlg, KdName, QVT_CHOICE, &third);  // past the last item
    EXPECT_EQ(d.text(KdName), "");

    // A static text takes a value as its text; a format's literal replaces it.
    EXPECT_TRUE(DlgSetItemValue(dlg, 3000, QVT_LONG, &third));
    EXPECT_EQ(d.text(3000), "3");
    EXPECT_TRUE(DlgItemSetFormat(dlg, 3000, "$SfNeu"));
    EXPECT_EQ(d.text(3000), "Neu");

    // A mask the template got wrong ("$B" without its frame letter) leaves
    // the field empty; its codes are not its text.
    EXPECT_EQ(d.text(3016), "");
    EXPECT_TRUE(d.enter(3016, "s8400")) << d.error();
    EXPECT_EQ(d.text(3016), "s8400");

    // Clearing empties texts and choices.
    EXPECT_TRUE(DlgClearItem(dlg, KdUmsatz));
    EXPECT_EQ(d.text(KdUmsatz), "");
    EXPECT_FALSE(DlgClearItem(dlg, 999));
    DlgClose(dlg);
}

TEST_F(DlgDialogs, ProtectedFieldsAndDisabledItemsRefuseTheUser)
{
    Record kunde(CreateRecord(main_, fixture(), "$tKunde"));
    FieldSetProtected(kunde, KdName, TRUE);
    HWND dlg = open();
    ASSERT_NE(dlg, nullptr);
    DlgSetRecord(dlg, kunde);
    DlgDriver d(dlg);
    EXPECT_TRUE(d.readOnly(KdName));
    EXPECT_FALSE(d.type(KdName, "x"));
    DlgItemEnable(dlg, Pruefen, FALSE);
    EXPECT_FALSE(d.click(Pruefen));
    EXPECT_NE(d.error().find("disabled"), std::string::npos);
    DlgItemShow(dlg, KdOrt, FALSE);
    EXPECT_FALSE(d.enter(KdOrt, "Berlin"));
    EXPECT_FALSE(d.visible(KdOrt));
    EXPECT_FALSE(d.click(4242));
    // The postal code's field mask brought a look-up button.
    EXPECT_TRUE(d.lookup(KdPlz));
    DlgClose(dlg);
}

// ----------------------------------------------------------------- tables

int onTable(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* seen = reinterpret_cast<std::vector<std::string>*>(user);
    seen->push_back(std::to_string(event) + "/" + std::to_string(p->nItemID) + "/" + std::to_string(p->nRow));
    if (event == DLGEVENT_TABLENEWROW) DlgTableAddRecord(p->hDlg, PosNr, nullptr, -1);
    return 0;
}

TEST_F(DlgDialogs, TablesHoldRecordsWithCellStates)
{
    std::vector<std::string> seen;
    HWND dlg = DlgOpen(main_, fixture(), "KUNDE", reinterpret_cast<LPARAM>(&seen));
    ASSERT_NE(dlg, nullptr);
    Record pos(CreateRecord(main_, fixture(), "$tPos"));
    for (LONG n = 1; n <= 3; ++n) {
        SetFieldValue(pos, PosNr, &n);
        SetFieldValue(pos, PosText, ("Zeile " + std::to_string(n)).c_str());
        EXPECT_EQ(DlgTableAddRecord(dlg, PosNr, pos, -1), n - 1);
    }
    const LONG zero = 0;
    SetFieldValue(pos, PosNr, &zero);
    EXPECT_EQ(DlgTableAddRecord(dlg, PosNr, pos, 0), 0);  // inserted in front
    EXPECT_EQ(DlgTableGetSize(dlg, PosNr), 4);
    EXPECT_EQ(DlgTableAddRecord(dlg, PosNr, pos, 9), -1);

    LONG nr = -1;
    EXPECT_EQ(DlgTableGetRecord(dlg, PosNr, pos, 2), 2);
    GetFieldValue(pos, PosNr, &nr);
    EXPECT_EQ(nr, 2);
    EXPECT_TRUE(DlgTableDelIndex(dlg, PosNr, 0));
    EXPECT_TRUE(DlgTableSetCurIndex(dlg, PosNr, 1));
    EXPECT_EQ(DlgTableGetRecord(dlg, PosNr, pos, -1), 1);
    GetFieldValue(pos, PosNr, &nr);
    EXPECT_EQ(nr, 2);

    // The table is the control library's grid: its cell functions reach it
    // by dialog and item id. A money cell takes a text and shows it masked.
    TableGrid* grid = TableFromWindow(DlgGetItem(dlg, PosNr));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(DlgItemSendMessage(dlg, PosNr, 1289, 0, 0), 17);
    EXPECT_TRUE(DlgTableItemSetValue(dlg, PosNr, 0, PosBetrag, QVT_TEXT, "12,5"));
    char text[32];
    EXPECT_TRUE(DlgTableItemGetValue(dlg, PosNr, 0, PosBetrag, QVT_TEXT, text));
    EXPECT_STREQ(text, "12,50");
    tagCY cy;
    EXPECT_TRUE(DlgTableItemGetValue(dlg, PosNr, 0, PosBetrag, QVT_CURRENCY, &cy));
    EXPECT_EQ(cy.int64, 125000);

    // A mask for the column whose field shares the table's id reaches that
    // column (the table itself takes no mask): two digits at most.
    EXPECT_TRUE(DlgItemSetFormat(dlg, PosNr, "$L[2]"));
    {
        DlgDriver d(dlg);
        EXPECT_FALSE(d.enterCell(PosNr, 1, PosNr, "123"));
        EXPECT_TRUE(d.enterCell(PosNr, 1, PosNr, "12")) << d.error();
    }

    // State 4: shown, read-only; the row count as row sets later rows' default.
    EXPECT_TRUE(DlgTableItemSetState(dlg, PosNr, 0, PosText, 4));
    EXPECT_TRUE(DlgTableItemSetState(dlg, PosNr, 3, PosBetrag, 6));
    EXPECT_FALSE(DlgTableItemSetState(dlg, PosNr, 9, PosBetrag, 6));
    DlgDriver d(dlg);
    EXPECT_FALSE(d.enterCell(PosNr, 0, PosText, "neu"));
    EXPECT_TRUE(d.enterCell(PosNr, 1, PosText, "neu"));
    EXPECT_EQ(d.cellText(PosNr, 1, PosText), "neu");
    EXPECT_EQ(DlgTableAddRecord(dlg, PosNr, nullptr, -1), 3);
    const int betrag = grid->fieldIndex(PosBetrag);
    EXPECT_EQ(grid->cellState(3, betrag), 6);
    EXPECT_EQ(grid->cellState(2, betrag), 5);

    // Moving past the last row asks the module for a new one.
    DlgOnEvent(dlg, PosNr, DLGEVENT_TABLENEWROW | DLGEVENT_CLICK | DLGEVENT_EXIT | DLGEVENT_LOOKUP, onTable);
    seen.clear();
    EXPECT_FALSE(d.newRow(PosNr));  // the current row is not the last
    EXPECT_TRUE(d.selectRow(PosNr, 3));
    EXPECT_TRUE(d.newRow(PosNr));
    EXPECT_EQ(DlgTableGetSize(dlg, PosNr), 5);
    EXPECT_TRUE(d.lookupCell(PosNr, 4, PosText));
    // Row click, new row, the row change of the look-up, the look-up in a cell.
    const std::vector<std::string> expected{"1/20608/3", std::to_string(DLGEVENT_TABLENEWROW) + "/20608/3", "1/20608/4",
                                            "16/20609/4"};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(DlgTableClear(dlg, PosNr));
    EXPECT_EQ(DlgTableGetSize(dlg, PosNr), 0);
    EXPECT_EQ(DlgTableGetCurIndex(dlg, PosNr), -1);
    DlgClose(dlg);
}

int onTimer(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    if (event == DLGEVENT_TIMER) *reinterpret_cast<LPARAM*>(user) = p->lParam;
    return 1;
}

TEST_F(DlgDialogs, TimersCurrencyRecordsAndItemMessages)
{
    EXPECT_EQ(DlgOpen(main_, fixture(), "FEHLT", 0), nullptr);
    EXPECT_EQ(DlgOpen(main_, fixture(), "", 0), nullptr);
    LPARAM fired = 0;
    HWND dlg = DlgOpen(main_, fixture(), "KUNDE", reinterpret_cast<LPARAM>(&fired));
    ASSERT_NE(dlg, nullptr);
    DlgDriver d(dlg);
    DlgOnEvent(dlg, 0, DLGEVENT_TIMER, onTimer);
    EXPECT_FALSE(d.timer(5));
    EXPECT_TRUE(DlgSetTimer(dlg, 5, 1000));
    EXPECT_TRUE(d.timer(5));
    EXPECT_EQ(fired, 5);
    EXPECT_TRUE(DlgSetTimer(dlg, 5, 0));
    EXPECT_FALSE(d.timer(5));

    // Menu commands of the layout's menu; a grayed one cannot be chosen.
    EXPECT_TRUE(d.command(1500));
    EXPECT_FALSE(d.command(1501));

    // A real-currency amount gives its whole Currency; its display currency
    // follows the dialog's.
    EXPECT_TRUE(DlgItemSetFormat(dlg, KdUmsatz, "$F$"));
    EXPECT_TRUE(DlgSetCurrency(dlg, 1, 0));
    EXPECT_TRUE(d.enter(KdUmsatz, "99,5"));
    Currency amount;
    EXPECT_TRUE(DlgGetItemValue(dlg, KdUmsatz, QVT_CURRENCYREC, &amount));
    EXPECT_EQ(amount.Value(), 995000);
    EXPECT_FALSE(DlgGetItemValue(dlg, KdName, QVT_CURRENCYREC, &amount));  // no real-currency mask

    // Item windows answer the control messages.
    EXPECT_EQ(DlgItemSendMessage(dlg, KdName, 1289, 0, 0), 5);
    EXPECT_EQ(DlgItemSendMessage(dlg, KdAktiv, 1289, 0, 0), 2);
    EXPECT_EQ(DlgItemSendMessage(dlg, PosNr, 1289, 0, 0), 17);
    EXPECT_EQ(SendMessage(dlg, 1289, 0, 0), 18);
    const LONG on = 1;
    EXPECT_EQ(DlgItemSendMessage(dlg, KdAktiv, 1282, QVT_LONG, reinterpret_cast<LPARAM>(&on)), 1);
    EXPECT_EQ(d.checked(KdAktiv), 1);
    EXPECT_EQ(DlgGetItem(dlg, 3001), DlgGetItem(DlgGetItem(dlg, 3001), 0));
    // A text get names its buffer in the high word; without it, or with a
    // buffer too small, the item refuses rather than write past the buffer.
    EXPECT_TRUE(DlgSetItemValue(dlg, KdName, QVT_TEXT, "Meier"));
    char name[8] = "x";
    const auto get = [&](WORD size) {
        return DlgItemSendMessage(dlg, KdName, 1283, MakeWParam(QVT_TEXT, size), reinterpret_cast<LPARAM>(name));
    };
    EXPECT_EQ(get(0), 0);
    EXPECT_STREQ(name, "x");
    EXPECT_EQ(get(4), 0);
    EXPECT_EQ(get(sizeof name), 1);
    EXPECT_STREQ(name, "Meier");
    DlgClose(dlg);
}

// Charts, list and tree views, memos and tables are the control library's
// controls themselves: the modules reach them by DlgGetItem, values go by
// the control messages, and the item's state follows to the control.
TEST_F(DlgDialogs, TheEnginesOwnControlsAreTheLibrarysControls)
{
    HWND dlg = DlgOpen(main_, fixture(), "SUCHBAUM2", 0);
    ASSERT_NE(dlg, nullptr);
    const std::pair<WORD, int> classes[] = {{22016, 17}, {3016, 26}, {3017, 27}, {3018, 20}, {3019, 28}};
    for (const auto& [id, code] : classes) {
        Control* c = ControlFromWindow(DlgGetItem(dlg, id));
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(c->classCode(), code) << id;
        EXPECT_EQ(c->parent(), dlg) << id;
        EXPECT_EQ(c->rect().left, int(PixelsOf(ItemOf(DlgGetItem(dlg, id))->control).x)) << id;
    }
    EXPECT_EQ(ControlFromWindow(DlgGetItem(dlg, 3010)), nullptr);  // an edit field stays the model's

    // A memo takes rich text and gives it back; its plain text as text.
    const char* rtf = "{\\rtf1\\ansi Sollkonto {\\b fett}}";
    EXPECT_TRUE(DlgSetItemValue(dlg, 3019, QVT_MEMO, &rtf));
    char text[40];
    EXPECT_TRUE(DlgGetItemValue(dlg, 3019, QVT_TEXT, text, sizeof text));
    EXPECT_STREQ(text, "Sollkonto fett");
    EXPECT_FALSE(DlgGetItemValue(dlg, 3019, QVT_TEXT, text, 4));  // not cut
    EXPECT_STREQ(text, "");
    DlgItemEnable(dlg, 3016, FALSE);
    DlgItemShow(dlg, 22016, FALSE);
    EXPECT_FALSE(ControlFromWindow(DlgGetItem(dlg, 3016))->enabled());
    EXPECT_FALSE(ControlFromWindow(DlgGetItem(dlg, 22016))->visible());
    EXPECT_FALSE(TableFromWindow(DlgGetItem(dlg, 22016))->visible());
    DlgDriver d(dlg);
    EXPECT_FALSE(d.focus(3016));
    // The table is bound to the layout's record from the start: a record
    // of another definition gives it the fields they share.
    Record pos(CreateRecord(main_, fixture(), "$tPos"));
    EXPECT_EQ(DlgTableAddRecord(dlg, 22016, pos, -1), 0);
    EXPECT_EQ(TableFromWindow(DlgGetItem(dlg, 22016))->fieldCount(), 3);
    const LONG before = nControlCount;
    DlgClose(dlg);
    EXPECT_LT(nControlCount, before);
}

// A tree's selection, by the user or by the program, is a click of the
// tree: the handler reads the chosen item.
TEST_F(DlgDialogs, ATreesSelectionIsAClickOfTheTree)
{
    std::vector<LPARAM> chosen;
    HWND dlg = DlgOpen(main_, fixture(), "SUCHBAUM2", reinterpret_cast<LPARAM>(&chosen));
    ASSERT_NE(dlg, nullptr);
    HWND tree = DlgGetItem(dlg, 3017);
    HTREEITEM top = TreeViewInsertItem(tree, TVI_LAST, nullptr, "Konten", 1);
    HTREEITEM leaf = TreeViewInsertItem(tree, TVI_LAST, top, "Erlöse", 2);
    DlgOnEvent(dlg, 0, DLGEVENT_CLICK, [](int, tagDLGEVENTPARAMS* p, LPARAM user) {
        HTREEITEM item = TreeViewGetCurSel(p->hItem);
        const bool fromTree = p->nItemID == 3017 && item;
        reinterpret_cast<std::vector<LPARAM>*>(user)->push_back(fromTree ? TreeViewGetItemData(p->hItem, item) : -1);
        return 1;
    });
    TreeViewSetCurSel(tree, leaf);
    TreeViewSetCurSel(tree, leaf);  // no change, no click
    TreeViewSetCurSel(tree, top);
    EXPECT_EQ(chosen, (std::vector<LPARAM>{2, 1}));
    DlgClose(dlg);
}

// What the grid reports, as "event/id/row" and "/changed" for exits.
int onCells(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* seen = reinterpret_cast<std::vector<std::string>*>(user);
    std::string line = std::to_string(event) + "/" + std::to_string(p->nItemID) + "/" + std::to_string(p->nRow);
    if (event == DLGEVENT_EXIT) line += "/" + std::to_string(p->bChanged);
    seen->push_back(line);
    if (event == DLGEVENT_TABLENEWROW && DlgTableGetSize(p->hDlg, PosNr) < 3)
        DlgTableAddRecord(p->hDlg, PosNr, nullptr, -1);
    return 0;
}

TEST_F(DlgDialogs, TheTableGridReportsItsCellsToTheDialog)
{
    std::vector<std::string> seen;
    HWND dlg = DlgOpen(main_, fixture(), "KUNDE", reinterpret_cast<LPARAM>(&seen));
    ASSERT_NE(dlg, nullptr);
    Record pos(CreateRecord(main_, fixture(), "$tPos"));
    for (int n = 0; n < 2; ++n) ASSERT_EQ(DlgTableAddRecord(dlg, PosNr, pos, -1), n);
    DlgOnEvent(dlg, PosNr, DLGEVENT_FOCUS | DLGEVENT_EXIT | DLGEVENT_CLICK | DLGEVENT_TABLENEWROW, onCells);
    DlgDriver d(dlg);
    const std::string NEWROW = std::to_string(DLGEVENT_TABLENEWROW);

    // Typing into a cell: the row becomes current, the cell gets and leaves
    // the focus, and the row keeps the value under the column's mask.
    EXPECT_TRUE(d.enterCell(PosNr, 0, PosBetrag, "3"));
    EXPECT_EQ(d.cellText(PosNr, 0, PosBetrag), "3,00");
    EXPECT_EQ(seen, (std::vector<std::string>{"1/20608/0", "4/20610/0", "8/20610/0/1"}));
    // A text the column cannot take is refused with a message when the
    // cell is left; the cell keeps it and the focus, the row its value.
    seen.clear();
    EXPECT_FALSE(d.enterCell(PosNr, 0, PosBetrag, "drei"));
    ASSERT_EQ(HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(HeadlessMessages().shown()[0].plain.rfind("\"drei\" ist kein gültiger Betrag.", 0), 0u);
    EXPECT_EQ(d.focused(), PosBetrag);
    EXPECT_EQ(GetWindowText(reinterpret_cast<HWND>(SendMessage(DlgGetItem(dlg, PosNr), TBM_GETCONTROL, PosBetrag, 0))),
              "drei");
    EXPECT_EQ(d.cellText(PosNr, 0, PosBetrag), "3,00");
    EXPECT_EQ(seen, (std::vector<std::string>{"4/20610/0"}));
    EXPECT_TRUE(d.enterCell(PosNr, 0, PosBetrag, "3"));
    HeadlessMessages().reset();

    // Tab past the last row asks the module, which adds a row to move into;
    // past that last row the module adds none and the focus leaves.
    seen.clear();
    DlgTableItemSetFocus(dlg, PosNr, 1, PosBetrag);
    EXPECT_EQ(d.focused(), PosBetrag);
    EXPECT_TRUE(d.tabInTable(PosNr));
    EXPECT_EQ(d.rows(PosNr), 3);
    EXPECT_EQ(d.curRow(PosNr), 2);
    EXPECT_EQ(d.focused(), PosNr);  // the first column of the new row
    EXPECT_EQ(seen, (std::vector<std::string>{"1/20608/1", "4/20610/1", "8/20610/1/0", NEWROW + "/20608/1", "1/20608/2",
                                              "4/20608/2"}));
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(d.tabInTable(PosNr));
    EXPECT_EQ(d.rows(PosNr), 3);
    EXPECT_EQ(d.focused(), 0);
    EXPECT_FALSE(d.tabInTable(PosNr));  // no cell active any more

    // A module asks for a cell by a posted request; it is taken up with
    // the next message delivery.
    EXPECT_TRUE(DlgTableItemPostSetFocus(dlg, PosNr, 0, 1));
    EXPECT_EQ(d.focused(), 0);
    DispatchPostedMessages();
    EXPECT_EQ(d.focused(), PosText);
    DlgClose(dlg);
}

// A table's context menus: the table's own, and one of a column that takes
// its place there. Choosing an entry makes the cell current and sends the
// entry's command to the dialog; greyed entries and entries of another
// menu are refused.
TEST_F(DlgDialogs, ATablesContextMenuSendsTheChosenCommand)
{
    std::vector<std::string> seen;
    HWND dlg = DlgOpen(main_, fixture(), "KUNDE", reinterpret_cast<LPARAM>(&seen));
    ASSERT_NE(dlg, nullptr);
    Record pos(CreateRecord(main_, fixture(), "$tPos"));
    for (int n = 0; n < 2; ++n) ASSERT_EQ(DlgTableAddRecord(dlg, PosNr, pos, -1), n);
    DlgOnEvent(dlg, 0, DLGEVENT_CLICK | DLGEVENT_FOCUS, onCells);
    DlgDriver d(dlg);
    EXPECT_FALSE(d.contextCommand(PosNr, 1, PosText, 1510)) << "no menu yet";
    EXPECT_FALSE(DlgTableSetContextMenu(dlg, PosNr, 0, fixture(), "KEINMENU"));
    ASSERT_TRUE(DlgTableSetContextMenu(dlg, PosNr, 0, fixture(), "POSMENU"));
    ASSERT_TRUE(DlgTableSetContextMenu(dlg, PosNr, PosBetrag, fixture(), "POSBETRAGMENU"));
    EXPECT_EQ(d.contextEntries(PosNr, PosText), (std::vector<std::string>{"&Aufteilen", "", "Gesperrt"}));
    EXPECT_EQ(d.contextEntries(PosNr, PosBetrag), std::vector<std::string>{"Betrag &übernehmen"});

    EXPECT_TRUE(d.contextCommand(PosNr, 1, PosText, 1510)) << d.error();
    EXPECT_EQ(seen, (std::vector<std::string>{"1/20608/1", "4/20609/1", "1/1510/-1"}));
    EXPECT_EQ(d.curRow(PosNr), 1);
    seen.clear();
    for (const auto& [field, command] : {std::pair<WORD, WORD>{PosText, 1511}, {PosText, 1512}, {PosBetrag, 1510}})
        EXPECT_FALSE(d.contextCommand(PosNr, 0, field, command)) << field << "/" << command;
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(d.contextCommand(PosNr, 0, PosBetrag, 1512)) << d.error();
    EXPECT_EQ(seen.back(), "1/1512/-1");
    DlgClose(dlg);
}

// ------------------------------------------------------------- lifecycle

int countCustom(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    reinterpret_cast<std::vector<LPARAM>*>(user)->push_back(p->lParam);
    return 1;
}

TEST_F(DlgDialogs, CustomEventsReachEveryDialogOfTheMainWindow)
{
    std::vector<LPARAM> seen;
    HWND a = DlgOpen(main_, fixture(), "KUNDE", reinterpret_cast<LPARAM>(&seen));
    HWND b = DlgOpen(main_, fixture(), "KUNDE", reinterpret_cast<LPARAM>(&seen));
    HWND otherMain = CreateWindowHandle(nullptr);
    HWND other = DlgOpen(otherMain, fixture(), "KUNDE", reinterpret_cast<LPARAM>(&seen));
    for (HWND dlg : {a, b, other}) DlgOnEvent(dlg, 0, DLGEVENT_CUSTOM, countCustom);
    EXPECT_EQ(DlgCustomEvent(main_, -1, 0), 2);
    EXPECT_EQ(seen, (std::vector<LPARAM>{-1, -1}));
    EXPECT_EQ(DlgCustomEvent(a, 7, 1), 1);
    EXPECT_EQ(seen.back(), 7);
    DestroyWindow(main_);  // frees the dialogs below it
    EXPECT_EQ(DlgGetItem(a, KdName), nullptr);
    EXPECT_EQ(DlgDo(b), 0);
    main_ = CreateWindowHandle(nullptr);
    EXPECT_TRUE(DlgClose(other));
    DestroyWindow(otherMain);
}

class ClosingDialog : public CDlg {
public:
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != Pruefen) return 0;
        Close();  // the engine frees the dialog once its run returned
        return 1;
    }
    int OnInitDialog() override
    {
        ++inits;
        return 1;
    }
    int inits = 0;
};

TEST_F(DlgDialogs, AHandlerMayCloseItsRunningDialog)
{
    ClosingDialog dlg;
    EXPECT_EQ(dlg.ClearItem(KdName), 0);  // nothing before Open
    EXPECT_EQ(dlg.ListAddStringIdx(Liste, "x", 1), -1);
    ASSERT_TRUE(dlg.Open(main_, fixture(), "KUNDE"));
    HWND window = dlg.GetSafeHwnd();
    ScriptDialog("KUNDE", [](DlgDriver& d) { EXPECT_TRUE(d.click(Pruefen)); });
    EXPECT_EQ(dlg.Run(), 0);
    EXPECT_EQ(dlg.inits, 1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(dlg.Run(), 0);
}

}  // namespace
