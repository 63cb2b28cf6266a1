#pragma once
// The key-figure items of the executive overview. Every entry of the
// overview that shows figures is an object of a class derived from CCLItem:
// it fetches its figures by one SQL query over the company database (read
// row by row into a table of text cells), shows them as a list or a chart,
// exports and prints them, offers finer items for a result row
// (drill-down), and writes its definition into a string that Load reads
// back, so that the overview can keep user-made items.
//
// The result model: columns are the fields of the item's result record
// (a composite of the row layout tSummen) in record order, each with the
// field's caption as title (currency titles get " [code]"), a width in
// pixels and a value flag (1 for money and whole-number fields); a cell is
// the field's value formatted by its display mask. Every consumer (list,
// chart, exports, formulas) works on these texts and parses amounts back.
//
// Failure: an item whose record, auxiliary queries or query cannot be made
// stays without result (IsCalculated() false); nothing is shown to the
// user. Auxiliary stored queries exist only while a calculation runs and
// are deleted after it, also when it fails.
//
// SQL: every text comes from queries.h. Values that come from a stored
// definition or from master data (account patterns, keys) are bound as
// parameters, or, inside a stored query (which takes no parameters),
// written as quoted literals through qvx::jetQuote; LIKE patterns escape
// them through qvx::jetLikeEscape.
//
// Items live in the overview's tree as item data of their node (a
// TreeItemObject, so a tree that owns its data deletes them); members of
// formula and list items have no node.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/treeview.h"
#include "db/value.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"
#include "wux/record_ptr.h"

struct tagWUXRECORD;

namespace ktchef {

// Class ids, the first field of every stored definition.
enum ItemClass : int {
    kClassAuftragsBestandAlt = 1,
    kClassBestellBestand = 2,
    kClassKonto = 3,
    kClassBilanz = 4,
    kClassUmsatzSteuerSchuld = 6,
    kClassOp = 7,
    kClassCalculator = 8,
    kClassList = 10,
    kClassGuV = 11,
    kClassUmsatz = 12,
    kClassAuftragsBestand = 13,
};

// View types: the list and the six charts.
enum ViewType : unsigned {
    kViewList = 0,
    kView2DPie = 1,
    kView3DPie = 2,
    kView2DBar = 3,
    kView3DBar = 4,
    kViewLines = 5,
    kViewStrips = 6,
};

// View style bits: X axis, Y axis.
inline constexpr unsigned kStyleXAxis = 4;
inline constexpr unsigned kStyleYAxis = 8;

// Bits of GetPossibleViews: 2D pie, 3D pie, 2D bar, 3D bar, lines, strips.
inline constexpr unsigned kPossibleBars = 12;
inline constexpr unsigned kPossibleAll = 255;
inline constexpr unsigned kPossibleNoPies = 0xFFFFC;

// The field separator of definitions.
inline constexpr char kDefinitionSeparator = '\x01';

// Drill-down: the command of the first direction; a single direction is
// offered as the value kSingleDirection.
inline constexpr unsigned kDrillDownCommand = 1992;
inline constexpr int kSingleDirection = 1;

// Pictures of the module's image list.
inline constexpr int kImagePlaceholder = 0;
inline constexpr int kImageNewNode = 3;

// A query of an item: its Jet text and the values bound to its "?".
struct ItemQuery {
    std::string text;
    std::vector<qvx::SqlValue> params;
};

// A popup menu of drill-down directions: command ids with their texts.
struct DrillDownMenu {
    std::vector<std::pair<unsigned, std::string>> commands;
};
// What GetDrillDownDirection offers: nothing, one direction, or a menu.
struct DrillDownOffer {
    bool single = false;
    std::optional<DrillDownMenu> menu;
    bool any() const { return single || menu.has_value(); }
};

// The windows of the overview an item works with.
struct ItemWindows {
    HWND main = nullptr;
    HWND chart = nullptr;
    HWND list = nullptr;
    HWND picture = nullptr;
    HWND tree = nullptr;
};

}  // namespace ktchef

class CCLItem : public TreeItemObject {
public:
    CCLItem(HWND main, HWND chart, HWND list, HWND picture, HWND tree);
    // The windows and both currency indexes of the source; everything else
    // as after the constructor (no result, no node, unique id 0).
    CCLItem(const CCLItem& source);
    CCLItem& operator=(const CCLItem&) = delete;
    ~CCLItem() override;

    // ---- the calculation (item classes override these)

    // The item's query; none when it has none.
    virtual std::optional<ktchef::ItemQuery> GetSQLQueryString();
    // The result record (a composite of KtChef's dictionary); null for none.
    virtual tagWUXRECORD* CreateQueryRecord();
    // Creates the auxiliary stored queries the query reads; 0 stops the
    // calculation (nothing to delete then).
    virtual int DefineQueries();
    // Prepares the columns from the record's fields.
    virtual int DDXStart(tagWUXRECORD* record);
    // Appends one row from the record's current values.
    virtual int DDXOneStep(tagWUXRECORD* record);
    // Finishes the result (renamed cells, totals); 1 when it succeeded.
    virtual int DDXEnd(tagWUXRECORD* record);
    // Deletes the auxiliary stored queries.
    virtual int DeleteQueries();

    // ---- titles and definition

    virtual std::string GetTitle(int detailed);
    // The complete title of the item of the parent node (empty when there
    // is none), " - " and GetTitle(detailed).
    virtual std::string GetCompleteTitle(int detailed);
    // Appends the item's definition (class id first, every field followed
    // by character 1) and returns the string.
    virtual std::string& Save(std::string& definition);
    // Reads the item's fields from the text behind its class id; returns
    // the position behind the last separator consumed.
    virtual const char* Load(const char* definition);

    // ---- tree and drill-down

    virtual std::string GetStatusText(int row, int series);
    // Remembers the item's node; drill-down classes add an expand
    // placeholder below it.
    virtual int SetTreeItem(HTREEITEM node);
    virtual int GetIconIndex();
    // Calculates the result for the period: 0 when the item cannot be
    // calculated, holds a result while asked for a background run, or is
    // being calculated; else 1 (IsCalculated() tells the outcome).
    virtual int Calculate(const PERIODE* period, int background);
    // Shows the result in the list, the chart or the picture window.
    virtual int Draw();
    // Writes the result as a spreadsheet (visible columns at their column
    // letter, amounts as numbers) to the file; 1, also without rows.
    virtual int ExportExcel(const std::string& file);
    // Writes the result as an RTF table of the visible columns; 1.
    virtual int ExportWord(const std::string& file);
    // Text or chart to the clipboard; 1.
    virtual int ExportClipboard();
    // Prints the result through the form "Chefübersicht" (the shown
    // columns side by side); 0 when its lists cannot be made.
    virtual int Print();
    // Builds the children below the node once; 1.
    virtual int CreateChildren();
    // A child from a free choice of the user (the "Neu" node); none.
    virtual CCLItem* GetFreeChild();
    virtual int CanBeCompared();
    virtual int IsToBeCompared();
    virtual void ToBeCompared(int compare);
    virtual int CanBeCalculated();
    // The total of the first value column over all rows.
    virtual tagCY GetValue();
    // The chart types the result allows (bits 0 2D pie ... 5 strips).
    virtual unsigned GetPossibleViews();
    virtual void SetCurrencyIdx(int index);
    virtual int GetCurrencyIdx();
    virtual void SetInternCurrencyIdx(int index);
    virtual int GetInternCurrencyIdx();
    virtual ktchef::DrillDownOffer GetDrillDownDirection();
    // The child item for a result row and a direction; none.
    virtual CCLItem* GetDrillDownChild(unsigned direction, unsigned row);
    // Editing of members (formula and list items): whether the item can be
    // edited, the start and end of an edit, the windows of the member
    // editor, and a member added or removed by its index. The base edits
    // nothing and accepts every call.
    virtual int CanBeEdited();
    virtual int BeginEdit();
    virtual int EndEdit();
    virtual int SetExtraWindows(HWND first, HWND second, HWND third);
    virtual int AddItem(CCLItem* member);
    virtual int DelItem(int index);
    virtual int GetId();
    int GetUniqueId() const { return m_nUniqueId; }
    void SetUniqueId(int id) { m_nUniqueId = id; }
    virtual int CanBeSentAsLetter();
    // The serial letters to the person accounts of the first column (one
    // per row, as the result shows them); 1.
    virtual int SendAsLetter();

    // ---- non-virtual members

    HTREEITEM GetTreeItem() const { return m_hTreeItem; }
    int IsCalculated() const { return m_bCalculated; }
    // Discards the result; 0.
    int ToBeCalculated();
    void SetViewType(unsigned type) { m_nViewType = type; }
    unsigned GetViewType() const { return m_nViewType; }
    unsigned GetViewStyle() const { return m_nViewStyle; }
    void SetViewStyle(unsigned style) { m_nViewStyle = style; }
    void SetViewLegend(int on) { m_bViewLegend = on; }
    int GetViewLegend() const { return m_bViewLegend; }

    // The result: rows of text cells, titles, widths, value flags.
    const std::vector<std::vector<std::string>>& Rows() const { return m_Rows; }
    const std::vector<std::string>& Titles() const { return m_Titles; }
    const std::vector<int>& Widths() const { return m_Widths; }
    const std::vector<int>& ValueFlags() const { return m_ValueFlags; }
    unsigned ValueColumns() const { return m_nValueColumns; }
    unsigned LabelColumns() const { return m_nLabelColumns; }
    unsigned VisibleColumns() const { return m_nVisibleColumns; }
    PERIODE CalculationPeriod() const { return m_Periode; }
    const ktchef::ItemWindows& Windows() const { return m_windows; }

    // The tab-separated text of the result: a line break, the titles, then
    // every row (all columns), each line ended by CR LF.
    std::string GetClipboardText();

protected:
    // The calculation body; the result as m_bCalculated.
    int calculateBody();
    // The direct child items of the item's node, in tree order.
    std::vector<CCLItem*> childItems() const;
    // Inserts a node for the child below the item's node (after: TVI_FIRST,
    // TVI_LAST or a sibling) with its title and icon; the child keeps it
    // only through SetTreeItem, which the caller calls.
    HTREEITEM insertChildNode(CCLItem* child, HTREEITEM after);
    // The empty node that gives the item's node an expand button.
    void insertPlaceholder();
    // The "Neu" node of a free selection, as first child.
    void insertNewNode();
    // CreateChildren's entry: false when it ran before; else marks it and
    // removes the placeholder (the first child node).
    bool beginChildren();
    // The calculation year and period number.
    int calculationYear() const { return static_cast<int>(PeriodeGetJahr(m_Periode)); }
    int calculationPeriod() const { return static_cast<int>(PeriodeGetPeriode(m_Periode)); }
    // Opens a record of the dictionary definition on the query and calls
    // row for each row; false when either cannot be made.
    bool forEachRow(int definition, const ktchef::ItemQuery& query, const std::function<void(tagWUXRECORD*)>& row);
    // The ledger currency of the current posting date's year, as the
    // ledger items' internal currency.
    void takeLedgerCurrency();

    std::vector<std::vector<std::string>> m_Rows;
    std::vector<std::string> m_Titles;
    std::vector<int> m_Widths;
    std::vector<int> m_ValueFlags;
    int m_nCurrencyIdx = -1;
    int m_nInternCurrencyIdx = -1;
    ktchef::ItemWindows m_windows;
    HTREEITEM m_hTreeItem = nullptr;
    int m_bToBeCompared = 0;
    int m_bCalculated = 0;
    unsigned m_nViewStyle = ktchef::kStyleYAxis;
    unsigned m_nViewType = ktchef::kViewList;
    int m_hThread = 0;
    unsigned m_nValueColumns = 1;
    unsigned m_nLabelColumns = 1;
    unsigned m_nVisibleColumns = 0xFFFFFFFFu;
    int m_bViewLegend = 1;
    PERIODE m_Periode = 0;
    int m_bChildrenCreated = 0;
    int m_nUniqueId = 0;
};

namespace ktchef {

// The item of a tree node's data; null for a node without item.
CCLItem* ItemOfNode(HWND tree, HTREEITEM node);

// ---- definition strings

// The fields of a definition as Load reads them: each ends at the next
// character 1; a field without separator is not taken and the reading
// stays where it is.
class DefinitionReader {
public:
    explicit DefinitionReader(const char* text) : pos_(text) {}
    // The next field, or nothing when no separator follows.
    std::optional<std::string> text();
    // The next field as a decimal number (0 for a field that is none).
    std::optional<int> number();
    const char* position() const { return pos_; }

private:
    const char* pos_;
};

// Appends one field with its separator.
void AppendField(std::string& definition, const std::string& value);
void AppendField(std::string& definition, int value);

// A text field of a stored definition kept to its limit: a longer one is
// cut (at a character boundary) and a warning is logged.
std::string LimitedField(const std::string& value, std::size_t limit, const char* what);

// How the classes are made by their class id: a new item on the windows
// and a copy of an item of the class. Each class file registers its class
// once when the program starts.
struct ItemFactory {
    CCLItem* (*create)(const ItemWindows& windows) = nullptr;
    CCLItem* (*copy)(CCLItem& source) = nullptr;
    // Reads a definition of an older form in place of Load; none: Load.
    const char* (*load)(CCLItem& item, const char* text) = nullptr;
};
bool RegisterItemClass(int classId, ItemFactory factory);

// A copy of the item by its class id; null for a null source or an unknown
// id. The caller owns it.
CCLItem* DuplicateItem(CCLItem* source);
// An item of the class id reading its definition from the text behind the
// class id's separator; null for an unknown or unused id (the text is then
// not consumed). *end receives the position behind the item's fields.
CCLItem* CreateItemFromDefinition(int classId, const ItemWindows& windows, const char* text, const char** end);
// The class id at the start of a definition and the text behind its
// separator; nothing when the text holds no separator.
std::optional<std::pair<int, const char*>> DefinitionClassId(const char* text);

// The month 1 to 12 whose short name equals the text exactly, else 0.
int ClMonthFromName(const std::string& text);

// An amount cell read back ("1.234,56", "-12,00"); 0 for an empty or
// unreadable cell.
Currency CellAmount(const std::string& cell);

}  // namespace ktchef
