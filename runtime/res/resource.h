#pragma once
// Run-time access to a library's compiled resources: the raw bytes by
// instance, type and name, the typed readers on top, and the loader that
// the generated resource code of each library calls.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "res/appdef.h"
#include "res/browse.h"
#include "res/dialog.h"
#include "res/menu.h"
#include "res/restypes.h"
#include "res/toolbar.h"
#include "win/module.h"

// The resource's bytes, or null when the library has no such resource.
const std::vector<std::uint8_t>* FindResourceBytes(HINSTANCE inst, const ResId& type,
                                                   const ResId& name);

namespace qvx {

// Each loader finds the resource and reads it whole. Null when it is
// missing or malformed; *error (when given) then says which and why.
std::optional<Menu> LoadMenuResource(HINSTANCE inst, const ResId& name, std::string* error = nullptr);
std::optional<std::vector<Accelerator>> LoadAcceleratorResource(HINSTANCE inst, const ResId& name,
                                                                std::string* error = nullptr);
std::optional<CommandMapEntry> LoadCommandMapEntry(HINSTANCE inst, std::uint16_t commandId,
                                                   std::string* error = nullptr);
std::optional<TaskTree> LoadTaskTree(HINSTANCE inst, const ResId& name, std::string* error = nullptr);
std::optional<BrowseDef> LoadBrowseDef(HINSTANCE inst, const ResId& name, std::string* error = nullptr);
std::optional<DialogLayout> LoadDialogLayout(HINSTANCE inst, const ResId& name,
                                             std::string* error = nullptr);
std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE inst, const ResId& name,
                                                 std::string* error = nullptr);
std::optional<Toolbar> LoadToolbarResource(HINSTANCE inst, const ResId& name,
                                           std::string* error = nullptr);

// One compiled resource as the generated code embeds it. A type or name
// with text is given by its text (upper case), else by its number.
struct EmbeddedResource {
    std::uint16_t typeNum;
    const char* typeText;  // null for a numeric type
    std::uint16_t nameNum;
    const char* nameText;  // null for a numeric name
    const std::uint8_t* data;
    std::size_t size;
};

// Adds the resources to the instance and fills its string table from the
// string-table blocks among them. A block that does not read cleanly adds
// no strings and is reported on stderr (the build never produces one).
void LoadEmbeddedResources(HINSTANCE inst, std::span<const EmbeddedResource> table);

}  // namespace qvx
