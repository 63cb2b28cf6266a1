#pragma once
// The list print of a table range: PrintSelection2 and PrintSelectionEx2
// first show the selection (all rows or the range of the sort key, preview
// or printer), then hand the job to the form runtime through the list-print
// hook that it installs.
//
// Results: 0 when the user cancelled the selection (nothing printed, no
// failure); the hook's result otherwise (negative on failure); -1 when no
// form runtime is installed or the arguments are unusable.
#include <array>
#include <functional>
#include <string>

#include "win/types.h"

struct tagWUXRECORD;
struct tagFORMEVENTPARAMS;

// Row filter of a list print: called with the row's record and the user data.
using PRINTFILTERPROC = int (*)(tagWUXRECORD* record, void* user);
// Form events of the print (the form runtime's event procedure).
using PRINTEVENTPROC = int (*)(unsigned long event, tagFORMEVENTPARAMS* params, void* user);

// blocks: five block numbers of the form (null: all 0).
int PrintSelection2(HWND mainWindow, tagWUXRECORD* record, tagWUXRECORD* from, tagWUXRECORD* to, WORD key,
                    const char* title, const char* subtitle, const char* formLibrary, const char* formName,
                    const int* blocks, PRINTFILTERPROC filter, void* user);
int PrintSelectionEx2(HWND mainWindow, tagWUXRECORD* record, tagWUXRECORD* from, tagWUXRECORD* to, WORD key,
                      const char* title, const char* subtitle, const char* formLibrary, const char* formName,
                      const int* blocks, PRINTFILTERPROC filter, PRINTEVENTPROC event, void* user);

namespace qvx {

struct ListPrintJob {
    HWND mainWindow = nullptr;
    tagWUXRECORD* record = nullptr;
    tagWUXRECORD* from = nullptr;  // range bounds, as the user left them
    tagWUXRECORD* to = nullptr;
    WORD key = 0;                  // sort field id or index id
    std::string title, subtitle, formLibrary, formName;
    std::array<int, 5> blocks{};
    PRINTFILTERPROC filter = nullptr;
    PRINTEVENTPROC event = nullptr;
    void* user = nullptr;
    bool all = false;              // every row, the bounds ignored
    bool preview = true;
};

using ListPrintHook = std::function<int(const ListPrintJob&)>;
// Installed by the form runtime; an empty hook removes it.
void SetListPrintHook(ListPrintHook hook);

}  // namespace qvx
