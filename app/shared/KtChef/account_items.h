#pragma once
// The account item (class id 3): balance, debit and credit of one account
// or of all accounts beginning with a pattern, cumulated from period 1 to
// the calculation period (grouping 0) or per period of the whole year
// (grouping 1), optionally beside the previous year's. Its tree walks the
// general ledger by account class and group down to single accounts and
// offers person accounts by free selection.
//
// The VAT-liability item (class id 6): the VAT owed for the return period
// (month, quarter or year of the overview's settings) that contains the
// calculation period, the negated sum of the balances of the tax accounts.
//
// With the previous year the account item stores both years' queries
// ("KTOA...", "KTOV...") for the calculation; the base deletes them after
// it. The pattern is bound in a query that is run, quoted inside a stored
// one.
#include <string>

#include "KtChef/item.h"

class CCLBilanz;

namespace ktchef {

// Groupings of the account item.
enum KontoGroup : int { kByAccount = 0, kByPeriod = 1 };

}  // namespace ktchef

class CCLKonto : public CCLItem {
public:
    CCLKonto(HWND main, HWND chart, HWND list, HWND picture, HWND tree);
    // An account item below a balance-sheet item: its windows and
    // currencies; the caller sets account and title.
    explicit CCLKonto(const CCLBilanz& source);
    CCLKonto(const CCLKonto& source);

    int SetKonto(const std::string& account);
    int SetTitle(const std::string& title);
    void SetGroup(int group) { m_Group = group; }
    const std::string& Account() const { return m_Account; }
    int Group() const { return m_Group; }
    // The query of one fiscal year with the pattern bound (bound true) or
    // quoted.
    ktchef::ItemQuery GetYearSQLQueryString(int year, bool bound = true);
    // The first direct child with the same account and grouping.
    CCLKonto* GetChildLike(const CCLKonto& like) const;
    std::vector<std::string> StoredQueries() const;

    std::optional<ktchef::ItemQuery> GetSQLQueryString() override;
    tagWUXRECORD* CreateQueryRecord() override;
    int DefineQueries() override;
    int DDXStart(tagWUXRECORD* record) override;
    int DDXEnd(tagWUXRECORD* record) override;
    int DeleteQueries() override;
    std::string GetTitle(int detailed) override;
    std::string& Save(std::string& definition) override;
    const char* Load(const char* definition) override;
    int SetTreeItem(HTREEITEM node) override;
    int GetIconIndex() override;
    int CreateChildren() override;
    CCLItem* GetFreeChild() override;
    int CanBeCompared() override;
    int CanBeCalculated() override;
    CCLItem* GetDrillDownChild(unsigned direction, unsigned row) override;
    int GetId() override;

private:
    // The periods of the cumulated sum: the calculation period, at most the
    // highest period of the settings.
    int cumulatedPeriods() const;
    // A copy with another pattern and title, placed below the item's node
    // after `after`; null when the item has no node.
    CCLKonto* insertCopy(const std::string& account, const std::string& title, int group, HTREEITEM& after);

    std::string m_PreviousQuery, m_CurrentQuery;
    std::string m_Account;
    std::string m_Title;
    int m_Group = ktchef::kByAccount;
};

class CCLUmsatzSteuerSchuld : public CCLItem {
public:
    CCLUmsatzSteuerSchuld(HWND main, HWND chart, HWND list, HWND picture, HWND tree);
    CCLUmsatzSteuerSchuld(const CCLUmsatzSteuerSchuld& source);

    std::optional<ktchef::ItemQuery> GetSQLQueryString() override;
    tagWUXRECORD* CreateQueryRecord() override;
    int DDXStart(tagWUXRECORD* record) override;
    std::string GetTitle(int detailed) override;
    std::string& Save(std::string& definition) override;
    int CanBeCalculated() override;
    int GetId() override;
};

namespace ktchef {

// The balance columns of a VAT return period containing the period (1 to
// 13): the first column and the count; count 0 for an unknown return
// period.
struct VatColumns {
    int first = 0;
    int count = 0;
};
VatColumns VatReturnColumns(int returnPeriod, int period);

}  // namespace ktchef
