/*
 * Runs a plain multi-line text control whose behaviour comes from a format mask, held in the
 * format table under format_. The creation text is parsed as the first mask, and later messages
 * replace it or merge another format into it. Values pass through the shared edit functions under
 * that format. User input and program changes enter separately: a user's text raises the modified
 * flag and a user's caret move is only stored, while a selection set by the program also raises a
 * request that is taken once.
 */
#include "controls/mledit_control.h"

#include "controls/control_messages.h"
#include "controls/edit_control.h"
#include "controls/format_mask.h"
#include "controls/format_table.h"

namespace qvx {

bool MlEditControl::create(const ControlCreate& c)
{
    format_ = AllocFormat();
    if (!format_) return false;
    SetProp(window(), "CtlInfo", reinterpret_cast<void*>(static_cast<std::uintptr_t>(format_)));
    {
        FormatAccess f(format_);
        if (!f || !ParseMask(f.get(), c.text.c_str(), nullptr)) return false;
        if (f->frameStyle == 2) setStyle(style() | WS_BORDER);
    }
    // The mask's literal text is no initial text.
    SetWindowText(window(), "");
    setStyle(style() | ES_MULTILINE);
    setClassCode(CC_MLEDIT);
    applyMask();
    return true;
}

void MlEditControl::destroy()
{
    if (format_) FormatDestroy(format_);
    // Zeroed so that a second call does not destroy the same format again.
    format_ = 0;
}

void MlEditControl::applyMask()
{
    FormatAccess f(format_);
    // Only ever switched on by a mask, never off.
    if (f && (f->style & FS_READONLY)) readOnly_ = true;
}

int MlEditControl::fontRole() const
{
    FormatAccess f(format_);
    // The && binds before the ?:, so a format that cannot be accessed also gives 0.
    return f && (f->style & FS_FIXEDFONT) ? 3 : 0;
}

bool MlEditControl::tabInserts() const
{
    FormatAccess f(format_);
    return f && (f->style & 0x100);
}

void MlEditControl::userText(const std::string& text)
{
    // Holds back only the user's typing; values put by the program do not pass through here.
    if (readOnly_) return;
    // Raised before setText, so whoever is told of the new text already finds the flag set.
    modified_ = true;
    setText(text);  // the dialog's view is told, as of every edit
}

// Kept quietly: the screen may report the caret before the text it moved
// with, and the dialog takes both when the text changes or the focus leaves.
void MlEditControl::userSelection(int start, int end)
{
    selStart_ = start;
    selEnd_ = end;
}

// Stores the ends as given, neither ordered nor limited to the text, so callers pass them in order
// and in range.
void MlEditControl::setSelection(int start, int end)
{
    selStart_ = start;
    selEnd_ = end;
    selectionRequested_ = true;
    changed();
}

LRESULT MlEditControl::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    void* ptr = reinterpret_cast<void*>(lParam);
    switch (msg) {
    case QM_SETFORMAT: {
        if (!ptr) return 0;
        const char* literal = nullptr;
        {
            FormatAccess f(format_);
            if (!f) return 0;
            tagFORMATINFO parsed = *f.get();
            // A mask that does not parse leaves the format, the text and the read-only state
            // unchanged.
            if (!ParseMask(&parsed, static_cast<const char*>(ptr), &literal)) return 1;
            *f.get() = std::move(parsed);
        }
        applyMask();
        // Here, unlike at creation, literal text in the mask replaces the window's text; a mask
        // without any keeps it.
        if (literal && *literal) SetWindowText(window(), literal);
        changed();
        return 1;
    }
    case QM_MERGEFORMAT: {
        {
            FormatAccess source(static_cast<DWORD>(wParam));
            FormatAccess f(format_);
            if (source && f) MergeFormat(f.get(), source.get());
        }
        applyMask();
        changed();
        return 1;
    }
    case QM_PUTVALUE: {
        const int r = EditSetValue(window(), LoWord(wParam), ptr, format_);
        // A value from the program is not a user's edit, so the flag is lowered after the text is
        // set.
        modified_ = false;
        changed();
        return r;
    }
    case QM_GETVALUE: return EditGetValue(window(), LoWord(wParam), ptr, format_, HiWord(wParam));
    case QM_CLASSCODE: return CC_MLEDIT;
    case QM_RETURNSTOP: return (style() & 0x8000) ? 1 : 0;
    default: return Control::message(msg, wParam, lParam);
    }
}

}  // namespace qvx
