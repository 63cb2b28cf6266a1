/*
 * Lets the user pick one of a record definition's keys and edit from and to values for its fields
 * in a modal dialog. PromptSelectionEx keeps the whole state in a Prompt on its stack and hands
 * its address to onPrompt as the user word. onPrompt moves values between the dialog items and
 * working copies of the records and passes the other events on to the caller's handler. The
 * caller's records and key change only when the run ends in print or export.
 */
#include "dlg/prompt.h"

#include <cstdint>
#include <string>
#include <vector>

#include "dlg/model.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "win/module.h"
#include "wux/wux.h"
#include "wux/record_ptr.h"

using namespace qvx;

namespace {

// Row i of the prompt uses the items 110 + i, 120 + i and 130 + i. The bases must stay multiples
// of ten, as onPrompt takes the row from id % 10.
constexpr WORD kSort = 101;
constexpr WORD kLabel = 110;
constexpr WORD kFrom = 120;
constexpr WORD kTo = 130;
constexpr WORD kExport = 3;
constexpr int kRows = 4;

struct Prompt {
    qvx::RecordPtr from;  // working copies of the caller's records
    qvx::RecordPtr to;
    const RecordDef* def = nullptr;
    std::vector<const RecordKey*> keys;
    // Index into keys, not a key id; the sort list must be filled in the same order, since its
    // current index is used here directly.
    int key = 0;
    std::vector<WORD> fields;  // the shown fields of the key
    DLGEVENTPROC handler = nullptr;
    LPARAM user = 0;
};

std::string keyTitle(const RecordDef& def, const RecordKey& key)
{
    if (const dict::FieldDef* f = def.field(key.id); f && key.id < 0x8400)
        return f->caption.empty() ? f->name : f->caption;
    return key.name;
}

void readBack(HWND dlg, Prompt& p)
{
    for (std::size_t i = 0; i < p.fields.size(); ++i) {
        DlgGetField(dlg, static_cast<WORD>(kFrom + i), p.from.get(), p.fields[i]);
        DlgGetField(dlg, static_cast<WORD>(kTo + i), p.to.get(), p.fields[i]);
    }
}

void showKey(HWND dlg, Prompt& p)
{
    p.fields.clear();
    // Segments without a field are skipped and fields past the fourth are dropped. A key of two
    // fields fills rows 0 and 1; rows 2 and 3 are hidden below.
    for (const auto& seg : p.keys[p.key]->segments)
        if (seg.field >= 0 && static_cast<int>(p.fields.size()) < kRows) p.fields.push_back(p.def->fields()[seg.field].id);
    for (int i = 0; i < kRows; ++i) {
        const bool on = i < static_cast<int>(p.fields.size());
        for (WORD base : {kLabel, kFrom, kTo}) DlgItemShow(dlg, static_cast<WORD>(base + i), on);
        if (!on) continue;
        const char* title = GetFieldTitle(p.from.get(), p.fields[i]);
        const std::string label = title && *title ? title : p.def->field(p.fields[i])->name;
        DlgSetItemValue(dlg, static_cast<WORD>(kLabel + i), QVT_TEXT, label.c_str());
        DlgSetField(dlg, static_cast<WORD>(kFrom + i), p.from.get(), p.fields[i]);
        DlgSetField(dlg, static_cast<WORD>(kTo + i), p.to.get(), p.fields[i]);
    }
}

int onPrompt(int event, tagDLGEVENTPARAMS* params, LPARAM user)
{
    auto& p = *reinterpret_cast<Prompt*>(user);
    HWND dlg = params->hDlg;
    const WORD id = params->nItemID;
    if (event == DLGEVENT_CLICK && id == kSort) {
        const int chosen = DlgListGetCurIndex(dlg, kSort);
        if (chosen >= 0 && chosen != p.key) {
            // Must run before showKey, which replaces p.fields: the items still hold the values of
            // the old key's fields.
            readBack(dlg, p);
            p.key = chosen;
            showKey(dlg, p);
        }
        return 1;
    }
    if (event == DLGEVENT_CLICK && id == kExport) {
        readBack(dlg, p);
        DlgEnd(dlg, PROMPT_EXPORT);
        return 1;
    }
    // The handler sees the event after the values are read; a nonzero answer from it keeps the
    // dialog open.
    if (event == DLGEVENT_OK) readBack(dlg, p);
    if (!p.handler) return 0;
    tagDLGEVENTPARAMS forwarded = *params;
    forwarded.lUser = p.user;
    const bool fromItem = id >= kFrom && id < kFrom + kRows;
    const bool toItem = id >= kTo && id < kTo + kRows;
    // Item 132 becomes the key's third field with row 1, item 120 its first field with row 0.
    // Other items keep their id.
    if ((fromItem || toItem) && static_cast<std::size_t>(id % 10) < p.fields.size()) {
        forwarded.nItemID = p.fields[id % 10];
        forwarded.nRow = fromItem ? 0 : 1;
    }
    return p.handler(event, &forwarded, p.user);
}

std::string titleText(HINSTANCE instance, const char* title)
{
    const auto id = reinterpret_cast<std::uintptr_t>(title);
    if (id == 0) return {};
    if (id < 0x10000) {
        const std::string* s = ModuleFindString(instance, static_cast<std::uint32_t>(id));
        return s ? *s : std::string();
    }
    return title;
}

}  // namespace

int PromptSelectionEx(HWND mainWindow, HINSTANCE instance, const char* title, tagWUXRECORD* from,
                      tagWUXRECORD* to, WORD* selectionField, DLGEVENTPROC handler, LPARAM user, DWORD)
{
    const RecordDef* def = RecordGetDef(from);
    if (!def || RecordGetDef(to) != def || !selectionField) return PROMPT_CANCEL;
    Prompt p;
    p.def = def;
    p.handler = handler;
    p.user = user;
    for (const auto& k : def->keys())
        if (!k.segments.empty()) p.keys.push_back(&k);
    if (p.keys.empty()) {
        LogMsg(-1, "Auswahl: %s hat keinen Schlüssel", def->name().c_str());
        return PROMPT_CANCEL;
    }
    // Without a match the first key stays chosen.
    for (std::size_t i = 0; i < p.keys.size(); ++i)
        if (p.keys[i]->id == *selectionField) p.key = static_cast<int>(i);
    p.from.reset(CreateDuplicateRecord(from));
    p.to.reset(CreateDuplicateRecord(to));
    if (!p.from || !p.to || !CopyRecord(p.from.get(), from) || !CopyRecord(p.to.get(), to)) return PROMPT_CANCEL;

    HWND dlg = DlgOpen(mainWindow, ModuleFind("QVXDlg"), "AUSWAHL", reinterpret_cast<LPARAM>(&p));
    if (!dlg) return PROMPT_CANCEL;
    const std::string caption = titleText(instance, title);
    if (!caption.empty()) SetDialogCaption(*DialogOf(dlg), caption);
    for (const RecordKey* k : p.keys) DlgListAddString(dlg, kSort, keyTitle(*def, *k).c_str(), k->id);
    DlgListSetCurIndex(dlg, kSort, p.key);
    showKey(dlg, p);
    AddEventHandler(dlg, 0, -1, onPrompt, reinterpret_cast<LPARAM>(&p));
    const int result = DlgDo(dlg);
    DlgClose(dlg);
    // OK ends the run with IDOK, which is 1 and so equals PROMPT_PRINT; Cancel ends it with 0.
    if (result != PROMPT_PRINT && result != PROMPT_EXPORT) return PROMPT_CANCEL;
    // Copies the whole record, so values entered under a key the user has since switched away from
    // are returned too.
    CopyRecord(from, p.from.get());
    CopyRecord(to, p.to.get());
    *selectionField = p.keys[p.key]->id;
    return result;
}

int PromptSelection(HWND mainWindow, HINSTANCE instance, const char* title, tagWUXRECORD* from,
                    tagWUXRECORD* to, WORD* selection, DLGEVENTPROC handler, LPARAM user, DWORD flags)
{
    return PromptSelectionEx(mainWindow, instance, title, from, to, selection, handler, user, flags);
}
