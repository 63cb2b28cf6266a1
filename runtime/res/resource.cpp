/*
 * Finds resources in a library module and decodes them into structs, and fills a module from a
 * table of embedded resources. The typed loaders differ only in resource type and reader function
 * and share the template load for the lookup and the error text. LoadEmbeddedResources is the
 * other direction: it registers each entry's bytes with the module and also takes string blocks
 * apart into single strings.
 */
#include "res/resource.h"

#include <cstdio>

#include "res/stringtable.h"

const std::vector<std::uint8_t>* FindResourceBytes(HINSTANCE inst, const ResId& type,
                                                   const ResId& name)
{
    return ModuleFindResource(inst, type, name);
}

namespace qvx {

namespace {

// Looks up the bytes and passes them to read, whose own reason ends up behind the resource's
// description in error. The error pointer may be null, and it is written only on failure, so
// callers must go by the returned optional and not by the text.
template <class T, class Reader>
std::optional<T> load(HINSTANCE inst, const ResId& type, const ResId& name, Reader read,
                      std::string* error)
{
    std::string why;
    const auto* bytes = FindResourceBytes(inst, type, name);
    // Built before the lookup result is tested because both messages use it; a null inst is named
    // "(none)" and not passed to ModuleName.
    std::string what = "resource " + type.toString() + " " + name.toString() + " of library " +
                       (inst ? ModuleName(inst) : std::string("(none)"));
    if (!bytes) {
        if (error) *error = what + " not found";
        return std::nullopt;
    }
    auto value = read(std::span<const std::uint8_t>(*bytes), &why);
    if (!value && error) *error = what + ": " + why;
    return value;
}

}  // namespace

std::optional<Menu> LoadMenuResource(HINSTANCE inst, const ResId& name, std::string* error)
{
    return load<Menu>(inst, kResMenu, name, &ReadMenu, error);
}

std::optional<std::vector<Accelerator>> LoadAcceleratorResource(HINSTANCE inst, const ResId& name,
                                                                std::string* error)
{
    return load<std::vector<Accelerator>>(inst, kResAccelerator, name, &ReadAccelerators, error);
}

// Command map entries are looked up by number, the command id itself serving as the resource name.
std::optional<CommandMapEntry> LoadCommandMapEntry(HINSTANCE inst, std::uint16_t commandId,
                                                   std::string* error)
{
    return load<CommandMapEntry>(inst, kResCommandMap, commandId, &ReadCommandMapEntry, error);
}

std::optional<TaskTree> LoadTaskTree(HINSTANCE inst, const ResId& name, std::string* error)
{
    return load<TaskTree>(inst, kResTaskTree, name, &ReadTaskTree, error);
}

std::optional<BrowseDef> LoadBrowseDef(HINSTANCE inst, const ResId& name, std::string* error)
{
    return load<BrowseDef>(inst, kResBrowse, name, &ReadBrowseDef, error);
}

std::optional<DialogLayout> LoadDialogLayout(HINSTANCE inst, const ResId& name, std::string* error)
{
    return load<DialogLayout>(inst, kResDialogLayout, name, &ReadDialogLayout, error);
}

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE inst, const ResId& name, std::string* error)
{
    return load<DialogTemplate>(inst, kResDialog, name, &ReadDialogTemplate, error);
}

std::optional<Toolbar> LoadToolbarResource(HINSTANCE inst, const ResId& name, std::string* error)
{
    return load<Toolbar>(inst, kResToolbar, name, &ReadToolbar, error);
}

// Copies each entry of the table into the module inst; a null inst does nothing.
void LoadEmbeddedResources(HINSTANCE inst, std::span<const EmbeddedResource> table)
{
    if (!inst) return;
    for (const auto& r : table) {
        // A text pointer that is set wins over the number, for the type as for the name.
        ResId type = r.typeText ? ResId(r.typeText) : ResId(r.typeNum);
        ResId name = r.nameText ? ResId(r.nameText) : ResId(r.nameNum);
        std::vector<std::uint8_t> bytes(r.data, r.data + r.size);
        // String blocks are numbered from 1, so the test for at least 1 keeps num - 1 below from
        // wrapping around. A block with a text name has no number to work out ids from and is kept
        // as bytes only.
        if (type == ResId(kResString) && name.isNumeric() && name.num >= 1) {
            std::string why;
            if (auto block = ReadStringBlock(bytes, &why)) {
                // A block covers 16 consecutive ids: slot 3 of block 7 is string (7 - 1) * 16 + 3
                // = 99. Empty slots are passed over, so no string is added for their ids.
                for (std::size_t k = 0; k < block->size(); ++k)
                    if (!(*block)[k].empty())
                        ModuleAddString(inst, static_cast<std::uint32_t>((name.num - 1) * 16 + k),
                                        (*block)[k]);
            } else {
                std::fprintf(stderr, "%s: string block %u unreadable: %s\n", ModuleName(inst).c_str(),
                             name.num, why.c_str());
            }
        }
        // Comes last because it moves bytes away, which ReadStringBlock needs before. String
        // blocks are added here too, even those that could not be read.
        ModuleAddResource(inst, type, name, std::move(bytes));
    }
}

}  // namespace qvx
