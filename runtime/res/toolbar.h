#pragma once
// Toolbar resources (type 1000): item count, then the items back to back.
// A separator is kind 0 and a variant word (4 bytes). Every other item is a
// 14-byte head (kind, width in dialog base units, command id, placement,
// 32-bit help context, flag word) and a zero-terminated Windows-1252 text.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "res/source.h"

namespace qvx {

enum class ToolbarItemKind : std::uint16_t {
    Separator = 0,
    Button = 1,
    CheckButton = 2,
    RadioButton = 3,
    Edit = 5,
    Label = 7,
    Combo = 9,
    List = 10,
};

constexpr std::uint16_t kToolbarRightGroup = 2;  // placement of right-hand buttons

struct ToolbarItem {
    std::uint16_t kind = 0;  // a ToolbarItemKind value
    std::uint16_t variant = 0;  // separators only
    // Separators only: the control library's wrap test, which looks at the
    // word six bytes after the separator's start and wraps when it is 3.
    // Set only when that word lies inside the resource.
    bool wrap = false;
    std::uint16_t width = 0;
    std::uint16_t id = 0;
    std::uint16_t placement = 0;
    std::uint32_t helpContext = 0;
    std::uint16_t flags = 0;
    std::string text;  // UTF-8
    bool isSeparator() const { return kind == static_cast<std::uint16_t>(ToolbarItemKind::Separator); }
    bool operator==(const ToolbarItem&) const = default;
};

struct Toolbar {
    std::vector<ToolbarItem> items;
    bool operator==(const Toolbar&) const = default;
};

std::vector<std::uint8_t> WriteToolbar(const Toolbar& toolbar);
std::optional<Toolbar> ReadToolbar(std::span<const std::uint8_t> data, std::string* error = nullptr);

std::vector<std::uint8_t> CompileToolbar(const Block& block, Diagnostics& diag);

}  // namespace qvx
