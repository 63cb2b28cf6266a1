// Evaluation texts: the two browse lists (grouped by sum lines, plain), the
// edit page with the protection of amount positions that accounts with
// balances depend on, and the check behind it.
#include "KtMain2/evaluation_texts.h"

#include <string>

#include "KtMain2/balances.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

constexpr DWORD kTextEditFlags = BRF_NEW | BRF_EDIT | BRF_COPY | BRF_DELETE | BRF_CHOOSE | BRF_SEARCH | BRF_PRINT;
constexpr DWORD kTextViewFlags = BRF_CHOOSE | BRF_SEARCH | BRF_PRINT;
constexpr std::size_t kQuestionTextLength = 40;

enum PositionKind : LONG { kAmount = 0, kText = 1, kSum = 2, kAuxiliary = 3 };

// Accounts pointing at the code by the system code field that have a
// balance in the year.
int accountsWithBalances(tagWUXRECORD* accounts, tagWUXRECORD* balances, WORD codeField, WORD index,
                         const std::string& code, LONG year)
{
    ClearRecord(accounts);
    SetFieldValue(accounts, codeField, code.c_str());
    if (!dbOpenQueryFilter(accounts, kOpenRead, index)) return 0;
    int count = 0;
    for (BOOL row = dbStepFirst(accounts); row; row = dbStepNext(accounts)) {
        ClearRecord(balances);
        SetFieldValue(balances, k::SaldenJahr, &year);
        SetFieldValue(balances, k::SaldenKonto, TextField(accounts, k::SachKtoNummer).c_str());
        if (dbFind(balances, k::SaldenSuchIndex) && HasSaldo(balances)) ++count;
    }
    return count;
}

// A bound drop-down list of a choice field gets the entries of the field's
// choice list ("$[a;b;c]"), each with its index as data.
void fillChoiceList(HWND page, WORD item, const tagWUXRECORD* record)
{
    const std::string mask = qvx::RecordFieldFormat(record, item);
    const std::size_t open = mask.find("$["), close = mask.find(']', open);
    if (open == std::string::npos || close == std::string::npos) return;
    DlgListClear(page, item);
    LONG index = 0;
    for (const std::string& entry : qvx::split(std::string_view(mask).substr(open + 2, close - open - 2), ';'))
        DlgListAddString(page, item, entry.c_str(), index++);
}

// The state of one run of an evaluation-text list.
struct TextList {
    HWND mainWindow = nullptr;
    char filter = 0;
    HWND frame = nullptr;
    LONG storedKind = -1;  // kind of the row opened for change, -1 for a new one
    int refused = 0;       // the last reading of the pages refused the change
};

// Reads the pages; a change of an amount position into a text or auxiliary
// position needs the check, a refusal puts the old kind back.
int readPages(TextList& list, tagWUXRECORD* row)
{
    DlgMultiGetRecord(list.frame, -1, row);
    list.refused = 0;
    const LONG kind = ktutils::LongField(row, k::BilanzTxtPosArt);
    if (list.storedKind != kAmount || (kind != kText && kind != kAuxiliary)) return 1;
    SetFieldValue(row, k::BilanzTxtPosArt, &list.storedKind);  // the check reads the kind stored
    if (BilzTxtSaldenCheck(list.frame, row, false)) {
        SetFieldValue(row, k::BilanzTxtPosArt, &kind);
        return 1;
    }
    list.refused = 1;
    DlgMultiSetField(list.frame, 0, k::BilanzTxtPosArt, row, k::BilanzTxtPosArt);
    DlgMultiSelect(list.frame, 0);
    return 1;
}

int onTextListEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    TextList& list = *reinterpret_cast<TextList*>(user);
    switch (event) {
    case BREVENT_PRINT: BilanzList(list.mainWindow, p->pRecord, static_cast<LPARAM>(list.filter)); return 1;
    case BREVENT_COMMAND:
        if (p->nID != m::cmdBilzTxtListe && p->nID != m::cmdBilzTxtBaum) return 0;
        BrowserEnd(p->hBrowser, p->nID);
        return 1;
    case BREVENT_EDITOPEN:
        list.frame = p->hDlg;
        for (WORD item : {k::BilanzTxtPosArt, k::BilanzTxtFormblock, k::BilanzTxtIsFF})
            fillChoiceList(DlgMultiGetDlg(list.frame, 0), item, p->pRecord);
        return 1;
    case BREVENT_NEWRECORD:
    case BREVENT_COPYRECORD: list.storedKind = -1; return 0;
    case BREVENT_LOADRECORD: list.storedKind = ktutils::LongField(p->pRecord, k::BilanzTxtPosArt); return 0;
    case BREVENT_READDIALOG: return readPages(list, p->pRecord);
    case BREVENT_CHECKSTORE: return list.refused;
    // A node of a tree answers 1 to go, a row of a list 1 to stay.
    case BREVENT_TREEDELETE: return BilzTxtSaldenCheck(list.mainWindow, p->pRecord, true);
    case BREVENT_CHECKDELETE: return BilzTxtSaldenCheck(list.mainWindow, p->pRecord, true) ? 0 : 1;
    case BREVENT_EDITCANCEL:
    case BREVENT_DELETEBEGIN:
    case BREVENT_DELETEEND: return 1;
    default: return 0;
    }
}

// One run of a list; its result or the command that switches the view.
int runTextList(TextList& list, tagWUXRECORD* record, bool plain, const char* code)
{
    const DWORD flags = ListFlags(list.mainWindow, kTextEditFlags, kTextViewFlags);
    HBROWSER browser = BrowserOpen(list.mainWindow, Instance(), plain ? "BrBilzNormal" : "BrBilzTxt", record, flags,
                                   reinterpret_cast<LPARAM>(&list));
    if (!browser) return 0;
    BrowserAddEditDlg(browser, Instance(), "BilzTxt");
    BrowserOnEvent(browser, onTextListEvent);
    BrowserSetFieldTitle(browser, k::BilanzTxtIsVorzeichen, "VZ", 3);
    BrowserSetFieldTitle(browser, k::BilanzTxtPosNummer, "Position", 8);
    BrowserSetFieldTitle(browser, k::BilanzTxtPosArt, "", 14);
    const int result = BrowserDo(browser, k::BilanzTxtKz, code ? code : "");
    BrowserClose(browser);
    return result;
}

}  // namespace

int BilzTxtSaldenCheck(HWND owner, const tagWUXRECORD* text, bool deleting)
{
    if (ktutils::LongField(text, k::BilanzTxtPosArt) != kAmount) return 1;
    // The records and the fiscal year come from the owner's top-level window.
    const HWND mainWindow = owner;
    qvx::RecordPtr accounts(CreateRecord(mainWindow, nullptr, "*sSachKto"));
    qvx::RecordPtr balances(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", kOpenRead));
    if (!accounts || !balances) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, owner, m::sKontenErmittelnFehler);
        return 0;
    }
    const std::string code = TextField(text, k::BilanzTxtKz);
    const LONG year = CurrentFiscalYear(mainWindow);
    const int count = accountsWithBalances(accounts.get(), balances.get(), k::SachKtoSysAuswertKz1, k::SachKtoSysKz1,
                                           code, year) +
                      accountsWithBalances(accounts.get(), balances.get(), k::SachKtoSysAuswertKz2, k::SachKtoSysKz2,
                                           code, year);
    if (count == 0) return 1;
    std::string shown = TextField(text, k::BilanzTxtText);
    if (qvx::utf8Length(shown) > kQuestionTextLength)
        shown = std::string(qvx::utf8Left(shown, kQuestionTextLength)) + "...";
    const UINT question = deleting ? m::sBilzTxtLoeschenFrage : m::sBilzTxtAendernFrage;
    return DLLMsgBox(Instance(), MB_YESNO | MB_ICONQUESTION, owner, question, count, shown.c_str()) == IDYES ? 1 : 0;
}

}  // namespace ktmain2

int BrowseBilanzTxt(HWND mainWindow, char* code, char filter, int listView)
{
    using namespace ktmain2;
    qvx::RecordPtr record;
    if (code) {
        record.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sBilzTxt", kOpenRead));
        if (!record) return 0;
    }
    TextList list;
    list.mainWindow = mainWindow;
    list.filter = filter;
    bool plain = listView != 0;
    for (;;) {
        const int result = runTextList(list, record.get(), plain, code);
        if (result == m::cmdBilzTxtListe || result == m::cmdBilzTxtBaum) {
            plain = result == m::cmdBilzTxtListe;
            continue;
        }
        if (result != 1 || !code) return 0;
        GetFieldValue(record.get(), k::BilanzTxtKz, code);
        return 1;
    }
}
