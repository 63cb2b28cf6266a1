// Collection procedures: look-ups, the drop-down, the browse list with its
// edit page "Inkasso" and the list print.
#include "KtMain1/collection.h"

#include <cstring>

#include "KtMain1/module_instance.h"
#include "KtMain1/terms_shared.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/form.h"
#include "host/print_selection.h"
#include "ids/KtMain1.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace m = ids::KtMain1;

namespace ktmain1 {
namespace {

// Option word of the list with the right to edit: no copy, since a copy
// would only repeat a name.
constexpr DWORD kInkassoEditFlags = kBrowseEditFlags & ~DWORD{BRF_COPY};
// Range of the list print and the computed fields that show the flags.
constexpr LONG kFirstStored = 1;
// Stored procedures are numbered from 1, so a print over this range leaves out the built-in 0,
// which has no row to print.
constexpr LONG kLastStored = 99999;
// The distance to the first field is the bit number: 200 shows bit 0 (0x1), 205 shows bit 5
// (0x20).
constexpr int kFlagFieldFirst = 200;
constexpr int kFlagFieldLast = 205;

std::string rechnung() { return Text(m::sInkassoRechnung); }

class InkassoList : public CBrowser {
public:
    explicit InkassoList(HWND mainWindow) : mainWindow_(mainWindow) {}
    bool open(tagWUXRECORD* record);
    int OnEvent(int event, tagBROWSEREVENTPARAMS* params) override;

private:
    int refuseName(tagWUXRECORD* row, HWND frame);

    HWND mainWindow_;
};

bool InkassoList::open(tagWUXRECORD* record)
{
    // Without the right to edit master data the list falls back to the viewing flags; BRF_NORECORD
    // is added when the caller wants no chosen row back.
    const DWORD flags = ktmain1::MayEditMasterData(mainWindow_) ? kInkassoEditFlags : kBrowseViewFlags;
    if (!Open(mainWindow_, Instance(), "BrInkasso", record, record ? flags : flags | BRF_NORECORD)) return false;
    return AddEditDlg(Instance(), "Inkasso") >= 0;
}

int InkassoList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT: PrintInkassoList(mainWindow_); return 1;
    // Nonzero keeps the row from being stored, so refuseName returns 1 after its message and 0 to
    // let the row through.
    case BREVENT_CHECKSTORE: return refuseName(p->pRecord, p->hDlg);
    default: return CBrowser::OnEvent(event, p);
    }
}

// "Rechnung" is the built-in procedure 0, and every other name is taken
// once, so that a name always leads back to one number.
int InkassoList::refuseName(tagWUXRECORD* row, HWND frame)
{
    // The checks run on the trimmed name and the last step writes that same text back, so blanks
    // around a name cannot make it pass as a second, different one.
    const std::string name(qvx::trim(qvx::TextField(row, m::InkassoName)));
    HWND page = DlgMultiGetDlg(frame, 0);
    const auto refuse = [&](UINT id) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, page, id, name.c_str());
        return 1;
    };
    if (name.empty()) return refuse(m::sTermsBezeichnungFehlt);
    // Compared without regard to case, so "rechnung" is refused as well. The table could not find
    // this clash, as procedure 0 has no row there.
    if (qvx::compareNoCase(name, rechnung()) == 0) return refuse(m::sInkassoExistiert);
    CInkasso inkasso(mainWindow_);
    LONG found = -1;
    LONG own = 0;
    GetFieldValue(row, m::InkassoNr, &own);
    // A row that keeps its name finds itself: row 7 gives found 7 and own 7 and passes, while a
    // row without a number has own 0 and is refused by the same hit.
    if (inkasso.GetIdFromName(name.c_str(), &found) && found != own) return refuse(m::sInkassoExistiert);
    SetFieldValue(row, m::InkassoName, name.c_str());
    return 0;
}

// The form's fields 200 to 205 show an "X" for each flag set.
int flagFields(unsigned long event, tagFORMEVENTPARAMS* p, void*)
{
    if (event != FORMEVENT_VALUE || !p || !p->hRecord) return 0;
    if (p->iField < kFlagFieldFirst || p->iField > kFlagFieldLast) return 0;
    DWORD flags = 0;
    GetFieldValue(p->hRecord, m::InkassoFlags, &flags);
    // Field 202 shifts by 2 and so tests 0x4, INKASSO_KONDITIONEN. The four named flags fill
    // fields 200 to 203; 204 and 205 test bits that tagInkassoFlags does not name.
    const bool set = (flags >> (p->iField - kFlagFieldFirst)) & 1;
    p->hValue = StringSet(p->hValue, set ? "X" : " ");
    return 0;
}

}  // namespace

int BrowseInkasso(HWND mainWindow)
{
    // No number is passed, so the list opens for maintenance and the result is 0 even after a
    // normal run.
    CInkasso inkasso(mainWindow);
    return inkasso.Browse(nullptr, nullptr, nullptr);
}

bool PrintInkassoList(HWND mainWindow)
{
    qvx::RecordPtr print(dbCreateOpenRecord(mainWindow, Instance(), "$sInkasso", ktutils::kOpenRead));
    qvx::RecordPtr from(CreateRecord(mainWindow, Instance(), "$sInkasso"));
    qvx::RecordPtr to(CreateRecord(mainWindow, Instance(), "$sInkasso"));
    if (!print || !from || !to) return false;
    SetFieldValue(from.get(), m::InkassoNr, &kFirstStored);
    SetFieldValue(to.get(), m::InkassoNr, &kLastStored);
    const int blocks[] = {0, 1, 2, 3, 0};
    const int result = PrintSelectionEx2(mainWindow, print.get(), from.get(), to.get(), m::InkassoNr,
                                         Text(m::sInkassoListe).c_str(), Text(m::sInkassoSortiert).c_str(), "KtMain1",
                                         "Inkassoverfahren", blocks, nullptr, flagFields, nullptr);
    if (result < 0) DLLErrBox(Instance(), __LINE__, "Inkasso", "KtMain1", 187, mainWindow, m::sInkassoDruckFehler);
    return result >= 0;
}

}  // namespace ktmain1

using ktmain1::Instance;

CInkasso::~CInkasso()
{
    // openTable may have created the record and then failed to open it; such a record is destroyed
    // without a close.
    if (opened_)
        dbCloseDestroyRecord(record_);
    else if (record_)
        DestroyRecord(record_);
}

bool CInkasso::openTable()
{
    // Record and table are set up by the first call that needs them and kept until the destructor.
    // After a failed open the record stays, and the next call tries only the opening again.
    if (!record_) record_ = CreateRecord(mainWindow_, Instance(), "$sInkasso");
    if (!record_) return false;
    if (!opened_) opened_ = dbOpenRecord(record_, ktutils::kOpenRead) != 0;
    return opened_;
}

BOOL CInkasso::GetInfo(LONG number, char* name, DWORD* flags)
{
    if (number == 0) {
        if (name) qvx::copyText(name, kInkassoNameSize, ktmain1::rechnung());
        if (flags) *flags = kInkassoRechnungFlags;
        return TRUE;
    }
    if (!openTable()) return FALSE;
    ClearRecord(record_);
    SetFieldValue(record_, ids::KtMain1::InkassoNr, &number);
    if (!dbFind(record_, ids::KtMain1::InkassoNr)) return FALSE;
    if (name) GetFieldValue(record_, ids::KtMain1::InkassoName, name);
    if (flags) GetFieldValue(record_, ids::KtMain1::InkassoFlags, flags);
    return TRUE;
}

BOOL CInkasso::GetInfo(HWND dialog, WORD control, char* name, DWORD* flags)
{
    const int index = DlgListGetCurIndex(dialog, control);
    if (index < 0) return FALSE;
    return GetInfo(DlgListGetItemData(dialog, control, index), name, flags);
}

BOOL CInkasso::FillCombo(HWND dialog, WORD control)
{
    // Opened before the list is cleared, so a failure leaves the old entries standing.
    if (!openTable()) return FALSE;
    DlgListClear(dialog, control);
    DlgListAddString(dialog, control, ktmain1::rechnung().c_str(), 0);
    const WORD byName = ids::KtMain1::InkassoName;
    for (BOOL ok = dbGetFirst(record_, byName); ok; ok = dbGetNext(record_, byName)) {
        LONG number = 0;
        GetFieldValue(record_, ids::KtMain1::InkassoNr, &number);
        DlgListAddString(dialog, control, qvx::TextField(record_, byName).c_str(), number);
    }
    return TRUE;
}

BOOL CInkasso::GetIdFromName(const char* name, LONG* number)
{
    if (!name || !number) return FALSE;
    // Exact comparison, unlike the check in refuseName: the name in small letters goes on to the
    // table.
    if (ktmain1::rechnung() == name) {
        *number = 0;
        return TRUE;
    }
    *number = -1;
    // number is already -1 here, so a table that cannot be opened and an unknown name leave the
    // same value.
    if (!openTable()) return FALSE;
    ClearRecord(record_);
    SetFieldValue(record_, ids::KtMain1::InkassoName, name);
    if (!dbFind(record_, ids::KtMain1::InkassoName)) return FALSE;
    GetFieldValue(record_, ids::KtMain1::InkassoNr, number);
    return TRUE;
}

BOOL CInkasso::Browse(LONG* number, char* name, DWORD* flags)
{
    // Whoever wants the choice passes number; name and flags are filled only together with it, and
    // nothing is written when no row is chosen.
    qvx::RecordPtr chosen(number ? CreateRecord(mainWindow_, Instance(), "$sInkasso") : nullptr);
    if (number && !chosen) return FALSE;
    ktmain1::InkassoList list(mainWindow_);
    if (!list.open(chosen.get())) return FALSE;
    if (list.Run() <= 0 || !chosen) return FALSE;
    GetFieldValue(chosen.get(), ids::KtMain1::InkassoNr, number);
    if (name) GetFieldValue(chosen.get(), ids::KtMain1::InkassoName, name);
    if (flags) GetFieldValue(chosen.get(), ids::KtMain1::InkassoFlags, flags);
    return TRUE;
}
