#pragma once
// Selection prompts: the user chooses the sort key of a table and the range
// of records (from and to values of the key's fields) for a list print or
// an export. The from and to records hold the range in and out; the first
// word of the selection block (PromptSelection) or the selection field
// (PromptSelectionEx) holds the key in and out: a field id or an index id
// (0x8400 + n) of the record's keys.
//
// The handler (may be null) hears the prompt's events; a look-up on a from
// or to value arrives with the field id as item, row 0 (from) or 1 (to), and
// hItem, through which the handler writes the chosen value (item 0).
//
// Results: 0 cancelled (or no key to choose), 1 print, 2 export.
#include "dlg/dlg.h"

enum : int { PROMPT_CANCEL = 0, PROMPT_PRINT = 1, PROMPT_EXPORT = 2 };

// title: a string of the instance (a pointer value below 65536) or a text.
int PromptSelection(HWND mainWindow, HINSTANCE instance, const char* title, tagWUXRECORD* from,
                    tagWUXRECORD* to, WORD* selection, DLGEVENTPROC handler, LPARAM user, DWORD flags);
int PromptSelectionEx(HWND mainWindow, HINSTANCE instance, const char* title, tagWUXRECORD* from,
                      tagWUXRECORD* to, WORD* selectionField, DLGEVENTPROC handler, LPARAM user, DWORD flags);
