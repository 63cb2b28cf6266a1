#pragma once
// Small services most modules share: standard code tables in the data
// folder's STAMM files, list items filled from a range of strings, the
// system fields of every printed form, finding a general-ledger account by
// its description, two profile switches, the count of fixed assets and
// the start of the form designer on the open company.
#include <string>

#include "forms/form.h"
#include "win/types.h"

namespace ktutils {

// What the services read of the company constants.
struct FirmaInfo {
    bool found = false;  // false: no company constants at the window
    std::string kurzbez;
    long fibuWaehrung = 0;
    long land = 0;
};
FirmaInfo ReadFirmaInfo(HWND mainWindow);

// The program of the form designer, in the application folder.
inline constexpr char kFormDesignerProgram[] = "FormDesigner";

}  // namespace ktutils

// Moves the rows of a table to (import 0) or from (import 1) the file of
// that name in the STAMM folder of the data folder; nonzero on success, 0
// when the table cannot be opened.
int DoStdImportExport(HWND mainWindow, HINSTANCE instance, const char* file, const char* table, WORD key, BOOL import);
int DoExtImport(HWND mainWindow, HINSTANCE instance, const char* file, const char* table, WORD key);
// Adds the present strings first..last of the instance to the list item,
// each with the data value first value + (id - first id), then selects the
// value given; 1.
int FillComboStrings(HWND dialog, WORD item, HINSTANCE instance, UINT firstId, UINT lastId, LONG firstValue,
                     LONG select);
// The system fields of a form: company, title (a string id of KtUtils below
// 65536, else a text; null for none), participant, posting date and the
// currencies. -1 as source means the ledger currency, as target the source
// and as print currency the one that fits them. 1.
int FormSetSysFields(HWND mainWindow, HFORM form, const char* title, int source, int target, BOOL both, int print);
int FormSetSysFields(HWND mainWindow, HFORM form, UINT titleId, int source, int target, BOOL both, int print);
// The number of the first account (in description order) whose description
// matches the pattern ("*" any run, "?" one character); 1 when found.
int FindSachKonto(HWND mainWindow, const char* pattern, char* number, std::size_t size);
// The same among the accounts of an open *sSachKto record (of a company file
// not yet opened, say).
int FindSachKonto(tagWUXRECORD* accounts, const char* pattern, char* number, std::size_t size);
// Profile switches of the participant. DATEV: the profile value "DATEV"
// when set, else on for a German company.
int IsDATEVInstalled(HWND mainWindow);
int ZvkMitBtx(HWND mainWindow);
// The number of fixed assets, -1 when their table cannot be opened; 0 while
// the dictionary defines no fixed-asset table.
long CountAnlagen(HWND mainWindow);
// Notes the form libraries for the form designer in its settings and
// starts it on the company's form library when it is installed; 1.
int KtStartFormDesigner(HWND mainWindow);
