/*
 * Translates between numeric resource types and the kind words of the sources through one table,
 * searched linearly in both directions. A type missing from the table has no word, yet it can
 * still be reached by its number.
 */
#include "res/restypes.h"

#include "res/bitmap.h"
#include "res/source.h"

namespace qvx {

namespace {

struct TypeKind {
    std::uint16_t type;
    const char* kind;
};
constexpr TypeKind kTypes[] = {
    {kResBitmap, "bitmap"},      {kResMenu, "menu"},          {kResDialog, "dialog"},         {kResString, "strings"},
    {kResAccelerator, "accelerators"}, {kResRcData, "rcdata"},   {kResToolbar, "toolbar"},
    {kResCommandMap, "commands"}, {kResTableList, "tablelist"},  {kResDictionary, "dictionary"},
    {kResDialogLayout, "layout"}, {kResBrowse, "browse"},        {kResTaskTree, "tasktree"},
};

}  // namespace

const char* ResourceKindName(std::uint16_t type)
{
    for (const auto& t : kTypes)
        if (t.type == type) return t.kind;
    return nullptr;
}

std::uint16_t ResourceTypeByName(std::string_view text)
{
    for (const auto& t : kTypes)
        if (text == t.kind) return t.type;
    // The number must fill the whole text and lie in 1..65535, so "0x3EE" gives 1006. Zero is
    // refused because it means "neither".
    auto n = ParseSourceInteger(text);
    return n && *n > 0 && *n <= 0xFFFF ? static_cast<std::uint16_t>(*n) : 0;
}

}  // namespace qvx
