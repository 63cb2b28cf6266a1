// The statutory depreciation table: its rows, the tree list and the editor
// of the entries below a heading.
#include "BuchhaltMain/statutory_depreciation.h"

#include "BuchhaltMain/closing_right.h"
#include "BuchhaltMain/module_instance.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/print_selection.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

// Keeps one country's part of the table as rows whose search code places them in a tree, from
// element 9 at the top down to element 0. BrowseAfATabelle makes sure the root exists, then runs
// the list, which prints and deletes rows and opens the editor for a heading. The editor fills its
// grid from StatutoryChildren, checks a changed row when it is left, and on OK hands the whole
// grid to SaveStatutoryChildren, which writes it in one transaction. A useful life of zero marks a
// heading throughout.
constexpr int kChapterLevel = 9;
constexpr WORD kTaxAuthority = 1;
constexpr LONG kHighestGroup = 99;
// Upper end of a branch when reading, and the largest number accepted when saving, so the cast to
// WORD there loses nothing.
constexpr WORD kHighestNumber = 32767;
constexpr int kFirstNumber = 5;
constexpr BYTE kNumberLocked = 6, kNumberOpen = 5;
constexpr WORD kEntryGrid = m::itAfAEintraege;
constexpr DWORD kShowFlags = BRF_SEARCH | BRF_CHOOSE | BRF_PRINT;
constexpr DWORD kEditFlags = BRF_EDIT | BRF_DELETE;
constexpr std::size_t kRootNameSize = 30;

qvx::RecordPtr openTable(HWND mainWindow, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, "AfATabel", mode));
}

tagTREEVAL codeOf(const tagWUXRECORD* r) { return qvx::FieldValue<tagTREEVAL>(r, k::AfATabelleCode); }

// Clears the record before searching, so callers must take what they need from it before they
// search again.
bool findRow(tagWUXRECORD* r, LONG country, const tagTREEVAL& code)
{
    ClearRecord(r);
    qvx::SetLongField(r, k::AfATabelleLand, country);
    SetFieldValue(r, k::AfATabelleCode, &code);
    return dbFind(r, k::AfATabelleLandCode) != 0;
}

bool isHeading(const tagWUXRECORD* r) { return qvx::LongField(r, k::AfATabelleND) == 0; }

// The list of one country's table.
class StatutoryList : public CBrowser {
public:
    StatutoryList(HWND mainWindow, LONG country) : mainWindow_(mainWindow), country_(country) {}
    bool open(tagWUXRECORD* preselection);
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    void editBelow(const tagWUXRECORD* heading);
    void print(tagWUXRECORD* record);
    bool mayEdit() const { return HasClosingRight(mainWindow_); }

    HWND mainWindow_;
    LONG country_;
};

bool StatutoryList::open(tagWUXRECORD* preselection)
{
    // Without the right the edit and delete commands are not offered at all; MayDoClosingWork is
    // asked as well when either one starts.
    const DWORD flags = kShowFlags | (mayEdit() ? kEditFlags : 0);
    if (!Open(mainWindow_, Instance(), "BrAfATabelle", preselection, flags)) return false;
    // A list whose filter cannot be set counts as not opened, since it would mix the rows of
    // several countries.
    return BrowserSetSQLFilter(GetSafeHwnd(), "AfATabelleLand = ?", {country_}) != 0;
}

int StatutoryList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT: print(p->pRecord); return 1;
    case BREVENT_COMMAND:
        if (p->nID != BRCMD_EDIT) return 0;
        // A code with element 0 filled has no level left below it, so nothing opens there. The
        // command counts as handled either way.
        if (p->pRecord && isHeading(p->pRecord) && codeOf(p->pRecord).level[0] == 0 && MayDoClosingWork(mainWindow_))
            editBelow(p->pRecord);
        return 1;
    case BREVENT_SELCHANGE:
        BrowserEnableCommand(GetSafeHwnd(), BRCMD_EDIT, p->pRecord && isHeading(p->pRecord));
        return 1;
    case BREVENT_DELETEBEGIN:
        if (!MayDoClosingWork(mainWindow_)) return 0;
        // The root has chapter 0 and the tax authority chapter 1, so this one comparison keeps
        // both from being deleted; chapters from 2 on may go.
        if (p->pRecord && codeOf(p->pRecord).level[kChapterLevel] <= kTaxAuthority) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sFinanzamtLoeschen);
            return 0;
        }
        return 1;
    case BREVENT_TREEDELETE:
        // The branch is read by code alone: a row of another country's table
        // stops the deletion rather than going with it.
        return p->pRecord && qvx::LongField(p->pRecord, k::AfATabelleLand) == country_ ? 1 : 0;
    default: return CBrowser::OnEvent(event, p);
    }
}

// The rows of the list's country only.
int ownCountry(tagWUXRECORD* row, void* user)
{
    return qvx::LongField(row, k::AfATabelleLand) == *static_cast<const LONG*>(user) ? 1 : 0;
}

// The whole table of the country, in tree order.
void StatutoryList::print(tagWUXRECORD* record)
{
    if (!record) return;
    // Start and end of the range are copies of their own, so they stay apart from the record the
    // printing works with.
    qvx::RecordPtr from(CreateDuplicateRecord(record));
    qvx::RecordPtr to(CreateDuplicateRecord(record));
    if (!from || !to) return;
    const int blocks[5] = {1, 2, 3, 4, 4};
    const std::string title = ktutils::LoadText(m::sAfATabelle, Instance());
    const int printed = PrintSelection2(mainWindow_, record, from.get(), to.get(), k::AfATabelleCode, title.c_str(),
                                        nullptr, "BuchhaltMain", "AfA-Tabelle", blocks, ownCountry, &country_);
    // Only a negative result is reported as an error; zero passes without a message.
    if (printed < 0) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sAfATabelleFehler);
}

// ------------------------------------------------------------ the editor

struct LevelEditor {
    HWND mainWindow;
    LONG country;
    tagTREEVAL heading;
    // One record shared by each read from and write to the grid, so its content lasts only until
    // the next entryOf.
    qvx::RecordPtr row;
};

StatutoryEntry entryOf(const LevelEditor& e, HWND dialog, int index)
{
    // The values are copied into the entry, so the shared record is free again as soon as this
    // returns.
    ClearRecord(e.row.get());
    DlgTableGetRecord(dialog, kEntryGrid, e.row.get(), index);
    return StatutoryEntry{qvx::LongField(e.row.get(), m::TmpTbsNr), qvx::TextField(e.row.get(), m::TmpTbsName),
                          qvx::LongField(e.row.get(), m::TmpTbsND), qvx::LongField(e.row.get(), m::TmpTbsGr)};
}

std::vector<StatutoryEntry> gridEntries(const LevelEditor& e, HWND dialog)
{
    std::vector<StatutoryEntry> entries;
    // Entry i is grid row i. SaveStatutoryChildren relies on this when it names a bad row by its
    // index.
    for (int i = 0; i < DlgTableGetSize(dialog, kEntryGrid); ++i) entries.push_back(entryOf(e, dialog, i));
    return entries;
}

void refuseRow(HWND dialog, UINT message, int row, WORD field)
{
    DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, message);
    DlgTableItemPostSetFocus(dialog, kEntryGrid, static_cast<WORD>(row), field);
}

// A row left: a kind needs its group; a row above the last may not take
// the last row's number.
int rowLeft(const LevelEditor& e, HWND dialog, int row)
{
    const StatutoryEntry entry = entryOf(e, dialog, row);
    // Only a missing group is caught here; one out of range, such as 100, is refused when the grid
    // is saved.
    if (entry.life && !entry.group) {
        refuseRow(dialog, m::sAfAFeldLeer, row, m::TmpTbsGr);
        return 1;
    }
    const int last = DlgTableGetSize(dialog, kEntryGrid) - 1;
    if (row < last && entry.number && entry.number == entryOf(e, dialog, last).number) {
        refuseRow(dialog, m::sAfANummerVergeben, row, m::TmpTbsNr);
        return 1;
    }
    return 0;
}

// A new row after the current one, numbered by the proposal; none under
// the tax authority.
void newRow(const LevelEditor& e, HWND dialog, int current)
{
    // The chapter is read from the heading being edited, so the ban holds at every depth below
    // chapter 1.
    if (e.heading.level[kChapterLevel] == kTaxAuthority) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, m::sFinanzamtNeu);
        return;
    }
    if (current < 0) return;
    const StatutoryEntry entry = entryOf(e, dialog, current);
    // A row still without number or name gets no successor, so unfinished rows do not pile up.
    if (!entry.number || entry.name.empty()) return;
    ClearRecord(e.row.get());
    // The entry was copied out above, so the shared record can now be cleared and reused for the
    // new row.
    qvx::SetLongField(e.row.get(), m::TmpTbsNr, NextStatutoryNumber(entry.number));
    const int at = DlgTableAddRecord(dialog, kEntryGrid, e.row.get(), current + 1);
    if (at >= 0) DlgTableItemSetState(dialog, kEntryGrid, static_cast<WORD>(at), m::TmpTbsNr, kNumberOpen);
}

int levelEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const LevelEditor& e = *reinterpret_cast<const LevelEditor*>(user);
    switch (event) {
    // A nonzero result refuses the event. Rows left unchanged are not checked, so stored entries
    // can be passed through freely.
    case DLGEVENT_EXIT: return p->nRow >= 0 && p->bChanged ? rowLeft(e, p->hDlg, p->nRow) : 0;
    case DLGEVENT_TABLENEWROW: newRow(e, p->hDlg, p->nRow); return 0;
    case DLGEVENT_OK: {
        int bad = -1;
        // Zero lets OK go through. On failure the dialog stays open with its entries, and the
        // focus goes to the group cell if a row was to blame.
        if (SaveStatutoryChildren(e.mainWindow, e.country, e.heading, gridEntries(e, p->hDlg), &bad)) return 0;
        if (bad >= 0) refuseRow(p->hDlg, m::sAfAFeldLeer, bad, m::TmpTbsGr);
        return 1;
    }
    default: return 0;
    }
}

void StatutoryList::editBelow(const tagWUXRECORD* heading)
{
    // The event handler gets the address of this local, which must therefore outlive the dialog;
    // DlgDo and DlgClose both run before it goes out of scope.
    LevelEditor e{mainWindow_, country_, codeOf(heading),
                  qvx::RecordPtr(CreateRecord(mainWindow_, Instance(), "#5022"))};
    if (!e.row || StatutoryChildLevel(e.heading) < 0) return;
    const HWND dialog = DlgOpen(mainWindow_, Instance(), "AfATabD", reinterpret_cast<LPARAM>(&e));
    if (!dialog) return;
    DlgOnEvent(dialog, 0, DLGEVENT_EXIT | DLGEVENT_TABLENEWROW | DLGEVENT_OK, levelEvent);
    DlgSetItemValue(dialog, m::itAfAEbene, QVT_TEXT, qvx::TextField(heading, k::AfATabelleName).c_str());
    DlgTableClear(dialog, kEntryGrid);
    std::vector<StatutoryEntry> entries = StatutoryChildren(mainWindow_, country_, e.heading);
    // A heading without children starts with one unnamed row numbered 5. Left unnamed it is passed
    // over when saving, so OK on an untouched grid stores nothing.
    if (entries.empty()) entries.push_back({kFirstNumber, "", 0, 0});
    for (const StatutoryEntry& entry : entries) {
        ClearRecord(e.row.get());
        qvx::SetLongField(e.row.get(), m::TmpTbsNr, entry.number);
        SetFieldValue(e.row.get(), m::TmpTbsName, entry.name.c_str());
        qvx::SetLongField(e.row.get(), m::TmpTbsND, entry.life);
        qvx::SetLongField(e.row.get(), m::TmpTbsGr, entry.group);
        const int at = DlgTableAddRecord(dialog, kEntryGrid, e.row.get(), -1);
        // Stored entries keep their number; a new first entry may take another.
        if (at >= 0 && !entry.name.empty())
            DlgTableItemSetState(dialog, kEntryGrid, static_cast<WORD>(at), m::TmpTbsNr, kNumberLocked);
    }
    DlgTableItemSetFocus(dialog, kEntryGrid, 0, m::TmpTbsName);
    DlgDo(dialog);
    DlgClose(dialog);
    // The branch is read again after every run of the dialog, whether it was stored or cancelled.
    const tagTREEVAL code = e.heading;
    BrowserTreeRefresh(GetSafeHwnd(), &code);
}

}  // namespace

// For a heading with element 9 = 2 and element 8 = 5 the children fill level 7; for the root they
// fill level 9. Callers must stop on -1, as it is no valid index.
int StatutoryChildLevel(const tagTREEVAL& heading)
{
    for (int i = kChapterLevel; i >= 0; --i)
        if (heading.level[i] == 0) return i;
    return -1;
}

// The integer division leaves a gap of at least 2 and at most 6: after 8 comes 14 / 5 * 5 = 10,
// after 4 also 10.
LONG NextStatutoryNumber(LONG after) { return (after + 6) / 5 * 5; }

Currency StatutoryRate(LONG life)
{
    // Guards the division: a heading has no useful life and so a zero rate. A life of 8 years
    // gives 100 / 8 = 12.50.
    if (life <= 0) return Currency();
    Currency rate = Currency(100) / static_cast<int>(life);
    rate.Round(2, 0);
    return rate;
}

bool EnsureStatutoryRoot(HWND mainWindow, LONG country)
{
    qvx::RecordPtr r = openTable(mainWindow, ktutils::kOpenReadWrite);
    if (!r) return false;
    const tagTREEVAL root{};
    // An existing root is left as it is, so calling this before each list adds no second one and
    // keeps its name.
    if (findRow(r.get(), country, root)) return true;
    ClearRecord(r.get());
    qvx::SetLongField(r.get(), k::AfATabelleLand, country);
    SetFieldValue(r.get(), k::AfATabelleCode, &root);
    std::string name = ktutils::LoadText(m::sAfATabellen, Instance());
    // The loaded text may be of any length, so it is cut to 30 characters before it is stored.
    if (name.size() > kRootNameSize) name.resize(kRootNameSize);
    SetFieldValue(r.get(), k::AfATabelleName, name.c_str());
    return dbStore(r.get(), k::AfATabelleLandCode) != 0;
}

std::vector<StatutoryEntry> StatutoryChildren(HWND mainWindow, LONG country, const tagTREEVAL& heading)
{
    std::vector<StatutoryEntry> children;
    const int level = StatutoryChildLevel(heading);
    qvx::RecordPtr r = openTable(mainWindow, ktutils::kOpenRead);
    if (level < 0 || !r) return children;
    // The branch ends at the heading's code with the child level set to 32767: below chapter 2
    // that is 2.32767, and chapter 3 lies beyond it.
    tagTREEVAL bound = heading;
    bound.level[level] = kHighestNumber;
    // Sets the position only; the heading itself is not wanted, so the walk starts with the next
    // greater key and the result is not needed.
    findRow(r.get(), country, heading);
    for (bool found = dbFindGreater(r.get(), k::AfATabelleLandCode); found;
         found = dbGetNext(r.get(), k::AfATabelleLandCode)) {
        const tagTREEVAL code = codeOf(r.get());
        if (qvx::LongField(r.get(), k::AfATabelleLand) != country || ValueCompare(&code, &bound, QVT_SEARCHCODE) > 0)
            break;
        // Rows deeper in the branch lie between the children. Below chapter 2, where level is 8,
        // 2.5 has element 7 empty and is taken, while 2.5.3 has it filled and is skipped. At level
        // 0 nothing can lie deeper.
        if (level > 0 && code.level[level - 1] != 0) continue;
        const LONG group = qvx::LongField(r.get(), k::AfATabelleGr);
        children.push_back({code.level[level], qvx::TextField(r.get(), k::AfATabelleName),
                            qvx::LongField(r.get(), k::AfATabelleND), group > 0 ? group : 0});
    }
    return children;
}

// Adds and updates only: a stored child that is not among the entries stays in the table.
bool SaveStatutoryChildren(HWND mainWindow, LONG country, const tagTREEVAL& heading,
                           const std::vector<StatutoryEntry>& entries, int* badRow)
{
    *badRow = -1;
    const int level = StatutoryChildLevel(heading);
    qvx::RecordPtr r = openTable(mainWindow, ktutils::kOpenReadWrite);
    // The transaction is begun last, so the early return never leaves one open.
    if (level < 0 || !r || !dbBeginTrans(mainWindow)) return false;
    bool ok = true;
    // Runs from the last entry to the first. Of several kinds with a bad group the lowest in the
    // grid is therefore reported, and if two entries share a number the upper one is written last
    // and stays.
    for (int i = static_cast<int>(entries.size()) - 1; ok && i >= 0; --i) {
        const StatutoryEntry& e = entries[static_cast<std::size_t>(i)];
        if (e.number <= 0 || e.number > kHighestNumber || e.name.empty()) continue;
        tagTREEVAL code = heading;
        code.level[level] = static_cast<WORD>(e.number);
        const bool exists = findRow(r.get(), country, code);
        if (!exists) {
            ClearRecord(r.get());
            qvx::SetLongField(r.get(), k::AfATabelleLand, country);
            SetFieldValue(r.get(), k::AfATabelleCode, &code);
        }
        SetFieldValue(r.get(), k::AfATabelleName, e.name.c_str());
        if (!e.life) {
            qvx::SetLongField(r.get(), k::AfATabelleND, 0);
            qvx::SetMoneyField(r.get(), k::AfATabelleP, Currency());
            qvx::SetLongField(r.get(), k::AfATabelleGr, 0);
        } else {
            // The rate is computed only for a new kind or a changed life. A stored rate that
            // differs from the linear one survives a mere change of name or group; going from 8 to
            // 10 years sets it to 10.00.
            if (!exists || qvx::LongField(r.get(), k::AfATabelleND) != e.life) {
                qvx::SetLongField(r.get(), k::AfATabelleND, e.life);
                qvx::SetMoneyField(r.get(), k::AfATabelleP, StatutoryRate(e.life));
            }
            // Entries further down may already be written at this point; the abort below takes
            // them back.
            if (e.group <= 0 || e.group > kHighestGroup) {
                *badRow = i;
                ok = false;
                break;
            }
            qvx::SetLongField(r.get(), k::AfATabelleGr, e.group);
        }
        ok = exists ? dbUpdate(r.get(), k::AfATabelleLandCode) != 0 : dbStore(r.get(), k::AfATabelleLandCode) != 0;
    }
    // A failed commit is treated like a failed write, so both end in the abort.
    if (ok && dbEndTrans(mainWindow)) return true;
    dbAbortTrans(mainWindow);
    return false;
}

}  // namespace buchhaltmain

LONG BrowseAfATabelle(HWND mainWindow, tagWUXRECORD* preselection, tagWUXRECORD* record, LONG)
{
    const LONG country = KtGetLand(mainWindow);
    // Must come before the list: the editor needs a selected heading, and an empty table would
    // offer none to start from.
    if (!buchhaltmain::EnsureStatutoryRoot(mainWindow, country)) return 0;
    buchhaltmain::StatutoryList list(mainWindow, country);
    // The preselection counts only when no record is given.
    if (!list.open(record ? record : preselection)) return 0;
    return list.Run(k::AfATabelleCode, nullptr);
}
