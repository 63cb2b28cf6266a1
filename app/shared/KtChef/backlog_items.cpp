/*
 * Breaks the backlog of purchase and sales orders down by order, person, article, delivery week or
 * project. A filter holds the kind of breakdown and the values that narrow it; a tree child is a
 * clone of its parent with a changed filter, so it inherits the narrowing above it. The shared
 * base class derives titles, children and drill-down menus from that filter. The two derived
 * classes add their table of kinds, their queries and their document browser. A kind missing from
 * the table makes kindInfo return null, which the shared code treats as not available.
 */
#include "KtChef/backlog_items.h"

#include <cstdio>
#include <cstdlib>

#include "KtAbf/article_browse.h"
#include "KtAbf2/project_browse.h"
#include "KtChef/constants.h"
#include "KtChef/module_instance.h"
#include "KtChef/prompts.h"
#include "KtChef/queries.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/currencies.h"
#include "ids/KtChef.h"
#include "ids/KtrWin.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace s = ids::KtChef;
namespace k = ids::KtrWin;
using namespace ktchef;

namespace ktchef {

namespace {

// All columns visible.
constexpr unsigned kAllColumns = 0x0FFFFFFF;
// The week of a packed delivery week and its year.
constexpr unsigned kWeekMask = 0xFFFF;
// The year sits in the upper 16 bits, the week in the lower: week 5 of 2024 is 2024 * 65536 + 5 =
// 132644869.
constexpr unsigned kYearShift = 16;

// The kinds whose own filter a drill-down or free choice sets.
bool hasOwnFilter(int kind) { return kind >= kBacklogByOrder && kind <= kBacklogByProject; }

// Sets the filter of the breakdown's own kind to the value (a week as its
// decimal packed number); false when it stays unset.
bool setOwnFilter(BacklogFilter& filter, const std::string& value)
{
    // Only the field of the filter's own kind changes; the values inherited from the parent stay.
    switch (filter.kind) {
    case kBacklogByOrder: filter.order = LimitedField(value, kMaxBacklogNumber, "Belegnummer"); break;
    case kBacklogByPerson: filter.person = LimitedField(value, kMaxBacklogNumber, "Kontonummer"); break;
    case kBacklogByArticle: filter.article = LimitedField(value, kMaxBacklogArticle, "Artikelnummer"); break;
    // Text without digits becomes 0, which counts as unset, so the function then returns false.
    case kBacklogByWeek: filter.week = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10)); break;
    case kBacklogByProject: filter.project = LimitedField(value, kMaxBacklogNumber, "Projektnummer"); break;
    default: return false;
    }
    return filter.ownFilterSet();
}

}  // namespace

// Tells the two states of a breakdown apart: without its own value it lists all entries of its
// kind, with it the item stands for one entry and can be broken down further. The total has no own
// value and gives false.
bool BacklogFilter::ownFilterSet() const
{
    switch (kind) {
    case kBacklogByOrder: return !order.empty();
    case kBacklogByPerson: return !person.empty();
    case kBacklogByArticle: return !article.empty();
    case kBacklogByWeek: return week != 0;
    case kBacklogByProject: return !project.empty();
    default: return false;
    }
}

// Shows week and two-digit year: 132644869 becomes "05/24".
std::string WeekTitle(unsigned week)
{
    char text[16] = "";
    std::snprintf(text, sizeof text, "%.02u/%.02u", week & kWeekMask, (week >> kYearShift) % 100);
    return text;
}

}  // namespace ktchef

// ---------------------------------------------------------------- shared

CCLBacklogItem::CCLBacklogItem(HWND main, HWND chart, HWND list, HWND picture, HWND tree)
    : CCLItem(main, chart, list, picture, tree)
{
    m_nViewType = kView3DBar;
}

// The copy takes over the whole filter but starts with the bar view, whatever the source shows.
CCLBacklogItem::CCLBacklogItem(const CCLBacklogItem& source) : CCLItem(source), m_Filter(source.m_Filter)
{
    m_nViewType = kView3DBar;
}

// A null text leaves its field unchanged, but kind and week are always overwritten. A caller that
// wants to keep those has to pass the current values, as loadFields does.
void CCLBacklogItem::setFilters(int kind, const char* person, const char* order, const char* article,
                                const char* project, unsigned week)
{
    m_Filter.kind = kind;
    m_Filter.week = week;
    if (person) m_Filter.person = LimitedField(person, kMaxBacklogNumber, "Kontonummer");
    if (order) m_Filter.order = LimitedField(order, kMaxBacklogNumber, "Belegnummer");
    if (article) m_Filter.article = LimitedField(article, kMaxBacklogArticle, "Artikelnummer");
    if (project) m_Filter.project = LimitedField(project, kMaxBacklogNumber, "Projektnummer");
}

// Reads the fields in the order saveFields writes them, after the class id, which the caller has
// consumed. Missing fields keep their present value.
const char* CCLBacklogItem::loadFields(const char* definition, bool withProject)
{
    DefinitionReader r(definition);
    auto order = r.text();
    auto person = r.text();
    auto article = r.text();
    auto week = r.text();
    auto kind = r.number();
    std::optional<std::string> project;
    // Without a project in the format nothing is read here, so the returned position lies right
    // behind the kind.
    if (withProject) project = r.text();
    // setFilters expects the person before the order, the reverse of the stored sequence. The
    // pointers refer to the local strings above, which outlive the call.
    setFilters(kind ? *kind : m_Filter.kind, person ? person->c_str() : nullptr, order ? order->c_str() : nullptr,
               article ? article->c_str() : nullptr, project ? project->c_str() : nullptr,
               week ? static_cast<unsigned>(std::strtoul(week->c_str(), nullptr, 10)) : m_Filter.week);
    return r.position();
}

// The sequence is the stored format and must change together with loadFields. The week is written
// as its packed decimal number, not as the title form.
void CCLBacklogItem::saveFields(std::string& definition, int classId, bool withProject) const
{
    AppendField(definition, classId);
    AppendField(definition, m_Filter.order);
    AppendField(definition, m_Filter.person);
    AppendField(definition, m_Filter.article);
    AppendField(definition, std::to_string(m_Filter.week));
    AppendField(definition, m_Filter.kind);
    if (withProject) AppendField(definition, m_Filter.project);
}

// The kind may come from a stored definition, so one that this class lacks yields no record.
tagWUXRECORD* CCLBacklogItem::CreateQueryRecord()
{
    const KindInfo* info = kindInfo(m_Filter.kind);
    return info ? CreateRecord(m_windows.main, Instance(), info->record) : nullptr;
}

int CCLBacklogItem::DDXStart(tagWUXRECORD* record)
{
    // The column layout differs by kind and is taken from the same table entry as the record. An
    // unknown kind leaves the members as they are.
    if (const KindInfo* info = kindInfo(m_Filter.kind)) {
        m_nValueColumns = info->valueColumns;
        m_nLabelColumns = info->labelColumns;
        m_nVisibleColumns = info->visibleColumns;
    }
    return CCLItem::DDXStart(record);
}

int CCLBacklogItem::DDXEnd(tagWUXRECORD*) { return 1; }
int CCLBacklogItem::CanBeCalculated() { return 1; }
// Depends on the kind alone, so it also holds while no person is chosen yet.
int CCLBacklogItem::CanBeSentAsLetter() { return m_Filter.kind == kBacklogByPerson ? 1 : 0; }

// An item standing for one entry is titled with that entry, such as the order number or "05/24";
// otherwise the title of its kind is used.
std::string CCLBacklogItem::GetTitle(int)
{
    const KindInfo* info = kindInfo(m_Filter.kind);
    if (!info) return {};
    switch (m_Filter.kind) {
    case kBacklogByOrder:
        if (!m_Filter.order.empty()) return m_Filter.order;
        break;
    case kBacklogByPerson:
        if (!m_Filter.person.empty()) return m_Filter.person;
        break;
    case kBacklogByArticle:
        if (!m_Filter.article.empty()) return m_Filter.article;
        break;
    case kBacklogByWeek:
        if (m_Filter.week) return WeekTitle(m_Filter.week);
        break;
    case kBacklogByProject:
        if (!m_Filter.project.empty()) return m_Filter.project;
        break;
    default: break;
    }
    return Text(info->title);
}

int CCLBacklogItem::SetTreeItem(HTREEITEM node)
{
    CCLItem::SetTreeItem(node);
    // Each node gets a placeholder here, even one that will turn out to have no children.
    // childWith goes round this for a free choice.
    insertPlaceholder();
    return 1;
}

// Compares the complete filter, so the same person under another kind or with an additional
// article is a different child.
CCLBacklogItem* CCLBacklogItem::GetChildLike(const CCLBacklogItem& like) const
{
    for (CCLItem* item : childItems())
        if (auto* child = dynamic_cast<CCLBacklogItem*>(item); child && child->m_Filter == like.m_Filter) return child;
    return nullptr;
}

// Finds or creates the child with exactly this filter; all ways of adding a child end here, which
// keeps the tree free of doubles. Null means the node could not be inserted.
CCLBacklogItem* CCLBacklogItem::childWith(const BacklogFilter& filter, bool expand)
{
    // clone keeps the derived class, so a purchase item gets purchase children. The copy also
    // serves as the key of the search and is deleted if a match exists.
    CCLBacklogItem* copy = clone();
    copy->m_Filter = filter;
    if (CCLBacklogItem* existing = GetChildLike(*copy)) {
        delete copy;
        return existing;
    }
    // TVI_FIRST places the node before its siblings, so the last of several added children stands
    // on top.
    HTREEITEM node = insertChildNode(copy, TVI_FIRST);
    if (!node) {
        delete copy;
        return nullptr;
    }
    // A free choice stores the node directly: its children replace no
    // placeholder.
    if (expand)
        copy->SetTreeItem(node);
    else
        copy->CCLItem::SetTreeItem(node);
    // This calls back into childWith, but the recursion is short: an entry gets breakdowns without
    // an own value, and those get no breakdowns themselves.
    copy->CreateChildren();
    return copy;
}

int CCLBacklogItem::CreateChildren()
{
    // A stored kind the class does not have gets no children.
    if (!beginChildren() || !kindInfo(m_Filter.kind)) return 1;
    const BacklogFilter& f = m_Filter;
    // The child inherits all filter values and differs only in its kind.
    auto add = [&](int kind) {
        BacklogFilter child = f;
        child.kind = kind;
        childWith(child, true);
    };
    if (f.kind == kBacklogTotal) {
        // The project is not among the breakdowns of the total.
        for (int kind : {kBacklogByOrder, kBacklogByPerson, kBacklogByArticle, kBacklogByWeek}) add(kind);
    } else if (f.ownFilterSet()) {
        // A breakdown is added only while its own value is unset. A fixed order also rules out
        // weeks and, except below a project, persons. Example: a person with an article set but
        // neither order nor week gets children by order and by week.
        const bool noOrder = f.order.empty();
        switch (f.kind) {
        case kBacklogByProject:
            if (f.article.empty()) add(kBacklogByArticle);
            if (noOrder) add(kBacklogByOrder);
            if (f.person.empty()) add(kBacklogByPerson);
            if (!f.week && noOrder) add(kBacklogByWeek);
            break;
        case kBacklogByOrder:
            if (f.article.empty()) add(kBacklogByArticle);
            break;
        case kBacklogByPerson:
            if (noOrder) add(kBacklogByOrder);
            if (f.article.empty()) add(kBacklogByArticle);
            if (!f.week && noOrder) add(kBacklogByWeek);
            break;
        case kBacklogByArticle:
            if (noOrder) add(kBacklogByOrder);
            if (f.person.empty() && noOrder) add(kBacklogByPerson);
            if (!f.week && noOrder) add(kBacklogByWeek);
            break;
        case kBacklogByWeek:
            if (noOrder) add(kBacklogByOrder);
            if (f.person.empty() && noOrder) add(kBacklogByPerson);
            if (f.article.empty()) add(kBacklogByArticle);
            break;
        default: break;
        }
    }
    // Offers the free choice under the same conditions GetFreeChild checks; a week cannot be
    // picked there.
    if (hasOwnFilter(f.kind) && f.kind != kBacklogByWeek && !f.ownFilterSet()) insertNewNode();
    return 1;
}

// Offers the breakdowns that would still narrow the current filter and that the class has. The
// project is never offered.
DrillDownOffer CCLBacklogItem::GetDrillDownDirection()
{
    const BacklogFilter& f = m_Filter;
    const bool noOrder = f.order.empty();
    DrillDownMenu menu;
    auto offer = [&](bool condition, int kind) {
        // The command carries the kind less 1 and GetDrillDownChild adds it back: kind 3 travels
        // as 2.
        if (condition && kindInfo(kind))
            menu.commands.emplace_back(kDrillDownCommand + kind - 1, Text(kindInfo(kind)->title));
    };
    // A fixed order or project rules out this entry.
    offer(noOrder && f.kind != kBacklogByOrder && f.project.empty(), kBacklogByOrder);
    offer(f.person.empty() && f.kind != kBacklogByOrder && f.kind != kBacklogByPerson && noOrder, kBacklogByPerson);
    offer(f.article.empty() && f.kind != kBacklogByArticle, kBacklogByArticle);
    offer(!f.week && f.kind != kBacklogByOrder && f.kind != kBacklogByWeek && noOrder, kBacklogByWeek);
    DrillDownOffer result;
    // With nothing to offer the result carries no menu.
    if (!menu.commands.empty()) result.menu = std::move(menu);
    return result;
}

// Turns a result row into the filter for that entry. The output is meaningful only if the result
// is true, since it may already be overwritten when the value proves unusable.
bool CCLBacklogItem::rowFilter(unsigned row, BacklogFilter& filter) const
{
    if (row >= m_Rows.size()) return false;
    const std::vector<std::string>& cells = m_Rows[row];
    // The week breakdown takes the packed week of its hidden column.
    const std::size_t column = m_Filter.kind == kBacklogByWeek ? 1 : 0;
    if (column >= cells.size() || cells[column].empty()) return false;
    filter = m_Filter;
    return setOwnFilter(filter, cells[column]);
}

// Opens the chosen breakdown for a row. In a list of persons, drilling by article on the row of
// one customer first creates the node of that customer and then the breakdown by article below it.
// If the item is the total or already stands for one entry, the row is ignored.
CCLItem* CCLBacklogItem::GetDrillDownChild(unsigned direction, unsigned row)
{
    const int kind = static_cast<int>(direction) + 1;
    // Kinds beyond the week are refused, so the project cannot be reached this way even where the
    // class has it.
    if (!kindInfo(kind) || kind > kBacklogByWeek) return nullptr;
    CCLBacklogItem* parent = this;
    if (hasOwnFilter(m_Filter.kind) && !m_Filter.ownFilterSet()) {
        BacklogFilter filtered;
        if (!rowFilter(row, filtered)) return nullptr;
        parent = childWith(filtered, true);
        if (!parent) return nullptr;
    }
    BacklogFilter child = parent->m_Filter;
    child.kind = kind;
    // CreateChildren may already have added this breakdown when the parent was created; childWith
    // then returns the existing one.
    return parent->childWith(child, true);
}

CCLItem* CCLBacklogItem::GetFreeChild()
{
    // The total has no value to choose, and weeks have no browser.
    if (!hasOwnFilter(m_Filter.kind) || m_Filter.kind == kBacklogByWeek || !kindInfo(m_Filter.kind)) return nullptr;
    MouseWait();
    const std::string value = chooseValue(m_Filter.kind);
    MouseNormal();
    // Empty stands for a cancelled choice as well as for a record that could not be created.
    if (value.empty()) return nullptr;
    BacklogFilter filter = m_Filter;
    if (!setOwnFilter(filter, value)) return nullptr;
    return childWith(filter, false);
}

// Persons and articles are chosen alike for both order types; the remaining kinds go to the
// derived class. The record pointers release their record on every return, so the value is copied
// out as a string first.
std::string CCLBacklogItem::chooseValue(int kind)
{
    switch (kind) {
    case kBacklogByPerson: {
        qvx::RecordPtr person(CreateRecord(m_windows.main, nullptr, "*sPersKto"));
        // personKind narrows the browser to the accounts that suit the derived class.
        if (!person || !BrowsePersKto(m_windows.main, person.get(), nullptr, personKind())) return {};
        return qvx::TextField(person.get(), k::PersKtoNummer);
    }
    case kBacklogByArticle: {
        qvx::RecordPtr article(CreateRecord(m_windows.main, nullptr, "*sArtikel"));
        if (!article || !BrowseArtikel(m_windows.main, article.get(), k::ArtNr, nullptr, 0, 0, 0)) return {};
        return qvx::TextField(article.get(), k::ArtNr);
    }
    default: return chooseDocument(kind);
    }
}

// ---------------------------------------------------------------- purchase orders

namespace {

// Runs during static initialisation and makes the class available under its id. The copy factory
// casts unchecked and relies on that id.
[[maybe_unused]] const bool kBestellRegistered = RegisterItemClass(
    kClassBestellBestand,
    {[](const ItemWindows& w) -> CCLItem* { return new CCLBestellBestand(w.main, w.chart, w.list, w.picture, w.tree); },
     [](CCLItem& source) -> CCLItem* { return new CCLBestellBestand(static_cast<CCLBestellBestand&>(source)); }});

}  // namespace

CCLBestellBestand::CCLBestellBestand(HWND main, HWND chart, HWND list, HWND picture, HWND tree)
    : CCLBacklogItem(main, chart, list, picture, tree)
{
    // The values are converted into the reference currency by the rates.
    m_nInternCurrencyIdx = KtGetReferenzWaehrung();
}

CCLBestellBestand::CCLBestellBestand(const CCLBestellBestand& source) : CCLBacklogItem(source) {}

void CCLBestellBestand::SetData(int viewKind, const char* supplier, const char* order, const char* article, int week)
{
    // Purchase orders have no project; the null leaves that field untouched.
    setFilters(viewKind, supplier, order, article, nullptr, static_cast<unsigned>(week));
}

// The kind is the index into the table, so the entries must stand in the order of the kind values.
// The table ends with the weeks: a project kind from a stored definition yields null, as does a
// negative number.
const CCLBacklogItem::KindInfo* CCLBestellBestand::kindInfo(int kind) const
{
    static const KindInfo kinds[] = {
        {6002, 1, 0, kAllColumns, s::sBestellbestand},  {6003, 8, 1, kAllColumns, s::sNachBestellungen},
        {6004, 4, 1, kAllColumns, s::sNachLieferanten}, {6005, 12, 1, kAllColumns, s::sNachArtikeln},
        {6006, 4, 1, 5, s::sNachLieferwochen},
    };
    return kind >= 0 && kind < static_cast<int>(std::size(kinds)) ? &kinds[kind] : nullptr;
}

std::optional<ItemQuery> CCLBestellBestand::GetSQLQueryString()
{
    // Only charts are limited to the top entries; the list view passes 0.
    const int top = m_nViewType != kViewList ? TopCount() : 0;
    const BacklogFilter& f = m_Filter;
    const LONG week = static_cast<LONG>(f.week);
    // The values are bound by position, each twice in a row: article, order, person, week. Their
    // order must match the placeholders of the queries. An unset filter is passed as empty text or
    // 0, not left out.
    std::vector<qvx::SqlValue> filters{f.article, f.article, f.order, f.order, f.person, f.person, week, week};
    switch (f.kind) {
    // The total ignores the filters and therefore binds no parameters.
    case kBacklogTotal: return ItemQuery{sql::kBestellBestandGesamt.text, {}};
    case kBacklogByOrder: return ItemQuery{sql::WithTop(sql::kBestellBestandNachBestellung, top), filters};
    case kBacklogByPerson: return ItemQuery{sql::WithTop(sql::kBestellBestandNachLieferant, top), filters};
    case kBacklogByArticle: return ItemQuery{sql::WithTop(sql::kBestellBestandNachArtikel, top), filters};
    // The breakdown by week is never cut to the top entries, so the run of weeks stays whole.
    case kBacklogByWeek: return ItemQuery{sql::kBestellBestandNachWoche.text, filters};
    default: return std::nullopt;
    }
}

std::string& CCLBestellBestand::Save(std::string& definition)
{
    saveFields(definition, kClassBestellBestand, false);
    return definition;
}

// Reads no project, matching what Save writes.
const char* CCLBestellBestand::Load(const char* definition) { return loadFields(definition, false); }
int CCLBestellBestand::GetId() { return kClassBestellBestand; }
CCLBacklogItem* CCLBestellBestand::clone() const { return new CCLBestellBestand(*this); }

// K selects the supplier accounts in the person browser; the sales class answers D for customers.
char CCLBestellBestand::personKind() const { return 'K'; }

std::string CCLBestellBestand::chooseDocument(int kind)
{
    // Any other kind gives an empty value, on which GetFreeChild adds nothing.
    if (kind != kBacklogByOrder) return {};
    qvx::RecordPtr order(CreateRecord(m_windows.main, nullptr, "*BestDok"));
    if (!order || !ClBrowseBestell(m_windows.main, order.get())) return {};
    return qvx::TextField(order.get(), k::BestDocErfNr);
}

// ---------------------------------------------------------------- sales orders

namespace {

// The sales class is registered under its current id here; the older id below uses the same class
// with another reader and without a copy factory.
[[maybe_unused]] const bool kAuftragRegistered = RegisterItemClass(
    kClassAuftragsBestand,
    {[](const ItemWindows& w) -> CCLItem* {
         return new CCLAuftragsBestand(w.main, w.chart, w.list, w.picture, w.tree);
     },
     [](CCLItem& source) -> CCLItem* { return new CCLAuftragsBestand(static_cast<CCLAuftragsBestand&>(source)); }});

// Stored definitions of the older form: read without project, saved anew
// with class id 13.
[[maybe_unused]] const bool kAuftragOldRegistered = RegisterItemClass(
    kClassAuftragsBestandAlt,
    {[](const ItemWindows& w) -> CCLItem* {
         return new CCLAuftragsBestand(w.main, w.chart, w.list, w.picture, w.tree);
     },
     nullptr, [](CCLItem& item, const char* text) { return static_cast<CCLAuftragsBestand&>(item).LoadOld(text); }});

}  // namespace

CCLAuftragsBestand::CCLAuftragsBestand(HWND main, HWND chart, HWND list, HWND picture, HWND tree)
    : CCLBacklogItem(main, chart, list, picture, tree)
{
    // The index stays -1 if the call does not set a currency.
    int currency = -1;
    KtGetAbfStatWaehrung(main, &currency);
    m_nInternCurrencyIdx = currency;
}

CCLAuftragsBestand::CCLAuftragsBestand(const CCLAuftragsBestand& source) : CCLBacklogItem(source) {}

void CCLAuftragsBestand::SetData(int viewKind, const char* customer, const char* order, const char* article,
                                 const char* project, int week)
{
    setFilters(viewKind, customer, order, article, project, static_cast<unsigned>(week));
}

// Same indexing by kind as for purchase orders, with a sixth entry for the project. A new kind
// needs its entry here and its case in GetSQLQueryString.
const CCLBacklogItem::KindInfo* CCLAuftragsBestand::kindInfo(int kind) const
{
    static const KindInfo kinds[] = {
        {6029, 3, 0, kAllColumns, s::sAuftragsbestand}, {6030, 24, 1, kAllColumns, s::sNachAuftragsnummern},
        {6031, 12, 1, kAllColumns, s::sNachKunden},     {6032, 48, 1, kAllColumns, s::sNachArtikeln},
        {6033, 12, 1, 13, s::sNachLieferwochen},        {6034, 6, 1, 7, s::sNachProjekten},
    };
    return kind >= 0 && kind < static_cast<int>(std::size(kinds)) ? &kinds[kind] : nullptr;
}

std::optional<ItemQuery> CCLAuftragsBestand::GetSQLQueryString()
{
    const int top = m_nViewType != kViewList ? TopCount() : 0;
    const BacklogFilter& f = m_Filter;
    const LONG week = static_cast<LONG>(f.week);
    // Five pairs in the order article, order, person, week, project; the project pair is the
    // difference from the purchase queries, so the two lists are not interchangeable.
    std::vector<qvx::SqlValue> filters{f.article, f.article, f.order, f.order,   f.person,
                                       f.person,  week,      week,    f.project, f.project};
    switch (f.kind) {
    case kBacklogTotal: return ItemQuery{sql::kAuftragsBestandGesamt.text, {}};
    case kBacklogByOrder: return ItemQuery{sql::WithTop(sql::kAuftragsBestandNachAuftrag, top), filters};
    case kBacklogByPerson: return ItemQuery{sql::WithTop(sql::kAuftragsBestandNachKunde, top), filters};
    case kBacklogByArticle: return ItemQuery{sql::WithTop(sql::kAuftragsBestandNachArtikel, top), filters};
    case kBacklogByWeek: return ItemQuery{sql::kAuftragsBestandNachWoche.text, filters};
    // Unlike the weeks, projects can be many and are limited in a chart like orders, persons and
    // articles.
    case kBacklogByProject: return ItemQuery{sql::WithTop(sql::kAuftragsBestandNachProjekt, top), filters};
    default: return std::nullopt;
    }
}

std::string& CCLAuftragsBestand::Save(std::string& definition)
{
    // Writes the project as the last field, which Load expects and LoadOld leaves unread.
    saveFields(definition, kClassAuftragsBestand, true);
    return definition;
}

const char* CCLAuftragsBestand::Load(const char* definition) { return loadFields(definition, true); }
// The older form ends with the kind; the project then keeps its present value. A later Save writes
// the newer form with the project field.
const char* CCLAuftragsBestand::LoadOld(const char* definition) { return loadFields(definition, false); }
int CCLAuftragsBestand::GetId() { return kClassAuftragsBestand; }
CCLBacklogItem* CCLAuftragsBestand::clone() const { return new CCLAuftragsBestand(*this); }

char CCLAuftragsBestand::personKind() const { return 'D'; }

// Covers orders and projects, the two kinds chooseValue passes on. A cancelled browser or a
// missing record gives an empty string.
std::string CCLAuftragsBestand::chooseDocument(int kind)
{
    if (kind == kBacklogByOrder) {
        // For orders the entry number is the order number the query compares.
        qvx::RecordPtr order(CreateRecord(m_windows.main, nullptr, "*ABFDok"));
        if (!order || !ClBrowseAuftrag(m_windows.main, order.get(), kOrderDocumentType)) return {};
        return qvx::TextField(order.get(), k::ABFDocErfNr);
    }
    if (kind != kBacklogByProject) return {};
    qvx::RecordPtr project(CreateRecord(m_windows.main, nullptr, "*ABFProj"));
    // The project number returned here becomes the project value of the new child's filter through
    // setOwnFilter.
    if (!project || !BrowseProjekt(m_windows.main, project.get(), k::ABFProjNr, "")) return {};
    return qvx::TextField(project.get(), k::ABFProjNr);
}
