#pragma once
// The open-items item (class id 7): the ledger's open items (remaining
// amount not zero) summed by account kind, by person account, by item
// number or by due month, or the items due in one month, each with the
// invoice amount and the remaining amount. Its tree shows "Kreditoren" and
// "Debitoren" below the item made by the overview, each with "Neu", "Nach
// Fälligkeit" and "Nach OP-Nummern".
//
// The account pattern (LIKE syntax: "*" all, "D*" customers, "K*"
// suppliers, or one person account) reaches SQL only bound. The definition
// string holds pattern, month and view kind but no year: a one-month item
// restored from it asks for its month in the calculation year (not in the
// year 0).
#include <string>

#include "KtChef/item.h"

namespace ktchef {

// View kinds of the open-items item.
enum OpViewKind : int { kOpByKind = 0, kOpByAccount = 1, kOpByNumber = 2, kOpByDueMonth = 3, kOpInMonth = 4 };

inline constexpr std::size_t kMaxAccountPattern = 8;

}  // namespace ktchef

class CCLOp : public CCLItem {
public:
    CCLOp(HWND main, HWND chart, HWND list, HWND picture, HWND tree);
    CCLOp(const CCLOp& source);

    void SetData(int viewKind, const char* account, int month, int year);
    const std::string& Account() const { return m_Account; }
    int ViewKind() const { return m_ViewKind; }
    int Month() const { return m_Month; }
    int Year() const { return m_Year; }

    std::optional<ktchef::ItemQuery> GetSQLQueryString() override;
    tagWUXRECORD* CreateQueryRecord() override;
    int DDXStart(tagWUXRECORD* record) override;
    int DDXEnd(tagWUXRECORD* record) override;
    std::string GetTitle(int detailed) override;
    std::string& Save(std::string& definition) override;
    const char* Load(const char* definition) override;
    int GetIconIndex() override;
    int CreateChildren() override;
    CCLItem* GetFreeChild() override;
    int CanBeCalculated() override;
    ktchef::DrillDownOffer GetDrillDownDirection() override;
    CCLItem* GetDrillDownChild(unsigned direction, unsigned row) override;
    int GetId() override;
    int CanBeSentAsLetter() override;

private:
    // A copy of the item with another kind, pattern and due month, inserted
    // as first child of the item's node; null when the item has no node.
    CCLOp* insertCopy(int viewKind, const std::string& account, int month, int year);
    // The last direct child that passes the test.
    template <typename Test>
    CCLOp* lastChild(Test test) const;

    std::string m_Account = "*";
    int m_ViewKind = ktchef::kOpByKind;
    int m_Month = 0;
    int m_Year = 0;
};
