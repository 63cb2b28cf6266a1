// The quick look-up of edit fields: a typed text that fits one row is taken
// at once, otherwise the list shows the rows from the text on; rows of a
// table or of a query, with the object's row filter.
#include <string>

#include "br/minibrowser.h"
#include "br_fixture.h"

using namespace brtest;
using qvx::BrowseDriver;
using qvx::SqlValue;

namespace {

class NoSuppliers : public CMiniBrowser {
public:
    WORD kindField = KdArt;
    int OnFilter(HWND, tagWUXRECORD* r) override
    {
        char art = 0;
        GetFieldValue(r, kindField, &art);
        return art != 'K';
    }
};

class QuickLookup : public BrowseFixture {
protected:
    void SetUp() override
    {
        BrowseFixture::SetUp();
        addCustomer("D10002", "Müller", "Köln");
        addCustomer("D10001", "Meier", "Berlin");
        addCustomer("K20001", "Schulz", "Hamburg", 0, 'K');
        edit = CreateWindowHandle(win);
    }
    HWND edit = nullptr;
};

TEST_F(QuickLookup, TakesTheOneRowThatFitsAndListsTheOthers)
{
    tagWUXRECORD* rec = dbCreateOpenRecord(win, fixture(), "*sKunde", 3);
    const WORD columns[] = {KdNr, KdName};
    CMiniBrowser look;
    SetWindowText(edit, "k2");
    EXPECT_EQ(look.Search(edit), 0);  // the base class has nothing to look up
    EXPECT_EQ(GetWindowText(edit), "k2");

    // One row starts with "k2": taken without a list.
    EXPECT_EQ(look.Run(edit, rec, KdNr, 2, columns, 1), 1);
    EXPECT_EQ(GetWindowText(edit), "K20001");
    EXPECT_TRUE(qvx::HeadlessBrowseRuns().empty());

    // Two rows start with "d1000": the list shows them from there.
    SetWindowText(edit, "d1000");
    qvx::ScriptBrowser("MiniBrowser", [](BrowseDriver& d) {
        EXPECT_EQ(d.columnTitles(), (std::vector<std::string>{"Nummer", "Name"}));
        EXPECT_EQ(d.current(), 0);
        EXPECT_TRUE(d.lineDown());
        EXPECT_TRUE(d.choose());
    });
    EXPECT_EQ(look.Run(edit, rec, KdNr, 2, columns, 1), 1);
    EXPECT_EQ(GetWindowText(edit), "D10002");
    char name[31] = "";
    GetFieldValue(rec, KdName, name);
    EXPECT_STREQ(name, "Müller");

    // The object's filter: without suppliers "K" fits nothing; cancelled.
    NoSuppliers filtered;
    filtered.SetFilterFields(1, KdArt);
    SetWindowText(edit, "K");
    qvx::ScriptBrowser("MiniBrowser", [](BrowseDriver& d) {
        EXPECT_EQ(d.rowCount(), 2);
        EXPECT_TRUE(d.close());
    });
    EXPECT_EQ(filtered.Run(edit, rec, KdNr, 2, columns, 1), 0);
    EXPECT_EQ(filtered.WasCanceled(), 1);
    EXPECT_EQ(GetWindowText(edit), "K");
    dbCloseDestroyRecord(rec);
}

TEST_F(QuickLookup, ListsTheRowsOfAQuery)
{
    tagWUXRECORD* wahl = CreateRecord(win, fixture(), "$tWahl");
    ASSERT_NE(wahl, nullptr);
    const WORD columns[] = {WNr, WName};
    NoSuppliers look;
    look.kindField = WArt;
    SetWindowText(edit, "");
    qvx::ScriptBrowser("MiniBrowser", [](BrowseDriver& d) {
        EXPECT_EQ(d.rowCount(), 2);  // Schulz is a supplier
        EXPECT_EQ(d.rowTexts(0), (std::vector<std::string>{"D10001", "Meier"}));
        EXPECT_TRUE(d.search("d10002"));
        EXPECT_TRUE(d.choose());
    });
    EXPECT_EQ(look.RunSQL(edit, wahl, WNr, 2, columns,
                          "SELECT KdNr AS WNr, KdName AS WName, KdArt AS WArt FROM sKunde WHERE KdOrt <> ?", 0,
                          {SqlValue("Bonn")}),
              1);
    EXPECT_EQ(GetWindowText(edit), "D10002");
    char name[31] = "";
    GetFieldValue(wahl, WName, name);
    EXPECT_STREQ(name, "Müller");
    DestroyRecord(wahl);
}

}  // namespace
