// What a browse list does: commands, choosing, printing and deleting (a
// tree node with its branch), the run, and the events it fires.
#include "br/browser_p.h"

#include "br/strings.h"
#include "utils/msgbox.h"
#include "wux/wux.h"

namespace qvx::br {

// ------------------------------------------------------------ actions

bool Browser::runCommand(WORD id)
{
    if (!commandUsable(id)) return false;
    tagBROWSEREVENTPARAMS p = params(currentRecord());
    p.nID = id;
    if (fire(BREVENT_COMMAND, p)) return true;
    switch (id) {
    case BRCMD_CHOOSE: return choose();
    case BRCMD_CLOSE: end(0); return true;
    case BRCMD_NEW: return edit(BREDIT_NEW);
    case BRCMD_EDIT: return edit(BREDIT_CHANGE);
    case BRCMD_COPY: return edit(BREDIT_COPY);
    case BRCMD_DELETE: return deleteCurrent();
    case BRCMD_PRINT: return print();
    default: return true;  // the module's command, not handled by it
    }
}

bool Browser::activate()
{
    if (m_defaultCommand) return runCommand(m_defaultCommand);
    if (commandUsable(BRCMD_CHOOSE)) return runCommand(BRCMD_CHOOSE);
    if (commandUsable(BRCMD_EDIT)) return runCommand(BRCMD_EDIT);
    return false;
}

bool Browser::choose()
{
    if (!allows(BRF_CHOOSE)) return false;
    if (allows(BRF_MULTISELECT) && !m_marks.empty()) {
        end(1);
        return true;
    }
    if (!loadCurrent()) return false;
    if (m_caller) {
        // The caller's record holds the row, as its own current row when it
        // is open on the table.
        if (dbRecordIsOpen(m_caller)) {
            if (!dbFindRowId(m_caller, m_key, m_currentRowid)) return false;
        } else if (!CopyRecord(m_caller, m_record)) {
            CopyRecordFields(m_caller, m_record);
        }
    }
    end(1);
    return true;
}

bool Browser::print()
{
    fire(BREVENT_PRINT, params(currentRecord()));
    return true;
}

namespace {

int askDelete(const Browser& b)
{
    if (b.noun().empty()) return DLLMsgBox(BrLibrary(), MB_YESNO | MB_ICONQUESTION, b.window(), kStrAskDeleteRow);
    return DLLMsgBox(BrLibrary(), MB_YESNO | MB_ICONQUESTION, b.window(), kStrAskDelete, b.article().c_str(),
                     b.noun().c_str());
}

void reportDbFailure(const Browser& b, UINT what)
{
    int error = dbError(b.mainWindow());
    UINT id = error == DBERR_DUPLICATE ? kStrDuplicate : error == DBERR_LOCKED ? kStrLocked : what;
    DLLMsgBox(BrLibrary(), MB_OK | MB_ICONINFORMATION, b.window(), id);
}

}  // namespace

bool Browser::deleteCurrent()
{
    if (!allows(BRF_DELETE) || !loadCurrent()) return false;
    if (askDelete(*this) != IDYES) return false;
    if (!loadCurrent()) return false;
    if (fire(BREVENT_CHECKDELETE, params(m_record))) return false;
    if (isTree()) return deleteTreeNode(m_currentRowid);
    // The row and what the module removes with it (event 10) go together.
    if (!dbBeginTrans(m_main)) return false;
    if (!loadCurrent() || !dbDeleteCurr(m_record, m_key)) {
        reportDbFailure(*this, kStrDeleteFailed);
        dbAbortTrans(m_main);
        return false;
    }
    fire(BREVENT_DELETED, params(m_record));
    if (!dbEndTrans(m_main)) {
        dbAbortTrans(m_main);
        reportDbFailure(*this, kStrDeleteFailed);
        return false;
    }
    refillKeeping(0);
    return true;
}

// A node of a tree list goes with its branch, all or nothing: the module
// hears the deletion begin (18), each node (17) and its end (19).
bool Browser::deleteTreeNode(std::int64_t rowid)
{
    if (!fire(BREVENT_DELETEBEGIN, params(m_record))) return false;
    std::vector<std::int64_t> branch{rowid};
    if (keyIsSearchCode()) {
        // The branch: the codes from the node's own to its last descendant.
        tagTREEVAL code{}, last{};
        GetFieldValue(m_record, m_key, &code);
        last = code;
        for (int i = 9 - treeDepth(code); i >= 0; --i) last.level[i] = 0xFFFF;
        tagWUXRECORD* scratch = CreateDuplicateRecord(m_record);
        SetFieldValue(scratch, m_key, &code);
        SqlValue low = dbFieldSqlValue(scratch, m_key);
        SetFieldValue(scratch, m_key, &last);
        SqlValue high = dbFieldSqlValue(scratch, m_key);
        DestroyRecord(scratch);
        DbRowFilter f{columnNameOf(m_record, m_key) + " BETWEEN ? AND ?", {low, high}};
        branch.clear();
        dbReadRows(m_reader, m_key, f, 0, dbRowCount(m_reader, f), true, [&](std::int64_t id) {
            branch.push_back(id);  // the last and deepest first
            return true;
        });
    }
    // Every node is asked first; then all go, with the module's own changes,
    // in one transaction.
    bool ok = dbBeginTrans(m_main) != 0;
    for (size_t i = 0; ok && i < branch.size(); ++i)
        ok = dbFindRowId(m_record, m_key, branch[i]) && fire(BREVENT_TREEDELETE, params(m_record)) != 0;
    for (size_t i = 0; ok && i < branch.size(); ++i) {
        ok = dbFindRowId(m_record, m_key, branch[i]) && dbDeleteCurr(m_record, m_key);
        if (!ok) {
            reportDbFailure(*this, kStrDeleteFailed);
            break;
        }
        fire(BREVENT_DELETED, params(m_record));
    }
    if (ok) ok = dbEndTrans(m_main) != 0;
    if (!ok) dbAbortTrans(m_main);
    fire(BREVENT_DELETEEND, params(nullptr));
    refillKeeping(ok ? 0 : rowid);
    return ok;
}

// ------------------------------------------------------------ the run

int Browser::run(WORD key, const char* start)
{
    if (m_running) return 0;
    const WORD order = key ? key : m_def.key;
    if (order != m_key) {
        if (!m_record->def->key(order)) return 0;
        m_key = order;
        reconfigure();
    }
    m_ended = false;
    m_endCode = 0;
    m_running = true;
    fire(BREVENT_RUN, params(nullptr));
    m_currentRowid = 0;
    m_current = -1;
    if (!(start && *start && search(start))) setCurrent(0);
    CurrentBrowsePresenter().run(*this);
    if (!m_ended) end(0);
    m_running = false;
    return m_endCode;
}

void Browser::end(int code)
{
    m_ended = true;
    m_endCode = code;
}

// ------------------------------------------------------------ events

tagBROWSEREVENTPARAMS Browser::params(tagWUXRECORD* record) const
{
    tagBROWSEREVENTPARAMS p;
    p.hMainWnd = m_main;
    p.hBrowser = m_window;
    p.pRecord = record;
    p.lUser = m_parameter;
    p.pTreeRecord = treeNodeRecord();
    return p;
}

// The tree record holding the chosen node (read again only when it was
// moved), or null without a node.
tagWUXRECORD* Browser::treeNodeRecord() const
{
    if (m_node < 0 || !m_treeRecord || m_node >= static_cast<int>(m_nodes.size())) return nullptr;
    const std::int64_t rowid = m_nodes[static_cast<size_t>(m_node)].rowid;
    if (m_treeRowLoaded != rowid) {
        if (!dbFindRowId(m_treeRecord, m_def.secondKey, rowid)) return nullptr;
        m_treeRowLoaded = rowid;
    }
    return m_treeRecord;
}

int Browser::fire(int event, tagBROWSEREVENTPARAMS p)
{
    if (m_object) return m_object->OnEvent(event, &p);
    if (m_proc) return m_proc(event, &p, m_parameter);
    // Without a handler the list goes on wherever an answer is needed.
    return event == BREVENT_EDITOPEN || event == BREVENT_TREEDELETE || event == BREVENT_DELETEBEGIN ? 1 : 0;
}

void Browser::notifyRows()
{
    if (m_observer) m_observer->rowsChanged();
}

void Browser::notifyCurrent()
{
    if (m_observer) m_observer->currentChanged();
}

void Browser::notifySettings()
{
    if (m_observer) m_observer->settingsChanged();
}

}  // namespace qvx::br
