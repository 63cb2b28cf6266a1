#pragma once
// The run time's text editor and text viewer.
//
// TextEdit edits a run-time string, MemoEdit a memo or text field of a
// record. Texts may be plain or RTF (memos hold either); the editor shows
// the plain text, and a changed RTF text is stored again as RTF in the
// user's memo font (formatting inside the text is not kept), a plain text
// as plain text with "\r\n" between paragraphs. The result is 1 when the
// user confirmed a changed text, else 0 (cancelled, or confirmed unchanged).
//
// An extra button (its text an image code with tooltip, such as
// "$I9[145,146]&Textbausteine_") calls a procedure that gives a run-time
// string to insert at the cursor; the editor frees it.
#include "win/types.h"

struct tagWUXRECORD;

// Nonzero with *insert set to a run-time string (StringNew ...) to insert.
using TEXTEDITBUTTONPROC = BOOL (*)(HWND owner, char** insert, void* user);

BOOL TextEdit(HWND owner, char** text, const char* title, const char* buttonText = nullptr,
              TEXTEDITBUTTONPROC buttonProc = nullptr, void* user = nullptr);
// The memo (type 18) or text (type 12) field of the record; a text field
// takes at most its size. The owner is the record's main window.
BOOL MemoEdit(tagWUXRECORD* record, WORD fieldId, const char* title);
BOOL MemoEditEx(tagWUXRECORD* record, WORD fieldId, const char* title, const char* buttonText,
                TEXTEDITBUTTONPROC buttonProc, void* user);
// Shows a text file (UTF-8, else read as Windows-1252) read-only until the
// user closes the viewer; the file may be deleted afterwards. flags 8 offers
// saving a copy. 1 when shown, 0 when the file cannot be read.
BOOL TextViewFile(HWND owner, const char* path, const char* title, int flags);
