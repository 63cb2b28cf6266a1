#pragma once
// The balance-sheet item (class id 4) and the profit-and-loss item (class
// id 11): the ledger's balances arranged by the company's evaluation keys
// (*sBilzTxt). An item stands for one key ("B" the balance sheet, "G" the
// profit and loss, every further character one level deeper) and shows one
// row per key one character longer: its text, the key, the summed balance
// of the accounts that belong to it, cumulated from period 1 to the
// calculation period, optionally beside the previous year's, and the
// key's position kind. An account counts under its second key in the
// balance sheet when its balance is negative and it has one, else under
// its first; a key with a sign flag counts the balances negated; a key with
// a sum reference collects the accounts whose key matches the reference.
//
// The calculation stores the account balances of the year as a query
// ("BL1A..."), with the previous year also those of that year ("BL1V...")
// and both years' grouped sums ("BL2A...", "BL2V..."); the base deletes them
// after the rows were read, also when the query failed. The item's key is
// bound in the main query and quoted as a literal inside a stored query.
#include <string>

#include "KtChef/item.h"

namespace ktchef {

inline constexpr std::size_t kMaxBilanzKey = 19;

}  // namespace ktchef

class CCLBilanz : public CCLItem {
public:
    CCLBilanz(HWND main, HWND chart, HWND list, HWND picture, HWND tree);
    CCLBilanz(const CCLBilanz& source);

    std::optional<ktchef::ItemQuery> GetSQLQueryString() override;
    tagWUXRECORD* CreateQueryRecord() override;
    int DefineQueries() override;
    int DDXStart(tagWUXRECORD* record) override;
    int DeleteQueries() override;
    std::string GetTitle(int detailed) override;
    std::string& Save(std::string& definition) override;
    const char* Load(const char* definition) override;
    int SetTreeItem(HTREEITEM node) override;
    int CreateChildren() override;
    int CanBeCompared() override;
    int CanBeCalculated() override;
    unsigned GetPossibleViews() override;
    ktchef::DrillDownOffer GetDrillDownDirection() override;
    CCLItem* GetDrillDownChild(unsigned direction, unsigned row) override;
    int GetId() override;

    virtual int SetTitle(const std::string& title);
    virtual int SetBlzKz(const std::string& key);
    // The account balances of a year with their key, and the grouped sums
    // below the item's key over a stored account-balances query.
    virtual std::string GetYearSQLQuery1String(int year);
    virtual std::string GetYearSQLQuery2String(int year, const std::string& accountsQuery);

    const std::string& BlzKz() const { return m_BlzKz; }
    int PosArt() const { return m_PosArt; }
    // The names of the stored queries of a running calculation (empty
    // otherwise).
    std::vector<std::string> StoredQueries() const;

protected:
    // The profit and loss reads its keys and sums by its own rules.
    virtual bool profitAndLoss() const { return false; }

private:
    std::string m_AccountsQuery, m_PrevAccountsQuery, m_GroupsQuery, m_PrevGroupsQuery;
    std::string m_BlzKz = "B";
    std::string m_Title = "Bilanz";
    int m_PosArt = 1;
};

class CCLGuV : public CCLBilanz {
public:
    CCLGuV(HWND main, HWND chart, HWND list, HWND picture, HWND tree);
    CCLGuV(const CCLGuV& source);
    int GetId() override;

protected:
    bool profitAndLoss() const override { return true; }
};
