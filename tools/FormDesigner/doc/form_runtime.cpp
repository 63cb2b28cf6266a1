/*
 * Reaches the form print runtime through a table of function pointers filled by name, and holds
 * the registration that offers the runtime's functions under those same names. Close, the print
 * calls and GetBlocks bind on demand and then go through callHeld, so they may be the first call
 * made. The form handle is shared by these calls; Exit and Unbind end the form behind it, and the
 * destructor does so through Unbind.
 */
#include "FormDesigner/doc/form_runtime.h"

#include "forms/attributes.h"
#include "forms/formlib_records.h"
#include "forms/qvxform.h"
#include "host/module_exports.h"

namespace qvx::designer {
namespace {

// Looks one export up; null when the library lacks it.
template <class F>
void find(F& slot, const char* exportName)
{
    slot = GetModuleProc<F>(kRuntimeLibrary, exportName);
}

}  // namespace

FormRuntime::~FormRuntime() { Unbind(); }

bool FormRuntime::Bind()
{
    if (bound_) return true;
    if (!IsModuleRegistered(kRuntimeLibrary)) return false;
    // Set whatever the lookups below find: bound means that the library was registered, not that
    // every slot is filled.
    bound_ = true;
    find(fn_.FormInit, "_FormInit@8");
    find(fn_.FormExit, "_FormExit@4");
    find(fn_.FormOpen, "_FormOpen@16");
    find(fn_.FormClose, "_FormClose@4");
    find(fn_.FormSetRecord, "_FormSetRecord@16");
    find(fn_.FormPrintHeader, "_FormPrintHeader@4");
    find(fn_.FormPrintFormFeed, "_FormPrintFormFeed@4");
    find(fn_.FormPrintBlock, "_FormPrintBlock@8");
    find(fn_.FormPrintLineFeed, "_FormPrintLineFeed@4");
    find(fn_.FormPrintFooter, "_FormPrintFooter@4");
    find(fn_.FormPrint, "_FormPrint@4");
    find(fn_.FormSetEvent, "_FormSetEvent@12");
    find(fn_.FormRepeatBlock, "_FormRepeatBlock@12");
    find(fn_.FormGetBlocks, "_FormGetBlocks@12");
    find(fn_.FormGetGlobals, "_FormGetGlobals@36");
    find(fn_.GetAttribute, "GetAttribute");
    find(fn_.SetAttribute, "SetAttribute");
    find(fn_.GetFieldSizeFromType, "_GetFieldSizeFromType@4");
    find(fn_.FormInitExtra, "_FormInitExtra@44");
    return true;
}

int FormRuntime::Exit()
{
    if (handle) {
        Bind();
        // Any answer other than 1 keeps the handle, so that Exit can be tried again.
        if (fn_.FormExit && fn_.FormExit(handle) == 1) handle = nullptr;
    }
    return handle ? 0 : 1;
}

// Calls a function of the held form: 0 without handle or function.
template <class F, class... A>
int callHeld(HFORM handle, F fn, A... args)
{
    return handle && fn ? fn(handle, args...) : 0;
}

// The comma completes Bind before fn_ is read; otherwise the first call would pass on a null
// pointer.
int FormRuntime::Close() { return Bind(), callHeld(handle, fn_.FormClose); }
int FormRuntime::PrintBlock(int block) { return Bind(), callHeld(handle, fn_.FormPrintBlock, block); }
int FormRuntime::PrintFooter() { return Bind(), callHeld(handle, fn_.FormPrintFooter); }
int FormRuntime::Print() { return Bind(), callHeld(handle, fn_.FormPrint); }
int FormRuntime::GetBlocks(int* count, std::uint8_t*** blocks)
{
    return Bind(), callHeld(handle, fn_.FormGetBlocks, count, blocks);
}

int FormRuntime::Unbind()
{
    // Runs before the table is cleared because it needs FormExit. A form that does not end keeps
    // its handle, and a later Exit binds again.
    Exit();
    bound_ = false;
    fn_ = RuntimeFunctions{};
    return 0;
}

std::uint32_t FormRuntime::fieldSize(std::uint32_t kind)
{
    Bind();
    // Only the low byte names the type: a kind of 0x0107 asks for type 7.
    return fn_.GetFieldSizeFromType ? fn_.GetFieldSizeFromType(static_cast<std::uint16_t>(kind & 0xFF)) : 0;
}

void RegisterRuntimeExports()
{
    ModuleExports e(kRuntimeLibrary);
    // These names must match the strings in Bind exactly; a name that differs leaves its slot null
    // there.
    e.add("_FormInit@8", &FormInit)
        .add("_FormExit@4", &FormExit)
        .add("_FormOpen@16", &FormOpen)
        .add("_FormClose@4", &FormClose)
        .add("_FormSetRecord@16", &FormSetRecord)
        .add("_FormPrintHeader@4", &FormPrintHeader)
        .add("_FormPrintFormFeed@4", &FormPrintFormFeed)
        .add("_FormPrintBlock@8", &FormPrintBlock)
        .add("_FormPrintLineFeed@4", &FormPrintLineFeed)
        .add("_FormPrintFooter@4", &FormPrintFooter)
        .add("_FormPrint@4", &FormPrint)
        .add("_FormSetEvent@12", &FormSetEvent)
        .add("_FormRepeatBlock@12", &FormRepeatBlock)
        .add("_FormGetBlocks@12", &FormGetBlocks)
        .add("_FormGetGlobals@36", &FormGetGlobals)
        .add("GetAttribute", &GetAttribute)
        .add("SetAttribute", &SetAttribute)
        .add("_GetFieldSizeFromType@4", &forms::GetFieldSizeFromType)
        .add("_FormInitExtra@44", &FormInitExtra);
    RegisterModule(std::move(e));
}

}  // namespace qvx::designer
