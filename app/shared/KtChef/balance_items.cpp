/*
 * Turns one evaluation key into grouped balances for a chart and into a subtree of narrower keys
 * and accounts. A calculation with the previous year passes through DefineQueries,
 * GetSQLQueryString and DeleteQueries in that order, and the names of the stored queries are the
 * state they share; without it one nested query does all. CreateChildren fills the tree from the
 * key table, while GetDrillDownChild goes from a result row to the matching node. The profit and
 * loss runs through the same code, steered by the virtual profitAndLoss and GetId.
 */
#include "KtChef/balance_items.h"

#include <cstdlib>

#include "KtChef/account_items.h"
#include "KtChef/module_instance.h"
#include "KtChef/queries.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "db/jet_sql.h"
#include "db/text.h"
#include "ids/KtChef.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace s = ids::KtChef;
using namespace ktchef;

namespace {

constexpr int kRecordMain = 6039;
constexpr int kRecordCompared = 6040;
constexpr int kRecordKeys = 6041;
constexpr int kRecordAccounts = 6007;
constexpr std::size_t kBilanzNameSize = 64;

// Columns of a row: text, key, and the position kind behind the amounts.
constexpr std::size_t kColumnText = 0;
constexpr std::size_t kColumnKey = 1;

// The escape makes wildcard characters in a key match only themselves. "B" becomes "B*", which
// also matches "B" itself and deeper keys, so callers pass a key length as well.
std::string keyPattern(const std::string& key) { return qvx::jetLikeEscape(key) + "*"; }

// Stores the query under a unique name made from the base; "" when it
// cannot be stored.
std::string storeQuery(HWND main, const char* base, const std::string& text)
{
    char name[kBilanzNameSize] = "";
    return dbCreateUniqueQueryDef(main, base, text.c_str(), name, sizeof name) ? name : "";
}

// The name is cleared whatever the deletion returns, so a second call does nothing and
// StoredQueries no longer lists it.
void dropQuery(HWND main, std::string& name)
{
    if (!name.empty()) dbDeleteQueryDef(main, name.c_str());
    name.clear();
}

// The registration runs as a side effect of initialising this constant. The copy functions cast
// without a check, so a source must be of the class its id was registered for.
[[maybe_unused]] const bool kBilanzRegistered =
    RegisterItemClass(
        kClassBilanz,
        {[](const ItemWindows& w) -> CCLItem* { return new CCLBilanz(w.main, w.chart, w.list, w.picture, w.tree); },
         [](CCLItem& source) -> CCLItem* { return new CCLBilanz(static_cast<CCLBilanz&>(source)); }}) &&
    RegisterItemClass(
        kClassGuV,
        {[](const ItemWindows& w) -> CCLItem* { return new CCLGuV(w.main, w.chart, w.list, w.picture, w.tree); },
         [](CCLItem& source) -> CCLItem* { return new CCLGuV(static_cast<CCLGuV&>(source)); }});

}  // namespace

CCLBilanz::CCLBilanz(HWND main, HWND chart, HWND list, HWND picture, HWND tree)
    : CCLItem(main, chart, list, picture, tree)
{
    m_nViewType = kView3DPie;
    takeLedgerCurrency();
}

// The names of stored queries are not copied: they belong to the source's running calculation, and
// a copy holding them would delete them too.
CCLBilanz::CCLBilanz(const CCLBilanz& source)
    : CCLItem(source), m_BlzKz(source.m_BlzKz), m_Title(source.m_Title), m_PosArt(source.m_PosArt)
{
    m_nViewType = kView3DPie;
}

int CCLBilanz::SetTitle(const std::string& title)
{
    m_Title = title;
    return 1;
}

int CCLBilanz::SetBlzKz(const std::string& key)
{
    m_BlzKz = LimitedField(key, kMaxBilanzKey, "Bilanzkennzeichen");
    return 1;
}

std::string CCLBilanz::GetYearSQLQuery1String(int year)
{
    return sql::BilanzKontenQuery(year, calculationPeriod(), profitAndLoss());
}

// The year is unused because accountsQuery already fixes it. For the key "B" the length is 2 and
// the pattern "B*", which gives the groups one level down.
std::string CCLBilanz::GetYearSQLQuery2String(int, const std::string& accountsQuery)
{
    // Inside a stored query the key is a quoted literal.
    return sql::BilanzGruppenQuery(accountsQuery, static_cast<int>(m_BlzKz.size()) + 1,
                                   qvx::jetQuote(keyPattern(m_BlzKz)), profitAndLoss());
}

std::vector<std::string> CCLBilanz::StoredQueries() const
{
    std::vector<std::string> names;
    for (const std::string* n : {&m_AccountsQuery, &m_PrevAccountsQuery, &m_GroupsQuery, &m_PrevGroupsQuery})
        if (!n->empty()) names.push_back(*n);
    return names;
}

int CCLBilanz::DefineQueries()
{
    // Without the previous year the main query reads the account balances
    // as a sub-query: nothing is stored, so a calculation writes nothing to
    // the company file.
    if (!m_bToBeCompared) return 1;
    const int year = calculationYear();
    HWND main = m_windows.main;
    m_AccountsQuery = storeQuery(main, "BL1A", GetYearSQLQuery1String(year));
    // Only the year changes: with period 6 of 2001 the comparison runs to period 6 of 2000.
    m_PrevAccountsQuery = storeQuery(main, "BL1V", GetYearSQLQuery1String(year - 1));
    // The grouped query names the account query in its text, so it is stored only when that one
    // exists. A failure shows up as an empty name, not in the return value.
    if (!m_AccountsQuery.empty())
        m_GroupsQuery = storeQuery(main, "BL2A", GetYearSQLQuery2String(year, m_AccountsQuery));
    if (!m_PrevAccountsQuery.empty())
        m_PrevGroupsQuery = storeQuery(main, "BL2V", GetYearSQLQuery2String(year - 1, m_PrevAccountsQuery));
    return 1;
}

int CCLBilanz::DeleteQueries()
{
    HWND main = m_windows.main;
    // The grouped queries read the account balances: they go first.
    dropQuery(main, m_GroupsQuery);
    dropQuery(main, m_PrevGroupsQuery);
    dropQuery(main, m_AccountsQuery);
    dropQuery(main, m_PrevAccountsQuery);
    return 1;
}

std::optional<ItemQuery> CCLBilanz::GetSQLQueryString()
{
    // The account balances go in as a bracketed sub-query, and the key pattern is bound to the
    // "?".
    if (!m_bToBeCompared)
        return ItemQuery{sql::BilanzGruppenQuery("(" + GetYearSQLQuery1String(calculationYear()) + ")",
                                                 static_cast<int>(m_BlzKz.size()) + 1, "?", profitAndLoss()),
                         {keyPattern(m_BlzKz)}};
    // Both grouped queries are needed for the comparison; an empty name means that one was not
    // stored, and no query is returned.
    if (m_GroupsQuery.empty() || m_PrevGroupsQuery.empty()) return std::nullopt;
    return ItemQuery{sql::BilanzVergleichQuery(m_GroupsQuery, m_PrevGroupsQuery), {}};
}

tagWUXRECORD* CCLBilanz::CreateQueryRecord()
{
    return CreateRecord(m_windows.main, Instance(), m_bToBeCompared ? kRecordCompared : kRecordMain);
}

int CCLBilanz::DDXStart(tagWUXRECORD* record)
{
    m_nValueColumns = m_bToBeCompared ? 12 : 4;
    m_nVisibleColumns = m_bToBeCompared ? 13 : 5;
    return CCLItem::DDXStart(record);
}

std::string CCLBilanz::GetTitle(int detailed)
{
    std::string title = m_Title;
    if (detailed) title += ktutils::FormatText(Instance(), s::sBisPeriode, calculationPeriod(), calculationYear());
    return title;
}

std::string& CCLBilanz::Save(std::string& definition)
{
    // GetId is virtual, so a profit and loss is saved under its own class id. Load expects the
    // remaining fields in exactly this order.
    AppendField(definition, GetId());
    AppendField(definition, m_BlzKz);
    AppendField(definition, m_Title);
    AppendField(definition, m_PosArt);
    return definition;
}

const char* CCLBilanz::Load(const char* definition)
{
    // Reading starts behind the class id that Save writes first. A field that cannot be read
    // leaves its member unchanged.
    DefinitionReader r(definition);
    if (auto key = r.text()) SetBlzKz(*key);
    if (auto title = r.text()) m_Title = *title;
    if (auto kind = r.number()) m_PosArt = *kind;
    return r.position();
}

int CCLBilanz::SetTreeItem(HTREEITEM node)
{
    CCLItem::SetTreeItem(node);
    insertPlaceholder();
    return 1;
}

int CCLBilanz::CreateChildren()
{
    if (!beginChildren() || !m_hTreeItem) return 1;
    MouseWait();
    const int length = static_cast<int>(m_BlzKz.size()) + 1;
    // The keys one level deeper, in key order.
    HTREEITEM after = TVI_FIRST;
    forEachRow(
        kRecordKeys,
        {profitAndLoss() ? sql::kGuVSchluessel.text : sql::kBilanzSchluessel.text, {LONG{length}, keyPattern(m_BlzKz)}},
        [&](tagWUXRECORD* row) {
            const std::string key = qvx::TextField(row, ids::KtChef::SumKz);
            // Keeps one level only: below "B" the length is 2, so "BA" stays while "B" and "BAC"
            // are skipped.
            if (static_cast<int>(qvx::utf8Length(key)) != length) return;
            // The duplicate has this item's class, so children of a profit and loss are profit and
            // loss items too; key, title and position kind are then replaced.
            auto* child = static_cast<CCLBilanz*>(DuplicateItem(this));
            child->SetBlzKz(key);
            child->m_Title = qvx::TextField(row, ids::KtChef::SumBezeichnung);
            child->m_PosArt = static_cast<int>(qvx::LongField(row, ids::KtChef::SumType));
            // Each node goes behind the one before, which keeps the order of the query.
            after = insertChildNode(child, after);
            child->SetTreeItem(after);
        });
    // The accounts of the key, above the keys.
    after = TVI_FIRST;
    // The key is bound without a wildcard here. Starting again at TVI_FIRST puts the first account
    // before the keys already inserted, and the others follow it.
    forEachRow(kRecordAccounts, {sql::kKontenZuSchluessel.text, {m_BlzKz}}, [&](tagWUXRECORD* row) {
        auto* child = new CCLKonto(*this);
        child->SetKonto(qvx::TextField(row, ids::KtChef::SumKonto));
        child->SetTitle(qvx::TextField(row, ids::KtChef::SumBezeichnung));
        after = insertChildNode(child, after);
        child->SetTreeItem(after);
    });
    MouseNormal();
    return 1;
}

int CCLBilanz::CanBeCompared() { return 1; }
int CCLBilanz::CanBeCalculated() { return 1; }
unsigned CCLBilanz::GetPossibleViews() { return CCLItem::GetPossibleViews() | 2u | 4u; }
int CCLBilanz::GetId() { return kClassBilanz; }

DrillDownOffer CCLBilanz::GetDrillDownDirection()
{
    DrillDownOffer offer;
    // A row can be opened singly unless the item's position kind is 0.
    offer.single = m_PosArt != 0;
    return offer;
}

CCLItem* CCLBilanz::GetDrillDownChild(unsigned, unsigned row)
{
    // The children are made first so that an existing node can be reused instead of duplicated.
    CreateChildren();
    if (row >= m_Rows.size() || !m_hTreeItem) return nullptr;
    const std::vector<std::string>& cells = m_Rows[row];
    const std::size_t typeColumn = m_bToBeCompared ? 4 : 3;
    // The position kind follows the amounts: column 3 after one amount, column 4 after two. A
    // shorter row gives no child.
    if (cells.size() <= typeColumn) return nullptr;
    const std::string& key = cells[kColumnKey];
    CCLBilanz* found = nullptr;
    // Accounts are children too, so the class id is tested before the cast. With equal keys the
    // last child wins.
    for (CCLItem* item : childItems())
        if (item->GetId() == GetId())
            if (auto* b = static_cast<CCLBilanz*>(item); b->m_BlzKz == key) found = b;
    if (found) return found;
    auto* child = static_cast<CCLBilanz*>(DuplicateItem(this));
    if (!child) return nullptr;
    child->SetBlzKz(key);
    child->m_Title = cells[kColumnText];
    // Text that is not a number gives 0, which switches off the single drill-down of the child.
    child->m_PosArt = static_cast<int>(std::strtol(cells[typeColumn].c_str(), nullptr, 10));
    HTREEITEM node = insertChildNode(child, TVI_FIRST);
    child->SetTreeItem(node);
    child->CreateChildren();
    return child;
}

CCLGuV::CCLGuV(HWND main, HWND chart, HWND list, HWND picture, HWND tree) : CCLBilanz(main, chart, list, picture, tree)
{
    // The newest ledger year decides the title; it stays "GuV" when no income-surplus flag is
    // delivered. The key is "G" either way.
    LONG last = 0;
    FibuGetFirstLastJahr(main, nullptr, &last);
    LONG incomeSurplus = 0;
    FibuGetInfo(main, last, ktutils::kInfoIncomeSurplus, &incomeSurplus);
    SetTitle(incomeSurplus ? "EÜR" : "GuV");
    SetBlzKz("G");
    m_nViewType = kView3DBar;
}

// The base copy constructor sets the pie view, so the bar view has to be set again.
CCLGuV::CCLGuV(const CCLGuV& source) : CCLBilanz(source) { m_nViewType = kView3DBar; }

int CCLGuV::GetId() { return kClassGuV; }
