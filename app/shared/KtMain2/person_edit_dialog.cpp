// The stand-alone edit dialog of a person account: the same pages as the
// person-account lists show, in a frame of its own with its toolbar; the
// caller writes the account back.
#include <string>

#include "KtMain1/module_instance.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_edit.h"
#include "KtMain2/person_editor.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

using namespace ktmain2;
using qvx::LongField;

namespace {

// Hosts the person editor in a frame and routes the frame's events to it. EditPersKtoEx opens the
// pages that pageNames lists, hangs a stack-held StandAlone on the frame under this property name,
// fills the pages and runs the dialog. onPersonEditEvent finds that object again through the
// property. The account record belongs to the caller; KtEditPersKto is the entry that also finds
// the account and writes it back.
constexpr const char* kPersonEditorProp = "KtMain2PersonEdit";
// An event handled in onPersonEditEvent needs its bit in this mask as well.
constexpr int kEvents = DLGEVENT_CLICK | DLGEVENT_DBLCLICK | DLGEVENT_FOCUS | DLGEVENT_EXIT | DLGEVENT_LOOKUP |
                        DLGEVENT_TABLENEWROW | DLGEVENT_SELPAGE | DLGEVENT_OK | DLGEVENT_CANCEL;

struct StandAlone {
    PersonEditor editor;
    tagWUXRECORD* record;
    bool mayEdit;
    qvx::RecordPtr shown = {};  // the pages' values as the dialog opened
    bool edited = false;        // a field or cell was changed by the user
};

// For OK and Cancel, 0 lets the dialog end and 1 keeps it open. A failed confirm therefore leaves
// the user on the pages with the input intact.
int onPersonEditEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    auto* dialog = static_cast<StandAlone*>(GetProp(p->hFrame, kPersonEditorProp));
    if (!dialog) return 0;
    PersonEditor& editor = dialog->editor;
    switch (event) {
    // Without the master-data right the account is only shown.
    case DLGEVENT_OK: return dialog->mayEdit && editor.confirm(dialog->record) ? 0 : 1;
    // A changed account is thrown away only when the user says so.
    case DLGEVENT_CANCEL: return DlgMultiMayDiscard(p->hFrame, dialog->shown.get(), dialog->edited) ? 0 : 1;
    case DLGEVENT_CLICK:
        // Left unhandled here, because the OK and Cancel events decide about closing.
        if (p->nItemID == IDOK || p->nItemID == IDCANCEL) return 0;
        return editor.clicked(p->hDlg, p->nItemID);
    case DLGEVENT_DBLCLICK:
        if (p->nItemID == m::itPersKtoBankListe) editor.bankChosen(p->hDlg);
        return 1;
    case DLGEVENT_LOOKUP: return editor.lookedUp(p->hDlg, p->nItemID);
    case DLGEVENT_SELPAGE: editor.pageChanged(p->nPage); return 0;
    case DLGEVENT_TABLENEWROW: return editor.tableNewRow(p->hDlg);
    case DLGEVENT_FOCUS:
        if (p->nRow >= 0) editor.tableCell(p->hDlg, p->nItemID, p->nRow);
        return 0;
    case DLGEVENT_EXIT:
        // Leaving a field unchanged triggers no reaction and does not count as an edit.
        if (!p->bChanged) return 0;
        dialog->edited = true;
        editor.fieldChanged(p->hDlg, p->nItemID);
        return 0;
    default: return 0;
    }
}

}  // namespace

LONG EditPersKtoEx(HWND mainWindow, tagWUXRECORD* record, LONG startPage, const char* title)
{
    if (!record) return 0;
    const char kind = CharField(record, k::PersKtoArt);
    const std::optional<PersonKind> entry = PersonKindOf(kind);
    if (!entry) return 0;
    const std::string caption = title ? title : Text(entry->titleString) + TextField(record, k::PersKtoNummer);
    const bool mayEdit = ktmain1::MayEditMasterData(mainWindow);
    StandAlone dialog{PersonEditor(mainWindow, kind, EditSetting::StandAlone), record, mayEdit};
    HWND frame = DlgMultiOpen(mainWindow, Instance(), caption.c_str(), DLGMULTI_PAGES, nullptr, "tbEditPerskto",
                              nullptr);
    if (!frame) return 0;
    // The pages must be opened in the order of the list, since the editor remembers each page by
    // its position in it. If one fails, the frame is closed before the property is set.
    for (const PageSpec& page : dialog.editor.pageNames(mayEdit)) {
        if (!DlgMultiSubOpen(frame, page.instance, page.name.c_str())) {
            DlgMultiClose(frame);
            return 0;
        }
    }
    SetProp(frame, kPersonEditorProp, &dialog);
    DlgMultiOnEvent(frame, -1, 0, kEvents, onPersonEditEvent);
    dialog.editor.setUp(frame);
    dialog.editor.fill(record, false);
    DlgMultiSelect(frame, static_cast<int>(startPage));
    // Taken after setUp and fill, so values that those put on the pages themselves do not look
    // like user changes when Cancel compares.
    dialog.shown.reset(CreateDuplicateRecord(record));
    if (dialog.shown) DlgMultiGetRecord(frame, -1, dialog.shown.get());
    const int code = DlgMultiDo(frame);
    // Runs while the frame still exists, since the editor holds window handles of its pages.
    if (code != IDOK) dialog.editor.cancelled();
    RemoveProp(frame, kPersonEditorProp);
    DlgMultiClose(frame);
    return code == IDOK ? 1 : 0;
}

LONG EditPersKto(HWND mainWindow, tagWUXRECORD* record) { return EditPersKtoEx(mainWindow, record, 0, nullptr); }

LONG KtEditPersKto(HWND mainWindow, const char* number, LONG startPage)
{
    if (!number || !*number) return 0;
    const bool mayEdit = ktmain1::MayEditMasterData(mainWindow);
    // The record is opened for writing only with the master-data right, the same condition that
    // guards dbUpdate below.
    qvx::RecordPtr account(
        dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", mayEdit ? ktutils::kOpenReadWrite : ktutils::kOpenRead));
    if (!account) return 0;
    SetFieldValue(account.get(), k::PersKtoNummer, number);
    if (!dbFind(account.get(), k::PersKtoNummer)) return 0;
    const LONG code = EditPersKtoEx(mainWindow, account.get(), startPage, nullptr);
    if (code && mayEdit) dbUpdate(account.get(), k::PersKtoNummer);
    return code;
}
