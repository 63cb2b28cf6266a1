#pragma once
// Module libraries by name: the stand-in for loading a library and finding
// its exports. A module library registers its exports under its name; the
// host looks them up by library and export name, as it would load a library
// and ask it for a procedure address.
//
// Every module exports the entry points ModuleOpen, ModuleClose and (most)
// ModuleQueryToDo, and command handlers under the names that the command
// maps and task trees give (the text up to the first '_': "Stamm",
// "Report", "DatenSichern" ...). Further exports of any signature can be
// registered as well (KtSys' "Startup", "KtSaveWorkspace" ...); a look-up
// with another signature than the registered one finds nothing.
//
// Registering from a static library: define a ModuleRegistration at
// namespace scope in the module's source and link the module's target as a
// whole archive ($<LINK_LIBRARY:WHOLE_ARCHIVE,...>) so the object is kept.
#include <any>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

// The entry points of a module library.
using MODULEOPENPROC = LONG (*)(HWND mainWindow, LPARAM reserved, BOOL skip);
using MODULECLOSEPROC = LONG (*)(HWND mainWindow, BOOL keep);
// Writes the name of the task tree to show into buffer (MODULE_TODO_NAME_SIZE bytes).
using MODULEQUERYTODOPROC = LONG (*)(HWND mainWindow, char* buffer);
// A command handler: 1 when the id is its own and was carried out, else 0.
using MODULEHANDLERPROC = LONG (*)(UINT commandId);

inline constexpr std::size_t MODULE_TODO_NAME_SIZE = 64;

namespace qvx {

class ModuleExports {
public:
    explicit ModuleExports(std::string libraryName) : m_name(std::move(libraryName)) {}

    ModuleExports& open(MODULEOPENPROC proc) { return add("ModuleOpen", proc); }
    ModuleExports& close(MODULECLOSEPROC proc) { return add("ModuleClose", proc); }
    ModuleExports& queryToDo(MODULEQUERYTODOPROC proc) { return add("ModuleQueryToDo", proc); }
    ModuleExports& handler(std::string exportName, MODULEHANDLERPROC proc)
    {
        m_placeholders.erase(exportName);
        return add(std::move(exportName), proc);
    }
    // A handler of a part still to come: it only tells the user so.
    ModuleExports& placeholder(std::string exportName, MODULEHANDLERPROC proc)
    {
        if (proc) m_placeholders.insert(exportName);
        return add(std::move(exportName), proc);
    }
    // Any other export; the signature is part of what is registered.
    template <class R, class... A>
    ModuleExports& add(std::string exportName, R (*proc)(A...))
    {
        if (proc) m_exports[std::move(exportName)] = proc;
        return *this;
    }

    const std::string& name() const { return m_name; }
    const std::map<std::string, std::any>& exports() const { return m_exports; }
    // True when every export but the entry points is a placeholder: the
    // library does nothing yet a user could ask for.
    bool onlyPlaceholders() const;

private:
    std::string m_name;
    std::map<std::string, std::any> m_exports;  // export names compare exactly
    std::set<std::string> m_placeholders;
};

// Registers (or replaces) the exports of a library; the name compares
// without regard to case. False for an empty name.
bool RegisterModule(ModuleExports exports);
// Forgets a library (tests); false when it was not registered.
bool UnregisterModule(std::string_view library);
bool IsModuleRegistered(std::string_view library);
// Registered with at least one export a user can use (not only placeholders).
bool IsModuleBuilt(std::string_view library);
std::vector<std::string> RegisteredModules();

// The registered export, type-erased; null when the library or the export is
// unknown.
const std::any* FindModuleExport(std::string_view library, std::string_view exportName);

void LogExportSignatureMismatch(std::string_view library, std::string_view exportName);

// The export as a procedure of signature F (a function pointer type); null
// when it is missing or was registered with another signature (logged).
template <class F>
F GetModuleProc(std::string_view library, std::string_view exportName)
{
    const std::any* e = FindModuleExport(library, exportName);
    if (!e) return nullptr;
    if (const F* f = std::any_cast<F>(e)) return *f;
    LogExportSignatureMismatch(library, exportName);
    return nullptr;
}

// Registers a module's exports from a namespace-scope initializer.
struct ModuleRegistration {
    explicit ModuleRegistration(ModuleExports exports) { RegisterModule(std::move(exports)); }
};

}  // namespace qvx
