#pragma once
// Application-definition formats: command maps (type 1001, one resource per
// command id) and task trees (type 1007, one resource per tree).
//
// Command map entry: version (always 1), module number, handler text
// (Windows-1252, zero-terminated); the resource ends with the text.
//
// Task tree: top-level node count, then the nodes depth first: caption
// length and caption, description length and description (lengths count
// the zero byte), module number (0 for a group), for command nodes the
// command length and text, command id and flags, then the child count and
// the children, each whole before the next sibling.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "res/source.h"

namespace qvx {

struct CommandMapEntry {
    std::uint16_t module = 0;
    std::string handler;  // UTF-8
    bool operator==(const CommandMapEntry&) const = default;
};

// The export a handler text names: the text up to the first '_'.
std::string_view HandlerExportName(std::string_view handler);

std::vector<std::uint8_t> WriteCommandMapEntry(const CommandMapEntry& entry);
std::optional<CommandMapEntry> ReadCommandMapEntry(std::span<const std::uint8_t> data,
                                                   std::string* error = nullptr);

// Task-tree node flags.
constexpr std::uint16_t kTaskCommand = 0x01;
constexpr std::uint16_t kTaskLastOfGroup = 0x08;
constexpr std::uint16_t kTaskFlat = 0x10;
constexpr int kMaxTaskTreeDepth = 4;

struct TaskNode {
    std::string caption;      // UTF-8, with & mnemonics
    std::string description;  // UTF-8, mostly empty
    std::uint16_t module = 0; // 0: a group
    std::string command;      // handler text (command nodes)
    std::uint16_t id = 0;     // command nodes
    std::uint16_t flags = 0;  // command nodes
    std::vector<TaskNode> children;  // groups: at least one; commands: none
    bool isGroup() const { return module == 0; }
    bool operator==(const TaskNode&) const = default;
};

struct TaskTree {
    std::vector<TaskNode> nodes;
    bool operator==(const TaskTree&) const = default;
};

std::vector<std::uint8_t> WriteTaskTree(const TaskTree& tree);
// Refuses trees deeper than four levels, empty groups and command nodes
// with children.
std::optional<TaskTree> ReadTaskTree(std::span<const std::uint8_t> data,
                                     std::string* error = nullptr);

// All "commands" blocks of a library: lines "<id> <handler> [module=n]",
// the block giving the default module=n.
std::vector<CompiledResource> CompileCommandMaps(const SourceSet& sources, Diagnostics& diag);
std::vector<std::uint8_t> CompileTaskTree(const Block& block, Diagnostics& diag);

}  // namespace qvx
