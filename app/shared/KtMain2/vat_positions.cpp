// VAT-return lines: the browse list with its edit page, on which the two
// parts of a line (turnover and tax) are edited as the rows of a grid, and
// the lists of form blocks. In a German company the lines are fixed by the
// tax form: none is added or deleted and only the comparison account can
// change.
#include <cstdio>
#include <string>

#include "KtMain2/evaluation_texts.h"
#include "KtMain2/ledger_account_lookup.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "br/br.h"
#include "controls/grid_types.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

constexpr DWORD kEditFlags = BRF_NEW | BRF_EDIT | BRF_DELETE | BRF_CHOOSE | BRF_SEARCH | BRF_PRINT;
constexpr DWORD kViewFlags = BRF_CHOOSE | BRF_SEARCH | BRF_PRINT;
constexpr DWORD kFixedLines = BRF_NEW | BRF_COPY | BRF_DELETE;
constexpr LONG kGermany = 49;
// The position of a letter is the choice index in the grid, the letter itself is what the line
// stores: index 4 stands for 'F'. Reordering the letters would change the meaning of stored lines.
constexpr char kKindCodes[] = "XSZPFTB";
constexpr LONG kLastTurnoverKind = 5;  // "Berechnung" only for the tax part
// One character per form block, so blocks above 9 go on with letters: 10 is 'a' and 20, the last
// one offered, is 'k'.
constexpr char kBlockDigits[] = "0123456789abcdefghijklm";
constexpr LONG kFormBlocks = 20;
constexpr int kFirstPage = 0;

// The grid rows: the turnover part and the tax part of a line.
struct GridRow {
    WORD kind, number, factor;
};
// The order is fixed: readGrid takes grid row i back into the fields of entry i, and onPageEvent
// treats row 0 as the turnover part.
constexpr GridRow kGridRows[] = {{k::UstVorArt, k::UstVorNr, k::UstVorStFaktor},
                                 {k::UstVorStArt, k::UstVorStNr, k::UstVorFaktor}};

// State of one open list. It lives on the stack of BrowseUStVor and reaches onVatListEvent as the
// user parameter. The gridRow record is a scratch buffer through which every grid row passes in
// both directions.
struct VatList {
    HWND mainWindow = nullptr;
    HWND frame = nullptr;
    bool fixed = false;
    qvx::RecordPtr gridRow;
};

// Usable only after BREVENT_EDITOPEN has set the frame; the helpers below that work on the page
// rely on it.
HWND firstPage(const VatList& list) { return DlgMultiGetDlg(list.frame, kFirstPage); }

// An empty number gives an empty name, since a line needs no comparison account. An account that
// is not found, or a table that cannot be opened, gives the "invalid" text in place of a name.
std::string accountNameOrInvalid(HWND mainWindow, const std::string& number)
{
    if (number.empty()) return "";
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", kOpenRead));
    if (!account) return Text(m::sUngueltig);
    SetFieldValue(account.get(), k::SachKtoNummer, number.c_str());
    if (!dbFind(account.get(), k::SachKtoNummer)) return Text(m::sUngueltig);
    char name[64] = "";
    GetFieldValue(account.get(), k::SachKtoBezeichnung, name);
    return name;
}

void showAccountName(VatList& list, const tagWUXRECORD* line)
{
    char number[16] = "";
    GetFieldValue(line, k::UstVorVergleichsKto, number);
    const std::string name = accountNameOrInvalid(list.mainWindow, number);
    DlgSetItemValue(firstPage(list), m::itUstVorKontoName, QVT_TEXT, name.c_str());
}

void fillGrid(VatList& list, const tagWUXRECORD* line)
{
    const HWND page = firstPage(list);
    tagWUXRECORD* row = list.gridRow.get();
    DlgTableClear(page, m::itUstVorZeilen);
    for (const GridRow& r : kGridRows) {
        // The buffer is shared by both rows, so it is emptied first; otherwise the tax row could
        // carry over values of the turnover row.
        ClearRecord(row);
        char code = 0;
        GetFieldValue(line, r.kind, &code);
        // The grid's choice column works with the index, the line with the letter; readGrid turns
        // it back with UstKindCode.
        const LONG index = UstKindIndex(code);
        SetFieldValue(row, m::UstZeilenTyp, &index);
        CopyField(row, m::UstZeilenNr, line, r.number);
        CopyField(row, m::UstZeilenFaktor, line, r.factor);
        DlgTableAddRecord(page, m::itUstVorZeilen, row, -1);
    }
}

void readGrid(VatList& list, tagWUXRECORD* line)
{
    const HWND page = firstPage(list);
    tagWUXRECORD* row = list.gridRow.get();
    for (int i = 0; i < 2; ++i) {
        // A row the grid cannot deliver is passed over, and its three fields in the line keep the
        // values they had.
        if (DlgTableGetRecord(page, m::itUstVorZeilen, row, i) < 0) continue;
        const GridRow& r = kGridRows[i];
        LONG index = 0;
        GetFieldValue(row, m::UstZeilenTyp, &index);
        const char code = UstKindCode(index);
        SetFieldValue(line, r.kind, &code);
        CopyField(line, r.number, row, m::UstZeilenNr);
        CopyField(line, r.factor, row, m::UstZeilenFaktor);
    }
}

void showBlocks(VatList& list, const tagWUXRECORD* line)
{
    for (WORD item : {k::UstVorBlockNr, k::UstVorInfoBlockNr}) {
        LONG block = 0;
        GetFieldValue(line, item, &block);
        // Selects by the block number that FillComboUstVorBlock attached to each entry, so the
        // combo boxes must be filled before a line is shown.
        ktutils::SelectData(firstPage(list), item, block);
    }
}

void readBlocks(VatList& list, tagWUXRECORD* line)
{
    for (WORD item : {k::UstVorBlockNr, k::UstVorInfoBlockNr}) {
        const LONG block = ktutils::SelectedData(firstPage(list), item, 0);
        SetFieldValue(line, item, &block);
    }
}

int onPageEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    if (event == DLGEVENT_LOOKUP && p->nItemID == k::UstVorVergleichsKto) {
        std::string number, name;
        // A cancelled choice still counts as handled and leaves both the number and the name on
        // the page as they are.
        if (!ChooseLedgerAccount(p->hDlg, number, name)) return 1;
        DlgSetItemValue(p->hDlg, k::UstVorVergleichsKto, QVT_TEXT, number.c_str());
        DlgSetItemValue(p->hDlg, m::itUstVorKontoName, QVT_TEXT, name.c_str());
        return 1;
    }
    // Only the turnover row is checked, and only when its kind was changed: choosing index 6 ('B')
    // there falls back to index 0 ('X'), while the tax row may keep it.
    if (event == DLGEVENT_EXIT && p->bChanged && p->nItemID == m::UstZeilenTyp && p->nRow == 0) {
        LONG kind = 0;
        DlgTableItemGetValue(p->hDlg, m::itUstVorZeilen, 0, m::UstZeilenTyp, QVT_CHOICE, &kind);
        if (kind > kLastTurnoverKind) {
            const LONG unused = 0;
            DlgTableItemSetValue(p->hDlg, m::itUstVorZeilen, 0, m::UstZeilenTyp, QVT_CHOICE, &unused);
        }
        return 1;
    }
    return 0;
}

int onVatListEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    VatList& list = *reinterpret_cast<VatList*>(user);
    switch (event) {
    case BREVENT_PRINT: UstVorList(list.mainWindow, p->pRecord, 0); return 1;
    case BREVENT_EDITOPEN:
        list.frame = p->hDlg;
        DlgMultiOnEvent(list.frame, kFirstPage, 0, DLGEVENT_EXIT | DLGEVENT_LOOKUP, onPageEvent);
        FillComboUstVorBlock(firstPage(list), k::UstVorBlockNr);
        FillComboUstVorBlock(firstPage(list), k::UstVorInfoBlockNr);
        if (list.fixed) GrayUStVorFields(p);
        return 1;
    case BREVENT_NEWRECORD:
        DlgSetItemValue(firstPage(list), m::itUstVorKontoName, QVT_TEXT, "");
        fillGrid(list, p->pRecord);
        showBlocks(list, p->pRecord);
        return 1;
    case BREVENT_COPYRECORD:
    case BREVENT_LOADRECORD:
        showAccountName(list, p->pRecord);
        fillGrid(list, p->pRecord);
        showBlocks(list, p->pRecord);
        // fillGrid has just cleared the grid and added its rows anew, so the grey state set when
        // the dialog opened has to be set again.
        if (list.fixed) GrayUStVorFields(p);
        return 1;
    case BREVENT_READDIALOG:
        // The plain page fields are read first; the grid and the block lists then write their own
        // values into the same record, so theirs are the ones that remain.
        DlgMultiGetRecord(list.frame, -1, p->pRecord);
        readGrid(list, p->pRecord);
        readBlocks(list, p->pRecord);
        return 1;
    case BREVENT_EDITCANCEL: return 1;
    default: return 0;
    }
}

}  // namespace

// An index outside 0 to 6 gives 'X', so a damaged choice value never reads past the letters.
char UstKindCode(LONG index) { return index >= 0 && index < 7 ? kKindCodes[index] : kKindCodes[0]; }

// An unknown letter, or the zero character of an empty field, gives index 0. Such a line is shown
// as 'X' and is stored as 'X' once the grid is read back.
LONG UstKindIndex(char code)
{
    for (LONG i = 0; i < 7; ++i)
        if (kKindCodes[i] == code) return i;
    return 0;
}

}  // namespace ktmain2

void FillComboUstVorBlock(HWND dialog, WORD item)
{
    using namespace ktmain2;
    DlgListClear(dialog, item);
    // The value 0 means that the line goes into no form block.
    DlgListAddString(dialog, item, ("0 " + Text(m::sNichtDrucken)).c_str(), 0);
    for (LONG n = 1; n <= kFormBlocks; ++n) {
        const std::string entry = std::string(1, kBlockDigits[n]) + " " + Text(m::sFormularblock) + std::to_string(n);
        DlgListAddString(dialog, item, entry.c_str(), n);
    }
}

// Leaves the comparison account alone, the one field that stays open when the lines are fixed. It
// needs both grid rows in place to set their cells.
int GrayUStVorFields(tagBROWSEREVENTPARAMS* params)
{
    using namespace ktmain2;
    if (!params) return 1;
    const HWND page = DlgMultiGetDlg(params->hDlg, kFirstPage);
    DlgItemEnable(page, k::UstVorText, FALSE);
    DlgItemEnable(page, k::UstVorBlockNr, FALSE);
    DlgItemEnable(page, k::UstVorInfoBlockNr, FALSE);
    for (WORD row = 0; row < 2; ++row)
        for (WORD field : {m::UstZeilenTyp, m::UstZeilenNr, m::UstZeilenFaktor})
            DlgTableItemSetState(page, m::itUstVorZeilen, row, field, qvx::TCS_GREY | qvx::TCS_VISIBLE);
    return 1;
}

// With a buffer in `line` the list starts at that line and, when the result is 1, the chosen
// number is written back; without one it opens with no record and returns only the result.
int BrowseUStVor(HWND mainWindow, char* line)
{
    using namespace ktmain2;
    VatList list;
    list.mainWindow = mainWindow;
    list.fixed = KtGetLand(mainWindow) == kGermany;
    list.gridRow.reset(CreateRecord(mainWindow, Instance(), 5050));
    qvx::RecordPtr record;
    if (line) record.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sUstVor", kOpenRead));
    if (!list.gridRow || (line && !record)) return 0;
    DWORD flags = ListFlags(mainWindow, kEditFlags, kViewFlags);
    // BRF_EDIT stays set, because the comparison account must remain changeable.
    if (list.fixed) flags &= ~kFixedLines;
    HBROWSER browser = BrowserOpen(mainWindow, Instance(), "BrUstVor", record.get(), flags,
                                   reinterpret_cast<LPARAM>(&list));
    if (!browser) return 0;
    BrowserAddEditDlg(browser, Instance(), "UstVor");
    BrowserOnEvent(browser, onVatListEvent);
    const int result = BrowserDo(browser, k::UstVorZeile, line ? line : "");
    BrowserClose(browser);
    if (result == 1 && line) {
        LONG number = 0;
        GetFieldValue(record.get(), k::UstVorZeile, &number);
        // The caller's buffer must hold 12 bytes, enough for the longest 32-bit number,
        // "-2147483648", and its end character.
        std::snprintf(line, 12, "%ld", static_cast<long>(number));
    }
    return result;
}
