// Payment terms: row 0, look-ups, the drop-down, the browse list with its
// edit page "ZKD", the list print and the standard table file.
#include "KtMain1/payment_terms.h"

#include <string>

#include "KtMain1/collection.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/terms_shared.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/form.h"
#include "host/print_selection.h"
#include "ids/KtMain1.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace m = ids::KtMain1;

namespace ktmain1 {
namespace {

constexpr LONG kHighestTerm = 999;
constexpr LONG kFirstTwoDigitTerm = 10;
constexpr WORD kDayFields[] = {m::ZkdTage1, m::ZkdTage2, m::ZkdTage3};
constexpr WORD kRateFields[] = {m::ZkdSatz1, m::ZkdSatz2};

LONG termNumber(const tagWUXRECORD* row)
{
    LONG number = 0;
    GetFieldValue(row, m::ZkdNr, &number);
    return number;
}

// The number after the highest stored one; kHighestTerm + 1 when all are
// taken, -1 when the table cannot be read.
LONG nextTermNumber(HWND mainWindow)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, Instance(), "$sZKD", ktutils::kOpenRead));
    if (!r) return -1;
    // An empty table starts at 1, leaving 0 to the fixed first term. Gaps are not filled: with 0,
    // 1 and 5 stored, the next number is 6.
    return dbGetLast(r.get(), m::ZkdNr) ? termNumber(r.get()) + 1 : 1;
}

// The browse list with its edit page. The open event stores the frame and the mode, and the later
// events of the page rely on both: the mode decides whether a number is assigned, the frame gives
// access to the controls. Cancelling forgets the frame.
class ZkdList : public CBrowser {
public:
    explicit ZkdList(HWND mainWindow) : mainWindow_(mainWindow) {}
    bool open(tagWUXRECORD* record);
    int OnEvent(int event, tagBROWSEREVENTPARAMS* params) override;

private:
    HWND page() const { return DlgMultiGetDlg(frame_, 0); }
    void editOpened(HWND frame, int mode);
    int rowShown(tagWUXRECORD* row);
    void readPage(tagWUXRECORD* row);
    int checkStore(tagWUXRECORD* row);
    int refuseDelete(tagWUXRECORD* row);

    HWND mainWindow_;
    HWND frame_ = nullptr;
    int mode_ = 0;
};

bool ZkdList::open(tagWUXRECORD* record)
{
    // Without a record the list only shows and edits, since no chosen row is to be handed back;
    // the browser is told so by BRF_NORECORD.
    const DWORD flags = MasterDataBrowseFlags(mainWindow_) | (record ? 0 : DWORD{BRF_NORECORD});
    if (!Open(mainWindow_, Instance(), "BrZkd", record, flags)) return false;
    return AddEditDlg(Instance(), "ZKD") >= 0;
}

int ZkdList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT: PrintZkdList(mainWindow_); return 1;
    case BREVENT_EDITOPEN: editOpened(p->hDlg, p->nSubCode); return 1;
    // New, copied and loaded rows share one handler, which tells them apart by the mode kept from
    // the open event.
    case BREVENT_NEWRECORD:
    case BREVENT_COPYRECORD:
    case BREVENT_LOADRECORD: return rowShown(p->pRecord);
    case BREVENT_READDIALOG: readPage(p->pRecord); return 1;
    case BREVENT_CHECKSTORE: return checkStore(p->pRecord);
    case BREVENT_CHECKDELETE: return refuseDelete(p->pRecord);
    case BREVENT_EDITCANCEL: frame_ = nullptr; return 1;
    default: return CBrowser::OnEvent(event, p);
    }
}

void ZkdList::editOpened(HWND frame, int mode)
{
    frame_ = frame;
    mode_ = mode;
    CInkasso inkasso(mainWindow_);
    inkasso.FillCombo(page(), m::ZkdInkassoIdx);
}

// A new term or a copy gets the next free number; the number is never typed.
int ZkdList::rowShown(tagWUXRECORD* row)
{
    // An existing term keeps its number; changing it would cut the link to whatever refers to the
    // term.
    if (mode_ != BREDIT_CHANGE) {
        const LONG next = nextTermNumber(mainWindow_);
        SetFieldValue(row, m::ZkdNr, &next);
    }
    // Locked in every mode, as the number comes from the table alone.
    DlgItemEnable(page(), m::ZkdNr, FALSE);
    return 0;
}

// The term keeps a copy of its procedure's flags.
void ZkdList::readPage(tagWUXRECORD* row)
{
    // The dialog must be read first, because the procedure looked up below is the one just chosen
    // on the page.
    DlgMultiGetRecord(frame_, -1, row);
    LONG procedure = 0;
    GetFieldValue(row, m::ZkdInkassoIdx, &procedure);
    DWORD flags = 0;
    CInkasso inkasso(mainWindow_);
    // If the procedure cannot be found, the flags are set to 0 so that those of an earlier choice
    // do not remain in the term.
    if (!inkasso.GetInfo(procedure, nullptr, &flags)) flags = 0;
    SetFieldValue(row, m::ZkdInkassoFlags, &flags);
}

// A new term takes the number free when it is stored (another workstation
// may have taken the one shown).
int ZkdList::checkStore(tagWUXRECORD* row)
{
    if (mode_ == BREDIT_CHANGE) return 0;
    const LONG next = nextTermNumber(mainWindow_);
    // With 999 stored the next number is 1000 and the term is refused; -1, from a table that
    // cannot be read, is refused in the same way. The row's number is left alone in both cases.
    if (next < 0 || next > kHighestTerm) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, page(), m::sZkdNummernVoll);
        return 1;
    }
    SetFieldValue(row, m::ZkdNr, &next);
    return 0;
}

int ZkdList::refuseDelete(tagWUXRECORD* row)
{
    // Term 0 must remain: the constructor of CZkd creates it again whenever it is absent.
    if (termNumber(row) != 0) return 0;
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sZkdNullLoeschen);
    return 1;
}

// The form's field 1 shows the name of the term's collection procedure.
constexpr int kProcedureNameField = 1;

int procedureName(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    // Only the value of the procedure name field is supplied here; other events and fields are
    // left to the form.
    if (event != FORMEVENT_VALUE || !p || !p->hRecord || p->iField != kProcedureNameField) return 0;
    LONG procedure = 0;
    GetFieldValue(p->hRecord, m::ZkdInkassoIdx, &procedure);
    char name[kInkassoNameSize] = "";
    // The user pointer must be the CInkasso that PrintZkdList passes as the last argument; another
    // type would break this cast.
    static_cast<CInkasso*>(user)->GetInfo(procedure, name, nullptr);
    // StringSet's result is stored back, as the handle may differ from the one passed in.
    p->hValue = StringSet(p->hValue, name);
    return 0;
}

}  // namespace

bool PrintZkdList(HWND mainWindow)
{
    qvx::RecordPtr print(dbCreateOpenRecord(mainWindow, Instance(), "$sZKD", ktutils::kOpenRead));
    if (!print) return false;
    const std::string title = Text(m::sZkdListe);
    const int blocks[] = {1, 1, 2, 3, 3};
    // Lives until the print call returns, since procedureName uses it for the rows being printed.
    CInkasso procedures(mainWindow);
    // No range: every term, in number order.
    return PrintSelectionEx2(mainWindow, print.get(), nullptr, nullptr, m::ZkdNr, title.c_str(), title.c_str(),
                             kFormFile, "Zahlungskonditionen", blocks, nullptr, procedureName, &procedures) >= 0;
}

}  // namespace ktmain1

using ktmain1::Instance;

// Makes sure that term 0 exists before the object is used. If the table cannot be opened, this
// step is left out and the later methods try to open it again.
CZkd::CZkd(HWND mainWindow) : mainWindow_(mainWindow)
{
    if (!openRecord(ktutils::kOpenReadWrite)) return;
    ClearRecord(record_);
    const LONG zero = 0;
    SetFieldValue(record_, m::ZkdNr, &zero);
    if (!dbFind(record_, m::ZkdNr)) {
        // Cleared again after the failed search. The number is not set a second time, so storing
        // the row as term 0 relies on ClearRecord leaving it at 0.
        ClearRecord(record_);
        SetFieldValue(record_, m::ZkdBez, ktmain1::Text(m::sZkdSofort).c_str());
        dbStore(record_, m::ZkdNr);
    }
    // Closed again so that each later method can open the table in the mode it needs.
    CloseRecord();
}

CZkd::~CZkd()
{
    CloseRecord();
    DestroyRecord(record_);
}

void CZkd::CloseRecord()
{
    // The flag makes repeated calls harmless, such as the destructor's after a method has closed
    // the record.
    if (opened_) dbCloseRecord(record_);
    opened_ = false;
}

bool CZkd::openRecord(int mode)
{
    if (!record_) record_ = CreateRecord(mainWindow_, Instance(), "$sZKD");
    if (!record_) return false;
    // The record is created once and reused. The mode counts only when the table is closed; an
    // open one keeps the mode it was opened with.
    if (!opened_) opened_ = dbOpenRecord(record_, mode) != 0;
    return opened_;
}

void CZkd::copyOut(char* name, LONG* days, Currency* rates, LONG* collection) const
{
    // Reads from the current row, so a successful search or choice must come first. Null pointers
    // are skipped; otherwise days needs room for three values and rates for two.
    if (name) GetFieldValue(record_, m::ZkdBez, name);
    for (std::size_t i = 0; days && i < std::size(ktmain1::kDayFields); ++i)
        GetFieldValue(record_, ktmain1::kDayFields[i], &days[i]);
    for (std::size_t i = 0; rates && i < std::size(ktmain1::kRateFields); ++i) {
        tagCY rate;
        GetFieldValue(record_, ktmain1::kRateFields[i], &rate);
        rates[i] = Currency(rate);
    }
    if (collection) GetFieldValue(record_, m::ZkdInkassoIdx, collection);
}

BOOL CZkd::GetInfo(LONG number, char* name, LONG* days, Currency* rates, LONG* collection)
{
    // Remembers whether this call opens the table, so that one already open before it stays open
    // afterwards.
    const bool here = !opened_;
    if (!openRecord(ktutils::kOpenRead)) return FALSE;
    ClearRecord(record_);
    SetFieldValue(record_, m::ZkdNr, &number);
    const BOOL found = dbFind(record_, m::ZkdNr);
    // When the number is not found, the caller's variables keep their values.
    if (found) copyOut(name, days, rates, collection);
    if (here) CloseRecord();
    return found;
}

int CZkd::FillCombo(HWND dialog, WORD control, BOOL compact, BOOL manual)
{
    const bool here = !opened_;
    if (!openRecord(ktutils::kOpenRead)) return 0;
    ClearRecord(record_);
    SetFieldValue(record_, m::ZkdNr, &ktmain1::kFirstTwoDigitTerm);
    // A single term numbered 10 or higher is enough to set this, and it then applies to every
    // line, so it must be known before the first line is built.
    const bool twoDigits = dbFindGreaterEq(record_, m::ZkdNr);
    char kept[DLG_TEXT_SIZE] = "";
    // The text is saved before the list is cleared and put back after it is filled, so refilling
    // does not lose the user's entry.
    DlgGetItemValue(dialog, control, QVT_TEXT, kept, sizeof kept);
    DlgListClear(dialog, control);
    for (BOOL ok = dbGetFirst(record_, m::ZkdNr); ok; ok = dbGetNext(record_, m::ZkdNr)) {
        char name[kZkdNameSize] = "";
        GetFieldValue(record_, m::ZkdBez, name);
        const LONG number = ktmain1::termNumber(record_);
        DlgListAddString(dialog, control, ktmain1::NumberedLine(number, twoDigits, compact, name).c_str(), number);
    }
    if (manual)
        DlgListAddString(dialog, control, ktmain1::Text(compact ? m::sZkdManuellKurz : m::sZkdManuell).c_str(),
                         kZkdManuell);
    DlgSetItemValue(dialog, control, QVT_TEXT, kept);
    if (here) CloseRecord();
    return 0;
}

BOOL CZkd::Browse(LONG* number, char* name, LONG* days, Currency* rates, LONG* collection)
{
    // With no output pointer the list is opened for maintenance only: it gets no record, and the
    // result is FALSE whatever the user does.
    const bool wanted = number || name || days || rates || collection;
    if (wanted && !openRecord(ktutils::kOpenReadWrite)) return FALSE;
    ktmain1::ZkdList list(mainWindow_);
    if (!list.open(wanted ? record_ : nullptr)) return FALSE;
    const bool chosen = list.Run() > 0 && wanted;
    if (chosen) {
        if (number) *number = ktmain1::termNumber(record_);
        // The chosen row is read out while list and record are still open; both are closed
        // afterwards.
        copyOut(name, days, rates, collection);
    }
    list.Close();
    CloseRecord();
    return chosen;
}

BOOL BrowseZKD(HWND mainWindow, LONG* number)
{
    // The temporary object has a side effect: its constructor creates term 0 if needed, so the
    // list opens with at least that term. The same holds for the other functions here that build a
    // CZkd.
    CZkd zkd(mainWindow);
    return zkd.Browse(number, nullptr, nullptr, nullptr, nullptr);
}

BOOL GetZKD(HWND mainWindow, LONG number, LONG* days, Currency* rates, char* name)
{
    CZkd zkd(mainWindow);
    return zkd.GetInfo(number, name, days, rates, nullptr);
}

BOOL GetZKDBezeichnung(HWND mainWindow, LONG number, char* name)
{
    CZkd zkd(mainWindow);
    return zkd.GetInfo(number, name, nullptr, nullptr, nullptr);
}

int FillComboZKD(HWND mainWindow, HWND dialog, WORD control, BOOL compact)
{
    return FillComboZKDEx(mainWindow, dialog, control, compact, FALSE);
}

int FillComboZKDEx(HWND mainWindow, HWND dialog, WORD control, BOOL compact, BOOL manual)
{
    CZkd zkd(mainWindow);
    return zkd.FillCombo(dialog, control, compact, manual);
}

int ImExZKD(HWND mainWindow, BOOL import)
{
    // Works on the table directly, without a CZkd, so term 0 is not created first; terms are
    // matched to the standard file by their number.
    return DoStdImportExport(mainWindow, Instance(), "SZKD.STD", "$sZKD", m::ZkdNr, import);
}
