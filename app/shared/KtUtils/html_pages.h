#pragma once
// The HTML pages that the navigator and the start page show: files of the
// folder "html" beside the program (GetPagePath), and their links. A page
// runs program functions only through links "qvx://Module:Command";
// the command goes through the host's executor, which runs only what the
// application definitions or the start-string catalogue name, after the
// catalogue's rights check. Every other link is refused with a message:
// the pages never lead the user to outside addresses.
#include <optional>
#include <string>
#include <string_view>

#include "host/html_view.h"
#include "win/types.h"

namespace ktutils {

// The page file of the page folder as a page of the HTML view (its images
// are found beside it); a file that cannot be read gives a page that says
// so.
qvx::HtmlPage LoadPageFile(HWND mainWindow, const std::string& fileName, const std::string& caption = {});

// The module-and-command string of a page link: the text after "qvx://"
// with one trailing "/" removed; nothing for another scheme, an empty
// command or a link longer than the executor takes (255 characters).
std::optional<std::string> PageLinkCommand(std::string_view address);

// Runs the link's command through the executor (report off: a refusal gets
// the message below); 1 when the command ran. A link that is no program
// function, or one the executor refuses, shows its message and gives 0.
// help: the executor also shows the command's help topic.
LONG RunPageLink(HWND mainWindow, std::string_view address, bool help);

}  // namespace ktutils
