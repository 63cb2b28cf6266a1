// The item base class: the calculation pipeline, the result model, the
// definition strings and the class registry.
#include "KtChef/item.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "KtChef/item_support.h"
#include "KtChef/module_instance.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "controls/format_table.h"
#include "controls/format_value.h"
#include "db/db.h"
#include "ids/KtChef.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/wux.h"

namespace s = ids::KtChef;

namespace ktchef {

namespace {

// The map is a static inside the function because classes register from initializers in other
// source files, whose order is not fixed. The first call constructs it, whichever file that comes
// from.
std::map<int, ItemFactory>& registry()
{
    static std::map<int, ItemFactory> classes;
    return classes;
}

// Widths: 8 pixels per character of the larger of the field's length and
// the title's length + 1, at most 200.
constexpr int kPixelsPerChar = 8;
constexpr int kMaxWidth = 200;
constexpr std::size_t kMaxCell = 200;

// The number of characters a field's value can take.
int fieldLength(const FIELDDEF& field)
{
    // A text field with a count of 31 takes up to 30 characters; a count of 0 or less gives 0, and
    // the title then decides the width.
    switch (field.type) {
    case qvx::dict::ftText: return field.count > 0 ? field.count - 1 : 0;
    case qvx::dict::ftMoney: return 16;
    case qvx::dict::ftDate: return 10;
    default: return 8;
    }
}

}  // namespace

// Registering an id a second time replaces the earlier factory. The constant result lets the call
// initialize a static constant.
bool RegisterItemClass(int classId, ItemFactory factory)
{
    registry()[classId] = factory;
    return true;
}

// The factory is found by GetId and its copy function may cast the item without a check, so GetId
// must name the class under which that factory was registered.
CCLItem* DuplicateItem(CCLItem* source)
{
    if (!source) return nullptr;
    auto f = registry().find(source->GetId());
    return f != registry().end() && f->second.copy ? f->second.copy(*source) : nullptr;
}

CCLItem* CreateItemFromDefinition(int classId, const ItemWindows& windows, const char* text, const char** end)
{
    // Set before the lookups, so that the early returns leave the caller at the start of the
    // unread text.
    if (end) *end = text;
    auto f = registry().find(classId);
    if (f == registry().end() || !f->second.create) return nullptr;
    CCLItem* item = f->second.create(windows);
    if (!item) return nullptr;
    const char* after = f->second.load ? f->second.load(*item, text) : item->Load(text);
    if (end) *end = after;
    return item;
}

// The returned pointer points into the given text and is valid as long as that text is. With "|"
// for the separator, 8|Q|A-B|0| gives 8 and the position of Q.
std::optional<std::pair<int, const char*>> DefinitionClassId(const char* text)
{
    if (!text) return std::nullopt;
    DefinitionReader r(text);
    auto id = r.number();
    if (!id) return std::nullopt;
    return std::make_pair(*id, r.position());
}

// Two separators in a row give an empty string, which is a valid field and differs from the
// missing result at the end of the text.
std::optional<std::string> DefinitionReader::text()
{
    if (!pos_) return std::nullopt;
    const char* end = std::strchr(pos_, kDefinitionSeparator);
    if (!end) return std::nullopt;
    std::string field(pos_, end);
    pos_ = end + 1;
    return field;
}

// The field is consumed even when it is no number: "12x" gives 12 and "x" gives 0, and reading
// continues behind it.
std::optional<int> DefinitionReader::number()
{
    auto field = text();
    if (!field) return std::nullopt;
    return static_cast<int>(std::strtol(field->c_str(), nullptr, 10));
}

// The value must not contain the separator itself, as nothing is escaped and the reader would see
// two fields.
void AppendField(std::string& definition, const std::string& value)
{
    definition += value;
    definition += kDefinitionSeparator;
}

void AppendField(std::string& definition, int value) { AppendField(definition, std::to_string(value)); }

std::string LimitedField(const std::string& value, std::size_t limit, const char* what)
{
    if (value.size() <= limit) return value;
    LogMsg(1, "KtChef: %s \"%s\" der gespeicherten Kennzahl ist länger als %zu Zeichen und wird gekürzt", what,
           value.c_str(), limit);
    return std::string(qvx::utf8Left(value, limit));
}

// The node data has to be stored as a TreeItemObject pointer, as insertChildNode does. The cast
// then gives null for tree objects of other classes and for nodes whose data is 0, such as the
// placeholder and the "Neu" node.
CCLItem* ItemOfNode(HWND tree, HTREEITEM node)
{
    if (!tree || !node) return nullptr;
    auto* object = reinterpret_cast<TreeItemObject*>(TreeViewGetItemData(tree, node));
    return dynamic_cast<CCLItem*>(object);
}

// The comparison is case-sensitive and takes the whole text; a month whose name cannot be fetched
// is skipped.
int ClMonthFromName(const std::string& text)
{
    for (int month = 1; month <= 12; ++month) {
        char name[32] = "";
        if (GetMonName(month, name) && text == name) return month;
    }
    return 0;
}

Currency CellAmount(const std::string& cell)
{
    tagCY value{};
    if (!atocurr(cell.c_str(), &value, 0)) return Currency();
    return Currency(value);
}

}  // namespace ktchef

using namespace ktchef;

CCLItem::CCLItem(HWND main, HWND chart, HWND list, HWND picture, HWND tree)
    : m_windows{main, chart, list, picture, tree}
{
}

// Fields not listed here start from the initializers in the class, so a new field that copies
// should keep must be added to this list. The tree base is built afresh instead of being copied.
CCLItem::CCLItem(const CCLItem& source)
    : TreeItemObject(),
      m_nCurrencyIdx(source.m_nCurrencyIdx),
      m_nInternCurrencyIdx(source.m_nInternCurrencyIdx),
      m_windows(source.m_windows)
{
}

CCLItem::~CCLItem() = default;

// The defaults describe an item without figures. DefineQueries answers 1 so that classes without
// auxiliary queries pass that step, whereas a missing record or query makes calculateBody end
// without result.
std::optional<ItemQuery> CCLItem::GetSQLQueryString() { return std::nullopt; }
tagWUXRECORD* CCLItem::CreateQueryRecord() { return nullptr; }
int CCLItem::DefineQueries() { return 1; }
int CCLItem::DDXEnd(tagWUXRECORD*) { return 1; }
int CCLItem::DeleteQueries() { return 1; }
std::string CCLItem::GetTitle(int) { return {}; }
std::string& CCLItem::Save(std::string& definition) { return definition; }
const char* CCLItem::Load(const char* definition) { return definition; }
int CCLItem::GetIconIndex() { return 0; }
CCLItem* CCLItem::GetFreeChild() { return nullptr; }
int CCLItem::CanBeCompared() { return 0; }
int CCLItem::IsToBeCompared() { return m_bToBeCompared; }
void CCLItem::ToBeCompared(int compare) { m_bToBeCompared = compare; }
int CCLItem::CanBeCalculated() { return 0; }
void CCLItem::SetCurrencyIdx(int index) { m_nCurrencyIdx = index; }
int CCLItem::GetCurrencyIdx() { return m_nCurrencyIdx; }
void CCLItem::SetInternCurrencyIdx(int index) { m_nInternCurrencyIdx = index; }
int CCLItem::GetInternCurrencyIdx() { return m_nInternCurrencyIdx; }
DrillDownOffer CCLItem::GetDrillDownDirection() { return {}; }
CCLItem* CCLItem::GetDrillDownChild(unsigned, unsigned) { return nullptr; }
int CCLItem::CanBeEdited() { return 0; }
int CCLItem::BeginEdit() { return 1; }
int CCLItem::EndEdit() { return 1; }
int CCLItem::SetExtraWindows(HWND, HWND, HWND) { return 1; }
int CCLItem::AddItem(CCLItem*) { return 1; }
int CCLItem::DelItem(int) { return 1; }
int CCLItem::GetId() { return 0; }
int CCLItem::CanBeSentAsLetter() { return 0; }

// Rows, titles, widths and flags share the column index and are therefore emptied together.
// Clearing m_bCalculated lets the next background run go ahead.
int CCLItem::ToBeCalculated()
{
    m_Rows.clear();
    m_Titles.clear();
    m_Widths.clear();
    m_ValueFlags.clear();
    m_bCalculated = 0;
    return 0;
}

// Climbs the tree by recursion, with the short title for the parents. A top item Umsatz gives " -
// Umsatz" and its child Mai gives " - Umsatz - Mai"; an item without node yields its own part
// alone.
std::string CCLItem::GetCompleteTitle(int detailed)
{
    std::string title;
    if (m_hTreeItem) {
        if (CCLItem* parent = ItemOfNode(m_windows.tree, TreeViewGetParentItem(m_windows.tree, m_hTreeItem)))
            title = parent->GetCompleteTitle(0);
    }
    return title + " - " + GetTitle(detailed);
}

int CCLItem::SetTreeItem(HTREEITEM node)
{
    m_hTreeItem = node;
    return 1;
}

int CCLItem::CreateChildren()
{
    beginChildren();
    return 1;
}

// The first child node is removed without checking that it is the placeholder, so one must have
// been inserted before. The flag keeps a second call from deleting a real child.
bool CCLItem::beginChildren()
{
    if (m_bChildrenCreated) return false;
    m_bChildrenCreated = 1;
    if (m_hTreeItem)
        if (HTREEITEM first = TreeViewGetChildItem(m_windows.tree, m_hTreeItem))
            TreeViewDeleteItem(m_windows.tree, first);
    return true;
}

// Nodes without item, such as "Neu", are left out, so an index in this vector need not match the
// node's place in the tree.
std::vector<CCLItem*> CCLItem::childItems() const
{
    std::vector<CCLItem*> items;
    if (!m_hTreeItem) return items;
    for (HTREEITEM c = TreeViewGetChildItem(m_windows.tree, m_hTreeItem); c;
         c = reinterpret_cast<HTREEITEM>(
             SendMessage(m_windows.tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(c))))
        if (CCLItem* item = ItemOfNode(m_windows.tree, c)) items.push_back(item);
    return items;
}

HTREEITEM CCLItem::insertChildNode(CCLItem* child, HTREEITEM after)
{
    if (!m_hTreeItem || !child) return nullptr;
    const int image = child->GetIconIndex();
    // The cast to TreeItemObject comes before the reinterpret_cast because ItemOfNode turns the
    // number back into exactly that pointer type.
    return TreeViewInsertItemEx(m_windows.tree, after, m_hTreeItem, child->GetTitle(0).c_str(),
                                reinterpret_cast<LPARAM>(static_cast<TreeItemObject*>(child)), image, image);
}

void CCLItem::insertPlaceholder()
{
    if (m_hTreeItem)
        TreeViewInsertItemEx(m_windows.tree, TVI_FIRST, m_hTreeItem, "", 0, kImagePlaceholder, kImagePlaceholder);
}

// Goes in as first child, so it has to follow beginChildren, which would otherwise remove it as
// the placeholder.
void CCLItem::insertNewNode()
{
    if (m_hTreeItem)
        TreeViewInsertItemEx(m_windows.tree, TVI_FIRST, m_hTreeItem, Text(s::sNeu).c_str(), 0, kImageNewNode,
                             kImageNewNode);
}

// When no currency can be found, the internal index keeps its former value.
void CCLItem::takeLedgerCurrency()
{
    tagKDATE date{};
    FibuGetBuchDatum(m_windows.main, &date);
    // A year without header answers with the company's ledger currency.
    LONG currency = -1;
    if (ktfibu::LedgerInfo(m_windows.main, date.year, ktutils::kInfoYearCurrency, &currency))
        m_nInternCurrencyIdx = static_cast<int>(currency);
}

// A foreground call calculates again even when a result exists, while a background call is content
// with it. The result 1 says that the run took place, not that it succeeded.
int CCLItem::Calculate(const PERIODE* period, int background)
{
    if (!CanBeCalculated() || (m_bCalculated && background) || m_hThread) return 0;
    if (period) m_Periode = *period;
    // Besides blocking a second run, this is what makes calculateBody mark the node; calculateBody
    // clears it at its end.
    if (background) m_hThread = 1;
    calculateBody();
    return 1;
}

// Runs the steps an item class overrides in a fixed order: record, columns, auxiliary queries,
// main query, one row per step, finish. A failing step clears ok, but the clean-up behind it still
// runs.
int CCLItem::calculateBody()
{
    LateProgress progress(m_windows.main, Text(s::sEinlesen));
    const bool marked = m_hTreeItem && m_hThread;
    if (marked) {
        const int busy = GetIconIndex() + 1;
        TreeViewSetItemImage(m_windows.tree, m_hTreeItem, busy, busy);
        MouseWait();
    }
    int result = 0;
    qvx::RecordPtr record(CreateQueryRecord());
    if (record) {
        // The columns are prepared before the queries, so the old result is gone and the titles
        // exist even if a query then fails.
        DDXStart(record.get());
        int ok = DefineQueries();
        if (ok) {
            std::optional<ItemQuery> query = GetSQLQueryString();
            // A failed open still reaches DeleteQueries below, since the auxiliary queries have
            // been made by then.
            if (!query || !dbOpenQuerySQL(record.get(), 3, query->text.c_str(), query->params)) {
                ok = 0;
            } else {
                long row = 0;
                for (BOOL on = dbStepFirst(record.get()); on && ok; on = dbStepNext(record.get()), ++row) {
                    // When the progress says stop, the current row is still added and the loop
                    // ends with ok unchanged, so the rows read so far stand as the result.
                    const bool go = progress.step(row, [&] { return dbGetRecordCount(record.get()); });
                    ok = DDXOneStep(record.get());
                    if (!go) break;
                }
                // Closed before DeleteQueries, because the open query reads the auxiliary ones.
                dbCloseRecord(record.get());
            }
            DeleteQueries();
        }
        // DDXEnd stands left of the && so that it is called after a failure too.
        result = DDXEnd(record.get()) && ok ? 1 : 0;
    }
    m_bCalculated = result;
    progress.close();
    if (marked) {
        TreeViewSetItemImage(m_windows.tree, m_hTreeItem, GetIconIndex() + 2, GetIconIndex() + 2);
        MouseNormal();
    }
    m_hThread = 0;
    return result;
}

// Sets up one title, width and flag per record field, in field order. A record without definition
// gives no columns but is not treated as a failure.
int CCLItem::DDXStart(tagWUXRECORD* record)
{
    char code[16] = "";
    if (GetCurrencyIdx() >= 0) KtGetWaehrungCode(GetCurrencyIdx(), code, sizeof code);
    ToBeCalculated();
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    if (!def) return 1;
    for (const FIELDDEF& field : def->fields()) {
        std::string title = field.caption;
        if (field.type == qvx::dict::ftMoney && RealCurrencyMask(field.mask)) title += std::string(" [") + code + "]";
        // A money field takes 16 characters; the title "Wert [EUR]" needs 10 + 1 = 11, so the
        // width is 16 * 8 = 128 pixels. A text of 30 characters would need 240 and is held at 200.
        const int chars = std::max(fieldLength(field), static_cast<int>(qvx::utf8Length(title)) + 1);
        m_Titles.push_back(title);
        m_Widths.push_back(std::min(chars * kPixelsPerChar, kMaxWidth));
        m_ValueFlags.push_back(field.type == qvx::dict::ftMoney || field.type == qvx::dict::ftLong ? 1 : 0);
    }
    return 1;
}

int CCLItem::DDXOneStep(tagWUXRECORD* record)
{
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    // The row gets as many cells as there are titles, and the check in the loop keeps a record
    // with more fields from writing past them.
    std::vector<std::string>& row = m_Rows.emplace_back(m_Titles.size());
    if (!def) return 1;
    std::size_t i = 0;
    for (const FIELDDEF& field : def->fields()) {
        if (i >= row.size()) break;
        row[i++] = FieldCellText(record, field, GetInternCurrencyIdx(), GetCurrencyIdx());
    }
    return 1;
}

// Takes the lowest set bit of the value mask that has a column and stops there: mask 6, bits 1 and
// 2, sums the second column alone. The amounts come from the cell texts, so the total has the
// precision shown. Without a matching column or rows it is 0.
tagCY CCLItem::GetValue()
{
    Currency total;
    // The mask has 32 bits, and shifting further would be undefined.
    for (std::size_t c = 0; c < 32 && c < m_Titles.size(); ++c) {
        if (!(m_nValueColumns & (1u << c))) continue;
        for (const auto& row : m_Rows)
            if (c < row.size()) total += CellAmount(row[c]);
        break;
    }
    return total.Cy();
}

unsigned CCLItem::GetPossibleViews()
{
    if (m_Rows.empty()) return 0;
    if (m_Rows.size() == 1) return kPossibleBars;
    int series = 0;
    // bits & (bits - 1) drops the lowest set bit, so the loop runs once per value column: 6
    // becomes 4, then 0, which makes two series and rules out the pies.
    for (unsigned bits = m_nValueColumns; bits; bits &= bits - 1) ++series;
    return series > 1 ? kPossibleNoPies : kPossibleAll;
}

// Works on a record of its own and leaves the item's result alone. A query without rows returns
// true. The callback must not keep the record, which is closed and released here.
bool CCLItem::forEachRow(int definition, const ItemQuery& query, const std::function<void(tagWUXRECORD*)>& row)
{
    qvx::RecordPtr record(CreateRecord(m_windows.main, Instance(), definition));
    if (!record || !dbOpenQuerySQL(record.get(), 3, query.text.c_str(), query.params)) return false;
    for (BOOL on = dbStepFirst(record.get()); on; on = dbStepNext(record.get())) row(record.get());
    dbCloseRecord(record.get());
    return true;
}
