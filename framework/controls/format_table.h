#pragma once
// The process-wide format table: parsed masks in numbered slots. A format
// handle is a slot number from 1 up; 0 means no format. The table is used
// from the user-interface thread only.
#include "controls/format_info.h"

// A new slot holding the parsed mask (its literal text is dropped); 0 when
// no slot can be had or the mask has a syntax error.
DWORD FormatCreate(const char* mask);
// Releases the slot with its list text and picture; 0 for a handle not in use.
int FormatDestroy(DWORD handle);
// Parses mask into a copy of a fresh slot; 1, or 0 on a syntax error.
// literal (optional) receives the position of the literal text in mask.
int FormatParse(const char* mask, tagFORMATINFO* out, const char** literal);

// Sends a formatted control the mask text to parse on top of its format
// (the control shows the mask's literal text, if any); the control's answer.
LRESULT WindowSetFormat(HWND window, const char* mask);

WORD FormatGetFieldLen(DWORD handle);
int FormatGetPrefixChar(DWORD handle, char* out);
int FormatCanAlpha(DWORD handle);
DWORD IsFormatRealCurrency(DWORD handle);

// A new slot with the defaults; 0 when the table is full or cannot grow,
// and also while a slot access is open (see LockFormat).
DWORD AllocFormat();
// The slot of a handle in use, or null. Each successful lock must be paired
// with UnlockFormat, and the pointer must not be kept past it: a new slot
// may move the table.
tagFORMATINFO* LockFormat(DWORD handle);
void UnlockFormat(DWORD handle);

namespace qvx {

// Scoped LockFormat / UnlockFormat.
class FormatAccess {
public:
    explicit FormatAccess(DWORD handle) : handle_(handle), info_(LockFormat(handle)) {}
    ~FormatAccess()
    {
        if (info_) UnlockFormat(handle_);
    }
    FormatAccess(const FormatAccess&) = delete;
    FormatAccess& operator=(const FormatAccess&) = delete;

    tagFORMATINFO* get() const { return info_; }
    tagFORMATINFO* operator->() const { return info_; }
    explicit operator bool() const { return info_ != nullptr; }

private:
    DWORD handle_;
    tagFORMATINFO* info_;
};

// State of the table for tests and diagnostics.
struct FormatTableState {
    int capacity = 0;
    int highest = 0;
    int hint = 0;
    int busy = 0;
};
FormatTableState formatTableState();

}  // namespace qvx
