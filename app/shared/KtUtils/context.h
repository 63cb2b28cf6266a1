#pragma once
// The participant context of a main window: who is logged in, the open
// company file and the three records every module reads through it (the
// participant, the company constants and the order-processing constants),
// kept at window property 272 of the top-level window. Every function below
// finds the context by walking from the window given up to the top-level
// window.
#include "wux/record.h"
#include "win/types.h"

class CTlnInfo;

// The context of the window's top-level window: 1 with *info set, 0 when the
// window has none.
BOOL GetTlnInfo(HWND window, CTlnInfo** info);

// Creates the context when the window has none and opens the logged-in
// participant's default company; 1 on success. A nonzero skip returns 1 at
// once.
BOOL KtStart(HWND mainWindow, BOOL noLogin, BOOL skip);
// Frees the context of the top-level window unless keep is nonzero; always 1.
BOOL KtStop(HWND window, BOOL keep);

// 1 when the participant exists and the password matches; its number is
// written to *number when given.
BOOL KtCheckTln(HWND mainWindow, const char* name, const char* password, LONG* number);
// Logs the participant in and opens the company file (or the participant's
// default company): 1, 0 when the login fails, -1 when logged in but the
// company file could not be opened.
int KtFastLogin(HWND mainWindow, const char* name, const char* password, const char* companyFile);
BOOL KtSetTln(HWND window, LONG number);

// The context's records through *record (null on failure); 1 when non-null.
// A nonzero lock takes the record's advisory lock, given back by KtUpdate…
// or KtUnlock….
BOOL KtGetTln(HWND window, tagWUXRECORD** record, BOOL lock);
BOOL KtGetFKonst(HWND window, tagWUXRECORD** record, BOOL lock);
BOOL KtGetFKAbf(HWND window, tagWUXRECORD** record, BOOL lock);

BOOL KtGetTlnNr(HWND window, LONG* number);
// The rights word of the module number (0 for 50 and up, or without context).
DWORD KtGetRights(HWND window, int module);
// The company's country code (telephone code: 49, 43, 41).
BOOL KtGetLand(HWND window, LONG* code);
LONG KtGetLand(HWND window);

// Store participant, order-processing constants and company constants.
BOOL KtUpdate(HWND window);
BOOL KtSave(HWND window);
BOOL KtUpdateFKAbf(HWND window);
BOOL KtUnlockFKAbf(HWND window);

BOOL KtCheckTlnNotActive(HWND mainWindow, LONG number, char* computer);
BOOL KtGetDefaultMandant(HWND mainWindow, LONG number, char* buffer);
BOOL SetWindowMandantDatei(HWND window, const char* path);
