/*
 * Runs dialogs made of several pages without a user, through CMultiDlg subclasses and through the
 * flat DlgMulti functions. A test builds the frame and its pages, queues a script and then starts
 * the run. The script's DlgDriver plays the user, and its clicks and entries come back as calls of
 * the virtual handlers or the registered functions. The script has to be queued before the run;
 * recorded events and item values are checked after it. Page numbers count from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dlg/cdlg.h"
#include "dlg/dlg_driver.h"
#include "dlg/model.h"
#include "dlg_fixture.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

using namespace qvx;

namespace {

using namespace dlgtest;

enum : WORD { Land = 3021 };
// PagePrivat and PageFirma are two choices on the wizard's page 1, not pages; Summe is a text on
// page 2.
enum : WORD { Frage = 3030, PagePrivat = 3031, PageFirma = 3032, Summe = 3033 };

// Gives a test its main window and an empty script queue. A script still queued at the end fails
// the test, so a dialog that never ran cannot pass unnoticed.
class DlgPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here skips the test body, but googletest still calls TearDown, which then
        // finds main_ as nullptr.
        ASSERT_NE(fixture(), nullptr);
        main_ = CreateWindowHandle(nullptr);
        HeadlessMessages().reset();
        ClearDialogScripts();
    }
    void TearDown() override
    {
        DestroyWindow(main_);
        EXPECT_EQ(PendingDialogScripts(), 0u);
    }
    HWND main_ = nullptr;
};

// ------------------------------------------------------- property pages

class SettingsDialog : public CMultiDlg {
public:
    int OnSelPage(tagDLGEVENTPARAMS* p) override
    {
        pages.push_back(p->nPage);
        return 0;
    }
    // Returning 1 keeps the dialog open, 0 lets it end. The postal code is read from page 1
    // whatever page is shown, so OK on page 0 is refused as well.
    int OnOk() override
    {
        char plz[6] = "";
        GetItemValue(KdPlz, QVT_TEXT, plz, 1, sizeof plz);
        if (*plz) return 0;
        SelectPage(1);  // refused: the postal code is missing
        return 1;
    }
    std::vector<int> pages;
};

// One record is spread over two pages: KdName shows on page 0, KdOrt is entered on page 1, and a
// single call with page -1 moves the values in either direction.
TEST_F(DlgPages, PropertyPagesShareOneRecord)
{
    SettingsDialog dlg;
    EXPECT_EQ(dlg.GetItem(KdName, -1), nullptr);  // nothing before Open
    EXPECT_EQ(dlg.ListAddStringIdx(Land, "x", 1, 0), -1);
    ASSERT_TRUE(dlg.Open(main_, fixture(), "Kunde", DLGMULTI_PAGES, nullptr, "KUNDETB", nullptr));
    ASSERT_NE(dlg.AddPage(fixture(), "SEITE1"), nullptr);
    ASSERT_NE(dlg.AddPage(fixture(), "SEITE2"), nullptr);
    EXPECT_EQ(dlg.AddPage(fixture(), "FEHLT"), nullptr);
    EXPECT_EQ(dlg.GetPageCount(), 2);

    // Page -1 finds the page that holds the item; lists are reached
    // whatever page is passed.
    HWND plz = dlg.GetItem(KdPlz, -1);
    EXPECT_NE(plz, nullptr);
    EXPECT_EQ(GetParent(plz), dlg.GetPage(1));
    EXPECT_EQ(dlg.GetItem(KdPlz, 0), nullptr);
    EXPECT_EQ(dlg.GetItem(4242, -1), nullptr);
    // The results are positions, 0 and then 1. 49 and 43 are values stored with the entries, and
    // reading Land at the end gives such a value, not a position.
    EXPECT_EQ(dlg.ListAddStringIdx(Land, "Deutschland", 49, 0), 0);
    EXPECT_EQ(dlg.ListAddString(Land, "Österreich", 43, 0), 1);
    EXPECT_EQ(dlg.ListGetSize(Land, 0), 2);

    tagWUXRECORD* kunde = CreateRecord(main_, fixture(), "$tKunde");
    SetFieldValue(kunde, KdName, "Meier");
    ASSERT_TRUE(dlg.SetRecord(kunde, -1));

    // The script is queued under the name of a page, while the caption is the text given to Open.
    ScriptDialog("SEITE2", [](DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Kunde");
        EXPECT_EQ(d.page(), 0);
        EXPECT_EQ(d.text(KdName), "Meier");
        EXPECT_FALSE(d.enter(KdOrt, "Berlin"));  // not on the page shown
        EXPECT_FALSE(d.next());                  // no wizard
        EXPECT_TRUE(d.click(KdAktiv));
        EXPECT_TRUE(d.command(1));  // "Speichern": OK refused, page 2 shown
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.page(), 1);
        EXPECT_TRUE(d.enter(KdPlz, "12345"));
        EXPECT_TRUE(d.enter(KdOrt, "Berlin"));
        EXPECT_TRUE(d.selectText(Land, "Österreich"));
        EXPECT_FALSE(d.command(4242));
        EXPECT_TRUE(d.command(1));
        EXPECT_TRUE(d.ended());
    });
    ASSERT_EQ(dlg.Run(), 1);
    // Page 0 is reported when the run starts, page 1 when OnOk selects it. The second OK finds
    // 12345 and changes no page.
    EXPECT_EQ(dlg.pages, (std::vector<int>{0, 1}));
    ASSERT_TRUE(dlg.GetRecord(kunde, -1));
    char ort[31];
    LONG aktiv = 0, land = 0;
    GetFieldValue(kunde, KdOrt, ort);
    GetFieldValue(kunde, KdAktiv, &aktiv);
    EXPECT_STREQ(ort, "Berlin");
    EXPECT_EQ(aktiv, 1);
    EXPECT_TRUE(dlg.GetItemValue(Land, QVT_LONG, &land, -1));
    EXPECT_EQ(land, 43);
    DestroyRecord(kunde);
}

// --------------------------------------------------------------- wizard

// A customer wizard: a name is needed to go on, a kind must be chosen on
// the second page, the third sums up.
class CustomerWizard : public CMultiDlg {
public:
    // WIZ3 is appended before WIZ2 is inserted at 1, so the order becomes WIZ1, WIZ2, WIZ3. The
    // handlers below rely on these numbers.
    bool Build(HWND main)
    {
        return Open(main, fixture(), "Kunde anlegen", DLGMULTI_WIZARD, nullptr, nullptr, nullptr) &&
               AddPage(fixture(), "WIZ1") && AddPage(fixture(), "WIZ3") && InsertPage(1, fixture(), "WIZ2");
    }
    // Called on arrival at a page. Page 0 sets Next from the name, also when the user comes back
    // to it; page 2 is checked and filled only when reached from page 1.
    int OnSelPage(tagDLGEVENTPARAMS* p) override
    {
        if (p->nPage == 0) EnableNext(NameGiven());
        if (p->nPage == 2 && p->nPrevPage == 1) {
            LONG kind = 0;
            // 0 stands for PagePrivat, another value for PageFirma. As kind also starts at 0, it
            // cannot show that nothing was chosen, so both buttons are looked at one by one.
            GetItemValue(PagePrivat, QVT_CHOICE, &kind, 1);
            if (!Checked(PagePrivat) && !Checked(PageFirma)) {
                SelectPage(1);  // stay until a kind is chosen
                // Returning 1 refuses the change; going on would write a summary for a choice not
                // made.
                return 1;
            }
            char name[31] = "";
            GetItemValue(KdName, QVT_TEXT, name, 0, sizeof name);
            const std::string summary = std::string(name) + (kind ? ", PageFirma" : ", PagePrivat");
            SetItemValue(Summe, QVT_TEXT, summary.c_str(), 2);
        }
        return 0;
    }
    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == KdName) EnableNext(NameGiven());
        return 0;
    }
    bool NameGiven()
    {
        char name[31] = "";
        GetItemValue(KdName, QVT_TEXT, name, 0, sizeof name);
        return *name != 0;
    }
    bool Checked(WORD item)
    {
        LONG on = 0;
        GetItemValue(item, QVT_LONG, &on, 1);
        return on != 0;
    }
};

TEST_F(DlgPages, AWizardStepsForwardAndBackAsItsPagesAllow)
{
    CustomerWizard wizard;
    ASSERT_TRUE(wizard.Build(main_));
    EXPECT_EQ(DlgMultiGetDlgNum(wizard.GetSafeHwnd()), 0);
    ScriptDialog("Kunde anlegen", [](DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 3);
        EXPECT_EQ(d.page(), 0);
        EXPECT_FALSE(d.prevEnabled());
        EXPECT_FALSE(d.nextEnabled());  // no name yet
        EXPECT_FALSE(d.okEnabled());
        EXPECT_FALSE(d.next());
        EXPECT_FALSE(d.ok());

        EXPECT_TRUE(d.enter(KdName, "Huber"));
        EXPECT_TRUE(d.nextEnabled());
        EXPECT_TRUE(d.next());
        EXPECT_EQ(d.page(), 1);
        EXPECT_TRUE(d.prevEnabled());

        // Next without a kind comes back to the kind page; the view never
        // learns of the page refused.
        struct PagesSeen : DialogObserver {
            Dialog* dialog = nullptr;
            std::vector<int> pages;
            void itemChanged(DlgItem&) override {}
            void dialogChanged() override { pages.push_back(dialog->page); }
            void dialogEnded() override {}
            void dialogClosed() override {}
        } seen;
        seen.dialog = DialogOf(d.window());
        seen.dialog->observers.push_back(&seen);
        EXPECT_TRUE(d.next());
        EXPECT_EQ(d.page(), 1);
        // The dialog holds the address of this local, so it must be taken out before the script's
        // scope ends.
        std::erase(seen.dialog->observers, &seen);
        // Without at least one recorded notice, the count of 0 below would prove nothing.
        EXPECT_FALSE(seen.pages.empty());
        EXPECT_EQ(std::count(seen.pages.begin(), seen.pages.end(), 2), 0) << ::testing::PrintToString(seen.pages);
        EXPECT_TRUE(d.click(PageFirma));
        EXPECT_TRUE(d.next());
        EXPECT_EQ(d.page(), 2);
        EXPECT_EQ(d.text(Summe), "Huber, PageFirma");
        EXPECT_FALSE(d.nextEnabled());
        EXPECT_TRUE(d.okEnabled());
        EXPECT_TRUE(d.readOnly(Summe));

        // Back and forth keeps what was entered.
        EXPECT_TRUE(d.prev());
        EXPECT_TRUE(d.prev());
        EXPECT_EQ(d.page(), 0);
        EXPECT_EQ(d.text(KdName), "Huber");
        EXPECT_TRUE(d.nextEnabled());
        EXPECT_TRUE(d.next());
        // Arriving from page 1 runs the check again, and it passes because PageFirma is still
        // chosen.
        EXPECT_TRUE(d.next());
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(wizard.Run(), 1);
    char name[31];
    EXPECT_TRUE(wizard.GetItemValue(KdName, QVT_TEXT, name, -1, sizeof name));
    EXPECT_STREQ(name, "Huber");
}

// The flat handlers are plain functions and record into globals. These outlive a test, so clear
// them before a run.
std::vector<std::string> allPages, secondPage;

// Gives event@page:item; leaving KdPlz on page 1 becomes "8@1:20486", with 8 for DLGEVENT_EXIT.
std::string describe(int event, const tagDLGEVENTPARAMS* p)
{
    return std::to_string(event) + "@" + std::to_string(p->nPage) + ":" + std::to_string(p->nItemID);
}

int onAllPages(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    allPages.push_back(describe(event, p));
    return 0;
}

// Which page it hears is decided by the DlgMultiOnEvent call; the name fits only while it is
// registered for page 1.
int onSecondPage(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    secondPage.push_back(describe(event, p));
    return 0;
}

TEST_F(DlgPages, FlatHandlersHearTheirPages)
{
    HWND frame = DlgMultiOpen(main_, fixture(), "Seiten", DLGMULTI_PAGES, nullptr, nullptr, nullptr);
    ASSERT_NE(DlgMultiSubOpen(frame, fixture(), "SEITE1"), nullptr);
    ASSERT_NE(DlgMultiSubOpen(frame, fixture(), "SEITE2"), nullptr);
    allPages.clear();
    secondPage.clear();
    // Page -1 with item 0 hears all pages and items. The mask leaves out clicks, so the Cancel at
    // the end of the script is not recorded.
    DlgMultiOnEvent(frame, -1, 0, DLGEVENT_EXIT | DLGEVENT_SELPAGE, onAllPages);
    DlgMultiOnEvent(frame, 1, 0, DLGEVENT_EXIT, onSecondPage);
    DlgMultiSelect(frame, 1);  // before the run: no event
    ScriptDialog("Seiten", [](DlgDriver& d) {
        EXPECT_EQ(d.page(), 1);
        EXPECT_TRUE(d.enter(KdPlz, "1"));
        EXPECT_TRUE(d.selectPage(0));
        EXPECT_TRUE(d.enter(KdName, "x"));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(DlgMultiDo(frame), 0);
    // The preselected page is announced only when the run starts, hence "8192@1:0"
    // (DLGEVENT_SELPAGE) first. Then come the exit from KdPlz (20486), the change to page 0 and
    // the exit from KdName (20481).
    EXPECT_EQ(allPages, (std::vector<std::string>{"8192@1:0", "8@1:20486", "8192@0:0", "8@0:20481"}));
    EXPECT_EQ(secondPage, (std::vector<std::string>{"8@1:20486"}));
    EXPECT_EQ(DlgMultiGetDlg(frame, 2), nullptr);
    EXPECT_TRUE(DlgMultiClose(frame));
    EXPECT_EQ(DlgMultiGetDlgNum(frame), -1);
}

// A menu button's entries: chosen, the entry's command is a click of the
// page; an entry greyed in the resource or by the program is refused until
// it is enabled again; only a menu button's known entries can be greyed.
TEST_F(DlgPages, AMenuButtonsGreyedEntryCannotBeChosen)
{
    enum : WORD { MenuButton = 3022, Print = 1500, Delete = 1501 };
    HWND frame = DlgMultiOpen(main_, fixture(), "Seiten", DLGMULTI_PAGES, nullptr, nullptr, nullptr);
    ASSERT_NE(DlgMultiSubOpen(frame, fixture(), "SEITE1"), nullptr);
    HWND page = DlgMultiSubOpen(frame, fixture(), "SEITE2");
    ASSERT_NE(page, nullptr);
    secondPage.clear();
    DlgMultiOnEvent(frame, 1, 0, DLGEVENT_CLICK, onSecondPage);
    EXPECT_FALSE(DlgItemEnableMenuEntry(page, Land, Print, FALSE)) << "no menu button";
    EXPECT_FALSE(DlgItemEnableMenuEntry(page, MenuButton, 4711, FALSE)) << "no such entry";
    DlgMultiSelect(frame, 1);
    ScriptDialog("Seiten", [&](DlgDriver& d) {
        EXPECT_TRUE(d.menuOffers(MenuButton, Print));
        EXPECT_FALSE(d.menuOffers(MenuButton, Delete));
        EXPECT_TRUE(d.menuCommand(MenuButton, Print)) << d.error();
        EXPECT_FALSE(d.menuCommand(MenuButton, Delete)) << "greyed in the resource";
        // Swaps the states of the two entries during the run, so each is tried both enabled and
        // greyed.
        EXPECT_TRUE(DlgItemEnableMenuEntry(page, MenuButton, Delete, TRUE));
        EXPECT_TRUE(DlgItemEnableMenuEntry(page, MenuButton, Print, FALSE));
        EXPECT_FALSE(d.menuCommand(MenuButton, Print)) << "greyed by the program";
        EXPECT_TRUE(d.menuCommand(MenuButton, Delete)) << d.error();
        EXPECT_FALSE(d.menuCommand(Land, Print)) << "no menu button";
        EXPECT_TRUE(d.cancel());
    });
    DlgMultiDo(frame);
    // Refused choices leave no event. Cancel is item 2 and is reported with page -1, yet the
    // handler registered for page 1 hears it.
    EXPECT_EQ(secondPage, (std::vector<std::string>{"1@1:1500", "1@1:1501", "1@-1:2"})) << "the two entries, then Cancel";
    EXPECT_TRUE(DlgMultiClose(frame));
}

}  // namespace
