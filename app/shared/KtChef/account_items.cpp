/*
 * Supplies two ledger items of the overview tree, the balance of an account pattern and the VAT
 * owed. Each turns the calculation year and period into a query, a record for its rows and a
 * title. For a comparison with the previous year DefineQueries has to run before
 * GetSQLQueryString, whose query is built on the two stored ones by name, and DeleteQueries drops
 * them afterwards. The account tree grows by copying: a child is a copy of its parent with another
 * pattern, title or grouping.
 */
#include "KtChef/account_items.h"

#include <cstdlib>

#include "KtChef/balance_items.h"
#include "KtChef/constants.h"
#include "KtChef/module_instance.h"
#include "KtChef/queries.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "db/jet_sql.h"
#include "db/text.h"
#include "ids/KtChef.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace s = ids::KtChef;
using namespace ktchef;

namespace {

constexpr std::size_t kMaxAccount = 8;
// An account of this length is complete: GetTitle puts its number in front of the title and
// CreateChildren splits it no further. Anything shorter is a pattern.
constexpr std::size_t kFullAccount = 7;
constexpr std::size_t kNameSize = 64;
constexpr int kRecordGroupAccounts = 6007;
constexpr int kRecordVat = 6012;

// Escapes before adding the star, so only the star acts as a wildcard: "S40" becomes "S40*" and
// matches S40 and whatever begins with it.
std::string prefixPattern(const std::string& account) { return qvx::jetLikeEscape(account) + "*"; }

// Registration runs during static initialisation; the constant exists only to trigger it. The copy
// factories cast without a check, so a class id must stay tied to its own class.
[[maybe_unused]] const bool kKontoRegistered =
    RegisterItemClass(
        kClassKonto,
        {[](const ItemWindows& w) -> CCLItem* { return new CCLKonto(w.main, w.chart, w.list, w.picture, w.tree); },
         [](CCLItem& source) -> CCLItem* { return new CCLKonto(static_cast<CCLKonto&>(source)); }}) &&
    RegisterItemClass(kClassUmsatzSteuerSchuld,
                      {[](const ItemWindows& w) -> CCLItem* {
                           return new CCLUmsatzSteuerSchuld(w.main, w.chart, w.list, w.picture, w.tree);
                       },
                       [](CCLItem& source) -> CCLItem* {
                           return new CCLUmsatzSteuerSchuld(static_cast<CCLUmsatzSteuerSchuld&>(source));
                       }});

}  // namespace

namespace ktchef {

// Columns count from 0 and periods from 1: monthly, period 5 gives column 4 alone; yearly takes
// all 13 columns.
VatColumns VatReturnColumns(int returnPeriod, int period)
{
    switch (returnPeriod) {
    case kVatMonthly: return {period - 1, 1};
    // Integer division finds the quarter: period 5 gives 3 * (4 / 3) = 3, the columns of periods 4
    // to 6. Period 13 counts to the fourth quarter and starts at 9, where the formula would give
    // 12.
    case kVatQuarterly: return {period == 13 ? 9 : 3 * ((period - 1) / 3), 3};
    case kVatYearly: return {0, 13};
    default: return {0, 0};
    }
}

}  // namespace ktchef

// ---------------------------------------------------------------- accounts

CCLKonto::CCLKonto(HWND main, HWND chart, HWND list, HWND picture, HWND tree)
    : CCLItem(main, chart, list, picture, tree)
{
    m_nViewType = kView3DBar;
    takeLedgerCurrency();
}

CCLKonto::CCLKonto(const CCLBilanz& source) : CCLItem(source) { m_nViewType = kView3DBar; }

// The names of the stored queries are left out on purpose of ownership: an item deletes the
// queries it names, so a copy sharing them would drop those of its source.
CCLKonto::CCLKonto(const CCLKonto& source)
    : CCLItem(source), m_Account(source.m_Account), m_Title(source.m_Title), m_Group(source.m_Group)
{
    m_nViewType = kView3DBar;
}

int CCLKonto::SetKonto(const std::string& account)
{
    // Every new pattern passes this length limit, also those from Load and insertCopy.
    m_Account = LimitedField(account, kMaxAccount, "Kontomuster");
    return 1;
}

int CCLKonto::SetTitle(const std::string& title)
{
    m_Title = title;
    return 1;
}

int CCLKonto::cumulatedPeriods() const { return std::min(HighestPeriod(), calculationPeriod()); }

ItemQuery CCLKonto::GetYearSQLQueryString(int year, bool bound)
{
    const std::string pattern = prefixPattern(m_Account);
    if (m_Group == kByPeriod) {
        ItemQuery q{sql::KontoMonateQuery(year, HighestPeriod(), bound ? "?" : qvx::jetQuote(pattern)), {}};
        // The pattern is supplied once per period, so a highest period of 12 needs 12 equal
        // values.
        if (bound) q.params.assign(static_cast<std::size_t>(HighestPeriod()), pattern);
        return q;
    }
    // Parameters are positional: first the exact account, then the pattern. The quoted form below
    // keeps the same order.
    if (bound) return {sql::KontoJahrQuery(year, cumulatedPeriods(), "?", "?"), {m_Account, pattern}};
    return {sql::KontoJahrQuery(year, cumulatedPeriods(), qvx::jetQuote(m_Account), qvx::jetQuote(pattern)), {}};
}

std::vector<std::string> CCLKonto::StoredQueries() const
{
    std::vector<std::string> names;
    for (const std::string* n : {&m_CurrentQuery, &m_PreviousQuery})
        if (!n->empty()) names.push_back(*n);
    return names;
}

// Stores the previous and the current year's query when a comparison is wanted. The result is 1
// even if creating one fails; the failure shows as an empty name, for which GetSQLQueryString
// returns no query.
int CCLKonto::DefineQueries()
{
    if (!m_bToBeCompared) return 1;
    char name[kNameSize] = "";
    const int year = calculationYear();
    if (dbCreateUniqueQueryDef(m_windows.main, "KTOV", GetYearSQLQueryString(year - 1, false).text.c_str(), name,
                               sizeof name))
        m_PreviousQuery = name;
    if (dbCreateUniqueQueryDef(m_windows.main, "KTOA", GetYearSQLQueryString(year, false).text.c_str(), name,
                               sizeof name))
        m_CurrentQuery = name;
    return 1;
}

int CCLKonto::DeleteQueries()
{
    for (std::string* n : {&m_PreviousQuery, &m_CurrentQuery}) {
        if (!n->empty()) dbDeleteQueryDef(m_windows.main, n->c_str());
        // Clearing the name keeps a second call from deleting again and GetSQLQueryString from
        // using a query that is gone.
        n->clear();
    }
    return 1;
}

std::optional<ItemQuery> CCLKonto::GetSQLQueryString()
{
    // Load accepts any number as grouping, so an unknown one is turned away here and in
    // CreateQueryRecord.
    if (m_Group != kByAccount && m_Group != kByPeriod) return std::nullopt;
    if (!m_bToBeCompared) return GetYearSQLQueryString(calculationYear());
    if (m_CurrentQuery.empty() || m_PreviousQuery.empty()) return std::nullopt;
    return ItemQuery{sql::KontoVergleichQuery(m_CurrentQuery, m_PreviousQuery, m_Group == kByPeriod), {}};
}

tagWUXRECORD* CCLKonto::CreateQueryRecord()
{
    if (m_Group != kByAccount && m_Group != kByPeriod) return nullptr;
    // The record must fit the query chosen in GetSQLQueryString: by period with comparison gives
    // 6009 + 2 = 6011.
    const int record = (m_Group == kByPeriod ? 6009 : 6008) + (m_bToBeCompared ? 2 : 0);
    return CreateRecord(m_windows.main, Instance(), record);
}

int CCLKonto::DDXStart(tagWUXRECORD* record)
{
    // Follows the same flag as the record number in CreateQueryRecord; the two have to agree.
    m_nValueColumns = m_bToBeCompared ? 126 : 14;
    return CCLItem::DDXStart(record);
}

// Replaces the period number in the first cell of each row by a readable name; by account there is
// nothing to replace.
int CCLKonto::DDXEnd(tagWUXRECORD*)
{
    if (m_Group != kByPeriod) return 1;
    for (auto& row : m_Rows) {
        if (row.empty()) continue;
        const int period = static_cast<int>(std::strtol(row[0].c_str(), nullptr, 10));
        // Period 13 is no calendar month and gets the closing text instead.
        if (period >= 13) {
            row[0] = Text(s::sAbschluss);
            continue;
        }
        tagKDATE date{};
        char name[32] = "";
        // The month name comes from the date of the period, not from its number. If either call
        // fails, the cell keeps the number.
        if (PeriodeToDate(m_windows.main, MakePeriode(static_cast<unsigned>(period), calculationYear()), &date) &&
            GetMonName(date.month, name))
            row[0] = name;
    }
    return 1;
}

std::string CCLKonto::GetTitle(int detailed)
{
    if (m_Group == kByPeriod) {
        std::string title = Text(s::sNachMonaten);
        if (detailed) title += ktutils::FormatText(Instance(), s::sJahr, calculationYear());
        return title;
    }
    if (m_Group != kByAccount) return {};
    // A seven-character account shows as number, dash and title, a shorter pattern by its title
    // alone.
    std::string title = m_Account.size() == kFullAccount ? m_Account + " - " : std::string();
    title += m_Title;
    if (detailed) title += ktutils::FormatText(Instance(), s::sBisPeriode, calculationPeriod(), calculationYear());
    return title;
}

std::string& CCLKonto::Save(std::string& definition)
{
    // The order of the fields is the stored format: Load reads account, title and grouping in the
    // same order, with the class id already consumed.
    AppendField(definition, kClassKonto);
    AppendField(definition, m_Account);
    AppendField(definition, m_Title);
    AppendField(definition, m_Group);
    return definition;
}

// A missing field leaves the member as it is. The returned position tells the caller where reading
// stopped.
const char* CCLKonto::Load(const char* definition)
{
    DefinitionReader r(definition);
    if (auto account = r.text()) SetKonto(*account);
    if (auto title = r.text()) m_Title = *title;
    if (auto group = r.number()) m_Group = *group;
    return r.position();
}

int CCLKonto::SetTreeItem(HTREEITEM node)
{
    CCLItem::SetTreeItem(node);
    // The placeholder stands in until CreateChildren fills the node; an item by period is a leaf
    // and gets none.
    if (m_Group == kByAccount) insertPlaceholder();
    return 1;
}

int CCLKonto::GetIconIndex()
{
    if (m_Group == kByPeriod) return 12;
    return m_Account.starts_with("S") ? 4 : 7;
}

// Once the node is inserted the child belongs to the tree; if that fails it is deleted here.
// SetTreeItem comes last because the placeholder needs the node.
CCLKonto* CCLKonto::insertCopy(const std::string& account, const std::string& title, int group, HTREEITEM& after)
{
    auto* child = new CCLKonto(*this);
    child->SetKonto(account);
    child->m_Title = title;
    child->m_Group = group;
    HTREEITEM node = insertChildNode(child, after);
    if (!node) {
        delete child;
        return nullptr;
    }
    // Moving the anchor on makes siblings appear in the order of the calls.
    after = node;
    child->SetTreeItem(node);
    return child;
}

// Puts the breakdown by period first, then narrows the pattern by its length: "S" gives S0 to S9,
// "S4" gives S40 to S49, three to six characters take their children from a query.
int CCLKonto::CreateChildren()
{
    if (!beginChildren() || !m_hTreeItem) return 1;
    MouseWait();
    HTREEITEM after = TVI_FIRST;
    if (m_Group == kByAccount) insertCopy(m_Account, m_Title, kByPeriod, after);
    const bool general = m_Account.starts_with("S");
    const std::size_t length = m_Account.size();
    if (general && length >= 3 && length <= 6) {
        forEachRow(
            kRecordGroupAccounts, {sql::kKontenDerGruppe.text, {prefixPattern(m_Account)}}, [&](tagWUXRECORD* row) {
                insertCopy(qvx::TextField(row, s::SumKonto), qvx::TextField(row, s::SumBezeichnung), m_Group, after);
            });
    }
    if (m_Account == "S") {
        for (int digit = 0; digit <= 9; ++digit)
            insertCopy("S" + std::to_string(digit), ktutils::FormatText(Instance(), s::sKontenklasse, digit), m_Group,
                       after);
    } else if (general && length == 2) {
        for (int digit = 0; digit <= 9; ++digit)
            insertCopy(m_Account + std::to_string(digit), m_Title + std::to_string(digit), m_Group, after);
    }
    // Patterns outside the general ledger are not listed; this node leads to the free selection in
    // GetFreeChild.
    if (length < kFullAccount && !general) insertNewNode();
    MouseNormal();
    return 1;
}

CCLKonto* CCLKonto::GetChildLike(const CCLKonto& like) const
{
    for (CCLItem* item : childItems())
        if (auto* k = dynamic_cast<CCLKonto*>(item); k && k->m_Account == like.m_Account && k->m_Group == like.m_Group)
            return k;
    return nullptr;
}

CCLItem* CCLKonto::GetFreeChild()
{
    qvx::RecordPtr person(CreateRecord(m_windows.main, nullptr, "*sPersKto"));
    if (!person) return nullptr;
    MouseWait();
    // The first letter of the pattern is handed to the browser as the kind of account, 0 if the
    // pattern is empty.
    const char kind = m_Account.empty() ? 0 : m_Account[0];
    const LONG chosen = BrowsePersKto(m_windows.main, person.get(), nullptr, kind);
    MouseNormal();
    if (!chosen) return nullptr;
    auto copy = std::make_unique<CCLKonto>(*this);
    copy->SetKonto(qvx::TextField(person.get(), ids::KtrWin::PersKtoNummer));
    copy->m_Group = kByAccount;
    // The title is not part of the comparison, so it can be read after this. An existing child is
    // returned and the copy freed.
    if (CCLKonto* existing = GetChildLike(*copy)) return existing;
    copy->m_Title = qvx::TextField(person.get(), ids::KtrWin::PersKtoKurzbez);
    HTREEITEM node = insertChildNode(copy.get(), TVI_FIRST);
    if (!node) return nullptr;
    // Ownership passes to the tree only after the node exists; on the early return above, the copy
    // is still freed.
    CCLKonto* child = copy.release();
    // Calls the base directly to skip the placeholder, since the children follow at once.
    child->CCLItem::SetTreeItem(node);
    child->CreateChildren();
    return child;
}

int CCLKonto::CanBeCompared() { return 1; }
int CCLKonto::CanBeCalculated() { return 1; }
int CCLKonto::GetId() { return kClassKonto; }

// Only fills the tree below this item; the null result means there is no particular child to open.
CCLItem* CCLKonto::GetDrillDownChild(unsigned, unsigned)
{
    CreateChildren();
    return nullptr;
}

// ------------------------------------------------------------- VAT liability

CCLUmsatzSteuerSchuld::CCLUmsatzSteuerSchuld(HWND main, HWND chart, HWND list, HWND picture, HWND tree)
    : CCLItem(main, chart, list, picture, tree)
{
    m_nViewType = kView3DBar;
    takeLedgerCurrency();
}

CCLUmsatzSteuerSchuld::CCLUmsatzSteuerSchuld(const CCLUmsatzSteuerSchuld& source) : CCLItem(source)
{
    m_nViewType = kView3DBar;
}

std::optional<ItemQuery> CCLUmsatzSteuerSchuld::GetSQLQueryString()
{
    const int period = calculationPeriod();
    const int year = calculationYear();
    const VatColumns columns = VatReturnColumns(VatReturnPeriod(), period);
    if (!columns.count) return std::nullopt;
    LONG cashBasis = 0;
    ktfibu::LedgerInfo(m_windows.main, year, ktfibu::kInfoCashBasis, &cashBasis);
    // The balance columns were chosen with period 13 still in place, while the query itself gets
    // 12 for it. The initial 0 for cash basis holds if the ledger call sets nothing.
    return ItemQuery{sql::UmsatzSteuerQuery(year, columns.first, columns.count, period == 13 ? 12 : period,
                                            static_cast<int>(cashBasis)),
                     {}};
}

tagWUXRECORD* CCLUmsatzSteuerSchuld::CreateQueryRecord()
{
    return CreateRecord(m_windows.main, Instance(), kRecordVat);
}

int CCLUmsatzSteuerSchuld::DDXStart(tagWUXRECORD* record)
{
    m_nValueColumns = 1;
    return CCLItem::DDXStart(record);
}

std::string CCLUmsatzSteuerSchuld::GetTitle(int detailed)
{
    std::string title = Text(s::sUmsatzsteuerschuld);
    if (!detailed) return title;
    const int period = calculationPeriod();
    const int year = calculationYear();
    switch (VatReturnPeriod()) {
    case kVatMonthly: return title + ktutils::FormatText(Instance(), s::sMonatlich, period, year);
    case kVatQuarterly:
        // Period 5 gives (5 - 1) / 3 + 1 = 2. Period 13 is fixed to quarter 4, in line with
        // VatReturnColumns, as the formula would give 5.
        return title +
               ktutils::FormatText(Instance(), s::sQuartalsweise, period == 13 ? 4 : (period - 1) / 3 + 1, year);
    case kVatYearly: return title + ktutils::FormatText(Instance(), s::sJahr, year);
    default: return title;
    }
}

std::string& CCLUmsatzSteuerSchuld::Save(std::string& definition)
{
    // The class id is enough: year, period and return period are read from the settings at each
    // calculation.
    AppendField(definition, kClassUmsatzSteuerSchuld);
    return definition;
}

int CCLUmsatzSteuerSchuld::CanBeCalculated() { return 1; }
int CCLUmsatzSteuerSchuld::GetId() { return kClassUmsatzSteuerSchuld; }
