/*
 * Keeps a process-wide registry of named library instances together with the resources and strings
 * they own. ModuleRegister, ModuleFind and ModuleList hand out handles and create an instance
 * where one is needed, while ModuleSetLoader notes the function that fills it. The first look-up
 * of a resource or string goes through ensureLoaded, which runs that function; the loader then
 * adds its entries with ModuleAddResource and ModuleAddString. The registry's mutex guards the
 * maps of names and loaders.
 */
#include "win/module.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "win/text.h"

struct ModuleInstance {
    std::string name;
    std::map<std::pair<ResId, ResId>, std::vector<std::uint8_t>> resources;
    std::map<std::uint32_t, std::string> strings;
    ModuleLoader loader = nullptr;
    bool loaded = false;
};

namespace {

// The three maps share one kind of key, the name in ASCII upper case, so "Zavi" and "ZAVI" are one
// library. byName owns each instance through a pointer, so a handle keeps its address while the
// map grows.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<ModuleInstance>> byName;
    std::map<std::string, ModuleLoader> loaders;
    std::map<std::string, std::string> loaderNames;  // as the library spells its name
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Runs the instance's loader once; called before every resource look-up.
void ensureLoaded(HINSTANCE inst)
{
    if (!inst || inst->loaded) return;
    // Set before the loader runs, so a look-up the loader makes on the same instance returns at
    // once instead of starting it again.
    inst->loaded = true;
    if (inst->loader) inst->loader(inst);
}

}  // namespace

// Null is turned into empty text first, since a string_view must not be built from a null pointer.
ResId::ResId(const char* text) : ResId(std::string_view(text ? text : "")) {}

ResId::ResId(std::string_view text)
{
    // "#123" and plain digits name a numeric id, as in resource scripts.
    std::string_view t = text;
    if (!t.empty() && t[0] == '#') t.remove_prefix(1);
    // Five digits at most keep stoul in range, and the check below rejects what exceeds 16 bits:
    // "#123" gives number 123, but "70000" stays a name.
    if (!t.empty() && t.size() <= 5 &&
        std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        unsigned v = std::stoul(std::string(t));
        if (v <= 0xFFFF) {
            num = static_cast<std::uint16_t>(v);
            return;
        }
    }
    // Stores text and not t, so a name keeps its leading '#'.
    name = qvx::asciiUpper(text);
}

std::string ResId::toString() const { return isNumeric() ? std::to_string(num) : name; }

bool ResId::operator<(const ResId& o) const
{
    // Numbers sort before names; the resource map and ModuleListResources follow this order.
    if (isNumeric() != o.isNumeric()) return isNumeric();
    return isNumeric() ? num < o.num : name < o.name;
}

HINSTANCE ModuleRegister(std::string_view name)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto key = qvx::asciiUpper(name);
    auto it = r.byName.find(key);
    if (it != r.byName.end()) return it->second.get();
    auto inst = std::make_unique<ModuleInstance>();
    inst->name = std::string(name);
    auto l = r.loaders.find(key);
    if (l != r.loaders.end()) inst->loader = l->second;
    HINSTANCE h = inst.get();
    r.byName.emplace(key, std::move(inst));
    return h;
}

HINSTANCE ModuleFind(std::string_view name)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto key = qvx::asciiUpper(name);
    auto it = r.byName.find(key);
    if (it != r.byName.end()) return it->second.get();
    // A library whose resources are linked in is known even before first use.
    if (r.loaders.count(key)) {
        auto inst = std::make_unique<ModuleInstance>();
        // Takes the spelling of this call, whereas ModuleList takes the one given to
        // ModuleSetLoader.
        inst->name = std::string(name);
        inst->loader = r.loaders[key];
        HINSTANCE h = inst.get();
        r.byName.emplace(key, std::move(inst));
        return h;
    }
    return nullptr;
}

const std::string& ModuleName(HINSTANCE inst)
{
    static const std::string none;
    return inst ? inst->name : none;
}

std::vector<HINSTANCE> ModuleList()
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Libraries whose resources are linked in count before their first use.
    for (const auto& [key, loader] : r.loaders) {
        if (r.byName.count(key)) continue;
        auto inst = std::make_unique<ModuleInstance>();
        // ModuleSetLoader fills both loader maps under the same key, so the name is present here.
        inst->name = r.loaderNames[key];
        inst->loader = loader;
        r.byName.emplace(key, std::move(inst));
    }
    std::vector<HINSTANCE> out;
    for (auto& [k, v] : r.byName) out.push_back(v.get());
    return out;
}

void ModuleSetLoader(std::string_view name, ModuleLoader loader)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto key = qvx::asciiUpper(name);
    r.loaders[key] = loader;
    r.loaderNames[key] = std::string(name);
    auto it = r.byName.find(key);
    // An existing instance accepts another loader only until its first look-up; afterwards its
    // contents stay as they were loaded.
    if (it != r.byName.end() && !it->second->loaded) it->second->loader = loader;
}

void ModuleAddResource(HINSTANCE inst, const ResId& type, const ResId& name,
                       std::vector<std::uint8_t> data)
{
    if (!inst) return;
    // Replaces data stored under the same type and name. Adding does not run the loader, so one
    // that runs later can still overwrite this entry.
    inst->resources[{type, name}] = std::move(data);
}

const std::vector<std::uint8_t>* ModuleFindResource(HINSTANCE inst, const ResId& type,
                                                     const ResId& name)
{
    if (!inst) return nullptr;
    ensureLoaded(inst);
    auto it = inst->resources.find({type, name});
    // Points into the map's own node: adding other resources leaves it valid, adding the same one
    // changes the bytes behind it.
    return it == inst->resources.end() ? nullptr : &it->second;
}

std::vector<ResEntry> ModuleListResources(HINSTANCE inst)
{
    std::vector<ResEntry> out;
    if (!inst) return out;
    ensureLoaded(inst);
    for (auto& [k, v] : inst->resources) out.push_back({k.first, k.second});
    return out;
}

void ModuleAddString(HINSTANCE inst, std::uint32_t id, std::string text)
{
    if (!inst) return;
    inst->strings[id] = std::move(text);
}

const std::string* ModuleFindString(HINSTANCE inst, std::uint32_t id)
{
    if (!inst) return nullptr;
    ensureLoaded(inst);
    auto it = inst->strings.find(id);
    return it == inst->strings.end() ? nullptr : &it->second;
}
