#pragma once
// Browse definitions (type 1006, named by the browse name): title, style
// number, help context, toolbar name, link kind, first table and key, link
// field, second table, its key and the shown field, the column count and
// the column ids, and an end word 0. Texts Windows-1252, zero-terminated.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "res/source.h"

namespace qvx {

constexpr std::uint16_t kBrowseSingle = 0;  // one table
constexpr std::uint16_t kBrowseLookup = 1;  // rows show a field of a second table
constexpr std::uint16_t kBrowseTree = 2;    // a tree over one table

struct BrowseDef {
    std::string title;  // "article;noun;list title", may be empty
    std::uint16_t style = 0;
    std::uint16_t helpContext = 0;
    std::string toolbar;  // empty: the engine's default toolbar
    std::uint16_t linkKind = kBrowseSingle;
    std::string table;  // with its mark ("*sSachKto")
    std::uint16_t key = 0;  // field id or key id 0x8400 + n
    std::uint16_t linkField = 0;
    std::string secondTable;
    std::uint16_t secondKey = 0;
    std::uint16_t shownField = 0;
    std::vector<std::uint16_t> columns;  // ids < 123 computed; 123, 125 markers
    bool operator==(const BrowseDef&) const = default;
};

std::vector<std::uint8_t> WriteBrowseDef(const BrowseDef& def);
std::optional<BrowseDef> ReadBrowseDef(std::span<const std::uint8_t> data,
                                       std::string* error = nullptr);

std::vector<std::uint8_t> CompileBrowseDef(const Block& block, Diagnostics& diag);

}  // namespace qvx
