// The list of dunning levels and its edit page "Mahn": the reminder text is
// edited one country at a time; changing the country keeps the text typed
// for the country shown before.
#include <string>

#include "KtMain1/dunning_levels.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/terms_shared.h"
#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "controls/memo.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace m = ids::KtMain1;

namespace ktmain1 {
namespace {

constexpr char kPercentUnit[] = " % ";
// The page's two date controls put these marks into the reminder text as they stand; nothing in
// the list replaces them with a date.
constexpr char kPaymentDate[] = "$Z";
constexpr char kKeyDate[] = "$S";
constexpr DWORD kHighestLevel = 99;

std::string ledgerCurrencyCode(HWND mainWindow)
{
    tagWUXRECORD* konst = nullptr;
    LONG index = -1;
    if (KtGetFKonst(mainWindow, &konst, FALSE) && konst) GetFieldValue(konst, ids::KtrWin::FKonstFibuWaehrung, &index);
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(index, code);
    return code;
}

class MahnLevelList : public CBrowser {
public:
    // company_ has to stay declared before shown_, which is set from it: members are initialized
    // in the order of their declaration, whatever the order written here.
    explicit MahnLevelList(HWND mainWindow)
        : mainWindow_(mainWindow),
          company_(KtGetLand(mainWindow)),
          shown_(company_),
          currency_(ledgerCurrencyCode(mainWindow))
    {
    }
    bool open();
    int OnEvent(int event, tagBROWSEREVENTPARAMS* params) override;

private:
    HWND page() const { return DlgMultiGetDlg(frame_, 0); }
    qvx::MemoEditor* editor() const;
    void editOpened(HWND frame);
    int rowShown(int event, tagWUXRECORD* row);
    void readPage(tagWUXRECORD* row);
    int keepText(tagWUXRECORD* row);
    void changed(WORD item, tagWUXRECORD* row);
    LONG chosenCountry() const;
    bool saveText(tagWUXRECORD* row);
    void loadText(const tagWUXRECORD* row);
    void showUnit(bool percent);
    void insert(const char* placeholder);
    DWORD nextLevel() const;

    HWND mainWindow_;
    HWND frame_ = nullptr;
    LONG company_;  // the company's country
    LONG shown_;    // the country whose text the editor shows
    std::string currency_;
};

bool MahnLevelList::open()
{
    if (!Open(mainWindow_, Instance(), "BrMahn", nullptr, MasterDataBrowseFlags(mainWindow_) | BRF_NORECORD))
        return false;
    return AddEditDlg(Instance(), "Mahn") >= 0;
}

int MahnLevelList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT: MahnList(mainWindow_, nullptr, nullptr); return 1;
    // page() and the editor need the frame, so it is held from here until the edit is cancelled;
    // changed does nothing without it.
    case BREVENT_EDITOPEN: editOpened(p->hDlg); return 1;
    case BREVENT_EDITCANCEL: frame_ = nullptr; return 1;
    case BREVENT_NEWRECORD:
    case BREVENT_COPYRECORD:
    case BREVENT_LOADRECORD: return rowShown(event, p->pRecord);
    case BREVENT_READDIALOG: readPage(p->pRecord); return 1;
    case BREVENT_CHECKSTORE: return keepText(p->pRecord);
    case BREVENT_CLICK:
    case BREVENT_CHANGED: changed(p->nID, p->pRecord); return 0;
    default: return CBrowser::OnEvent(event, p);
    }
}

qvx::MemoEditor* MahnLevelList::editor() const
{
    return qvx::ControlAs<qvx::MemoEditor>(RichEditGetControl(DlgGetItem(page(), m::itMahnText)));
}

void MahnLevelList::editOpened(HWND frame)
{
    frame_ = frame;
    HWND one = page();
    DlgListClear(one, m::itMahnLand);
    FillComboLand(mainWindow_, one, m::itMahnLand);
    // Each edit starts with the company's own country; the drop-down is set to the same value so
    // that shown_ and the selection agree.
    shown_ = company_;
    DlgListSetCurIndex(one, m::itMahnLand, DlgListFindIndex(one, m::itMahnLand, company_));
}

DWORD MahnLevelList::nextLevel() const
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow_, Instance(), "$sMahn", ktutils::kOpenRead));
    DWORD last = 0;
    if (r && dbGetLast(r.get(), m::MahnNr)) GetFieldValue(r.get(), m::MahnNr, &last);
    // The number after the highest one, not the first gap: levels 1, 2 and 5 propose 6. An empty
    // or unreadable table gives 1, and from 99 on the proposal stays 99.
    return last < kHighestLevel ? last + 1 : kHighestLevel;
}

// A new level or a copy proposes the next number; a copy keeps only the
// texts that belong to a country.
int MahnLevelList::rowShown(int event, tagWUXRECORD* row)
{
    if (event != BREVENT_LOADRECORD) {
        const DWORD next = nextLevel();
        SetFieldValue(row, m::MahnNr, &next);
    }
    if (event == BREVENT_COPYRECORD) DropUnassignedMahnTexts(row);
    // The row is shown for the country the drop-down has now; shown_ must be set first, as
    // loadText reads it.
    shown_ = chosenCountry();
    loadText(row);
    BOOL percent = FALSE;
    GetFieldValue(row, m::MahnBerechArt, &percent);
    DlgSetItemValue(page(), m::itMahnProzent, QVT_BOOL, &percent);
    showUnit(percent);
    return 0;
}

void MahnLevelList::readPage(tagWUXRECORD* row)
{
    DlgMultiGetRecord(frame_, -1, row);
    // Done after DlgMultiGetRecord, so the percent box has the last word on MahnBerechArt.
    BOOL percent = FALSE;
    DlgGetItemValue(page(), m::itMahnProzent, QVT_BOOL, &percent);
    SetFieldValue(row, m::MahnBerechArt, &percent);
}

// The text of the country shown goes into the row before it is stored;
// with all ten slots taken by other countries the row is not stored.
int MahnLevelList::keepText(tagWUXRECORD* row) { return saveText(row) ? 0 : 1; }

LONG MahnLevelList::chosenCountry() const
{
    const int index = DlgListGetCurIndex(page(), m::itMahnLand);
    // No line selected, as when the company's country is missing from the list, counts as the
    // company's country.
    return index >= 0 ? DlgListGetItemData(page(), m::itMahnLand, index) : company_;
}

bool MahnLevelList::saveText(tagWUXRECORD* row)
{
    qvx::MemoEditor* memo = editor();
    // Untouched text is left alone, so switching between countries just to read does not rewrite
    // slots or fail for lack of one.
    if (!memo || !memo->modifiedFlag()) return true;
    char* rtf = nullptr;
    DlgGetItemValue(page(), m::itMahnText, QVT_MEMO, &rtf);
    // The text belongs to shown_, not to the drop-down's current line, which may already be
    // another country.
    const bool ok = PutMahnText(row, shown_, rtf ? rtf : "");
    // The string read from the memo is released here, after PutMahnText has worked on its own
    // std::string copy of it.
    StringFree(&rtf);
    if (!ok) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, page(), m::sMahnZuVieleLaender);
        return false;
    }
    // Reset so that the same text is not saved again at the next country change or store.
    memo->setModified(false);
    return true;
}

void MahnLevelList::loadText(const tagWUXRECORD* row)
{
    // MahnTextFor alone would fall back to slot 0 and show another country's text, which a later
    // edit would then save under this country. Without a slot of its own the country gets an empty
    // editor.
    const int slot = MahnTextSlot(row, shown_);
    const std::string text = slot >= 0 ? MahnTextFor(row, shown_) : std::string();
    const char* memo = text.c_str();
    DlgSetItemValue(page(), m::itMahnText, QVT_MEMO, &memo);
}

void MahnLevelList::showUnit(bool percent)
{
    DlgSetItemValue(page(), m::itMahnEinheit, QVT_TEXT, percent ? kPercentUnit : currency_.c_str());
}

void MahnLevelList::insert(const char* placeholder)
{
    if (qvx::MemoEditor* memo = editor()) memo->insertText(placeholder);
}

// The dialog's row holds the texts while the level is edited: a change of
// country first keeps the text typed for the one shown.
void MahnLevelList::changed(WORD item, tagWUXRECORD* row)
{
    if (!frame_) return;
    if (item == m::itMahnLand) {
        const LONG country = chosenCountry();
        // Also ends any event that resetting the selection below may raise, since the country then
        // equals shown_.
        if (country == shown_ || !row) return;
        // Must run before shown_ changes, as saveText files the text under shown_. If all ten
        // slots are taken, the drop-down goes back so that it still names the country of the text
        // in the editor.
        if (!saveText(row)) {
            DlgListSetCurIndex(page(), m::itMahnLand, DlgListFindIndex(page(), m::itMahnLand, shown_));
            return;
        }
        shown_ = country;
        loadText(row);
    } else if (item == m::itMahnZahltermin) {
        insert(kPaymentDate);
    } else if (item == m::itMahnStichtag) {
        insert(kKeyDate);
    } else if (item == m::itMahnProzent) {
        BOOL percent = FALSE;
        DlgGetItemValue(page(), m::itMahnProzent, QVT_BOOL, &percent);
        showUnit(percent);
    }
}

}  // namespace
}  // namespace ktmain1

int BrowseMahn(HWND mainWindow)
{
    // A company without level 0 gets its first levels before the list opens; if that fails, no
    // list is shown.
    if (!ktmain1::EnsureMahnLevels(mainWindow)) return 0;
    ktmain1::MahnLevelList list(mainWindow);
    if (!list.open()) return 0;
    return list.Run(m::MahnNr);
}
