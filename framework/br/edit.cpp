// The edit dialog of a browse list: the pages named by BrowserAddEditDlg
// in one frame of the dialog engine, the row shown in them, the pages'
// events passed on as browse events, the row stored on OK, and a changed
// row discarded only after the user agreed.
#include <string>

#include "br/browser.h"
#include "br/strings.h"
#include "dlg/dlg.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace qvx::br {

namespace {

constexpr const char* kSessionProp = "QVXBrowseEdit";

}  // namespace

class EditSession {
public:
    EditSession(Browser& b, int mode) : m_b(b), m_mode(mode) {}
    // True when a row was stored.
    bool run();

private:
    static int onEvent(int event, tagDLGEVENTPARAMS* p, LPARAM);
    int pageEvent(int event, tagDLGEVENTPARAMS* p);
    int confirm();
    bool discardAgreed();
    bool prepare();
    bool openFrame();
    void finish();
    tagBROWSEREVENTPARAMS params(HWND dialog) const
    {
        tagBROWSEREVENTPARAMS p = m_b.params(m_b.m_record);
        p.hDlg = dialog;
        return p;
    }

    Browser& m_b;
    int m_mode;
    HWND m_frame = nullptr;
    DWORD m_position = 0;  // the changed row, for writing it back
    bool m_locked = false;
    std::int64_t m_stored = 0;
    RecordPtr m_shown;      // the pages' values as the dialog opened
    bool m_edited = false;  // a field or cell was changed by the user
};

// The record the dialog shows: cleared for a new row, the current row for a
// change (locked while it is edited), a copy of it without its key.
bool EditSession::prepare()
{
    tagWUXRECORD* rec = m_b.m_record;
    if (m_mode == BREDIT_NEW) return ClearRecord(rec) != 0;
    if (!m_b.m_currentRowid) return false;  // an empty list
    if (!m_b.loadCurrent()) {
        DLLMsgBox(BrLibrary(), MB_OK | MB_ICONINFORMATION, m_b.window(), kStrRowGone);
        m_b.refillKeeping(0);
        return false;
    }
    if (m_mode == BREDIT_CHANGE) {
        if (!dbLock(rec, 1)) {
            DLLMsgBox(BrLibrary(), MB_OK | MB_ICONINFORMATION, m_b.window(), kStrLocked);
            return false;
        }
        m_locked = true;
        m_position = dbGetPos(rec);
        return m_position != 0;
    }
    if (const RecordKey* k = rec->def->key(m_b.m_key))
        for (const auto& s : k->segments)
            if (s.field >= 0) ClearField(rec, rec->def->fields()[static_cast<size_t>(s.field)].id);
    for (const auto& f : rec->def->fields())
        if (f.type == QVT_LFDNR) ClearField(rec, f.id);
    return true;
}

bool EditSession::openFrame()
{
    const std::string noun = m_b.noun().empty() ? BrText(kStrRecord) : m_b.noun();
    const UINT captionId = m_mode == BREDIT_NEW ? kStrCaptionNew : m_mode == BREDIT_COPY ? kStrCaptionCopy : kStrCaptionChange;
    std::string caption = BrText(captionId);
    if (size_t at = caption.find("%s"); at != std::string::npos) caption.replace(at, 2, noun);
    m_frame = DlgMultiOpen(m_b.mainWindow(), m_b.instance(), caption.c_str(), DLGMULTI_PAGES, nullptr, nullptr, nullptr);
    bool ok = m_frame != nullptr;
    for (const EditPage& page : m_b.editPages())
        ok = ok && DlgMultiSubOpen(m_frame, page.instance, page.name.c_str()) != nullptr;
    if (!ok) {
        LogMsg(-1, "Liste %s: Bearbeitungsseiten nicht zu öffnen", m_b.name().c_str());
        DLLMsgBox(BrLibrary(), MB_OK | MB_ICONWARNING, m_b.window(), kStrDialogFailed);
        return false;
    }
    SetProp(m_frame, kSessionProp, this);
    DlgMultiOnEvent(m_frame, -1, 0, -1, &EditSession::onEvent);
    return true;
}

bool EditSession::run()
{
    if (m_b.editPages().empty() || !prepare()) {
        finish();
        return false;
    }
    if (!openFrame()) {
        finish();
        return false;
    }
    tagWUXRECORD* rec = m_b.m_record;
    DlgMultiSetRecord(m_frame, -1, rec);
    tagBROWSEREVENTPARAMS p = params(m_frame);
    p.nSubCode = m_mode;
    if (!m_b.fire(BREVENT_EDITOPEN, p)) {
        finish();
        return false;
    }
    const int shown = m_mode == BREDIT_NEW ? BREVENT_NEWRECORD : m_mode == BREDIT_COPY ? BREVENT_COPYRECORD : BREVENT_LOADRECORD;
    if (!m_b.fire(shown, params(m_frame))) DlgMultiSetRecord(m_frame, -1, rec);
    m_shown.reset(CreateDuplicateRecord(rec));
    if (m_shown) DlgMultiGetRecord(m_frame, -1, m_shown.get());
    if (DlgMultiDo(m_frame) != IDOK) m_b.fire(BREVENT_EDITCANCEL, params(m_frame));
    finish();
    if (m_stored) {
        m_b.refillKeeping(m_stored);
    } else {
        m_b.loadCurrent();
    }
    return m_stored != 0;
}

void EditSession::finish()
{
    if (m_frame) {
        RemoveProp(m_frame, kSessionProp);
        DlgMultiClose(m_frame);
        m_frame = nullptr;
    }
    if (m_position) dbFreePos(m_b.m_record, m_position);
    if (m_locked) dbUnlock(m_b.m_record);
    m_position = 0;
    m_locked = false;
}

int EditSession::onEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    auto* session = static_cast<EditSession*>(GetProp(p->hFrame, kSessionProp));
    return session ? session->pageEvent(event, p) : 0;
}

// The pages' events as browse events; the module's answer goes back to the
// dialog engine.
int EditSession::pageEvent(int event, tagDLGEVENTPARAMS* d)
{
    int browseEvent = 0;
    switch (event) {
    case DLGEVENT_OK: return confirm();
    case DLGEVENT_CANCEL: return discardAgreed() ? 0 : 1;
    case DLGEVENT_CLICK:
        if (d->nItemID == IDOK || d->nItemID == IDCANCEL) return 0;  // OK and Cancel have their own steps
        browseEvent = BREVENT_CLICK;
        break;
    case DLGEVENT_DBLCLICK: browseEvent = BREVENT_LISTSEL; break;
    case DLGEVENT_LOOKUP: browseEvent = BREVENT_LOOKUP; break;
    case DLGEVENT_SELPAGE: browseEvent = BREVENT_PAGE; break;
    case DLGEVENT_TABLENEWROW: browseEvent = BREVENT_TABLENEWROW; break;
    case DLGEVENT_EXIT:
        if (!d->bChanged) return 0;
        m_edited = true;
        browseEvent = BREVENT_CHANGED;
        break;
    case DLGEVENT_FOCUS:
        if (d->nRow < 0) return 0;
        browseEvent = BREVENT_TABLE;
        break;
    default: return 0;
    }
    tagBROWSEREVENTPARAMS p = params(d->hDlg);
    p.nID = d->nItemID;
    p.nPage = d->nPage;
    p.nRow = d->nRow;
    return m_b.fire(browseEvent, p);
}

// Cancel or Escape: a row whose fields or cells the user changed is thrown
// away only when the user says so; an unchanged one closes at once.
bool EditSession::discardAgreed() { return DlgMultiMayDiscard(m_frame, m_shown.get(), m_edited) != FALSE; }

// OK: the pages' values into the record, the module's check, the row
// stored. Any refusal or failure keeps the dialog open (answer 1).
int EditSession::confirm()
{
    tagWUXRECORD* rec = m_b.m_record;
    if (!m_b.fire(BREVENT_READDIALOG, params(m_frame))) DlgMultiGetRecord(m_frame, -1, rec);
    if (m_b.fire(BREVENT_CHECKSTORE, params(m_frame))) return 1;
    if (m_b.m_changeDate) {
        tagKDATE today;
        GetCurDate(&today);
        SetFieldValue(rec, m_b.m_changeDate, &today);
    }
    const bool ok = m_mode == BREDIT_CHANGE ? dbUpdatePos(rec, m_b.m_key, m_position) != 0
                                            : dbStore(rec, m_b.m_key) != 0;
    if (!ok) {
        int error = dbError(m_b.mainWindow());
        UINT id = error == DBERR_DUPLICATE ? kStrDuplicate : error == DBERR_LOCKED ? kStrLocked : kStrStoreFailed;
        DLLMsgBox(BrLibrary(), MB_OK | MB_ICONINFORMATION, m_frame, id);
        m_b.fire(BREVENT_STOREFAILED, params(m_frame));
        return 1;
    }
    m_stored = m_mode == BREDIT_CHANGE ? m_b.m_currentRowid : dbGetRowId(rec);
    m_b.fire(BREVENT_STORED, params(m_frame));
    return 0;
}

bool Browser::edit(int mode)
{
    const DWORD needed = mode == BREDIT_NEW ? BRF_NEW : mode == BREDIT_COPY ? BRF_COPY : BRF_EDIT;
    if (!allows(needed)) return false;
    EditSession session(*this, mode);
    return session.run();
}

}  // namespace qvx::br
