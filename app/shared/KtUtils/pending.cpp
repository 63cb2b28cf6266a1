#include "KtUtils/pending.h"

#include <optional>

#include "KtUtils/module_instance.h"
#include "host/application.h"
#include "ids/KtUtils.h"
#include "res/resource.h"
#include "utils/msgbox.h"
#include "win/module.h"

namespace {

std::optional<std::string> captionIn(const std::vector<qvx::MenuItem>& items, UINT id)
{
    for (const qvx::MenuItem& item : items) {
        if (!item.popup && item.id == id) return item.text;
        if (auto found = captionIn(item.items, id)) return found;
    }
    return std::nullopt;
}

const qvx::TaskNode* commandNodeIn(const std::vector<qvx::TaskNode>& nodes, UINT id)
{
    for (const qvx::TaskNode& node : nodes) {
        if (!node.isGroup() && node.id == id) return &node;
        if (const qvx::TaskNode* found = commandNodeIn(node.children, id)) return found;
    }
    return nullptr;
}

// The command node of the id in one application definition's task trees.
std::optional<qvx::TaskNode> treeCommandIn(HINSTANCE library, UINT id)
{
    for (const auto& r : ModuleListResources(library)) {
        if (!(r.type == ResId(1007))) continue;
        if (auto tree = qvx::LoadTaskTree(library, r.name))
            if (const qvx::TaskNode* found = commandNodeIn(tree->nodes, id)) return *found;
    }
    return std::nullopt;
}

// The caption in one application definition: its menu, else its task trees.
std::optional<std::string> captionInLibrary(HINSTANCE library, UINT id)
{
    if (auto menu = qvx::LoadMenuResource(library, ResId("MAINMENU")))
        if (auto found = captionIn(menu->items, id)) return found;
    if (auto node = treeCommandIn(library, id)) return node->caption;
    return std::nullopt;
}

// The handler text in one application definition: its command map, else its
// task trees (a tree may name commands the map does not).
std::optional<std::string> commandInLibrary(HINSTANCE library, UINT id)
{
    if (id <= 0xFFFF && FindResourceBytes(library, ResId(1001), ResId(static_cast<std::uint16_t>(id))))
        if (auto entry = qvx::LoadCommandMapEntry(library, static_cast<std::uint16_t>(id))) return entry->handler;
    if (auto node = treeCommandIn(library, id)) return node->command;
    return std::nullopt;
}

// The first answer of the suite's loaded application definitions. The
// command ids of the applications do not overlap, so the id alone names its
// application.
template <class Find>
std::optional<std::string> inSuite(Find find)
{
    for (const qvx::HostApplication& app : qvx::SuiteApplications())
        if (HINSTANCE library = ModuleFind(app.library))
            if (auto found = find(library)) return found;
    return std::nullopt;
}

}  // namespace

std::string KtCommandCaption(UINT commandId)
{
    auto found = inSuite([commandId](HINSTANCE library) { return captionInLibrary(library, commandId); });
    if (!found) return {};
    std::string caption = qvx::StripMnemonic(*found);
    while (!caption.empty() && caption.back() == '.') caption.pop_back();
    return caption;
}

std::string KtCommandName(UINT commandId)
{
    return inSuite([commandId](HINSTANCE library) { return commandInLibrary(library, commandId); }).value_or("");
}

LONG KtNotIncluded(HWND mainWindow, UINT commandId)
{
    std::string caption = KtCommandCaption(commandId);
    if (caption.empty()) caption = "Befehl " + std::to_string(commandId);
    DLLMsgBox(ktutils::Instance(), ktutils::kInfoBox, mainWindow, ids::KtUtils::sNichtEnthalten, caption.c_str());
    return 1;
}

namespace ktutils {

LONG RunRoute(HWND mainWindow, UINT commandId, std::span<const CommandRoute> routes)
{
    for (const CommandRoute& route : routes)
        if (route.id == commandId)
            return route.action ? route.action(mainWindow, commandId) : KtNotIncluded(mainWindow, commandId);
    return 0;
}

bool HasRoute(std::span<const CommandRoute> routes, UINT commandId)
{
    for (const CommandRoute& route : routes)
        if (route.id == commandId) return true;
    return false;
}

}  // namespace ktutils
