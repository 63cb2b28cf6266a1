#pragma once
// Menus (RT_MENU, the standard menu template) and accelerator tables
// (RT_ACCELERATOR), as Windows lays them out.
//
// Menu template: header (version 0, header size 0), then the items of the
// top level depth first. A command item is flags, id and its text; a popup
// item is flags with 0x10 and its text, followed by its own items. Texts are
// UTF-16LE and zero-terminated. Flag 0x80 marks the last item of a level.
// A separator is a command item with flags 0, id 0 and an empty text.
//
// Accelerator table: 8-byte entries (flags, key, command id, padding 0);
// flag 0x80 marks the last entry.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "res/source.h"

namespace qvx {

// Item flags as stored (popup and last-item marks excluded).
constexpr std::uint16_t kMenuGrayed = 0x0001;
constexpr std::uint16_t kMenuInactive = 0x0002;
constexpr std::uint16_t kMenuBitmap = 0x0004;
constexpr std::uint16_t kMenuChecked = 0x0008;
constexpr std::uint16_t kMenuPopup = 0x0010;
constexpr std::uint16_t kMenuBarBreak = 0x0020;
constexpr std::uint16_t kMenuBreak = 0x0040;
constexpr std::uint16_t kMenuEnd = 0x0080;
constexpr std::uint16_t kMenuHelp = 0x4000;

struct MenuItem {
    std::uint16_t flags = 0;  // without kMenuPopup and kMenuEnd
    std::uint16_t id = 0;     // command items only
    std::string text;         // UTF-8
    bool popup = false;
    std::vector<MenuItem> items;  // popup items only, at least one
    bool isSeparator() const { return !popup && id == 0 && text.empty() && flags == 0; }
    bool operator==(const MenuItem&) const = default;
};

struct Menu {
    std::vector<MenuItem> items;
    bool operator==(const Menu&) const = default;
};

// What a pop-up of the menu shows: its first pop-up's entries (a context
// or menu button's menu is one untitled pop-up), or the menu's own entries
// when it has no pop-up first.
const std::vector<MenuItem>& PopupItems(const Menu& menu);

// Menus nest at most this deep (the reader refuses deeper templates).
constexpr int kMaxMenuDepth = 8;

std::vector<std::uint8_t> WriteMenu(const Menu& menu);
std::optional<Menu> ReadMenu(std::span<const std::uint8_t> data, std::string* error = nullptr);

constexpr std::uint8_t kAccelVirtKey = 0x01;
constexpr std::uint8_t kAccelNoInvert = 0x02;
constexpr std::uint8_t kAccelShift = 0x04;
constexpr std::uint8_t kAccelControl = 0x08;
constexpr std::uint8_t kAccelAlt = 0x10;
constexpr std::uint16_t kAccelLast = 0x80;

struct Accelerator {
    std::uint16_t flags = 0;  // without kAccelLast
    std::uint16_t key = 0;    // virtual-key code or character code
    std::uint16_t id = 0;
    bool operator==(const Accelerator&) const = default;
};

std::vector<std::uint8_t> WriteAccelerators(const std::vector<Accelerator>& table);
std::optional<std::vector<Accelerator>> ReadAccelerators(std::span<const std::uint8_t> data,
                                                         std::string* error = nullptr);

// Parses a key as written in sources: "F9", "Ctrl+O", "Shift+F7",
// "Ctrl+Delete", "Alt+X", "a". Ctrl with a single letter alone gives the
// control character (1 for A ... 26 for Z) without the virtual-key flag, a
// single character alone that character; everything else is a virtual key
// with the Shift/Ctrl/Alt flags. False for an unknown key.
bool ParseAcceleratorKey(std::string_view text, Accelerator& out);

std::vector<std::uint8_t> CompileMenu(const Block& block, Diagnostics& diag);
std::vector<std::uint8_t> CompileAccelerators(const Block& block, Diagnostics& diag);

}  // namespace qvx
