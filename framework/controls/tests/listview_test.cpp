/*
 * Checks the list view control: its format parser, rows and their data, reading and setting of
 * values, column widths kept in the settings, keys, wheel and owner drawing. The fixture gives
 * each test its own settings file and a parent window that records notification codes and supplies
 * the text of rows stored without one. The settings path must be set before a list is created,
 * because creation reads saved widths and destruction writes them back. Parser, width and
 * shortening helpers are also called directly, without a window.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/control_messages.h"
#include "controls/listview.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/window.h"

using namespace qvx;

namespace {

// Returns the path of a file that does not exist yet: a leftover from an earlier run is deleted,
// so that old widths cannot reach the test. The directory comes from the environment, with /tmp as
// fallback.
std::string testSettings(const char* name)
{
    const char* base = std::getenv("KONTORA_TEST_TMP");
    std::filesystem::path dir = std::filesystem::path(base ? base : "/tmp") / "listview";
    std::filesystem::create_directories(dir);
    std::filesystem::path file = dir / (std::string(name) + ".ini");
    std::filesystem::remove(file);
    return file.string();
}

// A dialog with a participant logged in, recording what its controls tell it.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name of the running test becomes the file name, which keeps tests of this fixture
        // from sharing widths.
        SetSettingsPath(testSettings(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        host.participant = "Anna";
        dialog = CreateWindowHandle(nullptr);
        SetWindowProc(dialog, [this](HWND, UINT msg, WPARAM, LPARAM lParam) -> LRESULT {
            if (msg != viewmsg::Notify) return 0;
            auto* h = reinterpret_cast<NotifyHeader*>(lParam);
            notes.push_back(h->code);
            // The request for text arrives as the same lParam, which is read as the larger
            // structure only once the code has shown what it is. The request's own code has then
            // already been recorded in notes.
            if (h->code == LVN_GETDISPINFO) {
                auto* info = reinterpret_cast<ListViewDispInfo*>(lParam);
                info->text = "Zeile " + std::to_string(info->data);
            }
            return 0;
        });
        SetWindowHost(dialog, &host);
    }
    void TearDown() override
    {
        // The window goes first, while the settings path still points to the test's file, because
        // destroying a list view can write widths.
        DestroyWindow(dialog);
        SetSettingsPath("");
    }

    HWND list(const std::string& format)
    {
        ControlCreate c;
        c.parent = dialog;
        c.id = 100;
        c.text = format;
        return CreateListView(c);
    }
    static ListView& view(HWND h) { return *ControlAs<ListView>(h); }

    HeadlessHost host;
    HWND dialog = nullptr;
    std::vector<int> notes;
};

// Records fills with their left and right edges and texts with their start, but neither colours
// nor clipping. Each byte counts 6 pixels.
struct ViewRecorder : RowPainter {
    std::vector<std::string> ops;
    int textWidth(std::string_view t) override { return static_cast<int>(t.size()) * 6; }
    void fill(const Rect& r, DWORD) override
    {
        ops.push_back("fill " + std::to_string(r.left) + "-" + std::to_string(r.right));
    }
    void text(int x, int, const Rect&, std::string_view t, DWORD, bool, DWORD) override
    {
        ops.push_back("text " + std::to_string(x) + " " + std::string(t));
    }
    void mark(int x, int, int, int m, DWORD) override
    {
        ops.push_back("mark " + std::to_string(x) + " " + std::to_string(m));
    }
    void invert(const Rect&) override { ops.push_back("invert"); }
    void frame(const Rect&, DWORD) override { ops.push_back("frame"); }
    void focusRect(const Rect&) override { ops.push_back("focus"); }
};

}  // namespace

TEST(ListViewFormat, ColumnsTitlesAlignmentAndErrors)
{
    const DWORD base = ListViewBaseStyle(0);
    // The columns are compared even where ok is false, since those read before or after an error
    // are kept. A column lists width, right alignment and title. Its sign sets the alignment, so
    // -60 becomes 60 and right-aligned, and a width of 0 counts as right-aligned too. A separator
    // just before the closing bracket adds no column.
    struct Case {
        const char* text;
        bool ok;
        std::vector<ListViewColumn> columns;
    } cases[] = {
        {"$W[20|100'Importfeld'|155'Programmfeld']",
         true,
         {{20, false, ""}, {100, false, "Importfeld"}, {155, false, "Programmfeld"}}},
        {"$R'KorrespondenzlisteListView'$SO$W[60'Projekt'|-60'Datum'|150'Kurzbezeichnung'|150'Dateiname'|80'Quelle'|]",
         true,
         {{60, false, "Projekt"},
          {60, true, "Datum"},
          {150, false, "Kurzbezeichnung"},
          {150, false, "Dateiname"},
          {80, false, "Quelle"}}},
        {"$X$W[30'A'|0'B']", false, {{30, false, "A"}, {0, true, "B"}}},
        {"$W[30'Nur'|40", false, {{30, false, "Nur"}, {40, false, ""}}},
        {"$W30'A'", false, {}},
    };
    for (const Case& c : cases) {
        const ListViewFormat f = ParseListViewFormat(c.text, base);
        EXPECT_EQ(f.ok, c.ok) << c.text;
        // The columns are optional; value_or lets a format that never got as far as a column
        // compare equal to an empty list.
        EXPECT_EQ(f.columns.value_or(std::vector<ListViewColumn>{}), c.columns) << c.text;
    }
    // at(0) throws when no error was reported, so a parser that stays silent fails the test here.
    EXPECT_EQ(ParseListViewFormat("$W30'A'", base).errors.at(0),
              "Formatfehler in ListView: öffnende Klammer fehlt ('$W30'A'')");
    EXPECT_EQ(ParseListViewFormat("$W[1", base).errors.at(0),
              "Formatfehler in ListView: schließende Klammer fehlt ('$W[1')");
    EXPECT_EQ(ParseListViewFormat("$RName", base).errors.at(0), "ListView FormatFehler in $RName: $R (' nötig)");

    // Style letters change the base style; D replaces A; unknown $S letters are ignored.
    const ListViewFormat s = ParseListViewFormat("$SA$SD$SM$SB$SN$SO$SQ", base);
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.style & (LVS_SORTASCENDING | LVS_SORTDESCENDING), LVS_SORTDESCENDING);
    EXPECT_EQ(s.style & (LVS_SINGLESEL | LVS_NOSORTHEADER), 0u);
    EXPECT_EQ(s.style & (LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED | LVS_REPORT),
              LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED | LVS_REPORT);
    // The base style drops LVS_OWNERDATA and LVS_NOCOLUMNHEADER and forces the view type to
    // report: type bits of 2 go in and 1 comes out.
    EXPECT_EQ(ListViewBaseStyle(LVS_OWNERDATA | LVS_NOCOLUMNHEADER | 2) & (LVS_OWNERDATA | LVS_NOCOLUMNHEADER | 3),
              LVS_REPORT);
}

TEST_F(ListViewTest, ErrorKeepsBaseStyleButColumnsStand)
{
    // $SM alone would remove LVS_SINGLESEL, but the unknown $Q spoils the parse and the style
    // letters with it. The columns are taken all the same.
    HWND h = list("$SM$Q$W[50'A'|60'B']");
    EXPECT_EQ(view(h).style() & LVS_SINGLESEL, LVS_SINGLESEL);
    EXPECT_EQ(view(h).columns().size(), 2u);
    EXPECT_EQ(SendMessage(h, QM_CLASSCODE, 0, 0), 26);
    // A later format without errors does change the style of the existing window.
    EXPECT_EQ(SendMessage(h, QM_SETFORMAT, 0, reinterpret_cast<LPARAM>("$SM")), 1);
    EXPECT_EQ(view(h).style() & LVS_SINGLESEL, 0u);
}

TEST_F(ListViewTest, WidthsRestoredFromTheSettingsAndSavedOnDestruction)
{
    // The widths must be stored before the list is created, under the name that $R gives. They
    // carry no alignment; that still comes from the signs in the format.
    ASSERT_TRUE(RegistrySetValue(dialog, "ListView", "DlgOpAbgleich", "60;65;65;-1", QVT_TEXT, 0));
    HWND h = list("$SI$SO$R'DlgOpAbgleich'$W[10'Konto'|-10'OPs'|-10'Saldo'|-10'Differenz'|10'Währung']");
    std::vector<int> widths;
    for (const ListViewColumn& c : view(h).columns()) widths.push_back(c.width);
    EXPECT_EQ(widths, (std::vector<int>{60, 65, 65, 10, 10}));  // up to the first negative entry
    EXPECT_TRUE(view(h).columns()[1].right);

    view(h).setColumnWidth(3, 80);
    // Destruction writes all the current widths and ends them with -1. They are read back through
    // the dialog, since h is gone by then.
    DestroyWindow(h);
    std::string saved;
    ASSERT_TRUE(RegistryGetString(dialog, "ListView", "DlgOpAbgleich", saved, 0));
    EXPECT_EQ(saved, "60;65;65;80;10;-1");

    // "$R''" keeps no widths.
    HWND none = list("$R''$W[10|20]");
    view(none).setColumnWidth(0, 99);
    DestroyWindow(none);
    EXPECT_FALSE(RegistryGetString(dialog, "ListView", "", saved, 0));

    // An entry that is not a number ends the list just as a negative one does, so the 65 behind it
    // is lost.
    EXPECT_EQ(SplitColumnWidths("60;x;65"), std::vector<int>{60});
    EXPECT_EQ(JoinColumnWidths({}), "-1");
}

TEST_F(ListViewTest, RowsByTabsDataAndSelection)
{
    HWND h = list("$W[40|40|40]");
    EXPECT_EQ(ListViewInsertItem(h, -1, "1000\tKasse\t12,50\tzu viel", 7), 0);
    EXPECT_EQ(ListViewInsertItem(h, -1, "1200\tBank", 8), 1);
    // Inserting at 0 moves the other rows down. The order is now 0800, 1000, 1200 with the data 7,
    // 7, 8, on which the indexes below depend.
    EXPECT_EQ(ListViewInsertItem(h, 0, "0800\tKapital\t", 7), 0);
    EXPECT_EQ(ListViewGetItemCount(h), 3);

    char buf[64];
    ListViewGetItemText(h, 1, buf, sizeof buf);
    EXPECT_STREQ(buf, "1000\tKasse\t12,50");  // the fourth part has no column
    // Eight bytes hold seven characters and the terminating null: "1000", the tab and "Ka".
    ListViewGetItemText(h, 1, buf, 8);
    EXPECT_STREQ(buf, "1000\tKa");
    // Searching by data returns the first match, row 0, unlike setting the value below.
    EXPECT_EQ(ListViewFindItemRecord(h, 7), 0);
    EXPECT_EQ(ListViewGetItemData(h, 5), 0);
    EXPECT_EQ(ListViewGetCurSel(h), -1);

    // Setting 7 as a long selects the last row with that data.
    std::int32_t seven = 7;
    EXPECT_EQ(SendMessage(h, QM_PUTVALUE, QVT_LONG, reinterpret_cast<LPARAM>(&seven)), 1);
    EXPECT_EQ(ListViewGetCurSel(h), 1);
    // The text is matched by its beginning across the columns, with tabs between them and without
    // regard to case.
    EXPECT_EQ(SendMessage(h, QM_PUTVALUE, QVT_TEXT, reinterpret_cast<LPARAM>("0800\tKAP")), 1);
    EXPECT_EQ(ListViewGetCurSel(h), 0);
    EXPECT_EQ(view(h).rowState(1) & LVIS_SELECTED, 0u);  // single selection

    std::int16_t s = 0;
    // The value of the list is the data of the selected row, here stored as a short.
    EXPECT_EQ(SendMessage(h, QM_GETVALUE, QVT_SHORT, reinterpret_cast<LPARAM>(&s)), 1);
    EXPECT_EQ(s, 7);
    char text[100];
    EXPECT_EQ(SendMessage(h, QM_GETVALUE, MakeWParam(QVT_TEXT, sizeof text), reinterpret_cast<LPARAM>(text)), 1);
    EXPECT_STREQ(text, "0800\tKapital\t");
    EXPECT_EQ(SendMessage(h, QM_GETVALUE, QVT_TEXT, reinterpret_cast<LPARAM>(text)), 0);  // no buffer size
    EXPECT_EQ(SendMessage(h, QM_GETVALUE, QVT_DATE, reinterpret_cast<LPARAM>(text)), 0);

    // With nothing selected the value reads as -1, so a row whose data is -1 could not be told
    // from no selection.
    ListViewSetClearSel(h, 0, FALSE);
    std::int32_t none = 0;
    SendMessage(h, QM_GETVALUE, QVT_LONG, reinterpret_cast<LPARAM>(&none));
    EXPECT_EQ(none, -1);
    EXPECT_EQ(SendMessage(h, QM_FINDVALUE, 8, 1), 2);
    EXPECT_EQ(ListViewGetCurSel(h), 2);
    EXPECT_EQ(SendMessage(h, QM_ITEMVALUE, 2, 0), 8);
    EXPECT_FALSE(notes.empty());
    EXPECT_EQ(notes.back(), LVN_ITEMCHANGED);
}

TEST_F(ListViewTest, SortedInsertionAndRowsWithoutText)
{
    HWND h = list("$SA$W[40]");
    ListViewInsertItem(h, -1, "Meier", 1);
    ListViewInsertItem(h, -1, "anton", 2);
    // In a sorted list the requested index 0 is ignored. Case does not count either, as "anton"
    // comes before "Meier".
    EXPECT_EQ(ListViewInsertItem(h, 0, "Zander", 3), 2);
    char buf[32];
    ListViewGetItemText(h, 0, buf, sizeof buf);
    EXPECT_STREQ(buf, "anton");

    HWND cb = list("$W[40]");
    // A null text marks a row whose text is asked for when needed; the fixture's window procedure
    // builds it from the row's data.
    ListViewInsertItem(cb, -1, nullptr, 42);
    ListViewGetItemText(cb, 0, buf, sizeof buf);
    EXPECT_STREQ(buf, "Zeile 42");  // asked from the parent
}

TEST_F(ListViewTest, KeysAndWheel)
{
    HWND h = list("$W[40]");
    // Space acts as a double click even in an empty list, and the notification arrives without any
    // dispatching of posted messages.
    SendMessage(h, viewmsg::KeyDown, vk::Space, 0);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], NM_DBLCLK);

    int scrolls = 0;
    view(h).onWheel = [&](const WheelStep& s) { scrolls += s.direction; };
    // The wheel distance is in the high word. A full step is 120, so 40 and 80 only add up and the
    // third message scrolls.
    for (int i = 0; i < 3; ++i) SendMessage(h, viewmsg::MouseWheel, MakeWParam(0, 40), 0);
    EXPECT_EQ(scrolls, 1);
    int acc = 0;
    for (int i = 0; i < 3; ++i) AccumulateWheel(acc, 40);
    EXPECT_EQ(acc, 0);
    // -250 holds two full steps of -120 and leaves -10 for the next call. The direction gives only
    // the sign.
    const WheelStep down = AccumulateWheel(acc, -250);
    EXPECT_EQ(down.direction, -1);
    EXPECT_EQ(acc, -10);
}

TEST_F(ListViewTest, OwnerDrawnRowsShowMarksAndShortenedTexts)
{
    HWND h = list("$SO$W[30|60|-60|0]");
    ListViewInsertItem(h, -1, "\x02\tein langer Text\trechts\tnie", 1);
    // Column 3 spans 90 to 150, and "rechts" is 36 pixels wide, so it starts at 150 - 2 - 36 =
    // 112. The column of width 0 is skipped along with its text.
    ViewRecorder r;
    DRAWITEMSTRUCT d;
    d.CtlType = ODT_LISTVIEW;
    d.hwndItem = h;
    d.itemID = 0;
    d.itemState = ODS_SELECTED | ODS_FOCUS;
    d.hDC = &r;
    d.rcItem = Rect{0, 0, 200, 16};
    EXPECT_EQ(ListViewOwnerDrawItem(h, &d), 1);
    // 60 - 4 pixels hold 9 characters of 6 pixels: six and "...".
    EXPECT_EQ(r.ops,
              (std::vector<std::string>{"fill 0-200", "mark 2 2", "text 32 ein la...", "text 112 rechts", "focus"}));
    // An item of another control type is refused, and the result 0 tells the caller so.
    d.CtlType = ODT_LISTBOX;
    EXPECT_EQ(ListViewOwnerDrawItem(h, &d), 0);

    auto measure = [](std::string_view t) { return static_cast<int>(t.size()) * 6; };
    EXPECT_EQ(ShortenToFit("abc", 5, measure), "abc");  // not even one character fits
    EXPECT_EQ(ShortenToFit("abc", 18, measure), "abc");
}
