// The lists of evaluation texts and VAT-return lines (through the host's
// list print of a table range) and the account-assignment list, which
// prints every evaluation text with the ledger accounts that point at it.
#include <string>

#include "KtMain2/evaluation_texts.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "host/print_selection.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

constexpr char kFormLibrary[] = "KtMain2";
// Head block 1 on the first and further pages, row block 2, closing block 3.
constexpr int kListBlocks[5] = {1, 1, 2, 3, 3};
enum : int { kAssignHead = 1, kAssignPageHead = 2, kAssignText = 3, kAssignAccount = 4, kAssignFoot = 5 };
constexpr int kSysFieldTitle = 8;
constexpr int kProgressKind = 0;

// The list of the record's table (or of a record of its own) in key order;
// 1 when printed.
int printTextList(HWND mainWindow, tagWUXRECORD* record, const char* table, WORD key, UINT title, const char* form,
              PRINTEVENTPROC event)
{
    qvx::RecordPtr own;
    if (!record) {
        own.reset(dbCreateOpenRecord(mainWindow, nullptr, table, kOpenRead));
        record = own.get();
    }
    qvx::RecordPtr from(record ? CreateDuplicateRecord(record) : nullptr);
    qvx::RecordPtr to(record ? CreateDuplicateRecord(record) : nullptr);
    if (!record || !from || !to) return 0;
    ClearRecord(from.get());
    ClearRecord(to.get());
    const std::string text = Text(title);
    const int result = event ? PrintSelectionEx2(mainWindow, record, from.get(), to.get(), key, text.c_str(), nullptr,
                                                 kFormLibrary, form, kListBlocks, nullptr, event, nullptr)
                             : PrintSelection2(mainWindow, record, from.get(), to.get(), key, text.c_str(), nullptr,
                                               kFormLibrary, form, kListBlocks, nullptr, nullptr);
    if (result < 0) DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, mainWindow, m::sListeDruckFehler);
    return result > 0 ? 1 : 0;
}

// The kinds of a VAT line as words in the list.
const char* vatKindWord(char code)
{
    switch (code) {
    case 'B': return "Berechnung";
    case 'F': return "Seitenwechsel";
    case 'P': return "Position";
    case 'S': return "Summe";
    case 'T': return "Titel";
    case 'Z': return "Zwischensumme";
    default: return "  ";
    }
}

// The list's form shows the kinds as computed fields 1 (turnover part) and
// 2 (tax part); a form that prints the stored fields gets the words at
// their final text.
enum : int { kFieldKind = 1, kFieldTaxKind = 2 };

int onVatPrintEvent(unsigned long event, tagFORMEVENTPARAMS* p, void*)
{
    char code = 0;
    if (event == FORMEVENT_VALUE && (p->iField == kFieldKind || p->iField == kFieldTaxKind)) {
        if (p->hRecord) GetFieldValue(p->hRecord, p->iField == kFieldKind ? k::UstVorArt : k::UstVorStArt, &code);
    } else if (event == FORMEVENT_PRINTVALUE && (p->iField == k::UstVorArt || p->iField == k::UstVorStArt)) {
        code = p->hValue ? *p->hValue : 0;
    } else {
        return 0;
    }
    p->hValue = StringSet(p->hValue, vatKindWord(code));
    return 1;
}

// Prints the accounts whose system code field holds the code.
void printAssignedAccounts(HFORM form, tagWUXRECORD* accounts, WORD codeField, WORD index, const char* code)
{
    ClearRecord(accounts);
    SetFieldValue(accounts, codeField, code);
    if (!dbOpenQueryFilter(accounts, kOpenRead, index)) return;
    for (BOOL row = dbStepFirst(accounts); row; row = dbStepNext(accounts)) FormPrintBlock(form, kAssignAccount);
}

}  // namespace

}  // namespace ktmain2

int BilanzList(HWND mainWindow, tagWUXRECORD* record, LPARAM)
{
    return ktmain2::printTextList(mainWindow, record, "*sBilzTxt", k::BilanzTxtKz, m::sBilzTxtTitel, "Auswertungstexte",
                              nullptr);
}

int UstVorList(HWND mainWindow, tagWUXRECORD* record, LPARAM)
{
    return ktmain2::printTextList(mainWindow, record, "*sUstVor", k::UstVorZeile, m::sUstVorTitel, "USt-Texte",
                              ktmain2::onVatPrintEvent);
}

int KontenZuordnungDruck(HWND mainWindow)
{
    using namespace ktmain2;
    qvx::RecordPtr texts(dbCreateOpenRecord(mainWindow, nullptr, "*sBilzTxt", kOpenRead));
    qvx::RecordPtr accounts(CreateRecord(mainWindow, nullptr, "*sSachKto"));
    if (!texts || !accounts) return 0;
    const std::string title = Text(m::sKontenZuordnungTitel);
    HFORM form = FormInit(mainWindow, title.c_str());
    if (!form) return 0;
    int printed = 0;
    if (FormOpen(form, kFormLibrary, "Kontenzuordnung", 6)) {
        FormSetRecord(form, SETFIRSTHEADER, kAssignHead, nullptr);
        FormSetRecord(form, SETHEADER, kAssignPageHead, nullptr);
        FormSetRecord(form, SETLASTFOOTER, kAssignFoot, nullptr);
        FormSetRecord(form, SETFOOTER, kAssignFoot, nullptr);
        FormSetRecord(form, SETBLOCK, kAssignText, texts.get());
        FormSetRecord(form, SETBLOCK, kAssignAccount, accounts.get());
        HDLGCOMP progress = DlgCompOpen(mainWindow, kProgressKind, title.c_str(), 0, dbGetRecordCount(texts.get()));
        FormSetSysFieldStr(form, kSysFieldTitle, title.c_str());
        FormPrintHeader(form);
        long step = 0;
        for (BOOL row = dbGetFirst(texts.get(), k::BilanzTxtKz); row; row = dbGetNext(texts.get(), k::BilanzTxtKz)) {
            char code[16] = "";
            GetFieldValue(texts.get(), k::BilanzTxtKz, code);
            FormPrintBlock(form, kAssignText);
            printAssignedAccounts(form, accounts.get(), k::SachKtoSysAuswertKz1, k::SachKtoSysKz1, code);
            printAssignedAccounts(form, accounts.get(), k::SachKtoSysAuswertKz2, k::SachKtoSysKz2, code);
            ++printed;
            if (!DlgCompUpdate(progress, ++step)) break;
        }
        if (printed) FormPrintFooter(form);
        DlgCompClose(progress);
        FormClose(form);
        if (printed) FormPrint(form);
    }
    FormExit(form);
    return printed ? 1 : 0;
}
