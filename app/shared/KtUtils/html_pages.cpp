/*
 * Builds pages for the HTML view from files and turns page links into executor commands.
 * RunPageLink gets its command from PageLinkCommand, so an address reaches the executor only after
 * its scheme, its length and an empty command have been checked. A file that cannot be read ends
 * as a page with a message, a refused address as a message box and 0.
 */
#include "KtUtils/html_pages.h"

#include "KtUtils/module_instance.h"
#include "host/executor.h"
#include "host/frame.h"
#include "ids/KtUtils.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/wux.h"

namespace ktutils {
namespace {

constexpr std::string_view kScheme = "qvx://";
// How much of a refused address the message repeats.
constexpr std::size_t kShownAddress = 80;

}  // namespace

qvx::HtmlPage LoadPageFile(HWND mainWindow, const std::string& fileName, const std::string& caption)
{
    qvx::HtmlPage page;
    page.caption = caption;
    char folder[260] = "";
    GetPagePath(mainWindow, folder, sizeof folder);
    page.baseFolder = folder;
    const std::string path = page.baseFolder + fileName;
    // An empty folder skips the read, as the bare file name would be looked up in the current
    // directory.
    if (auto html = folder[0] ? qvx::ReadWholeFile(path) : std::nullopt) {
        page.html = std::move(*html);
        return page;
    }
    page.html =
        "<p>" +
        qvx::HtmlEscape(
            qvx::StringPtr(StringLoadf(nullptr, Instance(), ids::KtUtils::sSeiteFehlt, FALSE, path.c_str())).get()) +
        "</p>";
    return page;
}

std::optional<std::string> PageLinkCommand(std::string_view address)
{
    if (!qvx::startsWithNoCase(address, kScheme)) return std::nullopt;
    std::string_view command = address.substr(kScheme.size());
    if (!command.empty() && command.back() == '/') command.remove_suffix(1);
    if (command.empty() || command.size() > qvx::MAX_EXEC_STRING) return std::nullopt;
    return std::string(command);
}

LONG RunPageLink(HWND mainWindow, std::string_view address, bool help)
{
    const std::optional<std::string> command = PageLinkCommand(address);
    if (!command) {
        // utf8Left cuts between characters; the ellipsis follows only when something was cut.
        std::string shown(qvx::utf8Left(address, kShownAddress));
        if (shown.size() < address.size()) shown += "…";
        DLLMsgBox(Instance(), kInfoBox, mainWindow, ids::KtUtils::sVerweisUngueltig, shown.c_str());
        return 0;
    }
    // The executor reports its own refusals (unknown, not installed, no right).
    return ToDoExecEx(mainWindow, command->c_str(), TRUE, TRUE, help ? TRUE : FALSE);
}

}  // namespace ktutils
