#pragma once
// The turnover item (class id 12; stored definitions of the older class id
// 5 are read as well): turnover and gross profit of one fiscal year from
// order processing's sales statistics (ABFStat, written when sales
// documents are posted), as the year total or broken down by customer,
// customer group, article, article group, sales representative, month,
// order or project, restricted by filters on all of these. The first seven
// breakdowns can be compared with the previous fiscal year (previous-year
// values and deviations in percent).
//
// Below an item the tree breaks its turnover down further: the year total
// gets one child per breakdown, a filtered breakdown one child per other
// breakdown that still makes sense, an unfiltered one a "Neu" node for a
// free choice of its key. Drilling into a result row makes (or finds) the
// child filtered on that row's key and, below it, the breakdown chosen.
//
// Filter values come from stored definitions and master data; they reach
// SQL only as bound values. The comparison reads both years as sub-queries,
// so a calculation stores nothing in the company file.
#include <string>

#include "KtChef/item.h"

namespace ktchef {

// Breakdowns of the turnover item.
enum UmsatzViewKind : int {
    kUmsJahr = 0,
    kUmsKunden = 1,
    kUmsKundengruppen = 2,
    kUmsArtikel = 3,
    kUmsArtikelgruppen = 4,
    kUmsVertreter = 5,
    kUmsMonate = 6,
    kUmsAuftraege = 7,
    kUmsProjekte = 8,
};

// The older class id of stored turnover definitions (without project).
inline constexpr int kClassUmsatzAlt = 5;

// Field limits of the filters (characters).
inline constexpr std::size_t kMaxUmsNummer = 8;
inline constexpr std::size_t kMaxUmsArtikel = 99;
inline constexpr std::size_t kMaxUmsArtikelgruppe = 9;

// The product variants that offer no customer groups, article groups and
// sales representatives.
bool IsReducedVariant(HWND main);

}  // namespace ktchef

class CCLUmsatz : public CCLItem {
public:
    CCLUmsatz(HWND main, HWND chart, HWND list, HWND picture, HWND tree);
    CCLUmsatz(const CCLUmsatz& source);

    // Sets the breakdown, month and customer group, and each filter text
    // that is not null.
    void SetData(int viewKind, const char* customer, const char* order, const char* article, const char* project,
                 int month, int customerGroup, const char* articleGroup, const char* salesRep);
    // Reads the older definition form (class id 5: no project).
    const char* LoadOld(const char* definition);
    // The direct child of the item's node with the same breakdown and
    // filters as the item; null when there is none.
    CCLUmsatz* GetChildLike(const CCLUmsatz& like) const;

    int ViewKind() const { return m_ViewKind; }
    const std::string& Customer() const { return m_Customer; }
    const std::string& Article() const { return m_Article; }
    const std::string& ArticleGroup() const { return m_ArticleGroup; }
    const std::string& SalesRep() const { return m_SalesRep; }
    const std::string& Order() const { return m_Order; }
    const std::string& Project() const { return m_Project; }
    int Month() const { return m_Month; }
    int CustomerGroup() const { return m_CustomerGroup; }

    std::optional<ktchef::ItemQuery> GetSQLQueryString() override;
    tagWUXRECORD* CreateQueryRecord() override;
    int DDXStart(tagWUXRECORD* record) override;
    int DDXEnd(tagWUXRECORD* record) override;
    std::string GetTitle(int detailed) override;
    std::string& Save(std::string& definition) override;
    const char* Load(const char* definition) override;
    int SetTreeItem(HTREEITEM node) override;
    int CreateChildren() override;
    CCLItem* GetFreeChild() override;
    int CanBeCompared() override;
    int CanBeCalculated() override;
    ktchef::DrillDownOffer GetDrillDownDirection() override;
    CCLItem* GetDrillDownChild(unsigned direction, unsigned row) override;
    int GetId() override;
    int CanBeSentAsLetter() override;

private:
    // Empties the previous-year cells of the rows without previous-year sales.
    void blankMissingPreviousYear(tagWUXRECORD* record);
    // The query of one fiscal year, with the top count of a chart or not.
    ktchef::ItemQuery yearQuery(int year, bool withTop) const;
    // Whether the breakdown can be a child (or a drill-down direction) of
    // this item.
    bool available(int kind, bool reduced) const;
    // Whether the previous year is shown: asked for and possible (orders and
    // projects are shown alone).
    bool compared();
    // Whether the filter of the item's own breakdown is set.
    bool ownFilterSet() const;
    // A copy with another breakdown (the filter of the own breakdown taken
    // from a result cell when `cell` is given).
    CCLUmsatz* copyAs(int viewKind) const;
    void setOwnFilter(const std::string& cell);
    // The copy inserted as first child with its node (and expand placeholder
    // when asked) and its children; null (the copy deleted) without node.
    CCLUmsatz* place(CCLUmsatz* copy, bool placeholder);
    // The equal child when there is one (the copy is deleted), else the copy
    // placed as a new child.
    CCLUmsatz* adopt(CCLUmsatz* copy, bool placeholder);

    std::string m_Customer;
    std::string m_Project;
    std::string m_Order;
    std::string m_SalesRep;
    std::string m_Article;
    int m_CustomerGroup = -1;
    std::string m_ArticleGroup;
    int m_Month = 0;
    int m_ViewKind = ktchef::kUmsJahr;
};
