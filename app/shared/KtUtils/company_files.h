#pragma once
// Company files and the company list. A company file is a database file
// (*.ktr) whose first company-constants row (*sFKonst) carries FKonstID 4437;
// the example company is "beispiel.ktr" of the data folder. The company list
// lives in the settings below the logged-in participant's key, subkey
// "Mandanten" (or <root>\Mandanten): "Reihenfolge" holds one letter a-z per
// slot, most recently used first; "Datei<letter>" and "Name<letter>" the
// path and the short name of the slot. Per-company settings live in
// "Mandanten\<unique id>".
//
// Results: nonzero on success. A damaged or foreign file is never entered
// into the list; the file dialogs offer themselves again after a refusal.
// Settings that cannot be read count as empty.
#include <string>

#include "win/types.h"
#include "wux/record.h"

// The example company's path (data folder and string 9335); false when the
// host gives no data folder.
bool CompanyExamplePath(HWND mainWindow, std::string& path);

// 1 when the file exists; else, with report, message 9325 naming it.
BOOL CheckMandantFile(HWND mainWindow, const char* path, BOOL report);
// 1 when the file exists and is a company file. With a *sFKonst record the
// company gets its unique id when it has none (SetMandantUUID) and its
// constants are copied into the record.
BOOL TestMandantFile(HWND mainWindow, const char* path, BOOL report, tagWUXRECORD* fkonst = nullptr);
// Gives the company constants row loaded in the record (bound for writing
// to its company file) a unique id when FKonstUUID is empty, and moves the
// company's settings from its short name to that id; 1 when an id existed.
BOOL SetMandantUUID(HWND mainWindow, tagWUXRECORD* fkonst);

// The file-open dialog for a company file: the example company is refused
// (9382), a file that is no company file too (9328); 1 when a company was
// chosen, with its path and short name, and entered in the company list
// (its slot through *slot when given). SelectMandantFile chooses without
// the list entry.
BOOL SelectMandant(HWND mainWindow, HWND owner, int* slot, std::string& path, std::string& shortName);
BOOL SelectMandantFile(HWND mainWindow, HWND owner, std::string& path);
// The file-save dialog for a new company file, starting from path (its
// folder, else the data folder; its name, else "Neuer Mandant"); the chosen
// name gets the extension .ktr. Nonzero when a name was chosen.
BOOL NewMandantFile(HWND mainWindow, HWND owner, std::string& path);

// Enters the file in the company list (below root when given) or moves its
// slot to the front; an empty short name is read from the slot, or for a new
// slot made from the file name. With 26 slots in use the least recently used
// one is taken over. The example company is only marked in its own settings
// ("BeispielMandant"). 1 on success.
BOOL RegisterMandant(HWND mainWindow, int* slot, const char* path, std::string& shortName, const char* root = nullptr);
// Takes the file out of the company list, removes its settings (by its
// unique id) and, after the user agreed, the pictures of its folder below
// the picture root; 1 when the file was in the list.
BOOL RemoveMandant(HWND mainWindow, const char* path);
// Fills a list item of the dialog with the slots of the company list: text
// "name<TAB>path", data the slot index; selects the first. Letters outside
// a-z are skipped and the stored order is cut before the first of them.
// 1 when at least one slot was listed.
BOOL FillMandantList(HWND mainWindow, HWND dialog, WORD listItem);

// Deletes the participant's favourites of the open company and his own
// settings key; 0 for a name that cannot name a key (empty, a backslash).
BOOL DeleteTlnFavoriten(HWND mainWindow, const char* participant);
