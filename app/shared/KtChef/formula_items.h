#pragma once
// The user's own key figures, made of copies of other items (members):
// the formula item (class id 8) computes one amount from a formula whose
// variables A, B, C ... are the totals of its members by position; the list
// item (class id 10) shows one row per member with its title and total.
// Both keep their members' definitions inside their own definition, so a
// formula or list can itself be a member. Members have no tree node and are
// calculated only through their owner, always anew.
//
// Editing happens in the overview window: the member list (and, for the
// formula, the formula field and its label) replaces the result while edit
// mode is on. Removing a member renames the ones behind it; the formula
// text is left as the user wrote it.
#include <memory>
#include <string>
#include <vector>

#include "KtChef/item.h"

// What formula and list items share: their members, the title and the
// member editor.
class CCLMemberItem : public CCLItem {
public:
    CCLMemberItem(HWND main, HWND chart, HWND list, HWND picture, HWND tree);
    // Copies of the members (those that cannot be copied are left out), the
    // title and the editor windows.
    CCLMemberItem(const CCLMemberItem& source);

    void SetTitle(const std::string& title) { m_strTitle = title; }
    const std::vector<std::unique_ptr<CCLItem>>& Members() const { return m_Members; }

    std::string GetTitle(int detailed) override;
    int CanBeCalculated() override;
    void SetCurrencyIdx(int index) override;
    int CanBeEdited() override;
    int BeginEdit() override;
    int EndEdit() override;
    int AddItem(CCLItem* member) override;
    int DelItem(int index) override;
    int Calculate(const PERIODE* period, int background) override;

protected:
    // The member list's row of a member at the position.
    virtual std::string memberRow(std::size_t position, CCLItem& member) const = 0;
    // The calculation after the members were calculated; the result.
    virtual int calculateMembers() = 0;
    // Whether the formula field and its label belong to the editor.
    virtual bool hasFormula() const = 0;
    // Appends the member count and each member's definition.
    void saveMembers(std::string& definition);
    // Reads the member count and the members; the position after them.
    const char* loadMembers(const char* definition);
    // Calculates every member for the item's period.
    void calculateEachMember();

    HWND m_hEditList = nullptr;
    HWND m_hEditFormula = nullptr;
    HWND m_hEditLabel = nullptr;
    std::vector<std::unique_ptr<CCLItem>> m_Members;
    std::string m_strTitle;
};

class CCLCalculator : public CCLMemberItem {
public:
    using CCLMemberItem::CCLMemberItem;

    void SetFormula(const std::string& formula) { m_strFormula = formula; }
    const std::string& GetFormula() const { return m_strFormula; }

    tagWUXRECORD* CreateQueryRecord() override;
    std::string& Save(std::string& definition) override;
    const char* Load(const char* definition) override;
    int GetIconIndex() override;
    int EndEdit() override;
    int SetExtraWindows(HWND list, HWND formula, HWND label) override;
    int GetId() override;

private:
    std::string memberRow(std::size_t position, CCLItem& member) const override;
    int calculateMembers() override;
    bool hasFormula() const override { return true; }

    std::string m_strFormula;
};

class CCLList : public CCLMemberItem {
public:
    using CCLMemberItem::CCLMemberItem;

    tagWUXRECORD* CreateQueryRecord() override;
    int DDXStart(tagWUXRECORD* record) override;
    std::string& Save(std::string& definition) override;
    const char* Load(const char* definition) override;
    int GetIconIndex() override;
    int SetExtraWindows(HWND list, HWND formula, HWND label) override;
    int GetId() override;

private:
    std::string memberRow(std::size_t position, CCLItem& member) const override;
    int calculateMembers() override;
    bool hasFormula() const override { return false; }
};

namespace ktchef {

// The variable name of the member at the position: 'A' + position.
std::string MemberLetter(std::size_t position);

}  // namespace ktchef
