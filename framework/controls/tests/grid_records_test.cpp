#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "controls/classes.h"
#include "controls/control.h"
#include "controls/grid_api.h"
#include "controls/library.h"
#include "res/dictionary.h"
#include "res/source.h"
#include "utils/currency.h"
#include "utils/values.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

using namespace qvx;

namespace {

constexpr WORD kNr = 160 * 128;       // long
constexpr WORD kName = 160 * 128 + 1;  // text[12]
constexpr WORD kAb = 161 * 128;        // long[3]
constexpr WORD kSatz = 161 * 128 + 3;  // long[3]

// The rows a module keeps: the callback fills the bound record from here
// and stores it back, and notes every event in the shared timeline.
struct Rows {
    std::map<LONG, std::pair<LONG, std::string>> data;
    std::vector<std::string>* timeline = nullptr;
    std::set<int> refuse;
    std::map<int, long> count;
};

int rowEvent(int event, tagTBLEVENTPARAMS* p, LPARAM user)
{
    auto* rows = reinterpret_cast<Rows*>(user);
    ++rows->count[event];
    if (event == TE_LOAD_DISPLAY) return SetFieldValue(p->rec, kNr, &p->record);
    char line[48];
    if (event == TE_STORE_CURRENT || event == TE_STORE) {
        LONG nr = 0;
        GetFieldValue(p->rec, kNr, &nr);
        std::snprintf(line, sizeof line, "ev%d:%d=%d", event, static_cast<int>(p->record), static_cast<int>(nr));
    } else {
        std::snprintf(line, sizeof line, "ev%d:%d", event, static_cast<int>(p->record));
    }
    if (rows->timeline) rows->timeline->push_back(line);
    if (rows->refuse.count(event)) return 0;
    switch (event) {
    case TE_LOAD_EDIT:
    case TE_LOAD: {
        auto& row = rows->data[p->record];
        SetFieldValue(p->rec, kNr, &row.first);
        SetFieldValue(p->rec, kName, row.second.c_str());
        return 1;
    }
    case TE_STORE_CURRENT:
    case TE_STORE: {
        char name[12] = {};
        GetFieldValue(p->rec, kNr, &rows->data[p->record].first);
        GetFieldValue(p->rec, kName, name);
        rows->data[p->record].second = name;
        return 1;
    }
    default:
        return 1;
    }
}

class GridRecords : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        module_ = ModuleRegister("GridRecordsTest");
        Diagnostics d;
        SourceSet set;
        set.blocks = ParseResourceSource(R"(
dictionary part=9 {
    record 5000 160 {
        field gNr long
        field gName text[12]
    }
    record 5001 161 {
        field vAb long[3]
        field vSatz long[3]
    }
}
)",
                                         "grid.qrc", d);
        for (auto& r : dict::CompileDictionaries(set, d)) ModuleAddResource(module_, r.type, r.name, std::move(r.data));
        ASSERT_TRUE(d.ok()) << d.messages().front();
    }

    void SetUp() override
    {
        dialog_ = CreateWindowHandle(nullptr);
        SetWindowProc(dialog_, [this](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
            if (msg == WM_COMMAND && (HiWord(w) == TN_RECORDCHANGED || HiWord(w) == TN_PASTLAST)) {
                char line[16];
                std::snprintf(line, sizeof line, "%04X", HiWord(w));
                timeline_.push_back(line);
            }
            return 0;
        });
        record_ = CreateRecord(dialog_, module_, 5000);
        ASSERT_TRUE(record_);
        rows_.timeline = &timeline_;
    }
    void TearDown() override
    {
        DestroyWindow(dialog_);
        DestroyRecord(record_);
        DispatchPostedMessages();
    }

    // A grid of two fields, number and name, in edit fields 200 and 201.
    HWND makeGrid(const char* text = "$C2$W[60'Nr'|100'Name']", DWORD style = WS_VSCROLL | WS_VISIBLE, int height = 200)
    {
        HWND grid = TableCreate(dialog_, nullptr, 100, style, text, 0, 0, 300, height);
        TableInitInfo info{0, 2, 16};
        EXPECT_EQ(TableInitOnRecord(grid, &info), 1);
        const WORD ids[2] = {kNr, kName};
        const DWORD types[2] = {QVT_LONG, QVT_TEXT};
        const DWORD sizes[2] = {4, 12};
        for (int i = 0; i < 2; ++i) {
            ControlCreate e;
            e.parent = grid;
            e.id = static_cast<WORD>(200 + i);
            e.style = WS_CHILD;
            TableFieldInfo f;
            f.fieldId = ids[i];
            f.control = CreateLibraryControl("QVXEdit32", e);
            f.type = types[i];
            f.size = sizes[i];
            f.recordOffset = FindField(record_, ids[i])->offset;
            f.gridOffset = i == 0 ? 0 : 4;
            EXPECT_EQ(TableSetHCtrl(grid, i, &f), 1);
        }
        return grid;
    }
    void insert(HWND grid, int n)
    {
        for (int i = 0; i < n; ++i) SendMessage(grid, TBM_INSERTRECORD, static_cast<WPARAM>(-1), 0);
    }
    std::vector<std::string> take()
    {
        DispatchPostedMessages();
        std::vector<std::string> out;
        out.swap(timeline_);
        return out;
    }

    static inline HINSTANCE module_ = nullptr;
    HWND dialog_ = nullptr;
    tagWUXRECORD* record_ = nullptr;
    Rows rows_;
    std::vector<std::string> timeline_;
};

using Timeline = std::vector<std::string>;

// A canvas that draws nothing.
class NullCanvas : public GridCanvas {
public:
    void fill(const GridRect&, DWORD) override {}
    void frame(const GridRect&, DWORD) override {}
    void text(const GridRect&, std::string_view t, DWORD, UINT) override { texts.emplace_back(t); }
    void edge(const GridRect&, GridEdge) override {}
    void triangle(const GridRect&) override {}
    void mark(int, int, int, int) override {}
    void bitmap(const GridRect&, GridBitmap) override {}
    void clip(const GridRect*) override {}
    std::vector<std::string> texts;
};

}  // namespace

TEST_F(GridRecords, BoundRecordEventsArriveInOrder)
{
    HWND grid = makeGrid();
    TableGrid* g = TableFromWindow(grid);
    for (LONG r = 0; r < 3; ++r) rows_.data[r] = {10 + r, "Zeile"};
    ASSERT_TRUE(DlgTableOnEvent(grid, 0, rowEvent, record_, reinterpret_cast<LPARAM>(&rows_)));
    insert(grid, 3);
    EXPECT_EQ(take(), (Timeline{"ev2:0", "ev2:1", "ev2:2"}));

    SendMessage(grid, wm::SetFocus, 0, 0);
    EXPECT_EQ(take(), (Timeline{"0001", "ev0:0"}));
    EXPECT_EQ(GetWindowText(ControlChild(grid, 200)), "10");
    g->keyDown(VK_TAB_KEY);
    EXPECT_EQ(take(), Timeline{});
    g->keyDown(VK_TAB_KEY);
    // Leaving record 0: stored, then the new record read for editing.
    EXPECT_EQ(take(), (Timeline{"ev1:0=10", "0001", "ev0:1"}));
    ControlFromWindow(ControlChild(grid, 200))->setText("77");
    g->keyDown(VK_TAB_KEY);
    g->keyDown(VK_TAB_KEY);
    EXPECT_EQ(take(), (Timeline{"ev1:1=77", "0001", "ev0:2"}));
    EXPECT_EQ(rows_.data[1].first, 77);
    // Another record's value is read through the callback.
    LONG nr = 0;
    ASSERT_TRUE(DlgTableItemGetValue(grid, 0, 1, kNr, QVT_LONG, &nr));
    EXPECT_EQ(nr, 77);
    EXPECT_EQ(take(), (Timeline{"ev5:1"}));
    // A value set into another record is stored at once.
    const LONG five = 5;
    ASSERT_TRUE(DlgTableItemSetValue(grid, 0, 0, kNr, QVT_LONG, &five));
    EXPECT_EQ(take(), (Timeline{"ev5:0", "ev6:0=5"}));
    // Flush stores the current record and keeps it.
    ASSERT_TRUE(DlgTableFlush(grid, 0));
    EXPECT_EQ(take(), (Timeline{"ev1:2=12"}));
    // Tab past the last record: the parent lets it go, the record is stored.
    g->keyDown(VK_TAB_KEY);
    g->keyDown(VK_TAB_KEY);
    EXPECT_EQ(take(), (Timeline{"800A", "ev1:2=12"}));
    EXPECT_EQ(g->editRow(), -1);

    // Removing the callback removes the records.
    ASSERT_TRUE(DlgTableOnEvent(grid, 0, nullptr, nullptr, 0));
    EXPECT_EQ(take(), (Timeline{"ev4:-1", "ev256:-1"}));
    EXPECT_EQ(g->recordCount(), 0);
}

TEST_F(GridRecords, RefusedEventsLeaveTheGridAsItWas)
{
    HWND grid = makeGrid();
    TableGrid* g = TableFromWindow(grid);
    ASSERT_TRUE(DlgTableOnEvent(grid, 0, rowEvent, record_, reinterpret_cast<LPARAM>(&rows_)));
    insert(grid, 2);
    rows_.refuse = {TE_INSERT};
    EXPECT_EQ(SendMessage(grid, TBM_INSERTRECORD, static_cast<WPARAM>(-1), 0), 0);
    EXPECT_EQ(g->recordCount(), 2);
    rows_.refuse = {TE_DELETE};
    g->activate(1, 0);
    EXPECT_EQ(SendMessage(grid, TBM_DELETERECORD, 1, 0), 0);
    EXPECT_EQ(g->recordCount(), 2);
    EXPECT_TRUE(g->editing());
    EXPECT_EQ(g->currentRow(), 1);
    // A record the module does not accept is not left.
    rows_.refuse = {TE_STORE_CURRENT};
    EXPECT_EQ(g->activate(0, 0), nullptr);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_TRUE(g->editing());
    EXPECT_FALSE(DlgTableFlush(grid, 0));
    rows_.refuse.clear();
    EXPECT_EQ(SendMessage(grid, TBM_DELETERECORD, 0, 0), 1);
    EXPECT_EQ(g->recordCount(), 1);
    EXPECT_EQ(g->currentRow(), 0);

    // Bound-record mode needs rows that are the records.
    HWND fixed = makeGrid("$R1$W[100'von'|100'bis']$T[110]$H['Periode']", 0);
    EXPECT_FALSE(DlgTableOnEvent(fixed, 0, rowEvent, record_, reinterpret_cast<LPARAM>(&rows_)));
    EXPECT_FALSE(DlgTableOnEvent(grid, 0, rowEvent, nullptr, 0));
}

TEST_F(GridRecords, ScrollingTenThousandRowsReadsOnlyTheVisibleOnes)
{
    HWND grid = makeGrid("$C2$W[60'Nr'|100'Name']", WS_VSCROLL | WS_VISIBLE, 220);
    TableGrid* g = TableFromWindow(grid);
    rows_.timeline = nullptr;
    ASSERT_TRUE(DlgTableOnEvent(grid, 0, rowEvent, record_, reinterpret_cast<LPARAM>(&rows_)));
    insert(grid, 10000);
    ASSERT_EQ(g->recordCount(), 10000);
    EXPECT_EQ(rows_.count[TE_INSERT], 10000);
    EXPECT_EQ(rows_.count[TE_LOAD_DISPLAY] + rows_.count[TE_LOAD] + rows_.count[TE_LOAD_EDIT], 0);

    const int page = g->vScroll().page;
    EXPECT_EQ(DlgTableScroll(grid, 0, SB_BOTTOM_CODE, 0), 10000 - page);
    NullCanvas canvas;
    g->paint(canvas);
    // One read per visible row (a partly visible row included).
    EXPECT_GE(rows_.count[TE_LOAD_DISPLAY], page);
    EXPECT_LE(rows_.count[TE_LOAD_DISPLAY], page + 1);
    EXPECT_EQ(rows_.count[TE_LOAD] + rows_.count[TE_LOAD_EDIT], 0);
    // The cells show what the callback gave for their rows.
    EXPECT_NE(std::find(canvas.texts.begin(), canvas.texts.end(), "9999"), canvas.texts.end());
    EXPECT_EQ(std::find(canvas.texts.begin(), canvas.texts.end(), "9989"), canvas.texts.end());
}

// A paint draws and asks for nothing: a view that repaints on every
// invalidation would otherwise repaint for ever while the program is idle.
TEST_F(GridRecords, PaintingDoesNotAskForAnotherPaint)
{
    HWND grid = makeGrid("$C2$W[60'Nr'|100'Name']", WS_VSCROLL | WS_VISIBLE, 220);
    TableGrid* g = TableFromWindow(grid);
    ASSERT_TRUE(DlgTableOnEvent(grid, 0, rowEvent, record_, reinterpret_cast<LPARAM>(&rows_)));
    insert(grid, 3);
    int asked = 0;
    g->onInvalidate = [&asked] { ++asked; };
    NullCanvas canvas;
    g->paint(canvas);
    g->paint(canvas);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(g->dirty());
    // A change still asks.
    g->markAllDirty();
    EXPECT_EQ(asked, 1);
    g->onInvalidate = nullptr;
}

TEST_F(GridRecords, InsertingBeyondTheEndFillsTheGapFromTheTemplate)
{
    HWND grid = makeGrid();
    TableGrid* g = TableFromWindow(grid);
    insert(grid, 2);
    ASSERT_TRUE(DlgTableSetItemData(grid, 0, 0, 70));
    ASSERT_TRUE(DlgTableSetItemData(grid, 0, 1, 71));
    // The template (addressed by the record count) gives later records their state.
    ASSERT_TRUE(DlgTableItemSetState(grid, 0, 2, kName, 6));
    const LONG nr = 55;
    SetFieldValue(record_, kNr, &nr);
    SetFieldValue(record_, kName, "neu");
    ASSERT_EQ(SendMessage(grid, TBM_INSERTRECORD, 5, reinterpret_cast<LPARAM>(record_)), 1);
    ASSERT_EQ(g->recordCount(), 6);
    for (LONG r = 2; r <= 5; ++r) {
        EXPECT_EQ(g->cellState(r, 1), 6) << r;
        DWORD data = 99;
        EXPECT_TRUE(DlgTableGetItemData(grid, 0, r, &data));
        EXPECT_EQ(data, 0u) << r;
    }
    EXPECT_EQ(g->cellState(1, 1), 5);
    EXPECT_EQ(g->cellText(5, kNr), "55");
    EXPECT_EQ(g->cellText(5, kName), "neu");
    EXPECT_EQ(g->cellText(3, kName), "");
    // Item data search runs from the start to the end, then from the top.
    ASSERT_TRUE(DlgTableSetItemData(grid, 0, 4, 70));
    EXPECT_EQ(DlgTableFindItemData(grid, 0, 3, 70), 4);
    EXPECT_EQ(DlgTableFindItemData(grid, 0, 5, 70), 0);
    EXPECT_EQ(DlgTableFindItemData(grid, 0, 1, 72), -1);
    EXPECT_EQ(DlgTableFindItemData(grid, 0, 6, 70), -1);
    // Deleting in a grid of fixed rows is refused.
    HWND fixed = makeGrid("$R3$W[90'Gültig ab'|150'Höchstsatz']", 0);
    EXPECT_EQ(SendMessage(fixed, TBM_DELETERECORD, 0, 0), 0);
}

TEST_F(GridRecords, ValuesOfAnotherTypeGoThroughTheirText)
{
    HWND grid = makeGrid();
    insert(grid, 1);
    // A long text is cut to the field: 11 characters and the terminator.
    ASSERT_TRUE(DlgTableItemSetValue(grid, 0, 0, kName, QVT_TEXT, "abcdefghijklmnop"));
    char name[12] = {};
    ASSERT_TRUE(DlgTableItemGetValue(grid, 0, 0, kName, QVT_TEXT, name));
    EXPECT_STREQ(name, "abcdefghijk");
    // Text into a number field; the number as an amount.
    ASSERT_TRUE(DlgTableItemSetValue(grid, 0, 0, kNr, QVT_TEXT, "1234"));
    LONG nr = 0;
    ASSERT_TRUE(DlgTableItemGetValue(grid, 0, 0, kNr, QVT_LONG, &nr));
    EXPECT_EQ(nr, 1234);
    tagCY amount;
    ASSERT_TRUE(DlgTableItemGetValue(grid, 0, 0, kNr, QVT_CURRENCY, &amount));
    EXPECT_EQ(amount.int64, 1234 * 10000);
    EXPECT_FALSE(DlgTableItemSetValue(grid, 0, 0, kNr, QVT_TEXT, "zwölf"));
    ASSERT_TRUE(DlgTableItemGetValue(grid, 0, 0, kNr, QVT_LONG, &nr));
    EXPECT_EQ(nr, 1234);
    // A null value empties the cell through its control.
    ASSERT_TRUE(DlgTableItemSetValue(grid, 0, 0, kNr, QVT_LONG, nullptr));
    ASSERT_TRUE(DlgTableItemGetValue(grid, 0, 0, kNr, QVT_LONG, &nr));
    EXPECT_EQ(nr, 0);
    // A state without "visible" draws no value; message 1300 with a bad field fails.
    EXPECT_TRUE(DlgTableItemSetState(grid, 0, 0, kNr, 2));
    EXPECT_EQ(TableFromWindow(grid)->cellState(0, 0), 2);
    EXPECT_FALSE(DlgTableItemSetState(grid, 0, 0, 9000, 5));
    EXPECT_FALSE(DlgTableItemSetState(grid, 0, 5, kNr, 5));
}

// A canvas that notes what is drawn where and in which colour.
class ColourCanvas : public NullCanvas {
public:
    struct Drawn {
        GridRect rect;
        DWORD colour;
        std::string text;  // empty for a fill
    };
    void fill(const GridRect& r, DWORD colour) override { drawn.push_back({r, colour, ""}); }
    void text(const GridRect& r, std::string_view t, DWORD colour, UINT) override
    {
        drawn.push_back({r, colour, std::string(t)});
    }
    // The brightness of a text against the last fill beneath it (0 to 255).
    int contrast(const std::string& text) const
    {
        const auto light = [](DWORD c) {
            return static_cast<int>((299 * (c & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * ((c >> 16) & 0xFF)) / 1000);
        };
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i].text != text) continue;
            for (std::size_t j = i; j-- > 0;) {
                const GridRect& r = drawn[j].rect;
                if (drawn[j].text.empty() && r.left <= drawn[i].rect.left && r.top <= drawn[i].rect.top &&
                    r.right >= drawn[i].rect.right && r.bottom >= drawn[i].rect.bottom)
                    return std::abs(light(drawn[i].colour) - light(drawn[j].colour));
            }
        }
        return -1;
    }
    std::vector<Drawn> drawn;
};

// A read-only cell's greyed text stays readable in a selected row too, not
// only on the window's background: also under a mid-bright highlight, such
// as the desktop's blue.
TEST_F(GridRecords, GreyedTextStandsOutInASelectedRow)
{
    const DWORD highlight = SystemColor(COLOR_HIGHLIGHT);
    SetSystemColor(COLOR_HIGHLIGHT, 0xC68C30);
    HWND grid = makeGrid();
    SetSystemColor(COLOR_HIGHLIGHT, highlight);
    insert(grid, 2);
    for (int row : {0, 1}) {
        ASSERT_TRUE(DlgTableItemSetValue(grid, 0, row, kName, QVT_TEXT, row ? "markiert" : "normal"));
        ASSERT_TRUE(DlgTableItemSetState(grid, 0, row, kName, 6));
    }
    ASSERT_TRUE(DlgTableSetSel(grid, 0, 1, TRUE));
    ColourCanvas canvas;
    TableFromWindow(grid)->paint(canvas);
    EXPECT_GE(canvas.contrast("normal"), 48);
    EXPECT_GE(canvas.contrast("markiert"), 48);
}

// Array fields keep their elements in the first record, element i at
// size x i; record i shows element i in every path (values, record copies,
// the cell control, the drawing). A record beyond the elements has none.
TEST_F(GridRecords, ArrayFieldsShowOneElementPerRecord)
{
    tagWUXRECORD* rates = CreateRecord(dialog_, module_, 5001);
    ASSERT_TRUE(rates);
    HWND grid = TableCreate(dialog_, nullptr, 100, 0, "$R4$W[90'Gültig ab'|150'Höchstsatz']", 0, 0, 0, 0);
    TableInitInfo info{0, 2, 24};
    ASSERT_EQ(TableInitOnRecord(grid, &info), 1);
    const WORD ids[2] = {kAb, kSatz};
    for (int i = 0; i < 2; ++i) {
        ControlCreate e;
        e.parent = grid;
        e.id = static_cast<WORD>(200 + i);
        e.style = WS_CHILD;
        TableFieldInfo f;
        f.fieldId = ids[i];
        f.control = CreateLibraryControl("QVXEdit32", e);
        f.type = QVT_LONG;
        f.size = 4;
        f.elements = 3;
        f.recordOffset = FindField(rates, ids[i])->offset;
        f.gridOffset = static_cast<DWORD>(12 * i);
        ASSERT_EQ(TableSetHCtrl(grid, i, &f), 1);
    }
    for (int k = 0; k < 3; ++k) {
        const LONG ab = 100 * (k + 1), satz = 10 * (k + 1);
        SetVectorFieldValue(rates, kAb, k, &ab);
        SetVectorFieldValue(rates, kSatz, k, &satz);
    }
    ASSERT_EQ(SendMessage(grid, TBM_SETRECORD, 0, reinterpret_cast<LPARAM>(rates)), 1);
    TableGrid* g = TableFromWindow(grid);
    ASSERT_EQ(g->recordCount(), 4);
    EXPECT_EQ((std::vector<std::string>{g->cellText(0, kAb), g->cellText(1, kAb), g->cellText(2, kAb), g->cellText(3, kAb)}),
              (std::vector<std::string>{"100", "200", "300", ""}));
    LONG v = 0;
    ASSERT_TRUE(DlgTableItemGetValue(grid, 0, 2, kSatz, QVT_LONG, &v));
    EXPECT_EQ(v, 30);
    EXPECT_FALSE(DlgTableItemGetValue(grid, 0, 3, kSatz, QVT_LONG, &v));
    const LONG changed = 250;
    ASSERT_TRUE(DlgTableItemSetValue(grid, 0, 1, kAb, QVT_LONG, &changed));
    EXPECT_FALSE(DlgTableItemSetValue(grid, 0, 3, kAb, QVT_LONG, &changed));
    // The cell control shows the record's element and gives it back there.
    g->activate(2, 0);
    HWND edit = ControlChild(grid, 200);
    EXPECT_EQ(GetWindowText(edit), "300");
    ControlFromWindow(edit)->setText("333");
    g->activate(3, 0);
    EXPECT_EQ(GetWindowText(edit), "");
    ControlFromWindow(edit)->setText("7");
    g->deactivate();
    // Reading a record copies the whole arrays.
    tagWUXRECORD* back = CreateDuplicateRecord(rates);
    ASSERT_EQ(SendMessage(grid, TBM_READRECORD, 1, reinterpret_cast<LPARAM>(back)), 1);
    LONG elements[3] = {};
    for (int k = 0; k < 3; ++k) GetVectorFieldValue(back, kAb, k, &elements[k]);
    EXPECT_EQ((std::vector<LONG>(elements, elements + 3)), (std::vector<LONG>{100, 250, 333}));
    DestroyRecord(back);
    DestroyRecord(rates);
}

TEST(GridCurrencyIndexes, CellsWithoutAnEntryGiveTheDefault)
{
    CTableCurInfo info;
    EXPECT_EQ(info.GetCellCurIdx(2, 3), -1);
    info.SetCellCurIdx(2, 3, 1);
    info.SetCellCurIdx(2, 3, 0);
    info.SetDefaultCurIdx(1);
    EXPECT_EQ(info.GetCellCurIdx(2, 3), 0);
    EXPECT_EQ(info.GetCellCurIdx(3, 2), 1);
}
