/*
 * Builds key figures out of other key figures: an item holds copies of its members, calculates
 * them for its own period, and turns their totals into result rows. Calculate guards the run and
 * sets the node's icon, calculateMembers of the class fills the rows through the DDX steps, and
 * the dialog is told afterwards. The position in m_Members ties things together: it gives the
 * variable letter, the row in the editor and the order in the stored definition. Save and Load
 * must treat the fields in the same order, since a definition has no field names. The editor
 * windows have to be set before BeginEdit for the member list to appear.
 */
#include "KtChef/formula_items.h"

#include <cstdio>

#include "KtChef/module_instance.h"
#include "KtMain1/calculate.h"
#include "KtUtils/module_instance.h"
#include "controls/control.h"
#include "controls/control_messages.h"
#include "controls/listview.h"
#include "dlg/dlg.h"
#include "ids/KtChef.h"
#include "utils/list.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace s = ids::KtChef;
using namespace ktchef;

namespace {

constexpr int kRecordFormula = 6000;
constexpr int kRecordList = 6001;
// The member list's columns: the letter and the title, or the title alone.
constexpr char kFormulaColumns[] = "$W[60'Name'|200'Bezeichnung']";
constexpr char kListColumns[] = "$W[200'Bezeichnung']";

// A null window or one without control is skipped, so callers need not check whether
// SetExtraWindows was called.
void showEditor(HWND window, bool on)
{
    if (qvx::Control* c = qvx::ControlFromWindow(window)) c->setVisible(on);
}

// The constant exists for its initializer, which enters both classes in the registry at program
// start. RegisterItemClass returns true, so the && goes on to the second registration.
[[maybe_unused]] const bool kMemberItemsRegistered =
    RegisterItemClass(kClassCalculator,
                      {[](const ItemWindows& w) -> CCLItem* {
                           return new CCLCalculator(w.main, w.chart, w.list, w.picture, w.tree);
                       },
                       [](CCLItem& source) -> CCLItem* {
                           return new CCLCalculator(static_cast<CCLCalculator&>(source));
                       }}) &&
    RegisterItemClass(
        kClassList,
        {[](const ItemWindows& w) -> CCLItem* { return new CCLList(w.main, w.chart, w.list, w.picture, w.tree); },
         [](CCLItem& source) -> CCLItem* { return new CCLList(static_cast<CCLList&>(source)); }});

}  // namespace

namespace ktchef {

// The letter is counted up from 'A': position 0 gives "A", position 2 gives "C".
std::string MemberLetter(std::size_t position) { return std::string(1, static_cast<char>('A' + position)); }

}  // namespace ktchef

// ---------------------------------------------------------------- members

CCLMemberItem::CCLMemberItem(HWND main, HWND chart, HWND list, HWND picture, HWND tree)
    : CCLItem(main, chart, list, picture, tree)
{
}

// Members are copied through the registry, so a nested formula or list copies its own members in
// turn. The copies belong to the new item, while the editor windows are shared with the source.
CCLMemberItem::CCLMemberItem(const CCLMemberItem& source)
    : CCLItem(source),
      m_hEditList(source.m_hEditList),
      m_hEditFormula(source.m_hEditFormula),
      m_hEditLabel(source.m_hEditLabel),
      m_strTitle(source.m_strTitle)
{
    for (const auto& member : source.m_Members)
        if (CCLItem* copy = DuplicateItem(member.get())) m_Members.emplace_back(copy);
}

// The detailed form appends the period of the last calculation, as m_Periode is set in Calculate.
std::string CCLMemberItem::GetTitle(int detailed)
{
    std::string title = m_strTitle;
    if (detailed) title += ktutils::FormatText(Instance(), s::sPeriodeJahr, calculationPeriod(), calculationYear());
    return title;
}

int CCLMemberItem::CanBeCalculated() { return 1; }
int CCLMemberItem::CanBeEdited() { return 1; }

// The members get the index too, because their totals are read back from formatted cells and have
// to be in the currency of the owner's result.
void CCLMemberItem::SetCurrencyIdx(int index)
{
    for (auto& member : m_Members) member->SetCurrencyIdx(index);
    CCLItem::SetCurrencyIdx(index);
}

// The definitions follow the count back to back without an end mark, so reading them relies on
// each member's Load stopping right behind its own fields.
void CCLMemberItem::saveMembers(std::string& definition)
{
    AppendField(definition, static_cast<int>(m_Members.size()));
    for (auto& member : m_Members) member->Save(definition);
}

const char* CCLMemberItem::loadMembers(const char* definition)
{
    m_Members.clear();
    DefinitionReader r(definition);
    const int count = r.number().value_or(0);
    const char* position = r.position();
    // The count is an upper limit: text that runs out of separators ends the loop early and keeps
    // the members read so far. A missing count reads as 0.
    for (int i = 0; i < count; ++i) {
        const auto classId = DefinitionClassId(position);
        if (!classId) break;
        const char* end = classId->second;
        // Unknown classes make nothing; the reading goes on behind their id.
        if (CCLItem* member = CreateItemFromDefinition(classId->first, m_windows, classId->second, &end))
            m_Members.emplace_back(member);
        position = end;
    }
    return position;
}

// The 0 for background gets past the early return of Calculate for an item that already holds a
// result. The return values are not looked at; a member without rows counts as 0 in GetValue.
void CCLMemberItem::calculateEachMember()
{
    // Members are calculated anew every time, on this thread.
    for (auto& member : m_Members) member->Calculate(&m_Periode, 0);
}

// Unlike the base version, this one sets m_hThread in the foreground as well, so a call arriving
// while the members are being calculated returns 0. A null period keeps the previous one. The
// return value 1 means that the run took place; m_bCalculated holds its outcome.
int CCLMemberItem::Calculate(const PERIODE* period, int background)
{
    if (!CanBeCalculated() || (m_bCalculated && background) || m_hThread) return 0;
    if (period) m_Periode = *period;
    // The choice is kept in a local so that the busy icon and the wait cursor set before the run
    // are undone by the matching branch after it.
    const bool marked = m_hTreeItem && background;
    m_hThread = 1;
    if (marked) {
        TreeViewSetItemImage(m_windows.tree, m_hTreeItem, GetIconIndex() + 1, GetIconIndex() + 1);
        MouseWait();
    }
    m_bCalculated = calculateMembers();
    if (marked) {
        TreeViewSetItemImage(m_windows.tree, m_hTreeItem, GetIconIndex() + 2, GetIconIndex() + 2);
        MouseNormal();
    }
    // Cleared before the dialog is notified, so that its handler finds a finished item that can be
    // calculated again.
    m_hThread = 0;
    // The overview redraws the item when it is the selected one.
    if (HWND dialog = GetParent(m_windows.tree)) DlgCustomEvent(dialog, 0, reinterpret_cast<LPARAM>(this));
    return 1;
}

// The member list is rebuilt from m_Members on each call, which is why DelItem can use it as a
// refresh. The column format has to fit the text of memberRow: letter, tab and title for a
// formula, the title alone for a list.
int CCLMemberItem::BeginEdit()
{
    for (HWND w : {m_windows.chart, m_windows.list, m_windows.picture}) showEditor(w, false);
    showEditor(m_hEditList, true);
    showEditor(m_hEditFormula, hasFormula());
    showEditor(m_hEditLabel, hasFormula());
    if (m_hEditList) {
        ListViewClear(m_hEditList);
        SendMessage(m_hEditList, QM_SETFORMAT, 0,
                    reinterpret_cast<LPARAM>(hasFormula() ? kFormulaColumns : kListColumns));
        for (std::size_t i = 0; i < m_Members.size(); ++i)
            ListViewInsertItem(m_hEditList, -1, memberRow(i, *m_Members[i]).c_str(), 0);
    }
    return 1;
}

int CCLMemberItem::EndEdit()
{
    for (HWND w : {m_windows.chart, m_windows.list, m_hEditList, m_hEditFormula, m_hEditLabel}) showEditor(w, false);
    showEditor(m_windows.picture, true);
    return 1;
}

// The passed item stays with the caller, since a copy is stored. A null item or one that cannot be
// copied changes nothing, and the result is 1 all the same.
int CCLMemberItem::AddItem(CCLItem* member)
{
    CCLItem* copy = DuplicateItem(member);
    if (!copy) return 1;
    m_Members.emplace_back(copy);
    // The copy is already in the vector, so its position is the size less one: the third member
    // has position 2 and the letter C.
    if (m_hEditList) ListViewInsertItem(m_hEditList, -1, memberRow(m_Members.size() - 1, *copy).c_str(), 0);
    return 1;
}

// The index counts from 0, and one out of range is ignored. Removing index 1 from A, B, C destroys
// the second member and makes the former C the new B.
int CCLMemberItem::DelItem(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_Members.size()) return 1;
    m_Members.erase(m_Members.begin() + index);
    // The editor shows the members behind it with their new letters.
    EndEdit();
    // EndEdit is virtual, so a formula has already taken over the text of its field when the list
    // is filled again here.
    BeginEdit();
    return 1;
}

// ---------------------------------------------------------------- formula

tagWUXRECORD* CCLCalculator::CreateQueryRecord() { return CreateRecord(m_windows.main, Instance(), kRecordFormula); }

std::string CCLCalculator::memberRow(std::size_t position, CCLItem& member) const
{
    return MemberLetter(position) + "\t" + member.GetCompleteTitle(0);
}

// Two lists are built in step, the totals and their letters, so that entry i of one belongs to
// entry i of the other. DDXStart comes first because it empties the old rows and sets up the
// columns that DDXOneStep fills.
int CCLCalculator::calculateMembers()
{
    qvx::RecordPtr record(CreateQueryRecord());
    if (!record) return 0;
    const int result = DDXStart(record.get());
    HLIST values = ListNew(sizeof(tagCY));
    HLIST names = ListNew(ktmain1::kFormulaNameSize);
    calculateEachMember();
    for (std::size_t i = 0; i < m_Members.size(); ++i) {
        // GetValue adds up the member's first value column: rows of 1.000,00 and 250,00 enter the
        // formula as 1250.
        tagCY value = m_Members[i]->GetValue();
        ListAppend(values, &value);
        char name[ktmain1::kFormulaNameSize] = "";
        std::snprintf(name, sizeof name, "%s", MemberLetter(i).c_str());
        ListAppend(names, name);
    }
    tagCY amount{};
    LONG position = 0;
    // The evaluator shows its own message on an error; the amount stays empty.
    const bool valued = !m_strFormula.empty() && CalculateEx(m_windows.main, m_strFormula.c_str(), "", &amount,
                                                              &position, FALSE, FALSE, values, FALSE, names);
    ListFree(names);
    ListFree(values);
    SetFieldValue(record.get(), s::SumWert, &amount);
    DDXOneStep(record.get());
    // The row was made from a zero amount; blanking its cells keeps a failed or empty formula from
    // showing as a real 0. The row keeps its number of cells and so still fits the titles.
    if (!valued && !m_Rows.empty()) m_Rows.back().assign(m_Rows.back().size(), std::string());
    DDXEnd(record.get());
    return result;
}

// With "|" for the separator, a formula A-B titled Q without members is stored as 8|Q|A-B|0|.
std::string& CCLCalculator::Save(std::string& definition)
{
    AppendField(definition, kClassCalculator);
    AppendField(definition, m_strTitle);
    AppendField(definition, m_strFormula);
    saveMembers(definition);
    return definition;
}

// Starts behind the class id, which the caller has already read. A field without separator leaves
// the present title or formula unchanged.
const char* CCLCalculator::Load(const char* definition)
{
    m_Members.clear();
    DefinitionReader r(definition);
    if (auto title = r.text()) m_strTitle = *title;
    if (auto formula = r.text()) m_strFormula = *formula;
    return loadMembers(r.position());
}

// BeginEdit does not touch the text of the formula field, so the field must hold the current
// formula by the time this reads it back.
int CCLCalculator::EndEdit()
{
    CCLMemberItem::EndEdit();
    if (m_hEditFormula) m_strFormula = GetWindowText(m_hEditFormula);
    return 1;
}

int CCLCalculator::SetExtraWindows(HWND list, HWND formula, HWND label)
{
    m_hEditList = list;
    m_hEditFormula = formula;
    m_hEditLabel = label;
    return 1;
}

// The icons form a run of three: 15 at rest, 16 while a marked calculation runs, 17 after it.
int CCLCalculator::GetIconIndex() { return 15; }
int CCLCalculator::GetId() { return kClassCalculator; }

// ---------------------------------------------------------------- list

tagWUXRECORD* CCLList::CreateQueryRecord() { return CreateRecord(m_windows.main, Instance(), kRecordList); }

int CCLList::DDXStart(tagWUXRECORD* record)
{
    // Charted: the values, labelled by the member titles.
    m_nValueColumns = 2;
    // Both values are bit masks: 2 is bit 1, the second column, and 1 is bit 0, the first.
    // GetValue follows the value mask, so a list used as a member counts with the sum of its
    // amounts.
    m_nLabelColumns = 1;
    return CCLItem::DDXStart(record);
}

std::string CCLList::memberRow(std::size_t, CCLItem& member) const { return member.GetCompleteTitle(0); }

// Without members the result has columns but no rows and still counts as calculated.
int CCLList::calculateMembers()
{
    qvx::RecordPtr record(CreateQueryRecord());
    if (!record) return 0;
    const int result = DDXStart(record.get());
    calculateEachMember();
    for (auto& member : m_Members) {
        const std::string title = member->GetTitle(0);
        tagCY value = member->GetValue();
        // Both fields are set before DDXOneStep, which builds the row from whatever the record
        // holds at that moment.
        SetFieldValue(record.get(), s::SumBezeichnung, title.c_str());
        SetFieldValue(record.get(), s::SumWert, &value);
        DDXOneStep(record.get());
    }
    DDXEnd(record.get());
    return result;
}

std::string& CCLList::Save(std::string& definition)
{
    AppendField(definition, kClassList);
    AppendField(definition, m_strTitle);
    saveMembers(definition);
    return definition;
}

// Reads the fields in the order Save wrote them behind the class id: title, member count, members.
const char* CCLList::Load(const char* definition)
{
    m_Members.clear();
    DefinitionReader r(definition);
    if (auto title = r.text()) m_strTitle = *title;
    return loadMembers(r.position());
}

// The formula field and label are not kept; their handles stay null and showEditor passes over
// them.
int CCLList::SetExtraWindows(HWND list, HWND, HWND)
{
    m_hEditList = list;
    return 1;
}

int CCLList::GetIconIndex() { return 18; }
int CCLList::GetId() { return kClassList; }
