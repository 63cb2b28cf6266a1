/*
 * Keeps one process-wide table of libraries and their exports, guarded by a mutex, so that callers
 * can find a procedure by library and export name. Registering stores a read-only snapshot under
 * the upper-cased library name, and look-ups search the current snapshots. A replaced or removed
 * snapshot moves to a retired list that lives as long as the table, so export pointers handed out
 * earlier stay usable after the lock is released.
 */
#include "host/module_exports.h"

#include <memory>
#include <mutex>

#include "utils/msgbox.h"
#include "utils/strings.h"

namespace qvx {
namespace {

struct Registry {
    std::mutex mutex;
    // Keyed by the upper-cased library name.
    std::map<std::string, std::shared_ptr<const ModuleExports>> byName;
    // Replaced and removed registrations stay alive: a caller may still hold
    // a pointer into them.
    std::vector<std::shared_ptr<const ModuleExports>> retired;
};

Registry& registry()
{
    // Built on first use: ModuleRegistration objects in other sources register during static
    // initialization, whose order between sources is not fixed.
    static Registry r;
    return r;
}

}  // namespace

bool ModuleExports::onlyPlaceholders() const
{
    // The first real export ends the search with false. A library with entry points alone has no
    // placeholders and gives false too, so IsModuleBuilt counts it as built.
    for (auto& [name, proc] : m_exports)
        if (name != "ModuleOpen" && name != "ModuleClose" && name != "ModuleQueryToDo" && !m_placeholders.count(name))
            return false;
    return !m_placeholders.empty();
}

bool RegisterModule(ModuleExports exports)
{
    if (exports.name().empty()) return false;
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto& slot = r.byName[asciiUpper(exports.name())];
    // A null slot means the name is new and there is nothing to retire.
    if (slot) r.retired.push_back(slot);
    slot = std::make_shared<const ModuleExports>(std::move(exports));
    return true;
}

bool UnregisterModule(std::string_view library)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(asciiUpper(library));
    if (it == r.byName.end()) return false;
    r.retired.push_back(it->second);
    r.byName.erase(it);
    return true;
}

bool IsModuleRegistered(std::string_view library)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.byName.count(asciiUpper(library)) > 0;
}

bool IsModuleBuilt(std::string_view library)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(asciiUpper(library));
    return it != r.byName.end() && !it->second->onlyPlaceholders();
}

std::vector<std::string> RegisteredModules()
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    // Gives the names as they were registered, not the upper-cased keys, though the order follows
    // the keys.
    for (auto& [k, e] : r.byName) out.push_back(e->name());
    return out;
}

const std::any* FindModuleExport(std::string_view library, std::string_view exportName)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(asciiUpper(library));
    if (it == r.byName.end()) return nullptr;
    auto& ex = it->second->exports();
    auto e = ex.find(std::string(exportName));
    return e == ex.end() ? nullptr : &e->second;
}

void LogExportSignatureMismatch(std::string_view library, std::string_view exportName)
{
    LogMsg(-1, "Export %.*s von %.*s hat eine andere Signatur als erwartet",
           static_cast<int>(exportName.size()), exportName.data(), static_cast<int>(library.size()),
           library.data());
}

}  // namespace qvx
