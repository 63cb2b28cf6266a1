#pragma once
// The backlog items: the open purchase orders of purchasing (class id 2,
// CCLBestellBestand) and the open sales orders of order processing (class
// id 13, CCLAuftragsBestand; stored definitions of the older class id 1
// are read by LoadOld). Each shows the total or a breakdown by order, by
// person account (supplier or customer), by article, by delivery week and,
// for sales orders, by project, each breakdown optionally restricted by
// filters on these. Both build the same tree below their node: the total
// gets one child per breakdown, a breakdown restricted to one value gets
// the further breakdowns of that value, and the unrestricted breakdowns by
// order, person, article (and project) get a "Neu" node for a free choice.
// Drill-down makes the child of a result row (the breakdown restricted to
// the row's value) and below it the breakdown of the chosen direction,
// reusing an equal child that exists.
//
// Filters reach SQL only as bound values. The purchase-order values are
// converted by each document's exchange rate into the reference currency,
// which is the item's internal currency; the sales values are in the
// currency of the sales statistics.
#include <cstddef>
#include <string>

#include "KtChef/item.h"

namespace ktchef {

// View kinds (breakdowns) of both backlog items; by project only for sales
// orders.
enum BacklogKind : int {
    kBacklogTotal = 0,
    kBacklogByOrder = 1,
    kBacklogByPerson = 2,
    kBacklogByArticle = 3,
    kBacklogByWeek = 4,
    kBacklogByProject = 5,
};

// Longest filter values: order, person and project numbers, article number.
inline constexpr std::size_t kMaxBacklogNumber = 8;
inline constexpr std::size_t kMaxBacklogArticle = 99;
// The flags (ABFDocType) of an order: order and quantities.
inline constexpr LONG kOrderDocumentType = 34;

// The filters and the view kind of a backlog item. The week is packed as
// the delivery-week fields hold it (low 16 bits week, high 16 bits year);
// 0 and empty texts filter nothing.
struct BacklogFilter {
    std::string person;  // supplier or customer number
    std::string order;
    std::string article;
    std::string project;
    unsigned week = 0;
    int kind = kBacklogTotal;
    bool operator==(const BacklogFilter&) const = default;
    // The filter of the kind's own breakdown is set.
    bool ownFilterSet() const;
};

// The title of a delivery-week filter: "07/01" for week 7 of 2001.
std::string WeekTitle(unsigned week);

}  // namespace ktchef

// What both backlog items share: the filters, the titles, the child tree,
// the drill-down and the free choice of one filter value.
class CCLBacklogItem : public CCLItem {
public:
    const ktchef::BacklogFilter& Filter() const { return m_Filter; }

    tagWUXRECORD* CreateQueryRecord() override;
    int DDXStart(tagWUXRECORD* record) override;
    int DDXEnd(tagWUXRECORD* record) override;
    std::string GetTitle(int detailed) override;
    int SetTreeItem(HTREEITEM node) override;
    int CreateChildren() override;
    CCLItem* GetFreeChild() override;
    int CanBeCalculated() override;
    ktchef::DrillDownOffer GetDrillDownDirection() override;
    CCLItem* GetDrillDownChild(unsigned direction, unsigned row) override;
    int CanBeSentAsLetter() override;

    // The first direct child of the item's node whose filters and view kind
    // equal those of the item given; null when there is none.
    CCLBacklogItem* GetChildLike(const CCLBacklogItem& like) const;

protected:
    CCLBacklogItem(HWND main, HWND chart, HWND list, HWND picture, HWND tree);
    CCLBacklogItem(const CCLBacklogItem& source);

    // What the two classes differ in.
    struct KindInfo {
        int record = 0;
        unsigned valueColumns = 0;
        unsigned labelColumns = 0;
        unsigned visibleColumns = 0;
        UINT title = 0;  // the title without filter
    };
    // The kind's columns and title; null for a kind the class does not have.
    virtual const KindInfo* kindInfo(int kind) const = 0;
    // A copy of the item (filters and kind included).
    virtual CCLBacklogItem* clone() const = 0;
    // The user's choice of an order (or project) for the breakdown; empty
    // when cancelled or the kind has none.
    virtual std::string chooseDocument(int kind) = 0;
    // The kind letter of the person accounts: 'K' suppliers, 'D' customers.
    virtual char personKind() const = 0;
    // Sets the filters from the arguments of SetData (null leaves a text).
    void setFilters(int kind, const char* person, const char* order, const char* article, const char* project,
                    unsigned week);
    // Reads the fields a definition holds (order, person, article, week,
    // view kind, and the project when asked for); the position behind the
    // last separator consumed.
    const char* loadFields(const char* definition, bool withProject);
    // Appends them after the class id.
    void saveFields(std::string& definition, int classId, bool withProject) const;

    ktchef::BacklogFilter m_Filter;

private:
    // The child with the filter: an equal one that exists, else a new one
    // inserted as first child (with its placeholder and children when
    // expanded); null when the item has no node.
    CCLBacklogItem* childWith(const ktchef::BacklogFilter& filter, bool expand);
    // The filter of a copy of the item whose own filter takes the row's
    // value; false when the row has none.
    bool rowFilter(unsigned row, ktchef::BacklogFilter& filter) const;
    // The user's choice of a value for the breakdown's own filter.
    std::string chooseValue(int kind);
};

class CCLBestellBestand : public CCLBacklogItem {
public:
    CCLBestellBestand(HWND main, HWND chart, HWND list, HWND picture, HWND tree);
    CCLBestellBestand(const CCLBestellBestand& source);

    void SetData(int viewKind, const char* supplier, const char* order, const char* article, int week);

    std::optional<ktchef::ItemQuery> GetSQLQueryString() override;
    std::string& Save(std::string& definition) override;
    const char* Load(const char* definition) override;
    int GetId() override;

protected:
    const KindInfo* kindInfo(int kind) const override;
    CCLBacklogItem* clone() const override;
    std::string chooseDocument(int kind) override;
    char personKind() const override;
};

class CCLAuftragsBestand : public CCLBacklogItem {
public:
    CCLAuftragsBestand(HWND main, HWND chart, HWND list, HWND picture, HWND tree);
    CCLAuftragsBestand(const CCLAuftragsBestand& source);

    void SetData(int viewKind, const char* customer, const char* order, const char* article, const char* project,
                 int week);
    // Reads a definition of the older form (class id 1): without project.
    const char* LoadOld(const char* definition);

    std::optional<ktchef::ItemQuery> GetSQLQueryString() override;
    std::string& Save(std::string& definition) override;
    const char* Load(const char* definition) override;
    int GetId() override;

protected:
    const KindInfo* kindInfo(int kind) const override;
    CCLBacklogItem* clone() const override;
    std::string chooseDocument(int kind) override;
    char personKind() const override;
};
