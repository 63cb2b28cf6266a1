/*
 * Implements turnover as a tree item: a view kind selects the breakdown, and the filter members
 * restrict the sales it counts. For a calculation it supplies the query, the matching result
 * record and the column masks, then rewrites the received rows for display. Its children in the
 * tree are copies that keep its filters; adopt first looks for an equal child, place makes the
 * node. A result row or a browse choice becomes a filter through setOwnFilter. The kind also
 * indexes the tables below, so it is checked before they are read with it.
 */
#include "KtChef/turnover_item.h"

#include <algorithm>
#include <cstdlib>

#include "KtAbf/article_browse.h"
#include "KtAbf2/project_browse.h"
#include "KtChef/constants.h"
#include "KtChef/module_instance.h"
#include "KtChef/prompts.h"
#include "KtChef/queries.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtChef.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace s = ids::KtChef;
namespace k = ids::KtrWin;
using namespace ktchef;

namespace {

// The tables below are indexed by view kind, 0 for the year total to 8 for projects. A new kind
// needs an entry at the same position in each of them.
constexpr int kUmsKinds = 9;
// Result records per breakdown, alone and with the previous year (none for
// orders and projects, which are not compared).
constexpr int kUmsRecords[kUmsKinds] = {6013, 6015, 6017, 6019, 6021, 6023, 6025, 6027, 6028};
// The zeros for orders and projects are not used, because CanBeCompared refuses these two kinds
// and compared() is asked before this table is read.
constexpr int kUmsComparedRecords[kUmsKinds] = {6014, 6016, 6018, 6020, 6022, 6024, 6026, 0, 0};
// Value columns (turnover and gross profit, compared also their previous
// values) and label columns (the key; key and name for projects).
constexpr unsigned kUmsValueMasks[kUmsKinds] = {3, 12, 12, 12, 6, 12, 6, 96, 12};
// Bit n stands for column n, counted from 0. The previous values lie three columns behind the
// current ones, so each mask is the plain one plus itself shifted by 3: for customers 12 + 96 =
// 108, for the year 3 + 24 = 27.
constexpr unsigned kUmsComparedValueMasks[kUmsKinds] = {27, 108, 108, 108, 54, 108, 54, 0, 0};
constexpr unsigned kUmsLabelMasks[kUmsKinds] = {0, 1, 1, 1, 1, 1, 1, 1, 3};
// The order breakdown of the reduced variants hides the representative.
constexpr unsigned kVisibleReducedOrders = 0xFFE7;
// Serves as title of an unfiltered item and as text of the drill-down commands, in the order of
// the view kinds.
constexpr UINT kUmsTitles[kUmsKinds] = {s::sUmsatz,  s::sNachKunden,   s::sNachKundengruppen,
                                  s::sNachArtikeln, s::sNachArtikelgruppen, s::sNachVertretern,
                                  s::sNachMonaten,  s::sNachAuftragsnummern, s::sNachProjekten};
// The year total's query takes just the two dates; the others also take the filter parameters that
// yearQuery appends.
constexpr const char* kUmsQueries[kUmsKinds] = {
    sql::kUmsatzJahr,    sql::kUmsatzKunden,         sql::kUmsatzKundengruppen,
    sql::kUmsatzArtikel, sql::kUmsatzArtikelgruppen, sql::kUmsatzVertreter,
    sql::kUmsatzMonate,  sql::kUmsatzAuftraege,      sql::kUmsatzProjekte};
// Product variants 5 and 7 are the reduced ones.
constexpr LONG kUmsReducedVariants[] = {5, 7};

// Guards the table accesses: a kind can come from a stored definition or a SetData caller and need
// not be valid.
bool validUmsKind(int kind) { return kind >= kUmsJahr && kind <= kUmsProjekte; }

CCLItem* createUmsatz(const ItemWindows& w) { return new CCLUmsatz(w.main, w.chart, w.list, w.picture, w.tree); }
// The cast relies on being registered for turnover classes only. The result is a plain CCLUmsatz
// even if the source was read in the older form.
CCLItem* copyUmsatz(CCLItem& source) { return new CCLUmsatz(static_cast<CCLUmsatz&>(source)); }

// A definition of the older class id is read in its older form; the item
// is then a turnover item like any other (its copy and its next definition
// are of the current class).
class CCLUmsatzAlt : public CCLUmsatz {
public:
    using CCLUmsatz::CCLUmsatz;
    // Stops after seven fields. Reading on for a project would take the class id of the next list
    // member.
    const char* Load(const char* definition) override { return LoadOld(definition); }
};

// The variable exists so that its initialisation registers both classes at program start; its
// value is not read.
[[maybe_unused]] const bool kUmsatzRegistered =
    RegisterItemClass(kClassUmsatz, {createUmsatz, copyUmsatz}) &&
    RegisterItemClass(kClassUmsatzAlt, {[](const ItemWindows& w) -> CCLItem* {
                                            return new CCLUmsatzAlt(w.main, w.chart, w.list, w.picture, w.tree);
                                        },
                                        copyUmsatz});

}  // namespace

namespace ktchef {

// Callers ask this each time they make children, build the menu or set the columns, so the result
// is not stored in the item.
bool IsReducedVariant(HWND main)
{
    const LONG variant = KtGetAppType(main);
    for (LONG v : kUmsReducedVariants)
        if (variant == v) return true;
    return false;
}

}  // namespace ktchef

CCLUmsatz::CCLUmsatz(HWND main, HWND chart, HWND list, HWND picture, HWND tree)
    : CCLItem(main, chart, list, picture, tree)
{
    m_nViewType = kView3DBar;
    int currency = -1;
    // If there is no statistics currency to be had, -1 is put back, whatever the call may have
    // left in the variable.
    if (!KtGetAbfStatWaehrung(main, &currency)) currency = -1;
    m_nInternCurrencyIdx = currency;
}

// Children are made with this constructor and inherit their parent's filters by it. A new filter
// member has to be copied here and compared in GetChildLike, or children would lose it or be
// confused with one another.
CCLUmsatz::CCLUmsatz(const CCLUmsatz& source)
    : CCLItem(source),
      m_Customer(source.m_Customer),
      m_Project(source.m_Project),
      m_Order(source.m_Order),
      m_SalesRep(source.m_SalesRep),
      m_Article(source.m_Article),
      m_CustomerGroup(source.m_CustomerGroup),
      m_ArticleGroup(source.m_ArticleGroup),
      m_Month(source.m_Month),
      m_ViewKind(source.m_ViewKind)
{
    // The chart type is not inherited: a copy of an item shown as a list starts as a bar chart
    // again.
    m_nViewType = kView3DBar;
}

void CCLUmsatz::SetData(int viewKind, const char* customer, const char* order, const char* article,
                        const char* project, int month, int customerGroup, const char* articleGroup,
                        const char* salesRep)
{
    // The three numbers are replaced on each call, but a null text keeps the present filter. To
    // clear a text filter an empty string must be passed. No customer group is -1, as 0 is a valid
    // one; no month is 0.
    m_ViewKind = viewKind;
    m_Month = month;
    m_CustomerGroup = customerGroup;
    if (customer) m_Customer = LimitedField(customer, kMaxUmsNummer, "Kunde");
    if (order) m_Order = LimitedField(order, kMaxUmsNummer, "Auftrag");
    if (article) m_Article = LimitedField(article, kMaxUmsArtikel, "Artikel");
    if (project) m_Project = LimitedField(project, kMaxUmsNummer, "Projekt");
    if (articleGroup) m_ArticleGroup = LimitedField(articleGroup, kMaxUmsArtikelgruppe, "Artikelgruppe");
    if (salesRep) m_SalesRep = LimitedField(salesRep, kMaxUmsNummer, "Vertreter");
}

// ---------------------------------------------------------------- queries

ItemQuery CCLUmsatz::yearQuery(int year, bool withTop) const
{
    // The whole fiscal year: the first day of period 1 to the last day of
    // the closing period.
    tagKDATE first{}, last{};
    // Period 13 is the closing period, so its last day ends the year even where the fiscal year is
    // not the calendar year.
    PeriodeToDate(m_windows.main, MakePeriode(1, static_cast<unsigned>(year)), &first);
    PeriodeToDate(m_windows.main, MakePeriode(13, static_cast<unsigned>(year)), &last);
    ItemQuery q;
    // The months are all shown; the year total is one row.
    const bool top = withTop && m_nViewType != kViewList && m_ViewKind != kUmsJahr && m_ViewKind != kUmsMonate;
    // A limit of 0 stands for all rows. A list view is not cut either; a chart of any other
    // breakdown is cut to TopCount().
    q.text = sql::WithTop(kUmsQueries[m_ViewKind], top ? TopCount() : 0);
    q.params = {first, last};
    // The year total has no filter parameters, so its query ends with the two dates.
    if (m_ViewKind == kUmsJahr) return q;
    // Parameters are bound by position, each filter twice in a row. The order of this list and of
    // the two steps below must therefore agree with the query texts: 2 dates, 10 texts, 4 numbers
    // and 2 orders make 18.
    for (const std::string* text : {&m_Project, &m_Customer, &m_Article, &m_ArticleGroup, &m_SalesRep}) {
        q.params.emplace_back(*text);
        q.params.emplace_back(*text);
    }
    // Customer group and month go in as numbers, with -1 and 0 still standing for no filter.
    for (int number : {m_CustomerGroup, m_Month}) {
        q.params.emplace_back(LONG{number});
        q.params.emplace_back(LONG{number});
    }
    q.params.emplace_back(m_Order);
    q.params.emplace_back(m_Order);
    return q;
}

std::optional<ItemQuery> CCLUmsatz::GetSQLQueryString()
{
    // An unknown kind has no query; returning here also keeps yearQuery from reading outside the
    // table.
    if (!validUmsKind(m_ViewKind)) return std::nullopt;
    const int year = calculationYear();
    if (!compared()) return yearQuery(year, true);
    // The current year's top rows with their previous-year values.
    ItemQuery current = yearQuery(year, true);
    // The previous year is not cut to the top rows. A key among this year's best may have ranked
    // far lower last year, and its previous value would then be missing.
    ItemQuery previous = yearQuery(year - 1, false);
    ItemQuery q{sql::UmsatzVergleichQuery(m_ViewKind, current.text, previous.text), std::move(current.params)};
    // The previous year's parameters go behind the current ones, in the same order as the two
    // texts are handed over. A comparison by customer thus has 18 + 18 parameters.
    q.params.insert(q.params.end(), previous.params.begin(), previous.params.end());
    return q;
}

tagWUXRECORD* CCLUmsatz::CreateQueryRecord()
{
    if (!validUmsKind(m_ViewKind)) return nullptr;
    // The record has to fit the query, so the choice hangs on the same compared() as in
    // GetSQLQueryString.
    const int record = compared() ? kUmsComparedRecords[m_ViewKind] : kUmsRecords[m_ViewKind];
    return CreateRecord(m_windows.main, Instance(), record);
}

int CCLUmsatz::DDXStart(tagWUXRECORD* record)
{
    // The masks are set before the base class starts receiving. They are chosen anew each time,
    // because comparison, kind and variant may have changed since the last calculation.
    if (validUmsKind(m_ViewKind)) {
        m_nValueColumns = compared() ? kUmsComparedValueMasks[m_ViewKind] : kUmsValueMasks[m_ViewKind];
        m_nLabelColumns = kUmsLabelMasks[m_ViewKind];
        m_nVisibleColumns =
            m_ViewKind == kUmsAuftraege && IsReducedVariant(m_windows.main) ? kVisibleReducedOrders : 0xFFFFu;
    }
    return CCLItem::DDXStart(record);
}

int CCLUmsatz::DDXEnd(tagWUXRECORD* record)
{
    // Done first, while the rows are still as received; the loop below then changes only label
    // cells.
    blankMissingPreviousYear(record);
    for (auto& row : m_Rows) {
        if (row.empty()) continue;
        if (m_ViewKind == kUmsMonate) {
            char name[32] = "";
            // The month number becomes its short name, 12 for example "Dez". If no name is found,
            // the number stays. setOwnFilter turns the name back when a row is drilled into.
            if (GetMonName(std::atoi(row[0].c_str()), name)) row[0] = name;
        } else if (m_ViewKind == kUmsProjekte && row[0].empty() && row.size() > 1) {
            // Sales without a project have an empty key, so the name column says so; the key
            // itself stays empty.
            row[1] = Text(s::sOhneProjekt);
        }
    }
    return 1;
}

void CCLUmsatz::blankMissingPreviousYear(tagWUXRECORD* record)
{
    // Without a comparison, or without a record definition, there are no previous columns to find
    // and the rows stay unchanged.
    const qvx::RecordDef* def = IsToBeCompared() ? qvx::RecordGetDef(record) : nullptr;
    if (!def) return;
    std::vector<std::size_t> previous;
    std::size_t column = 0;
    // The columns are found by counting the fields of the record, which relies on the cells of a
    // row being in the same order.
    for (const FIELDDEF& field : def->fields()) {
        if (field.id == s::SumUmsatzVJ || field.id == s::SumRoherloesVJ) previous.push_back(column);
        ++column;
    }
    // A key without sales in the previous year has no previous values, not
    // previous values of nought.
    for (auto& row : m_Rows) {
        // Both previous values must be nought, or lie beyond the end of the row, before anything
        // is blanked. A turnover of nought with a gross profit other than nought keeps both.
        const bool none = std::all_of(previous.begin(), previous.end(), [&](std::size_t c) {
            return c >= row.size() || CellAmount(row[c]) == Currency();
        });
        if (none)
            for (std::size_t c : previous)
                if (c < row.size()) row[c].clear();
    }
}

// ---------------------------------------------------------------- titles and definition

std::string CCLUmsatz::GetTitle(int detailed)
{
    // Stays empty while the item has no filter of its own; the name of the breakdown then takes
    // its place further down.
    std::string title;
    switch (m_ViewKind) {
    case kUmsKunden: title = m_Customer; break;
    case kUmsKundengruppen:
        // Compared with >= 0, so that group 0 appears as "0" and is not taken for a missing
        // filter.
        if (m_CustomerGroup >= 0) title = std::to_string(m_CustomerGroup);
        break;
    case kUmsArtikel:
        title = m_Article;
        if (!m_Article.empty()) {
            qvx::RecordPtr r(dbCreateOpenRecord(m_windows.main, nullptr, "*sArtikel", ktutils::kOpenRead));
            if (r) {
                // The number has to be in the record before dbFind, which searches by it. If the
                // record can't be opened or the article is not found, the title is just the
                // number.
                SetFieldValue(r.get(), k::ArtNr, m_Article.c_str());
                if (dbFind(r.get(), k::ArtNr)) title += " - " + qvx::TextField(r.get(), k::ArtName1);
            }
        }
        break;
    case kUmsArtikelgruppen: title = m_ArticleGroup; break;
    case kUmsVertreter: title = m_SalesRep; break;
    case kUmsMonate:
        if (m_Month) {
            char name[40] = "";
            GetLongMonName(m_Month, name);
            title = name;
        }
        break;
    case kUmsAuftraege: title = m_Order; break;
    case kUmsProjekte: title = m_Project; break;
    default: break;
    }
    // Also the normal way for the year total, which has no case above. A kind outside the tables
    // gives an empty title.
    if (title.empty() && validUmsKind(m_ViewKind)) title = Text(kUmsTitles[m_ViewKind]);
    // Adds the year to whichever title was found, as in "Umsatz [2001]".
    if (detailed) title += ktutils::FormatText(Instance(), s::sJahr, calculationYear());
    return title;
}

std::string& CCLUmsatz::Save(std::string& definition)
{
    // The sales representative is not part of the definition.
    AppendField(definition, kClassUmsatz);
    AppendField(definition, m_Order);
    AppendField(definition, m_Customer);
    AppendField(definition, m_Article);
    AppendField(definition, m_ArticleGroup);
    AppendField(definition, m_CustomerGroup);
    AppendField(definition, m_Month);
    AppendField(definition, m_ViewKind);
    // The project comes last, so the older form is exactly the beginning of the current one and
    // LoadOld can serve both. A further field would belong behind it, with Load extended to match.
    AppendField(definition, m_Project);
    return definition;
}

// Reads the seven fields that both forms share, in the order Save writes them. A field that can't
// be read leaves its member as it was, and the returned position is where the caller reads on.
const char* CCLUmsatz::LoadOld(const char* definition)
{
    DefinitionReader r(definition);
    if (auto v = r.text()) m_Order = LimitedField(*v, kMaxUmsNummer, "Auftrag");
    if (auto v = r.text()) m_Customer = LimitedField(*v, kMaxUmsNummer, "Kunde");
    if (auto v = r.text()) m_Article = LimitedField(*v, kMaxUmsArtikel, "Artikel");
    if (auto v = r.text()) m_ArticleGroup = LimitedField(*v, kMaxUmsArtikelgruppe, "Artikelgruppe");
    if (auto v = r.number()) m_CustomerGroup = *v;
    if (auto v = r.number()) m_Month = *v;
    if (auto v = r.number()) m_ViewKind = *v;
    // The kind is later used as a table index, so an unknown one is logged and replaced by the
    // year total. The item remains usable and the rest of the definition can still be read.
    if (!validUmsKind(m_ViewKind)) {
        LogMsg(1, "KtChef: unbekannte Umsatz-Auswertungsart %d der gespeicherten Kennzahl, Jahresumsatz genommen",
               m_ViewKind);
        m_ViewKind = kUmsJahr;
    }
    // A month outside 0 to 12 is dropped, 13 for example becoming 0, which means no month filter.
    if (m_Month < 0 || m_Month > 12) m_Month = 0;
    return r.position();
}

const char* CCLUmsatz::Load(const char* definition)
{
    // LoadOld returns the position behind its last field, and the project is read from exactly
    // there.
    DefinitionReader r(LoadOld(definition));
    if (auto v = r.text()) m_Project = LimitedField(*v, kMaxUmsNummer, "Projekt");
    return r.position();
}

// The wish to compare may be set on an item whose kind can't be compared; both must hold, since
// the tables have no compared record for orders and projects.
bool CCLUmsatz::compared() { return m_bToBeCompared && CanBeCompared(); }

int CCLUmsatz::CanBeCompared() { return m_ViewKind >= kUmsJahr && m_ViewKind <= kUmsMonate ? 1 : 0; }
int CCLUmsatz::CanBeCalculated() { return 1; }
int CCLUmsatz::GetId() { return kClassUmsatz; }
// These are the two breakdowns whose keys are person accounts, as the shared browse in
// GetFreeChild shows.
int CCLUmsatz::CanBeSentAsLetter() { return m_ViewKind == kUmsKunden || m_ViewKind == kUmsVertreter ? 1 : 0; }

// ---------------------------------------------------------------- the tree

bool CCLUmsatz::available(int kind, bool reduced) const
{
    // A breakdown makes sense only if its key is still open. An order settles customer, group,
    // representative and month; a customer settles the group; an article settles its article
    // group. With order A-1 set, only articles and article groups remain.
    switch (kind) {
    case kUmsKunden: return m_Customer.empty() && m_Order.empty();
    case kUmsKundengruppen: return m_CustomerGroup < 0 && m_Order.empty() && m_Customer.empty() && !reduced;
    case kUmsArtikel: return m_Article.empty();
    case kUmsArtikelgruppen: return m_ArticleGroup.empty() && m_Article.empty() && !reduced;
    case kUmsVertreter: return m_SalesRep.empty() && m_Order.empty() && !reduced;
    case kUmsMonate: return m_Month == 0 && m_Order.empty();
    case kUmsAuftraege: return m_Order.empty();
    default: return false;
    }
}

bool CCLUmsatz::ownFilterSet() const
{
    // Tells "all customers" from "customer D000001", which have the same kind. CreateChildren and
    // GetDrillDownChild take different ways depending on it.
    switch (m_ViewKind) {
    case kUmsKunden: return !m_Customer.empty();
    case kUmsKundengruppen: return m_CustomerGroup >= 0;
    case kUmsArtikel: return !m_Article.empty();
    case kUmsArtikelgruppen: return !m_ArticleGroup.empty();
    case kUmsVertreter: return !m_SalesRep.empty();
    case kUmsMonate: return m_Month != 0;
    case kUmsAuftraege: return !m_Order.empty();
    case kUmsProjekte: return !m_Project.empty();
    default: return false;
    }
}

// Takes the text of a result cell, so rows and browse choices can share it. It sets the one filter
// that belongs to the item's own kind and leaves the inherited ones alone.
void CCLUmsatz::setOwnFilter(const std::string& cell)
{
    switch (m_ViewKind) {
    case kUmsKunden: m_Customer = LimitedField(cell, kMaxUmsNummer, "Kunde"); break;
    case kUmsKundengruppen: m_CustomerGroup = std::atoi(cell.c_str()); break;
    case kUmsArtikel: m_Article = LimitedField(cell, kMaxUmsArtikel, "Artikel"); break;
    case kUmsArtikelgruppen: m_ArticleGroup = LimitedField(cell, kMaxUmsArtikelgruppe, "Artikelgruppe"); break;
    case kUmsVertreter: m_SalesRep = LimitedField(cell, kMaxUmsNummer, "Vertreter"); break;
    // DDXEnd has replaced the number by a name, so "Dez" must become 12 again here.
    case kUmsMonate: m_Month = ClMonthFromName(cell); break;
    case kUmsAuftraege: m_Order = LimitedField(cell, kMaxUmsNummer, "Auftrag"); break;
    case kUmsProjekte: m_Project = LimitedField(cell, kMaxUmsNummer, "Projekt"); break;
    default: break;
    }
}

CCLUmsatz* CCLUmsatz::copyAs(int viewKind) const
{
    // The copy belongs to the caller until it is passed to place or adopt. It keeps the parent's
    // filters, so a breakdown below a customer counts that customer's sales only.
    auto* child = new CCLUmsatz(*this);
    child->m_ViewKind = viewKind;
    return child;
}

CCLUmsatz* CCLUmsatz::GetChildLike(const CCLUmsatz& like) const
{
    // Two children are the same if the kind and all eight filters agree. The kind is needed
    // because the December item and the unfiltered items below it can differ in nothing else.
    for (CCLItem* item : childItems()) {
        auto* c = dynamic_cast<CCLUmsatz*>(item);
        if (c && c->m_Project == like.m_Project && c->m_Customer == like.m_Customer && c->m_Order == like.m_Order &&
            c->m_Article == like.m_Article && c->m_ArticleGroup == like.m_ArticleGroup &&
            c->m_SalesRep == like.m_SalesRep && c->m_Month == like.m_Month &&
            c->m_CustomerGroup == like.m_CustomerGroup && c->m_ViewKind == like.m_ViewKind)
            return c;
    }
    return nullptr;
}

// Takes over the copy: it is deleted if no node can be made, and callers must then reckon with
// null.
CCLUmsatz* CCLUmsatz::place(CCLUmsatz* copy, bool placeholder)
{
    // Inserting at the top shows children in the reverse of the order in which they are made.
    HTREEITEM node = insertChildNode(copy, TVI_FIRST);
    if (!node) {
        delete copy;
        return nullptr;
    }
    if (placeholder)
        copy->SetTreeItem(node);
    else
        copy->CCLItem::SetTreeItem(node);
    // This calls place again for a filtered copy but ends one level further down: available() lets
    // through only kinds whose own filter is empty, and such children make no breakdowns.
    copy->CreateChildren();
    return copy;
}

CCLUmsatz* CCLUmsatz::adopt(CCLUmsatz* copy, bool placeholder)
{
    // The copy is deleted when an equal child exists, so callers must go on with the returned
    // pointer and not with the one they passed.
    if (CCLUmsatz* existing = GetChildLike(*copy)) {
        delete copy;
        return existing;
    }
    return place(copy, placeholder);
}

int CCLUmsatz::SetTreeItem(HTREEITEM node)
{
    CCLItem::SetTreeItem(node);
    // Needs the node that the base class has just stored. The placeholder gives the node something
    // to expand before its real children are made.
    insertPlaceholder();
    return 1;
}

int CCLUmsatz::CreateChildren()
{
    // Without a node there is nothing to insert below. Repeated calls end here too, so the
    // children are made once.
    if (!beginChildren() || !m_hTreeItem) return 1;
    const bool reduced = IsReducedVariant(m_windows.main);
    auto add = [&](int kind) { place(copyAs(kind), true); };
    if (m_ViewKind == kUmsJahr) {
        // The year total has no filter to check against, so the kinds are taken directly, less the
        // three that reduced variants do not have.
        for (int kind = kUmsKunden; kind <= kUmsAuftraege; ++kind)
            if (!reduced || (kind != kUmsKundengruppen && kind != kUmsArtikelgruppen && kind != kUmsVertreter))
                add(kind);
    } else if (ownFilterSet()) {
        // Projects list the article-side breakdowns first.
        static constexpr int kProjectOrder[] = {3, 4, 5, 6, 7, 1, 2};
        static constexpr int kOrder[] = {1, 2, 3, 4, 5, 6, 7};
        for (int kind : m_ViewKind == kUmsProjekte ? kProjectOrder : kOrder)
            if (kind != m_ViewKind && available(kind, reduced)) add(kind);
    }
    // "Neu" lets the user pick a key. Months are too few to need it, and an item whose filter is
    // set has its key already.
    const bool choosable = m_ViewKind >= kUmsKunden && m_ViewKind <= kUmsAuftraege && m_ViewKind != kUmsMonate;
    if (choosable && !ownFilterSet()) insertNewNode();
    return 1;
}

DrillDownOffer CCLUmsatz::GetDrillDownDirection()
{
    const bool reduced = IsReducedVariant(m_windows.main);
    DrillDownMenu menu;
    // Direction d makes the breakdown d + 1; the item's own breakdown (and
    // for orders, customers and groups what already follows from them) is
    // not offered.
    for (int kind = kUmsKunden; kind <= kUmsAuftraege; ++kind) {
        // For a filtered item available() is enough. The three lines after it matter for an
        // unfiltered one, whose own filter is still empty although the row drilled into will set
        // it.
        bool offered = kind != m_ViewKind && available(kind, reduced);
        // With all orders shown, customer and month are still open for available(), but the chosen
        // row's order will settle them.
        if (m_ViewKind == kUmsAuftraege && kind != kUmsArtikel && kind != kUmsArtikelgruppen) offered = false;
        if (m_ViewKind == kUmsKunden && kind == kUmsKundengruppen) offered = false;
        if (m_ViewKind == kUmsArtikel && kind == kUmsArtikelgruppen) offered = false;
        // Kind 1 gets the base id itself; GetDrillDownChild adds the 1 again to get from direction
        // to kind.
        if (offered)
            menu.commands.emplace_back(kDrillDownCommand + static_cast<unsigned>(kind - 1), Text(kUmsTitles[kind]));
    }
    DrillDownOffer offer;
    // With no direction left the offer carries no menu at all, so callers must test for it.
    if (!menu.commands.empty()) offer.menu = std::move(menu);
    return offer;
}

CCLItem* CCLUmsatz::GetDrillDownChild(unsigned direction, unsigned row)
{
    // Direction 0 is customers (kind 1) and direction 6 is orders (kind 7).
    const int kind = static_cast<int>(direction) + 1;
    if (kind < kUmsKunden || kind > kUmsAuftraege) return nullptr;
    CCLUmsatz* parent = this;
    // The year total and a filtered item are themselves the parent, and the row is ignored. An
    // unfiltered breakdown first needs a child for the row's key.
    if (m_ViewKind != kUmsJahr && !ownFilterSet()) {
        if (row >= m_Rows.size() || m_Rows[row].empty()) return nullptr;
        // The row's key becomes the filter of a child of the same breakdown.
        CCLUmsatz* filtered = copyAs(m_ViewKind);
        // For the row "Dez" of the months this gives a month item with month 12, which adopt finds
        // again on the next drill-down.
        filtered->setOwnFilter(m_Rows[row][0]);
        parent = adopt(filtered, true);
        if (!parent) return nullptr;
    }
    // The new breakdown is copied from the parent, not from this item, so that it inherits the
    // row's filter as well.
    return parent->adopt(parent->copyAs(kind), true);
}

CCLItem* CCLUmsatz::GetFreeChild()
{
    HWND main = m_windows.main;
    std::string chosen;
    // Stays -1 if nothing is chosen. A group needs this separate number, as 0 is a valid choice.
    int group = -1;
    MouseWait();
    switch (m_ViewKind) {
    case kUmsKunden:
    case kUmsVertreter: {
        qvx::RecordPtr r(CreateRecord(main, nullptr, "*sPersKto"));
        // One browse serves both kinds; the letter decides whether customers (D) or
        // representatives (M) are shown.
        if (r && BrowsePersKto(main, r.get(), nullptr, m_ViewKind == kUmsKunden ? 'D' : 'M'))
            chosen = qvx::TextField(r.get(), k::PersKtoNummer);
        break;
    }
    case kUmsKundengruppen: {
        qvx::RecordPtr r(CreateRecord(main, nullptr, "*sSchlbez"));
        if (r && BrowseSchlBez(main, r.get(), 1)) group = static_cast<int>(qvx::LongField(r.get(), k::SchlbezNr));
        break;
    }
    case kUmsArtikel: {
        qvx::RecordPtr r(CreateRecord(main, nullptr, "*sArtikel"));
        if (r && BrowseArtikel(main, r.get(), k::ArtNr, nullptr, FALSE, FALSE, FALSE))
            chosen = qvx::TextField(r.get(), k::ArtNr);
        break;
    }
    case kUmsArtikelgruppen: ClPromptArtGruppe(main, &chosen); break;
    case kUmsAuftraege: {
        qvx::RecordPtr r(CreateRecord(main, nullptr, "*ABFDok"));
        if (r && ClBrowseAuftrag(main, r.get(), 0)) chosen = qvx::TextField(r.get(), k::ABFDocErfNr);
        break;
    }
    case kUmsProjekte: {
        qvx::RecordPtr r(CreateRecord(main, nullptr, "*ABFProj"));
        if (r && BrowseProjekt(main, r.get(), k::ABFProjNr, "")) chosen = qvx::TextField(r.get(), k::ABFProjNr);
        break;
    }
    default: break;
    }
    // The cases end in break and not in return, so the wait cursor is taken back on each way
    // through.
    MouseNormal();
    // A cancelled browse, or a record that could not be created, leaves the start value. Returning
    // before the copy is made means there is nothing to delete.
    if (m_ViewKind == kUmsKundengruppen ? group < 0 : chosen.empty()) return nullptr;
    CCLUmsatz* child = copyAs(m_ViewKind);
    // setOwnFilter expects text, so the group number is written out here and converted back there.
    child->setOwnFilter(m_ViewKind == kUmsKundengruppen ? std::to_string(group) : chosen);
    // A chosen child gets its breakdowns at once, without expand placeholder.
    return adopt(child, false);
}
