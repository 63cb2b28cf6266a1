// What the dialog classes promise the dialogs derived from them: the inline
// operations do nothing before Open, field 0 means the item's own field,
// and the page forms find an item on whatever page holds it.
#include <gtest/gtest.h>

#include <string>

#include "dlg/cdlg.h"
#include "dlg_fixture.h"
#include "utils/values.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

namespace {

using namespace dlgtest;

// Pins down how CDlg and CMultiDlg behave at their edges. One test calls both before Open, one
// moves values between a record and a single dialog, and one works a list through a dialog of
// several pages. Each test runs on a main window that SetUp creates and TearDown destroys, while
// the dialog objects are locals of the test body.
enum : WORD { ContractLand = 3021, ContractListe = 3005 };

class CDlgContract : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body but still run TearDown, which is why
        // main_ starts out null.
        ASSERT_NE(fixture(), nullptr);
        main_ = CreateWindowHandle(nullptr);
    }
    void TearDown() override { DestroyWindow(main_); }
    HWND main_ = nullptr;
};

TEST_F(CDlgContract, InlineOperationsAnswerNothingBeforeOpen)
{
    CDlg dlg;
    char text[16] = "unverändert";
    // The calls run while the array is being initialised, so the loop below only compares stored
    // results. ListAddStringIdx reports failure as -1, since 0 is a valid index; adding 1 lets it
    // share the common check against 0.
    const std::pair<const char*, int> results[] = {
        {"ClearItem", dlg.ClearItem(KdName)},
        {"SetItemFormat", dlg.SetItemFormat(KdName, "$L[5]")},
        {"EnableItem", dlg.EnableItem(KdName, TRUE)},
        {"ShowItem", dlg.ShowItem(KdName, TRUE)},
        {"CheckButton", dlg.CheckButton(KdAktiv, TRUE)},
        {"ListAddString", dlg.ListAddString(ContractListe, "x", 1)},
        {"ListChangeString", dlg.ListChangeString(ContractListe, 0, "x")},
        {"ListGetString", dlg.ListGetString(ContractListe, 0, text, sizeof text)},
        {"ListGetSize", dlg.ListGetSize(ContractListe)},
        {"ListGetCurIndex", dlg.ListGetCurIndex(ContractListe)},
        {"ListClear", dlg.ListClear(ContractListe)},
        {"ListAddStringIdx", dlg.ListAddStringIdx(ContractListe, "x", 1) + 1},  // -1
    };
    for (auto [name, result] : results) EXPECT_EQ(result, 0) << name;
    // ListGetString was handed this buffer and must not even have emptied it.
    EXPECT_STREQ(text, "unverändert");
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);

    CMultiDlg multi;
    EXPECT_EQ(multi.ClearItem(KdName, 0), 0);
    EXPECT_EQ(multi.SetItemFormat(KdName, "$L[5]", 0), 0);
    EXPECT_EQ(multi.GetItem(ContractLand, -1), nullptr);
    EXPECT_EQ(multi.ListGetSize(ContractLand, -1), 0);
    EXPECT_EQ(multi.ListAddStringIdx(ContractLand, "x", 1, -1), -1);
}

TEST_F(CDlgContract, FieldZeroIsTheFieldOfTheItemsOwnId)
{
    CDlg dlg;
    ASSERT_TRUE(dlg.Open(main_, fixture(), "KUNDE"));
    tagWUXRECORD* kunde = CreateRecord(main_, fixture(), "$tKunde");
    SetFieldValue(kunde, KdName, "Meier");
    SetFieldValue(kunde, KdOrt, "Berlin");
    ASSERT_TRUE(dlg.SetField(KdName, kunde));
    char shown[31] = "";
    ASSERT_TRUE(dlg.GetItemValue(KdName, QVT_TEXT, shown, sizeof shown));
    EXPECT_STREQ(shown, "Meier");
    // The item stays KdName but now shows the record's KdOrt, so "Berlin" replaces "Meier".
    ASSERT_TRUE(dlg.SetField(KdName, kunde, KdOrt));  // an explicit field wins
    ASSERT_TRUE(dlg.GetItemValue(KdName, QVT_TEXT, shown, sizeof shown));
    EXPECT_STREQ(shown, "Berlin");

    // Blanking the field first proves that GetField writes it. Without a field argument the item's
    // text goes to KdName, although "Berlin" was taken from KdOrt.
    SetFieldValue(kunde, KdName, "");
    ASSERT_TRUE(dlg.GetField(KdName, kunde));
    char read[31] = "";
    GetFieldValue(kunde, KdName, read);
    EXPECT_STREQ(read, "Berlin");
    DestroyRecord(kunde);
}

// The country list sits on the third of three pages.
TEST_F(CDlgContract, PageFormsFindTheItemOnWhateverPageHoldsIt)
{
    CMultiDlg dlg;
    ASSERT_TRUE(dlg.Open(main_, fixture(), "Kunde", DLGMULTI_PAGES, nullptr, nullptr, nullptr));
    // The order of adding gives the page index: WIZ1 is 0, SEITE1 is 1 and SEITE2 is 2.
    for (const char* page : {"WIZ1", "SEITE1", "SEITE2"}) ASSERT_NE(dlg.AddPage(fixture(), page), nullptr) << page;
    ASSERT_EQ(dlg.GetPageCount(), 3);

    HWND land = dlg.GetItem(ContractLand, -1);
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(GetParent(land), dlg.GetPage(2));
    // GetItem takes a page index literally; only -1 searches all pages.
    EXPECT_EQ(dlg.GetItem(ContractLand, 0), nullptr);
    EXPECT_EQ(dlg.GetItem(4242, -1), nullptr);

    // Unlike GetItem, the list calls treat the page as no restriction: 0 and 1 are passed here,
    // yet the list on page 2 answers.
    EXPECT_EQ(dlg.ListAddStringIdx(ContractLand, "Deutschland", 49, 0), 0);
    EXPECT_EQ(dlg.ListAddString(ContractLand, "Schweiz", 41, 1), 1);
    EXPECT_TRUE(dlg.ListChangeString(ContractLand, 1, "Österreich", 0));
    char text[31] = "";
    ASSERT_TRUE(dlg.ListGetString(ContractLand, 1, text, 0, sizeof text));
    EXPECT_STREQ(text, "Österreich");
    EXPECT_TRUE(dlg.ListSetCurIndex(ContractLand, 1, 0));
    EXPECT_EQ(dlg.ListGetCurIndex(ContractLand, 1), 1);
    EXPECT_EQ(dlg.ListGetSize(ContractLand, 0), 2);
    EXPECT_TRUE(dlg.ListClear(ContractLand, 0));
    EXPECT_EQ(dlg.ListGetSize(ContractLand, 2), 0);
    EXPECT_EQ(dlg.ListAddStringIdx(4242, "x", 1, 2), -1);  // no page holds it
}

}  // namespace
