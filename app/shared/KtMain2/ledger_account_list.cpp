// The list "Sachkontenliste": the selection dialog (number range, posting
// lock, system account, kind, favourites, sort key), then the print of the
// accounts that pass the selection.
#include <string>
#include <vector>

#include "KtMain2/fields.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "db/export_file.h"
#include "dlg/dlg.h"
#include "host/print_selection.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

// The dialog result that starts the print. The export and clipboard buttons end the dialog with
// their own item ids instead, and every other result leaves the list without output.
constexpr int kPrint = 1;
constexpr int kNoFlag = 0;
constexpr int kFlagSet = 1;

// The values of the selection that the row filter compares.
struct ListSelection {
    // While anyLock is set the filter ignores locked, and while anySystem is set it ignores
    // system, so those two values count only when their flag is false.
    bool anyLock = true;
    bool anySystem = true;
    bool favouritesOnly = false;
    LONG locked = 0;
    LONG system = 0;
    char kind = 0;
    std::string from, to;  // number range; empty: open
};

// The keys the list may be sorted by, each named by its first field.
struct SortKey {
    WORD key;
    WORD field;
};
// The first entry is the fallback: SachKtoList sorts by it when the key read from the dialog
// matches no entry.
constexpr SortKey kSortKeys[] = {
    {k::SachKtoNummer, k::SachKtoNummer},          {k::SachKtoSelKz, k::SachKtoSelektionsKz},
    {k::SachKtoUstKz, k::SachKtoUstAuswertungsKz}, {k::SachKtoSysKz1, k::SachKtoSysAuswertKz1},
    {k::SachKtoSysKz2, k::SachKtoSysAuswertKz2},   {k::SachKtoAnwKz1, k::SachKtoAnwAuswertKz1},
    {k::SachKtoAnwKz2, k::SachKtoAnwAuswertKz2},
};

// Row callback of the print and the export; user must point to a ListSelection that lives until
// they return. It gives 1 to keep the account and 0 to drop it, and a row must pass every test
// that the selection switches on.
int accountListFilter(tagWUXRECORD* record, void* user)
{
    const auto& s = *static_cast<const ListSelection*>(user);
    LONG value = 0;
    // The comma operator reads the field first and then compares. Both sides are reduced to true
    // or false, so any stored value other than 0 counts as locked: with locked = 1 a stored 0
    // drops the row and a stored 5 keeps it.
    if (!s.anyLock && (GetFieldValue(record, k::SachKtoBuchsperre, &value), (value != 0) != (s.locked != 0))) return 0;
    if (!s.anySystem && (GetFieldValue(record, k::SachKtoSysKto, &value), (value != 0) != (s.system != 0))) return 0;
    if (s.favouritesOnly && (GetFieldValue(record, k::SachKtoFavorit, &value), value == 0)) return 0;
    char kind = 0;
    GetFieldValue(record, k::SachKtoKontenArt, &kind);
    // Kind 0, the data of the empty list entry, and the character '0' both switch this test off.
    if (s.kind && s.kind != '0' && kind != s.kind) return 0;
    char number[16] = "";
    GetFieldValue(record, k::SachKtoNummer, number);
    // Both bounds are inclusive and compared as text, character by character. A range from "1000"
    // to "2000" keeps "1000" and "2000", but also "15", and it drops "900" because '9' sorts after
    // '2'.
    if (!s.from.empty() && s.from > number) return 0;
    if (!s.to.empty() && s.to < number) return 0;
    return 1;
}

// The entries carry 0 and 1 as data, which takeSelection later reads into locked and system; the
// list starts on "Nein".
void fillYesNo(HWND dialog, WORD item)
{
    DlgListAddString(dialog, item, "Nein", kNoFlag);
    DlgListAddString(dialog, item, "Ja", kFlagSet);
    DlgListSetCurIndex(dialog, item, 0);
}

bool checked(HWND dialog, WORD item)
{
    LONG value = 0;
    DlgGetItemValue(dialog, item, QVT_BOOL, &value);
    return value != 0;
}

// Returns 1 for an event it has dealt with and 0 for one it leaves alone.
int selectionEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    HWND dialog = p->hDlg;
    switch (event) {
    case DLGEVENT_CLICK:
        // The Yes/No list has a meaning only while its box is unchecked, so each click sets it to
        // the opposite of the box.
        if (p->nItemID == m::itSachKtoAusOhneSperre)
            DlgItemEnable(dialog, m::itSachKtoAusSperre, !checked(dialog, m::itSachKtoAusOhneSperre));
        else if (p->nItemID == m::itSachKtoAusOhneSystem)
            DlgItemEnable(dialog, m::itSachKtoAusSystem, !checked(dialog, m::itSachKtoAusOhneSystem));
        else if (p->nItemID == m::itSachKtoAusExport || p->nItemID == m::itSachKtoAusClipboard)
            DlgEnd(dialog, p->nItemID);
        else
            return 0;
        return 1;
    case DLGEVENT_LOOKUP: {
        if (p->nItemID != m::itSachKtoVon && p->nItemID != m::itSachKtoBis) return 0;
        HWND mainWindow = GetTopLevelWindow(dialog);
        qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
        // The browse starts from the text already typed, and the field is overwritten only when an
        // account was chosen, so closing the list keeps the entry.
        if (account &&
            BrowseSachKtoReadOnly(mainWindow, account.get(), ItemText(dialog, p->nItemID).c_str(), nullptr, '-') == 1) {
            char number[16] = "";
            GetFieldValue(account.get(), k::SachKtoNummer, number);
            DlgSetItemValue(dialog, p->nItemID, QVT_TEXT, number);
        }
        return 1;
    }
    default: return 0;
    }
}

// Fills the lists, sets the starting state and registers selectionEvent last. The record only
// supplies the field titles for the sort list.
void prepareSelection(HWND dialog, const tagWUXRECORD* record)
{
    fillYesNo(dialog, m::itSachKtoAusSperre);
    fillYesNo(dialog, m::itSachKtoAusSystem);
    DlgListAddString(dialog, m::itSachKtoAusArt, "", 0);
    FillComboKontenArt(dialog, m::itSachKtoAusArt);
    // FillComboKontenArt selects an account kind itself, so the empty entry has to be selected
    // after it; otherwise the dialog would start restricted to one kind.
    DlgListSetCurIndex(dialog, m::itSachKtoAusArt, 0);
    for (const SortKey& s : kSortKeys) {
        // A field without a title still gets an entry, with empty text, so that its key stays
        // selectable.
        const char* title = GetFieldTitle(record, s.field);
        DlgListAddString(dialog, m::itSachKtoAusSortierung, title ? title : "", s.key);
    }
    DlgListSetCurIndex(dialog, m::itSachKtoAusSortierung, 0);
    // Both boxes start checked, meaning no restriction, and the two lists are disabled below to
    // agree with that. The value is a LONG because checked() reads the same items as LONG.
    for (WORD box : {WORD(m::itSachKtoAusOhneSperre), WORD(m::itSachKtoAusOhneSystem)}) {
        const LONG on = 1;
        DlgSetItemValue(dialog, box, QVT_BOOL, &on);
    }
    DlgItemEnable(dialog, m::itSachKtoAusSperre, FALSE);
    DlgItemEnable(dialog, m::itSachKtoAusSystem, FALSE);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK | DLGEVENT_LOOKUP, selectionEvent);
}

// Copies the items into a plain structure, so it must run before DlgClose. Disabled lists are read
// too, which does no harm because the filter then ignores their values.
ListSelection takeSelection(HWND dialog)
{
    ListSelection s;
    s.anyLock = checked(dialog, m::itSachKtoAusOhneSperre);
    s.anySystem = checked(dialog, m::itSachKtoAusOhneSystem);
    s.favouritesOnly = checked(dialog, m::itSachKtoAusFavoriten);
    s.locked = ktutils::SelectedData(dialog, m::itSachKtoAusSperre, 0);
    s.system = ktutils::SelectedData(dialog, m::itSachKtoAusSystem, 0);
    s.kind = static_cast<char>(ktutils::SelectedData(dialog, m::itSachKtoAusArt, 0));
    s.from = ItemText(dialog, m::itSachKtoVon);
    s.to = ItemText(dialog, m::itSachKtoBis);
    return s;
}

}  // namespace

}  // namespace ktmain2

using namespace ktmain2;

// Returns 1 when the print or export went through, and 0 on cancel or failure.
LONG SachKtoList(HWND mainWindow, tagWUXRECORD*)
{
    qvx::RecordPtr accounts(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
    qvx::RecordPtr from(accounts ? CreateDuplicateRecord(accounts.get()) : nullptr);
    qvx::RecordPtr to(accounts ? CreateDuplicateRecord(accounts.get()) : nullptr);
    if (!accounts || !from || !to) return 0;
    HWND dialog = DlgOpen(mainWindow, Instance(), "SachKtoAus", 0);
    if (!dialog) return 0;
    prepareSelection(dialog, accounts.get());
    // The items can still be read after DlgDo returns. Selection and sort key are therefore taken
    // before DlgClose, even if the dialog was cancelled.
    const int code = DlgDo(dialog);
    ListSelection selection = takeSelection(dialog);
    const LONG key = ktutils::SelectedData(dialog, m::itSachKtoAusSortierung, 0);
    // The bounds carry only the account number. The filter tests the same range on each row, so it
    // also holds when the list is sorted by another key.
    SetFieldValue(from.get(), k::SachKtoNummer, selection.from.c_str());
    SetFieldValue(to.get(), k::SachKtoNummer, selection.to.c_str());
    DlgClose(dialog);
    const std::string title = Text(m::sSachKtoListe);
    const SortKey* sort = &kSortKeys[0];
    for (const SortKey& s : kSortKeys)
        if (s.key == key) sort = &s;
    if (code == m::itSachKtoAusExport || code == m::itSachKtoAusClipboard) {
        const int target = code == m::itSachKtoAusExport ? EXPORT_TO_FILE : EXPORT_TO_CLIPBOARD;
        // A result of 0 also counts as success here, whereas the print below needs a result above
        // 0.
        return ExportSelection(mainWindow, accounts.get(), from.get(), to.get(), sort->key, title.c_str(), target,
                               nullptr, accountListFilter, &selection) >= 0
                   ? 1
                   : 0;
    }
    if (code != kPrint) return 0;
    const int blocks[5] = {1, 2, 3, 4, 0};
    const int result = PrintSelection2(mainWindow, accounts.get(), from.get(), to.get(), sort->key, title.c_str(),
                                       GetFieldTitle(accounts.get(), sort->field), "KtMain2", "Sachkontenliste", blocks,
                                       accountListFilter, &selection);
    // Only a negative result brings up the message; 0 ends the function quietly.
    if (result < 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sSachKtoDruckFehler);
        return 0;
    }
    return result > 0 ? 1 : 0;
}
