// The dialog PersKomm over the communication rows of one account: the grid
// of rows (the fixed phone and fax rows keep kind and label), adding and
// deleting rows, and dialling or mailing the current row.
#include <string>

#include "KtMain2/comm_rows.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_types.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/process.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

constexpr WORD kGrid = m::itKommZeilen;
constexpr int kGridRecord = 5053;

// State of one open dialog, living on the stack of PromptPersKommEx. It owns nothing, and gridRow
// is a work record that each grid access overwrites.
struct CommDialog {
    HWND mainWindow = nullptr;
    CommBlock* block = nullptr;
    tagWUXRECORD* gridRow = nullptr;
};

// Holds only for dialogs opened with the address of a CommDialog as user value, as
// PromptPersKommEx does.
CommDialog* commDialogOf(const tagDLGEVENTPARAMS* p) { return reinterpret_cast<CommDialog*>(p->lUser); }

// Same order as the members of CommRowFields, so the table code can read and write grid rows too.
// The running number travels in the grid and ties an edited row to its stored one.
constexpr CommRowFields kGridFields{m::KommZeileLfdNr, m::KommZeileName, m::KommZeileNr, m::KommZeileAnsprech,
                                   m::KommZeileTyp};

void toGridRow(tagWUXRECORD* record, const CommRow& row) { WriteCommRow(record, kGridFields, row); }
CommRow fromGridRow(const tagWUXRECORD* record) { return ReadCommRow(record, kGridFields); }

// A row counts as used once it has a label or a number; a contact alone is not enough. Negative
// indexes are refused because -1 means the current row to DlgTableGetRecord, and an empty grid
// would otherwise ask for it.
bool rowUsed(HWND dialog, CommDialog& d, int index)
{
    if (index < 0 || DlgTableGetRecord(dialog, kGrid, d.gridRow, index) < 0) return false;
    const CommRow row = fromGridRow(d.gridRow);
    return !row.label.empty() || !row.number.empty();
}

// The blank row has running number 0 and kind voice, which later makes writeRows store it as new.
// The delete button can go on because the row lies behind the two fixed ones.
void appendEmptyRow(HWND dialog, CommDialog& d)
{
    toGridRow(d.gridRow, CommRow{});
    DlgTableAddRecord(dialog, kGrid, d.gridRow, -1);
    DlgItemEnable(dialog, m::itKommLoeschen, TRUE);
}

// The button is on for voice, fax and mail, kinds 0 to 2, and off for data, EDI and mail print,
// kinds 3 to 5. Its text changes to sending for fax and mail.
void rowChosen(HWND dialog, CommDialog& d)
{
    if (DlgTableGetRecord(dialog, kGrid, d.gridRow, -1) < 0) return;
    const LONG kind = fromGridRow(d.gridRow).kind;
    const bool sends = kind == kCommFax || kind == kCommMail;
    DlgItemEnable(dialog, m::itKommWaehlen, kind <= kCommMail);
    DlgSetItemValue(dialog, m::itKommWaehlen, QVT_TEXT, Text(sends ? m::sKommSenden : m::sKommAnwaehlen).c_str());
}

// Removes the row from the grid only. The block follows on OK and the table with PersKommWrite, so
// cancelling the dialog keeps the row.
void deleteRow(HWND dialog)
{
    const int row = DlgTableGetCurIndex(dialog, kGrid);
    if (row < kFixedRows) return;  // the phone and fax rows stay
    DlgTableDelIndex(dialog, kGrid, row);
    // With three rows, deleting one leaves the two fixed rows and turns the button off.
    DlgItemEnable(dialog, m::itKommLoeschen, DlgTableGetSize(dialog, kGrid) > kFixedRows);
}

int onCommEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    CommDialog& d = *commDialogOf(p);
    HWND dialog = p->hDlg;
    switch (event) {
    case DLGEVENT_CLICK:
        if (p->nItemID == kGrid) {
            rowChosen(dialog, d);
        } else if (p->nItemID == m::itKommAnfuegen) {
            // Appends only when the last row is in use, so repeated clicks do not pile up blank
            // rows.
            if (rowUsed(dialog, d, DlgTableGetSize(dialog, kGrid) - 1)) appendEmptyRow(dialog, d);
        } else if (p->nItemID == m::itKommLoeschen) {
            deleteRow(dialog);
        } else if (p->nItemID == m::itKommWaehlen) {
            // DoDial reads the grid and not the block, so a number just typed can be dialled
            // before it is saved.
            DoDial(d.mainWindow, dialog, d.block->account.c_str());
        } else {
            return 0;
        }
        return 1;
    case DLGEVENT_FOCUS:
        // The account's own phone and fax fields are shorter than a row's.
        if (p->nItemID == m::KommZeileNr)
            DlgItemSetFormat(dialog, m::KommZeileNr, p->nRow < kFixedRows ? "$L[23]" : "$L[40]");
        return 0;
    case DLGEVENT_TABLENEWROW:
        if (rowUsed(dialog, d, DlgTableGetCurIndex(dialog, kGrid))) appendEmptyRow(dialog, d);
        return 1;
    // The grid has to be copied now, while the dialog still exists; PromptPersKommEx closes it
    // before the caller looks at the block.
    case DLGEVENT_OK: AddEntries(d.mainWindow, dialog, d.block); return 0;
    default: return 0;
    }
}

}  // namespace

}  // namespace ktmain2

using namespace ktmain2;

LONG PromptPersKommEx(HWND mainWindow, CommBlock* block)
{
    if (!IsCommBlock(block) || block->rows.size() < kFixedRows) return 0;
    qvx::RecordPtr gridRow(CreateRecord(mainWindow, Instance(), kGridRecord));
    if (!gridRow) return 0;
    // Both d and gridRow must outlive the dialog, because the event handler reaches them through
    // the user value. DlgClose therefore comes before the return.
    CommDialog d{mainWindow, block, gridRow.get()};
    HWND dialog = DlgOpen(mainWindow, Instance(), "PERSKOMM", reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 0;
    DlgSetItemValue(dialog, m::itKommKonto, QVT_TEXT, block->account.c_str());
    DlgItemEnable(dialog, m::itKommKonto, FALSE);
    InitKommTable(mainWindow, dialog, block, m::itKommWaehlen, m::itKommLoeschen);
    // The handler is attached only after the grid has been filled and the buttons set.
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK | DLGEVENT_FOCUS | DLGEVENT_TABLENEWROW | DLGEVENT_OK, onCommEvent);
    // Only the OK event copies the grid back, so with any other end code the block still holds
    // what it had before.
    const int code = DlgDo(dialog);
    DlgClose(dialog);
    return code;
}

// The account's phone, fax and contacts and its further rows are written in
// one transaction: a failed update of the account takes the rows back too.
LONG PromptPersKomm(HWND mainWindow, const char* account)
{
    if (!account || !*account) return 0;
    qvx::RecordPtr person(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenReadWrite));
    if (!person) return 0;
    SetFieldValue(person.get(), k::PersKtoNummer, account);
    if (!dbFind(person.get(), k::PersKtoNummer)) return 0;
    MainNumbers main{TextField(person.get(), k::PersKtoTelefon), TextField(person.get(), k::PersKtoAnsprech),
                     TextField(person.get(), k::PersKtoTelefax), TextField(person.get(), k::PersKtoAnsprechFAX)};
    // Must start as null, since PersKommRead inspects the pointer to decide whether to create a
    // block.
    CommBlock* block = nullptr;
    LONG result = 0;
    // The transaction begins only after the dialog has ended with OK, so none is open while the
    // user is typing.
    if (PersKommRead(mainWindow, &block, account, main) && PromptPersKommEx(mainWindow, block) == IDOK &&
        dbBeginTrans(mainWindow)) {
        // On success main receives the edited fixed rows, which are then copied into the person
        // record still positioned by the dbFind above.
        if (PersKommWrite(mainWindow, block, &main)) {
            SetFieldValue(person.get(), k::PersKtoTelefon, main.phone.c_str());
            SetFieldValue(person.get(), k::PersKtoAnsprech, main.contact.c_str());
            SetFieldValue(person.get(), k::PersKtoTelefax, main.fax.c_str());
            SetFieldValue(person.get(), k::PersKtoAnsprechFAX, main.faxContact.c_str());
            result = dbUpdate(person.get(), k::PersKtoNummer) && dbEndTrans(mainWindow) ? 1 : 0;
        }
        if (!result) dbAbortTrans(mainWindow);
    }
    // Reached on every path after the read. If the read failed before creating a block, the
    // pointer is null and nothing is freed.
    PersKommExit(block);
    return result;
}

// Serves any dialog or page whose grid has the id kGrid; only the ids of the two buttons may
// differ and are passed in. Without a valid block or grid record the grid is left untouched.
LONG InitKommTable(HWND mainWindow, HWND dialog, CommBlock* block, WORD dialButton, WORD deleteButton)
{
    qvx::RecordPtr gridRow(CreateRecord(mainWindow, Instance(), kGridRecord));
    if (!IsCommBlock(block) || !gridRow) return 0;
    DlgItemEnable(dialog, dialButton, FALSE);
    DlgTableClear(dialog, kGrid);
    for (const CommRow& row : block->rows) {
        toGridRow(gridRow.get(), row);
        DlgTableAddRecord(dialog, kGrid, gridRow.get(), -1);
    }
    // Kind and label of phone and fax are greyed because only number and contact of these rows are
    // stored with the account.
    for (WORD fixed = 0; fixed < kFixedRows; ++fixed)
        for (WORD field : {WORD(m::KommZeileTyp), WORD(m::KommZeileName)})
            DlgTableItemSetState(dialog, kGrid, fixed, field, qvx::TCS_GREY | qvx::TCS_VISIBLE);
    DlgItemEnable(dialog, deleteButton, DlgTableGetSize(dialog, kGrid) > kFixedRows);
    return 1;
}

// A grid that lost a fixed row leaves the block as it was.
LONG AddEntries(HWND mainWindow, HWND dialog, CommBlock* block)
{
    qvx::RecordPtr gridRow(CreateRecord(mainWindow, Instance(), kGridRecord));
    if (!IsCommBlock(block)) return 0;
    if (!gridRow) return 1;
    std::vector<CommRow> rows;
    for (int i = 0; i < DlgTableGetSize(dialog, kGrid); ++i)
        if (DlgTableGetRecord(dialog, kGrid, gridRow.get(), i) >= 0) rows.push_back(fromGridRow(gridRow.get()));
    if (rows.size() < kFixedRows) return 1;
    block->rows = std::move(rows);
    // Needed after the exchange, because rows coming from the grid have lost their marks and
    // writeRows would otherwise skip the edited ones.
    MarkChangedRows(*block);
    return 1;
}

// Dialling and mailing hand a tel: or mailto: link to the desktop's opener
// as one argument; no shell sees the number.
LONG DoDial(HWND mainWindow, HWND dialog, const char*)
{
    qvx::RecordPtr gridRow(CreateRecord(mainWindow, Instance(), kGridRecord));
    if (!gridRow || DlgTableGetRecord(dialog, kGrid, gridRow.get(), -1) < 0) return 0;
    const CommRow row = fromGridRow(gridRow.get());
    // The contact is required as well as the number; without either, the user gets a message and
    // nothing is started.
    if (row.number.empty() || row.contact.empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, m::sKommUnvollstaendig);
        return 1;
    }
    // Mail print passes this test and is mailed like kind 2. Data, EDI and unknown higher kinds
    // end here without a message.
    if (row.kind == kCommData || row.kind == kCommEdi || row.kind > kCommMailPrint) return 1;
    const std::string link = CommRowLink(row);
    // The opener is started only with a usable link. An empty link, which a fax row always gives,
    // and a failed start lead to the same message.
    if (link.empty() || qvx::StartProgram("xdg-open", {link}) != 0)
        DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, m::sKommKeinProgramm);
    return 1;
}
