#pragma once
// The list print of a table range: PrintSelection2 and PrintSelectionEx2
// first show the selection (all rows or the range of the sort key, preview
// or printer), then hand the job to the list-print hook. The host installs
// the form runtime's FormPrintList there at start-up (InstallListPrint,
// host/startup.h); tests may install their own.
//
// Results: 0 when the user cancelled the selection (nothing printed, no
// failure); the hook's result otherwise (negative on failure); -1 when no
// hook is installed or the arguments are unusable.
#include <functional>

#include "forms/list_print.h"
#include "win/types.h"

// blocks: five block numbers of the form (null: all 0).
int PrintSelection2(HWND mainWindow, tagWUXRECORD* record, tagWUXRECORD* from, tagWUXRECORD* to, WORD key,
                    const char* title, const char* subtitle, const char* formLibrary, const char* formName,
                    const int* blocks, PRINTFILTERPROC filter, void* user);
int PrintSelectionEx2(HWND mainWindow, tagWUXRECORD* record, tagWUXRECORD* from, tagWUXRECORD* to, WORD key,
                      const char* title, const char* subtitle, const char* formLibrary, const char* formName,
                      const int* blocks, PRINTFILTERPROC filter, PRINTEVENTPROC event, void* user);

namespace qvx {

using ListPrintHook = std::function<int(const ListPrintJob&)>;
// An empty hook removes it.
void SetListPrintHook(ListPrintHook hook);

}  // namespace qvx
