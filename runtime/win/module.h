#pragma once
// Module instances: the stand-in for a loaded library. Each instance has a
// name and owns its resources (compiled resource blobs by type and name) and
// its string table. Instances live for the whole process.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

// A resource type or name: a number (Windows' integer ids) or a text, which
// compares without regard to case.
struct ResId {
    std::uint16_t num = 0;
    std::string name;  // upper-cased; empty for a numeric id

    ResId() = default;
    ResId(std::uint16_t n) : num(n) {}
    ResId(const char* text);
    ResId(std::string_view text);
    bool isNumeric() const { return name.empty(); }
    std::string toString() const;  // "1004" or "TDLGMONAT"
    bool operator==(const ResId& o) const { return num == o.num && name == o.name; }
    bool operator<(const ResId& o) const;
};

// Finds the instance of that name (case-insensitive) or creates it.
HINSTANCE ModuleRegister(std::string_view name);
// Finds an instance by name; null when no library of that name is known.
HINSTANCE ModuleFind(std::string_view name);
const std::string& ModuleName(HINSTANCE inst);
// Every known library, those whose resources are linked in included.
std::vector<HINSTANCE> ModuleList();

void ModuleAddResource(HINSTANCE inst, const ResId& type, const ResId& name,
                       std::vector<std::uint8_t> data);
// The resource's bytes, or null when the instance has no such resource.
const std::vector<std::uint8_t>* ModuleFindResource(HINSTANCE inst, const ResId& type,
                                                     const ResId& name);
struct ResEntry {
    ResId type;
    ResId name;
};
std::vector<ResEntry> ModuleListResources(HINSTANCE inst);

// String table entries (UTF-8 in memory).
void ModuleAddString(HINSTANCE inst, std::uint32_t id, std::string text);
const std::string* ModuleFindString(HINSTANCE inst, std::uint32_t id);

// Hook run once on first use of an instance, so that a library's embedded
// resources are loaded lazily: the resource layer registers one per library.
using ModuleLoader = void (*)(HINSTANCE inst);
void ModuleSetLoader(std::string_view name, ModuleLoader loader);
