#pragma once
// Dialogs: the dialog-layout resource (type 1005) that the dialog engine
// reads, and our own dialog template (type 5, RT_DIALOG number, own byte
// layout) that places the controls. A dialog has both under one name.
//
// Layout: caption, status-bar layout, menu name, toolbar name (Windows-1252,
// zero-terminated), kind flags, layout number, layout word, item count, then
// per item: control id, item kind, item number b, group number c and a text.
//
// Template (all little-endian, texts Windows-1252 and zero-terminated):
//   u16 version (1), u32 style, u32 extended style,
//   i16 x, y, width, height (dialog units),
//   window class, caption, font name, u16 font size (points),
//   u16 control count, then per control:
//   u16 id, u32 style, u32 extended style, i16 x, y, width, height,
//   window class, text.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "res/source.h"

namespace qvx {

// Layout kind flags.
constexpr std::uint16_t kLayoutDialog = 0;
constexpr std::uint16_t kLayoutPage = 1;
constexpr std::uint16_t kLayoutWizardPage = 3;

// Item kinds of the layout.
enum class LayoutItemKind : std::uint16_t {
    OwnRecordField = 1,
    CompositeField = 2,
    Static = 3,
    Edit = 5,
    CheckBox = 7,
    RadioButton = 8,
    PushButton = 9,
    GroupBox = 10,
    DropDownList = 11,
    DropDownCombo = 12,
    ListBox = 13,
    ListBoxSorted = 14,
    RichEdit = 15,
    GridComposite = 20,
    GridCompositeRows = 21,
    GridOwn = 22,
    GridOwnRows = 23,
    Chart = 24,
    Viewer = 25,
    ListView = 26,
    TreeView = 27,
};

// Control ids from here up are field ids (table * 128 + field): the item is
// bound to record data.
constexpr std::uint16_t kFirstFieldId = 8192;

struct LayoutItem {
    std::uint16_t control = 0;
    std::uint16_t kind = 0;  // a LayoutItemKind value
    std::uint16_t number = 0;  // b
    std::uint16_t group = 0;   // c
    std::string text;  // bound: "#6011" or "$sBuchArt"; else the control's text
    bool operator==(const LayoutItem&) const = default;
};

struct DialogLayout {
    std::string caption;
    std::string statusBar;
    std::string menu;
    std::string toolbar;
    std::uint16_t kindFlags = kLayoutDialog;
    std::uint16_t number = 0;
    std::uint16_t word = 0;
    std::vector<LayoutItem> items;
    bool operator==(const DialogLayout&) const = default;
};

std::vector<std::uint8_t> WriteDialogLayout(const DialogLayout& layout);
std::optional<DialogLayout> ReadDialogLayout(std::span<const std::uint8_t> data,
                                             std::string* error = nullptr);

struct DialogControl {
    std::uint16_t id = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::int16_t x = 0, y = 0, width = 0, height = 0;
    std::string windowClass;
    std::string text;
    bool operator==(const DialogControl&) const = default;
};

struct DialogTemplate {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::int16_t x = 0, y = 0, width = 0, height = 0;
    std::string windowClass;
    std::string caption;
    std::string fontName;
    std::uint16_t fontSize = 0;
    std::vector<DialogControl> controls;
    bool operator==(const DialogTemplate&) const = default;
};

constexpr std::uint16_t kDialogTemplateVersion = 1;

std::vector<std::uint8_t> WriteDialogTemplate(const DialogTemplate& dlg);
std::optional<DialogTemplate> ReadDialogTemplate(std::span<const std::uint8_t> data,
                                                 std::string* error = nullptr);

// Window-style expression of the sources: names (WS_CHILD, BS_AUTOCHECKBOX,
// ...) and numbers joined by '|'; a term "~NAME" clears those bits. Starts
// from base. False for an unknown name.
bool ParseWindowStyle(std::string_view text, std::uint32_t base, std::uint32_t& out);

std::vector<std::uint8_t> CompileDialogLayout(const Block& block, Diagnostics& diag);
std::vector<std::uint8_t> CompileDialogTemplate(const Block& block, Diagnostics& diag);

}  // namespace qvx
