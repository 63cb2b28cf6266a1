/*
 * Drives one open-items node, whose view kind picks the SQL text, the result record and the value
 * columns; these three must agree on the column layout. DDXEnd then rewrites the first column of
 * m_Rows where needed, and GetDrillDownChild reads that column to find or create the child for a
 * row. Children are copies of their parent with another kind, pattern or due month, all made by
 * insertCopy.
 */
#include "KtChef/op_item.h"

#include "KtChef/constants.h"
#include "KtChef/module_instance.h"
#include "KtChef/queries.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/module_instance.h"
#include "ids/KtChef.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace s = ids::KtChef;
using namespace ktchef;

namespace {

// Result records per view kind.
constexpr int kOpRecords[] = {6035, 6036, 6037, 6038, 6037};
// Value columns per view kind: the invoice and the remaining amount.
constexpr unsigned kOpValueMasks[] = {6, 12, 96, 6, 96};
// Length from which a pattern counts as one complete account. Shorter ones such as "D*" are
// groups, which offer a node for new accounts and drill down by row.
constexpr std::size_t kOpFullAccount = 7;

// Guards the index into the two tables above: SetData and Load store the kind unchecked, so it can
// lie outside 0 to 4.
bool validKind(int kind) { return kind >= kOpByKind && kind <= kOpInMonth; }

[[maybe_unused]] const bool kOpRegistered = RegisterItemClass(
    kClassOp, {[](const ItemWindows& w) -> CCLItem* { return new CCLOp(w.main, w.chart, w.list, w.picture, w.tree); },
               [](CCLItem& source) -> CCLItem* { return new CCLOp(static_cast<CCLOp&>(source)); }});

}  // namespace

CCLOp::CCLOp(HWND main, HWND chart, HWND list, HWND picture, HWND tree) : CCLItem(main, chart, list, picture, tree)
{
    m_nViewType = kView3DBar;
    takeLedgerCurrency();
}

// A copy starts as a 3D bar chart whatever view its source shows, and so do the children from
// insertCopy.
CCLOp::CCLOp(const CCLOp& source)
    : CCLItem(source),
      m_Account(source.m_Account),
      m_ViewKind(source.m_ViewKind),
      m_Month(source.m_Month),
      m_Year(source.m_Year)
{
    m_nViewType = kView3DBar;
}

void CCLOp::SetData(int viewKind, const char* account, int month, int year)
{
    m_ViewKind = viewKind;
    m_Month = month;
    m_Year = year;
    if (account) m_Account = LimitedField(account, kMaxAccountPattern, "Kontomuster");
}

std::optional<ItemQuery> CCLOp::GetSQLQueryString()
{
    // The TOP clause only for charts: a list shows every row.
    const int top = m_nViewType != kViewList ? TopCount() : 0;
    switch (m_ViewKind) {
    case kOpByKind: return ItemQuery{sql::kOpNachArt.text, {m_Account}};
    case kOpByAccount: return ItemQuery{sql::WithTop(sql::kOpNachKonto, top), {m_Account}};
    case kOpByNumber: return ItemQuery{sql::WithTop(sql::kOpNachNummer, top), {m_Account}};
    case kOpByDueMonth: return ItemQuery{sql::kOpNachFaelligkeit.text, {m_Account}};
    case kOpInMonth: {
        // A one-month item restored from a definition (which holds no year)
        // asks for the month of the calculation year.
        const int year = m_Year ? m_Year : calculationYear();
        // The values follow the question marks in kOpImMonat: pattern, due year, due month.
        return ItemQuery{sql::WithTop(sql::kOpImMonat, top), {m_Account, LONG{year}, LONG{m_Month}}};
    }
    default: return std::nullopt;
    }
}

tagWUXRECORD* CCLOp::CreateQueryRecord()
{
    if (!validKind(m_ViewKind)) return nullptr;
    return CreateRecord(m_windows.main, Instance(), kOpRecords[m_ViewKind]);
}

int CCLOp::DDXStart(tagWUXRECORD* record)
{
    // Bit n stands for query column n: 12 is bits 2 and 3, the two amounts after account and short
    // name; 96 is bits 5 and 6 of the by-number columns.
    if (validKind(m_ViewKind)) m_nValueColumns = kOpValueMasks[m_ViewKind];
    return CCLItem::DDXStart(record);
}

// The kind query delivers only the first letter of the account, which is replaced by a readable
// name here. GetDrillDownChild compares the first character of that name with the child's pattern,
// so the two texts have to begin with D and K.
int CCLOp::DDXEnd(tagWUXRECORD*)
{
    if (m_ViewKind != kOpByKind) return 1;
    for (auto& row : m_Rows) {
        if (row.empty() || row[0].empty()) continue;
        if (row[0][0] == 'D')
            row[0] = Text(s::sDebitoren);
        else if (row[0][0] == 'K')
            row[0] = Text(s::sKreditoren);
    }
    return 1;
}

std::string CCLOp::GetTitle(int)
{
    switch (m_ViewKind) {
    case kOpByKind: return Text(s::sOps);
    case kOpByAccount:
        // "D*" and "K*" have two characters and take a group name below; a longer pattern is its
        // own title, and a bare "*" gives an empty one.
        if (m_Account.size() > 2) return m_Account;
        if (m_Account.starts_with("K")) return Text(s::sKreditoren);
        if (m_Account.starts_with("D")) return Text(s::sDebitoren);
        return {};
    case kOpByNumber: return Text(s::sNachOpNummern);
    case kOpByDueMonth: return Text(s::sNachFaelligkeit);
    case kOpInMonth: {
        char month[40] = "";
        GetLongMonName(m_Month, month);
        return ktutils::FormatText(Instance(), s::sNachOpNummernIm, month) +
               ktutils::FormatText(Instance(), s::sJahr, m_Year);
    }
    default: return {};
    }
}

// The class id is written first, but Load begins with the pattern, so the caller has to consume
// the id. The field order must stay the same in both.
std::string& CCLOp::Save(std::string& definition)
{
    AppendField(definition, kClassOp);
    AppendField(definition, m_Account);
    AppendField(definition, m_Month);
    AppendField(definition, m_ViewKind);
    return definition;
}

const char* CCLOp::Load(const char* definition)
{
    DefinitionReader r(definition);
    if (auto account = r.text()) m_Account = LimitedField(*account, kMaxAccountPattern, "Kontomuster");
    if (auto month = r.number()) m_Month = *month;
    if (auto kind = r.number()) m_ViewKind = *kind;
    return r.position();
}

int CCLOp::GetIconIndex() { return 7; }
int CCLOp::CanBeCalculated() { return 1; }
int CCLOp::GetId() { return kClassOp; }
int CCLOp::CanBeSentAsLetter() { return m_ViewKind == kOpByAccount ? 1 : 0; }

CCLOp* CCLOp::insertCopy(int viewKind, const std::string& account, int month, int year)
{
    auto* child = new CCLOp(*this);
    child->m_ViewKind = viewKind;
    child->m_Account = account;
    child->m_Month = month;
    child->m_Year = year;
    // TVI_FIRST puts each new node above its siblings, so these children stand in the reverse of
    // their insertion order. Without a node the copy is freed.
    HTREEITEM node = insertChildNode(child, TVI_FIRST);
    if (!node) {
        delete child;
        return nullptr;
    }
    child->SetTreeItem(node);
    return child;
}

template <typename Test>
CCLOp* CCLOp::lastChild(Test test) const
{
    CCLOp* found = nullptr;
    for (CCLItem* item : childItems())
        if (auto* op = dynamic_cast<CCLOp*>(item); op && test(*op)) found = op;
    return found;
}

// On the kind item this builds two levels: the groups "D*" and "K*", and through the recursive
// call the breakdowns below each. The remaining kinds get no children.
int CCLOp::CreateChildren()
{
    if (!beginChildren()) return 1;
    if (m_ViewKind == kOpByKind) {
        for (const char* account : {"D*", "K*"})
            if (CCLOp* child = insertCopy(kOpByAccount, account, m_Month, m_Year)) child->CreateChildren();
    } else if (m_ViewKind == kOpByAccount) {
        insertCopy(kOpByNumber, m_Account, m_Month, m_Year);
        insertCopy(kOpByDueMonth, m_Account, m_Month, m_Year);
        if (m_Account.size() < kOpFullAccount) insertNewNode();
    }
    return 1;
}

CCLItem* CCLOp::GetFreeChild()
{
    qvx::RecordPtr person(CreateRecord(m_windows.main, nullptr, "*sPersKto"));
    if (!person) return nullptr;
    const char kind = m_Account.empty() ? 0 : m_Account[0];
    if (!BrowsePersKto(m_windows.main, person.get(), nullptr, kind)) return nullptr;
    const std::string number = qvx::TextField(person.get(), ids::KtrWin::PersKtoNummer);
    person.reset();
    // An account that already has an item here is reused, so choosing it again adds no second
    // node.
    if (CCLOp* existing = lastChild([&](const CCLOp& c) { return c.m_Account == number; })) return existing;
    CCLOp* child = insertCopy(kOpByAccount, number, m_Month, m_Year);
    if (child) child->CreateChildren();
    return child;
}

// The menu order has to agree with GetDrillDownChild, where direction 0 means by due month and 1
// by number.
DrillDownOffer CCLOp::GetDrillDownDirection()
{
    DrillDownOffer offer;
    if (m_ViewKind == kOpByAccount)
        offer.menu = DrillDownMenu{
            {{kDrillDownCommand, "nach Fälligkeits"}, {kDrillDownCommand + 1, "nach OP-Nummer"}}};
    else if (m_ViewKind == kOpByKind || m_ViewKind == kOpByDueMonth)
        offer.single = true;
    return offer;
}

CCLItem* CCLOp::GetDrillDownChild(unsigned direction, unsigned row)
{
    if (row >= m_Rows.size() || m_Rows[row].empty()) return nullptr;
    const std::string& cell = m_Rows[row][0];
    switch (m_ViewKind) {
    case kOpByAccount: {
        CCLOp* account = this;
        // In a group the row's first cell names an account, whose item is looked up or created
        // together with its breakdowns; a complete account already is that item.
        if (m_Account.size() < kOpFullAccount) {
            account = lastChild([&](const CCLOp& c) { return c.m_Account == cell; });
            if (!account) {
                account = insertCopy(kOpByAccount, cell, m_Month, m_Year);
                if (!account) return nullptr;
                account->CreateChildren();
            }
        }
        if (direction > 1) return account;
        const int kind = direction == 1 ? kOpByNumber : kOpByDueMonth;
        return account->lastChild([&](const CCLOp& c) { return c.m_ViewKind == kind; });
    }
    case kOpByKind:
        if (cell.empty()) return nullptr;
        return lastChild([&](const CCLOp& c) { return !c.m_Account.empty() && c.m_Account[0] == cell[0]; });
    case kOpByDueMonth: {
        PERIODE due = 0;
        atoperiode(cell.c_str(), &due);
        const int month = static_cast<int>(PeriodeGetPeriode(due));
        const int year = static_cast<int>(PeriodeGetJahr(due));
        if (CCLOp* existing = lastChild([&](const CCLOp& c) {
                return c.m_ViewKind == kOpInMonth && c.m_Month && c.m_Month == month && c.m_Year == year;
            }))
            return existing;
        // Month 0 would match no item, and a child with year 0 would ask for the calculation year
        // instead, so neither is created.
        if (!month || !year) return nullptr;
        CCLOp* child = insertCopy(kOpInMonth, m_Account, month, year);
        if (child) child->CreateChildren();
        return child;
    }
    default: return nullptr;
    }
}
