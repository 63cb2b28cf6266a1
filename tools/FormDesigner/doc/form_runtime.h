#pragma once
// The designer's binding to the form print runtime. The designer does not
// call the runtime directly: it looks the library "QVXFORM" up by name in
// the registry of loaded libraries and takes the functions it finds there,
// so that it runs (and refuses to start) the way it would with a library
// loaded at run time. A function the library lacks stays null, and callers
// test it before calling.
#include <cstdint>

#include "forms/form.h"

struct tagWUXRECORD;

namespace qvx::designer {

// The library's name and the export names the functions are looked up by.
inline constexpr char kRuntimeLibrary[] = "QVXFORM";

using FORMGETGLOBALSPROC = BOOL (*)(HFORM, int*, std::uint8_t**, int*, std::uint8_t**, int*, std::uint8_t**, int*,
                                    std::uint8_t**);

struct RuntimeFunctions {
    HFORM (*FormInit)(HWND, const char*) = nullptr;
    BOOL (*FormExit)(HFORM) = nullptr;
    BOOL (*FormOpen)(HFORM, const char*, const char*, DWORD) = nullptr;
    BOOL (*FormClose)(HFORM) = nullptr;
    BOOL (*FormSetRecord)(HFORM, int, int, tagWUXRECORD*) = nullptr;
    BOOL (*FormPrintHeader)(HFORM) = nullptr;
    BOOL (*FormPrintFormFeed)(HFORM) = nullptr;
    BOOL (*FormPrintBlock)(HFORM, int) = nullptr;
    BOOL (*FormPrintLineFeed)(HFORM) = nullptr;
    BOOL (*FormPrintFooter)(HFORM) = nullptr;
    BOOL (*FormPrint)(HFORM) = nullptr;
    BOOL (*FormSetEvent)(HFORM, FORMEVENTPROC, void*) = nullptr;
    BOOL (*FormRepeatBlock)(HFORM, int, int) = nullptr;
    BOOL (*FormGetBlocks)(HFORM, int*, std::uint8_t***) = nullptr;
    FORMGETGLOBALSPROC FormGetGlobals = nullptr;
    int (*GetAttribute)(HFORM, const char*, char*, int) = nullptr;
    int (*SetAttribute)(HFORM, const char*, const char*) = nullptr;
    std::uint32_t (*GetFieldSizeFromType)(std::uint16_t) = nullptr;
    // With the libraries named, for the designer's own forms and the form
    // being listed (no host to ask for them).
    HFORM (*FormInitExtra)(HWND, const char*, const char*, const char*, const char*, const char*, void*,
                           FORMSETTINGSPROC, const char*, const char*, const char*) = nullptr;
};

class FormRuntime {
public:
    FormRuntime() = default;
    virtual ~FormRuntime();
    FormRuntime(const FormRuntime&) = delete;
    FormRuntime& operator=(const FormRuntime&) = delete;

    // Finds the library and its functions when none is held; whether a
    // library is held afterwards.
    bool Bind();
    // Ends a held form (FormExit; the handle is forgotten when that gives 1)
    // and lets the library go. Always 0.
    int Unbind();

    bool bound() const { return bound_; }
    const RuntimeFunctions& functions() const { return fn_; }
    // The form handle that FormInit gave, null when none is held.
    HFORM handle = nullptr;

    // Each binds first. Exit ends a held form (FormExit; the handle is
    // forgotten when that gives 1): 1 when no handle is held afterwards.
    // The others answer 0 without a handle or function, else the
    // runtime's answer; the handle stays.
    int Exit();
    int Close();
    int PrintBlock(int block);
    int PrintFooter();
    int Print();
    int GetBlocks(int* count, std::uint8_t*** blocks);
    // Exit, then lets the library go and forgets every function. Always 0.
    int Unload() { return Unbind(); }

    // The stored header length of a field record of that kind, binding
    // first; 0 when the runtime or its function is missing.
    std::uint32_t fieldSize(std::uint32_t kind);

private:
    bool bound_ = false;
    RuntimeFunctions fn_;
};

// Registers the print runtime's functions under kRuntimeLibrary and their
// export names (the program does it at start; tests may unregister it).
void RegisterRuntimeExports();

}  // namespace qvx::designer
